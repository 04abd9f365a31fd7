#pragma once
// The twelve processing periods of a year database as the periods window keeps
// them: read with the month defaults of the missing ones, checked (dates
// present, end not before start, no overlap, inside the working year or its
// declared span), the missing ones written, and all twelve saved in one
// transaction. A closed period is reopened only when no later one is closed.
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

// The span the periods must lie in: the calendar year, and the year's
// declared span when it has one (a processing year that starts in the
// calendar year before, or ends in the one after).
struct Limites {
  int ano = 0;
  QDate inferior, superior;
};

// The month defaults of period n (1 to 12) of the year: the month's name,
// its first and last day, active and open.
Linha Omissao(int numero, int ano);

// Reads periods 1 to 12; each missing one takes its month defaults and is
// listed in `emFalta`. False with `erro` when the table cannot be read.
bool Le(DbConnection &cn, int ano, QVector<Linha> &linhas, QVector<int> *emFalta, QString &erro);

// Writes the given missing periods (and only those still missing) with their
// month defaults, in one transaction.
bool CriaEmFalta(DbConnection &cn, int ano, const QVector<int> &emFalta, QString &erro);

// The first fault of the twelve periods, as a message naming the period;
// empty when they may be saved.
QString Verifica(const QVector<Linha> &linhas, const Limites &limites);

// The periods that `linhas` reopen (closed in `gravadas`, open in `linhas`).
QVector<int> Reabertos(const QVector<Linha> &linhas, const QVector<Linha> &gravadas);
// Why period n cannot be reopened (a later period closed in `linhas`); empty when it can.
QString RecusaReabertura(const QVector<Linha> &linhas, int numero);

// Saves the twelve periods as edited (`editadas`) from those the window read
// (`lidas`) in one transaction: rows outside 1 to 12 go, each period is
// updated or inserted. A period whose open mark was not changed keeps the
// mark the table holds now, so only what the clerk opened or closed (and was
// asked about) changes it. The checks above run again inside it, and a
// reopening is checked against the table as it stands; a reopened period's
// closed slips become processed again, as when the pay run reopens it. False
// with `erro` (nothing written) otherwise.
bool Grava(DbConnection &cn, const QVector<Linha> &editadas, const QVector<Linha> &lidas, const Limites &limites,
           QString &erro);

// "3 (Março)": the period as messages name it.
QString Nome(const Linha &l);

} // namespace PeriodosProcessamento
