/*
 * Works out the time between two moments, each a date with an "HH:MM" text, as hours and minutes
 * and as decimal hours. Calcula validates both texts through ValidaHora before it stores anything,
 * and CalculaHora is the same calculation within today. Results and the message stay in the
 * object's fields, so each call overwrites the previous one's.
 */
#include "cls2004Tempo.h"

#include "Fracao.h"
#include "LeituraValores.h"

namespace {
int numero(const QString &t) {
  return LeituraValores::inteiro(QVariant(t.trimmed()));
}
} // namespace

bool cls2004Tempo::ValidaHora(const QString &texto) {
  // The length is checked first because the tests below index fixed positions.
  if (texto.size() != 5) {
    mensagem_ = QStringLiteral("com tamanho inválido");
    return false;
  }
  if (texto[2] != QLatin1Char(':')) {
    mensagem_ = QStringLiteral("com formato inválido");
    return false;
  }
  if (numero(texto.left(2)) > 23) {
    mensagem_ = QStringLiteral("com valor inválido");
    return false;
  }
  if (numero(texto.mid(3, 2)) > 59) {
    mensagem_ = QStringLiteral("com Minutos inválidos");
    return false;
  }
  return true;
}

bool cls2004Tempo::Calcula(const QDate &inicio, const QDate &fim, const QString &horaInicial,
                           const QString &horaFinal) {
  if (!ValidaHora(horaInicial)) {
    // ValidaHora leaves only the end of the sentence; the field's name goes in front here.
    mensagem_ = QStringLiteral("Hora Inicial ") + mensagem_;
    return false;
  }
  if (!ValidaHora(horaFinal)) {
    mensagem_ = QStringLiteral("Hora Final ") + mensagem_;
    return false;
  }
  if (inicio > fim) {
    mensagem_ = QStringLiteral("Data Inicial superior à data final.");
    return false;
  }
  dataIni_ = inicio;
  dataFim_ = fim;
  horaFim_ = numero(horaFinal.left(2));
  horaIni_ = numero(horaInicial.left(2));
  minutosFim_ = numero(horaFinal.mid(3, 2));
  minutosIni_ = numero(horaInicial.mid(3, 2));
  qint64 dias = inicio.daysTo(fim);
  const int minFim = horaFim_ * 60 + minutosFim_;
  const int minIni = horaIni_ * 60 + minutosIni_;
  int span = 0;
  if (minFim >= minIni) {
    span = minFim - minIni;
  } else {
    // Borrows a day when the end time is earlier: 22:30 to 06:15 the next day gives 0 days and 375
    // + 1440 - 1350 = 465 minutes, so 7 h 45 min and 7.75.
    --dias;
    span = minFim + 1440 - minIni;
  }
  horas_ = int(dias * 24 + span / 60);
  minutos_ = span % 60;
  tempo_ = Money::fromInt(horas_) + (Fracao::deInteiro(minutos_) / Fracao::deInteiro(60)).arredonda(2);
  // Set on success too, so it counts only when the result is false, as when the end precedes the
  // start on the same day.
  mensagem_ = QStringLiteral("Horário indicado é inválido.");
  return dias >= 0;
}

bool cls2004Tempo::CalculaHora(const QString &horaInicial, const QString &horaFinal) {
  const QDate hoje = relogio_->hoje();
  return Calcula(hoje, hoje, horaInicial, horaFinal);
}

bool cls2004Tempo::ConverteDecimal(Money horas) {
  // Rounded to whole minutes before splitting: 1.33 hours is 79.8, so 80 minutes, or 1 h 20 min.
  const Money total = horas.multiply(Money::fromInt(60)).rounded(0, Money::Rounding::HalfEven);
  const qint64 minutos = total.raw() / Money::Unit;
  horas_ = int(minutos / 60);
  minutos_ = int(minutos % 60);
  return false;
}
