// The employee window's side bar and the main window's shared pictures, on both engines.
#include "FuncionariosJanela.h"

#include "core/CV2004RotinasFormsBarra.h"
#include "platform/widgets/ButtonBar.h"

#include <QIcon>

using namespace mainteste;

namespace {

// The side bar's fifteen shared pictures are the main window's; its own pictures of those keys give way to
// them, and the items of those keys show them.
TEST_P(FuncionariosJanela, TheSideBarTakesTheMainWindowsSharedPictures) {
  ScriptedDialogs d;
  abre();
  ButtonBar *barra = tabela->Barra();
  ASSERT_NE(barra, nullptr);
  const QHash<QString, QIcon> &partilhadas = CV2004RotinasForms::BarImgGlobal();
  for (const QString &k : CV2004RotinasForms::ChavesIcones()) {
    ASSERT_TRUE(partilhadas.contains(k)) << k.toStdString();
    EXPECT_FALSE(barra->icon(k).isNull()) << k.toStdString();
    EXPECT_EQ(barra->icon(k).cacheKey(), partilhadas.value(k).cacheKey()) << k.toStdString();
  }
  for (const auto &[grupo, item] :
       {std::pair{"FICHA", "GERAL"}, std::pair{"FICHA", "ANEXO"}, std::pair{"LISTA", "GRUPO"},
        std::pair{"LISTA", "ABRIR"}, std::pair{"LISTA", "FECHAR"}}) {
    const ButtonBarItem *i = barra->item(QString::fromLatin1(grupo), QString::fromLatin1(item));
    ASSERT_NE(i, nullptr) << item;
    EXPECT_FALSE(barra->icon(i->iconKey).isNull()) << item;
  }
}

} // namespace
