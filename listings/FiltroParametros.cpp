/*
 * Finds the parameters a listing's SQL asks for and writes the chosen values back into it. Analisa
 * must run first: it fills the fields, the distinct parameters and their list items, on which
 * Valida and Recolhe then work. m_indice runs parallel to m_campos and holds 1-based parameter
 * numbers, while the values passed in follow the order of m_parametros, from 0. Recolhe also
 * gathers the label values that TextosListagem::resolvidos can put into the e-mail and file texts,
 * which LeTextos reads from the SQL without touching the object's state.
 */
#include "FiltroParametros.h"
#include "platform/sys/FormaData.h"

#include "core/RotinasFormato.h"
#include "core/RotinasSql.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

// Lives as long as the program, because itens() returns a reference and needs something to refer
// to when the number is out of range.
const QList<ItemLista> g_semItens;

// The name a message gives the parameter.
QString nomeDe(const ParametroFiltro &p) {
  return p.etiqueta.isEmpty() ? p.tipo : p.etiqueta;
}

bool numeroValido(const QString &texto) {
  // Checks the shape alone: digits mixed with dots, commas and spaces, or a separator followed by
  // digits. "1.234,50" and ",5" pass, "12a" and a lone "-" do not, and an empty text counts as
  // valid.
  static const QRegularExpression re(QStringLiteral("^[+-]?[0-9][0-9., ]*$|^[+-]?[.,][0-9]+$"));
  const QString t = texto.trimmed();
  return t.isEmpty() || re.match(t).hasMatch();
}

} // namespace

bool FiltroParametros::NumeroValido(const QString &texto) {
  return numeroValido(texto);
}

namespace {

// "1234.5" for the literal builder.
QString numeroNormal(const QString &texto) {
  return CV2004RotinasBase::TextoParaNumero(texto.trimmed()).toString(4);
}

} // namespace

// A picker's digit counts as text, so its value takes the text branches of ValorDeDefeito and
// Recolhe.
bool ParametroFiltro::eTexto() const {
  return tipoMaiusculo() == QLatin1String("T") || digitoPicker() > 0;
}

// Answers 1 to 9 for a type of exactly that one character; "0", "12" and letters give 0, which
// temSeleccao treats as no picker.
int ParametroFiltro::digitoPicker() const {
  if (tipo.size() != 1 || tipo.at(0) < QLatin1Char('1') || tipo.at(0) > QLatin1Char('9'))
    return 0;
  return tipo.at(0).digitValue();
}

// Fills a copy, so the texts as read can serve another set of values. camposRelatorio is not among
// the texts filled.
TextosListagem TextosListagem::resolvidos(const QList<ValorFiltro> &valores) const {
  TextosListagem r = *this;
  for (const ValorFiltro &v : valores)
    for (QString *t : {&r.assunto, &r.mensagem, &r.para, &r.copiaOculta, &r.copia, &r.anexo, &r.modeloFicheiro})
      cls2022ListarFazSQL::InsereValorCmdSQL(*t, v.etiqueta, v.valor);
  return r;
}

void FiltroParametros::Analisa(const QString &sql, bool procura) {
  m_sql = sql;
  m_campos.clear();
  m_indice.clear();
  m_parametros.clear();
  m_itens.clear();
  // Ten places let the tab's digit be the index directly; place 0 stays unused.
  m_seleccoes = QVector<CV2004RotinasBase::SeleccaoParametro>(10);
  const int trocada = TabTrocada(sql);
  // Loading stops at the first tab whose marks are swapped: with tab 3 swapped, 1 and 2 are loaded
  // and later ones are not. A result of 0 lets the loop run through 9.
  for (int n = 1; n <= 9 && n != trocada; ++n) {
    QString def;
    if (ConteudoTag(sql, QStringLiteral("<#TAB%1#>").arg(n), QStringLiteral("<#/TAB%1#>").arg(n), def))
      CV2004RotinasBase::CarregaSeleccaoParametro(m_seleccoes, n, def);
  }
  // Without the search m_campos stays empty, and Recolhe then returns the text unchanged.
  if (!procura)
    return;
  cls2022ListarFazSQL::Campo c;
  c.ini = 1;
  while (cls2022ListarFazSQL::CalculaCampo(sql, c)) {
    m_campos.append(c);
    const QString tipo = c.tipo, etiqueta = c.etiqueta.trimmed();
    int n = 0;
    // Fields with the same type and label share one parameter, so the user is asked once. The
    // comparison heeds case, and the default of the first field found is the one kept.
    for (int i = 0; i < m_parametros.size() && !n; ++i)
      if (m_parametros.at(i).tipo == tipo && m_parametros.at(i).etiqueta == etiqueta)
        n = i + 1;
    if (!n) {
      m_parametros.append({tipo, etiqueta, c.valor.trimmed()});
      // An empty list is stored for other types too, so that m_itens keeps the same positions as
      // m_parametros.
      m_itens.append(m_parametros.last().eLista() ? CarregaListaParametro(c.valor.trimmed()) : QList<ItemLista>());
      n = int(m_parametros.size());
    }
    m_indice.append(n);
    // Positions count from 1 and fim is the field's last character, so the search resumes just
    // after it.
    c.ini = c.fim + 1;
  }
}

