// The prize classes as a clerk holding their right keeps them, from
// "&Tabelas" > "Empresa" > "Classes de &Prémios" of the real main window, on
// both engines: a class created, its lines registered one at a time by the
// line editor (a pay code registered again replaces its line, none without a
// pay code), a line removed, the class changed, listed and previewed, refused
// deletion while an employee is in it and deleted with its lines once free.
#include "LarguraDeclarada.h"
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "platform/widgets/ButtonBar.h"

#include "employees/EmployeesSchema.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "payroll/PayrollSchema.h"
#include "platform/grid/LayoutGrid.h"
#include "tables/BancosSchema.h"
#include "tables/ClassesPremio.h"
#include "tables/RegistoEmUso.h"
#include "tables/frmTabClasseF.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace mainteste;

namespace {

class ClassesPremioFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    BancosSchema::registerSchema();
    EmployeesSchema::registerSchema();
    PayrollSchema::registerSchema();
    if (!monta({"ClasseF", "ClasseFLin", "CodRemuneracoes", "Funcionario", "Status"}, frmTabClasseF::Classe,
               frmTabClasseF::Regista, {frmTabClasseF::DireitoClasses}))
      return;
    if (HasFatalFailure())
      return;
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('P01', 'Premio de producao', 0)");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('P02', 'Premio de assiduidade', 0)");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('D01', 'Quotizacao', 1)");
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
  }
  QVariant idRem(const char *codigo) {
    return ligacao->scalar(QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = ?"),
                           {QString::fromLatin1(codigo)});
  }
  int contagem(const char *sql) { return ligacao->scalar(QString::fromUtf8(sql)).toInt(); }
  LayoutGrid *linhas() { return controlo<LayoutGrid>("GridLinha"); }
  // A line typed in the editor and registered.
  void registaLinha(const QVariant &rem, double preco, const QString &notas) {
    auto *c = controlo<QComboBox>("EcrRem");
    c->setCurrentIndex(c->findData(rem));
    controlo<QDoubleSpinBox>("EcrVUnit")->setValue(preco);
    controlo<QLineEdit>("EcrNotas")->setText(notas);
    controlo<QPushButton>("btOp_1")->click();
    QApplication::processEvents();
  }
  static std::vector<std::string> ordenada(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
};

