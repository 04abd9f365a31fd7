#pragma once
// The SQL dialect of the log-in: the words that differ between engines, as
// the rest of the program has always read them. Kind 1 is the embedded SQLite
// file database; every other kind (2, 3) is the PostgreSQL server.
#include "platform/db/DbDialect.h"

#include <QString>

class cls2004MotorSQL {
public:
  void Iniciar(int tipoMotor);

  QString Juntar() const { return m_Juntar; }
  void setJuntar(const QString &v) { m_Juntar = v; }
  QString Meio() const { return m_Meio; }
  void setMeio(const QString &v) { m_Meio = v; }
  QString PrimaryKey() const { return m_PrimaryKey; }
  void setPrimaryKey(const QString &v) { m_PrimaryKey = v; }
  int SQLTypeEngine() const { return m_SQLTypeEngine; }
  void setSQLTypeEngine(int v) { m_SQLTypeEngine = v; }
  QString TypeDouble() const { return m_TypeDouble; }
  void setTypeDouble(const QString &v) { m_TypeDouble = v; }
  QString TypeInteger() const { return m_TypeInteger; }
  void setTypeInteger(const QString &v) { m_TypeInteger = v; }
  QString TypeLong() const { return m_TypeLong; }
  void setTypeLong(const QString &v) { m_TypeLong = v; }
  QString TypeText() const { return m_TypeText; }
  void setTypeText(const QString &v) { m_TypeText = v; }

  // The engine's own dialect hooks, for code written for both engines.
  DbDialect Dialecto() const { return DbDialect::ofEngineKind(m_SQLTypeEngine); }

private:
  QString m_Juntar, m_Meio, m_PrimaryKey, m_TypeDouble, m_TypeInteger, m_TypeLong, m_TypeText;
  int m_SQLTypeEngine = 0;
};
