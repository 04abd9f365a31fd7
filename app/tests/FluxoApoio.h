#pragma once
// What the end-to-end flows of the main window share: controls found by name,
// boxes typed as a user types, modal windows driven while they wait, the
// record window of a register, the new-year assistant's steps and the
// company and year dialog.
#include "app/frmMain.h"
#include "forms/RecordWindow.h"
#include "platform/db/DbConnection.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include "app/Aplicacao.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>

#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace fluxo {

// Wires the program once in the process (its catalogues and hooks stay); the
// windows again at every later call, since a suite that ran before may have
// taken some of them out of the registry (tests run in any order).
inline void registaUmaVez(void (*regista)()) {
  static bool feito = false;
  if (!feito)
    regista();
  else
    Aplicacao::registaJanelas();
  feito = true;
}

template <class T = QWidget> T *controlo(QWidget *janela, const QString &nome) {
  T *c = janela ? janela->findChild<T *>(nome) : nullptr;
  EXPECT_NE(c, nullptr) << nome.toStdString();
  return c;
}

// Types as the user does: the whole text replaced, then Tab to leave the box.
inline void escreve(QWidget *caixa, const QString &texto, bool sai = false) {
  escreveCaixa(caixa, texto);
  if (sai)
    saiCaixa();
}

// Runs `condutor` on the modal window that `abre` shows, then lets `abre`
// return. The window is found as the application's active modal widget.
inline void modal(const std::function<void()> &abre, const std::function<void(QWidget *)> &condutor) {
  bool conduzido = false;
  QTimer::singleShot(0, [&] {
    QWidget *w = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (w = QApplication::activeModalWidget()) != nullptr; }, 5000));
    conduzido = true;
    condutor(w);
    // A driver that stopped half-way must not leave the test waiting.
    if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) {
      ADD_FAILURE() << "the modal window " << d->objectName().toStdString() << " was left open";
      d->reject();
    }
  });
  abre();
  EXPECT_TRUE(conduzido) << "no modal window was shown";
}

// The records of a written file, one per line, without the empty one after the last line's end.
inline QList<QByteArray> registos(const QString &caminho) {
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
  QList<QByteArray> l = f.readAll().split('\n');
  if (!l.isEmpty() && l.last().isEmpty())
    l.removeLast();
  return l;
}

// The open record window of a register (the one whose table is named).
// The modal dialog of that object name, once it shows (a window may open it
// a moment after it is shown), answered with the button of that name.
inline void respondeModal(const char *nome, const char *botao, int tentativas = 200) {
  QTimer::singleShot(20, [nome, botao, tentativas] {
    auto *d = QApplication::activeModalWidget();
    if (!d || d->objectName() != QLatin1String(nome)) {
      if (tentativas > 0)
        respondeModal(nome, botao, tentativas - 1);
      return;
    }
    auto *b = d->findChild<QPushButton *>(QString::fromLatin1(botao));
    ASSERT_NE(b, nullptr) << botao;
    b->click();
  });
}

inline RecordWindow *janelaRegisto(const QString &tabela) {
  for (QWidget *t : QApplication::topLevelWidgets())
    for (RecordWindow *r : t->findChildren<RecordWindow *>())
      if (r->Config().tabela.compare(tabela, Qt::CaseInsensitive) == 0)
        return r;
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *r = qobject_cast<RecordWindow *>(t); r && r->Config().tabela.compare(tabela, Qt::CaseInsensitive) == 0)
      return r;
  return nullptr;
}

// A register opened from its menu entry, its window active for the keys.
inline RecordWindow *abreRegisto(frmMain &m, const QString &array, int indice, const QString &tabela) {
  m.clicaMenu(array, indice);
  RecordWindow *r = janelaRegisto(tabela);
  EXPECT_NE(r, nullptr) << tabela.toStdString();
  if (r) {
    r->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(r->window()));
  }
  return r;
}