// A line's notes are stored cut to 50 characters, an apostrophe as "´", as
// the program always stored its texts.
TEST_P(ClassesPremioFluxo, ALinesNotesAreStoredCutTo50WithTheApostropheAsStored) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabEmp", 15, "Classes de &Prémios");
  abertaNoTamanho(10545, 7830);
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("PROD"));
  saiCaixa();
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Producao"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const struct {
    QString escrita, guardada;
  } casos[] = {
      {QStringLiteral("Linha B"), QStringLiteral("Linha B")},
      {QStringLiteral("Prémio d'equipa"), QStringLiteral("Prémio d´equipa")},
      {QString(49, QLatin1Char('x')) + QStringLiteral("'yz"), QString(49, QLatin1Char('x')) + QStringLiteral("´")},
  };
  for (const auto &k : casos) {
    SCOPED_TRACE(k.escrita.toStdString());
    EXPECT_GT(controlo<QLineEdit>("EcrNotas")->maxLength(), 50) << "the box takes any length";
    registaLinha(idRem("P01"), 1, k.escrita);
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT NotasCLF FROM ClasseFLin WHERE IdRemCLF = ?"), {idRem("P01")})
                  .toString(),
              k.guardada);
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(ClassesPremioFluxo, AClerkKeepsAClassAndItsLines) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabEmp", 15, "Classes de &Prémios");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Classes de Prémios"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Ficha de Classe de Prémio"));

  // Created; the editor offers remunerations only, and is closed until the class is saved.
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("PROD"));
  saiCaixa();
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Producao"));
  auto *editor = controlo<QWidget>("EditorLinhas");
  EXPECT_FALSE(editor->isEnabled());
  auto *rem = controlo<QComboBox>("EcrRem");
  EXPECT_EQ(rem->count(), 2);
  EXPECT_EQ(rem->findData(idRem("D01")), -1);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(editor->isEnabled());
  EXPECT_EQ(linhas()->rowCount(), 0);

  // No pay code: refused, nothing written.
  dialogos.acknowledge(ClassesPremio::TextoSemRemuneracao());
  controlo<QPushButton>("btOp_1")->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ClasseFLin"), 0);

  // Two lines; the first pay code registered again replaces its line. The card stays unchanged.
  registaLinha(idRem("P01"), 12.5, QStringLiteral("Linha A"));
  registaLinha(idRem("P02"), 3, QString());
  registaLinha(idRem("P01"), 15.1234, QStringLiteral("Linha B"));
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(ordenada(coluna(linhas(), "CodRem")), (std::vector<std::string>{"P01", "P02"}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ClasseFLin"), 2);
  EXPECT_EQ(
      ligacao->scalar(QStringLiteral("SELECT NotasCLF FROM ClasseFLin WHERE IdRemCLF = ?"), {idRem("P01")}).toString(),
      QStringLiteral("Linha B"));
  EXPECT_NEAR(
      ligacao->scalar(QStringLiteral("SELECT PUnitCLF FROM ClasseFLin WHERE IdRemCLF = ?"), {idRem("P01")}).toDouble(),
      15.123, 1e-9);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ControloUser FROM ClasseFLin WHERE IdRemCLF = ?"), {idRem("P02")})
                .toString(),
            QStringLiteral("RUI"));

  // The current line shows in the editor, and is removed without a question.
  for (int i = 0; i < linhas()->rowCount(); ++i)
    if (linhas()->text(i, QStringLiteral("CodRem")) == QStringLiteral("P02"))
      linhas()->setCurrentRow(i);
  QApplication::processEvents();
  EXPECT_EQ(rem->currentData(), idRem("P02"));
  EXPECT_DOUBLE_EQ(controlo<QDoubleSpinBox>("EcrVUnit")->value(), 3.0);
  controlo<QPushButton>("btOp_0")->click();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ordenada(coluna(linhas(), "CodRem")), std::vector<std::string>{"P01"});

  // Changed: while the card is edited the editor is closed.
  QTest::keyClicks(controlo<QPlainTextEdit>("EcrTxt_2"), QStringLiteral("Premios da fabrica"));
  EXPECT_FALSE(editor->isEnabled());
  carrega("GRAVAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ObsClasseF FROM ClasseF WHERE CodClasseF = 'PROD'")).toString(),
            QStringLiteral("Premios da fabrica"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ClasseFLin"), 1);

  // Listed and previewed.
  exec("INSERT INTO ClasseF (CodClasseF) VALUES ('VAZIA')");
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(ordenada(coluna(tabela->Grelha(), "CodClasseF")), (std::vector<std::string>{"PROD", "VAZIA"}));
  EXPECT_EQ(ordenada(coluna(tabela->Grelha(), "DescClasseF")),
            (std::vector<std::string>{"(Nome não Definido)", "Producao"}));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia(tabela);
  tabela->window()->activateWindow();
  for (const char *s : {"PROD", "Producao", "VAZIA"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // In use while an employee is in it; deleted with its lines once free.
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdClasseF, IdStatus) VALUES ('7', 'Rui Costa', "
       "(SELECT IdClasseF FROM ClasseF WHERE CodClasseF = 'PROD'), (SELECT IdStatus FROM Status))");
  mostra(QStringLiteral("PROD"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ClasseFLin"), 1);
  exec("UPDATE Funcionario SET IdClasseF = 0");
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ClasseF WHERE CodClasseF = 'PROD'"), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM ClasseFLin"), 0);
  // The card left blank, in "Consulta Ficha", holds no class: its lines can be neither registered nor removed.
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_FALSE(editor->isEnabled());
}

// The line grid counts its lines under "Linha:|de", shows the query's two
// columns it does not arrange under their own names at the grid's usual
// width, and has its editor beside it.
TEST_P(ClassesPremioFluxo, TheLineGridCountsItsLinesShowsWhatItLeavesAloneAndHasItsEditorBesideIt) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabEmp", 15, "Classes de &Prémios");
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("PROD"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  registaLinha(idRem("P01"), 1, QString());
  registaLinha(idRem("P02"), 2, QString());
  exec("UPDATE ClasseFLin SET IdCCusto = 7");
  tabela->CarregaDetalhe(0, false);
  LayoutGrid *g = linhas();
  ASSERT_EQ(g->rowCount(), 2);
  g->setCurrentRow(1);
  QApplication::processEvents();
  ASSERT_NE(g->recordNavigator(), nullptr);
  EXPECT_TRUE(g->recordNavigator()->isVisible());
  EXPECT_EQ(g->recordNavigator()->text(), QStringLiteral("Linha: 2 de 2"));
  for (const char *c : {"IdRemCLF", "IdCCusto"}) {
    SCOPED_TRACE(c);
    const GridColumn k = g->column(QString::fromLatin1(c));
    EXPECT_EQ(k.key, QLatin1String(c));
    EXPECT_EQ(k.caption, QLatin1String(c));
    EXPECT_TRUE(k.visible);
    EXPECT_EQ(k.width, GridColumn().width);
  }
  EXPECT_EQ(g->text(0, QStringLiteral("IdCCusto")), QStringLiteral("7"));
  auto *editor = controlo<QWidget>("EditorLinhas");
  const QRect grelha(g->mapTo(tabela, QPoint(0, 0)), g->size());
  const QRect lado(editor->mapTo(tabela, QPoint(0, 0)), editor->size());
  EXPECT_GE(lado.left(), grelha.right()) << "beside the grid, not under it";
  EXPECT_LT(lado.top(), grelha.bottom());
}

// A line is stamped with the day every save of the window stamps (the
// database server's), not with the working date.
TEST_P(ClassesPremioFluxo, ALineIsStampedWithTheDayOfTheSave) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabEmp", 15, "Classes de &Prémios");
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("PROD"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  registaLinha(idRem("P01"), 1, QString());
  ASSERT_EQ(contagem("SELECT COUNT(*) FROM ClasseFLin"), 1);
  const auto dia = [&](const QString &sql) {
    return QDate::fromString(ligacao->scalar(sql).toString().left(10), Qt::ISODate);
  };
  const QDate gravado = dia(QStringLiteral("SELECT ControloData FROM ClasseF"));
  ASSERT_TRUE(gravado.isValid());
  EXPECT_NE(gravado, sessao.DataTrabalho) << "the fixture's working date is not the day";
  for (const char *c : {"ControloData", "Registo"})
    EXPECT_EQ(dia(QStringLiteral("SELECT %1 FROM ClasseFLin").arg(QLatin1String(c))), gravado) << c;
}

// The class's card and list as the window sets them: the notes take several
// lines, the summary offers remuneration codes alone, and the list offers its
// stamps hidden, named as the works' tables name them.
TEST_P(ClassesPremioFluxo, TheCardAndListAreTheWindowsOwn) {
  exec("INSERT INTO ClasseF (CodClasseF, DescClasseF, ObsClasseF) VALUES ('PROD', 'Producao', '')");
  abreDoMenu("mnuOpTabEmp", 15, "Classes de &Prémios");
  // The card group: "Geral", then the employees' tab.
  EXPECT_EQ(itensDoGrupo("FICHA"), (std::vector<std::string>{"GERAL", "ANEXO"}));
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ANEXO"))->caption,
            QStringLiteral("Funcionários"));
  LayoutGrid *g = tabela->Grelha();
  const struct {
    const char *chave, *legenda;
    int largura;
    bool visivel;
  } colunas[] = {{"IdClasseF", "", 0, false},
                 {"CodClasseF", "Código", 900, true},
                 {"DescClasseF", "Descrição", 3000, true},
                 {"Registo", "Registo", 950, false},
                 {"ControloUser", "User", 950, false},
                 {"ControloData", "Últ. Alteração", 1200, false}};
  for (int p = 0; p < int(std::size(colunas)); ++p) {
    SCOPED_TRACE(colunas[p].chave);
    const GridColumn c = g->column(g->columnAtPosition(p));
    EXPECT_EQ(c.key, QLatin1String(colunas[p].chave));
    if (p == 0)
      continue;
    EXPECT_EQ(c.caption, QString::fromUtf8(colunas[p].legenda));
    EXPECT_EQ(LarguraDeclarada(*tabela, c.key), colunas[p].largura);
    EXPECT_EQ(c.visible, colunas[p].visivel);
  }
  mostra(QStringLiteral("PROD"));
  auto *notas = controlo<QPlainTextEdit>("EcrTxt_2");
  ASSERT_NE(notas, nullptr);
  QTest::keyClicks(notas, QString(260, QLatin1Char('n')));
  EXPECT_EQ(notas->toPlainText().size(), 250);
  auto *resumo = controlo<QComboBox>("EcrCombo_1");
  EXPECT_GE(resumo->findData(idRem("P01")), 0);
  EXPECT_LT(resumo->findData(idRem("D01")), 0) << "a deduction is no summary";
}

