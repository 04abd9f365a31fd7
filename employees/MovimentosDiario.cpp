/*
 * Checks, writes and deletes rows of Movimento for one employee and one pay period. Grava opens a
 * transaction, runs Verifica and then Escreve on it and commits; Elimina makes its own shorter
 * round of checks before its DELETE. Results travel as a Resultado: Recusado when a rule stops the
 * operation, Falhou when a statement or the write itself does not succeed, with the text in erro
 * both times. The flag ctx.ecraAntigo picks between two sets of rules and wordings, so a change to
 * a check has to be thought through for both values.
 */
#include "MovimentosDiario.h"

#include "PostosTrabalho.h"
#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/FormaData.h"

#include <QScopeGuard>
#include <QSqlQuery>

namespace MovimentosDiario {

namespace {

// Keeps the first ten characters, so "2024-03-05" and "2024-03-05T00:00:00" give the same day
// whatever type the driver returns for the column. A null column gives an invalid date.
QDate diaDe(const QVariant &v) {
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// For messages only: the movement's date goes to SQL as ISO text. An invalid date gives an empty
// string.
QString dma(const QDate &d) {
  return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// The defaults describe a period that is neither active nor open, so a period that was not found
// never looks usable.
struct Periodo {
  QDate inicio, fim;
  bool activo = false, aberto = false;
};

// The period's dates and state; Recusado when there is none, and (with
// estado) when it is not active or is closed.
Resultado lePeriodo(DbConnection &cn, int numero, Periodo &p, const QString &accao, QString &erro, bool estado = true) {
  // Numbers start at 1; anything lower means no period was chosen and is refused with that text
  // without a query.
  if (numero < 1) {
    erro = TextoPeriodoRecusado(accao, false, false, false);
    return Resultado::Recusado;
  }
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, AbertoPeriodo FROM Periodo "
                               "WHERE NumPeriodo = ?"),
                {numero})) {
    erro = cn.lastError();
    return Resultado::Falhou;
  }
  const bool existe = q.next();
  if (existe) {
    p.inicio = diaDe(q.value(0));
    p.fim = diaDe(q.value(1));
    // The two flags are read differently: activo needs exactly 1, while any value other than 0
    // counts as open. A null in either column reads as 0, so as not active or closed.
    p.activo = q.value(2).toInt() == 1;
    p.aberto = q.value(3).toInt() != 0;
  }
  // With estado false both flags are passed as true, so only a missing period can be refused. The
  // text itself is the verdict: empty means accepted, which also leaves erro empty on success.
  erro = TextoPeriodoRecusado(accao, existe, !estado || p.activo, !estado || p.aberto);
  return erro.isEmpty() ? Resultado::Feito : Resultado::Recusado;
}

// The slip lock of one employee, read inside the caller's transaction.
Resultado confereRecibo(DbConnection &cn, int idPessoa, int numPeriodo, const QString &texto, QString &erro,
                        bool qualquerTipo = false) {
  // Turns the yes or no of ReciboProcessado into a Resultado. The caller passes the refusal's text
  // because a save and a delete word it differently.
  bool processado = false;
  if (!ReciboProcessado(cn, idPessoa, numPeriodo, processado, erro, qualquerTipo))
    return Resultado::Falhou;
  if (processado) {
    erro = texto;
    return Resultado::Recusado;
  }
  return Resultado::Feito;
}

// The stored movement's employee and date; Recusado when it is gone.
Resultado leGuardado(DbConnection &cn, const QVariant &id, int &idPessoa, QDate &data, QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdPessoa, DataMov FROM Movimento WHERE IdMov = ?"), {id})) {
    erro = cn.lastError();
    return Resultado::Falhou;
  }
  // No row is reported as Recusado and not as Falhou, which lets Verifica and Elimina tell a
  // vanished movement from a failed read and treat it in their own way.
  if (!q.next()) {
    erro = QStringLiteral("O movimento (ID = %1) já não existe: foi eliminado noutro posto.").arg(id.toString());
    return Resultado::Recusado;
  }
  idPessoa = q.value(0).toInt();
  data = diaDe(q.value(1));
  return Resultado::Feito;
}

} // namespace

QString TextoSemDireito() {
  return QStringLiteral("Não tem permissão para alterar o Diário de Remunerações.");
}

