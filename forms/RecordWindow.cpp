#include "RecordWindow.h"

#include "ConstrutorFicha.h"
#include "GrelhaDetalhe.h"
#include "JanelaPrincipal.h"
#include "RecordStore.h"
#include "RecordWindowCampos.h"
#include "RecordWindowInterno.h"
#include "RecordWindowTools.h"
#include "RegistoJanelas.h"
#include "ServicosFicha.h"
#include "core/Qvt2004ConfigurarGeral.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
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

void ControloDeOutroTipo(const QWidget *controlo, const char *esperado) {
  qFatal("Controlo %s: é um %s, não um %s", qPrintable(controlo->objectName()), controlo->metaObject()->className(),
         esperado);
}

} // namespace RecordWindowInterno

namespace {

using namespace RecordWindowInterno;

// Toolbar keys in the order of the bar, with their tool tips.
struct TeclaBarra {
  const char *chave;
  const char *dica;
};
const TeclaBarra kTeclas[] = {
    {"GRAVAR", "Gravar"},
    {"ANULAR", "Anular"},
    {"NOVO", "Novo"},
    {"ELIMINAR", "Eliminar"},
    {"FICHA", "Ficha"},
    {"LISTAR", "Lista"},
    {"REFRESCAR", "Actualizar Dados"},
    {"COLUNAS", "Colunas/Vista"},
    {"AGRUPAR", "Grupos (Sim/Não)"},
    {"PROCURAR", "Procurar"},
    {"FILTRAR", "Filtrar"},
    {"ORDENAR", "Ordenar"},
    {"PREVIEW", "Pré-Visualizar Impressão"},
    {"IMPRIMIR", "Imprimir"},
    {"COMBO", "Vistas Definidas"},
    {"LAYOUT", "Guardar Vista"},
    {"MOVETOP", "Primeiro Registo"},
    {"MOVEPREV", "Registo Anterior"},
    {"MOVENEXT", "Registo Seguinte"},
    {"MOVEBOTTOM", "Último Registo"},
    {"HELP", "Ajuda"},
    {"SAIR", "Fechar"},
};
const char *legendaMenu(const QString &chave) {
  if (chave == QLatin1String("COLUNAS"))
    return "Colunas/Vista";
  if (chave == QLatin1String("AGRUPAR"))
    return "Grupos (Sim/Não)";
  if (chave == QLatin1String("PROCURAR"))
    return "Procurar";
  if (chave == QLatin1String("ORDENAR"))
    return "Ordenar";
  return "Filtrar";
}

} // namespace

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
  bool ok = config.ficha.Completa(config.catalogo, config.tabela, porque);
  if (ok && !config.tabela.isEmpty()) {
    porque = config.ErroLista();
    ok = porque.isEmpty();
  }
  for (int i = 0; ok && i < config.detalhes.size(); ++i) {
    const DetalheFicha &d = config.detalhes.at(i);
    if (!d.pasta.isEmpty() && !config.ficha.pastas.contains(d.pasta)) {
      porque = QStringLiteral("A lista «%1» está na pasta «%2», que a ficha não tem.").arg(d.nome, d.pasta);
      ok = false;
    } else if (d.sql.isEmpty() && !d.sqlDoMotor) {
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
  return new RecordWindow(std::move(config), parent);
}

RecordWindow::RecordWindow(RecordWindowConfig config, QWidget *parent) : QWidget(parent), m_cfg(std::move(config)) {
  QString erroDeclaracao;
  const bool declarada = CompletaDeclaracao(m_cfg, erroDeclaracao);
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
      QString m = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    } else {
      m_cfg.ligada(*this);
    }
  }

  if (m_cfg.ecraCamposExtra > 0 && !m_cfg.colunaId.isEmpty())
    preparaCamposExtra();
  if (m_cfg.localRegras >= 0 && m_cn)
    preparaRegras();
  if (m_cn)
    m_loja = std::make_unique<RecordStore>(*m_cn, m_cfg, ServicosFicha::contexto());

  m_lista = new GrelhaDetalhe(m_GridDados, m_cbViews, m_cfg.formVistas, this);
  // The search box follows the list's rows as they are read.
  connect(m_GridDados->dataModel(), &QAbstractItemModel::modelReset, this, [this] { m_pesquisaAntiga = true; });
  connect(m_GridDados->dataModel(), &QAbstractItemModel::rowsInserted, this, [this] { acrescentaPesquisa(); });
  m_lista->titulo = m_cfg.titulo;
  m_lista->textoFalha = m_cfg.textos.falhaLista;
  m_lista->setLigacao(m_cn.get(), ligacaoLista());
  m_lista->recarrega = [this](bool aplicaVista) { CarregaLista(aplicaVista); };
  m_lista->setMarcaFiltro(findChild<QLabel *>(QStringLiteral("ImgFiltro")));
  // No saved view: sorted by code, ungrouped, with the register's page titles.
  m_lista->apresentacao = [this](LayoutGrid &g) {
    g.clearGroups();
    g.setFrozenColumns(m_cfg.colunasFixasLista);
    if (!m_cfg.colunaCodigo.isEmpty() && g.columnIndex(m_cfg.colunaCodigo) >= 0)
      g.setSortKeys({GridLayout::Level{m_cfg.colunaCodigo, 1, 0}});
    if (!m_cfg.cabecalho1Lista.isEmpty() || !m_cfg.cabecalho3Lista.isEmpty()) {
      g.printSettings().header1 = m_cfg.cabecalho1Lista;
      g.printSettings().header3 = m_cfg.cabecalho3Lista;
    }
  };

  // The code box holds no more than its column.
  if (const ColumnDef *d = RecordStore::Coluna(m_cfg.catalogo, m_cfg.tabela, m_cfg.colunaCodigo);
      d && d->type == ColumnType::Text && d->size > 0)
    m_EcrCodigo->setMaxLength(d->size);
  m_pesquisasPorLer = m_cn && m_cfg.comp.pesquisasAposLista && m_cfg.comp.abreSempreNaLista;
  FalhasPesquisa falhas;
  if (declarada && !m_cfg.ficha.vazia())
    m_pastas = ConstrutorFicha::Constroi(m_FrFicha, m_cfg.ficha, m_cfg, m_pesquisasPorLer ? nullptr : m_cn.get(),
                                         m_controlos, &falhas);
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
  if (declarada)
    constroiDetalhes();
  if (m_pastas && m_cfg.comp.ferramentasNoDetalhe)
    connect(m_pastas, &QTabWidget::currentChanged, this, [this] {
      if (m_estado.naFicha())
        ActivaBotoesGrelha();
    });
  m_cfg.preparaJanela(*this);
  ligaCampos();
  vigia(this);
  cls2004Keyboard::EnterComoTab(this);

  m_lista->AbreVistas();
  CarregaLista(true);

  m_JanelaActivada = false;
  // An empty register opens on an empty card; MudaEcra enters the other face.
  if (m_GridDados->rowCount() == 0 && !m_cfg.comp.abreSempreNaLista)
    m_estado.paraLista();
  MudaEcra();
  QGuiApplication::restoreOverrideCursor();
  m_PrimeiraActivacao = true;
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

  m_TBar = new QToolBar(this);
  m_TBar->setObjectName(QStringLiteral("TBar"));
  // Pictures with the caption as tool tip: every key fits a 1 024-pixel window.
  m_TBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_TBar->setIconSize(QSize(22, 22));
  QMenu *menuFerramentas = nullptr;
  for (const TeclaBarra &t : kTeclas) {
    const QString chave = QString::fromLatin1(t.chave);
    if (chave == QLatin1String("COMBO")) {
      m_cbViews = new QComboBox(m_TBar);
      m_cbViews->setObjectName(QStringLiteral("cbViews"));
      m_cbViews->setMinimumWidth(180);
      m_cbViews->setToolTip(QString::fromUtf8(t.dica));
      QAction *a = m_TBar->addWidget(m_cbViews);
      a->setObjectName(chave);
      continue;
    }
    const bool ferramenta = std::any_of(std::begin(kFerramentas), std::end(kFerramentas),
                                        [&](const char *k) { return chave == QLatin1String(k); });
    if (ferramenta && m_cfg.comp.ferramentasEmMenu) {
      // One drop-down key OPGRELHA holds the grid tools.
      if (!menuFerramentas) {
        auto *botao = new QToolButton(m_TBar);
        botao->setObjectName(QStringLiteral("OPGRELHA"));
        botao->setToolTip(QStringLiteral("Operações na Grelha"));
        botao->setText(QStringLiteral("Operações na Grelha"));
        botao->setPopupMode(QToolButton::InstantPopup);
        botao->setIcon(IconesTeclas::Icone(QStringLiteral("OPGRELHA")));
        botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
        botao->setIconSize(m_TBar->iconSize());
        menuFerramentas = new QMenu(botao);
        botao->setMenu(menuFerramentas);
        m_TBar->addWidget(botao)->setObjectName(QStringLiteral("OPGRELHA"));
      }
    }
    QAction *a = new QAction(ferramenta && m_cfg.comp.ferramentasEmMenu ? QString::fromUtf8(legendaMenu(chave))
                                                                        : QString::fromUtf8(t.dica),
                             m_TBar);
    a->setObjectName(chave);
    a->setToolTip(QString::fromUtf8(t.dica));
    a->setIcon(IconesTeclas::Icone(chave));
    connect(a, &QAction::triggered, this, [this, chave] { Accao(chave); });
    if (!ferramenta || !m_cfg.comp.ferramentasEmMenu)
      m_TBar->addAction(a);
  }
  if (menuFerramentas) {
    for (const char *k : {"COLUNAS", "AGRUPAR", "", "PROCURAR", "ORDENAR", "", "FILTRAR"}) {
      if (*k)
        menuFerramentas->addAction(Tecla(QString::fromLatin1(k)));
      else
        menuFerramentas->addSeparator();
    }
  }
  principal->addWidget(m_TBar);

  auto *corpo = new QHBoxLayout;
  corpo->setContentsMargins(0, 0, 0, 0);
  principal->addLayout(corpo, 1);

  m_frBTBar = new QFrame(this);
  m_frBTBar->setObjectName(QStringLiteral("frBTBar"));
  auto *lb = new QVBoxLayout(m_frBTBar);
  lb->setContentsMargins(0, 0, 0, 0);
  m_BTBar = new ButtonBar(m_frBTBar);
  m_BTBar->setObjectName(QStringLiteral("BTBar"));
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
  }
  for (const auto &c : m_cfg.comandosBarra)
    m_BTBar->addItem(c.grupo, c.chave, c.legenda);
  lb->addWidget(m_BTBar);
  m_frBTBar->setFixedWidth(150);
  connect(m_BTBar, &ButtonBar::groupClicked, this, &RecordWindow::grupoBarra);
  connect(m_BTBar, &ButtonBar::itemClicked, this, &RecordWindow::itemBarra);
  corpo->addWidget(m_frBTBar);

  auto *faces = new QWidget(this);
  auto *pilha = new QVBoxLayout(faces);
  pilha->setContentsMargins(0, 0, 0, 0);
  corpo->addWidget(faces, 1);

  // Card face.
  m_FrDados = new QFrame(faces);
  m_FrDados->setObjectName(QStringLiteral("FrDados"));
  auto *ld = new QVBoxLayout(m_FrDados);
  auto *titulo1 = new QLabel(m_cfg.tituloFicha, m_FrDados);
  titulo1->setObjectName(QStringLiteral("LblTitulo_1"));
  m_LblTitulo[1] = titulo1;
  ld->addWidget(titulo1);
  auto *linhaCodigo = new QHBoxLayout;
  m_lblCodigo = new QLabel(m_cfg.legendaCodigo, m_FrDados);
  m_lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
  m_EcrCodigo = new QLineEdit(m_FrDados);
  m_EcrCodigo->setObjectName(QStringLiteral("EcrCodigo"));
  m_imgStatus = new QLabel(m_FrDados);
  m_imgStatus->setObjectName(QStringLiteral("imgStatus"));
  m_LblPesquisa = new QLabel(QStringLiteral("&Pesquisa :"), m_FrDados);
  m_LblPesquisa->setObjectName(QStringLiteral("LblPesquisa"));
  m_DataPesquisa = new QComboBox(m_FrDados);
  m_DataPesquisa->setObjectName(QStringLiteral("DataPesquisa"));
  m_DataPesquisa->setEditable(true);
  m_DataPesquisa->setInsertPolicy(QComboBox::NoInsert);
  m_LblPesquisa->setBuddy(m_DataPesquisa);
  m_modeloPesquisa = new RecordWindowInterno::ModeloPesquisa(m_DataPesquisa);
  m_DataPesquisa->setModel(m_modeloPesquisa);
  connect(m_DataPesquisa, &QComboBox::activated, this, [this] {
    ValidaPesquisa();
    m_DataPesquisa->setFocus();
  });
  linhaCodigo->addWidget(m_lblCodigo);
  linhaCodigo->addWidget(m_EcrCodigo);
  linhaCodigo->addWidget(m_imgStatus);
  linhaCodigo->addStretch(1);
  linhaCodigo->addWidget(m_LblPesquisa);
  linhaCodigo->addWidget(m_DataPesquisa);
  ld->addLayout(linhaCodigo);
  m_FrFicha = new QFrame(m_FrDados);
  m_FrFicha->setObjectName(QStringLiteral("FrFicha"));
  ld->addWidget(m_FrFicha, 1);
  auto *botoes = new QHBoxLayout;
  const char *const legendas[] = {"&Gravar", "&Anular", "&Eliminar", "&Novo", "&Fechar", "L&ista"};
  const char *const accoes[] = {"GRAVAR", "ANULAR", "ELIMINAR", "NOVO", "SAIR", "LISTAR"};
  botoes->addStretch(1);
  for (int i = 0; i < 6; ++i) {
    m_botao[i] = new QPushButton(QString::fromLatin1(legendas[i]), m_FrDados);
    m_botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    m_botao[i]->setAutoDefault(false);
    const QString chave = QString::fromLatin1(accoes[i]);
    connect(m_botao[i], &QPushButton::clicked, this, [this, chave, i] {
      m_listaDoBotao = i == 5;
      Accao(chave);
      m_listaDoBotao = false;
    });
    botoes->addWidget(m_botao[i]);
  }
  ld->addLayout(botoes);
  pilha->addWidget(m_FrDados);

  // List face.
  m_FrGrid = new QFrame(faces);
  m_FrGrid->setObjectName(QStringLiteral("FrGrid"));
  auto *lg = new QVBoxLayout(m_FrGrid);
  auto *titulo0 = new QLabel(m_cfg.tituloLista, m_FrGrid);
  titulo0->setObjectName(QStringLiteral("LblTitulo_0"));
  m_LblTitulo[0] = titulo0;
  auto *imgLista = new QLabel(m_FrGrid);
  imgLista->setObjectName(QStringLiteral("ImgLista"));
  auto *cab = new QHBoxLayout;
  cab->addWidget(imgLista);
  cab->addWidget(MarcaFiltro(m_FrGrid, QStringLiteral("ImgFiltro")));
  cab->addWidget(titulo0, 1);
  lg->addLayout(cab);
  m_GridDados = new LayoutGrid(m_FrGrid);
  m_GridDados->setObjectName(QStringLiteral("GridDados"));
  m_GridDados->setColumns(m_cfg.ColunasLista());
  lg->addWidget(m_GridDados, 1);
  pilha->addWidget(m_FrGrid);
  m_FrGrid->hide();
  connect(m_GridDados->tableView(), &QAbstractItemView::doubleClicked, this, [this] {
    if (!m_estado.naFicha())
      abreLinhaActual();
  });
  if (m_cfg.comp.releLinhaClicada)
    connect(m_GridDados->tableView(), &QAbstractItemView::clicked, this, [this] { releLinhaActual(); });
  if (m_cfg.comp.fichaSobreLista) {
    // One face: the list under the card (shown with it), the card's own list key gone.
    pilha->setStretchFactor(m_FrGrid, 1);
    m_botao[5]->hide();
    connect(m_GridDados, &LayoutGrid::currentRowChanged, this, &RecordWindow::linhaListaMudou);
  }
}

