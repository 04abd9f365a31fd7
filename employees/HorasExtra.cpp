/*
 * Builds a fortnight grid of overtime for one cost centre, takes edits in memory and writes the
 * changed days back. The search sets the centre and the first day, which loading, adding and
 * saving then use; one routine fills an employee's days, both for the search and for a line added
 * by hand. Typing hours marks the day and its line as changed, the save looks only at those marks,
 * and a successful commit clears them. Days are positions counted from the first day, 0 to 13.
 */
#include "HorasExtra.h"

#include "platform/db/DbConnection.h"
#include "platform/db/MomentoServidor.h"

#include <QSqlQuery>
#include <QVariant>

namespace HorasExtra {

namespace {

QString iso(const QDate &d) {
  return d.toString(Qt::ISODate);
}

// Marks are joined with commas: an empty code becomes "F", while a centre's code "C1" given "F"
// and then "FE" becomes "C1,F,FE".
void junta(QString &codigo, const QString &marca) {
  codigo = codigo.isEmpty() ? marca : codigo + QStringLiteral(",") + marca;
}

} // namespace

QString TextoMaximo() {
  return QStringLiteral("As horas extras de um dia não podem passar de 24.");
}

QString TextoJaNaLista() {
  return QStringLiteral("Trabalhador já está na Lista.");
}

bool Registo::pesquisa(DbConnection &cn, int idCCusto, const QDate &inicio, QString &erro,
                       const std::function<void()> &avanca) {
  if (idCCusto <= 0) {
    erro = QStringLiteral("Tem de Indicar o centro de Custo.");
    return false;
  }
  if (!inicio.isValid()) {
    erro = QStringLiteral("Tem de indicar o dia de início.");
    return false;
  }
  const QVariant codigo = cn.scalar(QStringLiteral("SELECT CodCCusto FROM CCusto WHERE IdCCusto = ?"), {idCCusto});
  if (!codigo.isValid()) {
    // An invalid value without an error text is taken as a centre that does not exist; with one,
    // the database's own reason is shown.
    erro = cn.lastError().isEmpty() ? QStringLiteral("Tem de Indicar o centro de Custo.") : cn.lastError();
    return false;
  }
  std::array<bool, DiasRegisto> paragem{};
  // Qt numbers the days from Monday 1 to Sunday 7, so 6 and above is the weekend. With a Wednesday
  // start, positions 3, 4, 10 and 11 are set.
  for (int d = 0; d < DiasRegisto; ++d)
    paragem[d] = inicio.addDays(d).dayOfWeek() >= 6;
  QSqlQuery q;
  falhaParagem_.clear();
  if (!cn.query(q, QStringLiteral("SELECT sData FROM CalendarioEmpresa WHERE sData >= ? AND sData <= ?"),
                {iso(inicio), iso(inicio.addDays(DiasRegisto - 1))})) {
    // The "?" keeps the text non-empty after any failure, so an empty falhaParagem() means the
    // stop days were read.
    falhaParagem_ = cn.lastError().isEmpty() ? QStringLiteral("?") : cn.lastError();
  } else {
    while (q.next()) {
      const qint64 d = inicio.daysTo(QDate::fromString(q.value(0).toString().left(10), Qt::ISODate));
      if (d >= 0 && d < DiasRegisto)
        paragem[d] = true;
    }
  }
  if (avanca)
    avanca();
  // Sorts by the value of the number and not by its text, so 9 comes before 10. The cast column
  // serves the order only; the line shows the number as stored.
  const QString num = cn.dialect().castInteger(QStringLiteral("F.NumPessoa"));
  // EXISTS lists an employee once, however many movements match. With a start on the 15th,
  // movements from the 8th to the 28th count, so someone who worked there only the week before is
  // listed with no overtime yet.
  if (!cn.query(q,
                QStringLiteral("SELECT F.IdPessoa, F.NumPessoa, F.NomePessoa, %1 FROM Funcionario F WHERE EXISTS "
                               "(SELECT 1 FROM DiarioMov M INNER JOIN Diario D ON M.IdDiario = D.IdDiario WHERE "
                               "D.IdPessoa = F.IdPessoa AND M.IdCCusto = ? AND D.DtDiario >= ? AND D.DtDiario <= ?) "
                               "ORDER BY %1")
                    .arg(num),
                {idCCusto, iso(inicio.addDays(-7)), iso(inicio.addDays(DiasRegisto - 1))})) {
    erro = cn.lastError();
    return false;
  }
  QList<Linha> linhas;
  while (q.next()) {
    Linha l;
    l.idPessoa = q.value(0).toInt();
    l.numero = q.value(1).toString().trimmed();
    l.nome = q.value(2).toString().trimmed();
    linhas << l;
  }
  while (linhas.size() < LinhasIniciais)
    linhas << Linha{};
  // carregaDias measures days from inicio_ and compares centres with idCCusto_, so both must hold
  // the new search's values before the lines are filled.
  idCCusto_ = idCCusto;
  codigoCCusto_ = codigo.toString().trimmed();
  inicio_ = inicio;
  paragem_ = paragem;
  for (Linha &l : linhas)
    if (l.idPessoa > 0 && !carregaDias(cn, l, erro))
      return false;
  linhas_ = linhas;
  if (avanca)
    avanca();
  return true;
}

bool Registo::carregaDias(DbConnection &cn, Linha &l, QString &erro) {
  const QVariantList p{l.idPessoa, iso(inicio_), iso(inicio_.addDays(DiasRegisto - 1))};
  // Position of a date in the fortnight, or -1 outside it: with a start on the 1st, the 1st gives
  // 0, the 14th gives 13 and the 15th gives -1.
  auto dia = [&](const QVariant &v) {
    const qint64 d = inicio_.daysTo(QDate::fromString(v.toString().left(10), Qt::ISODate));
    return d >= 0 && d < DiasRegisto ? int(d) : -1;
  };
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT D.DtDiario, M.IdCCusto, CC.CodCCusto, M.DuracaoDiaMov FROM "
                               "DiarioMov M INNER JOIN Diario D ON M.IdDiario = D.IdDiario INNER JOIN CCusto CC ON "
                               "CC.IdCCusto = M.IdCCusto WHERE M.TipoDiaMov = 1 AND D.IdPessoa = ? AND D.DtDiario >= "
                               "? AND D.DtDiario <= ?"),
                p)) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    const int d = dia(q.value(0));
    if (d < 0)
      continue;
    Dia &x = l.dias[d];
    // Another centre's overtime blocks the day, and shows that centre's hours;
    // a line whose centre is gone is not read.
    x.codigo = q.value(2).toString().trimmed();
    x.horas = Money::fromVariant(q.value(3));
    x.temHoras = true;
    x.estado = q.value(1).toInt() != idCCusto_ ? EstadoDia::Bloqueado : EstadoDia::Inalterado;
  }
  // Must run after the overtime, whose loop assigns codigo and estado outright and would wipe the
  // marks and blocks set here. Hours already loaded for an absent day stay visible, but the day
  // can no longer be edited.
  for (const auto &[sql, marca] :
       {std::pair{QStringLiteral("SELECT DataFalta FROM Faltas WHERE IdPessoa = ? AND DataFalta >= ? AND "
                                 "DataFalta <= ?"),
                  QStringLiteral("F")},
        std::pair{QStringLiteral("SELECT sData FROM Ferias WHERE IdPessoa = ? AND sData >= ? AND sData <= ?"),
                  QStringLiteral("FE")}}) {
    if (!cn.query(q, sql, p)) {
      erro = cn.lastError();
      return false;
    }
    // Several rows for one date add the mark once. The list starts afresh for each table, so a day
    // found in both carries "F" and "FE".
    QList<int> vistos;
    while (q.next())
      if (const int d = dia(q.value(0)); d >= 0 && !vistos.contains(d)) {
        vistos << d;
        junta(l.dias[d].codigo, marca);
        l.dias[d].estado = EstadoDia::Bloqueado;
      }
  }
  return true;
}

