/*
 * Copies a table, its structure or some of its rows from one connection to another, which may be
 * the same one or use another engine. OperacaoTabela checks its arguments, opens a transaction on
 * the destination and runs one of four operations; a false from any step below it rolls everything
 * back. ColunasTabela describes the columns in engine-neutral types, from which CriarTabelaDestino
 * builds the new table and TransferirLinhas the SELECT and the inserts. The steps share msgErro_
 * for the failure text, colunasExcluidas_ for the columns left out and barra_ for the progress.
 */
#include "cls2004Tabelas.h"

#include "platform/db/InsercaoLotes.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

namespace {

const QChar CR(13);

QString falhaPesquisa(const QString &tabela, const QString &descricao) {
  return QStringLiteral("FALHA PESQUISA TABELA ") + tabela + CR + descricao;
}

QString falhaCopia(const QString &origem, const QString &destino, const QString &descricao) {
  return QStringLiteral("FALHA COPIAR DADOS DE ") + origem + QStringLiteral(" PARA ") + destino + CR + descricao;
}

// Reads NUMERIC columns of PostgreSQL as their exact text instead of a double,
// for the queries created while it lives; the connection's own setting comes
// back afterwards.
class PrecisaoExata {
public:
  explicit PrecisaoExata(DbConnection &c) : db_(c.handle()), antes_(db_.numericalPrecisionPolicy()) {
    db_.setNumericalPrecisionPolicy(QSql::HighPrecision);
  }
  ~PrecisaoExata() { db_.setNumericalPrecisionPolicy(antes_); }
  PrecisaoExata(const PrecisaoExata &) = delete;
  PrecisaoExata &operator=(const PrecisaoExata &) = delete;

private:
  // A reference, so the object must not outlive the connection. It has to stay declared before
  // antes_, which is initialised from it.
  QSqlDatabase &db_;
  QSql::NumericalPrecisionPolicy antes_;
};

// Declared type of a SQLite column ("VARCHAR(50)", "NUMERIC(19,4)") read into a
// logical type. False for a type the copy does not know.
bool tipoSqlite(const QString &declarado, ColumnType &tipo, int &tamanho, int &escala) {
  // Splits the declaration into a name and up to two numbers: "NUMERIC(10,2)" gives NUMERIC, 10
  // and 2. A missing number is captured as empty text and read as 0.
  static const QRegularExpression re(
      QStringLiteral("^\\s*([A-Za-z ]*?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\))?\\s*$"));
  const QRegularExpressionMatch m = re.match(declarado);
  if (!m.hasMatch())
    return false;
  // Inner runs of spaces shrink to one, so that names of two words match however they were typed.
  const QString base = m.captured(1).simplified().toUpper();
  const int p = m.captured(2).toInt();
  const int s = m.captured(3).toInt();
  // Cleared first, since few of the branches below set them.
  tamanho = 0;
  escala = 0;
  if (base == QLatin1String("SMALLINT") || base == QLatin1String("TINYINT") || base == QLatin1String("BOOLEAN") ||
      base == QLatin1String("BOOL") || base == QLatin1String("BIT")) {
    tipo = ColumnType::SmallInt;
  } else if (base == QLatin1String("BIGINT")) {
    tipo = ColumnType::BigInt;
  } else if (base == QLatin1String("INTEGER") || base == QLatin1String("INT") || base == QLatin1String("MEDIUMINT")) {
    tipo = ColumnType::Integer;
  } else if (base == QLatin1String("NUMERIC") || base == QLatin1String("DECIMAL") || base == QLatin1String("MONEY") ||
             base == QLatin1String("CURRENCY")) {
    // NUMERIC with no precision and NUMERIC(19,4) are both taken as Money; NUMERIC(10,2) becomes a
    // Decimal of size 10 and scale 2.
    if (p == 0 || (p == 19 && s == 4)) {
      tipo = ColumnType::Money;
    } else {
      tipo = ColumnType::Decimal;
      tamanho = p;
      escala = s;
    }
  } else if (base == QLatin1String("REAL") || base == QLatin1String("DOUBLE") ||
             base == QLatin1String("DOUBLE PRECISION") || base == QLatin1String("FLOAT")) {
    tipo = ColumnType::Double;
  } else if (base == QLatin1String("VARCHAR") || base == QLatin1String("NVARCHAR") || base == QLatin1String("CHAR") ||
             base == QLatin1String("NCHAR") || base == QLatin1String("CHARACTER") ||
             base == QLatin1String("CHARACTER VARYING") || base == QLatin1String("VARYING CHARACTER")) {
    // VARCHAR(50) is a Text of 50; VARCHAR without a length has no limit to keep and becomes a
    // Memo.
    tipo = p > 0 ? ColumnType::Text : ColumnType::Memo;
    tamanho = p;
  } else if (base == QLatin1String("TEXT") || base == QLatin1String("CLOB") || base == QLatin1String("MEMO")) {
    tipo = ColumnType::Memo;
  } else if (base == QLatin1String("DATETIME") || base == QLatin1String("DATE") || base == QLatin1String("TIMESTAMP")) {
    tipo = ColumnType::Date;
  } else if (base.isEmpty() || base == QLatin1String("BLOB")) {
    // SQLite lets a column have no declared type at all; it is copied as a Blob.
    tipo = ColumnType::Blob;
  } else {
    return false;
  }
  return true;
}

// The same for a PostgreSQL column as information_schema describes it.
bool tipoPostgres(const QString &dataType, int comprimento, int precisao, int decimais, ColumnType &tipo, int &tamanho,
                  int &escala) {
  // The numbers arrive as 0 where information_schema has null, because the query in ColunasTabela
  // wraps them in COALESCE.
  const QString t = dataType.toLower();
  tamanho = 0;
  escala = 0;
  if (t == QLatin1String("smallint") || t == QLatin1String("boolean")) {
    tipo = ColumnType::SmallInt;
  } else if (t == QLatin1String("integer")) {
    tipo = ColumnType::Integer;
  } else if (t == QLatin1String("bigint")) {
    tipo = ColumnType::BigInt;
  } else if (t == QLatin1String("numeric")) {
    // The same rule as for SQLite, so a money column keeps its logical type when it is copied
    // between the engines.
    if (precisao == 0 || (precisao == 19 && decimais == 4)) {
      tipo = ColumnType::Money;
    } else {
      tipo = ColumnType::Decimal;
      tamanho = precisao;
      escala = decimais;
    }
  } else if (t == QLatin1String("real") || t == QLatin1String("double precision")) {
    tipo = ColumnType::Double;
  } else if (t == QLatin1String("character varying") || t == QLatin1String("character")) {
    tipo = comprimento > 0 ? ColumnType::Text : ColumnType::Memo;
    tamanho = comprimento;
  } else if (t == QLatin1String("text")) {
    tipo = ColumnType::Memo;
  } else if (t.startsWith(QLatin1String("timestamp")) || t == QLatin1String("date")) {
    // A prefix test, because the name goes on with "without time zone" or "with time zone".
    tipo = ColumnType::Date;
  } else if (t == QLatin1String("bytea")) {
    tipo = ColumnType::Blob;
  } else {
    return false;
  }
  return true;
}

// A value read from the origin, made ready for the destination: dates travel
// as the text the tables keep ("yyyy-MM-dd HH:mm:ss"), never through a time
// zone; a yes/no becomes 1 or 0. Everything else goes unchanged.
QVariant valorParaDestino(const QVariant &v) {
  // A typed null becomes a plain one, so the origin's type does not reach the destination.
  if (v.isNull())
    return QVariant();
  switch (v.metaType().id()) {
  case QMetaType::QDateTime: {
    const QDateTime d = v.toDateTime();
    // Milliseconds are written only when there are some: 10:05:00 stays "10:05:00", while
    // 10:05:00.250 keeps its ".250".
    return d.toString(d.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                      : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }
  case QMetaType::QDate:
    return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
  case QMetaType::QTime:
    return v.toTime().toString(QStringLiteral("HH:mm:ss"));
  case QMetaType::Bool:
    return v.toBool() ? 1 : 0;
  default:
    return v;
  }
}

// The alternative text makes sure a failure is not reported with an empty description.
QString descricaoFalha(DbConnection &c, const QString &alternativa) {
  const QString e = c.lastError().trimmed();
  return e.isEmpty() ? alternativa : e;
}

} // namespace

bool cls2004Tabelas::NomeValido(const QString &nome) {
  // A letter or underscore followed by at most 62 letters, digits or underscores: 63 characters in
  // all, the usual limit of a PostgreSQL identifier. Accented letters do not match.
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
  return re.match(nome).hasMatch();
}

bool cls2004Tabelas::OperacaoTabela(const QString &sOrigem, const QString &sDestino, int TipoOperacao,
                                    const QString &sFiltroOrigem, const QString &ChaveID,
                                    const QVariantList &valoresFiltro) {
  // The range test relies on these two being the first and last operations. A new one must lie
  // between them and get its case in the switch below.
  if (TipoOperacao < CopiarTabelaCompleta || TipoOperacao > InserirLinhas)
    return false;
  if (!ori_ || !dest_) {
    msgErro_ = QStringLiteral("AS LIGAÇÕES DE ORIGEM E DE DESTINO NÃO ESTÃO DEFINIDAS.");
    return false;
  }
  // Names go into statements: anything but a plain identifier is refused here,
  // before a statement runs.
  for (const QString &nome : {sOrigem, sDestino}) {
    if (!NomeValido(nome)) {
      msgErro_ = QStringLiteral("NOME DE TABELA INVÁLIDO: ") + nome;
      return false;
    }
  }
  // Comes after the null test, since MesmaTabela reads both connections. Copying a table onto
  // itself would drop the origin before it is read.
  if (MesmaTabela(sOrigem, sDestino)) {
    msgErro_ = QStringLiteral("A TABELA DE ORIGEM E A DE DESTINO SÃO A MESMA: ") + sOrigem;
    return false;
  }

  // All or nothing on the destination: a failure at any row leaves it as it
  // was (a dropped table comes back, no row stays written).
  DbTransaction tx(*dest_);
  if (!tx.isOpen()) {
    msgErro_ = falhaCopia(sOrigem, sDestino, descricaoFalha(*dest_, QStringLiteral("SEM TRANSAÇÃO")));
    return false;
  }
  const QString filtro = sFiltroOrigem.trimmed();
  // Stays false unless an operation succeeds, so a value without a case ends in the rollback.
  bool ok = false;
  switch (TipoOperacao) {
  case CopiarTabelaCompleta:
    ok = CopiarTabela(sOrigem, sDestino, filtro, valoresFiltro);
    break;
  case CopiarSoEstrutura:
    ok = CopiarEstrutura(sOrigem, sDestino);
    break;
  case AcrescentarLinhas:
    ok = AcrescentarRegistos(sOrigem, sDestino, filtro, valoresFiltro);
    break;
  case InserirLinhas:
    ok = InserirRegistos(sOrigem, sDestino, filtro, valoresFiltro, ChaveID);
    break;
  }
  if (!ok) {
    tx.rollback();
    return false;
  }
  // Nothing is kept until this succeeds; a refused commit is reported as a failed copy even though
  // every row was accepted.
  if (!tx.commit()) {
    msgErro_ = falhaCopia(sOrigem, sDestino, descricaoFalha(*dest_, QStringLiteral("COMMIT")));
    return false;
  }
  return true;
}

bool cls2004Tabelas::MesmaTabela(const QString &origem, const QString &destino) const {
  // Names are compared without case, so "Recibos" and "recibos" on one database count as the same
  // table.
  if (origem.compare(destino, Qt::CaseInsensitive) != 0)
    return false;
  if (ori_ == dest_)
    return true;
  const DbConnectionInfo &a = ori_->info();
  const DbConnectionInfo &b = dest_->info();
  if (a.engine != b.engine)
    return false;
  // Where a database is a file, two connections match when their absolute paths do, so a relative
  // and a full path to one file are recognised. Otherwise host, port, cluster and database must
  // all agree.
  if (DbDialect(a.engine).databasesAreFiles())
    return QFileInfo(a.sqliteFileFor()).absoluteFilePath() == QFileInfo(b.sqliteFileFor()).absoluteFilePath();
  return a.host.compare(b.host, Qt::CaseInsensitive) == 0 && a.port == b.port && a.cluster == b.cluster &&
         a.database.compare(b.database, Qt::CaseInsensitive) == 0;
}

bool cls2004Tabelas::ColunasTabela(DbConnection &c, const QString &tabela, QList<Coluna> &out, QString *erro) const {
  out.clear();
  auto falha = [&](const QString &m) {
    *erro = m;
    return false;
  };
  QSqlQuery q;
  if (c.dialect().isSQLite()) {
    // The stored CREATE statement serves twice: its absence shows that there is no such table or
    // view, and its text shows whether the key is AUTOINCREMENT, which table_info does not tell.
    const QString sql = c.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('table','view') AND "
                                                "LOWER(name) = LOWER(?)"),
                                 {tabela})
                            .toString();
    // An empty lastError separates a table that does not exist from a read that failed.
    if (sql.isEmpty())
      return falha(c.lastError().isEmpty() ? QStringLiteral("A TABELA %1 NÃO EXISTE.").arg(tabela) : c.lastError());
    // The engine numbers a column only when it is the whole key and declared
    // AUTOINCREMENT (the way identity columns are created here).
    const bool autoNumera = sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    if (!c.query(q, QStringLiteral("PRAGMA table_info(%1)").arg(c.dialect().quoteIdentifier(tabela))))
      return falha(c.lastError());
    QList<Coluna> lidas;
    QList<int> chave;
    while (q.next()) {
      Coluna col;
      col.nome = q.value(1).toString();
      const QString declarado = q.value(2).toString();
      // table_info gives 0 for a column outside the key and otherwise its place in the key,
      // counted from 1.
      const int pk = q.value(5).toInt();
      if (pk > 0)
        chave << lidas.size();
      // One unknown type stops the whole description: copying the rest would silently lose a
      // column.
      if (!tipoSqlite(declarado, col.tipo, col.tamanho, col.escala))
        return falha(QStringLiteral("TIPO DE DADOS NÃO SUPORTADO NA COLUNA %1: %2").arg(col.nome, declarado));
      lidas << col;
    }
    // The type test reads lidas before it is changed to Identity. A key of two columns has
    // chave.size() 2 and stays a plain pair of integers.
    if (autoNumera && chave.size() == 1 && lidas[chave.first()].tipo == ColumnType::Integer) {
      lidas[chave.first()].identidade = true;
      lidas[chave.first()].tipo = ColumnType::Identity;
    }
    out = lidas;
  } else {
    // The table name is lowered to match the way PostgreSQL folds unquoted names. databaseName()
    // is looked up as the schema; when it is empty the current schema is used. The order by
    // position keeps the columns as the table has them.
    if (!c.query(q,
                 QStringLiteral("SELECT column_name, data_type, COALESCE(character_maximum_length, 0), "
                                "COALESCE(numeric_precision, 0), COALESCE(numeric_scale, 0), is_identity, "
                                "COALESCE(column_default, '') FROM information_schema.columns "
                                "WHERE table_schema = COALESCE(NULLIF(LOWER(?), ''), current_schema()) "
                                "AND table_name = LOWER(?) ORDER BY ordinal_position"),
                 {c.databaseName(), tabela}))
      return falha(c.lastError());
    bool temIdentidade = false;
    while (q.next()) {
      Coluna col;
      col.nome = q.value(0).toString();
      const QString dataType = q.value(1).toString();
      if (!tipoPostgres(dataType, q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), col.tipo, col.tamanho,
                        col.escala))
        return falha(QStringLiteral("TIPO DE DADOS NÃO SUPORTADO NA COLUNA %1: %2").arg(col.nome, dataType));
      // Covers both ways a column gets its number: an identity column, or a serial one whose
      // default calls nextval.
      const bool numerada =
          q.value(5).toString() == QLatin1String("YES") || q.value(6).toString().startsWith(QLatin1String("nextval("));
      // Only the first numbered integer column becomes the identity; a later one keeps its integer
      // type and is copied as ordinary data.
      if (numerada && !temIdentidade &&
          (col.tipo == ColumnType::Integer || col.tipo == ColumnType::BigInt || col.tipo == ColumnType::SmallInt)) {
        col.identidade = true;
        col.tipo = ColumnType::Identity;
        temIdentidade = true;
      }
      out << col;
    }
    // information_schema answers an unknown table with no rows and no error, so the empty list is
    // what reveals it.
    if (out.isEmpty())
      return falha(QStringLiteral("A TABELA %1 NÃO EXISTE.").arg(tabela));
  }
  for (const Coluna &col : out)
    if (!NomeValido(col.nome))
      return falha(QStringLiteral("NOME DE COLUNA INVÁLIDO NA TABELA %1: %2").arg(tabela, col.nome));
  return true;
}

