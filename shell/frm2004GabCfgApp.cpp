#include "frm2004GabCfgApp.h"

#include "ClsAppContexto.h"
#include "ClsNIFpt.h"
#include "ContextoSessao.h"
#include "MainSchema.h"
#include "RegrasEmpresas.h"
#include "cls2004GabSettings.h"
#include "forms/ConstrutorFicha.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "frm2004SelBD.h"
#include "payroll/ConfigBase.h"

#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Segredos.h"
#include "core/Sessao.h"
#include "core/cls2004MotorSQL.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString Titulo = QStringLiteral("CONFIGURAR DADOS DA APLICAÇÃO");
const QString TituloAvisos = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
const QString CodigoInstalacao = QStringLiteral("0000");
const QString Classe = QStringLiteral("frm2004GabCfgApp");
const QString kInstalacao = QStringLiteral("Instalação"), kOutros = QStringLiteral("Outros Dados");
const QString kSenha = QStringLiteral("frSenha"), kFactos = QStringLiteral("frFactos"),
              kTaxonomias = QStringLiteral("frTaxonomias"), kGerente = QStringLiteral("frGerente"),
              kPastas = QStringLiteral("frPastas"), kActividade = QStringLiteral("frActividade");

QString textoColuna(const QSqlRecord &r, const QString &coluna) {
  const int i = coluna.isEmpty() ? -1 : r.indexOf(coluna);
  return i < 0 ? QString() : r.value(i).toString().trimmed();
}

double numeroColuna(const QSqlRecord &r, const QString &coluna) {
  return textoColuna(r, coluna).toDouble();
}

} // namespace

template <class W> W *frm2004GabCfgApp::de(Controlo<W> c) const {
  return static_cast<W *>(m_controlos.value(c.indice));
}

template <class W> QString frm2004GabCfgApp::coluna(Controlo<W> c) const {
  return m_ficha.campos.value(c.indice).coluna;
}

QLineEdit *frm2004GabCfgApp::txt(int i) const {
  return de(m_k.TxtEcr[i]);
}

frm2004GabCfgApp::frm2004GabCfgApp(QWidget *parent, cls2004GabSettings *definicoes) : QDialog(parent) {
  setObjectName(Classe);
  if (definicoes) {
    m_def = definicoes;
  } else {
    m_proprias = std::make_unique<cls2004GabSettings>();
    m_proprias->ReadSettings(QStringLiteral("QVT"));
    m_def = m_proprias.get();
  }
  // The installation company is written as the companies register writes
  // it, by whoever may open this window.
  RegrasEmpresas::ConfiguraLoja(m_loja);
  m_loja.exigeEscrita = RegistoJanelas::exigenciaDe(Classe);
  constroi();
}

frm2004GabCfgApp::~frm2004GabCfgApp() {
  fechar();
}

bool frm2004GabCfgApp::Gabinete() const {
  return ClsAppContexto::atual().Gabinete();
}

// ---------------------------------------------------------------- building

void frm2004GabCfgApp::constroi() {
  constroiBarras();
  FrDados = new QFrame(this);
  FrDados->setObjectName(QStringLiteral("FrDados"));
  auto *ficha = new QWidget(FrDados);
  ficha->setObjectName(QStringLiteral("FrFicha"));
  SSTabulador = constroiEmpresa(ficha);
  SSTabulador->addTab(constroiTab2(), QStringLiteral("Base de Dados"));
  SSTabulador->addTab(constroiTab3(), QStringLiteral("Envio Email"));
  SSTabulador->addTab(constroiTab4(), QStringLiteral("Plic"));
  SSTabulador->addTab(constroiTab5(), QStringLiteral("Serviço NIF"));
  btGravar = new QPushButton(QStringLiteral("Gravar &Novas Definições"), FrDados);
  btGravar->setObjectName(QStringLiteral("btGravar"));
  btSair = new QPushButton(QStringLiteral("Abandonar"), FrDados);
  btSair->setObjectName(QStringLiteral("btSair"));
  for (QPushButton *b : {btGravar, btSair})
    b->setAutoDefault(false);
  auto *layDados = new QVBoxLayout(FrDados);
  layDados->addWidget(ficha);
  auto *layBotoes = new QHBoxLayout;
  layBotoes->addStretch();
  layBotoes->addWidget(btGravar);
  layBotoes->addWidget(btSair);
  layDados->addLayout(layBotoes);

  auto *corpo = new QHBoxLayout;
  corpo->setSpacing(4);
  corpo->addWidget(frBTBar);
  corpo->addWidget(FrDados, 1);
  auto *geral = new QVBoxLayout(this);
  geral->setMenuBar(TBar);
  geral->addWidget(lblTituloDados);
  geral->addLayout(corpo);

  connect(BTBar, &ButtonBar::itemClicked, this,
          [this](const QString &, const ButtonBarItem &item) { SSTabulador->setCurrentIndex(item.tag); });
  connect(SSTabulador, &QTabWidget::currentChanged, this, &frm2004GabCfgApp::mudaTab);
  connect(btGravar, &QPushButton::clicked, this, &frm2004GabCfgApp::GravarConfiguracao);
  connect(btSair, &QPushButton::clicked, this, &QDialog::close);
  seguirAlteracoes();
  cls2004Keyboard::EnterComoTab(this);
}

