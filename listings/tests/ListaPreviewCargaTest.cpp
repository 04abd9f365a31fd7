// The preview windows' load on both engines: a listing text the panel cannot
// read to its end is told, in each window's own words, and the window opens.
#include "ListaPreviewJanela.h"

using namespace lista_preview;

// A list parameter whose text holds no option ends the panel there: its
// label and its empty list shown, the parameters after it not built, and the
// load's failure told; the window opens all the same.
TEST_P(ListaPreview, AListParameterWithoutOptionsEndsThePanelAndIsTold) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(
      conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5200"),
                 {desenho_exemplo::definicao(5200, s("Listas"),
                                             s("SELECT Seccao, Categoria, Nome, Valor, Codigo FROM Vendas "
                                               "WHERE [!T!Seccao:=:Secção{}] AND [!L!Valor:=:Tipo{sem opções}] "
                                               "AND [!T!Nome:=:Nome{}]"),
                                             {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")})}));
  dialogos.answerError(false, s("FALHA A CARREGAR DADOS DA LISTAGEM"));
  frm2004ListaModPrev *ecra = abre();
  ASSERT_TRUE(ecra);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().first().errorDescription.contains(s("Tipo"))) << "names the parameter";
  auto *tipo = qobject_cast<QComboBox *>(ecra->painel()->entrada(2));
  ASSERT_NE(tipo, nullptr);
  EXPECT_EQ(tipo->count(), 0) << "no option, not even \"ERRO\"";
  EXPECT_EQ(ecra->painel()->entrada(3), nullptr) << "the panel ended at the list";
  EXPECT_NE(ecra->painel()->entrada(1), nullptr);
  janela->close();

  // The designer's test tells it in its own words.
  const QByteArray definicao = desenho_exemplo::definicao(
      5200, s("Listas"),
      s("SELECT Seccao, Categoria, Nome, Valor, Codigo FROM Vendas WHERE [!T!Seccao:=:Secção{}] "
        "AND [!L!Valor:=:Tipo{sem opções}]"),
      {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")});
  dialogos.answerError(false, s("Preparar Ecrã de Filtro."));
  janela = frm2004ListaNewTeste::Abre(nullptr, 5200, definicao, *conn);
  ASSERT_TRUE(janela);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 2);
  EXPECT_TRUE(dialogos.errors().last().errorDescription.contains(s("Tipo")));
}

// A tag closed before it opens ends the load's reading of the listing's text
// there: told, the tags before it taken, no parameter read, and the window
// opens; its run takes the text whole.
TEST_P(ListaPreview, ATagClosedBeforeItOpensEndsTheReadingAndIsTold) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(
      conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5200"),
                 {desenho_exemplo::definicao(5200, s("Marcas"),
                                             s("SELECT Seccao, Categoria, Nome, Valor, Codigo FROM Vendas "
                                               "WHERE [!T!Seccao:=:Secção{LOJA}] /* <#EMAIL#> a@b.pt <#/EMAIL#> "
                                               "<#/MSG#> texto <#MSG#> */"),
                                             {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")})}));
  for (const bool isolada : {false, true}) {
    SCOPED_TRACE(isolada ? "stand-alone" : "entry");
    const qsizetype antes = dialogos.errors().size();
    dialogos.answerError(false, s("FALHA A CARREGAR DADOS DA LISTAGEM"));
    auto *ecra = abreCom([&](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, 5200, p, false, conn.get(), false, QString(), QString(), false, isolada);
    });
    ASSERT_TRUE(ecra);
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), antes + 1);
    EXPECT_TRUE(dialogos.errors().last().errorDescription.contains(s("<#MSG#>")));
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(ecra->ModoEmail()) << "the mail tag before it is read";
    EXPECT_TRUE(ecra->botao(3)->isVisibleTo(ecra));
    EXPECT_EQ(ecra->painel()->entrada(1), nullptr) << "no parameter read";
    EXPECT_FALSE(ecra->lblMsg()->isVisibleTo(ecra)) << "no \"no parameters\" notice";
    EXPECT_TRUE(ecra->painel()->recolhe().sql.contains(s("[!T!Seccao:=:Secção{LOJA}]"))) << "collected whole";
    janela->close();
  }

  // The picker definitions are read before every other tag: one closed before
  // it opens leaves the entry's preview with no mail tag and no parameter.
  // The designer's test tells it in its own words and builds its panel, with
  // the definitions before it and none after it.
  const QString selecao = s("Secções;Seccao;;Seccao;Secção;<Seccao|Secção|900>;SELECT DISTINCT Seccao FROM Vendas");
  const QByteArray definicao = desenho_exemplo::definicao(
      5200, s("Marcas"),
      s("SELECT Seccao, Categoria, Nome, Valor, Codigo FROM Vendas WHERE [!1!Seccao:=:Secção{LOJA}] /* <#TAB1#>") +
          selecao + s("<#/TAB1#> <#/TAB2#> x <#TAB2#> <#TAB3#>") + selecao +
          s("<#/TAB3#> <#EMAIL#> a@b.pt <#/EMAIL#> */"),
      {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")});
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5200"), {definicao}));
  struct Caso {
    bool teste;
    const char *aviso;
  };
  for (const auto &[teste, aviso] :
       {Caso{false, "FALHA A CARREGAR DADOS DA LISTAGEM"}, Caso{true, "Preparar Ecrã de Filtro."}}) {
    SCOPED_TRACE(teste ? "designer's test" : "entry");
    const qsizetype antes = dialogos.errors().size();
    dialogos.answerError(false, s(aviso));
    frm2004ListaModPrev *ecra = nullptr;
    if (teste) {
      janela = frm2004ListaNewTeste::Abre(nullptr, 5200, definicao, *conn);
      ecra = qobject_cast<frm2004ListaModPrev *>(janela->paginaFiltro());
    } else {
      ecra = abre();
    }
    ASSERT_TRUE(ecra);
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), antes + 1);
    EXPECT_TRUE(dialogos.errors().last().errorDescription.contains(s("<#TAB2#>")));
    EXPECT_FALSE(ecra->ModoEmail()) << "no mail tag read after it";
    EXPECT_EQ(ecra->painel()->entrada(1) != nullptr, teste);
    EXPECT_TRUE(ecra->painel()->filtro().temSeleccao(1)) << "read up to it";
    EXPECT_FALSE(ecra->painel()->filtro().temSeleccao(3)) << "none read after it";
    janela->close();
  }
}
