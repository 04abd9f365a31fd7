/*
 * Closes single pay slips and whole periods and reopens a closed period, moving EstadoRecibo
 * between 1 (processed) and 2 (closed) and AbertoPeriodo between 1 and 0. The three public runs
 * share one shape: check the user's right, open a transaction, hold the period's row, check the
 * states, write, and commit last. The static helpers do the holding and checking for other code
 * too and report through `erro`; the runs copy that text into msgErro_. Decisions rest on states
 * read after the hold, so two runs on one period cannot both act on the same old state.
 */
#include "clsFinalRecibo.h"

#include "DireitoRecibos.h"
#include "TiposRecibo.h"
#include "payroll/Fracao.h"
#include "payroll/LeituraValores.h"
#include "payroll/PayrollContext.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QVector>
#include <algorithm>

using LeituraValores::decimal;

// The context is kept by reference and must outlive this object; its connection is looked up again
// on each run.
clsFinalRecibo::clsFinalRecibo(const PayrollContext &ctx) : ctx_(ctx) {}

// Lets a failing step leave with one return statement. No run here empties msgErro_ when it
// starts, so the text has a meaning only after a run returned false.
bool clsFinalRecibo::falha(const QString &m) {
  msgErro_ = m;
  return false;
}

namespace {

// The period's number and description, or false when it does not exist.
bool lePeriodo(DbConnection &cn, short periodo, QString &nome, bool &aberto, QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT DescPeriodo, AbertoPeriodo FROM Periodo WHERE NumPeriodo = ?"), {periodo})) {
    erro = cn.lastError();
    return false;
  }
  if (!q.next()) {
    erro = QStringLiteral("O período %1 não existe.").arg(periodo);
    return false;
  }
  const QString desc = q.value(0).toString().trimmed();
  // The number is filled in before the description, so a % sign in the description is not taken
  // for a placeholder. Period 3 described as Março gives "3 (Março)"; with a blank or null
  // description it gives "3".
  nome = desc.isEmpty() ? QString::number(periodo) : QStringLiteral("%1 (%2)").arg(periodo).arg(desc);
  // A null flag reads as 0, so such a period counts as closed.
  aberto = q.value(1).toInt() != 0;
  return true;
}

// Inside an open transaction: holds the period's row until it ends. An update
// that changes nothing takes the row's lock on a server and the writer's lock
// on an embedded database, so a second workstation's run of the same period
// waits here (or is refused when the wait times out).
bool seguraPeriodo(DbConnection &cn, short periodo, QString &erro) {
  // With no matching row the statement still succeeds, so a true result does not prove that the
  // period exists; lePeriodo finds that out.
  if (cn.exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = AbertoPeriodo WHERE NumPeriodo = ?"), {periodo}))
    return true;
  erro = QStringLiteral("O período %1 está a ser trabalhado noutro posto. Tente de novo dentro de momentos.\n%2")
             .arg(periodo)
             .arg(cn.lastError());
  return false;
}

} // namespace

// Reads without holding anything: the answer can be out of date as soon as it is given. A run that
// goes on to write needs ReservaPeriodo.
bool clsFinalRecibo::PeriodoAberto(DbConnection &cn, short periodo, QString &erro) {
  QString nome;
  bool aberto = false;
  if (!lePeriodo(cn, periodo, nome, aberto, erro))
    return false;
  if (!aberto) {
    erro = QStringLiteral("O período %1 está encerrado.").arg(nome);
    return false;
  }
  return true;
}

bool clsFinalRecibo::ReservaPeriodo(DbConnection &cn, short periodo, QString &erro) {
  // The && fixes the order: hold first, then read. The other way round, a close committed while
  // this run waited for the row would leave it acting on an "open" that is no longer true.
  return seguraPeriodo(cn, periodo, erro) && PeriodoAberto(cn, periodo, erro);
}

bool clsFinalRecibo::SeguraPeriodo(DbConnection &cn, short periodo, QString &erro) {
  return seguraPeriodo(cn, periodo, erro);
}

