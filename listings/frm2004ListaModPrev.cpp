#include "frm2004ListaModPrev.h"

#include "ExecucaoListagem.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "frm2004ListaFiltro.h"
#include "frm2004ListaSobre.h"
#include "mail/Cls07Email.h"
#include "mail/ClsEnviaEmail.h"
#include "mail/PastaEnvio.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/DialogService.h"
#include "platform/sys/PrinterList.h"
#include "platform/widgets/CaixaData.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kCaption = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

void falha(const QString &texto, const QString &descricao) {
  QString m = texto;
  CV2004RotinasBase::MostraErro(m, 0, 0, descricao);
}

QString limpaNome(QString nome) {
  static const QString proibidos = QStringLiteral("\\/:*?\"<>|");
  for (QChar &c : nome)
    if (proibidos.contains(c) || c.unicode() < 32)
      c = QLatin1Char('_');
  return nome.trimmed();
}

} // namespace

QString &frm2004ListaModPrev::pastaEnvios() {
  static QString pasta;
  return pasta;
}

frm2004ArPreview *frm2004ListaModPrev::Abre(PedidoServico &pedido, const frm2004ListaPreview::Contextos &contextos,
                                            Modo modo) {
  // A modal window stands over its caller; a modeless one has no owner and
  // outlives the window that asked for it.
  auto *janela = new frm2004ArPreview(pedido.modal ? qobject_cast<QWidget *>(pedido.dono) : nullptr);
  janela->setAttribute(Qt::WA_DeleteOnClose);
  if (modo == Modo::Listagem) {
    janela->setMinimoTwips(10600, 7000);
    janela->setPosicaoPelaArea(true);
  }
  janela->setWindowTitle(QString::fromUtf8(modo == Modo::Teste ? TituloTeste : Titulo));
  auto *ecra = new frm2004ListaModPrev(janela, pedido, contextos, modo);
  janela->setPaginaFiltro(ecra);
  // The entry's preview window counts among the main window's open windows
  // from its load to its unload (the stand-alone preview and the test do not).
  if (modo == Modo::Listagem && !pedido.isolada && ContaJanelas()) {
    ContaJanelas()(1);
    QObject::connect(janela, &QObject::destroyed, [] {
      if (ContaJanelas())
        ContaJanelas()(-1);
    });
  }
  if (pedido.modal)
    janela->setWindowModality(Qt::ApplicationModal);
  janela->show();
  // The run at once (asked by the caller, unless the listing refuses it, or
  // by the listing itself) starts once the window is painted. Asked by the
  // caller, the window starts on its pages and has no way back to the
  // parameters; run by its own flag, the listing keeps FILTRAR, and its
  // parameters show again only when the user goes back to them.
  if (modo == Modo::Listagem && ecra->m_valida &&
      (ecra->m_prop.AutoVer() == 1 || (pedido.ver && ecra->m_prop.AutoVerDisable() == 0))) {
    if (pedido.ver) {
      ecra->m_semRegresso = true;
      ecra->mostraRegresso();
      janela->mostraPagina(false);
    } else {
      ecra->m_frMapa->hide();
    }
    QTimer::singleShot(10, ecra, [ecra] { ecra->executaAutomatico(); });
  }
  return janela;
}

frm2004ListaModPrev::frm2004ListaModPrev(frm2004ArPreview *janela, PedidoServico pedido,
                                         frm2004ListaPreview::Contextos contextos, Modo modo)
    : QFrame(janela), m_janela(janela), m_modo(modo), m_pedido(std::move(pedido)), m_ctx(std::move(contextos)) {
  setObjectName(QStringLiteral("frVer"));
  abreLigacao();
  auto *raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(0, 0, 0, 0);
  criaBarra(raiz);

  m_frMapa = new QFrame(this);
  m_frMapa->setObjectName(QStringLiteral("frMapa"));
  auto *mapa = new QVBoxLayout(m_frMapa);
  criaCabecalho(mapa);
  criaOpcoes(mapa);
  criaComandos(mapa);
  criaContagem(mapa);
  raiz->addWidget(m_frMapa, 1);

  criaPainelEmail();
  ligaJanela();
  criaPistas();
  ajustaBarraRelatorio();
  connect(m_janela, &frm2004ArPreview::relatorioCarregado, this, &frm2004ListaModPrev::aoCarregar);
  carrega();
}

// The caller's parameters and connection, kept by the window.
void frm2004ListaModPrev::abreLigacao() {
  if (m_pedido.parametros)
    m_parametros = *m_pedido.parametros;
  m_pedido.parametros = &m_parametros;
  if (m_pedido.ligacao)
    m_pedido.cadeiaLigacao = m_pedido.ligacao->info().toString();
  m_ligacao = m_pedido.ligacaoPropria;
  if (!m_ligacao && !m_pedido.cadeiaLigacao.isEmpty())
    m_ligacao = std::shared_ptr<DbConnection>(DbConnection::open(m_pedido.cadeiaLigacao, m_ctx.sql.tempos));
  m_pedido.ligacao = m_ligacao.get();
}

// The parameter screen's toolbar.
void frm2004ListaModPrev::criaBarra(QVBoxLayout *raiz) {
  m_tbar = new QToolBar(this);
  m_tbar->setObjectName(QStringLiteral("TBar"));
  for (const auto &[chave, dica] : {std::pair{"PREVIEW", "Pré-Visualizar Impressão"},
                                    {"IMPRIMIR", "Imprimir"},
                                    {"EMAIL", ""}, // no tip, as the window gives it none
                                    {"HELP", "Ajuda"},
                                    {"SAIR", "Fechar"}}) {
    // The test window's key of Visualizar is "VISUALIZAR".
    const QString key = m_modo == Modo::Teste && QLatin1String(chave) == QLatin1String("PREVIEW")
                            ? QStringLiteral("VISUALIZAR")
                            : QString::fromUtf8(chave);
    QAction *a = m_tbar->addAction(QString::fromUtf8(dica));
    a->setObjectName(key);
    a->setToolTip(QString::fromUtf8(dica));
    connect(a, &QAction::triggered, this, [this, key] { tbarClick(key); });
  }
  m_tbar->findChild<QAction *>(QStringLiteral("EMAIL"))->setVisible(false);
  CV2004RotinasBase::ConfiguraBotoesBarra(m_tbar);
  raiz->addWidget(m_tbar);
}

