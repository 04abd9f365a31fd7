/*
 * Creates the main window's menus, toolbar and status panels once, files each under its name in
 * lookup maps, and later finds them again through those maps. Clicks travel back by array name and
 * index, by table entry or by button key. AjustaMenus takes one snapshot of the session state,
 * opens the work menus, lets the table's rules hide or show entries, then tidies separators and
 * submenus. It follows pointers found in the maps without testing each one, so criaMenus and
 * criaToolbar must have run before it.
 */
#include "app/frmMain.h"
#include "app/frmMainApoio.h"

#include "core/Sessao.h"
#include "payroll/TabelasIRS.h"
#include "payroll/frmImportarIRS.h"
#include "payroll/frmImportarIRS2S.h"
#include "platform/db/DbConnection.h"
#include "shell/Cls2004Ano.h"
#include "shell/Cls2004Menus.h"
#include "shell/MenuArray.h"
#include "shell/frmLogo.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

// The main window's menus and toolbar, built from the menu table, and the menu adjustment that runs after every
// change of user, company or year.

using namespace frmMainApoio;

namespace {
const QString kTituloConfigMenus = QStringLiteral("Configuração de menus");
} // namespace

// ---------------------------------------------------------------- building

MenuArray *frmMain::criaArray(const QString &nome, QMenu *menu) {
  // Builds one indexed array and, through recursion, the submenus below it. The array is filed
  // under its name, which is how item and mostraItem reach its entries later.
  auto *arr = new MenuArray(nome, menu, this);
  m_arrays.insert(nome, arr);
  // The array reports only an index, so the lambda adds the name; the pair identifies the entry
  // for clicaMenu.
  connect(arr, &MenuArray::clicado, this, [this, nome](int i) { clicaMenu(nome, i); });
  const MenuTabela::Array *def = MenuTabela::array(nome);
  if (!def) { // a user array: only its separator
    // The separator starts hidden, so an array with nothing loaded shows no stray line.
    QAction *s = arr->carrega(QStringLiteral("-"));
    s->setVisible(false);
    return arr;
  }
  for (const MenuTabela::Entrada &d : def->itens) {
    // Empty entries fill the gaps in the table so that an entry's position equals its index. With
    // indices 0 and 3, two fillers go in at 1 and 2 before the second real entry. This needs the
    // table in ascending order: an index already passed would simply land at the next free
    // position.
    while (arr->count() < d.indice)
      arr->carrega(QString());
    if (d.modo == Modo::Submenu) {
      const QString sub = QString::fromLatin1(d.alvo);
      auto *m = new QMenu(menu);
      m->setObjectName(sub + QStringLiteral("Menu"));
      arr->carregaSubmenu(QString::fromUtf8(d.caption), m);
      // A submenu whose name has no table definition still goes to criaArray, which gives it an
      // array holding just the hidden separator.
      const MenuTabela::Array *filho = MenuTabela::array(sub);
      if (filho && filho->unicos)
        criaUnicos(*filho, m);
      else
        criaArray(sub, m);
    } else {
      arr->carrega(QString::fromUtf8(d.caption));
    }
  }
  return arr;
}

// Builds a menu whose entries are found by their own name instead of by array and index.
// Separators get an object name but stay out of m_singles, so item cannot return them.
void frmMain::criaUnicos(const MenuTabela::Array &def, QMenu *menu) {
  for (const MenuTabela::Entrada &d : def.itens) {
    QAction *a = d.modo == Modo::Separador ? menu->addSeparator() : menu->addAction(QString::fromUtf8(d.caption));
    a->setObjectName(QString::fromLatin1(d.nome));
    if (d.modo == Modo::Separador)
      continue;
    m_singles.insert(a->objectName(), a);
    // The lambda keeps a pointer into the menu table, not a copy, so the table's entries must stay
    // in place for as long as the action exists.
    connect(a, &QAction::triggered, this, [this, e = &d] { executa(*e); });
  }
}

