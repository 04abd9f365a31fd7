// The input grids of the pay-slip card driven with the keys, on both engines:
// which cells open by the cost-centre mode, the line and the slip's state,
// Enter takes a cell and opens the one that follows it on the line (and the
// code of the next line after a discount's value), new and changed lines are
// drawn on their own back colours, the status line shows the registration of
// the line in use, F12 goes to the list asking first when changes are
// pending, and the window's list keys stay out of the grid. Then the side
// bar's listings of the window and the bad input of the card.
#include "FichaRecibosFixture.h"
#include "core/RotinasMensagem.h"
#include "listings/ListingsSchema.h"
#include "payroll/ConfigBase.h"
#include "payslips/frmGeraRecibos.h"
#include "shell/cls2004UserGab.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <ostream>

// Failures show the texts.
inline void PrintTo(const QString &s, std::ostream *os) {
  *os << s.toStdString();
}

namespace {

using namespace FichaRecibosTeste;
using namespace frmRecibos;

class GrelhasRecibos : public FichaRecibos {
protected:
  void SetUp() override {
    FichaRecibos::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    cls2004UserGab::atual().setCodigo(QStringLiteral("ANA"));
  }

  static QString editorAberto() { return CelulasRecibo::editorAberto(); }
  static QString enter(const QString &texto) { return CelulasRecibo::segue(texto); }
  // Whether Enter opens an editor on the cell; Escape leaves it as it was.
  static bool abreSo(LayoutGrid *g, int linha, int coluna) {
    QWidget *editor = CelulasRecibo::abreEditor(g, linha, coluna);
    if (!editor)
      return false;
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    return true;
  }
  // Opens the cell with Enter, types and takes it with Enter; the editor that opens next.
  QString celula(LayoutGrid *g, int linha, int coluna, const QString &texto) {
    if (!escreveCelula(g, linha, coluna, texto))
      return QStringLiteral("<sem editor>");
    return editorAberto();
  }
  static QString colunaAtual(LayoutGrid *g) { return g->currentColumnKey(); }
  // The listing tables of the year, empty.
  void tabelasListagens() {
    ListingsSchema::registerSchema();
    QString erro;
    for (const char *t : {"Listagens", "UserLista"})
      ASSERT_TRUE(SchemaCatalogue::ensureTable(
          *conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t)), &erro))
          << erro.toStdString();
    exec(QStringLiteral("DELETE FROM UserLista"));
    exec(QStringLiteral("DELETE FROM Listagens"));
  }
  // Colours as painted match to a unit of each channel (the image rounds them).
  static bool parecida(const QColor &a, const QColor &b) {
    return qAbs(a.red() - b.red()) <= 1 && qAbs(a.green() - b.green()) <= 1 && qAbs(a.blue() - b.blue()) <= 1;
  }
  // The colour a cell of the row is painted on (at its right end, past any text).
  static QColor fundo(LayoutGrid *g, int linha, int coluna) {
    QTreeView *v = g->tableView();
    const QModelIndex i = v->model()->index(linha, g->dataModel()->columnIndex(QString::number(coluna)));
    const QRect r = v->visualRect(i);
    v->selectionModel()->clearSelection();
    const QImage img = v->viewport()->grab().toImage();
    return img.pixelColor(r.right() - 3, r.center().y());
  }
};

// With cost-centre reclassification, the installation's mode, the clerk
// sets only the global value of a stored pay line: Enter takes it and goes
// on to "D", which stays shut; nothing else of the line or of an empty row
// opens, and a refused value keeps its editor open.
TEST_P(GrelhasRecibos, EnterTakesAStoredLinesGlobalValueAndNothingElseOpens) {
  abre();
  mostraRecibo(primeiroRecibo());
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  const int vb = linhaDe(g, RCodigo, QStringLiteral("VB"));
  const int nova = linhaDe(g, RCodigo, QString());
  ASSERT_GE(vb, 0);
  ASSERT_GE(nova, 0);
  const QVariant dias = PainelRecibos::Celula(g, vb, RDias);
  EXPECT_EQ(celula(g, vb, RGlobal, QStringLiteral("1234,5")), QString());
  EXPECT_EQ(colunaAtual(g), QString::number(RDescontar)) << "the global value leads to \"D\"";
  EXPECT_EQ(PainelRecibos::Valor(g, vb, RGlobal), *Money::parse(QStringLiteral("1234.5")));
  EXPECT_EQ(PainelRecibos::Celula(g, vb, RDias), dias) << "the global value is not spread over the days";
  EXPECT_TRUE(p->LinhasAlteradas(0));
  EXPECT_EQ(janela->Modo(), 1);
  for (int coluna : {RCodigo, RDesignacao, RUnidade, RDias, RHoras, RUnitario, RCoeficiente}) {
    EXPECT_FALSE(abreSo(g, vb, coluna)) << coluna;
    EXPECT_FALSE(abreSo(g, nova, coluna)) << coluna;
  }
  EXPECT_FALSE(abreSo(g, nova, RGlobal));
  // "D" ticked in place is put back.
  const bool descontar = PainelRecibos::Celula(g, vb, RDescontar).toBool();
  GridDataModel *m = g->dataModel();
  m->setData(m->index(vb, m->columnIndex(QString::number(RDescontar))), descontar ? Qt::Unchecked : Qt::Checked,
             Qt::CheckStateRole);
  EXPECT_EQ(PainelRecibos::Celula(g, vb, RDescontar).toBool(), descontar);
  EXPECT_EQ(PainelRecibos::Celula(g, nova, RIdCodigo).toInt(), 0);

  // A refused value keeps its editor open on what was typed, the line as it
  // was; Escape then leaves it so, and nothing more is asked.
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("linha %1 das remunerações").arg(vb + 1));
    EXPECT_EQ(celula(g, vb, RGlobal, QStringLiteral("doze")), QStringLiteral("EditGlobal"));
    auto *caixa = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->text(), QStringLiteral("doze"));
    QTest::keyClick(caixa, Qt::Key_Escape);
    EXPECT_EQ(editorAberto(), QString());
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  EXPECT_EQ(colunaAtual(g), QString::number(RGlobal));
  EXPECT_EQ(PainelRecibos::Valor(g, vb, RGlobal), *Money::parse(QStringLiteral("1234.5")));
}

