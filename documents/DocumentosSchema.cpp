/*
 * Builds the table definitions of the documents' databases and hands them to the schema catalogue.
 * Each builder fills a local TableDef through chained calls and returns it by value, while
 * carimbos, codigoDescricao and conteudo hold the columns that several tables share.
 * registerSchema adds the definitions to the catalogue of the documents' kind and, beside them,
 * numbered steps that bring new tables and columns to databases already made. A column added to a
 * definition later needs such a step as well, as ActivoModelo has in step 2.
 */
#include "DocumentosSchema.h"

#include "core/FormKitSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace DocumentosSchema {

namespace {

// Appends the four stamp columns and returns the same object, so a caller can go on chaining, as
// plic() does with its indexes. They land after the columns defined so far, so the place of the
// call sets the column order. ControloHora has room for "14:30" but not for seconds. None of the
// four is required or has a default: an insert that leaves them out stores null.
TableDef &carimbos(TableDef &t) {
  return t.col(QStringLiteral("Registo"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloHora"), ColumnType::Text, 5)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10);
}

// CodPlic is neither required nor given a default. Unique indexes in SQLite and PostgreSQL let
// several nulls stand, so rows without a number do not clash, while two rows with 1250 do. The
// flags and IdPasta, IdSP and IdClass default to 0, so a row inserted without them matches a test
// for 0, not one for null.
TableDef plic() {
  TableDef t;
  t.name = QStringLiteral("Plic");
  t.identity(QStringLiteral("IdPlic"))
      .col(QStringLiteral("CodPlic"), ColumnType::Integer)
      .col(QStringLiteral("DescPlic"), ColumnType::Text, 50)
      .col(QStringLiteral("NomePlic"), ColumnType::Text, 50)
      .col(QStringLiteral("PesqPlic"), ColumnType::Text, 50)
      .col(QStringLiteral("ObsPlic"), ColumnType::Text, 500)
      .col(QStringLiteral("MsgPlic"), ColumnType::Text, 50)
      .col(QStringLiteral("DtMsgPlic"), ColumnType::Text, 10)
      .col(QStringLiteral("AlertaPlic"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("TipoPlic"), ColumnType::Text, 50)
      .col(QStringLiteral("IdPasta"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdSP"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdClass"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("PermiPlic"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("ZipPlic"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("FilePlic"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("StatusPlic"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("DtPlic"), ColumnType::Text, 10)
      .col(QStringLiteral("BD"), ColumnType::Text, 50)
      .col(QStringLiteral("IdBD"), ColumnType::Integer);
  // A document's number ("Nº Interno") is its own: a second document with it is refused.
  carimbos(t)
      .index(QStringLiteral("IX_Plic_Pasta"), {QStringLiteral("IdPasta"), QStringLiteral("IdSP")})
      .index(QStringLiteral("IX_Plic_Cod"), {QStringLiteral("CodPlic")}, true);
  return t;
}

// Holds only what describes a version; its content is in the table Versao under the same IdVersao.
// The index finds the versions of one document in number order. It is not asked to be unique,
// unlike IX_Plic_Cod, so the table itself does not refuse the same NumVersao twice for a document.
TableDef plicVersao() {
  TableDef t;
  t.name = QStringLiteral("PlicVersao");
  t.identity(QStringLiteral("IdVersao"))
      .col(QStringLiteral("IdPlic"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("NumVersao"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("DtVersao"), ColumnType::Text, 10)
      .col(QStringLiteral("ObsVersao"), ColumnType::Memo)
      .col(QStringLiteral("TipoObjVersao"), ColumnType::Text, 10)
      .col(QStringLiteral("ZipObjVersao"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("BD"), ColumnType::Text, 50);
  carimbos(t).index(QStringLiteral("IX_PlicVersao_Plic"), {QStringLiteral("IdPlic"), QStringLiteral("NumVersao")});
  return t;
}

// The content is in the table Anexo under the same IdAnexo. IdPlic is required in both tables, so
// code that moves an attachment to another document has to change both.
TableDef plicAnexo() {
  TableDef t;
  t.name = QStringLiteral("PlicAnexo");
  t.identity(QStringLiteral("IdAnexo"))
      .col(QStringLiteral("IdPlic"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("NomeAnexo"), ColumnType::Text, 100)
      .col(QStringLiteral("ObsAnexo"), ColumnType::Memo)
      .col(QStringLiteral("TipoObjAnexo"), ColumnType::Text, 10)
      .col(QStringLiteral("ZipObjAnexo"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("BD"), ColumnType::Text, 50);
  carimbos(t).index(QStringLiteral("IX_PlicAnexo_Plic"), {QStringLiteral("IdPlic")});
  return t;
}

// The identity here is IdGLin, while the content table Linha is keyed by IdLin: a join of the two
// has to name both columns. IdPlic may be null, unlike in PlicVersao and PlicAnexo.
TableDef plicLinha() {
  TableDef t;
  t.name = QStringLiteral("PlicLinha");
  t.identity(QStringLiteral("IdGLin"))
      .col(QStringLiteral("IdPlic"), ColumnType::Integer)
      .col(QStringLiteral("DescLinha"), ColumnType::Text, 100)
      .col(QStringLiteral("BD"), ColumnType::Text, 50);
  return carimbos(t);
}

// A model keeps its content in its own row (ObjModelo), not in a content table, so a query that
// only lists models should name its columns or it reads every blob. ActivoModelo defaults to 1: an
// insert that does not mention it gives an active model.
TableDef plicModelo() {
  TableDef t;
  t.name = QStringLiteral("PlicModelo");
  t.identity(QStringLiteral("IdModelo"))
      .col(QStringLiteral("DescModelo"), ColumnType::Text, 100)
      .col(QStringLiteral("TipoModelo"), ColumnType::Text, 10)
      .col(QStringLiteral("VersaoModelo"), ColumnType::Text, 20)
      .col(QStringLiteral("ActivoModelo"), ColumnType::SmallInt, 0, QStringLiteral("1"))
      .col(QStringLiteral("ObjModelo"), ColumnType::Blob);
  return carimbos(t);
}

TableDef plicAtalho() {
  TableDef t;
  t.name = QStringLiteral("PlicAtalho");
  t.identity(QStringLiteral("IdAtalho"))
      .col(QStringLiteral("DescAtalho"), ColumnType::Text, 100)
      .col(QStringLiteral("AppAtalho"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("TabAtalho"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("BDAtalho"), ColumnType::Text, 50);
  return carimbos(t);
}

// IdRef is read together with IdAtalho, since the same number can occur under two shortcuts;
// IX_PlicLiga_Ref therefore holds both, shortcut first. The second index serves the other
// direction, from a document to its links.
TableDef plicLiga() {
  TableDef t;
  t.name = QStringLiteral("PlicLiga");
  t.identity(QStringLiteral("IdLiga"))
      .col(QStringLiteral("IdPlic"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("IdAtalho"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("IdRef"), ColumnType::Integer, 0, QString(), true)
      // The day the link was made, which its insert leaves to the table.
      .col(QStringLiteral("Registo"), ColumnType::Text, 10, QStringLiteral("(TO_CHAR(CURRENT_DATE, 'YYYY-MM-DD'))"));
  // The embedded database has no TO_CHAR, so it gets its own expression with the same
  // ten-character result. SQLite's 'now' is UTC; without 'localtime' a link made at 00:30 on 2
  // July, one hour ahead of UTC, would be dated 1 July. This must directly follow the column
  // Registo: last() means the latest column added, so another col() in between would take the
  // default instead.
  t.columns.last().embeddedDefaultSql = QStringLiteral("(strftime('%Y-%m-%d', 'now', 'localtime'))");
  t.index(QStringLiteral("IX_PlicLiga_Ref"), {QStringLiteral("IdAtalho"), QStringLiteral("IdRef")})
      .index(QStringLiteral("IX_PlicLiga_Plic"), {QStringLiteral("IdPlic")});
  return t;
}

// IdConf is an ordinary key, not an identity, so the seed can fix it at 1. The row exists once the
// seed has run, and code can update NumMapa where IdConf = 1 without inserting first.
TableDef configBase() {
  TableDef t;
  t.name = QStringLiteral("ConfigBase");
  t.col(QStringLiteral("IdConf"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("NumMapa"), ColumnType::Integer, 0, QStringLiteral("0"))
      .key({QStringLiteral("IdConf")})
      .seed(QStringLiteral("INSERT INTO ConfigBase (IdConf, NumMapa) VALUES (1, 0)"));
  return t;
}

// One row per setting, found by its name, which is the key and has at most 20 characters. Writing
// a setting that is already there has to be an update, as a second insert breaks the key. It has
// its own two stamp columns, so carimbos is not used.
TableDef configParam() {
  TableDef t;
  t.name = QStringLiteral("ConfigParam");
  t.col(QStringLiteral("FieldCFG"), ColumnType::Text, 20, QString(), true)
      .col(QStringLiteral("ValueCFG"), ColumnType::Text, 250)
      .col(QStringLiteral("RegistoCFG"), ColumnType::Text, 10)
      .col(QStringLiteral("UserCFG"), ColumnType::Text, 10)
      .key({QStringLiteral("FieldCFG")});
  return t;
}

// The users' listings and the configuration table of the document
// database: the program keeps their names; nothing of it reads them.
TableDef userLista() {
  TableDef t;
  t.name = QStringLiteral("UserLista");
  t.col(QStringLiteral("CodUser"), ColumnType::Text, 10)
      .col(QStringLiteral("NumListagem"), ColumnType::Integer, 0, QStringLiteral("0"));
  // The pair is unique: a user can have listings 1 and 2, and another user a listing 1 too, but
  // not the same user twice.
  carimbos(t).index(QStringLiteral("ChkPrim_UserLista"), {QStringLiteral("CodUser"), QStringLiteral("NumListagem")},
                    true);
  return t;
}

// The key is declared before the stamps are appended; it names its column, so columns added later
// do not affect it.
TableDef config() {
  TableDef t;
  t.name = QStringLiteral("Config");
  t.col(QStringLiteral("FieldCFG"), ColumnType::Text, 20, QString(), true)
      .col(QStringLiteral("ValueCFG"), ColumnType::Text, 250)
      .key({QStringLiteral("FieldCFG")});
  return carimbos(t);
}

// Memberships and grants point to IdUsr, while PlicViewPermi gives CodUsr. The unique index on
// CodUsr keeps that safe to filter by: with one code on two rows, the view would mix the grants of
// two users.
TableDef users() {
  TableDef t;
  t.name = QStringLiteral("Users");
  t.identity(QStringLiteral("IdUsr"))
      .col(QStringLiteral("CodUsr"), ColumnType::Text, 10, QString(), true)
      .col(QStringLiteral("NomeUsr"), ColumnType::Text, 50)
      .col(QStringLiteral("NumUsr"), ColumnType::Text, 100)
      .col(QStringLiteral("NivelUsr"), ColumnType::Text, 100)
      .col(QStringLiteral("Permissoes"), ColumnType::Text, 1000)
      .col(QStringLiteral("CtrlUsr"), ColumnType::Text, 100)
      .col(QStringLiteral("MarginLeft"), ColumnType::Double)
      .col(QStringLiteral("MarginRight"), ColumnType::Double)
      .col(QStringLiteral("MarginTop"), ColumnType::Double)
      .col(QStringLiteral("MarginBottom"), ColumnType::Double)
      .index(QStringLiteral("IX_Users_Cod"), {QStringLiteral("CodUsr")}, true);
  return t;
}

TableDef plicGrupo() {
  TableDef t;
  t.name = QStringLiteral("PlicGrupo");
  t.identity(QStringLiteral("IdGrupo"))
      .col(QStringLiteral("CodGrupo"), ColumnType::Text, 10, QString(), true)
      .col(QStringLiteral("DescGrupo"), ColumnType::Text, 50)
      .index(QStringLiteral("IX_PlicGrupo_Cod"), {QStringLiteral("CodGrupo")}, true);
  return t;
}

// The key is the pair, so a user enters a group once. A repeated membership would repeat each
// grant of that group in PlicViewPermi.
TableDef plicGrpUsr() {
  TableDef t;
  t.name = QStringLiteral("PlicGrpUsr");
  t.col(QStringLiteral("IdGrupo"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("IdUsr"), ColumnType::Integer, 0, QString(), true)
      .key({QStringLiteral("IdGrupo"), QStringLiteral("IdUsr")});
  return t;
}

// The grants, and the view of those that reach each user: his own and his groups'.
TableDef plicPermi() {
  // TipoPermi decides what IdUG means: 1 makes it a user's IdUsr, 0 a group's IdGrupo, and a row
  // with another value reaches nobody through the view. UNION ALL merges nothing: a user with his
  // own grant on a record, in two groups that each have one on it, gets three rows, perhaps with
  // different flags, and the reader has to combine them. The view is created by the seed, so a
  // change to a column it names has to be made in its text too.
  TableDef t;
  t.name = QStringLiteral("PlicPermi");
  t.col(QStringLiteral("RefPermi"), ColumnType::SmallInt, 0, QString(), true)
      .col(QStringLiteral("IdRefPermi"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("TipoPermi"), ColumnType::SmallInt, 0, QString(), true)
      .col(QStringLiteral("IdUG"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("ReadPermi"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("WritePermi"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("ClosePermi"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("AnexosPermi"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("Registo"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10)
      .index(QStringLiteral("IX_PlicPermi_Ref"),
             {QStringLiteral("RefPermi"), QStringLiteral("IdRefPermi"), QStringLiteral("TipoPermi")})
      .seed(QStringLiteral(
          "CREATE VIEW PlicViewPermi AS SELECT P.RefPermi, P.IdRefPermi, U.CodUsr, P.ReadPermi, P.WritePermi, "
          "P.ClosePermi, P.AnexosPermi FROM PlicPermi P INNER JOIN Users U ON P.TipoPermi = 1 AND P.IdUG = U.IdUsr "
          "UNION ALL SELECT P.RefPermi, P.IdRefPermi, U.CodUsr, P.ReadPermi, P.WritePermi, P.ClosePermi, "
          "P.AnexosPermi FROM PlicPermi P INNER JOIN PlicGrpUsr G ON P.TipoPermi = 0 AND P.IdUG = G.IdGrupo "
          "INNER JOIN Users U ON G.IdUsr = U.IdUsr"));
  return t;
}

// Shared shape of the small lookup tables: an identity, a code of up to 10 characters and a
// description of up to 100. The code has no unique index here, unlike those of Users and
// PlicGrupo.
TableDef codigoDescricao(const QString &nome, const QString &id, const QString &cod, const QString &desc,
                         const QString &permi = QString()) {
  TableDef t;
  t.name = nome;
  t.identity(id).col(cod, ColumnType::Text, 10).col(desc, ColumnType::Text, 100);
  // Only folders and classes pass a name for this column; the other three tables are made without
  // it.
  if (!permi.isEmpty())
    t.col(permi, ColumnType::SmallInt, 0, QStringLiteral("0"));
  return t;
}

// The content tables: one row per metadata row, keyed by its id; those of a
// document's versions and attachments name the document too (a version's
// content stored before the column came holds none).
enum class Documento { Nenhum, Opcional, Obrigatorio };
// The key is a plain required integer, not an identity: the caller has to store the content under
// the id its metadata row already received. Zipado is kept beside the blob and defaults to 0, so
// content stored compressed has to set it.
TableDef conteudo(const QString &nome, const QString &chave, const QString &coluna,
                  Documento documento = Documento::Nenhum) {
  TableDef t;
  t.name = nome;
  // With Nenhum no IdPlic is added, which the table Documento relies on: its own key is IdPlic,
  // and the column would otherwise be defined twice. Opcional adds it nullable, Obrigatorio as
  // required.
  if (documento != Documento::Nenhum)
    t.col(QStringLiteral("IdPlic"), ColumnType::Integer, 0, QString(), documento == Documento::Obrigatorio);
  t.col(chave, ColumnType::Integer, 0, QString(), true)
      .col(coluna, ColumnType::Blob)
      .col(QStringLiteral("Zipado"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .key({chave});
  return t;
}

} // namespace

void registerSchema() {
  // Held by reference, so that the adds below reach the catalogue itself and not a copy.
  SchemaCatalogue &c = SchemaCatalogue::of(DatabaseKind::Documents);
  c.add(plic());
  c.add(plicVersao());
  c.add(plicAnexo());
  c.add(plicLinha());
  c.add(plicModelo());
  c.add(plicAtalho());
  c.add(plicLiga());
  c.add(users());
  c.add(plicGrupo());
  c.add(plicGrpUsr());
  // Follows users and plicGrpUsr, because the view in its seed reads both tables, and PostgreSQL
  // refuses a view over a table that does not exist.
  c.add(plicPermi());
  c.add(codigoDescricao(QStringLiteral("PlicPasta"), QStringLiteral("IdPasta"), QStringLiteral("CodPasta"),
                        QStringLiteral("DescPasta"), QStringLiteral("PermiPasta")));
  c.add(codigoDescricao(QStringLiteral("PlicClass"), QStringLiteral("IdClass"), QStringLiteral("CodClass"),
                        QStringLiteral("DescClass"), QStringLiteral("PermiClass")));
  c.add(codigoDescricao(QStringLiteral("PlicSP"), QStringLiteral("IdSP"), QStringLiteral("CodSP"),
                        QStringLiteral("DescSP")));
  c.add(codigoDescricao(QStringLiteral("PlicProcesso"), QStringLiteral("IdProcesso"), QStringLiteral("CodProcesso"),
                        QStringLiteral("DescProcesso")));
  c.add(codigoDescricao(QStringLiteral("PlicEntidade"), QStringLiteral("IdEntidade"), QStringLiteral("CodEntidade"),
                        QStringLiteral("NomeEntidade")));
  c.add(configBase());
  c.add(configParam());
  c.add(conteudo(QStringLiteral("Documento"), QStringLiteral("IdPlic"), QStringLiteral("ObjPlic")));
  // Optional because rows from before step 127 have no document to name. In a database that got
  // the column through that step it may stand last instead of first, so inserts should name their
  // columns.
  c.add(
      conteudo(QStringLiteral("Versao"), QStringLiteral("IdVersao"), QStringLiteral("ObjVersao"), Documento::Opcional));
  c.add(
      conteudo(QStringLiteral("Anexo"), QStringLiteral("IdAnexo"), QStringLiteral("ObjAnexo"), Documento::Obrigatorio));
  c.add(conteudo(QStringLiteral("Linha"), QStringLiteral("IdLin"), QStringLiteral("ObjLin")));
  // The models a load dialog offers (every model already there stays offered).
  c.addStep(SchemaStep(2, QStringLiteral("modelos de documentos activos"))
                .addColumn(QStringLiteral("PlicModelo"), QStringLiteral("ActivoModelo")));
  // The saved views of the archive window's lists, kept with its documents.
  c.add(tabelaLayout());
  // The step gives only the table's name; its columns are those of the definition added just
  // above. The same holds for UserLista and Config in step 93.
  c.addStep(SchemaStep(5, QStringLiteral("vistas guardadas do arquivador")).addTable(QStringLiteral("Layout")));
  c.add(userLista());
  c.add(config());
  c.addStep(SchemaStep(93, QStringLiteral("listagens dos utilizadores e configuração do arquivo"))
                .addTable(QStringLiteral("UserLista"))
                .addTable(QStringLiteral("Config")));
  // A link's day of making; a model's version as the text it is.
  c.addStep(SchemaStep(120, QStringLiteral("data das ligações e versão dos modelos em texto"))
                .addColumn(QStringLiteral("PlicLiga"), QStringLiteral("Registo"))
                .redefineColumn(QStringLiteral("PlicLiga"), QStringLiteral("Registo"))
                .redefineColumn(QStringLiteral("PlicModelo"), QStringLiteral("VersaoModelo")));
  // A version's content names its document.
  c.addStep(SchemaStep(127, QStringLiteral("documento dos conteúdos das versões"))
                .addColumn(QStringLiteral("Versao"), QStringLiteral("IdPlic")));
}

} // namespace DocumentosSchema
