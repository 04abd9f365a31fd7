// The contract types, professional situations and duration types as one
// window design, from the menu "&Tabelas" > "Empresa" of the real main window,
// on both engines: the employees' tab as the cards' only tab, Escape on the
// list with something pending, the opening size in a small main window, the
// employees read with their tab, the stamps beside the tabs and the delete of
// a blank card.
#include "ContratosFluxo.h"
#include "TabelaFluxo.h"

#include "forms/RecordWindow.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include "tables/RegistoEmUso.h"

#include <QCursor>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include <functional>
#include <string>

using namespace mainteste;

namespace {

// The situations', duration types' and regimes' cards show only the employees' tab: the
// MOVE keys, Page Up and Page Down walk its rows, and the card stays on its
// record with nothing asked; an empty list moves nothing.
TEST_P(ContratosFluxo, TheCardsOfOnlyTheEmployeesTabWalkTheirRows) {
  const JanelaContrato casos[] = {
      kJanelasContrato[1],
      {5, "Duração Tempo Trabalho (Tab.23)", "TipoDurTempo", "IdDurTempo", "CodDurTempo", "DescDurTempo"},
      kJanelaRegime,
  };
  for (const JanelaContrato &j : casos) {
    SCOPED_TRACE(j.tabela);
    const QString t = QLatin1String(j.tabela), cod = QLatin1String(j.codigo), id = QLatin1String(j.id);
    exec("DELETE FROM Funcionario");
    exec(QStringLiteral("DELETE FROM %1").arg(t).toUtf8().constData());
    for (const char *c : {"A1", "A2", "A3"})
      exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, 'Registo')")
               .arg(t, cod, QLatin1String(j.nome))
               .toUtf8()
               .constData(),
           {QLatin1String(c)});
    for (const char *n : {"1", "2", "3"})
      exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus, %1) VALUES (?, 'Ana', "
                          "(SELECT IdStatus FROM Status), (SELECT %1 FROM %2 WHERE %3 = 'A2'))")
               .arg(id, t, cod)
               .toUtf8()
               .constData(),
           {QLatin1String(n)});
    ScriptedDialogs dialogos;
    abreDoMenu(j.indice, j.entrada);
    mostra(QStringLiteral("A2"));
    auto *f = controlo<LayoutGrid>("GridEX1");
    ASSERT_EQ(f->rowCount(), 3);
    QTest::keyClicks(designacao(), QStringLiteral(" mudado"));
    ASSERT_EQ(tabela->Modo(), 1);
    carrega("MOVEBOTTOM");
    EXPECT_EQ(f->currentRow(), 2);
    carrega("MOVETOP");
    EXPECT_EQ(f->currentRow(), 0);
    carrega("MOVENEXT");
    EXPECT_EQ(f->currentRow(), 1);
    QTest::keyClick(designacao(), Qt::Key_PageUp);
    EXPECT_EQ(f->currentRow(), 0);
    EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("A2")) << "the card stays on its record";
    EXPECT_EQ(designacao()->text(), QStringLiteral("Registo mudado"));
    EXPECT_EQ(tabela->Modo(), 1);
    EXPECT_TRUE(dialogos.shown().isEmpty());
    // A record no employee has: the moves leave the card where it is.
    carrega("ANULAR");
    mostra(QStringLiteral("A1"));
    ASSERT_EQ(f->rowCount(), 0);
    QTest::keyClick(designacao(), Qt::Key_PageDown);
    QTest::keyClick(designacao(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("A1"));
    EXPECT_EQ(tabela->Grelha()->text(tabela->Grelha()->currentRow(), cod), QStringLiteral("A1"));
    tabela = nullptr;
    janela.reset();
  }
}