// Which cells open, by the installation's mode, the line (stored or not,
// with its discount kind) and the slip's state; the keys are those of a
// clerk, and every cell refused opens no editor.
TEST_P(GrelhasRecibos, TheModeTheLineAndTheSlipsStateDecideWhichCellsOpen) {
  const int numero = primeiroRecibo();
  abre();
  const int remColunas[] = {RCodigo,   RDesignacao, RUnidade,     RDias,     RHoras,
                            RUnitario, RGlobal,     RCoeficiente, RDescontar};
  // The cells of a remuneration line that open, for a slip that can be edited.
  const auto abertas = [](bool custos, bool guardada) -> QList<int> {
    if (custos)
      return guardada ? QList<int>{RGlobal} : QList<int>{};
    if (guardada)
      return {RCodigo, RDesignacao, RDias, RHoras, RUnitario, RGlobal, RDescontar};
    return {RCodigo, RDesignacao, RDias, RHoras, RUnitario, RGlobal, RCoeficiente, RDescontar};
  };
  // The cells of a discount line that open on an open slip, by kind (-1: no code).
  const auto abertasDesconto = [](int tipo) -> QList<int> {
    if (tipo < 0)
      return {DCodigo, DDesignacao};
    if (tipo >= 1 && tipo <= 3)
      return {DCodigo, DDesignacao, DTipo, DPercentagem};
    return {DCodigo, DDesignacao, DTipo, DFactor, DValor};
  };
  for (bool custos : {true, false})
    for (int estado : {0, 1, 2}) {
      exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = ? WHERE NumRecibo = ?"), {estado, numero});
      tecla("REFRESCAR")->trigger();
      mostraRecibo(numero);
      p->setCustos(custos);
      const bool editavel = estado != 2;
      pasta(QStringLiteral("Remunerações"));
      LayoutGrid *g = p->GrelhaRemuneracoes();
      const int vb = linhaDe(g, RCodigo, QStringLiteral("VB"));
      const int nova = linhaDe(g, RCodigo, QString());
      ASSERT_GE(vb, 0);
      ASSERT_GE(nova, 0);
      for (bool guardada : {true, false})
        for (int coluna : remColunas) {
          const int linha = guardada ? vb : nova;
          const bool esperado = editavel && abertas(custos, guardada).contains(coluna);
          const auto caso = [&] {
            return QStringLiteral("mode %1, state %2, %3 line, column %4")
                .arg(custos)
                .arg(estado)
                .arg(guardada ? QStringLiteral("stored") : QStringLiteral("new"))
                .arg(coluna)
                .toStdString();
          };
          EXPECT_EQ(p->PodeEditarRemuneracao(linha, coluna), esperado) << caso();
          if (coluna != RDescontar) { // ticked in place, never opened
            EXPECT_EQ(abreSo(g, linha, coluna), esperado) << caso();
          }
        }
      pasta(QStringLiteral("Descontos Não Oficiais"));
      LayoutGrid *d = p->GrelhaDescontos();
      const int nd = linhaDe(d, DCodigo, QString());
      ASSERT_GE(nd, 0);
      for (int tipo = -1; tipo <= 4; ++tipo) {
        // A line of the kind, as its code and kind leave it in the buffer.
        GrelhaLinhas *l = p->LinhasDesconto();
        l->Poe(nd, QString::number(DId), tipo < 0 ? QVariant() : QVariant(e.idCodigo[EmpresaTeste::CodSeguro]));
        l->Poe(nd, QString::number(DQuantidade), tipo < 0 ? QVariant() : QVariant(tipo));
        for (int coluna : {DCodigo, DDesignacao, DTipo, DPercentagem, DFactor, DValor}) {
          const bool esperado = estado == 0 && abertasDesconto(tipo).contains(coluna);
          EXPECT_EQ(p->PodeEditarDesconto(nd, coluna), esperado)
              << "mode " << custos << ", state " << estado << ", kind " << tipo << ", column " << coluna;
          EXPECT_EQ(abreSo(d, nd, coluna), esperado)
              << "mode " << custos << ", state " << estado << ", kind " << tipo << ", column " << coluna;
        }
      }
      tecla("ANULAR")->trigger();
      QApplication::processEvents();
    }
}

// Without cost-centre reclassification the pay lines are typed on the slip
// itself: Enter leads through a new line's code, days, unit and global value,
// each cell opens the one that follows it, and a refused code keeps its editor.
// A chosen code values its line to the cent, an exact half going to the even cent.
TEST_P(GrelhasRecibos, AChosenCodesGlobalValueIsRoundedHalfToTheEvenCent) {
  exec(QStringLiteral("UPDATE CodRemuneracoes SET ValorRem = 10.125, VALREF = 1, DivisorRem = 1 WHERE CodRem = 'AF'"));
  abre();
  p->setCustos(false);
  mostraRecibo(primeiroRecibo());
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  const int nova = linhaDe(g, RCodigo, QString());
  ASSERT_GE(nova, 0);
  ASSERT_EQ(celula(g, nova, RCodigo, QStringLiteral("AF")), QStringLiteral("EditDias"));
  EXPECT_EQ(PainelRecibos::Valor(g, nova, RUnitario), *Money::parse(QStringLiteral("10.125")));
  EXPECT_EQ(PainelRecibos::Valor(g, nova, RGlobal), *Money::parse(QStringLiteral("10.12")));
}

