#pragma once
// The new-year assistant: three steps (the new year and its parameters, the
// year whose tables are copied, the run) over the opening engine
// cls09GabIniAno, which does all the database work in one transaction. The
// window gathers the choices, shows the engine's progress and its messages.
//
// Callers that open it for another company than the working one (the
// companies window) set the property "EmpresaUsoID" after creating it.
#include <QDialog>
#include <memory>

class DbConnection;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class cls2004GabSettings;

class frm09GabIniAno : public QDialog {
  Q_OBJECT
  Q_PROPERTY(qint64 EmpresaUsoID READ EmpresaUsoID WRITE setEmpresaUsoID)
  Q_PROPERTY(QString EmpresaCOD READ EmpresaCOD WRITE setEmpresaCOD)
  Q_PROPERTY(QString EmpresaNIF READ EmpresaNIF WRITE setEmpresaNIF)
public:
  static constexpr const char *Classe = "frm09GabIniAno";

  explicit frm09GabIniAno(QWidget *parent = nullptr);
  ~frm09GabIniAno() override;

  // The company whose year is opened: the working company until a caller sets another.
  qint64 EmpresaUsoID() const { return m_EmpresaUsoID; }
  void setEmpresaUsoID(qint64 v) { m_EmpresaUsoID = v; }
  // Filled by the companies window; the proposed name takes the working context's.
  QString EmpresaCOD() const { return m_EmpresaCOD; }
  void setEmpresaCOD(const QString &v) { m_EmpresaCOD = v; }
  QString EmpresaNIF() const { return m_EmpresaNIF; }
  void setEmpresaNIF(const QString &v) { m_EmpresaNIF = v; }

  int PassoActual() const { return m_passo; }

protected:
  bool eventFilter(QObject *objeto, QEvent *evento) override;
  void changeEvent(QEvent *evento) override;
  void reject() override;

private:
  // The wizard's steps and buttons, in the order they are built (the tab order follows it), and their connections.
  void constroiPasso1();
  void constroiPasso2();
  void constroiPasso3();
  void constroiTeclas(QWidget *passos);
  void liga();
  void IniciarAssistente();
  void MostraPasso(int passo);
  void ActivaParametros(bool activo);
  void CarregaEmpresas();
  void CarregaAnos();
  void ValidarAno();
  void ExecutarAbertura();
  void clicaChkAno();
  void clicaChkEmp();
  void mudaEmpresa();
  void aviso(const QString &texto);
  int valorAno() const;

  qint64 m_EmpresaUsoID = 0;
  QString m_EmpresaCOD, m_EmpresaNIF;
  std::unique_ptr<cls2004GabSettings> m_settings;
  int m_passo = -1;
  int m_passoAnterior = -1;
  bool m_aceites = false;
  bool m_listasProntas = false;
  bool m_emCurso = false;

  QFrame *frPasso[3] = {};
  QLabel *LblTitulo, *lblPag1, *lblPag2, *lblFinal, *lblOp, *lblTab;
  QLineEdit *NumAno;
  QLineEdit *EcrTxt[4] = {};
  QComboBox *EcrCombo[2] = {};
  QPushButton *btIniciar;
  QCheckBox *ChkAno, *ChkEmp, *ChkSNC;
  QComboBox *ListaAnos, *ListaEmpresas;
  QFrame *frFinal;
  QProgressBar *Barra, *TabBar;
  QPushButton *Botao[5] = {};
  QToolButton *ImgHelp;
};
