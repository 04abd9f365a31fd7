// The pay codes as a clerk holding "Gerir Remunerações" keeps them, from
// "&Funcionários" > "&Remunerações" of the real main window, on both engines:
// a code created (refused first while its formula divides by zero), shown
// with its taxation, listed with the words of its lists, carried by an
// employee's standing lines and listed on its "Funcionários" tab, refused
// deletion while any line, movement or slip line uses it (the refusal naming
// the use), taken from every employee by the removal command, and deleted
// once free. Bad input is refused naming the code, with nothing written; a
// clerk without the right writes nothing and removes nothing.
#include "CodigosRemuneracaoFluxo.h"

#include <algorithm>

using namespace mainteste;

namespace mainteste {

// The refusal of a code in use, in the window's own words and under its caption.
const QString emUso = QStringLiteral("Não pode eliminar registo! Existem registos associados.");
const QString titulo = QStringLiteral("Códigos de Tipos de Remunerações");

void CodigosRemuneracaoFluxo::gravaCodigoDeDivisorFixoZero(ScriptedDialogs &dialogos) {
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  EXPECT_EQ(tabela->windowTitle(), QString::fromUtf8(frmFichaRem::Titulo));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Ficha de Código de Remuneração"));

  // A new code that divides by a fixed count of days.
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("SUBT"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  barra("PROCESSAMENTO");
  EXPECT_EQ(pastas()->currentIndex(), 0) << "no tab from the side bar while the new card is unsaved";
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  nome->setFocus();
  QTest::keyClicks(nome, QStringLiteral("Subsidio de transporte"));
  saiCaixa();
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_1")->text(), QStringLiteral("Subsidio de transporte"))
      << "the slip's description takes the name";
  escolhe(controlo<QComboBox>("EcrLista_0"), 10); // "Valor Fixo"
  escolhe(controlo<QComboBox>("EcrLista_1"), 8);  // "Dias/Quantidade Fixa"
  escolhe(controlo<QComboBox>("EcrLista_2"), 1);  // "Manual em Dias"
  valorEm("EcrValor1_1", 44.5);
  escolhe(controlo<QComboBox>("EcrLista_3"), 1); // IRS "Sujeita": the exempt limit opens
  EXPECT_TRUE(controlo<QDoubleSpinBox>("EcrValor_0")->isEnabled());
  EXPECT_FALSE(controlo<QDoubleSpinBox>("EcrValor_1")->isEnabled()) << "Segurança Social still exempt";
  auto *rendimento = controlo<QComboBox>("EcrCombo_2");
  rendimento->setCurrentIndex(rendimento->findData(valor("SELECT IdRend FROM TipoRendimento WHERE CodRend = ?", "A")));
  controlo<QCheckBox>("EcrFlag1_0")->click(); // "Vencimento Base"
  carrega("GRAVAR");                          // the fixed count is still 0: no field is checked, the code is written
  EXPECT_TRUE(dialogos.shown().isEmpty());
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes WHERE CodRem = 'SUBT' AND DivisorRem = 0"), 1);
}

void CodigosRemuneracaoFluxo::gravaCodigoSemCamposExtra() {
  // With a fixed count of 22 days it is saved, every list as its position and the links as their ids.
  valorEm("EcrValor1_3", 22);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  // No screen of extra fields: the window's object is there and inactive, no
  // "Outros Campos" item or tab, and the save wrote the code alone.
  Cls06NovosCampos *campos = tabela->CamposExtra();
  ASSERT_NE(campos, nullptr);
  EXPECT_FALSE(campos->Activos());
  EXPECT_EQ(campos->TabelaCampos(), QStringLiteral("u_CodRemuneracoes"));
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("OTHER")), nullptr);
  for (int i = 0; i < pastas()->count(); ++i)
    EXPECT_NE(pastas()->tabText(i), QStringLiteral("Outros Campos"));
  EXPECT_FALSE(ligacao->tableExists(QStringLiteral("u_CodRemuneracoes")));
  barra("ANEXO");
  EXPECT_EQ(pastas()->currentIndex(), 3);
  barra("GERAL");
  EXPECT_EQ(pastas()->currentIndex(), 0);
  const char *linha = "SELECT VALBASE || '/' || VALUNIT || '/' || VALREF || '/' || SIRS || '/' || SSEGS || '/' || "
                      "TipoCodRem || '/' || RVB || '/' || IsentoGlobalIRSRem || '/' || COALESCE(IdClasseRem, -1) || "
                      "'/' || COALESCE(IdTipoLinhaSS, -1) FROM CodRemuneracoes WHERE CodRem = ?";
  EXPECT_EQ(valor(linha).toString(), QStringLiteral("10/8/1/1/0/0/1/0/0/0"));
  EXPECT_EQ(valor("SELECT DescReciboRem FROM CodRemuneracoes WHERE CodRem = ?").toString(),
            QStringLiteral("Subsidio de transporte"));
  EXPECT_EQ(valor("SELECT IdTR1Rem FROM CodRemuneracoes WHERE CodRem = ?"),
            valor("SELECT IdRend FROM TipoRendimento WHERE CodRend = ?", "A"));
  EXPECT_EQ(Money::fromVariant(valor("SELECT DivisorRem FROM CodRemuneracoes WHERE CodRem = ?")), Money::fromInt(22));
  EXPECT_EQ(Money::fromVariant(valor("SELECT ValorRem FROM CodRemuneracoes WHERE CodRem = ?")), Money::fromRaw(445000));
  EXPECT_EQ(valor("SELECT ControloUser FROM CodRemuneracoes WHERE CodRem = ?").toString(), QStringLiteral("RUI"));

  // A deduction shows neither "Propriedades" nor "Processamento", but the frame "Descontos ".
  escolhe(controlo<QComboBox>("OptTipo"), 1);
  EXPECT_FALSE(pastas()->isTabVisible(0));
  EXPECT_FALSE(pastas()->isTabVisible(1));
  EXPECT_FALSE(controlo<QGroupBox>("FrDescontos")->isHidden());
  escolhe(controlo<QComboBox>("OptTipo"), 0);
  EXPECT_TRUE(pastas()->isTabVisible(0));
  EXPECT_TRUE(controlo<QGroupBox>("FrDescontos")->isHidden());
  carrega("ANULAR");
  ASSERT_EQ(tabela->Modo(), 3);
}

