/*
 * Draws scanned pages on paper measured in twips (1440 to the inch), for the screen and for the
 * PDF. Imagem() and ExportaPdf() both go through desenha(), which scales the painter, so positions
 * and sizes stay in twips whatever the output.
 */
#include "ar06Twain.h"

#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {
constexpr double kMargemImagem = 15;     // twips from the paper's corner
constexpr double kFolgaImagem = 100;     // twips the image's frame is smaller than the paper
constexpr int kResolucaoPdf = 150;       // dots per inch of the exported pages
const QRectF kInfo(570, 285, 7500, 270); // the label, twips
} // namespace

// With neither flag set the stamp is still returned; whether the label is drawn depends on
// m_infoVisivel.
QString ar06Twain::TextoInfo(bool utilizadorDataHora, bool notas, const QString &textoNotas, const QString &utilizador,
                             const QDateTime &quando) {
  // The workstation's own short date and time forms.
  const QLocale l = QLocale::system();
  const QString carimbo = utilizador + QLatin1Char(' ') + l.toString(quando.date(), QLocale::ShortFormat) +
                          QLatin1Char(' ') + l.toString(quando.time(), QLocale::LongFormat);
  if (utilizadorDataHora && notas)
    return textoNotas + QStringLiteral(" / ") + carimbo;
  if (notas)
    return textoNotas;
  return carimbo;
}

QStringList ar06Twain::Indice() const {
  QStringList l;
  for (int i = 1; i <= NumPaginas(); ++i)
    l << QStringLiteral("Pag.") + QString::number(i);
  return l;
}

// The index i counts from 0, while the messages give the page number from 1. On failure nothing
// has been drawn and erro holds the reason.
bool ar06Twain::desenha(QPainter &p, int i, double escala, QString &erro) const {
  if (i < 0 || i >= NumPaginas()) {
    erro = QStringLiteral("A página %1 não existe.").arg(i + 1);
    return false;
  }
  QImageReader leitor(m_paginas.at(i));
  // Applies the orientation stored in the image's metadata, so img.size() below is already that of
  // the turned image.
  leitor.setAutoTransform(true);
  const QImage img = leitor.read();
  if (img.isNull()) {
    erro = QStringLiteral("Não foi possível ler a imagem da página %1: %2").arg(i + 1).arg(leitor.errorString());
    return false;
  }
  // The frame as large as the paper: the image scaled into it, proportions kept.
  const QSizeF quadro(Papel().width() - kFolgaImagem, Papel().height() - kFolgaImagem);
  // On paper of 11906 x 16838 the frame is 11806 x 16738; an image of 1240 x 1754 becomes about
  // 11806 x 16700, its width deciding. Small images are enlarged in the same way.
  const QSizeF tam = QSizeF(img.size()).scaled(quadro, Qt::KeepAspectRatio);
  p.save();
  p.scale(escala, escala);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(QPointF(kMargemImagem, kMargemImagem), tam), img);
  if (m_infoVisivel) {
    // The painter draws in twips here: 8 points are 160 of them.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(8 * 20);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(kInfo, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_info);
  }
  p.restore();
  return true;
}

// Gives a null image when the page cannot be drawn. At least one pixel each way is kept, since a
// QImage of size zero could not be painted on.
QImage ar06Twain::Imagem(int i, double escala) const {
  const QSize tam(qMax(1, qRound(Papel().width() * escala)), qMax(1, qRound(Papel().height() * escala)));
  QImage pagina(tam, QImage::Format_RGB32);
  pagina.fill(Qt::white);
  QPainter p(&pagina);
  QString erro;
  if (!desenha(p, i, escala, erro))
    return {};
  return pagina;
}

bool ar06Twain::ExportaPdf(const QString &ficheiro, QString &erro) const {
  if (NumPaginas() == 0) {
    erro = QStringLiteral("Não tem ficheiro para exportar...");
    return false;
  }
  // An earlier export is removed first, so the exists() test at the end can only find the file
  // written now.
  QFile::remove(ficheiro);
  bool ok = true;
  {
    QPdfWriter pdf(ficheiro);
    pdf.setTitle(Titulo());
    // Twenty twips to the point.
    pdf.setPageSize(QPageSize(m_papel / 20.0, QPageSize::Point, QString(), QPageSize::FuzzyMatch));
    // Without margins the painter's origin is the paper's corner, as desenha() expects.
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(kResolucaoPdf);
    QPainter p;
    if (!p.begin(&pdf)) {
      erro = QStringLiteral("Não tem ficheiro para exportar...") + ficheiro;
      return false;
    }
    // 150 / 1440 is about 0.104 dots per twip: 11906 twips become some 1240 dots.
    const double escala = double(kResolucaoPdf) / 1440.0;
    for (int i = 0; i < NumPaginas() && ok; ++i) {
      if (i > 0)
        pdf.newPage();
      ok = desenha(p, i, escala, erro);
    }
    p.end();
  }
  // Reached after the block has ended the painter and destroyed the writer, so the file is closed;
  // a PDF cut short by a failing page is deleted.
  if (!ok || !QFile::exists(ficheiro)) {
    QFile::remove(ficheiro);
    if (erro.isEmpty())
      erro = QStringLiteral("Não tem ficheiro para exportar...") + ficheiro;
    return false;
  }
  return true;
}
