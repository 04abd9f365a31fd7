// The application context: the internal id, the owner copied into the
// working company when it is not operational, and the version texts.
#include "ClsAppContexto.h"
#include "core/Sessao.h"

#include <gtest/gtest.h>

namespace {

// The fixture gives the tests one way to the context object of the session in force and clears
// that object around them. The tests fill it through setters, trigger the work that derives values
// (DefineTitulos, setOperacional, a change of session) and read the outcome through getters.
class ContextoAplicacao : public ::testing::Test {
protected:
  // The object outlives a single test, so it is reset on the way in as well as on the way out; the
  // first test below expects a context no earlier code has filled.
  void SetUp() override { ClsAppContexto::repor(); }
  void TearDown() override { ClsAppContexto::repor(); }
  // Asks atual() again at every call instead of keeping a reference: after Sessao::definir the
  // same call reaches another object, which EachSessionHasItsOwn depends on.
  ClsAppContexto &ctx() { return ClsAppContexto::atual(); }
};

TEST_F(ContextoAplicacao, BeforeTheFirstLogInTheContextIsEmpty) {
  EXPECT_EQ(ctx().AppIDInterna(), 0);
  EXPECT_TRUE(ctx().AppTitulo().isEmpty());
  // Without a title the name is the bare program name; DefineTitulos later appends " - " and the
  // title to it.
  EXPECT_EQ(ctx().AppNome(), QStringLiteral("Corvalume"));
  // An unset company id is -1 while an unset application id is 0, so the two cannot be tested for
  // emptiness in the same way.
  EXPECT_EQ(ctx().EmpresaID(), -1);
  EXPECT_FALSE(ctx().Operacional());
  EXPECT_FALSE(ctx().AppLigacao());
  EXPECT_EQ(ctx().Motor(), nullptr);
  // These three flags start true, unlike Operacional and AppLigacao above.
  EXPECT_TRUE(ctx().Gabinete() && ctx().custos() && ctx().GerirDoc());
  EXPECT_EQ(ctx().MoedaBase(), 0);
  EXPECT_EQ(ctx().LicencaMoedaSigla(), QStringLiteral("€"));
  ctx().setAppID(4);
  EXPECT_EQ(ctx().AppIDInterna(), 4);
}

TEST_F(ContextoAplicacao, VersionTextsOfTheProgram) {
  // VersaoInicial pads just the first number, to four digits: 7 becomes 0007, while the last
  // number 2 stays 2.
  EXPECT_EQ(ClsAppContexto::VersaoInicial(2026, 1, 2), QStringLiteral("v2026.1.2"));
  EXPECT_EQ(ClsAppContexto::VersaoInicial(7, 3, 12), QStringLiteral("v0007.3.12"));
  // DefineTitulos pads the last number to two digits, so the same 2026, 1, 2 reads v2026.1.02 here
  // and v2026.1.2 from VersaoInicial. The two texts must not be compared with each other.
  ctx().DefineTitulos(2026, 1, 2);
  EXPECT_EQ(ctx().AppVersao(), QStringLiteral("v2026.1.02"));
  EXPECT_EQ(ctx().AppTitulo(), QStringLiteral("Quorvent v2026.1.02"));
  EXPECT_EQ(ctx().AppNome(), QStringLiteral("Corvalume - Quorvent v2026.1.02"));
  // A second call replaces the version instead of adding to it, and a last number of two digits
  // gets no padding.
  ctx().DefineTitulos(2026, 1, 12);
  EXPECT_EQ(ctx().AppVersao(), QStringLiteral("v2026.1.12"));
}

TEST_F(ContextoAplicacao, NotOperationalMakesTheOwnerTheWorkingCompany) {
  ClsAppContexto &c = ctx();
  // A company loaded for work...
  c.setAppEmpID(12);
  c.setEmpresaCOD(QStringLiteral("0012"));
  c.setAppEmpresa(QStringLiteral("Cliente Lda"));
  c.setAppEmpTelefone(QStringLiteral("210000000"));
  c.setAppEmpObs(QStringLiteral("Segunda linha"));
  c.setAppEmpNIFGerente(QStringLiteral("111111111"));
  c.setAppEmpEmailTO(QStringLiteral("geral@cliente.pt"));
  c.setAppEmpCSRC(QStringLiteral("Lisboa"));
  c.setAppEmpPathFiles(QStringLiteral("/clientes/ficheiros"));
  // ...and the owner of the installation.
  c.setEmpresaNome(QStringLiteral("Gabinete Contas"));
  c.setEmpresaNCtr(QStringLiteral("500000000"));
  c.setEmpresaMorada(QStringLiteral("Rua A"));
  c.setEmpresaLocalidade(QStringLiteral("Porto"));
  c.setEmpresaCPostal(QStringLiteral("4000-001"));
  c.setEmpresaActividade(QStringLiteral("Contabilidade"));
  c.setEmpresaCAE(QStringLiteral("69200"));
  c.setEmpresaNSS(QStringLiteral("20000000000"));
  c.setEmpresaConservatoria(QStringLiteral("CRC Porto"));
  c.setEmpresaCapitalSocial(QStringLiteral("5000"));
  c.setEmpresaPathFiles(QStringLiteral("/gabinete/ficheiros"));
  c.setEmpresaPathImagens(QStringLiteral("/gabinete/imagens"));

  // Turning the flag on copies nothing: the working company keeps its own name and code.
  c.setOperacional(true);
  EXPECT_TRUE(c.Operacional());
  EXPECT_EQ(c.AppEmpresa(), QStringLiteral("Cliente Lda"));
  EXPECT_EQ(c.EmpresaCOD(), QStringLiteral("0012"));

  // The second round sets false on a context that is already not operational. The copy must give
  // the same result again and leave the owner's values it reads from intact.
  for (int vez = 0; vez < 2; ++vez) {
    c.setOperacional(false);
    EXPECT_FALSE(c.Operacional());
    EXPECT_EQ(c.AppEmpresa(), QStringLiteral("Gabinete Contas"));
    EXPECT_EQ(c.AppEmpNCtr(), QStringLiteral("500000000"));
    EXPECT_EQ(c.AppEmpMorada(), QStringLiteral("Rua A"));
    EXPECT_EQ(c.AppEmpLocal(), QStringLiteral("Porto"));
    EXPECT_EQ(c.AppEmpCPostal(), QStringLiteral("4000-001"));
    EXPECT_EQ(c.AppEmpActividade(), QStringLiteral("Contabilidade"));
    EXPECT_EQ(c.AppEmpCAE(), QStringLiteral("69200"));
    EXPECT_EQ(c.AppEmpNSS(), QStringLiteral("20000000000"));
    EXPECT_EQ(c.AppEmpConservatoria(), QStringLiteral("CRC Porto"));
    EXPECT_EQ(c.AppEmpCapitalSocial(), QStringLiteral("5000"));
    EXPECT_EQ(c.AppEmpPathFiles(), QStringLiteral("/gabinete/ficheiros"));
    EXPECT_EQ(c.AppEmpPathImagens(), QStringLiteral("/gabinete/imagens"));
    // The code is cleared, not copied: an empty EmpresaCOD is how the installation itself is known
    // to be the working company.
    EXPECT_TRUE(c.EmpresaCOD().isEmpty());
    // Outside the copy the last company's values stay.
    EXPECT_EQ(c.AppEmpID(), 12);
    EXPECT_EQ(c.AppEmpTelefone(), QStringLiteral("210000000"));
    EXPECT_EQ(c.AppEmpObs(), QStringLiteral("Segunda linha"));
    EXPECT_EQ(c.AppEmpNIFGerente(), QStringLiteral("111111111"));
    EXPECT_EQ(c.AppEmpEmailTO(), QStringLiteral("geral@cliente.pt"));
    EXPECT_EQ(c.AppEmpCSRC(), QStringLiteral("Lisboa"));
  }
}

TEST_F(ContextoAplicacao, OneObjectForTheWholeRun) {
  ClsAppContexto *primeiro = &ctx();
  ctx().setEmpresaID(7);
  // Compares addresses, not values, so a context rebuilt with the same contents would fail here.
  EXPECT_EQ(&ctx(), primeiro);
  EXPECT_EQ(ClsAppContexto::atual().EmpresaID(), 7);
}

// Each session has its own: a test's session starts empty and leaves the
// program's (and another test's) as they were, a reset included.
TEST_F(ContextoAplicacao, EachSessionHasItsOwn) {
  ctx().setEmpresaID(3);
  // definir() is given their addresses, so both must live until the last definir(nullptr) of this
  // test.
  Sessao a, b;
  Sessao::definir(&a);
  EXPECT_EQ(ctx().EmpresaID(), -1);
  ctx().setEmpresaID(7);
  Sessao::definir(&b);
  EXPECT_EQ(ctx().EmpresaID(), -1);
  ctx().setEmpresaID(9);
  // Resets the context of b alone: afterwards a still answers 7 and the program's own context
  // still answers 3.
  ClsAppContexto::repor();
  EXPECT_EQ(ctx().EmpresaID(), -1);
  Sessao::definir(&a);
  EXPECT_EQ(ctx().EmpresaID(), 7);
  // With no session defined the program's own context answers again, and it is the one that
  // TearDown then resets.
  Sessao::definir(nullptr);
  EXPECT_EQ(ctx().EmpresaID(), 3);
}

} // namespace
