#pragma once
// The general audit writer: one member per kind of event, each writing one
// record (or, for a user edit, a few) to the audit table on the connection
// the caller hands over. Shows nothing; reports through status() and Message().
#include <QString>

class DbConnection;
class Money;

class clsControloLog {
public:
  DbConnection *AdoCn() const { return m_AdoCn; }
  void setAdoCn(DbConnection *c) { m_AdoCn = c; }
  QString Message() const { return m_Message; }
  bool status() const { return m_status; }

  // Listing saved (1), deleted (2) or changed (3).
  bool LogListagem(qint16 Operacao, qint32 Numero, const QString &Notas, const QString &Observacoes);
  bool LogEspecial(qint16 Operacao, const QString &Notas, const QString &Observacoes);
  bool LogUserAlterouSenha(qint32 UserID, const QString &Notas);
  // Up to five records: the permissions text in four parts of 250 characters
  // and the active and free-password flags with the e-mail address.
  bool LogUserEditar(qint32 UserID, qint16 iAtivo, qint16 iLivre, const QString &sEmail, const QString &sCodUser,
                     const QString &Permissoes);
  bool LogUserEliminado(qint32 UserID, const QString &Notas);

private:
  bool escreve(qint16 local, qint32 idRef, qint16 estado, const QString &desc, const QString &valor,
               const QString &obs);

  DbConnection *m_AdoCn = nullptr;
  bool m_status = false;
  QString m_Message;
};
