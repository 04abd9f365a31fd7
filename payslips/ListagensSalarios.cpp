/*
 * Turns payslip data into five printable salary listings, in two steps. A row function queries the
 * database and works out the amounts, giving a list of named values; a builder then describes the
 * listing as a Forma and a list of columns, and monta draws the report from them. The two steps
 * meet in the field names: a key inserted into a row has to be spelled as the column or group
 * field that shows it. Builders keep the order of the rows they receive, so sorting belongs to the
 * first step.
 */
#include "ListagensSalarios.h"

#include "TransferenciasBancarias.h"
#include "platform/db/DbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportFormatEvent.h"

#include <QLocale>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>

namespace ListagensSalarios {

namespace {

const QString kDinheiro = QStringLiteral("#,##0.00");
// The shade of the bands headings stand in.
const QColor kSombra(217, 217, 217);

// A NULL counts as zero, so a slip without a summary row can still take part in sums and
// differences.
Money quantia(const QSqlQuery &q, int i) {
  return q.isNull(i) ? Money() : Money::fromVariant(q.value(i));
}

// The digits at the start, as a number: "120A" gives 120. Text that starts with no digit, or with
// more digits than fit, gives 0.
qlonglong numeroInicial(const QString &s) {
  int n = 0;
  while (n < s.size() && s.at(n).isDigit())
    ++n;
  return s.left(n).toLongLong();
}

// A listing's column: its field, heading, width and whether it is an amount
// (then summed in the footers that sum). A column without a field is a
// heading alone, over what the group's header prints below it.
struct Coluna {
  const char *chave, *titulo;
  int largura;
  bool quantia = false;
};

// The common look of the labels: Arial 7 in a box 220 high. Callers that need another size or
// alignment change the control they get back before adding it.
ReportControl texto(const QString &nome, int x, int y, int largura, const QString &t, bool negrito = false,
                    bool direita = false) {
  ReportControl c = ReportControl::label(nome, QRect(x, y, largura, 220), t);
  c.font = QFont(QStringLiteral("Arial"));
  c.font.setPointSizeF(7);
  c.font.setBold(negrito);
  if (direita)
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
  return c;
}

// What a listing is made of beyond its columns.
struct Forma {
  QString caption, titulo, limites, rotuloDireita = QStringLiteral("Análise Quorvent");
  QString grupo;                           // the group's key field; empty: none
  QStringList cabecalhoGrupo;              // the fields its header shows
  QMap<QString, QString> rotulosGrupo;     // the label a header field follows
  bool limitesNoGrupo = false;             // the limits line in each group's header, not the page's
  bool titulosNoGrupo = false;             // the columns' headings under each group's header lines, not in the page's
  bool titulosSombreados = false;          // the headings in a shaded band
  bool divisoriasTitulos = false;          // ... boxed, with a rule between each two columns
  bool grupoSombreado = false;             // the group header's first line in a shaded band
  QString rodapeGrupo;                     // the label before the group's sums; empty: no group footer
  bool rodapeGrupoEmCaixa = false;         // the group's sums in a box of rules, not under one rule
  QString linhaRodapeGrupoDesde;           // without sums: the group footer is a rule from this column to the edge
  QString rodapeRelatorio;                 // the label before the report's sums; empty: no report footer
  bool rodapeRelatorioEntreLinhas = false; // the report's sums between two rules, not under one
  bool saltoGrupo = false;                 // every group after the first on a new page
  QString formatoQuantia = kDinheiro;
  QMap<QString, QString> formatos; // a column's own format, in place of the amounts'
  // Table-of-contents entries: the fields whose values, joined by "\", make
  // the entry each band adds (none when empty).
  QStringList indiceCabecalhoGrupo, indiceDetalhe, indiceRodapeGrupo;
};

// What the listing's sections are drawn with: its form, its width, the
// controls' numbering and where each column of the detail stands.
struct Montagem {
  // References, not copies: the definition, the form and the columns have to stay alive and
  // unchanged while the sections are drawn.
  ReportDefinition &d;
  const Forma &f;
  const QList<Coluna> &colunas;
  int largura = 0;
  // Goes into the names of repeated controls and grows with each use, which keeps those names
  // apart within one report.
  int n = 0;
  QList<QPair<int, const Coluna *>> posicoes;
};

ReportControl caixa(const QString &nome, const QRect &r, const QColor &fundo, bool rebordo) {
  ReportControl c;
  c.kind = ReportControl::Kind::Rect;
  c.name = nome;
  c.rect = r;
  c.backColor = fundo;
  c.borders = rebordo ? ReportControl::AllBorders : ReportControl::NoBorder;
  return c;
}

// The columns' headings in the section from y, over their shaded band and
// between their rules when the form has them; gives the bottom of the band.
int titulos(Montagem &m, ReportSection &s, int y) {
  const Forma &f = m.f;
  constexpr int altura = 240;
  // Added before the headings, which are laid over it. With rules but no shading the fill is an
  // invalid colour and the box is a border alone.
  if (f.titulosSombreados || f.divisoriasTitulos)
    s.add(caixa(QStringLiteral("FaixaTitulos"), QRect(0, y, m.largura, altura),
                f.titulosSombreados ? kSombra : QColor(), f.divisoriasTitulos));
  int x = 0;
  for (const Coluna &c : m.colunas) {
    // The rule falls in the middle of the gap of 40 between columns. Widths of 650 and 1000 put
    // the second column at 690 and the third at 1730, with rules at 670 and 1710; the first column
    // has none on its left.
    if (f.divisoriasTitulos && x > 0)
      s.add(ReportControl::lineOf(QStringLiteral("Divisoria%1").arg(m.n++), QLine(x - 20, y, x - 20, y + altura)));
    s.add(
        texto(QStringLiteral("Col%1").arg(m.n++), x, y + 10, c.largura, QString::fromUtf8(c.titulo), true, c.quantia));
    x += c.largura + 40;
  }
  return y + altura;
}

// The page header: the company, the label, the title, the limits, the
// columns' headings (unless each group has its own); the detail's fields under them.
void cabecalho(Montagem &m, const QString &empresa) {
  const Forma &f = m.f;
  ReportSection &cab = m.d.pageHeader;
  cab.add(texto(QStringLiteral("Empresa"), 0, 0, 6000, empresa));
  cab.add(texto(QStringLiteral("Etiqueta"), m.largura - 3000, 0, 3000, f.rotuloDireita, false, true));
  // y moves down past the blocks that are present: with a title and limits the headings start at
  // 300 + 350 + 260 = 910, and without a title at 560.
  int y = 300;
  if (!f.titulo.isEmpty()) {
    ReportControl t = texto(QStringLiteral("lblprincipal"), 0, y, m.largura, f.titulo, true);
    t.alignment = Qt::AlignCenter;
    t.font.setPointSizeF(11);
    t.rect.setHeight(320);
    cab.add(t);
    y += 350;
  }
  if (!f.limites.isEmpty() && !f.limitesNoGrupo) {
    ReportControl t = texto(QStringLiteral("Limites"), 0, y, m.largura, f.limites);
    t.alignment = Qt::AlignCenter;
    cab.add(t);
    y += 260;
  }
  if (!f.titulosNoGrupo)
    titulos(m, cab, y);
  // The same walk over the widths as in titulos, so the fields fall under their headings. A column
  // with no key moves x on and places nothing, which keeps those after it aligned.
  int x = 0;
  m.d.detail.height = 220;
  for (const Coluna &c : m.colunas) {
    if (!c.chave) {
      x += c.largura + 40;
      continue;
    }
    const QString chave = QString::fromLatin1(c.chave);
    // A format given for the column wins over the one for amounts, even when it is empty; that is
    // how Coeficiente, already text, escapes the money format.
    ReportControl campo = ReportControl::fieldOf(chave, QRect(x, 0, c.largura, 220), chave,
                                                 f.formatos.value(chave, c.quantia ? f.formatoQuantia : QString()));
    campo.font = QFont(QStringLiteral("Arial"));
    campo.font.setPointSizeF(7);
    if (c.quantia)
      campo.alignment = Qt::AlignRight | Qt::AlignVCenter;
    m.d.detail.add(campo);
    // Recorded for grupo and somas, which place rules and sums by it and so have to run later. The
    // address is that of the element in the column list, not of a copy.
    m.posicoes << qMakePair(x, &c);
    x += c.largura + 40;
  }
  cab.height = f.titulosNoGrupo ? y + 60 : y + 300;
}

// A footer with its label and the sums of the amount columns: under a rule,
// between two, or in a box of rules.
enum class Regras { Uma, Duas, Caixa };
void somas(Montagem &m, ReportSection &s, const QString &rotulo, ReportControl::SummaryScope alcance,
           Regras regras = Regras::Uma) {
  // The label and the sums stand at 80, between the first rule at 20 and the place of the second
  // at 340; a box spans the same 20 to 340.
  s.height = 420;
  if (regras == Regras::Caixa)
    s.add(caixa(QStringLiteral("Caixa%1").arg(m.n++), QRect(0, 20, m.largura, 320), QColor(), true));
  else
    s.add(ReportControl::lineOf(QStringLiteral("Linha%1").arg(m.n++), QLine(0, 20, m.largura, 20)));
  if (regras == Regras::Duas)
    s.add(ReportControl::lineOf(QStringLiteral("Linha%1").arg(m.n++), QLine(0, 340, m.largura, 340)));
  s.add(texto(QStringLiteral("Rotulo%1").arg(m.n++), 0, 80, 3000, rotulo, true));
  for (const auto &[px, c] : m.posicoes)
    if (c->quantia) {
      ReportControl soma = ReportControl::summary(QStringLiteral("Soma%1").arg(m.n++), QRect(px, 80, c->largura, 220),
                                                  QString::fromLatin1(c->chave), ReportControl::SummaryFunc::Sum,
                                                  alcance, m.f.formatoQuantia);
      soma.font = QFont(QStringLiteral("Arial"));
      soma.font.setPointSizeF(7);
      soma.font.setBold(true);
      soma.alignment = Qt::AlignRight | Qt::AlignVCenter;
      s.add(soma);
    }
}

// The group: its header's fields (with the limits, when they go there) and
// its footer's sums.
void grupo(Montagem &m) {
  const Forma &f = m.f;
  ReportGroup g;
  g.name = QStringLiteral("Grupo");
  g.field = f.grupo;
  g.header.name = QStringLiteral("CabecalhoGrupo");
  g.header.height = 260;
  if (f.grupoSombreado)
    g.header.add(caixa(QStringLiteral("FaixaGrupo"), QRect(0, 0, m.largura, 260), kSombra, false));
  // A field in its slot, after its label when it has one.
  auto campoGrupo = [&](const QString &c, int gx, int gy, int lg) {
    // A labelled field splits its slot, less a gap of 40, in two: in a slot of 3000 the label
    // takes 1480 and the value starts there with the other 1480, aligned right. Without a label
    // the value has all 2960.
    const QString rotulo = f.rotulosGrupo.value(c);
    const int lr = rotulo.isEmpty() ? 0 : (lg - 40) / 2;
    if (lr)
      g.header.add(texto(QStringLiteral("Rotulo") + c, gx, gy, lr, rotulo, true));
    ReportControl campo = ReportControl::fieldOf(c, QRect(gx + lr, gy, lg - 40 - lr, 220), c, f.formatos.value(c));
    campo.font = QFont(QStringLiteral("Arial"));
    campo.font.setPointSizeF(7.5);
    campo.font.setBold(true);
    if (lr)
      campo.alignment = Qt::AlignRight | Qt::AlignVCenter;
    g.header.add(campo);
  };
  // With the limits in the group's header, the labelled fields go beside them on its second line.
  QStringList primeira, segunda;
  // For the statement of employees this leaves code and name on the first line and sends the
  // labelled base salary to the second.
  for (const QString &c : f.cabecalhoGrupo)
    (f.limitesNoGrupo && f.rotulosGrupo.contains(c) ? segunda : primeira) << c;
  // The first line is shared equally among its fields. The qMax keeps an empty list from dividing
  // by zero, here and for the second line.
  const int lg = m.largura / int(qMax(qsizetype(1), primeira.size()));
  for (int i = 0; i < primeira.size(); ++i)
    campoGrupo(primeira.at(i), i * lg, 20, lg);
  if (f.limitesNoGrupo) {
    g.header.height = 520;
    const int esquerda = m.largura * 2 / 3;
    g.header.add(texto(QStringLiteral("Limites"), 0, 280, esquerda - 40, f.limites));
    const int l2 = (m.largura - esquerda) / int(qMax(qsizetype(1), segunda.size()));
    for (int i = 0; i < segunda.size(); ++i)
      campoGrupo(segunda.at(i), esquerda + i * l2, 280, l2);
  }
  // The headings go below what the header holds so far, and the header grows to contain them. From
  // a height of 520 the band runs from 540 to 780, and the header ends at 820.
  if (f.titulosNoGrupo)
    g.header.height = titulos(m, g.header, g.header.height + 20) + 40;
  g.footer.name = QStringLiteral("RodapeGrupo");
  // Three outcomes: sums under a label, a bare rule, or a footer left without controls. Sums win
  // when the form asks for both.
  if (!f.rodapeGrupo.isEmpty()) {
    somas(m, g.footer, f.rodapeGrupo, ReportControl::SummaryScope::Group,
          f.rodapeGrupoEmCaixa ? Regras::Caixa : Regras::Uma);
  } else if (!f.linhaRodapeGrupoDesde.isEmpty()) {
    // The rule begins where the named column begins. In the list per slip CodRem stands after
    // three headings, at 790 + 690 + 790 = 2270; a name that matches no field draws nothing.
    for (const auto &[px, c] : m.posicoes)
      if (c->chave && QLatin1String(c->chave) == f.linhaRodapeGrupoDesde) {
        g.footer.height = 80;
        g.footer.add(ReportControl::lineOf(QStringLiteral("LinhaRodapeGrupo"), QLine(px, 20, m.largura, 20)));
      }
  }
  m.d.groups << g;
}

void rodapeDaPagina(Montagem &m, const QString &programa, const QString &dataEmissao) {
  ReportSection &rodape = m.d.pageFooter;
  rodape.height = 400;
  rodape.add(ReportControl::lineOf(QStringLiteral("LinhaRodape"), QLine(0, 0, m.largura, 0)));
  rodape.add(texto(QStringLiteral("Programa"), 0, 80, 3000, programa));
  rodape.add(texto(QStringLiteral("Emitido"), 4000, 80, 3000, QStringLiteral("Emitido em ") + dataEmissao));
  rodape.add(
      texto(QStringLiteral("Pagina"), m.largura - 2500, 80, 2500,
            QStringLiteral("Pág. ") + ReportControl::PageToken + QStringLiteral(" de ") + ReportControl::PageCountToken,
            false, true));
}

// Each band adds its table-of-contents entry; with a page a group, every
// group after the first starts its page.
void indiceESaltos(Report &r, const Forma &f) {
  // The handler is kept by the report and runs after this function has returned, so it owns what
  // it uses: a shared flag that its copies have in common, and its own copy of the form.
  auto primeiro = std::make_shared<bool>(true);
  r.setFormatHandler([primeiro, f](ReportFormatEvent &e) {
    using Band = ReportFormatEvent::Band;
    // A band printed again, such as a header carried to the next page, must neither add a second
    // entry nor ask for another page.
    if (e.repeated())
      return;
    const QStringList &indice = e.band() == Band::GroupHeader   ? f.indiceCabecalhoGrupo
                                : e.band() == Band::Detail      ? f.indiceDetalhe
                                : e.band() == Band::GroupFooter ? f.indiceRodapeGrupo
                                                                : QStringList();
    if (!indice.isEmpty()) {
      QStringList partes;
      for (const QString &campo : indice)
        partes << e.value(campo).toString().trimmed();
      // In the bank listing a header adds the account, and each of its slips the account and the
      // employee's name joined by the backslash, so both begin with the same part.
      e.addBookmark(partes.join(QLatin1Char('\\')));
    }
    if (f.saltoGrupo && e.band() == Band::GroupHeader) {
      // Set both ways: the first group stays on the page that is already begun, and those after it
      // start their own.
      e.section().newPage = *primeiro ? ReportSection::NewPage::None : ReportSection::NewPage::Before;
      *primeiro = false;
    }
  });
}

std::shared_ptr<Report> monta(const Forma &f, const QList<Coluna> &colunas, const QList<QVariantMap> &linhas,
                              const QString &empresa, const QString &programa, const QString &dataEmissao) {
  auto r = std::make_shared<Report>();
  ReportDefinition &d = r->definition();
  d.caption = f.caption;
  d.page.orientation = QPageLayout::Portrait;
  // The order below matters: cabecalho records the column positions that grupo and somas use.
  // Sections the form gives no group field or no label for are left out.
  Montagem m{d, f, colunas, d.page.printableWidth(), 0, {}};
  cabecalho(m, empresa);
  if (!f.grupo.isEmpty())
    grupo(m);
  if (!f.rodapeRelatorio.isEmpty())
    somas(m, d.reportFooter, f.rodapeRelatorio, ReportControl::SummaryScope::Report,
          f.rodapeRelatorioEntreLinhas ? Regras::Duas : Regras::Uma);
  rodapeDaPagina(m, programa, dataEmissao);
  r->setRows(linhas);
  indiceESaltos(*r, f);
  return r;
}

QVariant v(Money m) {
  return m.toVariant();
}

} // namespace

// Values other than 0 and 1 read as closed here, whereas TextoEstadoRecibo marks an unknown state
// as such.
QString TextoEstado(int estado) {
  return estado == 0   ? QStringLiteral("Aberto")
         : estado == 1 ? QStringLiteral("Processado")
                       : QStringLiteral("Encerrado");
}

QString TextoLimites(const MapaProcessamento::Limites &l) {
  const QString tipo = l.tipoRecibo == 1   ? QStringLiteral("Mensais")
                       : l.tipoRecibo == 2 ? QStringLiteral("Extras")
                                           : QString();
  // The dates in the workstation's short date form.
  const QLocale sistema = QLocale::system();
  return QStringLiteral("Recibos ") + tipo + QStringLiteral(" Emitidos de [") +
         sistema.toString(l.dataDe, QLocale::ShortFormat) + QStringLiteral("] a [") +
         sistema.toString(l.dataAte, QLocale::ShortFormat) + QStringLiteral("], Do Nº [") +
         QString::number(l.reciboDe) + QStringLiteral("] a [") + QString::number(l.reciboAte) +
         QStringLiteral("], Do Func. Nº [") + l.funcionarioDe + QStringLiteral("] a [") + l.funcionarioAte +
         QLatin1Char(']');
}

bool Linhas(DbConnection &cn, Tipo t, const MapaProcessamento::Limites &l, QList<QVariantMap> &linhas, QString &erro) {
  linhas.clear();
  QVariantList valores;
  // Condicao gives the text and appends the values for its markers to valores, so the two are used
  // together. The text has to open the WHERE itself, since the accounting query goes on with AND.
  const QString onde = MapaProcessamento::Condicao(l, valores, false);
  QString sql;
  switch (t) {
  case Tipo::Contabilidade:
    // Read below by position. The first three columns are the same in the three queries; from the
    // fourth on each has its own.
    sql = QStringLiteral("SELECT F.NumPessoa, F.NomePessoa, R.NumRecibo, R.EstadoRecibo, LR.CodRemLinha, "
                         "LR.DescRemLinha, LR.ValorRem, LR.DescFaltasRem, LR.ValIRS, LR.ValSSPessoa, LR.ValSSEmpresa "
                         "FROM Recibos R INNER JOIN LinhasRecibos LR ON LR.IdRecibo = R.IdRecibo "
                         "INNER JOIN Funcionario F ON F.IdPessoa = R.IdPessoa") +
          onde + QStringLiteral(" AND LR.TipoRemLinha = 0");
    break;
  case Tipo::Banco:
    // The left joins keep slips that have no summary or no account; their missing amounts count as
    // zero and their account code is empty.
    sql = QStringLiteral("SELECT F.NumPessoa, F.NomePessoa, R.NumRecibo, F.NIBContaBancoPessoa, S.TAbonos, "
                         "S.TDescontos, S.TotalNaoOficial, C.CodConta, C.DescConta, S.IdRecibo "
                         "FROM Recibos R INNER JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                         "LEFT JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo "
                         "LEFT JOIN Conta C ON C.IdConta = R.IdContaB") +
          onde;
    break;
  case Tipo::IRS:
    sql = QStringLiteral("SELECT F.NumPessoa, F.NomePessoa, R.NumRecibo, F.CTRPessoa, S.TotalIRS "
                         "FROM Recibos R INNER JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                         "LEFT JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo") +
          onde;
    break;
  }
  QSqlQuery q;
  if (!cn.query(q, sql, valores)) {
    erro = QStringLiteral("FALHA AO PREPARAR A LISTAGEM\r") + cn.lastError();
    return false;
  }
  while (q.next()) {
    const QString numero = q.value(0).toString().trimmed();
    // The employee range is tested here on the trimmed number, by the same rules that compare the
    // limits: as numbers when both are numbers.
    if (!TransferenciasBancarias::NoIntervalo(numero, l.funcionarioDe, l.funcionarioAte))
      continue;
    QVariantMap r{{QStringLiteral("NumPessoa"), numero},
                  {QStringLiteral("NomePessoa"), q.value(1).toString().trimmed()},
                  {QStringLiteral("NumRecibo"), q.value(2).toInt()}};
    if (t == Tipo::Contabilidade) {
      // Absences come off first, then the rest is built on that value. For 1000 with 50 of
      // absences, 100 of IRS, 110 from the employee and 237.50 from the employer: ValorRem 950,
      // ValorLiq 740, CustoRem 1187.50.
      const Money valor = quantia(q, 6) - quantia(q, 7), irs = quantia(q, 8), ssp = quantia(q, 9), sse = quantia(q, 10);
      r.insert(QStringLiteral("Estado"), TextoEstado(q.value(3).toInt()));
      r.insert(QStringLiteral("CodRemLinha"), q.value(4).toString().trimmed());
      r.insert(QStringLiteral("DescRemLinha"), q.value(5).toString().trimmed());
      r.insert(QStringLiteral("ValorRem"), v(valor));
      r.insert(QStringLiteral("ValorLiq"), v(valor - irs - ssp));
      r.insert(QStringLiteral("ValIRS"), v(irs));
      r.insert(QStringLiteral("ValSSPessoa"), v(ssp));
      r.insert(QStringLiteral("ValSSEmpresa"), v(sse));
      r.insert(QStringLiteral("CustoRem"), v(valor + sse));
    } else if (t == Tipo::Banco) {
      r.insert(QStringLiteral("NIBContaBancoPessoa"), q.value(3).toString().trimmed());
      // The amount as it prints, so that the account's total is the sum of the printed amounts.
      const Money deposito = (quantia(q, 4) - quantia(q, 5) - quantia(q, 6)).rounded(2, Money::Rounding::HalfUp);
      r.insert(QStringLiteral("DEPOSITAR"), v(deposito));
      r.insert(QStringLiteral("CodConta"), q.value(7).toString().trimmed());
      r.insert(QStringLiteral("DescConta"), q.value(8).toString().trimmed());
    } else {
      r.insert(QStringLiteral("CTRPessoa"), q.value(3).toString().trimmed());
      // A slip without a summary stays blank here instead of showing zero.
      r.insert(QStringLiteral("TotalIRS"), q.isNull(4) ? QVariant() : v(quantia(q, 4)));
    }
    linhas << r;
  }
  // A strict less-than on the order chosen in the limits, with names and employee numbers compared
  // without regard to case. The sort below also calls it reversed to detect a tie.
  const auto ordem = [&l](const QVariantMap &a, const QVariantMap &b) {
    switch (l.ordem) {
    case MapaProcessamento::Limites::Nome:
      return a.value(QStringLiteral("NomePessoa"))
                 .toString()
                 .compare(b.value(QStringLiteral("NomePessoa")).toString(), Qt::CaseInsensitive) < 0;
    case MapaProcessamento::Limites::Recibo:
      return a.value(QStringLiteral("NumRecibo")).toInt() < b.value(QStringLiteral("NumRecibo")).toInt();
    default:
      // The employee number as the text it is ("10" before "2").
      return a.value(QStringLiteral("NumPessoa"))
                 .toString()
                 .trimmed()
                 .compare(b.value(QStringLiteral("NumPessoa")).toString().trimmed(), Qt::CaseInsensitive) < 0;
    }
  };
  std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantMap &a, const QVariantMap &b) {
    // The account comes before the chosen order, because the bank listing is grouped by it and an
    // account's slips have to stand together.
    if (t == Tipo::Banco) {
      const int c =
          a.value(QStringLiteral("CodConta")).toString().compare(b.value(QStringLiteral("CodConta")).toString());
      if (c != 0)
        return c < 0;
    }
    // When neither row is less than the other they tie: the accounting lines then go by code, and
    // other ties keep the order of the query, as the sort is stable.
    if (ordem(a, b) || ordem(b, a))
      return ordem(a, b);
    return t == Tipo::Contabilidade &&
           a.value(QStringLiteral("CodRemLinha")).toString() < b.value(QStringLiteral("CodRemLinha")).toString();
  });
  return true;
}

