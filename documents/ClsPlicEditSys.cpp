/*
 * Reads, writes, packs and versions the stored contents of documents, attachments, versions, lines
 * and models, and hands them to the desktop as files. A kind number picks the tables and columns
 * through espec(), and the table names are resolved before any SQL is built on them. Reading goes
 * from the archive row through a temporary zip to plain bytes; writing goes the opposite way, with
 * the content row and its metadata in one transaction. Most failures leave their text in
 * m_mensagem and return false or an empty string. Files written on the way go on a shared list
 * that RemoveAllFiles works through, so it must run only once nobody needs them.
 */
#include "ClsPlicEditSys.h"

#include "core/ArquivoZip.h"
#include "core/ClsPlicTabelas.h"
#include "core/RotinasFicheiros.h"
#include "platform/db/DbConnection.h"
#include "platform/db/MomentoServidor.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/ProcessRunner.h"
#include "platform/sys/Relogio.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// The two keys are separate because their names can differ: a line is IdGLin in its metadata table
// but IdLin in the archive table.
struct Espec {
  ClsPlicTabelas::Tabela meta;
  const char *chaveMeta;
  const char *arquivo;
  const char *chave;
  const char *coluna;
};

// By kind: the metadata table and key, the archive table, key and content column.
const Espec &espec(int tipo) {
  // The kind number is the index into this array, so the rows must stay in the order of the kinds.
  // The model row has no archive table name because tabelaArquivo takes that name from m_tplic
  // instead.
  static const Espec e[] = {
      {ClsPlicTabelas::Versao, "IdVersao", "Versao", "IdVersao", "ObjVersao"},
      {ClsPlicTabelas::Anexo, "IdAnexo", "Anexo", "IdAnexo", "ObjAnexo"},
      {ClsPlicTabelas::Arquivo, "IdPlic", "Documento", "IdPlic", "ObjPlic"},
      {ClsPlicTabelas::Desenhos, "IdGLin", "Linha", "IdLin", "ObjLin"},
      {ClsPlicTabelas::Modelo, "IdModelo", "", "IdModelo", "ObjModelo"},
  };
  // Any number outside 0 to 3 is taken as a model, so -1 and 7 both give the last row and the
  // index never leaves the array.
  return e[tipo >= 0 && tipo <= 3 ? tipo : 4];
}

// The desktop's answer in the numbers the messages are kept by.
int ambientePadrao(const QString &verbo, const QString &ficheiro) {
  // The folder is tested before the file, since a file in a missing folder is missing too and
  // would otherwise be reported as 2 instead of 3. EditarDocumento takes answers above 32 as
  // success, hence the 42 below.
  const QFileInfo fi(ficheiro);
  if (!fi.dir().exists())
    return 3;
  if (!fi.exists())
    return 2;
  if (verbo.compare(QStringLiteral("Print"), Qt::CaseInsensitive) == 0) {
    // The print queue takes the file as one argument, never through a shell.
    const ProcessRunner::Result r =
        ProcessRunner::run(QStringLiteral("lp"), {QStringLiteral("--"), fi.absoluteFilePath()}, 60000);
    // A print command that could not be started answers 31, the text about no associated
    // application. One that started but did not finish, or ended with a code other than 0, answers
    // 1, which TextoResposta words as "Erro nº 1".
    if (!r.started)
      return 31;
    return r.finished && r.exitCode == 0 ? 42 : 1;
  }
  // True here means the desktop accepted the request, not that the document was really shown.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath())) ? 42 : 31;
}

} // namespace

ClsPlicEditSys::ClsPlicEditSys() : m_dirTmp(QDir::tempPath()), m_tplic(&ClsPlicTabelas::global()) {}

const Relogio &ClsPlicEditSys::relogio() const {
  return m_relogio ? *m_relogio : Relogio::sistema();
}

