/*
 * Builds a report with one group per printed copy of a slip and finishes its texts as the bands
 * are laid out. The constructor takes the query and its values from the print job, then constroi
 * places the controls of header, detail and footer once; format later looks them up by name while
 * the report runs. ordenado_ chooses the variant in both places, so the two must agree on which
 * controls exist. previsao_ is carried across bands: cleared by the header, added to by the rows,
 * printed by the footer.
 */
#include "arRecVenc.h"

#include "clsImpRec.h"

#include "platform/report/ReportFormat.h"

namespace {

// Only the SQL text is used from this call; the constructor drops the values left in v and fetches
// them again through valores. Both calls must pass ConstroiSQL the same flags, or the text and its
// values could stop matching.
QString consulta(clsImpRec &job, QVariantList &v) {
  return job.ConstroiSQL(false, false, false, v);
}

QVariantList valores(clsImpRec &job) {
  QVariantList v;
  job.ConstroiSQL(false, false, false, v);
  return v;
}

QFont letra(double pontos, bool negrito = false, bool italico = false) {
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(pontos);
  f.setBold(negrito);
  f.setItalic(italico);
  return f;
}

ReportControl rotulo(const char *nome, int x, int y, int w, int h, const QString &texto, const QFont &f,
                     Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
  ReportControl c = ReportControl::label(QString::fromLatin1(nome), QRect(x, y, w, h), texto);
  c.font = f;
  c.alignment = a;
  return c;
}

ReportControl campo(const char *nome, int x, int y, int w, int h, const char *coluna, const QFont &f,
                    const QString &formato = QString(), Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
  ReportControl c =
      ReportControl::fieldOf(QString::fromLatin1(nome), QRect(x, y, w, h), QString::fromLatin1(coluna), formato);
  c.font = f;
  c.alignment = a;
  return c;
}

// The width the rows are laid out against: right-hand controls end on it, as NumRecibo does with
// 9650 + 1122 = 10772.
constexpr int kLargura = 10772;

} // namespace

// The members are set before constroi runs, because it gives moeda_ to the money fields and
// branches on ordenado_. The lambda is called on the spot, so its reference to job is not kept.
arRecVenc::arRecVenc(clsImpRec &job, bool ordenado)
    : RelatorioRecibos(
          job.AdoCn(),
          [&job] {
            QVariantList v;
            return consulta(job, v);
          }(),
          valores(job)),
      ordenado_(ordenado), moeda_(job.Contexto().FormatoMoeda), quantidade_(job.Contexto().FormatoQuantidade) {
  constroi(job.Contexto());
}

