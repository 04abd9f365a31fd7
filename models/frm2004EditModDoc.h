#pragma once
// "Tipo de Modelo de Documento": the model type of a new model or of the one
// being edited, short or page pay slip. The opener sets `Modelo` to the
// current type and shows it modally; afterwards `Modelo` holds the type chosen
// (10 or 11), or -1 when the dialog was cancelled.
#include <QDialog>

class QRadioButton;

class frm2004EditModDoc : public QDialog {
  Q_OBJECT
public:
  explicit frm2004EditModDoc(QWidget *parent = nullptr);

  int Modelo = 10;
  QRadioButton *optModelo[4];

  // Esc and the close box cancel as "Cancel" does.
  void reject() override;

protected:
  void showEvent(QShowEvent *e) override;
  void changeEvent(QEvent *e) override;
};

// "Acerca de ...": the model editor's about box, its background picture
// stretched over the whole window.
class frm2004EditAbout : public QDialog {
  Q_OBJECT
public:
  explicit frm2004EditAbout(QWidget *parent = nullptr);

  class QLabel *imgFundo = nullptr;

protected:
  void changeEvent(QEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
};
