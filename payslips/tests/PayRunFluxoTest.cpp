// A month's pay run end to end on both engines, as a clerk goes through it:
// the pay-run dialog generates the period's normal slips for a company with
// standing pay, deductions, absences, holidays and movements, and one
// additional slip; the period is processed; a slip is annulled and processed
// again; the period is closed from the dialog and reopened; Redo rebuilds one
// slip under its number.
#include "JanelaRecibosFixture.h"
#include "payslips/clsFinalRecibo.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/frmFechaPeriodo.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/tests/RecusaTeste.h"
#include "payslips/tests/UtilizadorTeste.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

constexpr int kPeriodo = 3;
constexpr int kUltimoRecibo = 41;

// The run's dialogs, and what the bar shows and the label says when each is
// shown (the last: the run's failure).
class DialogosDaBarra : public ScriptedDialogs {
public:
  explicit DialogosDaBarra(QWidget &janela) : janela_(janela) {}
  bool message(const MessageRequest &pedido) override {
    const auto *b = janela_.findChild<QProgressBar *>(QStringLiteral("Bar"));
    const auto *l = janela_.findChild<QLabel *>(QStringLiteral("lblFuncAct"));
    barra = b && b->isVisible() ? b->value() : -1;
    rotulo = l ? l->text() : QString(); // in the Redo frame, hidden while the list frame shows the run
    return ScriptedDialogs::message(pedido);
  }
  int barra = -1;
  QString rotulo;

private:
  QWidget &janela_;
};

class PayRunFluxoTest : public JanelaRecibosTest {
protected:
  void SetUp() override {
    JanelaRecibosTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ? WHERE IdConf = 1"), {kUltimoRecibo});
  }

  template <class T> T *filho(const QString &nome) {
    T *c = d->findChild<T *>(nome);
    EXPECT_NE(c, nullptr) << nome.toStdString();
    return c;
  }
  void clica(const QString &nome) {
    auto *b = filho<QAbstractButton>(nome);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << nome.toStdString();
    // A radio button answers on its indicator and text only.
    QTest::mouseClick(b, Qt::LeftButton, {}, qobject_cast<QRadioButton *>(b) ? QPoint(8, b->height() / 2) : QPoint());
    QApplication::processEvents();
  }
  void escreve(const QString &nome, const QString &texto) {
    // The runs' notices and the modal windows take the focus away for a while.
    d->activateWindow();
    QApplication::processEvents();
    escreveCaixa(filho<QWidget>(nome), texto);
    saiCaixa();
  }
  // The counts of the period's row: all, open, processed, closed.
  QString contagem() {
    for (int r = 0; r < d->Grelha()->rowCount(); ++r)
      if (d->Grelha()->text(r, QStringLiteral("NumPeriodo")).trimmed().toInt() == kPeriodo) {
        d->Grelha()->setCurrentRow(r);
        QApplication::processEvents();
        QStringList t;
        for (const char *c : {"TOTA", "ABERTO", "PROCESSADO", "ENCERRADO"})
          t << d->Grelha()->text(r, QString::fromLatin1(c)).trimmed();
        return t.join(QLatin1Char(' '));
      }
    return QString();
  }
  QString n(int v) { return QString::number(v); }

