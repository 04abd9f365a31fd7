#pragma once
// "INICIAR UM NOVO ANO": fills the working year's database with the tables of
// an earlier year (of the working company or, ticking "Seleccionar Outra
// Empresa", of another one) and rolls it on into the working year; with no
// earlier year ticked it only rolls the working year on. The work is done by
// clsAnoAbt in one transaction; the window gathers the choice, asks for the
// confirmation code it shows and for the confirmation, and shows the
// progress and the outcome.
#include <QDialog>
#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class cls2004Criptar;

class frmAnoAbt : public QDialog {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmAnoAbt";

  explicit frmAnoAbt(QWidget *parent = nullptr);
  ~frmAnoAbt() override;

  // The confirmation code now shown.
  QString CodigoMostrado() const { return m_codigo; }

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override;
  void reject() override;

private:
  void IniciarAbertura();
  void CarregaEmpresas();
  void CarregaAnos();
  void GeraCodigo();
  void Executar();
  bool ExecutarAbertura(QString &mensagem);
  void clicaChkEmp();
  void mudaEmpresa();
  void aviso(const QString &texto);
  void activaBotoes(bool activos);

  bool m_listasProntas = false;
  bool m_emCurso = false;
  QString m_codigo;
  std::unique_ptr<cls2004Criptar> m_cifra;

  QLabel *LblAno, *Label1, *lblCodigo, *LblTab;
  QLabel *Label3[2] = {};
  QCheckBox *ChkAno, *ChkEmp;
  QComboBox *ListaAnos, *ListaEmpresas;
  QLineEdit *CodSeg;
  QGroupBox *frCopia;
  QProgressBar *barCopia, *Barra;
  QPushButton *OKButton, *CancelButton;
};
