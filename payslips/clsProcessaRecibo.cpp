#include "clsProcessaRecibo.h"

#include "DireitoRecibos.h"
#include "GeracaoRecibos.h"
#include "LinhasEntrada.h"
#include "TiposRecibo.h"
#include "clsFinalRecibo.h"
#include "payroll/FiltroIds.h"
#include "payroll/Fracao.h"
#include "payroll/LeituraValores.h"
#include "payroll/PayrollContext.h"
#include "payroll/RetencaoIRS.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/LeituraDireta.h"
#include "platform/sys/EmParalelo.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QVector>
#include <algorithm>
#include <optional>
#include <tuple>

using LeituraValores::decimal;
using LeituraValores::decimalDe;

namespace {

using Rounding = Money::Rounding;

// The slip as generation snapshotted it, with its hours record and its
// Segurança Social regime.
struct Recibo {
  int id = 0, numero = 0;
  QString funcionario; // "12 - Ana Sousa"
  QDate inicio;
  bool ignoraFaltas = false;
  Money vencBase, vencHora, descontoHora;
  Money txSSPessoa, txSSEmpresa;
  bool temRegimeSS = false;
  bool temContrato = false; // the slip's contract type exists
  SituacaoIRS irs;
  int opcaoIRS = 0; // Funcionario.TemTxFixaIRSPessoa as the slip keeps it
  Money taxaOpcaoIRS;
  bool externo = false, sujeitoIVA = false, retemIRSExterno = false;
  // The external worker's withholding on a quarter or on half of the income.
  bool irsSobre25 = false, irsSobre50 = false;
  Money txIVA, txIRSExterno;
  Money minSS, maxSS, referenciaArt99;
  // The employee is marked subject to the company's maximum base.
  bool sujeitoMaximo = false;
  Money diasDescontar, horasDescontar, diasFerias;
  // The absences of the slip's period marked to be discounted, by type (an
  // empty code for those of no type), with their hours: the slip's days and
  // hours to discount are shared among the types in their proportion.
  struct Ausencia {
    QString codigo, descricao;
    Money horas;
  };
  QVector<Ausencia> ausencias;
};

// What a pay code says of its lines: IRS, Segurança Social and VAT.
struct Codigo {
  QString codigo, descricao;
  int tipoCodigo = 0; // 0 an earning, 1 an official deduction
  int sirs = 0, ssegs = 0;
  Money limIsentoIRS, limIsentoSS, taxaProgressivo;
  bool isentoUnitarioIRS = false, isentoUnitarioSS = false, progressivo = false;
  bool siva = false, cref = false, quotaSindical = false;
  bool vencimentoBase = false; // RVB: what the absences reduce first
};

// An input line with its pay code.
struct Entrada : Codigo {
  int idRecibo = 0;
  int tipoRem = 0, numLinha = 0, valBase = 0;
  bool temCodigo = false;
  Money qtDias, qtHoras, valorUnit, valorEfectivo, coeficiente;
};

// One row of LinhasRecibos.
struct Linha {
  int numLinha = 0;
  // codigoReal: the pay code behind the line, the absence type's code on an
  // absence line; none (NULL) on the IRS, SS and holiday lines and on the
  // absence line of absences of no type.
  QString codigo, codigoReal, descricao;
  int tipoRem = 0, tipoDesconto = TiposRecibo::LinhaNormal, sujSS = 0;
  bool sujIVA = false, art99 = false, cartaoRefeicao = false;
  Money dias, horas, valorDia, valor, descFaltas;
  Money sujIRS, isentoIRS, sujSS_, isentoSS, sujSSEmp, isentoSSEmp;
  Money txSSPessoa, txSSEmpresa, ssPessoa, ssEmpresa, valIRS;
};

// One row of ResumoRecibo.
struct Resumo {
  Money tSujSS, tNaoSujSS, tSujSSEmp, tNaoSujSSEmp, tSujIRS, tNaoSujIRS, tNaoSujNada;
  Money tAbonos, tDescontos, totalNaoOficial;
  Money txSSPessoa, txSSEmpresa, totalSSPessoa, totalSSEmpresa;
  Money txIRSPessoa, totalIRS, totalEspIRS, remMinGarantida;
  Money totalIVA, totalSujIVA, valorCCRef, isentoJovem;
};

struct Processado {
  int idRecibo = 0;
  QVector<Linha> linhas;
  Resumo resumo;
};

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

class Calculo {
public:
  Calculo(const PayrollContext &ctx, const RetencaoIRS &ret) : ctx_(ctx), ret_(ret) {}

