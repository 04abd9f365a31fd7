#pragma once
// Editors of unbound cells by the column's edit kind: a list of the value
// list's captions for drop-down columns (the cell keeps the entry's value), a
// date box for calendar columns (the cards' own: a day that does not exist is
// refused naming the column, an empty cell opens on the working date) and a
// text box for the rest. Check-box columns are ticked in place.
//
// An input grid (lines typed by the clerk into the grid's own unbound rows)
// gives the delegate its LineEntry: which cells open, the pickers of its code
// columns, the check of every value before it reaches the row, where Enter
// leads once a value was taken, how each row is drawn and what the grid's
// line keys (Insert, Delete, F12) do. `attach` puts it on a grid.
#include <QDate>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

class Relogio;

class QFocusEvent;
class QKeyEvent;
class QTreeView;

class GridDataModel;
class LayoutGrid;

class GridEditDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  // Rows are the grid's data rows, columns the collection indexes.
  struct LineEntry {
    // Whether the cell may be edited; none: every editable column.
    std::function<bool(int row, int column)> canEdit;
    // The picker of a code column: an editable list of these texts after an
    // empty one; nothing for the column's own editor.
    std::function<std::optional<QStringList>(int column)> picker;
    // The text a picker opens on over an empty cell; none: empty.
    std::function<QString(int row, int column)> emptyPickerText;
    // The editor's object name.
    std::function<QString(int column)> editorName;
    // A cell's editor of the window's own (a number box...); none, or null: the
    // editor of the column's kind.
    std::function<QWidget *(QWidget *parent, int row, int column)> makeEditor;
    // Shows the cell's value in an editor of the window's own: false for any
    // other editor, shown by its kind.
    std::function<bool(QWidget *editor, int row, int column)> primeEditor;
    // The value an editor of the window's own hands the checks; invalid for
    // any other editor, read by its kind.
    std::function<QVariant(QWidget *editor)> editorValue;
    // Anything else the editor needs once made (the longest text it takes...).
    std::function<void(QWidget *editor, int row, int column)> prepare;
    // A value typed or chosen: taken into the row with what follows from it,
    // or refused with its message (false). None: the cell takes it as it is.
    std::function<bool(int row, int column, const QVariant &value)> accept;
    // After an accepted Enter, the cell opened next (column < 0: none).
    std::function<QPair<int, int>(int row, int column)> next;
    // Opens a cell (the window may first add the row); none: made current and edited.
    std::function<void(int row, int column)> open;
    // The style of a row and of a cell ("Default" or empty: none); the cell's
    // is drawn under the row's.
    std::function<QString(int row)> rowStyle;
    std::function<QString(int row, int column)> cellStyle;
    struct Style {
      Style(QPalette::ColorRole b = QPalette::Base, std::optional<QPalette::ColorRole> t = std::nullopt)
          : back(b), text(t) {}
      // Colours of its own, whatever the desktop's palette (a mark that must read as red is red).
      static Style Cores(const QColor &fundo, std::optional<QColor> texto = std::nullopt) {
        Style s;
        s.backColour = fundo;
        s.textColour = texto;
        return s;
      }
      QPalette::ColorRole back = QPalette::Base;
      std::optional<QPalette::ColorRole> text;
      std::optional<QColor> backColour, textColour;
    };
    QHash<QString, Style> styles;
    // The font of a cell; none: the grid's.
    std::function<std::optional<QFont>(int row, int column)> cellFont;
    // The line keys of the grid; none: the key goes to the grid.
    std::function<void()> insertLine, removeLine, toList;
    // The grid (or one of its editors) took the focus.
    std::function<void()> focused;
    // The working date of the window's context, where an empty date cell opens;
    // none: the day of the delegate's clock.
    std::function<QDate()> workingDate;
    // How the date boxes mend a date typed wrong (CaixaData::setMenda); none:
    // a day that does not exist is refused with a message.
    std::function<bool(QString &texto)> mendDate;
    // A key typed in an open editor that the window sees before it: true when
    // the window took it (the editor never gets it); none: the editor gets every key.
    std::function<bool(const QKeyEvent &key)> windowKey;
    // With no editor open, Tab and Shift+Tab go to the next or previous shown
    // column of the row, Home and End to its first and last (false: Tab leaves
    // the grid, Home and End go to the first and last row).
    bool columnKeys = false;
    // An editor left for another control (a click elsewhere) checks its value
    // as Enter does, and when it is refused keeps the focus, its text as typed
    // (false: the editor closes and the cell keeps what it held).
    bool refusedKeepsFocus = false;
  };

  GridEditDelegate(GridDataModel *model, QObject *parent = nullptr);
  // The delegate of an input grid: its editors, row styles and line keys.
  static GridEditDelegate *attach(LayoutGrid *grid, LineEntry entry);
  // The window's clock (outliving the delegate): a date cell is edited in the
  // cards' date box, which stands on it for a working date the window has none
  // of. A delegate without a clock edits dates in the plain date box.
  void setClock(const Relogio &clock) { clock_ = &clock; }

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  // The style's size of the cell; a column's last measure (by any grid's
  // delegate) given again for a cell that would be measured alike.
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  // A check box ticks in place only in a cell that may be edited.
  bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

  // The data row of a cell of the view.
  static int dataRowOf(const QModelIndex &index);
  // Makes the cell current and opens its editor (through the entry's `open` when it has one).
  void openCell(int row, int column);

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
  bool eventFilter(QObject *obj, QEvent *ev) override;

private:
  // A cell holding one line of text drawn with its text laid out once; false
  // (nothing drawn) for a cell the style must draw.
  bool drawLineOfText(QPainter *p, const QStyleOptionViewItem &o, const QStyle *style) const;
  bool editorKey(QWidget *editor, QEvent *ev);
  // An editor losing the focus (refusedKeepsFocus): true when it keeps it.
  bool editorLeft(QWidget *editor, QFocusEvent *ev);
  // Whether the cell's column wraps its text on lines of its own (wrapLines).
  bool dobra(const QModelIndex &index) const;
  bool gridKey(QObject *obj, QEvent *ev);

  GridDataModel *model_;
  LayoutGrid *grid_ = nullptr;
  // The grid's view, held apart: events still reach the filter while the grid
  // is being destroyed, when it can no longer be asked for its view.
  QPointer<QObject> view_;
  std::optional<LineEntry> entry_;
  const Relogio *clock_ = nullptr;
  mutable bool accepted_ = false;
  mutable int row_ = -1, column_ = -1;
  mutable QPointer<QWidget> refused_;
  mutable QString refusedText_;
};
