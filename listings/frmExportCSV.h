#pragma once
// "Exportar dados CSV": the visible columns and rows of a grid written to a
// delimited text file, optionally packed into a ZIP archive and handed to
// the user's mail client.
#include "frm07Export.h"

#include <QDialog>
#include <QPointer>

class LayoutGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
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
  // The message's To, Cc and Bcc lists, which the address book edits.
  Cls07Email Mail;

  // Controls, by their names (tests drive them).
  QRadioButton *opTodos = nullptr, *opMaximo = nullptr, *opUltimos = nullptr;
  QSpinBox *PagInf = nullptr, *PagSup = nullptr;
  QLineEdit *ecrChar = nullptr;
  QListWidget *ListAdress = nullptr;
  QCheckBox *chkNoCab = nullptr, *ChkZIP = nullptr, *chkMail = nullptr;
  QPushButton *Confirmar = nullptr, *Abandonar = nullptr, *BtFile = nullptr, *btAdress = nullptr;
  QLabel *lblFile = nullptr;
  // The writing in hand, with its share done.
  QProgressBar *Barra = nullptr;

private:
  bool GravaFicheiroCSV();
  bool ComprimeFicheiro();
  bool EnviaFicheiroMail();
  void actualiza();
  void passo(int percentagem, const QString &legenda);
};
