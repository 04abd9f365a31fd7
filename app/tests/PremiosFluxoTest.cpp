// A period's prize as a clerk enters it, from "Funcionários" > "Movimentos" >
// "&Prémios", on both engines: the period chosen as the window opens, a new
// prize for an employee with two lines of his prize class typed in the line
// grid (the class's unit price brought by the code), saved and shown in the
// list with its total; a code outside his class refused; once the prize's
// slip is processed the save is refused and nothing changes.
#include "EmpresaFluxo.h"
#include "FluxoApoio.h"
#include "JanelaPremios.h"
#include "RecibosDoMenu.h"
#include "TabelaFluxo.h"

#include "core/RotinasMensagem.h"
#include "costs/ReclassificacaoSchema.h"
#include "costs/frmPeriodoReclass.h"
#include "employees/EmployeesSchema.h"
#include "employees/PremiosFuncionario.h"
#include "employees/frmPremios.h"
#include "forms/EscolhaPeriodo.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/GrelhaLinhas.h"
#include "forms/RecordWindowTools.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/frmRecibos.h"
#include "payslips/tests/CelulasRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/grid/GridDataModel.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <array>

namespace mainteste {
namespace {

class PremiosFluxo : public JanelaPremios {
protected:
  void SetUp() override { montaPremios(); }

  // The card's slip-state picture and its total as shown.
  QImage imagem() { return controlo<QLabel>("Imagem")->pixmap().toImage(); }
  QString total() { return Money::fromVariant(controlo<QLineEdit>("EcrTotal")->property("valor")).toString(4); }
  // The background of the card's lines.
  QColor fundoLinhas() { return linhas()->tableView()->palette().color(QPalette::Base); }
  // The preview shown, if any.
  static QWidget *previa() {
    QApplication::processEvents();
    for (QWidget *t : QApplication::topLevelWidgets())
      if (t->objectName() == QLatin1String("frm2004Preview") && t->isVisible())
        return t;
    return static_cast<QWidget *>(nullptr);
  }

  void confereTitulosEBarraLateral() {
    const QString periodo = QStringLiteral("3 - Março\nDesde o Dia %1 a %2")
                                .arg(QStringLiteral("01-03-2026"), QStringLiteral("31-03-2026"));
    EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista de Prémios do Período: ") + periodo);
    EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Período: ") + periodo);
    // The side bar: "Ficha" without items; "Consulta" with the period and the list's group tools.
    {
      const auto itens = [this](const char *grupo) {
        QStringList l;
        const ButtonBarGroup *g = tabela->Barra()->group(QString::fromLatin1(grupo));
        if (g)
          for (const ButtonBarItem &i : g->items)
            l << i.key + QLatin1Char('=') + i.caption;
        return l;
      };
      EXPECT_EQ(itens("FICHA"), QStringList());
      EXPECT_EQ(itens("LISTA"), (QStringList{"PERIODO=Seleccionar Período", "GRUPO=Grupos", "ABRIR=Abrir Grupos",
                                             "FECHAR=Fechar Grupos"}));
    }
  }

  void gravaUmPremioParaCada(ScriptedDialogs &dialogos) {
    for (const char *numero : {"7", "8"}) {
      novoPremio(QString::fromLatin1(numero));
      if (HasFatalFailure())
        return;
      EXPECT_EQ(controlo<QLabel>("lblEstado")->text(), QStringLiteral("Sem Recibo"));
      EXPECT_EQ(imagem(), frmPremios::ImagemEstado(3).toImage());
      poe(0, "CodRem", QStringLiteral("PA"));
      poe(0, "QuantidadePR", QStringLiteral("2"));
      poe(1, "CodRem", QStringLiteral("BON"));
      poe(1, "QuantidadePR", QStringLiteral("2,5"));
      EXPECT_EQ(total(), QStringLiteral("45.6250")) << "2 x 10 + 2.5 x 10.25, not rounded";
      carrega("GRAVAR");
      ASSERT_EQ(dialogos.pending(), 0);
    }
  }

  void confereListaPorRecibo(ScriptedDialogs &dialogos) {
    // Employee 8's prize went into slip 12 and was closed, employee 7's into slip 57.
    exec("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, TipoRecibo, EstadoRecibo) VALUES (1, 57, 1, "
         "3, 0, 0)");
    exec("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, TipoRecibo, EstadoRecibo) VALUES (2, 12, 2, "
         "3, 0, 2)");
    exec("UPDATE Premio SET IdRecibo = 1, EstadoRecibo = 0, TipoRecibo = 0 WHERE IdPessoa = 1");
    exec("UPDATE Premio SET IdRecibo = 2, EstadoRecibo = 2, TipoRecibo = 1 WHERE IdPessoa = 2");
    carrega("LISTAR");
    carrega("REFRESCAR");
    LayoutGrid *g = tabela->Grelha();
    ASSERT_EQ(g->rowCount(), 2);
    QStringList colunas;
    for (int pos = 0; pos < g->columnCount(); ++pos)
      if (const int i = g->columnAtPosition(pos); i >= 0 && g->column(i).visible)
        colunas << g->column(i).caption;
    EXPECT_EQ(colunas, (QStringList{"Estado", "N.º Recibo", "N.º Funcionário", "Nome Funcionário", "Tipo"}));
    QStringList linhasLista;
    for (int r = 0; r < g->rowCount(); ++r)
      linhasLista << QStringList{g->text(r, QStringLiteral("EstadoRecibo")), g->text(r, QStringLiteral("NumRecibo")),
                                 g->text(r, QStringLiteral("NumPessoa")).trimmed(),
                                 g->text(r, QStringLiteral("TipoRecibo"))}
                         .join(QLatin1Char('|'));
    EXPECT_EQ(linhasLista, (QStringList{"Encerrado|12|8|Extra", "Aberto|57|7|Mensal"})) << "by slip number";
    // The state column's pictures, one of its own for each state.
    for (int r = 0; r < g->rowCount(); ++r) {
      const int c = g->columnIndex(QStringLiteral("EstadoRecibo"));
      const QModelIndex i = g->tableView()->model()->index(r, c);
      const auto icone = qvariant_cast<QIcon>(g->tableView()->model()->data(i, Qt::DecorationRole));
      EXPECT_EQ(icone.pixmap(16, 16).toImage(), frmPremios::ImagemEstado(r == 0 ? 2 : 0).toImage()) << r;
    }
    QSet<QByteArray> desenhos;
    for (int estado = 0; estado < 4; ++estado) {
      const QImage d = frmPremios::ImagemEstado(estado).toImage();
      desenhos.insert(QByteArray(reinterpret_cast<const char *>(d.constBits()), int(d.sizeInBytes())));
    }
    EXPECT_EQ(desenhos.size(), 4);
    EXPECT_TRUE(frmPremios::ImagemEstado(4).isNull());
    // ELIMINAR and HELP do nothing.
    carrega("ELIMINAR");
    carrega("HELP");
    EXPECT_TRUE(dialogos.helps().isEmpty());
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(tabela->FichaVisivel());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Premio"), 2);
  }

