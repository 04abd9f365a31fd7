#include "clsFazReclass.h"

#include "forms/Direitos.h"
#include "payroll/Fracao.h"
#include "payroll/LeituraValores.h"
#include "payroll/PayrollContext.h"
#include "payroll/clsCalculo.h"
#include "payroll/clsDadosPessoa.h"
#include "payroll/clsPeriodo.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "payslips/GeracaoRecibos.h"
#include "payslips/clsFinalRecibo.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/LeituraDireta.h"
#include "platform/sys/EmParalelo.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

using namespace LeituraValores;
using GeracaoRecibos::Ficha;

namespace {

// A pay code as the lines take it.
struct Codigo {
  int id = 0;
  QString cod;
  Money coeficiente, divisorFixo, valor;
  int base = 0, divisor = 0, factor = 0;
  bool naoEditaUnitario = false; // FLAG1: the unit value may not be edited
};

// A cost centre's pay codes: for its worked hours and for its holiday hours.
struct CentroCusto {
  std::array<int, 10> horas{};
  std::array<int, 4> ferias{};
};

// A line of a schedule's day: its part of the day and its times.
struct LinhaHorario {
  int seq = 0;
  QString ini, fim;
};

// An absence or a holiday of the period.
struct Ausencia {
  QDate dia;
  bool parcial = false; // part of the day
  Money horas;          // of a part-day one
  Money horasDia;       // the daily hours kept with it
  QString inicio;       // "HH:MM" of a part-day one, may be empty
  bool descontada = false;
  int idTipo = 0;
};

// The normal work-plan lines of an employee on one cost centre, part of the
// day and weekday, counted; `fora` when their days are company calendar
// days or days of a whole-day absence or holiday.
struct GrupoPlano {
  int idCCusto = 0;
  short parte = 0; // 0 whole day, 1 or 2 that part of the schedule
  int dia = 0;     // weekday, 1 Sunday to 7 Saturday
  bool fora = false;
  int linhas = 0;
};

// A normal line of a work-plan day that has a part-day absence or holiday.
struct LinhaPlano {
  QDate dia;
  int idCCusto = 0;
  short parte = 0;
};

// An employee's overtime on one cost centre: first hours, second hours and
// the hours beyond two.
struct Extra {
  int idCCusto = 0;
  std::array<Money, 3> horas;
};

// A row of the day-by-day working: kind, cost centre, hours and reference days.
struct Linha {
  short tipo = 0;
  int idCCusto = 0;
  Money horas;
  int nDiasRef = 0;
};

// Hours by kind and cost centre.
struct HoraCentroCusto {
  short Tipo = 0;
  int IdCCusto = 0;
  Money Horas;
  Money NDiasRef;
};

// A line of the reclassified slip.
struct LinhaReclassificacao {
  int IdCodRem = 0;
  QString CodRem;
  int IdCCusto = 0;
  int IdCategoria = 0;
  Money NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, Coeficiente;
  bool NotEditValUnit = false;
};

// An employee produced: who, under which header, and the lines.
struct Produzido {
  const Ficha *ficha = nullptr;
  int idReciboReclass = 0; // of an existing header (redo); set after the insert for a new one
  int numero = 0;
  std::vector<LinhaReclassificacao> linhas;
};

int minutos(const QString &t, bool &ok) {
  const QString s = t.trimmed();
  ok = s.size() == 5 && s.at(2) == QLatin1Char(':');
  if (!ok)
    return 0;
  bool a = false, b = false;
  const int h = s.left(2).toInt(&a), m = s.mid(3, 2).toInt(&b);
  ok = a && b;
  return h * 60 + m;
}

// The weekday numbering of the schedules: 1 Sunday to 7 Saturday.
int diaSemana(const QDate &d) {
  return d.dayOfWeek() % 7 + 1;
}

Money doisDecimais(Money m) {
  return m.rounded(2, Money::Rounding::HalfUp);
}

QString figura(Money m) {
  return m.toString(4).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The header of a reclassified slip as it is written.
struct LinhaCabecalho {
  const Produzido &p;
  short periodo;
  const QString &ini, &fim, &user, &hoje;
};
using Cab = const LinhaCabecalho &;
QVariant v(Money m) {
  return GeracaoRecibos::valorLote(m);
}

const ColunaLote<LinhaCabecalho> cabecalho[] = {
    {"NumRecibo", [](Cab l) -> QVariant { return l.p.numero; }},
    {"IdPessoa", [](Cab l) -> QVariant { return l.p.ficha->idPessoa; }},
    {"NumPessoa", [](Cab l) -> QVariant { return l.p.ficha->pessoa.Numero(); }},
    {"NomePessoa", [](Cab l) -> QVariant { return l.p.ficha->pessoa.nome(); }},
    {"NumPeriodo", [](Cab l) -> QVariant { return l.periodo; }},
    {"DataIniPeriodo", [](Cab l) -> QVariant { return l.ini; }},
    {"DataFimPeriodo", [](Cab l) -> QVariant { return l.fim; }},
    {"EstadoRecibo", [](Cab) -> QVariant { return 0; }},
    {"HorasDia", [](Cab l) -> QVariant { return v(l.p.ficha->pessoa.HorasDia()); }},
    {"HorasSemana", [](Cab l) -> QVariant { return v(l.p.ficha->pessoa.HorasSemana()); }},
    {"DiasSemana", [](Cab l) -> QVariant { return v(l.p.ficha->pessoa.DiaSemana()); }},
    {"TaxaSSPessoa", [](Cab l) -> QVariant { return v(l.p.ficha->pessoa.TAXASS()); }},
    {"TaxaSSEmpresa", [](Cab l) -> QVariant { return v(l.p.ficha->pessoa.TaxaSSEmpresa()); }},
    {"TitulaIRS", [](Cab l) -> QVariant { return l.p.ficha->pessoa.TitularesIRS(); }},
    {"FilhosIRS", [](Cab l) -> QVariant { return l.p.ficha->pessoa.FilhosIRS(); }},
    {"TxAdicionalIRS", [](Cab l) -> QVariant { return l.p.ficha->pessoa.TaxaFixaIRS(); }},
    {"ValTxAdicionalIRS", [](Cab l) -> QVariant { return v(l.p.ficha->pessoa.ValTaxaFixaIRS()); }},
    {"IdTabIRS", [](Cab l) -> QVariant { return l.p.ficha->pessoa.TabelaIRS(); }},
    {"IdSegSocial", [](Cab l) -> QVariant { return l.p.ficha->pessoa.TabelaSS(); }},
    {"IdCategoria", [](Cab l) -> QVariant { return l.p.ficha->pessoa.IDNaFicha(0); }},
    // The slip's date is the period's last day; the change date, the run's.
    {"Registo", [](Cab l) -> QVariant { return l.fim; }},
    {"ControloUser", [](Cab l) -> QVariant { return l.user; }},
    {"ControloData", [](Cab l) -> QVariant { return l.hoje; }},
    {"IdContaB", [](Cab l) -> QVariant { return l.p.ficha->pessoa.ContaB(); }},
    {"TipoRecibo", [](Cab) -> QVariant { return 0; }},
};

// A line of Reclassificado as it is written. A code whose unit value may not
// be edited keeps only its total.
struct LinhaGravada {
  const Produzido &p;
  const LinhaReclassificacao &l;
  short periodo;
  const QString &ini, &fim, &user, &hoje;
};
using Lin = const LinhaGravada &;
const ColunaLote<LinhaGravada> linhas[] = {
    {"IdReciboReclass", [](Lin g) -> QVariant { return g.p.idReciboReclass; }},
    {"IdPessoa", [](Lin g) -> QVariant { return g.p.ficha->idPessoa; }},
    {"CodPessoa", [](Lin g) -> QVariant { return g.p.ficha->pessoa.Numero(); }},
    {"NumRecibo", [](Lin g) -> QVariant { return g.p.numero; }},
    {"DataRecibo", [](Lin g) -> QVariant { return g.hoje; }},
    {"NumPeriodo", [](Lin g) -> QVariant { return g.periodo; }},
    {"DataIniPer", [](Lin g) -> QVariant { return g.ini; }},
    {"DataFimPer", [](Lin g) -> QVariant { return g.fim; }},
    {"IdCodRem", [](Lin g) -> QVariant { return g.l.IdCodRem; }},
    {"CodRem", [](Lin g) -> QVariant { return g.l.CodRem; }},
    {"ValRef", [](Lin) -> QVariant { return 0; }},
    {"QtRef", [](Lin) -> QVariant { return 0; }},
    {"IdCCusto", [](Lin g) -> QVariant { return g.l.IdCCusto; }},
    {"IdCategoria", [](Lin g) -> QVariant { return g.l.IdCategoria; }},
    {"NDiasRecl", [](Lin g) -> QVariant { return v(g.l.NotEditValUnit ? Money() : g.l.NDiasRecl); }},
    {"NHorasRecl", [](Lin g) -> QVariant { return v(g.l.NotEditValUnit ? Money() : g.l.NHorasRecl); }},
    {"VUniRecl", [](Lin g) -> QVariant { return v(g.l.NotEditValUnit ? Money() : g.l.VUniRecl); }},
    {"VTotalRecl", [](Lin g) -> QVariant { return v(g.l.VTotalRecl); }},
    {"Coeficiente", [](Lin g) -> QVariant { return v(g.l.Coeficiente); }},
    {"TaxaSSEmpresa", [](Lin g) -> QVariant { return v(g.p.ficha->pessoa.TaxaSSEmpresa()); }},
    {"ValSSEmpresa", [](Lin) -> QVariant { return 0; }},
    {"TaxaSSFunc", [](Lin g) -> QVariant { return v(g.p.ficha->pessoa.TAXASS()); }},
    {"ValSSFunc", [](Lin) -> QVariant { return 0; }},
    {"NegRem", [](Lin) -> QVariant { return 0; }},
    {"Registo", [](Lin g) -> QVariant { return g.hoje; }},
    {"ControloUser", [](Lin g) -> QVariant { return g.user; }},
    {"ControloData", [](Lin g) -> QVariant { return g.hoje; }},
};

} // namespace

// Everything the run reads, once for all its employees.
struct clsFazReclass::Dados {
  QHash<int, Codigo> codigos;
  QHash<qint64, Money> fixas; // the employee's standing value of a code, by (employee, code)
  QHash<int, CentroCusto> centros;
  QHash<int, QHash<int, QList<LinhaHorario>>> horarios; // by schedule, then weekday
  QSet<QDate> calendario;
  QHash<int, QList<Ausencia>> faltas, ferias;
  QHash<int, int> centroTipoFalta;
  QHash<int, QList<GrupoPlano>> grupos;
  QHash<int, QList<LinhaPlano>> parciais;
  QHash<int, QList<Extra>> extras;
  QHash<int, std::pair<int, int>> existentes; // open header of a redo: id and number, by employee

