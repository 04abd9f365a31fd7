#pragma once
// The layout text of a grid: its complete description (columns by key with
// their settings and filter texts, grouping, sorting, grid-wide settings,
// fonts, colours and print settings) as a versioned JSON document. Saved views
// store this text; applying it to a grid goes by column key.
#include "GridColumn.h"
#include "GridTypes.h"

#include <QString>
#include <QVector>

class GridLayout {
public:
  static constexpr int Version = 1;

  // A group level or a sort key: the column key, the order (1 ascending,
  // -1 descending) and one further setting kept as given.
  struct Level {
    QString key;
    int order = 1;
    int extra = 0;
    bool operator==(const Level &) const = default;
  };

  // Print settings; distances in twips.
  struct Print {
    QString header1; // centred title
    QString header2; // the grid tools' print flags
    QString header3; // left title
    QString footer1;
    QString footer2;
    // The right part of every page's footer, set by a window at print time
    // (the report's page tokens inside); empty: the report's own page number.
    QString pageFooter;
    int marginTop = 1440, marginBottom = 1440, marginLeft = 1440, marginRight = 1440;
    int headerDistance = 720, footerDistance = 720;
    int pageWidth = 11906, pageHeight = 16838; // A4
    int orientation = 1;                       // 1 portrait, 2 landscape
    int pageSetting = 0;
    bool repeatHeaders = true; // column titles on every printed page
    bool fitColumns = false;   // columns fitted to the page width
    bool operator==(const Print &) const = default;
  };

  // How a grid takes a layout.
  struct ApplyOptions {
    bool takeSqlSource = false; // also take each column's SQL source (checked)
  };

  QVector<GridColumn> columns; // in collection order
  QVector<Level> groups;
  QVector<Level> sorts;
  bool headersVisible = true;
  int frozenColumns = 0;
  GridViewMode viewMode = GridViewMode::Table;
  int totalsRow = 0; // 2 shown, 0 hidden
  GridLines gridLines = GridLines::All;
  bool groupByBoxVisible = false;
  int headerHeight = 0; // pixels; 0 the style's own
  int rowHeight = 0;
  QString headerFont; // QFont::toString(); empty the application font
  QString rowFont;
  QString textColour;       // "#rrggbb"; empty the style's own
  QString headerTextColour; // the column titles' text; empty the style's own
  QString backColour;
  Print print;

  QString toJson() const;
  // Reads a layout text. False with a Portuguese message when it is not one.
  static bool fromJson(const QString &text, GridLayout &out, QString *error = nullptr);

  const GridColumn *column(const QString &key) const;
};