  // What a slip is made of: its rows in every slip table and its totals.
  QString retrato(int numero) {
    const QVariant id = conn->scalar(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumRecibo = ?"), {numero});
    if (!id.isValid())
      return QStringLiteral("sem recibo");
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT TAbonos, TDescontos, TotalNaoOficial, TotalSSPessoa, TotalIRS, "
                                           "TSujSS, TSujIRS FROM ResumoRecibo WHERE IdRecibo = ?"),
                            {id}));
    QStringList t;
    if (q.next())
      for (int c = 0; c < 7; ++c)
        t << Money::fromVariant(q.value(c)).toString();
    t << n(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE IdRecibo = ?"), {id}));
    t << n(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE IdRecibo = ?"), {id}));
    return t.join(QLatin1Char(' '));
  }

  // Generate from the dialog's Generate frame with what `opcoes` sets there.
  void gera(const std::function<void()> &opcoes, ScriptedDialogs &dialogos) {
    clica(QStringLiteral("botao_3"));
    ASSERT_EQ(d->MolduraVisivel(), 1);
    if (opcoes)
      opcoes();
    dialogos.answer(true, QStringLiteral("Confirma a Operação de Gerar Novos Recibos?"));
    clica(QStringLiteral("botao_5"));
    EXPECT_EQ(d->MolduraVisivel(), 0);
  }

  // The Redo frame set for the one slip `numero`, its question answered yes;
  // the clerk then presses Redo.
  void refazerUm(int numero, ScriptedDialogs &dialogos) {
    clica(QStringLiteral("botao_4"));
    ASSERT_EQ(d->MolduraVisivel(), 2);
    clica(QStringLiteral("OptRecibo_1"));
    escreve(QStringLiteral("EcrTxtRec_0"), n(numero));
    escreve(QStringLiteral("EcrTxtRec_1"), n(numero));
    dialogos.answer(true, QStringLiteral("Confirma a Operação de Refazer Recibos?"));
  }

  // The pay-run dialog on the period, as the menu opens it.
  void abre() {
    d = std::make_unique<frmGeraRecibos>();
    d->myCaption = QStringLiteral("Período de Processamento");
    d->myPeriodo = kPeriodo;
    d->setCustos(false);
    d->resize(d->sizeHint().expandedTo(QSize(980, 560)));
    d->show();
    QApplication::processEvents();
  }

  // The period's normal slips generated from the dialog.
  void geraNormais() {
    ScriptedDialogs dialogos;
    gera({}, dialogos);
    EXPECT_EQ(dialogos.messages().size(), 1) << dialogos.messages().value(1).text.toStdString();
  }

  // Everyone due a slip has one, numbered in employee-number order, with its
  // hours row, header and input lines; the list's cursor stayed on the period.
  void confirmaNormais() {
    EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")),
              kUltimoRecibo + e.comRecibo);
    {
      QSqlQuery q;
      ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT R.NumRecibo, F.NumPessoa FROM Recibos R JOIN Funcionario F "
                                                "ON F.IdPessoa = R.IdPessoa ORDER BY R.NumRecibo")));
      int anterior = 0, numero = kUltimoRecibo;
      while (q.next()) {
        EXPECT_EQ(q.value(0).toInt(), ++numero);
        EXPECT_GT(q.value(1).toString().toInt(), anterior) << "slip " << numero;
        anterior = q.value(1).toString().toInt();
      }
    }
    for (const char *t : {"HorasRecibo", "RecibosReclass"})
      EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), e.comRecibo) << t;
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl")), e.comRecibo);
    // The list's cursor stayed on the period.
    EXPECT_EQ(d->Grelha()->text(d->Grelha()->currentRow(), QStringLiteral("NumPeriodo")).trimmed(), n(kPeriodo));
  }

  // A second normal run finds nobody left.
  void segundaGeracaoNaoAchaNinguem() {
    {
      ScriptedDialogs dialogos;
      dialogos.answer(true).acknowledge(QStringLiteral("Não Existem Novos Recibos de Funcionários."));
      clica(QStringLiteral("botao_3"));
      clica(QStringLiteral("botao_5"));
    }
    EXPECT_EQ(contagem(), n(e.comRecibo) + " " + n(e.comRecibo) + " 0 0");
  }

  // An additional slip for employee 1, with its description and base code.
  void geraAdicional() {
    ScriptedDialogs dialogos;
    gera(
        [&] {
          clica(QStringLiteral("EcrOptPessoa_1"));
          escreve(QStringLiteral("EcrPessoa_0"), QStringLiteral("1"));
          escreve(QStringLiteral("EcrPessoa_1"), QStringLiteral("1"));
          clica(QStringLiteral("OptTipoRec_1"));
          escreve(QStringLiteral("TxtRecibo"), QStringLiteral("Subsidio de ferias"));
          auto *base = filho<QComboBox>(QStringLiteral("ComboRem"));
          base->setCurrentIndex(base->findData(e.idCodigo[EmpresaTeste::CodVencimento]));
        },
        dialogos);
    EXPECT_EQ(dialogos.messages().size(), 1) << dialogos.messages().value(1).text.toStdString();
  }

  // Processing fills the lines and summaries of every slip.
  void processaOPeriodo(clsProcessaRecibo &processa, int total, int &processados) {
    ASSERT_TRUE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), kPeriodo, &processados))
        << processa.MsgErro().toStdString();
    EXPECT_EQ(processados, total);
    d->CarregaPeriodos();
    EXPECT_EQ(contagem(), n(total) + " 0 " + n(total) + " 0");
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo")), total);
    for (int tipo : {1, 2})
      EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE TipoDescontoLinha = ?"), {tipo}), 0)
          << tipo;
  }

  // Slip `numero` annulled and processed again comes back as `antes` shows it.
  void anulaEProcessaDeNovo(clsProcessaRecibo &processa, int numero, const QString &antes) {
    const int id = conta(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumRecibo = ?"), {numero});
    ASSERT_TRUE(processa.AnulaReciboProcessado(UtilizadorTeste::comRecibos(), id)) << processa.MsgErro().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdRecibo = ?"), {id}), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos WHERE IdRecibo = ?"), {id}), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE IdRecibo = ?"), {id}), 0);
    ASSERT_TRUE(processa.ProcessaReciboRecl(UtilizadorTeste::comRecibos(), id)) << processa.MsgErro().toStdString();
    EXPECT_EQ(retrato(numero), antes);
    EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdRecibo = ?"), {id}), 1);
  }

  // The period closed through the close-period dialog (the pay-run list has
  // no key of its own for it): Generate and Redo are no longer offered.
  void fechaPeloDialogo(int total) {
    EXPECT_EQ(d->findChild<QPushButton *>(QStringLiteral("botao_10")), nullptr);
    quandoAbrir([](QWidget *m) {
      EXPECT_EQ(m->objectName(), "frmFechaPeriodo");
      QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    {
      ScriptedDialogs dialogos;
      dialogos.acknowledge(QStringLiteral("ENCERRAMENTO CONCLUÍDO COM SUCESSO."));
      frmFechaPeriodo f(d.get());
      f.AdoCn = d->AdoCn();
      f.Periodo = static_cast<short>(kPeriodo);
      f.exec();
    }
    d->CarregaPeriodos();
    EXPECT_EQ(contagem(), n(total) + " 0 0 " + n(total));
    EXPECT_FALSE(filho<QPushButton>(QStringLiteral("botao_3"))->isEnabled());
    EXPECT_FALSE(filho<QPushButton>(QStringLiteral("botao_4"))->isEnabled());
  }

  // Redo of one slip by its number: rebuilt open under the same number, with
  // its date; the others untouched.
  void refazUmNormal(int numero, int total) {
    const QString outro = retrato(numero + 1);
    const QString registo =
        conn->scalar(QStringLiteral("SELECT Registo FROM Recibos WHERE NumRecibo = ?"), {numero}).toString();
    {
      ScriptedDialogs dialogos;
      refazerUm(numero, dialogos);
      clica(QStringLiteral("botao_7"));
      EXPECT_EQ(dialogos.messages().size(), 1) << dialogos.messages().value(1).text.toStdString();
    }
    EXPECT_EQ(d->MolduraVisivel(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumRecibo = ?"), {numero}), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE NumRecibo = ?"), {numero}), 0);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Registo FROM Recibos WHERE NumRecibo = ?"), {numero}).toString(),
              registo);
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM RemReciboRecl WHERE NumRecibo = ?"), {numero}), 0);
    EXPECT_EQ(retrato(numero + 1), outro);
    // The list keeps the counts of before the run until it is loaded again.
    EXPECT_EQ(contagem(), n(total) + " 0 " + n(total) + " 0");
    d->CarregaPeriodos();
    EXPECT_EQ(contagem(), n(total) + " 1 " + n(total - 1) + " 0");
  }

  // The additional slip redone keeps its type and its description.
  void refazOAdicional(int total) {
    const int adicional = conta(QStringLiteral("SELECT NumRecibo FROM Recibos WHERE TipoRecibo = 1"));
    {
      ScriptedDialogs dialogos;
      refazerUm(adicional, dialogos);
      clica(QStringLiteral("botao_7"));
      EXPECT_EQ(dialogos.messages().size(), 1) << dialogos.messages().value(1).text.toStdString();
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumRecibo = ? AND TipoRecibo = 1 AND "
                                   "DescricaoRecibo = ?"),
                    {adicional, QStringLiteral("Subsidio de ferias")}),
              1);
    EXPECT_EQ(contagem(), n(total) + " 1 " + n(total - 1) + " 0");
    d->CarregaPeriodos();
    EXPECT_EQ(contagem(), n(total) + " 2 " + n(total - 2) + " 0");
  }

  std::unique_ptr<frmGeraRecibos> d;
};