  static qint64 chave(int idPessoa, int idCodRem) { return (qint64(idPessoa) << 32) | quint32(idCodRem); }
  const Codigo *codigo(int id) const {
    const auto it = codigos.constFind(id);
    return it == codigos.constEnd() ? nullptr : &*it;
  }
  // The schedule's hours of a weekday, or of one part of it: the sum of its
  // lines' end minus start; no lines, no hours. Each schedule, weekday and
  // part the employees' work plans ask is summed once for the run, before the
  // employees are computed (on several threads, which only read the sums).
  std::unordered_map<quint64, std::pair<bool, Money>> horasDia;
  static quint64 chaveHorario(int idHorario, int dia, int parte) {
    return (quint64(quint32(idHorario)) << 32) | (quint64(quint16(dia)) << 16) | quint16(parte);
  }
  void preparaHorario(int idHorario, int dia, int parte) {
    const quint64 k = chaveHorario(idHorario, dia, parte);
    if (horasDia.count(k) == 0) {
      Money h;
      const bool algum = somaHorario(idHorario, dia, parte, h);
      horasDia.emplace(k, std::pair{algum, h});
    }
  }
  bool horasHorario(int idHorario, int dia, int parte, Money &horas) const {
    const auto it = horasDia.find(chaveHorario(idHorario, dia, parte));
    if (it == horasDia.end())
      return somaHorario(idHorario, dia, parte, horas);
    horas = it->second.second;
    return it->second.first;
  }
  bool somaHorario(int idHorario, int dia, int parte, Money &horas) const {
    const QList<LinhaHorario> ls = horarios.value(idHorario).value(dia);
    int total = 0;
    bool algum = false;
    for (const LinhaHorario &l : ls) {
      if (parte > 0 && l.seq != parte)
        continue;
      bool a = false, b = false;
      const int f = minutos(l.fim, a), i = minutos(l.ini, b);
      if (a && b)
        total += f - i;
      algum = true;
    }
    horas = Money::fromInt(total).divide(60).value_or(Money());
    return algum;
  }
};

// One employee's computation, in memory.
struct clsFazReclass::Calculo {
  const Dados &d;
  const Ficha &f;
  const clsPeriodo &periodo;
  const std::function<void(const QString &)> &log;
  clsCalculo calc;
  std::vector<HoraCentroCusto> horas;
  std::vector<LinhaReclassificacao> linhas;
  QString erro; // why the employee is left out

  bool falha(const QString &m) {
    erro = m;
    return false;
  }
  QString quem() const { return f.quem(); }

