#pragma once
// "Consulta Reclassificações": the reclassified lines (Reclassificado) whose
// slip date lies in a range of days, each beside its slip header and the codes
// and names of its cost centre, analytic centre, workplace, category and
// Segurança Social regime, in one read-only grid with the grid tools, saved
// views and printing. The range starts as the working date's month and is
// changed from the side bar ("Alterar Período de Consulta").
#include <QDate>
#include <QDialog>
#include <QHash>
#include <QWidget>
#include <memory>

class DbConnection;
class GrelhaDetalhe;
class LayoutGrid;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QToolBar;
class ButtonBar;
class QAction;

class frmConsultaReclassificacoes : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmConsultaReclassificacoes";
  static constexpr int FormVistas = 1071;
  explicit frmConsultaReclassificacoes(QWidget *parent = nullptr);
  ~frmConsultaReclassificacoes() override;
  static void Regista();

  // Reads the lines of the range again: with bInicial the active view is applied whole.
  bool InicializaGrelha(bool bInicial);
  // The range: the 1st of the working date's month to its last day.
  static void PeriodoDoMes(const QDate &trabalho, QDate &inicio, QDate &fim);
  static QString TextoTitulo(const QDate &inicio, const QDate &fim);
  // The query of the lines, with two "?" for the range, and the grid's columns.
  static QString Sql();
  void AlterarPeriodo();
  void Accao(const QString &chave);

  QDate DataInicial, DataFinal;
  LayoutGrid *GridEX1 = nullptr;
  QLabel *lblTitulo = nullptr;
  QComboBox *cbViews = nullptr;
  QToolBar *TBar = nullptr;
  ButtonBar *BTBar = nullptr;
  GrelhaDetalhe *Grelha() const { return m_grelha; }

protected:
  bool eventFilter(QObject *obj, QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  std::unique_ptr<DbConnection> m_cn;
  GrelhaDetalhe *m_grelha = nullptr;
  // The toolbar's keys by their names, kept as they are made.
  QHash<QString, QAction *> m_teclas;
};
