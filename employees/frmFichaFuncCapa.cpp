// The cover laid over the employee list while the card and its tables are read: its caption and a bar that
// follows the reading, hidden once the card is built.
#include "frmFichaFuncEstado.h"

#include "forms/RecordWindow.h"
#include "platform/grid/LayoutGrid.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace frmFichaFunc {

namespace {

// The cover keeps the list grid's place as the grid moves or resizes.
class SegueGrelha : public QObject {
public:
  SegueGrelha(QWidget *grelha, QWidget *capa) : QObject(capa), m_grelha(grelha), m_capa(capa) {
    grelha->installEventFilter(this);
  }
  bool eventFilter(QObject *o, QEvent *e) override {
    if (o == m_grelha && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
      m_capa->setGeometry(m_grelha->geometry());
    return false;
  }

private:
  QWidget *m_grelha;
  QWidget *m_capa;
};

} // namespace

void ligaCapa(RecordWindowConfig &c) {
  auto tapa = std::make_shared<QPointer<QFrame>>();
  auto barra = std::make_shared<QPointer<QProgressBar>>();
  // Made hidden with the list; shown over it while the card is built.
  c.preparaJanela += [tapa, barra](RecordWindow &w) {
    QWidget *grelha = w.Grelha();
    if (!grelha || !grelha->parentWidget())
      return;
    auto *f = new QFrame(grelha->parentWidget());
    f->setObjectName(QStringLiteral("frTapa"));
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    auto *v = new QVBoxLayout(f);
    v->setContentsMargins(60 / 15, 0, 60 / 15, 0);
    v->addStretch();
    auto *inicio = new QLabel(QStringLiteral("CARREGAR DADOS DAS TABELAS, Aguarde um momento PF"), f);
    inicio->setObjectName(QStringLiteral("lblInicio"));
    inicio->setAlignment(Qt::AlignCenter);
    v->addWidget(inicio);
    auto *b = new QProgressBar(f);
    b->setObjectName(QStringLiteral("barra"));
    b->setTextVisible(false);
    v->addWidget(b);
    v->addStretch();
    f->setGeometry(grelha->geometry());
    f->hide();
    new SegueGrelha(grelha, f);
    *tapa = f;
    *barra = b;
  };
  // The bar runs over the card's look-ups and five steps more.
  c.antesDaFicha += [tapa, barra](RecordWindow &w) {
    if (!*tapa)
      return;
    int pesquisas = 0;
    for (const CampoFicha &f : w.Config().ficha.campos)
      if (f.tipo == CampoFicha::Tipo::Pesquisa || (f.tipo == CampoFicha::Tipo::Lista && !f.consulta.isEmpty()))
        ++pesquisas;
    (*barra)->setRange(0, pesquisas + 5);
    (*barra)->setValue(0);
    (*tapa)->setGeometry(w.Grelha()->geometry());
    (*tapa)->raise();
    (*tapa)->show();
    (*tapa)->repaint();
  };
  // One step per look-up as its rows come in.
  c.ficha.pesquisaLida = [tapa, barra](int lidas) {
    if (*tapa && (*tapa)->isVisible()) {
      (*barra)->setValue(lidas);
      (*barra)->repaint();
    }
  };
  // Three steps more (the lists, the formats, the pay grids): the bar stops short of its end as the cover goes.
  c.fichaFeita += [tapa, barra](RecordWindow &) {
    if (!*tapa || !(*tapa)->isVisible())
      return;
    (*barra)->setValue((*barra)->maximum() - 2);
    (*tapa)->hide();
  };
}

} // namespace frmFichaFunc
