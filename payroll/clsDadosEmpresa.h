#pragma once
// The company's day counts of a date range from the company calendar:
// calendar days, working days, and the holidays and stoppage days that fall
// on working weekdays, by the working week of the caller's context.
#include <QDate>
#include <QSet>
#include <QString>

class DbConnection;
struct PayrollContext;

class clsDadosEmpresa {
public:
  explicit clsDadosEmpresa(const PayrollContext &ctx);

  int DiasReais() const { return diasReais_; }
  void setDiasReais(int v) { diasReais_ = v; }
  int DiasUteis() const { return diasUteis_; }
  void setDiasUteis(int v) { diasUteis_ = v; }
  int DiasOutros() const { return diasOutros_; }
  void setDiasOutros(int v) { diasOutros_ = v; }
  int DiasFeriado() const { return diasFeriado_; }
  void setDiasFeriado(int v) { diasFeriado_ = v; }
  QDate FimPer() const { return fimPer_; }
  void setFimPer(const QDate &d) { fimPer_ = d; }
  QDate InicioPer() const { return inicioPer_; }
  void setInicioPer(const QDate &d) { inicioPer_ = d; }
  int NumeroPer() const { return numeroPer_; }
  void setNumeroPer(int v) { numeroPer_ = v; }
  QString MsgErro() const { return msgErro_; }
  void setMsgErro(const QString &v) { msgErro_ = v; }
  DbConnection *AdoCn() const { return cn_; }
  void setAdoCn(DbConnection *cn) { cn_ = cn; }

  // Computes the four counts of the range; false with MsgErro when the
  // calendar cannot be read.
  bool CarregaDadosEmpresa(const QDate &primeiro, const QDate &ultimo);
  // Every day of the loaded range with a calendar row, whatever its kind
  // ("yyyy-MM-dd"): the non-working days other readers leave out.
  const QSet<QString> &DiasCalendario() const { return diasCalendario_; }

private:
  int diasReais_ = 0;
  int diasUteis_ = 0;
  int diasOutros_ = 0;
  int diasFeriado_ = 0;
  QDate fimPer_;
  QDate inicioPer_;
  int numeroPer_ = 0;
  QString msgErro_;
  const PayrollContext *ctx_;
  DbConnection *cn_;
  QSet<QString> diasCalendario_;
};
