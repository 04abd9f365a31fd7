#include "frm2004ListaEditNew.h"
#include "platform/widgets/CaixaData.h"

#include "cls2023ListaVer.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "frm2004EditCmd.h"
#include "frm2004EditTexto.h"
#include "frm2004ListaAbout.h"
#include "frm2004ListaNewTeste.h"
#include "frm2004ListaPreview.h"
#include "frm2004ListaValidar.h"
#include "platform/widgets/IconesTeclas.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionGraphicsItem>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int T = frm2004ListaEditNew::TwipsPorPixel;
constexpr int AlturaBarra = 255; // the title bar of a band, twips
constexpr int AlturaRegua = 450;

double px(int twips) {
  return double(twips) / T;
}

// How an object is marked: not selected, one more object of an extended
// selection (a red outline), or the object that carries the selection's mark
// (a red outline, and a red barcode or QR code).
enum Marca { SemMarca = 0, MarcaSeleccao = 1, MarcaPrincipal = 2 };

// One object on the canvas: dragged with the mouse, dropped into a band.
// Its data 0 is its number, its data 1 its mark.
class ItemObjecto : public QGraphicsRectItem {
public:
  ItemObjecto(frm2004ListaEditNew *janela, int n, const ElementoDesenho &e, Marca marca)
      : janela_(janela), n_(n), e_(e) {
    setFlag(QGraphicsItem::ItemIsMovable, e.tipo == ElementoDesenho::Simples);
    setData(0, n);
    setMarca(marca);
  }
  int numero() const { return n_; }
  void setMarca(Marca m) {
    marca_ = m;
    marcado_ = m != SemMarca;
    setData(1, int(m));
    update();
  }

protected:
  void paint(QPainter *g, const QStyleOptionGraphicsItem *, QWidget *) override {
    const QRectF r = rect();
    const ObjectoListagem &o = e_.o;
    const bool principal = marca_ == MarcaPrincipal;
    if (e_.tipo == ElementoDesenho::CodigoBarras && principal)
      g->fillRect(r, Qt::red);
    else if (!o.transparente)
      g->fillRect(r, o.corFundo);
    if (e_.tipo == ElementoDesenho::CodigoBarras) {
      g->setPen(Qt::NoPen);
      g->setBrush(Qt::black);
      for (qreal x = r.left() + 2; x < r.right() - 2; x += 4)
        g->drawRect(QRectF(x, r.top() + 2, (int(x) % 3) + 1, r.height() - 4));
    } else if (e_.tipo == ElementoDesenho::CodigoQR) {
      g->setPen(Qt::NoPen);
      g->setBrush(principal ? Qt::red : Qt::black);
      const qreal m = r.height() / 7;
      for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
          if ((i * 3 + j * 5) % 4 == 0 || i == 0 || j == 0)
            g->drawRect(QRectF(r.left() + i * m, r.top() + j * m, m, m));
    } else if (o.temImagem && !o.imagem.isEmpty()) {
      QPixmap p;
      p.loadFromData(o.imagem);
      g->drawPixmap(r, p, p.rect());
    } else {
      QFont f(o.letra);
      f.setPointSizeF(qMax(1.0, o.tamanhoDezMilesimos / 10000.0));
      f.setBold(o.negrito);
      f.setItalic(o.italico);
      g->setFont(f);
      g->setPen(o.cor);
      const int h = o.alinhH == 1 ? Qt::AlignRight : (o.alinhH == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
      const QString t = o.campo.trimmed().isEmpty() ? o.texto : QStringLiteral("[%1]").arg(o.campo.trimmed());
      g->drawText(r.adjusted(1, 0, -1, 0), h | Qt::AlignVCenter, t);
    }
    QPen contorno(marcado_ ? Qt::red : Qt::black);
    contorno.setStyle(marcado_ || o.bordas ? Qt::SolidLine : Qt::DotLine);
    g->setPen(contorno);
    g->setBrush(Qt::NoBrush);
    g->drawRect(r.adjusted(0, 0, -1, -1));
  }
  void mousePressEvent(QGraphicsSceneMouseEvent *e) override {
    // Ctrl extends the selection from a plain object; a barcode or a QR code
    // is reached by its picture, whose click always selects it alone.
    janela_->SeleccionaObjecto(n_, e->modifiers() == Qt::ControlModifier && e_.tipo == ElementoDesenho::Simples);
    QGraphicsRectItem::mousePressEvent(e);
  }
  void mouseReleaseEvent(QGraphicsSceneMouseEvent *e) override {
    QGraphicsRectItem::mouseReleaseEvent(e);
    janela_->findChild<QWidget *>(QStringLiteral("ListObj"))->setFocus();
    if (pos() == QPointF(0, 0))
      return;
    // The drop is taken once this event is done: its message and the new
    // canvas never run under the item being released.
    const int n = n_;
    const QPointF onde = mapToScene(rect().topLeft()), ponteiro = e->scenePos();
    frm2004ListaEditNew *j = janela_;
    QTimer::singleShot(0, j, [j, n, onde, ponteiro] { j->Larga(n, onde, ponteiro); });
  }
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *e) override {
    QGraphicsRectItem::mouseDoubleClickEvent(e);
    const int n = n_;
    frm2004ListaEditNew *j = janela_;
    QTimer::singleShot(0, j, [j, n] { j->TrazParaFrente(n); });
  }

private:
  frm2004ListaEditNew *janela_;
  int n_;
  ElementoDesenho e_;
  Marca marca_ = SemMarca;
  bool marcado_ = false;
};

