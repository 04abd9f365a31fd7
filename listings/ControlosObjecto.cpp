#include "ControlosObjecto.h"

#include "SimbolosListagem.h"

namespace ControlosObjecto {

Qt::Alignment alinhamento(const ObjectoListagem &o) {
  const Qt::Alignment h = o.alinhH == 1 ? Qt::AlignRight : o.alinhH == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
  const Qt::Alignment v = o.alinhV == 1 ? Qt::AlignVCenter : o.alinhV == 2 ? Qt::AlignBottom : Qt::AlignTop;
  return h | v;
}

// The object's font, colours, borders, alignment, angle and growth.
void aplicaAspecto(ReportControl &c, const ObjectoListagem &o) {
  c.font = QFont(o.letra);
  c.font.setPointSizeF(o.tamanhoDezMilesimos / 10000.0);
  c.font.setBold(o.negrito);
  c.font.setItalic(o.italico);
  c.font.setUnderline(o.sublinhado);
  c.font.setStrikeOut(o.riscado);
  c.foreColor = o.cor;
  c.backColor = o.transparente ? QColor() : o.corFundo;
  c.borders = o.bordas ? ReportControl::AllBorders : ReportControl::NoBorder;
  c.alignment = alinhamento(o);
  c.angle = o.rotacao * 10;
  c.wordWrap = true;
  // A label named "...GROW" and a field of a column "...GROW" take the
  // lines their text needs; a column "NOGROW..." never does.
  const QString grow = o.campo.isEmpty() ? o.nome.trimmed().toUpper() : o.campo.toUpper();
  c.canGrow = grow.endsWith(QLatin1String("GROW")) && !o.campo.toUpper().startsWith(QLatin1String("NOGROW"));
}

// The bars or modules of an element's symbol, drawn after the band's other
// controls; a barcode also on its box's background, framed when the object
// has borders, with its text in the object's font.
void desenhaSimbolo(ReportSection &s, const ObjectoListagem &o, const QString &controlo, bool qr, const QRect &caixa,
                    const QString &dados) {
  QList<SimbolosListagem::LegendaBarras> legendas;
  QList<QRect> r;
  if (qr)
    r = SimbolosListagem::ModulosQR(dados, o.errorCorrectionLevel, caixa);
  else {
    // The barcode's turn, its module width and bar height unless fitted
    // to its box, its place in the box (left, centre or right), its
    // full-ASCII Code 39.
    SimbolosListagem::DisposicaoBarras disp;
    disp.rotacao = o.barRotacao;
    disp.ajustaCaixa = o.matchFrame;
    disp.moduloMilesimas = o.dimXMilesimas;
    disp.alturaMilesimas = o.barHeightMilesimas;
    disp.alinhH = o.alinhH == 0 ? 0 : o.alinhH == 1 ? 2 : 1;
    disp.alinhV = o.alinhV;
    disp.ascii39 = o.c39Ascii;
    r = SimbolosListagem::Barras(o.barType, dados, caixa, o.showDesc, o.checkDigit, disp, &legendas);
  }
  int k = 0;
  const auto junta = [&](ReportControl b) {
    if (s.controls.size() >= s.controls.capacity())
      return; // never move the controls the totals point at
    b.name = PrefixoSimbolo + controlo + QLatin1Char('.') + QString::number(k++);
    s.controls.append(b);
  };
  if (!qr && !r.isEmpty()) {
    // Under the bars, the box in the background colour, framed when the
    // object has borders.
    ReportControl fundo;
    fundo.kind = ReportControl::Kind::Rect;
    fundo.rect = caixa;
    fundo.backColor = o.corFundo;
    fundo.borders = o.bordas ? ReportControl::AllBorders : ReportControl::NoBorder;
    junta(fundo);
  }
  for (const QRect &q : r) {
    ReportControl b;
    b.kind = ReportControl::Kind::Rect;
    b.rect = q;
    b.backColor = o.cor;
    junta(b);
  }
  for (const SimbolosListagem::LegendaBarras &l : legendas) {
    // The human-readable text in the object's font and colour.
    ReportControl c = ReportControl::label(QString(), l.caixa, l.texto);
    aplicaAspecto(c, o);
    c.backColor = QColor();
    c.borders = ReportControl::NoBorder;
    c.alignment = Qt::AlignCenter;
    c.angle = l.angulo;
    c.wordWrap = false;
    c.canGrow = false;
    junta(c);
  }
}

} // namespace ControlosObjecto
