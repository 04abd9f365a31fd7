// The editor's page: the zones under their title bars, the ruler over them,
// the elements' boxes placed in their zones and drawn.
#include "Frm2004EditPagina.h"
#include "Frm2004EditPaginaInterno.h"

#include "listings/SimbolosListagem.h"
#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"

#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Frm2004EditPaginaInterno;

namespace {

// The ruler over the page: a line every 100 twips, a longer one with its
// marker every 500, the number every 1000; it runs to the page's width (or
// the visible width, the larger) plus 1000 and follows the page sideways.
class Regua : public QWidget {
public:
  Regua(TelaDesenho *tela, const int *largPagina, QWidget *pai) : QWidget(pai), m_tela(tela), m_larg(largPagina) {
    setObjectName(QStringLiteral("Regua"));
    setFixedHeight(26);
  }
  int Largura() const {
    const int visivel = m_tela->viewport()->width() * TelaDesenho::TwipsPorPixel;
    return std::max(*m_larg, visivel) + 1000;
  }
  QStringList Numeros() const {
    QStringList r;
    for (int x = 1000; x <= Largura(); x += 1000)
      r << QString::number(x);
    return r;
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(Qt::black);
    const int origem = m_tela->viewport()->mapTo(parentWidget(), QPoint(0, 0)).x() - x();
    const auto px = [&](int twips) { return origem + m_tela->ParaVista(QPoint(twips, 0)).x(); };
    const int h = height();
    p.drawRect(px(0), 0, px(Largura()) - px(0), h - 1);
    for (int t = 100; t <= Largura(); t += 100) {
      const int x = px(t);
      if (x < 0 || x > width())
        continue;
      if (t % 500 == 0) {
        p.drawLine(x, 1, x, h - 2);
        p.drawLine(x - 3, 1, x + 3, 1);
        p.drawLine(x - 2, 2, x + 2, 2);
        p.drawLine(x - 1, 3, x + 1, 3);
        if (t % 1000 == 0)
          p.drawText(QRect(x + 2, 0, 60, h - 2), Qt::AlignLeft | Qt::AlignBottom, QString::number(t));
      } else {
        p.drawLine(x, 7, x, h - 8);
      }
    }
  }

private:
  TelaDesenho *m_tela;
  const int *m_larg;
};

// The page: the zones with their title bars above them ("Cabeçalho",
// "Linhas", "Roda-pé"), the current zone's bar bold in blue; a press on a bar
// chooses its zone.
class PaginaZonas : public TelaDesenho {
public:
  using TelaDesenho::TelaDesenho;
  QVector<QRect> barras;
  int actual = 0;
  std::function<void(int)> escolhe;

protected:
  void drawBackground(QPainter *p, const QRectF &rect) override {
    TelaDesenho::drawBackground(p, rect);
    static const QStringList titulos{QStringLiteral("Cabeçalho"), QStringLiteral("Linhas"), QStringLiteral("Roda-pé")};
    // Across the visible width, the caption at the visible left edge.
    const QRectF vista = mapToScene(viewport()->rect()).boundingRect();
    for (int z = 0; z < barras.size(); ++z) {
      const QRect b = barras.at(z);
      const QRectF faixa(std::max<qreal>(0, vista.left()), b.top(), std::max<qreal>(b.width(), vista.width()) + 100,
                         b.height());
      const bool sel = z == actual;
      p->fillRect(faixa, sel ? QColor(0, 0, 255) : palette().color(QPalette::Button));
      QFont f = font();
      f.setBold(sel);
      f.setPixelSize(b.height() * 2 / 3);
      p->setFont(f);
      p->setPen(sel ? QColor(Qt::white) : palette().color(QPalette::ButtonText));
      p->drawText(faixa.adjusted(45, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, titulos.value(z));
    }
  }
  void mousePressEvent(QMouseEvent *e) override {
    const QPoint t = ParaTwips(e->position().toPoint());
    for (int z = 0; z < barras.size(); ++z)
      if (t.y() >= barras.at(z).top() && t.y() <= barras.at(z).bottom() && e->button() == Qt::LeftButton) {
        if (escolhe)
          escolhe(z);
        return;
      }
    // A press on a zone away from its elements chooses the zone too.
    if (e->button() == Qt::LeftButton && escolhe && ElementoEm(t) == 0)
      for (int z = 0; z < Areas().size(); ++z)
        if (Areas().at(z).twips.contains(t))
          escolhe(z);
    TelaDesenho::mousePressEvent(e);
  }
};

} // namespace

void Frm2004EditPagina::criaPagina(QSplitter *divisor) {
  auto *trabalho = new QWidget(divisor);
  trabalho->setObjectName(QStringLiteral("FrWork"));
  auto *trabalhoL = new QVBoxLayout(trabalho);
  trabalhoL->setContentsMargins(0, 0, 0, 0);
  trabalhoL->setSpacing(0);
  auto *pagina = new PaginaZonas(trabalho);
  pagina->escolhe = [this](int z) { SeleccionaZona(z); };
  m_tela = pagina;
  m_tela->setObjectName(QStringLiteral("Pagina"));
  auto *regua = new Regua(m_tela, &m_modelo.LargPagina, trabalho);
  m_regua = regua;
  trabalhoL->addWidget(regua);
  trabalhoL->addWidget(m_tela, 1);
  // The ruler follows the page sideways.
  connect(m_tela->horizontalScrollBar(), &QScrollBar::valueChanged, regua, qOverload<>(&QWidget::update));
  // The zone bars' captions stay at the visible left edge.
  connect(m_tela->horizontalScrollBar(), &QScrollBar::valueChanged, m_tela->viewport(), qOverload<>(&QWidget::update));
}

int Frm2004EditPagina::topoZona(int z) const {
  int t = EntreZonas;
  for (int i = 0; i < z; ++i)
    t += m_modelo.AltZona[i] + EntreZonas;
  return t;
}

QRect Frm2004EditPagina::BarraZona(int z) const {
  return QRect(0, topoZona(z) - EntreZonas, m_modelo.LargPagina, EntreZonas);
}

void Frm2004EditPagina::limitaPagina() {
  m_modelo.LargPagina = std::clamp(m_modelo.LargPagina, TelaDesenho::MinimoTwips, MaxLargPagina);
  for (int z = 0; z < 3; ++z)
    m_modelo.AltZona[z] = std::max(m_modelo.AltZona[z], 0);
  // The zones from the footer up give way until the page fits.
  for (int z = 2; z >= 0; --z) {
    const int excesso = topoZona(2) + m_modelo.AltZona[2] + 100 - MaxAltPagina;
    if (excesso <= 0)
      break;
    m_modelo.AltZona[z] = std::max(0, m_modelo.AltZona[z] - excesso);
  }
}

QRect Frm2004EditPagina::caixaNaTela(const cls2004EditElemento &e) const {
  return QRect(qRound(e.Esquerda), topoZona(e.Posicao) + qRound(e.Topo), qRound(e.Largura), qRound(e.Altura()));
}

void Frm2004EditPagina::poeZonas() {
  QVector<AreaTela> areas;
  auto *pagina = static_cast<PaginaZonas *>(m_tela);
  pagina->barras.clear();
  for (int z = 0; z < 3; ++z) {
    areas.append({kNomesZonas.at(z), QRect(0, topoZona(z), m_modelo.LargPagina, m_modelo.AltZona[z]), Qt::white});
    pagina->barras << BarraZona(z);
  }
  pagina->actual = m_zona;
  m_tela->setPapel(QSize(m_modelo.LargPagina, topoZona(2) + m_modelo.AltZona[2] + 100));
  m_tela->setAreas(areas);
  m_tela->viewport()->update();
}

QStringList Frm2004EditPagina::NumerosRegua() const {
  return static_cast<const Regua *>(m_regua)->Numeros();
}

void Frm2004EditPagina::redesenha() {
  poeZonas();
  m_regua->update();
  for (auto i = m_elementos.cbegin(); i != m_elementos.cend(); ++i)
    m_tela->setGeometria(i.key(), caixaNaTela(i.value()));
  m_tela->viewport()->update();
}

void Frm2004EditPagina::SeleccionaZona(int z) {
  m_zona = std::clamp(z, 0, 2);
  m_tela->LimpaSeleccao();
  poeZonas();
  // The page tab shows the zone now in hand, with or without an element left.
  mostraPropriedades();
}

int Frm2004EditPagina::zonaLargada(const QList<int> &ids) const {
  // A drag is taken by a zone alone: not by its bar, by the page's margin or
  // by another element lying there.
  const QPoint p = m_tela->PontoLargado();
  int zona = -1;
  for (int z = 0; z < 3; ++z)
    if (QRect(0, topoZona(z), m_modelo.LargPagina, m_modelo.AltZona[z]).contains(p))
      zona = z;
  if (zona < 0)
    return -1;
  for (int id : m_tela->Ids())
    if (!ids.contains(id) && !m_ocultos.contains(id) && m_tela->Geometria(id).contains(p))
      return -1;
  return zona;
}

void Frm2004EditPagina::geometriaNaTela(const QList<int> &ids) {
  if (!m_tela->Arrastou()) {
    geometriaMudou(ids);
    return;
  }
  const int largada = zonaLargada(ids);
  if (largada < 0) {
    // Let go anywhere else: back where they were.
    for (int id : ids)
      if (const cls2004EditElemento *e = Elemento(id))
        m_tela->setGeometria(id, caixaNaTela(*e));
    m_tela->viewport()->update();
    return;
  }
  geometriaMudou(ids, largada);
}

void Frm2004EditPagina::geometriaMudou(const QList<int> &ids, int largada) {
  for (int id : ids) {
    cls2004EditElemento *e = Elemento(id);
    if (!e)
      continue;
    // Where it was put, inside its zone or not; a drag takes it into the zone let go on.
    const QRect g = m_tela->Geometria(id);
    const int zona = largada >= 0 ? largada : e->Posicao;
    // A box that stands where the element's own place puts it keeps the element's fractions of a twip.
    if (zona == e->Posicao && g == caixaNaTela(*e))
      continue;
    e->Posicao = zona;
    e->Esquerda = float(g.left());
    e->Topo = float(g.top() - topoZona(zona));
    if (!e->QRCode)
      e->Largura = float(g.width());
    e->setAltura(float(g.height()));
    m_tela->setGeometria(id, caixaNaTela(*e));
  }
  m_alterado = true;
  if (m_actual && ids.contains(m_actual)) {
    const cls2004EditElemento &e = m_elementos[m_actual];
    m_zona = e.Posicao;
    poeZonas();
    // The panel's boxes take the box as placed (the panel itself may be the
    // one that moved it: its editors stay).
    m_painel->setValor(QStringLiteral("Esquerda"), double(e.Esquerda));
    m_painel->setValor(QStringLiteral("Topo"), double(e.Topo));
    m_painel->setValor(QStringLiteral("Largura"), double(e.Largura));
    m_painel->setValor(QStringLiteral("Altura"), double(e.Altura()));
  }
}

namespace {
Qt::Alignment alinhamentoTexto(const cls2004EditElemento &e) {
  return e.alignHoriz == 1 ? Qt::AlignRight : e.alignHoriz == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}
} // namespace

void Frm2004EditPagina::pintaElemento(QPainter *p, const ItemTela &item) const {
  const auto i = m_elementos.constFind(item.Id());
  if (i == m_elementos.cend())
    return;
  const cls2004EditElemento &e = i.value();
  const QRect r = item.boundingRect().toRect();
  // A barcode selected alone (or first of its group) stands out in red.
  const QList<int> seleccao = m_tela->Seleccionados();
  const bool realce = e.CodBarras && item.Seleccionado() && (!m_tela->EmGrupo() || seleccao.value(0) == item.Id());
  if (realce)
    p->fillRect(r, QColor(255, 0, 0));
  else if (!e.Transparente)
    p->fillRect(r, corDe(e.CorFundo));
  const QColor tinta = corDe(e.Cor);
  QFont f = e.Letra;
  f.setPixelSize(std::max(1, qRound(e.Letra.pointSizeF() * 20)));
  switch (e.especie()) {
  case Especie::Imagem: {
    // Fitted to the box, or at its own size (15 twips a pixel) from the box's corner.
    const QImage img = QImage::fromData(e.Figura);
    if (img.isNull())
      break;
    if (e.AjustaImagem) {
      p->drawImage(r, img);
    } else {
      p->save();
      p->setClipRect(r);
      p->drawImage(QRect(r.topLeft(), img.size() * TelaDesenho::TwipsPorPixel), img);
      p->restore();
    }
    // The element's text lies over its picture.
    p->setFont(f);
    p->setPen(tinta);
    p->drawText(r, int(alinhamentoTexto(e) | Qt::AlignVCenter | Qt::TextSingleLine), e.texto);
    break;
  }
  case Especie::CodBarras:
    for (const QRect &b : SimbolosListagem::Barras(e.BarType(), e.texto, r, e.ShowDesc, e.CheckDigit))
      p->fillRect(b, tinta);
    break;
  case Especie::QRCode: {
    const int alt = e.ATCUDOff() ? 0 : e.ATCUD_Alt();
    if (alt > 0) {
      p->setFont(f);
      p->setPen(tinta);
      p->drawText(QRect(r.left(), r.top(), r.width(), alt), Qt::AlignCenter, e.texto);
    }
    const int lado = std::min(r.width(), r.height() - alt);
    for (const QRect &b : SimbolosListagem::ModulosQR(QStringLiteral("QR"), e.ErrorCorrectionLevel(),
                                                      QRect(r.left(), r.top() + alt, lado, lado)))
      p->fillRect(b, tinta);
    if (e.QrCodeContorno) {
      p->setPen(QPen(tinta, 0));
      p->setBrush(Qt::NoBrush);
      if (alt > 0)
        p->drawRect(QRect(r.left(), r.top(), r.width(), alt));
      p->drawRect(QRect(r.left(), r.top() + alt, lado, lado));
    }
    break;
  }
  // "Só Linha" is only recorded for the printing: on the page the label shows its caption.
  case Especie::Linha:
  case Especie::Campo:
  case Especie::Etiqueta: {
    p->setFont(f);
    p->setPen(tinta);
    p->drawText(r, int(alinhamentoTexto(e) | Qt::AlignVCenter | Qt::TextSingleLine), e.texto);
    break;
  }
  }
  // The frame: red while the element is selected (alone or in the group), black otherwise.
  p->setPen(
      QPen(item.Seleccionado() ? QColor(255, 0, 0) : QColor(Qt::black), 0, e.TemBorders ? Qt::SolidLine : Qt::DotLine));
  p->setBrush(Qt::NoBrush);
  p->drawRect(r);
}
