#pragma once
// The company's row of the main database (Empresas), from which a new declaration takes its declarant's data:
// the tax office, the manager's and the accountant's tax numbers.
#include "platform/db/DbConnection.h"

#include <QString>
#include <QStringList>

namespace DadosEmpresa {

// The columns asked of the row of that company code in the main database (its connection string and time-outs
// given by the caller), each trimmed; empty ones when it has no such row. False, with the error, when the main
// database cannot be opened or read (a company table or a column missing included).
bool le(const QString &ligacao, const DbTimeouts &tempos, const QString &codigo, const QStringList &colunas,
        QStringList &valores, QString &erro);

} // namespace DadosEmpresa
