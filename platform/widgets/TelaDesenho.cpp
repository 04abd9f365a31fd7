/*
 * Shows rectangular elements on a sheet of paper and lets the user select, move, resize and place
 * them by mouse and keyboard. Scene units are twips and the view's transform carries the zoom, so
 * geometry never depends on it, while handles are laid out in view pixels. A left press picks a
 * gesture and notes the starting rectangles in m_antes, each move works from those, and the
 * release ends the gesture and emits the signal. The order of m_seleccao matters: the element
 * pressed goes last to take the handles.
 */
#include "TelaDesenho.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kPuxadorPx = 7;
constexpr int kMargemPx = 20; // paper around the sheet, in view pixels
} // namespace

// --- ItemTela -------------------------------------------------------------------

ItemTela::ItemTela(int id, const QString &tipo, const QRect &twips, TelaDesenho *tela)
    : m_id(id), m_tipo(tipo), m_tela(tela) {
  setGeometria(twips);
}

void ItemTela::setTexto(const QString &t) {
  m_texto = t;
  update();
}

QRect ItemTela::Geometria() const {
  return QRect(qRound(pos().x()), qRound(pos().y()), qRound(m_tamanho.width()), qRound(m_tamanho.height()));
}

// prepareGeometryChange() has to come before m_tamanho changes, because boundingRect() reads it
// and the scene must still find the old area. Negative sizes become 0, and 0 is allowed: it is how
// a straight line is held.
void ItemTela::setGeometria(const QRect &twips) {
  prepareGeometryChange();
  m_tamanho = QSizeF(std::max(0, twips.width()), std::max(0, twips.height()));
  setPos(twips.topLeft());
}

QRectF ItemTela::boundingRect() const {
  return QRectF(QPointF(0, 0), m_tamanho);
}

void ItemTela::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *) {
  m_tela->paintItem(p, *this);
  // The frame goes on after the element's own drawing, so that drawing can't cover it. Pen width 0
  // is cosmetic: one pixel at any zoom.
  if (m_seleccionado && m_tela->MolduraVisivel()) {
    QPen pen(m_tela->CorSeleccao(), 0, Qt::DashLine);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(boundingRect());
  }
}

// --- TelaDesenho ---------------------------------------------------------------

TelaDesenho::TelaDesenho(QWidget *parent) : QGraphicsView(parent), m_cena(new QGraphicsScene(this)) {
  setScene(m_cena);
  setObjectName(QStringLiteral("TelaDesenho"));
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setDragMode(QGraphicsView::NoDrag);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves with no button down wouldn't arrive, and the cursor couldn't change
  // over a handle.
  setMouseTracking(true);
  // Handles stick out beyond their element's bounding rectangle, so repainting just the changed
  // items would leave traces of them.
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  setZoom(1.0);
  actualizaCena();
}

void TelaDesenho::actualizaCena() {
  // The margin is set in scene units and so scales with the zoom: 20 pixels at zoom 1, 40 at zoom
  // 2.
  const int m = kMargemPx * TwipsPorPixel;
  m_cena->setSceneRect(QRectF(-m, -m, m_papel.width() + 2 * m, m_papel.height() + 2 * m));
  viewport()->update();
}

void TelaDesenho::setPapel(const QSize &twips) {
  m_papel = twips.expandedTo(QSize(MinimoTwips, MinimoTwips));
  actualizaCena();
}

void TelaDesenho::setAreas(const QVector<AreaTela> &areas) {
  m_areas = areas;
  viewport()->update();
}

void TelaDesenho::setGrelha(int twips) {
  m_grelha = std::max(0, twips);
  viewport()->update();
}

void TelaDesenho::setMostraGrelha(bool sim) {
  m_mostraGrelha = sim;
  viewport()->update();
}

void TelaDesenho::setZoom(double z) {
  m_zoom = std::clamp(z, 0.1, 8.0);
  // At zoom 1, TwipsPorPixel twips take one pixel. The clamped m_zoom is used, not z: a request
  // for 20 gives 8.
  setTransform(QTransform::fromScale(m_zoom / TwipsPorPixel, m_zoom / TwipsPorPixel));
  viewport()->update();
}

