/*
 * Builds and fills the payslip report from a model whose first three records give the header,
 * lines and footer zones and whose later records are one element each. The constructor makes the
 * query from the model's flags, and constroiModelo turns the records into controls, listing apart
 * those with a visibility rule or a computed text. As sections print, format keeps the slip's and
 * line's numbers in members, shows or hides the listed controls, then has escreve write the
 * computed texts. Queries among these take the numbers kept, so a header must be formatted before
 * its lines and footer.
 */
#include "arCfgRecibo.h"

#include "Cls07EditObj.h"

#include "core/RotinasExtenso.h"
#include "core/RotinasSql.h"
#include "listings/ExecucaoListagem.h"
#include "platform/db/DbConnection.h"
#include "platform/report/ReportFormat.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

namespace {

// Gives the values for the text that consulta returns. Both call ConstroiSQL and must pass it the
// same flags, or the values would not match the text's parameters.
QVariantList valores(clsImpRec &job, bool ferias, bool ssirs) {
  QVariantList v;
  job.ConstroiSQL(true, ferias, ssirs, v);
  return v;
}

// The flags of the model's header zone, read before the report is built, so
// that the query leaves out the lines the model hides.
std::pair<bool, bool> flagsZona(clsImpRec &job) {
  // Cls07EditObj works through a pointer, so the definition is held in a local that outlives it. A
  // model without record 1 counts as having both flags off.
  DefinitionContainer d = job.Mapa().Definicao();
  Cls07EditObj o(&d);
  if (!o.SetColumn(1))
    return {false, false};
  return {o.VerFerias(), o.Ver_SS_IRS()};
}

QString consulta(clsImpRec &job) {
  const auto [ferias, ssirs] = flagsZona(job);
  QVariantList v;
  return job.ConstroiSQL(true, ferias, ssirs, v);
}

// The lowest byte is red, then green, then blue: 255 gives pure red and 65280 pure green.
QColor cor(qint64 n) {
  return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// Codes other than 1 and 2 fall back to left and top, so an unset alignment still gives a valid
// pair.
Qt::Alignment alinhamento(int h, int v) {
  Qt::Alignment a = h == 1 ? Qt::AlignRight : h == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  return a | (v == 1 ? Qt::AlignVCenter : v == 2 ? Qt::AlignBottom : Qt::AlignTop);
}

// Rounds to the nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4). A value
// that does not read as a number gives 0, so a blank column acts as code 0 in the conditions.
qint64 inteiro(const QVariant &v) {
  const std::optional<Money> m = ReportFormat::toMoney(v);
  return m ? m->rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit : 0;
}

// The element `n` (from 0 up gives position n + 2) of a list "{a,b,c}".
QString elementoLista(qint64 n, const QString &lista) {
  const QString t = lista.trimmed();
  if (!t.startsWith(QLatin1Char('{')) || !t.endsWith(QLatin1Char('}')))
    return QStringLiteral("#DEF#");
  const QStringList e = t.mid(1, t.size() - 2).split(QLatin1Char(','));
  // With "{a,b,c}", any negative n takes index 0 and gives a, 0 gives b, 1 gives c, and 2 reaches
  // index 3, past the end, so "#N/D#" comes back.
  const qint64 i = n < 0 ? 0 : n + 1;
  return i < e.size() ? e.at(int(i)) : QStringLiteral("#N/D#");
}

} // namespace

// Value 1 prints on the first copy only and 2 on the others. From 3 to 6 it names one copy, a
// number lower: 3 is copy 2 and 6 is copy 5. Other values print on every copy.
bool arCfgRecibo::ViaMostra(int viasVer, int via) {
  switch (viasVer) {
  case 1:
    return via == 1;
  case 2:
    return via != 1;
  case 3:
  case 4:
  case 5:
  case 6:
    return via == viasVer - 1;
  default:
    return true;
  }
}

// The base class needs the query before this class's members exist, so the flags are read from the
// model by free functions. verFerias_ and verSSIRS_ are filled only later, by constroiModelo.
arCfgRecibo::arCfgRecibo(clsImpRec &job, bool pagina)
    : RelatorioRecibos(job.AdoCn(), consulta(job), valores(job, flagsZona(job).first, flagsZona(job).second)),
      ctx_(job.Contexto()), moeda_(job.Contexto().FormatoMoeda) {
  ReportDefinition &d = definition();
  d.caption = QStringLiteral("Recibos de Funcionários");
  const cls2004ConfigMapa &m = job.Mapa();
  d.page.margins = QMargins(int(m.LeftMargin), int(m.TopMargin), 0, int(m.BottomMargin));
  if (pagina)
    d.page.orientation = QPageLayout::Portrait;
  ReportGroup g;
  g.name = QStringLiteral("GroupHeader1");
  g.field = QStringLiteral("CTR");
  g.header.name = QStringLiteral("GroupHeader1");
  g.footer.name = QStringLiteral("GroupFooter1");
  d.pageHeader.name = QStringLiteral("PageHeader");
  d.pageFooter.name = QStringLiteral("PageFooter");
  d.detail.name = QStringLiteral("Detail");
  // Each copy starts a page (the short slip's break after the footer of the
  // copy before, without a blank page after the last one).
  g.header.newPage = ReportSection::NewPage::Before;
  // The short slip carries its header and footer zones in the group bands, so the page bands are
  // hidden; the full-page slip does the reverse.
  if (!pagina)
    d.pageHeader.visible = d.pageFooter.visible = false;
  d.groups = {g};
  // Must follow the assignment of the groups: for the short slip constroiModelo takes references
  // into the first group, which would not exist yet.
  constroiModelo(job.Mapa().Definicao(), pagina);
}

bool arCfgRecibo::constroiModelo(const DefinitionContainer &modelo, bool pagina) {
  ReportDefinition &d = definition();
  ReportSection &cab = pagina ? d.pageHeader : d.groups[0].header;
  ReportSection &rod = pagina ? d.pageFooter : d.groups[0].footer;
  ReportControl erro = ReportControl::label(QStringLiteral("lblErro"), QRect(5140, 1020, 4384, 492),
                                            QStringLiteral("ERRO DE CONFIGURACÇÃO"));
  erro.font = QFont(QStringLiteral("Arial"));
  erro.font.setPointSizeF(14.5);
  erro.font.setBold(true);
  erro.visible = false;
  // Added before any record is read, because the failure paths look the label up by name in this
  // section.
  cab.add(erro);

  DefinitionContainer def = modelo;
  Cls07EditObj o(&def);
  // A failure while building shows the error label on the slip and stops;
  // what was built so far prints.
  const auto falha = [&cab] {
    cab.control(QStringLiteral("lblErro"))->visible = true;
    return false;
  };
  // The three zones.
  if (!o.SetColumn(1))
    return falha();
  cab.height = int(o.Altura());
  // A position above zero in the header record replaces the margin the constructor took from the
  // map; zero leaves that margin as it is. The record's text does the same for the bottom margin.
  if (o.Esquerda() > 0)
    d.page.margins.setLeft(int(o.Esquerda()));
  if (o.Topo() > 0)
    d.page.margins.setTop(int(o.Topo()));
  if (const int inf = Cls07EditObj::numero(o.texto()); inf > 0)
    d.page.margins.setBottom(inf);
  verFerias_ = o.VerFerias();
  verSSIRS_ = o.Ver_SS_IRS();
  if (!o.SetColumn(2))
    return falha();
  d.detail.height = int(o.Altura());
  if (!o.SetColumn(3))
    return falha();
  rod.height = int(o.Altura());
  // The copy number is kept even when no footer element shows it, since the page footer's
  // visibility rules need it. The fields placed in the footer join the list below.
  colunasRodape_ = {QStringLiteral("NumeroVia")};

  // One control per element, back to front.
  const int n = o.Colunas();
  for (int i = 4; i <= n; ++i) {
    if (!o.SetColumn(i)) {
      cab.control(QStringLiteral("lblErro"))->visible = true;
      break;
    }
    ReportSection &s = o.Seccao() == 0 ? cab : o.Seccao() == 1 ? d.detail : rod;
    ReportControl c;
    // The record's position makes the name unique (E4, E5 and so on); the visibility and
    // computed-text lists find their control by it when a section is formatted.
    c.name = QStringLiteral("E%1").arg(i);
    const QRect caixa(int(o.Esquerda()), int(o.Topo()), int(o.Largura()), int(o.Altura()));
    QFont f(o.LetraName().trimmed().isEmpty() ? QStringLiteral("Arial") : o.LetraName().trimmed());
    // A record without a size takes 8 points.
    f.setPointSizeF(o.LetraSize() > 0 ? o.LetraSize() : 8.0);
    f.setBold(o.LetraBold());
    f.setItalic(o.LetraItalic());
    f.setStrikeOut(o.LetraStrikethru());
    f.setUnderline(o.LetraUnderline());
    bool especial = false, campo = false;
    if (o.TemImagem()) {
      c.kind = ReportControl::Kind::Image;
      c.rect = caixa;
      c.image = QImage::fromData(o.Imagem());
      c.imageSizing = o.AjustaImagem() ? ReportPrimitive::ImageSizing::Stretch : ReportPrimitive::ImageSizing::Clip;
    } else if (o.CampoNome().isEmpty() && o.Linha()) {
      c.kind = ReportControl::Kind::Line;
      const int l = caixa.x(), t = caixa.y(), w = caixa.width(), h = caixa.height();
      // The longer side gives the direction and the shorter one the thickness, less 15: a box 2000
      // wide and 40 high becomes a horizontal line with a pen of 25. At 15 or less the pen is 1.
      if (w >= h) {
        c.line = QLine(l, t, l + w, t);
        c.penWidth = h > 15 ? h - 15 : 1;
      } else {
        c.line = QLine(l, t, l, t + h);
        c.penWidth = w > 15 ? w - 15 : 1;
      }
      if (!o.Transparente())
        c.foreColor = cor(o.CorFundo());
    } else {
      campo = !o.CampoNome().isEmpty();
      c.kind = campo ? ReportControl::Kind::Field : ReportControl::Kind::Label;
      c.rect = caixa;
      c.alignment = alinhamento(o.AlignHorizontal(), o.AlignVertical());
      c.font = f;
      if (!o.Transparente())
        c.backColor = cor(o.CorFundo());
      c.foreColor = cor(o.Cor());
      if (o.TemBorders())
        c.borders = ReportControl::AllBorders;
      c.wordWrap = true;
      especial = o.Especial();
      if (campo) {
        c.field = o.CampoNome();
        // A computed field gets no format here, because escreve applies the operator to the plain
        // value first and the element's format to the result.
        c.format = especial ? QString() : o.Formato().trimmed();
      } else {
        c.text = o.texto().trimmed();
        c.angle = o.Rotacao() * 10; // only texts turn
      }
    }
    if (&s == &rod && campo)
      colunasRodape_ << c.field;
    // An element with both codes at zero or below prints everywhere, so it needs no rule and keeps
    // the control's own visibility.
    if (o.ViasVer() > 0 || o.Visivel() > 0)
      visibilidade_.append({c.name, o.Visivel(), o.ViasVer(), o.Seccao()});
    if (especial)
      especiais_.append({o.cmdSQL(), c.name, o.Formato(), o.Seccao(), campo, o.Extenso()});
    s.add(c);
  }
  return true;
}

// A line is abono when tipoRem is 0 and desconto otherwise, but tipoDesconto 5 takes it out of
// both. So tipoRem 1 with tipoDesconto 4 and impDia 0 meets conditions 1, 10 and 13 and fails 5.
// Conditions 3 and 4 look only at the copy, and unknown codes let the element print.
bool arCfgRecibo::Condicao(int visivel, const Linha &l) {
  const bool remuneracao = l.tipoRem == 0;
  const bool abono = remuneracao && l.tipoDesconto != 5;
  const bool desconto = !remuneracao && l.tipoDesconto != 5;
  switch (visivel) {
  case 1:
    return desconto;
  case 2:
    return abono;
  case 3:
    return l.via == 1;
  case 4:
    return l.via != 1;
  case 5:
    return abono && l.impDia == 0;
  case 6:
    return abono && l.impHora == 0;
  case 7:
    return abono && l.impVUnit == 0;
  case 8:
    return desconto && (l.tipoDesconto == 1 || l.tipoDesconto == 2);
  case 9:
    return desconto && l.tipoDesconto == 3;
  case 10:
    return desconto && l.tipoDesconto == 4;
  case 11:
    return l.tipoDesconto == 5;
  case 12:
    return l.tipoDesconto == 5 && l.tipoRecibo == 0;
  case 13:
    return desconto && l.tipoDesconto == 4 && l.impDia == 0;
  case 14:
    return desconto && l.tipoDesconto == 4 && l.impHora == 0;
  case 15:
    return desconto && l.tipoDesconto == 4 && l.impVUnit == 0;
  default:
    return true;
  }
}

void arCfgRecibo::format(ReportFormatEvent &e) {
  using Band = ReportFormatEvent::Band;
  int zona;
  switch (e.band()) {
  case Band::PageHeader:
  case Band::GroupHeader:
    zona = 0;
    break;
  case Band::Detail:
    zona = 1;
    break;
  case Band::PageFooter:
  case Band::GroupFooter:
    zona = 2;
    break;
  default:
    return;
  }
  // Sections that carry no zone (the group bands of the full-page slip, the
  // page bands of the short one) have nothing to do.
  if (e.section().controls.isEmpty())
    return;
  // The page footer is laid out when the next copy's first row is already
  // read: it shows the row of the copy its page holds.
  const bool rodapePagina = e.band() == Band::PageFooter && !ultima_.isEmpty();
  if (e.band() == Band::Detail || e.band() == Band::GroupHeader || e.band() == Band::PageHeader)
    for (const QString &c : colunasRodape_)
      ultima_.insert(c, e.value(c));
  // Done before the computed texts are written, since escreve starts from the control's value and
  // would otherwise work on the next copy's row.
  if (rodapePagina)
    for (ReportControl &c : e.section().controls)
      if (c.kind == ReportControl::Kind::Field && !c.field.isEmpty()) {
        c.value = ultima_.value(c.field);
        c.text = ReportFormat::format(c.value, c.format);
      }
  Linha l;
  l.via =
      int(inteiro(rodapePagina ? ultima_.value(QStringLiteral("NumeroVia")) : e.value(QStringLiteral("NumeroVia"))));
  // These numbers stay until the next header is formatted, so the lines and the footer of a copy
  // query with its own slip, even when the next row has already been read.
  if (zona == 0) {
    pessoa_ = inteiro(e.value(QStringLiteral("NumInternoPessoa")));
    recibo_ = inteiro(e.value(QStringLiteral("NumInternoRecibo")));
    periodo_ = inteiro(e.value(QStringLiteral("NumeroPeriodo")));
    numero_ = inteiro(e.value(QStringLiteral("NumeroRecibo")));
  } else if (zona == 1) {
    linha_ = inteiro(e.value(QStringLiteral("NumInternoLinha")));
    codigo_ = e.value(QStringLiteral("CodigoRemLinha")).toString().trimmed();
    l.tipoRem = int(inteiro(e.value(QStringLiteral("TipoRemLinha"))));
    l.tipoDesconto = int(inteiro(e.value(QStringLiteral("TipoDescontoLinha"))));
    l.impDia = int(inteiro(e.value(QStringLiteral("ImpDiaRem"))));
    l.impHora = int(inteiro(e.value(QStringLiteral("ImpHoraRem"))));
    l.impVUnit = int(inteiro(e.value(QStringLiteral("ImpVUnitRem"))));
    l.tipoRecibo = int(inteiro(e.value(QStringLiteral("TipoRecibo"))));
  }
  for (const RegVisibilidade &r : visibilidade_) {
    if (r.Seccao != zona)
      continue;
    ReportControl *c = e.control(r.controlo);
    if (!c)
      continue;
    // Every zone prints an element only on the copies it names; the line
    // conditions act in the lines zone, the copy conditions everywhere.
    const bool via = ViaMostra(r.ViasVer, l.via);
    bool mostra = via;
    if (zona == 1)
      mostra = via && Condicao(r.Visivel, l);
    else if (r.Visivel == 3 || r.Visivel == 4)
      mostra = via && Condicao(r.Visivel, l);
    c->visible = mostra;
  }
  // Runs after the visibility rules but does not depend on them: a hidden element has its text
  // worked out too, query included.
  for (const RegEspecial &r : especiais_)
    if (r.Seccao == zona)
      escreve(e, r);
}

// A field element passes its value through the operator; a text element takes its value from a $
// code or a query. When the amount is written in words, the format is not a pattern but a text
// added after them; a value that is not a number is formatted as usual.
void arCfgRecibo::escreve(ReportFormatEvent &e, const RegEspecial &r) {
  ReportControl *c = e.control(r.controlo);
  if (!c)
    return;
  const QVariant valor =
      r.campo ? QVariant(AplicaOperador(r.cmdSQL, ReportFormat::plain(c->value))) : valorDe(r.cmdSQL);
  QString texto;
  const std::optional<Money> m = ReportFormat::toMoney(valor);
  if (r.Extenso && m)
    // The words of the amount with the currency's own words (and its cents').
    texto = CV2004RotinasBase::ValorPorExtenso(*m, ctx_.NomeMoeda) + r.Formato;
  else if (r.Formato.trimmed().isEmpty())
    texto = ReportFormat::plain(valor);
  else
    texto = ReportFormat::format(valor, r.Formato.trimmed());
  c->text = texto;
}

QVariant arCfgRecibo::valorDe(const QString &cmdSQL) {
  const QString cmd = cmdSQL.trimmed();
  if (!cmd.startsWith(QLatin1Char('$')))
    return ValorEspecial(cmd);
  const QString cod = cmd.mid(1).toUpper();
  if (cod == QLatin1String("D"))
    return ctx_.relogio->hoje();
  if (cod == QLatin1String("DE"))
    return ctx_.DataEmissao;
  const QHash<QString, QString> codigos{
      {QStringLiteral("U"), ctx_.CodUtilizador},  {QStringLiteral("NU"), ctx_.NomeUtilizador},
      {QStringLiteral("E"), ctx_.Empresa},        {QStringLiteral("M"), ctx_.Morada},
      {QStringLiteral("T"), ctx_.Telefone},       {QStringLiteral("L"), ctx_.Localidade},
      {QStringLiteral("C"), ctx_.CPostal},        {QStringLiteral("NC"), ctx_.NContribuinte},
      {QStringLiteral("CS"), ctx_.CapitalSocial}, {QStringLiteral("CO"), ctx_.Conservatoria},
      {QStringLiteral("ES"), ctx_.Observacoes},   {QStringLiteral("LC"), ctx_.TituloAplicacao}};
  // Codes match in either case, and an unknown one prints as empty text, not as an error mark.
  return codigos.value(cod).trimmed();
}

// One closing semicolon is allowed, so "SELECT 1;" passes. The search ignores quoting: a semicolon
// or "--" inside a text literal also refuses the statement, and so does a query that opens with
// WITH.
bool arCfgRecibo::UmaConsulta(const QString &sql) {
  static const QRegularExpression inicio(QStringLiteral("^\\s*SELECT\\b"), QRegularExpression::CaseInsensitiveOption);
  QString t = sql.trimmed();
  if (t.endsWith(QLatin1Char(';')))
    t.chop(1);
  // A second statement, a comment that could hide one, or a statement that
  // would end the run's transaction: none of them is a single read.
  return inicio.match(t).hasMatch() && !t.contains(QLatin1Char(';')) && !t.contains(QStringLiteral("--")) &&
         !t.contains(QStringLiteral("/*")) && ExecucaoListagem::TerminaTransaccao(t).isEmpty();
}

QString arCfgRecibo::ValorEspecial(const QString &cmdSQL) {
  const QString cmd = cmdSQL.trimmed();
  if (cmd.isEmpty() || !UmaConsulta(cmd))
    return QStringLiteral("#Erro#");
  // The placeholders become the slip's numbers and the line's code as literals.
  static const QRegularExpression marca(QStringLiteral("!\\[([FRILPC])\\]"), QRegularExpression::CaseInsensitiveOption);
  // The statement is assembled from the pieces between the marks, in one pass over the model's
  // text, so a line code that itself looks like a mark is not expanded again.
  QString sql;
  qsizetype desde = 0;
  auto it = marca.globalMatch(cmd);
  while (it.hasNext()) {
    const auto m = it.next();
    sql += cmd.mid(desde, m.capturedStart() - desde);
    desde = m.capturedEnd();
    switch (m.captured(1).toUpper().at(0).unicode()) {
    case 'F':
      sql += QString::number(pessoa_);
      break;
    case 'R':
      sql += QString::number(numero_);
      break;
    case 'I':
      sql += QString::number(recibo_);
      break;
    case 'L':
      sql += QString::number(linha_);
      break;
    case 'P':
      sql += QString::number(periodo_);
      break;
    default:
      // Only C gets here, as the pattern admits no other letter. It is the one text among the
      // placeholders and so needs quoting, which a model must not add itself.
      sql += CV2004RotinasBase::SqlTexto(QString(codigo_));
      break;
    }
  }
  sql += cmd.mid(desde);

  // A model reads; it never changes data: the statement runs as a listing's
  // does, on a connection of its own, in a transaction rolled back at its end.
  ContextoSqlListagem contexto;
  contexto.utilizador = ctx_.CodUtilizador;
  contexto.relogio = ctx_.relogio;
  ExecucaoListagem execucao(Ligacao().info().toString(), DbTimeouts{}, contexto, QStringLiteral("Modelo de recibo"));
  QStringList linhas;
  QString erro;
  const bool ok = execucao.Corre(
      sql, nullptr,
      [&linhas](const QSqlQuery &q) { linhas << (q.value(0).isNull() ? QString() : ReportFormat::plain(q.value(0))); },
      erro);
  // The first column of each row becomes one piece, a null an empty one, separated by carriage
  // returns. No rows give an empty text; a failure drops what was read and gives the error mark.
  return ok ? linhas.join(QLatin1Char('\r')) : QStringLiteral("#Erro#");
}

// The command's first character chooses the operator and the rest is its operand, with a decimal
// comma accepted on both sides: "*1,5" on "10" gives 15. Text that does not read as a number
// counts as zero in the arithmetic.
QString arCfgRecibo::AplicaOperador(const QString &cmdSQL, const QString &texto) {
  const QString cmd = cmdSQL.trimmed();
  const std::optional<Money> lido = ReportFormat::toMoney(texto.trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
  const Money numero = lido.value_or(Money());
  if (cmd.isEmpty())
    return numero.toString(4);
  const QChar op = cmd.at(0).toUpper();
  const QString operando = cmd.mid(1).trimmed();
  const Money n2 = Money::parse(QString(operando).replace(QLatin1Char(','), QLatin1Char('.'))).value_or(Money());
  const QString falha = QStringLiteral("#VALOR#");
  const auto inteiroDe = [](const QString &t, bool &ok) {
    const int v = t.trimmed().toInt(&ok);
    return v;
  };
  switch (op.unicode()) {
  case '*':
    return numero.multiply(n2).toString(4);
  case '/':
    if (n2.isZero())
      return falha;
    // The scale of both amounts cancels in the ratio, and the result keeps up to 15 significant
    // digits instead of Money's precision: 10 by 3 gives 3.33333333333333.
    return QString::number(double(numero.raw()) / double(n2.raw()), 'g', 15);
  case '-':
    return (numero - n2).toString(4);
  case '+':
    return (numero + n2).toString(4);
  case '>':
    return texto.toUpper();
  case '<':
    return texto.toLower();
  // Start, counted from 1, and length: "S2,3" on "ABCDE" gives "BCD". A missing, unreadable or
  // zero length takes the rest of the text, while a start below 1 gives "#VALOR#".
  case 'S': {
    const QStringList p = operando.split(QLatin1Char(','));
    bool ok = false;
    const int inicio = inteiroDe(p.value(0), ok);
    if (!ok || inicio < 1)
      return falha;
    bool okc = false;
    const int comp = p.size() > 1 ? inteiroDe(p.at(1), okc) : 0;
    const QString t = texto + QString(250, QLatin1Char(' '));
    return (okc && comp > 0 ? t.mid(inicio - 1, comp) : t.mid(inicio - 1)).trimmed();
  }
  case 'D': {
    bool ok = false;
    const int n = inteiroDe(operando, ok);
    if (!ok || n < 0)
      return falha;
    return n >= texto.size() ? texto : texto.right(n);
  }
  // Pads as well as cuts, to a fixed width: "E3" on "ABCDE" gives "ABC", and "E8" on "ABC" gives
  // it followed by five spaces. The D operator above takes the right end and does not pad.
  case 'E': {
    bool ok = false;
    const int n = inteiroDe(operando, ok);
    if (!ok || n < 0)
      return falha;
    return (texto + QString(250, QLatin1Char(' '))).left(n);
  }
  // The text goes in place of the first "{}", so "I({})" on "12" gives "(12)". Without that mark
  // the operand is put in front, its outer spaces already trimmed.
  case 'I': {
    const qsizetype i = operando.indexOf(QStringLiteral("{}"));
    return i >= 0 ? QString(operando).replace(i, 2, texto) : operando + texto;
  }
  case 'C':
    return elementoLista(numero.rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit, operando);
  default:
    return numero.toString(4);
  }
}
