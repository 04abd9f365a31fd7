#pragma once
// Adds user entries to menu arrays and tidies their separators. Each routine
// that uses it makes its own and drops it when done; it keeps nothing but the
// array it works on (SubMenu), the item that opens that array (TopoMenu) and
// the text of its last failure.
#include <QString>

class MenuArray;
class QAction;

class Cls2004Menus {
public:
  QString MsgErro() const { return m_msgErro; }
  void setMsgErro(const QString &texto) { m_msgErro = texto; }
  MenuArray *SubMenu() const { return m_subMenu; }
  void setSubMenu(MenuArray *menu) { m_subMenu = menu; }
  QAction *TopoMenu() const { return m_topoMenu; }
  void setTopoMenu(QAction *item) { m_topoMenu = item; }

  // Shows every separator of SubMenu.
  bool ActivaSeparadores();
  // Adds one entry (caption and tag) at position p of the array: it takes the
  // hidden placeholder when there is one at the top, and is preceded by a
  // separator tagged with its kind whenever the kind changes.
  void AddUmSubMenu(MenuArray &menu, int posicao, const QString &caption, const QString &tag, const QString &tipo);
  // Tidies the separators, or hides TopoMenu when SubMenu shows no entry.
  bool ConfigurarMenu();
  // Shows only the separators that stand between visible entries.
  bool ConfiguraSeparadores();
  // Shows item 0 of SubMenu and hides TopoMenu.
  void DesligaMenuTopo();
  // Resets a working menu: item 0 shown, items after the placeholder unloaded, the placeholder hidden.
  void IniciarMenuPrincipal(MenuArray &menu, int posicao);
  // Resets a user array: item 0 shown with an empty tag, every other item unloaded.
  void IniciarSubMenu(MenuArray &menu);
  // Whether any entry (not a separator) of SubMenu is visible.
  bool SubsMenusVisiveis();

private:
  QString m_msgErro;
  MenuArray *m_subMenu = nullptr;
  QAction *m_topoMenu = nullptr;
};