// A band or its title bar: a click makes the band current.
class ItemBanda : public QGraphicsRectItem {
public:
  ItemBanda(frm2004ListaEditNew *janela, int banda, const QRectF &r)
      : QGraphicsRectItem(r), janela_(janela), b_(banda) {
    setData(1, banda);
  }

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent *e) override {
    e->accept();
    frm2004ListaEditNew *j = janela_;
    const int b = b_;
    QTimer::singleShot(0, j, [j, b] { j->MostraSeccao(b); });
  }

private:
  frm2004ListaEditNew *janela_;
  int b_;
};

} // namespace

DefinitionContainer &frm2004ListaEditNew::Partilhado() {
  static DefinitionContainer c;
  return c;
}

bool frm2004ListaEditNew::EscolheImagem(QString &ficheiro) {
  QString caminho, nome, filtro = QStringLiteral("Imagens (*.JPG)|*.jpg|Imagens (*.Gif)|*.gif");
  bool soLeitura = false;
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoAbrir(caminho, nome, true, false, soLeitura, true, filtro, indice, QString(),
                                     QStringLiteral("Abrir/Importar Imagens"), QStringLiteral("*.jpg"), this, opcoes) ||
      caminho.isEmpty())
    return false;
  ficheiro = caminho;
  return true;
}

// ------------------------------------------------------------ the canvas

void frm2004ListaEditNew::poeRegua() {
  if (m_regua)
    m_regua->setPos(0, qMax(0.0, m_vista->mapToScene(0, 0).y()));
}

QRectF frm2004ListaEditNew::RectBanda(int banda) const {
  double y = px(AlturaRegua);
  for (int b = 0; b < 11; ++b) {
    const SeccaoListagem &s = m_modelo.seccoes[b];
    if (!s.visivel)
      continue;
    y += px(AlturaBarra);
    if (b == banda)
      return QRectF(0, y, px(m_modelo.larguraBanda(b)), px(qMax(0, s.altura)));
    y += px(qMax(0, s.altura));
  }
  return QRectF();
}

QRectF frm2004ListaEditNew::RectObjecto(int n) const {
  const ObjectoListagem &o = m_modelo.elemento(n).o;
  const QRectF b = RectBanda(o.seccao);
  return QRectF(b.left() + px(o.esquerda), b.top() + px(o.topo), px(o.largura), px(o.altura));
}

// The canvas is rebuilt once the current event is done: an object being
// pressed or dropped is never deleted under the mouse.
void frm2004ListaEditNew::desenha() {
  if (m_agendado)
    return;
  m_agendado = true;
  QTimer::singleShot(0, this, [this] {
    m_agendado = false;
    redesenha();
  });
}

