// The message dialog driven as a user would: shown without blocking, keys and
// buttons pressed, countdowns ticked.
#include "platform/widgets/frm2004Info.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Pedido {
  QString texto = QStringLiteral("Registo gravado.");
  int tipo = 1;
  int ajuda = 0;
  int nao = -1;
  int sim = -1;
};

class Frm2004InfoTest : public ::testing::Test {
protected:
  // Help requests of the dialog land in the scripted service.
  ScriptedDialogs dialogs;

  std::unique_ptr<frm2004Info> abre(const Pedido &p) {
    auto d = std::make_unique<frm2004Info>();
    d->Mensagem = p.texto;
    d->EcraTipo = p.tipo;
    d->setHelpID(p.ajuda);
    d->setTempoNao(frm2004Info::segundos(p.nao));
    d->setTempoSim(frm2004Info::segundos(p.sim));
    d->setWindowTitle(QStringLiteral("Quorvent"));
    d->show();
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    return d;
  }

  static QLabel *msg(frm2004Info &d) { return d.findChild<QLabel *>(QStringLiteral("LblMsg")); }
  static QPushButton *botao(frm2004Info &d, const char *nome) {
    return d.findChild<QPushButton *>(QString::fromLatin1(nome));
  }
  static QTimer *timer(frm2004Info &d, const char *nome) { return d.findChild<QTimer *>(QString::fromLatin1(nome)); }

  // Height in pixels of one line of the message font.
  static int alturaLinha(frm2004Info &d) {
    return QFontMetrics(msg(d)->font()).boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, "X").height();
  }
};

TEST_F(Frm2004InfoTest, ShortMessageGetsTheMinimumAreaAndTheDialogWrapsIt) {
  auto d = abre({});
  QLabel *m = msg(*d);
  // 3765 by 495 twips at 1020, 360.
  EXPECT_EQ(m->geometry(), QRect(68, 24, 251, 33));
  EXPECT_EQ(m->text(), QStringLiteral("Registo gravado."));
  // The button row is right-aligned with the message, 30 twips below it.
  QFrame *row = d->findChild<QFrame *>(QStringLiteral("frBt"));
  EXPECT_EQ(row->geometry().right(), m->geometry().right());
  EXPECT_EQ(row->y(), m->geometry().bottom() + 1 + 2);
  // Panel from 60 twips, with 60 twips on every side; the dialog holds it.
  QLabel *fundo = d->findChild<QLabel *>(QStringLiteral("lblFundo"));
  EXPECT_EQ(fundo->geometry(), QRect(4, 4, 68 + 251 + 4, 33 + 24 + 42 + 2 + 4));
  EXPECT_EQ(d->size(), QSize(fundo->width() + 8, fundo->height() + 8));
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Quorvent"));
}

TEST_F(Frm2004InfoTest, LongLineIsWrappedAtTheReferenceWidthByItsLineCount) {
  const QString linha =
      QStringLiteral("FALHA AO ACTUALIZAR OS DADOS DO FUNCIONÁRIO NA TABELA DE REMUNERAÇÕES ").repeated(4);
  auto d = abre({linha});
  QLabel *m = msg(*d);
  const int largura = QFontMetrics(m->font()).boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, linha).width();
  const int linhas = (largura * 15 - 1) / 6645 + 1;
  ASSERT_GE(linhas, 2);
  EXPECT_EQ(m->width(), 443); // 6645 twips
  EXPECT_EQ(m->height(), linhas * alturaLinha(*d) + (linhas - 1));
  EXPECT_TRUE(m->wordWrap());
}

