/*
 * Turns rows of cell texts into spreadsheet packages on disk by building the XML as strings and
 * zipping it, and also writes raw bytes to a file. Both package writers split a cell's text into
 * prefix and value, then choose a number or text cell by the same rule, so one Celulas should read
 * alike from either format. Success comes back as a bool for the caller to assert. The functions
 * share no state; each call builds its package from its arguments.
 */
#pragma once
// Spreadsheets written by the tests: .xlsx and .ods packages with the rows
// given (a cell that reads as a number stored as one) and .csv bytes.
#include "core/ArquivoZip.h"
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A cell is its text; a number is stored as one. A prefix says more:
// "%:0.115" a number stored so and formatted as a percentage (shown 11,50 %),
// "P:0.115" the same through a format of the workbook's own ("0.0%"),
// "#:1E+308" a number cell with that stored text as it is, "$:12.5" a text.
using Celulas = QList<QStringList>;

// Only one of the four known letters followed by a colon counts as a prefix, so "x:1" comes back
// whole, while "%:0.115" gives "0.115".
inline QString semPrefixo(const QString &t) {
  return t.size() > 1 && t.at(1) == QLatin1Char(':') && QStringLiteral("%P#$").contains(t.at(0)) ? t.mid(2) : t;
}
// A null QChar means no prefix; the writers test for it with isNull() before falling back on
// ehNumero.
inline QChar prefixo(const QString &t) {
  return semPrefixo(t) == t ? QChar() : t.at(0);
}

// A package of the given files.
inline bool escreveZip(const QString &caminho, const QList<QPair<QString, QByteArray>> &ficheiros) {
  // The fixed time stamp keeps the entries' date independent of the clock.
  return ArquivoZip::escreve(caminho, ficheiros, QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
}

inline bool ehNumero(const QString &t) {
  bool ok = false;
  t.toDouble(&ok);
  return ok;
}

// A workbook with the rows given (a cell that reads as a number is stored as
// one) in one sheet of that name.
inline bool escreveXlsx(const QString &caminho, const Celulas &linhas,
                        const QString &nomeFolha = QStringLiteral("DADOS")) {
  QByteArray folha = "<?xml version=\"1.0\"?><worksheet "
                     "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  QByteArray partilhados = "<?xml version=\"1.0\"?><sst>";
  // Index of the next shared text. It must advance once per <si> appended, since a cell refers to
  // its text by position; repeated texts get an entry each.
  int n = 0;
  for (int r = 0; r < linhas.size(); ++r) {
    folha += "<row r=\"" + QByteArray::number(r + 1) + "\">";
    for (int c = 0; c < linhas.at(r).size(); ++c) {
      const QString t = linhas.at(r).at(c);
      // An empty cell is left out, yet c still advances, so the cells after it keep their own
      // column in the reference.
      if (t.isEmpty())
        continue;
      // One letter per column, so a row may hold at most 26 cells (A to Z).
      const QByteArray ref = QString(QChar('A' + c)).toLatin1() + QByteArray::number(r + 1);
      const QChar p = prefixo(t);
      const QString v = semPrefixo(t);
      // The s value is a zero-based index into cellXfs of styles.xml below: 1 is the built-in
      // percentage format 10, 2 the custom format 164. Reordering the xf elements would change
      // what these cells show.
      const QByteArray estilo = p == QLatin1Char('%') ? " s=\"1\"" : p == QLatin1Char('P') ? " s=\"2\"" : "";
      // "$" forces a text and any other prefix a number; without a prefix the content decides. So
      // "12.5" is a number and "$:12.5" a text.
      if (p != QLatin1Char('$') && (!p.isNull() || ehNumero(t))) {
        folha += "<c r=\"" + ref + "\"" + estilo + "><v>" + v.toHtmlEscaped().toUtf8() + "</v></c>";
      } else {
        folha += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(n++) + "</v></c>";
        partilhados += "<si><t>" + v.toHtmlEscaped().toUtf8() + "</t></si>";
      }
    }
    folha += "</row>";
  }
  folha += "</sheetData></worksheet>";
  partilhados += "</sst>";
  return escreveZip(
      caminho, {{QStringLiteral("xl/workbook.xml"),
                 "<?xml version=\"1.0\"?><workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                 "relationships\"><sheets><sheet name=\"" +
                     nomeFolha.toHtmlEscaped().toUtf8() + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
                {QStringLiteral("xl/_rels/workbook.xml.rels"),
                 "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
                 "</Relationships>"},
                {QStringLiteral("xl/sharedStrings.xml"), partilhados},
                {QStringLiteral("xl/styles.xml"),
                 "<?xml version=\"1.0\"?><styleSheet><numFmts count=\"1\"><numFmt numFmtId=\"164\" "
                 "formatCode=\"0.0%\"/></numFmts><cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"10\" "
                 "applyNumberFormat=\"1\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>"},
                {QStringLiteral("xl/worksheets/sheet1.xml"), folha}});
}

inline bool escreveOds(const QString &caminho, const Celulas &linhas) {
  QByteArray c = "<?xml version=\"1.0\"?><office:document-content "
                 "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                 "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                 "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
                 "<table:table table:name=\"DADOS\">";
  for (const QStringList &l : linhas) {
    c += "<table:table-row>";
    for (const QString &t : l) {
      const QChar p = prefixo(t);
      // Escaping covers double quotes too, which matters because the value also goes inside a
      // quoted attribute.
      const QByteArray v = semPrefixo(t).toHtmlEscaped().toUtf8();
      // Cells here carry no reference, so an empty one must still be written to hold its column.
      // For percentages the visible text is the stored number unmoved, "0.115 %" for 0.115, so a
      // reader has to take the figure from office:value to arrive at 11.50.
      if (t.isEmpty())
        c += "<table:table-cell/>";
      else if (p == QLatin1Char('%') || p == QLatin1Char('P'))
        c += "<table:table-cell office:value-type=\"percentage\" office:value=\"" + v + "\"><text:p>" + v +
             " %</text:p></table:table-cell>";
      else if (p != QLatin1Char('$') && (!p.isNull() || ehNumero(t)))
        c += "<table:table-cell office:value-type=\"float\" office:value=\"" + v + "\"><text:p>" + v +
             "</text:p></table:table-cell>";
      else
        c += "<table:table-cell office:value-type=\"string\"><text:p>" + v + "</text:p></table:table-cell>";
    }
    c += "</table:table-row>";
  }
  // Closes with a large repeated block of empty cells, which must add no rows to what is read.
  c += "<table:table-row table:number-rows-repeated=\"1000\"><table:table-cell "
       "table:number-columns-repeated=\"1024\"/></table:table-row></table:table></office:spreadsheet></office:body>"
       "</office:document-content>";
  // The mimetype entry goes first, as the OpenDocument package format asks.
  return escreveZip(caminho, {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
                              {QStringLiteral("content.xml"), c}});
}

// Opened without text mode, so line endings reach the file exactly as given; a short write counts
// as failure.
inline bool escreveCsv(const QString &caminho, const QByteArray &texto) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
}

// A heading and three data rows, without prefixes: "x" and "TEXT1" become text cells, while the
// figures, headings "0" to "5" included, become number cells.
inline const Celulas kBoa{{"Controlo", "Limite", "0", "1", "2", "3", "4", "5"},
                          {"x", "800", "0", "0", "0", "0", "0", "0"},
                          {"x", "1200.5", "11.5", "10", "9", "8", "7", "6"},
                          {"TEXT1", "0", "20", "19", "18", "17", "16", "15"}};