void frm2004ListaEditNew::redesenha() {
  m_cena->clear();
  const int largura = qMax(m_modelo.larguraPagina, m_vista->viewport()->width() * T) + 200;
  // The ruler: a mark every 500 twips, its number every 1000, ticks every 100;
  // above the bands, at the top of the view wherever the page is scrolled.
  m_regua = new QGraphicsItemGroup;
  m_regua->setZValue(1000);
  m_regua->addToGroup(new QGraphicsRectItem(QRectF(0, 0, px(largura), px(AlturaRegua) - 2)));
  static_cast<QGraphicsRectItem *>(m_regua->childItems().first())->setBrush(Qt::white);
  for (int x = 100; x <= largura; x += 100) {
    const double h = x % 500 == 0 ? px(AlturaRegua) - 4 : px(AlturaRegua) / 3;
    m_regua->addToGroup(new QGraphicsLineItem(px(x), px(AlturaRegua) - 2 - h, px(x), px(AlturaRegua) - 2));
    if (x % 500 == 0) {
      // A small solid triangle pointing down at the top of each long mark.
      auto *ponta = new QGraphicsPolygonItem(
          QPolygonF({QPointF(px(x - 50), px(1)), QPointF(px(x + 50), px(1)), QPointF(px(x), px(51))}));
      ponta->setBrush(Qt::black);
      m_regua->addToGroup(ponta);
    }
    if (x % 1000 == 0) {
      auto *t = new QGraphicsSimpleTextItem(QString::number(x));
      QFont f = t->font();
      f.setPointSize(7);
      t->setFont(f);
      t->setPos(px(x) + 2, 0);
      m_regua->addToGroup(t);
    }
  }
  m_cena->addItem(m_regua);
  double y = px(AlturaRegua);
  for (int b = 0; b < 11; ++b) {
    const SeccaoListagem &s = m_modelo.seccoes[b];
    if (!s.visivel)
      continue;
    const bool actual = b == m_modelo.seccaoActual;
    // The title bars reach past the visible page area, whatever the page's width.
    auto *barra = new ItemBanda(this, b, QRectF(0, y, m_vista->viewport()->width() + px(100), px(AlturaBarra)));
    barra->setPen(QPen(Qt::gray));
    barra->setBrush(actual ? QColor(0, 0, 255) : palette().color(QPalette::Button));
    m_cena->addItem(barra);
    auto *t = m_cena->addSimpleText(ModeloDesenho::NomeBanda(b));
    t->setBrush(actual ? Qt::white : Qt::black);
    t->setPos(3, y + 1);
    t->setAcceptedMouseButtons(Qt::NoButton);
    y += px(AlturaBarra);
    auto *z = new ItemBanda(this, b, QRectF(0, y, px(m_modelo.larguraBanda(b)), px(qMax(0, s.altura))));
    z->setPen(QPen(Qt::lightGray));
    z->setBrush(Qt::white);
    m_cena->addItem(z);
    y += px(qMax(0, s.altura));
  }
  for (int n : m_modelo.ordem) {
    const ElementoDesenho &e = m_modelo.elemento(n);
    if (!e.presente || !m_modelo.seccoes[e.o.seccao].visivel)
      continue;
    const Marca marca = n == m_marcado                            ? MarcaPrincipal
                        : n == m_actual || m_seleccao.contains(n) ? MarcaSeleccao
                                                                  : SemMarca;
    auto *item = new ItemObjecto(this, n, e, marca);
    item->setRect(RectObjecto(n));
    m_cena->addItem(item);
  }
  m_cena->setSceneRect(QRectF(0, 0, px(largura), y + 10));
  poeRegua();
}

bool frm2004ListaEditNew::Larga(int n, const QPointF &cena, const QPointF &ponteiro) {
  // The band under the pointer takes the object, at the place its top-left
  // corner was dropped, whatever the band's or the page's edges; dropped on
  // another object, a title bar or off the bands, it stays where it was.
  int banda = -1;
  for (int b = 0; b < 11 && banda < 0; ++b) {
    const QRectF r = RectBanda(b);
    if (m_modelo.seccoes[b].visivel && r.contains(ponteiro))
      banda = b;
  }
  for (QGraphicsItem *i : m_cena->items(ponteiro))
    if (auto *o = dynamic_cast<ItemObjecto *>(i); o && o->numero() != n)
      banda = -1;
  QString erro;
  bool ok = false;
  if (banda >= 0) {
    const QRectF r = RectBanda(banda);
    ok = m_modelo.Coloca(n, banda, qRound((cena.x() - r.left()) * T), qRound((cena.y() - r.top()) * T), erro);
  }
  if (!ok && !erro.isEmpty())
    aviso(erro, 2);
  SeleccionaObjecto(n);
  desenha();
  return ok;
}

void frm2004ListaEditNew::preencheLista(bool deNovo) {
  const QSignalBlocker b(ListObj);
  // The lines of the objects already listed keep their texts (an apply rewrites them); new objects are appended.
  if (deNovo || ListObj->count() == 0 || ListObj->count() > m_modelo.ultimo() + 1) {
    ListObj->clear();
    ListObj->addItem(QStringLiteral("<Base>"));
  }
  for (int n = ListObj->count(); n <= m_modelo.ultimo(); ++n) {
    auto *it = new QListWidgetItem(m_modelo.TextoLista(n, false, false), ListObj);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(m_modelo.elemento(n).presente ? Qt::Checked : Qt::Unchecked);
  }
}

void frm2004ListaEditNew::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
}

// ------------------------------------------------------------ selecting

void frm2004ListaEditNew::SeleccionaObjecto(int n, bool juntar) {
  if (n < 0 || n > m_modelo.ultimo())
    return;
  if (juntar && n > 0 && m_estendida) {
    // Added, or made the last (the reference) again; none is lost.
    m_seleccao.removeAll(n);
    m_seleccao.append(n);
  } else {
    // A single selection; the first extension starts from the object itself,
    // whatever was singly selected before, and carries the mark.
    m_seleccao.clear();
    if (n > 0)
      m_seleccao << n;
    m_marcado = n;
    m_estendida = juntar && n > 0;
  }
  // The arranging commands work on an extended selection only.
  for (const char *chave : {"ALLEFT", "ALRIGHT", "ALTOP", "ALBOTTOM", "SAMEALL", "SAMEW", "SAMEH", "REMOVEVER",
                            "REMOVEHOR", "MALLEFT", "MALRIGHT", "MALTOP", "MALBOTTOM", "MREMOVEHOR", "MREMOVEVER"})
    if (QAction *a = Comando(QLatin1String(chave)))
      a->setEnabled(m_estendida);
  m_actual = n;
  if (ListObj->currentRow() != n)
    ListObj->setCurrentRow(n);
  if (n > 0 && m_modelo.elemento(n).o.seccao != m_modelo.seccaoActual)
    MostraSeccao(m_modelo.elemento(n).o.seccao);
  mostraPropriedades();
  for (QGraphicsItem *i : m_cena->items())
    if (auto *o = dynamic_cast<ItemObjecto *>(i))
      o->setMarca(o->numero() == m_marcado                                      ? MarcaPrincipal
                  : o->numero() == m_actual || m_seleccao.contains(o->numero()) ? MarcaSeleccao
                                                                                : SemMarca);
  // The focus ends on the object list, so that its keys move the selection at once.
  if (isVisible())
    ListObj->setFocus();
}

