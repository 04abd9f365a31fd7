// The commands of a listing's blocks that write rows (repetitions, numbering,
// order descriptions), the day plans and accounting maps, and the date sequences.
#include "cls2022ListarFazSQL.h"
#include "cls2022ListarFazSQLInterno.h"

#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

using listarfazsql::numeroDe;
using listarfazsql::semBrancos;

// ---------------------------------------------------------------- row commands

namespace {

// A whole number as the commands read one: the leading number of the value's
// text, halves to the even neighbour, in 32 bits (outside them: a failure).
qint64 inteiro(const QVariant &v, qint64 minimo = INT32_MIN, qint64 maximo = INT32_MAX) {
  // A null value reads as the empty text and so as 0, the same result as a text without a leading
  // number. Whatever follows the number is ignored: "12 dias" gives 12.
  const QString t = v.isNull() ? QString() : v.toString();
  qsizetype i = 0;
  while (i < t.size() && (t.at(i) == QLatin1Char(' ') || t.at(i) == QLatin1Char('\t') || t.at(i) == QLatin1Char('\n')))
    ++i;
  static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
  const auto m = re.match(QStringView(t).mid(i));
  // Under the default rounding mode nearbyint takes 2.5 to 2 and 3.5 to 4, where a plain cast
  // would cut both.
  const double n = m.hasMatch() ? std::nearbyint(m.captured(0).toDouble()) : 0.0;
  // The range is tested while the value is still a double, because casting a double that does not
  // fit the integer type is undefined.
  if (n < double(minimo) || n > double(maximo))
    throw ErroListagem(QStringLiteral("Valor fora dos limites: %1").arg(t));
  return qint64(n);
}

// The rows of the command's query, read whole before anything is written.
struct Leitura {
  QStringList colunas;
  // The cells of each row stand in the order of colunas, so an index found by coluna() serves
  // every row.
  QList<QVariantList> linhas;
};

// Copies the whole result into memory and closes the query, so the callers can write to the very
// tables they read without a cursor still open on them. A failed query comes out as an
// ErroListagem, which each command catches and shows with its own message.
Leitura le(DbConnection &cn, const QString &consulta) {
  // Inside a savepoint: a query that fails leaves the run's transaction usable.
  const bool ponto = cn.transactionDepth() > 0;
  if (ponto)
    cn.execProprio(QStringLiteral("SAVEPOINT qv_leitura"));
  QSqlQuery q;
  if (!cn.query(q, consulta)) {
    // The error text is taken before the rollback, since the statements that follow run on the
    // same connection and could replace it.
    const QString erro = cn.lastError();
    if (ponto) {
      // Rolling back to a savepoint undoes the work but leaves the savepoint itself on the stack,
      // so it still has to be released.
      cn.execProprio(QStringLiteral("ROLLBACK TO SAVEPOINT qv_leitura"));
      cn.execProprio(QStringLiteral("RELEASE SAVEPOINT qv_leitura"));
    }
    throw ErroListagem(erro);
  }
  Leitura r;
  // The column names come from the record and not from the first row, so they are known even when
  // the query returns no rows.
  const QSqlRecord rec = q.record();
  for (int i = 0; i < rec.count(); ++i)
    r.colunas << rec.fieldName(i);
  while (q.next()) {
    QVariantList l;
    for (int i = 0; i < rec.count(); ++i)
      l << q.value(i);
    r.linhas << l;
  }
  // The statement is finished before the savepoint is released, so no read is still active on the
  // connection at that point.
  q.finish();
  if (ponto)
    cn.execProprio(QStringLiteral("RELEASE SAVEPOINT qv_leitura"));
  return r;
}

// The position of a column of the rows read, by name in any case.
qsizetype coluna(const Leitura &l, const QString &nome, const QString &origem = QStringLiteral("consulta")) {
  // When two columns share a name, the first one wins.
  for (qsizetype k = 0; k < l.colunas.size(); ++k)
    if (l.colunas.at(k).compare(nome, Qt::CaseInsensitive) == 0)
      return k;
  throw ErroListagem(QStringLiteral("A %1 não tem a coluna %2.").arg(origem, nome));
}

} // namespace