  // The hours of the period by kind and cost centre, checked against the
  // useful hours.
  bool afectacao(Money uteis) {
    const int idHorario = f.pessoa.IDNaFicha(9);
    const QList<LinhaPlano> plano = d.parciais.value(f.idPessoa);
    const QList<Ausencia> faltas = d.faltas.value(f.idPessoa), ferias = d.ferias.value(f.idPessoa);
    std::vector<Linha> rows;
    if (!horasTrabalhadas(idHorario, rows))
      return false;
    tiraParciais(faltas, plano, idHorario, rows);
    tiraParciais(ferias, plano, idHorario, rows);
    ausenciasPagas(faltas, ferias, rows);
    Money pagas;
    const Money total = agrupa(rows, pagas);
    return confereUteis(total, uteis, pagas);
  }

  // The worked hours: each line valued by the schedule's hours of its
  // weekday (or of its part of the day); none on weekends, company calendar
  // days and days of whole-day absences or holidays.
  bool horasTrabalhadas(int idHorario, std::vector<Linha> &rows) {
    bool temNormais = false, cobre = false;
    for (const GrupoPlano &g : d.grupos.value(f.idPessoa)) {
      temNormais = true;
      if (g.idCCusto <= 0)
        return falha(
            QStringLiteral("O funcionário %1 tem no plano de trabalho linhas sem centro de custo.").arg(quem()));
      if (!d.centros.contains(g.idCCusto))
        return falha(QStringLiteral("O funcionário %1 tem no plano de trabalho o centro de custo %2, que não existe.")
                         .arg(quem())
                         .arg(g.idCCusto));
      Money h;
      if (!d.horasHorario(idHorario, g.dia, g.parte, h))
        continue;
      cobre = true;
      if (g.fora || g.dia == 1 || g.dia == 7)
        continue;
      rows.push_back(Linha{0, g.idCCusto, h * g.linhas, g.parte <= 1 ? g.linhas : 0});
    }
    if (temNormais && !cobre)
      return falha(
          QStringLiteral("O plano de trabalho do funcionário %1 não cobre nenhum dia do horário no período %2.")
              .arg(quem())
              .arg(periodo.Numero()));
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
          if (parte < 0 || l.parte < parte)
            parte = l.parte;
          if (centro == 0 || l.idCCusto < centro)
            centro = l.idCCusto;
        }
      if (parte < 0)
        continue; // not a work-plan day
      if (parte == 0)
        rows.push_back(Linha{0, centro, -a.horas, -1});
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
    for (const Troco &t : trocos) {
      if (!(falta > Money()))
        break;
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
        rows.push_back(Linha{0, t.idCCusto, -tirado, 0});
        inicio.clear();
      }
    }
    if (!trocos.empty())
      rows.push_back(Linha{0, trocos.front().idCCusto, Money(), -1});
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
        rows.push_back(Linha{1, d.centroTipoFalta.value(a.idTipo), a.parcial ? a.horas : a.horasDia, 0});
    for (const Ausencia &a : ferias)
      if (diaUtil(a.dia))
        rows.push_back(Linha{2, 0, a.parcial ? a.horas : a.horasDia, 0});
  }

  // The lines summed by kind and cost centre into the employee's hours; the
  // total of them, and in pagas that of the paid absences.
  Money agrupa(const std::vector<Linha> &rows, Money &pagas) {
    std::map<std::pair<short, int>, std::pair<Money, int>> grupos;
    for (const Linha &r : rows) {
      auto &g = grupos[{r.tipo, r.idCCusto}];
      g.first = g.first + r.horas;
      g.second += r.nDiasRef;
    }
    Money total;
    for (const auto &[k, g] : grupos) {
      HoraCentroCusto h;
      h.Tipo = k.first;
      h.IdCCusto = k.first == 2 ? f.pessoa.IDNaFicha(10) : k.second;
      h.Horas = doisDecimais(g.first);
      h.NDiasRef = Money::fromInt(g.second);
      total = total + h.Horas;
      if (h.Tipo == 1)
        pagas = pagas + h.Horas;
      horas.push_back(h);
    }
    return total;
  }

  // The hours placed must be the useful ones and the paid absences'; when
  // not, the figures are told and the employee is left out.
  bool confereUteis(Money total, Money uteis, Money pagas) {
    const Money esperado = uteis + pagas;
    if (total == esperado)
      return true;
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

  bool diasDeHoras(Money h, Money &dias) {
    const auto q = h.divide(f.pessoa.HorasDia());
    if (f.pessoa.HorasDia().isZero() || !q)
      return falha(
          QStringLiteral("O funcionário %1 não tem horas por dia: as horas não podem passar a dias.").arg(quem()));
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
    Money unitario = calc.ValorUnitario();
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
      if (!diasDeHoras(h.Horas, l.NDiasRecl) || !valoriza(base, l))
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
          if (!diasDeHoras(h.Horas, l.NDiasRecl))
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

clsFazReclass::clsFazReclass(const PayrollContext &ctx) : ctx_(ctx) {}
clsFazReclass::~clsFazReclass() = default;

void clsFazReclass::mensagem(const QString &m) {
  if (OnMessage)
    OnMessage(m);
}

bool clsFazReclass::DiferencaHoras(const QString &fim, const QString &inicio, Money &horas) {
  bool a = false, b = false;
  const int f = minutos(fim, a), i = minutos(inicio, b);
  if (!a || !b) {
    horas = Money();
    return false;
  }
  horas = doisDecimais(Money::fromInt(f - i).divide(60).value_or(Money()));
  return true;
}

namespace {

// Who a run produces: within the range and the analytic centre, still on the
// staff, and without a normal reclassified slip in the period (Gerar) or with
// exactly one open (Refazer).
bool escolhe(const PayrollContext &ctx, const clsFazReclass::Pedido &pedido, std::vector<Ficha> &fichas,
             std::vector<const Ficha *> &escolhidas, QString &erro) {
  const int numPeriodo = pedido.numPeriodo;
  QString condicao =
      pedido.bNovo ? QStringLiteral("NOT EXISTS (SELECT 1 FROM RecibosReclass R WHERE R.IdPessoa = PESSOA.IdPessoa "
                                    "AND R.NumPeriodo = ? AND R.TipoRecibo = 0)")
                   : QStringLiteral("(SELECT COUNT(*) FROM RecibosReclass R WHERE R.IdPessoa = PESSOA.IdPessoa AND "
                                    "R.NumPeriodo = ? AND R.TipoRecibo = 0 AND R.EstadoRecibo = 0) = 1 AND NOT "
                                    "EXISTS (SELECT 1 FROM RecibosReclass R WHERE R.IdPessoa = PESSOA.IdPessoa AND "
                                    "R.NumPeriodo = ? AND R.TipoRecibo = 0 AND R.EstadoRecibo > 0)");
  QVariantList parametros{numPeriodo};
  if (!pedido.bNovo)
    parametros << numPeriodo;
  if (pedido.idCentroAnalitico > 0) {
    condicao += QStringLiteral(" AND PESSOA.IdCentroAnalitico = ?");
    parametros << pedido.idCentroAnalitico;
  }
  fichas.clear();
  escolhidas.clear();
  if (!GeracaoRecibos::LeFichas(ctx, condicao, parametros, fichas, erro))
    return false;
  for (const Ficha &f : fichas) {
    if (!f.temStatus || f.processaStatus == QLatin1String("1"))
      continue;
    if (!f.numerico || f.chave < pedido.funcInf || f.chave > pedido.funcSup)
      continue;
    escolhidas.push_back(&f);
  }
  return true;
}

} // namespace

QString clsFazReclass::TextoProduzidoNoutroPosto(int periodo) {
  return QStringLiteral("As reclassificações do período %1 para estes funcionários foram produzidas noutro posto de "
                        "trabalho enquanto esta produção esperava a sua vez. Nada foi alterado.")
      .arg(periodo);
}

// One run of the production, step by step: the selection, the period held, the inputs read once, every employee
// computed in memory, then the headers and lines written. Every step works in the run's one transaction, which
// Processa holds; a step that fails leaves the run's message and the run rolls back.
struct clsFazReclass::Producao {
  Producao(clsFazReclass &e, const Pedido &pedido)
      : e(e), ctx(e.ctx_), pedido(pedido), cn(*e.ctx_.AdoCn),
        numPeriodo(short(pedido.numPeriodo)), extras{pedido.HE1, pedido.HE2, pedido.HE3} {}

  bool recusa(const QString &m) {
    e.messagem_ = m;
    return false;
  }
  bool falhaLeitura(const QString &oQue, const QString &porque = QString()) {
    return recusa(QStringLiteral("Falha ao ler %1: %2").arg(oQue, porque.isNull() ? cn.lastError() : porque));
  }
  bool falhaEscrita(const QString &oQue, const QString &erro) {
    e.produzidos_ = 0;
    return recusa(QStringLiteral("Falha ao gravar %1. Nada foi gravado.\n%2").arg(oQue, erro));
  }

  bool escolhe() {
    QString erro;
    return ::escolhe(ctx, pedido, fichas, escolhidas, erro) || recusa(erro);
  }
  bool carregaPeriodo();
  bool leCodigos();
  // The rest of the inputs, for the whole period at once.
  bool leEntradas() {
    ini = textoData(periodo().DataInicial());
    fim = textoData(periodo().DataFinal());
    return leCentros() && leFixas() && leHorarios() && leCalendario() && leTiposFalta() && leFaltas() && leFerias() &&
           lePlanos() && leExistentes() && carregaDiasHoras();
  }
  void calcula();
  void relata();
  bool gravaCabecalhos() {
    user = ctx.CodUtilizador.trimmed();
    hoje = textoData(ctx.Hoje());
    return pedido.bNovo ? gravaNovos() : reescreveExistentes();
  }
  bool gravaLinhas();

  clsFazReclass &e;
  const PayrollContext &ctx;
  const Pedido &pedido;
  DbConnection &cn;
  const short numPeriodo;
  // Loaded once the period is held (carregaPeriodo).
  std::optional<clsPeriodo> periodoCarregado;
  const clsPeriodo &periodo() const { return *periodoCarregado; }
  const std::array<int, 3> extras;
  std::vector<Ficha> fichas;
  std::vector<const Ficha *> escolhidas;
  Dados d;
  const Codigo *base = nullptr;
  QString ini, fim;
  std::optional<clsProcessaDiasHoras> horasDias;
  struct Resultado {
    bool ok = false;
    QString erro;
    QStringList ditos; // what the computation logged
    std::vector<LinhaReclassificacao> linhas;
  };
  std::vector<Resultado> resultados;
  std::vector<Produzido> produzidos;

private:
  struct Planos;
  bool leCentros();
  bool leFixas();
  bool leHorarios();
  bool leCalendario();
  bool leTiposFalta();
  bool leFaltas();
  bool leFerias();
  bool lePlanos();
  bool leExistentes();
  bool carregaDiasHoras();
  void calculaUm(clsProcessaDiasHoras &h, int i);
  bool gravaNovos();
  bool reescreveExistentes();
  // The header of a produced slip as it is written.
  LinhaCabecalho cabecalhoDe(const Produzido &p) const { return LinhaCabecalho{p, numPeriodo, ini, fim, user, hoje}; }

  const std::vector<ColunaLote<LinhaCabecalho>> colunasCab{std::begin(cabecalho), std::end(cabecalho)};
  // Who writes, and the day of the run's clock, which dates the slips and stamps their rows.
  QString user, hoje;
};

// The period held against other workstations' runs, and found open.
bool clsFazReclass::Producao::carregaPeriodo() {
  QString erro;
  if (!clsFinalRecibo::ReservaPeriodo(cn, numPeriodo, erro))
    return recusa(erro);
  clsPeriodo &periodo = periodoCarregado.emplace(*ctx.relogio);
  periodo.setAdoCn(&cn);
  if (!periodo.LoadPeriodo(numPeriodo) || periodo.Erro())
    return recusa(QStringLiteral("Falha ao carregar dados do Período %1.").arg(numPeriodo));
  return true;
}

// The pay codes, every one: a chosen code that does not exist refuses the run.
bool clsFazReclass::Producao::leCodigos() {
  {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT IdCodRem, CodRem, Coeficiente, VALBASE, VALUNIT, VALREF, DivisorRem, "
                                    "ValorRem, FLAG1 FROM CodRemuneracoes")))
      return falhaLeitura(QStringLiteral("os códigos de remuneração"));
    while (q.next()) {
      Codigo c;
      c.id = inteiro(q.value(0));
      c.cod = texto(q.value(1)).trimmed();
      c.coeficiente = decimal(q.value(2));
      c.base = inteiro(q.value(3));
      c.divisor = inteiro(q.value(4));
      c.factor = inteiro(q.value(5));
      c.divisorFixo = decimal(q.value(6));
      c.valor = decimal(q.value(7));
      c.naoEditaUnitario = inteiro(q.value(8)) == 1;
      d.codigos.insert(c.id, c);
    }
  }
  base = d.codigo(pedido.VBaseID);
  if (!base)
    return recusa(
        pedido.VBaseID > 0
            ? QStringLiteral("O código de remuneração do vencimento base (id %1) não existe.").arg(pedido.VBaseID)
            : QStringLiteral("Indique o código de remuneração do vencimento base."));
  for (int r = 0; r < 3; ++r)
    if (extras[size_t(r)] > 0 && !d.codigo(extras[size_t(r)]))
      return recusa(QStringLiteral("O código de remuneração da %1ª hora extra (id %2) não existe.")
                        .arg(r + 1)
                        .arg(extras[size_t(r)]));
  return true;
}

