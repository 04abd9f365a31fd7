// The window of the older IRS tables on both engines, driven as a user would:
// a table added (the tables right, the stamps as the tables file writes
// them), its bracket lines imported from a workbook and shown, and the delete
// refused while an employee uses the table, then taking its mapping and lines;
// the list, the search, the employees' tab, printing, the surtax tab of 2016
// and 2017, the Ctrl+right-click on the rates' caption and the yearly import.
#include "FicheiroAnualTeste.h"
#include "FolhasTeste.h"
#include "JanelaTabelaFixture.h"
#include "core/DialogosFicheiro.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindowTools.h"
#include "payroll/frmImportaFolha.h"

#include "payroll/frmImportarIRS.h"
#include "payroll/frmTabIRS.h"
#include "payroll/frmTabIRS2023.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include <QAction>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

class JanelaTabelasIRSAntigasTest : public JanelaTabelaTest {
protected:
  void SetUp() override {
    JanelaTabelaTest::SetUp();
    if (!conn)
      return;
    sessao.DataTrabalho = QDate(2021, 5, 10);
    CV2004CommonDlg::definirDialogoFicheiro([this](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = escolha;
      p.tituloFicheiro = QFileInfo(escolha).fileName();
      return !escolha.isEmpty();
    });
    frmTabIRS::Regista();
    classesRegistadas << QString::fromLatin1(frmTabIRS::Classe);
    // The sheet options dialog, when it shows, is answered by respondeFolha
    // (true: "Importar Dados", false: "Cancel"); by default it is confirmed as
    // it opens.
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [this] {
      auto *d = dynamic_cast<frmImportaFolha *>(QApplication::activeModalWidget());
      if (!d || !d->isVisible() || emResposta)
        return;
      emResposta = true;
      ++folhasPedidas;
      const bool aceita = respondeFolha ? respondeFolha(*d) : true;
      if (pelaBarra)
        d->findChild<QAction *>(aceita ? QStringLiteral("EXECUTA") : QStringLiteral("SAIR"))->trigger();
      else
        d->findChild<QPushButton *>(aceita ? QStringLiteral("OKButton") : QStringLiteral("CancelButton"))->click();
      emResposta = false;
    });
    vigia.start();
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro(nullptr);
    RecordWindowTools::atual() = RecordWindowTools{};
    JanelaTabelaTest::TearDown();
  }
  // A table with two lines and its id.
  int tabela(const QString &codigo, const QString &nome, int id) {
    exec(QStringLiteral("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS) VALUES (?, ?, ?, 1)"),
         {id, codigo, nome});
    exec(QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep0IRS) VALUES (?, 1, 700, "
                        "0)"),
         {id});
    exec(QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep0IRS) VALUES (?, 2, "
                        "999999999.99, 12.5)"),
         {id});
    return id;
  }
  int contar(const QString &sql, const QVariantList &v = {}) { return conn->scalar(sql, v).toInt(); }
  QTabWidget *pastas() { return controlo<QTabWidget>(QStringLiteral("EcrTab")); }
  QString lbl(const char *nome, int i) {
    return controlo<QLabel>(QStringLiteral("%1_%2").arg(QString::fromLatin1(nome)).arg(i))->text();
  }
  // A mouse press on the caption of the rates' frame.
  void cliqueLegenda(Qt::MouseButton botao, Qt::KeyboardModifiers teclas) {
    auto *quadro = controlo<QGroupBox>(QStringLiteral("FrHorDias"));
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(12, 2), quadro->mapToGlobal(QPointF(12, 2)), botao, botao, teclas);
    QApplication::sendEvent(quadro, &e);
  }
  QTemporaryDir dir;
  QString escolha;
  QTimer vigia;
  bool emResposta = false;
  int folhasPedidas = 0;
  std::function<bool(frmImportaFolha &)> respondeFolha;
  // The answer given with the toolbar's keys instead of the buttons.
  bool pelaBarra = false;
};

