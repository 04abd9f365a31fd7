// What an installation sets around the employee window of the real main
// window, on both engines: its listings in the side bar, its rules and extra
// fields run inside the save, the rights a clerk lacks; the saves and the
// searches that fail, and an older year's columns brought in at the opening.
#include "CamposExtraQueFalham.h"
#include "FuncionariosFluxo.h"
#include "employees/FichaFuncionario.h"
#include "forms/GrelhaDetalhe.h"
#include "platform/sys/DialogService.h"

#include <QToolButton>

using namespace mainteste;

namespace {

// The listings attached to the employee window (form 1) for every user make
// the side bar's "Listagens" group, in number order; those of other windows
// or given to nobody do not. A listing gone meanwhile is told, not run.
TEST_P(FuncionariosFluxo, TheWindowsListingsMakeTheirSideBarGroup) {
  ScriptedDialogs dialogos;
  const char *const listagens[][4] = {{"4100", "Mapa de Férias", "1", "1"},
                                      {"4050", "Lista de Aniversários", "1", "1"},
                                      {"4200", "Recibos do Mês", "3", "1"},
                                      {"4300", "Reservada", "1", "0"}};
  for (const auto &l : listagens)
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, "
                                             "TodosListagem, TemListagem) VALUES (?, ?, ?, ?, 1)"),
                              {QString::fromLatin1(l[0]).toInt(), QString::fromUtf8(l[1]),
                               QString::fromLatin1(l[2]).toInt(), QString::fromLatin1(l[3]).toInt()}))
        << ligacao->lastError().toStdString();
  abre();
  ButtonBar *barra = tabela->Barra();
  const ButtonBarGroup *grupo = barra->group(QStringLiteral("CFGMAPA"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->caption, QStringLiteral("Listagens"));
  ASSERT_EQ(grupo->items.size(), 2);
  EXPECT_EQ(grupo->items[0].key, QStringLiteral("CFG1"));
  EXPECT_EQ(grupo->items[0].caption, QStringLiteral("Lista de Aniversários"));
  EXPECT_EQ(grupo->items[0].tag, 4050);
  EXPECT_EQ(grupo->items[1].key, QStringLiteral("CFG2"));
  EXPECT_EQ(grupo->items[1].caption, QStringLiteral("Mapa de Férias"));
  EXPECT_EQ(grupo->items[1].tag, 4100);
  EXPECT_EQ(grupo->items[1].iconKey, QStringLiteral("VERCFG"));
  // The listing's picture is the main window's, drawn on its key.
  EXPECT_FALSE(barra->icon(QStringLiteral("VERCFG")).isNull());
  barra->setCurrentGroup(QStringLiteral("CFGMAPA"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto *botao = barra->findChild<QToolButton *>(ButtonBar::itemButtonName(QStringLiteral("CFGMAPA"), "CFG2"));
  ASSERT_NE(botao, nullptr);
  EXPECT_FALSE(botao->icon().isNull());

  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Listagens WHERE NumListagem = 4100")));
  dialogos.acknowledge(QStringLiteral("TEM ACTIVAR/IMPORTAR A LISTAGEM Nº 4100"));
  const ButtonBarItem item = grupo->items[1];
  emit barra->itemClicked(QStringLiteral("CFGMAPA"), item);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A window with no rule number has its rules engine inactive, and its saves
// are not held by it.
TEST_P(FuncionariosFluxo, WithoutRulesTheWindowsRulesEngineIsInactive) {
  ScriptedDialogs dialogos;
  abre();
  cls06Regra *regras = tabela->Parte<cls06Regra>();
  ASSERT_NE(regras, nullptr);
  EXPECT_FALSE(regras->Activa());
  // Free-rule number 0: nothing is read.
  EXPECT_EQ(regras->Mensagem(), QStringLiteral("Sem Regra definidas."));
  EXPECT_EQ(regras->AdoCn(), tabela->Ligacao());
  EXPECT_TRUE(regras->ValidarRegras(cls06Regra::Actualizar, 1, QStringLiteral("1"), QStringLiteral("RUI")));
  EXPECT_EQ(regras->NumeroMsg(), 0);
  EXPECT_EQ(regras->MsgErro(1), QStringLiteral("Sem mensagem para mostrar"));
  EXPECT_FALSE(regras->OcorreuErro());
}

// Rules given to the window that refuse a change are told once the save is
// rolled back: while their message waits on the clerk no transaction is open
// (on SQLite it would hold the whole database's write lock), and nothing of
// the save is stored.
TEST_P(FuncionariosFluxo, ARuleRefusingTheSaveIsToldOnceTheSaveIsRolledBack) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, TipoResRegra, "
       "ResultRegra, FalhaRegra, MsgRegra, OkRegra, ErrRegra, SNRegra) VALUES (0, 1, 'Salário máximo', 1, 0, "
       "'SELECT * FROM Funcionario WHERE IdPessoa = ![I] AND VencBasePessoa > 5000', 0, 0, 1, "
       "'Salário acima do limite', 1, 0, 0)");
  abre();
  cls06Regra *regras = tabela->Parte<cls06Regra>();
  ASSERT_NE(regras, nullptr);
  regras->LoadRegrasTabela(0);
  ASSERT_TRUE(regras->Activa());
  mostra(QStringLiteral("1"));
  const QString antes = Money::fromVariant(coluna("VencBasePessoa", "1")).toString(2);
  pasta(QStringLiteral("Vencimento"));
  valor("EcrValor_2", 6000);
  bool aberto = false;
  registoCadastro(false, &aberto);
  dialogos.acknowledge(QStringLiteral("Salário acima do limite"));
  int aberta = -1;
  {
    VeOsAvisos avisos;
    avisos.ve = [&](const MessageRequest &r) {
      if (r.text.contains(QStringLiteral("Salário acima do limite")))
        aberta = tabela->Ligacao()->transactionDepth();
    };
    carrega("GRAVAR");
  }
  activa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(aberta, 0) << "the message was shown inside the save's transaction";
  EXPECT_EQ(Money::fromVariant(coluna("VencBasePessoa", "1")).toString(2), antes);
  EXPECT_NE(tabela->Modo(), 3) << "the card keeps its edit";
  EXPECT_TRUE(aberto);
  // The refused save renews neither the salary nor the category read: the next one asks again, and its entry stays.
  valor("EcrValor_2", 4000);
  registoCadastro(true, &aberto);
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  activa();
  EXPECT_TRUE(aberto) << "the next save did not ask for the register entry";
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->Ligacao()->scalar(QStringLiteral("SELECT COUNT(*) FROM Cadastro")).toInt(), 1);
}

