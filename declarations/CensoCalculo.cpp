/*
 * Refills the census tables for one pay period inside a single transaction, with one flow shared
 * by three rule sets. Receipt lines are read into a per-worker accumulator, condensed into a
 * Remuneracao, and matched by worker id to a separately read, name-ordered worker list. Staff
 * chart rows go straight to the batch insert, while pool rows wait in memory until columns from
 * the employee record are appended to them. Column lists and value lists are matched by position
 * alone, so a change to one needs the same change in the other. Head counts per establishment and
 * agreement come from that same worker list, not from another query.
 */
#include "CensoCalculo.h"

#include "LeituraLinhas.h"
#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/MomentoServidor.h"
#include "platform/sys/Relogio.h"

#include <QLocale>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Censo {

namespace {

using F = FlagsCodigo;

// The order must be that of FlagsCodigo::Flag, because soma uses one index both as column offset
// and as enum value: HE is 2, so C.HE is read at column 7 + 2 = 9.
const char *const nomesFlags[F::N] = {"RVB",  "RCC",    "HE",   "SR",   "ST", "SF",  "SN",   "SB",   "DIU",
                                      "RIHT", "RVBNSS", "AJCP", "AJCE", "R7", "IND", "COMI", "RDVR", "RFPGCC"};

// A null counts as zero, for instance a MAX taken over hours that are all null.
Money quantia(const QVariant &v) {
  return v.isNull() ? Money() : Money::fromVariant(v);
}

int inteiro(const QVariant &v) {
  return v.isNull() ? 0 : v.toInt();
}

QString texto(const QVariant &v) {
  return v.isNull() ? QString() : v.toString().trimmed();
}

// Cuts the fraction instead of rounding to the nearest: 37.75 gives 37. periodoNormal compares the
// result with its input to learn whether there was a fraction.
Money parteInteira(Money m) {
  return m.rounded(0, Money::Rounding::Down);
}

// The worker's lines of the period, one per row, with the flags of their pay code (its columns from 6 on); the
// later rules also take the absence lines and join on the real code.
LeituraRecibos leituraLinhas(Regras regras, bool umTrabalhador) {
  QString flags;
  for (const char *f : nomesFlags)
    flags += QStringLiteral(", C.%1").arg(QLatin1String(f));
  const bool novas = regras == Regras::Bolsa2012;
  LeituraRecibos l;
  // soma reads these columns by position: worker at 0, discount type at 2, amount, hours and
  // deduction at 3 to 5, the code at 6 and the flags from 7. A column inserted before the flags
  // moves iCod and iFlag.
  l.colunas =
      QStringLiteral("R.IdPessoa, LR.TipoRemLinha, LR.TipoDescontoLinha, LR.ValorRem, LR.HorasRem, LR.DescFaltasRem, "
                     "C.CodRem") +
      flags;
  l.linhas = true;
  // The LEFT JOIN keeps lines whose code has no CodRemuneracoes row. Their flags stay Nulo, so
  // they count only in the total before 2010 and, unless they are absence lines under the later
  // rules, as "IR" in the pool.
  l.juncoes = QStringLiteral("LEFT JOIN CodRemuneracoes C ON C.CodRem = LR.%1 ")
                  .arg(novas ? QStringLiteral("CodRemRealLinha") : QStringLiteral("CodRemLinha"));
  // The parentheses around the OR are needed because the worker filter is appended with AND, which
  // binds tighter. Without them the filter would restrict only the absence lines and the other
  // workers' pay lines would come through.
  l.condicao = (novas ? QStringLiteral("(LR.TipoRemLinha = 0 OR LR.TipoDescontoLinha = 3)")
                      : QStringLiteral("LR.TipoRemLinha = 0")) +
               (umTrabalhador ? QStringLiteral(" AND R.IdPessoa = ?") : QString());
  return l;
}

// Sums of one set of lines: gross, hours, deduction; the largest hours of one line.
struct Soma {
  Money bruto, horas, desconto, maxHoras;
  bool algum = false;
  void mais(Money v, Money h, Money d) {
    bruto += v;
    horas += h;
    desconto += d;
    // The first line is taken whatever its value, so a set holding a single line of -8 hours gives
    // -8 and not the initial zero.
    if (!algum || h > maxHoras)
      maxHoras = h;
    algum = true;
  }
  Money liquido() const { return bruto - desconto; }
};

// The rule set decides which half is filled: the four sums under QuadroPessoal, the map for the
// pool. The other half stays empty, and conclui must be given the same rule set as acumula.
struct Acumulado {
  // Before 2010: all, base, overtime, irregular.
  Soma total, base, extra, irregular;
  // Annex A, by kind.
  QHash<QString, Soma> tipos;
};

void acumula(Acumulado &a, const F &c, bool falta, Money v, Money h, Money d, Regras regras) {
  if (regras == Regras::QuadroPessoal) {
    // The total takes each line once. Base, overtime and irregular exclude one another, so conclui
    // can subtract the three from the total without counting a line twice.
    a.total.mais(v, h, d);
    if (c.um(F::RVB) || c.um(F::RCC))
      a.base.mais(v, h, d);
    // Both flags must be exactly 0 here. A null one fails this test as well as the test for being
    // set, so an overtime line with RVB 0 and RCC null enters only the total and ends up in
    // restante.
    const bool semBase = c.zero(F::RVB) && c.zero(F::RCC);
    if (c.um(F::HE) && semBase)
      a.extra.mais(v, h, d);
    // SR, ST, SB, DIU, RIHT and RVBNSS are not tested under these rules. A line carrying only one
    // of them stays in the total and so falls into restante.
    const bool irregular = c.um(F::AJCE) || c.um(F::AJCP) || c.um(F::R7) || c.um(F::IND) || c.um(F::SF) ||
                           c.um(F::SN) || c.um(F::COMI) || c.um(F::RDVR) || c.um(F::RFPGCC);
    if (irregular && c.zero(F::HE) && semBase)
      a.irregular.mais(v, h, d);
    return;
  }
  // tipoBolsa gives a single kind per line, so the pool's sums never share a line.
  a.tipos[tipoBolsa(c, falta, regras)].mais(v, h, d);
}

Remuneracao conclui(const Acumulado &a, Regras regras) {
  Remuneracao r;
  if (regras == Regras::QuadroPessoal) {
    r.base = a.base.liquido();
    r.extra = a.extra.liquido();
    r.irregular = a.irregular.liquido();
    r.horasExtra = a.extra.horas;
    // What no other sum claimed: a net total of 1200 with base 900, overtime 100 and irregular 50
    // leaves 150.
    r.restante = (a.total.liquido() - r.base - r.extra - r.irregular).rounded(2, Money::Rounding::HalfEven);
    // The order of the tests matters. A base of 800 wholly deducted, with 160 hours, has a net of
    // zero but gets 1, because its hours pass the first test and its deduction meets the second.
    // Without hours it gets 2. Code 2 is provisional: valoresQuadro may raise it to 3.
    if (a.base.liquido().isZero() && a.base.horas.isZero())
      r.controlo = 2;
    else if (a.base.desconto > Money())
      r.controlo = 1;
    else if (a.base.liquido().isZero())
      r.controlo = 2;
    else
      r.controlo = 0;
    return r;
  }
  // Remuneracao starts with control code 2, which belongs to the staff chart, so the pool clears
  // it.
  r.controlo = 0;
  const bool novas = regras == Regras::Bolsa2012;
  for (auto it = a.tipos.cbegin(); it != a.tipos.cend(); ++it) {
    const Soma &s = it.value();
    // Under the later rules, base lines of 160, 160 and 20 hours give 160, where the 2010 rules
    // give 340. Only "VB", "HE" and "FF" carry their hours into the result.
    const QString &t = it.key();
    // The later rules take the hours of one line for every kind but absences and overtime.
    const Money horas = novas && t != QLatin1String("FF") && t != QLatin1String("HE") ? s.maxHoras : s.horas;
    if (t == QLatin1String("VB")) {
      r.devida = s.bruto;
      r.paga = s.liquido();
      r.horasBase = horas;
    } else if (t == QLatin1String("HE")) {
      r.supl = s.liquido();
      r.horasSupl = horas;
    } else if (t == QLatin1String("SR"))
      r.refeicao = s.liquido();
    else if (t == QLatin1String("ST"))
      r.turno = s.liquido();
    else if (t == QLatin1String("OS"))
      r.outros = s.liquido();
    else if (t == QLatin1String("IR"))
      r.prestIrreg = s.liquido();
    else if (t == QLatin1String("FF")) {
      r.horasFalta = horas;
      // Set by the presence of an absence line, even if its hours add up to zero. soma uses it to
      // decide who gets a motivos text.
      r.temFaltas = true;
    }
  }
  return r;
}

bool soma(DbConnection &cn, int periodo, const int *idPessoa, Regras regras, QHash<int, Remuneracao> &out,
          QString &erro) {
  // Both queries below end with the same optional worker condition, so they share this list. A
  // null idPessoa means the whole period and leaves it empty.
  QVariantList params;
  if (idPessoa)
    params << *idPessoa;
  SomasPorGrupo<int, Acumulado> acc; // by worker
  constexpr int iCod = 6, iFlag = 7;
  const auto linha = [&](LeituraDireta &q) {
    F c;
    // A null code means that the join found no pay code. The flags then keep the Nulo set by the
    // constructor, which is not 0 and so fails zero() as well as um().
    if (!q.value(iCod).isNull())
      for (int k = 0; k < F::N; ++k) {
        const QVariant v = q.value(iFlag + k);
        c.f[k] = v.isNull() ? F::Nulo : v.toInt();
      }
    const bool falta = ::inteiro(q, 2) == 3;
    acumula(acc.de(::inteiro(q, 0)), c, falta, dinheiro(q, 3), dinheiro(q, 4), dinheiro(q, 5), regras);
  };
  if (leituraLinhas(regras, idPessoa != nullptr).le(cn, periodo, params, linha, erro) != LeituraRecibos::Fim::Lida)
    return false;
  // From here out holds pay without reasons. If the absence query below fails, that partial
  // content remains, so a caller must not use it after false.
  for (const auto &[pessoa, a] : acc)
    out.insert(pessoa, conclui(a, regras));
  if (regras != Regras::Bolsa2012)
    return true;
  // The reasons of a lower pay: the absence lines with an absence type, by hours.
  LeituraRecibos faltas;
  faltas.colunas = QStringLiteral("R.IdPessoa, T.Cl1BSTipoFalta");
  faltas.linhas = true;
  // The inner join leaves out absence lines whose code is no absence type. Their hours still count
  // in horasFalta, but they add no reason.
  faltas.juncoes = QStringLiteral("INNER JOIN TipoFalta T ON LR.CodRemRealLinha = T.CodTipoFalta ");
  faltas.condicao =
      QStringLiteral("LR.TipoDescontoLinha = 3") + (idPessoa ? QStringLiteral(" AND R.IdPessoa = ?") : QString());
  // The reasons follow the hours from the shortest absence to the longest, and IdLinhaRecibo
  // settles ties so that repeated runs give the same text.
  faltas.fim = QStringLiteral("ORDER BY R.IdPessoa, LR.HorasRem, LR.IdLinhaRecibo");
  QHash<int, QStringList> motivos;
  const auto motivo = [&motivos](LeituraDireta &m) {
    motivos[::inteiro(m, 0)] << QString(motivoFalta(::inteiro(m, 1)));
  };
  if (faltas.le(cn, periodo, params, motivo, erro) != LeituraRecibos::Fim::Lida)
    return false;
  // Each matching absence line adds one code, repeats included. Classifications 1 and then 2 give
  // "3;1" with the quotes as part of the text, and a worker whose absences matched no type gets
  // just the two quotes.
  for (auto it = out.begin(); it != out.end(); ++it)
    if (it->temFaltas)
      it->motivos = QLatin1Char('"') + motivos.value(it.key()).join(QLatin1Char(';')) + QLatin1Char('"');
  return true;
}

} // namespace