// A move walks the list and the card alone: the text last searched stays in
// the search box, on the list face and on the contract types' card, whose
// first tab is its fields'.
TEST_P(ContratosFluxo, AMoveLeavesTheSearchBoxAsItWas) {
  const JanelaContrato casos[] = {
      kJanelasContrato[0],
      kJanelasContrato[1],
      {5, "Duração Tempo Trabalho (Tab.23)", "TipoDurTempo", "IdDurTempo", "CodDurTempo", "DescDurTempo"},
  };
  for (const JanelaContrato &j : casos) {
    SCOPED_TRACE(j.tabela);
    const QString t = QLatin1String(j.tabela), cod = QLatin1String(j.codigo);
    exec("DELETE FROM Funcionario");
    exec(QStringLiteral("DELETE FROM %1").arg(t).toUtf8().constData());
    for (const char *c : {"P1", "P2", "P3"})
      exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
               .arg(t, cod, QLatin1String(j.nome))
               .toUtf8()
               .constData(),
           {QLatin1String(c), QStringLiteral("Registo ") + QLatin1String(c)});
    ScriptedDialogs dialogos;
    abreDoMenu(j.indice, j.entrada);
    mostra(QStringLiteral("P1"));
    tabela->Pesquisa()->setEditText(QStringLiteral("Registo P1"));
    if (j.indice == kJanelasContrato[0].indice) {
      carrega("MOVENEXT");
      EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("P2"));
      EXPECT_EQ(tabela->Pesquisa()->currentText(), QStringLiteral("Registo P1")) << "on the card";
    }
    carrega("LISTAR");
    carrega("MOVEBOTTOM");
    EXPECT_EQ(tabela->Grelha()->text(tabela->Grelha()->currentRow(), cod), QStringLiteral("P3"));
    EXPECT_EQ(tabela->Pesquisa()->currentText(), QStringLiteral("Registo P1")) << "on the list";
    EXPECT_EQ(dialogos.pending(), 0);
    tabela = nullptr;
    janela.reset();
  }
}

// Escape on the list grid closes the window only while the card left nothing
// pending: after a new card, or edits left by LISTAR, the window keeps the
// key and nothing happens; with nothing pending it closes, asking nothing.
TEST_P(ContratosFluxo, EscapeOnTheListClosesOnlyWithNothingPending) {
  const QString lista = QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?");
  for (const JanelaContrato &j : kJanelasContrato) {
    SCOPED_TRACE(j.tabela);
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('E1', 'Registo')")
             .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome))
             .toUtf8()
             .constData());
    ScriptedDialogs dialogos;
    abreDoMenu(j.indice, j.entrada);
    QWidget *grelha = tabela->Grelha()->tableView();
    const auto escape = [&] {
      grelha->setFocus();
      QTest::keyClick(grelha, Qt::Key_Escape);
      QApplication::processEvents();
    };
    carrega("NOVO");
    ASSERT_EQ(tabela->Modo(), 4);
    carrega("LISTAR");
    ASSERT_FALSE(tabela->FichaVisivel());
    escape();
    ASSERT_TRUE(tabela) << "a new card pending";
    EXPECT_TRUE(tabela->isVisible());
    EXPECT_FALSE(tabela->FichaVisivel());
    EXPECT_TRUE(dialogos.shown().isEmpty());

    mostra(QStringLiteral("E1"));
    QTest::keyClicks(designacao(), QStringLiteral(" mudado"));
    ASSERT_EQ(tabela->Modo(), 1);
    dialogos.answer(true, lista);
    carrega("LISTAR");
    ASSERT_FALSE(tabela->FichaVisivel());
    ASSERT_EQ(dialogos.pending(), 0);
    escape();
    ASSERT_TRUE(tabela) << "edits pending";
    EXPECT_TRUE(tabela->isVisible());
    EXPECT_EQ(dialogos.shown().size(), 1) << "no closing question";

    mostra(QStringLiteral("E1"));
    ASSERT_EQ(tabela->Modo(), 3);
    carrega("LISTAR");
    escape();
    EXPECT_FALSE(tabela && tabela->isVisible()) << "nothing pending: closed";
    EXPECT_EQ(dialogos.shown().size(), 1);
    tabela = nullptr;
    janela.reset();
  }
}

