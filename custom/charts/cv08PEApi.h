#pragma once
// The sample content the chart manager's card shows before a chart is drawn
// from its own SQL: four series over the twelve months, random values around
// a rising line, with the sample's titles.
#include "DadosGrafico.h"

#include <QRandomGenerator>

namespace cv08PEApi {

struct Amostra {
  DadosGrafico dados;
  QString titulo, subtitulo, tituloX, tituloY;
};

// The graph's sample: series "2012" to "2015", months "JAN" to "DEZ", axis titles.
Amostra ExemploBarras(QRandomGenerator &aleatorio = *QRandomGenerator::global());
// The pie's sample: series "Série 1" to "Série 4" over the same months.
Amostra ExemploQueijo(QRandomGenerator &aleatorio = *QRandomGenerator::global());
// The small sales samples: "Vendas de material" (series "2012" to "2015" over
// "Jan" to "Dez", the graph's rule) and "Vendas por Cidade" (five products
// over twelve cities, r1 + 5 r2, the first product's fourth city 0).
Amostra VendasMaterial(QRandomGenerator &aleatorio = *QRandomGenerator::global());
Amostra VendasPorCidade(QRandomGenerator &aleatorio = *QRandomGenerator::global());

} // namespace cv08PEApi
