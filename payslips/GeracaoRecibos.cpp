#include "GeracaoRecibos.h"

#include "LinhasEntrada.h"
#include "core/RotinasSql.h"
#include "payroll/LeituraValores.h"
#include "payroll/PayrollContext.h"
#include "payroll/clsPeriodo.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/LeituraDireta.h"
#include "platform/sys/EmParalelo.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>

using namespace LeituraValores;

namespace GeracaoRecibos {

namespace {

// Recibos.DescricaoRecibo holds this many characters.
constexpr qsizetype kMaxDescricao = 150;
// Existing headers rewritten by one statement.
constexpr size_t kReescritosPorInstrucao = 400;

Money arredonda(Money m, int decimais) {
  return m.rounded(decimais, Money::Rounding::HalfEven);
}

int flag(bool b) {
  return b ? 1 : 0;
}

// As wide as the widest text a slip holds (its description), so that no value is cut on its way.
const char *const Texto = "VARCHAR(150)";
const char *const Dinheiro = "NUMERIC(19,4)";
const char *const Inteiro = "INTEGER";

// What the columns of one header row read: the slip asked for, its employee
// and the run's own facts.
struct LinhaCabecalho {
  const Candidato &quem;
  const clsDadosPessoa &pessoa;
  const Pedido &pedido;
  const QString &ini, &fim; // the period's days, as text
  int periodo;
  const QString &data; // the slip's date, as text
  const QString &user; // as stored: the run's, once for all its headers
  short estado;        // open, or processed when processing follows in the same transaction
};
using Cab = const LinhaCabecalho &;

// The header (RecibosReclass) of a slip, each column with its value and the
// type a row of VALUES gives it when an existing header is rewritten. The
// number comes first: the rewrite finds the header by it.
const ColunaLote<LinhaCabecalho> cabecalho[] = {
    {"NumRecibo", [](Cab l) -> QVariant { return l.pedido.numero; }, Inteiro},
    {"IdPessoa", [](Cab l) -> QVariant { return l.quem.idPessoa; }, Inteiro},
    {"NumPessoa", [](Cab l) -> QVariant { return CV2004RotinasBase::TextoGuardado(l.pessoa.Numero()); }, Texto},
    {"NomePessoa", [](Cab l) -> QVariant { return CV2004RotinasBase::TextoGuardado(l.pessoa.nome()); }, Texto},
    {"NumPeriodo", [](Cab l) -> QVariant { return l.periodo; }, Inteiro},
    {"DataIniPeriodo", [](Cab l) -> QVariant { return l.ini; }, Texto},
    {"DataFimPeriodo", [](Cab l) -> QVariant { return l.fim; }, Texto},
    {"EstadoRecibo", [](Cab l) -> QVariant { return int(l.estado); }, Inteiro},
    {"HorasDia", [](Cab l) -> QVariant { return valorLote(l.pessoa.HorasDia()); }, Dinheiro},
    {"HorasSemana", [](Cab l) -> QVariant { return valorLote(l.pessoa.HorasSemana()); }, Dinheiro},
    {"HorasMes", [](Cab l) -> QVariant { return valorLote(l.pessoa.HorasMes()); }, Dinheiro},
    {"DiasSemana", [](Cab l) -> QVariant { return valorLote(l.pessoa.DiaSemana()); }, Dinheiro},
    {"TaxaSSPessoa", [](Cab l) -> QVariant { return valorLote(l.pessoa.TAXASS()); }, Dinheiro},
    {"TaxaSSEmpresa", [](Cab l) -> QVariant { return valorLote(l.pessoa.TaxaSSEmpresa()); }, Dinheiro},
    {"TitulaIRS", [](Cab l) -> QVariant { return l.pessoa.TitularesIRS(); }, Inteiro},
    {"FilhosIRS", [](Cab l) -> QVariant { return l.pessoa.FilhosIRS(); }, Inteiro},
    {"TxAdicionalIRS", [](Cab l) -> QVariant { return l.pessoa.TaxaFixaIRS(); }, Inteiro},
    {"ValTxAdicionalIRS", [](Cab l) -> QVariant { return valorLote(l.pessoa.ValTaxaFixaIRS()); }, Dinheiro},
    {"IdTabIRS", [](Cab l) -> QVariant { return l.pessoa.TabelaIRS(); }, Inteiro},
    {"IdSegSocial", [](Cab l) -> QVariant { return l.pessoa.TabelaSS(); }, Inteiro},
    {"IdCategoria", [](Cab l) -> QVariant { return l.pessoa.CentroAnalitico(); }, Inteiro},
    {"TipoRecibo", [](Cab l) -> QVariant { return int(l.pedido.tipo); }, Inteiro},
    {"IgnoraFaltas", [](Cab l) -> QVariant { return flag(l.pedido.ignoraFaltas); }, Inteiro},
    {"IgnoraDescontos", [](Cab l) -> QVariant { return flag(l.pedido.ignoraNaoOficiais); }, Inteiro},
    {"IdContaB", [](Cab l) -> QVariant { return l.pessoa.ContaB(); }, Inteiro},
    {"IdContaRef", [](Cab l) -> QVariant { return l.pessoa.ContaCRef(); }, Inteiro},
    {"Registo", [](Cab l) -> QVariant { return l.data; }, Texto},
    {"ControloUser", [](Cab l) -> QVariant { return l.user; }, Texto},
    {"ControloData", [](Cab l) -> QVariant { return l.data; }, Texto},
    {"Origem", [](Cab l) -> QVariant { return l.pedido.custos ? 0 : -1; }, Inteiro},
};

// From 2023 the header also keeps the employee's IRS situation.
const ColunaLote<LinhaCabecalho> cabecalho2023[] = {
    {"CasRecibo", [](Cab l) -> QVariant { return flag(l.pessoa.Casado()); }, Inteiro},
    {"DefRecibo", [](Cab l) -> QVariant { return flag(l.pessoa.Deficiente()); }, Inteiro},
    {"PenRecibo", [](Cab l) -> QVariant { return flag(l.pessoa.Pensionista()); }, Inteiro},
    {"FARecibo", [](Cab l) -> QVariant { return flag(l.pessoa.FArmadas()); }, Inteiro},
    {"CDefRecibo", [](Cab l) -> QVariant { return flag(l.pessoa.ConjugeDeficiente()); }, Inteiro},
    {"FilhosDefRecibo", [](Cab l) -> QVariant { return l.pessoa.FilhosDeficientes(); }, Inteiro},
};

std::vector<ColunaLote<LinhaCabecalho>> colunasCabecalho(bool desde2023) {
  std::vector<ColunaLote<LinhaCabecalho>> c(std::begin(cabecalho), std::end(cabecalho));
  if (desde2023)
    c.insert(c.end(), std::begin(cabecalho2023), std::end(cabecalho2023));
  return c;
}

// The slips that share their description, base code and percentage: one
// transfer statement.
struct Grupo {
  QString descricao;
  int idRem = 0;
  Money perc;
  QList<int> numeros;
};

// A column of Recibos as the transfer fills it: from the header (REC), the
// employee's row (BASEP), the IRS table (IRS), the Segurança Social regime
// (SEGS), or, with no source, from a value of the slips' group bound in its
// place as a `tipo`.
struct Transferida {
  const char *coluna;
  const char *origem;
  QVariant (*valor)(const Grupo &) = nullptr;
  const char *tipo = nullptr;
};

const Transferida transferidas[] = {
    {"NumRecibo", "REC.NumRecibo"},
    {"IdPessoa", "REC.IdPessoa"},
    {"CodPessoa", "REC.NumPessoa"},
    {"NomePessoa", "REC.NomePessoa"},
    {"NumPeriodo", "REC.NumPeriodo"},
    {"DataIniPeriodo", "REC.DataIniPeriodo"},
    {"DataFimPeriodo", "REC.DataFimPeriodo"},
    {"EstadoRecibo", "REC.EstadoRecibo"},
    // The employee's pay and its marks, as they stand today.
    {"VencBase", "BASEP.VencBasePessoa"},
    {"VencDiario", "BASEP.VencDiarioPessoa"},
    {"VencHora", "BASEP.VencHoraPessoa"},
    {"SbTurno", "BASEP.SubsTurnoPessoa"},
    {"SbRefeicao", "BASEP.ValorRefeicaoPessoa"},
    {"NumDiutur", "BASEP.NumDiuturPessoa"},
    {"ValDiutur", "BASEP.ValorDiuturPessoa"},
    {"IHT", "BASEP.IHTPessoa"},
    {"AJCP", "BASEP.ValorAjuCustoPais"},
    {"AJCE", "BASEP.ValorAjuCustoEstrang"},
    {"DescontoHora", "BASEP.DescontoHoraPessoa"},
    {"MarcaVB", "BASEP.MarcaRegVB"},
    {"MarcaAJCE", "BASEP.MarcaRegAJCE"},
    {"MarcaAJCP", "BASEP.MarcaRegAJCP"},
    {"MarcaSR", "BASEP.MarcaRegSR"},
    {"MarcaST", "BASEP.MarcaRegST"},
    {"MarcaDIU", "BASEP.MarcaRegDIU"},
    {"MarcaIHT", "BASEP.MarcaRegIHT"},
    {"NatalFerias", "BASEP.NatalFeriasPessoa"},
    {"HorasDia", "REC.HorasDia"},
    {"HorasSemana", "REC.HorasSemana"},
    {"HorasMes", "REC.HorasMes"},
    {"DiasSemana", "REC.DiasSemana"},
    {"TaxaSSPessoa", "REC.TaxaSSPessoa"},
    {"TaxaSSEmpresa", "REC.TaxaSSEmpresa"},
    {"TitulaIRS", "REC.TitulaIRS"},
    {"FilhosIRS", "REC.FilhosIRS"},
    {"TxAdicionalIRS", "REC.TxAdicionalIRS"},
    {"ValTxAdicionalIRS", "REC.ValTxAdicionalIRS"},
    {"TabelaIRS", "IRS.DescTabIRS"},
    {"IdTabIRS", "REC.IdTabIRS"},
    {"TabelaSS", "REC.IdSegSocial"},
    {"CodTabSS", "SEGS.CodSegSocial"},
    {"NomeTabSS", "SEGS.DescSegSocial"},
    {"Registo", "REC.Registo"},
    {"ControloUser", "REC.ControloUser"},
    {"ControloData", "REC.ControloData"},
    {"ObsMapaSS", "BASEP.ObsSegSocialPessoa"},
    {"DescricaoRecibo", nullptr, [](const Grupo &g) -> QVariant { return g.descricao; }, Texto},
    {"TipoRecibo", "REC.TipoRecibo"},
    {"IgnoraFaltas", "REC.IgnoraFaltas"},
    {"IgnoraDescontos", "REC.IgnoraDescontos"},
    {"IdContaB", "REC.IdContaB"},
    {"IdContaRef", "REC.IdContaRef"},
    {"IdRemUnica", nullptr, [](const Grupo &g) -> QVariant { return g.idRem; }, Inteiro},
    {"PercRemUnica", nullptr, [](const Grupo &g) -> QVariant { return g.perc.toVariant(); }, Dinheiro},
    // The employee's classification and tax facts, as they stand today.
    {"IdCategoria", "BASEP.IdCategoria"},
    {"IdContrato", "BASEP.IdContrato"},
    {"IdTipoFunc", "BASEP.IdTipoFunc"},
    {"IdEstabelecimento", "BASEP.IdEstabelecimento"},
    {"IdSeccao", "BASEP.IdSeccao"},
    {"IdProfissao", "BASEP.IdProfissao"},
    {"IdCentroAnalitico", "BASEP.IdCentroAnalitico"},
    {"IdSituacaoProf", "BASEP.IdSituacaoProf"},
    {"DiasMes", "BASEP.DiasMensaisFunc"},
    {"ExternaPessoa", "BASEP.ExternaPessoa"},
    {"SujIvaPessoa", "BASEP.SujIvaPessoa"},
    {"TxIVAPessoa", "BASEP.TxIVAPessoa"},
    {"RetIRSPessoa", "BASEP.RetIRSPessoa"},
    {"TxIRSPessoa", "BASEP.TxIRSPessoa"},
    {"R25IRSPessoa", "BASEP.R25IRSPessoa"},
    {"R50IRSPessoa", "BASEP.R50IRSPessoa"},
    {"MinSSRecibo", "BASEP.MinSSPessoa"},
    {"MaxSSRecibo", "BASEP.MaxSSPessoa"},
    {"SujMaxSSRecibo", "BASEP.SujMaxSSPessoa"},
    {"SNSFBase", "BASEP.SNSFPessoa"},
};

const Transferida transferidas2023[] = {
    {"PenRecibo", "REC.PenRecibo"}, {"CasRecibo", "REC.CasRecibo"},   {"DefRecibo", "REC.DefRecibo"},
    {"FARecibo", "REC.FARecibo"},   {"CDefRecibo", "REC.CDefRecibo"}, {"FilhosDefRecibo", "REC.FilhosDefRecibo"},
};

// Slip numbers as conditions on a column: one range when they follow one
// another (the new slips of a run), else lists of at most `porPedaco`; each
// with its values and how many numbers it holds, and the numbers (ascending).
struct Pedaco {
  QString condicao;
  QVariantList valores;
  int quantos;
  QList<int> numeros;
};
std::vector<Pedaco> pedacos(const QString &coluna, QList<int> numeros, int porPedaco) {
  std::sort(numeros.begin(), numeros.end());
  numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
  if (!numeros.isEmpty() && qint64(numeros.back()) - numeros.front() + 1 == numeros.size())
    return {Pedaco{
        coluna + QStringLiteral(" BETWEEN ? AND ?"), {numeros.front(), numeros.back()}, int(numeros.size()), numeros}};
  std::vector<Pedaco> v;
  for (qsizetype inicio = 0; inicio < numeros.size(); inicio += porPedaco) {
    const QList<int> estes = numeros.mid(inicio, porPedaco);
    const QString lista = listasIds(estes, porPedaco).value(0);
    v.push_back(Pedaco{coluna + QStringLiteral(" IN (") + lista + QLatin1Char(')'), {}, int(estes.size()), estes});
  }
  return v;
}

// What the columns of one hours row read besides the period's figures.
struct LinhaHoras {
  int idRecibo, idPessoa, numRecibo;
  const clsDadosPessoa &pessoa;
  const QString &ini, &fim, &trabalho, &user;
  int decimais;
};
using Hor = const LinhaHoras &;

QVariant figura(Hor l, Money m) {
  return valorLote(arredonda(m, l.decimais));
}

// The hours row (HorasRecibo) of a slip, but for the period's figures
// (figurasHoras()), which follow these columns.
const ColunaLote<LinhaHoras> horasRecibo[] = {
    {"IdRecibo", [](Hor l) -> QVariant { return l.idRecibo; }},
    {"IdPessoa", [](Hor l) -> QVariant { return l.idPessoa; }},
    {"NumRecibo", [](Hor l) -> QVariant { return l.numRecibo; }},
    {"PeriodoIni", [](Hor l) -> QVariant { return l.ini; }},
    {"PeriodoFim", [](Hor l) -> QVariant { return l.fim; }},
    {"HorasDiaPessoa", [](Hor l) -> QVariant { return figura(l, l.pessoa.HorasDia()); }},
    {"DiasSemanaPessoa", [](Hor l) -> QVariant { return figura(l, l.pessoa.DiaSemana()); }},
    {"HorasSemanaPessoa", [](Hor l) -> QVariant { return figura(l, l.pessoa.HorasSemana()); }},
    // Kept for the slip window's own hours; generation leaves them at zero.
    {"HorasPeriodoRelativo", [](Hor l) -> QVariant { return figura(l, Money()); }},
    {"TotalDiasFInj", [](Hor l) -> QVariant { return figura(l, Money()); }},
    {"TotalHorasFInj", [](Hor l) -> QVariant { return figura(l, Money()); }},
    {"DescontaDiasEntradaSaida", [](Hor l) -> QVariant { return figura(l, Money()); }},
    {"DescontaHorasEntradaSaida", [](Hor l) -> QVariant { return figura(l, Money()); }},
    {"Registo", [](Hor l) -> QVariant { return l.trabalho; }},
    {"ControloUser", [](Hor l) -> QVariant { return l.user; }},
    {"ControloData", [](Hor l) -> QVariant { return l.trabalho; }},
};

using Dh = const clsProcessaDiasHoras &;
const FiguraHoras figuras[] = {
    {"DiasPeriodo", [](Dh d) { return Money::fromInt(d.DiasPeriodo()); }},
    {"HorasPeriodo", [](Dh d) { return d.HorasPeriodo(); }},
    {"DiasPeriodoUtil", [](Dh d) { return Money::fromInt(d.DiasUteisPeriodo()); }},
    {"HorasPeriodoUtil", [](Dh d) { return d.HorasUteisPeriodo(); }},
    {"DiasPeriodoEfectivo", [](Dh d) { return d.DiasUteisSemfaltas(); }},
    {"HorasPeriodoEfectivo", [](Dh d) { return d.HorasUteisSemfaltas(); }},
    {"DiasPeriodoRelativo", [](Dh d) { return Money::fromInt(d.DiasUteisCompletos()); }},
    {"DiasFaltaJust", [](Dh d) { return d.DiasFaltasJust(); }},
    {"HorasFaltaJust", [](Dh d) { return d.HorasFaltasJust(); }},
    {"DiasFaltaInjust", [](Dh d) { return d.DiasFaltasInJust(); }},
    {"HorasFaltaInjust", [](Dh d) { return d.HorasFaltasInJust(); }},
    {"DiasDescontar", [](Dh d) { return d.DIASDESCONTAR(); }},
    {"HorasDescontar", [](Dh d) { return d.HorasDescontar(); }},
    {"DiasSubRefeicao", [](Dh d) { return Money::fromInt(d.DiasSubRefeicao()); }},
    {"AssidDia", [](Dh d) { return d.Assiduidade(); }},
    {"AssidHora", [](Dh d) { return d.Assiduidade(); }},
    {"DiasProcessa", [](Dh d) { return Money::fromInt(d.DiasFaltasNaoDescontadas()); }},
    {"HorasProcessa", [](Dh d) { return d.HorasFaltasNaoDescontadas(); }},
    {"DiasFerias", [](Dh d) { return d.DiasFerias(); }},
    {"HorasFerias", [](Dh d) { return d.HorasFerias(); }},
    {"DiasFaltaMesCompleto", [](Dh d) { return d.DiasFaltasMesCompleto(); }},
    {"HorasFaltaMesCompleto", [](Dh d) { return d.HorasFaltasMesCompleto(); }},
};

} // namespace

namespace {
std::atomic<int> recibosPasso{16384};
} // namespace

int recibosPorPasso() {
  return recibosPasso.load();
}
PassoDeRecibos::PassoDeRecibos(int n) : anterior_(recibosPasso.exchange(std::max(1, n))) {}
PassoDeRecibos::~PassoDeRecibos() {
  recibosPasso.store(anterior_);
}

std::span<const FiguraHoras> figurasHoras() {
  return figuras;
}

QVariant valorLote(Money m) {
  if (m.raw() % Money::Unit == 0)
    return QVariant(qlonglong(m.raw() / Money::Unit));
  // The nearest double to the four-decimal amount: SQLite keeps it as it
  // would keep the amount's text once parsed, PostgreSQL's column rounds its
  // shortest form back to the same four decimals. A double holds 15 digits
  // exactly; a larger amount goes as its text.
  constexpr int64_t kQuinzeDigitos = 1'000'000'000'000'000;
  if (m.raw() > -kQuinzeDigitos && m.raw() < kQuinzeDigitos)
    return QVariant(double(m.raw()) / double(Money::Unit));
  return m.toVariant();
}

QStringList listasIds(QList<int> ids, int porPedaco) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  QStringList listas;
  QStringList atual;
  for (int id : std::as_const(ids)) {
    atual << QString::number(id);
    if (atual.size() >= porPedaco) {
      listas << atual.join(QLatin1Char(','));
      atual.clear();
    }
  }
  if (!atual.isEmpty())
    listas << atual.join(QLatin1Char(','));
  return listas;
}