QString cls2004Tabelas::SelectOrigem(const QList<Coluna> &colunas, const QString &origem, const QString &filtro) const {
  const DbDialect &d = ori_->dialect();
  QStringList lista;
  // Selects all the columns, also those an insert leaves out, so that a column has the same index
  // in the result as in the list.
  for (const Coluna &c : colunas) {
    const QString nome = d.quoteIdentifier(c.nome);
    // PostgreSQL would hand dates over as QDateTime in the local time zone,
    // which cannot hold the hour a clock change skips: read them as text.
    lista << (c.tipo == ColumnType::Date ? d.selectDateAsText(nome) : nome);
  }
  // filtro is SQL text in the origin's dialect, without the word WHERE; its ? marks are bound from
  // the values the caller passes with the query.
  QString sql = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                d.quoteIdentifier(origem);
  if (!filtro.isEmpty())
    sql += QStringLiteral(" WHERE ") + filtro;
  return sql;
}

void cls2004Tabelas::EliminarTabelaDestino(const QString &destino) {
  // A destination that is not there is not a failure; a refused drop is passed
  // over too, inside a savepoint so that PostgreSQL carries on.
  DbTransaction sp(*dest_);
  // If the drop is refused and the table is still there, the CREATE TABLE that follows fails, and
  // the operation reports it then.
  if (dest_->exec(QStringLiteral("DROP TABLE IF EXISTS ") + dest_->dialect().quoteIdentifier(destino)))
    sp.commit();
}

