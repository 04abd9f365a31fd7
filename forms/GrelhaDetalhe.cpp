#include "GrelhaDetalhe.h"

#include "RecordWindowTools.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/LayoutGrid.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QToolBar>

GrelhaDetalhe::GrelhaDetalhe(LayoutGrid *grelha, QComboBox *vistas, int formVistas, QWidget *janela)
    : QObject(grelha), m_grelha(grelha), m_vistas(vistas), m_formVistas(formVistas), m_janela(janela),
      m_vista(std::make_unique<cls2004ViewGrelha>()) {
  m_vista->setIdForm(formVistas);
  m_vista->setGrelha(grelha);
  m_vista->setCombo(vistas);
  m_vista->setLocalUser(Sessao::atual().CodUtilizador);
  // Its first screen read alone (no more rows than a screen shows), the rest after.
  grelha->setFirstBlockToScreen(true);
  connect(grelha, &LayoutGrid::levelsChanged, this, &GrelhaDetalhe::ColunasAgrupadas);
  // Rows read after the first screen that could not be read: the list is not whole.
  connect(grelha, &LayoutGrid::readFailed, this, [this](const QString &erro) {
    if (m_falhaPrimeiraLeitura) {
      *m_falhaPrimeiraLeitura = erro;
      return;
    }
    QString m = textoFalha.value_or(QStringLiteral("FALHA A LISTAR ") + titulo.toUpper());
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  });
  if (vistas)
    connect(vistas, &QComboBox::activated, this, [this](int i) {
      if (i < 0)
        return;
      m_vista->SetLayout(m_vistas->itemData(i));
      if (m_vista->Activa() && recarrega)
        recarrega(true);
    });
}

GrelhaDetalhe::~GrelhaDetalhe() = default;

void GrelhaDetalhe::setLigacao(DbConnection *cn, const QString &ligacao) {
  m_cn = cn;
  m_ligacao = ligacao;
  m_vista->setAdoCn(cn);
}

void GrelhaDetalhe::AbreVistas() {
  // A list without a form number has no saved views, unless it keeps them under a usage of its own.
  if (m_cn && (m_formVistas > 0 || m_vista->Uso() != 0))
    m_vista->OpenLayoutForm();
}

bool GrelhaDetalhe::Carrega(const QString &sql, const QString &condicao, const QVariantList &valores, bool aplicaVista,
                            QString *erro, bool comFiltro) {
  if (!m_cn)
    return false;
  QString completo = sql;
  QVariantList todos;
  QStringList condicoes;
  if (!condicao.isEmpty()) {
    condicoes << QLatin1Char('(') + condicao + QLatin1Char(')');
    todos = valores;
  }
  const QString filtro = comFiltro && m_vista->Activa() ? m_vista->SQLFiltro().trimmed() : QString();
  if (!filtro.isEmpty()) {
    if (filtroNoFim && condicoes.isEmpty())
      completo += QStringLiteral(" AND ") + filtro;
    else
      condicoes << (condicoes.isEmpty() ? filtro : QLatin1Char('(') + filtro + QLatin1Char(')'));
    todos += m_vista->SQLFiltroParametros();
  }
  if (!condicoes.isEmpty())
    completo += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));

  m_sqlTentado = completo;
  const QString antes = arranjoAntes(aplicaVista);
  // The rows are read in the order they will be shown in, so that the
  // engine sorts them and the first screen does not wait for the rest: the
  // view's order, the grid's own on a refresh, or the default presentation's.
  QVector<GridLayout::Level> ordem = m_grelha->sortKeys();
  QVector<GridLayout::Level> grupos = m_grelha->groups();
  if (m_vista->Activa()) {
    GridLayout vista;
    if (aplicaVista && GridLayout::fromJson(m_vista->StringLayout(), vista)) {
      ordem = vista.sorts;
      grupos = vista.groups;
    }
  } else if (apresentacao) {
    apresentacao(*m_grelha);
    ordem = m_grelha->sortKeys();
    grupos = m_grelha->groups();
  }
  // The first screen that cannot be read (SQLite tells it only when it
  // steps, a filter's value the engine refuses) fails the read as a query
  // refused at once does.
  QString primeira;
  m_falhaPrimeiraLeitura = &primeira;
  // The declared order is the order of the query the grid reads: the rows come
  // in it whenever the grid orders them no other way (a view without an order,
  // or the grid's order given up, which reads them again in the query's order).
  const QString lida = ordemDeclarada.isEmpty() ? completo : completo + QStringLiteral(" ORDER BY ") + ordemDeclarada;
  const bool aberta = m_grelha->setQuery(*m_cn, lida, todos, erro, &ordem, &grupos);
  m_falhaPrimeiraLeitura = nullptr;
  if (!aberta)
    return false;
  if (!primeira.isEmpty()) {
    if (erro)
      *erro = primeira;
    return false;
  }
  m_sql = completo;
  m_valores = todos;
  marcaFiltro(!filtro.isEmpty());
  this->aplicaVista(antes, aplicaVista);
  return true;
}

