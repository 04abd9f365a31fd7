#include "ar2004ListaCfgMapa.h"
#include "platform/sys/FormaData.h"

#include "ControlosObjecto.h"
#include "ExecucaoListagem.h"
#include "ExpressaoListagem.h"
#include "ListagemConfirmacao.h"
#include "SimbolosListagem.h"
#include "core/RotinasExtenso.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasQR.h"
#include "core/RotinasSql.h"

#include "platform/report/ReportFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace ControlosObjecto;

namespace {

// A page counter: running over the report it prints the page number,
// otherwise the page count, through its format ("\"Pag. \"#": the quoted
// text, then the number).
QString textoPaginas(const ObjectoListagem &o) {
  const QString numero = o.totaisResumo != 0 ? ReportControl::PageToken : ReportControl::PageCountToken;
  if (!o.formato.contains(QLatin1Char('#')))
    return numero;
  QString r;
  bool citado = false, posto = false;
  for (const QChar c : o.formato) {
    if (c == QLatin1Char('"'))
      citado = !citado;
    else if (citado)
      r += c;
    else if (c == QLatin1Char('#')) {
      if (!posto)
        r += numero;
      posto = true;
    } else
      r += c;
  }
  return r;
}

constexpr int ReservaSimbolos = 8000;
constexpr int MaximoBarras = 4;
// Picture files a design without QR codes prints at most.
constexpr qint64 LimiteImagem = 200000;

// A value that is no text as the regional settings write it: a number with
// the locale's decimal separator and no groups, a date in the short form (a
// time after it when it has one); a text, a whole number or a flag as it is.
// `tipo` is the column's: a decimal column the driver hands over as text is
// still a number.
QString textoRegional(const QVariant &v, QMetaType tipo = {}) {
  if (!v.isValid() || v.isNull())
    return QString();
  const int id = v.metaType().id();
  if (id == QMetaType::QDate)
    return FormaData::texto(v.toDate());
  if (id == QMetaType::QDateTime) {
    const QDateTime d = v.toDateTime();
    const QString dia = FormaData::texto(d.date());
    return d.time() == QTime(0, 0) ? dia : dia + QLatin1Char(' ') + d.time().toString(QStringLiteral("HH:mm:ss"));
  }
  if (id == QMetaType::Double || id == QMetaType::Float || id == qMetaTypeId<Money>())
    return ReportFormat::plain(v);
  if (id == QMetaType::QString && (tipo.id() == QMetaType::Double || tipo.id() == QMetaType::Float))
    if (const std::optional<Money> m = Money::parse(v.toString()))
      return ReportFormat::plain(QVariant::fromValue(*m));
  return v.toString();
}

QString nomeControlo(int i) {
  return QStringLiteral("O%1").arg(i + 12);
}

ReportControl::SummaryFunc funcao(int f) {
  switch (f) {
  case 1:
    return ReportControl::SummaryFunc::Average;
  case 2:
    return ReportControl::SummaryFunc::Count;
  case 3:
    return ReportControl::SummaryFunc::Min;
  case 4:
    return ReportControl::SummaryFunc::Max;
  default:
    return ReportControl::SummaryFunc::Sum;
  }
}

ReportSection::NewPage salto(int s) {
  switch (s) {
  case 1:
    return ReportSection::NewPage::Before;
  case 2:
    return ReportSection::NewPage::After;
  case 3:
    return ReportSection::NewPage::BeforeAndAfter;
  default:
    return ReportSection::NewPage::None;
  }
}

// The symbols drawn at the band's last formatting (always the last controls).
void removeSimbolos(ReportSection &s) {
  while (!s.controls.isEmpty() && s.controls.last().name.startsWith(PrefixoSimbolo))
    s.controls.removeLast();
}

} // namespace

// The rows as the report reads them: each one told to the window, and the
// last one kept for CampoMapa. The report's end is told when the run lets go
// of it, its pages made.
class CursorListagem : public ReportCursor {
public:
  CursorListagem(ar2004ListaCfgMapa &rpt, std::unique_ptr<ReportCursor> base) : m_rpt(rpt), m_base(std::move(base)) {}
  ~CursorListagem() override {
    if (m_rpt.m_pagina > 0 && m_rpt.Eventos.OnPageEnd)
      m_rpt.Eventos.OnPageEnd();
    if (m_rpt.Eventos.OnEndReport)
      m_rpt.Eventos.OnEndReport();
  }
  bool next() override {
    if (m_fim)
      return false;
    const bool ha = m_base && m_base->next();
    if (!ha) {
      if (m_rpt.m_linhaActual < 0 && m_rpt.Eventos.OnNoData)
        m_rpt.Eventos.OnNoData();
      m_fim = true;
      return false;
    }
    ++m_rpt.m_linhaActual;
    bool fim = false;
    if (m_rpt.Eventos.OnFetchData)
      m_rpt.Eventos.OnFetchData(fim);
    // A window may end the rows there.
    m_fim = fim;
    return true;
  }
  QVariant value(const QString &column) const override { return m_base ? m_base->value(column) : QVariant(); }

private:
  ar2004ListaCfgMapa &m_rpt;
  std::unique_ptr<ReportCursor> m_base;
  bool m_fim = false;
};

std::unique_ptr<ReportCursor> ar2004ListaCfgMapa::openCursor() {
  m_linhaActual = -1;
  m_pagina = 0;
  m_paginasPID.clear();
  if (Eventos.OnBeginReport)
    Eventos.OnBeginReport();
  return std::make_unique<CursorListagem>(*this, Report::openCursor());
}

