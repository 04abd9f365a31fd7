#include "MapaReclass.h"

#include "core/RotinasSalarios.h"
#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportFormatEvent.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <iterator>

namespace MapaReclass {

namespace {

QString taxa(Money m) {
  return QLocale().toString(m.toDouble()) + QStringLiteral(" %");
}

ReportControl campo(const char *nome, int x, int largura, int altura, const char *coluna, double pontos,
                    const QString &formato = QString(), bool direita = false) {
  ReportControl c = ReportControl::fieldOf(QString::fromLatin1(nome), QRect(x, 0, largura, altura),
                                           QString::fromLatin1(coluna), formato);
  c.font = QFont(QStringLiteral("Arial"));
  c.font.setPointSizeF(pontos);
  if (direita)
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
  return c;
}

// A shaded box under the texts of a band.
ReportControl caixa(const char *nome, const QRect &r) {
  ReportControl c;
  c.kind = ReportControl::Kind::Rect;
  c.name = QString::fromLatin1(nome);
  c.rect = r;
  c.backColor = QColor(217, 217, 217);
  c.borders = ReportControl::AllBorders;
  return c;
}

ReportControl rotulo(const char *nome, int x, int y, int largura, const QString &texto, double pontos = 8,
                     bool negrito = false) {
  ReportControl c = ReportControl::label(QString::fromLatin1(nome), QRect(x, y, largura, 240), texto);
  c.font = QFont(QStringLiteral("Arial"));
  c.font.setPointSizeF(pontos);
  c.font.setBold(negrito);
  return c;
}

} // namespace

QString Parametros::TextoLimites() const {
  QString t = QStringLiteral("Do Recibo nº[%1] a [%2]").arg(reciboInicial).arg(reciboFinal);
  const std::pair<const Intervalo *, const char *> intervalos[] = {{&funcionario, ", Do Funcionário nº["},
                                                                   {&centroCusto, ", Do C.Custo ["},
                                                                   {&centroAnalitico, ", Do C.Analítico ["}};
  for (const auto &[i, prefixo] : intervalos)
    if (i->activo)
      t += QString::fromUtf8(prefixo) + i->de + QStringLiteral("] a [") + i->ate + QLatin1Char(']');
  return t;
}

namespace {
// An amount as the money format prints it: rounded, half up, to the format's decimals.
Money impresso(Money valor, const QString &formato) {
  const QString f = formato.trimmed().isEmpty() ? QStringLiteral("#,##0.00") : formato.section(QLatin1Char(';'), 0, 0);
  const qsizetype ponto = f.indexOf(QLatin1Char('.'));
  int casas = 0;
  for (qsizetype i = ponto + 1; ponto >= 0 && i < f.size() && (f.at(i) == u'0' || f.at(i) == u'#'); ++i)
    ++casas;
  return valor.rounded(std::min(casas, Money::Scale), Money::Rounding::HalfUp);
}
} // namespace

Money Liquido(Money total, Money irs, Money ss) {
  return total - irs - ss;
}

QString TextoEstado(int estado) {
  return estado == 0   ? QStringLiteral("Aberto")
         : estado == 1 ? QStringLiteral("Processado")
                       : QStringLiteral("Encerrado");
}

QString Titulo(int periodo, int ano) {
  return QStringLiteral("Remunerações Reclassificadas no Período ") + CV2004RotinasBase::NomeDoMes(periodo).toUpper() +
         QStringLiteral(" de ") + QString::number(ano);
}

bool Linhas(DbConnection &cn, const Parametros &p, QList<QVariantMap> &linhas, QString &erro) {
  linhas.clear();
  QString sql = QStringLiteral(
      "SELECT Recibos.NumRecibo, L.NumPessoa, L.NomePessoa, L.CodRem, L.DescCodRem, L.CodCentroAnalitico, "
      "L.NDiasRecl, L.NHorasRecl, L.VUniRecl, L.VTotalRecl, ResumoRecibo.TxIRSPessoa, ResumoRecibo.TxSSPessoa, "
      "ResumoRecibo.TotalSSPessoa, ResumoRecibo.TotalIRS, Recibos.EstadoRecibo, L.CodCCusto "
      "FROM Recibos LEFT JOIN (SELECT Reclassificado.NumRecibo, Reclassificado.NumPeriodo, Funcionario.NumPessoa, "
      "Funcionario.NomePessoa, Reclassificado.CodRem, CodRemuneracoes.DescCodRem, "
      "CentroAnalitico.CodCentroAnalitico, Reclassificado.NDiasRecl, Reclassificado.NHorasRecl, "
      "Reclassificado.VUniRecl, Reclassificado.VTotalRecl, CCusto.CodCCusto FROM Reclassificado "
      "LEFT JOIN Funcionario ON Reclassificado.IdPessoa = Funcionario.IdPessoa "
      "LEFT JOIN CodRemuneracoes ON Reclassificado.IdCodRem = CodRemuneracoes.IdCodRem "
      "LEFT JOIN CentroAnalitico ON Reclassificado.IdCategoria = CentroAnalitico.IdCentroAnalitico "
      "LEFT JOIN CCusto ON Reclassificado.IdCCusto = CCusto.IdCCusto) AS L "
      "ON Recibos.NumRecibo = L.NumRecibo AND Recibos.NumPeriodo = L.NumPeriodo "
      "LEFT JOIN ResumoRecibo ON Recibos.IdRecibo = ResumoRecibo.IdRecibo "
      "WHERE Recibos.NumPeriodo = ? AND Recibos.NumRecibo >= ? AND Recibos.NumRecibo <= ?");
  QVariantList valores{p.periodo, p.reciboInicial, p.reciboFinal};
  const std::pair<const Parametros::Intervalo *, const char *> intervalos[] = {
      {&p.funcionario, "L.NumPessoa"}, {&p.centroCusto, "L.CodCCusto"}, {&p.centroAnalitico, "L.CodCentroAnalitico"}};
  for (const auto &[i, coluna] : intervalos)
    if (i->activo)
      // Each bound a text literal, its apostrophes "´" as the program stores codes.
      sql += QStringLiteral(" AND %1 >= %2 AND %1 <= %3")
                 .arg(QLatin1String(coluna), CV2004RotinasBase::SqlTexto(i->de.trimmed()),
                      CV2004RotinasBase::SqlTexto(i->ate.trimmed()));
  sql += QStringLiteral(" ORDER BY Recibos.NumRecibo, L.CodRem, L.CodCCusto, L.CodCentroAnalitico");
  QSqlQuery q;
  if (!cn.query(q, sql, valores)) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    QVariantMap l;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
      l.insert(r.fieldName(i), q.value(i));
    // Read back under the names the report's fields use, whatever case the engine gives.
    QVariantMap n;
    for (const QString &c :
         {QStringLiteral("NumRecibo"), QStringLiteral("NumPessoa"), QStringLiteral("NomePessoa"),
          QStringLiteral("CodRem"), QStringLiteral("DescCodRem"), QStringLiteral("CodCentroAnalitico"),
          QStringLiteral("NDiasRecl"), QStringLiteral("NHorasRecl"), QStringLiteral("VUniRecl"),
          QStringLiteral("VTotalRecl"), QStringLiteral("TxIRSPessoa"), QStringLiteral("TxSSPessoa"),
          QStringLiteral("TotalSSPessoa"), QStringLiteral("TotalIRS"), QStringLiteral("EstadoRecibo"),
          QStringLiteral("CodCCusto")})
      n.insert(c, q.value(r.indexOf(c) >= 0 ? r.indexOf(c) : r.indexOf(c.toLower())));
    linhas << n;
  }
  // Each slip's totals, exact, on every one of its rows (the footer prints them).
  for (int i = 0; i < linhas.size();) {
    int j = i;
    Money total;
    while (j < linhas.size() &&
           linhas.at(j).value(QStringLiteral("NumRecibo")) == linhas.at(i).value(QStringLiteral("NumRecibo"))) {
      total += Money::fromVariant(linhas.at(j).value(QStringLiteral("VTotalRecl")));
      ++j;
    }
    const QVariantMap &primeira = linhas.at(i);
    // A slip without its summary prints its discounts empty.
    const QVariant irsLido = primeira.value(QStringLiteral("TotalIRS"));
    const QVariant ssLido = primeira.value(QStringLiteral("TotalSSPessoa"));
    const Money irs = Money::fromVariant(irsLido);
    const Money ss = Money::fromVariant(ssLido);
    // The net of the amounts as printed, so that it agrees with the paper.
    const Money liquido =
        Liquido(impresso(total, p.formatoMoeda), impresso(irs, p.formatoMoeda), impresso(ss, p.formatoMoeda));
    for (int k = i; k < j; ++k) {
      QVariantMap &l = linhas[k];
      l.insert(QStringLiteral("TOTAL"), total.toDouble());
      l.insert(QStringLiteral("IRS"), irsLido.isNull() ? QVariant() : QVariant(irs.toDouble()));
      l.insert(QStringLiteral("SS"), ssLido.isNull() ? QVariant() : QVariant(ss.toDouble()));
      l.insert(QStringLiteral("LIQUIDO"), liquido.toDouble());
      l.insert(QStringLiteral("TAXAIRS"), taxa(Money::fromVariant(primeira.value(QStringLiteral("TxIRSPessoa")))));
      l.insert(QStringLiteral("TAXASS"), taxa(Money::fromVariant(primeira.value(QStringLiteral("TxSSPessoa")))));
      l.insert(QStringLiteral("ESTADO"), TextoEstado(primeira.value(QStringLiteral("EstadoRecibo")).toInt()));
    }
    i = j;
  }
  return true;
}

