// The look check itself, on small windows made to show one fault each: a
// value cut in a box that cannot be typed into, a caption cut in an info
// panel, a control that the frame around it cuts off; and the same controls
// with the room they need, which it lets through. Each window goes through
// aspecto::verifica, as the window tests call it.
#include "app/tests/AspectoJanela.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The width of a box whose text area holds exactly `visivel`.
int larguraCaixa(const QLineEdit &e, const QString &visivel) {
  QStyleOptionFrame o;
  o.initFrom(&e);
  o.rect = QRect(0, 0, 400, e.sizeHint().height());
  o.lineWidth = e.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &e);
  const int moldura = 400 - e.style()->subElementRect(QStyle::SE_LineEditContents, &o, &e).width();
  return e.fontMetrics().horizontalAdvance(visivel) + moldura + 4;
}

// A read-only box of the summary, right-aligned as amounts are, sized to show `visivel`.
QLineEdit *caixa(QWidget *pai, const QString &valor, const QString &visivel, bool soLeitura = true) {
  auto *e = new QLineEdit(pai);
  e->setObjectName(QStringLiteral("txtValor"));
  e->setAlignment(Qt::AlignRight);
  e->setReadOnly(soLeitura);
  e->setText(valor);
  e->setGeometry(10, 10, larguraCaixa(*e, visivel), e->sizeHint().height());
  return e;
}

// The caption of an info panel, given `largura` px of it.
QLabel *legenda(QWidget *pai, const QString &texto, int largura) {
  auto *painel = new QFrame(pai);
  painel->setObjectName(QStringLiteral("FrInfo"));
  painel->setFrameShape(QFrame::StyledPanel);
  painel->setGeometry(10, 10, 580, 40);
  auto *l = new QLabel(texto, painel);
  l->setObjectName(QStringLiteral("lblDetalhes"));
  l->setGeometry(4, 4, largura, l->sizeHint().height());
  return l;
}

// A frame of the card, `largura` px wide.
QGroupBox *quadro(QWidget *pai, const QString &titulo, int largura) {
  auto *q = new QGroupBox(titulo, pai);
  q->setObjectName(QStringLiteral("FrTotais"));
  q->setGeometry(10, 10, largura, 80);
  return q;
}

const QString kValor = QStringLiteral("1.300,00");
const QString kLonga = QStringLiteral("Subsídio de refeição pago em cartão, Janeiro a Março de 2026");
const QString kRegisto = QStringLiteral("Registo : 27-12-2026 [ADMIN, 27-12-2026]");

TEST(AspectoJanela, ACutValueCaptionOrFrameIsAFaultAndTheSameWithRoomIsNot) {
  struct Caso {
    const char *caso;
    std::function<void(QWidget *)> monta;
    QString falta; // what the fault must say; empty: none
  };
  const auto larguraDe = [](QWidget *w, const QString &t) { return w->fontMetrics().horizontalAdvance(t); };
  const Caso casos[] = {
      {"a summary amount shown as \"00,00\"", [](QWidget *j) { caixa(j, kValor, QStringLiteral("00,00")); },
       QStringLiteral("frmAmostra / txtValor: o valor \"1.300,00\"")},
      {"the same amount with its room", [](QWidget *j) { caixa(j, kValor, kValor); }, QString()},
      {"a disabled box cut too", [](QWidget *j) { caixa(j, kValor, QStringLiteral("00,00"))->setEnabled(false); },
       QStringLiteral("o valor \"1.300,00\"")},
      // One being typed into scrolls under the cursor, as the user edits it.
      {"an editable box scrolls", [](QWidget *j) { caixa(j, kValor, QStringLiteral("00,00"), false); }, QString()},
      {"a long value cut", [](QWidget *j) { caixa(j, kLonga, kLonga.left(30)); },
       QStringLiteral("o valor \"") + kLonga + QLatin1Char('"')},
      {"a long value with its room", [](QWidget *j) { caixa(j, kLonga, kLonga); }, QString()},
      {"a long value shortened to its room",
       [](QWidget *j) {
         auto *e = caixa(j, kLonga, kLonga.left(30));
         e->setText(
             e->fontMetrics().elidedText(kLonga, Qt::ElideMiddle, e->fontMetrics().horizontalAdvance(kLonga.left(30))));
         e->setToolTip(kLonga);
       },
       QString()},
      {"an info caption shown as \"Registo : 27-12-2026 [ADM\"",
       [larguraDe](QWidget *j) { legenda(j, kRegisto, larguraDe(j, QStringLiteral("Registo : 27-12-2026 [ADM"))); },
       QStringLiteral("frmAmostra / lblDetalhes: \"") + kRegisto + QStringLiteral("\" precisa de")},
      {"the info caption with its room", [larguraDe](QWidget *j) { legenda(j, kRegisto, larguraDe(j, kRegisto) + 8); },
       QString()},
      {"a caption the panel cuts off",
       [larguraDe](QWidget *j) {
         QLabel *l = legenda(j, kRegisto, larguraDe(j, kRegisto) + 8);
         l->parentWidget()->setFixedWidth(l->width() / 2);
       },
       QStringLiteral("frmAmostra / lblDetalhes: só ")},
      {"a box a frame cuts off",
       [](QWidget *j) { caixa(quadro(j, QStringLiteral("Totais"), 300), kValor, kValor)->move(270, 30); },
       QStringLiteral("(cortado por FrTotais)")},
      {"the box inside its frame",
       [](QWidget *j) { caixa(quadro(j, QStringLiteral("Totais"), 300), kValor, kValor)->move(20, 30); }, QString()},
      {"a frame's title cut", [](QWidget *j) { quadro(j, QStringLiteral("Totais do recibo processado"), 60); },
       QStringLiteral("frmAmostra / FrTotais: o título \"Totais do recibo processado\"")},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.caso);
    auto janela = std::make_unique<QWidget>();
    janela->setObjectName(QStringLiteral("frmAmostra"));
    janela->setWindowTitle(QStringLiteral("Amostra"));
    janela->resize(600, 200);
    c.monta(janela.get());
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    const QStringList faltas = aspecto::verifica(janela.get(), QStringLiteral("frmAmostra"));
    if (c.falta.isEmpty()) {
      EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    } else {
      ASSERT_EQ(faltas.size(), 1) << faltas.join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(faltas.first().contains(c.falta)) << faltas.first().toStdString();
    }
  }
}

} // namespace