void CodigosRemuneracaoFluxo::listaEGravaLinhaDeBaseAntiga() {
  // Listed with the words of its lists.
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(coluna(tabela->Grelha(), "CodRem"), (std::vector<std::string>{"R10", "SUBT"}));
  EXPECT_EQ(coluna(tabela->Grelha(), "VALBASE"), (std::vector<std::string>{"Vencimento Base", "Valor Fixo"}));
  EXPECT_EQ(coluna(tabela->Grelha(), "VALUNIT")[1], "Dias/Quantidade Fixa");
  EXPECT_EQ(coluna(tabela->Grelha(), "TipoCodRem")[1], "ABONO");
  carrega("PREVIEW");
  const QString papel = textoDaPrevia(tabela);
  tabela->window()->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
  for (const char *texto : {"LISTAGEM DE CÓDIGOS DE TIPOS DE REMUNERAÇÕES", "SUBT", "Subsidio de transporte"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(texto))) << texto << " in " << papel.toStdString();

  // A row of an older database: a position past its list shows the first entry and a flag of -1 is ticked;
  // a save writes both as this window keeps them.
  exec("UPDATE CodRemuneracoes SET VALREF = 17, RVB = -1 WHERE CodRem = 'SUBT'");
  mostra(QStringLiteral("SUBT"));
  EXPECT_EQ(controlo<QComboBox>("EcrLista_2")->currentIndex(), 0);
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag1_0")->isChecked());
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Subsidio de deslocacao"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT VALREF || '/' || RVB || '/' || DescCodRem || '/' || DescReciboRem FROM CodRemuneracoes "
                  "WHERE CodRem = ?")
                .toString(),
            QStringLiteral("0/1/Subsidio de deslocacao/Subsidio de transporte"));
}

void CodigosRemuneracaoFluxo::recusaEliminarEmUsoERemoveDosFuncionarios(ScriptedDialogs &dialogos, int &id) {
  // Two employees carry it: one in a standing remuneration and a standing deduction (listed once).
  id = idRem(QStringLiteral("SUBT"));
  ligacao->exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem, ValorRem) VALUES (?, ?, 44.5)"),
                {idPessoa("7"), id});
  ligacao->exec(QStringLiteral("INSERT INTO Descontos (IdPessoa, IdCodRem, ValorDesconto) VALUES (?, ?, 5)"),
                {idPessoa("7"), id});
  ligacao->exec(QStringLiteral("INSERT INTO Descontos (IdPessoa, IdCodRem, ValorDesconto) VALUES (?, ?, 5)"),
                {idPessoa("9"), id});
  mostra(QStringLiteral("SUBT"));
  LayoutGrid *usam = funcionarios();
  ASSERT_EQ(usam->rowCount(), 2);
  // Without a saved view the list is not sorted: its lines come as the query gives them.
  EXPECT_TRUE(usam->sortKeys().isEmpty());
  std::vector<std::string> nomes = coluna(usam, "NomePessoa");
  std::sort(nomes.begin(), nomes.end());
  EXPECT_EQ(nomes, (std::vector<std::string>{"Ana Lima", "Rui Costa"}));
  // Number, name and situation, captioned by their column names at the grid's width; the id hidden.
  QStringList vistas;
  for (int p = 0; p < usam->columnCount(); ++p)
    if (const GridColumn c = usam->column(usam->columnAtPosition(p)); c.visible)
      vistas << c.caption + QLatin1Char('/') + QString::number(c.width);
  EXPECT_EQ(vistas, QStringList({"NumPessoa/1500", "NomePessoa/1500", "DescStatus/1500"}));

  // Refused while in use, in the window's own words alone (an information
  // notice under its caption); nothing deleted.
  dialogos.acknowledgeExactly(emUso, titulo, 1);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(idRem(QStringLiteral("SUBT")), id);

  // The removal from every employee is offered to the owner supervisor alone: not to this clerk, though he
  // holds "Gerir Remunerações", nor to a user of the owner's code who is no supervisor, nor to another
  // supervisor; the owner's code is taken in any case of letters.
  ASSERT_NE(controlo<QPushButton>("btDelRem"), nullptr);
  EXPECT_TRUE(controlo<QPushButton>("btDelRem")->isHidden()) << "RUI";
  const struct {
    const char *codigo;
    bool supervisor, oferecida;
  } utilizadores[] = {{"VIRI", false, false}, {"ANA", true, false}, {"viri", true, true}};
  for (const auto &u : utilizadores) {
    SCOPED_TRACE(u.codigo);
    estado.Codigo = QString::fromLatin1(u.codigo);
    estado.Supervisor = u.supervisor;
    cls2004UserGab::atual().setCodigo(estado.Codigo);
    abreDoMenu("mnuOpFunc", 1, "&Remunerações");
    mostra(QStringLiteral("SUBT"));
    usam = funcionarios();
    ASSERT_NE(controlo<QPushButton>("btDelRem"), nullptr);
    EXPECT_EQ(!controlo<QPushButton>("btDelRem")->isHidden(), u.oferecida);
  }
  ASSERT_EQ(usam->rowCount(), 2);

  // The removal: its one question (No removes nothing), then the tab empties, with nothing told.
  QPushButton *remove = controlo<QPushButton>("btDelRem");
  ASSERT_NE(remove, nullptr);
  EXPECT_FALSE(remove->isHidden()) << "beside the list";
  const auto mostradas = dialogos.shown().size();
  dialogos.answer(false, QStringLiteral("Confirma a remoção desta remuneração a todos os funcionários?"));
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM Remuneracoes") + contagem("SELECT COUNT(*) FROM Descontos"), 3);
  dialogos.answer(true, QStringLiteral("Confirma a remoção desta remuneração a todos os funcionários?"));
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.shown().size(), mostradas + 2);
  EXPECT_EQ(dialogos.shown().last().text,
            QStringLiteral("Confirma a remoção desta remuneração a todos os funcionários?"));
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  EXPECT_EQ(dialogos.messages().last().kind, 5);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM Remuneracoes") + contagem("SELECT COUNT(*) FROM Descontos"), 0);
  EXPECT_EQ(usam->rowCount(), 0);
}

