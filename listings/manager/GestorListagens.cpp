/*
 * Moves report listings between the Listagens table, single exported files and packs of many
 * listings, and keeps the list of users allowed to run each. Single files go through Le and
 * Importa; packs are read by LePack into ListagemPack rows, whatever their format, and written by
 * ImportaPack. Both imports replace a listing by deleting and inserting inside one transaction.
 * Failures come back as a false, empty or nullopt result with the user's message in erro. The rest
 * tries out a listing's SQL and converts SQL text to and from its line-marked file form.
 */
#include "GestorListagens.h"
#include "core/TabelaAccess.h"

#include "listings/ExecucaoListagem.h"
#include "listings/cls2004ListaProp.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/CodePageText.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlRecord>
#include <QStandardPaths>

// The program's own pack lives in the library's resources, which a static
// library registers only when asked.
static void iniciaRecursos() {
  // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands at file
  // scope, ahead of GestorListagens.
  Q_INIT_RESOURCE(listagens_padrao);
}

namespace GestorListagens {

namespace {

// The "format" tags by which TipoDe tells the JSON files apart; changing one makes files already
// written under it unrecognisable.
const QString FormatoDefinicao = QStringLiteral("qv-definition");
const QString FormatoDesenho = QStringLiteral("qv-desenho-listagem");
const QString FormatoGrelha = QStringLiteral("qv-grid-layout");

// The rights rows other applications wrote (Registo "M" or "L") are theirs.
const QString FiltroRegisto = QStringLiteral(" AND COALESCE(Registo, '') NOT IN ('M', 'L')");

} // namespace

// An empty list means either that no user is named or that the query failed, so a caller that must
// tell them apart passes erro and looks at it. FiltroRegisto uses COALESCE because a NULL Registo
// compared with NOT IN would yield NULL and drop the row from the result.
QStringList Autorizados(DbConnection &cn, int numero, QString *erro) {
  QStringList r;
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT CodUser FROM UserLista WHERE NumListagem = ?") + FiltroRegisto +
                    QStringLiteral(" ORDER BY CodUser"),
                {numero})) {
    if (erro)
      *erro = cn.lastError();
    return r;
  }
  while (q.next())
    r << q.value(0).toString().trimmed();
  return r;
}

// Replaces the whole list rather than merging: the old rows are deleted, then one is inserted per
// code. The delete carries the same filter as Autorizados, so the rows removed are the ones that
// function would have listed.
bool GravaAutorizados(DbConnection &cn, int numero, bool paraTodos, const QStringList &codigos, QString &erro) {
  if (!cn.exec(QStringLiteral("DELETE FROM UserLista WHERE NumListagem = ?") + FiltroRegisto, {numero})) {
    erro = cn.lastError();
    return false;
  }
  // A listing open to everyone needs no rows of its own, so clearing the old ones is the whole job
  // and codigos is ignored.
  if (paraTodos)
    return true;
  // A rights row holds the listing, the user and this program's record mark;
  // its stamps stay empty.
  for (const QString &c : codigos) {
    if (!cn.exec(QStringLiteral("INSERT INTO UserLista (NumListagem, CodUser, Registo) VALUES (?, ?, '')"),
                 {numero, c.trimmed()})) {
      erro = cn.lastError();
      return false;
    }
  }
  return true;
}

QStringList UtilizadoresActivos(DbConnection &principal, QString *erro) {
  QStringList r;
  QSqlQuery q;
  // ABS accepts both 1 and -1 as active, since databases differ in how they store true (Access
  // keeps -1).
  if (!principal.query(q, QStringLiteral("SELECT CodUsr FROM Users WHERE ABS(ActivoUsr) = 1 ORDER BY CodUsr"))) {
    if (erro)
      *erro = principal.lastError();
    return r;
  }
  while (q.next())
    r << q.value(0).toString().trimmed();
  return r;
}