  void confereAPreviaDaLista() {
    carrega("PREVIEW");
    QWidget *p = previa();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pré-Visualizar Lista de Recibos"));
    EXPECT_EQ(p->findChild<QLineEdit *>(QStringLiteral("TxtTitulo_0"))->text(), QStringLiteral("Lista de Recibos"));
    p->close();
    QApplication::processEvents();
  }

  void confereAsFichasDosRecibos(const QColor &informacao) {
    // Employee 7's prize on the card: its slip state, total and lines' preview.
    LayoutGrid *g = tabela->Grelha();
    g->setCurrentRow(1);
    carrega("FICHA");
    ASSERT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(controlo<QLabel>("lblEstado")->text(), QStringLiteral("Recibo Aberto"));
    EXPECT_EQ(imagem(), frmPremios::ImagemEstado(0).toImage());
    EXPECT_NE(fundoLinhas(), informacao);
    EXPECT_EQ(total(), QStringLiteral("45.6250"));
    carrega("PREVIEW");
    QWidget *p = previa();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Pré-Visualizar Reclassificações"));
    EXPECT_EQ(p->findChild<QLineEdit *>(QStringLiteral("TxtTitulo_0"))->text(), QStringLiteral("Reclassificações"));
    EXPECT_EQ(p->findChild<QLineEdit *>(QStringLiteral("TxtTitulo_1"))->text(),
              QStringLiteral("Recibo Nº 57 do Funcionário 7 - Ana Lopes"));
    p->close();
    QApplication::processEvents();
    carrega("LISTAR");
    g->setCurrentRow(0);
    carrega("FICHA");
    EXPECT_EQ(controlo<QLabel>("lblEstado")->text(), QStringLiteral("Recibo Encerrado"));
    EXPECT_EQ(imagem(), frmPremios::ImagemEstado(2).toImage());
    EXPECT_EQ(fundoLinhas(), informacao) << "a closed slip's lines on the information background";
  }
};

TEST_P(PremiosFluxo, APrizeWithTwoLinesOfTheClassIsSavedAndLockedOnceItsSlipIsProcessed) {
  ScriptedDialogs dialogos;
  abrePremios("frmSelPeriodo");
  if (HasFatalFailure())
    return;
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Reclassificação de Prémios"));
  EXPECT_EQ(frmPremios::Periodo(*tabela)->Numero(), 3);

  exec("INSERT INTO CCusto (IdCCusto, CodCCusto, DescCCusto) VALUES (3, 'ARM', 'Armazem Norte')");
  carrega("NOVO");
  escolheFuncionario(QStringLiteral("7"));
  abre();
  ASSERT_EQ(tabela->Modo(), 6);
  // Along the line with Enter: code, cost centre, analytic centre, quantity, then the next line's code.
  escreve(0, "CodRem", QStringLiteral("PA"));
  EXPECT_EQ(linhas()->text(0, QStringLiteral("DescCodRem")).trimmed(), QStringLiteral("Prémio de produção"));
  EXPECT_EQ(CelulasRecibo::editorAberto(), QStringLiteral("EditCC"));
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("ARM")), QStringLiteral("EditCat"));
  EXPECT_EQ(CelulasRecibo::segue(QString()), QStringLiteral("EditQt"));
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("2,5")), QStringLiteral("EditCodRem"));
  EXPECT_EQ(linhas()->currentRow(), 1);
  // The editor left with Escape.
  CelulasRecibo::tecla(Qt::Key_Escape);
  QApplication::processEvents();
  // A code outside the employee's class is refused; Escape leaves the cell as it was.
  dialogos.acknowledge(QStringLiteral("Código Inválido."));
  escreve(1, "CodRem", QStringLiteral("FORA"));
  EXPECT_EQ(dialogos.pending(), 0);
  CelulasRecibo::tecla(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(linhas()->text(1, QStringLiteral("CodRem")).trimmed().isEmpty());
  escreve(1, "CodRem", QStringLiteral("BON"));
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("ARM")), QStringLiteral("EditCat"));
  EXPECT_EQ(CelulasRecibo::segue(QString()), QStringLiteral("EditQt"));
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("4")), QStringLiteral("EditCodRem"));
  CelulasRecibo::tecla(Qt::Key_Escape);
  QApplication::processEvents();
  carrega("GRAVAR");
  ASSERT_EQ(conta("SELECT COUNT(*) FROM Premio"), 1);
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT NLinhaPR, IdRem, QuantidadePR, VUnitarioPR FROM PremioLin "
                                               "ORDER BY NLinhaPR")));
  QStringList l;
  while (q.next())
    l << QStringLiteral("%1:%2:%3x%4")
             .arg(q.value(0).toInt())
             .arg(q.value(1).toInt())
             .arg(Money::fromVariant(q.value(2)).toString(2), Money::fromVariant(q.value(3)).toString(2));
  EXPECT_EQ(l, (QStringList{"1:20:2.50x10.00", "2:21:4.00x2.50"}));
  EXPECT_EQ(conta("SELECT NumPeriodo FROM Premio"), 3);

  // The slip processed: the prize is closed to change.
  exec("UPDATE Premio SET EstadoRecibo = 1");
  carrega("LISTAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
  carrega("FICHA");
  EXPECT_EQ(Money::fromVariant(controlo<QLineEdit>("EcrTotal")->property("valor")).toString(2),
            QStringLiteral("35.00"));
  EXPECT_FALSE(linhas()->isEnabled() && abreEditor(0, "QuantidadePR") != nullptr)
      << "a processed prize's lines take no input";
  // A change of its boxes does not open it to change: GRAVAR stays off.
  controlo<QComboBox>("EcrTipo_0")->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_FALSE(tabela->DadosAlterados());
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("GRAVAR"))->isEnabled());
  EXPECT_EQ(conta("SELECT TipoRecibo FROM Premio"), int(PremiosFuncionario::SemTipo));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PremioLin"), 2);
}

