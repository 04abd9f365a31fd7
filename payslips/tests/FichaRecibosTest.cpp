// The pay-slip window on both engines, driven as a clerk would: the slips of
// the working date's period listed, a slip's remuneration and discount lines
// edited cell by cell and saved in one transaction, the refusals of bad input
// (no pay code typed where the pay lines are the reclassified slip's, a value
// that is no number or is past its column, a closed slip; a discount's factor
// and fixed value take a negative number), and the commands of the pay run:
// process the slip and the period, annul, close a slip, hand an open slip to
// another employee, close the period and reopen it.
#include "FichaRecibosFixture.h"
#include "core/RotinasMensagem.h"
#include "payslips/frmDelRecibos.h"
#include "platform/sys/Relogio.h"
#include "platform/widgets/ButtonBar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

namespace {

using namespace FichaRecibosTeste;

// What a cell of the grid shows, trimmed.
QString mostrado(LayoutGrid *g, int linha, int coluna) {
  QTreeView *v = g->tableView();
  return v->model()
      ->index(linha, g->dataModel()->columnIndex(QString::number(coluna)))
      .data(Qt::DisplayRole)
      .toString()
      .trimmed();
}

// Zero and negative coefficients, percentages, factors and fixed values show
// empty cells; the figures of a line beside them show as they are.
TEST_P(FichaRecibos, ZeroAndNegativeFiguresOfTheLinesShowEmptyCells) {
  const int numero = primeiroRecibo();
  const int id = idDe(numero);
  exec(QStringLiteral("UPDATE RemReciboRecl SET Coeficiente = ? WHERE IdRecibo = ? AND IdCodRem = ?"),
       {Money::fromInt(-5).toVariant(), id, e.idCodigo[EmpresaTeste::CodVencimento]});
  abre();
  mostraRecibo(numero);
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  const int vb = linhaDe(g, frmRecibos::RCodigo, QStringLiteral("VB"));
  ASSERT_GE(vb, 0);
  EXPECT_EQ(mostrado(g, vb, frmRecibos::RCoeficiente), QString());
  EXPECT_FALSE(mostrado(g, vb, frmRecibos::RGlobal).isEmpty());
  exec(QStringLiteral("UPDATE RemReciboRecl SET Coeficiente = 0 WHERE IdRecibo = ?"), {id});
  exec(QStringLiteral("UPDATE RemReciboRecl SET Coeficiente = ? WHERE IdRecibo = ? AND IdCodRem = ?"),
       {Money::fromInt(50).toVariant(), id, e.idCodigo[EmpresaTeste::CodVencimento]});
  mostraRecibo(numero);
  pasta(QStringLiteral("Remunerações"));
  EXPECT_EQ(mostrado(g, vb, frmRecibos::RCoeficiente), QStringLiteral("50,00"));
  for (int r = 0; r < g->dataModel()->rowCount(); ++r) {
    if (r != vb) {
      EXPECT_EQ(mostrado(g, r, frmRecibos::RCoeficiente), QString()) << r;
    }
  }
  // A new discount row before a value is given shows no figure.
  pasta(QStringLiteral("Descontos Não Oficiais"));
  LayoutGrid *d = p->GrelhaDescontos();
  const int nd = linhaDe(d, frmRecibos::DCodigo, QString());
  ASSERT_GE(nd, 0);
  for (int c : {frmRecibos::DPercentagem, frmRecibos::DFactor, frmRecibos::DValor})
    EXPECT_EQ(mostrado(d, nd, c), QString()) << c;
}

TEST_P(FichaRecibos, ListsThePeriodsSlipsAndShowsACardWithItsLines) {
  // The slip's month of 22 days, 2 to discount: 20 for Segurança Social.
  exec(QStringLiteral("UPDATE Recibos SET DiasMes = 22 WHERE NumRecibo = ?"), {primeiroRecibo()});
  exec(QStringLiteral("UPDATE HorasRecibo SET DiasDescontar = 2, DiasPeriodo = 31 WHERE NumRecibo = ?"),
       {primeiroRecibo()});
  abre();
  EXPECT_EQ(janela->Grelha()->rowCount(), e.comRecibo);
  EXPECT_TRUE(janela->windowTitle().startsWith(QStringLiteral("Recibos : 3 - ")))
      << janela->windowTitle().toStdString();
  const int numero = primeiroRecibo();
  mostraRecibo(numero);
  const int id = idDe(numero);
  EXPECT_EQ(p->IdRecibo(), id);
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("lblEstadoRecibo"))->text(), QStringLiteral("Aberto"));
  EXPECT_TRUE(controlo<QPushButton>(QStringLiteral("BotaoOp_0"))->isEnabled());
  EXPECT_FALSE(controlo<QPushButton>(QStringLiteral("BotaoOp_1"))->isEnabled());
  // Every stored remuneration line is in the grid, in its order, with blank rows after.
  const int guardadas = conta(
      QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl L JOIN CodRemuneracoes C ON C.IdCodRem = L.IdCodRem WHERE "
                     "L.IdRecibo = ? AND C.TipoCodRem = 0"),
      {id});
  LayoutGrid *g = p->GrelhaRemuneracoes();
  ASSERT_GE(g->dataModel()->rowCount(), guardadas);
  int cheias = 0;
  for (int r = 0; r < g->dataModel()->rowCount(); ++r)
    cheias += PainelRecibos::Celula(g, r, frmRecibos::RIdCodigo).toInt() > 0 ? 1 : 0;
  EXPECT_EQ(cheias, guardadas);
  EXPECT_EQ(PainelRecibos::Celula(g, 0, frmRecibos::RLinha).toInt(), 1);
  EXPECT_EQ(PainelRecibos::Celula(g, 0, frmRecibos::REst).toInt(), 1);
  // The days and hours of the slip.
  const std::pair<const char *, const char *> horas[] = {
      {"EcrNumDia_0", "31,00"}, {"EcrNumHora_13", "22,00"}, {"EcrNumHora_12", "20,00"}, {"EcrNumDia_7", "20,00"}};
  for (const auto &[caixa, texto] : horas)
    EXPECT_EQ(controlo<QLineEdit>(QString::fromLatin1(caixa))->text(), QString::fromLatin1(texto)) << caixa;
  // The maximum and the Segurança Social days on their own sub-tab, in the frame "Segurança Social ".
  auto *sub = controlo<QTabWidget>(QStringLiteral("EcrTab1"));
  ASSERT_EQ(sub->count(), 2);
  EXPECT_EQ(sub->tabText(0), QStringLiteral("Segurança Social / I.R.S."));
  EXPECT_EQ(sub->tabText(1), QStringLiteral("Horas/Dias"));
  auto *ss = controlo<QGroupBox>(QStringLiteral("FrSegSocial"));
  EXPECT_EQ(ss->title(), QStringLiteral("Segurança Social "));
  for (const char *caixa : {"EcrNumHora_13", "EcrNumHora_12"})
    EXPECT_TRUE(ss->isAncestorOf(controlo<QLineEdit>(QString::fromLatin1(caixa)))) << caixa;
  EXPECT_TRUE(sub->widget(1)->isAncestorOf(controlo<QLineEdit>(QStringLiteral("EcrNumDia_7"))));
  // Attendance is followed by "%"; unjustified absences tell what they count.
  QStringList legendas;
  for (auto *l : sub->widget(1)->findChildren<QLabel *>())
    legendas << l->text();
  EXPECT_TRUE(legendas.contains(QStringLiteral("%")));
  bool dica = false;
  for (auto *l : sub->widget(1)->findChildren<QLabel *>())
    if (l->text() == QStringLiteral(" Faltas Injustificadas"))
      dica = l->toolTip() == QStringLiteral("Faltas de Fins de Semana e Feriados");
  EXPECT_TRUE(dica);
  // A new card shows none.
  tecla("NOVO")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(controlo<QLineEdit>(QStringLiteral("EcrNumDia_0"))->text(), QStringLiteral("0,00"));
}

