/*
 * Reads an employee's slip data from Funcionario and draws slip numbers from the counter
 * NumUltRecibo in ConfigBase. A number can be proposed, which leaves the counter alone, or taken,
 * which advances it. The connection must be set with setAdoCn first; without one the three
 * database methods return false. Both ways of getting a number leave it in numeroRecibo_, and
 * loading an employee also copies the proposal to numRec_.
 */
#include "clsDadosReclassificacao.h"

#include "payroll/LeituraValores.h"
#include "platform/db/DbConnection.h"

#include <QSqlRecord>
#include <limits>

using namespace LeituraValores;

// Resets the employee's fields only: numeroRecibo_, msgErro_ and the connection survive, so a load
// can start here without losing cn_.
void clsDadosReclassificacao::LimpaDados() {
  numRec_ = 0;
  descCat_.clear();
  codCat_.clear();
  idCat_ = 0;
  valTxAdicionalIRS_ = Money();
  txAdicionalIRS_ = -1;
  descTabIRS_.clear();
  tabIRS_ = filhosIRS_ = titulaIRS_ = 0;
  descTabSS_.clear();
  txSSPessoa_ = txSSEmp_ = Money();
  idCentroAnalitico_ = tabSS_ = 0;
  diaSem_ = horasSem_ = horasDia_ = Money();
}

bool clsDadosReclassificacao::GeraNovoNumRecibo() {
  if (!cn_)
    return false;
  QSqlQuery q;
  if (!cn_->query(q, QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1"))) {
    msgErro_ = QStringLiteral("FALHA AO GERAR NUMERO: ") + cn_->lastError();
    return false;
  }
  // With 41 stored this proposes 42 and the row stays at 41, so a second call, here or elsewhere,
  // can propose 42 again. With no row the proposal is 1.
  const int n = q.next() ? inteiro(q.value(0)) : 0;
  numeroRecibo_ = n + 1;
  return true;
}

bool clsDadosReclassificacao::ObterNumeroRecibo(int idPessoa, int /*numPeriodo*/) {
  LimpaDados();
  if (!cn_) {
    msgErro_ = QStringLiteral("Sem ligação à base de dados do ano.");
    return false;
  }
  QSqlQuery q;
  if (!cn_->query(
          q,
          QStringLiteral("SELECT HorasSemanaPessoa, DiaSemanaPessoa, HoraDiaPessoa, IdSegSocial, TaxaSSPessoa, "
                         "TaxaSSEmprPessoa, TitulaIRSPessoa, FilhosIRSPessoa, IdTabIRS, TemTxFixaIRSPessoa, "
                         "ValTxFixaIRSPessoa, IdCategoria, IdCentroAnalitico FROM Funcionario WHERE IdPessoa = ?"),
          {idPessoa})) {
    msgErro_ = QStringLiteral("Falha ao ler os dados do funcionário: ") + cn_->lastError();
    return false;
  }
  if (!q.next()) {
    msgErro_ = QStringLiteral("Não Existe este Funcionário.");
    return false;
  }
  const QSqlRecord r = q.record();
  // The record keeps its own copy of the values, so the query can be released before the counter
  // is read on the same connection.
  q.finish();
  // Runs before any field is filled: on failure the employee's fields stay as LimpaDados left
  // them.
  if (!GeraNovoNumRecibo())
    return false;
  numRec_ = numeroRecibo_;
  auto c = [&r](const char *n) { return campo(r, QString::fromLatin1(n)); };
  horasSem_ = decimal(c("HorasSemanaPessoa"));
  diaSem_ = decimal(c("DiaSemanaPessoa"));
  horasDia_ = decimal(c("HoraDiaPessoa"));
  tabSS_ = inteiro(c("IdSegSocial"));
  descTabSS_.clear();
  txSSEmp_ = decimal(c("TaxaSSEmprPessoa"));
  txSSPessoa_ = decimal(c("TaxaSSPessoa"));
  tabIRS_ = inteiro(c("IdTabIRS"));
  descTabIRS_.clear();
  filhosIRS_ = inteiro(c("FilhosIRSPessoa"));
  titulaIRS_ = inteiro(c("TitulaIRSPessoa"));
  txAdicionalIRS_ = inteiro(c("TemTxFixaIRSPessoa"));
  valTxAdicionalIRS_ = decimal(c("ValTxFixaIRSPessoa"));
  idCat_ = inteiro(c("IdCategoria"));
  codCat_.clear();
  descCat_.clear();
  idCentroAnalitico_ = inteiro(c("IdCentroAnalitico"));
  return true;
}

bool clsDadosReclassificacao::ObterGravarNumeroRecibo() {
  if (!cn_) {
    msgErro_ = QStringLiteral("FALHA AO GERAR NUMERO: sem ligação à base de dados do ano.");
    return false;
  }
  // One statement reads and advances the counter: the row stays locked until
  // the caller's transaction ends, so no other workstation draws this number.
  QSqlQuery q;
  // COALESCE lets a NULL counter start at 1, since NULL + 1 would stay NULL. RETURNING gives the
  // value after the update: 41 stored yields 42.
  if (!cn_->query(q, QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = COALESCE(NumUltRecibo, 0) + 1 "
                                    "WHERE IdConf = 1 RETURNING NumUltRecibo"))) {
    msgErro_ = QStringLiteral("FALHA AO GERAR NUMERO: ") + cn_->lastError();
    return false;
  }
  if (!q.next()) {
    numeroRecibo_ = 1;
    // No configuration row to count on: a grave failure with nothing to tell.
    msgErro_.clear();
    return false;
  }
  // A number past what a slip number holds is refused and the counter put back
  // (an engine whose integers are wider takes the step without complaint).
  const qlonglong n = q.value(0).toLongLong();
  q.finish();
  // Compared in 64 bits, before narrowing: 2147483648 is refused here and the counter goes back to
  // 2147483647.
  if (n > std::numeric_limits<int>::max()) {
    cn_->exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = NumUltRecibo - 1 WHERE IdConf = 1"));
    msgErro_ = QStringLiteral("FALHA AO GERAR NUMERO: o número do recibo passa o limite de %1.")
                   .arg(std::numeric_limits<int>::max());
    return false;
  }
  numeroRecibo_ = int(n);
  return true;
}
