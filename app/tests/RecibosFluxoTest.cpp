// A month's slips worked by a clerk from the menu, on both engines: "Gerir
// Recibos" opens the pay-slip window on the working date's period, whose
// slips were generated; a slip's pay line (its global value: the pay lines
// are those of the reclassified slip) and a discount line are edited with the
// cell editors and saved; the slip and then the period are processed; the
// global value of a processed slip's line is changed (its processing annulled);
// a slip is annulled, processed again and closed; an open slip is handed to
// another employee; the period is closed and reopened.
#include "FluxoApoio.h"
#include "TabelaFluxo.h"
#include "core/RotinasMensagem.h"
#include "forms/GrelhaDetalhe.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/frmRecibos.h"
#include "payslips/tests/CelulasRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/testsupport/AspectoJanela.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "tables/ClassificacoesSchema.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace mainteste {
namespace {

using frmRecibos::PainelRecibos;
constexpr int kPeriodo = 3;

class RecibosFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    PayrollSchema::registerSchema();
    if (!monta({"Recibos"}, "frmRecibos", frmRecibos::Regista, {69}))
      return;
    if (HasFatalFailure())
      return;
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    for (const QString &t : ano.tableNames()) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ano.table(t), &erro)) << erro.toStdString();
      // The company below brings its own rows where other modules of the
      // program seed standard ones.
      if (!ano.table(t)->seeds.isEmpty()) {
        ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM ") + t)) << ligacao->lastError().toStdString();
      }
    }
    EmpresaTeste::contexto(ctx, *ligacao, sessao.LigacaoAno);
    sessao.Configuracao = &ctx.Configuracao;
    EmpresaTeste::Opcoes o;
    o.funcionarios = 12;
    o.periodo = kPeriodo;
    QString erro;
    ASSERT_TRUE(EmpresaTeste::preenche(*ligacao, o, e, erro)) << erro.toStdString();
    // The period's slips, generated as the pay-run dialog does.
    QString erroGeracao;
    ASSERT_EQ(CelulasRecibo::geraPeriodo(ctx, kPeriodo, erroGeracao), e.comRecibo) << erroGeracao.toStdString();
  }
  void TearDown() override { TabelaFluxo::TearDown(); }

  int conta(const QString &sql, const QVariantList &p = {}) { return ligacao->scalar(sql, p).toInt(); }
  int estadoDe(int numero) {
    return conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE NumRecibo = ?"), {numero});
  }
  void mostraRecibo(int numero) {
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    for (int r = 0; r < tabela->Grelha()->rowCount(); ++r)
      if (tabela->Grelha()->value(r, QStringLiteral("NumRecibo")).toInt() == numero)
        tabela->Grelha()->setCurrentRow(r);
    carrega("FICHA");
    ASSERT_EQ(p->NumRecibo(), numero);
  }
  void pasta(const QString &nome) {
    auto *tabs = controlo<QTabWidget>("EcrTab");
    for (int t = 0; t < tabs->count(); ++t)
      if (tabs->tabText(t) == nome)
        tabs->setCurrentIndex(t);
    QApplication::processEvents();
  }
  void escreveCelula(LayoutGrid *g, int linha, int coluna, const QString &texto) {
    ASSERT_TRUE(CelulasRecibo::escreve(g, linha, coluna, texto)) << "no editor on column " << coluna;
  }
  int linhaDe(LayoutGrid *g, int coluna, const QString &codigo) { return CelulasRecibo::linhaDe(g, coluna, codigo); }
  // The pay-slip window from its menu, the period processed: the number of
  // its largest slip (the widest amounts), 0 when it could not be had.
  int processaMaior(ScriptedDialogs &dialogos) {
    abreDoMenu("mnuOpProcessamento", 1, "Gerir R&ecibos");
    p = tabela ? tabela->Parte<PainelRecibos>() : nullptr;
    if (!p)
      return 0;
    dialogos.answer(true, QStringLiteral("Confirma o processamento"))
        .acknowledge(QStringLiteral("Recibos processados"));
    barra("PROCESSA", "LISTA");
    return conta(QStringLiteral("SELECT R.NumRecibo FROM Recibos R JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo "
                                "ORDER BY S.TAbonos DESC, R.NumRecibo LIMIT 1"));
  }
  void clica(const char *botao) {
    auto *b = controlo<QPushButton>(botao);
    ASSERT_TRUE(b && b->isEnabled()) << botao;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  void escreveLinhasDoReciboEGrava(int a, int idA);
  void processaAlteraEEncerraORecibo(ScriptedDialogs &dialogos, int a, int idA);
  void passaOReciboAOutroFuncionario(int b);
  void encerraEReabreOPeriodo(ScriptedDialogs &dialogos);
  PayrollContext ctx;
  EmpresaTeste::Empresa e;
  PainelRecibos *p = nullptr;
};