// What the clerk reads: the list's titles and columns with the states'
// and kinds' texts, by slip number; the card's slip state and its total
// (the lines' unrounded products); the previews of the list and of the
// card's lines with their titles.
TEST_P(PremiosFluxo, TheListAndTheCardShowStateTotalAndPreviewTitles) {
  exec("UPDATE ClasseFLin SET PUnitCLF = 10.25 WHERE IdRemCLF = 21");
  exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdClasseF, IdStatus) VALUES (2, '8', 'Rui Sousa', "
       "1, 1)");
  ScriptedDialogs dialogos;
  abrePremios("frmSelPeriodo");
  if (HasFatalFailure())
    return;
  abertaNoTamanho(12800, 8200);
  confereTitulosEBarraLateral();
  ASSERT_NO_FATAL_FAILURE(gravaUmPremioParaCada(dialogos));
  ASSERT_NO_FATAL_FAILURE(confereListaPorRecibo(dialogos));
  const QColor informacao = QApplication::palette(linhas()->tableView()).color(QPalette::ToolTipBase);

  ASSERT_NO_FATAL_FAILURE(confereAPreviaDaLista());
  confereAsFichasDosRecibos(informacao);
}

// A line without a pay code keeps its cells open: its cost centres, analytic
// centre, quantity and unit value take input before the code is chosen, and
// the line is saved once it has one.
TEST_P(PremiosFluxo, ALineWithoutAPayCodeTakesItsOtherCellsFirst) {
  exec("INSERT INTO CCusto (IdCCusto, CodCCusto, DescCCusto) VALUES (3, 'ARM', 'Armazem Norte')");
  ScriptedDialogs dialogos;
  abrePremios("frmSelPeriodo");
  if (HasFatalFailure())
    return;
  carrega("NOVO");
  escolheFuncionario(QStringLiteral("7"));
  abre();
  ASSERT_EQ(tabela->Modo(), 6);
  ASSERT_TRUE(linhas()->text(0, QStringLiteral("CodRem")).trimmed().isEmpty());
  for (const char *c : {"CodCCusto", "DescCCusto", "CodCentroAnalitico", "QuantidadePR"}) {
    EXPECT_NE(abreEditor(0, c), nullptr) << c << " closed on a line without a pay code";
    sai();
  }
  // The unit value waits for the line's pay code.
  EXPECT_EQ(abreEditor(0, "VUnitarioPR"), nullptr) << "the unit value opened on a line without a pay code";
  sai();
  poe(0, "CodCCusto", QStringLiteral("ARM"));
  poe(0, "QuantidadePR", QStringLiteral("3"));
  EXPECT_EQ(linhas()->text(0, QStringLiteral("DescCCusto")).trimmed(), QStringLiteral("Armazem Norte"));
  // The code chosen last: the line takes its class's price and keeps what was typed.
  poe(0, "CodRem", QStringLiteral("PA"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT IdRem, IdCC, QuantidadePR, VUnitarioPR FROM PremioLin")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(QStringLiteral("%1 %2 %3x%4")
                .arg(q.value(0).toInt())
                .arg(q.value(1).toInt())
                .arg(Money::fromVariant(q.value(2)).toString(2), Money::fromVariant(q.value(3)).toString(2)),
            QStringLiteral("20 3 3.00x10.00"));
  EXPECT_FALSE(q.next());
}

// A line's pay code and cost centre typed by their descriptions, its empty
// analytic centre's editor opening on the employee's, a code whose unit value
// may not change keeping its class's price; a description that names none
// refused.
TEST_P(PremiosFluxo, ALineTakesDescriptionsAndTheEmployeesAnalyticCentre) {
  exec("INSERT INTO CentroAnalitico (IdCentroAnalitico, CodCentroAnalitico, DescCentroAnalitico) VALUES (4, 'CA1', "
       "'Fabrico')");
  // Descriptions typed as plain letters.
  exec("INSERT INTO CCusto (IdCCusto, CodCCusto, DescCCusto) VALUES (3, 'ARM', 'Armazem Norte')");
  exec("UPDATE CodRemuneracoes SET DescCodRem = 'Bonus mensal' WHERE IdCodRem = 21");
  exec("UPDATE Funcionario SET IdCentroAnalitico = 4 WHERE IdPessoa = 1");
  exec("UPDATE CodRemuneracoes SET FLAG1 = 1 WHERE IdCodRem = 21");
  ScriptedDialogs dialogos;
  abrePremios("frmSelPeriodo");
  if (HasFatalFailure())
    return;
  carrega("NOVO");
  // "Abrir" with no employee says so.
  dialogos.acknowledge(QStringLiteral("Tem indicar um funcionário válido"));
  QTest::mouseClick(controlo<QPushButton>("Btn_Go"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  escolheFuncionario(QStringLiteral("7"));
  abre();
  ASSERT_EQ(tabela->Modo(), 6);
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_0")->currentData().toInt(), 4) << "his analytic centre shown";
  dialogos.acknowledge(QStringLiteral("Registo Inválido."));
  escreve(0, "DescCodRem", QStringLiteral("Nenhum"));
  EXPECT_EQ(dialogos.pending(), 0);
  sai();
  EXPECT_TRUE(linhas()->text(0, QStringLiteral("CodRem")).trimmed().isEmpty());
  escreve(0, "DescCodRem", QStringLiteral("Bonus mensal"));
  sai();
  EXPECT_EQ(linhas()->text(0, QStringLiteral("CodRem")).trimmed(), QStringLiteral("BON"));
  escreve(0, "DescCCusto", QStringLiteral("Armazem Norte"));
  sai();
  EXPECT_EQ(linhas()->text(0, QStringLiteral("CodCCusto")).trimmed(), QStringLiteral("ARM"));
  // The empty cell's editor opens on the employee's analytic centre: Enter takes it.
  QWidget *ca = abreEditor(0, "CodCentroAnalitico");
  ASSERT_NE(qobject_cast<QComboBox *>(ca), nullptr);
  EXPECT_EQ(qobject_cast<QComboBox *>(ca)->currentText(), QStringLiteral("CA1"));
  CelulasRecibo::tecla(Qt::Key_Return);
  EXPECT_EQ(CelulasRecibo::editorAberto(), QStringLiteral("EditQt"));
  sai();
  EXPECT_EQ(linhas()->text(0, QStringLiteral("CodCentroAnalitico")).trimmed(), QStringLiteral("CA1"));
  escreve(0, "QuantidadePR", QStringLiteral("3"));
  sai();
  EXPECT_EQ(abreEditor(0, "VUnitarioPR"), nullptr) << "the code keeps its class's price";
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT IdRem, IdCC, IdCA, QuantidadePR, VUnitarioPR FROM PremioLin")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(QStringLiteral("%1 %2 %3 %4x%5")
                .arg(q.value(0).toInt())
                .arg(q.value(1).toInt())
                .arg(q.value(2).toInt())
                .arg(Money::fromVariant(q.value(3)).toString(2), Money::fromVariant(q.value(4)).toString(2)),
            QStringLiteral("21 3 4 3.00x2.50"));
  EXPECT_FALSE(q.next());
  // "Abrir" shows his saved prize.
  QTest::mouseClick(controlo<QPushButton>("Btn_Go"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->IdRegisto().toInt(), conta("SELECT IdPremio FROM Premio"));
  // A number no listed employee has is no choice: the picker keeps its employee and his centre.
  carrega("ANULAR");
  ASSERT_EQ(controlo<QComboBox>("EcrCombo_0")->currentData().toInt(), 4);
  const qsizetype vistas = dialogos.shown().size();
  auto *lista = controlo<QComboBox>("EcrFuncionario");
  lista->setFocus();
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClicks(lista, QStringLiteral("99"));
  QApplication::processEvents();
  EXPECT_EQ(lista->currentText(), QStringLiteral("7 - Ana Lopes"));
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_0")->currentData().toInt(), 4);
  EXPECT_EQ(dialogos.shown().size(), vistas);
}

// A line's number typed over the one its cell holds is taken; one that no amount holds, alone or times
// the line's other number, is refused naming its column, the line keeping what it had.
TEST_P(PremiosFluxo, ALinesNumbersAreTypedOverAndOnePastAnAmountsRangeIsRefusedNamingItsColumn) {
  ScriptedDialogs dialogos;
  exec("UPDATE ClasseFLin SET PUnitCLF = 1000 WHERE IdRemCLF = 21");
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  escreve(0, "CodRem", QStringLiteral("PA"));
  sai();
  struct Caso {
    const char *coluna, *texto, *mensagem;
  };
  const Caso casos[] = {
      {"QuantidadePR", "99999999999999999999", "Valor inválido: 99999999999999999999 (Qt.)"},
      // 100 000 000 000 000 at the class's price of 10.
      {"QuantidadePR", "100000000000000",
       "Valor inválido: 100000000000000 (Qt.): Qt. x Valor Unitário excede o máximo de um montante."},
      {"VUnitarioPR", "99999999999999999999", "Valor inválido: 99999999999999999999 (Valor Unitário)"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.texto);
    dialogos.acknowledgeExactly(QString::fromUtf8(c.mensagem));
    escreve(0, c.coluna, QString::fromLatin1(c.texto));
    EXPECT_EQ(dialogos.pending(), 0);
    sai();
    EXPECT_EQ(Money::fromVariant(linhas()->value(0, QStringLiteral("ValorGlobal"))).toString(2),
              QStringLiteral("0.00"));
  }
  EXPECT_EQ(Money::fromVariant(linhas()->value(0, QStringLiteral("VUnitarioPR"))).toString(2), QStringLiteral("10.00"));
  // Within the range the line takes it, and a cell holding a number is typed over like an empty one.
  const auto global = [&] { return Money::fromVariant(linhas()->value(0, QStringLiteral("ValorGlobal"))).toString(2); };
  poe(0, "QuantidadePR", QStringLiteral("2,5"));
  EXPECT_EQ(global(), QStringLiteral("25.00"));
  poe(0, "QuantidadePR", QStringLiteral("3"));
  EXPECT_EQ(global(), QStringLiteral("30.00"));
  poe(0, "VUnitarioPR", QStringLiteral("12,5"));
  EXPECT_EQ(global(), QStringLiteral("37.50"));
  EXPECT_EQ(dialogos.pending(), 0);
  // A pay code whose class price times the line's quantity no amount holds is
  // refused as that unit value typed would be: the line keeps its code and price.
  poe(0, "VUnitarioPR", QStringLiteral("10"));
  poe(0, "QuantidadePR", QStringLiteral("10000000000000"));
  EXPECT_EQ(global(), QStringLiteral("100000000000000.00"));
  dialogos.acknowledgeExactly(
      QStringLiteral("Valor inválido: 1000 (Valor Unitário): Qt. x Valor Unitário excede o máximo de um montante."));
  escreve(0, "CodRem", QStringLiteral("BON"));
  EXPECT_EQ(dialogos.pending(), 0);
  sai();
  EXPECT_EQ(linhas()->value(0, QStringLiteral("CodRem")).toString(), QStringLiteral("PA"));
  EXPECT_EQ(Money::fromVariant(linhas()->value(0, QStringLiteral("VUnitarioPR"))).toString(2), QStringLiteral("10.00"));
  EXPECT_EQ(global(), QStringLiteral("100000000000000.00"));
  // Within the range the code is taken with its price.
  poe(0, "QuantidadePR", QStringLiteral("2"));
  poe(0, "CodRem", QStringLiteral("BON"));
  EXPECT_EQ(global(), QStringLiteral("2000.00"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// Numbers typed over the ones a line holds, left by Enter or by Tab, are the
// line's and saved: the number box opens on the held number in its format
// (the quantity's three decimals, the price's two), selected.
TEST_P(PremiosFluxo, NumbersTypedOverHeldOnesByEnterOrTabAreSaved) {
  ScriptedDialogs dialogos;
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  poe(0, "CodRem", QStringLiteral("PA"));
  // Enter after the quantity goes on to the next line's code, past the unit value.
  escreve(0, "QuantidadePR", QStringLiteral("3"));
  EXPECT_EQ(linhas()->currentRow(), 1);
  EXPECT_EQ(linhas()->currentColumnKey(), QStringLiteral("CodRem"));
  sai();
  struct Caso {
    const char *coluna, *mostra, *escreve;
    Qt::Key tecla;
  };
  const Caso casos[] = {{"QuantidadePR", "3,000", "4,5", Qt::Key_Tab},
                        {"VUnitarioPR", "10,00", "12.25", Qt::Key_Return},
                        {"QuantidadePR", "4,500", "5", Qt::Key_Return},
                        {"VUnitarioPR", "12,25", "12,5", Qt::Key_Tab}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(std::string(c.coluna) + " " + c.escreve);
    auto *editor = qobject_cast<QDoubleSpinBox *>(abreEditor(0, c.coluna));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QString::fromLatin1(c.mostra));
    const auto *texto = editor->findChild<QLineEdit *>();
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(texto->selectedText(), editor->text()) << "selected, to be typed over";
    QTest::keyClicks(editor, QString::fromLatin1(c.escreve));
    QTest::keyClick(editor, c.tecla);
    QApplication::processEvents();
    sai();
  }
  EXPECT_EQ(Money::fromVariant(linhas()->value(0, QStringLiteral("ValorGlobal"))).toString(2), QStringLiteral("62.50"));
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT QuantidadePR, VUnitarioPR FROM PremioLin")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Money::fromVariant(q.value(0)).toString(2) + QLatin1Char('x') + Money::fromVariant(q.value(1)).toString(2),
            QStringLiteral("5.00x12.50"));
  EXPECT_FALSE(q.next());
}

// "Qt." and "Valor Unitário" are number boxes in the quantity and the price
// formats: the comma (or a point typed for it) gives the line the unrounded
// product, its cell showing it in the price format; a box left as it opened
// keeps the number it held, decimals past its format's included.
TEST_P(PremiosFluxo, TheQuantityAndUnitValueBoxesShowTheirFormatsAndTheLineTakesTheProduct) {
  Cls2004Ano::atual().setFormatoMoeda(QStringLiteral("#,##0.00"));
  ScriptedDialogs dialogos;
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  poe(0, "CodRem", QStringLiteral("PA"));
  const auto caixa = [this](const char *coluna) { return qobject_cast<QDoubleSpinBox *>(abreEditor(0, coluna)); };
  const auto global = [this] {
    return Money::fromVariant(linhas()->value(0, QStringLiteral("ValorGlobal"))).toString(4) + QLatin1Char(' ') +
           linhas()->text(0, QStringLiteral("ValorGlobal"));
  };
  QDoubleSpinBox *qt = caixa("QuantidadePR");
  ASSERT_NE(qt, nullptr);
  EXPECT_EQ(qt->objectName(), QStringLiteral("EditQt"));
  EXPECT_EQ(qt->text(), QStringLiteral("0,000")) << "an empty cell is 0, in the quantity format";
  CelulasRecibo::digita(qt, QStringLiteral("2,5"));
  QApplication::processEvents();
  sai();
  QDoubleSpinBox *unit = caixa("VUnitarioPR");
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->objectName(), QStringLiteral("EditUnit"));
  EXPECT_EQ(unit->text(), QStringLiteral("10,00")) << "the class's price, in the price format";
  CelulasRecibo::digita(unit, QStringLiteral("10,25"));
  QApplication::processEvents();
  sai();
  EXPECT_EQ(global(), QStringLiteral("25.6250 25,63")) << "held unrounded, shown in the price format";
  EXPECT_EQ(total(), QStringLiteral("25.6250"));
  qt = caixa("QuantidadePR");
  ASSERT_NE(qt, nullptr);
  EXPECT_EQ(qt->text(), QStringLiteral("2,500"));
  sai();
  // A point typed for the comma; the box opened again on a price past its
  // format's decimals shows it rounded and, left as it is, keeps it whole.
  unit = caixa("VUnitarioPR");
  ASSERT_NE(unit, nullptr);
  CelulasRecibo::digita(unit, QStringLiteral("10.125"));
  QApplication::processEvents();
  sai();
  EXPECT_EQ(global(), QStringLiteral("25.3125 25,31"));
  unit = caixa("VUnitarioPR");
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->text(), QStringLiteral("10,13"));
  QTest::keyClick(unit, Qt::Key_Return);
  QApplication::processEvents();
  sai();
  EXPECT_EQ(global(), QStringLiteral("25.3125 25,31"));
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT QuantidadePR, VUnitarioPR FROM PremioLin")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(Money::fromVariant(q.value(0)).toString(4) + QLatin1Char('x') + Money::fromVariant(q.value(1)).toString(4),
            QStringLiteral("2.5000x10.1250"));
}

// A line's own pay code entered again over a unit value typed on it gives the
// line its class's price back: that change of the line marks the card changed,
// so the save writes it.
TEST_P(PremiosFluxo, APayCodeEnteredAgainOverATypedPriceMarksTheCardAndIsSaved) {
  ScriptedDialogs dialogos;
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  poe(0, "CodRem", QStringLiteral("PA"));
  poe(0, "QuantidadePR", QStringLiteral("2"));
  poe(0, "VUnitarioPR", QStringLiteral("12"));
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);
  const auto guardado = [&] {
    return Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT VUnitarioPR FROM PremioLin"))).toString(2);
  };
  ASSERT_EQ(guardado(), QStringLiteral("12.00"));
  abre();
  ASSERT_EQ(modo(), QStringLiteral("0100 Editar Registo linhas"));
  poe(0, "CodRem", QStringLiteral("PA"));
  EXPECT_EQ(Money::fromVariant(linhas()->value(0, QStringLiteral("VUnitarioPR"))).toString(2), QStringLiteral("10.00"));
  EXPECT_EQ(Money::fromVariant(linhas()->value(0, QStringLiteral("ValorGlobal"))).toString(2), QStringLiteral("20.00"));
  EXPECT_EQ(modo(), QStringLiteral("1100 Editar Registo linhas")) << "the price given back changes the card";
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(guardado(), QStringLiteral("10.00"));
}