TEST_P(JanelaTabelasIRSAntigasTest, ATableIsAddedGetsItsLinesFromASheetAndIsDeletedWhenUnused) {
  abreDoRegisto(frmTabIRS::Classe, {1100, 700});
  ASSERT_NE(janela, nullptr);
  novaFicha(QStringLiteral("T01"));
  escreve(txt(0), QStringLiteral("Nao casado"));
  controlo<QSpinBox>(QStringLiteral("EcrValor_1"))->setValue(1);
  sai();
  grava();
  QApplication::processEvents();
  QSqlQuery q = conn->query(QStringLiteral("SELECT IdTabIRS, Registo, ControloUser FROM TabelaIRS WHERE CodTabIRS = "
                                           "'T01'"));
  ASSERT_TRUE(q.next());
  const int id = q.value(0).toInt();
  EXPECT_EQ(q.value(1).toString(), QDate::currentDate().toString(Qt::ISODate));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("ANA"));
  q.finish(); // a read left open would lock a SQLite file against the window's writes

  escolha = dir.filePath(QStringLiteral("linhas.xlsx"));
  ASSERT_TRUE(escreveXlsx(escolha, kBoa));
  // Without the tables right nothing is read.
  podeTabelas(false);
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(RecordStore::TextoSemDireito());
    frmTabIRS::ImportaFolha(*janela);
  }
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS")).toInt(), 0);
  podeTabelas(true);
  sessao.relogio = &testdb::relogio();
  {
    ScriptedDialogs dialogos;
    frmTabIRS::ImportaFolha(*janela);
    EXPECT_EQ(dialogos.shown().size(), 0) << "the card shows the new lines; no notice counts them";
  }
  EXPECT_EQ(controlo<LayoutGrid>(QStringLiteral("GridLinha"))->rowCount(), 3);
  // The lines are stamped with the session clock's day.
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE Registo = '2031-02-28' AND ControloData = "
                                  "'2031-02-28'")),
            3);
  guardaImagem(janela, QStringLiteral("tabelas-irs-antigas-ficha.png"), engine());

  // A bad sheet: told with its row and column; the lines stay.
  ASSERT_TRUE(escreveCsv(escolha = dir.filePath(QStringLiteral("ma.csv")), "C;L;0;1;2;3;4;5\nx;800;0;0;-2;0;0;0\n"));
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Linha 2, coluna E"));
    frmTabIRS::ImportaFolha(*janela);
  }
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE IdTabIRS = ?"), {id}).toInt(), 3);

  // In use by an employee: refused. Unused: gone with its mapping and lines.
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdTabIRS) VALUES ('1', 'Rui', ?)"), {id});
  exec(QStringLiteral("INSERT INTO Proc2018 (Id1, Id2) VALUES (?, 999)"), {id});
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Existem registos associados"));
    EXPECT_FALSE(janela->EliminarFicha());
  }
  exec(QStringLiteral("DELETE FROM Funcionario"));
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma"));
    EXPECT_TRUE(janela->EliminarFicha());
  }
  for (const char *t : {"TabelaIRS", "LinhasTabIRS", "Proc2018"})
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)).toInt(), 0) << t;
}

TEST_P(JanelaTabelasIRSAntigasTest, ListSearchEmployeesAndPrintingOfTheGridOnShow) {
  tabela(QStringLiteral("A01"), QStringLiteral("Nao casado"), 1);
  const int id = tabela(QStringLiteral("A02"), QStringLiteral("Casado unico titular"), 2);
  exec(QStringLiteral("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')"));
  const int status = contar(QStringLiteral("SELECT MAX(IdStatus) FROM Status"));
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdTabIRS, IdStatus) VALUES ('7', 'Rui', ?, ?)"),
       {id, status});
  QStringList impressas;
  RecordWindowTools::atual().preVisualiza = [&](const LayoutGrid &g, const QString &, const QVariantList &,
                                                const QString &, QWidget *) {
    impressas << g.objectName() + QLatin1Char('|') + g.printSettings().header1;
  };
  RecordWindowTools::atual().imprime = [&](const LayoutGrid &g, const QString &, const QVariantList &v, const QString &,
                                           QString *) {
    impressas << g.objectName() + QLatin1Char('|') + g.printSettings().header3 + QLatin1Char('|') +
                     v.value(0).toString();
    return true;
  };
  abreDoRegisto(frmTabIRS::Classe, {1100, 700});
  ASSERT_NE(janela, nullptr);
  // The list of every table.
  ASSERT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(janela->Grelha()->rowCount(), 2);
  guardaImagem(janela, QStringLiteral("tabelas-irs-antigas-lista.png"), engine());
  tecla("PREVIEW")->trigger();

  // The search box brings a table to the card, with its lines.
  tecla("FICHA")->trigger();
  escreve(janela->Pesquisa(), QStringLiteral("Casado unico titular"));
  sai();
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Casado unico titular"));
  EXPECT_EQ(controlo<LayoutGrid>(QStringLiteral("GridLinha"))->rowCount(), 2);
  // No surtax tab outside 2016 and 2017; its band texts are emptied.
  EXPECT_FALSE(pastas()->isTabVisible(1));
  EXPECT_EQ(lbl("lblValor", 0), QString());
  tecla("PREVIEW")->trigger();

  // The employees that use the table, read when their tab is shown.
  EXPECT_EQ(controlo<LayoutGrid>(QStringLiteral("GridEX1"))->rowCount(), 0);
  pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  LayoutGrid *funcionarios = controlo<LayoutGrid>(QStringLiteral("GridEX1"));
  ASSERT_EQ(funcionarios->rowCount(), 1);
  EXPECT_EQ(funcionarios->value(0, QStringLiteral("NomePessoa")).toString(), QStringLiteral("Rui"));
  EXPECT_EQ(funcionarios->value(0, QStringLiteral("DescStatus")).toString(), QStringLiteral("Activo"));
  guardaImagem(janela, QStringLiteral("tabelas-irs-antigas-funcionarios.png"), engine());
  tecla("IMPRIMIR")->trigger();
  // Refreshing on the card reads the tab on show again.
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdTabIRS) VALUES ('8', 'Ana', ?)"), {id});
  ASSERT_TRUE(tecla("REFRESCAR")->isEnabled());
  tecla("REFRESCAR")->trigger();
  EXPECT_EQ(funcionarios->rowCount(), 2);
  // Another table: its own employees (none).
  escreve(janela->Pesquisa(), QStringLiteral("Nao casado"));
  sai();
  EXPECT_EQ(funcionarios->rowCount(), 0);

  EXPECT_EQ(impressas, (QStringList{QStringLiteral("GridDados|Tabelas de IRS"),
                                    QStringLiteral("GridLinha|A02 -  Casado unico titular"),
                                    QStringLiteral("GridEX1|Tabelas de IRS|%1").arg(id)}));
}

