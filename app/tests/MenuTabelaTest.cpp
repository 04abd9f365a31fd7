// The rule of the menu table without widgets: which entries and buttons the
// adjustment shows to each kind of user, and that every window the table
// opens demands, in the window registry, what its entries demand.
#include "app/MenuTabela.h"
#include "forms/RegistoJanelas.h"

#include <QSet>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace MenuTabela;

struct Utilizador {
  const char *nome;
  Direitos::Factos factos;
  int ano;
};

Direitos::Factos factos(bool supervisor, const QSet<int> &direitos, bool ligado, bool operacional = true,
                        bool cfgEmp = false, bool cfgAno = false) {
  Direitos::Factos f;
  f.supervisor = supervisor;
  f.direitos = [direitos](int n) { return direitos.contains(n); };
  f.ligado = ligado;
  f.operacional = operacional;
  f.cfgEmp = cfgEmp;
  f.cfgAno = cfgAno;
  return f;
}

// The kinds of user, one column each in the table below.
const QSet<int> kDireitos = {4, 16, 35, 57, 69};
const Utilizador kUtilizadores[] = {
    {"supervisor", factos(true, {}, true), 2026},
    {"supervisor sem ano", factos(true, {}, false), 0},
    {"com direitos", factos(false, kDireitos, true), 2026},
    {"sem direitos", factos(false, {}, true), 2026},
    {"com direitos sem ano", factos(false, kDireitos, false), 0},
    {"configura empresas", factos(false, {}, true, true, true, false), 2026},
    {"configura anos", factos(false, {}, true, true, false, true), 2026},
    {"configura anos sem empresa", factos(false, {}, false, false, false, true), 0},
    {"tabelas de 2023", factos(false, {35}, true), 2023},
};

// S shown, O hidden, - left as it was; one letter per user above.
const struct {
  const char *array; // nullptr: a toolbar button
  int indice;
  const char *chave;
  const char *esperado;
} kCasos[] = {
    {"mnuOpFunc", 2, nullptr, "S-SO-OO-O"},      // right 57, with a year
    {"mnuOpFunc", 1, nullptr, "SSOOSOOSO"},      // right 55; the one item kept without a year
    {"mnuOpTabEstado", 1, nullptr, "O-OO-OO-S"}, // right 35 in 2023 only
    {"mnuCFGGeral", 1, nullptr, "SOSOOOOOO"},    // right 4 and a year
    {"mnuCFGGeral", 3, nullptr, "SOOOOOOOO"},    // supervisors with a year
    {"mnuCFGGeral", 14, nullptr, "SSOOOOOOO"},   // right 1, with or without a year
    {"mnuOpEspeciais", 6, nullptr, "OSOOSOOOO"}, // right 16 and no year
    {"mnuCFGGeral", 19, nullptr, "SSOOOSOOO"},   // companies register: CfgEmp
    {"mnuCFGGeral", 18, nullptr, "SSOOOOSOO"},   // years register: CfgAno with the company loaded
    {"mnuGeralOp", 4, nullptr, "SSSSSSSOS"},     // change of year: the company loaded
    {"mnuGeralOp", 1, nullptr, "SOSSOSSOS"},     // year information: a year
    {"mnuGeralOp", 13, nullptr, "---------"},    // leave: untouched
    {"mnuOpMapas", 6, nullptr, "S-SS-SS-S"},     // open to all with a year
    {nullptr, -1, "PESSOA", "SOSOOOOOO"},        // right 57 and a year
    {nullptr, -1, "RECIBOS", "SOSOOOOOO"},       // right 69 and a year
    {nullptr, -1, "EMPRESA", "SSOOOSOOO"},       // CfgEmp
    {nullptr, -1, "ANO", "SSOOOOSOO"},           // CfgAno with the company loaded
    {nullptr, -1, "HELP", "---------"},
};

TEST(MenuTabelaTest, EachKindOfUserSeesTheEntriesTheirFactsAllow) {
  for (const auto &c : kCasos) {
    const Entrada *e = c.array ? entrada(QString::fromLatin1(c.array), c.indice) : botao(QString::fromLatin1(c.chave));
    ASSERT_NE(e, nullptr) << (c.array ? c.array : c.chave) << "(" << c.indice << ")";
    ASSERT_EQ(strlen(c.esperado), std::size(kUtilizadores));
    for (size_t u = 0; u < std::size(kUtilizadores); ++u) {
      const std::optional<bool> v = visivel(*e, kUtilizadores[u].factos, kUtilizadores[u].ano);
      const char obtido = !v ? '-' : (*v ? 'S' : 'O');
      EXPECT_EQ(obtido, c.esperado[u]) << (c.array ? c.array : c.chave) << "(" << c.indice << ") for "
                                       << kUtilizadores[u].nome;
    }
  }
}

// The gate of a tidied menu, or of a submenu inside it, by the item that opens it.
const Entrada *portaoDe(const char *nome, int indice) {
  for (const Arrumacao &a : arrumacao()) {
    if (QLatin1String(a.entrada) == QLatin1String(nome) && a.indice == indice)
      return &a.portao;
    for (const Submenu &s : a.submenus)
      if (QLatin1String(a.array) == QLatin1String(nome) && s.indice == indice)
        return &s.portao;
  }
  return nullptr;
}