// The card's modes as the clerk meets them: the keys and buttons "&Gravar",
// "&Anular", "&Eliminar", "&Novo" (on or off, in that order), the status text
// and the line grid, from the empty card to a changed prize; a processed
// prize stays shown, its boxes' changes marking nothing.
TEST_P(PremiosFluxo, TheCardFollowsThePrizesModes) {
  ScriptedDialogs dialogos;
  abrePremios("frmSelPeriodo");
  if (HasFatalFailure())
    return;
  carrega("NOVO");
  EXPECT_EQ(modo(), QStringLiteral("0000 Inserir Ficha escolhe")) << "an empty card: nothing to save or cancel";
  escolheFuncionario(QStringLiteral("7"));
  EXPECT_EQ(modo().left(4), QStringLiteral("0000")) << "the choice alone opens nothing";
  EXPECT_TRUE(modo().endsWith(QLatin1String(" escolhe")));
  abre();
  EXPECT_EQ(modo(), QStringLiteral("0100 Editar Registo linhas")) << "his new prize, nothing typed yet";
  EXPECT_FALSE(tabela->findChild<QWidget *>(QStringLiteral("imgStatus"))->isHidden());
  poe(0, "CodRem", QStringLiteral("PA"));
  EXPECT_EQ(modo(), QStringLiteral("1100 Editar Registo linhas"));
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta("SELECT COUNT(*) FROM PremioLin"), 1);
  abre();
  EXPECT_EQ(modo(), QStringLiteral("0100 Editar Registo linhas")) << "his open prize";
  controlo<QComboBox>("EcrTipo_0")->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(modo(), QStringLiteral("1100 Editar Registo linhas"));
  carrega("ANULAR");
  EXPECT_EQ(modo().left(4), QStringLiteral("0000")) << "cancelled: an empty new prize of his";
  EXPECT_TRUE(tabela->EmInsercao());

  // Processed: shown, never opened to change.
  exec("UPDATE Premio SET EstadoRecibo = 1");
  abre();
  EXPECT_EQ(controlo<QLabel>("lblEstado")->text(), QStringLiteral("Recibo Processado"));
  EXPECT_EQ(modo(), QStringLiteral("0011 Consulta Ficha"));
  EXPECT_TRUE(tabela->findChild<QWidget *>(QStringLiteral("imgStatus"))->isHidden());
  controlo<QComboBox>("EcrTipo_0")->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(modo(), QStringLiteral("0011 Consulta Ficha"));
  EXPECT_FALSE(tabela->DadosAlterados());
  // "&Novo" on it: an empty new prize of the same employee.
  carrega("NOVO");
  EXPECT_TRUE(tabela->EmInsercao());
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("7"));
  EXPECT_EQ(modo().left(4), QStringLiteral("0000"));
}