// A main window whose area is no taller than the window's height with its
// frame (or no wider than its width with it) opens the window maximised; one
// with room for the whole frame opens it normal, centred.
TEST_P(ContratosFluxo, AWindowThatWouldNotFitWithItsFrameOpensMaximised) {
  const struct {
    int indice;
    const char *entrada;
    int altura;
  } casos[] = {{3, "Tipo de Contrato (Tab.13)", 6450}, {6, "Situação Profissional (Tab.15)", 6990}};
  for (const auto &c : casos)
    for (const int folga : {-4, 0, 20}) {
      SCOPED_TRACE(std::string(c.entrada) + " " + std::to_string(folga));
      frmMain &m = cria();
      m.resize(1024, 768);
      m.show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
      m.AjustaMenus(false);
      auto *mdi = m.findChild<QMdiArea *>();
      ASSERT_NE(mdi, nullptr);
      const int alto = c.altura / 15 + folga;
      // A main window as small as a clerk's screen may leave it.
      m.layout()->setSizeConstraint(QLayout::SetNoConstraint);
      m.setMinimumSize(0, 0);
      m.resize(1024, m.height() - mdi->viewport()->height() + alto);
      QApplication::processEvents();
      ASSERT_EQ(mdi->viewport()->height(), alto);
      m.item(QStringLiteral("mnuOpTabEmp"), c.indice)->trigger();
      QApplication::processEvents();
      tabela = m.findChild<RecordWindow *>();
      ASSERT_TRUE(tabela);
      auto *sub = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
      ASSERT_NE(sub, nullptr);
      EXPECT_EQ(sub->isMaximized(), folga <= 0);
      if (!sub->isMaximized()) {
        EXPECT_EQ(sub->height(), c.altura / 15);
        EXPECT_GE(sub->y(), 0) << "its title bar in sight";
      }
      tabela = nullptr;
      janela.reset();
    }
}

// The contract's employees are read when their tab shows, once a record:
// a record shown on "Ge&ral" leaves the list as it was until the tab is chosen.
TEST_P(ContratosFluxo, TheContractsEmployeesAreReadWhenTheirTabShows) {
  exec("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('A1', 'Primeiro')");
  exec("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('A2', 'Segundo')");
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdContrato, IdStatus) VALUES ('7', 'Ana', ?, "
       "(SELECT IdStatus FROM Status))",
       {idContrato(*ligacao, "A1")});
  ScriptedDialogs dialogos;
  abreDoMenu(3, "Tipo de Contrato (Tab.13)");
  auto *tabs = controlo<QTabWidget>("EcrTab");
  auto *f = controlo<LayoutGrid>("GridEX1");
  mostra(QStringLiteral("A1"));
  ASSERT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(f->rowCount(), 0) << "not read on the general tab";
  barra("ANEXO", "FICHA");
  EXPECT_EQ(f->rowCount(), 1);
  barra("GERAL", "FICHA");
  // The employees gone meanwhile: a second showing of the tab for the same record reads nothing.
  exec("DELETE FROM Funcionario");
  barra("ANEXO", "FICHA");
  EXPECT_EQ(f->rowCount(), 1) << "once a record";
  barra("GERAL", "FICHA");
  mostra(QStringLiteral("A2"));
  EXPECT_EQ(f->rowCount(), 1) << "left as it was on the general tab";
  barra("ANEXO", "FICHA");
  EXPECT_EQ(f->rowCount(), 0);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// The record's stamps stand on the card beside the tab strip, in sight on
// every tab, with the band that takes the stamp boxes' colours on a new card
// and its frame's on a stored record.
TEST_P(ContratosFluxo, TheStampsStandBesideTheTabsWithTheirBand) {
  for (const JanelaContrato &j : {kJanelasContrato[0], kJanelasContrato[1], kJanelaRegime}) {
    SCOPED_TRACE(j.tabela);
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('B1', 'Registo')")
             .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome))
             .toUtf8()
             .constData());
    ScriptedDialogs dialogos;
    abreDoMenu(j.indice, j.entrada);
    auto *tabs = controlo<QTabWidget>("EcrTab");
    auto *info = controlo<QGroupBox>("FrInfo");
    auto *rotulo = controlo<QLabel>("lblInfoReg");
    auto *criado = controlo<QLabel>("InfoTxt_0");
    ASSERT_TRUE(tabs && info && rotulo && criado);
    EXPECT_FALSE(tabs->isAncestorOf(info));
    EXPECT_TRUE(info->isAncestorOf(rotulo));
    mostra(QStringLiteral("B1"));
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i)) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_TRUE(info->isVisible()) << i;
      }
    EXPECT_TRUE(rotulo->text().isEmpty());
    EXPECT_EQ(rotulo->palette().color(QPalette::Window), info->palette().color(QPalette::Window));
    carrega("NOVO");
    EXPECT_EQ(rotulo->palette().color(QPalette::Window), criado->palette().color(criado->backgroundRole()));
    EXPECT_NE(rotulo->palette().color(QPalette::Window), info->palette().color(QPalette::Window));
    tabela = nullptr;
    janela.reset();
  }
}

