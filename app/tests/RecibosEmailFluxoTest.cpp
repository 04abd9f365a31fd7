// A clerk e-mails the month's slips with the mail account he configured, on
// both engines: the account (server, login, sealed password, blind copy) is
// saved in the installation's settings as the configuration window saves it,
// the program's own wiring reads it when the slips are sent, and "Enviar
// Recibos" of the pay-slip window's list sends every processed slip to an SMTP
// stand-in on 127.0.0.1. A setting changed afterwards is the one the next run
// uses.
#include "FluxoApoio.h"
#include "TabelaFluxo.h"
#include "app/Aplicacao.h"
#include "core/RotinasFicheiros.h"
#include "payroll/ConfigBase.h"
#include "payslips/frmEnviaRecMail.h"
#include "payslips/frmRecibos.h"
#include "payslips/tests/CelulasRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "platform/sys/tests/SmtpStandIn.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/cls2004GabSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace mainteste {
namespace {

constexpr int kPeriodo = 3;

class RecibosEmailFluxo : public TabelaFluxo {
protected:
  static void SetUpTestSuite() { fluxo::registaUmaVez(Aplicacao::registaModulos); }
  void SetUp() override {
    if (!monta({"Recibos"}, "frmRecibos", frmRecibos::Regista, {69}))
      return;
    if (HasFatalFailure())
      return;
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    QString erro;
    for (const QString &t : ano.tableNames()) {
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ano.table(t), &erro)) << erro.toStdString();
      // The company below brings its own rows; the print models stay as a new year has them.
      if (!ano.table(t)->seeds.isEmpty() && t != QLatin1String("Modelos")) {
        ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM ") + t)) << ligacao->lastError().toStdString();
      }
    }
    // The installation's settings live in the main database, here the same one.
    const SchemaCatalogue &principal = SchemaCatalogue::of(DatabaseKind::Main);
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *principal.table(QStringLiteral("Settings")), &erro))
        << erro.toStdString();
    EmpresaTeste::contexto(ctx, *ligacao, sessao.LigacaoAno);
    sessao.Configuracao = &ctx.Configuracao;
    EmpresaTeste::Opcoes o;
    o.funcionarios = 4;
    o.periodo = kPeriodo;
    ASSERT_TRUE(EmpresaTeste::preenche(*ligacao, o, e, erro)) << erro.toStdString();
    ASSERT_EQ(CelulasRecibo::geraPeriodo(ctx, kPeriodo, erro), e.comRecibo) << erro.toStdString();
    ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET EMailPessoa = 'func' || CAST(IdPessoa AS "
                                             "VARCHAR(10)) || '@exemplo.pt'")))
        << ligacao->lastError().toStdString();
  }
  void TearDown() override { TabelaFluxo::TearDown(); }
  // The mail account as the configuration window saves it.
  void guardaConta(quint16 porta, const QString &bcc) {
    cls2004GabSettings d;
    d.setEmailGlobal(true);
    d.setEmailSMTP(QStringLiteral("127.0.0.1:%1").arg(porta));
    d.setEmailConta(QStringLiteral("salarios@exemplo.pt"));
    d.setEmailUser(QStringLiteral("conta@exemplo.pt"));
    d.setEmailSenha(QStringLiteral("s3gredo"));
    d.setEmailBCC(bcc);
    ASSERT_TRUE(d.WriteSettings()) << d.MsgErro().toStdString();
  }
  QStringList destinatarios() {
    QStringList r;
    QSqlQuery q;
    EXPECT_TRUE(ligacao->query(q,
                               QStringLiteral("SELECT F.EMailPessoa FROM Recibos AS R INNER JOIN Funcionario AS F "
                                              "ON R.IdPessoa = F.IdPessoa WHERE R.NumPeriodo = ? ORDER BY "
                                              "R.NumRecibo"),
                               {kPeriodo}));
    while (q.next())
      r << QLatin1Char('<') + q.value(0).toString().trimmed() + QLatin1Char('>');
    return r;
  }
  // "Enviar Recibos" of the list, then "Enviar email(s)" in the window it opens, with the standard model
  // chosen (the year has none configured, so the window proposes none).
  void enviaDaLista(const QString &bccEsperado) {
    fluxo::modal([&] { barra("EEMAIL2", "LISTA"); },
                 [&](QWidget *m) {
                   auto *w = qobject_cast<frmEnviaRecMail *>(m);
                   ASSERT_NE(w, nullptr);
                   EXPECT_EQ(w->CaixaBcc()->text(), bccEsperado);
                   auto *modelos = w->findChild<QComboBox *>(QStringLiteral("EcrComboMod"));
                   ASSERT_NE(modelos, nullptr);
                   EXPECT_EQ(modelos->currentIndex(), -1);
                   const int base = modelos->findData(QStringLiteral("RECBASE"));
                   ASSERT_GE(base, 0);
                   modelos->setCurrentIndex(base);
                   emit modelos->activated(base);
                   QTest::mouseClick(w->BotaoEnviar(), Qt::LeftButton);
                   QTest::mouseClick(w->BotaoAbandonar(), Qt::LeftButton);
                 });
  }
  PayrollContext ctx;
  EmpresaTeste::Empresa e;
};