// The list's 23 columns in their order, the state shown with its picture, and
// a list that cannot be read: the error with the choice to end, read again
// until the clerk ends.
TEST_P(FichaRecibos, TheSlipListShowsItsColumnsInOrderAndReadsAgainAfterAFailure) {
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 1 WHERE NumRecibo = ?"), {primeiroRecibo()});
  abre();
  LayoutGrid *g = janela->Grelha();
  QStringList colunas;
  for (int p = 0; p < g->columnCount(); ++p)
    colunas << g->columns().at(g->columnAtPosition(p)).key;
  EXPECT_EQ(colunas.join(QLatin1Char(' ')),
            QStringLiteral("IdRecibo EstadoRecibo TipoRecibo NumRecibo IdPessoa AbertoPeriodo Registo CodPessoa "
                           "NomePessoa NumPeriodo DescPeriodo DataIniPeriodo DataFimPeriodo TOTA ExportRec CTRPessoa "
                           "NumBenefPessoa NumApolicePessoa ExternaPessoa IdCategoria ControloUser ControloData "
                           "ObsMapaSS"));
  // Each state its own picture beside its text.
  const GridValueList estados = g->column(QStringLiteral("EstadoRecibo")).valueList;
  ASSERT_EQ(estados.count(), 3);
  for (int e = 0; e < 3; ++e) {
    EXPECT_FALSE(estados.iconFor(e).isNull()) << e;
    for (int outro = 0; outro < e; ++outro)
      EXPECT_NE(estados.iconFor(e).cacheKey(), estados.iconFor(outro).cacheKey()) << e << " " << outro;
  }
  const int processado =
      g->findRow(QStringLiteral("NumRecibo"), [&](const QVariant &v) { return v.toInt() == primeiroRecibo(); });
  ASSERT_GE(processado, 0);
  EXPECT_EQ(g->text(processado, QStringLiteral("EstadoRecibo")), QStringLiteral("Processado"));
  const QModelIndex celula =
      g->dataModel()->index(g->dataRow(processado), g->columnIndex(QStringLiteral("EstadoRecibo")));
  EXPECT_EQ(celula.data(Qt::DecorationRole).value<QIcon>().cacheKey(), estados.iconFor(1).cacheKey());

  // The summaries out of reach: the clerk goes on once, then ends.
  exec(QStringLiteral("ALTER TABLE ResumoRecibo RENAME TO ResumoRecibo_Fora"));
  {
    ScriptedDialogs dialogos;
    dialogos.answerError(false, QStringLiteral("FALHA A CONFIGURAR LISTA"));
    dialogos.answerError(true, QStringLiteral("FALHA A CONFIGURAR LISTA"));
    tecla("REFRESCAR")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), 2);
    EXPECT_EQ(dialogos.errors().constFirst().kind, 1) << "the error offers to end";
  }
  exec(QStringLiteral("ALTER TABLE ResumoRecibo_Fora RENAME TO ResumoRecibo"));
  {
    ScriptedDialogs dialogos;
    tecla("REFRESCAR")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(dialogos.errors().isEmpty());
  }
  EXPECT_EQ(janela->Grelha()->rowCount(), e.comRecibo);
}

// A session with no working date opens on the period of its clock's day.
TEST_P(FichaRecibos, WithoutAWorkingDateTheWindowOpensOnThePeriodOfTheClocksDay) {
  RelogioFixo relogio{QDateTime(QDate(2026, 5, 12), QTime(9, 0))};
  sessao.relogio = &relogio;
  const auto repoe = qScopeGuard([this] { sessao.relogio = &Relogio::sistema(); });
  sessao.DataTrabalho = QDate();
  abre();
  EXPECT_EQ(p->Periodo().Numero(), 5);
  EXPECT_TRUE(janela->windowTitle().startsWith(QStringLiteral("Recibos : 5 - ")))
      << janela->windowTitle().toStdString();
}

TEST_P(FichaRecibos, ASlipANetPayTransferHoldsSaysSoOnItsCard) {
  const int numero = primeiroRecibo();
  exec(QStringLiteral("UPDATE Recibos SET ExportRec = 14 WHERE NumRecibo = ?"), {numero});
  abre();
  auto *marca = controlo<QLabel>(QStringLiteral("lblTransferencia"));
  mostraRecibo(numero);
  EXPECT_EQ(marca->text(), QStringLiteral("JÁ EM FICHEIRO DE TRANSFERÊNCIA"));
  // Another slip, and a meal-card transfer only: no mark.
  const int outro = conta(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos WHERE NumPeriodo = ? AND NumRecibo > ?"),
                          {kPeriodo, numero});
  exec(QStringLiteral("UPDATE Recibos SET ExportCRef = 15 WHERE NumRecibo = ?"), {outro});
  tecla("LISTAR")->trigger();
  janela->CarregaLista(false);
  mostraRecibo(outro);
  EXPECT_TRUE(marca->text().isEmpty()) << marca->text().toStdString();
  // Cancelled: the mark goes with the transfer.
  exec(QStringLiteral("UPDATE Recibos SET ExportRec = 0 WHERE NumRecibo = ?"), {numero});
  tecla("LISTAR")->trigger();
  janela->CarregaLista(false);
  mostraRecibo(numero);
  EXPECT_TRUE(marca->text().isEmpty()) << marca->text().toStdString();
}

