#pragma once
// The views step run when the working year is saved. This program makes no
// view in a year database: the step only checks that the database can be
// reached, which the caller reports.
#include <QString>
#include <memory>

class DbConnection;

class cls2004GabViews {
public:
  cls2004GabViews();
  ~cls2004GabViews();

  // Opens the class's connection (closing one already open). False with
  // MsgErro "(CTB) - Falha ao criar Ligação para VIEWS na Base de Dados."
  // followed by a carriage return and the reason in parentheses.
  bool OpenViews(const QString &ligacao);
  // Makes the views of an application in the connected database; none for
  // any application of this program, so true without touching it.
  bool CriarViews(qint64 appId);

  QString MsgErro() const { return m_MsgErro; }
  void setMsgErro(const QString &m) { m_MsgErro = m; }

private:
  std::unique_ptr<DbConnection> m_cn;
  QString m_MsgErro;
};