// A repeated id is refused and leaves the first element untouched. Ids should not be 0, which
// ElementoEm() returns for "nothing here". The new element goes on top of those already there.
bool TelaDesenho::Adiciona(int id, const QString &tipo, const QRect &twips, const QString &texto) {
  if (m_itens.contains(id))
    return false;
  auto *it = new ItemTela(id, tipo, twips, this);
  it->m_texto = texto;
  it->setZValue(++m_z);
  m_cena->addItem(it);
  m_itens.insert(id, it);
  return true;
}

bool TelaDesenho::Remove(int id) {
  ItemTela *it = m_itens.take(id);
  if (!it)
    return false;
  // Deleting a graphics item also takes it out of its scene. The selection is put right
  // afterwards, so a slot of SeleccaoMudou no longer finds the element.
  delete it;
  if (m_seleccao.removeAll(id) > 0) {
    m_grupo = m_grupo && !m_seleccao.isEmpty();
    marca();
    emit SeleccaoMudou(m_seleccao);
  }
  return true;
}

void TelaDesenho::Limpa() {
  // Noted before clearing, so that the signal is sent only if something was selected, and last,
  // when the canvas is already empty.
  const bool tinha = !m_seleccao.isEmpty();
  m_seleccao.clear();
  m_grupo = false;
  qDeleteAll(m_itens);
  m_itens.clear();
  m_z = 0;
  viewport()->update();
  if (tinha)
    emit SeleccaoMudou(m_seleccao);
}

// Gives the ids from back to front. The band selection and largaNaPagina() depend on this order,
// since m_itens has none of its own to offer.
QList<int> TelaDesenho::Ids() const {
  QList<ItemTela *> v = m_itens.values();
  std::sort(v.begin(), v.end(), [](ItemTela *a, ItemTela *b) { return a->zValue() < b->zValue(); });
  QList<int> r;
  for (auto *i : v)
    r << i->Id();
  return r;
}

QRect TelaDesenho::Geometria(int id) const {
  auto *it = Item(id);
  return it ? it->Geometria() : QRect();
}

bool TelaDesenho::setGeometria(int id, const QRect &twips) {
  auto *it = Item(id);
  if (!it)
    return false;
  it->setGeometria(twips);
  viewport()->update();
  return true;
}

void TelaDesenho::TrazParaFrente(int id) {
  if (auto *it = Item(id))
    it->setZValue(++m_z);
}

// Goes one below the lowest z, which may be its own. With z values 1, 2 and 3, sending the last to
// the back gives it 0, and the next one sent gets -1; m_z isn't touched.
void TelaDesenho::EnviaParaTras(int id) {
  auto *it = Item(id);
  if (!it)
    return;
  qreal menor = it->zValue();
  for (auto *o : std::as_const(m_itens))
    menor = std::min(menor, o->zValue());
  it->setZValue(menor - 1);
}

// Each id is raised above the one before, so the list reads from back to front. Elements it leaves
// out end up beneath those it names.
void TelaDesenho::setOrdem(const QList<int> &ids) {
  for (int id : ids)
    TrazParaFrente(id);
}

// Returns the topmost element at the point, or 0 when there is none. The z comparison decides,
// because m_itens isn't walked in stacking order.
int TelaDesenho::ElementoEm(const QPoint &twips) const {
  int melhor = 0;
  qreal z = -1e18;
  for (auto *it : m_itens) {
    QRect g = it->Geometria();
    // A line drawn with no height or width is still caught within a pixel.
    g.adjust(0, 0, g.width() == 0 ? TwipsPorPixel : 0, g.height() == 0 ? TwipsPorPixel : 0);
    // Half a pixel is added at the left and top as well, so a press just beside a thin line still
    // catches it.
    if (g.adjusted(-TwipsPorPixel / 2, -TwipsPorPixel / 2, 0, 0).contains(twips) && it->zValue() > z) {
      z = it->zValue();
      melhor = it->Id();
    }
  }
  return melhor;
}

