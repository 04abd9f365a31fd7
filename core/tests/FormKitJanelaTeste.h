#pragma once
// A small record window of the tests, built as the record windows are: the
// toolbar TBar, the side bar frBTBar with BTBar, the card FrDados with its
// title and the card FrFicha, and the list FrGrid with its title, ImgLista and
// GridDados, all found by name by the form kit. Sizes in twips (15 to a pixel).
#include "core/ArrumacaoJanela.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <functional>

class JanelaFichaTeste : public QWidget {
public:
  explicit JanelaFichaTeste(bool comImgLista = true, bool comFicha = true) {
    setObjectName(QStringLiteral("frmArtigos"));
    TBar = new QWidget(this);
    TBar->setObjectName(QStringLiteral("TBar"));
    TBar->setGeometry(0, 0, 600, 24);
    Vistas = new QComboBox(TBar);
    Vistas->setObjectName(QStringLiteral("cboVistas"));
    frBTBar = new QFrame(this);
    frBTBar->setObjectName(QStringLiteral("FRBTBAR")); // names are matched without regard to case
    BTBar = new ButtonBar(frBTBar);
    BTBar->setObjectName(QStringLiteral("BTBar"));
    BTBar->resize(100, 300); // 1500 twips wide
    FrDados = new QFrame(this);
    FrDados->setObjectName(QStringLiteral("FrDados"));
    FrDados->setFrameShape(QFrame::Box);
    FrDados->resize(500, 400);
    Titulo1 = new QLabel(QStringLiteral("Artigo"), FrDados);
    Titulo1->setObjectName(QStringLiteral("LblTitulo_1"));
    Titulo1->resize(100, 20); // 300 twips high
    if (comFicha) {
      FrFicha = new QFrame(FrDados);
      FrFicha->setObjectName(QStringLiteral("FrFicha"));
      FrFicha->setFrameShape(QFrame::Box);
      FrFicha->resize(400, 200); // 6000 x 3000 twips
    }
    FrGrid = new QFrame(this);
    FrGrid->setObjectName(QStringLiteral("FrGrid"));
    Titulo0 = new QLabel(QStringLiteral("Artigos"), FrGrid);
    Titulo0->setObjectName(QStringLiteral("lbltitulo_0"));
    Titulo0->resize(100, 20);
    if (comImgLista) {
      ImgLista = new QLabel(FrGrid);
      ImgLista->setObjectName(QStringLiteral("ImgLista"));
      ImgLista->resize(32, 32);
    }
    GridDados = new LayoutGrid(FrGrid);
    GridDados->setObjectName(QStringLiteral("GridDados"));
    setProperty("myWidth", 9000);
    setProperty("myHeight", 6000);
  }

  // The family's routine on every resize.
  std::function<void(QWidget *)> arruma;

  QWidget *TBar;
  QComboBox *Vistas;
  QFrame *frBTBar;
  ButtonBar *BTBar;
  QFrame *FrDados;
  QFrame *FrFicha = nullptr;
  QFrame *FrGrid;
  QLabel *Titulo0, *Titulo1;
  QLabel *ImgLista = nullptr;
  LayoutGrid *GridDados;

protected:
  void resizeEvent(QResizeEvent *e) override {
    QWidget::resizeEvent(e);
    if (arruma)
      arruma(this);
  }
};

// Left, top, width and height of a control in twips.
inline QVector<int> lugar(const QWidget *w) {
  using namespace ArrumacaoJanela;
  return {*Esquerda(w), *Topo(w), *Largura(w), *Altura(w)};
}
