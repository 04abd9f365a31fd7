// The side bar of the record windows: a caption wider than the bar shows on
// more lines, whole, and goes back to one line when the bar is wide again; a
// caption changed stays through every redrawing of the bar; items take the
// pictures of their keys where the bar says so; a tall group scrolls.
#include "platform/widgets/ButtonBar.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(ButtonBar, ACaptionWiderThanTheBarWrapsAtBlanksAndShowsWhole) {
  ButtonBar bar;
  bar.addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
  const QString legenda = QStringLiteral("Importar Linhas de Folha de Cálculo");
  bar.addItem(QStringLiteral("FICHA"), QStringLiteral("FOLHA"), legenda);
  bar.setFixedWidth(150);
  bar.show();
  QApplication::processEvents();
  auto *b = bar.findChild<QToolButton *>(ButtonBar::itemButtonName(QStringLiteral("FICHA"), QStringLiteral("FOLHA")));
  ASSERT_NE(b, nullptr);
  EXPECT_GT(b->text().count(QLatin1Char('\n')), 0) << b->text().toStdString();
  EXPECT_EQ(b->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), legenda);
  EXPECT_LE(b->sizeHint().width(), b->width()) << "every line within the bar";
  EXPECT_EQ(bar.item(QStringLiteral("FICHA"), QStringLiteral("FOLHA"))->caption, legenda) << "the caption itself stays";

  bar.setFixedWidth(400);
  QApplication::processEvents();
  EXPECT_EQ(b->text(), legenda);

  // A bar free to grow keeps its captions on one line and takes their width.
  ButtonBar livre;
  livre.addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
  livre.addItem(QStringLiteral("FICHA"), QStringLiteral("FOLHA"), legenda);
  livre.resize(120, 300);
  livre.show();
  QApplication::processEvents();
  EXPECT_EQ(livre.findChild<QToolButton *>(ButtonBar::itemButtonName(QStringLiteral("FICHA"), QStringLiteral("FOLHA")))
                ->text(),
            legenda);
}

