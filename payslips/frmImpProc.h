#pragma once
// "Mapa de Processamentos": the limits of the processing map of a period (the
// slip type, the period, the processing dates and slip numbers, the employee
// numbers, the emission date and the order of the lines), which it previews
// or prints through the report engine.
#include "MapaProcessamento.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

class DbConnection;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolBar;
class QVBoxLayout;
class Report;

// What the report dialogs share: their own connection on the working year, a
// report to a new preview window or straight to the printer, and the keys
// (Enter as Tab; Escape to "&Fechar", never closing).
namespace DialogoMapa {
DbConnection *Ligacao(QWidget *janela, DbConnection *dada, std::unique_ptr<DbConnection> &propria,
                      const QString &titulo);
// The working year's money format the reports print amounts with.
QString Moeda();
void Visualiza(const std::shared_ptr<Report> &r);
void Imprime(const std::shared_ptr<Report> &r, const QString &titulo, QWidget *janela);
// True when the key was taken.
bool Tecla(QWidget *janela, QKeyEvent *e, QPushButton *fechar);
// The periods that have slips, as the pickers offer them: number,
// description and first day.
QString SqlPeriodos();
// Fills a period picker from such a query, as "n - description" or the
// description alone, keeping the period chosen; no change of choice is
// signalled.
void CarregaPeriodos(QComboBox *picker, DbConnection *cn, const QString &sql, bool comNumero = true);
// Runs f each time the window is activated, as a window of its own or as a
// child of the main window.
void AoActivar(QWidget *janela, std::function<void()> f);
// At its first showing the window keeps the size its contents take and is
// centred in the main window's area, or maximised when the area is smaller.
void Coloca(QWidget *janela);
// The box's whole text is selected when it receives the focus.
void SelecionaAoEntrar(QLineEdit *caixa);
// The toolbar's pictures: each key takes the picture of its image key (its
// own key, unless `imagens` gives it another) from the main window's image
// list (doPrincipal) or else from the window's own.
void PoeImagens(QToolBar *barra, bool doPrincipal, const QHash<QString, QString> &imagens = {});
// The frame below the toolbar, at its own size: centred in the space below the
// toolbar at every size of the window (sempreCentrada), or else kept at the
// left under the toolbar and centred only while the window is maximised.
void PoeMoldura(QWidget *janela, QVBoxLayout *raiz, QWidget *moldura, bool sempreCentrada);
// The program's help, from the toolbar's HELP key.
void Ajuda(QWidget *janela);
// The dialog's keys on a row to the right: "&Visualizar", the second (printing
// or writing the file) and "&Fechar", named botao_0 to botao_2.
QHBoxLayout *Botoes(QWidget *janela, QPushButton *(&botao)[3], const QString &segundo = QStringLiteral("&Imprimir"));
} // namespace DialogoMapa

class frmImpProc : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmImpProc";
  explicit frmImpProc(QWidget *parent = nullptr);
  ~frmImpProc() override;
  static void Regista();

  // The connection to use instead of opening one on the working year (tests).
  DbConnection *AdoCn = nullptr;

  MapaProcessamento::Limites Limites() const;
  // The report of the limits; null after a failure, which is shown.
  virtual std::shared_ptr<Report> CriaMapa();
  void Visualizar();
  void Imprimir();
  void AplicaPeriodo();

  QComboBox *EcrTipo = nullptr;
  QComboBox *EcrCombo = nullptr;
  QDateEdit *Data[2] = {};
  QSpinBox *Recibo[2] = {};
  QLineEdit *Func[2] = {};
  QDateEdit *DataEmi = nullptr;
  QRadioButton *Ordem[3] = {};
  QPushButton *botao[3] = {};
  // The frame below the toolbar: the heading, the limits and the buttons.
  QWidget *Moldura = nullptr;

protected:
  QToolBar *TBar = nullptr;
  QWidget *molduraLimites = nullptr; // the limits, where a derived dialog adds its own
  // The employees' frame with the label before their first number, and the emission date's frame.
  QGroupBox *molduraFuncionarios = nullptr;
  QLabel *rotuloFuncionarioDe = nullptr;
  QGroupBox *molduraEmissao = nullptr;
  QString titulo;
  void keyPressEvent(QKeyEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

  DbConnection *ligacao();

private:
  void criaBarra(QVBoxLayout *raiz);
  std::unique_ptr<DbConnection> m_cn;
};

// "Mapas/Listagens de Salários": the limits dialog of the accounting, bank and
// IRS listings of a period, chosen under "Listagem ".
class frmImpRem : public frmImpProc {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmImpRem";
  explicit frmImpRem(QWidget *parent = nullptr);
  static void Regista();
  std::shared_ptr<Report> CriaMapa() override;

  QRadioButton *Listagem[3] = {};
};
