#include "RotinasSql.h"

#include "Sessao.h"

#include <stdexcept>

namespace {

const QChar Apostrofe = QLatin1Char('\'');

// Literals are built hundreds of thousands of times in a pay run: the digits
// are written directly rather than through the locale-aware date formatter.
void appendTwo(QString &out, int v) {
  out += QLatin1Char(char('0' + (v / 10) % 10));
  out += QLatin1Char(char('0' + v % 10));
}

void appendDate(QString &out, const QDate &d) {
  if (!d.isValid() || d.year() < 1 || d.year() > 9999) {
    out += d.toString(QStringLiteral("yyyy-MM-dd"));
    return;
  }
  const int y = d.year();
  out += QLatin1Char(char('0' + y / 1000));
  out += QLatin1Char(char('0' + (y / 100) % 10));
  appendTwo(out, y % 100);
  out += QLatin1Char('-');
  appendTwo(out, d.month());
  out += QLatin1Char('-');
  appendTwo(out, d.day());
}
const QChar Acento = QChar(0x00B4);

DbDialect dialecto() {
  return Sessao::atual().MotorSQL.Dialecto();
}

} // namespace

namespace CV2004RotinasBase {

QString FiltroRegisto() {
  // The server keeps a row whose Registo is null; on a file installation the
  // plain comparison leaves such a row out.
  if (Sessao::atual().MotorSQL.SQLTypeEngine() == 1)
    return QStringLiteral("AND Registo <> 'M' AND Registo <> 'L' ");
  const QString registo = dialecto().nullReplace(QStringLiteral("Registo"), QStringLiteral("''"));
  return QStringLiteral("AND %1 <> 'M' AND %1 <> 'L' ").arg(registo);
}

QString TipoRegisto() {
  return QString();
}

QString TabelaNaBase(const QString &base, const QString &tabela) {
  return dialecto().tableInDatabase(base.trimmed(), tabela.trimmed());
}

QString SqlTexto(QString &texto) {
  texto.replace(Apostrofe, Acento);
  return Apostrofe + texto + Apostrofe;
}

QString SqlTexto(QString &&texto) {
  QString t = std::move(texto);
  return SqlTexto(t);
}

QString SqlTextoMax(const QString &texto, int largura) {
  if (largura < 0)
    throw std::invalid_argument("SqlTextoMax: largura negativa");
  QString copia = texto.left(largura);
  return SqlTexto(copia);
}

QString SqlData(const QDateTime &data) {
  return SqlData(data.date());
}

QString SqlData(const QDate &data) {
  return Apostrofe + DataISO(data) + Apostrofe;
}

QString SqlDataHora(const QDateTime &data) {
  const QDate d = data.date();
  const QTime t = data.time();
  QString out;
  out.reserve(21);
  out += Apostrofe;
  appendDate(out, d);
  out += QLatin1Char(' ');
  appendTwo(out, t.hour());
  out += QLatin1Char(':');
  appendTwo(out, t.minute());
  out += QLatin1Char(':');
  appendTwo(out, t.second());
  out += Apostrofe;
  return out;
}

QString SqlHora(const QDateTime &hora) {
  return SqlHora(hora.time());
}

QString SqlHora(const QTime &hora) {
  if (!hora.isValid())
    return Apostrofe + hora.toString(QStringLiteral("HH:mm")) + Apostrofe;
  QString out;
  out.reserve(7);
  out += Apostrofe;
  appendTwo(out, hora.hour());
  out += QLatin1Char(':');
  appendTwo(out, hora.minute());
  out += Apostrofe;
  return out;
}

QString DataISO(const QDateTime &data) {
  return DataISO(data.date());
}

QString DataISO(const QDate &data) {
  QString out;
  out.reserve(10);
  appendDate(out, data);
  return out;
}

QString RepoeApostrofe(QString &texto) {
  texto.replace(Acento, Apostrofe);
  return texto;
}

QString RepoeApostrofe(QString &&texto) {
  QString t = std::move(texto);
  return RepoeApostrofe(t);
}

QString TextoGuardado(QString texto) {
  return texto.replace(Apostrofe, Acento);
}

} // namespace CV2004RotinasBase

namespace Qvt2004RotinasBase {

QString SqlNuloPor(const QString &expressao, qint16 substituto) {
  return dialecto().nullReplace(expressao, QString::number(substituto));
}

} // namespace Qvt2004RotinasBase

namespace Qvt2004Configurar {

QString NomeEntreColchetes(const QString &nome) {
  if (!nome.contains(QLatin1Char(' ')))
    return nome;
  return dialecto().quoteIdentifier(nome);
}

} // namespace Qvt2004Configurar
