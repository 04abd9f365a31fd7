/*
 * Builds a Qt chart from the loaded rows in a fixed order: series and axes first, then the theme,
 * then the rows' own colours, and last the legend, animation and title. The type and the look's
 * line flag pick one of three builders, which add their series to the chart and so hand it their
 * ownership. The colours must follow the theme, because setting a theme recolours the series
 * already present.
 */
#include "DesenhoGrafico.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QValueAxis>

namespace DesenhoGrafico {

namespace {

// Points are placed at X = 0, 1, 2 and so on, their index in the rows, since a line series takes
// numbers and not labels.
void linhas(QChart &c, const DadosGrafico &d, const AspectoGrafico &a) {
  for (int s = 0; s < d.series.size(); ++s) {
    auto *l = new QLineSeries;
    l->setName(d.series.at(s));
    for (int p = 0; p < d.pontos.size(); ++p)
      l->append(p, d.Valor(s, p));
    l->setPointLabelsVisible(a.rotulos);
    c.addSeries(l);
  }
  // The default axes are derived from the series present, so this has to come after the loop that
  // adds them.
  c.createDefaultAxes();
  for (QAbstractAxis *eixo : c.axes(Qt::Horizontal))
    eixo->setTitleText(a.tituloX);
  for (QAbstractAxis *eixo : c.axes(Qt::Vertical))
    eixo->setTitleText(a.tituloY);
}

// All the sets go into a single bar series, which groups them by category; value p of each set
// stands over label p of the category axis, so the rows' order must be kept in both.
void barras(QChart &c, const DadosGrafico &d, const AspectoGrafico &a) {
  auto *serie = new QBarSeries;
  for (int s = 0; s < d.series.size(); ++s) {
    auto *b = new QBarSet(d.series.at(s));
    for (int p = 0; p < d.valores.at(s).size(); ++p)
      *b << d.Valor(s, p);
    serie->append(b);
  }
  serie->setLabelsVisible(a.rotulos);
  c.addSeries(serie);
  auto *eixoX = new QBarCategoryAxis;
  eixoX->append(d.pontos);
  eixoX->setTitleText(a.tituloX);
  c.addAxis(eixoX, Qt::AlignBottom);
  serie->attachAxis(eixoX);
  auto *eixoY = new QValueAxis;
  eixoY->setTitleText(a.tituloY);
  c.addAxis(eixoY, Qt::AlignLeft);
  serie->attachAxis(eixoY);
}

// One pie per series, in the order of the columns, each the width of its
// share of the chart; the legend names the slices once.
void queijos(QChart &c, const DadosGrafico &d, const AspectoGrafico &a) {
  const int n = int(d.series.size());
  for (int s = 0; s < n; ++s) {
    auto *tarte = new QPieSeries;
    tarte->setName(d.series.at(s));
    for (int p = 0; p < d.pontos.size(); ++p)
      tarte->append(d.pontos.at(p), d.Valor(s, p));
    tarte->setLabelsVisible(a.rotulos);
    // Each pie is centred in its own n-th of the width: three series give centres at 1/6, 1/2 and
    // 5/6 with size 0.3, while a single one sits at 0.5 with size 0.7, the cap. With no series the
    // loop never runs and nothing is divided by zero.
    tarte->setHorizontalPosition((s + 0.5) / n);
    tarte->setPieSize(qMin(0.7, 0.9 / n));
    c.addSeries(tarte);
    if (s > 0)
      for (QLegendMarker *m : c.legend()->markers(tarte))
        m->setVisible(false);
  }
}

} // namespace

QChart *Novo(const DadosGrafico &d, int tipo, const AspectoGrafico &a, const QString &titulo,
             const QString &subtitulo) {
  auto *c = new QChart;
  if (tipo != 0)
    queijos(*c, d, a);
  else if (a.linhas)
    linhas(*c, d, a);
  else
    barras(*c, d, a);
  c->setTheme(QChart::ChartTheme(qBound(0, a.tema, 7)));
  // The rows' own colours over the theme's.
  if (!d.cores.isEmpty())
    for (QAbstractSeries *serie : c->series()) {
      // Each line is a series of its own, so its colour index is its place in the chart; bars and
      // pies are indexed by set and by slice instead.
      if (auto *l = qobject_cast<QLineSeries *>(serie)) {
        const qsizetype s = c->series().indexOf(serie);
        if (s < d.cores.size())
          l->setColor(d.cores.at(s));
      } else if (auto *b = qobject_cast<QBarSeries *>(serie)) {
        for (qsizetype s = 0; s < b->barSets().size() && s < d.cores.size(); ++s)
          b->barSets().at(s)->setColor(d.cores.at(s));
      } else if (auto *t = qobject_cast<QPieSeries *>(serie)) {
        for (qsizetype p = 0; p < t->slices().size() && p < d.cores.size(); ++p)
          t->slices().at(p)->setColor(d.cores.at(p));
      }
    }
  c->legend()->setVisible(a.legenda);
  // The order of this table is the meaning of posicaoLegenda: 0 top, 1 bottom, 2 right, 3 left.
  static const Qt::Alignment lados[] = {Qt::AlignTop, Qt::AlignBottom, Qt::AlignRight, Qt::AlignLeft};
  c->legend()->setAlignment(lados[qBound(0, a.posicaoLegenda, 3)]);
  c->setAnimationOptions(a.animacao ? QChart::SeriesAnimations : QChart::NoAnimation);
  // The chart's title is HTML: the subtitle goes on the line below.
  c->setTitle(subtitulo.isEmpty() ? titulo : titulo + QStringLiteral("<br>") + subtitulo);
  return c;
}

} // namespace DesenhoGrafico