QString TextoReciboProcessado() {
  return QStringLiteral("Recibos Processados ou Encerrados neste Período.\n\nNão pode Alterar/Gravar este movimento.");
}

QString TextoReciboProcessadoAntigo() {
  return QStringLiteral(
      "Recibos Processados ou Encerrados neste Período.\n\nNão pode Alterar/Gravar movimentos de remunerações.");
}

QString TextoSemCodigoAntigo() {
  return QStringLiteral("Tem de selecionar o tipo de Remuneração");
}

QString TextoReciboProcessadoApagar() {
  return QStringLiteral("Existem Registos de Recibos Associados.\nRecibos Processados ou Encerrados neste Período."
                        "\n\nNão pode Eliminar Movimentos.");
}

QString TextoValorExcessivo() {
  return QStringLiteral("O valor do movimento excede o máximo de um montante (Quantidade x V.Unitário).");
}

QString TextoForaDoPeriodo() {
  return QStringLiteral("Data indicada não pertence ao período seleccionado.");
}

// Also the answer, for both screens, when a code was chosen but its row is no longer in
// CodRemuneracoes.
QString TextoSemCodigo() {
  return QStringLiteral("Tem de seleccionar o tipo de remuneração.");
}

QString TextoForaDaMarcacao() {
  return QStringLiteral("Data Fora do Período de Marcação de Faltas.");
}

QString TextoSemHoras() {
  return QStringLiteral("Tem de Indicar o número de horas");
}

QString TextoChaveInvalida() {
  return QStringLiteral("Verifique Funcionário ou Data do Movimento");
}

// The first reason that applies wins, in the order missing, not active, closed. A period that is
// both inactive and closed is therefore reported as not active.
QString TextoPeriodoRecusado(const QString &accao, bool existe, bool activo, bool aberto) {
  if (!existe)
    return QStringLiteral("Não pode %1 registos. Período não seleccionado!").arg(accao);
  if (!activo)
    return QStringLiteral("Não pode %1 registos. Período não está activo!").arg(accao);
  if (!aberto)
    return QStringLiteral("Não pode %1 registos. Período está encerrado!").arg(accao);
  return QString();
}

QDate DataDoTexto(const QString &texto) {
  const QString t = texto.trimmed();
  // The length test demands the full form: " 05-03-2024 " is accepted after trimming, "5-3-2024"
  // has 8 characters and is not. Impossible days such as 31-02-2024 are left to Qt, which returns
  // an invalid date.
  if (t.size() != 10)
    return QDate();
  return QDate::fromString(t, QStringLiteral("dd-MM-yyyy"));
}

bool ReciboProcessado(DbConnection &cn, int idPessoa, int numPeriodo, bool &processado, QString &erro,
                      bool qualquerTipo) {
  // A slip locks from EstadoRecibo 1 upwards. Unless qualquerTipo is set, the count is narrowed to
  // TipoRecibo 0, so slips of other types do not lock.
  const QVariant n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = ? AND NumPeriodo = ? "
                                              "AND EstadoRecibo >= 1") +
                                   (qualquerTipo ? QString() : QStringLiteral(" AND TipoRecibo = 0")),
                               {idPessoa, numPeriodo});
  // COUNT(*) gives a row even when nothing matches, so an invalid value means the read failed. It
  // must not be taken for zero, which would unlock the employee's movements; processado is left as
  // it was.
  if (!n.isValid()) {
    erro = cn.lastError();
    return false;
  }
  processado = n.toInt() > 0;
  return true;
}

namespace {

// The older screen's card is the employee's day: one movement each.
Resultado umPorDia(DbConnection &cn, const Movimento &m, const QString &numero, QString &erro) {
  // A stored movement leaves itself out of the count: saving movement 57 again counts only the
  // others of that day. A new one has no id and passes 0 in its place.
  const QVariant outros =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = ? AND DataMov = ? AND IdMov <> ?"),
                {m.idPessoa, m.data.toString(Qt::ISODate), m.id.isValid() && !m.id.isNull() ? m.id.toInt() : 0});
  if (!outros.isValid()) {
    erro = cn.lastError();
    return Resultado::Falhou;
  }
  if (outros.toInt() == 0)
    return Resultado::Feito;
  erro = QStringLiteral("O funcionário %1 já tem um movimento no dia %2 (Data).").arg(numero, dma(m.data));
  // The older screen's new card showed the day empty: the movement came from another workstation.
  if (!m.id.isValid() || m.id.isNull())
    erro += QLatin1Char('\n') + PostosTrabalho::TextoOutroPosto(
                                    QStringLiteral("um movimento deste funcionário no dia %1").arg(dma(m.data)));
  return Resultado::Recusado;
}

} // namespace