void frm2004GabCfgApp::constroiBarras() {
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  // Each key shows the picture of its key, as on every other window's toolbar.
  TBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  TBar->setIconSize(QSize(22, 22));
  const auto tecla = [this](const char *chave, const char *texto) {
    const QString k = QLatin1String(chave);
    QAction *a = TBar->addAction(IconesTeclas::Icone(k), QString::fromUtf8(texto));
    a->setObjectName(k);
    a->setToolTip(QString::fromUtf8(texto));
    return a;
  };
  QAction *gravar = tecla("GRAVAR", "Gravar");
  tecla("HELP", "Ajuda"); // no action in this window
  QAction *sair = tecla("SAIR", "Fechar");
  connect(gravar, &QAction::triggered, this, &frm2004GabCfgApp::GravarConfiguracao);
  connect(sair, &QAction::triggered, this, &QDialog::close);

  lblTituloDados = new QLabel(QStringLiteral("Configuração da aplicação"), this);
  lblTituloDados->setObjectName(QStringLiteral("lblTituloDados"));

  frBTBar = new QFrame(this);
  frBTBar->setObjectName(QStringLiteral("frBTBar"));
  BTBar = new ButtonBar(frBTBar);
  BTBar->setObjectName(QStringLiteral("BTBar"));
  BTBar->addGroup(QStringLiteral("Consulta"), QStringLiteral("Consulta"));
  BTBar->addItem(QStringLiteral("Consulta"), QStringLiteral("GERAL"), QStringLiteral("Dados da Instalação"), 0);
  BTBar->addItem(QStringLiteral("Consulta"), QStringLiteral("BDADOS"), QStringLiteral("Definições Base de Dados"), 2);
  BTBar->addItem(QStringLiteral("Consulta"), QStringLiteral("EMAIL"), QStringLiteral("Envio de Email(s)"), 3);
  BTBar->setCurrentGroup(QStringLiteral("Consulta"));
  auto *laySide = new QVBoxLayout(frBTBar);
  laySide->setContentsMargins(3, 9, 3, 3);
  laySide->addWidget(BTBar);
}

// "Instalação": the installation's identity (the row's columns where it has
// them), the version in use, the Segurança Social password, the installation
// facts and the taxonomy year that is carried through a save but not shown.
// Rows 0 and 1 hold the installation's name and tax number: labels of the
// window's own, written to the row but never edited.
void frm2004GabCfgApp::declaraInstalacao(FichaDeclarada &f, CamposEmpresa &k) {
  const auto caixa = [&](int i, const char *coluna, const char *legenda, int linha, int largura = 0) {
    k.TxtEcr[i] = f.texto(QLatin1String(coluna), QString::fromUtf8(legenda), em(kInstalacao, linha, 0, 3))
                      .nome(QStringLiteral("TxtEcr_%1").arg(i));
    if (largura > 0)
      k.larguras << qMakePair(k.TxtEcr[i], largura);
  };
  caixa(0, "SubNomeEmp", " Obs . :", 2); // the notes are stored in SubNomeEmp
  caixa(1, "MoraEmp", " Morada", 3);
  caixa(6, "LocaEmp", " Localidade", 4);
  caixa(2, "CPostalEmp", " C.Postal", 5);
  caixa(3, "ConsEmp", " Conserv.", 6);
  caixa(4, "CapSocEmp", " Cap. Social", 7);
  caixa(5, "ObsEmp", " Telefones", 8, 50); // and the phones in ObsEmp
  caixa(9, "NSSEmp", " Nº S.Social", 9);
  k.EcrValor1 = f.inteiro("IdRUEmp", " ID no GEP/RU", em(kInstalacao, 10)).nome("EcrValor_1").limites(0, 999999999);
  caixa(25, "", " Versão em Uso", 11, 11); // of the settings, no column of the row
  f.quadro(kSenha, kInstalacao, 12, QString());
  k.chkSenha = f.caixa("", "Senha", noQuadro(kSenha, 0, 0)).nome("chkSenha");
  k.EcrSenha[0] = f.senha("EcrSenha_0", "", noQuadro(kSenha, 0, 1));
  k.EcrSenha[1] = f.senha("EcrSenha_1", "=", noQuadro(kSenha, 0, 2));
  for (const Controlo<QLineEdit> &s : k.EcrSenha)
    k.larguras << qMakePair(s, 50);
  // Installation facts: shown, never edited here.
  f.quadro(kFactos, kInstalacao, 13, QString());
  k.ListaPais = f.lista("", " País Fiscal", {"Portugal", "Angola"}, noQuadro(kFactos, 0)).nome("ListaPais");
  k.sqlserver = f.caixa("", "Servidor PostgreSQL", noQuadro(kFactos, 1, 0)).nome("sqlserver");
  k.chkMSDE = f.caixa("", "Base de dados em ficheiro", noQuadro(kFactos, 1, 1)).nome("chkMSDE");
  k.chkGabinete = f.caixa("", "MULTIEMPRESA", noQuadro(kFactos, 1, 2)).nome("chkGabinete");
  k.custos = f.caixa("", "Repartição de Custos", noQuadro(kFactos, 2, 0)).nome("custos");
  k.analitica = f.caixa("", "Analítica", noQuadro(kFactos, 2, 1)).nome("analitica");
  k.orcamental = f.caixa("", "Orçamental", noQuadro(kFactos, 2, 2)).nome("orcamental");
  f.quadro(kTaxonomias, kInstalacao, 14, QString());
  k.EcrValor2 =
      f.inteiro("", " Ano inicial das Taxonomias", noQuadro(kTaxonomias, 0)).nome("EcrValor_2").limites(-32768, 32767);
}

