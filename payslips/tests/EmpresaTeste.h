#pragma once
// A company as a pay run meets it, for the pay-run tests and the pay-run
// benchmark: a company-year database of 2026 (made from the catalogue, empty)
// filled with the configuration, the twelve periods, the company calendar, the
// shipped IRS tables, the reference tables and N employees with their
// standing pay lines and deductions and the period's absences, holidays and
// pay movements.
//
// The mix repeats every 40 employees, so any company of 40 or more holds every
// kind: statuses 0, 2 and 4 (and a few 1 and 3, who get no slip), every IRS
// table of the 2026 edition (single, married with one or two holders, with
// dependants, disabled, pensioners), a fixed IRS rate, IRS Jovem, an external
// worker liable to VAT, four Segurança Social regimes, part-time work, and
// deductions of the five kinds. Everything is a function of the employee's
// number, so two companies of the same size are the same company.
//
// Each table is written as one batch inside one transaction, so ten thousand
// employees load in seconds on either engine.
#include "payroll/PayrollContext.h"
#include "payroll/TabelasIRS.h"
#include "payroll/clsFeriados.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <algorithm>

namespace EmpresaTeste {

struct Opcoes {
  int funcionarios = 40;
  int ano = 2026;
  int periodo = 3; // the period whose absences, holidays and movements are written
};

// Pay codes of the company, by the role they play.
enum Codigo {
  CodVencimento,     // VB: base salary (RVB)
  CodRefeicao,       // SR: meal allowance per day (SR), exempt up to its limit
  CodDiuturnidade,   // DIU: seniority steps
  CodTurno,          // ST: shift allowance
  CodIsencao,        // IHT: exemption from working hours, % of the base salary
  CodFalhas,         // AF: cash-handling allowance, fixed value
  CodAssiduidade,    // PA: attendance prize, fixed value
  CodHorasExtra,     // HE: overtime hours at 125 % of the hourly constant pay, IRS kind overtime
  CodAjudasPais,     // AJCP: daily allowance in the country (a movement's day value), exempt up to its limit
  CodComplemento,    // CD: sickness complement of status "4"
  CodHonorarios,     // HON: fee of the external worker, liable to VAT
  CodReferencia,     // GRAT: bonus taxed on the base salary's reference
  CodAnosAnteriores, // RAA: pay of earlier years, a movement taxed by art. 99-A
  CodSeguro,         // DSEG: health insurance, fixed deduction
  CodCredito,        // DCRED: staff loan, % of the base salary
  CodPenhora,        // DPEN: garnishment, % of the net pay
  CodQuota,          // DSIND: union dues, % of the pay
  CodQuotaFixa,      // DSINDF: union dues, fixed
  NumCodigos
};

// What a test or the benchmark needs to know of the company it got.
struct Empresa {
  int funcionarios = 0;
  // Employees due a normal slip: status "0", "2" or "4", whatever their
  // admission and leaving dates.
  int comRecibo = 0;
  int periodo = 0;
  QDate inicio, fim; // of the period
  int idCodigo[NumCodigos] = {};
  int faltas = 0, ferias = 0, movimentos = 0, remuneracoes = 0, descontos = 0;
};

namespace detalhe {

inline QString dia(const QDate &d) {
  return d.toString(Qt::ISODate);
}

inline QVariant m(int64_t centimos) {
  return Money::fromRaw(centimos * 100).toVariant();
}

// One batch per table.
inline bool grava(DbConnection &cn, const QString &tabela, const QStringList &colunas,
                  const QList<QVariantList> &linhas, QString &erro) {
  InsercaoLotes ins(cn, tabela, colunas);
  bool ok = true;
  for (const QVariantList &l : linhas)
    if (!(ok = ins.adiciona(l)))
      break;
  // termina() alone would not tell of a row refused on the way.
  if (!ok || !ins.termina()) {
    erro = ins.erro();
    return false;
  }
  return true;
}

// The status of employee i: "1" and "3" (no slip) and "2" and "4" a few each.
inline int status(int i) {
  switch (i % 40) {
  case 7:
    return 2; // "1": left the company
  case 13:
    return 4; // "3": official maps only
  case 19:
  case 33:
    return 3; // "2": zero values
  case 23:
    return 5; // "4": complement
  default:
    return 1; // "0"
  }
}

// The status alone decides: one in forty admitted after the period and one
// in forty gone before it (linhaFuncionario) get their slips.
inline bool temRecibo(int i) {
  const int s = status(i);
  return s != 2 && s != 4;
}

} // namespace detalhe

// The payroll context of the company on cn: the working year, two decimals.
inline void contexto(PayrollContext &ctx, DbConnection &cn, const QString &connectionString, int ano = 2026) {
  ctx.AdoCn = &cn;
  ctx.CodUtilizador = QStringLiteral("ADMIN");
  ctx.Configuracao.setAdoConnection(connectionString);
  ctx.Configuracao.setAno(ano);
  ctx.Configuracao.setQtDecimais(2);
}

namespace detalhe {

// The rows the catalogue seeds make way for the company's own, which take their keys.
inline bool limpaSementes(DbConnection &cn, QString &erro) {
  for (const char *t : {"CalendarioEmpresa", "CodRemuneracoes", "ConfigBase", "Contrato", "Periodo", "SegSocial",
                        "Status", "TipoFalta"})
    if (cn.tableExists(QString::fromLatin1(t)) && !cn.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)))) {
      erro = cn.lastError();
      return false;
    }
  return true;
}