Lote::Lote(const PayrollContext &ctx, const clsPeriodo &periodo, const QDate &dataTrabalho)
    : ctx_(ctx), periodo_(periodo), dataTrabalho_(dataTrabalho.isValid() ? dataTrabalho : ctx.DiaTrabalho()) {}
Lote::~Lote() = default;

// The failure's own text alone: no employee, step or database reason.
bool Lote::falha(int num, const QString &msg) {
  erroNum_ = num;
  erroMsg_ = msg;
  return false;
}

bool Lote::falhaEm(size_t i, int num, const QString &msg) {
  if (progresso_ && *progresso_ && i < recibos_.size())
    (*progresso_)(int(i + 1), int(recibos_.size()), recibos_[i].quem->numeroPessoa);
  return falha(num, msg);
}

void Lote::adiciona(const Ficha &ficha, const Pedido &pedido) {
  recibos_.push_back(Recibo{&ficha, &ficha.pessoa, pedido, 0, false});
}

void Lote::adiciona(const Candidato &candidato, const Pedido &pedido) {
  recibos_.push_back(Recibo{&candidato, nullptr, pedido, 0, true});
}

// The step's pay data let go of.
void Lote::soltaPasso() {
  for (size_t i = passoInicio_; i < passoFim_ && i < recibos_.size(); ++i)
    if (recibos_[i].doPasso)
      recibos_[i].pessoa = nullptr;
  passo_.clear();
  passoInicio_ = passoFim_ = 0;
}