TEST_P(JanelaTabelasIRSAntigasTest, CtrlRightClickOnTheRatesCaptionImportsASheetAndNothingElseDoes) {
  const int id = tabela(QStringLiteral("A01"), QStringLiteral("Nao casado"), 1);
  abreDoRegisto(frmTabIRS::Classe, {1100, 700});
  ASSERT_NE(janela, nullptr);
  mostra(QStringLiteral("A01"));
  escolha = dir.filePath(QStringLiteral("linhas.ods"));
  ASSERT_TRUE(escreveOds(escolha, kBoa));
  {
    ScriptedDialogs dialogos; // no dialog: none of these starts the import
    cliqueLegenda(Qt::LeftButton, Qt::ControlModifier);
    cliqueLegenda(Qt::RightButton, Qt::NoModifier);
    cliqueLegenda(Qt::RightButton, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialogos.shown().size(), 0);
  }
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE IdTabIRS = ?"), {id}), 2);
  {
    ScriptedDialogs dialogos;
    cliqueLegenda(Qt::RightButton, Qt::ControlModifier);
    EXPECT_EQ(dialogos.shown().size(), 0) << "the card shows the new lines; no notice counts them";
  }
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE IdTabIRS = ?"), {id}), 3);
  EXPECT_EQ(controlo<LayoutGrid>(QStringLiteral("GridLinha"))->rowCount(), 3);
  // With an unsaved change on the card: told to save first, lines untouched.
  escreve(txt(0), QStringLiteral("Outro nome"));
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledgeExactly(QStringLiteral("Tem de Gravar o registo para poder importar dados"),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
    frmTabIRS::ImportaFolha(*janela);
  }
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE IdTabIRS = ?"), {id}), 3);
}

// The sheet options: the rows from the first row asked for, the columns as
// numbered, a sheet that is not in the workbook told and nothing written, and
// a cancel writing nothing.
TEST_P(JanelaTabelasIRSAntigasTest, SheetOptionsChooseWhatIsRead) {
  const int id = tabela(QStringLiteral("T07"), QStringLiteral("Casado"), 70);
  abreDoRegisto(frmTabIRS::Classe, {1100, 700});
  ASSERT_NE(janela, nullptr);
  mostra(QStringLiteral("T07"));
  const auto linhas = [&] {
    return contar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE IdTabIRS = ?"), {id});
  };
  escolha = dir.filePath(QStringLiteral("opcoes.xlsx"));
  // The rates of 0 and 1 dependants swapped, the sheet named OUTRA.
  ASSERT_TRUE(escreveXlsx(
      escolha, {{"x", "800", "1", "2", "0", "0", "0", "0"}, {"TEXT1", "0", "21", "20", "18", "17", "16", "15"}},
      QStringLiteral("OUTRA")));

  // The default sheet DADOS is not there: told, the dialog stays, then Cancel;
  // answered with the toolbar's keys, which do what the buttons do.
  int vez = 0;
  respondeFolha = [&](frmImportaFolha &) { return vez++ == 0; };
  pelaBarra = true;
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Verifique nome da Folha do excel."));
    frmTabIRS::ImportaFolha(*janela);
    EXPECT_EQ(dialogos.shown().size(), 1);
  }
  EXPECT_EQ(vez, 2);
  EXPECT_EQ(linhas(), 2);
  pelaBarra = false;

  // The right sheet, from row 1, columns 3 and 4 swapped.
  respondeFolha = [](frmImportaFolha &d) {
    // The sheet's language: none chosen reads the English decimal point,
    // Portuguese the decimal comma.
    auto *versao = d.findChild<QComboBox *>(QStringLiteral("ListVersao"));
    EXPECT_EQ(versao->count(), 2);
    EXPECT_EQ(versao->itemText(0), QStringLiteral("Português"));
    EXPECT_EQ(versao->itemText(1), QStringLiteral("Inglês"));
    EXPECT_EQ(versao->currentIndex(), -1);
    EXPECT_EQ(d.Opcoes().decimal, QLatin1Char('.'));
    versao->setCurrentIndex(0);
    EXPECT_EQ(d.Opcoes().decimal, QLatin1Char(','));
    d.findChild<QLineEdit *>(QStringLiteral("txtFolha"))->setText(QStringLiteral("outra"));
    d.findChild<QSpinBox *>(QStringLiteral("Linha"))->setValue(1);
    d.findChild<QSpinBox *>(QStringLiteral("Coluna_2"))->setValue(4);
    d.findChild<QSpinBox *>(QStringLiteral("Coluna_3"))->setValue(3);
    return true;
  };
  {
    ScriptedDialogs dialogos;
    janela->Codigo()->setFocus();
    frmTabIRS::ImportaFolha(*janela);
    EXPECT_EQ(dialogos.shown().size(), 0) << "the card shows the new lines; no notice counts them";
    QApplication::processEvents();
    EXPECT_EQ(janela->window()->focusWidget(), txt(0)) << "the focus in the designation, as after a code typed";
  }
  QSqlQuery q = conn->query(QStringLiteral("SELECT Dep0IRS, Dep1IRS FROM LinhasTabIRS WHERE IdTabIRS = ? ORDER BY "
                                           "NumLinhaIRS"),
                            {LinhasTabIRSFolha::IdLinhas(*conn, id, 2021)});
  ASSERT_TRUE(q.next());
  EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 2);
  EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 1);
  ASSERT_TRUE(q.next());
  EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 20);
  EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 21);
  q.finish();
}

