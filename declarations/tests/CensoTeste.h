/*
 * Fills an empty company-year database in dependency order: places and agreements, code tables and
 * pay codes come first, because each worker's record holds the ids those inserts return. The ids
 * travel in Empresa, which the caller gets back, and in Tabelas, which lives only during the
 * filling. The inserts go through detalhe::id, and the first that fails ends the whole chain with
 * false and its message in erro. preenche wraps everything in one transaction; recibo, codigos and
 * funcionario open none, so a test that calls them for a case of its own decides on the
 * transaction itself.
 */
#pragma once
// A company as the staff census meets it, for the census tests and benchmark:
// a company-year database made from the catalogue, with two establishments
// (the head office "0000" and "0001"), two collective agreements, the code
// tables of the census, pay codes of every census kind, two absence types and
// N workers with one slip of the period each (pay lines, hours, absences).
//
// The mix repeats every 12 workers: the head office under both agreements, contract types, education levels,
// professions, part-time hours (20 and 37.25 a week), a worker paid overtime,
// one with absences, one who left in the year (his slip is of an earlier
// period, so he is not in the census).
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace CensoTeste {

// Keep it at 3 or more: the slip of the worker who left is written for kPeriodo - 2, which is
// period 1 here.
constexpr int kPeriodo = 3;

// Index 0 is the head office "0000" and the agreement "00101", index 1 the branch "0001" and the
// agreement "00202".
struct Empresa {
  int estab[2] = {};
  int irct[2] = {};
  // Counted as the slips are written, leaving out workers who left: 11 for the default 12.
  int trabalhadores = 0; // census workers of the period
};

namespace detalhe {

// Inserts one row and gives its new id in out. Table and column names are pasted into the SQL and
// the values are bound by position, so cols and vals must have the same length and order. On
// failure out keeps its value and erro reads "table: error".
inline bool id(DbConnection &cn, const QString &tabela, const QString &colId, const QStringList &cols,
               const QVariantList &vals, int &out, QString &erro) {
  QStringList marcas;
  // One mark for each column: CodCAE and DescCAE give "(CodCAE,DescCAE) VALUES (?,?)".
  for (int i = 0; i < cols.size(); ++i)
    marcas << QStringLiteral("?");
  const QVariant v = cn.insertReturningId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(tabela, cols.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                                          vals, colId);
  if (!v.isValid()) {
    erro = tabela + QStringLiteral(": ") + cn.lastError();
    return false;
  }
  out = v.toInt();
  return true;
}

// An amount or a number of hours written as text, ready to bind. The text must be a number with a
// decimal point, such as "850.50", because the parsed result is dereferenced at once.
inline QVariant m(const char *v) {
  return Money::parse(QString::fromLatin1(v))->toVariant();
}

} // namespace detalhe

// One worker's slip of the period: its hours and its pay lines.
struct Linha {
  // Written to both columns. For an absence it is a CodTipoFalta, such as "QD", and not a pay
  // code.
  QString codigo;    // CodRemLinha / CodRemRealLinha
  const char *valor; // ValorRem
  const char *horas; // HorasRem
  // What absences take off this line, stored in DescFaltasRem: 85.05 on a base of 850.50 leaves
  // 765.45.
  const char *desconto = "0";
  int tipoRem = 0;      // 0 remuneration, 1 deduction
  // An absence line carries 3 here together with tipoRem 1.
  int tipoDesconto = 0; // 3 absence
};

// A slip of the period for the worker with its hours and lines.
inline bool recibo(DbConnection &cn, int idPessoa, int periodo, const QList<Linha> &linhas, QString &erro,
                   const char *horasEfectivo = "160", const char *horasUtil = "168", const char *horasDescontar = "0",
                   int externa = 0) {
  using detalhe::m;
  // The slip is inserted first because its id goes into the hours row and into each pay line. The
  // worker's id also serves as the slip's number, so a second slip for the same worker would
  // repeat that number.
  int idRecibo = 0, idHoras = 0;
  if (!detalhe::id(cn, QStringLiteral("Recibos"), QStringLiteral("IdRecibo"),
                   {QStringLiteral("NumRecibo"), QStringLiteral("IdPessoa"), QStringLiteral("NumPeriodo"),
                    QStringLiteral("ExternaPessoa")},
                   {idPessoa, idPessoa, periodo, externa}, idRecibo, erro) ||
      !detalhe::id(cn, QStringLiteral("HorasRecibo"), QStringLiteral("IdHorasRecibo"),
                   {QStringLiteral("IdRecibo"), QStringLiteral("IdPessoa"), QStringLiteral("HorasPeriodoEfectivo"),
                    QStringLiteral("HorasPeriodoUtil"), QStringLiteral("HorasDescontar")},
                   {idRecibo, idPessoa, m(horasEfectivo), m(horasUtil), m(horasDescontar)}, idHoras, erro))
    return false;
  // Lines are numbered from 1 in the order of the list; the ++n below sits in a braced list, which
  // is evaluated from left to right.
  int n = 0;
  for (const Linha &l : linhas) {
    // Needed only as the output of detalhe::id; nothing refers to a line by its id here.
    int idLinha = 0;
    if (!detalhe::id(
            cn, QStringLiteral("LinhasRecibos"), QStringLiteral("IdLinhaRecibo"),
            {QStringLiteral("IdRecibo"), QStringLiteral("NumLinha"), QStringLiteral("CodRemLinha"),
             QStringLiteral("CodRemRealLinha"), QStringLiteral("TipoRemLinha"), QStringLiteral("TipoDescontoLinha"),
             QStringLiteral("ValorRem"), QStringLiteral("HorasRem"), QStringLiteral("DescFaltasRem")},
            {idRecibo, ++n, l.codigo, l.codigo, l.tipoRem, l.tipoDesconto, m(l.valor), m(l.horas), m(l.desconto)},
            idLinha, erro))
      return false;
  }
  return true;
}

// The pay codes the lines use, by the census kind their flags give.
inline bool codigos(DbConnection &cn, QString &erro) {
  // Each flag is the name of a CodRemuneracoes column that is set to 1. Several codes carry two
  // flags, so that the census has to choose between kinds, and QPR carries none. The workers of
  // preenche use QVB, QSR, QHE, QSN and QPR; the other codes are at hand for slips made through
  // recibo.
  const std::pair<const char *, QStringList> cods[] = {{"QVB", {"RVB"}},
                                                       {"QCC", {"RCC"}},
                                                       {"QDIU", {"DIU"}},
                                                       {"QSR", {"SR"}},
                                                       {"QST", {"ST"}},
                                                       {"QHE", {"HE"}},
                                                       {"QSN", {"SN"}},
                                                       {"QAJ", {"AJCP"}},
                                                       {"QSRVB", {"SR", "RVB"}},
                                                       {"QSTHE", {"ST", "HE"}},
                                                       {"QHEVB", {"HE", "RVB"}},
                                                       {"QSFHE", {"SF", "HE"}},
                                                       {"QPR", {}}};
  for (const auto &[cod, flags] : cods) {
    // Columns and values grow in step: QSRVB ends with the columns CodRem, DescCodRem, SR, RVB and
    // the values "QSRVB", "QSRVB", 1, 1. A flag that is not listed keeps the default of its
    // column.
    QStringList cols{QStringLiteral("CodRem"), QStringLiteral("DescCodRem")};
    QVariantList vals{QString::fromLatin1(cod), QString::fromLatin1(cod)};
    for (const QString &f : flags) {
      cols << f;
      vals << 1;
    }
    int idc = 0;
    if (!detalhe::id(cn, QStringLiteral("CodRemuneracoes"), QStringLiteral("IdCodRem"), cols, vals, idc, erro))
      return false;
  }
  int idf = 0;
  // Absence lines refer to these types by code, so "QD" must stay equal to the code that
  // trabalhador puts on its absence line.
  return detalhe::id(
             cn, QStringLiteral("TipoFalta"), QStringLiteral("IdTipoFalta"),
             {QStringLiteral("CodTipoFalta"), QStringLiteral("DescTipoFalta"), QStringLiteral("Cl1BSTipoFalta")},
             {QStringLiteral("QD"), QStringLiteral("Doença"), 2}, idf, erro) &&
         detalhe::id(
             cn, QStringLiteral("TipoFalta"), QStringLiteral("IdTipoFalta"),
             {QStringLiteral("CodTipoFalta"), QStringLiteral("DescTipoFalta"), QStringLiteral("Cl1BSTipoFalta")},
             {QStringLiteral("QG"), QStringLiteral("Greve"), 8}, idf, erro);
}

// A minimal employee in the given establishment and agreement (0 for none).
inline bool funcionario(DbConnection &cn, const QString &numero, const QString &nome, int estab, int irct, int &id,
                        QString &erro, const char *horasSemana = "40") {
  // Columns not named here keep the table's defaults. No slip is written, so the caller adds one
  // with recibo where the worker should count in a period.
  return detalhe::id(cn, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa"),
                     {QStringLiteral("NumPessoa"), QStringLiteral("NomePessoa"), QStringLiteral("IdEstabelecimento"),
                      QStringLiteral("IdIRC"), QStringLiteral("HorasSemanaPessoa")},
                     {numero, nome, estab, irct, detalhe::m(horasSemana)}, id, erro);
}

namespace detalhe {

// Decodes UTF-8 because these texts hold accents, as in "Técnico"; read as Latin-1, each accented
// letter would become two characters. The amounts in m are plain digits, so Latin-1 serves there.
inline QString L(const char *s) {
  return QString::fromUtf8(s);
}

// The parishes, the activity code, the two establishments and the two agreements.
inline bool locais(DbConnection &cn, Empresa &e, QString &erro) {
  // The parish ids go into the establishments below, so the parishes are inserted first. The id in
  // cae is not used again: an establishment holds the activity's code, 62010, and not its id.
  int freg[2] = {}, cae = 0;
  if (!id(cn, L("Freguesia"), L("IdFreg"), {L("CodFreg"), L("DescFreg"), L("ConcelhoFreg"), L("DistritoFreg")},
          {L("110601"), L("Santa Maria"), L("Lisboa"), L("Lisboa")}, freg[0], erro) ||
      !id(cn, L("Freguesia"), L("IdFreg"), {L("CodFreg"), L("DescFreg"), L("ConcelhoFreg"), L("DistritoFreg")},
          {L("131201"), L("Cedofeita"), L("Porto"), L("Porto")}, freg[1], erro) ||
      !id(cn, L("TabCAE"), L("IdCAE"), {L("CodCAE"), L("DescCAE")},
          {L("62010"), L("Actividades de programação informática")}, cae, erro))
    return false;
  const char *estabs[2][6] = {{"0000", "Sede Lisboa", "Rua Augusta 10", "Lisboa", "1100-048", "LISBOA"},
                              {"0001", "Filial Porto", "Rua de Cedofeita 200", "Porto", "4050-180", "PORTO"}};
  // Establishment i takes parish i and the IdRUEstabelecimento 700 + i, so the two can be told
  // apart in the census rows: 700 for the head office, 701 for the branch.
  for (int i = 0; i < 2; ++i)
    if (!id(cn, L("Estabelecimento"), L("IdEstabelecimento"),
            {L("CodEstabelecimento"), L("DescEstabelecimento"), L("MoraEstabelecimento"), L("LocaEstabelecimento"),
             L("CPostEstabelecimento"), L("LPostalEstabelecimento"), L("Telefone1Estab"), L("FaxEstab"),
             L("EMailContacto1Estab"), L("NCTREstabelecimento"), L("CAEEstabelecimento"), L("IdFreg"),
             L("IdRUEstabelecimento")},
            {L(estabs[i][0]), L(estabs[i][1]), L(estabs[i][2]), L(estabs[i][3]), L(estabs[i][4]), L(estabs[i][5]),
             L("213456789"), L("213456780"), L("geral@exemplo.pt"), L("503456789"), L("62010"), freg[i], 700 + i},
            e.estab[i], erro))
      return false;
  // In order: CodIRC, NumBTE, PublicacaoBTE and EficaciaTabSalarial.
  const char *ircts[2][4] = {{"00101", "12", "2008-03-15", "2008-01-01"}, {"00202", "30", "2009-08-22", "2009-07-01"}};
  for (int i = 0; i < 2; ++i)
    if (!id(cn, L("IRC"), L("IdIRC"),
            {L("CodIRC"), L("DescIRC"), L("NumBTE"), L("PublicacaoBTE"), L("EficaciaTabSalarial")},
            {L(ircts[i][0]), L("Contrato colectivo"), L(ircts[i][1]), L(ircts[i][2]), L(ircts[i][3])}, e.irct[i], erro))
      return false;
  return true;
}

// The ids of the code tables' two rows each.
struct Tabelas {
  // The index is the order of the rows in tabelas: pais[1] is the country outside the EEC, sit[1]
  // the employer, reg[1] and dur[1] the part-time rows.
  int cat[2], prof[2], hab[2], pais[2], ctr[2], sit[2], reg[2], dur[2];
};

// Two rows of one code table, their ids in out.
inline bool dois(DbConnection &cn, const char *tab, const char *idc, const QStringList &cols,
                 const QList<QVariantList> &vals, int *out, QString &erro) {
  // vals must hold two rows and out must have room for two ids. If the second row fails, the first
  // stays inserted until the caller's transaction ends.
  for (int i = 0; i < 2; ++i)
    if (!id(cn, L(tab), L(idc), cols, vals.at(i), out[i], erro))
      return false;
  return true;
}

// Code tables: two of each, and the Portuguese and a non-EEC country.
inline bool tabelas(DbConnection &cn, Tabelas &t, QString &erro) {
  // The chain stops at the first table that fails, so erro is about that one. The profession codes
  // are stored with points: the pool rows write "2.5.1.1.2.0" as "251120", six characters.
  return dois(cn, "CategoriaProf", "IdCategoria", {L("CodCategoria"), L("DescCategoria"), L("CodIRCTCategoria")},
              {{L("C1"), L("Técnico"), L("00110")}, {L("C2"), L("Administrativo"), L("00220")}}, t.cat, erro) &&
         dois(cn, "Profissoes", "IdProfissao", {L("CodProfissao"), L("GrupoProfissao")},
              {{L("2.5.1.1.2.0"), L("Programador")}, {L("4.1.1.0.0.0"), L("Empregado de escritório")}}, t.prof, erro) &&
         dois(cn, "HabilLiterarias", "IdHablLiter", {L("CodHablLiter"), L("CursoHablLiter")},
              {{L("600"), L("Licenciatura")}, {L("331"), L("Secundário")}}, t.hab, erro) &&
         dois(cn, "Paises", "IdPais", {L("CodPais"), L("DescPais"), L("CodQPPais"), L("ForaCEEPais")},
              {{L("PT"), L("Portugal"), L("PT"), 0}, {L("BR"), L("Brasil"), L("BR"), 1}}, t.pais, erro) &&
         dois(cn, "Contrato", "IdContrato", {L("CodContrato"), L("DescContrato"), L("QPContrato")},
              {{L("10"), L("Sem termo"), 1}, {L("20"), L("A termo certo"), 2}}, t.ctr, erro) &&
         dois(cn, "SituacaoProf", "IdSituacaoProf", {L("CodSituacaoProf"), L("DescSituacaoProf")},
              {{L("3"), L("Trabalhador por conta de outrem")}, {L("1"), L("Empregador")}}, t.sit, erro) &&
         dois(cn, "TipoFuncionario", "IdTipoFunc", {L("CodTipoFunc"), L("DescTipoFunc")},
              {{L("1"), L("Tempo completo")}, {L("2"), L("Tempo parcial")}}, t.reg, erro) &&
         dois(cn, "TipoDurTempo", "IdDurTempo", {L("CodDurTempo"), L("DescDurTempo")},
              {{L("1"), L("Normal")}, {L("2"), L("Reduzido")}}, t.dur, erro);
}

// Worker i of the n: his record and his slip of the period (of an earlier one
// for him who left).
inline bool trabalhador(DbConnection &cn, Empresa &e, const Tabelas &t, int i, int n, QString &erro) {
  // The names are in alphabetical order, so within an establishment and agreement the order by
  // name is the order of i. Their first words all differ, which lets a test find a worker by first
  // name.
  static const char *const nomes[12] = {"Ana Sousa",   "Bruno Costa",  "Carla Dias",     "Duarte Lopes",
                                        "Eva Martins", "Filipe Nunes", "Gabriela Reis",  "Hugo Pinto",
                                        "Inês Rocha",  "João Silva",   "Luísa Teixeira", "Miguel Vaz"};
  const int k = i % 12;
  // k of 2, 5, 8 and 11 go to the branch, the other eight to the head office. Without the one who
  // left that makes 7 and 4 census workers.
  const int grupo = k % 3 == 2 ? 1 : 0; // establishment and agreement
  const bool parcial = k == 4 || k == 9;
  const bool saiu = k == 7;
  // Alternates the two rows of contract, education and profession, and the values of sex and
  // qualification, from one worker to the next.
  const int um = k % 2;
  int idp = 0;
  // Above 12 workers the names repeat, so a number of five digits keeps them apart: i = 12 gives
  // the first name followed by "00012". Up to 12 the plain names stay, which the tests look up.
  const QString nome = n <= 12 ? L(nomes[k]) : QStringLiteral("%1 %2").arg(L(nomes[k])).arg(i, 5, 10, QLatin1Char('0'));
  // Names and values pair by position, so a column added here needs its value at the same place.
  // The worker with k = 0 is in the head office under the second agreement, which gives three
  // pairs of establishment and agreement. The dates follow from k and stay valid: k = 10 is born
  // on 1980-02-15, and the month, 1 + k % 9, never passes 9, so one leading zero is enough.
  if (!id(cn, L("Funcionario"), L("IdPessoa"), {L("NumPessoa"),         L("NomePessoa"),
                                                L("IdEstabelecimento"), L("IdIRC"),
                                                L("HorasSemanaPessoa"), L("NumBenefPessoa"),
                                                L("DtNascPessoa"),      L("AdmissaoPessoa"),
                                                L("UltPromocaoPessoa"), L("SexoPessoa"),
                                                L("ReformaPessoa"),     L("IdContrato"),
                                                L("IdDurTempo"),        L("IdPais"),
                                                L("IdHablLiter"),       L("IdSituacaoProf"),
                                                L("IdProfissao"),       L("IdCategoria"),
                                                L("IdTipoFunc"),        L("BSHorario"),
                                                L("AppIRCTPessoa"),     L("BsQualificacaoPessoa"),
                                                L("ObsMapaTrabPessoa"), L("SaidaPessoa")},
          {QString::number(i + 1),
           nome,
           e.estab[grupo],
           e.irct[k == 0 ? 1 : grupo],
           m(parcial ? (k == 4 ? "20" : "37.25") : "40"),
           QStringLiteral("1%1").arg(20000000 + i, 10, 10, QLatin1Char('0')),
           QStringLiteral("19%1-0%2-15").arg(70 + k).arg(1 + k % 9),
           QStringLiteral("20%1-%2-01").arg(k % 9, 2, 10, QLatin1Char('0')).arg(1 + k % 8, 2, 10, QLatin1Char('0')),
           k % 4 == 0 ? QString() : QStringLiteral("2008-06-01"),
           1 + um,
           0,
           t.ctr[um],
           t.dur[parcial ? 1 : 0],
           k == 10 ? t.pais[1] : t.pais[0],
           t.hab[um],
           t.sit[k == 11 ? 1 : 0],
           t.prof[um],
           t.cat[grupo],
           t.reg[parcial ? 1 : 0],
           k % 3,
           1,
           3 + um,
           k == 10 ? L("2") : QString(),
           saiu ? L("2008-02-28") : QString()},
          idp, erro))
    return false;
  // The base pay must stay the first line, because the absence case below changes linhas[0]. The
  // worker of 20 hours gets half the base pay and half its hours.
  QList<Linha> linhas{{L("QVB"), k == 4 ? "425.00" : "850.50", k == 4 ? "80" : "160"}, {L("QSR"), "110.00", "22"}};
  // The half hour shows that overtime is counted in whole hours: 6.5 becomes 6.
  if (k == 1)
    linhas << Linha{L("QHE"), "62.40", "6.5"};
  // QPR has no flag, so before 2010 its 25.00 joins the meal allowance in the remainder: 110.00 +
  // 25.00 = 135.00.
  if (k == 3)
    linhas << Linha{L("QSN"), "850.50", "0"} << Linha{L("QPR"), "25.00", "0"};
  // The absence stands in two places: as the discount on the base pay, 850.50 - 85.05 = 765.45,
  // and as a line of its own with its 16 hours. The later pool rules take those from the 168
  // useful hours that recibo writes by default, which leaves 152.
  if (k == 6) {
    linhas[0].desconto = "85.05";
    linhas << Linha{L("QD"), "85.05", "16", "0", 1, 3};
  }
  // The hours are not whole, so that the cut shows: 173.9 is counted as 173. The worker who left
  // gets his slip two periods earlier.
  if (!recibo(cn, idp, saiu ? kPeriodo - 2 : kPeriodo, linhas, erro, parcial ? "86.9" : "173.9"))
    return false;
  // Counted only once the slip is written, so the number matches the workers the census should
  // find in kPeriodo.
  if (!saiu)
    ++e.trabalhadores;
  return true;
}

} // namespace detalhe

// The company of n workers (12 by default) on an empty year database made
// from the catalogue, in one transaction.
inline bool preenche(DbConnection &cn, Empresa &e, QString &erro, int n = 12) {
  // Clears the ids and the count of an earlier call, since trabalhador only adds to the count.
  e = Empresa();
  DbTransaction tx(cn);
  detalhe::Tabelas t{};
  // These come before the workers, whose records take their ids from e and t. A failure here or in
  // the loop returns before the commit, with erro already set.
  if (!detalhe::locais(cn, e, erro) || !detalhe::tabelas(cn, t, erro) || !codigos(cn, erro))
    return false;
  // n need not be a multiple of 12: 24 workers give 22 in the census, as i = 7 and i = 19 have
  // left, and 0 gives a company without workers.
  for (int i = 0; i < n; ++i)
    if (!detalhe::trabalhador(cn, e, t, i, n, erro))
      return false;
  // A commit that fails puts the connection's error in erro, and the comma expression then yields
  // false.
  return tx.commit() || (erro = cn.lastError(), false);
}

} // namespace CensoTeste