// Runs the checks in a fixed order and stops at the first that does not pass, so erro holds one
// reason. It has to share the transaction of the write that follows: the row lock taken below
// lasts only as long as that transaction, and without it two saves could both pass the one-per-day
// count.
Resultado Verifica(DbConnection &cn, const Contexto &ctx, const Movimento &m, QString &erro) {
  erro.clear();
  // Both screens save in their period whatever its state.
  Periodo p;
  if (const Resultado r = lePeriodo(cn, ctx.numPeriodo, p, QStringLiteral("gravar"), erro, false);
      r != Resultado::Feito)
    return r;
  // The older screen treats employee and date as one key and refuses a missing date here. The
  // other screen's missing date goes on to the period test below and gets that text.
  if (m.idPessoa <= 0 || (ctx.ecraAntigo && !m.data.isValid())) {
    erro = ctx.ecraAntigo ? TextoChaveInvalida() : QStringLiteral("Funcionário não seleccionado.");
    return Resultado::Recusado;
  }
  QSqlQuery q;
  // Read with the employee's row taken (PostosTrabalho): a save of the same
  // employee at another workstation waits, and the day's movements counted
  // below are those it committed.
  if (!cn.query(q,
                QStringLiteral("SELECT NumPessoa, SaidaPessoa FROM Funcionario WHERE IdPessoa = ?") +
                    cn.dialect().rowLock(),
                {m.idPessoa})) {
    erro = cn.lastError();
    return Resultado::Falhou;
  }
  if (!q.next()) {
    erro = QStringLiteral("Funcionário não foi encontrado.");
    return Resultado::Recusado;
  }
  const QString numero = q.value(0).toString().trimmed();
  // Both ends belong to the period: with 01-03 to 31-03, either of those days is accepted and
  // 01-04 is refused. Validity is tested first so that an empty date is never compared.
  if (!m.data.isValid() || m.data < p.inicio || m.data > p.fim) {
    erro = (ctx.ecraAntigo ? TextoForaDaMarcacao() : TextoForaDoPeriodo()) +
           QStringLiteral(" (Data: %1)").arg(m.data.isValid() ? dma(m.data) : QString());
    return Resultado::Recusado;
  }
  // Both screens take any date of their period and any code their list offered.
  if (m.idCodRem <= 0) {
    erro = ctx.ecraAntigo ? TextoSemCodigoAntigo() : TextoSemCodigo();
    return Resultado::Recusado;
  }
  if (!cn.query(q,
                QStringLiteral("SELECT CodRem, MovCodRem, TipoCodRem, ValRef FROM CodRemuneracoes WHERE IdCodRem = ?"),
                {m.idCodRem})) {
    erro = cn.lastError();
    return Resultado::Falhou;
  }
  if (!q.next()) {
    erro = TextoSemCodigo();
    return Resultado::Recusado;
  }
  if (m.unidade != Dia && m.unidade != Horas) {
    erro = QStringLiteral("Unidade do movimento inválida.");
    return Resultado::Recusado;
  }
  // Only the quantity is tested for its sign; the unit value may be negative.
  if (m.quantidade.isNegative()) {
    erro = QStringLiteral("A quantidade (Nº Horas) não pode ser negativa.");
    return Resultado::Recusado;
  }
  // The pay run values the movement at its unit value for a day, at its hours
  // times its unit value otherwise: an amount past what it can hold is refused here.
  if (m.unidade == Horas && !m.quantidade.multiplyChecked(m.valorUnitario)) {
    erro = TextoValorExcessivo();
    return Resultado::Recusado;
  }
  // Zero hours are refused only under the older screen's rules; the other screen may store an
  // hours movement of 0.
  if (ctx.ecraAntigo && m.unidade == Horas && m.quantidade.isZero()) {
    erro = TextoSemHoras();
    return Resultado::Recusado;
  }
  // Empty means no start time and passes. Any other text must be a real time of day, so "08:30"
  // passes and "25:00" does not.
  if (!m.hora.isEmpty() && !QTime::fromString(m.hora, QStringLiteral("HH:mm")).isValid()) {
    erro = QStringLiteral("A hora de início \"%1\" não é válida (Hora Início).").arg(m.hora);
    return Resultado::Recusado;
  }
  // The employee on the card, and the one a stored movement had.
  const QString bloqueado = ctx.ecraAntigo ? TextoReciboProcessadoAntigo() : TextoReciboProcessado();
  // By now the date is known to lie in ctx.numPeriodo, so the slip looked up is that of the period
  // the movement falls in.
  if (const Resultado r = confereRecibo(cn, m.idPessoa, ctx.numPeriodo, bloqueado, erro); r != Resultado::Feito)
    return r;
  if (ctx.ecraAntigo)
    if (const Resultado r = umPorDia(cn, m, numero, erro); r != Resultado::Feito)
      return r;
  // Only a stored movement gets here, and its row is read again because the card may have been
  // given another employee since it was loaded.
  if (m.id.isValid() && !m.id.isNull()) {
    int antes = 0;
    QDate dataAntes;
    Resultado r = leGuardado(cn, m.id, antes, dataAntes, erro);
    // The journal's update of a movement gone meanwhile fails as it writes no row.
    if (r == Resultado::Recusado && !ctx.ecraAntigo) {
      // leGuardado has already written its text, and a Feito must not carry one. The missing row
      // then shows up in Escreve, where the UPDATE affects no row.
      erro.clear();
      return Resultado::Feito;
    }
    if (r != Resultado::Feito)
      return r;
    // Moving a movement from employee 12 to employee 15 changes the pay of both, so a locked slip
    // of employee 12 refuses the save even when employee 15 has none.
    if (antes != m.idPessoa)
      if (const Resultado r = confereRecibo(cn, antes, ctx.numPeriodo, bloqueado, erro); r != Resultado::Feito)
        return r;
  }
  return Resultado::Feito;
}

