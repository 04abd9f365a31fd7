#pragma once
// What the four slip layouts share: a report over the print job's query,
// read on the job's connection each time the report runs (the preview and
// the PDF writer run it while the connection is open).
#include "platform/report/Report.h"

#include <QVariantList>
#include <QVariantMap>
#include <optional>

class DbConnection;

class RelatorioRecibos : public Report {
public:
  const QString &Consulta() const { return sql_; }
  const QVariantList &Valores() const { return valores_; }
  // The rows the last run read (0 before any run).
  int Linhas() const { return linhas_ ? *linhas_ : 0; }
  // Reads the rows now and keeps them, so that later runs need no connection
  // (a preview lays the report out after its opener has returned). False
  // with Erro() when they cannot be read.
  bool Materializa();
  // Why the last run could not read its rows; empty when it could.
  QString Erro() const { return *erro_; }

protected:
  RelatorioRecibos(DbConnection &cn, QString sql, QVariantList valores);
  std::unique_ptr<ReportCursor> openCursor() override;
  DbConnection &Ligacao() { return *cn_; }

private:
  DbConnection *cn_;
  QString sql_;
  QVariantList valores_;
  std::shared_ptr<int> linhas_ = std::make_shared<int>(0);
  std::shared_ptr<QString> erro_ = std::make_shared<QString>();
  std::optional<QList<QVariantMap>> linhasLidas_;
};