// A blank card holds the key 0: its Eliminar checks and deletes the rows of
// that key (none), asking as for any record, and leaves a record stored
// without a code, in use or not, where it is.
TEST_P(ContratosFluxo, ABlankCardsDeleteReachesItsKeyNotTheEmptyCode) {
  for (const JanelaContrato &j : kJanelasContrato) {
    SCOPED_TRACE(j.tabela);
    const QString t = QLatin1String(j.tabela), cod = QLatin1String(j.codigo);
    exec(QStringLiteral("DELETE FROM %1").arg(t).toUtf8().constData());
    for (const char *c : {"", "A1"})
      exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, 'Registo')")
               .arg(t, cod, QLatin1String(j.nome))
               .toUtf8()
               .constData(),
           {QLatin1String(c)});
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, %1) VALUES ('9', 'Rita', "
                        "(SELECT %1 FROM %2 WHERE %3 = ''))")
             .arg(QLatin1String(j.id), t, cod)
             .toUtf8()
             .constData());
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Funcionario AS F INNER JOIN %1 AS B ON F.%2 = B.%2 "
                                   "WHERE B.%3 = ''")
                        .arg(t, QLatin1String(j.id), cod))
                  .toInt(),
              1)
        << "the record without a code in use";
    ScriptedDialogs dialogos;
    abreDoMenu(j.indice, j.entrada);
    mostra(QStringLiteral("A1"));
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    carrega("ELIMINAR");
    ASSERT_EQ(contagem(t), 1);
    ASSERT_TRUE(tabela->Codigo()->text().isEmpty());
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    tabela->Accao(QStringLiteral("ELIMINAR"));
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0) << "asked, not refused";
    for (const auto &m : dialogos.shown())
      EXPECT_NE(m.text, RegistoEmUso::TextoEmUso());
    EXPECT_EQ(contagem(t), 1);
    EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
    EXPECT_TRUE(tabela->Codigo()->hasFocus());
    exec("DELETE FROM Funcionario");
    tabela = nullptr;
    janela.reset();
  }
}

// A supervisor's code change with the code box emptied: GRAVAR on the bar, which
// takes no focus from the box, is refused with the empty code's reason, the focus
// back in the box, and the record keeps its code.
TEST_P(ContratosFluxo, ASaveWithTheCodeBoxEmptiedInACodeChangeIsRefused) {
  const JanelaContrato casos[] = {
      kJanelasContrato[0],
      kJanelasContrato[1],
      {5, "Duração Tempo Trabalho (Tab.23)", "TipoDurTempo", "IdDurTempo", "CodDurTempo", "DescDurTempo"},
  };
  estado.Supervisor = true;
  for (const JanelaContrato &j : casos) {
    SCOPED_TRACE(j.tabela);
    const QString t = QLatin1String(j.tabela), cod = QLatin1String(j.codigo);
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('Z7', 'Registo')")
             .arg(t, cod, QLatin1String(j.nome))
             .toUtf8()
             .constData());
    ScriptedDialogs dialogos;
    abreDoMenu(j.indice, j.entrada);
    mostra(QStringLiteral("Z7"));
    QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
    ASSERT_TRUE(tabela->MudarCodigo());
    tabela->Codigo()->clear();
    dialogos.acknowledge(QStringLiteral("O código não pode ficar vazio."));
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
    EXPECT_EQ(tabela->Modo(), 2);
    const QString conta = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t, cod);
    EXPECT_EQ(valor(conta, {QStringLiteral("Z7")}).toInt(), 1);
    EXPECT_EQ(valor(conta, {QString()}).toInt(), 0);
    dialogos.clear();
    carrega("ANULAR");
    tabela = nullptr;
    janela.reset();
  }
}