// With document management off (the installation's module off, though the
// clerk's own flag is on) and no extra-field screen, the window shows no
// document key on either face, its side bar has neither TABDOC nor OTHER and
// the card no extra-fields tab (its other items with their captions and
// descriptions); an employee saved and read back writes his row and nothing
// else.
TEST_P(FuncionariosFluxo, WithNothingConfiguredNoDocumentKeysNorExtraFieldsAndASaveWritesOnlyTheRow) {
  ScriptedDialogs dialogos;
  ClsAppContexto::atual().setPlicON(false);
  cls2004UserGab::atual().setGerirDoc(true);
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, TodosListagem, TemListagem) "
       "VALUES (4050, 'Lista de Aniversários', 1, 1, 1)");
  abre();
  ButtonBar *b = tabela->Barra();
  EXPECT_EQ(b->item(QStringLiteral("FICHA"), QStringLiteral("TABDOC")), nullptr);
  EXPECT_EQ(b->item(QStringLiteral("FICHA"), QStringLiteral("OTHER")), nullptr);
  // The rest of the bar as it was: the card group's items in their order, the listings' group after the list's.
  ASSERT_NE(b->group(QStringLiteral("FICHA")), nullptr);
  const QVector<ButtonBarItem> &itens = b->group(QStringLiteral("FICHA"))->items;
  ASSERT_FALSE(itens.isEmpty());
  // The card group's items in their order, with their captions and descriptions.
  QStringList vistos;
  for (const ButtonBarItem &i : itens)
    vistos << i.key + QLatin1Char('|') + i.caption + QLatin1Char('|') + i.tip;
  EXPECT_EQ(vistos,
            (QStringList{QStringLiteral("GERAL|Geral|Dados Gerais"), QStringLiteral("OUTROS|Outros Dados|Outros Dados"),
                         QStringLiteral("SITPROF|Q.Pessoal /B.Social|Q.Pessoal e B.Social"),
                         QStringLiteral("VENC|Vencimento|Vencimento"), QStringLiteral("HIST|Historial|Historial"),
                         QStringLiteral("OBS|Notas|Notas, Foto e Férias"), QStringLiteral("ANEXO|Recibos|")}));
  QStringList grupos;
  for (const ButtonBarGroup &g : b->groups())
    grupos << g.key;
  EXPECT_LT(grupos.indexOf(QStringLiteral("LISTA")), grupos.indexOf(QStringLiteral("CFGMAPA")))
      << grupos.join(' ').toStdString();
  EXPECT_EQ(b->currentGroup(), QStringLiteral("LISTA"));
  ASSERT_NE(b->item(QStringLiteral("CFGMAPA"), QStringLiteral("CFG1")), nullptr);
  EXPECT_EQ(b->item(QStringLiteral("CFGMAPA"), QStringLiteral("CFG1"))->tag, 4050);
  auto semTeclas = [this](const char *face) {
    for (const char *k : {"DOC", "DOC+"}) {
      QAction *a = tabela->Tecla(QString::fromLatin1(k));
      ASSERT_NE(a, nullptr) << k;
      EXPECT_FALSE(a->isVisible()) << k << " on the " << face;
    }
    EXPECT_EQ(tabela->Tecla(QStringLiteral("PDF")), nullptr);
  };
  semTeclas("list");
  Cls06NovosCampos *campos = tabela->Parte<Cls06NovosCampos>();
  ASSERT_NE(campos, nullptr);
  EXPECT_FALSE(campos->Activos());
  EXPECT_FALSE(campos->CamposActivos());
  EXPECT_EQ(campos->AdoCn(), tabela->Ligacao());
  auto *p = campo<QTabWidget>("EcrTab");
  for (int i = 0; i < p->count(); ++i)
    EXPECT_NE(p->tabText(i), QStringLiteral("Outros Campos"));
  QObject *atalhos = tabela->findChild<QObject *>(QStringLiteral("ObjAtalhos"));
  ASSERT_NE(atalhos, nullptr);

  QMap<QString, int> antes;
  for (const QString &t : SchemaCatalogue::of(DatabaseKind::CompanyYear).tableNames())
    if (ligacao->tableExists(t))
      antes.insert(t, conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)));
  mostra(QStringLiteral("1"));
  semTeclas("card");
  escreve("EcrTxt_1", QStringLiteral("Rua Nova, 5"));
  // The save went through: a stop tells the clerk what to check in the record still incomplete.
  dialogos.acknowledgeExactly(FichaFuncionario::TextoIncompletoGravado(),
                              QStringLiteral("ERROS AO GRAVAR A FICHA DE FUNCIONÁRIO"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(tabela->Modo(), 3);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().kind, 4);
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("ERROS AO GRAVAR A FICHA DE FUNCIONÁRIO"));
  EXPECT_EQ(coluna("MoraPessoa", "1").toString().trimmed(), QStringLiteral("Rua Nova, 5"));
  semTeclas("card after the save");
  for (auto i = antes.begin(); i != antes.end(); ++i)
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(i.key())), i.value()) << i.key().toStdString();
  for (const char *t : {"u_Funcionario", "Pessoa"})
    EXPECT_FALSE(ligacao->tableExists(QString::fromLatin1(t))) << t;

  carrega("LISTAR");
  semTeclas("list again");
  mostra(QStringLiteral("1"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_1")->text(), QStringLiteral("Rua Nova, 5"));
  carrega("NOVO");
  semTeclas("new card");
  EXPECT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
  cls2004UserGab::atual().setGerirDoc(false);
}

// Found by his number in the card's code box; on the list, a filter on the
// name whose value carries a quote and a column hidden, saved as a view
// through the toolbar's "Guardar Vista"; the window closed and opened again
// from the menu shows the list in that view, its filter's value bound, never
// written into the statement; a value that reads as SQL is only a value.
// A save that fails inside its transaction (here the employee was deleted by
// another workstation meanwhile) is a stop titled as the save, with the
// failure's own text, and writes nothing; the card keeps what was typed.
TEST_P(FuncionariosFluxo, ASaveFailingInsideItsTransactionIsAStopTitledAsTheSave) {
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("2"));
  const QVariant id = coluna("IdPessoa", "2");
  ASSERT_TRUE(id.isValid());
  pasta(QStringLiteral("Ge&ral"));
  escreve("EcrTxt_1", QStringLiteral("Rua Velha, 9"));
  exec("DELETE FROM Funcionario WHERE NumPessoa = '2'");
  const int mensagens = int(dialogos.messages().size());
  dialogos.acknowledgeExactly(QStringLiteral("Falha ao actualizar 0 registo(s)."),
                              QStringLiteral("Gravar Ficha de dados"), 4);
  carrega("GRAVAR");
  ASSERT_EQ(int(dialogos.messages().size()), mensagens + 1);
  const auto m = dialogos.messages().last(); // a copy: messages() gives a new list
  EXPECT_EQ(m.kind, 4);
  EXPECT_EQ(m.caption, QStringLiteral("Gravar Ficha de dados"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_1")->text(), QStringLiteral("Rua Velha, 9"));
  EXPECT_FALSE(coluna("IdPessoa", "2").isValid()) << "nothing written back";
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario")), 2);
}

// The database refusing the row's own statement is no step that tells its
// reason: the error dialog of an unexpected failure, with the engine's words;
// nothing is written and the card keeps what was typed.
TEST_P(FuncionariosFluxo, ASaveTheDatabaseRefusesIsTheUnexpectedFailureDialog) {
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("2"));
  pasta(QStringLiteral("Ge&ral"));
  escreve("EcrTxt_1", QStringLiteral("Rua Velha, 9"));
  const QVariant morada = coluna("MoraPessoa", "2");
  if (GetParam() == DbEngine::SQLite) {
    exec("CREATE TRIGGER recusa BEFORE UPDATE ON Funcionario BEGIN SELECT RAISE(ABORT, 'linha recusada'); END");
  } else {
    exec("CREATE FUNCTION recusa() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'linha recusada'; END $$ "
         "LANGUAGE plpgsql");
    exec("CREATE TRIGGER recusa BEFORE UPDATE ON Funcionario FOR EACH ROW EXECUTE FUNCTION recusa()");
  }
  const int mensagens = int(dialogos.messages().size());
  dialogos.answerError(false);
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA INESPERADA AO GRAVAR DADOS"));
  EXPECT_TRUE(dialogos.errors().constFirst().errorDescription.contains(QLatin1String("linha recusada")))
      << dialogos.errors().constFirst().errorDescription.toStdString();
  EXPECT_EQ(int(dialogos.messages().size()), mensagens) << "no stop besides the error dialog";
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_1")->text(), QStringLiteral("Rua Velha, 9"));
  EXPECT_EQ(coluna("MoraPessoa", "2"), morada);
}

// What the clerk typed is stored as typed: a tax number, a Segurança Social
// number, a NIB or an IBAN whose check digits are wrong, and an admission
// after the exit date, are no refusal of the save.
TEST_P(FuncionariosFluxo, NumbersAccountsAndDatesAreStoredAsTyped) {
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("2"));
  pasta(QStringLiteral("Ge&ral"));
  escreve("EcrTxt_22", QStringLiteral("003500000000000000028"));
  escreve("EcrTxt_63", QStringLiteral("PT51003500000000000000029"));
  pasta(QStringLiteral("Vencimento"));
  escreve("EcrTxt_14", QStringLiteral("123456780"));
  escreve("EcrTxt_4", QStringLiteral("12345678901"));
  pasta(QStringLiteral("Contrato/Tempo Trabalho"));
  campo<QDateEdit>("EcrData_5")->setDate(QDate(2026, 2, 2));
  campo<QDateEdit>("EcrData_7")->setDate(QDate(2026, 1, 31));
  const int mensagens = int(dialogos.messages().size());
  // The one notice is the stored card's incompleteness, after the save.
  dialogos.acknowledgeExactly(FichaFuncionario::TextoIncompletoGravado(), FichaFuncionario::TituloIncompletoGravado(),
                              4);
  carrega("GRAVAR");
  ASSERT_EQ(int(dialogos.messages().size()), mensagens + 1);
  EXPECT_EQ(dialogos.messages().last().text, FichaFuncionario::TextoIncompletoGravado());
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(coluna("NIBContaBancoPessoa", "2").toString(), QStringLiteral("003500000000000000028"));
  EXPECT_EQ(coluna("IBANContaPessoa", "2").toString(), QStringLiteral("PT51003500000000000000029"));
  EXPECT_EQ(coluna("CTRPessoa", "2").toString(), QStringLiteral("123456780"));
  EXPECT_EQ(coluna("NumBenefPessoa", "2").toString(), QStringLiteral("12345678901"));
  EXPECT_TRUE(coluna("AdmissaoPessoa", "2").toString().startsWith(QStringLiteral("2026-02-02")));
  EXPECT_TRUE(coluna("SaidaPessoa", "2").toString().startsWith(QStringLiteral("2026-01-31")));
}