  // False with erro naming the step; the caller adds the employee.
  bool processa(const Recibo &r, const QVector<const Entrada *> &entradas, Processado &out, QString &erro) const;

private:
  bool irs(const Recibo &r, Money ordinario, const QVector<Linha> &autonomas, const QVector<int> &kinds, Resumo &s,
           Contas &c, QString &erro) const;

  const PayrollContext &ctx_;
  const RetencaoIRS &ret_;
};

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
  const ResultadoRetencaoIRS base = ret_.Calcula(r.irs, std::max(Money(), ordinario), mes);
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
    const ResultadoRetencaoIRS w = ret_.Calcula(r.irs, ref, mes);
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

} // namespace

namespace {

QString identifica(const QVariant &cod, const QVariant &nome) {
  return QStringLiteral("%1 - %2").arg(cod.toString().trimmed(), nome.toString().trimmed());
}

bool sim(const QVariant &v) {
  return v.toInt() == 1;
}

// The slips to process, in one statement whatever their number; `filtro`
// restricts Recibos R.
bool leRecibos(DbConnection &cn, const QString &filtro, const QVariantList &p, QVector<Recibo> &recibos,
               QString &erro) {
  const QString sql = QStringLiteral(
      "SELECT R.IdRecibo, R.NumRecibo, R.CodPessoa, R.NomePessoa, R.DataIniPeriodo, R.IgnoraFaltas, R.VencBase, "
      "R.VencHora, R.DescontoHora, R.TaxaSSPessoa, R.TaxaSSEmpresa, "
      "CASE WHEN R.TabelaSS IN (SELECT IdSegSocial FROM SegSocial) THEN 1 END, R.TitulaIRS, R.FilhosIRS, "
      "R.IdTabIRS, R.CasRecibo, R.DefRecibo, R.PenRecibo, R.FARecibo, R.CDefRecibo, R.FilhosDefRecibo, "
      "R.TxAdicionalIRS, R.ValTxAdicionalIRS, R.ExternaPessoa, R.SujIvaPessoa, R.TxIVAPessoa, R.RetIRSPessoa, "
      "R.TxIRSPessoa, R.MinSSRecibo, R.MaxSSRecibo, R.SNSFBase, H.DiasDescontar, H.HorasDescontar, H.DiasFerias, "
      "CASE WHEN R.IdContrato IN (SELECT IdContrato FROM Contrato) THEN 1 END, R.R25IRSPessoa, R.R50IRSPessoa, "
      "R.SujMaxSSRecibo "
      "FROM Recibos R LEFT JOIN HorasRecibo H ON H.IdRecibo = R.IdRecibo WHERE %1 ORDER BY R.IdRecibo");
  LeituraDireta q(cn, sql.arg(filtro), p);
  if (!q.ok()) {
    erro = q.erro();
    return false;
  }
  QString textoInicio;
  QDate dataInicio;
  while (q.next()) {
    Recibo r;
    int i = 0;
    auto v = [&q, &i]() { return q.value(i++); };
    auto m = [&q, &i]() { return decimalDe(q, i++); };
    r.id = v().toInt();
    r.numero = v().toInt();
    const QVariant cod = v(), nome = v();
    r.funcionario = identifica(cod, nome);
    const QString inicio = v().toString().left(10);
    if (inicio != textoInicio) { // a period's slips share their start
      textoInicio = inicio;
      dataInicio = QDate::fromString(inicio, Qt::ISODate);
    }
    r.inicio = dataInicio;
    r.ignoraFaltas = sim(v());
    r.vencBase = m();
    r.vencHora = m();
    r.descontoHora = m();
    r.txSSPessoa = m();
    r.txSSEmpresa = m();
    r.temRegimeSS = !v().isNull();
    r.irs.funcionario = r.funcionario;
    r.irs.titulares = std::max(1, v().toInt());
    r.irs.dependentes = v().toInt();
    r.irs.idTabelaAntiga = v().toInt();
    r.irs.casado = sim(v());
    r.irs.deficiente = sim(v());
    r.irs.pensionista = sim(v());
    r.irs.fArmadas = sim(v());
    r.irs.conjugeDeficiente = sim(v());
    r.irs.dependentesDeficientes = v().toInt();
    r.opcaoIRS = v().toInt();
    r.taxaOpcaoIRS = m();
    r.externo = sim(v());
    r.sujeitoIVA = sim(v());
    r.txIVA = m();
    r.retemIRSExterno = sim(v());
    r.txIRSExterno = m();
    r.minSS = m();
    r.maxSS = m();
    r.referenciaArt99 = m();
    r.diasDescontar = m();
    r.horasDescontar = m();
    r.diasFerias = m();
    r.temContrato = !v().isNull();
    r.irsSobre25 = sim(v());
    r.irsSobre50 = sim(v());
    r.sujeitoMaximo = sim(v());
    recibos << r;
  }
  erro = q.erro();
  return q.ok();
}

// The discounted absences of the slips' periods by type, in one statement
// (`filtro` restricts Recibos R as for leRecibos); the types of a slip in the
// order of their codes, the absences of no type last.
bool leAusencias(DbConnection &cn, const QString &filtro, const QVariantList &p, QVector<Recibo> &recibos,
                 QString &erro) {
  const QString sql = QStringLiteral(
      "SELECT R.IdRecibo, T.IdTipoFalta, T.CodTipoFalta, T.DescTipoFalta, F.DuracaoFalta, F.NumHorasFalta, "
      "F.HoraDiaPessoa FROM Recibos R "
      "INNER JOIN Faltas F ON F.IdPessoa = R.IdPessoa AND F.DataFalta >= R.DataIniPeriodo AND "
      "F.DataFalta <= R.DataFimPeriodo "
      "LEFT JOIN TipoFalta T ON T.IdTipoFalta = F.IdTipoFalta "
      "WHERE %1 AND F.DescontaFalta = 1");
  LeituraDireta q(cn, sql.arg(filtro), p);
  if (!q.ok()) {
    erro = q.erro();
    return false;
  }
  QHash<int, qsizetype> indice;
  for (qsizetype i = 0; i < recibos.size(); ++i)
    indice.insert(recibos.at(i).id, i);
  // Of each slip, by type id (0: none).
  QHash<int, QMap<int, Recibo::Ausencia>> porTipo;
  while (q.next()) {
    const int id = q.value(0).toInt();
    if (!indice.contains(id))
      continue;
    const QVariant tipo = q.value(1);
    Recibo::Ausencia &a = porTipo[id][tipo.isNull() ? 0 : tipo.toInt()];
    if (!tipo.isNull()) {
      a.codigo = q.value(2).toString().trimmed();
      a.descricao = q.value(3).toString().trimmed();
    }
    // A whole day recorded without hours counts the employee's hours a day.
    Money horas = decimalDe(q, 5);
    if (q.value(4).toInt() == 0 && horas.isZero())
      horas = decimalDe(q, 6);
    a.horas += horas;
  }
  if (!q.ok()) {
    erro = q.erro();
    return false;
  }
  for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it) {
    QVector<Recibo::Ausencia> &lista = recibos[indice.value(it.key())].ausencias;
    for (const Recibo::Ausencia &a : it.value())
      lista << a;
    std::stable_sort(lista.begin(), lista.end(), [](const Recibo::Ausencia &a, const Recibo::Ausencia &b) {
      return std::make_pair(a.codigo.isEmpty(), a.codigo) < std::make_pair(b.codigo.isEmpty(), b.codigo);
    });
  }
  return true;
}

