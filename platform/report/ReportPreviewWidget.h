#pragma once
// The report viewer: runs a report, shows one page at a time with zoom (a
// percentage, the page width or the whole page), moves between pages, shows
// the table of contents, prints and exports.
#include "Report.h"
#include "ReportDocument.h"

#include <QWidget>
#include <memory>

class QPrinter;
class QScrollArea;
class QSplitter;
class QTreeWidget;
class ReportPageView;

class ReportPreviewWidget : public QWidget {
  Q_OBJECT
public:
  static constexpr int FitWidth = -1;
  static constexpr int FitPage = -2;
  static constexpr int MinZoom = 10;
  static constexpr int MaxZoom = 800;

  explicit ReportPreviewWidget(QWidget *parent = nullptr);
  ~ReportPreviewWidget() override;

  // Takes the report and runs it once control returns to the event loop;
  // loadFinished() tells when its pages are ready.
  void runReport(std::shared_ptr<Report> report);
  // Shows pages already laid out.
  void setDocument(ReportDocument doc);
  Report *report() const { return report_.get(); }
  const ReportDocument &document() const { return doc_; }
  bool isLoaded() const { return loaded_; }

  int pageCount() const { return doc_.pageCount(); }
  int currentPage() const { return current_; } // from 0
  // Out-of-range pages are ignored.
  void setCurrentPage(int page);

  // A percentage (10 to 800), FitWidth or FitPage.
  int zoom() const { return zoom_; }
  void setZoom(int zoom);
  // The percentage actually shown, also while fitted.
  int zoomPercent() const;

  bool isContentsVisible() const;
  void setContentsVisible(bool visible);

  QPrinter &printer();
  // The printer the pages print on from now (the default one when none).
  void setPrinter(std::unique_ptr<QPrinter> printer);
  // Prints every page without a dialog, or with the print dialog where the
  // pages are chosen. False when nothing was printed; error then says why
  // (empty when the clerk cancelled the dialog). A printer that could not
  // start is dropped, so the next print begins on a fresh one.
  bool print(bool withDialog, QString *error = nullptr);
  bool pageSetup();
  bool exportTo(const QString &format, const QString &path, QString *error = nullptr, int fromPage = 1,
                int toPage = -1) const;

signals:
  void loadFinished();
  void currentPageChanged(int page);
  void zoomChanged(int zoom);

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void load();
  void refresh();
  void fillContents();
  qreal basePixelsPerTwip() const;

  std::shared_ptr<Report> report_;
  ReportDocument doc_;
  bool loaded_ = false;
  int current_ = 0;
  int zoom_ = 100;
  QSplitter *splitter_;
  QTreeWidget *contents_;
  QScrollArea *scroll_;
  ReportPageView *view_;
  std::unique_ptr<QPrinter> printer_;
};
