#pragma once
// One employee's absences (Faltas) and holidays (Ferias) between two dates,
// summed by kind into hours and days. A rest day is a Saturday, a Sunday or a
// day with a row in the company calendar.
#include "platform/sys/Acessores.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class DbConnection;
class QSqlQuery;
struct PayrollContext;

class clsProcessaHorasPessoa {
public:
  explicit clsProcessaHorasPessoa(const PayrollContext &ctx);
  // Made for the range it is about to process (ProcessaHoras of the same
  // dates): the range stands from the start in place of today, so that a run
  // making one for every slip reads no clock.
  clsProcessaHorasPessoa(const PayrollContext &ctx, const QDate &inicio, const QDate &fim);

  // One absence row as the sums read it.
  struct Falta {
    QString data; // "yyyy-MM-dd"
    Money horas;  // a whole day without hours takes the row's hours per day
    bool justificada = false, desconta = false, perdeRefeicao = false;
    bool comRemuneracao = false; // of a type that has a pay code
  };
  // One holiday row.
  struct Feria {
    QString data;
    int duracao = 0;
    Money horas;
  };
  // The absence (holiday) rows of the range by employee in date order: of one
  // employee, or of every employee when idPessoa is empty (a run reads them
  // all at once). False when the database fails.
  static bool LeFaltas(DbConnection &cn, const QDate &inicio, const QDate &fim, std::optional<int> idPessoa,
                       QHash<int, QList<Falta>> &faltas);
  static bool LeFerias(DbConnection &cn, const QDate &inicio, const QDate &fim, std::optional<int> idPessoa,
                       QHash<int, QList<Feria>> &ferias);
  // Runs sql, whose WHERE ends in the two "?" of the range, for the range: of
  // one employee (the column colunaPessoa equal to idPessoa) or of all, with
  // cauda (its ORDER BY or GROUP BY) after.
  static bool ConsultaIntervalo(DbConnection &cn, QSqlQuery &q, QString sql, const QString &colunaPessoa,
                                const QString &cauda, const QDate &inicio, const QDate &fim,
                                std::optional<int> idPessoa);

  bool FaltasComRem() const { return faltasComRem_; }
  Money HorasIndicadasDescontar() const { return horasIndicadasDescontar_; }
  Money DiasIndicadosDescontar() const { return diasIndicadosDescontar_; }
  QV_MEMBRO(Money, DiasFaltasJustFS, diasFaltasJustFS_)
  QV_MEMBRO(Money, HorasDia, horasDia_)
  QV_MEMBRO(int, DiasIncompletos, diasIncompletos_)
  QV_MEMBRO(Money, HorasFaltasNaoDescontadas, horasFaltasNaoDescontadas_)
  QV_MEMBRO(Money, HorasFerias, horasFerias_)
  QV_MEMBRO(Money, DiasFerias, diasFerias_)
  QV_MEMBRO(Money, HorasFaltasInJust, horasFaltasInJust_)
  QV_MEMBRO(Money, HorasFaltasInJustFS, horasFaltasInJustFS_)
  QV_MEMBRO(Money, HorasFaltasJust, horasFaltasJust_)
  QV_MEMBRO(Money, HorasFaltasJustND, horasFaltasJustND_)
  QV_MEMBRO(int, DiasPerdeSubRefeicao, diasPerdeSubRefeicao_)
  QV_MEMBRO(Money, DiasFaltasInJust, diasFaltasInJust_)
  QV_MEMBRO(Money, DiasFaltasInJustFS, diasFaltasInJustFS_)
  QV_MEMBRO(Money, DiasFaltasJust, diasFaltasJust_)
  QV_MEMBRO(int, NumPer, numPer_)
  QV_MEMBRO(QDate, FimPer, fimPer_)
  QV_MEMBRO(QDate, IniPer, iniPer_)
  QV_MEMBRO(QString, MsgErro, msgErro_)
  QV_MEMBRO(int, PessoaID, pessoaID_)
  // A whole number of days (halves to the even neighbour).
  int DiasFaltasNaoDescontadas() const { return diasFaltasNaoDescontadas_; }
  void setDiasFaltasNaoDescontadas(Money v);
  DbConnection *AdoCn() const { return cn_; }
  void setAdoCn(DbConnection *cn) { cn_ = cn; }

  // The company-calendar days of the range when the caller already read them;
  // otherwise ProcessaHoras reads them.
  void setDiasCalendario(const QSet<QString> &dias) {
    calendario_ = dias;
    calendarioDado_ = true;
  }
  // The employee's absences and holidays of the range when the caller already
  // read them; otherwise ProcessaHoras reads them.
  void setFaltasFerias(const QList<Falta> &faltas, const QList<Feria> &ferias) {
    faltas_ = faltas;
    ferias_ = ferias;
    faltasDadas_ = true;
  }
  // h is the hours per day, already defaulted by the caller; it must be above 0.
  bool ProcessaHoras(int idPessoa, const QDate &inicio, const QDate &fim, Money h);

private:
  void LimpaValores();
  void LimpaSomas();
  void CalculaFaltas(const QList<Falta> &faltas);
  void CalculaFerias(const QList<Feria> &ferias);
  // The company-calendar days of the range, read once.
  bool CarregaCalendario();
  bool DiaDescanso(const QString &data) const;
  // Round(horas / h) at the context's decimals, halves to the even neighbour.
  Money emDias(Money horas, Money h) const;

  bool faltasComRem_ = false;
  Money horasIndicadasDescontar_, diasIndicadosDescontar_, diasFaltasJustFS_, horasDia_;
  int diasIncompletos_ = 0;
  int diasFaltasNaoDescontadas_ = 0;
  Money horasFaltasNaoDescontadas_, horasFerias_, diasFerias_, horasFaltasInJust_, horasFaltasInJustFS_,
      horasFaltasJust_, horasFaltasJustND_;
  int diasPerdeSubRefeicao_ = 0;
  Money diasFaltasInJust_, diasFaltasInJustFS_, diasFaltasJust_;
  int numPer_ = -1;
  QDate fimPer_, iniPer_;
  QString msgErro_;
  int pessoaID_ = -1;
  const PayrollContext *ctx_;
  DbConnection *cn_;
  QSet<QString> calendario_;
  bool calendarioDado_ = false;
  QList<Falta> faltas_;
  QList<Feria> ferias_;
  bool faltasDadas_ = false;
};