bool clsFazReclass::Producao::leCentros() {
  QStringList cols;
  for (int i = 1; i <= 10; ++i)
    cols << QStringLiteral("IdRemCC%1").arg(i);
  for (int i = 1; i <= 4; ++i)
    cols << QStringLiteral("IdRemCCF%1").arg(i);
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdCCusto, %1 FROM CCusto").arg(cols.join(QStringLiteral(", ")))))
    return falhaLeitura(QStringLiteral("os centros de custo"));
  while (q.next()) {
    CentroCusto c;
    for (int i = 0; i < 10; ++i)
      c.horas[size_t(i)] = inteiro(q.value(1 + i));
    for (int i = 0; i < 4; ++i)
      c.ferias[size_t(i)] = inteiro(q.value(11 + i));
    d.centros.insert(inteiro(q.value(0)), c);
  }
  return true;
}

// The employees' standing values of the codes the lines can take.
bool clsFazReclass::Producao::leFixas() {
  QSet<int> usados{pedido.VBaseID};
  for (int id : extras)
    usados.insert(id);
  for (const CentroCusto &c : std::as_const(d.centros)) {
    usados.unite(QSet<int>(c.horas.begin(), c.horas.end()));
    usados.unite(QSet<int>(c.ferias.begin(), c.ferias.end()));
  }
  usados.remove(0);
  for (const QString &lista : GeracaoRecibos::listasIds(usados.values())) {
    LeituraDireta q(cn, QStringLiteral("SELECT IdPessoa, IdCodRem, ValorRem FROM Remuneracoes WHERE IdCodRem IN (%1) "
                                       "ORDER BY IdRem")
                            .arg(lista));
    while (q.next()) {
      const qint64 k = Dados::chave(inteiroDe(q, 0), inteiroDe(q, 1));
      if (!d.fixas.contains(k))
        d.fixas.insert(k, decimalDe(q, 2));
    }
    if (!q.ok())
      return falhaLeitura(QStringLiteral("as remunerações dos funcionários"), q.erro());
  }
  return true;
}

