#pragma once
// The print-model editor: a pay-slip model laid out on a page of three zones
// (header, lines, footer) on the designers' canvas, one item per element, with
// the element list, the property panel, and the commands of its menus. It
// works on model files: it saves the model on its page to a file and opens one
// again; what it saves is what the register imports and the slips print.
// Its parts, each in a file of its own: the window, its menus, toolbar and
// keys (here); the page (Frm2004EditPaginaTela), the elements and their list
// (Frm2004EditPaginaElementos), the group commands (Frm2004EditPaginaArrumacao),
// the property panel (Frm2004EditPaginaPainel) and the model's file
// (Frm2004EditPaginaFicheiro).
#include "ModeloImpressao.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class DbConnection;
class PainelPropriedades;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QSplitter;
class QToolButton;
class QVBoxLayout;
class TelaDesenho;

class Frm2004EditPagina : public QWidget {
  Q_OBJECT
  Q_PROPERTY(qint16 TipoDoc READ TipoDoc WRITE setTipoDoc)
public:
  explicit Frm2004EditPagina(QWidget *parent = nullptr);
  ~Frm2004EditPagina() override;

  static inline const QString Titulo = QStringLiteral("CORVALUME - Editor Modelos v2021.1.1");
  // The height of a zone's title bar, which stands above the zone on the page, twips.
  static constexpr int EntreZonas = 300;
  // The page stays within what the ruler and the scroll ranges can hold: the
  // width below 31500, the page's height (zones, their bars and 100 below) to 32767.
  static constexpr int MaxLargPagina = 31499;
  static constexpr int MaxAltPagina = 32767;
  // The page a window starts with; a new model keeps the page in hand.
  static constexpr int LargPaginaInicial = 11000;
  static constexpr std::array<int, 3> AltZonaInicial{1000, 500, 1000};
  // The smallest window, twips.
  static constexpr int LarguraMinima = 11500, AlturaMinima = 8000;
  // The width of the element list and of the property panel.
  // The message kind of a Yes/No question under the information sign.
  static constexpr int PerguntaInformacao = 7;

  qint16 TipoDoc() const { return qint16(m_modelo.TipoDoc); }
  void setTipoDoc(qint16 t);

  // The year database's connection string the field list is read from
  // (unset: the session's year).
  QString CadeiaLigacao;
  // The file dialogs: true and the chosen path when a file was chosen (unset:
  // the system's dialogs). Tests answer them.
  std::function<bool(QString &, QWidget *)> PedeFicheiroGravar, PedeFicheiroAbrir, PedeImagem;
  // The command tester on an element's command (unset: the program's, which
  // tries a statement in a transaction always rolled back); true when confirmed.
  std::function<bool(QString &comando, int tipo, QWidget *)> EditorComando;
  // The model-type dialog: the type chosen, -1 when cancelled (unset: frm2004EditModDoc).
  std::function<int(int actual, QWidget *)> EscolheTipo;

  // --- State (tests read it) -----------------------------------------------------
  ModeloImpressao Modelo() const; // the model on the page, as it would be saved
  QString FicheiroModelo() const { return m_ficheiro; }
  bool Alterado() const { return m_alterado; }
  QStringList Campos() const { return m_campos; }
  int ElementoActual() const { return m_actual; }
  int ZonaActual() const { return m_zona; }
  TelaDesenho *Tela() const { return m_tela; }
  // The numbers the ruler over the page shows, from the left.
  QStringList NumerosRegua() const;
  PainelPropriedades *Painel() const { return m_painel; }
  QListWidget *ListaObjectos() const { return m_lista; }
  // The top of a zone on the page (below its title bar), twips.
  int TopoZona(int z) const { return topoZona(z); }
  // The zone title bars' rectangles on the page, twips.
  QRect BarraZona(int z) const;
  QAction *Comando(const QString &chave) const { return m_comandos.value(chave); }
  cls2004EditElemento *Elemento(int id);

