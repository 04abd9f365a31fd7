// The record window's modes: the keys, buttons and inputs each card mode
// enables, and the toolbar keys each face and list enables.
#include "RecordWindow.h"

#include "ConstrutorFicha.h"
#include "GrelhaDetalhe.h"
#include "JanelaPrincipal.h"
#include "RecordWindowInterno.h"
#include "core/RotinasMensagem.h"
#include "platform/grid/LayoutGrid.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <algorithm>

using namespace RecordWindowInterno;

QAction *RecordWindow::Tecla(const QString &chave) const {
  return m_TBar ? m_TBar->findChild<QAction *>(chave) : nullptr;
}

void RecordWindow::DefineModo(EstadoFicha::Modo modo) {
  precisaFicha();
  using M = EstadoFicha::Modo;
  switch (modo) {
  case M::Consulta:
    m_estado.mostrado();
    break;
  case M::Insercao:
    m_estado.novo();
    break;
  case M::NovoComCodigo:
    m_estado.novoComCodigo();
    break;
  case M::Alterada:
    m_estado.alteraDados();
    break;
  case M::CodigoEscrito:
    m_estado.alteraCodigo();
    break;
  case M::MudaCodigo:
    m_estado.comecaMudarCodigo();
    break;
  case M::Nenhum:
    break;
  }
  aplicaModo(m_estado.modo());
}

// The keys, buttons and inputs of a mode; applied only when the mode changes.
void RecordWindow::aplicaModo(EstadoFicha::Modo m) {
  using M = EstadoFicha::Modo;
  static const char *const nomes[] = {
      "", "Alterar Ficha", "Alterar Código", "Consulta Ficha", "Inserir Ficha", "Modificar Código", ""};
  const int modo = int(m);
  const bool muda = modo != m_modoAplicado;
  m_modoAplicado = modo;
  if (muda && modo >= 1 && modo <= 6) {
    // Gravar, Anular, Eliminar, Novo per mode; Sair is always on.
    static const bool teclas[7][4] = {{},
                                      {true, true, false, false},
                                      {true, true, false, false},
                                      {false, false, true, true},
                                      {false, true, false, false},
                                      {false, false, false, false},
                                      {true, true, false, false}};
    static const char *const chaves[] = {"GRAVAR", "ANULAR", "ELIMINAR", "NOVO"};
    for (int i = 0; i < 4; ++i) {
      // Mode 6 saves only a new record.
      const bool on = teclas[modo][i] && (i != 0 || m != M::NovoComCodigo || m_estado.emInsercao());
      if (QAction *a = Tecla(QString::fromLatin1(chaves[i])))
        a->setEnabled(on);
      m_botao[i]->setEnabled(on);
    }
    if (QAction *a = Tecla(QStringLiteral("SAIR")))
      a->setEnabled(true);
    m_botao[4]->setEnabled(true);
    switch (m) {
    case M::Alterada:
      m_EcrCodigo->setEnabled(false);
      m_EcrCodigo->setFrame(false);
      break;
    case M::MudaCodigo:
    case M::Insercao:
      ActivaCamposFicha(false);
      if (m == M::Insercao) {
        m_EcrCodigo->setEnabled(true);
        m_EcrCodigo->setFrame(true);
      }
      break;
    case M::Consulta:
    case M::NovoComCodigo:
      ActivaCamposFicha(true);
      m_EcrCodigo->setEnabled(true);
      m_EcrCodigo->setFrame(true);
      break;
    case M::CodigoEscrito:
      ActivaCamposFicha(true);
      break;
    case M::Nenhum:
      break;
    }
    if (m_cfg.comp.separadoresPorModo && m_pastas) {
      // A blank card waiting for its code, or a code being changed: the first
      // tab alone, the tabs closed; every other mode opens them on the tab shown.
      const bool fechados = m == M::Insercao || m == M::MudaCodigo;
      if (fechados)
        m_pastas->setCurrentIndex(0);
      if (m_cfg.comp.separadoresSoBarra)
        m_pastas->tabBar()->setEnabled(!fechados);
      else
        m_pastas->setEnabled(!fechados);
    }
    m_imgStatus->setVisible(m == M::Alterada || m == M::MudaCodigo || m == M::CodigoEscrito);
    if (m != M::NovoComCodigo && m_cfg.comp.textoOperacaoDosModos)
      m_TextoOperacao = QString::fromUtf8(nomes[modo]);
    if ((m == M::Consulta || m_cfg.comp.fichaSobreLista) && m_estado.naFicha())
      ActivaBotoesGrelha();
    // Detail lists are open only while the card holds no unsaved change: a
    // record shown (the table windows: while neither "&Gravar" nor "&Anular"
    // is on, a code being typed too).
    const bool livre = m_cfg.comp.barraTabela ? !m_botao[0]->isEnabled() && !m_botao[1]->isEnabled() : m == M::Consulta;
    for (int i = 0; i < m_detalhes.size(); ++i)
      if (m_cfg.detalhes.at(i).soEmConsulta)
        if (QWidget *q = m_detalhes.at(i)->Grelha()->parentWidget(); q && q != m_pastas)
          q->setEnabled(livre);
    m_cfg.modoDefinido(*this, m);
  }
  poeEstado(QStringLiteral("OPERACAO"), m_TextoOperacao);
}

