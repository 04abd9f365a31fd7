#include "frm06VerListagem.h"
#include "frm06VerListagemComum.h"
#include "platform/report/SemDica.h"
#include "platform/widgets/CaixaData.h"

#include "FerramentasRegisto.h"
#include "ImpressaoGrelha.h"
#include "core/ArrumacaoJanela.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "core/frm07MudaData.h"
#include "frm2004ListaFiltro.h"
#include "frm2004ListaModPrev.h"
#include "frm2004ListaSobre.h"
#include "frm99EnviaEmail.h"
#include "frmEnviaEmail.h"
#include "frmExportCSV.h"
#include "platform/db/DbDialect.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/GridSqlRowSource.h"
#include "platform/grid/GridValues.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

using namespace frm06VerListagemInterno;

namespace {

QPointer<frm06VerListagem> g_ultima;

} // namespace

void frm06VerListagem::Instala(FonteContexto contexto) {
  cls2023ListaVer::servidores().grelha = [contexto](PedidoServico &p, QString &erro) {
    auto *w = new frm06VerListagem(p.isolada ? Variante::Isolada : Variante::Principal, p,
                                   contexto ? contexto() : ContextoSqlListagem{}, qobject_cast<QWidget *>(p.dono));
    if (!w->ligacao()) {
      erro = QStringLiteral("Não foi possível ligar à base de dados da listagem Nº %1.").arg(p.numero);
      delete w;
      return false;
    }
    if (p.modal)
      w->setWindowModality(Qt::ApplicationModal);
    // Over the main window's area; a viewer without an owner over the screen's.
    const QWidget *principal = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    QRect area = principal ? principal->geometry() : QRect();
    if (area.isEmpty())
      if (const QScreen *ecra = QGuiApplication::primaryScreen())
        area = ecra->availableGeometry();
    w->PosicionaJanela(area);
    p.janela = w;
    return true;
  };
}

std::function<QDate()> &frm06VerListagem::dataTrabalho() {
  static std::function<QDate()> f;
  return f;
}

frm06VerListagem::FabricaRegras &frm06VerListagem::regras() {
  static FabricaRegras f;
  return f;
}

std::function<void(QWidget *)> &frm06VerListagem::aoAbrir() {
  static std::function<void(QWidget *)> f;
  return f;
}

frm06VerListagem *frm06VerListagem::UltimaJanela() {
  return g_ultima.data();
}