void frmMain::criaMenus() {
  for (const MenuTabela::Topo &t : MenuTabela::topos()) {
    QMenu *m = menuBar()->addMenu(QString::fromUtf8(t.caption));
    m->setObjectName(QString::fromLatin1(t.nome));
    m->menuAction()->setObjectName(QString::fromLatin1(t.nome));
    m_topos.insert(m->objectName(), m);
    // The table decides the kind of menu: named single entries or an indexed array. A missing
    // definition takes the indexed path.
    const MenuTabela::Array *def = MenuTabela::array(QString::fromLatin1(t.array));
    if (def && def->unicos)
      criaUnicos(*def, m);
    else
      criaArray(QString::fromLatin1(t.array), m);
  }
  // Hidden until the menu adjustment finds a use for them.
  for (const MenuTabela::Array &a : MenuTabela::arrays())
    for (const MenuTabela::Entrada &e : a.itens)
      if (e.ocultoInicio)
        mostraItem(QString::fromLatin1(a.nome), e.indice, false);

  // Every window the menus, the toolbar and the commands open demands, when
  // it opens, what its entries demand.
  MenuTabela::declaraExigencias();

  // The lookup works only after the loop above has filed the top menus. The window list is
  // refreshed each time this menu is about to open.
  m_menuJanela = menuTopo(QStringLiteral("mnuWindow"));
  connect(m_menuJanela, &QMenu::aboutToShow, this, &frmMain::listaJanelas);
}

void frmMain::criaToolbar() {
  m_tbar = addToolBar(QStringLiteral("TBar"));
  m_tbar->setObjectName(QStringLiteral("TBar"));
  m_tbar->setMovable(false);
  // The picture of each button, by its key.
  const QHash<QString, QStyle::StandardPixmap> icones = {{QStringLiteral("EMPRESA"), QStyle::SP_DirHomeIcon},
                                                         {QStringLiteral("ANO"), QStyle::SP_FileDialogDetailedView},
                                                         {QStringLiteral("PESSOA"), QStyle::SP_FileDialogContentsView},
                                                         {QStringLiteral("FALTAS"), QStyle::SP_MessageBoxWarning},
                                                         {QStringLiteral("FERIAS"), QStyle::SP_DialogYesButton},
                                                         {QStringLiteral("REM"), QStyle::SP_FileDialogListView},
                                                         {QStringLiteral("RECIBOS"), QStyle::SP_FileIcon},
                                                         {QStringLiteral("RECLASSIFICA"), QStyle::SP_BrowserReload},
                                                         {QStringLiteral("HELP"), QStyle::SP_DialogHelpButton},
                                                         {QStringLiteral("SAIR"), QStyle::SP_DialogCloseButton}};
  // Separators are filed by key like the buttons, which lets AjustaMenus show or hide them by
  // name.
  for (const MenuTabela::Entrada &b : MenuTabela::botoes()) {
    const QString chave = QString::fromLatin1(b.nome);
    QAction *a = nullptr;
    if (b.modo == Modo::Separador) {
      a = m_tbar->addSeparator();
    } else {
      const QString dica = QString::fromUtf8(b.caption);
      // A key with no picture in the map falls back to SP_CustomBase, so a new button in the table
      // still gets created.
      a = m_tbar->addAction(style()->standardIcon(icones.value(chave, QStyle::SP_CustomBase)), dica);
      a->setToolTip(dica);
      connect(a, &QAction::triggered, this, [this, chave] { clicaBotao(chave); });
    }
    a->setObjectName(chave);
    a->setData(chave);
    m_botoes.insert(chave, a);
  }
}

void frmMain::criaBarraEstado() {
  QStatusBar *barra = statusBar();
  barra->setObjectName(QStringLiteral("StatusBar1"));
  const struct {
    const char *chave, *texto, *dica;
    int esticar;
  } paineis[] = {{"DATA", "", "Data de Trabalho", 0},
                 {"MODULO", "Módulo", "", 1},
                 {"GRAF", "", "Uso de Gráficos", 0},
                 {"CAPS", "CAPS", "", 0},
                 {"NUM", "NUM", "", 0},
                 {"INS", "INS", "", 0},
                 {"OPERACAO", "Operação", "", 1}};
  for (const auto &p : paineis) {
    auto *l = new QLabel(QString::fromUtf8(p.texto), barra);
    l->setObjectName(QString::fromLatin1(p.chave));
    l->setToolTip(QString::fromUtf8(p.dica));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The stretch factor shares out spare width: the panels with 1 grow, those with 0 keep to
    // their content.
    barra->addPermanentWidget(l, p.esticar);
    m_paineis.insert(l->objectName(), l);
  }
  // The keyboard's states read off until a key tells them.
  for (const char *chave : {"CAPS", "NUM", "INS"})
    m_paineis.value(QString::fromLatin1(chave))->setEnabled(false);
}

