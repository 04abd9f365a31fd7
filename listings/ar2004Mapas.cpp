/*
 * Prints a grid as a report, taking groups, column order, widths, fonts and print options from its
 * layout. The constructor merges that layout with the window's column definitions; PrinterDevice
 * then builds the report definition once, in a fixed order: page, fixed bands, groups, columns.
 * The group step also adds the ORDER BY to the SQL, and its running left edge and level count are
 * what the column step starts from. openCursor later supplies the rows from memory, from a reader
 * function or from a connection of its own. As bands are formatted, format fills in group titles,
 * bookmarks, captions, pictures and the row colour, finding controls by the names given to them
 * during the build.
 */
#include "ar2004Mapas.h"

#include "ComandoGrelha.h"

#include "ContextoImpressao.h"
#include "core/CV2004RotinasGrelha.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportQueryCursor.h"
#include "platform/report/ReportRowsCursor.h"
#include "platform/sys/PrinterList.h"

#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>

namespace {

// Layout sizes are in pixels and the report works in twips: at 1440 twips to the inch this is 96
// pixels per inch, so a row of 20 pixels becomes 300 twips.
constexpr int kTwipsPorPixel = 15;
const QColor kFundoCabecalho(0xE0, 0xE0, 0xE0);
const QColor kLinhasGrelha(0xC0, 0xC0, 0xC0);

// Names that may stand in SQL as they are: a table alias or a column name.
bool ehNome(const QString &s) {
  // Letters of any alphabet pass, so "Descrição" is a name; "d.Valor", "a b" and "2x" are not, nor
  // is the empty text.
  static const QRegularExpression nome(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*$"));
  return nome.match(s).hasMatch();
}

// An SQL source a layout may bring: nothing, "-", a table alias, or the very
// expression the window defined. The layout text comes from the database, and
// the source reaches SQL.
bool fonteAceite(const QString &doDesenho, const QString &definida) {
  const QString s = doDesenho.trimmed();
  return s.isEmpty() || s == QLatin1String("-") || ehNome(s) || s == definida.trimmed();
}

Qt::Alignment alinhamento(GridAlignment a) {
  switch (a) {
  case GridAlignment::Left:
    return Qt::AlignLeft | Qt::AlignVCenter;
  case GridAlignment::Centre:
    return Qt::AlignHCenter | Qt::AlignVCenter;
  case GridAlignment::Right:
    return Qt::AlignRight | Qt::AlignVCenter;
  }
  // Reached only by a value outside the enumeration; it prints as left-aligned.
  return Qt::AlignLeft | Qt::AlignVCenter;
}

// Sum also stands for the aggregates not listed here. None never gets this far, because
// ConstroiColunas asks for totals only where a column has an aggregate.
ReportControl::SummaryFunc funcaoTotal(GridAggregate a) {
  switch (a) {
  case GridAggregate::Count:
    return ReportControl::SummaryFunc::Count;
  case GridAggregate::Average:
    return ReportControl::SummaryFunc::Average;
  case GridAggregate::Minimum:
    return ReportControl::SummaryFunc::Min;
  case GridAggregate::Maximum:
    return ReportControl::SummaryFunc::Max;
  case GridAggregate::ValueCount:
    return ReportControl::SummaryFunc::DistinctCount;
  default:
    return ReportControl::SummaryFunc::Sum;
  }
}

// A column of pictures alone: the grid shows it as a value list whose entries
// have pictures and no captions.
bool soIcones(const GridValueList &l) {
  // One caption is enough to answer false, and so is a list without a single picture, the empty
  // list included. ConstroiColunas hides the text control when this is true.
  bool imagem = false;
  for (const GridValueList::Entry &e : l.entries()) {
    if (!e.caption.isEmpty())
      return false;
    imagem = imagem || !e.icon.isNull();
  }
  return imagem;
}

// The entry of a detail value: its own text or number, else the number the
// value begins with (0 when it begins with none), as the printout reads it.
int entradaDe(const GridValueList &l, const QVariant &valor) {
  // Example: "12 abc" is first sought as it stands, then as the number 12. A null value or a text
  // such as "abc" is sought as 0, so it takes the entry for 0 if the list has one. The result is
  // negative when nothing matches, and callers must test for that before using it as an index.
  if (const int i = l.indexOf(valor); i >= 0)
    return i;
  static const QRegularExpression inicio(QStringLiteral("^\\s*[-+]?\\d+(?:\\.\\d+)?"));
  const QRegularExpressionMatch m = inicio.match(valor.isNull() ? QString() : valor.toString());
  return l.indexOf(m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0);
}

// The rows of the report: its own connection on the year database and one
// forward-only query, both living as long as the cursor.
class CursorConsulta : public ReportCursor {
public:
  // The cursor is bound to the member q_, not to the parameter, which has been moved from by then.
  // This relies on q_ being declared before cur_.
  CursorConsulta(std::unique_ptr<DbConnection> c, QSqlQuery q) : c_(std::move(c)), q_(std::move(q)), cur_(q_) {}
  bool next() override { return cur_.next(); }
  QVariant value(const QString &column) const override { return cur_.value(column); }

private:
  // The order of these members matters: they are destroyed in reverse, so the cursor goes first,
  // then the query, and the connection last, when nothing uses it any more.
  std::unique_ptr<DbConnection> c_;
  QSqlQuery q_;
  ReportQueryCursor<QSqlQuery> cur_;
};

} // namespace

// The window's definitions decide which columns exist. A column the layout knows takes its looks
// from there (width, position, caption, formats), but its key, field, value type, value list and
// edit kind stay the window's. A column the layout lacks is used just as defined.
ar2004Mapas::ar2004Mapas(const GridLayout &grelha, const QVector<GridColumn> &definicoes)
    : grelha_(grelha), rodape_(grelha.print.pageFooter) {
  setCaption(QStringLiteral("Visualizar Diário"));
  for (const GridColumn &def : definicoes) {
    GridColumn c = def;
    if (const GridColumn *l = grelha.column(def.key)) {
      c = *l;
      c.key = def.key;
      c.dataField = def.dataField;
      c.valueType = def.valueType;
      c.valueList = def.valueList;
      c.editKind = def.editKind;
      // This check is what lets QualificaCampo copy a parenthesised source into the SQL: such a
      // text gets past here only if it equals the window's own expression.
      if (!fonteAceite(l->sqlSource, def.sqlSource))
        c.sqlSource = def.sqlSource;
    }
    // The index is taken before the append, so it is the place the column is about to get in
    // colunas_.
    porChave_.insert(c.key, int(colunas_.size()));
    colunas_.append(c);
  }
}

ar2004Mapas::ar2004Mapas(const LayoutGrid &grelha) : ar2004Mapas(grelha.layout(), grelha.columns()) {}

// Null for a key that no column has; callers skip the group, sort or picture concerned.
const GridColumn *ar2004Mapas::coluna(const QString &chave) const {
  const int i = porChave_.value(chave, -1);
  return i < 0 ? nullptr : &colunas_.at(i);
}

// The print options, by number. flags_ is filled by PrinterDevice from the layout's second header
// text, so options can be read only from that point of the build on.
bool ar2004Mapas::flag(int n) const {
  return CV2004RotinasGrelha::LerFlag(flags_, n);
}

// --- SQL ---------------------------------------------------------------------

void ar2004Mapas::RetiraQuebras(QString &sql) {
  // Breaks become blanks, not nothing, so words on separate lines stay apart. LimitesSQL also
  // depends on it: it looks for WHERE with a blank on each side, which a keyword at the start of a
  // line would not have.
  for (QChar &ch : sql)
    if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
      ch = QLatin1Char(' ');
}

QList<ar2004Mapas::Alias> ar2004Mapas::ConstroiAlias(const QString &sql) {
  // Keywords are found without regard to case; the expressions keep the case
  // they were written in, so that text literals inside them order as written.
  QList<Alias> mapa;
  for (const auto &[alias, expressao] : ComandoGrelha::ConstroiAlias(sql, false))
    mapa.append({alias, expressao});
  return mapa;
}

// The field is put in upper case but the aliases are compared as stored, so the list must hold
// them in upper case. When nothing is found the expression is cleared, leaving no earlier value
// behind.
bool ar2004Mapas::ProcuraAlias(const QList<Alias> &aliases, const QString &campo, QString &expressao) {
  const QString nome = campo.trimmed().toUpper();
  for (const Alias &a : aliases)
    if (a.alias == nome) {
      expressao = a.expressao;
      return true;
    }
  expressao.clear();
  return false;
}

// Gives the ORDER BY term of a column, or false when there is none. Source "d" with field "Valor"
// gives "d.Valor"; an empty source or "-" gives the expression the SELECT names "Valor", else
// plain "Valor"; a source opening with a parenthesis is the term itself. On false, the caller must
// not use the term.
bool ar2004Mapas::QualificaCampo(const QString &qualificador, const QString &campo, const QList<Alias> &aliases,
                                 QString &termo) {
  const QString q = qualificador.trimmed();
  const QString f = campo.trimmed();
  // "-" only keeps a column out of the filter dialog: it orders by its field.
  if (q.isEmpty() || q == QLatin1String("-")) {
    if (ProcuraAlias(aliases, f, termo))
      return true;
    if (!ehNome(f))
      return false;
    termo = f;
    return true;
  }
  if (q.startsWith(QLatin1Char('('))) {
    termo = q;
    return true;
  }
  if (!ehNome(q) || !ehNome(f))
    return false;
  termo = q + QLatin1Char('.') + f;
  return true;
}

// The text between WHERE and ORDER BY, for printing under the title: "SELECT * FROM T WHERE A=1
// ORDER BY B" gives "A=1". Without a WHERE the result is empty. The argument itself is trimmed,
// which is why PrinterDevice passes a copy.
QString ar2004Mapas::LimitesSQL(QString &sql) {
  sql = sql.trimmed();
  const qsizetype where = sql.indexOf(QLatin1String(" WHERE "), 0, Qt::CaseInsensitive);
  if (where < 0)
    return QString();
  // The 7 is the length of " WHERE " with both its blanks.
  const qsizetype inicio = where + 7;
  qsizetype corte = sql.indexOf(QLatin1String(" ORDER BY "), where, Qt::CaseSensitive);
  if (corte < 0)
    corte = sql.indexOf(QLatin1String(" HAVING "), where, Qt::CaseSensitive);
  if (corte < 0)
    return sql.mid(inicio).trimmed();
  return sql.mid(inicio, corte - inicio).trimmed();
}

// Fills the placeholders of the title and of the text at the top right. They are found in either
// case, and the first occurrence of each is the one replaced. Those for the working date and the
// clock's date are distinct and may print different days.
QString ar2004Mapas::SubstituiConstantes(const QString &texto) {
  const ContextoImpressao &ctx = ContextoImpressao::atual();
  const QDateTime agora = Sessao::atual().relogio->agora();
  const std::pair<QString, QString> constantes[] = {
      {QStringLiteral("![A]"), ctx.Ano},
      {QStringLiteral("![D]"), Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy"))},
      {QStringLiteral("![S]"), agora.date().toString(QStringLiteral("dd-MM-yyyy"))},
      {QStringLiteral("![H]"), agora.time().toString(QStringLiteral("HH:mm"))},
      {QStringLiteral("![U]"), ctx.Codigo},
      {QStringLiteral("![M]"), ctx.NomeMoeda.trimmed()},
  };
  QString t = texto;
  for (const auto &[constante, valor] : constantes) {
    const qsizetype i = t.indexOf(constante, 0, Qt::CaseInsensitive);
    if (i >= 0)
      t.replace(i, constante.size(), valor);
  }
  return t;
}

// Used for the bookmark path, where a blank group value would leave an empty step. A text that is
// not blank comes back untrimmed.
QString ar2004Mapas::ValorOuNA(const QString &texto) {
  return texto.trimmed().isEmpty() ? QStringLiteral("(n/a)") : texto;
}

// --- Build -------------------------------------------------------------------

void ar2004Mapas::dataInitialize() {
  // A window that has already called PrinterDevice with a chosen printer keeps that build;
  // otherwise the context's printer is used.
  if (!construido_)
    PrinterDevice(ContextoImpressao::atual().Impressora());
}

void ar2004Mapas::PrinterDevice(const QString &dispositivo) {
  if (construido_)
    return;
  // Set before the work starts, so a second call, from the window or from dataInitialize, cannot
  // add the controls and groups twice.
  construido_ = true;
  ContextoImpressao &ctx = ContextoImpressao::atual();
  ReportDefinition &d = definition();

  // Printer and its paper.
  if (ctx.ImpressoraPorDefeito)
    d.printerName = PrinterList::defaultName();
  else
    d.printerName = dispositivo.trimmed().isEmpty() ? ctx.Impressora() : dispositivo;
  // The paper chosen in the printer's set-up dialog, else the printer's own.
  if (ctx.Papel.isValid() && !ctx.ImpressoraPorDefeito) {
    d.page.paper = ctx.Papel;
  } else if (!d.printerName.isEmpty()) {
    // With no printer name, an unknown printer or one without a valid default size, the paper
    // already in the definition stays.
    const QPrinterInfo info = QPrinterInfo::printerInfo(d.printerName);
    if (!info.isNull() && info.defaultPageSize().isValid())
      d.page.paper = info.defaultPageSize();
  }

  flags_ = grelha_.print.header2;
  alturaLinha_ = grelha_.rowHeight > 0 ? grelha_.rowHeight * kTwipsPorPixel : 255;
  alturaCabecalho_ = grelha_.headerHeight > 0 ? grelha_.headerHeight * kTwipsPorPixel : 300;
  letraDados_ = QFont(QStringLiteral("Arial"), 8);
  if (!grelha_.rowFont.isEmpty())
    letraDados_.fromString(grelha_.rowFont);
  letraCabecalho_ = QFont(QStringLiteral("Arial"), 8);
  if (!grelha_.headerFont.isEmpty())
    letraCabecalho_.fromString(grelha_.headerFont);

  d.page.orientation = flag(1) ? QPageLayout::Landscape : QPageLayout::Portrait;
  d.page.margins =
      QMargins(qRound(ctx.LeftMargin), qRound(ctx.TopMargin), qRound(ctx.RightMargin), qRound(ctx.BottomMargin));
  // Read only after paper, orientation and margins are set, since it depends on all three. The
  // bands, the group lines and the test for columns that fit are all measured against it.
  largura_ = d.page.printableWidth();

  // Must come before the groups and columns: ConstroiColunas writes to txtTitulo and txtEsq
  // without testing that they exist, and adds its headers to the page header sized here.
  montaDesenho();

  // Rows in memory read no SQL: the groups only.
  if (linhas_) {
    // The returned text is dropped, so nothing sorts the rows here: they must arrive already
    // ordered by the group fields.
    ConfiguraGrupos(QString());
  } else {
    RetiraQuebras(ctx.SqlGrelha);
    // The context's own SQL has just had its breaks removed in place; the ORDER BY goes only into
    // the report's copy.
    sqlDados_ = ConfiguraGrupos(ctx.SqlGrelha);
    parametros_ = ctx.SqlGrelhaParametros;
    ligacao_ = ctx.SqlGrelhaLigacao;
  }

  // With option 10 the rows are not printed, leaving the group bands and the totals.
  d.detail.visible = !flag(10);
  ConstroiColunas();

  // A copy, because LimitesSQL trims what it is given and sqlDados_ is the statement that will
  // run.
  QString sql = sqlDados_;
  if (ReportControl *l = d.control(QStringLiteral("txtLimites")))
    l->text = flag(18) ? LimitesSQL(sql) : QString();
}

void ar2004Mapas::montaDesenho() {
  ReportDefinition &d = definition();
  const int W = largura_;
  const QString emissao = Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy"));

  d.reportHeader.name = QStringLiteral("ReportHeader");
  d.reportHeader.height = 270;
  d.reportHeader.visible = false;

  ReportSection &ph = d.pageHeader;
  ph.name = QStringLiteral("PageHeader");
  ph.height = TopoCabecalhos + alturaCabecalho_ + 10;
  ReportControl empresa =
      ReportControl::label(QStringLiteral("Empresa"), QRect(0, 0, 5669, 283), ContextoImpressao::atual().AppEmpresa);
  ph.add(empresa);
  ReportControl titulo = ReportControl::label(QStringLiteral("txtTitulo"), QRect(0, 450, W, 375), QString());
  titulo.font = QFont(QStringLiteral("Arial"), 12, QFont::Bold);
  titulo.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
  ph.add(titulo);
  ReportControl esq = ReportControl::label(QStringLiteral("txtEsq"), QRect(W - 4725, 15, 4725, 255), QString());
  esq.alignment = Qt::AlignRight | Qt::AlignVCenter;
  ph.add(esq);
  ph.add(ReportControl::label(QStringLiteral("txtLimites"), QRect(0, 945, W, 240), QString()));

  ReportSection &det = d.detail;
  det.name = QStringLiteral("Linhas");
  det.height = alturaLinha_;
  // Hidden and without size: it is there only to bring the row's VerCorLetra value to
  // formataLinha, which colours the row by it.
  ReportControl cor =
      ReportControl::fieldOf(QStringLiteral("txtCorLetra"), QRect(0, 0, 0, 0), QStringLiteral("VerCorLetra"));
  cor.visible = false;
  det.add(cor);

  ReportSection &pf = d.pageFooter;
  pf.name = QStringLiteral("PageFooter");
  pf.height = 855;
  pf.add(ReportControl::lineOf(QStringLiteral("LineF"), QLine(0, 30, W, 30)));
  pf.add(ReportControl::label(QStringLiteral("Emissao"), QRect(6024, 71, 1913, 283),
                              QStringLiteral("Emitido: ") + emissao));
  // A footer text from the layout takes the place of the "Pág. n de m" group; the two are never
  // printed together.
  if (!rodape_.isEmpty()) {
    ReportControl pagina = ReportControl::label(QStringLiteral("Pagina"), QRect(W / 2, 75, W - W / 2, 285), rodape_);
    pagina.alignment = Qt::AlignRight | Qt::AlignVCenter;
    pf.add(pagina);
  }
  // The four pieces are laid from left to right so that the last ends at the right margin. With W
  // = 10000 they start at 8260, 8920, 9355 and 9565, and the last, 435 wide, ends at 10000.
  int x = W - (435 + 210 + 435 + 660);
  if (rodape_.isEmpty())
    pf.add(ReportControl::label(QStringLiteral("Pagina"), QRect(x, 75, 660, 285), QStringLiteral("Pág.")));
  x += 660;
  ReportControl pag = ReportControl::label(QStringLiteral("txtPag"), QRect(x, 75, 435, 285), ReportControl::PageToken);
  pag.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
  x += 435;
  ReportControl de = ReportControl::label(QStringLiteral("lbla"), QRect(x, 75, 210, 255), QStringLiteral("de"));
  x += 210;
  ReportControl tot =
      ReportControl::label(QStringLiteral("txtTotpag"), QRect(x, 75, 435, 300), ReportControl::PageCountToken);
  tot.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
  if (rodape_.isEmpty()) {
    pf.add(pag);
    pf.add(de);
    pf.add(tot);
  }

  ReportSection &rf = d.reportFooter;
  rf.name = QStringLiteral("ReportFooter");
  rf.height = 360;
  rf.add(ReportControl::lineOf(QStringLiteral("LineH"), QLine(0, 15, W, 15)));
  rf.add(ReportControl::lineOf(QStringLiteral("LineFooter"), QLine(0, 45, W, 45)));
}

// Makes one report group for each usable grouping level and returns the SQL with its ORDER BY.
// Group fields come first in the order, then the sorted columns, because a group breaks when its
// field changes and scattered values would open the same group again. The SQL given must not have
// an ORDER BY of its own.
QString ar2004Mapas::ConfiguraGrupos(const QString &sql) {
  ReportDefinition &d = definition();
  const int W = largura_;
  esquerda_ = 1;
  niveis_ = 0;
  d.groups.clear();
  aliases_ = ConstroiAlias(sql);

  QSet<QString> agrupadas;
  for (const GridLayout::Level &l : grelha_.groups)
    agrupadas.insert(l.key);

  QString texto = sql;
  const auto junta = [&](const GridColumn &c, int ordem) {
    QString termo;
    if (!QualificaCampo(c.sqlSource, c.dataField, aliases_, termo))
      return; // a column SQL cannot name orders nothing
    // The text still equal to the SQL means no term has been added yet. Two terms give " ORDER BY
    // d.Conta, d.Data DESC ".
    texto += texto == sql ? QStringLiteral(" ORDER BY ") : QStringLiteral(", ");
    texto += termo;
    if (ordem == -1)
      texto += QStringLiteral(" DESC ");
  };

  for (int i = 0; i < grelha_.groups.size() && i < MaxNiveis; ++i) {
    const GridLayout::Level &nivel = grelha_.groups.at(i);
    const GridColumn *c = coluna(nivel.key);
    if (!c)
      continue;
    junta(*c, nivel.order);
    // Numbered by the groups made, not by the layout's index: if the second of three levels names
    // an unknown column, the third becomes group 2. Control names and option numbers follow this
    // count, and formataGrupo finds the controls by it.
    const int n = ++niveis_;
    const QString sn = QString::number(n);
    const int rh = alturaLinha_;

    ReportGroup g;
    g.name = QStringLiteral("GroupHeader") + sn;
    g.field = c->dataField;
    g.header.name = g.name;
    g.header.height = rh + 30;
    // At the first level option 2 starts a new page and also repeats the header, while option 3
    // only repeats it. Deeper levels have one option each: 4 for level 2, 5 for level 3.
    if (n == 1) {
      g.repeatHeader = flag(2) || flag(3);
      if (flag(2))
        g.header.newPage = ReportSection::NewPage::Before;
    } else {
      g.repeatHeader = flag(2 + n);
    }
    g.footer.name = QStringLiteral("GroupFooter") + sn;
    g.footer.height = rh + 30;
    g.footer.visible = flag(19 + n);

    // Never printed: it carries the group's value, already in the group format, for formataGrupo
    // to turn into the visible label.
    ReportControl fd =
        ReportControl::fieldOf(QStringLiteral("fdGR") + sn, QRect(0, 0, 1095, 225), c->dataField, c->groupFormat);
    fd.visible = false;
    g.header.add(fd);
    ReportControl lbl =
        ReportControl::label(QStringLiteral("lblGR") + sn, QRect(esquerda_, 10, 2 * LarguraDesenho, rh), QString());
    // The column's key, by which formataGrupo finds the value list and the prefix.
    lbl.tag = c->key;
    lbl.font = letraDados_;
    lbl.font.setBold(true);
    g.header.add(lbl);
    ReportControl gh = ReportControl::lineOf(QStringLiteral("LineGH") + sn, QLine(esquerda_, rh + 5, W, rh + 5));
    gh.visible = flag(11 + n);
    g.header.add(gh);
    ReportControl cont = ReportControl::label(QStringLiteral("lblContGR") + sn, QRect(W - 960, rh + 5 - 180, 960, 180),
                                              QStringLiteral("(Continuação)"));
    cont.font = QFont(QStringLiteral("Arial"), 6);
    cont.alignment = Qt::AlignRight | Qt::AlignVCenter;
    cont.visible = false;
    g.header.add(cont);
    ReportControl gf = ReportControl::lineOf(QStringLiteral("LineGF") + sn, QLine(esquerda_ + AvancoNivel, 10, W, 10));
    gf.visible = flag(11 + n);
    g.footer.add(gf);

    d.groups.append(g);
    // Each level indents the next one, and the detail columns start to the right of the last
    // level.
    esquerda_ += AvancoNivel;
  }

  for (const GridLayout::Level &chave : grelha_.sorts) {
    const GridColumn *c = coluna(chave.key);
    // A column that already groups is in the ORDER BY; it is not named a second time.
    if (!c || agrupadas.contains(c->key))
      continue;
    junta(*c, chave.order);
  }
  return texto;
}

// Places the visible columns from left to right, each with its detail control, its header and any
// totals. It starts at the left edge ConfiguraGrupos reached, so it can run only after it.
void ar2004Mapas::ConstroiColunas() {
  ReportDefinition &d = definition();
  const int W = largura_;
  const int rh = alturaLinha_;
  d.reportFooter.visible = flag(11);
  numIcones_ = 0;
  icones_.clear();
  controlosLinha_.clear();

  QString titulo = grelha_.print.header1;
  if (titulo.startsWith(QLatin1Char('\r')))
    titulo.remove(0, 1);
  d.control(QStringLiteral("txtTitulo"))->text = SubstituiConstantes(titulo);
  d.control(QStringLiteral("txtEsq"))->text = SubstituiConstantes(grelha_.print.header3);

  // One continuous background behind the column headers.
  ReportControl fundo =
      ReportControl::label(QStringLiteral("lblFundo"), QRect(0, TopoCabecalhos, W, alturaCabecalho_), QString());
  fundo.backColor = kFundoCabecalho;
  fundo.borders = ReportControl::AllBorders;
  fundo.font = letraCabecalho_;
  d.pageHeader.add(fundo);

  // Columns in the order they are shown.
  QVector<int> ordem(colunas_.size());
  std::iota(ordem.begin(), ordem.end(), 0);
  std::stable_sort(ordem.begin(), ordem.end(), [this](int a, int b) {
    // A column without a position counts as standing at its place in the definitions. The sort is
    // stable, so columns with equal positions keep the order they were defined in.
    const int pa = colunas_.at(a).position < 0 ? a : colunas_.at(a).position;
    const int pb = colunas_.at(b).position < 0 ? b : colunas_.at(b).position;
    return pa < pb;
  });

  for (int i : ordem) {
    const GridColumn &c = colunas_.at(i);
    // A column that would reach the right edge is left out whole, but the loop goes on: with W =
    // 10000 and the edge at 9000, a column of 1200 is skipped and a later one of 500 is still
    // printed at 9000.
    if (!c.visible || esquerda_ + c.width >= W)
      continue;
    const bool caixa = c.editKind == GridEditKind::CheckBox;
    const bool lista = !caixa && !c.valueList.isEmpty();
    ReportControl det;
    det.name = QStringLiteral("Col_") + c.key;
    if (caixa) {
      det.kind = ReportControl::Kind::CheckBox;
    } else if (lista) {
      // Value-list columns past MaxIcones are not printed at all, and take no width. The counter
      // may thus end above the number of slots, so formataLinha checks both.
      if (++numIcones_ > MaxIcones)
        continue;
      det.kind = ReportControl::Kind::Field;
      det.canGrow = false;
      det.visible = !soIcones(c.valueList); // a column of pictures prints its picture alone
    } else {
      det.kind = ReportControl::Kind::Field;
      det.canGrow = true;
      det.format = c.format;
      det.alignment = alinhamento(c.textAlignment);
    }
    det.tag = c.key;
    det.field = c.dataField;
    det.font = letraDados_;
    det.rect = QRect(esquerda_, 0, c.width, rh);
    // Keeps the horizontal part only, so that values are centred vertically in the row whatever
    // the column's alignment.
    if (!caixa)
      det.alignment = (det.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    if (flag(9) && grelha_.gridLines != GridLines::None) {
      if (grelha_.gridLines == GridLines::Horizontal || grelha_.gridLines == GridLines::All)
        det.borders |= ReportControl::TopBorder | ReportControl::BottomBorder;
      if (grelha_.gridLines == GridLines::Vertical || grelha_.gridLines == GridLines::All)
        det.borders |= ReportControl::LeftBorder | ReportControl::RightBorder;
      det.borderColor = kLinhasGrelha;
    }
    d.detail.add(det);
    controlosLinha_ << det.name;

    // Called before the left edge moves on, as the totals take their position from it and must
    // fall under this column.
    if (c.aggregate != GridAggregate::None)
      adicionaTotais(c, det);

    if (lista) {
      ReportControl img;
      img.kind = ReportControl::Kind::Image;
      img.name = QStringLiteral("Img_") + c.key;
      // A square as wide as the row is high, at the left of the column. It stays hidden until a
      // row brings a picture.
      img.rect = QRect(det.rect.left(), det.rect.top(), rh, d.detail.height);
      img.visible = false;
      d.detail.add(img);
      // The text's original rectangle is kept because formataLinha moves the control on the rows;
      // computing from the moved one would shift it further each time.
      icones_.append({det.name, img.name, c.key, det.rect});
    }

    ReportControl cab =
        ReportControl::label(QStringLiteral("Cab_") + c.key,
                             QRect(esquerda_, TopoCabecalhos, det.rect.width(), alturaCabecalho_), c.caption);
    cab.font = letraCabecalho_;
    cab.backColor = kFundoCabecalho;
    cab.borders = ReportControl::AllBorders;
    cab.alignment = alinhamento(c.headerAlignment);
    d.pageHeader.add(cab);

    esquerda_ += det.rect.width();
  }
}

// Adds the column's report total and one subtotal per group. They are created whatever the options
// say; options 11 and 20 onwards show or hide the footers that hold them.
void ar2004Mapas::adicionaTotais(const GridColumn &c, const ReportControl &detalhe) {
  ReportDefinition &d = definition();
  const int rh = alturaLinha_;
  const QString formato = c.totalFormat.trimmed().isEmpty() ? c.format : c.totalFormat;
  const auto total = [&](const QString &nome, const QRect &r, ReportControl::SummaryScope ambito) {
    ReportControl t = ReportControl::summary(nome, r, detalhe.field, funcaoTotal(c.aggregate), ambito, formato);
    t.alignment = alinhamento(c.textAlignment);
    t.font = letraDados_;
    t.tag = c.key;
    return t;
  };
  // Below the double line of the report footer, whose lower stroke is at 45. With rows of 255 the
  // footer's height becomes 75 + 255 + 30 = 360.
  const int topo = 45 + 30;
  d.reportFooter.add(
      total(QStringLiteral("Tot_") + c.key, QRect(esquerda_, topo, c.width, rh), ReportControl::SummaryScope::Report));
  d.reportFooter.height = topo + rh + 30;
  for (int g = 0; g < niveis_ && g < d.groups.size(); ++g) {
    ReportControl s = total(QStringLiteral("Sub%1_").arg(g + 1) + c.key, QRect(esquerda_, 20, c.width, rh),
                            ReportControl::SummaryScope::Group);
    // The group index counts from 0 while the names count from 1: "Sub1_" belongs to group 0, the
    // outermost.
    s.summaryGroup = g;
    d.groups[g].footer.add(s);
  }
}

// Call it before the build: PrinterDevice looks at these rows to decide whether to take the
// context's SQL. An empty list still counts as rows in memory and prints a report without rows.
void ar2004Mapas::LinhasEmMemoria(QList<QVariantMap> linhas) {
  linhas_ = std::move(linhas);
}

// Rows in memory come first, then the reader function, then a connection opened here. When reading
// fails the error is shown and an empty cursor is returned, never null, so the report has a cursor
// to read in either case.
std::unique_ptr<ReportCursor> ar2004Mapas::openCursor() {
  if (linhas_)
    return std::make_unique<ReportRowsCursor>(*linhas_);
  QString erro;
  if (leitor_) {
    QList<QVariantMap> lidas;
    if (leitor_(sqlDados_, parametros_, lidas, erro))
      return std::make_unique<ReportRowsCursor>(std::move(lidas));
    QString msg = QStringLiteral("Printer");
    CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
    return std::make_unique<ReportRowsCursor>(QList<QVariantMap>());
  }
  const Sessao &s = Sessao::atual();
  auto c = DbConnection::open(ligacao_.isEmpty() ? s.LigacaoAno : ligacao_, DbTimeouts{s.TempoLigacao, s.TempoComando},
                              &erro);
  if (c) {
    QSqlQuery q;
    // Query and connection move into the cursor together, since the rows are still to be fetched
    // from that connection as the report advances.
    if (c->query(q, sqlDados_, parametros_))
      return std::make_unique<CursorConsulta>(std::move(c), std::move(q));
    erro = c->lastError();
  }
  QString msg = QStringLiteral("Printer");
  CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
  return std::make_unique<ReportRowsCursor>(QList<QVariantMap>());
}

// --- Format events -------------------------------------------------------------

void ar2004Mapas::format(ReportFormatEvent &e) {
  if (e.band() == ReportFormatEvent::Band::GroupHeader)
    formataGrupo(e);
  else if (e.band() == ReportFormatEvent::Band::Detail)
    formataLinha(e);
  Report::format(e);
}

// Writes a group's title and its bookmark. A hidden or repeated header does neither: it only turns
// on "(Continuação)", so a group that crosses pages gets one bookmark.
void ar2004Mapas::formataGrupo(ReportFormatEvent &e) {
  const int nivel = e.groupLevel();
  if (nivel < 0 || nivel >= MaxNiveis)
    return;
  const QString sn = QString::number(nivel + 1);
  ReportControl *cont = e.control(QStringLiteral("lblContGR") + sn);
  if (!e.section().visible || e.repeated()) {
    if (cont)
      cont->visible = true;
    return;
  }
  ReportControl *lbl = e.control(QStringLiteral("lblGR") + sn);
  ReportControl *fd = e.control(QStringLiteral("fdGR") + sn);
  if (!lbl || !fd)
    return;
  const GridColumn *c = coluna(lbl->tag);
  if (c && !c->valueList.isEmpty()) {
    // The value is replaced by its caption before being stored, so title and bookmark both show
    // the caption. A value not in the list prints as it is.
    const int i = c->valueList.indexOf(fd->text);
    if (i >= 0)
      fd->text = c->valueList.entries().at(i).caption;
  }
  valoresGrupo_[nivel] = fd->text;
  // The outer levels' values were stored when their own headers were formatted, before this one. A
  // third level may give "Caixa\(n/a)\Janeiro".
  QString caminho = ValorOuNA(valoresGrupo_[0]);
  for (int n = 1; n <= nivel; ++n)
    caminho += QLatin1Char('\\') + ValorOuNA(valoresGrupo_[n]);
  e.addBookmark(caminho);
  lbl->text = (c ? c->groupPrefix : QString()) + fd->text;
  if (cont)
    cont->visible = false;
}

// Sets what changes from row to row: the caption and picture of value-list columns, then the
// colour of the whole row.
void ar2004Mapas::formataLinha(ReportFormatEvent &e) {
  const int rh = alturaLinha_;
  const bool comIcones = flag(19);
  for (int i = 0; i < numIcones_ && i < icones_.size(); ++i) {
    const IconSlot &slot = icones_.at(i);
    ReportControl *txt = e.control(slot.texto);
    ReportControl *img = e.control(slot.imagem);
    const GridColumn *c = coluna(slot.chave);
    if (!txt || !img || !c)
      continue;
    const int entrada = entradaDe(c->valueList, txt->value);
    if (entrada >= 0)
      txt->text = c->valueList.entries().at(entrada).caption;
    // Without option 19 the picture is hidden and the text takes the full width of its column.
    if (!comIcones) {
      img->visible = false;
      txt->rect = slot.rectTexto;
      continue;
    }
    // Makes room for the picture and keeps the right edge: with rows of 255, a text at 1000 that
    // is 1500 wide goes to 1255 and is 1245 wide.
    txt->rect =
        QRect(slot.rectTexto.left() + rh, slot.rectTexto.top(), slot.rectTexto.width() - rh, slot.rectTexto.height());
    const QIcon icone = entrada >= 0 ? c->valueList.entries().at(entrada).icon : QIcon();
    img->image = icone.isNull() ? QImage() : icone.pixmap(QSize(32, 32)).toImage();
    // Decided anew on each row, so a row without a picture does not show the previous one's.
    img->visible = !img->image.isNull();
  }

  ReportControl *cor = e.control(QStringLiteral("txtCorLetra"));
  if (!cor)
    return;
  // A VerCorLetra of 1 prints the row in red. Other rows are given the hidden field's own colour
  // explicitly, or the red would stay on the controls for the rows that follow.
  const bool vermelho = CV2004RotinasBase::ValorDeTexto(cor->value.toString()) == Money::fromInt(1);
  for (const QString &nome : std::as_const(controlosLinha_))
    if (ReportControl *c = e.control(nome))
      c->foreColor = vermelho ? QColor(255, 0, 0) : cor->foreColor;
}
