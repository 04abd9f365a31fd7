#pragma once
// The designers' canvas: a page of elements laid out in twips (15 to a pixel
// at the normal zoom), shared by every designer of the program. Each element
// is one item with the caller's id and kind; the canvas selects them (a click,
// Ctrl+click to add or take away, a rubber band over empty paper), moves and
// resizes them with the mouse (eight handles on the element last selected) and
// the keys (arrows move, Shift+arrows resize), keeps them on a grid when asked,
// and says what changed. What an element means, and how it is drawn beyond its
// frame and caption, is the designer's: the canvas only knows rectangles.
#include <QColor>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QVector>
#include <functional>

class QGraphicsRectItem;
class TelaDesenho;

// One element on the canvas. Its position is its top-left corner in twips
// (the item's pos()), its size the rectangle from there.
class ItemTela : public QGraphicsItem {
public:
  ItemTela(int id, const QString &tipo, const QRect &twips, TelaDesenho *tela);

  int Id() const { return m_id; }
  QString Tipo() const { return m_tipo; }
  QString Texto() const { return m_texto; }
  void setTexto(const QString &t);
  QRect Geometria() const; // in twips
  void setGeometria(const QRect &twips);
  bool Seleccionado() const { return m_seleccionado; }

  QRectF boundingRect() const override;
  void paint(QPainter *p, const QStyleOptionGraphicsItem *opcao, QWidget *w) override;

private:
  friend class TelaDesenho;
  int m_id;
  QString m_tipo, m_texto;
  QSizeF m_tamanho;
  bool m_seleccionado = false;
  TelaDesenho *m_tela;
};

// A named region of the paper drawn under the elements (a zone, a band, a
// form's client area): the designer decides what falls into which.
struct AreaTela {
  QString nome;
  QRect twips;
  QColor cor = QColor(255, 255, 255);
};

class TelaDesenho : public QGraphicsView {
  Q_OBJECT
public:
  static constexpr int TwipsPorPixel = 15;
  // The smallest width or height an element keeps while it is resized.
  static constexpr int MinimoTwips = TwipsPorPixel;

  explicit TelaDesenho(QWidget *parent = nullptr);

  // --- The paper ----------------------------------------------------------
  void setPapel(const QSize &twips);
  QSize Papel() const { return m_papel; }
  void setAreas(const QVector<AreaTela> &areas);
  const QVector<AreaTela> &Areas() const { return m_areas; }
  // The grid step in twips (0: none), whether it is drawn and whether
  // positions snap to it.
  void setGrelha(int twips);
  int Grelha() const { return m_grelha; }
  void setMostraGrelha(bool sim);
  bool MostraGrelha() const { return m_mostraGrelha; }
  void setAjustaGrelha(bool sim) { m_ajusta = sim; }
  bool AjustaGrelha() const { return m_ajusta; }
  // Screen pixels per pixel of paper (1: 15 twips a screen pixel).
  void setZoom(double z);
  double Zoom() const { return m_zoom; }

  // --- Elements ------------------------------------------------------------
  // A new element (false, nothing added, when the id is already there).
  bool Adiciona(int id, const QString &tipo, const QRect &twips, const QString &texto = QString());
  bool Remove(int id);
  void Limpa();
  ItemTela *Item(int id) const { return m_itens.value(id, nullptr); }
  // The ids in drawing order, the back-most first.
  QList<int> Ids() const;
  QRect Geometria(int id) const;
  bool setGeometria(int id, const QRect &twips);
  // The drawing order: the element in front of all others, or behind them;
  // an explicit order (back-most first) for the ids it names.
  void TrazParaFrente(int id);
  void EnviaParaTras(int id);
  void setOrdem(const QList<int> &ids);
  // The element under a point of the paper (twips), the front-most; 0: none.
  int ElementoEm(const QPoint &twips) const;
  // How the designer draws an element's face (unset: a frame and its text).
  using Pintor = std::function<void(QPainter *, const ItemTela &)>;
  void setPintor(Pintor p) { m_pintor = std::move(p); }

  // --- Selection -------------------------------------------------------------
  // In the order selected; the last is the one with handles.
  QList<int> Seleccionados() const { return m_seleccao; }
  int Principal() const { return m_seleccao.isEmpty() ? 0 : m_seleccao.last(); }
  void Selecciona(const QList<int> &ids);
  void SeleccionaTodos();
  void LimpaSeleccao() { Selecciona({}); }
  // A group is a selection of several, or what Ctrl+clicks gather. While
  // "group by Ctrl" is on, the first Ctrl+click starts a group with that
  // element alone (the one selected before leaves it), a Ctrl+click on a
  // member makes it the last, and a plain press selects its element alone.
  void setGrupoPorControlo(bool sim) { m_grupoPorControlo = sim; }
  // Whether a press on empty paper draws a rubber band that selects what it
  // covers (on by default); off, such a press leaves the selection alone.
  void setSeleccaoPorBanda(bool sim) { m_porBanda = sim; }
  bool EmGrupo() const { return m_grupo; }
  // Whether the element last selected carries handles that resize it with the
  // mouse, and whether the arrow keys move and size the selection (both on by
  // default).
  void setPuxadores(bool sim) { m_comPuxadores = sim; }
  void setTeclasSetas(bool sim) { m_teclasSetas = sim; }
  // The arrow keys by a modifier (a step of twips above 0; 0, the default: as
  // above): Ctrl alone moves and Shift alone sizes the element in hand by that
  // step, with no lower bound but a size above 0; plain arrows and any other
  // combination do nothing; only on the elements `aceita` takes (unset: all).
  // Dragging by the selection frame (a margin of twips above 0; 0, the default:
  // the elements drag themselves): a press within that margin around the
  // element in hand drags it, unsnapped, to where it is dropped on the paper
  // or on an element of the kind `tipoLargada`; dropped on another element or
  // where the frame or the element stood, nothing moves. A press on an element
  // only selects it; the frame takes the place of the handles.
  void setArrastoPelaMoldura(int margemTwips, const QString &tipoLargada = QString()) {
    m_margemMoldura = margemTwips;
    m_tipoLargada = tipoLargada;
    if (margemTwips > 0)
      setPuxadores(false);
  }
  void setSetasComModificador(int passoTwips, std::function<bool(int)> aceita = {}) {
    m_passoModificador = passoTwips;
    m_setasAceita = std::move(aceita);
  }
  // Tab and Shift+Tab within the canvas (unset: the focus moves on as in any
  // widget): `seguinte` answers the element that takes the selection after
  // the one in hand (0: none in hand; forward or back), 0 when the focus is to
  // leave the canvas; the focus coming in by Tab or Shift+Tab takes the
  // element it answers for none in hand.
  void setTabulacao(std::function<int(int, bool)> seguinte) { m_tabulacao = std::move(seguinte); }
  // Hides the outline of the selection, which stays as it is; the next
  // selection of another element shows it again.
  void EscondeMoldura();
  bool MolduraVisivel() const { return !m_semMoldura; }
  // Which elements the mouse drags (unset: every one); a press on one it does
  // not drag selects that element alone.
  void setArrastavel(std::function<bool(int)> f) { m_arrastavel = std::move(f); }
  // The colour of the selection's outline.
  void setCorSeleccao(const QColor &c) { m_corSeleccao = c; }
  QColor CorSeleccao() const { return m_corSeleccao; }