std::shared_ptr<Report> Cria(Tipo t, const MapaProcessamento::Limites &l, const QList<QVariantMap> &linhas,
                             const QString &empresa, const QString &programa, int ano, const QString &moeda) {
  Forma f;
  f.formatoQuantia = moeda;
  f.limites = TextoLimites(l);
  f.titulosSombreados = true;
  const QString periodo = l.periodoDesc + QStringLiteral(" de ") + QString::number(ano);
  QList<Coluna> c;
  switch (t) {
  case Tipo::Contabilidade:
    f.caption = QStringLiteral("Remunerações no Período");
    f.titulo = QStringLiteral("Remunerações no Período de ") + periodo;
    f.grupo = QStringLiteral("NumPessoa");
    f.cabecalhoGrupo = {QStringLiteral("NumPessoa"), QStringLiteral("NomePessoa")};
    // One space, not empty: an empty label would drop the group footer and with it the employee's
    // sums.
    f.rodapeGrupo = QStringLiteral(" ");
    f.rodapeRelatorio = QStringLiteral("Totais Gerais :");
    f.rodapeRelatorioEntreLinhas = true;
    f.indiceRodapeGrupo = {QStringLiteral("NomePessoa")};
    c = {{"NumRecibo", "Funcionário", 650},       {"Estado", "", 800},
         {"CodRemLinha", "Código", 500},          {"DescRemLinha", "Descrição", 1500},
         {"ValorRem", "Remuneração", 1050, true}, {"ValorLiq", "Liquido", 1050, true},
         {"ValIRS", "I.R.S", 850, true},          {"ValSSPessoa", "SS Func", 850, true},
         {"ValSSEmpresa", "SS.Emp", 850, true},   {"CustoRem", "Custo", 1050, true}};
    break;
  case Tipo::Banco:
    f.caption = QStringLiteral("Vencimentos do Período");
    f.titulo = QStringLiteral("Vencimentos do Período de ") + periodo;
    f.grupo = QStringLiteral("CodConta");
    f.cabecalhoGrupo = {QStringLiteral("DescConta")};
    f.rodapeGrupo = QStringLiteral("TOTAL A DEPOSITAR  :");
    f.saltoGrupo = true;
    f.indiceCabecalhoGrupo = {QStringLiteral("DescConta")};
    f.indiceDetalhe = {QStringLiteral("DescConta"), QStringLiteral("NomePessoa")};
    c = {{"NumRecibo", "NºRec.", 700},
         {"NumPessoa", "NºFunc.", 700},
         {"NomePessoa", "Nome", 3600},
         {"NIBContaBancoPessoa", "NIB", 2500},
         {"DEPOSITAR", "Valor a depositar", 1500, true}};
    break;
  case Tipo::IRS:
    f.caption = QStringLiteral("Retenções de I.R.S");
    f.titulo = QStringLiteral("Retenções de I.R.S no Período de ") + periodo;
    f.rodapeRelatorio = QStringLiteral("Total Geral:");
    f.indiceDetalhe = {QStringLiteral("NomePessoa")};
    c = {{"NumRecibo", "NºRec.", 700},
         {"NumPessoa", "NºFunc.", 700},
         {"NomePessoa", "Nome", 4000},
         {"CTRPessoa", "Nº de Contribuinte", 1700},
         {"TotalIRS", "Valor Retido", 1500, true}};
    break;
  }
  return monta(f, c, linhas, empresa, programa, l.dataEmissao);
}

