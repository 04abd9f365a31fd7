#include "RecordWindow.h"

#include "ConstrutorFicha.h"
#include "GrelhaDetalhe.h"
#include "JanelaPrincipal.h"
#include "RecordStore.h"
#include "RecordWindowCampos.h"
#include "RecordWindowInterno.h"
#include "RegistoJanelas.h"
#include "ServicosFicha.h"
#include "core/Qvt2004ConfigurarGeral.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "custom/Cls06NovosCampos.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace RecordWindowInterno {

const char *const kFerramentas[5] = {"COLUNAS", "AGRUPAR", "PROCURAR", "FILTRAR", "ORDENAR"};
const char *const kMove[4] = {"MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM"};

void contaJanela(int delta) {
  JanelaPrincipal *m = JanelaPrincipal::atual();
  if (!m)
    return;
  const int n = m->Tag().toInt();
  if (delta < 0 && n == 1)
    m->setToolbarVisible(true);
  else if (delta > 0)
    m->setToolbarVisible(false);
  m->setTag(QString::number(std::max(0, n + delta)));
}

QLabel *MarcaFiltro(QWidget *pai, const QString &nome) {
  auto *l = new QLabel(pai);
  l->setObjectName(nome);
  l->setPixmap(IconesTeclas::Icone(QStringLiteral("FILTRAR")).pixmap(16, 16));
  l->setVisible(false);
  return l;
}

FichaAposPintura::FichaAposPintura(QWidget *lista, std::function<void()> constroi, QObject *pai)
    : QObject(pai), m_lista(lista), m_constroi(std::move(constroi)) {
  lista->installEventFilter(this);
}

void FichaAposPintura::vigiaJanela(QWidget *janela) {
  if (!janela || janela == m_janela)
    return;
  m_janela = janela;
  janela->installEventFilter(this);
  if (QWindow *w = janela->windowHandle())
    w->installEventFilter(this);
}

bool FichaAposPintura::eventFilter(QObject *o, QEvent *e) {
  if (m_feito)
    return false;
  if (o == m_lista) {
    if (e->type() == QEvent::Paint && !m_pintada) {
      m_pintada = true;
      // A paint that no repaint of the window watched holds: on the next turn.
      QTimer::singleShot(0, this, [this] { constroi(); });
    }
    return false;
  }
  if (m_dentro || (e->type() != QEvent::UpdateRequest && e->type() != QEvent::Expose))
    return false;
  // The window's repaint done, its pixels on the screen: the card follows once the list was among them.
  m_dentro = true;
  QCoreApplication::sendEvent(o, e);
  m_dentro = false;
  if (m_pintada)
    constroi();
  return true;
}

void FichaAposPintura::constroi() {
  if (m_feito)
    return;
  m_feito = true;
  m_constroi();
}

void ControloDeOutroTipo(const QWidget *controlo, const char *esperado) {
  qFatal("Controlo %s: é um %s, não um %s", qPrintable(controlo->objectName()), controlo->metaObject()->className(),
         esperado);
}

} // namespace RecordWindowInterno

using namespace RecordWindowInterno;

QString RecordWindow::TextoAlteracaoLista() {
  return QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?");
}
QString RecordWindow::TextoAlteracaoF12() {
  return QStringLiteral("Alterações de dados não estão gravadas. \rDeseja Continuar ?");
}
QString RecordWindow::TextoConfirmaSaida() {
  return QStringLiteral("Alterações de dados não estão gravadas. \rConfirma a saída ?");
}

// --- Construction -------------------------------------------------------------