frm06VerListagem::frm06VerListagem(Variante v, const PedidoServico &pedido, const ContextoSqlListagem &ctx,
                                   QWidget *pai)
    : QWidget(pai, Qt::Window), m_variante(v), m_pedido(pedido), m_ctx(ctx) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(v == Variante::Isolada   ? QStringLiteral("frm06VerModLista")
                : v == Variante::Antiga  ? QStringLiteral("frm06VerListagemOld")
                : v == Variante::Inicial ? QStringLiteral("frm2004VerListagem")
                                         : QStringLiteral("frm06VerListagem"));
  g_ultima = this;
  // Its least outer size, which every resize returns it to (both at once).
  ArrumacaoJanela::PoeMembro(this, "myWidth", TamanhoInicial(v).width());
  ArrumacaoJanela::PoeMembro(this, "myHeight", TamanhoInicial(v).height());
  if (aoAbrir())
    aoAbrir()(this);
  m_pedido.parametros = nullptr; // the caller's list is read here, not kept
  setWindowTitle(QStringLiteral("Visualizar Listagem"));
  // The window's own connection, on the database the caller reads: the
  // command blocks' TEMPORARY tables live and end with it.
  const QString cadeia = pedido.ligacao ? pedido.ligacao->info().toString() : pedido.cadeiaLigacao;
  m_cn = DbConnection::open(cadeia, ctx.tempos);
  if (v == Variante::Isolada)
    m_sql = std::make_unique<cls2022ListarFazSQL>(ctx);
  else
    m_sql = std::make_unique<cls2004ListaFazSQL>(ctx);
  m_sql->MeuNome = QStringLiteral("Listagem Nº %1").arg(pedido.numero);
  m_sql->setUso(1);
  m_sql->InicializaSequencia();
  // The caller's values, kept: the caller's list may end before the window.
  if (pedido.parametros)
    m_parametros = *pedido.parametros;
  m_sql->ListaParametros = &m_parametros;
  constroiPaginas();
  // The bar follows the command blocks as they run: one step a block.
  m_sql->InicioComandos = [this](int &n) {
    m_barra->setValue(0);
    m_barra->setMaximum(n);
    m_barra->show();
  };
  m_sql->PassoComando = [this](int &) { m_barra->setValue(m_barra->value() + 1); };
  m_sql->FimComandos = [this] { m_barra->hide(); };
  // Enter moves on to the next control, as Tab does (the early viewer
  // handles no key but Escape).
  if (v != Variante::Inicial)
    cls2004Keyboard::EnterComoTab(this);

  CarregaListagem(pedido);
  if (v == Variante::Inicial) {
    AbreInicial();
    return;
  }
  if (!m_valida || !m_cn) {
    m_valida = false;
    m_painel->lblMsg()->setText(QStringLiteral("LISTAGEM INVÁLIDA OU NÃO AUTORIZADA"));
    m_painel->lblMsg()->show();
    m_botaoListar->setEnabled(false);
    return;
  }
  m_sql->SubstituirConfiguracoes(m_comando);
  if (v != Variante::Isolada)
    m_tags = ComandoGrelha::LeEtiquetas(m_comando);
  if (v == Variante::Antiga) {
    m_tags.modeloFicheiro.clear();
    m_tags.comSit = false;
    m_tags.comDocumento = false;
    m_tags.numeroRegra = 0;
  }
  // The rule block's rules, loaded once for the viewer's life.
  if (m_tags.numeroRegra > 0 && !semAccoes() && regras())
    m_regras = regras()(*m_cn, m_tags.numeroRegra);
  const QDate hoje = ctx.dia();
  if (m_tags.comPeriodo) {
    const QDate trabalho = dataTrabalho() && dataTrabalho()().isValid() ? dataTrabalho()() : hoje;
    m_dataInf = trabalho.addDays(-m_tags.diasAntes);
    m_dataSup = trabalho.addDays(m_tags.diasDepois);
  }
  // The side bar keeps the actions the tags ask for.
  const auto tira = [this](const QString &k, bool fica, const QString &legenda = QString(), bool muda = false) {
    if (QAction *a = accaoLateral(k)) {
      a->setProperty("tirada", !fica);
      a->setVisible(fica);
      if (muda)
        a->setText(legenda);
    }
  };
  tira(QStringLiteral("DATA"), m_tags.comPeriodo, m_tags.legendaData, true);
  tira(QStringLiteral("IMPVER"), m_tags.comVer, m_tags.legendaVer, true);
  tira(QStringLiteral("EMAIL"), m_tags.comEmail, m_tags.tituloEnvio, true);
  tira(QStringLiteral("PREVER"), m_tags.comImp, m_tags.legendaImp, m_tags.legendaImpDada);
  tira(QStringLiteral("DOCUMENTO"), m_tags.comDoc, m_tags.legendaDoc, m_tags.legendaDocDada);
  tira(QStringLiteral("SITUACAO"), m_tags.comSit, m_tags.legendaSit, m_tags.legendaSitDada);
  tira(QStringLiteral("ACCOES"), m_tags.accoes() > 0);
  // With an action of the document's, its group is the one open.
  AbreGrupoLateral(m_tags.accoes() > 0 ? QStringLiteral("ACCOES") : QStringLiteral("GRELHA"));

  frm2004ListaFiltro::Opcoes opcoes;
  opcoes.hoje = hoje;
  opcoes.pmcData = ctx.pmcData;
  opcoes.reduzido = v == Variante::Antiga || v == Variante::Isolada;
  if (!ctx.formatoMoeda.isEmpty())
    opcoes.formatoMoeda = ctx.formatoMoeda;
  m_painel->setLigacao(m_cn.get());
  m_painel->carrega(m_comando, &m_parametros, opcoes);
  if (m_painel->semParametros())
    m_painel->lblMsg()->setText(v == Variante::Principal ? QStringLiteral("Não tem definidos parametros de seleção")
                                                         : QStringLiteral("LISTAGEM SEM PARÂMETROS"));
  const bool jaJa = m_prop.AutoVer() == 1 || (pedido.ver && m_prop.AutoVerDisable() == 0);
  if (!jaJa && !m_painel->semParametros()) {
    m_temPaginaParametros = true;
    if (QAction *a = accaoBarra(QStringLiteral("ANTERIOR")))
      a->setVisible(true);
  } else {
    QTimer::singleShot(10, this, [this] { ExecutaListagem(); });
  }
}