void RecibosFluxo::escreveLinhasDoReciboEGrava(int a, int idA) {
  // 1. Slip a: the global value of its pay line and a discount line, then
  // Gravar. The pay lines are those of the reclassified slip: nothing else
  // of them, and no new one, can be typed.
  mostraRecibo(a);
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *rem = p->GrelhaRemuneracoes();
  const int vb = linhaDe(rem, frmRecibos::RCodigo, QStringLiteral("VB"));
  ASSERT_GE(vb, 0);
  const int nova = linhaDe(rem, frmRecibos::RCodigo, QString());
  EXPECT_FALSE(CelulasRecibo::escreve(rem, nova, frmRecibos::RCodigo, QStringLiteral("PA")));
  EXPECT_FALSE(CelulasRecibo::escreve(rem, vb, frmRecibos::RDias, QStringLiteral("2")));
  escreveCelula(rem, vb, frmRecibos::RGlobal, QStringLiteral("1500"));
  EXPECT_EQ(CelulasRecibo::editorAberto().toStdString(), "") << "\"D\" is ticked, not opened";
  EXPECT_EQ(PainelRecibos::Valor(rem, vb, frmRecibos::RGlobal), Money::fromInt(1500));
  pasta(QStringLiteral("Descontos Não Oficiais"));
  LayoutGrid *desc = p->GrelhaDescontos();
  const int nd = linhaDe(desc, frmRecibos::DCodigo, QString());
  // Code, kind, factor and fixed value, one Enter each, then the next line's code.
  escreveCelula(desc, nd, frmRecibos::DCodigo, QStringLiteral("DSEG"));
  ASSERT_EQ(CelulasRecibo::editorAberto().toStdString(), "EditTipoQt");
  EXPECT_EQ(CelulasRecibo::segue(frmRecibos::DescricaoTipoDesconto(0)).toStdString(), "EditQtDesc");
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("1")).toStdString(), "EditValorDesconto");
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("15")).toStdString(), "EditCodDesc");
  EXPECT_EQ(desc->dataRow(desc->currentRow()), nd + 1);
  clica("botao_0");
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ? AND IdCodRem = ? AND "
                                 "ValorEfectivo = 1500"),
                  {idA, e.idCodigo[EmpresaTeste::CodVencimento]}),
            1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ? AND TipoRem = 0 AND IdCodRem "
                                 "= ?"),
                  {idA, e.idCodigo[EmpresaTeste::CodAssiduidade]}),
            0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ? AND IdCodRem = ? AND TipoRem "
                                 "= 1 AND ValorEfectivo = 15"),
                  {idA, e.idCodigo[EmpresaTeste::CodSeguro]}),
            1);
}