TEST_P(FichaRecibos, EditedLinesAreSavedInOneGoAndReadBack) {
  const int numero = primeiroRecibo();
  const int id = idDe(numero);
  // An employee code with an apostrophe goes into the lines with "´" in its place.
  exec(QStringLiteral("UPDATE Recibos SET CodPessoa = ? WHERE IdRecibo = ?"), {QStringLiteral("7'A"), id});
  abre();
  mostraRecibo(numero);
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  const int vb = linhaDe(g, frmRecibos::RCodigo, QStringLiteral("VB"));
  ASSERT_GE(vb, 0);
  // The pay lines are the reclassified slip's: of a stored line only its
  // global value is typed here, nothing of an empty row.
  const int nova = linhaDe(g, frmRecibos::RCodigo, QString());
  ASSERT_GE(nova, 0);
  EXPECT_FALSE(escreveCelula(g, nova, frmRecibos::RCodigo, QStringLiteral("AF")));
  EXPECT_FALSE(escreveCelula(g, vb, frmRecibos::RDias, QStringLiteral("2,5")));
  EXPECT_EQ(janela->Modo(), 3);
  ASSERT_TRUE(escreveCelula(g, vb, frmRecibos::RGlobal, QStringLiteral("1234,565")));
  EXPECT_EQ(PainelRecibos::Valor(g, vb, frmRecibos::RGlobal), *Money::parse(QStringLiteral("1234.565")));
  EXPECT_EQ(janela->Modo(), 1);

  // A discount line of a fixed value.
  pasta(QStringLiteral("Descontos Não Oficiais"));
  LayoutGrid *d = p->GrelhaDescontos();
  const int nd = linhaDe(d, frmRecibos::DCodigo, QString());
  ASSERT_TRUE(escreveCelula(d, nd, frmRecibos::DCodigo, QStringLiteral("DSEG")));
  EXPECT_FALSE(escreveCelula(d, nd, frmRecibos::DPercentagem, QStringLiteral("5"))) << "kind 0 has no percentage";
  ASSERT_TRUE(escreveCelula(d, nd, frmRecibos::DValor, QStringLiteral("12,345")));

  grava();
  QApplication::processEvents();
  EXPECT_EQ(janela->Modo(), 3);
  const QString rem = linhasGuardadas(id, 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ? AND IdCodRem = ? AND "
                                 "ValorEfectivo = 1234.56"),
                  {id, e.idCodigo[EmpresaTeste::CodVencimento]}),
            1)
      << "the global value is rounded half to even at the cents: " << rem.toStdString();
  EXPECT_FALSE(rem.contains(QStringLiteral(" AF "))) << rem.toStdString();
  EXPECT_EQ(linhasGuardadas(id, 1).section(QLatin1Char('|'), -1).trimmed().section(QLatin1Char(' '), 1, 1),
            QStringLiteral("DSEG"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ? AND IdCodRem = ? AND "
                                 "ValorEfectivo = 12.34 AND VALBASE = 0"),
                  {id, e.idCodigo[EmpresaTeste::CodSeguro]}),
            1)
      << "the fixed value is rounded half to even at the cents";
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ? AND CodPessoa <> ?"),
                  {id, QStringLiteral("7´A")}),
            0);
  // Read back: the grids hold what was stored, and a second save without a
  // change rewrites nothing.
  const int linhas = conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ?"), {id});
  const int maxId = conta(QStringLiteral("SELECT MAX(IdRemRecRecl) FROM RemReciboRecl"));
  EXPECT_EQ(PainelRecibos::Valor(p->GrelhaRemuneracoes(),
                                 linhaDe(p->GrelhaRemuneracoes(), frmRecibos::RCodigo, QStringLiteral("VB")),
                                 frmRecibos::RGlobal),
            *Money::parse(QStringLiteral("1234.56")));
  EXPECT_FALSE(p->LinhasAlteradas(0));
  EXPECT_FALSE(p->LinhasAlteradas(1));
  // A fixed-value discount read back: no percentage (an empty cell), factor 1.
  LayoutGrid *dl = p->GrelhaDescontos();
  const int seguro = linhaDe(dl, frmRecibos::DCodigo, QStringLiteral("DSEG"));
  ASSERT_GE(seguro, 0);
  EXPECT_EQ(mostrado(dl, seguro, frmRecibos::DPercentagem), QString());
  EXPECT_EQ(mostrado(dl, seguro, frmRecibos::DFactor), QStringLiteral("1,000"));
  EXPECT_EQ(mostrado(dl, seguro, frmRecibos::DValor), QStringLiteral("12,34"));
  tecla("GRAVAR")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ?"), {id}), linhas);
  EXPECT_EQ(conta(QStringLiteral("SELECT MAX(IdRemRecRecl) FROM RemReciboRecl")), maxId);

  // Another code on a stored discount asks first; "Não" keeps it.
  pasta(QStringLiteral("Descontos Não Oficiais"));
  dl = p->GrelhaDescontos();
  const int guardado = linhaDe(dl, frmRecibos::DCodigo, QStringLiteral("DSEG"));
  ASSERT_GE(guardado, 0);
  for (const bool sim : {false, true}) {
    ScriptedDialogs dialogos;
    dialogos.answer(sim, QStringLiteral("Deseja alterar dados da Linha?"));
    escreveCelula(dl, guardado, frmRecibos::DCodigo, QStringLiteral("DCRED"));
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.messages().size(), 1);
    EXPECT_EQ(dialogos.messages()[0].kind, CV2004RotinasBase::PerguntaOkCancelarQuestao) << "OK and Cancel";
    EXPECT_EQ(PainelRecibos::Celula(dl, guardado, frmRecibos::DCodigo).toString(),
              sim ? QStringLiteral("DCRED") : QStringLiteral("DSEG"));
  }
}

