#pragma once
// "Mapa de Processamentos": for one processing period, one line per processed
// or closed slip (absence and holiday days, the Segurança Social and IRS bases,
// rates and amounts, the pay, the official and other deductions, the VAT and
// the amount to receive), the column totals, the IRS withheld by kind and the
// Segurança Social summary by regime and rates. Totals are summed here, exactly,
// from the rows the map prints; employee numbers compare as numbers when both
// are numbers; every value reaches the query bound.
#include "forms/Direitos.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class DbConnection;
class Report;

namespace MapaProcessamento {

inline constexpr int Direito = 73;

// The limits the dialog hands the map.
struct Limites {
  int periodo = 0;
  QString periodoDesc;
  int tipoRecibo = 0; // 0 every slip, 1 monthly, 2 extra
  enum Ordem { Nome = 0, Numero = 1, Recibo = 2 };
  int ordem = Numero;
  int reciboDe = 0, reciboAte = 9999;
  QDate dataDe, dataAte;
  QString funcionarioDe, funcionarioAte = QStringLiteral("zzzzzzzzzz");
  QString dataEmissao;
};

struct Totais {
  Money faltasJust, faltasInjust, ferias;
  Money sujSS, ssPessoa, ssEmpresa, sujIRS, irs, irsNormal, irsEspecial, irsSobretaxa;
  Money abonos, descontos, naoOficial, iva, total;
};

// One row of the Segurança Social summary.
struct LinhaSS {
  QString regime;
  Money taxaPessoa, taxaEmpresa;
  int periodo = 0;
  Money sujTrabalhador, sujEmpresa, quotizacao, contribuicao;
};

struct Mapa {
  QList<QVariantMap> linhas; // the report's rows, by the names its fields bind
  Totais totais;
  QList<LinhaSS> resumoSS;
};

// Reads the map of the limits; false with the message on a missing right or a
// failed query.
bool Le(DbConnection &cn, const Direitos::Factos &utilizador, const Limites &l, Mapa &m, QString &erro);

// The slips the limits select, on the slip (R): its type, period, processing
// dates and numbers, and only processed or closed ones when asked. The
// employee range is applied to the rows read (NoIntervalo).
QString Condicao(const Limites &l, QVariantList &valores, bool soProcessados);

// The employer's rate a line of that subjection code pays: the slip's (code
// 1), half of it to one decimal (code 2), none otherwise.
Money TaxaEmpresaEfectiva(int sujSS, Money taxaEmpresa);

QString Titulo(const Limites &l, int ano);

// The working year's formats the map prints with: the money and percentage
// formats of its configuration and the year's money format of the summary.
struct Formatos {
  QString dinheiro = QStringLiteral("#,##0.00");
  QString percentagem = QStringLiteral("#,##0.00");
  QString moedaAno = QStringLiteral("#,##0.00");
};

// The Segurança Social summary, the map's sub-report: a heading, a line per
// row (regime, the two rates together, the employee's and the employer's
// bases, contributions of each) and the amount to pay with its two parts.
std::shared_ptr<Report> ResumoSS(const QList<LinhaSS> &resumo, const QString &dinheiro);

// The report (landscape) of the map, for the company and program named, the
// Segurança Social summary in its report footer.
std::shared_ptr<Report> Cria(const Limites &l, const Mapa &m, const QString &empresa, const QString &programa, int ano,
                             const Formatos &fmt = {});

} // namespace MapaProcessamento