bool cls2004Tabelas::CriarTabelaDestino(const QList<Coluna> &colunas, const QString &destino) {
  // Only names, types, sizes and scales go into the definition: the origin's indexes and default
  // values are not copied.
  TableDef t;
  t.name = destino;
  bool identidade = false;
  for (const Coluna &c : colunas) {
    ColumnDef d;
    d.name = c.nome;
    d.type = c.tipo;
    d.size = c.tamanho;
    d.scale = c.escala;
    // One numbered key per table: it keeps numbering the rows added later.
    if (d.type == ColumnType::Identity && identidade)
      d.type = ColumnType::Integer;
    identidade = identidade || d.type == ColumnType::Identity;
    t.columns << d;
  }
  const QStringList sqls = SchemaCatalogue::createStatements(t, dest_->dialect());
  // The first statement is the one that creates the table, and the only one run.
  const QString sql = sqls.value(0);
  if (!dest_->exec(sql)) {
    msgErro_ = descricaoFalha(*dest_, QStringLiteral("CREATE TABLE")) + CR + '(' + sql.trimmed() + ')';
    return false;
  }
  return true;
}

bool cls2004Tabelas::CopiarTabela(const QString &origem, const QString &destino, const QString &filtro,
                                  const QVariantList &valores) {
  // The destination is dropped before the origin is even described; if the description fails, the
  // rollback in OperacaoTabela brings it back.
  EliminarTabelaDestino(destino);
  QList<Coluna> colunas;
  QString erro;
  if (!ColunasTabela(*ori_, origem, colunas, &erro)) {
    msgErro_ = falhaPesquisa(origem, erro);
    return false;
  }
  if (!CriarTabelaDestino(colunas, destino))
    return false;
  // All columns are copied, the numbered key with its values too, so references to those keys
  // still hold in the copy.
  const QList<bool> todas(colunas.size(), true);
  if (!TransferirLinhas(origem, destino, colunas, todas, filtro, valores, &erro))
    return false;
  return true;
}