QString tipoBolsa(const FlagsCodigo &c, bool linhaFalta, Regras regras) {
  // Tested before the flags, so an absence line counts as such whatever its code says. Under the
  // 2010 rules linhaFalta has no effect and the code alone decides.
  if (regras == Regras::Bolsa2012 && linhaFalta)
    return QStringLiteral("FF");
  // The allowances and overtime come before base pay: a code with both ST and RVB set is a shift
  // allowance and adds nothing to the amount due or paid.
  if (c.um(F::SR))
    return QStringLiteral("SR");
  if (c.um(F::ST))
    return QStringLiteral("ST");
  if (c.um(F::HE))
    return QStringLiteral("HE");
  if (c.um(F::RVB) || c.um(F::DIU) || c.um(F::RCC) || c.um(F::RIHT) || c.um(F::RVBNSS))
    return QStringLiteral("VB");
  if (c.um(F::SF) || c.um(F::SN) || c.um(F::SB))
    return QStringLiteral("OS");
  // Takes what is left: codes with none of the flags tested above, and lines without a pay code.
  return QStringLiteral("IR");
}

// Several classifications can share a reason, as 2 and 3 do. A value not listed, such as 0, 4, 5
// or 7, gives '9'.
QChar motivoFalta(int classificacao) {
  switch (classificacao) {
  case 1:
    return QLatin1Char('3');
  case 2:
  case 3:
    return QLatin1Char('1');
  case 6:
    return QLatin1Char('2');
  case 8:
    return QLatin1Char('4');
  case 9:
    return QLatin1Char('5');
  case 10:
    return QLatin1Char('6');
  default:
    return QLatin1Char('9');
  }
}

