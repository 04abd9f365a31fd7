// One employee's reclassification computed in memory from what the run read, and the run's employees computed
// among the processors.
#include "clsFazReclassProducao.h"

#include <QLocale>

namespace {

// The program's number format: its locale's decimal separator (a comma under the Portuguese one).
QString figura(Money m) {
  return m.toString(4).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

// One employee's computation, in memory.
struct clsFazReclass::Calculo {
  Calculo(const Dados &d, const Ficha &f, const clsPeriodo &periodo, Producao::Resultado &r)
      : d(d), f(f), periodo(periodo), r(r) {}

  const Dados &d;
  const Ficha &f;
  const clsPeriodo &periodo;
  // Where what each step logs is kept, and the step being worked out.
  Producao::Resultado &r;
  int passo = PassoDiasHoras;
  clsCalculo calc;
  // The days and hours' figures the later steps take.
  Money uteis, horasDescontar, diasDescontar;
  // The rows of the work table, as the hours by cost centre put them in.
  std::vector<Linha> apoio;
  std::vector<HoraCentroCusto> horas;
  std::vector<LinhaReclassificacao> linhas;
  QString erro; // why the employee is left out

  void log(const QString &m) { r.ditos.emplace_back(passo, m); }
  bool falha(const QString &m) {
    erro = m;
    return false;
  }
  QString quem() const { return f.quem(); }

  // The rows of the period's hours: the worked hours of the work plans, less
  // the part-day absences and holidays, and the paid absences and holidays.
  bool linhasApoio() {
    const int idHorario = f.pessoa.IDNaFicha(9);
    const QList<LinhaPlano> plano = d.parciais.value(f.idPessoa);
    const QList<Ausencia> faltas = d.faltas.value(f.idPessoa), ferias = d.ferias.value(f.idPessoa);
    if (!horasTrabalhadas(idHorario, apoio))
      return false;
    tiraParciais(faltas, plano, idHorario, apoio);
    tiraParciais(ferias, plano, idHorario, apoio);
    ausenciasPagas(faltas, ferias, apoio);
    return true;
  }

  // The worked hours: each line valued by the schedule's hours of its
  // weekday (or of its part of the day), the whole-day lines first; none on
  // weekends, company calendar days and days of whole-day absences or
  // holidays. A line without a cost centre keeps its hours on centre 0; one
  // whose centre does not exist leaves the employee out, as its hours would
  // go to no centre at all.
  bool horasTrabalhadas(int idHorario, std::vector<Linha> &rows) {
    for (const GrupoPlano &g : d.grupos.value(f.idPessoa))
      if (g.idCCusto != 0 && !d.centros.contains(g.idCCusto))
        return falha(QStringLiteral("O funcionário %1 tem no plano de trabalho o centro de custo %2, que não existe.")
                         .arg(quem())
                         .arg(g.idCCusto));
    const QList<LinhaNormal> normais = d.normais.value(f.idPessoa);
    for (const bool todoDia : {true, false})
      for (const LinhaNormal &l : normais) {
        if ((l.parte == 0) != todoDia || l.parte < 0)
          continue;
        const int dia = diaSemana(l.dia);
        Money h;
        if (!d.horasHorario(idHorario, dia, l.parte, h) || l.fora || dia == 1 || dia == 7)
          continue;
        rows.push_back(Linha{0, l.idCCusto, h, l.parte <= 1 ? 1 : 0, l.dia, l.parte, idHorario});
      }
    return true;
  }

  // Part-day absences and holidays, taken off the day's lines.
  void tiraParciais(const QList<Ausencia> &lista, const QList<LinhaPlano> &plano, int idHorario,
                    std::vector<Linha> &rows) {
    for (const Ausencia &a : lista) {
      if (!a.parcial)
        continue;
      int parte = -1, centro = 0;
      for (const LinhaPlano &l : plano)
        if (l.dia == a.dia) {
          if (parte < 0 || l.idCCusto < centro)
            centro = l.idCCusto;
          if (parte < 0 || l.parte < parte)
            parte = l.parte;
        }
      if (parte < 0)
        continue; // not a work-plan day
      if (parte == 0)
        rows.push_back(Linha{0, centro, -a.horas, -1, a.dia});
      else
        tiraDasPartes(a, plano, idHorario, rows);
    }
  }

  // A part-day absence on a day planned by parts: its hours taken off the
  // parts from its start on, each part with its schedule lines, by start time.
  void tiraDasPartes(const Ausencia &a, const QList<LinhaPlano> &plano, int idHorario, std::vector<Linha> &rows) {
    struct Troco {
      int idCCusto;
      QString ini, fim;
    };
    std::vector<Troco> trocos;
    const QList<LinhaHorario> hs = d.horarios.value(idHorario).value(diaSemana(a.dia));
    for (const LinhaPlano &l : plano)
      if (l.dia == a.dia && l.parte > 0)
        for (const LinhaHorario &h : hs)
          if (h.seq == l.parte)
            trocos.push_back(Troco{l.idCCusto, h.ini.trimmed(), h.fim.trimmed()});
    std::stable_sort(trocos.begin(), trocos.end(), [](const Troco &x, const Troco &y) { return x.ini < y.ini; });
    Money falta = a.horas;
    QString inicio = a.inicio.trimmed();
    bool lida = false; // a line read: the day's reference day goes
    for (const Troco &t : trocos) {
      if (!(falta > Money()))
        break;
      lida = true;
      if (inicio.isEmpty())
        inicio = t.ini;
      if (t.ini <= inicio && inicio <= t.fim) {
        Money dif;
        if (!clsFazReclass::DiferencaHoras(t.fim, inicio, dif)) {
          log(QStringLiteral("Erro na Diferença de Horas"));
          dif = Money();
        }
        const Money tirado = std::min(dif, falta);
        falta = falta - tirado;
        rows.push_back(Linha{0, t.idCCusto, -tirado, 0, a.dia});
        inicio.clear();
      }
    }
    if (lida)
      rows.push_back(Linha{0, trocos.front().idCCusto, Money(), -1, a.dia});
  }

  // A working day: no weekend, no company calendar day.
  bool diaUtil(const QDate &dia) const {
    const int w = diaSemana(dia);
    return w != 1 && w != 7 && !d.calendario.contains(dia);
  }

  // Paid absences and holidays on working days.
  void ausenciasPagas(const QList<Ausencia> &faltas, const QList<Ausencia> &ferias, std::vector<Linha> &rows) const {
    for (const Ausencia &a : faltas)
      if (!a.descontada && diaUtil(a.dia))
        rows.push_back(Linha{1, d.centroTipoFalta.value(a.idTipo), a.parcial ? a.horas : a.horasDia, 0, a.dia});
    for (const Ausencia &a : ferias)
      if (diaUtil(a.dia))
        rows.push_back(Linha{2, 0, a.parcial ? a.horas : a.horasDia, 0, a.dia});
  }

  // A group of the work table's summary, by kind and cost centre, into the
  // employee's hours; the total of them, and in pagas that of the paid absences.
  void resume(short tipo, int idCCusto, Money soma, Money dias, Money &total, Money &pagas) {
    HoraCentroCusto h;
    h.Tipo = tipo;
    h.IdCCusto = tipo == 2 ? f.pessoa.IDNaFicha(10) : idCCusto;
    h.Horas = doisDecimais(soma);
    h.NDiasRef = dias;
    total = total + h.Horas;
    if (h.Tipo == 1)
      pagas = pagas + h.Horas;
    horas.push_back(h);
  }

  // The hours placed must be the useful ones and the paid absences'; when
  // not, the figures are told and the employee is left out.
  // Hours missing: their entry, and the row that goes into the work table.
  bool confereUteis(Money total, Money pagas, std::optional<Linha> &porReclassificar) {
    const Money esperado = uteis + pagas;
    if (total == esperado)
      return true;
    if (total < esperado) {
      HoraCentroCusto h;
      h.Tipo = 3;
      h.IdCCusto = f.pessoa.IDNaFicha(8);
      h.Horas = esperado - total;
      horas.push_back(h);
      porReclassificar = Linha{3, h.IdCCusto, h.Horas, 0, periodo.DataFinal(), 0, 0, true};
    }
    const QStringList figuras{QStringLiteral("> Total Horas = ") + figura(total),
                              QStringLiteral("> Uteis s/ Faltas = ") + figura(uteis),
                              QStringLiteral("> Horas Faltas Pagas = ") + figura(pagas)};
    if (total < esperado)
      log(QStringLiteral("« --- Falta reclassificar horas ---"));
    for (const QString &l : figuras)
      log(l);
    log(QStringLiteral("« ---------- RECIBO NÃO GERADO ----"));
    return falha(total > esperado ? QStringLiteral("HORAS A AFECTAR SUPERIOR A HORAS ÚTEIS!")
                                  : QStringLiteral("HORAS POR RECLASSIFICAR!"));
  }

  // The value of a code for the employee: its own, or his standing one when it has none.
  Money valorCodigo(const Codigo &c) const {
    return c.valor.isZero() ? d.fixas.value(Dados::chave(f.idPessoa, c.id)) : c.valor;
  }

  // Hours as days over the employee's hours a day; none (a division by zero)
  // fails the step, its prefix ("Prencher VB:", "Prencher CC:") before the
  // error's description.
  bool diasDeHoras(Money h, Money &dias, const QString &passo) {
    const auto q = h.divide(f.pessoa.HorasDia());
    if (f.pessoa.HorasDia().isZero() || !q)
      return falha(passo + QStringLiteral("Divisão por zero"));
    dias = doisDecimais(*q);
    return true;
  }

  // Values a line with the code: its unit value (never below `minimo`) and
  // its total over hours or days, as the code's formula counts.
  bool valoriza(const Codigo &c, LinhaReclassificacao &l, Money minimo = Money()) {
    l.IdCodRem = c.id;
    l.CodRem = c.cod;
    l.NotEditValUnit = c.naoEditaUnitario;
    l.IdCategoria = f.pessoa.IDNaFicha(6);
    calc.setCoeficiente(c.coeficiente);
    calc.setUnidadeBase(c.base);
    calc.setUnidadeDivisor(c.divisor);
    calc.setUnidadeFactor(c.factor);
    calc.setNumeroHoras(c.divisorFixo);
    calc.setNumeroDias(c.divisorFixo);
    calc.setValorFixo(valorCodigo(c));
    calc.setQuantidade(Money::fromInt(1));
    calc.CalculaRemuneracao();
    if (calc.ErroCalculo())
      return falha(QStringLiteral("O código %1 não pode ser calculado para o funcionário %2: %3")
                       .arg(c.cod, quem(), calc.MsgErro()));
    // The reclassified line keeps its unit value at four decimals.
    Money unitario = calc.ValorUnitario().valor();
    if (minimo > unitario)
      unitario = minimo;
    l.VUniRecl = unitario;
    l.VTotalRecl = (calc.UnidadeHoras() ? l.NHorasRecl : l.NDiasRecl).multiply(unitario, Money::Rounding::HalfEven);
    l.Coeficiente = c.coeficiente;
    linhas.push_back(l);
    return true;
  }

  // The base salary: a line per hours entry, together the month's base salary
  // as the code values it, spread over the entries by their share of the
  // hours. A code of the whole month ("Totalidade/Quantidade") is its value
  // once, not once a day; a code of hours or days is its unit value over the
  // entries' hours (days) and the discounted absences, which processing takes
  // off the slip once, as on any slip. Each line is in cents, the last one
  // taking what the others leave, so the lines add up to the month's value.
  bool vencimentoBase(const Codigo &base, Money horasDescontar, Money diasDescontar) {
    const size_t primeira = linhas.size();
    for (const HoraCentroCusto &h : horas) {
      LinhaReclassificacao l;
      l.IdCCusto = h.IdCCusto;
      l.NHorasRecl = h.Horas;
      if (!diasDeHoras(h.Horas, l.NDiasRecl, QStringLiteral("Prencher VB:")) || !valoriza(base, l))
        return false;
    }
    if (linhas.size() == primeira)
      return true;
    const bool emHoras = calc.UnidadeHoras();
    const Money unitario = linhas[primeira].VUniRecl;
    Money horasTotal, quantidade;
    for (size_t i = primeira; i < linhas.size(); ++i) {
      horasTotal += linhas[i].NHorasRecl;
      quantidade += emHoras ? linhas[i].NHorasRecl : linhas[i].NDiasRecl;
    }
    if (!(horasTotal > Money()))
      return true;
    const Fracao mes = base.factor == 0
                           ? Fracao(unitario)
                           : Fracao(unitario) * Fracao(quantidade + (emHoras ? horasDescontar : diasDescontar));
    const auto incalculavel = [this] {
      return falha(QStringLiteral("O vencimento base do funcionário %1 não pode ser calculado.").arg(quem()));
    };
    const auto total = mes.arredondado(2, Money::Rounding::HalfUp);
    if (!total)
      return incalculavel();
    Money resto = *total;
    for (size_t i = primeira; i + 1 < linhas.size(); ++i) {
      const auto parte =
          (Fracao(*total) * Fracao(linhas[i].NHorasRecl) / Fracao(horasTotal)).arredondado(2, Money::Rounding::HalfUp);
      if (!parte)
        return incalculavel();
      linhas[i].VTotalRecl = *parte;
      resto -= *parte;
    }
    linhas.back().VTotalRecl = resto;
    return true;
  }

  bool centrosCusto() {
    for (const HoraCentroCusto &h : horas) {
      if (h.Tipo == 1)
        continue; // paid absences carry the base salary only
      const auto it = d.centros.constFind(h.IdCCusto);
      if (it == d.centros.constEnd())
        continue;
      QList<int> ids;
      if (h.Tipo == 0)
        ids = QList<int>(it->horas.begin(), it->horas.end());
      else
        ids = QList<int>(it->ferias.begin(), it->ferias.end());
      for (int id : std::as_const(ids)) {
        if (id <= 0)
          continue;
        const Codigo *c = d.codigo(id);
        if (!c) {
          log(QStringLiteral("Rem ID=%1 não existe.").arg(id));
          continue;
        }
        if (!d.fixas.contains(Dados::chave(f.idPessoa, id)))
          continue; // not among the employee's standing pay
        LinhaReclassificacao l;
        l.IdCCusto = h.IdCCusto;
        if (c->factor == 3 || c->factor == 6) {
          l.NDiasRecl = h.NDiasRef;
        } else {
          l.NHorasRecl = h.Horas;
          if (!diasDeHoras(h.Horas, l.NDiasRecl, QStringLiteral("Prencher CC:")))
            return false;
        }
        if (!valoriza(*c, l))
          return false;
      }
    }
    return true;
  }

  // Overtime by cost centre: per movement a first hour, a second hour above
  // one hour, and the hours beyond two from three hours on.
  bool horasExtra(const std::array<int, 3> &ids) {
    for (const Extra &x : d.extras.value(f.idPessoa))
      for (int r = 0; r < 3; ++r) {
        if (!(x.horas[size_t(r)] > Money()))
          continue;
        const Codigo *c = d.codigo(ids[size_t(r)]);
        if (!c) {
          log(QStringLiteral("Códido da %1ª Hora extra não existe.").arg(r + 1));
          continue;
        }
        LinhaReclassificacao l;
        l.IdCCusto = x.idCCusto;
        l.NHorasRecl = x.horas[size_t(r)];
        if (!valoriza(*c, l, f.pessoa.VencMinExtra()))
          return false;
      }
    return true;
  }
};

// One employee from what was read, up to the rows of his work table; one that fails keeps why and at which step of his
// run, to be logged and left out when his run reaches it. What each step logs is kept with the step.
void clsFazReclass::Producao::calculaUm(clsProcessaDiasHoras &h, const Ficha *f, Resultado &r) {
  auto c = std::make_shared<Calculo>(d, *f, periodo(), r);
  bool ok = true;
  h.setPessoaID(f->idPessoa);
  if (!h.CarregaHorasDias(f->pessoa, periodo().DataInicial(), periodo().DataFinal()))
    ok = c->falha(h.MsgErro());
  if (ok) {
    c->passo = PassoCalculos;
    c->calc.CarregaGerarRecibo(f->pessoa, h);
    c->uteis = h.HorasUteisSemfaltas();
    c->horasDescontar = h.HorasDescontar();
    c->diasDescontar = h.DIASDESCONTAR();
    c->passo = PassoAfectacao;
    ok = c->linhasApoio();
  }
  r.ok = ok;
  r.passo = ok ? 0 : c->passo;
  r.erro = c->erro;
  if (ok)
    r.calculo = std::move(c);
}

namespace {

// The work table's columns, in the order of its declaration after its id.
const QStringList &colunasApoio() {
  static const QStringList c{QStringLiteral("IdPessoa"),  QStringLiteral("IdCCusto"), QStringLiteral("DataDia"),
                             QStringLiteral("Horas"),     QStringLiteral("Periodo"),  QStringLiteral("NDiasRef"),
                             QStringLiteral("IdHorario"), QStringLiteral("Tipo")};
  return c;
}

QVariantList valoresApoio(int idPessoa, const Linha &l) {
  return {idPessoa,         l.idCCusto,
          textoData(l.dia), GeracaoRecibos::valorLote(l.horas),
          int(l.periodo),   l.semDiasRef ? QVariant(QMetaType(QMetaType::Int)) : QVariant(l.nDiasRef),
          l.idHorario,      int(l.tipo)};
}

} // namespace

bool clsFazReclass::Producao::gravaApoio(int idPessoa, const std::vector<Linha> &rows) {
  InsercaoLotes ins(cn, QStringLiteral("Z_FAZ_RECLASS"), colunasApoio());
  for (const Linha &l : rows)
    if (!ins.adiciona(valoresApoio(idPessoa, l)))
      return falhaLeitura(ins.erro());
  return ins.termina() || falhaLeitura(ins.erro());
}

// The step "Prepara dados de afectação" and the steps after it: the rows into the work table, the table read back
// grouped by kind and cost centre into his hours and checked against his useful hours (hours missing go in as a row
// of their own), then the base salary, the cost centres' pay codes and the overtime spread by those hours. A
// statement that fails there fails him with "RESUMO POR CENTRO DE CUSTO:" and the database's description.
void clsFazReclass::Producao::afecta(Resultado &r) {
  if (!r.ok || !r.calculo)
    return;
  Calculo &c = *r.calculo;
  const int idPessoa = c.f.idPessoa;
  c.passo = PassoAfectacao;
  const auto falhaResumo = [&] {
    r.ok = false;
    r.passo = PassoAfectacao;
    r.erro = QStringLiteral("RESUMO POR CENTRO DE CUSTO:") + erroLeitura;
    r.falhou = true;
    r.numero = 20;
  };
  if (!gravaApoio(idPessoa, c.apoio))
    return falhaResumo();
  Money total, pagas;
  {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT Tipo, IdCCusto, SUM(Horas), SUM(NDiasRef) FROM Z_FAZ_RECLASS GROUP BY "
                                    "Tipo, IdCCusto ORDER BY Tipo, IdCCusto"))) {
      falhaLeitura();
      return falhaResumo();
    }
    while (q.next())
      c.resume(short(inteiro(q.value(0))), inteiro(q.value(1)), decimal(q.value(2)), decimal(q.value(3)), total, pagas);
  }
  std::optional<Linha> porReclassificar;
  bool ok = c.confereUteis(total, pagas, porReclassificar);
  if (porReclassificar && !gravaApoio(idPessoa, {*porReclassificar}))
    return falhaResumo();
  if (ok) {
    c.passo = PassoVencimentoBase;
    ok = base ? c.vencimentoBase(*base, c.horasDescontar, c.diasDescontar) : c.falha(QString());
  }
  if (ok) {
    c.passo = PassoCentrosCusto;
    ok = c.centrosCusto();
  }
  if (ok) {
    c.passo = PassoHorasExtra;
    ok = c.horasExtra(extras);
  }
  r.ok = ok;
  r.passo = ok ? 0 : c.passo;
  r.erro = c.erro;
  if (ok)
    r.linhas = std::move(c.linhas);
  // Overtime that could not be read fails him at its step, after the steps before it have said what they have to say.
  if (!r.erroExtras.isNull() && (r.ok || r.passo >= PassoHorasExtra)) {
    r.ok = false;
    r.passo = PassoHorasExtra;
    r.erro = r.erroExtras;
    r.falhou = true;
    r.numero = 0;
    r.linhas.clear();
  }
}