// Enter on any control of the sheet dialog, its check boxes and buttons too,
// moves the focus on and runs nothing.
TEST_P(JanelaTabelasIRSAntigasTest, EnterOnEveryControlOfTheSheetDialogMovesOn) {
  tabela(QStringLiteral("T07"), QStringLiteral("Casado"), 70);
  abreDoRegisto(frmTabIRS::Classe, {1100, 700});
  ASSERT_NE(janela, nullptr);
  mostra(QStringLiteral("T07"));
  escolha = dir.filePath(QStringLiteral("enter.xlsx"));
  int vistos = 0;
  respondeFolha = [&](frmImportaFolha &d) {
    d.activateWindow();
    QApplication::processEvents();
    QList<QWidget *> controlos;
    for (QCheckBox *c : d.findChildren<QCheckBox *>())
      controlos << c;
    for (QPushButton *b : d.findChildren<QPushButton *>())
      controlos << b;
    controlos << d.findChild<QSpinBox *>(QStringLiteral("Coluna_0"));
    for (QWidget *w : controlos) {
      if (!w || !w->isVisible() || !w->isEnabled())
        continue;
      ++vistos;
      w->setFocus();
      QApplication::processEvents();
      EXPECT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
      QTest::keyClick(w, Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_NE(QApplication::focusWidget(), w) << w->objectName().toStdString();
      EXPECT_TRUE(d.isVisible()) << w->objectName().toStdString();
    }
    return false;
  };
  frmTabIRS::ImportaFolha(*janela);
  EXPECT_GE(vistos, 11) << "eight caption boxes, the two buttons and a column box";
}

// Deleting a table whose own lines another table reads through Proc2018:
// the lines stay for that table, the deleted table's mapping goes.
TEST_P(JanelaTabelasIRSAntigasTest, DeletingATableKeepsLinesAnotherTableReads) {
  sessao.DataTrabalho = QDate(2022, 3, 1);
  const int x = tabela(QStringLiteral("X"), QStringLiteral("Lida por Y"), 10);
  const int y = tabela(QStringLiteral("Y"), QStringLiteral("Le X"), 11);
  exec(QStringLiteral("DELETE FROM LinhasTabIRS WHERE IdTabIRS = ?"), {y});
  exec(QStringLiteral("INSERT INTO Proc2018 (Id1, Id2) VALUES (?, ?)"), {x, x});
  exec(QStringLiteral("INSERT INTO Proc2018 (Id1, Id2) VALUES (?, ?)"), {y, x + 5}); // 2022: Id2 - 5
  abreDoRegisto(frmTabIRS::Classe, {1100, 700});
  ASSERT_NE(janela, nullptr);
  mostra(QStringLiteral("Y"));
  EXPECT_EQ(controlo<LayoutGrid>(QStringLiteral("GridLinha"))->rowCount(), 2);
  mostra(QStringLiteral("X"));
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma"));
    EXPECT_TRUE(janela->EliminarFicha());
  }
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE IdTabIRS = ?"), {x}), 2);
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Proc2018 WHERE Id1 = ?"), {x}), 0);
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Proc2018 WHERE Id1 = ?"), {y}), 1);
}

TEST_P(JanelaTabelasIRSAntigasTest, SurtaxBandsOf2016And2017) {
  struct Caso {
    int ano, id;
    const char *valores[5];
    const char *taxas[5];
  } casos[] = {
      {2017,
       10,
       {"Até 2.925,00", "Até 6.361,00", "Até 10.416,00", "Superior a 10.416,00", "Até 801"},
       {"-", "1.75% (Jun)", "3.0% (Nov)", "3.5% (Nov)", "3,5 %"}},
      {2017,
       3,
       {"Até 1.705,00", "Até 3.094,00", "Até 5.862,00", "Superior a 5.862,00", "Até 801"},
       {"-", "1.75% (Jun)", "3.0% (Nov)", "3.5% (Nov)", "3,5 %"}},
      {2016,
       3,
       {"Até 801,00", "Até 1.683,00", "Até 3.504,00", "Até 5.786,00", "Superior a 5.786,00"},
       {"0 %", "1 %", "1.75 %", "3 %", "3,5 %"}},
      {2016,
       20,
       {"Até 1.205,00", "Até 2.888,00", "Até 6.280,00", "Até 10.282,00", "Superior a 10.282,00"},
       {"0 %", "1 %", "1.75 %", "3 %", "3,5 %"}},
  };
  for (const Caso &c : casos) {
    fecha();
    exec(QStringLiteral("DELETE FROM TabelaIRS"));
    tabela(QStringLiteral("T"), QStringLiteral("Tabela"), c.id);
    sessao.DataTrabalho = QDate(c.ano, 2, 1);
    abreDoRegisto(frmTabIRS::Classe, {1100, 700});
    ASSERT_NE(janela, nullptr);
    mostra(QStringLiteral("T"));
    EXPECT_TRUE(pastas()->isTabVisible(1)) << c.ano;
    EXPECT_EQ(!controlo<QWidget>(QStringLiteral("frTapa"))->isHidden(), c.ano == 2017) << c.ano;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(lbl("lblValor", i), QString::fromUtf8(c.valores[i])) << c.ano << " " << c.id << " " << i;
      EXPECT_EQ(lbl("lblTX", i), QString::fromUtf8(c.taxas[i])) << c.ano << " " << c.id << " " << i;
    }
    // The surtax tab shows no grid: the grid keys are off there, on again on the rates.
    const char *teclasGrelha[] = {"REFRESCAR", "OPGRELHA", "PROCURAR", "FILTRAR", "PREVIEW", "IMPRIMIR", "LAYOUT"};
    pastas()->setCurrentIndex(1);
    for (const char *k : teclasGrelha)
      EXPECT_FALSE(tecla(k)->isEnabled()) << c.ano << " " << k;
    if (c.ano == 2017 && c.id == 10)
      guardaImagem(janela, QStringLiteral("tabelas-irs-antigas-sobretaxa.png"), engine());
    pastas()->setCurrentIndex(0);
    for (const char *k : {"REFRESCAR", "PREVIEW", "IMPRIMIR"})
      EXPECT_TRUE(tecla(k)->isEnabled()) << c.ano << " " << k;
  }
}