// Without cost-centre reclassification a pay line is typed on the slip: its
// code picked and checked (a discount code, one already on the slip), valued
// from the code, its days typed, and saved with the slip.
TEST_P(FichaRecibos, WithoutReclassificationANewPayLineIsTypedCheckedAndSaved) {
  abre();
  p->setCustos(false);
  const int numero = primeiroRecibo();
  const int id = idDe(numero);
  mostraRecibo(numero);
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  const int nova = linhaDe(g, frmRecibos::RCodigo, QString());
  ASSERT_GE(nova, 0);
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Código Inválido."));
    ASSERT_TRUE(escreveCelula(g, nova, frmRecibos::RCodigo, QStringLiteral("DSEG"))); // a discount code
    dialogos.acknowledge(QStringLiteral("Registo Inválido."));
    ASSERT_TRUE(escreveCelula(g, nova, frmRecibos::RCodigo, QStringLiteral("VB"))); // already on the slip
    EXPECT_EQ(dialogos.messages().size(), 2);
  }
  EXPECT_EQ(PainelRecibos::Celula(g, nova, frmRecibos::RIdCodigo).toInt(), 0);
  EXPECT_FALSE(p->LinhasAlteradas(0));
  // A line without its code takes numbers as any new line; its code values it anew.
  {
    ScriptedDialogs dialogos;
    EXPECT_TRUE(escreveCelula(g, nova, frmRecibos::RDias, QStringLiteral("3")));
    EXPECT_TRUE(dialogos.messages().isEmpty());
  }
  EXPECT_EQ(PainelRecibos::Valor(g, nova, frmRecibos::RDias), Money::fromInt(3));
  ASSERT_TRUE(escreveCelula(g, nova, frmRecibos::RCodigo, QStringLiteral("AF")));
  EXPECT_EQ(PainelRecibos::Celula(g, nova, frmRecibos::RDesignacao).toString(), QStringLiteral("Abono para falhas"));
  EXPECT_EQ(PainelRecibos::Valor(g, nova, frmRecibos::RUnitario), Money::fromInt(40));
  // A code counted by its own quantity is valued at none until the days are typed.
  EXPECT_EQ(PainelRecibos::Valor(g, nova, frmRecibos::RDias), Money());
  EXPECT_EQ(PainelRecibos::Valor(g, nova, frmRecibos::RGlobal), Money());
  ASSERT_TRUE(escreveCelula(g, nova, frmRecibos::RDias, QStringLiteral("2,5")));
  EXPECT_EQ(PainelRecibos::Valor(g, nova, frmRecibos::RGlobal), Money::fromInt(100));
  // Picked again, the new line is valued again from its code.
  ASSERT_TRUE(escreveCelula(g, nova, frmRecibos::RCodigo, QStringLiteral("AF")));
  EXPECT_EQ(PainelRecibos::Valor(g, nova, frmRecibos::RDias), Money());
  EXPECT_EQ(PainelRecibos::Valor(g, nova, frmRecibos::RGlobal), Money());
  ASSERT_TRUE(escreveCelula(g, nova, frmRecibos::RDias, QStringLiteral("2,5")));
  EXPECT_EQ(PainelRecibos::Valor(g, nova, frmRecibos::RGlobal), Money::fromInt(100));
  // A negative count is refused: valued at one unit it would put 40 on the slip.
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("não pode ser negativo"));
    escreveCelula(g, nova, frmRecibos::RDias, QStringLiteral("-2"));
    EXPECT_EQ(dialogos.pending(), 0);
  }
  EXPECT_EQ(PainelRecibos::Valor(g, nova, frmRecibos::RDias), *Money::parse(QStringLiteral("2.5")));
  EXPECT_EQ(PainelRecibos::Valor(g, nova, frmRecibos::RGlobal), Money::fromInt(100));
  EXPECT_EQ(janela->Modo(), 1);
  grava();
  QApplication::processEvents();
  EXPECT_EQ(janela->Modo(), 3);
  const QString rem = linhasGuardadas(id, 0);
  EXPECT_TRUE(rem.contains(QStringLiteral(" AF 10 2.50 0.00 40.00 100.00 "))) << rem.toStdString();
  EXPECT_GE(linhaDe(p->GrelhaRemuneracoes(), frmRecibos::RCodigo, QStringLiteral("AF")), 0);

  // Another code on a stored line asks first; "Não" keeps the line as it was.
  g = p->GrelhaRemuneracoes();
  const int af = linhaDe(g, frmRecibos::RCodigo, QStringLiteral("AF"));
  ASSERT_GE(af, 0);
  {
    ScriptedDialogs dialogos;
    dialogos.answer(false, QStringLiteral("Deseja alterar dados da Linha?"));
    escreveCelula(g, af, frmRecibos::RCodigo, QStringLiteral("PA"));
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.messages().size(), 1);
    EXPECT_EQ(dialogos.messages()[0].kind, CV2004RotinasBase::PerguntaOkCancelarQuestao) << "OK and Cancel";
  }
  EXPECT_EQ(PainelRecibos::Celula(g, af, frmRecibos::RCodigo).toString(), QStringLiteral("AF"));
  EXPECT_EQ(PainelRecibos::Valor(g, af, frmRecibos::RGlobal), Money::fromInt(100));
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Deseja alterar dados da Linha?"));
    ASSERT_TRUE(escreveCelula(g, af, frmRecibos::RCodigo, QStringLiteral("PA")));
    EXPECT_EQ(dialogos.pending(), 0);
  }
  EXPECT_EQ(PainelRecibos::Celula(g, af, frmRecibos::RCodigo).toString(), QStringLiteral("PA"));
  EXPECT_EQ(PainelRecibos::Celula(g, af, frmRecibos::RDesignacao).toString(), QStringLiteral("Prémio de assiduidade"));
  EXPECT_EQ(PainelRecibos::Valor(g, af, frmRecibos::RUnitario), Money::fromInt(50));
}

TEST_P(FichaRecibos, BadCellsAreRefusedWithAMessageAndLeaveTheLineAsItWas) {
  abre();
  const int numero = primeiroRecibo();
  mostraRecibo(numero);
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  const int nova = linhaDe(g, frmRecibos::RCodigo, QString());
  const int vb = linhaDe(g, frmRecibos::RCodigo, QStringLiteral("VB"));
  const Money global = PainelRecibos::Valor(g, vb, frmRecibos::RGlobal);
  {
    ScriptedDialogs dialogos;
    // No code can be typed at all (a discount code, one already on the slip).
    EXPECT_FALSE(escreveCelula(g, nova, frmRecibos::RCodigo, QStringLiteral("DSEG")));
    EXPECT_FALSE(escreveCelula(g, nova, frmRecibos::RCodigo, QStringLiteral("VB")));
    dialogos.acknowledge(QStringLiteral("linha %1 das remunerações").arg(vb + 1));
    ASSERT_TRUE(escreveCelula(g, vb, frmRecibos::RGlobal, QStringLiteral("99999999999999999999")));
    dialogos.acknowledge(QStringLiteral("linha %1 das remunerações").arg(vb + 1));
    ASSERT_TRUE(escreveCelula(g, vb, frmRecibos::RGlobal, QStringLiteral("12a")));
    EXPECT_EQ(dialogos.messages().size(), 2);
  }
  EXPECT_EQ(PainelRecibos::Celula(g, nova, frmRecibos::RIdCodigo).toInt(), 0);
  EXPECT_EQ(PainelRecibos::Valor(g, vb, frmRecibos::RGlobal), global);
  EXPECT_FALSE(p->LinhasAlteradas(0));

  pasta(QStringLiteral("Descontos Não Oficiais"));
  LayoutGrid *d = p->GrelhaDescontos();
  const int nd = linhaDe(d, frmRecibos::DCodigo, QString());
  ASSERT_TRUE(escreveCelula(d, nd, frmRecibos::DCodigo, QStringLiteral("DSEG")));
  // A fixed-value kind: the factor and the fixed value take a negative number, with no question.
  {
    ScriptedDialogs dialogos;
    ASSERT_TRUE(escreveCelula(d, nd, frmRecibos::DFactor, QStringLiteral("-1,5")));
    ASSERT_TRUE(escreveCelula(d, nd, frmRecibos::DValor, QStringLiteral("-5")));
    EXPECT_TRUE(dialogos.messages().isEmpty());
  }
  EXPECT_EQ(PainelRecibos::Valor(d, nd, frmRecibos::DFactor), *Money::parse(QStringLiteral("-1.5")));
  EXPECT_EQ(PainelRecibos::Valor(d, nd, frmRecibos::DValor), Money::fromInt(-5));
  // A percentage kind: over 100 is taken as 100, below 0 refused.
  ASSERT_TRUE(
      p->LinhasDesconto()->Aceita(nd, QString::number(frmRecibos::DTipo), frmRecibos::DescricaoTipoDesconto(1)));
  ASSERT_TRUE(escreveCelula(d, nd, frmRecibos::DPercentagem, QStringLiteral("150")));
  EXPECT_EQ(PainelRecibos::Valor(d, nd, frmRecibos::DPercentagem), Money::fromInt(100));
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Valor Inválido."));
    ASSERT_TRUE(escreveCelula(d, nd, frmRecibos::DPercentagem, QStringLiteral("-5")));
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  EXPECT_EQ(PainelRecibos::Valor(d, nd, frmRecibos::DPercentagem), Money::fromInt(100));
  ASSERT_TRUE(escreveCelula(d, nd, frmRecibos::DPercentagem, QStringLiteral("100,0001")));
  EXPECT_EQ(PainelRecibos::Valor(d, nd, frmRecibos::DPercentagem), Money::fromInt(100));
}

