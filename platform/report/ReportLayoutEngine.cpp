#include "ReportLayoutEngine.h"

#include "Report.h"
#include "ReportFormat.h"
#include "ReportPainter.h"
#include "ReportSummary.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace {

using Band = ReportFormatEvent::Band;

// The values of one row as read so far; while it is the cursor's current row
// any column can still be read, afterwards only those read before.
class Row {
public:
  // Columns are kept by the name as first asked, which is how the controls
  // ask for them row after row; another spelling finds them all the same.
  QVariant value(const QString &column) {
    auto it = values_.constFind(column);
    if (it != values_.constEnd())
      return it.value();
    // A name no column read at once answers to, found so on an earlier row, is
    // looked for among the row's other names alone.
    const bool ausente = ausentes_.contains(column);
    if (ausente) {
      for (const QString &outro : std::as_const(outros_))
        if (outro.compare(column, Qt::CaseInsensitive) == 0)
          return values_.value(outro);
    } else {
      for (it = values_.constBegin(); it != values_.constEnd(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
          return it.value();
    }
    if (!cursor_)
      return {};
    if (!ausente)
      ausentes_.insert(column);
    const QVariant v = cursor_->value(column);
    values_.insert(column, v);
    outros_ << column;
    return v;
  }
  // Reads the given columns at once, so that they stay readable once the
  // cursor has moved on (group footers show the last row of their group).
  // The columns differ from each other without regard to case.
  void attach(ReportCursor *c, const QStringList &columns) {
    cursor_ = c;
    values_.clear();
    outros_.clear();
    if (columns != colunas_) {
      colunas_ = columns;
      ausentes_.clear();
    }
    for (const QString &col : columns)
      values_.insert(col, c->value(col));
  }
  void detach() { cursor_ = nullptr; }
  bool isValid() const { return cursor_ || !values_.isEmpty(); }

private:
  ReportCursor *cursor_ = nullptr;
  QHash<QString, QVariant> values_;
  QStringList colunas_;    // the columns read at once
  QSet<QString> ausentes_; // names none of them answers to, in any spelling
  QStringList outros_;     // the names read since, on this row
};

struct Placed {
  QList<ReportPrimitive> prims;
  int height = 0;
  int opensGroup = -1;
  // A footer: the outermost group level that ends with it (the groups from
  // there in have no detail row left).
  int closesFrom = -1;
  bool breakBefore = false;
  bool breakAfter = false;
  bool keepWithNext = false;
  bool underlay = false; // the next band prints over this one, from its top
  bool detail = false;
  bool inColumns = false; // a group band printed in the detail's columns
  bool columnBefore = false;
  bool columnAfter = false;
  QStringList bookmarks;
  QList<std::function<void(int)>> afterPrint; // run with the page the band lands on
  QList<QPair<int, QVariant>> pageValues;     // (slot, value) a page summary takes once the band lands on a page
  QList<int> breaks;                          // tops of the band's page breaks, not yet cut (cutAtBreaks)
  bool pageBreakBefore = false;               // a piece of a band after one of its page breaks
  bool pageBreakAfter = false;                // a piece of a band before a page break that ends it
  bool splittable = false;                    // may be cut where the page ends (a band not kept together)
  QColor fill;                                // the band's own fill, behind its controls; invalid: none
  int fillWidth = 0;                          // how wide it is: the page's print width, or one column's
  QString section;
};

int topOf(const ReportPrimitive &p) {
  return p.kind == ReportPrimitive::Kind::Line ? qMin(p.line.y1(), p.line.y2()) : p.rect.y();
}

int bottomOf(const ReportPrimitive &p) {
  return p.kind == ReportPrimitive::Kind::Line ? qMax(p.line.y1(), p.line.y2()) + 1 : p.rect.y() + p.rect.height();
}

// Where a band not kept together is cut when only `room` is left on the page:
// at the top of the first control that does not fit, so that no control is
// cut; 0 when every control fits (the band then moves whole, as its blank
// rest has nothing to carry over) or not even the first does.
int cutWithin(const Placed &band, int room) {
  int cut = -1;
  for (const ReportPrimitive &p : band.prims)
    if (bottomOf(p) > room)
      cut = cut < 0 ? topOf(p) : qMin(cut, topOf(p));
  return qMax(0, qMin(cut, room));
}

// A band cut at its page breaks into the pieces between them: each primitive
// goes with the piece its top falls in (one at a break's top goes after it),
// moved up to that piece's top. A piece that prints nothing is left out, but
// the breaks around it still part the pieces kept. What a band does before it
// starts goes with its first piece; what it does after it ends, with its last.
QList<Placed> cutAtBreaks(Placed band) {
  QList<int> bounds{0};
  QList<int> at = band.breaks;
  std::sort(at.begin(), at.end());
  for (const int b : at)
    bounds << qBound(0, b, band.height);
  bounds << band.height;
  const int count = int(bounds.size()) - 1;
  QList<Placed> pieces(count);
  for (ReportPrimitive &p : band.prims) {
    int i = count - 1;
    while (i > 0 && bounds.at(i) > topOf(p))
      --i;
    p.rect.translate(0, -bounds.at(i));
    p.line.translate(0, -bounds.at(i));
    pieces[i].prims << std::move(p);
  }
  QList<int> kept;
  for (int i = 0; i < count; ++i)
    if (!pieces.at(i).prims.isEmpty())
      kept << i;
  if (kept.isEmpty())
    kept << 0;
  QList<Placed> out;
  for (const int i : kept) {
    Placed &p = pieces[i];
    p.height = bounds.at(i + 1) - bounds.at(i);
    p.detail = band.detail;
    p.inColumns = band.inColumns;
    p.pageBreakBefore = i > 0;
    p.splittable = band.splittable;
    p.closesFrom = band.closesFrom;
    p.fill = band.fill;
    p.fillWidth = band.fillWidth;
    p.section = band.section;
    out << std::move(p);
  }
  Placed &first = out.first();
  first.breakBefore = band.breakBefore;
  first.columnBefore = band.columnBefore;
  first.bookmarks = std::move(band.bookmarks);
  first.pageValues = std::move(band.pageValues);
  // A group opens with the header's last piece: the page its rest goes on to
  // does not repeat the header above it.
  Placed &last = out.last();
  last.opensGroup = band.opensGroup;
  last.pageBreakAfter = kept.last() < count - 1;
  last.breakAfter = band.breakAfter;
  last.columnAfter = band.columnAfter;
  last.afterPrint = std::move(band.afterPrint);
  last.underlay = band.underlay && !last.pageBreakAfter;
  last.keepWithNext = band.keepWithNext && !last.pageBreakAfter;
  return out;
}

struct Slot {
  int level = -1;         // the group level whose start resets it; -1: none
  bool perPage = false;   // takes the rows as they land on a page
  bool pageReset = false; // starts again on every page
  QString field;
  ReportSummary summary;
};

} // namespace

class ReportLayoutEngine::Run {
public:
  Run(ReportDefinition &def, const FormatHandler &handler, ReportCursor &cursor, bool strip = false)
      : def_(def), handler_(handler), cursor_(cursor), strip_(strip) {}

