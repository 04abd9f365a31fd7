#include "AnosEmpresa.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "frm2004GabAnos.h"
#include "frm2004GabEmpresas.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportControl.h"
#include "platform/widgets/ButtonBar.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int kFormVistas = 222; // the years grid's saved views, apart from the list's

// The processing years' columns; here an empty value shows the column's no-value text too.
QVector<GridColumn> Colunas() {
  QVector<GridColumn> r = frm2004GabAnos::ColunasLista();
  for (GridColumn &c : r)
    c.noValueForEmpty = true;
  return r;
}
} // namespace

AnosEmpresa::AnosEmpresa(RecordWindow &w, QTabWidget *pastas, int indice, QWidget *pagina, Controlo<QLineEdit> nif)
    : QObject(&w), m_janela(w), m_nif(nif), m_pastas(pastas), m_indice(indice) {
  setObjectName(QStringLiteral("AnosEmpresa"));
  auto *ha = new QHBoxLayout(pagina);
  auto *barra = new ButtonBar(pagina);
  barra->setObjectName(QStringLiteral("ButtonBar1"));
  barra->addGroup(QStringLiteral("DADOS"), QStringLiteral("Operações Grelha"));
  barra->addItem(QStringLiteral("DADOS"), QStringLiteral("LISTA"), QStringLiteral("Cartão/Lista"));
  barra->addItem(QStringLiteral("DADOS"), QStringLiteral("GRUPO"), QStringLiteral("Grupos"));
  barra->setFixedWidth(130);
  ha->addWidget(barra);
  auto *va = new QVBoxLayout;
  auto *cabecalho = new QHBoxLayout;
  auto *titulo = new QLabel(QStringLiteral("ANOS DE PROCESSAMENTO"), pagina);
  QFont negrito = titulo->font();
  negrito.setBold(true);
  titulo->setFont(negrito);
  cabecalho->addWidget(titulo, 1);
  auto *gera = new QPushButton(QStringLiteral(" Gerar BASE de DADOS "), pagina);
  gera->setObjectName(QStringLiteral("btGerarBD"));
  gera->setAutoDefault(false);
  connect(gera, &QPushButton::clicked, this, &AnosEmpresa::geraBaseDados);
  cabecalho->addWidget(gera);
  va->addLayout(cabecalho);
  auto *grelha = new LayoutGrid(pagina);
  grelha->setObjectName(QStringLiteral("GridEX1"));
  grelha->setColumns(Colunas());
  grelha->setIdleFetch(false);
  va->addWidget(grelha, 1);
  ha->addLayout(va, 1);

  auto *vistas = new QComboBox(&w);
  vistas->setObjectName(QStringLiteral("cbViewsDetalhes"));
  vistas->setMinimumWidth(180);
  vistas->setToolTip(QStringLiteral("Vistas dos anos"));
  m_accaoVistas = w.BarraTeclas()->insertWidget(w.Tecla(QStringLiteral("COMBO")), vistas);
  m_accaoVistas->setObjectName(QStringLiteral("COMBODETALHES"));
  m_accaoVistas->setVisible(false);
  m_anos = new GrelhaDetalhe(grelha, vistas, kFormVistas, &w);
  m_anos->titulo = w.Config().titulo;
  m_anos->gruposSemLinhas = true; // "Grupos" opens on a company without years too
  m_anos->setLigacao(w.Ligacao(), w.Config().ligacao.isEmpty() ? Sessao::atual().LigacaoPrincipal : w.Config().ligacao);
  m_anos->recarrega = [this](bool aplicaVista) { Carrega(aplicaVista); };
  m_anos->apresentacao = [](LayoutGrid &g) {
    g.printSettings().header1 = QStringLiteral("\rLISTAGEM ANOS CONTABILISTICOS");
    g.printSettings().header3 = QStringLiteral("Anos");
    g.setViewMode(GridViewMode::Table);
    g.clearGroups();
    g.clearSortKeys();
  };
  connect(barra, &ButtonBar::itemClicked, this, [this](const QString &, const ButtonBarItem &item) {
    if (item.key == QLatin1String("LISTA"))
      cartaoLista();
    else
      m_anos->Ferramenta(item.key);
  });
  // Entering the tab lists its views and reads the company's years; the tab's keys then follow.
  connect(pastas, &QTabWidget::currentChanged, this, [this, grelha](int i) {
    if (i == m_indice && m_janela.FichaVisivel()) {
      // The window watches every key first: the grid's Escape rule goes before it.
      for (QWidget *v : {static_cast<QWidget *>(grelha->tableView()), static_cast<QWidget *>(grelha->cardView())})
        if (v)
          v->installEventFilter(this);
      m_anos->AbreVistas();
      Carrega(true);
    }
    m_janela.ActivaBotoesGrelha();
  });
}