// The listing's title, number, date, version, picture and about button, then the parameter panel.
void frm2004ListaModPrev::criaCabecalho(QVBoxLayout *mapa) {
  m_lblTitulo = new QLabel(m_frMapa);
  m_lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = m_lblTitulo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  m_lblTitulo->setFont(f);
  mapa->addWidget(m_lblTitulo);
  auto *numero = new QHBoxLayout;
  m_lisNum = new QLabel(m_frMapa);
  m_lisData = new QLabel(m_frMapa);
  m_lisVer = new QLabel(m_frMapa);
  m_lisNum->setObjectName(QStringLiteral("LisNum"));
  m_lisData->setObjectName(QStringLiteral("LisData"));
  m_lisVer->setObjectName(QStringLiteral("LisVer"));
  // The designer's test window names its boxes in full.
  const bool teste = m_modo == Modo::Teste;
  numero->addWidget(new QLabel(teste ? QStringLiteral(" Listagem Nº ") : QStringLiteral("Nº "), m_frMapa));
  numero->addWidget(m_lisNum);
  numero->addWidget(new QLabel(QStringLiteral("de"), m_frMapa));
  numero->addWidget(m_lisData);
  numero->addWidget(new QLabel(teste ? QStringLiteral(" Versão : ") : QStringLiteral("Versão"), m_frMapa));
  numero->addWidget(m_lisVer);
  numero->addStretch(1);
  m_lblFundoImg = new QFrame(m_frMapa);
  m_lblFundoImg->setObjectName(QStringLiteral("lblFundoImg"));
  m_lblFundoImg->setFixedSize(96, 64);
  m_imgLis = new QLabel(m_lblFundoImg);
  m_imgLis->setObjectName(QStringLiteral("ImgLis"));
  m_imgLis->setScaledContents(true);
  m_imgLis->hide();
  numero->addWidget(m_lblFundoImg);
  m_btAbout = new QPushButton(QStringLiteral("Sobre ..."), m_frMapa);
  m_btAbout->setObjectName(QStringLiteral("btAbout"));
  connect(m_btAbout, &QPushButton::clicked, this, &frm2004ListaModPrev::MostraSobre);
  numero->addWidget(m_btAbout);
  mapa->addLayout(numero);
  m_painel = new frm2004ListaFiltro(*Sessao::atual().relogio, m_frMapa);
  m_painel->setLigacao(m_pedido.ligacao);
  mapa->addWidget(m_painel, 1);
}

// The issue date, the connection time-out and the printer.
void frm2004ListaModPrev::criaOpcoes(QVBoxLayout *mapa) {
  const bool teste = m_modo == Modo::Teste;
  auto *opcoes = new QHBoxLayout;
  m_dtEmi = new CaixaData(*Sessao::atual().relogio, m_frMapa);
  m_dtEmi->setObjectName(QStringLiteral("DtEmi"));
  m_dtEmi->setNomeCampo(QStringLiteral("Emissão"));
  m_dtEmi->setDate(m_ctx.sql.diaTrabalho());
  m_tmpCn = new QSpinBox(m_frMapa);
  m_tmpCn->setObjectName(QStringLiteral("TmpCn"));
  m_tmpCn->setRange(1, 86400);
  // The designer's test shows the report time-out last chosen, the preview the workstation's.
  m_tmpCn->setValue(qMax(30, m_modo == Modo::Teste ? ExecucaoListagem::TempoRelatorio() : m_ctx.tempoComando));
  m_impressoras = new QComboBox(m_frMapa);
  m_impressoras->setObjectName(QStringLiteral("ListaPrinters"));
  m_impressoras->addItems(PrinterList::names());
  m_impressoras->setCurrentText(PrinterList::defaultName());
  // The stand-alone preview offers the printers whatever the default-printer
  // setting (which then decides the printing alone).
  const bool escolha = !m_ctx.impressoraPadrao || m_pedido.isolada;
  m_impressoras->setEnabled(escolha);
  // The test prints on the default printer: no choice.
  m_impressoras->setVisible(m_modo == Modo::Listagem);
  if (escolha && !m_pedido.impressora.trimmed().isEmpty() && PrinterList::exists(m_pedido.impressora))
    m_impressoras->setCurrentText(m_pedido.impressora);
  for (const auto &[rotulo, w] : {std::pair<const char *, QWidget *>{teste ? " Emissão : " : " Emissão ", m_dtEmi},
                                  {teste ? " T.Ligação : " : " Ligação  ", m_tmpCn},
                                  {" Impressora", m_impressoras}}) {
    auto *l = new QLabel(QString::fromUtf8(rotulo), m_frMapa);
    l->setBuddy(w);
    l->setVisible(w->isVisibleTo(m_frMapa) || w != m_impressoras);
    opcoes->addWidget(l);
    opcoes->addWidget(w, w == m_impressoras ? 1 : 0);
    if (teste && w == m_tmpCn)
      opcoes->addWidget(new QLabel(QStringLiteral("Seg."), m_frMapa));
  }
  mapa->addLayout(opcoes);
}

