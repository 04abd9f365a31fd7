#pragma once
// One grid of a record window with everything a register's grid carries: its
// saved views (a window number of table Layout and a views box), the grid
// tools of the toolbar and side bar (columns, search, sort, filter, grouping,
// the group-by box, card view, open and close groups, the view manager,
// preview and printing) and the rule that a column the grid is grouped by is
// hidden while its group rows show it. The list face of every record window
// is one; every child grid of a card (the companies' years tab, the lines of
// a document) is another, so the tools act alike wherever a grid is shown.
#include "TeclasBarra.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class DbConnection;
class LayoutGrid;
class QAction;
class QComboBox;
class QToolBar;
class QWidget;
class cls2004ViewGrelha;

class GrelhaDetalhe : public QObject {
  Q_OBJECT
public:
  // janela: the window whose dialogs and notices the tools parent.
  GrelhaDetalhe(LayoutGrid *grelha, QComboBox *vistas, int formVistas, QWidget *janela);
  ~GrelhaDetalhe() override;

  LayoutGrid *Grelha() const { return m_grelha; }
  QComboBox *Vistas() const { return m_vistas; }
  cls2004ViewGrelha &Vista() const { return *m_vista; }
  int FormVistas() const { return m_formVistas; }
  // The grid's connection (its views and its rows) and the connection string
  // its printing reads with.
  void setLigacao(DbConnection *cn, const QString &ligacao);

  // The grid's default presentation while no saved view is in force.
  std::function<void(LayoutGrid &)> apresentacao;
  // The declared order of its rows ("A, B"), the order of the query it reads.
  QString ordemDeclarada;
  // Reads the grid again after a tool changed what it shows (a filter, a view chosen).
  std::function<void(bool aplicaVista)> recarrega;
  // Title of the notices ("Esta opção ainda não está disponível.").
  QString titulo;
  // The failed read's text (none: "FALHA A LISTAR " and the title).
  std::optional<QString> textoFalha;
  // The columns' dialog (COLUNAS) without the grid's SQL command.
  bool colunasSemSql = false;
  // A grouping the user adds hides its column (ColunasAgrupadas); off, the columns stay as they are.
  bool ocultaAgrupadas = true;
  // A query that ends in its own WHERE (no condition given): the filter goes at its end after " AND ".
  bool filtroNoFim = false;
  // "Grupos" opens the grouping dialog on a grid without rows too (else only on one with rows).
  bool gruposSemLinhas = false;
  // ... and after its OK the groups are shown closed when the grid has any (else the rows are always opened).
  bool gruposFechadosAposDialogo = false;

  // Reads the rows (sql without WHERE or ORDER BY; the condition with a "?"
  // for each value; with comFiltro the active view's filter is added) into
  // the grid and applies the saved view: whole with aplicaVista, else the
  // grid keeps the arrangement it had. The first screen is read at once and
  // the rest as the grid needs it or while the program is idle.
  bool Carrega(const QString &sql, const QString &condicao, const QVariantList &valores, bool aplicaVista,
               QString *erro, bool comFiltro = true);
  // The same for rows the window reads itself into an unbound grid: le gets
  // the active view's filter (empty when none) with its values, appends the
  // rows and answers whether it could; the view is then applied as above.
  using Leitor = std::function<bool(const QString &filtro, const QVariantList &valores, QString *erro)>;
  bool CarregaLinhas(const Leitor &le, bool aplicaVista, QString *erro);
  // Whether the rows last read were narrowed by the view's filter, and the
  // mark (ImgFiltro) shown while they are, so that no list hides rows without saying so.
  bool Filtrada() const { return m_filtrada; }
  void setMarcaFiltro(QWidget *marca);
  // Lists the window number's views into the views box and takes the first.
  void AbreVistas();
  // The query as last run, complete with its filter, and its values.
  QString Sql() const { return m_sql; }
  // The query last tried, complete with its filter, whether or not it ran.
  QString SqlTentado() const { return m_sqlTentado; }
  QVariantList Valores() const { return m_valores; }

  // A grid tool by key (COLUNAS, PROCURAR, ORDENAR, FILTRAR, AGRUPAR, LAYOUT,
  // PREVIEW, IMPRIMIR, GRUPO, CARTAO, ABRIR, FECHAR): true when the key is a
  // grid tool. The key AGRUPAR checks `tecla` as the group-by box shows.
  bool Ferramenta(const QString &chave, QAction *tecla = nullptr);
  // The groups' dialog of the record windows' tools over the grid: a grouping applied leaves its groups
  // closed (open when it has none); soComLinhas: nothing on an empty grid.
  void CriaGrupos(QWidget *janela, bool soComLinhas);
  static bool EhFerramenta(const QString &chave);
  // A window's toolbar from its keys and tips in bar order ("" a separator,
  // "COMBO" the views box); each key's action is named after it (AGRUPAR
  // checkable) and runs accao with the key.
  static void PreencheBarra(QToolBar *barra, const std::vector<TeclasBarra::Tecla> &teclas, QComboBox *vistas,
                            const std::function<void(const QString &chave)> &accao);
  // Card view on and off; the column colunaTitulo is hidden in it. titulo:
  // the column heading each card, the cards then two to the grid's width
  // (less 500 twips); empty: no heading, the cards of their standard width.
  // `porLinha` cards to the grid's width: 1 one, 2 two side by side (also with
  // a title), 0 the cards' own width.
  void AlternaCartoes(const QString &colunaTitulo, const QString &titulo = QString(), int porLinha = 0);
  // A grouping the user added hides its column (the group rows show it); a
  // grouping removed shows its column again, when it was that hiding.
  void ColunasAgrupadas();

private:
  bool instalada(bool tem);
  // The grid's layout before a read, when aplicaVista below needs it.
  QString arranjoAntes(bool aplicaVista) const;
  // After the rows are read: the view applied (or, with none, the grid's
  // arrangement kept as the view's); antes is the grid's layout before.
  void aplicaVista(const QString &antes, bool aplicaVista);

  LayoutGrid *m_grelha;
  QComboBox *m_vistas;
  int m_formVistas;
  QWidget *m_janela;
  QString *m_falhaPrimeiraLeitura = nullptr; // where a read under way puts its first screen's failure
  std::unique_ptr<cls2004ViewGrelha> m_vista;
  DbConnection *m_cn = nullptr;
  QString m_ligacao;
  QString m_sql;
  QString m_sqlTentado;
  QVariantList m_valores;
  QStringList m_agrupadas; // the groupings when the columns were last set by them
  void guardaAgrupadas();
  QPointer<QWidget> m_marcaFiltro;
  bool m_filtrada = false;
  void marcaFiltro(bool filtrada);
};
