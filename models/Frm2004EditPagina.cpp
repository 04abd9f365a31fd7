#include "Frm2004EditPagina.h"

#include "CatalogoModelos.h"
#include "FicheiroModelo.h"
#include "frm2004EditModDoc.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "listings/SimbolosListagem.h"
#include "listings/frm2004EditCmd.h"
#include "listings/frm2004EditTexto.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The property panel's scroll area: never narrower than the panel it holds,
// so the panel scrolls up and down only.
class RoloPainel : public QScrollArea {
public:
  using QScrollArea::QScrollArea;
  QSize minimumSizeHint() const override {
    QSize s = QScrollArea::minimumSizeHint();
    if (const QWidget *w = widget())
      s.setWidth(qMax(s.width(), qMax(w->minimumSizeHint().width(), w->minimumWidth()) +
                                     verticalScrollBar()->sizeHint().width() + 2 * frameWidth()));
    return s;
  }

protected:
  // The panel's contents change with the element in hand: the area's own
  // minimum follows them.
  bool eventFilter(QObject *o, QEvent *e) override {
    if (o == widget() && e->type() == QEvent::LayoutRequest)
      updateGeometry();
    return QScrollArea::eventFilter(o, e);
  }
};

using Especie = cls2004EditElemento::Especie;
using T = PainelPropriedades::Tipo;

