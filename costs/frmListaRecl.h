#pragma once
// "Reclassificações": the reclassified lines of the older layout of the
// tables (Reclassificado with NumFuncRecl, NumReciboRecl ..., beside
// FUNCIONARIOS, CM6, CCusto with IdLocal and Local), in one read-only grid
// with the grid tools, saved views and printing. Only a database that still
// holds those tables lists anything; elsewhere the failed read is reported.
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

class ButtonBar;
class DbConnection;
class GrelhaDetalhe;
class LayoutGrid;
class QAction;
class QComboBox;
class QLabel;
class QToolBar;
class frm2004Preview;

class frmListaRecl : public QWidget {
  Q_OBJECT
public:
  static constexpr const char *Classe = "frmListaRecl";
  static constexpr int FormVistas = 9898;
  explicit frmListaRecl(QWidget *parent = nullptr);
  ~frmListaRecl() override;

  // The query of the lines (a derived table, so that the grid's filters name its columns).
  static QString Sql();
  // Reads the lines again: with bAplicarVista the active view is applied whole.
  bool CarregaGrelha(bool bAplicarVista);
  // A toolbar key or side-bar item, by key.
  void Accao(const QString &chave);
  QAction *Tecla(const QString &chave) const { return m_teclas.value(chave); }

  LayoutGrid *GridDados = nullptr;
  QLabel *lblTitulo = nullptr;
  QComboBox *cbViews = nullptr;
  QToolBar *TBar = nullptr;
  ButtonBar *BTBar = nullptr;
  GrelhaDetalhe *Grelha() const { return m_grelha; }

protected:
  bool eventFilter(QObject *obj, QEvent *e) override;

private:
  std::unique_ptr<DbConnection> m_cn;
  GrelhaDetalhe *m_grelha = nullptr;
  // The toolbar's keys (and the items of OPGRELHA's menu) by their names, kept as they are made.
  QHash<QString, QAction *> m_teclas;
  // The window's one print preview of its grid.
  QPointer<frm2004Preview> m_preVisualizacao;
};
