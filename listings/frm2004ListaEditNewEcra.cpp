// The designer's screen: its menus and tool bar, the page, section and listing panels, the field list and the
// element's property tabs, each built by a step of its own.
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

namespace {

const QString kTituloJanela = QStringLiteral("Editor de Listagens Configuráveis v3.1.01");

} // namespace

// Construction order matters here. The menus and tool bar are built first, then the title row, the
// panels and the page, each added to raiz in the order it appears on screen. The event filter goes
// on after all of these exist, and the listing itself is read later, from a zero timer, once the
// constructor has returned.
frm2004ListaEditNew::frm2004ListaEditNew(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004ListaEditNew"));
  setWindowTitle(kTituloJanela);
  setModal(true);
  auto *raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(4, 4, 4, 4);
  // criaMenus also builds the tool bar through criaBarra, so m_menuBar and Toolbar1 have no value
  // until it returns. The two lines below depend on that.
  criaMenus();
  raiz->setMenuBar(m_menuBar);
  raiz->addWidget(Toolbar1);
  auto *topo = new QHBoxLayout;
  NomeMapa = new QLineEdit(this);
  NomeMapa->setObjectName(QStringLiteral("NomeMapa"));
  NomeMapa->setFixedWidth(260);
  Titulo = new QLabel(this);
  Titulo->setObjectName(QStringLiteral("Titulo"));
  // A label leaves its background unpainted by default, so without this the Highlight colour set
  // in the palette below would not show behind the title. The colours are taken from the dialog's
  // palette once, at construction.
  Titulo->setAutoFillBackground(true);
  QPalette pt = Titulo->palette();
  pt.setColor(QPalette::Window, palette().color(QPalette::Highlight));
  pt.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
  Titulo->setPalette(pt);
  topo->addWidget(NomeMapa);
  topo->addWidget(Titulo, 1);
  raiz->addLayout(topo);
  // criaPaineis adds its row to the dialog's own layout, so the place of this call decides where
  // the panels appear: under the title row and above the page view, which is added further down.
  criaPaineis();
  // The view does not own its scene, so the scene has the dialog as parent and is destroyed with
  // it.
  m_cena = new QGraphicsScene(this);
  m_vista = new QGraphicsView(m_cena, this);
  m_vista->setObjectName(QStringLiteral("Limites"));
  // A view centres a scene smaller than itself by default. Aligning to the top left keeps the
  // page's corner in place when the window grows.
  m_vista->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Both scroll bars always there, as the visible area's width leaves room for them.
  m_vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_vista->setBackgroundBrush(palette().color(QPalette::Mid));
  // poeRegua runs each time the vertical scroll position changes, whether the user scrolls or code
  // moves the bar.
  connect(m_vista->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { poeRegua(); });
  raiz->addWidget(m_vista, 1);
  resize(1000, 720);
  // The window's keys come first, whichever of its controls has the focus.
  for (QWidget *c : findChildren<QWidget *>())
    c->installEventFilter(this);

  // The window as it opens: a new design until the opener's listing is read.
  ListSeccao->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, the signal MostraSeccao is connected to, so the line
  // above moves the combo box alone. The model's current band is set here by hand to keep both at
  // 1.
  m_modelo.seccaoActual = 1;
  // The zero timer defers this step until the event loop runs, which gives the opener time to set
  // TemListagem and NumListagem after the constructor. Passing this as context cancels the step if
  // the dialog is destroyed first.
  QTimer::singleShot(0, this, [this] {
    if (m_abriuListagem)
      return;
    // The flag is set before any loading starts, so this step does its work at most once. If it is
    // already set when the timer fires, the whole block is skipped, including the final redraw and
    // the clearing of alterado.
    m_abriuListagem = true;
    if (TemListagem) {
      // EcrNum accepts 0 to 999999 and clamps anything outside that range. The command to leave
      // and save follows m_carregado, which is read after LoadDesenho so that it reflects this
      // load.
      EcrNum->setValue(NumListagem);
      LoadDesenho();
      Comando(QStringLiteral("SAIRGUARDAR"))->setVisible(m_carregado);
    } else {
      // The standard header and footer leave the footer the current band.
      m_modelo.NovoCabecalhoPadrao();
      // A new design has no listing behind it, so the command that saves the listing on leaving is
      // hidden. The panels are then filled from the new model, and PF is shown to match the band
      // the model was left on.
      Comando(QStringLiteral("SAIRGUARDAR"))->setVisible(false);
      novaListagem();
      tomaPropriedadesPartilhadas();
      preencheLista(true);
      MostraSeccao(DesenhoListagem::PF);
    }
    // Cleared after both branches, so whatever the opening steps did to the model does not count
    // as a change made by the user.
    m_modelo.alterado = false;
    desenha();
  });
}

frm2004ListaEditNew::~frm2004ListaEditNew() = default;