MenuArray *frmMain::array(const QString &nome) const {
  return m_arrays.value(nome);
}

// Finds an entry in two ways. A negative index means the name stands alone, looked up first among
// the single entries and then among the top menus, so a single entry wins if both share a name.
// Otherwise the name is an array and the index a position in it. Unknown names give null.
QAction *frmMain::item(const QString &nome, int indice) const {
  if (indice < 0) {
    if (QAction *a = m_singles.value(nome))
      return a;
    if (QMenu *m = m_topos.value(nome))
      return m->menuAction();
    return nullptr;
  }
  MenuArray *a = array(nome);
  return a ? a->item(indice) : nullptr;
}

QAction *frmMain::botao(const QString &chave) const {
  return m_botoes.value(chave);
}

QMenu *frmMain::menuTopo(const QString &nome) const {
  return m_topos.value(nome);
}

QLabel *frmMain::Painel(const QString &chave) const {
  return m_paineis.value(chave);
}

void frmMain::mostraItem(const QString &nomeArray, int indice, bool visivel) {
  if (QAction *a = item(nomeArray, indice))
    a->setVisible(visivel);
}

// ---------------------------------------------------------------- menu adjustment

void frmMain::activaMenusTrabalho(bool activos) {
  for (const MenuTabela::Topo &t : MenuTabela::topos())
    if (t.trabalho)
      activaMenu(t.nome, activos);
}

void frmMain::activaMenu(const char *nome, bool activo) {
  // The menu widget keeps the flag whatever the entry's visibility (a hidden
  // action also reads as disabled).
  if (QMenu *m = menuTopo(QString::fromLatin1(nome))) {
    m->setEnabled(activo);
    m->menuAction()->setEnabled(activo);
  }
}

// Reads the flag on the menu widget that activaMenu sets; an unknown menu counts as inactive.
bool frmMain::MenuActivo(const QString &nome) const {
  QMenu *m = menuTopo(nome);
  return m && m->isEnabled();
}

// The order matters: the work menus are enabled and shown first, so that whatever the table hides
// afterwards stays hidden, and separators and submenus are settled only once the entries have
// their visibility. The state is read once, so the table and tidying steps judge the same user,
// company and year.
void frmMain::AjustaMenus(bool naoUsado) {
  Q_UNUSED(naoUsado);
  const Estado e = estado();
  auto mostraBotao = [this](const char *chave, bool v) {
    if (QAction *b = botao(QString::fromLatin1(chave)))
      b->setVisible(v);
  };

  // 1-3: the work menus enabled, the user menus rebuilt, the work menus shown.
  activaMenusTrabalho(true);
  IniciarMenusDinamicos();
  CarregarMenusEcras();
  CarregarMenusListagens();
  for (const MenuTabela::Topo &t : MenuTabela::topos())
    if (t.trabalho)
      item(QString::fromLatin1(t.nome))->setVisible(true);

  // 4-6: every menu, entry and button of the menu table that depends on the
  // user, the connection, the company or the year.
  ajustaPelaTabela(e);

  // 7: the toolbar separators follow the buttons around them.
  auto visivel = [this](const char *chave) { return botao(QString::fromLatin1(chave))->isVisible(); };
  // Each separator shows if at least one button of its group does: with EMPRESA hidden and ANO
  // shown, SP0 stays. The keys tested here must exist among the buttons, as the lookup result is
  // used directly.
  mostraBotao("SP0", visivel("EMPRESA") || visivel("ANO"));
  mostraBotao("SP1", visivel("PESSOA") || visivel("FALTAS") || visivel("FERIAS") || visivel("REM"));
  mostraBotao("SP2", visivel("RECIBOS"));
  mostraBotao("SP3", visivel("RECLASSIFICA"));

  // 8: every menu and submenu tidied.
  configuraMenus(e);

  // 9 and 10: backup age, automatic updates and alerts.
  verificaBackup(e);
  actualizacoesEAlertas(e);

  // 11: the year label and the year's IRS tables.
  m_logo->setAno(e.Ano);
  // A registered service replaces the built-in check entirely; the two never both run.
  if (servicos().verificaTabelasIRS)
    servicos().verificaTabelasIRS(this);
  else
    verificaTabelasIRS(e);
}

