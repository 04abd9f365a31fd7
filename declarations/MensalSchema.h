#pragma once
// The tables of the monthly declarations: DMR, Segurança Social and insurers' work tables, compensation funds.
#include <QDate>
#include <QString>

class DbConnection;

namespace MensalSchema {
void registerSchema();

// The income types the declaration needs, written into a year database whose TipoRendimento has none (A, A21,
// A22, A23, A20, A30, A2, with their notes), dated `hoje` and signed by `utilizador`, in one transaction; a
// table with rows is left as it is. False with erro: nothing was written.
bool preencheTiposRendimento(DbConnection &cn, const QString &utilizador, const QDate &hoje, QString &erro);
} // namespace MensalSchema