// Judges a file by its content, not its name or extension. Text that is not JSON, or whose top
// level is an array, is Desconhecido.
TipoFicheiro TipoDe(const QByteArray &conteudo) {
  const QJsonDocument doc = QJsonDocument::fromJson(conteudo.trimmed());
  if (!doc.isObject())
    return TipoFicheiro::Desconhecido;
  const QString formato = doc.object().value(QStringLiteral("format")).toString();
  // The definition container as it writes itself.
  if (formato == FormatoDefinicao)
    return TipoFicheiro::Listagem;
  if (formato == FormatoDesenho)
    return TipoFicheiro::Desenho;
  // A grid layout may lack the format tag, so a "columns" key is enough: {"columns": []} counts as
  // VistaGrelha. This looser test comes last so that it cannot claim a file tagged as a listing or
  // a drawing.
  if (formato == FormatoGrelha || doc.object().contains(QStringLiteral("columns")))
    return TipoFicheiro::VistaGrelha;
  return TipoFicheiro::Desconhecido;
}

QByteArray Escreve(const FicheiroListagem &f) {
  return f.definicao.toBlock();
}

// TipoDe runs first so that picking the wrong kind of file gets a message saying what the file is,
// instead of a parse error from the container. The bytes are trimmed for both steps, so blank
// space around the block does no harm.
std::optional<FicheiroListagem> Le(const QByteArray &conteudo, QString &erro) {
  switch (TipoDe(conteudo)) {
  case TipoFicheiro::Listagem:
    break;
  case TipoFicheiro::Desenho:
    erro = QStringLiteral("O ficheiro é um desenho de página, não uma listagem exportada.");
    return std::nullopt;
  case TipoFicheiro::VistaGrelha:
    erro = QStringLiteral("O ficheiro é uma configuração de grelha, não uma listagem exportada.");
    return std::nullopt;
  case TipoFicheiro::Desconhecido:
    erro = QStringLiteral("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO");
    return std::nullopt;
  }
  FicheiroListagem f;
  QString porque;
  auto def = DefinitionContainer::fromBlock(conteudo.trimmed(), &porque);
  if (!def) {
    // The container's own reason is passed on: by now the tag has matched, so the fault lies
    // inside the block.
    erro = porque;
    return std::nullopt;
  }
  f.definicao = std::move(*def);
  return f;
}

bool GravaFicheiro(const QString &caminho, const FicheiroListagem &f, QString &erro) {
  AtomicSaveFile s(caminho);
  // The steps are chained so that commit is reached only when the open and the write both
  // succeeded; a failure at any of the three is reported through the same errorString.
  if (!s.open(QIODevice::WriteOnly) || s.write(Escreve(f)) < 0 || !s.commit()) {
    erro = QStringLiteral("Não foi possível gravar o ficheiro %1: %2").arg(caminho, s.errorString());
    return false;
  }
  return true;
}

std::optional<FicheiroListagem> LeFicheiro(const QString &caminho, QString &erro) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("Não foi possível abrir o ficheiro %1: %2").arg(caminho, f.errorString());
    return std::nullopt;
  }
  return Le(f.readAll(), erro);
}

// The answer is in existe and the return value only says whether the question could be asked. On
// false, existe is left as it was and must not be read.
bool ExisteListagem(DbConnection &cn, int numero, bool &existe, QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT COUNT(*) FROM Listagens WHERE NumListagem = ?"), {numero}) || !q.next()) {
    erro = cn.lastError();
    return false;
  }
  existe = q.value(0).toLongLong() > 0;
  return true;
}