bool RecordWindow::listaActiva() const {
  return !m_estado.naFicha() || (m_cfg.comp.fichaSobreLista && !alteracoesPendentes());
}

void RecordWindow::mostraLinhaLista() {
  m_SeguirAlteracoes = false;
  {
    const QSignalBlocker b(m_EcrCodigo);
    m_EcrCodigo->setText(codigoLimpo(ValorColunaLista(m_cfg.colunaCodigo)));
  }
  m_linhaFicha = m_GridDados->currentRow();
  if (m_linhaFicha < 0)
    MostraRegisto(nullptr, true, QString());
  else
    PesquisaRegisto(true);
  ActivaBotoesGrelha();
}

void RecordWindow::linhaListaMudou(int linha) {
  if (m_frameMoveLista > 0 || !m_estado.naFicha() || linha == m_linhaFicha)
    return;
  if (alteracoesPendentes() && !perguntaPerdaAlteracoes(TextoAlteracaoLista())) {
    // The clerk keeps the card as typed: the list goes back to its row.
    const QSignalBlocker b(m_GridDados);
    m_GridDados->setCurrentRow(m_linhaFicha);
    return;
  }
  mostraLinhaLista();
}

QList<QWidget *> RecordWindow::CamposFicha(bool soActivados) const {
  QList<QWidget *> r;
  for (const CampoFicha &c : m_cfg.ficha.campos) {
    QWidget *w = m_controlos.value(c.indice);
    if (!w || c.tipo == CampoFicha::Tipo::Titulo || !c.vigiado || (soActivados && !c.segueModo))
      continue;
    r << w;
  }
  return r;
}

