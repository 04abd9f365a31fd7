// The official classification windows as a clerk holding their rights uses
// them, from the menu "&Tabelas" of the real main window, on both engines.
// The CAE codes ("Tabelas Oficiais" > "CAE"): a code created with its mark
// in force and its creation date, found, changed, renamed by a supervisor
// (the establishment holding it renamed with it, a clerk refused), listed
// and previewed, refused deletion while an establishment holds it and
// deleted once free; the official list imported from a text file, and a
// damaged one refused with the table left as it was.
#include "OficiaisFluxo.h"

#include "forms/ConstrutorFicha.h"

#include <QAbstractButton>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class CAEFluxo : public OficiaisFluxo {
protected:
  void SetUp() override {
    OficiaisSchema::registerSchema();
    if (!monta({"TabCAE", "Estabelecimento"}, frmTab06CAE::Classe, frmTab06CAE::Regista, {frmTab06CAE::DireitoCAE}))
      return;
    exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('10711', 'Panificacao', 1)");
    exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('01110', 'Cereais', 0)");
    exec("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento, CAEEstabelecimento) VALUES ('SEDE', "
         "'Sede', '10711')");
  }
  QVariant cae(const QString &codigo, const char *coluna) {
    return valor(QStringLiteral("SELECT %1 FROM TabCAE WHERE CodCAE = ?").arg(QLatin1String(coluna)), {codigo});
  }
  QLineEdit *designacao() { return controlo<QLineEdit>("EcrTxt_0"); }
  QCheckBox *activo() { return controlo<QCheckBox>("EcrFlag_0"); }
  QString caeSede() {
    return valor(QStringLiteral("SELECT CAEEstabelecimento FROM Estabelecimento WHERE CodEstabelecimento = 'SEDE'"))
        .toString();
  }
};