void frm2004ListaEditNew::criaMenus() {
  auto *barra = new QMenuBar(this);
  barra->setObjectName(QStringLiteral("Menus"));
  // Creates one menu command: the key becomes both the action's object name and its entry in
  // m_comandos, which Comando uses to find it again. Menu and tool bar share that table, so keys
  // must differ between them, as MALLEFT in the menu and ALLEFT on the bar do. The action is
  // returned so that alterna can make it checkable.
  const auto accao = [this](QMenu *m, const QString &chave, const QString &texto, const QKeySequence &atalho,
                            std::function<void()> f) {
    QAction *a = m->addAction(texto);
    a->setObjectName(chave);
    if (!atalho.isEmpty())
      a->setShortcut(atalho);
    connect(a, &QAction::triggered, this, std::move(f));
    m_comandos.insert(chave, a);
    return a;
  };
  QMenu *f = barra->addMenu(QStringLiteral("&Ficheiro"));
  accao(f, QStringLiteral("NOVO"), QStringLiteral("&Novo"), QKeySequence(QStringLiteral("Ctrl+O")),
        [this] { NovoMapa(); });
  accao(f, QStringLiteral("ABRIR"), QStringLiteral("&Abrir"), QKeySequence(QStringLiteral("Ctrl+A")),
        [this] { LoadDesenhoFicheiro(); });
  accao(f, QStringLiteral("PROPRIEDADES"), QStringLiteral("Propr&iedades"), QKeySequence(QStringLiteral("Ctrl+I")),
        [this] { Propriedades(); });
  // The menu's GUARDAR calls SaveDesenhoFicheiro, while SAVE on the tool bar calls GravarDesenho.
  // They are separate entry points, so check both when changing how a design is saved.
  accao(f, QStringLiteral("GUARDAR"), QStringLiteral("&Guardar"), QKeySequence(QStringLiteral("Ctrl+G")),
        [this] { SaveDesenhoFicheiro(false); });
  accao(f, QStringLiteral("GUARDARCOMO"), QStringLiteral("Guardar &Como"), {}, [this] { SaveDesenhoFicheiro(true); });
  accao(f, QStringLiteral("SAIRGUARDAR"), QStringLiteral("Sair e Guardar &Listagem"), {}, [this] { SairGuardar(); });
  accao(f, QStringLiteral("SAIR"), QStringLiteral("&Sair"), {}, [this] {
    // Cleared before close(), so that code running during the close, and the opener afterwards,
    // finds TemListagem false.
    TemListagem = false;
    close();
  });
  QMenu *e = barra->addMenu(QStringLiteral("&Editar"));
  // The menu passes false to Elimina and the button under the field list passes true, so the two
  // ways of deleting are not interchangeable.
  accao(e, QStringLiteral("ELIMINAR"), QStringLiteral("&Eliminar..."), QKeySequence(QStringLiteral("Ctrl+Y")),
        [this] { Elimina(false); });
  // The argument of NovoCampo selects the kind of element: 0 for a plain field, 1 for a barcode
  // and 2 for a QR code.
  accao(e, QStringLiteral("NOVOCAMPO"), QStringLiteral("&Novo Campo"), QKeySequence(QStringLiteral("Ctrl+Ins")),
        [this] { NovoCampo(0); });
  accao(e, QStringLiteral("CODBARRAS"), QStringLiteral("&Adicionar Código Barras"), {}, [this] { NovoCampo(1); });
  accao(e, QStringLiteral("QRCODE"), QStringLiteral("Adicionar QR Code"), {}, [this] { NovoCampo(2); });
  // The button btOrder_0 under the field list triggers this same action, so both go through here
  // and a change made here reaches the button too.
  accao(e, QStringLiteral("TRAZ"), QStringLiteral("Enviar p/ &Traz"), {}, [this] {
    m_modelo.EnviaTras(m_actual);
    desenha();
  });
  accao(e, QStringLiteral("FRENTE"), QStringLiteral("Trazer p/ Frente"), {}, [this] { TrazParaFrente(m_actual); });
  accao(e, QStringLiteral("IRPARA"), QStringLiteral("&Ir para..."), QKeySequence(QStringLiteral("Ctrl+B")),
        [this] { ListObj->setFocus(); });
  QMenu *v = barra->addMenu(QStringLiteral("&Ver"));
  // The panel comes in as a function and not as a pointer because the menus are built before the
  // panels: frPag, frCampos and FrProp are read when the command is toggled, by which time they
  // exist.
  const auto alterna = [this, v, &accao](const QString &chave, const QString &texto, std::function<QWidget *()> painel,
                                         bool marcado) {
    QAction *a = accao(v, chave, texto, {}, [] {});
    a->setCheckable(true);
    // Checked before the toggled connection is made, so the handler does not run now, while the
    // panels are still to be created. The starting state must therefore match each panel's real
    // visibility by itself: VERPROP starts unchecked, and criaPainelPropriedades hides FrProp.
    a->setChecked(marcado);
    // The work hangs on toggled, and the triggered handler given to accao is empty. toggled also
    // fires when code changes the state, as btFechar does with setChecked(false) and the tool
    // bar's PROP with toggle(), whereas setChecked does not emit triggered.
    connect(a, &QAction::toggled, this, [this, painel, chave](bool on) {
      painel()->setVisible(on);
      // IRPARA moves the focus to ListObj, which lives inside frCampos, so it is available only
      // while that panel is shown.
      if (chave == QLatin1String("VERCAMPOS"))
        Comando(QStringLiteral("IRPARA"))->setEnabled(on);
      if (chave == QLatin1String("VERPROP") && on)
        TabProp->setFocus();
    });
  };
  alterna(
      QStringLiteral("VERSECCAO"), QStringLiteral("Propriedades &Secção"), [this] { return frPag; }, true);
  alterna(
      QStringLiteral("VERCAMPOS"), QStringLiteral("Lista de &Campos"), [this] { return frCampos; }, true);
  alterna(
      QStringLiteral("VERPROP"), QStringLiteral("&Propriedades do Campo"), [this] { return FrProp; }, false);
  QMenu *fm = barra->addMenu(QStringLiteral("Forma&tar"));
  QMenu *al = fm->addMenu(QStringLiteral("&Alinhamento"));
  accao(al, QStringLiteral("MALLEFT"), QStringLiteral("&Esquerda"), {}, [this] { alinha(ModeloDesenho::Esquerda); });
  accao(al, QStringLiteral("MALRIGHT"), QStringLiteral("&Direita"), {}, [this] { alinha(ModeloDesenho::Direita); });
  accao(al, QStringLiteral("MALTOP"), QStringLiteral("&Topo"), {}, [this] { alinha(ModeloDesenho::Topo); });
  accao(al, QStringLiteral("MALBOTTOM"), QStringLiteral("&Fundo"), {}, [this] { alinha(ModeloDesenho::Fundo); });
  QMenu *ju = fm->addMenu(QStringLiteral("&Justificar"));
  // The numbers are the alignment codes and not menu positions: 0 left, 1 right, 2 centre, the
  // same order as the items of ListAlinh. The tool bar shows left, centre, right and so passes 0,
  // 2, 1. The init capture h = h gives each lambda its own copy of the structured binding.
  for (const auto &[chave, texto, h] :
       {std::tuple{"MJUSTL", "&Esquerda", 0}, std::tuple{"MJUSTR", "&Direita", 1}, std::tuple{"MJUSTC", "&Centro", 2}})
    accao(ju, QLatin1String(chave), QString::fromUtf8(texto), {}, [this, h = h] { Justifica(h); });
  QMenu *en = fm->addMenu(QStringLiteral("&Encostar Campos"));
  accao(en, QStringLiteral("MREMOVEHOR"), QStringLiteral("&Horizontal"), {},
        [this] { alinha(ModeloDesenho::EncostaH); });
  accao(en, QStringLiteral("MREMOVEVER"), QStringLiteral("&Vertical"), {}, [this] { alinha(ModeloDesenho::EncostaV); });
  accao(fm, QStringLiteral("MLETRA"), QStringLiteral("&Letra"), {}, [this] { MudaLetra(); });
  QMenu *aj = barra->addMenu(QStringLiteral("&Ajuda"));
  accao(aj, QStringLiteral("AJUDA"), QStringLiteral("Ajuda no &Editor"), {}, [this] {
    QString f;
    CV2004RotinasBase::MostraAjuda(this, 10010, f);
  });
  // The dialog is a temporary: exec() blocks until the user closes it, and it is destroyed at the
  // end of the statement.
  accao(aj, QStringLiteral("ACERCA"), QStringLiteral("&Acerca de ..."), {}, [this] { frm2004ListaAbout(this).exec(); });

  m_menuBar = barra;
  criaBarra();
}