// The pay data of the slips [inicio, fim) queued without it, with one
// statement, in place of the last step's (kept when it is the same step: a
// run of one step reads it once for its headers and its lines). An employee
// it does not find (deleted at another workstation since he was chosen), or
// whose row is not the one read for his header (changed since, on
// PostgreSQL), stops the run: no slip is written from two different rows.
bool Lote::lePasso(size_t inicio, size_t fim) {
  if (passoFim_ > 0 && inicio == passoInicio_ && fim == passoFim_)
    return true;
  soltaPasso();
  QList<int> ids;
  for (size_t i = inicio; i < fim; ++i)
    if (recibos_[i].doPasso)
      ids << recibos_[i].quem->idPessoa;
  if (ids.isEmpty())
    return true;
  QString erro;
  // A run of several steps reads each row twice: their fingerprints tell a changed one.
  const bool varios = fim - inicio < recibos_.size();
  if (!clsDadosPessoa::CarregaDadosPessoas(ctx_, ids, passo_, erro, varios))
    return falha(1001, QStringLiteral("Falha ao carregar dados do Funcionário"));
  passoInicio_ = inicio;
  passoFim_ = fim;
  const auto porId = [](const clsDadosPessoa &p, int id) { return p.myPessoa() < id; };
  for (size_t i = inicio; i < fim; ++i) {
    Recibo &r = recibos_[i];
    if (!r.doPasso)
      continue;
    const auto it = std::lower_bound(passo_.cbegin(), passo_.cend(), r.quem->idPessoa, porId);
    if (it == passo_.cend() || it->myPessoa() != r.quem->idPessoa)
      return falha(1001, QStringLiteral("Falha ao carregar dados do Funcionário"));
    if (r.impressao != 0 && it->Impressao() != r.impressao)
      return falha(1001, QStringLiteral("Os dados do funcionário foram alterados noutro posto durante a geração dos "
                                        "recibos: gere-os de novo."));
    r.impressao = it->Impressao();
    r.pessoa = &*it;
  }
  return true;
}

