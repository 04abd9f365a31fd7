#include "RostoSS.h"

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

ReportControl rotulo(const QString &nome, int x, int y, int largura, const QString &texto, double pontos = 12,
                     bool negrito = false) {
  ReportControl c = ReportControl::label(nome, QRect(x, y, largura, pontos > 12 ? 380 : 280), texto);
  c.font = letra(pontos, negrito);
  return c;
}

ReportControl campo(const QString &nome, int x, int largura, const QString &coluna, const QString &formato = QString(),
                    bool direita = false) {
  ReportControl c = ReportControl::fieldOf(nome, QRect(x, 0, largura, 280), coluna, formato);
  c.font = letra(12);
  if (direita)
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
  return c;
}

} // namespace

QList<QVariantMap> Linhas(const QList<FicheiroSS::Total> &totais) {
  QList<FicheiroSS::Total> ordem = totais;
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

QString TituloMapa(const Dados &d) {
  return d.anoEmEscudos && !d.emEuros ? QStringLiteral("SUPORTE MAGNÉTICO - ESCUDOS")
                                      : QStringLiteral("SUPORTE MAGNÉTICO - EUROS");
}

QString FormatoDinheiro(const Dados &d) {
  if (!d.anoEmEscudos)
    return d.formatoPreco + QStringLiteral(" EUR");
  return d.emEuros ? QStringLiteral("#,##0.00 EUR") : d.formatoPreco + QStringLiteral(" ESC");
}

std::shared_ptr<Report> Cria(const Dados &d, const QList<FicheiroSS::Total> &totais) {
  auto r = std::make_shared<Report>();
  ReportDefinition &def = r->definition();
  def.caption = QStringLiteral("Suporte Magnético - Segurança Social");
  def.page.orientation = QPageLayout::Portrait;
  const int largura = def.page.printableWidth();
  const QString dinheiro = FormatoDinheiro(d);

  ReportSection &cab = def.pageHeader;
  cab.height = 4300;
  ReportControl titulo = rotulo(QStringLiteral("lblMapa"), 0, 0, largura, TituloMapa(d), 16, true);
  titulo.alignment = Qt::AlignCenter;
  cab.add(titulo);
  ReportControl mes = rotulo(
      QStringLiteral("lblMes"), 0, 420, largura,
      QStringLiteral("Mês de ") + d.textoPeriodo.trimmed() + QStringLiteral(" de ") + QString::number(d.ano), 12, true);
  mes.alignment = Qt::AlignCenter;
  cab.add(mes);
  const int meio = largura / 2;
  int y = 800;
  for (const char *t : {"CRSS de ________________", "DISKETTE(s) Nº(s) __________", "BANDA(s) Nº(s) __________",
                        "OUTRO(s) Nº(s) __________"}) {
    cab.add(rotulo(QStringLiteral("lblEntrega%1").arg(y), 0, y, meio - 100, QString::fromUtf8(t)));
    y += 280;
  }
  cab.add(rotulo(QStringLiteral("lblRecebido"), meio, 800, meio, QStringLiteral("(RECEBIDO NO CRSS de")));
  cab.add(rotulo(QStringLiteral("lblEm"), meio, 1360, meio, QStringLiteral("Em __-__-____")));
  cab.add(rotulo(QStringLiteral("lblCarimbo1"), meio, 1640, meio, QStringLiteral("(Assinatura e carimbo)"), 8));
  cab.add(rotulo(QStringLiteral("Label9"), 0, 2000, largura, QStringLiteral("Quadro 1 - IDENTIFICAÇÃO DO CONTRIBUINTE"),
                 12, true));
  cab.add(rotulo(QStringLiteral("lblNome"), 0, 2300, largura, QStringLiteral("Nome      : ") + d.empresa));
  cab.add(rotulo(QStringLiteral("Label21"), 0, 2580, 1800, QStringLiteral(" Estabelecimento")));
  ReportControl estab = campo(QStringLiteral("Field2"), 1800, 1000, QStringLiteral("EstabEE"));
  estab.rect.moveTop(2580);
  cab.add(estab);
  cab.add(rotulo(QStringLiteral("lblCTR"), meio, 2580, meio, QStringLiteral("Cont.Nº.  : ") + d.niss));
  cab.add(rotulo(QStringLiteral("lblMora"), 0, 2860, meio, QStringLiteral("Endereço  : ") + d.morada));
  cab.add(rotulo(QStringLiteral("LblFiscal"), meio, 2860, meio, QStringLiteral("NºFiscal : ") + d.nif));
  cab.add(rotulo(QStringLiteral("lblLoca"), 0, 3140, meio, QStringLiteral("Localidade: ") + d.localidade));
  cab.add(rotulo(QStringLiteral("lblActividade"), meio, 3140, meio, QStringLiteral("Actividade: ") + d.actividade));
  cab.add(rotulo(QStringLiteral("lblCPostal"), 0, 3420, meio, QStringLiteral("Cód.Postal: ") + d.codigoPostal));
  cab.add(rotulo(QStringLiteral("lblTel"), meio, 3420, meio, QStringLiteral("Telef.    : ") + d.telefone));
  cab.add(rotulo(QStringLiteral("Label10"), 0, 3800, largura, QStringLiteral("Quadro 2 -TOTAIS / TAXA"), 12, true));
  cab.add(ReportControl::lineOf(QStringLiteral("Linha2"), QLine(0, 4150, largura, 4150)));

  def.detail.height = 300;
  ReportControl nss = rotulo(QStringLiteral("lblNSS"), 0, 0, 1500, d.niss);
  def.detail.add(nss);
  def.detail.add(campo(QStringLiteral("Field1"), 1550, 700, QStringLiteral("CodSS")));
  def.detail.add(campo(QStringLiteral("txtTaxa"), 2250, 800, QStringLiteral("TaxaSS"), d.formatoPercentagem, true));
  def.detail.add(rotulo(QStringLiteral("lblPct"), 3060, 0, 250, QStringLiteral("%")));
  def.detail.add(rotulo(QStringLiteral("Label13"), 3350, 0, 1700, QStringLiteral("Remunerações :")));
  def.detail.add(campo(QStringLiteral("txtValor"), 5050, 1900, QStringLiteral("Valor"), dinheiro, true));
  def.detail.add(rotulo(QStringLiteral("Label14"), 7000, 0, 1600, QStringLiteral(" Contribuições :")));
  def.detail.add(campo(QStringLiteral("txtPagar"), 8600, largura - 8600, QStringLiteral("Pagar"), dinheiro, true));

  Money soma;
  for (const FicheiroSS::Total &t : totais)
    soma += t.valorCtr;
  ReportSection &fim = def.reportFooter;
  fim.height = 3000;
  fim.add(rotulo(QStringLiteral("Label23"), 5000, 100, 3000, QStringLiteral("Total de Contribuições :")));
  ReportControl total = rotulo(QStringLiteral("txtTotal"), 8000, 100, largura - 8000,
                               soma.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')) +
                                   (d.anoEmEscudos && !d.emEuros ? QStringLiteral(" ESC") : QStringLiteral(" EUR")));
  total.alignment = Qt::AlignRight | Qt::AlignVCenter;
  fim.add(total);
  fim.add(ReportControl::lineOf(QStringLiteral("Linha3"), QLine(0, 420, largura, 420)));
  fim.add(rotulo(QStringLiteral("Label15"), 0, 500, largura,
                 QStringLiteral("Quadro 3 - PESSOA A CONTACTAR P/ INFORMAÇÕES COMPLEMENTARES"), 12, true));
  fim.add(rotulo(QStringLiteral("lblresp"), 0, 800, largura, QStringLiteral("Nome  : ") + d.responsavel));
  fim.add(rotulo(QStringLiteral("lblCargo"), 0, 1080, meio, QStringLiteral("Cargo : ") + d.cargo));
  fim.add(rotulo(QStringLiteral("lblTelResp"), meio, 1080, meio, QStringLiteral("Telef.: ") + d.telefoneResponsavel));
  fim.add(rotulo(QStringLiteral("Label19"), meio, 1600, meio, QStringLiteral("O Contribuinte")));
  fim.add(rotulo(QStringLiteral("lblAssina"), meio, 2100, meio, QStringLiteral("__________________________")));
  fim.add(rotulo(QStringLiteral("lblCarimbo2"), meio, 2380, meio, QStringLiteral("(Assinatura e carimbo)"), 8));
  fim.add(rotulo(QStringLiteral("lblEmi"), 0, 2380, meio,
                 QStringLiteral("Em ") + d.emissao.toString(QStringLiteral("dd-MM-yyyy"))));

  r->setRows(Linhas(totais));
  return r;
}

} // namespace RostoSS