void RecibosFluxo::processaAlteraEEncerraORecibo(ScriptedDialogs &dialogos, int a, int idA) {
  // 2. The slip processed from its card, then the period's open slips.
  clica("BotaoOp_0");
  EXPECT_EQ(estadoDe(a), 1);
  dialogos.answer(true, QStringLiteral("Confirma o processamento")).acknowledge(QStringLiteral("Recibos processados"));
  barra("PROCESSA", "LISTA");
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE EstadoRecibo = 1")), e.comRecibo);
  // The computed lines and the summary on the card.
  mostraRecibo(a);
  EXPECT_GT(tabela->Detalhe(0)->Grelha()->rowCount(), 0);
  EXPECT_NE(controlo<QLineEdit>("ecrResumo_12")->text(), QStringLiteral("0,00"));
  EXPECT_EQ(controlo<QLabel>("lblEstadoRecibo")->text(), QStringLiteral("Processado"));

  // 3. A changed global value of the processed slip annuls its processing;
  // its discount lines stay shut until then.
  pasta(QStringLiteral("Descontos Não Oficiais"));
  LayoutGrid *desc = p->GrelhaDescontos();
  EXPECT_FALSE(CelulasRecibo::escreve(desc, linhaDe(desc, frmRecibos::DCodigo, QString()), frmRecibos::DCodigo,
                                      QStringLiteral("DPEN")));
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *rem = p->GrelhaRemuneracoes();
  escreveCelula(rem, linhaDe(rem, frmRecibos::RCodigo, QStringLiteral("VB")), frmRecibos::RGlobal,
                QStringLiteral("1650"));
  EXPECT_EQ(estadoDe(a), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE IdRecibo = ?"), {idA}), 0);
  EXPECT_EQ(controlo<QLabel>("lblEstadoRecibo")->text(), QStringLiteral("Aberto"));
  clica("botao_0");
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ? AND IdCodRem = ? AND "
                                 "ValorEfectivo = 1650"),
                  {idA, e.idCodigo[EmpresaTeste::CodVencimento]}),
            1);

  // 4. Processed again, annulled, processed again, closed.
  clica("BotaoOp_0");
  EXPECT_EQ(estadoDe(a), 1);
  clica("BotaoOp_1");
  EXPECT_EQ(estadoDe(a), 0);
  clica("BotaoOp_0");
  EXPECT_EQ(estadoDe(a), 1);
  dialogos.answer(true, QStringLiteral("Confirma o encerramento"));
  barra("ENCERRA", "FICHA");
  EXPECT_EQ(estadoDe(a), 2);
}

void RecibosFluxo::passaOReciboAOutroFuncionario(int b) {
  // 5. Slip b annulled and handed to another employee, then processed again.
  mostraRecibo(b);
  clica("BotaoOp_1");
  ASSERT_EQ(estadoDe(b), 0);
  carrega("LISTAR");
  for (int r = 0; r < tabela->Grelha()->rowCount(); ++r)
    if (tabela->Grelha()->value(r, QStringLiteral("NumRecibo")).toInt() == b)
      tabela->Grelha()->setCurrentRow(r);
  const int idPessoaAntes = conta(QStringLiteral("SELECT IdPessoa FROM Recibos WHERE NumRecibo = ?"), {b});
  const int outro = conta(QStringLiteral("SELECT MIN(IdPessoa) FROM Funcionario WHERE IdPessoa <> ?"), {idPessoaAntes});
  fluxo::modal([&] { barra("MUDA", "RECIBOS"); },
               [&](QWidget *m) {
                 ASSERT_EQ(m->objectName(), "FrmAltFuncRec");
                 auto *c = m->findChild<QComboBox *>(QStringLiteral("EcrCombo_1"));
                 c->setCurrentIndex(c->findData(outro));
                 QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
               });
  EXPECT_EQ(conta(QStringLiteral("SELECT IdPessoa FROM Recibos WHERE NumRecibo = ?"), {b}), outro);
  EXPECT_EQ(conta(QStringLiteral("SELECT IdPessoa FROM RecibosReclass WHERE NumRecibo = ?"), {b}), outro);
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE NumRecibo = ? AND IdPessoa <> ?"), {b, outro}), 0);
  mostraRecibo(b);
  clica("BotaoOp_0");
  EXPECT_EQ(estadoDe(b), 1);
}