// Brings each element's mark into line with m_seleccao. Code that changes the list without going
// through Selecciona() must call this and emit the signal itself.
void TelaDesenho::marca() {
  for (auto *it : std::as_const(m_itens)) {
    const bool s = m_seleccao.contains(it->Id());
    if (s != it->m_seleccionado) {
      it->m_seleccionado = s;
      it->update();
    }
  }
  viewport()->update();
}

// Unknown and repeated ids are dropped and the order is kept. When nothing changes there is no
// signal, so the band can call this at every mouse move.
void TelaDesenho::Selecciona(const QList<int> &ids) {
  QList<int> nova;
  for (int id : ids)
    if (m_itens.contains(id) && !nova.contains(id))
      nova << id;
  // The group flag is compared as well as the list: a group of one, begun with Ctrl, is not the
  // same state as that element selected plainly.
  const bool grupo = nova.size() > 1;
  // Element by element: the toolkit's list comparison hands memcmp a null
  // pointer for two empty lists.
  if (nova.size() == m_seleccao.size() && std::equal(nova.cbegin(), nova.cend(), m_seleccao.cbegin()) &&
      grupo == m_grupo)
    return;
  m_seleccao = nova;
  m_grupo = grupo;
  // A selection that changes brings a hidden frame back. Selecting the same again has returned
  // above and leaves it hidden.
  m_semMoldura = false;
  marca();
  emit SeleccaoMudou(m_seleccao);
}

void TelaDesenho::EscondeMoldura() {
  m_semMoldura = true;
  for (auto *it : std::as_const(m_itens))
    if (it->m_seleccionado)
      it->update();
  viewport()->update();
}

void TelaDesenho::SeleccionaTodos() {
  Selecciona(Ids());
}

void TelaDesenho::setModoColocar(bool sim) {
  m_colocar = sim;
  viewport()->setCursor(sim ? Qt::CrossCursor : Qt::ArrowCursor);
}

int TelaDesenho::passo() const {
  return (m_ajusta && m_grelha > 0) ? m_grelha : TwipsPorPixel;
}

QPoint TelaDesenho::Ajusta(const QPoint &t) const {
  if (!m_ajusta || m_grelha <= 0)
    return t;
  // Rounds to the nearest grid line, halves away from zero: with a grid of 100, 149 gives 100, 150
  // gives 200 and -150 gives -200.
  auto a = [this](int v) { return int(std::lround(double(v) / m_grelha)) * m_grelha; };
  return QPoint(a(t.x()), a(t.y()));
}

QPoint TelaDesenho::ParaTwips(const QPoint &vista) const {
  return mapToScene(vista).toPoint();
}

QPoint TelaDesenho::ParaVista(const QPoint &twips) const {
  return mapFromScene(QPointF(twips));
}

void TelaDesenho::paintItem(QPainter *p, const ItemTela &item) const {
  if (m_pintor) {
    // The painter's state is restored because ItemTela::paint() goes on to draw the selection
    // frame with it.
    p->save();
    m_pintor(p, item);
    p->restore();
    return;
  }
  const QRectF r = item.boundingRect();
  p->setPen(QPen(QColor(120, 120, 120), 0));
  p->setBrush(Qt::NoBrush);
  p->drawRect(r);
  if (!item.Texto().isEmpty()) {
    QFont f = p->font();
    // The view's transform divides by TwipsPorPixel, so the size is multiplied by it to come out
    // as 8 points at zoom 1.
    f.setPointSizeF(8.0 * TwipsPorPixel);
    p->setFont(f);
    p->setPen(Qt::black);
    p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.Texto());
  }
}

