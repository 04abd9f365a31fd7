#pragma once
// The entity picker of a listing parameter (frm20Seltem), opened from the
// parameter's picker definition (RotinasParametros.h).
#include "RotinasParametros.h"

class DbConnection;
class QWidget;

namespace CV2004RotinasBase {

// Opens the picker for parameter n and answers the chosen value, or the
// current value when the parameter has no picker or nothing was chosen.
QString EscolheValorParametro(DbConnection &ligacao, const QVector<SeleccaoParametro> &registos, int parametro,
                              const QString &valorActual, QWidget *dono = nullptr);

} // namespace CV2004RotinasBase
