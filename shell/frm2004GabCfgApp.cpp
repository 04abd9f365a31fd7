#include "frm2004GabCfgApp.h"

#include "ClsAppContexto.h"
#include "ClsNIFpt.h"
#include "JanelaPrincipal.h"
#include "cls2004GabSettings.h"
#include "cls2004UserGab.h"
#include "frm2004SelBD.h"

#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/Segredos.h"
#include "core/Sessao.h"
#include "core/cls2004MotorSQL.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/ButtonBar.h"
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
#include <QSqlQuery>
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

// Column of each walked TxtEcr box of the company row (empty: not bound).
QString colunaTxtEcr(int i) {
  static const char *const colunas[frm2004GabCfgApp::NumTxtEcr] = {"SubNomeEmp",
                                                                   "MoraEmp",
                                                                   "CPostalEmp",
                                                                   "ConsEmp",
                                                                   "CapSocEmp",
                                                                   "ObsEmp",
                                                                   "LocaEmp",
                                                                   "DescCAEEmp",
                                                                   "CAEEmp",
                                                                   "NSSEmp",
                                                                   "CTAEmp",
                                                                   "GerenteEmp",
                                                                   "TeleGerenteEmp",
                                                                   "TecContasEmp",
                                                                   "CodTecEmp",
                                                                   "NIFGerenteEmp",
                                                                   "NomeRepFinEmp",
                                                                   "CodRepFinEmp",
                                                                   "DirFilesEmp",
                                                                   "DirImgEmp",
                                                                   "",
                                                                   "CSRCEmp",
                                                                   "CSRCNumEmp",
                                                                   "EmailEmp",
                                                                   "EmailBccEmp",
                                                                   "",
                                                                   ""};
  return QString::fromLatin1(colunas[i]);
}

// Longest text of each TxtEcr box.
int larguraTxtEcr(int i) {
  switch (i) {
  case 8:
  case 10:
  case 14:
  case 17:
    return 10;
  case 9:
  case 15:
  case 25:
    return 11;
  case 12:
    return 30;
  default:
    return 50;
  }
}

const char *const ColunasLista[4] = {"TipoRegimeEmp", "IvaEmp", "TipoSujeitoEmp", "TaxonomiaEmp"};

QString textoColuna(const QSqlRecord &r, const QString &coluna) {
  const int i = r.indexOf(coluna);
  return i < 0 ? QString() : r.value(i).toString().trimmed();
}

double numeroColuna(const QSqlRecord &r, const QString &coluna) {
  return textoColuna(r, coluna).toDouble();
}

QLabel *rotulo(const QString &texto, QWidget *pai) {
  return new QLabel(texto, pai);
}

} // namespace

frm2004GabCfgApp::frm2004GabCfgApp(QWidget *parent, cls2004GabSettings *definicoes) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004GabCfgApp"));
  if (definicoes) {
    m_def = definicoes;
  } else {
    m_proprias = std::make_unique<cls2004GabSettings>();
    m_proprias->ReadSettings(QStringLiteral("QVT"));
    m_def = m_proprias.get();
  }
  constroi();
}

frm2004GabCfgApp::~frm2004GabCfgApp() {
  fechar();
}

bool frm2004GabCfgApp::Gabinete() const {
  return ClsAppContexto::atual().Gabinete();
}

QLineEdit *frm2004GabCfgApp::txt(int i, QWidget *pai, int maximo) {
  auto *e = new QLineEdit(pai);
  e->setObjectName(QStringLiteral("TxtEcr_%1").arg(i));
  e->setMaxLength(maximo);
  e->installEventFilter(this);
  TxtEcr[i] = e;
  return e;
}

// ---------------------------------------------------------------- building

void frm2004GabCfgApp::constroi() {
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  const struct { const char *chave, *texto; } botoes[] = {{"GRAVAR", "Gravar"}, {"HELP", "Ajuda"}, {"SAIR", "Fechar"}};
  for (const auto &b : botoes) {
    QAction *a = TBar->addAction(QString::fromUtf8(b.texto));
    a->setObjectName(QLatin1String(b.chave));
  }
  connect(TBar->findChild<QAction *>(QStringLiteral("GRAVAR")), &QAction::triggered, this,
          &frm2004GabCfgApp::GravarConfiguracao);
  connect(TBar->findChild<QAction *>(QStringLiteral("SAIR")), &QAction::triggered, this, &QDialog::close);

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

  FrDados = new QFrame(this);
  FrDados->setObjectName(QStringLiteral("FrDados"));
  SSTabulador = new QTabWidget(FrDados);
  SSTabulador->setObjectName(QStringLiteral("SSTabulador"));
  SSTabulador->addTab(constroiTab0(), QStringLiteral("Instalação"));
  SSTabulador->addTab(constroiTab1(), QStringLiteral("Outros Dados"));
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
  layDados->addWidget(SSTabulador);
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

  // Change tracking: only the user's edits enable saving.
  auto seguirTexto = [this](QLineEdit *e) {
    if (e)
      connect(e, &QLineEdit::textChanged, this, &frm2004GabCfgApp::marca);
  };
  for (QLineEdit *e : TxtEcr)
    seguirTexto(e);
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
  for (QLineEdit *e : EcrSenha)
    seguirTexto(e);
  for (QSpinBox *s : {EcrValor1, EcrValor2, TxtSize0, TxtSizeLog0, TxtCre[0], TxtCre[1], NumDiasBK})
    connect(s, &QSpinBox::valueChanged, this, &frm2004GabCfgApp::marca);
  connect(EcrValor0, &QDoubleSpinBox::valueChanged, this, &frm2004GabCfgApp::marca);
  for (QComboBox *l : EcrList)
    connect(l, &QComboBox::currentIndexChanged, this, &frm2004GabCfgApp::marca);
  for (QCheckBox *c : {chkTipo[0], chkTipo[1], ChkValidade, chkEmailSSL, ChkGereDoc})
    connect(c, &QCheckBox::toggled, this, &frm2004GabCfgApp::marca);

  cls2004Keyboard::EnterComoTab(this);
}