// The handles of the principal element, in view pixels, clockwise from the top left corner: 0 top
// left, 1 top, 2 top right, 3 right, and so on to 7 left. The cursor table and the resize switch
// in mouseMoveEvent() go by these numbers.
QVector<QRect> TelaDesenho::puxadores() const {
  QVector<QRect> v;
  auto *it = Item(Principal());
  if (!it || !m_comPuxadores || m_semMoldura)
    return v;
  const QRect g = QRect(ParaVista(it->Geometria().topLeft()), ParaVista(it->Geometria().bottomRight()));
  const int l = g.left(), r = g.right(), t = g.top(), b = g.bottom(), cx = (l + r) / 2, cy = (t + b) / 2;
  const QPoint pts[8] = {{l, t}, {cx, t}, {r, t}, {r, cy}, {r, b}, {cx, b}, {l, b}, {l, cy}};
  for (const QPoint &pt : pts)
    v << QRect(pt.x() - kPuxadorPx / 2, pt.y() - kPuxadorPx / 2, kPuxadorPx, kPuxadorPx);
  return v;
}

// Each handle is caught one pixel beyond its edge. On a small element the handles overlap and the
// lowest number wins.
int TelaDesenho::puxador(const QPoint &vista) const {
  const QVector<QRect> v = puxadores();
  for (int i = 0; i < v.size(); ++i)
    if (v[i].adjusted(-1, -1, 1, 1).contains(vista))
      return i;
  return -1;
}

// The tests run in order of precedence: placing, the frame, a handle, an element, then the band on
// bare paper. Each branch sets m_gesto, which the move and release handlers go by.
void TelaDesenho::mousePressEvent(QMouseEvent *e) {
  setFocus(Qt::MouseFocusReason);
  if (e->button() != Qt::LeftButton) {
    QGraphicsView::mousePressEvent(e);
    return;
  }
  const QPoint vista = e->position().toPoint();
  m_inicio = ParaTwips(vista);
  m_mexeu = false;
  m_antes.clear();
  if (m_colocar) {
    m_gesto = Gesto::Colocar;
    m_inicio = Ajusta(m_inicio);
    return;
  }
  m_pelaMoldura = false;
  if (m_margemMoldura > 0 && pressNaMoldura())
    return;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  // With Ctrl the handles are passed over, so the click reaches the element beneath and changes
  // the selection.
  const int h = ctrl ? -1 : puxador(vista);
  if (h >= 0) {
    m_gesto = Gesto::Redimensionar;
    m_puxador = h;
    m_antes.insert(Principal(), Geometria(Principal()));
    return;
  }
  const int id = ElementoEm(m_inicio);
  // An element that m_arrastavel refuses can still be selected, but no drag starts.
  if (id != 0 && m_arrastavel && !m_arrastavel(id)) {
    Selecciona({id});
    m_gesto = Gesto::Nenhum;
    return;
  }
  if (id != 0) {
    // Here Ctrl builds a group and never takes an element out. With 3 selected plainly, Ctrl on 5
    // gives {5}, then Ctrl on 3 gives {5, 3}. The list is set directly because Selecciona() would
    // clear m_grupo for a single element.
    if (ctrl && m_grupoPorControlo) {
      QList<int> s = m_grupo ? m_seleccao : QList<int>();
      s.removeAll(id);
      s << id;
      m_seleccao = s;
      m_grupo = true;
      marca();
      emit SeleccaoMudou(m_seleccao);
      m_gesto = Gesto::Nenhum;
      return;
    }
    // Without that mode Ctrl switches the element in or out of the selection.
    if (ctrl) {
      QList<int> s = m_seleccao;
      if (s.contains(id))
        s.removeAll(id);
      else
        s << id;
      Selecciona(s);
      m_gesto = Gesto::Nenhum;
      return;
    }
    m_soltaSozinho = 0;
    if (m_grupoPorControlo)
      Selecciona({id});
    else if (!m_seleccao.contains(id))
      Selecciona({id});
    else if (Principal() != id) {
      // The element pressed takes the handles, the others stay selected.
      m_seleccao.removeAll(id);
      m_seleccao << id;
      marca();
      emit SeleccaoMudou(m_seleccao);
    }
    m_gesto = Gesto::Mover;
    // Each selected element's place is kept, as they all move together.
    for (int s : std::as_const(m_seleccao))
      m_antes.insert(s, Geometria(s));
    return;
  }
  if (!m_porBanda) {
    m_gesto = Gesto::Nenhum;
    return;
  }
  m_gesto = Gesto::Banda;
  // With Ctrl the band adds to what was selected; otherwise it starts from nothing.
  m_seleccaoInicial = ctrl ? m_seleccao : QList<int>();
  if (!ctrl)
    Selecciona({});
  // Made at the first use, then hidden and shown again. It isn't in m_itens, so neither
  // ElementoEm() nor Ids() sees it.
  if (!m_banda) {
    m_banda = new QGraphicsRectItem;
    m_banda->setPen(QPen(QColor(0, 90, 200), 0, Qt::DotLine));
    m_banda->setBrush(QColor(0, 90, 200, 30));
    m_banda->setZValue(1e9);
    m_cena->addItem(m_banda);
  }
  m_banda->setRect(QRectF(m_inicio, QSizeF()));
  m_banda->show();
}