// The lines' numbers in the year's money format and the configured
// percentage format, a zero showing as an empty cell; the list's failure and
// the grid tools' menu in the window's own words.
TEST_P(PremiosFluxo, TheLinesShowTheConfiguredFormatsAndTheListItsOwnTexts) {
  // The year and the configuration are the test's own session's.
  Cls2004Ano::atual().setFormatoMoeda(QStringLiteral("#,##0.000:3"));
  ConfigBase::daSessao(sessao).setPercentagemFormato(QStringLiteral("#0.0"));
  ScriptedDialogs dialogos;
  abrePremios("frmSelPeriodo");
  if (HasFatalFailure())
    return;
  QStringList menu;
  const auto *ferramentas = tabela->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  ASSERT_TRUE(ferramentas && ferramentas->menu()) << "the grid tools in one menu";
  for (QAction *a : ferramentas->menu()->actions())
    menu << (a->isSeparator() ? QStringLiteral("|") : a->text());
  EXPECT_EQ(menu, (QStringList{"Configurar Colunas", "Grupos(Sim/Não)", "Procurar", "Ordenar", "Filtrar"}))
      << "the five tools, no lines between them";

  novoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  poe(0, "CodRem", QStringLiteral("PA"));
  const QLocale l;
  const auto celulas = [this] {
    return QStringList{linhas()->text(0, QStringLiteral("QuantidadePR")),
                       linhas()->text(0, QStringLiteral("VUnitarioPR")),
                       linhas()->text(0, QStringLiteral("ValorGlobal"))};
  };
  EXPECT_EQ(celulas(), (QStringList{QString(), l.toString(10.0, 'f', 3), QString()})) << "no quantity yet: empty";
  poe(0, "QuantidadePR", l.toString(2.5, 'f', 1));
  EXPECT_EQ(celulas(), (QStringList{l.toString(2.5, 'f', 1), l.toString(10.0, 'f', 3), l.toString(25.0, 'f', 3)}));
  EXPECT_EQ(controlo<QLineEdit>("EcrTotal")->text(), l.toString(25.0, 'f', 3));
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);

  // The list's query failing.
  carrega("LISTAR");
  exec("ALTER TABLE Premio RENAME TO PremioFora");
  dialogos.answerError(false, QStringLiteral("FALHA AO CONFIGURAR LISTA DE DADOS"));
  carrega("REFRESCAR");
  EXPECT_EQ(dialogos.pending(), 0);
  exec("ALTER TABLE PremioFora RENAME TO Premio");
}