// "Outros Dados": the rest of the row. The frames of the manager and of the
// folders become the two pages of the inner tabs SSTab1 once built.
void frm2004GabCfgApp::declaraOutrosDados(FichaDeclarada &f, CamposEmpresa &k) {
  const auto caixa = [&](int i, const char *coluna, const char *legenda, const Lugar &l, int largura = 0) {
    k.TxtEcr[i] =
        f.texto(QLatin1String(coluna), QString::fromUtf8(legenda), l).nome(QStringLiteral("TxtEcr_%1").arg(i));
    if (largura > 0)
      k.larguras << qMakePair(k.TxtEcr[i], largura);
  };
  caixa(8, "CAEEmp", " CAE", em(kOutros, 0, 0));
  caixa(7, "DescCAEEmp", "-", em(kOutros, 0, 1));
  f.quadro(kGerente, kOutros, 1, QStringLiteral(" Gerente / TOC / Email"));
  f.quadro(kPastas, kOutros, 2, QStringLiteral(" Pastas para Arquivo de Informação / Base Dados Gestão"));
  f.quadro(kActividade, kOutros, 3, QStringLiteral(" Actividade / Regimes"));
  caixa(11, "GerenteEmp", " Gerente ", noQuadro(kGerente, 0, 0));
  caixa(15, "NIFGerenteEmp", " NIF ", noQuadro(kGerente, 0, 1), 11);
  caixa(12, "TeleGerenteEmp", " Tel.", noQuadro(kGerente, 0, 2));
  caixa(13, "TecContasEmp", " TOC", noQuadro(kGerente, 1, 0));
  caixa(14, "CodTecEmp", " NIF", noQuadro(kGerente, 1, 1));
  caixa(23, "EmailEmp", " Email (To:)", noQuadro(kGerente, 2, 0, 5));
  caixa(24, "EmailBccEmp", " Email (Cc:)", noQuadro(kGerente, 3, 0, 5), 50);
  caixa(18, "DirFilesEmp", " Ficheiros :", noQuadro(kPastas, 0, 0, 3));
  caixa(19, "DirImgEmp", " Imagens :", noQuadro(kPastas, 1, 0, 3));
  // The management database goes to the context on saving, never to the row.
  k.NomeBD2 = f.texto("", "Base de dados da Gestão (associada)", noQuadro(kPastas, 2, 0, 3))
                  .nome("NomeBD_2")
                  .botao("btSelBd_2");
  k.larguras << qMakePair(k.NomeBD2, 50);
  caixa(10, "CTAEmp", " CTA", noQuadro(kActividade, 0, 0), 10);
  caixa(17, "CodRepFinEmp", " Serviço de Finanças", noQuadro(kActividade, 1, 0), 10);
  caixa(16, "NomeRepFinEmp", "-", noQuadro(kActividade, 1, 1));
  caixa(21, "CSRCEmp", " Conservatória de", noQuadro(kActividade, 2, 0));
  caixa(22, "CSRCNumEmp", "Registo nº.", noQuadro(kActividade, 2, 1));
  const char *const listas[4][2] = {{"TipoRegimeEmp", " Regime Tributação"},
                                    {"IvaEmp", " Regime de I.V.A."},
                                    {"TipoSujeitoEmp", " Tipo Sujeito Passivo"},
                                    {"TaxonomiaEmp", " Taxonomia"}};
  for (int i = 0; i < 4; ++i)
    k.EcrList[i] = f.lista(QLatin1String(listas[i][0]), QString::fromUtf8(listas[i][1]),
                           RegrasEmpresas::Itens(QLatin1String(listas[i][0])), noQuadro(kActividade, 3 + i, 0, 3))
                       .nome(QStringLiteral("EcrList_%1").arg(i));
  // The rate is no column of this window: neither read nor written.
  k.EcrValor0 = f.valor("", " Taxa ", 2, noQuadro(kActividade, 7, 0)).nome("EcrValor_0").limites(0, 999999);
}

QTabWidget *frm2004GabCfgApp::constroiEmpresa(QWidget *ficha) {
  m_ficha.nomePastas = QStringLiteral("SSTabulador");
  m_ficha.pastas = {kInstalacao, kOutros};
  declaraInstalacao(m_ficha, m_k);
  declaraOutrosDados(m_ficha, m_k);
  if (!m_ficha.Completa(m_loja.catalogo, m_loja.tabela, m_erroFicha))
    qWarning("%s: %s", qPrintable(Classe), qPrintable(m_erroFicha));
  QTabWidget *pastas = ConstrutorFicha::Constroi(ficha, m_ficha, m_loja, nullptr, m_controlos);
  for (int i = 0; i < 2; ++i) {
    frTab[i] = ConstrutorFicha::Pagina(ficha, m_ficha, i);
    frTab[i]->setObjectName(QStringLiteral("frTab_%1").arg(i)); // the name the tabs' frames have
  }
  arrumaEmpresa();
  return pastas;
}