void frm2004ListaEditNew::TrazParaFrente(int n) {
  if (n <= 0 || n > m_modelo.ultimo())
    return;
  m_modelo.TrazFrente(n);
  SeleccionaObjecto(n);
  desenha();
}

void frm2004ListaEditNew::MostraSeccao(int banda) {
  if (banda < 0 || banda > 10)
    return;
  m_modelo.seccaoActual = banda;
  m_modelo.base.o.seccao = banda;
  const SeccaoListagem &s = m_modelo.seccoes[banda];
  ListSeccao->setCurrentIndex(banda);
  EcrAltura->setValue(s.altura);
  SecListaCampos->setCurrentText(s.campo);
  chkVisivel->setChecked(s.visivel);
  chkPodeCrescer->setChecked(s.podeCrescer);
  EcrColunas->setValue(s.numColunas);
  EcrEspColunas->setValue(s.espColunas);
  SaltoPagina->setCurrentIndex(qBound(0, s.saltoPagina, 3));
  chkColunas->setChecked(s.colunas);
  DirColunas->setCurrentIndex(qBound(0, s.dirColunas, 1));
  NovaColuna->setCurrentIndex(qBound(0, s.saltoColuna, 3));
  JuntoCom->setCurrentIndex(qBound(0, s.juntoCom, 2));
  Repetir->setCurrentIndex(qBound(0, s.repetir, 4));
  chkManterJunto->setChecked(s.manterJunto);
  chkSeguido->setChecked(s.seguidos);
  // What each kind of band offers.
  const bool cabeca = banda == 0 || banda == 1 || banda == 9 || banda == 10, grupo = banda >= 2 && banda <= 4;
  auto *tabs = findChild<QTabWidget *>(QStringLiteral("TabSeccao"));
  tabs->setTabVisible(1, !cabeca);
  tabs->setTabVisible(2, !cabeca);
  SaltoPagina->setEnabled(banda != 1 && banda != 9);
  EcrColunas->setEnabled(banda == 5);
  DirColunas->setEnabled(banda == 5);
  EcrEspColunas->setEnabled(banda == 5);
  chkColunas->setEnabled(!cabeca && banda != 5);
  for (QWidget *c : std::initializer_list<QWidget *>{SecListaCampos, Repetir, JuntoCom, chkSeguido})
    c->setEnabled(grupo);
  EcrLargPag->setValue(m_modelo.larguraPagina);
  {
    // The page's own values, shown as they are (the boxes write into the page as they change).
    const int sup = m_modelo.margemSup, esq = m_modelo.margemEsq, inf = m_modelo.margemInf;
    const int orient = m_modelo.orientacao == 1 ? 1 : 0;
    const QSignalBlocker b1(EcrMargSup), b2(EcrMargEsq), b3(EcrMargInf), b4(optImp[0]), b5(optImp[1]);
    EcrMargSup->setValue(sup);
    EcrMargEsq->setValue(esq);
    EcrMargInf->setValue(inf);
    optImp[orient]->setChecked(true);
    optImp[1 - orient]->setChecked(false);
  }
  desenha();
}

void frm2004ListaEditNew::AplicaSeccao() {
  const int b = ListSeccao->currentIndex();
  QString erro;
  if (!m_modelo.DefineAltura(b, EcrAltura->value(), erro) ||
      !m_modelo.DefinePagina(EcrLargPag->value(), EcrMargSup->value(), EcrMargEsq->value(), EcrMargInf->value(),
                             optImp[1]->isChecked() ? 1 : 0, erro)) {
    aviso(erro, 2);
    MostraSeccao(b);
    return;
  }
  SeccaoListagem &s = m_modelo.seccoes[b];
  s.campo = SecListaCampos->currentText();
  m_modelo.DefineVisivel(b, chkVisivel->isChecked());
  s.podeCrescer = chkPodeCrescer->isChecked();
  // Rounded to a whole number, halves to the even one.
  s.numColunas = qMax(1, int(std::nearbyint(EcrColunas->value())));
  s.espColunas = EcrEspColunas->value();
  s.saltoPagina = SaltoPagina->currentIndex();
  s.colunas = chkColunas->isChecked();
  s.dirColunas = DirColunas->currentIndex();
  s.saltoColuna = NovaColuna->currentIndex();
  s.juntoCom = JuntoCom->currentIndex();
  s.repetir = Repetir->currentIndex();
  s.manterJunto = chkManterJunto->isChecked();
  s.seguidos = chkSeguido->isChecked();
  m_modelo.alterado = true;
  MostraSeccao(b);
}