ar2004ListaCfgMapa::ar2004ListaCfgMapa(DefinitionContainer definicao, cls2004ListaProp propriedades,
                                       ContextoRelatorioListagem ctx)
    : m_definicao(std::move(definicao)), m_prop(std::move(propriedades)), m_ctx(std::move(ctx)) {}

ar2004ListaCfgMapa::~ar2004ListaCfgMapa() = default;

DbConnection *ar2004ListaCfgMapa::ligacao() {
  // The program's own reads (a document's QR text); users' queries take the road.
  if (!m_ligacao && !m_semLigacao && !CadeiaLigacao.isEmpty()) {
    QString falha;
    m_ligacao = DbConnection::open(CadeiaLigacao, {}, &falha);
  }
  m_semLigacao = !m_ligacao;
  return m_ligacao.get();
}

QString ar2004ListaCfgMapa::TextoConsulta(const QString &consulta, const QString &separador) {
  // The row's control values written in: the numbers as whole numbers, the
  // texts as SQL text literals (each "'" as "´").
  static const QRegularExpression marca(QStringLiteral("!\\[([A-Ea-e])\\]"));
  QString sql;
  qsizetype de = 0;
  for (auto it = marca.globalMatch(consulta); it.hasNext();) {
    const auto m = it.next();
    sql += consulta.mid(de, m.capturedStart() - de);
    const int k = m.captured(1).toUpper().at(0).unicode() - 'A';
    if (k < 3)
      sql += QString::number(m_idCtr[k]);
    else
      sql += CV2004RotinasBase::SqlTexto(QString(m_txtCtr[k - 3]));
    de = m.capturedEnd();
  }
  sql += consulta.mid(de);
  // Each query on the listings' road, in a transaction of its own rolled
  // back before its text is used: nothing stays open while the pages show.
  if (CadeiaLigacao.isEmpty() || sql.trimmed().isEmpty())
    return QStringLiteral("#Erro#");
  if (!m_estrada)
    m_estrada =
        std::make_unique<ExecucaoListagem::Sessao>(CadeiaLigacao, DbTimeouts{}, QStringLiteral("etiqueta da listagem"));
  ExecucaoListagem::Linhas lidas;
  QString erro;
  if (!m_estrada->Consulta(sql, {}, lidas, erro))
    return QStringLiteral("#Erro#");
  // Each row's first column as text, by the regional settings.
  QStringList partes;
  const QMetaType tipo = lidas.tipos.value(0);
  for (const QVariantList &l : std::as_const(lidas.valores))
    partes << textoRegional(l.value(0), tipo);
  return partes.join(separador.isEmpty() ? QStringLiteral("\r") : QLatin1Char(' ') + separador + QLatin1Char(' '));
}

void ar2004ListaCfgMapa::dataInitialize() {
  m_desenho = DesenhoListagem::le(m_definicao);
  ReportDefinition &def = definition();
  def.caption = TituloMapa.isEmpty() ? m_prop.Titulo() : TituloMapa;
  constroi();

  // The page header's margins, or the user's where it sets none; no right margin.
  const SeccaoListagem &ph = m_desenho.seccoes[DesenhoListagem::PH];
  def.page.orientation = ph.orientacao == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
  def.page.margins =
      QMargins(ph.esquerda != 0 ? ph.esquerda : m_ctx.margemEsquerda, ph.topo != 0 ? ph.topo : m_ctx.margemTopo, 0,
               ph.inferior != 0 ? ph.inferior : m_ctx.margemInferior);

  // A first row holding "SPGR1" to "SPGR3" at 1 starts each group of that
  // level on a page of its own.
  const std::unique_ptr<ReportCursor> primeira = Report::openCursor();
  if (primeira && primeira->next())
    for (ReportGroup &grupo : def.groups) {
      const QVariant v = primeira->value(QStringLiteral("SPGR") + grupo.name.mid(1));
      if (v.isValid() &&
          CV2004RotinasBase::TextoParaNumero(v.isNull() ? QString() : v.toString().trimmed()) == Money::fromInt(1))
        grupo.header.newPage = ReportSection::NewPage::Before;
    }

  m_fixos.clear();
  if (m_comErros) {
    ReportSection &s = def.pageHeader.visible ? def.pageHeader : def.detail;
    ReportControl b = ReportControl::label(QStringLiteral("LblErro"), QRect(0, 0, 7000, 360),
                                           QStringLiteral("LISTAGEM COM ERRO(S) NA PREPARAÇÃO..."));
    b.font.setBold(true);
    b.font.setPointSize(14);
    b.foreColor = QColor(255, 0, 0);
    // On the system's window-background colour.
    b.backColor = QGuiApplication::palette().color(QPalette::Base);
    s.add(b);
  }
}

