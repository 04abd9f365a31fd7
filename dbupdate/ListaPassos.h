#pragma once
// The update steps the update windows offer: the series that declare most of
// them, with the few this list declares itself, and the main database's.
#include "PassoActualizacao.h"

#include <QList>

namespace PassosActualizacao {
// The steps of a company-year database and of the main database, in index order.
const QList<PassoActualizacao> &de(DatabaseKind kind);
} // namespace PassosActualizacao