// A search that cannot read the table says so in the error dialog with the
// search's own text.
TEST_P(FuncionariosFluxo, ASearchThatFailsToReadIsReportedAsTheSearchsFailure) {
  ScriptedDialogs dialogos;
  abre();
  carrega("FICHA");
  exec("ALTER TABLE Funcionario RENAME TO FuncionarioFora");
  dialogos.answerError(false);
  escreveCaixa(tabela->Codigo(), QStringLiteral("2"));
  saiCaixa();
  exec("ALTER TABLE FuncionarioFora RENAME TO Funcionario");
  ASSERT_FALSE(dialogos.errors().isEmpty());
  EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA AO PESQUISAR REGISTO"));
  EXPECT_EQ(dialogos.errors().constFirst().kind, 0);
}

// Without right 59 the pay tabs and the list's salary column are not there;
// without right 58 nothing is saved.
class FuncionariosSemDireitos : public FuncionariosFluxo {
protected:
  void SetUp() override { prepara({57}); }
};

TEST_P(FuncionariosSemDireitos, NoPayTabsAndNoSaveWithoutTheRights) {
  ScriptedDialogs dialogos;
  abre();
  auto *pastas = campo<QTabWidget>("EcrTab");
  EXPECT_FALSE(pastas->isTabVisible(3));
  EXPECT_FALSE(pastas->isTabVisible(4));
  // The eleven pay columns are neither read nor offered, whatever a saved view says.
  for (const char *c : {"VencBasePessoa", "VencDiarioPessoa", "VencHoraPessoa", "SubsTurnoPessoa",
                        "ValorRefeicaoPessoa", "NumDiuturPessoa", "ValorDiuturPessoa", "IHTPessoa", "ValorAjuCustoPais",
                        "ValorAjuCustoEstrang", "DescontoHoraPessoa"})
    EXPECT_LT(tabela->Grelha()->columnIndex(QString::fromLatin1(c)), 0) << c;
  EXPECT_EQ(tabela->Grelha()->columnCount(), 113 - 11);
  // A regime code of no item of its own reads "Outras".
  exec("UPDATE Funcionario SET ReformaPessoa = 5 WHERE NumPessoa = '1'");
  mostra(QStringLiteral("1"));
  EXPECT_EQ(campo<QComboBox>("EcrList_4")->currentText(), QStringLiteral("Outras"));
  escreve("EcrTxt_2", QStringLiteral("Braga"));
  // Saving is refused in the window's own words, and nothing else happens; a
  // new employee and a delete are not offered.
  dialogos.acknowledge(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  carrega("GRAVAR");
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().text, QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  EXPECT_EQ(dialogos.messages().last().kind, 1);
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Fichas de Funcionários"));
  for (const char *chave : {"NOVO", "ELIMINAR"})
    EXPECT_FALSE(tabela->Tecla(QString::fromLatin1(chave))->isEnabled()) << chave;
  EXPECT_NE(coluna("LocaPessoa", "1").toString(), QStringLiteral("Braga"));
  EXPECT_TRUE(coluna("IdPessoa", "1").isValid());
  // Undoing needs no right.
  carrega("ANULAR");
  EXPECT_NE(campo<QLineEdit>("EcrTxt_2")->text(), QStringLiteral("Braga"));
}

// The list's own Insert and Delete keys meet the right as the toolbar's keys
// do: the window's notice, no new card, nobody deleted.
TEST_P(FuncionariosSemDireitos, TheListsInsertAndDeleteKeysAreRefusedInTheWindowsWords) {
  ScriptedDialogs dialogos;
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *lista = tabela->Grelha();
  ASSERT_GT(lista->rowCount(), 0);
  lista->tableView()->setFocus();
  for (const Qt::Key tecla : {Qt::Key_Insert, Qt::Key_Delete}) {
    SCOPED_TRACE(int(tecla));
    dialogos.acknowledgeExactly(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"), QStringLiteral("Fichas de Funcionários"), 1);
    QTest::keyClick(lista->tableView(), tecla);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(tabela->FichaVisivel());
  }
  EXPECT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario")), 3);
}

// Employee screen 1 with a text, a number, a date, a check box and two combos
// filled from the sections (the second with the code and the description in
// boxes of their own): the clerk fills them, saves and reopens, and the
// values are in u_Funcionario, written with the employee. A stored rule of
// location 0 refusing a salary over a limit is not loaded: the window's
// rules engine stays inactive and the save stores the salary.
TEST_P(FuncionariosFluxo, ExtraFieldsAreSavedAndNoRuleIsLoadedForTheEmployees) {
  ScriptedDialogs dialogos;
  exec("CREATE TABLE u_Funcionario (IdPessoa INTEGER, Apelido VARCHAR(30), Calcado NUMERIC(19,4), "
       "Exame VARCHAR(10), Carta SMALLINT, Seccao INTEGER, Seccao2 INTEGER)");
  Cls06EFObjCampo d;
  d.Caption[0] = QStringLiteral("Outros Campos");
  auto campoExtra = [&](const char *k, const char *coluna, const char *texto) -> CampoEcra & {
    CampoEcra c;
    c.Objecto = QString::fromLatin1(k);
    c.Coluna = QString::fromLatin1(coluna);
    c.texto = QString::fromUtf8(texto);
    c.Esquerda = 1500;
    c.Largura = 2500;
    c.Altura = 315;
    c.Topo = 120 + 420 * int(d.campos.size());
    d.campos << c;
    return d.campos.last();
  };
  campoExtra("TXT", "Apelido", "Apelido").MaxLength = 30;
  campoExtra("NUM", "Calcado", "Calçado").Formato = QStringLiteral("#0.0");
  campoExtra("DATA", "Exame", "Exame médico");
  campoExtra("FLAG", "Carta", "Carta de condução");
  // Tab goes through them in the order the screen stores, last to first; the surname stands on the right.
  for (int i = 0; i < d.campos.size(); ++i)
    d.campos[i].TabIndex = 4 - i;
  d.campos[0].Alignment = 1;
  CampoEcra &seccao = campoExtra("COMBO", "Seccao", "Secção");
  seccao.SQLTable = QStringLiteral("Seccao");
  seccao.BoundField = QStringLiteral("IdSeccao");
  seccao.ListFieldBox1 = QStringLiteral("DescSeccao");
  // A control bound to no column (its own query may fill it), last in the tab order.
  campoExtra("TXT", "", "Observação").TabIndex = 5;
  // A look-up with a second column: code and description, each in a box of its own, in the entry's colours.
  CampoEcra &outra = campoExtra("COMBO", "Seccao2", "Outra secção");
  outra.SQLTable = QStringLiteral("Seccao");
  outra.BoundField = QStringLiteral("IdSeccao");
  outra.ListFieldBox1 = QStringLiteral("CodSeccao");
  outra.ListFieldBox2 = QStringLiteral("DescSeccao");
  outra.WidthBox1 = 900;
  outra.CorFundo = 0x00C800; // green
  outra.TabIndex = 6;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (1, 0, 1, 'Funcionario', ?)"),
                            {d.Guarda()}))
      << ligacao->lastError().toStdString();
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, TipoResRegra, "
       "ResultRegra, FalhaRegra, MsgRegra, OkRegra, ErrRegra, SNRegra) VALUES (0, 1, 'Salário máximo', 1, 0, "
       "'SELECT * FROM Funcionario WHERE IdPessoa = ![I] AND VencBasePessoa > 5000', 0, 0, 1, "
       "'Salário acima do limite', 1, 0, 0)");
  abre();
  mostra(QStringLiteral("1"));
  pasta(QStringLiteral("Outros Campos"));
  EXPECT_EQ(campo<QComboBox>("uEcrCombo_5")->nextInFocusChain(), campo<QCheckBox>("uEcrFlag_4"));
  EXPECT_TRUE(campo<QLineEdit>("uEcrTxt_1")->alignment() & Qt::AlignRight);
  EXPECT_TRUE(campo<QLineEdit>("uEcrTxt_1")->toolTip().isEmpty()) << "the column is no tip";
  EXPECT_FALSE(campo<QLineEdit>("uEcrTxt_6")->isEnabled()) << "unbound: its value is never stored";
  EXPECT_TRUE(campo<QLineEdit>("uEcrTxt_6")->isReadOnly());
  {
    auto *codigo = campo<QComboBox>("uEcrCombo_7");
    auto *descricao = campo<QLineEdit>("uEcrCombo_7_Desc");
    ASSERT_TRUE(codigo && descricao);
    EXPECT_EQ(codigo->width(), 900 / 15) << "the first box WidthBox1 wide";
    EXPECT_EQ(descricao->geometry().left(), codigo->geometry().right() + 1) << "the second beside it";
    EXPECT_EQ(codigo->width() + descricao->width(), 2500 / 15) << "both the control's width";
    escolhe("uEcrCombo_7", QStringLiteral("ADM"));
    EXPECT_EQ(codigo->currentText(), QStringLiteral("ADM"));
    EXPECT_EQ(descricao->text(), QStringLiteral("Administracao"));
    EXPECT_EQ(descricao->palette().color(QPalette::Base), QColor(0, 200, 0));
    EXPECT_EQ(codigo->palette().color(QPalette::Base), QColor(0, 200, 0));
  }
  escreve("uEcrTxt_1", QStringLiteral("Rocha"));
  valor("uEcrNum_2", 42.5);
  campo<QDateEdit>("uEcrData_3")->setDate(QDate(2026, 1, 20));
  campo<QCheckBox>("uEcrFlag_4")->setChecked(true);
  escolhe("uEcrCombo_5", QStringLiteral("Administracao"));
  EXPECT_EQ(tabela->Modo(), 3) << "on the employee's card an extra field alone marks nothing; a field of its own does";
  campo<QTabWidget>("EcrTab")->setCurrentIndex(0);
  escreve("EcrTxt_1", QStringLiteral("Rua Nova, 5"));
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  EXPECT_EQ(tabela->Modo(), 3);
  const int id = coluna("IdPessoa", "1").toInt();
  auto extra = [&](const char *c) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM u_Funcionario WHERE IdPessoa = ?").arg(QLatin1String(c)),
                           {id});
  };
  EXPECT_EQ(extra("Apelido").toString(), QStringLiteral("Rocha"));
  EXPECT_DOUBLE_EQ(extra("Calcado").toDouble(), 42.5);
  EXPECT_EQ(extra("Exame").toString(), QStringLiteral("2026-01-20"));
  EXPECT_EQ(extra("Carta").toInt(), 1);
  EXPECT_EQ(extra("Seccao").toInt(), conta(QStringLiteral("SELECT IdSeccao FROM Seccao WHERE CodSeccao = 'ADM'")));
  EXPECT_EQ(extra("Seccao2").toInt(), extra("Seccao").toInt());

  carrega("LISTAR");
  mostra(QStringLiteral("1"));
  EXPECT_EQ(campo<QLineEdit>("uEcrTxt_1")->text(), QStringLiteral("Rocha"));
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("uEcrNum_2")->value(), 42.5);
  EXPECT_EQ(campo<QDateEdit>("uEcrData_3")->date(), QDate(2026, 1, 20));
  EXPECT_TRUE(campo<QCheckBox>("uEcrFlag_4")->isChecked());
  EXPECT_EQ(campo<QComboBox>("uEcrCombo_5")->currentText(), QStringLiteral("Administracao"));
  EXPECT_EQ(campo<QLineEdit>("uEcrCombo_7_Desc")->text(), QStringLiteral("Administracao"));

  // Over the limit: the window loads no rules (its free-rule number is 0), so the stored rule of
  // location 0 neither runs nor refuses: the salary and the extra field are written.
  pasta(QStringLiteral("Vencimento"));
  valor("EcrValor_2", 6000);
  pasta(QStringLiteral("Outros Campos"));
  escreve("uEcrTxt_1", QStringLiteral("Outro"));
  bool aberto = false;
  registoCadastro(false, &aberto);
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  activa();
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(Money::fromVariant(coluna("VencBasePessoa", "1")).toString(2), Money::fromInt(6000).toString(2));
  EXPECT_EQ(extra("Apelido").toString(), QStringLiteral("Outro"));
  for (const auto &m : dialogos.messages())
    EXPECT_NE(m.text, QStringLiteral("Salário acima do limite"));
}

