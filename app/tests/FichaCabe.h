#pragma once
// Whether a record window's card fits the room the main window gives it at
// 1 024 x 768: on every tab, the page needs no scroll bar either way and no
// label shown is cut. The faults come back named by tab and control.
#include "forms/RecordWindow.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <QTabWidget>

namespace fichacabe {

inline QStringList faltas(RecordWindow &w) {
  QStringList f;
  auto *pastas = w.findChild<QTabWidget *>(QStringLiteral("EcrTab"));
  if (!pastas)
    return {QStringLiteral("sem pastas")};
  for (int i = 0; i < pastas->count(); ++i) {
    if (!pastas->isTabVisible(i))
      continue;
    pastas->setCurrentIndex(i);
    QApplication::processEvents();
    const QString nome = pastas->tabText(i);
    QWidget *pagina = pastas->widget(i);
    if (auto *area = qobject_cast<QScrollArea *>(pagina)) {
      const QSize precisa = area->widget()->minimumSizeHint().expandedTo(area->widget()->minimumSize());
      const QSize tem = area->viewport()->size();
      if (precisa.width() > tem.width() || precisa.height() > tem.height())
        f << QStringLiteral("%1: precisa %2x%3, tem %4x%5")
                 .arg(nome)
                 .arg(precisa.width())
                 .arg(precisa.height())
                 .arg(tem.width())
                 .arg(tem.height());
      pagina = area->widget();
    }
    for (const QLabel *l : pagina->findChildren<QLabel *>())
      if (l->isVisible() && !l->text().isEmpty() && !l->wordWrap() && l->sizeHint().width() > l->width())
        f << QStringLiteral("%1: %2 \"%3\" cortada (%4 de %5)")
                 .arg(nome, l->objectName(), l->text())
                 .arg(l->width())
                 .arg(l->sizeHint().width());
  }
  pastas->setCurrentIndex(0);
  return f;
}

} // namespace fichacabe
