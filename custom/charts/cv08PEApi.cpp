#include "cv08PEApi.h"

namespace cv08PEApi {

namespace {

const char *const Meses[] = {"JAN", "FEV", "MAR", "APR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// Series s at point p: 250 r + 50 (p + 1) + 702 - 140 s, r new for every value,
// drawn series by series and point by point, held in single precision.
float regraA(QRandomGenerator &aleatorio, int s, int p) {
  return float(250.0 * aleatorio.generateDouble() + 50.0 * (p + 1) + 702.0 - 140.0 * s);
}

// r1 + 5 r2, the two drawn in that order.
float regraB(QRandomGenerator &aleatorio, int, int) {
  const double r1 = aleatorio.generateDouble();
  const double r2 = aleatorio.generateDouble();
  return float(r1 + 5.0 * r2);
}

// Every value of the series over the points by `regra`, series by series and
// point by point, drawn as the rule gives it in single precision.
void valores(Amostra &a, QRandomGenerator &aleatorio, float (*regra)(QRandomGenerator &, int, int)) {
  for (int s = 0; s < a.dados.series.size(); ++s) {
    QList<Money> v;
    QList<double> exactos;
    for (int p = 0; p < a.dados.pontos.size(); ++p) {
      const float x = regra(aleatorio, s, p);
      v << Money::fromDouble(double(x));
      exactos << double(x);
    }
    a.dados.valores << v;
    a.dados.precisos << exactos;
  }
}

Amostra preenche(const QStringList &series, QRandomGenerator &aleatorio) {
  Amostra a;
  a.titulo = QStringLiteral("TITULO PRINCIPAL");
  a.subtitulo = QString::fromUtf8("Sub título");
  for (const char *m : Meses)
    a.dados.pontos << QString::fromLatin1(m);
  a.dados.series = series;
  valores(a, aleatorio, regraA);
  // Series 0 to 3 in half-transparent red, cyan, yellow and green (alpha, red, green, blue).
  for (const auto &c :
       {QColor(198, 0, 0, 128), QColor(0, 198, 198, 128), QColor(198, 198, 0, 128), QColor(0, 198, 0, 128)})
    a.dados.cores << c;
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

Amostra VendasMaterial(QRandomGenerator &aleatorio) {
  Amostra a;
  a.titulo = QStringLiteral("Vendas de material");
  a.tituloX = QString::fromUtf8("Mês");
  a.tituloY = QStringLiteral("Quantidade");
  a.dados.series = {QStringLiteral("2012"), QStringLiteral("2013"), QStringLiteral("2014"), QStringLiteral("2015")};
  for (const char *m : {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Oct", "Nov", "Dez"})
    a.dados.pontos << QString::fromLatin1(m);
  valores(a, aleatorio, regraA);
  return a;
}

Amostra VendasPorCidade(QRandomGenerator &aleatorio) {
  Amostra a;
  a.titulo = QStringLiteral("Vendas por Cidade");
  a.dados.series = {QStringLiteral("DVDs"), QStringLiteral("USB"), QStringLiteral("PCs"), QStringLiteral("HD"),
                    QStringLiteral("Mouse")};
  for (const char *c : {"Coimbra", "Lisboa", "Porto", "Viseu", "Aveiro", "Leiria", "Faro", "Elvas", "Èvora", "Setúbal",
                        "Santarém", "Guarda"})
    a.dados.pontos << QString::fromUtf8(c);
  valores(a, aleatorio, regraB);
  a.dados.valores[0][3] = Money();
  a.dados.precisos[0][3] = 0.0;
  return a;
}

} // namespace cv08PEApi
