#pragma once
// A user of the document database: code, name, the three rights of the
// level code (supervisor, document manager, may annul), the option string
// (one character per option, "1" granted) and the print margins.
#include <QString>

class DbConnection;
class ClsPlicTabelas;

class clsPlicUsr {
public:
  clsPlicUsr() { Iniciar(); }

  QString Mensagem, email, nome, Codigo, Propriedades;
  bool OnLine = false, Reflete = false, AnularDoc = false, Iva = false, RECLASSIFICA = false, Supervisor = false;
  float BottomMargin = 560, TopMargin = 560, RightMargin = 560, LeftMargin = 560;

  bool LogOn() const { return m_logOn; }
  bool GestorPlic() const { return Iva; }
  void Iniciar();
  void LogOff() { Iniciar(); }
  // Decodes a level code: hundreds 1 supervisor, tens 1 document manager,
  // units 1 may annul; any other digit grants nothing.
  bool Permissao(const QString &nivel);
  // Option n (from 1): always for a supervisor, else character n is "1".
  bool PropPlic(int n) const;
  void GuardaValores();
  void ReporValores();
  // Loads the user with that code from the users table reached through
  // `cn`; `chave` is the key word the stored codes are enciphered under.
  // False when there is no row or the level code does not decipher.
  bool GetDados(const QString &codigo, DbConnection &cn, const QString &chave, const ClsPlicTabelas *tabelas = nullptr);
  // Writes the four margins of the user Codigo to the users table reached
  // through `cn`; a failure is told ("FALHA AO ACTUALIZAR DADOS DO
  // UTILIZADOR") and answers false, the object keeping its values.
  bool SaveConfigUsr(DbConnection &cn, const ClsPlicTabelas *tabelas = nullptr);

private:
  bool m_logOn = false;
  struct CopiaDados {
    QString email, nome, Codigo, Propriedades;
    bool OnLine, Reflete, AnularDoc, Iva, RECLASSIFICA, Supervisor, logOn;
    float b, t, r, l;
  } m_copia{};
};