// The commands Visualizar, Imprimir, Email and Fechar, and the run's progress bar.
void frm2004ListaModPrev::criaComandos(QVBoxLayout *mapa) {
  const bool teste = m_modo == Modo::Teste;
  auto *botoes = new QHBoxLayout;
  botoes->addStretch(1);
  const char *textos[] = {"&Visualizar (F12)", teste ? "&Imprimir" : "&Imprimir [F5]", "&Fechar", "Email [F5]"};
  for (int i : {0, 1, 3, 2}) {
    m_botoes[i] = new QPushButton(QString::fromUtf8(textos[i]), m_frMapa);
    m_botoes[i]->setObjectName(QStringLiteral("botao%1").arg(i));
    connect(m_botoes[i], &QPushButton::clicked, this, [this, i] { botaoClick(i); });
    botoes->addWidget(m_botoes[i]);
  }
  m_botoes[3]->setVisible(false);
  mapa->addLayout(botoes);
  // The report's build, shown while it runs.
  m_barra = new QProgressBar(m_frMapa);
  m_barra->setObjectName(QStringLiteral("Barra"));
  m_barra->setTextVisible(false);
  m_barra->hide();
  mapa->addWidget(m_barra);
}

// The run's counters of pages and rows.
void frm2004ListaModPrev::criaContagem(QVBoxLayout *mapa) {
  m_frCnt = new QFrame(m_frMapa);
  m_frCnt->setObjectName(QStringLiteral("frCnt"));
  auto *contagem = new QHBoxLayout(m_frCnt);
  contagem->addWidget(new QLabel(QStringLiteral("Pág. -  Linhas"), m_frCnt));
  m_nPage = new QLabel(QStringLiteral("0"), m_frCnt);
  m_nPage->setObjectName(QStringLiteral("nPage"));
  m_conta = new QLabel(QStringLiteral("0"), m_frCnt);
  m_conta->setObjectName(QStringLiteral("Conta"));
  contagem->addWidget(m_nPage);
  contagem->addWidget(m_conta);
  contagem->addWidget(new QLabel(QStringLiteral(" Lin/Pag"), m_frCnt));
  contagem->addStretch(1);
  m_frCnt->hide();
  mapa->addWidget(m_frCnt);
}