bool somarRemuneracoes(DbConnection &cn, int periodo, Regras regras, QHash<int, Remuneracao> &porTrabalhador,
                       QString &erro) {
  // Emptied first because soma only inserts, and workers of an earlier period would otherwise
  // remain. A worker without lines gets no entry here, so the reader of the map supplies the
  // default, as juntarTrabalhadores does.
  porTrabalhador.clear();
  return soma(cn, periodo, nullptr, regras, porTrabalhador, erro);
}

bool somarRemuneracoes(DbConnection &cn, int idPessoa, int periodo, Regras regras, Remuneracao &r, QString &erro) {
  QHash<int, Remuneracao> um;
  if (!soma(cn, periodo, &idPessoa, regras, um, erro))
    return false;
  // A worker without lines is concluded from an empty accumulator, which gives zeros with control
  // code 2 before 2010 and 0 in the pool. On a failed query r is left untouched.
  r = um.value(idPessoa, conclui(Acumulado(), regras));
  return true;
}

Money periodoNormal(Money horasSemana, Regras regras) {
  Money h = parteInteira(horasSemana);
  // The size of the fraction does not matter, only that there is one. Unit is the raw value of 1,
  // so half of it adds 0.5.
  if (h != horasSemana)
    h += Money::fromRaw(Money::Unit / 2);
  // Tenths make the half hour a whole number (37.5 becomes 375, 40 becomes 400), which lets
  // textoPeriodoNormal print it by integer division without losing anything.
  return regras == Regras::Bolsa2012 ? h * 10 : h;
}