bool LimitesExtracto::Validos() const {
  // Employee numbers compare as the ranges do: as numbers when both are numbers.
  return reciboAte >= reciboDe && periodoDe <= periodoAte &&
         TransferenciasBancarias::Compara(funcionarioAte, funcionarioDe) >= 0 && !(periodoDe == 0 && periodoAte == 0);
}

bool LinhasExtracto(DbConnection &cn, const Direitos::Factos &utilizador, const LimitesExtracto &l,
                    QList<QVariantMap> &linhas, QString &erro) {
  linhas.clear();
  // The right is tested before the query, and linhas is already empty, so a refused user gets the
  // message and no rows.
  if (!utilizador.Autoriza(66)) {
    erro = TransferenciasBancarias::SemDireito();
    return false;
  }
  QSqlQuery q;
  // The employee range is missing from the condition because codes are text; NoIntervalo applies
  // it to the rows below.
  if (!cn.query(q,
                QStringLiteral("SELECT R.CodPessoa, R.NomePessoa, R.VencBase, R.NumRecibo, R.Registo, R.NumPeriodo, "
                               "S.TAbonos, S.TDescontos, S.TotalSSPessoa, S.TotalIRS, S.IdRecibo "
                               "FROM Recibos R LEFT JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo "
                               "WHERE R.NumPeriodo BETWEEN ? AND ? AND R.NumRecibo BETWEEN ? AND ?"),
                {l.periodoDe, l.periodoAte, l.reciboDe, l.reciboAte})) {
    erro = QStringLiteral("FALHA AO PREPARAR O EXTRACTO\r") + cn.lastError();
    return false;
  }
  while (q.next()) {
    const QString codigo = q.value(0).toString().trimmed();
    if (!TransferenciasBancarias::NoIntervalo(codigo, l.funcionarioDe, l.funcionarioAte))
      continue;
    QVariantMap r{{QStringLiteral("CodPessoa"), codigo},
                  {QStringLiteral("NomePessoa"), q.value(1).toString().trimmed()},
                  {QStringLiteral("VencBase"), v(quantia(q, 2))},
                  {QStringLiteral("NumRecibo"), q.value(3).toInt()},
                  {QStringLiteral("Registo"), q.value(4).toString().trimmed()},
                  {QStringLiteral("NumPeriodo"), q.value(5).toInt()}};
    // A slip not yet processed has no totals: its amounts stay blank.
    if (!q.isNull(10)) {
      // Column 10 is the summary's own IdRecibo, the field it was joined by, so a null there means
      // that no summary matched.
      const Money abonos = quantia(q, 6), descontos = quantia(q, 7), ss = quantia(q, 8), irs = quantia(q, 9);
      // The gross leaves out discounts other than social security and IRS. With 1200 of earnings
      // and 300 of discounts, 130 and 120 of them for those two, 50 comes off: ILIQUIDO 1150 and
      // ARECEBER 900.
      r.insert(QStringLiteral("ILIQUIDO"), v(abonos - (descontos - ss - irs)));
      r.insert(QStringLiteral("TotalSSPessoa"), v(ss));
      r.insert(QStringLiteral("TotalIRS"), v(irs));
      r.insert(QStringLiteral("TAbonos"), v(abonos));
      r.insert(QStringLiteral("TDescontos"), v(descontos));
      r.insert(QStringLiteral("ARECEBER"), v(abonos - descontos));
    }
    linhas << r;
  }
  std::stable_sort(linhas.begin(), linhas.end(), [](const QVariantMap &a, const QVariantMap &b) {
    // By leading number, so that "9" comes before "10", then by period, then by Registo compared
    // as text. Full ties stay in the order the query gave.
    const qlonglong x = numeroInicial(a.value(QStringLiteral("CodPessoa")).toString()),
                    y = numeroInicial(b.value(QStringLiteral("CodPessoa")).toString());
    if (x != y)
      return x < y;
    const int pa = a.value(QStringLiteral("NumPeriodo")).toInt(), pb = b.value(QStringLiteral("NumPeriodo")).toInt();
    if (pa != pb)
      return pa < pb;
    return a.value(QStringLiteral("Registo")).toString() < b.value(QStringLiteral("Registo")).toString();
  });
  return true;
}

