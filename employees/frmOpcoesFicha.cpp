#include "frmOpcoesFicha.h"

#include "forms/ConstrutorFicha.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace frmOpcoesFicha {

namespace {

// The field's enabled state, followed by the control shown in its place.
class Segue : public QObject {
public:
  explicit Segue(QWidget *proprio) : QObject(proprio), m_proprio(proprio) {}
  bool eventFilter(QObject *o, QEvent *ev) override {
    if (ev->type() == QEvent::EnabledChange)
      m_proprio->setEnabled(static_cast<QWidget *>(o)->isEnabled());
    return false;
  }

private:
  QWidget *m_proprio;
};

} // namespace

void EmVezDe(QWidget *campo, QWidget *proprio, bool semLegenda) {
  if (auto *g = qobject_cast<QGridLayout *>(campo->parentWidget()->layout())) {
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    g->getItemPosition(g->indexOf(campo), &linha, &coluna, &linhas, &colunas);
    g->addWidget(proprio, linha, coluna, linhas, colunas);
  }
  if (QLabel *legenda = semLegenda ? ConstrutorFicha::Legenda(campo) : nullptr)
    legenda->hide();
  campo->hide();
  proprio->setEnabled(campo->isEnabled());
  campo->installEventFilter(new Segue(proprio));
}

QWidget *Opcoes(QComboBox *lista, const QString &prefixo) {
  auto *opcoes = new QWidget(lista->parentWidget());
  auto *h = new QHBoxLayout(opcoes);
  h->setContentsMargins(0, 0, 0, 0);
  auto *grupo = new QButtonGroup(opcoes);
  QWidget *antes = lista;
  for (int i = 0; i < lista->count(); ++i) {
    auto *o = new QRadioButton(lista->itemText(i), opcoes);
    o->setObjectName(QStringLiteral("%1_%2").arg(prefixo).arg(i));
    grupo->addButton(o, i);
    h->addWidget(o);
    QWidget::setTabOrder(antes, o);
    antes = o;
  }
  h->addStretch(1);
  const auto mostra = [grupo](int i) {
    if (QAbstractButton *b = grupo->button(i)) {
      b->setChecked(true);
    } else if (QAbstractButton *marcado = grupo->checkedButton()) {
      grupo->setExclusive(false);
      marcado->setChecked(false);
      grupo->setExclusive(true);
    }
  };
  mostra(lista->currentIndex());
  QObject::connect(lista, &QComboBox::currentIndexChanged, opcoes, mostra);
  QObject::connect(grupo, &QButtonGroup::idClicked, lista, [lista](int i) { lista->setCurrentIndex(i); });
  EmVezDe(lista, opcoes, true);
  return opcoes;
}

} // namespace frmOpcoesFicha