// The bases tabelaArquivo passes to Qualifica: the configured ones first, the document database
// last. A blank document database adds no entry.
QStringList ClsPlicEditSys::BasesArquivo() const {
  QStringList b = m_bases;
  if (!m_bdDocumentos.trimmed().isEmpty())
    b << m_bdDocumentos.trimmed();
  return b;
}

// Keeps temporary files of different kinds apart when their ids coincide: version 7 uses
// TMP_VER_7.zip and attachment 7 uses TMP_ANX_7.zip in the same folder.
QString ClsPlicEditSys::Prefixo(int tipo) {
  switch (tipo) {
  case TipoVersao:
    return QStringLiteral("TMP_VER_");
  case TipoAnexo:
    return QStringLiteral("TMP_ANX_");
  case TipoDocumento:
    return QStringLiteral("TMP_DOC_");
  case TipoLinha:
    return QStringLiteral("TMP_PRD_");
  default:
    return QStringLiteral("TMP_MOD_");
  }
}

// Only answers of 32 or less reach this from EditarDocumento. The built-in desktop call gives 1,
// 2, 3 or 31 on failure; the other texts serve answers of an installed m_ambiente.
QString ClsPlicEditSys::TextoResposta(int resposta) {
  switch (resposta) {
  case 0:
    return QStringLiteral("Sistema está a ficar sem memória ou sem recursos");
  case 2:
    return QStringLiteral("O ficheiro indicado não foi encontrado.");
  case 3:
    return QStringLiteral("O caminho indicado não existe.");
  case 5:
    return QStringLiteral("O sistema operativo recusou o acesso ao ficheiro.");
  case 8:
    return QStringLiteral("Não existe memória suficiente para executar esta operação.");
  case 11:
    return QStringLiteral("Ficheiro inválido (*.exe não identificado).");
  case 26:
    return QStringLiteral("Erro de violação de partilha do ficheiro.");
  case 27:
    return QStringLiteral("O nome do ficheiro associado está incompleto ou é inválido.");
  case 28:
    return QStringLiteral("A Transação DDE não foi completada devido a excesso de tempo");
  case 29:
    return QStringLiteral("A transacção DDE falhou.");
  case 30:
    return QStringLiteral("A Transacção DDE não foi completada porque outra transacção DDE estava a ser processada.");
  case 31:
    return QStringLiteral("Não existe nenhuma aplicação associada a este tipo de ficheiro.");
  case 32:
    return QStringLiteral("A DLL especificada ou necessária não foi encontrada.");
  default:
    return QStringLiteral("Erro nº %1: Falha ao carregar o ficheiro.").arg(resposta);
  }
}

// An empty name means failure, with the reason already in m_mensagem, so callers just return. For
// a model `base` is ignored, since its contents live in the document database.
QString ClsPlicEditSys::tabelaArquivo(DbConnection &cn, const QString &base, int tipo) {
  QString erro;
  const Espec &e = espec(tipo);
  const QString nome = tipo >= 0 && tipo <= 3
                           ? ClsPlicTabelas::Qualifica(cn, base, QString::fromLatin1(e.arquivo), BasesArquivo(), &erro)
                           : m_tplic->Nome(cn, ClsPlicTabelas::Modelo, &erro);
  if (nome.isEmpty())
    m_mensagem = erro;
  return nome;
}

QString ClsPlicEditSys::tabelaPlic(DbConnection &cn, int tipo) {
  QString erro;
  const QString nome = m_tplic->Nome(cn, espec(tipo).meta, &erro);
  if (nome.isEmpty())
    m_mensagem = erro;
  return nome;
}

