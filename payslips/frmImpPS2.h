#pragma once
// "Ficheiro p/ Transferências Bancárias": the older escudo PS2 file of a
// period's net pay, written straight from its processed and closed slips for
// the company NIB and transfer date typed in the window; nothing is
// registered. No menu opens it.
#include <QWidget>
#include <memory>

class DbConnection;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class frmImpPS2 : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmImpPS2";
  explicit frmImpPS2(QWidget *parent = nullptr);
  ~frmImpPS2() override;
  static void Regista();

  DbConnection *AdoCn = nullptr; // tests

  void GeraFicheiroPS2();
  void AplicaPeriodo();

  QComboBox *EcrCombo = nullptr;
  QLineEdit *ContaInf = nullptr, *ContaSup = nullptr, *txtNIB = nullptr;
  QDateEdit *EcrData[2] = {};
  QDateEdit *DtTransf = nullptr;
  QPushButton *botao[3] = {};
  // The frame below the toolbar: the heading, the limits and the buttons.
  QWidget *Moldura = nullptr;

protected:
  void keyPressEvent(QKeyEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  DbConnection *ligacao();
  std::unique_ptr<DbConnection> m_cn;
};
