// Placeholder bodies until the dialog service lands.
#include "RotinasMensagem.h"

namespace CV2004RotinasBase {
bool Mensagem(const QString &, const QString &, int, int, QWidget *, int, int) { return false; }
bool MostraErro(QString &, int, int, const QString &) { return false; }
void MostraAjuda(QWidget *, int, QString &) {}
} // namespace CV2004RotinasBase
