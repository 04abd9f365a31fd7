/*
 * Copies a yearly file of the older IRS tables into the year database. Liga locates and opens the
 * file, Le reads and checks its rows into a Conteudo, and Importa writes that content in one
 * transaction, so a bad cell is refused before the year database is touched. The year selects the
 * rules throughout: from 2018 the copy replaces all tables, keeps the file's ids and stamps and
 * includes the Proc2018 mapping, while earlier years update table by table and leave the others
 * alone.
 */
#include "TabelasIRSAnuais.h"

#include "FolhaCalculo.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace TabelasIRSAnuais {

namespace {

// In the order of the rates in Linha and of the columns in the query of leLinhas; a rate's index
// here is its number of dependants.
const char *const kTaxas[] = {"Dep0IRS", "Dep1IRS", "Dep2IRS", "Dep3IRS", "Dep4IRS", "Dep5IRS"};

// Opens each message about a cell: "Tabela TabelaIRS, registo 3, coluna CodTabIRS: ". The record
// number is the row's place in the query, counted from 1, not its id.
QString onde(const char *tabela, int registo, const QString &coluna) {
  return QStringLiteral("Tabela %1, registo %2, coluna %3: ").arg(QString::fromLatin1(tabela)).arg(registo).arg(coluna);
}

// A whole number as the file keeps it (a number, or a text of digits). The
// double is compared with the range before it is cast: past it the cast
// itself is undefined.
std::optional<int> inteiro(const QVariant &v) {
  // Null is no number here; callers that accept it as 0 deal with it before calling.
  if (v.isNull() || !v.isValid())
    return std::nullopt;
  bool ok = false;
  const QString t = v.toString().trimmed();
  // Digits are tried first. "12" is taken here and "12.0" by the double below, while "12.5", "-1"
  // and an empty text give nothing.
  const qlonglong n = t.toLongLong(&ok);
  if (ok && n >= 0 && n <= 2147483647)
    return int(n);
  const double d = t.toDouble(&ok);
  if (ok && d >= 0 && d <= 2147483647.0 && d == std::floor(d))
    return int(d);
  return std::nullopt;
}

// An amount: a number, or a text with "," or "." as decimal point; null is 0.
// A number no amount can hold (1e308, an integer of twenty digits) is told
// apart from a value that is no number (a text, an infinity).
enum class Leitura { Numero, NaoNumero, Grande };
Leitura montante(const QVariant &v, Money &m) {
  // Every path that finds no amount leaves m at zero, never at a value from an earlier call.
  m = Money();
  if (v.isNull() || !v.isValid())
    return Leitura::Numero;
  // What Money accepts is settled here; the rest works out why it refused the value, or reads a
  // text in another form.
  if (const auto lido = Money::fromVariantChecked(v)) {
    m = *lido;
    return Leitura::Numero;
  }
  switch (v.typeId()) {
  case QMetaType::Double:
  case QMetaType::Float:
    // A finite number that Money refused is too large for it; an infinity or a NaN is no number at
    // all.
    return std::isfinite(v.toDouble()) ? Leitura::Grande : Leitura::NaoNumero;
  case QMetaType::QString: {
    // A number in the form a database writes a double ("1.5e-3") is one.
    QString t = v.toString().trimmed();
    // After this "1,5" and "1.5" are the same text. The out-of-range mark is tested before the
    // empty result, so a number too large is reported as such and not as bad text.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool fora = false;
    const QString d = FolhaCalculo::DecimalSemExpoente(t, 0, &fora);
    if (fora)
      return Leitura::Grande;
    if (d.isEmpty())
      return Leitura::NaoNumero;
    const auto lido = Money::parse(d);
    if (!lido)
      return Leitura::Grande;
    m = *lido;
    return Leitura::Numero;
  }
  // Other types, such as integers, reach this point when Money could not hold them.
  default:
    return Leitura::Grande;
  }
}

// A text of the file as a column of the year database keeps it: a NUL is
// refused (no engine keeps it: PostgreSQL refuses it, SQLite cuts the text
// there) and so is a text longer than the column.
bool textoGuardavel(const QString &t, int largura, const QString &onde, QString &erro) {
  // Looked for before the length, whatever the column. A width of 0 skips the length test, for
  // callers with a message of their own.
  if (t.contains(QChar(0))) {
    erro = onde + QStringLiteral("o texto tem um carácter nulo, que não se pode guardar.");
    return false;
  }
  if (largura > 0 && t.size() > largura) {
    erro = onde + QStringLiteral("o texto tem %1 caracteres e a coluna só guarda %2.").arg(t.size()).arg(largura);
    return false;
  }
  return true;
}

// A stamp column as the year database keeps it: a date as "yyyy-MM-dd".
QVariant carimbo(const QVariant &v) {
  if (v.isNull() || !v.isValid())
    return QVariant();
  // The time of day is dropped, so stamps compare as plain dates.
  if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
    return v.toDate().toString(Qt::ISODate);
  // A text "2017-05-03 00:00:00" becomes "2017-05-03". The user's name passes here too and is cut
  // the same way.
  return v.toString().trimmed().left(10);
}

// The stamps of a row, checked as texts.
bool carimbos(const QSqlQuery &q, int primeira, const char *tabela, int registo, QVariant &registoV, QVariant &data,
              QVariant &user, QString &erro) {
  // The three columns must follow one another in this order in the query, starting at primeira: 4
  // in leTabelas and 11 in leLinhas.
  const char *const nomes[] = {"Registo", "ControloData", "ControloUser"};
  QVariant *destinos[] = {&registoV, &data, &user};
  for (int i = 0; i < 3; ++i) {
    *destinos[i] = carimbo(q.value(primeira + i));
    // carimbo has already cut texts to ten characters, so a NUL is what can still be refused here.
    if (!textoGuardavel(destinos[i]->toString(), 10, onde(tabela, registo, QString::fromLatin1(nomes[i])), erro))
      return false;
  }
  return true;
}

// The first day of the payments the file's tables apply to.
QDate inicio(int ano, bool segundoSemestre) {
  // The second half of 2023 gives 2023-07-01. The half is applied to whatever year is passed,
  // although 2023 is the one year with two file names.
  return QDate(ano, segundoSemestre ? 7 : 1, 1);
}

// A PostgreSQL identity keeps its sequence: moved past the ids written.
bool acertaIdentidade(DbConnection &c, const QString &tabela, const QString &coluna) {
  // Rows written with their own ids do not advance the sequence in PostgreSQL; without this step
  // the next row inserted without an id could get one already in use.
  if (!c.dialect().identityNeedsResetAfterCopy())
    return true;
  // Plain names (the program's own): the engine folds them as it folded them at creation.
  return c.exec(QStringLiteral("SELECT setval(CAST(s AS regclass), m) FROM (SELECT pg_get_serial_sequence(?, ?) AS s, "
                               "(SELECT MAX(%1) FROM %2) AS m) a WHERE s IS NOT NULL AND m IS NOT NULL AND m >= 1")
                    .arg(coluna, tabela),
                {tabela.toLower(), coluna.toLower()});
}

bool leTabelas(DbConnection &f, Conteudo &c, QString &erro) {
  QSqlQuery q;
  // Ordered by id, so the record number in a message points to the same row at each reading.
  if (!f.query(q, QStringLiteral("SELECT IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS, Registo, ControloData, "
                                 "ControloUser FROM TabelaIRS ORDER BY IdTabIRS"))) {
    erro = QStringLiteral("Tabela TabelaIRS do ficheiro ilegível: %1").arg(f.lastError());
    return false;
  }
  QSet<int> ids;
  for (int r = 1; q.next(); ++r) {
    Tabela t;
    const auto id = inteiro(q.value(0));
    // inteiro accepts 0, which is no table number, hence the second test.
    if (!id || *id <= 0) {
      erro = onde("TabelaIRS", r, QStringLiteral("IdTabIRS")) +
             QStringLiteral("\"%1\" não é um número de tabela.").arg(q.value(0).toString());
      return false;
    }
    // Importa writes with these ids and keeps holders and line counts by them, so two tables with
    // one id would be mixed.
    if (ids.contains(*id)) {
      erro = onde("TabelaIRS", r, QStringLiteral("IdTabIRS")) + QStringLiteral("a tabela %1 repete-se.").arg(*id);
      return false;
    }
    t.id = *id;
    t.codigo = q.value(1).toString().trimmed();
    // Width 0: the length is tested just below, with a message of its own.
    if (!textoGuardavel(t.codigo, 0, onde("TabelaIRS", r, QStringLiteral("CodTabIRS")), erro))
      return false;
    // What the code's column cannot hold.
    if (t.codigo.size() > 10) {
      erro = onde("TabelaIRS", r, QStringLiteral("CodTabIRS")) +
             QStringLiteral("o código não pode ter mais de 10 caracteres.");
      return false;
    }
    t.descricao = q.value(2).toString().trimmed();
    if (!textoGuardavel(t.descricao, 150, onde("TabelaIRS", r, QStringLiteral("DescTabIRS")), erro))
      return false;
    // A null count of holders is read as 0; a text that is no number is refused.
    const auto titulares = q.value(3).isNull() ? std::optional<int>(0) : inteiro(q.value(3));
    // What the holders' small integer column cannot hold.
    if (!titulares || *titulares > 32767) {
      erro = onde("TabelaIRS", r, QStringLiteral("NumTitulaIRS")) +
             QStringLiteral("\"%1\" não é um número de titulares.").arg(q.value(3).toString());
      return false;
    }
    t.titulares = *titulares;
    if (!carimbos(q, 4, "TabelaIRS", r, t.registo, t.controloData, t.controloUser, erro))
      return false;
    ids.insert(t.id);
    c.tabelas << t;
  }
  return true;
}

bool leLinhas(DbConnection &f, int ano, Conteudo &c, QString &erro) {
  QSqlQuery q;
  if (!f.query(q, QStringLiteral("SELECT IdLinhaTabIRS, IdTabIRS, NumTitulaIRS, NumLinhaIRS, LimiteRemunIRS, Dep0IRS, "
                                 "Dep1IRS, Dep2IRS, Dep3IRS, Dep4IRS, Dep5IRS, Registo, ControloData, ControloUser "
                                 "FROM LinhasTabIRS ORDER BY IdTabIRS, NumLinhaIRS, IdLinhaTabIRS"))) {
    erro = QStringLiteral("Tabela LinhasTabIRS do ficheiro ilegível: %1").arg(f.lastError());
    return false;
  }
  // The ids of the tables already read, so leTabelas must have run. From 2018 lines of other ids
  // are kept as well, since a mapping in Proc2018 may lead to a set of lines by its Id2.
  QSet<int> tabelas, ids;
  for (const Tabela &t : c.tabelas)
    tabelas.insert(t.id);
  for (int r = 1; q.next(); ++r) {
    Linha l;
    const char *const colunas[] = {"IdLinhaTabIRS", "IdTabIRS", "NumTitulaIRS", "NumLinhaIRS"};
    int *destinos[] = {&l.id, &l.idTabela, &l.titulares, &l.numero};
    for (int i = 0; i < 4; ++i) {
      // NumTitulaIRS, at i = 2, is the one of the four that may be null, and it counts as 0.
      const auto n = q.value(i).isNull() && i == 2 ? std::optional<int>(0) : inteiro(q.value(i));
      if (!n) {
        erro = onde("LinhasTabIRS", r, QString::fromLatin1(colunas[i])) +
               QStringLiteral("\"%1\" não é um número inteiro.").arg(q.value(i).toString());
        return false;
      }
      *destinos[i] = *n;
    }
    // Before 2018 only the lines of the file's tables are read.
    if (ano < 2018 && !tabelas.contains(l.idTabela))
      continue;
    // From 2018 the line ids are copied as they are, so a repeated one cannot be stored. In
    // earlier years the database numbers the lines and the file's ids are not used.
    if (ano >= 2018 && ids.contains(l.id)) {
      erro =
          onde("LinhasTabIRS", r, QStringLiteral("IdLinhaTabIRS")) + QStringLiteral("a linha %1 repete-se.").arg(l.id);
      return false;
    }
    ids.insert(l.id);
    // Tested apart because montante reads null as 0, which would pass for a real limit. Rates have
    // no such test: a null rate is 0.
    if (q.value(4).isNull()) {
      erro = onde("LinhasTabIRS", r, QStringLiteral("LimiteRemunIRS")) + QStringLiteral("falta o limite.");
      return false;
    }
    // Position 4 is the limit and 5 to 10 are the rates: i = 3 reads Dep2IRS at position 7 into
    // taxas[2].
    for (int i = 0; i < 7; ++i) {
      const QString coluna = i == 0 ? QStringLiteral("LimiteRemunIRS") : QString::fromLatin1(kTaxas[i - 1]);
      Money valor;
      const Leitura leitura = montante(q.value(4 + i), valor);
      if (leitura != Leitura::Numero) {
        erro = onde("LinhasTabIRS", r, coluna) + (leitura == Leitura::Grande
                                                      ? QStringLiteral("\"%1\" é grande demais para um valor.")
                                                      : QStringLiteral("\"%1\" não é um número."))
                                                     .arg(q.value(4 + i).toString());
        return false;
      }
      const std::optional<Money> v = valor;
      if (i == 0)
        l.limite = *v;
      else
        l.taxas[size_t(i - 1)] = *v;
    }
    if (!carimbos(q, 11, "LinhasTabIRS", r, l.registo, l.controloData, l.controloUser, erro))
      return false;
    c.linhas << l;
  }
  return true;
}

bool leMapa(DbConnection &f, Conteudo &c, QString &erro) {
  QSqlQuery q;
  if (!f.query(q, QStringLiteral("SELECT Id1, Id2 FROM Proc2018"))) {
    erro = QStringLiteral("Tabela Proc2018 do ficheiro ilegível: %1").arg(f.lastError());
    return false;
  }
  for (int r = 1; q.next(); ++r) {
    std::pair<QVariant, QVariant> par;
    for (int i = 0; i < 2; ++i) {
      const QVariant v = q.value(i);
      // A null stays in the pair, typed as an integer for when it is bound on writing.
      if (v.isNull()) {
        (i ? par.second : par.first) = QVariant(QMetaType(QMetaType::Int));
        continue;
      }
      // Id2 may be moved below zero by a year's offset only in the year
      // database, never in the file: both are table numbers.
      const auto n = inteiro(v);
      if (!n) {
        erro = onde("Proc2018", r, i ? QStringLiteral("Id2") : QStringLiteral("Id1")) +
               QStringLiteral("\"%1\" não é um número de tabela.").arg(v.toString());
        return false;
      }
      (i ? par.second : par.first) = *n;
    }
    // A mapping names a table of the file (its Id2 is a set of lines, moved by the year).
    bool conhecida = par.first.isNull();
    // A null Id1 was accepted beforehand. Id2 is not looked up, since it need not be the id of a
    // table.
    for (const Tabela &t : c.tabelas)
      conhecida = conhecida || t.id == par.first.toInt();
    if (!conhecida) {
      erro = onde("Proc2018", r, QStringLiteral("Id1")) +
             QStringLiteral("a tabela %1 não existe no ficheiro.").arg(par.first.toInt());
      return false;
    }
    c.mapa << par;
  }
  return true;
}

} // namespace

