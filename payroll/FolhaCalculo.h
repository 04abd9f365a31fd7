#pragma once
// The cells of one sheet of a workbook a user hands in: .xlsx and .ods (zip
// packages read through QuaZip) and .csv (UTF-8, fields split by ";" when the
// first line has one, else by ","). A cell keeps its text and whether the
// workbook stored it as a number (then its text is the number in the
// workbook's own form, "." for the decimals). Nothing is guessed: a file that
// cannot be read whole is refused with the reason.
#include <QString>
#include <QVector>

namespace FolhaCalculo {

struct Celula {
  QString texto;
  bool numero = false;
};
// Row r, column c of the sheet (0-based: sheet row 1 is folha[0]); rows may be shorter than others.
using Folha = QVector<QVector<Celula>>;

// Reads the sheet of that name (empty: the first one) of the file.
bool Le(const QString &caminho, const QString &nomeFolha, Folha &folha, QString &erro);

// "A", "B", ... "AA" for a column number counted from 1.
QString LetraColuna(int coluna);

} // namespace FolhaCalculo