// The pay codes, read once: the lines name theirs by id.
bool leCodigos(DbConnection &cn, QHash<int, Codigo> &codigos, QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdCodRem, CodRem, DescCodRem, DescReciboRem, TipoCodRem, SIRS, "
                                  "LimIsentoIRSRem, IsentoGlobalIRSRem, SSEGS, LimIsentoSSRem, IsentoGlobalSSRem, "
                                  "SjProgRem, SjProgTxRem, SIVA, CREF, CALQS, RVB FROM CodRemuneracoes"))) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    Codigo c;
    int i = 0;
    auto v = [&q, &i]() { return q.value(i++); };
    auto m = [&]() { return decimal(v()); };
    const int id = v().toInt();
    c.codigo = v().toString().trimmed();
    const QString desc = v().toString().trimmed(), descRecibo = v().toString().trimmed();
    c.descricao = descRecibo.isEmpty() ? desc : descRecibo;
    c.tipoCodigo = v().toInt();
    c.sirs = v().toInt();
    c.limIsentoIRS = m();
    c.isentoUnitarioIRS = sim(v());
    c.ssegs = v().toInt();
    c.limIsentoSS = m();
    c.isentoUnitarioSS = sim(v());
    c.progressivo = sim(v());
    c.taxaProgressivo = m();
    c.siva = sim(v());
    c.cref = sim(v());
    c.quotaSindical = sim(v());
    c.vencimentoBase = sim(v());
    codigos.insert(id, c);
  }
  return true;
}

// An input line's pay code, by its id (none when the id is null or names no code).
void codigoDa(Entrada &e, const QHash<int, Codigo> &codigos, const QVariant &id) {
  const auto c = id.isNull() ? codigos.constEnd() : codigos.constFind(id.toInt());
  e.temCodigo = c != codigos.constEnd();
  if (e.temCodigo)
    static_cast<Codigo &>(e) = *c;
}