TEST_P(CAEFluxo, AClerkKeepsTheActivityCodesFromTheMenu) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("CAE - Rev. 2.1"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista de CAE (Rev. 2.1)"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("CAE"));
  // A table with rows opens on its list: code, designation, in force as Sim/Não, creation date.
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(lista("CodCAE"), (std::vector<std::string>{"01110", "10711"}));
  EXPECT_EQ(lista("ActCAE"), (std::vector<std::string>{"Não", "Sim"}));
  LayoutGrid *grelha = tabela->Grelha();
  for (const char *c : {"CodCAE", "DescCAE", "ActCAE", "Registo"})
    EXPECT_TRUE(grelha->column(QString::fromLatin1(c)).visible) << c;
  for (const char *c : {"IdCAE", "ControloUser", "ControloData"})
    EXPECT_FALSE(grelha->column(QString::fromLatin1(c)).visible) << c;
  EXPECT_EQ(grelha->column(QStringLiteral("DescCAE")).caption, QStringLiteral("Designação do CAE"));

  // Created: the code box takes ten characters and the designation fifty; the
  // creation date is the working date, kept as typed.
  carrega("NOVO");
  EXPECT_EQ(tabela->Codigo()->maxLength(), 10);
  EXPECT_EQ(designacao()->maxLength(), 50);
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("47111"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("47111"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  EXPECT_EQ(controlo<QDateEdit>("EcrData_0")->date(), Sessao::atual().DataTrabalho);
  QTest::keyClicks(designacao(), QStringLiteral("Comercio a retalho em supermercados"));
  activo()->click();
  controlo<QDateEdit>("EcrData_0")->setDate(QDate(2026, 1, 5));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(cae(QStringLiteral("47111"), "DescCAE").toString(), QStringLiteral("Comercio a retalho em supermercados"));
  EXPECT_EQ(cae(QStringLiteral("47111"), "ActCAE").toInt(), 1);
  EXPECT_EQ(cae(QStringLiteral("47111"), "ControloUser").toString(), QStringLiteral("RUI"));
  EXPECT_EQ(cae(QStringLiteral("47111"), "Registo").toDate(), QDate(2026, 1, 5));
  EXPECT_EQ(cae(QStringLiteral("47111"), "ControloData").toDate(), Sessao::atual().DataTrabalho);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("RUI"));

  // Found and changed: no longer in force.
  mostra(QStringLiteral("10711"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Panificacao"));
  EXPECT_TRUE(activo()->isChecked());
  activo()->click();
  ASSERT_EQ(tabela->Modo(), 1);
  escreveCaixa(designacao(), QStringLiteral("Panificacao e pastelaria"));
  carrega("GRAVAR");
  EXPECT_EQ(cae(QStringLiteral("10711"), "DescCAE").toString(), QStringLiteral("Panificacao e pastelaria"));
  EXPECT_EQ(cae(QStringLiteral("10711"), "ActCAE").toInt(), 0);

  // Any clerk renames it, from the side bar: the establishment holding the code follows, in the same save.
  const ButtonBarItem *alterar = tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("GERAL"));
  ASSERT_NE(alterar, nullptr);
  emit tabela->Barra()->itemClicked(QStringLiteral("FICHA"), *alterar);
  ASSERT_EQ(tabela->Modo(), 2);
  escreveCaixa(tabela->Codigo(), QStringLiteral("10712"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_FALSE(cae(QStringLiteral("10711"), "IdCAE").isValid());
  EXPECT_EQ(cae(QStringLiteral("10712"), "DescCAE").toString(), QStringLiteral("Panificacao e pastelaria"));
  EXPECT_EQ(caeSede(), QStringLiteral("10712"));
  estado = utilizador({frmTab06CAE::DireitoCAE});

  // Listed and previewed on paper.
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(lista("CodCAE"), (std::vector<std::string>{"01110", "10712", "47111"}));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia();
  for (const char *s : {"Lista de CAE (Rev. 2.1)", "10712", "Panificacao e pastelaria", "47111", "Cereais"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();
  // Its pages numbered "Pag. n/m" in the footer, not the printout's own words.
  EXPECT_TRUE(papel.contains(QStringLiteral("Pag. 1/1"))) << papel.toStdString();
  EXPECT_FALSE(papel.contains(QStringLiteral("Pág."))) << papel.toStdString();

  // Deleted: refused while the establishment holds it, gone once free after the question.
  naLista("CodCAE", QStringLiteral("10712"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(cae(QStringLiteral("10712"), "IdCAE").isValid());
  exec("UPDATE Estabelecimento SET CAEEstabelecimento = ''");
  naLista("CodCAE", QStringLiteral("10712"));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(cae(QStringLiteral("10712"), "IdCAE").isValid());
  EXPECT_EQ(lista("CodCAE"), (std::vector<std::string>{"01110", "47111"}));
}

// A rename to a code in use, one taken meanwhile by another workstation, and
// a save of a row another workstation deleted: each refused or reported,
// nothing written, the establishment keeping its code.
TEST_P(CAEFluxo, ACodeTakenOrARowGoneIsReportedAndNothingIsWritten) {
  ScriptedDialogs dialogos;
  estado = supervisor();
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  mostra(QStringLiteral("10711"));
  tabela->ClickCodigo();
  ASSERT_EQ(tabela->Modo(), 2);
  dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  escreveCaixa(tabela->Codigo(), QStringLiteral("01110"));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 2);

  escreveCaixa(tabela->Codigo(), QStringLiteral("10712"));
  saiCaixa();
  exec("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('10712', 'Outro posto')");
  dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 2);
  EXPECT_EQ(cae(QStringLiteral("10711"), "DescCAE").toString(), QStringLiteral("Panificacao"));
  EXPECT_EQ(caeSede(), QStringLiteral("10711"));

  carrega("ANULAR");
  mostra(QStringLiteral("01110"));
  escreveCaixa(designacao(), QStringLiteral("Cereais e leguminosas"));
  exec("DELETE FROM TabCAE WHERE CodCAE = '01110'");
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.errors().last().errorDescription, RecordStore::TextoRegistoDesaparecido());
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_FALSE(cae(QStringLiteral("01110"), "IdCAE").isValid());
}

// The mark "Activo" listed as wide as the designation; the side bar's two
// listings, not installed, each told in its own words.
TEST_P(CAEFluxo, TheMarkIsListedWideAndEachListingNotInstalledIsToldInItsOwnWords) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  const GridColumn activa = tabela->Grelha()->column(QStringLiteral("ActCAE"));
  EXPECT_EQ(activa.width, 4600);
  EXPECT_EQ(activa.description, QStringLiteral("CAE no activo (S/N)"));
  EXPECT_EQ(activa.noValueText, QStringLiteral("N/P"));
  // The mark is read by its sign: any positive value is "Sim", zero and a
  // negative one (the older engine's True) "Não"; a code without it "N/P".
  exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('02100', 'Silvicultura', 2)");
  exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('02200', 'Exploracao florestal', -1)");
  exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('02300', 'Produtos florestais', NULL)");
  carrega("REFRESCAR");
  EXPECT_EQ(lista("CodCAE"), (std::vector<std::string>{"01110", "02100", "02200", "02300", "10711"}));
  EXPECT_EQ(lista("ActCAE"), (std::vector<std::string>{"Não", "Sim", "Não", "N/P", "Sim"}));
  exec("DELETE FROM TabCAE WHERE CodCAE IN ('02100', '02200', '02300')");
  // A letter goes to the first code at or after it; Enter moves on, the list stays.
  exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('C10', 'Letra C', 1)");
  exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('E20', 'Letra E', 1)");
  carrega("REFRESCAR");
  QTreeView *lista = tabela->Grelha()->tableView();
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_D);
  EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodCAE")).trimmed(), QStringLiteral("E20"));
  QTest::keyClick(lista, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(tabela->FichaVisivel());
  dialogos.acknowledgeExactly(QStringLiteral("Tem de Importar/Configurar a Listagem nº20086"),
                              QStringLiteral("CAE - Rev. 2.1"), 1);
  barra("VISUALIZAR");
  dialogos.acknowledgeExactly(QStringLiteral("Tem de Importar/Configurar a Listagem nº 20586"),
                              QStringLiteral("CAE - Rev. 2.1"), 1);
  barra("LISTAFICHA");
  EXPECT_EQ(dialogos.pending(), 0);
  // Installed, each is handed no parameters.
  EXPECT_EQ(parametrosDaListagem("VISUALIZAR", 20086), 0);
  EXPECT_EQ(parametrosDaListagem("LISTAFICHA", 20586), 0);
}

// Without a working date the imported rows are stamped with the session clock's day.
TEST_P(CAEFluxo, TheOfficialListIsImportedAndADamagedOneChangesNothing) {
  sessao.DataTrabalho = QDate();
  sessao.relogio = &testdb::relogio();
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  dialogos.acknowledge(QStringLiteral("Lista importada: 2 código(s) novo(s), 1 actualizado(s)."));
  importa("Codigo;Descricao\n01110;Cereais e leguminosas\n01120;Arroz\n47111;\"Supermercados; hipermercados\"\n");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista("CodCAE"), (std::vector<std::string>{"01110", "01120", "10711", "47111"}));
  // Only the listed codes are in force; the one the list leaves out stays, held by the establishment.
  EXPECT_EQ(lista("ActCAE"), (std::vector<std::string>{"Sim", "Sim", "Não", "Sim"}));
  EXPECT_EQ(cae(QStringLiteral("47111"), "DescCAE").toString(), QStringLiteral("Supermercados; hipermercados"));
  EXPECT_EQ(cae(QStringLiteral("01120"), "ControloUser").toString(), QStringLiteral("RUI"));
  EXPECT_EQ(cae(QStringLiteral("01120"), "ControloData").toDate(), testdb::relogio().hoje());

  // A damaged list: the line and the field named, nothing written.
  dialogos.acknowledge(QStringLiteral("Linha 2: o código 01130 repete-se (já estava em: Linha 1)."));
  importa("01130;Legumes\n01130;Legumes outra vez\n");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().last().kind, 4);
  EXPECT_TRUE(dialogos.messages().last().text.endsWith(QStringLiteral("Nada foi importado.")));
  EXPECT_EQ(lista("CodCAE"), (std::vector<std::string>{"01110", "01120", "10711", "47111"}));
  EXPECT_FALSE(cae(QStringLiteral("01130"), "IdCAE").isValid());
}

// A code table's card from one record to the next: a new card keeps the
// mark "Activo (em vigor)" as the card showed it last, and a new code is
// saved with it; a row stored without its last change shows today's date
// there; a row stored without its creation date shows "Registo :" empty, and
// a save leaves it so; a save stamps the clerk who saves and the working date.
TEST_P(CAEFluxo, ANewCodeKeepsTheMarkShownLastAndASaveStampsItsClerkAndTheWorkingDay) {
  ScriptedDialogs dialogos;
  const QDate trabalho(2026, 3, 13);
  sessao.DataTrabalho = trabalho;
  sessao.relogio = &testdb::relogio(); // today is 28-02-2031
  exec("UPDATE TabCAE SET ControloUser = 'ANA', ControloData = NULL, Registo = NULL WHERE CodCAE = '01110'");
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  // From a code in force, from one out of force, from a new code just saved in force.
  const struct {
    const char *mostrado, *novo;
    bool marcado;
  } casos[] = {{"10711", "47111", true}, {"01110", "47112", false}, {"47111", "47113", true}};
  for (const auto &k : casos) {
    const QString novo = QString::fromLatin1(k.novo);
    SCOPED_TRACE(novo.toStdString());
    mostra(QString::fromLatin1(k.mostrado));
    carrega("NOVO");
    EXPECT_EQ(activo()->isChecked(), k.marcado) << "the mark the card showed last";
    escreveCaixa(tabela->Codigo(), novo);
    saiCaixa();
    escreveCaixa(designacao(), QStringLiteral("Nova"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(cae(novo, "ActCAE").toInt(), k.marcado ? 1 : 0);
  }
  mostra(QStringLiteral("01110"));
  // The last change in the system's short date form.
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), QLocale::system().toString(QDate(2031, 2, 28), QLocale::ShortFormat))
      << "no last change: today's date";
  auto *registo = controlo<QDateEdit>("EcrData_0");
  EXPECT_EQ(registo->date(), registo->minimumDate()) << "an empty box, not the last record's date";
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("ANA"));
  escreveCaixa(designacao(), QStringLiteral("Cereais e leguminosas"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(cae(QStringLiteral("01110"), "ControloUser").toString(), QStringLiteral("RUI"));
  EXPECT_EQ(cae(QStringLiteral("01110"), "ControloData").toDate(), trabalho);
  EXPECT_FALSE(cae(QStringLiteral("01110"), "Registo").toDate().isValid()) << "still without its date";
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), QLocale::system().toString(trabalho, QLocale::ShortFormat));
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("RUI"));
}

