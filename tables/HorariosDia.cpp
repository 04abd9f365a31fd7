/*
 * Keeps the working periods of a schedule's weekdays in HorarioDia. An addition checks its input
 * before reaching the database, then inserts the line and renumbers its weekday in one
 * transaction. The two deletions are single statements on the caller's connection and leave the
 * numbering alone.
 */
#include "HorariosDia.h"

#include "platform/db/DbConnection.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <QTime>
#include <QVariantList>

namespace HorariosDia {

const QStringList &DiasSemana() {
  static const QStringList dias{QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                                QStringLiteral("Quarta"),  QStringLiteral("Quinta"),  QStringLiteral("Sexta"),
                                QStringLiteral("Sábado")};
  return dias;
}

namespace {

// A time of day as stored: exactly "HH:mm", which sorts and compares as text in time order.
bool hora(const QString &texto) {
  // The length test refuses a text such as "9:30", which would sort after "10:00".
  return texto.size() == 5 && QTime::fromString(texto, QStringLiteral("HH:mm")).isValid();
}

} // namespace

bool Adiciona(DbConnection &cn, int idHorario, int dia, const QString &inicio, const QString &fim,
              const QString &utilizador, QString &erro, bool *falhou, const Relogio &relogio) {
  if (falhou)
    *falhou = false;
  // Engine failures set *falhou; a refused input or a schedule that is gone leaves it false, so
  // the caller can tell them apart.
  const auto falha = [&] {
    erro = cn.lastError();
    if (falhou)
      *falhou = true;
    return false;
  };
  if (dia < 1 || dia > 7) {
    erro = QStringLiteral("Tem de seleccionar o dia da semana!");
    return false;
  }
  if (!hora(inicio) || !hora(fim)) {
    erro = QStringLiteral("As horas do período têm de ser da forma HH:mm.");
    return false;
  }
  // A line may end at or before its start, repeat or overlap another: it is
  // stored as typed, and the readers of the lines count it as it stands.
  DbTransaction tx(cn);
  if (!tx.isOpen())
    return falha();
  const QVariant existe = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Horario WHERE IdHorario = ?"), {idHorario});
  if (!existe.isValid())
    return falha();
  if (existe.toInt() == 0) {
    erro = QStringLiteral("O horário já não existe: foi eliminado noutro posto.");
    return false;
  }
  const QString hoje = relogio.hoje().toString(Qt::ISODate);
  // SeqHDia goes in as 0 and gets its number below, once the new line can be sorted among the
  // others.
  if (!cn.exec(QStringLiteral("INSERT INTO HorarioDia (IdHorario, LinHDia, DiaHDia, TipoHDia, SeqHDia, IniHDia, "
                              "FimHDia, TTHDia, MinTHDia, ControloData, ControloUser, Registo) "
                              "VALUES (?, 0, ?, 0, 0, ?, ?, 0, 0, ?, ?, ?)"),
               {idHorario, dia, inicio, fim, hoje, utilizador, hoje}))
    return falha();
  // The normal lines of the weekday numbered by start time.
  QSqlQuery q;
  QList<int> linhas;
  if (!cn.query(q,
                QStringLiteral("SELECT IdHDia FROM HorarioDia WHERE IdHorario = ? AND DiaHDia = ? AND TipoHDia = 0 "
                               "ORDER BY IniHDia, IdHDia"),
                {idHorario, dia}))
    return falha();
  while (q.next())
    linhas << q.value(0).toInt();
  for (int i = 0; i < linhas.size(); ++i)
    if (!cn.exec(QStringLiteral("UPDATE HorarioDia SET SeqHDia = ? WHERE IdHDia = ?"), {i + 1, linhas.at(i)}))
      return falha();
  if (!tx.commit())
    return falha();
  return true;
}

bool Elimina(DbConnection &cn, int idLinha, QString &erro) {
  // An id of zero or less succeeds without reaching the database.
  if (idLinha <= 0)
    return true;
  if (!cn.exec(QStringLiteral("DELETE FROM HorarioDia WHERE IdHDia = ?"), {idLinha})) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

// Finds the lines through the schedule's code, so it must run before the Horario row goes:
// afterwards the subquery yields no id and the lines stay.
bool EliminaDoHorario(DbConnection &cn, const QString &codigoHorario, QString &erro) {
  if (!cn.exec(QStringLiteral("DELETE FROM HorarioDia WHERE IdHorario IN "
                              "(SELECT IdHorario FROM Horario WHERE CodHorario = ?)"),
               {codigoHorario})) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

} // namespace HorariosDia
