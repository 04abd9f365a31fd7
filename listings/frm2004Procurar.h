#pragma once
// " Pesquisa": moves a grid's current row to the next (or previous) row whose
// value in one column meets one condition. It changes no data and no filter,
// and stays open so that the user can step from match to match.
#include <QDialog>

class LayoutGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frm2004Procurar : public QDialog {
  Q_OBJECT
public:
  explicit frm2004Procurar(QWidget *parent = nullptr);

  // The grid searched: its columns, current column, current row and find.
  LayoutGrid *grid = nullptr;

  // Fills the lists from the grid; showing the dialog does it when not done.
  void Carrega();
  // The grid's find condition of an operator position (0 for any other position).
  static int CodigoCondicao(int posicao);

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool eventFilter(QObject *obj, QEvent *event) override;

private:
  void ArrumaValores();
  void CarregaValoresColuna();
  int colunaEscolhida() const;
  void procura(int direccao);

  bool carregado_ = false;
  bool modoLista_ = false;
  bool modoIntervalo_ = false;
  bool focoNoValor_ = false;
  QComboBox *cbfield = nullptr;
  QComboBox *Operador = nullptr;
  QLineEdit *txtValor = nullptr;
  QComboBox *ListaValor = nullptr;
  QLabel *lblLimite = nullptr;
  QLineEdit *txtLimite = nullptr;
  QComboBox *ListaLimite = nullptr;
  QLabel *MSG = nullptr;
  QPushButton *botao[3] = {};
};