bool clsFazReclass::Producao::leHorarios() {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdHorario, DiaHDia, SeqHDia, IniHDia, FimHDia FROM HorarioDia")))
    return falhaLeitura(QStringLiteral("os horários"));
  while (q.next())
    d.horarios[inteiro(q.value(0))][inteiro(q.value(1))]
        << LinhaHorario{inteiro(q.value(2)), texto(q.value(3)), texto(q.value(4))};
  return true;
}

bool clsFazReclass::Producao::leCalendario() {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT sData FROM CalendarioEmpresa WHERE sData BETWEEN ? AND ?"), {ini, fim}))
    return falhaLeitura(QStringLiteral("o calendário da empresa"));
  while (q.next())
    d.calendario.insert(textoParaData(texto(q.value(0))));
  return true;
}

bool clsFazReclass::Producao::leTiposFalta() {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdTipoFalta, IdCCusto FROM TipoFalta")))
    return falhaLeitura(QStringLiteral("os tipos de falta"));
  while (q.next())
    d.centroTipoFalta.insert(inteiro(q.value(0)), inteiro(q.value(1)));
  return true;
}

bool clsFazReclass::Producao::leFaltas() {
  LeituraDireta q(cn,
                  QStringLiteral("SELECT IdPessoa, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, HrIniFalta, "
                                 "DescontaFalta, IdTipoFalta FROM Faltas WHERE DataFalta BETWEEN ? AND ? ORDER BY "
                                 "IdPessoa, DataFalta, IdFalta"),
                  {ini, fim});
  while (q.next())
    d.faltas[inteiro(q.value(0))] << Ausencia{
        textoParaData(texto(q.value(1))), inteiro(q.value(2)) == 1, decimalDe(q, 3), decimalDe(q, 4), texto(q.value(5)),
        inteiro(q.value(6)) == 1,         inteiro(q.value(7))};
  return q.ok() || falhaLeitura(QStringLiteral("as faltas"), q.erro());
}

bool clsFazReclass::Producao::leFerias() {
  LeituraDireta q(cn,
                  QStringLiteral("SELECT IdPessoa, sData, DuracaoFeria, NumHorasFeria, HoraDiaPessoa, HrIniFeria FROM "
                                 "Ferias WHERE sData BETWEEN ? AND ? ORDER BY IdPessoa, sData, IdFerias"),
                  {ini, fim});
  while (q.next())
    d.ferias[inteiro(q.value(0))] << Ausencia{textoParaData(texto(q.value(1))),
                                              inteiro(q.value(2)) == 1,
                                              decimalDe(q, 3),
                                              decimalDe(q, 4),
                                              texto(q.value(5)),
                                              false,
                                              0};
  return q.ok() || falhaLeitura(QStringLiteral("as férias"), q.erro());
}

// The work plans, counted: normal lines by employee, cost centre, part of the day and weekday, apart the days that
// give no worked hours; the lines of the days with a part-day absence or holiday; overtime by cost centre.
//
// The lines are read as they are (the duration of overtime only), each with its day, and counted here: the days
// out are the company calendar's and the whole-day absences and holidays already read. The normal lines of the days
// with a part-day one are kept as they are. Not counted by the server: a GROUP BY of the lines by weekday and day
// out takes it longer than sending the lines does. On PostgreSQL the period's days are read first and their lines
// apart, each finding its day by its id, when the days' ids allow it: hashing the days to join their lines takes
// the server longer than sending the two apart does. SQLite joins them in the library, sooner than the two reads.
struct clsFazReclass::Producao::Planos {
  explicit Planos(Producao &p) : p(p), d(p.d) {}

  // An employee's day: out (a whole-day absence or holiday), with a part-day one, or both.
  enum : quint8 { DiaFora = 1, DiaParcial = 2 };
  struct Parcial {
    int idPessoa;
    qint64 dia;
    int idMov;
    LinhaPlano linha;
  };
  struct Grupo {
    int centro, parte, tipo, dia;
    bool fora;
    bool operator==(const Grupo &o) const = default;
    auto operator<=>(const Grupo &o) const = default;
  };
  struct Contagem {
    int linhas = 0;
    std::array<Money, 3> extra;
  };
  // The period's days as the rows give them: the weekday and whether the company calendar keeps it.
  struct Dia {
    QDate data;
    int semana = 0;
    bool calendario = false;
  };
  // The work-plan days of the period, read apart: whose and which day each is, by its id.
  struct DiaPlano {
    int idDiario = 0, idPessoa = 0, dia = -1;
  };

