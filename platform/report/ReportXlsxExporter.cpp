#include "ReportXlsxExporter.h"
#include "ReportExportFile.h"
#include "ReportFormat.h"
#include "ReportTextLines.h"
#include "platform/sys/NumberSeparators.h"

#include <QFile>
#include <QLocale>
#include <map>
#include <set>
#include <xlsxwriter.h>

namespace {

bool isNumeric(const QVariant &v) {
  const int id = v.metaType().id();
  return id == qMetaTypeId<Money>() || id == QMetaType::Int || id == QMetaType::UInt || id == QMetaType::LongLong ||
         id == QMetaType::ULongLong || id == QMetaType::Double || id == QMetaType::Float;
}

} // namespace

bool ReportXlsxExporter::write(const ReportDocument &doc, const QString &path, QString *error, int fromPage,
                               int toPage) {
  if (!ReportTextLines::clampRange(doc, fromPage, toPage)) {
    ReportExportFile::fail(error, ReportExportFile::emptyMessage());
    return false;
  }
  const auto lines = ReportTextLines::of(doc, fromPage, toPage);
  std::set<int> lefts;
  for (const auto &line : lines)
    for (const ReportPrimitive *p : line.cells)
      lefts.insert(p->rect.x());
  std::map<int, lxw_col_t> column;
  for (int x : lefts)
    column.emplace(x, lxw_col_t(column.size()));

  const QByteArray file = QFile::encodeName(path);
  lxw_workbook *wb = workbook_new(file.constData());
  if (!wb) {
    ReportExportFile::fail(error, QStringLiteral("Não foi possível criar o ficheiro %1.").arg(path));
    return false;
  }
  lxw_worksheet *ws = workbook_add_worksheet(wb, "Folha1");
  std::map<std::pair<bool, QString>, lxw_format *> formats;
  auto formatFor = [&](bool bold, const QString &numFormat) -> lxw_format * {
    const auto key = std::make_pair(bold, numFormat);
    auto it = formats.find(key);
    if (it != formats.end())
      return it->second;
    lxw_format *f = workbook_add_format(wb);
    if (bold)
      format_set_bold(f);
    if (!numFormat.isEmpty())
      format_set_num_format(f, numFormat.toUtf8().constData());
    formats.emplace(key, f);
    return f;
  };

  const QString decimal = QLocale().decimalPoint();
  const QString group = NumberSeparators::group();
  lxw_row_t row = 0;
  for (const auto &line : lines) {
    for (const ReportPrimitive *p : line.cells) {
      const lxw_col_t col = column.at(p->rect.x());
      const auto money = isNumeric(p->value) ? ReportFormat::toMoney(p->value) : std::nullopt;
      if (money) {
        const qsizetype dot = p->text.lastIndexOf(decimal);
        int decimals = 0;
        if (dot >= 0)
          while (dot + 1 + decimals < p->text.size() && p->text.at(dot + 1 + decimals).isDigit())
            ++decimals;
        QString fmt = p->text.contains(group) ? QStringLiteral("#,##0") : QStringLiteral("0");
        if (decimals > 0)
          fmt += u'.' + QString(decimals, u'0');
        worksheet_write_number(ws, row, col, money->toDouble(), formatFor(p->font.bold(), fmt));
      } else {
        worksheet_write_string(ws, row, col, p->text.toUtf8().constData(), formatFor(p->font.bold(), QString()));
      }
    }
    ++row;
  }
  // Each column as wide as the gap to the next left edge (about 105 twips a character).
  for (auto it = column.begin(); it != column.end(); ++it) {
    auto next = std::next(it);
    const int span = next == column.end() ? 1440 : next->first - it->first;
    worksheet_set_column(ws, it->second, it->second, qMax(2.0, span / 105.0), nullptr);
  }
  const lxw_error rc = workbook_close(wb);
  if (rc != LXW_NO_ERROR) {
    ReportExportFile::fail(error,
                           QStringLiteral("Não foi possível gravar o ficheiro %1: %2").arg(path, lxw_strerror(rc)));
    return false;
  }
  return true;
}