void RecibosFluxo::encerraEReabreOPeriodo(ScriptedDialogs &dialogos) {
  // 6. The period closed (BLOQUEAR), then reopened.
  carrega("LISTAR");
  dialogos.acknowledge(QStringLiteral("ENCERRAMENTO CONCLUÍDO COM SUCESSO."));
  fluxo::modal([&] { barra("BLOQUEAR", "LISTA"); },
               [&](QWidget *m) {
                 ASSERT_EQ(m->objectName(), "frmFechaPeriodo");
                 QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
               });
  EXPECT_EQ(conta(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = ?"), {kPeriodo}), 0);
  dialogos.answer(true, QStringLiteral("Confirma a reabertura")).acknowledge(QStringLiteral("reaberto"));
  barra("REABRIR", "LISTA");
  EXPECT_EQ(conta(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = ?"), {kPeriodo}), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(RecibosFluxo, AClerkWorksTheMonthsSlipsFromTheMenu) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpProcessamento", 1, "Gerir R&ecibos");
  abertaNoTamanho(11350, 7300);
  p = tabela->Parte<PainelRecibos>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(tabela->Grelha()->rowCount(), e.comRecibo);
  const int a = conta(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos"));
  const int b = conta(QStringLiteral("SELECT MAX(NumRecibo) FROM Recibos"));
  const int idA = conta(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumRecibo = ?"), {a});

  ASSERT_NO_FATAL_FAILURE(escreveLinhasDoReciboEGrava(a, idA));

  processaAlteraEEncerraORecibo(dialogos, a, idA);

  ASSERT_NO_FATAL_FAILURE(passaOReciboAOutroFuncionario(b));

  encerraEReabreOPeriodo(dialogos);
}

// The list shows each slip's employee category by its designation (0 and an
// unknown one as the list says them); "Encerrar Período" on a list with no
// slip says that there is nothing to close.
TEST_P(RecibosFluxo, TheListNamesTheCategoriesAndAnEmptyListHasNoPeriodToClose) {
  ScriptedDialogs dialogos;
  ClassificacoesSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("CategoriaProf")), &erro))
      << erro.toStdString();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM CategoriaProf")));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO CategoriaProf (CodCategoria, DescCategoria) VALUES "
                                           "('PAS', 'Pasteleiro de 1.ª')")));
  const int categoria = conta(QStringLiteral("SELECT IdCategoria FROM CategoriaProf WHERE CodCategoria = 'PAS'"));
  const int a = conta(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos"));
  const int b = conta(QStringLiteral("SELECT MAX(NumRecibo) FROM Recibos"));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET IdCategoria = 0")));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET IdCategoria = ? WHERE IdPessoa = (SELECT IdPessoa "
                                           "FROM Recibos WHERE NumRecibo = ?)"),
                            {categoria, a}));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET IdCategoria = ? WHERE IdPessoa = (SELECT IdPessoa "
                                           "FROM Recibos WHERE NumRecibo = ?)"),
                            {categoria + 1000, b}));
  abreDoMenu("mnuOpProcessamento", 1, "Gerir R&ecibos");
  LayoutGrid *lista = tabela->Grelha();
  const GridColumn coluna = lista->column(QStringLiteral("IdCategoria"));
  EXPECT_EQ(coluna.caption, QStringLiteral("Categoria"));
  EXPECT_TRUE(coluna.visible);
  QString deA, deB;
  QSet<QString> outros;
  for (int r = 0; r < lista->rowCount(); ++r) {
    const int numero = lista->value(r, QStringLiteral("NumRecibo")).toInt();
    const QString texto = lista->text(r, QStringLiteral("IdCategoria"));
    if (numero == a)
      deA = texto;
    else if (numero == b)
      deB = texto;
    else
      outros << texto;
  }
  EXPECT_EQ(deA, QStringLiteral("Pasteleiro de 1.ª"));
  EXPECT_EQ(deB, QStringLiteral("N/ Definido")) << "a category no longer in the table";
  EXPECT_EQ(outros, QSet<QString>{QStringLiteral("N/ DEFINIDA")});

  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Recibos")));
  carrega("REFRESCAR");
  ASSERT_EQ(lista->rowCount(), 0);
  // Closing from an empty list does nothing and says nothing.
  const qsizetype avisos = dialogos.messages().size();
  barra("BLOQUEAR", "LISTA");
  EXPECT_EQ(dialogos.messages().size(), avisos);
  EXPECT_EQ(conta(QStringLiteral("SELECT AbertoPeriodo FROM Periodo WHERE NumPeriodo = ?"), {kPeriodo}), 1);
}