// A field's colours for its state (Comportamento::coresPorEstado), in every colour group, so that a locked
// box shows them too; its caption with it.
void RecordWindow::coresDoEstado(QWidget *c, bool activo) {
  const QPalette sistema = QApplication::palette();
  const bool caixa = qobject_cast<QLineEdit *>(c) || qobject_cast<QPlainTextEdit *>(c) ||
                     qobject_cast<QComboBox *>(c) ||
                     (qobject_cast<QAbstractSpinBox *>(c) && !qobject_cast<QDateTimeEdit *>(c));
  if (caixa) {
    QPalette p = c->palette();
    p.setColor(QPalette::Base, sistema.color(QPalette::Active, activo ? QPalette::Base : QPalette::Button));
    p.setColor(QPalette::Text, sistema.color(QPalette::Active, activo ? QPalette::ButtonText : QPalette::Dark));
    p.setColor(QPalette::Button, sistema.color(QPalette::Active, activo ? QPalette::Base : QPalette::Button));
    p.setColor(QPalette::ButtonText, sistema.color(QPalette::Active, activo ? QPalette::ButtonText : QPalette::Dark));
    c->setPalette(p);
  } else if (auto *data = qobject_cast<QDateTimeEdit *>(c); data && m_cfg.comp.coresNasDatas) {
    // A date box: its background alone, and its calendar's.
    const QColor fundo = sistema.color(QPalette::Active, activo ? QPalette::Base : QPalette::Button);
    QPalette p = data->palette();
    p.setColor(QPalette::Base, fundo);
    if (m_cfg.comp.coresNasDatasTexto)
      p.setColor(QPalette::Text, sistema.color(QPalette::Active, activo ? QPalette::ButtonText : QPalette::Dark));
    data->setPalette(p);
    if (QCalendarWidget *calendario = data->calendarPopup() ? data->calendarWidget() : nullptr) {
      QPalette pc = calendario->palette();
      pc.setColor(QPalette::Base, fundo);
      calendario->setPalette(pc);
    }
  }
  if (QLabel *rotulo = m_cfg.comp.coresNasLegendas ? ConstrutorFicha::Legenda(c) : nullptr) {
    QPalette p = rotulo->palette();
    p.setColor(QPalette::WindowText, sistema.color(QPalette::Active, activo ? QPalette::ButtonText : QPalette::Dark));
    rotulo->setPalette(p);
  }
}

void RecordWindow::ActivaCamposFicha(bool activo) {
  m_camposActivos = activo;
  for (QWidget *c : CamposFicha(true)) {
    c->setEnabled(activo);
    if (m_cfg.comp.coresPorEstado)
      coresDoEstado(c, activo);
  }
  // A field enabled only while its condition holds stays disabled without it
  // (one that follows the modes whatever its condition keeps what they gave it).
  aplicaComportamento(nullptr, true);
}