// What the declarations cannot say: the name and tax number labels, the inner
// tabs, the frames never shown, the boxes narrower than their columns, the
// facts locked and the password boxes and database button at work.
void frm2004GabCfgApp::arrumaEmpresa() {
  auto *grelha = static_cast<QGridLayout *>(frTab[0]->layout());
  lblNomeEmp = new QLabel(frTab[0]);
  lblNomeEmp->setObjectName(QStringLiteral("lblNomeEmp"));
  lblCTR = new QLabel(frTab[0]);
  lblCTR->setObjectName(QStringLiteral("lblCTR"));
  grelha->addWidget(new QLabel(QStringLiteral(" Nome "), frTab[0]), 0, 0);
  grelha->addWidget(lblNomeEmp, 0, 1, 1, 3);
  grelha->addWidget(new QLabel(QStringLiteral(" NIPC "), frTab[0]), 1, 0);
  grelha->addWidget(lblCTR, 1, 1);

  auto *SSTab1 = new QTabWidget(frTab[1]);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  QWidget *gerente = txt(11)->parentWidget(), *pastas = txt(18)->parentWidget();
  auto *outros = static_cast<QGridLayout *>(frTab[1]->layout());
  outros->removeWidget(gerente);
  outros->removeWidget(pastas);
  SSTab1->addTab(gerente, QStringLiteral("Gerente/Toc/Email"));
  SSTab1->addTab(pastas, QStringLiteral(" Pastas/BD Gestão"));
  outros->addWidget(SSTab1, 1, 0, 1, 4);

  de(m_k.EcrValor2)->parentWidget()->setVisible(false);
  for (const auto &[caixa, largura] : m_k.larguras)
    de(caixa)->setMaxLength(largura);
  for (const Controlo<QLineEdit> &t : m_k.TxtEcr)
    if (t.valido())
      de(t)->installEventFilter(this);
  de(m_k.ListaPais)->setEnabled(false);
  for (const auto &c : {m_k.sqlserver, m_k.chkMSDE, m_k.chkGabinete, m_k.custos, m_k.analitica, m_k.orcamental})
    de(c)->setEnabled(false);
  for (const Controlo<QLineEdit> &s : m_k.EcrSenha) {
    de(s)->setEnabled(false);
    connect(de(s), &QLineEdit::textChanged, this, &frm2004GabCfgApp::actualizaSenha);
  }
  connect(de(m_k.chkSenha), &QCheckBox::toggled, this, [this](bool on) {
    for (const Controlo<QLineEdit> &s : m_k.EcrSenha)
      de(s)->setEnabled(on);
  });
  NomeBD[2] = de(m_k.NomeBD2);
  btSelBd[2] = ConstrutorFicha::Botao(NomeBD[2]);
}

// Change tracking: only the user's edits enable saving.
void frm2004GabCfgApp::seguirAlteracoes() {
  auto seguirTexto = [this](QLineEdit *e) {
    if (e)
      connect(e, &QLineEdit::textChanged, this, &frm2004GabCfgApp::marca);
  };
  for (const Controlo<QLineEdit> &t : m_k.TxtEcr)
    seguirTexto(de(t));
  seguirTexto(TxtEcr26);
  for (QLineEdit *e : TxtDir)
    seguirTexto(e);
  for (QLineEdit *e : EmailTxt)
    seguirTexto(e);
  for (int i = 0; i < 6; ++i) {
    seguirTexto(InfoTxt[i]);
    seguirTexto(InfoData[i]);
    seguirTexto(InfoFlag[i]);
  }
  for (QLineEdit *e : NomeBD)
    seguirTexto(e);
  for (const Controlo<QLineEdit> &s : m_k.EcrSenha)
    seguirTexto(de(s));
  for (QSpinBox *s : {de(m_k.EcrValor1), de(m_k.EcrValor2), TxtSize0, TxtSizeLog0, TxtCre[0], TxtCre[1], NumDiasBK})
    connect(s, &QSpinBox::valueChanged, this, &frm2004GabCfgApp::marca);
  connect(de(m_k.EcrValor0), &QDoubleSpinBox::valueChanged, this, &frm2004GabCfgApp::marca);
  for (const Controlo<QComboBox> &l : m_k.EcrList)
    connect(de(l), &QComboBox::currentIndexChanged, this, &frm2004GabCfgApp::marca);
  for (QCheckBox *c : {chkTipo[0], chkTipo[1], ChkValidade, chkEmailSSL, chkEmailSenhaSimples, ChkGereDoc})
    connect(c, &QCheckBox::toggled, this, &frm2004GabCfgApp::marca);
}

// ---------------------------------------------------------------- opening

void frm2004GabCfgApp::showEvent(QShowEvent *event) {
  if (!m_carregado) {
    m_carregado = true;
    carregar();
  }
  QDialog::showEvent(event);
}

void frm2004GabCfgApp::carregar() {
  m_carregando = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  if (JanelaPrincipal *principal = JanelaPrincipal::atual()) {
    principal->setTag(QString::number(principal->Tag().toInt() + 1));
    principal->setToolbarVisible(false);
  }
  ArrumaJanela();
  setWindowTitle(Titulo);
  m_operacao = QStringLiteral("Abertura ...");
  ligarPrincipal();

  const bool gabinete = Gabinete();
  prepararPaginas(gabinete);
  carregarIdentidade(gabinete);
  carregarDefinicoes();
  carregarCorreioArquivo();

  btGravar->setEnabled(false);
  SSTabulador->setCurrentIndex(0);
  for (int i = 0; i < 6; ++i)
    frTab[i]->setEnabled(i == 0);
  m_carregando = false;
  QGuiApplication::restoreOverrideCursor();
}