bool FiltroParametros::temSeleccao(int digito) const {
  return digito > 0 && digito < m_seleccoes.size() && m_seleccoes.at(digito).TemSeleccao;
}

int FiltroParametros::IndiceParametro(int k) const {
  // 0 stands for no parameter, since real ones count from 1.
  return k >= 0 && k < m_indice.size() ? m_indice.at(k) : 0;
}

const QList<ItemLista> &FiltroParametros::itens(int parametro) const {
  return parametro >= 1 && parametro <= m_itens.size() ? m_itens.at(parametro - 1) : g_semItens;
}

QString FiltroParametros::ValorInicial(const ParametroFiltro &p, const Cls2004ListaParSql *parametros) {
  const QString t = p.defeito.trimmed();
  return parametros ? parametros->ParametroInterno(t) : t;
}

QDate FiltroParametros::DataDeTexto(const QString &texto, const QDate &hoje) {
  const QString t = texto.trimmed();
  // An empty text means today. Otherwise year-first with dashes, or day-first with dashes or
  // slashes: "5/3/2024" is 5 March. Any other form, and an impossible day such as 31/2/2024, gives
  // an invalid date, which Valida reports.
  if (t.isEmpty())
    return hoje;
  static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
  static const QRegularExpression pt(QStringLiteral("^(\\d{1,2})[-/](\\d{1,2})[-/](\\d{4})$"));
  if (const auto m = iso.match(t); m.hasMatch())
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  if (const auto m = pt.match(t); m.hasMatch())
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  return QDate();
}

ValorParametro FiltroParametros::ValorDeDefeito(const ParametroFiltro &p, const Cls2004ListaParSql *parametros,
                                                const QDate &hoje, const QDate &pmc) {
  ValorParametro v;
  if (p.eData()) {
    if (p.defeito.trimmed().compare(QLatin1String("PMC"), Qt::CaseInsensitive) == 0) {
      // The "PMC" default takes the caller's date, or today when that one is not valid.
      v.data = pmc.isValid() ? pmc : hoje;
      return v;
    }
    // A caller's date parameter is taken as the date it is, not through its text.
    const QString t = p.defeito.trimmed();
    if (parametros && Cls2004ListaParSql::EReferencia(t)) {
      // Skips the reference's two opening characters and takes the number before the first "|". A
      // value that is neither QDate nor QDateTime falls through to the reading by text below.
      const QVariant bruto = parametros->LerParametro(
          int(std::nearbyint(t.mid(2).section(QLatin1Char('|'), 0, 0).trimmed().toDouble())), QString());
      if (bruto.metaType().id() == QMetaType::QDate || bruto.metaType().id() == QMetaType::QDateTime) {
        v.data = bruto.toDate();
        return v;
      }
    }
    v.data = DataDeTexto(ValorInicial(p, parametros), hoje);
  } else if (p.eTexto() || p.eNumero()) {
    v.texto = ValorInicial(p, parametros);
  } else if (p.eLista()) {
    v.item = 0;
  }
  return v;
}