namespace {

// The table windows' bar holds the views of the card's lists beside the
// list's: none on the list face; on a card with a detail tab the one of the
// list in view (a tab without one keeps those shown, and the first list's
// stands, off, from the switch to the card on); on a card without one those
// of its lines, always.
void mostraVistasDetalhes(QToolBar &barra, const QVector<GrelhaDetalhe *> &detalhes, bool naFicha, bool temDetalhes,
                          GrelhaDetalhe *visivel) {
  QAction *primeira = nullptr;
  bool alguma = false;
  for (QAction *a : barra.actions())
    for (GrelhaDetalhe *d : detalhes)
      if (barra.widgetForAction(a) == d->Vistas()) {
        if (visivel || !naFicha || !temDetalhes)
          a->setVisible(naFicha && (!temDetalhes || d == visivel));
        primeira = primeira ? primeira : a;
        alguma = alguma || a->isVisible();
      }
  if (naFicha && temDetalhes && !visivel && primeira && !alguma) {
    primeira->setEnabled(false);
    primeira->setVisible(true);
  }
}

// A views box on the bar sits there through its action, which hands the box
// its own state at every change of the action (a show or hide included): the
// action takes the box's state too.
void activaNaBarra(QToolBar *barra, QWidget *caixa, bool on) {
  if (barra)
    for (QAction *a : barra->actions())
      if (barra->widgetForAction(a) == caixa)
        a->setEnabled(on);
  caixa->setEnabled(on);
}

// The detail lists' views boxes on the bar beside the list's: shown while the
// card shows, on only for the list in view (with saved views, or always).
// In the place of the list's (noLugar): the card hides the list's and has
// the detail lists' on whichever tab shows.
void vistasDetalheNaFicha(QToolBar &barra, const QVector<GrelhaDetalhe *> &detalhes, bool naFicha,
                          const GrelhaDetalhe *naVista, bool semVistas, bool noLugar) {
  QAction *vistasLista = noLugar ? barra.findChild<QAction *>(QStringLiteral("COMBO")) : nullptr;
  for (GrelhaDetalhe *d : detalhes)
    for (QAction *a : barra.actions())
      if (barra.widgetForAction(a) == d->Vistas()) {
        a->setVisible(naFicha);
        activaNaBarra(&barra, d->Vistas(), noLugar ? naFicha : d == naVista && (semVistas || d->Vistas()->count() > 0));
      }
  if (vistasLista && !detalhes.isEmpty())
    vistasLista->setVisible(!naFicha);
}

// A detail list of its own: on a tab after the first (the first holds the
// record's lines under its fields), or declared as one wherever it stands.
bool temPastaDetalhes(const RecordWindowConfig &c) {
  return std::any_of(c.detalhes.cbegin(), c.detalhes.cend(),
                     [&c](const DetalheFicha &d) { return d.listaPropria || c.ficha.pastas.indexOf(d.pasta) > 0; });
}

} // namespace

// The list under the card (fichaSobreLista): its tools while the card holds no change.
void RecordWindow::activaListaSobFicha(bool linhas) {
  auto poe = [this](const char *chave, bool on) {
    if (QAction *a = Tecla(QString::fromLatin1(chave)))
      a->setEnabled(on);
  };
  const bool livre = listaActiva();
  poe("LISTAR", false);
  poe("FICHA", false);
  for (const char *k : {"LISTAR", "FICHA"})
    if (QAction *a = Tecla(QString::fromLatin1(k)))
      a->setVisible(false);
  poe("REFRESCAR", livre);
  for (const char *k : kFerramentas)
    poe(k, livre && linhas);
  poe("FILTRAR", livre);
  poe("OPGRELHA", livre && (linhas || m_cfg.comp.ferramentasEmMenu));
  poe("PREVIEW", livre && linhas);
  poe("IMPRIMIR", livre && linhas);
  poe("LAYOUT", livre);
  activaNaBarra(m_TBar, m_cbViews, livre && m_cbViews->count() > 0);
  poe("NOVO", livre);
  m_botao[3]->setEnabled(livre);
  const bool guardado = livre && linhas && !m_estado.emInsercao();
  poe("ELIMINAR", guardado);
  m_botao[2]->setEnabled(guardado);
}