TEST_F(Frm2004InfoTest, AWordWiderThanALineIsBrokenInsteadOfCutAtTheRightEdge) {
  const QString caminho = QStringLiteral("/srv/partilha/quorvent/dados/") +
                          QStringLiteral("EMPRESA_2026_").repeated(8) + QStringLiteral("recibos.db");
  auto d = abre({QStringLiteral("Não é possível ler a Base de Dados ") + caminho});
  QLabel *m = msg(*d);
  ASSERT_TRUE(m->wordWrap());
  const QFontMetrics fm(m->font());
  // Every wrapped line fits the label; nothing runs past its right edge.
  const QRect ocupado = fm.boundingRect(QRect(0, 0, m->width(), 100000), Qt::AlignLeft | Qt::TextWordWrap, m->text());
  EXPECT_LE(ocupado.width(), m->width());
  // The text is the message's own, with only invisible break points added.
  EXPECT_EQ(QString(m->text()).remove(QChar(0x200B)), QStringLiteral("Não é possível ler a Base de Dados ") + caminho);
  EXPECT_TRUE(m->text().contains(QChar(0x200B)));
}

TEST_F(Frm2004InfoTest, ManyLinesAreCutAtTheReferenceHeight) {
  QStringList linhas;
  for (int i = 1; i <= 60; ++i)
    linhas << QStringLiteral("Linha %1").arg(i);
  auto d = abre({linhas.join(QStringLiteral("\r\n"))});
  EXPECT_EQ(msg(*d)->height(), 215); // 3225 twips
  EXPECT_EQ(msg(*d)->width(), 251);
}

TEST_F(Frm2004InfoTest, LineBreakKindDoesNotChangeTheHeight) {
  const QString longa =
      QStringLiteral("O período de processamento seleccionado já se encontra fechado e não pode ser alterado.");
  for (const QStringList &linhas : {QStringList{"Primeira linha", "Segunda linha", "Terceira"},
                                    QStringList{longa + longa, "Segunda", longa + longa + longa}}) {
    QList<QSize> tamanhos;
    for (const char *quebra : {"\n", "\r\n", "\r"}) {
      auto d = abre({linhas.join(QString::fromLatin1(quebra))});
      tamanhos << msg(*d)->size();
      EXPECT_FALSE(msg(*d)->text().contains(QLatin1Char('\r')));
    }
    EXPECT_EQ(tamanhos[0], tamanhos[1]) << linhas.join('|').toStdString();
    EXPECT_EQ(tamanhos[0], tamanhos[2]) << linhas.join('|').toStdString();
  }
}

// Mixed breaks: the text is cut at CR LF while one remains, so the lone LFs
// before the last CR LF do not start lines of the count.
TEST_F(Frm2004InfoTest, MixedBreaksAreCountedCrLfFirstThenCrThenLf) {
  const QString longa =
      QStringLiteral("O período de processamento seleccionado já se encontra fechado e não pode ser alterado. ")
          .repeated(2);
  auto linhasDe = [](const QFont &f, const QString &t) {
    const int w = QFontMetrics(f).boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, t).width();
    return w * 15 <= 6645 ? 1 : (w * 15 - 1) / 6645 + 1;
  };
  struct Caso {
    QString texto;
    int curtas; // lines of the short pieces before the long one
  };
  const Caso casos[] = {
      // "Um\nDois" is one piece before the CR LF, then the long line.
      {QStringLiteral("Um\nDois\r\n") + longa, 1},
      // No CR LF: cut at the lone CR; "Dois\nTres" stays one piece.
      {QStringLiteral("Um\rDois\nTres\r") + longa, 2},
      // Only LFs: each one ends a line.
      {QStringLiteral("Um\nDois\n") + longa, 2},
  };
  for (const Caso &c : casos) {
    auto d = abre({c.texto});
    const int linhas = c.curtas + linhasDe(msg(*d)->font(), longa);
    EXPECT_EQ(msg(*d)->height(), linhas * alturaLinha(*d) + (linhas - 1)) << c.texto.toStdString();
  }
}