void CodigosRemuneracaoFluxo::eliminaCodigoLivreMantendoAsDefinicoes(ScriptedDialogs &dialogos, int id) {
  // Pay carried by the code holds it too, with the same words: a daily
  // movement, then a processed slip's line (by its code).
  pastas()->setCurrentIndex(2);
  ligacao->exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, IdCodRem) VALUES (?, ?)"), {idPessoa("9"), id});
  dialogos.acknowledgeExactly(emUso, titulo, 1);
  carrega("ELIMINAR");
  exec("DELETE FROM Movimento");
  exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha) VALUES (1, 'SUBT')");
  dialogos.acknowledgeExactly(emUso, titulo, 1);
  carrega("ELIMINAR");
  exec("DELETE FROM LinhasRecibos");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(idRem(QStringLiteral("SUBT")), id);

  // Settings that name it (an employee situation's complement line, an
  // absence type paid by it) do not hold it: deleted after the question, and
  // they keep the id they had.
  exec("UPDATE Status SET IdCodRem = (SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = 'SUBT')");
  exec("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta, TemRemFalta, IdRemFalta) VALUES ('DS', 'Deslocação', 1, "
       "(SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = 'SUBT'))");
  const int modo = tabela->Modo();
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes WHERE CodRem = 'SUBT'"), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoFalta WHERE IdRemFalta = ?"), {id}).toInt(), 1);
  // The card is left blank with an empty code, not on the neighbouring pay code, in the mode it had.
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
  EXPECT_TRUE(controlo<QLineEdit>("EcrTxt_0")->text().isEmpty());
  EXPECT_EQ(tabela->Modo(), modo);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  // "&Eliminar" on the blank card asks all the same, and deletes nothing.
  const int codigos = contagem("SELECT COUNT(*) FROM CodRemuneracoes");
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0) << "the blank card asks";
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes"), codigos);
}

void CodigosRemuneracaoFluxo::abreListagensDasConsultas(ScriptedDialogs &dialogos) {
  // The listings of "Consultas", between the card's group and the list's: one the company has not
  // installed is told; an installed one runs.
  QStringList grupos;
  for (const ButtonBarGroup &g : tabela->Barra()->groups())
    grupos << g.key;
  EXPECT_EQ(grupos.mid(0, 3), (QStringList{"FICHA", "OUTROS", "LISTA"}));
  EXPECT_NE(tabela->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("GRUPO")), nullptr);
  QList<int> vistas;
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { vistas << p.numero; };
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem, TemListagem) VALUES "
       "(20800, 'Ficha', 5, 1, '0')");
  dialogos.acknowledge(QStringLiteral("Tem Configurar/Importar a Listagem Nº20840"));
  TabelaFluxo::barra("LISTAREM", "OUTROS");
  dialogos.acknowledge(QStringLiteral("Tem Configurar/Importar a Listagem Nº20820"));
  TabelaFluxo::barra("FUNCREM", "OUTROS");
  TabelaFluxo::barra("FICHAREM", "OUTROS");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(vistas, QList<int>{20800});
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
}

} // namespace mainteste

namespace {

TEST_P(CodigosRemuneracaoFluxo, AClerkCreatesAPayCodeThatEmployeesUseAndDeletesItOnceFree) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(gravaCodigoDeDivisorFixoZero(dialogos));

  ASSERT_NO_FATAL_FAILURE(gravaCodigoSemCamposExtra());

  ASSERT_NO_FATAL_FAILURE(listaEGravaLinhaDeBaseAntiga());

  int id = 0;
  ASSERT_NO_FATAL_FAILURE(recusaEliminarEmUsoERemoveDosFuncionarios(dialogos, id));

  ASSERT_NO_FATAL_FAILURE(eliminaCodigoLivreMantendoAsDefinicoes(dialogos, id));

  abreListagensDasConsultas(dialogos);
}

// A code of no income type (0 or NULL) shows none in its pickers, and a save
// of another field stores 0, not the first type; a new card's pickers are empty.
// Every way off a changed pay code asks OK or Cancel under a stop, the
// card's "L&ista" and F12 too; Cancel keeps the card as typed.
TEST_P(CodigosRemuneracaoFluxo, LeavingAChangedCodeAsksOkOrCancelUnderAStop) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  auto *designacao = controlo<QLineEdit>("EcrTxt_0");
  escreveCaixa(designacao, QStringLiteral("Por gravar"));
  const QString alteracao = RecordWindow::TextoAlteracaoLista(), f12 = RecordWindow::TextoAlteracaoF12();
  const int ok = CV2004RotinasBase::PerguntaOkCancelar;
  const SaidaPerguntada casos[] = {
      {"LISTAR", [this] { carrega("LISTAR"); }, alteracao, ok},
      {"L&ista", [this] { QTest::mouseClick(controlo<QPushButton>("botao_5"), Qt::LeftButton); }, alteracao, ok},
      {"F12", [designacao] { QTest::keyClick(designacao, Qt::Key_F12); }, f12, ok},
  };
  for (const SaidaPerguntada &c : casos)
    saidaCancelada(dialogos, c);
  EXPECT_EQ(designacao->text(), QStringLiteral("Por gravar"));
  dialogos.clear();
  carrega("ANULAR");
}

// A choice in the search combo and the record-moving keys show the other
// code at once: the edits on the card go without a question.
TEST_P(CodigosRemuneracaoFluxo, MovingToAnotherCodeDropsTheEditsWithoutAQuestion) {
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('R20', 'Horas extra', 0)");
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  for (const char *modo : {"MOVENEXT", "MOVEPREV", "pesquisa"}) {
    ScriptedDialogs dialogos;
    mostra(QStringLiteral("R10"));
    auto *designacao = controlo<QLineEdit>("EcrTxt_0");
    escreveCaixa(designacao, QStringLiteral("Por gravar"));
    if (QByteArray(modo) == "pesquisa") {
      auto *pesquisa = controlo<QComboBox>("DataPesquisa");
      pesquisa->setFocus();
      pesquisa->setEditText(QStringLiteral("Horas extra"));
      designacao->setFocus();
      QApplication::processEvents();
    } else {
      carrega(modo);
    }
    EXPECT_EQ(dialogos.shown().size(), 0) << modo;
    EXPECT_NE(designacao->text(), QStringLiteral("Por gravar")) << modo;
    EXPECT_FALSE(tabela->DadosAlterados()) << modo;
  }
  EXPECT_EQ(valor("SELECT DescCodRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R10")).toString(),
            QStringLiteral("Vencimento base"));
}