TEST_P(RecibosEmailFluxo, TheSlipsGoThroughTheAccountSavedInTheSettings) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpProcessamento", 1, "Gerir R&ecibos");
  if (HasFatalFailure())
    return;
  dialogos.answer(true, QStringLiteral("Confirma o processamento")).acknowledge(QStringLiteral("Recibos processados"));
  barra("PROCESSA", "LISTA");
  ASSERT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE EstadoRecibo = 1")).toInt(),
            e.comRecibo);
  const QStringList para = destinatarios();
  ASSERT_EQ(para.size(), e.comRecibo);

  // Nothing configured yet: each slip is refused for it, the closing notice names them, and nothing is sent.
  for (int i = 0; i < e.comRecibo; ++i)
    dialogos.acknowledge(QStringLiteral("O servidor de email (SMTP) não está configurado."));
  dialogos.acknowledge(QStringLiteral("Envio de mensagens concluído com falhas."));
  enviaDaLista(QString());
  EXPECT_EQ(dialogos.pending(), 0);

  SmtpStandIn servidor;
  guardaConta(servidor.port(), QStringLiteral("arquivo@exemplo.pt"));
  // The password is kept sealed, never in the clear.
  const QString guardada =
      ligacao->scalar(QStringLiteral("SELECT ValueKey FROM Settings WHERE IDKey = 504")).toString();
  EXPECT_FALSE(guardada.isEmpty());
  EXPECT_FALSE(guardada.contains(QStringLiteral("s3gredo")));

  dialogos.acknowledge(QStringLiteral("Envio de mensagens concluído com sucesso."));
  enviaDaLista(QStringLiteral("arquivo@exemplo.pt"));
  EXPECT_EQ(dialogos.pending(), 0);
  auto sessoes = servidor.sessions();
  ASSERT_EQ(int(sessoes.size()), e.comRecibo);
  for (size_t i = 0; i < sessoes.size(); ++i) {
    const SmtpStandIn::Session &s = sessoes.at(i);
    EXPECT_TRUE(s.authenticated);
    EXPECT_EQ(s.authUser, QByteArray("conta@exemplo.pt"));
    EXPECT_EQ(s.authPassword, QByteArray("s3gredo"));
    EXPECT_EQ(s.mailFrom, QByteArray("<salarios@exemplo.pt>"));
    EXPECT_EQ(s.recipients, QStringList({para.at(int(i)), QStringLiteral("<arquivo@exemplo.pt>")}));
    EXPECT_TRUE(s.data.contains("application/pdf")) << "the slip attached";
  }

  // No send is recorded, and the account changed in the settings (another server, no blind copy) is the one
  // the next run takes: it sends every slip again.
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM DocumentoSign")).toInt(), 0);
  SmtpStandIn outro;
  guardaConta(outro.port(), QString());
  dialogos.acknowledge(QStringLiteral("Envio de mensagens concluído com sucesso."));
  enviaDaLista(QString());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(servidor.sessions().size(), sessoes.size());
  sessoes = outro.sessions();
  ASSERT_EQ(int(sessoes.size()), e.comRecibo);
  EXPECT_EQ(sessoes.front().recipients, QStringList({para.first()}));
}

QV_INSTANTIATE_DB_TEST(RecibosEmailFluxo);

} // namespace
} // namespace mainteste