// The yearly import from the side bar's dialog: the working year only (for
// 2023 the half-year picks the file), the tables right at the start, and
// the tables replaced whole.
TEST_P(JanelaTabelasIRSAntigasTest, YearlyImportDialogConnectsTheYearsFileAndImportsIt) {
  sessao.DataTrabalho = QDate(2023, 3, 1);
  tabela(QStringLiteral("OLD"), QStringLiteral("Antiga"), 1);
  FicheiroAnualTeste f;
  f.tabelas = {QStringLiteral("5, 'A05', 'Nao casado', 1, '2023-07-01', '2023-07-01', 'CV'")};
  f.linhas = {QStringLiteral("9, 5, 1, 1, 999999999.99, 1, 1, 1, 1, 1, 1, '2023-07-01', '2023-07-01', 'CV'")};
  f.mapa = {QStringLiteral("5, 5")};
  f.escreve(dir.path(), QStringLiteral("TabeIRS2023b.mdb"));
  frmImportarIRS d;
  d.setPasta(dir.path());
  d.setAdoCn(conn.get());
  auto *ano = d.findChild<QComboBox *>(QStringLiteral("ListAno"));
  auto *sem = d.findChild<QComboBox *>(QStringLiteral("ListSem"));
  auto *ok = d.findChild<QPushButton *>(QStringLiteral("OKButton"));
  auto *msg = d.findChild<QLabel *>(QStringLiteral("lblMsg"));
  auto *erro = d.findChild<QLabel *>(QStringLiteral("lblErro"));
  EXPECT_EQ(ano->currentText(), QStringLiteral("2023"));
  EXPECT_EQ(ano->itemText(0), QStringLiteral("2028"));
  EXPECT_EQ(ano->itemText(ano->count() - 1), QStringLiteral("2001"));
  EXPECT_FALSE(ano->isEnabled());
  EXPECT_TRUE(sem->isEnabled());
  // The first half's file is not there.
  EXPECT_EQ(msg->text(), QStringLiteral("FALHA AO TENTAR LIGAR COM FICHEIRO DE DADOS"));
  EXPECT_EQ(erro->text(), QStringLiteral("Ficheiro Inválido (1)..."));
  EXPECT_FALSE(ok->isEnabled());
  sem->setCurrentIndex(1);
  EXPECT_EQ(msg->text(), QStringLiteral("PODE EFECTUAR A IMPORTAÇÃO DE TABELAS"));
  EXPECT_TRUE(ok->isEnabled());
  // Without the tables right nothing is written.
  podeTabelas(false);
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(RecordStore::TextoSemDireito());
    ok->click();
  }
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TabelaIRS WHERE IdTabIRS = 1")), 1);
  podeTabelas(true);
  ok->click();
  EXPECT_EQ(msg->text(), QStringLiteral("IMPORTAÇÃO CONCLUIDA COM SUCESSO."));
  EXPECT_FALSE(ok->isEnabled());
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TabelaIRS")), 1);
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE IdTabIRS = 5")), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DataIniTab FROM TabelaIRS WHERE IdTabIRS = 5")).toString(),
            QStringLiteral("2023-07-01"));
}

// A year before 2018 from the same dialog: the tables it writes are stamped
// by the system user on the session clock's day, the lines bar running over
// each table's lines.
TEST_P(JanelaTabelasIRSAntigasTest, AYearlyImportBefore2018StampsTheSessionClocksDay) {
  sessao.DataTrabalho = QDate(2017, 3, 1);
  sessao.relogio = &testdb::relogio();
  FicheiroAnualTeste f;
  f.comMapa = false;
  f.tabelas = {QStringLiteral("3, 'A03', 'Nao casado', 1, NULL, NULL, NULL")};
  f.linhas = {QStringLiteral("1, 3, 1, 1, 600, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL"),
              QStringLiteral("2, 3, 1, 2, 999999999.99, 10, 9, 8, 7, 6, 5, NULL, NULL, NULL")};
  f.escreve(dir.path(), QStringLiteral("TabIRS2017.mdb"));
  frmImportarIRS d;
  d.setPasta(dir.path());
  d.setAdoCn(conn.get());
  auto *ok = d.findChild<QPushButton *>(QStringLiteral("OKButton"));
  ASSERT_TRUE(ok->isEnabled()) << d.findChild<QLabel *>(QStringLiteral("lblErro"))->text().toStdString();
  EXPECT_TRUE(d.findChild<QProgressBar *>(QStringLiteral("Bar"))->isHidden());
  podeTabelas(true);
  ok->click();
  EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("lblMsg"))->text(),
            QStringLiteral("IMPORTAÇÃO CONCLUIDA COM SUCESSO."));
  // The lines bar ran over the table's two lines.
  auto *linhas = d.findChild<QProgressBar *>(QStringLiteral("Bar"));
  EXPECT_FALSE(linhas->isHidden());
  EXPECT_EQ(linhas->maximum(), 2);
  EXPECT_EQ(linhas->value(), 2);
  for (const char *t : {"TabelaIRS", "LinhasTabIRS"})
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Registo = '2031-02-28' AND ControloData = "
                                    "'2031-02-28' AND ControloUser = 'SYS'")
                         .arg(QLatin1String(t))),
              t == std::string("TabelaIRS") ? 1 : 2)
        << t;
}

