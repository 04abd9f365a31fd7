#pragma once
// The employees of a company as the document archive knows them: each has a
// document-management id (IdFuncionario of the main database's table
// Pessoa, one row per company and employee), through which documents are
// linked to him whatever the company. The window sets its connection (the
// company's year database), the main database's name, the company's id and
// the user's code, and calls these only while document management is on.
#include <QString>

class DbConnection;
class Relogio;

class ClsPlicQvt {
public:
  void setAdoCn(DbConnection *cn) { m_cn = cn; }
  DbConnection *AdoCn() const { return m_cn; }
  void setMasterBD(const QString &bd) { m_masterBD = bd; }
  QString MasterBD() const { return m_masterBD; }
  void setEmpresaID(qint32 id) { m_empresaID = id; }
  qint32 EmpresaID() const { return m_empresaID; }
  void setErro(qint32 e) { m_erro = e; }
  qint32 Erro() const { return m_erro; }
  // Written into ControloUser of the rows this object adds.
  void setUtilizador(const QString &codigo) { m_utilizador = codigo; }
  void setRelogio(const Relogio *r) { m_relogio = r; }

  // True when the company's employees can be linked to documents: the table
  // is made when missing and, while it is empty, filled with every employee
  // of the company. Otherwise false with the reason in Mensagem(). Called
  // outside any transaction: it makes the main database reachable.
  bool VerificarLigacao();
  // The document-management id of employee `idPessoa`, registering him when
  // he is not yet; 0 when there is no such employee, -1 on failure.
  qint32 ProcuraFuncionarioID(qint32 idPessoa);
  // Refreshes (or makes) the employee's row on the object's connection (and
  // so inside its open transaction) and gives his id; -1 on failure.
  qint32 RegistaFuncionarioID(qint32 idPessoa);
  QString Mensagem() const { return m_mensagem; }
  void setMensagem(const QString &m) { m_mensagem = m; }
  // The main database's table as SQL on the object's connection names it.
  QString TabelaMaster(const QString &tabela, QString *erro = nullptr) const;

private:
  bool CriarTabela();
  bool CarregarFuncionarios(const QString &t);
  qint32 GetFuncionario(qint32 idPessoa);
  bool SaveFuncionario(qint32 idPessoa);
  QString hoje() const;

  DbConnection *m_cn = nullptr;
  QString m_masterBD;
  qint32 m_empresaID = 0;
  qint32 m_erro = 0;
  QString m_mensagem, m_utilizador;
  const Relogio *m_relogio = nullptr;
};
