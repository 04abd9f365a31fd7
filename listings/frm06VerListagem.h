#pragma once
#include "ExecucaoListagem.h"
// The viewer of a data-grid listing: a parameter page built from the
// placeholders of the listing's SQL, a data page with the rows in a layout
// grid, its toolbar and side bar (groups, preview and printing, the date
// range, the drill-down to another listing, e-mail per row), editable
// "EDT_" columns written back to their table, and the CSV export. One class
// serves the three viewers; the variant decides what each has.
#include "ComandoGrelha.h"
#include "ar2004Mapas.h"
#include "cls2004ListaProp.h"
#include "cls2022ListarFazSQL.h"
#include "cls2023ListaVer.h"
#include "platform/report/DefinitionContainer.h"

#include <QDate>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

class LayoutGrid;
class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolBar;
class cls2004ViewGrelha;
class frm2004ArPreview;
class frm2004ListaFiltro;

class frm06VerListagem : public QWidget {
  Q_OBJECT
public:
  // The free rules a listing names in its rule block, run after each cell the
  // user changed. The rule engine belongs to a folder above this one, so the
  // program gives the viewer a way to make it (regras()).
  class RegrasCelula {
  public:
    // What one run of the rules answered.
    struct Resposta {
      bool aceite = true; // the rules let the change stand
      bool erro = false;  // a rule's statement failed
      QString mensagem;   // the failure's text
      // The messages the rules collected: text and title, in order.
      QVector<QPair<QString, QString>> mensagens;
    };
    virtual ~RegrasCelula() = default;
    virtual bool Activa() const = 0;
    // The rules after a saved change of the record with this id and code.
    virtual Resposta Valida(qint64 id, const QString &codigo, const QString &utilizador) = 0;
  };
  // Makes the rules of a free number on the viewer's connection (null: none).
  using FabricaRegras = std::function<std::unique_ptr<RegrasCelula>(DbConnection &cn, int numero)>;
  static FabricaRegras &regras();

  // Principal: the viewer of the program's listings; Antiga: its older form;
  // Isolada: stand-alone use (no row actions); Inicial: the early viewer, which
  // shows the stored query as it stands (no parameters, blocks or tags).
  enum class Variante { Principal, Antiga, Isolada, Inicial };

  // The context the listing's SQL builder replaces its tokens from.
  using FonteContexto = std::function<ContextoSqlListagem()>;
  // Serves kind-0 listings from the listing entry (stand-alone use opens the
  // stand-alone variant).
  static void Instala(FonteContexto contexto);

  // The size the viewer opens at, in twips (its least size, myWidth and
  // myHeight), and how it opens:
  // at that size, centred over the main window when it fits inside the main
  // window's area, otherwise maximised. `area` is that area on the screen.
  // The main viewer 10 600 x 7 000, the stand-alone and the old one
  // 11 000 x 7 200, the early one 11 600 x 6 800.
  static QSize TamanhoInicial(Variante v);
  void PosicionaJanela(const QRect &area);
  // The working date the "<#DAT#>" range counts from; unset: the context's day.
  static std::function<QDate()> &dataTrabalho();
  // Told of every viewer as it is made: the program counts it among the main
  // window's child windows (its toolbar hidden while any is open).
  static std::function<void(QWidget *)> &aoAbrir();
  // The last viewer opened (tests drive it).
  static frm06VerListagem *UltimaJanela();

  frm06VerListagem(Variante v, const PedidoServico &pedido, const ContextoSqlListagem &ctx, QWidget *pai = nullptr);
  ~frm06VerListagem() override;

