#pragma once
// What the pay-slip window's declaration and its card's part
// (PainelRecibos) share.
#include "DireitoRecibos.h"

#include <QString>

namespace frmRecibos::Interno {

inline constexpr int kDireitoRecibos = DireitoRecibos::Numero;
inline const QString kTitulo = QStringLiteral("Recibos");
inline const QString kFormatoValor = QStringLiteral("#,##0.00");

// The tabs of the card.
inline const QString PastaRemuneracoes = QStringLiteral("Remunerações");
inline const QString PastaDescontos = QStringLiteral("Descontos Não Oficiais");
inline const QString PastaFuncionario = QStringLiteral("Funcionário ");

// The key of a line grid's column: its number as text.
inline QString chave(int coluna) {
  return QString::number(coluna);
}

} // namespace frmRecibos::Interno
