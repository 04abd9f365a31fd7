#pragma once
// The totals of a processed slip (its ResumoRecibo row), read and written
// directly: the correction a supervisor makes when a slip's summary must
// differ from what processing computed. The write is one transaction that
// holds the slip's period first; a slip without a summary (never processed)
// has no totals to change.
#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <QVector>

class DbConnection;

namespace TotaisRecibo {

// The summary columns the window edits, in its order, with their captions.
const QStringList &Colunas();
const QStringList &Legendas();

struct Totais {
  int idRecibo = 0;
  int numero = 0;
  int estado = 0;
  QString codPessoa, nomePessoa;
  QVector<Money> valores; // by Colunas()
};

// The slip of that number with its totals; false with the message when it
// does not exist or has no summary.
bool Le(DbConnection &cn, int numero, Totais &t, QString &erro);
// Writes the totals in one transaction; false with the message, nothing written.
bool Grava(DbConnection &cn, const Totais &t, QString &erro);

} // namespace TotaisRecibo