inline bool gravaConfiguracao(DbConnection &cn, QString &erro) {
  return grava(
      cn, QStringLiteral("ConfigBase"),
      {QStringLiteral("IdConf"), QStringLiteral("FormatoBasePercentagem"), QStringLiteral("FormatoBaseUnidade"),
       QStringLiteral("NumUltRecibo"), QStringLiteral("NumUltPeriodo"), QStringLiteral("NumEmpSS"),
       QStringLiteral("NIBEmpresa"), QStringLiteral("RemBaseMinima"), QStringLiteral("SobreTxIRS")},
      {{1, QStringLiteral("#,##0.00"), QStringLiteral("#,##0"), 0, 0, m(0), QStringLiteral("MOD1"), m(92000), m(0)}},
      erro);
}

inline bool gravaPeriodos(DbConnection &cn, int ano, QString &erro) {
  QList<QVariantList> periodos;
  for (int p = 1; p <= 12; ++p) {
    const QDate ini(ano, p, 1);
    periodos << QVariantList{
        p, QLocale(QLocale::Portuguese).monthName(p).toUpper(), dia(ini), dia(ini.addMonths(1).addDays(-1)), 1, 1};
  }
  return grava(cn, QStringLiteral("Periodo"),
               {QStringLiteral("NumPeriodo"), QStringLiteral("DescPeriodo"), QStringLiteral("DtIniPeriodo"),
                QStringLiteral("DtFimPeriodo"), QStringLiteral("ActivoPeriodo"), QStringLiteral("AbertoPeriodo")},
               periodos, erro);
}

// The national holidays and two company stoppage days (Carnival, Christmas
// Eve); the days they take off the working ones in naoUteis.
inline bool gravaCalendario(DbConnection &cn, int ano, QSet<QDate> &naoUteis, QString &erro) {
  QList<QVariantList> calendario;
  for (const FeriadoNacional &f : clsFeriados::ListaFeriados(ano)) {
    calendario << QVariantList{dia(f.dia), f.dia.dayOfWeek() % 7 + 1, 1, f.descricao, f.sigla};
    naoUteis.insert(f.dia);
  }
  for (const QDate &d : {clsFeriados::CalculaDiaPascoa(ano).addDays(-47), QDate(ano, 12, 24)}) {
    calendario << QVariantList{dia(d), d.dayOfWeek() % 7 + 1, 2, QStringLiteral("Tolerância de ponto"),
                               QStringLiteral("T")};
    naoUteis.insert(d);
  }
  return grava(cn, QStringLiteral("CalendarioEmpresa"),
               {QStringLiteral("sData"), QStringLiteral("DiaSemData"), QStringLiteral("TipoData"),
                QStringLiteral("DescData"), QStringLiteral("SiglaData")},
               calendario, erro);
}

