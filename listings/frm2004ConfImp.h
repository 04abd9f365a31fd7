#pragma once
// "Configurar Página Impressão": the current user's page margins, kept in
// their row of Users and taken by every report, and the program's current
// printer for the rest of the session (not stored).
#include <QDialog>
#include <QPageLayout>
#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class frm2004ConfImp : public QDialog {
  Q_OBJECT
public:
  static constexpr double TwipsPorCm = 566.8;

  // The system's printer set-up dialog over a page layout; true when the user
  // confirmed it. Tests put a stand-in in its place.
  using DialogoImpressora = std::function<bool(const QString &impressora, QPageLayout &pagina, QWidget *dono)>;
  static void setDialogoImpressora(DialogoImpressora d);

  explicit frm2004ConfImp(QWidget *parent = nullptr);

  // Centimetres as text ("," or "." for the decimal point) to whole twips and
  // back, rounded half to even.
  static int CmParaTwips(const QString &cm);
  static int TwipsParaCm(const QString &twips);

  // The drawing at one eighth of the real size, in twips of the drawing frame.
  QRect Pagina() const { return pagina_; }
  QRect Area() const { return area_; }
  QRect Sombra() const { return sombra_; }
  QString ImpressoraLembrada() const { return lembrada_; }

protected:
  bool event(QEvent *e) override;
  void showEvent(QShowEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  // The dialog's construction.
  void constroiImpressoraEMargens(QVBoxLayout *esquerda);
  void constroiVerAntes(QHBoxLayout *corpo);
  void mostraConfiguracao();
  void ligaBotoes();
  void DesenhaPagina();
  void ActivaBotoes();
  void EscolheImpressora();
  void margemMudou(int i);
  void sugeridas();
  void configurar();
  bool grava();
  void colocaDesenho();

  QComboBox *ListPrinter;
  QPushButton *btSetup;
  QDoubleSpinBox *margens_[4]; // mesq, mDir, mSup, mInf
  QPushButton *btDefault;
  QWidget *desenho_;
  QFrame *Shape1;
  QFrame *Shape2;
  QLabel *lblSombra;
  QLabel *lblErro;
  QPushButton *btOk;
  QPushButton *btAplicar;
  QPushButton *btCancel;

  bool pronto_ = false;
  QString lembrada_;
  int twips_[4] = {0, 0, 0, 0}; // left, right, top, bottom
  QRect pagina_, area_, sombra_;
};