// The mail panel, centred over the report's pages, its shadow below and to the right.
void frm2004ListaModPrev::criaPainelEmail() {
  m_frSombra = new QFrame(m_janela);
  m_frSombra->setObjectName(QStringLiteral("FrSombra"));
  m_frSombra->setAutoFillBackground(true);
  QPalette sombra = m_frSombra->palette();
  sombra.setColor(QPalette::Window, sombra.color(QPalette::Shadow));
  m_frSombra->setPalette(sombra);
  m_frEmail = new QFrame(m_janela);
  m_frEmail->setObjectName(QStringLiteral("frEmail"));
  m_frEmail->setFrameShape(QFrame::Box);
  m_frEmail->setAutoFillBackground(true);
  QWidget *corpo = m_frEmail;
  auto *form = new QFormLayout(corpo);
  const char *rotulos[] = {"Enviar para :", " Cc :", " BCC :", " Assunto :"};
  for (int i = 0; i < 4; ++i) {
    m_txtrMail[i] = new QLineEdit(corpo);
    m_txtrMail[i]->setObjectName(QStringLiteral("txtrMail%1").arg(i));
    form->addRow(QString::fromUtf8(rotulos[i]), m_txtrMail[i]);
  }
  m_msgEmail = new QTextEdit(corpo);
  m_msgEmail->setObjectName(QStringLiteral("MsgEmail"));
  m_msgEmail->setAcceptRichText(false);
  form->addRow(QStringLiteral(" Mensagem :"), m_msgEmail);
  auto *enviar = new QPushButton(QStringLiteral("Enviar email"), corpo);
  enviar->setObjectName(QStringLiteral("btSendMail0"));
  connect(enviar, &QPushButton::clicked, this, [this] { EnviaEmail(); });
  auto *editar = new QPushButton(QStringLiteral("Editar email"), corpo);
  editar->setObjectName(QStringLiteral("btSendMail1"));
  connect(editar, &QPushButton::clicked, this, [this] { EditaEmail(); });
  // The frame's close button: a picture, no caption.
  auto *sair = new QPushButton(corpo);
  sair->setIcon(sair->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  sair->setObjectName(QStringLiteral("btExitEmail"));
  connect(sair, &QPushButton::clicked, this, [this] { alternaEmail(); });
  auto *botoesEmail = new QHBoxLayout;
  botoesEmail->addWidget(enviar);
  botoesEmail->addWidget(editar);
  botoesEmail->addWidget(sair);
  form->addRow(QString(), botoesEmail);
  mostraEmail(false);
  m_janela->installEventFilter(this);
}

// The report window's keys, and the test window's own exports.
void frm2004ListaModPrev::ligaJanela() {
  m_janela->setTratadorTecla([this](const QString &key) { return trataTecla(key); });
  // The pages' keys are F12, F11, F10, F9, F8, F5, F4 and F3: no help key.
  // The entry's own preview has no 200 % key: F11 passes on there.
  // The designer's test takes only F12, Enter and the page keys: no Escape.
  if (m_modo == Modo::Teste)
    m_janela->setTeclasDeixadas({Qt::Key_F1, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10,
                                 Qt::Key_F11, Qt::Key_Escape});
  else if (!m_pedido.isolada)
    m_janela->setTeclasDeixadas({Qt::Key_F1, Qt::Key_F11});
  else
    m_janela->setTeclasDeixadas({Qt::Key_F1});
  if (m_modo == Modo::Teste) {
    // The test window writes its exports straight to the file the user names.
    m_janela->setExportaPropria([this](const frm2004ArPreview::ExportRequest &r) { ExportaTeste(r.TipoExport); });
    if (auto *menu = m_janela->findChild<QMenu *>(QStringLiteral("EXPORTMENU"))) {
      for (QAction *a : menu->actions()) {
        if (a->objectName() == u"TXT")
          a->setText(QStringLiteral("Documento &Texto(;)"));
        else if (a->objectName() == u"TXT2")
          a->setText(QStringLiteral("Documento Texto Plano"));
      }
    }
  }
}

// This window's key hints (seven in the entry's preview, eight elsewhere), four to a row so that each stays whole in
// a window 1024 pixels wide.
void frm2004ListaModPrev::criaPistas() {
  QStatusBar *barra = m_janela->StBarView();
  for (QLabel *l : barra->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
    barra->removeWidget(l);
    delete l;
  }
  m_pistas = new QWidget(barra);
  m_pistas->setObjectName(QStringLiteral("Pistas"));
  auto *grelhaPistas = new QGridLayout(m_pistas);
  grelhaPistas->setContentsMargins(0, 0, 0, 0);
  grelhaPistas->setVerticalSpacing(0);
  const char *pistas[8] = {"[F12] - Filtro/Ver ", "[F4] - Maximizar/Restaurar ", "[F10] - Largura de Página ",
                           "[F5] - Imprimir  ",   "[F3] - Conteúdo ON/OFF ",     "[F11] - 200% ",
                           "[F9] - 100% ",        "[F8] - Pág. Inteira "};
  // The entry's own preview has no 200 % key.
  const bool semF11 = m_modo == Modo::Listagem && !m_pedido.isolada;
  int coluna = 0;
  for (int i = 0; i < 8; ++i) {
    if (semF11 && i == 5)
      continue;
    auto *l = new QLabel(QString::fromUtf8(pistas[i]), m_pistas);
    l->setObjectName(QStringLiteral("Pista_%1").arg(i));
    l->setToolTip(l->text());
    grelhaPistas->addWidget(l, coluna / 4, coluna % 4);
    ++coluna;
  }
  barra->addWidget(m_pistas, 1);
}

// The report toolbar's tips, groups and buttons without a tip; the test window's FILTRAR tip.
void frm2004ListaModPrev::ajustaBarraRelatorio() {
  if (m_modo == Modo::Listagem) {
    m_janela->ListZoom()->setItemText(8, QStringLiteral("Pag.Inteira"));
    for (const auto &[chave, dica] : {std::pair{"CONTEUDOS", "Campos de Agrupamento (On/Off)"},
                                      {"PRINT", "Imprimir c/ Ecrã Páginas"},
                                      {"SAIR", "Regressar a Filtro"}})
      if (QAction *a = m_janela->botao(QString::fromUtf8(chave)))
        a->setToolTip(QString::fromUtf8(dica));
    // The report toolbar's groups: separators before these buttons (two for a wider gap).
    QToolBar *barraMapa = m_janela->Toolbar1();
    for (const auto &[chave, quantos] : {std::pair{"IMPRIMIR", 2},
                                         {"ZOOM-", 2},
                                         {"ZOOM", 1},
                                         {"FIRSTPAGE", 2},
                                         {"NUMPAG", 1},
                                         {"NEXTPAGE", 1},
                                         {"EXPORT", 2},
                                         {"EMAIL", 1}})
      if (QAction *a = barraMapa->findChild<QAction *>(QString::fromUtf8(chave), Qt::FindDirectChildrenOnly))
        for (int i = 0; i < quantos; ++i)
          barraMapa->insertSeparator(a);
    // The buttons without a tip of their own show none.
    for (const char *chave : {"ZOOM-", "ZOOM+", "EMAIL", "HELP"})
      if (QWidget *b = barraMapa->widgetForAction(m_janela->botao(QString::fromUtf8(chave)))) {
        b->installEventFilter(this);
        m_semDica << b;
      }
    if (QWidget *b = m_tbar->widgetForAction(m_tbar->findChild<QAction *>(QStringLiteral("EMAIL")))) {
      b->installEventFilter(this);
      m_semDica << b;
    }
  } else {
    // The designer's test: no print-all button, no key hints, and its own tips.
    m_janela->botao(QStringLiteral("FILTRAR"))->setToolTip(QStringLiteral("Ecrã de Filtro"));
    m_janela->botao(QStringLiteral("PRINT"))->setToolTip(QStringLiteral("Imprimir"));
    m_janela->botao(QStringLiteral("IMPRIMIR"))->setVisible(false);
    m_janela->setBarraEstado(false);
    QToolBar *barraMapa = m_janela->Toolbar1();
    for (const char *chave : {"ZOOM-", "ZOOM+", "HELP", "SAIR"})
      if (QWidget *b = barraMapa->widgetForAction(m_janela->botao(QString::fromUtf8(chave)))) {
        b->installEventFilter(this);
        m_semDica << b;
      }
  }
}

frm2004ListaModPrev::~frm2004ListaModPrev() = default;

void frm2004ListaModPrev::MostraSobre() {
  // A listing that did not load still shows what it has (no pictures).
  // Over the main window (no owner of its own here), not over the preview.
  frm2004ListaSobre::Mostra(m_prop, m_definicao.get(), m_lisNum->text(), m_lisVer->text(), m_lisData->text(), nullptr);
}

std::function<void(int)> &frm2004ListaModPrev::ContaJanelas() {
  static std::function<void(int)> conta;
  return conta;
}

QLabel *frm2004ListaModPrev::lblMsg() const {
  return m_painel->lblMsg();
}

void frm2004ListaModPrev::carrega() {
  QString erro;
  auto definicao = DefinitionContainer::fromBlock(m_pedido.layout, &erro);
  m_prop.setNumero(m_pedido.numero);
  m_prop.relogio = Sessao::atual().relogio;
  m_valida = definicao && m_prop.LoadDadosListagem(*definicao) && m_prop.Numero() >= 1;
  m_lblTitulo->setText(m_prop.Titulo());
  if (!m_valida) {
    m_painel->carrega(QString());
    // The stand-alone preview and the designer's test name the design not
    // recognised; the listing's own preview names the right too.
    lblMsg()->setText(m_modo == Modo::Teste || m_pedido.isolada
                          ? QStringLiteral("LISTAGEM INVÁLIDA/NÃO RECONHECIDA")
                          : QStringLiteral("LISTAGEM INVÁLIDA/NÃO RECONHECIDA/NÃO AUTORIZADA"));
    // The caption is the title label's, an empty one too.
    if (m_modo == Modo::Listagem)
      m_janela->setWindowTitle(m_lblTitulo->text());
    lblMsg()->show();
    for (QWidget *w : std::initializer_list<QWidget *>{m_dtEmi, m_tmpCn, m_botoes[0], m_botoes[1]})
      w->setEnabled(false);
    for (QAction *a : m_tbar->actions())
      if (a->objectName() == QLatin1String("PREVIEW") || a->objectName() == QLatin1String("VISUALIZAR") ||
          a->objectName() == QLatin1String("IMPRIMIR"))
        a->setEnabled(false);
    return;
  }
  m_lisNum->setText(QString::number(m_prop.Numero()));
  m_definicao = std::make_shared<DefinitionContainer>(*definicao);
  m_btAbout->setToolTip(m_prop.AutorCopyright());
  if (m_modo != Modo::Teste)
    m_janela->setSobre([this] { MostraSobre(); });
  mostraImagens(*definicao);
  m_lisVer->setText(m_prop.Versao());
  m_lisData->setText(m_prop.DATA().toString(QStringLiteral("dd-MM-yyyy")));
  // The designer's test tells a step of its panel that fails in its own words.
  const QString falhaCarga = m_modo == Modo::Teste ? QStringLiteral("Preparar Ecrã de Filtro.")
                                                   : QStringLiteral("FALHA A CARREGAR DADOS DA LISTAGEM");
  try {
    const cls2022ListarFazSQL construtor(m_ctx.sql);
    m_sql = m_prop.cmdSQL();
    construtor.SubstituirConfiguracoes(m_sql);
  } catch (const ErroListagem &e) {
    falha(falhaCarga, e.mensagem());
  }
  // The picker definitions come before the mail and file-name tags. The
  // stand-alone preview reads no picker definition and no file name of its own.
  const int tab = m_pedido.isolada ? 0 : FiltroParametros::TabTrocada(m_sql);
  if (m_modo == Modo::Listagem && !tab)
    m_textos = FiltroParametros::LeTextos(m_sql, !m_pedido.isolada);
  if (m_textos.modoEmail) {
    m_botoes[1]->hide();
    m_botoes[3]->show();
    m_tbar->findChild<QAction *>(QStringLiteral("IMPRIMIR"))->setVisible(false);
    m_tbar->findChild<QAction *>(QStringLiteral("EMAIL"))->setVisible(true);
  }
  frm2004ListaFiltro::Opcoes op;
  op.hoje = m_ctx.sql.hoje;
  op.pmcData = m_ctx.sql.pmcData;
  op.resolveReferencias = op.f6Numeros = m_modo == Modo::Listagem;
  op.listaSemOpcoesPara = true;
  op.formatoMoeda = m_ctx.formatoMoeda;
  op.teclasF6F11 = !m_pedido.isolada;
  op.regras = m_pedido.isolada ? FiltroParametros::Regras::Isolada : FiltroParametros::Regras::Desenho;
  // A tag closed before it opens ends the load's reading of the text there:
  // told, and no parameter read (the designer's test builds its panel all the same).
  if (const QString m = tab ? QStringLiteral("<#TAB%1#>").arg(tab) : m_textos.marcaTrocada; !m.isEmpty()) {
    falha(falhaCarga, QStringLiteral("A marca %1 fecha antes de abrir.").arg(m));
    op.semProcura = m_modo != Modo::Teste;
  }
  if (const QString semOpcoes = m_painel->carrega(m_sql, m_pedido.parametros, op); !semOpcoes.isEmpty())
    falha(falhaCarga, semOpcoes);
  if (m_painel->semParametros())
    lblMsg()->setText(m_modo == Modo::Listagem && !m_pedido.isolada
                          ? QStringLiteral("Não tem definidos parametros de seleção")
                          : QStringLiteral("LISTAGEM SEM PARÂMETROS"));
  m_janela->setWindowTitle(m_prop.Titulo());
}

QRect frm2004ListaModPrev::AjustaImagem(const QSize &imagem, const QRect &caixa, bool isolada) {
  double w = imagem.width(), h = imagem.height();
  const auto factor = [isolada](double p, double l) {
    if (p <= l)
      return 1.0;
    const double f = isolada ? 1.0 - (p - l + 60) / (l - 60) : 0.0;
    return f > 0 ? f : (l - 60) / p;
  };
  const double f = qMin(factor(w, caixa.width()), factor(h, caixa.height()));
  w *= f;
  h *= f;
  const int esquerda = caixa.left() + 30 + int(std::lround(caixa.width() - w)) / 2;
  const int topo = caixa.top() + 30 + int(std::lround(caixa.height() - h)) / 2;
  return QRect(esquerda, topo, int(std::lround(w)), int(std::lround(h)));
}

void frm2004ListaModPrev::mostraImagens(const DefinitionContainer &definicao) {
  // A picture that cannot be read leaves the window as it was.
  const auto figura = [&definicao](const char *estilo, QPixmap &p) {
    const DefinitionContainer::Style *st = definicao.style(QString::fromLatin1(estilo));
    return st && !st->picture.isEmpty() && p.loadFromData(st->picture);
  };
  QPixmap p;
  if (m_prop.TemIcon() && figura("ICON", p))
    m_janela->setWindowIcon(QIcon(p));
  if (m_prop.TemImagem() && figura("IMAGEM", p)) {
    // Twips at the screen's resolution: 15 to a pixel at 96 dots an inch.
    const double tw = 1440.0 / qMax(1, logicalDpiX());
    const QRect caixa(0, 0, int(m_lblFundoImg->width() * tw), int(m_lblFundoImg->height() * tw));
    const QRect r = AjustaImagem(QSize(int(p.width() * tw), int(p.height() * tw)), caixa, m_pedido.isolada);
    m_imgLis->setPixmap(p);
    m_imgLis->setGeometry(int(r.left() / tw), int(r.top() / tw), int(r.width() / tw), int(r.height() / tw));
    m_imgLis->show();
  }
}

bool frm2004ListaModPrev::trataTecla(const QString &key) {
  const bool filtro = m_janela->mostraFiltro();
  if (key == u"F12") {
    if (filtro)
      botaoClick(0);
    else if (!m_semRegresso)
      voltaAosParametros();
    return true;
  }
  if (key == u"F5") {
    // On the pages the listing printed anew on the printer chosen, as
    // Imprimir; on the parameter screen the key does nothing.
    if (!filtro)
      botaoClick(1);
    return true;
  }
  // "SAIR" closes the window on either face (the preview's own handling).
  if (key == u"FILTRAR" && !m_semRegresso) {
    voltaAosParametros();
    return true;
  }
  if (key == u"EMAIL" && !filtro) {
    alternaEmail();
    return true;
  }
  return false;
}

void frm2004ListaModPrev::voltaAosParametros() {
  // F12 and FILTRAR alike: the mail panel and its shadow go, the parameters
  // come back enabled.
  mostraEmail(false);
  m_janela->mostraPagina(true);
  m_frMapa->setEnabled(true);
}

void frm2004ListaModPrev::alternaEmail() {
  mostraEmail(!m_frEmail->isVisible());
}

void frm2004ListaModPrev::mostraEmail(bool visivel) {
  m_frSombra->setVisible(visivel);
  m_frEmail->setVisible(visivel);
  if (!visivel)
    return;
  colocaEmail();
  m_frSombra->raise();
  m_frEmail->raise();
}

void frm2004ListaModPrev::colocaEmail() {
  const QSize tamanho = m_frEmail->sizeHint().expandedTo(QSize(480, 330)).boundedTo(m_janela->size());
  QRect r(QPoint(0, 0), tamanho);
  r.moveCenter(m_janela->rect().center());
  m_frEmail->setGeometry(r);
  // 60 twips: 4 pixels.
  m_frSombra->setGeometry(r.translated(4, 4));
}

bool frm2004ListaModPrev::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::ToolTip && m_semDica.contains(watched))
    return true;
  if (watched == m_janela && event->type() == QEvent::Resize && m_frEmail->isVisible())
    colocaEmail();
  // Each activation makes the general help file the program's current one.
  if (watched == m_janela && event->type() == QEvent::ActivationChange && m_janela->isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  return QFrame::eventFilter(watched, event);
}

