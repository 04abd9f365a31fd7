/*
 * Brings the older listing tables to the 2006 form, working through four fixed table names in one
 * order. For each table, the conversion reads the columns, adds the missing 2006 ones where
 * needed, and then rewrites the rows still in the older form as definition blocks. The column list
 * read at the start is passed along and kept current, so the later stages decide from it without
 * asking the database again. No transaction is opened here: after a failure the earlier changes
 * stay pending on the connection, and the caller must roll them back. A separate read-only pass
 * reports which tables exist and how many older rows each holds.
 */
#include "ListagensAntigas.h"

#include "MotorActualizacao.h"
#include "core/Sessao.h"
#include "listings/cls2004ListaProp.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/report/DefinitionContainer.h"
#include "shell/ClsAppContexto.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ListagensAntigas {

namespace {
const QString kVersao = QStringLiteral("2006.1.1");

// The 2006 columns, as the listings table declares them.
const char *const kColunas2006[] = {"AlertaListagem", "TipoResListagem", "ResultListagem", "OperacaoListagem",
                                    "MsgListagem",    "FiltroListagem",  "VersaoListagem", "DataListagem"};

// The table's statement of the conversion's phase, which its failure names.
QString actualizacao(const QString &tabela) {
  // This text is never executed here; it only fills the failure report when reading a table's
  // columns or converting its rows fails.
  return QStringLiteral("UPDATE %1 SET AlertaListagem = 0, TipoResListagem = 0, ResultListagem = 0, "
                        "OperacaoListagem = 0")
      .arg(tabela);
}

bool tem(const QStringList &colunas, const QString &nome) {
  return colunas.contains(nome, Qt::CaseInsensitive);
}

// An older listing table the program does not declare: its missing 2006
// columns made with the listings table's types and defaults, the four flags
// of the columns made set to 0 on its rows.
bool completa(DbConnection &c, const TableDef &listagens, const QString &tabela, QStringList &colunas, QString &erro,
              PassoActualizacao::FalhaMovimento &falha) {
  // Each column added is also appended to `colunas`. The row conversion later writes
  // VersaoListagem, DataListagem and AlertaListagem, so this must have run first on a table
  // lacking them.
  const DbDialect &d = c.dialect();
  QStringList zeros;
  for (const char *nome : kColunas2006) {
    const QString n = QString::fromLatin1(nome);
    if (tem(colunas, n))
      continue;
    const ColumnDef *def = nullptr;
    for (const ColumnDef &col : listagens.columns)
      if (col.name.compare(n, Qt::CaseInsensitive) == 0)
        def = &col;
    if (!def) {
      erro = QStringLiteral("a tabela Listagens não declara a coluna %1").arg(n);
      return false;
    }
    QString sql =
        QStringLiteral("ALTER TABLE %1 ADD %2 %3")
            .arg(d.quoteIdentifier(tabela), d.quoteIdentifier(n), d.typeName(def->type, def->size, def->scale));
    if (!def->defaultSql.isEmpty())
      sql += QStringLiteral(" DEFAULT ") + def->defaultSql;
    if (!c.exec(sql)) {
      erro = QStringLiteral("%1: %2").arg(tabela, c.lastError());
      falha = {1, sql};
      return false;
    }
    colunas << n;
    // Leaves only the four flags to be zeroed, and only those just created: a flag column that
    // already existed keeps its values. A table that has AlertaListagem alone gets seven new
    // columns and has three flags set to 0.
    if (n != QLatin1String("MsgListagem") && n != QLatin1String("FiltroListagem") &&
        n != QLatin1String("VersaoListagem") && n != QLatin1String("DataListagem"))
      zeros << d.quoteIdentifier(n) + QStringLiteral(" = 0");
  }
  const QString zera =
      QStringLiteral("UPDATE %1 SET %2").arg(d.quoteIdentifier(tabela), zeros.join(QStringLiteral(", ")));
  // With no flag column created the SET list would be empty and the statement invalid, so it is
  // not run.
  if (!zeros.isEmpty() && !c.exec(zera)) {
    erro = QStringLiteral("%1: %2").arg(tabela, c.lastError());
    falha = {3, zera};
    return false;
  }
  return true;
}

// The table's listings of the older row form, each written as a definition.
bool converteLinhas(DbConnection &c, const QString &tabela, const QStringList &colunas, QString &erro) {
  if (!tem(colunas, QStringLiteral("TemListagem")))
    return true; // no row of the older form can be told apart
  const DbDialect &d = c.dialect();
  const QStringList lidas = {QStringLiteral("NumListagem"),    QStringLiteral("SQLListagem"),
                             QStringLiteral("DescListagem"),   QStringLiteral("RefListagem"),
                             QStringLiteral("SubRefListagem"), QStringLiteral("FormListagem"),
                             QStringLiteral("MenuListagem"),   QStringLiteral("NomeMenuListagem")};
  QStringList seleccao;
  // NULL takes the place of a column the table lacks, so positions 0 to 7 stay fixed for the reads
  // below; such a value arrives as empty text or 0.
  for (const QString &n : lidas)
    seleccao << (tem(colunas, n) ? d.quoteIdentifier(n) : QStringLiteral("NULL"));
  // Filled by position: the order of these members must match the initialiser below, where
  // nomeMenu (column 7) comes before ecra (5) and menu (6).
  struct Linha {
    int numero;
    QString sql, titulo, referente, subGrupo, nomeMenu;
    int ecra, menu;
  };
  // The rows are gathered first and the query is released at the end of the block, so no cursor is
  // open on the table while its rows are updated.
  QList<Linha> linhas;
  {
    QSqlQuery q;
    if (!c.query(q, QStringLiteral("SELECT %1 FROM %2 WHERE TemListagem = 0")
                        .arg(seleccao.join(QStringLiteral(", ")), d.quoteIdentifier(tabela)))) {
      erro = QStringLiteral("%1: %2").arg(tabela, c.lastError());
      return false;
    }
    while (q.next())
      linhas << Linha{
          q.value(0).toInt(),    q.value(1).toString(), q.value(2).toString(),         q.value(3).toString(),
          q.value(4).toString(), q.value(7).toString(), q.value(5).toString().toInt(), q.value(6).toString().toInt()};
  }
  const Sessao &s = Sessao::atual();
  const QDate hoje = s.relogio->hoje();
  // Written to the moved views beside the listing's number: for listing 12 of Mapas, a view under
  // IdForm 30012 becomes IdForm 12 with UsoLayout 2. Listings numbered above 2000 have no views
  // moved.
  const int uso = codigoUso(tabela);
  for (const Linha &l : linhas) {
    cls2004ListaProp p;
    p.relogio = s.relogio;
    p.Iniciar();
    p.setAppID(ClsAppContexto::atual().AppID());
    p.setcmdSQL(l.sql.trimmed());
    p.setTitulo(l.titulo.trimmed());
    p.setReferente(l.referente.trimmed());
    p.setSubGrupo(l.subGrupo.trimmed());
    p.setEcraDestino(l.ecra);
    p.setMenu(l.menu);
    p.setNomeMenu(l.nomeMenu.trimmed());
    p.setVersao(kVersao);
    p.setDATA(hoje);
    p.setAutorCopyright(QStringLiteral("Importação/Conversão"));
    p.setAutoVer(0);
    p.setAutoVerDisable(0);
    p.setNumero(l.numero);
    // The container is filled only after every property is set, since its block is what
    // ConfListagem stores.
    DefinitionContainer dc;
    p.SaveDadosListagem(dc, tabela);
    // Repeating TemListagem = 0 keeps a row with the same number but not of the older form
    // untouched.
    if (!c.exec(QStringLiteral("UPDATE %1 SET ConfListagem = ?, SQLListagem = ' ', VersaoListagem = ?, DataListagem = "
                               "?, AlertaListagem = 0 WHERE NumListagem = ? AND TemListagem = 0")
                    .arg(d.quoteIdentifier(tabela)),
                {dc.toBlock(), kVersao, hoje.toString(QStringLiteral("yyyy-MM-dd")), l.numero})) {
      erro = QStringLiteral("%1 (listagem %2): %3").arg(tabela).arg(l.numero).arg(c.lastError());
      return false;
    }
    // The listing's saved grid views, kept under 30000 + its number (a
    // database without their table cannot have them moved: the conversion fails).
    if (l.numero <= 2000 && !c.exec(QStringLiteral("UPDATE Layout SET UsoLayout = ?, IdForm = ? WHERE IdForm = ?"),
                                    {uso, l.numero, l.numero + 30000})) {
      erro = QStringLiteral("%1 (vistas da listagem %2): %3").arg(tabela).arg(l.numero).arg(c.lastError());
      return false;
    }
  }
  return true;
}
} // namespace