// Expands each row of text, number and copies into that many rows of the table, with the third
// column counting from 1. A row ("A", 7, 3) writes ("A", 7, 1), ("A", 7, 2) and ("A", 7, 3); zero
// or negative copies write nothing. A failure ends the command at that row, and nothing here takes
// back the rows already written.
void cls2022ListarFazSQL::ProcessarRepeticao(const QString &consulta, const QString &tabela, DbConnection &cn) {
  try {
    const Leitura l = le(cn, consulta);
    if (l.colunas.size() < 3)
      throw ErroListagem(QStringLiteral("A consulta tem de devolver três colunas."));
    // The names of the query's first three columns become the column names of the INSERT, so the
    // query must alias them to match the work table. Table and column names cannot be bound as
    // parameters; the values are.
    const QString sql = QStringLiteral("INSERT INTO %1 ( %2, %3, %4 ) VALUES ( ?, ?, ? )")
                            .arg(tabela, l.colunas.at(0), l.colunas.at(1), l.colunas.at(2));
    for (const QVariantList &r : l.linhas) {
      // A null text goes in as the empty text, never as NULL; only blanks are
      // trimmed (a tab or a line break at either end stays).
      const QString texto =
          r.at(0).isNull() ? QStringLiteral("") : CV2004RotinasBase::TextoGuardado(semBrancos(r.at(0).toString()));
      const qint64 numero = inteiro(r.at(1));
      // The number of copies is held to 16 bits, so a larger one raises a failure instead of
      // starting a huge run of inserts.
      const qint64 copias = inteiro(r.at(2), -32768, 32767);
      for (qint64 k = 1; k <= copias; ++k) {
        QString erro;
        if (!executaProtegido(cn, sql, erro, {texto, numero, k}))
          throw ErroListagem(erro);
      }
    }
  } catch (const ErroListagem &e) {
    QString m = QStringLiteral("Falha ao processar repetição.");
    CV2004RotinasBase::MostraErro(m, 0, 0, e.mensagem());
  }
}

// Gives each row its page and line within its group, then fills the group's last page with extra
// rows. The query's columns are, in order, group, row key, page and line, and their names are also
// those of the table. With 3 lines a page, a group of 4 rows gets 1/1, 1/2, 1/3 and 2/1, and
// filler rows are inserted for 2/2 and 2/3.
void cls2022ListarFazSQL::ProcessarNumeracao(const QString &consulta, const QString &argumento, DbConnection &cn) {
  try {
    const QString a = semBrancos(argumento);
    // The argument is the table name, optionally followed by a blank and the number of lines a
    // page; without that number porPagina is 0 and no filler rows are written.
    const qsizetype branco = a.indexOf(QLatin1Char(' '));
    const QString tabela = branco < 0 ? a : semBrancos(a.left(branco));
    const qint64 porPagina = branco < 0 ? 0 : inteiro(a.mid(branco), -32768, 32767);
    const Leitura l = le(cn, consulta);
    // Leaving here on an empty result also keeps the closing completa() from inserting filler rows
    // for a group that does not exist.
    if (l.linhas.isEmpty())
      return;
    if (l.colunas.size() < 4)
      throw ErroListagem(QStringLiteral("A consulta tem de devolver quatro colunas."));
    const QString &c1 = l.colunas.at(0), &c2 = l.colunas.at(1), &c3 = l.colunas.at(2), &c4 = l.colunas.at(3);
    // Filler rows set group, page and line but not the key column, which is left to the table's
    // default.
    const QString enche = QStringLiteral("INSERT INTO %1 ( %2, %3, %4 ) VALUES ( ?, ?, ? )").arg(tabela, c1, c3, c4);
    const QString numera = QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?").arg(tabela, c3, c4, c2);
    qint64 pagina = 1, linha = 0, grupo = 0;
    QString erro;
    // Writes the lines missing after the last one used on the current page; a page that is already
    // full gets none.
    const auto completa = [&] {
      for (qint64 i = linha + 1; i <= porPagina; ++i)
        if (!executaProtegido(cn, enche, erro, {grupo, pagina, i}))
          throw ErroListagem(erro);
    };
    for (const QVariantList &r : l.linhas) {
      const qint64 g = inteiro(r.at(0));
      // In grupo, 0 means that no group is open yet, so group numbers must not be 0. The query
      // must also return each group's rows together: a group that came back later would start
      // again at page 1.
      if (grupo != 0 && g != grupo) {
        // The old group's page is filled before grupo, pagina and linha change, because completa()
        // reads all three.
        completa();
        pagina = 1;
        linha = 0;
      }
      grupo = g;
      if (++linha > porPagina) {
        ++pagina;
        linha = 1;
      }
      if (!executaProtegido(cn, numera, erro, {pagina, linha, inteiro(r.at(1))}))
        throw ErroListagem(erro);
    }
    completa();
  } catch (const ErroListagem &e) {
    QString m = QStringLiteral("Falha ao processar numeração.");
    CV2004RotinasBase::MostraErro(m, 0, 0, e.mensagem());
  }
}