TEST_P(GrelhasRecibos, WithoutReclassificationEnterLeadsThroughARemunerationLine) {
  abre();
  p->setCustos(false);
  mostraRecibo(primeiroRecibo());
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  const int nova = linhaDe(g, RCodigo, QString());
  ASSERT_GE(nova, 0);
  // The road of a new line, as the clerk types it: code, days, unit value, global value.
  EXPECT_EQ(celula(g, nova, RCodigo, QStringLiteral("AF")), QStringLiteral("EditDias"));
  EXPECT_EQ(g->dataRow(g->currentRow()), nova);
  EXPECT_EQ(enter(QStringLiteral("2,5")), QStringLiteral("EditUnitario"));
  EXPECT_EQ(PainelRecibos::Valor(g, nova, RGlobal), Money::fromInt(100));
  EXPECT_EQ(enter(QStringLiteral("40")), QStringLiteral("EditGlobal")) << "an unchanged unit value goes on too";
  EXPECT_EQ(enter(QStringLiteral("90")), QString());
  EXPECT_EQ(colunaAtual(g), QString::number(RDescontar)) << "the global value leads to \"D\"";
  EXPECT_EQ(PainelRecibos::Valor(g, nova, RGlobal), Money::fromInt(90));

  // Each cell's next one.
  struct Caso {
    int coluna;
    const char *texto;
    const char *proximo; // the editor opened next; empty: none
    int colunaFinal;     // the grid's current column afterwards
  };
  const Caso casos[] = {
      {RDias, "0", "EditHoras", RHoras},                     // days changed to nothing: the hours
      {RHoras, "3", "EditUnitario", RUnitario},              // hours: the unit value
      {RDias, "0", "EditUnitario", RUnitario},               // days unchanged: the unit value
      {RCoeficiente, "50", "", RDescontar},                  // a new line's "%": "D"
      {RCodigo, "", "EditDesc", RDesignacao},                // an emptied code: the description
      {RDesignacao, "Abono para falhas", "EditDias", RDias}, // a description: the days
  };
  for (const Caso &c : casos) {
    EXPECT_EQ(celula(g, nova, c.coluna, QString::fromUtf8(c.texto)), QString::fromLatin1(c.proximo))
        << c.coluna << " " << c.texto;
    EXPECT_EQ(colunaAtual(g), QString::number(c.colunaFinal)) << c.coluna << " " << c.texto;
  }
  EXPECT_EQ(PainelRecibos::Celula(g, nova, RCodigo).toString(), QStringLiteral("AF"));

  // A refused code keeps its editor open on what was typed, the line as it
  // was; Escape then leaves it so, and nothing more is asked.
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Código Inválido."));
    EXPECT_EQ(celula(g, nova, RCodigo, QStringLiteral("XPTO")), QStringLiteral("EditCod"));
    auto *box = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), QStringLiteral("XPTO"));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(editorAberto(), QString());
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  EXPECT_EQ(colunaAtual(g), QString::number(RCodigo));
  EXPECT_EQ(PainelRecibos::Celula(g, nova, RCodigo).toString(), QStringLiteral("AF"));
  // A stored line keeps its coefficient: no editor opens on it.
  const int vb = linhaDe(g, RCodigo, QStringLiteral("VB"));
  ASSERT_GE(vb, 0);
  EXPECT_FALSE(escreveCelula(g, vb, RCoeficiente, QStringLiteral("50")));
}

TEST_P(GrelhasRecibos, EnterLeadsThroughDiscountLinesAndOnToANewOne) {
  abre();
  mostraRecibo(primeiroRecibo());
  pasta(QStringLiteral("Descontos Não Oficiais"));
  LayoutGrid *d = p->GrelhaDescontos();
  const int nd = linhaDe(d, DCodigo, QString());
  ASSERT_GE(nd, 0);
  ASSERT_LT(linhaDe(d, DCodigo, QStringLiteral("DSEG")), 0);
  ASSERT_LT(linhaDe(d, DCodigo, QStringLiteral("DPEN")), 0);
  // A percentage kind: code, kind, percentage, then the code of the next line.
  EXPECT_EQ(celula(d, nd, DCodigo, QStringLiteral("DSEG")), QStringLiteral("EditTipoQt"));
  EXPECT_EQ(PainelRecibos::Celula(d, nd, DTipo).toString().toStdString(), "") << "the kind waits to be chosen";
  if (auto *tipos = qobject_cast<QComboBox *>(QApplication::focusWidget()))
    EXPECT_EQ(tipos->currentText().toStdString(), DescricaoTipoDesconto(0).toStdString())
        << "its list opens on the first";
  else
    ADD_FAILURE() << "no kind list open";
  EXPECT_EQ(enter(DescricaoTipoDesconto(1)), QStringLiteral("EditPercentagem"));
  EXPECT_EQ(enter(QStringLiteral("5")), QStringLiteral("EditCodDesc"));
  EXPECT_EQ(d->dataRow(d->currentRow()), nd + 1);
  EXPECT_EQ(PainelRecibos::Valor(d, nd, DPercentagem), Money::fromInt(5));

  // A fixed value on the last line: kind, factor, value, and a line appended for the next one.
  const int ultima = d->dataModel()->rowCount() - 1;
  EXPECT_EQ(celula(d, ultima, DDesignacao, QStringLiteral("Penhora de vencimento")), QStringLiteral("EditTipoQt"));
  EXPECT_EQ(enter(DescricaoTipoDesconto(4)), QStringLiteral("EditQtDesc"));
  EXPECT_EQ(enter(QStringLiteral("2")), QStringLiteral("EditValorDesconto"));
  EXPECT_EQ(enter(QStringLiteral("7,5")), QStringLiteral("EditCodDesc"));
  EXPECT_EQ(d->dataModel()->rowCount(), ultima + 2);
  EXPECT_EQ(d->dataRow(d->currentRow()), ultima + 1);
  EXPECT_EQ(PainelRecibos::Celula(d, ultima + 1, DLinha).toInt(), ultima + 2);
  EXPECT_EQ(PainelRecibos::Valor(d, ultima, DValor), *Money::parse(QStringLiteral("7.5")));
  // An emptied code leads to the description; a refused percentage opens nothing.
  EXPECT_EQ(celula(d, nd, DCodigo, QString()), QStringLiteral("EditDesconto"));
  ASSERT_EQ(celula(d, nd, DCodigo, QStringLiteral("DSEG")), QStringLiteral("EditTipoQt"));
  ASSERT_EQ(enter(DescricaoTipoDesconto(2)), QStringLiteral("EditPercentagem"));
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Valor Inválido."));
    EXPECT_EQ(enter(QStringLiteral("-5")), QStringLiteral("EditPercentagem"));
    // Typed again, accepted: on to the next line.
    EXPECT_EQ(enter(QStringLiteral("4")), QStringLiteral("EditCodDesc"));
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  EXPECT_EQ(PainelRecibos::Valor(d, nd, DPercentagem), Money::fromInt(4));
  // A refused value left by moving away is not taken either.
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Valor Inválido."));
    ASSERT_EQ(celula(d, nd, DPercentagem, QStringLiteral("-7")), QStringLiteral("EditPercentagem"));
    d->tableView()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(editorAberto(), QString());
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  EXPECT_EQ(PainelRecibos::Valor(d, nd, DPercentagem), Money::fromInt(4));

  // Saved as typed: the kind, the percentage, the factor and the fixed value each in its column.
  grava();
  QApplication::processEvents();
  const auto guardada = [&](int codigo) {
    return conta(
        QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ? AND IdCodRem = ? AND TipoRem = 1 "
                       "AND VALBASE = ? AND QtDias = ? AND Coeficiente = ? AND ValorEfectivo = ?"),
        {p->IdRecibo(), e.idCodigo[codigo], codigo == EmpresaTeste::CodSeguro ? 2 : 4,
         codigo == EmpresaTeste::CodSeguro ? 4 : 0, codigo == EmpresaTeste::CodSeguro ? 0 : 2,
         codigo == EmpresaTeste::CodSeguro ? 0 : 7.5});
  };
  EXPECT_EQ(guardada(EmpresaTeste::CodSeguro), 1);
  EXPECT_EQ(guardada(EmpresaTeste::CodPenhora), 1);
}

