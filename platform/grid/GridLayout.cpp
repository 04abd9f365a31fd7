/*
 * Writes a GridLayout as compact JSON and reads it back. toJson() and fromJson() each keep their
 * last pair of layout and text per thread and answer from it when the same input comes again,
 * which skips building or parsing the JSON. Past the format mark and version, reading is lenient:
 * missing entries take defaults, several numbers are clamped, and a column or level without a key
 * is dropped. A saved field lives in three places that must agree: toJson(), fromJson() and the
 * written() tuples that decide whether the kept text still holds.
 */
#include "GridLayout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>
#include <tuple>

namespace {

// fromJson() refuses text without this exact mark, so changing it would shut out layouts saved
// before.
const QLatin1String kFormat("qv-grid-layout");

QJsonArray levelsToJson(const QVector<GridLayout::Level> &levels) {
  QJsonArray a;
  for (const auto &l : levels)
    a.append(QJsonObject{
        {QStringLiteral("key"), l.key}, {QStringLiteral("order"), l.order}, {QStringLiteral("extra"), l.extra}});
  return a;
}

// A value that is not an array gives no levels, and entries without a key are dropped. The order
// is brought to 1 or -1: -5 becomes -1, while 0 or a missing order becomes 1.
QVector<GridLayout::Level> levelsFromJson(const QJsonValue &v) {
  QVector<GridLayout::Level> out;
  for (const QJsonValue &e : v.toArray()) {
    const QJsonObject o = e.toObject();
    GridLayout::Level l;
    l.key = o.value(QStringLiteral("key")).toString();
    l.order = o.value(QStringLiteral("order")).toInt(1) < 0 ? -1 : 1;
    l.extra = o.value(QStringLiteral("extra")).toInt();
    if (!l.key.isEmpty())
      out.append(l);
  }
  return out;
}

// Takes the number only if it is in `allowed`, so an unlisted value falls back to `def`. toInt()
// gives 0 for a number that is not whole, so 2.5 counts as 0.
template <typename E> E enumIn(const QJsonObject &o, const char *name, E def, std::initializer_list<int> allowed) {
  const QJsonValue v = o.value(QLatin1String(name));
  if (!v.isDouble())
    return def;
  const int i = v.toInt();
  for (int a : allowed)
    if (a == i)
      return E(i);
  return def;
}

// What the text holds of a column and of the grid, so that a layout written
// (or read) again as it was is not written (or read) anew: a list under a
// saved view goes through its text around every read.
auto written(const GridColumn &c) {
  // std::tie holds references, so the tuple is good only while the column lives. A field that
  // toJson() writes but this leaves out could change unnoticed, and the old text would be
  // returned.
  return std::tie(c.key, c.dataField, c.caption, c.description, c.sqlSource, c.width, c.position, c.visible, c.format,
                  c.groupPrefix, c.groupFormat, c.aggregate, c.totalFormat, c.headerAlignment, c.textAlignment,
                  c.editKind, c.filterText);
}
auto written(const GridLayout &l) {
  // The columns are not here because sameText() compares them one by one through the overload
  // above; that way column fields that are not saved do not count as a change.
  return std::tie(l.groups, l.sorts, l.headersVisible, l.frozenColumns, l.viewMode, l.totalsRow, l.gridLines,
                  l.groupByBoxVisible, l.headerHeight, l.rowHeight, l.headerFont, l.rowFont, l.textColour,
                  l.headerTextColour, l.backColour, l.print);
}
bool sameText(const GridLayout &a, const GridLayout &b) {
  if (a.columns.size() != b.columns.size() || written(a) != written(b))
    return false;
  for (qsizetype i = 0; i < a.columns.size(); ++i)
    if (written(a.columns.at(i)) != written(b.columns.at(i)))
      return false;
  return true;
}

// A layout and its JSON text kept together as one cache entry, filled after a write in toJson()
// and after a read in fromJson().
struct Escrito {
  GridLayout layout;
  QString text;
};

} // namespace