inline bool gravaRegimesContratosEFaltas(DbConnection &cn, QString &erro) {
  // Segurança Social regimes: general, statutory bodies, disabled workers,
  // working pensioners, and none for the external worker.
  return grava(cn, QStringLiteral("SegSocial"),
               {QStringLiteral("IdSegSocial"), QStringLiteral("CodSegSocial"), QStringLiteral("DescSegSocial"),
                QStringLiteral("TxFuncSegSocial"), QStringLiteral("TxEmpresaSegSocial")},
               {{1, QStringLiteral("RG"), QStringLiteral("Regime geral"), m(1100), m(2375)},
                {2, QStringLiteral("MOE"), QStringLiteral("Membros de órgãos estatutários"), m(1100), m(2030)},
                {3, QStringLiteral("DEF"), QStringLiteral("Trabalhadores com deficiência"), m(1100), m(1190)},
                {4, QStringLiteral("PENS"), QStringLiteral("Pensionistas de velhice"), m(750), m(1640)},
                {5, QStringLiteral("ISE"), QStringLiteral("Sem contribuições"), m(0), m(0)}},
               erro) &&
         // The company's two contract types replace whatever row the catalogue seeds
         // (the contract tables, when registered, bring "Não Aplicável" as number 1).
         cn.exec(QStringLiteral("DELETE FROM Contrato")) &&
         grava(cn, QStringLiteral("Contrato"), {QStringLiteral("IdContrato"), QStringLiteral("IdCCusto")},
               {{1, 0}, {2, 0}}, erro) &&
         // Absence types: unjustified (discounted, loses the meal), justified paid,
         // sickness (not paid by the company), and one that carries a remuneration.
         grava(cn, QStringLiteral("TipoFalta"),
               {QStringLiteral("IdTipoFalta"), QStringLiteral("CodTipoFalta"), QStringLiteral("DescTipoFalta"),
                QStringLiteral("TemRemFalta"), QStringLiteral("IdRemFalta"), QStringLiteral("BSTipoFalta")},
               {{1, QStringLiteral("FI"), QStringLiteral("Falta injustificada"), 0, 0, 0},
                {2, QStringLiteral("FJR"), QStringLiteral("Falta justificada remunerada"), 0, 0, 0},
                {3, QStringLiteral("DOE"), QStringLiteral("Doença"), 0, 0, 1},
                {4, QStringLiteral("CASAM"), QStringLiteral("Casamento"), 1, CodComplemento + 1, 0}},
               erro);
}

