#pragma once
// The record window: one register shown in two faces, the card ("FICHA",
// one record to view and edit) and the list ("LISTA", every record in a
// layout grid), with the card modes, the toolbar keys, the side bar, the card
// buttons, the code box and its look-up, the window keys, the search box,
// saved views, grid tools and list printing (the list is a GrelhaDetalhe), and
// a save and a delete that hand the card to the register's store
// (RecordStore), which runs the rules and steps in one transaction. What is
// particular to a register comes from its RecordWindowConfig.
//
// Controls carry the names the users of these windows know them by: TBar
// (its keys are actions named GRAVAR, ANULAR, NOVO ...), frBTBar/BTBar, FrDados,
// FrFicha, EcrCodigo, lblCodigo, DataPesquisa, botao_0..botao_5, imgStatus,
// LblTitulo_0/1, FrGrid, GridDados, cbViews; card inputs EcrTxt_n, EcrFlag_n ...
#include "RecordWindowConfig.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class ButtonBar;
struct ButtonBarItem;
class DbConnection;
struct Ampulheta;
namespace RecordWindowInterno {
class FichaAposPintura;
class ModeloPesquisa;
// A handle asked for a control of another kind than the one it names: a
// fault of the code that made the handle, stopped here naming the control.
[[noreturn]] void ControloDeOutroTipo(const QWidget *controlo, const char *esperado);
} // namespace RecordWindowInterno
class GrelhaDetalhe;
class RecordStore;
class LayoutGrid;
class QAction;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QGridLayout;
class QHBoxLayout;
class QTabWidget;
class QToolBar;
class QVBoxLayout;
class cls2004ViewGrelha;

class Cls06NovosCampos;
class cls06Regra;
class RecordWindow : public QWidget {
  Q_OBJECT
public:
  // Opens the window's own connection, builds the faces and the list and shows
  // the opening face. A connection that cannot open is reported; the window
  // then has no data (Ligacao() is null).
  explicit RecordWindow(RecordWindowConfig config, QWidget *parent = nullptr);
  // The window of a configuration whose declarations hold; otherwise the
  // fault is shown, naming the window and the field, and nothing is made.
  static RecordWindow *Cria(RecordWindowConfig config, QWidget *parent = nullptr);
  // Names the declared fields and checks them (FichaDeclarada::Completa) and
  // the detail lists; false with the window and the field named in erro.
  static bool CompletaDeclaracao(RecordWindowConfig &config, QString &erro);
  ~RecordWindow() override;

  const RecordWindowConfig &Config() const { return m_cfg; }
  DbConnection *Ligacao() const { return m_cn.get(); }
  // The window's extra fields (null when it has none; inactive while no screen is defined).
  Cls06NovosCampos *CamposExtra() const { return m_campos; }
  // The window's rules engine (null when the window names no location).
  cls06Regra *Regras() const { return m_regras; }
  // A delete the register's rules refused, told under their titles.
  void regrasRecusaramEliminar();
  // The register's store on the window's connection (null without a connection).
  const RecordStore *Loja() const { return m_loja.get(); }

  // --- State ----------------------------------------------------------------
  const EstadoFicha &Estado() const { return m_estado; }
  int Modo() const { return m_estado.numero(); }
  QString TextoOperacao() const { return m_TextoOperacao; }
  // The status text (panel "OPERACAO") of a card state of the register's own.
  void DefineTextoOperacao(const QString &texto);
  bool FichaVisivel() const { return m_estado.naFicha(); }
  bool DadosAlterados() const { return m_estado.dadosAlterados(); }
  bool CodigoAlterado() const { return m_estado.codigoAlterado(); }
  bool MudarCodigo() const { return m_estado.mudarCodigo(); }
  bool EmInsercao() const { return m_estado.emInsercao(); }
  // The new-record flag: a new record typed on the card, or its card being cleared for it.
  bool RegistoNovo() const { return m_preparaNovo || m_estado.emInsercao(); }
  // The new card is being prepared by a look-up that found no record for the card's code (not by "Novo").
  bool NovoPorPesquisa() const { return m_novoPorPesquisa; }
  // Change events of the card's fields count (off while the frame fills the card).
  bool SeguirAlteracoes() const { return m_SeguirAlteracoes; }
  void setSeguirAlteracoes(bool v) { m_SeguirAlteracoes = v; }
  QString CodigoMostrado() const { return m_CodigoMostrado; }
  // The id of the record on the card (colunaId); null for a new record.
  QVariant IdRegisto() const { return m_IdRegisto; }