void RecordWindow::ligaCampos() {
  connect(m_EcrCodigo, &QLineEdit::textChanged, this, [this] {
    m_codigoRecusado.clear();
    if (m_SeguirAlteracoes)
      MarcarCodigoAlterado();
  });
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

// --- Modes and keys enabled ----------------------------------------------------

QAction *RecordWindow::Tecla(const QString &chave) const {
  return m_TBar ? m_TBar->findChild<QAction *>(chave) : nullptr;
}

void RecordWindow::DefineModo(EstadoFicha::Modo modo) {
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
      if (QAction *a = Tecla(QString::fromLatin1(chaves[i])))
        a->setEnabled(teclas[modo][i]);
      m_botao[i]->setEnabled(teclas[modo][i]);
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
    m_imgStatus->setVisible(m == M::Alterada || m == M::MudaCodigo || m == M::CodigoEscrito);
    if (m != M::NovoComCodigo)
      m_TextoOperacao = QString::fromUtf8(nomes[modo]);
    if ((m == M::Consulta || m_cfg.comp.fichaSobreLista) && m_estado.naFicha())
      ActivaBotoesGrelha();
    // Detail lists are open only while the card holds no unsaved change.
    for (int i = 0; i < m_detalhes.size(); ++i)
      if (m_cfg.detalhes.at(i).soEmConsulta)
        if (QWidget *q = m_detalhes.at(i)->Grelha()->parentWidget(); q && q != m_pastas)
          q->setEnabled(m == M::Consulta);
    m_cfg.modoDefinido(*this, m);
  }
  poeEstado(QStringLiteral("OPERACAO"), m_TextoOperacao);
}

