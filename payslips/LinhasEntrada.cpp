#include "LinhasEntrada.h"
#include "LinhasEntradaFontes.h"

#include "GeracaoRecibos.h"
#include "payroll/FiltroIds.h"
#include "payroll/Fracao.h"
#include "payroll/LeituraValores.h"
#include "payroll/PayrollContext.h"
#include "payroll/clsCalculo.h"
#include "payroll/clsDadosPessoa.h"
#include "payroll/clsPeriodo.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/LeituraDireta.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <cstdlib>
#include <optional>

using namespace LeituraValores;
using namespace linhasentrada;

struct LinhasEntrada::Dados : Fontes {};

namespace {

const Money Cem = Money::fromInt(100);

Money arredonda(Money m, int decimais) {
  return m.rounded(decimais, Money::Rounding::HalfEven);
}

// A source row of a remuneration line: the code's selectors and the line's
// own quantity, percentage and value.
struct Origem {
  int idCodRem = 0;
  QString codRem;
  short tipoRem = 0, valBase = 0, valUnit = 0, valRef = 0;
  Money valorRem, coeficiente, divisor, qt, perc;
  int numRef = 0;
  Money valorFixo, valorEfectivo, unitBase;

  bool operator==(const Origem &) const = default;
};

Origem origemDoCodigo(const Codigo &c) {
  Origem o;
  o.idCodRem = c.id;
  o.codRem = c.cod;
  o.valBase = c.valBase;
  o.valUnit = c.valUnit;
  o.valRef = c.valRef;
  o.coeficiente = c.coeficiente;
  o.divisor = c.divisor;
  return o;
}

// What every remuneration line keeps: its quantities and percentage to the
// quantity decimals, its unit value and total to the currency's, an exact half
// to the even digit.
void arredondaLinhas(QList<LinhaEntrada> &linhas, int qtDec, int casas) {
  for (LinhaEntrada &l : linhas) {
    l.qtDias = arredonda(l.qtDias, qtDec);
    l.qtHoras = arredonda(l.qtHoras, qtDec);
    l.coeficiente = arredonda(l.coeficiente, qtDec);
    l.valorUnit = arredonda(l.valorUnit, casas);
    l.valorEfectivo = arredonda(l.valorEfectivo, casas);
  }
}

} // namespace

LinhasEntrada::LinhasEntrada(const PayrollContext &ctx)
    : ctx_(ctx), dados_(std::make_unique<Dados>()), fila_(std::make_unique<Geradas>()) {}
LinhasEntrada::~LinhasEntrada() = default;

const QList<LinhaEntrada> &LinhasEntrada::linhas() const {
  return fila_->linhas;
}

bool LinhasEntrada::falha(int num, const QString &msg) {
  erroNum_ = num;
  erroMsg_ = msg;
  return false;
}

namespace {

// Values the lines of one slip on the employee's context.
class Gerador {
public:
  Gerador(const PayrollContext &ctx, const ReciboEmGeracao &r, const clsDadosPessoa &p, const clsProcessaDiasHoras &h)
      : r_(r), p_(p), h_(h), qtDec_(ctx.QtDecimais()), casas_(ctx.Configuracao.CasasDecimais()) {
    calc_.CarregaGerarRecibo(p, h);
    registo_ = textoData(r.dataRecibo.isValid() ? r.dataRecibo : ctx.Hoje());
    controloData_ = textoData(r.dataTrabalho.isValid() ? r.dataTrabalho : ctx.Hoje());
    controloUser_ = ctx.CodUtilizador.trimmed();
  }

  int erroNum = 0;
  QString erroMsg;

  LinhaEntrada novaLinha(int idCodRem) const {
    LinhaEntrada l;
    l.idRecibo = r_.idRecibo;
    l.numRecibo = r_.numRecibo;
    l.codPessoa = r_.codPessoa.trimmed();
    l.idCodRem = idCodRem;
    l.idPessoa = r_.idPessoa;
    return l;
  }

  bool falha(const QString &msg) {
    erroNum = -1;
    erroMsg = msg;
    return false;
  }
  QString quem() const { return p_.Identificacao(); }