void TelaDesenho::mouseMoveEvent(QMouseEvent *e) {
  const QPoint vista = e->position().toPoint();
  if (m_gesto == Gesto::Nenhum) {
    if (m_colocar) {
      viewport()->setCursor(Qt::CrossCursor);
    } else {
      static const Qt::CursorShape formas[8] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor,
                                                Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                Qt::SizeBDiagCursor, Qt::SizeHorCursor};
      const int h = puxador(vista);
      viewport()->setCursor(h >= 0 ? formas[h] : Qt::ArrowCursor);
    }
    QGraphicsView::mouseMoveEvent(e);
    return;
  }
  const QPoint agora = ParaTwips(vista);
  switch (m_gesto) {
  case Gesto::Mover: {
    // The principal element's corner goes to the grid; the others keep their
    // places beside it.
    const QRect p0 = m_antes.value(Principal());
    // The corner is snapped, not the distance, so an element off the grid lands on it. With a grid
    // of 100, a corner at 130 and a drag of 40, 170 snaps to 200 and everything moves by 70. A
    // drag by the frame isn't snapped.
    const QPoint canto = m_pelaMoldura ? p0.topLeft() + (agora - m_inicio) : Ajusta(p0.topLeft() + (agora - m_inicio));
    const QPoint d = canto - p0.topLeft();
    // Once something has moved, a distance of zero must still go through, to bring the elements
    // back to where they began.
    if (d.isNull() && !m_mexeu)
      return;
    m_mexeu = true;
    // Moved from the starting rectangles, not the present ones, so rounding can't add up over many
    // moves.
    for (auto i = m_antes.cbegin(); i != m_antes.cend(); ++i)
      Item(i.key())->setGeometria(i.value().translated(d));
    break;
  }
  case Gesto::Redimensionar: {
    QRect g = m_antes.value(Principal());
    const QPoint q = Ajusta(agora);
    // Right and bottom are taken as left plus width and top plus height, because QRect's right()
    // and bottom() are one less. The size below is then a plain difference.
    int l = g.left(), t = g.top(), r = g.left() + g.width(), b = g.top() + g.height();
    switch (m_puxador) {
    case 0:
      l = q.x();
      t = q.y();
      break;
    case 1:
      t = q.y();
      break;
    case 2:
      r = q.x();
      t = q.y();
      break;
    case 3:
      r = q.x();
      break;
    case 4:
      r = q.x();
      b = q.y();
      break;
    case 5:
      b = q.y();
      break;
    case 6:
      l = q.x();
      b = q.y();
      break;
    case 7:
      l = q.x();
      break;
    default:
      break;
    }
    // Never past the opposite edge: the element keeps a pixel at least.
    if (m_puxador == 0 || m_puxador == 6 || m_puxador == 7)
      l = std::min(l, r - MinimoTwips);
    else
      r = std::max(r, l + MinimoTwips);
    // Handles 0 to 2 move the top edge and 4 to 6 the bottom one; 3 and 7 leave the height alone.
    if (m_puxador <= 2)
      t = std::min(t, b - MinimoTwips);
    else if (m_puxador >= 4 && m_puxador <= 6)
      b = std::max(b, t + MinimoTwips);
    const QRect nova(l, t, r - l, b - t);
    if (nova != Geometria(Principal())) {
      m_mexeu = true;
      Item(Principal())->setGeometria(nova);
    }
    break;
  }
  case Gesto::Banda: {
    const QRect r = QRect(m_inicio, agora).normalized();
    m_banda->setRect(r);
    // Begins again from the first selection at each move, so elements the band has left drop out.
    QList<int> s = m_seleccaoInicial;
    for (int id : Ids()) {
      // One twip wider and taller, so that a line with no width or height has an area to meet the
      // band.
      const QRect g = Geometria(id).adjusted(0, 0, 1, 1);
      if (r.intersects(g) && !s.contains(id))
        s << id;
    }
    Selecciona(s);
    break;
  }
  case Gesto::Colocar:
  case Gesto::Nenhum:
    break;
  }
  viewport()->update();
}