// Relies on Verifica having passed in the same transaction and repeats none of its checks. It
// neither opens nor commits a transaction, and a successful insert changes m.id before the caller
// has committed.
Resultado Escreve(DbConnection &cn, const Contexto &ctx, Movimento &m, QString &erro, bool *doMotor) {
  bool motor = false;
  // Runs at every return, so a caller that passes doMotor gets a value on success too, where it is
  // false.
  const auto falha = qScopeGuard([&motor, doMotor] {
    if (doMotor)
      *doMotor = motor;
  });
  // The notes' column holds 150 characters; an engine that does not enforce a
  // text's width gets the same refusal of the statement here.
  if (m.obs.size() > 150) {
    erro = QStringLiteral("ObsMov: %1 caracteres numa coluna de 150.").arg(m.obs.size());
    motor = true;
    return Resultado::Falhou;
  }
  // A registration date given by the card wins; otherwise the day comes from the context's clock.
  // An update writes this column as well, so a card that should keep the stored date must supply
  // it.
  const QDate hoje = m.registo.isValid() ? m.registo : ctx.relogio->hoje();
  // The order is shared by both statements below: these 14 values fill the first 14 placeholders
  // of the INSERT and of the UPDATE. The INSERT appends creator and working date, the UPDATE
  // appends only the id. A new column must be added here and in both statements at the same
  // position.
  const QVariantList valores{m.idPessoa,
                             CV2004RotinasBase::TextoGuardado(m.obs),
                             m.data.toString(Qt::ISODate),
                             hoje,
                             m.hora,
                             m.quantidade.toVariant(),
                             m.valorUnitario.toVariant(),
                             m.adicionaRefeicao ? 1 : 0,
                             m.retiraRefeicao ? 1 : 0,
                             m.enviaRecibo ? 1 : 0,
                             m.idCodRem,
                             m.idCCusto,
                             m.idCAnalitico,
                             m.unidade};
  if (!m.id.isValid() || m.id.isNull()) {
    QVariantList v = valores;
    // The creator's code as far as its column holds it (10 characters), and
    // the working date as the card's label shows it.
    v << ctx.utilizador.left(10) << FormaData::texto(ctx.dataTrabalho);
    const QVariant id = cn.insertReturningId(
        QStringLiteral("INSERT INTO Movimento (IdPessoa, ObsMov, DataMov, Registo, HoraMov, QtUniMov, ValUniMov, "
                       "SRAddMov, SRDelMov, ProcMov, IdCodRem, IdCCusto, IdCAnalitico, TpUniMov, ControloUser, "
                       "ControloData) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        v, QStringLiteral("IdMov"));
    if (!id.isValid() || id.isNull()) {
      // An insert that brings back no id counts as the engine's refusal only when the connection
      // reports an error; otherwise a general text is used and the flag stays false.
      motor = !cn.lastError().isEmpty();
      erro = motor ? cn.lastError() : QStringLiteral("Falha ao inserir movimento.");
      return Resultado::Falhou;
    }
    m.id = id;
    return Resultado::Feito;
  }
  // The journal's card neither new nor with a movement's id: nothing to update.
  if (!ctx.ecraAntigo && m.id.toLongLong() <= 0) {
    erro = QStringLiteral("Registo sem Identificação. Volte a pesquisar movimento no dia seleccionado.");
    return Resultado::Falhou;
  }
  QVariantList v = valores;
  v << m.id;
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("UPDATE Movimento SET IdPessoa = ?, ObsMov = ?, DataMov = ?, Registo = ?, HoraMov = ?, "
                               "QtUniMov = ?, ValUniMov = ?, SRAddMov = ?, SRDelMov = ?, ProcMov = ?, IdCodRem = ?, "
                               "IdCCusto = ?, IdCAnalitico = ?, TpUniMov = ? WHERE IdMov = ?"),
                v)) {
    erro = cn.lastError();
    motor = true;
    return Resultado::Falhou;
  }
  // A statement that ran but did not touch exactly one row is a failure, yet not one of the
  // engine, so motor stays false. This is where a movement deleted meanwhile is noticed.
  if (q.numRowsAffected() != 1) {
    erro = QStringLiteral("Falha ao actualizar o registo actual (ID = %1).").arg(m.id.toString());
    return Resultado::Falhou;
  }
  return Resultado::Feito;
}

