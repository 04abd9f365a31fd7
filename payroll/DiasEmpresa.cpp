/*
 * Changes the company calendar by single days, first checking the payroll period the day falls in.
 * Marca and Desmarca open a transaction, ask Bloqueio for a reason to refuse, and only then write;
 * Altera goes straight to a row by its id. Nothing is kept between calls, so each one reads the
 * database again. Messages reach the caller through `mensagem`, and the Resultado tells whether
 * they are a refusal, a question or a database failure.
 */
#include "DiasEmpresa.h"

#include "clsFeriados.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QVariant>

namespace DiasEmpresa {

namespace {

// 5 March 2024 becomes "2024-03-05", the form bound for days in the queries on sData and the one
// Altera parses back.
QString texto(const QDate &d) {
  return d.toString(Qt::ISODate);
}
QString mostra(const QDate &d) {
  return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// Call it straight after the failing step, while lastError() still describes that failure.
Resultado falhou(DbConnection &cn, QString &mensagem) {
  mensagem = QStringLiteral("FALHA AO REGISTAR FERIADOS/PARAGENS\n") + cn.lastError();
  return Resultado::Falhou;
}

} // namespace

QString FeriadoNacional(const QDate &dia) {
  QString nome;
  // The list's later entry wins a shared day, as the holidays' writer does.
  for (const ::FeriadoNacional &f : clsFeriados::ListaFeriados(dia.year()))
    if (f.dia == dia)
      nome = f.descricao;
  return nome;
}

// A failed period query also comes back as text, so Marca and Desmarca report it as Recusado, not
// Falhou.
QString Bloqueio(DbConnection &cn, const QDate &dia) {
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT NumPeriodo, DescPeriodo, ActivoPeriodo, AbertoPeriodo FROM Periodo "
                               "WHERE DtIniPeriodo <= ? AND DtFimPeriodo >= ? AND NumPeriodo > 0 AND NumPeriodo < 13 "
                               "ORDER BY NumPeriodo"),
                {texto(dia), texto(dia)}))
    return cn.lastError();
  if (!q.next())
    return QStringLiteral("O dia %1 não pertence a nenhum período de processamento.").arg(mostra(dia));
  // Only the first row counts: if periods overlap on the day, the lowest number decides.
  const int n = q.value(0).toInt();
  const QString desc = q.value(1).toString().trimmed();
  const QString periodo = desc.isEmpty() ? QString::number(n) : QStringLiteral("%1 (%2)").arg(n).arg(desc);
  if (q.value(2).toInt() == 0)
    return QStringLiteral("O dia %1 pertence ao período %2, que está inactivo.").arg(mostra(dia), periodo);
  if (q.value(3).toInt() == 0)
    return QStringLiteral("O dia %1 pertence ao período %2, que está encerrado.").arg(mostra(dia), periodo);
  // Releases the result set before the connection runs the next statement; the values needed are
  // already copied.
  q.finish();
  const int recibos =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = ? AND EstadoRecibo IN (1, 2) "
                               "AND TipoRecibo = 0"),
                {n})
          .toInt();
  if (recibos > 0)
    return QStringLiteral("O dia %1 pertence ao período %2, que tem recibos processados.").arg(mostra(dia), periodo);
  return QString();
}

Resultado Marca(DbConnection &cn, const QDate &dia, const QString &utilizador, QString &mensagem,
                const Relogio &relogio) {
  DbTransaction t(cn);
  if (!t.isOpen())
    return falhou(cn, mensagem);
  mensagem = Bloqueio(cn, dia);
  if (!mensagem.isEmpty())
    return Resultado::Recusado;
  // Keeps a second mark off a day that has any row, whatever its TipoData.
  if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM CalendarioEmpresa WHERE sData = ?"), {texto(dia)}).toInt() > 0) {
    mensagem = QStringLiteral("O dia %1 já está marcado no calendário da empresa.").arg(mostra(dia));
    return Resultado::Recusado;
  }
  const QDate hoje = relogio.hoje();
  // Qt counts Monday 1 to Sunday 7, while DiaSemData starts at Sunday: Sunday gives 7 % 7 + 1 = 1,
  // Monday 2, Saturday 7. The commit runs only if the insert succeeded.
  if (!cn.exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, DiaSemData, TipoData, DescData, SiglaData, "
                              "Registo, ControloData, ControloUser) VALUES (?, ?, 1, ?, 'F', ?, ?, ?)"),
               {texto(dia), dia.dayOfWeek() % 7 + 1, QStringLiteral("Nova Paragem/Feriado"), hoje, hoje,
                utilizador.left(10)}) ||
      !t.commit())
    return falhou(cn, mensagem);
  return Resultado::Feito;
}

// Confirmar ends the call with nothing deleted; the caller repeats it with `confirmado` true, and
// the period is checked afresh.
Resultado Desmarca(DbConnection &cn, const QDate &dia, bool confirmado, QString &mensagem) {
  DbTransaction t(cn);
  if (!t.isOpen())
    return falhou(cn, mensagem);
  mensagem = Bloqueio(cn, dia);
  if (!mensagem.isEmpty())
    return Resultado::Recusado;
  const QString nacional = FeriadoNacional(dia);
  // Asks only if the day is stored as a holiday (TipoData 1); a national holiday kept as a
  // stoppage goes without a question.
  if (!confirmado && !nacional.isEmpty() &&
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM CalendarioEmpresa WHERE sData = ? AND TipoData = 1"), {texto(dia)})
              .toInt() > 0) {
    mensagem = QStringLiteral("O dia %1 é o feriado nacional \"%2\".\nConfirma que o retira do calendário?")
                   .arg(mostra(dia), nacional);
    return Resultado::Confirmar;
  }
  // Deletes by date, not id; a day with no rows still ends as Feito.
  if (!cn.exec(QStringLiteral("DELETE FROM CalendarioEmpresa WHERE sData = ?"), {texto(dia)}) || !t.commit())
    return falhou(cn, mensagem);
  return Resultado::Feito;
}

// `novo.data` is not used: a row's date stays as it is, and the stored one serves only the
// message.
Resultado Altera(DbConnection &cn, int id, const Dia &novo, const QString &utilizador, QString &mensagem,
                 const Relogio &relogio) {
  DbTransaction t(cn);
  if (!t.isOpen())
    return falhou(cn, mensagem);
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT sData FROM CalendarioEmpresa WHERE IdData = ?"), {id}))
    return falhou(cn, mensagem);
  if (!q.next()) {
    mensagem = QStringLiteral("O dia já não existe no calendário da empresa: foi eliminado noutro posto.");
    return Resultado::Recusado;
  }
  const QDate dia = QDate::fromString(q.value(0).toString().trimmed(), Qt::ISODate);
  q.finish();
  if (novo.tipo < 0 || novo.tipo > 2) {
    mensagem = QStringLiteral("O dia %1: o tipo tem de ser Feriado, Paragem ou N/D.").arg(mostra(dia));
    return Resultado::Recusado;
  }
  // The short code is trimmed before the cut, so " FX" is stored as "F" rather than a blank.
  if (!cn.exec(QStringLiteral("UPDATE CalendarioEmpresa SET TipoData = ?, DescData = ?, SiglaData = ?, "
                              "ControloUser = ?, ControloData = ?, Registo = ? WHERE IdData = ?"),
               {novo.tipo, novo.descricao.left(50), // as typed: the grid writes the cell's text
                novo.sigla.trimmed().left(1), utilizador.left(10), relogio.hoje(), relogio.hoje(), id}) ||
      !t.commit())
    return falhou(cn, mensagem);
  return Resultado::Feito;
}

} // namespace DiasEmpresa
