/*
 * Builds the window in which a pay-slip model is laid out: page, element list, property panel,
 * menus, toolbar and status bar, and the connections between them. Commands are kept by name in
 * m_comandos, so that toolbar buttons, shortcuts and other handlers run the same actions as the
 * menus. A selection on the page sets m_actual, the element in hand, and from it the zone, the
 * panel and the list's current entry follow. The parts must exist before they are connected, and
 * the menus must be built before the toolbar, which looks some of their commands up.
 */
#include "Frm2004EditPagina.h"
#include "Frm2004EditPaginaInterno.h"

#include "CatalogoModelos.h"
#include "frm2004EditModDoc.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Frm2004EditPaginaInterno;

namespace {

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

} // namespace

Frm2004EditPagina::Frm2004EditPagina(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Frm2004EditPagina"));
  setWindowTitle(Titulo);
  // Closing destroys the window, so it has to be created with new, and a plain pointer to it must
  // not be used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  // The limits are kept in twips and the widget wants pixels, hence the division.
  setMinimumSize(LarguraMinima / TelaDesenho::TwipsPorPixel, AlturaMinima / TelaDesenho::TwipsPorPixel);
  auto *raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  auto *barra = new QMenuBar(this);
  raiz->setMenuBar(barra);

  // The page, and at its right one column with the element list over the
  // property panel; the column goes when both are hidden.
  auto *divisor = new QSplitter(this);
  criaPagina(divisor);
  auto *coluna = new QSplitter(Qt::Vertical, divisor);
  coluna->setObjectName(QStringLiteral("ColunaDireita"));
  coluna->setChildrenCollapsible(false);
  m_coluna = coluna;
  QToolButton *fechaCampos = criaListaCampos(coluna);
  criaPainel(coluna);
  criaAtalhos();
  coluna->setStretchFactor(0, 0);
  coluna->setStretchFactor(1, 1);
  coluna->setSizes({150, 450});
  // Extra width goes to the page: its factor is 1 and the column's is 0, from a starting split of
  // 700 to 270.
  divisor->setStretchFactor(0, 1);
  divisor->setStretchFactor(1, 0);
  divisor->setSizes({700, 270});
  raiz->addWidget(divisor, 1);

  criaEstado(raiz);

  // The menus come first because criaBarra ends by disabling the arrangement commands by name, and
  // six of them are menu items. The bar is then inserted at index 0, above the splitter that was
  // added earlier.
  criaMenus(barra);
  criaBarra();
  raiz->insertWidget(0, m_barra);
  m_tela->setPintor([this](QPainter *p, const ItemTela &it) { pintaElemento(p, it); });
  m_tela->setGrelha(60);
  // Elements go where they are put, to the twip.
  m_tela->setAjustaGrelha(false);
  m_tela->setGrupoPorControlo(true);
  // Elements are chosen one click at a time (Ctrl gathers a group), never by a band.
  m_tela->setSeleccaoPorBanda(false);
  // Only a label follows the mouse; a barcode or a QR code is chosen by a click
  // and moved with the panel or the list's keys. The page has no handles and
  // no arrow keys of its own: the list's keys move and size.
  m_tela->setPuxadores(false);
  m_tela->setTeclasSetas(false);
  // value() gives a default element for a number that is not in m_elementos and adds nothing to
  // it, which operator[] would do.
  m_tela->setArrastavel([this](int id) {
    const cls2004EditElemento::Especie k = m_elementos.value(id).especie();
    return k != cls2004EditElemento::Especie::CodBarras && k != cls2004EditElemento::Especie::QRCode;
  });
  m_tela->setCorSeleccao(QColor(255, 0, 0));
  connect(m_tela, &TelaDesenho::SeleccaoMudou, this, [this](const QList<int> &ids) {
    // The arrangement buttons and menu items act on a group.
    for (const char *c : kArrumacao)
      m_comandos.value(QLatin1String(c))->setEnabled(ids.size() > 1 || m_tela->EmGrupo());
    // The last number in the selection becomes the element in hand: a group of 3, 8 and 5 puts 5
    // in the panel. An empty selection gives 0, which stands for no element throughout this class.
    m_actual = ids.isEmpty() ? 0 : ids.last();
    if (m_actual && m_elementos.contains(m_actual)) {
      m_zona = m_elementos[m_actual].Posicao;
      poeZonas();
    }
    mostraPropriedades();
    // The element list stands on the entry of the element in hand.
    {
      // The signals are held back while the row is set, so that the list does not report as a
      // change what only mirrors the page. With nothing selected, m_actual is 0 and the row goes
      // to an entry numbered 0, if there is one.
      const QSignalBlocker b(m_lista);
      for (int i = 0; i < m_lista->count(); ++i)
        if (m_lista->item(i)->data(Qt::UserRole).toInt() == m_actual)
          m_lista->setCurrentRow(i);
    }
    // The element in hand takes the keys of the element list.
    if (m_actual && m_lista->isVisible())
      m_lista->setFocus();
  });
  connect(m_tela, &TelaDesenho::GeometriaMudou, this, &Frm2004EditPagina::geometriaNaTela);
  // A double click on an element's label brings it to the front, shown
  // alone; a barcode or a QR code, its label hidden, is only selected.
  connect(m_tela, &TelaDesenho::DuploClique, this, [this](int id) {
    if (!m_elementos.contains(id))
      return;
    const cls2004EditElemento::Especie k = m_elementos.value(id).especie();
    if (k == cls2004EditElemento::Especie::CodBarras || k == cls2004EditElemento::Especie::QRCode)
      return;
    // TrazParaFrente takes no argument, so the element is put in hand before the call.
    m_actual = id;
    TrazParaFrente();
  });
  // The keys of the element list move and size the element in hand, and a
  // release on an element hands the keys to the list.
  m_lista->installEventFilter(this);
  // A scroll area gets its mouse events at the viewport, not at the widget itself, so the filter
  // has to sit there.
  m_tela->viewport()->installEventFilter(this);
  connect(m_painel, &PainelPropriedades::PropriedadeMudou, this, &Frm2004EditPagina::mudou);
  // itemChanged comes for a change of text as well as of the check mark, so MostraElemento may be
  // called with the state the element already has. Entries numbered 0 stand for no element and are
  // skipped.
  connect(m_lista, &QListWidget::itemChanged, this, [this](QListWidgetItem *i) {
    if (const int id = i->data(Qt::UserRole).toInt())
      MostraElemento(id, i->checkState() == Qt::Checked);
  });
  // The button runs the menu command and does not hide the list directly, so the item's check
  // mark, mnuIrPara and the right column stay in step.
  connect(fechaCampos, &QToolButton::clicked, this,
          [this] { m_comandos.value(QStringLiteral("mnuListaCampos"))->trigger(); });
  // A click goes through the page's selection, whose signal then updates the panel and the zone,
  // so both ways of choosing an element end in the same handler. An entry numbered 0 clears the
  // selection.
  connect(m_lista, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) {
    const int id = i->data(Qt::UserRole).toInt();
    m_tela->Selecciona(id ? QList<int>{id} : QList<int>{});
  });
  // PedeImagem, when set, takes the place of the file dialog. Otherwise f is emptied before the
  // dialog and again when it is cancelled, since an empty name is what makes the result false.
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

