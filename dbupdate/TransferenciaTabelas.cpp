/*
 * Moves whole tables between a company-year database and an SQLite file, and turns an Access file
 * into such an SQLite file. Both directions of copying hand each table to a fresh cls2004Tabelas,
 * with origin and destination swapped, and collect the outcome in one Resultado. A failure before
 * the first table stops an export, while a failure at one table is recorded and the loop goes on.
 * Reading Access works differently: external programs print the tables as text, which is parsed
 * here and inserted under a single transaction, so one bad table undoes them all.
 */
#include "TransferenciaTabelas.h"

#include "MotorActualizacao.h"
#include "platform/db/DbConnection.h"
#include "tables/cls2004Tabelas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>

namespace TransferenciaTabelas {

// The list is emptied first, so a failed query leaves it empty. On the information_schema side the
// schema is the connection's database name in lower case, or the current schema when that name is
// empty. The prefix test ignores case: a table called dtTemp is left out just as DTTEMP is.
bool tabelas(DbConnection &c, QStringList &nomes, QString &erro) {
  nomes.clear();
  QSqlQuery q;
  const bool ok =
      c.dialect().isSQLite()
          ? c.query(q,
                    QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                   "AND UPPER(SUBSTR(name, 1, 2)) <> 'DT' ORDER BY name"))
          : c.query(q,
                    QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                   "COALESCE(NULLIF(LOWER(?), ''), current_schema()) AND table_type = 'BASE TABLE' "
                                   "AND UPPER(SUBSTR(table_name, 1, 2)) <> 'DT' ORDER BY table_name"),
                    {c.databaseName()});
  if (!ok) {
    erro = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS: %1").arg(c.lastError());
    return false;
  }
  while (q.next())
    nomes << q.value(0).toString().trimmed();
  return true;
}

// The path is split into the folder and base name the connection wants: /tmp/ano2006.db becomes
// folder /tmp and database ano2006. That is why the name is checked before anything is opened.
std::unique_ptr<DbConnection> abreFicheiro(const QString &caminho, bool criar, QString &erro) {
  const QFileInfo f(caminho);
  if (f.suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) != 0 ||
      !DbConnectionInfo::isValidDatabaseName(f.completeBaseName())) {
    erro =
        QStringLiteral("O FICHEIRO %1 NÃO PODE SER UMA BASE DE DADOS: O NOME TEM DE SER LETRAS, ALGARISMOS OU \"_\", "
                       "TERMINADO EM .db")
            .arg(caminho);
    return nullptr;
  }
  if (!criar && !f.exists()) {
    erro = QStringLiteral("O FICHEIRO %1 NÃO EXISTE.").arg(caminho);
    return nullptr;
  }
  DbConnectionInfo info;
  info.engine = DbEngine::SQLite;
  info.folder = f.absolutePath();
  info.database = f.completeBaseName();
  QString motivo;
  auto c = DbConnection::open(info, {}, &motivo, criar);
  if (!c) {
    erro = QStringLiteral("FALHA AO ABRIR O FICHEIRO %1: %2").arg(caminho, motivo);
    return nullptr;
  }
  // SQLite does not read a file's content when opening it, so a file of another kind is only found
  // out by the first statement that needs the schema.
  QSqlQuery q;
  if (!c->query(q, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
    erro = QStringLiteral("O FICHEIRO %1 NÃO É UMA BASE DE DADOS.").arg(caminho);
    return nullptr;
  }
  return c;
}

namespace {
// Keeps the text and the structured entry in step, then passes on the stored entry, so the
// callback sees exactly what the caller will find in porTabela.
void falhou(Resultado &r, const QString &tabela, const QString &motivo, bool daCopia, const AoFalhar &aoFalhar) {
  r.falhas << QStringLiteral("%1: %2").arg(tabela, motivo);
  r.porTabela << Resultado::Falha{tabela, motivo, daCopia};
  if (aoFalhar)
    aoFalhar(r.porTabela.last());
}
// The reason also goes into falhas, which makes completo() false; porTabela stays untouched
// because no table is to blame.
void parou(Resultado &r, const QString &motivo) {
  r.falhas << motivo;
  r.paragem = motivo;
}
} // namespace

Resultado exporta(DbConnection &ano, const QString &caminho, const QStringList &nomes, QObject *barra,
                  const AoComecar &aCada, const AoFalhar &aoFalhar) {
  return exporta([&ano](QString &) { return &ano; }, caminho, nomes, barra, aCada, aoFalhar);
}