// The early viewer: the stored query, the number not checked; straight to the rows.
void frm06VerListagem::AbreInicial() {
  setWindowTitle(m_prop.Titulo());
  m_valida = m_cn != nullptr;
  m_comando = m_prop.cmdSQL();
  MostraPagina(1);
  // The rows and the side bar take nothing until the grid is built.
  m_frDados->setEnabled(false);
  m_btbar->setEnabled(false);
  if (m_valida)
    QTimer::singleShot(0, this, [this] { ExecutaListagem(); });
  else
    QTimer::singleShot(300, this, [this] { LiberaDados(); });
}

// The definition: the listing's number, title, version, date, text and pictures.
void frm06VerListagem::CarregaListagem(const PedidoServico &pedido) {
  if (auto d = DefinitionContainer::fromBlock(pedido.layout)) {
    m_definicao = *d;
    m_prop.setNumero(pedido.numero);
    m_prop.relogio = m_ctx.relogio;
    const bool lida = m_prop.LoadDadosListagem(*d);
    if (lida)
      m_botaoSobre->setToolTip(m_prop.AutorCopyright());
    if (m_variante == Variante::Inicial) {
      // The early viewer: the title only, whatever the number; no version,
      // date, icon or picture.
      m_tituloDados->setText(m_prop.Titulo());
    } else if (lida && m_prop.Numero() >= 1) {
      m_valida = true;
      m_comando = m_prop.cmdSQL();
      setWindowTitle(m_prop.Titulo());
      m_titulo->setText(m_prop.Titulo());
      m_tituloDados->setText(m_prop.Titulo());
      CarregaImagens();
      m_num->setText(QString::number(m_prop.Numero()));
      m_ver->setText(m_prop.Versao());
      m_data->setText(m_prop.DATA().toString(QStringLiteral("dd-MM-yyyy")));
    }
  }
}

void frm06VerListagem::CarregaImagens() {
  // A picture missing or that cannot be read leaves the window's own.
  const auto figura = [this](const char *estilo, QPixmap &p) {
    const DefinitionContainer::Style *st = m_definicao.style(QString::fromLatin1(estilo));
    return st && !st->picture.isEmpty() && p.loadFromData(st->picture);
  };
  QPixmap p;
  if (m_prop.TemIcon() && figura("ICON", p))
    setWindowIcon(QIcon(p));
  if (m_prop.TemImagem() && figura("IMAGEM", p)) {
    // Fitted in twips, at the screen's resolution.
    const double tw = 1440.0 / qMax(1, logicalDpiX());
    const QRect caixa(0, 0, int(m_lblFundoImg->width() * tw), int(m_lblFundoImg->height() * tw));
    const QRect r = frm2004ListaModPrev::AjustaImagem(QSize(int(p.width() * tw), int(p.height() * tw)), caixa);
    m_imgLis->setPixmap(p);
    m_imgLis->setGeometry(int(r.left() / tw), int(r.top() / tw), int(r.width() / tw), int(r.height() / tw));
    m_imgLis->show();
  }
}