void Frm2004EditPagina::criaAtalhos() {
  // F10 with or without Shift, Ctrl or Alt; F11; F4 alone shows or hides the property panel.
  QList<QKeySequence> f10;
  // Each bit of m stands for one modifier: 1 Shift, 2 Ctrl, 4 Alt. So 0 gives F10 alone, 5 gives
  // Shift+Alt+F10 and 7 all three. A key sequence matches its modifiers exactly, so the eight
  // combinations have to be listed one by one.
  for (int m = 0; m < 8; ++m)
    f10 << QKeySequence(QKeyCombination(Qt::KeyboardModifiers((m & 1 ? Qt::ShiftModifier : Qt::NoModifier) |
                                                              (m & 2 ? Qt::ControlModifier : Qt::NoModifier) |
                                                              (m & 4 ? Qt::AltModifier : Qt::NoModifier)),
                                        Qt::Key_F10));
  // F4 triggers the menu action and does not touch the panel, so the check mark turns over with
  // it.
  const std::pair<QList<QKeySequence>, std::function<void()>> atalhos[] = {
      {f10, [this] { AplicaPropriedades(); }},
      {{QKeySequence(Qt::Key_F11)}, [this] { AplicaSeccao(); }},
      {{QKeySequence(Qt::Key_F4)}, [this] { m_comandos.value(QStringLiteral("mnuPropriedades"))->trigger(); }}};
  for (const auto &[teclas, accao] : atalhos) {
    auto *atalho = new QShortcut(this);
    atalho->setKeys(teclas);
    // The keys act only while the focus is in this window or one of its children, so they do not
    // reach into other open windows.
    atalho->setContext(Qt::WidgetWithChildrenShortcut);
    connect(atalho, &QShortcut::activated, this, accao);
  }
  // Enter moves to the next control, as Tab does.
  cls2004Keyboard::EnterComoTab(this);
}

