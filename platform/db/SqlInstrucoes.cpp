/*
 * Cuts a text of SQL into statements and names the ones that control the transaction or the role,
 * by scanning characters rather than parsing the grammar. Both entry points rest on fimCitacao,
 * which jumps over a whole quoted part or comment in one step, so a ";" or a word inside one is
 * not taken for code. divide keeps each statement as written. controlaTransaccao looks at no more
 * than three opening words, so a text of several statements has to go through divide first. No
 * state is kept between calls.
 */
#include "SqlInstrucoes.h"

namespace SqlInstrucoes {

namespace {

// A "$" can continue a name on PostgreSQL, so the one in a$b opens no dollar quote.
bool letraNome(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The end (one past) of the quoted part that starts at i, or of the comment;
// i itself when nothing quoted or commented starts there.
qsizetype fimCitacao(const QString &s, qsizetype i) {
  const qsizetype n = s.size();
  const QChar c = s.at(i);
  const QChar seguinte = i + 1 < n ? s.at(i + 1) : QChar();
  // In LIKE'a\' an E stands right before the quote, but it follows a K, so the text is read as a
  // standard one, where the backslash escapes nothing.
  const bool inicioPalavra = i == 0 || !letraNome(s.at(i - 1));
  if (c == QLatin1Char('-') && seguinte == QLatin1Char('-')) {
    const qsizetype f = s.indexOf(QLatin1Char('\n'), i);
    return f < 0 ? n : f + 1;
  }
  if (c == QLatin1Char('/') && seguinte == QLatin1Char('*')) {
    // Block comments nest on PostgreSQL.
    int fundo = 0;
    qsizetype j = i;
    while (j < n) {
      if (s.at(j) == QLatin1Char('/') && j + 1 < n && s.at(j + 1) == QLatin1Char('*')) {
        ++fundo;
        j += 2;
      } else if (s.at(j) == QLatin1Char('*') && j + 1 < n && s.at(j + 1) == QLatin1Char('/')) {
        j += 2;
        if (--fundo == 0)
          return j;
      } else {
        ++j;
      }
    }
    return n;
  }
  if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && seguinte == QLatin1Char('\'') && inicioPalavra) {
    // A text with backslash escapes: \' does not end it.
    qsizetype j = i + 2;
    while (j < n) {
      // The escaped character is skipped unread. A backslash at the very end takes j past n, which
      // ends the loop and gives n.
      if (s.at(j) == QLatin1Char('\\')) {
        j += 2;
      } else if (s.at(j) == QLatin1Char('\'')) {
        if (j + 1 < n && s.at(j + 1) == QLatin1Char('\''))
          j += 2;
        else
          return j + 1;
      } else {
        ++j;
      }
    }
    return n;
  }
  if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
    qsizetype j = i + 1;
    while (j < n) {
      if (s.at(j) == c) {
        if (j + 1 < n && s.at(j + 1) == c)
          j += 2;
        else
          return j + 1;
      } else {
        ++j;
      }
    }
    return n;
  }
  if (c == QLatin1Char('$') && inicioPalavra) {
    // $$...$$ or $tag$...$tag$; "$1" is a value's place.
    qsizetype j = i + 1;
    if (j < n && (s.at(j).isLetter() || s.at(j) == QLatin1Char('_'))) {
      while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')))
        ++j;
    }
    if (j < n && s.at(j) == QLatin1Char('$')) {
      // The tag is searched for with both its dollar signs, so in $f$ ; $$ ; $f$ the inner $$
      // closes nothing.
      const QString etiqueta = s.mid(i, j - i + 1);
      const qsizetype f = s.indexOf(etiqueta, j + 1);
      return f < 0 ? n : f + etiqueta.size();
    }
  }
  return i;
}

// The statement with its comments made blanks, for reading its first words.
QString semComentarios(const QString &s) {
  QString out;
  out.reserve(s.size());
  for (qsizetype i = 0; i < s.size();) {
    const qsizetype f = fimCitacao(s, i);
    if (f == i) {
      out += s.at(i++);
      continue;
    }
    const bool comentario = s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('/');
    out += comentario ? QStringLiteral(" ") : s.mid(i, f - i);
    i = f;
  }
  return out;
}

} // namespace

