// A listing that reads the accounting database linked to the working year and
// the document-management database of the installation's settings, on the
// program's own wiring and both engines: the year's card names its accounting
// database, the settings name the document database, and once the year is
// entered a listing's "[[CTB]]" and "[[PLIC]]" reach those databases.
#include "app/Aplicacao.h"

#include "app/Qvt2004Principal.h"
#include "app/frmMain.h"
#include "app/tests/ArranqueRealFixture.h"
#include "app/tests/FluxoApoio.h"
#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "listings/cls2022ListarFazSQL.h"
#include "listings/frm2004ListaPreview.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/ClsAppContexto.h"
#include "shell/cls2004ControloAnos.h"
#include "shell/cls2004GabSettings.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using namespace fluxo;

class ListagemBasesFluxo : public ArranqueComAnos {
protected:
  static void SetUpTestSuite() { fluxo::registaUmaVez(Aplicacao::registaModulos); }

  // A database beside the year's (a file of its folder, a schema of its
  // server) holding one table of one name.
  QString base(const QString &ligacaoAno, const char *tabela, const char *nome) {
    DbConnectionInfo info;
    EXPECT_TRUE(DbConnectionInfo::parse(ligacaoAno, info));
    info.database = testdb::uniqueName(QStringLiteral("lb")).toLower();
    basesCriadas << info.database;
    QString erro;
    auto c = DbConnection::open(info, {}, &erro, true);
    EXPECT_TRUE(c) << erro.toStdString();
    if (!c)
      return {};
    EXPECT_TRUE(c->exec(QStringLiteral("CREATE TABLE %1 (Nome VARCHAR(20))").arg(QLatin1String(tabela))));
    EXPECT_TRUE(c->exec(QStringLiteral("INSERT INTO %1 (Nome) VALUES (?)").arg(QLatin1String(tabela)),
                        {QString::fromUtf8(nome)}));
    return info.database;
  }
};

TEST_P(ListagemBasesFluxo, TheYearsAccountingAndTheDocumentDatabasesReachTheListing) {
  ScriptedDialogs dialogos;
  JanelasReais janelas;
  janelas.trabalho = [&](frmMain &m) {
    const QString ano = testdb::uniqueName(QStringLiteral("lba"));
    basesCriadas << ano;
    dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
    empresaComAno(m, ano);
    if (::testing::Test::HasFatalFailure())
      return;
    const QString ligacaoAno = CV2004RotinasBase::DecifraSenhaLigacao(
        CV2004RotinasBase::LigacaoComBase(Sessao::atual().LigacaoPrincipal, ano));
    const QString ctb = base(ligacaoAno, "Contas", "Conta 62");
    const QString plic = base(ligacaoAno, "Docs", "Recibo");
    ASSERT_FALSE(ctb.isEmpty());
    ASSERT_FALSE(plic.isEmpty());
    {
      auto p = DbConnection::open(Sessao::atual().LigacaoPrincipal);
      ASSERT_TRUE(p);
      ASSERT_TRUE(p->exec(QStringLiteral("UPDATE AnosInfo SET AnoAnterior = ? WHERE LigacaoCTB = ?"), {ctb, ano}))
          << p->lastError().toStdString();
    }
    cls2004GabSettings definicoes;
    ASSERT_TRUE(definicoes.ReadSettings(QStringLiteral("QVT")));
    definicoes.setBDPlic(plic);
    ASSERT_TRUE(definicoes.WriteSettings()) << definicoes.MsgErro().toStdString();

    entra(m, QStringLiteral("PAD1"), QStringLiteral("2026"));
    ASSERT_TRUE(ClsAppContexto::atual().AppLigacao());
    const ContextoSqlListagem ctx = frm2004ListaPreview::ContextosActuais().sql;
    EXPECT_EQ(ctx.bdCtb, ctb);
    EXPECT_EQ(ctx.bdPlic, plic);
    auto cn = DbConnection::open(Sessao::atual().LigacaoAno);
    ASSERT_TRUE(cn);
    cls2022ListarFazSQL sql(ctx);
    const QString consulta =
        sql.Prepara(QStringLiteral("SELECT Nome FROM [[CTB]].Contas UNION ALL SELECT Nome FROM [[PLIC]].Docs"), *cn);
    QSqlQuery q;
    ASSERT_TRUE(cn->query(q, consulta)) << consulta.toStdString() << " " << cn->lastError().toStdString();
    QStringList nomes;
    while (q.next())
      nomes << q.value(0).toString();
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Conta 62"), QStringLiteral("Recibo")}));

    // The year's tokens: the year entered, and "-xx-" in configuration mode.
    const auto anos = [] {
      QString t = QStringLiteral("#ANO# #ANO-1#");
      return cls2022ListarFazSQL(frm2004ListaPreview::ContextosActuais().sql).SubstituirConfiguracoes(t);
    };
    EXPECT_EQ(anos(), QStringLiteral("2026 2025"));
    // "#MES#" is the month of the log-in, even once the clock has moved on to another.
    {
      const int mesEntrada = Sessao::atual().MesListagens;
      ASSERT_GE(mesEntrada, 1);
      RelogioFixo outro(QDateTime(QDate(2026, mesEntrada % 12 + 1, 15), QTime(10, 0)));
      const Relogio *relogio = Sessao::atual().relogio;
      Sessao::atual().relogio = &outro;
      QString t = QStringLiteral("#MES#");
      EXPECT_EQ(cls2022ListarFazSQL(frm2004ListaPreview::ContextosActuais().sql).SubstituirConfiguracoes(t),
                QString::number(mesEntrada));
      Sessao::atual().relogio = relogio;
    }
    // The material requirements carry the working date the clerk moved, not the clock's.
    {
      const QDate antes = Sessao::atual().DataTrabalho;
      Sessao::atual().DataTrabalho = Sessao::atual().relogio->hoje().addDays(-40);
      EXPECT_EQ(frm2004ListaPreview::ContextosActuais().sql.diaTrabalho(), Sessao::atual().DataTrabalho);
      Sessao::atual().DataTrabalho = antes;
    }
    entra(m, QStringLiteral("PAD1"), cls2004ControloAnos::EntradaConfiguracao());
    EXPECT_EQ(anos(), QStringLiteral("-xx- -1"));

    // The workstation's "Utiliza a Impressora por defeito" reaches the listing's preview.
    const bool antes = Sessao::atual().ImpressaoDirecta;
    for (const bool defeito : {true, false}) {
      Sessao::atual().ImpressaoDirecta = defeito;
      EXPECT_EQ(frm2004ListaPreview::ContextosActuais().impressoraPadrao, defeito);
    }
    Sessao::atual().ImpressaoDirecta = antes;
  };
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
}

QV_INSTANTIATE_DB_TEST(ListagemBasesFluxo);

} // namespace
