#include "MenuArray.h"

#include <QAction>
#include <QMenu>

MenuArray::MenuArray(const QString &nome, QMenu *menu, QObject *parent) : QObject(parent), m_nome(nome), m_menu(menu) {
  setObjectName(nome);
}

QAction *MenuArray::item(int indice) const {
  return indice >= 0 && indice < m_itens.size() ? m_itens.at(indice) : nullptr;
}

int MenuArray::indice(const QAction *item) const {
  return int(m_itens.indexOf(const_cast<QAction *>(item)));
}

QAction *MenuArray::acrescenta(QAction *a) {
  a->setObjectName(QStringLiteral("%1_%2").arg(m_nome).arg(m_itens.size()));
  m_itens.append(a);
  // The index is looked up when the item is chosen: unloading shifts nothing
  // below it, so the item keeps its index for its whole life.
  connect(a, &QAction::triggered, this, [this, a] {
    const int i = indice(a);
    if (i >= 0)
      emit clicado(i);
  });
  return a;
}

QAction *MenuArray::carrega(const QString &caption) {
  auto *a = new QAction(m_menu);
  m_menu->addAction(a);
  setCaption(a, caption);
  return acrescenta(a);
}

QAction *MenuArray::carregaSubmenu(const QString &caption, QMenu *submenu) {
  submenu->setTitle(caption);
  QAction *a = submenu->menuAction();
  m_menu->addAction(a);
  return acrescenta(a);
}

void MenuArray::descarrega() {
  if (m_itens.isEmpty())
    return;
  QAction *a = m_itens.takeLast();
  m_menu->removeAction(a);
  if (a->parent() == m_menu)
    delete a;
}

QString MenuArray::Tag(const QAction *item) {
  return item ? item->data().toString() : QString();
}

void MenuArray::setTag(QAction *item, const QString &tag) {
  if (item)
    item->setData(tag);
}

void MenuArray::setCaption(QAction *item, const QString &caption) {
  if (!item)
    return;
  item->setText(caption);
  if (item->menu())
    item->menu()->setTitle(caption);
  item->setSeparator(caption.trimmed() == QLatin1String("-"));
}

bool MenuArray::eSeparador(const QAction *item) {
  return item && item->text().trimmed() == QLatin1String("-");
}
