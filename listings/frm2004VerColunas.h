#pragma once
// " Configurar grelha": which columns of a grid show, with their titles,
// formats, group and total settings and alignments; the fixed columns, grid
// lines and totals row; the print options kept with the grid (orientation,
// titles, group printing, fonts and heights); and the export and import of
// the grid's whole layout to a view file ".CFS". The grid changes only on
// "&Aplicar", or at once on an import.
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QVector>
#include <functional>

class LayoutGrid;
struct GridColumn;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;

class frm2004VerColunas : public QDialog {
  Q_OBJECT
public:
  explicit frm2004VerColunas(QWidget *parent = nullptr);

  // The grid configured (its columns, settings, print texts and layout text).
  LayoutGrid *grid = nullptr;
  // True hides the grid's SQL text on the tools tab.
  bool SqlOFF = false;

  // The font dialog: shows the font and colour and answers true with the
  // user's choice in them. The program's uses QFontDialog and QColorDialog;
  // tests install their own. An empty function goes back to the program's.
  using DialogoFonte = std::function<bool(QFont &fonte, QColor &cor, QWidget *dono)>;
  static void definirDialogoFonte(DialogoFonte dialogo);

  // Fills the dialog from the grid; showing the dialog does it when not done.
  void Carrega();
  void GetFontesGrid();
  void SEtFontesGrid();

  // The columns of the configuration grid, by field (0 to 9).
  enum Campo { fColuna, fVer, fTitulo, fFormato, fPrefixo, fFuncao, fTotais, fGrupo, fCab, fConteudo, NumCampos };

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  struct Linha {
    QString key;
    QString campo[NumCampos];
  };

  // The dialog's construction: its pages, what stands below them, the connections.
  void constroiPaginaColunas();
  void constroiPaginaOutros();
  QGroupBox *constroiImprimir(QWidget *pagOutros);
  void constroiPaginaFerramentas();
  void constroiBaixo(QVBoxLayout *caixa);
  void ligaBotoes();
  static bool listada(const GridColumn &c);
  void MontaGrelhaColunas();
  void MostraFontes();
  void releLinhas();
  void escreveLinha(QTableWidgetItem *item);
  void ordenaPor(int coluna);
  void mudaVista();
  void mostraCartao();
  void escreveCartao(int campo);
  void mostraNavegador();
  void seleccionaTodas(bool ver);
  void escolheFonte(int i);
  void aplicar();
  void exportar();
  void importar();

  bool carregado_ = false;
  bool enchendo_ = false;
  QVector<Linha> linhas_;
  QVector<int> ordem_; // rows of linhas_ in the order shown
  int colunaOrdem_ = -1;
  int sentidoOrdem_ = 0; // 0 none, 1 ascending, 2 descending
  QFont fontes_[2];
  QColor cores_[2];

  QTabWidget *TabStrip1 = nullptr;
  QTableWidget *GridEX1 = nullptr;
  // Fields 1 to 3 stay in place when the others scroll sideways.
  static constexpr int ColunasFixasGrelha = 3;
  class ColunasFixas;
  ColunasFixas *fixas_ = nullptr;
  // The card face: the current row's settings one under the other.
  QStackedWidget *faces_ = nullptr;
  QWidget *Cartao = nullptr;
  QCheckBox *cartaoVer = nullptr;
  QLineEdit *cartaoTexto[NumCampos] = {};
  QComboBox *cartaoLista[NumCampos] = {};
  QLabel *lblLinha = nullptr;
  QPushButton *navega[2] = {};
  QPushButton *btTab = nullptr;
  QPushButton *btSel[2] = {};
  QRadioButton *optOri[2] = {};
  QLineEdit *Titulo[2] = {};
  QCheckBox *chkHeader = nullptr;
  QSpinBox *AltCol = nullptr;
  QSpinBox *AltRow = nullptr;
  QPushButton *cmdfont[2] = {};
  QLabel *lblcurrfont[2] = {};
  QCheckBox *chkGrp[5] = {};
  QCheckBox *chkRoda[5] = {};
  QCheckBox *chkLin[5] = {};
  QCheckBox *chkTotais = nullptr;
  QCheckBox *chkResumo = nullptr;
  QCheckBox *chkGrelha = nullptr;
  QCheckBox *chkLimites = nullptr;
  QCheckBox *chkIcons = nullptr;
  QLabel *LblSQL = nullptr;
  QPlainTextEdit *Text1 = nullptr;
  QPushButton *ImportVista = nullptr;
  QPushButton *ExportarVista = nullptr;
  QCheckBox *chkTotal = nullptr;
  QButtonGroup *linhasGrelha_ = nullptr;
  QRadioButton *optLinhas[4] = {};
  QSpinBox *Colunas = nullptr;
  QPushButton *cmdAplicar = nullptr;
  QPushButton *cmdCancelar = nullptr;
};