TEST_P(FichaRecibos, ASlipIsDeletedWithItsHeaderAfterTheQuestionWhateverItsState) {
  abre();
  const int numero = primeiroRecibo();
  const int id = idDe(numero);
  mostraRecibo(numero);
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
    tecla("ELIMINAR")->trigger();
    QApplication::processEvents();
  }
  for (const char *t : {"Recibos", "HorasRecibo", "RemReciboRecl", "LinhasRecibos", "ResumoRecibo"})
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdRecibo = ?").arg(QLatin1String(t)), {id}), 0) << t;
  // Its header goes with it.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE NumRecibo = ?"), {numero}), 0);
  EXPECT_EQ(janela->Grelha()->rowCount(), e.comRecibo - 1);

  // A processed slip is deleted as an open one is.
  const int outro = conta(QStringLiteral("SELECT MAX(NumRecibo) FROM Recibos"));
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 1 WHERE NumRecibo = ?"), {outro});
  tecla("REFRESCAR")->trigger();
  mostraRecibo(outro);
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
    tecla("ELIMINAR")->trigger();
    QApplication::processEvents();
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumRecibo = ?"), {outro}), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE NumRecibo = ?"), {outro}), 0);
}

// The engine's checks hold whatever the window let through: every fault is
// named with the slip and the line, and nothing is written.
TEST_P(FichaRecibos, TheSaveRefusesBadLinesWholeAndNamesSlipAndLine) {
  const int numero = primeiroRecibo();
  const int id = idDe(numero);
  const QString antes = linhasGuardadas(id, 0) + linhasGuardadas(id, 1);
  const auto rem = [&](int cod, Money dias) {
    LinhasRecibo::LinhaRemuneracao l;
    l.linha = 2;
    l.idCodRem = e.idCodigo[cod];
    l.valBase = 10;
    l.dias = dias;
    return l;
  };
  const auto desc = [&](int cod, int tipo, Money perc, Money valor) {
    LinhasRecibo::LinhaDesconto l;
    l.linha = 1;
    l.idCodRem = e.idCodigo[cod];
    l.tipo = tipo;
    l.percentagem = perc;
    l.valor = valor;
    return l;
  };
  const QString r = QStringLiteral("Recibo n.º %1").arg(numero);
  struct Caso {
    const char *nome;
    LinhasRecibo::Gravacao g;
    QString mensagem;
  };
  const Money um = Money::fromInt(1);
  std::vector<Caso> casos;
  {
    LinhasRecibo::Gravacao g;
    g.remuneracoes = true;
    g.rem = {rem(EmpresaTeste::CodFalhas, um), rem(EmpresaTeste::CodSeguro, um)};
    casos.push_back({"discount code among the pay", g,
                     r + QStringLiteral(", linha 2 das remunerações: o código DSEG não pode ser usado nas "
                                        "remunerações.")});
  }
  {
    LinhasRecibo::Gravacao g;
    g.remuneracoes = true;
    g.rem = {rem(EmpresaTeste::CodFalhas, um), rem(EmpresaTeste::CodFalhas, um)};
    casos.push_back({"code twice", g,
                     r + QStringLiteral(", linha 2 das remunerações: o código AF já está noutra linha do recibo.")});
  }
  {
    LinhasRecibo::Gravacao g;
    g.descontos = true;
    g.desc = {desc(EmpresaTeste::CodCredito, 1, Money::fromInt(101), Money())};
    casos.push_back({"percentage over 100", g,
                     r + QStringLiteral(", linha 1 dos descontos: a percentagem tem de estar entre 0 e 100.")});
  }
  {
    LinhasRecibo::Gravacao g;
    g.remuneracoes = true;
    g.rem = {rem(EmpresaTeste::CodFalhas, Money::max())};
    casos.push_back({"days past the column", g,
                     r + QStringLiteral(", linha 2 das remunerações: o valor de \"Dias\" excede o limite da coluna.")});
  }
  for (Caso &c : casos) {
    c.g.idRecibo = id;
    QString erro;
    EXPECT_FALSE(LinhasRecibo::Grava(*conn, c.g, 2, 2, 3, erro)) << c.nome;
    EXPECT_EQ(erro, c.mensagem) << c.nome;
  }
  // A processed slip and a closed one take no lines.
  for (int estado : {1, 2}) {
    exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = ? WHERE IdRecibo = ?"), {estado, id});
    LinhasRecibo::Gravacao g;
    g.idRecibo = id;
    g.remuneracoes = true;
    QString erro;
    EXPECT_FALSE(LinhasRecibo::Grava(*conn, g, 2, 2, 3, erro));
    EXPECT_TRUE(
        erro.startsWith(r + (estado == 1 ? QStringLiteral(" está processado") : QStringLiteral(" está encerrado"))))
        << erro.toStdString();
  }
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 0 WHERE IdRecibo = ?"), {id});
  EXPECT_EQ(linhasGuardadas(id, 0) + linhasGuardadas(id, 1), antes);

  // A percentage discount has no fixed value: 0 is no negative one; 100 % is the most.
  {
    LinhasRecibo::Gravacao g;
    g.idRecibo = id;
    g.descontos = true;
    g.desc = {desc(EmpresaTeste::CodCredito, 1, Money::fromInt(100), Money())};
    QString erro;
    EXPECT_TRUE(LinhasRecibo::Grava(*conn, g, 2, 2, 3, erro)) << erro.toStdString();
  }
  // A fixed discount below zero, and its factor, are stored as typed.
  {
    LinhasRecibo::Gravacao g;
    g.idRecibo = id;
    g.descontos = true;
    g.desc = {desc(EmpresaTeste::CodSeguro, 0, Money(), Money::fromInt(-5))};
    g.desc[0].factor = *Money::parse(QStringLiteral("-1.5"));
    QString erro;
    EXPECT_TRUE(LinhasRecibo::Grava(*conn, g, 2, 2, 3, erro)) << erro.toStdString();
    EXPECT_TRUE(linhasGuardadas(id, 1).endsWith(QStringLiteral(" -5.00 -1.50")))
        << linhasGuardadas(id, 1).toStdString();
  }
  // Quantities round half to the even digit at their decimals; amounts at the currency's.
  LinhasRecibo::Gravacao g;
  g.idRecibo = id;
  g.remuneracoes = true;
  for (const char *dias : {"2.125", "2.135"}) {
    LinhasRecibo::LinhaRemuneracao l = rem(EmpresaTeste::CodFalhas, *Money::parse(QString::fromLatin1(dias)));
    l.global = *Money::parse(QStringLiteral("10.005"));
    g.rem = {l};
    QString erro;
    ASSERT_TRUE(LinhasRecibo::Grava(*conn, g, 2, 2, 3, erro)) << erro.toStdString();
    EXPECT_EQ(linhasGuardadas(id, 0),
              QStringLiteral("1 AF 10 %1 0.00 0.00 10.00 0.00")
                  .arg(QString::fromLatin1(dias) == QLatin1String("2.125") ? QStringLiteral("2.12")
                                                                           : QStringLiteral("2.14")));
  }
}

