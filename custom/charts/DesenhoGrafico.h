#pragma once
// A chart drawn from its rows in its look: "3D-xy" as bars (or lines, when the
// look asks for them) with the point labels along X, "Queijo" as one pie per
// series side by side, the points its slices. The viewer and the manager's
// card samples draw through here.
#include "AspectoGrafico.h"
#include "DadosGrafico.h"

class QChart;

namespace DesenhoGrafico {

// A new chart (the caller owns it) of the rows `d`, of type `tipo` (0 the
// graph, any other the pie), titled `titulo`, in the look `a`; a subtitle,
// when given, is drawn on a line of its own under the title.
QChart *Novo(const DadosGrafico &d, int tipo, const AspectoGrafico &a, const QString &titulo,
             const QString &subtitulo = QString());

} // namespace DesenhoGrafico
