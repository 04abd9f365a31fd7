#pragma once
// Barcodes and QR codes of the listings as vectors: the dark bars and modules
// of a symbol as rectangles fitted into a box (twips), which the report draws
// as filled rectangles at any resolution.
#include <QList>
#include <QRect>
#include <QString>

namespace SimbolosListagem {

// The barcode symbologies of a listing's design, 0 Code 39 to 14 Code 128 set A.
int Simbologia(int barType);
// The bars of the data in that symbology; empty (with the reason) when the data
// cannot be encoded. `legenda` adds the human-readable text under the bars.
QList<QRect> Barras(int barType, const QString &dados, const QRect &caixa, bool legenda, bool digitoControlo,
                    QString *erro = nullptr);
// The dark modules of a QR code, row runs merged, in the largest square the box holds.
QList<QRect> ModulosQR(const QString &dados, int nivelCorreccao, const QRect &caixa, QString *erro = nullptr);

} // namespace SimbolosListagem
