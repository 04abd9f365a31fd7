#pragma once
// The group-by box above the grid: shows the group levels as buttons (a click
// turns the order round, the small button beside removes the level) and takes
// column headers dropped on it as new levels.
#include <QFrame>
#include <QVector>

class QHBoxLayout;
class QLabel;

class GridGroupByBox : public QFrame {
  Q_OBJECT
public:
  static const char *MimeType;
  struct Entry {
    QString caption;
    int order = 1;
  };
  explicit GridGroupByBox(QWidget *parent = nullptr);
  void setEntries(const QVector<Entry> &entries);
  // The prompt shown while no level is set.
  void setHint(const QString &text);
  QString hint() const;

signals:
  void columnDropped(const QString &key);
  void orderToggled(int level);
  void levelRemoved(int level);

protected:
  void dragEnterEvent(QDragEnterEvent *e) override;
  void dropEvent(QDropEvent *e) override;

private:
  QHBoxLayout *layout_;
  QLabel *hint_;
  QVector<QWidget *> chips_;
};
