#pragma once
// A record window driven as a user would: opened from the registry of windows
// or from a configuration, its controls found by name, text typed into boxes
// and cards looked up or started by their code. The window goes after each
// test, and with it the registry entries the test's windows were made under.
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "shell/tests/LoginTestFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QTabWidget>
#include <QTest>

// Base is the test fixture underneath: LoginBase where the window needs a
// logged-in main database, DbTest where it needs only tables of its own.
// Replaces the text of a box as a user would: focus, select all, type.
inline void escreveCaixa(QWidget *caixa, const QString &texto) {
  caixa->setFocus();
  QApplication::processEvents();
  QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
  if (texto.isEmpty())
    QTest::keyClick(caixa, Qt::Key_Delete);
  else
    QTest::keyClicks(caixa, texto);
}
// Leaves the focused box for the next control.
inline void saiCaixa() {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QApplication::processEvents();
}

// A declaration no window is made of: the check names what is wrong (and
// `tambem`, when given), and the road the menu takes shows the fault and makes
// no window.
inline void esperaRecusa(const RecordWindowConfig &c, const char *falha, const QString &esperado,
                         const QString &tambem = QString()) {
  ScriptedDialogs dialogos;
  QString erro;
  RecordWindowConfig copia = c;
  EXPECT_FALSE(RecordWindow::CompletaDeclaracao(copia, erro)) << falha;
  EXPECT_TRUE(erro.contains(esperado) && erro.contains(tambem)) << falha << ": " << erro.toStdString();
  dialogos.answerError(false, QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ"));
  EXPECT_EQ(RecordWindow::Cria(c), nullptr) << falha;
  ASSERT_EQ(dialogos.errors().size(), 1) << falha;
  EXPECT_TRUE(dialogos.errors().first().errorDescription.contains(esperado)) << falha;
}

template <class Base> class RegistoJanela : public Base {
protected:
  void TearDown() override {
    fecha();
    for (const QString &classe : classesRegistadas)
      RegistoJanelas::remove(classe);
    Base::TearDown();
  }

  // The window as the menu opens it: through the registry under its class name.
  void abreDoRegisto(const char *classe, const QSize &tamanho) {
    QWidget *w = RegistoJanelas::abre(QString::fromLatin1(classe), nullptr);
    janela = qobject_cast<RecordWindow *>(w);
    ASSERT_NE(janela, nullptr) << classe;
    mostraJanela(tamanho);
  }
  RecordWindow *abreCom(const RecordWindowConfig &config, const QSize &tamanho) {
    janela = new RecordWindow(config);
    mostraJanela(tamanho);
    return janela;
  }
  void fecha() {
    if (janela) {
      janela->setAttribute(Qt::WA_DeleteOnClose, false);
      delete janela;
    }
  }

  template <class T = QWidget> T *controlo(const QString &nome) {
    T *c = janela->findChild<T *>(nome);
    EXPECT_NE(c, nullptr) << nome.toStdString();
    return c;
  }
  QLineEdit *txt(int i) { return controlo<QLineEdit>(QStringLiteral("EcrTxt_%1").arg(i)); }
  QAction *tecla(const char *chave) { return janela->Tecla(QString::fromLatin1(chave)); }
  // Clicks a button as a user would, first showing the page of the tab widget
  // named pastas that holds it; the button must be there and on.
  void clicaEmPasta(const QString &pastas, QAbstractButton *b) {
    ASSERT_NE(b, nullptr);
    if (auto *tabs = janela->findChild<QTabWidget *>(pastas))
      for (int t = 0; t < tabs->count(); ++t)
        if (tabs->widget(t)->isAncestorOf(b))
          tabs->setCurrentIndex(t);
    QApplication::processEvents();
    ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
    b->click();
    QApplication::processEvents();
  }
  // The card's "Gravar" button.
  void grava() { QTest::mouseClick(controlo<QPushButton>(QStringLiteral("botao_0")), Qt::LeftButton); }

  void escreve(QWidget *caixa, const QString &texto) { escreveCaixa(caixa, texto); }
  void sai() { saiCaixa(); }

  // The code typed into the code box of a new card and the box left: the card
  // takes it as a new record.
  void codigoNovo(const QString &codigo) {
    QTest::keyClicks(janela->Codigo(), codigo);
    sai();
    ASSERT_EQ(janela->Modo(), 6) << codigo.toStdString();
  }
  // The code of a record typed over the code box and the box left: the card
  // shows that record.
  void codigoExistente(const QString &codigo) {
    escreve(janela->Codigo(), codigo);
    sai();
    ASSERT_EQ(janela->Modo(), 3) << codigo.toStdString();
  }
  // A new card with the code typed and the code box left.
  void novaFicha(const QString &codigo) {
    tecla("NOVO")->trigger();
    ASSERT_TRUE(janela->FichaVisivel());
    codigoNovo(codigo);
  }
  // The card of a record, looked up by its code as a user types it.
  void mostra(const QString &codigo) {
    if (!janela->FichaVisivel())
      tecla("FICHA")->trigger();
    codigoExistente(codigo);
  }

  // Class names of the windows' registry entries, removed after the test.
  QStringList classesRegistadas;
  QPointer<RecordWindow> janela;

private:
  void mostraJanela(const QSize &tamanho) {
    janela->resize(tamanho);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    QApplication::processEvents();
  }
};

using RegistoJanelaBase = RegistoJanela<LoginBase>;
