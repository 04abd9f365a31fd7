#pragma once
// "Exportar dados CSV": the visible columns and rows of a grid written to a
// delimited text file, optionally packed into a ZIP archive and mailed with
// the company's account.
#include <QDialog>
#include <QPointer>

class LayoutGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class frmExportCSV : public QDialog {
  Q_OBJECT
public:
  explicit frmExportCSV(QWidget *pai = nullptr);

  QPointer<LayoutGrid> GridDados;
  QString NomeFicheiro; // proposed name without extension
  bool ok = false;

  // Takes the proposed name (call after setting the members).
  void Prepara();
  // "Confirmar": true when the file (and the mail) went out.
  bool ExportarDados();
  // The file to write, and what was attached (the file or its archive).
  QString FicheiroCSV;
  QString FicheiroAnexo;

  // Controls, by their names (tests drive them).
  QRadioButton *opTodos = nullptr, *opMaximo = nullptr, *opUltimos = nullptr;
  QSpinBox *PagInf = nullptr, *PagSup = nullptr;
  QLineEdit *ecrChar = nullptr, *ListAdress = nullptr;
  QCheckBox *chkNoCab = nullptr, *ChkZIP = nullptr, *chkMail = nullptr;
  QPushButton *Confirmar = nullptr, *Abandonar = nullptr, *BtFile = nullptr;
  QLabel *lblFile = nullptr;

private:
  bool GravaFicheiroCSV();
  bool ComprimeFicheiro();
  bool EnviaFicheiroMail();
  void actualiza();
};