// A processed slip on its card at 1 024 x 768: the summary's amounts and the
// line's registration panel show whole, the card's copied pay and tax data
// and its flags are on the card, and its employee's page needs no scrolling.
TEST_P(RecibosFluxo, TheProcessedSlipsCardShowsItsValuesWhole) {
  ScriptedDialogs dialogos;
  const int a = processaMaior(dialogos);
  ASSERT_GT(a, 0);
  mostraRecibo(a);
  QApplication::processEvents();
  QStringList faltas = aspecto::verifica(tabela, QStringLiteral("frmRecibos (linhas)"));
  pasta(QStringLiteral("Remunerações"));
  LayoutGrid *rem = p->GrelhaRemuneracoes();
  rem->setCurrentRow(0);
  QApplication::processEvents();
  EXPECT_FALSE(controlo<QLabel>("lblDetalhes")->text().isEmpty());
  // The card around the remuneration grid and the grid's cells: "Totalidade/Quantidade" and "100,00" whole.
  faltas << aspecto::verifica(tabela, QStringLiteral("frmRecibos (remunerações)"));
  // The lines grid takes the room the window has, and the window the main
  // window's: five lines in view at the least, never two and a half.
  {
    QTreeView *linhas = rem->tableView();
    const int altura = linhas->sizeHintForRow(0);
    ASSERT_GT(altura, 0);
    EXPECT_GE(linhas->viewport()->height(), 5 * altura)
        << "the lines grid shows " << linhas->viewport()->height() << " px of " << altura << " px lines";
  }
  // Every amount of the summary in the program's number form.
  for (int i = 0; i < 13; ++i) {
    const QString valor = controlo<QLineEdit>(QStringLiteral("ecrResumo_%1").arg(i).toLatin1().constData())->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$")).match(valor).hasMatch())
        << i << ": " << valor.toStdString();
  }
  // The employee's data as copied onto the slip, its flags and its date.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Recibos SET CasRecibo = 1, PenRecibo = 0, VencDiario = 61.25, "
                                           "TabelaIRS = 'Trabalho dependente - casado' WHERE NumRecibo = ?"),
                            {a}));
  carrega("LISTAR");
  mostraRecibo(a);
  pasta(QStringLiteral("Funcionário "));
  // The employee's page whole: its copied data, flags and the slip's days and hours, without scrolling.
  faltas << aspecto::verifica(tabela, QStringLiteral("frmRecibos (funcionário)"));
  {
    // The days and hours in two blocks side by side: the right block's first
    // row level with the left's first, its boxes past every box of the left.
    auto *quadro = controlo<QGroupBox>("FrHorasDias");
    ASSERT_TRUE(quadro->isVisible());
    const auto caixa = [&](const char *nome) {
      auto *e = controlo<QLineEdit>(nome);
      return QRect(e->mapTo(quadro, QPoint()), e->size());
    };
    const QRect direita = caixa("EcrNumDia_3");
    for (const char *n : {"EcrNumDia_0", "EcrNumHora_0", "EcrNumHora_1", "EcrNumDia_4", "EcrNumHora_5", "EcrNumDia_8",
                          "EcrNumDia_9", "EcrNumDia_7"})
      EXPECT_GT(direita.left(), caixa(n).right()) << n;
    EXPECT_EQ(direita.center().y(), caixa("EcrNumDia_0").center().y());
  }
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_1")->isChecked());
  EXPECT_EQ(controlo<QCheckBox>("EcrFlag_1")->text(), QStringLiteral("Casado"));
  EXPECT_FALSE(controlo<QCheckBox>("EcrFlag_2")->isChecked());
  EXPECT_EQ(controlo<QCheckBox>("EcrFlag_0")->text(), QStringLiteral("Natal/Férias = Média dos últimos 12 meses"));
  EXPECT_DOUBLE_EQ(controlo<QDoubleSpinBox>("EcrValor_2")->value(), 61.25);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_2")->text(), QStringLiteral("Trabalho dependente - casado"));
  EXPECT_EQ(
      controlo<QDateEdit>("EcrData_0")->date(),
      QDate::fromString(
          ligacao->scalar(QStringLiteral("SELECT Registo FROM Recibos WHERE NumRecibo = ?"), {a}).toString().left(10),
          Qt::ISODate));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
  // Its date can be changed until the slip is closed.
  EXPECT_TRUE(controlo<QDateEdit>("EcrData_0")->isEnabled());
  dialogos.answer(true, QStringLiteral("Confirma o encerramento"));
  barra("ENCERRA", "FICHA");
  ASSERT_EQ(estadoDe(a), 2);
  EXPECT_FALSE(controlo<QDateEdit>("EcrData_0")->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
}