// The slip is read twice because its period must be known before it can be held, and its state
// counts only afterwards. A slip of a closed period is refused here as well, through
// ReservaPeriodo. On failure r may be half filled, with period and number set and estado
// untouched.
bool clsFinalRecibo::ReservaRecibo(DbConnection &cn, int idRecibo, ReciboReservado &r, QString &erro) {
  {
    // The inner block ends this query before the period's row is updated.
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT NumPeriodo, NumRecibo FROM Recibos WHERE IdRecibo = ?"), {idRecibo})) {
      erro = cn.lastError();
      return false;
    }
    if (!q.next()) {
      erro = QStringLiteral("O recibo não existe.");
      return false;
    }
    r.periodo = short(q.value(0).toInt());
    r.numero = q.value(1).toInt();
  }
  if (!ReservaPeriodo(cn, r.periodo, erro))
    return false;
  // The state as it stands once the period is held.
  r.estado = cn.scalar(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdRecibo = ?"), {idRecibo}).toInt();
  return true;
}

bool clsFinalRecibo::EncerrarRecibo(const Direitos::Factos &utilizador, int idRecibo) {
  // Entrada writes its refusal straight into msgErro_, so falha is not needed here.
  if (!DireitoRecibos::Entrada(utilizador, ctx_.AdoCn, msgErro_))
    return false;
  DbConnection &cn = *ctx_.AdoCn;
  DbTransaction t(cn);
  if (!t.isOpen())
    return falha(cn.lastError());
  QString erro;
  ReciboReservado rr;
  if (!ReservaRecibo(cn, idRecibo, rr, erro))
    return falha(erro);
  const int numero = rr.numero, estado = rr.estado;
  // Tested apart from the next check only for a more exact message; the next one would refuse a
  // closed slip too.
  if (estado == TiposRecibo::Fechado)
    return falha(QStringLiteral("O recibo %1 já está fechado.").arg(numero));
  if (estado != TiposRecibo::Processado)
    return falha(QStringLiteral("O recibo %1 não está processado: não pode ser fechado.").arg(numero));
  // Runs inside the same transaction, ahead of the state change, so the prize values and the
  // closed state are committed together. passaPremios has already set the message when it fails.
  if (ReciboCustos && !passaPremios(cn, idRecibo))
    return false;
  // The chain stops at the first failure and takes in the commit, so a failed commit is reported
  // like a failed update. RecibosReclass is matched by slip number, Recibos by id.
  if (!cn.exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 2 WHERE IdRecibo = ?"), {idRecibo}) ||
      !cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 2 WHERE NumRecibo = ?"), {numero}) ||
      !t.commit())
    return falha(QStringLiteral("Falha na Actualização do Estado do Recibo. %1").arg(cn.lastError()));
  return true;
}

