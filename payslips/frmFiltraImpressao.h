#pragma once
// "Imprimir Recibos": the slips of a period narrowed by slip number, employee
// number and name, in an order, with the copies, model and printer chosen,
// previewed or printed. The opener (the pay-slip window's PRINTT, through
// ImpressaoRecibos::abreFiltro) sets the public values and shows it without
// waiting; the window opens its own connection and stays open after each run.
#include <QWidget>

#include <array>
#include <memory>

class DbConnection;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
struct PedidoImpressao;

class frmFiltraImpressao : public QWidget {
  Q_OBJECT
public:
  explicit frmFiltraImpressao(QWidget *parent = nullptr);
  ~frmFiltraImpressao() override;

  int NumPeriodo = 0;
  QString NomePeriodo;
  int NumInf = 0, NumMax = 0;
  QString NumPessoaMin, NumPessoaMax, NomeMin, NomeMax;
  int NumRecProcessados = 0;
  bool bOk = false;

  // 0 preview, 1 print.
  void ExecutaFiltro(int tipo);
  // The printer to offer for a model: its own when installed (compared
  // without regard to case), else the system's default.
  QString ImpressoraDoModelo(const QString &codigo);
  // The same over any connection and list of printers (the e-mail window offers it too).
  static QString ImpressoraDoModelo(DbConnection *cn, const QComboBox &impressoras, const QString &codigo);
  // What the window hands the print job.
  PedidoImpressao Pedido() const;
  // The whole number a box starts with, halves to the even neighbour; 0 when none.
  static int NumeroDe(const QString &texto);

  QString TituloJanela() const { return titulo_; }
  DbConnection *AdoCn() const { return cn_.get(); }
  // The toolbar's keys PREVIEW, IMPRIMIR, SAIR and HELP.
  QAction *TeclaPreview() const { return teclaPreview_; }
  QAction *TeclaImprimir() const { return teclaImprimir_; }
  QAction *TeclaSair() const { return teclaSair_; }
  QAction *TeclaAjuda() const { return teclaAjuda_; }
  // Centred in the main window's client area when the window's remembered
  // size fits in it, maximised otherwise.
  void PosicionaJanela();

protected:
  void showEvent(QShowEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  bool carrega();

  std::unique_ptr<DbConnection> cn_;
  bool carregada_ = false;
  QString titulo_;
  QToolBar *TBar;
  QAction *teclaPreview_ = nullptr, *teclaImprimir_ = nullptr, *teclaSair_ = nullptr, *teclaAjuda_ = nullptr;
  QLabel *Label3;
  std::array<QLineEdit *, 6> EcrTxt{};
  std::array<QRadioButton *, 3> OptOrd{};
  std::array<QRadioButton *, 3> OptVias{};
  QCheckBox *ChkInv;
  QCheckBox *chkEmail;
  QComboBox *EcrComboMod;
  QComboBox *ListPrinters;
  std::array<QPushButton *, 3> botao{};
};
