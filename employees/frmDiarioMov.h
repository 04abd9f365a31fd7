#pragma once
// "Planos de Trabalho": the daily work plans. The list face shows every plan
// and overtime line of a period for all employees; the card face shows one
// employee's plan of a period as a grid of its days, where cost centres are
// given to whole days, mornings or afternoons, cleared, completed over the
// period and saved in one transaction (PlanoTrabalho). The main window's
// entry (right 81) opens it; the window itself checks no right. It opens its
// own connection to the working year.
#include "PlanoTrabalho.h"
#include "payroll/clsPeriodo.h"

#include <QWidget>
#include <memory>

class ButtonBar;
struct ButtonBarItem;
class DbConnection;
class GrelhaDetalhe;
class GrelhaLinhas;
class LayoutGrid;
class QAction;
class QProgressBar;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;

class frmDiarioMov : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmDiarioMov";
  static constexpr int VistaLista = 6500;
  // The window number under which users attach listings to it.
  static constexpr int NumFormListagem = 7;
  explicit frmDiarioMov(QWidget *parent = nullptr);
  ~frmDiarioMov() override;
  static void Regista();
  // The window's connection: the one given, or its own on the working year,
  // opened at the first use (a failure told under the caption); null then.
  static DbConnection *Ligacao(QWidget *janela, DbConnection *dada, std::unique_ptr<DbConnection> &propria,
                               const QString &titulo);

  // The connection to use instead of opening one on the working year (tests).
  DbConnection *AdoCn = nullptr;

  // The card's modes: 0 changes not saved, 1 choosing, 2 plan shown.
  int Modo() const { return m_modo; }
  const PlanoTrabalho::Plano &Plano() const { return m_plano; }
  LayoutGrid *Grelha() const { return GridEX1; }
  GrelhaLinhas *Dias() const { return m_dias; }
  LayoutGrid *Lista() const { return GridDados; }

  // The commands of the card, as their buttons run them.
  bool Seleccionar();
  void Afectar();
  void Limpar();
  void Completar();
  void LimparPeriodo();
  void ModificarCores();
  bool Gravar();
  void Anular();
  // The list of the plan lines of a period (its saved view applied whole, else
  // the arrangement the grid has kept).
  bool CarregaLista(int numPeriodo);
  bool CarregaLista(bool aplicaVista);
  // "Seleccionar Periodo": the list's period chosen in the period picker, the list read again.
  void EscolhePeriodoLista();
  const clsPeriodo &PeriodoLista() const { return m_periodoLista; }
  // The value of a column in the list's current row; empty without a row or the column.
  QString ValorColunaLista(const QString &coluna) const;
  // The parameters of a listing of the bar group "Listagens": the employee's
  // number and name (the card's, or the list row's), the card's period (today
  // while none is chosen) and the working year's first and last days.
  QVariantList parametrosListagem() const;
  void MostraFicha(bool ficha);
  bool FichaVisivel() const;
  ButtonBar *Barra() const { return BTBar; }
  QAction *Tecla(const QString &chave) const;
  GrelhaDetalhe *ListaVistas() const { return m_lista; }

  void setVisible(bool visivel) override;
  // The window's first size and place in the main window's area.
  void AjustaJanela();

protected:
  bool eventFilter(QObject *o, QEvent *e) override;
  void showEvent(QShowEvent *e) override;
  void changeEvent(QEvent *e) override;
  void closeEvent(QCloseEvent *e) override;

private:
  void focaLista();
  QWidget *criaSelecao(QWidget *ficha);
  QWidget *criaEstado(QWidget *ficha);
  void criaRegisto(QWidget *ficha);
  DbConnection *ligacao();
  bool preparaFicha();
  // Adds the colour mark column to a year's DiarioMov that lacks it, every
  // line there given the mark 0; a failure is told and the opening goes on.
  void AcrescentaStDiaMov();
  void defineModo(int modo);
  void marcaAlterado();
  void mostraDias();
  // A day of the plan as its grid line holds it, and the line shown anew.
  QVariantMap linhaDia(int linha) const;
  void preencheLinha(int linha);
  void filtraActivos();
  void listagem(int numero);
  // The toolbar keys as the face shown and its grid allow.
  void activaTeclas();
  // The window's own keys (Escape, the grid moves, F11): true when handled.
  bool teclaJanela(QWidget *w, class QKeyEvent *k);
  // True while a day's cell is being edited (the focus is in its editor).
  bool editaCelula(QWidget *w) const;
  void grupoBarra(const QString &grupo);
  void itemBarra(const ButtonBarItem &item);
  // The bar's GRUPO, ABRIR and FECHAR on the grid shown (the list's or the card's).
  void gruposGrelha(const QString &chave);
  void accao(const QString &chave);
  bool perguntaAlteracoes(const QString &texto);
  int marcaEscolhida() const;
  QDate diaActual() const;
  bool aceitaManha(int linha, QVariant &valor);
  void aviso(const QString &texto, int tipo = 1);

  QTabWidget *Pastas;
  QToolBar *TBar;
  ButtonBar *BTBar;
  QComboBox *cbViews;
  QProgressBar *ProgressoGravar;
  GrelhaDetalhe *m_lista = nullptr;
  LayoutGrid *GridDados;
  QComboBox *EcrCombo[2];
  QCheckBox *chkActivo;
  QPushButton *btSelect;
  QWidget *frSelect, *frRegisto, *frEstado;
  QCheckBox *chkRecibo, *chkAberto, *chkPerActivo;
  QComboBox *EditCusto;
  QRadioButton *optPeriodo[3];
  QComboBox *EcrPeriodo;
  QRadioButton *optSatus[3];
  QPushButton *btMarcar, *btLimpar, *btTudo, *btClear, *btClearCor;
  LayoutGrid *GridEX1;
  GrelhaLinhas *m_dias;
  QLabel *lblMsgDia;
  QLabel *lblTitulo[2];
  QPushButton *botao[6];

  PlanoTrabalho::Plano m_plano;
  std::unique_ptr<DbConnection> m_cn;
  int m_modo = 1;
  // The window has been active once: from then on, showing the list gives its grid the focus.
  bool m_activada = false;
  clsPeriodo m_periodoLista;
  bool m_preparado = false;
  bool m_vistasAbertas = false;
};
