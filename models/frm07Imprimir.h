#pragma once
// The document print dialog: how a document is to go out (viewed, printed or
// e-mailed), from which named copy to which, on which printer, and whether
// the means of payment is printed too. The caller sets the inputs, shows it
// modally and reads the results.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

class frm07Imprimir : public QDialog {
  Q_OBJECT
public:
  enum Accoes { Visualizar = 0, Imprimir = 1, Email = 2, Abandonado = 3, EmailDirecto = 4 };
  explicit frm07Imprimir(QWidget *parent = nullptr);

  // --- Inputs.
  QString InfoTxtDoc;
  int Accao = Visualizar;
  int LimiteInf = 1, LimiteSup = 8;
  QString Impressora;
  bool PagCC = false, UsoCC = false, NaoImprimir = false, EmailAuto = false;
  // The installed printers in the system's order and the default one (unset: the system's list).
  QStringList Impressoras;
  QString ImpressoraDefeito;

  // --- Results.
  bool Paginas = false, ImpTes = false;

  static QStringList NomesVias();

  QRadioButton *OptAccao[3];
  // The picture beside each option, and the frame round the chosen one's.
  QToolButton *BtAccao[3];
  QLabel *lblBordas;
  QCheckBox *chkDirecto, *ChkPag, *chkImptes;
  QComboBox *LimInf, *LimSup, *ListaImp;
  QPushButton *Confirmar, *Abandonar;
  QLabel *LblTitulo, *LblPag;
  // The content, centred in the window over its background label.
  QFrame *frFundo;
  QLabel *lblFundo;

  void reject() override;

protected:
  void showEvent(QShowEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void escolhe(int i);
  void moldura();
  void fecha(bool confirma);
  bool m_preparado = false;
};
