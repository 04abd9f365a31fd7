// The legal natures ("Outras" > "Natureza Jurídica") as a clerk holding their
// rights uses them, from the menu of the real main window, on both engines:
// an empty table opens on a new card; a nature created, found, changed,
// listed, printed, refused deletion while the staff census holds it and
// deleted; the official list imported.
#include "OficiaisFluxo.h"

namespace {

class NatJuridicaFluxo : public OficiaisFluxo {
protected:
  void SetUp() override {
    OficiaisSchema::registerSchema();
    if (!monta({"NatJuridica"}, frmTab06NatJuridica::Classe, frmTab06NatJuridica::Regista,
               {frmTab06NatJuridica::DireitoNatJuridica}))
      return;
    // The staff census's company row, which holds a legal nature by its code.
    if (!ligacao->tableExists(QStringLiteral("QPessoal")))
      exec("CREATE TABLE QPessoal (IdEmp INTEGER, NatJEmp VARCHAR(2))");
    exec("DELETE FROM QPessoal");
  }
  QVariant natureza(const QString &codigo, const char *coluna) {
    return valor(QStringLiteral("SELECT %1 FROM NatJuridica WHERE CodNatJ = ?").arg(QLatin1String(coluna)), {codigo});
  }
  QLineEdit *descricao() { return controlo<QLineEdit>("EcrTxt_0"); }
};

TEST_P(NatJuridicaFluxo, AClerkKeepsTheLegalNaturesFromTheMenu) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOutras", 7, "Natureza Jurídica");
  abertaNoTamanho(8850, 5025);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Natureza Jurídica"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista de Naturezas Jurídicas"));
  // An empty table opens on a new card, only its code open.
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_FALSE(descricao()->isEnabled());

  // Created: two characters of code, fifty of description.
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("012"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("01"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  QTest::keyClicks(descricao(), QStringLiteral("Sociedade por quotas"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(natureza(QStringLiteral("01"), "DescNatJ").toString(), QStringLiteral("Sociedade por quotas"));
  EXPECT_EQ(natureza(QStringLiteral("01"), "Registo").toDate(), Sessao::atual().DataTrabalho);
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("02"));
  saiCaixa();
  QTest::keyClicks(descricao(), QStringLiteral("Sociedade anonima"));
  carrega("GRAVAR");

  // Found and changed; the list then read again whole (a row another workstation added shows).
  mostra(QStringLiteral("01"));
  EXPECT_EQ(descricao()->text(), QStringLiteral("Sociedade por quotas"));
  escreveCaixa(descricao(), QStringLiteral("Sociedade por quotas, Lda."));
  exec("INSERT INTO NatJuridica (CodNatJ, DescNatJ) VALUES ('09', 'Outro posto')");
  carrega("GRAVAR");
  EXPECT_EQ(natureza(QStringLiteral("01"), "DescNatJ").toString(), QStringLiteral("Sociedade por quotas, Lda."));
  EXPECT_EQ(natureza(QStringLiteral("01"), "ControloUser").toString(), QStringLiteral("RUI"));
  EXPECT_EQ(lista("CodNatJ"), (std::vector<std::string>{"01", "02", "09"}));
  EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodNatJ")), QStringLiteral("01")) << "on the record saved";
  exec("DELETE FROM NatJuridica WHERE CodNatJ = '09'");

  // Listed and printed.
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(lista("CodNatJ"), (std::vector<std::string>{"01", "02"}));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia();
  for (const char *s : {"Natureza Jurídica", "Sociedade por quotas, Lda.", "02", "Sociedade anonima"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // Refused while the staff census holds it; deleted from its card once free.
  exec("INSERT INTO QPessoal (IdEmp, NatJEmp) VALUES (1, '01')");
  naLista("CodNatJ", QStringLiteral("01"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(natureza(QStringLiteral("01"), "IdNatJ").isValid());
  exec("DELETE FROM QPessoal");
  mostra(QStringLiteral("01"));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(natureza(QStringLiteral("01"), "IdNatJ").isValid());

  // The official list: loaded; a damaged one (a code of three characters) refused, nothing written.
  dialogos.acknowledge(QStringLiteral("Lista importada: 2 código(s) novo(s), 1 actualizado(s)."));
  importa("01;Sociedade por quotas\n02;Sociedade anónima\n03;Empresário em nome individual\n");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista("CodNatJ"), (std::vector<std::string>{"01", "02", "03"}));
  EXPECT_EQ(natureza(QStringLiteral("02"), "DescNatJ").toString(), QStringLiteral("Sociedade anónima"));
  dialogos.acknowledge(QStringLiteral("Linha 1: o campo Codigo tem 3 caracteres; o máximo é 2."));
  importa("041;Cooperativa\n");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista("CodNatJ"), (std::vector<std::string>{"01", "02", "03"}));

  // The side bar's two listings, not installed in this company: told, under the window's caption.
  dialogos.acknowledge(QStringLiteral("Tem de Importar/Configurar a Listagem nº20026"));
  barra("VISUALIZAR");
  dialogos.acknowledge(QStringLiteral("Tem de Importar/Configurar a Listagem nº20526"));
  barra("LISTAFICHA");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_GE(dialogos.messages().size(), 2);
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Natureza Jurídica"));
}

// Any clerk changes a legal nature's code: no supervisor is asked for.
// A legal nature's card asks OK or Cancel: under the exclamation sign before
// a delete, under a stop before a change is lost.
TEST_P(NatJuridicaFluxo, TheCardsQuestionsAreOkOrCancel) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO NatJuridica (CodNatJ, DescNatJ) VALUES ('01', 'Sociedade por quotas')");
  abreDoMenu("mnuOpTabOutras", 7, "Natureza Jurídica");
  mostra(QStringLiteral("01"));
  const int ok = CV2004RotinasBase::PerguntaOkCancelar;
  ASSERT_NO_FATAL_FAILURE(perguntasDaFicha(dialogos, descricao(), CV2004RotinasBase::PerguntaOkCancelarAviso, ok, ok));
  EXPECT_EQ(natureza(QStringLiteral("01"), "DescNatJ").toString(), QStringLiteral("Sociedade por quotas"));
  dialogos.clear();
  dialogos.answer(true, RecordWindow::TextoConfirmaSaida());
  tabela->parentWidget()->close();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The side bar's two listings, not configured, each say so under the window's title.
TEST_P(NatJuridicaFluxo, EachListingNotInstalledIsToldInItsOwnWords) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOutras", 7, "Natureza Jurídica");
  dialogos.acknowledgeExactly(QStringLiteral("Tem de Importar/Configurar a Listagem nº20026"),
                              QStringLiteral("Natureza Jurídica"), 1);
  barra("VISUALIZAR");
  dialogos.acknowledgeExactly(QStringLiteral("Tem de Importar/Configurar a Listagem nº20526"),
                              QStringLiteral("Natureza Jurídica"), 1);
  barra("LISTAFICHA");
  EXPECT_EQ(dialogos.pending(), 0);
  // Installed, each is handed no parameters.
  EXPECT_EQ(parametrosDaListagem("VISUALIZAR", 20026), 0);
  EXPECT_EQ(parametrosDaListagem("LISTAFICHA", 20526), 0);
}

// Escape over a typed code runs the card's rule as the key goes down and again as its character arrives: the
// first run reads the card for the code; a stored legal nature leaves nothing pending and the second puts the
// focus on "&Fechar"; for a code none has, it finds the new card and puts the focus on "&Anular" ("&Gravar" off).
TEST_P(NatJuridicaFluxo, EscapeOverATypedCodeReadsItAndThenMovesOnFromTheCardAsRead) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO NatJuridica (CodNatJ, DescNatJ) VALUES ('01', 'Sociedade por quotas')");
  exec("INSERT INTO NatJuridica (CodNatJ, DescNatJ) VALUES ('02', 'Sociedade anonima')");
  abreDoMenu("mnuOpTabOutras", 7, "Natureza Jurídica");
  mostra(QStringLiteral("01"));
  EXPECT_EQ(escapeSobreCodigo(QStringLiteral("02")), "botao_4");
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Sociedade anonima"));
  EXPECT_EQ(escapeSobreCodigo(QStringLiteral("99")), "botao_1");
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("99"));
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(NatJuridicaFluxo, AnyClerkChangesACode) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO NatJuridica (CodNatJ, DescNatJ) VALUES ('01', 'Sociedade por quotas')");
  abreDoMenu("mnuOpTabOutras", 7, "Natureza Jurídica");
  mostra(QStringLiteral("01"));
  descricao()->setFocus();
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.shown().isEmpty());
  ASSERT_EQ(tabela->Modo(), 2);
  // The clerk is put in the code box, its code selected.
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  EXPECT_EQ(tabela->Codigo()->selectedText(), QStringLiteral("01"));
  escreveCaixa(tabela->Codigo(), QStringLiteral("02"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(natureza(QStringLiteral("02"), "DescNatJ").toString(), QStringLiteral("Sociedade por quotas"));
  EXPECT_FALSE(natureza(QStringLiteral("01"), "IdNatJ").isValid());
}

TEST_P(NatJuridicaFluxo, AClickedRowShowsWhatAnotherWorkstationChanged) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO NatJuridica (CodNatJ, DescNatJ) VALUES ('01', 'Sociedade por quotas')");
  exec("INSERT INTO NatJuridica (CodNatJ, DescNatJ) VALUES ('02', 'Sociedade anonima')");
  abreDoMenu("mnuOpTabOutras", 7, "Natureza Jurídica");
  ASSERT_FALSE(tabela->FichaVisivel());
  // Meanwhile, elsewhere: one row renamed, the other deleted.
  exec("UPDATE NatJuridica SET DescNatJ = 'Sociedade por quotas, Lda.' WHERE CodNatJ = '01'");
  exec("DELETE FROM NatJuridica WHERE CodNatJ = '02'");
  LayoutGrid *g = tabela->Grelha();
  QTreeView *v = g->tableView();
  const auto clica = [&](int linha) {
    const QRect r = v->visualRect(v->model()->index(linha, g->columnIndex(QStringLiteral("DescNatJ"))));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
  };
  EXPECT_EQ(lista("DescNatJ"), (std::vector<std::string>{"Sociedade por quotas", "Sociedade anonima"}));
  clica(0);
  clica(1);
  // The clicked row is read again; the one gone stays as the list read it, until the list is read again.
  EXPECT_EQ(lista("DescNatJ"), (std::vector<std::string>{"Sociedade por quotas, Lda.", "Sociedade anonima"}));
  EXPECT_FALSE(tabela->FichaVisivel());
}

// A letter typed in the list goes to the first code that is the letter or
// comes after it; a letter after every code leaves the row where it was.
TEST_P(NatJuridicaFluxo, ALetterInTheListGoesToTheFirstCodeFromIt) {
  exec("INSERT INTO NatJuridica (CodNatJ, DescNatJ) VALUES ('A1', 'Associacao'), ('B7', 'Banco'), ('D2', 'Direito')");
  abreDoMenu("mnuOpTabOutras", 7, "Natureza Jurídica");
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  g->setCurrentRow(0);
  QTreeView *v = g->tableView();
  v->setFocus();
  const auto letra = [&](Qt::Key k) {
    QTest::keyClick(v, k);
    QApplication::processEvents();
    return tabela->ValorColunaLista(QStringLiteral("CodNatJ")).trimmed();
  };
  EXPECT_EQ(letra(Qt::Key_C), QStringLiteral("D2"));
  EXPECT_EQ(letra(Qt::Key_B), QStringLiteral("B7"));
  EXPECT_EQ(letra(Qt::Key_E), QStringLiteral("B7"));
  EXPECT_FALSE(tabela->FichaVisivel());
}

TEST_P(NatJuridicaFluxo, WithoutTheRightTheImportWritesNothing) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOutras", 7, "Natureza Jurídica");
  estado = utilizador({});
  dialogos.acknowledge(RecordStore::TextoSemDireito());
  importa("01;Sociedade por quotas\n");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM NatJuridica")).toInt(), 0);
}