QList<int> Lote::ids() const {
  QList<int> v;
  v.reserve(qsizetype(recibos_.size()));
  for (const Recibo &r : recibos_)
    v << r.idRecibo;
  return v;
}

bool Lote::numera(int quantos, int &primeiro) {
  erroNum_ = 0;
  erroMsg_.clear();
  DbConnection &cn = *ctx_.AdoCn;
  const QString passo = QStringLiteral("numeração dos recibos");
  ConfigBase cfg = ctx_.Configuracao;
  const int ultimo = cfg.LeUltimoRecibo(cn);
  if (ultimo < 0)
    return falha(3, QStringLiteral("Falha na pesquisa do Número do Último Recibo."));
  primeiro = ultimo + 1;
  if (quantos <= 0)
    return true;
  const int fim = ultimo + quantos;
  if (!cfg.SaveLastRec(fim, periodo_.Numero(), periodo_.DataInicial(), periodo_.DataFinal(), cn))
    return falha(2, QStringLiteral("Falha na Actualização do Número do Último Recibo."));
  // A number some header already holds (given by another feature that numbers
  // slips) stops the run; one a slip holds stops it at the transfer (error 5).
  const QVariant dup = cn.scalar(
      QStringLiteral("SELECT MIN(NumRecibo) FROM RecibosReclass WHERE NumRecibo BETWEEN ? AND ?"), {primeiro, fim});
  if (!dup.isValid())
    return falha(3, QStringLiteral("Falha na pesquisa do Número do Último Recibo."));
  if (!dup.isNull())
    return falha(400, QStringLiteral("Nº DE RECIBO EM DUPLICADO. Verifique número do último Recibo."));
  return true;
}