// A record stored without a code is deleted by its key as any other from the
// list's row: refused while an employee holds it, else asked and deleted, the
// coded record left.
TEST_P(ContratosFluxo, ARecordWithoutACodeIsDeletedByItsKey) {
  const JanelaContrato casos[] = {
      kJanelasContrato[0],
      kJanelasContrato[1],
      {5, "Duração Tempo Trabalho (Tab.23)", "TipoDurTempo", "IdDurTempo", "CodDurTempo", "DescDurTempo"},
  };
  for (const JanelaContrato &j : casos) {
    SCOPED_TRACE(j.tabela);
    const QString t = QLatin1String(j.tabela), cod = QLatin1String(j.codigo);
    const auto insere = [&](const char *c) {
      exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, 'Registo')")
               .arg(t, cod, QLatin1String(j.nome))
               .toUtf8()
               .constData(),
           {QLatin1String(c)});
    };
    const auto semCodigo = [&] {
      return valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ''").arg(t, cod)).toInt();
    };
    const auto linhaSemCodigo = [&] {
      for (int r = 0; r < tabela->Grelha()->rowCount(); ++r)
        if (tabela->Grelha()->text(r, cod).trimmed().isEmpty())
          return r;
      return -1;
    };
    exec("DELETE FROM Funcionario");
    exec(QStringLiteral("DELETE FROM %1").arg(t).toUtf8().constData());
    insere("");
    insere("A1");
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, %1) VALUES ('9', 'Rita', "
                        "(SELECT %1 FROM %2 WHERE %3 = ''))")
             .arg(QLatin1String(j.id), t, cod)
             .toUtf8()
             .constData());
    ScriptedDialogs dialogos;
    abreDoMenu(j.indice, j.entrada);
    ASSERT_FALSE(tabela->FichaVisivel());
    ASSERT_TRUE(tabela->Grelha()->setCurrentRow(linhaSemCodigo()));
    dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), QString(), 1);
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0) << "refused while in use";
    EXPECT_EQ(semCodigo(), 1);
    exec("DELETE FROM Funcionario");
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0) << "asked";
    EXPECT_EQ(semCodigo(), 0);
    EXPECT_EQ(contagem(t), 1) << "the coded record stays";
    tabela = nullptr;
    janela.reset();
  }
}

// The clerk's dialogs, with what another workstation does while he reads the delete's question.
class DialogosEntretanto : public ScriptedDialogs {
public:
  std::function<void()> entretanto;
  QStringList erroComAmpulheta; // the error dialogs shown under the hourglass
  bool error(const ErrorRequest &r) override {
    if (const QCursor *c = QGuiApplication::overrideCursor(); c && c->shape() == Qt::WaitCursor)
      erroComAmpulheta << r.message;
    return ScriptedDialogs::error(r);
  }
  bool message(const MessageRequest &r) override {
    if (entretanto && r.text.contains(QStringLiteral("Confirma eliminação"))) {
      const std::function<void()> f = std::move(entretanto);
      entretanto = nullptr;
      f();
    }
    return ScriptedDialogs::message(r);
  }
};

// An employee given the record at another workstation while the clerk answers
// the question: the delete checks again inside its transaction, refuses it,
// and the record and the card stay.
TEST_P(ContratosFluxo, ARecordTakenIntoUseWhileTheQuestionIsAnsweredIsNotDeleted) {
  for (const JanelaContrato &j : kJanelasContrato) {
    SCOPED_TRACE(j.tabela);
    const QString t = QLatin1String(j.tabela), cod = QLatin1String(j.codigo);
    exec("DELETE FROM Funcionario");
    exec(QStringLiteral("DELETE FROM %1").arg(t).toUtf8().constData());
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('A1', 'Registo')")
             .arg(t, cod, QLatin1String(j.nome))
             .toUtf8()
             .constData());
    DialogosEntretanto dialogos;
    abreDoMenu(j.indice, j.entrada);
    mostra(QStringLiteral("A1"));
    dialogos.entretanto = [&] {
      exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, %1) VALUES ('9', 'Rita', "
                          "(SELECT %1 FROM %2 WHERE %3 = 'A1'))")
               .arg(QLatin1String(j.id), t, cod)
               .toUtf8()
               .constData());
    };
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), QString(), 2);
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(t), 1) << "the record stays";
    EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("A1"));
    exec("DELETE FROM Funcionario");
    tabela = nullptr;
    janela.reset();
  }
}

