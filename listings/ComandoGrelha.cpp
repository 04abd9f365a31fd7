#include "ComandoGrelha.h"

#include "platform/sys/CodePageWriter.h"
#include "platform/sys/Money.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace ComandoGrelha {

namespace {

bool letra(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Positions of the statement's own words: outside quoted texts, bracketed
// names and parentheses. For each such position the callback says whether to stop.
void percorre(const QString &s, const std::function<bool(qsizetype)> &emTopo) {
  int nivel = 0;
  QChar aspa;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    if (!aspa.isNull()) {
      if (c == aspa)
        aspa = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      aspa = c;
      continue;
    }
    if (c == QLatin1Char('[')) {
      aspa = QLatin1Char(']');
      continue;
    }
    if (c == QLatin1Char('('))
      ++nivel;
    else if (c == QLatin1Char(')'))
      --nivel;
    else if (nivel == 0 && (i == 0 || !letra(s.at(i - 1))) && emTopo(i))
      return;
  }
}

// Whether the words (separated by blanks) start at i, as whole words.
bool palavrasEm(const QString &s, qsizetype i, const QStringList &palavras, qsizetype *fim = nullptr) {
  qsizetype p = i;
  for (qsizetype k = 0; k < palavras.size(); ++k) {
    if (k > 0) {
      if (p >= s.size() || !s.at(p).isSpace())
        return false;
      while (p < s.size() && s.at(p).isSpace())
        ++p;
    }
    const QString &w = palavras.at(k);
    if (s.mid(p, w.size()).compare(w, Qt::CaseInsensitive) != 0)
      return false;
    p += w.size();
  }
  if (p < s.size() && letra(s.at(p)))
    return false;
  if (fim)
    *fim = p;
  return true;
}

qsizetype primeira(const QString &s, const QList<QStringList> &clausulas, qsizetype desde = 0) {
  qsizetype achada = -1;
  percorre(s, [&](qsizetype i) {
    if (i < desde)
      return false;
    for (const QStringList &c : clausulas)
      if (palavrasEm(s, i, c)) {
        achada = i;
        return true;
      }
    return false;
  });
  return achada;
}

} // namespace

QString LimpaComandoSQL(const QString &sql) {
  QString s = sql;
  for (QChar &c : s)
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
      c = QLatin1Char(' ');
  const qsizetype corte = primeira(s, {{QStringLiteral("ORDER"), QStringLiteral("BY")}});
  return corte < 0 ? s : s.left(corte);
}

QString JuntaCondicao(const QString &sql, const QString &condicao) {
  if (condicao.trimmed().isEmpty())
    return sql;
  const qsizetype where = primeira(sql, {{QStringLiteral("WHERE")}});
  const QList<QStringList> finais = {{QStringLiteral("GROUP"), QStringLiteral("BY")},
                                     {QStringLiteral("HAVING")},
                                     {QStringLiteral("ORDER"), QStringLiteral("BY")},
                                     {QStringLiteral("UNION")},
                                     {QStringLiteral("LIMIT")}};
  const qsizetype fim = primeira(sql, finais, where < 0 ? 0 : where);
  if (where < 0) {
    const QString junta = QStringLiteral(" WHERE ") + condicao;
    return fim < 0 ? sql + junta : sql.left(fim) + junta + QLatin1Char(' ') + sql.mid(fim);
  }
  // The statement's own conditions in parentheses, so that an OR of theirs
  // does not take the new condition with it.
  const qsizetype inicio = where + 5;
  const qsizetype ate = fim < 0 ? sql.size() : fim;
  const QString proprias = sql.mid(inicio, ate - inicio).trimmed();
  QString r = sql.left(inicio) + QStringLiteral(" (") + proprias + QStringLiteral(") AND ") + condicao;
  if (fim >= 0)
    r += QLatin1Char(' ') + sql.mid(fim);
  return r;
}