void RecordWindow::ActivaBotoesGrelha() {
  const bool linhas = m_GridDados->rowCount() > 0;
  auto poe = [this](const char *chave, bool on) {
    if (QAction *a = Tecla(QString::fromLatin1(chave)))
      a->setEnabled(on);
  };
  auto poeVistas = [this](bool on) { activaNaBarra(m_TBar, m_cbViews, on); };
  const bool temDetalhes = !m_cfg.comp.barraTabela || temPastaDetalhes(m_cfg);
  const bool moves = linhas || m_cfg.comp.moveSempreActivos;
  for (const char *k : kMove)
    poe(k, moves);
  if (m_cfg.comp.fichaSobreLista) {
    activaListaSobFicha(linhas);
  } else if (m_estado.naFicha()) {
    poe("LISTAR", true);
    poe("FICHA", false);
    const bool ficam = m_cfg.comp.teclasListaFicamNaFicha;
    if (!ficam)
      poe("REFRESCAR", false);
    for (const char *k : kFerramentas)
      if (!ficam || qstrcmp(k, "FILTRAR") == 0)
        poe(k, false);
    poe("OPGRELHA", false);
    // A card with detail lists prints and re-reads the one shown while it holds no unsaved change.
    bool detalhe = false;
    for (const DetalheFicha &d : m_cfg.detalhes)
      detalhe = detalhe || d.imprimivel;
    // (The table windows' bar prints the list in view in any mode.)
    detalhe = detalhe && (m_estado.modo() == EstadoFicha::Modo::Consulta || m_cfg.comp.barraTabela);
    // The table windows' tools work on a card's lists only where it has a detail tab.
    GrelhaDetalhe *mostrado = m_cfg.comp.ferramentasNoDetalhe && temDetalhes ? detalheVisivel() : nullptr;
    if (m_cfg.comp.ferramentasNoDetalhe)
      detalhe = detalhe && (mostrado || (temDetalhes && detalheDaBarra()));
    if (!ficam) {
      poe("PREVIEW", detalhe);
      poe("IMPRIMIR", detalhe);
      poe("REFRESCAR", detalhe);
    }
    poe("LAYOUT", false);
    poeVistas(false);
    // The table windows' bar: the list's views box gives way on a card with a detail tab.
    if (QAction *vistas = Tecla(QStringLiteral("COMBO"));
        vistas && (m_cfg.comp.barraTabela || (m_cfg.comp.vistasListaOcultasNaFicha && mostrado)))
      vistas->setVisible(!temDetalhes);
    if (QAction *vistas = Tecla(QStringLiteral("COMBO")); vistas && m_cfg.comp.vistasListaSoNaLista)
      vistas->setVisible(false);
    if (mostrado) {
      // The tab of a detail list: its search, filter, views and moves (and, on
      // the table windows' bar, the columns, group box and order of its drop-down).
      for (const char *k : {"PROCURAR", "FILTRAR", "LAYOUT", "OPGRELHA"})
        poe(k, true);
      if (m_cfg.comp.barraTabela)
        for (const char *k : kFerramentas)
          poe(k, true);
      activaNaBarra(m_TBar, mostrado->Vistas(), m_cfg.comp.vistasDetalheActivas || mostrado->Vistas()->count() > 0);
      if ((m_cfg.comp.moveNoDetalheEmQuadro || detalheNaPasta()) && !m_cfg.comp.moveNosRegistos &&
          !m_cfg.comp.moveActivosNoDetalhe)
        for (const char *k : kMove)
          poe(k, mostrado->Grelha()->rowCount() > 0);
    }
    poe("ELIMINAR", (linhas || m_cfg.comp.eliminarTeclaFichaSemLinhas) &&
                        (m_cfg.comp.eliminarTeclaFichaPelasLinhas || m_estado.modo() == EstadoFicha::Modo::Consulta));
    m_botao[2]->setEnabled((linhas || m_cfg.comp.eliminarFichaSemLinhas) &&
                           m_estado.modo() == EstadoFicha::Modo::Consulta);
  } else {
    const bool daFicha = m_cfg.comp.accoesDaFichaNaLista && m_estado.modo() != EstadoFicha::Modo::Nenhum;
    if (!daFicha) {
      poe("GRAVAR", false);
      poe("ANULAR", false);
    }
    poe("LISTAR", false);
    poe("FICHA", true);
    poe("REFRESCAR", true);
    if (!daFicha)
      poe("NOVO", true);
    const bool comLinhas = linhas || m_cfg.comp.teclasListaVazia;
    if (!daFicha) {
      if (m_cfg.comp.eliminarPelaColuna.isEmpty())
        poe("ELIMINAR", comLinhas);
      else if (ValorColunaLista(m_cfg.comp.eliminarPelaColuna).toLongLong() > 0)
        poe("ELIMINAR", true);
    }
    const bool ferramentas = comLinhas || m_cfg.comp.ferramentasListaVazia;
    for (const char *k : kFerramentas)
      poe(k, ferramentas);
    poe("PREVIEW", ferramentas);
    poe("IMPRIMIR", ferramentas);
    // A filter or a view that leaves no row can still be changed or left.
    poe("FILTRAR", true);
    const bool soComLinhas = m_cfg.comp.ferramentasSoComLinhas;
    poe("OPGRELHA", linhas || (!soComLinhas && (m_cfg.comp.ferramentasEmMenu || m_cfg.comp.barraTabela ||
                                                m_cfg.comp.menuGrelhaListaVazia)));
    poe("LAYOUT", linhas || !soComLinhas);
    poeVistas(
        !m_vistasListaFora &&
        (m_cbViews->count() > 0 || m_cfg.comp.vistasListaActivas || (m_cfg.comp.vistasListaComLinhas && linhas)) &&
        (linhas || !soComLinhas) && (linhas || !m_cfg.comp.vistasListaSoComLinhas));
    if (QAction *vistas = Tecla(QStringLiteral("COMBO")))
      vistas->setVisible(!m_vistasListaFora);
  }
  // A drop-down that is on only with the list's rows leaves its items as they are: always on.
  if (m_cfg.comp.ferramentasSoComLinhas && m_cfg.comp.ferramentasEmMenu)
    for (const char *k : kFerramentas)
      poe(k, true);
  poe("HELP", true);
  poe("SAIR", true);
  if (m_cfg.comp.barraTabela)
    mostraVistasDetalhes(*m_TBar, m_detalhes, m_estado.naFicha(), temDetalhes,
                         m_estado.naFicha() && temDetalhes ? detalheVisivel() : nullptr);
  if (m_cfg.comp.vistasDetalheNaBarra && !m_cfg.comp.barraTabela && m_cfg.comp.ferramentasNoDetalhe)
    vistasDetalheNaFicha(*m_TBar, m_detalhes, m_estado.naFicha(), m_estado.naFicha() ? detalheVisivel() : nullptr,
                         m_cfg.comp.vistasDetalheActivas, m_cfg.comp.vistasDetalheNoLugarDaLista && !m_vistasListaFora);
  // The table windows' bar (and a register that asks) shows only the key to the other face.
  if ((m_cfg.comp.barraTabela || m_cfg.comp.soTeclaOutraFace) && !m_cfg.comp.fichaSobreLista)
    for (const char *k : {"FICHA", "LISTAR"})
      if (QAction *a = Tecla(QString::fromLatin1(k)))
        a->setVisible(m_estado.naFicha() == (k[0] == 'L'));
  if (m_cfg.botoesDefinidos)
    m_cfg.botoesDefinidos(*this);
}