void GrelhaDetalhe::setMarcaFiltro(QWidget *marca) {
  m_marcaFiltro = marca;
  marcaFiltro(m_filtrada);
}

void GrelhaDetalhe::marcaFiltro(bool filtrada) {
  m_filtrada = filtrada;
  if (m_marcaFiltro)
    m_marcaFiltro->setVisible(filtrada);
}

bool GrelhaDetalhe::CarregaLinhas(const Leitor &le, bool aplicaVista, QString *erro) {
  const QString filtro = m_vista->Activa() ? m_vista->SQLFiltro().trimmed() : QString();
  const QVariantList valores = filtro.isEmpty() ? QVariantList() : m_vista->SQLFiltroParametros();
  const QString antes = arranjoAntes(aplicaVista);
  if (!m_vista->Activa() && apresentacao)
    apresentacao(*m_grelha);
  if (!le(filtro, valores, erro))
    return false;
  marcaFiltro(!filtro.isEmpty());
  this->aplicaVista(antes, aplicaVista);
  return true;
}

// The grid as the user arranged it, which a refresh under a view puts back
// (written out only then: a list of a hundred columns takes a while).
QString GrelhaDetalhe::arranjoAntes(bool aplicaVista) const {
  return m_vista->Activa() && !aplicaVista ? m_grelha->layoutString() : QString();
}

void GrelhaDetalhe::aplicaVista(const QString &antes, bool aplicaVista) {
  if (m_vista->Activa()) {
    if (!aplicaVista)
      m_vista->setStringLayout(antes); // a refresh keeps the grid as the user arranged it
    // Rows read as they were arranged (no width fitted anew, nothing moved)
    // leave the arrangement put back the one the grid has: nothing to apply.
    if (aplicaVista || !m_grelha->layoutApplied(antes))
      m_vista->ConfiguraGrelha();
  } else {
    m_vista->setStringLayout(m_grelha->layoutString());
  }
  // The groupings a layout brings leave its columns as it shows them.
  guardaAgrupadas();
}

bool GrelhaDetalhe::EhFerramenta(const QString &chave) {
  static const QStringList chaves{QStringLiteral("COLUNAS"), QStringLiteral("PROCURAR"), QStringLiteral("ORDENAR"),
                                  QStringLiteral("FILTRAR"), QStringLiteral("AGRUPAR"),  QStringLiteral("LAYOUT"),
                                  QStringLiteral("PREVIEW"), QStringLiteral("IMPRIMIR"), QStringLiteral("GRUPO"),
                                  QStringLiteral("CARTAO"),  QStringLiteral("ABRIR"),    QStringLiteral("FECHAR")};
  return chaves.contains(chave);
}

void GrelhaDetalhe::PreencheBarra(QToolBar *barra, const std::vector<TeclasBarra::Tecla> &teclas, QComboBox *vistas,
                                  const std::function<void(const QString &chave)> &accao) {
  for (const TeclasBarra::Tecla &t : teclas) {
    const QString chave = QString::fromLatin1(t.chave);
    if (chave.isEmpty()) {
      barra->addSeparator();
      continue;
    }
    if (chave == QLatin1String("COMBO")) {
      barra->addWidget(vistas);
      continue;
    }
    // With its picture, as the record windows' toolbars show theirs: captions
    // alone run past the window's edge into the overflow arrow.
    QAction *a = TeclasBarra::Acrescenta(barra, t);
    a->setCheckable(chave == QLatin1String("AGRUPAR"));
    QObject::connect(a, &QAction::triggered, barra, [accao, chave] { accao(chave); });
  }
}

bool GrelhaDetalhe::instalada(bool tem) {
  if (!tem)
    CV2004RotinasBase::Mensagem(QStringLiteral("Esta opção ainda não está disponível."), titulo, 1, 0, m_janela);
  return tem;
}

void GrelhaDetalhe::CriaGrupos(QWidget *janela, bool soComLinhas) {
  LayoutGrid &g = *m_grelha;
  RecordWindowTools &f = RecordWindowTools::atual();
  if ((soComLinhas && g.rowCount() == 0) || !f.agrupar || !f.agrupar(g, janela))
    return;
  ColunasAgrupadas();
  if (g.groups().isEmpty())
    g.expandAll();
  else
    g.collapseAll();
}

