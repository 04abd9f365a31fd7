#pragma once
// The twelve processing periods of a year database as the periods window keeps
// them: read with the month defaults of the missing ones, the missing ones
// written, and all twelve saved in one transaction.
#include <QDate>
#include <QString>
#include <QVector>

class DbConnection;

namespace PeriodosProcessamento {

struct Linha {
  int numero = 0;
  QString descricao;
  QDate inicio, fim;
  bool activo = true;
  bool aberto = true;
  bool operator==(const Linha &) const = default;
};

// The month defaults of period n (1 to 12) of the year: the month's name,
// its first and last day, active and open.
Linha Omissao(int numero, int ano);

// Reads periods 1 to 12; each missing one takes its month defaults and is
// listed in `emFalta`; an empty stored date reads as `hoje` (the caller's
// today). False with `erro` when the table cannot be read.
bool Le(DbConnection &cn, int ano, const QDate &hoje, QVector<Linha> &linhas, QVector<int> *emFalta, QString &erro);

// Completes the table: the periods read, each missing one with its month
// defaults, are saved whole as a save from the window saves them (Grava).
bool CriaEmFalta(DbConnection &cn, int ano, const QDate &hoje, QString &erro);

// Saves the twelve periods as edited (`editadas`) from those the window read
// (`lidas`) in one transaction: every row of the table goes and the twelve
// are written. A period whose open mark was not changed keeps the mark the
// table holds now, so a close or reopening by another workstation since the
// window read the table is not undone by a save of other changes. The dates
// are saved as typed; a period without a first or last day fails the save.
// False with `erro` (nothing written) otherwise.
bool Grava(DbConnection &cn, const QVector<Linha> &editadas, const QVector<Linha> &lidas, QString &erro);

// "3 (Março)": the period as messages name it.
QString Nome(const Linha &l);

} // namespace PeriodosProcessamento
