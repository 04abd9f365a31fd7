/*
 * Rewrites nine-digit Segurança Social numbers in two passes: Propostas reads the employees and
 * lists the changes, writing nothing, and Aplica writes the list it is given. Both rely on
 * Converte, so a proposal is written only when its old number still yields its new one. The count
 * reaches the caller only after the commit.
 */
#include "ConversaoNISS.h"

#include "core/Identificadores.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <algorithm>

namespace ConversaoNISS {

QString Converte(const QString &numero) {
  const QString n = Identificadores::SemEspacos(numero);
  // Compares with ASCII digits because QChar::isDigit would also accept the digits of other
  // scripts.
  if (n.size() != 9 || !std::all_of(n.begin(), n.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return {};
  const QString dez = QLatin1Char('1') + n;
  return dez + QString::number(Identificadores::DigitoNiss(dez));
}

bool Propostas(DbConnection &cn, QVector<Proposta> &propostas, QString &erro) {
  propostas.clear();
  erro.clear();
  QSqlQuery q(cn.handle());
  if (!cn.query(q, QStringLiteral("SELECT IdPessoa, NumPessoa, NomePessoa, NumBenefPessoa FROM Funcionario "
                                  "WHERE NumBenefPessoa IS NOT NULL"))) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    Proposta p;
    // Kept exactly as stored, blanks included, because Aplica finds the row by this text.
    p.actual = q.value(3).toString();
    p.novo = Converte(p.actual);
    if (p.novo.isEmpty())
      continue;
    p.idPessoa = q.value(0).toInt();
    p.codigo = q.value(1).toString().trimmed();
    p.nome = q.value(2).toString().trimmed();
    propostas << p;
  }
  // By code, numbers as numbers, so both engines give one order.
  std::sort(propostas.begin(), propostas.end(), [](const Proposta &a, const Proposta &b) {
    // Numeric codes come before the others; "7" and "07" tie as numbers, so text order puts "07"
    // first, and the id settles equal codes.
    bool na = false, nb = false;
    const qlonglong ia = a.codigo.toLongLong(&na), ib = b.codigo.toLongLong(&nb);
    if (na && nb && ia != ib)
      return ia < ib;
    if (na != nb)
      return na;
    return a.codigo != b.codigo ? a.codigo < b.codigo : a.idPessoa < b.idPessoa;
  });
  return true;
}

bool Aplica(DbConnection &cn, const QVector<Proposta> &propostas, int &convertidos, QString &erro) {
  convertidos = 0;
  erro.clear();
  DbTransaction tx(cn);
  bool ok = tx.isOpen();
  QSqlQuery q(cn.handle());
  int n = 0;
  for (const Proposta &p : propostas) {
    // Only a number still nine digits whose new form is the one proposed.
    if (!ok || Converte(p.actual) != p.novo || p.novo.isEmpty())
      continue;
    ok = cn.query(q,
                  QStringLiteral("UPDATE Funcionario SET NumBenefPessoa = ? WHERE IdPessoa = ? AND NumBenefPessoa = ?"),
                  {p.novo, p.idPessoa, p.actual});
    // No row matches when the number changed meanwhile, which is not a failure.
    if (ok)
      n += q.numRowsAffected() > 0 ? 1 : 0;
  }
  if (ok)
    ok = tx.commit();
  if (!ok) {
    // Read before the rollback, which could replace the error.
    erro = cn.lastError();
    tx.rollback();
    return false;
  }
  convertidos = n;
  return true;
}

} // namespace ConversaoNISS