std::shared_ptr<Report> CriaExtracto(const LimitesExtracto &l, const QList<QVariantMap> &linhas, const QString &empresa,
                                     const QString &programa, const QString &moeda) {
  Forma f;
  f.caption = QStringLiteral("Extracto de Funcionários");
  f.limites = QStringLiteral("Periodo [%1] a [%2]  do Recibo [%3] a [%4]")
                  .arg(l.periodoDe)
                  .arg(l.periodoAte)
                  .arg(l.reciboDe)
                  .arg(l.reciboAte);
  f.grupo = QStringLiteral("CodPessoa");
  f.cabecalhoGrupo = {QStringLiteral("CodPessoa"), QStringLiteral("NomePessoa"), QStringLiteral("VencBase")};
  f.rodapeGrupo = QStringLiteral("Totais    :");
  f.saltoGrupo = l.saltoPagina;
  f.indiceCabecalhoGrupo = {QStringLiteral("CodPessoa")};
  // The two blank sections after the money format are for negative and zero amounts, which print
  // as nothing, sums included.
  f.formatoQuantia = moeda + QStringLiteral("; ; ");
  // The base salary of the employee's first slip, in the amounts' format.
  f.rotulosGrupo = {{QStringLiteral("VencBase"), QStringLiteral("Vencimento Base  :")}};
  f.limitesNoGrupo = true;
  // Each employee's header: his code and name in a shaded band, the limits and the base salary, then the
  // columns' headings in a second shaded band between rules; his sums in a box of rules.
  f.grupoSombreado = true;
  f.titulosNoGrupo = f.titulosSombreados = f.divisoriasTitulos = true;
  f.rodapeGrupoEmCaixa = true;
  // VencBase is a header field and no column, so the general amount format does not reach it and
  // it has to be named here.
  f.formatos = {{QStringLiteral("VencBase"), f.formatoQuantia}};
  const QList<Coluna> c = {{"NumPeriodo", "Período", 650},
                           {"Registo", "Data", 1000},
                           {"NumRecibo", "Recibo Nº", 800},
                           {"ILIQUIDO", "Valor Iliquido", 1200, true},
                           {"TotalSSPessoa", "Seg. Social", 1100, true},
                           {"TotalIRS", "IRS", 1000, true},
                           {"TAbonos", "Total Abonos", 1200, true},
                           {"TDescontos", "Total Descontos", 1200, true},
                           {"ARECEBER", "Valor Liquido", 1200, true}};
  return monta(f, c, linhas, empresa, programa, l.dataEmissao);
}

