#pragma once

// What the viewer's window, its grid, its edits and its commands share.

#include <QRegularExpression>
#include <QString>

namespace frm06VerListagemInterno {

inline const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

inline bool ehNome(const QString &t) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return re.match(t).hasMatch();
}

} // namespace frm06VerListagemInterno