  // --- Parts --------------------------------------------------------------
  // The card's parts (the frame, its tabs, its controls, its detail lists, a
  // part a register adds) are built when first asked for, once the window is
  // made (comp.fichaAposLista).
  QFrame *Ficha() const {
    fichaPedida();
    return m_FrFicha;
  }
  QLineEdit *Codigo() const { return m_EcrCodigo; }
  QLabel *RotuloCodigo() const { return m_lblCodigo; }
  LayoutGrid *Grelha() const { return m_GridDados; }
  // The card face's search box, made editable with the card.
  QComboBox *Pesquisa() const {
    fichaPedida();
    return m_DataPesquisa;
  }
  QComboBox *Vistas() const { return m_cbViews; }
  ButtonBar *Barra() const { return m_BTBar; }
  QAction *Tecla(const QString &chave) const;
  QToolBar *BarraTeclas() const { return m_TBar; }
  // The card's progress bar (comp.barraProgresso), and one step of it while it is shown.
  QProgressBar *BarraProgresso() const { return m_Barra; }
  void AvancaBarra(int passos = 1);
  // A part of the window a register adds (a panel, a helper object): made a
  // child of the window, found again by its type.
  template <class T> T *Parte() const {
    fichaPedida();
    return findChild<T *>();
  }
  QPushButton *Botao(int i) const { return i >= 0 && i < 6 ? m_botao[i] : nullptr; }
  QTabWidget *Pastas() const {
    fichaPedida();
    return m_pastas;
  }
  // The grid of a card tab's page (inside its scroll area), where a register adds controls of its own; null
  // when the card has no such page.
  QGridLayout *GrelhaPasta(int pasta) const;
  cls2004ViewGrelha *Vista() const;
  // The list face's grid with its views and tools.
  GrelhaDetalhe *Lista() const { return m_lista; }
  // The control of a declared field (Controlo<W>::em), and its declaration.
  QWidget *ControloFicha(int indice) const {
    fichaPedida();
    return m_controlos.value(indice);
  }
  const CampoFicha &Declaracao(int indice) const { return m_cfg.ficha.campos.at(indice); }
  // A declared field's value as the store writes it, and a value put into it
  // (as a stored one is: through the field's kind); the handles' typed values stand on them.
  QVariant ValorCampo(int indice) const;
  void PoeCampo(int indice, const QVariant &v) const;
  // The grid of a declared detail list, by its position in Config().detalhes.
  GrelhaDetalhe *Detalhe(int i = 0) const {
    fichaPedida();
    return m_detalhes.value(i);
  }
  // Reads a detail list of the record on the card again.
  void CarregaDetalhe(int i, bool aplicaVista);
  // The card's inputs (declared fields with a control the user types in), in declaration order.
  QList<QWidget *> CamposFicha(bool soActivados) const;

