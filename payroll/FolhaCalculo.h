#pragma once
// The cells of one sheet of a workbook a user hands in: .xlsx and .ods (zip
// packages read through ArquivoZip) and .csv (UTF-8, fields split by ";" when the
// first line has one, else by ","). A cell keeps its text and whether the
// workbook stored it as a number; then its text is the value as the sheet
// shows it, in plain decimals with "." (a cell formatted as a percentage,
// stored as 0.115, reads "11.5"; "1.5E-3" reads "0.0015"). Nothing is
// guessed: a file that cannot be read whole is refused with the reason, and
// so is a cell past the last row or column a sheet can have.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace FolhaCalculo {

// The extent of a sheet in the spreadsheet programs: a position past it is
// not a sheet's, whatever the file says.
inline constexpr int MaxLinhas = 1048576;
inline constexpr int MaxColunas = 16384;
// Cells kept of one sheet (a cell repeated over rows and columns counts once
// per place): a file that asks for more is refused, not read into memory.
inline constexpr int MaxCelulas = 2000000;

struct Celula {
  QString texto;
  bool numero = false;
};

// The cells that hold something, by row and column (0-based: sheet row 1 is
// row 0). Only those are kept, so a cell far down or right costs no more
// than one near the top.
class Folha {
public:
  // Rows up to the last one that holds a cell.
  int linhas() const { return m_linhas; }
  bool isEmpty() const { return m_celulas == 0; }
  qsizetype celulas() const { return m_celulas; }
  // An empty cell where the sheet has none.
  Celula celula(int linha, int coluna) const;
  void poe(int linha, int coluna, const Celula &c);
  void clear();

private:
  // Each row's cells by column, in order (a sheet gives them left to right).
  using Linha = QList<QPair<int, Celula>>;
  QHash<int, Linha> m_porLinha;
  qsizetype m_celulas = 0;
  int m_linhas = 0;
};

// Reads the sheet of that name (empty: the first one) of the file.
bool Le(const QString &caminho, const QString &nomeFolha, Folha &folha, QString &erro);

// "A", "B", ... "AA" for a column number counted from 1.
QString LetraColuna(int coluna);

// A number as a workbook stores it ("-1.5", "2E-3", "1.15E+2") in plain
// decimals, its point moved `casas` places to the right ("0.115" with 2:
// "11.5"), without rounding. Empty for a text that is not such a number;
// "fora" is set when its exponent puts it past any amount.
QString DecimalSemExpoente(const QString &numero, int casas, bool *fora = nullptr);

} // namespace FolhaCalculo
