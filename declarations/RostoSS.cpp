/*
 * Builds the sheet in code, band by band, and hands the report the rows its detail band shows.
 * Rows come either from totals in memory or from the table ResumoNetSS. Both sources give maps
 * with the same five keys, and the bound controls name those keys as their columns, so a key
 * renamed in one place must be renamed in all. The company's and contact's data become fixed label
 * text while the sheet is built, so a change in Dados afterwards needs a new report.
 */
#include "RostoSS.h"

#include "platform/db/DbConnection.h"
#include "platform/report/Report.h"

#include <algorithm>

namespace RostoSS {

namespace {

QFont letra(double pontos, bool negrito = false) {
  QFont f(QStringLiteral("Times New Roman"));
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  return f;
}

// The box height follows the letter size: 380 above 12 points, 280 otherwise, so the 8-point
// captions also get 280. Lines of text set 280 apart therefore touch without overlapping.
ReportControl rotulo(const QString &nome, int x, int y, int largura, const QString &texto, double pontos = 12,
                     bool negrito = false) {
  ReportControl c = ReportControl::label(nome, QRect(x, y, largura, pontos > 12 ? 380 : 280), texto);
  c.font = letra(pontos, negrito);
  return c;
}

// Placed at the top of its band (y 0), which suits the detail line; a field for another band has
// to be moved down after it is made. `coluna` must be one of the keys of the row maps.
ReportControl campo(const QString &nome, int x, int largura, const QString &coluna, const QString &formato = QString(),
                    bool direita = false) {
  ReportControl c = ReportControl::fieldOf(nome, QRect(x, 0, largura, 280), coluna, formato);
  c.font = letra(12);
  if (direita)
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
  return c;
}

// A frame around a block of the sheet.
ReportControl moldura(const QString &nome, const QRect &rect) {
  ReportControl c;
  c.kind = ReportControl::Kind::Rect;
  c.name = nome;
  c.rect = rect;
  c.borders = ReportControl::AllBorders;
  return c;
}

// A rule across the sheet at `y`, from `de` to `ate`, to be filled in by hand.
ReportControl regua(const QString &nome, int de, int ate, int y) {
  return ReportControl::lineOf(nome, QLine(de, y, ate, y));
}

} // namespace

QList<QVariantMap> Linhas(const QList<FicheiroSS::Total> &totais) {
  QList<FicheiroSS::Total> ordem = totais;
  // Stable, so totals of one establishment and regime that differ only in rate keep the order they
  // came in.
  std::stable_sort(ordem.begin(), ordem.end(), [](const FicheiroSS::Total &a, const FicheiroSS::Total &b) {
    return a.estab != b.estab ? a.estab < b.estab : a.codSS < b.codSS;
  });
  QList<QVariantMap> linhas;
  for (const FicheiroSS::Total &t : ordem)
    linhas << QVariantMap{{QStringLiteral("EstabEE"), t.estab},
                          {QStringLiteral("CodSS"), t.codSS},
                          {QStringLiteral("TaxaSS"), t.taxa.toVariant()},
                          {QStringLiteral("Valor"), t.valorRem.toVariant()},
                          {QStringLiteral("Pagar"), t.valorCtr.toVariant()}};
  return linhas;
}

QList<QVariantMap> LinhasDoResumo(DbConnection &cn) {
  // The columns are read below by position, so the order of the SELECT list and the value()
  // indexes must change together.
  QSqlQuery q = cn.query(QStringLiteral(
      "SELECT EstabEE, CodSS, TaxaSS, ValorRem as Valor, ValorCtr as Pagar FROM ResumoNetSS ORDER by EstabEE, CodSS "));
  QList<QVariantMap> linhas;
  // A query that failed is not active, so the caller gets an empty list, the same as for an empty
  // table. The amounts pass through Money to reach the sheet in the form Linhas gives them.
  while (q.isActive() && q.next())
    linhas << QVariantMap{{QStringLiteral("EstabEE"), q.value(0).toString()},
                          {QStringLiteral("CodSS"), q.value(1).toString()},
                          {QStringLiteral("TaxaSS"), Money::fromVariant(q.value(2)).toVariant()},
                          {QStringLiteral("Valor"), Money::fromVariant(q.value(3)).toVariant()},
                          {QStringLiteral("Pagar"), Money::fromVariant(q.value(4)).toVariant()}};
  return linhas;
}

// Tests the same two flags as FormatoDinheiro, and the two must agree or the title would name
// another currency than the amounts. `emEuros` counts only in an escudo year.
QString TituloMapa(const Dados &d) {
  return d.anoEmEscudos && !d.emEuros ? QStringLiteral("SUPORTE MAGNÉTICO - ESCUDOS")
                                      : QStringLiteral("SUPORTE MAGNÉTICO - EUROS");
}

// Only the text of the format changes and no amount is converted, so the rows must already be in
// that currency. With a price format of "#,##0", an escudo year gives "#,##0 ESC", but its euro
// model still shows cents.
QString FormatoDinheiro(const Dados &d) {
  if (!d.anoEmEscudos)
    return d.formatoPreco + QStringLiteral(" EUR");
  return d.emEuros ? QStringLiteral("#,##0.00 EUR") : d.formatoPreco + QStringLiteral(" ESC");
}

std::shared_ptr<Report> Cria(const Dados &d, const QList<QVariantMap> &linhas) {
  auto r = std::make_shared<Report>();
  ReportDefinition &def = r->definition();
  def.caption = QStringLiteral("Suporte Magnético - Segurança Social");
  def.page.orientation = QPageLayout::Portrait;
  // The sheet keeps its designed width on the user's margins (none on the right): the page's width less the
  // engine's own margins, within what the left margin leaves of the page.
  const int desenho = def.page.printableWidth();
  // Set after `desenho` is read, since the printable width depends on the margins. With a designed
  // width of 10400, a left margin that leaves 11180 keeps 10400, and one that leaves 9900 narrows
  // the sheet to 9900.
  def.page.margins = QMargins(d.margemEsquerda, d.margemTopo, 0, d.margemFundo);
  const int largura = std::min(desenho, def.page.printableWidth());
  const QString dinheiro = FormatoDinheiro(d);
  const int meio = largura / 2;

  ReportSection &cab = def.pageHeader;
  ReportControl titulo = rotulo(QStringLiteral("lblMapa"), 0, 0, largura, TituloMapa(d), 16, true);
  titulo.alignment = Qt::AlignCenter;
  cab.add(titulo);
  // The period's text is trimmed because it stands between fixed words, where stray blanks would
  // show as gaps.
  ReportControl mes = rotulo(
      QStringLiteral("lblMes"), 0, 420, largura,
      QStringLiteral("Mês de ") + d.textoPeriodo.trimmed() + QStringLiteral(" de ") + QString::number(d.ano), 12, true);
  mes.alignment = Qt::AlignCenter;
  cab.add(mes);
  // The delivery, each line with its rule to be filled in by hand, in a frame.
  cab.add(moldura(QStringLiteral("Shape1"), QRect(0, 760, meio - 100, 1200)));
  int y = 800;
  int n = 1;
  for (const char *t : {"CRSS de", "DISKETTE(s) Nº(s) ", "BANDA(s) Nº(s)", "OUTRO(s) Nº(s)"}) {
    cab.add(rotulo(QStringLiteral("lblEntrega%1").arg(n), 100, y, 2300, QString::fromUtf8(t)));
    cab.add(regua(QStringLiteral("LinhaEntrega%1").arg(n), 2400, meio - 250, y + 250));
    y += 280;
    ++n;
  }
  // The receiving office's stamp.
  cab.add(rotulo(QStringLiteral("lblRecebido"), meio, 800, meio, QStringLiteral("(RECEBIDO NO CRSS de")));
  cab.add(regua(QStringLiteral("LinhaRecebido1"), meio, largura, 1330));
  cab.add(regua(QStringLiteral("LinhaRecebido2"), meio, largura, 1580));
  cab.add(rotulo(QStringLiteral("lblEm"), meio, 1640, meio, QStringLiteral("Em __-__-____")));
  cab.add(regua(QStringLiteral("LinhaCarimbo1"), meio + 500, largura - 500, 2150));
  ReportControl carimbo =
      rotulo(QStringLiteral("lblCarimbo1"), meio, 2170, meio, QStringLiteral("(Assinatura e carimbo)"), 8);
  carimbo.alignment = Qt::AlignCenter;
  cab.add(carimbo);

  cab.add(rotulo(QStringLiteral("Label9"), 0, 2500, largura, QStringLiteral("Quadro 1 - IDENTIFICAÇÃO DO CONTRIBUINTE"),
                 12, true));
  // The frame spans 2800 to 4260 and holds five lines from 2840, the last ending at 4240.
  cab.add(moldura(QStringLiteral("Shape2"), QRect(0, 2800, largura, 1460)));
  cab.add(rotulo(QStringLiteral("lblNome"), 100, 2840, largura - 200, QStringLiteral("Nome      : ") + d.empresa));
  cab.add(rotulo(QStringLiteral("Label21"), 100, 3120, 1900, QStringLiteral(" Estabelecimento")));
  ReportControl estab = campo(QStringLiteral("Field2"), 2000, 1000, QStringLiteral("EstabEE"));
  // moveTop keeps the field's height, where setTop would stretch or shrink it.
  estab.rect.moveTop(3120);
  cab.add(estab);
  cab.add(rotulo(QStringLiteral("lblCTR"), meio, 3120, meio - 100, QStringLiteral("Cont.Nº.  : ") + d.niss));
  cab.add(rotulo(QStringLiteral("lblMora"), 100, 3400, meio - 100, QStringLiteral("Endereço  : ") + d.morada));
  cab.add(rotulo(QStringLiteral("LblFiscal"), meio, 3400, meio - 100, QStringLiteral("NºFiscal : ") + d.nif));
  cab.add(rotulo(QStringLiteral("lblLoca"), 100, 3680, meio - 100, QStringLiteral("Localidade: ") + d.localidade));
  cab.add(
      rotulo(QStringLiteral("lblActividade"), meio, 3680, meio - 100, QStringLiteral("Actividade: ") + d.actividade));
  cab.add(rotulo(QStringLiteral("lblCPostal"), 100, 3960, meio - 100, QStringLiteral("Cód.Postal: ") + d.codigoPostal));
  cab.add(rotulo(QStringLiteral("lblTel"), meio, 3960, meio - 100, QStringLiteral("Telef.    : ") + d.telefone));
  cab.add(rotulo(QStringLiteral("Label10"), 0, 4400, largura, QStringLiteral("Quadro 2 -TOTAIS / TAXA"), 12, true));
  cab.add(ReportControl::lineOf(QStringLiteral("Linha2"), QLine(0, 4750, largura, 4750)));
  cab.height = 4900;

  // Each line ruled at both sides.
  def.detail.height = 300;
  // As tall as the band, so that the side rules of successive lines join into unbroken verticals;
  // the three values of 300 change together.
  def.detail.add(ReportControl::lineOf(QStringLiteral("LinhaEsquerda"), QLine(0, 0, 0, 300)));
  def.detail.add(ReportControl::lineOf(QStringLiteral("LinhaDireita"), QLine(largura, 0, largura, 300)));
  ReportControl nss = rotulo(QStringLiteral("lblNSS"), 60, 0, 1440, d.niss);
  def.detail.add(nss);
  def.detail.add(campo(QStringLiteral("Field1"), 1550, 700, QStringLiteral("CodSS")));
  // The percent sign is a label of its own, just past the field's end at 3050.
  def.detail.add(campo(QStringLiteral("txtTaxa"), 2250, 800, QStringLiteral("TaxaSS"), d.formatoPercentagem, true));
  def.detail.add(rotulo(QStringLiteral("lblPct"), 3060, 0, 250, QStringLiteral("%")));
  def.detail.add(rotulo(QStringLiteral("Label13"), 3350, 0, 1700, QStringLiteral("Remunerações :")));
  def.detail.add(campo(QStringLiteral("txtValor"), 5050, 1900, QStringLiteral("Valor"), dinheiro, true));
  def.detail.add(rotulo(QStringLiteral("Label14"), 7000, 0, 1600, QStringLiteral(" Contribuições :")));
  // The width is what remains up to 60 short of the right rule: with a sheet of 10400 it is 1740,
  // ending at 10340. A sheet of 8660 or less would leave the field no width.
  def.detail.add(campo(QStringLiteral("txtPagar"), 8600, largura - 8660, QStringLiteral("Pagar"), dinheiro, true));

  ReportSection &fim = def.reportFooter;
  fim.height = 3000;
  fim.add(rotulo(QStringLiteral("Label23"), 5000, 100, 3000, QStringLiteral("Total de Contribuições :")));
  // The sum of the lines' contributions, in their money format.
  ReportControl total =
      ReportControl::summary(QStringLiteral("txtTotal"), QRect(8000, 100, largura - 8060, 280), QStringLiteral("Pagar"),
                             ReportControl::SummaryFunc::Sum, ReportControl::SummaryScope::Report, dinheiro);
  // Made without campo(), so the font and alignment are set here to match the detail's amounts.
  // Its box also ends 60 short of the right edge, which keeps the total under the contributions
  // column.
  total.font = letra(12);
  total.alignment = Qt::AlignRight | Qt::AlignVCenter;
  fim.add(total);
  fim.add(ReportControl::lineOf(QStringLiteral("Linha3"), QLine(0, 420, largura, 420)));
  fim.add(rotulo(QStringLiteral("Label15"), 0, 500, largura,
                 QStringLiteral("Quadro 3 - PESSOA A CONTACTAR P/ INFORMAÇÕES COMPLEMENTARES"), 12, true));
  // Holds two lines, at 820 and 1100, the second ending at 1380, 20 above the frame's foot.
  fim.add(moldura(QStringLiteral("Shape3"), QRect(0, 780, largura, 620)));
  fim.add(rotulo(QStringLiteral("lblresp"), 100, 820, largura - 200, QStringLiteral("Nome  : ") + d.responsavel));
  fim.add(rotulo(QStringLiteral("lblCargo"), 100, 1100, meio - 100, QStringLiteral("Cargo : ") + d.cargo));
  fim.add(
      rotulo(QStringLiteral("lblTelResp"), meio, 1100, meio - 100, QStringLiteral("Telef.: ") + d.telefoneResponsavel));
  ReportControl contribuinte = rotulo(QStringLiteral("Label19"), meio, 1600, meio, QStringLiteral("O Contribuinte"));
  contribuinte.alignment = Qt::AlignCenter;
  fim.add(contribuinte);
  // The space between "O Contribuinte", which ends at 1880, and this rule is left for the
  // signature and stamp.
  fim.add(regua(QStringLiteral("LinhaAssinatura"), meio + 500, largura - 500, 2360));
  ReportControl carimbo2 =
      rotulo(QStringLiteral("lblCarimbo2"), meio, 2380, meio, QStringLiteral("(Assinatura e carimbo)"), 8);
  carimbo2.alignment = Qt::AlignCenter;
  fim.add(carimbo2);
  // An invalid date gives an empty text, and the line then reads just "Em ".
  fim.add(rotulo(QStringLiteral("lblEmi"), 0, 2380, meio,
                 QStringLiteral("Em ") + d.emissao.toString(QStringLiteral("dd-MM-yyyy"))));

  // Nothing here sorts the rows, so they must come already ordered, as Linhas and LinhasDoResumo
  // give them.
  r->setRows(linhas);
  return r;
}

} // namespace RostoSS