QColor corDe(qint32 c) {
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

qint32 corPara(const QColor &c) {
  return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// The commands that need a group: the nine toolbar buttons and the six menu items.
const char *const kArrumacao[] = {"ALLEFT",
                                  "ALRIGHT",
                                  "ALTOP",
                                  "ALBOTTOM",
                                  "SAMEW",
                                  "SAMEH",
                                  "SAMEALL",
                                  "REMOVEHOR",
                                  "REMOVEVER",
                                  "mnuAlinhaEsquerda",
                                  "mnuAlinhaDireita",
                                  "mnuAlinhaTopo",
                                  "mnuAlinhaFundo",
                                  "mnuEncostaH",
                                  "mnuEncostaV"};

const QStringList kNomesZonas = {QStringLiteral("Cabeçalho"), QStringLiteral("Linha"), QStringLiteral("Roda-Pé")};

QString tipoDe(Especie e) {
  switch (e) {
  case Especie::Campo:
    return QStringLiteral("Campo");
  case Especie::Imagem:
    return QStringLiteral("Imagem");
  case Especie::Linha:
    return QStringLiteral("Linha");
  case Especie::CodBarras:
    return QStringLiteral("CodBarras");
  case Especie::QRCode:
    return QStringLiteral("QRCode");
  case Especie::Etiqueta:
    break;
  }
  return QStringLiteral("Etiqueta");
}

PainelPropriedades::Propriedade lista(const QString &chave, const QString &rotulo, const QStringList &opcoes,
                                      const QVariant &valor, const QVariantList &valores = {}) {
  auto p = PainelPropriedades::Propriedade::de(chave, rotulo, T::Lista, valor);
  p.opcoes = opcoes;
  p.valores = valores;
  return p;
}

PainelPropriedades::Propriedade inteiro(const QString &chave, const QString &rotulo, int valor, int minimo = 0) {
  auto p = PainelPropriedades::Propriedade::de(chave, rotulo, T::Inteiro, valor);
  p.minimo = minimo;
  p.maximo = 99999;
  return p;
}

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

Frm2004EditPagina::Frm2004EditPagina(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Frm2004EditPagina"));
  setWindowTitle(Titulo);
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(LarguraMinima / TelaDesenho::TwipsPorPixel, AlturaMinima / TelaDesenho::TwipsPorPixel);
  auto *raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  auto *barra = new QMenuBar(this);
  raiz->setMenuBar(barra);

  auto *topo = new QHBoxLayout;
  topo->setContentsMargins(6, 4, 6, 0);
  auto *lblZona = new QLabel(QStringLiteral("Zona :"), this);
  m_zonas = new QComboBox(this);
  m_zonas->setObjectName(QStringLiteral("ListSeccao"));
  m_zonas->addItems(kNomesZonas);
  lblZona->setBuddy(m_zonas);
  topo->addWidget(lblZona);
  topo->addWidget(m_zonas);
  topo->addStretch(1);
  raiz->addLayout(topo);

  auto *divisor = new QSplitter(this);
  // The element list with its buttons.
  m_frCampos = new QWidget(divisor);
  m_frCampos->setObjectName(QStringLiteral("frCampos"));
  auto *camposL = new QVBoxLayout(m_frCampos);
  camposL->setContentsMargins(0, 0, 0, 0);
  auto *cabCampos = new QHBoxLayout;
  cabCampos->addWidget(new QLabel(QStringLiteral("LISTA DE CAMPOS"), m_frCampos), 1);
  auto *fechaCampos = new QToolButton(m_frCampos);
  fechaCampos->setObjectName(QStringLiteral("btFechar_1"));
  fechaCampos->setText(QStringLiteral("X"));
  cabCampos->addWidget(fechaCampos);
  camposL->addLayout(cabCampos);
  m_lista = new QListWidget(m_frCampos);
  m_lista->setObjectName(QStringLiteral("ListObj"));
  camposL->addWidget(m_lista, 1);
  const std::pair<const char *, const char *> botoesLista[] = {{"btNovoCampo", "Novo Campo"},
                                                               {"btEliminaCampo", "Eliminar Campo"},
                                                               {"btFrente", "Trazer para a Frente"},
                                                               {"btTraz", "Enviar para Tráz"}};
  QPushButton *bl[4] = {};
  for (int i = 0; i < 4; ++i) {
    bl[i] = new QPushButton(QString::fromUtf8(botoesLista[i].second), m_frCampos);
    bl[i]->setObjectName(QLatin1String(botoesLista[i].first));
    camposL->addWidget(bl[i]);
  }
  connect(bl[0], &QPushButton::clicked, this, [this] { NovoElemento(Especie::Etiqueta); });
  connect(bl[1], &QPushButton::clicked, this, &Frm2004EditPagina::EliminaCampo);
  connect(bl[2], &QPushButton::clicked, this, &Frm2004EditPagina::TrazParaFrente);
  connect(bl[3], &QPushButton::clicked, this, &Frm2004EditPagina::EnviaParaTras);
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
  auto *lado = new QWidget(divisor);
  m_frProp = lado;
  lado->setObjectName(QStringLiteral("frProp"));
  auto *ladoL = new QVBoxLayout(lado);
  ladoL->setContentsMargins(0, 0, 0, 0);
  auto *cabProp = new QHBoxLayout;
  cabProp->addWidget(new QLabel(QStringLiteral("Propriedades"), lado), 1);
  auto *fechaProp = new QToolButton(lado);
  fechaProp->setObjectName(QStringLiteral("btFechar_0"));
  fechaProp->setText(QStringLiteral("X"));
  cabProp->addWidget(fechaProp);
  ladoL->addLayout(cabProp);
  connect(fechaProp, &QToolButton::clicked, this,
          [this] { m_comandos.value(QStringLiteral("mnuPropriedades"))->trigger(); });
  auto *rolo = new RoloPainel(lado);
  rolo->setWidgetResizable(true);
  rolo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_painel = new PainelPropriedades(rolo);
  rolo->setWidget(m_painel);
  m_painel->installEventFilter(rolo);
  ladoL->addWidget(rolo, 1);
  auto *btComando = new QPushButton(QStringLiteral("Editar Comando..."), lado);
  btComando->setObjectName(QStringLiteral("btComando"));
  ladoL->addWidget(btComando);
  connect(btComando, &QPushButton::clicked, this, &Frm2004EditPagina::EditaComando);
  // An edit in the panel reaches the element by its first button or F10, the
  // zone height and page width by the second or F11, anywhere in the window.
  auto *btProp = new QPushButton(QStringLiteral("Aplicar Prop. Campo (F10)"), lado);
  btProp->setObjectName(QStringLiteral("btProp"));
  auto *btSeccao = new QPushButton(QStringLiteral("Aplicar Largura/Altura (F11)"), lado);
  btSeccao->setObjectName(QStringLiteral("btSeccao"));
  ladoL->addWidget(btProp);
  ladoL->addWidget(btSeccao);
  connect(btProp, &QPushButton::clicked, this, &Frm2004EditPagina::AplicaPropriedades);
  connect(btSeccao, &QPushButton::clicked, this, &Frm2004EditPagina::AplicaSeccao);
  // F10 with or without Shift, Ctrl or Alt; F11; F4 alone shows or hides the property panel.
  QList<QKeySequence> f10;
  for (int m = 0; m < 8; ++m)
    f10 << QKeySequence(QKeyCombination(Qt::KeyboardModifiers((m & 1 ? Qt::ShiftModifier : Qt::NoModifier) |
                                                              (m & 2 ? Qt::ControlModifier : Qt::NoModifier) |
                                                              (m & 4 ? Qt::AltModifier : Qt::NoModifier)),
                                        Qt::Key_F10));
  const std::pair<QList<QKeySequence>, std::function<void()>> atalhos[] = {
      {f10, [this] { AplicaPropriedades(); }},
      {{QKeySequence(Qt::Key_F11)}, [this] { AplicaSeccao(); }},
      {{QKeySequence(Qt::Key_F4)}, [this] { m_comandos.value(QStringLiteral("mnuPropriedades"))->trigger(); }}};
  for (const auto &[teclas, accao] : atalhos) {
    auto *atalho = new QShortcut(this);
    atalho->setKeys(teclas);
    atalho->setContext(Qt::WidgetWithChildrenShortcut);
    connect(atalho, &QShortcut::activated, this, accao);
  }
  // Enter moves to the next control, as Tab does.
  cls2004Keyboard::EnterComoTab(this);
  divisor->setStretchFactor(0, 0);
  divisor->setStretchFactor(1, 1);
  divisor->setStretchFactor(2, 0);
  divisor->setSizes({150, 560, 260});
  raiz->addWidget(divisor, 1);

  auto *estado = new QStatusBar(this);
  estado->setObjectName(QStringLiteral("stEditor"));
  m_estadoTipo = new QLabel(estado);
  m_estadoTipo->setObjectName(QStringLiteral("TIPO"));
  m_estadoTipo->setToolTip(QStringLiteral("Tipo de Documento/Recibo"));
  m_estadoEditor = new QLabel(estado);
  m_estadoEditor->setObjectName(QStringLiteral("EDITOR"));
  m_estadoEditor->setToolTip(QStringLiteral("Nome do Ficheiro em edição"));
  estado->addWidget(m_estadoTipo);
  estado->addWidget(m_estadoEditor, 1);
  // The lock keys and Insert as the window sees them pressed (the platform
  // tells no lock state: they start off), and the date.
  const std::pair<QLabel **, const char *> indicadores[] = {
      {&m_caps, "CAPS"}, {&m_num, "NUM"}, {&m_ins, "INS"}, {&m_data, "DATA"}};
  for (const auto &[l, nome] : indicadores) {
    *l = new QLabel(QLatin1String(nome), estado);
    (*l)->setObjectName(QLatin1String(nome));
    estado->addPermanentWidget(*l);
  }
  m_data->setText(Sessao::atual().relogio->hoje().toString(CaixaData::Formato()));
  mostraTeclas();
  raiz->addWidget(estado);

  criaMenus(barra);
  criaBarra();
  raiz->insertWidget(0, m_barra);
  m_tela->setPintor([this](QPainter *p, const ItemTela &it) { pintaElemento(p, it); });
  m_tela->setGrelha(60);
  m_tela->setGrupoPorControlo(true);
  m_tela->setCorSeleccao(QColor(255, 0, 0));
  connect(m_tela, &TelaDesenho::SeleccaoMudou, this, [this](const QList<int> &ids) {
    // The arrangement buttons and menu items act on a group.
    for (const char *c : kArrumacao)
      m_comandos.value(QLatin1String(c))->setEnabled(ids.size() > 1 || m_tela->EmGrupo());
    m_actual = ids.isEmpty() ? 0 : ids.last();
    if (m_actual && m_elementos.contains(m_actual)) {
      m_zona = m_elementos[m_actual].Posicao;
      m_zonas->setCurrentIndex(m_zona);
      poeZonas();
    }
    mostraPropriedades();
  });
  connect(m_tela, &TelaDesenho::GeometriaMudou, this, &Frm2004EditPagina::geometriaMudou);
  // A double click on an element brings it to the front, shown alone.
  connect(m_tela, &TelaDesenho::DuploClique, this, [this](int id) {
    if (!m_elementos.contains(id))
      return;
    m_actual = id;
    TrazParaFrente();
  });
  // The keys of the element list move and size the element in hand, and a
  // release on an element hands the keys to the list.
  m_lista->installEventFilter(this);
  m_tela->viewport()->installEventFilter(this);
  connect(m_painel, &PainelPropriedades::PropriedadeMudou, this, &Frm2004EditPagina::mudou);
  connect(m_zonas, &QComboBox::activated, this, &Frm2004EditPagina::SeleccionaZona);
  connect(m_lista, &QListWidget::itemChanged, this, [this](QListWidgetItem *i) {
    if (const int id = i->data(Qt::UserRole).toInt())
      MostraElemento(id, i->checkState() == Qt::Checked);
  });
  connect(fechaCampos, &QToolButton::clicked, this,
          [this] { m_comandos.value(QStringLiteral("mnuListaCampos"))->trigger(); });
  connect(m_lista, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) {
    const int id = i->data(Qt::UserRole).toInt();
    m_tela->Selecciona(id ? QList<int>{id} : QList<int>{});
  });
  m_painel->EscolheFicheiro = [this](QString &f, QWidget *w) {
    if (PedeImagem)
      return PedeImagem(f, w);
    QString titulo, filtro = QStringLiteral("Imagens (*.JPG)|*.jpg|Imagens (*.GIF)|*.Gif");
    bool soLeitura = false;
    int indice = 1, opcoes = CV2004CommonDlg::OpcoesHabituais;
    f.clear();
    if (!CV2004CommonDlg::DialogoAbrir(f, titulo, true, false, soLeitura, true, filtro, indice, QString(),
                                       QStringLiteral("Abrir/Importar Imagem"), QString(), w, opcoes))
      f.clear();
    return !f.isEmpty();
  };

  m_modelo.LargPagina = LargPaginaInicial;
  m_modelo.AltZona = AltZonaInicial;
  reinicia(ModeloImpressao::TipoCurto);
}

Frm2004EditPagina::~Frm2004EditPagina() {
  // A box of the panel still holding an edit hands it in as it goes with the
  // window's children; the page it would change is already going.
  m_painel->disconnect(this);
  m_tela->disconnect(this);
}

void Frm2004EditPagina::criaMenus(QMenuBar *barra) {
  auto accao = [this](QMenu *m, const QString &chave, const QString &texto, auto f,
                      const QKeySequence &tecla = QKeySequence()) {
    QAction *a = m->addAction(texto);
    a->setObjectName(chave);
    if (!tecla.isEmpty())
      a->setShortcut(tecla);
    connect(a, &QAction::triggered, this, f);
    m_comandos.insert(chave, a);
    return a;
  };
  QMenu *fich = barra->addMenu(QStringLiteral("&Ficheiro"));
  accao(
      fich, QStringLiteral("mnuNovo"), QStringLiteral("&Novo"), [this] { NovoModelo(); },
      QKeySequence(QStringLiteral("Ctrl+O")));
  accao(
      fich, QStringLiteral("mnuAbrir"), QStringLiteral("&Abrir"), [this] { AbrirModelo(); },
      QKeySequence(QStringLiteral("Ctrl+A")));
  fich->addSeparator();
  accao(
      fich, QStringLiteral("mnuGuardar"), QStringLiteral("&Guardar"), [this] { GuardarModelo(false); },
      QKeySequence(QStringLiteral("Ctrl+G")));
  accao(fich, QStringLiteral("mnuGuardarComo"), QStringLiteral("Guardar &Como"), [this] { GuardarModelo(true); });
  fich->addSeparator();
  accao(fich, QStringLiteral("mnuTrocaTipo"), QStringLiteral("Trocar Tipo Modelo"), [this] { TrocaTipoModelo(); });
  fich->addSeparator();
  accao(fich, QStringLiteral("mnuSair"), QStringLiteral("&Sair"), [this] { close(); });

  QMenu *edit = barra->addMenu(QStringLiteral("&Editar"));
  accao(
      edit, QStringLiteral("mnuEliminar"), QStringLiteral("&Eliminar..."), [this] { EliminaElemento(); },
      QKeySequence(QStringLiteral("Ctrl+Y")));
  accao(
      edit, QStringLiteral("mnuNovoCampo"), QStringLiteral("&Novo Campo"), [this] { NovoElemento(Especie::Etiqueta); },
      QKeySequence(QStringLiteral("Ctrl+Ins")));
  edit->addSeparator();
  accao(edit, QStringLiteral("mnuCodBarras"), QStringLiteral("Adicionar Código de &Barras"),
        [this] { NovoElemento(Especie::CodBarras); });
  accao(edit, QStringLiteral("mnuQRCode"), QStringLiteral("Adicionar QR Code"),
        [this] { NovoElemento(Especie::QRCode); });
  edit->addSeparator();
  accao(edit, QStringLiteral("mnuTraz"), QStringLiteral("Enviar p/ &Traz"), [this] { EnviaParaTras(); });
  accao(edit, QStringLiteral("mnuFrente"), QStringLiteral("Trazer p/ Frente"), [this] { TrazParaFrente(); });
  edit->addSeparator();
  accao(
      edit, QStringLiteral("mnuIrPara"), QStringLiteral("&Ir para..."), [this] { m_lista->setFocus(); },
      QKeySequence(QStringLiteral("Ctrl+B")));

  QMenu *ver = barra->addMenu(QStringLiteral("&Ver"));
  QAction *campos = accao(ver, QStringLiteral("mnuListaCampos"), QStringLiteral("Lista de &Campos"), [this] {
    const bool v = m_comandos.value(QStringLiteral("mnuListaCampos"))->isChecked();
    m_comandos.value(QStringLiteral("mnuIrPara"))->setEnabled(v);
    m_frCampos->setVisible(v);
  });
  QAction *props = accao(ver, QStringLiteral("mnuPropriedades"), QStringLiteral("&Propriedades do Campo"), [this] {
    const bool v = m_comandos.value(QStringLiteral("mnuPropriedades"))->isChecked();
    m_frProp->setVisible(v);
    if (v)
      m_painel->setFocus();
  });
  for (QAction *a : {campos, props}) {
    a->setCheckable(true);
    a->setChecked(true);
  }
  ver->addSeparator();
  // Each item turns its check over; the type follows it, the other item takes the opposite check.
  QAction *curto = accao(ver, QStringLiteral("mnuCurto"), QStringLiteral("Recibo &Curto"), [this] {
    setTipoDoc(m_comandos.value(QStringLiteral("mnuCurto"))->isChecked() ? ModeloImpressao::TipoCurto
                                                                         : ModeloImpressao::TipoPagina);
  });
  QAction *pagina = accao(ver, QStringLiteral("mnuPagina"), QStringLiteral("Recibo Pá&gina"), [this] {
    setTipoDoc(m_comandos.value(QStringLiteral("mnuPagina"))->isChecked() ? ModeloImpressao::TipoPagina
                                                                          : ModeloImpressao::TipoCurto);
  });
  curto->setCheckable(true);
  pagina->setCheckable(true);
  ver->addSeparator();
  QAction *ssirs = accao(ver, QStringLiteral("mnuEscondeSSIRS"), QStringLiteral("Esconde Linhas SS/IRS"), [this] {
    m_modelo.EscondeSSIRS = m_comandos.value(QStringLiteral("mnuEscondeSSIRS"))->isChecked();
    m_alterado = true;
  });
  QAction *ferias = accao(ver, QStringLiteral("mnuEscondeFerias"), QStringLiteral("Esconde Dias de Férias"), [this] {
    m_modelo.EscondeFerias = m_comandos.value(QStringLiteral("mnuEscondeFerias"))->isChecked();
    m_alterado = true;
  });
  ssirs->setCheckable(true);
  ferias->setCheckable(true);

  QMenu *form = barra->addMenu(QStringLiteral("&Formatar"));
  QMenu *alinha = form->addMenu(QStringLiteral("&Alinhamento"));
  accao(alinha, QStringLiteral("mnuAlinhaEsquerda"), QStringLiteral("&Esquerda"), [this] { Alinha(0); });
  accao(alinha, QStringLiteral("mnuAlinhaDireita"), QStringLiteral("&Direita"), [this] { Alinha(1); });
  accao(alinha, QStringLiteral("mnuAlinhaTopo"), QStringLiteral("&Topo"), [this] { Alinha(2); });
  accao(alinha, QStringLiteral("mnuAlinhaFundo"), QStringLiteral("&Fundo"), [this] { Alinha(3); });
  QMenu *just = form->addMenu(QStringLiteral("&Justificar"));
  accao(just, QStringLiteral("mnuJustEsquerda"), QStringLiteral("&Esquerda"), [this] { Justifica(0); });
  accao(just, QStringLiteral("mnuJustDireita"), QStringLiteral("&Direita"), [this] { Justifica(1); });
  accao(just, QStringLiteral("mnuJustCentro"), QStringLiteral("&Centro"), [this] { Justifica(2); });
  QMenu *encosta = form->addMenu(QStringLiteral("&Encostar Campos"));
  accao(encosta, QStringLiteral("mnuEncostaH"), QStringLiteral("&Horizontal"), [this] { Encosta(true); });
  accao(encosta, QStringLiteral("mnuEncostaV"), QStringLiteral("&Vertical"), [this] { Encosta(false); });
  accao(form, QStringLiteral("mnuLetra"), QStringLiteral("&Letra"), [this] { LetraSeleccao(); });
  QMenu *ajuda = barra->addMenu(QStringLiteral("&Ajuda"));
  accao(ajuda, QStringLiteral("mnuAcerca"), QStringLiteral("&Acerca de ..."), [this] {
    frm2004EditAbout d(this);
    d.exec();
  });
}

void Frm2004EditPagina::setTipoDoc(qint16 t) {
  if (t != m_modelo.TipoDoc)
    m_alterado = true;
  m_modelo.TipoDoc = t;
  if (QAction *a = m_comandos.value(QStringLiteral("mnuCurto")))
    a->setChecked(t == ModeloImpressao::TipoCurto);
  if (QAction *a = m_comandos.value(QStringLiteral("mnuPagina")))
    a->setChecked(t == ModeloImpressao::TipoPagina);
  m_estadoTipo->setText(CatalogoModelos::NomeTipoModelo(t));
  if (!m_aMostrar)
    mostraPropriedades();
}

cls2004EditElemento *Frm2004EditPagina::emMao() {
  return m_actual ? Elemento(m_actual) : &m_base;
}

cls2004EditElemento *Frm2004EditPagina::Elemento(int id) {
  auto i = m_elementos.find(id);
  return i == m_elementos.end() ? nullptr : &i.value();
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

void Frm2004EditPagina::AplicaPainel() {
  QWidget *f = QApplication::focusWidget();
  if (!f || !m_painel->isAncestorOf(f))
    return;
  if (auto *c = qobject_cast<QComboBox *>(f); c && c->isEditable())
    emit c->lineEdit()->editingFinished();
  else if (auto *l = qobject_cast<QLineEdit *>(f))
    emit l->editingFinished();
  else if (auto *n = qobject_cast<QAbstractSpinBox *>(f))
    n->interpretText();
}

void Frm2004EditPagina::AplicaPropriedades() {
  AplicaPainel();
  cls2004EditElemento *alvo = emMao();
  if (!alvo)
    return;
  // The order counts: the QR geometry follows the ATCUD setting and the height,
  // the kind follows the field and then the picture flag. The values are all
  // read first, as placing the box refreshes the panel's position boxes.
  static const char *const ordem[] = {
      "BarHeight",      "DimX",         "MatchFrame", "C128User", "C39Ascii",
      "CheckDigit",     "ShowDesc",     "PosBar",     "BarType",  "ErrorCorrectionLevel",
      "QrCodeContorno", "ATCUDOff",     "ATCUD_Alt",  "Esquerda", "Topo",
      "Altura",         "Largura",      "Rotacao",    "texto",    "Formato",
      "alignHoriz",     "alignVert",    "Totais",     "nome",     "TemBorders",
      "Transparente",   "Cor",          "CorFundo",   "Letra",    "CampoNome",
      "Visivel",        "AjustaImagem", "TemImagem",  "TextoSQL", "Especial",
      "Extenso",        "Linha"};
  QList<std::pair<QString, QVariant>> valores;
  for (const char *c : ordem) {
    const QString chave = QLatin1String(c);
    if (m_painel->Tem(chave))
      valores.append({chave, m_painel->Valor(chave)});
  }
  const bool qr = alvo->QRCode;
  for (const auto &[chave, valor] : valores) {
    // A QR code's width follows its height.
    if (qr && chave == QLatin1String("Largura"))
      continue;
    aplica(chave, valor);
  }
  // The entry applied is named by the kind it now has.
  const cls2004EditElemento &e = *alvo;
  QString &entrada = m_actual ? m_textos[m_actual] : m_textoBase;
  if (e.Tipo() == cls2004EditElemento::Imagem)
    entrada = e.nome + QStringLiteral("(Imagem)");
  else if (e.Tipo() == cls2004EditElemento::Campo)
    entrada = QStringLiteral("(%1)").arg(e.campo);
  else
    entrada = e.nome + QStringLiteral("(Etiqueta)");
  preencheLista();
}

void Frm2004EditPagina::AplicaSeccao() {
  AplicaPainel();
  const QVariant largura = m_painel->Valor(QStringLiteral("LargPagina")),
                 altura = m_painel->Valor(QStringLiteral("AltZona"));
  aplica(QStringLiteral("LargPagina"), largura);
  aplica(QStringLiteral("AltZona"), altura);
  // Beyond what the page can hold a value is cut to it: the boxes show what was kept.
  m_painel->setValor(QStringLiteral("LargPagina"), m_modelo.LargPagina);
  m_painel->setValor(QStringLiteral("AltZona"), m_modelo.AltZona[m_zona]);
}

void Frm2004EditPagina::mudou(const QString &chave, const QVariant &v) {
  if (chave == QLatin1String("MargSup") || chave == QLatin1String("MargEsq") || chave == QLatin1String("MargInf")) {
    // The margins are the model's, read as shown when it is saved.
    aplica(chave, v);
  } else if (chave == QLatin1String("Zona")) {
    // The list being changed goes with the panel the zone fills again.
    QTimer::singleShot(0, this, [this, z = v.toInt()] { SeleccionaZona(z); });
  } else if (chave == QLatin1String("ImageFile")) {
    // A picture chosen is the element's at once, drawn over what lies under it.
    aplica(chave, v);
    cls2004EditElemento *e = m_actual ? Elemento(m_actual) : nullptr;
    if (e && e->TemImagem()) {
      e->Transparente = true;
      m_painel->setValor(QStringLiteral("Transparente"), true);
      m_painel->setValor(QStringLiteral("TemImagem"), true);
      if (ItemTela *it = m_tela->Item(m_actual))
        it->update();
    }
  } else if (chave == QLatin1String("CampoNome")) {
    // A data field shows its field as its text on the page.
    m_painel->setValor(QStringLiteral("texto"), v.toString());
  } else if (chave == QLatin1String("Altura") && m_painel->Valor(QStringLiteral("QRCode")).toBool()) {
    m_painel->setValor(QStringLiteral("Largura"), v);
  }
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

ModeloImpressao Frm2004EditPagina::Modelo() const {
  ModeloImpressao m = m_modelo;
  m.Elementos.clear();
  for (int id : m_tela->Ids())
    if (m_elementos.contains(id) && !m_ocultos.contains(id))
      m.Elementos << m_elementos.value(id);
  return m;
}

void Frm2004EditPagina::preencheLista() {
  const QSignalBlocker b(m_lista);
  m_lista->clear();
  auto *base = new QListWidgetItem(m_textoBase, m_lista);
  base->setData(Qt::UserRole, 0);
  // Entry n is element n; each keeps the text it was last given.
  for (auto i = m_elementos.cbegin(); i != m_elementos.cend(); ++i) {
    const int id = i.key();
    const QString t = m_textos.contains(id) ? m_textos.value(id) : textoLido(i.value());
    auto *it = new QListWidgetItem(t, m_lista);
    it->setData(Qt::UserRole, id);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(m_ocultos.contains(id) ? Qt::Unchecked : Qt::Checked);
  }
}

QString Frm2004EditPagina::textoLido(const cls2004EditElemento &e) {
  if (e.TemImagem())
    return e.nome.trimmed() + QStringLiteral("(Img)");
  if (e.CampoNome().trimmed().isEmpty())
    return e.nome.trimmed() + QStringLiteral("(Etq)");
  return QStringLiteral("(%1)").arg(e.CampoNome().trimmed());
}

void Frm2004EditPagina::carrega(const ModeloImpressao &m) {
  m_tela->Limpa();
  m_elementos.clear();
  m_textos.clear();
  m_textoBase = QStringLiteral("<Base>");
  m_ocultos.clear();
  m_actual = 0;
  m_proximo = 1;
  m_modelo = m;
  m_modelo.Elementos.clear();
  limitaPagina();
  for (const cls2004EditElemento &e : m.Elementos) {
    const int id = m_proximo++;
    m_elementos.insert(id, e);
    m_textos.insert(id, textoLido(e));
    m_tela->Adiciona(id, tipoDe(e.especie()), caixaNaTela(e), e.texto);
  }
  m_comandos.value(QStringLiteral("mnuEscondeSSIRS"))->setChecked(m.EscondeSSIRS);
  m_comandos.value(QStringLiteral("mnuEscondeFerias"))->setChecked(m.EscondeFerias);
  m_aMostrar = true;
  setTipoDoc(qint16(m.TipoDoc));
  m_aMostrar = false;
  m_zona = 0;
  m_zonas->setCurrentIndex(0);
  redesenha();
  preencheLista();
  mostraPropriedades();
}

bool Frm2004EditPagina::podeDescartar() {
  return !m_alterado ||
         CV2004RotinasBase::Mensagem(QStringLiteral("O modelo actual tem alterações que não foram guardadas.\rDeseja "
                                                    "continuar e perder essas alterações ?"),
                                     Titulo, 3, 0, this);
}

void Frm2004EditPagina::reinicia(int tipo) {
  // The Base element: the settings new elements copy, as the panel last applied them to it.
  m_base = cls2004EditElemento();
  m_base.nome = m_base.texto = QStringLiteral("Base");
  m_base.Transparente = true;
  m_base.Esquerda = m_base.Topo = 30;
  m_base.Largura = 2355;
  m_base.setAltura(315);
  ModeloImpressao m;
  m.TipoDoc = tipo;
  m.LargPagina = m_modelo.LargPagina;
  m.AltZona = m_modelo.AltZona;
  carrega(m);
  m_ficheiro.clear();
  m_estadoEditor->setText(QStringLiteral("Novo Modelo Recibo..."));
  m_alterado = false;
}

int Frm2004EditPagina::escolheTipo() {
  if (EscolheTipo)
    return EscolheTipo(m_modelo.TipoDoc, this);
  frm2004EditModDoc d(this);
  d.Modelo = m_modelo.TipoDoc;
  d.exec();
  return d.Modelo;
}

void Frm2004EditPagina::NovoModelo() {
  if (!m_elementos.isEmpty() &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("Ignora as alterações efectuadas."), Titulo, 3, 0, this))
    return;
  m_ficheiro.clear();
  const int tipo = escolheTipo();
  if (tipo != ModeloImpressao::TipoCurto && tipo != ModeloImpressao::TipoPagina)
    return;
  reinicia(tipo);
  carregaCamposDoAno();
}

void Frm2004EditPagina::carregaCamposDoAno() {
  if (!CadeiaLigacao.isEmpty() || !Sessao::atual().LigacaoAno.isEmpty())
    CarregaCampos();
}

void Frm2004EditPagina::showEvent(QShowEvent *e) {
  QWidget::showEvent(e);
  if (m_preparado)
    return;
  m_preparado = true;
  // After the window is up, so that a failure's dialog stands over it.
  QTimer::singleShot(0, this, [this] { carregaCamposDoAno(); });
}

void Frm2004EditPagina::MostraElemento(int id, bool visivel) {
  ItemTela *it = m_tela->Item(id);
  if (!it)
    return;
  it->setVisible(visivel);
  if (visivel)
    m_ocultos.remove(id);
  else {
    m_ocultos.insert(id);
    QList<int> s = m_tela->Seleccionados();
    if (s.removeAll(id) > 0)
      m_tela->Selecciona(s);
  }
  m_alterado = true;
}

void Frm2004EditPagina::CarregaCampos() {
  m_campos.clear();
  const QString cadeia = CadeiaLigacao.isEmpty() ? Sessao::atual().LigacaoAno : CadeiaLigacao;
  QString erro;
  std::unique_ptr<DbConnection> cn = cadeia.isEmpty() ? nullptr : DbConnection::open(cadeia);
  if (!cn)
    erro = QStringLiteral("COMANDO SQL INVÁLIDO\nNão há ligação à base de dados do ano.");
  else
    m_campos = CatalogoModelos::Campos(*cn, m_modelo.TipoDoc, erro);
  if (m_campos.isEmpty())
    CV2004RotinasBase::MostraErro(erro);
  mostraPropriedades();
}

void Frm2004EditPagina::TrocaTipoModelo() {
  const int tipo = escolheTipo();
  if (tipo != ModeloImpressao::TipoCurto && tipo != ModeloImpressao::TipoPagina)
    return;
  setTipoDoc(qint16(tipo));
  m_estadoEditor->setText(QStringLiteral("Novo Modelo Recibo..."));
}

void Frm2004EditPagina::EditaComando() {
  if (!emMao() || !m_painel->Tem(QStringLiteral("TextoSQL")))
    return;
  // With a field in the panel the command is an operator on its value; without, a "$" code or a statement.
  const int tipo = m_painel->Valor(QStringLiteral("CampoNome")).toString().trimmed().isEmpty() ? 1 : 0;
  QString comando = m_painel->Valor(QStringLiteral("TextoSQL")).toString();
  bool ok = false;
  if (EditorComando) {
    ok = EditorComando(comando, tipo, this);
  } else {
    // A connection of its own for the tester, closed with it.
    const QString cadeia = CadeiaLigacao.isEmpty() ? Sessao::atual().LigacaoAno : CadeiaLigacao;
    std::unique_ptr<DbConnection> ligacao = cadeia.isEmpty() ? nullptr : DbConnection::open(cadeia);
    frm2004EditCmd d(this);
    d.mySQL = comando;
    d.Tipo = tipo;
    d.adoRS = ligacao.get();
    d.exec();
    ok = d.ok;
    comando = d.mySQL;
  }
  // The box takes the command; the element takes it when the panel is applied.
  if (ok)
    m_painel->setValor(QStringLiteral("TextoSQL"), comando);
}

void Frm2004EditPagina::AbrirModelo() {
  if (!podeDescartar())
    return;
  QString caminho;
  bool escolhido = false;
  if (PedeFicheiroAbrir)
    escolhido = PedeFicheiroAbrir(caminho, this);
  else {
    caminho = QFileDialog::getOpenFileName(this, QStringLiteral("Importar Configuracao "), QString(),
                                           QStringLiteral("Configuracao (*.CFS *.cfs)"));
    escolhido = !caminho.isEmpty();
  }
  if (!escolhido || !FicheiroModelo::EModelo(caminho))
    return;
  QString erro;
  const auto m = FicheiroModelo::Le(caminho, erro);
  if (!m) {
    // The model on the page stays as it was.
    CV2004RotinasBase::Mensagem(erro, Titulo, 4, 0, this);
    return;
  }
  carrega(*m);
  m_ficheiro = caminho;
  m_estadoEditor->setText(caminho);
  m_alterado = false;
  // The field list of the type just read.
  carregaCamposDoAno();
}

bool Frm2004EditPagina::GuardarModelo(bool comoNovo) {
  QString caminho = m_ficheiro;
  if (comoNovo || caminho.isEmpty()) {
    QString escolhido = m_ficheiro;
    bool ok = false;
    if (PedeFicheiroGravar)
      ok = PedeFicheiroGravar(escolhido, this);
    else {
      escolhido = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para CFS "), escolhido,
                                               QStringLiteral("Formato CFS (*.cfs)"));
      ok = !escolhido.isEmpty();
    }
    if (!ok || escolhido.trimmed().isEmpty())
      return false;
    caminho = FicheiroModelo::Caminho(escolhido);
  }
  const ModeloImpressao m = Modelo();
  if (!m_campos.isEmpty()) {
    const QString falta = CatalogoModelos::CampoEmFalta(m, m_campos);
    if (!falta.isEmpty()) {
      CV2004RotinasBase::Mensagem(falta, Titulo, 4, 0, this);
      return false;
    }
  }
  QString erro;
  if (!FicheiroModelo::Grava(m, caminho, erro)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("O modelo não foi guardado.\r%1").arg(erro), Titulo, 4, 0, this);
    return false;
  }
  m_ficheiro = caminho;
  m_estadoEditor->setText(caminho);
  m_alterado = false;
  return true;
}