AnosEmpresa *AnosEmpresa::De(const RecordWindow &w) {
  return w.Parte<AnosEmpresa>();
}

bool AnosEmpresa::Visivel() const {
  return m_janela.FichaVisivel() && m_pastas->currentIndex() == m_indice;
}

void AnosEmpresa::Carrega(bool aplicaVista) {
  if (!m_janela.Ligacao())
    return;
  const QVariant id = m_janela.IdRegisto();
  m_anos->Grelha()->setColumns(Colunas());
  QString erro;
  if (!m_anos->Carrega(QStringLiteral("SELECT * FROM AnosInfo"), QStringLiteral("IdEmpCTB = ?"),
                       {id.isValid() && !id.isNull() ? id.toLongLong() : qint64(0)}, aplicaVista, &erro, false)) {
    QString m = QStringLiteral("FALHA AO LER OS ANOS DA EMPRESA");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
}

void AnosEmpresa::MostraEmpresa() {
  if (Visivel())
    m_anos->AbreVistas();
  Carrega(Visivel() && !m_anos->Vista().Activa());
}

// Side item "Cartão/Lista": table view and card view (two cards side by side,
// the year titling each); back in the table the chosen view is applied again.
void AnosEmpresa::cartaoLista() {
  LayoutGrid *g = m_anos->Grelha();
  const bool paraCartoes = g->viewMode() != GridViewMode::Cards;
  if (!paraCartoes && m_anos->Vistas()->currentIndex() >= 0 && m_anos->Vistas()->currentData().toInt() > 0) {
    m_anos->Vista().SetLayout(m_anos->Vistas()->currentData().toInt());
    Carrega(true);
  }
  g->setCardCaption(paraCartoes ? QStringLiteral("AnoEmpCTB") : QString());
  g->setViewMode(paraCartoes ? GridViewMode::Cards : GridViewMode::Table);
  g->setColumnVisible(QStringLiteral("AnoEmpCTB"), !paraCartoes);
  QListView *cartoes = g->cardView();
  const QAbstractItemModel *m = cartoes->model();
  const int altura = m && m->rowCount() > 0 ? cartoes->sizeHintForIndex(m->index(0, 0)).height() : 0;
  cartoes->setGridSize(paraCartoes && altura > 0 ? QSize(LarguraCartao(g->width() * 15) / 15, altura + 8) : QSize());
}

// The grid's printing names the company of the list's current row.
bool AnosEmpresa::Accao(const QString &chave) {
  if (!Visivel())
    return false;
  if (chave == QLatin1String("REFRESCAR")) {
    Carrega(false);
  } else if (chave == QLatin1String("PREVIEW") || chave == QLatin1String("IMPRIMIR")) {
    GridLayout::Print &p = m_anos->Grelha()->printSettings();
    p.header3 = QStringLiteral("CLIENTES");
    p.pageFooter =
        QStringLiteral("Pag. ") + ReportControl::PageToken + QLatin1Char('/') + ReportControl::PageCountToken;
    p.header1 = QStringLiteral("\r") + m_janela.ValorColunaLista(m_janela.Config().colunaCodigo).trimmed() +
                QStringLiteral(" - ") + m_janela.ValorColunaLista(m_janela.Config().colunaNome).trimmed();
    m_anos->Ferramenta(chave);
  } else if (chave == QLatin1String("FILTRAR")) {
    // The years grid has no column filter.
  } else if (QStringList{"COLUNAS", "PROCURAR", "ORDENAR", "AGRUPAR", "LAYOUT"}.contains(chave)) {
    m_anos->Ferramenta(chave, m_janela.Tecla(chave));
  } else {
    return false;
  }
  return true;
}

void AnosEmpresa::Botoes() {
  const bool anos = Visivel();
  if (m_janela.FichaVisivel())
    for (const char *k : {"REFRESCAR", "COLUNAS", "AGRUPAR", "PROCURAR", "ORDENAR", "PREVIEW", "IMPRIMIR", "LAYOUT"})
      if (QAction *a = m_janela.Tecla(QString::fromLatin1(k)))
        a->setEnabled(anos);
  if (QAction *a = m_janela.Tecla(QStringLiteral("AGRUPAR")); a && a->isCheckable())
    a->setChecked((anos ? m_anos->Grelha() : m_janela.Grelha())->groupByBoxVisible());
  // The two boxes share one place: once the years box was shown on the card it
  // stays there (disabled on the other tabs) until the list face is shown.
  if (anos)
    m_accaoVistas->setVisible(true);
  else if (!m_janela.FichaVisivel())
    m_accaoVistas->setVisible(false);
  if (QAction *combo = m_janela.Tecla(QStringLiteral("COMBO")))
    combo->setVisible(!m_accaoVistas->isVisible());
  m_anos->Vistas()->setEnabled(anos && m_anos->Vistas()->count() > 0);
}

bool AnosEmpresa::eventFilter(QObject *obj, QEvent *event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
    QPushButton *gravar = m_janela.Botao(0);
    (gravar->isEnabled() ? gravar : m_janela.Botao(4))->setFocus();
    return true;
  }
  return QObject::eventFilter(obj, event);
}