TabelaAlias ConstroiAlias(const QString &sql, bool maiusculas, bool contaParenteses) {
  TabelaAlias t;
  const QString s = maiusculas ? sql.trimmed().toUpper() : sql.trimmed();
  const qsizetype from = s.indexOf(QLatin1String(" FROM "), 0, Qt::CaseInsensitive);
  if (from < 0)
    return t;
  QString lista = s.left(from);
  if (lista.contains(QLatin1String("SELECT"), Qt::CaseInsensitive))
    lista = lista.mid(6);
  const qsizetype n = lista.size();
  qsizetype i = 0;
  while (i < n) {
    const qsizetype as = lista.indexOf(QLatin1String(" AS "), i, Qt::CaseInsensitive);
    if (as < 0)
      break;
    qsizetype ini = i;
    int nivel = 0;
    for (qsizetype k = as - 1; k >= i; --k) {
      const QChar c = lista.at(k);
      if (c == QLatin1Char(')') && contaParenteses)
        ++nivel;
      else if (c == QLatin1Char('(') && contaParenteses)
        --nivel;
      else if (c == QLatin1Char(',') && nivel == 0) {
        ini = k + 1;
        break;
      }
    }
    const qsizetype virgula = lista.indexOf(QLatin1Char(','), as + 4);
    const qsizetype fimAlias = virgula < 0 ? n : virgula;
    QString alias = lista.mid(as + 4, fimAlias - as - 4).trimmed().toUpper();
    // A quoted name is the result's column name as it stands.
    if (alias.size() > 1 && alias.startsWith(QLatin1Char('"')) && alias.endsWith(QLatin1Char('"')))
      alias = alias.mid(1, alias.size() - 2);
    QString expr = lista.mid(ini, as - ini).trimmed();
    if (!expr.startsWith(QLatin1Char('(')))
      expr = QLatin1Char('(') + expr + QLatin1Char(')');
    t.append({alias, expr});
    i = virgula < 0 ? n : virgula + 1;
  }
  return t;
}

QString ExpressaoAlias(const TabelaAlias &tabela, const QString &nome) {
  const QString n = nome.trimmed().toUpper();
  for (const auto &[alias, expr] : tabela)
    if (alias == n)
      return expr;
  return QString();
}

QString TabelaBase(const QString &sql) {
  qsizetype fim = -1;
  percorre(sql, [&](qsizetype i) { return palavrasEm(sql, i, {QStringLiteral("FROM")}, &fim); });
  if (fim < 0)
    return QString();
  static const QRegularExpression nome(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)(\\s|$|,)"));
  const auto m = nome.match(sql.mid(fim) + QLatin1Char(' '));
  return m.hasMatch() ? m.captured(1) : QString();
}

QDate DataEstrita(const QString &texto) {
  static const QRegularExpression iso(QStringLiteral("^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})$"));
  static const QRegularExpression pt(QStringLiteral("^(\\d{1,2})[-/](\\d{1,2})[-/](\\d{4})$"));
  const QString t = texto.trimmed().left(10);
  if (const auto m = iso.match(t); m.hasMatch())
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  if (const auto m = pt.match(t); m.hasMatch())
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  return QDate();
}

// ------------------------------------------------------------------ tags

namespace {

// The content of a tag: false when its opening or its closing tag is missing
// (or the closing one stands before the opening one).
bool conteudo(const QString &t, const QString &chave, QString &c, bool *abre = nullptr) {
  const QString ab = QStringLiteral("<#") + chave + QStringLiteral("#>");
  const QString fe = QStringLiteral("<#/") + chave + QStringLiteral("#>");
  const qsizetype i = t.indexOf(ab);
  if (abre)
    *abre = i >= 0;
  const qsizetype f = t.indexOf(fe);
  if (i < 0 || f < 0 || f < i + ab.size())
    return false;
  c = t.mid(i + ab.size(), f - i - ab.size());
  return true;
}

QStringList campos(const QString &c) {
  QStringList l = c.trimmed().split(QLatin1Char(';'));
  if (!l.isEmpty() && l.last().isEmpty())
    l.removeLast();
  return l;
}

QString campo(const QStringList &l, int i) {
  return i < l.size() ? l.at(i) : QString();
}

int numero(const QString &t) {
  static const QRegularExpression re(QStringLiteral("^\\s*[+-]?\\d+(\\.\\d*)?"));
  const auto m = re.match(t);
  return m.hasMatch() ? int(std::lround(m.captured(0).trimmed().toDouble())) : 0;
}

} // namespace