int Frm2004EditPagina::NovoElemento(Especie especie) {
  const int id = m_proximo++;
  const int corZona = 0xFFFFFF;
  cls2004EditElemento e = cls2004EditElemento::Novo(especie, m_base, id, corZona);
  e.Posicao = m_zona;
  // Inside the zone whatever the base element's box.
  e.Largura = std::min<float>(e.Largura, float(m_modelo.LargPagina));
  if (e.Altura() > m_modelo.AltZona[m_zona] && !e.QRCode)
    e.setAltura(float(m_modelo.AltZona[m_zona]));
  e.Topo = std::clamp<float>(e.Topo, 0, std::max<float>(0, m_modelo.AltZona[m_zona] - e.Altura()));
  m_elementos.insert(id, e);
  // Its entry: the name and the kind it was made as.
  m_textos.insert(id, e.nome.trimmed() + (e.QRCode        ? QStringLiteral("(QR Code)")
                                          : e.CodBarras   ? QStringLiteral("(Cod.Barra)")
                                          : e.TemImagem() ? QStringLiteral("(Imagem)")
                                                          : QStringLiteral("(Etiqueta)")));
  m_tela->Adiciona(id, tipoDe(e.especie()), caixaNaTela(e), e.texto);
  m_alterado = true;
  preencheLista();
  m_tela->Selecciona({id});
  return id;
}