void RecordWindow::ActivaCamposFicha(bool activo) {
  m_camposActivos = activo;
  for (QWidget *c : CamposFicha(true))
    c->setEnabled(activo);
  // A field enabled only while its condition holds stays disabled without it.
  aplicaComportamento(nullptr);
}

void RecordWindow::ActivaBotoesGrelha() {
  const bool linhas = m_GridDados->rowCount() > 0;
  auto poe = [this](const char *chave, bool on) {
    if (QAction *a = Tecla(QString::fromLatin1(chave)))
      a->setEnabled(on);
  };
  const bool moves = linhas || m_cfg.comp.moveSempreActivos;
  for (const char *k : kMove)
    poe(k, moves);
  if (m_cfg.comp.fichaSobreLista) {
    // The list under the card: its tools while the card holds no change.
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
    m_cbViews->setEnabled(livre && m_cbViews->count() > 0);
    poe("NOVO", livre);
    m_botao[3]->setEnabled(livre);
    const bool guardado = livre && linhas && !m_estado.emInsercao();
    poe("ELIMINAR", guardado);
    m_botao[2]->setEnabled(guardado);
  } else if (m_estado.naFicha()) {
    poe("LISTAR", true);
    poe("FICHA", false);
    poe("REFRESCAR", false);
    for (const char *k : kFerramentas)
      poe(k, false);
    poe("OPGRELHA", false);
    // A card with detail lists prints and re-reads the one shown while it holds no unsaved change.
    bool detalhe = false;
    for (const DetalheFicha &d : m_cfg.detalhes)
      detalhe = detalhe || d.imprimivel;
    detalhe = detalhe && m_estado.modo() == EstadoFicha::Modo::Consulta;
    GrelhaDetalhe *mostrado = m_cfg.comp.ferramentasNoDetalhe ? detalheVisivel() : nullptr;
    if (m_cfg.comp.ferramentasNoDetalhe)
      detalhe = detalhe && mostrado;
    poe("PREVIEW", detalhe);
    poe("IMPRIMIR", detalhe);
    poe("REFRESCAR", detalhe);
    poe("LAYOUT", false);
    m_cbViews->setEnabled(false);
    if (mostrado) {
      // The tab of a detail list: its search, filter, views and moves.
      for (const char *k : {"PROCURAR", "FILTRAR", "LAYOUT", "OPGRELHA"})
        poe(k, true);
      mostrado->Vistas()->setEnabled(mostrado->Vistas()->count() > 0);
      if (detalheNaPasta() && !m_cfg.comp.moveNosRegistos)
        for (const char *k : kMove)
          poe(k, mostrado->Grelha()->rowCount() > 0);
    }
    poe("ELIMINAR", linhas && m_estado.modo() == EstadoFicha::Modo::Consulta);
    m_botao[2]->setEnabled(linhas && m_estado.modo() == EstadoFicha::Modo::Consulta);
  } else {
    poe("GRAVAR", false);
    poe("ANULAR", false);
    poe("LISTAR", false);
    poe("FICHA", true);
    poe("REFRESCAR", true);
    poe("NOVO", true);
    poe("ELIMINAR", linhas);
    for (const char *k : kFerramentas)
      poe(k, linhas);
    poe("PREVIEW", linhas);
    poe("IMPRIMIR", linhas);
    // A filter or a view that leaves no row can still be changed or left.
    poe("FILTRAR", true);
    poe("OPGRELHA", linhas || m_cfg.comp.ferramentasEmMenu);
    poe("LAYOUT", true);
    m_cbViews->setEnabled(m_cbViews->count() > 0);
  }
  poe("HELP", true);
  poe("SAIR", true);
  if (m_cfg.botoesDefinidos)
    m_cfg.botoesDefinidos(*this);
}