// A year database without the screens' table: opening the employees from
// the menu, after the main window's own failure to list the screens, tells
// the failed load of the extra fields with the table's name, and the card
// opens without them.
TEST_P(FuncionariosFluxo, AYearWithoutTheScreensTableIsToldAndTheCardHasNoExtraFields) {
  ScriptedDialogs dialogos;
  exec("DROP TABLE Ecran");
  dialogos.answerError(false, QStringLiteral("FALHA A CARREGAR LISTA DE ECRAS"));
  dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS"));
  abre();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 2);
  EXPECT_TRUE(dialogos.errors().at(1).errorDescription.contains(QStringLiteral("Ecran")))
      << dialogos.errors().at(1).errorDescription.toStdString();
  mostra(QStringLiteral("1"));
  EXPECT_EQ(tabela->findChild<QWidget *>(QStringLiteral("frCampos")), nullptr);
  EXPECT_EQ(dialogos.errors().size(), 2);
}

// With the screen's extra fields active, their tab stands ninth, before the slips' tab, the card's last; the side
// bar reaches each, and the slips are read when their tab shows. Closing the card from "&Fechar" removes none of
// the extra fields' controls: they go with the window.
TEST_P(FuncionariosFluxo, TheExtraFieldsTabStandsBeforeTheSlipsTab) {
  exec("CREATE TABLE u_Funcionario (IdPessoa INTEGER, Apelido VARCHAR(30))");
  Cls06EFObjCampo d;
  d.Caption[0] = QStringLiteral("Outros Campos");
  CampoEcra c;
  c.Objecto = QStringLiteral("TXT");
  c.Coluna = QStringLiteral("Apelido");
  c.texto = QStringLiteral("Apelido");
  c.Esquerda = 1500;
  c.Largura = 2500;
  c.Altura = 315;
  c.Topo = 120;
  d.campos << c;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (1, 0, 1, 'Funcionario', ?)"),
                            {d.Guarda()}))
      << ligacao->lastError().toStdString();
  abre();
  mostra(QStringLiteral("1"));
  auto *p = campo<QTabWidget>("EcrTab");
  ASSERT_EQ(p->count(), 10);
  EXPECT_EQ(p->tabText(8), QStringLiteral("Outros Campos"));
  EXPECT_EQ(p->tabText(9), QStringLiteral("Recibos"));
  barra("OTHER", "FICHA");
  EXPECT_EQ(p->currentIndex(), 8);
  barra("ANEXO", "FICHA");
  EXPECT_EQ(p->currentIndex(), 9);
  EXPECT_GT(tabela->Detalhe(0)->Grelha()->columnCount(), 0) << "the slips not read";
  // Closing the employee's card removes none of its extra fields: they go with the window.
  QPointer<QLineEdit> apelido = campo<QLineEdit>("uEcrTxt_1");
  QPointer<RecordWindow> janela = tabela;
  QTest::mouseClick(campo<QPushButton>("botao_4"), Qt::LeftButton);
  ASSERT_TRUE(janela);
  EXPECT_TRUE(apelido);
  EXPECT_TRUE(janela->CamposExtra()->CamposActivos());
  QApplication::processEvents();
}