QString textoPeriodoNormal(Money horasSemana, Regras regras) {
  const Money h = periodoNormal(horasSemana, regras);
  if (regras == Regras::Bolsa2012)
    return QString::number(h.raw() / Money::Unit);
  // The 2010 rules write the number as the workstation's number format shows
  // it: the program's locale (37,5 under the Portuguese one, 37.5 under the
  // English one), with no thousands separator.
  if (h.raw() % Money::Unit == 0)
    return QString::number(h.raw() / Money::Unit);
  // Only a value ending in .5 gets this far, so one decimal shows it exactly.
  QLocale local;
  local.setNumberOptions(local.numberOptions() | QLocale::OmitGroupSeparator);
  return local.toString(h.toDouble(), 'f', 1);
}

namespace {

// lerTrabalhadores fills this with a braced list in member order, so reordering the members would
// silently mix up the ids.
struct Trabalhador {
  int id = 0, estab = 0, ruEstab = 0, irct = 0;
  Money horasSemana, horasPeriodo;
};

// The worker-pool fields of every worker with a slip in the period, by worker.
bool camposBolsa(DbConnection &cn, int periodo, Regras regras, QHash<int, QStringList> &out, QString &erro) {
  QSqlQuery q;
  // This takes in more workers than lerTrabalhadores, which also asks for an establishment and an
  // agreement. The extra ones are never looked up. The LEFT JOINs keep workers with missing
  // references, whose codes then come out empty.
  const QString sql = QStringLiteral(
      "SELECT F.IdPessoa, F.NumBenefPessoa, F.NomePessoa, F.DtNascPessoa, F.AdmissaoPessoa, F.UltPromocaoPessoa, "
      "F.SexoPessoa, F.ReformaPessoa, T13.CodContrato, T23.CodDurTempo, F.IdPais, P.IdPais AS PaisExiste, "
      "P.CodQPPais, T14.CodHablLiter, T15.CodSituacaoProf, T16.CodProfissao, T17.CodIRC, T20.CodIRCTCategoria, "
      "T22.CodTipoFunc, F.BSHorario, F.AppIrctPessoa, F.BSQualificacaoPessoa "
      "FROM Funcionario F "
      "LEFT JOIN Contrato T13 ON F.IdContrato = T13.IdContrato "
      "LEFT JOIN HabilLiterarias T14 ON F.IdHablLiter = T14.IdHablLiter "
      "LEFT JOIN SituacaoProf T15 ON F.IdSituacaoProf = T15.IdSituacaoProf "
      "LEFT JOIN Profissoes T16 ON F.IdProfissao = T16.IdProfissao "
      "LEFT JOIN IRC T17 ON F.IdIRC = T17.IdIRC "
      "LEFT JOIN CategoriaProf T20 ON F.IdCategoria = T20.IdCategoria "
      "LEFT JOIN TipoFuncionario T22 ON F.IdTipoFunc = T22.IdTipoFunc "
      "LEFT JOIN TipoDurTempo T23 ON F.IdDurTempo = T23.IdDurTempo "
      "LEFT JOIN Paises P ON F.IdPais = P.IdPais "
      "WHERE F.IdPessoa IN (SELECT R.IdPessoa FROM Recibos R WHERE R.NumPeriodo = ?)");
  if (!cn.query(q, sql, {periodo})) {
    erro = cn.lastError();
    return false;
  }
  const bool novas = regras == Regras::Bolsa2012;
  while (q.next()) {
    auto t = [&](int i) { return texto(q.value(i)); };
    // Column 11 is the country's own key, null when the worker's IdPais matches no country: only
    // then is "PT" assumed. A country found without a code gives an empty text.
    const QString nacionalidade = q.value(11).isNull() ? QStringLiteral("PT") : t(12);
    // The later rules write a zero and the first character, so "1" becomes "01" and an empty value
    // becomes "0". The 2010 rules keep the text as stored.
    const QString aplic = novas ? QLatin1Char('0') + t(20).left(1) : t(20);
    // The stored number is written one higher, so 0 becomes "1", while a null stays empty instead
    // of becoming "1".
    const QString org = q.value(19).isNull() ? QString() : QString::number(inteiro(q.value(19)) + 1);
    // The order must be that of colunasBolsa, 19 items in both. Dates keep seven characters
    // (1980-05-12 gives 1980-05), and the profession loses its dots, 2.3.1 becoming 231.
    out.insert(inteiro(q.value(0)),
               {t(1), t(2), t(3).left(7), t(4).left(7), t(5).left(7), t(6), t(7), t(8), t(9), nacionalidade, t(13),
                t(14), t(15).remove(QLatin1Char('.')), t(16), t(17), t(18), org, aplic, t(21)});
  }
  return true;
}

// The worker-pool columns, in the order camposBolsa gives them, with their widths.
const std::pair<const char *, int> colunasBolsa[] = {
    {"niss", 20},     {"nome", 100},         {"data_nasc", 10}, {"data_entr_emp", 10}, {"data_ult_prom", 10},
    {"sexo", 1},      {"ident_reg_apli", 2}, {"tipo_contr", 3}, {"dur_temp_trab", 3},  {"nacionalidade", 3},
    {"habil_lit", 4}, {"sit_prof", 2},       {"profissao", 6},  {"irct", 6},           {"cat_prof", 6},
    {"rdt", 2},       {"org_temp_trab", 2},  {"aplic_irct", 2}, {"nvl_qlf", 2}};

// The codes are compared as text, so "1" matches and "01" does not.
bool situacaoSemContrato(const QString &sitProf) {
  return sitProf == QLatin1String("1") || sitProf == QLatin1String("2") || sitProf == QLatin1String("4") ||
         sitProf == QLatin1String("8");
}

// The calculation's failure message: where it failed and why.
bool falhou(const QString &onde, const QString &causa, QString &erro) {
  // Returns false so that a failing step can set the message and leave in one return statement.
  erro = QStringLiteral("FALHA NO CÁLCULO DO QUADRO DE PESSOAL (%1): %2").arg(onde, causa);
  return false;
}

bool falhou(DbConnection &cn, const QString &onde, QString &erro) {
  return falhou(onde, cn.lastError(), erro);
}

// The five tasks of the calculation, as the progress area counts them.
struct Tarefas {
  // Held by reference, so the caller's Progresso must outlive the run.
  const Progresso &progresso;
  int feitas = 0;
  // The maximum is fixed at 5, but the staff chart has no last task and ends at 4. Without workers
  // the two establishment tasks are not counted either.
  void seguinte() { progresso.tarefa(++feitas, 5); }
};

// Takes the year's census and empties its establishment and worker rows.
bool limpar(DbConnection &cn, Tarefas &tarefas, QString &erro) {
  // The census is the year's: a second workstation waits here for this one.
  if (!cn.exec(QStringLiteral("UPDATE QPessoal SET IdEmp = 1 WHERE IdEmp = 1")))
    return falhou(cn, QStringLiteral("QPessoal"), erro);
  tarefas.seguinte();
  tarefas.progresso.registo(0, 2);
  if (!cn.exec(QStringLiteral("DELETE FROM QPessoal_Est")))
    return falhou(cn, QStringLiteral("limpeza"), erro);
  tarefas.progresso.registo(1, 2);
  if (!cn.exec(QStringLiteral("DELETE FROM QPessoal_Trab")))
    return falhou(cn, QStringLiteral("limpeza"), erro);
  tarefas.progresso.registo(2, 2);
  return true;
}

// The workers the census counts: those with a slip of the period in an establishment and under an agreement, by
// name, with their weekly hours and the hours of the period.
bool lerTrabalhadores(DbConnection &cn, int periodo, Regras regras, QList<Trabalhador> &lista, QString &erro) {
  // The hours come from a different expression under each rule set: under the 2010 rules 168
  // effective hours with 8 to discount give 160. The text is one of three constants put into the
  // SQL, and only the period is bound.
  const QString horas = regras == Regras::QuadroPessoal ? QStringLiteral("HR.HorasPeriodoEfectivo")
                        : regras == Regras::Bolsa2010   ? QStringLiteral("HR.HorasPeriodoEfectivo - HR.HorasDescontar")
                                                        : QStringLiteral("HR.HorasPeriodoUtil");
  QSqlQuery q;
  // Several slips of a worker in the period collapse into one row holding the largest hours, not
  // their sum: slips of 160 and 40 give 160. The final IdPessoa in the ordering keeps workers of
  // the same name in a fixed order, on which the line numbers depend.
  if (!cn.query(q,
                QStringLiteral("SELECT F.IdPessoa, F.IdEstabelecimento, E.IdRUEstabelecimento, F.IdIRC, "
                               "MAX(F.HorasSemanaPessoa) AS HSem, MAX(%1) AS HTrab "
                               "FROM Funcionario F INNER JOIN Recibos R ON F.IdPessoa = R.IdPessoa "
                               "INNER JOIN HorasRecibo HR ON R.IdRecibo = HR.IdRecibo "
                               "INNER JOIN Estabelecimento E ON F.IdEstabelecimento = E.IdEstabelecimento "
                               "INNER JOIN IRC I ON F.IdIRC = I.IdIRC "
                               "WHERE R.NumPeriodo = ? AND F.IdIRC > 0 AND F.IdEstabelecimento > 0 "
                               "AND F.IdPessoa > 0 AND R.ExternaPessoa = 0 "
                               "GROUP BY F.IdPessoa, F.NomePessoa, F.IdIRC, F.IdEstabelecimento, E.IdRUEstabelecimento "
                               "ORDER BY F.NomePessoa, F.IdIRC, F.IdEstabelecimento, F.IdPessoa")
                    .arg(horas),
                {periodo}))
    return falhou(cn, QStringLiteral("selecção"), erro);
  while (q.next())
    lista.append({inteiro(q.value(0)), inteiro(q.value(1)), inteiro(q.value(2)), inteiro(q.value(3)),
                  quantia(q.value(4)), quantia(q.value(5))});
  // Ends the read before the inserts that follow on the same connection.
  q.finish();
  return true;
}

// The worker rows' columns: the common ones, then those of the staff chart or of the pool.
QStringList colunasTrabalhadores(Regras regras) {
  // These eight match the list that starts each row in juntarTrabalhadores. The staff chart's next
  // eight match valoresQuadro, and the pool's next twelve, or thirteen under the later rules,
  // match valoresBolsa.
  QStringList cols{QStringLiteral("IdEmp"),        QStringLiteral("IdEstabTrab"), QStringLiteral("IdIRCTTrab"),
                   QStringLiteral("IdTrab"),       QStringLiteral("NLinhaTrab"),  QStringLiteral("Registo"),
                   QStringLiteral("ControloData"), QStringLiteral("ControloUser")};
  if (regras == Regras::QuadroPessoal)
    cols << QStringLiteral("RemBase") << QStringLiteral("RemPremio") << QStringLiteral("RemExtra")
         << QStringLiteral("RemIrreg") << QStringLiteral("HorasNormais") << QStringLiteral("HorasExtra")
         << QStringLiteral("PTN") << QStringLiteral("ControloBase");
  else {
    cols << QStringLiteral("RUEstabID") << QStringLiteral("RUEmpresaID") << QStringLiteral("pnt")
         << QStringLiteral("rem_devida_Out") << QStringLiteral("rem_paga_Out") << QStringLiteral("horas_remun_Out")
         << QStringLiteral("sub_ref_Out") << QStringLiteral("sub_turn_Out") << QStringLiteral("out_sub_Out")
         << QStringLiteral("prest_ir_Out") << QStringLiteral("r_supl_Out") << QStringLiteral("horas_supl_Out");
    if (regras == Regras::Bolsa2012)
      cols << QStringLiteral("mot_rem_inf_Out");
    // These must stay last, since completarBolsa appends their values to rows that are otherwise
    // complete.
    for (const auto &[n, w] : colunasBolsa)
      cols << QString::fromLatin1(n);
  }
  return cols;
}

// A staff chart row's pay, hours and control mark.
void valoresQuadro(QVariantList &v, const Trabalhador &t, const Remuneracao &r, Regras regras) {
  // Codes 0 and 1 pass unchanged. Code 2 becomes 3 when there is some pay or at least one whole
  // hour in the period: no base but 50 of overtime gives 3, while no pay and half an hour stays 2.
  int controlo = r.controlo;
  if (controlo > 1)
    controlo =
        (!(r.base + r.extra + r.restante + r.irregular).isZero() || !parteInteira(t.horasPeriodo).isZero()) ? 3 : 2;
  v << r.base.toVariant() << r.restante.toVariant() << r.extra.toVariant() << r.irregular.toVariant()
    << parteInteira(t.horasPeriodo).toVariant() << parteInteira(r.horasExtra).toVariant()
    << periodoNormal(t.horasSemana, regras).toVariant() << controlo;
}

// A pool row's identifiers, period, pay and hours (its record's own columns come last).
void valoresBolsa(QVariantList &v, const Trabalhador &t, const Remuneracao &r, const Contexto &ctx, Regras regras) {
  // Absence hours are taken off before the fraction is cut: 176 less 10.5 is 165.5, stored as 165.
  // Cutting first would change the result.
  const Money normais = regras == Regras::Bolsa2012 ? t.horasPeriodo - r.horasFalta : t.horasPeriodo;
  v << t.ruEstab << ctx.idRuEmpresa << textoPeriodoNormal(t.horasSemana, regras) << r.devida.toVariant()
    << r.paga.toVariant() << parteInteira(normais).toVariant() << r.refeicao.toVariant() << r.turno.toVariant()
    << r.outros.toVariant() << r.prestIrreg.toVariant() << r.supl.toVariant() << parteInteira(r.horasSupl).toVariant();
  if (regras == Regras::Bolsa2012)
    v << r.motivos.left(20);
}

// A row per worker: the staff chart's are written at once, numbered within each establishment and agreement; the
// pool's wait in filas for their own columns. False when a row cannot be written (the error in ins).
bool juntarTrabalhadores(InsercaoLotes &ins, const QList<Trabalhador> &lista, const QHash<int, Remuneracao> &somas,
                         const Contexto &ctx, const QString &dia, Regras regras, QList<QVariantList> &filas,
                         const Progresso &progresso) {
  // Stands in for workers on the list who have no pay lines, so they still get a row. The default
  // control code 2 is kept only for the staff chart.
  const Remuneracao nada = [&] {
    Remuneracao r;
    if (regras != Regras::QuadroPessoal)
      r.controlo = 0;
    return r;
  }();
  int linha = 0;
  int prevEstab = -1, prevIrct = -1;
  // The pool's bar counts each worker twice: it ends half full.
  const int barra = int(lista.size()) * (ehBolsa(regras) ? 2 : 1);
  progresso.registo(0, barra);
  for (int i = 0; i < lista.size(); ++i) {
    const Trabalhador &t = lista.at(i);
    // Pool rows are not numbered by group: they take 2, 4, 6 and so on in list order.
    if (regras == Regras::QuadroPessoal) {
      linha = (i == 0 || t.estab != prevEstab || t.irct != prevIrct) ? 1 : linha + 1;
      prevEstab = t.estab;
      prevIrct = t.irct;
    } else
      linha += 2;
    const Remuneracao r = somas.value(t.id, nada);
    QVariantList v{1, t.estab, t.irct, t.id, linha, dia, dia, ctx.utilizador.left(10)};
    if (regras == Regras::QuadroPessoal) {
      valoresQuadro(v, t, r, regras);
      if (!ins.adiciona(v))
        return false;
    } else {
      valoresBolsa(v, t, r, ctx, regras);
      // One row is appended per worker in list order, because completarBolsa pairs row i with
      // worker i.
      filas.append(v);
    }
    progresso.registo(i + 1, barra);
  }
  return true;
}

// Head counts per establishment and agreement, then per establishment; the company row takes the total.
bool contarEstabelecimentos(DbConnection &cn, const Contexto &ctx, const QList<Trabalhador> &lista, Resultado &res,
                            Tarefas &tarefas, QString &erro) {
  const Progresso &progresso = tarefas.progresso;
  tarefas.seguinte();
  // Both maps are sorted by key, so the rows are written by establishment and then by agreement.
  QMap<std::pair<int, int>, int> porGrupo;
  QMap<int, int> porEstab;
  for (const Trabalhador &t : std::as_const(lista)) {
    ++porGrupo[{t.estab, t.irct}];
    ++porEstab[t.estab];
  }
  InsercaoLotes est(cn, QStringLiteral("QPessoal_Est"),
                    {QStringLiteral("IdEmp"), QStringLiteral("IdEstab"), QStringLiteral("IdIRCTEstab"),
                     QStringLiteral("NTrabIRCT"), QStringLiteral("NTrabEstab")});
  progresso.registo(0, int(porGrupo.size()));
  for (auto g = porGrupo.cbegin(); g != porGrupo.cend(); ++g) {
    // The establishment's full count repeats on each of its agreement rows: three workers under
    // agreement 5 and two under 7 in establishment 1 give (1, 1, 5, 3, 5) and (1, 1, 7, 2, 5).
    if (!est.adiciona({1, g.key().first, g.key().second, g.value(), porEstab.value(g.key().first)}))
      return falhou(QStringLiteral("estabelecimentos"), est.erro(), erro);
    progresso.registo(++res.grupos, int(porGrupo.size()));
  }
  if (!est.termina())
    return falhou(QStringLiteral("estabelecimentos"), est.erro(), erro);
  tarefas.seguinte();
  progresso.registo(0, int(porEstab.size()));
  for (const int n : std::as_const(porEstab)) {
    // Summed over establishments and not over agreement rows, where the repeated establishment
    // count would add workers more than once.
    res.trabalhadores += n;
    progresso.registo(++res.estabelecimentos, int(porEstab.size()));
  }
  if (!cn.exec(QStringLiteral("UPDATE QPessoal SET NPessoasEmp = ?, PeriodoEmp = ?"),
               {Money::fromInt(res.trabalhadores).toVariant(), ctx.periodo}))
    return falhou(cn, QStringLiteral("QPessoal"), erro);
  return true;
}

// The pool's own columns from the employee records, a worker at a time. False when a value does not fit its
// column (said in erro) or a row cannot be written (the error in ins).
bool completarBolsa(InsercaoLotes &ins, QList<QVariantList> &filas, const QList<Trabalhador> &lista,
                    const QHash<int, QStringList> &campos, qsizetype colDevida, Regras regras, Tarefas &tarefas,
                    QString &erro) {
  const Progresso &progresso = tarefas.progresso;
  tarefas.seguinte();
  progresso.registo(0, int(filas.size()));
  for (int i = 0; i < filas.size(); ++i) {
    QVariantList &v = filas[i];
    // A worker without an entry yields an empty list, padded below to 19 empty texts so that the
    // fixed indexes and the row length hold.
    QStringList c = campos.value(lista.at(i).id);
    while (c.size() < int(std::size(colunasBolsa)))
      c << QString();
    // Under the later rules the workers of these situations carry no contract,
    // duration, organisation or amount due.
    if (regras == Regras::Bolsa2012 && situacaoSemContrato(c.at(11))) {
      for (int k : {7, 8, 16})
        c[k] = QStringLiteral("");
      // colDevida is a position in the full column list. It fits the row here because the part
      // built by juntarTrabalhadores follows that list from its start.
      v[colDevida] = Money().toVariant();
    }
    // Each text as the program keeps its texts: "´" for "'". One longer than
    // its column is refused, never cut: SQLite would keep it whole, the
    // server refuses it.
    for (int k = 0; k < int(std::size(colunasBolsa)); ++k) {
      // The width is checked on the text as it will be stored, after the replacement.
      const QString t = CV2004RotinasBase::TextoGuardado(c.at(k));
      const auto &[coluna, largura] = colunasBolsa[k];
      if (t.size() > largura) {
        erro = QStringLiteral("o valor «%1» de %2 do trabalhador %3 (%4) tem %5 caracteres; a coluna guarda %6.")
                   .arg(t, QString::fromLatin1(coluna), c.at(1))
                   .arg(lista.at(i).id)
                   .arg(t.size())
                   .arg(largura);
        return false;
      }
      v << t;
    }
    if (!ins.adiciona(v))
      return false;
    progresso.registo(i + 1, int(filas.size()));
  }
  return true;
}

} // namespace