TEST_F(Frm2004InfoTest, KindDecidesButtonsCaptionsAndFocus) {
  struct Caso {
    int tipo;
    int ajuda;
    bool sim;
    const char *nao;
    const char *foco;
    const char *textoSim = "&Sim";
  };
  const Caso casos[] = {
      {1, 0, false, "OK", "BtNao"},
      {2, 0, false, "OK", "BtNao"},
      {4, 0, false, "OK", "BtNao"},
      {3, 0, true, "&Não", "btSim"},
      {7, 0, true, "&Não", "btSim"},
      {5, 0, true, "&Não", "BtNao"},
      {1, 9, false, "OK", "btHelp"},
      {3, 9, true, "&Não", "btHelp"},
      {5, 9, true, "&Não", "BtNao"},
      {6, 0, true, "Cancelar", "btSim", "OK"},
      {6, 9, true, "Cancelar", "btHelp", "OK"},
      {9, 0, true, "Cancelar", "btSim", "OK"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " ajuda " << c.ajuda);
    auto d = abre({QStringLiteral("Pergunta?"), c.tipo, c.ajuda});
    EXPECT_EQ(botao(*d, "btSim")->isVisible(), c.sim);
    if (c.sim) {
      EXPECT_EQ(botao(*d, "btSim")->text(), QString::fromUtf8(c.textoSim));
    }
    EXPECT_EQ(botao(*d, "BtNao")->text(), QString::fromUtf8(c.nao));
    EXPECT_FALSE(botao(*d, "btCancelar")->isVisible());
    EXPECT_EQ(botao(*d, "btHelp")->isVisible(), c.ajuda > 0);
    EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("Imghelp"))->isVisible(), c.ajuda > 0);
    ASSERT_TRUE(d->focusWidget());
    EXPECT_EQ(d->focusWidget()->objectName(), QString::fromLatin1(c.foco));
    // Help sits 75 twips left of Sim on a question, in Sim's place otherwise.
    if (c.ajuda > 0) {
      EXPECT_EQ(botao(*d, "btHelp")->x(), c.sim ? 2 : 87);
    }
  }
}

// Yes, No and Cancel side by side in the row's three places, Yes focused;
// only Yes goes on, and Escape is Cancel.
TEST_F(Frm2004InfoTest, TheYesNoCancelQuestionGoesOnOnlyWithYes) {
  {
    auto d = abre({QStringLiteral("Confirma a eliminação deste registo?"), 8, 9});
    QPushButton *sim = botao(*d, "btSim"), *nao = botao(*d, "BtNao"), *cancelar = botao(*d, "btCancelar");
    EXPECT_TRUE(sim->isVisible());
    EXPECT_TRUE(nao->isVisible());
    EXPECT_TRUE(cancelar->isVisible());
    EXPECT_FALSE(botao(*d, "btHelp")->isVisible());
    EXPECT_EQ(sim->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(nao->text(), QStringLiteral("&Não"));
    EXPECT_EQ(cancelar->text(), QStringLiteral("Cancelar"));
    EXPECT_LT(sim->x() + sim->width(), nao->x());
    EXPECT_LT(nao->x() + nao->width(), cancelar->x());
    EXPECT_EQ(sim->y(), cancelar->y());
    ASSERT_TRUE(d->focusWidget());
    EXPECT_EQ(d->focusWidget(), sim);
    const auto icone = [&](int tipo) {
      auto o = abre({QStringLiteral("Confirma?"), tipo});
      return o->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().toImage();
    };
    EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().toImage(), icone(3));
  }
  const struct {
    const char *como;
    std::function<void(frm2004Info &)> responde;
    bool resposta;
    bool cancelado = false;
  } casos[] = {
      {"Sim", [](frm2004Info &d) { botao(d, "btSim")->click(); }, true},
      {"Não", [](frm2004Info &d) { botao(d, "BtNao")->click(); }, false},
      {"Cancelar", [](frm2004Info &d) { botao(d, "btCancelar")->click(); }, false, true},
      {"S", [](frm2004Info &d) { QTest::keyClick(d.focusWidget(), 's'); }, true},
      {"N", [](frm2004Info &d) { QTest::keyClick(d.focusWidget(), 'n'); }, false},
      {"Escape", [](frm2004Info &d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); }, false},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.como);
    auto d = abre({QStringLiteral("Confirma?"), 8});
    d->bContinua = !c.resposta;
    c.responde(*d);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->bContinua, c.resposta);
    EXPECT_EQ(d->bCancelado, c.cancelado);
  }
}