int Frm2004EditPagina::NovoEspecial(const QString &chave, const QString &texto) {
  const int id = NovoElemento(Especie::Etiqueta);
  cls2004EditElemento *e = Elemento(id);
  if (!e)
    return 0;
  e->TextoSQL = QLatin1Char('$') + chave;
  e->Especial = true;
  e->nome = e->texto = texto;
  const int largura = chave == QLatin1String("D") || chave == QLatin1String("U") ? 1000
                      : chave == QLatin1String("NC")                             ? 2000
                                                                                 : 5000;
  e->Largura = float(std::min(largura, m_modelo.LargPagina));
  m_tela->setGeometria(id, caixaNaTela(*e));
  if (ItemTela *item = m_tela->Item(id))
    item->setTexto(texto);
  preencheLista();
  mostraPropriedades();
  return id;
}

void Frm2004EditPagina::EliminaElemento() {
  if (!m_actual || !m_elementos.contains(m_actual))
    return;
  MostraElemento(m_actual, false);
  preencheLista();
}

void Frm2004EditPagina::EliminaCampo() {
  const cls2004EditElemento *e = m_actual ? Elemento(m_actual) : nullptr;
  if (!e || !CV2004RotinasBase::Mensagem(QStringLiteral("Eliminar o ") + e->texto, Titulo, 3, 0, this))
    return;
  EliminaElemento();
}