bool Registo::acrescenta(DbConnection &cn, int idPessoa, QString &erro) {
  if (idCCusto_ <= 0) {
    erro = QStringLiteral("Tem de Indicar o centro de Custo.");
    return false;
  }
  for (const Linha &l : linhas_)
    if (l.idPessoa == idPessoa) {
      erro = TextoJaNaLista();
      return false;
    }
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT NumPessoa, NomePessoa FROM Funcionario WHERE IdPessoa = ?"), {idPessoa})) {
    erro = cn.lastError();
    return false;
  }
  if (!q.next()) {
    erro = QStringLiteral("Funcionário não foi encontrado.");
    return false;
  }
  Linha l;
  l.idPessoa = idPessoa;
  l.numero = q.value(0).toString().trimmed();
  l.nome = q.value(1).toString().trimmed();
  // The line is filled on its own and enters the list only when its days were read, so a failure
  // leaves the list as it was.
  if (!carregaDias(cn, l, erro))
    return false;
  for (Linha &livre : linhas_)
    if (livre.idPessoa <= 0) {
      livre = l;
      return true;
    }
  linhas_ << l;
  return true;
}

// Follows the line marks and does not compare values: typing the old hours back into a changed day
// still counts as a change until the save.
bool Registo::alterado() const {
  for (const Linha &l : linhas_)
    if (l.editada)
      return true;
  return false;
}