  // The line inputs of the formula: the code's selectors, coefficient and
  // fixed divisor (days and hours alike), and the fixed value.
  static void entradas(clsCalculo &c, short base, short unit, short ref, Money fixo, Money coeficiente, Money divisor) {
    c.setUnidadeBase(base);
    c.setUnidadeDivisor(unit);
    c.setUnidadeFactor(ref);
    c.setValorFixo(fixo);
    c.setCoeficiente(coeficiente);
    c.setNumeroDias(divisor);
    c.setNumeroHoras(divisor);
  }

  // The employee's standing value of a code: the first of his lines for it.
  Money valorFixoNaFicha(const QList<Fixa> &fixas, int idCodRem) const {
    for (const Fixa &f : fixas)
      if (f.idCodRem == idCodRem)
        return f.valorRem;
    return Money();
  }

  // The formula's failure to compute a figure (a division by zero) stops the
  // slip with a message naming the employee and the code.
  bool calcula(const clsCalculo &c, const QString &codigo) {
    return falha(QStringLiteral("Falha ao processar uma linha de remuneração do funcionário %1, código %2: %3")
                     .arg(quem(), codigo, c.MsgErro()));
  }

  // A figure of a line computed exactly, rounded to `casas`; a figure that
  // cannot be computed (a division by zero, a value beyond what an amount
  // holds) stops the slip naming the employee and the code.
  bool exacto(const Fracao &f, int casas, const QString &codigo, Money &m) {
    if (const std::optional<Money> v = f.arredondado(casas, Money::Rounding::HalfEven)) {
      m = *v;
      return true;
    }
    return falha(QStringLiteral("Falha ao processar uma linha de remuneração do funcionário %1, código %2: %3.")
                     .arg(quem(), codigo.trimmed(), f.motivo()));
  }

  enum class Valor { Feita, Omitida, Falhou };

  // Values one source row into a line (movement: the row sums the code's
  // movements of the period). A row the formula does not value (its base is
  // zero or negative for the employee, or a selector is not one of the
  // formula's) gives no line.
  Valor valora(const Origem &o, bool movimento, const QList<Fixa> &fixas, LinhaEntrada &l) {
    clsCalculo &c = calc_;
    bool valorDigitado = movimento && o.valBase == 10;
    Money fixo = o.valorRem;
    if (o.valBase == 10 && fixo.isZero()) {
      fixo = valorFixoNaFicha(fixas, o.idCodRem);
      valorDigitado = false;
    }
    entradas(c, o.valBase, o.valUnit, o.valRef, fixo, o.coeficiente, o.divisor);
    if (!c.CalculaRemuneracao()) {
      if (c.ErroCalculo()) {
        calcula(c, o.codRem);
        return Valor::Falhou;
      }
      return Valor::Omitida;
    }
    // A quantity of 0 or less counts as 1, a percentage of 0 or less as 100.
    Money q = o.qt.isZero() || o.qt.isNegative() ? Money::fromInt(1) : o.qt;
    const Money p = o.perc.isZero() || o.perc.isNegative() ? Cem : o.perc;
    Fracao quantidade = c.Quantidade();
    if (o.valRef == 0 && quantidade.eZero()) {
      quantidade = Fracao::deInteiro(1);
      if (movimento)
        q = Money::fromInt(1); // the movements' units do not multiply such a line
    }
    if (movimento && quantidade.eZero())
      quantidade = Fracao::deInteiro(1);
    // Hours are multiplied as the value is: a line of two units of eight
    // hours is sixteen hours.
    Money qtUnidades;
    if (!exacto(quantidade * Fracao(q), qtDec_, o.codRem, qtUnidades))
      return Valor::Falhou;
    if (c.UnidadeHoras()) {
      l.qtDias = Money();
      l.qtHoras = qtUnidades;
    } else {
      l.qtHoras = Money();
      l.qtDias = qtUnidades;
    }
    if (valorDigitado) {
      l.qtDias = arredonda(o.qt, qtDec_);
      l.valorUnit = Money();
      l.valorEfectivo = arredonda(c.ValorFixo(), casas_);
    } else {
      // To the quantity decimals here; the line's amounts go to the
      // currency's when the slip's lines are complete.
      if (!exacto(c.ValorUnitario(), qtDec_, o.codRem, l.valorUnit) ||
          !exacto(quantidade * c.ValorUnitario() * Fracao(q), casas_, o.codRem, l.valorEfectivo))
        return Valor::Falhou;
    }
    l.coeficiente = arredonda(p, qtDec_);
    l.tipoRem = o.tipoRem;
    l.valBase = o.valBase;
    l.valUnit = o.valUnit;
    l.valRef = o.valRef;
    l.registo = registo_;
    l.controloUser = controloUser_;
    l.controloData = controloData_;
    return Valor::Feita;
  }