// The window's own connection to the main database; a failure is shown.
void frm2004GabCfgApp::ligarPrincipal() {
  const Sessao &s = Sessao::atual();
  QString erro;
  m_cn = DbConnection::open(s.LigacaoPrincipal, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!m_cn) {
    QString msg = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS PRINCIPAL");
    CV2004RotinasBase::MostraErro(msg, 0, -1, erro);
  }
}

// What the installation kind shows: the company row and its password only in a single-company installation; the
// fixed captions and lists, and the NIF page empty.
void frm2004GabCfgApp::prepararPaginas(bool gabinete) {
  SSTabulador->setTabVisible(1, !gabinete);
  const QList<QWidget *> soEmpresaUnica{ConstrutorFicha::Legenda(NomeBD[2]), NomeBD[2], btSelBd[2], de(m_k.EcrValor1),
                                        ConstrutorFicha::Legenda(de(m_k.EcrValor1))};
  for (QWidget *w : soEmpresaUnica)
    if (w)
      w->setVisible(!gabinete);
  if (!gabinete)
    LerEmpresaInstalacao();

  QCheckBox *analitica = de(m_k.analitica);
  analitica->setText(QStringLiteral("Recibos Verdes"));
  analitica->setMinimumWidth(analitica->sizeHint().width() * 2);
  de(m_k.orcamental)->setVisible(false);
  SSTabulador->setTabText(3, QStringLiteral("Envio Email/Campos Utilizador"));
  FrCamposSal->setVisible(true);

  de(m_k.chkSenha)->setChecked(false);
  for (const Controlo<QLineEdit> &e : m_k.EcrSenha)
    de(e)->setEnabled(false);
  de(m_k.chkSenha)->parentWidget()->setVisible(!gabinete);

  PermiDef->clear();
  PermiDef->addItems({QStringLiteral("0-S/Restrições"), QStringLiteral("1-Classificação"), QStringLiteral("2-Pasta"),
                      QStringLiteral("3-Personalizada")});

  // The NIF tab starts empty.
  TxtEcr26->clear();
  verRefMB->clear();
  EcrNCre->setValue(0);
  precoCreditos();
}

// The installation identity and facts, from the application context.
void frm2004GabCfgApp::carregarIdentidade(bool gabinete) {
  const ClsAppContexto &ctx = ClsAppContexto::atual();
  lblNomeEmp->setText(ctx.EmpresaNome());
  lblCTR->setText(ctx.EmpresaNCtr());
  txt(0)->setText(ctx.EmpresaObs());
  txt(1)->setText(ctx.EmpresaMorada());
  txt(6)->setText(ctx.EmpresaLocalidade());
  txt(2)->setText(ctx.EmpresaCPostal());
  txt(3)->setText(ctx.EmpresaConservatoria());
  txt(4)->setText(ctx.EmpresaCapitalSocial());
  txt(5)->setText(ctx.EmpresaTelefones());
  txt(9)->setText(ctx.EmpresaNSS());
  txt(7)->setText(ctx.EmpresaActividade());
  txt(8)->setText(ctx.EmpresaCAE());
  de(m_k.ListaPais)->setCurrentIndex(ctx.Pais().toUpper() == QLatin1String("AO") ? 1 : 0);
  const cls2004MotorSQL *motor = ctx.Motor();
  // The engine the installation runs: engine kinds 2 and 3 are the server.
  de(m_k.sqlserver)->setChecked(motor && motor->SQLTypeEngine() >= 2);
  de(m_k.chkMSDE)->setChecked(motor && motor->SQLTypeEngine() == 1);
  de(m_k.chkGabinete)->setChecked(gabinete);
  de(m_k.custos)->setChecked(ctx.custos());
  de(m_k.analitica)->setChecked(false);
  if (!gabinete)
    de(m_k.EcrValor1)->setValue(ctx.AppEmpIdRU());
  NomeBD[2]->setText(ctx.AppEmpBdGestao());
  txt(21)->setText(ctx.AppEmpCSRC());
  txt(22)->setText(ctx.AppEmpCSRCNum());
}

// The installation-wide settings: database files, backups, the employee card's free fields, the NIF key.
void frm2004GabCfgApp::carregarDefinicoes() {
  const cls2004GabSettings &d = *m_def;
  TxtDir[0]->setText(d.DefaultData());
  TxtDir[1]->setText(d.DefaultLog());
  TxtDir[2]->setText(d.DefaultBackup());
  TxtDir[3]->setText(d.DefaultName());
  TxtSize0->setValue(d.SizeData());
  TxtSizeLog0->setValue(d.SizeLog());
  chkTipo[0]->setChecked(d.GrowTypeData() == 1);
  chkTipo[1]->setChecked(d.GrowTypeLog() == 1);
  TxtCre[0]->setValue(d.GrowSizeData());
  TxtCre[1]->setValue(d.GrowSizeLog());
  NumDiasBK->setValue(d.BackupMaxDias());
  ChkValidade->setChecked(!d.BackupControlo());
  for (qint16 i = 0; i < 6; ++i) {
    InfoTxt[i]->setText(d.ObsTxt(i));
    InfoData[i]->setText(d.ObsData(i));
    InfoFlag[i]->setText(d.ObsFlag(i));
  }
  de(m_k.EcrValor2)->setValue(d.AnoTaxonomias());
  txt(25)->setText(d.VersaoUso());
  TxtEcr26->setText(d.KeyWebNIFpt());
  actualizaUnidades();
}