void Registo::acrescentaLinha() {
  linhas_ << Linha{};
}

bool Registo::insereLinha(int linha) {
  if (linha < 0 || linha >= linhas_.size())
    return false;
  if (linha == linhas_.size() - 1)
    acrescentaLinha();
  else
    linhas_.insert(linha, Linha{});
  return true;
}

bool Registo::removeLinha(int linha) {
  if (linha < 0 || linha >= linhas_.size())
    return false;
  linhas_.removeAt(linha);
  linhas_ << Linha{};
  return true;
}

bool Registo::defineHoras(int linha, int dia, Money horas, QString &erro) {
  if (linha < 0 || linha >= linhas_.size() || dia < 0 || dia >= DiasRegisto) {
    erro = QStringLiteral("O dia não pertence à quinzena do registo.");
    return false;
  }
  if (horas < Money() || horas > Money::fromInt(24)) {
    erro = TextoMaximo();
    return false;
  }
  Linha &l = linhas_[linha];
  if (l.idPessoa <= 0) {
    erro = QStringLiteral("A linha não tem funcionário.");
    return false;
  }
  Dia &d = l.dias[dia];
  if (d.estado == EstadoDia::Bloqueado) {
    erro = QStringLiteral("Dia bloqueado: as horas extras do dia estão noutro centro de custo, ou o dia é de falta "
                          "ou de férias.");
    return false;
  }
  // Retyping what was loaded is accepted without marking anything: 2 over a loaded 2, or 0 on a
  // day with no hours. A typed value not yet saved passes through again with the same result.
  if (horas == d.horas && (d.temHoras || horas == Money()))
    return true;
  d.horas = horas;
  d.codigo = codigoCCusto_;
  d.estado = EstadoDia::Alterado;
  l.editada = true;
  return true;
}

