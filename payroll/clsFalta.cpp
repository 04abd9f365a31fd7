/*
 * Loads one employee's weekly schedule and the periods closed to editing, and answers questions
 * about single dates. The connection is the period's, so setPeriodo comes before anything that
 * reads the database. LoadDados fixes the employee whom the later lookups use; CarregaBloqueios
 * fills the list that DataActiva then tests without another query. FaltaMarcada and FeriasMarcadas
 * ask the database each time.
 */
#include "clsFalta.h"

#include "cls2004Tempo.h"
#include "clsPeriodo.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
// The blank first entry lets the weekday number 1 to 7 index the array directly.
const char *const nomesDias[] = {"", "Domingo", "Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
// Sorts after any time that starts with a digit, so the first real start replaces it in the search
// for the earliest; if still there at the end, the weekday had no line.
const QString semInicio = QStringLiteral("ZZZZZ");

Money valor(const QVariant &v) {
  return v.isNull() ? Money() : Money::fromVariant(v);
}
} // namespace

clsFalta::clsFalta() {
  Iniciar();
}

QString clsFalta::DiaSemana(int dia) const {
  if (dia < 1 || dia > 7)
    return QString();
  return QString::fromUtf8(nomesDias[dia]);
}

QString clsFalta::InicioDia(int dia) const {
  return dia >= 0 && dia <= 7 ? inicio_[dia] : QString();
}

// An index outside 0 to 7 is ignored without notice, here and in setHorasNoDia.
void clsFalta::setInicioDia(int dia, const QString &v) {
  if (dia >= 0 && dia <= 7)
    inicio_[dia] = v;
}

Money clsFalta::HorasNoDia(int dia) const {
  return dia >= 0 && dia <= 7 ? horas_[dia] : Money();
}

void clsFalta::setHorasNoDia(int dia, Money v) {
  if (dia >= 0 && dia <= 7)
    horas_[dia] = v;
}

void clsFalta::Iniciar() {
  // The period and the FT_ fields are left alone, so another employee can be loaded without
  // setting them again.
  pessoaId_ = 0;
  for (int i = 0; i <= 7; ++i) {
    inicio_[i] = QStringLiteral("00:00");
    horas_[i] = Money();
  }
  horasPorDia_ = Money();
  mensagem_.clear();
  pessoaNum_.clear();
  pessoaNome_.clear();
  bloqueios_.clear();
}

DbConnection *clsFalta::ligacao() const {
  return periodo_ ? periodo_->AdoCn() : nullptr;
}

// A failed count also returns false; only `ok` tells it from a period with no such slip, so
// callers that must not miss a failure pass it.
bool clsFalta::reciboProcessado(DbConnection &cn, int periodo, qint32 pessoa, bool *ok) {
  QString sql = QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = ? AND EstadoRecibo >= 1 AND "
                               "TipoRecibo = 0");
  QVariantList p{periodo};
  if (pessoa > 0) {
    sql += QStringLiteral(" AND IdPessoa = ?");
    p << pessoa;
  }
  const QVariant n = cn.scalar(sql, p);
  if (ok)
    *ok = n.isValid();
  return n.toInt() > 0;
}

bool clsFalta::LoadDados(qint32 pessoa) {
  Iniciar();
  pessoaId_ = pessoa;
  DbConnection *cn = ligacao();
  if (!cn) {
    mensagem_ = QStringLiteral("Funcionário não foi encontrado.");
    return false;
  }
  QSqlQuery q;
  if (!cn->query(q,
                 QStringLiteral("SELECT NumPessoa, NomePessoa, HoraDiaPessoa, IdHorario FROM Funcionario WHERE "
                                "IdPessoa = ?"),
                 {pessoa})) {
    mensagem_ = cn->lastError();
    return false;
  }
  if (!q.next()) {
    mensagem_ = QStringLiteral("Funcionário não foi encontrado.");
    return false;
  }
  pessoaNome_ = q.value(1).toString().trimmed();
  pessoaNum_ = q.value(0).toString().trimmed();
  horasPorDia_ = valor(q.value(2));
  const int horario = q.value(3).toInt();
  q.finish();

  // The schedule is gathered in local arrays and copied to the fields only once every line has
  // been read.
  QString inicio[8];
  Money horas[8];
  for (int i = 0; i <= 7; ++i)
    inicio[i] = semInicio;
  QSqlQuery l;
  if (!cn->query(l,
                 QStringLiteral("SELECT DiaHDia, SeqHDia, IniHDia, FimHDia FROM HorarioDia WHERE IdHorario = ? AND "
                                "TipoHDia = 0 ORDER BY DiaHDia, IniHDia"),
                 {horario})) {
    mensagem_ = cn->lastError();
    return false;
  }
  while (l.next()) {
    const int dia = l.value(0).toInt();
    // Lines of a weekday the schedule editor never writes are left out.
    if (dia < 1 || dia > 7)
      continue;
    const QString ini = l.value(2).toString().trimmed();
    const QString fim = l.value(3).toString().trimmed();
    cls2004Tempo t;
    // Several lines of one weekday add up, so a morning and an afternoon both count. A line whose
    // times cannot be calculated adds no hours.
    if (t.CalculaHora(ini, fim))
      horas[dia] = horas[dia] + t.Tempo();
    // Compared as text, which orders times correctly while hours have two digits: "08:30" comes
    // before "14:00".
    if (ini < inicio[dia])
      inicio[dia] = ini;
  }
  for (int i = 0; i <= 7; ++i) {
    // A weekday without lines, or whose lines total zero, takes the employee's daily hours and
    // "00:00". A Sunday with no line thus reports those hours, not zero. Index 0 always ends here,
    // as no line is accepted for it.
    if (inicio[i] == semInicio || horas[i].isZero()) {
      horas_[i] = horasPorDia_;
      inicio_[i] = QStringLiteral("00:00");
    } else {
      horas_[i] = horas[i];
      inicio_[i] = inicio[i];
    }
  }
  bool ok = true;
  reciboProcessado_ = reciboProcessado(*cn, periodo_->Numero(), pessoa, &ok);
  if (!ok) {
    mensagem_ = cn->lastError();
    return false;
  }
  return true;
}

