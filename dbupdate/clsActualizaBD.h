#pragma once
// The automatic updates of a company-year database, run without a window
// whenever the main window adjusts its menus with a year connected: each is
// an update step with a marker column, run only while the marker is missing,
// in a transaction of its own (MotorActualizacao), so one that commits never
// runs again and one that fails is told and tried again the next time. They
// run on the caller's connection when given one, never reopening it.
#include "PassoActualizacao.h"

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

  // Runs the due updates in order on `cn` (or a connection of its own when
  // null), stopping at the first that fails. True when none failed.
  bool FazActualizacaoSS(DbConnection *cn);

  // Notices of progress: the update's title as it begins, its result as it ends.
  std::function<void(int maximo, const QString &titulo)> OnBegin;
  std::function<void(bool status)> OnStop;
  std::function<void(const QString &info, const QString &msgErro)> OnError;

private:
  int tempoConn_ = 0;
  std::unique_ptr<DbConnection> proprio_;
};