TEST_P(CodigosRemuneracaoFluxo, APickerWithoutARowShowsNoneAndASaveKeepsItNone) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem, IdTR1Rem, IdTR2Rem) VALUES ('Z0', 'Zero', 0, 0, "
       "NULL)");
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("Z0"));
  auto *sujeito = controlo<QComboBox>("EcrCombo_2");
  auto *isento = controlo<QComboBox>("EcrCombo_3");
  ASSERT_GE(sujeito->count(), 1);
  EXPECT_EQ(sujeito->currentIndex(), -1);
  EXPECT_EQ(isento->currentIndex(), -1);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Zero outra vez"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT DescCodRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("Z0")).toString(),
            QStringLiteral("Zero outra vez"));
  for (const char *sql : {"SELECT COALESCE(IdTR1Rem, -1) FROM CodRemuneracoes WHERE CodRem = ?",
                          "SELECT COALESCE(IdTR2Rem, -1) FROM CodRemuneracoes WHERE CodRem = ?"})
    EXPECT_EQ(valor(sql, QStringLiteral("Z0")).toInt(), 0) << sql;
  carrega("NOVO");
  EXPECT_EQ(sujeito->currentIndex(), -1);
  EXPECT_EQ(controlo<QComboBox>("EcrLista_5")->currentIndex(), 0) << "a list still shows its first entry";
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(CodigosRemuneracaoFluxo, AnOptionPairHoldingNeitherOfItsValuesShowsNeitherSelected) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem, SIRS, IsentoGlobalIRSRem, SSEGS, "
       "IsentoGlobalSSRem) VALUES ('P2', 'Dois', 2, 1, 2, 1, 2)");
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("P2"));
  for (const char *opcao : {"OptTipo", "EcrOptIRS", "EcrOptSS"}) {
    auto *l = controlo<QComboBox>(opcao);
    ASSERT_GE(l->count(), 2) << opcao;
    EXPECT_EQ(l->currentIndex(), -1) << opcao;
  }
  EXPECT_EQ(controlo<QComboBox>("EcrLista_3")->currentIndex(), 1) << "Sujeita";
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Dois outra vez"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  for (const char *sql : {"SELECT TipoCodRem FROM CodRemuneracoes WHERE CodRem = ?",
                          "SELECT IsentoGlobalIRSRem FROM CodRemuneracoes WHERE CodRem = ?",
                          "SELECT IsentoGlobalSSRem FROM CodRemuneracoes WHERE CodRem = ?"})
    EXPECT_EQ(valor(sql, QStringLiteral("P2")).toInt(), 0) << sql;
  EXPECT_EQ(dialogos.pending(), 0);
}

// Saved as the card holds it: a subsidy subject to IRS without a notice, an emptied description empty.
TEST_P(CodigosRemuneracaoFluxo, ASubsidySubjectToIRSAndAnEmptiedDescriptionAreSavedAsTyped) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, DescReciboRem, TipoCodRem, SN, SIRS) VALUES ('SNAT', "
       "'Subsídio de Natal', 'Natal', 0, 1, 2)");
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("SNAT"));
  ASSERT_TRUE(controlo<QCheckBox>("EcrFlag1_7")->isChecked());
  escolhe(controlo<QComboBox>("EcrLista_3"), 1); // "Sujeita"
  // The slip's description takes the name only as the name is left: emptied, it is saved empty.
  auto *descricao = controlo<QLineEdit>("EcrTxt_1");
  descricao->setFocus();
  descricao->selectAll();
  QTest::keyClick(descricao, Qt::Key_Backspace);
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT SIRS FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("SNAT")).toInt(), 1);
  EXPECT_EQ(valor("SELECT DescReciboRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("SNAT")).toString(),
            QString());
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(CodigosRemuneracaoFluxo, AStoredAcuteShowsAsStoredAndAnUpdateOnlyPositionsTheList) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('R30', 'Prémio D´Ouro', 0)");
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R30"));
  auto *designacao = controlo<QLineEdit>("EcrTxt_0");
  EXPECT_EQ(designacao->text(), QStringLiteral("Prémio D´Ouro"));
  escreveCaixa(designacao, QStringLiteral("Premio anual"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT DescCodRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R30")).toString(),
            QStringLiteral("Premio anual"));
  // The list is only brought to the saved code: its row keeps what it was read with.
  LayoutGrid *g = tabela->Grelha();
  ASSERT_GE(g->currentRow(), 0);
  EXPECT_EQ(g->text(g->currentRow(), QStringLiteral("CodRem")).trimmed(), QStringLiteral("R30"));
  EXPECT_NE(g->text(g->currentRow(), QStringLiteral("DescCodRem")), QStringLiteral("Premio anual"));
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(CodigosRemuneracaoFluxo, BadInputIsRefusedNamingTheCodeAndWritesNothing) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  const RecordStore *loja = tabela->Loja();
  ASSERT_NE(loja, nullptr);
  // Bases past their lists and a fixed count not above 0 are written: the pay run divides by 1 then.
  const struct {
    const char *codigo;
    int base, divisor, quantidade;
    const char *fixo;
  } casos[] = {
      {"X15", 15, 0, 0, "0"}, {"X13", 0, 13, 0, "0"}, {"X17", 0, 0, 17, "0"},
      {"XN", -1, 0, 0, "0"},  {"XH0", 0, 7, 0, "0"},  {"XH-", 0, 7, 0, "-1"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.codigo);
    RegistoDados r = registo(QString::fromLatin1(c.codigo), c.base, c.divisor, c.quantidade, c.fixo);
    QString erro;
    ASSERT_EQ(loja->Grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
    EXPECT_EQ(valor("SELECT VALBASE || '/' || VALUNIT || '/' || VALREF FROM CodRemuneracoes WHERE CodRem = ?",
                    QString::fromLatin1(c.codigo))
                  .toString(),
              QStringLiteral("%1/%2/%3").arg(c.base).arg(c.divisor).arg(c.quantidade));
  }
  RegistoDados bom = registo(QStringLiteral("X1"), 0, 8, 0, "1");
  QString erro;
  ASSERT_EQ(loja->Grava(bom, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  // A code another pay code has is no refusal of the register's own: the
  // table's unique index refuses the write, new or renamed, and nothing changes.
  RegistoDados repetido = registo(QStringLiteral("R10"), 0, 0, 0, "0");
  EXPECT_EQ(loja->Grava(repetido, erro), RecordStore::Resultado::Falhou);
  EXPECT_NE(erro, QString());
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes WHERE CodRem = 'R10'"), 1);
  RegistoDados renomeado = registo(QStringLiteral("R10"), 0, 0, 0, "0");
  renomeado.novo = false;
  renomeado.id = bom.id;
  renomeado.codigoAntes = QStringLiteral("X1");
  EXPECT_EQ(loja->Grava(renomeado, erro), RecordStore::Resultado::Falhou);
  EXPECT_EQ(idRem(QStringLiteral("X1")), bom.id.toInt());

  // On the card: a code typed in the code-change mode that another pay code has stays refused.
  mostra(QStringLiteral("X1"));
  tabela->ClickCodigo();
  ASSERT_EQ(tabela->Modo(), 2);
  escreveCaixa(tabela->Codigo(), QStringLiteral("R10"));
  dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  saiCaixa();
  EXPECT_EQ(tabela->Modo(), 2) << tabela->Codigo()->text().toStdString();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(idRem(QStringLiteral("X1")), bom.id.toInt());
  // GRAVAR from the toolbar takes no focus, so the box is never left: the save checks the code as leaving
  // the box would, and refuses it before any write.
  escreveCaixa(tabela->Codigo(), QStringLiteral("R10"));
  dialogos.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.errors().isEmpty()) << "no write reached the table";
  EXPECT_EQ(tabela->Modo(), 2);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("R10"));
  EXPECT_EQ(idRem(QStringLiteral("X1")), bom.id.toInt());
  // The card's own code is held by a record too: typed again, or left as it was, it is refused the same way.
  for (bool reescrito : {true, false}) {
    SCOPED_TRACE(reescrito ? "typed again" : "as it was");
    carrega("ANULAR");
    mostra(QStringLiteral("X1"));
    tabela->ClickCodigo();
    ASSERT_EQ(tabela->Modo(), 2);
    tabela->Codigo()->setFocus();
    if (reescrito)
      escreveCaixa(tabela->Codigo(), QStringLiteral("X1"));
    dialogos.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."),
                                CV2004RotinasBase::TituloMensagem(), 0);
    saiCaixa();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo()) << "held in the box";
    EXPECT_EQ(tabela->Modo(), 2);
  }
}