// Loads the definition into a cls2004ListaProp to get at its properties, then writes them as one
// Listagens row beside the full block. r is filled along the way, so numero and versaoAnterior are
// already set when a later step fails.
bool Importa(DbConnection &cn, FicheiroListagem f, const QString &utilizador, const QDate &hoje, Importacao &r,
             QString &erro) {
  cls2004ListaProp p;
  // Set before the load, so that the day is already in place while the definition is being read.
  p.hoje = hoje;
  if (!p.LoadDadosListagem(f.definicao)) {
    erro = QStringLiteral("LISTAGEM COM FORMATO NÃO CONHECIDO");
    return false;
  }
  r.numero = p.Numero();
  r.versaoAnterior = p.OldVersao();
  // A listing imported by itself needs a number of 1 or more. Packs are not held to this limit:
  // ImportaPack accepts number 0.
  if (r.numero < 1) {
    erro = QStringLiteral("LISTAGEM CONFIGURADA EM VERSÃO ANTERIOR");
    return false;
  }
  // The existence check, the delete and the insert share this transaction. Without it, an insert
  // that failed after the delete would cost the user the working listing.
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  if (!ExisteListagem(cn, r.numero, r.existia, erro))
    return false;
  // The listing written anew is for every user (its users' rows are never touched).
  if (r.existia) {
    if (!cn.exec(QStringLiteral("DELETE FROM Listagens WHERE NumListagem = ?"), {r.numero})) {
      erro = cn.lastError();
      return false;
    }
  }
  // The menu name gets a trailing space and is then cut to 50 characters. A name of 10 is stored
  // as 11 with the space, while one of 50 becomes 51 and loses the space again.
  QString nomeMenu = p.NomeMenu() + QLatin1Char(' ');
  nomeMenu = nomeMenu.left(50);
  const QString dia = hoje.toString(QStringLiteral("yyyy-MM-dd"));
  const QVariantList valores{r.numero,
                             p.Titulo(),
                             p.Menu(),
                             nomeMenu,
                             p.Referente(),
                             p.SubGrupo(),
                             p.EcraDestino(),
                             p.Versao(),
                             p.DATA().toString(QStringLiteral("yyyy-MM-dd")),
                             QString(),
                             p.SQLAlerta(),
                             p.Mensagem(),
                             p.Alerta() ? 1 : 0,
                             p.TipoResultado(),
                             p.Operacao(),
                             p.Resultado(),
                             f.definicao.toBlock(),
                             1,
                             p.TipoListagem(),
                             dia,
                             dia,
                             utilizador};
  if (!cn.exec(
          QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, MenuListagem, NomeMenuListagem, "
                         "RefListagem, SubRefListagem, FormListagem, VersaoListagem, DataListagem, PermiListagem, "
                         "SQLListagem, MsgListagem, AlertaListagem, TipoResListagem, OperacaoListagem, "
                         "ResultListagem, ConfListagem, TodosListagem, TemListagem, ControloData, Registo, "
                         "ControloUser) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          valores)) {
    erro = cn.lastError();
    return false;
  }
  if (!t.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

namespace {

const QString FormatoPack = QStringLiteral("qv-pack-listagens");
// Raise this when the layout of a pack changes: lePackProprio refuses a higher number than its
// own, so an older program reports the version instead of misreading the file.
constexpr int VersaoPack = 1;
// This column is binary and is kept apart from the others in ListagemPack::definicao. It travels
// as base64 in the JSON pack and as hexadecimal out of mdb-export.
const QString ColunaDefinicao = QStringLiteral("ConfListagem");

// A column's name as the catalogue spells it (the engine may give it in small letters).
QString nomeDeclarado(const QString &coluna) {
  // Without a catalogue entry for the table the loop runs over an empty list, and a name found
  // nowhere comes back as given. Callers can therefore look up keys such as "NumListagem" by exact
  // spelling, even when the engine returned "numlistagem".
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Listagens"));
  for (const ColumnDef &c : t ? t->columns : QList<ColumnDef>())
    if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
      return c.name;
  return coluna;
}

// A program of mdbtools run on an Access file (an argument list, never a
// shell); its output, or nothing with `erro` set.
std::optional<QByteArray> correMdb(const QString &nome, const QStringList &argumentos, const QString &caminho,
                                   QString &erro) {
  // Looked up before starting, so that a missing package is named to the user and not reported as
  // a failed read.
  const QString programa = QStandardPaths::findExecutable(nome);
  if (programa.isEmpty()) {
    erro = QStringLiteral("Não é possível ler o pack %1: falta o programa %2 (pacote mdbtools).").arg(caminho, nome);
    return std::nullopt;
  }
  QProcess p;
  p.setProgram(programa);
  p.setArguments(argumentos);
  p.start(QIODevice::ReadOnly);
  // Allows 30 seconds to start and 5 minutes to finish. The call blocks its thread for that long
  // at worst.
  if (!p.waitForStarted(30000) || !p.waitForFinished(300000)) {
    p.kill();
    // Waits for the killed process to end, because destroying a QProcess that is still running
    // blocks and warns.
    p.waitForFinished(5000);
    erro = QStringLiteral("O programa %1 não leu o pack %2 a tempo.").arg(nome, caminho);
    return std::nullopt;
  }
  // A crash and a non-zero exit code both count as failure, so partial output is not taken for a
  // whole table. What the program wrote to its error channel goes into the message.
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    erro = QStringLiteral("O programa %1 não leu o pack %2: %3")
               .arg(nome, caminho, QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return std::nullopt;
  }
  return p.readAllStandardOutput();
}

// Reads the pack in two runs: mdb-tables lists the table names, then mdb-export writes the
// listings table as CSV, with its first record holding the column titles.
std::optional<QList<ListagemPack>> lePackAccess(const QString &caminho, QString &erro, bool *semTabela) {
  // An absolute path begins with a slash, so a file whose name starts with a dash cannot be taken
  // for an option by the tools.
  const QString ficheiro = QFileInfo(caminho).absoluteFilePath();
  // The file's tables, searched for the listings table whatever its letter case.
  const std::optional<QByteArray> tabelas =
      correMdb(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), ficheiro}, caminho, erro);
  if (!tabelas)
    return std::nullopt;
  // Keeps the name as the file spells it, since that spelling is what mdb-export is given.
  QString tabela;
  for (const QString &t : QString::fromUtf8(*tabelas).split(QLatin1Char('\n')))
    if (t.trimmed().compare(QLatin1String("Listagens"), Qt::CaseInsensitive) == 0)
      tabela = t.trimmed();
  if (tabela.isEmpty()) {
    erro = QStringLiteral("Base Dados Selecionada sem Tabela de [Listagens] ou sem Listagens");
    if (semTabela)
      *semTabela = true;
    return std::nullopt;
  }
  // Binary columns in hexadecimal.
  const std::optional<QByteArray> saida = correMdb(
      QStringLiteral("mdb-export"),
      {QStringLiteral("-b"), QStringLiteral("hex"), QStringLiteral("-D"), QStringLiteral("%Y-%m-%d"), ficheiro, tabela},
      caminho, erro);
  if (!saida)
    return std::nullopt;
  const QList<QStringList> registos = TabelaAccess::RegistosCsv(QString::fromUtf8(*saida));
  QList<ListagemPack> r;
  // No output at all gives an empty pack, not an error; the table is known to exist by this point.
  if (registos.isEmpty())
    return r;
  const QStringList titulos = registos.first();
  for (qsizetype i = 1; i < registos.size(); ++i) {
    const QStringList &reg = registos.at(i);
    // Titles and fields are paired by position below, so a record of another length would put
    // values under the wrong columns or run past the end. The whole pack is refused. Record 0 is
    // the title row, so %1 counts data records from 1.
    if (reg.size() != titulos.size()) {
      erro = QStringLiteral("Registo %1 do pack %2: tem %3 campo(s); a tabela tem %4 colunas.")
                 .arg(i)
                 .arg(caminho)
                 .arg(reg.size())
                 .arg(titulos.size());
      return std::nullopt;
    }
    ListagemPack l;
    for (qsizetype j = 0; j < titulos.size(); ++j) {
      const QString c = nomeDeclarado(titulos.at(j).trimmed());
      if (c.compare(ColunaDefinicao, Qt::CaseInsensitive) == 0)
        l.definicao = QByteArray::fromHex(reg.at(j).toLatin1());
      else
        l.colunas.insert(c, reg.at(j));
    }
    // A missing or non-numeric NumListagem becomes 0 here, since toInt gives 0 for what it cannot
    // convert.
    l.numero = l.colunas.value(QStringLiteral("NumListagem")).toInt();
    l.descricao = l.colunas.value(QStringLiteral("DescListagem")).toString().trimmed();
    r << l;
  }
  return r;
}

// A value of the pack as its column takes it: numbers as whole numbers, an
// empty text in a number column as no value.
QVariant valorDaColuna(const QString &coluna, const QVariant &v) {
  // The type comes from the catalogue, not from the value, because a CSV pack delivers its columns
  // as text. For an integer column "12" becomes 12 and "" becomes a null value; a column the
  // catalogue does not know passes unchanged.
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Listagens"));
  const ColumnDef *c = t ? t->column(coluna) : nullptr;
  const bool numero =
      c && (c->type == ColumnType::SmallInt || c->type == ColumnType::Integer || c->type == ColumnType::BigInt);
  if (!numero)
    return v;
  if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
    return QVariant();
  return v.toLongLong();
}

} // namespace

// Returns an empty list both for an empty table and for a failed query; erro is written only in
// the second case.
QList<ListagemPack> ListagensDaBase(DbConnection &cn, QString &erro) {
  QList<ListagemPack> r;
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT * FROM Listagens ORDER BY NumListagem"))) {
    erro = cn.lastError();
    return r;
  }
  while (q.next()) {
    ListagemPack l;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
      // SELECT * brings whatever columns this database has. ConfListagem goes to definicao, and
      // any other binary value is left out, as the colunas map is later written as plain JSON.
      const QString c = nomeDeclarado(rec.fieldName(i));
      if (c.compare(ColunaDefinicao, Qt::CaseInsensitive) == 0)
        l.definicao = q.value(i).toByteArray();
      else if (q.value(i).typeId() != QMetaType::QByteArray)
        l.colunas.insert(c, q.value(i));
    }
    l.numero = l.colunas.value(QStringLiteral("NumListagem")).toInt();
    l.descricao = l.colunas.value(QStringLiteral("DescListagem")).toString().trimmed();
    r << l;
  }
  return r;
}