TEST_P(GrelhasRecibos, RowsShowTheirMarkAndTheStatusLineTheirRegistration) {
  const int numero = primeiroRecibo();
  const int id = idDe(numero);
  exec(QStringLiteral("UPDATE RemReciboRecl SET Registo = ?, ControloUser = 'JS', ControloData = ? WHERE IdRecibo = ? "
                      "AND IdCodRem = ?"),
       {QDate(2024, 1, 5), QDate(2024, 1, 7), id, e.idCodigo[EmpresaTeste::CodVencimento]});
  abre();
  mostraRecibo(numero);
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  auto *estado = controlo<QLabel>(QStringLiteral("lblDetalhes"));
  const int vb = linhaDe(g, RCodigo, QStringLiteral("VB"));
  const int nova = linhaDe(g, RCodigo, QString());
  ASSERT_GE(vb, 0);
  ASSERT_GE(nova, 0);
  g->tableView()->setFocus();
  g->setCurrentRow(vb);
  QApplication::processEvents();
  EXPECT_EQ(estado->text(), QStringLiteral("Registo : 05-01-2024 [JS, 07-01-2024]"));
  g->setCurrentRow(nova);
  QApplication::processEvents();
  EXPECT_EQ(estado->text(), QString()) << "an empty row has no registration";

  // Unchanged and empty rows are plain; a stored line changed is updated.
  GrelhaLinhas *linhas = p->LinhasRemuneracao();
  EXPECT_EQ(linhas->EstiloLinha(vb), QStringLiteral("Default"));
  EXPECT_EQ(linhas->EstiloLinha(nova), QStringLiteral("Default"));
  EXPECT_EQ(PainelRecibos::Celula(g, vb, RAlt).toInt(), 0) << "a line read is unchanged in its ALT column";
  ASSERT_TRUE(escreveCelula(g, vb, RGlobal, QStringLiteral("1290")));
  EXPECT_EQ(linhas->EstiloLinha(vb), QStringLiteral("UPDATELIN"));
  EXPECT_EQ(PainelRecibos::Celula(g, vb, RAlt).toInt(), 1) << "the edit marks it";
  EXPECT_EQ(estado->text(), QStringLiteral("Registo : 05-01-2024 [JS, 07-01-2024]"))
      << "a changed value stamps nothing";
  // The colour as painted, away from the current row: the tool-tip background.
  g->tableView()->setFocus();
  g->setCurrentRow(g->dataModel()->rowCount() - 1);
  QApplication::processEvents();
  const QPalette pal = g->tableView()->palette();
  EXPECT_TRUE(parecida(fundo(g, vb, RDesignacao), pal.color(QPalette::ToolTipBase)));
  for (int r = 0; r < g->dataModel()->rowCount(); ++r)
    if (r != vb && r != g->dataModel()->rowCount() - 1) {
      EXPECT_FALSE(parecida(fundo(g, r, RDesignacao), pal.color(QPalette::Midlight))) << r;
      EXPECT_FALSE(parecida(fundo(g, r, RDesignacao), pal.color(QPalette::ToolTipBase))) << r;
    }
  // A stored line whose code is emptied counts as new again: coded anew, it is typed.
  {
    ScriptedDialogs dialogos;
    p->setCustos(false); // the code of a stored line opens without reclassification
    ASSERT_TRUE(escreveCelula(g, vb, RCodigo, QString()));
    EXPECT_EQ(linhas->EstiloLinha(vb), QStringLiteral("Default"));
    ASSERT_TRUE(escreveCelula(g, vb, RCodigo, QStringLiteral("VB")));
    EXPECT_EQ(linhas->EstiloLinha(vb), QStringLiteral("INSERTLIN"));
  }

  // The discount grid names its lines as discounts; a line typed into an
  // empty row is new, on the 3-D light.
  pasta(QStringLiteral("Descontos Não Oficiais"));
  LayoutGrid *d = p->GrelhaDescontos();
  const int nd = linhaDe(d, DCodigo, QString());
  ASSERT_TRUE(escreveCelula(d, nd, DCodigo, QStringLiteral("DSEG")));
  d->tableView()->setFocus();
  d->setCurrentRow(nd);
  QApplication::processEvents();
  const QString hoje = sessao.DataTrabalho.toString(QStringLiteral("dd-MM-yyyy"));
  EXPECT_EQ(estado->text(), QStringLiteral("Desconto - Registo : %1 [ANA, %1]").arg(hoje));
  EXPECT_EQ(p->LinhasDesconto()->EstiloLinha(nd), QStringLiteral("INSERTLIN"));
  // A line with no code is drawn plain (a line inserted after the last, made current).
  d->tableView()->setFocus();
  d->setCurrentRow(d->dataModel()->rowCount() - 1);
  QTest::keyClick(d->tableView(), Qt::Key_Insert);
  const int vazia = d->dataModel()->rowCount() - 1;
  ASSERT_EQ(d->dataRow(d->currentRow()), vazia);
  ASSERT_EQ(PainelRecibos::Celula(d, vazia, DCodigo).toString(), QString());
  EXPECT_EQ(p->LinhasDesconto()->EstiloLinha(vazia), QStringLiteral("Default"));
  QApplication::processEvents();
  EXPECT_TRUE(parecida(fundo(d, nd, DDesignacao), d->tableView()->palette().color(QPalette::Midlight)));
}