void Frm2004EditPagina::criaEstado(QVBoxLayout *raiz) {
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
  // Each pair holds the address of a label member, so the loop can create the label and store it
  // in the member in one go. The name doubles as the first text; for DATA it is replaced by the
  // date just below.
  for (const auto &[l, nome] : indicadores) {
    *l = new QLabel(QLatin1String(nome), estado);
    (*l)->setObjectName(QLatin1String(nome));
    estado->addPermanentWidget(*l);
  }
  // The day comes from the session's clock, not straight from the system, and is written once,
  // when the window is built.
  m_data->setText(Sessao::atual().relogio->hoje().toString(CaixaData::Formato()));
  // Needs the labels made by the loop above, as it sets their enabled state.
  mostraTeclas();
  raiz->addWidget(estado);
}

Frm2004EditPagina::~Frm2004EditPagina() {
  // A box of the panel still holding an edit hands it in as it goes with the
  // window's children; the page it would change is already going.
  m_painel->disconnect(this);
  // The page is a child widget, deleted by the QWidget destructor after this class's members are
  // gone. A selection signal sent at that point would run a handler on m_elementos and m_comandos
  // when they no longer exist.
  m_tela->disconnect(this);
}

void Frm2004EditPagina::criaMenus(QMenuBar *barra) {
  // Makes one menu item and registers it under chave, both as object name and as key in
  // m_comandos. That key is how the toolbar, the shortcuts and the other handlers find it, so
  // renaming one means changing each lookup of it.
  auto accao = [this](QMenu *m, const QString &chave, const QString &texto, auto f,
                      const QKeySequence &tecla = QKeySequence()) {
    QAction *a = m->addAction(texto);
    a->setObjectName(chave);
    if (!tecla.isEmpty())
      a->setShortcut(tecla);
    // Connected to triggered, which setChecked does not send. Code can therefore set a check mark,
    // as setTipoDoc does, without running the command again.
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
    // By the time the handler runs the check mark has already turned over, so this is the new
    // state.
    const bool v = m_comandos.value(QStringLiteral("mnuListaCampos"))->isChecked();
    // "Ir para" gives the focus to the list, which has no effect while the list is hidden, so the
    // item is disabled with it.
    m_comandos.value(QStringLiteral("mnuIrPara"))->setEnabled(v);
    m_frCampos->setVisible(v);
    mostraColuna();
  });
  QAction *props = accao(ver, QStringLiteral("mnuPropriedades"), QStringLiteral("&Propriedades do Campo"), [this] {
    const bool v = m_comandos.value(QStringLiteral("mnuPropriedades"))->isChecked();
    m_frProp->setVisible(v);
    mostraColuna();
    // When the panel is shown its tabs take the focus, so that the keyboard can go on from there.
    // They are found by object name, and nothing happens if no such child exists.
    if (v)
      if (QWidget *pastas = m_painel->findChild<QWidget *>(QStringLiteral("SSTab1")))
        pastas->setFocus();
  });
  // Both parts start visible, so both items start checked. This is set after the items are
  // connected, yet runs no handler, since only a user's click or trigger() does.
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
  // This item and the next write straight into the model. No element changes with them, so the
  // model is marked as altered here.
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
  // The numbers passed to Alinha are 0 left, 1 right, 2 top and 3 bottom; the toolbar buttons pass
  // the same ones and must change together with these.
  accao(alinha, QStringLiteral("mnuAlinhaEsquerda"), QStringLiteral("&Esquerda"), [this] { Alinha(0); });
  accao(alinha, QStringLiteral("mnuAlinhaDireita"), QStringLiteral("&Direita"), [this] { Alinha(1); });
  accao(alinha, QStringLiteral("mnuAlinhaTopo"), QStringLiteral("&Topo"), [this] { Alinha(2); });
  accao(alinha, QStringLiteral("mnuAlinhaFundo"), QStringLiteral("&Fundo"), [this] { Alinha(3); });
  form->addSeparator();
  QMenu *just = form->addMenu(QStringLiteral("&Justificar"));
  // In Justifica 1 is right and 2 is centre, while the toolbar shows centre before right. Its
  // buttons go through these items, so the numbers stand only here.
  accao(just, QStringLiteral("mnuJustEsquerda"), QStringLiteral("&Esquerda"), [this] { Justifica(0); });
  accao(just, QStringLiteral("mnuJustDireita"), QStringLiteral("&Direita"), [this] { Justifica(1); });
  accao(just, QStringLiteral("mnuJustCentro"), QStringLiteral("&Centro"), [this] { Justifica(2); });
  form->addSeparator();
  QMenu *encosta = form->addMenu(QStringLiteral("&Encostar Campos"));
  accao(encosta, QStringLiteral("mnuEncostaH"), QStringLiteral("&Horizontal"), [this] { Encosta(true); });
  accao(encosta, QStringLiteral("mnuEncostaV"), QStringLiteral("&Vertical"), [this] { Encosta(false); });
  form->addSeparator();
  accao(form, QStringLiteral("mnuLetra"), QStringLiteral("&Letra"), [this] { LetraSeleccao(); });
  // The bar's last entry opens the about box itself.
  QAction *acerca = barra->addAction(QStringLiteral("&Acerca de ..."));
  // This entry sits on the bar and not in a menu, so accao cannot make it; its name, its
  // connection and its place in m_comandos are set by hand.
  acerca->setObjectName(QStringLiteral("mnuAcerca"));
  connect(acerca, &QAction::triggered, this, [this] {
    frm2004EditAbout d(this);
    d.exec();
  });
  m_comandos.insert(acerca->objectName(), acerca);
}