bool clsFalta::CarregaBloqueios(const QDate &data, bool calendario) {
  // Cleared before anything can fail, and DataActiva accepts every date while the list is empty,
  // so the caller must heed a false result.
  bloqueios_.clear();
  DbConnection *cn = ligacao();
  if (!cn || !data.isValid())
    return false;
  const QDate primeiro(data.year(), data.month(), 1);
  // One month on and one day back gives the last day whatever the month's length: 1 February 2024
  // leads to 29 February.
  const QDate ultimo = primeiro.addMonths(1).addDays(-1);
  const QString p = primeiro.toString(Qt::ISODate), u = ultimo.toString(Qt::ISODate);
  QSqlQuery q;
  // Periods need not follow calendar months. For February 2024, one from 26 January to 25 February
  // is found by the first day, and the next, to 25 March, by the last.
  if (!cn->query(q,
                 QStringLiteral("SELECT NumPeriodo, ActivoPeriodo, AbertoPeriodo, DtIniPeriodo, DtFimPeriodo FROM "
                                "Periodo WHERE (DtIniPeriodo <= ? AND DtFimPeriodo >= ?) OR (DtIniPeriodo <= ? AND "
                                "DtFimPeriodo >= ?)"),
                 {p, p, u, u})) {
    mensagem_ = cn->lastError();
    return false;
  }
  struct Linha {
    int numero, activo, aberto;
    QString ini, fim;
  };
  // The rows are copied and the query finished before the loop, which runs another query on the
  // same connection for each period.
  QList<Linha> linhas;
  while (q.next())
    linhas.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString().trimmed(),
                   q.value(4).toString().trimmed()});
  q.finish();
  for (const Linha &l : linhas) {
    bool ok = true;
    // Passing 0 for the calendar widens the check to everyone's slips, since a calendar change is
    // not tied to one employee.
    const bool processado = reciboProcessado(*cn, l.numero, calendario ? 0 : pessoaId_, &ok);
    if (!ok) {
      mensagem_ = cn->lastError();
      return false;
    }
    if (processado || l.activo != 1 || l.aberto != 1)
      bloqueios_.append({QDate::fromString(l.ini, Qt::ISODate), QDate::fromString(l.fim, Qt::ISODate)});
  }
  return true;
}

bool clsFalta::DataActiva(const QDate &data) const {
  // Both ends of a period are blocked too.
  for (const auto &b : bloqueios_)
    if (b.first <= data && data <= b.second)
      return false;
  return true;
}

bool clsFalta::existe(const QString &sql, const QVariantList &p, const QString &falha) {
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  const QVariant n = cn->scalar(sql, p);
  // COUNT(*) always gives a row, so an invalid value means the query failed, not that nothing was
  // found.
  if (!n.isValid()) {
    // The lookup's failure is shown, and the day counts as free.
    mensagem_ = falha;
    QString texto = falha;
    CV2004RotinasBase::MostraErro(texto, 0, 0, cn->lastError());
    return false;
  }
  return n.toInt() > 0;
}

bool clsFalta::FaltaMarcada(const QDate &data) {
  return existe(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE DataFalta = ? AND IdPessoa = ?"),
                {data.toString(Qt::ISODate), pessoaId_}, QStringLiteral("FALHA A PESQUISAR MARCAÇÃO DE FALTAS"));
}

bool clsFalta::FeriasMarcadas(const QDate &data) {
  return existe(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE sData = ? AND IdPessoa = ?"),
                {data.toString(Qt::ISODate), pessoaId_}, QStringLiteral("FALHA A PESQUISAR MARCAÇÃO DE FÉRIAS"));
}