void frm2004ListaEditNew::mostraPropriedades() {
  const ObjectoListagem &o = m_modelo.elemento(m_actual).o;
  // A list given an entry it does not have keeps the entry it shows.
  const auto poeEntrada = [](QComboBox *lista, int indice) {
    if (indice >= 0 && indice < lista->count())
      lista->setCurrentIndex(indice);
  };
  // The sample carries the object's whole font: an apply gives it back as it stands.
  m_letra = QFont(o.letra);
  m_letra.setPointSizeF(qMax(1000, o.tamanhoDezMilesimos) / 10000.0);
  m_letra.setBold(o.negrito);
  m_letra.setItalic(o.italico);
  m_letra.setUnderline(o.sublinhado);
  m_letra.setStrikeOut(o.riscado);
  txtNome->setText(o.nome);
  txtTexto->setText(o.texto);
  ListCampo->setCurrentText(o.campo);
  txtFormato->setText(o.formato);
  poeEntrada(ListAlinh, o.alinhH);
  valor[0]->setValue(o.esquerda);
  valor[1]->setValue(o.topo);
  valor[2]->setValue(o.largura);
  valor[3]->setValue(o.altura);
  chkBordas->setChecked(o.bordas);
  chkNegrito->setChecked(o.negrito);
  EcrTamanho->setValue(qMax(1, o.tamanhoDezMilesimos / 10000));
  chkImagem->setChecked(o.temImagem);
  m_imagemEscolhida = o.imagem;
  chkEspecial->setChecked(o.especial);
  TxtSQL->setText(o.expressao);
  chkExtenso->setChecked(o.extenso);
  poeEntrada(ListFuncao, o.totaisFuncao);
  poeEntrada(ListGrupo, o.totaisGrupo);
  poeEntrada(ListResumo, o.totaisResumo);
  poeEntrada(ListTipoResumo, o.totaisTipo);
  poeEntrada(ListBarType, o.barType);
  poeEntrada(ListQR, o.errorCorrectionLevel);
  ListTipo->setCurrentIndex(m_modelo.elemento(m_actual).tipoObjecto());
  poeEntrada(ListVisivel, o.visivel);
  chkPag->setChecked(o.saltoPagina == 1);
  Rotacao->setValue(qBound(0, o.rotacao, 9999));
  poeEntrada(ListVert, o.alinhV);
  poeEntrada(ListRotBar, o.barRotacao);
  chkTransp->setChecked(o.transparente);
  chkLinha->setChecked(o.linha && o.campo.trimmed().isEmpty());
  chkAjusta->setChecked(o.ajustaImagem);
  const bool flagsBarras[5] = {o.c128User, o.c39Ascii, o.checkDigit, o.matchFrame, o.showDesc};
  for (int i = 0; i < 5; ++i)
    ecrFlag[i]->setChecked(flagsBarras[i]);
  medida[0]->setValue(o.barHeightMilesimas / 1000.0);
  medida[1]->setValue(o.dimXMilesimas / 1000.0);
  m_cores[0] = o.corFundo;
  m_cores[1] = o.cor;
  mostraCores();
  LblLetra->setFont(m_letra);
  LblLetra->setText(m_letra.family());
  const ElementoDesenho::Tipo tipo = m_modelo.elemento(m_actual).tipo;
  const bool barras = tipo == ElementoDesenho::CodigoBarras, qr = tipo == ElementoDesenho::CodigoQR;
  // What each kind of object shows: a barcode its symbology and quarter turns, a QR code its error correction.
  lblTipo->setText(barras ? QStringLiteral(" Tipo") : QStringLiteral(" Formato "));
  ListBarType->setVisible(barras);
  txtFormato->setVisible(!barras);
  ListRotBar->setVisible(barras);
  Rotacao->setVisible(!barras);
  frAlinhamento->setVisible(!qr);
  frQRCode->setVisible(qr);
  TabProp->setTabVisible(2, !qr);
  TabProp->setTabVisible(4, barras);
  TabProp->setTabText(3, barras ? QStringLiteral("+") : QStringLiteral("Avançadas"));
  valor[2]->setEnabled(tipo != ElementoDesenho::CodigoQR);
  // A band the list has no entry for leaves the list on its previous entry.
  poeEntrada(ListLocal, o.seccao);
  chkQR->setChecked(tipo == ElementoDesenho::CodigoQR);
  chkBar->setChecked(tipo == ElementoDesenho::CodigoBarras);
  // What only plain objects have.
  for (QWidget *c : std::initializer_list<QWidget *>{ListFuncao, ListGrupo, ListResumo, chkTransp, chkLinha, chkImagem,
                                                     btPicture, chkAjusta})
    c->setEnabled(tipo == ElementoDesenho::Simples);
}

