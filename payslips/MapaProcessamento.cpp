/*
 * Reads the processed slips of one period from the database and lays them out as a landscape map
 * with a Segurança Social summary. Le checks the user's right, then fills one Mapa from two
 * queries that share the WHERE clause of Condicao: slip rows with running totals, and remuneration
 * lines grouped by regime and rates. Cria turns that Mapa into a report without reading the
 * database again. Its drawing helpers share one Desenho, so they run in a fixed order: the heading
 * step records where each column stands, and the footer step places the totals by those positions.
 */
#include "MapaProcessamento.h"

#include "TransferenciasBancarias.h"
#include "platform/db/DbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <tuple>

namespace MapaProcessamento {

namespace {

// Formats an amount now, as fixed text. The footer's totals and the rate cells go through here,
// while the other amounts of the detail are formatted by their field when the report prints.
QString numero(Money m, const QString &formato) {
  return ReportFormat::format(m.toVariant(), formato);
}

// A null column counts as zero, so a slip with missing amounts still adds up and sorts like the
// others.
Money quantia(const QSqlQuery &q, int i) {
  return q.isNull(i) ? Money() : Money::fromVariant(q.value(i));
}

// Gives the sort key of an employee number from its leading digits: "12A" gives 12, so 9 comes
// before 10. Text with no leading digit, or with more digits than a qlonglong holds, gives 0 and
// sorts first.
qlonglong numeroInicial(const QString &s) {
  int n = 0;
  while (n < s.size() && s.at(n).isDigit())
    ++n;
  return s.left(n).toLongLong();
}

// The column name serves both as the control's name and as the row key it reads, so it must match
// a key that the row maps hold. Right alignment is the default because most fields are amounts;
// text columns pass false.
ReportControl campo(const char *coluna, int x, int largura, const QString &formato = QString(), bool direita = true) {
  ReportControl c = ReportControl::fieldOf(QString::fromLatin1(coluna), QRect(x, 0, largura, 200),
                                           QString::fromLatin1(coluna), formato);
  c.font = QFont(QStringLiteral("Arial"));
  c.font.setPointSizeF(6);
  if (direita)
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
  return c;
}

// Fixed text placed by its own x and y, unlike campo, whose fields start at the top of the detail.
// Computed totals are printed with it too, already formatted.
ReportControl rotulo(const QString &nome, int x, int y, int largura, const QString &texto, double pontos = 6.5,
                     bool direita = false) {
  ReportControl c = ReportControl::label(nome, QRect(x, y, largura, 220), texto);
  c.font = QFont(QStringLiteral("Arial"));
  c.font.setPointSizeF(pontos);
  if (direita)
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
  return c;
}

} // namespace

// Returns the clause and appends its values in the same order as its placeholders, so a condition
// added to one must be added to the other at the same place. The query must alias Recibos as R,
// and a caller with earlier placeholders must have put their values in the list first. The
// employee range is not part of it: the readers apply that row by row.
QString Condicao(const Limites &l, QVariantList &valores, bool soProcessados) {
  QString c = QStringLiteral(" WHERE R.NumPeriodo = ?");
  valores << l.periodo;
  if (soProcessados)
    c += QStringLiteral(" AND R.EstadoRecibo > 0");
  // The choice is one higher than the stored type, which leaves 0 free for "no filter": 1 selects
  // TipoRecibo 0 and 2 selects TipoRecibo 1.
  if (l.tipoRecibo != 0) {
    c += QStringLiteral(" AND R.TipoRecibo = ?");
    valores << l.tipoRecibo - 1;
  }
  // BETWEEN takes both ends, so the first and last dates and slip numbers are included. An
  // inverted range matches no row and gives an empty map, not an error.
  c += QStringLiteral(" AND R.Registo BETWEEN ? AND ? AND R.NumRecibo BETWEEN ? AND ?");
  valores << l.dataDe.toString(Qt::ISODate) << l.dataAte.toString(Qt::ISODate) << l.reciboDe << l.reciboAte;
  return c;
}

// The employer's rate that applies to a line: whole for 1, half for 2, zero for other values. The
// half is rounded to one decimal, halves upwards: 20.5 gives 10.25 and then 10.3. Should the
// division give no result, the rate is zero.
Money TaxaEmpresaEfectiva(int sujSS, Money taxaEmpresa) {
  if (sujSS == 1)
    return taxaEmpresa;
  if (sujSS == 2)
    return taxaEmpresa.divide(2, Money::Rounding::HalfUp).value_or(Money()).rounded(1, Money::Rounding::HalfUp);
  return Money();
}

// With type 1, period "Janeiro" and year 2013 this gives "Processamento de Recibos Mensais do
// Período JANEIRO de 2013". Types other than 1 and 2 add no word.
QString Titulo(const Limites &l, int ano) {
  const QString tipo = l.tipoRecibo == 1   ? QStringLiteral("Mensais ")
                       : l.tipoRecibo == 2 ? QStringLiteral("Extras ")
                                           : QString();
  return QStringLiteral("Processamento de Recibos ") + tipo + QStringLiteral("do Período ") + l.periodoDesc.toUpper() +
         QStringLiteral(" de ") + QString::number(ano);
}

namespace {

// The slips' lines of the map, in the order asked for, and their totals.
bool leLinhas(DbConnection &cn, const Limites &l, Mapa &m, QString &erro) {
  // Condicao fills valores while it builds the text, so it runs before the query. The true keeps
  // slips with EstadoRecibo above 0.
  QVariantList valores;
  const QString onde = Condicao(l, valores, true);
  QSqlQuery q;
  // Columns are read by position: 0 and 1 are text, 2 to 18 are the seventeen amounts and 19 is
  // the slip number. A change to this list must be matched in the loop that fills v and in the
  // names bound to it. The joins are inner, so a slip without its ResumoRecibo, HorasRecibo or
  // Funcionario row is left out.
  if (!cn.query(q,
                QStringLiteral("SELECT F.NumPessoa, F.NomePessoa, H.DiasFaltaJust, H.DiasFaltaInjust, H.DiasFerias, "
                               "S.TSujSS, S.TxSSPessoa, S.TxSSEmpresa, S.TotalSSEmpresa, S.TotalSSPessoa, S.TSujIRS, "
                               "S.TxIRSPessoa, S.TotalIRS, S.TotalEspIRS, S.TotIRSSobreTaxa, S.TAbonos, S.TDescontos, "
                               "S.TotalNaoOficial, S.TotalIVA, R.NumRecibo "
                               "FROM ResumoRecibo S INNER JOIN HorasRecibo H ON H.IdRecibo = S.IdRecibo "
                               "INNER JOIN Funcionario F ON F.IdPessoa = H.IdPessoa "
                               "INNER JOIN Recibos R ON R.IdRecibo = S.IdRecibo") +
                    onde,
                valores)) {
    erro = QStringLiteral("FALHA AO PREPARAR O MAPA\r") + cn.lastError();
    return false;
  }
  // Keeps the sort keys with their own types beside the row map, so that sorting does not have to
  // look them up as variants.
  struct Linha {
    QString numero, nome;
    int recibo;
    QVariantMap valores;
  };
  QList<Linha> linhas;
  Totais &t = m.totais;
  while (q.next()) {
    const QString numero = q.value(0).toString().trimmed();
    // Rows outside the employee range are skipped before anything is added, which keeps the totals
    // equal to the sum of the printed rows.
    if (!TransferenciasBancarias::NoIntervalo(numero, l.funcionarioDe, l.funcionarioAte))
      continue;
    Money v[17];
    for (int i = 0; i < 17; ++i)
      v[i] = quantia(q, 2 + i);
    // Names the amounts without copying them. The order is that of the SELECT from column 2 on,
    // where the employer's total comes before the employee's.
    const auto &[just, injust, ferias, sujSS, txSS, txEmp, ssEmp, ssPessoa, sujIRS, txIRS, irs, irsEsp, sobretaxa,
                 abonos, descontos, naoOficial, iva] = std::tie(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8],
                                                                v[9], v[10], v[11], v[12], v[13], v[14], v[15], v[16]);
    // Adds the tax and the employee's contribution back to the net, so that taking off the
    // official deductions returns to it. With TAbonos 1000, TDescontos 230, IRS 90 and
    // contribution 110, the gross is 970 and the official deductions are 200. With 20 unofficial
    // and no VAT, the amount to receive is 1000 - 230 - 20 = 750, the same as 970 - 200 - 20.
    const Money totalAbonos = abonos - descontos + irs + ssPessoa;
    const Money totalDescontos = ssPessoa + irs;
    const Money aReceber = iva + abonos - descontos - naoOficial;
    // TotalIRS holds the special part and the surcharge too. Of 90 with 10 special and 5
    // surcharge, 75 is normal tax, while the TotalIRSSimples column shows 85 because it takes off
    // the surcharge alone.
    const Money irsNormal = irs - irsEsp - sobretaxa;
    Linha r{numero, q.value(1).toString().trimmed(), q.value(19).toInt(), {}};
    // The keys are what the fields bind to, so they must be spelled as in colunasMapa. The last
    // two have no column there; their sums reach the footer through the totals.
    const std::pair<const char *, Money> colunas[] = {{"DiasFaltaJust", just},
                                                      {"DiasFaltaInjust", injust},
                                                      {"DiasFerias", ferias},
                                                      {"TSujSS", sujSS},
                                                      {"TxSSPessoa", txSS},
                                                      {"TotalSSPessoa", ssPessoa},
                                                      {"TxSSEmpresa", txEmp},
                                                      {"TotalSSEmpresa", ssEmp},
                                                      {"TSujIRS", sujIRS},
                                                      {"TxIRSPessoa", txIRS},
                                                      {"TotalIRSSimples", irs - sobretaxa},
                                                      {"TotIRSSobreTaxa", sobretaxa},
                                                      {"TotalIRS", irs},
                                                      {"TotalAbonos", totalAbonos},
                                                      {"TotalDescontos", totalDescontos},
                                                      {"TotalNaoOficial", naoOficial},
                                                      {"TotalIVA", iva},
                                                      {"TOTTOTAL", aReceber},
                                                      {"TotalIRSNormal", irsNormal},
                                                      {"TotalEspIRS", irsEsp}};
    for (const auto &[c, valor] : colunas)
      r.valores.insert(QString::fromLatin1(c), valor.toVariant());
    r.valores.insert(QStringLiteral("NumPessoa"), r.numero);
    r.valores.insert(QStringLiteral("NomePessoa"), r.nome);
    r.valores.insert(QStringLiteral("NumRecibo"), r.recibo);
    linhas << r;
    // The rates are not summed, as a total of percentages would mean nothing. The gross,
    // deductions and amount to receive are summed as derived above, so the same identity holds for
    // the totals.
    t.faltasJust += just;
    t.faltasInjust += injust;
    t.ferias += ferias;
    t.sujSS += sujSS;
    t.ssPessoa += ssPessoa;
    t.ssEmpresa += ssEmp;
    t.sujIRS += sujIRS;
    t.irs += irs;
    t.irsNormal += irsNormal;
    t.irsEspecial += irsEsp;
    t.irsSobretaxa += sobretaxa;
    t.abonos += totalAbonos;
    t.descontos += totalDescontos;
    t.naoOficial += naoOficial;
    t.iva += iva;
    t.total += aReceber;
  }
  // The query sets no order, so the order of the map is decided here. The sort is stable: rows
  // with equal keys, such as employees "12A" and "12B" in the default order, stay as the query
  // returned them.
  std::stable_sort(linhas.begin(), linhas.end(), [&l](const Linha &a, const Linha &b) {
    switch (l.ordem) {
    case Limites::Nome:
      return a.nome.compare(b.nome, Qt::CaseInsensitive) < 0;
    case Limites::Recibo:
      return a.recibo < b.recibo;
    default:
      return numeroInicial(a.numero) < numeroInicial(b.numero);
    }
  });
  for (const Linha &r : std::as_const(linhas))
    m.linhas << r.valores;
  return true;
}

// The Segurança Social summary: the remuneration lines of the same slips, by
// regime, rates and period.
bool leResumoSS(DbConnection &cn, const Limites &l, Mapa &m, QString &erro) {
  // A fresh list, since Condicao appends. The same limits give the same slip conditions as in the
  // map's own query.
  QVariantList v2;
  const QString onde2 = Condicao(l, v2, true);
  QSqlQuery s;
  // The rates come from the slip and the amounts from its lines. The left joins keep a line whose
  // slip has no employee or regime found; a missing regime is grouped under an empty name.
  if (!cn.query(s,
                QStringLiteral("SELECT G.CodSegSocial, LR.SujSS, R.TaxaSSPessoa, R.TaxaSSEmpresa, R.NumPeriodo, "
                               "F.NumPessoa, LR.ValSujSS, LR.ValSujSSEmp, LR.ValSSPessoa, LR.ValSSEmpresa "
                               "FROM Recibos R INNER JOIN LinhasRecibos LR ON LR.IdRecibo = R.IdRecibo "
                               "AND LR.TipoRemLinha = 0 "
                               "LEFT JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                               "LEFT JOIN SegSocial G ON G.IdSegSocial = R.TabelaSS") +
                    onde2,
                v2)) {
    erro = QStringLiteral("FALHA AO PREPARAR O RESUMO DA SEGURANÇA SOCIAL\r") + cn.lastError();
    return false;
  }
  using Chave = std::tuple<QString, qint64, qint64, int, int>;
  // The map's key order is also the order of the printed summary: regime, employee rate, employer
  // rate, SujSS, period. The rates enter as raw integers, so they compare exactly.
  QMap<Chave, LinhaSS> grupos;
  while (s.next()) {
    if (!TransferenciasBancarias::NoIntervalo(s.value(5).toString(), l.funcionarioDe, l.funcionarioAte))
      continue;
    const int suj = s.value(1).toInt();
    const Money taxaPessoa = quantia(s, 2);
    // The effective rate, not the stored one, goes into the key and the row, so half-rate and
    // full-rate lines of one regime fall into separate groups.
    const Money taxaEmpresa = TaxaEmpresaEfectiva(suj, quantia(s, 3));
    const QString regime = s.value(0).toString().trimmed();
    // The first line of a group creates its entry. The descriptive fields are then set again by
    // each later line with the same values, because the key holds them all.
    LinhaSS &g = grupos[Chave(regime, taxaPessoa.raw(), taxaEmpresa.raw(), suj, s.value(4).toInt())];
    g.regime = regime;
    g.taxaPessoa = taxaPessoa;
    g.taxaEmpresa = taxaEmpresa;
    g.periodo = s.value(4).toInt();
    g.sujTrabalhador += quantia(s, 6);
    g.sujEmpresa += quantia(s, 7);
    g.quotizacao += quantia(s, 8);
    g.contribuicao += quantia(s, 9);
  }
  // A group is kept when its two bases together are above zero. One that is dropped is missing
  // from the summary's totals as well, since those are summed from the rows.
  for (const LinhaSS &g : std::as_const(grupos))
    if (!(g.sujTrabalhador + g.sujEmpresa).isNegative() && !(g.sujTrabalhador + g.sujEmpresa).isZero())
      m.resumoSS << g;
  return true;
}

} // namespace

// Clears m first, so nothing from an earlier call remains, and refuses before any query when the
// right is missing. If the second query fails, m already holds the slip rows and totals: use it
// only when the result is true.
bool Le(DbConnection &cn, const Direitos::Factos &utilizador, const Limites &l, Mapa &m, QString &erro) {
  m = Mapa();
  if (!utilizador.Autoriza(Direito)) {
    erro = TransferenciasBancarias::SemDireito();
    return false;
  }
  return leLinhas(cn, l, m, erro) && leResumoSS(cn, l, m, erro);
}

// Builds the summary as a report of its own, which rodapeDoMapa embeds in the map's footer.
// Amounts print in the format given; the rate has a fixed one.
std::shared_ptr<Report> ResumoSS(const QList<LinhaSS> &resumo, const QString &dinheiro) {
  auto r = std::make_shared<Report>();
  ReportDefinition &d = r->definition();
  // One group over every row: its header once at the top, its footer with the totals once at the end.
  ReportGroup g;
  g.name = QStringLiteral("Controlo");
  // The rows built below all carry 0 in this field, which is what makes them a single group.
  g.field = QStringLiteral("Controlo");
  g.header.name = QStringLiteral("CabecalhoSS");
  g.header.height = 460;
  g.footer.name = QStringLiteral("RodapeSS");
  g.footer.height = 300;
  // The columns: key, heading, x.
  const std::pair<const char *, int> colunas[] = {{"CodSegSocial", 0}, {"Taxa", 900},        {"TSujSSTrab", 1600},
                                                  {"TSujSSEmp", 2700}, {"Quotizacao", 3800}, {"Contribuicao", 4900}};
  // Parallel to colunas: the loop reads both by the same index, so a new column needs an entry in
  // each and a higher loop limit.
  const char *const titulos[] = {"Regime ", "Taxa", "Trabalhador", "Empresa", "Quotizações", "Contribuições"};
  // Spans the two base columns, from 1600 to 3750, which is where the column at 2700 ends with its
  // width of 1050.
  g.header.add(rotulo(QStringLiteral("CabSSRemSuj"), 1600, 0, 2150, QStringLiteral("Remunerações Sujeitas"), 6.5));
  d.detail.height = 220;
  for (int i = 0; i < 6; ++i) {
    const auto &[chave, x] = colunas[i];
    g.header.add(rotulo(QStringLiteral("CabSS%1").arg(i), x, 230, 1050, QString::fromUtf8(titulos[i]), 6.5, i > 0));
    ReportControl c = campo(chave, x, 1050, i == 0 ? QString() : i == 1 ? QStringLiteral("#0.00") : dinheiro, i > 0);
    c.font.setPointSizeF(6.5);
    d.detail.add(c);
  }
  // Unlike the totals of the map, these are summed by the report itself over the group's rows, so
  // the column named must be a key of the rows, though it needs no field in the detail.
  const auto soma = [&](const char *nome, const char *coluna, int x, int largura) {
    ReportControl c =
        ReportControl::summary(QString::fromLatin1(nome), QRect(x, 40, largura, 220), QString::fromLatin1(coluna),
                               ReportControl::SummaryFunc::Sum, ReportControl::SummaryScope::Group, dinheiro);
    c.font = QFont(QStringLiteral("Arial"));
    c.font.setPointSizeF(7);
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    g.footer.add(c);
  };
  // The footer reads as one sum, "Total a Pagar Seg.Social : 347.50 (110.00 + 237.50)", with the
  // brackets and the plus sign as small labels between the amounts.
  g.footer.add(rotulo(QStringLiteral("lblPagarSS"), 0, 40, 2100, QStringLiteral("Total a Pagar Seg.Social :"), 7));
  soma("SomaPagarSS", "TotalPagar", 2100, 1100);
  g.footer.add(rotulo(QStringLiteral("lblAbreSS"), 3250, 40, 100, QStringLiteral("("), 7));
  soma("SomaQuotSS", "Quotizacao", 3300, 1000);
  g.footer.add(rotulo(QStringLiteral("lblMaisSS"), 4350, 40, 100, QStringLiteral("+"), 7));
  soma("SomaContrSS", "Contribuicao", 4400, 1000);
  g.footer.add(rotulo(QStringLiteral("lblFechaSS"), 5450, 40, 100, QStringLiteral(")"), 7));
  d.groups << g;

  // Taxa is the sum of both rates, so 11 and 23.75 print as 34.75. TotalPagar is worked out for
  // each row only to feed the footer's sum.
  QList<QVariantMap> linhas;
  for (const LinhaSS &l : resumo)
    linhas << QVariantMap{{QStringLiteral("Controlo"), 0},
                          {QStringLiteral("CodSegSocial"), l.regime},
                          {QStringLiteral("Taxa"), (l.taxaPessoa + l.taxaEmpresa).toVariant()},
                          {QStringLiteral("TSujSSTrab"), l.sujTrabalhador.toVariant()},
                          {QStringLiteral("TSujSSEmp"), l.sujEmpresa.toVariant()},
                          {QStringLiteral("Quotizacao"), l.quotizacao.toVariant()},
                          {QStringLiteral("Contribuicao"), l.contribuicao.toVariant()},
                          {QStringLiteral("TotalPagar"), (l.quotizacao + l.contribuicao).toVariant()}};
  r->setRows(linhas);
  return r;
}

namespace {

// The map's columns, left to right: key, heading, width, format, a rate.
struct Coluna {
  // The key must exist in the rows built by leLinhas and be unique here, since positions are
  // stored under it.
  const char *chave, *titulo;
  int largura;
  bool dinheiro; // else a percentage
  // Also decides the alignment: false prints the value as it is, to the left; true puts it to the
  // right, heading included.
  bool temFormato;
  bool porcento;
};

// The order here is the printed order. Widths and gaps together take 15700 units, so widening a
// column moves those to its right and the whole must still fit the printable width.
const Coluna colunasMapa[] = {
    {"NumPessoa", "Nº", 500, false, false, false},
    {"NumRecibo", "R.Nº", 500, false, false, false},
    {"NomePessoa", "Nome", 2300, false, false, false},
    {"DiasFaltaJust", "Just", 450, false, true, false},
    {"DiasFaltaInjust", "Injust", 450, false, true, false},
    {"DiasFerias", "Férias", 450, false, true, false},
    {"TSujSS", "Total", 850, true, true, false},
    {"TxSSPessoa", "Tx.Func.", 500, false, true, true},
    {"TotalSSPessoa", "Desc.", 750, true, true, false},
    {"TxSSEmpresa", "Tx.Emp.", 500, false, true, true},
    {"TotalSSEmpresa", "Enc.Emp.", 750, true, true, false},
    {"TSujIRS", "Total", 850, true, true, false},
    {"TxIRSPessoa", "Taxa", 500, false, true, true},
    {"TotalIRSSimples", "D.IRS", 750, true, true, false},
    {"TotIRSSobreTaxa", "Artº187", 650, true, true, false},
    {"TotalIRS", "T.Desc.", 750, true, true, false},
    {"TotalAbonos", "Total Rem", 850, true, true, false},
    {"TotalDescontos", "Oficiais", 750, true, true, false},
    {"TotalNaoOficial", "Outros", 700, true, true, false},
    {"TotalIVA", "I.V.A.", 650, true, true, false},
    {"TOTTOTAL", "TOTAL", 850, true, true, false},
};

// What the map's sections are drawn with: the formats (negative and zero
// amounts print as a blank), each column's place, the controls' numbering.
struct Desenho {
  QString dinheiro, percentagem;
  // Filled by cabecalhoEColunas and read by the footer. A key that is not there gives 0 and 0,
  // which would put a total at the left edge with no width.
  QHash<QString, QPair<int, int>> onde; // key -> x, width
  // Runs on through the header and the footer, so that controls named with it do not repeat a
  // name.
  int n = 0;
  int largura = 0;
};

// The page header: the company, the title, the limits, the columns' headings
// and their groups; the detail's fields under them.
void cabecalhoEColunas(ReportDefinition &d, Desenho &z, const Limites &l, const QString &empresa, int ano) {
  ReportSection &cab = d.pageHeader;
  cab.height = 1500;
  cab.add(rotulo(QStringLiteral("Empresa"), 0, 0, 6000, empresa, 8));
  cab.add(rotulo(QStringLiteral("Versao"), z.largura - 2000, 0, 2000, QStringLiteral("v2013.1.1"), 8, true));
  ReportControl titulo = rotulo(QStringLiteral("Titulo"), 0, 300, z.largura, Titulo(l, ano), 11);
  titulo.alignment = Qt::AlignCenter;
  titulo.font.setBold(true);
  titulo.rect.setHeight(320);
  cab.add(titulo);
  // The first call replaces %1 and %2 together; the two numbers then take %3 and %4 in turn.
  ReportControl limites = rotulo(QStringLiteral("Limites"), 0, 650, z.largura,
                                 QStringLiteral(" Do Funcionário [%1] a [%2] e Recibo Nº [%3] a [%4]")
                                     .arg(l.funcionarioDe, l.funcionarioAte)
                                     .arg(l.reciboDe)
                                     .arg(l.reciboAte));
  limites.alignment = Qt::AlignCenter;
  cab.add(limites);
  int x = 0;
  d.detail.height = 200;
  for (const Coluna &c : colunasMapa) {
    const QString chave = QString::fromLatin1(c.chave);
    // Each column starts 20 units after the end of the one before: 0, 520, 1040, then 3360 after
    // the wide name column.
    z.onde.insert(chave, {x, c.largura});
    cab.add(
        rotulo(QStringLiteral("Col%1").arg(z.n++), x, 1200, c.largura, QString::fromUtf8(c.titulo), 6, c.temFormato));
    // The rates come as their printed texts, "%" included.
    const QString formato = !c.temFormato || c.porcento ? QString() : c.dinheiro ? z.dinheiro : z.percentagem;
    d.detail.add(campo(c.chave, x, c.largura, formato, c.temFormato));
    x += c.largura + 20;
  }
  // Must follow the loop, as each heading starts at the x recorded for the first column of its
  // group.
  for (const auto &[texto, chave] : {std::pair{"Remunerações Sujeitas a Segurança Social", "TSujSS"},
                                     std::pair{"Remunerações Sujeitas a I.R.S.", "TSujIRS"},
                                     std::pair{"Descontos", "TotalDescontos"}, std::pair{"A Receber", "TotalIVA"}})
    cab.add(rotulo(QStringLiteral("Grupo%1").arg(z.n++), z.onde.value(QString::fromLatin1(chave)).first, 980, 3000,
                   QString::fromUtf8(texto), 6));
}

// The report footer: the totals under their columns, the IRS by kind and the
// Segurança Social summary.
void rodapeDoMapa(ReportDefinition &d, Desenho &z, const Mapa &m, const Formatos &fmt) {
  const Totais &t = m.totais;
  ReportSection &fim = d.reportFooter;
  // Prints a total that leLinhas has already summed, under the column with that key and
  // right-aligned like its cells.
  auto soma = [&](const char *chave, Money valor, int y, const QString &formato) {
    const QPair<int, int> p = z.onde.value(QString::fromLatin1(chave));
    fim.add(rotulo(QStringLiteral("Soma%1").arg(z.n++), p.first, y, p.second, numero(valor, formato), 6, true));
  };
  fim.add(rotulo(QStringLiteral("lblTotais"), 0, 40, 2800, QStringLiteral("Totais Processados  :"), 7));
  const std::pair<const char *, Money> dias[] = {
      {"DiasFaltaJust", t.faltasJust}, {"DiasFaltaInjust", t.faltasInjust}, {"DiasFerias", t.ferias}};
  for (const auto &[c, v] : dias)
    soma(c, v, 40, z.percentagem);
  const std::pair<const char *, Money> somas[] = {{"TSujSS", t.sujSS},
                                                  {"TotalSSPessoa", t.ssPessoa},
                                                  {"TotalSSEmpresa", t.ssEmpresa},
                                                  {"TSujIRS", t.sujIRS},
                                                  {"TotalIRS", t.irs},
                                                  {"TotalAbonos", t.abonos},
                                                  {"TotalDescontos", t.descontos},
                                                  {"TotalNaoOficial", t.naoOficial},
                                                  {"TotalIVA", t.iva},
                                                  {"TOTTOTAL", t.total}};
  for (const auto &[c, v] : somas)
    soma(c, v, 40, z.dinheiro);
  // The IRS withheld by kind: three headings over their sums; then the totals
  // of IRS, VAT and the amount to pay, each label with its sum.
  const int xIrs = z.onde.value(QStringLiteral("TSujIRS")).first;
  // The three parts add up to the IRS total printed below them, because the normal part was
  // obtained by subtracting the other two on each row.
  const std::pair<const char *, Money> porTipo[] = {
      {"Retenção I.R.S. ", t.irsNormal}, {"Art.99º", t.irsEspecial}, {"Art.187 L.66/2012", t.irsSobretaxa}};
  int x = xIrs;
  for (const auto &[texto, v] : porTipo) {
    fim.add(rotulo(QStringLiteral("lblIrs%1").arg(z.n++), x, 400, 2000, QString::fromUtf8(texto), 7, true));
    fim.add(rotulo(QStringLiteral("Irs%1").arg(z.n++), x, 640, 2000, numero(v, z.dinheiro), 7, true));
    x += 2200;
  }
  // The three totals stand at 980, 1220 and 1460, which leaves y at 1700 and sets the footer's
  // height to 1800. Another total makes the footer taller by itself.
  int y = 980;
  const std::pair<const char *, Money> totais[] = {
      {"Total de I.R.S.", t.irs}, {"TOTAL DE I.V.A.", t.iva}, {"T.PAGAR", t.total}};
  for (const auto &[texto, v] : totais) {
    fim.add(rotulo(QStringLiteral("lblIrs%1").arg(z.n++), xIrs, y, 2200, QString::fromUtf8(texto), 7));
    fim.add(rotulo(QStringLiteral("Irs%1").arg(z.n++), xIrs + 2300, y, 1300, numero(v, z.dinheiro), 7, true));
    y += 240;
  }
  fim.add(rotulo(QStringLiteral("lblResumoSS"), 0, 400, 3000, QStringLiteral("RESUMO SEG. SOCIAL :"), 7));
  // The summary's amounts in the year's money format as it stands.
  std::shared_ptr<Report> ss = ResumoSS(m.resumoSS, fmt.moedaAno);
  // Takes the space to the left of the IRS block: xIrs is 8220, so the width is 8020, and the
  // summary's columns end at 5950.
  fim.add(ReportControl::subReportOf(QStringLiteral("subSS"), QRect(0, 660, xIrs - 200, 0), ss));
  fim.height = y + 100;
}

void rodapeDaPagina(ReportDefinition &d, const Desenho &z, const Limites &l, const QString &programa) {
  ReportSection &rodape = d.pageFooter;
  rodape.height = 400;
  rodape.add(ReportControl::lineOf(QStringLiteral("LinhaRodape"), QLine(0, 0, z.largura, 0)));
  rodape.add(rotulo(QStringLiteral("Programa"), 0, 80, 3000, programa, 7));
  rodape.add(rotulo(QStringLiteral("Emitido"), 4000, 80, 3000, QStringLiteral("Emitido em ") + l.dataEmissao, 7));
  // The page number and page count go in as tokens inside the text, since neither is known while
  // the report is being defined.
  rodape.add(rotulo(QStringLiteral("Pagina"), z.largura - 2500, 80, 2500,
                    QStringLiteral("Pág. ") + ReportControl::PageToken + QStringLiteral(" de ") +
                        ReportControl::PageCountToken,
                    7, true));
}

} // namespace

// Fills Desenho before it is used: the formats and width come first, then the header, which
// records the columns' places, then the footer, which needs them. An empty map still gives its
// headings and zero totals as blanks.
std::shared_ptr<Report> Cria(const Limites &l, const Mapa &m, const QString &empresa, const QString &programa, int ano,
                             const Formatos &fmt) {
  auto r = std::make_shared<Report>();
  ReportDefinition &d = r->definition();
  d.caption = QStringLiteral("Mapa de Processamentos");
  d.page.orientation = QPageLayout::Landscape;
  Desenho z;
  // Negative and zero amounts of the map print as a blank.
  z.dinheiro = fmt.dinheiro + QStringLiteral("; ; ");
  z.percentagem = fmt.percentagem + QStringLiteral("; ; ");
  z.largura = d.page.printableWidth();
  cabecalhoEColunas(d, z, l, empresa, ano);
  rodapeDoMapa(d, z, m, fmt);
  rodapeDaPagina(d, z, l, programa);

  // Works on a copy, because the rates are about to be replaced by text and the caller's Mapa must
  // keep its amounts.
  QList<QVariantMap> linhas = m.linhas;
  // The rates print in the percentage format followed by "%": a zero or negative one as its blank and "%".
  for (QVariantMap &row : linhas)
    for (const char *c : {"TxSSPessoa", "TxSSEmpresa", "TxIRSPessoa"}) {
      const QString k = QString::fromLatin1(c);
      // With a percentage format of "#0.00" a rate of 11 becomes "11.00%". The text takes the
      // amount's place under the same key, which is why the columns marked porcento have no format
      // of their own.
      row.insert(k, numero(Money::fromVariant(row.value(k)), z.percentagem) + QStringLiteral("%"));
    }
  r->setRows(linhas);
  return r;
}

} // namespace MapaProcessamento