  // The value of a code from the employee's standing line, for the
  // full-attendance adjustment; the fallback when he has no such line.
  bool valorCodigoNaFicha(const Codigo &cod, const QList<Fixa> &fixas, Money recurso, Money &valor) {
    valor = recurso;
    const Fixa *f = nullptr;
    for (const Fixa &x : fixas)
      if (x.idCodRem == cod.id) {
        f = &x;
        break;
      }
    if (!f)
      return true;
    clsCalculo c;
    c.CarregaGerarRecibo(p_, h_);
    entradas(c, cod.valBase, cod.valUnit, cod.valRef, f->valorRem, cod.coeficiente, cod.divisor);
    if (!c.CalculaRemuneracao()) {
      if (c.ErroCalculo())
        return calcula(c, cod.cod);
      return true;
    }
    const Money q = f->qt.isZero() || f->qt.isNegative() ? Money::fromInt(1) : f->qt;
    const Money p = f->perc.isZero() || f->perc.isNegative() ? Cem : f->perc;
    // A code counted as a whole (quantity selector 0) is worth its unit value
    // once, as on the standing line itself: a base-salary code at full
    // attendance is never set to 0.
    Fracao quantidade = c.Quantidade();
    if (cod.valRef == 0 && quantidade.eZero())
      quantidade = Fracao::deInteiro(1);
    return exacto(quantidade * c.ValorUnitario() * Fracao(q) * Fracao(p) / Fracao(Cem), casas_, cod.cod, valor);
  }

  const ReciboEmGeracao &r_;
  const clsDadosPessoa &p_;
  const clsProcessaDiasHoras &h_;
  const int qtDec_;
  const int casas_;
  clsCalculo calc_;
  QString registo_, controloUser_, controloData_;
};

} // namespace

bool LinhasEntrada::gera(const ReciboEmGeracao &r, const clsDadosPessoa &pessoa, const clsProcessaDiasHoras &horas) {
  Geradas g;
  calcula(r, pessoa, horas, g);
  return junta(std::move(g));
}

bool LinhasEntrada::junta(Geradas &&g) {
  erroNum_ = 0;
  erroMsg_.clear();
  if (!g.ok)
    return falha(g.erroNum, g.erroMsg);
  fila_->linhas << g.linhas;
  fila_->deDesconto << g.deDesconto;
  fila_->descontosPremio << g.descontosPremio;
  fila_->acertosPremio << g.acertosPremio;
  fila_->premiosLigados << g.premiosLigados;
  return true;
}