TEST(ButtonBar, AChangedCaptionOrDescriptionOutlivesTheRedrawingOfTheBar) {
  ButtonBar bar;
  bar.addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
  bar.addGroup(QStringLiteral("LISTA"), QStringLiteral("Lista"));
  bar.addItem(QStringLiteral("FICHA"), QStringLiteral("ENCERRA"), QStringLiteral("Encerrar Recibo"));
  bar.setCurrentGroup(QStringLiteral("FICHA"));
  bar.show();
  EXPECT_TRUE(
      bar.setItemCaption(QStringLiteral("FICHA"), QStringLiteral("ENCERRA"), QStringLiteral("Editar/Alterar Recibo")));
  EXPECT_FALSE(bar.setItemCaption(QStringLiteral("FICHA"), QStringLiteral("OUTRO"), QStringLiteral("x")));
  // Another group opened and this one again: the buttons are made anew.
  bar.setCurrentGroup(QStringLiteral("LISTA"));
  bar.setCurrentGroup(QStringLiteral("FICHA"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the old buttons gone
  auto *b = bar.findChild<QToolButton *>(ButtonBar::itemButtonName(QStringLiteral("FICHA"), QStringLiteral("ENCERRA")));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(), QStringLiteral("Editar/Alterar Recibo"));
  EXPECT_EQ(b->toolTip(), QStringLiteral("Editar/Alterar Recibo"));
  // A description given: the tip shows it, the caption stays, through the next redrawing too.
  EXPECT_TRUE(bar.setItemTip(QStringLiteral("FICHA"), QStringLiteral("ENCERRA"), QStringLiteral("Encerrar o recibo")));
  EXPECT_FALSE(bar.setItemTip(QStringLiteral("FICHA"), QStringLiteral("OUTRO"), QStringLiteral("x")));
  bar.setCurrentGroup(QStringLiteral("LISTA"));
  bar.setCurrentGroup(QStringLiteral("FICHA"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  b = bar.findChild<QToolButton *>(ButtonBar::itemButtonName(QStringLiteral("FICHA"), QStringLiteral("ENCERRA")));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(), QStringLiteral("Editar/Alterar Recibo"));
  EXPECT_EQ(b->toolTip(), QStringLiteral("Encerrar o recibo"));
  // A group's header takes its tip, kept through the redrawing.
  EXPECT_TRUE(bar.setGroupTip(QStringLiteral("LISTA"), QStringLiteral("Configurar Colunas")));
  EXPECT_FALSE(bar.setGroupTip(QStringLiteral("OUTRO"), QStringLiteral("x")));
  bar.setCurrentGroup(QStringLiteral("LISTA"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto *cabecalho = bar.findChild<QToolButton *>(ButtonBar::groupButtonName(QStringLiteral("LISTA")));
  ASSERT_NE(cabecalho, nullptr);
  EXPECT_EQ(cabecalho->toolTip(), QStringLiteral("Configurar Colunas"));
}

TEST(ButtonBar, AnItemTakenOutOrGivenAnotherPictureKeepsTheRestOfTheBar) {
  ButtonBar bar;
  QPixmap vermelho(8, 8), verde(8, 8);
  vermelho.fill(Qt::red);
  verde.fill(Qt::green);
  bar.addIcon(QStringLiteral("NAODOC"), QIcon(vermelho));
  bar.addIcon(QStringLiteral("SIMDOC"), QIcon(verde));
  bar.addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
  bar.addGroup(QStringLiteral("LISTA"), QStringLiteral("Lista"));
  for (const char *k : {"GERAL", "TABDOC", "OBS"})
    bar.addItem(QStringLiteral("FICHA"), QString::fromLatin1(k), QString::fromLatin1(k), 7, QStringLiteral("NAODOC"));
  bar.addItem(QStringLiteral("LISTA"), QStringLiteral("TABDOC"), QStringLiteral("Outro"));
  bar.setCurrentGroup(QStringLiteral("FICHA"));
  bar.show();

  EXPECT_TRUE(bar.setItemIcon(QStringLiteral("FICHA"), QStringLiteral("TABDOC"), QStringLiteral("SIMDOC")));
  EXPECT_FALSE(bar.setItemIcon(QStringLiteral("FICHA"), QStringLiteral("NADA"), QStringLiteral("SIMDOC")));
  EXPECT_EQ(bar.item(QStringLiteral("FICHA"), QStringLiteral("TABDOC"))->iconKey, QStringLiteral("SIMDOC"));
  EXPECT_EQ(bar.item(QStringLiteral("FICHA"), QStringLiteral("GERAL"))->iconKey, QStringLiteral("NAODOC"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  auto *b = bar.findChild<QToolButton *>(ButtonBar::itemButtonName(QStringLiteral("FICHA"), QStringLiteral("TABDOC")));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->icon().pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::green));

  EXPECT_TRUE(bar.removeItem(QStringLiteral("FICHA"), QStringLiteral("TABDOC")));
  EXPECT_FALSE(bar.removeItem(QStringLiteral("FICHA"), QStringLiteral("TABDOC")));
  EXPECT_FALSE(bar.removeItem(QStringLiteral("NADA"), QStringLiteral("GERAL")));
  const ButtonBarGroup *ficha = bar.group(QStringLiteral("FICHA"));
  ASSERT_EQ(ficha->items.size(), 2);
  EXPECT_EQ(ficha->items.at(0).key, QStringLiteral("GERAL"));
  EXPECT_EQ(ficha->items.at(1).key, QStringLiteral("OBS"));
  EXPECT_EQ(ficha->items.at(1).tag, 7);
  EXPECT_NE(bar.item(QStringLiteral("LISTA"), QStringLiteral("TABDOC")), nullptr); // the other group's item stays
  EXPECT_EQ(bar.currentGroup(), QStringLiteral("FICHA"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(bar.findChild<QToolButton *>(ButtonBar::itemButtonName(QStringLiteral("FICHA"), QStringLiteral("TABDOC"))),
            nullptr);
}

// A bar that takes the items' keys for their pictures: an item added without an icon key shows the picture
// of its own key (none while the bar has no picture of it); one given its own key keeps it. Without the
// setting an item has no icon key.
TEST(ButtonBar, AnItemWithoutAnIconKeyTakesItsOwnKeyWhereTheBarSaysSo) {
  ButtonBar bar;
  QPixmap verde(8, 8);
  verde.fill(Qt::green);
  bar.addIcon(QStringLiteral("GRUPO"), QIcon(verde));
  bar.addGroup(QStringLiteral("LISTA"), QStringLiteral("Lista"));
  bar.addItem(QStringLiteral("LISTA"), QStringLiteral("ANTES"), QStringLiteral("Antes"));
  bar.setIconsByItemKey(true);
  bar.addItem(QStringLiteral("LISTA"), QStringLiteral("GRUPO"), QStringLiteral("Grupos"));
  bar.addItem(QStringLiteral("LISTA"), QStringLiteral("ABRIR"), QStringLiteral("Abrir Grupos"));
  bar.addItem(QStringLiteral("LISTA"), QStringLiteral("FECHAR"), QStringLiteral("Fechar Grupos"), 0,
              QStringLiteral("GRUPO"));
  bar.setIconsByItemKey(false);
  bar.addItem(QStringLiteral("LISTA"), QStringLiteral("DEPOIS"), QStringLiteral("Depois"));
  bar.setCurrentGroup(QStringLiteral("LISTA"));
  QStringList chaves;
  for (const ButtonBarItem &i : bar.group(QStringLiteral("LISTA"))->items)
    chaves << i.key + QLatin1Char('=') + i.iconKey;
  EXPECT_EQ(chaves, (QStringList{"ANTES=", "GRUPO=GRUPO", "ABRIR=ABRIR", "FECHAR=GRUPO", "DEPOIS="}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const auto imagem = [&](const char *item) {
    auto *b =
        bar.findChild<QToolButton *>(ButtonBar::itemButtonName(QStringLiteral("LISTA"), QString::fromLatin1(item)));
    return b && !b->icon().isNull() ? b->icon().pixmap(8, 8).toImage().pixelColor(4, 4) : QColor();
  };
  EXPECT_EQ(imagem("GRUPO"), QColor(Qt::green));
  EXPECT_EQ(imagem("FECHAR"), QColor(Qt::green));
  EXPECT_FALSE(imagem("ABRIR").isValid());
  EXPECT_FALSE(imagem("ANTES").isValid());
}

// A group with more items than the bar's height holds does not make the bar's
// frame taller: its items take small pictures, and the bar scrolls to its last
// item.
TEST(ButtonBar, AGroupTallerThanItsFrameScrollsInsteadOfGrowingTheFrame) {
  QWidget frame;
  auto *l = new QVBoxLayout(&frame);
  l->setContentsMargins(0, 0, 0, 0);
  auto *bar = new ButtonBar(&frame);
  l->addWidget(bar);
  QPixmap verde(32, 32);
  verde.fill(Qt::green);
  bar->addIcon(QStringLiteral("VER"), QIcon(verde));
  bar->addGroup(QStringLiteral("LISTA"), QStringLiteral("Lista"));
  for (int i = 0; i < 12; ++i)
    bar->addItem(QStringLiteral("LISTA"), QStringLiteral("I%1").arg(i), QStringLiteral("Item %1").arg(i), 0,
                 QStringLiteral("VER"));
  bar->setCurrentGroup(QStringLiteral("LISTA"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const int alturaItens = bar->sizeHint().height();
  ASSERT_GT(alturaItens, 300);
  EXPECT_LT(frame.minimumSizeHint().height(), 100);
  frame.resize(150, 200);
  frame.show();
  QApplication::processEvents();
  EXPECT_EQ(bar->height(), 200);
  auto *area = bar->findChild<QScrollArea *>();
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->verticalScrollBar()->isVisible());
  auto *ultimo =
      bar->findChild<QToolButton *>(ButtonBar::itemButtonName(QStringLiteral("LISTA"), QStringLiteral("I11")));
  ASSERT_NE(ultimo, nullptr);
  area->ensureWidgetVisible(ultimo);
  QApplication::processEvents();
  EXPECT_LE(ultimo->mapTo(bar, QPoint(0, ultimo->height())).y(), bar->height());
  // Drawn with small pictures while the large ones do not fit, with the large ones once the frame holds them.
  EXPECT_EQ(ultimo->iconSize(), QSize(16, 16));
  frame.resize(150, 2 * alturaItens);
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ultimo = bar->findChild<QToolButton *>(ButtonBar::itemButtonName(QStringLiteral("LISTA"), QStringLiteral("I11")));
  ASSERT_NE(ultimo, nullptr);
  EXPECT_EQ(ultimo->iconSize(), QSize(32, 32));
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
}

namespace {

// What a bar shows: each button's name, text, tip and picture, in order.
QStringList botoes(ButtonBar &bar) {
  // Buttons of earlier drawings wait for the event loop to go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QStringList r;
  for (QToolButton *b : bar.findChildren<QToolButton *>())
    r << b->objectName() + QLatin1Char('|') + b->text() + QLatin1Char('|') + b->toolTip() + QLatin1Char('|') +
             QString::number(b->icon().isNull() ? 0 : b->icon().pixmap(8, 8).toImage().pixel(1, 1));
  return r;
}

// A window's set-up of its bar: groups, items, texts and a picture, some of
// them in a group that is not open.
void preenche(ButtonBar &bar) {
  const QString ficha = QStringLiteral("FICHA"), lista = QStringLiteral("LISTA");
  bar.addGroup(ficha, QStringLiteral("Ficha"));
  bar.addGroup(lista, QStringLiteral("Lista"));
  bar.addItem(ficha, QStringLiteral("GERAL"), QStringLiteral("Geral"));
  bar.addItem(ficha, QStringLiteral("VENC"), QStringLiteral("Vencimento"));
  bar.addItem(lista, QStringLiteral("GRUPO"), QStringLiteral("Grupos"));
  bar.addItem(lista, QStringLiteral("ABRIR"), QStringLiteral("Abrir Grupos"));
  bar.addItem(lista, QStringLiteral("FECHAR"), QStringLiteral("Fechar Grupos"));
  bar.setItemTip(ficha, QStringLiteral("GERAL"), QStringLiteral("Dados Gerais"));
  bar.setItemCaption(lista, QStringLiteral("GRUPO"), QStringLiteral("Criar Grupos"));
  bar.setItemTip(lista, QStringLiteral("ABRIR"), QStringLiteral("Abre os grupos"));
  bar.removeItem(lista, QStringLiteral("FECHAR"));
  QPixmap verde(8, 8);
  verde.fill(Qt::green);
  bar.addIcon(QStringLiteral("VER"), QIcon(verde));
  bar.setItemIcon(ficha, QStringLiteral("VENC"), QStringLiteral("VER"));
  bar.setItemIcon(lista, QStringLiteral("ABRIR"), QStringLiteral("VER"));
  bar.setGroupTip(lista, QStringLiteral("A lista"));
}

} // namespace

TEST(ButtonBar, ChangesInOneBatchOrToAClosedGroupShowAsEachChangeDrawnAtOnce) {
  ButtonBar cadaUma, lote;
  preenche(cadaUma);
  {
    const ButtonBar::Batch umaVez(&lote);
    const ButtonBar::Batch dentro(&lote); // batches nest: the outermost one draws
    preenche(lote);
  }
  const QStringList ficha = botoes(cadaUma);
  EXPECT_EQ(botoes(lote), ficha);
  EXPECT_TRUE(ficha.contains(QStringLiteral("itm_FICHA_GERAL|Geral|Dados Gerais|0"))) << ficha.join('\n').toStdString();

  // The closed group's changes show when it opens.
  cadaUma.setCurrentGroup(QStringLiteral("LISTA"));
  lote.setCurrentGroup(QStringLiteral("LISTA"));
  const QStringList lista = botoes(cadaUma);
  EXPECT_EQ(botoes(lote), lista);
  const QString verde = QString::number(QColor(Qt::green).rgb());
  EXPECT_EQ(lista, (QStringList{QStringLiteral("grp_FICHA|Ficha||0"), QStringLiteral("grp_LISTA|Lista|A lista|0"),
                                QStringLiteral("itm_LISTA_GRUPO|Criar Grupos|Criar Grupos|0"),
                                QStringLiteral("itm_LISTA_ABRIR|Abrir Grupos|Abre os grupos|") + verde}));

  // A bar gone before its batch ends.
  auto *curta = new ButtonBar;
  {
    const ButtonBar::Batch umaVez(curta);
    curta->addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
    delete curta;
  }
}