// A tab shown reads its lines and the code lists again: a value changed and
// a code added at another workstation show; lines typed and not saved stay
// through a look at another tab and a change of the state option. A stored
// line without dates shows two dashes for them in the status line.
TEST_P(GrelhasRecibos, ATabShownReadsItsLinesAndCodesAgainKeepingLinesTyped) {
  const int numero = primeiroRecibo();
  const int id = idDe(numero);
  const int vbId = e.idCodigo[EmpresaTeste::CodVencimento];
  exec(QStringLiteral("UPDATE RemReciboRecl SET Registo = NULL, ControloUser = 'AN', ControloData = NULL WHERE "
                      "IdRecibo = ? AND IdCodRem = ?"),
       {id, vbId});
  abre();
  mostraRecibo(numero);
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  const int vb = linhaDe(g, RCodigo, QStringLiteral("VB"));
  ASSERT_GE(vb, 0);
  g->tableView()->setFocus();
  g->setCurrentRow(vb);
  QApplication::processEvents();
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("lblDetalhes"))->text(), QStringLiteral("Registo : -- [AN, --]"));

  exec(QStringLiteral("UPDATE RemReciboRecl SET ValorEfectivo = 999 WHERE IdRecibo = ? AND IdCodRem = ?"), {id, vbId});
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem, VALBASE, VALUNIT, VALREF, "
                      "DivisorRem) VALUES ('NOVO', 'Novo Subsídio', 0, 0, 0, 0, 0)"));
  pasta(QStringLiteral("Descontos Não Oficiais"));
  pasta(QStringLiteral("Remunerações"));
  EXPECT_EQ(PainelRecibos::Valor(g, vb, RGlobal), Money::fromInt(999));
  const int nova = linhaDe(g, RCodigo, QString());
  ASSERT_GE(nova, 0);
  p->setCustos(false);
  {
    ScriptedDialogs dialogos; // the new code is offered: no "Código Inválido."
    ASSERT_TRUE(escreveCelula(g, nova, RCodigo, QStringLiteral("NOVO")));
    EXPECT_EQ(dialogos.messages().size(), 0);
  }
  EXPECT_EQ(PainelRecibos::Celula(g, nova, RDesignacao).toString(), QStringLiteral("Novo Subsídio"));
  pasta(QStringLiteral("Descontos Não Oficiais"));
  pasta(QStringLiteral("Remunerações"));
  controlo<QRadioButton>(QStringLiteral("EcrFlagEstado_1"))->setChecked(true);
  controlo<QRadioButton>(QStringLiteral("EcrFlagEstado_0"))->setChecked(true);
  QApplication::processEvents();
  EXPECT_EQ(PainelRecibos::Celula(g, nova, RCodigo).toString(), QStringLiteral("NOVO"));
  EXPECT_TRUE(p->LinhasAlteradas(0));
}

