#pragma once
// The start's check that a chart can be drawn on this workstation: a window
// holding a chart, shown for the instant before its timer hides it.
#include <QDialog>

class QChartView;

class frm08GrafValida : public QDialog {
  Q_OBJECT
public:
  explicit frm08GrafValida(QWidget *pai = nullptr);
  // True once the window and its chart were made.
  bool Resposta = false;

private:
  QChartView *m_grafico = nullptr;
};