void Frm2004EditPagina::EnviaParaTras() {
  if (m_actual) {
    m_tela->EnviaParaTras(m_actual);
    m_alterado = true;
    preencheLista();
  }
}

void Frm2004EditPagina::TrazParaFrente() {
  if (m_actual) {
    m_tela->TrazParaFrente(m_actual);
    m_alterado = true;
    preencheLista();
  }
}

void Frm2004EditPagina::SeleccionaZona(int z) {
  m_zona = std::clamp(z, 0, 2);
  m_zonas->setCurrentIndex(m_zona);
  m_tela->LimpaSeleccao();
  poeZonas();
  // The page tab shows the zone now in hand, with or without an element left.
  mostraPropriedades();
}

void Frm2004EditPagina::arruma(const std::function<void(cls2004EditElemento &, const cls2004EditElemento &)> &muda) {
  const QList<int> ids = m_tela->Seleccionados();
  if (ids.size() < 2)
    return;
  const cls2004EditElemento ref = m_elementos.value(ids.last());
  for (int id : ids.mid(0, ids.size() - 1))
    if (cls2004EditElemento *e = Elemento(id)) {
      muda(*e, ref);
      m_tela->setGeometria(id, caixaNaTela(*e));
    }
  geometriaMudou(ids);
}

void Frm2004EditPagina::Alinha(int lado) {
  arruma([lado](cls2004EditElemento &e, const cls2004EditElemento &r) {
    switch (lado) {
    case 0:
      e.Esquerda = r.Esquerda;
      break;
    case 1:
      e.Esquerda = r.Esquerda + r.Largura - e.Largura;
      break;
    case 2:
      e.Topo = r.Topo;
      break;
    default:
      e.Topo = r.Topo + r.Altura() - e.Altura();
      break;
    }
  });
}

void Frm2004EditPagina::MesmoTamanho(int qual) {
  arruma([qual](cls2004EditElemento &e, const cls2004EditElemento &r) {
    if (qual != 1)
      e.Largura = r.Largura;
    if (qual != 0)
      e.setAltura(r.Altura());
  });
}

void Frm2004EditPagina::Encosta(bool horizontal) {
  QList<int> ids = m_tela->Seleccionados();
  if (ids.size() < 2)
    return;
  // Sorted by their left (or top), the equal ones keeping the group's order.
  auto pos = [this, horizontal](int id) {
    const cls2004EditElemento &e = m_elementos[id];
    return horizontal ? e.Esquerda : e.Topo;
  };
  std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return pos(a) < pos(b); });
  m_tela->setGeometria(ids[0], caixaNaTela(m_elementos[ids[0]]));
  for (int i = 1; i < ids.size(); ++i) {
    cls2004EditElemento &e = m_elementos[ids[i]];
    const cls2004EditElemento &ant = m_elementos[ids[i - 1]];
    if (horizontal && e.Esquerda != ant.Esquerda)
      e.Esquerda = ant.Esquerda + ant.Largura;
    else if (!horizontal && e.Topo != ant.Topo)
      e.Topo = ant.Topo + ant.Altura();
    m_tela->setGeometria(ids[i], caixaNaTela(e));
  }
  geometriaMudou(ids);
}

void Frm2004EditPagina::Justifica(int alinhamento) {
  QList<int> ids = m_tela->Seleccionados();
  if (ids.size() < 2)
    ids = m_actual ? QList<int>{m_actual} : QList<int>{};
  for (int id : ids)
    if (cls2004EditElemento *e = Elemento(id)) {
      e->alignHoriz = alinhamento;
      if (ItemTela *it = m_tela->Item(id))
        it->update();
    }
  if (!ids.isEmpty())
    m_alterado = true;
  m_painel->setValor(QStringLiteral("alignHoriz"), alinhamento);
}

void Frm2004EditPagina::LetraSeleccao() {
  // From the font the panel shows; the panel takes the one chosen, and a
  // group's members take it at once (an element alone takes it when the panel is applied).
  QFont f = m_painel->Valor(QStringLiteral("Letra")).value<QFont>();
  if (f.family().isEmpty())
    if (const cls2004EditElemento *e = emMao())
      f = e->Letra;
  bool ok = false;
  if (EscolheLetra)
    ok = EscolheLetra(f, this);
  else
    f = QFontDialog::getFont(&ok, f, this);
  if (!ok)
    return;
  m_painel->setValor(QStringLiteral("Letra"), f);
  if (!m_tela->EmGrupo())
    return;
  for (int id : m_tela->Seleccionados())
    if (cls2004EditElemento *e = Elemento(id)) {
      e->Letra = f;
      if (ItemTela *it = m_tela->Item(id))
        it->update();
    }
  m_alterado = true;
}

void Frm2004EditPagina::geometriaMudou(const QList<int> &ids) {
  for (int id : ids) {
    cls2004EditElemento *e = Elemento(id);
    if (!e)
      continue;
    QRect g = m_tela->Geometria(id);
    // The zone the box's middle lies in (between two zones: the nearer).
    const int meio = g.center().y();
    int zona = 2;
    for (int z = 0; z < 2; ++z)
      if (meio < topoZona(z) + m_modelo.AltZona[z] + EntreZonas / 2) {
        zona = z;
        break;
      }
    const int alt = m_modelo.AltZona[zona], larg = m_modelo.LargPagina;
    g.setWidth(std::min(g.width(), larg));
    g.setHeight(std::min(g.height(), alt));
    int l = std::clamp(g.left(), 0, larg - g.width());
    int t = std::clamp(g.top() - topoZona(zona), 0, alt - g.height());
    e->Posicao = zona;
    e->Esquerda = float(l);
    e->Topo = float(t);
    if (e->QRCode) {
      e->setAltura(float(g.height()));
    } else {
      e->Largura = float(g.width());
      e->setAltura(float(g.height()));
    }
    m_tela->setGeometria(id, caixaNaTela(*e));
  }
  m_alterado = true;
  if (m_actual && ids.contains(m_actual)) {
    const cls2004EditElemento &e = m_elementos[m_actual];
    m_zona = e.Posicao;
    m_zonas->setCurrentIndex(m_zona);
    poeZonas();
    // The panel's boxes take the box as placed (the panel itself may be the
    // one that moved it: its editors stay).
    m_painel->setValor(QStringLiteral("Esquerda"), qRound(e.Esquerda));
    m_painel->setValor(QStringLiteral("Topo"), qRound(e.Topo));
    m_painel->setValor(QStringLiteral("Largura"), qRound(e.Largura));
    m_painel->setValor(QStringLiteral("Altura"), qRound(e.Altura()));
  }
}