frm06VerListagem::~frm06VerListagem() {
  // The TEMPORARY tables of the command blocks go with the window.
  if (m_cn) {
    m_grelha->dataModel()->setSource(nullptr);
    m_sql->DropTables(*m_cn);
  }
}

QStringList frm06VerListagem::tabelasTemporarias() const {
  QStringList l;
  for (int i = 1; i <= m_sql->NumeroTabelas(); ++i)
    l << m_sql->NomeTabela(i);
  return l;
}

void frm06VerListagem::mensagem(const QString &texto, int tipo, const QString &titulo) {
  DialogService::current().message({texto, titulo.isEmpty() ? kTitulo : titulo, tipo, 0, this});
}

// ---------------------------------------------------------------- pages

void frm06VerListagem::constroiPaginas() {
  auto *raiz = new QVBoxLayout(this);
  m_paginas = new QStackedWidget(this);
  raiz->addWidget(m_paginas);

  constroiPaginaParametros();
  constroiPaginaLinhas();
  constroiPaginaRelatorio();
  ligaGrelha();
  resize(900, 600);
}

// Page 0: the parameters.
void frm06VerListagem::constroiPaginaParametros() {
  auto *p0 = new QWidget;
  auto *l0 = new QVBoxLayout(p0);
  m_tbarPar = new QToolBar(p0);
  m_tbarPar->setObjectName(QStringLiteral("TbarPar"));
  const auto botaoPar = [this](const QString &k, const QString &t) {
    QAction *a = m_tbarPar->addAction(t);
    a->setObjectName(k);
    connect(a, &QAction::triggered, this, [this, k] {
      if (k == QLatin1String("LISTAR") && m_botaoListar->isEnabled())
        ExecutaListagem();
      else if (k == QLatin1String("HELP"))
        DialogService::current().help(this, 0, DialogService::currentHelpFile());
      else if (k == QLatin1String("SAIR"))
        close();
    });
  };
  botaoPar(QStringLiteral("LISTAR"), QStringLiteral("Lista de Campos"));
  botaoPar(QStringLiteral("HELP"), QStringLiteral("Ajuda"));
  botaoPar(QStringLiteral("SAIR"), QStringLiteral("Fechar"));
  // Each key shows the main window's picture of its own key, beside its caption.
  m_tbarPar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  CV2004RotinasBase::ConfiguraBotoesBarra(m_tbarPar);
  l0->addWidget(m_tbarPar);
  m_titulo = new QLabel(QStringLiteral("« LISTAGEM NÃO IDENTIFICADA »"), p0);
  m_titulo->setObjectName(QStringLiteral("lblTitulo1"));
  QFont f = m_titulo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  m_titulo->setFont(f);
  l0->addWidget(m_titulo);
  auto *id = new QHBoxLayout;
  m_num = new QLabel(QStringLiteral("#N/D#"));
  m_ver = new QLabel(QStringLiteral("#N/D#"));
  m_data = new QLabel(QStringLiteral("#N/D#"));
  id->addWidget(new QLabel(QStringLiteral("Nº ")));
  id->addWidget(m_num);
  id->addWidget(new QLabel(QStringLiteral("Versão")));
  id->addWidget(m_ver);
  id->addWidget(new QLabel(QStringLiteral("de")));
  id->addWidget(m_data);
  id->addStretch();
  m_lblFundoImg = new QFrame(p0);
  m_lblFundoImg->setObjectName(QStringLiteral("lblFundoImg"));
  m_lblFundoImg->setFixedSize(96, 64);
  m_imgLis = new QLabel(m_lblFundoImg);
  m_imgLis->setObjectName(QStringLiteral("ImgLis"));
  m_imgLis->setScaledContents(true);
  m_imgLis->hide();
  id->addWidget(m_lblFundoImg);
  l0->addLayout(id);
  // The one parameter panel of the listing windows.
  m_painel = new frm2004ListaFiltro(*Sessao::atual().relogio, p0);
  l0->addWidget(m_painel);
  m_barra = new QProgressBar(p0);
  m_barra->setObjectName(QStringLiteral("Barra"));
  m_barra->setTextVisible(false);
  m_barra->hide();
  l0->addWidget(m_barra);
  l0->addStretch();
  auto *botoes = new QHBoxLayout;
  m_botaoListar = new QPushButton(QStringLiteral("&Lista de Dados (F12)"), p0);
  m_botaoFechar = new QPushButton(QStringLiteral("&Fechar"), p0);
  m_botaoSobre = new QPushButton(QStringLiteral("Sobre ..."), p0);
  m_botaoSobre->setObjectName(QStringLiteral("btAbout"));
  botoes->addWidget(m_botaoSobre);
  botoes->addStretch();
  botoes->addWidget(m_botaoListar);
  botoes->addWidget(m_botaoFechar);
  l0->addLayout(botoes);
  connect(m_botaoListar, &QPushButton::clicked, this, [this] { ExecutaListagem(); });
  connect(m_botaoFechar, &QPushButton::clicked, this, &QWidget::close);
  // The older and the stand-alone viewers keep the button without an action.
  if (m_variante == Variante::Principal)
    connect(m_botaoSobre, &QPushButton::clicked, this, &frm06VerListagem::MostraSobre);
  m_paginas->addWidget(p0);
}