void frm2004ListaModPrev::tbarClick(const QString &key) {
  if (key == u"PREVIEW" || key == u"VISUALIZAR")
    botaoClick(0);
  else if (key == u"IMPRIMIR")
    botaoClick(1);
  else if (key == u"EMAIL")
    botaoClick(1); // the button stands for Imprimir
  else if (key == u"SAIR")
    botaoClick(2);
  else if (key == u"HELP")
    m_janela->toolbarClick(QStringLiteral("HELP"));
}

bool frm2004ListaModPrev::prepara(std::shared_ptr<ar2004ListaCfgMapa> &rpt) {
  if (const QString erro = m_painel->valida(); !erro.isEmpty()) {
    CV2004RotinasBase::Mensagem(erro, kCaption, 2, 0, m_janela);
    return false;
  }
  FiltroParametros::Recolha r;
  try {
    r = m_painel->recolhe();
  } catch (const ErroListagem &e) {
    falha(QStringLiteral("FALHA AO CONSTRUIR LISTAGEM"), e.mensagem());
    return false;
  }
  // Each run fills the label references of the definition's own texts.
  m_textosRun = m_textos.resolvidos(r.valoresDigitados);
  for (QString *t : {&m_textosRun.assunto, &m_textosRun.mensagem})
    t->replace(QLatin1String("![USER]"), m_ctx.relatorio.nomeUtilizador);
  for (QString *t : {&m_textosRun.para, &m_textosRun.copia, &m_textosRun.copiaOculta}) {
    t->replace(QLatin1String("![EMAIL]"), m_ctx.emailUtilizador);
    // The stand-alone preview knows only the user's two markers.
    if (!m_pedido.isolada) {
      t->replace(QLatin1String("![TO_SAFT]"), m_ctx.emailToSaft);
      t->replace(QLatin1String("![CC_SAFT]"), m_ctx.emailCcSaft);
    }
  }
  CV2004RotinasBase::DataEmissao(true, m_dtEmi->date());
  frm2004ListaPreview::Contextos c = m_ctx;
  c.relatorio.dataEmissao = m_dtEmi->date();
  c.sql.tempos.commandSeconds = m_tmpCn->value();
  c.relatorio.sempreQR = m_modo == Modo::Teste || m_pedido.isolada;
  QString erro;
  // A report that cannot start has told why.
  rpt = ar2004ListaCfgMapa::Prepara(m_pedido, c.sql, c.relatorio, erro, r.sql);
  if (!rpt)
    return false;
  rpt->Parametros = r.descricao;
  EventosRelatorioListagem &ev = rpt->Eventos;
  QPointer<QProgressBar> barra = m_barra;
  QPointer<QFrame> contagem = m_frCnt;
  const auto soma = [](QLabel *l) { l->setText(QString::number(l->text().toInt() + 1)); };
  ev.OnBeginReport = [this, contagem] {
    if (contagem) {
      m_conta->setText(QStringLiteral("0"));
      m_nPage->setText(QStringLiteral("0"));
      contagem->show();
    }
    emit relatorioInicio();
  };
  ev.OnEndReport = [this, contagem] {
    if (contagem)
      contagem->hide();
    emit relatorioFim();
  };
  ev.OnFetchData = [this, contagem, soma](bool &) {
    if (contagem)
      soma(m_conta);
    emit linhaLida();
  };
  ev.OnPageEnd = [this, contagem, soma] {
    if (contagem)
      soma(m_nPage);
    emit paginaFeita();
  };
  // The build's progress on the window's bar: opened with the number of
  // steps, one step per band and per object handled, hidden at the end.
  ev.OnOpenBarra = [this, barra](qint32 &maximo) {
    if (barra) {
      barra->setRange(0, maximo > 0 ? maximo : 1);
      barra->setValue(0);
      barra->show();
    }
    emit barraAbre(maximo);
  };
  ev.OnGoBarra = [this, barra](qint32 &valor) {
    if (barra)
      barra->setValue(qMin(barra->maximum(), barra->value() + valor));
    emit barraAvanca(valor);
  };
  // A report that fails as it builds is told in the window's words too.
  ev.OnError = [](const QString &mensagem) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Falha ao produzir o mapa ou listagem.") + QChar(13) +
                                    QStringLiteral("(") + mensagem + QStringLiteral(")"),
                                kCaption, 1, 0, nullptr);
  };
  ev.OnCloseBarra = [this, barra] {
    if (barra)
      barra->hide();
    emit barraFecha();
  };
  if (m_textosRun.temModeloFicheiro && !m_textosRun.modeloFicheiro.isEmpty())
    m_janela->setFicheiro(CV2004RotinasBase::LimpaNomeFicheiro(m_textosRun.modeloFicheiro));
  else if (!m_pedido.ficheiro.isEmpty())
    m_janela->setFicheiro(CV2004RotinasBase::LimpaNomeFicheiro(m_pedido.ficheiro));
  return true;
}