// --- Faces -----------------------------------------------------------------------

void RecordWindow::MudaEcra() {
  // FichaVisivel says which face is shown: the other one is entered.
  if (m_cfg.comp.fichaSobreLista)
    irParaFicha();
  else if (m_estado.naFicha())
    irParaLista();
  else
    irParaFicha();
}

QGridLayout *RecordWindow::GrelhaPasta(int pasta) const {
  QWidget *pagina = m_pastas ? m_pastas->widget(pasta) : nullptr;
  if (auto *area = qobject_cast<QScrollArea *>(pagina))
    pagina = area->widget();
  return pagina ? qobject_cast<QGridLayout *>(pagina->layout()) : nullptr;
}

void RecordWindow::irParaLista() {
  m_estado.paraLista();
  m_FrDados->hide();
  m_FrGrid->show();
  m_DataPesquisa->hide();
  m_LblPesquisa->hide();
  ActivaBotoesGrelha();
  m_BTBar->setCurrentGroup(m_cfg.grupoLista);
  if (m_JanelaActivada)
    m_GridDados->tableView()->setFocus();
}

void RecordWindow::avisaFalhasPesquisa(FalhasPesquisa falhas) {
  if (m_cfg.textos.tituloFalhaPesquisa.isEmpty())
    return;
  // As the controls' arrays are walked: by name, then number (EcrCVCombo_1 before EcrCVCombo_2).
  QCollator ordem;
  ordem.setNumericMode(true);
  std::stable_sort(falhas.begin(), falhas.end(),
                   [&ordem](const auto &a, const auto &b) { return ordem.compare(a.first, b.first) < 0; });
  for (const auto &f : falhas)
    CV2004RotinasBase::Mensagem(f.second, m_cfg.textos.tituloFalhaPesquisa, 1, 0, JanelaPrincipal::atual());
}