namespace {

// The control an object prints as: a total, a field (with the picture it
// names), a fixed picture or a text.
ReportControl controloDe(const ObjectoListagem &o, const QString &nome, const QRect &caixa, bool barra, bool emQR,
                         bool comQR, int escala, const QList<int> &niveis,
                         const CV2004RotinasBase::FormatosCodigo &formatos, ReportSection &s, QString &grafico) {
  // The output format: one of the common format codes expanded by the
  // session's formats, or a picture of its own.
  ReportControl c;
  if (!o.campo.isEmpty() && o.totaisTipo >= 1 && o.totaisTipo <= 3) {
    c = ReportControl::summary(nome, caixa, o.campo, funcao(o.totaisFuncao),
                               o.totaisTipo == 1   ? ReportControl::SummaryScope::Report
                               : o.totaisTipo == 2 ? ReportControl::SummaryScope::Page
                                                   : ReportControl::SummaryScope::Group,
                               CV2004RotinasBase::FormataPorCodigo(o.formato.trimmed(), formatos));
    if (o.totaisGrupo > 0)
      c.summaryGroup = qMax(0, int(niveis.indexOf(o.totaisGrupo - 1)));
    c.summaryRunning = o.totaisResumo == 1   ? ReportControl::SummaryRunning::Group
                       : o.totaisResumo == 2 ? ReportControl::SummaryRunning::All
                                             : ReportControl::SummaryRunning::None;
  } else if (!o.campo.isEmpty() && o.totaisTipo != 4) {
    const bool especial = o.especial || o.codBarras || o.qrCode || o.temImagem;
    c = ReportControl::fieldOf(nome, caixa, o.campo,
                               especial ? QString()
                                        : CV2004RotinasBase::FormataPorCodigo(o.formato.trimmed(), formatos));
    if (o.temImagem && !barra && !emQR) {
      // The row names the picture's file; the field itself does not print.
      // A report that carries QR codes sizes it by the screen's scale.
      ReportControl imagem;
      imagem.kind = ReportControl::Kind::Image;
      imagem.name = grafico = nome + QStringLiteral("I");
      imagem.rect = comQR ? QRect(o.esquerda, o.topo, o.largura * escala / 100, o.altura * escala / 100) : caixa;
      imagem.borders = o.bordas ? ReportControl::AllBorders : ReportControl::NoBorder;
      // Zoomed into its box, its proportions kept, when set to fit; else at its own size.
      imagem.imageSizing = o.ajustaImagem ? ReportPrimitive::ImageSizing::Zoom : ReportPrimitive::ImageSizing::Clip;
      // Placed in its box by the object's alignment: 0 at the top left, 1 at
      // the top right, 2 centred.
      imagem.imageAlignment = o.alinhH == 1   ? Qt::AlignRight | Qt::AlignTop
                              : o.alinhH == 2 ? Qt::Alignment(Qt::AlignCenter)
                                              : Qt::AlignLeft | Qt::AlignTop;
      s.add(imagem);
      c.visible = false;
    }
  } else if (o.temImagem && o.campo.isEmpty()) {
    // A fixed picture, sized by the screen's scale.
    c.kind = ReportControl::Kind::Image;
    c.name = nome;
    c.rect = QRect(o.esquerda, o.topo, o.largura * escala / 100, o.altura * escala / 100);
    c.image = QImage::fromData(o.imagem);
    // Stretched to its box when set to fit, else at its own size from the top left.
    c.imageSizing = o.ajustaImagem ? ReportPrimitive::ImageSizing::Stretch : ReportPrimitive::ImageSizing::Clip;
  } else {
    // A page counter counts pages whatever column it names.
    c = ReportControl::label(nome, caixa, o.totaisTipo == 4 ? textoPaginas(o) : o.texto.trimmed());
  }
  return c;
}

// The control columns the bands read are held with each row, so that a
// group footer reads them of its group's last row.
void juntaColunasControlo(ReportDefinition &def) {
  static const char *controlo[] = {"VerEstaLinha", "VerColuna1",     "VerColuna2", "VerColuna3", "VerColuna4",
                                   "VerColuna5",   "AlturaDetalhes", "IdCtr1",     "IdCtr2",     "IdCtr3",
                                   "TxtCtr1",      "TxtCtr2",        "PrintID"};
  for (const char *coluna : controlo) {
    ReportControl c =
        ReportControl::fieldOf(QStringLiteral("cv") + QLatin1String(coluna), QRect(), QLatin1String(coluna));
    c.visible = false;
    def.detail.add(c);
  }
}

} // namespace

bool ar2004ListaCfgMapa::constroi() {
  ReportDefinition &def = definition();
  for (auto &l : m_especiais)
    l.clear();
  qint32 maximo = 11 + qint32(m_desenho.objectos.size());
  if (Eventos.OnOpenBarra)
    Eventos.OnOpenBarra(maximo);

  // Band n of the design and the report section it becomes.
  ReportSection *seccao[11] = {&def.reportHeader, &def.pageHeader, nullptr,          nullptr,
                               nullptr,           &def.detail,     nullptr,          nullptr,
                               nullptr,           &def.pageFooter, &def.reportFooter};
  // The detail's columns share the detail band's own width.
  def.printWidth = qMax(0, m_desenho.seccoes[DesenhoListagem::Detail].largura);
  const QList<int> niveis = constroiGrupos(seccao);
  constroiBandas(seccao);
  if (!constroiObjectos(seccao, niveis))
    return false;
  juntaColunasControlo(def);
  fechaBarra();
  return true;
}

// One step of the progress bar of the build.
void ar2004ListaCfgMapa::passoBarra() {
  qint32 v = 1;
  if (Eventos.OnGoBarra)
    Eventos.OnGoBarra(v);
}

void ar2004ListaCfgMapa::fechaBarra() {
  if (Eventos.OnCloseBarra)
    Eventos.OnCloseBarra();
}