bool frm2004ListaModPrev::corre(bool email) {
  // The parameters stay disabled after a run that fails, a value refused
  // included: the way back to them (F12, FILTRAR) enables them again.
  m_frMapa->setEnabled(false);
  std::shared_ptr<ar2004ListaCfgMapa> rpt;
  if (!prepara(rpt))
    return false;
  m_emailAposVer = email;
  m_relatorio = rpt;
  // Each run of the pages finds anew whether its mail is personalised.
  m_mailPersonaliza = false;
  // The stand-alone preview is its report's owner for nothing: neither its
  // opener's mail request nor the first row's mail settings reach it.
  if (!m_pedido.isolada) {
    m_janela->setUsoMail(m_pedido.enviaEmail);
    aplicaEmail(*rpt);
  }
  // The pages print on the printer chosen for the listing.
  m_janela->arv()->setPrinter(frm2004ListaPreview::criaImpressora(impressoraEscolhida()));
  m_janela->RunReport(rpt);
  return true;
}

void frm2004ListaModPrev::executaAutomatico() {
  // The build's bar stands over the report toolbar from now on.
  QToolBar *barra = m_janela->Toolbar1();
  m_barra->setParent(barra);
  m_barra->setGeometry(0, 0, m_janela->width(), barra->height());
  m_barra->raise();
  // A run that cannot start stays where it was: the caller's run at once
  // on its pages with no way back, the listing's own with FILTRAR.
  corre(false);
}