void Frm2004EditPagina::mostraPropriedades() {
  m_painel->Limpa();
  auto texto = [](const QString &c, const QString &r, const QString &v) {
    return PainelPropriedades::Propriedade::de(c, r, T::Texto, v);
  };
  auto sim = [](const QString &c, const QString &r, bool v) {
    return PainelPropriedades::Propriedade::de(c, r, T::Booleano, v);
  };
  // Each property on its tab, its editor under the window's own control name.
  QString pasta, grupo;
  const auto poe = [this, &pasta, &grupo](PainelPropriedades::Propriedade p, const char *nome) {
    p.pasta = pasta;
    p.grupo = grupo;
    p.nome = QString::fromLatin1(nome);
    m_painel->Adiciona(p);
  };
  pasta = QStringLiteral("Página");
  grupo = QStringLiteral("SECÇÃO / PÁGINA");
  // The zone in hand, and its height beside the page's width; both reach the model by btSeccao (F11).
  poe(lista(QStringLiteral("Zona"), QStringLiteral("Secção"), kNomesZonas, m_zona), "ListLocal");
  auto largura = inteiro(QStringLiteral("LargPagina"), QStringLiteral("Larg.Página"), m_modelo.LargPagina, 15);
  largura.maximo = MaxLargPagina;
  poe(largura, "EcrLargPag");
  poe(inteiro(QStringLiteral("AltZona"), QStringLiteral("Altura Secção"), m_modelo.AltZona[m_zona]), "EcrAltSec");
  grupo = QStringLiteral(" Margens da Página");
  poe(inteiro(QStringLiteral("MargSup"), QStringLiteral("Superior"), m_modelo.MargSup), "EcrMargSup");
  poe(inteiro(QStringLiteral("MargEsq"), QStringLiteral("Esquerda"), m_modelo.MargEsq), "EcrMargEsq");
  poe(inteiro(QStringLiteral("MargInf"), QStringLiteral("Inferior"), m_modelo.MargInf), "EcrMargInf");
  const cls2004EditElemento *e = emMao();
  if (!e)
    return;
  pasta = QStringLiteral("Campo");
  grupo.clear();
  poe(texto(QStringLiteral("nome"), QStringLiteral("(Nome)"), e->nome), "EcrTxt_0");
  // The kind and the barcode/QR marks are shown only: they follow from the field, the picture flag and the control.
  poe(lista(QStringLiteral("Tipo"), QStringLiteral("Tipo"),
            {QStringLiteral("Etiqueta"), QStringLiteral("Imagem"), QStringLiteral("Campo")}, e->Tipo()),
      "ListTipo");
  m_painel->setActivo(QStringLiteral("Tipo"), false);
  poe(texto(QStringLiteral("texto"), QStringLiteral("Texto"), e->texto), "EcrTxt_2");
  QStringList campos{QString()};
  campos << m_campos;
  if (!e->CampoNome().isEmpty() && !campos.contains(e->CampoNome()))
    campos << e->CampoNome();
  QVariantList valores;
  for (const QString &c : campos)
    valores << c;
  // A column name may be typed as well as chosen.
  auto campo = lista(QStringLiteral("CampoNome"), QStringLiteral("Campo"), campos, e->CampoNome(), valores);
  campo.editavel = true;
  poe(campo, "ListCampo");
  // A barcode takes its type where the others take their format.
  if (!e->CodBarras)
    poe(texto(QStringLiteral("Formato"), QStringLiteral("Formato"), e->Formato), "EcrTxt_1");
  // A double click on the text or the format opens the text dialog.
  for (const QString &c : {QStringLiteral("texto"), QStringLiteral("Formato")})
    if (QWidget *w = m_painel->Editor(c))
      w->installEventFilter(this);
  const QStringList cond = CatalogoModelos::Condicoes(m_modelo.TipoDoc);
  poe(lista(QStringLiteral("Visivel"), QStringLiteral("Condições de Visibilidade"), cond, e->Visivel), "ListVisivel");
  poe(lista(QStringLiteral("Totais"), QStringLiteral("Vias"),
            {QStringLiteral("Sempre"), QStringLiteral("No Original"), QStringLiteral("Menos no Original"),
             QStringLiteral("Duplicado"), QStringLiteral("Triplicado"), QStringLiteral("Quadriplicado"),
             QStringLiteral("Quintiplicado")},
            e->Totais),
      "ListVias");
  if (QWidget *vias = m_painel->Editor(QStringLiteral("Totais")))
    vias->setToolTip(QStringLiteral("Definir Visibilidade em função da Via"));
  if (e->CodBarras) {
    QStringList tipos;
    for (int i = 0; i <= 14; ++i)
      tipos << cls2004EditElemento::NomeBarType(i);
    poe(lista(QStringLiteral("BarType"), QStringLiteral("Tipo"), tipos, e->BarType()), "TipoBAR");
  }
  poe(sim(QStringLiteral("CodBarras"), QStringLiteral("Código de Barras"), e->CodBarras), "chkBar");
  poe(sim(QStringLiteral("QRCode"), QStringLiteral("QR Code"), e->QRCode), "chkQR");
  m_painel->setActivo(QStringLiteral("CodBarras"), false);
  m_painel->setActivo(QStringLiteral("QRCode"), false);
  pasta = QStringLiteral("Outros");
  poe(inteiro(QStringLiteral("Esquerda"), QStringLiteral("Esq."), qRound(e->Esquerda)), "valor_0");
  poe(inteiro(QStringLiteral("Topo"), QStringLiteral("Topo"), qRound(e->Topo)), "valor_1");
  poe(inteiro(QStringLiteral("Largura"), QStringLiteral("Larg."), qRound(e->Largura)), "valor_2");
  poe(inteiro(QStringLiteral("Altura"), QStringLiteral("Altura"), qRound(e->Altura())), "valor_3");
  // A QR code's width follows its height.
  m_painel->setActivo(QStringLiteral("Largura"), !e->QRCode);
  // Its settings stand where the others keep their alignment and rotation.
  if (!e->QRCode) {
    grupo = QStringLiteral(" Alinhamento");
    poe(lista(QStringLiteral("alignHoriz"), QStringLiteral("Horiz."),
              {QStringLiteral("Esquerda"), QStringLiteral("Direita"), QStringLiteral("Centrado")}, e->alignHoriz),
        "ListHoriz");
    poe(lista(QStringLiteral("alignVert"), QStringLiteral("Vertical"),
              {QStringLiteral("Topo"), QStringLiteral("Centrado"), QStringLiteral("Fundo")}, e->alignVert),
        "ListVert");
    if (e->CodBarras)
      poe(lista(QStringLiteral("PosBar"), QStringLiteral("Rotação"),
                {QStringLiteral("0 Graus"), QStringLiteral("90 Graus"), QStringLiteral("180 Graus"),
                 QStringLiteral("270 Graus")},
                e->PosBar()),
          "ListRotBar");
    else
      poe(inteiro(QStringLiteral("Rotacao"), QStringLiteral("Rotação"), e->Rotacao), "valor_4");
    grupo.clear();
  }
  if (e->QRCode) {
    poe(inteiro(QStringLiteral("ATCUD_Alt"), QStringLiteral("Altura"), e->ATCUD_Alt()), "EcrAltura");
    poe(sim(QStringLiteral("QrCodeContorno"), QStringLiteral("Contorno no QR"), e->QrCodeContorno), "chkQRContorno");
  }
  if (e->QRCode) {
    poe(lista(QStringLiteral("ErrorCorrectionLevel"), QStringLiteral("Nível de correcção erro"),
              {QStringLiteral("0 - L"), QStringLiteral("1 - M"), QStringLiteral("2 - Q"), QStringLiteral("3 - H")},
              e->ErrorCorrectionLevel()),
        "ListECL");
    poe(sim(QStringLiteral("ATCUDOff"), QStringLiteral("Esconde ATCUD"), e->ATCUDOff()), "chkATCUD");
  }
  poe(sim(QStringLiteral("Extenso"), QStringLiteral("Extenso"), e->Extenso), "Extenso");
  poe(texto(QStringLiteral("TextoSQL"), QStringLiteral("Comando"), e->TextoSQL), "txtSQL");
  // A double click on it opens the command tester.
  if (QWidget *w = m_painel->Editor(QStringLiteral("TextoSQL"))) {
    w->setToolTip(QStringLiteral("Duplo Click -> Editor de comandos"));
    w->installEventFilter(this);
  }
  poe(sim(QStringLiteral("Especial"), QStringLiteral("Campo Especial"), e->Especial), "chkEspecial");
  pasta = QStringLiteral("Cor");
  poe(PainelPropriedades::Propriedade::de(QStringLiteral("ImageFile"), QStringLiteral("Campo de Imagem"), T::Ficheiro,
                                          e->ImageFile),
      "btPicture");
  poe(sim(QStringLiteral("AjustaImagem"), QStringLiteral("Preencher/Ajustar"), e->AjustaImagem), "chkAjusta");
  poe(sim(QStringLiteral("TemImagem"), QStringLiteral("Campo de Imagem"), e->TemImagem()), "chkImagem");
  poe(sim(QStringLiteral("Linha"), QStringLiteral("Só Linha"), e->Linha), "chkLinha");
  poe(sim(QStringLiteral("Transparente"), QStringLiteral("Transparente"), e->Transparente), "chkTransp");
  poe(sim(QStringLiteral("TemBorders"), QStringLiteral("Contorno"), e->TemBorders), "chkBorder");
  // A barcode has no picture and is never see-through; a QR code has neither
  // the picture nor the outline frames.
  for (const char *c : {"Transparente", "Linha", "TemImagem", "AjustaImagem", "ImageFile"})
    m_painel->setActivo(QLatin1String(c), !e->CodBarras && !e->QRCode);
  m_painel->setActivo(QStringLiteral("TemBorders"), !e->QRCode);
  poe(PainelPropriedades::Propriedade::de(QStringLiteral("Letra"), QStringLiteral("Fonte Letra"), T::Letra, e->Letra),
      "LblLetra");
  poe(PainelPropriedades::Propriedade::de(QStringLiteral("CorFundo"), QStringLiteral("Cor Fundo"), T::Cor,
                                          corDe(e->CorFundo)),
      "LblCor_0");
  poe(PainelPropriedades::Propriedade::de(QStringLiteral("Cor"), QStringLiteral("Cor Letra"), T::Cor, corDe(e->Cor)),
      "LblCor_1");
  if (e->CodBarras) {
    pasta = QStringLiteral("cBar");
    poe(sim(QStringLiteral("C128User"), QStringLiteral("C128 User"), e->C128User), "ecrFlag_0");
    poe(sim(QStringLiteral("C39Ascii"), QStringLiteral("C39 Ascii"), e->C39Ascii), "ecrFlag_1");
    poe(sim(QStringLiteral("CheckDigit"), QStringLiteral("Check Digit"), e->CheckDigit), "ecrFlag_2");
    poe(sim(QStringLiteral("MatchFrame"), QStringLiteral("Ajusta ao tamanho"), e->MatchFrame), "ecrFlag_3");
    poe(sim(QStringLiteral("ShowDesc"), QStringLiteral("Com Descrição"), e->ShowDesc), "ecrFlag_4");
    auto milimetros = [](const QString &c, const QString &r, float v) {
      auto p = PainelPropriedades::Propriedade::de(c, r, T::Decimal, double(v));
      p.minimo = 0;
      p.maximo = 1000;
      return p;
    };
    poe(milimetros(QStringLiteral("BarHeight"), QStringLiteral("Altura (milimetros)"), e->BarHeight), "valor_5");
    poe(milimetros(QStringLiteral("DimX"), QStringLiteral("Dim X (milimetros)"), e->DimX), "valor_6");
  }
}

