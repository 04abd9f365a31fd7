#pragma once
// The side button bar of the record windows: groups of items, each group and
// item with a key and a caption, items with a numeric tag and the key of an
// icon of the bar's own icon collection. A click on a group header opens that
// group (one group is open at a time) and reports the group; a click on an
// item reports the item. An open group that does not fit the bar's height
// with large pictures is drawn with small ones, and scrolls if still taller.
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

struct ButtonBarItem {
  QString key;
  QString caption;
  int tag = 0;
  QString iconKey;
  QString tip; // the item's description in its tool-tip; empty: its caption
};

struct ButtonBarGroup {
  QString key;
  QString caption;
  QVector<ButtonBarItem> items;
  QString tip; // the header's tool-tip; empty: none
};

class ButtonBar : public QWidget {
  Q_OBJECT
public:
  explicit ButtonBar(QWidget *parent = nullptr);

  // --- Groups and items ----------------------------------------------------
  // False when the key is empty or already a group of the bar. The group goes
  // to the given place among the groups (-1 or past the last: after them).
  bool addGroup(const QString &key, const QString &caption, int position = -1);
  bool removeGroup(const QString &key);
  void clear();
  // False when the group is missing or the item key is already in it.
  bool addItem(const QString &groupKey, const QString &key, const QString &caption, int tag = 0,
               const QString &iconKey = QString());
  const QVector<ButtonBarGroup> &groups() const { return groups_; }
  const ButtonBarGroup *group(const QString &key) const;
  const ButtonBarItem *item(const QString &groupKey, const QString &key) const;
  // The caption (and tool-tip) of an item from now on; false when there is no such item.
  bool setItemCaption(const QString &groupKey, const QString &key, const QString &caption);
  // The item's description, shown in its tool-tip in place of the caption; false when there is no such item.
  bool setItemTip(const QString &groupKey, const QString &key, const QString &tip);
  // The group header's tool-tip from now on; false when there is no such group.
  bool setGroupTip(const QString &key, const QString &tip);
  // The item's picture from now on (a key of the bar's icons); false when there is no such item.
  bool setItemIcon(const QString &groupKey, const QString &key, const QString &iconKey);
  // The item taken out of its group, the other items and the open group kept; false when there is none.
  bool removeItem(const QString &groupKey, const QString &key);
  // Whether an item without a tip of its own shows its caption as its tip (the default) or none.
  void setCaptionTips(bool on);
  // Whether an item added from now on without an icon key takes its own key as its icon key (off by default:
  // it has none).
  void setIconsByItemKey(bool on) { iconsByItemKey_ = on; }
  QString currentGroup() const { return current_; }
  void setCurrentGroup(const QString &key);

  // Changes made while a Batch lives draw the bar once, when the outermost
  // one ends (a window setting up its groups, items and texts in one go).
  class Batch {
  public:
    explicit Batch(ButtonBar *bar);
    ~Batch();
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;

  private:
    QPointer<ButtonBar> bar_;
  };

  // --- Icons by key --------------------------------------------------------
  // False when the key is already there (nothing changes then).
  bool addIcon(const QString &key, const QIcon &icon);
  // False when there is no icon of that key.
  bool removeIcon(const QString &key);
  bool hasIcon(const QString &key) const { return icons_.contains(key); }
  QIcon icon(const QString &key) const { return icons_.value(key); }
  QStringList iconKeys() const { return iconOrder_; }

  // Object names of the buttons, so that tests and handlers find them:
  // "grp_<group key>" for a group header, "itm_<group key>_<item key>" for an item.
  static QString groupButtonName(const QString &groupKey);
  static QString itemButtonName(const QString &groupKey, const QString &itemKey);

  // The hint of the groups and items; the least height none, as the bar scrolls.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  void itemClicked(const QString &groupKey, const ButtonBarItem &item);
  void groupClicked(const QString &groupKey);

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  // One text of an item (caption, tip, icon key) changed, the bar redrawn when it differs.
  bool setItemText(const QString &groupKey, const QString &key, QString ButtonBarItem::*text, const QString &value);
  // The bar drawn anew (or once the open batches end).
  void rebuild();
  // A change to a group's items: only the open group shows its items.
  void itemsChanged(const QString &groupKey);
  void draw();
  void wrapCaptions();
  ButtonBarGroup *findGroup(const QString &key);

  QVector<ButtonBarGroup> groups_;
  QHash<QString, QIcon> icons_;
  QStringList iconOrder_;
  QString current_;
  QVBoxLayout *layout_;
  QScrollArea *scroll_ = nullptr;
  QWidget *content_ = nullptr;
  int batches_ = 0;
  bool captionTips_ = true;
  bool iconsByItemKey_ = false;
  bool pending_ = false;
  int alturaGrande_ = 0;  // the height the groups and items take with large pictures
  bool pequenas_ = false; // the items drawn with small pictures, the large ones not fitting
};