bool RecordWindow::CompletaDeclaracao(RecordWindowConfig &config, QString &erro) {
  QString porque;
  bool ok = config.ficha.Completa(config.catalogo, config.tabela, porque, config.colunasComoDeclaradas);
  // A table taken as declared that the program does not know has no list of its own to check.
  if (ok && !config.tabela.isEmpty() &&
      (!config.colunasComoDeclaradas || TabelasFicha::tabela(config.catalogo, config.tabela))) {
    porque = config.ErroLista();
    ok = porque.isEmpty();
  }
  for (int i = 0; ok && i < config.detalhes.size(); ++i) {
    const DetalheFicha &d = config.detalhes.at(i);
    if (!d.pasta.isEmpty() && !config.ficha.pastas.contains(d.pasta)) {
      porque = QStringLiteral("A lista «%1» está na pasta «%2», que a ficha não tem.").arg(d.nome, d.pasta);
      ok = false;
    } else if (d.sql.isEmpty() && !d.sqlDoMotor && !d.soDoEcra) {
      porque = QStringLiteral("A lista «%1» não diz o que lê.").arg(d.nome);
      ok = false;
    }
  }
  if (!ok)
    erro = QStringLiteral("A janela «%1» não pode abrir. %2")
               .arg(config.legenda.isEmpty() ? config.titulo : config.legenda, porque);
  return ok;
}

RecordWindow *RecordWindow::Cria(RecordWindowConfig config, QWidget *parent) {
  QString erro;
  if (!CompletaDeclaracao(config, erro)) {
    QString m = QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return nullptr;
  }
  if (config.comp.semLigacaoNaoAbre) {
    // The window's database out of reach: the opening fails and no window shows.
    const Sessao &s = Sessao::atual();
    if (!DbConnection::open(config.ligacao.isEmpty() ? s.LigacaoPrincipal : config.ligacao,
                            DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro)) {
      QString m = QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
      return nullptr;
    }
  }
  return new RecordWindow(std::move(config), parent, Completada{true});
}

RecordWindow::RecordWindow(RecordWindowConfig config, QWidget *parent)
    : RecordWindow(std::move(config), parent, Completada{false}) {}

