#pragma once
// The automatic updates of a company-year database, run without a window
// whenever the main window adjusts its menus with a year connected: each is
// an update step with a marker column, run only while the marker is missing,
// in a transaction of its own (MotorActualizacao), so one that commits never
// runs again and one that fails is told and tried again the next time. They
// run on the caller's connection when given one, never reopening it; only the
// 2013 income types open it anew first, with TempoConn.
#include "PassoActualizacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class DbConnection;

class clsActualizaBD {
public:
  clsActualizaBD();
  ~clsActualizaBD();

  QString ConnectionString;
  QString Mensagem;
  int Satus = 0;
  // Time-out of a connection the object opens itself; read back never below 120 seconds.
  int TempoConn() const;
  void setTempoConn(int segundos) { tempoConn_ = segundos; }

  // The updates of FazActualizacaoSS, in their order.
  static const QList<PassoActualizacao> &actualizacoesSS();
  // The official list of the income types that the third update reads, in
  // the program folder: its table Z_TIPOR, columns CODIGO and DESIGNACAO.
  static QString FicheiroTiposRendimento();

  // Runs the due updates in order on `cn` (or a connection of its own when
  // null), stopping at the first that fails. True when none failed.
  bool FazActualizacaoSS(DbConnection *cn);

  // The Segurança Social web-service fields of the employee and the contract
  // type, with the contract modalities and reasons (the official lists the
  // program declares with those tables); marker Funcionario.EnvTWSPessoa.
  static PassoActualizacao webServicesSS();
  bool FazWebServicesSS(DbConnection &cn);
  // The employee's identity-document kind, as the catalogue declares it
  // (default 0), every row set to 0; marker Funcionario.DocIdPessoa. A year
  // whose column was lost after its schema step brought it.
  static PassoActualizacao docIdPessoa();
  bool FazDocIdPessoa(DbConnection &cn);
  // The IRS withholding tables from July 2023 (years from 2023): the tables,
  // the employee's and the slip's IRS situation, the older table choice
  // converted and the first half's slips marked as computed by the older
  // tables; the tables themselves empty (the import of the year's tables
  // fills them). Marker Funcionario.FilhosDefPessoa. An earlier year:
  // nothing.
  static PassoActualizacao novasTabelasIRS(int ano);
  bool FazNovasTabelasIRS(DbConnection *cn, int ano);
  bool FazActDMR2013(DbConnection &cn);
  // The 2013 income types with the pay codes' types and the centres' tax
  // number: the year's update step 57, run on the caller's connection, which
  // it gives back opened anew with TempoConn for both time-outs (kept as it
  // was when it cannot be opened again or has a transaction open); the
  // types it adds are stamped with `Utilizador` and `Dia`, which the caller
  // gives (the logged-in clerk and the database server's day).
  bool FazActFile2013(DbConnection &cn);
  QString Utilizador;
  QDate Dia;
  // The annual declaration's tables brought to the columns of the later file
  // versions as its windows open, on the window's connection: each group of
  // AnualSchema::GruposPosteriores whose marker column is missing is added in a
  // transaction of its own, its columns as the catalogue declares them (a column
  // already there fails the group). A group that fails is undone and told to
  // `falha` with its message and the engine's error; the next groups still run.
  // `grupos`: the first groups only, as a version's window has them (-1 all).
  using FalhaGrupo = std::function<void(const QString &mensagem, const QString &erro)>;
  static void ActualizarTabelasDeclaracao(DbConnection &cn, const FalhaGrupo &falha, int grupos = -1);

  // Notices of progress: the update's title as it begins, its result as it ends.
  std::function<void(int maximo, const QString &titulo)> OnBegin;
  // One notice per statement or group of statements of a committed update.
  std::function<void()> OnExecute;
  // The end of each update with its result, and the end of FazActualizacaoSS
  // with the overall one; there the value a receiver leaves in `status` is
  // the value returned.
  std::function<void(bool &status)> OnStop;
  std::function<void(const QString &info, const QString &msgErro)> OnError;

private:
  // Runs one update when due, with its notices; false when it failed.
  // `comFase`: a failure's Mensagem begins with its phase's word (the
  // automatic updates); without it, the error's description alone and, found
  // done, the beginning told alone (the 2013 income types and declaration
  // tables). `titulo`: the notices' title in place of the update's own, the
  // step then telling its work itself; `inicio` runs once the update is found
  // due, before its transaction.
  bool corre(DbConnection &cn, const PassoActualizacao &p, bool comFase = true, const QString &titulo = QString(),
             const std::function<void()> &inicio = {});
  // A piece of work done, told to OnExecute (the declaration updates that tell their work themselves).
  std::function<void()> feito();
  // The income types brought to the official list of the program folder:
  // the file opened before the transaction, its table copied into a work
  // table inside it, the types rewritten and the missing ones added.
  bool ExecutaTiposRendimento(DbConnection &cn, const PassoActualizacao &p);
  // A failure told: Mensagem, OnError with `info` and the reason, OnStop with False.
  bool falha(const QString &info, const QString &mensagem, const QString &erro);
  // Raises OnStop with `status`; answers what the receiver left in it.
  bool para(bool status);
  int tempoConn_ = 0;
  std::unique_ptr<DbConnection> proprio_;
};