// The tool bar: opening and saving, the alignments, the text's justification, the vertical alignment and
// outline, the letter, the field's properties, the company's fields, the totals and the help.
void frm2004ListaEditNew::criaBarra() {
  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  // Pictures, the caption as tool tip: every key fits a 1024-pixel window.
  Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  // Works like accao in criaMenus, with a picture looked up by the same key. With the icon-only
  // style Qt draws the text just for an action whose icon is null, so the short captions stand in
  // when a key has no picture.
  const auto botao = [this](const char *chave, const char *dica, const QString &texto, std::function<void()> f) {
    QAction *a = Toolbar1->addAction(IconesTeclas::Icone(QLatin1String(chave)), texto);
    a->setObjectName(QLatin1String(chave));
    a->setToolTip(QString::fromUtf8(dica));
    connect(a, &QAction::triggered, this, std::move(f));
    m_comandos.insert(QLatin1String(chave), a);
  };
  botao("OPEN", "Abrir Modelo", QStringLiteral("Abrir"), [this] { LoadDesenhoFicheiro(); });
  botao("NEW", "Novo Modelo", QStringLiteral("Novo"), [this] { NovoMapa(); });
  botao("SAVE", "Guardar Modelo", QStringLiteral("Guardar"), [this] { GravarDesenho(); });
  Toolbar1->addSeparator();
  botao("ALLEFT", "Alinhar Campos pela Esquerda", QStringLiteral("|<"), [this] { alinha(ModeloDesenho::Esquerda); });
  botao("ALRIGHT", "Alinhar Campos pela Direita", QStringLiteral(">|"), [this] { alinha(ModeloDesenho::Direita); });
  botao("ALTOP", "Alinhar Campos pelo Topo", QStringLiteral("T"), [this] { alinha(ModeloDesenho::Topo); });
  botao("ALBOTTOM", "Alinhar Campos pelo Fundo", QStringLiteral("_"), [this] { alinha(ModeloDesenho::Fundo); });
  botao("SAMEW", "Campos com a mesma largura", QStringLiteral("↔"), [this] { alinha(ModeloDesenho::MesmaLargura); });
  botao("SAMEH", "Campos com a mesma altura", QStringLiteral("↕"), [this] { alinha(ModeloDesenho::MesmaAltura); });
  botao("SAMEALL", "Campos com tamanho igual", QStringLiteral("□"), [this] { alinha(ModeloDesenho::MesmoTamanho); });
  botao("REMOVEHOR", "Encostar campos na Horizontal", QStringLiteral("⇥"), [this] { alinha(ModeloDesenho::EncostaH); });
  botao("REMOVEVER", "Escostar Campos na Vertical", QStringLiteral("⤓"), [this] { alinha(ModeloDesenho::EncostaV); });
  Toolbar1->addSeparator();
  for (const auto &[chave, dica, texto, h] :
       {std::tuple{"JUSTL", "Texto alinhado à esquerda", "≡<", 0}, std::tuple{"JUSTC", "Texto Centrado", "≡", 2},
        std::tuple{"JUSTR", "Texto alinhado à Direita", "≡>", 1}})
    botao(chave, dica, QString::fromUtf8(texto), [this, h = h] { Justifica(h); });
  auto *mais = new QMenu(this);
  mais->setObjectName(QStringLiteral("mnuMais"));
  // Each command sets the one panel control it changed; edits not yet applied stay on the panel.
  const auto item = [this, mais](const char *chave, const char *texto, std::function<void()> f) {
    QAction *a = mais->addAction(QString::fromUtf8(texto));
    a->setObjectName(QLatin1String(chave));
    m_comandos.insert(a->objectName(), a);
    connect(a, &QAction::triggered, this, [this, f] {
      f();
      desenha();
    });
  };
  // The elements a command applies to: the selection, or the current element when nothing is
  // selected. With 3 and 5 selected it gives {3, 5}; with an empty selection and 4 current it
  // gives {4}. It is evaluated at each trigger, so it follows the selection of that moment.
  const auto alvo = [this] { return m_seleccao.isEmpty() ? QList<int>{m_actual} : m_seleccao; };
  // The value serves both as the model's vertical alignment and as the row of ListVert, whose
  // items are Topo, Centrado and Fundo. VBOTTOM, for example, passes 2 to the model and selects
  // row 2. Reordering the items of ListVert would break this match.
  for (const auto &[chave, texto, v] :
       {std::tuple{"VTOP", "Alinhar Texto Topo", 0}, std::tuple{"VMIDLE", "Alinhar Texto ao Centro", 1},
        std::tuple{"VBOTTOM", "Alinhar Texto em Baixo", 2}})
    item(chave, texto, [this, alvo, v = v] {
      m_modelo.AlinhaVertical(v, alvo());
      ListVert->setCurrentIndex(v);
    });
  for (const auto &[chave, texto, v] :
       {std::tuple{"YESC", "Contorno", true}, std::tuple{"NOC", "Tirar Contorno", false}})
    item(chave, texto, [this, alvo, v = v] {
      m_modelo.DefineContorno(v, alvo());
      chkBordas->setChecked(v);
    });
  // The two colour commands pass the selection as it is, without the fallback to the current
  // element that alvo gives, so with nothing selected they hand over an empty list.
  item("CORF", "A Mesma Cor de Fundo", [this] { m_modelo.Alinha(ModeloDesenho::MesmaCorFundo, m_seleccao); });
  item("CORT", "A Mesma Cor de Texto", [this] { m_modelo.Alinha(ModeloDesenho::MesmaCorTexto, m_seleccao); });
  item("DUPL", "Duplicar Campos", [this] {
    // Duplica returns the indices of the copies. The field list is refilled before one is
    // selected, so the new elements already have their rows. Of several copies the last becomes
    // the selected one; an empty result leaves the selection alone.
    const QList<int> copias = m_modelo.Duplica(m_seleccao);
    preencheLista();
    if (!copias.isEmpty())
      SeleccionaObjecto(copias.last(), true);
  });
  // Built by hand because it opens a menu at a click instead of running a command. It is not
  // entered in m_comandos, although the actions inside its menu are. The menu needs the dialog as
  // parent, since setMenu does not take ownership.
  auto *bMais = new QToolButton(Toolbar1);
  bMais->setObjectName(QStringLiteral("MAIS"));
  bMais->setText(QStringLiteral("Mais"));
  bMais->setIcon(IconesTeclas::Icone(bMais->objectName()));
  bMais->setToolTip(QStringLiteral("Alinhamento Vertical e Contorno"));
  bMais->setMenu(mais);
  bMais->setPopupMode(QToolButton::InstantPopup);
  Toolbar1->addWidget(bMais);
  botao("FONTE", "Fonte", QStringLiteral("Letra"), [this] { MudaLetra(); });
  // Toggles the menu's VERPROP action instead of touching the panel, so the check mark in the menu
  // and the panel's visibility cannot drift apart.
  botao("PROP", "Propriedades do campo", QStringLiteral("Prop."),
        [this] { Comando(QStringLiteral("VERPROP"))->toggle(); });
  // Called at this point because the tool bar shows its items in the order they are added: this
  // puts "Empresa" between the field properties and the totals.
  menuEmpresa();
  // The last number is the preset handed to NovoCampoTotal: 0 total, 1 page count, 2 page number,
  // 3 "x of y". The buttons stand in a different order from the presets, so the number cannot be
  // derived from the position. The new element is then found through ultimo().
  for (const auto &[chave, dica, texto, preset] :
       {std::tuple{"TOTAL", "Totalizador", "Total", 0}, std::tuple{"NUMPAG", "Nº da Página", "Pág.", 2},
        std::tuple{"TOTPAG", "Nº Total de Páginas", "T.Pág.", 1}, std::tuple{"PAGXDEY", "Pág. x de Y", "x de Y", 3}})
    botao(chave, dica, QString::fromUtf8(texto), [this, preset = preset] {
      m_modelo.NovoCampoTotal(preset);
      preencheLista();
      SeleccionaObjecto(m_modelo.ultimo());
    });
  botao("HELP", "Ajuda sobre editor", QStringLiteral("?"), [this] {
    QString f;
    CV2004RotinasBase::MostraAjuda(this, 10010, f);
  });
}

// The company's and the listing's fields, each added to the page from the tool bar's "Empresa".
void frm2004ListaEditNew::menuEmpresa() {
  auto *empresa = new QMenu(this);
  empresa->setObjectName(QStringLiteral("mnuEmpresa"));
  // Each row holds a caption and the code of the special field. The code goes unchanged to
  // NovoCampoEspecial and, with a prefix, names the action, so "NC" becomes ESP_NC. Codes must
  // stay unique, or a later action would take the earlier one's place in m_comandos.
  const char *const especiais[][2] = {{"Nome da Empresa", "E"},
                                      {"Morada Empresa", "M"},
                                      {"Localidade Empresa", "L"},
                                      {"C.Postal Empresa", "C"},
                                      {"Nº Contribuinte", "NC"},
                                      {"Nº Seg.Social", "NS"},
                                      {"Conservatória", "CO"},
                                      {"Cap.Social", "CS"},
                                      {"Telefones", "TE"},
                                      {"Data do Sistema", "D"},
                                      {"Data de Emissão", "DE"},
                                      {"Ano Trabalho", "A"},
                                      {"Utilizador", "U"},
                                      {"Nome Utilizador", "NU"},
                                      {"Nome da Listagem", "NL"},
                                      {"Data da Listagem", "DL"},
                                      {"Versão da Listagem", "VL"},
                                      {"Descrição da Listagem", "OL"},
                                      {"Copyright Listagem", "AL"},
                                      {"Autor de Listagem", "PL"},
                                      {"Nº da Listagem", "XL"},
                                      {"Nº, Versão e Data da Listagem", "RL"},
                                      {"Parametros da listagem", "P"},
                                      {"Titulo da Aplicação", "LC"}};
  for (const auto &par : especiais) {
    const QString texto = QString::fromUtf8(par[0]), chave = QLatin1String(par[1]);
    QAction *a = empresa->addAction(texto);
    a->setObjectName(QStringLiteral("ESP_") + chave);
    m_comandos.insert(a->objectName(), a);
    connect(a, &QAction::triggered, this, [this, chave, texto] {
      // NovoCampoEspecial gives back the index of the element it added, which becomes the current
      // one before the list is refilled and the element selected.
      m_actual = m_modelo.NovoCampoEspecial(chave, texto);
      preencheLista();
      SeleccionaObjecto(m_actual);
    });
    // The separator follows the telephone numbers, the last of the company's own details; dates,
    // user and listing data come after it. It is tied to the code and not to the row number, so
    // rows can be added above it without moving it.
    if (chave == QLatin1String("TE"))
      empresa->addSeparator();
  }
  auto *bEmpresa = new QToolButton(Toolbar1);
  bEmpresa->setObjectName(QStringLiteral("EMPRESA"));
  bEmpresa->setText(QStringLiteral("Empresa"));
  bEmpresa->setIcon(IconesTeclas::Icone(bEmpresa->objectName()));
  bEmpresa->setToolTip(QStringLiteral("Dados da Empresa"));
  bEmpresa->setMenu(empresa);
  bEmpresa->setPopupMode(QToolButton::InstantPopup);
  Toolbar1->addWidget(bEmpresa);
}