// Keeps the model, the two menu items and the status text on the same type. m_alterado is raised
// only when the type really changes and is not lowered here; a call with the current type still
// refreshes the items and the text.
void Frm2004EditPagina::setTipoDoc(qint16 t) {
  if (t != m_modelo.TipoDoc)
    m_alterado = true;
  m_modelo.TipoDoc = t;
  // A type other than the two slips leaves their items as they were.
  const bool recibo = t == ModeloImpressao::TipoCurto || t == ModeloImpressao::TipoPagina;
  // The action is tested for null, so the method also works while m_comandos has no such item yet.
  // Setting the check sends no triggered signal and so does not lead back here.
  if (QAction *a = m_comandos.value(QStringLiteral("mnuCurto")); a && recibo)
    a->setChecked(t == ModeloImpressao::TipoCurto);
  if (QAction *a = m_comandos.value(QStringLiteral("mnuPagina")); a && recibo)
    a->setChecked(t == ModeloImpressao::TipoPagina);
  m_estadoTipo->setText(CatalogoModelos::NomeTipoModelo(t));
  // While m_aMostrar is set, a type change leaves the panel alone and does not start another
  // mostraPropriedades.
  if (!m_aMostrar)
    mostraPropriedades();
}

// Asks the check marks and not isVisible(), which is false for a child of a hidden column: with
// the column once hidden, neither part could bring it back.
void Frm2004EditPagina::mostraColuna() {
  m_coluna->setVisible(m_comandos.value(QStringLiteral("mnuListaCampos"))->isChecked() ||
                       m_comandos.value(QStringLiteral("mnuPropriedades"))->isChecked());
}

void Frm2004EditPagina::changeEvent(QEvent *e) {
  // Active, the editor offers the general help.
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  QWidget::changeEvent(e);
}