QWidget *frm2004GabCfgApp::constroiTab0() {
  auto *f = frTab[0] = new QFrame;
  f->setObjectName(QStringLiteral("frTab_0"));
  auto *g = new QGridLayout(f);
  lblNomeEmp = new QLabel(f);
  lblNomeEmp->setObjectName(QStringLiteral("lblNomeEmp"));
  lblCTR = new QLabel(f);
  lblCTR->setObjectName(QStringLiteral("lblCTR"));
  int l = 0;
  g->addWidget(rotulo(QStringLiteral(" Nome "), f), l, 0);
  g->addWidget(lblNomeEmp, l, 1, 1, 3);
  g->addWidget(rotulo(QStringLiteral(" NIPC "), f), ++l, 0);
  g->addWidget(lblCTR, l, 1);
  const struct {
    int indice;
    const char *legenda;
  } caixas[] = {{0, " Obs . :"},  {1, " Morada"},      {6, " Localidade"}, {2, " C.Postal"},
                {3, " Conserv."}, {4, " Cap. Social"}, {5, " Telefones"},  {9, " Nº S.Social"}};
  for (const auto &c : caixas) {
    g->addWidget(rotulo(QString::fromUtf8(c.legenda), f), ++l, 0);
    g->addWidget(txt(c.indice, f, larguraTxtEcr(c.indice)), l, 1, 1, 3);
  }
  lblIdRU = rotulo(QStringLiteral(" ID no GEP/RU"), f);
  lblIdRU->setObjectName(QStringLiteral("lblIdRU"));
  EcrValor1 = new QSpinBox(f);
  EcrValor1->setObjectName(QStringLiteral("EcrValor_1"));
  EcrValor1->setRange(0, 999999999);
  g->addWidget(lblIdRU, ++l, 0);
  g->addWidget(EcrValor1, l, 1);
  g->addWidget(rotulo(QStringLiteral(" Versão em Uso"), f), ++l, 0);
  g->addWidget(txt(25, f, 11), l, 1);

  frSenha = new QGroupBox(f);
  frSenha->setObjectName(QStringLiteral("frSenha"));
  auto *hs = new QHBoxLayout(frSenha);
  chkSenha = new QCheckBox(QStringLiteral("Senha"), frSenha);
  chkSenha->setObjectName(QStringLiteral("chkSenha"));
  hs->addWidget(chkSenha);
  for (int i = 0; i < 2; ++i) {
    EcrSenha[i] = new QLineEdit(frSenha);
    EcrSenha[i]->setObjectName(QStringLiteral("EcrSenha_%1").arg(i));
    EcrSenha[i]->setEchoMode(QLineEdit::Password);
    EcrSenha[i]->setMaxLength(50);
    hs->addWidget(EcrSenha[i]);
    if (i == 0)
      hs->addWidget(rotulo(QStringLiteral("="), frSenha));
    connect(EcrSenha[i], &QLineEdit::textChanged, this, &frm2004GabCfgApp::actualizaSenha);
  }
  connect(chkSenha, &QCheckBox::toggled, this, [this](bool on) {
    for (QLineEdit *e : EcrSenha)
      e->setEnabled(on);
  });
  g->addWidget(frSenha, ++l, 0, 1, 4);

  // Installation facts: shown, never edited here.
  auto *factos = new QGroupBox(f);
  auto *hf = new QGridLayout(factos);
  ListaPais = new QComboBox(factos);
  ListaPais->setObjectName(QStringLiteral("ListaPais"));
  hf->addWidget(rotulo(QStringLiteral(" País Fiscal"), factos), 0, 0);
  hf->addWidget(ListaPais, 0, 1);
  const struct {
    QCheckBox **caixa;
    const char *nome, *texto;
  } factosCaixas[] = {
      {&sqlserver, "sqlserver", "Servidor PostgreSQL"}, {&chkMSDE, "chkMSDE", "Base de dados em ficheiro"},
      {&chkGabinete, "chkGabinete", "MULTIEMPRESA"},    {&custos, "custos", "Repartição de Custos"},
      {&analitica, "analitica", "Analítica"},           {&orcamental, "orcamental", "Orçamental"}};
  int col = 0;
  for (const auto &c : factosCaixas) {
    *c.caixa = new QCheckBox(QString::fromUtf8(c.texto), factos);
    (*c.caixa)->setObjectName(QLatin1String(c.nome));
    (*c.caixa)->setEnabled(false);
    hf->addWidget(*c.caixa, 1 + col / 3, col % 3);
    ++col;
  }
  ListaPais->setEnabled(false);
  g->addWidget(factos, ++l, 0, 1, 4);

  // The first taxonomy year is carried through a save but not shown.
  frTaxonomias = new QGroupBox(f);
  frTaxonomias->setObjectName(QStringLiteral("frTaxonomias"));
  auto *ht = new QHBoxLayout(frTaxonomias);
  EcrValor2 = new QSpinBox(frTaxonomias);
  EcrValor2->setObjectName(QStringLiteral("EcrValor_2"));
  EcrValor2->setRange(-32768, 32767);
  ht->addWidget(rotulo(QStringLiteral(" Ano inicial das Taxonomias"), frTaxonomias));
  ht->addWidget(EcrValor2);
  frTaxonomias->setVisible(false);
  g->addWidget(frTaxonomias, ++l, 0, 1, 4);
  g->setRowStretch(++l, 1);
  return f;
}