// A card holding no stored class has the key 0: a new class being typed, and the card a delete left blank, list
// on the employees' tab those stored with the class 0; a stored class its own.
TEST_P(ClassesPremioFluxo, ACardHoldingNoClassListsTheEmployeesOfClass0) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO ClasseF (CodClasseF, DescClasseF) VALUES ('PROD', 'Producao')");
  exec("INSERT INTO ClasseF (CodClasseF, DescClasseF) VALUES ('LIVRE', 'Sem ninguem')");
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdClasseF, IdStatus) VALUES ('7', 'Rui Costa', "
       "(SELECT IdClasseF FROM ClasseF WHERE CodClasseF = 'PROD'), (SELECT IdStatus FROM Status))");
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdClasseF, IdStatus) VALUES ('8', 'Ana Sousa', 0, "
       "(SELECT IdStatus FROM Status))");
  abreDoMenu("mnuOpTabEmp", 15, "Classes de &Prémios");
  const auto nomes = [this] {
    barra("ANEXO", "FICHA");
    const std::vector<std::string> r = coluna(controlo<LayoutGrid>("GridEX1"), "NomePessoa");
    barra("GERAL", "FICHA");
    return r;
  };
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("NOVA"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  EXPECT_EQ(nomes(), std::vector<std::string>{"Ana Sousa"});
  carrega("ANULAR");
  mostra(QStringLiteral("PROD"));
  EXPECT_EQ(nomes(), std::vector<std::string>{"Rui Costa"});
  mostra(QStringLiteral("LIVRE"));
  EXPECT_TRUE(nomes().empty());
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  ASSERT_EQ(dialogos.pending(), 0);
  ASSERT_TRUE(tabela->Codigo()->text().isEmpty());
  EXPECT_EQ(nomes(), std::vector<std::string>{"Ana Sousa"});
}