// A year before 2018 whose file the import cannot take: the error dialog with "FALHA NA IMPORTAÇÃO" and the
// reason, and nothing written.
TEST_P(JanelaTabelasIRSAntigasTest, AFailedImportBefore2018IsToldInTheErrorDialog) {
  sessao.DataTrabalho = QDate(2017, 3, 1);
  tabela(QStringLiteral("OLD"), QStringLiteral("Antiga"), 3);
  FicheiroAnualTeste f;
  f.comMapa = false;
  f.tabelas = {QStringLiteral("3, 'A03', 'Nao casado', 1, NULL, NULL, NULL")};
  f.linhas = {QStringLiteral("1, 3, 1, 1, 'abc', 0, 0, 0, 0, 0, 0, NULL, NULL, NULL")};
  f.escreve(dir.path(), QStringLiteral("TabIRS2017.mdb"));
  frmImportarIRS d;
  d.setPasta(dir.path());
  d.setAdoCn(conn.get());
  auto *ok = d.findChild<QPushButton *>(QStringLiteral("OKButton"));
  ASSERT_TRUE(ok->isEnabled());
  podeTabelas(true);
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("FALHA NA IMPORTAÇÃO"));
  ok->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.errors().first().text, QStringLiteral("FALHA NA IMPORTAÇÃO"));
  EXPECT_TRUE(dialogos.errors().first().errorDescription.contains(QStringLiteral("LimiteRemunIRS")))
      << dialogos.errors().first().errorDescription.toStdString();
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TabelaIRS WHERE CodTabIRS = 'OLD'")), 1);
}

// Escape in the employees' list of the card sends the focus to "&Fechar" (to "&Gravar" while it is enabled).
TEST_P(JanelaTabelasIRSAntigasTest, EscapeInTheEmployeesListGoesToTheCardsButtons) {
  tabela(QStringLiteral("A01"), QStringLiteral("Nao casado"), 1);
  abreDoRegisto(frmTabIRS::Classe, {1100, 700});
  ASSERT_NE(janela, nullptr);
  mostra(QStringLiteral("A01"));
  pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  auto *lista = controlo<LayoutGrid>(QStringLiteral("GridEX1"))->tableView();
  lista->setFocus();
  QApplication::processEvents();
  QTest::keyClick(lista, Qt::Key_Escape);
  QApplication::processEvents();
  ASSERT_NE(janela, nullptr);
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(QApplication::focusWidget(), janela->Botao(4));
}

// From 2024 the dialog connects no file: it stays as it opened, and a start
// fails in the copier at its first table, writing nothing.
TEST_P(JanelaTabelasIRSAntigasTest, From2024TheYearlyImportHasNoFileAndItsStartFailsAtTheFirstTable) {
  sessao.DataTrabalho = QDate(2024, 3, 1);
  tabela(QStringLiteral("OLD"), QStringLiteral("Antiga"), 1);
  // A mapping table that cannot be made (its name taken by an index) is met by no notice of its own.
  exec(QStringLiteral("DROP TABLE Proc2018"));
  exec(QStringLiteral("CREATE INDEX Proc2018 ON TabelaIRS (CodTabIRS)"));
  ScriptedDialogs dialogos;
  frmImportarIRS d;
  d.setPasta(dir.path());
  d.setAdoCn(conn.get());
  EXPECT_TRUE(dialogos.messages().isEmpty());
  auto *ok = d.findChild<QPushButton *>(QStringLiteral("OKButton"));
  EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("lblMsg"))->text(),
            QStringLiteral("PODE DAR INÍCIO À IMPORTAÇÃO DE TABELAS"));
  ASSERT_TRUE(ok->isEnabled());
  podeTabelas(true);
  dialogos.acknowledge(QStringLiteral("FALHA PESQUISA TABELA TabelaIRS\r"));
  ok->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().first().kind, 4);
  EXPECT_EQ(dialogos.messages().first().caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TabelaIRS WHERE IdTabIRS = 1")), 1);
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS")), 2);
}