// A look-up whose table cannot be read stops the build of the extra fields at it: told, the controls before it
// kept, none after it; the page is hidden and a save writes no extra field.
TEST_P(FuncionariosFluxo, ALookUpThatCannotBeFilledLeavesTheExtraFieldsInactive) {
  ScriptedDialogs dialogos;
  exec("CREATE TABLE u_Funcionario (IdPessoa INTEGER, Apelido VARCHAR(30), Seccao INTEGER, Nota VARCHAR(30))");
  Cls06EFObjCampo d;
  d.Caption[0] = QStringLiteral("Outros Campos");
  auto campoExtra = [&](const char *k, const char *coluna) -> CampoEcra & {
    CampoEcra c;
    c.Objecto = QString::fromLatin1(k);
    c.Coluna = QString::fromLatin1(coluna);
    c.Esquerda = 1500;
    c.Largura = 2500;
    c.Altura = 315;
    c.Topo = 120 + 420 * int(d.campos.size());
    d.campos << c;
    return d.campos.last();
  };
  campoExtra("TXT", "Apelido");
  CampoEcra &seccao = campoExtra("COMBO", "Seccao");
  seccao.SQLTable = QStringLiteral("TabelaQueNaoHa");
  seccao.BoundField = QStringLiteral("IdSeccao");
  seccao.ListFieldBox1 = QStringLiteral("DescSeccao");
  campoExtra("TXT", "Nota");
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (1, 0, 1, 'Funcionario', ?)"),
                            {d.Guarda()}))
      << ligacao->lastError().toStdString();
  dialogos.answerError(false, QStringLiteral("FALHA AO POSICIONAR NOVOS CAMPOS"));
  abre();
  mostra(QStringLiteral("1"));
  EXPECT_EQ(dialogos.pending(), 0);
  auto *p = campo<QTabWidget>("EcrTab");
  for (int i = 0; i < p->count(); ++i) {
    if (p->tabText(i) == QStringLiteral("Outros Campos")) {
      EXPECT_FALSE(p->isTabVisible(i)) << "the page hidden";
    }
  }
  EXPECT_NE(tabela->findChild<QLineEdit *>(QStringLiteral("uEcrTxt_1")), nullptr) << "built before the look-up";
  EXPECT_EQ(tabela->findChild<QLineEdit *>(QStringLiteral("uEcrTxt_3")), nullptr) << "none after it";
  p->setCurrentIndex(0);
  escreve("EcrTxt_1", QStringLiteral("Rua Nova, 5"));
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM u_Funcionario")), 0) << "no extra field read or saved";
}