  ReportDocument go();
  int end() const { return y_; }

private:
  void collectSlots();
  Placed format(ReportSection &section, Band band, int level, bool repeated, Row &row);
  void bind(ReportSection &section, Row &row);
  void place(Placed band);
  void placeDetail(Placed band);
  void placeHeld(QList<Placed> &chain);
  void flushGroup();
  void endColumns();
  void put(Placed &band, int top, int dx = 0);
  void startPage();
  void finishPage();
  void newPage();
  // The headers the open groups repeat at the top of a page (columns: of a
  // further column), put from `top` at `dx`; gives where they end.
  int repeatHeaders(int top, int dx, bool column);
  void openGroups(int from);
  void closeGroups(int from);
  // A group that names no column holds every row.
  QVariant key(int level, Row &row) {
    const QString &f = def_.groups.at(level).field;
    return f.isEmpty() ? QVariant() : row.value(f);
  }

  ReportDefinition &def_;
  const FormatHandler &handler_;
  ReportCursor &cursor_;
  // A sub-report's strip: one page as long as its bands, no page header or footer.
  const bool strip_;
  ReportDocument doc_;
  ReportPage page_;
  bool pageOpen_ = false;
  int y_ = 0;
  int contentStart_ = 0;
  int bodyBottom_ = 0;
  int bandCounter_ = 0;
  bool breakPending_ = false;
  // The band before ended with a page break: what follows starts a new page,
  // even in the detail's columns.
  bool pageBreakPending_ = false;
  // Detail rows in columns: whether a run of them is open on this page, the
  // column (or place in the line) the next goes to, and the run's extent.
  bool inColumns_ = false;
  int column_ = 0;
  int columnTop_ = 0;
  int columnY_ = 0;
  int columnBottom_ = 0;
  bool columnPending_ = false; // the band before asked for a new column after it
  // The band being placed ends the groups from this level in (-1: none): a
  // page or column it starts holds no detail row of them.
  int closing_ = -1;
  QList<Placed> held_;
  // The pieces of a report header after its first page break: they print
  // after the page header of the pages that follow.
  QList<Placed> headerRest_;
  // A band printed under the next one: where the next one ends at the least.
  bool underlayOpen_ = false;
  int underlayBottom_ = 0;
  // A group kept whole: its level and its bands, laid out but not yet placed.
  int keepGroup_ = -1;
  QList<Placed> group_;
  QList<bool> open_;
  QList<Slot> slots_;
  QHash<const ReportControl *, int> slotOf_;
  QHash<const ReportSection *, int> sectionLevel_;
  Row rows_[2];
  Row *cur_ = &rows_[0];
  Row *prev_ = &rows_[1];
  Row *context_ = &rows_[0];      // the row page headers and footers see: the one whose bands are being placed
  QList<QPair<int, int>> tokens_; // (page index, primitive index) holding page tokens
  QStringList columns_;           // every column a control or a group reads
};

void ReportLayoutEngine::Run::collectSlots() {
  const int n = int(def_.groups.size());
  for (const ReportGroup &g : def_.groups)
    if (!g.field.isEmpty() && !columns_.contains(g.field, Qt::CaseInsensitive))
      columns_ << g.field;
  for (ReportSection *s : def_.allSections())
    for (const ReportControl &c : s->controls)
      if (!c.field.isEmpty() && !columns_.contains(c.field, Qt::CaseInsensitive))
        columns_ << c.field;
  for (int g = 0; g < n; ++g) {
    sectionLevel_.insert(&def_.groups[g].header, g);
    sectionLevel_.insert(&def_.groups[g].footer, g);
  }
  for (ReportSection *s : def_.allSections()) {
    for (const ReportControl &c : s->controls) {
      if (c.kind != ReportControl::Kind::Summary)
        continue;
      Slot slot;
      slot.summary = ReportSummary(c.summaryFunc);
      slot.field = c.field;
      const int groupLevel = n == 0                ? -1
                             : c.summaryGroup >= 0 ? qMin(c.summaryGroup, n - 1)
                                                   : sectionLevel_.value(s, n - 1);
      slot.perPage = c.summaryScope == ReportControl::SummaryScope::Page;
      if (c.summaryRunning == ReportControl::SummaryRunning::Group)
        slot.level = c.summaryScope == ReportControl::SummaryScope::Report ? -1 : groupLevel;
      else if (c.summaryRunning == ReportControl::SummaryRunning::None)
        slot.level = c.summaryScope == ReportControl::SummaryScope::Group ? groupLevel : -1;
      slot.pageReset = slot.perPage && c.summaryRunning == ReportControl::SummaryRunning::None;
      slotOf_.insert(&c, int(slots_.size()));
      slots_.append(slot);
    }
  }
}

void ReportLayoutEngine::Run::bind(ReportSection &section, Row &row) {
  for (ReportControl &c : section.controls) {
    switch (c.kind) {
    case ReportControl::Kind::Field:
      if (!c.field.isEmpty()) {
        c.value = row.value(c.field);
        c.text = ReportFormat::format(c.value, c.format);
      }
      break;
    case ReportControl::Kind::Summary: {
      const int i = slotOf_.value(&c, -1);
      c.value = i >= 0 ? slots_.at(i).summary.result() : QVariant();
      c.text = ReportFormat::format(c.value, c.format);
      break;
    }
    case ReportControl::Kind::CheckBox:
    case ReportControl::Kind::Image:
      if (!c.field.isEmpty())
        c.value = row.value(c.field);
      break;
    default:
      break;
    }
  }
}

namespace {

// A text's box, grown to the whole text where the control may grow.
QRect textBox(const ReportControl &c) {
  QRect r = c.rect;
  if (c.canGrow && c.angle == 0 && !c.text.isEmpty()) {
    const int need = ReportPainter::textHeight(c.font, c.text, r.width());
    if (need > r.height())
      r.setHeight(need);
  }
  return r;
}

// The text in its box, with the value it shows (a label's shows none).
void addText(const ReportControl &c, const QRect &r, ReportPrimitive &p, QList<ReportPrimitive> &prims) {
  const bool wrap = c.wordWrap || c.canGrow;
  p.kind = ReportPrimitive::Kind::Text;
  p.rect = r;
  p.text = c.text;
  p.value = c.kind == ReportControl::Kind::Label ? QVariant() : c.value;
  p.font = c.font;
  p.alignment = c.alignment;
  // A wrapped text taller than its box is set from the box's top: it
  // loses its last lines, never its first.
  if (wrap && c.angle == 0 && !(c.alignment & Qt::AlignTop) &&
      ReportPainter::textHeight(c.font, c.text, r.width()) > r.height())
    p.alignment = (c.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
  p.wordWrap = wrap;
  p.angle = c.angle;
  p.color = c.foreColor;
  prims << p;
}

// A line on each side of the box that has a border.
void addBorders(const ReportControl &c, const QRect &r, ReportPrimitive l, QList<ReportPrimitive> &prims) {
  l.kind = ReportPrimitive::Kind::Line;
  l.text.clear();
  l.value = QVariant();
  l.color = c.borderColor;
  l.penWidth = c.penWidth;
  const int x1 = r.x(), y1 = r.y(), x2 = r.x() + r.width(), y2 = r.y() + r.height();
  // Top, bottom, left, right: the order the lines are drawn in.
  const std::pair<ReportControl::Border, QLine> sides[] = {{ReportControl::TopBorder, QLine(x1, y1, x2, y1)},
                                                           {ReportControl::BottomBorder, QLine(x1, y2, x2, y2)},
                                                           {ReportControl::LeftBorder, QLine(x1, y1, x1, y2)},
                                                           {ReportControl::RightBorder, QLine(x2, y1, x2, y2)}};
  for (const auto &[side, line] : sides)
    if (c.borders & side) {
      l.line = line;
      prims << l;
    }
}

// A label, field or summary: its background, its text and its borders. Gives
// the bottom of its box.
int placeText(const ReportControl &c, ReportPrimitive p, QList<ReportPrimitive> &prims) {
  const QRect r = textBox(c);
  if (c.backColor.isValid()) {
    ReportPrimitive bg = p;
    bg.kind = ReportPrimitive::Kind::Rect;
    bg.rect = r;
    bg.color = QColor();
    bg.fill = c.backColor;
    prims << bg;
  }
  if (!c.text.isEmpty())
    addText(c, r, p, prims);
  // The border lines keep the text's settings but its text and value.
  if (c.borders != ReportControl::NoBorder)
    addBorders(c, r, p, prims);
  return r.y() + r.height();
}

// A check box: a square of at most 180 twips, placed in its box as aligned,
// ticked by a non-zero amount or a true value.
int placeCheckBox(const ReportControl &c, ReportPrimitive p, QList<ReportPrimitive> &prims) {
  const int side = qMin(qMin(c.rect.width(), c.rect.height()), 180);
  p.kind = ReportPrimitive::Kind::Rect;
  p.checkBox = true;
  p.value = ReportFormat::toMoney(c.value).has_value() ? QVariant(!ReportFormat::toMoney(c.value)->isZero())
                                                       : QVariant(c.value.toBool());
  int x = c.rect.x();
  if (c.alignment & Qt::AlignHCenter)
    x += (c.rect.width() - side) / 2;
  else if (c.alignment & Qt::AlignRight)
    x += c.rect.width() - side;
  p.rect = QRect(x, c.rect.y() + (c.rect.height() - side) / 2, side, side);
  p.color = c.foreColor;
  p.penWidth = c.penWidth;
  prims << p;
  return c.rect.y() + c.rect.height();
}

int placeLine(const ReportControl &c, ReportPrimitive p, QList<ReportPrimitive> &prims) {
  p.kind = ReportPrimitive::Kind::Line;
  p.line = c.line;
  p.color = c.foreColor;
  p.penWidth = c.penWidth;
  prims << p;
  return qMax(c.line.y1(), c.line.y2());
}

// A box: its border only where the control has one.
int placeRect(const ReportControl &c, ReportPrimitive p, QList<ReportPrimitive> &prims) {
  p.kind = ReportPrimitive::Kind::Rect;
  p.rect = c.rect;
  p.color = c.borders != ReportControl::NoBorder ? c.borderColor : QColor();
  p.fill = c.backColor;
  p.penWidth = c.penWidth;
  prims << p;
  return c.rect.y() + c.rect.height();
}

// A sub-report's strip, run at the control's width and moved to its place;
// the band grows to the strip's length.
int placeSubReport(const ReportControl &c, const QString &sectionName, QList<ReportPrimitive> &prims) {
  int inner = 0;
  if (c.subReport)
    for (ReportPrimitive &q : c.subReport->runStrip(c.rect.width(), inner)) {
      q.section = sectionName;
      q.rect.translate(c.rect.topLeft());
      q.line.translate(c.rect.topLeft());
      prims << std::move(q);
    }
  return c.rect.y() + qMax(c.rect.height(), inner);
}

// A picture: the control's own, or the one its field holds; none when empty.
int placeImage(const ReportControl &c, ReportPrimitive p, QList<ReportPrimitive> &prims) {
  p.kind = ReportPrimitive::Kind::Image;
  p.rect = c.rect;
  p.image = c.image;
  p.imageSizing = c.imageSizing;
  p.imageAlignment = c.imageAlignment;
  if (!c.field.isEmpty())
    p.image = QImage::fromData(c.value.toByteArray());
  if (!p.image.isNull())
    prims << p;
  return c.rect.y() + c.rect.height();
}

// One visible control's drawings into the band, and the bottom they reach;
// none for a page break, which only marks where the band is cut.
std::optional<int> placeControl(const ReportControl &c, const QString &sectionName, Placed &out) {
  ReportPrimitive p;
  p.section = sectionName;
  p.control = c.name;
  p.pageCondition = c.pageCondition;
  switch (c.kind) {
  case ReportControl::Kind::Label:
  case ReportControl::Kind::Field:
  case ReportControl::Kind::Summary:
    return placeText(c, p, out.prims);
  case ReportControl::Kind::CheckBox:
    return placeCheckBox(c, p, out.prims);
  case ReportControl::Kind::Line:
    return placeLine(c, p, out.prims);
  case ReportControl::Kind::Rect:
    return placeRect(c, p, out.prims);
  case ReportControl::Kind::SubReport:
    return placeSubReport(c, sectionName, out.prims);
  case ReportControl::Kind::PageBreak:
    out.breaks << c.rect.y();
    return std::nullopt;
  case ReportControl::Kind::Image:
    return placeImage(c, p, out.prims);
  }
  return std::nullopt;
}

// What the section asks of its band: its height (grown only where it may
// grow), printing under the next band, the detail's columns, and a new
// column or page before or after it.
void applySection(const ReportSection &section, int height, Placed &out) {
  out.height = section.canGrow ? height : section.height;
  out.underlay = section.underlayNext;
  out.splittable = !section.keepTogether;
  out.inColumns = section.columnLayout;
  out.columnBefore = section.newColumn == ReportSection::NewPage::Before ||
                     section.newColumn == ReportSection::NewPage::BeforeAndAfter;
  out.columnAfter =
      section.newColumn == ReportSection::NewPage::After || section.newColumn == ReportSection::NewPage::BeforeAndAfter;
  out.breakBefore =
      section.newPage == ReportSection::NewPage::Before || section.newPage == ReportSection::NewPage::BeforeAndAfter;
  out.breakAfter =
      section.newPage == ReportSection::NewPage::After || section.newPage == ReportSection::NewPage::BeforeAndAfter;
}

} // namespace

Placed ReportLayoutEngine::Run::format(ReportSection &section, Band band, int level, bool repeated, Row &row) {
  Placed out;
  bind(section, row);
  if (handler_) {
    ReportFormatEvent e(
        band, section, level, repeated, int(doc_.pages.size()) + 1,
        [&row](const QString &col) { return row.value(col); }, out.bookmarks);
    handler_(e);
    out.afterPrint = e.takeAfterPrint();
  }
  if (!section.visible) {
    out.height = -1;
    return out;
  }
  int height = section.height;
  const QString sectionName = section.name;
  // The band is at least as tall as its controls reach.
  for (const ReportControl &c : section.controls)
    if (c.visible)
      if (const std::optional<int> bottom = placeControl(c, sectionName, out))
        height = qMax(height, *bottom);
  applySection(section, height, out);
  if (section.backColor.isValid()) {
    // Across the print width; a band in the detail's columns, across one column.
    const ReportSection &d = def_.detail;
    const int shared = def_.printWidth > 0 ? def_.printWidth : def_.page.printableWidth();
    const bool inColumns = d.columnCount > 1 && (band == Band::Detail || section.columnLayout);
    out.fill = section.backColor;
    out.fillWidth = inColumns ? (shared - (d.columnCount - 1) * d.columnSpacing) / d.columnCount : shared;
    out.section = sectionName;
  }
  return out;
}

void ReportLayoutEngine::Run::put(Placed &band, int top, int dx) {
  for (const auto &[slot, value] : band.pageValues)
    slots_[slot].summary.add(value);
  const int left = def_.page.margins.left() + dx;
  const int id = bandCounter_++;
  if (band.fill.isValid() && band.height > 0 && band.fillWidth > 0) { // first, under its controls
    ReportPrimitive f;
    f.kind = ReportPrimitive::Kind::Rect;
    f.rect = QRect(left, top, band.fillWidth, band.height);
    f.color = QColor();
    f.fill = band.fill;
    f.band = id;
    f.section = band.section;
    page_.primitives.append(std::move(f));
  }
  for (ReportPrimitive &p : band.prims) {
    p.band = id;
    p.rect.translate(left, top);
    p.line.translate(left, top);
    if (p.kind == ReportPrimitive::Kind::Text &&
        (p.text.contains(ReportControl::PageToken) || p.text.contains(ReportControl::PageCountToken)))
      tokens_.append({int(doc_.pages.size()), int(page_.primitives.size())});
    page_.primitives.append(std::move(p));
  }
  for (const QString &b : band.bookmarks)
    doc_.bookmarks.append({b, page_.number});
  if (band.opensGroup >= 0)
    open_[band.opensGroup] = true;
  for (const auto &done : std::exchange(band.afterPrint, {}))
    done(page_.number);
}

void ReportLayoutEngine::Run::endColumns() {
  if (!inColumns_)
    return;
  inColumns_ = false;
  y_ = qMax(y_, columnBottom_);
}

void ReportLayoutEngine::Run::placeDetail(Placed band) {
  if (keepGroup_ >= 0) {
    band.detail = true;
    group_.append(std::move(band));
    return;
  }
  closing_ = band.closesFrom;
  if (!band.breaks.isEmpty() && band.height >= 0) {
    for (Placed &piece : cutAtBreaks(std::move(band)))
      placeDetail(std::move(piece));
    return;
  }
  const ReportSection &d = def_.detail;
  const int n = d.columnCount;
  if (n <= 1 || band.height < 0) {
    if (n <= 1)
      endColumns();
    place(std::move(band));
    return;
  }
  const int shared = def_.printWidth > 0 ? def_.printWidth : def_.page.printableWidth();
  const int width = (shared - (n - 1) * d.columnSpacing) / n;
  const auto offset = [&](int k) { return k * (width + d.columnSpacing); };
  const bool across = d.columnDirection == ReportSection::ColumnDirection::AcrossDown;
  const bool columnAfter = band.columnAfter;
  const bool newColumn = band.columnBefore || columnPending_;
  columnPending_ = false;
  if (inColumns_ && (band.pageBreakBefore || pageBreakPending_)) {
    inColumns_ = false;
    y_ = columnBottom_;
    newPage();
  }
  if (inColumns_) {
    if (across && column_ == 0) {
      // A new line of columns below the last one.
      columnTop_ = columnBottom_;
      if (columnTop_ + band.height > bodyBottom_) {
        inColumns_ = false;
        y_ = columnBottom_;
        newPage();
      }
    } else if (!across && (newColumn || columnY_ + band.height > bodyBottom_)) {
      // The column is full or a new one is asked for: the next one, or a new
      // page after the last.
      if (++column_ >= n) {
        inColumns_ = false;
        y_ = columnBottom_;
        newPage();
      } else {
        columnY_ = repeatHeaders(columnTop_, offset(column_), true);
        columnBottom_ = qMax(columnBottom_, columnY_);
      }
    }
  }
  if (!inColumns_) {
    // The first row of a run starts in the first column, as a band on its own.
    const int h = band.height;
    band.inColumns = false;
    place(std::move(band));
    inColumns_ = true;
    columnPending_ = columnAfter;
    column_ = across ? 1 % n : 0;
    columnTop_ = y_ - h;
    columnY_ = y_;
    columnBottom_ = y_;
    return;
  }
  const int top = across ? columnTop_ : columnY_;
  const int h = band.height;
  put(band, top, offset(column_));
  columnY_ = top + h;
  columnBottom_ = qMax(columnBottom_, columnY_);
  y_ = columnBottom_;
  breakPending_ = band.breakAfter || band.pageBreakAfter;
  pageBreakPending_ = band.pageBreakAfter;
  columnPending_ = columnAfter;
  if (across)
    column_ = (column_ + 1) % n;
}

void ReportLayoutEngine::Run::place(Placed band) {
  if (keepGroup_ >= 0) {
    group_.append(std::move(band));
    return;
  }
  closing_ = band.closesFrom;
  if (band.height < 0) {
    // A hidden band still opens its group, so that later pages know it is
    // running, and its row still counts in the page's totals.
    for (const auto &[slot, value] : band.pageValues)
      slots_[slot].summary.add(value);
    if (band.opensGroup >= 0)
      open_[band.opensGroup] = true;
    for (const QString &b : band.bookmarks)
      doc_.bookmarks.append({b, page_.number});
    return;
  }
  if (!band.breaks.isEmpty()) {
    for (Placed &piece : cutAtBreaks(std::move(band)))
      place(std::move(piece));
    return;
  }
  if (band.inColumns && def_.detail.columnCount > 1) {
    placeDetail(std::move(band));
    return;
  }
  endColumns();
  // Bands held for this one are not on the page yet: they go with it.
  const bool hasContent = y_ > contentStart_;
  if ((breakPending_ || band.breakBefore || band.pageBreakBefore) && hasContent)
    newPage();
  breakPending_ = false;
  pageBreakPending_ = false;
  if (band.splittable && !band.keepWithNext && held_.isEmpty() && y_ + band.height > bodyBottom_) {
    // Not kept together: what fits stays on this page, the rest starts the next.
    const int cut = cutWithin(band, bodyBottom_ - y_);
    if (cut > 0 && cut < band.height) {
      band.breaks = {cut};
      for (Placed &piece : cutAtBreaks(std::move(band)))
        place(std::move(piece));
      return;
    }
  }
  if (band.keepWithNext) {
    held_.append(std::move(band));
    return;
  }
  held_.append(std::move(band));
  int total = 0;
  for (const Placed &b : held_)
    total += b.height;
  if (y_ + total > bodyBottom_ && y_ > contentStart_)
    newPage();
  QList<Placed> chain = std::move(held_);
  held_.clear();
  placeHeld(chain);
  breakPending_ = chain.last().breakAfter || chain.last().pageBreakAfter;
  pageBreakPending_ = chain.last().pageBreakAfter;
}

void ReportLayoutEngine::Run::placeHeld(QList<Placed> &chain) {
  for (Placed &b : chain) {
    put(b, y_);
    if (b.underlay) {
      underlayOpen_ = true;
      underlayBottom_ = y_ + b.height;
      continue;
    }
    y_ += b.height;
    if (underlayOpen_)
      y_ = qMax(y_, underlayBottom_);
    underlayOpen_ = false;
  }
}

void ReportLayoutEngine::Run::flushGroup() {
  QList<Placed> bands = std::move(group_);
  group_.clear();
  keepGroup_ = -1;
  int total = 0;
  for (const Placed &b : bands)
    total += qMax(0, b.height);
  const int pageBody = bodyBottom_ - def_.page.margins.top() - (def_.pageHeader.visible ? def_.pageHeader.height : 0);
  if (y_ > contentStart_ && y_ + total > bodyBottom_ && total <= pageBody) {
    endColumns();
    closing_ = -1; // the group's own header starts the page
    newPage();
  }
  for (Placed &b : bands) {
    if (b.detail)
      placeDetail(std::move(b));
    else
      place(std::move(b));
  }
}

void ReportLayoutEngine::Run::startPage() {
  page_ = ReportPage();
  page_.number = int(doc_.pages.size()) + 1;
  pageOpen_ = true;
  inColumns_ = false;
  columnPending_ = false;
  pageBreakPending_ = false;
  underlayOpen_ = false;
  for (Slot &s : slots_)
    if (s.pageReset)
      s.summary.reset();
  y_ = def_.page.margins.top();
  const int pageHeight = def_.page.pageSize().height();
  bodyBottom_ = pageHeight - def_.page.margins.bottom();
  if (def_.pageFooter.visible)
    bodyBottom_ -= def_.pageFooter.height;
  if (strip_)
    bodyBottom_ = std::numeric_limits<int>::max() / 4;
  Row &row = *context_;
  if (page_.number == 1) {
    Placed rh = format(def_.reportHeader, Band::ReportHeader, -1, false, row);
    if (rh.height >= 0 && !rh.breaks.isEmpty()) {
      headerRest_ = cutAtBreaks(std::move(rh));
      rh = headerRest_.takeFirst();
      if (rh.pageBreakAfter || !headerRest_.isEmpty())
        rh.breakAfter = true;
    }
    if (rh.height >= 0) {
      put(rh, y_);
      y_ += rh.height;
      breakPending_ = rh.breakAfter;
    }
    if (breakPending_ && !strip_) {
      // A report header on a page of its own: the page header starts the next page.
      breakPending_ = false;
      contentStart_ = def_.page.margins.top();
      finishPage();
      startPage();
      return;
    }
  }
  Placed ph = strip_ ? Placed{} : format(def_.pageHeader, Band::PageHeader, -1, false, row);
  if (!strip_ && ph.height >= 0) {
    put(ph, y_);
    y_ += ph.height;
  }
  y_ = repeatHeaders(y_, 0, false);
  contentStart_ = y_;
}

int ReportLayoutEngine::Run::repeatHeaders(int top, int dx, bool column) {
  for (int g = 0; g < open_.size(); ++g) {
    const ReportGroup &grupo = def_.groups.at(g);
    if (!open_.at(g) || !grupo.repeatHeader || (column && !grupo.repeatInColumns))
      continue;
    if (grupo.repeatNeedsDetail && closing_ >= 0 && g >= closing_)
      continue;
    Placed gh = format(def_.groups[g].header, Band::GroupHeader, g, true, *context_);
    gh.bookmarks.clear();
    if (gh.height >= 0) {
      put(gh, top, dx);
      top += gh.height;
    }
  }
  return top;
}

void ReportLayoutEngine::Run::finishPage() {
  if (!pageOpen_)
    return;
  Row &row = *context_;
  Placed pf = strip_ ? Placed{} : format(def_.pageFooter, Band::PageFooter, -1, false, row);
  if (!strip_ && pf.height >= 0) {
    const int top = def_.page.pageSize().height() - def_.page.margins.bottom() - def_.pageFooter.height;
    put(pf, top);
  }
  doc_.pages.append(std::move(page_));
  pageOpen_ = false;
}

void ReportLayoutEngine::Run::newPage() {
  if (strip_)
    return; // a strip goes on below
  finishPage();
  startPage();
}

void ReportLayoutEngine::Run::closeGroups(int from) {
  // Footers belong to the last row of their group, and so does a header
  // repeated on the page a footer moves to.
  context_ = prev_;
  for (int g = int(def_.groups.size()) - 1; g >= from; --g) {
    Placed footer = format(def_.groups[g].footer, Band::GroupFooter, g, false, *prev_);
    footer.closesFrom = from;
    place(std::move(footer));
    if (g == keepGroup_) {
      // Its bands reopen the groups inside it as they land: they end here.
      flushGroup();
      for (int k = g + 1; k < open_.size(); ++k)
        open_[k] = false;
    }
    open_[g] = false;
  }
  context_ = cur_;
}

void ReportLayoutEngine::Run::openGroups(int from) {
  for (Slot &s : slots_)
    if (s.level >= from && s.level >= 0)
      s.summary.reset();
  // An outer header stays with an inner one that starts a page.
  QList<Placed> headers;
  for (int g = from; g < def_.groups.size(); ++g) {
    Placed b = format(def_.groups[g].header, Band::GroupHeader, g, false, *cur_);
    b.opensGroup = g;
    b.keepWithNext = def_.groups.at(g).keepWithFirstDetail;
    headers.append(std::move(b));
  }
  for (qsizetype i = 0; i < headers.size(); ++i) {
    const int g = from + int(i);
    if (keepGroup_ < 0 && def_.groups.at(g).keepTogether)
      keepGroup_ = g;
    for (qsizetype k = i + 1; k < headers.size(); ++k)
      if (headers.at(k).breakBefore && headers.at(k).height >= 0)
        headers[i].keepWithNext = true;
    place(std::move(headers[i]));
  }
}

ReportDocument ReportLayoutEngine::Run::go() {
  doc_.caption = def_.caption;
  doc_.page = def_.page;
  doc_.printerName = def_.printerName;
  open_ = QList<bool>(def_.groups.size(), false);
  collectSlots();
  const int n = int(def_.groups.size());

  bool have = cursor_.next();
  if (have)
    cur_->attach(&cursor_, columns_);
  startPage();
  for (Placed &piece : std::exchange(headerRest_, {}))
    place(std::move(piece));
  bool first = true;
  while (have) {
    context_ = cur_;
    int from = n;
    if (first) {
      from = 0;
    } else {
      for (int g = 0; g < n; ++g)
        if (key(g, *cur_) != key(g, *prev_)) {
          from = g;
          break;
        }
    }
    if (from < n) {
      if (!first)
        closeGroups(from);
      openGroups(from);
    }
    first = false;
    QList<QPair<int, QVariant>> pageValues;
    for (int i = 0; i < slots_.size(); ++i) {
      Slot &s = slots_[i];
      if (s.perPage)
        pageValues.append({i, cur_->value(s.field)});
      else
        s.summary.add(cur_->value(s.field));
    }
    Placed detail = format(def_.detail, Band::Detail, n - 1, false, *cur_);
    detail.pageValues = std::move(pageValues);
    placeDetail(std::move(detail));
    cur_->detach();
    std::swap(cur_, prev_);
    have = cursor_.next();
    if (have)
      cur_->attach(&cursor_, columns_);
    else
      *cur_ = Row();
  }
  if (!first)
    closeGroups(0);
  context_ = prev_;
  place(format(def_.reportFooter, Band::ReportFooter, -1, false, *prev_));
  if (!held_.isEmpty()) {
    QList<Placed> chain = std::move(held_);
    held_.clear();
    placeHeld(chain);
  }
  finishPage();

  const QString count = QString::number(doc_.pages.size());
  for (const auto &[pageIndex, primIndex] : tokens_) {
    ReportPage &pg = doc_.pages[pageIndex];
    ReportPrimitive &p = pg.primitives[primIndex];
    p.text.replace(ReportControl::PageToken, QString::number(pg.number)).replace(ReportControl::PageCountToken, count);
  }
  for (ReportPage &pg : doc_.pages) {
    const bool last = pg.number == doc_.pages.size();
    pg.primitives.removeIf([last](const ReportPrimitive &p) {
      return (p.pageCondition == ReportPrimitive::PageCondition::LastPage && !last) ||
             (p.pageCondition == ReportPrimitive::PageCondition::NotLastPage && last);
    });
  }
  return std::move(doc_);
}

ReportLayoutEngine::ReportLayoutEngine(ReportDefinition definition) : definition_(std::move(definition)) {}

ReportDocument ReportLayoutEngine::run(ReportCursor &cursor) {
  ReportDefinition working = definition_; // format handlers change the sections as they go
  Run r(working, handler_, cursor);
  return r.go();
}

QList<ReportPrimitive> ReportLayoutEngine::runStrip(ReportCursor &cursor, int width, int &height) {
  ReportDefinition working = definition_;
  working.page.margins = QMargins();
  working.printWidth = width;
  Run r(working, handler_, cursor, true);
  ReportDocument d = r.go();
  height = r.end();
  QList<ReportPrimitive> out;
  for (ReportPage &p : d.pages)
    out += std::move(p.primitives);
  return out;
}