// The mail account, and the document management with the archive values the window was given.
void frm2004GabCfgApp::carregarCorreioArquivo() {
  const cls2004GabSettings &d = *m_def;
  EmailTxt[0]->setText(d.EmailSMTP());
  EmailTxt[1]->setText(d.EmailConta());
  EmailTxt[2]->setText(d.EmailUser());
  EmailTxt[3]->setText(d.EmailSenha());
  EmailTxt[4]->setText(d.EmailBCC());
  chkEmailSSL->setChecked(d.EmailSSL());
  chkEmailSenhaSimples->setChecked(d.EmailSenhaSimples());
  ChkGereDoc->setChecked(d.UsePlic());
  NomeBD[0]->setText(d.BDPlic());
  NomeBD[1]->setText(m_arquivo.BDDocumentos);
  EcrFlag[0]->setChecked(m_arquivo.CodigoPastas);
  EcrFlag[1]->setChecked(m_arquivo.CodigoSeparadores);
  EcrFlag[2]->setChecked(m_arquivo.CodigoClassificacao);
  EcrFlag[3]->setChecked(m_arquivo.Compactar);
  EcrFlag[4]->setChecked(m_arquivo.Eliminar);
  PermiDef->setCurrentIndex(m_arquivo.Autorizacao >= 0 && m_arquivo.Autorizacao < 4 ? m_arquivo.Autorizacao : -1);
  PastaTmp->setText(m_arquivo.PastaTmp);
  EcrDiasPlic->setValue(int(m_arquivo.DiasPlic.toDouble()));
  frGerePlic->setEnabled(ChkGereDoc->isChecked());
}

void frm2004GabCfgApp::ArrumaJanela() {
  // Twips at 15 to the pixel.
  const auto px = [](int twips) { return twips / 15; };
  frBTBar->setFixedWidth(BTBar->sizeHint().width() + px(90));
  m_myWidth = frBTBar->width() + FrDados->sizeHint().width() + px(280);
  m_myHeight = FrDados->sizeHint().height() + px(840);
  setMinimumSize(m_myWidth, m_myHeight);
}

// ---------------------------------------------------------------- behaviour

void frm2004GabCfgApp::marca() {
  if (!m_carregando)
    btGravar->setEnabled(true);
}

void frm2004GabCfgApp::mudaTab(int indice) {
  for (int i = 0; i < 6; ++i)
    frTab[i]->setEnabled(i == indice);
}

void frm2004GabCfgApp::actualizaUnidades() {
  for (int i = 0; i < 2; ++i)
    TxtCre[i]->setSuffix(chkTipo[i]->isChecked() ? QStringLiteral(" %") : QStringLiteral(" MB"));
}

void frm2004GabCfgApp::actualizaSenha() {
  const bool iguais = de(m_k.EcrSenha[0])->text() == de(m_k.EcrSenha[1])->text();
  for (const Controlo<QLineEdit> &s : m_k.EcrSenha) {
    QLineEdit *e = de(s);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, iguais ? palette().color(QPalette::Text) : QColor(Qt::red));
    e->setPalette(p);
  }
}

void frm2004GabCfgApp::changeEvent(QEvent *event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    if (JanelaPrincipal *principal = JanelaPrincipal::atual()) {
      if (QLabel *modulo = principal->Painel(QStringLiteral("MODULO")))
        modulo->setText(Titulo);
      if (QLabel *operacao = principal->Painel(QStringLiteral("OPERACAO")))
        operacao->setText(m_operacao);
    }
  }
  QDialog::changeEvent(event);
}

bool frm2004GabCfgApp::eventFilter(QObject *objecto, QEvent *event) {
  // A TxtEcr box taking the focus selects its whole text (after the click that
  // brought the focus has placed the cursor).
  if (event->type() == QEvent::FocusIn) {
    if (auto *e = qobject_cast<QLineEdit *>(objecto))
      QTimer::singleShot(0, e, &QLineEdit::selectAll);
  }
  return QDialog::eventFilter(objecto, event);
}

void frm2004GabCfgApp::closeEvent(QCloseEvent *event) {
  fechar();
  QDialog::closeEvent(event);
}

void frm2004GabCfgApp::fechar() {
  if (m_fechado || !m_carregado)
    return;
  m_fechado = true;
  if (JanelaPrincipal *principal = JanelaPrincipal::atual()) {
    const int abertas = principal->Tag().toInt();
    if (abertas == 1)
      principal->setToolbarVisible(true);
    principal->setTag(QString::number(abertas - 1));
  }
  m_cn.reset();
}

void frm2004GabCfgApp::EscolherBaseDados(int indice) {
  if (indice < 0 || indice > 2 || !m_cn)
    return;
  frm2004SelBD::EscolheParaCaixa(*m_cn, NomeBD[indice], this);
}

// ---------------------------------------------------------------- saving