TEST_P(FichaRecibos, AClerkProcessesAnnulsClosesAndHandsOverSlips) {
  abre();
  const int numero = primeiroRecibo();
  const int id = idDe(numero);
  mostraRecibo(numero);
  // Process the slip in the card.
  controlo<QPushButton>(QStringLiteral("BotaoOp_0"))->click();
  QApplication::processEvents();
  ASSERT_EQ(estadoDe(numero), 1);
  EXPECT_EQ(p->EstadoRecibo(), 1);
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("lblEstadoRecibo"))->text(), QStringLiteral("Processado"));
  EXPECT_GT(janela->Detalhe(0)->Grelha()->rowCount(), 0);
  EXPECT_NE(controlo<QLineEdit>(QStringLiteral("ecrResumo_5"))->text(), QStringLiteral("0,00"));
  // The discount editors stay shut on a processed slip.
  pasta(QStringLiteral("Descontos Não Oficiais"));
  EXPECT_FALSE(escreveCelula(p->GrelhaDescontos(), 0, frmRecibos::DCodigo, QStringLiteral("DSEG")));
  // A change of pay annuls the processing first.
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *g = p->GrelhaRemuneracoes();
  const int vb = linhaDe(g, frmRecibos::RCodigo, QStringLiteral("VB"));
  // Closed meanwhile at another workstation: the annulment fails, its
  // message shown plain (no sign), and the slip stays closed.
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 2 WHERE IdRecibo = ?"), {id});
  const QList<ScriptedDialogs::Shown> recusa = avisosAoEscrever(g, vb, frmRecibos::RGlobal, QStringLiteral("1234,5"));
  ASSERT_EQ(recusa.size(), 1);
  EXPECT_EQ(recusa.front().kind, 0);
  EXPECT_FALSE(recusa.front().text.isEmpty());
  EXPECT_EQ(estadoDe(numero), 2);
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 1 WHERE IdRecibo = ?"), {id});
  ASSERT_TRUE(escreveCelula(g, vb, frmRecibos::RGlobal, QStringLiteral("1234,5")));
  EXPECT_EQ(estadoDe(numero), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE IdRecibo = ?"), {id}), 0);
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("lblEstadoRecibo"))->text(), QStringLiteral("Aberto"));
  // Until the slip is shown again the card counts it processed: the discounts stay shut.
  EXPECT_EQ(p->EstadoRecibo(), 1);
  pasta(QStringLiteral("Descontos Não Oficiais"));
  EXPECT_FALSE(escreveCelula(p->GrelhaDescontos(), 0, frmRecibos::DCodigo, QStringLiteral("DSEG")));
  pasta(QStringLiteral("Remunerações"));
  grava();
  QApplication::processEvents();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ? AND IdCodRem = ? AND "
                                 "ValorEfectivo = 1234.5"),
                  {id, e.idCodigo[EmpresaTeste::CodVencimento]}),
            1);
  // The period's open slips, from the side bar.
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma o processamento"))
        .acknowledge(QStringLiteral("Recibos processados"));
    tecla("LISTAR")->trigger();
    barra("LISTA", "PROCESSA");
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = ? AND EstadoRecibo = 1"), {kPeriodo}),
            e.comRecibo);
  // Annul and process again from the card.
  mostraRecibo(numero);
  controlo<QPushButton>(QStringLiteral("BotaoOp_1"))->click();
  QApplication::processEvents();
  EXPECT_EQ(estadoDe(numero), 0);
  controlo<QPushButton>(QStringLiteral("BotaoOp_0"))->click();
  QApplication::processEvents();
  EXPECT_EQ(estadoDe(numero), 1);
  // Close the slip: then nothing on it can be edited.
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma o encerramento"));
    barra("FICHA", "ENCERRA");
  }
  EXPECT_EQ(estadoDe(numero), 2);
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("lblEstadoRecibo"))->text(), QStringLiteral("Encerrado"));
  pasta(QStringLiteral("Remunerações"));
  g = p->GrelhaRemuneracoes();
  EXPECT_FALSE(escreveCelula(g, linhaDe(g, frmRecibos::RCodigo, QStringLiteral("VB")), frmRecibos::RGlobal,
                             QStringLiteral("1")));
}

TEST_P(FichaRecibos, AnOpenSlipChangesHandsInOneGoAndAProcessedOneCannot) {
  const int numero = primeiroRecibo();
  const int outro = conta(QStringLiteral("SELECT MAX(IdPessoa) FROM Funcionario"));
  const QString codigo =
      conn->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"), {outro}).toString();
  exec(QStringLiteral("UPDATE Funcionario SET NomePessoa = ? WHERE IdPessoa = ?"),
       {QStringLiteral("Rui D'Almeida"), outro});
  abre();
  janela->Barra()->setCurrentGroup(QStringLiteral("RECIBOS"));
  QApplication::processEvents();
  ASSERT_NE(janela->Barra()->group(QStringLiteral("RECIBOS")), nullptr);
  EXPECT_EQ(janela->Barra()->group(QStringLiteral("RECIBOS"))->caption, QStringLiteral("Recibos"));
  EXPECT_EQ(janela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("MUDA")), nullptr);
  auto *muda = janela->findChild<QAbstractButton *>(
      ButtonBar::itemButtonName(QStringLiteral("RECIBOS"), QStringLiteral("MUDA")));
  ASSERT_NE(muda, nullptr);
  EXPECT_EQ(muda->text(), QStringLiteral("Trocar Funcionário"));
  EXPECT_EQ(muda->toolTip(), QStringLiteral("Troca Funcionário (tem de Refazer Recibo)"));
  janela->Grelha()->setCurrentRow(0);
  for (int r = 0; r < janela->Grelha()->rowCount(); ++r)
    if (janela->Grelha()->value(r, QStringLiteral("NumRecibo")).toInt() == numero)
      janela->Grelha()->setCurrentRow(r);
  quandoAbrir([outro](QWidget *m) {
    ASSERT_EQ(m->objectName(), "FrmAltFuncRec");
    EXPECT_FALSE(m->findChild<QLabel *>(QStringLiteral("ImgEstado"))->pixmap().isNull());
    auto *c = m->findChild<QComboBox *>(QStringLiteral("EcrCombo_1"));
    c->setCurrentIndex(c->findData(outro));
    auto *progresso = m->findChild<QProgressBar *>(QStringLiteral("Barra"));
    ASSERT_NE(progresso, nullptr);
    EXPECT_EQ(progresso->maximum(), 6);
    QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    EXPECT_EQ(progresso->value(), 5) << "one step for each of the five tables";
  });
  barra("RECIBOS", "MUDA");
  for (const char *t : {"Recibos", "RecibosReclass", "HorasRecibo", "RemReciboRecl"})
    EXPECT_EQ(
        conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NumRecibo = ? AND IdPessoa <> ?").arg(QLatin1String(t)),
              {numero, outro}),
        0)
        << t;
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT CodPessoa FROM Recibos WHERE NumRecibo = ?"), {numero}).toString(),
            codigo);
  // The name is stored as every slip text is, its apostrophe as "´".
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NomePessoa FROM Recibos WHERE NumRecibo = ?"), {numero}).toString(),
            QStringLiteral("Rui D´Almeida"));
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("NumRecibo")).toInt(), numero);

  // A processed slip keeps its employee: the dialog shows it, and offers no change.
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 1 WHERE NumRecibo = ?"), {numero});
  tecla("REFRESCAR")->trigger();
  for (int r = 0; r < janela->Grelha()->rowCount(); ++r)
    if (janela->Grelha()->value(r, QStringLiteral("NumRecibo")).toInt() == numero)
      janela->Grelha()->setCurrentRow(r);
  bool visto = false;
  quandoAbrir([&visto](QWidget *m) {
    visto = true;
    EXPECT_FALSE(m->findChild<QPushButton *>(QStringLiteral("OKButton"))->isEnabled());
    EXPECT_FALSE(m->findChild<QComboBox *>(QStringLiteral("EcrCombo_1"))->isEnabled());
    QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
  });
  barra("RECIBOS", "MUDA");
  EXPECT_TRUE(visto);
  QString erro;
  EXPECT_FALSE(LinhasRecibo::TrocaFuncionario(*conn, numero, 1, erro));
  EXPECT_EQ(erro, QStringLiteral("O recibo n.º %1 não está aberto: não pode mudar de funcionário.").arg(numero));
  EXPECT_EQ(conta(QStringLiteral("SELECT IdPessoa FROM Recibos WHERE NumRecibo = ?"), {numero}), outro);
}

