#pragma once
// The engine of the listing manager: the listing's rights rows, the
// single-listing file and its import, the test run of SQL in the editor and
// the "#SL:" text of a listing's SQL. No window here: the manager's windows
// and the tests call it with their connection and their user.
#include "platform/db/DbConnection.h"
#include "platform/report/DefinitionContainer.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace GestorListagens {

// --- Rights --------------------------------------------------------------

// The right of the menu entry "L&istagens Personalizadas": managing,
// importing and exporting listings.
inline constexpr int DireitoGestao = 2;

// The codes of the users granted the listing (UserLista), in code order.
QStringList Autorizados(DbConnection &cn, int numero, QString *erro = nullptr);
// Rewrites the listing's rights rows: none when it is for every user, one per
// code otherwise. Runs inside the caller's transaction.
bool GravaAutorizados(DbConnection &cn, int numero, bool paraTodos, const QStringList &codigos, QString &erro);
// The active users of the main database, in code order.
QStringList UtilizadoresActivos(DbConnection &principal, QString *erro = nullptr);

// --- The single-listing file ---------------------------------------------

// The ending of a single-listing file. A design file of the page designer and
// a grid view file both end in ".CFS"; the three are told apart by the kind
// written inside them, never by the name.
inline const QString ExtensaoListagem = QStringLiteral(".cfS");

enum class TipoFicheiro { Listagem, Desenho, VistaGrelha, Desconhecido };
// The kind a file's bytes hold (a damaged or foreign file: Desconhecido).
TipoFicheiro TipoDe(const QByteArray &conteudo);

struct FicheiroListagem {
  DefinitionContainer definicao; // band and object records, styles and the property record
};
// The file's bytes (the definition container as it writes itself), and back
// (a file of another kind, or damaged: nullopt with the reason in Portuguese).
QByteArray Escreve(const FicheiroListagem &f);
std::optional<FicheiroListagem> Le(const QByteArray &conteudo, QString &erro);
// Written under a temporary name and renamed when whole.
bool GravaFicheiro(const QString &caminho, const FicheiroListagem &f, QString &erro);
std::optional<FicheiroListagem> LeFicheiro(const QString &caminho, QString &erro);

// --- Import ----------------------------------------------------------------

bool ExisteListagem(DbConnection &cn, int numero, bool &existe, QString &erro);

struct Importacao {
  int numero = 0;
  bool existia = false;
  bool versaoAnterior = false;
};
// Writes the file's listing as a row of Listagens, in one transaction: a row
// of that number is replaced whole or kept whole. The UserLista rows are
// never touched; a new listing is for every user (TodosListagem 1) and one
// already there keeps its TodosListagem. The rights the file carries are not
// taken. ControloData and Registo take `hoje`.
bool Importa(DbConnection &cn, FicheiroListagem f, const QString &utilizador, const QDate &hoje, Importacao &r,
             QString &erro);

// --- Packs -----------------------------------------------------------------

// A pack holds many listings: the project's own pack file (".qvp"), written
// and read here, or an older pack in an Access file, read through mdb-export.
// Writing an Access file is not done.
struct ListagemPack {
  int numero = 0;
  QString descricao;
  QVariantMap colunas;  // the row's columns but its definition
  QByteArray definicao; // ConfListagem as the pack holds it
};
// The listings of the database, in number order (number and name).
QList<ListagemPack> ListagensDaBase(DbConnection &cn, QString &erro);
// Writes the chosen listings (whole rows, definition included) as a pack file.
bool ExportaPack(DbConnection &cn, const QList<int> &numeros, const QString &caminho, QString &erro);
// The listings of a pack file (of the project's own form, or an Access file).
// `semTabela`, when given, tells whether the failure was a file without the
// listings table.
std::optional<QList<ListagemPack>> LePack(const QString &caminho, QString &erro, bool *semTabela = nullptr);
// In one transaction: the working listings of the chosen numbers deleted, then
// the pack's listings of those numbers written (the rights of a listing stay);
// a definition this program cannot read refuses the whole import, naming it.
bool ImportaPack(DbConnection &cn, const QList<ListagemPack> &pack, const QList<int> &numeros, QString &erro);

// --- The program's own listings -------------------------------------------

// The pack of the listings the program's menus run (17000 absences by
// employee, 12000 insurers, 16000 the year's holidays, 15000 holidays and
// absences in a period), shipped inside the program: the pack import reads it
// by this path as it reads a file.
QString PackPadrao();
// Writes into the year database the listings of that pack it lacks, in one
// transaction (inside the caller's when there is one); a listing of one of
// those numbers already there stays as it is.
bool InstalaPadrao(DbConnection &cn, QString &erro);

// --- Test run of SQL ------------------------------------------------------

struct ResultadoTeste {
  QStringList colunas;
  QList<QVariantList> linhas;
};
// Runs the statement inside a transaction that is always rolled back, so the
// database is left as it was; a statement that would end that transaction is
// refused, not run. `tempos` are the connection and command time-outs of the run.
bool ExecutaTeste(DbConnection &cn, const QString &sql, ResultadoTeste &r, QString &erro,
                  const DbTimeouts &tempos = {});

// --- "#SL:" text ------------------------------------------------------------

// The SQL as "#SL:" lines, CR LF after each, in the system's 8-bit code page.
QByteArray TextoSL(const QString &sql);
// The SQL lines of such a text (the prefix in any case), each followed by CR LF.
QString LeTextoSL(const QByteArray &conteudo);

} // namespace GestorListagens