void frm2004ListaEditNew::AplicaPropriedades() {
  QString erro;
  if (!m_modelo.Dimensiona(m_actual, valor[2]->value(), valor[3]->value(), erro)) {
    aviso(erro, 2);
    mostraPropriedades();
    return;
  }
  ObjectoListagem &o = m_modelo.elemento(m_actual).o;
  if (m_actual > 0 && (valor[0]->value() != o.esquerda || valor[1]->value() != o.topo) &&
      !m_modelo.Coloca(m_actual, o.seccao, valor[0]->value(), valor[1]->value(), erro)) {
    aviso(erro, 2);
    mostraPropriedades();
    return;
  }
  if (m_actual == 0) {
    o.esquerda = valor[0]->value();
    o.topo = valor[1]->value();
  }
  o.nome = txtNome->text();
  o.texto = txtTexto->text();
  o.campo = ListCampo->currentText().trimmed();
  o.formato = txtFormato->text();
  o.alinhH = ListAlinh->currentIndex();
  o.bordas = chkBordas->isChecked();
  // The font of the sample, whole: name, size, bold, italic, underline and strike-through.
  if (!m_letra.family().isEmpty())
    o.letra = m_letra.family();
  o.tamanhoDezMilesimos = qMax(10000, qRound(m_letra.pointSizeF() * 10000));
  o.negrito = m_letra.bold();
  o.italico = m_letra.italic();
  o.sublinhado = m_letra.underline();
  o.riscado = m_letra.strikeOut();
  o.temImagem = chkImagem->isChecked();
  o.imagem = o.temImagem ? m_imagemEscolhida : QByteArray();
  o.especial = chkEspecial->isChecked();
  o.expressao = TxtSQL->text();
  o.extenso = chkExtenso->isChecked();
  o.totaisFuncao = ListFuncao->currentIndex();
  o.totaisGrupo = ListGrupo->currentIndex();
  o.totaisResumo = ListResumo->currentIndex();
  o.totaisTipo = ListTipoResumo->currentIndex();
  o.barType = ListBarType->currentIndex();
  o.errorCorrectionLevel = ListQR->currentIndex();
  o.visivel = ListVisivel->currentIndex();
  o.saltoPagina = chkPag->isChecked() ? 1 : 0;
  // A fraction of a degree rounds to the whole one, a half to the even neighbour.
  o.rotacao = int(std::nearbyint(Rotacao->value()));
  o.alinhV = ListVert->currentIndex();
  o.barRotacao = ListRotBar->currentIndex();
  o.transparente = chkTransp->isChecked();
  // Only an object without a data field can be a line alone.
  o.linha = chkLinha->isChecked() && o.campo.trimmed().isEmpty();
  o.ajustaImagem = chkAjusta->isChecked();
  o.c128User = ecrFlag[0]->isChecked();
  o.c39Ascii = ecrFlag[1]->isChecked();
  o.checkDigit = ecrFlag[2]->isChecked();
  o.matchFrame = ecrFlag[3]->isChecked();
  o.showDesc = ecrFlag[4]->isChecked();
  o.barHeightMilesimas = qRound(medida[0]->value() * 1000);
  o.dimXMilesimas = qRound(medida[1]->value() * 1000);
  o.corFundo = m_cores[0];
  o.cor = m_cores[1];
  m_modelo.alterado = true;
  // The object's entry in the list, the template's too, by its resulting kind.
  if (m_actual >= 0)
    if (QListWidgetItem *it = ListObj->item(m_actual)) {
      const QSignalBlocker b(ListObj);
      const int tipo = m_modelo.elemento(m_actual).tipoObjecto();
      it->setText(tipo == 1 ? o.nome + QStringLiteral("(Imagem)")
                            : (tipo == 2 ? QStringLiteral("(") + o.campo + QStringLiteral(")")
                                         : o.nome + QStringLiteral("(Etiqueta)")));
    }
  desenha();
}

void frm2004ListaEditNew::moveTeclado(int dx, int dy, int dl, int da) {
  const bool qrActual = m_modelo.elemento(m_actual).tipo == ElementoDesenho::CodigoQR;
  QList<int> alvo{m_actual};
  for (int n : m_seleccao)
    if (n != m_actual)
      alvo << n;
  for (int n : alvo) {
    ObjectoListagem &o = m_modelo.elemento(n).o;
    const bool qr = m_modelo.elemento(n).tipo == ElementoDesenho::CodigoQR;
    o.esquerda += dx;
    o.topo += dy;
    // A current QR code keeps its width (it follows its height); any other
    // object of the selection is resized like the others.
    if (dl && !qrActual && o.largura + dl >= 0 && !(dl < 0 && o.largura <= 30))
      o.largura += dl;
    if (da && !(da < 0 && o.altura <= 30)) {
      o.altura += da;
      if (qr && n == m_actual)
        o.largura = o.altura;
    }
  }
  mostraPropriedades();
  desenha();
}

