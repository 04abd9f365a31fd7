/*
 * Puts another control in a stored field's place while the field goes on holding the value. Opcoes
 * builds radio buttons from a list, ties the two together in both directions and hands them to
 * EmVezDe for the swap.
 */
#include "frmOpcoesFicha.h"

#include "forms/ConstrutorFicha.h"
#include "platform/widgets/SegueActivo.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace frmOpcoesFicha {

void EmVezDe(QWidget *campo, QWidget *proprio, bool semLegenda) {
  // The field needs a parent widget. Where its layout is no grid, the new control is not placed
  // here, but the field is still hidden.
  if (auto *g = qobject_cast<QGridLayout *>(campo->parentWidget()->layout())) {
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    g->getItemPosition(g->indexOf(campo), &linha, &coluna, &linhas, &colunas);
    g->addWidget(proprio, linha, coluna, linhas, colunas);
  }
  if (QLabel *legenda = semLegenda ? ConstrutorFicha::Legenda(campo) : nullptr)
    legenda->hide();
  campo->hide();
  SegueActivo(campo, proprio); // the field's enabled state, followed by the control shown in its place
}

// The items are read once, so the list must be filled before the call.
QWidget *Opcoes(QComboBox *lista, const QString &prefixo) {
  auto *opcoes = new QWidget(lista->parentWidget());
  auto *h = new QHBoxLayout(opcoes);
  h->setContentsMargins(0, 0, 0, 0);
  auto *grupo = new QButtonGroup(opcoes);
  QWidget *antes = lista;
  for (int i = 0; i < lista->count(); ++i) {
    auto *o = new QRadioButton(lista->itemText(i), opcoes);
    o->setObjectName(QStringLiteral("%1_%2").arg(prefixo).arg(i));
    // The button's id is the item's index, which lets both connections below pass it on unchanged.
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
      // An exclusive group refuses to untick its ticked button, so exclusivity is lifted for a
      // moment when the list has no choice (index -1).
      grupo->setExclusive(false);
      marcado->setChecked(false);
      grupo->setExclusive(true);
    }
  };
  mostra(lista->currentIndex());
  QObject::connect(lista, &QComboBox::currentIndexChanged, opcoes, mostra);
  // No loop arises: idClicked is not emitted by setChecked.
  QObject::connect(grupo, &QButtonGroup::idClicked, lista, [lista](int i) { lista->setCurrentIndex(i); });
  EmVezDe(lista, opcoes, true);
  return opcoes;
}

} // namespace frmOpcoesFicha
