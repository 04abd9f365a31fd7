#pragma once
// The tables of the annual declaration of income and withholding, in its file versions.
#include <QStringList>

namespace AnualSchema {
void registerSchema();
// The columns of that table that came after the oldest file version; a year
// database holding the oldest tables gets them added.
QStringList ColunasPosteriores(const QString &tabela);
} // namespace AnualSchema