// Writes the chosen listings to a pack that lePackProprio can read back. A number in numeros that
// the table does not hold is skipped without an error, so the pack may contain fewer listings than
// were asked for.
bool ExportaPack(DbConnection &cn, const QList<int> &numeros, const QString &caminho, QString &erro) {
  const QList<ListagemPack> todas = ListagensDaBase(cn, erro);
  // The read signals failure only through erro, so the caller must hand in an empty string: old
  // text left in it would stop the export here.
  if (!erro.isEmpty())
    return false;
  QJsonArray listagens;
  for (const ListagemPack &l : todas) {
    if (!numeros.contains(l.numero))
      continue;
    listagens.append(QJsonObject{{QStringLiteral("colunas"), QJsonObject::fromVariantMap(l.colunas)},
                                 {QStringLiteral("definicao"), QString::fromLatin1(l.definicao.toBase64())}});
  }
  const QJsonObject root{{QStringLiteral("format"), FormatoPack},
                         {QStringLiteral("version"), VersaoPack},
                         {QStringLiteral("listagens"), listagens}};
  AtomicSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0 ||
      !f.commit()) {
    erro = QStringLiteral("Não foi possível gravar o pack %1: %2").arg(caminho, f.errorString());
    return false;
  }
  return true;
}

namespace {

// Declared ahead because LePack calls it before its body appears.
std::optional<QList<ListagemPack>> lePackProprio(const QString &caminho, QString &erro, bool *semTabela);

} // namespace

