#pragma once
// The small dialog with which the day-based windows choose what they show:
// one of the year's processing periods or, when the caller allows it, a free
// range of dates. On OK it fills the caller's period object; it writes
// nothing to the database.
#include <QDialog>

class clsPeriodo;
class DbConnection;
class LayoutGrid;
class QCheckBox;
class QDateEdit;
class QFrame;
class QPushButton;

class frmSelPeriodo : public QDialog {
  Q_OBJECT
public:
  explicit frmSelPeriodo(QWidget *parent = nullptr);

  DbConnection *AdoCn = nullptr;
  clsPeriodo *Periodo = nullptr;
  QString Titulo;
  bool OkResult = false;
  bool DatasOFF = false;

  // Lists the periods and puts the list on the caller's period.
  void Iniciar();

  LayoutGrid *GridEX1 = nullptr;
  QFrame *frData = nullptr;
  QCheckBox *chkDatas = nullptr;
  QDateEdit *EsqData = nullptr;
  QDateEdit *DirData = nullptr;
  QPushButton *botao[2] = {};

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void showEvent(QShowEvent *e) override;

private:
  void CarregaPeriodos();
  void PosicionaPeriodo();
  void MudaLinha(int linha);
  void AplicaDoDia();
  void AceitaSeleccao();
  void Cancela();
  void Tecla(const QString &chave);
  bool iniciado_ = false;
};