QWidget *frm2004GabCfgApp::constroiTab1() {
  auto *f = frTab[1] = new QFrame;
  f->setObjectName(QStringLiteral("frTab_1"));
  auto *g = new QGridLayout(f);
  g->addWidget(rotulo(QStringLiteral(" CAE"), f), 0, 0);
  g->addWidget(txt(8, f, 10), 0, 1);
  g->addWidget(rotulo(QStringLiteral("-"), f), 0, 2);
  g->addWidget(txt(7, f, 50), 0, 3);

  auto *SSTab1 = new QTabWidget(f);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  auto *gerente = new QGroupBox(QStringLiteral(" Gerente / TOC / Email"));
  auto *gg = new QGridLayout(gerente);
  gg->addWidget(rotulo(QStringLiteral(" Gerente "), gerente), 0, 0);
  gg->addWidget(txt(11, gerente, 50), 0, 1);
  gg->addWidget(rotulo(QStringLiteral(" NIF "), gerente), 0, 2);
  gg->addWidget(txt(15, gerente, 11), 0, 3);
  gg->addWidget(rotulo(QStringLiteral(" Tel."), gerente), 0, 4);
  gg->addWidget(txt(12, gerente, 30), 0, 5);
  gg->addWidget(rotulo(QStringLiteral(" TOC"), gerente), 1, 0);
  gg->addWidget(txt(13, gerente, 50), 1, 1);
  gg->addWidget(rotulo(QStringLiteral(" NIF"), gerente), 1, 2);
  gg->addWidget(txt(14, gerente, 10), 1, 3);
  gg->addWidget(rotulo(QStringLiteral(" Email (To:)"), gerente), 2, 0);
  gg->addWidget(txt(23, gerente, 50), 2, 1, 1, 5);
  gg->addWidget(rotulo(QStringLiteral(" Email (Cc:)"), gerente), 3, 0);
  gg->addWidget(txt(24, gerente, 50), 3, 1, 1, 5);
  SSTab1->addTab(gerente, QStringLiteral("Gerente/Toc/Email"));

  auto *pastas = new QGroupBox(QStringLiteral(" Pastas para Arquivo de Informação / Base Dados Gestão"));
  auto *gp = new QGridLayout(pastas);
  gp->addWidget(rotulo(QStringLiteral(" Ficheiros :"), pastas), 0, 0);
  gp->addWidget(txt(18, pastas, 50), 0, 1, 1, 2);
  gp->addWidget(rotulo(QStringLiteral(" Imagens :"), pastas), 1, 0);
  gp->addWidget(txt(19, pastas, 50), 1, 1, 1, 2);
  lblBD = rotulo(QStringLiteral("Base de dados da Gestão (associada)"), pastas);
  lblBD->setObjectName(QStringLiteral("lblBD"));
  gp->addWidget(lblBD, 2, 0);
  NomeBD[2] = new QLineEdit(pastas);
  btSelBd[2] = new QPushButton(QStringLiteral("..."), pastas);
  gp->addWidget(NomeBD[2], 2, 1);
  gp->addWidget(btSelBd[2], 2, 2);
  SSTab1->addTab(pastas, QStringLiteral(" Pastas/BD Gestão"));
  g->addWidget(SSTab1, 1, 0, 1, 4);

  auto *actividade = new QGroupBox(QStringLiteral(" Actividade / Regimes"), f);
  auto *ga = new QGridLayout(actividade);
  ga->addWidget(rotulo(QStringLiteral(" CTA"), actividade), 0, 0);
  ga->addWidget(txt(10, actividade, 10), 0, 1);
  ga->addWidget(rotulo(QStringLiteral(" Serviço de Finanças"), actividade), 1, 0);
  ga->addWidget(txt(17, actividade, 10), 1, 1);
  ga->addWidget(rotulo(QStringLiteral("-"), actividade), 1, 2);
  ga->addWidget(txt(16, actividade, 50), 1, 3);
  ga->addWidget(rotulo(QStringLiteral(" Conservatória de"), actividade), 2, 0);
  ga->addWidget(txt(21, actividade, 50), 2, 1);
  ga->addWidget(rotulo(QStringLiteral("Registo nº."), actividade), 2, 2);
  ga->addWidget(txt(22, actividade, 50), 2, 3);
  const QStringList itens[4] = {{QStringLiteral("1 - Geral"), QStringLiteral("2 - N/D"),
                                 QStringLiteral("3 - Isenção Definitiva"), QStringLiteral("4 - Isenção Temporária"),
                                 QStringLiteral("5 - Redução de Taxa"), QStringLiteral("6 - Simplificado"),
                                 QStringLiteral("7 - Transparência Fiscal"),
                                 QStringLiteral("8 - Grupos de Sociedades")},
                                {QStringLiteral("Mensal"), QStringLiteral("Trimestral")},
                                {QStringLiteral("1 - Residente (Comercial/Industrial ou Agrícola)"),
                                 QStringLiteral("2 - Residente não Comercia ou Industrial ou Agrícola"),
                                 QStringLiteral("3 - Não Residente com Establ. Estável"),
                                 QStringLiteral("4 -  Não Residente sem  Establ. Estável")},
                                {QStringLiteral("N/Defina"), QStringLiteral("Microentidades"),
                                 QStringLiteral("SNC Base e Norma Int. Contabilidade")}};
  const char *legendas[4] = {" Regime Tributação", " Regime de I.V.A.", " Tipo Sujeito Passivo", " Taxonomia"};
  for (int i = 0; i < 4; ++i) {
    EcrList[i] = new QComboBox(actividade);
    EcrList[i]->setObjectName(QStringLiteral("EcrList_%1").arg(i));
    EcrList[i]->addItems(itens[i]);
    ga->addWidget(rotulo(QString::fromUtf8(legendas[i]), actividade), 3 + i, 0);
    ga->addWidget(EcrList[i], 3 + i, 1, 1, 3);
  }
  EcrValor0 = new QDoubleSpinBox(actividade);
  EcrValor0->setObjectName(QStringLiteral("EcrValor_0"));
  EcrValor0->setDecimals(2);
  EcrValor0->setRange(0, 999999);
  ga->addWidget(rotulo(QStringLiteral(" Taxa "), actividade), 7, 0);
  ga->addWidget(EcrValor0, 7, 1);
  g->addWidget(actividade, 2, 0, 1, 4);
  g->setRowStretch(3, 1);
  return f;
}