// Page 1: the rows.
void frm06VerListagem::constroiPaginaLinhas() {
  auto *p1 = new QWidget;
  auto *l1 = new QVBoxLayout(p1);
  m_tbar = new QToolBar(p1);
  m_tbar->setObjectName(QStringLiteral("TBar"));
  constroiBarraLinhas();
  l1->addWidget(m_tbar);
  auto *corpo = new QHBoxLayout;
  constroiBarraLateral(p1);
  corpo->addWidget(m_btbar);
  // The data frame: the title over the rows and the grid.
  m_frDados = new QWidget(p1);
  m_frDados->setObjectName(QStringLiteral("FrDados"));
  auto *dados = new QVBoxLayout(m_frDados);
  dados->setContentsMargins(0, 0, 0, 0);
  m_tituloDados = new QLabel(QStringLiteral("LISTA DE DADOS"), m_frDados);
  m_tituloDados->setObjectName(QStringLiteral("lblTitulo0"));
  dados->addWidget(m_tituloDados);
  m_grelha = new LayoutGrid(m_frDados);
  m_grelha->setObjectName(QStringLiteral("GridEX1"));
  dados->addWidget(m_grelha, 1);
  corpo->addWidget(m_frDados, 1);
  l1->addLayout(corpo, 1);
  m_paginas->addWidget(p1);
}

// Page 2: the report page, with the grid's printout of the last preview.
// "ESCONDE" and F12 go back to the rows; Escape closes the window where the
// window's own Escape does.
void frm06VerListagem::constroiPaginaRelatorio() {
  if (m_variante == Variante::Inicial) {
    m_paginas->addWidget(new QWidget);
    return;
  }
  m_relatorio = new frm2004ArPreview(this);
  m_relatorio->setPaginaDe(
      this, [this] { MostraPagina(1); }, m_variante != Variante::Principal);
  m_relatorio->setTratadorTecla([this](const QString &k) {
    if (k != QLatin1String("SAIR"))
      return false;
    close();
    return true;
  });
  m_paginas->addWidget(m_relatorio);
}

