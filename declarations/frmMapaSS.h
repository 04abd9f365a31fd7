#pragma once
// "Criar Ficheiro p/ Segurança Social": the monthly declaration of one period
// to the Segurança Social. The clerk chooses the period (those with slips),
// narrows the regimes by a code range and by one establishment, and prepares:
// the declared remuneration is gathered (FicheiroSS::prepara) and the file is
// written once to the program folder ("LAST-SS-FILE.txt"). He then chooses the
// declaration kind and the signatory, writes the file where he chooses
// ("GRAVAR FICHEIRO"), and shows or prints the cover sheet (RostoSS).
#include "FicheiroSS.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

class DbConnection;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QAction;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolBar;
class QVBoxLayout;
class Report;

class frmMapaSS : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmMapaSS";
  // The right of the maps menu's entry: preparing and writing the files.
  static constexpr int Direito = 75;
  explicit frmMapaSS(QWidget *parent = nullptr);
  ~frmMapaSS() override;
  static void Regista();
  // The window's own connection to the year database (the failure shown); the periods with slips into a list.
  static std::unique_ptr<DbConnection> LigacaoAno();
  static void CarregaPeriodos(DbConnection &cn, QComboBox *lista);
  // A picker's list read again by `enche`, its choice kept when the list still holds it (no change is signalled
  // then); true when the choice went.
  static bool Recarrega(QComboBox *lista, const std::function<void(QComboBox *)> &enche);

  void PrepararMapa();
  void GravarFicheiro();
  void VisualizarMapa();
  void ImprimirMapa();
  // A listing printed at once through the listings' entry; its failure shown when `mostraErro`.
  bool ImprimirListagem(int numero, bool mostraErro);
  // PREVIEW: the file the last preparation wrote to the program folder, in the file viewer.
  void VerUltimoFicheiro();
  // The documents' amounts in euros: a euro year, or an escudo year with "Modelo em EUROS" ticked.
  bool EmEuros() const;
  QAction *Tecla(const QString &chave) const;
  // A written file in the program's text viewer ("Ficheiro:" and its path); false when it cannot be read.
  static bool VerFicheiro(const QString &caminho, QWidget *dono);
  // The maps windows' toolbar "TBar": their own keys (key, tip), then HELP (no action) and SAIR.
  // A window's first placing: its design size (the inner frame and the toolbar, 240 twips each way) centred in
  // the main window's area, or maximised where it does not fit.
  static void PosicionaNaArea(QWidget *janela, QWidget *barra, QWidget *quadro);
  static QToolBar *CriaBarra(QWidget *dono, const QList<std::pair<const char *, const char *>> &teclas);
  // The cover sheet of the last file written; null when nothing was prepared.
  std::shared_ptr<Report> CriaRosto();
  bool Preparado() const { return m_preparado; }
  const QList<FicheiroSS::Total> &Totais() const { return m_totais; }
  // The window's own connection to the year database (its work tables live on it).
  DbConnection *Ligacao() const { return m_cn.get(); }

  QComboBox *EcrCombo[2] = {};
  QLineEdit *ContaInf = nullptr;
  QLineEdit *ContaSup = nullptr;
  QCheckBox *ChkEstab = nullptr;
  QToolBar *TBar = nullptr;
  QComboBox *TipoDR = nullptr;
  QCheckBox *chkEuro = nullptr;
  QLabel *lblInfo = nullptr;
  QLineEdit *EcrTxt[3] = {};
  QRadioButton *OptMapa[3] = {};
  QDateEdit *DTPicker1 = nullptr;
  QPushButton *botao[5] = {};
  QWidget *FrForm = nullptr;
  QProgressBar *BarraCria = nullptr;
  QProgressBar *BarraExport = nullptr;

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void changeEvent(QEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  // Writes the file of the prepared rows (the preparation's copy when `preparacao`: refused, the copy goes); a
  // refusal is shown.
  bool escreve(const QString &caminho, bool preparacao);
  // The window's blocks, in the order they are built (the tab order follows it), and their connections.
  void montaRegime(QVBoxLayout *raiz);
  void montaFicheiro(QVBoxLayout *raiz);
  void montaEscolha(QVBoxLayout *raiz);
  void montaTeclas(QVBoxLayout *raiz);
  void liga();
  void repoe();
  void carregaEscolhas();
  void defineEstado();
  void guardaResponsavel();
  FicheiroSS::Empresa empresa() const;
  std::unique_ptr<DbConnection> m_cn;
  QList<FicheiroSS::Linha> m_linhas;
  QList<FicheiroSS::Total> m_totais;
  bool m_preparado = false;
  QString m_textoPeriodo;
  QString m_nomeProposto;
};