// The groups of the design whose header names a column, and the sections of
// their bands; the design's group levels they stand for.
QList<int> ar2004ListaCfgMapa::constroiGrupos(ReportSection *(&seccao)[11]) {
  ReportDefinition &def = definition();
  def.groups.clear();
  QList<int> niveis;
  for (int g = 0; g < 3; ++g) {
    const SeccaoListagem &h = m_desenho.seccoes[DesenhoListagem::GH1 + g];
    // A header that names no column breaks on nothing: its group holds every
    // row, its header printing before the first and its footer after the last.
    ReportGroup grupo;
    grupo.name = QStringLiteral("G%1").arg(g + 1);
    grupo.field = h.campo.trimmed();
    // The header's repeat: 1 on every further page, 2 in every further
    // column (and page), 3 always (pages and columns, whatever follows),
    // 4 on every further page even when only the group's end is left.
    grupo.repeatHeader = h.repetir != 0;
    grupo.repeatInColumns = h.repetir == 2 || h.repetir == 3;
    grupo.repeatNeedsDetail = h.repetir == 1 || h.repetir == 2;
    grupo.keepWithFirstDetail = h.juntoCom != 0;
    grupo.keepTogether = h.juntoCom == 2;
    def.groups.append(grupo);
    niveis.append(g);
  }
  for (int i = 0; i < def.groups.size(); ++i) {
    const int g = niveis.at(i);
    seccao[DesenhoListagem::GH1 + g] = &def.groups[i].header;
    seccao[DesenhoListagem::GF1 - g] = &def.groups[i].footer;
  }
  return niveis;
}

// Each band's settings, its controls emptied.
void ar2004ListaCfgMapa::constroiBandas(ReportSection *const (&seccao)[11]) {
  static const char *nomes[11] = {"RH", "PH", "GH1", "GH2", "GH3", "Detail", "GF3", "GF2", "GF1", "PF", "RF"};
  for (int b = 0; b < 11; ++b) {
    passoBarra();
    if (!seccao[b])
      continue;
    const SeccaoListagem &s = m_desenho.seccoes[b];
    ReportSection &r = *seccao[b];
    r.name = QString::fromLatin1(nomes[b]);
    r.backColor = s.visivel ? QColor(Qt::white) : QColor();
    r.height = s.altura;
    r.visible = s.visivel && s.altura > 10; // a band of 10 twips or less does not print
    r.canGrow = s.podeCrescer;
    r.underlayNext = b >= DesenhoListagem::GH1 && b <= DesenhoListagem::GH3 && s.seguidos;
    if (b >= DesenhoListagem::GH1 && b <= DesenhoListagem::GF1) {
      r.keepTogether = s.manterJunto;
      r.columnLayout = b != DesenhoListagem::Detail && s.colunas;
      r.newColumn = salto(s.saltoColuna);
    }
    r.newPage =
        b == DesenhoListagem::PH || b == DesenhoListagem::PF ? ReportSection::NewPage::None : salto(s.saltoPagina);
    if (b == DesenhoListagem::Detail) {
      r.columnCount = qMax(1, s.numColunas);
      r.columnSpacing = qMax(0, int(s.espColunas));
      r.columnDirection =
          s.dirColunas == 1 ? ReportSection::ColumnDirection::AcrossDown : ReportSection::ColumnDirection::DownAcross;
    }
    r.controls.clear();
    r.controls.reserve(int(m_desenho.objectos.size()) + ReservaSimbolos);
  }
}

// The controls of the design's objects, each in its band; false at an object
// in a band that does not exist.
bool ar2004ListaCfgMapa::constroiObjectos(ReportSection *const (&seccao)[11], const QList<int> &niveis) {
  const bool comQR = m_ctx.sempreQR || m_prop.UsaQRCode();
  const int escala = qMax(1, m_ctx.escalaEcra);
  int barras = 0;
  int qrs[11] = {};
  for (int i = 0; i < m_desenho.objectos.size(); ++i) {
    passoBarra();
    const ObjectoListagem &o = m_desenho.objectos.at(i);
    if (o.seccaoInvalida) {
      // The bands' tables are not built: nothing is computed as the bands print.
      for (auto &l : m_especiais)
        l.clear();
      QString m = QStringLiteral("ERRO AO PREPARAR/CONFIGURAR A LISTAGEM");
      const QString descricao =
          QStringLiteral("O objecto %1 (E%2) está numa secção que não existe.").arg(o.nome).arg(i + 12);
      CV2004RotinasBase::MostraErro(m, 0, 0, descricao);
      if (Eventos.OnError)
        Eventos.OnError(descricao);
      fechaBarra();
      return false;
    }
    ReportSection *s = seccao[o.seccao];
    if (!s)
      continue;
    const QString nome = nomeControlo(i);
    if (o.saltoPagina == 1) {
      // A page break at the object's top, and nothing else: it prints no
      // text or symbol and the bands' tables leave it out.
      s->add(ReportControl::pageBreakOf(nome, o.topo));
      continue;
    }
    const QRect caixa(o.esquerda, o.topo, o.largura, o.altura);
    ReportControl c;
    QString grafico;
    // A text or a data field may print as a QR code: in a report that carries
    // them, the first two of each band, each its code's own width; a further
    // one prints nothing. A report without them prints the element's text.
    const bool fixa = o.temImagem && o.campo.isEmpty();
    // A line names no column and no total: one that does prints as its field.
    const bool linha = o.linha && !fixa && o.campo.isEmpty() && o.totaisTipo == 0;
    const bool emQR = comQR && o.qrCode && !linha && !fixa;
    int lugarQR = -1;
    if (emQR && qrs[o.seccao] < 2)
      lugarQR = qrs[o.seccao]++;
    const QRect caixaQR(o.esquerda, o.topo, lugarQR == 0 ? (o.seccao == DesenhoListagem::Detail ? 566 : 567) : 555,
                        o.altura);
    // Four barcodes of a field at most: a further one prints as its field's
    // text, and a text that names no column prints as itself.
    const bool barra = !emQR && o.codBarras && !o.campo.isEmpty() && barras++ < MaximoBarras;
    const bool simbolo = lugarQR >= 0 || barra;
    if (linha) {
      // Always across, at the object's top: its height sets its weight, in
      // pixels of 15 twips above the first 15.
      c = ReportControl::lineOf(nome, QLine(o.esquerda, o.topo, o.esquerda + o.largura, o.topo));
      c.penWidth = 15 * (o.altura > 15 ? o.altura - 15 : 1);
      c.foreColor = o.cor;
      s->add(c);
      continue;
    }
    c = controloDe(o, nome, caixa, barra, emQR, comQR, escala, niveis, m_ctx.formatos, *s, grafico);
    aplicaAspecto(c, o);
    if (simbolo || emQR)
      c.visible = false; // its text prints as the symbol, or not at all
    // The last page is known once the whole report is laid out.
    if (o.seccao == DesenhoListagem::PH || o.seccao == DesenhoListagem::PF) {
      if (o.visivel == 3)
        c.pageCondition = ReportPrimitive::PageCondition::LastPage;
      else if (o.visivel == 4)
        c.pageCondition = ReportPrimitive::PageCondition::NotLastPage;
    }
    s->add(c);
    // A QR code that found no room has nothing to compute or show.
    if (emQR && lugarQR < 0)
      continue;
    if (o.especial || o.codBarras || o.qrCode || o.visivel > 0 || !grafico.isEmpty())
      m_especiais[o.seccao].append({int(i), nome, grafico, simbolo, lugarQR >= 0, lugarQR >= 0 ? caixaQR : caixa});
  }
  return true;
}

