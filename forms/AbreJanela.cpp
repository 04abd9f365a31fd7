// Opening a registered window: the one part of the registry that makes a
// window, so the registry itself (classes, demands, the user's facts) stays
// in the engine, where the record store checks its rights.
#include "RegistoJanelas.h"

#include "core/RotinasMensagem.h"

#include <QWidget>

namespace RegistoJanelas {

QWidget *abre(const QString &classe, QWidget *pai) {
  const Fabrica cria = fabrica(classe);
  if (!cria) {
    CV2004RotinasBase::Mensagem(TextoIndisponivel(), CV2004RotinasBase::TituloMensagem(), 1, 0, pai);
    return nullptr;
  }
  if (!permitido(classe)) {
    CV2004RotinasBase::Mensagem(TextoSemPermissao(), CV2004RotinasBase::TituloMensagem(), 4, 0, pai);
    return nullptr;
  }
  QWidget *w = cria(pai);
  if (w && w->objectName().isEmpty())
    w->setObjectName(classe);
  return w;
}

} // namespace RegistoJanelas