void Frm2004EditPagina::showEvent(QShowEvent *e) {
  QWidget::showEvent(e);
  // A window can receive this event again each time it is shown, and the year's fields are loaded
  // only the first time. The flag is raised before the timer starts, so a second show in between
  // does not queue a second load. The timer is tied to this window and does not fire once it is
  // destroyed.
  if (m_preparado)
    return;
  m_preparado = true;
  // After the window is up, so that a failure's dialog stands over it.
  QTimer::singleShot(0, this, [this] { carregaCamposDoAno(); });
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
  // Returns a handler that triggers a menu item, looked up at the moment of the click. A disabled
  // item ignores trigger(), so its button then does nothing, and for a checkable item such as
  // mnuPropriedades the check mark turns over as well. The captured pointer must point to text
  // that outlives the button, as the literals below do.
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
  // MesmoTamanho takes 0 for width, 1 for height and 2 for both. These three have no menu item, so
  // their handlers call the method directly.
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
  // In this mode only the arrow opens the menu; a click on the button's face does not.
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
    // An entry without text stands for a separator, and has to be caught before its null pointers
    // are turned into strings.
    if (!x.texto) {
      itens->addSeparator();
      continue;
    }
    const QString texto = QString::fromUtf8(x.texto), chave = QString::fromLatin1(x.chave);
    QAction *a = itens->addAction(texto);
    a->setObjectName(QStringLiteral("EMPRESA_") + chave);
    // The key tells NovoEspecial which datum is meant and the text goes with it. Both are captured
    // by value, as the locals end with each pass of the loop.
    connect(a, &QAction::triggered, this, [this, texto, chave] { NovoEspecial(chave, texto); });
    m_comandos.insert(a->objectName(), a);
  }
  empresa->setMenu(itens);
  // addWidget returns the action that stands for the button in the bar; it gets the same name as
  // the button, so either can be found by it.
  m_barra->addWidget(empresa)->setObjectName(QStringLiteral("EMPRESA"));
  m_barra->addSeparator();
  botao("HELP", "", [this] {
    QString ajuda = Sessao::atual().AjudaGeral;
    CV2004RotinasBase::MostraAjuda(this, 90000, ajuda);
  });
  // Nothing is selected yet, so no arrangement can run. The lookup is not tested for null, here or
  // in the selection handler, so each name in kArrumacao must already be registered by criaMenus
  // or by a button above.
  for (const char *c : kArrumacao)
    m_comandos.value(QLatin1String(c))->setEnabled(false);
  // The bar that follows the field list as it is filled, shown only then.
  m_fazer = new QProgressBar(m_barra);
  m_fazer->setObjectName(QStringLiteral("Fazer"));
  m_fazer->setMaximumWidth(120);
  // A widget in a toolbar is shown and hidden through the action that addWidget returns, so the
  // action is kept as well as the bar itself.
  m_accaoFazer = m_barra->addWidget(m_fazer);
  m_accaoFazer->setObjectName(QStringLiteral("Fazer"));
  m_accaoFazer->setVisible(false);
}

bool Frm2004EditPagina::eventFilter(QObject *o, QEvent *e) {
  // Each key pressed in the list goes to teclaNaLista first; its result says whether the key is
  // used up or still goes to the list.
  if (o == m_lista && e->type() == QEvent::KeyPress)
    return teclaNaLista(static_cast<QKeyEvent *>(e));
  // Returning false lets the page handle the release as usual. The focus is moved by a zero timer,
  // once that handling is over, so that the page does not take it back. The mouse position is in
  // pixels and is turned into twips before asking for an element; 0 means that none is there, and
  // the focus stays where it was.
  if (m_tela && o == m_tela->viewport() && e->type() == QEvent::MouseButtonRelease) {
    const auto *m = static_cast<QMouseEvent *>(e);
    if (m->button() == Qt::LeftButton && m_tela->ElementoEm(m_tela->ParaTwips(m->position().toPoint())) != 0)
      QTimer::singleShot(0, m_lista, [l = m_lista] { l->setFocus(Qt::MouseFocusReason); });
    return false;
  }
  // A double click in the box of a long text opens its own editor. True is returned so that the
  // box does not also act on the click, for instance by selecting a word.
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

// Accepting also destroys the window, because of WA_DeleteOnClose; ignoring leaves it open with
// everything in place. While m_proximo is still 1 no question is put.
void Frm2004EditPagina::closeEvent(QCloseEvent *e) {
  // Asked whenever an element was ever placed or read, saved or not.
  if (m_proximo <= 1 || CV2004RotinasBase::Mensagem(QStringLiteral("Ignora as alterações efectuadas."), Titulo,
                                                    PerguntaInformacao, 0, this))
    e->accept();
  else
    e->ignore();
}

// Each press turns its flag over: the first Caps Lock lights CAPS and the second dims it again.
// Any other key goes on to QWidget and leaves the labels alone.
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

// An enabled label means on and a greyed one off; the text does not change.
void Frm2004EditPagina::mostraTeclas() {
  m_caps->setEnabled(m_capsLigado);
  m_num->setEnabled(m_numLigado);
  m_ins->setEnabled(m_insLigado);
}