// Gives the content back unpacked. With `usaIndicador` the caller's `zipado` decides whether to
// unpack; without it the row's own Zipado does. `dados` is filled before unpacking, so after a
// false return it may hold packed bytes and must not be used.
bool ClsPlicEditSys::GetDocumento(DbConnection &cn, int tipo, const QString &base, qint32 id, QByteArray &dados,
                                  bool usaIndicador, bool zipado) {
  const Espec &e = espec(tipo);
  const QString tabela = tabelaArquivo(cn, base, tipo);
  if (tabela.isEmpty())
    return false;
  // A model has no Zipado column to read, so a constant 0 is selected in its place; the two result
  // columns keep their positions and the content is returned as it is.
  const bool modelo = tipo < 0 || tipo > 3;
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT %1 AS Objecto, %2 AS Zipado FROM %3 WHERE %4 = ?")
                    .arg(QString::fromLatin1(e.coluna), modelo ? QStringLiteral("0") : QStringLiteral("Zipado"), tabela,
                         QString::fromLatin1(e.chave)),
                {id})) {
    m_mensagem = QStringLiteral("FALHA A LER FICHEIRO:") + cn.lastError();
    return false;
  }
  if (!q.next()) {
    m_mensagem = QStringLiteral("Documento/Anexo não encontrado");
    return false;
  }
  dados = q.value(0).toByteArray();
  const bool empacotado = !modelo && (usaIndicador ? zipado : q.value(1).toInt() == 1);
  if (!empacotado)
    return true;
  // A packed content holds exactly the entry named after its kind and id;
  // another archive, or a damaged one, is refused rather than read as something else.
  const QString zip = QDir(m_dirTmp).filePath(Prefixo(tipo) + QString::number(id) + QStringLiteral(".zip"));
  // ArquivoZip works on a path, so the packed bytes go to a file first. WriteFicheiro lists it for
  // deletion, and it stays on disk until RemoveAllFiles.
  if (!WriteFicheiro(zip, dados, false))
    return false;
  ArquivoZip a(zip);
  QByteArray plano;
  if (!a.aberto() || !a.le(NomeEntrada(tipo, id), plano)) {
    m_mensagem = QStringLiteral("FALHA AO LER FICHEIRO:") +
                 QStringLiteral("o conteúdo comprimido está danificado ou não contém %1.").arg(NomeEntrada(tipo, id));
    return false;
  }
  dados = plano;
  return true;
}

// An empty result can mean a kind without an archive, a row not found or a row whose BD is blank.
// A blank BD leaves m_mensagem untouched, so the message alone does not tell these cases apart.
QString ClsPlicEditSys::GetBDArquivo(DbConnection &cn, int tipo, qint32 id) {
  if (tipo < 0 || tipo > 3)
    return QString();
  const QString tabela = tabelaPlic(cn, tipo);
  if (tabela.isEmpty())
    return QString();
  QSqlQuery q;
  if (!cn.query(
          q, QStringLiteral("SELECT BD FROM %1 WHERE %2 = ?").arg(tabela, QString::fromLatin1(espec(tipo).chaveMeta)),
          {id}) ||
      !q.next()) {
    m_mensagem = QStringLiteral("BD arquivo - Registo não existe:") + cn.lastError();
    return QString();
  }
  return q.value(0).toString().trimmed();
}

bool ClsPlicEditSys::ReadFicheiro(const QString &ficheiro, QByteArray &dados) {
  QFile f(ficheiro);
  if (!f.open(QIODevice::ReadOnly)) {
    m_mensagem = QStringLiteral("FALHA AO LER FICHEIRO:") + f.errorString();
    return false;
  }
  QByteArray lido = f.readAll();
  // readAll returns whatever it got before an error, so a partial read shows only here. `dados` is
  // assigned after this test and keeps its old value on failure.
  if (f.error() != QFileDevice::NoError) {
    m_mensagem = QStringLiteral("FALHA AO LER FICHEIRO:") + f.errorString();
    return false;
  }
  dados = lido;
  return true;
}

