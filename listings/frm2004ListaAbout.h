#pragma once
// "Acerca de ...": the about box of the listing designer. While it is active the
// general help file is the current one.
#include <QDialog>

class frm2004ListaAbout : public QDialog {
  Q_OBJECT
public:
  explicit frm2004ListaAbout(QWidget *parent = nullptr);

protected:
  void changeEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
};
