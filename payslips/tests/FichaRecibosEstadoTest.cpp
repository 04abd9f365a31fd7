// The pay-slip window's titles and printed list, and the card's display of a
// slip's state, on both engines: what the state allows, the side bar's state
// item, the tint of a closed slip's grids and the computed lines' kind column.
#include "FichaRecibosFixture.h"
#include "forms/RecordWindowTools.h"
#include "forms/tests/ImpressaoPrevia.h"
#include "listings/ImpressaoGrelha.h"
#include "listings/ar2004Mapas.h"
#include "platform/report/ReportDocument.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeView>
#include <algorithm>

namespace {

using namespace FichaRecibosTeste;
using namespace frmRecibos;

// The list's and the card's titles name the period and its days, the window's caption too; a slip with no
// summary yet is listed with 0 to receive; a period with no slips lists none, its columns all there.
TEST_P(FichaRecibos, TheTitlesNameThePeriodAndASlipWithoutSummaryReceivesNothing) {
  const int numero = primeiroRecibo();
  exec(QStringLiteral("DELETE FROM ResumoRecibo WHERE IdRecibo = ?"), {idDe(numero)});
  abre();
  const QString desc = conn->scalar(QStringLiteral("SELECT DescPeriodo FROM Periodo WHERE NumPeriodo = ?"), {kPeriodo})
                           .toString()
                           .trimmed();
  // The days in the workstation's short date form.
  const QLocale sistema = QLocale::system();
  const QString dias = QStringLiteral("De %1 a %2")
                           .arg(sistema.toString(QDate(2026, 3, 1), QLocale::ShortFormat),
                                sistema.toString(QDate(2026, 3, 31), QLocale::ShortFormat));
  ASSERT_NE(dias, QStringLiteral("De 01-03-2026 a 31-03-2026")) << "a short form that tells the two apart";
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("LblTitulo_0"))->text(),
            QStringLiteral("Lista de Recibos : 3 - %1\n%2").arg(desc, dias));
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("LblTitulo_1"))->text(),
            QStringLiteral("Período : 3 - %1\n%2").arg(desc, dias));
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Recibos : 3 - %1 [%2]").arg(desc, dias));
  LayoutGrid *g = janela->Grelha();
  // The printed list numbers its pages "Pag. n/m" at the right of the footer.
  ImpressaoPrevia previa;
  tecla("PREVIEW")->trigger();
  const QStringList &impresso = previa.textos;
  EXPECT_TRUE(impresso.contains(QStringLiteral("Pag. 1/1"))) << impresso.join(u'|').toStdString();
  EXPECT_FALSE(impresso.join(u'|').contains(QStringLiteral("Pág."))) << impresso.join(u'|').toStdString();
  const int linha = g->findRow(QStringLiteral("NumRecibo"), [&](const QVariant &v) { return v.toInt() == numero; });
  ASSERT_GE(linha, 0);
  EXPECT_EQ(Money::fromVariant(g->value(linha, QStringLiteral("TOTA"))), Money());
  // The same period with no slips: an empty list of the same columns.
  const int colunas = g->columnCount();
  exec(QStringLiteral("UPDATE Recibos SET NumPeriodo = 4 WHERE NumPeriodo = ?"), {kPeriodo});
  tecla("REFRESCAR")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(g->rowCount(), 0);
  EXPECT_EQ(g->columnCount(), colunas);
  EXPECT_EQ(g->currentRow(), -1);
}

// On the slip card the print keys print the list of slips, as on the list, and "Actualizar Dados" reads nothing;
// "Ajuda" does nothing on either face.
TEST_P(FichaRecibos, OnTheCardThePrintKeysPrintTheSlipsListAndRefreshDoesNothing) {
  const int numero = primeiroRecibo();
  abre();
  ScriptedDialogs d;
  const auto ajudas = [&] {
    return std::count_if(d.shown().begin(), d.shown().end(),
                         [](const ScriptedDialogs::Shown &s) { return s.what == ScriptedDialogs::Shown::Help; });
  };
  tecla("HELP")->trigger();
  EXPECT_EQ(ajudas(), 0) << "on the list";
  QStringList daLista;
  {
    ImpressaoPrevia previa;
    tecla("PREVIEW")->trigger();
    daLista = previa.textos;
  }
  ASSERT_FALSE(daLista.isEmpty());
  mostraRecibo(numero);
  ASSERT_TRUE(janela->FichaVisivel());
  tecla("HELP")->trigger();
  EXPECT_EQ(ajudas(), 0) << "on the card";
  {
    ImpressaoPrevia previa;
    tecla("PREVIEW")->trigger();
    EXPECT_EQ(previa.textos.join(u'|').toStdString(), daLista.join(u'|').toStdString());
  }
  const int linhas = janela->Detalhe(0)->Grelha()->rowCount();
  exec(QStringLiteral(
           "INSERT INTO LinhasRecibos (IdRecibo, NumLinha, CodRemLinha, DescRemLinha, ValorRem, TipoRemLinha) "
           "VALUES (?, 90, 'VB', 'Vencimento Base', 1000, 0)"),
       {idDe(numero)});
  tecla("REFRESCAR")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(janela->Detalhe(0)->Grelha()->rowCount(), linhas);
  EXPECT_TRUE(janela->FichaVisivel());
}