// A screen that only shows (a label and a box bound to no column) over a year without its companion table:
// the first record shown reads the table, is told the failure once under "Controlo de Campos Extras.", and the
// fields are off from then on, so that the employee's own saves go through.
TEST_P(FuncionariosFluxo, AScreenBoundToNoColumnWithoutItsTableIsToldAtTheReadAndTheSavesGoOn) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d;
  d.Caption[0] = QStringLiteral("Outros Campos");
  for (const char *tipo : {"LBL", "TXT"}) {
    CampoEcra c;
    c.Objecto = QString::fromLatin1(tipo);
    c.texto = QStringLiteral("Observação");
    c.Esquerda = 1500;
    c.Largura = 2500;
    c.Altura = 315;
    c.Topo = 120 + 420 * int(d.campos.size());
    d.campos << c;
  }
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (1, 0, 1, 'Funcionario', ?)"),
                            {d.Guarda()}))
      << ligacao->lastError().toStdString();
  dialogos.acknowledge(QStringLiteral("FALHA AO LER CAMPOS EXTRA:"));
  abre();
  mostra(QStringLiteral("1"));
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().first().caption, QStringLiteral("Controlo de Campos Extras."));
  EXPECT_EQ(dialogos.messages().first().kind, 4);
  for (const char *morada : {"Rua Nova, 5", "Rua Velha, 7"}) {
    SCOPED_TRACE(morada);
    campo<QTabWidget>("EcrTab")->setCurrentIndex(0);
    escreve("EcrTxt_1", QString::fromLatin1(morada));
    dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
    carrega("GRAVAR");
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(tabela->Modo(), 3) << "saved";
  }
  for (const auto &m : dialogos.messages().mid(1))
    EXPECT_FALSE(m.text.contains(QStringLiteral("CAMPOS EXTRA"))) << m.text.toStdString();
  EXPECT_EQ(dialogos.messages().size(), 1 + 2) << "the read told once, then only the save's notices";
  EXPECT_FALSE(ligacao->tableExists(QStringLiteral("u_Funcionario")));
}