  Variante variante() const { return m_variante; }
  // The variants without row actions, tags or editable columns.
  bool semAccoes() const { return m_variante == Variante::Isolada || m_variante == Variante::Inicial; }
  // The number the saved views of the listing are kept under.
  int formularioVistas() const;
  bool valida() const { return m_valida; }
  int PaginaActual() const { return m_pagina; }
  bool TemPaginaParametros() const { return m_temPaginaParametros; }
  void MostraPagina(int pagina);
  // Runs the listing with the values entered; false (with a message shown)
  // when a value is refused or the statement fails.
  bool ExecutaListagem();
  void InicializaGrelha(bool inicial);
  QString SQLGrelha() const { return m_sqlGrelha; }
  QString QueryGrelha() const { return m_query; }
  const ComandoGrelha::TabelaAlias &TabelaAlias() const { return m_alias; }
  const ComandoGrelha::Etiquetas &etiquetas() const { return m_tags; }
  QString ValorColuna(const QString &nome) const;
  // The key of the grid's column of that name, in any case ("" when none).
  QString chaveColuna(const QString &nome) const;
  QString FicheiroExportar() const;
  int IdDocumentoActual() const { return m_idDocumentoActual; }
  QDate DataLimInf() const { return m_dataInf; }
  QDate DataLimSup() const { return m_dataSup; }
  void setPeriodo(const QDate &inf, const QDate &sup);

  LayoutGrid *grelha() const { return m_grelha; }
  // The report page (page 2): the grid's printout of the last preview.
  frm2004ArPreview *paginaRelatorio() const { return m_relatorio; }
  // The toolbar's and the side bar's commands, by key (a click on each).
  void ComandoBarra(const QString &chave);
  void ComandoLateral(const QString &chave);
  QAction *accaoLateral(const QString &chave) const;
  // The side bar's group ("GRELHA" or "ACCOES") whose items it shows.
  void AbreGrupoLateral(const QString &grupo);
  QString GrupoLateral() const { return m_grupoLateral; }
  QAction *accaoBarra(const QString &chave) const;
  // The parameter controls, in panel order (tests fill them).
  QWidget *controloParametro(int i) const;
  int numeroParametros() const;
  QPushButton *botaoListar() const { return m_botaoListar; }
  // The listing's about box ("Sobre ..." and the toolbar's ABOUT).
  void MostraSobre();
  QString mensagemPainel() const;
  // The names of the TEMPORARY tables the command blocks made.
  QStringList tabelasTemporarias() const;
  DbConnection *ligacao() const { return m_cn.get(); }

  // Writes an edited "EDT_" cell to its table: a bound UPDATE by the table's
  // key, in a transaction; false with the reason. valor comes back as stored
  // (a date as "yyyy-MM-dd").
  bool GravaCelula(int linhaDados, const QString &campo, QVariant &valor, QString &erro);
  // The listing's rules after a cell of that row was saved, in a transaction
  // of their own: an error rolls back what they wrote and is told; otherwise
  // what they wrote is kept, their messages told and the rows read again, the
  // grid back on its row. False when they failed or refused.
  bool RegrasAposCelula(int linhaDados);
  // The record of that row read again from the database (the grid's query
  // for its table's key) and its row redrawn; a record no longer in the
  // listing keeps its row. False with the reason when the reading failed.
  bool ReleLinha(int linhaDados, QString &erro);

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void closeEvent(QCloseEvent *e) override;
  // A normal window made narrower or lower than its least size returns to exactly that size.
  void resizeEvent(QResizeEvent *e) override;

private:
  void constroiPaginas();
  // Its steps.
  void constroiPaginaParametros();
  void constroiPaginaLinhas();
  void constroiBarraLinhas();
  void constroiBarraLateral(QWidget *p1);
  void constroiPaginaRelatorio();
  // Reads the listing's definition: valid when it reads with a number.
  void CarregaListagem(const PedidoServico &pedido);
  // The early viewer's opening, once its definition is read.
  void AbreInicial();
  // The listing's icon (the window's) and picture (the parameter page's),
  // from its definition.
  void CarregaImagens();
  // The grid's printout on the report page, or in a preview window of its
  // own in the early viewer, which has no report page.
  void MostraMapa();
  // Runs the grid-print query of the printout where the grid's rows came from.
  ar2004Mapas::Leitor LeitorImpressao();
  // A query of the listing on the listings' road, after its command blocks.
  bool CorreNaEstrada(const QString &sql, const QVariantList &valores, ExecucaoListagem::Linhas &lidas, QString &erro);
  // The column of the listing's table that a field shows ("" when none), and that table's key.
  QString ColunaDaTabela(const QString &tabela, const QString &campo) const;
  QStringList ChaveTabela(const QString &tabela) const;
  void ligaGrelha();
  // The data frame and the side bar take clicks again (the early viewer's, once its grid is built).
  void LiberaDados();
  bool AplicaParametros(QString &sql, QString &erro);
  // One run of the listings' road: the command blocks of the listing's text
  // and the grid's query (`consulta` makes it of the prepared query), its
  // first rows read into m_leitura (the rest as the grid asks for them).
  // False with the message.
  bool LeLinhas(const std::function<QString(const QString &)> &consulta, const QVariantList &valores, QString &erro);
  // The listing entry of the rows' own listings, as this user on this database.
  ContextoListagem contextoEntrada() const;
  void VerListagemLinha();
  void EnviaEmailLinhas();
  void MudaDatas();
  void AbreExportCSV();
  void mensagem(const QString &texto, int tipo = 1, const QString &titulo = QString());
  // A query the database refused: "Comando SQL inválido." and the query.
  void ConsultaRecusada(const QString &consulta, const QString &erro);