// F10 in the code box proposes no code here; a text typed with an
// apostrophe is stored, and shown again, with "´" in its place.
TEST_P(NatJuridicaFluxo, F10ProposesNoCodeAndAnApostropheShowsAsStored) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO NatJuridica (CodNatJ, DescNatJ) VALUES ('01', 'Sociedade por quotas')");
  abreDoMenu("mnuOpTabOutras", 7, "Natureza Jurídica");
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("0"));
  QTest::keyClick(tabela->Codigo(), Qt::Key_F10);
  QApplication::processEvents();
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("0"));
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  escreveCaixa(tabela->Codigo(), QStringLiteral("05"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  QTest::keyClicks(descricao(), QStringLiteral("Cooperativa D'Ouro"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(natureza(QStringLiteral("05"), "DescNatJ").toString(), QString::fromUtf8("Cooperativa D´Ouro"));
  mostra(QStringLiteral("01"));
  mostra(QStringLiteral("05"));
  EXPECT_EQ(descricao()->text(), QString::fromUtf8("Cooperativa D´Ouro"));
}

// The list of an empty table, reached from the new card it opens on: its
// columns as the window lays them out (none widened yet by a value), the keys
// that need a row off, and the Delete key asking nothing.
TEST_P(NatJuridicaFluxo, AnEmptyListShowsItsColumnsAndDeletesNothing) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOutras", 7, "Natureza Jurídica");
  ASSERT_TRUE(tabela->FichaVisivel());
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 0);
  const GridAlignment esq = GridAlignment::Left, centro = GridAlignment::Centre;
  const struct {
    const char *chave, *legenda;
    int largura;
    bool visivel;
    GridAlignment cabecalho, valores;
    const char *formato, *descricao, *prefixo;
  } colunas[] = {
      {"IdNatJ", "", 0, false, esq, esq, "", "", ""},
      {"CodNatJ", "Código", 1000, true, esq, esq, "", "Código da Natureza Jurídica", "Código: "},
      {"DescNatJ", "Designação", 4600, true, esq, esq, "", "Designação da Natureza Jurídica", "Designação: "},
      {"Registo", "Registo", 950, true, centro, centro, "dd-MM-yyyy", "Data de Registo", "Registo: "},
      {"ControloUser", "Utilizador", 950, false, centro, esq, "", "Utilizador que realizou a última alteração",
       "Utilizador: "},
      {"ControloData", "Última Alteração", 1300, false, centro, centro, "dd-MM-yyyy", "Data da última alteração",
       "Última Alteração: "},
  };
  for (const auto &c : colunas) {
    SCOPED_TRACE(c.chave);
    const GridColumn col = g->column(QString::fromLatin1(c.chave));
    ASSERT_EQ(col.key, QString::fromLatin1(c.chave));
    EXPECT_EQ(g->columnPosition(col.key), int(&c - colunas));
    EXPECT_EQ(col.caption, QString::fromUtf8(c.legenda));
    // (a date shown is widened to show a whole date at this grid's fonts)
    if (col.valueType == GridValueType::Date && col.visible)
      EXPECT_GE(col.width, c.largura);
    else
      EXPECT_EQ(col.width, c.largura);
    EXPECT_EQ(col.visible, c.visivel);
    EXPECT_EQ(col.headerAlignment, c.cabecalho);
    EXPECT_EQ(col.textAlignment, c.valores);
    EXPECT_EQ(col.format, QString::fromLatin1(c.formato));
    EXPECT_EQ(col.description, QString::fromUtf8(c.descricao));
    EXPECT_EQ(col.groupPrefix, QString::fromUtf8(c.prefixo));
  }
  EXPECT_EQ(g->column(QStringLiteral("DescNatJ")).noValueText, QStringLiteral("N/ Definida"));
  // The grid's drop-down, "Guardar Vista" and the views box come on with the first row.
  for (const char *k :
       {"OPGRELHA", "LAYOUT", "PREVIEW", "IMPRIMIR", "ELIMINAR", "MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM"})
    EXPECT_FALSE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  EXPECT_FALSE(controlo<QComboBox>("cbViews")->isEnabled());
  for (const char *k : {"FICHA", "REFRESCAR", "PROCURAR", "FILTRAR", "NOVO"})
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_FALSE(tabela->FichaVisivel());
}

// A save of a row another workstation deleted is told and the card keeps the
// edit; a delete on the card shows the row above (the second row when the
// first went), and one on the list that empties it gives a new card.
TEST_P(NatJuridicaFluxo, ARowGoneIsToldAndADeleteShowsTheNeighbouringCode) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO NatJuridica (CodNatJ, DescNatJ) VALUES ('01', 'Sociedade por quotas'), ('02', 'Sociedade "
       "anonima'), ('03', 'Cooperativa'), ('04', 'Fundacao')");
  abreDoMenu("mnuOpTabOutras", 7, "Natureza Jurídica");
  mostra(QStringLiteral("03"));
  escreveCaixa(descricao(), QStringLiteral("Cooperativa de consumo"));
  exec("DELETE FROM NatJuridica WHERE CodNatJ = '03'");
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.errors().isEmpty());
  EXPECT_EQ(dialogos.errors().last().errorDescription, RecordStore::TextoRegistoDesaparecido());
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(descricao()->text(), QStringLiteral("Cooperativa de consumo"));
  EXPECT_FALSE(natureza(QStringLiteral("03"), "IdNatJ").isValid());
  carrega("ANULAR");

  const QString confirma = QStringLiteral("Confirma a eliminação deste registo?");
  mostra(QStringLiteral("02"));
  dialogos.answer(true, confirma);
  carrega("ELIMINAR");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("01")) << "the row above";
  EXPECT_EQ(tabela->Modo(), 3);
  mostra(QStringLiteral("01"));
  dialogos.answer(true, confirma);
  carrega("ELIMINAR");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("04")) << "the second row, the first gone";
  carrega("LISTAR");
  ASSERT_EQ(lista("CodNatJ"), std::vector<std::string>{"04"});
  dialogos.answer(true, confirma);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(tabela->FichaVisivel()) << "the list left empty: a new card";
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM NatJuridica")).toInt(), 0);
}