RecordWindow::RecordWindow(RecordWindowConfig config, QWidget *parent, Completada completada)
    : QWidget(parent), m_cfg(std::move(config)) {
  QString erroDeclaracao;
  const bool declarada = completada.ja || CompletaDeclaracao(m_cfg, erroDeclaracao);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  contaJanela(+1);
  m_contada = true;
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(m_cfg.larguraMinima / kTwips, m_cfg.alturaMinima / kTwips);
  constroi();
  Qvt2004ConfigurarGeral::IniciarForm(this);
  setWindowTitle(m_cfg.legenda);
  m_TextoOperacao = QStringLiteral("Abertura ...");

  const Sessao &s = Sessao::atual();
  QString erro;
  if (!declarada) {
    // Made without Cria: the fault is told and the window holds no data.
    QString m = QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ");
    CV2004RotinasBase::MostraErro(m, 0, 0, erroDeclaracao);
  } else {
    m_cn = DbConnection::open(m_cfg.ligacao.isEmpty() ? s.LigacaoPrincipal : m_cfg.ligacao,
                              DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
    if (!m_cn) {
      QString m = m_cfg.textoFalhaLigacao;
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    } else {
      // A copy runs, so that the declarations it changes are not the hook running.
      const RecordWindowConfig::AoLigar declaracao = m_cfg.declaracaoNaLigacao;
      declaracao(*this, m_cfg);
      m_cfg.ligada(*this);
    }
  }

  if ((m_cfg.ecraCamposExtra > 0 || m_cfg.camposEmQualquerEcra) && !m_cfg.colunaId.isEmpty())
    preparaCamposExtra();
  if ((m_cfg.localRegras >= 0 || m_cfg.regrasEmQualquerLocal) && m_cn)
    preparaRegras();
  if (m_cn)
    m_loja = std::make_unique<RecordStore>(*m_cn, m_cfg, ServicosFicha::contexto());

  preparaLista();
  m_declarada = declarada;
  m_fichaPorFazer = m_cfg.comp.fichaAposLista && m_cfg.comp.abreSempreNaLista;
  if (!m_fichaPorFazer)
    constroiFicha();
  m_cfg.preparaJanela(*this);
  ligaCodigo();
  if (!m_fichaPorFazer) {
    m_cfg.fichaFeita(*this);
    ligaCampos();
  }
  vigia(this);
  // The list grid keeps the Enter that opens its row.
  if (m_cfg.comp.enterAbreLinha)
    m_GridDados->setProperty("enterProprio", true);
  cls2004Keyboard::EnterComoTab(this, m_cfg.comp.enterEmTudo);

  m_lista->AbreVistas();
  CarregaLista(true);
  leDetalhesNaAbertura();

  m_JanelaActivada = false;
  // An empty register opens on an empty card; MudaEcra enters the other face.
  if (m_GridDados->rowCount() == 0 && !m_cfg.comp.abreSempreNaLista)
    m_estado.paraLista();
  MudaEcra();
  QGuiApplication::restoreOverrideCursor();
  m_PrimeiraActivacao = true;
  m_feita = true;
  if (m_fichaPorFazer)
    fichaAposPintura();
}

void RecordWindow::constroiFicha() {
  preparaPesquisa();
  preparaFicha(m_declarada);
  if (m_declarada)
    constroiDetalhes();
  if (m_pastas && m_cfg.comp.ferramentasNoDetalhe)
    connect(m_pastas, &QTabWidget::currentChanged, this, [this] {
      if (m_estado.naFicha())
        ActivaBotoesGrelha();
    });
}

void RecordWindow::precisaFicha() {
  if (!m_fichaPorFazer)
    return;
  m_fichaPorFazer = false;
  if (m_aposPintura) {
    m_aposPintura->deleteLater();
    m_aposPintura = nullptr;
  }
  // The window watches the card's controls as it watches every other (vigia).
  const QList<QWidget *> lista = findChildren<QWidget *>();
  const QSet<QWidget *> vigiados(lista.cbegin(), lista.cend());
  m_cfg.antesDaFicha(*this);
  constroiFicha();
  m_cfg.fichaFeita(*this);
  ligaCampos();
  for (QWidget *w : findChildren<QWidget *>())
    if (!vigiados.contains(w))
      w->installEventFilter(this);
}

void RecordWindow::fichaPedida() const {
  if (m_fichaPorFazer && m_feita)
    const_cast<RecordWindow *>(this)->precisaFicha();
}

void RecordWindow::fichaAposPintura() {
  m_aposPintura = new FichaAposPintura(
      m_GridDados->tableView()->viewport(),
      [this] {
        if (m_aposPintura) // not closed meanwhile
          precisaFicha();
      },
      this);
  if (isVisible())
    m_aposPintura->vigiaJanela(window());
}

// The list face's grid: its saved views, its reading and its default presentation.
void RecordWindow::preparaLista() {
  m_lista = new GrelhaDetalhe(m_GridDados, m_cbViews, m_cfg.formVistas, this);
  m_lista->Vista().setUso(static_cast<qint16>(m_cfg.usoVistas));
  // The search box follows the list's rows as they are read.
  connect(m_GridDados->dataModel(), &QAbstractItemModel::modelReset, this, [this] { m_pesquisaAntiga = true; });
  connect(m_GridDados->dataModel(), &QAbstractItemModel::rowsInserted, this, [this] { acrescentaPesquisa(); });
  m_lista->titulo = m_cfg.titulo;
  m_lista->textoFalha = m_cfg.textos.falhaLista;
  m_lista->setLigacao(m_cn.get(), ligacaoLista());
  m_lista->recarrega = [this](bool aplicaVista) { CarregaLista(aplicaVista); };
  m_lista->setMarcaFiltro(findChild<QLabel *>(QStringLiteral("ImgFiltro")));
  m_GridDados->printSettings().pageFooter = m_cfg.rodapePaginas;
  // No saved view: sorted by code (or the register's own column), ungrouped, with its page titles.
  m_lista->apresentacao = [this](LayoutGrid &g) {
    g.clearGroups();
    g.setFrozenColumns(m_cfg.colunasFixasLista);
    const QString ordem = m_cfg.colunaOrdemLista.isEmpty() ? m_cfg.colunaCodigo : m_cfg.colunaOrdemLista;
    if (!ordem.isEmpty() && g.columnIndex(ordem) >= 0)
      g.setSortKeys({GridLayout::Level{ordem, 1, 0}});
    if (!m_cfg.cabecalho1Lista.isEmpty() || !m_cfg.cabecalho3Lista.isEmpty()) {
      g.printSettings().header1 = m_cfg.cabecalho1Lista;
      g.printSettings().header3 = m_cfg.cabecalho3Lista;
    }
  };
}

// The card's fields: the code box's length, the declared fields and the extra
// ones, their look-ups read (or left for after the list's first screen), the
// date boxes' working date and the database-choice buttons.
void RecordWindow::preparaFicha(bool declarada) {
  // The code box holds no more than the window's limit, or its column.
  if (m_cfg.limiteCodigo > 0)
    m_EcrCodigo->setMaxLength(m_cfg.limiteCodigo);
  else if (const ColumnDef *d = RecordStore::Coluna(m_cfg.catalogo, m_cfg.tabela, m_cfg.colunaCodigo);
           d && d->type == ColumnType::Text && d->size > 0)
    m_EcrCodigo->setMaxLength(d->size);
  m_pesquisasPorLer = m_cn && m_cfg.comp.pesquisasAposLista && m_cfg.comp.abreSempreNaLista;
  FalhasPesquisa falhas;
  // A card over its table as declared shows its declared tabs even without a field.
  if (declarada && (!m_cfg.ficha.vazia() || m_cfg.colunasComoDeclaradas)) {
    // The code box and its label at their twips, where the window places them so.
    QVector<QPair<QWidget *, QRect>> acima;
    if (m_cfg.legendaCodigoEmTwips)
      acima.append({m_lblCodigo, *m_cfg.legendaCodigoEmTwips});
    if (m_cfg.codigoEmTwips)
      acima.append({m_EcrCodigo, *m_cfg.codigoEmTwips});
    m_pastas = ConstrutorFicha::Constroi(m_FrFicha, m_cfg.ficha, m_cfg, m_pesquisasPorLer ? nullptr : m_cn.get(),
                                         m_controlos, &falhas, acima);
  }
  constroiCamposExtra();
  if (!m_pesquisasPorLer) {
    avisaFalhasPesquisa(falhas);
    m_cfg.pesquisasLidas(*this);
  }
  // The card's date boxes open their calendar on the session's working date
  // (the session clock's day without one).
  for (CaixaData *d : m_FrFicha->findChildren<CaixaData *>())
    d->setDataTrabalho([] {
      const Sessao &s = Sessao::atual();
      return s.DataTrabalho.isValid() ? s.DataTrabalho : s.relogio->hoje();
    });
  for (const CampoFicha &c : m_cfg.ficha.campos)
    if (c.botaoBaseDados && !c.botao.isEmpty())
      if (auto *botao = ConstrutorFicha::Botao(m_controlos.value(c.indice)))
        connect(botao, &QPushButton::clicked, this, [this, i = c.indice] {
          // Into a watched box: the card becomes changed.
          auto *caixa = qobject_cast<QLineEdit *>(m_controlos.value(i));
          if (m_cn && caixa && caixa->isEnabled() && !caixa->isReadOnly())
            ServicosFicha::escolheBaseDados(*m_cn, caixa, this);
        });
}

void RegistaJanela(const char *classe, std::function<RecordWindowConfig()> configuracao) {
  RegistoJanelas::regista(QString::fromLatin1(classe),
                          [configuracao = std::move(configuracao)](QWidget *pai) -> QWidget * {
                            return RecordWindow::Cria(configuracao(), pai);
                          });
}

RecordWindow::~RecordWindow() {
  // Deleted while shown (never closed), the window loses the focus only as
  // QWidget takes it down, after its own members: an open cell editor would
  // then hand its value to a line grid whose window is gone. Its editors hand
  // in nothing more.
  for (QAbstractItemDelegate *d : findChildren<QAbstractItemDelegate *>())
    d->blockSignals(true);
  if (m_contada)
    contaJanela(-1); // a window destroyed without closing still leaves the count
}

void RecordWindow::constroi() {
  auto *principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSpacing(0);
  constroiBarraTeclas(principal);

  auto *corpo = new QHBoxLayout;
  corpo->setContentsMargins(0, 0, 0, 0);
  principal->addLayout(corpo, 1);
  constroiBarraLateral(corpo);

  auto *faces = new QWidget(this);
  auto *pilha = new QVBoxLayout(faces);
  pilha->setContentsMargins(0, 0, 0, 0);
  corpo->addWidget(faces, 1);
  constroiFaceFicha(faces, pilha);
  constroiFaceLista(faces, pilha);
}

QList<QWidget *> RecordWindow::CamposFicha(bool soActivados) const {
  fichaPedida();
  QList<QWidget *> r;
  for (const CampoFicha &c : m_cfg.ficha.campos) {
    QWidget *w = m_controlos.value(c.indice);
    if (!w || c.tipo == CampoFicha::Tipo::Titulo || !c.vigiado || (soActivados && !c.segueModo))
      continue;
    r << w;
  }
  return r;
}

void RecordWindow::ligaCodigo() {
  connect(m_EcrCodigo, &QLineEdit::textChanged, this, [this] {
    m_codigoRecusado.clear();
    if (m_SeguirAlteracoes)
      MarcarCodigoAlterado();
  });
}

void RecordWindow::ligaCampos() {
  for (const CampoFicha &campo : m_cfg.ficha.campos) {
    QWidget *c = m_controlos.value(campo.indice);
    if (!c || campo.tipo == CampoFicha::Tipo::Titulo)
      continue;
    const bool vigiado = campo.vigiado;
    TipoCampo::De(campo.tipo).vigia(c, this, [this, c, vigiado] {
      if (!m_SeguirAlteracoes)
        return;
      if (vigiado) {
        MarcarFichaAlterada();
        m_cfg.campoAlterado(*this, c);
      }
      aplicaComportamento(c);
    });
  }
}

// The window sees keys before its controls (and the focus of the code box,
// the search box and the text boxes): every descendant reports to it.
void RecordWindow::vigia(QObject *raiz) {
  raiz->installEventFilter(this);
  for (QObject *o : raiz->children())
    if (o->isWidgetType())
      vigia(o);
}

// --- Questions, closing, activation ----------------------------------------------------

bool RecordWindow::fichaPendente() const {
  return m_cfg.pendente ? m_estado.naFicha() && m_cfg.pendente(*this) : m_estado.pendente();
}

bool RecordWindow::alteracoesPendentes() const {
  if (m_cfg.pendente)
    return fichaPendente();
  if (m_estado.pendente())
    return true;
  if (m_cfg.comp.fechoPerguntaComGravar && m_estado.naFicha()) {
    const QAction *g = Tecla(QStringLiteral("GRAVAR"));
    return g && g->isEnabled();
  }
  return false;
}

bool RecordWindow::perguntaPerdaAlteracoes(const QString &texto, bool naoPorOmissao) {
  const int tipo = naoPorOmissao && m_cfg.comp.perdaBotaoNao ? 5
                   : m_cfg.comp.perdaOkCancelar              ? CV2004RotinasBase::PerguntaOkCancelar
                                                             : 3;
  return CV2004RotinasBase::Mensagem(texto, tituloMensagens(), tipo, 0, this);
}

void RecordWindow::aviso(const QString &texto, int tipo) {
  CV2004RotinasBase::Mensagem(texto, tituloMensagens(), tipo, 0, this);
}

void RecordWindow::poeEstado(const QString &painel, const QString &texto) {
  JanelaPrincipal *m = JanelaPrincipal::atual();
  if (!m || !m_JanelaActivada)
    return;
  if (QLabel *l = m->Painel(painel))
    l->setText(texto);
}

void RecordWindow::DefineTextoOperacao(const QString &texto) {
  m_TextoOperacao = texto;
  poeEstado(QStringLiteral("OPERACAO"), texto);
}

void RecordWindow::closeEvent(QCloseEvent *event) {
  // The frame around the window in the main window's area closes it again
  // once it closed: the clerk's answer stands, he is not asked twice.
  if (!m_fechoAceite && alteracoesPendentes() && !perguntaPerdaAlteracoes(TextoConfirmaSaida())) {
    event->ignore();
    return;
  }
  m_fechoAceite = true;
  if (m_campos && m_cfg.camposExtraRemovidosAoFechar)
    m_campos->RemoverObjectos(false);
  if (m_contada) {
    contaJanela(-1);
    m_contada = false;
  }
  m_lista->setLigacao(nullptr, QString());
  m_loja.reset();
  m_cn.reset();
  // A card still waiting for the list's first screen is not built for a closed window.
  if (m_aposPintura) {
    m_aposPintura->deleteLater();
    m_aposPintura = nullptr;
  }
  event->accept();
}

void RecordWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  m_fechoAceite = false;
  if (!m_dimensionada) {
    // Placed once it sits in the main window (the opener adds it there before showing it).
    m_dimensionada = true;
    ZoomEcra(false);
  }
  if (m_aposPintura)
    m_aposPintura->vigiaJanela(window());
  QTimer::singleShot(0, this, [this] {
    if (JanelaPrincipal::EmFrente(this))
      activacao();
  });
}

