/*
 * Finds out from the database's catalogue what a step lacks and then carries the step out.
 * `executa` opens the transaction, takes the lock and calls `sonda`, then runs `antes`, the
 * catalogue's statements, `preenche` and `dados`, and calls `sonda` again before it commits. The
 * strings `sonda` leaves in `falta` tie these parts together: the step's moves and the drop check
 * look names up in them, so their wording is part of the contract. `relato` and its helpers turn a
 * phase and a statement into the report of a failure.
 */
#include "MotorActualizacao.h"

#include "platform/db/DbConnection.h"

#include <QHash>
#include <QSqlQuery>

namespace MotorActualizacao {

namespace {

// Reads the first column of the first row as a count. On false `existe` keeps the value it had, so
// the callers set it beforehand.
bool contagem(DbConnection &c, const QString &sql, const QVariantList &valores, bool &existe) {
  QSqlQuery q;
  if (!c.query(q, sql, valores) || !q.next())
    return false;
  existe = q.value(0).toLongLong() > 0;
  return true;
}

// Case is ignored because PostgreSQL folds unquoted names to lower case, while the declarations
// mix cases.
bool contem(const QStringList &lista, const QString &nome) {
  for (const QString &n : lista)
    if (n.compare(nome, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// The steps' moves compare against these exact strings, such as "coluna Recibos.ObsMapaSS"; a
// change of wording here would make their fills skip silently. A column to drop is named in the
// same form as one to add.
QString nomeOp(const SchemaOperation &op) {
  switch (op.kind) {
  case SchemaOperation::Kind::AddTable:
    return QStringLiteral("tabela %1").arg(op.table);
  case SchemaOperation::Kind::AddIndex:
    return QStringLiteral("índice %1 de %2").arg(op.name, op.table);
  default:
    return QStringLiteral("coluna %1.%2").arg(op.table, op.name);
  }
}

// The advisory lock key of one step of one database, the same on every workstation.
QString chaveBloqueio(DbConnection &c, const PassoActualizacao &p) {
  // The name is lowered so that its spelling does not split the lock: step 7 of "Ano2006" and of
  // "ANO2006" both give "actualizacao:ano2006:7".
  return QStringLiteral("actualizacao:%1:%2").arg(c.databaseName().toLower()).arg(p.indice);
}
} // namespace

bool tabelaExiste(DbConnection &c, const QString &tabela, bool &existe) {
  existe = false;
  if (c.dialect().isSQLite())
    return contagem(
        c, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND LOWER(name) = LOWER(?)"),
        {tabela}, existe);
  // The database's name serves as the schema's name here; an empty one falls back to the
  // connection's current schema.
  return contagem(c,
                  QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                 "COALESCE(NULLIF(LOWER(?), ''), current_schema()) AND table_name = LOWER(?)"),
                  {c.databaseName(), tabela}, existe);
}

bool colunasDe(DbConnection &c, const QString &tabela, QStringList &colunas) {
  colunas.clear();
  QSqlQuery q;
  const bool lido = c.dialect().isSQLite()
                        ? c.query(q, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {tabela})
                        : c.query(q, DbConnection::postgresColumnsSql(), {c.databaseName(), tabela});
  if (!lido)
    return false;
  while (q.next())
    colunas << q.value(0).toString();
  return true;
}

// The index is sought by its name alone: neither its table nor its columns are compared with the
// declaration.
bool indiceExiste(DbConnection &c, const QString &indice, bool &existe) {
  existe = false;
  if (c.dialect().isSQLite())
    return contagem(
        c, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND LOWER(name) = LOWER(?)"),
        {indice}, existe);
  return contagem(c,
                  QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = "
                                 "COALESCE(NULLIF(LOWER(?), ''), current_schema()) AND indexname = LOWER(?)"),
                  {c.databaseName(), indice}, existe);
}

bool bloqueia(DbConnection &c, const QString &chave, QString &erro) {
  if (c.dialect().isPostgres()) {
    // The lock lasts until the transaction ends, so the caller must have one open; there is no
    // unlock call. Two keys with the same hash would merely wait for each other.
    if (c.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {chave}))
      return true;
    erro = c.lastError();
    return false;
  }
  // SQLite locks the whole file: the first write takes the writer's lock.
  bool info = false;
  if (!tabelaExiste(c, QStringLiteral("InfoEsquema"), info)) {
    erro = c.lastError();
    return false;
  }
  // Setting the column to itself changes no value but is still a write, which is what takes the
  // lock.
  if (info && !c.exec(QStringLiteral("UPDATE InfoEsquema SET VersaoEsquema = VersaoEsquema WHERE IdInfoEsquema = 1"))) {
    erro = QStringLiteral("OUTRO POSTO ESTÁ A ACTUALIZAR A BASE DE DADOS: %1").arg(c.lastError());
    return false;
  }
  return true;
}

namespace {
// One probe's view of the catalogue: a table's existence and its columns read once, however many of the
// step's operations name it (the probe changes nothing, so the answers hold for its length).
class VistaCatalogo {
public:
  explicit VistaCatalogo(DbConnection &c) : c_(c) {}