// A number box and a list of fixed items of the panels, named as the designer's controls are.
QSpinBox *frm2004ListaEditNew::caixaNumero(const char *nome, int min, int max) {
  // The box starts as a child of the dialog and moves to the tab page when a layout takes it in. A
  // value set outside the range is clamped, not refused. The name is copied, so the caller's
  // string need only last for the call, which lets separadorDimensoes pass a temporary.
  auto *s = new QSpinBox(this);
  s->setObjectName(QLatin1String(nome));
  s->setRange(min, max);
  return s;
}

QComboBox *frm2004ListaEditNew::listaFixa(const char *nome, std::initializer_list<const char *> itens) {
  auto *c = new QComboBox(this);
  c->setObjectName(QLatin1String(nome));
  // Items get no data of their own, so an entry is known by its position or caption. Code that
  // works with row numbers, such as the vertical alignment commands, depends on the order of these
  // lists: insert or move entries with care.
  for (const char *i : itens)
    c->addItem(QString::fromUtf8(i));
  return c;
}

// The three panels beside the page, in their order, then their help marks.
void frm2004ListaEditNew::criaPaineis() {
  auto *linha = new QHBoxLayout;
  criaPainelPagina(linha);
  criaPainelCampos(linha);
  criaPainelPropriedades(linha);
  linha->addStretch();
  // The cast relies on the constructor having installed a QVBoxLayout on the dialog before calling
  // this method.
  static_cast<QVBoxLayout *>(layout())->addLayout(linha);
  // The help marks of the three panels, each with its topic.
  for (const auto &[painel, topico] : {std::pair{frPag, 10039}, std::pair{frCampos, 10041}, std::pair{FrProp, 10040}}) {
    // The topics are paired with the panels by hand, since their numbers do not follow the screen
    // order: 10039, 10041, 10040. The topic also makes each mark's object name unique, as in
    // Imghelp_10039.
    auto *ajuda = new QToolButton(painel);
    ajuda->setObjectName(QStringLiteral("Imghelp_%1").arg(topico));
    ajuda->setText(QStringLiteral("?"));
    ajuda->setToolTip(QStringLiteral("Ajuda"));
    connect(ajuda, &QToolButton::clicked, this, [this, topico = topico] {
      QString f;
      CV2004RotinasBase::MostraAjuda(this, topico, f);
    });
    // Inserting at position 0 puts the mark above what the panel already holds, so the panels must
    // be complete by now. The cast needs each panel's outer layout to be a box layout; all three
    // use QVBoxLayout.
    static_cast<QBoxLayout *>(painel->layout())->insertWidget(0, ajuda, 0, Qt::AlignRight);
  }
}

// The band and page panel: the band chosen, its tabs, and the button that applies them.
void frm2004ListaEditNew::criaPainelPagina(QHBoxLayout *linha) {
  frPag = new QFrame(this);
  frPag->setObjectName(QStringLiteral("frPag"));
  frPag->setFrameShape(QFrame::StyledPanel);
  auto *lp = new QVBoxLayout(frPag);
  lp->setContentsMargins(4, 4, 4, 4);
  auto *tabs = new QTabWidget(frPag);
  tabs->setObjectName(QStringLiteral("TabSeccao"));
  tabs->setUsesScrollButtons(false);
  ListSeccao = new QComboBox(frPag);
  ListSeccao->setObjectName(QStringLiteral("ListSeccao"));
  // The row is the band number itself, 0 to 10, and MostraSeccao receives it as such. The list
  // must therefore stay in the model's band order, with no row left out.
  for (int b = 0; b < 11; ++b)
    ListSeccao->addItem(ModeloDesenho::NomeBanda(b));
  // activated fires when the user picks a row and not when code sets one, so the list can be moved
  // to another band without running MostraSeccao again.
  connect(ListSeccao, &QComboBox::activated, this, [this](int b) { MostraSeccao(b); });
  lp->addWidget(ListSeccao);
  separadorSeccao(tabs);
  separadorColunas(tabs);
  separadorGrupo(tabs);
  separadorPagina(tabs);
  separadorOutros(tabs);
  lp->addWidget(tabs);
  // Keeps long captions from widening the panel by asking for room for about 16 characters in each
  // combo box. It must come after the tabs are added: the boxes made by listaFixa begin as
  // children of the dialog and come under frPag through their tab page, so an earlier search would
  // miss them.
  for (QComboBox *c : frPag->findChildren<QComboBox *>()) {
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(16);
  }
  auto *aplicar = new QPushButton(QStringLiteral("Aplicar Propriedades da Secção [F11]"), frPag);
  aplicar->setObjectName(QStringLiteral("btAplicarSeccao"));
  connect(aplicar, &QPushButton::clicked, this, &frm2004ListaEditNew::AplicaSeccao);
  lp->addWidget(aplicar);
  linha->addWidget(frPag);
}

// The band's height, page breaks and visibility.
void frm2004ListaEditNew::separadorSeccao(QTabWidget *tabs) {
  auto *tSec = new QWidget;
  auto *fs = new QFormLayout(tSec);
  // The object name differs from the member's, here and for several other controls, for example
  // chkVisivel and SecVisivel. A lookup by object name has to use the string.
  EcrAltura = caixaNumero("EcrAltSec", 0, 32767);
  fs->addRow(QStringLiteral(" Altura"), EcrAltura);
  SaltoPagina = listaFixa("SaltoPagina", {"Nenhum", "Antes", "Depois", "Antes e Depois"});
  fs->addRow(QStringLiteral(" Salto Página"), SaltoPagina);
  chkVisivel = new QCheckBox(QStringLiteral("Visível"), tSec);
  chkVisivel->setObjectName(QStringLiteral("SecVisivel"));
  chkPodeCrescer = new QCheckBox(QStringLiteral("Pode crescer"), tSec);
  chkPodeCrescer->setObjectName(QStringLiteral("PodeCrescer"));
  fs->addRow(chkVisivel, chkPodeCrescer);
  tabs->addTab(tSec, QStringLiteral("&Secção"));
}

// The band's columns.
void frm2004ListaEditNew::separadorColunas(QTabWidget *tabs) {
  auto *tCol = new QWidget;
  auto *fc = new QFormLayout(tCol);
  chkColunas = new QCheckBox(QStringLiteral("Faz Colunas"), tCol);
  chkColunas->setObjectName(QStringLiteral("Colunas"));
  fc->addRow(chkColunas);
  EcrColunas = new QDoubleSpinBox(this);
  EcrColunas->setObjectName(QStringLiteral("NumColunas"));
  EcrColunas->setRange(0, 99);
  EcrColunas->setDecimals(2);
  fc->addRow(QStringLiteral(" Nº Colunas"), EcrColunas);
  EcrEspColunas = new QDoubleSpinBox(this);
  EcrEspColunas->setObjectName(QStringLiteral("EspColunas"));
  // Unlike the number of columns, which starts at 0, the spacing accepts negative values. Both
  // keep two decimals, so 1.255 cannot be held exactly.
  EcrEspColunas->setRange(-32768, 32767);
  EcrEspColunas->setDecimals(2);
  fc->addRow(QStringLiteral(" Entre Colunas"), EcrEspColunas);
  DirColunas = listaFixa("DirColunas", {"Baixo/Direita", "Direita/Baixo"});
  fc->addRow(QStringLiteral(" Direcção"), DirColunas);
  NovaColuna = listaFixa("newColumn", {"Nenhuma", "Antes", "Depois", "Antes e Depois"});
  fc->addRow(QStringLiteral(" Nova Coluna"), NovaColuna);
  tabs->addTab(tCol, QStringLiteral("&Colunas"));
}

