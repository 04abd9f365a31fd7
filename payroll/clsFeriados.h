#pragma once
// Easter and the Portuguese national holidays. GravaFeriados trims the company
// calendar to the span of the processing periods and writes the national
// holidays of every calendar year that span touches, in one transaction, in
// the name of the context's user.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class DbConnection;
struct PayrollContext;

struct FeriadoNacional {
  QDate dia;
  QString sigla;
  QString descricao;
};

class clsFeriados {
public:
  explicit clsFeriados(const PayrollContext &ctx);

  QString Mensagem() const { return mensagem_; }
  void setMensagem(const QString &v) { mensagem_ = v; }
  bool Erro() const { return erro_; }
  void setErro(bool v) { erro_ = v; }
  DbConnection *AdoCn() const { return cn_; }
  void setAdoCn(DbConnection *cn) { cn_ = cn; }

  // Easter Sunday of the year (Gregorian computus).
  static QDate CalculaDiaPascoa(int ano);
  // The national holidays of a year in the order they are written.
  static QList<FeriadoNacional> ListaFeriados(int ano);
  // True when every year of the span was written and committed; false, after
  // the error dialog, with the calendar unchanged otherwise.
  bool GravaFeriados();

private:
  QString mensagem_;
  bool erro_ = false;
  const PayrollContext *ctx_;
  DbConnection *cn_;
};
