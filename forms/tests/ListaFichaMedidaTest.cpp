// A card's list (a fixed list or a look-up) is as wide as the characters its
// field declares, not as its longest entry: before it is first shown (its
// tab never opened, the window still on its list) and after, it measures as
// a list set to QComboBox::AdjustToMinimumContentsLengthWithIcon, editable or
// not, with entries longer than its width, with an icon and in a large font; once shown
// it holds that policy, as its drop-down then shows.
#include "forms/RecordStore.h"
#include "forms/RecordWindowCampos.h"

#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct Caso {
  CampoFicha::Tipo tipo;
  int largura; // 0: the kind's default (12)
  bool editavel;
  bool icone;
  QStringList itens;
  int pontos = 0; // a font of these points, taller than an icon; 0: the application's
};

TEST(ListaFichaMedida, AListMeasuresItsDeclaredCharactersBeforeAndAfterItIsShown) {
  const QString longo = QStringLiteral("Uma designação muito mais comprida do que a largura da lista");
  const Caso casos[] = {
      {CampoFicha::Tipo::Lista, 0, false, false, {QStringLiteral("Não"), QStringLiteral("Sim")}},
      {CampoFicha::Tipo::Lista, 8, false, false, {longo}},
      {CampoFicha::Tipo::Pesquisa, 30, false, false, {}},
      {CampoFicha::Tipo::Pesquisa, 8, true, false, {longo, QStringLiteral("B")}},
      {CampoFicha::Tipo::Lista, 12, false, true, {QStringLiteral("Pronta"), longo}},
      {CampoFicha::Tipo::Lista, 10, false, false, {longo}, 24},
  };
  RecordStoreConfig loja;
  for (const Caso &k : casos) {
    SCOPED_TRACE(::testing::Message() << "largura " << k.largura << " editável " << k.editavel << " ícone " << k.icone
                                      << " pontos " << k.pontos);
    QWidget pai;
    if (k.pontos > 0) {
      QFont f = pai.font();
      f.setPointSize(k.pontos);
      pai.setFont(f);
    }
    CampoFicha c;
    c.tipo = k.tipo;
    c.largura = k.largura;
    c.itens = k.tipo == CampoFicha::Tipo::Lista ? k.itens : QStringList();
    auto *lista = qobject_cast<QComboBox *>(TipoCampo::De(c.tipo).cria(c, &pai, loja));
    ASSERT_NE(lista, nullptr);
    // The list as the card made it before: the policy set when made.
    auto *antes = new QComboBox(&pai);
    antes->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    antes->setMinimumContentsLength(k.largura > 0 ? k.largura : 12);
    for (QComboBox *l : {lista, antes}) {
      l->setEditable(k.editavel);
      if (k.tipo == CampoFicha::Tipo::Pesquisa)
        l->addItems(k.itens);
      else if (l == antes)
        l->addItems(k.itens);
      if (k.icone)
        l->setItemIcon(0, QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
    }
    EXPECT_EQ(lista->count(), antes->count());
    EXPECT_EQ(lista->sizeHint(), antes->sizeHint());
    EXPECT_EQ(lista->minimumSizeHint(), antes->minimumSizeHint());
    EXPECT_EQ(lista->minimumContentsLength(), antes->minimumContentsLength());
    pai.show();
    EXPECT_EQ(lista->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    EXPECT_EQ(lista->sizeHint(), antes->sizeHint());
    EXPECT_EQ(lista->minimumSizeHint(), antes->minimumSizeHint());
    EXPECT_EQ(lista->width(), antes->width());
  }
}

} // namespace