// At 1 024 x 768 the card shows whole on every tab: no scroll bar, no label cut.
TEST_P(CodigosRemuneracaoFluxo, TheCardFitsA1024x768ScreenOnEveryTab) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  carrega("NOVO");
  QApplication::processEvents();
  const QStringList f = fichacabe::faltas(*tabela);
  EXPECT_TRUE(f.isEmpty()) << f.join(QStringLiteral("\n")).toStdString();
}

// The flags whose caption says less than their meaning carry a tip, and the
// slip-printing frame says that its flags act only through a slip layout that
// reads them.
TEST_P(CodigosRemuneracaoFluxo, TheCardExplainsItsFlagsInTipsAndANote) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  carrega("NOVO");
  QApplication::processEvents();
  struct Dica {
    const char *controlo, *dica;
  };
  for (const Dica &d :
       {Dica{"EcrFlag1_0", "Código de Vencimento Base"}, Dica{"EcrFlag4_0", "Conta para Conta Corrente (Sim/Não)"},
        Dica{"EcrFlag4_1", "Desconto a ter em Conta para Declaração de I.R.S."}}) {
    auto *flag = controlo<QCheckBox>(d.controlo);
    ASSERT_NE(flag, nullptr) << d.controlo;
    EXPECT_EQ(flag->toolTip(), QString::fromUtf8(d.dica)) << d.controlo;
  }
  auto *imp = controlo<QGroupBox>("frImp");
  ASSERT_NE(imp, nullptr);
  auto *nota = imp->findChild<QLabel *>(QStringLiteral("lblNotaImp"));
  ASSERT_NE(nota, nullptr);
  EXPECT_EQ(nota->text(), QStringLiteral("Os vistos seguintes só tem efeito se o o modelo de impressão do recibo "
                                         "estiver configurado para os utilizar."));
}

// Opened in 2014, the window adds the allowances' income types, dated by the session's clock.
TEST_P(CodigosRemuneracaoFluxo, OpeningIn2014AddsTheAllowancesTypesOnTheSessionClocksDay) {
  RelogioFixo relogio{QDateTime(QDate(2031, 2, 28), QTime(9, 30))};
  const Relogio *antes = Sessao::atual().relogio;
  Sessao::atual().relogio = &relogio;
  Cls2004Ano::atual().setAno(QStringLiteral("2014"));
  const auto repoe = qScopeGuard([antes] { Sessao::atual().relogio = antes; });
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend IN ('A3', 'A4', 'A5') AND "
                                        "Registo = ?"),
                         {QDate(2031, 2, 28)})
                .toInt(),
            3);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend IN ('A3', 'A4', 'A5') AND "
                                        "ControloUser = 'RUI'"))
                .toInt(),
            3)
      << "signed by the clerk";
  EXPECT_EQ(dialogos.pending(), 0);
}

// A working year whose text is no number counts as a year other than 2014,
// whatever the working date: the allowances' types are not added.
TEST_P(CodigosRemuneracaoFluxo, AWorkingYearThatIsNoNumberAddsNoAllowancesTypes) {
  const QDate dia = Sessao::atual().DataTrabalho;
  const QString ano = Cls2004Ano::atual().Ano();
  const auto repoe = qScopeGuard([dia, ano] {
    Sessao::atual().DataTrabalho = dia;
    Cls2004Ano::atual().setAno(ano);
  });
  Sessao::atual().DataTrabalho = QDate(2014, 5, 2);
  Cls2004Ano::atual().setAno(QStringLiteral("Ano"));
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend IN ('A3', 'A4', 'A5')"))
                .toInt(),
            0);
  EXPECT_EQ(dialogos.pending(), 0);
  // The window's connection, given back by the 2014 types' update opened anew with 120 seconds.
  ASSERT_NE(tabela->Ligacao(), nullptr);
  EXPECT_EQ(tabela->Ligacao()->dialect().isSQLite()
                ? tabela->Ligacao()->scalar(QStringLiteral("PRAGMA busy_timeout")).toInt()
                : tabela->Ligacao()
                      ->scalar(QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'statement_timeout'"))
                      .toInt(),
            120000);
}