void RecordWindow::lePesquisas() {
  if (!m_pesquisasPorLer)
    return;
  m_pesquisasPorLer = false;
  FalhasPesquisa falhas;
  ConstrutorFicha::CarregaLinhas(m_cfg.ficha, m_controlos, m_cn.get(), &falhas);
  avisaFalhasPesquisa(falhas);
  m_cfg.pesquisasLidas(*this);
}

void RecordWindow::irParaFicha() {
  lePesquisas();
  m_modoAplicado = -1;
  m_botao[0]->setText(QStringLiteral("&Gravar"));
  m_botao[1]->setText(QStringLiteral("&Anular"));
  m_botao[5]->setText(QStringLiteral("L&ista"));
  m_SeguirAlteracoes = false;
  m_estado.paraFicha();
  {
    QString codigo = codigoLimpo(ValorColunaLista(m_cfg.colunaCodigo));
    if (codigo.isEmpty() && m_cfg.codigoEmFalta)
      codigo = m_cfg.codigoEmFalta(*this, false);
    const QSignalBlocker b(m_EcrCodigo);
    m_EcrCodigo->setText(codigo);
  }
  m_linhaFicha = m_GridDados->currentRow();
  PesquisaRegisto(true);
  m_FrGrid->setVisible(m_cfg.comp.fichaSobreLista);
  m_FrDados->show();
  ActivaBotoesGrelha();
  m_DataPesquisa->setVisible(m_cfg.comp.pesquisaNaFicha);
  m_LblPesquisa->setVisible(m_cfg.comp.pesquisaNaFicha);
  m_BTBar->setCurrentGroup(m_cfg.grupoFicha);
  if (m_JanelaActivada)
    m_EcrCodigo->setFocus();
  // Once laid out, the frame grows (within the main window) so that the card
  // shows whole instead of scrolling.
  QTimer::singleShot(0, this, &RecordWindow::cresceParaFicha);
}

