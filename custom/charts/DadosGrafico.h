#pragma once
// The rows a chart draws: the first column names the points, every further
// column is a series named by its column. The SQL runs on the listing road
// (its own connection, always rolled back) with its values bound.
#include "listings/ExecucaoListagem.h"
#include "platform/sys/Money.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct DadosGrafico {
  QStringList pontos; // the points' labels, trimmed
  QStringList series; // the series' names (columns 2...)
  // valores[s][p]: series s at point p, read as a number to 4 decimals.
  QList<QList<Money>> valores;
  // The sample contents' values as they were drawn, in single precision
  // (precisos[s][p]); where a series has them the chart draws these.
  QList<QList<double>> precisos;
  // The first series' own colours (cores[s] for series s, a pie's slices for
  // the points); the rest, and all when empty, the look's theme colours.
  QList<QColor> cores;
  // The value the chart draws for series s at point p.
  double Valor(int s, int p) const {
    return s < precisos.size() && p < precisos.at(s).size() ? precisos.at(s).at(p) : valores.at(s).at(p).toDouble();
  }

  // The listing context of a chart's run (its "[$$]" lists nothing, as no
  // caller gives a chart a filter).
  static ContextoSqlListagem Contexto(ContextoSqlListagem base);
  // Runs the prepared SQL (markers already replaced by "?") with its values.
  // False with "FALHA AO GERAR GRÁFICO" and the reason when the SQL failed; a
  // text beside the labels reads as 0, and labels alone give no series.
  static bool Carrega(ExecucaoListagem &execucao, const QString &sql, const QVariantList &valores, DadosGrafico &dados,
                      QString &erro);
};
