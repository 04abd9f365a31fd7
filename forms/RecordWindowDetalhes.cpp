// The record window's detail lists: the grids of rows that belong to the
// record on the card, built, read and found by tab.
#include "RecordWindow.h"

#include "ConstrutorFicha.h"
#include "GrelhaDetalhe.h"
#include "RecordWindowInterno.h"
#include "core/RotinasMensagem.h"
#include "core/cls2004ViewGrelha.h"
#include "custom/Cls06NovosCampos.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSet>
#include <QSqlRecord>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace RecordWindowInterno;

// --- Detail lists --------------------------------------------------------------

namespace {

// A detail list's grid as declared: its columns, its record navigator and its row headers; its rows read as asked.
LayoutGrid *grelhaDeclarada(QWidget *dono, const DetalheFicha &d) {
  auto *grelha = new LayoutGrid(dono);
  grelha->setObjectName(d.nome);
  grelha->setColumns(d.colunas);
  grelha->setIdleFetch(false);
  grelha->setRecordNavigator(d.navegador);
  if (d.cabecalhosLinhas)
    grelha->setRowIndicator(true);
  if (d.colunasFixas)
    grelha->tableView()->header()->setSectionsMovable(false);
  if (d.cabecalhosNegrito) {
    QFont f = grelha->headerFont();
    f.setBold(true);
    grelha->setHeaderFont(f);
  }
  return grelha;
}

} // namespace

int RecordWindow::indicePastaDeclarada(const QString &pasta) const {
  const int n = int(m_cfg.ficha.pastas.indexOf(pasta));
  QWidget *p = m_pastas && n >= 0 ? ConstrutorFicha::Pagina(m_FrFicha, m_cfg.ficha, n) : nullptr;
  for (int i = 0; p && i < m_pastas->count(); ++i)
    if (m_pastas->widget(i) == p || m_pastas->widget(i)->isAncestorOf(p))
      return i;
  return n;
}

// A list only the screen gives: none without the screen's, its tab hidden; with it, its tab without a header.
void RecordWindow::listasSoDoEcra() {
  const bool doEcra = m_campos && m_campos->Activos() && m_campos->InfoEcra().DetalhesActivos;
  for (int i = int(m_cfg.detalhes.size()) - 1; i >= 0; --i)
    if (m_cfg.detalhes.at(i).soDoEcra) {
      if (const int t = indicePastaDeclarada(m_cfg.detalhes.at(i).pasta); m_pastas && t >= 0)
        m_pastas->setTabVisible(t, false);
      if (!doEcra)
        m_cfg.detalhes.removeAt(i);
    }
}

// The views box of a detail list: on the bar beside the list's where the
// window asks (hidden until its face shows), else over its grid.
QComboBox *RecordWindow::caixaVistas(QWidget *dono, QHBoxLayout &topo, const DetalheFicha &d) {
  auto *vistas = new QComboBox(dono);
  vistas->setObjectName(d.nomeVistas);
  vistas->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  const bool comVistas = d.formVistas > 0 || d.usoVistas != 0;
  if ((m_cfg.comp.barraTabela || m_cfg.comp.vistasDetalheNaBarra) && comVistas && m_cfg.comp.ferramentasNoDetalhe) {
    // The table windows' bar holds it beside the list's views, shown while its list is in view (or, where
    // the window asks, while the card shows), as wide as the list's.
    if (m_cfg.comp.vistasDetalheNaBarra && m_cbViews)
      vistas->setMinimumWidth(m_cbViews->minimumWidth());
    const QList<QAction *> teclas = m_TBar->actions();
    const int combo = int(teclas.indexOf(Tecla(QStringLiteral("COMBO"))));
    QAction *a = m_TBar->insertWidget(teclas.value(combo + 1), vistas);
    a->setObjectName(d.nomeVistas);
    a->setVisible(false);
  } else {
    topo.addWidget(vistas);
    vistas->setVisible(comVistas && m_cfg.comp.ferramentasNoDetalhe);
  }
  return vistas;
}

