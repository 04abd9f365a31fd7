#pragma once
// A menu control array: items of one name with contiguous indexes from 0, all
// in one menu, sharing one click handler that receives the index. Items are
// loaded at the next index and unloaded from the top. Each item is a QAction
// named "<array>_<index>" that keeps its caption, visibility, enabled flag and
// a free text tag; a caption "-" makes it a separator.
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;

class MenuArray : public QObject {
  Q_OBJECT
public:
  MenuArray(const QString &nome, QMenu *menu, QObject *parent = nullptr);

  QString nome() const { return m_nome; }
  QMenu *menu() const { return m_menu; }
  int count() const { return int(m_itens.size()); }
  QAction *item(int indice) const;
  int indice(const QAction *item) const;

  // Loads a new item at the next index, at the end of the menu.
  QAction *carrega(const QString &caption = QString());
  // Loads a submenu header at the next index; the array does not own submenu.
  QAction *carregaSubmenu(const QString &caption, QMenu *submenu);
  // Unloads the item of the highest index.
  void descarrega();

  static QString Tag(const QAction *item);
  static void setTag(QAction *item, const QString &tag);
  static void setCaption(QAction *item, const QString &caption);
  // A separator is an item whose caption, trimmed, is "-".
  static bool eSeparador(const QAction *item);

signals:
  // The user chose the item of that index.
  void clicado(int indice);

private:
  QAction *acrescenta(QAction *a);

  QString m_nome;
  QMenu *m_menu;
  QList<QAction *> m_itens;
};