  // --- Placing -----------------------------------------------------------------
  // While on, a press on the paper draws a rectangle in place of selecting:
  // `AreaDesenhada` gives it on release (a click gives an empty rectangle at
  // the point). It turns itself off after each rectangle.
  void setModoColocar(bool sim);
  bool ModoColocar() const { return m_colocar; }

  // Where the last gesture that changed geometry let go of the elements, in
  // twips, and whether it moved them with the mouse (not a resize or a key).
  QPoint PontoLargado() const { return m_largado; }
  bool Arrastou() const { return m_arrastou; }
  // That move by the frame was dropped on an element of the kind `tipoLargada` (not on the paper).
  bool LargadoNoTipo() const { return m_largadoNoTipo; }

  // A point of the paper snapped to the grid when snapping is on.
  QPoint Ajusta(const QPoint &twips) const;
  // Scene/paper conversions (twips) for the designers and their tests.
  QPoint ParaTwips(const QPoint &vista) const;
  QPoint ParaVista(const QPoint &twips) const;

  void paintItem(QPainter *p, const ItemTela &item) const;

signals:
  void SeleccaoMudou(const QList<int> &ids);
  // After a move, a resize or a nudge, once per gesture.
  void GeometriaMudou(const QList<int> &ids);
  void AreaDesenhada(const QRect &twips);
  void DuploClique(int id);
  // A double click on the paper where no element stands.
  void DuploCliquePapel();

protected:
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  void mouseReleaseEvent(QMouseEvent *e) override;
  void mouseDoubleClickEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  bool focusNextPrevChild(bool seguinte) override;
  void focusInEvent(QFocusEvent *e) override;
  void drawBackground(QPainter *p, const QRectF &rect) override;
  void drawForeground(QPainter *p, const QRectF &rect) override;

private:
  enum class Gesto { Nenhum, Mover, Redimensionar, Banda, Colocar };
  // The handles of the principal element, 0..7 clockwise from the top-left;
  // -1 when the point is on none.
  int puxador(const QPoint &vista) const;
  QVector<QRect> puxadores() const; // in view pixels
  void marca();
  void actualizaCena();
  int passo() const;
  void setasComModificador(QKeyEvent *e, int dx, int dy);
  bool pressNaMoldura();
  bool largaNaPagina(const QPoint &twips, bool *noTipo = nullptr) const;

  QGraphicsScene *m_cena;
  QHash<int, ItemTela *> m_itens;
  QList<int> m_seleccao;
  QVector<AreaTela> m_areas;
  QSize m_papel{11906, 16838}; // an A4 sheet
  int m_grelha = 120;
  bool m_mostraGrelha = true, m_ajusta = true, m_colocar = false;
  double m_zoom = 1.0;
  qreal m_z = 0;
  Pintor m_pintor;

  Gesto m_gesto = Gesto::Nenhum;
  QPoint m_inicio;              // the press, in twips
  QPoint m_largado;             // the release of the last gesture that changed geometry
  bool m_arrastou = false;      // that gesture moved elements with the mouse
  bool m_largadoNoTipo = false; // ... and dropped them on an element of the kind tipoLargada
  QHash<int, QRect> m_antes;    // geometry of the selected at the press
  int m_puxador = -1;
  bool m_mexeu = false;
  bool m_grupoPorControlo = false, m_grupo = false, m_porBanda = true;
  bool m_comPuxadores = true, m_teclasSetas = true;
  std::function<bool(int)> m_arrastavel;
  int m_passoModificador = 0, m_margemMoldura = 0;
  bool m_pelaMoldura = false; // the gesture under way drags the frame
  QString m_tipoLargada;
  std::function<bool(int)> m_setasAceita;
  std::function<int(int, bool)> m_tabulacao;
  bool m_semMoldura = false; // the selection's outline hidden
  QColor m_corSeleccao{0, 90, 200};
  int m_soltaSozinho = 0;       // the member a plain press took, selected alone when nothing moves
  QList<int> m_seleccaoInicial; // the rubber band adds to this with Ctrl
  QGraphicsRectItem *m_banda = nullptr;
};