// The input lines of the slips read, found by the slips' ids rather than by
// joining the slips again: a period's slips, their ids packed close together,
// are read as the range of ids they span (the lines of other slips in it
// passed over), which a server reads along the lines' index of slips in one
// pass, whatever it knows yet of slips just written.
bool leEntradas(DbConnection &cn, const QVector<Recibo> &recibos, QVector<Entrada> &entradas, QString &erro) {
  QHash<int, Codigo> codigos;
  if (!leCodigos(cn, codigos, erro))
    return false;
  if (recibos.isEmpty())
    return true;
  QList<int> ids;
  ids.reserve(recibos.size());
  for (const Recibo &r : recibos)
    ids << r.id;
  const FiltroIds dosRecibos(ids);
  const QString sql = QStringLiteral(
      "SELECT L.IdRecibo, L.TipoRem, L.NumLinhaRem, L.VALBASE, L.QtDias, L.QtHoras, L.ValorUnit, L.ValorEfectivo, "
      "L.Coeficiente, L.IdCodRem FROM RemReciboRecl L WHERE %1 "
      "ORDER BY L.IdRecibo, L.TipoRem, L.NumLinhaRem, L.IdRemRecRecl");
  LeituraDireta q(cn, sql.arg(dosRecibos.condicao(QStringLiteral("L.IdRecibo"))));
  if (!q.ok()) {
    erro = q.erro();
    return false;
  }
  while (q.next()) {
    Entrada e;
    int i = 0;
    auto v = [&q, &i]() { return q.value(i++); };
    auto m = [&q, &i]() { return decimalDe(q, i++); };
    e.idRecibo = v().toInt();
    if (!dosRecibos.contem(e.idRecibo))
      continue;
    e.tipoRem = v().toInt();
    e.numLinha = v().toInt();
    e.valBase = v().toInt();
    e.qtDias = m();
    e.qtHoras = m();
    e.valorUnit = m();
    e.valorEfectivo = m();
    e.coeficiente = m();
    codigoDa(e, codigos, v());
    entradas << e;
  }
  erro = q.erro();
  return q.ok();
}

// The input lines generation has just written, taken as it wrote them, in the
// order leEntradas reads them back: by slip, kind and line number, then as
// they were written.
bool entradasGeradas(DbConnection &cn, const QList<LinhaEntrada> &linhas, QVector<Entrada> &entradas, QString &erro) {
  QHash<int, Codigo> codigos;
  if (!leCodigos(cn, codigos, erro))
    return false;
  entradas.clear();
  entradas.reserve(linhas.size());
  for (const LinhaEntrada &l : linhas) {
    Entrada e;
    e.idRecibo = l.idRecibo;
    e.tipoRem = l.tipoRem;
    e.numLinha = l.numLinhaRem;
    e.valBase = l.valBase;
    e.qtDias = l.qtDias;
    e.qtHoras = l.qtHoras;
    e.valorUnit = l.valorUnit;
    e.valorEfectivo = l.valorEfectivo;
    e.coeficiente = l.coeficiente;
    codigoDa(e, codigos, l.idCodRem);
    entradas << e;
  }
  std::stable_sort(entradas.begin(), entradas.end(), [](const Entrada &a, const Entrada &b) {
    return std::tie(a.idRecibo, a.tipoRem, a.numLinha) < std::tie(b.idRecibo, b.tipoRem, b.numLinha);
  });
  return true;
}

QVariant dv(Money m) {
  return GeracaoRecibos::valorLote(m);
}

// A computed line with the slip it belongs to.
struct LinhaDoRecibo {
  int idRecibo;
  const Linha &l;
};
using Lr = const LinhaDoRecibo &;