TEST(MenuTabelaTest, TheTidyingShowsEachMenuToTheHoldersOfItsRight) {
  const QSet<int> menus = {0, 8, 18, 30, 34, 37, 41, 49, 54, 68, 74};
  const Utilizador utilizadores[] = {
      {"supervisor", factos(true, {}, true), 2026},
      {"supervisor sem ano", factos(true, {}, false), 0},
      {"todos os menus", factos(false, menus, true), 2026},
      {"todos os menus sem ano", factos(false, menus, false), 0},
      {"funcionarios e estado", factos(false, {54, 34}, true), 2026},
      {"sem direitos", factos(false, {}, true), 2026},
  };
  // S shown, O hidden (and left untidied), - no gate: tidied as it is.
  const struct {
    const char *item;
    int indice;
    const char *esperado;
  } casos[] = {
      {"mnuGeralOp", 10, "SSSSOO"},       // "&Configurar": right 0, with or without a year
      {"mnuGeralOp", 11, "SSSSOO"},       // "&Operações Especiais": right 8
      {"mnuGeral", -1, "------"},         //
      {"mnuBalanco", -1, "SOSOSS"},       // a year
      {"mnuMapas", -1, "SOSOOO"},         // right 74 and a year
      {"mnuProcessamento", -1, "SOSOOO"}, // right 68 and a year
      {"mnuFunc", -1, "SOSOSO"},          // right 54 and a year
      {"mnuTabelas", -1, "------"},       // its submenus decide
      {"mnuOpTabelas", 1, "SOSOOO"},      // right 18 and a year
      {"mnuOpTabelas", 3, "SOSOOO"},      // right 30
      {"mnuOpTabelas", 4, "SOSOSO"},      // right 34
      {"mnuOpTabelas", 5, "SOSOOO"},      // right 37
      {"mnuOpTabelas", 7, "SOSOOO"},      // right 49
      {"mnuOpTabelas", 8, "SOSOOO"},      // right 41
      {"mnuOpTabelas", 10, "------"},     // the user submenu: kept when the user menus fill it
      {"mnuOpFunc", 13, "------"},        // "Movimentos": its own entry decided
  };
  for (const auto &c : casos) {
    const Entrada *portao = portaoDe(c.item, c.indice);
    ASSERT_NE(portao, nullptr) << c.item << "(" << c.indice << ")";
    ASSERT_EQ(strlen(c.esperado), std::size(utilizadores));
    for (size_t u = 0; u < std::size(utilizadores); ++u) {
      const std::optional<bool> v = visivel(*portao, utilizadores[u].factos, utilizadores[u].ano);
      const char obtido = !v ? '-' : (*v ? 'S' : 'O');
      EXPECT_EQ(obtido, c.esperado[u]) << c.item << "(" << c.indice << ") for " << utilizadores[u].nome;
    }
  }
}

TEST(MenuTabelaTest, EveryTidiedMenuOpensTheArrayItNames) {
  QSet<QString> topos;
  for (const Topo &t : MenuTabela::topos())
    topos.insert(QString::fromLatin1(t.nome));
  for (const Arrumacao &a : arrumacao()) {
    SCOPED_TRACE(a.entrada);
    if (a.indice < 0) {
      const auto t = std::find_if(MenuTabela::topos().begin(), MenuTabela::topos().end(),
                                  [&](const Topo &t) { return QLatin1String(t.nome) == QLatin1String(a.entrada); });
      ASSERT_NE(t, MenuTabela::topos().end());
      EXPECT_STREQ(t->array, a.array);
      topos.remove(QString::fromLatin1(a.entrada));
    } else {
      const Entrada *e = entrada(QString::fromLatin1(a.entrada), a.indice);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->modo, Modo::Submenu);
      EXPECT_STREQ(e->alvo, a.array);
    }
    for (const Submenu &s : a.submenus) {
      const Entrada *e = entrada(QString::fromLatin1(a.array), s.indice);
      ASSERT_NE(e, nullptr) << a.array << "(" << s.indice << ")";
      EXPECT_EQ(e->modo, Modo::Submenu) << a.array << "(" << s.indice << ")";
      EXPECT_STREQ(e->alvo, s.array);
      for (const LegendaPais &l : s.legendas)
        EXPECT_NE(entrada(QString::fromLatin1(l.array), l.indice), nullptr) << l.array << "(" << l.indice << ")";
    }
  }
  // Every menu-bar menu is tidied but the window and help menus, which hold named items.
  EXPECT_EQ(topos, (QSet<QString>{QStringLiteral("mnuWindow"), QStringLiteral("mnuHelp")}));

  // In Angola the state tax is IRT.
  const Submenu &estado = arrumacao().back().submenus.at(2);
  ASSERT_STREQ(estado.array, "mnuOpTabEstado");
  ASSERT_EQ(estado.legendas.size(), 2u);
  EXPECT_EQ(legenda(estado.legendas[0], QStringLiteral("AO")), QStringLiteral("Estado/IRT"));
  EXPECT_EQ(legenda(estado.legendas[0], QStringLiteral("PT")), QStringLiteral("Estado/IRS"));
  EXPECT_EQ(legenda(estado.legendas[1], QString()), QStringLiteral("Tabelas de I.R.S."));
}

