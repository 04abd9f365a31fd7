#pragma once
// The twin dialogs that set a grid's levels: up to four rows, each a column
// and a direction, written straight into the grid's group levels or sort keys
// on "&Aplicar". The group and sort dialogs differ only in the switches below.
#include <QDialog>
#include <QVector>

class LayoutGrid;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class GridLevelsDialog : public QDialog {
  Q_OBJECT
public:
  enum class Levels { Groups, Sorts };

  // The grid whose columns are offered and whose levels are set.
  LayoutGrid *grid = nullptr;

  // Fills the rows from the grid; showing the dialog does it when not done.
  void Carrega();

protected:
  GridLevelsDialog(Levels levels, const QString &caption, const QString &heading, const QString &firstRow,
                   QWidget *parent);
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  // Called after the levels were written.
  virtual void aplicado() {}

private:
  bool oferecida(int index) const;
  void aplicar();
  void limpar();

  Levels levels_;
  bool carregado_ = false;
  QGroupBox *FrCampo[4] = {};
  QComboBox *cbField[4] = {};
  QRadioButton *OptOrd[8] = {};
  QPushButton *botao[3] = {};
};
