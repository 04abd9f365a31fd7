#pragma once
// The progress window of long operations: a small modeless window with one
// bar that the caller advances step by step.
#include <QDialog>
#include <QString>

class QProgressBar;

class frm2004Barra : public QDialog {
  Q_OBJECT
public:
  explicit frm2004Barra(QWidget *parent = nullptr);

  QString myCaption; // when not blank at load, it becomes the caption

  void setTitulo(const QString &titulo);
  // The bar runs from 0 to maximo.
  void setMaximo(int maximo);
  // Adds n to the bar (never beyond its maximum) and brings the window forward.
  void Avanca(int n);

  QProgressBar *barra() const { return m_barra; }

  void setVisible(bool visible) override;

private:
  QProgressBar *m_barra;
  bool m_carregado = false;
};