  void marcaDias();
  int diaDoTexto(LeituraDireta &q, int i);
  bool leDias();
  void indexaDias();
  bool leLinhas();
  void conta(LeituraDireta &q, int idPessoa, int diaLido);
  void entrega();

  Producao &p;
  Dados &d;
  QHash<qint64, quint8> marcas;
  std::vector<Parcial> parciais;
  // Each employee's groups, a few: found by a look along them, the last employee's kept at hand (his lines mostly
  // come one after another).
  std::unordered_map<int, std::vector<std::pair<Grupo, Contagem>>> contagens;
  std::vector<std::pair<Grupo, Contagem>> *daPessoa = nullptr;
  int ultimaPessoa = 0;
  std::vector<Dia> dias;
  QHash<QByteArray, int> porTexto; // a day's place in dias, by its text as read
  std::vector<DiaPlano> diarios;
  bool porIntervalo = false;
  int menor = 0, maior = -1;
  qint64 amplitude = 0;
  std::vector<int> tabela;
};

void clsFazReclass::Producao::Planos::marcaDias() {
  for (const auto *ausencias : {&d.faltas, &d.ferias})
    for (auto it = ausencias->cbegin(); it != ausencias->cend(); ++it)
      for (const Ausencia &a : it.value())
        if (a.dia.isValid())
          marcas[Dados::chave(it.key(), int(a.dia.toJulianDay()))] |= a.parcial ? DiaParcial : DiaFora;
}

int clsFazReclass::Producao::Planos::diaDoTexto(LeituraDireta &q, int i) {
  const QByteArrayView textoDia = q.bytesTexto(i);
  auto it = porTexto.constFind(QByteArray::fromRawData(textoDia.data(), textoDia.size()));
  if (it == porTexto.constEnd()) {
    const QByteArray chave = textoDia.toByteArray();
    const QDate data = textoParaData(texto(q.value(i)));
    dias.push_back(Dia{data, diaSemana(data), d.calendario.contains(data)});
    it = porTexto.insert(chave, int(dias.size() - 1));
  }
  return *it;
}

bool clsFazReclass::Producao::Planos::leDias() {
  if (p.cn.engine() != DbEngine::PostgreSQL)
    return true;
  LeituraDireta q(p.cn,
                  QStringLiteral("SELECT IdDiario, IdPessoa, DtDiario FROM Diario WHERE DtDiario BETWEEN ? AND ?"),
                  {p.ini, p.fim});
  while (q.next())
    diarios.push_back(DiaPlano{inteiroDe(q, 0), inteiroDe(q, 1), diaDoTexto(q, 2)});
  return q.ok() || p.falhaLeitura(QStringLiteral("os planos de trabalho"), q.erro());
}

// A day's lines found by its id through a table over the ids' range, when the period's days fill most of it (a
// period's plan is mostly written in one go): the lines are then read by that range of ids, those of other periods'
// days in it passed over. With the days scattered among others' (ids given day by day over the year), the lines
// are read through the days of the period, joined.
void clsFazReclass::Producao::Planos::indexaDias() {
  for (const DiaPlano &dp : diarios) {
    if (maior < menor || dp.idDiario < menor)
      menor = dp.idDiario;
    if (maior < menor || dp.idDiario > maior)
      maior = dp.idDiario;
  }
  amplitude = qint64(maior) - qint64(menor) + 1;
  porIntervalo = !diarios.empty() && amplitude <= 2 * qint64(diarios.size());
  if (porIntervalo) {
    tabela.assign(size_t(amplitude), -1);
    for (size_t i = 0; i < diarios.size(); ++i)
      tabela[size_t(diarios[i].idDiario - menor)] = int(i);
  }
}

bool clsFazReclass::Producao::Planos::leLinhas() {
  DbConnection &cn = p.cn;
  // Joined, the line's employee and day text are read with it; apart, its day's id.
  const QString colunasMov =
      QStringLiteral("M.IdCCusto, M.TodoDiaMov, M.TipoDiaMov, CASE WHEN M.TipoDiaMov = 1 THEN M.DuracaoDiaMov END, "
                     "M.IdDiarioMov");
  // On PostgreSQL the days of the period are hashed whole in memory, not in batches on disk (for this transaction
  // only).
  if (!porIntervalo && cn.engine() == DbEngine::PostgreSQL && !cn.exec(QStringLiteral("SET LOCAL work_mem = '64MB'")))
    return p.falhaLeitura(QStringLiteral("os planos de trabalho"));
  LeituraDireta q(cn,
                  porIntervalo
                      ? QStringLiteral("SELECT M.IdDiario, %1 FROM DiarioMov M WHERE M.IdDiario BETWEEN ? AND ? AND "
                                       "M.TipoDiaMov IN (0, 1)")
                            .arg(colunasMov)
                      : QStringLiteral("SELECT D.IdPessoa, %1, D.DtDiario FROM DiarioMov M CROSS JOIN Diario D WHERE "
                                       "M.IdDiario = D.IdDiario AND D.DtDiario BETWEEN ? AND ? AND M.TipoDiaMov IN "
                                       "(0, 1)")
                            .arg(colunasMov),
                  porIntervalo ? QVariantList{menor, maior} : QVariantList{p.ini, p.fim});
  while (q.next()) {
    if (porIntervalo) {
      const qint64 k = qint64(inteiroDe(q, 0)) - menor;
      const int i = k >= 0 && k < amplitude ? tabela[size_t(k)] : -1;
      if (i >= 0) // else a day of another period
        conta(q, diarios[size_t(i)].idPessoa, diarios[size_t(i)].dia);
    } else {
      conta(q, inteiroDe(q, 0), diaDoTexto(q, 6));
    }
  }
  return q.ok() || p.falhaLeitura(QStringLiteral("os planos de trabalho"), q.erro());
}

// A line into its employee's group; a normal line of a day with a part-day absence or holiday kept as it is.
void clsFazReclass::Producao::Planos::conta(LeituraDireta &q, int idPessoa, int diaLido) {
  static const Money um = Money::fromInt(1), dois = Money::fromInt(2), tres = Money::fromInt(3);
  const int tipo = inteiroDe(q, 3);
  const Dia &dia = dias[size_t(diaLido)];
  const qint64 chaveDia = Dados::chave(idPessoa, int(dia.data.toJulianDay()));
  const quint8 marca = marcas.isEmpty() ? 0 : marcas.value(chaveDia);
  const bool fora = dia.calendario || (marca & DiaFora);
  const int centro = inteiroDe(q, 1);
  const short parte = short(inteiroDe(q, 2));
  if (!daPessoa || idPessoa != ultimaPessoa) {
    daPessoa = &contagens[idPessoa];
    ultimaPessoa = idPessoa;
  }
  const Grupo grupo{centro, parte, tipo, dia.semana, fora};
  auto g = std::find_if(daPessoa->begin(), daPessoa->end(), [&](const auto &x) { return x.first == grupo; });
  if (g == daPessoa->end())
    g = daPessoa->insert(g, {grupo, Contagem{}});
  Contagem &c = g->second;
  ++c.linhas;
  if (tipo == 0) {
    if (marca & DiaParcial)
      parciais.push_back(
          Parcial{idPessoa, dia.data.toJulianDay(), inteiroDe(q, 5), LinhaPlano{dia.data, centro, parte}});
    return;
  }
  const Money duracao = decimalDe(q, 4);
  if (duracao > Money())
    c.extra[0] = c.extra[0] + um;
  if (duracao > um)
    c.extra[1] = c.extra[1] + um;
  if (duracao >= tres)
    c.extra[2] = c.extra[2] + (duracao - dois);
}

