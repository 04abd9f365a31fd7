#pragma once
// "Análise Mensal de Absentismo": a period with slips and an issue date, and
// the absenteeism map of that period previewed or printed.
#include <QWidget>
#include <memory>

class DbConnection;
class QComboBox;
class QDateEdit;
class QFrame;
class QLineEdit;
class QPrinter;
class QPushButton;
class QToolBar;
class Report;

class frmImpResumoFaltas : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmImpResumoFaltas";
  explicit frmImpResumoFaltas(QWidget *parent = nullptr);
  ~frmImpResumoFaltas() override;
  static void Regista();

  // Preview (false) or print (true) the map of the chosen period.
  void EmiteMapa(bool directo);
  // The report of the chosen period (null, after a message, without one).
  std::shared_ptr<Report> CriaMapa();
  // The chosen period's map printed on `impressora` (false, after a message, when it could not be).
  bool Imprime(QPrinter &impressora);

  QComboBox *EcrCombo = nullptr;
  QLineEdit *dtinf = nullptr, *dtsup = nullptr;
  QDateEdit *DataEmi = nullptr;
  QPushButton *botao[3] = {};
  QToolBar *TBar = nullptr; // VISUALIZAR, IMPRIMIR, ZOOM, SAIR
  QFrame *Frame1 = nullptr; // the frame that holds the dialog's controls

  // Its natural size when the main window's area holds it in both
  // directions, centred there; maximised otherwise (also the key ZOOM).
  void Centrar();
  QSize TamanhoNormal() const { return tamanho_; }

protected:
  void showEvent(QShowEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  // Enter moves to the next field; Escape puts the focus on "&Fechar" without closing.
  void keyPressEvent(QKeyEvent *e) override;

private:
  QSize tamanho_;
  bool centrado_ = false;
  void escolhePeriodo();
  bool imprime(Report &r, QPrinter &impressora);
  std::unique_ptr<DbConnection> cn_;
};