void RecordWindow::constroiDetalhes() {
  listasSoDoEcra();
  for (int i = 0; i < m_cfg.detalhes.size(); ++i) {
    const int n =
        m_cfg.detalhes.at(i).pasta.isEmpty() ? 0 : int(m_cfg.ficha.pastas.indexOf(m_cfg.detalhes.at(i).pasta));
    listaDoEcra(m_cfg.detalhes[i], n > 0 ? indicePastaDeclarada(m_cfg.detalhes.at(i).pasta) : n);
    const DetalheFicha &d = m_cfg.detalhes.at(i);
    QWidget *pagina = m_pastas ? ConstrutorFicha::Pagina(m_FrFicha, m_cfg.ficha, n) : m_FrFicha;
    if (!pagina)
      continue;
    QWidget *dono = pagina;
    auto *grelhaPagina = qobject_cast<QGridLayout *>(pagina->layout());
    if (grelhaPagina) {
      // Under the page's fields, in a frame that takes the room the stretch row had.
      auto *quadro = new QGroupBox(d.legenda, pagina);
      quadro->setObjectName(d.quadro);
      const int linha = grelhaPagina->rowCount();
      if (d.aoLado) {
        // Beside them: a column of its own, over their rows down to what stands under
        // them (the record's information), that takes the width left.
        QSet<int> ocupadas;
        for (int i = 0; i < grelhaPagina->count(); ++i) {
          int r = 0, c = 0, rs = 0, cs = 0;
          grelhaPagina->getItemPosition(i, &r, &c, &rs, &cs);
          if (grelhaPagina->itemAt(i)->widget())
            for (int k = r; k < r + rs; ++k)
              ocupadas.insert(k);
        }
        int ate = 0;
        while (ocupadas.contains(ate))
          ++ate;
        while (ate < linha && !ocupadas.contains(ate))
          ++ate;
        const int coluna = grelhaPagina->columnCount();
        grelhaPagina->addWidget(quadro, 0, coluna, qMax(1, ate), 1);
        grelhaPagina->setColumnStretch(coluna, 3);
      } else {
        grelhaPagina->setRowStretch(linha - 1, 0);
        grelhaPagina->addWidget(quadro, linha, 0, 1, qMax(4, grelhaPagina->columnCount()));
        grelhaPagina->setRowStretch(linha, 1);
      }
      dono = quadro;
    } else if (d.sempreEmQuadro) {
      auto *fora = qobject_cast<QVBoxLayout *>(pagina->layout());
      if (!fora)
        fora = new QVBoxLayout(pagina);
      auto *quadro = new QGroupBox(d.legenda, pagina);
      quadro->setObjectName(d.quadro);
      fora->addWidget(quadro);
      dono = quadro;
    }
    auto *v = qobject_cast<QVBoxLayout *>(dono->layout());
    if (!v)
      v = new QVBoxLayout(dono);
    if (!grelhaPagina && d.tituloSemQuadro && !d.legenda.isEmpty()) {
      auto *titulo = new QLabel(d.legenda, dono);
      titulo->setObjectName(QStringLiteral("LblTituloDetalhes"));
      v->addWidget(titulo);
    }
    LayoutGrid *grelha = grelhaDeclarada(dono, d);
    // Over the grid, the mark of its filter and, where the card's tab takes the list's tools, its views' chooser.
    auto *topo = new QHBoxLayout;
    QLabel *marca = MarcaFiltro(dono, QStringLiteral("ImgFiltro") + d.nome);
    topo->addWidget(marca);
    topo->addStretch(1);
    QComboBox *vistas = caixaVistas(dono, *topo, d);
    v->addLayout(topo);
    v->addWidget(grelha, 1);
    auto *g = new GrelhaDetalhe(grelha, vistas, d.formVistas, this);
    g->Vista().setUso(static_cast<qint16>(d.usoVistas));
    g->setMarcaFiltro(marca);
    grelha->printSettings().pageFooter = d.comRodapePaginas ? m_cfg.rodapePaginas : QString();
    g->titulo = m_cfg.titulo;
    g->textoFalha = d.falhaLeitura; // rows after the first screen that cannot be read
    g->ocultaAgrupadas = d.agrupadaOculta;
    g->setLigacao(m_cn.get(), ligacaoLista());
    const bool proprios = !d.cabecalho1.isEmpty() || !d.cabecalho3.isEmpty();
    // Unless declared, the card's code and description fill the centre when it is printed.
    g->apresentacao = [h1 = proprios ? d.cabecalho1 : CabecalhoDetalhe(), h3 = proprios ? d.cabecalho3 : m_cfg.titulo,
                       linhas = d.linhasGrelha, ordem = d.ordem](LayoutGrid &l) {
      l.printSettings().header1 = h1;
      l.printSettings().header3 = h3;
      l.setViewMode(GridViewMode::Table);
      l.setGridLines(linhas);
      l.setTotalsRow(0);
      l.clearGroups();
      l.clearSortKeys();
      for (const QString &chave : ordem.split(QLatin1Char(','), Qt::SkipEmptyParts))
        l.addSortKey(chave.trimmed());
    };
    g->ordemDeclarada = d.ordem;
    g->recarrega = [this, i](bool aplicaVista) { CarregaDetalhe(i, aplicaVista); };
    g->AbreVistas();
    m_detalhes << g;
    m_valorDetalhe << QVariant();
    m_sqlDetalhe << (d.sqlDoMotor && m_cn ? d.sqlDoMotor(m_cn->engine()) : d.sql);
    m_detalheLido << false;
    if (d.lerAoMostrar && m_pastas) // its tab's place read at each change: an extra-fields tab can move it on
      connect(m_pastas, &QTabWidget::currentChanged, this,
              [this, i, pasta = d.pasta, sempre = d.lerACadaEscolha](int atual) {
                if (atual == indicePastaDeclarada(pasta) && m_estado.naFicha() && (sempre || !m_detalheLido.at(i)))
                  CarregaDetalhe(i, false);
              });
  }
}