// The assistant's first two steps: the year accepted, the name typed, on to the last step.
inline void abreAno(QWidget *w, const QString &ano, const QString &base) {
  escreve(controlo<QLineEdit>(w, QStringLiteral("NumAno")), ano);
  QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btIniciar")), Qt::LeftButton);
  escreve(controlo<QLineEdit>(w, QStringLiteral("EcrTxt_3")), base);
  QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("Botao_1")), Qt::LeftButton);
  QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("Botao_1")), Qt::LeftButton);
}

// The assistant's last step: the year is opened and the assistant closes.
inline void executa(QWidget *w) {
  QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("Botao_4")), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible()) << "the assistant closes when the year is open";
}

// The company and year dialog of the main window: the company whose code
// holds `empresa`, the year that starts with `ano`.
inline void entra(frmMain &m, const QString &empresa, const QString &ano) {
  modal([&] { m.clicaMenu(QStringLiteral("mnuGeralOp"), 5); },
        [&](QWidget *w) {
          ASSERT_NE(w, nullptr);
          auto *emp = controlo<QComboBox>(w, QStringLiteral("ComboEmp"));
          for (int i = 0; i < emp->count(); ++i)
            if (emp->itemText(i).contains(empresa))
              emp->setCurrentIndex(i);
          auto *anos = controlo<QComboBox>(w, QStringLiteral("ComboAno"));
          QStringList itens;
          for (int i = 0; i < anos->count(); ++i)
            itens << anos->itemText(i);
          anos->setCurrentIndex(anos->findText(ano, Qt::MatchStartsWith));
          ASSERT_GE(anos->currentIndex(), 0)
              << itens.join(QLatin1Char('|')).toStdString() << " / " << emp->currentText().toStdString();
          QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("cmdOK")), Qt::LeftButton);
        });
}

// The companies register's new company PAD1 and its first year 2026 in the
// database `base`, from the card's years tab; the register closed again.
inline void empresaComAno(frmMain &m, const QString &base) {
  QPointer<RecordWindow> empresas = abreRegisto(m, QStringLiteral("mnuCFGGeral"), 19, QStringLiteral("Empresas"));
  ASSERT_NE(empresas, nullptr);
  empresas->Tecla(QStringLiteral("NOVO"))->trigger();
  escreve(empresas->Codigo(), QStringLiteral("PAD1"), true);
  escreve(controlo(empresas, QStringLiteral("EcrTxt_0")), QStringLiteral("Padaria Central, Lda."));
  escreve(controlo(empresas, QStringLiteral("EcrTxt_8")), QStringLiteral("501964843"));
  QTest::mouseClick(controlo<QPushButton>(empresas, QStringLiteral("botao_0")), Qt::LeftButton);
  ASSERT_EQ(empresas->Modo(), 3);
  auto *pastas = controlo<QTabWidget>(empresas, QStringLiteral("SSTab1"));
  for (int i = 0; i < pastas->count(); ++i)
    if (pastas->tabText(i).remove(QLatin1Char('&')) == QStringLiteral("Anos"))
      pastas->setCurrentIndex(i);
  modal([&] { QTest::mouseClick(controlo<QPushButton>(empresas, QStringLiteral("btGerarBD")), Qt::LeftButton); },
        [&](QWidget *w) {
          ASSERT_NE(w, nullptr);
          abreAno(w, QStringLiteral("2026"), base);
          executa(w);
        });
  empresas->close();
  for (int i = 0; i < 300 && !empresas.isNull() && empresas->isVisible(); ++i)
    QTest::qWait(10);
}

// The year's twelve monthly pay periods, open.
inline void periodosMensais(DbConnection &ano, int numero) {
  for (int mes = 1; mes <= 12; ++mes) {
    const QDate ini(numero, mes, 1);
    ASSERT_TRUE(ano.exec(
        QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, "
                       "ActivoPeriodo, AbertoPeriodo) VALUES (?, ?, ?, ?, 1, 1)"),
        {mes, QLocale().monthName(mes), ini.toString(Qt::ISODate), ini.addMonths(1).addDays(-1).toString(Qt::ISODate)}))
        << ano.lastError().toStdString();
  }
}

template <typename F> bool espera(F cond, int ms = 3000) {
  for (int i = 0; i < ms / 10 && !cond(); ++i)
    QTest::qWait(10);
  return cond();
}

} // namespace fluxo
