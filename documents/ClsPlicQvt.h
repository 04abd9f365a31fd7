#pragma once
// The employees of a company as the document archive knows them: each has a
// document-management id in the main database's employee table, through
// which documents are linked to him. The window sets its connection, the main
// database's name and the company's id, and calls these only while document
// management is on.
#include <QString>

class DbConnection;

class ClsPlicQvt {
public:
  void setAdoCn(DbConnection *cn) { m_cn = cn; }
  DbConnection *AdoCn() const { return m_cn; }
  void setMasterBD(const QString &bd) { m_masterBD = bd; }
  QString MasterBD() const { return m_masterBD; }
  void setEmpresaID(qint32 id) { m_empresaID = id; }
  qint32 EmpresaID() const { return m_empresaID; }

  // True when the company's employees can be linked to documents; otherwise
  // false with the reason in Mensagem().
  bool VerificarLigacao();
  // The document-management id of employee `idPessoa`, registering him when
  // he is not yet; -1 after telling the user.
  qint32 ProcuraFuncionarioID(qint32 idPessoa);
  // Refreshes (or makes) the employee's row of the archive on the object's
  // connection and gives his id; -1 after telling the user.
  qint32 RegistaFuncionarioID(qint32 idPessoa);
  QString Mensagem() const { return m_mensagem; }

private:
  DbConnection *m_cn = nullptr;
  QString m_masterBD;
  qint32 m_empresaID = 0;
  QString m_mensagem;
};