namespace {

bool falhaEm(LinhasEntrada::Geradas &out, int num, const QString &msg) {
  out.erroNum = num;
  out.erroMsg = msg;
  return false;
}

// Standing non-official deductions: carried with their basis, percentage and
// amount; processing values them.
QList<LinhaEntrada> descontosFixos(const Fontes &d, const ReciboEmGeracao &r, const Gerador &g, int qtDec, int casas) {
  QList<LinhaEntrada> descontos;
  if (r.ignoraNaoOficiais)
    return descontos;
  for (const Desconto &x : d.descontos.value(r.idPessoa)) {
    LinhaEntrada l = g.novaLinha(x.idCodRem);
    l.tipoRem = x.tipo;
    l.valBase = x.basis;
    l.qtDias = arredonda(x.perc, qtDec);
    l.valorEfectivo = arredonda(x.valor, casas);
    l.registo = x.registo;
    l.controloUser = x.user;
    l.controloData = x.data;
    descontos << l;
  }
  return descontos;
}

// The prize total rounded up to a whole unit, then to the next multiple of
// the class's step. A step that rounds to no whole unit (0.5 or less) leaves
// the whole unit: any such step fits in it.
Money arredondaAoPasso(Money t, Money passo) {
  if (passo.isZero() || passo.isNegative())
    return t;
  Money c = t.rounded(0, Money::Rounding::HalfUp);
  if (c < t)
    c += Money::fromInt(1);
  const int64_t k = passo.rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit;
  const int64_t inteiros = c.raw() / Money::Unit;
  if (k <= 0 || inteiros % k == 0)
    return c;
  return passo * (inteiros / k) + passo;
}

// The prize line of a reclassified ordinary slip, set against the
// reclassified lines: each prize takes what it can of the line of its linked
// code, category and cost centre; what the lines do not cover, rounded to the
// class's step, is paid on the class's summary code.
bool linhaDoPremio(const Fontes &d, const ReciboEmGeracao &r, const clsDadosPessoa &pessoa, const Gerador &g,
                   const QList<Reclassificada> &rec, QList<LinhaEntrada> &linhas, LinhasEntrada::Geradas &out) {
  const Reclassificada &ultima = rec.last();
  const int classe = pessoa.IDNaFicha(11);
  const auto classeIt = d.classes.constFind(classe);
  const QList<LinhaClasse> linhasClasse = d.linhasClasse.value(classe);
  struct Entrada {
    QString codigo;
    int idCodRem, idCCusto, idCategoria;
    Money valor, gasto;
    bool tocada = false;
  };
  QList<Entrada> entradas;
  for (const Reclassificada &x : rec)
    entradas << Entrada{d.codigo(x.idCodRem).trimmed(), x.idCodRem, x.idCCusto, x.idCategoria, x.total, Money(), false};
  struct Premio {
    LinhaPremio l;
    int ligado;
  };
  QList<Premio> premios;
  for (const LinhaPremio &lp : d.premios.value(r.idPessoa)) {
    for (const LinhaClasse &lc : linhasClasse) {
      if (lc.idRemCLF != lp.idRem)
        continue;
      int ligado = d.codigoPorTexto.value(lc.notas.trimmed(), 0);
      if (ligado == 0)
        ligado = d.codigos.contains(lc.idRemCLF) ? lc.idRemCLF : 0;
      premios << Premio{lp, ligado};
      break;
    }
  }
  const QString prefixo = QStringLiteral("Recibo Nº %1: ").arg(r.numRecibo);
  if (!premios.isEmpty() && classeIt == d.classes.constEnd())
    return falhaEm(out, -1, prefixo + QStringLiteral("Classe funcionário não definida."));
  Money t, z;
  for (int i = 0; i < premios.size(); ++i) {
    const Premio &pr = premios.at(i);
    const Money valor = pr.l.unitario.multiply(pr.l.quantidade);
    Money tirado;
    for (Entrada &e : entradas) {
      if (e.idCodRem != pr.ligado || e.idCategoria != pr.l.idCA || e.idCCusto != pr.l.idCC)
        continue;
      const Money resto = e.valor - e.gasto;
      tirado = resto <= valor ? resto : valor;
      e.tocada = true;
      e.gasto += tirado;
      break;
    }
    out.descontosPremio << std::pair{pr.l.idLinPR, tirado};
    t += valor - tirado;
    if (i == premios.size() - 1) {
      z = arredondaAoPasso(t, classeIt->arredondamento);
      const Money m = z - t;
      if (m.raw() > 0)
        out.acertosPremio << std::pair{pr.l.idLinPR, m};
    }
  }
  for (const Entrada &e : entradas)
    if (e.tocada && (e.valor - e.gasto).raw() > 0)
      return falhaEm(out, -1,
                     prefixo + QStringLiteral("a remuneração [%1] não foi gasta na totalidade.").arg(e.codigo));
  if (z.raw() > 0) {
    LinhaEntrada l = g.novaLinha(classeIt->idRemResumo);
    l.idPessoa = ultima.idPessoa;
    l.codPessoa = ultima.codPessoa;
    l.valorEfectivo = z;
    l.valorUnit = z;
    l.coeficiente = Cem;
    l.registo = ultima.registo;
    l.controloUser = ultima.user;
    l.controloData = ultima.data;
    linhas << l;
    out.premiosLigados << LinhasEntrada::Geradas::Ligacao{r.idRecibo, r.idPessoa, r.numPeriodo};
  }
  return true;
}

// Reclassified lines: one per code, quantities and totals summed; then, on an
// ordinary slip, the prize line.
bool linhasReclassificadas(const Fontes &d, const ReciboEmGeracao &r, const clsDadosPessoa &pessoa,
                           const clsProcessaDiasHoras &horas, Gerador &g, const QList<Fixa> &fixas, int qtDec,
                           int casas, QList<LinhaEntrada> &linhas, LinhasEntrada::Geradas &out) {
  struct Ultima {
    int idCodRem = 0;
    bool assiduidadeTotal = false;
    bool rvb = false, ajusta = false;
  } anterior;
  const bool cem = horas.Assiduidade() == Cem;
  auto acerta = [&]() {
    if (!anterior.assiduidadeTotal || !(anterior.rvb || anterior.ajusta))
      return true;
    LinhaEntrada &l = linhas.last();
    if (l.idCodRem != anterior.idCodRem || !(r.ignoraFaltas || cem))
      return true;
    Money valor;
    if (!g.valorCodigoNaFicha(d.codigos.value(anterior.idCodRem), fixas, l.valorEfectivo, valor))
      return false;
    l.valorEfectivo = valor;
    return true;
  };
  const QList<Reclassificada> rec = d.reclassificadas.value(r.numRecibo);
  for (int i = 0; i < rec.size(); ++i) {
    const Reclassificada &x = rec.at(i);
    if (i > 0 && x.idCodRem != anterior.idCodRem && !acerta())
      return falhaEm(out, g.erroNum, g.erroMsg);
    const Codigo cod = d.codigos.value(x.idCodRem);
    LinhaEntrada l = g.novaLinha(x.idCodRem);
    l.idPessoa = x.idPessoa;
    l.codPessoa = x.codPessoa;
    l.tipoRem = cod.tipo;
    l.valRef = x.valRef;
    l.qtDias = r.ignoraFaltas ? Money() : arredonda(x.dias, qtDec);
    l.qtHoras = r.ignoraFaltas ? Money() : arredonda(x.horas, qtDec);
    l.valorUnit = arredonda(x.unitario, casas);
    l.valorEfectivo = arredonda(x.total, casas);
    l.registo = x.registo;
    l.controloUser = x.user;
    l.controloData = x.data;
    if (i > 0 && linhas.last().idCodRem == x.idCodRem) {
      LinhaEntrada &u = linhas.last();
      u.qtDias += l.qtDias;
      u.qtHoras += l.qtHoras;
      u.valorEfectivo += l.valorEfectivo;
    } else {
      linhas << l;
    }
    anterior.idCodRem = x.idCodRem;
    anterior.rvb = std::abs(cod.rvb) == 1;
    anterior.ajusta = std::abs(cod.ajustaSFaltas) == 1;
    anterior.assiduidadeTotal = cem && (anterior.rvb || horas.DiasFerias().isZero());
  }
  if (rec.isEmpty())
    return true;
  if (!acerta())
    return falhaEm(out, g.erroNum, g.erroMsg);
  return r.tipo != 0 || linhaDoPremio(d, r, pessoa, g, rec, linhas, out);
}

// A standing line with its code's selectors; its code must exist.
bool origemDaFixa(const Fontes &d, const Gerador &g, const Fixa &f, Origem &o, LinhasEntrada::Geradas &out) {
  if (!d.codigos.contains(f.idCodRem))
    return falhaEm(out, -1,
                   QStringLiteral("O funcionário %1 tem uma remuneração fixa com um código que não existe "
                                  "(id %2).")
                       .arg(g.quem())
                       .arg(f.idCodRem));
  o = origemDoCodigo(d.codigos.value(f.idCodRem));
  o.numRef = f.numRef;
  o.qt = f.qt;
  o.perc = f.perc;
  o.tipoRem = f.tipoRem;
  o.valorRem = f.valorRem;
  o.valorFixo = f.valorFixo;
  o.valorEfectivo = f.valorEfectivo;
  o.unitBase = f.unitBase;
  return true;
}

// What a slip's ordinary lines come from: an additional slip's base and
// extra codes, an active employee's standing lines, or a status's complement.
bool origensDoRecibo(const Fontes &d, const ReciboEmGeracao &r, const Gerador &g, const QList<Fixa> &fixas,
                     QList<Origem> &origens, LinhasEntrada::Geradas &out) {
  if (r.tipo != 0) {
    // An additional slip: the chosen base code valued purely by the formula,
    // and the chosen extra codes the employee has on his standing pay; rows
    // alike in every column count once. A base code that does not exist
    // gives no line.
    if (r.idRemBase > 0 && d.codigos.contains(r.idRemBase)) {
      Origem o = origemDoCodigo(d.codigos.value(r.idRemBase));
      o.numRef = 1;
      o.qt = Money::fromInt(1);
      o.perc = Cem;
      o.unitBase = Money::fromInt(1);
      origens << o;
    }
    for (const Fixa &f : fixas) {
      if (f.idCodRem <= 0 || std::find(r.idRemExtra.begin(), r.idRemExtra.end(), f.idCodRem) == r.idRemExtra.end())
        continue;
      Origem o;
      if (!origemDaFixa(d, g, f, o, out))
        return false;
      if (!origens.contains(o))
        origens << o;
    }
    std::stable_sort(origens.begin(), origens.end(),
                     [](const Origem &a, const Origem &b) { return a.codRem < b.codRem; });
  } else if (r.status == 0) {
    for (const Fixa &f : fixas) {
      Origem o;
      if (!origemDaFixa(d, g, f, o, out))
        return false;
      origens << o;
    }
  } else if (r.status == 4) {
    // The complement line: the status's code at the status's percentage; no
    // line when that code does not exist.
    if (d.codigos.contains(r.idRemBase)) {
      Origem o = origemDoCodigo(d.codigos.value(r.idRemBase));
      o.numRef = 1;
      o.qt = Money::fromInt(1);
      o.perc = r.percentagem;
      origens << o;
    }
  }
  return true;
}

// The ordinary lines: each source valued by the formula, then on an ordinary
// slip one line per code of the period's pay movements.
bool linhasDoRecibo(const Fontes &d, const ReciboEmGeracao &r, Gerador &g, const QList<Fixa> &fixas,
                    QList<LinhaEntrada> &linhas, LinhasEntrada::Geradas &out) {
  auto linhaDe = [&](const Origem &o, bool movimento) {
    LinhaEntrada l = g.novaLinha(o.idCodRem);
    switch (g.valora(o, movimento, fixas, l)) {
    case Gerador::Valor::Falhou:
      return falhaEm(out, g.erroNum, g.erroMsg);
    case Gerador::Valor::Feita:
      linhas << l;
      break;
    case Gerador::Valor::Omitida:
      break;
    }
    return true;
  };
  QList<Origem> origens;
  if (!origensDoRecibo(d, r, g, fixas, origens, out))
    return false;
  for (const Origem &o : origens)
    if (!linhaDe(o, false))
      return false;
  if (r.tipo != 0)
    return true;
  for (const Movimentos &m : d.movimentos.value(r.idPessoa)) {
    Origem o = origemDoCodigo(d.codigos.value(m.idCodRem));
    if (!g.exacto(m.unidades, Money::Scale, o.codRem, o.qt) || !g.exacto(m.valor, Money::Scale, o.codRem, o.valorRem))
      return falhaEm(out, g.erroNum, g.erroMsg);
    o.perc = Cem;
    o.unitBase = Money::fromInt(m.unitBase);
    if (!linhaDe(o, true))
      return false;
  }
  return true;
}

} // namespace