// Checks the chosen year's tables on a connection of its own and opens an import window when they
// are not current.
void frmMain::verificaTabelasIRS(const Estado &e) {
  // Only with no year chosen is nothing checked: a year whose database did
  // not answer is told here as well.
  if (e.Ano.isEmpty() || e.Ano == Cls2004Ano::AnoConfiguracao())
    return;
  const int ano = int(numeroInicial(e.Ano));
  const QString titulo = QStringLiteral("VERIFICAÇÃO DE TABELAS DE IRS");
  QString erro;
  TabelasIRS::Verificacao v;
  auto cn = abreLigacao(Sessao::atual().LigacaoAno, &erro);
  // The connection is tested first, so the check never runs without one. Both calls report through
  // the same text, and the message shows whichever failed.
  if (!cn || !TabelasIRS::VerificaTabelasIRS(*cn, ano, Sessao::atual().DataTrabalho, v, erro)) {
    mostraErro(titulo, 0, erro);
    return;
  }
  if (v.atual)
    return;
  // The import window of the year's kind of tables, on this connection.
  if (v.modeloAntigo) {
    frmImportarIRS::Abre(*cn, this);
  } else {
    // The window receives a bare pointer to the connection, which cn still owns; exec blocks until
    // the window closes, so the connection outlives its use.
    frmImportarIRS2S importacao(cn.get(), ano, QString(), this);
    importacao.exec();
  }
}

// Applies the table's visibility rules to top menus, array entries and buttons. A rule may give no
// answer, and then the item keeps the visibility it already had.
void frmMain::ajustaPelaTabela(const Estado &e) {
  const Direitos::Factos f = e.factos();
  const int ano = int(numeroInicial(e.Ano));
  for (const MenuTabela::Topo &t : MenuTabela::topos()) {
    // A top menu carries only a rule, so it is wrapped in a temporary entry to be judged by the
    // same function as the others.
    MenuTabela::Entrada menu;
    menu.vista = t.vista;
    if (const auto v = MenuTabela::visivel(menu, f, ano))
      item(QString::fromLatin1(t.nome))->setVisible(*v);
  }
  for (const MenuTabela::Array &a : MenuTabela::arrays()) {
    // Arrays of single entries are filed by entry name, not by array and index, so mostraItem
    // could not find them this way.
    if (a.unicos)
      continue;
    for (const MenuTabela::Entrada &d : a.itens)
      if (const auto v = MenuTabela::visivel(d, f, ano))
        mostraItem(QString::fromLatin1(a.nome), d.indice, *v);
  }
  for (const MenuTabela::Entrada &b : MenuTabela::botoes())
    if (const auto v = MenuTabela::visivel(b, f, ano))
      botao(QString::fromLatin1(b.nome))->setVisible(*v);
}

