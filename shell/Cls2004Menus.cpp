#include "Cls2004Menus.h"

#include "MenuArray.h"

#include <QAction>

namespace {
QString semSubMenu() {
  return QStringLiteral("Sub menu não indicado");
}
} // namespace

bool Cls2004Menus::ActivaSeparadores() {
  if (!m_subMenu) {
    m_msgErro = semSubMenu();
    return false;
  }
  for (int i = 0; i < m_subMenu->count(); ++i)
    if (MenuArray::eSeparador(m_subMenu->item(i)))
      m_subMenu->item(i)->setVisible(true);
  return true;
}

void Cls2004Menus::AddUmSubMenu(MenuArray &menu, int posicao, const QString &caption, const QString &tag,
                                const QString &tipo) {
  int ultimo = menu.count() - 1;
  QAction *topo = menu.item(ultimo);
  // The hidden placeholder of a working menu takes the first entry.
  const bool reutiliza = topo && posicao >= ultimo && !topo->isVisible();
  if (!reutiliza) {
    const QString tagTopo = MenuArray::Tag(topo);
    if (!tipo.isEmpty() && tipo.toUpper() != tagTopo.left(1)) {
      QAction *sep = menu.carrega(QStringLiteral("-"));
      MenuArray::setTag(sep, tipo);
      sep->setVisible(true);
      ++ultimo;
    }
    menu.carrega();
    ++ultimo;
  }
  QAction *a = menu.item(ultimo);
  MenuArray::setCaption(a, caption);
  MenuArray::setTag(a, tag);
  a->setVisible(true);
}

bool Cls2004Menus::ConfigurarMenu() {
  if (SubsMenusVisiveis()) {
    if (!ConfiguraSeparadores()) {
      m_msgErro = QStringLiteral("Falha na Configuração do Menu");
      return false;
    }
  } else {
    if (!m_subMenu) {
      m_msgErro = QStringLiteral("Falha na Configuração do Menu");
      return false;
    }
    DesligaMenuTopo();
  }
  return true;
}

bool Cls2004Menus::ConfiguraSeparadores() {
  if (!m_subMenu) {
    m_msgErro = semSubMenu();
    return false;
  }
  for (int i = 0; i < m_subMenu->count(); ++i)
    if (MenuArray::eSeparador(m_subMenu->item(i)))
      m_subMenu->item(i)->setVisible(false);
  QAction *pendente = nullptr;
  bool visto = false;
  for (int i = 0; i < m_subMenu->count(); ++i) {
    QAction *a = m_subMenu->item(i);
    if (MenuArray::eSeparador(a)) {
      if (visto)
        pendente = a;
    } else if (a->isVisible()) {
      if (pendente) {
        pendente->setVisible(true);
        pendente = nullptr;
      }
      visto = true;
    }
  }
  return true;
}

void Cls2004Menus::DesligaMenuTopo() {
  if (m_subMenu && m_subMenu->item(0))
    m_subMenu->item(0)->setVisible(true);
  if (m_topoMenu)
    m_topoMenu->setVisible(false);
}

void Cls2004Menus::IniciarMenuPrincipal(MenuArray &menu, int posicao) {
  if (menu.item(0))
    menu.item(0)->setVisible(true);
  while (menu.count() > posicao + 1)
    menu.descarrega();
  if (menu.item(posicao))
    menu.item(posicao)->setVisible(false);
}

void Cls2004Menus::IniciarSubMenu(MenuArray &menu) {
  if (menu.item(0)) {
    menu.item(0)->setVisible(true);
    MenuArray::setTag(menu.item(0), QString());
  }
  while (menu.count() > 1)
    menu.descarrega();
}

bool Cls2004Menus::SubsMenusVisiveis() {
  if (!m_subMenu) {
    m_msgErro = semSubMenu();
    return false;
  }
  for (int i = 0; i < m_subMenu->count(); ++i) {
    QAction *a = m_subMenu->item(i);
    if (!MenuArray::eSeparador(a) && a->isVisible())
      return true;
  }
  return false;
}