QString GridLayout::toJson() const {
  // Separate from the variable of the same name in fromJson(). Being thread_local it needs no
  // lock, and each thread holds its own copy.
  thread_local std::optional<Escrito> ultimo; // the last layout written on this thread
  if (ultimo && sameText(ultimo->layout, *this))
    return ultimo->text;
  // Enums go out as their integers, so the enumerators' numbers are part of the saved format:
  // renumbering them would change what saved layouts mean.
  QJsonArray cols;
  for (const GridColumn &c : columns) {
    cols.append(QJsonObject{
        {QStringLiteral("key"), c.key},
        {QStringLiteral("dataField"), c.dataField},
        {QStringLiteral("caption"), c.caption},
        {QStringLiteral("description"), c.description},
        {QStringLiteral("sqlSource"), c.sqlSource},
        {QStringLiteral("width"), c.width},
        {QStringLiteral("position"), c.position},
        {QStringLiteral("visible"), c.visible},
        {QStringLiteral("format"), c.format},
        {QStringLiteral("groupPrefix"), c.groupPrefix},
        {QStringLiteral("groupFormat"), c.groupFormat},
        {QStringLiteral("aggregate"), int(c.aggregate)},
        {QStringLiteral("totalFormat"), c.totalFormat},
        {QStringLiteral("headerAlignment"), int(c.headerAlignment)},
        {QStringLiteral("textAlignment"), int(c.textAlignment)},
        {QStringLiteral("editKind"), int(c.editKind)},
        {QStringLiteral("filterText"), c.filterText},
    });
  }
  // The names here are what fromJson() looks up. groupByBoxVisible is saved as groupByBox, for
  // one; a rename on one side alone would lose the setting and read the default.
  const QJsonObject grid{
      {QStringLiteral("headersVisible"), headersVisible},
      {QStringLiteral("frozenColumns"), frozenColumns},
      {QStringLiteral("viewMode"), int(viewMode)},
      {QStringLiteral("totalsRow"), totalsRow},
      {QStringLiteral("gridLines"), int(gridLines)},
      {QStringLiteral("groupByBox"), groupByBoxVisible},
      {QStringLiteral("headerHeight"), headerHeight},
      {QStringLiteral("rowHeight"), rowHeight},
      {QStringLiteral("headerFont"), headerFont},
      {QStringLiteral("rowFont"), rowFont},
      {QStringLiteral("textColour"), textColour},
      {QStringLiteral("backColour"), backColour},
      {QStringLiteral("headerTextColour"), headerTextColour},
  };
  const QJsonObject pr{
      {QStringLiteral("header1"), print.header1},
      {QStringLiteral("header2"), print.header2},
      {QStringLiteral("header3"), print.header3},
      {QStringLiteral("footer1"), print.footer1},
      {QStringLiteral("footer2"), print.footer2},
      {QStringLiteral("marginTop"), print.marginTop},
      {QStringLiteral("marginBottom"), print.marginBottom},
      {QStringLiteral("marginLeft"), print.marginLeft},
      {QStringLiteral("marginRight"), print.marginRight},
      {QStringLiteral("headerDistance"), print.headerDistance},
      {QStringLiteral("footerDistance"), print.footerDistance},
      {QStringLiteral("pageWidth"), print.pageWidth},
      {QStringLiteral("pageHeight"), print.pageHeight},
      {QStringLiteral("orientation"), print.orientation},
      {QStringLiteral("pageSetting"), print.pageSetting},
      {QStringLiteral("repeatHeaders"), print.repeatHeaders},
      {QStringLiteral("fitColumns"), print.fitColumns},
  };
  const QJsonObject root{
      {QStringLiteral("format"), kFormat},
      {QStringLiteral("version"), Version},
      {QStringLiteral("columns"), cols},
      {QStringLiteral("groups"), levelsToJson(groups)},
      {QStringLiteral("sorts"), levelsToJson(sorts)},
      {QStringLiteral("grid"), grid},
      {QStringLiteral("print"), pr},
  };
  ultimo = Escrito{*this, QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact))};
  return ultimo->text;
}

