// The logged-in user and the working year belong to the session: each
// session makes its own on the first read, and a reset starts the current
// session's again without touching another's.
#include "Cls2004Ano.h"
#include "cls2004UserGab.h"
#include "core/Sessao.h"

#include <gtest/gtest.h>

namespace {

class UtilizadorAnoSessao : public ::testing::Test {
protected:
  // The program's own session is the one these tests start and end on.
  void SetUp() override {
    cls2004UserGab::repor();
    Cls2004Ano::repor();
  }
  void TearDown() override {
    Sessao::definir(nullptr);
    cls2004UserGab::repor();
    Cls2004Ano::repor();
  }
  static cls2004UserGab &user() { return cls2004UserGab::atual(); }
  static Cls2004Ano &ano() { return Cls2004Ano::atual(); }
  // Marks the current session's user and year.
  static void marca(const char *codigo, const char *anoTexto, const char *formato) {
    user().setCodigo(QString::fromLatin1(codigo));
    user().setLeftMargin(900);
    ano().setAno(QString::fromLatin1(anoTexto));
    ano().setFormatoMoeda(QString::fromLatin1(formato));
  }
  static void esperaVazio() {
    EXPECT_TRUE(user().Codigo().isEmpty());
    EXPECT_EQ(user().LeftMargin(), 560.0f);
    EXPECT_TRUE(ano().Ano().isEmpty());
    EXPECT_TRUE(ano().FormatoMoeda().isEmpty());
    EXPECT_EQ(ano().CasasDecimais(), 0);
  }
  static void esperaMarcado(const char *codigo, const char *anoTexto, const char *formato, qint16 casas) {
    EXPECT_EQ(user().Codigo(), QString::fromLatin1(codigo));
    EXPECT_EQ(user().LeftMargin(), 900.0f);
    EXPECT_EQ(ano().Ano(), QString::fromLatin1(anoTexto));
    EXPECT_EQ(ano().FormatoMoeda(), QString::fromLatin1(formato).section(QLatin1Char(':'), 0, 0));
    EXPECT_EQ(ano().CasasDecimais(), casas);
  }
};

// A test's session starts with nobody logged in and no year; what it sets
// stays its own, a reset included, and the program's comes back as it was.
TEST_F(UtilizadorAnoSessao, EachSessionHasItsOwnUserAndYear) {
  marca("PRG", "2025", "#,##0.00:2");
  Sessao a, b;
  Sessao::definir(&a);
  {
    SCOPED_TRACE("a fresh session");
    esperaVazio();
  }
  marca("ANA", "2026", "#,##0.000:3");
  EXPECT_EQ(a.CodUtilizador, QStringLiteral("ANA")) << "the user's code names the session's log-in";
  Sessao::definir(&b);
  {
    SCOPED_TRACE("another fresh session");
    esperaVazio();
  }
  EXPECT_TRUE(b.CodUtilizador.isEmpty());
  marca("RUI", "2027", "#,##0.0:1");
  cls2004UserGab::repor();
  Cls2004Ano::repor();
  {
    SCOPED_TRACE("the reset session");
    esperaVazio();
  }
  Sessao::definir(&a);
  {
    SCOPED_TRACE("the first session again");
    esperaMarcado("ANA", "2026", "#,##0.000:3", 3);
  }
  Sessao::definir(nullptr);
  {
    SCOPED_TRACE("the program's session");
    esperaMarcado("PRG", "2025", "#,##0.00:2", 2);
  }
  EXPECT_EQ(Sessao::atual().CodUtilizador, QStringLiteral("PRG"));
}

// One object for the session: read twice, the same; a reset makes another.
TEST_F(UtilizadorAnoSessao, OneObjectForTheSessionUntilItsReset) {
  Sessao s;
  Sessao::definir(&s);
  cls2004UserGab *u = &user();
  Cls2004Ano *y = &ano();
  EXPECT_EQ(&user(), u);
  EXPECT_EQ(&ano(), y);
  user().setSupervisor(true);
  ano().setEstado(2);
  EXPECT_TRUE(cls2004UserGab::atual().Supervisor());
  EXPECT_EQ(Cls2004Ano::atual().Estado(), 2);
  cls2004UserGab::repor();
  Cls2004Ano::repor();
  EXPECT_FALSE(user().Supervisor());
  EXPECT_EQ(ano().Estado(), 0);
}

} // namespace
