#include "SimbolosListagem.h"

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

QList<QRect> Barras(int barType, const QString &dados, const QRect &caixa, bool legenda, bool digitoControlo,
                    QString *erro) {
  QList<QRect> r;
  const QByteArray d = dados.trimmed().toUtf8();
  if (d.isEmpty() || caixa.width() <= 0 || caixa.height() <= 0)
    return r;
  std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> s(ZBarcode_Create(), ZBarcode_Delete);
  s->symbology = Simbologia(barType);
  s->show_hrt = legenda ? 1 : 0;
  if (digitoControlo && (s->symbology == BARCODE_CODE39 || s->symbology == BARCODE_C25INTER))
    s->option_2 = 1;
  if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(d.constData()), int(d.size())) >= ZINT_ERROR ||
      ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector || s->vector->width <= 0) {
    if (erro)
      *erro = QString::fromUtf8(s->errtxt);
    return r;
  }
  const double fx = caixa.width() / double(s->vector->width);
  const double fy = caixa.height() / double(s->vector->height);
  for (const zint_vector_rect *b = s->vector->rectangles; b; b = b->next)
    r << QRect(caixa.left() + qRound(b->x * fx), caixa.top() + qRound(b->y * fy), qMax(1, qRound(b->width * fx)),
               qMax(1, qRound(b->height * fy)));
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