// Reads "text;value" pairs: "Sim;1;Não;0" gives Sim with 1 and Não with 0. A last text without its
// value is dropped. The result holds at least one item, so the default choice of item 0 has
// something to point at.
QList<ItemLista> FiltroParametros::CarregaListaParametro(const QString &lista) {
  QList<ItemLista> r;
  qsizetype p = 0;
  while (true) {
    const qsizetype a = lista.indexOf(QLatin1Char(';'), p);
    if (a < 0)
      break;
    const QString texto = lista.mid(p, a - p).trimmed();
    const qsizetype b = lista.indexOf(QLatin1Char(';'), a + 1);
    const QString valor = b < 0 ? lista.mid(a + 1) : lista.mid(a + 1, b - a - 1);
    const double d = std::nearbyint(CV2004RotinasBase::ValorDeTexto(valor).toDouble());
    // Checked before the cast, because converting an out-of-range double to int is undefined. One
    // such value discards the whole list.
    if (d > INT32_MAX || d < INT32_MIN)
      return {{QStringLiteral("ERRO"), 0}};
    r.append({texto, int(d)});
    if (b < 0)
      break;
    p = b + 1;
  }
  if (r.isEmpty())
    return {{QStringLiteral("ERRO"), 0}};
  return r;
}

// Returns the message of the first parameter that fails, or an empty string. A value missing from
// the list is judged as a default ValorParametro, and text parameters are not checked. Recolhe
// relies on the list check here, as it indexes the items without a test of its own.
QString FiltroParametros::Valida(const QList<ValorParametro> &valores) const {
  for (int i = 0; i < m_parametros.size(); ++i) {
    const ParametroFiltro &p = m_parametros.at(i);
    const ValorParametro v = i < valores.size() ? valores.at(i) : ValorParametro();
    if (p.eData() && !v.data.isValid())
      return QStringLiteral("O parâmetro \"%1\" não tem uma data válida.").arg(nomeDe(p));
    if (p.eNumero() && !NumeroValido(v.texto))
      return QStringLiteral("O parâmetro \"%1\" tem de ser um número: \"%2\".").arg(nomeDe(p), v.texto.trimmed());
    if (p.eLista() && (v.item < 0 || v.item >= itens(i + 1).size()))
      return QStringLiteral("Escolha um valor da lista do parâmetro \"%1\".").arg(nomeDe(p));
  }
  return QString();
}

FiltroParametros::Recolha FiltroParametros::Recolhe(const QList<ValorParametro> &valores, Regras regras) const {
  Recolha r;
  if (m_campos.isEmpty()) {
    r.sql = m_sql;
    return r;
  }
  // Thrown before any SQL is built, so a caller gets either the full result or the message.
  if (const QString erro = Valida(valores); !erro.isEmpty())
    throw ErroListagem(erro);
  const cls2022ListarFazSQL construtor;
  qsizetype copia = 0;
  for (int k = 0; k < m_campos.size(); ++k) {
    const cls2022ListarFazSQL::Campo &c = m_campos.at(k);
    // copia is the 0-based start of the text not yet copied, while ini and fim count from 1. A
    // field at 11 to 20 copies the first 10 characters and leaves copia at 20, the character right
    // after the field.
    r.sql += m_sql.mid(copia, c.ini - 1 - copia);
    r.sql += c.campo + QLatin1Char(' ') + c.oper + QLatin1Char(' ');
    copia = c.fim;
    const int n = m_indice.at(k);
    const ParametroFiltro &p = m_parametros.at(n - 1);
    const ValorParametro v = n - 1 < valores.size() ? valores.at(n - 1) : ValorParametro();
    // One value takes several forms: sql goes into the query, etiqueta into label references,
    // mostrado into the description, and digitado keeps a text as typed.
    QString sql, etiqueta, mostrado, digitado;
    if (p.eData()) {
      const auto f = construtor.Preenche(c, v.data.toString(Qt::ISODate), true);
      sql = f.sql;
      etiqueta = v.data.toString(Qt::ISODate);
      mostrado = FormaData::texto(v.data);
    } else if (p.eTexto()) {
      sql = CV2004RotinasBase::SqlTexto(QString(v.texto));
      // In a label reference the page-design windows compare the text as typed: its
      // apostrophes doubled, so that it stays inside the SQL's quotes.
      etiqueta = regras == Regras::Isolada ? CV2004RotinasBase::TextoGuardado(v.texto)
                                           : QString(v.texto).replace(QLatin1Char('\''), QLatin1String("''"));
      mostrado = digitado = v.texto;
    } else if (p.eNumero()) {
      // The type is changed on a copy, so that Preenche writes a number and m_campos keeps the
      // field as it was found.
      cls2022ListarFazSQL::Campo numero = c;
      numero.tipo = QStringLiteral("N");
      const auto f = construtor.Preenche(numero, numeroNormal(v.texto), true);
      sql = f.sql;
      etiqueta = f.etiqueta;
      mostrado = regras == Regras::Isolada ? f.etiqueta : f.sql;
    } else if (p.eLista()) {
      // The item's number goes to the SQL and its text to the description.
      const ItemLista &item = itens(n).at(v.item);
      sql = etiqueta = QString::number(item.valor);
      mostrado = item.texto;
    } else {
      continue;
    }
    const bool conhecida = std::any_of(r.valores.cbegin(), r.valores.cend(),
                                       [&](const ValorFiltro &f) { return f.etiqueta == p.etiqueta; });
    // The first value under a label wins: later fields with that label still get their own SQL,
    // but add nothing to the lists or the description.
    if (!conhecida) {
      r.valores.append({p.etiqueta, etiqueta});
      r.valoresDigitados.append({p.etiqueta, p.eTexto() ? digitado : etiqueta});
      r.descricao += p.etiqueta + QLatin1Char('[') + mostrado + QLatin1String("] ");
    }
    r.sql += sql;
  }
  r.sql += m_sql.mid(copia);
  // Done once the whole text is assembled, so that a reference standing before its field is filled
  // as well.
  for (const ValorFiltro &v : r.valores)
    cls2022ListarFazSQL::InsereValorCmdSQL(r.sql, v.etiqueta, v.valor);
  return r;
}