QString RecordWindow::CabecalhoDetalhe() {
  return QStringLiteral("«[CODIGO]» -  «[DESCRICAO]»");
}

void RecordWindow::carregaDetalhes(const QSqlRecord *linha) {
  for (int i = 0; i < m_detalhes.size(); ++i) {
    const DetalheFicha &d = m_cfg.detalhes.at(i);
    QVariant valor;
    if (!linha && d.valorLigacao && d.ligacaoNaNova)
      valor = d.valorLigacao(*this, QSqlRecord());
    else if (linha)
      valor = d.valorLigacao              ? d.valorLigacao(*this, *linha)
              : d.colunaLigacao.isEmpty() ? linha->value(m_cfg.colunaId)
                                          : linha->value(d.colunaLigacao);
    m_valorDetalhe[i] = valor;
    m_detalheLido[i] = false;
    // Laid out afresh: the declared columns, then the arrangement of the first read (its order of rows too).
    if (d.colunasPorRegisto)
      m_detalhes.at(i)->Grelha()->setColumns(d.colunas);
    // A tab of its own is read when it shows.
    if (!d.lerAoMostrar || !m_pastas || d.pasta.isEmpty() || m_pastas->currentIndex() == indicePastaDeclarada(d.pasta))
      CarregaDetalhe(i, d.colunasPorRegisto);
  }
}

// The lists read as the window opens, before any record is on the card.
void RecordWindow::leDetalhesNaAbertura() {
  for (int i = 0; i < m_cfg.detalhes.size(); ++i) {
    const DetalheFicha &d = m_cfg.detalhes.at(i);
    if (!d.lidaNaAbertura || d.nuncaLida)
      continue;
    precisaFicha();
    if (i >= m_detalhes.size())
      return;
    m_valorDetalhe[i] = d.valorLigacao ? d.valorLigacao(*this, QSqlRecord()) : QVariant();
    CarregaDetalhe(i, true);
  }
}