// A delete on a code table's card shows the record of the row above, or the
// second row's when the first went, and a new card when none is left; one on
// the list leaves its row number current (the following code), and a list
// left empty gives a new card.
TEST_P(CAEFluxo, ADeleteShowsTheNeighbouringCodeOrANewCard) {
  ScriptedDialogs dialogos;
  exec("UPDATE Estabelecimento SET CAEEstabelecimento = ''");
  exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('47111', 'Supermercados', 1)");
  exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('56101', 'Restaurantes', 1)");
  exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('62010', 'Programacao', 1)");
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  const QString confirma = QStringLiteral("Confirma a eliminação deste registo?");
  mostra(QStringLiteral("47111"));
  dialogos.answer(true, confirma);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.messages().constLast().kind, CV2004RotinasBase::PerguntaOkCancelarAviso);
  EXPECT_EQ(dialogos.messages().constLast().caption, QStringLiteral("CAE - Rev. 2.1"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("10711")) << "the row above";
  EXPECT_EQ(tabela->Modo(), 3);
  mostra(QStringLiteral("01110"));
  dialogos.answer(true, confirma);
  carrega("ELIMINAR");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("10711")) << "the second row, the first gone";
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  naLista("CodCAE", QStringLiteral("56101"));
  dialogos.answer(true, confirma);
  carrega("ELIMINAR");
  ASSERT_EQ(lista("CodCAE"), (std::vector<std::string>{"10711", "62010"}));
  EXPECT_EQ(tabela->Grelha()->currentRow(), 1) << "the following code, at the deleted one's place";
  for (int i = 0; i < 2; ++i) {
    dialogos.answer(true, confirma);
    carrega("ELIMINAR");
  }
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(tabela->FichaVisivel()) << "the list left empty: a new card";
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
}