bool GrelhaDetalhe::Ferramenta(const QString &chave, QAction *tecla) {
  RecordWindowTools &f = RecordWindowTools::atual();
  LayoutGrid &g = *m_grelha;
  if (chave == QLatin1String("AGRUPAR")) {
    g.setGroupByBoxVisible(!g.groupByBoxVisible());
    if (tecla) {
      tecla->setCheckable(true);
      tecla->setChecked(g.groupByBoxVisible());
    }
  } else if (chave == QLatin1String("COLUNAS")) {
    if (colunasSemSql && f.colunasSemSql)
      f.colunasSemSql(g, m_janela);
    else if (instalada(bool(f.colunas)))
      f.colunas(g, m_janela);
  } else if (chave == QLatin1String("PROCURAR")) {
    if (instalada(bool(f.procurar)))
      f.procurar(g, m_janela);
  } else if (chave == QLatin1String("ORDENAR")) {
    if (instalada(bool(f.ordenar)))
      f.ordenar(g, m_janela);
  } else if (chave == QLatin1String("FILTRAR")) {
    if (instalada(bool(f.filtrar)) && f.filtrar(g, m_janela)) {
      m_vista->setStringLayout(g.layoutString());
      if (recarrega)
        recarrega(false);
    }
  } else if (chave == QLatin1String("LAYOUT")) {
    if (instalada(bool(f.vistas)) && m_cn && m_vistas)
      f.vistas(g, m_formVistas, *m_vistas, *m_cn, m_janela);
  } else if (chave == QLatin1String("PREVIEW")) {
    if (instalada(bool(f.preVisualiza)))
      f.preVisualiza(g, m_sql, m_valores, m_ligacao, m_janela);
  } else if (chave == QLatin1String("IMPRIMIR")) {
    QString erro;
    if (instalada(bool(f.imprime)) && !f.imprime(g, m_sql, m_valores, m_ligacao, &erro) && !erro.isEmpty())
      CV2004RotinasBase::Mensagem(erro, titulo, 2, 0, m_janela);
  } else if (chave == QLatin1String("GRUPO")) {
    if ((gruposSemLinhas || g.rowCount() > 0) && instalada(bool(f.agrupar)) && f.agrupar(g, m_janela)) {
      ColunasAgrupadas();
      if (gruposFechadosAposDialogo && !g.groups().isEmpty())
        g.collapseAll();
      else
        g.expandAll();
    }
  } else if (chave == QLatin1String("ABRIR")) {
    g.expandAll();
  } else if (chave == QLatin1String("FECHAR")) {
    g.collapseAll();
  } else {
    return false;
  }
  return true;
}

void GrelhaDetalhe::AlternaCartoes(const QString &colunaTitulo, const QString &titulo, int porLinha) {
  const bool cartoes = m_grelha->viewMode() != GridViewMode::Cards;
  m_grelha->setColumnVisible(colunaTitulo, !cartoes);
  m_grelha->setCardCaption(cartoes ? titulo : QString());
  if (cartoes && porLinha == 1)
    m_grelha->setCardWidth(m_grelha->width() - 2 * 4); // the grid's width, less the cards' spacing
  else if (cartoes && (porLinha == 2 || !titulo.isEmpty()))
    m_grelha->setCardWidth((m_grelha->width() * 15 - 500) / 2 / 15); // (width - 500) \ 2 twips
  else if (cartoes)
    m_grelha->setCardWidth(0);
  m_grelha->setViewMode(cartoes ? GridViewMode::Cards : GridViewMode::Table);
}

// A grouping added hides its column (its group rows show it); a grouping
// removed shows its column again, whether it was shown before, hidden before
// or hidden by a layout. Only what changed since the columns were last set
// counts: a layout's own groupings (the window's presentation, a saved view)
// leave the columns as the layout has them until they are removed.
void GrelhaDetalhe::ColunasAgrupadas() {
  if (!ocultaAgrupadas)
    return;
  QStringList agrupadas;
  for (const auto &g : m_grelha->groups())
    agrupadas << g.key;
  for (const QString &k : agrupadas)
    if (!m_agrupadas.contains(k, Qt::CaseInsensitive))
      m_grelha->setColumnVisible(k, false);
  for (const QString &k : std::as_const(m_agrupadas))
    if (!agrupadas.contains(k, Qt::CaseInsensitive))
      m_grelha->setColumnVisible(k, true);
  m_agrupadas = agrupadas;
}

void GrelhaDetalhe::guardaAgrupadas() {
  m_agrupadas.clear();
  for (const auto &g : m_grelha->groups())
    m_agrupadas << g.key;
}