// What a slip's state allows on its card in an open period: processing an open slip, annulling a processed one,
// previewing a processed one or a closed one with lines; a closed slip keeps its date and stands on tinted grids;
// the state's picture beside its name.
TEST_P(FichaRecibos, TheSlipsStateSetsItsButtonsDatePictureAndGrids) {
  const int numero = primeiroRecibo();
  struct Caso {
    int estado;
    bool processa, anula, visualiza, data, tingida;
  } const casos[] = {
      {0, true, false, false, true, false}, {1, false, true, true, true, false}, {2, false, false, true, false, true}};
  // A computed line, as a processing leaves it.
  exec(QStringLiteral(
           "INSERT INTO LinhasRecibos (IdRecibo, NumLinha, CodRemLinha, DescRemLinha, ValorRem, TipoRemLinha) "
           "VALUES (?, 1, 'VB', 'Vencimento Base', 1000, 0)"),
       {idDe(numero)});
  abre();
  const QColor tinta = QApplication::palette().color(QPalette::ToolTipBase);
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.estado);
    exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = ? WHERE NumRecibo = ?"), {c.estado, numero});
    tecla("REFRESCAR")->trigger();
    mostraRecibo(numero);
    ASSERT_GT(janela->Detalhe(0)->Grelha()->rowCount(), 0);
    if (c.estado == 0) {
      // The line's kind is a picture alone, 450 twips wide, centred; a kind outside the list "N/ Definido".
      LayoutGrid *l = janela->Detalhe(0)->Grelha();
      const GridColumn &tipo = l->column(QStringLiteral("TipoRemLinha"));
      EXPECT_NEAR(tipo.width, 450, 15) << "450 twips, to the pixel";
      EXPECT_EQ(tipo.textAlignment, GridAlignment::Centre);
      EXPECT_EQ(tipo.noValueText, QStringLiteral("N/ Definido"));
      EXPECT_TRUE(l->text(0, QStringLiteral("TipoRemLinha")).trimmed().isEmpty());
      const QModelIndex celula = l->dataModel()->index(l->dataRow(0), l->columnIndex(QStringLiteral("TipoRemLinha")));
      EXPECT_EQ(celula.data(Qt::DecorationRole).value<QIcon>().cacheKey(), tipo.valueList.iconFor(0).cacheKey());
      EXPECT_NE(tipo.valueList.iconFor(0).cacheKey(), tipo.valueList.iconFor(1).cacheKey());
    }
    EXPECT_EQ(controlo<QPushButton>(QStringLiteral("BotaoOp_0"))->isEnabled(), c.processa);
    EXPECT_EQ(controlo<QPushButton>(QStringLiteral("BotaoOp_1"))->isEnabled(), c.anula);
    EXPECT_EQ(controlo<QPushButton>(QStringLiteral("BotaoOp_2"))->isEnabled(), c.visualiza);
    EXPECT_EQ(controlo<QWidget>(QStringLiteral("EcrData_0"))->isEnabled(), c.data);
    EXPECT_FALSE(controlo<QLabel>(QStringLiteral("ImgEstado"))->pixmap().isNull());
    // The side bar's state item: its caption, tip and picture turn with a closed slip.
    const ButtonBarItem *encerra = janela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ENCERRA"));
    ASSERT_NE(encerra, nullptr);
    EXPECT_EQ(encerra->caption,
              c.estado == 2 ? QStringLiteral("Editar/Alterar Recibo") : QStringLiteral("Encerrar Recibo"));
    EXPECT_TRUE(encerra->tip.isEmpty()) << "the tip is the caption";
    EXPECT_EQ(encerra->iconKey, c.estado == 2 ? QStringLiteral("EDITARREC") : QStringLiteral("ENCERRA"));
    EXPECT_TRUE(janela->Barra()->hasIcon(encerra->iconKey));
    for (LayoutGrid *g : {janela->Detalhe(0)->Grelha(), p->GrelhaRemuneracoes(), p->GrelhaDescontos()})
      EXPECT_EQ(g->tableView()->palette().color(QPalette::Base) == tinta, c.tingida) << g->objectName().toStdString();
  }
  // A closed slip with no computed lines has nothing to preview.
  exec(QStringLiteral("DELETE FROM LinhasRecibos WHERE IdRecibo = ?"), {idDe(numero)});
  tecla("LISTAR")->trigger();
  tecla("REFRESCAR")->trigger();
  mostraRecibo(numero);
  EXPECT_FALSE(controlo<QPushButton>(QStringLiteral("BotaoOp_2"))->isEnabled());
}

