#pragma once
// "Posto de Trabalho": the settings of this workstation (background theme,
// limits on open windows, time-outs, mail route, user restriction, office
// versions, picture scale, direct printing, window positions), kept in the
// workstation settings of the application "APP_CV_" + id in three digits.
// Confirming puts them into the running program at once.
#include <QDialog>

class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

class frm2004Posto : public QDialog {
  Q_OBJECT
public:
  explicit frm2004Posto(QWidget *parent = nullptr);
  ~frm2004Posto() override;

  static QStringList Temas();

protected:
  void changeEvent(QEvent *event) override;
  void reject() override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The window's blocks, in the order they are built (the tab order follows it).
  void constroiTema(QGridLayout *fundo);
  void constroiLimites(QGridLayout *fundo);
  void constroiUtilizadores(QGridLayout *fundo);
  void constroiLigacao(QGridLayout *fundo);
  void carregar();
  void gravar();
  void escolheTema(int linha);
  void aplicaLimites();
  void limparPosicoes();
  static void redesenhaFundo();
  // The demonstration spreadsheet "AddressBook.xls" of the program folder.
  static void escreveLivroEnderecos();

  int m_temaInicial = 0;
  QFrame *frFundo;
  QListWidget *ListFundo;
  QSpinBox *ecrVer, *EcrExcel, *NumJanelas, *NumEcras, *TpCmd, *TpConn;
  QCheckBox *ChkPos, *ChkImp, *Check1, *ChkUsr;
  QPushButton *Command1, *OKButton, *CancelButton;
  QLineEdit *EcrOutlook, *EcrUsr;
  QGroupBox *Frame1, *Frame2, *FrUsers;
  QLabel *Label1;
  QRadioButton *OptJan[2], *OptEcra[2];
};