void TelaDesenho::mouseReleaseEvent(QMouseEvent *e) {
  // The gesture is over before any signal goes out, so a slot finds the canvas idle.
  const Gesto g = m_gesto;
  m_gesto = Gesto::Nenhum;
  if (m_banda)
    m_banda->hide();
  if (e->button() != Qt::LeftButton) {
    QGraphicsView::mouseReleaseEvent(e);
    return;
  }
  if (g == Gesto::Colocar) {
    const QPoint fim = Ajusta(ParaTwips(e->position().toPoint()));
    // Placing serves for one rectangle: the mode is switched off before the signal, and a slot may
    // switch it on again. Normalizing lets the user draw in any direction.
    setModoColocar(false);
    emit AreaDesenhada(QRect(m_inicio, fim).normalized().adjusted(0, 0, 0, 0));
    return;
  }
  bool noTipo = false;
  if (g == Gesto::Mover && m_pelaMoldura && m_mexeu && !largaNaPagina(ParaTwips(e->position().toPoint()), &noTipo)) {
    // Dropped on an element that takes no drop, or where the frame stood: nothing moves.
    for (auto i = m_antes.cbegin(); i != m_antes.cend(); ++i)
      Item(i.key())->setGeometria(i.value());
    viewport()->update();
    m_antes.clear();
    return;
  }
  if ((g == Gesto::Mover || g == Gesto::Redimensionar) && m_mexeu) {
    // Where and how the drop ended is noted before the signal, so a slot can ask for it. The
    // signal comes once for the whole drag, not at each move.
    m_largado = ParaTwips(e->position().toPoint());
    m_arrastou = g == Gesto::Mover;
    m_largadoNoTipo = m_arrastou && noTipo;
    viewport()->update();
    emit GeometriaMudou(m_antes.keys());
  } else if (g == Gesto::Mover && m_soltaSozinho) {
    // A plain click on a member of the group, without moving it, ends the group.
    m_grupo = false;
    const int id = m_soltaSozinho;
    m_seleccao.clear();
    Selecciona({id});
  }
  m_soltaSozinho = 0;
  m_antes.clear();
}

// On an element, selects it alone and reports it. On bare paper the other signal is sent, unless
// placing, and the base class still gets the event.
void TelaDesenho::mouseDoubleClickEvent(QMouseEvent *e) {
  const int id = ElementoEm(ParaTwips(e->position().toPoint()));
  if (id != 0 && e->button() == Qt::LeftButton) {
    Selecciona({id});
    emit DuploClique(id);
    return;
  }
  if (id == 0 && e->button() == Qt::LeftButton && !m_colocar)
    emit DuploCliquePapel();
  QGraphicsView::mouseDoubleClickEvent(e);
}