void Frm2004EditPagina::criaBarra() {
  m_barra = new QToolBar(this);
  m_barra->setObjectName(QStringLiteral("Toolbar1"));
  m_barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_barra->addSeparator();
  // Each button runs the same command as its menu entry, or the group command.
  const auto botao = [this](const char *chave, const char *dica, std::function<void()> f) {
    QAction *a = m_barra->addAction(IconesTeclas::Icone(QLatin1String(chave)), QString::fromUtf8(dica));
    a->setObjectName(QLatin1String(chave));
    a->setToolTip(QString::fromUtf8(dica));
    connect(a, &QAction::triggered, this, std::move(f));
    m_comandos.insert(QLatin1String(chave), a);
  };
  const auto como = [this](const char *menu) {
    return [this, menu] { m_comandos.value(QLatin1String(menu))->trigger(); };
  };
  botao("OPEN", "Abrir Modelo", como("mnuAbrir"));
  botao("NEW", "Novo Modelo", como("mnuNovo"));
  botao("SAVE", "Guardar Modelo", como("mnuGuardar"));
  m_barra->addSeparator();
  botao("NOVO", "Novo Campo ", como("mnuNovoCampo"));
  botao("ELIMINAR", "Eliminar Campo Seleccionado", como("mnuEliminar"));
  m_barra->addSeparator();
  botao("ALLEFT", "Alinhar Campos pela Esquerda", [this] { Alinha(0); });
  botao("ALRIGHT", "Alinhar Campos pela Direita", [this] { Alinha(1); });
  botao("ALTOP", "Alinhar Campos pelo Topo", [this] { Alinha(2); });
  botao("ALBOTTOM", "Alinhar Campos pelo Fundo", [this] { Alinha(3); });
  m_barra->addSeparator();
  botao("SAMEW", "Campos com a mesma largura", [this] { MesmoTamanho(0); });
  botao("SAMEH", "Campos com a mesma altura", [this] { MesmoTamanho(1); });
  botao("SAMEALL", "Campos com tamanho igual", [this] { MesmoTamanho(2); });
  m_barra->addSeparator();
  botao("REMOVEHOR", "Encostar campos na Horizontal", [this] { Encosta(true); });
  botao("REMOVEVER", "Escostar Campos na Vertical", [this] { Encosta(false); });
  m_barra->addSeparator();
  botao("FRENTE", "Trazer para a Frente", como("mnuFrente"));
  botao("TRAZ", "Enviar para Traz", como("mnuTraz"));
  m_barra->addSeparator();
  botao("JUSTL", "Texto alinhado à esquerda", como("mnuJustEsquerda"));
  botao("JUSTC", "Texto Centrado", como("mnuJustCentro"));
  botao("JUSTR", "Texto alinhado à Direita", como("mnuJustDireita"));
  m_barra->addSeparator();
  botao("FONTE", "Fonte", como("mnuLetra"));
  m_barra->addSeparator();
  botao("PROP", "Propriedades do campo", como("mnuPropriedades"));
  botao("CAMPOS", "Lista de Campos", como("mnuListaCampos"));
  m_barra->addSeparator();
  // EMPRESA: the button itself does nothing; its items place the company's and
  // the session's data as special elements.
  auto *empresa = new QToolButton(m_barra);
  empresa->setObjectName(QStringLiteral("EMPRESA"));
  empresa->setIcon(IconesTeclas::Icone(QLatin1String("EMPRESA")));
  empresa->setPopupMode(QToolButton::MenuButtonPopup);
  auto *itens = new QMenu(empresa);
  itens->setObjectName(QStringLiteral("mnuEmpresa"));
  struct Especial {
    const char *texto, *chave;
  } const especiais[] = {{"Utilizador", "U"},
                         {"Nome do Utilizador", "NU"},
                         {nullptr, nullptr},
                         {"Nome da Empresa", "E"},
                         {"Sub Nome da Empresa", "ES"},
                         {"Morada da Empresa", "M"},
                         {"Localidade da Empresa", "L"},
                         {"C.Postal da Empresa", "C"},
                         {"NºCtr. Empresa", "NC"},
                         {"Telefones Empresa", "T"},
                         {"Capital Social Empresa", "CS"},
                         {"Conservatória", "CO"},
                         {nullptr, nullptr},
                         {"Data Sistema", "D"}};
  for (const Especial &x : especiais) {
    if (!x.texto) {
      itens->addSeparator();
      continue;
    }
    const QString texto = QString::fromUtf8(x.texto), chave = QString::fromLatin1(x.chave);
    QAction *a = itens->addAction(texto);
    a->setObjectName(QStringLiteral("EMPRESA_") + chave);
    connect(a, &QAction::triggered, this, [this, texto, chave] { NovoEspecial(chave, texto); });
    m_comandos.insert(a->objectName(), a);
  }
  empresa->setMenu(itens);
  m_barra->addWidget(empresa)->setObjectName(QStringLiteral("EMPRESA"));
  m_barra->addSeparator();
  botao("HELP", "", [this] {
    QString ajuda = Sessao::atual().AjudaGeral;
    CV2004RotinasBase::MostraAjuda(this, 90000, ajuda);
  });
  for (const char *c : kArrumacao)
    m_comandos.value(QLatin1String(c))->setEnabled(false);
}

