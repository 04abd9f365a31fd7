// The NIF service client against a local stand-in: the account's credits, a
// purchase reference, and every way the service can fail, none of which may
// show the access key.
#include "ServicoNifFalso.h"

#include "core/Sessao.h"

#include <gtest/gtest.h>

namespace {

const QString Chave = QStringLiteral("k3y-S3CRETA-123");

class NifServico : public ::testing::Test {
protected:
  void SetUp() override { Sessao::definir(&sessao); }
  void TearDown() override { Sessao::definir(nullptr); }
  Sessao sessao;
  ServicoNifFalso servico;
};

TEST_F(NifServico, CreditsAreReadFromTheAnswer) {
  servico.corpo = R"({"credits":{"month":1000,"day":"50","hour":10,"minute":1,"paid":250}})";
  ClsNIFpt nif;
  ASSERT_TRUE(nif.GetDadosUso(Chave)) << nif.Mensagem().toStdString();
  EXPECT_EQ(nif.CreditsMes(), QStringLiteral("1000"));
  EXPECT_EQ(nif.CreditsDia(), QStringLiteral("50"));
  EXPECT_EQ(nif.CreditsHora(), QStringLiteral("10"));
  EXPECT_EQ(nif.CreditsMinuto(), QStringLiteral("1"));
  EXPECT_EQ(nif.CreditsPagos(), QStringLiteral("250"));
  ASSERT_EQ(servico.pedidos.size(), 1);
  EXPECT_EQ(ServicoNifFalso::valor(servico.pedidos[0], QStringLiteral("credits")), QStringLiteral("1"));
  EXPECT_EQ(ServicoNifFalso::valor(servico.pedidos[0], QStringLiteral("key")), Chave);
}

TEST_F(NifServico, APurchaseSendsTheInvoiceDataAsValuesAndReadsTheReference) {
  servico.corpo = R"({"mb":{"entity":"11249","reference":"123 456 789","amount":"1.00"}})";
  ClsNIFpt nif;
  const QString nome = QStringLiteral("Silva & Filhos+Cª, Lda.&key=outra");
  ASSERT_TRUE(nif.GetDadosMB(QStringLiteral("501234567"), nome, Chave, 100)) << nif.Mensagem().toStdString();
  EXPECT_EQ(nif.MBEntidade(), QStringLiteral("11249"));
  EXPECT_EQ(nif.MBReferencia(), QStringLiteral("123 456 789"));
  EXPECT_EQ(nif.MBValor(), Money::fromInt(1));
  ASSERT_EQ(servico.pedidos.size(), 1);
  const QString q = servico.pedidos[0];
  EXPECT_EQ(ServicoNifFalso::valor(q, QStringLiteral("buy")), QStringLiteral("100"));
  EXPECT_EQ(ServicoNifFalso::valor(q, QStringLiteral("invoice_nif")), QStringLiteral("501234567"));
  EXPECT_EQ(ServicoNifFalso::valor(q, QStringLiteral("invoice_name")), nome);
  EXPECT_EQ(ServicoNifFalso::valor(q, QStringLiteral("key")), Chave);
}

TEST_F(NifServico, FailuresComeBackAsATextThatNeverCarriesTheKey) {
  struct Caso {
    int estado;
    QByteArray corpo;
    const char *contem;
  };
  const Caso casos[] = {
      {500, "erro interno", "HTTP 500"},
      {200, "<html>não é json</html>", "Resposta inválida"},
      {200, R"({"result":"error","message":"Chave inválida"})", "Chave inválida"},
      {200, R"({"mb":{"entity":"","reference":"1"}})", "Resposta inválida"},
  };
  for (const Caso &c : casos) {
    servico.estado = c.estado;
    servico.corpo = c.corpo;
    ClsNIFpt nif;
    EXPECT_FALSE(nif.GetDadosMB(QStringLiteral("501234567"), QStringLiteral("X"), Chave, 100));
    EXPECT_TRUE(nif.Mensagem().contains(QString::fromUtf8(c.contem))) << nif.Mensagem().toStdString();
    EXPECT_FALSE(nif.Mensagem().contains(Chave));
  }
  servico.estado = 404;
  ClsNIFpt nif;
  EXPECT_FALSE(nif.GetDadosUso(Chave));
  EXPECT_FALSE(nif.Mensagem().contains(Chave));
}

TEST_F(NifServico, NothingIsSentWithoutAKeyOrToAPlainRemoteAddress) {
  ClsNIFpt nif;
  EXPECT_FALSE(nif.GetDadosUso(QStringLiteral("  ")));
  EXPECT_FALSE(nif.Mensagem().isEmpty());
  EXPECT_FALSE(nif.GetDadosMB(QStringLiteral("501234567"), QStringLiteral("X"), QString(), 100));
  EXPECT_TRUE(servico.pedidos.isEmpty());

  // The key would travel in the clear: refused before any connection.
  AppSettings::setInstallationKey(QLatin1String(ClsNIFpt::ChaveEndereco),
                                  QStringLiteral("http://nif.example.invalid/"));
  EXPECT_FALSE(nif.GetDadosUso(Chave));
  EXPECT_TRUE(nif.Mensagem().contains(QStringLiteral("HTTPS")));
}

TEST_F(NifServico, AServiceThatIsNotThereIsAFailure) {
  AppSettings::setInstallationKey(QLatin1String(ClsNIFpt::ChaveEndereco), QStringLiteral("http://127.0.0.1:1/"));
  ClsNIFpt nif;
  EXPECT_FALSE(nif.GetDadosUso(Chave));
  EXPECT_TRUE(nif.Mensagem().contains(QStringLiteral("serviço NIF"))) << nif.Mensagem().toStdString();
  EXPECT_FALSE(nif.Mensagem().contains(Chave));
}

} // namespace
