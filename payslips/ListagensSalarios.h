#pragma once
// The pay-value listings of a period for the accountant ("Contabilidade":
// every remuneration line with its IRS and Segurança Social shares, net value
// and cost, by employee), the bank ("Banco": the amount to deposit of each
// slip with the employee's NIB, by paying account) and the IRS ("IRS": the
// tax withheld of each slip with the employee's tax number), and the
// employees' pay statement across a range of periods. Rows are read with bound
// values; employee numbers compare as numbers when both are numbers; every
// sum is exact.
#include "MapaProcessamento.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class DbConnection;
class Report;

namespace ListagensSalarios {

enum class Tipo { Contabilidade = 0, Banco = 1, IRS = 2 };

// The rows of a listing, in its order, by the names its fields bind.
bool Linhas(DbConnection &cn, Tipo t, const MapaProcessamento::Limites &l, QList<QVariantMap> &linhas, QString &erro);
QString TextoEstado(int estado);
// "Recibos ... Emitidos de [..] a [..], Do Nº [..] a [..], Do Func. Nº [..] a [..]".
QString TextoLimites(const MapaProcessamento::Limites &l);

// `moeda` is the working year's money format the amounts print with.
std::shared_ptr<Report> Cria(Tipo t, const MapaProcessamento::Limites &l, const QList<QVariantMap> &linhas,
                             const QString &empresa, const QString &programa, int ano,
                             const QString &moeda = QStringLiteral("#,##0.00"));

// The employee pay statement (right 66, checked where its rows are read).
struct LimitesExtracto {
  int periodoDe = 0, periodoAte = 0;
  int reciboDe = 0, reciboAte = 99999;
  QString funcionarioDe, funcionarioAte = QStringLiteral("zzzzz");
  QString dataEmissao;
  bool saltoPagina = false;
  // Refused: slips or employees inverted, periods inverted, no period chosen.
  bool Validos() const;
};
bool LinhasExtracto(DbConnection &cn, const Direitos::Factos &utilizador, const LimitesExtracto &l,
                    QList<QVariantMap> &linhas, QString &erro);
std::shared_ptr<Report> CriaExtracto(const LimitesExtracto &l, const QList<QVariantMap> &linhas, const QString &empresa,
                                     const QString &programa, const QString &moeda = QStringLiteral("#,##0.00"));

// The remunerations per pay slip (right 72): every slip of a period and a
// range of numbers, whatever its state, with its day counts and its input lines.
struct LimitesRemRecibos {
  int periodo = 0;
  int reciboDe = 0, reciboAte = 99999;
  QString dataEmissao;
  bool saltoPagina = false; // each slip after the first on a new page
};
QString TextoEstadoRecibo(int estado); // "Aberto", "Processado", "Encerrado", "----X----"
// The line's value: its stored value times its coefficient as a percentage (1 when 0).
Money ValorLinha(Money valor, Money coeficiente);
bool LinhasRemRecibos(DbConnection &cn, const Direitos::Factos &utilizador, const LimitesRemRecibos &l,
                      QList<QVariantMap> &linhas, QString &erro);
std::shared_ptr<Report> CriaRemRecibos(const LimitesRemRecibos &l, const QList<QVariantMap> &linhas,
                                       const QString &empresa, const QString &programa, int ano,
                                       const QString &moeda = QStringLiteral("#,##0.00"),
                                       const QString &percentagem = QStringLiteral("#0.00"));

} // namespace ListagensSalarios