// The rows' toolbar: its buttons and the views' box, in groups with a
// separator where the group changes, each button with the main window's
// picture of its key.
void frm06VerListagem::constroiBarraLinhas() {
  struct Botao {
    int grupo;
    const char *chave;
    const char *dica;
  };
  static const Botao botoes[] = {
      {1, "REFRESCAR", "Refrescar"},
      {1, "COLUNAS", "Colunas"},
      {1, "AGRUPAR", "Grupos Sim/Não"},
      {2, "FILTRAR", "Filtrar"},
      {2, "PROCURAR", "Procurar"},
      {2, "ORDENAR", "Ordenar"},
      {3, "PREVIEW", "Pré-Visualizar"},
      {3, "IMPRIMIR", "Imprimir"},
      {4, "COMBO", ""},
      {4, "LAYOUT", "Guardar Vista"},
      {5, "MOVETOP", "Primeiro"},
      {5, "MOVEPREV", "Anterior"},
      {5, "MOVENEXT", "Seguinte"},
      {5, "MOVEBOTTOM", "Último"},
      {6, "ANTERIOR", "Volta a ecrã de parâmetros"},
      {7, "EXPCSV", "Exportar CSV"},
      {8, "ABOUT", "Informações sobre a Listagem"},
      {8, "HELP", "Ajuda"},
      {8, "SAIR", "Sair"},
  };
  int grupo = 0;
  for (const Botao &b : botoes) {
    const QString k = QString::fromLatin1(b.chave);
    const QString t = QString::fromUtf8(b.dica);
    if (semAccoes() && (k == QLatin1String("EXPCSV") || k == QLatin1String("ABOUT")))
      continue;
    if (m_variante == Variante::Inicial && k == QLatin1String("ANTERIOR"))
      continue;
    if (grupo != 0 && b.grupo != grupo)
      m_tbar->addSeparator();
    grupo = b.grupo;
    if (k == QLatin1String("COMBO")) {
      m_vistas = new QComboBox(m_tbar);
      m_vistas->setObjectName(QStringLiteral("cbViews"));
      m_vistas->setMinimumWidth(130);
      m_tbar->addWidget(m_vistas);
      continue;
    }
    QAction *a = m_tbar->addAction(t);
    a->setObjectName(k);
    a->setToolTip(t);
    // The CSV export's button has a caption and no tip of its own.
    if (k == QLatin1String("EXPCSV"))
      m_tbar->widgetForAction(a)->installEventFilter(new SemDica(a));
    if (k == QLatin1String("ANTERIOR"))
      a->setVisible(false);
    if (k == QLatin1String("AGRUPAR"))
      a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, k] { ComandoBarra(k); });
  }
  CV2004RotinasBase::ConfiguraBotoesBarra(m_tbar);
}