// One font for the selection: every selected object but the current one at
// once; the current one when the panel is applied.
void frm2004ListaEditNew::MudaLetra() {
  m_modelo.alterado = true;
  // The dialog starts from the font the panel's sample shows, chosen there
  // and not yet applied included.
  QFont f = m_letra;
  if (f.family().isEmpty())
    f.setFamily(m_modelo.elemento(m_actual).o.letra);
  if (!EscolheLetra) {
    bool ok = false;
    f = QFontDialog::getFont(&ok, f, this, QStringLiteral("Letra"));
    if (!ok)
      return;
  } else if (!EscolheLetra(f, this)) {
    return;
  }
  for (int n : m_seleccao) {
    if (n == m_actual)
      continue;
    ObjectoListagem &o = m_modelo.elemento(n).o;
    o.letra = f.family();
    o.tamanhoDezMilesimos = qRound(f.pointSizeF() * 10000);
    o.negrito = f.bold();
    o.italico = f.italic();
    o.sublinhado = f.underline();
    o.riscado = f.strikeOut();
  }
  m_letra = f;
  LblLetra->setFont(f);
  LblLetra->setText(f.family());
  chkNegrito->setChecked(f.bold());
  EcrTamanho->setValue(qMax(1, qRound(f.pointSizeF())));
  desenha();
}

void frm2004ListaEditNew::mostraCores() {
  for (int i = 0; i < 2; ++i) {
    QPalette p = LblCor[i]->palette();
    p.setColor(QPalette::Window, m_cores[i]);
    LblCor[i]->setPalette(p);
  }
}

void frm2004ListaEditNew::EscolheLetraPainel() {
  // A font looked at counts as a change, chosen or not.
  m_modelo.alterado = true;
  // The dialog starts from the sample's font.
  QFont f = m_letra;
  if (f.family().isEmpty())
    f.setFamily(m_modelo.elemento(m_actual).o.letra);
  bool ok = false;
  if (EscolheLetra)
    ok = EscolheLetra(f, this);
  else
    f = QFontDialog::getFont(&ok, f, this, QStringLiteral("Letra"));
  if (!ok)
    return;
  m_letra = f;
  LblLetra->setFont(f);
  LblLetra->setText(f.family());
  chkNegrito->setChecked(f.bold());
  EcrTamanho->setValue(qBound(1, qRound(f.pointSizeF()), 72));
}

void frm2004ListaEditNew::Justifica(int alinhH) {
  m_modelo.Justifica(alinhH, m_seleccao.isEmpty() ? QList<int>{m_actual} : m_seleccao);
  ListAlinh->setCurrentIndex(alinhH);
  desenha();
}

void frm2004ListaEditNew::alinha(ModeloDesenho::Alinhamento a) {
  m_modelo.Alinha(a, m_seleccao);
  // Only the place and size boxes follow the current object (a gap command may move it); edits not yet
  // applied stay on the panel.
  const ObjectoListagem &o = m_modelo.elemento(m_actual).o;
  int i = 0;
  for (int v : {o.esquerda, o.topo, o.largura, o.altura}) {
    const QSignalBlocker b(valor[i]);
    valor[i++]->setValue(v);
  }
  desenha();
}