// The remuneration lines' "Unidade" column at its 1400 twips, "%" at no more than its caption needs.
TEST_P(FichaRecibos, TheRemunerationLinesUnitAndPercentColumnsKeepTheirWidths) {
  abre();
  mostraRecibo(primeiroRecibo());
  LayoutGrid *g = p->GrelhaRemuneracoes();
  ASSERT_NE(g, nullptr);
  EXPECT_NEAR(g->column(QString::number(RUnidade)).width, 1400, 15);
  // "%" asks 600; the grid widens a column to its caption, which its header needs 750 for.
  EXPECT_LE(g->column(QString::number(RCoeficiente)).width, 750);
}

// Both line grids: the amounts in the working year's money format, the hidden stamps as declared ("Utilizador"
// 750 wide with its tip, the dates centred) and a hidden "ALT" after "EST".
TEST_P(FichaRecibos, TheLineGridsTakeTheYearsMoneyFormatAndDeclareTheirHiddenStamps) {
  Cls2004Ano &ano = Cls2004Ano::atual();
  const QString antes = ano.FormatoMoeda();
  ano.setFormatoMoeda(QStringLiteral("#,##0.000"));
  const auto repoe = qScopeGuard([&] { Cls2004Ano::atual().setFormatoMoeda(antes); });
  abre();
  mostraRecibo(primeiroRecibo());
  struct Grelha {
    LayoutGrid *g;
    int utilizador, registo, data, alt, linha;
    std::vector<std::pair<int, const char *>> valores;
  } grelhas[] = {
      {p->GrelhaRemuneracoes(),
       RUtilizador,
       RRegisto,
       RData,
       RAlt,
       RLinha,
       {{RUnitario, "#,##0.000"}, {RGlobal, "#,##0.000"}}},
      {p->GrelhaDescontos(), DUtilizador, DRegisto, DData, DAlt, DLinha, {{DValor, "#,##0.000; ; "}}},
  };
  for (const Grelha &c : grelhas) {
    ASSERT_NE(c.g, nullptr);
    for (const auto &[coluna, formato] : c.valores)
      EXPECT_EQ(c.g->column(QString::number(coluna)).format, QString::fromLatin1(formato)) << coluna;
    const GridColumn u = c.g->column(QString::number(c.utilizador));
    EXPECT_FALSE(u.visible);
    EXPECT_NEAR(u.width, 750, 15);
    EXPECT_EQ(u.description, QStringLiteral("Utilizador que efectuou a última alteração"));
    for (int d : {c.registo, c.data})
      EXPECT_EQ(c.g->column(QString::number(d)).textAlignment, GridAlignment::Centre) << d;
    const GridColumn alt = c.g->column(QString::number(c.alt));
    EXPECT_EQ(alt.caption, QStringLiteral("ALT"));
    EXPECT_FALSE(alt.visible);
    EXPECT_EQ(c.alt, c.linha == RLinha ? 24 : 13) << "the 24th and the 13th column";
  }
}

// The days and hours boxes take typing until the card is first filled, and
// are locked once it is: a new card too. What was typed is never kept.
TEST_P(FichaRecibos, TheDaysAndHoursBoxesAreLockedOnceTheCardIsFilled) {
  const int numero = primeiroRecibo();
  exec(QStringLiteral("UPDATE HorasRecibo SET DiasPeriodo = 31 WHERE NumRecibo = ?"), {numero});
  abre();
  auto *periodo = controlo<QLineEdit>(QStringLiteral("EcrNumDia_0"));
  ASSERT_NE(periodo, nullptr);
  EXPECT_FALSE(periodo->isReadOnly());
  QTest::keyClicks(periodo, QStringLiteral("99"));
  EXPECT_TRUE(periodo->text().contains(QStringLiteral("99"))) << periodo->text().toStdString();
  mostraRecibo(numero);
  EXPECT_EQ(periodo->text(), QStringLiteral("31,00"));
  const char *const caixas[] = {"EcrNumDia_0",  "EcrNumDia_7",   "EcrNumDia_12",
                                "EcrNumHora_1", "EcrNumHora_12", "EcrNumHora_13"};
  for (const char *caixa : caixas)
    EXPECT_TRUE(controlo<QLineEdit>(QString::fromLatin1(caixa))->isReadOnly()) << caixa;
  QTest::keyClicks(periodo, QStringLiteral("7"));
  EXPECT_EQ(periodo->text(), QStringLiteral("31,00"));
  tecla("NOVO")->trigger();
  QApplication::processEvents();
  for (const char *caixa : caixas)
    EXPECT_TRUE(controlo<QLineEdit>(QString::fromLatin1(caixa))->isReadOnly()) << caixa;
}

} // namespace