QVariant ar2004ListaCfgMapa::CampoEspecial(const QString &codigo) const {
  const QString c = codigo.toUpper();
  const QDate data = m_prop.DATA();
  if (c == QLatin1String("A"))
    return m_ctx.ano.trimmed();
  if (c == QLatin1String("U"))
    return m_ctx.utilizador.trimmed();
  if (c == QLatin1String("NU"))
    return m_ctx.nomeUtilizador.trimmed();
  if (c == QLatin1String("D"))
    return m_ctx.hoje.isValid() ? m_ctx.hoje : m_ctx.relogio->hoje();
  if (c == QLatin1String("DE"))
    return m_ctx.dataEmissao;
  if (c == QLatin1String("DL"))
    return data;
  if (c == QLatin1String("VL"))
    return m_prop.Versao();
  if (c == QLatin1String("OL"))
    return m_prop.Observacoes();
  if (c == QLatin1String("AL"))
    return m_prop.AutorCopyright();
  if (c == QLatin1String("PL"))
    return m_prop.AutorNome();
  if (c == QLatin1String("XL"))
    return m_prop.Numero();
  if (c == QLatin1String("RL"))
    return QStringLiteral("Nº: %1, v%2 de %3")
        .arg(m_prop.Numero())
        .arg(m_prop.Versao(), QLocale::system().toString(data, QLocale::ShortFormat));
  const struct {
    const char *codigo;
    const QString *valor;
  } empresa[] = {{"E", &m_ctx.empresa},    {"M", &m_ctx.morada},          {"T", &m_ctx.telefone},
                 {"L", &m_ctx.localidade}, {"C", &m_ctx.codigoPostal},    {"NC", &m_ctx.nif},
                 {"NS", &m_ctx.niss},      {"CS", &m_ctx.capital},        {"CO", &m_ctx.conservatoria},
                 {"ES", &m_ctx.subNome},   {"LC", &m_ctx.tituloAplicacao}};
  for (const auto &e : empresa)
    if (c == QLatin1String(e.codigo))
      return e.valor->trimmed();
  if (c == QLatin1String("NL"))
    return TituloMapa;
  if (c == QLatin1String("P"))
    return Parametros;
  for (int i = 1; i <= 5; ++i)
    if (c == QStringLiteral("P%1").arg(i))
      return m_ctx.parametroBig[i];
  return QString();
}

bool ar2004ListaCfgMapa::visivel(int codigo, int banda, ReportFormatEvent &e) const {
  const bool grupo = (banda >= DesenhoListagem::GH1 && banda <= DesenhoListagem::GH3) ||
                     (banda >= DesenhoListagem::GF3 && banda <= DesenhoListagem::GF1);
  const bool pagina = banda == DesenhoListagem::PH || banda == DesenhoListagem::PF;
  const Money linha = CV2004RotinasBase::ValorDeTexto(e.value(QStringLiteral("VerEstaLinha")).toString());
  // The line flag as read in the groups; rounded in the detail and the page and report footers.
  const qint64 arredondada = linha.rounded(0, Money::Rounding::HalfEven).raw();
  const qint64 l = grupo ? linha.raw() : arredondada;
  const int nivel = banda <= DesenhoListagem::GH3 ? banda - DesenhoListagem::GH1 : DesenhoListagem::GF1 - banda;
  switch (codigo) {
  case 1:
    return pagina ? e.page() == 1 : true;
  case 2:
    return pagina ? e.page() != 1 : true;
  case 5:
    return grupo ? !m_repetido[nivel] : true;
  case 6:
    return grupo ? m_repetido[nivel] : true;
  case 7:
  case 8:
  case 9:
    if (banda == DesenhoListagem::RH || banda == DesenhoListagem::PH)
      return true;
    return codigo == 7 ? l == 0 : codigo == 8 ? l > 0 : l < 0;
  case 10:
    return banda != DesenhoListagem::GF1;
  case 13:
  case 14:
  case 15:
  case 16:
  case 17:
    if (!grupo && banda != DesenhoListagem::Detail)
      return true;
    // The third group's footer reads the flags its header read.
    return CV2004RotinasBase::ValorDeTexto(banda == DesenhoListagem::GF3
                                               ? m_colunasGH3[codigo - 13]
                                               : e.value(QStringLiteral("VerColuna%1").arg(codigo - 12)).toString()) ==
           Money::fromInt(1);
  default:
    return true;
  }
}