std::shared_ptr<Report> Cria(const Parametros &p, const QList<QVariantMap> &linhas, const QString &empresa,
                             const QString &programa, int ano) {
  auto r = std::make_shared<Report>();
  ReportDefinition &d = r->definition();
  d.caption = QStringLiteral("Remunerações Reclassificadas no Período");
  d.page.orientation = QPageLayout::Portrait;
  d.page.margins = QMargins(p.margemEsquerda, p.margemSuperior, 0, p.margemInferior);
  const int largura = d.page.printableWidth();
  const QString dinheiro = p.formatoMoeda.trimmed().isEmpty() ? QStringLiteral("#,##0.00") : p.formatoMoeda;
  const QString dias = (p.formatoPercentagem.trimmed().isEmpty() ? QStringLiteral("#,##0.00") : p.formatoPercentagem) +
                       QStringLiteral("; ; ");

  ReportSection &cabecalho = d.pageHeader;
  cabecalho.height = 1300;
  cabecalho.add(rotulo("Empresa", 0, 0, 6000, empresa));
  ReportControl titulo = rotulo("Titulo", largura - 3000, 0, 3000, QStringLiteral("Reclassificações"));
  titulo.alignment = Qt::AlignRight | Qt::AlignVCenter;
  cabecalho.add(titulo);
  ReportControl principal = rotulo("lblprincipal", 0, 300, largura, Titulo(p.periodo, ano), 12, true);
  principal.alignment = Qt::AlignCenter;
  principal.rect.setHeight(320);
  cabecalho.add(principal);
  ReportControl limites = rotulo("limites", 0, 650, largura, p.TextoLimites());
  limites.alignment = Qt::AlignCenter;
  cabecalho.add(limites);
  const std::pair<const char *, int> colunas[] = {{"NºRecibo", 0},          {"NºFunc.", 822},      {"Nome", 1531},
                                                  {"Cód.", 3090},           {"Remuneração", 3628}, {"C.Custo", 5669},
                                                  {"C.Analitico", 6548},    {"Dias", 7427},        {"Horas", 7965},
                                                  {"Valor Unitário", 8532}, {"Valor Total", 9638}};
  cabecalho.add(caixa("CaixaColunas", QRect(0, 980, largura, 280)));
  int n = 0;
  for (const auto &[texto, x] : colunas) {
    ReportControl c =
        rotulo(QStringLiteral("Coluna%1").arg(n++).toLatin1().constData(), x, 1000, 1000, QString::fromUtf8(texto));
    // The last heading centred.
    if (n == int(std::size(colunas)))
      c.alignment = Qt::AlignCenter;
    cabecalho.add(c);
  }

  ReportGroup recibo;
  recibo.name = QStringLiteral("GroupHeader1");
  recibo.field = QStringLiteral("NumRecibo");
  recibo.header.name = QStringLiteral("GroupHeader1");
  recibo.header.height = 240;
  recibo.header.add(campo("NumRecibo", 0, 800, 240, "NumRecibo", 7));
  recibo.header.add(campo("NumPessoa", 822, 700, 240, "NumPessoa", 7));
  recibo.header.add(campo("NomePessoa", 1531, 1550, 240, "NomePessoa", 6));
  recibo.footer.name = QStringLiteral("GroupFooter1");
  recibo.footer.height = 1080;
  recibo.footer.add(ReportControl::lineOf(QStringLiteral("Linha1"), QLine(3090, 0, largura, 0)));
  recibo.footer.add(caixa("CaixaLiquido", QRect(5300, 780, largura - 5300, 280)));
  const auto linhaRodape = [&](const char *rot, const char *texto, int y, const char *taxaCampo, const char *valor) {
    recibo.footer.add(rotulo(rot, 5386, y, 1900, QString::fromUtf8(texto), 7));
    if (taxaCampo)
      recibo.footer.add(campo(taxaCampo, 7342, 1000, 240, taxaCampo, 7)).rect.moveTop(y);
    recibo.footer.add(campo(valor, 8538, 1100, 240, valor, 7, dinheiro, true)).rect.moveTop(y);
  };
  linhaRodape("lblTotais", "Totais :", 60, nullptr, "TOTAL");
  linhaRodape("lblIRS", "Desconto IRS :", 300, "TAXAIRS", "IRS");
  linhaRodape("lblSS", "Desconto SS :", 540, "TAXASS", "SS");
  // A line between the discounts and the net's box.
  recibo.footer.add(ReportControl::lineOf(QStringLiteral("Linha2"), QLine(5300, 770, largura, 770)));
  linhaRodape("lblLiquido", "Liquido a Receber", 800, nullptr, "LIQUIDO");
  // The slip's state, turned to read upwards, left of the labels.
  ReportControl estado = campo("Processados", 4900, 1000, 400, "ESTADO", 7);
  estado.font.setBold(true);
  estado.rect = QRect(4900, 60, 400, 1000);
  estado.alignment = Qt::AlignCenter;
  estado.angle = 900;
  recibo.footer.add(estado);
  d.groups << recibo;

  d.detail.height = 195;
  d.detail.add(campo("CodRem", 3090, 560, 195, "CodRem", 6));
  d.detail.add(campo("DescCodRem", 3657, 2000, 195, "DescCodRem", 5.5));
  d.detail.add(campo("CodCCusto", 5669, 860, 195, "CodCCusto", 6));
  d.detail.add(campo("CodCentroAnalitico", 6540, 880, 195, "CodCentroAnalitico", 6));
  d.detail.add(campo("NDiasRecl", 7425, 540, 195, "NDiasRecl", 6, dias, true));
  d.detail.add(campo("NHorasRecl", 7971, 560, 195, "NHorasRecl", 6, dias, true));
  d.detail.add(campo("VUniRecl", 8545, 1000, 195, "VUniRecl", 6, dinheiro, true));
  d.detail.add(campo("VTotalRecl", 9645, 1000, 195, "VTotalRecl", 6, dinheiro, true));

  ReportSection &rodape = d.pageFooter;
  rodape.height = 990;
  rodape.add(ReportControl::lineOf(QStringLiteral("LinhaRodape"), QLine(0, 0, largura, 0)));
  rodape.add(rotulo("Programa", 0, 100, 3000, programa));
  rodape.add(rotulo("Emitido", 4000, 100, 3000, QStringLiteral("Emitido em ") + p.dataEmissao));
  ReportControl pagina = rotulo("Pagina", largura - 2500, 100, 2500,
                                QStringLiteral("Pág. ") + ReportControl::PageToken + QStringLiteral(" de ") +
                                    ReportControl::PageCountToken);
  pagina.alignment = Qt::AlignRight | Qt::AlignVCenter;
  rodape.add(pagina);

  r->setRows(linhas);
  // Each slip after the first on a page of its own, when asked.
  auto primeiro = std::make_shared<bool>(true);
  const bool salto = p.saltoPorRecibo;
  r->setFormatHandler([primeiro, salto](ReportFormatEvent &e) {
    if (e.band() != ReportFormatEvent::Band::GroupHeader || e.repeated())
      return;
    e.section().newPage = salto && !*primeiro ? ReportSection::NewPage::Before : ReportSection::NewPage::None;
    *primeiro = false;
  });
  return r;
}

} // namespace MapaReclass