// A prize reached by a move of the card is shown, not opened: its lines and
// keys closed until "Abrir"; the picker then taken makes the card an empty
// new prize of that employee, as a save and a cancel do; an opened prize's
// picker takes no other employee.
TEST_P(PremiosFluxo, APrizeReachedByAMoveIsShownUntilItIsOpened) {
  exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdClasseF, IdStatus) VALUES (2, '8', 'Rui Sousa', "
       "1, 1)");
  ScriptedDialogs dialogos;
  abrePremios("frmSelPeriodo");
  if (HasFatalFailure())
    return;
  for (const char *numero : {"7", "8"}) {
    novoPremio(QString::fromLatin1(numero));
    if (HasFatalFailure())
      return;
    EXPECT_EQ(modo(), QStringLiteral("0100 Editar Registo linhas")) << numero;
    poe(0, "CodRem", QStringLiteral("PA"));
    poe(0, "QuantidadePR", QString::fromLatin1(numero));
    carrega("GRAVAR");
    ASSERT_EQ(dialogos.pending(), 0);
    // Saved: an empty new prize of the same employee until "Abrir".
    EXPECT_EQ(modo().left(4), QStringLiteral("0000")) << numero;
    EXPECT_TRUE(modo().endsWith(QLatin1String(" escolhe"))) << numero;
    EXPECT_TRUE(tabela->EmInsercao()) << numero;
    EXPECT_EQ(tabela->Codigo()->text().trimmed(), QString::fromLatin1(numero));
    EXPECT_EQ(linhas()->text(0, QStringLiteral("CodRem")).trimmed(), QString()) << numero;
    abre();
    EXPECT_EQ(modo(), QStringLiteral("0100 Editar Registo linhas")) << numero << ": his saved prize opened";
    EXPECT_EQ(linhas()->text(0, QStringLiteral("CodRem")).trimmed(), QStringLiteral("PA")) << numero;
    // Back to an empty card of his, whose picker takes another employee.
    carrega("ANULAR");
  }
  ASSERT_EQ(conta("SELECT COUNT(*) FROM Premio"), 2);

  carrega("LISTAR");
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 2);
  g->setCurrentRow(0);
  carrega("FICHA");
  const QString primeiro = tabela->Codigo()->text().trimmed();
  EXPECT_EQ(modo(), QStringLiteral("0100 Editar Registo linhas")) << "the switch to the card opens the prize";
  // PgDn from a field of the card: the next employee's prize, shown only; End the last, Home the first,
  // without Ctrl.
  for (const Qt::Key tecla : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}) {
    QTest::keyClick(controlo<QWidget>("EcrData"), tecla);
    QApplication::processEvents();
    EXPECT_EQ(tabela->Codigo()->text().trimmed() == primeiro, tecla == Qt::Key_PageUp || tecla == Qt::Key_Home)
        << tecla;
    EXPECT_FALSE(tabela->EmInsercao()) << tecla;
    EXPECT_EQ(linhas()->text(0, QStringLiteral("CodRem")).trimmed(), QStringLiteral("PA")) << tecla;
    EXPECT_EQ(modo().left(4), QStringLiteral("0000")) << tecla;
    EXPECT_FALSE(modo().contains(QLatin1String("linhas"))) << tecla << ": its lines closed";
    EXPECT_TRUE(modo().endsWith(QLatin1String(" escolhe"))) << tecla;
  }
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), primeiro);
  // Shown only, its slip not yet made ("N/D"): Insert opens a line before the current one, and Delete
  // taking out a line with a code changes the card.
  {
    QTreeView *v = linhas()->tableView();
    v->setFocus();
    linhas()->setCurrentRow(0);
    QTest::keyClick(v, Qt::Key_Insert);
    QApplication::processEvents();
    EXPECT_EQ(linhas()->text(1, QStringLiteral("CodRem")).trimmed(), QStringLiteral("PA")) << "a line opened before";
    EXPECT_EQ(modo().left(4), QStringLiteral("0000")) << "an empty line changes nothing";
    linhas()->setCurrentRow(1);
    QTest::keyClick(v, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(linhas()->text(1, QStringLiteral("CodRem")).trimmed(), QString());
    EXPECT_EQ(modo().left(2), QStringLiteral("11")) << "its coded line taken out: changed";
    carrega("ANULAR");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PremioLin"), 2) << "cancelled, nothing stored changed";
  }
  abre();
  EXPECT_EQ(modo(), QStringLiteral("0100 Editar Registo linhas")) << "opened with Abrir";
  EXPECT_FALSE(tabela->EmInsercao());

  // Shown again, then the picker taken: his empty new prize, his number kept.
  QTest::keyClick(controlo<QWidget>("EcrData"), Qt::Key_PageDown);
  QApplication::processEvents();
  const QString segundo = tabela->Codigo()->text().trimmed();
  ASSERT_NE(segundo, primeiro);
  ASSERT_FALSE(tabela->EmInsercao());
  tabela->Codigo()->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(tabela->EmInsercao());
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), segundo);
  EXPECT_EQ(linhas()->text(0, QStringLiteral("CodRem")).trimmed(), QString());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PremioLin"), 2) << "nothing stored changed";

  // Insert on the list: an empty new prize of the current row's employee.
  carrega("LISTAR");
  g->setCurrentRow(1);
  const QString daLinha = g->text(1, QStringLiteral("NumPessoa")).trimmed();
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_Insert);
  QApplication::processEvents();
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_TRUE(tabela->EmInsercao());
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), daLinha);
  EXPECT_EQ(modo().left(4), QStringLiteral("0000"));
  EXPECT_EQ(linhas()->text(0, QStringLiteral("CodRem")).trimmed(), QString());

  // A stored prize opened: its creation date takes a date, and the save does not store it.
  carrega("LISTAR");
  g->setCurrentRow(0);
  carrega("FICHA");
  abre();
  // Its creation date takes a date, and the save does not store it.
  auto *registo = controlo<QDateEdit>("EcrData");
  EXPECT_FALSE(registo->isReadOnly());
  const QVariant criado = ligacao->scalar(QStringLiteral("SELECT MIN(Registo) FROM Premio"));
  registo->setDate(QDate(2020, 1, 2));
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("GRAVAR"))->isEnabled()) << "a date picked changes the card";
  carrega("GRAVAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT MIN(Registo) FROM Premio")).toDate(), criado.toDate());
}