TEST_P(FichaRecibos, ThePeriodIsClosedAndReopenedFromTheSideBar) {
  abre();
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true).acknowledge();
    barra("LISTA", "PROCESSA");
  }
  quandoAbrir([](QWidget *m) {
    EXPECT_EQ(m->objectName(), "frmFechaPeriodo");
    QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
  });
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("ENCERRAMENTO CONCLUÍDO COM SUCESSO."));
    barra("LISTA", "BLOQUEAR");
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = ?"), {kPeriodo}), 0);
  EXPECT_TRUE(p->Periodo().Encerrado());
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("PERÍODO JÁ ESTÁ ENCERRADO."));
    barra("LISTA", "BLOQUEAR");
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma a reabertura")).acknowledge(QStringLiteral("reaberto"));
    barra("LISTA", "REABRIR");
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = ?"), {kPeriodo}), 1);
  // Closing from an empty list does nothing and says nothing.
  {
    ScriptedDialogs dialogos;
    exec(QStringLiteral("UPDATE Recibos SET NumPeriodo = ? WHERE NumPeriodo = ?"), {kPeriodo + 1, kPeriodo});
    tecla("REFRESCAR")->trigger();
    barra("LISTA", "BLOQUEAR");
    EXPECT_EQ(dialogos.messages().size(), 0);
    exec(QStringLiteral("UPDATE Recibos SET NumPeriodo = ? WHERE NumPeriodo = ?"), {kPeriodo, kPeriodo + 1});
    tecla("REFRESCAR")->trigger();
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = ?"), {kPeriodo}), 1);
  // The period's slips to print: the print filter window, on the period shown.
  {
    ScriptedDialogs dialogos;
    barra("LISTA", "PRINTT");
    EXPECT_EQ(dialogos.messages().size(), 0);
    auto *filtro = janela->findChild<frmFiltraImpressao *>();
    ASSERT_NE(filtro, nullptr);
    EXPECT_EQ(filtro->NumPeriodo, kPeriodo);
    filtro->close();
  }
  // Without the right nothing runs; the close dialog still opens, and its closing is what refuses.
  direitoRecibos(false);
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    barra("LISTA", "PROCESSA");
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  bool aberto = false;
  quandoAbrir([&aberto](QWidget *m) {
    aberto = m->objectName() == QLatin1String("frmFechaPeriodo");
    QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
  });
  {
    ScriptedDialogs dialogos;
    barra("LISTA", "BLOQUEAR");
    EXPECT_TRUE(aberto);
    EXPECT_EQ(dialogos.messages().size(), 0) << "nothing is asked before the dialog";
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = ?"), {kPeriodo}), 1);
}

// "Editar Recibos": a processed slip's totals typed and written in one go; a
// slip without a summary or a value that is no number changes nothing.
TEST_P(FichaRecibos, TheTotalsOfAProcessedSlipAreEditedDirectly) {
  const int numero = primeiroRecibo();
  const int id = idDe(numero);
  {
    clsProcessaRecibo processa(ctx);
    ASSERT_TRUE(processa.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), id)) << processa.MsgErro().toStdString();
  }
  direitoRecibos(true);
  RegistoJanelas::defineVerificador([] {
    Direitos::Factos f;
    f.direitos = [](int n) { return n == 13 || n == 69; };
    f.ligado = true;
    return f;
  });
  frmEditRecibo::Regista();
  classesRegistadas << QStringLiteral("frmEditRecibo");
  QPointer<QWidget> w = RegistoJanelas::abre(QStringLiteral("frmEditRecibo"), nullptr);
  ASSERT_NE(w, nullptr);
  w->show();
  QApplication::processEvents();
  auto *caixa = w->findChild<QLineEdit *>(QStringLiteral("EcrNumero"));
  auto *gravar = w->findChild<QPushButton *>(QStringLiteral("botao_0"));
  ASSERT_NE(caixa, nullptr);
  // A slip never processed has no totals.
  const int outro = conta(QStringLiteral("SELECT MAX(NumRecibo) FROM Recibos"));
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("O recibo n.º %1 não está processado: não tem totais.").arg(outro));
    escreveCaixa(caixa, QString::number(outro));
    QTest::keyClick(caixa, Qt::Key_Return);
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  EXPECT_FALSE(gravar->isEnabled());
  escreveCaixa(caixa, QString::number(numero));
  QTest::keyClick(caixa, Qt::Key_Return);
  ASSERT_TRUE(gravar->isEnabled());
  auto *abonos = w->findChild<QLineEdit *>(QStringLiteral("EcrValor_0"));
  auto *irs = w->findChild<QLineEdit *>(QStringLiteral("EcrValor_4"));
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Recibo n.º %1: o valor de \"I.R.S.\" não é um número válido.").arg(numero));
    escreveCaixa(abonos, QStringLiteral("1.500,25"));
    escreveCaixa(irs, QStringLiteral("doze"));
    QTest::mouseClick(gravar, Qt::LeftButton);
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  EXPECT_NE(
      Money::fromVariant(conn->scalar(QStringLiteral("SELECT TAbonos FROM ResumoRecibo WHERE IdRecibo = ?"), {id})),
      *Money::parse(QStringLiteral("1500.25")));
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("gravados"));
    escreveCaixa(irs, QStringLiteral("12"));
    QTest::mouseClick(gravar, Qt::LeftButton);
  }
  EXPECT_EQ(
      Money::fromVariant(conn->scalar(QStringLiteral("SELECT TAbonos FROM ResumoRecibo WHERE IdRecibo = ?"), {id})),
      *Money::parse(QStringLiteral("1500.25")));
  EXPECT_EQ(
      Money::fromVariant(conn->scalar(QStringLiteral("SELECT TotalIRS FROM ResumoRecibo WHERE IdRecibo = ?"), {id})),
      Money::fromInt(12));
  delete w.data();
}

} // namespace

