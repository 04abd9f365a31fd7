#pragma once
// The user logged in at this workstation: identity, the six level flags, the
// permission string of the company in use and the print margins. One object
// for the session (atual(): the program's runs one; a test's its own), made on
// the first read; windows read it, the log-in and the choice dialogs fill it.
#include "core/clsPlicUsr.h"

#include <QString>

class cls2004UserGab {
public:
  static cls2004UserGab &atual();
  // The session's started again from a fresh object.
  static void repor();

  // Length of a permission string; numbers 0 to 87 are in use.
  static constexpr int TamanhoPermissoes = 500;

  QString CodeErro() const { return m_CodeErro; }
  bool GestorPlic() const { return m_GerirDoc && m_plic.GestorPlic(); }
  bool UsePlic() const { return m_GerirDoc; }
  bool GerirDoc() const { return m_GerirDoc; }
  void setGerirDoc(bool v) { m_GerirDoc = v; }
  QString email() const { return m_email; }
  void setemail(const QString &v) { m_email = v; }
  QString Propriedades() const { return m_Propriedades; }
  void setPropriedades(const QString &v) { m_Propriedades = v; }
  // The document-management option string of the user.
  void setPropriedadesPlic(const QString &v) { m_plic.Propriedades = v; }
  // The document-management user, filled by ConnectarUser.
  const clsPlicUsr &Plic() const { return m_plic; }
  int UserID() const { return m_UserID; }
  void setUserID(int v) { m_UserID = v; }
  float BottomMargin() const { return m_BottomMargin; }
  void setBottomMargin(float v) { m_BottomMargin = v; }
  float TopMargin() const { return m_TopMargin; }
  void setTopMargin(float v) { m_TopMargin = v; }
  float RightMargin() const { return m_RightMargin; }
  void setRightMargin(float v) { m_RightMargin = v; }
  float LeftMargin() const { return m_LeftMargin; }
  void setLeftMargin(float v) { m_LeftMargin = v; }
  bool Activo() const { return m_Activo; }
  void setActivo(bool v) { m_Activo = v; }
  bool AlterarSenha() const { return m_AlterarSenha; }
  void setAlterarSenha(bool v) { m_AlterarSenha = v; }
  bool TodasEmp() const { return m_TodasEmp; }
  void setTodasEmp(bool v) { m_TodasEmp = v; }
  bool CfgEmp() const { return m_CfgEmp; }
  void setCfgEmp(bool v) { m_CfgEmp = v; }
  bool CfgAno() const { return m_CfgAno; }
  void setCfgAno(bool v) { m_CfgAno = v; }
  QString nome() const { return m_nome; }
  void setnome(const QString &v) { m_nome = v; }
  QString Codigo() const { return m_Codigo; }
  void setCodigo(const QString &v);
  bool Supervisor() const { return m_Supervisor; }
  void setSupervisor(bool v) { m_Supervisor = v; }
  bool RECLASSIFICA() const { return m_RECLASSIFICA; }
  void setRECLASSIFICA(bool v) { m_RECLASSIFICA = v; }
  bool Reflete() const { return m_Reflete; }
  void setReflete(bool v) { m_Reflete = v; }
  // The permission string of the company in use.
  QString Permissoes() const { return m_Permissoes; }

  // Sets the flags from the clear level-flag string. Always true.
  bool RegistarPermissao(const QString &sCod);
  void GuardaValores();
  void ReporValores();
  // Stores the four margins in the user's row of the main database.
  bool SaveConfigUsr();
  // Permission number Accao in the company in use: a supervisor has all;
  // otherwise character Accao + 1 of the permission string must be "1".
  bool Autoriza(int Accao) const;
  // Loads the permission string of company IDEmp (see the source for the
  // default-row rule). False means the user may not enter the company.
  bool LoadAutorizacoes(int IDEmp);
  bool StatusProp(int n) const;
  // Document-management option n (from 1) is open to the user.
  bool PropPlic(int n) const;
  // Checks the user's row in the document database bDados on the server of
  // sconn and fills the document-management user. False with CodeErro():
  // "#??#" no row, "#CV#" empty options, "#CS#" control value mismatch,
  // "#NI#" level not decipherable, "#ER#" unexpected failure.
  bool ConnectarUser(const QString &sconn, const QString &bDados);

private:
  struct Valores {
    QString Codigo, nome, email, Permissoes;
    bool Supervisor = false, TodasEmp = false, Activo = false, AlterarSenha = false, CfgAno = false, CfgEmp = false,
         RECLASSIFICA = false, Reflete = false, GerirDoc = false;
    float LeftMargin = 560, TopMargin = 560, BottomMargin = 560, RightMargin = 0;
    int UserID = 0;
  };

  QString m_Codigo, m_nome, m_email, m_Propriedades, m_CodeErro;
  int m_UserID = 0;
  bool m_Supervisor = false, m_Activo = false, m_TodasEmp = false, m_CfgEmp = false, m_CfgAno = false,
       m_GerirDoc = false, m_Reflete = false, m_RECLASSIFICA = false, m_AlterarSenha = false;
  float m_LeftMargin = 560, m_TopMargin = 560, m_BottomMargin = 560, m_RightMargin = 0;
  QString m_Permissoes = QString(TamanhoPermissoes, QLatin1Char('0'));
  // The user as the document management sees it.
  clsPlicUsr m_plic;
  Valores m_guardado;
};