// The slip's prize lines not yet passed on whose net value (quantity x unit
// value + adjustment - discount) is above 0, summed by cost centre and
// analytic centre under the summary pay code of the employee's prize class,
// become reclassified values flagged as prizes; the lines are then marked.
bool clsFinalRecibo::passaPremios(DbConnection &cn, int idRecibo) {
  // One row to insert: the sum for a pair of centres. A null centre reads as 0, so lines without
  // one are summed together.
  struct Grupo {
    int idCC = 0, idCA = 0;
    Money total;
  };
  QVector<Grupo> grupos;
  QVector<int> passadas;
  // The first six values of the INSERT, the same for each group.
  QVariantList cabeca;
  {
    QSqlQuery q;
    if (!cn.query(q,
                  QStringLiteral("SELECT L.IdLinPR, L.IdCC, L.IdCA, L.QuantidadePR, L.VUnitarioPR, L.VAcertoPR, "
                                 "L.VDescontoPR, CF.IdRemResumo, C.CodRem, R.IdPessoa, R.NumRecibo, R.NumPeriodo, "
                                 "R.CodPessoa FROM Premio P JOIN PremioLin L ON L.IdPremio = P.IdPremio "
                                 "JOIN Recibos R ON R.IdRecibo = P.IdRecibo "
                                 "LEFT JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                                 "LEFT JOIN ClasseF CF ON CF.IdClasseF = F.IdClasseF "
                                 "LEFT JOIN CodRemuneracoes C ON C.IdCodRem = CF.IdRemResumo "
                                 "WHERE P.IdRecibo = ? AND COALESCE(L.Processado, 0) = 0 ORDER BY L.IdLinPR"),
                  {idRecibo}))
      return falha(QStringLiteral("Falha ao ler os prémios do recibo. %1").arg(cn.lastError()));
    while (q.next()) {
      // Worked as a fraction and rounded once at the end, to 4 decimals, so that no product is
      // rounded before the sum. For example 0.5 x 0.3333 with no adjustment or discount is 0.16665
      // and becomes 0.1667.
      const Fracao exacto = Fracao(decimal(q.value(3))) * Fracao(decimal(q.value(4))) + Fracao(decimal(q.value(5))) -
                            Fracao(decimal(q.value(6)));
      const std::optional<Money> arredondado = exacto.arredondado(4, Money::Rounding::HalfUp);
      if (!arredondado)
        return falha(QStringLiteral("O prémio do funcionário %1 no recibo %2 não pode ser calculado (%3).")
                         .arg(q.value(12).toString().trimmed())
                         .arg(q.value(10).toInt())
                         .arg(exacto.motivo()));
      const Money liquido = *arredondado;
      // Skipped ahead of the pay code check, so a slip with only such lines needs no prize class.
      // These lines do not enter `passadas` and stay unmarked.
      if (liquido <= Money())
        continue;
      // A missing employee, class or summary code arrives as null through the LEFT JOINs and reads
      // as 0. The whole closing is then refused, since the value would have no code to go under.
      if (q.value(7).toInt() <= 0)
        return falha(QStringLiteral("O funcionário %1 - %2 não tem classe de prémios com código de resumo: os "
                                    "prémios do recibo %3 não podem passar para a reclassificação.")
                         .arg(q.value(12).toString().trimmed(),
                              cn.scalar(QStringLiteral("SELECT NomePessoa FROM Recibos WHERE IdRecibo = ?"), {idRecibo})
                                  .toString()
                                  .trimmed())
                         .arg(q.value(10).toInt()));
      // All rows belong to one slip, hence to one person and one class, so the first counted line
      // serves for all.
      if (cabeca.isEmpty())
        cabeca = {q.value(7), q.value(9), q.value(8).toString().trimmed(), q.value(10), q.value(11), q.value(12)};
      const int cc = q.value(1).toInt(), ca = q.value(2).toInt();
      // Lines of 10 and 5 under centres (1, 2) and one of 4 under (1, 3) give two groups, 15 and
      // 4.
      auto g = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &x) { return x.idCC == cc && x.idCA == ca; });
      if (g == grupos.end())
        grupos << Grupo{cc, ca, liquido};
      else
        g->total += liquido;
      passadas << q.value(0).toInt();
    }
  }
  for (const Grupo &g : grupos) {
    QVariantList v = cabeca;
    // The order must follow the column list: the six of `cabeca`, then total, cost centre,
    // analytic centre and user. Premio is the literal 1 in the statement and takes no value.
    v << g.total.toVariant() << g.idCC << g.idCA << ctx_.CodUtilizador;
    if (!cn.exec(QStringLiteral("INSERT INTO Reclassificado (IdCodRem, IdPessoa, CodRem, NumRecibo, NumPeriodo, "
                                "CodPessoa, VTotalRecl, IdCCusto, IdCategoria, Premio, ControloUser) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"),
                 v))
      return falha(QStringLiteral("Falha ao passar os prémios para a reclassificação. %1").arg(cn.lastError()));
  }
  // Marks just the lines that were summed; the query leaves marked lines out, so closing the slip
  // again after a reopening does not pass them twice.
  for (int id : passadas)
    if (!cn.exec(QStringLiteral("UPDATE PremioLin SET Processado = 1 WHERE IdLinPR = ?"), {id}))
      return falha(QStringLiteral("Falha ao passar os prémios para a reclassificação. %1").arg(cn.lastError()));
  return true;
}