// Each employee's groups in the order of cost centre, part of the day, kind, weekday and day out; the part-day
// lines by employee, day and line.
void clsFazReclass::Producao::Planos::entrega() {
  d.grupos.reserve(qsizetype(contagens.size()));
  for (auto &[idPessoa, grupos] : contagens) {
    std::sort(grupos.begin(), grupos.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<GrupoPlano> normais;
    QList<Extra> x;
    for (const auto &[g, c] : grupos) {
      if (g.tipo == 0) {
        normais << GrupoPlano{g.centro, short(g.parte), g.dia, g.fora, c.linhas};
        continue;
      }
      // Overtime: each movement gives its first hour, its second hour above one hour, and its hours beyond two
      // from three hours on.
      if (x.isEmpty() || x.last().idCCusto != g.centro)
        x << Extra{g.centro, {}};
      for (int r = 0; r < 3; ++r)
        x.last().horas[size_t(r)] = x.last().horas[size_t(r)] + c.extra[size_t(r)];
    }
    if (!normais.isEmpty())
      d.grupos.insert(idPessoa, std::move(normais));
    if (!x.isEmpty())
      d.extras.insert(idPessoa, std::move(x));
  }
  std::sort(parciais.begin(), parciais.end(), [](const Parcial &a, const Parcial &b) {
    return std::tie(a.idPessoa, a.dia, a.idMov) < std::tie(b.idPessoa, b.dia, b.idMov);
  });
  for (const Parcial &pc : parciais)
    d.parciais[pc.idPessoa] << pc.linha;
}

bool clsFazReclass::Producao::lePlanos() {
  Planos planos(*this);
  planos.marcaDias();
  if (!planos.leDias())
    return false;
  planos.indexaDias();
  if (!planos.leLinhas())
    return false;
  planos.entrega();
  return true;
}

// A redo's open headers, by employee.
bool clsFazReclass::Producao::leExistentes() {
  if (pedido.bNovo)
    return true;
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT IdPessoa, IdReciboReclass, NumRecibo FROM RecibosReclass WHERE NumPeriodo = ? "
                               "AND TipoRecibo = 0 AND EstadoRecibo = 0"),
                {numPeriodo}))
    return falhaLeitura(QStringLiteral("os recibos reclassificados"));
  while (q.next())
    d.existentes.insert(inteiro(q.value(0)), {inteiro(q.value(1)), inteiro(q.value(2))});
  return true;
}

bool clsFazReclass::Producao::carregaDiasHoras() {
  horasDias.emplace(ctx);
  horasDias->setAdoCn(&cn);
  return horasDias->CarregaDadosPeriodo(periodo().DataInicial(), periodo().DataFinal()) || recusa(horasDias->MsgErro());
}

// One employee from what was read; one that fails keeps why, to be logged and left out.
void clsFazReclass::Producao::calculaUm(clsProcessaDiasHoras &h, int i) {
  const Ficha *f = escolhidas[size_t(i)];
  Resultado &r = resultados[size_t(i)];
  const std::function<void(const QString &)> log = [&r](const QString &m) { r.ditos << m; };
  Calculo c{d, *f, periodo(), log, {}, {}, {}, {}};
  bool ok = true;
  if (f->pessoa.IDNaFicha(8) <= 0 || !d.centros.contains(f->pessoa.IDNaFicha(8)))
    ok = c.falha(QStringLiteral("O funcionário %1 não tem centro de custo.").arg(f->quem()));
  if (ok) {
    h.setPessoaID(f->idPessoa);
    if (!h.CarregaHorasDias(f->pessoa, periodo().DataInicial(), periodo().DataFinal()))
      ok = c.falha(h.MsgErro());
  }
  if (ok) {
    c.calc.CarregaGerarRecibo(f->pessoa, h);
    ok = c.afectacao(h.HorasUteisSemfaltas()) && c.vencimentoBase(*base, h.HorasDescontar(), h.DIASDESCONTAR()) &&
         c.centrosCusto() && c.horasExtra(extras);
  }
  if (ok && !pedido.bNovo && !d.existentes.contains(f->idPessoa))
    ok = c.falha(QStringLiteral("Recibo a alterar não encontrado."));
  r.ok = ok;
  r.erro = c.erro;
  if (ok)
    r.linhas = std::move(c.linhas);
}

// Every employee in memory. The employees are computed from what was read, shared among the processors (each block
// with its own days-and-hours object over the period read once).
void clsFazReclass::Producao::calcula() {
  resultados.assign(escolhidas.size(), Resultado{});
  for (const Ficha *f : escolhidas)
    for (const GrupoPlano &g : d.grupos.value(f->idPessoa))
      d.preparaHorario(f->pessoa.IDNaFicha(9), g.dia, g.parte);
  EmParalelo::executa(int(escolhidas.size()), [&](int inicio, int fimBloco) {
    clsProcessaDiasHoras h(ctx);
    h.PartilhaPeriodo(*horasDias);
    for (int i = inicio; i < fimBloco; ++i)
      calculaUm(h, i);
  });
}

// What each employee's computation said, in their order, and the produced ones kept for writing.
void clsFazReclass::Producao::relata() {
  produzidos.reserve(escolhidas.size());
  int feitos = 0;
  for (size_t i = 0; i < escolhidas.size(); ++i) {
    const Ficha *f = escolhidas[i];
    Resultado &r = resultados[i];
    if (e.OnMessage)
      e.mensagem(QStringLiteral("Processar:") + f->pessoa.Numero() + QStringLiteral("-") + f->pessoa.nome());
    for (const QString &m : std::as_const(r.ditos))
      e.mensagem(m);
    if (r.ok) {
      Produzido p;
      p.ficha = f;
      if (!pedido.bNovo) {
        p.idReciboReclass = d.existentes.value(f->idPessoa).first;
        p.numero = d.existentes.value(f->idPessoa).second;
      }
      p.linhas = std::move(r.linhas);
      produzidos.push_back(std::move(p));
      e.mensagem(QStringLiteral("Concluído com sucesso."));
    } else {
      e.mensagem(QStringLiteral("ATENÇÃO:") + r.erro);
    }
    if (e.OnExecute)
      e.OnExecute(++feitos);
  }
}

