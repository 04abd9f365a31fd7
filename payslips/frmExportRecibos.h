#pragma once
// "Transferências Bancárias": the bank transfers of net pay and meal-card
// amounts. Face 0 lists the registered transfers under the panel that shows
// one or defines a new one; face 1 previews the slips a transfer takes (or
// lists those a registered one took); face 2 lists a transfer's lines, from
// which its PS2 or SEPA file is written. Registering, cancelling and writing
// run in the engine (TransferenciasBancarias, FicheiroPS2, ConversorSEPA),
// which checks the user's right itself. The window works on its own connection
// to the working year.
#include "TransferenciasBancarias.h"

#include <QWidget>
#include <memory>

class ButtonBar;
class DbConnection;
class GrelhaDetalhe;
class LayoutGrid;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QVBoxLayout;

class frmExportRecibos : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmExportRecibos";
  static constexpr int Vistas = 19100; // plus the face
  // cn: the window's own connection to the working year, open.
  frmExportRecibos(std::unique_ptr<DbConnection> cn, QWidget *parent = nullptr);
  ~frmExportRecibos() override;
  static void Regista();

  // The connection to use instead of opening one on the working year (tests).
  DbConnection *AdoCn = nullptr;

  int Face() const { return m_face; }
  bool ModoNova() const { return m_nova; }
  int NumeroMostrado() const { return m_mostrada; }
  LayoutGrid *Grelha(int face) const { return m_grelha[face]; }
  // The grid tools and saved views of the face shown.
  GrelhaDetalhe *Detalhe() const { return m_detalhe.get(); }

  // The panel and its commands, as their buttons run them.
  void MudaFace(int face);
  // Reads the face shown again; aplicaVista applies its view whole, else the grid keeps its arrangement.
  bool InicializaGrelha(bool aplicaVista = false);
  void LimpaDados();
  void MostraTransferencia();
  void NovaTransferencia();
  void AnulaTransferencia();
  void RegistaTransferencia();
  void CriaFicheiroTransferencia();
  void ExportaSEPA();
  // The lines' IBAN columns added when the year lacks them (at opening); a
  // failure told in the error dialog, false.
  bool ActualizaExportDetail();
  // EmpSEPA made anew (the first SEPA file of a year); a failure told, false.
  bool CriaTabelaSEPA();
  void DatasPeriodo();
  void AplicaDadosConta();
  bool ValidaDados();
  void ExecutaListagem(int tipo);
  // The current face's grid to a preview window, or to the printer.
  void ImprimeGrelha(bool imprime);
  // Sizes and places the window: centred in the main window at its minimum
  // size when that fits, maximised otherwise or when asked.
  void PosicionaJanela(bool maximiza);
  void Agrupa();

protected:
  void keyPressEvent(QKeyEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void criaPainelTransferencia(QWidget *pagina, QVBoxLayout *pl);
  DbConnection *ligacao();
  void entraFace();
  void recarregaTransferencias();
  void accao(const QString &chave);
  void grupoBarra(const QString &grupo);
  void itemBarra(const QString &chave);
  void avanca(int feitos, int total);
  void carregaEscolhas();
  void bloqueia(bool fechado);
  int numeroDaLinha(int face) const;
  void aviso(const QString &texto, int tipo = 1);
  TransferenciasBancarias::Contexto contexto();

  int m_face = 0;
  bool m_nova = false;
  int m_mostrada = 0;
  QList<int> m_recibos; // the slips face 1 lists
  std::unique_ptr<DbConnection> m_cn;
  std::unique_ptr<GrelhaDetalhe> m_detalhe; // made anew on entering a face

  QToolBar *TBar;
  QComboBox *cbViews;
  ButtonBar *BTBar;
  QStackedWidget *m_faces;
  LayoutGrid *m_grelha[3];
  QLabel *m_titulo[3];
  QLabel *lblTitulo, *imgEstado;
  QWidget *frDados;
  QComboBox *EcrCombo[2];
  QComboBox *ListFile, *ListPag;
  QLineEdit *txtCod, *txtFunc[2], *txtRec[2];
  QDateEdit *txtData, *txtDataRec[2];
  QPushButton *cmdNova, *cmdFechar, *cmdAnular, *cmdExecutar, *cmdSimular;
  QProgressBar *Progresso;
};