// The list of an empty table: the keys to the card, a new code and a re-read;
// nothing to print, delete or move to. The grid's drop-down and "Guardar
// Vista" stay offered, so that a filter that leaves no row can be changed.
TEST_P(CAEFluxo, AnEmptyListOffersTheCardANewCodeAndItsFilterTools) {
  exec("DELETE FROM TabCAE");
  GridColumn codigo;
  codigo.key = QStringLiteral("CodCAE");
  GridFilterCondition nenhum;
  nenhum.op = GridFilterCondition::Equal;
  nenhum.value = QStringLiteral("99999");
  vistaComFiltro(2512, {codigo}, QStringLiteral("CodCAE"), nenhum, QStringLiteral("Nenhum"));
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  ASSERT_TRUE(tabela->FichaVisivel()) << "an empty table opens on a new card";
  EXPECT_EQ(tabela->Modo(), 4);
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  const struct {
    const char *tecla;
    bool activa;
  } teclas[] = {{"FICHA", true},     {"REFRESCAR", true},  {"NOVO", true},      {"SAIR", true},     {"HELP", true},
                {"OPGRELHA", true},  {"LAYOUT", true},     {"GRAVAR", false},   {"ANULAR", false},  {"LISTAR", false},
                {"PREVIEW", false},  {"IMPRIMIR", false},  {"ELIMINAR", false}, {"MOVETOP", false}, {"MOVEPREV", false},
                {"MOVENEXT", false}, {"MOVEBOTTOM", false}};
  for (const auto &t : teclas) {
    QAction *a = tabela->Tecla(QString::fromLatin1(t.tecla));
    ASSERT_NE(a, nullptr) << t.tecla;
    EXPECT_EQ(a->isEnabled(), t.activa) << t.tecla;
  }
  // The views box off, though a saved view is offered.
  ASSERT_NE(tabela->Vistas(), nullptr);
  EXPECT_GT(tabela->Vistas()->count(), 0);
  EXPECT_FALSE(tabela->Vistas()->isEnabled());
}