TEST_F(Frm2004InfoTest, TheOkCancelQuestionShowsTheStopIcon) {
  const auto icone = [&](int tipo) {
    auto d = abre({QStringLiteral("Deseja Continuar ?"), tipo});
    return d->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().toImage();
  };
  EXPECT_FALSE(icone(6).isNull());
  EXPECT_EQ(icone(6), icone(4));
  EXPECT_NE(icone(6), icone(3));
  // OK and Cancel under the exclamation sign, the warning's.
  EXPECT_EQ(icone(9), icone(2));
  EXPECT_NE(icone(9), icone(6));
  // The Yes/No question under the information sign.
  EXPECT_EQ(icone(7), icone(1));
  EXPECT_NE(icone(7), icone(3));
  // OK and Cancel under the information sign, and under the question sign.
  EXPECT_EQ(icone(10), icone(1));
  EXPECT_EQ(icone(11), icone(3));
  for (int tipo : {9, 10, 11}) {
    auto d = abre({QStringLiteral("Ignora?"), tipo});
    EXPECT_EQ(d->findChild<QPushButton *>(QStringLiteral("btSim"))->text(), QStringLiteral("OK"));
    EXPECT_EQ(d->findChild<QPushButton *>(QStringLiteral("BtNao"))->text(), QStringLiteral("Cancelar"));
  }
}

TEST_F(Frm2004InfoTest, LetterKeysAnswerOnlyWhereTheyApply) {
  struct Caso {
    int tipo;
    int ajuda;
    char tecla;
    bool fecha;
    bool resposta;
    bool abreAjuda;
  };
  const Caso casos[] = {
      {1, 0, 's', false, false, false},
      {1, 0, 'n', false, false, false},
      {1, 0, 'a', false, false, false},
      {3, 0, 'n', true, false, false},
      {3, 0, 'S', true, true, false},
      {5, 0, 's', true, true, false},
      {5, 0, 'N', true, false, false},
      {3, 12, 'a', false, false, true},
      {4, 12, 'A', false, false, true},
      // OK and Cancel have no letter of their own.
      {6, 0, 's', false, false, false},
      {6, 0, 'n', false, false, false},
      {6, 12, 'a', false, false, true},
      {9, 0, 's', false, false, false},
      {10, 0, 'n', false, false, false},
      {11, 0, 's', false, false, false},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " tecla " << c.tecla);
    dialogs.clear();
    auto d = abre({QStringLiteral("Confirma?"), c.tipo, c.ajuda});
    QTest::keyClick(d->focusWidget(), c.tecla);
    EXPECT_EQ(d->isVisible(), !c.fecha);
    EXPECT_EQ(d->bContinua, c.resposta);
    ASSERT_EQ(dialogs.helps().size(), c.abreAjuda ? 1 : 0);
    if (c.abreAjuda) {
      EXPECT_EQ(dialogs.helps()[0].helpId, 12);
    }
  }
}

TEST_F(Frm2004InfoTest, EscapeAnswersNo) {
  for (int tipo : {1, 3, 5, 6}) {
    auto d = abre({QStringLiteral("Confirma?"), tipo});
    QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible()) << tipo;
    EXPECT_FALSE(d->bContinua) << tipo;
  }
}