void RecordWindow::CresceParaPagina() {
  m_cresceuFicha = false;
  cresceParaFicha();
}

void RecordWindow::cresceParaFicha() {
  if (m_cresceuFicha || !m_estado.naFicha() || !isVisible())
    return;
  m_cresceuFicha = true;
  // Every page of the card's tabs counts, not only the one in front: the pages
  // of one tab widget share its room, which the page in front shows.
  QSize falta(0, 0);
  const auto precisa = [](const QScrollArea *sa) {
    return sa->widget()->sizeHint().expandedTo(sa->widget()->minimumSizeHint());
  };
  for (const QScrollArea *sa : findChildren<QScrollArea *>()) {
    if (!sa->isVisible() || !sa->widget())
      continue;
    const QSize tem = sa->viewport()->size();
    falta = falta.expandedTo(precisa(sa) - tem);
    if (auto *pilha = qobject_cast<QStackedWidget *>(sa->parentWidget()))
      for (int i = 0; i < pilha->count(); ++i)
        if (auto *outra = qobject_cast<QScrollArea *>(pilha->widget(i)); outra && outra != sa && outra->widget())
          falta = falta.expandedTo(precisa(outra) - tem);
  }
  // A grid of lines on the card that shows fewer than five of them: the
  // window takes the height its lines need, up to the main window's room.
  for (const LayoutGrid *g : m_FrFicha->findChildren<LayoutGrid *>()) {
    if (!g->isVisible())
      continue;
    const QTreeView *v = g->tableView();
    const int altura = qMax(g->rowHeight(), v->sizeHintForRow(0) > 0 ? v->sizeHintForRow(0) : 1);
    if (v->viewport()->height() >= kLinhasMinimasGrelha * altura)
      continue;
    const int linhas = qMax(g->rowCount(), kLinhasMinimasGrelha);
    falta.setHeight(qMax(falta.height(), linhas * altura - v->viewport()->height()));
  }
  if (falta.width() <= 0 && falta.height() <= 0)
    return;
  QWidget *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
  QSize limite = moldura->size() + falta.expandedTo(QSize(0, 0));
  if (QWidget *area = moldura->parentWidget())
    limite = limite.boundedTo(area->size());
  if (moldura->isMaximized() || limite == moldura->size())
    return;
  moldura->resize(limite);
  if (QWidget *area = moldura->parentWidget())
    moldura->move(qMax(0, qMin(moldura->x(), area->width() - moldura->width())),
                  qMax(0, qMin(moldura->y(), area->height() - moldura->height())));
}