// Extra fields whose write fails (the companion table refuses an empty second field): told once under
// "Controlo de Campos Extras.", and the employee saved without them.
TEST_P(FuncionariosFluxo, ExtraFieldsThatCannotBeWrittenAreToldAndTheEmployeeIsSaved) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(TabelaCamposQueFalham(QStringLiteral("Funcionario"), QStringLiteral("IdPessoa"))));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (1, 0, 1, 'Funcionario', ?)"),
                            {EcraCamposQueFalham(QStringLiteral("Outros Campos")).Guarda()}))
      << ligacao->lastError().toStdString();
  abre();
  mostra(QStringLiteral("1"));
  campo<QTabWidget>("EcrTab")->setCurrentIndex(0);
  escreve("EcrTxt_1", QStringLiteral("Rua Nova, 5"));
  escreve("uEcrTxt_1", QStringLiteral("Nota"));
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  dialogos.acknowledge(QStringLiteral("FALHA AO GRAVAR CAMPOS EXTRA:"));
  carrega("GRAVAR");
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(dialogos.messages().at(1).caption, QStringLiteral("Controlo de Campos Extras."));
  EXPECT_EQ(dialogos.messages().at(1).kind, 4);
  EXPECT_EQ(tabela->Modo(), 3) << "saved";
  EXPECT_EQ(coluna("MoraPessoa", "1").toString().trimmed(), QStringLiteral("Rua Nova, 5"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM u_Funcionario")), 0);
}

QV_INSTANTIATE_DB_TEST(FuncionariosSemDireitos);

} // namespace