// The name is listed for deletion before anything is written, so a failed attempt is covered as
// well.
bool ClsPlicEditSys::WriteFicheiro(const QString &ficheiro, const QByteArray &dados, bool soLeitura) {
  AddToDelete(ficheiro);
  // An earlier read-only write may have left this file without its write permission. The result is
  // ignored because on a first write there is no file yet.
  QFile::setPermissions(ficheiro, QFile::ReadOwner | QFile::WriteOwner);
  AtomicSaveFile f(ficheiro);
  // The tests run in order, so commit is reached only once every byte was accepted; a short write
  // counts as a failure.
  if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
    m_mensagem = QStringLiteral("FALHA AO GRAVAR FICHEIRO:") + f.errorString();
    return false;
  }
  // Read-only comes last because the finished file must exist first. If it fails the method
  // returns false although the contents are already written.
  if (soLeitura && !QFile::setPermissions(ficheiro, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther)) {
    m_mensagem = QStringLiteral("FALHA AO GRAVAR FICHEIRO:") + ficheiro;
    return false;
  }
  return true;
}

bool ClsPlicEditSys::ReadFicheiroZip(bool comprimir, qint32 id, int tipo, const QString &ficheiro, QByteArray &dados) {
  if (!ReadFicheiro(ficheiro, dados))
    return false;
  if (!comprimir)
    return true;
  if (!GeraFicheiroZip(true, id, tipo == 4 ? TipoDocumento : tipo, dados)) {
    // The caller asked for a read, so the packing prefix is exchanged for the reading one and the
    // rest of the reason is kept. `dados` then still holds the plain bytes.
    m_mensagem.replace(QStringLiteral("FALHA COMPRIMIR FICHEIRO:"), QStringLiteral("FALHA AO LER FICHEIRO:"));
    return false;
  }
  return true;
}

// Replaces plain bytes with the bytes of a zip holding one entry, named by NomeEntrada as
// GetDocumento will look for it. With `comprimir` false it returns false without a message, so
// callers test the flag themselves first.
bool ClsPlicEditSys::GeraFicheiroZip(bool comprimir, qint32 id, int tipo, QByteArray &dados) {
  if (!comprimir)
    return false;
  // Anything but a version, attachment or line is packed under the document's prefix and entry
  // name.
  const int t = tipo == TipoVersao || tipo == TipoAnexo || tipo == TipoLinha ? tipo : TipoDocumento;
  const QString zip = QDir(m_dirTmp).filePath(Prefixo(t) + QString::number(id) + QStringLiteral(".zip"));
  AddToDelete(zip);
  QFile::setPermissions(zip, QFile::ReadOwner | QFile::WriteOwner);
  // A zip left by an earlier call for the same kind and id is cleared away, so that its contents
  // do not mix with the new one.
  QFile::remove(zip);
  QByteArray lido;
  if (!ArquivoZip::escreve(zip, {{NomeEntrada(t, id), dados}}, relogio().agora())) {
    m_mensagem = QStringLiteral("FALHA COMPRIMIR FICHEIRO:") + QStringLiteral("não foi possível escrever %1").arg(zip);
    return false;
  }
  QFile f(zip);
  if (!f.open(QIODevice::ReadOnly)) {
    m_mensagem = QStringLiteral("FALHA COMPRIMIR FICHEIRO:") + f.errorString();
    return false;
  }
  lido = f.readAll();
  // Only an archive that gives the bytes back whole counts as packed.
  ArquivoZip prova(zip);
  QByteArray volta;
  if (!prova.aberto() || !prova.le(NomeEntrada(t, id), volta) || volta != dados) {
    m_mensagem = QStringLiteral("FALHA COMPRIMIR FICHEIRO:") + QStringLiteral("o arquivo %1 não confere").arg(zip);
    return false;
  }
  // `dados` changes only here, after the proof, so on each failure above the caller still has the
  // plain bytes.
  dados = lido;
  return true;
}

// The content is unpacked according to its stored flag, so the exported file is never the internal
// zip. Note that `base` comes last here, while GetDocumento takes it before the id.
bool ClsPlicEditSys::ExportDocumento(DbConnection &cn, int tipo, qint32 id, const QString &ficheiro,
                                     const QString &base) {
  QByteArray dados;
  if (!GetDocumento(cn, tipo, base, id, dados, false, false))
    return false;
  // The common document writer tells its own failure in the error dialog.
  QString caminho = ficheiro;
  return CV2004RotinasBase::GravaDocumento(caminho, dados);
}