// The case of the name does not matter: "mapas" gives 2. A name outside the four gives 0.
int codigoUso(const QString &tabela) {
  const QString n = tabela.toUpper();
  return n == QLatin1String("LISTAGENS")    ? 1
         : n == QLatin1String("MAPAS")      ? 2
         : n == QLatin1String("LISTAMAPAS") ? 3
         : n == QLatin1String("LISTACFG")   ? 4
                                            : 0;
}

// A table whose columns cannot be read is skipped silently here, whereas the conversion treats
// that as a failure.
QList<Anuncio> anuncios(DbConnection &c) {
  QList<Anuncio> l;
  for (const QString &tabela : {QStringLiteral("Listagens"), QStringLiteral("Mapas"), QStringLiteral("ListaMapas"),
                                QStringLiteral("ListaCFG")}) {
    QStringList colunas;
    if (!MotorActualizacao::colunasDe(c, tabela, colunas) || !tem(colunas, QStringLiteral("NumListagem")))
      continue;
    Anuncio a{tabela, 0};
    // Counts by the same condition that selects the rows to convert; without this column the count
    // stays 0.
    if (tem(colunas, QStringLiteral("TemListagem")))
      a.antigas =
          c.scalar(
               QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TemListagem = 0").arg(c.dialect().quoteIdentifier(tabela)))
              .toInt();
    l << a;
  }
  return l;
}

// `falha` may be null, in which case the details go to a local that is discarded. Tables that are
// absent are passed over, so a database with none of them still succeeds.
bool converte(DbConnection &c, const SchemaCatalogue &cat, QString &erro, PassoActualizacao::FalhaMovimento *falha) {
  PassoActualizacao::FalhaMovimento semRelato;
  PassoActualizacao::FalhaMovimento &f = falha ? *falha : semRelato;
  const TableDef *listagens = cat.table(QStringLiteral("Listagens"));
  if (!listagens) {
    erro = QStringLiteral("o programa não declara a tabela Listagens");
    return false;
  }
  for (const QString &tabela : {QStringLiteral("Listagens"), QStringLiteral("Mapas"), QStringLiteral("ListaMapas"),
                                QStringLiteral("ListaCFG")}) {
    QStringList colunas;
    if (!MotorActualizacao::colunasDe(c, tabela, colunas)) {
      erro = QStringLiteral("%1: %2").arg(tabela, c.lastError());
      f = {3, actualizacao(tabela)};
      return false;
    }
    // A table that is not there, or is no listings table.
    if (!tem(colunas, QStringLiteral("NumListagem")))
      continue;
    // Listagens is left out because the steps that call this declare its 2006 columns among their
    // own operations.
    if (tabela != QLatin1String("Listagens") && !completa(c, *listagens, tabela, colunas, erro, f))
      return false;
    if (!converteLinhas(c, tabela, colunas, erro)) {
      f = {3, actualizacao(tabela)};
      return false;
    }
  }
  return true;
}

} // namespace ListagensAntigas
