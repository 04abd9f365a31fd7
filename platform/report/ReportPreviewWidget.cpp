#include "ReportPreviewWidget.h"
#include "ReportExporter.h"
#include "ReportPageView.h"
#include "ReportPrinter.h"
#include "ReportTextLines.h"

#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The printer set up for the pages shown, when there are pages.
void preparaImpressora(QPrinter *printer, bool carregado, const ReportDocument &doc) {
  if (printer && carregado)
    ReportPrinter::setUp(*printer, doc);
}

} // namespace

ReportPreviewWidget::ReportPreviewWidget(QWidget *parent) : QWidget(parent) {
  auto *layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  splitter_ = new QSplitter(this);
  contents_ = new QTreeWidget(splitter_);
  contents_->setObjectName(QStringLiteral("contents"));
  contents_->setHeaderHidden(true);
  contents_->hide();
  scroll_ = new QScrollArea(splitter_);
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  view_ = new ReportPageView;
  view_->setObjectName(QStringLiteral("page"));
  scroll_->setWidget(view_);
  scroll_->setWidgetResizable(false);
  scroll_->setFocusPolicy(Qt::StrongFocus);
  splitter_->addWidget(contents_);
  splitter_->addWidget(scroll_);
  splitter_->setStretchFactor(1, 1);
  layout->addWidget(splitter_);
  connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
    const int page = item->data(0, Qt::UserRole).toInt();
    if (page > 0)
      setCurrentPage(page - 1);
  });
}

ReportPreviewWidget::~ReportPreviewWidget() = default;

void ReportPreviewWidget::runReport(std::shared_ptr<Report> report) {
  report_ = std::move(report);
  loaded_ = false;
  QTimer::singleShot(0, this, &ReportPreviewWidget::load);
}

void ReportPreviewWidget::load() {
  if (!report_ || loaded_)
    return;
  setDocument(report_->run());
}

void ReportPreviewWidget::setDocument(ReportDocument doc) {
  doc_ = std::move(doc);
  loaded_ = true;
  current_ = 0;
  preparaImpressora(printer_.get(), loaded_, doc_);
  fillContents();
  refresh();
  emit currentPageChanged(current_);
  emit loadFinished();
}

void ReportPreviewWidget::fillContents() {
  contents_->clear();
  QHash<QString, QTreeWidgetItem *> byPath;
  for (const auto &b : doc_.bookmarks) {
    const QStringList levels = b.path.split(u'\\');
    QString path;
    QTreeWidgetItem *parent = nullptr;
    for (const QString &level : levels) {
      path += u'\\' + level;
      QTreeWidgetItem *item = byPath.value(path);
      if (!item) {
        item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
        item->setText(0, level);
        item->setData(0, Qt::UserRole, b.page);
        byPath.insert(path, item);
      }
      parent = item;
    }
  }
}

void ReportPreviewWidget::setCurrentPage(int page) {
  if (page < 0 || page >= pageCount() || page == current_)
    return;
  current_ = page;
  refresh();
  scroll_->verticalScrollBar()->setValue(0);
  emit currentPageChanged(current_);
}

qreal ReportPreviewWidget::basePixelsPerTwip() const {
  return logicalDpiX() / 1440.0;
}

int ReportPreviewWidget::zoomPercent() const {
  if (zoom_ > 0)
    return zoom_;
  const QSize page = doc_.page.pageSize();
  if (page.isEmpty())
    return 100;
  const QSize area = scroll_->viewport()->size() - QSize(2 * ReportPageView::Gap, 2 * ReportPageView::Gap);
  qreal fit = area.width() / (page.width() * basePixelsPerTwip());
  if (zoom_ == FitPage)
    fit = qMin(fit, area.height() / (page.height() * basePixelsPerTwip()));
  return qBound(MinZoom, int(fit * 100), MaxZoom);
}

void ReportPreviewWidget::setZoom(int zoom) {
  if (zoom != FitWidth && zoom != FitPage)
    zoom = qBound(MinZoom, zoom, MaxZoom);
  if (zoom == zoom_)
    return;
  zoom_ = zoom;
  refresh();
  emit zoomChanged(zoom_);
}

void ReportPreviewWidget::refresh() {
  const ReportPage *page = current_ < pageCount() ? &doc_.pages.at(current_) : nullptr;
  view_->setPage(page, doc_.page.pageSize(), basePixelsPerTwip() * zoomPercent() / 100.0);
}

void ReportPreviewWidget::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (zoom_ < 0)
    refresh();
}

bool ReportPreviewWidget::isContentsVisible() const {
  return !contents_->isHidden();
}

void ReportPreviewWidget::setContentsVisible(bool visible) {
  contents_->setVisible(visible);
  if (zoom_ < 0)
    refresh();
}

QPrinter &ReportPreviewWidget::printer() {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    preparaImpressora(printer_.get(), loaded_, doc_);
  }
  return *printer_;
}

void ReportPreviewWidget::setPrinter(std::unique_ptr<QPrinter> printer) {
  printer_ = std::move(printer);
  preparaImpressora(printer_.get(), loaded_, doc_);
}

namespace {
// A printer the pages can go to: a named printer of the system, or a file.
// (Without a print system Qt makes every printer a PDF one with no file.)
bool temDestino(const QPrinter &p) {
  if (p.outputFormat() == QPrinter::PdfFormat)
    return !p.outputFileName().isEmpty();
  return !p.printerName().isEmpty() && p.isValid();
}
} // namespace

bool ReportPreviewWidget::print(bool withDialog, QString *error) {
  if (!loaded_ || doc_.isEmpty())
    return false;
  QPrinter &p = printer();
  int from = 1, to = pageCount();
  if (withDialog) {
    QPrintDialog dialog(&p, window());
    dialog.setMinMax(1, pageCount());
    dialog.setFromTo(1, pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
      return false;
    if (p.printRange() == QPrinter::PageRange) {
      from = p.fromPage();
      to = p.toPage();
    } else if (p.printRange() == QPrinter::CurrentPage) {
      from = to = current_ + 1;
    }
  } else if (!temDestino(p)) {
    ReportExporter::fail(error, QStringLiteral("Não existe nenhuma impressora escolhida: escolha-a em \"Imprimir\"."));
    return false;
  }
  if (ReportPrinter::print(doc_, p, error, from, to)) {
    // The report hears of each page that went to the printer.
    if (report_ && ReportTextLines::clampRange(doc_, from, to))
      for (int page = from; page <= to; ++page)
        report_->pagePrinted(page);
    return true;
  }
  printer_.reset();
  return false;
}

bool ReportPreviewWidget::pageSetup() {
  QPageSetupDialog dialog(&printer(), window());
  return dialog.exec() == QDialog::Accepted;
}

bool ReportPreviewWidget::exportTo(const QString &format, const QString &path, QString *error, int fromPage,
                                   int toPage) const {
  return ReportExporter::exportTo(format, doc_, path, error, fromPage, toPage);
}
