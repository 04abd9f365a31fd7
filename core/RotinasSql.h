#pragma once
// The small pieces from which the program's SQL is assembled: the literals
// (texts, dates, date-times, times) with the apostrophe rule every stored text
// obeys, identifiers with blanks, tables of another database and the engine's
// replacement of a null value.
//
// The apostrophe rule: no text in the database holds "'" (U+0027). Before a
// text goes into SQL every "'" becomes "´" (U+00B4), in the caller's own
// variable; nothing is doubled. Stored rows depend on it: keep the outputs.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QtGlobal>

namespace CV2004RotinasBase {

// Condition, to follow a WHERE on UserLista, that keeps only this system's
// rows (other applications mark theirs "M" or "L"; the server also keeps a null).
QString FiltroRegisto();
// What this system writes into UserLista.Registo: the empty text.
QString TipoRegisto();
// A table of another database of the installation, both names trimmed. On
// SQLite the database must have been attached (DbConnection::attach).
QString TabelaNaBase(const QString &base, const QString &tabela);

// "'" + text + "'", with every "'" of the caller's variable turned into "´".
QString SqlTexto(QString &texto);
QString SqlTexto(QString &&texto);
// The same over a copy of the first `largura` characters (cut first, then
// replaced). A negative width is a programming error: std::invalid_argument.
QString SqlTextoMax(const QString &texto, int largura);
// 'yyyy-MM-dd' (the time of day ignored).
QString SqlData(const QDateTime &data);
QString SqlData(const QDate &data);
// 'yyyy-MM-dd HH:mm:ss'.
QString SqlDataHora(const QDateTime &data);
// 'HH:mm' (the date ignored).
QString SqlHora(const QDateTime &hora);
QString SqlHora(const QTime &hora);
// yyyy-MM-dd without quotes, for dates kept as text and text comparisons.
QString DataISO(const QDateTime &data);
QString DataISO(const QDate &data);
// The text as it is stored and bound: every "'" turned into "´" (the caller's text untouched).
QString TextoGuardado(QString texto);
// Turns every "´" of the caller's variable back into "'" (for display) and returns it.
QString RepoeApostrofe(QString &texto);
QString RepoeApostrofe(QString &&texto);

} // namespace CV2004RotinasBase

namespace Qvt2004RotinasBase {

// An SQL expression that yields `substituto` where `expressao` is null.
QString SqlNuloPor(const QString &expressao, qint16 substituto);

} // namespace Qvt2004RotinasBase

namespace Qvt2004Configurar {

// A table or column name ready for SQL: quoted by the engine's rule when it
// holds a blank, otherwise unchanged. An already quoted name is quoted again.
QString NomeEntreColchetes(const QString &nome);

} // namespace Qvt2004Configurar