// Every way off a card holding a change asks OK or Cancel under a stop: the
// toolbar's "Lista", the card's "L&ista", the side bar's "Consulta", F12 (in
// its own words) and closing; Cancel keeps the card as typed.
TEST_P(CAEFluxo, LeavingAChangedCardAsksOkOrCancelUnderAStop) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  mostra(QStringLiteral("10711"));
  escreveCaixa(designacao(), QStringLiteral("Panificacao industrial"));
  ASSERT_EQ(tabela->Modo(), 1);
  const QString titulo = QStringLiteral("CAE - Rev. 2.1"), lista = RecordWindow::TextoAlteracaoLista();
  const int okCancelar = CV2004RotinasBase::PerguntaOkCancelar;
  dialogos.acknowledgeExactly(lista, titulo, okCancelar);
  carrega("LISTAR");
  dialogos.acknowledgeExactly(lista, titulo, okCancelar);
  QTest::mouseClick(controlo<QPushButton>("botao_5"), Qt::LeftButton);
  QApplication::processEvents();
  dialogos.acknowledgeExactly(lista, titulo, okCancelar);
  emit tabela->Barra()->groupClicked(QStringLiteral("LISTA"));
  QApplication::processEvents();
  dialogos.acknowledgeExactly(RecordWindow::TextoAlteracaoF12(), titulo, okCancelar);
  QTest::keyClick(designacao(), Qt::Key_F12);
  QApplication::processEvents();
  dialogos.acknowledgeExactly(RecordWindow::TextoConfirmaSaida(), titulo, okCancelar);
  tabela->parentWidget()->close();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_TRUE(tabela);
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(designacao()->text(), QStringLiteral("Panificacao industrial"));
  // OK leaves the change unsaved.
  dialogos.answer(true, RecordWindow::TextoAlteracaoF12());
  QTest::keyClick(designacao(), Qt::Key_F12);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().constLast().kind, okCancelar);
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(cae(QStringLiteral("10711"), "DescCAE").toString(), QStringLiteral("Panificacao"));
}

// The toolbar's keys in their order with their tips ("|" a separator), the
// grid's drop-down, and the side bar's two groups with their items.
TEST_P(CAEFluxo, TheBarsHoldTheirKeysInTheirOrder) {
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  QStringList barra;
  for (QAction *a : controlo<QToolBar>("TBar")->actions())
    if (a->isSeparator())
      barra << QStringLiteral("|");
    else if (!a->objectName().isEmpty()) {
      // (the drop-down key and the views box hold their tips in their widgets)
      const QWidget *w = controlo<QToolBar>("TBar")->widgetForAction(a);
      barra << a->objectName() + QLatin1Char('=') + (w ? w->toolTip() : a->toolTip());
    }
  EXPECT_EQ(barra, (QStringList{"GRAVAR=Gravar",
                                "ANULAR=Anular",
                                "NOVO=Novo",
                                "ELIMINAR=Eliminar",
                                "|",
                                "FICHA=Ficha",
                                "LISTAR=Lista",
                                "|",
                                "REFRESCAR=Actualizar Dados",
                                "|",
                                "OPGRELHA=Operações na Grelha",
                                "|",
                                "PREVIEW=Pré-Visualizar Impressão",
                                "IMPRIMIR=Imprimir",
                                "|",
                                "COMBO=Vistas Definidas",
                                "LAYOUT=Guardar Vista",
                                "|",
                                "MOVETOP=Primeiro Registo",
                                "MOVEPREV=Registo Anterior",
                                "MOVENEXT=Registo Seguinte",
                                "MOVEBOTTOM=Último Registo",
                                "|",
                                "HELP=Ajuda",
                                "SAIR=Fechar"}));
  auto *ferramentas = controlo<QToolButton>("OPGRELHA");
  ASSERT_TRUE(ferramentas && ferramentas->menu());
  QStringList menu;
  for (QAction *a : ferramentas->menu()->actions())
    menu << (a->isSeparator() ? QStringLiteral("|") : a->isEnabled() ? a->text() : QLatin1Char('-') + a->text());
  EXPECT_EQ(menu, (QStringList{"Colunas/Vista", "Grupos (Sim/Não)", "-" + QString(20, QLatin1Char('_')), "Procurar",
                               "Ordenar", "Filtrar"}));
  QStringList lateral;
  for (const ButtonBarGroup &g : tabela->Barra()->groups()) {
    lateral << g.key + QLatin1Char('=') + g.caption;
    for (const ButtonBarItem &i : g.items)
      lateral << QStringLiteral("  ") + i.key + QLatin1Char('=') + i.caption;
  }
  // (the official list's import is this program's own item)
  EXPECT_EQ(lateral, (QStringList{"FICHA=Ficha", "  GERAL=Alterar Código", "LISTA=Consulta", "  CARTAO=Cartão/Lista",
                                  "  GRUPO=Grupos", "  VISUALIZAR=Listagem", "  LISTAFICHA=Ficha",
                                  "  IMPORTAR=Importar Lista Oficial"}));
  EXPECT_EQ(controlo<QLabel>("lblCodigo")->toolTip(), QStringLiteral("Clique para alterar código"));
}