TEST_F(Frm2004InfoTest, EnterPressesTheFocusedButton) {
  // A question with help: Enter opens the help and the question stays.
  {
    auto d = abre({QStringLiteral("Confirma?"), 3, 40});
    QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(dialogs.helps().size(), 1);
    EXPECT_EQ(dialogs.helps()[0].helpId, 40);
  }
  struct Caso {
    int tipo;
    int ajuda;
    bool resposta;
  };
  for (const Caso c : {Caso{3, 0, true}, Caso{5, 0, false}, Caso{5, 40, false}, Caso{1, 0, false}, Caso{6, 0, true}}) {
    auto d = abre({QStringLiteral("Confirma?"), c.tipo, c.ajuda});
    QTest::keyClick(d->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(d->isVisible()) << c.tipo;
    EXPECT_EQ(d->bContinua, c.resposta) << c.tipo;
  }
}

TEST_F(Frm2004InfoTest, NoCountdownCountsOnTheButtonAndAnswersNo) {
  auto d = abre({QStringLiteral("Ultrapassa o limite. Continuar?"), 5, 0, 3});
  QPushButton *nao = botao(*d, "BtNao");
  EXPECT_EQ(nao->text(), QStringLiteral("&Não(3)"));
  EXPECT_TRUE(timer(*d, "TimerNao")->isActive());
  EXPECT_FALSE(timer(*d, "TimerSim")->isActive());
  EXPECT_EQ(timer(*d, "TimerNao")->interval(), 1000);
  d->TimerNao_Timer();
  EXPECT_EQ(nao->text(), QStringLiteral("&Não(2)"));
  d->TimerNao_Timer();
  EXPECT_EQ(nao->text(), QStringLiteral("&Não(1)"));
  EXPECT_TRUE(d->isVisible());
  d->TimerNao_Timer();
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(d->bContinua);
  EXPECT_FALSE(timer(*d, "TimerNao")->isActive());
}

TEST_F(Frm2004InfoTest, OnlyOneCountdownRunsAndTheNoOneWins) {
  auto d = abre({QStringLiteral("Continuar?"), 3, 0, 4, 2});
  EXPECT_EQ(botao(*d, "BtNao")->text(), QStringLiteral("&Não(4)"));
  EXPECT_EQ(botao(*d, "btSim")->text(), QStringLiteral("&Sim"));
  EXPECT_FALSE(timer(*d, "TimerSim")->isActive());

  auto s = abre({QStringLiteral("Continuar?"), 3, 0, -1, 2});
  EXPECT_EQ(botao(*s, "btSim")->text(), QStringLiteral("&Sim(2)"));
  EXPECT_EQ(botao(*s, "BtNao")->text(), QStringLiteral("&Não"));
  s->TimerSim_Timer();
  EXPECT_EQ(botao(*s, "btSim")->text(), QStringLiteral("&Sim(1)"));
  s->TimerSim_Timer();
  EXPECT_FALSE(s->isVisible());
  EXPECT_TRUE(s->bContinua);
}

TEST_F(Frm2004InfoTest, RunningTimersCloseTheDialog) {
  // Kind 1 with a No countdown: OK counts down and the notice closes answering No.
  auto d = abre({QStringLiteral("Aviso."), 1, 0, 5});
  EXPECT_EQ(botao(*d, "BtNao")->text(), QStringLiteral("OK(5)"));
  timer(*d, "TimerNao")->setInterval(5);
  QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 3000);
  EXPECT_FALSE(d->bContinua);
  EXPECT_EQ(botao(*d, "BtNao")->text(), QStringLiteral("OK(0)"));

  // A Yes countdown on a notice with no Sim button still answers Yes.
  auto s = abre({QStringLiteral("Aviso."), 2, 0, -1, 2});
  EXPECT_FALSE(botao(*s, "btSim")->isVisible());
  EXPECT_EQ(botao(*s, "BtNao")->text(), QStringLiteral("OK"));
  timer(*s, "TimerSim")->setInterval(5);
  QTRY_VERIFY_WITH_TIMEOUT(!s->isVisible(), 3000);
  EXPECT_TRUE(s->bContinua);
}

TEST_F(Frm2004InfoTest, ClosingOtherwiseAnswersNo) {
  auto d = abre({QStringLiteral("Confirma?"), 3});
  d->close();
  EXPECT_FALSE(d->isVisible());
  EXPECT_FALSE(d->bContinua);
}

} // namespace
