#pragma once
// "Remunerações Reclassificadas no Período": for one processing period and a
// range of slip numbers, each slip with its reclassified lines (pay code, cost
// centre, analytic centre, days, hours, unit and line values), closed by its
// total, its IRS and Segurança Social discounts, the net amount and its state.
// The employee, cost-centre and analytic-centre ranges compare codes as text;
// every value reaches the query bound, never in its text.
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class DbConnection;
class Report;

namespace MapaReclass {

// What the filter window hands the report.
struct Parametros {
  int periodo = 0;
  int reciboInicial = 0, reciboFinal = 999999;
  bool saltoPorRecibo = false;
  QString dataEmissao;
  struct Intervalo {
    bool activo = false;
    QString de, ate = QStringLiteral("ZZZZZZ");
  };
  Intervalo funcionario, centroCusto, centroAnalitico;
  // The year's money format (amounts) and the percentage format (days and
  // hours, blank for zero and below), and the user's print margins in twips.
  QString formatoMoeda = QStringLiteral("#,##0.00"), formatoPercentagem = QStringLiteral("#,##0.00");
  int margemSuperior = 560, margemEsquerda = 560, margemInferior = 560;
  // What the report prints under its title: the slip range and every range ticked.
  QString TextoLimites() const;
};

// The rows the report prints, one per line (one with empty line columns for a
// slip without lines), with each slip's totals; false with the engine's error.
bool Linhas(DbConnection &cn, const Parametros &p, QList<QVariantMap> &linhas, QString &erro);
// The slip's net amount: its total less its IRS and Segurança Social discounts.
Money Liquido(Money total, Money irs, Money ss);
QString TextoEstado(int estado);
QString Titulo(int periodo, int ano);

// The report over those rows, for the company and the working year named.
std::shared_ptr<Report> Cria(const Parametros &p, const QList<QVariantMap> &linhas, const QString &empresa,
                             const QString &programa, int ano);

} // namespace MapaReclass
