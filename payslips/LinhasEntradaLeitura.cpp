/*
 * Fills the in-memory sources that slip generation works from, for one period and a set of
 * employees. carrega runs the reading functions in a fixed order through one Leitor, which holds a
 * single open statement and checks each read for failure before starting the next. Rows are
 * grouped by employee, slip number or prize class and put in a repeatable order. The codes are
 * read first because later steps look up their text or existence. The result replaces dados_ only
 * once the last read has ended cleanly.
 */
#include "LinhasEntrada.h"
#include "LinhasEntradaFontes.h"

#include "payroll/FiltroIds.h"
#include "payroll/Fracao.h"
#include "payroll/LeituraValores.h"
#include "payroll/PayrollContext.h"
#include "payroll/clsPeriodo.h"
#include "platform/db/DbConnection.h"
#include "platform/db/LeituraDireta.h"

#include <algorithm>
#include <optional>

using namespace LeituraValores;
using namespace linhasentrada;

// Dados adds nothing to Fontes. It is a private nested type, so the free functions below could not
// name it; they take Fontes & and receive the Dados object through its base.
struct LinhasEntrada::Dados : Fontes {};

namespace {

// Each read straight from the library; one that fails on the way is found
// before the next one starts (and after the last), so no source is taken for
// read whole when it was not.
class Leitor {
public:
  Leitor(DbConnection &cn, const LinhasEntrada::Repete &repete) : cn_(cn), repete_(repete) {}