void AnosEmpresa::geraBaseDados() {
  RecordWindow &w = m_janela;
  const qint64 id = w.IdRegisto().toLongLong();
  if (w.DadosAlterados() || w.CodigoAlterado() || w.MudarCodigo() || w.EmInsercao() || id <= 0) {
    CV2004RotinasBase::Mensagem(frm2004GabEmpresas::TextoGravarAntes(), w.Config().titulo, 1, 0, &w);
    return;
  }
  QWidget *pai =
      JanelaPrincipal::atual() ? static_cast<QWidget *>(JanelaPrincipal::atual()) : static_cast<QWidget *>(&w);
  QWidget *assistente = RegistoJanelas::abre(QString::fromLatin1(frm2004GabEmpresas::ClasseAssistenteAno), pai);
  if (!assistente)
    return; // the registry said why
  // The assistant's declared properties (Q_PROPERTY), which a stand-in can declare too.
  assistente->setProperty("EmpresaUsoID", id);
  assistente->setProperty("EmpresaCOD", w.Codigo()->text().trimmed());
  assistente->setProperty("EmpresaNIF", m_nif.em(w)->text().trimmed());
  if (auto *d = qobject_cast<QDialog *>(assistente)) {
    d->exec();
    delete d;
  } else {
    QPointer<QWidget> guarda(assistente);
    QEventLoop ciclo;
    assistente->setAttribute(Qt::WA_DeleteOnClose);
    assistente->setWindowModality(Qt::ApplicationModal);
    connect(assistente, &QObject::destroyed, &ciclo, &QEventLoop::quit);
    assistente->show();
    if (guarda)
      ciclo.exec();
  }
  // The assistant may have registered a year: the tab shows it.
  Carrega(false);
}
