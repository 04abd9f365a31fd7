#pragma once
// The file of official IRS withholding tables (CSV, one row per bracket line
// of each edition; resources/irs/README.md gives its columns): reading and
// checking it whole before anything is written. A file with any fault is
// refused with a Portuguese message naming the line and the column.
#include "LinhaTabelaIRS.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TabelasIRSFicheiro {
public:
  // The columns of the file, in the order the program writes them.
  static const QStringList &Colunas();
  // The table numbers of the official tables: I to XX.
  static bool NumeroTabelaConhecido(const QString &tabela);
  // The longest source address a line may carry (the lines keep it in full).
  static constexpr int MaxFonte = 2000;

  // Reads and checks the text of a file: every row well formed, every number
  // a number, rates between 0 and 100, every table numbered 1, 2, 3... with
  // rising limits and only its last line open, situations the program knows.
  static bool Le(const QByteArray &conteudo, QList<LinhaTabelaIRS> &linhas, QString &erro);
  static bool LeFicheiro(const QString &caminho, QList<LinhaTabelaIRS> &linhas, QString &erro);
  // The tables shipped with the program (2022 to the edition in force).
  static bool LeReferencia(QList<LinhaTabelaIRS> &linhas, QString &erro);
};