// Closing a period: every slip processed (an open slip refuses the close, as
// its pay would be left out of the month's declarations), each employee's
// Segurança Social (his and the employer's) computed once on the month's whole
// base and the rounding difference from the sum of the slips' contributions
// kept in AcertoSS of the employee's last slip; the slips closed and the
// period marked closed.
bool clsFinalRecibo::EncerrarPeriodo(const Direitos::Factos &utilizador, short periodo) {
  if (!DireitoRecibos::Entrada(utilizador, ctx_.AdoCn, msgErro_))
    return false;
  DbConnection &cn = *ctx_.AdoCn;
  DbTransaction t(cn);
  if (!t.isOpen())
    return falha(cn.lastError());
  QString erro;
  if (!ReservaPeriodo(cn, periodo, erro))
    return falha(erro);
  // Counted while the period is held, so a run that also takes the period first cannot add an open
  // slip between this count and the commit.
  const int abertos =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = ? AND EstadoRecibo = 0"), {periodo})
          .toInt();
  if (abertos > 0)
    return falha(QStringLiteral("O período %1 tem %2 recibo(s) por processar: processe-os ou elimine-os antes de "
                                "o encerrar.")
                     .arg(periodo)
                     .arg(abertos));
  struct Acerto {
    int idRecibo;
    Money valor;
  };
  QVector<Acerto> acertos;
  {
    // Per employee and rates: the contribution on the month's whole base
    // (each slip's base as its processing left it, within its limits) less
    // the sum of the slips' own, for both shares; only the rounding differs.
    QSqlQuery q;
    if (!cn.query(q,
                  QStringLiteral("SELECT R.IdPessoa, R.IdRecibo, S.TSujSS, S.TxSSPessoa, S.TotalSSPessoa, "
                                 "S.TSujSSEmp, S.TxSSEmpresa, S.TotalSSEmpresa FROM Recibos R "
                                 "JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo WHERE R.NumPeriodo = ? "
                                 "ORDER BY R.IdPessoa, S.TxSSPessoa, S.TxSSEmpresa, R.IdRecibo"),
                  {periodo}))
      return falha(cn.lastError());
    // The running group of the loop below; pessoa -1 means that no row has been read yet.
    struct Grupo {
      int pessoa = -1, ultimo = 0;
      Money taxa, taxaEmp, base, baseEmp, descontado;
    } g;
    // Two slips with a base of 100.05 at 11 % owe 11.0055 each, kept as 11.01, together 22.02. The
    // whole base 200.10 owes 22.011, rounded to 22.01, so this share's difference is -0.01. A base
    // of 0 or less owes nothing.
    auto devido = [](Money base, Money taxa) {
      if (base <= Money())
        return Money();
      return (Fracao(base) * Fracao(taxa) / Fracao::deInteiro(100)).arredonda(2, Money::Rounding::HalfUp);
    };
    // Ends the current group and notes its difference, both shares in one amount. It does nothing
    // before the first row, which also covers a period without slips.
    auto fecha = [&]() {
      if (g.pessoa < 0)
        return;
      const Money diferenca = devido(g.base, g.taxa) + devido(g.baseEmp, g.taxaEmp) - g.descontado;
      if (!diferenca.isZero())
        acertos << Acerto{g.ultimo, diferenca};
    };
    while (q.next()) {
      const int pessoa = q.value(0).toInt();
      const Money taxa = decimal(q.value(3)), taxaEmp = decimal(q.value(6));
      // The rates are part of the key because one base cannot be multiplied by two rates: an
      // employee whose rates differ between slips gets one group, and possibly one adjustment, per
      // pair of rates. This relies on the query's ORDER BY keeping equal keys together.
      if (pessoa != g.pessoa || taxa != g.taxa || taxaEmp != g.taxaEmp) {
        fecha();
        g = Grupo{pessoa, 0, taxa, taxaEmp, {}, {}, {}};
      }
      // Rows of a group come by ascending IdRecibo, so this ends as its highest one, which
      // receives the adjustment.
      g.ultimo = q.value(1).toInt();
      g.base += decimal(q.value(2));
      g.baseEmp += decimal(q.value(5));
      g.descontado += decimal(q.value(4)) + decimal(q.value(7));
    }
    // The last group has no following row to end it.
    fecha();
  }
  const QString dosRecibos = QStringLiteral("IdRecibo IN (SELECT IdRecibo FROM Recibos WHERE NumPeriodo = ?)");
  // Clears the whole period first, since `acertos` holds only differences other than 0 and the
  // other slips must not keep an older value.
  if (!cn.exec(QStringLiteral("UPDATE ResumoRecibo SET AcertoSS = 0 WHERE ") + dosRecibos, {periodo}))
    return falha(QStringLiteral("Falha da Actualização da Tabela de Resumos. %1").arg(cn.lastError()));
  for (const Acerto &a : acertos)
    if (!cn.exec(QStringLiteral("UPDATE ResumoRecibo SET AcertoSS = ? WHERE IdRecibo = ?"),
                 {a.valor.toVariant(), a.idRecibo}))
      return falha(QStringLiteral("Falha da Actualização da Tabela de Resumos. %1").arg(cn.lastError()));
  // RecibosReclass goes first: its subquery finds the slips by state 1, which the second update
  // takes away.
  if (!cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 2 WHERE NumRecibo IN "
                              "(SELECT NumRecibo FROM Recibos WHERE NumPeriodo = ? AND EstadoRecibo = 1)"),
               {periodo}) ||
      !cn.exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 2 WHERE NumPeriodo = ? AND EstadoRecibo = 1"),
               {periodo}))
    return falha(QStringLiteral("Falha na Actualização do Estado do Recibo. %1").arg(cn.lastError()));
  if (!cn.exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = ?"), {periodo}) || !t.commit())
    return falha(cn.lastError());
  return true;
}

