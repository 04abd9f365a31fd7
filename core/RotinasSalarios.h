#pragma once
// Labels of the payroll's numeric codes (base value, unit divisor and quantity
// mode of a pay code, its Segurança Social character, the state of a year),
// month names, and day counts of a period against a week mask.
//
// A week mask is seven characters, the first for Sunday; a character marks its
// day when its numeric value is not 0 (a non-digit, or a position beyond the
// end of the text, does not mark).
#include <QDate>
#include <QString>

namespace CV2004RotinasQvt {

QString NomeRemuneracao(int valorBase);
QString NomeBaseQuantidade(int valorUnitario);
QString NomeModoQuantidade(int modo);
// False for the modes counted in hours (2, 7, 8, 10, 12, 16), true otherwise.
bool ModoQuantidadeEmDias(int modo);
// The character of a pay-code line in the Segurança Social file; "?" for an
// unknown number.
QString CodigoTipoSegSocial(int tipo);

// Days from inicio to fim, both included, whose weekday the mask marks; 0 when
// inicio is after fim. An empty (or blank) mask is first set to "0111110" in
// the caller's variable.
int DiasUteisPeriodo(const QDate &inicio, const QDate &fim, QString &mascara);
// Days from inicio to fim, both included; 0 when inicio is after fim.
int DiasPeriodo(const QDate &inicio, const QDate &fim);

} // namespace CV2004RotinasQvt

namespace Qvt2004RotinasBase {
// "Aberto", "Pendente", "Encerrada", "Bloqueada"; empty for any other state.
QString NomeEstadoAno(int estado);
// "Janeiro" to "Dezembro"; empty outside 1 to 12.
QString NomeMes(int mes);
} // namespace Qvt2004RotinasBase

namespace CV2004RotinasBase {
QString NomeDoMes(int mes);
} // namespace CV2004RotinasBase

namespace Qvt2004ConfigurarGeral {
// Whether the mask marks weekday d (0 Sunday to 6 Saturday; taken modulo 7).
bool DiaMarcado(int diaSemana, const QString &mascara);
} // namespace Qvt2004ConfigurarGeral

namespace Qvt2004Calendario {
// A working day: marked in the mask and neither a Saturday nor a Sunday
// (holidays are not consulted). An empty (or blank) mask is first set, in the
// caller's variable, to the installation's working week, which the caller
// passes from ClsDefault::Workday.
bool DiaUtil(const QDate &data, QString &mascara, const QString &semanaTrabalho = QStringLiteral("0111110"));
// The number of days of the date's month.
int DiasDoMes(const QDate &data);
} // namespace Qvt2004Calendario