// Escape on the card: a clean record sends the focus to "&Fechar"; a new
// card to "&Anular" ("&Gravar" being off); changed data to "&Gravar". A code
// typed and not yet left is read as it stands, and the rule runs again on what
// that read left: a new card under a code no record has, the focus on
// "&Anular"; a stored record's code, its card, the focus on "&Fechar". On the
// list it closes the window.
TEST_P(CAEFluxo, EscapeOnTheCardPointsAtTheWayOutAndOnTheListCloses) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  const struct {
    const char *caso;
    std::function<void()> prepara;
    const char *foco; // the button that takes the focus; empty: the code box
    int modo;
  } casos[] = {
      {"clean", [] {}, "botao_4", 3},
      {"new", [this] { carrega("NOVO"); }, "botao_1", 4},
      {"changed", [this] { escreveCaixa(designacao(), QStringLiteral("Outra")); }, "botao_0", 1},
      {"stored code typed", [this] { escreveCaixa(tabela->Codigo(), QStringLiteral("01110")); }, "botao_4", 3},
      {"code typed", [this] { escreveCaixa(tabela->Codigo(), QStringLiteral("99999")); }, "botao_1", 4},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.caso);
    mostra(QStringLiteral("10711"));
    tabela->Codigo()->setFocus();
    c.prepara();
    QWidget *alvo = QApplication::focusWidget();
    ASSERT_NE(alvo, nullptr);
    QTest::keyClick(alvo, Qt::Key_Escape);
    QApplication::processEvents();
    if (*c.foco) {
      EXPECT_EQ(QApplication::focusWidget(), controlo<QPushButton>(c.foco));
    }
    EXPECT_EQ(tabela->Modo(), c.modo);
    if (tabela->Modo() != 3)
      carrega("ANULAR");
  }
  // The code typed was dropped by a read of what the box held: a new card under it.
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("99999"));
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(tabela.isNull() || !tabela->isVisible()) << "Escape on the list closes the window";
  EXPECT_EQ(dialogos.pending(), 0);
}

