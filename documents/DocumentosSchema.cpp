#include "DocumentosSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace DocumentosSchema {

namespace {

TableDef &carimbos(TableDef &t) {
  return t.col(QStringLiteral("Registo"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloData"), ColumnType::Text, 10)
      .col(QStringLiteral("ControloHora"), ColumnType::Text, 5)
      .col(QStringLiteral("ControloUser"), ColumnType::Text, 10);
}

TableDef plic() {
  TableDef t;
  t.name = QStringLiteral("Plic");
  t.identity(QStringLiteral("IdPlic"))
      .col(QStringLiteral("CodPlic"), ColumnType::Integer)
      .col(QStringLiteral("DescPlic"), ColumnType::Text, 50)
      .col(QStringLiteral("NomePlic"), ColumnType::Text, 50)
      .col(QStringLiteral("PesqPlic"), ColumnType::Text, 50)
      .col(QStringLiteral("ObsPlic"), ColumnType::Memo)
      .col(QStringLiteral("TipoPlic"), ColumnType::Text, 10)
      .col(QStringLiteral("IdPasta"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdSP"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("IdClass"), ColumnType::Integer, 0, QStringLiteral("0"))
      .col(QStringLiteral("PermiPlic"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("ZipPlic"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("FilePlic"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("StatusPlic"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("DtPlic"), ColumnType::Text, 10)
      .col(QStringLiteral("BD"), ColumnType::Text, 50);
  carimbos(t).index(QStringLiteral("IX_Plic_Pasta"), {QStringLiteral("IdPasta"), QStringLiteral("IdSP")});
  return t;
}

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

TableDef plicLinha() {
  TableDef t;
  t.name = QStringLiteral("PlicLinha");
  t.identity(QStringLiteral("IdGLin"))
      .col(QStringLiteral("IdPlic"), ColumnType::Integer)
      .col(QStringLiteral("DescLinha"), ColumnType::Text, 100)
      .col(QStringLiteral("BD"), ColumnType::Text, 50);
  return carimbos(t);
}

TableDef plicModelo() {
  TableDef t;
  t.name = QStringLiteral("PlicModelo");
  t.identity(QStringLiteral("IdModelo"))
      .col(QStringLiteral("DescModelo"), ColumnType::Text, 100)
      .col(QStringLiteral("TipoModelo"), ColumnType::Text, 10)
      .col(QStringLiteral("VersaoModelo"), ColumnType::Integer, 0, QStringLiteral("0"))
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

TableDef plicLiga() {
  TableDef t;
  t.name = QStringLiteral("PlicLiga");
  t.identity(QStringLiteral("IdLiga"))
      .col(QStringLiteral("IdPlic"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("IdRef"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("IdAtalho"), ColumnType::Integer, 0, QString(), true)
      .index(QStringLiteral("IX_PlicLiga_Ref"), {QStringLiteral("IdAtalho"), QStringLiteral("IdRef")})
      .index(QStringLiteral("IX_PlicLiga_Plic"), {QStringLiteral("IdPlic")});
  return t;
}

TableDef configBase() {
  TableDef t;
  t.name = QStringLiteral("ConfigBase");
  t.col(QStringLiteral("IdConf"), ColumnType::Integer, 0, QString(), true)
      .col(QStringLiteral("NumMapa"), ColumnType::Integer, 0, QStringLiteral("0"))
      .key({QStringLiteral("IdConf")})
      .seed(QStringLiteral("INSERT INTO ConfigBase (IdConf, NumMapa) VALUES (1, 0)"));
  return t;
}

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

// The content tables: one row per metadata row, keyed by its id.
TableDef conteudo(const QString &nome, const QString &chave, const QString &coluna, bool comDocumento = false) {
  TableDef t;
  t.name = nome;
  if (comDocumento)
    t.col(QStringLiteral("IdPlic"), ColumnType::Integer, 0, QString(), true);
  t.col(chave, ColumnType::Integer, 0, QString(), true)
      .col(coluna, ColumnType::Blob)
      .col(QStringLiteral("Zipado"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .key({chave});
  return t;
}

} // namespace

void registerSchema() {
  SchemaCatalogue &c = SchemaCatalogue::of(DatabaseKind::Documents);
  c.add(plic());
  c.add(plicVersao());
  c.add(plicAnexo());
  c.add(plicLinha());
  c.add(plicModelo());
  c.add(plicAtalho());
  c.add(plicLiga());
  c.add(configBase());
  c.add(configParam());
  c.add(conteudo(QStringLiteral("Documento"), QStringLiteral("IdPlic"), QStringLiteral("ObjPlic")));
  c.add(conteudo(QStringLiteral("Versao"), QStringLiteral("IdVersao"), QStringLiteral("ObjVersao")));
  c.add(conteudo(QStringLiteral("Anexo"), QStringLiteral("IdAnexo"), QStringLiteral("ObjAnexo"), true));
  c.add(conteudo(QStringLiteral("Linha"), QStringLiteral("IdLin"), QStringLiteral("ObjLin")));
}

} // namespace DocumentosSchema