// Joins an order line's text with the text-only lines after it. A row with a product opens a
// description under its IdLinha, and rows with product 0 and some text are appended. Rows (10, 55,
// "Mesa"), (11, 0, "carvalho") and (12, 0, "") write one record: 10 with "Mesa", a line break and
// "carvalho".
void cls2022ListarFazSQL::ProcessarDescritivoEncomenda(const QString &consulta, const QString &tabela,
                                                       DbConnection &cn) {
  // Holds the statement quoted in the failure message: the query at first, then the latest INSERT
  // with its values written in. That text is only shown; the statement executed binds its values.
  QString ultimo = consulta;
  try {
    const Leitura l = le(cn, consulta);
    const qsizetype cLinha = coluna(l, QStringLiteral("IdLinha")), cProduto = coluna(l, QStringLiteral("IdProduto")),
                    cTexto = coluna(l, QStringLiteral("Descritivo"));
    const QString sql = QStringLiteral("INSERT INTO %1 (IDLINHA, DESCRITIVO ) VALUES ( ?, ? )").arg(tabela);
    // -1 means no description is open; only a positive line id is ever written.
    qint64 aberta = -1;
    QString descricao;
    const auto escreve = [&] {
      // The cut to 1000 characters comes before the conversion for storage, so it counts the
      // characters of the joined text.
      const QString valor = CV2004RotinasBase::TextoGuardado(descricao.left(1000));
      ultimo =
          QStringLiteral("INSERT INTO %1 (IDLINHA, DESCRITIVO ) VALUES ( %2, '%3')").arg(tabela).arg(aberta).arg(valor);
      QString erro;
      if (!executaProtegido(cn, sql, erro, {aberta, valor}))
        throw ErroListagem(erro);
    };
    for (const QVariantList &r : l.linhas) {
      const qint64 id = inteiro(r.at(cLinha)), produto = inteiro(r.at(cProduto));
      const QString texto = r.at(cTexto).isNull() ? QString() : r.at(cTexto).toString();
      // A line of more than blanks (a tab or a line break is more) goes on with the description.
      if (!semBrancos(texto).isEmpty() && produto == 0 && aberta > 0) {
        // A product row with no text of its own gets no leading line break.
        if (!descricao.isEmpty())
          descricao += QStringLiteral("\r\n");
        descricao += texto;
        continue;
      }
      if (aberta > 0)
        escreve();
      if (produto > 0) {
        aberta = id;
        descricao = texto;
      } else {
        // A row with neither product nor text closes the description, so text rows after it are
        // dropped until the next product row.
        aberta = -1;
      }
    }
    if (aberta > 0)
      escreve();
  } catch (const ErroListagem &e) {
    QString m = QStringLiteral("Descritivo Encomenda/Comando SQL:") + ultimo;
    CV2004RotinasBase::MostraErro(m, 0, 0, e.mensagem());
  }
}