  // prefixo goes before the message of a failed read (the prize step's own
  // heading, with its stage). A read of the prizes that fails as it starts is
  // offered again when the caller asks (repete_), from a savepoint taken
  // before it; declined, the read fails with no message.
  bool le(const QString &sql, const QVariantList &p, const QString &oQue, const QString &prefixo = {}) {
    // Checked before lendo_ and prefixo_ are overwritten, so that a failure met while fetching the
    // previous read's rows is reported under that read's own name and heading.
    if (!acabou())
      return false;
    q_.reset();
    lendo_ = oQue;
    prefixo_ = prefixo;
    // Reads without a heading, and reads made when no callback is set, run once with no savepoint;
    // a failure at the start leaves its text in erro_.
    if (prefixo.isEmpty() || !repete_) {
      q_.emplace(cn_, sql, p);
      return acabou();
    }
    // There is no limit on attempts: the loop ends when a read starts and commits, or when repete_
    // answers false. Each pass opens its own DbTransaction.
    for (;;) {
      DbTransaction ponto(cn_);
      if (ponto.isOpen()) {
        q_.emplace(cn_, sql, p);
        // This covers only the start of the statement. A failure later, while rows are being
        // fetched, is not offered again; the next le or fecha finds it.
        if (q_->ok() && ponto.commit())
          return true;
      }
      // Built before q_ is reset, since the reason may come from the statement itself. When the
      // savepoint did not open, or the statement was fine but the commit failed, the connection's
      // last error is used instead.
      const QString motivo =
          prefixo_ +
          QStringLiteral("Falha ao ler %1 do período: %2").arg(lendo_, q_ && !q_->ok() ? q_->erro() : cn_.lastError());
      q_.reset();
      // The statement is released first and the savepoint undone next, so neither is still held
      // while repete_ waits for an answer.
      ponto.rollback();
      if (!repete_(motivo)) {
        // With q_ empty and erro_ cleared, carrega fails with an empty message, which tells a
        // declined retry from a failure that has text.
        erro_.clear();
        return false;
      }
    }
  }
  // Having no statement counts as success, which lets the first le through. Row loops stop the
  // same way at the end of the data and on an error, so this check is what tells the two apart.
  bool acabou() {
    if (!q_ || q_->ok())
      return true;
    erro_ = prefixo_ + QStringLiteral("Falha ao ler %1 do período: %2").arg(lendo_, q_->erro());
    return false;
  }
  // Needed after the last read, which has no following le to check it; it also releases the
  // statement.
  bool fecha() {
    const bool ok = acabou();
    q_.reset();
    return ok;
  }
  // Valid only after le has returned true. The next le or fecha destroys the statement, so a
  // reference must not be kept across them.
  LeituraDireta &q() { return *q_; }
  const QString &erro() const { return erro_; }

private:
  DbConnection &cn_;
  const LinhasEntrada::Repete &repete_;
  std::optional<LeituraDireta> q_;
  QString lendo_, prefixo_, erro_;
};

// The heading of a failure of the prize step at a stage.
QString falhaGravePremios(int fase) {
  return QStringLiteral("(%1)FALHA GRAVE - GERAR LINHAS DE PRÉMIOS\n").arg(fase);
}

// The employees as numbers written by the program itself; a range may bring
// rows of others, passed over as they are read.
QString filtroPessoas(const FiltroIds &pessoas, const QString &coluna, bool primeiro) {
  // With every employee wanted no condition is added. Otherwise primeiro chooses WHERE for a
  // statement that has no condition yet and AND for one that already has some.
  if (pessoas.todos())
    return QString();
  return QStringLiteral(" %1 %2").arg(primeiro ? QStringLiteral("WHERE") : QStringLiteral("AND"),
                                      pessoas.condicao(coluna));
}

// Lines of one employee come out ordered by their code's text (a missing code
// first), then by their own key: the same order on every engine.
template <typename Lista, typename Chave> void ordenaPorCodigo(const Fontes &d, Lista &lista, Chave chave) {
  // Codes compare as text, so "10" comes before "9". An id absent from codigos gives an empty text
  // and sorts first, which is why leCodigos must have run already.
  std::stable_sort(lista.begin(), lista.end(), [&](const auto &a, const auto &b) {
    const QString ca = d.codigo(a.idCodRem), cb = d.codigo(b.idCodRem);
    if (ca != cb)
      return ca < cb;
    return chave(a) < chave(b);
  });
}

bool leCodigos(Leitor &l, Fontes &d) {
  if (!l.le(QStringLiteral("SELECT IdCodRem, CodRem, TipoCodRem, VALBASE, VALUNIT, VALREF, DivisorRem, Coeficiente, "
                           "RVB, AjustaSFaltas FROM CodRemuneracoes"),
            {}, QStringLiteral("os códigos de remuneração")))
    return false;
  LeituraDireta &q = l.q();
  while (q.next()) {
    Codigo c;
    c.id = inteiroDe(q, 0);
    c.cod = texto(q.value(1));
    c.tipo = short(inteiroDe(q, 2));
    c.valBase = short(inteiroDe(q, 3));
    c.valUnit = short(inteiroDe(q, 4));
    c.valRef = short(inteiroDe(q, 5));
    c.divisor = decimalDe(q, 6);
    c.coeficiente = decimalDe(q, 7);
    c.rvb = inteiroDe(q, 8);
    c.ajustaSFaltas = inteiroDe(q, 9);
    d.codigos.insert(c.id, c);
    // The reverse index holds one id per text: if two codes share a text, the one read later
    // replaces the earlier.
    d.codigoPorTexto.insert(c.cod, c.id);
  }
  return true;
}

// Only the employee restricts this read; the deductions are standing ones, so the period plays no
// part in it.
bool leDescontos(Leitor &l, Fontes &d) {
  if (!l.le(QStringLiteral("SELECT IdDesconto, IdPessoa, IdCodRem, Tipo, QtDesconto, PercDesconto, ValorDesconto, "
                           "Registo, ControloUser, ControloData FROM Descontos") +
                filtroPessoas(d.pessoas, QStringLiteral("IdPessoa"), true),
            {}, QStringLiteral("os descontos não oficiais")))
    return false;
  LeituraDireta &q = l.q();
  while (q.next()) {
    const int idPessoa = inteiroDe(q, 1);
    if (!d.pessoas.contem(idPessoa))
      continue;
    Desconto x;
    x.id = inteiroDe(q, 0);
    x.idCodRem = inteiroDe(q, 2);
    x.tipo = short(inteiroDe(q, 3));
    x.basis = short(inteiroDe(q, 4));
    x.perc = decimalDe(q, 5);
    x.valor = decimalDe(q, 6);
    x.registo = textoDia(q, 7);
    x.user = texto(q.value(8));
    x.data = textoDia(q, 9);
    d.descontos[idPessoa] << x;
  }
  // The statement has no ORDER BY, so the order within an employee comes entirely from this sort.
  for (auto &lista : d.descontos)
    ordenaPorCodigo(d, lista, [](const Desconto &x) { return x.id; });
  return true;
}

bool leFixas(Leitor &l, Fontes &d) {
  if (!l.le(QStringLiteral("SELECT IdRem, IdPessoa, IdCodRem, NumRef, QtRem, PercRem, TipoRem, ValorRem, ValorFixo, "
                           "ValorEfectivo, UnitBase FROM Remuneracoes") +
                filtroPessoas(d.pessoas, QStringLiteral("IdPessoa"), true),
            {}, QStringLiteral("as remunerações fixas")))
    return false;
  LeituraDireta &q = l.q();
  while (q.next()) {
    const int idPessoa = inteiroDe(q, 1);
    if (!d.pessoas.contem(idPessoa))
      continue;
    Fixa f;
    f.id = inteiroDe(q, 0);
    f.idCodRem = inteiroDe(q, 2);
    f.numRef = inteiroDe(q, 3);
    f.qt = decimalDe(q, 4);
    f.perc = decimalDe(q, 5);
    f.tipoRem = short(inteiroDe(q, 6));
    f.valorRem = decimalDe(q, 7);
    f.valorFixo = decimalDe(q, 8);
    f.valorEfectivo = decimalDe(q, 9);
    f.unitBase = decimalDe(q, 10);
    d.fixas[idPessoa] << f;
  }
  for (auto &lista : d.fixas)
    ordenaPorCodigo(d, lista, [](const Fixa &f) { return f.id; });
  return true;
}

// The sums are made here, exactly, so both engines give the same figures.
bool leMovimentos(Leitor &l, Fontes &d, const clsPeriodo &periodo) {
  // Both ends of the period are included. Reading by IdMov fixes the order in which codes are
  // first met, which the sort below keeps for codes with equal text.
  if (!l.le(QStringLiteral("SELECT IdPessoa, IdCodRem, TpUniMov, QtUniMov, ValUniMov FROM Movimento "
                           "WHERE DataMov >= ? AND DataMov <= ?") +
                filtroPessoas(d.pessoas, QStringLiteral("IdPessoa"), false) + QStringLiteral(" ORDER BY IdMov"),
            {textoData(periodo.DataInicial()), textoData(periodo.DataFinal())}, QStringLiteral("os movimentos")))
    return false;
  LeituraDireta &q = l.q();
  while (q.next()) {
    const int idPessoa = inteiroDe(q, 0);
    const int idCodRem = inteiroDe(q, 1);
    if (!d.pessoas.contem(idPessoa) || !d.codigos.contains(idCodRem))
      continue; // a movement whose code no longer exists gives no line
    QList<Movimentos> &lista = d.movimentos[idPessoa];
    auto it =
        std::find_if(lista.begin(), lista.end(), [idCodRem](const Movimentos &m) { return m.idCodRem == idCodRem; });
    if (it == lista.end()) {
      lista << Movimentos{idCodRem, Fracao(), Fracao(), 1};
      // Appending may move the list's storage, so the iterator is taken again, now at the new
      // entry.
      it = lista.end() - 1;
    }
    // TpUniMov 0 counts as one unit whatever QtUniMov holds. For one code, such a movement at 50
    // and another kind with quantity 3 at 10 give 1 + 3 = 4 units and 50 + 30 = 80 in value.
    const bool dia = inteiroDe(q, 2) == 0;
    const Fracao unidades = dia ? Fracao::deInteiro(1) : Fracao(decimalDe(q, 3));
    it->unidades = it->unidades + unidades;
    it->valor = it->valor + unidades * Fracao(decimalDe(q, 4));
    // A single movement of another kind sets the whole sum to 2, and later day movements do not
    // set it back to 1.
    if (!dia)
      it->unitBase = 2;
  }
  // The constant key leaves ties to the stable sort; each code has one entry per employee, so ties
  // arise only between different codes with the same text.
  for (auto &lista : d.movimentos)
    ordenaPorCodigo(d, lista, [](const Movimentos &) { return 0; });
  return true;
}

bool leReclassificadas(Leitor &l, Fontes &d, const clsPeriodo &periodo) {
  if (!l.le(QStringLiteral("SELECT IdRecl, IdCodRem, IdPessoa, CodRem, NumRecibo, CodPessoa, ValRef, "
                           "NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, IdCCusto, IdCategoria, Registo, ControloUser, "
                           "ControloData FROM Reclassificado WHERE NumPeriodo = ?") +
                filtroPessoas(d.pessoas, QStringLiteral("IdPessoa"), false),
            {periodo.Numero()}, QStringLiteral("as linhas reclassificadas"), falhaGravePremios(3)))
    return false;
  LeituraDireta &q = l.q();
  while (q.next()) {
    Reclassificada r;
    r.idPessoa = inteiroDe(q, 2);
    if (!d.pessoas.contem(r.idPessoa))
      continue;
    r.id = inteiroDe(q, 0);
    r.idCodRem = inteiroDe(q, 1);
    r.codRem = texto(q.value(3));
    r.codPessoa = texto(q.value(5));
    r.valRef = short(inteiroDe(q, 6));
    r.dias = decimalDe(q, 7);
    r.horas = decimalDe(q, 8);
    r.unitario = decimalDe(q, 9);
    r.total = decimalDe(q, 10);
    r.idCCusto = inteiroDe(q, 11);
    r.idCategoria = inteiroDe(q, 12);
    r.registo = textoDia(q, 13);
    r.user = texto(q.value(14));
    r.data = textoDia(q, 15);
    // Grouped by NumRecibo rather than by employee, unlike the other sources read for the
    // employees.
    d.reclassificadas[inteiroDe(q, 4)] << r;
  }
  // Rows of one code come together, ordered by the code as the line has it.
  for (auto &lista : d.reclassificadas)
    std::stable_sort(lista.begin(), lista.end(), [](const Reclassificada &a, const Reclassificada &b) {
      // Uses the CodRem stored on the row, not the text in codigos, so the order does not change
      // when a code is renamed or removed.
      return a.codRem != b.codRem ? a.codRem < b.codRem : a.id < b.id;
    });
  return true;
}

// The period's prizes and the prize classes they are paid by.
bool lePremios(Leitor &l, Fontes &d, const clsPeriodo &periodo) {
  if (!l.le(QStringLiteral("SELECT P.IdPessoa, L.IdLinPR, L.IdRem, L.IdCC, L.IdCA, L.QuantidadePR, L.VUnitarioPR "
                           "FROM Premio P INNER JOIN PremioLin L ON L.IdPremio = P.IdPremio WHERE P.NumPeriodo = ?") +
                filtroPessoas(d.pessoas, QStringLiteral("P.IdPessoa"), false),
            {periodo.Numero()}, QStringLiteral("os prémios"), falhaGravePremios(4)))
    return false;
  while (l.q().next())
    if (const int idPessoa = inteiroDe(l.q(), 0); d.pessoas.contem(idPessoa))
      d.premios[idPessoa] << LinhaPremio{inteiroDe(l.q(), 1), inteiroDe(l.q(), 2), inteiroDe(l.q(), 3),
                                         inteiroDe(l.q(), 4), decimalDe(l.q(), 5), decimalDe(l.q(), 6)};
  for (auto &lista : d.premios)
    std::sort(lista.begin(), lista.end(),
              [](const LinhaPremio &a, const LinhaPremio &b) { return a.idLinPR < b.idLinPR; });

  // The classes and their lines are read whole, with no employee or period condition. Starting
  // this read also confirms that the prize rows above were fetched to the end.
  if (!l.le(QStringLiteral("SELECT IdClasseF, IdRemResumo, ArredClasseF FROM ClasseF"), {},
            QStringLiteral("as classes de prémios"), falhaGravePremios(1)))
    return false;
  while (l.q().next())
    d.classes.insert(inteiroDe(l.q(), 0), ClassePremio{inteiroDe(l.q(), 1), decimalDe(l.q(), 2)});
  if (!l.le(QStringLiteral("SELECT IdClasseF, IdRemCLF, NotasCLF FROM ClasseFLin ORDER BY IdLinClF"), {},
            QStringLiteral("as linhas das classes de prémios"), falhaGravePremios(4)))
    return false;
  // Rows are appended as they arrive, so each class keeps the IdLinClF order of the statement.
  while (l.q().next())
    d.linhasClasse[inteiroDe(l.q(), 0)] << LinhaClasse{inteiroDe(l.q(), 1), texto(l.q().value(2))};
  return true;
}

} // namespace

bool LinhasEntrada::carrega(const clsPeriodo &periodo, const QList<int> &idsPessoas) {
  erroNum_ = 0;
  erroMsg_.clear();
  DbConnection *cn = ctx_.AdoCn;
  if (!cn)
    return falha(-1, QStringLiteral("Sem ligação à base de dados do ano."));
  // Filled apart from dados_, so a failed read leaves whatever an earlier carrega loaded in place.
  auto d = std::make_unique<Dados>();
  d->numPeriodo = periodo.Numero();
  d->pessoas = FiltroIds(idsPessoas);
  Leitor l(*cn, repete_);
  // The && chain stops at the first failure, before another le could replace its message.
  // leCodigos must stay first: the deduction, pay line and movement steps sort by its codes, and
  // leMovimentos also drops movements whose code it did not find.
  const bool lido = leCodigos(l, *d) && leDescontos(l, *d) && leFixas(l, *d) && leMovimentos(l, *d, periodo) &&
                    leReclassificadas(l, *d, periodo) && lePremios(l, *d, periodo) && l.fecha();
  if (!lido)
    return falha(-1, l.erro());
  d->carregado = true;
  dados_ = std::move(d);
  return true;
}