  bool tabelaExiste(const QString &tabela, bool &existe) {
    // The qualified name is needed: inside the class the bare one would mean this member, not the
    // function that reads the catalogue.
    return lembra(tabelas_, tabela, existe, MotorActualizacao::tabelaExiste);
  }
  bool colunasDe(const QString &tabela, QStringList &colunas) {
    return lembra(colunas_, tabela, colunas, MotorActualizacao::colunasDe);
  }

private:
  DbConnection &c_;
  QHash<QString, bool> tabelas_;
  QHash<QString, QStringList> colunas_;

  // Looks the table up in `lidos` under its lowered name and calls `le` only when it is not there.
  // A failed read is not stored, so asking again reads again.
  template <typename T>
  bool lembra(QHash<QString, T> &lidos, const QString &tabela, T &valor,
              bool (*le)(DbConnection &, const QString &, T &)) {
    const QString chave = tabela.toLower();
    if (auto i = lidos.constFind(chave); i != lidos.cend()) {
      valor = *i;
      return true;
    }
    if (!le(c_, tabela, valor))
      return false;
    lidos.insert(chave, valor);
    return true;
  }
};
} // namespace

Sondagem sonda(DbConnection &c, const SchemaCatalogue &cat, const PassoActualizacao &p) {
  Sondagem r;
  // Made anew for each probe, so that the second one in `executa` sees what the step changed
  // instead of remembered answers.
  VistaCatalogo vista(c);
  // Drops what was already marked, so a failed probe never hands over half a list.
  auto falhou = [&](const QString &o) {
    r.estado = Estado::Falhou;
    r.falta.clear();
    r.erro = o;
    return r;
  };
  auto marca = [&](const QString &o) {
    r.estado = Estado::Necessario;
    r.falta << o;
  };
  QStringList criadas; // tables the step makes
  for (const SchemaOperation &op : p.operacoes.operations()) {
    // These leave nothing the catalogue can show. A step made of them alone comes out as `Feito`
    // unless it has a marker or an offer column.
    if (op.kind == SchemaOperation::Kind::Data || op.kind == SchemaOperation::Kind::Code)
      continue;
    const TableDef *t = cat.table(op.table);
    if (!t)
      return falhou(QStringLiteral("o passo refere a tabela %1, que o programa não declara").arg(op.table));
    bool existe = false;
    switch (op.kind) {
    case SchemaOperation::Kind::AddTable:
      if (!vista.tabelaExiste(t->name, existe))
        return falhou(c.lastError());
      if (!existe) {
        marca(nomeOp(op));
        criadas << t->name;
      }
      break;
    case SchemaOperation::Kind::AddColumn:
    case SchemaOperation::Kind::DropColumn: {
      QStringList cols;
      if (!vista.tabelaExiste(t->name, existe))
        return falhou(c.lastError());
      // A step needed while a column is still there is done without its table.
      if (!existe && op.kind == SchemaOperation::Kind::DropColumn) {
        // The fresh result also discards what earlier operations marked, and the marker and the
        // offer column below are not read.
        r = Sondagem();
        return r;
      }
      // A column of a table the step does not make needs the table there.
      if (!existe) {
        // The new table is taken to bring the column. Step 14 adds `FormacaoPessoa` and then its
        // `IdAccao`: without the table, `falta` gets only "tabela FormacaoPessoa". This needs the
        // table's operation to come before the column's.
        if (criadas.contains(t->name, Qt::CaseInsensitive))
          continue;
        return falhou(QStringLiteral("a tabela %1 não existe na base de dados").arg(t->name));
      }
      if (!vista.colunasDe(t->name, cols))
        return falhou(c.lastError());
      const bool tem = contem(cols, op.name);
      // For a column to drop the sense is reversed: it enters `falta` while it is still there.
      if (op.kind == SchemaOperation::Kind::AddColumn ? !tem : tem)
        marca(nomeOp(op));
      break;
    }
    case SchemaOperation::Kind::AddIndex:
      if (!indiceExiste(c, op.name, existe))
        return falhou(c.lastError());
      if (!existe)
        marca(nomeOp(op));
      break;
    // A widened column ends here: it is never marked, so it cannot make a step needed by itself.
    default:
      break;
    }
  }
  if (!p.tabelaMarca.isEmpty()) {
    QStringList cols;
    if (!vista.colunasDe(p.tabelaMarca, cols))
      return falhou(c.lastError());
    // Written as `nomeOp` writes a column, so that a move can find it, as step 17 does with
    // `FormacaoPessoa.IdPartAccao`. The second test below keeps a column that an operation already
    // marked from being listed twice.
    const QString falta = QStringLiteral("coluna %1.%2").arg(p.tabelaMarca, p.colunaMarca);
    if (!contem(cols, p.colunaMarca) && !contem(r.falta, falta))
      marca(falta);
  }
  if (!p.tabelaOferta.isEmpty()) {
    // A table or a view: one without the column, or missing, reads no such column.
    QStringList cols;
    if (!vista.colunasDe(p.tabelaOferta, cols))
      return falhou(c.lastError());
    // The offer column overrules the state found so far, but `falta` keeps its entries: the state
    // can be `Feito` with names still listed.
    r.estado = contem(cols, p.colunaOferta) ? Estado::Feito : Estado::Necessario;
  }
  return r;
}

// The tag opens a parenthesis that `relato` closes after the statement.
QString etiqueta(Fase f) {
  switch (f) {
  case Fase::Entregue:
  case Fase::Criar:
    return QStringLiteral("TAB:(");
  case Fase::Modificar:
    return QStringLiteral("DEF:(");
  case Fase::Actualizar:
    return QStringLiteral("ACT:(");
  case Fase::Concluir:
    return QStringLiteral("UPD:(");
  case Fase::Quadro:
    break;
  }
  return QString();
}

QString textoFase(Fase f, bool objecto) {
  switch (f) {
  case Fase::Entregue:
  case Fase::Criar:
    return QStringLiteral("Problemas ao criar a estrutura das Tabelas: ");
  case Fase::Modificar:
    return QStringLiteral("Problemas ao modificar a estrutura das Tabelas: ");
  case Fase::Concluir:
    return objecto ? QStringLiteral("NÃO ACTUALIZOU, SEM PROBLEMAS PODE CONTINUAR: ")
                   : QStringLiteral("NÃO ACTUALIZOU MAS PODE CONTINUAR: ");
  case Fase::Actualizar:
  case Fase::Quadro:
    break;
  }
  return QStringLiteral("Problemas ao Actualizar as Tabelas: ");
}

// Unlike in `etiqueta`, `Entregue` does not go with `Criar` here; it takes "UPDATE : ".
QString prefixoMensagem(Fase f) {
  switch (f) {
  case Fase::Criar:
    return QStringLiteral("CREATE: ");
  case Fase::Modificar:
    return QStringLiteral("DEFAULT: ");
  default:
    break;
  }
  return QStringLiteral("UPDATE : ");
}

// `dialogo` is filled in both cases and leaves `erro` out; the lines exist only in a run. A failed
// "CREATE TABLE T" in phase `Criar` gives "Erro!", "TAB:(CREATE TABLE T)" and "--->" with the
// reason.
Relato relato(Fase f, const QString &instrucao, const QString &erro, bool lote) {
  Relato r;
  r.continua = f == Fase::Concluir;
  r.dialogo = textoFase(f) + instrucao;
  if (!lote)
    return r;
  r.linhas << (r.continua ? QStringLiteral("Ok sob Reserva!") : QStringLiteral("Erro!"));
  // The frame's failures (the lock, the probe) have no statement: only their reason.
  if (f != Fase::Quadro)
    r.linhas << etiqueta(f) + instrucao + QLatin1Char(')');
  r.linhas << QStringLiteral("--->") + erro;
  return r;
}

// The phase a step's own data move names for its failure.
static Fase faseDoMovimento(int fase) {
  return fase == 1 ? Fase::Criar : (fase == 2 ? Fase::Modificar : Fase::Actualizar);
}

// The step's operations, the bar moved after each statement, or after each
// table's operations (`barraPorTabela`) or each operation (`barraPorOperacao`).
static bool aplicaOperacoes(DbConnection &c, const SchemaCatalogue &cat, const PassoActualizacao &p,
                            const std::function<void()> &avanca, QString &erro,
                            SchemaCatalogue::FailedStatement &falhada) {
  if (!avanca || (!p.barraPorTabela && !p.barraPorOperacao))
    return cat.applyStep(c, p.operacoes, erro, &falhada, avanca);
  const QList<SchemaOperation> &todas = p.operacoes.operations();
  // Only neighbouring operations join: tables A, A, B, A make three groups and three moves under
  // `barraPorTabela`. With `barraPorOperacao` alone each operation is its own group. The do-while
  // takes at least one, so the loop always advances.
  for (qsizetype i = 0; i < todas.size();) {
    SchemaStep grupo(p.operacoes.version(), p.operacoes.description());
    const QString tabela = todas.at(i).table;
    do
      grupo.add(todas.at(i++));
    while (p.barraPorTabela && i < todas.size() && todas.at(i).table.compare(tabela, Qt::CaseInsensitive) == 0);
    if (!cat.applyStep(c, grupo, erro, &falhada))
      return false;
    avanca();
  }
  return true;
}

Resultado executa(DbConnection &c, const SchemaCatalogue &cat, const PassoActualizacao &p,
                  const std::function<void()> &avanca) {
  Resultado r;
  // Leaves `fase` and `instrucao` as they are, so they must be set before the call. Returning
  // without a commit is what gives the step up.
  auto falha = [&](const QString &e) {
    r.ok = false;
    r.erro = e;
    return r;
  };
  // Nothing to do, nothing to lock.
  if (p.semRotina) {
    r.ok = true;
    return r;
  }
  DbTransaction tx(c);
  if (!tx.isOpen())
    return falha(c.lastError());
  // The database's lock: another workstation running the same step waits here
  // and then finds it done.
  QString erroBloqueio;
  if (!bloqueia(c, chaveBloqueio(c, p), erroBloqueio))
    return falha(erroBloqueio);
  Sondagem s = sonda(c, cat, p);
  if (s.estado == Estado::Falhou) {
    if (!p.sondaFalhadaPrecisa)
      return falha(s.erro);
    // Everything the step makes counts as missing.
    s.estado = Estado::Necessario;
    s.falta.clear();
    for (const SchemaOperation &op : p.operacoes.operations())
      if (op.kind != SchemaOperation::Kind::Data && op.kind != SchemaOperation::Kind::Code)
        s.falta << nomeOp(op);
  }
  if (s.estado == Estado::Feito) {
    r.jaFeito = true;
    // Nothing was changed, but the commit ends the transaction and with it the lock.
    r.ok = tx.commit();
    if (!r.ok)
      r.erro = c.lastError();
    return r;
  }
  QString erro;
  // A statement of `antes` that fails is named as the fill's are.
  if (p.falhaPreenche)
    *p.falhaPreenche = {};
  if (p.antes && !p.antes(c, s.falta, erro)) {
    if (p.falhaPreenche && !p.falhaPreenche->instrucao.isEmpty()) {
      r.fase = faseDoMovimento(p.falhaPreenche->fase);
      r.instrucao = p.falhaPreenche->instrucao;
    }
    return falha(erro);
  }
  // A column is dropped only while it holds no value.
  for (const SchemaOperation &op : p.operacoes.operations()) {
    // This check follows `antes`, which may empty the column first: step 10 sets `MesPreDefinido`
    // to NULL there. An empty text still counts as a value.
    if (op.kind != SchemaOperation::Kind::DropColumn || !s.falta.contains(nomeOp(op)))
      continue;
    const DbDialect &d = c.dialect();
    bool temValores = false;
    if (!contagem(c,
                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL")
                      .arg(d.quoteIdentifier(op.table), d.quoteIdentifier(op.name)),
                  {}, temValores))
      return falha(c.lastError());
    if (temValores)
      return falha(QStringLiteral("A COLUNA %1.%2 TEM DADOS: NÃO PODE SER APAGADA").arg(op.table, op.name));
  }
  SchemaCatalogue::FailedStatement falhada;
  const bool aplicado = aplicaOperacoes(c, cat, p, avanca, erro, falhada);
  if (!aplicado) {
    switch (falhada.kind) {
    case SchemaOperation::Kind::AddTable:
      // A new table's indexes belong to the structure's phase, its standard rows to the data's.
      if (falhada.sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive))
        r.fase = Fase::Actualizar;
      else
        r.fase = falhada.sql.contains(QLatin1String(" INDEX "), Qt::CaseInsensitive) ? Fase::Modificar : Fase::Criar;
      break;
    case SchemaOperation::Kind::AddColumn:
    case SchemaOperation::Kind::WidenColumn:
      // A column added or widened is the structure's first phase.
      r.fase = Fase::Criar;
      break;
    case SchemaOperation::Kind::Data:
      r.fase = Fase::Actualizar;
      break;
    case SchemaOperation::Kind::DropColumn:
      r.fase = p.apagaNosDados ? Fase::Actualizar : Fase::Modificar;
      break;
    // A failed index or code operation ends here.
    default:
      r.fase = Fase::Modificar;
      break;
    }
    r.instrucao = falhada.sql;
    return falha(erro);
  }
  // Cleared again so that nothing `antes` left is reported as the fill's failure.
  if (p.falhaPreenche)
    *p.falhaPreenche = {};
  if ((p.preenche && !p.preenche(c, s.falta, erro)) || (p.dados && !p.dados(c, erro))) {
    r.fase = Fase::Actualizar;
    if (p.falhaPreenche && !p.falhaPreenche->instrucao.isEmpty()) {
      r.fase = faseDoMovimento(p.falhaPreenche->fase);
      r.instrucao = p.falhaPreenche->instrucao;
    }
    return falha(erro);
  }
  if (avanca && (p.preenche || p.dados))
    avanca();
  // What is still missing, or a commit that fails, is a failure of the data phase, told with the last
  // statement the step ran.
  r.fase = Fase::Actualizar;
  // Taken before the second probe, which runs queries of its own on this connection.
  r.instrucao = c.lastExecuted();
  const Sondagem depois = sonda(c, cat, p);
  if (depois.estado == Estado::Falhou || !depois.falta.isEmpty())
    return falha(depois.estado == Estado::Falhou
                     ? depois.erro
                     : QStringLiteral("ficou por fazer: %1").arg(depois.falta.join(QStringLiteral(", "))));
  if (!tx.commit())
    return falha(c.lastError());
  // `fase` stays at `Actualizar` even on success, so it has a meaning only when `ok` is false.
  r.instrucao.clear();
  r.ok = true;
  r.feito = s.falta;
  return r;
}

} // namespace MotorActualizacao