TEST_P(PayRunFluxoTest, AMonthIsGeneratedProcessedClosedReopenedAndASlipRedone) {
  abre();
  ASSERT_TRUE(contagem().startsWith(QStringLiteral("S/ Recibos")));

  // 1. The normal slips: everyone due one, numbered in employee-number order.
  geraNormais();
  ASSERT_EQ(contagem(), n(e.comRecibo) + " " + n(e.comRecibo) + " 0 0");
  ASSERT_NO_FATAL_FAILURE(confirmaNormais());
  segundaGeracaoNaoAchaNinguem();

  // 2. An additional slip for employee 1, with its description and base code.
  geraAdicional();
  const int total = e.comRecibo + 1;
  ASSERT_EQ(contagem(), n(total) + " " + n(total) + " 0 0");
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE TipoRecibo = 1 AND IdPessoa = 1 AND "
                                 "DescricaoRecibo = ?"),
                  {QStringLiteral("Subsidio de ferias")}),
            1);

  // 3. Processing fills the lines and summaries of every slip.
  clsProcessaRecibo processa(ctx);
  int processados = 0;
  ASSERT_NO_FATAL_FAILURE(processaOPeriodo(processa, total, processados));

  // 4. A slip annulled and processed again comes back the same.
  const int numero = kUltimoRecibo + 2;
  const QString antes = retrato(numero);
  ASSERT_NO_FATAL_FAILURE(anulaEProcessaDeNovo(processa, numero, antes));

  // 5. The period closed from the dialog, then reopened.
  fechaPeloDialogo(total);
  clsFinalRecibo fim(ctx);
  ASSERT_TRUE(fim.ReabrirPeriodo(UtilizadorTeste::comRecibos(), kPeriodo)) << fim.MsgErro().toStdString();
  d->CarregaPeriodos();
  EXPECT_EQ(contagem(), n(total) + " 0 " + n(total) + " 0");

  // 6. Redo of one slip by its number, and of the additional slip.
  refazUmNormal(numero, total);
  refazOAdicional(total);
  // Processed again, the redone normal slip is the slip it was.
  ASSERT_TRUE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), kPeriodo, &processados))
      << processa.MsgErro().toStdString();
  EXPECT_EQ(processados, 2);
  EXPECT_EQ(retrato(numero), antes);
}

