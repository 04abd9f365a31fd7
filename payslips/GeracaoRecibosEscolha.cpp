// Who a run makes slips for: the employees its condition selects, in
// employee-number order, with their pay data (LeFichas) or without it
// (LeCandidatos, read a step at a time by the batch).
#include "GeracaoRecibos.h"

#include "payroll/LeituraValores.h"
#include "payroll/PayrollContext.h"
#include "platform/db/DbConnection.h"
#include "platform/db/LeituraDireta.h"

#include <algorithm>

using namespace LeituraValores;

namespace GeracaoRecibos {

QString Candidato::quem() const {
  if (numeroPessoa.isEmpty() && nome.isEmpty())
    return QStringLiteral("com o id %1").arg(idPessoa);
  return numeroPessoa + QStringLiteral(" - ") + nome;
}

bool Candidato::numero(qint64 &n) const {
  bool ok = false;
  n = numeroPessoa.trimmed().toLongLong(&ok);
  return ok;
}

namespace {

// Employee-number order, the numbers compared as numbers; numbers that are
// not whole numbers after them, in text order.
bool antes(const Candidato &a, const Candidato &b) {
  if (a.numerico != b.numerico)
    return a.numerico;
  if (a.numerico && a.chave != b.chave)
    return a.chave < b.chave;
  if (!a.numerico) {
    const int t = QString::compare(a.numeroPessoa, b.numeroPessoa);
    if (t != 0)
      return t < 0;
  }
  return a.idPessoa < b.idPessoa;
}

// Sorted by position, each element (with its pay data, a ficha) moved once.
template <typename T> void ordena(std::vector<T> &v) {
  for (T &f : v)
    f.numerico = f.numero(f.chave);
  if (std::is_sorted(v.cbegin(), v.cend(), antes))
    return;
  std::vector<size_t> ordem(v.size());
  for (size_t i = 0; i < ordem.size(); ++i)
    ordem[i] = i;
  std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return antes(v[a], v[b]); });
  std::vector<T> ordenadas;
  ordenadas.reserve(v.size());
  for (const size_t i : ordem)
    ordenadas.push_back(std::move(v[i]));
  v = std::move(ordenadas);
}

// Who: the employees the condition selects, with their status, number and
// name, the rows straight from the library; `novo` makes each.
template <typename T, typename Novo>
bool leEscolhidos(const PayrollContext &ctx, const QString &condicao, const QVariantList &parametros, std::vector<T> &v,
                  Novo novo, QString &erro) {
  v.clear();
  DbConnection *cn = ctx.AdoCn;
  if (!cn) {
    erro = QStringLiteral("Sem ligação à base de dados do ano.");
    return false;
  }
  LeituraDireta q(*cn,
                  QStringLiteral("SELECT PESSOA.IdPessoa, ST.IdStatus, ST.ProcessaStatus, ST.IdCodRem, "
                                 "ST.PercComplemento, PESSOA.NumPessoa, PESSOA.NomePessoa FROM Funcionario AS PESSOA "
                                 "LEFT JOIN Status AS ST ON ST.IdStatus = PESSOA.IdStatus") +
                      (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao),
                  parametros);
  while (q.next()) {
    T &f = novo(v);
    f.idPessoa = inteiroDe(q, 0);
    qint64 n = 0;
    f.temStatus = q.inteiro(1, n) || !q.value(1).isNull();
    f.processaStatus = texto(q.value(2));
    f.idCodRemStatus = inteiroDe(q, 3);
    Money m;
    f.percComplemento = q.quantia(4, m) ? m : decimal(q.value(4));
    f.numeroPessoa = texto(q.value(5));
    f.nome = texto(q.value(6));
  }
  if (!q.ok()) {
    v.clear();
    erro = QStringLiteral("Falha ao ler os dados dos funcionários: %1").arg(q.erro());
    return false;
  }
  return true;
}

} // namespace

bool LeCandidatos(const PayrollContext &ctx, const QString &condicao, const QVariantList &parametros,
                  std::vector<Candidato> &candidatos, QString &erro) {
  if (!leEscolhidos(
          ctx, condicao, parametros, candidatos,
          [](std::vector<Candidato> &v) -> Candidato & { return v.emplace_back(); }, erro))
    return false;
  ordena(candidatos);
  return true;
}

bool LeFichas(const PayrollContext &ctx, const QString &condicao, const QVariantList &parametros,
              std::vector<Ficha> &fichas, QString &erro) {
  if (!leEscolhidos(
          ctx, condicao, parametros, fichas, [&ctx](std::vector<Ficha> &v) -> Ficha & { return v.emplace_back(ctx); },
          erro))
    return false;
  if (fichas.empty())
    return true;
  // Their pay data, with one more statement.
  QHash<int, size_t> porId;
  QList<int> ids;
  for (size_t i = 0; i < fichas.size(); ++i) {
    porId.insert(fichas[i].idPessoa, i);
    ids << fichas[i].idPessoa;
  }
  std::vector<clsDadosPessoa> pessoas;
  if (!clsDadosPessoa::CarregaDadosPessoas(ctx, condicao.isEmpty() ? QList<int>() : ids, pessoas, erro))
    return false;
  for (clsDadosPessoa &p : pessoas) {
    const auto it = porId.constFind(p.myPessoa());
    if (it != porId.constEnd())
      fichas[*it].pessoa = std::move(p);
  }
  // Named and ordered as the pay data has them.
  for (Ficha &f : fichas) {
    f.numeroPessoa = f.pessoa.Numero();
    f.nome = f.pessoa.nome();
  }
  ordena(fichas);
  return true;
}

} // namespace GeracaoRecibos