bool calcular(DbConnection &cn, const Contexto &ctx, Regras regras, Resultado &res, QString &erro,
              const Progresso &progresso) {
  // The counts are filled along the way, before the commit, so res means something only when the
  // function returns true.
  res = Resultado();
  Tarefas tarefas{progresso};
  // Early returns below leave without a commit, which undoes the deletions too. Their messages are
  // built before this object is destroyed, so the database's error is read ahead of the rollback.
  DbTransaction tx(cn);
  if (!tx.isOpen())
    return falhou(cn, QStringLiteral("transacção"), erro);
  // Must stay the first step: its update of QPessoal changes no value but makes a second run wait
  // before anything is read or deleted.
  if (!limpar(cn, tarefas, erro))
    return false;
  tarefas.seguinte();
  progresso.registo(0, 2);

  QList<Trabalhador> lista;
  if (!lerTrabalhadores(cn, ctx.periodo, regras, lista, erro))
    return false;
  QHash<int, Remuneracao> somas;
  QHash<int, QStringList> campos;
  // The pay is read first, and the employee records only for the pool and only if that succeeded.
  // erro is both the cause and the destination of the message, so a copy is passed as the cause.
  if (!somarRemuneracoes(cn, ctx.periodo, regras, somas, erro) ||
      (ehBolsa(regras) && !camposBolsa(cn, ctx.periodo, regras, campos, erro)))
    return falhou(QStringLiteral("remunerações"), QString(erro), erro);

  const QStringList cols = colunasTrabalhadores(regras);
  InsercaoLotes ins(cn, QStringLiteral("QPessoal_Trab"), cols);
  const auto falhaTrabalhadores = [&] { return falhou(QStringLiteral("trabalhadores"), ins.erro(), erro); };
  // The pool's rows wait for their own columns (the last task) in memory.
  QList<QVariantList> filas;
  // The census before 2010 is dated by the workstation, the pool by the database server.
  const QString dia = ehBolsa(regras)
                          ? DiaServidorTexto(MomentoServidor(cn, ctx.relogio ? *ctx.relogio : Relogio::sistema()))
                          : ctx.hoje.toString(Qt::ISODate);
  if (!juntarTrabalhadores(ins, lista, somas, ctx, dia, regras, filas, progresso))
    return falhaTrabalhadores();
  // Without workers this step is skipped, so no establishment rows are written and the count and
  // period in QPessoal are not updated.
  if (!lista.isEmpty() && !contarEstabelecimentos(cn, ctx, lista, res, tarefas, erro))
    return false;
  // Tells the two failures of completarBolsa apart: it is filled when a value is too wide, and
  // stays empty when the insert failed and the reason is in ins.
  QString largo;
  if (ehBolsa(regras) && !completarBolsa(ins, filas, lista, campos, cols.indexOf(QStringLiteral("rem_devida_Out")),
                                         regras, tarefas, largo))
    return largo.isEmpty() ? falhaTrabalhadores() : falhou(QStringLiteral("trabalhadores"), largo, erro);
  // The batch is finished before the commit, so that rows still waiting in it belong to the same
  // transaction.
  if (!ins.termina())
    return falhaTrabalhadores();
  if (!tx.commit())
    return falhou(cn, QStringLiteral("transacção"), erro);
  return true;
}

} // namespace Censo