// A computed line as LinhasRecibos keeps it.
const ColunaLote<LinhaDoRecibo> colunasLinha[] = {
    {"IdRecibo", [](Lr r) -> QVariant { return r.idRecibo; }},
    {"NumLinha", [](Lr r) -> QVariant { return r.l.numLinha; }},
    {"CodRemLinha", [](Lr r) -> QVariant { return r.l.codigo; }},
    {"CodRemRealLinha",
     [](Lr r) -> QVariant { return r.l.codigoReal.isEmpty() ? QVariant() : QVariant(r.l.codigoReal); }},
    {"DescRemLinha", [](Lr r) -> QVariant { return r.l.descricao; }},
    {"TipoRemLinha", [](Lr r) -> QVariant { return r.l.tipoRem; }},
    {"TipoDescontoLinha", [](Lr r) -> QVariant { return r.l.tipoDesconto; }},
    {"SujSS", [](Lr r) -> QVariant { return r.l.sujSS; }},
    {"SujIVA", [](Lr r) -> QVariant { return r.l.sujIVA ? 1 : 0; }},
    {"Art99", [](Lr r) -> QVariant { return r.l.art99 ? 1 : 0; }},
    {"LCRef", [](Lr r) -> QVariant { return r.l.cartaoRefeicao ? 1 : 0; }},
    {"DiasRem", [](Lr r) -> QVariant { return dv(r.l.dias); }},
    {"HorasRem", [](Lr r) -> QVariant { return dv(r.l.horas); }},
    {"ValDiaRem", [](Lr r) -> QVariant { return dv(r.l.valorDia); }},
    {"ValorRem", [](Lr r) -> QVariant { return dv(r.l.valor); }},
    {"DescFaltasRem", [](Lr r) -> QVariant { return dv(r.l.descFaltas); }},
    {"ValSujIRS", [](Lr r) -> QVariant { return dv(r.l.sujIRS); }},
    {"ValIsentoIRS", [](Lr r) -> QVariant { return dv(r.l.isentoIRS); }},
    {"ValSujSS", [](Lr r) -> QVariant { return dv(r.l.sujSS_); }},
    {"ValIsentoSS", [](Lr r) -> QVariant { return dv(r.l.isentoSS); }},
    {"ValSujSSEmp", [](Lr r) -> QVariant { return dv(r.l.sujSSEmp); }},
    {"ValIsentoSSEmp", [](Lr r) -> QVariant { return dv(r.l.isentoSSEmp); }},
    {"TxSSPessoa", [](Lr r) -> QVariant { return dv(r.l.txSSPessoa); }},
    {"TxSSEmpresa", [](Lr r) -> QVariant { return dv(r.l.txSSEmpresa); }},
    {"ValSSPessoa", [](Lr r) -> QVariant { return dv(r.l.ssPessoa); }},
    {"ValSSEmpresa", [](Lr r) -> QVariant { return dv(r.l.ssEmpresa); }},
    {"ValIRS", [](Lr r) -> QVariant { return dv(r.l.valIRS); }},
    {"TRealHorasLinha", [](Lr r) -> QVariant { return dv(r.l.horas); }},
    {"TRealDiasLinha", [](Lr r) -> QVariant { return dv(r.l.dias); }},
    {"OkLinha", [](Lr) -> QVariant { return 1; }},
};

using Pr = const Processado &;
// A slip's summary as ResumoRecibo keeps it. DescSS repeats the employee's
// contribution; AcertoSS is the period close's; no surtax is withheld on this
// pay.
const ColunaLote<Processado> colunasResumo[] = {
    {"IdRecibo", [](Pr p) -> QVariant { return p.idRecibo; }},
    {"TSujSS", [](Pr p) -> QVariant { return dv(p.resumo.tSujSS); }},
    {"TNaoSujSS", [](Pr p) -> QVariant { return dv(p.resumo.tNaoSujSS); }},
    {"TSujSSEmp", [](Pr p) -> QVariant { return dv(p.resumo.tSujSSEmp); }},
    {"TNaoSujSSEmp", [](Pr p) -> QVariant { return dv(p.resumo.tNaoSujSSEmp); }},
    {"TSujIRS", [](Pr p) -> QVariant { return dv(p.resumo.tSujIRS); }},
    {"TNaoSujIRS", [](Pr p) -> QVariant { return dv(p.resumo.tNaoSujIRS); }},
    {"TNaoSujNada", [](Pr p) -> QVariant { return dv(p.resumo.tNaoSujNada); }},
    {"TAbonos", [](Pr p) -> QVariant { return dv(p.resumo.tAbonos); }},
    {"TDescontos", [](Pr p) -> QVariant { return dv(p.resumo.tDescontos); }},
    {"TotalNaoOficial", [](Pr p) -> QVariant { return dv(p.resumo.totalNaoOficial); }},
    {"TxSSPessoa", [](Pr p) -> QVariant { return dv(p.resumo.txSSPessoa); }},
    {"TxSSEmpresa", [](Pr p) -> QVariant { return dv(p.resumo.txSSEmpresa); }},
    {"DescSS", [](Pr p) -> QVariant { return dv(p.resumo.totalSSPessoa); }},
    {"TotalSSPessoa", [](Pr p) -> QVariant { return dv(p.resumo.totalSSPessoa); }},
    {"TotalSSEmpresa", [](Pr p) -> QVariant { return dv(p.resumo.totalSSEmpresa); }},
    {"AcertoSS", [](Pr) -> QVariant { return dv(Money()); }},
    {"TxIRSPessoa", [](Pr p) -> QVariant { return dv(p.resumo.txIRSPessoa); }},
    {"TotalIRS", [](Pr p) -> QVariant { return dv(p.resumo.totalIRS); }},
    {"TotalEspIRS", [](Pr p) -> QVariant { return dv(p.resumo.totalEspIRS); }},
    {"SobreTaxaIRS", [](Pr) -> QVariant { return dv(Money()); }},
    {"TotIRSSobreTaxa", [](Pr) -> QVariant { return dv(Money()); }},
    {"RemMinGarantida", [](Pr p) -> QVariant { return dv(p.resumo.remMinGarantida); }},
    {"TotalIVA", [](Pr p) -> QVariant { return dv(p.resumo.totalIVA); }},
    {"TotalSujIVA", [](Pr p) -> QVariant { return dv(p.resumo.totalSujIVA); }},
    {"ValorCCRef", [](Pr p) -> QVariant { return dv(p.resumo.valorCCRef); }},
    {"TIsentoJovem", [](Pr p) -> QVariant { return dv(p.resumo.isentoJovem); }},
};