// The rows of the pay codes, their ids (the enum's values plus one) noted in e.
inline QList<QVariantList> linhasCodigos(Empresa &e) {
  // Columns: code, description, kind (0 pay, 1 deduction), VALBASE, VALUNIT,
  // VALREF, value, coefficient, IRS kind, IRS limit, SS kind, SS limit, VAT,
  // movements, and the flags RVB, SR, DIU, ST, RIHT, AJCP, HE.
  struct Cod {
    const char *cod, *desc;
    int tipo, base, divisor, quantidade;
    int64_t valor, coef;
    int sirs;
    int64_t limIrs;
    int ssegs;
    int64_t limSs;
    int siva, mov, rvb, sr, diu, st, riht, ajcp, he;
  };
  static const Cod codigos[NumCodigos] = {
      {"VB", "Vencimento base", 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
      {"SR", "Subsídio de refeição", 0, 4, 0, 3, 0, 0, 1, 600, 1, 600, 0, 0, 0, 1, 0, 0, 0, 0, 0},
      {"DIU", "Diuturnidades", 0, 5, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
      {"ST", "Subsídio de turno", 0, 3, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
      {"IHT", "Isenção de horário", 0, 6, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
      {"AF", "Abono para falhas", 0, 10, 0, 0, 4000, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"PA", "Prémio de assiduidade", 0, 10, 0, 0, 5000, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"HE", "Horas extraordinárias", 0, 13, 0, 2, 0, 12500, 4, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1},
      {"AJCP", "Ajudas de custo no país", 0, 10, 0, 1, 0, 0, 1, 5020, 1, 5020, 0, 1, 0, 0, 0, 0, 0, 1, 0},
      {"CD", "Complemento de doença", 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"HON", "Honorários", 0, 10, 0, 0, 150000, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {"GRAT", "Gratificação", 0, 10, 0, 0, 10000, 0, 2, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
      {"RAA", "Remunerações de anos anteriores", 0, 10, 0, 0, 0, 0, 3, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
      {"DSEG", "Seguro de saúde", 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"DCRED", "Empréstimo ao pessoal", 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"DPEN", "Penhora de vencimento", 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"DSIND", "Quota sindical", 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"DSINDF", "Quota sindical fixa", 1, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  QList<QVariantList> cods;
  for (int k = 0; k < NumCodigos; ++k) {
    const Cod &c = codigos[k];
    e.idCodigo[k] = k + 1;
    cods << QVariantList{k + 1,
                         QString::fromUtf8(c.cod),
                         QString::fromUtf8(c.desc),
                         c.tipo,
                         c.base,
                         c.divisor,
                         c.quantidade,
                         m(c.valor),
                         Money::fromRaw(c.coef * 100).toVariant(),
                         c.sirs,
                         m(c.limIrs),
                         c.ssegs,
                         m(c.limSs),
                         c.siva,
                         c.mov,
                         c.rvb,
                         c.sr,
                         c.diu,
                         c.st,
                         c.riht,
                         c.ajcp,
                         c.he};
  }
  return cods;
}

inline bool gravaCodigos(DbConnection &cn, const QList<QVariantList> &cods, QString &erro) {
  return grava(cn, QStringLiteral("CodRemuneracoes"),
               {QStringLiteral("IdCodRem"),
                QStringLiteral("CodRem"),
                QStringLiteral("DescCodRem"),
                QStringLiteral("TipoCodRem"),
                QStringLiteral("VALBASE"),
                QStringLiteral("VALUNIT"),
                QStringLiteral("VALREF"),
                QStringLiteral("ValorRem"),
                QStringLiteral("Coeficiente"),
                QStringLiteral("SIRS"),
                QStringLiteral("LimIsentoIRSRem"),
                QStringLiteral("SSEGS"),
                QStringLiteral("LimIsentoSSRem"),
                QStringLiteral("SIVA"),
                QStringLiteral("MovCodRem"),
                QStringLiteral("RVB"),
                QStringLiteral("SR"),
                QStringLiteral("DIU"),
                QStringLiteral("ST"),
                QStringLiteral("RIHT"),
                QStringLiteral("AJCP"),
                QStringLiteral("HE")},
               cods, erro);
}

// Statuses: "0" normal, "1" left, "2" zero values, "3" official maps only,
// "4" a complement of 35 % on the sickness-complement code.
inline bool gravaStatus(DbConnection &cn, const Empresa &e, QString &erro) {
  return grava(cn, QStringLiteral("Status"),
               {QStringLiteral("IdStatus"), QStringLiteral("CodStatus"), QStringLiteral("DescStatus"),
                QStringLiteral("ProcessaStatus"), QStringLiteral("IdCodRem"), QStringLiteral("PercComplemento")},
               {{1, QStringLiteral("ACT"), QStringLiteral("Activo"), QStringLiteral("0"), 0, m(0)},
                {2, QStringLiteral("SAI"), QStringLiteral("Saiu da empresa"), QStringLiteral("1"), 0, m(0)},
                {3, QStringLiteral("SUS"), QStringLiteral("Suspenso"), QStringLiteral("2"), 0, m(0)},
                {4, QStringLiteral("MAP"), QStringLiteral("Só mapas oficiais"), QStringLiteral("3"), 0, m(0)},
                {5, QStringLiteral("BXA"), QStringLiteral("Baixa prolongada"), QStringLiteral("4"),
                 e.idCodigo[CodComplemento], m(3500)}},
               erro);
}

// The working days of the period: absences fall in its first half,
// holidays in its second, so that no day holds both.
inline QList<QDate> diasUteis(const Empresa &e, const QSet<QDate> &naoUteis) {
  QList<QDate> uteis;
  for (QDate d = e.inicio; d <= e.fim; d = d.addDays(1))
    if (d.dayOfWeek() <= 5 && !naoUteis.contains(d))
      uteis << d;
  return uteis;
}

// What employee i is, all of it a function of his number.
struct Perfil {
  int r, idStatus;
  int pensionista, deficiente, estado, dependentes;
  bool externo, orgao, parcial;
  int64_t baseEf;
  int horasDia, diutur;
  int64_t turno;
  int iht;
  int64_t refeicao;
  int segSocial, txFixa;
};

inline Perfil perfil(int i) {
  Perfil p{};
  p.r = i % 40;
  p.idStatus = status(i);
  // IRS situation: 36 combinations of pensioner, disability, marital
  // situation and dependants, the bench of every table of the edition.
  const int sit = i % 36;
  p.pensionista = sit / 18, p.deficiente = sit / 9 % 2, p.estado = sit / 3 % 3;
  p.dependentes = (sit % 3 == 0) ? 0 : (sit % 3 == 1 ? 1 : 3);
  p.externo = p.r == 39;
  p.orgao = p.r == 10 || p.r == 30;
  p.parcial = p.r == 5 || p.r == 25;
  // Pay: from the minimum wage to about 6 500 €, to the cent.
  const int64_t base = p.orgao ? 450000 + (i % 7) * 25000 : 92000 + int64_t(i) * 7919 % 4400 * 100 + (i % 97);
  p.baseEf = p.parcial ? base / 2 : base;
  p.horasDia = p.parcial ? 4 : 8;
  p.diutur = i % 4 == 0 ? i % 3 + 1 : 0;
  p.turno = i % 7 == 0 ? 12000 : 0;
  p.iht = p.orgao || i % 31 == 0 ? 25 : 0;
  p.refeicao = p.externo ? 0 : (i % 3 == 0 ? 1020 : 600);
  p.segSocial = p.externo ? 5 : p.orgao ? 2 : p.pensionista ? 4 : p.deficiente ? 3 : 1;
  // 1 fixed rate; 3 to 6 IRS Jovem of its four bands.
  const int r = p.r;
  p.txFixa = r == 29 ? 1 : r == 31 ? 3 : r == 37 ? 4 : r == 17 ? 5 : r == 3 ? 6 : 0;
  return p;
}

// The Funcionario row of employee i.
inline QVariantList linhaFuncionario(int i, const Perfil &p, const Opcoes &o, const Empresa &e) {
  static const char *const nomes[] = {"Ana", "João",  "Maria", "José",  "Inês", "António",   "Beatriz",
                                      "Rui", "Sofia", "Tiago", "Célia", "Luís", "Conceição", "Gonçalo"};
  static const char *const apelidos[] = {"Silva",     "Santos",    "Ferreira",  "Pereira",   "Oliveira",
                                         "Costa",     "Rodrigues", "Martins",   "Gonçalves", "Sousa",
                                         "Fernandes", "Simões",    "Magalhães", "D'Ávila"};
  const int r = p.r;
  // Admitted over twenty years; one in forty after the period, one in forty
  // left before it, one admitted and one leaving in the middle of it.
  const QDate admissao = r == 27   ? e.fim.addDays(1)
                         : r == 15 ? e.inicio.addDays(10)
                                   : QDate(o.ano - 1 - i % 20, i % 12 + 1, i % 28 + 1);
  const QDate saida = r == 35 ? e.inicio.addDays(-1) : r == 11 ? e.inicio.addDays(14) : QDate();
  return QVariantList{
      i,
      QString::number(i),
      QStringLiteral("%1 %2 %3")
          .arg(QString::fromUtf8(nomes[i % 14]), QString::fromUtf8(apelidos[i / 14 % 14]),
               QString::fromUtf8(apelidos[(i + 5) % 14])),
      p.idStatus,
      m(p.baseEf),
      Money::fromRaw(p.baseEf * 100).divide(30).value_or(Money()).rounded(2).toVariant(),
      Money::fromRaw(p.baseEf * 100 * 12).divide(52 * 5 * p.horasDia).value_or(Money()).rounded(2).toVariant(),
      m(p.turno),
      m(p.refeicao),
      Money::fromInt(p.diutur).toVariant(),
      m(p.diutur ? 3000 : 0),
      Money::fromInt(p.iht).toVariant(),
      m(r == 21 ? 5020 : 0),
      Money::fromInt(5 * p.horasDia).toVariant(),
      Money::fromInt(5).toVariant(),
      Money::fromInt(p.horasDia).toVariant(),
      Money::fromRaw(int64_t(p.horasDia) * 52 * 5 * 10000 / 12).toVariant(),
      Money::fromInt(30).toVariant(),
      p.segSocial,
      p.parcial ? 2 : 1,
      Money::fromInt(p.estado == 2 ? 2 : 1).toVariant(),
      Money::fromInt(p.dependentes).toVariant(),
      p.txFixa,
      p.txFixa == 1 ? m(2500) : m(0),
      p.estado > 0 ? 1 : 0,
      p.deficiente,
      p.pensionista,
      p.estado == 1 && r == 1 ? 1 : 0,
      p.pensionista && p.deficiente && i % 2 == 0 ? 1 : 0,
      p.dependentes == 3 ? 1 : 0,
      p.externo ? 1 : 0,
      p.externo ? 1 : 0,
      p.externo ? m(2300) : m(0),
      p.externo ? 1 : 0,
      p.externo ? m(2300) : m(0),
      dia(admissao),
      saida.isValid() ? QVariant(dia(saida)) : QVariant(QString())};
}

// Standing pay lines: none for the external worker's salary, his fee instead.
inline void juntaRemuneracoes(int i, const Perfil &p, const Empresa &e, int &numRef, QList<QVariantList> &rems) {
  auto rem = [&](Codigo c, int64_t qt, int64_t perc, int64_t valor) {
    rems << QVariantList{i, e.idCodigo[c], ++numRef, Money::fromInt(qt).toVariant(), m(perc * 100), 0, m(valor)};
  };
  if (p.externo) {
    rem(CodHonorarios, 1, 100, 150000 + (i % 5) * 10000);
  } else {
    rem(CodVencimento, 1, 100, 0);
    rem(CodRefeicao, 1, 100, 0);
    if (p.diutur)
      rem(CodDiuturnidade, 1, 100, 0);
    if (p.turno)
      rem(CodTurno, 1, 100, 0);
    if (p.iht)
      rem(CodIsencao, 1, 100, 0);
    if (i % 6 == 0)
      rem(CodFalhas, 1, 100, 4000);
    if (i % 9 == 0)
      rem(CodAssiduidade, 1, 100, 5000);
    if (i % 15 == 0)
      rem(CodReferencia, 1, 100, 10000 + (i % 4) * 2500);
  }
}

// Standing deductions, the five kinds: 0 fixed, 1 % of the base salary,
// 2 % of the net pay, 3 union dues as % of the pay, 4 fixed union dues.
inline void juntaDescontos(int i, const Empresa &e, QList<QVariantList> &descs) {
  auto desc = [&](Codigo c, int qt, int64_t percCent, int64_t valor) {
    descs << QVariantList{
        i, e.idCodigo[c], 1, qt, m(percCent), m(valor), dia(e.inicio), QStringLiteral("ADMIN"), dia(e.inicio)};
  };
  if (i % 5 == 0)
    desc(CodSeguro, 0, 0, 2500);
  if (i % 17 == 0)
    desc(CodCredito, 1, 500, 0);
  if (i % 23 == 0)
    desc(CodPenhora, 2, 1000, 0);
  if (i % 4 == 1)
    desc(CodQuota, 3, 100, 0);
  if (i % 11 == 2)
    desc(CodQuotaFixa, 4, 0, 850);
}

// Absences: one employee in eight, one to three days of each kind, some
// of them a few hours.
inline void juntaFaltas(int i, const Perfil &p, const QList<QDate> &uteis, int metade, QList<QVariantList> &faltas) {
  if (i % 8 == 3 && metade > 3) {
    const int n = i % 3 + 1;
    for (int k = 0; k < n; ++k) {
      const QDate d = uteis.at((i + k * 2) % metade);
      const int tipo = (i / 8 + k) % 4 + 1;
      const bool horas = k == 1;
      faltas << QVariantList{i,
                             tipo,
                             dia(d),
                             horas ? 1 : 0,
                             Money::fromInt(horas ? 3 : p.horasDia).toVariant(),
                             Money::fromInt(p.horasDia).toVariant(),
                             tipo == 1 || tipo == 3 ? 1 : 0,
                             tipo == 1 ? 0 : 1,
                             tipo == 1 || tipo == 3 ? 1 : 0,
                             QString()};
    }
  }
}

// Holidays: one employee in twelve, two to five days, the last one a
// half day now and then.
inline void juntaFerias(int i, const QList<QDate> &uteis, int metade, QList<QVariantList> &ferias) {
  if (i % 12 == 5 && uteis.size() - metade > 5) {
    const int n = i % 4 + 2;
    for (int k = 0; k < n; ++k) {
      const bool meio = k == n - 1 && i % 24 == 5;
      ferias << QVariantList{i, dia(uteis.at(metade + k)), meio ? 1 : 0, Money::fromInt(meio ? 4 : 0).toVariant()};
    }
  }
}

// Pay movements: overtime hours for one in four, allowance days in the
// country for one in ten with an extra meal day now and then, pay of
// earlier years for one in nineteen.
inline void juntaMovimentos(int i, const Perfil &p, const Empresa &e, const QList<QDate> &uteis,
                            QList<QVariantList> &movs) {
  if (i % 4 == 2 && !p.externo)
    movs << QVariantList{i,
                         e.idCodigo[CodHorasExtra],
                         dia(uteis.at(i % uteis.size())),
                         1,
                         Money::fromInt(i % 6 + 1).toVariant(),
                         m(0),
                         0,
                         0};
  if (i % 19 == 0 && !p.externo)
    movs << QVariantList{i, e.idCodigo[CodAnosAnteriores], dia(uteis.at(0)), 0, m(0), m(25000 + i % 7 * 1000), 0, 0};
  if (i % 10 == 4 && !p.externo) {
    movs << QVariantList{
        i, e.idCodigo[CodAjudasPais], dia(uteis.at((i + 3) % uteis.size())), 0, m(0), m(5020), i % 20 == 4 ? 1 : 0, 0};
    movs << QVariantList{i, e.idCodigo[CodAjudasPais], dia(uteis.at((i + 4) % uteis.size())), 0, m(0), m(5020), 0, 0};
  }
}

// A block of employees' rows, each table's in the employees' order.
struct LinhasBloco {
  QList<QVariantList> pessoas, rems, descs, faltas, ferias, movs;
};

// Employee i and all his rows added to the block.
inline void juntaFuncionario(int i, const Opcoes &o, Empresa &e, const QList<QDate> &uteis, int metade, int &numRef,
                             LinhasBloco &l) {
  const Perfil p = perfil(i);
  e.comRecibo += temRecibo(i) ? 1 : 0;
  l.pessoas << linhaFuncionario(i, p, o, e);
  juntaRemuneracoes(i, p, e, numRef, l.rems);
  juntaDescontos(i, e, l.descs);
  juntaFaltas(i, p, uteis, metade, l.faltas);
  juntaFerias(i, uteis, metade, l.ferias);
  juntaMovimentos(i, p, e, uteis, l.movs);
}

inline bool gravaFuncionarios(DbConnection &cn, const QList<QVariantList> &pessoas, QString &erro) {
  return grava(
      cn, QStringLiteral("Funcionario"),
      {QStringLiteral("IdPessoa"),          QStringLiteral("NumPessoa"),          QStringLiteral("NomePessoa"),
       QStringLiteral("IdStatus"),          QStringLiteral("VencBasePessoa"),     QStringLiteral("VencDiarioPessoa"),
       QStringLiteral("VencHoraPessoa"),    QStringLiteral("SubsTurnoPessoa"),    QStringLiteral("ValorRefeicaoPessoa"),
       QStringLiteral("NumDiuturPessoa"),   QStringLiteral("ValorDiuturPessoa"),  QStringLiteral("IHTPessoa"),
       QStringLiteral("ValorAjuCustoPais"), QStringLiteral("HorasSemanaPessoa"),  QStringLiteral("DiaSemanaPessoa"),
       QStringLiteral("HoraDiaPessoa"),     QStringLiteral("HorasMesPessoa"),     QStringLiteral("DiasMensaisFunc"),
       QStringLiteral("IdSegSocial"),       QStringLiteral("IdContrato"),         QStringLiteral("TitulaIRSPessoa"),
       QStringLiteral("FilhosIRSPessoa"),   QStringLiteral("TemTxFixaIRSPessoa"), QStringLiteral("ValTxFixaIRSPessoa"),
       QStringLiteral("CasPessoa"),         QStringLiteral("DefPessoa"),          QStringLiteral("PenPessoa"),
       QStringLiteral("CDefPessoa"),        QStringLiteral("FAPessoa"),           QStringLiteral("FilhosDefPessoa"),
       QStringLiteral("ExternaPessoa"),     QStringLiteral("SujIvaPessoa"),       QStringLiteral("TxIVAPessoa"),
       QStringLiteral("RetIRSPessoa"),      QStringLiteral("TxIRSPessoa"),        QStringLiteral("AdmissaoPessoa"),
       QStringLiteral("SaidaPessoa")},
      pessoas, erro);
}

// The block's rows, one batch per table, the employees first.
inline bool gravaBloco(DbConnection &cn, const LinhasBloco &l, QString &erro) {
  return gravaFuncionarios(cn, l.pessoas, erro) &&
         grava(cn, QStringLiteral("Remuneracoes"),
               {QStringLiteral("IdPessoa"), QStringLiteral("IdCodRem"), QStringLiteral("NumRef"),
                QStringLiteral("QtRem"), QStringLiteral("PercRem"), QStringLiteral("TipoRem"),
                QStringLiteral("ValorRem")},
               l.rems, erro) &&
         grava(cn, QStringLiteral("Descontos"),
               {QStringLiteral("IdPessoa"), QStringLiteral("IdCodRem"), QStringLiteral("Tipo"),
                QStringLiteral("QtDesconto"), QStringLiteral("PercDesconto"), QStringLiteral("ValorDesconto"),
                QStringLiteral("Registo"), QStringLiteral("ControloUser"), QStringLiteral("ControloData")},
               l.descs, erro) &&
         grava(cn, QStringLiteral("Faltas"),
               {QStringLiteral("IdPessoa"), QStringLiteral("IdTipoFalta"), QStringLiteral("DataFalta"),
                QStringLiteral("DuracaoFalta"), QStringLiteral("NumHorasFalta"), QStringLiteral("HoraDiaPessoa"),
                QStringLiteral("DescontaFalta"), QStringLiteral("JustificadaFalta"), QStringLiteral("PerdeRefeicao"),
                QStringLiteral("HrIniFalta")},
               l.faltas, erro) &&
         grava(cn, QStringLiteral("Ferias"),
               {QStringLiteral("IdPessoa"), QStringLiteral("sData"), QStringLiteral("DuracaoFeria"),
                QStringLiteral("NumHorasFeria")},
               l.ferias, erro) &&
         grava(cn, QStringLiteral("Movimento"),
               {QStringLiteral("IdPessoa"), QStringLiteral("IdCodRem"), QStringLiteral("DataMov"),
                QStringLiteral("TpUniMov"), QStringLiteral("QtUniMov"), QStringLiteral("ValUniMov"),
                QStringLiteral("SRAddMov"), QStringLiteral("SRDelMov")},
               l.movs, erro);
}

// The employees and their rows written a block at a time, each table's rows
// in the same order, so that a company of a million employees loads in
// bounded memory.
inline bool gravaFuncionariosEmBlocos(DbConnection &cn, const Opcoes &o, Empresa &e, const QList<QDate> &uteis,
                                      QString &erro) {
  const int metade = int(uteis.size()) / 2;
  LinhasBloco l;
  constexpr int kBloco = 20000;
  int numRef = 0;
  bool ok = true;
  for (int inicioBloco = 1; ok && inicioBloco <= o.funcionarios; inicioBloco += kBloco) {
    const int fimBloco = std::min(o.funcionarios, inicioBloco + kBloco - 1);
    for (QList<QVariantList> *lista : {&l.pessoas, &l.rems, &l.descs, &l.faltas, &l.ferias, &l.movs})
      lista->clear();
    for (int i = inicioBloco; i <= fimBloco; ++i)
      juntaFuncionario(i, o, e, uteis, metade, numRef, l);
    e.remuneracoes += int(l.rems.size());
    e.descontos += int(l.descs.size());
    e.faltas += int(l.faltas.size());
    e.ferias += int(l.ferias.size());
    e.movimentos += int(l.movs.size());
    ok = gravaBloco(cn, l, erro);
  }
  return ok;
}

// Keys written as given: a PostgreSQL identity keeps its own counter, which
// must go past them for the rows a test adds afterwards.
inline bool acertaIdentidades(DbConnection &cn) {
  bool ok = true;
  for (const auto &[tabela, chave] : {std::pair{"Funcionario", "IdPessoa"},
                                      {"CodRemuneracoes", "IdCodRem"},
                                      {"Status", "IdStatus"},
                                      {"TipoFalta", "IdTipoFalta"},
                                      {"SegSocial", "IdSegSocial"},
                                      {"Contrato", "IdContrato"}})
    ok = ok && cn.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), (SELECT MAX(%1) FROM %2))")
                           .arg(QLatin1String(chave), QLatin1String(tabela)),
                       {QString::fromLatin1(tabela).toLower(), QString::fromLatin1(chave).toLower()});
  return ok;
}

} // namespace detalhe

// Fills the empty company-year database on cn (made from the catalogue) in one
// transaction; false with erro and nothing written on a failure.
inline bool preenche(DbConnection &cn, const Opcoes &o, Empresa &e, QString &erro) {
  e = Empresa();
  e.funcionarios = o.funcionarios;
  e.periodo = o.periodo;
  e.inicio = QDate(o.ano, o.periodo, 1);
  e.fim = e.inicio.addMonths(1).addDays(-1);

  DbTransaction tx(cn);
  if (!tx.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  if (!detalhe::limpaSementes(cn, erro))
    return false;
  if (!TabelasIRS::CarregaReferencia(cn, o.ano, erro))
    return false;

  bool ok = detalhe::gravaConfiguracao(cn, erro);
  ok = ok && detalhe::gravaPeriodos(cn, o.ano, erro);
  QSet<QDate> naoUteis;
  ok = ok && detalhe::gravaCalendario(cn, o.ano, naoUteis, erro);
  ok = ok && detalhe::gravaRegimesContratosEFaltas(cn, erro);
  const QList<QVariantList> cods = detalhe::linhasCodigos(e);
  ok = ok && detalhe::gravaCodigos(cn, cods, erro);
  ok = ok && detalhe::gravaStatus(cn, e, erro);
  const QList<QDate> uteis = detalhe::diasUteis(e, naoUteis);
  ok = ok && detalhe::gravaFuncionariosEmBlocos(cn, o, e, uteis, erro);
  if (ok && cn.dialect().identityNeedsResetAfterCopy())
    ok = detalhe::acertaIdentidades(cn);
  if (!ok) {
    if (erro.isEmpty())
      erro = cn.lastError();
    return false;
  }
  if (!tx.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

} // namespace EmpresaTeste