bool Registo::grava(DbConnection &cn, const QString &utilizador, QString &erro, bool *inesperada,
                    const Relogio &relogio) {
  if (inesperada)
    *inesperada = false;
  const auto inesperado = [&] {
    erro = cn.lastError();
    if (inesperada)
      *inesperada = true;
    return false;
  };
  DbTransaction tx(cn);
  if (!tx.isOpen())
    return inesperado();
  // A failure within the days leaves inesperada false and wraps the database's reason. Returning
  // before the commit gives up the whole save, including days already handled in the loop.
  auto falha = [&] {
    erro = QStringLiteral("Falha ao gravar Horas extras! \n(%1)").arg(cn.lastError());
    return false;
  };
  // The database server's day, so every workstation stamps the same one.
  const QDate hoje = MomentoServidor(cn, relogio).date();
  for (const Linha &l : linhas_) {
    if (!l.editada || l.idPessoa <= 0)
      continue;
    for (int i = 0; i < DiasRegisto; ++i) {
      const Dia &d = l.dias[i];
      if (d.estado != EstadoDia::Alterado)
        continue;
      const QString data = iso(inicio_.addDays(i));
      if (d.horas < Money() || d.horas > Money::fromInt(24)) {
        erro = TextoMaximo();
        return false;
      }
      const QVariant id = cn.scalar(QStringLiteral("SELECT IdDiario FROM Diario WHERE IdPessoa = ? AND DtDiario = ?"),
                                    {l.idPessoa, data});
      // A missing Diario row and a failed read both come back invalid, and only the error text
      // tells them apart. When the row is merely missing, idDiario becomes 0, which below means it
      // has still to be made.
      if (!id.isValid() && !cn.lastError().isEmpty())
        return falha();
      int idDiario = id.toInt();
      // The centre's old overtime goes first, whatever the new value, so changing 2 hours to 3
      // leaves one line of 3 and not a total of 5.
      if (idDiario > 0 && !cn.exec(QStringLiteral("DELETE FROM DiarioMov WHERE IdDiario = ? AND IdCCusto = ? AND "
                                                  "TipoDiaMov = 1"),
                                   {idDiario, idCCusto_}))
        return falha();
      // Zero hours insert no movement and create no Diario row. HEDiario is worked out again
      // instead of being set to 0, because overtime of another centre on the same day must keep it
      // at 1.
      if (d.horas == Money()) {
        if (idDiario > 0 && !cn.exec(QStringLiteral("UPDATE Diario SET HEDiario = CASE WHEN EXISTS (SELECT 1 FROM "
                                                    "DiarioMov M WHERE M.IdDiario = Diario.IdDiario AND "
                                                    "M.TipoDiaMov = 1) THEN 1 ELSE 0 END WHERE IdDiario = ?"),
                                     {idDiario}))
          return falha();
        continue;
      }
      if (idDiario > 0) {
        if (!cn.exec(QStringLiteral("UPDATE Diario SET HEDiario = 1 WHERE IdDiario = ?"), {idDiario}))
          return falha();
      } else {
        // The day's row has to come first, since the movement below is stored under its id.
        idDiario =
            cn.insertReturningId(QStringLiteral("INSERT INTO Diario (DtDiario, IdPessoa, HEDiario, "
                                                "ControloData, Registo, ControloUser) VALUES (?, ?, 1, ?, ?, ?)"),
                                 {data, l.idPessoa, hoje, hoje, utilizador}, QStringLiteral("IdDiario"))
                .toInt();
        if (idDiario <= 0)
          return falha();
      }
      if (!cn.exec(
              QStringLiteral("INSERT INTO DiarioMov (IdDiario, IdCCusto, TodoDiaMov, TipoDiaMov, HrIniDiaMov, "
                             "DuracaoDiaMov, ControloData, Registo, ControloUser) VALUES (?, ?, 0, 1, '', ?, ?, ?, "
                             "?)"),
              {idDiario, idCCusto_, d.horas.toVariant(), hoje, hoje, utilizador}))
        return falha();
    }
  }
  if (!tx.commit())
    return inesperado();
  // Done only after the commit, so a failed save keeps its marks and can be tried again. A day
  // saved with 0 hours ends with temHoras false, like a day that never had any.
  for (Linha &l : linhas_) {
    l.editada = false;
    for (Dia &d : l.dias)
      if (d.estado == EstadoDia::Alterado) {
        d.estado = EstadoDia::Inalterado;
        d.temHoras = d.horas > Money();
      }
  }
  return true;
}

} // namespace HorasExtra