  // --- Commands -------------------------------------------------------------------
  // A new model of a type chosen in the model-type dialog; asks first when the page has elements.
  void NovoModelo();
  // Shows or hides an element (its tick in the element list); a hidden one is not saved.
  void MostraElemento(int id, bool visivel);
  void AbrirModelo();
  bool GuardarModelo(bool comoNovo);
  // A new element of a kind in the current zone; its id.
  int NovoElemento(cls2004EditElemento::Especie e);
  // A special element of the company's or the session's data ("$" and its key
  // as its command, printed with the value), named and captioned by its text; its id.
  int NovoEspecial(const QString &chave, const QString &texto);
  // Hides the current element (never the Base element) and unticks its entry;
  // ticking the entry again restores it.
  void EliminaElemento();
  // "Eliminar Campo": the same after the question "Eliminar o " and its caption.
  void EliminaCampo();
  // The value being typed in the panel's box handed in (btProp, btSeccao, F10, F11).
  void AplicaPainel();
  // btProp (F10): every property the panel shows written into the current element.
  void AplicaPropriedades();
  // btSeccao (F11): the panel's zone height and page width into the model, the page laid out again.
  void AplicaSeccao();
  void EnviaParaTras();
  void TrazParaFrente();
  void SeleccionaZona(int z);
  // The group commands, on the selection with the element last chosen as the
  // reference: edges 0 left, 1 right, 2 top, 3 bottom; sizes 0 width, 1 height,
  // 2 both; the gaps closed across (horizontal) or down; the text justified
  // (0 left, 1 right, 2 centred; the current element without a group); one font.
  void Alinha(int lado);
  void MesmoTamanho(int qual);
  void Encosta(bool horizontal);
  void Justifica(int alinhamento);
  void LetraSeleccao();
  // The font dialog of LetraSeleccao (unset: the system's); true when confirmed.
  std::function<bool(QFont &, QWidget *)> EscolheLetra;
  // The field list from the slip printing's query on the year database; an
  // error dialog when it cannot be read.
  void CarregaCampos();
  // "Trocar Tipo Modelo": the type through the model-type dialog.
  void TrocaTipoModelo();
  // The current element's command in the command tester.
  void EditaComando();
  // The current element's text or format ("texto", "Formato") in the text
  // dialog; on "OK" the element takes it at once.
  void EditaTextoLongo(const QString &chave);

protected:
  void closeEvent(QCloseEvent *e) override;
  // The first show fills the field list from the year's data (the opener sets the type before).
  void showEvent(QShowEvent *e) override;
  void changeEvent(QEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  // The window's parts, made in this order: the page under its ruler, the
  // element list (its close button returned) over the property panel in the
  // column at its right, the window's keys, the status bar.
  QToolButton *criaListaCampos(QSplitter *divisor);
  void criaPagina(QSplitter *divisor);
  void criaPainel(QSplitter *divisor);
  void mostraColuna();
  void criaAtalhos();
  void criaEstado(QVBoxLayout *raiz);
  void criaMenus(QMenuBar *barra);
  // Toolbar1: the buttons keyed as their pictures, each with its tool tip.
  void criaBarra();
  void poeZonas();
  void redesenha();
  QRect caixaNaTela(const cls2004EditElemento &e) const;
  int topoZona(int z) const;
  // The boxes the page now shows, taken by their elements: into the zone a
  // drag was let go on, or each in its own.
  void geometriaMudou(const QList<int> &ids, int largada = -1);
  void geometriaNaTela(const QList<int> &ids);
  void mostraPropriedades();
  // The panel's properties being laid out, on the tab and in the group in hand.
  struct Folhas;
  // The panel's tabs: "Página", then the element's "Campo", "Outros", "Cor" and "cBar".
  void poeFolhaPagina(Folhas &poe);
  void poeFolhaCampo(Folhas &poe, const cls2004EditElemento *e);
  void poeFolhaOutros(Folhas &poe, const cls2004EditElemento *e);
  void poeFolhaCor(Folhas &poe, const cls2004EditElemento *e);
  // The font sample: the font the panel holds, named by its family.
  void poeFolhaBarras(Folhas &poe, const cls2004EditElemento *e);
  void aplica(const QString &chave, const QVariant &valor);
  int zonaLargada(const QList<int> &ids) const;
  void verificaCodBarras(cls2004EditElemento *e, const cls2004EditElemento &antes);
  // A margin, the page's width or the zone's height into the model, the page laid out again.
  void aplicaPagina(const QString &chave, const QVariant &valor);
  // A position or size into the element in hand's box on the page; false for
  // the Base element, which has no box and takes the value itself.
  bool aplicaCaixa(cls2004EditElemento *e, const QString &chave, const QVariant &valor);
  // A box of the panel changed by the user: most wait for btProp or btSeccao.
  void mudou(const QString &chave, const QVariant &valor);
  void preencheLista();
  // The element list's entry of an element as it is read from a file.
  static QString textoLido(const cls2004EditElemento &e);
  // The page within the limits of the ruler and the scroll ranges.
  void limitaPagina();
  void mostraTeclas();
  // Shift or Ctrl with an arrow in the element list: the element in hand and
  // the group sized or moved by 30 twips; true when the key is taken.
  bool teclaNaLista(class QKeyEvent *k);
  // CarregaCampos when a year database is known (the window's own or the session's).
  void carregaCamposDoAno();
  bool m_preparado = false;
  void carrega(const ModeloImpressao &m);
  bool podeDescartar();
  void pintaElemento(class QPainter *p, const class ItemTela &item) const;
  // Changes every member of the group but the reference, then places them again.
  void arruma(const std::function<void(cls2004EditElemento &, const cls2004EditElemento &)> &muda);

  ModeloImpressao m_modelo; // page settings; elements live in m_elementos
  QMap<int, cls2004EditElemento> m_elementos;
  QMap<int, QString> m_textos; // each element's entry in the element list
  QString m_textoBase;         // the Base element's entry
  // The element the panel shows: the current one, or the Base element when none is.
  cls2004EditElemento *emMao();
  QSet<int> m_ocultos;
  void reinicia(int tipo);
  // The "EDITOR" panel on a new model of the type.
  void mostraNovoTipo(int tipo);
  int escolheTipo();
  cls2004EditElemento m_base;
  int m_proximo = 1, m_actual = 0, m_zona = 0;
  // The model type the condition list was last filled for.
  int m_tipoCondicoes = 0;
  QString m_ficheiro;
  bool m_alterado = false, m_aMostrar = false;
  // The picture file last chosen could not be read.
  bool m_imagemRecusada = false;
  QStringList m_campos;
  // What the field box offers after "Trocar Tipo Modelo": the captions of the
  // type's built-in catalogue; empty while it offers the year's columns.
  QStringList m_listaCatalogo;

  TelaDesenho *m_tela;
  QWidget *m_regua = nullptr;
  class QToolBar *m_barra = nullptr;
  class QProgressBar *m_fazer = nullptr; // the field list being filled
  QAction *m_accaoFazer = nullptr;
  PainelPropriedades *m_painel;
  QListWidget *m_lista;
  QWidget *m_frProp = nullptr;
  QWidget *m_frCampos = nullptr;
  // The right column: the element list over the property panel.
  QWidget *m_coluna = nullptr;
  QLabel *m_estadoTipo, *m_estadoEditor, *m_caps, *m_num, *m_ins, *m_data;
  bool m_capsLigado = false, m_numLigado = false, m_insLigado = false;
  QMap<QString, QAction *> m_comandos;
};
