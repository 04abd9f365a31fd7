#pragma once
// The time between two times of day ("hh:mm"), optionally on two dates, in
// hours and minutes and in decimal hours; and decimal hours back into hours
// and minutes. Touches no database.
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>

class cls2004Tempo {
public:
  // Today, for CalculaHora, is the clock's day.
  explicit cls2004Tempo(const Relogio &relogio = Relogio::sistema()) : relogio_(&relogio) {}

  QDate DataFim() const { return dataFim_; }
  void setDataFim(const QDate &d) { dataFim_ = d; }
  QDate DataINI() const { return dataIni_; }
  void setDataINI(const QDate &d) { dataIni_ = d; }
  int HoraFim() const { return horaFim_; }
  void setHoraFim(int v) { horaFim_ = v; }
  int HoraIni() const { return horaIni_; }
  void setHoraIni(int v) { horaIni_ = v; }
  int Horas() const { return horas_; }
  void setHoras(int v) { horas_ = v; }
  QString Mensagem() const { return mensagem_; }
  void setMensagem(const QString &v) { mensagem_ = v; }
  int Minutos() const { return minutos_; }
  void setMinutos(int v) { minutos_ = v; }
  int MinutosFim() const { return minutosFim_; }
  void setMinutosFim(int v) { minutosFim_ = v; }
  int MinutosIni() const { return minutosIni_; }
  void setMinutosIni(int v) { minutosIni_ = v; }
  Money Tempo() const { return tempo_; }
  void setTempo(Money v) { tempo_ = v; }

  // True when the span was measured and is not negative.
  bool Calcula(const QDate &inicio, const QDate &fim, const QString &horaInicial, const QString &horaFinal);
  // The same on one day (today).
  bool CalculaHora(const QString &horaInicial, const QString &horaFinal);
  // Splits decimal hours into Horas and Minutos; always false.
  bool ConverteDecimal(Money horas);

private:
  bool ValidaHora(const QString &texto);

  const Relogio *relogio_;
  QDate dataFim_, dataIni_;
  int horaFim_ = 0, horaIni_ = 0, horas_ = 0, minutos_ = 0, minutosFim_ = 0, minutosIni_ = 0;
  QString mensagem_;
  Money tempo_;
};