// A year database out of reach at the opening is the window's loading failure.
TEST_P(CodigosRemuneracaoFluxo, AnUnreachableYearDatabaseIsToldAsTheWindowsLoadingFailure) {
  frmMain &m = cria();
  m.resize(1024, 768);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  m.AjustaMenus(false);
  QAction *entrada = m.item(QStringLiteral("mnuOpFunc"), 1);
  ASSERT_NE(entrada, nullptr);
  // The year database goes out of reach once the menus are set.
  const QString antes = Sessao::atual().LigacaoAno;
  Sessao::atual().LigacaoAno = CV2004RotinasBase::LigacaoComBase(antes, QStringLiteral("qv_sem_base_xyz"));
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR ESTE ECRÃ"));
  entrada->trigger();
  QApplication::processEvents();
  Sessao::atual().LigacaoAno = antes;
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().at(0).text, QStringLiteral("FALHA AO CARREGAR ESTE ECRÃ"));
  tabela = m.findChild<RecordWindow *>();
  ASSERT_NE(tabela, nullptr) << "the window stays as far as it got";
  EXPECT_TRUE(tabela->isVisible());
}

// In 2014 a type that cannot be added is told as a warning under the
// company's caption; nothing of the three is written and the window opens.
TEST_P(CodigosRemuneracaoFluxo, OpeningIn2014ToldWhenTheAllowancesTypesCannotBeAdded) {
  Cls2004Ano::atual().setAno(QStringLiteral("2014"));
  // A second row signed by the same clerk is refused.
  exec("UPDATE TipoRendimento SET ControloUser = 'RUI'");
  exec("CREATE UNIQUE INDEX IX_TipoRendimento_Teste ON TipoRendimento (ControloUser)");
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QString());
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 1);
  // The database's own description, with no phase's text before it.
  EXPECT_FALSE(dialogos.messages().at(0).text.isEmpty());
  EXPECT_FALSE(dialogos.messages().at(0).text.startsWith(QStringLiteral("Problemas")))
      << dialogos.messages().at(0).text.toStdString();
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  EXPECT_EQ(dialogos.messages().at(0).kind, 2);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")).toInt(), 1);
  EXPECT_TRUE(tabela->isVisible());
}

// The pay-code window runs the rules of location 2 ("Remunerações"): one that
// refuses a designation rolls the save back whole with its message, one of
// the delete asks the clerk and keeps the row when he declines.
TEST_P(CodigosRemuneracaoFluxo, RulesOfThePayCodesRefuseASaveAndQuestionADelete) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, TipoResRegra, "
       "ResultRegra, FalhaRegra, MsgRegra, OkRegra, ErrRegra, SNRegra) VALUES (2, 1, 'Designação', 1, 0, "
       "'SELECT * FROM CodRemuneracoes WHERE IdCodRem = ![I] AND DescCodRem = ´Proibido´', 0, 0, 1, "
       "'Designação $[[DescCodRem]] recusada', 1, 0, 0)");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, TipoResRegra, "
       "ResultRegra, FalhaRegra, MsgRegra, OkRegra, ErrRegra, SNRegra) VALUES (2, 2, 'Apagar código', 1, 3, "
       "'SELECT * FROM CodRemuneracoes WHERE CodRem = ![C]', 0, 0, 2, 'Em uso', 1, 0, 0)");
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Proibido"));
  dialogos.acknowledgeExactly(QStringLiteral("Designação Proibido recusada"), QStringLiteral("Designação"), 1);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT DescCodRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R10")).toString(),
            QStringLiteral("Vencimento base"))
      << "the refused save is rolled back whole";
  EXPECT_NE(tabela->Modo(), 3) << "the card keeps what was typed";
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Vencimento"));
  carrega("GRAVAR");
  EXPECT_EQ(valor("SELECT DescCodRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R10")).toString(),
            QStringLiteral("Vencimento"));
  // The delete: confirmed, then the rule asks; No keeps the row, with the fixed refusal.
  dialogos.answer(true, QStringLiteral("Confirma eliminação"));
  dialogos.answer(false, QStringLiteral("Apagar código\r\nEm uso\r\nContinua?"));
  dialogos.acknowledgeExactly(QStringLiteral("Regras impostas não cumpridas."), QStringLiteral("Execução de Regras"),
                              4);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes"), 1);
  dialogos.answer(true, QStringLiteral("Confirma eliminação"));
  dialogos.answer(true, QStringLiteral("Continua?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes"), 0);
}