Etiquetas LeEtiquetas(const QString &t) {
  Etiquetas e;
  QString c;
  for (int n = 1; n <= 9; ++n)
    if (conteudo(t, QStringLiteral("TAB%1").arg(n), c)) {
      QString resto = c.trimmed();
      while (!resto.isEmpty()) {
        const qsizetype p = resto.indexOf(QLatin1Char(';'));
        e.seleccao[n] << (p < 0 ? resto : resto.left(p)).trimmed();
        resto = p < 0 ? QString() : resto.mid(p + 1).trimmed();
        e.seleccaoDefinida[n] = true;
      }
    }
  if (conteudo(t, QStringLiteral("FILE"), c))
    e.modeloFicheiro = c.trimmed();
  e.sqlOculto = t.contains(QLatin1String("<#SQLOFF#>"));
  e.linha = t.contains(QLatin1String("<#ROW#>"));
  if (conteudo(t, QStringLiteral("EMAIL"), c)) {
    e.comEmail = true;
    const QStringList l = campos(c);
    e.tituloEnvio = campo(l, 0);
    e.assuntoEnvio = campo(l, 1).trimmed();
    e.numListagemEnvio = numero(campo(l, 2));
    if (l.size() > 3)
      e.tipoEnvio = numero(campo(l, 3));
    e.fileEnvio = campo(l, 4).trimmed();
    e.fieldFileEnvio = campo(l, 5).trimmed();
    e.fieldSelected = campo(l, 6).trimmed();
    for (int i = 7; i < l.size(); ++i)
      e.camposEnvio << l.at(i).trimmed();
  }
  if (conteudo(t, QStringLiteral("TXT"), c))
    e.msgEnvio = c.trimmed();
  if (conteudo(t, QStringLiteral("MSG"), c))
    e.msgEnvio = c.trimmed();
  if (conteudo(t, QStringLiteral("LIS"), c)) {
    e.comVer = true;
    const QStringList l = campos(c);
    e.legendaVer = campo(l, 0);
    e.numListagemVer = numero(campo(l, 1));
    for (int i = 2; i < l.size(); ++i)
      e.camposVer << l.at(i).trimmed();
  }
  if (conteudo(t, QStringLiteral("DAT"), c)) {
    e.comPeriodo = true;
    const QStringList l = campos(c);
    e.legendaData = campo(l, 0);
    if (l.size() > 1)
      e.colunaData = campo(l, 1).trimmed();
    e.diasAntes = numero(campo(l, 2));
    e.diasDepois = numero(campo(l, 3));
  }
  e.legendaImpDada = conteudo(t, QStringLiteral("IMP"), e.legendaImp, &e.comImp);
  e.legendaDocDada = conteudo(t, QStringLiteral("DOC"), e.legendaDoc, &e.comDoc);
  e.legendaSitDada = conteudo(t, QStringLiteral("SIT"), e.legendaSit, &e.comSit) && !e.legendaSit.isEmpty();
  e.comDocumento = e.comDoc || e.comSit;
  if (conteudo(t, QStringLiteral("OFF"), c))
    for (const QString &s : campos(c))
      e.colunasOcultas << s.trimmed();
  if (conteudo(t, QStringLiteral("RUL"), c)) {
    const QStringList l = campos(c);
    e.numeroRegra = numero(campo(l, 0));
    e.campoIdRegra = campo(l, 1).trimmed();
    e.campoCodRegra = campo(l, 2).trimmed();
  }
  return e;
}

// ---------------------------------------------------------------- literals