// The right is checked where the run happens: a dialog opened by a clerk who
// had it redoes nothing once the right is gone, and says why.
TEST_P(PayRunFluxoTest, RedoInAnOpenDialogChecksTheRightWhenItRuns) {
  abre();
  {
    ScriptedDialogs dialogos;
    gera({}, dialogos);
  }
  clsProcessaRecibo processa(ctx);
  ASSERT_TRUE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), kPeriodo)) << processa.MsgErro().toStdString();
  const int numero = kUltimoRecibo + 1;
  const QString antes = retrato(numero);
  direitoRecibos(false);
  {
    ScriptedDialogs dialogos;
    refazerUm(numero, dialogos);
    dialogos.acknowledge(QStringLiteral("Não tem permissão para utilizar esta opção."));
    clica(QStringLiteral("botao_7"));
    EXPECT_EQ(dialogos.messages().size(), 2);
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE NumRecibo = ?"), {numero}), 1);
  EXPECT_EQ(retrato(numero), antes);
  d->CarregaPeriodos();
  EXPECT_EQ(contagem(), n(e.comRecibo) + " 0 " + n(e.comRecibo) + " 0");
}

// A read of the prizes that fails during a run shows the error dialog with
// its stage and the reason, then asks whether to try again: Yes runs the read
// again, No ends the run, which keeps nothing.
TEST_P(PayRunFluxoTest, AFailingPrizeReadIsAskedAgainAndNoEndsTheRun) {
  abre();
  exec(QStringLiteral("ALTER TABLE ClasseF RENAME TO ClasseFFora"));
  const QString pergunta = QStringLiteral("Quer voltar a tentar?");
  const QString falha = QStringLiteral("(1)FALHA GRAVE - GERAR LINHAS DE PRÉMIOS");
  {
    ScriptedDialogs dialogos;
    clica(QStringLiteral("botao_3"));
    ASSERT_EQ(d->MolduraVisivel(), 1);
    dialogos.answer(true, QStringLiteral("Confirma a Operação de Gerar Novos Recibos?"))
        .answerError(false, falha)
        .answer(true, pergunta)
        .answerError(false, falha)
        .answer(false, pergunta)
        .acknowledge();
    clica(QStringLiteral("botao_5"));
    const QList<ScriptedDialogs::Shown> erros = dialogos.errors();
    ASSERT_EQ(erros.size(), 2);
    for (const ScriptedDialogs::Shown &e : erros) {
      EXPECT_EQ(e.text, falha);
      EXPECT_TRUE(e.errorDescription.startsWith(QStringLiteral("Falha ao ler as classes de prémios do período: ")))
          << e.errorDescription.toStdString();
    }
    const QList<ScriptedDialogs::Shown> mensagens = dialogos.messages();
    ASSERT_EQ(mensagens.size(), 4);
    for (int i : {1, 2}) {
      EXPECT_EQ(mensagens[i].text, pergunta);
      EXPECT_EQ(mensagens[i].kind, 5);
      EXPECT_EQ(mensagens[i].caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
    }
  }
  exec(QStringLiteral("ALTER TABLE ClasseFFora RENAME TO ClasseF"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo);
}

// A slip the database refuses inside a run's batch is the one the bar (and
// in Redo the label) stands on while the run's failure is told; the run
// keeps nothing.
TEST_P(PayRunFluxoTest, ASlipTheDatabaseRefusesIsTheOneTheBarShows) {
  abre();
  const int numero = kUltimoRecibo + 30;
  ASSERT_TRUE(RecusaTeste::cria(*conn, QStringLiteral("RecibosReclass"), QStringLiteral("INSERT"),
                                QStringLiteral("NEW.NumRecibo = %1").arg(numero)))
      << conn->lastError().toStdString();
  {
    DialogosDaBarra dialogos(*d);
    clica(QStringLiteral("botao_3"));
    dialogos.answer(true, QStringLiteral("Confirma a Operação de Gerar Novos Recibos?"))
        .acknowledge(QStringLiteral("Falha ao Inserir Registo de Recibo em Recibos Reclassificados."));
    clica(QStringLiteral("botao_5"));
    EXPECT_EQ(dialogos.barra, numero - kUltimoRecibo);
  }
  ASSERT_TRUE(RecusaTeste::retira(*conn, QStringLiteral("RecibosReclass"))) << conn->lastError().toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")), kUltimoRecibo);

  geraNormais();
  const int pessoa = conta(QStringLiteral("SELECT IdPessoa FROM Recibos WHERE NumRecibo = ?"), {numero});
  const QString codigo =
      conn->scalar(QStringLiteral("SELECT CodPessoa FROM Recibos WHERE NumRecibo = ?"), {numero}).toString().trimmed();
  const QString antes = retrato(numero);
  ASSERT_TRUE(RecusaTeste::cria(*conn, QStringLiteral("HorasRecibo"), QStringLiteral("INSERT"),
                                QStringLiteral("NEW.IdPessoa = %1").arg(pessoa)))
      << conn->lastError().toStdString();
  {
    DialogosDaBarra dialogos(*d);
    clica(QStringLiteral("botao_4"));
    ASSERT_EQ(d->MolduraVisivel(), 2);
    dialogos.answer(true, QStringLiteral("Confirma a Operação de Refazer Recibos?"))
        .acknowledge(QStringLiteral("Falha ao Inserir Registo de Horas no Recibo."));
    clica(QStringLiteral("botao_7"));
    EXPECT_EQ(dialogos.barra, numero - kUltimoRecibo);
    EXPECT_EQ(dialogos.rotulo, QStringLiteral("Recibo do Funcinário Nº.:") + codigo);
  }
  ASSERT_TRUE(RecusaTeste::retira(*conn, QStringLiteral("HorasRecibo"))) << conn->lastError().toStdString();
  EXPECT_EQ(retrato(numero), antes);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM HorasRecibo")), e.comRecibo);
}

QV_INSTANTIATE_DB_TEST(PayRunFluxoTest);

} // namespace