bool LinhasEntrada::calcula(const ReciboEmGeracao &r, const clsDadosPessoa &pessoa, const clsProcessaDiasHoras &horas,
                            Geradas &out) const {
  out = Geradas();
  const Dados &d = *dados_;
  if (!d.carregado)
    return falhaEm(out, -1, QStringLiteral("As origens das linhas dos recibos não foram lidas."));
  Gerador g(ctx_, r, pessoa, horas);
  // What was not read would give a slip without its lines.
  if (r.numPeriodo != d.numPeriodo || !d.pessoas.contem(r.idPessoa))
    return falhaEm(out, -1,
                   QStringLiteral("As linhas do recibo do funcionário %1 no período %2 não foram lidas.")
                       .arg(g.quem())
                       .arg(r.numPeriodo));
  const int qtDec = ctx_.QtDecimais();
  const int casas = ctx_.Configuracao.CasasDecimais();
  const QList<Fixa> fixas = d.fixas.value(r.idPessoa);
  QList<LinhaEntrada> descontos = descontosFixos(d, r, g, qtDec, casas);
  QList<LinhaEntrada> linhas;
  const bool feitas = r.custos ? linhasReclassificadas(d, r, pessoa, horas, g, fixas, qtDec, casas, linhas, out)
                               : linhasDoRecibo(d, r, g, fixas, linhas, out);
  if (!feitas)
    return false;

  arredondaLinhas(linhas, qtDec, casas);
  // A negative quantity is taken only on a line whose total is negative.
  for (const LinhaEntrada &l : std::as_const(linhas))
    if (!l.valorEfectivo.isNegative() && (l.qtDias.isNegative() || l.qtHoras.isNegative()))
      return falhaEm(out, 0, QStringLiteral("Quantidade Reclassificada negativa com valor >= zero."));

  short n = 0;
  for (LinhaEntrada &l : descontos)
    l.numLinhaRem = ++n;
  n = 0;
  for (LinhaEntrada &l : linhas)
    l.numLinhaRem = ++n;
  out.linhas << descontos << linhas;
  out.deDesconto.fill(true, descontos.size());
  out.deDesconto.resize(out.linhas.size(), false);
  out.ok = true;
  return true;
}