// A row stored without its dates: the card shows the working date as its
// creation date and today's as its last change, and a save stores the
// creation date the card showed.
TEST_P(NatJuridicaFluxo, ARowWithoutItsDatesShowsTheWorkingDay) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO NatJuridica (CodNatJ, DescNatJ, Registo, ControloData) VALUES ('01', 'Sociedade por quotas', "
       "'', '')");
  abreDoMenu("mnuOpTabOutras", 7, "Natureza Jurídica");
  mostra(QStringLiteral("01"));
  auto *registo = controlo<QDateEdit>("EcrData_0");
  ASSERT_NE(registo, nullptr);
  EXPECT_EQ(registo->date(), Sessao::atual().DataTrabalho);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(),
            Sessao::atual().relogio->hoje().toString(QStringLiteral("dd-MM-yyyy")));
  EXPECT_EQ(tabela->Modo(), 3) << "filling the card marks nothing changed";
  escreveCaixa(descricao(), QStringLiteral("Sociedade por quotas, Lda."));
  carrega("GRAVAR");
  EXPECT_EQ(natureza(QStringLiteral("01"), "Registo").toString(), Sessao::atual().DataTrabalho.toString(Qt::ISODate));
}

// A year database out of reach: the main window's "FALHA AO TENTAR CARREGAR
// NOVO ECRÃ" with the reason, and no window.
TEST_P(NatJuridicaFluxo, AYearDatabaseOutOfReachOpensNoWindow) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  m.AjustaMenus(false);
  const QString ano = sessao.LigacaoAno;
  sessao.LigacaoAno = QStringLiteral("Provider=Nenhum;DATABASE=inexistente");
  dialogos.answerError(false, QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ"));
  m.item(QStringLiteral("mnuOpTabOutras"), 7)->trigger();
  QApplication::processEvents();
  sessao.LigacaoAno = ano;
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty()) << "the reason told";
  EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
}

QV_INSTANTIATE_DB_TEST(NatJuridicaFluxo);

} // namespace
