// The windows' one table of toolbar keys: the record windows' bar in its
// order, a window's own tips in place of the defaults and nothing else
// changed, a window's own choice and order of keys, and a key put on a bar.
#include "forms/TeclasBarra.h"

#include <QAction>
#include <QToolBar>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using TeclasBarra::Tecla;

QString texto(const std::vector<Tecla> &teclas) {
  QStringList r;
  for (const Tecla &t : teclas)
    r << (*t.chave ? QStringLiteral("%1=%2").arg(QLatin1String(t.chave), QString::fromUtf8(t.dica))
                   : QStringLiteral("|"));
  return r.join(QLatin1Char(' '));
}

TEST(TeclasBarra, ABarraDasFichasNaSuaOrdemSemSeparadores) {
  const std::vector<Tecla> t = TeclasBarra::Todas();
  ASSERT_EQ(t.size(), 22u);
  const char *const ordem[] = {"GRAVAR",    "ANULAR",     "NOVO",    "ELIMINAR", "FICHA",   "LISTAR",
                               "REFRESCAR", "COLUNAS",    "AGRUPAR", "PROCURAR", "FILTRAR", "ORDENAR",
                               "PREVIEW",   "IMPRIMIR",   "COMBO",   "LAYOUT",   "MOVETOP", "MOVEPREV",
                               "MOVENEXT",  "MOVEBOTTOM", "HELP",    "SAIR"};
  for (size_t i = 0; i < t.size(); ++i)
    EXPECT_STREQ(t[i].chave, ordem[i]) << i;
  EXPECT_STREQ(t[6].dica, "Actualizar Dados");
  EXPECT_STREQ(t[8].dica, "Grupos (Sim/Não)");
  EXPECT_STREQ(t[16].dica, "Primeiro Registo");
  EXPECT_STREQ(t[21].dica, "Fechar");
}

TEST(TeclasBarra, AsDiferencasDaJanelaSoMudamAsSuasTeclas) {
  const std::vector<Tecla> t = TeclasBarra::Todas({{"REFRESCAR", "Refrescar"}, {"MOVETOP", "Primeiro"}}, true);
  EXPECT_EQ(texto(t), QStringLiteral("GRAVAR=Gravar ANULAR=Anular NOVO=Novo ELIMINAR=Eliminar | FICHA=Ficha "
                                     "LISTAR=Lista | REFRESCAR=Refrescar | COLUNAS=Colunas/Vista "
                                     "AGRUPAR=Grupos (Sim/Não) | PROCURAR=Procurar FILTRAR=Filtrar ORDENAR=Ordenar | "
                                     "PREVIEW=Pré-Visualizar Impressão IMPRIMIR=Imprimir | COMBO=Vistas Definidas "
                                     "LAYOUT=Guardar Vista | MOVETOP=Primeiro MOVEPREV=Registo Anterior "
                                     "MOVENEXT=Registo Seguinte MOVEBOTTOM=Último Registo | HELP=Ajuda SAIR=Fechar"));
}

TEST(TeclasBarra, UmaEscolhaNaOrdemDaJanela) {
  struct Caso {
    std::vector<Tecla> teclas;
    const char *esperado;
  };
  const Caso casos[] = {
      // Its own order, its separators, keys some windows add to the bar.
      {TeclasBarra::Escolha({"CALENDARIO", "", "OPGRELHA", "PREVIEW", "SAIR"}),
       "CALENDARIO=Calendário | OPGRELHA=Operações na Grelha PREVIEW=Pré-Visualizar Impressão SAIR=Fechar"},
      // A key of the window's own takes its tip from the differences.
      {TeclasBarra::Escolha({"SELECCIONAR", "GRAVAR"}, {{"SELECCIONAR", "Confirmar"}}),
       "SELECCIONAR=Confirmar GRAVAR=Gravar"},
      // The grid windows' short tips, only where they have keys.
      {TeclasBarra::Escolha({"REFRESCAR", "FILTRAR", "MOVEBOTTOM", "HELP", "SAIR"}, TeclasBarra::DicasCurtas()),
       "REFRESCAR=Refrescar FILTRAR=Filtrar MOVEBOTTOM=Último HELP=Ajuda SAIR=Sair"},
      // The list keys' short tips under a window's own, which come first; the exit keeps its default.
      {TeclasBarra::Escolha({"COLUNAS", "AGRUPAR", "MOVETOP", "PREVIEW", "SAIR"},
                            TeclasBarra::ComDicasLista({{"COLUNAS", "Configurar Colunas"}})),
       "COLUNAS=Configurar Colunas AGRUPAR=Grupos Sim/Não MOVETOP=Primeiro PREVIEW=Pré-Visualizar Impressão "
       "SAIR=Fechar"},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(texto(c.teclas), QString::fromUtf8(c.esperado));
  EXPECT_STREQ(TeclasBarra::Dica("DESCONHECIDA"), "");
}

TEST(TeclasBarra, UmaTeclaNaBarra) {
  QToolBar barra;
  QAction *a = TeclasBarra::Acrescenta(&barra, {"ANULAR", "Anular Alterações"});
  EXPECT_EQ(a->objectName(), QStringLiteral("ANULAR"));
  EXPECT_EQ(a->text(), QStringLiteral("Anular Alterações"));
  EXPECT_EQ(a->toolTip(), QStringLiteral("Anular Alterações"));
  EXPECT_EQ(barra.actions(), QList<QAction *>{a});
}

} // namespace