// The band's grouping.
void frm2004ListaEditNew::separadorGrupo(QTabWidget *tabs) {
  auto *tGru = new QWidget;
  auto *fgr = new QFormLayout(tGru);
  SecListaCampos = new QComboBox(tGru);
  SecListaCampos->setObjectName(QStringLiteral("SecListaCampos"));
  // Being editable, the box takes a typed field as well as a listed one. Text confirmed with Enter
  // is added to the list, which is Qt's default for such a box.
  SecListaCampos->setEditable(true);
  fgr->addRow(QStringLiteral(" Campo "), SecListaCampos);
  JuntoCom = listaFixa("JuntoCom", {"Não", "1º Detalhe", "Todos"});
  fgr->addRow(QStringLiteral(" Junto com"), JuntoCom);
  Repetir = listaFixa("Repetir", {"Não", "Todas Páginas", "Todas as Colunas", "Sempre", "Mesmo sem Detalhes"});
  fgr->addRow(QStringLiteral(" Repetir"), Repetir);
  chkManterJunto = new QCheckBox(QStringLiteral("Manter Junto"), tGru);
  chkManterJunto->setObjectName(QStringLiteral("ManterJunto"));
  chkSeguido = new QCheckBox(QStringLiteral("Com o próximo"), tGru);
  chkSeguido->setObjectName(QStringLiteral("Seguido"));
  fgr->addRow(chkManterJunto, chkSeguido);
  tabs->addTab(tGru, QStringLiteral("&Grupo"));
}

// The page: its width, margins, orientation and the filter screen.
void frm2004ListaEditNew::separadorPagina(QTabWidget *tabs) {
  auto *tPag = new QWidget;
  auto *fp = new QFormLayout(tPag);
  // The width has no connection to the model here, unlike the margins below: typing a new width
  // does not change the model by itself.
  EcrLargPag = caixaNumero("EcrLargPag", -32768, 32767);
  EcrMargSup = caixaNumero("EcrMargSup", 0, 32767);
  EcrMargEsq = caixaNumero("EcrMargEsq", 0, 32767);
  EcrMargInf = caixaNumero("EcrMargInf", 0, 32767);
  fp->addRow(QStringLiteral(" Largura"), EcrLargPag);
  auto *margens = new QGroupBox(QStringLiteral(" Margens Impressão"), tPag);
  margens->setObjectName(QStringLiteral("frMargens"));
  auto *fm = new QFormLayout(margens);
  fm->addRow(QStringLiteral(" Superior :"), EcrMargSup);
  fm->addRow(QStringLiteral(" Esquerda :"), EcrMargEsq);
  fm->addRow(QStringLiteral(" Inferior :"), EcrMargInf);
  fp->addRow(margens);
  auto *orient = new QHBoxLayout;
  optImp[0] = new QRadioButton(QStringLiteral("Vertical"), tPag);
  optImp[1] = new QRadioButton(QStringLiteral("Horizontal"), tPag);
  optImp[0]->setObjectName(QStringLiteral("optImp_0"));
  optImp[1]->setObjectName(QStringLiteral("optImp_1"));
  // The two buttons exclude each other because they share a parent. Vertical is checked before the
  // connection below exists, so this does not write to the model.
  optImp[0]->setChecked(true);
  orient->addWidget(optImp[0]);
  orient->addWidget(optImp[1]);
  // The margins and the orientation are the page's as they stand on the panel: a save takes them unapplied.
  for (QSpinBox *c : {EcrMargSup, EcrMargEsq, EcrMargInf})
    connect(c, &QSpinBox::valueChanged, this, [this] {
      // A change in any one box writes all three margins. Code that fills the boxes from the model
      // must block their signals or read the three values first: with 10, 20, 30 in the model and
      // zeros on the panel, setting the upper margin to 10 would leave the model with 10, 0, 0.
      m_modelo.margemSup = EcrMargSup->value();
      m_modelo.margemEsq = EcrMargEsq->value();
      m_modelo.margemInf = EcrMargInf->value();
    });
  // Listening to the second button is enough, since toggled fires both when it is chosen and when
  // choosing the other one clears it: on gives 1, off gives 0.
  connect(optImp[1], &QRadioButton::toggled, this, [this](bool on) { m_modelo.orientacao = on ? 1 : 0; });
  fp->addRow(QStringLiteral("Orientação"), orient);
  auto *filtro = new QHBoxLayout;
  chkAutoVer = new QCheckBox(QStringLiteral("Ignorar"), tPag);
  chkAutoVer->setObjectName(QStringLiteral("chkAutoVer"));
  chkAutoVerDisable = new QCheckBox(QStringLiteral("Força"), tPag);
  chkAutoVerDisable->setObjectName(QStringLiteral("chkAutoVerDisable"));
  filtro->addWidget(chkAutoVer);
  filtro->addWidget(chkAutoVerDisable);
  // Running at once and always showing the filter screen exclude each other; both may be clear.
  connect(chkAutoVer, &QCheckBox::toggled, this, [this](bool on) {
    // Acting only on a tick keeps the two handlers from chasing each other. With "Força" on,
    // ticking "Ignorar" clears "Força", whose own handler then receives false and does nothing.
    if (on)
      chkAutoVerDisable->setChecked(false);
  });
  connect(chkAutoVerDisable, &QCheckBox::toggled, this, [this](bool on) {
    if (on)
      chkAutoVer->setChecked(false);
  });
  fp->addRow(QStringLiteral(" Ecrã de Filtros"), filtro);
  tabs->addTab(tPag, QStringLiteral("&Página"));
}

// The listing's number, references, screen, menu and version.
void frm2004ListaEditNew::separadorOutros(QTabWidget *tabs) {
  auto *tOut = new QWidget;
  auto *fo = new QFormLayout(tOut);
  EcrNum = caixaNumero("EcrNum", 0, 999999);
  fo->addRow(QStringLiteral(" Número"), EcrNum);
  auto *ref = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) {
    EcrProp[i] = new QLineEdit(tOut);
    EcrProp[i]->setObjectName(QStringLiteral("EcrProp_%1").arg(i));
    // The limits are 25 characters for the two references, 50 for the menu description and 10 for
    // the version. They also cut text set by code, so a longer stored value would be shown
    // shortened. The four boxes share one array but are placed in three different rows.
    EcrProp[i]->setMaxLength(i == 2 ? 50 : (i == 3 ? 10 : 25));
  }
  ref->addWidget(EcrProp[0]);
  ref->addWidget(EcrProp[1]);
  fo->addRow(QStringLiteral(" Ref.:"), ref);
  EcrForm = new QComboBox(tOut);
  EcrForm->setObjectName(QStringLiteral("EcrForm"));
  EcrForm->addItems({QStringLiteral("N/D"), QStringLiteral("Funcionários"), QStringLiteral("Remunerações"),
                     QStringLiteral("Processamento"), QStringLiteral("Faltas"), QStringLiteral("Férias"),
                     QStringLiteral("Movimentos"), QStringLiteral("Planos Trabalho")});
  EcrMenu = new QComboBox(tOut);
  EcrMenu->setObjectName(QStringLiteral("EcrMenu"));
  EcrMenu->addItems({QStringLiteral("Listagens"), QStringLiteral("Tabelas"), QStringLiteral("Funcionários"),
                     QStringLiteral("Processamento"), QStringLiteral("Mapas"), QStringLiteral("Nenhum"),
                     QStringLiteral("Análises"), QStringLiteral("Configurar"), QStringLiteral("Op.Especiais"),
                     QStringLiteral("Tabelas (P)"), QStringLiteral("Funcionários (P)"),
                     QStringLiteral("Processamento (P)"), QStringLiteral("Mapas (P)"),
                     QStringLiteral("Balanço Social (P)")});
  fo->addRow(QStringLiteral(" Ecrã :"), EcrForm);
  fo->addRow(QStringLiteral(" Menu :"), EcrMenu);
  fo->addRow(QStringLiteral(" D.Menu :"), EcrProp[2]);
  auto *ver = new QHBoxLayout;
  // The date box is given the session's clock by reference, so the session must already have one
  // when the designer is created.
  DtProp = new CaixaData(*Sessao::atual().relogio, tOut);
  DtProp->setObjectName(QStringLiteral("DtProp"));
  DtProp->setCalendarPopup(true);
  DtProp->setDisplayFormat(CaixaData::Formato());
  ver->addWidget(EcrProp[3]);
  ver->addWidget(new QLabel(QStringLiteral(" Data "), tOut));
  ver->addWidget(DtProp);
  fo->addRow(QStringLiteral(" Versão :"), ver);
  tabs->addTab(tOut, QStringLiteral("&Outros"));
}