void RecordWindow::MostraLista() {
  if (!m_estado.naFicha())
    return;
  if (fichaPendente() && !perguntaPerdaAlteracoes(TextoAlteracaoLista(), m_listaDoBotao))
    return;
  MudaEcra();
}

// The size at which the window opens: the register's own minimum, or its
// layout's when larger (every caption whole), and its toolbar's.
QSize RecordWindow::tamanhoNatural() const {
  QSize t = QSize(m_cfg.larguraMinima / kTwips, m_cfg.alturaMinima / kTwips).expandedTo(minimumSizeHint());
  // The toolbar whole: no key behind its overflow arrow.
  t.setWidth(qMax(t.width(), m_TBar->sizeHint().width()));
  return t;
}

void RecordWindow::ZoomEcra(bool maximiza) {
  QWidget *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
  QWidget *area = moldura->parentWidget();
  if (auto *mdi = area ? qobject_cast<QMdiArea *>(area->parentWidget()) : nullptr)
    area = mdi->viewport();
  const QSize natural = tamanhoNatural();
  const int largura = natural.width(), altura = natural.height();
  if (!maximiza && area && area->width() > largura && area->height() > altura) {
    moldura->showNormal();
    moldura->resize(moldura->size() - size() + QSize(largura, altura));
    moldura->move((area->width() - moldura->width()) / 2, (area->height() - moldura->height()) / 2);
  } else if (area) {
    moldura->showMaximized();
  }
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
  return CV2004RotinasBase::Mensagem(texto, m_cfg.titulo, tipo, 0, this);
}

void RecordWindow::aviso(const QString &texto, int tipo) {
  CV2004RotinasBase::Mensagem(texto, m_cfg.titulo, tipo, 0, this);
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
  if (m_contada) {
    contaJanela(-1);
    m_contada = false;
  }
  m_lista->setLigacao(nullptr, QString());
  m_loja.reset();
  m_cn.reset();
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
  poeEstado(QStringLiteral("MODULO"), m_cfg.titulo);
  poeEstado(QStringLiteral("OPERACAO"), m_TextoOperacao);
  if (m_GridDados->rowCount() > 0 && m_GridDados->currentRow() < 0)
    m_GridDados->setCurrentRow(0);
  if (primeira) {
    if (m_estado.naFicha())
      m_EcrCodigo->setFocus();
    else
      m_GridDados->tableView()->setFocus();
  }
}