QImage ar2004ListaCfgMapa::CarregaImagem(const QString &pasta, const QString &nome, qint64 limite) {
  QString n = nome.trimmed();
  n.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (n.isEmpty() || pasta.trimmed().isEmpty())
    return {};
  const QString raiz = QFileInfo(pasta.trimmed()).canonicalFilePath();
  const QFileInfo f(QDir::cleanPath(raiz + QLatin1Char('/') + n));
  const QString caminho = f.canonicalFilePath();
  if (raiz.isEmpty() || caminho.isEmpty() || !caminho.startsWith(raiz + QLatin1Char('/')) || !f.isFile())
    return {};
  if (limite > 0 && f.size() > limite) {
    // A file too large: a crossed frame stands in for it.
    QImage grande(64, 64, QImage::Format_RGB32);
    grande.fill(Qt::white);
    QPainter p(&grande);
    p.setPen(QPen(Qt::red, 3));
    p.drawRect(1, 1, 61, 61);
    p.drawLine(0, 0, 63, 63);
    p.drawLine(0, 63, 63, 0);
    return grande;
  }
  QImageReader leitor(caminho);
  return leitor.read();
}

QString ar2004ListaCfgMapa::TextoValor(const QVariant &v, const QString &formato) {
  // A format of one or two characters is no mask (it separates a query's rows).
  if (formato.trimmed().size() > 2)
    return ReportFormat::format(v, formato.trimmed());
  return textoRegional(v);
}

// What a band's row gives the rest of the formatting: a group header its
// place in the outline, a detail row its own height and the values the
// special labels' queries read.
void ar2004ListaCfgMapa::leBanda(ReportFormatEvent &e, int banda) {
  if (banda >= DesenhoListagem::GH1 && banda <= DesenhoListagem::GH3) {
    m_repetido[banda - DesenhoListagem::GH1] = e.repeated();
    if (banda == DesenhoListagem::GH3)
      for (int k = 0; k < 5; ++k)
        m_colunasGH3[k] = e.value(QStringLiteral("VerColuna%1").arg(k + 1)).toString();
    // The outline: the group values down to this level.
    QStringList caminho;
    // A level that names no column gives an empty value.
    for (int g = 0; g <= banda - DesenhoListagem::GH1; ++g) {
      const QString campo = m_desenho.seccoes[DesenhoListagem::GH1 + g].campo.trimmed();
      caminho << (campo.isEmpty() ? QString() : e.value(campo).toString().trimmed());
    }
    e.addBookmark(caminho.join(QLatin1Char('\\')));
  }
  if (banda == DesenhoListagem::Detail) {
    // A row printed is recorded with its page, for the confirmation of that page.
    if (!m_printIds.isEmpty() && m_linhaActual >= 0 && m_linhaActual < m_printIds.size())
      e.afterPrint([this, id = m_printIds.at(m_linhaActual)](int pagina) { m_paginasPID.append({pagina - 1, id}); });
    // A row may ask for a height of its own; the next rows keep it.
    const double altura =
        CV2004RotinasBase::ValorDeTexto(e.value(QStringLiteral("AlturaDetalhes")).toString()).toDouble();
    if (altura > 0)
      e.section().height = int(altura);
    // The values the special labels' queries read of this row.
    for (int k = 0; k < 3; ++k) {
      const Money v = CV2004RotinasBase::TextoParaNumero(e.value(QStringLiteral("IdCtr%1").arg(k + 1)).toString());
      m_idCtr[k] = qint32(v.rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit);
    }
    for (int k = 0; k < 2; ++k)
      m_txtCtr[k] = e.value(QStringLiteral("TxtCtr%1").arg(k + 1)).toString().trimmed();
  }
}

