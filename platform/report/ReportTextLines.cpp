#include "ReportTextLines.h"

#include <algorithm>

bool ReportTextLines::clampRange(const ReportDocument &doc, int &fromPage, int &toPage) {
  if (toPage < 1 || toPage > doc.pageCount())
    toPage = doc.pageCount();
  if (fromPage < 1)
    fromPage = 1;
  return fromPage <= toPage && doc.pageCount() > 0;
}

QList<ReportTextLines::Line> ReportTextLines::of(const ReportDocument &doc, int fromPage, int toPage) {
  QList<Line> out;
  if (!clampRange(doc, fromPage, toPage))
    return out;
  for (int i = fromPage - 1; i < toPage; ++i) {
    const ReportPage &page = doc.pages.at(i);
    QList<Line> lines;
    QHash<QPair<int, int>, qsizetype> index; // (band, top) -> line
    for (const ReportPrimitive &p : page.primitives) {
      if (p.kind != ReportPrimitive::Kind::Text || p.text.isEmpty())
        continue;
      const QPair<int, int> key(p.band, p.rect.y());
      auto it = index.constFind(key);
      if (it == index.constEnd()) {
        it = index.insert(key, lines.size());
        lines.append(Line{page.number, p.rect.y(), {}});
      }
      lines[it.value()].cells.append(&p);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.top < b.top; });
    for (Line &l : lines)
      std::stable_sort(l.cells.begin(), l.cells.end(),
                       [](const ReportPrimitive *a, const ReportPrimitive *b) { return a->rect.x() < b->rect.x(); });
    out.append(lines);
  }
  return out;
}
