#pragma once
// A connection closed and opened again in place: the same DbConnection
// object, which its holders (a window's store, lists and fields) keep
// reaching, on the database it was opened on, with other time-outs.
#include "DbConnection.h"

namespace DbReabertura {

// What holds a statement of its own on the connection is told to let go
// first (DbConnection::aoFechar); the old handle is left idle or closed. A
// connection with a transaction open or another database attached, or one
// that cannot be opened again, stays open as it was: false with the reason
// in *erro.
bool reabre(DbConnection &cn, const DbTimeouts &tempos, QString *erro = nullptr);

} // namespace DbReabertura
