#pragma once
// The archive window's work on the document database, without a widget: the
// condition of its document list (how the window was opened, the navigator's
// choice, the period and the user's reading rights, every value bound), the
// steps of a document's save (the row and its code, the contents, the
// pending attachment actions, the links of a new document and its own
// permissions) and of its delete (the row, its links, attachments, versions
// and every content they left in any archive database), and the names its
// exports and e-mails give the stored contents.
//
// The save and the delete run inside the record store's one transaction on
// the window's connection to the document database; the archive databases
// are reached through it by qualified names, made reachable first
// (PreparaBases: SQLite attaches no database inside a transaction), so that
// a failure at any step leaves every database as it was.
#include "clsPlicPermiUsr.h"
#include "forms/RecordStore.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>

class ClsPlicEditSys;
class ClsPlicTabelas;
class DbConnection;
class QWidget;

namespace Arquivador {

// How the window was opened and what its navigator chose: what the list shows.
struct Escolha {
  // Opened on one host record (UsoAtalho), for its table (UsoTabela) or its database (UsoLocal).
  bool usoAtalho = false, usoTabela = false, usoLocal = false;
  QString bdAtalho;
  int appAtalho = 0, tabAtalho = 0;
  qint32 donoId = 0;
  // 0 nothing chosen, 1 folders and separators, 2 shortcuts.
  int tipoNavegador = 0;
  // The shortcut node (> 0), or an application and optionally a table of it (-1: none), within bdSel.
  qint32 atalhoSel = 0;
  int appSel = -1, tabSel = -1;
  QString bdSel;
  // The folder node; a separator of 0 or less filters by the folder alone.
  qint32 pastaSel = 0, separadorSel = 0;
  // Restrict to the navigator's folder (only while it shows folders).
  bool filtraPasta = false;
  QDate dataInicial, dataFinal;
  // The user whose reading rights apply; a document manager reads every document.
  QString utilizador;
  bool gestor = false;
};

// What the opener of an archive window hands it (the host record's shortcut target and record).
struct Abertura {
  bool usoLocal = false, usoAtalho = false, usoTabela = false;
  QString bdUsoLocal, bdAtalho;
  int appAtalho = 0, tabAtalho = 0;
  QString donoAtalho; // the host record's description, the list's title
  qint32 donoId = 0;
  qint32 atalho1 = 0, atalho2 = 0, outroId = 0;
  qint32 pastaId = 0, separadorId = 0;
  QString descPlic;
  bool openAuto = false;
  bool livreDatas = false;
  // The user at work as the document database knows him: his code, whether
  // he manages the archive (reads and changes every document), and the key
  // word the stored user codes are enciphered under (empty: no per-document
  // rights are looked up).
  QString utilizador;
  bool gestorPlic = false;
  QString chaveCodigos;
  // Whether the user holds document-management option n (from 1): 34 create,
  // 35 change, 36 delete documents. Empty: he holds none.
  std::function<bool(int)> opcaoPlic;
};
// Opens a new archive window as the window library installs it (false while
// none is installed: the program runs without the archive).
using Abridor = std::function<bool(const Abertura &, QWidget *dono)>;
Abridor &AbridorJanela();
inline bool AbreArquivador(const Abertura &a, QWidget *dono) {
  return AbridorJanela() && AbridorJanela()(a, dono);
}

// The list's query without WHERE: the documents table, its columns in the
// list's order and ComAtalho (1 for a document linked to some record).
QString SqlLista();
// The expression of ComAtalho, which the view's filters and the printing use for that column.
QString ExpressaoLigado();
// The rows of the list: never a deleted document (StatusPlic -1), the
// documents of the host or the navigator's shortcut choice, those the user
// may read, within the period; the values in the order of their "?".
void CondicaoLista(const Escolha &e, QString &condicao, QVariantList &valores);

// The navigator's rows. Shortcuts: each with its number of documents of the
// period (for a host record, its documents; every shortcut of the host's
// target then, none left out), in the order the tree shows them.
struct LinhaAtalho {
  qint32 idAtalho = 0;
  QString bdAtalho, descAtalho;
  int appAtalho = 0, tabAtalho = 0, nPlic = 0;
};
bool LinhasAtalhos(DbConnection &cn, const Escolha &e, QVector<LinhaAtalho> &linhas, QString &erro);
// Folders and separators with their numbers of documents (folder 0: "S/Pasta").
struct LinhaPasta {
  qint32 idPasta = 0, idSP = 0;
  QString infoPasta, infoSP;
  int conta = 0;
};
bool LinhasPastas(DbConnection &cn, const Escolha &e, QVector<LinhaPasta> &linhas, QString &erro);

// One attachment row as the versions and attachments tab keeps it until the save.
struct LinhaAnexo {
  enum Accao { Inalterado = 0, Novo = 1, Eliminar = 2, Notas = 3 };
  qint32 idAnexo = -1; // -1: added since the list was read
  int accao = Inalterado;
  QString obsAnexo, nomeAnexo, tipoObjAnexo;
  QString ficheiro; // the file on this workstation that holds the contents
  bool zipado = false;
  bool eliminar = false; // the file goes on the window's deletion list
  QString bd;            // the archive database of the contents
};

// The document's contents as the card holds them at its save.
struct ConteudoFicha {
  bool comDocumento = false; // "Documento" ticked
  bool editado = false;      // opened for editing or replaced: read back from the work file
  bool externo = false;      // a file the clerk chose
  bool zipadoLido = false;   // stored compressed when the card was read
  bool compactar = false;    // " Compactar" ticked
  bool eliminarOrigem = false;
  QString ficheiro; // the work file
  QString tipo;     // its extension
  QString bd;       // the archive database (EcrTxt_6); empty: the configured one
  QString pasta;    // the folder of the card's work files
};

// What the window's save hands its steps besides the card's columns.
struct Gravacao {
  ConteudoFicha conteudo;
  bool anexosLidos = false, anexosAlterados = false;
  QVector<LinhaAnexo> anexos;
  // A new document of a window opened on a host record: its links.
  bool ligaNovo = false;
  qint32 atalho = 0, donoId = 0, atalho2 = 0, outroId = 0;
  // Links added in the links tab of a new document (shortcut, record).
  struct Ligacao {
    qint32 idAtalho = 0, idRef = 0;
  };
  QVector<Ligacao> novasLigacoes;
  // The permission mode (3: the document's own grants, written by the permissions step).
  int modoPermissao = 0;
};

// The archive databases the steps will reach, made reachable from `cn`
// before its transaction begins; false with the reason when one cannot be.
bool PreparaBases(DbConnection &cn, const QStringList &bases, const QStringList &configuradas, QString &erro);
// The archive databases a document's rows name (its own, its attachments', its versions').
QStringList BasesDoDocumento(DbConnection &cn, qint32 idPlic);

// The document's row: inserted (its id the insert's) or updated by id.
// `agora` is the server's moment (MomentoServidor) its stamps take.
bool GravaLinha(DbConnection &cn, RegistoDados &r, const QString &utilizador, const QDateTime &agora, QString &erro);
// The saved document's code made its id; an id another document has as its code is refused.
bool GravaCodigo(DbConnection &cn, RegistoDados &r, QString &erro);
// Stores the card's contents in its archive database (nothing unless
// "Documento" is ticked and the contents or their compression changed).
bool GravaConteudo(DbConnection &cn, ClsPlicEditSys &edit, qint32 idPlic, ConteudoFicha &c, const QString &bdPorOmissao,
                   QString &erro);
// The pending attachment actions, in the tab's order; the first failure stops them.
// A new attachment's Registo is the workstation's day `diaPosto`; its
// ControloData and ControloHora the server's moment `servidor`. `avanca` is called once for each row, before it.
bool GravaAnexos(DbConnection &cn, ClsPlicEditSys &edit, qint32 idPlic, const QVector<LinhaAnexo> &linhas,
                 const QString &utilizador, const QDate &diaPosto, const QDateTime &servidor, QString &erro,
                 const std::function<void()> &avanca = {});
// A link of the document to record `idRef` through shortcut `idAtalho` (none
// unless both are above 0), in a savepoint of its own; false when not written.
bool Liga(DbConnection &cn, qint32 idPlic, qint32 idAtalho, qint32 idRef);
// Removes the document, its links, attachments and versions, and their
// contents from the archive databases their rows name, once `quem` proved
// he may delete it. Inside the caller's transaction; false with the reason.
bool EliminarArquivo(DbConnection &cn, qint32 idPlic, const clsPlicPermiUsr::Utilizador &quem, QString &erro);

// What the store's steps work with: the window's contents and permission
// objects, the archive databases configured (the one new contents go to
// first), and what the window hands the save each time (filled before it).
struct ContextoLoja {
  ClsPlicEditSys *edit = nullptr;
  clsPlicPermiUsr *permi = nullptr;
  QString bdDocumentos;
  QStringList bases;
  Gravacao gravacao;
  // The user's rights, asked again on every save (is the record new, its id)
  // and every delete (the document's id); empty: granted.
  std::function<bool(bool novo, qint32 idPlic)> direitoGravar;
  std::function<bool(qint32 idPlic)> direitoEliminar;
  // Whose document rights the store checks besides (the session's user when nobody is named).
  clsPlicPermiUsr::Utilizador quem;
  // One step of the card's progress bar, at each stage of the save; empty: none.
  std::function<void()> avanca;
};
// The refusal of a save or delete the user has no right to.
inline QString TextoSemPermissao() {
  return QStringLiteral("Não tem permissão para esta operação");
}
// The attachment rows of a save's record, under this name (their widths are checked against PlicAnexo).
inline const char *LinhasAnexos = "GridLista_1";
QVector<LinhaAnexo> Anexos(const RegistoDados &r);
// The document register's store: the documents table keyed by IdPlic, its
// row, contents, attachments, links and permissions saved in one transaction,
// its delete removing every part of the document.
RecordStoreConfig Loja(std::shared_ptr<ContextoLoja> c);

// The names a stored content is exported or e-mailed under.
QString NomeDocumento(const QString &nomeFicheiro, qint32 idPlic, const QString &tipo);
QString NomeVersao(const QString &nomeFicheiro, qint32 idPlic, int numVersao, const QString &tipo);
// The name a version is proposed under when exported (its e-mail takes the card's name).
QString NomeVersaoExportada(qint32 idPlic, int numVersao, const QString &tipo);
QString NomeAnexo(const QString &nomeAnexo, qint32 idAnexo, const QString &tipo);

} // namespace Arquivador
