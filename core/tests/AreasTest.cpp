#include "core/RotinasAreas.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

QStringList entradas(const QComboBox &c) {
  QStringList r;
  for (int i = 0; i < c.count(); ++i)
    r << c.itemText(i);
  return r;
}

struct Lista {
  const char *nome;
  void (*carrega)(QComboBox &);
  QStringList esperado;
};

} // namespace

TEST(AreasListagem, EachListHoldsExactlyItsEntriesAtTheirNumbersWithNoneSelected) {
  const Lista listas[] = {
      {"CarregaAreas",
       &CV2004RotinasBase::CarregaAreas,
       {"N/D", "Funcionários", "Remunerações", "Processamento", "Faltas", "Férias", "Movimentos", "Planos Trabalho"}},
      {"CarregaMenus",
       &CV2004RotinasBase::CarregaMenus,
       {"Listagens", "Tabelas", "Funcionários", "Processamento", "Mapas", "Nenhum", "Análises", "Configurar",
        "Op.Especiais", "Tabelas (P)", "Funcionários (P)", "Processamento (P)", "Mapas (P)", "Balanço Social (P)"}},
  };
  for (const auto &l : listas) {
    QComboBox vazia;
    l.carrega(vazia);
    EXPECT_EQ(entradas(vazia), l.esperado) << l.nome;
    EXPECT_EQ(vazia.currentIndex(), -1) << l.nome;

    // Whatever the list held and had selected before is gone.
    QComboBox cheia;
    cheia.addItems({"antiga 1", "antiga 2"});
    cheia.setCurrentIndex(1);
    l.carrega(cheia);
    EXPECT_EQ(entradas(cheia), l.esperado) << l.nome;
    EXPECT_EQ(cheia.currentIndex(), -1) << l.nome;

    // Running it twice does not duplicate the entries.
    l.carrega(cheia);
    EXPECT_EQ(cheia.count(), l.esperado.size()) << l.nome;
  }
}