// ---------------------------------------------------------------- day plans and accounting maps

QString cls2022ListarFazSQL::TextoIntervaloDatas(const QDate &f, const QDate &l, int y) {
  // The default locale supplies the month names, so the text follows the language the program has
  // set.
  const QLocale local;
  const auto d = [&](const QDate &x, const char *formato) { return local.toString(x, QString::fromLatin1(formato)); };
  if (l > f) {
    // The year is written when the run crosses into another year or ends outside the reference
    // year. With reference 2026, 3 to 7 May 2026 shows no year, while a run from 30 December 2025
    // to 2 January 2026 shows both.
    const bool ano = f.year() != l.year() || l.year() != y;
    if (f.month() == l.month() && !ano)
      return d(f, "d") + QStringLiteral(" a ") + d(l, "d MMM");
    if (f.month() == l.month())
      return d(f, "d") + QStringLiteral(" a ") + d(l, "d MMM yyyy");
    return ano ? d(f, "d MMM yyyy") + QStringLiteral(" a ") + d(l, "d MMM yyyy")
               : d(f, "d MMM") + QStringLiteral(" a ") + d(l, "d MMM");
  }
  // A single day has a two-digit day number ("05 jun"), unlike the ends of a range.
  return l.year() != y || f.year() != y ? d(l, "dd MMM yyyy") : d(l, "dd MMM");
}

// Writes the days of each key as text into another table. The six words after the command are the
// target table, its key column, its text column, the source table, its key column and its date
// column. Source days 3, 4, 5 and 9 May of one key become "3 a 5 mai, 09 mai" under a Portuguese
// locale.
void cls2022ListarFazSQL::ProcessarPlano(const QString &bloco, DbConnection &cn) {
  QString resto =
      QString(bloco).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  // Drops the five letters of the command word.
  resto = semBrancos(resto.mid(5));
  QStringList p;
  while (p.size() < 5) {
    const qsizetype b = resto.indexOf(QLatin1Char(' '));
    if (b < 0)
      return; // fewer than six words: nothing to do
    p << resto.left(b);
    resto = semBrancos(resto.mid(b + 1));
  }
  // A seventh word makes the command do nothing, just as too few words do.
  if (resto.isEmpty() || resto.contains(QLatin1Char(' ')))
    return;
  p << resto;
  try {
    // The order by key and then date is what lets a single pass find the runs: a row is compared
    // only with the one before it.
    const Leitura l = le(cn, QStringLiteral("SELECT * FROM %1 ORDER BY %2, %3").arg(p[3], p[4], p[5]));
    if (l.linhas.isEmpty())
      return;
    const qsizetype cChave = coluna(l, p[4], QStringLiteral("tabela ") + p[3]),
                    cData = coluna(l, p[5], QStringLiteral("tabela ") + p[3]);
    const QString actualiza = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(p[0], p[2], p[1]);
    // 0 stands for no key open yet, so the keys of the source table must not be 0.
    qint64 chave = 0;
    QString texto;
    QDate anterior, primeiro;
    int ano = 0;
    const auto junta = [&] {
      if (!texto.isEmpty())
        texto += QStringLiteral(", ");
      texto += TextoIntervaloDatas(primeiro, anterior, ano);
    };
    const auto escreve = [&] {
      junta();
      QString erro;
      if (!executaProtegido(cn, actualiza, erro, {CV2004RotinasBase::TextoGuardado(texto), chave}))
        throw ErroListagem(erro);
    };
    for (const QVariantList &r : l.linhas) {
      const qint64 k = inteiro(r.at(cChave));
      const QDate dia = CV2004RotinasBase::TextoParaData(
          r.at(cData).isNull() ? QString() : r.at(cData).toString().left(10), m_ctx.dia());
      if (!dia.isValid())
        throw ErroListagem(QStringLiteral("Data inválida: %1").arg(r.at(cData).toString()));
      if (k != chave) {
        if (chave != 0)
          escreve();
        // Setting both dates to the new key's first day makes the gap test below find 0 days, so
        // the previous key's last day cannot split the new run.
        anterior = primeiro = dia;
        // The key's first day sets the reference year for all its runs, so a plan that goes from
        // 2025 into 2026 shows the year only in the runs that reach 2026.
        ano = dia.year();
        texto.clear();
        chave = k;
      }
      // A repeated day (0) or the next day (1) extends the run; a larger gap closes it.
      if (anterior.daysTo(dia) > 1) {
        junta();
        primeiro = dia;
      }
      anterior = dia;
    }
    escreve();
  } catch (const ErroListagem &e) {
    QString m = QStringLiteral("Falha ao processar PLANO.");
    CV2004RotinasBase::MostraErro(m, 0, 0, e.mensagem());
  }
}

