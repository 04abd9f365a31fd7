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
// How a barcode sits in its box. As it stands, stretched over the whole box.
struct DisposicaoBarras {
  int rotacao = 0;            // 0 to 3: turned 0, 90, 180 or 270 degrees anticlockwise
  bool ajustaCaixa = true;    // stretched over the box, whatever the sizes below
  int moduloMilesimas = 0;    // the narrowest bar's width, thousandths of a millimetre (0: the box's)
  int alturaMilesimas = 0;    // the bars' height, thousandths of a millimetre (0: the box's)
  int alinhH = 0, alinhV = 0; // 0 left, 1 centre, 2 right; 0 top, 1 centre, 2 bottom
  bool ascii39 = false;       // Code 39 in its full-ASCII form
};
// A piece of the human-readable text of a barcode: its box and its angle
// (tenths of a degree anticlockwise), turned with the bars.
struct LegendaBarras {
  QRect caixa;
  QString texto;
  int angulo = 0;
};
// The bars of the data in that symbology; empty (with the reason) when the data
// cannot be encoded. `legenda` adds the human-readable text under the bars,
// told in `textos`.
QList<QRect> Barras(int barType, const QString &dados, const QRect &caixa, bool legenda, bool digitoControlo,
                    QString *erro = nullptr);
QList<QRect> Barras(int barType, const QString &dados, const QRect &caixa, bool legenda, bool digitoControlo,
                    const DisposicaoBarras &disposicao, QList<LegendaBarras> *textos, QString *erro = nullptr);
// The dark modules of a QR code, row runs merged, in the largest square the box holds.
QList<QRect> ModulosQR(const QString &dados, int nivelCorreccao, const QRect &caixa, QString *erro = nullptr);

} // namespace SimbolosListagem