namespace {

// The audit dates are date columns: a source row without one gives none.
QVariant dataOuNada(const QString &t) {
  return t.isEmpty() ? QVariant() : QVariant(t);
}

using Ln = const LinhaEntrada &;
// An input line as RemReciboRecl keeps it.
const ColunaLote<LinhaEntrada> colunasLinhaEntrada[] = {
    {"IdRecibo", [](Ln l) -> QVariant { return l.idRecibo; }},
    {"NumRecibo", [](Ln l) -> QVariant { return l.numRecibo; }},
    {"CodPessoa", [](Ln l) -> QVariant { return l.codPessoa; }},
    {"IdCodRem", [](Ln l) -> QVariant { return l.idCodRem; }},
    {"IdPessoa", [](Ln l) -> QVariant { return l.idPessoa; }},
    {"NumLinhaRem", [](Ln l) -> QVariant { return int(l.numLinhaRem); }},
    {"TipoRem", [](Ln l) -> QVariant { return int(l.tipoRem); }},
    {"VALBASE", [](Ln l) -> QVariant { return int(l.valBase); }},
    {"VALUNIT", [](Ln l) -> QVariant { return int(l.valUnit); }},
    {"VALREF", [](Ln l) -> QVariant { return int(l.valRef); }},
    {"QtDias", [](Ln l) -> QVariant { return GeracaoRecibos::valorLote(l.qtDias); }},
    {"QtHoras", [](Ln l) -> QVariant { return GeracaoRecibos::valorLote(l.qtHoras); }},
    {"ValorUnit", [](Ln l) -> QVariant { return GeracaoRecibos::valorLote(l.valorUnit); }},
    {"ValorEfectivo", [](Ln l) -> QVariant { return GeracaoRecibos::valorLote(l.valorEfectivo); }},
    {"Coeficiente", [](Ln l) -> QVariant { return GeracaoRecibos::valorLote(l.coeficiente); }},
    {"Registo", [](Ln l) -> QVariant { return dataOuNada(l.registo); }},
    {"ControloUser", [](Ln l) -> QVariant { return l.controloUser; }},
    {"ControloData", [](Ln l) -> QVariant { return dataOuNada(l.controloData); }},
};

// A database failure while the prizes are set against a slip: the stage, what
// was being written and the database's reason.
QString falhaPremios(int fase, const QString &oQue, const QString &erro) {
  return QStringLiteral("(%1)FALHA GRAVE - GERAR LINHAS DE PRÉMIOS\nFalha ao registar %2: %3")
      .arg(fase)
      .arg(oQue, erro);
}

} // namespace