// The lines fill the grid's height in whole rows: at least as many as it held
// when first shown, more for a prize with more lines, and never fewer after
// it; the codes' and centres' texts in the grid's text style, but on a closed slip.
TEST_P(PremiosFluxo, TheLinesFillTheGridAndShowTheirTextsInTheGridsStyle) {
  exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdClasseF, IdStatus) VALUES (2, '8', 'Rui Sousa', "
       "1, 1)");
  ScriptedDialogs dialogos;
  abreNovoPremio(QStringLiteral("7"));
  if (HasFatalFailure())
    return;
  QTreeView *v = linhas()->tableView();
  ASSERT_GT(linhas()->rowCount(), 0);
  const int cabem = v->viewport()->height() / v->sizeHintForRow(0);
  ASSERT_GT(cabem, 3) << "a grid of a few rows at least";
  EXPECT_EQ(linhas()->rowCount(), cabem) << "an empty prize: the rows its height holds";
  // Every row holds a line and none is added for the next one: Enter after the last line's last cell appends
  // one and opens its code.
  for (int i = 0; i < cabem; ++i)
    poe(i, "CodRem", QStringLiteral("PA"));
  EXPECT_EQ(linhas()->rowCount(), cabem) << "no blank line after the lines";
  escreve(cabem - 1, "VUnitarioPR", QStringLiteral("10"));
  ASSERT_EQ(linhas()->rowCount(), cabem + 1);
  EXPECT_EQ(linhas()->currentRow(), cabem);
  EXPECT_EQ(linhas()->currentColumnKey(), QStringLiteral("CodRem"));
  QWidget *codigo = QApplication::focusWidget();
  ASSERT_NE(codigo, linhas()->tableView()) << "the new line's code open";
  CelulasRecibo::digita(codigo, QStringLiteral("BON"));
  sai();
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta("SELECT COUNT(*) FROM PremioLin"), cabem + 1);
  abre();
  EXPECT_EQ(linhas()->rowCount(), cabem + 1) << "his lines, no blank line after them";
  // In their order, read again after a save (past line 9, and whatever order the engine keeps the rows in).
  EXPECT_EQ(linhas()->text(cabem, QStringLiteral("CodRem")), QStringLiteral("BON"));
  // Delete moves the lines below up over the same rows, the last one left empty.
  linhas()->tableView()->setFocus();
  linhas()->setCurrentRow(0);
  QTest::keyClick(linhas()->tableView(), Qt::Key_Delete);
  EXPECT_EQ(linhas()->rowCount(), cabem + 1);
  EXPECT_EQ(linhas()->text(cabem - 1, QStringLiteral("CodRem")), QStringLiteral("BON"));
  EXPECT_TRUE(linhas()->text(cabem, QStringLiteral("CodRem")).isEmpty());
  EXPECT_TRUE(tabela->DadosAlterados()) << "a line with its code taken out";
  carrega("ANULAR");
  novoPremio(QStringLiteral("8"));
  EXPECT_EQ(linhas()->rowCount(), cabem + 1) << "the grid keeps the rows his prize brought";
  // Insert on the last row adds a line after it and goes there.
  linhas()->tableView()->setFocus();
  linhas()->setCurrentRow(cabem);
  QTest::keyClick(linhas()->tableView(), Qt::Key_Insert);
  EXPECT_EQ(linhas()->rowCount(), cabem + 2);
  EXPECT_EQ(linhas()->currentRow(), cabem + 1);

  auto *l = tabela->findChild<GrelhaLinhas *>();
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->Definicao().fonte);
  const auto fonte = [l](const char *coluna) {
    const std::optional<QFont> f = l->Definicao().fonte(*l, 0, QString::fromLatin1(coluna));
    return f ? QStringLiteral("%1 %2").arg(f->family()).arg(f->pointSize()) : QStringLiteral("grelha");
  };
  for (const char *c : {"CodRem", "DescCodRem", "CodCCusto", "DescCCusto"})
    EXPECT_EQ(fonte(c), QStringLiteral("Arial 7")) << c;
  for (const char *c : {"CodCentroAnalitico", "QuantidadePR", "VUnitarioPR", "ValorGlobal"})
    EXPECT_EQ(fonte(c), QStringLiteral("grelha")) << c;
  // Each shown column's caption and the description the column dialogs give it.
  const char *const colunas[][3] = {{"CodRem", "Código", "Código da Remuneração"},
                                    {"DescCodRem", "Remuneração", "Designação da Remuneração"},
                                    {"CodCCusto", "C.C.", "Código do Centro de Custo"},
                                    {"DescCCusto", "Desc. Centro Custo", "Designação do Centro de Custo"},
                                    {"CodCentroAnalitico", "C. Analit.", "Centro Analitico"},
                                    {"QuantidadePR", "Qt.", "Quantidade de Unidades"},
                                    {"VUnitarioPR", "Valor Unitário", "Valor Unitário"},
                                    {"ValorGlobal", "Valor Global", "Valor Global"}};
  for (const auto &c : colunas) {
    const GridColumn g = linhas()->column(QString::fromLatin1(c[0]));
    EXPECT_EQ(g.caption, QString::fromUtf8(c[1])) << c[0];
    EXPECT_EQ(g.description, QString::fromUtf8(c[2])) << c[0];
  }
  // A closed slip's lines keep the grid's own font.
  exec("UPDATE Premio SET EstadoRecibo = 2 WHERE IdPessoa = 1");
  carrega("ANULAR");
  escolheFuncionario(QStringLiteral("7"));
  abre();
  ASSERT_EQ(controlo<QLabel>("lblEstado")->text(), QStringLiteral("Recibo Encerrado"));
  EXPECT_EQ(fonte("CodRem"), QStringLiteral("grelha"));
}