// A processed slip of many lines on a screen of 1 024 x 768, and on a
// smaller one: the card at its natural size would show two and a half lines
// of its lines grid; the window takes the room the main window has instead,
// so that the grid shows five lines at the least (or all the area gives it),
// with every value of its first screen whole.
TEST_P(RecibosFluxo, ASlipOfManyLinesShowsFiveOfThemAtLeast) {
  ScriptedDialogs dialogos;
  const int a = processaMaior(dialogos);
  ASSERT_GT(a, 0);
  const int id = conta(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumRecibo = ?"), {a});
  // Its pay lines copied until it has some thirty.
  while (conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE IdRecibo = ? AND TipoRemLinha = 0"), {id}) <
         30) {
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, NumLinha, CodRemLinha, CodRemRealLinha, DescRemLinha, "
                       "TipoRemLinha, TipoDescontoLinha, DiasRem, HorasRem, ValDiaRem, ValorRem, ValSujIRS, ValSujSS) "
                       "SELECT IdRecibo, NumLinha + 100, CodRemLinha, CodRemRealLinha, DescRemLinha, TipoRemLinha, "
                       "TipoDescontoLinha, DiasRem, HorasRem, ValDiaRem, ValorRem, ValSujIRS, ValSujSS "
                       "FROM LinhasRecibos WHERE IdRecibo = ? AND TipoRemLinha = 0"),
        {id}))
        << ligacao->lastError().toStdString();
  }
  auto *sub = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
  ASSERT_NE(sub, nullptr);
  for (const int altura : {768, 560}) {
    SCOPED_TRACE(altura);
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    sub->showNormal();
    sub->resize(tabela->tamanhoNatural() + sub->size() - tabela->size());
    sub->mdiArea()->window()->resize(1024, altura);
    QApplication::processEvents();
    mostraRecibo(a);
    pasta(QStringLiteral("Linhas"));
    QApplication::processEvents();
    auto *grelha = tabela->findChild<LayoutGrid *>(QStringLiteral("GridDetalhes_0"));
    ASSERT_NE(grelha, nullptr);
    QTreeView *linhas = grelha->tableView();
    ASSERT_GE(linhas->model()->rowCount(), 30);
    int linha = 0;
    for (int c = 0; c < linhas->model()->columnCount() && linha <= 0; ++c)
      linha = linhas->visualRect(linhas->model()->index(0, c)).height();
    ASSERT_GT(linha, 0);
    const bool todaAArea = sub->isMaximized() || sub->height() >= sub->mdiArea()->viewport()->height();
    EXPECT_TRUE(linhas->viewport()->height() >= 5 * linha || todaAArea)
        << "the lines grid shows " << linhas->viewport()->height() << " px of " << linha << " px lines in a frame of "
        << sub->height() << " px, the area has " << sub->mdiArea()->viewport()->height();
    const QStringList faltas = aspecto::verifica(tabela, QStringLiteral("frmRecibos (muitas linhas)"));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
  }
}