TEST_P(GrelhasRecibos, TheGridKeepsTheWindowsKeysAndF12GoesToTheList) {
  abre();
  const int numero = primeiroRecibo();
  mostraRecibo(numero);
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  QTreeView *v = g->tableView();
  v->setFocus();
  g->setCurrentRow(0);
  QApplication::processEvents();
  // Pages move the grid's row, not the card's slip.
  QTest::keyClick(v, Qt::Key_PageDown);
  QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(p->NumRecibo(), numero);
  EXPECT_TRUE(janela->FichaVisivel());

  // Nothing pending: F12 goes to the list without a question.
  {
    ScriptedDialogs dialogos;
    v->setFocus();
    QTest::keyClick(v, Qt::Key_F12);
    QApplication::processEvents();
    EXPECT_TRUE(dialogos.messages().isEmpty());
  }
  EXPECT_FALSE(janela->FichaVisivel());

  // A change pending: Cancel keeps the card, OK goes.
  mostraRecibo(numero);
  pasta(QStringLiteral("Remunerações"));
  ASSERT_TRUE(escreveCelula(g, linhaDe(g, RCodigo, QStringLiteral("VB")), RGlobal, QStringLiteral("1290")));
  for (bool ok : {false, true}) {
    ScriptedDialogs dialogos;
    dialogos.answer(ok, QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"));
    v->setFocus();
    QApplication::processEvents();
    QTest::keyClick(v, Qt::Key_F12);
    QApplication::processEvents();
    ASSERT_EQ(dialogos.messages().size(), 1) << ok;
    EXPECT_EQ(dialogos.messages()[0].kind, CV2004RotinasBase::PerguntaOkCancelar) << "OK and Cancel, the stop sign";
    EXPECT_EQ(janela->FichaVisivel(), !ok) << ok;
  }
}

// With no editor open, Tab and Shift+Tab step along the line's shown columns
// (a hidden one skipped), Home and End go to its first and last; the line and
// the focus stay where they were.
TEST_P(GrelhasRecibos, TabHomeAndEndWalkTheShownColumnsOfTheLine) {
  abre();
  mostraRecibo(primeiroRecibo());
  for (const char *nome : {"Remunerações", "Descontos Não Oficiais"}) {
    SCOPED_TRACE(nome);
    pasta(QString::fromUtf8(nome));
    LayoutGrid *g =
        QString::fromUtf8(nome).startsWith(QLatin1Char('R')) ? p->GrelhaRemuneracoes() : p->GrelhaDescontos();
    QTreeView *v = g->tableView();
    const QHeaderView *h = v->header();
    QStringList mostradas;
    for (int i = 0; i < h->count(); ++i)
      if (const int c = h->logicalIndex(i); !h->isSectionHidden(c))
        mostradas << g->dataModel()->column(c).key;
    ASSERT_GE(mostradas.size(), 3);
    v->setFocus();
    g->setCurrentRow(1);
    g->setCurrentColumn(mostradas.at(1));
    QApplication::processEvents();
    ASSERT_EQ(colunaAtual(g), mostradas.at(1));
    const struct {
      Qt::Key tecla;
      Qt::KeyboardModifiers mods;
      QString coluna;
    } casos[] = {
        {Qt::Key_End, Qt::NoModifier, mostradas.last()},   {Qt::Key_Tab, Qt::NoModifier, mostradas.last()},
        {Qt::Key_Home, Qt::NoModifier, mostradas.first()}, {Qt::Key_Tab, Qt::NoModifier, mostradas.at(1)},
        {Qt::Key_Tab, Qt::NoModifier, mostradas.at(2)},    {Qt::Key_Backtab, Qt::ShiftModifier, mostradas.at(1)},
    };
    for (const auto &c : casos) {
      QTest::keyClick(v, c.tecla, c.mods);
      QApplication::processEvents();
      EXPECT_EQ(colunaAtual(g), c.coluna) << c.tecla;
      EXPECT_EQ(g->currentRow(), 1) << c.tecla;
      EXPECT_EQ(QApplication::focusWidget(), v) << c.tecla;
      EXPECT_TRUE(editorAberto().isEmpty()) << c.tecla;
    }
  }
}

// What a slip's state lets the clerk edit, and the side bar's state button.
TEST_P(GrelhasRecibos, TheSlipsStateDecidesWhichGridsOpen) {
  const int numero = primeiroRecibo();
  struct Caso {
    int estado;
    bool remuneracoes, descontos;
    const char *botao;
  } const casos[] = {{0, true, true, "Encerrar Recibo"},
                     {1, true, false, "Encerrar Recibo"},
                     {2, false, false, "Editar/Alterar Recibo"}};
  abre();
  for (const Caso &c : casos) {
    exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = ? WHERE NumRecibo = ?"), {c.estado, numero});
    tecla("REFRESCAR")->trigger();
    mostraRecibo(numero);
    // The bar drawn anew (another group opened and the card's again) keeps the caption.
    janela->Barra()->setCurrentGroup(QStringLiteral("LISTA"));
    janela->Barra()->setCurrentGroup(QStringLiteral("FICHA"));
    EXPECT_EQ(janela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ENCERRA"))->caption,
              QString::fromUtf8(c.botao))
        << c.estado;
    pasta(QStringLiteral("Remunerações"));
    LayoutGrid *g = p->GrelhaRemuneracoes();
    EXPECT_EQ(abreSo(g, linhaDe(g, RCodigo, QStringLiteral("VB")), RGlobal), c.remuneracoes) << c.estado;
    pasta(QStringLiteral("Descontos Não Oficiais"));
    LayoutGrid *d = p->GrelhaDescontos();
    EXPECT_EQ(abreSo(d, linhaDe(d, DCodigo, QString()), DCodigo), c.descontos) << c.estado;
    EXPECT_FALSE(janela->DadosAlterados()) << c.estado;
  }
}

// Insert opens an empty line before the current one (after it on the last
// line), Delete closes a line up; only a line with a code counts as a change.
TEST_P(GrelhasRecibos, InsertAndDeleteOpenAndCloseLines) {
  abre();
  mostraRecibo(primeiroRecibo());
  pasta(QStringLiteral("Descontos Não Oficiais"));
  LayoutGrid *d = p->GrelhaDescontos();
  QTreeView *v = d->tableView();
  const int nd = linhaDe(d, DCodigo, QString());
  // Two lines typed one after the other.
  ASSERT_TRUE(escreveCelula(d, nd, DCodigo, QStringLiteral("DSEG")));
  ASSERT_EQ(enter(DescricaoTipoDesconto(0)), QStringLiteral("EditQtDesc"));
  ASSERT_EQ(enter(QStringLiteral("1")), QStringLiteral("EditValorDesconto"));
  ASSERT_EQ(enter(QStringLiteral("3")), QStringLiteral("EditCodDesc"));
  ASSERT_EQ(enter(QStringLiteral("DPEN")), QStringLiteral("EditTipoQt"));
  ASSERT_EQ(PainelRecibos::Celula(d, nd + 1, DCodigo).toString(), QStringLiteral("DPEN"));
  const auto codigos = [&] {
    QStringList c;
    for (int r = 0; r < d->dataModel()->rowCount(); ++r)
      c << QStringLiteral("%1:%2")
               .arg(PainelRecibos::Celula(d, r, DLinha).toInt())
               .arg(PainelRecibos::Celula(d, r, DCodigo).toString());
    return c.join(QLatin1Char(' '));
  };
  const auto tecla = [&](int linha, Qt::Key k) {
    v->setFocus();
    d->setCurrentRow(linha);
    QApplication::processEvents();
    QTest::keyClick(v, k);
    QApplication::processEvents();
  };
  const int n = d->dataModel()->rowCount();
  // Before a line: the lines from it move down one, numbered again.
  tecla(nd, Qt::Key_Insert);
  ASSERT_EQ(d->dataModel()->rowCount(), n + 1);
  EXPECT_EQ(PainelRecibos::Celula(d, nd, DCodigo).toString(), QString());
  EXPECT_EQ(PainelRecibos::Celula(d, nd + 1, DCodigo).toString(), QStringLiteral("DSEG"));
  EXPECT_EQ(PainelRecibos::Celula(d, nd + 2, DCodigo).toString(), QStringLiteral("DPEN"));
  for (int r = 0; r < d->dataModel()->rowCount(); ++r)
    EXPECT_EQ(PainelRecibos::Celula(d, r, DLinha).toInt(), r + 1) << codigos().toStdString();
  // On the last line: one after it, made current.
  tecla(n, Qt::Key_Insert);
  ASSERT_EQ(d->dataModel()->rowCount(), n + 2);
  EXPECT_EQ(d->dataRow(d->currentRow()), n + 1);
  EXPECT_EQ(PainelRecibos::Celula(d, n + 1, DLinha).toInt(), n + 2);

  // Delete on an empty line closes up and marks nothing; on a coded line it is a change.
  grava();
  QApplication::processEvents();
  const int guardadas =
      conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ? AND TipoRem = 1"), {p->IdRecibo()});
  const int vazia = linhaDe(d, DCodigo, QString());
  tecla(vazia, Qt::Key_Delete);
  EXPECT_FALSE(p->LinhasAlteradas(1));
  EXPECT_EQ(janela->Modo(), 3);
  const int dpen = linhaDe(d, DCodigo, QStringLiteral("DPEN"));
  const int linhas = d->dataModel()->rowCount();
  tecla(dpen, Qt::Key_Delete);
  EXPECT_TRUE(p->LinhasAlteradas(1));
  EXPECT_EQ(janela->Modo(), 1);
  EXPECT_EQ(d->dataModel()->rowCount(), linhas) << "the count stays, an empty line last";
  EXPECT_LT(linhaDe(d, DCodigo, QStringLiteral("DPEN")), 0);
  grava();
  QApplication::processEvents();
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ? AND TipoRem = 1"), {p->IdRecibo()}),
      guardadas - 1);

  // The pay lines come from the reclassified slip: Delete removes none, stored
  // or empty; Insert still opens a blank line, which no save writes.
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  const auto linhasRem = [&] {
    QStringList l;
    for (int r = 0; r < g->dataModel()->rowCount(); ++r)
      l << PainelRecibos::Celula(g, r, RCodigo).toString() + QLatin1Char(':') +
               PainelRecibos::Celula(g, r, RLinha).toString();
    return l.join(QLatin1Char(' '));
  };
  const QString antes = linhasRem();
  const int vb = linhaDe(g, RCodigo, QStringLiteral("VB"));
  const auto teclaRem = [&](int linha, Qt::Key k) {
    g->tableView()->setFocus();
    g->setCurrentRow(linha);
    QApplication::processEvents();
    QTest::keyClick(g->tableView(), k);
    QApplication::processEvents();
  };
  for (int linha : {vb, linhaDe(g, RCodigo, QString()), g->dataModel()->rowCount() - 1}) {
    teclaRem(linha, Qt::Key_Delete);
    EXPECT_EQ(linhasRem(), antes) << linha;
  }
  const int quantas = g->dataModel()->rowCount();
  teclaRem(vb, Qt::Key_Insert);
  EXPECT_EQ(g->dataModel()->rowCount(), quantas + 1);
  EXPECT_EQ(PainelRecibos::Celula(g, vb, RCodigo).toString(), QString());
  EXPECT_EQ(PainelRecibos::Celula(g, vb + 1, RCodigo).toString(), QStringLiteral("VB"));
  EXPECT_FALSE(p->LinhasAlteradas(0));
  EXPECT_EQ(janela->Modo(), 3);
}

