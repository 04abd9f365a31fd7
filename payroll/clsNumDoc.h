#pragma once
// A document number of month and sequence, nine characters: "03-000041".
#include <QString>
#include <QVariantList>

class DbConnection;

class clsNumDoc {
public:
  bool Vazio(const QString &sNum) const { return sNum == inicial_; }
  QString Inicial() const { return inicial_; }
  void setInicial(const QString &v) { inicial_ = v; }
  QString Convertido() const { return convertido_; }
  void setConvertido(const QString &v) { convertido_ = v; }
  QString Actual() const { return actual_; }
  void setActual(const QString &v);
  // Computes, stores and returns the number that follows the current one.
  QString Seguinte();
  void setSeguinte(const QString &v) { seguinte_ = v; }
  // The current number from the first row of the query (its field MaxNum);
  // without a row, month nMes and sequence 000000. False when the query fails.
  bool LastNum(DbConnection &cn, const QString &sql, int nMes, int numDiario, const QVariantList &params = {});

private:
  QString inicial_ = QStringLiteral("  -      ");
  QString actual_ = QStringLiteral("  -      ");
  QString convertido_;
  QString seguinte_;
};