Ficheiro FicheiroDoAno(int ano, bool segundoSemestre) {
  Ficheiro f;
  // Outside 1 to 2023 the name stays empty, and that is how Ligacao and Liga know there is no
  // file.
  if (ano <= 0 || ano >= 2024)
    return f;
  const QString y = QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0'));
  // The names follow no single pattern: 2023 gives TabeIRS2023a or TabeIRS2023b, 2022, 2018 and
  // 2016 give TabeIRS with the year, and others, such as 2017 or 2019, TabIRS. Changing one means
  // the file is not found.
  if (ano == 2023) {
    f.nome = QStringLiteral("TabeIRS") + y + (segundoSemestre ? QStringLiteral("b") : QStringLiteral("a"));
    f.senha = 1;
  } else if (ano == 2022) {
    f.nome = QStringLiteral("TabeIRS") + y;
    f.senha = 1;
  } else if (ano == 2018) {
    f.nome = QStringLiteral("TabeIRS") + y;
    f.senha = 2;
  } else if (ano == 2016) {
    f.nome = QStringLiteral("TabeIRS") + y;
  } else {
    f.nome = QStringLiteral("TabIRS") + y;
  }
  f.nome += QStringLiteral(".mdb");
  return f;
}

QString Ligacao(const QString &pasta, int ano, bool segundoSemestre, const QString &senha) {
  const Ficheiro f = FicheiroDoAno(ano, segundoSemestre);
  if (f.nome.isEmpty())
    return QString();
  // The password goes last: it may hold any character but the separator.
  QString s = QStringLiteral("Provider=SQLite;DBQ=") + QDir(pasta).filePath(f.nome);
  // Any non-zero senha adds the password; for the other years the one passed in is ignored.
  if (f.senha)
    s += QStringLiteral(";PWD=") + senha;
  return s;
}