// The pay codes' two rules moved out through the export window into a file,
// removed, and brought back through the import window: while they are out
// the window refuses nothing; back in, the save is refused and the delete
// asked about as before.
TEST_P(CodigosRemuneracaoFluxo, RulesExportedRemovedAndImportedBehaveAsBefore) {
  ScriptedDialogs dialogos;
  cls2004UserGab::atual().setSupervisor(true);
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, TipoResRegra, "
       "ResultRegra, FalhaRegra, MsgRegra, OkRegra, ErrRegra, SNRegra) VALUES (2, 1, 'Designação', 1, 0, "
       "'SELECT * FROM CodRemuneracoes WHERE IdCodRem = ![I] AND DescCodRem = ´Proibido´', 0, 0, 1, "
       "'Designação $[[DescCodRem]] recusada', 1, 0, 0)");
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, TipoResRegra, "
       "ResultRegra, FalhaRegra, MsgRegra, OkRegra, ErrRegra, SNRegra) VALUES (2, 2, 'Apagar código', 1, 3, "
       "'SELECT * FROM CodRemuneracoes WHERE CodRem = ![C]', 0, 0, 2, 'Em uso', 1, 0, 0)");
  auto clica = [](QWidget *w, const char *nome) {
    auto *b = w->findChild<QPushButton *>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    ASSERT_TRUE(b->isEnabled()) << nome;
    b->click();
  };
  auto fecha = [this] {
    QPointer<QWidget> sub = tabela->parentWidget();
    ASSERT_TRUE(sub->close());
    QApplication::processEvents();
    delete sub.data();
    tabela = nullptr;
  };
  const QString nome = QStringLiteral("SELECT DescCodRem FROM CodRemuneracoes WHERE CodRem = 'R10'");
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("regras.qvr"));
  {
    frm06RegraExp e(&*ligacao);
    e.EscolheDestino(ficheiro);
    clica(&e, "btSel_0");
    dialogos.answer(true, QStringLiteral("Confirma esta operação?"));
    dialogos.acknowledge(QStringLiteral("Exportação de regras concluída com sucesso."));
    clica(&e, "OKButton");
    EXPECT_EQ(dialogos.pending(), 0);
  }
  exec("DELETE FROM Regra");
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Proibido"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(nome).toString(), QStringLiteral("Proibido")) << "no rule while they are out";
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Vencimento base"));
  carrega("GRAVAR");
  ASSERT_NO_FATAL_FAILURE(fecha());
  {
    frm06RegraImp i(&*ligacao);
    ASSERT_TRUE(i.AbreFicheiro(ficheiro));
    ASSERT_EQ(i.ListaRegras()->count(), 2);
    clica(&i, "btSel_0");
    dialogos.answer(true, QStringLiteral("Confirma a importação das regras seleccionadas."));
    dialogos.acknowledge(QStringLiteral("Importação de regras concluída com sucesso."));
    clica(&i, "OKButton");
    EXPECT_EQ(dialogos.pending(), 0);
  }
  ASSERT_EQ(contagem("SELECT COUNT(*) FROM Regra"), 2);
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Proibido"));
  dialogos.acknowledgeExactly(QStringLiteral("Designação Proibido recusada"), QStringLiteral("Designação"), 1);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(nome).toString(), QStringLiteral("Vencimento base"));
  carrega("ANULAR");
  dialogos.answer(true, QStringLiteral("Confirma eliminação"));
  dialogos.answer(false, QStringLiteral("Apagar código\r\nEm uso\r\nContinua?"));
  dialogos.acknowledge(QStringLiteral("Regras impostas não cumpridas."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes"), 1);
}

class CodigosRemuneracaoSemDireito : public CodigosRemuneracaoFluxo {
protected:
  void SetUp() override { prepara({DireitoAbrir}); }
};

TEST_P(CodigosRemuneracaoSemDireito, WithoutTheRightToManagePayCodesNothingIsWrittenNorRemoved) {
  ScriptedDialogs dialogos;
  const int id = idRem(QStringLiteral("R10"));
  ligacao->exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem) VALUES (?, ?)"), {idPessoa("7"), id});
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  dialogos.acknowledge(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  carrega("NOVO");
  EXPECT_EQ(dialogos.pending(), 0);
  mostra(QStringLiteral("R10"));
  EXPECT_TRUE(controlo<QPushButton>("btDelRem")->isHidden()) << "the removal is not offered";
  // The card's group of the side bar holds its five tabs' items and no removal.
  const ButtonBarGroup *ficha = tabela->Barra()->group(QStringLiteral("FICHA"));
  ASSERT_NE(ficha, nullptr);
  for (const ButtonBarItem &item : ficha->items)
    EXPECT_NE(item.key, QStringLiteral("DELREM"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM Remuneracoes"), 1);
  auto *nome = controlo<QLineEdit>("EcrTxt_0");
  escreveCaixa(nome, QStringLiteral("Outro nome"));
  dialogos.acknowledge(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT DescCodRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R10")).toString(),
            QStringLiteral("Vencimento base"));
  // The store refuses on its own as well.
  RegistoDados r = registo(QStringLiteral("X2"), 0, 0, 0, "0");
  QString erro;
  EXPECT_EQ(tabela->Loja()->Grava(r, erro), RecordStore::Resultado::Recusado);
  EXPECT_EQ(erro, QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes"), 1);
}

// From the list, the Insert key is refused as NOVO is, and opens no card; the
// Delete key removes nothing.
TEST_P(CodigosRemuneracaoSemDireito, TheListsInsertKeyIsRefusedAsNovoIsAndADeleteAsksNoRight) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  if (tabela->FichaVisivel())
    carrega("LISTAR");
  LayoutGrid *lista = tabela->Grelha();
  ASSERT_EQ(lista->rowCount(), 1);
  lista->tableView()->setFocus();
  dialogos.acknowledge(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  QTest::keyClick(lista->tableView(), Qt::Key_Insert);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_FALSE(tabela->EmInsercao());
  // The Delete key asks its question, whatever the clerk's rights; No keeps the code.
  dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
  QTest::keyClick(lista->tableView(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes"), 1);
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  QTest::keyClick(lista->tableView(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes"), 0);
}

// The income-type pickers: F11 in one, or the button beside it, lists the
// income types by code and notes; the one chosen goes into that picker and the
// card becomes changed; abandoning the list leaves the picker as it was; a
// blank card waiting for its code has the buttons off with its fields.
TEST_P(CodigosRemuneracaoFluxo, F11OrTheButtonBesideAnIncomeTypePickerChoosesFromTheList) {
  exec("INSERT INTO TipoRendimento (CodRend, DescRend, ObsRend) VALUES ('A3', 'Subsídio de férias', "
       "'Subsídio de férias do trabalho dependente')");
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  ASSERT_EQ(tabela->Modo(), 3);
  const auto id = [&](const char *codigo) {
    return valor("SELECT IdRend FROM TipoRendimento WHERE CodRend = ?", QString::fromLatin1(codigo)).toLongLong();
  };
  // The picker that opens: its rows, then the row of `codigo` chosen (none: abandoned).
  bool abriu = false;
  const auto noPicker = [&](const char *codigo) {
    abriu = false;
    QTimer::singleShot(0, tabela, [&abriu, codigo] {
      auto *p = qobject_cast<frm20Seltem *>(QApplication::activeModalWidget());
      ASSERT_NE(p, nullptr);
      abriu = true;
      EXPECT_EQ(p->windowTitle(), QStringLiteral("Pesquisar tipo de rendimento..."));
      LayoutGrid *g = p->grelha();
      g->fetchAll();
      QStringList codigos;
      for (int i = 0; i < g->rowCount(); ++i)
        codigos << g->text(i, QStringLiteral("CodRend"));
      EXPECT_EQ(codigos, (QStringList{"A", "A3"}));
      if (!codigo) {
        p->Abandonar();
        return;
      }
      g->setCurrentRow(int(codigos.indexOf(QString::fromLatin1(codigo))));
      p->Seleccionar();
    });
  };
  auto *isento = controlo<QComboBox>("EcrCombo_3");
  auto *botao = controlo<QPushButton>("pBT_1");
  ASSERT_NE(isento, nullptr);
  ASSERT_NE(botao, nullptr);
  EXPECT_TRUE(botao->isEnabled());
  noPicker("A3");
  QTest::mouseClick(botao, Qt::LeftButton);
  EXPECT_TRUE(abriu);
  EXPECT_EQ(isento->currentData().toLongLong(), id("A3"));
  EXPECT_EQ(tabela->Modo(), 1) << "the card is changed";

  auto *sujeito = controlo<QComboBox>("EcrCombo_2");
  sujeito->setFocus();
  noPicker("A");
  QTest::keyClick(sujeito, Qt::Key_F11);
  EXPECT_TRUE(abriu);
  EXPECT_EQ(sujeito->currentData().toLongLong(), id("A"));
  noPicker(nullptr);
  QTest::keyClick(sujeito, Qt::Key_F11);
  EXPECT_TRUE(abriu);
  EXPECT_EQ(sujeito->currentData().toLongLong(), id("A")) << "abandoned: unchanged";
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT IdTR1Rem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R10")).toLongLong(),
            id("A"));
  EXPECT_EQ(valor("SELECT IdTR2Rem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R10")).toLongLong(),
            id("A3"));

  carrega("NOVO");
  EXPECT_FALSE(isento->isEnabled());
  EXPECT_FALSE(botao->isEnabled());
  EXPECT_FALSE(controlo<QPushButton>("pBT_0")->isEnabled());
}

// A pay code deleted from another workstation while its card was edited:
// the window's stop with the count of rows found, titled as the save; the
// card keeps what was typed.
TEST_P(CodigosRemuneracaoFluxo, ASaveOfACodeDeletedElsewhereIsAStopWithTheCount) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  gravaApagadoNoutroPosto("EcrTxt_0", QStringLiteral("Vencimento"), "CodRemuneracoes",
                          QStringLiteral("Falha ao actualizar 0 registo(s)."));
}

// The browse list's columns as a clerk first sees them: the shown ones in
// their order, with their captions, widths, tips and empty texts.
TEST_P(CodigosRemuneracaoFluxo, TheListShowsItsColumnsInTheirOrder) {
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  ASSERT_NE(tabela, nullptr);
  LayoutGrid *g = tabela->Grelha();
  ASSERT_NE(g, nullptr);
  struct Coluna {
    const char *chave, *legenda;
    int largura;
    const char *vazio;
  };
  const Coluna esperadas[] = {{"TipoCodRem", "Tipo", 1500, "N/ Definido"},
                              {"CodRem", "Código", 900, "(#Inválidos#)"},
                              {"DescCodRem", "Designaçao", 3000, "(s/ Nome)"},
                              {"SIRS", "IRS", 600, "(s/ Nome)"},
                              {"SSEGS", "S.S.", 600, "(s/ Nome)"},
                              {"RVB", "V.Base", 600, "(s/ Nome)"},
                              {"SR", "Sub.Ref.", 600, "(s/ Nome)"},
                              {"AJCP", "AJCP", 600, "(s/ Nome)"},
                              {"AJCE", "AJCE", 600, "(s/ Nome)"},
                              {"IND", "Indeminização", 600, "(s/ Nome)"},
                              {"SF", "Sub.Férias", 600, "(s/ Nome)"},
                              {"SN", "Sub.Natal", 600, "(s/ Nome)"},
                              {"ST", "Sub.Turno", 600, "(s/ Nome)"},
                              {"DIU", "Diuturnidade", 600, "(s/ Nome)"},
                              {"SB", "Subsídio", 600, "(s/ Nome)"},
                              {"RCC", "Permanente", 600, "(s/ Nome)"},
                              {"RIHT", "IHT", 600, "(s/ Nome)"},
                              {"HE", "H.Extr.", 600, "(s/ Nome)"},
                              {"VALBASE", "Valor Base", 1500, "N/D"},
                              {"VALUNIT", "Valor Unitário", 1500, "N/D"},
                              {"VALREF", "Quantidade", 1500, "N/D"},
                              {"IdTipoLinhaSS", "Inf.S.Social", 1200, ""},
                              {"TipoLinhaSS", "Caracter S.S.", 800, "N/D"},
                              {"ControloUser", "User", 950, ""},
                              {"ControloData", "Últ. Alteração", 1200, ""}};
  QStringList mostradas;
  for (int p = 0; p < g->columnCount(); ++p) {
    const int i = g->columnAtPosition(p);
    if (i >= 0 && g->column(i).visible && g->column(i).width > 0)
      mostradas << g->column(i).key;
  }
  QStringList chaves;
  for (const Coluna &c : esperadas)
    chaves << QString::fromLatin1(c.chave);
  EXPECT_EQ(mostradas.join(QLatin1Char(' ')).toStdString(), chaves.join(QLatin1Char(' ')).toStdString());
  for (const Coluna &c : esperadas) {
    const GridColumn col = g->column(QString::fromLatin1(c.chave));
    EXPECT_EQ(col.caption, QString::fromUtf8(c.legenda)) << c.chave;
    EXPECT_GE(col.width, c.largura) << c.chave;
    if (*c.vazio) {
      EXPECT_EQ(col.noValueText, QString::fromUtf8(c.vazio)) << c.chave;
    }
  }
  for (const char *oculta : {"IdCodRem", "DescReciboRem", "LimIsentoIRSRem", "R7", "COMI", "RFA", "RDVR", "RFPGCC",
                             "FLAG3", "CALQS", "RemParaSeguro", "Registo", "NumLinhaSS", "CodClasseRem"})
    EXPECT_FALSE(mostradas.contains(QString::fromLatin1(oculta))) << oculta;
  // The rest of the code's columns and the joined ones are there for a saved
  // view, hidden, after the creation date.
  const int registo = g->columnPosition(QStringLiteral("Registo"));
  for (const char *outra :
       {"ValorRem", "DivisorRem", "IdTR1Rem", "OrcCtb2CodRem", "NumLinhaSS", "CodClasseRem", "DescClasseRem", "R7"}) {
    const QString chave = QString::fromLatin1(outra);
    ASSERT_GE(g->columnIndex(chave), 0) << outra;
    EXPECT_FALSE(g->column(chave).visible) << outra;
    if (chave != QLatin1String("R7")) {
      EXPECT_GT(g->columnPosition(chave), registo) << outra;
    }
  }
}

QV_INSTANTIATE_DB_TEST(CodigosRemuneracaoFluxo);
QV_INSTANTIATE_DB_TEST(CodigosRemuneracaoSemDireito);

} // namespace
