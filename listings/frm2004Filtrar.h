#pragma once
// "Definição do filtro": up to four conditions on a grid's columns. Each
// condition is kept in the column it applies to, as its filter text (so it
// travels in the layout text and in saved views); the window turns those texts
// into SQL afterwards. ok is true after "&Aplicar" or "&Limpar".
#include <QDialog>

class LayoutGrid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frm2004Filtrar : public QDialog {
  Q_OBJECT
public:
  explicit frm2004Filtrar(QWidget *parent = nullptr);

  LayoutGrid *grid = nullptr;
  bool ok = false;

  // Fills the rows from the grid; showing the dialog does it when not done.
  void Carrega();

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool eventFilter(QObject *obj, QEvent *event) override;

private:
  struct Linha {
    QGroupBox *FrmFiltro = nullptr;
    QComboBox *cbfield = nullptr;
    QComboBox *Operador = nullptr;
    QLineEdit *txtValor = nullptr;
    QComboBox *ListaValor = nullptr;
    QLabel *lblLimite = nullptr;
    QLineEdit *txtLimite = nullptr;
    QComboBox *ListaLimite = nullptr;
    QCheckBox *Check1 = nullptr;  // rows 1 to 3
    QRadioButton *OptE = nullptr; // Option1(2i-2)
    QRadioButton *OptOu = nullptr;
    bool modoLista = false;
  };

  void ArrumaLinha(int i);
  void CarregaValoresColuna(int i);
  void MostraFiltroActual();
  void ActivaLinha(int i);
  void DesactivaLinha(int i);
  void activaControlos(int i, bool on);
  bool valida();
  void aplicar();
  void limpar();
  int colunaDaLegenda(const QString &legenda) const;

  bool carregado_ = false;
  Linha linhas_[4];
  QPushButton *botao[3] = {};
};