// The bracket grid in the working year's formats: the limit in its money
// format, the rates in its value format and blank when zero.
TEST_P(JanelaTabelasIRSAntigasTest, TheBracketGridShowsTheWorkingYearsFormats) {
  tabela(QStringLiteral("A01"), QStringLiteral("Nao casado"), 1);
  Cls2004Ano &ano = Cls2004Ano::atual();
  ano.setFormatoMoeda(QStringLiteral("#,##0.0:1"));
  ano.setFormatoValores(QStringLiteral("#,##0.000:3"));
  abreDoRegisto(frmTabIRS::Classe, {1100, 700});
  ASSERT_NE(janela, nullptr);
  mostra(QStringLiteral("A01"));
  auto *grelha = controlo<LayoutGrid>(QStringLiteral("GridLinha"));
  ASSERT_EQ(grelha->rowCount(), 2);
  EXPECT_EQ(grelha->text(0, QStringLiteral("LimiteRemunIRS")).trimmed(), QStringLiteral("700,0"));
  EXPECT_EQ(grelha->text(0, QStringLiteral("Dep0IRS")).trimmed(), QString());
  EXPECT_EQ(grelha->text(1, QStringLiteral("Dep0IRS")).trimmed(), QStringLiteral("12,500"));
  // The columns as declared (a caption or value wider in today's fonts widens
  // its column on screen); the key and the line number hidden, the stamps
  // hidden and shown as stored.
  const auto declarada = [this](const QString &chave) {
    for (const DetalheFicha &d : janela->Config().detalhes)
      for (const GridColumn &c : d.colunas)
        if (c.key == chave)
          return c;
    return GridColumn();
  };
  const std::pair<const char *, int> larguras[] = {{"LimiteRemunIRS", 1200}, {"Dep0IRS", 950}, {"Dep5IRS", 950}};
  for (const auto &[chave, largura] : larguras)
    EXPECT_EQ(declarada(QString::fromLatin1(chave)).width, largura) << chave;
  for (const char *oculta : {"IdLinhaTabIRS", "NumLinhaIRS", "ControloUser", "ControloData", "Registo"}) {
    EXPECT_GE(grelha->columnIndex(QString::fromLatin1(oculta)), 0) << oculta;
    EXPECT_FALSE(grelha->column(QString::fromLatin1(oculta)).visible) << oculta;
  }
  exec(QStringLiteral("UPDATE LinhasTabIRS SET Registo = '2021-01-04', ControloData = '2021-02-05'"));
  mostra(QStringLiteral("A01"));
  EXPECT_EQ(grelha->text(0, QStringLiteral("Registo")).trimmed(), QStringLiteral("2021-01-04"));
  EXPECT_EQ(grelha->text(0, QStringLiteral("ControloData")).trimmed(), QStringLiteral("2021-02-05"));
}

// Two tables under one code: deleting one asks about its own employees and
// takes its own lines only, the other keeps its lines and its employee.
TEST_P(JanelaTabelasIRSAntigasTest, DeletingATableTakesItsOwnKeyNotItsCode) {
  tabela(QStringLiteral("D1"), QStringLiteral("Primeira"), 30);
  tabela(QStringLiteral("D1"), QStringLiteral("Segunda"), 31);
  exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdTabIRS) VALUES ('1', 'Rui', 31)"));
  abreDoRegisto(frmTabIRS::Classe, {1100, 700});
  ASSERT_NE(janela, nullptr);
  LayoutGrid *lista = janela->Grelha();
  const int r = lista->findRow(QStringLiteral("IdTabIRS"), [](const QVariant &v) { return v.toInt() == 30; });
  ASSERT_GE(r, 0);
  lista->setCurrentRow(r);
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    QTest::keyClick(lista->tableView(), Qt::Key_Delete);
    EXPECT_EQ(dialogos.pending(), 0);
  }
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TabelaIRS WHERE IdTabIRS = 30")), 0);
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE IdTabIRS = 30")), 0);
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM TabelaIRS WHERE IdTabIRS = 31")), 1);
  EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM LinhasTabIRS WHERE IdTabIRS = 31")), 2);
}

// The table windows' pattern here: the side bar's steps to the rates and the
// employees, and the columns' dialog of every grid without the SQL command.
TEST_P(JanelaTabelasIRSAntigasTest, TheSideBarsStepsAndTheColumnsDialogWithoutTheSql) {
  tabela(QStringLiteral("A01"), QStringLiteral("Nao casado"), 1);
  QStringList semSql, comSql;
  RecordWindowTools::atual().colunasSemSql = [&](LayoutGrid &g, QWidget *) { semSql << g.objectName(); };
  RecordWindowTools::atual().colunas = [&](LayoutGrid &g, QWidget *) { comSql << g.objectName(); };
  abreDoRegisto(frmTabIRS::Classe, {1100, 700});
  ASSERT_NE(janela, nullptr);
  // The side bar's groups hold their items and no others.
  const auto itens = [this](const char *grupo) {
    QStringList r;
    for (const ButtonBarItem &i : janela->Barra()->group(QString::fromLatin1(grupo))->items)
      r << i.key + QLatin1Char('=') + i.caption;
    return r;
  };
  EXPECT_EQ(itens("FICHA"), (QStringList{QStringLiteral("GERAL=Taxas"), QStringLiteral("ANEXO=Funcionários")}));
  EXPECT_EQ(itens("LISTA"),
            (QStringList{QStringLiteral("GRUPO=Grupos"), QStringLiteral("ABRIR=Abrir Grupos"),
                         QStringLiteral("FECHAR=Fechar Grupos"), QStringLiteral("IMPORTAR=Importar Tabelas de IRS")}));
  tecla("COLUNAS")->trigger();
  mostra(QStringLiteral("A01"));
  // The holders and the record's information stand above the tabs, with the code and the designation.
  for (const char *nome : {"EcrValor_1", "InfoTxt_0", "InfoTxt_1", "InfoTxt_2"}) {
    QWidget *w = controlo<QWidget>(QString::fromLatin1(nome));
    ASSERT_NE(w, nullptr) << nome;
    EXPECT_FALSE(pastas()->isAncestorOf(w)) << nome;
    EXPECT_TRUE(janela->Ficha()->isAncestorOf(w)) << nome;
  }
  tecla("COLUNAS")->trigger();
  EXPECT_EQ(semSql, (QStringList{QStringLiteral("GridDados"), QStringLiteral("GridLinha")}));
  EXPECT_TRUE(comSql.isEmpty());
}