QWidget *frm2004GabCfgApp::constroiTab2() {
  auto *f = frTab[2] = new QFrame;
  f->setObjectName(QStringLiteral("frTab_2"));
  auto *v = new QVBoxLayout(f);
  auto *loc = new QGroupBox(QStringLiteral(" Localização de ficheiros das base de dados (No Servidor)"), f);
  auto *gl = new QGridLayout(loc);
  const char *legendas[4] = {" Dados :", " Log :", " Backups :", " Nome :"};
  for (int i = 0; i < 4; ++i) {
    TxtDir[i] = new QLineEdit(loc);
    TxtDir[i]->setObjectName(QStringLiteral("TxtDir_%1").arg(i));
    TxtDir[i]->setMaxLength(100);
    gl->addWidget(rotulo(QString::fromUtf8(legendas[i]), loc), i, 0);
    gl->addWidget(TxtDir[i], i, 1);
  }
  v->addWidget(loc);
  auto *tam = new QGroupBox(QStringLiteral(" Tamanho e Crescimento das base de dados"), f);
  auto *gt = new QGridLayout(tam);
  auto numero = [](const QString &nome, QWidget *pai, const QString &sufixo) {
    auto *s = new QSpinBox(pai);
    s->setObjectName(nome);
    s->setRange(0, 2147483647);
    s->setSuffix(sufixo);
    return s;
  };
  TxtSize0 = numero(QStringLiteral("TxtSize_0"), tam, QStringLiteral(" MB"));
  TxtSizeLog0 = numero(QStringLiteral("TxtSizeLog_0"), tam, QStringLiteral(" MB"));
  for (int i = 0; i < 2; ++i) {
    chkTipo[i] = new QCheckBox(QStringLiteral("Crescimento %"), tam);
    chkTipo[i]->setObjectName(QStringLiteral("chkTipo_%1").arg(i));
    TxtCre[i] = numero(QStringLiteral("TxtCre_%1").arg(i), tam, QStringLiteral(" MB"));
    connect(chkTipo[i], &QCheckBox::toggled, this, &frm2004GabCfgApp::actualizaUnidades);
  }
  gt->addWidget(rotulo(QStringLiteral(" Dados :"), tam), 0, 0);
  gt->addWidget(TxtSize0, 0, 1);
  gt->addWidget(chkTipo[0], 0, 2);
  gt->addWidget(rotulo(QStringLiteral("Valor :"), tam), 0, 3);
  gt->addWidget(TxtCre[0], 0, 4);
  gt->addWidget(rotulo(QStringLiteral(" Log :"), tam), 1, 0);
  gt->addWidget(TxtSizeLog0, 1, 1);
  gt->addWidget(chkTipo[1], 1, 2);
  gt->addWidget(rotulo(QStringLiteral("Valor :"), tam), 1, 3);
  gt->addWidget(TxtCre[1], 1, 4);
  v->addWidget(tam);
  auto *bk = new QHBoxLayout;
  NumDiasBK = numero(QStringLiteral("NumDiasBK"), f, QStringLiteral(" dias"));
  NumDiasBK->setMaximum(999);
  bk->addWidget(rotulo(QStringLiteral("Validade do(s) backup(s) :"), f));
  bk->addWidget(NumDiasBK);
  ChkValidade = new QCheckBox(QStringLiteral("Ignorar a validade do backup (avisa nas permite a utilização )"), f);
  ChkValidade->setObjectName(QStringLiteral("ChkValidade"));
  bk->addWidget(ChkValidade);
  v->addLayout(bk);
  v->addStretch();
  return f;
}