bool Lote::grava(const Progresso &progresso) {
  erroNum_ = 0;
  erroMsg_.clear();
  if (!ctx_.AdoCn)
    return falha(-1, QStringLiteral("Sem ligação à base de dados do ano."));
  if (recibos_.empty())
    return true;
  progresso_ = &progresso;
  const bool ok = gravaCabecalhos() && gravaRecibos() && leIds() && gravaHorasELinhas(progresso);
  progresso_ = nullptr;
  soltaPasso();
  return ok;
}

// The header rows: inserted for new slips, rewritten for existing headers,
// a step of slips at a time (each table's rows in the slips' order). The
// rewrites go by statements of the same slips whatever the step, so that a
// server lays the rewritten headers out, and the transfer then reads them,
// as it does in one step.
bool Lote::gravaCabecalhos() {
  DbConnection &cn = *ctx_.AdoCn;
  const std::vector<ColunaLote<LinhaCabecalho>> colunas = colunasCabecalho(ctx_.Ano() >= 2023);
  QStringList nomes, tipos;
  for (const ColunaLote<LinhaCabecalho> &c : colunas) {
    nomes << QLatin1String(c.nome);
    tipos << QLatin1String(c.tipo);
  }
  const QString ini = textoData(periodo_.DataInicial()), fim = textoData(periodo_.DataFinal());
  const QString user = CV2004RotinasBase::TextoGuardado(ctx_.CodUtilizador.trimmed());
  QDate diaTexto;
  QString data;
  const size_t porPasso = size_t(recibosPorPasso());
  std::vector<std::pair<const Recibo *, QVariantList>> existentes; // headers to rewrite
  for (size_t passo = 0; passo < recibos_.size(); passo += porPasso) {
    const size_t fimPasso = std::min(recibos_.size(), passo + porPasso);
    if (!lePasso(passo, fimPasso))
      return false;
    const QString falhaInsercao = QStringLiteral("Falha ao Inserir Registo de Recibo em Recibos Reclassificados.");
    // The row of the slip at i, its date's text made once for the slips
    // that share it.
    auto linha = [&](size_t i) {
      const Recibo &r = recibos_[i];
      const QDate dia = r.pedido.data.isValid() ? r.pedido.data : dataTrabalho_;
      if (dia != diaTexto) { // the slips of a run mostly share their date
        diaTexto = dia;
        data = textoData(dia);
      }
      return LinhaCabecalho{*r.quem, *r.pessoa, r.pedido, ini, fim, periodo_.Numero(), data, user, estado_};
    };
    // The step's new headers in a savepoint: a batch the database refuses is
    // undone and written again a header at a time.
    DbTransaction ponto(cn);
    if (!ponto.isOpen())
      return falha(4, falhaInsercao);
    bool inseridos = true;
    size_t ate = fimPasso; // the slips given to the batch
    {
      // Sent as they come: nothing else uses the connection until termina().
      InsercaoLinhas<LinhaCabecalho> ins(cn, QStringLiteral("RecibosReclass"), colunas, InsercaoLotes::Envio::Continuo);
      for (size_t i = passo; i < fimPasso && inseridos; ++i) {
        const LinhaCabecalho l = linha(i);
        if (recibos_[i].pedido.novo) {
          if (!ins.adiciona(l)) {
            inseridos = false;
            ate = i + 1;
          }
          continue;
        }
        existentes.emplace_back(&recibos_[i], valoresLinha<LinhaCabecalho>(colunas, l));
      }
      inseridos = inseridos && ins.termina();
    }
    if (!inseridos) {
      ponto.rollback();
      InsercaoLinhas<LinhaCabecalho> um(cn, QStringLiteral("RecibosReclass"), colunas);
      for (size_t i = passo; i < ate; ++i)
        if (recibos_[i].pedido.novo && (!um.adiciona(linha(i)) || !um.termina()))
          return falhaEm(i, 4, falhaInsercao);
      return falha(4, falhaInsercao);
    }
    if (!ponto.commit())
      return falha(4, falhaInsercao);
    // Whole statements now, the rest with the next step's.
    const size_t inteiros = existentes.size() / kReescritosPorInstrucao * kReescritosPorInstrucao;
    if (inteiros > 0) {
      std::vector<std::pair<const Recibo *, QVariantList>> estes(
          std::make_move_iterator(existentes.begin()), std::make_move_iterator(existentes.begin() + inteiros));
      existentes.erase(existentes.begin(), existentes.begin() + qsizetype(inteiros));
      if (!reescreveCabecalhos(nomes, tipos, estes))
        return false;
    }
  }
  return existentes.empty() || reescreveCabecalhos(nomes, tipos, existentes);
}