bool cls2004Tabelas::CopiarEstrutura(const QString &origem, const QString &destino) {
  // Three steps: the drop, the reading of the columns and the creation of the table.
  IniciarProgresso(3);
  EliminarTabelaDestino(destino);
  AvancarProgresso(1);
  QList<Coluna> colunas;
  QString erro;
  if (!ColunasTabela(*ori_, origem, colunas, &erro)) {
    msgErro_ = falhaPesquisa(origem, erro);
    return false;
  }
  AvancarProgresso(1);
  const bool ok = CriarTabelaDestino(colunas, destino);
  AvancarProgresso(1);
  TerminarProgresso();
  return ok;
}

bool cls2004Tabelas::AcrescentarRegistos(const QString &origem, const QString &destino, const QString &filtro,
                                         const QVariantList &valores) {
  QList<Coluna> colunas;
  QList<Coluna> doDestino;
  QString erro;
  if (!ColunasTabela(*ori_, origem, colunas, &erro)) {
    msgErro_ = falhaPesquisa(origem, erro);
    return false;
  }
  // The destination must already exist here, as nothing in this operation creates it. It may have
  // more columns than the origin; the inserts do not name them.
  if (!ColunasTabela(*dest_, destino, doDestino, &erro)) {
    msgErro_ = falhaPesquisa(destino, erro);
    return false;
  }
  // Every origin column must have its place in the destination.
  for (const Coluna &c : colunas) {
    bool existe = false;
    for (const Coluna &d : doDestino)
      existe = existe || d.nome.compare(c.nome, Qt::CaseInsensitive) == 0;
    if (!existe) {
      msgErro_ =
          falhaCopia(origem, destino, QStringLiteral("A COLUNA %1 NÃO EXISTE NA TABELA %2.").arg(c.nome, destino));
      return false;
    }
  }
  // The keys travel with the rows, so an origin key that the destination already holds in a unique
  // column makes the insert fail and undoes the whole operation.
  const QList<bool> todas(colunas.size(), true);
  return TransferirLinhas(origem, destino, colunas, todas, filtro, valores, &erro);
}