// The field list, its buttons and the listing's statement and preview.
void frm2004ListaEditNew::criaPainelCampos(QHBoxLayout *linha) {
  frCampos = new QFrame(this);
  frCampos->setObjectName(QStringLiteral("frCampos"));
  frCampos->setFrameShape(QFrame::StyledPanel);
  auto *lc = new QVBoxLayout(frCampos);
  lc->setContentsMargins(4, 4, 4, 4);
  ListObj = new QListWidget(frCampos);
  ListObj->setObjectName(QStringLiteral("ListObj"));
  lc->addWidget(ListObj);
  // itemChanged fires for changes made by code too, so refilling the list can reach this handler
  // unless signals are blocked.
  connect(ListObj, &QListWidget::itemChanged, this, [this](QListWidgetItem *it) {
    const int n = ListObj->row(it);
    // The row doubles as the element's index in the model. Row 0 is left out, so ticking it
    // changes neither the model nor the drawing, and the test also rejects the -1 that row() gives
    // for an item no longer in the list.
    if (n >= 1) {
      m_modelo.Mostra(n, it->checkState() == Qt::Checked);
      desenha();
    }
  });
  // Clicking a check box both changes the item and counts as a click, so that one action runs this
  // handler as well as the one above. Row 0, which the other ignores, is passed on here like any
  // other.
  connect(ListObj, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *it) { SeleccionaObjecto(ListObj->row(it)); });
  auto *bc = new QHBoxLayout;
  const auto botao = [this, bc](const char *nome, const char *texto, std::function<void()> f) {
    auto *b = new QPushButton(QString::fromUtf8(texto), frCampos);
    b->setObjectName(QLatin1String(nome));
    connect(b, &QPushButton::clicked, this, std::move(f));
    bc->addWidget(b);
  };
  botao("btAdd", "Novo", [this] { NovoCampo(0); });
  botao("btEliminar", "Eliminar", [this] { Elimina(true); });
  lc->addLayout(bc);
  auto *ordem = new QHBoxLayout;
  for (int i = 0; i < 2; ++i) {
    auto *b = new QPushButton(i == 0 ? QStringLiteral("p/ Tráz") : QStringLiteral("p/ Frente"), frCampos);
    b->setObjectName(QStringLiteral("btOrder_%1").arg(i));
    // i is captured by value because the loop variable is gone when the button is clicked. The
    // first button goes through the TRAZ command, which also redraws; the second calls
    // TrazParaFrente directly, as the FRENTE command does.
    connect(b, &QPushButton::clicked, this, [this, i] {
      if (i == 0)
        Comando(QStringLiteral("TRAZ"))->trigger();
      else
        TrazParaFrente(m_actual);
    });
    ordem->addWidget(b);
  }
  lc->addLayout(ordem);
  auto *bs = new QHBoxLayout;
  // The tuple types are written out because the two lambdas have different types, and the list
  // needs elements of a single type. Each connection keeps its own copy of the function, so it
  // outlives this temporary list.
  for (const auto &[nome, texto, f] : {std::tuple<const char *, const char *, std::function<void()>>{
                                           "cmdSQL", "Editar T-SQL", [this] { EditarSQL(); }},
                                       std::tuple<const char *, const char *, std::function<void()>>{
                                           "cmdVer", "Visualizar mapa", [this] { VisualizarMapa(); }}}) {
    auto *b = new QPushButton(QString::fromUtf8(texto), frCampos);
    b->setObjectName(QLatin1String(nome));
    connect(b, &QPushButton::clicked, this, f);
    bs->addWidget(b);
  }
  lc->addLayout(bs);
  linha->addWidget(frCampos);
}

// The field properties panel: its tabs and the buttons that apply them and close it.
void frm2004ListaEditNew::criaPainelPropriedades(QHBoxLayout *linha) {
  FrProp = new QFrame(this);
  FrProp->setObjectName(QStringLiteral("FrProp"));
  FrProp->setFrameShape(QFrame::StyledPanel);
  auto *lf = new QVBoxLayout(FrProp);
  lf->setContentsMargins(4, 4, 4, 4);
  auto *cabecalho = new QLabel(QStringLiteral(" Propriedades do Campo"), FrProp);
  cabecalho->setObjectName(QStringLiteral("lblFrProp"));
  lf->addWidget(cabecalho);
  TabProp = new QTabWidget(FrProp);
  TabProp->setObjectName(QStringLiteral("TabProp"));
  TabProp->setUsesScrollButtons(false); // every tab in view
  // separadorGeral has to run first: it creates ListAlinh, which separadorDimensoes places on its
  // own tab, and txtTexto and txtFormato, which separadorAvancadas gives an event filter. The
  // order of the calls is also the order of the tabs.
  separadorGeral();
  separadorDimensoes();
  separadorFormato();
  separadorAvancadas();
  separadorBarras();
  lf->addWidget(TabProp);
  auto *bp = new QHBoxLayout;
  auto *aplica = new QPushButton(QStringLiteral("Aplicar Propriedades do Campo [F10]"), FrProp);
  aplica->setObjectName(QStringLiteral("btProp"));
  connect(aplica, &QPushButton::clicked, this, &frm2004ListaEditNew::AplicaPropriedades);
  auto *fechar = new QPushButton(QStringLiteral("Fechar"), FrProp);
  fechar->setObjectName(QStringLiteral("btFechar"));
  // Unchecks the menu command instead of hiding the frame; the command's toggled handler does the
  // hiding, and the check mark stays true to what is shown.
  connect(fechar, &QPushButton::clicked, this, [this] { Comando(QStringLiteral("VERPROP"))->setChecked(false); });
  bp->addStretch();
  bp->addWidget(aplica);
  bp->addWidget(fechar);
  lf->addLayout(bp);
  // A child hidden explicitly stays hidden when the dialog is shown, which matches the unchecked
  // VERPROP command.
  FrProp->hide();
  linha->addWidget(FrProp);
}

