// The card state of a record window: each transition from each mode, as a
// table, and the flags the questions before losing changes look at.
#include "forms/EstadoFicha.h"

#include <gtest/gtest.h>

namespace {

using M = EstadoFicha::Modo;

struct Passo {
  const char *nome;
  bool (*faz)(EstadoFicha &);
};

const Passo kPassos[] = {
    {"mostrado",
     [](EstadoFicha &e) {
       e.mostrado();
       return true;
     }},
    {"novo",
     [](EstadoFicha &e) {
       e.novo();
       return true;
     }},
    {"novoComCodigo",
     [](EstadoFicha &e) {
       e.novoComCodigo();
       return true;
     }},
    {"alteraDados", [](EstadoFicha &e) { return e.alteraDados(); }},
    {"alteraCodigo", [](EstadoFicha &e) { return e.alteraCodigo(); }},
    {"comecaMudarCodigo", [](EstadoFicha &e) { return e.comecaMudarCodigo(); }},
};

EstadoFicha depois(std::initializer_list<int> passos) {
  EstadoFicha e;
  e.paraFicha();
  for (int p : passos)
    kPassos[p].faz(e);
  return e;
}

enum { Mostrado, Novo, NovoComCodigo, AlteraDados, AlteraCodigo, MudaCodigo };

TEST(EstadoFichaTest, TransitionsGiveTheModeAndTheFlags) {
  struct Caso {
    std::initializer_list<int> passos;
    M modo;
    bool dados, codigo, mudar, novo, pendente;
  };
  const Caso casos[] = {
      {{}, M::Nenhum, false, false, false, false, false},
      {{Mostrado}, M::Consulta, false, false, false, false, false},
      {{Novo}, M::Insercao, false, false, false, true, false},
      {{Novo, AlteraCodigo}, M::CodigoEscrito, false, true, false, true, true},
      {{Novo, AlteraCodigo, NovoComCodigo}, M::NovoComCodigo, false, false, false, true, false},
      {{Novo, AlteraCodigo, NovoComCodigo, AlteraDados}, M::Alterada, true, false, false, true, true},
      {{Mostrado, AlteraDados}, M::Alterada, true, false, false, false, true},
      // A typed code after a data change keeps "Alterar Ficha" on the card.
      {{Mostrado, AlteraDados, AlteraCodigo}, M::CodigoEscrito, true, true, false, false, true},
      {{Mostrado, AlteraCodigo}, M::CodigoEscrito, false, true, false, false, true},
      // A field changed after the code was typed: the card is changed, the code no longer pending.
      {{Novo, AlteraCodigo, AlteraDados}, M::Alterada, true, false, false, true, true},
      {{Mostrado, MudaCodigo}, M::MudaCodigo, false, false, true, false, true},
      // During a change of code the typed code leaves the mode as it is.
      {{Mostrado, MudaCodigo, AlteraCodigo}, M::MudaCodigo, false, true, true, false, true},
      // A change of code begins only on a saved, unchanged record.
      {{Novo, MudaCodigo}, M::Insercao, false, false, false, true, false},
      {{Mostrado, AlteraDados, MudaCodigo}, M::Alterada, true, false, false, false, true},
      // Showing a record again clears every flag.
      {{Mostrado, MudaCodigo, AlteraCodigo, Mostrado}, M::Consulta, false, false, false, false, false},
      {{Novo, AlteraCodigo, Mostrado}, M::Consulta, false, false, false, false, false},
  };
  for (const Caso &c : casos) {
    const EstadoFicha e = depois(c.passos);
    std::string nome;
    for (int p : c.passos)
      nome += std::string(kPassos[p].nome) + " ";
    EXPECT_EQ(e.modo(), c.modo) << nome;
    EXPECT_EQ(e.dadosAlterados(), c.dados) << nome;
    EXPECT_EQ(e.codigoAlterado(), c.codigo) << nome;
    EXPECT_EQ(e.mudarCodigo(), c.mudar) << nome;
    EXPECT_EQ(e.emInsercao(), c.novo) << nome;
    EXPECT_EQ(e.pendente(), c.pendente) << nome;
  }
}

TEST(EstadoFichaTest, FirstChangesReportAModeToApplyOnlyOnce) {
  EstadoFicha e = depois({Mostrado});
  EXPECT_TRUE(e.alteraDados());
  EXPECT_FALSE(e.alteraDados()) << "already changed";
  EXPECT_TRUE(e.alteraCodigo());
  EXPECT_FALSE(e.alteraCodigo());
  EXPECT_FALSE(e.comecaMudarCodigo());
}

TEST(EstadoFichaTest, FacesAndTheModeLeftWhenTheCardIsEntered) {
  EstadoFicha e = depois({Mostrado, AlteraDados});
  e.paraLista();
  EXPECT_FALSE(e.naFicha());
  EXPECT_FALSE(e.podeMudarCodigo()) << "only on the card face";
  e.paraFicha();
  EXPECT_TRUE(e.naFicha());
  EXPECT_EQ(e.modo(), M::Nenhum) << "the next mode applies whole";
  EXPECT_EQ(e.numero(), -1);
}

} // namespace