QString TextoEstadoRecibo(int estado) {
  switch (estado) {
  case 0:
    return QStringLiteral("Aberto");
  case 1:
    return QStringLiteral("Processado");
  case 2:
    return QStringLiteral("Encerrado");
  default:
    return QStringLiteral("----X----");
  }
}

// The day counts of a slip's hours the remunerations per slip print in each slip's header.
const char *const kDiasRemRecibo[] = {"DiasFaltaJust", "DiasFaltaInjust", "DiasPeriodoEfectivo", "DiasSubRefeicao"};

// The coefficient is a percentage: 200 at 50 gives 200 x 50 / 100 = 100. Zero stands for no
// percentage at all and leaves the value as it is, so it does not bring the line to zero.
Money ValorLinha(Money valor, Money coeficiente) {
  if (coeficiente.isZero())
    return valor;
  // Should the division give no result, the line counts as zero.
  return valor.multiply(coeficiente).divide(100).value_or(Money());
}

bool LinhasRemRecibos(DbConnection &cn, const Direitos::Factos &utilizador, const LimitesRemRecibos &l,
                      QList<QVariantMap> &linhas, QString &erro) {
  linhas.clear();
  if (!utilizador.Autoriza(72)) {
    erro = TransferenciasBancarias::SemDireito();
    return false;
  }
  QSqlQuery q;
  // One row for each input line, repeating the slip's data. The left joins let a slip without
  // lines through as one row, and the order by slip number keeps a slip's rows together for the
  // group in the report. The lines hang on HorasRecibo, so a slip without hours comes without
  // lines.
  if (!cn.query(q,
                QStringLiteral("SELECT R.NumRecibo, R.CodPessoa, R.NomePessoa, R.EstadoRecibo, H.DiasFaltaJust, "
                               "H.DiasFaltaInjust, H.DiasPeriodoEfectivo, H.DiasSubRefeicao, T.CodRem, T.DescCodRem, "
                               "L.QtDias, L.QtHoras, L.ValorUnit, L.Coeficiente, L.ValorEfectivo, L.NumLinhaRem "
                               "FROM Recibos R LEFT JOIN HorasRecibo H ON H.IdRecibo = R.IdRecibo "
                               "LEFT JOIN RemReciboRecl L ON L.IdRecibo = H.IdRecibo "
                               "LEFT JOIN CodRemuneracoes T ON T.IdCodRem = L.IdCodRem "
                               "WHERE R.NumRecibo BETWEEN ? AND ? AND R.NumPeriodo = ? "
                               "ORDER BY R.NumRecibo, T.CodRem, L.NumLinhaRem"),
                {l.reciboDe, l.reciboAte, l.periodo})) {
    erro = QStringLiteral("FALHA AO PREPARAR A LISTA\r") + cn.lastError();
    return false;
  }
  while (q.next()) {
    QVariantMap r{{QStringLiteral("NumRecibo"), q.value(0).toInt()},
                  {QStringLiteral("CodPessoa"), q.value(1).toString().trimmed()},
                  {QStringLiteral("NomePessoa"), q.value(2).toString().trimmed()}};
    // Columns 4 to 7 have to stay in the order of kDiasRemRecibo, since the index alone pairs
    // them.
    for (int i = 0; i < 4; ++i)
      r.insert(QString::fromLatin1(kDiasRemRecibo[i]), quantia(q, 4 + i).toVariant());
    r.insert(QStringLiteral("Estado"), TextoEstadoRecibo(q.value(3).toInt()));
    // No line number means no line was joined: the row keeps the slip's header data and its line
    // columns stay blank.
    if (!q.isNull(15)) {
      const Money coef = quantia(q, 13);
      r.insert(QStringLiteral("CodRem"), q.value(8).toString().trimmed());
      r.insert(QStringLiteral("DescCodRem"), q.value(9).toString().trimmed());
      r.insert(QStringLiteral("QtDias"), v(quantia(q, 10)));
      r.insert(QStringLiteral("QtHoras"), v(quantia(q, 11)));
      r.insert(QStringLiteral("ValorUnit"), v(quantia(q, 12)));
      // Stored as text with its sign, a coefficient of 50 becoming "50%", so the report has
      // nothing left to format.
      r.insert(QStringLiteral("Coeficiente"),
               ReportFormat::format(coef.toVariant(), QStringLiteral("##0")) + QLatin1Char('%'));
      r.insert(QStringLiteral("ValorEfectivo"), v(ValorLinha(quantia(q, 14), coef)));
    }
    linhas << r;
  }
  return true;
}