Resultado exporta(const LigaAno &ligacaoAno, const QString &caminho, const QStringList &nomes, QObject *barra,
                  const AoComecar &aCada, const AoFalhar &aoFalhar) {
  Resultado r;
  QString erro;
  // Remembered before the deletion, since a failure to create the file further down counts as a
  // cleaning failure only if there was a file to clean.
  const bool existia = QFileInfo::exists(caminho);
  if (existia) {
    // Only a database is emptied: another file of that name is left alone.
    const bool base = abreFicheiro(caminho, false, erro) != nullptr;
    // The pointer returned by the check is a temporary, destroyed at the end of the statement
    // above, so its connection is already given up here.
    DbConnection::fechaLivres(); // the check's handle lets go of the file
    if (!base) {
      parou(r, QStringLiteral("FALHA AO LIMPAR O FICHEIRO %1: %2").arg(caminho, erro));
      return r;
    }
    QFile f(caminho);
    if (!f.remove()) {
      parou(r, QStringLiteral("FALHA AO LIMPAR O FICHEIRO %1: %2").arg(caminho, f.errorString()));
      r.naLimpeza = true;
      return r;
    }
  }
  auto ficheiro = abreFicheiro(caminho, true, erro);
  if (!ficheiro) {
    parou(r, erro);
    r.naLimpeza = existia; // deleted, not made anew
    return r;
  }
  // The pointer stays the caller's. If it is null, the file has already been emptied and remains
  // without tables.
  DbConnection *cnAno = ligacaoAno(erro);
  if (!cnAno) {
    parou(r, erro);
    return r;
  }
  DbConnection &ano = *cnAno;
  QStringList daBase;
  if (!tabelas(ano, daBase, erro)) {
    parou(r, erro);
    return r;
  }
  for (const QString &t : nomes) {
    if (aCada)
      aCada(t);
    // Names in the DT group fail here too, because tabelas leaves them out of the list.
    if (!daBase.contains(t, Qt::CaseInsensitive) || !cls2004Tabelas::NomeValido(t)) {
      falhou(r, t, QStringLiteral("A TABELA NÃO EXISTE NA BASE DE DADOS"), false, aoFalhar);
      continue;
    }
    cls2004Tabelas copia;
    copia.setAdoOri(&ano);
    copia.setAdoDest(ficheiro.get());
    // The year's side takes 1 and the file's side 0; importa sets the two the other way round.
    copia.setTipoBDOri(1);
    copia.setTipoBDDest(0);
    copia.setObjBarra(barra);
    if (copia.OperacaoTabela(t, t, cls2004Tabelas::CopiarTabelaCompleta))
      r.copiadas << t;
    else
      falhou(r, t, copia.MsgErro(), true, aoFalhar);
  }
  return r;
}

Resultado importa(DbConnection &ano, DbConnection &ficheiro, const QStringList &nomes, bool substituir, QObject *barra,
                  const AoComecar &aCada, const AoFalhar &aoFalhar) {
  Resultado r;
  for (const QString &t : nomes) {
    if (aCada)
      aCada(t);
    // The name comes from the file: it must be a table the year database has.
    bool existe = false;
    // The order matters: an invalid name is refused before the catalogue is asked about it. A
    // catalogue query that fails counts as a missing table.
    if (!cls2004Tabelas::NomeValido(t) || !MotorActualizacao::tabelaExiste(ano, t, existe) || !existe) {
      falhou(r, t, QStringLiteral("A TABELA NÃO EXISTE NA BASE DE DADOS %1").arg(ano.databaseName()), false, aoFalhar);
      continue;
    }
    // Lives for one pass of the loop, so every continue below leaves it uncommitted and the
    // table's changes are rolled back.
    DbTransaction tx(ano);
    if (!tx.isOpen()) {
      falhou(r, t, ano.lastError(), false, aoFalhar);
      continue;
    }
    // Runs inside the transaction, so the old rows come back if the copy then fails. With 10 rows
    // in the year and 3 in the file, replacing ends with 3 and adding with 13, provided no key
    // collides.
    if (substituir && !ano.exec(QStringLiteral("DELETE FROM ") + ano.dialect().quoteIdentifier(t))) {
      falhou(r, t, ano.lastError(), false, aoFalhar);
      continue;
    }
    cls2004Tabelas copia;
    copia.setAdoOri(&ficheiro);
    copia.setAdoDest(&ano);
    copia.setTipoBDOri(0);
    copia.setTipoBDDest(1);
    copia.setObjBarra(barra);
    if (!copia.OperacaoTabela(t, t, cls2004Tabelas::InserirLinhas)) {
      falhou(r, t, copia.MsgErro(), true, aoFalhar);
      continue;
    }
    if (!tx.commit()) {
      falhou(r, t, ano.lastError(), false, aoFalhar);
      continue;
    }
    // Reached only after the commit, so a table listed as copied has its rows in place.
    r.copiadas << t;
  }
  return r;
}