// Existing headers rewritten, found by their number alone, many in one
// statement: each must change exactly one row.
bool Lote::reescreveCabecalhos(const QStringList &nomes, const QStringList &tipos,
                               const std::vector<std::pair<const Recibo *, QVariantList>> &existentes) {
  const QString falhaReescrita = QStringLiteral("Falha Actualizar Registo de Recibo em Recibos Reclassificados.");
  DbConnection &cn = *ctx_.AdoCn;
  const std::span<const std::pair<const Recibo *, QVariantList>> todos(existentes);
  for (size_t inicio = 0; inicio < todos.size(); inicio += kReescritosPorInstrucao) {
    const auto estes = todos.subspan(inicio, std::min(kReescritosPorInstrucao, todos.size() - inicio));
    // In a savepoint: a statement that fails is undone and its headers
    // rewritten one at a time.
    DbTransaction ponto(cn);
    if (!ponto.isOpen())
      return falha(4, falhaReescrita);
    if (reescreve(nomes, tipos, estes)) {
      if (!ponto.commit())
        return falha(4, falhaReescrita);
      continue;
    }
    ponto.rollback();
    for (size_t k = 0; k < estes.size(); ++k)
      if (!reescreve(nomes, tipos, estes.subspan(k, 1)))
        return falhaEm(indiceDe(estes[k].first), 4, falhaReescrita);
    return falha(4, falhaReescrita);
  }
  return true;
}