// Tidies each listed menu in turn. A failure is reported and the loop moves on, so one bad menu
// does not stop the rest.
void frmMain::configuraMenus(const Estado &e) {
  const Direitos::Factos f = e.factos();
  const int ano = int(numeroInicial(e.Ano));
  for (const MenuTabela::Arrumacao &l : MenuTabela::arrumacao()) {
    QAction *entrada = item(QString::fromLatin1(l.entrada), l.indice);
    Cls2004Menus fora;
    fora.setTopoMenu(entrada);
    fora.setSubMenu(array(QString::fromLatin1(l.array)));
    if (!fora.ActivaSeparadores()) {
      falhaMenus(fora, false);
      continue;
    }
    // A gate that answers no hides the whole menu and skips its submenus; one with no answer
    // leaves the visibility alone and the tidying continues.
    if (const auto v = MenuTabela::visivel(l.portao, f, ano)) {
      entrada->setVisible(*v);
      if (!*v)
        continue;
    }
    // Submenus go first because arrumaSubmenu may show or switch off their entries in this menu,
    // and the parent is then tidied with that outcome.
    for (const MenuTabela::Submenu &s : l.submenus)
      arrumaSubmenu(item(QString::fromLatin1(l.array), s.indice), s, f, ano);
    if (!fora.ConfigurarMenu())
      falhaMenus(fora, false);
  }
}

// Tidies one submenu in one of three ways: only if its entry is already visible, opened because
// its gate allows it, or switched off. Unlike in configuraMenus, a gate with no answer counts as a
// yes here.
void frmMain::arrumaSubmenu(QAction *pai, const MenuTabela::Submenu &s, const Direitos::Factos &f, int ano) {
  Cls2004Menus in;
  in.setTopoMenu(pai);
  in.setSubMenu(array(QString::fromLatin1(s.array)));
  bool ok = true;
  if (s.soSeVisivel) {
    // Separators are handled even when the entry is hidden; only the tidying itself depends on
    // visibility.
    ok = in.ActivaSeparadores();
    if (ok && pai->isVisible())
      ok = in.ConfigurarMenu();
  } else if (MenuTabela::visivel(s.portao, f, ano).value_or(true)) {
    // Some captions depend on the country of the installation, so they are set before the submenu
    // is shown.
    const QString pais = Sessao::atual().PaisInstalacao;
    for (const MenuTabela::LegendaPais &l : s.legendas)
      MenuArray::setCaption(item(QString::fromLatin1(l.array), l.indice), MenuTabela::legenda(l, pais));
    ok = in.ActivaSeparadores();
    if (ok) {
      pai->setVisible(true);
      ok = in.ConfigurarMenu();
    }
  } else {
    in.DesligaMenuTopo();
  }
  if (!ok)
    falhaMenus(in, s.falhaInformativa);
}

void frmMain::falhaMenus(const Cls2004Menus &m, bool informativa) {
  // Informative failures use message kind 1 with no title of their own; the others use kind 4
  // under the menu configuration title.
  if (informativa)
    aviso(this, m.MsgErro(), 1);
  else
    aviso(this, m.MsgErro(), 4, kTituloConfigMenus);
}

void frmMain::actualizacoesEAlertas(const Estado &e) {
  const Sessao &s = Sessao::atual();
  // Passed on to the alert check: 0 without an application connection, 2 with one, even if an
  // update failed.
  int uso = 0;
  if (e.AppLigacao) {
    QString msg;
    // A failed update is told under the standard message title, and the adjustment goes on.
    if (servicos().actualizacaoSS && !servicos().actualizacaoSS(s.LigacaoAno, s.TempoLigacao, msg))
      aviso(this, msg, 4);
    // Cleared so that text from the first update cannot reappear in a message about the second.
    msg.clear();
    // The year is compared as text, which matches numeric order for four-digit years: "2022" is
    // skipped, "2024" passes, and an empty year sorts below and is skipped too.
    if (e.Ano >= QLatin1String("2023") && servicos().novasTabelasIRS &&
        !servicos().novasTabelasIRS(s.LigacaoAno, s.TempoLigacao, msg))
      aviso(this, msg, 4);
    uso = 2;
  }
  QString msg;
  // The alert check runs with or without a connection, through the registered service if there is
  // one and otherwise through the window's own VerificaAlertas.
  const bool verificou = servicos().verificaAlertas
                             ? servicos().verificaAlertas(*this, uso, e.Codigo, s.DataTrabalho, msg)
                             : VerificaAlertas(uso, e.Codigo, s.DataTrabalho, msg);
  if (!verificou)
    aviso(this, msg, 1);
}