std::unique_ptr<DbConnection> Liga(const QString &pasta, int ano, bool segundoSemestre, const QString &senha,
                                   QString &erro) {
  const Ficheiro f = FicheiroDoAno(ano, segundoSemestre);
  const QString caminho = QDir(pasta).filePath(f.nome);
  // Checked before opening, because SQLite by default creates a database that does not exist, and
  // the folder would gain an empty file.
  if (f.nome.isEmpty() || !QFileInfo(caminho).isFile()) {
    erro = QStringLiteral("Ficheiro Inválido (1)...");
    return nullptr;
  }
  QString falha;
  std::unique_ptr<DbConnection> c = DbConnection::open(Ligacao(pasta, ano, segundoSemestre, senha), {}, &falha, false);
  if (!c || !c->tableExists(QStringLiteral("TabelaIRS")) || !c->tableExists(QStringLiteral("LinhasTabIRS"))) {
    // A file that opened but lacks the tables gets the fixed message, and so does a failure
    // without a reason; otherwise the reason given on opening is passed on.
    erro = c || falha.isEmpty() ? QStringLiteral("Ficheiro Inválido (1)...") : falha;
    return nullptr;
  }
  // The mapping is read from 2018 on, so a file without it is refused here, with its own number in
  // the message.
  if (ano >= 2018 && !c->tableExists(QStringLiteral("Proc2018"))) {
    erro = QStringLiteral("Ficheiro Inválido (2)...");
    return nullptr;
  }
  return c;
}

