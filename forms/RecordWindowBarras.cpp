// The record window's two bars: the toolbar of keys (the grid tools in one
// drop-down key when the register asks) and the side bar of groups and items.
#include "RecordWindow.h"

#include "RecordWindowInterno.h"
#include "TeclasBarra.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/IconesTeclas.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace RecordWindowInterno;

namespace {

// The drop-down key OPGRELHA that holds grid tools; its menu is filled by the caller.
QMenu *menuGrelha(QToolBar *barra, const QString &dica, bool pelaSeta) {
  auto *botao = new QToolButton(barra);
  botao->setObjectName(QStringLiteral("OPGRELHA"));
  botao->setToolTip(dica);
  botao->setText(dica);
  botao->setPopupMode(pelaSeta ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
  botao->setIcon(IconesTeclas::Icone(QStringLiteral("OPGRELHA")));
  botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
  botao->setIconSize(barra->iconSize());
  auto *menu = new QMenu(botao);
  botao->setMenu(menu);
  barra->addWidget(botao)->setObjectName(QStringLiteral("OPGRELHA"));
  return menu;
}

} // namespace

QAction *RecordWindow::teclaBarra(const QString &chave, const QString &dica) {
  QAction *a = new QAction(dica, m_TBar);
  a->setObjectName(chave);
  a->setToolTip(dica);
  a->setIcon(IconesTeclas::Icone(chave));
  connect(a, &QAction::triggered, this, [this, chave] { Accao(chave); });
  return a;
}

void RecordWindow::constroiBarraTeclas(QVBoxLayout *principal) {
  m_TBar = new QToolBar(this);
  m_TBar->setObjectName(QStringLiteral("TBar"));
  // Pictures with the caption as tool tip: every key fits a 1 024-pixel window.
  m_TBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_TBar->setIconSize(QSize(22, 22));
  const bool tabela = m_cfg.comp.barraTabela;
  const bool propria = !m_cfg.barraPropria.empty();
  QMenu *menuFerramentas = nullptr;
  // Where the groups are asked for, the keys folded into the drop-down leave one separator between their neighbours.
  bool aposSeparador = true;
  for (const TeclasBarra::Tecla &t : propria  ? m_cfg.barraPropria
                                     : tabela ? TeclasBarra::BarraTabela()
                                              : TeclasBarra::Todas({}, m_cfg.comp.separadoresBarra)) {
    const QString chave = QString::fromLatin1(t.chave);
    if (chave.isEmpty()) {
      if (!(m_cfg.comp.separadoresBarra && aposSeparador))
        m_TBar->addSeparator();
      aposSeparador = true;
      continue;
    }
    if (!m_cfg.comp.ferramentasEmMenu || propria ||
        std::none_of(std::begin(kFerramentas), std::end(kFerramentas),
                     [&](const char *k) { return chave == QLatin1String(k); }) ||
        !menuFerramentas)
      aposSeparador = false;
    if (m_cfg.comp.menuFerramentasNoGrupoSeguinte && m_cfg.comp.ferramentasEmMenu && !propria &&
        std::any_of(std::begin(kFerramentas), std::end(kFerramentas),
                    [&](const char *k) { return chave == QLatin1String(k); }))
      aposSeparador = true;
    if (chave == QLatin1String("COMBO")) {
      m_cbViews = new QComboBox(m_TBar);
      m_cbViews->setObjectName(QStringLiteral("cbViews"));
      if (m_cfg.larguraVistas > 0)
        m_cbViews->setFixedWidth(std::max(m_cfg.larguraVistas / 15, 1));
      else
        m_cbViews->setMinimumWidth(180);
      m_cbViews->setToolTip(QString::fromUtf8(t.dica));
      QAction *a = m_TBar->addWidget(m_cbViews);
      a->setObjectName(chave);
      continue;
    }
    if ((tabela || propria) && chave == QLatin1String("OPGRELHA")) {
      // "Configurar Lista": the columns, the group box, the groups and the order (or the window's own entries).
      QMenu *menu = menuGrelha(m_TBar, QString::fromUtf8(t.dica), m_cfg.comp.menuGrelhaPelaSeta);
      for (const TeclasBarra::Tecla &m : propria ? m_cfg.menuGrelha : TeclasBarra::MenuConfigurarLista()) {
        if (*m.chave)
          menu->addAction(teclaBarra(QString::fromLatin1(m.chave), QString::fromUtf8(m.dica)));
        else
          menu->addSeparator();
      }
      continue;
    }
    const bool ferramenta = std::any_of(std::begin(kFerramentas), std::end(kFerramentas),
                                        [&](const char *k) { return chave == QLatin1String(k); });
    // One drop-down key OPGRELHA holds the grid tools.
    if (ferramenta && m_cfg.comp.ferramentasEmMenu && !propria && !menuFerramentas)
      menuFerramentas =
          menuGrelha(m_TBar, QString::fromUtf8(TeclasBarra::Dica("OPGRELHA")), m_cfg.comp.menuGrelhaPelaSeta);
    QAction *a = teclaBarra(chave, QString::fromUtf8(t.dica));
    if (!ferramenta || !m_cfg.comp.ferramentasEmMenu || propria)
      m_TBar->addAction(a);
  }
  if (menuFerramentas) {
    for (const QString &k : m_cfg.comp.menuFerramentas) {
      if (k.isEmpty())
        menuFerramentas->addSeparator();
      else if (k == QLatin1String("_"))
        menuFerramentas->addAction(QString(20, QLatin1Char('_')))->setEnabled(false);
      else
        menuFerramentas->addAction(Tecla(k));
    }
  }
  principal->addWidget(m_TBar);
}

void RecordWindow::constroiBarraLateral(QHBoxLayout *corpo) {
  m_frBTBar = new QFrame(this);
  m_frBTBar->setObjectName(QStringLiteral("frBTBar"));
  auto *lb = new QVBoxLayout(m_frBTBar);
  lb->setContentsMargins(0, 0, 0, 0);
  m_BTBar = new ButtonBar(m_frBTBar);
  m_BTBar->setObjectName(QStringLiteral("BTBar"));
  // Each item, the window's own ones included, shows the picture of its key.
  m_BTBar->setIconsByItemKey(true);
  {
    const ButtonBar::Batch umaVez(m_BTBar); // the groups and items drawn once
    if (!m_cfg.listaPrimeiro)
      m_BTBar->addGroup(m_cfg.grupoFicha, m_cfg.legendaGrupoFicha);
    m_BTBar->addGroup(m_cfg.grupoLista, m_cfg.legendaGrupoLista);
    if (m_cfg.listaPrimeiro)
      m_BTBar->addGroup(m_cfg.grupoFicha, m_cfg.legendaGrupoFicha);
    const QString grelha = m_cfg.grupoGrelha.isEmpty() ? m_cfg.grupoLista : m_cfg.grupoGrelha;
    if (grelha != m_cfg.grupoLista)
      m_BTBar->addGroup(grelha, m_cfg.legendaGrupoGrelha);
    for (const QString &item : m_cfg.itensLista) {
      static const QHash<QString, QString> legendas{{QStringLiteral("CARTAO"), QStringLiteral("Cartão/Lista")},
                                                    {QStringLiteral("GRUPO"), QStringLiteral("Grupos")},
                                                    {QStringLiteral("ABRIR"), QStringLiteral("Abrir Grupos")},
                                                    {QStringLiteral("FECHAR"), QStringLiteral("Fechar Grupos")}};
      if (legendas.contains(item))
        m_BTBar->addItem(grelha, item, legendas.value(item));
      // A window's own command of the list's group takes its place among them.
      for (const auto &c : m_cfg.comandosBarra)
        if (c.grupo == grelha && c.chave == item && !legendas.contains(item))
          m_BTBar->addItem(c.grupo, c.chave, c.legenda);
    }
    for (const auto &c : m_cfg.comandosBarra)
      if (!(c.grupo == grelha && m_cfg.itensLista.contains(c.chave)))
        m_BTBar->addItem(c.grupo, c.chave, c.legenda);
    // The pictures: the main window's shared side-bar ones, or those the window names.
    if (m_cfg.imagensPartilhadasBarra.isEmpty()) {
      CV2004RotinasForms::ConfiguraButtonBar(this, m_BTBar);
    } else {
      for (const QString &chave : m_cfg.imagensPartilhadasBarra) {
        m_BTBar->removeIcon(chave);
        const auto it = CV2004RotinasForms::BarImgGlobal().constFind(chave);
        if (it != CV2004RotinasForms::BarImgGlobal().constEnd())
          m_BTBar->addIcon(chave, it.value());
      }
    }
  }
  lb->addWidget(m_BTBar);
  if (m_cfg.larguraBarra > 0) {
    // The frame 45 twips wider than the bar on either side.
    const int margem = 45 / kTwips;
    lb->setContentsMargins(margem, 0, margem, 0);
    m_frBTBar->setFixedWidth((m_cfg.larguraBarra + 90) / kTwips);
  } else {
    m_frBTBar->setFixedWidth(150);
  }
  connect(m_BTBar, &ButtonBar::groupClicked, this, &RecordWindow::grupoBarra);
  connect(m_BTBar, &ButtonBar::itemClicked, this, &RecordWindow::itemBarra);
  corpo->addWidget(m_frBTBar);
}