// A year made before the Segurança Social web-service columns: the employee window opened from the menu brings
// them in before its list and value lists read them, and lists the employees as ever.
TEST_P(FuncionariosFluxo, OpeningBringsAnOlderYearTheWebServiceColumnsBeforeAnythingIsRead) {
  Aplicacao::instalaActualizacoesJanela();
  const auto repoe =
      qScopeGuard([] { ActualizacoesJanela::Instala(ActualizacoesJanela::Qual::ServicosWebSS, nullptr); });
  exec("DROP TABLE TabContratoCL");
  exec("DROP TABLE TabMotivoCL");
  for (const char *c : {"TipoTWSPessoa", "EnvTWSPessoa", "PercTWSPessoa", "DiasTWSPessoa", "HorasTWSPessoa", "IdTabMot",
                        "DataTWSPessoa", "NISSSubstPessoa"})
    exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN %1").arg(QLatin1String(c)).toUtf8().constData());
  exec("ALTER TABLE Contrato DROP COLUMN IdTabCtr");
  ScriptedDialogs dialogos;
  abre();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(ligacao->columnExists(QStringLiteral("Funcionario"), QStringLiteral("EnvTWSPessoa")));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM TabMotivoCL")).toInt(), 18);
  EXPECT_EQ(tabela->Grelha()->rowCount(), 3);
}
