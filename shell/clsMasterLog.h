#pragma once
// Audit records of the log-ins and log-offs (and listing changes) in the
// audit table InfoBase of the main database, on a connection the caller
// hands over. The writer shows nothing: it reports through status() and
// Message(), and callers go on whatever the result.
#include <QString>

class DbConnection;
class Money;
struct TableDef;

class clsMasterLog {
public:
  bool status() const { return m_status; }
  QString Message() const { return m_Message; }
  DbConnection *AdoCn() const { return m_AdoCn; }
  void setAdoCn(DbConnection *c) { m_AdoCn = c; }

  bool LogListagem(qint16 Operacao, qint32 Numero, const QString &Notas, const QString &Observacoes);
  bool LogUserIN(qint32 UserID, qint32 EmpID, const QString &AnoWork);
  bool LogUserOUT(qint32 UserID, qint32 EmpID, const QString &AnoWork);

  // The log-off record of the current user when the main window is left: on
  // a connection of its own to the main database, with the working company
  // and year. A failure is shown ("LOGOFF USER") and the log-off goes on.
  static bool RegistaSaida();

  // The audit table, as the main and year databases declare it.
  static TableDef Tabela();

  // Writes one record of the audit table (shared with the general writer).
  static bool Escreve(DbConnection *c, qint16 local, qint32 idRef, qint16 estado, const QString &desc,
                      const QString &valor, const QString &obs, bool &status, QString &message);

private:
  DbConnection *m_AdoCn = nullptr;
  bool m_status = false;
  QString m_Message;
};
