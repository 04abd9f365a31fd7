/*
 * Holds the contribution rate rules, the fixed list of declaration classes and the delete check of
 * the Segurança Social tables. PassaTaxas copies the rates from the stored regime row, so the save
 * must write that row first. The Usos functions say which columns hold a key; EmUso turns such a
 * list into a check by code, and Referencias turns it into the form the RegistoEmUso checks take.
 */
#include "SegurancaSocial.h"

#include "RegistoEmUso.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QVariantList>

namespace SegurancaSocial {

bool VerificaTaxa(const QString &campo, const QVariant &valor, QString &erro) {
  // The optional is empty when the value cannot be read as a number; the parsed rate itself is not
  // kept, only the verdict.
  const std::optional<Money> taxa = Money::fromVariantChecked(valor);
  if (!taxa) {
    erro = campo + QStringLiteral(": o valor não é um número.");
    return false;
  }
  return true;
}

// The same key is bound three times: once for each rate read from SegSocial and once to pick the
// employees. An update that matches no employee still succeeds.
bool PassaTaxas(DbConnection &cn, int idRegime, QString &erro) {
  // The rates as the save just stored them, whatever the employees had.
  if (cn.exec(QStringLiteral("UPDATE Funcionario SET TaxaSSPessoa = (SELECT TxFuncSegSocial FROM SegSocial WHERE "
                             "IdSegSocial = ?), TaxaSSEmprPessoa = (SELECT TxEmpresaSegSocial FROM SegSocial WHERE "
                             "IdSegSocial = ?) WHERE IdSegSocial = ?"),
              {idRegime, idRegime, idRegime}))
    return true;
  erro = cn.lastError();
  return false;
}

namespace {

// legenda is UTF-8 text, decoded when the list is built; emVigor is false for a class kept for old
// rows.
struct Classe {
  const char *legenda;
  bool emVigor;
};

// In the order of their numbers: the number is what a pay code's class stores.
const Classe kClasses[] = {
    {"[P] - Remuneração Base (*)", true},
    {"[C] - Comissões", true},
    {"[F] - Sub. de Férias", true},
    {"[N] - Sub. de Natal", true},
    {"[X] - Subsídios de carácter regular não mensal", true},
    {"[O] - Forças Armadas", false},
    {"[1] - Remunerações Variáveis - Circular nº1 de 91/01/19", false},
    {"[2] - Rem. Ref. Férias pagas e não gozadas por cessação do contrato trabalho (*)", true},
    {"[6] - Diferenças de remunerações", true},
    {"[8] - Exercício temporário de funções de categoria superior", false},
    {"[9] - Promoção", false},
    {"[R] - Sub. de Refeição", true},
    {"[B] - Sub. de Páscoa", false},
    {"[E] - Sub. de Turno", false},
    {"[S] - Trabalho Suplementar", true},
    {"[T] - Trabalho Nocturno", true},
    {"[D] - Compensação por cessação do contrato de trabalho", true},
    {"[G] - Gratificações devidas p/força contrato trab ou das normas que regem e as de caract. reg.", false},
    {"[H] - Honorários de prestação serv. nas situações de acumulação c/ trab. p/ conta de outrém", true},
    {"[A] - Ajudas de custo e transportes", true},
    {"[B] - Prémios, bónus e outras prestações de carácter mensal", true},
    {"[M] - Subsídios de carácter regular mensal ", true},
    {"[O] - Prémios, bónus e outras prestações de carácter não mensal", true},
    {"[I] - Compensação Remuneratória do Contrato Intermitente  (*)", true},
};

} // namespace

QStringList ClassesDeclaracao() {
  QStringList r;
  // The position in the list is the class number, so entries of kClasses may be added at the end
  // but not moved or removed: stored numbers would change meaning.
  for (const Classe &c : kClasses)
    r << QString::fromUtf8(c.legenda);
  return r;
}

// The range test comes first and guards the array access: -1 and 24 give false, 5 is in range but
// out of use, 22 is in use.
bool ClasseEmVigor(int numero) {
  return numero >= 0 && numero < int(std::size(kClasses)) && kClasses[numero].emVigor;
}

QList<Uso> UsosRegime() {
  // The key column is not named alike everywhere: Recibos keeps the regime's key in TabelaSS.
  return {{QStringLiteral("Funcionario"), QStringLiteral("IdSegSocial"), QStringLiteral("Funcionários")},
          {QStringLiteral("Recibos"), QStringLiteral("TabelaSS"), QStringLiteral("Recibos")},
          {QStringLiteral("RecibosReclass"), QStringLiteral("IdSegSocial"), QStringLiteral("Recibos reclassificados")}};
}

QList<Uso> UsosClasse() {
  return {{QStringLiteral("CodRemuneracoes"), QStringLiteral("IdTipoLinhaSS"), QStringLiteral("Remunerações")}};
}

QList<Uso> UsosSistema() {
  return {{QStringLiteral("Funcionario"), QStringLiteral("IdCRSS"), QStringLiteral("Funcionários")}};
}

// porCodigo keeps its default, false, so the columns are compared with the record's key and not
// its code.
QList<ReferenciaRegisto> Referencias(const QList<Uso> &usos) {
  QList<ReferenciaRegisto> r;
  for (const Uso &u : usos)
    r << ReferenciaRegisto{u.tabela, u.coluna, u.nome};
  return r;
}

Verificacao EmUso(const QString &tabela, const QString &colunaId, const QString &colunaCodigo, const QList<Uso> &usos) {
  return [=](DbConnection &cn, const QString &codigo, QString &motivo) {
    // The row's key first; a row another workstation deleted meanwhile is used by nothing.
    QSqlQuery q(cn.handle());
    if (!cn.query(q, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(colunaId, tabela, colunaCodigo), {codigo})) {
      motivo = cn.lastError();
      return false;
    }
    if (!q.next())
      return true;
    // The key is copied out before finish() releases the result it comes from.
    const QVariant id = q.value(0);
    q.finish();
    // One flag per referring table the database has; each EXISTS stops at the first row.
    QStringList flags;
    QVariantList valores;
    // Keeps the uses in step with the flags. If Recibos is missing from a regime's check, column 1
    // of the answer is RecibosReclass, and so is vistos.at(1); indexing usos would name the wrong
    // rows.
    QList<Uso> vistos;
    for (const Uso &u : usos) {
      if (!cn.tableExists(u.tabela))
        continue;
      flags << QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE %2 = ?) THEN 1 ELSE 0 END")
                   .arg(u.tabela, u.coluna);
      valores << id;
      vistos << u;
    }
    if (flags.isEmpty())
      return true;
    QSqlQuery f(cn.handle());
    // An answer that cannot be read refuses the delete.
    if (!cn.query(f, QStringLiteral("SELECT ") + flags.join(QStringLiteral(", ")), valores) || !f.next()) {
      motivo = cn.lastError();
      return false;
    }
    QStringList nomes;
    for (int i = 0; i < vistos.size(); ++i)
      if (f.value(i).toInt() != 0)
        nomes << vistos.at(i).nome;
    if (nomes.isEmpty())
      return true;
    motivo = RegistoEmUso::TextoEmUso(nomes);
    return false;
  };
}

} // namespace SegurancaSocial