QStringList divide(const QString &sql, bool blocosListagem) {
  QStringList out;
  qsizetype inicio = 0;
  const auto fecha = [&](qsizetype fim) {
    const QString t = sql.mid(inicio, fim - inicio).trimmed();
    // The comments are taken out just for this test; a statement that is kept still carries them.
    if (!semComentarios(t).trimmed().isEmpty())
      out << t;
  };
  for (qsizetype i = 0; i < sql.size();) {
    const qsizetype f = fimCitacao(sql, i);
    if (f != i) {
      i = f;
      continue;
    }
    const QChar c = sql.at(i);
    const QChar seguinte = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
    if (c == QLatin1Char(';')) {
      // fecha reads inicio, so it must run before inicio moves past the separator, which belongs
      // to neither side.
      fecha(i);
      inicio = ++i;
    } else if (blocosListagem && ((c == QLatin1Char('#') && seguinte == QLatin1Char('[')) ||
                                  (c == QLatin1Char(']') && seguinte == QLatin1Char('#')))) {
      fecha(i);
      i += 2;
      inicio = i;
    } else {
      ++i;
    }
  }
  fecha(sql.size());
  return out;
}

QString controlaTransaccao(const QString &instrucao) {
  const QString t = semComentarios(instrucao);
  QStringList palavras;
  for (qsizetype i = 0; i < t.size() && palavras.size() < 3;) {
    const QChar c = t.at(i);
    if (c.isSpace() || (palavras.isEmpty() && c == QLatin1Char('('))) {
      ++i;
      continue;
    }
    // DO $$BEGIN COMMIT; END$$ stops at the "$" and gives just DO; SELECT 'COMMIT' stops at the
    // quote and gives just SELECT.
    if (!c.isLetter() && c != QLatin1Char('_'))
      break;
    qsizetype j = i;
    while (j < t.size() && (t.at(j).isLetterOrNumber() || t.at(j) == QLatin1Char('_')))
      ++j;
    palavras << t.mid(i, j - i).toUpper();
    i = j;
  }
  if (palavras.isEmpty())
    return QString();
  const QString a = palavras.at(0);
  const QString b = palavras.value(1), c = palavras.value(2);
  for (const char *k : {"BEGIN", "START", "COMMIT", "END", "ROLLBACK", "ABORT", "SAVEPOINT", "RELEASE", "CALL", "DO"})
    if (a == QLatin1String(k))
      return a;
  // PREPARE p AS SELECT 1 prepares a statement for later and leaves the transaction alone, so the
  // second word decides.
  if (a == QLatin1String("PREPARE") && b == QLatin1String("TRANSACTION"))
    return a;
  if (a == QLatin1String("SET") || a == QLatin1String("RESET")) {
    const bool ambito = b == QLatin1String("SESSION") || b == QLatin1String("LOCAL");
    // In SET LOCAL ROLE x the second word is a scope, so the target is the third and the answer is
    // "SET ROLE". In SET SESSION AUTHORIZATION the word SESSION is part of the command itself, and
    // alvo stays at b.
    const QString alvo = ambito && c != QLatin1String("AUTHORIZATION") ? c : b;
    if (alvo == QLatin1String("ROLE"))
      return a + QStringLiteral(" ROLE");
    if ((b == QLatin1String("SESSION") && c == QLatin1String("AUTHORIZATION")) ||
        (a == QLatin1String("RESET") && b == QLatin1String("SESSION")))
      return a + QStringLiteral(" SESSION AUTHORIZATION");
    if (a == QLatin1String("RESET") && b == QLatin1String("ALL"))
      return QStringLiteral("RESET ALL");
  }
  return QString();
}

} // namespace SqlInstrucoes