bool frm2004ListaEditNew::eventFilter(QObject *o, QEvent *e) {
  // The window sees every key before the control that has the focus.
  if (e->type() == QEvent::KeyPress && o != this && o->isWidgetType() && static_cast<QWidget *>(o)->window() == this &&
      teclaJanela(static_cast<QKeyEvent *>(e)))
    return true;
  // The ruler and the title bars follow the visible area as it changes.
  if (e->type() == QEvent::Resize && o == m_vista->viewport())
    desenha();
  if (e->type() == QEvent::FocusIn)
    for (QLineEdit *caixa : EcrProp)
      if (o == caixa)
        QTimer::singleShot(0, caixa, [caixa] { caixa->selectAll(); });
  if (e->type() == QEvent::MouseButtonDblClick) {
    if (o == txtTexto || o == txtFormato) {
      EditaTexto(static_cast<QLineEdit *>(o));
      return true;
    }
    if (o == TxtSQL && TxtSQL->isEnabled()) {
      EditaComando();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frm2004ListaEditNew::EditaTexto(QLineEdit *caixa) {
  frm2004EditTexto editor(this);
  if (caixa == txtTexto) {
    QFont f = m_letra.family().isEmpty() ? editor.EditText->font() : m_letra;
    f.setBold(chkNegrito->isChecked());
    f.setPointSize(EcrTamanho->value());
    editor.EditText->setFont(f);
    const Qt::Alignment alinhamentos[3] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    editor.EditText->document()->setDefaultTextOption(
        QTextOption(alinhamentos[qBound(0, ListAlinh->currentIndex(), 2)]));
  }
  editor.EditText->setPlainText(caixa->text());
  editor.exec();
  if (!editor.bOk)
    return;
  caixa->setText(editor.EditText->toPlainText());
  AplicaPropriedades();
}

void frm2004ListaEditNew::EditaComando() {
  frm2004EditCmd checker(this);
  checker.Tipo = ListCampo->currentText().trimmed().isEmpty() ? 1 : 0;
  checker.LocalUso = true;
  checker.mySQL = TxtSQL->text();
  QString erro;
  checker.adoRS = ligacao(erro);
  checker.ContextoActual();
  checker.exec();
  if (!checker.ok)
    return;
  TxtSQL->setText(checker.mySQL);
  AplicaPropriedades();
}

void frm2004ListaEditNew::keyPressEvent(QKeyEvent *e) {
  if (!teclaJanela(e))
    QDialog::keyPressEvent(e);
}

bool frm2004ListaEditNew::teclaJanela(QKeyEvent *e) {
  const bool lista = ListObj->hasFocus();
  const auto mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (lista && (mods == Qt::ControlModifier || mods == Qt::ShiftModifier)) {
    const bool ctrl = mods == Qt::ControlModifier;
    const ObjectoListagem &o = m_modelo.elemento(m_actual).o;
    switch (e->key()) {
    case Qt::Key_Right:
      ctrl ? moveTeclado(30, 0, 0, 0) : moveTeclado(0, 0, 30, 0);
      return true;
    case Qt::Key_Left:
      if (ctrl)
        moveTeclado(-30, 0, 0, 0);
      else if (o.largura > 30)
        moveTeclado(0, 0, -30, 0);
      return true;
    case Qt::Key_Down:
      ctrl ? moveTeclado(0, 30, 0, 0) : moveTeclado(0, 0, 0, 30);
      return true;
    case Qt::Key_Up:
      if (ctrl) {
        moveTeclado(0, -30, 0, 0);
        return true;
      }
      if (o.altura > 30) {
        moveTeclado(0, 0, 0, -30);
        return true;
      }
      break;
    default:
      break;
    }
  }
  // Left on the list with no other meaning moves nothing, not even the highlight.
  if (lista && e->key() == Qt::Key_Left)
    return true;
  switch (e->key()) {
  case Qt::Key_F4:
    if (mods != Qt::NoModifier)
      return false;
    Comando(QStringLiteral("VERPROP"))->setChecked(true);
    TabProp->setFocus();
    SeleccionaObjecto(m_actual, true);
    return true;
  case Qt::Key_F11:
    AplicaSeccao();
    return true;
  case Qt::Key_F10:
    AplicaPropriedades();
    return true;
  case Qt::Key_F5:
    if (frPag->isVisible())
      ListSeccao->setFocus();
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    focusNextChild();
    return true;
  default:
    break;
  }
  return false;
}

// ------------------------------------------------------------ adding, removing

int frm2004ListaEditNew::NovoCampo(int tipo) {
  QString erro;
  const int n = m_modelo.Adiciona(ElementoDesenho::Tipo(qBound(0, tipo, 2)), erro);
  if (!n) {
    CV2004RotinasBase::Mensagem(erro, QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0, this);
    return 0;
  }
  preencheLista();
  SeleccionaObjecto(n);
  return n;
}

void frm2004ListaEditNew::Elimina(bool pergunta) {
  if (m_actual <= 0)
    return;
  if (pergunta && !CV2004RotinasBase::Mensagem(QStringLiteral("Eliminar o ") + m_modelo.elemento(m_actual).o.texto,
                                               ModeloDesenho::TituloMensagens(), 3, 0, this))
    return;
  m_modelo.Mostra(m_actual, false);
  if (QListWidgetItem *it = ListObj->item(m_actual)) {
    const QSignalBlocker b(ListObj);
    it->setCheckState(Qt::Unchecked);
  }
  desenha();
}

void frm2004ListaEditNew::NovoMapa() {
  if (m_modelo.alterado && !CV2004RotinasBase::Mensagem(QStringLiteral("Ignora as alterações efectuadas no Mapa."),
                                                        ModeloDesenho::TituloMensagens(), 7, 0, this))
    return;
  m_ficheiro.clear();
  m_modelo = ModeloDesenho();
  m_actual = 0;
  m_marcado = 0;
  m_estendida = false;
  m_seleccao.clear();
  Titulo->setText(QStringLiteral("Novo Mapa"));
  NomeListagem = QStringLiteral("<Nome da Listagem>");
  TemListagem = false;
  m_carregado = true;
  Comando(QStringLiteral("SAIRGUARDAR"))->setVisible(false);
  m_modelo.NovoCabecalhoPadrao();
  novaListagem();
  preencheLista(true);
  MostraSeccao(DesenhoListagem::PF);
  m_modelo.alterado = false;
  mostraPropriedades();
  desenha();
}