void ar2004ListaCfgMapa::format(ReportFormatEvent &e) {
  if (e.page() != m_pagina) {
    if (m_pagina > 0 && Eventos.OnPageEnd)
      Eventos.OnPageEnd();
    m_pagina = e.page();
    if (Eventos.OnPageStart)
      Eventos.OnPageStart();
  }
  int banda = -1;
  const QString n = e.section().name;
  static const QStringList nomes = {QStringLiteral("RH"),  QStringLiteral("PH"),  QStringLiteral("GH1"),
                                    QStringLiteral("GH2"), QStringLiteral("GH3"), QStringLiteral("Detail"),
                                    QStringLiteral("GF3"), QStringLiteral("GF2"), QStringLiteral("GF1"),
                                    QStringLiteral("PF"),  QStringLiteral("RF")};
  banda = int(nomes.indexOf(n));
  if (banda < 0)
    return;
  removeSimbolos(e.section());
  leBanda(e, banda);
  const ExpressaoListagem::TextoQR qr = [this](qint32 id) -> QString {
    DbConnection *cn = ligacao();
    return cn ? CV2004RotinasBase::TextoQRDocumento(id, *cn, m_ctx.nif.trimmed()) : QStringLiteral("#ERRO#");
  };
  bool parado = false;
  for (const Especial &es : m_especiais[banda]) {
    const ObjectoListagem &o = m_desenho.objectos.at(es.objecto);
    ReportControl *c = e.control(es.controlo);
    if (!c)
      continue;
    ReportControl *imagem = es.grafico.isEmpty() ? nullptr : e.control(es.grafico);
    if (imagem) {
      imagem->image = CarregaImagem(m_ctx.pastaImagens, c->value.isNull() ? QString() : c->value.toString(),
                                    m_ctx.sempreQR || m_prop.UsaQRCode() ? 0 : LimiteImagem);
      if (o.visivel > 0)
        imagem->visible = visivel(o.visivel, banda, e);
      continue;
    }
    // An element drawn as its symbol shows or hides the symbol; its own text stays hidden.
    const bool mostra = o.visivel <= 0 || visivel(o.visivel, banda, e);
    // An amount in words with the element's format as its unit words; where
    // these name no word for the cents, "cêntimos".
    const auto porExtenso = [&o](Money v) {
      return CV2004RotinasBase::ValorPorExtenso(v, o.formato, QStringLiteral("cêntimos"));
    };
    if (!es.simbolo && o.visivel > 0)
      c->visible = mostra;
    if (parado) {
      // A label in words whose value was no amount ended the band's refresh.
    } else if (c->kind == ReportControl::Kind::Label && o.especial) {
      // A "$" field is computed once in the run and keeps its text; a query
      // runs again at every formatting of its band.
      const QString t = o.expressao.trimmed();
      if (o.extenso) {
        // The value in words; one that is no amount leaves the label as it
        // was, and the band's other fields as they were.
        const QVariant v =
            t.startsWith(QLatin1Char('$')) ? CampoEspecial(t.mid(1)) : QVariant(TextoConsulta(t, QString()));
        const std::optional<Money> valor = v.metaType().id() == QMetaType::QString
                                               ? Money::parse(v.toString().trimmed())
                                               : Money::fromVariantChecked(v);
        if (valor && !v.isNull())
          c->text = porExtenso(*valor);
        else
          parado = true;
      } else if (!t.startsWith(QLatin1Char('$')))
        c->text = TextoValor(TextoConsulta(t, o.formato.trimmed()), o.formato);
      else {
        if (!m_fixos.contains(es.controlo))
          m_fixos.insert(es.controlo, TextoValor(CampoEspecial(t.mid(1)), o.formato));
        c->text = m_fixos.value(es.controlo);
      }
    } else if (c->kind == ReportControl::Kind::Field && o.especial && !o.extenso) {
      // The field's operation over its number and text readings, then its mask.
      const auto numero =
          c->value.metaType().id() == QMetaType::QString ? std::optional<Money>() : Money::fromVariantChecked(c->value);
      const QString texto = c->value.isNull() ? QString() : c->value.toString().trimmed();
      const Money n = numero ? *numero : CV2004RotinasBase::TextoParaNumero(texto);
      c->text = ExpressaoListagem::TextoCampo(o.expressao, o.formato, n, texto, qr);
      if (o.codBarras)
        c->value = c->text;
    } else if (c->kind == ReportControl::Kind::Field && o.especial && o.extenso) {
      const auto numero =
          c->value.metaType().id() == QMetaType::QString ? std::optional<Money>() : Money::fromVariantChecked(c->value);
      const Money valor = numero ? *numero : CV2004RotinasBase::TextoParaNumero(c->value.toString());
      c->text = porExtenso(valor);
      // A code "X" spaces the words out for the boxes of a printed form.
      if (o.expressao.startsWith(QLatin1Char('X'), Qt::CaseInsensitive))
        c->text = ExpressaoListagem::CalculaOperacao(o.expressao, Money(), c->text).toString();
    }
    if (es.simbolo && mostra) {
      ReportSection &s = e.section();
      // A label's caption; a field's text as printed (its computed value when special).
      const QString dados = c->kind == ReportControl::Kind::Label ? c->text
                            : es.qr && o.especial && !o.extenso   ? c->text.trimmed()
                                                                  : c->value.toString().trimmed();
      desenhaSimbolo(s, o, es.controlo, es.qr, es.caixa, dados);
    }
  }
}

std::shared_ptr<ar2004ListaCfgMapa> ar2004ListaCfgMapa::Prepara(const PedidoServico &pedido,
                                                                const ContextoSqlListagem &sql,
                                                                const ContextoRelatorioListagem &relatorio,
                                                                QString &erro, const QString &sqlPreparado,
                                                                const QString &tituloFalha) {
  const QString nome = QStringLiteral("Listagem Nº %1").arg(pedido.numero);
  QString falha;
  auto definicao = DefinitionContainer::fromBlock(pedido.layout, &falha);
  if (!definicao) {
    erro = QStringLiteral("%1: a definição não pode ser lida (%2).").arg(nome, falha);
    return nullptr;
  }
  cls2004ListaProp prop;
  prop.setNumero(pedido.numero);
  prop.relogio = relatorio.relogio;
  prop.LoadDadosListagem(*definicao);
  // The run's own connection, on the database the caller's connection reaches.
  const QString cadeia = pedido.ligacao ? pedido.ligacao->info().toString() : pedido.cadeiaLigacao;
  const auto falhaInicio = [&erro, &tituloFalha] {
    QString m = tituloFalha;
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return nullptr;
  };
  if (cadeia.trimmed().isEmpty()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("LIGAÇÃO Á BASE DADE DADOS ESTÁ FECHADA"),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
    erro = QStringLiteral("%1: não há ligação à base de dados.").arg(nome);
    return falhaInicio();
  }
  // The print confirmation's end marker standing inside its start marker is a
  // design the start cannot read.
  const QString fonte = sqlPreparado.isEmpty() ? prop.cmdSQL() : sqlPreparado;
  const auto pid = ListagemConfirmacao::CortaPreparado(sql, pedido.parametros, fonte);
  if (pid.trocada) {
    erro = QStringLiteral("%1: o fim \"<#/PID#>\" está antes do fim de \"<#PID#>\".").arg(nome);
    return falhaInicio();
  }
  ContextoSqlListagem contexto = sql;
  contexto.tempos.commandSeconds = TempoRelatorio(contexto.tempos.commandSeconds);
  ExecucaoListagem::TempoRelatorio() = contexto.tempos.commandSeconds;
  ExecucaoListagem execucao(cadeia, contexto.tempos, contexto, nome);
  execucao.construtor().setUso(1);
  execucao.construtor().InicializaSequencia();
  QList<QVariantMap> linhas;
  if (!execucao.Corre(
          fonte, pedido.parametros,
          [&linhas](const QSqlQuery &q) {
            QVariantMap m;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
              m.insert(r.fieldName(i), q.value(i));
            linhas.append(std::move(m));
          },
          erro))
    return falhaInicio();
  auto rpt = std::make_shared<ar2004ListaCfgMapa>(*definicao, prop, relatorio);
  rpt->TituloMapa = prop.Titulo();
  rpt->CadeiaLigacao = cadeia;
  rpt->m_comErros = execucao.Erros();
  rpt->SQLPrint = pid.sql;
  for (const QVariantMap &m : linhas)
    for (auto it = m.begin(); it != m.end(); ++it)
      if (it.key().compare(QLatin1String("PrintID"), Qt::CaseInsensitive) == 0) {
        const auto id = Money::fromVariantChecked(it.value());
        rpt->m_printIds << (id ? id->rounded(0).raw() / Money::Unit : 0);
      }
  if (!linhas.isEmpty())
    rpt->m_primeiraLinha = linhas.first();
  rpt->m_linhas = linhas;
  rpt->setRows(std::move(linhas));
  return rpt;
}