// The queued lines one statement each, in their order, until one fails: a
// deduction line is error 9, a remuneration line error 10.
bool LinhasEntrada::gravaUmaAUma(DbConnection &cn, const Geradas &f) {
  const QStringList nomes = nomesColunas<LinhaEntrada>(colunasLinhaEntrada);
  const QString sql = QStringLiteral("INSERT INTO RemReciboRecl (%1) VALUES (%2)")
                          .arg(nomes.join(QStringLiteral(", ")),
                               QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
  for (qsizetype i = 0; i < f.linhas.size(); ++i) {
    if (cn.exec(sql, valoresLinha<LinhaEntrada>(colunasLinhaEntrada, f.linhas.at(i))))
      continue;
    reciboRecusado_ = f.linhas.at(i).idRecibo;
    if (f.deDesconto.value(i))
      return falha(9, QStringLiteral("Falha ao registar Descontos Não Oficiais do Recibo. %1").arg(cn.lastError()));
    return falha(10,
                 QStringLiteral("Falha ao Gravar Linhas de Remunerações de Reclassificações. %1").arg(cn.lastError()));
  }
  // Written one by one after all: what failed the batch has passed.
  return true;
}

bool LinhasEntrada::grava() {
  erroNum_ = 0;
  erroMsg_.clear();
  reciboRecusado_ = 0;
  DbConnection *cn = ctx_.AdoCn;
  if (!cn)
    return falha(-1, QStringLiteral("Sem ligação à base de dados do ano."));
  Geradas &f = *fila_;
  // In a savepoint: a batch that fails is undone and its lines written again
  // one by one in the order queued, so that the failure is told by the kind
  // of the line that failed.
  DbTransaction guarda(*cn);
  if (!guarda.isOpen())
    return falha(10,
                 QStringLiteral("Falha ao Gravar Linhas de Remunerações de Reclassificações. %1").arg(cn->lastError()));
  bool ok = true;
  {
    // Sent as they come: the rows leave while the next are written out.
    InsercaoLinhas<LinhaEntrada> ins(*cn, QStringLiteral("RemReciboRecl"), colunasLinhaEntrada,
                                     InsercaoLotes::Envio::Continuo);
    for (qsizetype i = 0; ok && i < f.linhas.size(); ++i)
      ok = ins.adiciona(f.linhas.at(i));
    if (ok)
      ok = ins.termina();
  }
  if (ok && !guarda.commit())
    return falha(10,
                 QStringLiteral("Falha ao Gravar Linhas de Remunerações de Reclassificações. %1").arg(cn->lastError()));
  if (!ok) {
    guarda.rollback();
    if (!gravaUmaAUma(*cn, f))
      return false;
  }
  for (const auto &[id, v] : std::as_const(f.descontosPremio))
    if (!premio(*cn, QStringLiteral("UPDATE PremioLin SET VDescontoPR = ? WHERE IdLinPR = ?"), {v.toVariant(), id},
                falhaPremios(5, QStringLiteral("o desconto de um prémio"), {})))
      return false;
  for (const auto &[id, v] : std::as_const(f.acertosPremio))
    if (!premio(*cn, QStringLiteral("UPDATE PremioLin SET VAcertoPR = ? WHERE IdLinPR = ?"), {v.toVariant(), id},
                falhaPremios(5, QStringLiteral("o acerto de um prémio"), {})))
      return false;
  for (const Geradas::Ligacao &l : std::as_const(f.premiosLigados))
    if (!premio(*cn, QStringLiteral("UPDATE Premio SET IdRecibo = ? WHERE IdPessoa = ? AND NumPeriodo = ?"),
                {l.idRecibo, l.idPessoa, l.numPeriodo},
                falhaPremios(7, QStringLiteral("a ligação dos prémios ao recibo"), {})))
      return false;
  *fila_ = Geradas();
  return true;
}

// One statement of the prizes; its failure's text is `falhaTexto` followed by
// the database's reason. Asked again (repete_), it runs from a savepoint, so
// that a failure leaves the run's transaction able to run it again.
bool LinhasEntrada::premio(DbConnection &cn, const QString &sql, const QVariantList &p, const QString &falhaTexto) {
  if (!repete_) {
    if (cn.exec(sql, p))
      return true;
    return falha(-1, falhaTexto + cn.lastError());
  }
  for (;;) {
    DbTransaction ponto(cn);
    if (ponto.isOpen() && cn.exec(sql, p) && ponto.commit())
      return true;
    const QString motivo = falhaTexto + cn.lastError();
    ponto.rollback();
    if (!repete_(motivo))
      return falha(-1, QString());
  }
}