// Reads the table, the map code and the first and last month, and hands the work to the context's
// mapaCtb. True only when that service succeeds; each failure shows its message and returns false.
bool cls2022ListarFazSQL::ProcessarMapaCtb(const QString &argumento, DbConnection &cn) {
  // The split is on single blanks, so two blanks in a row would give an empty word and shift those
  // after it. Words beyond the fourth are ignored.
  const QStringList p = argumento.trimmed().split(QLatin1Char(' '));
  try {
    if (p.size() < 4)
      throw ErroListagem(QStringLiteral("O comando precisa da tabela, do mapa e dos meses."));
    // The four words are read, months included, before the name is looked at.
    const int doMes = int(inteiro(p[2], -32768, 32767)), aoMes = int(inteiro(p[3], -32768, 32767));
    // Only names that begin with "Z_", in capitals, reach the service, so a command cannot name
    // some other table as its target.
    if (!p[0].startsWith(QLatin1String("Z_"))) {
      QString m = QStringLiteral("NOME INVÁLIDO PARA TABELA");
      CV2004RotinasBase::MostraErro(m);
      return false;
    }
    QString mensagem;
    if (!m_ctx.mapaCtb)
      mensagem = QStringLiteral("ENTRADA:o serviço de mapas contabilísticos não está disponível.");
    else if (m_ctx.mapaCtb(cn, p[1], p[0], doMes, aoMes, mensagem))
      return true;
    QString m = QStringLiteral("ERRO AO PROCESSAR MAPA CTB:") + mensagem;
    CV2004RotinasBase::MostraErro(m);
    return false;
  } catch (const ErroListagem &e) {
    QString m = QStringLiteral("ERRO AO PROCESSAR MAPA CTB");
    CV2004RotinasBase::MostraErro(m, 0, 0, e.mensagem());
    return false;
  }
}

// ---------------------------------------------------------------- date sequences