TEST_P(GrelhasRecibos, TheWindowsListingsAreListedAndOneNotInstalledIsTold) {
  tabelasListagens();
  if (HasFatalFailure())
    return;
  struct Listagem {
    int numero;
    const char *nome;
    int form, todos;
    const char *utilizador;
  };
  const Listagem listagens[] = {{40, "Resumo mensal  ", 3, 1, ""},
                                {12, "Por secção", 3, 0, "ANA"},
                                {5, "Outra janela", 2, 1, ""},
                                {30, "De outro utilizador", 3, 0, "RUI"},
                                {7, "Férias do pessoal", 3, 0, "ANA"}};
  for (const Listagem &l : listagens) {
    exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, TodosListagem) VALUES "
                        "(?, ?, ?, ?)"),
         {l.numero, QString::fromUtf8(l.nome), l.form, l.todos});
    if (*l.utilizador)
      exec(QStringLiteral("INSERT INTO UserLista (CodUser, NumListagem) VALUES (?, ?)"),
           {QString::fromLatin1(l.utilizador), l.numero});
  }
  abre();
  const ButtonBarGroup *grupo = janela->Barra()->group(QStringLiteral("CFGMAPA"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->caption, QStringLiteral("Listagens"));
  QStringList itens;
  for (const ButtonBarItem &i : grupo->items)
    itens << QStringLiteral("%1 %2 %3 %4").arg(i.key, i.caption).arg(i.tag).arg(i.iconKey);
  EXPECT_EQ(itens,
            (QStringList{QStringLiteral("CFG1 Férias do pessoal 7 VERCFG"), QStringLiteral("CFG2 Por secção 12 VERCFG"),
                         QStringLiteral("CFG3 Resumo mensal 40 VERCFG")}));
  // With no listing installed to run, the clerk is told which one to import.
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Importar/Configurar as Listagem Nº12"));
  barra("CFGMAPA", "CFG2");
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().first().caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));

  // What a listing gets: the window's period and its dates, then the year's
  // first and last day; for the whole year, periods 1 to 12 and no dates.
  const QString ano = QString::number(ConfigBase::daSessao(sessao).Ano());
  const clsPeriodo &per = p->Periodo();
  ASSERT_GT(per.Numero(), 0);
  const QVariantList umPeriodo = p->ParametrosListagem();
  ASSERT_EQ(umPeriodo.size(), 6);
  EXPECT_EQ(umPeriodo.at(0).toInt(), per.Numero());
  EXPECT_EQ(umPeriodo.at(1).toInt(), per.Numero());
  EXPECT_EQ(umPeriodo.at(2).toString(), per.DataInicial().toString(QStringLiteral("yyyy-MM-dd")));
  EXPECT_EQ(umPeriodo.at(3).toString(), per.DataFinal().toString(QStringLiteral("yyyy-MM-dd")));
  EXPECT_EQ(umPeriodo.at(4).toString(), ano + QStringLiteral("-01-01"));
  EXPECT_EQ(umPeriodo.at(5).toString(), ano + QStringLiteral("-12-31"));
  p->MudaPeriodo(0, true);
  const QVariantList anual = p->ParametrosListagem();
  ASSERT_EQ(anual.size(), 6);
  EXPECT_EQ(anual.at(0).toInt(), 1);
  EXPECT_EQ(anual.at(1).toInt(), 12);
  EXPECT_FALSE(anual.at(2).isValid());
  EXPECT_FALSE(anual.at(3).isValid());
  EXPECT_EQ(anual.at(4).toString(), ano + QStringLiteral("-01-01"));
  EXPECT_EQ(anual.at(5).toString(), ano + QStringLiteral("-12-31"));
}

TEST_P(GrelhasRecibos, AUserWithoutListingsHasNoListingsGroup) {
  tabelasListagens();
  if (HasFatalFailure())
    return;
  exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, TodosListagem) VALUES "
                      "(30, 'De outro utilizador', 3, 0)"));
  exec(QStringLiteral("INSERT INTO UserLista (CodUser, NumListagem) VALUES ('RUI', 30)"));
  abre();
  EXPECT_EQ(janela->Barra()->group(QStringLiteral("CFGMAPA")), nullptr);
}

// What changes behind the card (another workstation processes or closes the
// slip, the code stops being a remuneration) is found by the save: a message
// naming the slip (and the line), nothing of the card written, the card kept.
TEST_P(GrelhasRecibos, ASaveThatMeetsAChangeMadeElsewhereWritesNothing) {
  abre();
  const int numero = primeiroRecibo();
  const int id = idDe(numero);
  const QString r = QStringLiteral("Recibo n.º %1").arg(numero);
  struct Caso {
    const char *nome;
    QString entretanto, mensagem, repoe;
  };
  const QString estado = QStringLiteral("UPDATE Recibos SET EstadoRecibo = %1 WHERE IdRecibo = %2");
  const QString tipo = QStringLiteral("UPDATE CodRemuneracoes SET TipoCodRem = %1 WHERE CodRem = 'VB'");
  const Caso casos[] = {
      {"processed elsewhere", estado.arg(1).arg(id),
       r + QStringLiteral(" está processado: anule o processamento antes de alterar as linhas."),
       estado.arg(0).arg(id)},
      {"closed elsewhere", estado.arg(2).arg(id),
       QStringLiteral("O recibo n.º %1 está encerrado e não pode ser alterado.").arg(numero), estado.arg(0).arg(id)},
      {"code no longer a remuneration", tipo.arg(1), QString(), tipo.arg(0)},
  };
  const auto guardado = [&] {
    return linhasGuardadas(id, 0) + QStringLiteral(" / ") + linhasGuardadas(id, 1) + QStringLiteral(" / ") +
           conn->scalar(QStringLiteral("SELECT DescricaoRecibo FROM Recibos WHERE IdRecibo = ?"), {id}).toString();
  };
  const QString antes = guardado();
  for (const Caso &c : casos) {
    mostraRecibo(numero);
    txt(4)->setText(QStringLiteral("Descrição nova"));
    pasta(QStringLiteral("Remunerações"));
    LayoutGrid *g = p->GrelhaRemuneracoes();
    const int vb = linhaDe(g, RCodigo, QStringLiteral("VB"));
    ASSERT_TRUE(escreveCelula(g, vb, RGlobal, QStringLiteral("1290"))) << c.nome;
    exec(c.entretanto);
    {
      ScriptedDialogs dialogos;
      dialogos.acknowledge(c.mensagem.isEmpty()
                               ? r + QStringLiteral(", linha %1 das remunerações: o código VB não pode ser usado nas "
                                                    "remunerações.")
                                         .arg(vb + 1)
                               : c.mensagem);
      grava();
      QApplication::processEvents();
      EXPECT_EQ(dialogos.messages().size(), 1) << c.nome;
    }
    EXPECT_EQ(guardado(), antes) << c.nome;
    EXPECT_TRUE(janela->FichaVisivel()) << c.nome;
    EXPECT_EQ(PainelRecibos::Valor(g, vb, RGlobal), Money::fromInt(1290)) << c.nome;
    exec(c.repoe);
    tecla("ANULAR")->trigger();
    QApplication::processEvents();
  }
}