QString LiteralData(const QDate &d) {
  return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

// ----------------------------------------------------------------- CSV

bool ColunaTexto(const QString &legenda) {
  return legenda.toUpper().endsWith(QLatin1String("(T)"));
}

namespace {

// A number's digits with the locale's decimal separator for the point.
QString comDecimal(QString t) {
  return t.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

} // namespace

QString TextoValor(const QVariant &valor) {
  if (!valor.isValid() || valor.isNull())
    return QString();
  if (valor.metaType() == QMetaType::fromType<Money>()) {
    // An amount with the decimals it has, up to four.
    QString t = valor.value<Money>().toString(Money::Scale);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
      t.chop(1);
    return comDecimal(t);
  }
  switch (valor.typeId()) {
  // A date in the system's short form, as the regional settings write it.
  case QMetaType::QDate:
    return QLocale::system().toString(valor.toDate(), QLocale::ShortFormat);
  case QMetaType::QDateTime: {
    const QDateTime d = valor.toDateTime();
    const QString dia = QLocale::system().toString(d.date(), QLocale::ShortFormat);
    return d.time() == QTime(0, 0) ? dia : dia + QLatin1Char(' ') + d.time().toString(QStringLiteral("HH:mm:ss"));
  }
  case QMetaType::QTime:
    return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
  case QMetaType::Bool:
    return valor.toBool() ? QStringLiteral("Verdadeiro") : QStringLiteral("Falso");
  case QMetaType::Double:
  case QMetaType::Float: {
    // Fifteen significant digits, no groups.
    const double d = valor.toDouble();
    if (d == 0)
      return QStringLiteral("0");
    char b[40];
    const auto r = std::to_chars(b, b + sizeof b, d, std::chars_format::general, 15);
    return comDecimal(QString::fromLatin1(b, int(r.ptr - b))).replace(QLatin1Char('e'), QLatin1Char('E'));
  }
  default:
    return valor.toString(); // a text as it is, a whole number's digits
  }
}

bool EscreveCsv(const QString &caminho, const QList<ColunaCsv> &colunas, const QString &separador, bool semCabecalho,
                int linhas, const std::function<QStringList(int)> &linha, QString &erro) {
  return EscreveCsv(
      caminho, colunas, separador, semCabecalho, linhas, [&](int r, QStringList &l) { l = linha(r); }, erro);
}

namespace {

// The lines of a CSV file, encoded here and written a block of them at a
// time: the characters the code page writes as their own number straight into
// the block, any other run of them through the code page's converter.
class EscritaCsv {
public:
  static constexpr auto pagina = CodePageText::CodePage::Windows1252;

  EscritaCsv(CodePageWriter &w, const QString &separador)
      : w_(w), separador_(separador), umCaracter_(separador.size() == 1), sep_(umCaracter_ ? separador.at(0) : QChar()),
        simplesPossivel_(umCaracter_ || separador.isEmpty()), sepU_(umCaracter_ ? sep_.unicode() : char16_t(0)),
        fim_(w.lineEnd().toStdString()) {
    bloco_.b.resize(tamanhoBloco + 4096);
    for (const char16_t u : {u'"', u'\n', u'\r'})
      foraDoSimples_[u] = true;
    if (umCaracter_ && sepU_ < 0x80)
      foraDoSimples_[sepU_] = true;
  }

  // The header's line: the columns' captions.
  void cabecalho(const QList<ColunaCsv> &colunas) {
    for (int k = 0; k < colunas.size(); ++k) {
      if (k > 0)
        poe(separador_);
      campo(colunas.at(k).legenda, false);
    }
    fecha();
  }

  // A row's line: its values under the columns (a text column's quoted).
  void linha(const QList<ColunaCsv> &colunas, const QStringList &valores) {
    // A one-character separator the code page writes as itself goes in as a byte.
    const bool sepByte = umCaracter_ && sepU_ < 0x80;
    for (int k = 0; k < colunas.size(); ++k) {
      if (k > 0) {
        if (sepByte)
          bloco_.letra(char(sepU_));
        else
          poe(separador_);
      }
      campo(k < valores.size() ? QStringView(valores.at(k)) : QStringView(), colunas.at(k).texto);
    }
    fecha();
  }

  // What the block holds, to the file.
  void escreve() {
    w_.writeEncoded(QByteArray::fromRawData(bloco_.b.data(), qsizetype(bloco_.usado)));
    bloco_.usado = 0;
  }

private:
  static constexpr size_t tamanhoBloco = 1 << 16;

  // The block being filled: its bytes up to `usado`, its room grown when a
  // field would pass it.
  struct Bloco {
    std::string b;
    size_t usado = 0;
    char *espaco(size_t n) {
      if (usado + n > b.size())
        b.resize(std::max(usado + n, b.size() * 2));
      char *o = b.data() + usado;
      usado += n;
      return o;
    }
    void letra(char c) { *espaco(1) = c; }
    void junta(const char *s, size_t n) { std::memcpy(espaco(n), s, n); }
  };

  static bool proprio(char16_t u) { return u < 0x80 || (u >= 0xA0 && u <= 0xFF); }

  void poe(QStringView v) {
    const QChar *c = v.data();
    const qsizetype n = v.size();
    for (qsizetype i = 0; i < n;) {
      if (proprio(c[i].unicode())) {
        // The run of such characters put in at once.
        qsizetype j = i + 1;
        while (j < n && proprio(c[j].unicode()))
          ++j;
        char *o = bloco_.espaco(size_t(j - i));
        for (; i < j; ++i)
          *o++ = char(c[i].unicode());
        continue;
      }
      qsizetype j = i + 1;
      while (j < n && !proprio(c[j].unicode()))
        ++j;
      const QByteArray b = CodePageText::encode(v.mid(i, j - i).toString(), pagina);
      bloco_.junta(b.constData(), size_t(b.size()));
      i = j;
    }
  }

  // The usual field (plain ASCII with no margin, no quote, no line break and
  // no separator in it, and not a text column's) written in the same pass that
  // looks at its characters; any other goes the general way of campo.
  bool simples(QStringView v) {
    const qsizetype n = v.size();
    if (n == 0)
      return true;
    const char16_t *c = v.utf16();
    if (c[0] <= u' ' || c[n - 1] <= u' ')
      return false;
    const size_t em = bloco_.usado;
    char *o = bloco_.espaco(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
      const char16_t u = c[i];
      if (u >= 0x80 || foraDoSimples_[u]) {
        bloco_.usado = em;
        return false;
      }
      o[i] = char(u);
    }
    return true;
  }

  // Each field put straight into the line, without its margins: a text
  // column's between double quotes; nothing inside a value is escaped.
  void campo(QStringView v, bool texto) {
    if (!texto && simplesPossivel_ && simples(v))
      return;
    if (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace()))
      v = v.trimmed();
    if (texto)
      bloco_.letra('"');
    poe(v);
    if (texto)
      bloco_.letra('"');
  }

  // The line's end; a full block goes to the file.
  void fecha() {
    bloco_.junta(fim_.data(), fim_.size());
    if (bloco_.usado >= tamanhoBloco)
      escreve();
  }

  CodePageWriter &w_;
  const QString &separador_;
  const bool umCaracter_;
  const QChar sep_;
  const bool simplesPossivel_;
  const char16_t sepU_;
  // The ASCII characters that take a field off the usual field's road, looked up at once.
  bool foraDoSimples_[0x80] = {};
  const std::string fim_;
  Bloco bloco_;
};

} // namespace

bool EscreveCsv(const QString &caminho, const QList<ColunaCsv> &colunas, const QString &separador, bool semCabecalho,
                int linhas, const std::function<void(int, QStringList &)> &linha, QString &erro) {
  CodePageWriter w(caminho, EscritaCsv::pagina, CodePageText::LineEnd::CrLf);
  if (!w.open(erro))
    return false;
  EscritaCsv csv(w, separador);
  if (!semCabecalho)
    csv.cabecalho(colunas);
  QStringList valores;
  for (int r = 0; r < linhas; ++r) {
    linha(r, valores);
    csv.linha(colunas, valores);
  }
  csv.escreve();
  return w.commit(erro);
}

} // namespace ComandoGrelha