namespace {
// One record of mdb-export's comma-separated output (quoted texts, doubled quotes).
bool registoCsv(const QString &texto, qsizetype &pos, QStringList &campos, QList<bool> &nulos) {
  campos.clear();
  nulos.clear();
  if (pos >= texto.size())
    return false;
  QString campo;
  bool citado = false, foiCitado = false;
  while (pos < texto.size()) {
    const QChar ch = texto.at(pos++);
    if (citado) {
      if (ch == QLatin1Char('"')) {
        if (pos < texto.size() && texto.at(pos) == QLatin1Char('"')) {
          campo += ch;
          ++pos;
        } else
          citado = false;
      } else
        campo += ch;
    } else if (ch == QLatin1Char('"')) {
      citado = foiCitado = true;
    } else if (ch == QLatin1Char(',')) {
      campos << campo;
      nulos << (!foiCitado && campo.isEmpty());
      campo.clear();
      foiCitado = false;
    } else if (ch == QLatin1Char('\n')) {
      break;
    } else if (ch != QLatin1Char('\r')) {
      campo += ch;
    }
  }
  // No comma follows the last field, so it is added here, whether a line break or the end of the
  // text closed the record.
  campos << campo;
  nulos << (!foiCitado && campo.isEmpty());
  return true;
}

// Waits up to 10 seconds for the start and 120 for the end. Output counts only after a normal exit
// with code 0, so partial output is never passed on.
bool corre(const QString &programa, const QStringList &args, QByteArray &saida, QString &erro) {
  QProcess p;
  p.start(programa, args);
  if (!p.waitForStarted(10000) || !p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit ||
      p.exitCode() != 0) {
    erro = QStringLiteral("O programa %1 não leu o ficheiro: %2")
               .arg(QFileInfo(programa).fileName(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return false;
  }
  saida = p.readAllStandardOutput();
  return true;
}
} // namespace

bool leAccess(const QString &mdb, const QString &destino, QString &erro) {
  const QString tabelasPrg = QStandardPaths::findExecutable(QStringLiteral("mdb-tables"));
  const QString exportPrg = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
  if (tabelasPrg.isEmpty() || exportPrg.isEmpty()) {
    erro = QStringLiteral("Não é possível ler o ficheiro %1: falta o programa mdb-export (pacote mdbtools).").arg(mdb);
    return false;
  }
  QByteArray saida;
  // The names are fetched before the destination is opened, so an unreadable Access file creates
  // nothing there.
  if (!corre(tabelasPrg, {QStringLiteral("-1"), mdb}, saida, erro))
    return false;
  auto f = abreFicheiro(destino, true, erro);
  if (!f)
    return false;
  const DbDialect &d = f->dialect();
  // Covers all the tables: any return before the commit undoes the ones already created. Declared
  // after the connection, it is destroyed before it.
  DbTransaction tx(*f);
  for (const QString &linha : QString::fromUtf8(saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString tabela = linha.trimmed();
    if (tabela.left(4).toUpper() == QLatin1String("MSYS"))
      continue;
    if (!cls2004Tabelas::NomeValido(tabela)) {
      erro = QStringLiteral("O ficheiro %1 tem uma tabela de nome inválido: %2").arg(mdb, tabela);
      return false;
    }
    QByteArray csv;
    // The date format is fixed so that dates arrive as text that sorts in time order, such as
    // 2006-03-01 00:00:00.
    if (!corre(exportPrg, {QStringLiteral("-D"), QStringLiteral("%Y-%m-%d %H:%M:%S"), mdb, tabela}, csv, erro))
      return false;
    const QString texto = QString::fromUtf8(csv);
    qsizetype pos = 0;
    QStringList colunas, campos;
    QList<bool> nulos;
    if (!registoCsv(texto, pos, colunas, nulos))
      continue;
    QStringList defs, marcas;
    for (const QString &c : colunas) {
      if (!cls2004Tabelas::NomeValido(c)) {
        erro = QStringLiteral("A tabela %1 do ficheiro %2 tem uma coluna de nome inválido: %3").arg(tabela, mdb, c);
        return false;
      }
      // Columns are declared without a type, so SQLite keeps the bound text as it is: 007 stays
      // 007. The same list serves the CREATE and the INSERT, which keeps values and columns
      // aligned.
      defs << d.quoteIdentifier(c);
      marcas << QStringLiteral("?");
    }
    if (!f->exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(d.quoteIdentifier(tabela), defs.join(QLatin1Char(','))))) {
      erro = f->lastError();
      return false;
    }
    const QString insere =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(d.quoteIdentifier(tabela), defs.join(QLatin1Char(',')), marcas.join(QLatin1Char(',')));
    while (registoCsv(texto, pos, campos, nulos)) {
      if (campos.size() == 1 && campos.first().isEmpty())
        continue;
      QVariantList valores;
      // Counts by the header, not the record, so the values match the placeholders: with 4 columns
      // and 2 fields the last two are null, and surplus fields are ignored.
      for (int i = 0; i < colunas.size(); ++i)
        valores << (i < campos.size() && !nulos.value(i) ? QVariant(campos.at(i)) : QVariant());
      if (!f->exec(insere, valores)) {
        erro = f->lastError();
        return false;
      }
    }
  }
  if (!tx.commit()) {
    erro = f->lastError();
    return false;
  }
  return true;
}

} // namespace TransferenciaTabelas