// The list's columns centred where the list centres them, and the amounts in
// the working year's money format (three decimals here): "A Receber" in the
// list, the card's summary of a processed slip, and the zeros of a slip whose
// processing was annulled.
TEST_P(RecibosFluxo, TheListAndTheSummaryShowTheYearsMoneyFormatAndTheirAlignments) {
  Cls2004Ano::atual().setFormatoMoeda(QStringLiteral("#,##0.000:3"));
  ScriptedDialogs dialogos;
  const int a = processaMaior(dialogos);
  ASSERT_GT(a, 0);
  LayoutGrid *lista = tabela->Grelha();
  constexpr GridAlignment E = GridAlignment::Left, C = GridAlignment::Centre, D = GridAlignment::Right;
  const struct {
    const char *chave;
    GridAlignment cabecalho, celulas;
  } alinhadas[] = {{"Registo", C, C},      {"DataIniPeriodo", C, C}, {"DataFimPeriodo", C, C}, {"TOTA", C, D},
                   {"ExportRec", C, C},    {"CTRPessoa", C, D},      {"ExternaPessoa", C, C},  {"IdCategoria", E, E},
                   {"ControloUser", C, E}, {"ControloData", C, C},   {"NomePessoa", E, E}};
  for (const auto &c : alinhadas) {
    const GridColumn coluna = lista->column(QString::fromLatin1(c.chave));
    EXPECT_EQ(coluna.headerAlignment, c.cabecalho) << c.chave;
    EXPECT_EQ(coluna.textAlignment, c.celulas) << c.chave;
  }
  const QRegularExpression tresCasas(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{3}$"));
  QString receber;
  for (int r = 0; r < lista->rowCount(); ++r)
    if (lista->value(r, QStringLiteral("NumRecibo")).toInt() == a)
      receber = lista->text(r, QStringLiteral("TOTA"));
  EXPECT_TRUE(tresCasas.match(receber).hasMatch()) << "A Receber: " << receber.toStdString();
  EXPECT_NE(receber, QStringLiteral("0,000"));

  mostraRecibo(a);
  const auto resumo = [this] {
    QStringList r;
    for (int i = 0; i < 13; ++i)
      r << controlo<QLineEdit>(QStringLiteral("ecrResumo_%1").arg(i).toLatin1().constData())->text();
    return r;
  };
  for (const QString &v : resumo())
    EXPECT_TRUE(tresCasas.match(v).hasMatch()) << v.toStdString();
  // Annulled: no summary left, every box at zero.
  clica("BotaoOp_1");
  ASSERT_EQ(estadoDe(a), 0);
  EXPECT_EQ(resumo(), QStringList(13, QStringLiteral("0,000")));
}

// Unsaved changes on the card: LISTAR, and closing the window, ask OK or
// Cancel under the stop sign in the window's title; Cancel keeps the card as
// typed, OK on LISTAR goes to the list without saving.
TEST_P(RecibosFluxo, LeavingUnsavedChangesAsksOkOrCancelUnderTheStopSign) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpProcessamento", 1, "Gerir R&ecibos");
  p = tabela->Parte<PainelRecibos>();
  ASSERT_NE(p, nullptr);
  const int a = conta(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos"));
  mostraRecibo(a);
  pasta(QStringLiteral("Funcionário "));
  auto *obs = controlo<QLineEdit>("EcrTxt_5");
  escreveCaixa(obs, QStringLiteral("Nota"));
  saiCaixa();
  const SaidaPerguntada casos[] = {
      {"LISTAR", [this] { carrega("LISTAR"); },
       QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"),
       CV2004RotinasBase::PerguntaOkCancelar},
      {"fechar", [this] { tabela->parentWidget()->close(); },
       QStringLiteral("Alterações de dados não estão gravadas. \rConfirma a saída ?"),
       CV2004RotinasBase::PerguntaOkCancelar},
  };
  for (const SaidaPerguntada &c : casos)
    saidaCancelada(dialogos, c);
  EXPECT_EQ(obs->text(), QStringLiteral("Nota"));
  dialogos.clear();
  dialogos.answer(true, QStringLiteral("Deseja Continuar ?"));
  carrega("LISTAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE ObsMapaSS = 'Nota'")), 0);
}

// PRINT1 on the card's side bar previews only a slip with computed lines: an
// open slip not yet computed shows nothing and says nothing; once processed,
// its preview opens.
TEST_P(RecibosFluxo, PrintOnePreviewsOnlyASlipWithComputedLines) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpProcessamento", 1, "Gerir R&ecibos");
  p = tabela->Parte<PainelRecibos>();
  ASSERT_NE(p, nullptr);
  const int a = conta(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos"));
  mostraRecibo(a);
  ASSERT_EQ(tabela->Detalhe(0)->Grelha()->rowCount(), 0);
  const auto previa = [](int esperas) {
    frm2004ArPreview *aberta = nullptr;
    for (int i = 0; i < esperas && !aberta; ++i) {
      for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frm2004ArPreview *>(t))
          aberta = v;
      if (!aberta)
        QTest::qWait(10);
    }
    return aberta;
  };
  barra("PRINT1", "FICHA");
  EXPECT_EQ(previa(20), nullptr) << "a slip without computed lines previewed";
  EXPECT_TRUE(dialogos.messages().isEmpty());
  clica("BotaoOp_0");
  ASSERT_EQ(estadoDe(a), 1);
  ASSERT_GT(tabela->Detalhe(0)->Grelha()->rowCount(), 0);
  // The year's standard model, configured as the slip model.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo, TipoModelo) VALUES "
                                           "('RECBASE', 'Recibo Standard da Aplicação', 0)")))
      << ligacao->lastError().toStdString();
  ConfigBase::daSessao().setModeloRecibo(QStringLiteral("RECBASE"));
  barra("PRINT1", "FICHA");
  frm2004ArPreview *v = previa(300);
  ASSERT_NE(v, nullptr) << "no preview of the processed slip";
  v->close();
  delete v;
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(RecibosFluxo);

} // namespace
} // namespace mainteste