// With `criaFicheiro` false an existing file is opened and `dados`, `soLeitura` and `apagaDepois`
// have no effect. With `abrir` false the work ends once the file is written.
bool ClsPlicEditSys::EditarDocumento(bool criaFicheiro, bool soLeitura, const QString &ficheiro,
                                     const QByteArray &dados, bool imprimir, bool apagaDepois, bool abrir) {
  if (criaFicheiro) {
    // Unlike WriteFicheiro, the file is listed for deletion only on request; otherwise it outlives
    // RemoveAllFiles.
    if (apagaDepois)
      AddToDelete(ficheiro);
    QFile::setPermissions(ficheiro, QFile::ReadOwner | QFile::WriteOwner);
    AtomicSaveFile f(ficheiro);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit() ||
        (soLeitura && !QFile::setPermissions(ficheiro, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther))) {
      m_mensagem = QStringLiteral("FALHA GRAVE A EDITAR FICHEIRO\r\n(%1)").arg(f.errorString());
      return false;
    }
  }
  if (!abrir)
    return true;
  const QString verbo = imprimir ? QStringLiteral("Print") : QStringLiteral("Open");
  const int r = m_ambiente ? m_ambiente(verbo, ficheiro) : ambientePadrao(verbo, ficheiro);
  if (r > 32)
    return true;
  m_mensagem = TextoResposta(r);
  return false;
}

// Updates the content row if the id has one, otherwise inserts it. Both callers have a transaction
// open around the count and the write. It sets no message: on false they take the text from
// cn.lastError().
bool ClsPlicEditSys::escreveConteudo(DbConnection &cn, int tipo, const QString &tabela, qint32 id,
                                     const QByteArray &dados, bool zipado, qint32 idPlic) {
  const Espec &e = espec(tipo);
  const QString chave = QString::fromLatin1(e.chave), coluna = QString::fromLatin1(e.coluna);
  const QVariant n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabela, chave), {id});
  // An invalid value means the count itself failed; read as 0 it would lead to an insert.
  if (!n.isValid())
    return false;
  if (n.toInt() > 0)
    return cn.exec(QStringLiteral("UPDATE %1 SET %2 = ?, Zipado = ? WHERE %3 = ?").arg(tabela, coluna, chave),
                   {dados, zipado ? 1 : 0, id});
  // Attachment and version rows also carry the id of their document. A document's own key already
  // is IdPlic, and line rows have no such column here.
  if (tipo == TipoAnexo || tipo == TipoVersao)
    return cn.exec(
        QStringLiteral("INSERT INTO %1 (IdPlic, %2, %3, Zipado) VALUES (?, ?, ?, ?)").arg(tabela, chave, coluna),
        {idPlic, id, dados, zipado ? 1 : 0});
  return cn.exec(QStringLiteral("INSERT INTO %1 (%2, %3, Zipado) VALUES (?, ?, ?)").arg(tabela, chave, coluna),
                 {id, dados, zipado ? 1 : 0});
}