bool cls2004Tabelas::InserirRegistos(const QString &origem, const QString &destino, const QString &filtro,
                                     const QVariantList &valores, const QString &chaveID) {
  QList<Coluna> colunas;
  QList<Coluna> doDestino;
  QString erro;
  if (!ColunasTabela(*ori_, origem, colunas, &erro)) {
    msgErro_ = falhaPesquisa(origem, erro);
    return false;
  }
  if (!ColunasTabela(*dest_, destino, doDestino, &erro)) {
    msgErro_ = falhaPesquisa(destino, erro);
    return false;
  }
  // Tables of another schema version: only the columns both have are copied;
  // the destination's own columns take their defaults.
  colunasExcluidas_.clear();
  // With the origin columns Id, Cod and Nota, a destination of Id and Cod, and chaveID "ID", the
  // excluded names are Nota and ID, and Cod alone is copied.
  for (const Coluna &c : colunas) {
    bool existe = false;
    for (const Coluna &d : doDestino)
      existe = existe || d.nome.compare(c.nome, Qt::CaseInsensitive) == 0;
    if (!existe)
      colunasExcluidas_ << c.nome;
  }
  // Leaving the key out lets the destination number the rows itself, so they can join rows that
  // already use the same numbers.
  if (!chaveID.isEmpty())
    colunasExcluidas_ << chaveID;
  QList<bool> incluir;
  bool alguma = false;
  for (const Coluna &c : colunas) {
    incluir << ColunaIncluida(c.nome);
    alguma = alguma || incluir.last();
  }
  // Without a common column the INSERT would have no column to name.
  if (!alguma) {
    msgErro_ = falhaCopia(origem, destino, QStringLiteral("AS TABELAS NÃO TÊM COLUNAS EM COMUM."));
    return false;
  }
  return TransferirLinhas(origem, destino, colunas, incluir, filtro, valores, &erro);
}

