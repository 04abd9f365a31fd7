#pragma once
// The working context of a window that records day-based entries of one
// employee in the current processing period: the employee's number, name and
// hours per day, the weekly schedule (hours and start of each weekday from the
// normal lines of the working-time schedule), whether a normal slip of the
// period is already processed, the blocked periods around a month, the
// absence or holiday already recorded on a date, and the description of the
// absence being marked (the FT_ fields). It changes nothing in the database.
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

class clsPeriodo;
class DbConnection;

class clsFalta {
public:
  clsFalta();

  bool Activo() const { return pessoaId_ > 0; }

  // The absence being marked.
  QString FT_Cod() const { return ftCod_; }
  void setFT_Cod(const QString &v) { ftCod_ = v; }
  QString FT_Desig() const { return ftDesig_; }
  void setFT_Desig(const QString &v) { ftDesig_ = v; }
  QString FT_Obs() const { return ftObs_; }
  void setFT_Obs(const QString &v) { ftObs_ = v; }
  bool FT_Just() const { return ftJust_; }
  void setFT_Just(bool v) { ftJust_ = v; }
  bool FT_PerdeSRF() const { return ftPerdeSRF_; }
  void setFT_PerdeSRF(bool v) { ftPerdeSRF_ = v; }
  bool FT_Desconta() const { return ftDesconta_; }
  void setFT_Desconta(bool v) { ftDesconta_ = v; }
  qint32 FT_BsID() const { return ftBsId_; }
  void setFT_BsID(qint32 v) { ftBsId_ = v; }
  qint32 FT_FaltaID() const { return ftFaltaId_; }
  void setFT_FaltaID(qint32 v) { ftFaltaId_ = v; }
  int FT_Tipo() const { return ftTipo_; }
  void setFT_Tipo(int v) { ftTipo_ = v; }
  Money FT_NHoras() const { return ftNHoras_; }
  void setFT_NHoras(Money v) { ftNHoras_ = v; }

  // Weekday names, 1 Sunday to 7 Saturday (empty outside).
  QString DiaSemana(int dia) const;
  QString AbrevDiaSemana(int dia) const { return DiaSemana(dia).left(3); }
  QString DiaSemanaData(const QDate &d) const { return DiaSemana(diaSemana(d)); }
  QString AbrevDiaSemanaData(const QDate &d) const { return AbrevDiaSemana(diaSemana(d)); }
  // Weekday number of a date, Sunday 1.
  static int diaSemana(const QDate &d) { return d.dayOfWeek() % 7 + 1; }

  QString Mensagem() const { return mensagem_; }

  // The weekly schedule (weekday 0 to 7; outside, an empty start and 0 hours).
  QString InicioDia(int dia) const;
  void setInicioDia(int dia, const QString &v);
  QString InicioData(const QDate &d) const { return InicioDia(diaSemana(d)); }
  Money HorasNoDia(int dia) const;
  void setHorasNoDia(int dia, Money v);
  Money HorasNaData(const QDate &d) const { return HorasNoDia(diaSemana(d)); }

  qint32 PessoaID() const { return pessoaId_; }
  void setPessoaID(qint32 v) { pessoaId_ = v; }
  QString PessoaNum() const { return pessoaNum_; }
  QString PessoaNome() const { return pessoaNome_; }
  Money HorasPorDia() const { return horasPorDia_; }
  void setHorasPorDia(Money v) { horasPorDia_ = v; }
  bool ReciboProcessado() const { return reciboProcessado_; }
  void setReciboProcessado(bool v) { reciboProcessado_ = v; }

  // The current period; its connection is the object's connection.
  clsPeriodo *Periodo() const { return periodo_; }
  void setPeriodo(clsPeriodo *p) { periodo_ = p; }

  // Clears the employee, the schedule and the blocked periods.
  void Iniciar();
  // Loads an employee: false with Mensagem when there is none, or when the
  // database cannot be read.
  bool LoadDados(qint32 pessoa);
  // The blocked periods around the month of the date: every period holding
  // its first or last day that is inactive, closed or holds a processed or
  // closed normal slip (of any employee when editing the company calendar,
  // of this employee otherwise). False with Mensagem when it cannot be read.
  bool CarregaBloqueios(const QDate &data, bool calendario);
  // True when the date lies in no blocked period.
  bool DataActiva(const QDate &data) const;
  // Whether the employee has an absence, or a holiday, on the date (false
  // with Mensagem when the database cannot be read).
  bool FaltaMarcada(const QDate &data);
  bool FeriasMarcadas(const QDate &data);

  // Whether a processed or closed normal slip of the period exists (of the
  // employee when pessoa is above 0, of anyone otherwise), on cn.
  static bool reciboProcessado(DbConnection &cn, int periodo, qint32 pessoa, bool *ok = nullptr);

private:
  DbConnection *ligacao() const;
  bool existe(const QString &sql, const QVariantList &p, const QString &falha);

  QString ftCod_, ftDesig_, ftObs_;
  bool ftJust_ = false, ftPerdeSRF_ = false, ftDesconta_ = false;
  qint32 ftBsId_ = 0, ftFaltaId_ = 0;
  int ftTipo_ = 0;
  Money ftNHoras_;
  QString mensagem_;
  QString inicio_[8];
  Money horas_[8];
  qint32 pessoaId_ = 0;
  QString pessoaNum_, pessoaNome_;
  Money horasPorDia_;
  bool reciboProcessado_ = false;
  clsPeriodo *periodo_ = nullptr;
  QList<QPair<QDate, QDate>> bloqueios_;
};