QWidget *frm2004GabCfgApp::constroiTab3() {
  auto *f = frTab[3] = new QFrame;
  f->setObjectName(QStringLiteral("frTab_3"));
  auto *v = new QVBoxLayout(f);
  auto *mail = new QGroupBox(QStringLiteral(" Dados  de Configuração do Envio de Email"), f);
  mail->setObjectName(QStringLiteral("frEmail"));
  auto *gm = new QGridLayout(mail);
  for (int i = 0; i < 5; ++i) {
    EmailTxt[i] = new QLineEdit(mail);
    EmailTxt[i]->setObjectName(QStringLiteral("EmailTxt_%1").arg(i));
    EmailTxt[i]->setMaxLength(i >= 3 ? 50 : 100);
  }
  EmailTxt[3]->setEchoMode(QLineEdit::Password);
  gm->addWidget(rotulo(QStringLiteral(" Host (SMTP)"), mail), 0, 0);
  gm->addWidget(EmailTxt[0], 0, 1, 1, 3);
  gm->addWidget(rotulo(QStringLiteral(" Nome p/ Envio"), mail), 1, 0);
  gm->addWidget(EmailTxt[1], 1, 1, 1, 3);
  gm->addWidget(rotulo(QStringLiteral(" Conta/Senha"), mail), 2, 0);
  gm->addWidget(EmailTxt[2], 2, 1);
  gm->addWidget(rotulo(QStringLiteral("/"), mail), 2, 2);
  gm->addWidget(EmailTxt[3], 2, 3);
  gm->addWidget(rotulo(QStringLiteral(" Ao enviar dar conhecimento a (&Bcc) :"), mail), 3, 0);
  gm->addWidget(EmailTxt[4], 3, 1, 1, 3);
  chkEmailSSL = new QCheckBox(QStringLiteral("Port 587 (SSL)"), mail);
  chkEmailSSL->setObjectName(QStringLiteral("chkEmailSSL"));
  gm->addWidget(chkEmailSSL, 4, 1);
  v->addWidget(mail);

  FrCamposSal = new QGroupBox(QStringLiteral("Configuração dos campos livres na Ficha do Funcionário"), f);
  FrCamposSal->setObjectName(QStringLiteral("FrCamposSal"));
  auto *gc = new QGridLayout(FrCamposSal);
  gc->addWidget(rotulo(QStringLiteral(" Campos de Texto"), FrCamposSal), 0, 0);
  gc->addWidget(rotulo(QStringLiteral(" Campos de Data"), FrCamposSal), 0, 1);
  gc->addWidget(rotulo(QStringLiteral(" Campos de Visto"), FrCamposSal), 0, 2);
  for (int i = 0; i < 6; ++i) {
    QLineEdit **colunas[3] = {&InfoTxt[i], &InfoData[i], &InfoFlag[i]};
    const char *nomes[3] = {"InfoTxt_%1", "InfoData_%1", "InfoFlag_%1"};
    for (int c = 0; c < 3; ++c) {
      *colunas[c] = new QLineEdit(FrCamposSal);
      (*colunas[c])->setObjectName(QString::fromLatin1(nomes[c]).arg(i));
      (*colunas[c])->setMaxLength(100);
      gc->addWidget(*colunas[c], 1 + i, c);
    }
  }
  v->addWidget(FrCamposSal);
  v->addStretch();
  return f;
}