void RecordWindow::CarregaDetalhe(int i, bool aplicaVista) {
  if (i >= 0 && i < m_cfg.detalhes.size() && m_cfg.detalhes.at(i).nuncaLida)
    return;
  precisaFicha();
  GrelhaDetalhe *g = m_detalhes.value(i);
  if (!g || !m_cn)
    return;
  const DetalheFicha &d = m_cfg.detalhes.at(i);
  const QVariant valor = m_valorDetalhe.value(i);
  m_detalheLido[i] = true;
  QString erro;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // A new card lists nothing: it asks for the key -1, which no row holds (0
  // is what a row that names none of these records holds).
  const QVariantList valores = d.valores ? d.valores(*this)
                               : valor.typeId() == QMetaType::QVariantList
                                   ? valor.toList()
                                   : QVariantList{valor.isValid() && !valor.isNull() ? valor : QVariant(qint64(-1))};
  QString sql = m_sqlDetalhe.value(i);
  if (d.sqlDoRegisto)
    sql = d.sqlDoRegisto(sql, valor);
  if (d.doEcra) {
    // The screen's query names the record by markers: its id in digits. A card that holds no record (emptied
    // for a new one or by a delete) writes -1, which no row holds: 0 is what a row that names none holds.
    const bool nova = d.idMenosUmNaNova && (m_preparaNovo || m_estado.emInsercao());
    const bool semRegisto = !valor.isValid() || valor.isNull();
    sql = Cls06EFObjCampo::ComId(sql, nova ? -1 : !semRegisto ? valor.toLongLong() : d.idMenosUmNaNova ? 0 : -1);
    if (g->Grelha()->columnCount() == 0) {
      QVector<GridColumn> colunas = colunasDaConsulta(*m_cn, sql);
      if (d.colunaRetida)
        colunas.removeIf([&d](const GridColumn &c) { return d.colunaRetida(c.key); });
      g->Grelha()->setColumns(colunas);
    }
  }
  g->filtroNoFim = d.doEcra && d.condicao.isEmpty();
  if (!g->Carrega(sql, d.condicao, valores, aplicaVista, &erro)) {
    QGuiApplication::restoreOverrideCursor();
    QString m = d.falhaLeitura;
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
  QGuiApplication::restoreOverrideCursor();
  if (d.lido)
    d.lido(*this, *g);
}

GrelhaDetalhe *RecordWindow::detalheNaPasta() const {
  // A list that fills its tab has no frame around it: a tab with fields puts it in one.
  GrelhaDetalhe *g = detalheVisivel();
  return g && !qobject_cast<QGroupBox *>(g->Grelha()->parentWidget()) ? g : nullptr;
}

GrelhaDetalhe *RecordWindow::detalheVisivel() const {
  for (int i = 0; i < m_detalhes.size(); ++i) {
    const DetalheFicha &d = m_cfg.detalhes.at(i);
    const bool noSeparador =
        !m_pastas || d.pasta.isEmpty() || m_pastas->currentIndex() == indicePastaDeclarada(d.pasta);
    if (noSeparador && m_estado.naFicha() && d.imprimivel)
      return m_detalhes.at(i);
  }
  return nullptr;
}

GrelhaDetalhe *RecordWindow::detalheDaBarra() const {
  if (GrelhaDetalhe *g = detalheVisivel())
    return g;
  if (!m_pastas || !m_estado.naFicha())
    return nullptr;
  for (int i = 0; i < m_detalhes.size(); ++i) {
    const DetalheFicha &d = m_cfg.detalhes.at(i);
    for (const QString &pasta : d.tambemNasPastas)
      if (d.imprimivel && m_pastas->currentIndex() == indicePastaDeclarada(pasta))
        return m_detalhes.at(i);
  }
  return nullptr;
}

int RecordWindow::indiceDetalhe(const GrelhaDetalhe *g) const {
  return int(m_detalhes.indexOf(const_cast<GrelhaDetalhe *>(g)));
}