// A slip's computed lines added to the batch.
bool gravaLinhas(InsercaoLinhas<LinhaDoRecibo> &linhas, const Processado &p, QString &erro) {
  for (const Linha &l : p.linhas) {
    if (!linhas.adiciona(LinhaDoRecibo{p.idRecibo, l})) {
      erro = linhas.erro();
      return false;
    }
  }
  return true;
}

// The slips' summaries, in one batch.
bool gravaResumos(DbConnection &cn, const QVector<Processado> &feitos, QString &erro) {
  InsercaoLinhas<Processado> resumos(cn, QStringLiteral("ResumoRecibo"), colunasResumo);
  for (const Processado &p : feitos) {
    if (!resumos.adiciona(p)) {
      erro = resumos.erro();
      return false;
    }
  }
  if (!resumos.termina()) {
    erro = resumos.erro();
    return false;
  }
  return true;
}

} // namespace

clsProcessaRecibo::clsProcessaRecibo(const PayrollContext &ctx) : ctx_(ctx) {}
clsProcessaRecibo::~clsProcessaRecibo() = default;

bool clsProcessaRecibo::falha(const QString &m) {
  msgErro_ = m;
  return false;
}

// The one computation of both entry points: the open slips that `filtro`
// selects (Recibos R), read in a fixed number of statements, computed in
// memory and written in batches, in one transaction.
bool clsProcessaRecibo::processa(short periodo, const QString &filtro, const QVariantList &p, const QString &perdido,
                                 int *processados, const Gerados *gerados) {
  msgErro_.clear();
  if (processados)
    *processados = 0;
  if (!ctx_.AdoCn)
    return falha(QStringLiteral("Sem ligação à base de dados do ano."));
  DbConnection &cn = *ctx_.AdoCn;
  // The open slips as they stand before the period is held: when another
  // workstation processes them while this run waits for the period, the run
  // says so rather than ending with none processed and no word. Slips just
  // generated in the caller's transaction are held already.
  const int antes =
      gerados ? 0 : cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos R WHERE ") + filtro, p).toInt();
  DbTransaction t(cn);
  if (!t.isOpen())
    return falha(cn.lastError());
  // Held against a second workstation until this run ends.
  QString erro;
  if (!gerados && !clsFinalRecibo::ReservaPeriodo(cn, periodo, erro))
    return falha(erro);
  QVector<Recibo> recibos;
  QVector<Entrada> entradas;
  if (!leRecibos(cn, filtro, p, recibos, erro) || !leAusencias(cn, filtro, p, recibos, erro) ||
      !(gerados ? entradasGeradas(cn, gerados->linhas, entradas, erro) : leEntradas(cn, recibos, entradas, erro)))
    return falha(QStringLiteral("Falha ao ler os recibos a processar: %1").arg(erro));
  if (gerados) {
    // Exactly the slips generated: their lines are the ones in memory.
    QList<int> lidos;
    lidos.reserve(recibos.size());
    for (const Recibo &r : std::as_const(recibos))
      lidos << r.id;
    QList<int> esperados = gerados->ids;
    std::sort(esperados.begin(), esperados.end());
    if (lidos != esperados)
      return falha(QStringLiteral("Falha ao ler os recibos a processar: os recibos gerados não são os que foram "
                                  "gravados (%1 gerados, %2 gravados).")
                       .arg(esperados.size())
                       .arg(lidos.size()));
  }
  if (recibos.isEmpty()) {
    if (antes > 0)
      return falha(perdido);
    return true;
  }
  if (!irs_) {
    irs_ = std::make_unique<RetencaoIRS>();
    if (!irs_->Carrega(cn, ctx_.Ano(), erro)) {
      irs_.reset();
      return falha(QStringLiteral("Falha ao ler as tabelas de IRS: %1").arg(erro));
    }
  }
  QHash<int, QVector<const Entrada *>> porRecibo;
  for (const Entrada &e : entradas)
    porRecibo[e.idRecibo] << &e;
  // Lines a failed or interrupted earlier attempt may have left.
  const QString dosRecibos = QStringLiteral("IdRecibo IN (SELECT R.IdRecibo FROM Recibos R WHERE %1)").arg(filtro);
  if (!cn.exec(QStringLiteral("DELETE FROM LinhasRecibos WHERE ") + dosRecibos, p))
    return falha(QStringLiteral("Falha da Actualização das Linhas de Recibo. %1").arg(cn.lastError()));
  if (!cn.exec(QStringLiteral("DELETE FROM ResumoRecibo WHERE ") + dosRecibos, p))
    return falha(QStringLiteral("Falha da Actualização da Tabela de Resumos. %1").arg(cn.lastError()));
  // Every slip computed first, from what was read: the computation reads
  // only the slip, its lines and the tables, so a large run shares it among
  // the processors. Then the lines are written in the slips' order, and a
  // failure is the first failing slip's, as in one pass.
  const Calculo calculo(ctx_, *irs_);
  QVector<Processado> feitos(recibos.size());
  std::vector<QString> erros(size_t(recibos.size()));
  std::vector<char> calculados(size_t(recibos.size()), 0);
  const QHash<int, QVector<const Entrada *>> &linhasDe = porRecibo;
  Processado *saida = feitos.data();
  EmParalelo::executa(int(recibos.size()), [&](int inicio, int fim) {
    for (int i = inicio; i < fim; ++i) {
      const Recibo &r = recibos.at(i);
      calculados[size_t(i)] = calculo.processa(r, linhasDe.value(r.id), saida[i], erros[size_t(i)]) ? 1 : 0;
    }
  });
  for (int i = 0; i < recibos.size(); ++i)
    if (!calculados[size_t(i)])
      return falha(QStringLiteral("Recibo %1 do funcionário %2: %3.")
                       .arg(recibos.at(i).numero)
                       .arg(recibos.at(i).funcionario, erros[size_t(i)]));
  {
    InsercaoLinhas<LinhaDoRecibo> linhas(cn, QStringLiteral("LinhasRecibos"), colunasLinha,
                                         InsercaoLotes::Envio::Continuo);
    for (const Processado &f : std::as_const(feitos))
      if (!gravaLinhas(linhas, f, erro))
        return falha(QStringLiteral("Falha ao gravar as linhas e os resumos dos recibos: %1").arg(erro));
    if (!linhas.termina())
      return falha(QStringLiteral("Falha ao gravar as linhas e os resumos dos recibos: %1").arg(linhas.erro()));
  }
  if (!gravaResumos(cn, feitos, erro))
    return falha(QStringLiteral("Falha ao gravar as linhas e os resumos dos recibos: %1").arg(erro));
  // Both rows of a slip and its prizes carry its state; the header and the
  // prizes first, while the slips still read as open. Slips just generated
  // were written processed: only their prizes are left.
  if (!gerados && !cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 1 WHERE NumRecibo IN "
                                          "(SELECT R.NumRecibo FROM Recibos R WHERE %1)")
                               .arg(filtro),
                           p))
    return falha(QStringLiteral("Falha na Actualização do Estado do Recibo. %1").arg(cn.lastError()));
  if (!cn.exec(QStringLiteral("UPDATE Premio SET EstadoRecibo = 1 WHERE ") + dosRecibos, p) ||
      (!gerados && !cn.exec(QStringLiteral("UPDATE Recibos AS R SET EstadoRecibo = 1 WHERE ") + filtro, p)))
    return falha(QStringLiteral("Falha na Actualização do Estado do Recibo. %1").arg(cn.lastError()));
  if (!t.commit())
    return falha(cn.lastError());
  if (processados)
    *processados = int(recibos.size());
  return true;
}