bool Le(DbConnection &ficheiro, int ano, Conteudo &c, QString &erro) {
  c = Conteudo();
  // The tables come first: the lines and the mapping are checked against their ids. The chain
  // stops at the first refusal, leaving in c what was read until then.
  return leTabelas(ficheiro, c, erro) && leLinhas(ficheiro, ano, c, erro) && (ano < 2018 || leMapa(ficheiro, c, erro));
}

bool CriaProc2018(DbConnection &c, QString &erro) {
  if (c.tableExists(QStringLiteral("Proc2018")))
    return true;
  // Both columns accept NULL because leMapa lets null numbers through.
  if (c.exec(QStringLiteral("CREATE TABLE Proc2018 ( Id1 Integer NULL, Id2 Integer NULL)")))
    return true;
  erro = c.lastError();
  return false;
}

bool Importa(DbConnection &c, const Conteudo &conteudo, int ano, bool segundoSemestre, QString &erro,
             const std::function<void(int, int)> &progresso, const Relogio &relogio,
             const std::function<void(int, int)> &progressoLinhas) {
  // Done for every year and before the transaction below is opened, so the table remains even if
  // the copy then fails.
  if (!CriaProc2018(c, erro))
    return false;
  // True: everything stored is replaced by the file, with its ids and stamps. False: tables are
  // matched by id and stamped with today's date and SYS.
  const bool substitui = ano >= 2018;
  const QString hoje = relogio.hoje().toString(Qt::ISODate);
  const QString sys = QStringLiteral("SYS");
  const QString fonte = QStringLiteral("Ficheiro anual %1").arg(FicheiroDoAno(ano, segundoSemestre).nome);
  // The edition the tables form for the withholding: the year (2023: its half).
  const QString edicao = inicio(ano, segundoSemestre).toString(Qt::ISODate);
  // By table id: its holders, the lines it will get, and the lines sent so far for the progress
  // callback.
  QHash<int, int> titulares, linhasDaTabela, escritas;
  for (const Tabela &t : conteudo.tabelas)
    titulares.insert(t.id, t.titulares);
  for (const Linha &l : conteudo.linhas)
    ++linhasDaTabela[l.idTabela];

  DbTransaction tr(c);
  // After a failure ok skips every later step down to the single exit, so no other statement
  // replaces the error to report.
  bool ok = tr.isOpen();
  // The table being copied when a write fails (from 2018 the failure names it).
  QString emCopia = QStringLiteral("TabelaIRS");
  // Clears every edition, not just this year's: the ids of the file are reused and could clash
  // with rows left behind.
  if (ok && substitui)
    ok = c.exec(QStringLiteral("DELETE FROM TabelaIRS")) && c.exec(QStringLiteral("DELETE FROM LinhasTabIRS")) &&
         c.exec(QStringLiteral("DELETE FROM Proc2018"));
  for (int i = 0; ok && i < conteudo.tabelas.size(); ++i) {
    const Tabela &t = conteudo.tabelas.at(i);
    if (progresso)
      progresso(i + 1, int(conteudo.tabelas.size()));
    const QVariant registo = substitui ? t.registo : QVariant(hoje);
    const QVariant data = substitui ? t.controloData : QVariant(hoje);
    const QVariant user = substitui ? t.controloUser : QVariant(sys);
    bool existe = false;
    if (!substitui) {
      // An invalid count means the query failed. One row found is updated in place; any other
      // count goes to the insert.
      const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM TabelaIRS WHERE IdTabIRS = ?"), {t.id});
      ok = n.isValid();
      existe = n.toInt() == 1;
    }
    if (ok && existe) {
      // DataFimTab is cleared because an end left by an earlier edition would close the table that
      // now starts at edicao.
      ok = c.exec(QStringLiteral("UPDATE TabelaIRS SET CodTabIRS = ?, DescTabIRS = ?, NumTitulaIRS = ?, Registo = ?, "
                                 "ControloData = ?, ControloUser = ?, DataIniTab = ?, DataFimTab = NULL "
                                 "WHERE IdTabIRS = ?"),
                  {t.codigo, t.descricao, t.titulares, registo, data, user, edicao, t.id});
    } else if (ok) {
      // Before 2018 whatever rows bear this id are removed first, which covers a count above one;
      // from 2018 the table is already empty.
      ok = (substitui || c.exec(QStringLiteral("DELETE FROM TabelaIRS WHERE IdTabIRS = ?"), {t.id})) &&
           c.exec(QStringLiteral("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS, Registo, "
                                 "ControloData, ControloUser, DataIniTab) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {t.id, t.codigo, t.descricao, t.titulares, registo, data, user, edicao});
    }
    // The old lines of each table go in this loop, before the one that inserts the new lines.
    if (ok && !substitui)
      ok = c.exec(QStringLiteral("DELETE FROM LinhasTabIRS WHERE IdTabIRS = ?"), {t.id});
  }
  if (ok)
    emCopia = QStringLiteral("LinhasTabIRS");
  for (int i = 0; ok && i < conteudo.linhas.size(); ++i) {
    const Linha &l = conteudo.linhas.at(i);
    // Counts within the table and before the write: the second of 30 lines of a table reports (2,
    // 30). From 2018 this callback is not called.
    if (progressoLinhas && !substitui)
      progressoLinhas(++escritas[l.idTabela], linhasDaTabela.value(l.idTabela));
    QVariantList v;
    // From 2018 a row has 15 values, the line's id first; before, 14. The optional column and mark
    // in the SQL below follow the same condition and must change together with this.
    if (substitui)
      v << l.id;
    // Before 2018 the holders come from the table and not from the line; leLinhas has already
    // dropped lines without a table.
    v << l.idTabela << (substitui ? l.titulares : titulares.value(l.idTabela)) << l.numero << l.limite.toVariant();
    for (const Money &taxa : l.taxas)
      v << taxa.toVariant();
    v << fonte;
    if (substitui)
      v << l.registo << l.controloData << l.controloUser;
    else
      v << hoje << hoje << sys;
    ok = c.exec(QStringLiteral("INSERT INTO LinhasTabIRS (%1IdTabIRS, NumTitulaIRS, NumLinhaIRS, LimiteRemunIRS, "
                               "Dep0IRS, Dep1IRS, Dep2IRS, Dep3IRS, Dep4IRS, Dep5IRS, Fonte, Registo, ControloData, "
                               "ControloUser) VALUES (%2?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(substitui ? QStringLiteral("IdLinhaTabIRS, ") : QString(),
                         substitui ? QStringLiteral("?, ") : QString()),
                v);
  }
  if (ok)
    emCopia = QStringLiteral("Proc2018");
  for (int i = 0; ok && substitui && i < conteudo.mapa.size(); ++i)
    ok = c.exec(QStringLiteral("INSERT INTO Proc2018 (Id1, Id2) VALUES (?, ?)"),
                {conteudo.mapa.at(i).first, conteudo.mapa.at(i).second});
  // Ids of TabelaIRS are written in every year, so its sequence is set each time. Those of
  // LinhasTabIRS are written from 2018; before, the database assigns them.
  ok = ok && acertaIdentidade(c, QStringLiteral("TabelaIRS"), QStringLiteral("IdTabIRS")) &&
       (!substitui || acertaIdentidade(c, QStringLiteral("LinhasTabIRS"), QStringLiteral("IdLinhaTabIRS")));
  // The commit is tried when all went well and not otherwise. A failure in the commit or in the
  // sequences is reported, from 2018, under Proc2018, the last table named.
  if (!ok || !tr.commit()) {
    erro = substitui ? TextoFalhaCopia(emCopia, c.lastError()) : c.lastError();
    return false;
  }
  return true;
}

QString TextoFalhaCopia(const QString &tabela, const QString &descricao) {
  // Both marks take the same table name. The description is joined afterwards, so a percent sign
  // in it is left as it is.
  return QStringLiteral("FALHA COPIAR DADOS DE %1 PARA %1").arg(tabela) + QChar(13) + descricao;
}

QString TextoFalhaPesquisa(const QString &tabela, const QString &descricao) {
  return QStringLiteral("FALHA PESQUISA TABELA ") + tabela + QChar(13) + descricao;
}

} // namespace TabelasIRSAnuais