// The employees' table out of the in-use check's reach (a view without the record's key) and back.
class FuncionariosIlegiveis {
public:
  explicit FuncionariosIlegiveis(DbConnection &cn) : m_cn(cn) {}
  ~FuncionariosIlegiveis() { repoe(); }
  void parte() {
    ASSERT_TRUE(m_cn.exec(QStringLiteral("ALTER TABLE Funcionario RENAME TO FuncionarioGuardado")))
        << m_cn.lastError().toStdString();
    ASSERT_TRUE(m_cn.exec(QStringLiteral("CREATE VIEW Funcionario AS SELECT NumPessoa FROM FuncionarioGuardado")))
        << m_cn.lastError().toStdString();
    m_partida = true;
  }
  void repoe() {
    if (!m_partida)
      return;
    m_partida = false;
    m_cn.exec(QStringLiteral("DROP VIEW Funcionario"));
    m_cn.exec(QStringLiteral("ALTER TABLE FuncionarioGuardado RENAME TO Funcionario"));
  }

private:
  DbConnection &m_cn;
  bool m_partida = false;
};

// An in-use check the database cannot read, before the question or at the check again inside the delete's
// transaction, is the delete's failure: the error dialog with the engine's error, nothing deleted, the card
// as it was and the pointer back.
TEST_P(ContratosFluxo, AnInUseCheckTheDatabaseCannotReadIsTheDeletesFailure) {
  const JanelaContrato janelas[] = {
      kJanelasContrato[0],
      kJanelasContrato[1],
      {5, "Duração Tempo Trabalho (Tab.23)", "TipoDurTempo", "IdDurTempo", "CodDurTempo", "DescDurTempo"},
  };
  for (const JanelaContrato &j : janelas)
    for (const bool aPergunta : {false, true}) {
      SCOPED_TRACE(std::string(j.tabela) + (aPergunta ? ", at the question" : ", before the question"));
      const QString t = QLatin1String(j.tabela), cod = QLatin1String(j.codigo);
      exec("DELETE FROM Funcionario");
      exec(QStringLiteral("DELETE FROM %1").arg(t).toUtf8().constData());
      exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('A1', 'Registo')")
               .arg(t, cod, QLatin1String(j.nome))
               .toUtf8()
               .constData());
      FuncionariosIlegiveis funcionarios(*ligacao);
      DialogosEntretanto dialogos;
      abreDoMenu(j.indice, j.entrada);
      mostra(QStringLiteral("A1"));
      if (aPergunta) {
        dialogos.entretanto = [&] { funcionarios.parte(); };
        dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
      } else {
        funcionarios.parte();
      }
      dialogos.answerError(false, QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO"));
      carrega("ELIMINAR");
      EXPECT_EQ(dialogos.pending(), 0);
      ASSERT_EQ(dialogos.errors().size(), 1);
      EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO"));
      EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty());
      EXPECT_EQ(dialogos.shown().size(), aPergunta ? 2 : 1) << "no refusal told";
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
      funcionarios.repoe();
      EXPECT_EQ(contagem(t), 1) << "nothing deleted";
      EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("A1"));
      tabela = nullptr;
      janela.reset();
    }
}

// Once confirmed, the delete runs under the hourglass until the list is read again: the list's own failure
// after the delete is told under it, and the pointer is back afterwards.
TEST_P(ContratosFluxo, AConfirmedDeleteRunsUnderTheHourglassUntilTheListIsReadAgain) {
  exec("DELETE FROM Funcionario");
  exec("DELETE FROM Contrato");
  exec("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('A1', 'Registo')");
  exec("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('B2', 'Outro')");
  DialogosEntretanto dialogos;
  abreDoMenu(kJanelasContrato[0].indice, kJanelasContrato[0].entrada);
  mostra(QStringLiteral("A1"));
  // The list's look-up table gone while the question is read: the delete goes on, the list read after it fails.
  dialogos.entretanto = [&] { exec("ALTER TABLE CCusto RENAME TO CCustoGuardado"); };
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  dialogos.answerError(true, QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS"));
  carrega("ELIMINAR");
  exec("ALTER TABLE CCustoGuardado RENAME TO CCusto");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.erroComAmpulheta, QStringList{QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS")})
      << "the list's failure told under the delete's hourglass";
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(contagem(QStringLiteral("Contrato")), 1) << "deleted";
}

} // namespace