// An apostrophe is stored as "´", in the code and in the designation, and the
// card shows both as stored; the code is looked up so too.
TEST_P(CAEFluxo, AnApostropheIsStoredAndShownAsTheAcuteAccent) {
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("D'1"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  escreveCaixa(designacao(), QStringLiteral("Pao d'avo"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(cae(QStringLiteral("D´1"), "DescCAE").toString(), QStringLiteral("Pao d´avo"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("D´1"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Pao d´avo"));
  mostra(QStringLiteral("D'1"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Pao d´avo")) << "a code typed with an apostrophe finds its record";
}

// Where the focus goes after each command of the card: the code box after a
// save, a cancel, a new card and a delete; the designation after a code is
// left; the grid after a delete on the list.
TEST_P(CAEFluxo, TheFocusFollowsEachCommand) {
  ScriptedDialogs dialogos;
  exec("UPDATE Estabelecimento SET CAEEstabelecimento = ''");
  exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('47111', 'Supermercados', 1)");
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  mostra(QStringLiteral("10711"));
  EXPECT_EQ(QApplication::focusWidget(), designacao()) << "a code left: the designation";
  escreveCaixa(designacao(), QStringLiteral("Pao"));
  carrega("GRAVAR");
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo()) << "saved";
  escreveCaixa(designacao(), QStringLiteral("Outro"));
  carrega("ANULAR");
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo()) << "cancelled";
  carrega("NOVO");
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo()) << "a new card";
  mostra(QStringLiteral("47111"));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo()) << "deleted on the card";
  carrega("LISTAR");
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(QApplication::focusWidget(), tabela->Grelha()->tableView()) << "deleted on the list";
  EXPECT_EQ(dialogos.pending(), 0);
  // Back to the window on its card: the focus in the code box, wherever it was left.
  carrega("FICHA");
  designacao()->setFocus();
  auto *sub = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
  ASSERT_NE(sub, nullptr);
  auto *outra = sub->mdiArea()->addSubWindow(new QWidget);
  outra->show();
  sub->mdiArea()->setActiveSubWindow(outra);
  QApplication::processEvents();
  sub->mdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo()) << "back to the card";
}

// A code change left on the record's own code is refused as taken, the focus kept in the code box. The card's
// boxes and captions take the button face and shadow while locked (the code change), the window's colours
// while open.
TEST_P(CAEFluxo, ACodeChangeRefusesTheOwnCodeAndTheFieldsTakeTheColoursOfTheirState) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  mostra(QStringLiteral("10711"));
  const QPalette sistema = QApplication::palette();
  QLabel *legenda = ConstrutorFicha::Legenda(designacao());
  ASSERT_NE(legenda, nullptr);
  EXPECT_EQ(designacao()->palette().color(QPalette::Base), sistema.color(QPalette::Active, QPalette::Base));
  EXPECT_EQ(legenda->palette().color(QPalette::WindowText), sistema.color(QPalette::Active, QPalette::ButtonText));
  QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
  ASSERT_EQ(tabela->Modo(), 2);
  EXPECT_EQ(designacao()->palette().color(QPalette::Base), sistema.color(QPalette::Active, QPalette::Button));
  EXPECT_EQ(designacao()->palette().color(QPalette::Text), sistema.color(QPalette::Active, QPalette::Dark));
  EXPECT_EQ(legenda->palette().color(QPalette::WindowText), sistema.color(QPalette::Active, QPalette::Dark));
  tabela->Codigo()->setFocus();
  QApplication::processEvents();
  dialogos.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."),
                              CV2004RotinasBase::TituloMensagem(), 0);
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0) << "the record's own code is refused";
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  EXPECT_EQ(tabela->Modo(), 2);
  EXPECT_EQ(caeSede(), QStringLiteral("10711"));
}

// The list's seven columns as the window sets them, on screen and for the
// columns dialog and the printed groups.
TEST_P(CAEFluxo, TheListShowsItsSevenColumnsAsSet) {
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  using A = GridAlignment;
  const struct {
    const char *chave, *legenda;
    int largura;
    bool visivel;
    const char *formato;
    A alinhamento;
    const char *descricao, *prefixo;
  } colunas[] = {
      {"CodCAE", "Código", 1000, true, "", A::Left, "Código do CAE", "CAE: "},
      {"DescCAE", "Designação do CAE", 4600, true, "", A::Left, "Designação do CAE", "Designação: "},
      {"ActCAE", "Activo", 4600, true, "\"Sim\";\"Não\";\"Não\"", A::Centre, "CAE no activo (S/N)", "Activo: "},
      {"Registo", "Registo", 950, true, "dd-MM-yyyy", A::Centre, "Data de Registo", "Registo: "},
      {"ControloUser", "Utilizador", 950, false, "", A::Left, "Utilizador que realizou a última alteração",
       "Utilizador: "},
      {"ControloData", "Última Alteração", 1300, false, "dd-MM-yyyy", A::Centre, "Data da última alteração",
       "Última Alteração: "},
  };
  LayoutGrid *g = tabela->Grelha();
  EXPECT_FALSE(g->column(QStringLiteral("IdCAE")).visible);
  for (const auto &k : colunas) {
    SCOPED_TRACE(k.chave);
    const GridColumn c = g->column(QString::fromLatin1(k.chave));
    EXPECT_EQ(c.caption, QString::fromUtf8(k.legenda));
    // (a date column widens to show its dates whole in this toolkit's font)
    if (*k.formato)
      EXPECT_GE(c.width, k.largura);
    else
      EXPECT_EQ(c.width, k.largura);
    EXPECT_EQ(c.visible, k.visivel);
    EXPECT_EQ(c.format, QString::fromUtf8(k.formato));
    EXPECT_EQ(c.textAlignment, k.alinhamento);
    // A column of the default alignment is headed by default too.
    if (k.alinhamento == A::Left) {
      EXPECT_EQ(c.headerAlignment, A::Left);
    }
    EXPECT_EQ(c.description, QString::fromUtf8(k.descricao));
    EXPECT_EQ(c.groupPrefix, QString::fromUtf8(k.prefixo));
  }
  EXPECT_EQ(g->column(QStringLiteral("DescCAE")).noValueText, QStringLiteral("N/P"));
  // The code and the designation first, after the hidden key.
  EXPECT_EQ(g->column(g->columnAtPosition(1)).key, QStringLiteral("CodCAE"));
  EXPECT_EQ(g->column(g->columnAtPosition(2)).key, QStringLiteral("DescCAE"));
  // ... then the mark, before the creation date.
  EXPECT_EQ(g->column(g->columnAtPosition(3)).key, QStringLiteral("ActCAE"));
  EXPECT_EQ(g->column(g->columnAtPosition(4)).key, QStringLiteral("Registo"));
}