void arRecVenc::constroi(const ContextoRecibos &ctx) {
  ReportDefinition &d = definition();
  d.caption = QStringLiteral("Recibos de Funcionários");
  d.page.orientation = QPageLayout::Portrait;
  d.page.margins = QMargins(ctx.LeftMargin, ctx.TopMargin, 0, 560);
  const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;

  ReportGroup g;
  g.name = QStringLiteral("GroupHeader1");
  g.field = QStringLiteral("CTR");
  ReportSection &h = g.header;
  h.name = QStringLiteral("GroupHeader1");
  h.newPage = ReportSection::NewPage::Before; // each copy on a page of its own
  h.height = 2250;
  // The company.
  const bool esp = ordenado_;
  h.add(rotulo("EmpNome", 0, 0, 6000, 300, ctx.Empresa, letra(12, true)));
  h.add(rotulo("EmpNome2", 0, 300, 6000, 230, esp ? ctx.Instalacao2 : ctx.Empresa2, letra(8.5, false, true)));
  // y runs down the company block in steps of 200. The locality row exists only in the standard
  // slip, so the tax number lands at 1340 there and at 1140 in the other; both end above the rule
  // at 1600.
  int y = 540;
  h.add(rotulo("EmpMorada", 0, y, 6000, 200, ctx.Morada, letra(8)));
  y += 200;
  if (!esp) {
    h.add(rotulo("EmpLocal", 0, y, 6000, 200, ctx.Localidade, letra(8)));
    y += 200;
  }
  h.add(rotulo("EmpCPostal", 0, y, 6000, 200, ctx.CPostal, letra(8)));
  y += 200;
  h.add(rotulo("EmpTelefone", 0, y, 6000, 200, esp ? ctx.InstalacaoTelefone : ctx.Telefone, letra(8)));
  y += 200;
  h.add(rotulo("EmpNCtr", 0, y, 6000, 200, QStringLiteral("NºContribuinte: ") + ctx.NContribuinte, letra(8)));
  // The slip.
  h.add(
      rotulo("lblTitulo", 6100, 0, 3400, 300, QStringLiteral("Recibo de Remunerações nº "), letra(12, true), direita));
  h.add(campo("NumRecibo", 9650, 0, 1122, 300, "NumRecibo", letra(12, true)));
  h.add(campo("myPeriodo", 6100, 380, 4672, 260, "myPeriodo", letra(10, false, true), QString(), direita));
  h.add(rotulo("lblVia", 6100, 660, 4672, 200, QString(), letra(8), direita));
  h.add(campo("Registo", 6100, 860, 4672, 200, "Registo", letra(8), QString(), direita));
  // The employee.
  h.add(ReportControl::lineOf(QStringLiteral("Linha1"), QLine(0, 1600, kLargura, 1600)));
  h.add(rotulo("lblNome", 0, 1640, 800, 230, QStringLiteral("NOME :"), letra(9, true)));
  h.add(campo("NomePessoa", 800, 1640, 4600, 230, "NomePessoa", letra(8)));
  h.add(rotulo("lblNum", 5550, 1640, 350, 230, QStringLiteral("Nº"), letra(9, true)));
  h.add(campo("CodPessoa", 5900, 1640, 900, 230, "CodPessoa", letra(8)));
  h.add(rotulo("lblCategoria", 6800, 1640, 1150, 230, QStringLiteral("Categoria:"), letra(9, true)));
  h.add(campo("DescCategoria", 7950, 1640, 2822, 230, "DescCategoria", letra(8)));
  h.add(ReportControl::lineOf(QStringLiteral("Linha2"), QLine(0, 1900, kLargura, 1900)));
  h.add(rotulo("lblNif", 0, 1940, 1500, 230, QStringLiteral("Nº Contribuinte :"), letra(8.5, true)));
  h.add(campo("CTRPessoa", 1600, 1940, 950, 230, "CTRPessoa", letra(8)));
  h.add(rotulo("lblNiss", 2550, 1940, 1500, 230, QStringLiteral("Nº Benificiário :"), letra(8.5, true)));
  h.add(campo("NumBenefPessoa", 4050, 1940, 1100, 230, "NumBenefPessoa", letra(8)));
  h.add(rotulo("lblApolice", 5250, 1940, 1000, 230, QStringLiteral("Nº Apólice :"), letra(8.5, true)));
  h.add(rotulo("Apolice", 6250, 1940, 1150, 230, esp ? ctx.InstalacaoConservatoria : ctx.Conservatoria, letra(8)));
  h.add(rotulo("lblVencimento", 7400, 1940, 1650, 230, QStringLiteral("Vencimento Base :"), letra(8.5, true)));
  h.add(campo("VencBasePessoa", 9050, 1940, 1722, 230, "VencBasePessoa", letra(8), moeda_, direita));
  h.add(ReportControl::lineOf(QStringLiteral("Linha3"), QLine(0, 2200, kLargura, 2200)));

  // The lines.
  ReportSection &det = d.detail;
  det.name = QStringLiteral("Detail");
  det.height = 230;
  det.add(campo("DescRemLinha", 100, 0, 4800, 230, "DescRemLinha", letra(8)));
  det.add(campo("ValDiaRem", 5000, 0, 1300, 230, "ValDiaRem", letra(8), moeda_, direita));
  // Added without a number format, like HorasRem and ValorRem below, because format() writes these
  // texts itself with their unit or parentheses.
  det.add(campo("DiasRem", 6350, 0, 1400, 230, "DiasRem", letra(8), QString(), direita));
  det.add(campo("HorasRem", 7800, 0, 1400, 230, "HorasRem", letra(8), QString(), direita));
  det.add(campo("ValorRem", 9250, 0, 1522, 230, "ValorRem", letra(8), QString(), direita));

  // The totals.
  ReportSection &f = g.footer;
  f.name = QStringLiteral("GroupFooter1");
  f.height = 1550;
  ReportControl caixa;
  caixa.kind = ReportControl::Kind::Rect;
  caixa.name = QStringLiteral("Caixa");
  caixa.rect = QRect(0, 80, kLargura, 820);
  caixa.borders = ReportControl::AllBorders;
  f.add(caixa);
  struct Total {
    const char *nome, *coluna, *titulo;
  } const totais[] = {
      {"TSujSS", "TSujSS", "Total Sujeito SS"},
      {"TSujIRS", "TSujIRS", "Total Sujeito IRS"},
      {"TNaoSujSS", "TNaoSujSS", "Total não Sujeito SS"},
      {"TNaoSujIRS", "TNaoSujIRS", "Total não Sujeito IRS"},
      {"TDescontos", "TDescontos", "Total Descontos"},
      {"TAbonos", "TAbonos", "Total Abonos"},
      {"TotalNaoOficial", "TotalNaoOficial", "Total Descontos Não Oficiais"},
  };
  // Eight columns: seven totals and the net amount. Integer division gives 1346, so x is 9422
  // after the totals and the net amount takes what is left, 10772 - 9422 - 80 = 1270 against 1266
  // for the others.
  const int coluna = kLargura / 8;
  int x = 0;
  for (const Total &t : totais) {
    ReportControl &r = f.add(rotulo(t.nome, x + 40, 100, coluna - 80, 370, QString::fromUtf8(t.titulo), letra(8)));
    // The caption gives up the plain name, which belongs to the amount field added next.
    r.name = QStringLiteral("lbl") + QString::fromLatin1(t.nome);
    r.wordWrap = true;
    f.add(campo(t.nome, x + 40, 480, coluna - 80, 220, t.coluna, letra(8), moeda_, direita));
    x += coluna;
  }
  f.add(rotulo("lblReceber", x + 40, 110, coluna - 80, 230, QStringLiteral("A Receber"), letra(8.5, true)));
  if (ordenado_)
    // Between the caption and the net amount.
    f.add(rotulo("Previsao", x + 40, 340, kLargura - x - 80, 140, QString(), letra(6.5), direita));
  f.add(rotulo("Liquido", x + 40, 480, kLargura - x - 80, 220, QString(), letra(8), direita));
  f.add(ReportControl::lineOf(QStringLiteral("Linha4"), QLine(0, 960, kLargura, 960)));
  f.add(rotulo("lblAplicacao", 6000, 980, kLargura - 6000, 200, ctx.NomeAplicacao, letra(7, false, true), direita));
  f.add(rotulo("lblRecebi", 0, 1200, 1200, 300, QStringLiteral("Recebi :"), letra(12, true)));
  f.add(ReportControl::lineOf(QStringLiteral("Assinatura"), QLine(1300, 1450, kLargura, 1450)));
  // Copies the group in, so header and footer must be complete by now: h and f refer to the local
  // g, not to this copy.
  d.groups = {g};
}

