#include "RecordWindowTextos.h"

#include "RecordWindow.h"

#include <QAction>
#include <QToolButton>

namespace RecordWindowTextos {

void AplicaTextosBarra(RecordWindow &w, const QHash<QString, QString> &textos) {
  for (auto it = textos.cbegin(); it != textos.cend(); ++it) {
    if (it.key() == QLatin1String("OPGRELHA")) {
      if (auto *b = w.findChild<QToolButton *>(it.key())) {
        b->setText(*it);
        b->setToolTip(*it);
      }
      continue;
    }
    if (QAction *a = w.Tecla(it.key())) {
      a->setText(*it);
      a->setToolTip(*it);
    }
  }
}

void AplicaTextosBarra(RecordWindow &w, const std::vector<TeclasBarra::Tecla> &dicas) {
  QHash<QString, QString> textos;
  for (const TeclasBarra::Tecla &t : dicas)
    textos.insert(QString::fromLatin1(t.chave), QString::fromUtf8(t.dica));
  AplicaTextosBarra(w, textos);
}

} // namespace RecordWindowTextos