void RecordWindow::paintEvent(QPaintEvent *event) {
  QWidget::paintEvent(event);
  // The list's first screen is painted with the window: the look-ups come next.
  if (m_pesquisasPorLer && !m_leituraPedida) {
    m_leituraPedida = true;
    QTimer::singleShot(0, this, [this] { lePesquisas(); });
  }
}

void RecordWindow::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && JanelaPrincipal::EmFrente(this))
    activacao();
}

void RecordWindow::activacao() {
  if (m_PrimeiraActivacao) {
    m_PrimeiraActivacao = false;
    m_cfg.primeiraActivacao(*this);
  }
  const bool primeira = !m_JanelaActivada;
  m_JanelaActivada = true;
  if (m_cfg.comp.ajudaGeral)
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  else if (m_cfg.comp.ajudaPrograma)
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaAplicacao);
  poeEstado(QStringLiteral("MODULO"), m_cfg.titulo);
  poeEstado(QStringLiteral("OPERACAO"), m_TextoOperacao);
  if (m_GridDados->rowCount() > 0 && (m_GridDados->currentRow() < 0 || m_cfg.comp.activacaoNoPrimeiro))
    m_GridDados->setCurrentRow(0);
  if (m_cfg.comp.activacaoNoPrimeiro && !primeira && m_estado.naFicha() && m_EcrCodigo->isEnabled())
    m_EcrCodigo->setFocus();
  if (primeira) {
    if (m_estado.naFicha())
      m_EcrCodigo->setFocus();
    else
      m_GridDados->tableView()->setFocus();
  } else if (m_cfg.comp.activacaoFocaGrelha && !m_estado.naFicha()) {
    m_GridDados->tableView()->setFocus();
  } else if (m_cfg.comp.activacaoFocaCodigo && m_estado.naFicha()) {
    m_EcrCodigo->setFocus();
  }
}