bool Frm2004EditPagina::eventFilter(QObject *o, QEvent *e) {
  if (o == m_lista && e->type() == QEvent::KeyPress)
    return teclaNaLista(static_cast<QKeyEvent *>(e));
  if (m_tela && o == m_tela->viewport() && e->type() == QEvent::MouseButtonRelease) {
    const auto *m = static_cast<QMouseEvent *>(e);
    if (m->button() == Qt::LeftButton && m_tela->ElementoEm(m_tela->ParaTwips(m->position().toPoint())) != 0)
      QTimer::singleShot(0, m_lista, [l = m_lista] { l->setFocus(Qt::MouseFocusReason); });
    return false;
  }
  if (e->type() == QEvent::MouseButtonDblClick) {
    for (const QString &c : {QStringLiteral("texto"), QStringLiteral("Formato")})
      if (o == m_painel->Editor(c)) {
        EditaTextoLongo(c);
        return true;
      }
    if (o == m_painel->Editor(QStringLiteral("TextoSQL"))) {
      EditaComando();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

bool Frm2004EditPagina::teclaNaLista(QKeyEvent *k) {
  const int tecla = k->key();
  if (tecla != Qt::Key_Left && tecla != Qt::Key_Right && tecla != Qt::Key_Up && tecla != Qt::Key_Down)
    return false;
  const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool tamanho = mods == Qt::ShiftModifier, posicao = mods == Qt::ControlModifier;
  // Any other arrow goes to the list, but for the left arrow, which it never takes.
  if (!tamanho && !posicao)
    return tecla == Qt::Key_Left;
  cls2004EditElemento *actual = emMao();
  if (!actual)
    return true;
  constexpr float passo = 30;
  const bool horizontal = tecla == Qt::Key_Left || tecla == Qt::Key_Right;
  const float sinal = tecla == Qt::Key_Right || tecla == Qt::Key_Down ? 1 : -1;
  // The element in hand decides whether anything changes: a QR code's width
  // follows its height, and a size only shrinks while above one step.
  if (tamanho) {
    if (horizontal && actual->QRCode)
      return true;
    const float agora = horizontal ? actual->Largura : actual->Altura();
    if (sinal < 0 && agora <= passo)
      return true;
  }
  const auto muda = [&](cls2004EditElemento &e) {
    if (posicao) {
      (horizontal ? e.Esquerda : e.Topo) += sinal * passo;
      return;
    }
    // A member that would reach no size at all stays as it is.
    if (horizontal) {
      if (!e.QRCode && e.Largura + sinal * passo > 0)
        e.Largura += sinal * passo;
    } else if (e.Altura() + sinal * passo > 0) {
      e.setAltura(e.Altura() + sinal * passo);
    }
  };
  muda(*actual);
  if (!m_actual) {
    // The Base element has no box on the page: the panel shows its values.
    m_painel->setValor(QStringLiteral("Esquerda"), qRound(actual->Esquerda));
    m_painel->setValor(QStringLiteral("Topo"), qRound(actual->Topo));
    m_painel->setValor(QStringLiteral("Largura"), qRound(actual->Largura));
    m_painel->setValor(QStringLiteral("Altura"), qRound(actual->Altura()));
    return true;
  }
  QList<int> ids{m_actual};
  for (int id : m_tela->Seleccionados())
    if (id != m_actual && m_elementos.contains(id)) {
      muda(m_elementos[id]);
      ids << id;
    }
  for (int id : std::as_const(ids))
    m_tela->setGeometria(id, caixaNaTela(m_elementos[id]));
  geometriaMudou(ids);
  return true;
}

void Frm2004EditPagina::EditaTextoLongo(const QString &chave) {
  const cls2004EditElemento *e = emMao();
  if (!e || !m_painel->Tem(chave))
    return;
  frm2004EditTexto editor(this);
  if (chave == QLatin1String("texto")) {
    // The text is edited in the font and alignment the panel shows.
    const QFont letra = m_painel->Valor(QStringLiteral("Letra")).value<QFont>();
    if (!letra.family().isEmpty())
      editor.EditText->setFont(letra);
    const Qt::Alignment alinhamentos[3] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    const int horiz = m_painel->Valor(QStringLiteral("alignHoriz")).toInt();
    editor.EditText->document()->setDefaultTextOption(QTextOption(alinhamentos[qBound(0, horiz, 2)]));
  }
  editor.EditText->setPlainText(m_painel->Valor(chave).toString());
  editor.exec();
  if (!editor.bOk)
    return;
  m_painel->setValor(chave, editor.EditText->toPlainText());
  AplicaPropriedades();
}

void Frm2004EditPagina::aplica(const QString &chave, const QVariant &v) {
  m_alterado = true;
  cls2004EditElemento *e = emMao();
  static const QStringList pagina{QStringLiteral("MargSup"), QStringLiteral("MargEsq"), QStringLiteral("MargInf"),
                                  QStringLiteral("LargPagina"), QStringLiteral("AltZona")};
  if (pagina.contains(chave)) {
    const int n = v.toInt();
    if (chave == QLatin1String("MargSup"))
      m_modelo.MargSup = n;
    else if (chave == QLatin1String("MargEsq"))
      m_modelo.MargEsq = n;
    else if (chave == QLatin1String("MargInf"))
      m_modelo.MargInf = n;
    else if (chave == QLatin1String("LargPagina"))
      m_modelo.LargPagina = n;
    else {
      // The zone edited gives way to the page's limit.
      int outras = 0;
      for (int z = 0; z < 3; ++z)
        if (z != m_zona)
          outras += m_modelo.AltZona[z];
      m_modelo.AltZona[m_zona] = std::min(n, MaxAltPagina - 100 - 3 * EntreZonas - outras);
    }
    if (chave == QLatin1String("LargPagina"))
      limitaPagina();
    redesenha();
    return;
  }
  if (!e)
    return;
  bool geometria = false;
  if (chave == QLatin1String("nome"))
    e->nome = v.toString();
  else if (chave == QLatin1String("texto"))
    e->texto = v.toString();
  else if (chave == QLatin1String("CampoNome"))
    e->setCampoNome(v.toString());
  else if (chave == QLatin1String("Formato"))
    e->Formato = v.toString();
  else if (chave == QLatin1String("Esquerda") || chave == QLatin1String("Topo") || chave == QLatin1String("Largura") ||
           chave == QLatin1String("Altura")) {
    // The Base element has no box on the page: its own values change.
    if (!m_actual) {
      const float n = float(v.toInt());
      if (chave == QLatin1String("Esquerda"))
        e->Esquerda = n;
      else if (chave == QLatin1String("Topo"))
        e->Topo = n;
      else if (chave == QLatin1String("Largura"))
        e->Largura = std::max(n, 1.0f);
      else
        e->setAltura(std::max(n, 1.0f));
      return;
    }
    QRect g = caixaNaTela(*e);
    const int n = v.toInt();
    if (chave == QLatin1String("Esquerda"))
      g.moveLeft(n);
    else if (chave == QLatin1String("Topo"))
      g.moveTop(topoZona(e->Posicao) + n);
    else if (chave == QLatin1String("Largura"))
      g.setWidth(n);
    else
      g.setHeight(n);
    m_tela->setGeometria(m_actual, g);
    geometria = true;
  } else if (chave == QLatin1String("Letra"))
    e->Letra = v.value<QFont>();
  else if (chave == QLatin1String("Cor"))
    e->Cor = corPara(v.value<QColor>());
  else if (chave == QLatin1String("CorFundo"))
    e->CorFundo = corPara(v.value<QColor>());
  else if (chave == QLatin1String("alignHoriz"))
    e->alignHoriz = v.toInt();
  else if (chave == QLatin1String("TemBorders"))
    e->TemBorders = v.toBool();
  else if (chave == QLatin1String("Transparente"))
    e->Transparente = v.toBool();
  else if (chave == QLatin1String("Linha"))
    e->Linha = v.toBool();
  else if (chave == QLatin1String("ImageFile")) {
    if (!e->setImageFile(v.toString()))
      CV2004RotinasBase::Mensagem(QStringLiteral("O ficheiro escolhido não é uma imagem que se possa ler."), Titulo, 2,
                                  0, this);
    e->setTemImagem(e->TemImagem());
  } else if (chave == QLatin1String("AjustaImagem"))
    e->AjustaImagem = v.toBool();
  else if (chave == QLatin1String("Visivel"))
    e->Visivel = v.toInt();
  else if (chave == QLatin1String("Totais"))
    e->Totais = v.toInt();
  else if (chave == QLatin1String("Especial"))
    e->Especial = v.toBool();
  else if (chave == QLatin1String("TextoSQL"))
    e->TextoSQL = v.toString();
  else if (chave == QLatin1String("Extenso"))
    e->Extenso = v.toBool();
  else if (chave == QLatin1String("BarType"))
    e->setBarType(v.toInt());
  else if (chave == QLatin1String("ShowDesc"))
    e->ShowDesc = v.toBool();
  else if (chave == QLatin1String("alignVert"))
    e->alignVert = v.toInt();
  else if (chave == QLatin1String("PosBar"))
    e->setPosBar(v.toInt());
  else if (chave == QLatin1String("Rotacao"))
    e->Rotacao = v.toInt();
  else if (chave == QLatin1String("ATCUD_Alt"))
    e->setATCUD_Alt(v.toInt());
  else if (chave == QLatin1String("QrCodeContorno"))
    e->QrCodeContorno = v.toBool();
  else if (chave == QLatin1String("TemImagem"))
    e->setTemImagem(v.toBool());
  else if (chave == QLatin1String("C128User"))
    e->C128User = v.toBool();
  else if (chave == QLatin1String("C39Ascii"))
    e->C39Ascii = v.toBool();
  else if (chave == QLatin1String("MatchFrame"))
    e->MatchFrame = v.toBool();
  else if (chave == QLatin1String("BarHeight"))
    e->BarHeight = float(v.toDouble());
  else if (chave == QLatin1String("DimX"))
    e->DimX = float(v.toDouble());
  else if (chave == QLatin1String("CheckDigit"))
    e->CheckDigit = v.toBool();
  else if (chave == QLatin1String("ErrorCorrectionLevel"))
    e->setErrorCorrectionLevel(v.toInt());
  else if (chave == QLatin1String("ATCUDOff")) {
    e->setATCUDOff(v.toBool());
    if (m_actual) {
      m_tela->setGeometria(m_actual, caixaNaTela(*e));
      geometria = true;
    }
  }
  if (ItemTela *it = m_actual ? m_tela->Item(m_actual) : nullptr) {
    it->setTexto(e->texto);
    it->update();
  }
  if (geometria)
    geometriaMudou({m_actual});
  else if (chave == QLatin1String("nome") || chave == QLatin1String("CampoNome") || chave == QLatin1String("ImageFile"))
    preencheLista();
}

void Frm2004EditPagina::pintaElemento(QPainter *p, const ItemTela &item) const {
  const auto i = m_elementos.constFind(item.Id());
  if (i == m_elementos.cend())
    return;
  const cls2004EditElemento &e = i.value();
  const QRect r = item.boundingRect().toRect();
  if (!e.Transparente && !e.Linha)
    p->fillRect(r, corDe(e.CorFundo));
  const QColor tinta = corDe(e.Cor);
  QFont f = e.Letra;
  f.setPixelSize(std::max(1, qRound(e.Letra.pointSizeF() * 20)));
  switch (e.especie()) {
  case Especie::Linha:
    p->setPen(QPen(e.Transparente ? tinta : corDe(e.CorFundo), std::max(15, std::min(r.width(), r.height()))));
    if (r.width() >= r.height())
      p->drawLine(r.left(), r.center().y(), r.right(), r.center().y());
    else
      p->drawLine(r.center().x(), r.top(), r.center().x(), r.bottom());
    break;
  case Especie::Imagem: {
    const QImage img = QImage::fromData(e.Figura);
    if (!img.isNull())
      p->drawImage(r, img);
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
    break;
  }
  case Especie::Campo:
  case Especie::Etiqueta: {
    p->setFont(f);
    p->setPen(tinta);
    const Qt::Alignment a = e.alignHoriz == 1 ? Qt::AlignRight : e.alignHoriz == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    p->drawText(r, int(a | Qt::AlignVCenter | Qt::TextSingleLine), e.texto);
    break;
  }
  }
  // The frame: red while the element is selected (alone or in the group), black otherwise.
  p->setPen(
      QPen(item.Seleccionado() ? QColor(255, 0, 0) : QColor(Qt::black), 0, e.TemBorders ? Qt::SolidLine : Qt::DotLine));
  p->setBrush(Qt::NoBrush);
  p->drawRect(r);
}

void Frm2004EditPagina::closeEvent(QCloseEvent *e) {
  // Asked whenever an element was ever placed or read, saved or not.
  if (m_proximo <= 1 ||
      CV2004RotinasBase::Mensagem(QStringLiteral("Ignora as alterações efectuadas."), Titulo, 3, 0, this))
    e->accept();
  else
    e->ignore();
}

void Frm2004EditPagina::keyPressEvent(QKeyEvent *e) {
  // The lock keys and Insert reach the window: no control takes them.
  if (e->key() == Qt::Key_CapsLock)
    m_capsLigado = !m_capsLigado;
  else if (e->key() == Qt::Key_NumLock)
    m_numLigado = !m_numLigado;
  else if (e->key() == Qt::Key_Insert)
    m_insLigado = !m_insLigado;
  else {
    QWidget::keyPressEvent(e);
    return;
  }
  mostraTeclas();
}

void Frm2004EditPagina::mostraTeclas() {
  m_caps->setEnabled(m_capsLigado);
  m_num->setEnabled(m_numLigado);
  m_ins->setEnabled(m_insLigado);
}