// The field's name, kind, source, text, format, visibility and place.
void frm2004ListaEditNew::separadorGeral() {
  auto *g = new QWidget;
  auto *fg = new QFormLayout(g);
  txtNome = new QLineEdit(g);
  // The numbers in these object names do not follow the screen: EcrTxt_0 is the name, EcrTxt_1 the
  // format and EcrTxt_2 the text.
  txtNome->setObjectName(QStringLiteral("EcrTxt_0"));
  txtTexto = new QLineEdit(g);
  txtTexto->setObjectName(QStringLiteral("EcrTxt_2"));
  ListCampo = new QComboBox(g);
  ListCampo->setObjectName(QStringLiteral("ListCampo"));
  ListCampo->setEditable(true);
  // Choosing a field overwrites whatever txtTexto holds with that field's name. Setting the
  // current row from code does not emit activated, so showing an element leaves its text alone.
  connect(ListCampo, &QComboBox::activated, this, [this](int i) { txtTexto->setText(ListCampo->itemText(i)); });
  txtFormato = new QLineEdit(g);
  txtFormato->setObjectName(QStringLiteral("EcrTxt_1"));
  txtFormato->setToolTip(QStringLiteral("FM, FV, FQT, FPV, FPE, FPF, F%, F%% (+ 0, N OU T)"));
  // A barcode shows its symbology where the others show their format.
  ListBarType = listaFixa("TipoBAR", {"Code 39", "Code 128", "Code 93", "CodBar", "ITF", "MSI Code", "PostNET", "UPC-A",
                                      "UPC-E", "EAN-8", "EAN-13", "UCC-128", "EAN-128", "FIM", "Code 128 Set A"});
  lblTipo = new QLabel(QStringLiteral(" Formato "), g);
  lblTipo->setObjectName(QStringLiteral("lblTipo"));
  auto *formato = new QHBoxLayout;
  formato->setContentsMargins(0, 0, 0, 0);
  formato->addWidget(txtFormato);
  formato->addWidget(ListBarType);
  // The symbology list shares a form row with txtFormato, and one of the two is hidden. The row's
  // caption is a member so that it can change along with them.
  ListBarType->hide();
  // Created here but not added to this tab: it remains a child of the dialog until
  // separadorDimensoes puts it in the alignment group.
  ListAlinh = listaFixa("ListHoriz", {"Esquerda", "Direita", "Centrado"});
  ListTipo = listaFixa("ListTipo", {"Etiqueta", "Imagem", "Campo"});
  // Kind and place are shown for information, as are the QR code and barcode marks below: all four
  // are disabled, so the user cannot change them from this tab.
  ListTipo->setEnabled(false);
  ListVisivel =
      listaFixa("ListVisivel", {"Sempre", "Só na 1ª Página", "Menos na 1ªPágina", "Só na Última Página",
                                "Todas Menos na Última", "1ª Repetiçao do Grupo", "Menos na 1ª Rep. do Grupo ",
                                "Controlo Linha = Zero", "Controlo Linha Positivo", "Controlo Linha Negativo",
                                "Menos Ult.Pág. do Grupo 1", "Menos Ult.Pág. do Grupo 2", "Menos Ult.Pág. do Grupo 3",
                                "VerColuna1=1", "VerColuna2=1", "VerColuna3=1", "VerColuna4=1", "VerColuna5=1"});
  chkPag = new QCheckBox(QStringLiteral("Salto Pág."), g);
  chkPag->setObjectName(QStringLiteral("chkPag"));
  ListLocal = listaFixa("ListLocal", {"Cabeçalho", "Linha", "Roda-Pé"});
  ListLocal->setEnabled(false);
  chkQR = new QCheckBox(QStringLiteral("QR Code"), g);
  chkQR->setObjectName(QStringLiteral("chkQR"));
  chkBar = new QCheckBox(QStringLiteral("Cód. Barras"), g);
  chkBar->setObjectName(QStringLiteral("chkBar"));
  chkQR->setEnabled(false);
  chkBar->setEnabled(false);
  fg->addRow(QStringLiteral(" (Nome)"), txtNome);
  fg->addRow(QStringLiteral(" Tipo"), ListTipo);
  fg->addRow(QStringLiteral(" Campo"), ListCampo);
  fg->addRow(QStringLiteral(" Texto"), txtTexto);
  fg->addRow(lblTipo, formato);
  fg->addRow(QStringLiteral(" Visível"), ListVisivel);
  fg->addRow(QStringLiteral(" (Local)"), ListLocal);
  auto *tipos = new QHBoxLayout;
  tipos->addWidget(chkPag);
  tipos->addWidget(chkQR);
  tipos->addWidget(chkBar);
  fg->addRow(tipos);
  TabProp->addTab(g, QStringLiteral("Geral"));
}

// The field's place and size; its alignment and rotation, or for a QR code its error correction, in one place.
void frm2004ListaEditNew::separadorDimensoes() {
  auto *d = new QWidget;
  auto *fd = new QFormLayout(d);
  const char *dims[4] = {" Esquerda", " Topo", " Largura", " Altura"};
  for (int i = 0; i < 4; ++i)
    valor[i] = caixaNumero(QStringLiteral("valor_%1").arg(i).toLatin1().constData(), -32768, 32767);
  // Degrees as typed, a fraction too; the record keeps four whole digits.
  Rotacao = new QDoubleSpinBox(this);
  Rotacao->setObjectName(QStringLiteral("valor_4"));
  Rotacao->setDecimals(2);
  Rotacao->setRange(0, 9999);
  for (int i = 0; i < 4; ++i)
    fd->addRow(QString::fromUtf8(dims[i]), valor[i]);
  auto *alinhamento = new QGroupBox(QStringLiteral(" Alinhamento"), d);
  frAlinhamento = alinhamento;
  frAlinhamento->setObjectName(QStringLiteral("frAlinhamento"));
  auto *fa = new QFormLayout(alinhamento);
  fa->addRow(QStringLiteral(" Horizontal"), ListAlinh);
  ListVert = listaFixa("ListVert", {"Topo", "Centrado", "Fundo"});
  fa->addRow(QStringLiteral(" Vertical"), ListVert);
  // A barcode turns by quarters; any other object by degrees.
  ListRotBar = listaFixa("ListRotBar", {"0 Graus", "90 Graus", "180 Graus", "270 Graus"});
  auto *rotacao = new QHBoxLayout;
  rotacao->setContentsMargins(0, 0, 0, 0);
  rotacao->addWidget(Rotacao);
  rotacao->addWidget(ListRotBar);
  // Both rotation controls share one row, with the degrees visible at first. In the list the row
  // times 90 gives the angle, so row 3 is 270 degrees.
  ListRotBar->hide();
  fa->addRow(QStringLiteral(" Rotação"), rotacao);
  fd->addRow(frAlinhamento);
  auto *qr = new QGroupBox(QStringLiteral(" QR Code"), d);
  frQRCode = qr;
  frQRCode->setObjectName(QStringLiteral("frQRCode"));
  auto *fq = new QFormLayout(qr);
  // The digit at the start of each caption equals its row, 0 to 3, so the order has to be kept.
  ListQR = listaFixa("ListECL", {"0 - L", "1 - M", "2 - Q", "3 - H"});
  fq->addRow(QStringLiteral(" Nível de correcção erro"), ListQR);
  fd->addRow(frQRCode);
  // This group and the alignment group are rows of the same form. A hidden one takes no room, so
  // either can appear in the same spot.
  frQRCode->hide();
  TabProp->addTab(d, QStringLiteral("Dimensões"));
}