void frm2004GabCfgApp::GravarConfiguracao() {
  if (de(m_k.chkSenha)->isChecked() && de(m_k.EcrSenha[0])->text() != de(m_k.EcrSenha[1])->text()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Verifique a senha da Segurança social..."), TituloAvisos, 4, 0, this);
    return;
  }
  ClsAppContexto &ctx = ClsAppContexto::atual();
  const auto t = [this](int i) { return txt(i)->text().trimmed(); };
  ctx.setEmpresaActividade(t(7));
  ctx.setEmpresaCAE(t(8));
  ctx.setEmpresaCapitalSocial(t(4));
  ctx.setEmpresaConservatoria(t(3));
  ctx.setEmpresaCPostal(t(2));
  ctx.setEmpresaLocalidade(t(6));
  ctx.setEmpresaMorada(t(1));
  ctx.setEmpresaNSS(t(9));
  ctx.setEmpresaObs(t(0));
  ctx.setEmpresaTelefones(t(5));
  ctx.setAdoCn(m_cn.get());
  if (!ctx.GravarConfig())
    CV2004RotinasBase::Mensagem(ctx.Mensagem(), windowTitle(), 1, 0, this);
  ctx.setAdoCn(nullptr);

  if (!Gabinete()) {
    ctx.setOperacional(false);
    GravarEmpresaInstalacao();
    ctx.setAppEmpBdGestao(NomeBD[2]->text().trimmed());
    ctx.setEmpresaPathFiles(txt(18)->text());
    ctx.setAppEmpPathFiles(txt(18)->text());
    ctx.setEmpresaPathImagens(txt(19)->text());
    ctx.setAppEmpPathImagens(txt(19)->text());
    ctx.setAppEmpCSRC(txt(21)->text());
    ctx.setAppEmpCSRCNum(txt(22)->text());
    ctx.setAppEmpIdRU(de(m_k.EcrValor1)->value());
    ctx.setAppEmpEmailTO(txt(23)->text());
    ctx.setAppEmpEmailCC(txt(24)->text());
  }

  cls2004GabSettings &d = *m_def;
  d.setDefaultData(TxtDir[0]->text());
  d.setDefaultLog(TxtDir[1]->text());
  d.setDefaultBackup(TxtDir[2]->text());
  d.setDefaultName(TxtDir[3]->text());
  d.setSizeData(TxtSize0->value());
  d.setSizeLog(TxtSizeLog0->value());
  d.setGrowTypeData(chkTipo[0]->isChecked() ? 1 : 0);
  d.setGrowTypeLog(chkTipo[1]->isChecked() ? 1 : 0);
  d.setGrowSizeData(TxtCre[0]->value());
  d.setGrowSizeLog(TxtCre[1]->value());
  for (qint16 i = 0; i < 6; ++i) {
    d.setObsTxt(i, InfoTxt[i]->text());
    d.setObsData(i, InfoData[i]->text());
    d.setObsFlag(i, InfoFlag[i]->text());
  }
  d.setAnoTaxonomias(qint16(de(m_k.EcrValor2)->value()));
  d.setBackupMaxDias(NumDiasBK->value());
  d.setVersaoUso(txt(25)->text().trimmed());
  d.setBackupControlo(!ChkValidade->isChecked());
  d.setEmailGlobal(true);
  d.setEmailSMTP(EmailTxt[0]->text());
  d.setEmailConta(EmailTxt[1]->text());
  d.setEmailUser(EmailTxt[2]->text());
  d.setEmailSenha(EmailTxt[3]->text());
  d.setEmailBCC(EmailTxt[4]->text());
  d.setEmailSSL(chkEmailSSL->isChecked());
  d.setEmailSenhaSimples(chkEmailSenhaSimples->isChecked());
  d.setUsePlic(ChkGereDoc->isChecked());
  d.setBDPlic(NomeBD[0]->text());
  d.setKeyWebNIFpt(TxtEcr26->text());
  // A failed write is shown and the window keeps what was typed, ready to save again.
  if (!d.WriteSettings()) {
    QString msg = QStringLiteral("ERRO AO GRAVAR CONFIGURAÇÕES");
    CV2004RotinasBase::MostraErro(msg, 0, 0, d.MsgErro());
    return;
  }
  // The payroll configuration relays the settings: what was saved is in use at once.
  ConfigBase::daSessao().setBackup(d.BackupMaxDias(), d.BackupControlo());

  de(m_k.chkSenha)->setChecked(false);
  for (const Controlo<QLineEdit> &e : m_k.EcrSenha) {
    de(e)->clear();
    de(e)->setEnabled(false);
  }
  btGravar->setEnabled(false);
}

// ---------------------------------------------------------------- company row

void frm2004GabCfgApp::LerEmpresaInstalacao() {
  if (!m_cn)
    return;
  const bool antes = m_carregando;
  m_carregando = true;
  // No row: every box empty, the numbers at 0 and the lists on their first
  // item; a row: each box of a column shows it, trimmed.
  QSqlRecord r;
  m_empresaEncontrada = RecordStore(*m_cn, m_loja, ContextoSessao::Registo()).Procura(CodigoInstalacao, &r);
  for (const Controlo<QLineEdit> &t : m_k.TxtEcr)
    if (t.valido() && (!m_empresaEncontrada || !coluna(t).isEmpty()))
      de(t)->setText(textoColuna(r, coluna(t)));
  if (!m_empresaEncontrada)
    de(m_k.EcrValor0)->setValue(0);
  de(m_k.EcrValor1)->setValue(int(std::lround(numeroColuna(r, coluna(m_k.EcrValor1)))));
  for (const Controlo<QComboBox> &l : m_k.EcrList) {
    const int pos = int(std::lround(numeroColuna(r, coluna(l))));
    de(l)->setCurrentIndex(pos >= 0 && pos < de(l)->count() ? pos : -1);
  }
  m_carregando = antes;
}