  // --- Frame steps ----------------------------------------------------------
  void DefineModo(EstadoFicha::Modo modo);
  void MudaEcra();
  bool PesquisaRegisto(bool mostra);
  void MostraRegisto(const QSqlRecord *linha, bool vazio, const QString &codigo);
  void PrepararNovoRegisto(const QString &codigo);
  void RelerRegistoActual();
  void MarcarFichaAlterada();
  // A change in the card's lines (GrelhaLinhas::Liga): the card changed as by a field.
  void MarcarLinhasAlteradas();
  void MarcarCodigoAlterado();
  void ActivaCamposFicha(bool activo);
  void ActivaBotoesGrelha();
  QString ValorColunaLista(const QString &coluna) const;
  // The code of the list's row `linha` (the current one when -1): its code column, or the register's codigoDaLinha.
  QString CodigoDaLinha(int linha = -1) const;
  // The rows the register sees from now on (a window whose rows follow a
  // choice of its own, such as the pay slips of one period); the list is not
  // re-read here.
  void DefineCondicao(const QString &condicao, const QVariantList &valores);
  // Re-reads the list (with aplicaVista, the active saved view is applied whole).
  bool CarregaLista(bool aplicaVista);
  // The values of the row condition from now on (a register over one period
  // at a time): the store and the list see the rows they select.
  void MudaCondicao(const QVariantList &valores);
  // The titles of the list face (LblTitulo_0) and of the card (LblTitulo_1).
  void DefineTitulos(const QString &lista, const QString &ficha);
  // The title of the window's own questions and notices from now on (empty:
  // the declared title).
  void DefineTituloMensagens(const QString &t) { m_tituloMensagens = t; }
  // The save step (GRAVAR): true when the record was written.
  bool GravarFicha();
  void AnularAlteracoes();
  void NovoRegisto();
  // The delete step (ELIMINAR): true when a record was deleted.
  bool EliminarFicha();
  void MoveRegisto(int posicao);
  // True while a move of the card face (Home, PgUp, PgDn, End) puts the
  // list's next record on the card, so that a register may show a record
  // reached that way otherwise than one opened; false everywhere else.
  bool EmMovimento() const { return m_emMovimento > 0; }
  // To the list face, asking first when changes are pending (LISTAR, "L&ista").
  void MostraLista();
  // F12 on a line grid of the card: to the list as LISTAR does.
  void ListaDasLinhas();
  // The code box lost the focus: false when the focus must stay in it.
  bool ValidaSaidaCodigo();
  // The search box lost the focus or an entry was chosen in it.
  void ValidaPesquisa();
  // The code label: change-code mode.
  void ClickCodigo();
  // Size in the main window: exactly the minimum size, centred, when the main
  // window's inner area is larger in both directions; otherwise maximised.
  // The size at which the window opens (see ZoomEcra).
  QSize tamanhoNatural() const;
  // The card's first showing: the frame grows so the card needs no scrolling.
  void cresceParaFicha();
  // Another tab of the card shown: the frame grows again for its page.
  void CresceParaPagina();
  void ZoomEcra(bool maximiza);
  // A toolbar key or side-bar item, by key.
  void Accao(const QString &chave);

  // The list's query as run (with its filter, without ORDER BY).
  QString SqlLista() const;
  // The record on the card as the store writes it: the code, the id, the
  // tagged fields' columns and what the register's dadosFicha adds.
  RegistoDados DadosFicha() const;

