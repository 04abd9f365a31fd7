#pragma once
// What a report's format handler gets before a band is placed: the band's
// section (its controls already bound to the row, free to be changed), the
// row, the group level and whether a group header is being repeated at the
// top of a following page. Changes to the section's controls persist to the
// next time the section is formatted, so a handler sets what it needs each time.
#include "ReportSection.h"

#include <functional>

class ReportFormatEvent {
public:
  enum class Band { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

  ReportFormatEvent(Band band, ReportSection &section, int groupLevel, bool repeated, int page,
                    std::function<QVariant(const QString &)> row, QStringList &bookmarks)
      : band_(band), section_(section), groupLevel_(groupLevel), repeated_(repeated), page_(page), row_(std::move(row)),
        bookmarks_(bookmarks) {}

  Band band() const { return band_; }
  ReportSection &section() { return section_; }
  ReportControl *control(const QString &name) { return section_.control(name); }
  int groupLevel() const { return groupLevel_; } // 0 outermost; -1 outside groups
  bool repeated() const { return repeated_; }
  int page() const { return page_; } // the page being filled, from 1
  QVariant value(const QString &column) const { return row_ ? row_(column) : QVariant(); }
  // A table-of-contents entry pointing at the page where this band lands;
  // levels of the path are separated by "\".
  void addBookmark(const QString &path) { bookmarks_.append(path); }
  // Run once the band has been placed on its page, with that page's number;
  // never for a band that is not printed.
  void afterPrint(std::function<void(int page)> done) { afterPrint_.append(std::move(done)); }
  QList<std::function<void(int)>> takeAfterPrint() { return std::move(afterPrint_); }

private:
  Band band_;
  ReportSection &section_;
  int groupLevel_;
  bool repeated_;
  int page_;
  std::function<QVariant(const QString &)> row_;
  QStringList &bookmarks_;
  QList<std::function<void(int)>> afterPrint_;
};