// Reopening undoes the close: the rounding adjustments go back to 0 and the
// period's slips back to processed, so that a slip can be annulled and
// processed again.
bool clsFinalRecibo::ReabrirPeriodo(const Direitos::Factos &utilizador, short periodo) {
  if (!DireitoRecibos::Entrada(utilizador, ctx_.AdoCn, msgErro_))
    return false;
  DbConnection &cn = *ctx_.AdoCn;
  DbTransaction t(cn);
  if (!t.isOpen())
    return falha(cn.lastError());
  QString nome, erro;
  bool aberto = false;
  // Uses the hold without the open check, as ReservaPeriodo would refuse the closed period this
  // run is meant for.
  if (!seguraPeriodo(cn, periodo, erro) || !lePeriodo(cn, periodo, nome, aberto, erro))
    return falha(erro);
  if (aberto)
    return falha(QStringLiteral("O período %1 não está encerrado.").arg(nome));
  // As in the close, RecibosReclass is updated before Recibos, while the slips can still be found
  // by state 2. Each slip in state 2 goes back to 1, including one that EncerrarRecibo closed on
  // its own.
  if (!cn.exec(QStringLiteral("UPDATE ResumoRecibo SET AcertoSS = 0 WHERE IdRecibo IN "
                              "(SELECT IdRecibo FROM Recibos WHERE NumPeriodo = ?)"),
               {periodo}) ||
      !cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 1 WHERE NumRecibo IN "
                              "(SELECT NumRecibo FROM Recibos WHERE NumPeriodo = ? AND EstadoRecibo = 2)"),
               {periodo}) ||
      !cn.exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 1 WHERE NumPeriodo = ? AND EstadoRecibo = 2"),
               {periodo}) ||
      !cn.exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 1 WHERE NumPeriodo = ?"), {periodo}) || !t.commit())
    return falha(cn.lastError());
  return true;
}