QVariant ar2004ListaCfgMapa::CampoMapa(const QString &campo) const {
  if (m_linhaActual < 0 || m_linhaActual >= m_linhas.size())
    return QString();
  const QVariantMap &linha = m_linhas.at(m_linhaActual);
  for (auto it = linha.begin(); it != linha.end(); ++it)
    if (it.key().compare(campo, Qt::CaseInsensitive) == 0)
      return it.value();
  return QString();
}

QList<QPair<QString, QVariant>> ar2004ListaCfgMapa::DefinicoesEmail() const {
  QList<QPair<QString, QVariant>> r;
  if (m_primeiraLinha.isEmpty())
    return r;
  // A column's trimmed text (a null reads empty); false when the row has no such column.
  const auto coluna = [this](const char *nome, QString &texto) {
    for (auto it = m_primeiraLinha.begin(); it != m_primeiraLinha.end(); ++it)
      if (it.key().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) {
        texto = it.value().isNull() ? QString() : it.value().toString().trimmed();
        return true;
      }
    return false;
  };
  QString destino, ficheiro, assunto, notas;
  if (!coluna("EmailDestino", destino))
    return r;
  r.append({QStringLiteral("MailAdress"), destino});
  if (!coluna("FicheiroDestino", ficheiro))
    return r;
  r.append({QStringLiteral("Ficheiro"), ficheiro});
  if (!destino.isEmpty())
    r.append({QStringLiteral("UsoMail"), true});
  if (!coluna("EmailAssunto", assunto))
    return r;
  r.append({QStringLiteral("MailAssunto"), assunto});
  if (!coluna("EmailNotas", notas))
    return r;
  r.append({QStringLiteral("MailNotas"), notas});
  if (!assunto.isEmpty())
    r.append({QStringLiteral("MailPersonaliza"), true});
  return r;
}

void ar2004ListaCfgMapa::ConfirmaImpressao(int pagina) {
  if (SQLPrint.trimmed().isEmpty() || m_printIds.isEmpty())
    return;
  const auto comando = [this](qint64 id) {
    QString sql = SQLPrint;
    return sql.replace(QLatin1String("![i]"), QString::number(id)).replace(QLatin1String("![I]"), QString::number(id));
  };
  QList<qint64> ids;
  for (const PaginaPID &p : std::as_const(m_paginasPID))
    if (p.pagina + 1 == pagina && p.printId > 0)
      ids << p.printId;
  if (ids.isEmpty())
    return;
  // The statement is the listing's text as well, one that writes and is kept:
  // it runs under the listings' login and the road's guard (one statement at
  // a time, nothing that would end or split the transaction, attach a
  // database or write an engine setting), and its transaction is committed.
  QString erro;
  auto cn = DbConnection::open(ExecucaoListagem::CadeiaEstrada(CadeiaLigacao), {}, &erro);
  if (!cn || !ExecucaoListagem::VerificaUtilizador(*cn, erro) || !cn->begin()) {
    if (cn && erro.isEmpty())
      erro = cn->lastError();
    QString sql = comando(ids.first());
    CV2004RotinasBase::MostraErro(sql, 0, 0, erro);
    return;
  }
  cn->ligaGuarda(0);
  // Row by row, in print order; the rows confirmed before a statement that
  // fails stay confirmed, and that failure ends this page's confirmation.
  for (const qint64 id : std::as_const(ids)) {
    QString sql = comando(id);
    cn->execProprio(QStringLiteral("SAVEPOINT qv_confirma"));
    if (!cn->exec(sql)) {
      QString falha = cn->lastError();
      cn->execProprio(QStringLiteral("ROLLBACK TO SAVEPOINT qv_confirma"));
      CV2004RotinasBase::MostraErro(sql, 0, 0, falha);
      break;
    }
    cn->execProprio(QStringLiteral("RELEASE SAVEPOINT qv_confirma"));
  }
  cn->desligaGuarda();
  if (!cn->commit()) {
    QString sql = comando(ids.first());
    CV2004RotinasBase::MostraErro(sql, 0, 0, cn->lastError());
  }
}