// New headers, numbered from the slip counter in employee-number order, then found again for their ids.
bool clsFazReclass::Producao::gravaNovos() {
  GeracaoRecibos::Lote numeros(ctx, periodo(), ctx.Hoje());
  int primeiro = 0;
  if (!numeros.numera(int(produzidos.size()), primeiro))
    return falhaEscrita(QStringLiteral("os números dos recibos"), numeros.ErroMsg());
  for (Produzido &p : produzidos)
    p.numero = primeiro++;
  InsercaoLinhas<LinhaCabecalho> ins(cn, QStringLiteral("RecibosReclass"), colunasCab, InsercaoLotes::Envio::Continuo);
  for (const Produzido &p : produzidos)
    if (!ins.adiciona(cabecalhoDe(p)))
      return falhaEscrita(QStringLiteral("os cabeçalhos dos recibos reclassificados"), ins.erro());
  if (!ins.termina())
    return falhaEscrita(QStringLiteral("os cabeçalhos dos recibos reclassificados"), ins.erro());
  QHash<int, int> ids;
  ids.reserve(qsizetype(produzidos.size()));
  LeituraDireta q(cn,
                  QStringLiteral("SELECT NumRecibo, IdReciboReclass FROM RecibosReclass WHERE NumRecibo BETWEEN ? AND "
                                 "? AND NumPeriodo = ? AND TipoRecibo = 0"),
                  {produzidos.front().numero, produzidos.back().numero, int(numPeriodo)});
  while (q.next())
    ids.insert(inteiroDe(q, 0), inteiroDe(q, 1));
  if (!q.ok())
    return falhaEscrita(QStringLiteral("os cabeçalhos dos recibos reclassificados"), q.erro());
  for (Produzido &p : produzidos) {
    p.idReciboReclass = ids.value(p.numero);
    if (!p.idReciboReclass)
      return falhaEscrita(QStringLiteral("o cabeçalho do recibo %1").arg(p.numero),
                          QStringLiteral("Recibo a alterar não encontrado."));
  }
  return true;
}

// A redo's headers rewritten with the employee's current data, their old lines gone.
bool clsFazReclass::Producao::reescreveExistentes() {
  QList<int> idsCab;
  for (const Produzido &p : produzidos)
    idsCab << p.idReciboReclass;
  for (const QString &lista : GeracaoRecibos::listasIds(idsCab))
    if (!cn.exec(QStringLiteral("DELETE FROM Reclassificado WHERE IdReciboReclass IN (%1)").arg(lista)))
      return falhaEscrita(QStringLiteral("as linhas dos recibos reclassificados"), cn.lastError());
  QStringList sets;
  for (const ColunaLote<LinhaCabecalho> &c : colunasCab)
    sets << QLatin1String(c.nome) + QStringLiteral(" = ?");
  const QString sql =
      QStringLiteral("UPDATE RecibosReclass SET %1 WHERE IdReciboReclass = ?").arg(sets.join(QStringLiteral(", ")));
  for (const Produzido &p : produzidos) {
    QVariantList vals = valoresLinha<LinhaCabecalho>(colunasCab, cabecalhoDe(p));
    vals << p.idReciboReclass;
    QSqlQuery q;
    if (!cn.query(q, sql, vals) || q.numRowsAffected() != 1)
      return falhaEscrita(QStringLiteral("o cabeçalho do recibo %1").arg(p.numero),
                          QStringLiteral("Recibo Reclassificado não actualizado. ") + cn.lastError());
  }
  return true;
}

// The lines, in the order they were made.
bool clsFazReclass::Producao::gravaLinhas() {
  InsercaoLinhas<LinhaGravada> ins(cn, QStringLiteral("Reclassificado"),
                                   std::span<const ColunaLote<LinhaGravada>>(linhas), InsercaoLotes::Envio::Continuo);
  for (const Produzido &p : produzidos)
    for (const LinhaReclassificacao &l : p.linhas)
      if (!ins.adiciona(LinhaGravada{p, l, numPeriodo, ini, fim, user, hoje}))
        return falhaEscrita(QStringLiteral("as linhas dos recibos reclassificados"), ins.erro());
  return ins.termina() || falhaEscrita(QStringLiteral("as linhas dos recibos reclassificados"), ins.erro());
}

bool clsFazReclass::Processa(const Direitos::Factos &utilizador, const Pedido &pedido) {
  messagem_.clear();
  vazio_ = false;
  selecionados_ = produzidos_ = 0;
  struct Fim {
    clsFazReclass &e;
    ~Fim() {
      if (e.OnStop)
        e.OnStop();
    }
  } fimRun{*this};
  const auto recusa = [this](const QString &m) {
    messagem_ = m;
    return false;
  };
  if (!utilizador.Autoriza(Direito))
    return recusa(QStringLiteral("Não tem permissão para utilizar esta opção."));
  if (!ctx_.AdoCn)
    return recusa(QStringLiteral("Sem ligação à base de dados do ano."));
  DbConnection &cn = *ctx_.AdoCn;
  Producao p(*this, pedido);
  // Who is to produce before waiting for the period: when another workstation produced them meanwhile, the run
  // says so instead of finding nobody.
  if (!p.escolhe())
    return false;
  const bool haviaPorFazer = pedido.bNovo && !p.escolhidas.empty();
  if (OnEspera)
    OnEspera();
  DbTransaction tx(cn);
  if (!tx.isOpen())
    return recusa(QStringLiteral("Não foi possível iniciar a produção das reclassificações.\n") + cn.lastError());
  // The selection again, once the period is held and the chosen codes are found.
  if (!p.carregaPeriodo() || !p.leCodigos() || !p.escolhe())
    return false;
  selecionados_ = int(p.escolhidas.size());
  if (p.escolhidas.empty()) {
    vazio_ = true;
    messagem_ = haviaPorFazer ? TextoProduzidoNoutroPosto(p.numPeriodo)
                              : QStringLiteral("Não existe registos a processar no intervalo indicado.");
    return tx.commit() || recusa(cn.lastError());
  }
  if (!p.leEntradas())
    return false;
  // One that fails is logged and left out; what each one says is said afterwards, in their order.
  if (OnBegin)
    OnBegin(selecionados_);
  p.calcula();
  p.relata();
  produzidos_ = int(p.produzidos.size());
  if (p.produzidos.empty())
    return tx.commit() || recusa(cn.lastError());
  if (!p.gravaCabecalhos() || !p.gravaLinhas())
    return false;
  if (!tx.commit())
    return p.falhaEscrita(QStringLiteral("a produção"), cn.lastError());
  return true;
}
