#pragma once
// The monthly absenteeism analysis of one processing period: the period's
// figures (clsAbsentismo) with their percentages of the possible hours, and
// the absence hours of the period per absence type, laid out as the report
// "Mapa de Absentismo (Nº 19000)".
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QMargins>
#include <QString>
#include <memory>

class DbConnection;
class Report;
class clsAbsentismo;

namespace AnaliseAbsentismo {

// The hours of one absence type in the period.
struct LinhaTipo {
  QString codigo, descricao;
  int bsTipo = 0;
  Money horasUteis, horasDescontadas, horasIgnoradas;
};

// The absences of the period per type: those with a type, from `de` to `ate`,
// of employees with a slip of the period who are not outside workers; an
// absence on a company-calendar day or on a Saturday or Sunday counts 0. An
// absence's hours are the day's hours for a whole day, its own otherwise.
bool Linhas(DbConnection &cn, int periodo, const QDate &de, const QDate &ate, QList<LinhaTipo> &linhas, QString &erro);

// The possible hours the percentages are taken of: the maximum hours less
// the ignored absences' hours.
Money Base(const clsAbsentismo &a);
// A figure as a percentage of a base, "#,##0.00" with "%" (or, with casas 3,
// "##0.000" without it); empty when there is no base above 0: a period
// without possible hours has no percentages (they would come out negative).
QString Percentagem(const Money &figura, const Money &base, int casas = 2);

// The user's print margins (twips): left, top and bottom; the right one is 0.
struct Margens {
  int margemEsquerda = 560, margemTopo = 560, margemBaixo = 560;
};

struct Parametros : Margens {
  int periodo = -1;
  QString descricaoPeriodo;
  QString dataEmissao;
  QString empresa;
  int ano = 0;
  QString formatoPercentagem = QStringLiteral("#0.00");
};

// The report of the figures (already computed) and the rows.
std::shared_ptr<Report> Cria(const clsAbsentismo &a, const QList<LinhaTipo> &linhas, const Parametros &p);

// --- The absence map -------------------------------------------------------------

// One employee's absence hours of one type in the period, with the hours of
// the employee's slips of the period.
struct LinhaMapa {
  qint32 idPessoa = 0;
  QString numero, nome, codigo, descricao;
  Money horas;                                      // the absences' hours, each absence counted once
  Money diasRefeicao, horasProcessadas, diasFerias; // from the slips' hours
};

struct ParametrosMapa : Margens {
  int periodo = -1;
  QDate de, ate;
  // Employee numbers, read as numbers (an empty or non-numeric text reads 0).
  QString numeroInferior, numeroSuperior;
  bool ordemNumero = true; // else by name
  QString descricaoPeriodo, dataEmissao, empresa;
  int ano = 0;
  QString formatoPercentagem = QStringLiteral("#0.00");
};

// The rows of the map: employees with slip hours of the period whose number
// lies in the range, per absence type (absences without one included).
bool LinhasMapa(DbConnection &cn, const ParametrosMapa &p, QList<LinhaMapa> &linhas, QString &erro);
std::shared_ptr<Report> CriaMapa(const QList<LinhaMapa> &linhas, const ParametrosMapa &p);

} // namespace AnaliseAbsentismo