// The side bar of the rows, in two groups: "Lista " (the period, the groups,
// printing) and "Operações" (the document's actions). A group's header opens
// it; one group shows its items at a time.
void frm06VerListagem::constroiBarraLateral(QWidget *p1) {
  m_btbar = new QToolBar(p1);
  m_btbar->setObjectName(QStringLiteral("BTBar"));
  m_btbar->setOrientation(Qt::Vertical);
  m_btbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const auto grupo = [this](const QString &k, const QString &t, const QString &dica) {
    QAction *a = m_btbar->addAction(t);
    a->setObjectName(k);
    a->setToolTip(dica);
    QFont f = a->font();
    f.setBold(true);
    a->setFont(f);
    connect(a, &QAction::triggered, this, [this, k] { AbreGrupoLateral(k); });
  };
  QString actual;
  // An item shows the common picture of its own key, or of the key given.
  const auto item = [this, &actual](const QString &k, const QString &t, const QString &figura = QString()) {
    QAction *a = m_btbar->addAction(t);
    a->setObjectName(k);
    const QString chave = figura.isEmpty() ? k : figura;
    const QHash<QString, QIcon> &lista = CV2004RotinasBase::ListaImgGlobal();
    for (auto j = lista.constBegin(); j != lista.constEnd(); ++j)
      if (j.key().compare(chave, Qt::CaseInsensitive) == 0 && !j->isNull()) {
        a->setIcon(*j);
        break;
      }
    a->setProperty("grupo", actual);
    connect(a, &QAction::triggered, this, [this, k] { ComandoLateral(k); });
  };
  // The stand-alone and the early viewers have the one group, captioned "Operações".
  actual = QStringLiteral("GRELHA");
  grupo(actual, semAccoes() ? QStringLiteral("Operações") : QStringLiteral("Lista "),
        QStringLiteral("Configurar Colunas"));
  if (!semAccoes())
    item(QStringLiteral("DATA"), QStringLiteral("Período Consulta"));
  for (const auto &[k, t] :
       QList<QPair<QString, QString>>{{QStringLiteral("GRUPO"), QStringLiteral("Criar Grupos")},
                                      {QStringLiteral("ABRIR"), QStringLiteral("Abrir Grupos")},
                                      {QStringLiteral("FECHAR"), QStringLiteral("Fechar Grupos")},
                                      {QStringLiteral("VISUALIZAR"), QStringLiteral("Pré-Visualizar Listagem")},
                                      {QStringLiteral("IMPRIMIR"), QStringLiteral("Imprimir Listagem")}})
    item(k, t);
  // The print item's tooltip is spelled as the users know it.
  accaoLateral(QStringLiteral("IMPRIMIR"))->setToolTip(QStringLiteral("Impirmir Listagem"));
  if (!semAccoes()) {
    actual = QStringLiteral("ACCOES");
    grupo(actual, QStringLiteral("Operações"), QString());
    item(QStringLiteral("PREVER"), QStringLiteral("Visualizar Documento"));
    item(QStringLiteral("DOCUMENTO"), QStringLiteral("Alterar Dados Documento"), QStringLiteral("ALTERAR"));
    item(QStringLiteral("IMPVER"), QStringLiteral("New Button"), QStringLiteral("VERCFG"));
    if (m_variante == Variante::Principal)
      item(QStringLiteral("SITUACAO"), QStringLiteral("Alterar Situacao Documento"));
    item(QStringLiteral("EMAIL"), QStringLiteral("New Button"));
  }
  AbreGrupoLateral(QStringLiteral("GRELHA"));
}

void frm06VerListagem::AbreGrupoLateral(const QString &grupo) {
  m_grupoLateral = grupo;
  // An item the tags took away stays away in either group.
  for (QAction *a : m_btbar->actions())
    if (a->property("grupo").isValid())
      a->setVisible(a->property("grupo").toString() == grupo && !a->property("tirada").toBool());
}

// The grid's failed reads and current row, and the views' box.
void frm06VerListagem::ligaGrelha() {
  // "EDT_DT_" cells are edited in a date box, on the window's clock.
  if (auto *d = qobject_cast<GridEditDelegate *>(m_grelha->tableView()->itemDelegate()))
    d->setClock(*m_ctx.relogio);
  // The rows read after the first screen stopped before their end: the rows
  // read stay, the reason is told as a query refused at its start is.
  connect(m_grelha, &LayoutGrid::readFailed, this, [this](const QString &erro) { ConsultaRecusada(m_query, erro); });
  // The document of the current row, to come back to it after a reload.
  connect(m_grelha, &LayoutGrid::currentRowChanged, this, [this](int r) {
    if (!m_tags.comDocumento || r < 0 || m_voltaDocumento)
      return;
    bool ok = false;
    const QString k = chaveColuna(QStringLiteral("IdDocumento"));
    const int id = k.isEmpty() ? 0 : m_grelha->value(r, k).toInt(&ok);
    if (ok)
      m_idDocumentoActual = id;
  });
  // A column grouped in the group-by box is hidden; shown again when its group is removed.
  connect(m_grelha, &LayoutGrid::groupChanged, this, [this](const QString &chave, int mudanca) {
    if (mudanca == 0 || mudanca == 1)
      m_grelha->setColumnVisible(chave, mudanca == 1);
  });
  // An emptied box gives view number 0, which no view has: the view object
  // lets its view go and the grid stays as it is until the next build.
  connect(m_vistas, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!m_vistas->signalsBlocked() && m_vistas->isEnabled() && m_vista) {
      if (m_vista->SetLayout(i >= 0 ? m_vistas->itemData(i) : QVariant()) && m_vista->Activa())
        InicializaGrelha(true);
    }
  });
}

