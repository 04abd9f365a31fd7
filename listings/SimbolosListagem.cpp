#include "SimbolosListagem.h"

#include <QRectF>
#include <memory>
#include <qrencode.h>
#include <zint.h>

namespace SimbolosListagem {

int Simbologia(int barType) {
  switch (barType) {
  case 1:
    return BARCODE_CODE128;
  case 2:
    return BARCODE_CODE93;
  case 3:
    return BARCODE_CODABAR;
  case 4:
    return BARCODE_C25INTER;
  case 5:
    return BARCODE_MSI_PLESSEY;
  case 6:
    return BARCODE_POSTNET;
  case 7:
    return BARCODE_UPCA;
  case 8:
    return BARCODE_UPCE;
  case 9:
  case 10:
    return BARCODE_EANX;
  case 11:
  case 12:
    return BARCODE_GS1_128;
  case 13:
    return BARCODE_FIM;
  case 14:
    return BARCODE_CODE128B;
  default:
    return BARCODE_CODE39;
  }
}

namespace {

constexpr double TwipsPorMilimetro = 1440.0 / 25.4;

// A rectangle of the symbol's own frame (w x h, before turning) turned by
// r quarter turns anticlockwise, in the frame it turns into.
QRectF roda(const QRectF &q, double w, double h, int r) {
  switch (r) {
  case 1:
    return QRectF(q.top(), w - q.right(), q.height(), q.width());
  case 2:
    return QRectF(w - q.right(), h - q.bottom(), q.width(), q.height());
  case 3:
    return QRectF(h - q.bottom(), q.left(), q.height(), q.width());
  default:
    return q;
  }
}

} // namespace

QList<QRect> Barras(int barType, const QString &dados, const QRect &caixa, bool legenda, bool digitoControlo,
                    QString *erro) {
  return Barras(barType, dados, caixa, legenda, digitoControlo, DisposicaoBarras{}, nullptr, erro);
}

QList<QRect> Barras(int barType, const QString &dados, const QRect &caixa, bool legenda, bool digitoControlo,
                    const DisposicaoBarras &disposicao, QList<LegendaBarras> *textos, QString *erro) {
  QList<QRect> r;
  const QByteArray d = dados.trimmed().toUtf8();
  if (d.isEmpty() || caixa.width() <= 0 || caixa.height() <= 0)
    return r;
  std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> s(ZBarcode_Create(), ZBarcode_Delete);
  s->symbology = Simbologia(barType);
  if (disposicao.ascii39 && s->symbology == BARCODE_CODE39)
    s->symbology = BARCODE_EXCODE39;
  s->show_hrt = legenda ? 1 : 0;
  if (digitoControlo &&
      (s->symbology == BARCODE_CODE39 || s->symbology == BARCODE_EXCODE39 || s->symbology == BARCODE_C25INTER))
    s->option_2 = 1;
  if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(d.constData()), int(d.size())) >= ZINT_ERROR ||
      ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector || s->vector->width <= 0) {
    if (erro)
      *erro = QString::fromUtf8(s->errtxt);
    return r;
  }
  // The symbol's own frame runs along the box, or across it when turned a
  // quarter: stretched over it, or at the module width and bar height the
  // design gives (two units of the symbol to a module).
  const int rodas = qBound(0, disposicao.rotacao, 3);
  const bool deitado = rodas == 1 || rodas == 3;
  const double largo = deitado ? caixa.height() : caixa.width();
  const double alto = deitado ? caixa.width() : caixa.height();
  const double vw = s->vector->width, vh = s->vector->height;
  double fx = largo / vw, fy = alto / vh;
  if (!disposicao.ajustaCaixa) {
    if (disposicao.moduloMilesimas > 0)
      fx = disposicao.moduloMilesimas / 1000.0 * TwipsPorMilimetro / 2;
    if (disposicao.alturaMilesimas > 0 && s->height > 0)
      fy = disposicao.alturaMilesimas / 1000.0 * TwipsPorMilimetro / (2 * s->height);
  }
  const double w = vw * fx, h = vh * fy;
  // The turned symbol placed in the box by its alignment.
  const double bw = deitado ? h : w, bh = deitado ? w : h;
  const double x0 = disposicao.alinhH == 2   ? caixa.left() + caixa.width() - bw
                    : disposicao.alinhH == 1 ? caixa.left() + (caixa.width() - bw) / 2
                                             : caixa.left();
  const double y0 = disposicao.alinhV == 2   ? caixa.top() + caixa.height() - bh
                    : disposicao.alinhV == 1 ? caixa.top() + (caixa.height() - bh) / 2
                                             : caixa.top();
  const auto poe = [&](const QRectF &q) {
    const QRectF v = roda(QRectF(q.x() * fx, q.y() * fy, q.width() * fx, q.height() * fy), w, h, rodas);
    return QRect(qRound(x0 + v.left()), qRound(y0 + v.top()), qMax(1, qRound(v.width())), qMax(1, qRound(v.height())));
  };
  for (const zint_vector_rect *b = s->vector->rectangles; b; b = b->next)
    r << poe(QRectF(b->x, b->y, b->width, b->height));
  if (textos) {
    for (const zint_vector_string *t = s->vector->strings; t; t = t->next) {
      const double tw = t->width > 0 ? t->width : vw;
      const double esquerda = t->halign == 1 ? t->x : t->halign == 2 ? t->x - tw : t->x - tw / 2;
      // From a font's height above the baseline to a third of it below.
      const QRectF q(esquerda, t->y - t->fsize, tw, t->fsize * 4 / 3);
      textos->append({poe(q), QString::fromUtf8(reinterpret_cast<const char *>(t->text)), rodas * 900});
    }
  }
  return r;
}

QList<QRect> ModulosQR(const QString &dados, int nivelCorreccao, const QRect &caixa, QString *erro) {
  QList<QRect> r;
  const QByteArray d = dados.toUtf8();
  if (d.isEmpty() || caixa.width() <= 0 || caixa.height() <= 0)
    return r;
  const QRecLevel nivel = nivelCorreccao == 1   ? QR_ECLEVEL_M
                          : nivelCorreccao == 2 ? QR_ECLEVEL_Q
                          : nivelCorreccao == 3 ? QR_ECLEVEL_H
                                                : QR_ECLEVEL_L;
  std::unique_ptr<QRcode, void (*)(QRcode *)> q(QRcode_encodeString8bit(d.constData(), 0, nivel), QRcode_free);
  if (!q) {
    if (erro)
      *erro = QStringLiteral("O texto não cabe num código QR.");
    return r;
  }
  const int n = q->width;
  const int lado = qMin(caixa.width(), caixa.height());
  const double m = lado / double(n);
  for (int y = 0; y < n; ++y) {
    int x = 0;
    while (x < n) {
      if (!(q->data[y * n + x] & 1)) {
        ++x;
        continue;
      }
      int fim = x;
      while (fim < n && (q->data[y * n + fim] & 1))
        ++fim;
      const int x0 = caixa.left() + qRound(x * m), x1 = caixa.left() + qRound(fim * m);
      const int y0 = caixa.top() + qRound(y * m), y1 = caixa.top() + qRound((y + 1) * m);
      r << QRect(x0, y0, qMax(1, x1 - x0), qMax(1, y1 - y0));
      x = fim;
    }
  }
  return r;
}

} // namespace SimbolosListagem