bool clsProcessaRecibo::ProcessaReciboRecl(const Direitos::Factos &utilizador, int idRecibo) {
  if (!DireitoRecibos::Entrada(utilizador, ctx_.AdoCn, msgErro_))
    return false;
  QSqlQuery q;
  if (!ctx_.AdoCn->query(
          q, QStringLiteral("SELECT NumPeriodo, EstadoRecibo, NumRecibo FROM Recibos WHERE IdRecibo = ?"), {idRecibo}))
    return falha(ctx_.AdoCn->lastError());
  if (!q.next())
    return falha(QStringLiteral("O recibo não existe."));
  const short periodo = short(q.value(0).toInt());
  if (q.value(1).toInt() != TiposRecibo::Aberto)
    return falha(QStringLiteral("O recibo %1 não está aberto: já foi processado.").arg(q.value(2).toInt()));
  const int numero = q.value(2).toInt();
  q.finish();
  int n = 0;
  if (!processa(periodo, QStringLiteral("R.IdRecibo = ? AND R.EstadoRecibo = 0"), {idRecibo},
                QStringLiteral("O recibo %1 foi processado entretanto noutro posto de trabalho.").arg(numero), &n))
    return false;
  // Another workstation may have processed it between the two readings.
  if (n == 0)
    return falha(QStringLiteral("O recibo %1 não está aberto: já foi processado.").arg(numero));
  return true;
}