// The field's font, colours, border and picture.
void frm2004ListaEditNew::separadorFormato() {
  auto *fmt = new QWidget;
  auto *ff = new QFormLayout(fmt);
  chkBordas = new QCheckBox(QStringLiteral(" Desenha Contorno"), fmt);
  chkBordas->setObjectName(QStringLiteral("chkBorder"));
  chkNegrito = new QCheckBox(QStringLiteral("Negrito"), fmt);
  chkNegrito->setObjectName(QStringLiteral("chkNegrito"));
  // This box joins no layout and stays a child of the dialog. Without the explicit hide() further
  // down it would appear in the window's top left corner. A font size above 72 is clamped to 72.
  EcrTamanho = caixaNumero("EcrTamanho", 1, 72);
  chkImagem = new QCheckBox(QStringLiteral("Objecto  IMAGEM"), fmt);
  chkImagem->setObjectName(QStringLiteral("chkImagem"));
  btPicture = new QPushButton(QStringLiteral("..."), fmt);
  btPicture->setObjectName(QStringLiteral("btPicture"));
  connect(btPicture, &QPushButton::clicked, this, [this] {
    QString caminho;
    if (!EscolheImagem(caminho))
      return;
    // A cancelled choice has already returned with nothing changed. A file that cannot be opened
    // leaves dados empty and is treated like one that is no picture: the element loses any earlier
    // image.
    QFile f(caminho);
    QPixmap p;
    QByteArray dados;
    if (f.open(QIODevice::ReadOnly))
      dados = f.readAll();
    // The picture is the object's at once; it lies on a see-through
    // background. A file that is no picture leaves the object without one.
    const bool imagem = !dados.isEmpty() && p.loadFromData(dados);
    if (!imagem)
      dados.clear();
    // The bytes go both to m_imagemEscolhida and to the element, so panel and model agree at once.
    // What is kept is the file's content as read; the pixmap only served to test it. m_actual must
    // be a valid element here.
    m_imagemEscolhida = dados;
    ObjectoListagem &o = m_modelo.elemento(m_actual).o;
    o.temImagem = imagem;
    o.imagem = dados;
    o.transparente = true;
    chkImagem->setChecked(true);
    chkTransp->setChecked(true);
    desenha();
  });
  chkTransp = new QCheckBox(QStringLiteral("Fundo Transparente"), fmt);
  chkTransp->setObjectName(QStringLiteral("chkTransp"));
  chkLinha = new QCheckBox(QStringLiteral(" Só Linha"), fmt);
  chkLinha->setObjectName(QStringLiteral("chkLinha"));
  chkAjusta = new QCheckBox(QStringLiteral("Ajustar ás dimensões"), fmt);
  chkAjusta->setObjectName(QStringLiteral("chkAjusta"));
  // Each colour on its sample, chosen with the button beside it; the object takes it when the panel is applied.
  QHBoxLayout *cores[2];
  // Index 0 is the background and 1 the text, in LblCor, btCor and m_cores alike; the rows added
  // below show the text colour first.
  for (int i = 0; i < 2; ++i) {
    LblCor[i] = new QLabel(fmt);
    LblCor[i]->setObjectName(QStringLiteral("LblCor_%1").arg(i));
    LblCor[i]->setAutoFillBackground(true);
    LblCor[i]->setFrameShape(QFrame::Box);
    LblCor[i]->setFixedSize(48, 20);
    btCor[i] = new QPushButton(QStringLiteral("..."), fmt);
    btCor[i]->setObjectName(QStringLiteral("btCor_%1").arg(i));
    btCor[i]->setFixedWidth(32);
    connect(btCor[i], &QPushButton::clicked, this, [this, i] {
      QColor c = m_cores[i];
      // When EscolheCor is set it replaces the dialog and its result says whether to take the
      // colour. Otherwise the dialog's answer is stored in c and then tested: cancelling gives an
      // invalid colour, so m_cores keeps its value.
      if (EscolheCor ? EscolheCor(c, this) : (c = QColorDialog::getColor(c, this), c.isValid()))
        m_cores[i] = c;
      mostraCores();
    });
    // These layouts have no parent yet; the form takes ownership when the rows are added at the
    // end, so both must be added.
    cores[i] = new QHBoxLayout;
    cores[i]->addWidget(LblCor[i]);
    cores[i]->addWidget(btCor[i]);
    cores[i]->addStretch();
  }
  // The font to apply: its name on the sample, chosen in the font dialog; its size and weight beside it.
  LblLetra = new QLabel(fmt);
  LblLetra->setObjectName(QStringLiteral("LblLetra"));
  btLetra = new QPushButton(QStringLiteral("..."), fmt);
  btLetra->setObjectName(QStringLiteral("btLetra"));
  btLetra->setFixedWidth(32);
  connect(btLetra, &QPushButton::clicked, this, [this] { EscolheLetraPainel(); });
  auto *letra = new QHBoxLayout;
  letra->addWidget(LblLetra, 1);
  letra->addWidget(btLetra);
  // The size and bold the dialog chose are kept with the sample, not shown:
  // the font is changed through the "..." dialog alone.
  EcrTamanho->hide();
  chkNegrito->hide();
  ff->addRow(QStringLiteral(" Fonte Letra"), letra);
  ff->addRow(QStringLiteral(" Cor Letra"), cores[1]);
  ff->addRow(QStringLiteral(" Cor Fundo"), cores[0]);
  ff->addRow(chkBordas);
  ff->addRow(chkTransp, chkLinha);
  ff->addRow(chkImagem, btPicture);
  ff->addRow(chkAjusta);
  TabProp->addTab(fmt, QStringLiteral("Formato"));
}

// The special field, its statement and its totals.
void frm2004ListaEditNew::separadorAvancadas() {
  auto *av = new QWidget;
  auto *fa = new QFormLayout(av);
  chkEspecial = new QCheckBox(QStringLiteral("Campo Especial"), av);
  chkEspecial->setObjectName(QStringLiteral("chkEspecial"));
  TxtSQL = new QLineEdit(av);
  TxtSQL->setObjectName(QStringLiteral("TxtSQL"));
  // The code of a special field is typed only while the object is one.
  connect(chkEspecial, &QCheckBox::toggled, this, [this](bool especial) {
    // Disabling greys the box out; removing the focus policy also takes it out of the tab order
    // and stops clicks from focusing it.
    TxtSQL->setEnabled(especial);
    TxtSQL->setReadOnly(!especial);
    TxtSQL->setFocusPolicy(especial ? Qt::StrongFocus : Qt::NoFocus);
  });
  // The check box starts clear and toggled fires only on a change, so the matching state of the
  // box is set here by hand.
  TxtSQL->setEnabled(false);
  TxtSQL->setReadOnly(true);
  TxtSQL->setFocusPolicy(Qt::NoFocus);
  // The constructor later installs the same filter on every child. Qt moves a filter that is
  // already installed instead of adding it twice, so eventFilter still runs once per event for
  // these boxes.
  for (QLineEdit *caixa : {txtTexto, txtFormato, TxtSQL})
    caixa->installEventFilter(this);
  chkExtenso = new QCheckBox(QStringLiteral("Extenso"), av);
  chkExtenso->setObjectName(QStringLiteral("Extenso"));
  ListFuncao = listaFixa("TotalFuncao", {"Somar", "Média", "Contar", "Mínimo", "Máximo"});
  ListGrupo = listaFixa("TotalGrupo", {"Nenhum", "1ºGrupo", "2ºGrupo", "3ºGrupo"});
  ListResumo = listaFixa("FazResumo", {"Nenhum", "Grupo", "Total"});
  ListTipoResumo =
      listaFixa("TipoResumo", {"Nenhum", "Grande Total", "Total Páginas", "Sub Total", "Contador Páginas"});
  fa->addRow(chkEspecial, TxtSQL);
  fa->addRow(chkExtenso);
  fa->addRow(QStringLiteral(" Função"), ListFuncao);
  fa->addRow(QStringLiteral(" Pelo Grupo"), ListGrupo);
  fa->addRow(QStringLiteral(" Faz Resumo"), ListResumo);
  fa->addRow(QStringLiteral(" Tipo Resumo"), ListTipoResumo);
  TabProp->addTab(av, QStringLiteral("Avançadas"));
}

// The barcode and QR code of the field.
void frm2004ListaEditNew::separadorBarras() {
  auto *br = new QWidget;
  auto *fb = new QFormLayout(br);
  const char *flags[5] = {"C128 User", "C39 Ascii", "Check Digit", "Ajusta ao tamanho", "Com Descrição"};
  auto *marcasBarras = new QGridLayout;
  for (int i = 0; i < 5; ++i) {
    ecrFlag[i] = new QCheckBox(QString::fromUtf8(flags[i]), br);
    ecrFlag[i]->setObjectName(QStringLiteral("ecrFlag_%1").arg(i));
    // Fills the grid two to a row: flag 3 lands in row 1, column 1, and flag 4 alone in row 2,
    // column 0.
    marcasBarras->addWidget(ecrFlag[i], i / 2, i % 2);
  }
  fb->addRow(marcasBarras);
  for (int i = 0; i < 2; ++i) {
    medida[i] = new QDoubleSpinBox(br);
    medida[i]->setObjectName(QStringLiteral("valor_%1").arg(5 + i));
    // Millimetres with three decimals, from 0 to 999. A finer value is rounded, so 0.3333 becomes
    // 0.333.
    medida[i]->setDecimals(3);
    medida[i]->setRange(0, 999);
  }
  fb->addRow(QStringLiteral(" Altura (milimetros)"), medida[0]);
  fb->addRow(QStringLiteral(" Dim X (milimetros)"), medida[1]);
  TabProp->addTab(br, QStringLiteral("Barras"));
}