void frm2004ListaModPrev::mostraRegresso() {
  // FILTRAR and the hint of F12 only while there is a way back to the parameters.
  if (QAction *filtrar = m_janela->botao(QStringLiteral("FILTRAR")))
    filtrar->setVisible(!m_semRegresso);
  m_pistas->findChild<QLabel *>(QStringLiteral("Pista_0"))->setVisible(!m_semRegresso);
}

QString frm2004ListaModPrev::impressoraEscolhida() const {
  // With the workstation's "Utiliza a Impressora por defeito" the default printer.
  return m_ctx.impressoraPadrao || m_modo == Modo::Teste ? QString() : m_impressoras->currentText();
}

void frm2004ListaModPrev::imprimeDirecto() {
  std::shared_ptr<ar2004ListaCfgMapa> rpt;
  if (!prepara(rpt))
    return;
  const QString impressora = impressoraEscolhida();
  QString erro;
  if (!frm2004ListaPreview::ImprimeDirecto(*rpt, impressora, erro))
    falha(QStringLiteral("FALHA AO CONSTRUIR LISTAGEM"), erro);
}

void frm2004ListaModPrev::aplicaEmail(const ar2004ListaCfgMapa &rpt) {
  // A row names a file by its name only: it never leads out of the folder it is written in.
  for (const auto &[nome, valor] : rpt.DefinicoesEmail()) {
    if (nome == u"MailAdress")
      m_janela->setMailAdress(valor.toString());
    else if (nome == u"Ficheiro")
      m_janela->setFicheiro(limpaNome(valor.toString()));
    else if (nome == u"UsoMail")
      m_janela->setUsoMail(true);
    else if (nome == u"MailAssunto")
      m_mailAssunto = valor.toString();
    else if (nome == u"MailNotas")
      m_mailNotas = valor.toString();
    else if (nome == u"MailPersonaliza")
      m_mailPersonaliza = true;
  }
}