QSize frm06VerListagem::TamanhoInicial(Variante v) {
  switch (v) {
  case Variante::Isolada:
  case Variante::Antiga:
    return {11000, 7200};
  case Variante::Inicial:
    return {11600, 6800};
  case Variante::Principal:
    break;
  }
  return {10600, 7000};
}

void frm06VerListagem::PosicionaJanela(const QRect &area) {
  // At its least size, centred, or maximised when the area cannot hold it.
  const QSize twips = TamanhoInicial(m_variante);
  const QSize tamanho = QSize(ArrumacaoJanela::ParaPixeis(twips.width()), ArrumacaoJanela::ParaPixeis(twips.height()));
  if (tamanho.width() < area.width() && tamanho.height() < area.height()) {
    resize(tamanho);
    QRect r(QPoint(), tamanho);
    r.moveCenter(area.center());
    move(r.topLeft());
    showNormal();
  } else {
    showMaximized();
  }
}

void frm06VerListagem::resizeEvent(QResizeEvent *e) {
  QWidget::resizeEvent(e);
  ArrumacaoJanela::TamanhoMinimo(this, true);
}

void frm06VerListagem::MostraPagina(int pagina) {
  m_paginas->setCurrentIndex(pagina >= 0 && pagina <= 2 ? pagina : 0);
  m_pagina = m_paginas->currentIndex();
  if (m_pagina == 2)
    m_relatorio->arv()->setFocus();
}

void frm06VerListagem::LiberaDados() {
  m_frDados->setEnabled(true);
  m_btbar->setEnabled(true);
}

QAction *frm06VerListagem::accaoLateral(const QString &chave) const {
  return m_btbar->findChild<QAction *>(chave, Qt::FindDirectChildrenOnly);
}

QAction *frm06VerListagem::accaoBarra(const QString &chave) const {
  return m_tbar->findChild<QAction *>(chave, Qt::FindDirectChildrenOnly);
}

QString frm06VerListagem::mensagemPainel() const {
  QLabel *m = m_painel->lblMsg();
  return m->isVisibleTo(m_paginas->widget(0)) ? m->text() : QString();
}

int frm06VerListagem::numeroParametros() const {
  return int(m_painel->filtro().parametros().size());
}

QWidget *frm06VerListagem::controloParametro(int i) const {
  return m_painel->entrada(i + 1);
}

// --------------------------------------------------------------- keys

int frm06VerListagem::formularioVistas() const {
  // The early viewer's form numbers are 16-bit: a larger one falls back to 30000.
  if (m_variante == Variante::Inicial && m_pedido.numero > 32767)
    return 30000;
  return m_pedido.numero;
}

void frm06VerListagem::keyPressEvent(QKeyEvent *e) {
  if (m_variante == Variante::Inicial) {
    // Escape closes it; no other key of the window.
    if (e->key() == Qt::Key_Escape)
      close();
    else
      QWidget::keyPressEvent(e);
    return;
  }
  switch (e->key()) {
  case Qt::Key_Escape:
    if (m_variante != Variante::Principal)
      close();
    return;
  case Qt::Key_F12:
    if (m_pagina == 0)
      ExecutaListagem();
    else if (m_pagina == 1 && m_temPaginaParametros)
      MostraPagina(0);
    else if (m_pagina == 2)
      MostraPagina(1);
    return;
  case Qt::Key_F5:
    // On the report page the page's own print takes it.
    if (m_pagina != 2)
      InicializaGrelha(false);
    return;
  default:
    QWidget::keyPressEvent(e);
  }
}

void frm06VerListagem::closeEvent(QCloseEvent *e) {
  QWidget::closeEvent(e);
}