  // The centre of a detail list's print header: the card's code and description
  // take the places of its markers when it is printed.
  static QString CabecalhoDetalhe();
  static QString TextoSoSupervisores();
  // Its caption, the maker's name; the caption too of the pattern's own delete authorisation, which tells
  // TextoEliminarPorImplementar.
  static QString TituloSoSupervisores();
  static QString TextoEliminarPorImplementar();
  // Texts of the questions.
  static QString TextoAlteracaoLista(); // LISTAR
  static QString TextoAlteracaoF12();   // F12
  static QString TextoConfirmaSaida();  // closing

protected:
  bool eventFilter(QObject *obj, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  // Whether Cria completed the configuration already (it is not checked twice).
  struct Completada {
    bool ja;
  };
  RecordWindow(RecordWindowConfig config, QWidget *parent, Completada completada);

  // What the window shows once a record is deleted: the row in its place,
  // a blank card, or the record that was to follow (seguinte).
  void mostraAposEliminar(int posicao, const QString &seguinte);
  // The window's controls: the toolbar, the side bar and the two faces.
  void constroi();
  void constroiBarraTeclas(QVBoxLayout *principal);
  // A toolbar key (or an entry of its drop-down) that runs Accao with its key.
  QAction *teclaBarra(const QString &chave, const QString &dica);
  void constroiBarraLateral(QHBoxLayout *corpo);
  void constroiFaceFicha(QWidget *faces, QVBoxLayout *pilha);
  // The search box made editable on its model (built with its face, or with a
  // card left for after the list), in the Tab order of its face.
  void preparaPesquisa();
  void constroiFaceLista(QWidget *faces, QVBoxLayout *pilha);
  void preparaLista();
  void preparaFicha(bool declarada);
  // The card: its controls (preparaFicha), its detail lists and its tabs' hold on the toolbar's grid tools.
  void constroiFicha();
  // The card built now when it waits (comp.fichaAposLista): its face, a record or one of its controls needs it.
  void precisaFicha();
  // The same for a part of the card asked for from outside, once the window is made.
  void fichaPedida() const;
  // The card built once the list's first screen is on the screen (comp.fichaAposLista).
  void fichaAposPintura();
  void ligaCodigo();
  void ligaCampos();
  // The fields' declared behaviour after a change of `origem` (null: a card
  // put on, emptied or enabled): on-change, computed values, enabled and shown, the tabs shown.
  void aplicaComportamento(QWidget *origem, bool doModo = false);
  bool enterSegue(QObject *obj, QKeyEvent *k);
  void coresDoEstado(QWidget *campo, bool activo);
  bool m_camposActivos = false; // the card's mode lets its fields be edited
  bool m_aAplicar = false;      // aplicaComportamento is running (computed fields change others)
  // The fields taken from the row of look-up `origem` (of every look-up: -1)
  // at `momento` (CalculoPesquisa::Momento), one read per look-up.
  void calculaDasPesquisas(int origem, unsigned momento);
  // The fields computed by their calculo at `momento` (CalculoPesquisa::AoMostrar, AoLimpar, AoSair); with
  // `origem`, only those whose first origin it is.
  void calculaAo(unsigned momento, int origem = -1);
  void vigia(QObject *raiz);
  bool teclaJanela(QObject *obj, QKeyEvent *k);
  // Escape's rule on the card, from the control `w` that has the focus.
  enum class Escape { Segue, Tratada, Fechada };
  Escape escapeNaFicha(QWidget *w);
  bool teclaLista(QKeyEvent *k, Qt::KeyboardModifiers mods);
  bool deletePeloBotao() const;
  // A command by key once it may run: the window's own handling first (its
  // rights, its own routines), then the frame's.
  void comando(const QString &chave);
  bool alteracoesPendentes() const;
  // What the card holds would be lost by leaving it (the register's own answer where it gives one).
  bool fichaPendente() const;
  bool eliminacaoPorImplementar(); // true: the delete refused by the pattern's own authorisation
  // naoPorOmissao: the card's "L&ista" button and F12, which some registers ask otherwise.
  bool perguntaPerdaAlteracoes(const QString &texto, bool naoPorOmissao = false);
  // The list put on the row of the code (as codigoLimpo gives it), read as far as it lies.
  void posicionaLista(const QString &codigo);
  void irParaFicha();
  // The card's look-ups given their rows, unless they have them already.
  void lePesquisas();
  // The failed reads of the card's look-ups, told when the register asks for it.
  void avisaFalhasPesquisa(FalhasPesquisa falhas);
  void irParaLista();
  // Card above the list: whether the list's tools apply now, and the card put
  // on the list's current row (asking first when it holds unsaved changes).
  bool listaActiva() const;
  void activaListaSobFicha(bool linhas);
  void mostraLinhaLista();
  void pesquisaNaLinha(); // the card on the list row's own record (partilhadoSoAoAbrir)
  void linhaListaMudou(int linha);
  void activacao();
  void carregaFichaDe(const QSqlRecord &linha);
  void limpaFichaCom(const QString &codigo);
  void preenchePesquisa();
  void acrescentaPesquisa();
  void releLinhaActual();
  // Enter or a double-click on a list row: the register's own action, else the card.
  void abreLinhaActual();
  // After a save: the saved record's row, when the list has read it, read
  // again in its place (true), so that the save does not read the list anew.
  bool releLinhaGravada(const std::function<bool(const QVariant &)> &eDoRegisto, const QString &coluna);
  void grupoBarra(const QString &grupo);
  void itemBarra(const QString &grupo, const ButtonBarItem &item);
  // The connection string of the register's database, which the list reads.
  QString ligacaoLista() const;
  void imprime(bool directo);
  QString codigoLimpo(const QString &texto) const;
  void aplicaModo(EstadoFicha::Modo modo);
  void proximoCodigo();
  void constroiDetalhes();
  QComboBox *caixaVistas(QWidget *dono, QHBoxLayout &topo, const DetalheFicha &d);
  void listasSoDoEcra();
  // The index among the card's tabs of a declared tab (an extra-fields tab put before it moves it on).
  int indicePastaDeclarada(const QString &pasta) const;
  void listaDoEcra(DetalheFicha &d, int pasta);
  // The columns of a query's result, each under its own name.
  static QVector<GridColumn> colunasDaConsulta(DbConnection &cn, const QString &sql);
  GrelhaDetalhe *detalheVisivel() const;
  // The detail list the card's printing and refresh act on: the one shown, or
  // the one that answers for the tab shown (DetalheFicha::tambemNasPastas).
  GrelhaDetalhe *detalheDaBarra() const;
  // The detail list shown when it fills a tab of its own (no fields beside it).
  GrelhaDetalhe *detalheNaPasta() const;
  int indiceDetalhe(const GrelhaDetalhe *g) const;
  // The text of the card's designation field (colunaNome).
  QString designacao() const;
  QWidget *primeiroCampo() const;
  // The focus on the card's field `indice` (Focos) when it can take it, else on the code box.
  void focaApos(int indice);
  void carregaDetalhes(const QSqlRecord *linha);
  void leDetalhesNaAbertura();
  void aviso(const QString &texto, int tipo);
  void preparaCamposExtra();
  void preparaRegras();
  // The extra fields' controls on a tab of their own; their values to the
  // controls (after a read or a reset) and back to the object (before a save).
  void constroiCamposExtra();
  // The object's values on the extra-field controls; `reposto`: after a reset of the values.
  void poeCamposExtra(bool reposto = false);
  void tiraCamposExtra();
  // The rules of a record shown (operation 4) and after a committed save (5).
  void regrasAoLer();
  void regrasAposGravar();
  // What the rules collected, one notice each under its title.
  void mensagensRegras(int tipo);
  // The delete's rules for a record of no key; false when they refused or could not run (told).
  bool regrasEliminarSemChave(const QString &utilizador, Ampulheta &ampulheta);
  void regrasRecusaramGravar(); // a save the rules refused, told under their titles
  void poeEstado(const QString &painel, const QString &texto);

  RecordWindowConfig m_cfg;
  bool m_declarada = false;     // the declarations hold: the card can be built
  bool m_fichaPorFazer = false; // the card waits for the list's first screen (comp.fichaAposLista)
  bool m_feita = false;         // the constructor is done
  RecordWindowInterno::FichaAposPintura *m_aposPintura = nullptr; // watches for the list's first screen on the screen
  std::unique_ptr<DbConnection> m_cn;
  std::unique_ptr<RecordStore> m_loja;
  Cls06NovosCampos *m_campos = nullptr;
  bool m_aGravarCampos = false; // a save's transaction is open: the extra fields' failure is its error
  cls06Regra *m_regras = nullptr;
  std::vector<QPointer<QWidget>> m_controlosExtra; // by the definition's controls; null: none built or removed
  bool m_regrasRecusaram = false;                  // the last save or delete was refused by the rules
  QVariant m_idEliminar;                           // the id of the record a delete's rules see
  GrelhaDetalhe *m_lista = nullptr;

  QToolBar *m_TBar = nullptr;
  QFrame *m_frBTBar = nullptr;
  ButtonBar *m_BTBar = nullptr;
  QFrame *m_FrDados = nullptr;
  QFrame *m_FrFicha = nullptr;
  QLineEdit *m_EcrCodigo = nullptr;
  QProgressBar *m_Barra = nullptr;
  QString legendaBotao(int i) const; // the card button's caption: the window's own, else the kit's
  void focaAposAnular();
  // The progress bar shown at 0 of `maximo` (of 18 while a stored record fills the card; of the register's
  // maximum while it is saved, its first step taken), hidden again when the guard goes.
  QScopeGuard<std::function<void()>> mostraBarra(int maximo);
  QScopeGuard<std::function<void()>> barraDaFicha() { return mostraBarra(18); }
  QScopeGuard<std::function<void()>> barraDaGravacao();
  QLabel *m_lblCodigo = nullptr;
  QComboBox *m_DataPesquisa = nullptr;
  QLabel *m_LblPesquisa = nullptr;
  QLabel *m_imgStatus = nullptr;
  QLabel *m_LblTitulo[2] = {};
  QString m_tituloMensagens;
  QString tituloMensagens() const { return m_tituloMensagens.isEmpty() ? m_cfg.titulo : m_tituloMensagens; }
  // The delete question's caption: its own where the window gives one, else the messages'.
  QString tituloEliminar() const { return m_cfg.tituloConfirmaEliminar.value_or(tituloMensagens()); }
  QPushButton *m_botao[6] = {};
  QFrame *m_FrGrid = nullptr;
  LayoutGrid *m_GridDados = nullptr;
  QComboBox *m_cbViews = nullptr;

  QTabWidget *m_pastas = nullptr;
  QVector<QWidget *> m_controlos;
  QVector<GrelhaDetalhe *> m_detalhes;
  QVector<QVariant> m_valorDetalhe;
  QStringList m_sqlDetalhe;
  QVector<bool> m_detalheLido;

  EstadoFicha m_estado;
  bool m_preparaNovo = false;     // the card is being cleared for a new record
  bool m_novoPorPesquisa = false; // ... after a look-up that found nothing
  int m_modoAplicado = -1;
  QString m_TextoOperacao;
  bool m_SeguirAlteracoes = false;
  // Lifecycle of the window, not of the card.
  bool m_JanelaActivada = false;
  bool m_PrimeiraActivacao = true;
  bool m_contada = false;
  bool m_aValidar = false;
  int m_frameMoveLista = 0; // the frame itself moves the list and puts the card right (fichaSobreLista)
  int m_emMovimento = 0;    // a card move is putting its record on the card (EmMovimento)
  int m_linhaFicha = -1;    // the list row the card shows (fichaSobreLista)
  bool m_abreLinha = false; // the card is opening on the list's current row (partilhadoSoAoAbrir)
  // The new code last refused as taken, while the box still holds it: its
  // message is not shown again by the save that follows the box's exit.
  QString m_codigoRecusado;
  bool m_codigoRetido = false;   // a refused code: the focus is on its way back to the code box
  bool m_fechoAceite = false;    // the clerk let the window close (until it shows again)
  bool m_listaDoBotao = false;   // the card's "L&ista" button is leaving the card
  bool m_listaDasLinhas = false; // F12 on a line grid is leaving the card
  bool m_fichaVista = false;     // the card has been shown since the window opened
  RecordWindowInterno::ModeloPesquisa *m_modeloPesquisa = nullptr;
  // The list's views box left the bar at the last switch to the list (comp.vistasListaPelaEscolha).
  bool m_vistasListaFora = false;
  int m_linhasPesquisa = 0;     // rows of the list already in the search box
  bool m_pesquisaAntiga = true; // the search box still holds the rows of an earlier read
  bool m_dimensionada = false;
  bool m_pesquisasPorLer = false; // the card's look-ups wait for the list's first screen
  bool m_leituraPedida = false;   // ... and their read is asked for
  bool m_cresceuFicha = false;
  QString m_CodigoMostrado;
  QVariant m_IdRegisto;
  // The row as the card last read it: a save over a row changed since is refused.
  QSqlRecord m_LinhaLida;
};

// Registers the record window of `configuracao` under the class name `classe`
// (the menu entries open it by that name; each opening makes a new configuration).
void RegistaJanela(const char *classe, std::function<RecordWindowConfig()> configuracao);

// Null when the window has no such control; a control of another kind stops the program.
template <class W> W *Controlo<W>::em(const RecordWindow &w) const {
  QWidget *c = w.ControloFicha(indice);
  W *e = qobject_cast<W *>(c);
  if (c && !e)
    RecordWindowInterno::ControloDeOutroTipo(c, W::staticMetaObject.className());
  return e;
}
template <class W> QVariant Controlo<W>::valor(const RecordWindow &w) const {
  return w.ValorCampo(indice);
}
template <class W> void Controlo<W>::poe(const RecordWindow &w, const QVariant &v) const {
  w.PoeCampo(indice, v);
}
template <class W> Money Controlo<W>::quantia(const RecordWindow &w) const {
  return Money::parse(valor(w).toString()).value_or(Money());
}
template <class W> void Controlo<W>::poeQuantia(const RecordWindow &w, const Money &m) const {
  poe(w, m.toSql());
}
template <class W> qint64 Controlo<W>::id(const RecordWindow &w) const {
  return valor(w).toLongLong();
}
template <class W> QDate Controlo<W>::data(const RecordWindow &w) const {
  return QDate::fromString(valor(w).toString().left(10), Qt::ISODate);
}
template <class W> bool Controlo<W>::marcada(const RecordWindow &w) const {
  return valor(w).toInt() != 0;
}

// Conditions for activoSe and visivelSe: a check box ticked, a look-up with a row chosen.
inline std::function<bool(const RecordWindow &)> Marcada(Controlo<QCheckBox> c) {
  return [c](const RecordWindow &w) { return c.marcada(w); };
}
inline std::function<bool(const RecordWindow &)> Escolhida(Controlo<QComboBox> c) {
  return [c](const RecordWindow &w) { return c.id(w) > 0; };
}
