#pragma once
// " Gestão de Vistas": saves the current layout of a window's grid as a named
// view, overwrites and renames the view selected in the window's view list, or
// deletes it. The window's view list is refilled and a row selected in it; the
// window applies the chosen view through its own reaction to the selection.
#include <QDialog>
#include <QPointer>
#include <memory>

class DbConnection;
class LayoutGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TabelaVistas;

class frm2004Layout : public QDialog {
  Q_OBJECT
public:
  explicit frm2004Layout(QWidget *parent = nullptr);
  ~frm2004Layout() override;

  // The window's number; setting it also puts the usage number back to 0.
  void setmyIdForm(int id) {
    myIdForm_ = id;
    Uso = 0;
  }
  int myIdForm() const { return myIdForm_; }
  int Uso = 0;
  LayoutGrid *myGrelha = nullptr;
  // The window's view list: each entry shows DescLayout and carries IdLayout as its data.
  QComboBox *myObj = nullptr;
  // Owner code of the views managed; empty: the logged-in user's. Cleared on closing.
  QString LocalUser;
  // Non-zero: the views live in the main database, else in the year's. Cleared on closing.
  int AppStatus = 0;
  // Optional owner whose property "BaseDados" names the database that holds the views.
  QPointer<QObject> Dono;
  bool bFixa = false;
  QString NomeVista;

  void setVistaSYS(bool on);
  bool VistaSYS() const;

  // Runs the opening steps; showing the dialog does it when not done.
  void Carrega();

  // The code of the system views ("VIRI" unless the installation says otherwise).
  static QString CodigoSistema();

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;
  void done(int r) override;

private:
  bool GravaVista(bool bNova);
  void CarregaVistas();
  bool nomeVazio();
  void nova();
  void actualizar();
  void eliminar();
  bool ligado();

  int myIdForm_ = 0;
  bool carregado_ = false;
  bool vistaSys_ = false;
  int idSeleccionado_ = 0;
  std::unique_ptr<DbConnection> cn_;
  std::unique_ptr<TabelaVistas> tabela_;
  QLineEdit *txtVista = nullptr;
  QCheckBox *chkDefault = nullptr;
  QCheckBox *ChkVistaSYS = nullptr;
  QPushButton *botao[4] = {};
};
