#pragma once
// The update steps both update windows share, as one object with the common
// frame of the update objects (connection string, time-out, message, events):
// the grid views, listings, charts and e-mail lists (the windows' own steps,
// run on the object's own connection), the users' columns and the accounting
// items, each with the check that tells whether a database still needs it.
// A step runs whole in one transaction under the database's lock
// (MotorActualizacao), adds only what is missing and never drops a column or
// table that is there, so a failed step leaves the database as it was.
#include "PassoActualizacao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DbConnection;

class cls08AltBD {
public:
  // The database the steps work on: the main database or a company-year one.
  explicit cls08AltBD(DatabaseKind kind = DatabaseKind::CompanyYear);
  ~cls08AltBD();

  QString ConnectionString;
  // Failure text; only the accounting-item steps write it.
  QString Mensagem;
  int Satus = 0;
  // Time-out of the object's own connection; read back never below 120 seconds, and kept so.
  int TempoConn();
  void setTempoConn(int segundos) { tempoConn_ = segundos; }
  // The connection the steps work on, made with the object and not open
  // (null). A caller may put one in its place; each step, and each item check
  // given no connection, closes it and opens it anew on ConnectionString with
  // TempoConn's time-outs. It stays open after the step.
  std::unique_ptr<DbConnection> AdoCn;

  std::function<void(int maximo, const QString &mensagem)> OnBegin;
  std::function<void()> OnExecute;
  std::function<void(bool status)> OnStop;
  std::function<void(const QString &info, const QString &msgErro)> OnError;

  bool FazActLayout(const QString &designacao);
  bool FazActCriarGraficos(const QString &designacao);
  bool FazActCriarListaEmial(const QString &designacao);
  // The four listings tables (Listagens, Mapas, ListaMapas, ListaCFG) that the
  // database holds, brought to the 2006 form with their older listings
  // converted; true with no notice when it holds none of them. A connection
  // that cannot be prepared is shown in the error dialog.
  bool FazActListagens(const QString &designacao);
  // The users' active and free-password flags (1 on every user, and 1 by
  // default), e-mail address and notes (500 wide), where the table lacks
  // them. The stored passwords are not touched: they are salted
  // hashes, and one still in the older ciphered form becomes a hash at its
  // user's next log-in.
  bool FazActUtilizadores(const QString &designacao);
  // The accounting items (ContaItem) and the four item references of the accounts (Conta.IdQ1Conta ...).
  bool FazActItensMaster(const QString &designacao);
  bool FazActContaItem(const QString &designacao);

  // True while the database lacks the step's marker column (or its table, or
  // the probe cannot be made); they never fail.
  bool NecessitaActLayout(DbConnection &cn);
  bool NecessitaActListagens(DbConnection &cn);
  bool NecessitaActListaProd(DbConnection &cn);
  bool NecessitaActGraficos(DbConnection &cn);
  bool NecessitaActListaEmail(DbConnection &cn);
  bool NecessitaActDadosUsr(DbConnection &cn);
  // Given no connection, these probe on the object's own, opened anew.
  bool NecessitaActItensMaster(DbConnection *cn = nullptr);
  bool NecessitaActContaItem(DbConnection *cn = nullptr);

  // The steps as data, for their catalogues.
  static PassoActualizacao utilizadores();
  static PassoActualizacao itensMaster();
  static PassoActualizacao contaItem();
  // The company-year catalogue with the accounting items, which only these steps bring.
  static const SchemaCatalogue &catalogoItens();
  // The main database's catalogue with the users' columns as the users step adds them.
  static const SchemaCatalogue &catalogoUtilizadores();

private:
  DbConnection *prepara(QString &erro);
  bool corre(const SchemaCatalogue &cat, const PassoActualizacao &p, const QString &designacao, int execucoes,
             bool comMensagem, const QList<int> &posicoes = {});
  // The same on a connection already prepared (null: the failure to open it, erro).
  // `anuncia`: the step's own notices once it committed, before its last stop
  // (the listings step's per table); without it, OnBegin with the designation first.
  // `posicoes`, where given, places the OnExecute events in the step: its
  // first count before the transaction, each next one after the step's
  // operation of that order, inside the transaction; without it the
  // `execucoes` events come after the commit.
  bool correEm(DbConnection *cn, const QString &erro, const SchemaCatalogue &cat, const PassoActualizacao &p,
               const QString &designacao, int execucoes, bool comMensagem, const std::function<void()> &anuncia = {},
               const QList<int> &posicoes = {});
  const PassoActualizacao *passoDe(int indiceAno, int indicePrincipal) const;
  bool correPasso(int indiceAno, int indicePrincipal, const QString &designacao, const QList<int> &posicoes);
  DatabaseKind kind_;
  int tempoConn_ = 0;
};
