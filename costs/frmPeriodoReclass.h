#pragma once
// The period picker of the reclassified slips ("Seleccionar Período"): the
// year's processing periods, each with its count of reclassified slips in all
// and by state (open, processed, closed). "OK" loads the chosen period into
// the caller's period object; "Cancelar" leaves it as it was. It writes
// nothing.
#include <QDialog>

class clsPeriodo;
class DbConnection;
class LayoutGrid;
class QLabel;
class QPushButton;

class frmPeriodoReclass : public QDialog {
  Q_OBJECT
public:
  explicit frmPeriodoReclass(QWidget *parent = nullptr);
  // Offers the picker to the windows of other modules (EscolhaPeriodo), under its class name.
  static void Regista();

  DbConnection *AdoCn = nullptr;
  clsPeriodo *Periodo = nullptr;
  bool OkResult = false;

  // Lists the periods with their counts and puts the list on the caller's period.
  void CarregarPeriodos();
  // The style of a count cell: "COMRECIBOS" or "SEMRECIBOS" for the total of
  // a period with or without slips, "INDEFINIDO" for a state count of none,
  // empty for a cell drawn in its row's colours.
  static QString EstiloCelula(const QString &coluna, int valor);

  LayoutGrid *GridEX1 = nullptr;
  QLabel *lblTitulo = nullptr;
  QPushButton *botao[2] = {};

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void showEvent(QShowEvent *e) override;
  bool eventFilter(QObject *obj, QEvent *e) override;

private:
  void AceitarPeriodo();
  bool teclas(QKeyEvent *k);
  bool carregado_ = false;
};
