#pragma once
// User screens kept in Ecran and carried in screen files. A screen of type t
// (0 the extra fields of a host window, 1 a free screen) and number n is the
// row NumEcran n (1 to 4 for the host windows; 10000 + the code for a free
// screen) with its definition block in ObjEcran. A screen file (.CFE) is the
// program's own versioned document holding the row's header and the block,
// written under a temporary name and renamed when whole.
#include "Cls06EFObjCampo.h"

#include <QString>

class DbConnection;

namespace ArquivoEcran {

inline constexpr int VersaoFicheiro = 1;
QString TipoFicheiro();

// The NumEcran of a screen: the host's number for type 0, 10000 + code for type 1.
int NumeroEcran(int tipo, int numero);

// Reads the row of NumEcran; false with erro (empty: no such row). A row holding no definition is no
// screen that can be read: false with its reason, its type given.
bool Le(DbConnection &cn, int numEcran, Cls06EFObjCampo &def, int &tipo, QString &erro);
// Writes the screen (its old row deleted and the new one added) in one
// transaction, stamped with the day and `utilizador`; the definition checked
// first. A row the number has, from whichever workstation, is replaced.
bool Grava(DbConnection &cn, int tipo, int numEcran, const Cls06EFObjCampo &def, const QString &utilizador,
           QString &erro);

bool Exporta(const QString &caminho, int tipo, int numEcran, const Cls06EFObjCampo &def, QString &erro);
// False with a Portuguese message for a file of another kind or version,
// damaged or truncated, or whose definition cannot run.
bool Importa(const QString &caminho, int &tipo, int &numEcran, Cls06EFObjCampo &def, QString &erro);

} // namespace ArquivoEcran
