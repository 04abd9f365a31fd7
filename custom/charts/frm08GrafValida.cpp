/*
 * Puts a one-point scatter chart in a frameless dialog one pixel in size, notes in Resposta
 * whether the view's chart holds a series, and starts a 10 ms single-shot timer that hides the
 * dialog once an event loop runs.
 */
#include "frm08GrafValida.h"

#include <QChart>
#include <QChartView>
#include <QScatterSeries>
#include <QTimer>
#include <QVBoxLayout>

frm08GrafValida::frm08GrafValida(QWidget *pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frm08GrafValida"));
  setWindowFlag(Qt::FramelessWindowHint);
  auto *l = new QVBoxLayout(this);
  auto *c = new QChart;
  auto *pontos = new QScatterSeries;
  pontos->append(0, 0);
  c->addSeries(pontos);
  c->createDefaultAxes();
  m_grafico = new QChartView(c, this);
  m_grafico->setObjectName(QStringLiteral("PesgoLite1"));
  l->addWidget(m_grafico);
  resize(1, 1);
  Resposta = m_grafico->chart() && !m_grafico->chart()->series().isEmpty();
  auto *t = new QTimer(this);
  t->setObjectName(QStringLiteral("Timer1"));
  t->setInterval(10);
  t->setSingleShot(true);
  connect(t, &QTimer::timeout, this, &QDialog::hide);
  t->start();
}