namespace {

// Accepts a date-time, a date (taken as midnight) or a text. Unlike inteiro(), it gives null or
// empty input no default: it throws.
QDateTime dataHora(const QVariant &v) {
  if (v.metaType().id() == QMetaType::QDateTime)
    return v.toDateTime();
  if (v.metaType().id() == QMetaType::QDate)
    return QDateTime(v.toDate(), QTime(0, 0));
  const QString t = v.isNull() ? QString() : v.toString().trimmed();
  // The blank between date and time becomes the ISO "T" before parsing.
  QDateTime d = QDateTime::fromString(QString(t).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
  // When the whole text does not parse, its first ten characters are tried as a date at midnight,
  // which ignores an unreadable time.
  if (!d.isValid() && t.size() >= 10)
    d = QDateTime(QDate::fromString(t.left(10), Qt::ISODate), QTime(0, 0));
  if (!d.isValid())
    throw ErroListagem(QStringLiteral("Data inválida: \"%1\"").arg(t));
  return d;
}

} // namespace

// Merges dated rows with the same ID, Tipo and Ref into periods. The words are the source table,
// the unit, the step, the destination table and, optionally, a summary table. With unit D and step
// 1, days 3, 4, 5 and 9 May give the periods 3 to 5 and 9 to 9.
void cls2022ListarFazSQL::ProcessarSeqDatas(const QString &bloco, DbConnection &cn) {
  QString resto =
      QString(bloco).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  resto = semBrancos(resto.mid(5)) + QLatin1Char(' ');
  QStringList p;
  // A word counts only when a blank follows it: the block's last word is never taken.
  while (p.size() < 5) {
    const qsizetype b = resto.indexOf(QLatin1Char(' '));
    if (b < 0)
      break;
    p << resto.left(b);
    resto = semBrancos(resto.mid(b + 1));
  }
  if (p.size() < 4)
    return;
  // Because the last word is not taken, "A D 1 B x" gives four words and no summary, while "A D 1
  // B R x" gives five, with R as the summary table.
  const bool comResumo = p.size() >= 5;
  try {
    const QString unidade = p[1].toUpper();
    if (unidade != QLatin1String("S") && unidade != QLatin1String("M") && unidade != QLatin1String("D"))
      throw ErroListagem(QStringLiteral("Unidade de intervalo desconhecida: %1").arg(p[1]));
    // The fraction of the step is cut off. With step 0 only rows of the same moment join.
    const qint64 passo = qint64(numeroDe(p[2]));
    const QString formato = unidade == QLatin1String("S")   ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                            : unidade == QLatin1String("M") ? QStringLiteral("yyyy-MM-dd HH:mm")
                                                            : QStringLiteral("yyyy-MM-dd");
    const auto avanca = [&](const QDateTime &d) {
      return unidade == QLatin1String("S")   ? d.addSecs(passo)
             : unidade == QLatin1String("M") ? d.addMonths(int(passo))
                                             : d.addDays(passo);
    };
    const Leitura l = le(cn, QStringLiteral("SELECT * FROM %1 ORDER BY ID, Tipo, Ref, DtHrDia").arg(p[0]));
    if (!l.linhas.isEmpty()) {
      const QString origem = QStringLiteral("tabela ") + p[0];
      const qsizetype cId = coluna(l, QStringLiteral("ID"), origem), cTipo = coluna(l, QStringLiteral("Tipo"), origem),
                      cRef = coluna(l, QStringLiteral("Ref"), origem),
                      cData = coluna(l, QStringLiteral("DtHrDia"), origem);
      const QString insere =
          QStringLiteral("INSERT INTO %1 (DtBegin, DtEnd, Ref, Tipo, Id ) VALUES ( ?, ?, ?, ?, ? )").arg(p[3]);
      qint64 id = 0, tipo = 0, ref = 0;
      QDateTime inicio, anterior;
      const auto escreve = [&] {
        QString erro;
        if (!executaProtegido(cn, insere, erro, {inicio.toString(formato), anterior.toString(formato), ref, tipo, id}))
          throw ErroListagem(erro);
      };
      // A flag marks the first row instead of a special value, so ids, types and references of 0
      // are valid here.
      bool primeira = true;
      for (const QVariantList &r : l.linhas) {
        const QDateTime d = dataHora(r.at(cData));
        const qint64 t = inteiro(r.at(cTipo)), i = inteiro(r.at(cId)), f = inteiro(r.at(cRef));
        if (primeira) {
          inicio = d;
          primeira = false;
        } else {
          // A row continues the period when it comes no later than one step after the previous
          // row. With a summary wanted, the period also ends when that step would fall in another
          // month, so 30 April and 1 May stay apart; the summary files each period under the month
          // it begins in.
          const QDateTime proxima = avanca(anterior);
          if (f != ref || i != id || t != tipo || proxima < d ||
              (comResumo && proxima.date().month() != anterior.date().month())) {
            escreve();
            inicio = d;
          }
        }
        id = i;
        tipo = t;
        ref = f;
        anterior = d;
      }
      escreve();
    }
  } catch (const ErroListagem &e) {
    QString m = QStringLiteral("Falha ao processar SEQ.DATAS.");
    CV2004RotinasBase::MostraErro(m, 0, 0, e.mensagem());
    // After a failure the summary is not built, as the periods may be incomplete.
    return;
  }
  if (comResumo)
    ProcessarResumoDatas(p[3], p[4], cn);
}

// Reads the periods back and writes one row per ID and month with its days as text, such as "3 a
// 5, 9". It covers the whole destination table, including rows that were there before this
// command.
void cls2022ListarFazSQL::ProcessarResumoDatas(const QString &destino, const QString &resumo, DbConnection &cn) {
  try {
    const Leitura l = le(cn, QStringLiteral("SELECT * FROM %1 ORDER BY ID, DtBegin").arg(destino));
    const QString origem = QStringLiteral("tabela ") + destino;
    const qsizetype cId = coluna(l, QStringLiteral("ID"), origem),
                    cInicio = coluna(l, QStringLiteral("DtBegin"), origem),
                    cFim = coluna(l, QStringLiteral("DtEnd"), origem);
    const QString insere = QStringLiteral("INSERT INTO %1 (ID, MES, INFO ) VALUES ( ?, ?, ? )").arg(resumo);
    bool haAnterior = false;
    qint64 idAnterior = 0;
    int mes = 0;
    QString pendente;
    QDate runInicio, runFim, inicioAnterior;
    // Appends the open run to the month's text. Only day numbers are written, since the month goes
    // into its own column.
    const auto junta = [&] {
      if (!runInicio.isValid())
        return;
      if (!pendente.isEmpty())
        pendente += QStringLiteral(", ");
      pendente += QString::number(runInicio.day());
      if (runFim != runInicio)
        pendente += QStringLiteral(" a ") + QString::number(runFim.day());
    };
    // Writes under idAnterior and mes, so it must run before the loop moves them on to the current
    // row.
    const auto escreve = [&](const QString &texto) {
      QString erro;
      if (!executaProtegido(cn, insere, erro, {idAnterior, mes, CV2004RotinasBase::TextoGuardado(texto.left(100))}))
        throw ErroListagem(erro);
    };
    for (const QVariantList &r : l.linhas) {
      const qint64 id = inteiro(r.at(cId));
      const QDate ini = CV2004RotinasBase::TextoParaData(r.at(cInicio).toString().left(10), m_ctx.dia());
      const QDate fim = CV2004RotinasBase::TextoParaData(r.at(cFim).toString().left(10), m_ctx.dia());
      if (haAnterior && id != idAnterior) {
        if (idAnterior > 0) {
          junta();
          escreve(pendente);
        }
        // Clearing the state makes the new ID's first row open a fresh run instead of being joined
        // to the previous ID's last one.
        inicioAnterior = QDate();
        mes = 0;
        pendente.clear();
        runInicio = runFim = QDate();
      }
      if (mes == 0 || ini.month() == mes) {
        if (!inicioAnterior.isValid()) {
          runInicio = ini;
          // A run that ends on a Friday goes on with one that begins the next Monday: 4 to 8 May
          // 2026 and 11 to 13 May 2026 become "4 a 13". This is tested only within a month, so a
          // weekend at the month's turn still splits the text.
          runFim = fim;
        } else if (qAbs(runFim.daysTo(ini)) == 3 && ini.addDays(-1).dayOfWeek() == Qt::Sunday &&
                   ini.addDays(-2).dayOfWeek() == Qt::Saturday) {
          runFim = fim;
        } else {
          junta();
          runInicio = ini;
          runFim = fim;
        }
      } else {
        // The month has changed: its last run is closed and its text written while mes still holds
        // the old month, then the new run begins.
        junta();
        escreve(pendente);
        pendente.clear();
        runInicio = ini;
        runFim = fim;
      }
      haAnterior = true;
      idAnterior = id;
      mes = ini.month();
      inicioAnterior = ini;
    }
    // The loop writes a month only when a later row ends it, so the last one is written here; an
    // empty table writes nothing.
    if (haAnterior && idAnterior > 0) {
      junta();
      escreve(pendente);
    }
  } catch (const ErroListagem &e) {
    QString m = QStringLiteral("PROCESSAR RESUMO");
    CV2004RotinasBase::MostraErro(m, 0, 0, e.mensagem());
  }
}
