// The Balanço Social codes ("&Tabelas" > "Outras" > "Balanço Social") as a
// clerk keeps them, on both engines: an empty table opens on a new card; a
// code created, found, changed, listed and printed; refused deletion while an
// absence carries it, and deleted once free.
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "core/Sessao.h"
#include "declarations/frmBSocial2002.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "shell/RecordWindow.h"
#include "tables/RegistoEmUso.h"

#include <QLabel>
#include <QLineEdit>

using namespace mainteste;

namespace {

class BalancoSocialFluxo : public TabelaFluxo {
protected:
  void SetUp() override { monta({"BalancoSocial", "Faltas"}, frmBSocial2002::Classe, frmBSocial2002::Regista, {}); }
  QVariant codigo(const QString &c, const char *coluna) {
    return ligacao->scalar(
        QStringLiteral("SELECT %1 FROM BalancoSocial WHERE CodBalancoSocial = ?").arg(QLatin1String(coluna)), {c});
  }
  QLineEdit *designacao() { return controlo<QLineEdit>("EcrTxt_0"); }
};

TEST_P(BalancoSocialFluxo, AClerkKeepsTheSocialBalanceCodesFromTheMenu) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOutras", 9, "Balanço Social");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Códigos de Balanço Social"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista de Cód. Balanço Social"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Códigos Balanço Social"));
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);

  // Created: ten characters of code at most.
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("BS01234567890"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("BS01234567"));
  escreveCaixa(tabela->Codigo(), QStringLiteral("D01"));
  saiCaixa();
  escreveCaixa(designacao(), QStringLiteral("Doenca"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(codigo(QStringLiteral("D01"), "DescBalancoSocial").toString(), QStringLiteral("Doenca"));
  EXPECT_EQ(codigo(QStringLiteral("D01"), "Registo").toDate(), Sessao::atual().DataTrabalho);
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("G01"));
  saiCaixa();
  QTest::keyClicks(designacao(), QStringLiteral("Greve"));
  carrega("GRAVAR");

  // Found and changed.
  mostra(QStringLiteral("D01"));
  escreveCaixa(designacao(), QStringLiteral("Doenca natural"));
  carrega("GRAVAR");
  EXPECT_EQ(codigo(QStringLiteral("D01"), "DescBalancoSocial").toString(), QStringLiteral("Doenca natural"));
  EXPECT_EQ(codigo(QStringLiteral("D01"), "ControloUser").toString(), QStringLiteral("RUI"));

  // Listed by code and printed.
  carrega("LISTAR");
  EXPECT_EQ(coluna(tabela->Grelha(), "CodBalancoSocial"), (std::vector<std::string>{"D01", "G01"}));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia(tabela);
  tabela->window()->activateWindow();
  for (const char *s : {"Lista de Cód. Balanço Social", "Doenca natural", "G01", "Greve"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // An absence carries the code by its id: it stays; once free it goes.
  const int id = codigo(QStringLiteral("D01"), "IdBalancoSocial").toInt();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdBalancoSocial) VALUES (1, ?)"), {id}));
  mostra(QStringLiteral("D01"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(codigo(QStringLiteral("D01"), "IdBalancoSocial").isValid());
  exec("DELETE FROM Faltas");
  mostra(QStringLiteral("D01"));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(codigo(QStringLiteral("D01"), "IdBalancoSocial").isValid());
}

INSTANTIATE_TEST_SUITE_P(Engines, BalancoSocialFluxo, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         [](const ::testing::TestParamInfo<DbEngine> &i) {
                           return testdb::engineName(i.param).toStdString();
                         });

} // namespace