// Copies the document's present content into a new version. `base` is where the document is stored
// now; the version always goes to the archive tables of m_bdDocumentos, which its BD column
// records. `zipado` concerns the version alone, because the content is read unpacked first.
bool ClsPlicEditSys::Versionar(DbConnection &cn, qint32 idPlic, const QString &base, bool zipado,
                               const QString &extensao, const QString &notas) {
  QByteArray dados;
  if (!GetDocumento(cn, TipoDocumento, base, idPlic, dados, false, false))
    return false;
  // Every name is made reachable before the transaction: SQLite attaches no
  // database inside one.
  const QString versoes = tabelaPlic(cn, TipoVersao);
  const QString documentos = tabelaPlic(cn, TipoDocumento);
  const QString arquivo =
      versoes.isEmpty() || documentos.isEmpty() ? QString() : tabelaArquivo(cn, m_bdDocumentos, TipoVersao);
  if (arquivo.isEmpty())
    return false;
  auto falha = [&](const QString &erro) {
    m_mensagem = QStringLiteral("FALHA A PESQUISAR DOCUMENTO:") + erro;
    return false;
  };
  DbTransaction tr(cn);
  if (!tr.isOpen())
    return falha(cn.lastError());
  // The document's row is locked first, so that two workstations versioning
  // it at once take consecutive numbers.
  if (cn.dialect().locksByWriting()) {
    // The update sets the column to itself: no data changes, but the write takes the lock that
    // lasts until the transaction ends.
    if (!cn.exec(QStringLiteral("UPDATE %1 SET IdPlic = IdPlic WHERE IdPlic = ?").arg(documentos), {idPlic}))
      return falha(cn.lastError());
  } else if (!cn.query(
                    QStringLiteral("SELECT IdPlic FROM %1 WHERE IdPlic = ?%2").arg(documentos, cn.dialect().rowLock()),
                    {idPlic})
                  .isActive()) {
    return falha(cn.lastError());
  }
  // The first version gets 0 + 1 = 1; with versions 1, 2 and 4 the next is 5. Gaps are not filled,
  // but if the highest version is deleted its number is given again.
  const QVariant numero = cn.scalar(
      QStringLiteral("SELECT COALESCE(MAX(NumVersao), 0) + 1 FROM %1 WHERE IdPlic = ?").arg(versoes), {idPlic});
  if (!numero.isValid())
    return falha(cn.lastError());
  // The moment is taken once, so that the three dates and the hour of the row agree even around
  // midnight.
  const QDateTime agora = MomentoServidor(cn, relogio());
  const QString dia = DiaServidorTexto(agora);
  // The metadata row must come before the content: its new IdVersao is the key of the archive row
  // and part of the packed entry's name.
  const QVariant novo = cn.insertReturningId(
      QStringLiteral("INSERT INTO %1 (IdPlic, NumVersao, DtVersao, ObsVersao, TipoObjVersao, ZipObjVersao, BD, "
                     "Registo, ControloData, ControloHora, ControloUser) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
          .arg(versoes),
      {idPlic, numero.toInt(), dia, notas, extensao, zipado ? 1 : 0, m_bdDocumentos.trimmed(), dia, dia,
       agora.toString(QStringLiteral("HH:mm")), m_utilizador},
      QStringLiteral("IdVersao"));
  if (!novo.isValid())
    return falha(cn.lastError());
  const qint32 idVersao = novo.toInt();
  // A content that cannot be packed is not stored as plain bytes marked packed.
  if (zipado && !GeraFicheiroZip(true, idVersao, TipoVersao, dados))
    return false;
  if (!escreveConteudo(cn, TipoVersao, arquivo, idVersao, dados, zipado, idPlic))
    return falha(cn.lastError());
  if (!tr.commit())
    return falha(cn.lastError());
  return true;
}

// Replaces a stored content, packing it first if asked. Packing and the document table's name are
// settled before the transaction opens, so a failure there has touched no row.
bool ClsPlicEditSys::GravaConteudo(DbConnection &cn, int tipo, const QString &base, qint32 id, const QByteArray &dados,
                                   bool zipado) {
  const QString tabela = tabelaArquivo(cn, base, tipo);
  if (tabela.isEmpty())
    return false;
  if (tipo < 0 || tipo > 3) {
    // Models are kept plain in the document database itself.
    if (!cn.exec(QStringLiteral("UPDATE %1 SET ObjModelo = ? WHERE IdModelo = ?").arg(tabela), {dados, id})) {
      m_mensagem = QStringLiteral("FALHA AO GRAVAR FICHEIRO:") + cn.lastError();
      return false;
    }
    return true;
  }
  // Packing replaces its argument, so it works on a copy and the caller's bytes stay plain.
  QByteArray guardar = dados;
  if (zipado && !GeraFicheiroZip(true, id, tipo, guardar))
    return false;
  QString doc;
  if (tipo == TipoDocumento && (doc = tabelaPlic(cn, TipoDocumento)).isEmpty())
    return false;
  DbTransaction tr(cn);
  auto falha = [&](const QString &erro) {
    m_mensagem = QStringLiteral("FALHA AO GRAVAR FICHEIRO:") + erro;
    return false;
  };
  if (!tr.isOpen())
    return falha(cn.lastError());
  qint32 idPlic = 0;
  // The stored content is replaced in place: a copy is kept only by Versionar.
  if (tipo == TipoDocumento) {
    idPlic = id;
  } else if (tipo == TipoAnexo) {
    const QVariant v =
        cn.scalar(QStringLiteral("SELECT IdPlic FROM %1 WHERE IdAnexo = ?").arg(tabelaPlic(cn, TipoAnexo)), {id});
    idPlic = v.toInt();
  }
  if (!escreveConteudo(cn, tipo, tabela, id, guardar, zipado, idPlic))
    return falha(cn.lastError());
  // The document's row is updated in the same transaction as its content, so ZipPlic and BD cannot
  // disagree with what was stored. Without the new BD, GetBDArquivo would keep sending readers to
  // the former archive.
  if (tipo == TipoDocumento &&
      !cn.exec(QStringLiteral("UPDATE %1 SET ZipPlic = ?, FilePlic = 1, BD = ? WHERE IdPlic = ?").arg(doc),
               {zipado ? 1 : 0, base.trimmed(), id}))
    return falha(cn.lastError());
  if (!tr.commit())
    return falha(cn.lastError());
  return true;
}

// The file is read before any database work, so an unreadable one leaves the stored document as it
// was.
bool ClsPlicEditSys::SubstituirDocumento(DbConnection &cn, qint32 idPlic, const QString &ficheiro, bool zipado) {
  QByteArray dados;
  if (!ReadFicheiro(ficheiro, dados))
    return false;
  QString base = GetBDArquivo(cn, TipoDocumento, idPlic);
  // A document with no archive recorded goes to the document database, and GravaConteudo then
  // writes that name into its BD.
  if (base.isEmpty())
    base = m_bdDocumentos;
  return GravaConteudo(cn, TipoDocumento, base, idPlic, dados, zipado);
}

// One slot for the whole process, returned by reference so that a viewer can be installed by
// assignment. It is empty until then, so test it before calling.
ClsPlicEditSys::Mostrador &ClsPlicEditSys::Visualizador() {
  static Mostrador m;
  return m;
}

// Despite the name, what it shows is the content of document `idPlic`, not an attachment: document
// 12 is written as PDF12.PDF. True means the viewer was called; its outcome is not looked at.
bool ClsPlicEditSys::MostraAnexoPDF(DbConnection &cn, qint32 idPlic, const QString &base, const QString &titulo) {
  QByteArray dados;
  if (!GetDocumento(cn, TipoDocumento, base, idPlic, dados, false, false))
    return false;
  const QString ficheiro = QDir(m_dirTmp).filePath(QStringLiteral("PDF%1.PDF").arg(idPlic));
  // A file that cannot be written is not shown as if it were the document.
  if (!WriteFicheiro(ficheiro, dados, false))
    return false;
  if (!Visualizador()) {
    m_mensagem = QStringLiteral("O visualizador de documentos não está disponível.");
    return false;
  }
  Visualizador()(ficheiro, titulo, m_posicaoVisualizador);
  return true;
}

// A file written several times is listed once. Names differing only in case count as the same
// entry, which takes the latest spelling.
void ClsPlicEditSys::AddToDelete(const QString &ficheiro) {
  for (QString &f : m_apagar)
    if (f.compare(ficheiro, Qt::CaseInsensitive) == 0) {
      f = ficheiro;
      return;
    }
  m_apagar << ficheiro;
}

// Write permission is given back first because some files were made read-only. Failures are
// ignored, and the list is not emptied, so a later call goes through the same names again.
void ClsPlicEditSys::RemoveAllFiles() {
  for (const QString &f : m_apagar) {
    QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(f);
  }
}