// Enter on the list moves the focus on and opens no card; a blank card shows the working date in the system's
// short date form, its band in the creation date's colours, and a stored class the frame's.
TEST_P(ClassesPremioFluxo, EnterOnTheListMovesOnAndABlankCardsStampsAreInTheSystemsShortDate) {
  exec("INSERT INTO ClasseF (CodClasseF, DescClasseF) VALUES ('PROD', 'Producao')");
  sessao.DataTrabalho = QDate(2026, 3, 5);
  const QString curta = QLocale::system().toString(QDate(2026, 3, 5), QLocale::ShortFormat);
  ASSERT_NE(curta, QStringLiteral("05-03-2026")) << "the system's short form is another";
  abreDoMenu("mnuOpTabEmp", 15, "Classes de &Prémios");
  ASSERT_FALSE(tabela->FichaVisivel());
  QWidget *lista = tabela->Grelha()->tableView();
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(tabela->FichaVisivel()) << "Enter opens no card";
  EXPECT_NE(QApplication::focusWidget(), lista);
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("NOVA"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_0")->text(), curta);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), curta);
  auto *banda = controlo<QLabel>("lblInfoReg");
  ASSERT_NE(banda, nullptr);
  const auto fundo = [](const QWidget *w) { return w->palette().color(w->backgroundRole()); };
  ASSERT_NE(fundo(controlo<QLabel>("InfoTxt_0")), fundo(banda->parentWidget()));
  EXPECT_EQ(banda->palette().color(QPalette::Window), fundo(controlo<QLabel>("InfoTxt_0")));
  mostra(QStringLiteral("PROD"));
  EXPECT_EQ(banda->palette().color(QPalette::Window), fundo(banda->parentWidget()));
}

// Left open after its right is taken away (another user signed in), the window saves and deletes nothing.
TEST_P(ClassesPremioFluxo, LeftOpenWithoutItsRightTheWindowSavesAndDeletesNothing) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO ClasseF (CodClasseF, DescClasseF, ObsClasseF) VALUES ('PROD', 'Producao', '')");
  abreDoMenu("mnuOpTabEmp", 15, "Classes de &Prémios");
  estado = utilizador({});
  mostra(QStringLiteral("PROD"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outra"));
  dialogos.acknowledge(RecordStore::TextoSemDireito());
  carrega("GRAVAR");
  carrega("ANULAR");
  dialogos.acknowledge(RecordStore::TextoSemDireito());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescClasseF FROM ClasseF WHERE CodClasseF = 'PROD'")).toString(),
            QStringLiteral("Producao"));
}

QV_INSTANTIATE_DB_TEST(ClassesPremioFluxo);

} // namespace
