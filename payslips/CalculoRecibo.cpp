#include "CalculoRecibo.h"

#include "payroll/Fracao.h"
#include "payroll/PayrollContext.h"

#include <algorithm>
#include <optional>

namespace CalculoRecibo {

using Rounding = Money::Rounding;

// The figures of one slip, each computed exactly and rounded once. The first
// that cannot be computed (a division by zero, a value beyond what an amount
// holds) is kept, and the slip stops where it is checked.
struct Contas {
  QString motivo; // empty while every figure could be computed

  bool ok() const { return motivo.isEmpty(); }
  Money arredonda(const Fracao &f, int casas, Rounding modo) {
    if (const std::optional<Money> v = f.arredondado(casas, modo))
      return *v;
    if (motivo.isEmpty())
      motivo = f.motivo();
    return Money();
  }
  Money cent(const Fracao &f) { return arredonda(f, 2, Rounding::HalfUp); }
  // base x rate / 100 to the cent, computed exactly before the one rounding.
  Money percentagem(Money base, Money taxa) { return cent(Fracao(base) * Fracao(taxa) / Fracao::deInteiro(100)); }
  Money euro(const Fracao &f) { return arredonda(f, 0, Rounding::TowardZero); }

  // The exempt and subject parts of a line's value under a code's limit: the
  // limit applies to the whole line, or to each unit (days, else hours, else one).
  void parte(const Entrada &e, Money valor, Money limite, bool unitario, Money &sujeito, Money &isento) {
    if (limite <= Money() || valor <= Money()) {
      sujeito = valor;
      isento = Money();
      return;
    }
    Money lim = limite;
    if (unitario) {
      const Money qt = e.qtDias > Money() ? e.qtDias : (e.qtHoras > Money() ? e.qtHoras : Money::fromInt(1));
      lim = cent(Fracao(limite) * Fracao(qt));
    }
    isento = std::min(valor, lim);
    sujeito = valor - isento;
  }
};

namespace {

// The lines carry what the summary declares: the declarations add up the
// lines' bases and contributions. What the maximum takes off the subject base
// comes off the last subject lines (and becomes exempt there); what a minimum
// base adds goes on the first subject line; the contributions of the lines
// changed are computed again, and the cents by which the lines' contributions
// differ from the slip's (each computed once on its base) go on the line with
// the largest base.
void acertaLinhasSS(QVector<Linha> &linhas, const Resumo &s, Contas &c) {
  struct Parte {
    Money Linha::*suj, Linha::*isento, Linha::*valor, Linha::*taxa;
    Money total, contribuicao;
  };
  const Parte partes[] = {
      {&Linha::sujSS_, &Linha::isentoSS, &Linha::ssPessoa, &Linha::txSSPessoa, s.tSujSS, s.totalSSPessoa},
      {&Linha::sujSSEmp, &Linha::isentoSSEmp, &Linha::ssEmpresa, &Linha::txSSEmpresa, s.tSujSSEmp, s.totalSSEmpresa}};
  for (const Parte &p : partes) {
    Money soma;
    for (const Linha &l : linhas)
      soma += l.*p.suj;
    QVector<bool> mudou(linhas.size(), false);
    Money excesso = soma - p.total;
    for (qsizetype i = linhas.size() - 1; i >= 0 && excesso > Money(); --i) {
      Linha &l = linhas[i];
      if (l.*p.suj <= Money())
        continue;
      const Money tira = std::min(excesso, l.*p.suj);
      l.*p.suj -= tira;
      l.*p.isento += tira;
      excesso -= tira;
      mudou[i] = true;
    }
    if (excesso < Money()) {
      for (qsizetype i = 0; i < linhas.size(); ++i) {
        Linha &l = linhas[i];
        if (l.*p.suj > Money()) {
          l.*p.suj -= excesso;
          mudou[i] = true;
          break;
        }
      }
    }
    Money contribuicoes;
    qsizetype maior = -1;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
      Linha &l = linhas[i];
      if (mudou[i])
        l.*p.valor = c.percentagem(l.*p.suj, l.*p.taxa);
      contribuicoes += l.*p.valor;
      if (l.*p.suj > Money() && (maior < 0 || l.*p.suj > linhas[maior].*p.suj))
        maior = i;
    }
    if (maior >= 0)
      linhas[maior].*p.valor += p.contribuicao - contribuicoes;
  }
}

// total shared among pesos in their proportion, in whole steps of `passo`
// (raw units: 100 for cents, 1 for hours and days); the steps the truncation
// leaves go one each to the largest remainders, the first on a tie, so that
// the parts add up to the total.
QVector<Money> reparte(Money total, const QVector<Money> &pesos, int64_t passo) {
  using I = Fracao::Inteiro;
  I soma = 0;
  for (Money p : pesos)
    soma += p.raw();
  QVector<Money> partes(pesos.size());
  if (soma <= 0)
    return partes;
  const int64_t sinal = total.isNegative() ? -1 : 1;
  const I unidades = I(total.raw() * sinal) / passo;
  I dados = 0;
  QVector<std::pair<I, qsizetype>> restos;
  restos.reserve(pesos.size());
  for (qsizetype i = 0; i < pesos.size(); ++i) {
    const I produto = unidades * I(pesos.at(i).raw());
    const I q = produto / soma;
    partes[i] = Money::fromRaw(int64_t(q) * passo * sinal);
    dados += q;
    restos.append({produto % soma, i});
  }
  std::stable_sort(restos.begin(), restos.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
  for (I k = 0; k < unidades - dados; ++k)
    partes[restos.at(qsizetype(k)).second] += Money::fromRaw(passo * sinal);
  return partes;
}

// One slip's computation, step by step: the slip, what it becomes, and what the steps carry from one to the next.
struct Passos {
  const PayrollContext &ctx_;
  const Recibo &r;
  Processado &out;
  Resumo &s;
  QString &erro;
  Contas c;
  Money ordinarioIRS;
  QVector<Linha> autonomas; // lines withheld at their own rate
  QVector<int> kinds;
  Money baseSindical;
  // Of each remuneration line: its input line and, when it is withheld at its
  // own rate, its place in autonomas.
  QVector<const Entrada *> origens;
  QVector<qsizetype> autonomaDe;
  static constexpr int casas = 2;

  // Stops the slip at the first figure that could not be computed.
  bool naoCalculado(const QString &oQue) {
    erro = QStringLiteral("%1 não pode ser calculado (%2)").arg(oQue, c.motivo);
    return false;
  }

  // A line's subject and exempt parts into the summary's bases.
  void somaBases(const Linha &l) {
    s.tSujIRS += l.sujIRS;
    s.tNaoSujIRS += l.isentoIRS;
    s.tSujSS += l.sujSS_;
    s.tNaoSujSS += l.isentoSS;
    s.tSujSSEmp += l.sujSSEmp;
    s.tNaoSujSSEmp += l.isentoSSEmp;
  }

  // A line's subject and exempt parts and contributions, into the summary's bases.
  void soma(Linha &l, const Entrada *e, int sirs, int ssegs) {
    // IRS part by the code's IRS kind.
    if (sirs > 0) {
      c.parte(*e, l.valor, e->limIsentoIRS, e->isentoUnitarioIRS, l.sujIRS, l.isentoIRS);
      if (l.valor < Money()) // a negative line takes its whole value off the base
        l.sujIRS = l.valor, l.isentoIRS = Money();
    } else {
      l.isentoIRS = l.valor;
    }
    // Segurança Social part by the code's kind: the employer's share of the
    // subject part is all of it (1), half (2), none (3) or a third (4).
    if (ssegs > 0 && !r.externo) {
      c.parte(*e, l.valor, e->limIsentoSS, e->isentoUnitarioSS, l.sujSS_, l.isentoSS);
      if (l.valor < Money())
        l.sujSS_ = l.valor, l.isentoSS = Money();
      if (e->progressivo) {
        const Money suj = c.cent(Fracao(l.sujSS_) * Fracao(e->taxaProgressivo) / Fracao::deInteiro(100));
        l.isentoSS += l.sujSS_ - suj;
        l.sujSS_ = suj;
      }
      l.sujSS = ssegs;
      static const int partes[] = {100, 100, 50, 0, 33};
      l.sujSSEmp =
          c.cent(Fracao(l.sujSS_) * Fracao::deInteiro(partes[std::clamp(ssegs, 0, 4)]) / Fracao::deInteiro(100));
      l.isentoSSEmp = l.valor - l.sujSSEmp;
      l.txSSPessoa = r.txSSPessoa;
      l.txSSEmpresa = r.txSSEmpresa;
      l.ssPessoa = c.percentagem(l.sujSS_, r.txSSPessoa);
      l.ssEmpresa = c.percentagem(l.sujSSEmp, r.txSSEmpresa);
    } else {
      l.isentoSS = l.valor;
      l.isentoSSEmp = l.valor;
    }
    if (sirs == 0 && (ssegs == 0 || r.externo))
      s.tNaoSujNada += l.valor;
    if (sirs == 1)
      ordinarioIRS += l.sujIRS;
    else if (sirs >= 2) {
      l.art99 = true;
      autonomas << l;
      kinds << sirs;
    }
    somaBases(l);
  }

  // The remuneration lines, valued as generation or the slip window left them.
  bool remuneracoes(const QVector<const Entrada *> &entradas) {
    for (const Entrada *e : entradas) {
      if (e->tipoRem != 0)
        continue;
      if (!e->temCodigo) {
        erro = QStringLiteral("a linha %1 refere um código de remuneração que não existe").arg(e->numLinha);
        return false;
      }
      Linha l;
      l.codigo = l.codigoReal = e->codigo;
      l.descricao = e->descricao;
      l.tipoRem = e->tipoCodigo == 0 ? 0 : 1;
      l.dias = e->qtDias;
      l.horas = e->qtHoras;
      l.valorDia = e->valorUnit;
      const Money valor = e->valorEfectivo.rounded(casas, Rounding::HalfUp);
      // A deduction code takes its value off the subject bases.
      l.valor = valor;
      const Money comSinal = l.tipoRem == 0 ? valor : -valor;
      Linha calc = l;
      calc.valor = comSinal;
      l.sujIVA = e->siva && r.sujeitoIVA;
      l.cartaoRefeicao = e->cref;
      soma(calc, e, e->sirs, e->ssegs);
      // The subject and exempt parts and the contributions keep their sign: a
      // deduction's are negative, so that the lines add up to the summary.
      l.sujIRS = calc.sujIRS, l.isentoIRS = calc.isentoIRS;
      l.sujSS_ = calc.sujSS_, l.isentoSS = calc.isentoSS;
      l.sujSSEmp = calc.sujSSEmp, l.isentoSSEmp = calc.isentoSSEmp;
      l.ssPessoa = calc.ssPessoa, l.ssEmpresa = calc.ssEmpresa;
      l.txSSPessoa = calc.txSSPessoa, l.txSSEmpresa = calc.txSSEmpresa;
      l.sujSS = calc.sujSS;
      l.art99 = calc.art99;
      if (l.tipoRem == 0)
        s.tAbonos += valor;
      else
        s.tDescontos += valor;
      if (l.sujIVA)
        s.totalSujIVA += comSinal;
      if (l.cartaoRefeicao)
        s.valorCCRef += comSinal;
      if (e->quotaSindical)
        baseSindical += comSinal;
      if (!c.ok())
        return naoCalculado(QStringLiteral("o valor do código %1").arg(e->codigo.trimmed()));
      out.linhas << l;
      origens << e;
      autonomaDe << (calc.art99 ? autonomas.size() - 1 : -1);
    }
    return true;
  }

  // The absences to discount, valued at the slip's hourly discount (its
  // hourly pay when it has none): one line per absence type, the slip's days,
  // hours and value shared among the types by their hours. Each line takes
  // its value off the pay it reduces (DescFaltasRem of that pay's lines):
  // the base pay first, then the slip's other pay in line order, never more
  // than a line holds; its subject and exempt parts follow that pay's, so an
  // absence from pay not subject to IRS or Segurança Social takes nothing off
  // their bases. What no pay is left to carry is subject to neither.
  bool faltas() {
    if (!r.ignoraFaltas && r.horasDescontar > Money()) {
      const Money hora = r.descontoHora > Money() ? r.descontoHora : r.vencHora;
      QVector<Recibo::Ausencia> tipos;
      for (const Recibo::Ausencia &a : r.ausencias)
        if (a.horas > Money())
          tipos << a;
      if (tipos.isEmpty())
        tipos << Recibo::Ausencia{QString(), QString(), Money::fromInt(1)};
      QVector<Money> pesos;
      for (const Recibo::Ausencia &a : tipos)
        pesos << a.horas;
      const Money total = c.cent(Fracao(hora) * Fracao(r.horasDescontar));
      if (!c.ok())
        return naoCalculado(QStringLiteral("o valor das faltas"));
      const QVector<Money> valores = reparte(total, pesos, 100), horas = reparte(r.horasDescontar, pesos, 1),
                           dias = reparte(r.diasDescontar, pesos, 1);
      // The remuneration lines the absences reduce, in the order they take them.
      QVector<qsizetype> reduzidas;
      for (const bool base : {true, false})
        for (qsizetype i = 0; i < origens.size(); ++i)
          if (out.linhas.at(i).tipoRem == 0 && out.linhas.at(i).valor > Money() &&
              origens.at(i)->vencimentoBase == base)
            reduzidas << i;
      for (qsizetype t = 0; t < tipos.size(); ++t) {
        const Recibo::Ausencia &a = tipos.at(t);
        Linha l;
        l.codigo = QStringLiteral("F");
        l.codigoReal = a.codigo;
        l.descricao = a.codigo.isEmpty() ? QStringLiteral("Faltas") : QStringLiteral("Desconto por ") + a.descricao;
        l.tipoRem = 1;
        l.tipoDesconto = TiposRecibo::LinhaFalta;
        l.dias = dias.at(t);
        l.horas = horas.at(t);
        l.valorDia = hora;
        l.valor = valores.at(t);
        Money resta = l.valor;
        for (const qsizetype i : std::as_const(reduzidas)) {
          Linha &p = out.linhas[i];
          const Money d = std::min(resta, p.valor - p.descFaltas);
          if (d <= Money())
            continue;
          // The pay's subject part of what is taken so far, before and after
          // this piece: each rounded once, so that the pieces add up to it.
          const auto parte = [&](Money Linha::*m) {
            const auto ate = [&](Money x) { return c.cent(Fracao(x) * Fracao(p.*m) / Fracao(p.valor)); };
            return ate(p.descFaltas + d) - ate(p.descFaltas);
          };
          const Money irs = parte(&Linha::sujIRS), ss = parte(&Linha::sujSS_), ssEmp = parte(&Linha::sujSSEmp);
          l.sujIRS -= irs;
          l.isentoIRS -= d - irs;
          l.sujSS_ -= ss;
          l.isentoSS -= d - ss;
          l.sujSSEmp -= ssEmp;
          l.isentoSSEmp -= d - ssEmp;
          if (l.sujSS == 0 && ss > Money())
            l.sujSS = p.sujSS;
          const Entrada *e = origens.at(i);
          if (e->sirs == 1)
            ordinarioIRS -= irs;
          else if (autonomaDe.at(i) >= 0)
            autonomas[autonomaDe.at(i)].sujIRS -= irs;
          if (e->sirs == 0 && (e->ssegs == 0 || r.externo))
            s.tNaoSujNada -= d;
          p.descFaltas += d;
          resta -= d;
        }
        l.isentoIRS -= resta;
        l.isentoSS -= resta;
        l.isentoSSEmp -= resta;
        s.tNaoSujNada -= resta;
        if (!r.externo && l.sujSS != 0) {
          l.txSSPessoa = r.txSSPessoa;
          l.txSSEmpresa = r.txSSEmpresa;
          l.ssPessoa = c.percentagem(l.sujSS_, r.txSSPessoa);
          l.ssEmpresa = c.percentagem(l.sujSSEmp, r.txSSEmpresa);
        }
        somaBases(l);
        s.tDescontos += l.valor;
        if (!c.ok())
          return naoCalculado(QStringLiteral("o valor das faltas"));
        out.linhas << l;
      }
    }
    return true;
  }

  // The holidays taken, shown on the slip without a value.
  void ferias() {
    if (r.diasFerias > Money()) {
      Linha l;
      l.codigo = QStringLiteral("FF");
      l.descricao = QStringLiteral("Férias");
      l.tipoRem = 1;
      l.tipoDesconto = TiposRecibo::LinhaFerias;
      l.dias = r.diasFerias;
      out.linhas << l;
    }
  }

  // The Segurança Social base, within the slip's minimum and the maximum of
  // the slip and of the configuration; what lies above the maximum is not subject.
  bool segurancaSocial() {
    if (!r.externo) {
      // The company's maximum caps only the employees marked subject to it; an
      // employee's own maximum caps his slips whatever the mark.
      std::optional<Money> teto;
      if (r.sujeitoMaximo)
        teto = ctx_.Configuracao.MaxSSocial();
      if (r.maxSS > Money())
        teto = teto ? std::min(*teto, r.maxSS) : r.maxSS;
      if (teto && s.tSujSS > *teto) {
        s.tNaoSujSS += s.tSujSS - *teto;
        s.tSujSS = *teto;
      }
      if (teto && s.tSujSSEmp > *teto) {
        s.tNaoSujSSEmp += s.tSujSSEmp - *teto;
        s.tSujSSEmp = *teto;
      }
      // A minimum base raises what both shares contribute on.
      if (r.minSS > Money() && s.tSujSS > Money() && s.tSujSS < r.minSS) {
        s.tSujSSEmp += r.minSS - s.tSujSS;
        s.tSujSS = r.minSS;
      }
      s.txSSPessoa = r.txSSPessoa;
      s.txSSEmpresa = r.txSSEmpresa;
      s.totalSSPessoa = std::max(Money(), c.percentagem(s.tSujSS, r.txSSPessoa));
      s.totalSSEmpresa = std::max(Money(), c.percentagem(s.tSujSSEmp, r.txSSEmpresa));
      if (!c.ok())
        return naoCalculado(QStringLiteral("o valor da Segurança Social"));
      acertaLinhasSS(out.linhas, s, c);
      if (!c.ok())
        return naoCalculado(QStringLiteral("o valor da Segurança Social"));
    }
    return true;
  }

  // VAT of an external worker on the lines of codes subject to it.
  bool iva() {
    if (r.externo && r.sujeitoIVA)
      s.totalIVA = c.percentagem(s.totalSujIVA, r.txIVA);
    else
      s.totalSujIVA = Money();
    if (!c.ok())
      return naoCalculado(QStringLiteral("o valor do IVA"));
    return true;
  }

  void oficiais() {
    auto oficial = [&](const QString &cod, const QString &desc, int tipo, Money valor) {
      Linha l;
      l.codigo = cod;
      l.descricao = desc;
      l.tipoRem = 1;
      l.tipoDesconto = tipo;
      l.valor = valor;
      s.tDescontos += valor;
      return l;
    };
    {
      Linha l = oficial(QStringLiteral("I.R.S."), QStringLiteral("I.R.S."), TiposRecibo::LinhaIRS, s.totalIRS);
      l.valIRS = s.totalIRS;
      out.linhas << l;
    }
    if (!r.externo) {
      Linha l =
          oficial(QStringLiteral("S.S."), QStringLiteral("Segurança Social"), TiposRecibo::LinhaSS, s.totalSSPessoa);
      l.txSSPessoa = s.txSSPessoa;
      l.txSSEmpresa = s.txSSEmpresa;
      out.linhas << l;
    }
  }

  // The non-official deductions: fixed, % of the base salary, % of the net,
  // % of the union-dues pay, fixed union dues.
  bool naoOficiais(const QVector<const Entrada *> &entradas) {
    const Money liquidoOficial = s.tAbonos - s.tDescontos + s.totalIVA;
    for (const Entrada *e : entradas) {
      if (e->tipoRem == 0)
        continue;
      if (!e->temCodigo) {
        erro = QStringLiteral("o desconto %1 refere um código de remuneração que não existe").arg(e->numLinha);
        return false;
      }
      Money valor;
      switch (e->valBase) {
      case 1:
        valor = c.percentagem(r.vencBase, e->qtDias);
        break;
      case 2:
        valor = c.percentagem(liquidoOficial, e->qtDias);
        break;
      case 3:
        valor = c.percentagem(baseSindical, e->qtDias);
        break;
      default: {
        const Money factor = e->coeficiente > Money() ? e->coeficiente : Money::fromInt(1);
        valor = c.cent(Fracao(e->valorEfectivo) * Fracao(factor));
      }
      }
      if (valor < Money())
        valor = Money();
      Linha l;
      l.codigo = QStringLiteral("Z") + e->codigo;
      l.codigoReal = e->codigo;
      l.descricao = e->descricao;
      l.tipoRem = 1;
      l.tipoDesconto = TiposRecibo::LinhaNaoOficial;
      l.dias = e->valBase == 0 || e->valBase == 4 ? Money() : e->qtDias;
      l.valor = valor;
      l.isentoIRS = l.isentoSS = l.isentoSSEmp = Money();
      s.totalNaoOficial += valor;
      if (!c.ok())
        return naoCalculado(QStringLiteral("o desconto do código %1").arg(e->codigo.trimmed()));
      out.linhas << l;
    }
    return true;
  }
};

} // namespace

bool Calculo::processa(const Recibo &r, const QVector<const Entrada *> &entradas, Processado &out,
                       QString &erro) const {
  out.idRecibo = r.id;
  out.linhas.clear();
  out.linhas.reserve(entradas.size() + 4); // with absences, holidays, IRS and SS
  Resumo &s = out.resumo;
  s = Resumo();
  if (!r.externo && !r.temRegimeSS) {
    erro = QStringLiteral("o funcionário não tem regime de Segurança Social");
    return false;
  }
  // The contract type decides what the Segurança Social and the staff files
  // declare of the slip.
  if (!r.externo && !r.temContrato) {
    erro = QStringLiteral("o funcionário não tem tipo de contrato definido");
    return false;
  }
  Passos p{ctx_, r, out, s, erro, {}, {}, {}, {}, {}, {}, {}};
  if (!p.remuneracoes(entradas) || !p.faltas())
    return false;
  p.ferias();
  if (!p.segurancaSocial())
    return false;
  if (!irs(r, p.ordinarioIRS, p.autonomas, p.kinds, s, p.c, erro))
    return false;
  if (!p.c.ok())
    return p.naoCalculado(QStringLiteral("o IRS"));
  if (!p.iva())
    return false;
  p.oficiais();
  if (!p.naoOficiais(entradas))
    return false;
  s.remMinGarantida = ctx_.Configuracao.SalarioMinimo();
  for (int i = 0; i < out.linhas.size(); ++i)
    out.linhas[i].numLinha = i + 1;
  return true;
}

// IRS: the ordinary withholding by the tables on the month's ordinary pay
// (less the IRS Jovem exemption), the lines withheld on their own at the
// effective rate of a reference pay, or an external worker's or the
// employee's own fixed rate. Each part of the tables truncated to the euro, an
// external worker's to the cent; never negative.
bool Calculo::irs(const Recibo &r, Money ordinario, const QVector<Linha> &autonomas, const QVector<int> &kinds,
                  Resumo &s, Contas &c, QString &erro) const {
  if (r.externo) {
    if (r.retemIRSExterno) {
      // On a quarter or half of the income when the worker's record says so
      // (a quarter when both are ticked). A rate of art. 101 is withheld to
      // the cent: the cut to the euro belongs to the monthly tables only.
      const int parte = r.irsSobre25 ? 25 : r.irsSobre50 ? 50 : 100;
      s.txIRSPessoa = r.txIRSExterno;
      s.totalIRS = std::max(Money(), c.cent(Fracao(s.tSujIRS) * Fracao::deInteiro(parte) / Fracao::deInteiro(100) *
                                            Fracao(r.txIRSExterno) / Fracao::deInteiro(100)));
    }
    return true;
  }
  if (r.opcaoIRS == 1) { // a fixed rate in place of the tables
    s.txIRSPessoa = r.taxaOpcaoIRS;
    s.totalIRS = std::max(Money(), c.euro(Fracao(s.tSujIRS) * Fracao(r.taxaOpcaoIRS) / Fracao::deInteiro(100)));
    return true;
  }
  const QDate mes = r.inicio.isValid() ? r.inicio : QDate(ctx_.Ano(), 1, 1);
  if (r.opcaoIRS >= 3 && r.opcaoIRS <= 7) { // IRS Jovem, band 1 to 5
    const int banda = r.opcaoIRS - 2;
    if (ordinario > Money()) {
      Money isento = c.percentagem(ordinario, ctx_.Configuracao.TaxaIsentoJovem(banda));
      isento = std::min(isento, ctx_.Configuracao.MaxMensalIsentoJovem(banda));
      s.isentoJovem = isento;
      ordinario -= isento;
      s.tSujIRS -= isento;
      s.tNaoSujIRS += isento;
    }
  }
  const ResultadoRetencaoIRS base =
      ret_.Calcula(r.irs, std::max(Money(), ordinario), mes, ctx_.Configuracao.CasasDecimais());
  if (!base.ok) {
    erro = base.erro;
    return false;
  }
  Money total = base.valor;
  if (ordinario > Money())
    s.txIRSPessoa = c.cent(Fracao(base.valor) * Fracao::deInteiro(100) / Fracao(ordinario));
  // Subsidies (kind 2) at the rate of the slip's reference pay, or without
  // one of its base salary; other income of art. 99 (3) and overtime (4, half
  // the rate) at the rate of the month's ordinary pay, or without one of the
  // base salary. A slip with neither (a subsidy paid on a slip of its own to
  // someone without a salary on it) takes the line itself: it is never
  // withheld at nothing for want of a reference.
  Fracao especial;
  Money sujEspecial;
  for (int i = 0; i < autonomas.size(); ++i) {
    const Money suj = autonomas.at(i).sujIRS;
    if (suj <= Money())
      continue;
    Money ref = kinds.at(i) == 2 ? r.referenciaArt99 : ordinario;
    if (ref <= Money())
      ref = r.vencBase;
    if (ref <= Money())
      ref = suj;
    sujEspecial += suj;
    const ResultadoRetencaoIRS w = ret_.Calcula(r.irs, ref, mes, ctx_.Configuracao.CasasDecimais());
    if (!w.ok) {
      erro = w.erro;
      return false;
    }
    Fracao parte = Fracao(suj) * Fracao(w.bruto) / Fracao(ref);
    if (kinds.at(i) == 4)
      parte = parte / Fracao::deInteiro(2);
    especial = especial + parte;
  }
  s.totalEspIRS = std::max(Money(), c.euro(especial));
  total += s.totalEspIRS;
  // A slip with no ordinary pay records the rate its own lines were withheld at.
  if (ordinario <= Money() && sujEspecial > Money())
    s.txIRSPessoa = c.cent(Fracao(s.totalEspIRS) * Fracao::deInteiro(100) / Fracao(sujEspecial));
  if (r.opcaoIRS == 2) // the employee's increase on top of the tables
    total += std::max(Money(), c.euro(Fracao(s.tSujIRS) * Fracao(r.taxaOpcaoIRS) / Fracao::deInteiro(100)));
  s.totalIRS = total;
  return true;
}

} // namespace CalculoRecibo