bool cls2004Tabelas::ColunaIncluida(const QString &coluna) const {
  // Compares without case, because chaveID comes as the caller typed it and the engines may report
  // names in different cases.
  const QString alvo = coluna.toUpper();
  for (const QString &c : colunasExcluidas_)
    if (c.toUpper() == alvo)
      return false;
  return true;
}

bool cls2004Tabelas::TransferirLinhas(const QString &origem, const QString &destino, const QList<Coluna> &colunas,
                                      const QList<bool> &incluir, const QString &filtro, const QVariantList &valores,
                                      QString *erro) {
  QString contar = QStringLiteral("SELECT COUNT(*) FROM ") + ori_->dialect().quoteIdentifier(origem);
  if (!filtro.isEmpty())
    contar += QStringLiteral(" WHERE ") + filtro;
  // The count sets the bar's maximum and also tries the filter before anything is inserted.
  // COUNT(*) gives a row even for an empty table, so an invalid value means the query failed.
  const QVariant total = ori_->scalar(contar, valores);
  if (!total.isValid()) {
    msgErro_ = falhaPesquisa(origem, descricaoFalha(*ori_, contar));
    return false;
  }

  // With columns A, B and C and B left out, indices holds 0 and 2 and nomes holds A and C: the
  // values picked from a row below line up with the names given to ins.
  QList<int> indices;
  QStringList nomes;
  for (int i = 0; i < colunas.size(); ++i) {
    if (!incluir.value(i))
      continue;
    indices << i;
    nomes << colunas[i].nome;
  }
  InsercaoLotes ins(*dest_, destino, nomes);
  // The bar moves on by one for each row written.
  auto escrever = [&](const QVariantList &linha) {
    if (!ins.adiciona(linha)) {
      msgErro_ = falhaCopia(origem, destino, descricaoFalha(*dest_, QStringLiteral("INSERT")));
      return false;
    }
    AvancarProgresso(1);
    return true;
  };

  IniciarProgresso(total.toInt());
  // With the origin and the destination on one connection the whole origin is
  // read before the first insert, so that no statement interleaves with the read.
  const bool mesmaLigacao = ori_ == dest_;
  // Filled only when both ends share one connection; the whole selection is then held in memory.
  QList<QVariantList> lidas;
  QSqlQuery q;
  {
    // The block ends once the query has been made: it keeps the precision it was created with
    // while its rows are read, and other queries on the connection get the former setting back.
    PrecisaoExata exata(*ori_);
    if (!ori_->query(q, SelectOrigem(colunas, origem, filtro), valores)) {
      msgErro_ = falhaPesquisa(origem, descricaoFalha(*ori_, QStringLiteral("SELECT")));
      return false;
    }
  }
  while (q.next()) {
    QVariantList linha;
    linha.reserve(indices.size());
    for (int i : indices)
      linha << valorParaDestino(q.value(i));
    if (mesmaLigacao)
      lidas << linha;
    else if (!escrever(linha))
      return false;
  }
  // next() returns false both at the end and on an error. Without this test a read broken halfway
  // would be committed as a complete copy.
  if (q.lastError().isValid()) {
    msgErro_ = falhaPesquisa(origem, q.lastError().text());
    return false;
  }
  // Releases the finished read before the held rows are written and the numbering is set.
  q = QSqlQuery();
  for (const QVariantList &linha : std::as_const(lidas))
    if (!escrever(linha))
      return false;
  // Its result needs the same test as each row's. It comes before AcertarIdentidades, which looks
  // for the highest key among the copied rows.
  if (!ins.termina()) {
    msgErro_ = falhaCopia(origem, destino, descricaoFalha(*dest_, QStringLiteral("INSERT")));
    return false;
  }
  if (!AcertarIdentidades(destino, erro)) {
    msgErro_ = falhaCopia(origem, destino, *erro);
    return false;
  }
  TerminarProgresso();
  return true;
}

