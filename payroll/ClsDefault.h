#pragma once
// The default working week and hours of the installation. Week masks are seven
// characters from Sunday to Saturday; a character other than "0" marks the day.
// The session holds the one the windows read (daSessao()), set by the start
// routine after the log-in and only read afterwards.
#include "platform/sys/Money.h"

#include <QString>

class Sessao;

class ClsDefault {
public:
  // The defaults of the session s (the current one without s): the ones the
  // session points at, else the session's own, made on first use.
  static ClsDefault &daSessao(Sessao &s);
  static ClsDefault &daSessao();

  QString HorasWorkDia() const { return horasWorkDia_; }
  void setHorasWorkDia(const QString &v) { horasWorkDia_ = v; }
  QString WorkWeek() const { return workWeek_; }
  void setWorkWeek(const QString &v) { workWeek_ = v; }
  QString WeekEnd() const { return weekEnd_; }
  void setWeekEnd(const QString &v) { weekEnd_ = v; }
  Money HorasMes() const { return horasMes_; }
  void setHorasMes(Money v) { horasMes_ = v; }
  Money HorasDia() const { return horasDia_; }
  void setHorasDia(Money v) { horasDia_ = v; }
  Money DiasSemana() const { return diasSemana_; }
  void setDiasSemana(Money v) { diasSemana_ = v; }
  QString DiasFaltas() const { return diasFaltas_; }
  void setDiasFaltas(const QString &v) { diasFaltas_ = v; }
  QString Workday() const { return workday_; }
  void setWorkday(const QString &v) { workday_ = v; }

  // The start routine's assignments after a successful log-in.
  void aplicaArranque();

private:
  QString horasWorkDia_ = QStringLiteral("8");
  QString workWeek_ = QStringLiteral("1111111");
  QString weekEnd_ = QStringLiteral("0111110");
  Money horasMes_ = Money::fromInt(168);
  Money horasDia_ = Money::fromInt(8);
  Money diasSemana_ = Money::fromInt(5);
  QString diasFaltas_ = QStringLiteral("1111111");
  QString workday_ = QStringLiteral("0111110");
};