// m_tabulacao names the element that follows the principal one. When it gives 0 or an unknown id,
// Tab moves on to the next widget, so focus can't be caught here.
bool TelaDesenho::focusNextPrevChild(bool seguinte) {
  if (m_tabulacao && hasFocus())
    if (const int id = m_tabulacao(Principal(), seguinte); id != 0 && m_itens.contains(id)) {
      Selecciona({id});
      return true;
    }
  return QGraphicsView::focusNextPrevChild(seguinte);
}

void TelaDesenho::focusInEvent(QFocusEvent *e) {
  QGraphicsView::focusInEvent(e);
  // Focus coming in by Tab or Shift+Tab asks with 0, meaning no present element, for the one to
  // begin with. A mouse click doesn't, since the press makes its own selection.
  if (m_tabulacao && (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason))
    if (const int id = m_tabulacao(0, e->reason() == Qt::TabFocusReason); id != 0 && m_itens.contains(id))
      Selecciona({id});
}

void TelaDesenho::keyPressEvent(QKeyEvent *e) {
  int dx = 0, dy = 0;
  switch (e->key()) {
  case Qt::Key_Left:
    dx = -1;
    break;
  case Qt::Key_Right:
    dx = 1;
    break;
  case Qt::Key_Up:
    dy = -1;
    break;
  case Qt::Key_Down:
    dy = 1;
    break;
  default:
    QGraphicsView::keyPressEvent(e);
    return;
  }
  if (m_seleccao.isEmpty() || !m_teclasSetas) {
    QGraphicsView::keyPressEvent(e);
    return;
  }
  // With a modifier step set, bare arrows do nothing and setasComModificador() decides all the
  // rest.
  if (m_passoModificador > 0) {
    setasComModificador(e, dx, dy);
    return;
  }
  // Ctrl takes a single pixel whatever the grid.
  const int p = (e->modifiers() & Qt::ControlModifier) ? TwipsPorPixel : passo();
  const bool muda = e->modifiers() & Qt::ShiftModifier;
  // Shift changes the size from the right and bottom edges: Right widens, Up makes lower, and
  // neither goes below MinimoTwips. Without it the elements move.
  for (int id : std::as_const(m_seleccao)) {
    QRect g = Geometria(id);
    if (muda)
      g.setSize(QSize(std::max(MinimoTwips, g.width() + dx * p), std::max(MinimoTwips, g.height() + dy * p)));
    else
      g.translate(dx * p, dy * p);
    Item(id)->setGeometria(g);
  }
  viewport()->update();
  // Cleared so that a slot doesn't take a key press for the end of a drag.
  m_arrastou = m_largadoNoTipo = false;
  emit GeometriaMudou(m_seleccao);
}

// A press on the frame around the element in hand starts dragging it; one on
// an element selects that element alone; true when the press was taken.
bool TelaDesenho::pressNaMoldura() {
  const int p = Principal();
  const int m = m_margemMoldura;
  // A hidden frame is not there to be grabbed.
  if (p != 0 && !m_semMoldura && !Geometria(p).contains(m_inicio) &&
      Geometria(p).adjusted(-m, -m, m, m).contains(m_inicio)) {
    m_gesto = Gesto::Mover;
    m_pelaMoldura = true;
    m_soltaSozinho = 0;
    // Only the element in hand is noted, so a drag by the frame moves that one even if more are
    // selected.
    m_antes.insert(p, Geometria(p));
    return true;
  }
  const int id = ElementoEm(m_inicio);
  if (id == 0)
    return false;
  Selecciona({id});
  // The press is taken but no drag begins: in this mode an element is dragged by its frame, not
  // its body.
  m_gesto = Gesto::Nenhum;
  return true;
}