  Variante m_variante;
  PedidoServico m_pedido;
  ContextoSqlListagem m_ctx;
  std::unique_ptr<DbConnection> m_cn;
  std::unique_ptr<cls2022ListarFazSQL> m_sql;
  std::unique_ptr<cls2004ViewGrelha> m_vista;
  std::unique_ptr<RegrasCelula> m_regras; // the rule block's rules (null or inactive: none)
  Cls2004ListaParSql m_parametros;
  cls2004ListaProp m_prop;
  DefinitionContainer m_definicao; // the listing's stored definition (the about box's pictures)
  ComandoGrelha::Etiquetas m_tags;
  QString m_comando, m_sqlGrelha, m_query, m_ficheiroExportar;
  QString m_textoListagem; // the listing's text with its parameters, command blocks included
  // The reading of the last run of the road, until the grid takes it, and
  // the query and values it came of.
  std::unique_ptr<ExecucaoListagem::Leitura> m_leitura;
  QString m_consultaLida;
  QVariantList m_valoresLidos;
  QVariantList m_valoresImpressao; // the "?" values of m_query (the view's filter)
  bool m_temLidas = false;
  ComandoGrelha::TabelaAlias m_alias;
  QDate m_dataInf, m_dataSup;
  bool m_valida = false, m_temPaginaParametros = false, m_editavel = false;
  // IdDocumento of the current row (listings with document actions).
  int m_idDocumentoActual = 0;
  bool m_voltaDocumento = false;
  int m_pagina = 0;

  QStackedWidget *m_paginas = nullptr;
  QLabel *m_titulo = nullptr, *m_num = nullptr, *m_ver = nullptr, *m_data = nullptr;
  QWidget *m_frDados = nullptr;    // the rows page's data frame: its title and the grid
  QLabel *m_tituloDados = nullptr; // the rows page's title
  QFrame *m_lblFundoImg = nullptr; // the frame of the listing's picture
  QLabel *m_imgLis = nullptr;
  QProgressBar *m_barra = nullptr; // the command blocks' progress
  frm2004ListaFiltro *m_painel = nullptr;
  QPushButton *m_botaoListar = nullptr, *m_botaoFechar = nullptr, *m_botaoSobre = nullptr;
  QToolBar *m_tbarPar = nullptr, *m_tbar = nullptr, *m_btbar = nullptr;
  QString m_grupoLateral;
  LayoutGrid *m_grelha = nullptr;
  QComboBox *m_vistas = nullptr;
  frm2004ArPreview *m_relatorio = nullptr;
};