QWidget *frm2004GabCfgApp::constroiTab4() {
  auto *f = frTab[4] = new QFrame;
  f->setObjectName(QStringLiteral("frTab_4"));
  auto *v = new QVBoxLayout(f);
  v->addWidget(rotulo(QStringLiteral(" Configuração a ligação à gestão documental"), f));
  ChkGereDoc = new QCheckBox(QStringLiteral("Activa Gestão Documental"), f);
  ChkGereDoc->setObjectName(QStringLiteral("ChkGereDoc"));
  v->addWidget(ChkGereDoc);
  frGerePlic = new QFrame(f);
  frGerePlic->setObjectName(QStringLiteral("frGerePlic"));
  auto *g = new QGridLayout(frGerePlic);
  const char *legendas[2] = {"Base Dados", "Arquivo actual"};
  for (int i = 0; i < 2; ++i) {
    NomeBD[i] = new QLineEdit(frGerePlic);
    btSelBd[i] = new QPushButton(QStringLiteral("..."), frGerePlic);
    g->addWidget(rotulo(QString::fromUtf8(legendas[i]), frGerePlic), i, 0);
    g->addWidget(NomeBD[i], i, 1);
    g->addWidget(btSelBd[i], i, 2);
  }
  for (int i = 0; i < 3; ++i) {
    NomeBD[i]->setObjectName(QStringLiteral("NomeBD_%1").arg(i));
    NomeBD[i]->setMaxLength(i == 2 ? 50 : 150);
    btSelBd[i]->setObjectName(QStringLiteral("btSelBd_%1").arg(i));
    btSelBd[i]->setAutoDefault(false);
    connect(btSelBd[i], &QPushButton::clicked, this, [this, i] { EscolherBaseDados(i); });
  }
  auto *assoc = new QGroupBox(QStringLiteral(" Configuração da gestão documental associada"), frGerePlic);
  auto *ga = new QGridLayout(assoc);
  ga->addWidget(rotulo(QStringLiteral(" Mostra o Código nas lista de seleccção de "), assoc), 0, 0, 1, 3);
  const char *flags[5] = {"Pastas", "Separadores", "Classificação", "Sugere a compressão dos documentos ",
                          "Sugere a eliminação do documento origem"};
  for (int i = 0; i < 5; ++i) {
    EcrFlag[i] = new QCheckBox(QString::fromUtf8(flags[i]), assoc);
    EcrFlag[i]->setObjectName(QStringLiteral("EcrFlag_%1").arg(i));
    if (i < 3)
      ga->addWidget(EcrFlag[i], 1, i);
    else
      ga->addWidget(EcrFlag[i], i - 1, 0, 1, 3);
  }
  PermiDef = new QComboBox(assoc);
  PermiDef->setObjectName(QStringLiteral("PermiDef"));
  ga->addWidget(rotulo(QStringLiteral(" Autorização por defeito ="), assoc), 4, 0);
  ga->addWidget(PermiDef, 4, 1, 1, 2);
  PastaTmp = new QLineEdit(assoc);
  PastaTmp->setObjectName(QStringLiteral("PastaTmp"));
  ga->addWidget(rotulo(QStringLiteral(" Pasta Temporária"), assoc), 5, 0);
  ga->addWidget(PastaTmp, 5, 1, 1, 2);
  EcrDiasPlic = new QSpinBox(assoc);
  EcrDiasPlic->setObjectName(QStringLiteral("EcrDiasPlic"));
  EcrDiasPlic->setRange(0, 999999);
  EcrDiasPlic->setGroupSeparatorShown(true);
  ga->addWidget(rotulo(QStringLiteral(" Nº de Dias para consultas"), assoc), 6, 0);
  ga->addWidget(EcrDiasPlic, 6, 1);
  g->addWidget(assoc, 2, 0, 1, 3);
  v->addWidget(frGerePlic);
  v->addStretch();
  connect(ChkGereDoc, &QCheckBox::toggled, frGerePlic, &QWidget::setEnabled);
  return f;
}