// Tells whether a drag by the frame may end at this point. Inside the element's old place or over
// another element, the type must be the one that takes drops; on the old frame it is refused; on
// bare paper it is accepted. noTipo reports whether such a type was hit.
bool TelaDesenho::largaNaPagina(const QPoint &twips, bool *noTipo) const {
  const int p = Principal(), m = m_margemMoldura;
  const QRect antes = m_antes.value(p);
  const auto tomaLargada = [this, noTipo](int id) {
    const bool sim = !m_tipoLargada.isEmpty() && Item(id)->Tipo() == m_tipoLargada;
    if (noTipo)
      *noTipo = sim;
    return sim;
  };
  if (antes.contains(twips))
    return tomaLargada(p);
  if (antes.adjusted(-m, -m, m, m).contains(twips))
    return false;
  // Under the element in hand now (it moved with the drag): what it covers.
  int id = 0;
  // Ids() runs from back to front, so the last match is the topmost.
  for (int outro : Ids())
    if (outro != p && Geometria(outro).contains(twips))
      id = outro;
  return id == 0 || tomaLargada(id);
}

void TelaDesenho::setasComModificador(QKeyEvent *e, int dx, int dy) {
  // Accepted even when nothing is done, so the arrow isn't passed on to a parent widget.
  e->accept();
  const int id = Principal();
  const Qt::KeyboardModifiers m =
      e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // Exactly Shift or exactly Ctrl: both together, or with Alt, do nothing. The mask above leaves
  // out the keypad flag, which arrow keys may carry.
  if ((m != Qt::ShiftModifier && m != Qt::ControlModifier) || (m_setasAceita && !m_setasAceita(id)))
    return;
  QRect g = Geometria(id);
  const int p = m_passoModificador;
  if (m == Qt::ShiftModifier) {
    const QSize t(g.width() + dx * p, g.height() + dy * p);
    // A step that would bring a side to 0 or less is dropped whole, not cut short as with the
    // plain arrows: a width of 50 with a step of 60 stays 50.
    if (t.width() <= 0 || t.height() <= 0)
      return;
    g.setSize(t);
  } else {
    g.translate(dx * p, dy * p);
  }
  Item(id)->setGeometria(g);
  viewport()->update();
  m_arrastou = m_largadoNoTipo = false;
  emit GeometriaMudou({id});
}

void TelaDesenho::drawBackground(QPainter *p, const QRectF &rect) {
  p->fillRect(rect, QColor(160, 160, 160));
  const QRect papel(QPoint(0, 0), m_papel);
  p->fillRect(papel, Qt::white);
  for (const AreaTela &a : std::as_const(m_areas)) {
    p->fillRect(a.twips, a.cor);
    p->setPen(QPen(QColor(150, 150, 150), 0, Qt::DashLine));
    p->drawRect(a.twips);
  }
  // Dots less than 4 view pixels apart are left out: a grid of two pixels at zoom 1 shows from
  // zoom 2 up.
  if (m_mostraGrelha && m_grelha > 0 && m_grelha * m_zoom / TwipsPorPixel >= 4) {
    p->setPen(QPen(QColor(190, 190, 190), 0));
    const QRectF v = rect.intersected(papel);
    // Starts at the first multiple of the grid in the exposed area, so partial repaints put the
    // dots in the same places. With a left edge at 130 and a grid of 100, x0 is 200.
    const int x0 = int(std::ceil(v.left() / m_grelha)) * m_grelha;
    const int y0 = int(std::ceil(v.top() / m_grelha)) * m_grelha;
    QVector<QPointF> pontos;
    for (int y = y0; y <= v.bottom(); y += m_grelha)
      for (int x = x0; x <= v.right(); x += m_grelha)
        pontos << QPointF(x, y);
    p->drawPoints(pontos.constData(), int(pontos.size()));
  }
}

void TelaDesenho::drawForeground(QPainter *p, const QRectF &) {
  const QVector<QRect> v = puxadores();
  if (v.isEmpty())
    return;
  p->save();
  // puxadores() gives view pixels, so the scene's transform has to go; the handles then keep their
  // size at any zoom.
  p->resetTransform();
  p->setPen(QPen(QColor(0, 60, 160), 1));
  p->setBrush(Qt::white);
  for (const QRect &r : v)
    p->drawRect(r);
  p->restore();
}
