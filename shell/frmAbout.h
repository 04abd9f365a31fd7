#pragma once
// "Acerca de ...": the application's about box, shown modal over the main window.
#include <QDialog>

class QLabel;

class frmAbout : public QDialog {
  Q_OBJECT
public:
  // titulo: the application title shown in lblTitle.
  explicit frmAbout(const QString &titulo, QWidget *parent = nullptr);
};