void arRecVenc::format(ReportFormatEvent &e) {
  using Band = ReportFormatEvent::Band;
  // A value that toMoney cannot convert counts as zero, so the sums and tests below need no empty
  // case.
  const auto dinheiro = [&e](const char *coluna) {
    return ReportFormat::toMoney(e.value(QString::fromLatin1(coluna))).value_or(Money());
  };
  switch (e.band()) {
  case Band::GroupHeader: {
    // Without this reset the forecasts of the previous copy would be counted in this one.
    previsao_ = Money();
    e.control(QStringLiteral("lblVia"))->text =
        e.value(QStringLiteral("OrdemRec")).toInt() == 1 ? QStringLiteral("ORIGINAL") : QStringLiteral("DUPLICADO");
    ReportControl *p = e.control(QStringLiteral("myPeriodo"));
    p->text = QStringLiteral("Referente a ") + p->text;
    ReportControl *r = e.control(QStringLiteral("Registo"));
    const QString data = e.value(QStringLiteral("Registo")).toString().trimmed();
    // Rearranges a date such as 2024-03-05 into 05-03-2024 by position. Only the length and the
    // first hyphen are tested; other text prints trimmed but otherwise unchanged.
    r->text = data.size() == 10 && data.at(4) == QLatin1Char('-')
                  ? data.mid(8, 2) + QLatin1Char('-') + data.mid(5, 2) + QLatin1Char('-') + data.left(4)
                  : data;
    break;
  }
  case Band::Detail: {
    const Money unit = dinheiro("ValDiaRem"), dias = dinheiro("DiasRem"), horas = dinheiro("HorasRem");
    Money valor = dinheiro("ValorRem");
    // Type 0 is a remuneration, and an empty type counts as one because toInt gives 0; other types
    // are handled as discounts.
    const bool remuneracao = e.value(QStringLiteral("TipoRemLinha")).toInt() == 0;
    e.control(QStringLiteral("ValDiaRem"))->visible = !unit.isZero();
    ReportControl *cd = e.control(QStringLiteral("DiasRem"));
    cd->visible = !dias.isZero();
    cd->text = ReportFormat::format(dias.toVariant(), quantidade_) +
               (ordenado_ ? QStringLiteral(" D") : QStringLiteral(" Dia(s)"));
    ReportControl *ch = e.control(QStringLiteral("HorasRem"));
    ch->visible = !horas.isZero();
    ch->text = ReportFormat::format(horas.toVariant(), quantidade_) +
               (ordenado_ ? QStringLiteral(" H") : QStringLiteral(" Hora(s)"));
    // A discount never prints as a positive amount.
    if (!remuneracao && valor > Money())
      valor = -valor;
    ReportControl *cv = e.control(QStringLiteral("ValorRem"));
    // The sign is settled before this, so value and text agree: a discount of 25 becomes -25, and
    // one already at -25 stays so.
    cv->value = valor.toVariant();
    cv->text = ReportFormat::format(cv->value, moeda_);
    // A remuneration with a unit value but no amount gets a forecast: 0 days and 8 hours at 5 give
    // 40, shown in parentheses and added to previsao_. Only the text changes; the control's value
    // stays zero.
    if (ordenado_ && remuneracao && valor.isZero() && unit > Money()) {
      const Money previsto = (dias + horas).multiply(unit);
      previsao_ += previsto;
      cv->text = QLatin1Char('(') + ReportFormat::format(previsto.toVariant(), moeda_) + QLatin1Char(')');
    }
    break;
  }
  case Band::GroupFooter: {
    // Total earnings less both kinds of discount, for example 1000 - (200 + 50) = 750. It is taken
    // from the total columns, not from the lines printed above, so the forecast does not enter it.
    const Money liquido = dinheiro("TAbonos") - (dinheiro("TDescontos") + dinheiro("TotalNaoOficial"));
    e.control(QStringLiteral("Liquido"))->text = ReportFormat::format(liquido.toVariant(), moeda_);
    if (ordenado_)
      e.control(QStringLiteral("Previsao"))->text =
          QLatin1Char('(') + ReportFormat::format(previsao_.toVariant(), moeda_) + QLatin1Char(')');
    break;
  }
  default:
    break;
  }
}