// The employee is picked from a list of those the pay run processes, which
// stands in the code box's place: nothing is typed but a choice of its rows,
// the choice opens nothing until "Abrir", and the list shows the employee of
// every prize the card shows.
TEST_P(PremiosFluxo, TheEmployeeIsPickedFromTheEmployeesThePayRunProcesses) {
  exec("INSERT INTO Status (IdStatus, CodStatus, DescStatus, ProcessaStatus) VALUES (2, 'S', 'Saiu', '1')");
  exec("INSERT INTO Status (IdStatus, CodStatus, DescStatus, ProcessaStatus) VALUES (3, 'N', 'Sem recibos', '3')");
  exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdClasseF, IdStatus) VALUES (2, '10', 'Rui Matos', "
       "1, 1)");
  exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdClasseF, IdStatus) VALUES (3, '8', 'Saiu Já', 1, "
       "2)");
  exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdClasseF, IdStatus) VALUES (4, '9', 'Sem Recibos', "
       "1, 3)");
  abrePremios("frmSelPeriodo");
  if (HasFatalFailure())
    return;
  carrega("NOVO");
  auto *lista = controlo<QComboBox>("EcrFuncionario");
  ASSERT_NE(lista, nullptr);
  QStringList itens;
  for (int i = 0; i < lista->count(); ++i)
    itens << lista->itemText(i);
  EXPECT_EQ(itens, (QStringList{QStringLiteral("7 - Ana Lopes"), QStringLiteral("10 - Rui Matos")}))
      << "by number, without those off the staff or without slips";
  EXPECT_TRUE(lista->isVisibleTo(tabela));
  EXPECT_EQ(lista->isEnabled(), tabela->Codigo()->isEnabled());
  lista->setFocus();
  QTest::keyClicks(lista, QStringLiteral("1"));
  QApplication::processEvents();
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("10"));
  EXPECT_EQ(modo().left(4), QStringLiteral("0000")) << "picked, not yet opened";
  abre();
  EXPECT_EQ(tabela->Modo(), 6) << "a new prize of the employee picked";
  EXPECT_FALSE(tabela->Codigo()->isVisibleTo(tabela)) << "the list stands in the code box's place";
  // Another employee's stored prize shown: the list names him.
  carrega("ANULAR");
  escolheFuncionario(QStringLiteral("7"));
  abre();
  ASSERT_EQ(tabela->Modo(), 6);
  poe(0, "CodRem", QStringLiteral("PA"));
  carrega("GRAVAR");
  escolheFuncionario(QStringLiteral("10"));
  abre();
  carrega("LISTAR");
  tabela->Grelha()->setCurrentRow(0);
  carrega("FICHA");
  EXPECT_EQ(lista->currentText(), QStringLiteral("7 - Ana Lopes"));
}

// Escape on an unchanged card puts the focus on "&Fechar", where Enter moves on as Tab; "Grupos" on the
// list shows the groups chosen closed.
TEST_P(PremiosFluxo, EnterMovesOnFromTheCardsButtonsAndGroupsChosenAreShownClosed) {
  exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, IdClasseF, IdStatus) VALUES (2, '8', 'Rui Sousa', "
       "1, 1)");
  ScriptedDialogs dialogos;
  abrePremios("frmSelPeriodo");
  if (HasFatalFailure())
    return;
  for (const char *numero : {"7", "8"}) {
    novoPremio(QString::fromLatin1(numero));
    if (HasFatalFailure())
      return;
    poe(0, "CodRem", QStringLiteral("PA"));
    carrega("GRAVAR");
    ASSERT_EQ(dialogos.pending(), 0);
  }
  abre();
  ASSERT_EQ(modo(), QStringLiteral("0100 Editar Registo linhas"));
  QTest::keyClick(controlo<QWidget>("EcrData"), Qt::Key_Escape);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), tabela->Botao(4)) << "Escape: the focus on \"&Fechar\"";
  QTest::keyClick(tabela->Botao(4), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(5)) << "Enter moved on to \"L&ista\"";
  EXPECT_TRUE(tabela->isVisible()) << "nor did it close the window";
  // Changed: Escape on "&Gravar", where Enter moves on too and saves nothing.
  poe(0, "QuantidadePR", QStringLiteral("3"));
  QTest::keyClick(controlo<QWidget>("EcrData"), Qt::Key_Escape);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), tabela->Botao(0));
  QTest::keyClick(tabela->Botao(0), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(1));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PremioLin WHERE QuantidadePR = 3"), 0);
  EXPECT_EQ(dialogos.pending(), 0);
  carrega("ANULAR");

  carrega("LISTAR");
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 2);
  RecordWindowTools::atual().agrupar = [](LayoutGrid &l, QWidget *) {
    l.setGroups({GridLayout::Level{QStringLiteral("TipoRecibo"), 1, 0}});
    return true;
  };
  barra("GRUPO");
  ASSERT_EQ(g->groups().size(), 1);
  QTreeView *v = g->tableView();
  ASSERT_GT(v->model()->rowCount(), 0);
  EXPECT_FALSE(v->isExpanded(v->model()->index(0, 0))) << "the group chosen shown closed";
  barra("ABRIR");
  EXPECT_TRUE(v->isExpanded(v->model()->index(0, 0)));
}

QV_INSTANTIATE_DB_TEST(PremiosFluxo);

} // namespace
} // namespace mainteste