// Everything happens on one transaction, and the commit is reached only when both steps return
// Feito.
Resultado Grava(DbConnection &cn, const Contexto &ctx, Movimento &m, QString &erro) {
  const QVariant antes = m.id;
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return Resultado::Falhou;
  }
  Resultado r = Verifica(cn, ctx, m, erro);
  if (r == Resultado::Feito)
    r = Escreve(cn, ctx, m, erro);
  if (r == Resultado::Feito && !t.commit()) {
    erro = cn.lastError();
    r = Resultado::Falhou;
  }
  // Escreve may already have stored the new id when the commit fails. Putting the old one back
  // keeps a new movement new, so a second attempt inserts it instead of updating a row that does
  // not exist.
  if (r != Resultado::Feito)
    m.id = antes;
  return r;
}

// Each early return leaves the transaction uncommitted; only the path through the DELETE reaches
// commit.
Resultado Elimina(DbConnection &cn, const Contexto &ctx, const QVariant &id, QString &erro) {
  erro.clear();
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return Resultado::Falhou;
  }
  Periodo p;
  // The older screen deletes in its period whatever its state.
  if (const Resultado r = lePeriodo(cn, ctx.numPeriodo, p, QStringLiteral("eliminar"), erro, !ctx.ecraAntigo);
      r != Resultado::Feito)
    return r;
  int idPessoa = 0;
  QDate data;
  if (const Resultado r = leGuardado(cn, id, idPessoa, data, erro); r != Resultado::Feito)
    // Both screens delete without counting: a movement gone meanwhile leaves nothing to do.
    return r == Resultado::Recusado ? (erro.clear(), Resultado::Feito) : r;
  // The employee comes from the stored row and not from the caller, so the lock tested is that of
  // the movement's real owner. The last argument widens it for the older screen, where a slip of
  // any type blocks the delete.
  if (const Resultado r =
          confereRecibo(cn, idPessoa, ctx.numPeriodo, TextoReciboProcessadoApagar(), erro, ctx.ecraAntigo);
      r != Resultado::Feito)
    return r;
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("DELETE FROM Movimento WHERE IdMov = ?"), {id})) {
    erro = cn.lastError();
    return Resultado::Falhou;
  }
  if (!t.commit()) {
    erro = cn.lastError();
    return Resultado::Falhou;
  }
  return Resultado::Feito;
}

} // namespace MovimentosDiario