void frm2004ListaModPrev::botaoClick(int indice) {
  // Every command, Fechar too, keeps the issue date (and the test its time-out) for the reports.
  CV2004RotinasBase::DataEmissao(true, m_dtEmi->date());
  if (m_modo == Modo::Teste)
    ExecucaoListagem::TempoRelatorio() = m_tmpCn->value();
  switch (indice) {
  case 0:
  case 3:
    if (m_valida)
      corre(indice == 3);
    break;
  case 1:
    if (m_valida)
      imprimeDirecto();
    break;
  case 2:
    m_janela->close();
    break;
  default:
    break;
  }
}

void frm2004ListaModPrev::aoCarregar() {
  m_janela->mostraPagina(false);
  mostraRegresso();
  m_frMapa->setEnabled(true);
  m_frMapa->show();
  // Pages mailed as they load (the window's UsoMail) leave the mail texts unfilled.
  if (m_textos.modoEmail && m_relatorio && !m_janela->UsoMail()) {
    for (const QString &campo : std::as_const(m_textosRun.camposRelatorio)) {
      const QVariant v = m_relatorio->CampoMapa(campo);
      const QString valor = v.isValid() && !v.isNull() ? v.toString() : QString();
      const QString marca = QLatin1Char('$') + campo + QLatin1Char('$');
      for (QString *t : {&m_textosRun.assunto, &m_textosRun.para, &m_textosRun.copiaOculta, &m_textosRun.copia,
                         &m_textosRun.mensagem})
        t->replace(marca, valor);
    }
    m_txtrMail[0]->setText(m_textosRun.para);
    m_txtrMail[1]->setText(m_textosRun.copia);
    m_txtrMail[2]->setText(m_textosRun.copiaOculta);
    m_txtrMail[3]->setText(m_textosRun.assunto);
    m_msgEmail->setPlainText(m_textosRun.mensagem);
  }
  m_janela->botao(QStringLiteral("EMAIL"))->setVisible(m_textos.modoEmail);
  mostraEmail(m_emailAposVer);
}

bool frm2004ListaModPrev::ExportPDF(const QString &caminho, QString &erro) const {
  if (!ReportPdfWriter::write(m_janela->arv()->document(), caminho, &erro)) {
    if (erro.isEmpty())
      erro = QStringLiteral("Não foi possível escrever o ficheiro %1.").arg(caminho);
    return false;
  }
  return true;
}

bool frm2004ListaModPrev::ficheirosEmail(const PastaEnvio &pasta, QString &pdf, QString &txt, QString &erro) const {
  const QString nome =
      limpaNome(m_textosRun.anexo).isEmpty() ? QStringLiteral("Documento") : limpaNome(m_textosRun.anexo);
  if (!pasta.isValid()) {
    erro = QStringLiteral("Não foi possível criar a pasta temporária do email.");
    return false;
  }
  pdf = pasta.filePath(nome + QStringLiteral(".pdf"));
  txt = pasta.filePath(nome + QStringLiteral(".txt"));
  if (!ExportPDF(pdf, erro))
    return false;
  AtomicSaveFile f(txt);
  if (f.open(QIODevice::WriteOnly) && f.write(m_msgEmail->toPlainText().toUtf8()) >= 0 && f.commit())
    return true;
  erro = QStringLiteral("Não foi possível escrever a mensagem do email (%1).").arg(f.errorString());
  return false;
}

bool frm2004ListaModPrev::EditaEmail() {
  PastaEnvio::LimpaAbandonadas(QStringLiteral("listagens-cliente"), pastaEnvios());
  if (!m_pastaCliente || !m_pastaCliente->isValid())
    m_pastaCliente = std::make_unique<PastaEnvio>(QStringLiteral("listagens-cliente"), pastaEnvios());
  QString pdf, txt, erro;
  if (!ficheirosEmail(*m_pastaCliente, pdf, txt, erro)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Enviar Mail: ") + erro, kCaption, 1, 0, m_janela);
    return false;
  }
  Cls07Email mail;
  mail.setMapiProfile(QString());
  mail.setMapiSenha(QString());
  for (int k = 0; k < 3; ++k)
    mail.AddAdress(k, m_txtrMail[k]->text());
  const bool ok = mail.EnviarDocumentoMail(m_txtrMail[3]->text(), m_msgEmail->toPlainText(), pdf, QString(), -1, -1);
  if (!ok && !mail.UserCancel())
    CV2004RotinasBase::Mensagem(mail.Mensagem(), kCaption, 1, 0, m_janela);
  alternaEmail();
  return ok;
}

bool frm2004ListaModPrev::EnviaEmail() {
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma o envio deste email?"), kCaption, 3, 0, m_janela))
    return false;
  // The files of a send live in a folder of the user's own, removed after it.
  PastaEnvio::LimpaAbandonadas(QStringLiteral("listagens"), pastaEnvios());
  PastaEnvio pasta(QStringLiteral("listagens"), pastaEnvios());
  QString pdf, txt, erro;
  if (!ficheirosEmail(pasta, pdf, txt, erro)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Enviar Mail: ") + erro, kCaption, 1, 0, m_janela);
    return false;
  }
  // Through the program's one sender, on the settings' account: a preview's
  // message is tied to no document. A failed send is told in the error
  // dialog; a message the server took closes the frame without a word.
  ClsEnviaEmail envio;
  const bool ok = envio.EnviarMensagem(m_txtrMail[0]->text(), m_txtrMail[1]->text(), m_txtrMail[2]->text(),
                                       m_txtrMail[3]->text(), txt, pdf, -1, 0);
  if (!ok) {
    QString msg = QStringLiteral("Mensagem não enviada: ") + envio.Mensagem();
    CV2004RotinasBase::MostraErro(msg, 0);
  } else {
    alternaEmail();
  }
  return ok;
}
