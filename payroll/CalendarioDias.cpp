#include "CalendarioDias.h"

#include "ClsDefault.h"

namespace CalendarioDias {

namespace {
// Position of the weekday in a mask: Sunday 0 ... Saturday 6.
int posicao(const QDate &d) {
  return d.dayOfWeek() % 7;
}
bool marcado(const QString &mascara, int pos) {
  return pos < mascara.size() && mascara[pos].isDigit() && mascara[pos] != QLatin1Char('0');
}
} // namespace

bool DiaUtil(const QDate &d, const QString &mascara) {
  const QString m = mascara.isEmpty() ? ClsDefault::instancia().Workday() : mascara;
  const int pos = posicao(d);
  return marcado(m, pos) && pos != 0 && pos != 6;
}

int DiasUteisPeriodo(const QDate &inicio, const QDate &fim, const QString &mascara) {
  if (!inicio.isValid() || !fim.isValid() || inicio > fim)
    return 0;
  const QString m = mascara.isEmpty() ? QStringLiteral("0111110") : mascara;
  const qint64 total = inicio.daysTo(fim) + 1;
  // Whole weeks at once, the rest day by day.
  int porSemana = 0;
  for (int p = 0; p < 7; ++p)
    porSemana += marcado(m, p) ? 1 : 0;
  qint64 dias = (total / 7) * porSemana;
  const int resto = int(total % 7);
  int pos = posicao(inicio);
  for (int i = 0; i < resto; ++i, pos = (pos + 1) % 7)
    dias += marcado(m, pos) ? 1 : 0;
  return int(dias);
}

int DiasPeriodo(const QDate &inicio, const QDate &fim) {
  if (!inicio.isValid() || !fim.isValid() || inicio > fim)
    return 0;
  return int(inicio.daysTo(fim) + 1);
}

} // namespace CalendarioDias
