#include "cv08PEApi.h"

namespace cv08PEApi {

namespace {

const char *const Meses[] = {"JAN", "FEV", "MAR", "APR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// Series s at point p: 250 r + 50 (p + 1) + 702 - 140 s, r new for every value,
// drawn series by series and point by point, held in single precision.
Amostra preenche(const QStringList &series, QRandomGenerator &aleatorio) {
  Amostra a;
  a.titulo = QStringLiteral("TITULO PRINCIPAL");
  a.subtitulo = QString::fromUtf8("Sub título");
  for (const char *m : Meses)
    a.dados.pontos << QString::fromLatin1(m);
  a.dados.series = series;
  for (int s = 0; s < series.size(); ++s) {
    QList<Money> v;
    for (int p = 0; p < a.dados.pontos.size(); ++p) {
      const float valor = float(250.0 * aleatorio.generateDouble() + 50.0 * (p + 1) + 702.0 - 140.0 * s);
      v << Money::fromDouble(double(valor));
    }
    a.dados.valores << v;
  }
  return a;
}

} // namespace

Amostra ExemploBarras(QRandomGenerator &aleatorio) {
  Amostra a = preenche({QStringLiteral("2012"), QStringLiteral("2013"), QStringLiteral("2014"), QStringLiteral("2015")},
                       aleatorio);
  a.tituloX = QStringLiteral("Titulo Eixo do X's");
  a.tituloY = QStringLiteral("Titulo Eixo do Y's");
  return a;
}

Amostra ExemploQueijo(QRandomGenerator &aleatorio) {
  return preenche({QString::fromUtf8("Série 1"), QString::fromUtf8("Série 2"), QString::fromUtf8("Série 3"),
                   QString::fromUtf8("Série 4")},
                  aleatorio);
}

} // namespace cv08PEApi