// The extension picks the reader: mdb and accdb go through mdbtools, and anything else is read as
// the JSON pack. A caller that passes semTabela can tell a pack without a listings table from
// other failures; it is cleared first so that an earlier true does not linger.
std::optional<QList<ListagemPack>> LePack(const QString &caminho, QString &erro, bool *semTabela) {
  if (semTabela)
    *semTabela = false;
  const QString sufixo = QFileInfo(caminho).suffix().toLower();
  std::optional<QList<ListagemPack>> r = sufixo == QLatin1String("mdb") || sufixo == QLatin1String("accdb")
                                             ? lePackAccess(caminho, erro, semTabela)
                                             : lePackProprio(caminho, erro, semTabela);
  // In number order, whatever order the file keeps them in.
  if (r)
    std::stable_sort(r->begin(), r->end(),
                     [](const ListagemPack &a, const ListagemPack &b) { return a.numero < b.numero; });
  return r;
}

namespace {

std::optional<QList<ListagemPack>> lePackProprio(const QString &caminho, QString &erro, bool *semTabela) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("Não foi possível abrir o pack %1: %2").arg(caminho, f.errorString());
    return std::nullopt;
  }
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
  const QJsonObject root = doc.object();
  // For text that is not JSON, doc.object() above is simply empty, so this one test covers broken
  // files and JSON of another kind alike.
  if (!doc.isObject() || root.value(QStringLiteral("format")).toString() != FormatoPack) {
    erro = QStringLiteral("O ficheiro %1 não é um pack de listagens.").arg(caminho);
    return std::nullopt;
  }
  // A missing version reads as 0 and is refused together with those that are too new.
  const int versao = root.value(QStringLiteral("version")).toInt();
  if (versao < 1 || versao > VersaoPack) {
    erro = QStringLiteral("O pack %1 foi gravado numa versão (%2) que este programa não lê.").arg(caminho).arg(versao);
    return std::nullopt;
  }
  // An absent or mistyped array counts as a pack without the table, while an empty array is a
  // valid pack with no listings.
  if (!root.value(QStringLiteral("listagens")).isArray()) {
    erro = QStringLiteral("Base Dados Selecionada sem Tabela de [Listagens] ou sem Listagens");
    if (semTabela)
      *semTabela = true;
    return std::nullopt;
  }
  QList<ListagemPack> r;
  for (const QJsonValue &v : root.value(QStringLiteral("listagens")).toArray()) {
    ListagemPack l;
    const QVariantMap colunas = v.toObject().value(QStringLiteral("colunas")).toObject().toVariantMap();
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
      l.colunas.insert(nomeDeclarado(it.key()), it.value());
    l.definicao = QByteArray::fromBase64(v.toObject().value(QStringLiteral("definicao")).toString().toLatin1());
    l.numero = l.colunas.value(QStringLiteral("NumListagem")).toInt();
    l.descricao = l.colunas.value(QStringLiteral("DescListagem")).toString().trimmed();
    r << l;
  }
  return r;
}

} // namespace