// The toolbar's keys in their order with their tips; FICHA turns the card to the list at once, LISTAR asks
// first when the card holds edits (Cancel keeps them); the list's grid keys wait for the list, and AGRUPAR twice
// leaves the group-by box as it was.
TEST_P(FichaRecibos, TheToolbarsKeysReadAsDesignedAndLeaveTheCardAsAClerkExpects) {
  abre();
  QStringList chaves, dicas;
  for (QAction *a : janela->BarraTeclas()->actions())
    if (!a->isSeparator() && !a->objectName().isEmpty()) {
      chaves << a->objectName();
      // The views' box stands in the place of its key, with the key's tip.
      QWidget *caixa = a->objectName() == QLatin1String("COMBO") ? janela->BarraTeclas()->widgetForAction(a) : nullptr;
      dicas << (caixa ? caixa->toolTip() : a->toolTip());
    }
  EXPECT_EQ(chaves.join(QLatin1Char(' ')).toStdString(),
            std::string("GRAVAR ANULAR NOVO ELIMINAR FICHA LISTAR REFRESCAR COLUNAS AGRUPAR PROCURAR FILTRAR "
                        "ORDENAR PREVIEW IMPRIMIR COMBO LAYOUT MOVETOP MOVEPREV MOVENEXT MOVEBOTTOM HELP SAIR"));
  EXPECT_EQ(dicas.join(QLatin1Char('|')).toStdString(),
            std::string("Gravar|Anular|Novo|Eliminar|Ficha|Lista|Actualizar Dados|Colunas|Grupos (Sim/Não)|"
                        "Procurar|Filtrar |Ordenar|Pré-Visualizar Impressão|Imprimir|Vistas Definidas|"
                        "Guardar Vista|Primeiro Registo|Registo Anterior|Registo Seguinte|Último Registo|Ajuda|"
                        "Fechar"));
  ScriptedDialogs d;
  mostraRecibo(primeiroRecibo());
  for (const char *k : {"COLUNAS", "AGRUPAR", "PROCURAR", "FILTRAR", "ORDENAR", "LAYOUT"})
    EXPECT_FALSE(tecla(k)->isEnabled()) << k << " on the card";
  auto *obs = controlo<QLineEdit>(QStringLiteral("EcrTxt_5"));
  pasta(QStringLiteral("Funcionário "));
  escreveCaixa(obs, QStringLiteral("Nota"));
  saiCaixa();
  d.answer(false, RecordWindow::TextoAlteracaoLista());
  tecla("LISTAR")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(d.pending(), 0);
  ASSERT_FALSE(d.messages().isEmpty());
  EXPECT_EQ(d.messages().last().caption, janela->windowTitle()) << "the question names the period";
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(obs->text(), QStringLiteral("Nota"));
  const qsizetype vistas = d.messages().size();
  tecla("FICHA")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(d.messages().size(), vistas) << "FICHA asks nothing";
  const bool antes = janela->Grelha()->groupByBoxVisible();
  tecla("AGRUPAR")->trigger();
  EXPECT_NE(janela->Grelha()->groupByBoxVisible(), antes);
  tecla("AGRUPAR")->trigger();
  EXPECT_EQ(janela->Grelha()->groupByBoxVisible(), antes);
}

QV_INSTANTIATE_DB_TEST(FichaRecibos);

namespace {

// Shift and the right button on the slip's state open the deletion of a group
// of open slips over the window's connection; any other press opens nothing,
// and the window is not refreshed after the deletion.
TEST_P(FichaRecibos, ShiftAndTheRightButtonOnTheStateDeleteAGroupOfSlips) {
  frmDelRecibos::Regista();
  classesRegistadas << QStringLiteral("frmDelRecibos");
  direitoRecibos(true);
  abre();
  const int numero = primeiroRecibo();
  mostraRecibo(numero);
  auto *estado = controlo<QLabel>(QStringLiteral("lblEstadoRecibo"));
  const int linhas = janela->Grelha()->rowCount();
  for (const auto &[botao, teclas] : {std::pair{Qt::RightButton, Qt::KeyboardModifiers()},
                                      std::pair{Qt::LeftButton, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                      std::pair{Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier}}) {
    QTest::mousePress(estado, botao, teclas);
    QTest::mouseRelease(estado, botao, teclas);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << int(botao) << int(teclas);
  }
  bool abriu = false;
  quandoAbrir([&](QWidget *m) {
    abriu = true;
    auto *f = qobject_cast<frmDelRecibos *>(m);
    ASSERT_NE(f, nullptr) << m->objectName().toStdString();
    EXPECT_EQ(f->AdoCn, janela->Ligacao());
    f->findChild<QSpinBox *>(QStringLiteral("DoNumero"))->setValue(numero);
    f->findChild<QSpinBox *>(QStringLiteral("aoNumero"))->setValue(numero);
    QTest::keyClicks(f->findChild<QLineEdit *>(QStringLiteral("EcrCodigo")), f->Codigo());
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma eliminação dos recibos indicados?"));
    dialogos.acknowledge(QStringLiteral("Recibos no intervalo indicado foram eliminados ."));
    QTest::mouseClick(f->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    EXPECT_EQ(dialogos.messages().size(), 2);
  });
  QTest::mousePress(estado, Qt::RightButton, Qt::ShiftModifier);
  QTest::mouseRelease(estado, Qt::RightButton, Qt::ShiftModifier);
  EXPECT_TRUE(abriu);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumRecibo = ?"), {numero}), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE NumRecibo = ?"), {numero}), 0);
  EXPECT_EQ(janela->Grelha()->rowCount(), linhas);
  EXPECT_EQ(p->NumRecibo(), numero);

  // Without the right the window does not even open.
  direitoRecibos(false);
  RegistoJanelas::exige(QStringLiteral("frmDelRecibos"), Direitos::Exigencia{.direito = 69});
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    QTest::mousePress(estado, Qt::RightButton, Qt::ShiftModifier);
    QTest::mouseRelease(estado, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(dialogos.messages().size(), 1);
  }
  RegistoJanelas::exige(QStringLiteral("frmDelRecibos"), {});
}

} // namespace