std::shared_ptr<Report> CriaRemRecibos(const LimitesRemRecibos &l, const QList<QVariantMap> &linhas,
                                       const QString &empresa, const QString &programa, int ano, const QString &moeda,
                                       const QString &percentagem) {
  static const char *const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  // A period from 1 to 12 is named as a month, 3 giving "MARÇO"; others leave the name out of the
  // title.
  const QString mes = l.periodo >= 1 && l.periodo <= 12 ? QString::fromUtf8(meses[l.periodo - 1]).toUpper() : QString();
  Forma f;
  f.caption = QStringLiteral("Lista de Remunerações por Recibo");
  f.rotuloDireita = QStringLiteral("RECIBOS");
  f.titulo =
      QStringLiteral("Remunerações em Recibo para o Período ") + mes + QStringLiteral(" de ") + QString::number(ano);
  f.grupo = QStringLiteral("NumRecibo");
  f.cabecalhoGrupo = {QStringLiteral("Cabecalho"), QStringLiteral("Estado")};
  // No sums for a slip here: its footer is a rule from the CodRem column to the right edge,
  // because rodapeGrupo stays empty.
  f.linhaRodapeGrupoDesde = QStringLiteral("CodRem");
  f.saltoGrupo = l.saltoPagina;
  // Values in the year's money format; quantities in the percentage format
  // and day counts in the money format, both blank for zero or negative.
  f.formatoQuantia = moeda;
  const QString quantidade = percentagem + QStringLiteral("; ; ");
  // These columns are marked as amounts for their alignment; without an entry here they would
  // print in the money format.
  f.formatos = {{QStringLiteral("QtDias"), quantidade},
                {QStringLiteral("QtHoras"), quantidade},
                {QStringLiteral("Coeficiente"), QString()}};
  // A copy, because the header line is added to the rows and the caller's list is constant.
  QList<QVariantMap> comCabecalho = linhas;
  const QString dias = moeda + QStringLiteral("; ; ");
  for (QVariantMap &r : comCabecalho) {
    // The day counts as text, in the order of kDiasRemRecibo: FJ, FIJ, UT and SR. A count of zero
    // leaves its label with nothing after it.
    QString d[4];
    for (int i = 0; i < 4; ++i)
      d[i] = ReportFormat::format(r.value(QString::fromLatin1(kDiasRemRecibo[i])), dias);
    // The texts are put in by one call of arg with all of them, so a percent sign and digit inside
    // a name are not taken for a place to fill.
    r.insert(QStringLiteral("Cabecalho"),
             QStringLiteral("%1  %2  %3  FJ: %4  FIJ: %5  UT: %6  SR: %7")
                 .arg(r.value(QStringLiteral("NumRecibo")).toInt())
                 .arg(r.value(QStringLiteral("CodPessoa")).toString(), r.value(QStringLiteral("NomePessoa")).toString(),
                      d[0], d[1], d[2], d[3]));
  }
  // The slip's number, the employee's and his name head the slip's header line; its lines go on from "Cód.".
  const QList<Coluna> c = {{nullptr, "NºRecibo", 750},
                           {nullptr, "NºFunc.", 650},
                           {nullptr, "Nome", 750},
                           {"CodRem", "Cód.", 700},
                           {"DescCodRem", "Remuneração", 2350},
                           {"QtDias", "Dias", 800, true},
                           {"QtHoras", "Horas", 800, true},
                           {"ValorUnit", "Valor Unitário", 1250, true},
                           {"Coeficiente", "", 700, true},
                           {"ValorEfectivo", "Valor Total", 1250, true}};
  return monta(f, c, comCabecalho, empresa, programa, l.dataEmissao);
}

} // namespace ListagensSalarios
