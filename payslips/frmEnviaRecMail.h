#pragma once
// "Enviar Recibos por e-mail": each processed or closed slip within the
// limits goes to its employee as a PDF attached to the saved message
// template, which the window edits and keeps ("Guardar definições"). The
// pay-slip window's EEMAIL1 (the slip on its card) and EEMAIL2 (all slips of
// its period) open it modally through ImpressaoRecibos::abreEmail, on the
// opener's connection. The end of a run names every slip not sent.
#include "EnvioRecibos.h"

#include <QDialog>

#include <array>

class DbConnection;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;
class Cls08GetMail;

class frmEnviaRecMail : public QDialog {
  Q_OBJECT
public:
  explicit frmEnviaRecMail(QWidget *parent = nullptr);
  ~frmEnviaRecMail() override;

  DbConnection *AdoCn = nullptr;
  int NumPeriodo = 0;
  QString NomePeriodo;
  int NumInf = 0, NumMax = 0;
  QString NumPessoaMin, NumPessoaMax, NomeMin, NomeMax;
  int NumRecProcessados = 0;
  bool bOk = false;

  void EnviaRecibos();
  // The printer the box takes for a model: its own when installed (any letter
  // case), else the system's default.
  QString ImpressoraDoModelo(const QString &codigo);
  bool GuardaDefinicoes();
  void CarregaListaEnvio();
  QString TituloJanela() const { return titulo_; }
  QLineEdit *CaixaBcc() const { return txtBCC; }
  QPushButton *BotaoEnviar() const { return Botao[0]; }
  QPushButton *BotaoAbandonar() const { return Botao[1]; }

protected:
  void showEvent(QShowEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void criaBarra(QVBoxLayout *raiz);
  QWidget *criaFiltro();
  void carrega();
  EnvioRecibos::Pedido limites() const;

  bool carregada_ = false, carregou_ = false;
  QString titulo_;
  std::unique_ptr<Cls08GetMail> modelo_;
  QLabel *lblTitulo;
  QTabWidget *SSTab1;
  std::array<QLineEdit *, 6> EcrTxt{};
  std::array<QRadioButton *, 3> OptVias{};
  QComboBox *EcrComboMod;
  QComboBox *ListPrinters;
  QLineEdit *EcrSubject;
  QPlainTextEdit *EcrMsg;
  QTableWidget *GridEX1;
  QLineEdit *txtBCC;
  QLabel *lblAnexo;
  QPushButton *Command1;
  std::array<QPushButton *, 3> Botao{};
};