// On failure `out` stays as it was and the message goes to `error` if given; on success `error` is
// not touched.
bool GridLayout::fromJson(const QString &text, GridLayout &out, QString *error) {
  auto fail = [&](const QString &m) {
    if (error)
      *error = m;
    return false;
  };
  thread_local std::optional<Escrito> ultimo; // the last text read whole on this thread
  // The match is on the exact text: the same JSON with other spacing is parsed again.
  if (ultimo && ultimo->text == text) {
    out = ultimo->layout;
    return true;
  }
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject())
    return fail(QStringLiteral("O texto da vista não é uma configuração de grelha válida."));
  const QJsonObject root = doc.object();
  // The version needs only to be a number; its value is not compared.
  if (root.value(QStringLiteral("format")).toString() != kFormat || !root.value(QStringLiteral("version")).isDouble())
    return fail(QStringLiteral("O texto da vista não é uma configuração de grelha válida."));
  // A later version only adds entries; what this version knows is read and the rest ignored.
  GridLayout l;
  // A missing columns entry gives an empty array and so a layout with no columns, not a failure.
  for (const QJsonValue &cv : root.value(QStringLiteral("columns")).toArray()) {
    const QJsonObject o = cv.toObject();
    GridColumn c;
    c.key = o.value(QStringLiteral("key")).toString();
    if (c.key.isEmpty())
      continue;
    c.dataField = o.value(QStringLiteral("dataField")).toString();
    c.caption = o.value(QStringLiteral("caption")).toString();
    c.description = o.value(QStringLiteral("description")).toString();
    c.sqlSource = o.value(QStringLiteral("sqlSource")).toString();
    // A missing width keeps the default of a new GridColumn, and a negative one such as -20
    // becomes 0.
    c.width = qMax(0, o.value(QStringLiteral("width")).toInt(c.width));
    c.position = o.value(QStringLiteral("position")).toInt(-1);
    c.visible = o.value(QStringLiteral("visible")).toBool(true);
    c.format = o.value(QStringLiteral("format")).toString();
    c.groupPrefix = o.value(QStringLiteral("groupPrefix")).toString();
    c.groupFormat = o.value(QStringLiteral("groupFormat")).toString();
    // The list leaves out 6, so a saved 6 reads as None. An enumerator not listed here would be
    // written by toJson() but lost on reading.
    c.aggregate = enumIn(o, "aggregate", GridAggregate::None, {0, 1, 2, 3, 4, 5, 7});
    c.totalFormat = o.value(QStringLiteral("totalFormat")).toString();
    c.headerAlignment = enumIn(o, "headerAlignment", GridAlignment::Left, {0, 1, 2});
    c.textAlignment = enumIn(o, "textAlignment", GridAlignment::Left, {0, 1, 2});
    c.editKind = enumIn(o, "editKind", GridEditKind::None, {0, 1, 2, 3, 4, 5});
    c.filterText = o.value(QStringLiteral("filterText")).toString();
    l.columns.append(c);
  }
  l.groups = levelsFromJson(root.value(QStringLiteral("groups")));
  l.sorts = levelsFromJson(root.value(QStringLiteral("sorts")));
  const QJsonObject g = root.value(QStringLiteral("grid")).toObject();
  l.headersVisible = g.value(QStringLiteral("headersVisible")).toBool(true);
  l.frozenColumns = qMax(0, g.value(QStringLiteral("frozenColumns")).toInt());
  l.viewMode = enumIn(g, "viewMode", GridViewMode::Table, {0, 1});
  // Only 2 is kept; another number, such as 1, reads as 0.
  l.totalsRow = g.value(QStringLiteral("totalsRow")).toInt() == 2 ? 2 : 0;
  l.gridLines = enumIn(g, "gridLines", GridLines::All, {-1, 0, 1, 2});
  l.groupByBoxVisible = g.value(QStringLiteral("groupByBox")).toBool();
  l.headerHeight = qMax(0, g.value(QStringLiteral("headerHeight")).toInt());
  l.rowHeight = qMax(0, g.value(QStringLiteral("rowHeight")).toInt());
  l.headerFont = g.value(QStringLiteral("headerFont")).toString();
  l.rowFont = g.value(QStringLiteral("rowFont")).toString();
  l.textColour = g.value(QStringLiteral("textColour")).toString();
  l.headerTextColour = g.value(QStringLiteral("headerTextColour")).toString();
  l.backColour = g.value(QStringLiteral("backColour")).toString();
  const QJsonObject p = root.value(QStringLiteral("print")).toObject();
  // A default Print supplies the value for each missing number or flag. Unlike the grid heights
  // above, these numbers are taken as they stand, negative ones included.
  Print d;
  l.print.header1 = p.value(QStringLiteral("header1")).toString();
  l.print.header2 = p.value(QStringLiteral("header2")).toString();
  l.print.header3 = p.value(QStringLiteral("header3")).toString();
  l.print.footer1 = p.value(QStringLiteral("footer1")).toString();
  l.print.footer2 = p.value(QStringLiteral("footer2")).toString();
  l.print.marginTop = p.value(QStringLiteral("marginTop")).toInt(d.marginTop);
  l.print.marginBottom = p.value(QStringLiteral("marginBottom")).toInt(d.marginBottom);
  l.print.marginLeft = p.value(QStringLiteral("marginLeft")).toInt(d.marginLeft);
  l.print.marginRight = p.value(QStringLiteral("marginRight")).toInt(d.marginRight);
  l.print.headerDistance = p.value(QStringLiteral("headerDistance")).toInt(d.headerDistance);
  l.print.footerDistance = p.value(QStringLiteral("footerDistance")).toInt(d.footerDistance);
  l.print.pageWidth = p.value(QStringLiteral("pageWidth")).toInt(d.pageWidth);
  l.print.pageHeight = p.value(QStringLiteral("pageHeight")).toInt(d.pageHeight);
  l.print.orientation = p.value(QStringLiteral("orientation")).toInt(d.orientation);
  l.print.pageSetting = p.value(QStringLiteral("pageSetting")).toInt(d.pageSetting);
  l.print.repeatHeaders = p.value(QStringLiteral("repeatHeaders")).toBool(d.repeatHeaders);
  l.print.fitColumns = p.value(QStringLiteral("fitColumns")).toBool(d.fitColumns);
  // Kept only now that the whole text has been read, so a text that failed is parsed again and
  // fails again.
  ultimo = Escrito{l, text};
  out = l;
  return true;
}

// A linear search without regard to case: the first match wins if two keys differ only in case.
// The pointer leads into `columns` and must not be used after that list is changed; an unknown key
// gives nullptr.
const GridColumn *GridLayout::column(const QString &key) const {
  for (const GridColumn &c : columns)
    if (c.key.compare(key, Qt::CaseInsensitive) == 0)
      return &c;
  return nullptr;
}