QWidget *frm2004GabCfgApp::constroiTab5() {
  auto *f = frTab[5] = new QFrame;
  f->setObjectName(QStringLiteral("frTab_5"));
  auto *g = new QGridLayout(f);
  g->addWidget(rotulo(QStringLiteral(" Chave de acesso ao serviço NIF"), f), 0, 0);
  // The access key is a secret: typed, never shown back.
  g->addWidget(txt(26, f, 50), 0, 1, 1, 2);
  TxtEcr[26]->setEchoMode(QLineEdit::Password);
  btVerCreNIF = new QPushButton(QStringLiteral("Ver créditos"), f);
  btVerCreNIF->setObjectName(QStringLiteral("btVerCreNIF"));
  g->addWidget(btVerCreNIF, 1, 0);
  g->addWidget(rotulo(QStringLiteral(" Nº de créditos a comprar (1 crédito = 0,01 €)"), f), 2, 0);
  EcrNCre = new QSpinBox(f);
  EcrNCre->setObjectName(QStringLiteral("EcrNCre"));
  EcrNCre->setRange(0, 999999);
  g->addWidget(EcrNCre, 2, 1);
  lblNCre = new QLabel(f);
  lblNCre->setObjectName(QStringLiteral("lblNCre"));
  g->addWidget(lblNCre, 2, 2);
  btRefMB = new QPushButton(QStringLiteral("Obter Refª. Multibanco "), f);
  btRefMB->setObjectName(QStringLiteral("btRefMB"));
  g->addWidget(btRefMB, 3, 0);
  verRefMB = new QTextEdit(f);
  verRefMB->setObjectName(QStringLiteral("verRefMB"));
  verRefMB->setReadOnly(true);
  verRefMB->setFontFamily(QStringLiteral("Courier New"));
  g->addWidget(verRefMB, 4, 0, 1, 3);
  for (QPushButton *b : {btVerCreNIF, btRefMB})
    b->setAutoDefault(false);
  connect(EcrNCre, &QSpinBox::valueChanged, this, &frm2004GabCfgApp::precoCreditos);
  connect(btVerCreNIF, &QPushButton::clicked, this, &frm2004GabCfgApp::verCreditos);
  connect(btRefMB, &QPushButton::clicked, this, &frm2004GabCfgApp::pedirReferencia);
  return f;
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

  const Sessao &s = Sessao::atual();
  QString erro;
  m_cn = DbConnection::open(s.LigacaoPrincipal, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!m_cn) {
    QString msg = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS PRINCIPAL");
    CV2004RotinasBase::MostraErro(msg, 0, -1, erro);
  }

  ClsAppContexto &ctx = ClsAppContexto::atual();
  const bool gabinete = Gabinete();
  SSTabulador->setTabVisible(1, !gabinete);
  lblBD->setVisible(!gabinete);
  NomeBD[2]->setVisible(!gabinete);
  btSelBd[2]->setVisible(!gabinete);
  EcrValor1->setVisible(!gabinete);
  lblIdRU->setVisible(!gabinete);
  if (!gabinete)
    LerEmpresaInstalacao();

  analitica->setText(QStringLiteral("Recibos Verdes"));
  analitica->setMinimumWidth(analitica->sizeHint().width() * 2);
  orcamental->setVisible(false);
  SSTabulador->setTabText(3, QStringLiteral("Envio Email/Campos Utilizador"));
  FrCamposSal->setVisible(true);

  chkSenha->setChecked(false);
  for (QLineEdit *e : EcrSenha)
    e->setEnabled(false);
  frSenha->setVisible(!gabinete);

  ListaPais->clear();
  ListaPais->addItems({QStringLiteral("Portugal"), QStringLiteral("Angola")});
  PermiDef->clear();
  PermiDef->addItems({QStringLiteral("0-S/Restrições"), QStringLiteral("1-Classificação"), QStringLiteral("2-Pasta"),
                      QStringLiteral("3-Personalizada")});

  // The NIF tab starts empty.
  TxtEcr[26]->clear();
  verRefMB->clear();
  EcrNCre->setValue(0);
  precoCreditos();

  // Installation identity and facts.
  lblNomeEmp->setText(ctx.EmpresaNome());
  lblCTR->setText(ctx.EmpresaNCtr());
  TxtEcr[0]->setText(ctx.EmpresaObs());
  TxtEcr[1]->setText(ctx.EmpresaMorada());
  TxtEcr[6]->setText(ctx.EmpresaLocalidade());
  TxtEcr[2]->setText(ctx.EmpresaCPostal());
  TxtEcr[3]->setText(ctx.EmpresaConservatoria());
  TxtEcr[4]->setText(ctx.EmpresaCapitalSocial());
  TxtEcr[5]->setText(ctx.EmpresaTelefones());
  TxtEcr[9]->setText(ctx.EmpresaNSS());
  TxtEcr[7]->setText(ctx.EmpresaActividade());
  TxtEcr[8]->setText(ctx.EmpresaCAE());
  ListaPais->setCurrentIndex(ctx.Pais().toUpper() == QLatin1String("AO") ? 1 : 0);
  const cls2004MotorSQL *motor = ctx.Motor();
  // The engine the installation runs: engine kinds 2 and 3 are the server.
  sqlserver->setChecked(motor && motor->SQLTypeEngine() >= 2);
  chkMSDE->setChecked(motor && motor->SQLTypeEngine() == 1);
  chkGabinete->setChecked(gabinete);
  custos->setChecked(ctx.custos());
  analitica->setChecked(false);
  if (!gabinete)
    EcrValor1->setValue(ctx.AppEmpIdRU());
  NomeBD[2]->setText(ctx.AppEmpBdGestao());
  TxtEcr[21]->setText(ctx.AppEmpCSRC());
  TxtEcr[22]->setText(ctx.AppEmpCSRCNum());

  // Installation-wide settings.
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
  EcrValor2->setValue(d.AnoTaxonomias());
  TxtEcr[25]->setText(d.VersaoUso());
  TxtEcr[26]->setText(d.KeyWebNIFpt());
  actualizaUnidades();

  // Mail account and document management.
  EmailTxt[0]->setText(d.EmailSMTP());
  EmailTxt[1]->setText(d.EmailConta());
  EmailTxt[2]->setText(d.EmailUser());
  EmailTxt[3]->setText(d.EmailSenha());
  EmailTxt[4]->setText(d.EmailBCC());
  chkEmailSSL->setChecked(d.EmailSSL());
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

  btGravar->setEnabled(false);
  SSTabulador->setCurrentIndex(0);
  for (int i = 0; i < 6; ++i)
    frTab[i]->setEnabled(i == 0);
  m_carregando = false;
  QGuiApplication::restoreOverrideCursor();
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
  const bool iguais = EcrSenha[0]->text() == EcrSenha[1]->text();
  for (QLineEdit *e : EcrSenha) {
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
  if (chkSenha->isChecked() && EcrSenha[0]->text() != EcrSenha[1]->text()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Verifique a senha da Segurança social..."), TituloAvisos, 4, 0, this);
    return;
  }
  ClsAppContexto &ctx = ClsAppContexto::atual();
  const auto t = [this](int i) { return TxtEcr[i]->text().trimmed(); };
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
    ctx.setEmpresaPathFiles(TxtEcr[18]->text());
    ctx.setAppEmpPathFiles(TxtEcr[18]->text());
    ctx.setEmpresaPathImagens(TxtEcr[19]->text());
    ctx.setAppEmpPathImagens(TxtEcr[19]->text());
    ctx.setAppEmpCSRC(TxtEcr[21]->text());
    ctx.setAppEmpCSRCNum(TxtEcr[22]->text());
    ctx.setAppEmpIdRU(EcrValor1->value());
    ctx.setAppEmpEmailTO(TxtEcr[23]->text());
    ctx.setAppEmpEmailCC(TxtEcr[24]->text());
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
  d.setAnoTaxonomias(qint16(EcrValor2->value()));
  d.setBackupMaxDias(NumDiasBK->value());
  d.setVersaoUso(TxtEcr[25]->text().trimmed());
  d.setBackupControlo(!ChkValidade->isChecked());
  d.setEmailGlobal(true);
  d.setEmailSMTP(EmailTxt[0]->text());
  d.setEmailConta(EmailTxt[1]->text());
  d.setEmailUser(EmailTxt[2]->text());
  d.setEmailSenha(EmailTxt[3]->text());
  d.setEmailBCC(EmailTxt[4]->text());
  d.setEmailSSL(chkEmailSSL->isChecked());
  d.setUsePlic(ChkGereDoc->isChecked());
  d.setBDPlic(NomeBD[0]->text());
  d.setKeyWebNIFpt(TxtEcr[26]->text());
  // A failed write is shown and the window keeps what was typed, ready to save again.
  if (!d.WriteSettings()) {
    QString msg = QStringLiteral("ERRO AO GRAVAR CONFIGURAÇÕES");
    CV2004RotinasBase::MostraErro(msg, 0, 0, d.MsgErro());
    return;
  }

  chkSenha->setChecked(false);
  for (QLineEdit *e : EcrSenha) {
    e->clear();
    e->setEnabled(false);
  }
  btGravar->setEnabled(false);
}

// ---------------------------------------------------------------- company row

void frm2004GabCfgApp::LerEmpresaInstalacao() {
  if (!m_cn)
    return;
  const bool antes = m_carregando;
  m_carregando = true;
  QSqlQuery q(m_cn->handle());
  const bool lido = m_cn->query(q, QStringLiteral("SELECT * FROM Empresas WHERE CodEmp = ?"), {CodigoInstalacao});
  m_empresaEncontrada = lido && q.next();
  if (!m_empresaEncontrada) {
    for (QLineEdit *e : TxtEcr)
      if (e) // index 20 is no box of this window
        e->clear();
    EcrValor0->setValue(0);
    EcrValor1->setValue(0);
    for (QComboBox *l : EcrList)
      l->setCurrentIndex(0);
  } else {
    const QSqlRecord r = q.record();
    for (int i = 0; i < NumTxtEcr; ++i) {
      const QString coluna = colunaTxtEcr(i);
      if (!coluna.isEmpty())
        TxtEcr[i]->setText(textoColuna(r, coluna));
    }
    EcrValor1->setValue(int(std::lround(numeroColuna(r, QStringLiteral("IdRUEmp")))));
    for (int i = 0; i < 4; ++i) {
      const int pos = int(std::lround(numeroColuna(r, QLatin1String(ColunasLista[i]))));
      EcrList[i]->setCurrentIndex(pos >= 0 && pos < EcrList[i]->count() ? pos : -1);
    }
  }
  m_carregando = antes;
}

bool frm2004GabCfgApp::GravarEmpresaInstalacao() {
  QString falha = QStringLiteral("FALHA AO GRAVAR OS DADOS DA EMPRESA DA INSTALAÇÃO");
  if (!m_cn) {
    CV2004RotinasBase::MostraErro(falha, 0, -1, QStringLiteral("Sem ligação à base de dados principal."));
    return false;
  }
  // Column and value of everything stored, in the order of the controls. Texts
  // obey the apostrophe rule of every stored text and go out as bound values.
  const auto texto = [](QString v) {
    CV2004RotinasBase::SqlTexto(v);
    return QVariant(v);
  };
  QList<QPair<QString, QVariant>> valores;
  valores << qMakePair(QStringLiteral("NomeEmp"), texto(lblNomeEmp->text()))
          << qMakePair(QStringLiteral("NCtrEmp"), texto(lblCTR->text()));
  for (int i = 0; i < NumTxtEcr; ++i) {
    const QString coluna = colunaTxtEcr(i);
    if (!coluna.isEmpty())
      valores << qMakePair(coluna, texto(TxtEcr[i]->text()));
  }
  valores << qMakePair(QStringLiteral("IdRUEmp"), QVariant(EcrValor1->value()));
  for (int i = 0; i < 4; ++i)
    valores << qMakePair(QString::fromLatin1(ColunasLista[i]), QVariant(qMax(0, EcrList[i]->currentIndex())));
  if (chkSenha->isChecked() && EcrSenha[0]->text() == EcrSenha[1]->text()) {
    QString cifrada;
    if (!EcrSenha[0]->text().isEmpty())
      cifrada = Segredos::Sela(EcrSenha[0]->text());
    valores << qMakePair(QStringLiteral("SSDiretaEmp"), texto(cifrada));
  }
  const QDate hoje = Sessao::atual().DataTrabalho;
  valores << qMakePair(QStringLiteral("ControloUser"), texto(cls2004UserGab::atual().Codigo()))
          << qMakePair(QStringLiteral("ControloData"), QVariant(hoje));

  DbTransaction tr(*m_cn);
  const QVariant existe =
      m_cn->scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE CodEmp = ?"), {CodigoInstalacao});
  bool ok = existe.isValid();
  QStringList colunas;
  QVariantList parametros;
  for (const auto &v : valores) {
    colunas << v.first;
    parametros << v.second;
  }
  if (ok && existe.toInt() > 0) {
    parametros << CodigoInstalacao;
    ok = m_cn->exec(
        QStringLiteral("UPDATE Empresas SET %1 = ? WHERE CodEmp = ?").arg(colunas.join(QStringLiteral(" = ?, "))),
        parametros);
  } else if (ok) {
    colunas << QStringLiteral("CodEmp") << QStringLiteral("Registo");
    parametros << CodigoInstalacao << hoje;
    QStringList marcas;
    for (qsizetype i = 0; i < colunas.size(); ++i)
      marcas << QStringLiteral("?");
    ok = m_cn->exec(QStringLiteral("INSERT INTO Empresas (%1) VALUES (%2)")
                        .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                    parametros);
  }
  if (!ok || !tr.commit()) {
    const QString erro = m_cn->lastError();
    tr.rollback();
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