RegistoDados frm2004GabCfgApp::DadosEmpresa() const {
  RegistoDados r;
  r.codigo = r.codigoAntes = CodigoInstalacao;
  // Every text as typed; the store applies the apostrophe rule and the widths.
  r.poe(m_loja.colunaNome, lblNomeEmp->text());
  r.poe(QStringLiteral("NCtrEmp"), lblCTR->text());
  for (const Controlo<QLineEdit> &t : m_k.TxtEcr)
    if (t.valido() && !coluna(t).isEmpty())
      r.poe(coluna(t), de(t)->text());
  r.poe(coluna(m_k.EcrValor1), de(m_k.EcrValor1)->value());
  for (const Controlo<QComboBox> &l : m_k.EcrList)
    r.poe(coluna(l), qMax(0, de(l)->currentIndex()));
  // The password only with "Senha" ticked (the save refuses two different ones); empty: cleared.
  if (de(m_k.chkSenha)->isChecked())
    r.extra.insert(QStringLiteral("SSDiretaEmp"), Segredos::Sela(de(m_k.EcrSenha[0])->text()));
  return r;
}

bool frm2004GabCfgApp::GravarEmpresaInstalacao() {
  QString falha = QStringLiteral("FALHA AO GRAVAR OS DADOS DA EMPRESA DA INSTALAÇÃO");
  if (!m_cn || !m_erroFicha.isEmpty()) {
    CV2004RotinasBase::MostraErro(falha, 0, -1,
                                  m_cn ? m_erroFicha : QStringLiteral("Sem ligação à base de dados principal."));
    return false;
  }
  const RecordStore loja(*m_cn, m_loja, ContextoSessao::Registo());
  // Updated in place when the row is there, inserted when it is not.
  QSqlRecord linha;
  QString erro;
  RegistoDados r = DadosEmpresa();
  r.novo = !loja.Procura(CodigoInstalacao, &linha, &erro);
  if (!r.novo)
    r.id = linha.value(m_loja.colunaId);
  const RecordStore::Resultado res = erro.isEmpty() ? loja.Grava(r, erro) : RecordStore::Resultado::Falhou;
  if (res == RecordStore::Resultado::Recusado) {
    CV2004RotinasBase::Mensagem(erro, Titulo, 4, 0, this);
    return false;
  }
  if (res == RecordStore::Resultado::Falhou) {
    CV2004RotinasBase::MostraErro(falha, 0, -1, erro);
    return false;
  }
  m_empresaEncontrada = true;
  return true;
}

// ---------------------------------------------------------------- NIF service

void frm2004GabCfgApp::precoCreditos() {
  const int n = EcrNCre->value();
  if (n != 0) {
    const QLocale pt(QLocale::Portuguese, QLocale::Portugal);
    lblNCre->setText(QStringLiteral(" = ") + pt.toString(n * 0.01, 'f', 2) + QStringLiteral("€"));
    btRefMB->setEnabled(true);
  } else {
    lblNCre->setText(QStringLiteral(" -x-"));
    btRefMB->setEnabled(false);
  }
}

void frm2004GabCfgApp::verCreditos() {
  ClsNIFpt nif;
  if (!nif.GetDadosUso(m_def->KeyWebNIFpt())) {
    verRefMB->setPlainText(nif.Mensagem());
    return;
  }
  const QString fim = QStringLiteral("\r\n");
  verRefMB->setPlainText(
      QStringLiteral(" Créditos disponíveis (n/ pagos)") + fim + QStringLiteral("      No Mês   : ") +
      nif.CreditsMes() + fim + QStringLiteral("      No dia   : ") + nif.CreditsDia() + fim +
      QStringLiteral("      Na hora  : ") + nif.CreditsHora() + fim + QStringLiteral("      No minuto: ") +
      nif.CreditsMinuto() + fim + QStringLiteral(" Disponíveis pagos:") + nif.CreditsPagos() + fim);
}

void frm2004GabCfgApp::pedirReferencia() {
  const int n = EcrNCre->value();
  if (n < 100) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Nº MÍNIMO DE CRÉDITOS É 100..."), TituloAvisos, 4, 0, this);
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma o pedido de compra de créditos?"), TituloAvisos, 5, 0,
                                   this))
    return;
  const ClsAppContexto &ctx = ClsAppContexto::atual();
  ClsNIFpt nif;
  if (!nif.GetDadosMB(ctx.EmpresaNCtr(), ctx.AppEmpresa(), m_def->KeyWebNIFpt(), n)) {
    verRefMB->setPlainText(nif.Mensagem());
    return;
  }
  const QString fim = QStringLiteral("\r\n");
  // The amount as the workstation writes numbers, with the decimals it has.
  QString valor = QLocale().toString(nif.MBValor().toDouble(), 'f', 4);
  const QString ponto = QLocale().decimalPoint();
  if (valor.contains(ponto)) {
    while (valor.endsWith(QLatin1Char('0')))
      valor.chop(1);
    if (valor.endsWith(ponto))
      valor.chop(ponto.size());
  }
  verRefMB->setPlainText(QStringLiteral(" PAGAMENTO MB") + fim + QStringLiteral("      Entidade   : ") +
                         nif.MBEntidade() + fim + QStringLiteral("      Referência : ") + nif.MBReferencia() + fim +
                         QStringLiteral("      Valor      : ") + valor + fim);
}
