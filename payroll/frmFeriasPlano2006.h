#pragma once
// The holiday plan window (frmFeriasPlano2006, "Plano de Férias"): every plan
// day of every employee in the list, one employee's plan days on the card.
// Plan days are marked on the month calendar in its plan mode, for one
// employee or for a group; the card deletes a single day and the list opens
// the bulk deletion of plans for ranges of employees and days.
#include "clsFalta.h"
#include "clsPeriodo.h"

#include <QHash>
#include <QWidget>
#include <memory>

class ButtonBar;
class DbConnection;
class GrelhaDetalhe;
class LayoutGrid;
class QAction;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QToolBar;
class QVBoxLayout;

class frmFeriasPlano2006 : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmFeriasPlano2006";
  static constexpr int NumListagemMapa = 16500;
  explicit frmFeriasPlano2006(QWidget *parent = nullptr);
  ~frmFeriasPlano2006() override;
  static void Regista();

  void CarregaListaPlanos(bool novaVista = false);
  void CarregaPlanoFuncionario(bool novaVista = false);
  void MudaModo();
  void SeleccionaFuncionario();
  void AbreCalendario(bool emGrupo);
  void Eliminar();
  void EliminaDia();
  void EliminaPlanos();
  void MoveRegisto(int codigo);
  // 9400 by 7020 twips, centred in the main window's area when it has room
  // for that, else maximised.
  void AjustaTamanho();
  bool ModoFicha() const { return modoFicha_; }
  qint32 IdPessoaActual() const { return idPessoa_; }
  QAction *Tecla(const QString &chave) const { return teclas_.value(chave); }
  DbConnection *Ligacao() const { return cn_.get(); }

  LayoutGrid *GridDados = nullptr, *GridEX1 = nullptr;
  QComboBox *EcrCodigo = nullptr, *cbViews[2] = {};
  QPushButton *btSelFunc = nullptr, *botao[4] = {}; // Fechar, Lista, Eliminar, Calendário
  QFrame *FrGrid = nullptr, *FrDados = nullptr;
  ButtonBar *BTBar = nullptr;
  QToolBar *TBar = nullptr;

protected:
  void keyPressEvent(QKeyEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  // The window's parts, in the order they are built (the tab order follows it), and its opening.
  void constroiLateral(QHBoxLayout *raiz);
  void constroiLista(QVBoxLayout *corpo);
  void constroiFicha(QVBoxLayout *corpo);
  void liga();
  void configuraGrelhas();
  void abre();
  void constroiBarra();
  void tecla(const QString &chave);
  void EstadoBotoes();
  LayoutGrid *visivel() const;
  GrelhaDetalhe *detalheVisivel() const;
  QString sqlPlanos() const;

  std::unique_ptr<DbConnection> cn_;
  GrelhaDetalhe *lista_ = nullptr, *dias_ = nullptr;
  QHash<QString, QAction *> teclas_;
  bool modoFicha_ = true;
  qint32 idPessoa_ = 0;
  QString ajuda_;
};