// Works in three passes inside one transaction: check the chosen definitions, delete the chosen
// numbers, insert the chosen listings. Listings of the pack outside numeros are ignored
// throughout.
bool ImportaPack(DbConnection &cn, const QList<ListagemPack> &pack, const QList<int> &numeros, QString &erro) {
  // The columns both have: the table's own names, so no name of the file reaches the SQL.
  const QStringList daTabela = cn.columns(QStringLiteral("Listagens"));
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  for (const ListagemPack &l : pack) {
    QString porque;
    // Only the chosen listings are parsed, so an unreadable one elsewhere in the pack does not
    // block the import. The parsed result is dropped; the bytes are stored below exactly as the
    // pack holds them.
    if (numeros.contains(l.numero) && !DefinitionContainer::fromBlock(l.definicao, &porque)) {
      erro =
          QStringLiteral("A listagem nº %1 (%2) do pack não pode ser lida: %3").arg(l.numero).arg(l.descricao, porque);
      return false;
    }
  }
  // The working listings of the chosen numbers go first, whether the pack
  // holds them or not (the numbers begin with 0, so a listing 0 always goes).
  for (int n : numeros)
    if (!cn.exec(QStringLiteral("DELETE FROM Listagens WHERE NumListagem = ?"), {n})) {
      erro = cn.lastError();
      return false;
    }
  for (const ListagemPack &l : pack) {
    if (!numeros.contains(l.numero))
      continue;
    // Names and values grow in step, so that position n of one belongs to position n of the other.
    // A table column for which the pack has no value stays out of the INSERT and takes the
    // database's default.
    QStringList colunas;
    QVariantList valores;
    for (const QString &c : daTabela) {
      if (c.compare(ColunaDefinicao, Qt::CaseInsensitive) == 0) {
        colunas << c;
        valores << l.definicao;
        continue;
      }
      // The key comparison ignores case, because the table's names and the pack's may be spelt
      // differently. An empty text in a number column has become null by now and is left out here.
      for (auto it = l.colunas.cbegin(); it != l.colunas.cend(); ++it)
        if (const QVariant v = valorDaColuna(c, it.value());
            it.key().compare(c, Qt::CaseInsensitive) == 0 && !v.isNull()) {
          colunas << c;
          valores << v;
        }
    }
    // One mark per column: three columns give "?, ?, ?". Only names and marks are put into the SQL
    // text; the values are bound.
    const QString marcas = QStringList(QList<QString>(colunas.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
    if (!cn.exec(
            QStringLiteral("INSERT INTO Listagens (%1) VALUES (%2)").arg(colunas.join(QStringLiteral(", ")), marcas),
            valores)) {
      erro = QStringLiteral("A listagem nº %1 do pack não pode ser gravada: %2").arg(l.numero).arg(cn.lastError());
      return false;
    }
  }
  if (!t.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

// The resources must be registered before the path is of any use, so callers take it from here and
// do not spell it out. Its extension sends LePack to the JSON reader.
QString PackPadrao() {
  iniciaRecursos();
  return QStringLiteral(":/listagens/ListagensPadrao.qvp");
}

// Adds only the listings whose numbers are absent, so one already in the table is kept as it
// stands and the call can be repeated.
bool InstalaPadrao(DbConnection &cn, QString &erro) {
  // A database made without the listing tables has nowhere to keep them.
  if (!cn.tableExists(QStringLiteral("Listagens")))
    return true;
  const std::optional<QList<ListagemPack>> pack = LePack(PackPadrao(), erro);
  if (!pack)
    return false;
  // If the pack holds 1, 2 and 3 and the table has 2, this becomes 1 and 3, and ImportaPack's
  // delete finds nothing to remove for them.
  QList<int> faltam;
  for (const ListagemPack &l : *pack) {
    bool existe = false;
    if (!ExisteListagem(cn, l.numero, existe, erro))
      return false;
    if (!existe)
      faltam << l.numero;
  }
  // With nothing missing it succeeds without opening a transaction.
  return faltam.isEmpty() || ImportaPack(cn, *pack, faltam, erro);
}

bool ExecutaTeste(DbConnection &cn, const QString &sql, ResultadoTeste &r, QString &erro, const DbTimeouts &tempos) {
  const QString texto = sql.trimmed();
  // Refused before anything runs: a command that ended the transaction would leave the rollback
  // nothing to undo, and the test's changes would stay in the database.
  if (const QString cmd = ExecucaoListagem::TerminaTransaccao(texto); !cmd.isEmpty()) {
    erro = QStringLiteral("O comando %1 não é permitido no teste: o teste corre numa transacção que é sempre "
                          "anulada.")
               .arg(cmd.toUpper());
    return false;
  }
  // On the listings' road: a connection of its own with the caller's
  // time-outs, its guard, its transaction rolled back before the rows are shown.
  ExecucaoListagem::Linhas lidas;
  if (!ExecucaoListagem::CorreTexto(cn.info().toString(), tempos, QStringLiteral("SQL do teste"), texto, {}, lidas,
                                    erro))
    return false;
  // r is assigned only after a successful run, so a failed test leaves the caller's previous rows
  // and columns alone.
  r.colunas = std::move(lidas.colunas);
  r.linhas = std::move(lidas.valores);
  return true;
}

// Marks each line of the SQL with "#SL:", so "SELECT 1" and "FROM T" on two lines become
// "#SL:SELECT 1" and "#SL:FROM T", each closed by CR LF. The text is stored in Windows-1252.
QByteArray TextoSL(const QString &sql) {
  QString t;
  for (QString peca : sql.split(QStringLiteral("\r\n"))) {
    // The split was on CR LF pairs, so a lone CR or LF may remain inside a piece. Left there, it
    // would start a line without the mark, which LeTextoSL would skip.
    peca.remove(QLatin1Char('\r'));
    peca.remove(QLatin1Char('\n'));
    t += QStringLiteral("#SL:") + peca + QStringLiteral("\r\n");
  }
  return CodePageText::encode(t, CodePageText::CodePage::Windows1252);
}

// Reads back what TextoSL writes, ignoring lines without the mark. Every kept line gets a CR LF,
// the last one too, so "SELECT 1" saved and read again ends with a line break it did not have.
QString LeTextoSL(const QByteArray &conteudo) {
  QString r;
  const QString texto = CodePageText::decode(conteudo, CodePageText::CodePage::Windows1252);
  for (QString linha : texto.split(QLatin1Char('\n'))) {
    // Splitting on LF alone and dropping a CR at the end takes files with either kind of line
    // ending.
    if (linha.endsWith(QLatin1Char('\r')))
      linha.chop(1);
    if (linha.left(4).compare(QLatin1String("#SL:"), Qt::CaseInsensitive) == 0)
      r += linha.mid(4) + QStringLiteral("\r\n");
  }
  return r;
}

} // namespace GestorListagens