// After "&Anular": the list grid, where the window says so, else the control its focus table gives.
void RecordWindow::focaAposAnular() {
  if (m_cfg.comp.anularFocaLista)
    m_GridDados->tableView()->setFocus();
  else
    focaApos(m_cfg.focos.anular);
}

QString RecordWindow::TextoSoSupervisores() {
  return QStringLiteral("Operação reservada para supervisores.");
}

QString RecordWindow::TituloSoSupervisores() {
  // The maker's name, whatever the application's title.
  return QStringLiteral("Corvalume - Zeruvido de Informação Lda");
}

QString RecordWindow::TextoEliminarPorImplementar() {
  return QStringLiteral("ROTINA NÃO IMPLEMENTADA");
}

// The pattern's own delete authorisation, where the window brings none: every delete of a list with rows is
// refused under a stop over the main window, before any question; the clerk goes on where he asked it.
bool RecordWindow::eliminacaoPorImplementar() {
  if (!m_cfg.comp.eliminarPorImplementar || m_cfg.podeEliminar || m_GridDados->rowCount() == 0)
    return false;
  CV2004RotinasBase::Mensagem(TextoEliminarPorImplementar(), TituloSoSupervisores(), 4, 0, JanelaPrincipal::atual());
  if (m_estado.naFicha())
    m_EcrCodigo->setFocus();
  else
    m_GridDados->tableView()->setFocus();
  return true;
}
