// The look check itself, on small windows made to show one fault each: a
// value cut in a box that cannot be typed into, a caption cut in an info
// panel, a control that the frame around it cuts off, a form laid past the
// window's edge, a number drawn over the next caption, a grid showing two
// rows in a window with room to spare, a date box other than the program's; and the same controls with the room
// they need, which it lets through. Each window goes through
// aspecto::verifica, as the window tests call it.
#include "platform/testsupport/AspectoJanela.h"
#include "platform/sys/Relogio.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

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

// A grid of `linhas` amounts, `altura` px high.
QTableView *grelha(QWidget *pai, int linhas, int altura) {
  auto *v = new QTableView(pai);
  v->setObjectName(QStringLiteral("GridLinhas"));
  auto *m = new QStandardItemModel(linhas, 1, v);
  m->setHorizontalHeaderLabels({QStringLiteral("Valor")});
  for (int r = 0; r < linhas; ++r)
    m->setItem(r, 0, new QStandardItem(QStringLiteral("%1,00").arg(100 + r)));
  v->setModel(m);
  v->setGeometry(10, 10, 300, altura);
  return v;
}

// A caption and, `distancia` px after where its text ends, a read-only box;
// the caption's own rectangle runs 200 px on under the box.
void rotuloECaixa(QWidget *pai, int distancia) {
  auto *l = new QLabel(QStringLiteral("Nº Apólice:"), pai);
  l->setObjectName(QStringLiteral("lblApolice"));
  l->setGeometry(10, 10, 300, l->sizeHint().height());
  auto *e = new QLineEdit(QStringLiteral("11234567892"), pai);
  e->setObjectName(QStringLiteral("txtNISS"));
  e->setReadOnly(true);
  e->setGeometry(10 + l->sizeHint().width() + distancia, 10, 150, e->sizeHint().height());
}

const QString kValor = QStringLiteral("1.300,00");
const QString kLonga = QStringLiteral("Subsídio de refeição pago em cartão, Janeiro a Março de 2026");
const QString kRegisto = QStringLiteral("Registo : 27-12-2026 [ADMIN, 27-12-2026]");

// A sample window's contents and the fault the check must name in it.
struct Caso {
  const char *caso;
  std::function<void(QWidget *)> monta;
  QString falta; // what the fault must say; empty: none
};

int larguraDe(QWidget *w, const QString &t) {
  return w->fontMetrics().horizontalAdvance(t);
}

// Values cut in their boxes and captions cut in their panels, and the same with their room.
std::vector<Caso> casosDeCaixasELegendas() {
  return {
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
       [](QWidget *j) { legenda(j, kRegisto, larguraDe(j, QStringLiteral("Registo : 27-12-2026 [ADM"))); },
       QStringLiteral("frmAmostra / lblDetalhes: \"") + kRegisto + QStringLiteral("\" precisa de")},
      {"the info caption with its room", [](QWidget *j) { legenda(j, kRegisto, larguraDe(j, kRegisto) + 8); },
       QString()},
      {"a caption the panel cuts off",
       [](QWidget *j) {
         QLabel *l = legenda(j, kRegisto, larguraDe(j, kRegisto) + 8);
         l->parentWidget()->setFixedWidth(l->width() / 2);
       },
       QStringLiteral("frmAmostra / lblDetalhes: só ")},
  };
}

// Frames cutting what they hold, a form past the window's edge, and controls drawn over each other.
std::vector<Caso> casosDeQuadrosESobreposicoes() {
  return {
      {"a box a frame cuts off",
       [](QWidget *j) { caixa(quadro(j, QStringLiteral("Totais"), 300), kValor, kValor)->move(270, 30); },
       QStringLiteral("(cortado por FrTotais)")},
      {"the box inside its frame",
       [](QWidget *j) { caixa(quadro(j, QStringLiteral("Totais"), 300), kValor, kValor)->move(20, 30); }, QString()},
      {"a frame's title cut", [](QWidget *j) { quadro(j, QStringLiteral("Totais do recibo processado"), 60); },
       QStringLiteral("frmAmostra / FrTotais: o título \"Totais do recibo processado\"")},
      {"a form laid past the window's edge, its contents named once",
       [](QWidget *j) {
         auto *f = new QFrame(j);
         f->setObjectName(QStringLiteral("FrForm"));
         f->setGeometry(10, 10, 590, 250);
         new QFrame(f);
       },
       QStringLiteral("frmAmostra / FrForm: fica fora da janela (10, 10, 590 x 250 numa janela de 600 x 200)")},
      {"the form inside the window", [](QWidget *j) { (new QFrame(j))->setGeometry(10, 10, 580, 180); }, QString()},
      {"a box drawn over the end of a caption", [](QWidget *j) { rotuloECaixa(j, -8); },
       QStringLiteral("frmAmostra / lblApolice: sobrepõe-se a txtNISS")},
      {"a box after the caption's text, within the caption's rectangle", [](QWidget *j) { rotuloECaixa(j, 6); },
       QString()},
      {"two boxes one over the other",
       [](QWidget *j) {
         caixa(j, kValor, kValor);
         caixa(j, kValor, kValor)->move(20, 14);
       },
       QStringLiteral("frmAmostra / txtValor: sobrepõe-se a txtValor")},
      {"a frame drawn over the grid beside it",
       [](QWidget *j) {
         auto *g = new QGroupBox(QStringLiteral("Totais"), j);
         g->setObjectName(QStringLiteral("FrTotais"));
         g->setGeometry(10, 10, 200, 120);
         auto *v = new QTableView(j);
         v->setObjectName(QStringLiteral("GridLinhas"));
         v->setGeometry(180, 10, 300, 150);
       },
       QStringLiteral("frmAmostra / FrTotais: sobrepõe-se a GridLinhas")},
      {"the frame and the grid side by side",
       [](QWidget *j) {
         auto *g = new QGroupBox(QStringLiteral("Totais"), j);
         g->setGeometry(10, 10, 200, 120);
         (new QTableView(j))->setGeometry(220, 10, 300, 150);
       },
       QString()},
  };
}

