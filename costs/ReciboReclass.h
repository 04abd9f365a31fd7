#pragma once
// A reclassified pay slip as its window writes it: the header in
// RecibosReclass and its lines in Reclassificado, which spread the slip's
// remunerations over cost centres and analytic centres. The checks and the
// writes are plain functions of a connection, run by the slip window's store
// inside one transaction: the period held and open, the slip still open, the
// employee and every line's pay code known, no line whose days or hours have
// the opposite sign of its value; then the header (a new one numbered from the
// counter inside the transaction), and the slip's lines deleted and written
// again. A refusal or a failure leaves the slip as it was.
#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>

class DbConnection;
struct ContextoRegisto;
struct RegistoDados;

namespace ReciboReclass {

// One line of a slip as the card holds it; `numero` is its row in the grid (1 first).
struct Linha {
  int numero = 0;
  int idCodRem = 0;
  QString codRem;
  int valRef = 0;
  int idCCusto = 0;
  int idCentroAnalitico = 0;
  Money dias, horas, unitario, global;
  QDate registo;
  QString utilizador;
  QDate data;
};

// The row of the first line, from the last up, whose days or hours have the
// opposite sign of its value; 0 when every line passes. A line without a pay
// code, or whose value is 0, always passes.
int LinhaInvalida(const QVector<Linha> &linhas);
QString TextoLinhaInvalida(int numero);

// The lines carried in the record the store writes (RegistoDados::linhas).
void PoeLinhas(RegistoDados &r, const QVector<Linha> &linhas);
QVector<Linha> Linhas(const RegistoDados &r);

// The value of a line: the unit value times its hours (counted in hours) or its days, to four decimals.
Money ValorLinha(Money unitario, Money quantidade);

// The store's hooks of the slip window (inside the save's transaction): the
// checks, then the header's columns (the employee's parameters as they stand,
// the stamps and, for a new slip, the number taken from the counter) for the
// store to write, and after it the lines. The record carries the employee's
// number as its code, NumPeriodo, DataIniPeriodo, DataFimPeriodo, Registo and
// TipoRecibo, and the lines.
bool Verifica(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro);
bool PreparaCabecalho(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro);
bool GravaLinhas(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro);

} // namespace ReciboReclass