// The list's and the rate grid's columns with no saved view: captions,
// alignments, formats and what shows on the grids, and the widths declared
// (a grid widens a column no wider than its caption or a date).
TEST_P(JanelaTabelasIRSAntigasTest, TheListAndTheRateGridKeepTheirDeclaredColumns) {
  tabela(QStringLiteral("A01"), QStringLiteral("Nao casado"), 1);
  abreDoRegisto(frmTabIRS::Classe, {1100, 700});
  ASSERT_NE(janela, nullptr);
  struct Coluna {
    const char *chave, *legenda;
    int largura;
    GridAlignment alinhamento;
    bool visivel;
    const char *formato;
  };
  const RecordWindowConfig c = frmTabIRS::Configuracao();
  const auto declarada = [&c](const QString &chave, int vistas) {
    QVector<GridColumn> colunas{c.codigoLista};
    colunas << c.colunasExtra;
    for (const CampoFicha &f : c.ficha.campos)
      if (f.colunaLista)
        colunas << *f.colunaLista;
    for (const DetalheFicha &d : c.detalhes)
      if (d.formVistas == vistas)
        colunas = d.colunas;
    for (const GridColumn &g : colunas)
      if (g.key == chave || (g.key.isEmpty() && chave == c.colunaCodigo))
        return g.width;
    return -1;
  };
  const auto confere = [&](const LayoutGrid &g, int vistas, std::initializer_list<Coluna> colunas) {
    for (const Coluna &k : colunas) {
      const QString chave = QString::fromLatin1(k.chave);
      const GridColumn col = g.column(chave);
      SCOPED_TRACE(k.chave);
      EXPECT_EQ(col.caption, QString::fromUtf8(k.legenda));
      EXPECT_EQ(declarada(chave, vistas), k.largura);
      EXPECT_EQ(col.textAlignment, k.alinhamento);
      EXPECT_EQ(col.visible, k.visivel);
      EXPECT_EQ(col.wrapLines, 0);
      if (k.formato) {
        EXPECT_EQ(col.format, QString::fromUtf8(k.formato));
      }
    }
  };
  const GridAlignment esquerda = GridAlignment::Left, direita = GridAlignment::Right, centro = GridAlignment::Centre;
  confere(*janela->Grelha(), 6016,
          {{"CodTabIRS", "Código", 950, esquerda, true, nullptr},
           {"DescTabIRS", "Nome", 5350, esquerda, true, nullptr},
           {"NumTitulaIRS", "Titulares", 700, direita, true, "##; ; "},
           {"Registo", "Registo", 950, centro, true, "dd-MM-yyyy"},
           {"ControloUser", "Utilizador", 750, esquerda, false, nullptr},
           {"ControloData", "Últ. Alteração", 1100, centro, false, "dd-MM-yyyy"}});
  mostra(QStringLiteral("A01"));
  auto *linhas = controlo<LayoutGrid>(QStringLiteral("GridLinha"));
  confere(*linhas, 6018,
          {{"LimiteRemunIRS", "Valor (€)", 1200, direita, true, nullptr},
           {"Dep0IRS", "0 Dep.", 950, direita, true, nullptr},
           {"Dep4IRS", "4 Dep.", 950, direita, true, nullptr},
           {"Dep5IRS", "5 Dep.ou +", 950, direita, true, nullptr},
           {"ControloUser", "User", 950, esquerda, false, nullptr},
           {"ControloData", "Últ. Alteração", 1200, centro, false, nullptr},
           {"Registo", "Data da Criação do Registo", 1200, centro, false, nullptr}});
  // The two hidden columns before the limit: the line's id and its number.
  const QVector<GridColumn> colunas = linhas->columns();
  ASSERT_GE(colunas.size(), 3);
  EXPECT_EQ(colunas.at(0).key, QStringLiteral("IdLinhaTabIRS"));
  EXPECT_EQ(colunas.at(1).key, QStringLiteral("NumLinhaIRS"));
  EXPECT_FALSE(colunas.at(0).visible || colunas.at(1).visible);
  // The lines' stamps with no format of their own: as the tables file writes them.
  exec(QStringLiteral("UPDATE LinhasTabIRS SET Registo = '2021-05-10', ControloData = '2021-05-11'"));
  tecla("REFRESCAR")->trigger();
  ASSERT_EQ(linhas->rowCount(), 2);
  EXPECT_EQ(linhas->text(0, QStringLiteral("Registo")), QStringLiteral("2021-05-10"));
  EXPECT_EQ(linhas->text(0, QStringLiteral("ControloData")), QStringLiteral("2021-05-11"));
}

QV_INSTANTIATE_DB_TEST(JanelaTabelasIRSAntigasTest);

} // namespace