bool FiltroParametros::ConteudoTag(const QString &sql, const QString &abre, const QString &fecha, QString &conteudo) {
  // Looks at the first place of each mark. When one is missing or the closing one comes too early,
  // conteudo is left untouched; a pair with nothing inside answers true with an empty text.
  const qsizetype a = sql.indexOf(abre), f = sql.indexOf(fecha);
  if (a < 0 || f < 0 || f < a + abre.size())
    return false;
  conteudo = sql.mid(a + abre.size(), f - a - abre.size()).trimmed();
  return true;
}

// Gives the lowest tab number whose closing mark starts before its opening mark ends, or 0. A tab
// with one mark alone does not count.
int FiltroParametros::TabTrocada(const QString &sql) {
  for (int n = 1; n <= 9; ++n) {
    const QString abre = QStringLiteral("<#TAB%1#>").arg(n);
    const qsizetype a = sql.indexOf(abre), f = sql.indexOf(QStringLiteral("<#/TAB%1#>").arg(n));
    if (a >= 0 && f >= 0 && f < a + abre.size())
      return n;
  }
  return 0;
}

// Reads the file, e-mail and message marks in that order. A swapped pair is named in marcaTrocada;
// for the first two the reading ends there, leaving the later texts empty. The file marks are not
// looked at, even for being swapped, unless ficheiro is set.
TextosListagem FiltroParametros::LeTextos(const QString &sql, bool ficheiro) {
  TextosListagem t;
  const auto trocada = [&sql, &t](const QString &abre, const QString &fecha) {
    const qsizetype a = sql.indexOf(abre), f = sql.indexOf(fecha);
    if (a < 0 || f < 0 || f >= a + abre.size())
      return false;
    t.marcaTrocada = abre;
    return true;
  };
  if (ficheiro) {
    if (trocada(QStringLiteral("<#FILE#>"), QStringLiteral("<#/FILE#>")))
      return t;
    t.temModeloFicheiro = ConteudoTag(sql, QStringLiteral("<#FILE#>"), QStringLiteral("<#/FILE#>"), t.modeloFicheiro);
  }
  if (trocada(QStringLiteral("<#EMAIL#>"), QStringLiteral("<#/EMAIL#>")))
    return t;
  QString email;
  if (ConteudoTag(sql, QStringLiteral("<#EMAIL#>"), QStringLiteral("<#/EMAIL#>"), email)) {
    t.modoEmail = true;
    const QStringList partes = email.split(QLatin1Char('|'));
    // The order here is the order of the parts between "|". "a|b" fills para and copia and leaves
    // the other three as they were; from the sixth part on they go to camposRelatorio.
    QString *destino[] = {&t.para, &t.copia, &t.copiaOculta, &t.assunto, &t.anexo};
    for (int i = 0; i < partes.size(); ++i) {
      if (i < 5)
        *destino[i] = partes.at(i).trimmed();
      else
        t.camposRelatorio.append(partes.at(i).trimmed());
    }
  }
  // The message is read whether or not there were e-mail marks.
  if (!trocada(QStringLiteral("<#MSG#>"), QStringLiteral("<#/MSG#>")))
    ConteudoTag(sql, QStringLiteral("<#MSG#>"), QStringLiteral("<#/MSG#>"), t.mensagem);
  return t;
}
