#pragma once
// The picture of a slip's state (0 open, 1 processed, 2 closed) in the slip
// lists, the slip card and the change of a slip's employee; none for another
// state. Made once, so that every place shows the same pictures.
#include <QApplication>
#include <QIcon>
#include <QStyle>

namespace frmRecibos {

inline QIcon ImagemEstado(int estado) {
  if (estado < 0 || estado > 2 || !qApp)
    return QIcon();
  static const QIcon imagens[] = {QApplication::style()->standardIcon(QStyle::SP_DialogOpenButton),
                                  QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton),
                                  QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton)};
  return imagens[estado];
}

// The picture of a computed line's kind (0 remuneration, 1 discount); none for another kind.
inline QIcon ImagemTipoLinha(int tipo) {
  if (tipo < 0 || tipo > 1 || !qApp)
    return QIcon();
  static const QIcon imagens[] = {QApplication::style()->standardIcon(QStyle::SP_ArrowUp),
                                  QApplication::style()->standardIcon(QStyle::SP_ArrowDown)};
  return imagens[tipo];
}

} // namespace frmRecibos
