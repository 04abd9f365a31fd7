#pragma once
// What a window's side bar draws: each group opened in turn, each item as
// "group/item icon-key" followed by "shared" when its button shows the main
// window's shared picture of that key, "own" when it shows another picture,
// nothing when it shows none.
#include "core/CV2004RotinasFormsBarra.h"
#include "platform/widgets/ButtonBar.h"

#include <QCoreApplication>
#include <QStringList>
#include <QToolButton>

#include <string>

namespace imagensbarra {

inline QStringList ImagensDaBarra(ButtonBar &barra, const QStringList &grupos) {
  const QString aberto = barra.currentGroup();
  QStringList r;
  for (const QString &g : grupos) {
    barra.setCurrentGroup(g);
    // The buttons of the earlier drawing go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const ButtonBarGroup *grupo = barra.group(g);
    if (!grupo) {
      r << g + QStringLiteral(" missing");
      continue;
    }
    for (const ButtonBarItem &i : grupo->items) {
      QString linha = g + QLatin1Char('/') + i.key + QLatin1Char(' ') + i.iconKey;
      const auto *b = barra.findChild<QToolButton *>(ButtonBar::itemButtonName(g, i.key));
      if (!b)
        linha += QStringLiteral(" no button");
      else if (!b->icon().isNull())
        linha += b->icon().cacheKey() == CV2004RotinasForms::BarImgGlobal().value(i.iconKey).cacheKey()
                     ? QStringLiteral(" shared")
                     : QStringLiteral(" own");
      r << linha;
    }
  }
  barra.setCurrentGroup(aberto);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return r;
}

// Lines as one text, so that a difference prints readably.
inline std::string Linhas(const QStringList &l) {
  return l.join(QLatin1Char('\n')).toStdString();
}

} // namespace imagensbarra