// Grids showing too few of their lines or cutting an amount, and the program's date box.
std::vector<Caso> casosDeGrelhasEDatas() {
  return {
      {"a grid of twenty lines showing one, in a window with room", [](QWidget *j) { grelha(j, 20, 60); },
       QStringLiteral("frmAmostra / GridLinhas: a grelha mostra ")},
      {"the grid showing five lines",
       [](QWidget *j) {
         QTableView *v = grelha(j, 20, 60);
         j->resize(600, 400);
         v->resize(300, v->horizontalHeader()->sizeHint().height() + 5 * v->verticalHeader()->defaultSectionSize() +
                            2 * v->frameWidth());
       },
       QString()},
      {"a grid of two lines showing both", [](QWidget *j) { grelha(j, 2, 120); }, QString()},
      {"an amount of the grid's first screen cut by its column",
       [](QWidget *j) {
         QTableView *v = grelha(j, 3, 150);
         v->model()->setData(v->model()->index(1, 0), QStringLiteral("1.300.000,00"));
         v->setColumnWidth(0, v->fontMetrics().horizontalAdvance(QStringLiteral("100,00")) + 24);
       },
       QStringLiteral("frmAmostra / GridLinhas: a célula \"1.300.000,00\" (linha 2, coluna \"Valor\")")},
      {"the same amount with its column wide enough",
       [](QWidget *j) {
         QTableView *v = grelha(j, 3, 150);
         v->model()->setData(v->model()->index(1, 0), QStringLiteral("1.300.000,00"));
         v->setColumnWidth(0, v->fontMetrics().horizontalAdvance(QStringLiteral("1.300.000,00")) + 24);
       },
       QString()},
      {"a plain date box in the program's form",
       [](QWidget *j) {
         auto *d = new QDateEdit(QDate(2026, 1, 30), j);
         d->setObjectName(QStringLiteral("DataEmi"));
         d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
         d->setGeometry(10, 10, 150, d->sizeHint().height());
       },
       QStringLiteral("frmAmostra / DataEmi: a caixa de data não é a caixa de datas do programa")},
      {"the program's date box",
       [](QWidget *j) {
         auto *d = new CaixaData(Relogio::sistema(), j);
         d->setDate(QDate(2026, 1, 30));
         d->setGeometry(10, 10, 150, d->sizeHint().height());
       },
       QString()},
  };
}

// The case's window shown and checked: no fault where none is due, else the one fault naming it.
void confereCaso(const Caso &c) {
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

TEST(AspectoJanela, ACutValueCaptionOrFrameIsAFaultAndTheSameWithRoomIsNot) {
  for (const std::vector<Caso> &casos :
       {casosDeCaixasELegendas(), casosDeQuadrosESobreposicoes(), casosDeGrelhasEDatas()})
    for (const Caso &c : casos) {
      SCOPED_TRACE(c.caso);
      ASSERT_NO_FATAL_FAILURE(confereCaso(c));
    }
}

TEST(AspectoJanela, AFrameReachingOutOfTheMainWindowsAreaIsAFaultAndOneInsideIsNot) {
  struct Caso {
    const char *caso;
    QPoint onde;
    bool falta;
  };
  const Caso casos[] = {{"the frame inside the area", QPoint(10, 10), false},
                        {"the frame running past the area's right and bottom edges", QPoint(500, 400), true}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.caso);
    QWidget principal;
    principal.resize(800, 600);
    auto *area = new QMdiArea(&principal);
    area->setObjectName(QStringLiteral("mdiArea"));
    area->setGeometry(0, 0, 800, 600);
    auto *janela = new QWidget;
    janela->setObjectName(QStringLiteral("frmAmostra"));
    janela->setWindowTitle(QStringLiteral("Amostra"));
    QMdiSubWindow *sub = area->addSubWindow(janela);
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    sub->showNormal();
    sub->setGeometry(QRect(c.onde, QSize(400, 300)));
    QApplication::processEvents();
    const QStringList faltas = aspecto::verifica(janela, QStringLiteral("frmAmostra"));
    if (!c.falta) {
      EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    } else {
      ASSERT_EQ(faltas.size(), 1) << faltas.join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(faltas.first().contains(QStringLiteral("frmAmostra: a moldura (500, 400, 400 x 300) sai da área da "
                                                         "janela principal de ")))
          << faltas.first().toStdString();
    }
  }
}

} // namespace