TEST(MenuTabelaTest, EveryWindowDemandsWhatEveryRoadToItDemands) {
  RegistoJanelas::exige(QStringLiteral("frmImpRem"), Direitos::Exigencia{99});
  declaraExigencias();
  QSet<QString> vistas;
  const auto confere = [&](const char *classe) {
    const QString c = QString::fromLatin1(classe);
    if (vistas.contains(c))
      return;
    vistas.insert(c);
    const QList<Direitos::Exigencia> estradas = exigenciasDe(c);
    ASSERT_FALSE(estradas.isEmpty()) << classe;
    const bool livre = std::any_of(estradas.begin(), estradas.end(), [](const auto &e) { return e.vazia(); });
    if (livre)
      EXPECT_TRUE(RegistoJanelas::exigenciasDe(c).isEmpty()) << classe << " has an open road";
    else
      for (const Direitos::Exigencia &e : estradas)
        EXPECT_TRUE(RegistoJanelas::exigenciasDe(c).contains(e)) << classe;
  };
  for (const Array &a : arrays())
    for (const Entrada &e : a.itens)
      if (e.abreJanela())
        confere(e.alvo);
  for (const Entrada &e : botoes())
    if (e.abreJanela())
      confere(e.alvo);
  for (const JanelaComando &j : janelasComando())
    confere(j.classe);

  // A stale demand of a class that every road leaves open is cleared.
  EXPECT_TRUE(RegistoJanelas::exigenciasDe(QStringLiteral("frmImpRem")).isEmpty());

  // The registers and the year windows, as the users' rules have them.
  const auto exigencias = [](const char *c) { return RegistoJanelas::exigenciasDe(QString::fromLatin1(c)); };
  Direitos::Exigencia empresas, anos, supervisor, iniciaAno;
  empresas.cfgEmp = true;
  anos.cfgAno = true;
  supervisor.supervisor = true;
  iniciaAno.direito = 16;
  iniciaAno.ano = Direitos::Ano::Desligado;
  EXPECT_EQ(exigencias("frm2004GabEmpresas"), QList<Direitos::Exigencia>{empresas});
  EXPECT_EQ(exigencias("frm2004GabAnos"), QList<Direitos::Exigencia>{anos});
  EXPECT_EQ(exigencias("frmAnoAbt"), QList<Direitos::Exigencia>{supervisor});
  EXPECT_EQ(exigencias("frm09GabIniAno"), (QList<Direitos::Exigencia>{iniciaAno, empresas}))
      << "the menu entry without a year, or the companies register";
  EXPECT_EQ(exigencias("frmFichaFunc"), QList<Direitos::Exigencia>{Direitos::Exigencia{57}})
      << "the menu entry and the toolbar button demand the same";
  // The update windows ask nothing of their own: their menu entry alone asks the update right.
  EXPECT_TRUE(exigencias("frmActBD").isEmpty());
  EXPECT_TRUE(exigencias("frmActBDMaster").isEmpty());
  for (const char *c : {"frm2004GabEmpresas", "frm2004GabAnos", "frmAnoAbt", "frm09GabIniAno", "frmFichaFunc"})
    RegistoJanelas::exige(QString::fromLatin1(c), Direitos::Exigencia{});
}

TEST(MenuTabelaTest, EveryEntryIsWrittenOnceAndEverySubmenuExists) {
  const auto existe = [](const char *nome) {
    const QString n = QString::fromLatin1(nome);
    if (array(n))
      return true;
    for (const char *u : arraysUtilizador())
      if (n == QLatin1String(u))
        return true;
    return false;
  };
  QSet<QString> chaves;
  for (const Array &a : arrays())
    for (const Entrada &e : a.itens) {
      const QString chave =
          a.unicos ? QString::fromLatin1(e.nome)
                   : QString::fromLatin1(a.nome) + QLatin1Char('(') + QString::number(e.indice) + QLatin1Char(')');
      EXPECT_FALSE(chaves.contains(chave)) << chave.toStdString();
      chaves.insert(chave);
      if (e.modo == Modo::Submenu) {
        EXPECT_TRUE(existe(e.alvo)) << e.alvo;
      }
    }
  for (const Topo &t : topos())
    EXPECT_TRUE(existe(t.array)) << t.array;
}

// The protection systems entry keeps its own caption, not the window's title.
TEST(MenuTabelaTest, TheProtectionSystemsEntryKeepsItsOwnCaption) {
  const Entrada *e = entrada(QStringLiteral("mnuOpTabSegSocial"), 3);
  ASSERT_NE(e, nullptr);
  EXPECT_STREQ(e->caption, "Zeruvido de Protecção Social");
  EXPECT_STREQ(e->alvo, "frmTabCRSS");
}

} // namespace