// One statement of rewrites: false when it fails or does not change exactly
// one row for each header.
bool Lote::reescreve(const QStringList &nomes, const QStringList &tipos,
                     std::span<const std::pair<const Recibo *, QVariantList>> existentes) {
  DbConnection &cn = *ctx_.AdoCn;
  // Every value typed, so that both engines read the rows of values alike;
  // the number, first, finds the header.
  QStringList valoresTipados, sets;
  for (qsizetype i = 0; i < nomes.size(); ++i) {
    valoresTipados << QStringLiteral("CAST(? AS %1)").arg(tipos.at(i));
    if (i > 0)
      sets << QStringLiteral("%1 = V.column%2").arg(nomes.at(i)).arg(i + 1);
  }
  const QString linha = QLatin1Char('(') + valoresTipados.join(QStringLiteral(", ")) + QLatin1Char(')');
  QStringList linhas;
  QVariantList valores;
  for (const auto &[recibo, v] : existentes) {
    linhas << linha;
    valores << v;
  }
  QSqlQuery q;
  const bool ok = cn.query(q,
                           QStringLiteral("UPDATE RecibosReclass SET ") + sets.join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM (VALUES ") + linhas.join(QStringLiteral(", ")) +
                               QStringLiteral(") AS V WHERE RecibosReclass.NumRecibo = V.column1"),
                           valores);
  return ok && q.numRowsAffected() == int(existentes.size());
}

// The slips proper: the header with the employee's pay snapshot.
bool Lote::gravaRecibos() {
  DbConnection &cn = *ctx_.AdoCn;
  // A number already in Recibos, in any period, is never given again.
  QList<int> numeros;
  numeros.reserve(qsizetype(recibos_.size()));
  for (const Recibo &r : recibos_)
    numeros << r.pedido.numero;
  const QString falhaTransferencia = QStringLiteral("Falha ao Transferir Dados de Reclassificado para Recibos.");
  // The slip of a number, for the one that fails.
  auto doNumero = [&](int numero) {
    size_t i = 0;
    while (i < recibos_.size() && recibos_[i].pedido.numero != numero)
      ++i;
    return i;
  };
  // A whole run in few statements: each transfer joins the employees' table.
  const int porInstrucao = 10000;
  for (const Pedaco &p : pedacos(QStringLiteral("NumRecibo"), numeros, porInstrucao)) {
    const QVariant existe =
        cn.scalar(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos WHERE ") + p.condicao, p.valores);
    // The slips go in the order of their numbers: the least is the first that fails.
    if (existe.isValid() && !existe.isNull())
      return falhaEm(doNumero(existe.toInt()), 5, falhaTransferencia);
  }
  // The slips that share their description, base code and percentage are
  // copied from their headers and their employees' rows by one statement.
  // None of the numbers is in Recibos (checked above, in this transaction),
  // so the statement reads nothing of the table it writes, which SQLite
  // would first copy aside whole; each writes one row per number, or fails.
  std::vector<Grupo> grupos;
  QHash<QString, size_t> indice;
  // The period's description, that of every normal slip, as stored: once for the run.
  const QString descricaoPeriodo = CV2004RotinasBase::TextoGuardado(periodo_.DESCRICAO().trimmed());
  for (const Recibo &r : recibos_) {
    const Pedido &o = r.pedido;
    // The description is never cut: one longer than the slip holds is refused.
    const QString descricao = o.tipo != 0 ? CV2004RotinasBase::TextoGuardado(o.texto) : descricaoPeriodo;
    if (descricao.size() > kMaxDescricao)
      return falhaEm(indiceDe(&r), 5,
                     QStringLiteral("A descrição do recibo tem %1 caracteres: o recibo guarda até %2.")
                         .arg(descricao.size())
                         .arg(kMaxDescricao));
    Grupo g{descricao, o.idRemBase, o.percentagem, {}};
    const QString chave = g.descricao + QChar(0x1f) + QString::number(g.idRem) + QChar(0x1f) + g.perc.toSql();
    auto it = indice.constFind(chave);
    if (it == indice.constEnd()) {
      it = indice.insert(chave, grupos.size());
      grupos.push_back(std::move(g));
    }
    grupos[*it].numeros << o.numero;
  }
  std::vector<Transferida> colunas(std::begin(transferidas), std::end(transferidas));
  if (ctx_.Ano() >= 2023)
    colunas.insert(colunas.end(), std::begin(transferidas2023), std::end(transferidas2023));
  QStringList nomes, origens;
  for (const Transferida &c : colunas) {
    nomes << QLatin1String(c.coluna);
    origens << (c.origem ? QLatin1String(c.origem) : QStringLiteral("CAST(? AS %1)").arg(QLatin1String(c.tipo)));
  }
  // SQLite would find the headers through the period's index, every
  // statement reading every header of the period (a large run's many
  // statements, the period's headers many times over): there they are found
  // by their numbers, the period's column kept out of the index choice, and
  // taken in the order the period's index gave, that of the headers' keys.
  // Kept out, the column has no affinity either: the period is cast to a
  // whole number, so that it matches however it is bound.
  const bool sqlite = !cn.dialect().isPostgres();
  const QString transferencia =
      QStringLiteral("INSERT INTO Recibos (") + nomes.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
      origens.join(QStringLiteral(", ")) +
      QStringLiteral(" FROM RecibosReclass REC LEFT JOIN Funcionario BASEP ON BASEP.IdPessoa = REC.IdPessoa "
                     "LEFT JOIN TabelaIRS IRS ON IRS.IdTabIRS = REC.IdTabIRS "
                     "LEFT JOIN SegSocial SEGS ON SEGS.IdSegSocial = REC.IdSegSocial WHERE ") +
      (sqlite ? QStringLiteral("+REC.NumPeriodo = CAST(? AS INTEGER) AND ")
              : QStringLiteral("REC.NumPeriodo = ? AND "));
  const QString ordem = sqlite ? QStringLiteral(" ORDER BY +REC.IdReciboReclass") : QString();
  for (const Grupo &g : grupos) {
    QVariantList doGrupo;
    for (const Transferida &c : colunas)
      if (!c.origem)
        doGrupo << c.valor(g);
    doGrupo << periodo_.Numero();
    auto transfere = [&](const QString &condicao, const QVariantList &valores, int quantos) {
      QSqlQuery q;
      return cn.query(q, transferencia + condicao + ordem, doGrupo + valores) && q.numRowsAffected() == quantos;
    };
    for (const Pedaco &p : pedacos(QStringLiteral("REC.NumRecibo"), g.numeros, porInstrucao)) {
      // In a savepoint: a statement that fails is undone and its slips
      // copied again one at a time, in the order of their numbers.
      DbTransaction ponto(cn);
      if (!ponto.isOpen())
        return falha(5, falhaTransferencia);
      if (transfere(p.condicao, p.valores, p.quantos)) {
        if (!ponto.commit())
          return falha(5, falhaTransferencia);
        continue;
      }
      ponto.rollback();
      for (int numero : p.numeros)
        if (!transfere(QStringLiteral("REC.NumRecibo = ?"), {numero}, 1))
          return falhaEm(doNumero(numero), 5, falhaTransferencia);
      return falha(5, falhaTransferencia);
    }
  }
  return true;
}

// The ids the database gave the new slips.
bool Lote::leIds() {
  DbConnection &cn = *ctx_.AdoCn;
  QList<int> numeros;
  for (const Recibo &r : recibos_)
    numeros << r.pedido.numero;
  QHash<int, int> idPorNumero;
  idPorNumero.reserve(numeros.size());
  QSqlQuery q;
  auto le = [&](const QString &onde, const QVariantList &parametros) {
    if (!cn.query(q, QStringLiteral("SELECT NumRecibo, IdRecibo FROM Recibos WHERE NumPeriodo = ? AND ") + onde,
                  QVariantList{periodo_.Numero()} + parametros))
      return falha(7, QStringLiteral("Falha ao Procurar o ID do Recibo."));
    while (q.next())
      idPorNumero.insert(inteiro(q.value(0)), inteiro(q.value(1)));
    return true;
  };
  // New slips have consecutive numbers: one range, one statement. Numbers far
  // apart go as lists; slips of the range that are not the run's are left out
  // by the lookup below.
  const auto [menor, maior] = std::minmax_element(numeros.cbegin(), numeros.cend());
  if (qint64(*maior) - *menor < 4 * qint64(numeros.size())) {
    if (!le(QStringLiteral("NumRecibo BETWEEN ? AND ?"), {*menor, *maior}))
      return false;
  } else {
    for (const QString &lista : listasIds(numeros))
      if (!le(QStringLiteral("NumRecibo IN (%1)").arg(lista), {}))
        return false;
  }
  q.finish();
  for (Recibo &r : recibos_) {
    r.idRecibo = idPorNumero.value(r.pedido.numero, 0);
    if (r.idRecibo <= 0)
      return falhaEm(indiceDe(&r), 7, QStringLiteral("Falha ao Procurar o ID do Recibo."));
  }
  return true;
}

namespace {

// What the input lines of one slip are computed for.
ReciboEmGeracao emGeracao(int idRecibo, int idPessoa, const clsDadosPessoa &p, const Pedido &o,
                          const clsPeriodo &periodo, const QDate &dataTrabalho) {
  ReciboEmGeracao g;
  g.idRecibo = idRecibo;
  g.numRecibo = o.numero;
  g.idPessoa = idPessoa;
  g.codPessoa = p.Numero();
  g.numPeriodo = short(periodo.Numero());
  g.dataIni = periodo.DataInicial();
  g.dataFim = periodo.DataFinal();
  g.tipo = o.tipo;
  g.status = o.status;
  g.idRemBase = o.idRemBase;
  g.percentagem = o.percentagem;
  g.idRemExtra = o.idRemExtra;
  g.ignoraFaltas = o.ignoraFaltas;
  g.ignoraNaoOficiais = o.ignoraNaoOficiais;
  g.custos = o.custos;
  g.dataRecibo = o.data.isValid() ? o.data : dataTrabalho;
  g.dataTrabalho = dataTrabalho;
  return g;
}

} // namespace

// What each slip of a step comes to: its hours row and its input lines.
struct Lote::Calculado {
  bool horasOk = false;
  QVariantList horas;
  LinhasEntrada::Geradas linhas;
};
// The hours rows of the step's slips [passo, fimPasso), computed in
// `calculados`, written in the slips' order and their input lines queued on
// `linhas`, each slip told to the progress as it is reached (`feitos` counts
// them); the first slip that failed stops the run. In a savepoint: a batch
// the database refuses is undone and its rows written again a slip at a time.
bool Lote::gravaHorasDoPasso(std::vector<Calculado> &calculados, int passo, int fimPasso, const QStringList &colunas,
                             LinhasEntrada &linhas, const Progresso &progresso, int &feitos) {
  DbConnection &cn = *ctx_.AdoCn;
  const int total = int(recibos_.size());
  const QString falhaHoras = QStringLiteral("Falha ao Inserir Registo de Horas no Recibo.");
  DbTransaction ponto(cn);
  if (!ponto.isOpen())
    return falha(8, falhaHoras);
  bool escritas = true;
  int ate = fimPasso; // the slips whose rows were given to the batch
  {
    // A run sends the rows while it writes the next ones out; one slip its
    // row at the end.
    InsercaoLotes ins(cn, QStringLiteral("HorasRecibo"), colunas,
                      total > 1 ? InsercaoLotes::Envio::Continuo : InsercaoLotes::Envio::PorInstrucao);
    for (int i = passo; i < fimPasso && escritas; ++i) {
      const Recibo &r = recibos_[size_t(i)];
      Calculado &c = calculados[size_t(i - passo)];
      if (progresso)
        progresso(feitos + 1, total, r.pessoa->Numero());
      if (!c.horasOk)
        return falha(1, QStringLiteral("Falha ao Carregar dados do Processamento de Faltas"));
      if (!ins.adiciona(c.horas)) {
        escritas = false;
        ate = i + 1;
        break;
      }
      if (!linhas.junta(std::move(c.linhas)))
        // A negative quantity has no number of its own.
        return falha(linhas.ErroNum() >= 0 ? linhas.ErroNum() : 9, linhas.ErroMsg());
      c.linhas = LinhasEntrada::Geradas();
      ++feitos;
    }
    escritas = escritas && ins.termina();
  }
  if (escritas)
    return ponto.commit() || falha(8, falhaHoras);
  ponto.rollback();
  InsercaoLotes um(cn, QStringLiteral("HorasRecibo"), colunas);
  for (int i = passo; i < ate; ++i)
    if (!um.adiciona(calculados[size_t(i - passo)].horas) || !um.termina())
      return falhaEm(size_t(i), 8, falhaHoras);
  return falha(8, falhaHoras);
}

// Each slip's hours row and input lines, from the period's figures of its
// employee, computed in memory and written in batches, a step of slips at a
// time: the step's pay data and the sources of its lines read, its slips
// computed, its hours rows and then its input lines written.
bool Lote::gravaHorasELinhas(const Progresso &progresso) {
  DbConnection &cn = *ctx_.AdoCn;
  const QDate ini = periodo_.DataInicial(), fim = periodo_.DataFinal();
  clsProcessaDiasHoras horas(ctx_);
  horas.setAdoCn(&cn);
  const bool varios = recibos_.size() > 1;
  // A run reads the period's days once for all its employees; one slip reads
  // its employee's as the windows do.
  if (varios && !horas.CarregaDadosPeriodo(ini, fim))
    return falha(1, QStringLiteral("Falha ao Carregar dados do Processamento de Faltas"));

  // The hours row: its own columns, then the period's figures.
  QStringList colunasHoras = nomesColunas<LinhaHoras>(horasRecibo);
  for (const FiguraHoras &c : figuras)
    colunasHoras << QLatin1String(c.coluna);
  const int q = ctx_.QtDecimais();
  const QString dIni = textoData(ini), dFim = textoData(fim), trabalho = textoData(dataTrabalho_);
  const QString user = ctx_.CodUtilizador.trimmed();
  const int total = int(recibos_.size());

  // A run's slips are computed and written a step of slips at a time, so
  // that their pay data, hours rows and input lines are held for one step
  // only (the period's absences and each slip's queue entry stay for the run).
  const int porPasso = varios ? recibosPorPasso() : total;
  std::vector<Calculado> calculados(size_t(std::min(total, porPasso)));
  int passo = 0; // the first slip of the step being computed
  std::unique_ptr<LinhasEntrada> linhas;
  auto calcula = [&](clsProcessaDiasHoras &h, int inicio, int fimBloco) {
    for (int i = inicio; i < fimBloco; ++i) {
      const Recibo &r = recibos_[size_t(i)];
      const clsDadosPessoa &p = *r.pessoa;
      const Pedido &o = r.pedido;
      Calculado &c = calculados[size_t(i - passo)];
      if (!h.CarregaHorasDias(p, ini, fim)) {
        continue;
      }
      c.horasOk = true;
      const int idPessoa = r.quem->idPessoa;
      const LinhaHoras l{r.idRecibo, idPessoa, o.numero, p, dIni, dFim, trabalho, user, q};
      c.horas.reserve(colunasHoras.size());
      for (const ColunaLote<LinhaHoras> &k : horasRecibo)
        c.horas << k.valor(l);
      for (const FiguraHoras &k : figuras)
        c.horas << figura(l, k.valor(h));

      linhas->calcula(emGeracao(r.idRecibo, idPessoa, p, o, periodo_, dataTrabalho_), p, h, c.linhas);
    }
  };
  int feitos = 0;
  for (passo = 0; passo < total; passo += porPasso) {
    const int fimPasso = std::min(total, passo + porPasso);
    if (!lePasso(size_t(passo), size_t(fimPasso)))
      return false;
    QList<int> pessoas;
    for (int i = passo; i < fimPasso; ++i)
      pessoas << recibos_[size_t(i)].quem->idPessoa;
    linhas = std::make_unique<LinhasEntrada>(ctx_);
    linhas->setRepete(repete_);
    if (!linhas->carrega(periodo_, pessoas))
      return falha(10, linhas->ErroMsg());
    if (varios) {
      // Every slip computed from what was read beforehand, shared among the
      // processors: each block of slips has its own days-and-hours object
      // over the period read once.
      EmParalelo::executa(fimPasso - passo, [&](int inicio, int fimBloco) {
        clsProcessaDiasHoras h(ctx_);
        h.PartilhaPeriodo(horas);
        calcula(h, passo + inicio, passo + fimBloco);
      });
    } else {
      // One slip reads its employee's days on the way, as the windows do.
      calcula(horas, 0, total);
    }
    if (!gravaHorasDoPasso(calculados, passo, fimPasso, colunasHoras, *linhas, progresso, feitos))
      return false;
    // The step's rows are written: let go of them before the next is computed.
    for (Calculado &c : calculados)
      c = Calculado();
    if (!linhas->grava()) {
      // A line the database refused: its slip.
      for (int i = passo; i < fimPasso; ++i)
        if (linhas->ReciboRecusado() != 0 && recibos_[size_t(i)].idRecibo == linhas->ReciboRecusado())
          return falhaEm(size_t(i), linhas->ErroNum() > 0 ? linhas->ErroNum() : 10, linhas->ErroMsg());
      return falha(linhas->ErroNum() > 0 ? linhas->ErroNum() : 10, linhas->ErroMsg());
    }
  }
  return true;
}

} // namespace GeracaoRecibos