// "Ajuda" does nothing; "Consulta" chosen on the list makes "Ficha" the bar's group again; "Cartão/Lista" gives
// the cards half the list's width less 500 twips; a code chosen in the search box sends the focus to the code box.
TEST_P(CAEFluxo, HelpConsultaCardsAndTheSearchAreTheCAEWindows) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  ASSERT_FALSE(tabela->FichaVisivel());
  carrega("HELP");
  EXPECT_TRUE(dialogos.helps().isEmpty());
  auto *consulta = tabela->Barra()->findChild<QAbstractButton *>(ButtonBar::groupButtonName(QStringLiteral("LISTA")));
  ASSERT_NE(consulta, nullptr);
  consulta->click();
  QApplication::processEvents();
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Barra()->currentGroup(), QStringLiteral("FICHA"));

  LayoutGrid *g = tabela->Grelha();
  barra("CARTAO");
  ASSERT_EQ(g->viewMode(), GridViewMode::Cards);
  EXPECT_EQ(g->cardWidth(), (g->width() * 15 - 500) / 2 / 15);
  EXPECT_FALSE(g->column(QStringLiteral("CodCAE")).visible);
  barra("CARTAO");
  EXPECT_EQ(g->viewMode(), GridViewMode::Table);

  mostra(QStringLiteral("10711"));
  auto *pesquisa = controlo<QComboBox>("DataPesquisa");
  pesquisa->setFocus();
  pesquisa->setEditText(QStringLiteral("01110"));
  saiCaixa();
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("01110"));
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo()) << "the search left for the code box";
  EXPECT_EQ(dialogos.pending(), 0);
}

// The keys each face offers on a table with rows: the card its records, its
// moves and the way back to the list; the list its tools, printing and views.
TEST_P(CAEFluxo, EachFaceOffersItsOwnKeys) {
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  ASSERT_FALSE(tabela->FichaVisivel());
  const struct {
    const char *tecla;
    bool naFicha, naLista;
  } teclas[] = {{"GRAVAR", false, false},   {"ANULAR", false, false},  {"NOVO", true, true},
                {"ELIMINAR", true, true},   {"FICHA", false, true},    {"LISTAR", true, false},
                {"REFRESCAR", false, true}, {"OPGRELHA", false, true}, {"PREVIEW", false, true},
                {"IMPRIMIR", false, true},  {"LAYOUT", false, true},   {"MOVETOP", true, true},
                {"MOVEPREV", true, true},   {"MOVENEXT", true, true},  {"MOVEBOTTOM", true, true},
                {"SAIR", true, true},       {"HELP", true, true}};
  const auto confere = [&](bool ficha) {
    for (const auto &t : teclas) {
      QAction *a = tabela->Tecla(QString::fromLatin1(t.tecla));
      ASSERT_NE(a, nullptr) << t.tecla;
      EXPECT_EQ(a->isEnabled(), ficha ? t.naFicha : t.naLista) << t.tecla << (ficha ? " on the card" : " on the list");
    }
  };
  confere(false);
  EXPECT_TRUE(tabela->Vistas()->isEnabled()) << "the views box is on with the list's rows, no view saved";
  mostra(QStringLiteral("10711"));
  ASSERT_EQ(tabela->Modo(), 3);
  confere(true);
  EXPECT_FALSE(tabela->Vistas()->isEnabled()) << "the views box is off on the card";
}

// A move on the card reads whatever code the list's row holds: a row stored
// with an empty code is shown like any other.
TEST_P(CAEFluxo, AMoveOnTheCardReadsTheRowsCodeEvenAnEmptyOne) {
  exec("INSERT INTO TabCAE (CodCAE, DescCAE, ActCAE) VALUES ('', 'Sem codigo', 1)");
  abreDoMenu("mnuOpTabOficiais", 0, "CAE");
  ASSERT_EQ(lista("CodCAE"), (std::vector<std::string>{"", "01110", "10711"}));
  mostra(QStringLiteral("10711"));
  carrega("MOVETOP");
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
  EXPECT_EQ(designacao()->text(), QStringLiteral("Sem codigo"));
  EXPECT_EQ(tabela->Modo(), 3);
}

QV_INSTANTIATE_DB_TEST(CAEFluxo);

} // namespace