bool clsProcessaRecibo::ProcessaPeriodo(const Direitos::Factos &utilizador, short periodo, int *processados) {
  msgErro_.clear();
  if (processados)
    *processados = 0;
  if (!DireitoRecibos::Verifica(utilizador, msgErro_))
    return false;
  return processa(
      periodo, QStringLiteral("R.NumPeriodo = ? AND R.EstadoRecibo = 0"), {periodo},
      QStringLiteral("Os recibos do período %1 foram processados entretanto noutro posto de trabalho.").arg(periodo),
      processados);
}

bool clsProcessaRecibo::ProcessaGerados(const Direitos::Factos &utilizador, short periodo, const QList<int> &ids,
                                        const QList<LinhaEntrada> &linhas, int *processados) {
  msgErro_.clear();
  if (processados)
    *processados = 0;
  if (!DireitoRecibos::Verifica(utilizador, msgErro_))
    return false;
  if (ids.isEmpty())
    return true;
  // New slips take ids above every slip already there: the range holds them
  // and, among the period's processed slips, nothing else (checked as they
  // are read).
  const auto [menor, maior] = std::minmax_element(ids.cbegin(), ids.cend());
  const Gerados gerados{ids, linhas};
  return processa(periodo, QStringLiteral("R.IdRecibo BETWEEN ? AND ? AND R.NumPeriodo = ? AND R.EstadoRecibo = 1"),
                  {*menor, *maior, periodo}, QString(), processados, &gerados);
}

bool clsProcessaRecibo::AnulaReciboProcessado(const Direitos::Factos &utilizador, int idRecibo) {
  if (!DireitoRecibos::Entrada(utilizador, ctx_.AdoCn, msgErro_))
    return false;
  DbConnection &cn = *ctx_.AdoCn;
  DbTransaction t(cn);
  if (!t.isOpen())
    return falha(cn.lastError());
  QString erro;
  clsFinalRecibo::ReciboReservado rr;
  if (!clsFinalRecibo::ReservaRecibo(cn, idRecibo, rr, erro))
    return falha(erro);
  const short periodo = rr.periodo;
  const int numero = rr.numero;
  if (rr.estado == TiposRecibo::Fechado)
    return falha(QStringLiteral("O recibo %1 está fechado: o processamento não pode ser anulado.").arg(numero));
  // Its prizes back as they were before closing passed them on.
  if (!cn.exec(QStringLiteral("DELETE FROM Reclassificado WHERE Premio = 1 AND NumPeriodo = ? AND NumRecibo = ?"),
               {periodo, numero}) ||
      !cn.exec(QStringLiteral("UPDATE PremioLin SET Processado = 0 WHERE IdPremio IN "
                              "(SELECT IdPremio FROM Premio WHERE IdRecibo = ?)"),
               {idRecibo}) ||
      !cn.exec(QStringLiteral("UPDATE Premio SET EstadoRecibo = 0 WHERE IdRecibo = ?"), {idRecibo}))
    return falha(QStringLiteral("Falha da Actualização das Linhas de Recibo."));
  if (!cn.exec(QStringLiteral("DELETE FROM LinhasRecibos WHERE IdRecibo = ?"), {idRecibo}))
    return falha(QStringLiteral("Falha da Actualização das Linhas de Recibo."));
  if (!cn.exec(QStringLiteral("DELETE FROM ResumoRecibo WHERE IdRecibo = ?"), {idRecibo}))
    return falha(QStringLiteral("Falha da Actualização da Tabela de Resumos."));
  if (!cn.exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 0 WHERE IdRecibo = ?"), {idRecibo}) ||
      !cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 0 WHERE NumRecibo = ?"), {numero}))
    return falha(QStringLiteral("Falha na Actualização do Estado do Recibo."));
  if (!t.commit())
    return falha(cn.lastError());
  return true;
}