// While another workstation holds the slip's period the save does not wait
// for ever: it is refused, naming the slip, and nothing is written.
TEST_P(GrelhasRecibos, ASaveWhileAnotherWorkstationHoldsThePeriodWritesNothing) {
  abre();
  const int numero = primeiroRecibo();
  const int id = idDe(numero);
  const QString antes = linhasGuardadas(id, 0);
  mostraRecibo(numero);
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  ASSERT_TRUE(escreveCelula(g, linhaDe(g, RCodigo, QStringLiteral("VB")), RGlobal, QStringLiteral("1290")));
  // A short wait on this workstation's connection, for the test.
  ASSERT_TRUE(janela->Ligacao()->exec(engine() == DbEngine::SQLite ? QStringLiteral("PRAGMA busy_timeout=300")
                                                                   : QStringLiteral("SET lock_timeout = 300")));
  QString erro;
  auto outro = DbConnection::open(testdb::connectionString(engine(), dbName), {}, &erro);
  ASSERT_TRUE(outro) << erro.toStdString();
  ASSERT_TRUE(outro->begin());
  ASSERT_TRUE(
      outro->exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = AbertoPeriodo WHERE NumPeriodo = ?"), {kPeriodo}));
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(
        QStringLiteral("Recibo n.º %1: O período %2 está a ser trabalhado noutro posto.").arg(numero).arg(kPeriodo));
    grava();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  ASSERT_TRUE(outro->rollback());
  EXPECT_EQ(linhasGuardadas(id, 0), antes);
  EXPECT_EQ(janela->Modo(), 1) << "the card keeps what was typed";
  // Once the period is free the same save goes through.
  grava();
  QApplication::processEvents();
  EXPECT_NE(linhasGuardadas(id, 0), antes);
}

// PERIODO (and F8 on the list) chooses the period: the whole year shows every
// slip of the year under its titles and cannot be closed; a period again
// shows its slips; the chooser closed without a choice changes nothing.
TEST_P(GrelhasRecibos, ThePeriodIsChosenFromTheSideBarAndTheKeys) {
  criaRecibo(Recibo{9001, 4});
  abre();
  const int todos = conta(QStringLiteral("SELECT COUNT(*) FROM Recibos"));
  ASSERT_GT(todos, e.comRecibo);
  ASSERT_EQ(janela->Grelha()->rowCount(), e.comRecibo);
  int inicial = -1;
  quandoAbrir([&](QWidget *m) {
    auto *d = qobject_cast<frmGeraRecibos *>(m);
    ASSERT_NE(d, nullptr);
    inicial = d->myPeriodo;
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Período de Processamento"));
    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("botao_9")), Qt::LeftButton);
  });
  barra("LISTA", "PERIODO");
  EXPECT_EQ(inicial, kPeriodo);
  EXPECT_EQ(janela->Grelha()->rowCount(), todos);
  EXPECT_TRUE(janela->windowTitle().startsWith(QStringLiteral("Recibos : ANO DE ")))
      << janela->windowTitle().toStdString();
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("TEM DE SELECCIONAR O PERIODO A PROCESSAR"));
    barra("LISTA", "BLOQUEAR");
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Periodo WHERE AbertoPeriodo = 0")), 0);

  // F8 on the list, closed without a choice: the year stays.
  QApplication::setActiveWindow(janela->window());
  bool fechado = false;
  quandoAbrir([&fechado](QWidget *m) {
    fechado = true;
    m->close();
  });
  janela->Grelha()->tableView()->setFocus();
  QTest::keyClick(janela->Grelha()->tableView(), Qt::Key_F8);
  QApplication::processEvents();
  ASSERT_TRUE(fechado);
  EXPECT_EQ(janela->Grelha()->rowCount(), todos);
  // F8 again, period 4 chosen: its one slip.
  QApplication::setActiveWindow(janela->window());
  bool aberto = false;
  quandoAbrir([&aberto](QWidget *m) {
    aberto = true;
    auto *d = qobject_cast<frmGeraRecibos *>(m);
    ASSERT_NE(d, nullptr);
    for (int r = 0; r < d->Grelha()->rowCount(); ++r)
      if (d->Grelha()->text(r, QStringLiteral("NumPeriodo")).trimmed().toInt() == 4)
        d->Grelha()->setCurrentRow(r);
    QApplication::processEvents();
    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("botao_2")), Qt::LeftButton);
  });
  janela->Grelha()->tableView()->setFocus();
  QTest::keyClick(janela->Grelha()->tableView(), Qt::Key_F8);
  QApplication::processEvents();
  ASSERT_TRUE(aberto);
  EXPECT_EQ(janela->Grelha()->rowCount(), 1);
  EXPECT_TRUE(janela->windowTitle().startsWith(QStringLiteral("Recibos : 4 - ")))
      << janela->windowTitle().toStdString();
}

// The hand-over of a slip writes its five tables in one transaction: a
// statement that fails half-way leaves the slip with its employee.
TEST_P(GrelhasRecibos, AHandOverThatFailsHalfWayLeavesTheSlipItsEmployee) {
  const int numero = primeiroRecibo();
  const int antes = conta(QStringLiteral("SELECT IdPessoa FROM Recibos WHERE NumRecibo = ?"), {numero});
  const int outro = conta(QStringLiteral("SELECT MAX(IdPessoa) FROM Funcionario"));
  ASSERT_NE(antes, outro);
  exec(QStringLiteral("ALTER TABLE Reclassificado RENAME TO ReclassificadoFora"));
  QString erro;
  EXPECT_FALSE(LinhasRecibo::TrocaFuncionario(*conn, numero, outro, erro));
  EXPECT_FALSE(erro.isEmpty());
  exec(QStringLiteral("ALTER TABLE ReclassificadoFora RENAME TO Reclassificado"));
  for (const char *t : {"Recibos", "RecibosReclass", "HorasRecibo", "RemReciboRecl"})
    EXPECT_EQ(
        conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NumRecibo = ? AND IdPessoa <> ?").arg(QLatin1String(t)),
              {numero, antes}),
        0)
        << t;
}

} // namespace

QV_INSTANTIATE_DB_TEST(GrelhasRecibos);