bool cls2004Tabelas::AcertarIdentidades(const QString &destino, QString *erro) {
  // SQLite moves an AUTOINCREMENT counter past the keys it is given; a
  // PostgreSQL identity keeps its sequence, which must be set past the copied
  // keys or the next row would take a number already in use.
  if (!dest_->dialect().identityNeedsResetAfterCopy())
    return true;
  QList<Coluna> doDestino;
  // Read again from the destination, because its identity column may differ from the origin's.
  if (!ColunasTabela(*dest_, destino, doDestino, erro))
    return false;
  const DbDialect &d = dest_->dialect();
  for (const Coluna &c : doDestino) {
    if (!c.identidade)
      continue;
    // Sets the sequence to the higher of the largest key and its own last value, so it never goes
    // back: with keys up to 40 and a last value of 55 it stays at 55 and the next row gets 56. An
    // empty table gives a null m and no setval call. The test v >= 1 passes over zero and negative
    // results, which a sequence starting at 1 would refuse.
    const QString sql = QStringLiteral("SELECT setval(CAST(s AS regclass), v) FROM (SELECT s, GREATEST(m, "
                                       "COALESCE(pg_sequence_last_value(CAST(s AS regclass)), 0)) AS v FROM (SELECT "
                                       "pg_get_serial_sequence(?, ?) AS s, (SELECT MAX(%1) FROM %2) AS m) a "
                                       "WHERE s IS NOT NULL AND m IS NOT NULL) b WHERE v >= 1")
                            .arg(d.quoteIdentifier(c.nome), d.quoteIdentifier(destino));
    // pg_get_serial_sequence reads its first argument as an identifier, hence the quotes, but
    // takes the column name literally.
    if (!dest_->exec(sql, {d.quoteIdentifier(destino), c.nome})) {
      *erro = descricaoFalha(*dest_, sql);
      return false;
    }
  }
  return true;
}

void cls2004Tabelas::IniciarProgresso(int maximo) {
  if (!barra_)
    return;
  // The bar is reached through its property names alone, so any object that has these four will
  // do. The limits are set before the value, so that the value falls within the new range.
  barra_->setProperty("minimum", 0);
  barra_->setProperty("maximum", maximo);
  barra_->setProperty("visible", true);
  barra_->setProperty("value", 0);
}

void cls2004Tabelas::AvancarProgresso(int passo) {
  if (!barra_)
    return;
  // With a maximum of 3, a step from 2 gives 3 and is shown, while one more would give 4 and
  // leaves the bar at 3. Rows added to the origin after the count therefore do no harm.
  const int novo = barra_->property("value").toInt() + passo;
  // A value beyond the maximum is not taken, as a progress bar itself does.
  if (novo <= barra_->property("maximum").toInt())
    barra_->setProperty("value", novo);
}

void cls2004Tabelas::TerminarProgresso() {
  if (barra_)
    barra_->setProperty("visible", false);
}
