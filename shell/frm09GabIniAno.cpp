#include "frm09GabIniAno.h"

#include "CaixaEmpresas.h"

#include "ClsAppContexto.h"
#include "cls09GabIniAno.h"
#include "cls2004GabSettings.h"
#include "cls2004UserGab.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/DialogService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {

constexpr int TwipsPorPixel = 15;
constexpr int NumPassos = 3;
constexpr int TopicoAjuda = 0; // the help file's opening page
const QString kSigla = QStringLiteral("QVT");
const QString kVerificar = QStringLiteral("Verificar Operação...");
const QString kRegistarBase = QStringLiteral("Registar base de dados no sistema...");
const QString kFalhaInicializar = QStringLiteral("FALHA AO INICIALIZAR NOVO ANO");

QLabel *rotulo(const QString &texto, QWidget *pai) {
  auto *l = new QLabel(texto, pai);
  l->setWordWrap(true);
  return l;
}

} // namespace

frm09GabIniAno::frm09GabIniAno(QWidget *parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(QStringLiteral("Assistente para Abertura de Ano"));
  resize(7100 / TwipsPorPixel, 5100 / TwipsPorPixel);

  LblTitulo = new QLabel(QStringLiteral("Passo 0 de 0 - Configurações"), this);
  LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
  QFont negrito = LblTitulo->font();
  negrito.setBold(true);
  LblTitulo->setFont(negrito);
  ImgHelp = new QToolButton(this);
  ImgHelp->setObjectName(QStringLiteral("ImgHelp"));
  ImgHelp->setText(QStringLiteral("?"));
  ImgHelp->setAutoRaise(true);

  auto *passos = new QWidget(this);
  auto *pilha = new QGridLayout(passos);
  pilha->setContentsMargins(0, 0, 0, 0);
  const char *titulos[NumPassos] = {"Parametros do Novo Ano", "Origem para Copia de dados", "Finalizar Tarefa"};
  for (int i = 0; i < NumPassos; ++i) {
    frPasso[i] = new QFrame(passos);
    frPasso[i]->setObjectName(QStringLiteral("frPasso_%1").arg(i));
    frPasso[i]->setFrameShape(QFrame::StyledPanel);
    frPasso[i]->setProperty("Tag", QString::fromUtf8(titulos[i]));
    pilha->addWidget(frPasso[i], 0, 0); // all at the place of the first
  }
  constroiPasso1();
  constroiPasso2();
  constroiPasso3();
  constroiTeclas(passos);
  liga();

  // The opening sequence.
  m_EmpresaUsoID = ClsAppContexto::atual().EmpresaID();
  IniciarAssistente();
  m_passo = -1;
  MostraPasso(0);
}

// Step 1: the new year and its parameters.
void frm09GabIniAno::constroiPasso1() {
  lblPag1 = rotulo(QStringLiteral("Indicar o ANO que pretende configurar na empresa seleccionada. Indique o estado em "
                                  "que o pretende colocar, a moeda a utilizar e formatos pretendidos."),
                   frPasso[0]);
  lblPag1->setObjectName(QStringLiteral("lblPag1"));
  NumAno = new QLineEdit(frPasso[0]);
  NumAno->setObjectName(QStringLiteral("NumAno"));
  NumAno->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), NumAno));
  NumAno->setAlignment(Qt::AlignRight);
  NumAno->installEventFilter(this);
  btIniciar = new QPushButton(QStringLiteral(">>"), frPasso[0]);
  btIniciar->setObjectName(QStringLiteral("btIniciar"));
  btIniciar->setAutoDefault(false);
  for (int i = 0; i < 4; ++i) {
    EcrTxt[i] = new QLineEdit(frPasso[0]);
    EcrTxt[i]->setObjectName(QStringLiteral("EcrTxt_%1").arg(i));
  }
  for (int i = 0; i < 2; ++i) {
    EcrCombo[i] = new QComboBox(frPasso[0]);
    EcrCombo[i]->setObjectName(QStringLiteral("EcrCombo_%1").arg(i));
  }
  EcrCombo[0]->addItems(
      {QStringLiteral("Aberta"), QStringLiteral("Pendente"), QStringLiteral("Encerrada"), QStringLiteral("Bloqueada")});
  EcrCombo[1]->addItems({QStringLiteral("Escudos"), QStringLiteral("Euros")});
  {
    auto *g = new QGridLayout(frPasso[0]);
    g->addWidget(lblPag1, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral(" Ano"), frPasso[0]), 1, 0);
    g->addWidget(NumAno, 1, 1);
    g->addWidget(btIniciar, 1, 2);
    g->addWidget(EcrTxt[0], 2, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral(" Estado "), frPasso[0]), 3, 0);
    g->addWidget(EcrCombo[0], 3, 1);
    g->addWidget(new QLabel(QStringLiteral(" Moeda "), frPasso[0]), 3, 2);
    g->addWidget(EcrCombo[1], 3, 3);
    g->addWidget(new QLabel(QStringLiteral(" Formato Moeda"), frPasso[0]), 4, 0);
    g->addWidget(EcrTxt[1], 4, 1);
    g->addWidget(new QLabel(QStringLiteral(" Outros Valores"), frPasso[0]), 4, 2);
    g->addWidget(EcrTxt[2], 4, 3);
    g->addWidget(new QLabel(QStringLiteral(" Nome Para a  Base de Dados"), frPasso[0]), 5, 0, 1, 2);
    g->addWidget(EcrTxt[3], 5, 2, 1, 2);
    g->setRowStretch(6, 1);
  }
}

// Step 2: the year whose tables are copied.
void frm09GabIniAno::constroiPasso2() {
  lblPag2 = rotulo(QString(), frPasso[1]);
  lblPag2->setObjectName(QStringLiteral("lblPag2"));
  ChkAno = new QCheckBox(QStringLiteral("Copiar Tabelas do Ano :"), frPasso[1]);
  ChkAno->setObjectName(QStringLiteral("ChkAno"));
  ListaAnos = new QComboBox(frPasso[1]);
  ListaAnos->setObjectName(QStringLiteral("ListaAnos"));
  ChkEmp = new QCheckBox(QStringLiteral("Seleccionar Outra Empresa para origem de dados"), frPasso[1]);
  ChkEmp->setObjectName(QStringLiteral("ChkEmp"));
  ListaEmpresas = new QComboBox(frPasso[1]);
  ListaEmpresas->setObjectName(QStringLiteral("ListaEmpresas"));
  ListaEmpresas->installEventFilter(this);
  ChkSNC = new QCheckBox(QStringLiteral("Plano de Contas SNC"), frPasso[1]);
  ChkSNC->setObjectName(QStringLiteral("ChkSNC"));
  {
    auto *g = new QGridLayout(frPasso[1]);
    g->addWidget(lblPag2, 0, 0, 1, 2);
    g->addWidget(ChkAno, 1, 0);
    g->addWidget(ListaAnos, 1, 1);
    g->addWidget(ChkEmp, 2, 0, 1, 2);
    g->addWidget(ListaEmpresas, 3, 0, 1, 2);
    g->addWidget(ChkSNC, 4, 0, 1, 2);
    g->setRowStretch(5, 1);
  }
}

// Step 3: the summary, the run buttons and the progress laid over the summary.
void frm09GabIniAno::constroiPasso3() {
  lblFinal = new QLabel(frPasso[2]);
  lblFinal->setObjectName(QStringLiteral("lblFinal"));
  lblFinal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Botao[4] = new QPushButton(QStringLiteral("Executa a abertura de um novo ano"), frPasso[2]);
  Botao[3] = new QPushButton(frPasso[2]);
  frFinal = new QFrame(frPasso[2]);
  frFinal->setObjectName(QStringLiteral("frFinal"));
  frFinal->setFrameShape(QFrame::StyledPanel);
  frFinal->setAutoFillBackground(true);
  lblOp = new QLabel(QStringLiteral("Executar ..."), frFinal);
  lblOp->setObjectName(QStringLiteral("lblOp"));
  lblTab = new QLabel(QStringLiteral("Tabela ..."), frFinal);
  lblTab->setObjectName(QStringLiteral("lblTab"));
  Barra = new QProgressBar(frFinal);
  Barra->setObjectName(QStringLiteral("Barra"));
  TabBar = new QProgressBar(frFinal);
  TabBar->setObjectName(QStringLiteral("TabBar"));
  {
    auto *v = new QVBoxLayout(frFinal);
    v->addWidget(new QLabel(QStringLiteral("OPERAÇÃO EM CURSO ..."), frFinal));
    v->addWidget(lblOp);
    v->addWidget(Barra);
    v->addWidget(lblTab);
    v->addWidget(TabBar);
    v->addStretch(1);
    auto *g = new QGridLayout(frPasso[2]);
    g->addWidget(lblFinal, 0, 0, 1, 2);
    g->addWidget(frFinal, 0, 0, 1, 2);
    g->addWidget(Botao[3], 1, 0);
    g->addWidget(Botao[4], 1, 1);
    g->setRowStretch(0, 1);
  }
  frFinal->hide();
}

// The wizard's own buttons, and the title, the steps and the buttons laid out.
void frm09GabIniAno::constroiTeclas(QWidget *passos) {
  Botao[0] = new QPushButton(QStringLiteral("Abandonar"), this);
  Botao[1] = new QPushButton(QStringLiteral("Seguinte"), this);
  Botao[2] = new QPushButton(QStringLiteral("Anterior"), this);
  for (int i = 0; i < 5; ++i) {
    Botao[i]->setObjectName(QStringLiteral("Botao_%1").arg(i));
    Botao[i]->setAutoDefault(false);
  }
  auto *cima = new QHBoxLayout;
  cima->addWidget(LblTitulo, 1);
  cima->addWidget(ImgHelp);
  auto *baixo = new QHBoxLayout;
  baixo->addWidget(Botao[0]);
  baixo->addStretch(1);
  baixo->addWidget(Botao[2]);
  baixo->addWidget(Botao[1]);
  auto *principal = new QVBoxLayout(this);
  principal->addLayout(cima);
  principal->addWidget(passos, 1);
  principal->addLayout(baixo);
}

// What the buttons, boxes and lists run.
void frm09GabIniAno::liga() {
  connect(Botao[0], &QPushButton::clicked, this, &frm09GabIniAno::reject);
  connect(Botao[1], &QPushButton::clicked, this, [this] { MostraPasso(m_passo + 1); });
  connect(Botao[2], &QPushButton::clicked, this, [this] { MostraPasso(m_passo - 1); });
  connect(Botao[3], &QPushButton::clicked, this, &frm09GabIniAno::ExecutarAbertura);
  connect(Botao[4], &QPushButton::clicked, this, &frm09GabIniAno::ExecutarAbertura);
  connect(btIniciar, &QPushButton::clicked, this, &frm09GabIniAno::ValidarAno);
  connect(ChkAno, &QCheckBox::clicked, this, &frm09GabIniAno::clicaChkAno);
  connect(ChkEmp, &QCheckBox::clicked, this, &frm09GabIniAno::clicaChkEmp);
  connect(ListaEmpresas, &QComboBox::currentIndexChanged, this, &frm09GabIniAno::mudaEmpresa);
  connect(ImgHelp, &QToolButton::clicked, this, [this] {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, TopicoAjuda, ficheiro);
  });
}

frm09GabIniAno::~frm09GabIniAno() = default;

void frm09GabIniAno::IniciarAssistente() {
  m_settings = std::make_unique<cls2004GabSettings>();
  m_settings->ReadSettings(kSigla); // without the table the defaults stand
  EcrTxt[3]->setText(m_settings->DefaultName());
  for (QFrame *f : frPasso)
    f->hide();
  frPasso[0]->show();
  ChkEmp->setVisible(true);
  ChkEmp->setEnabled(ClsAppContexto::atual().Gabinete());
  CarregaEmpresas();
  CarregaAnos();
  lblPag2->setText(QStringLiteral("Indicar qual a empresa/ano da qual pretende  importar dados para o preencimento "
                                  "das tabelas base, funcionários e tipos de remuneração."));
  ChkSNC->setVisible(false);
  ChkEmp->setChecked(false);
  clicaChkEmp();
  ActivaParametros(false);
}

void frm09GabIniAno::MostraPasso(int passo) {
  if (passo < 0 || passo >= NumPassos)
    return;
  frPasso[passo]->show();
  LblTitulo->setText(
      QStringLiteral("Passo %1/%2 - %3").arg(passo + 1).arg(NumPassos).arg(frPasso[passo]->property("Tag").toString()));
  m_passoAnterior = m_passo;
  if (m_passoAnterior >= 0 && m_passoAnterior != passo)
    frPasso[m_passoAnterior]->hide();
  m_passo = passo;
  Botao[2]->setEnabled(passo > 0);
  Botao[1]->setEnabled(passo < NumPassos - 1 && m_aceites);
  if (passo == NumPassos - 1) {
    const QString margem(9, QLatin1Char(' '));
    QStringList linhas = {QStringLiteral("ABERTURA DO ANO [%1]").arg(valorAno()),
                          QStringLiteral("  "),
                          margem + QStringLiteral("Moeda : ") + EcrCombo[1]->currentText(),
                          margem + QStringLiteral("Estado : ") + EcrCombo[0]->currentText(),
                          margem + QStringLiteral("Formato Moeda : ") + EcrTxt[1]->text(),
                          margem + QStringLiteral("Formato Valores : ") + EcrTxt[2]->text(),
                          margem + QStringLiteral("Base de Dados : ") + EcrTxt[3]->text()};
    if (ChkAno->isChecked() && ChkEmp->isChecked())
      linhas << margem + QStringLiteral("Empresa Origem : ") + ListaEmpresas->currentText();
    if (ChkAno->isChecked())
      linhas << margem + QStringLiteral("Cópia de dados de : ") + ListaAnos->currentText();
    lblFinal->setText(linhas.join(QLatin1Char('\n')));
  }
}

void frm09GabIniAno::ActivaParametros(bool activo) {
  for (QLineEdit *t : EcrTxt)
    t->setEnabled(activo);
  EcrTxt[0]->clear();
  EcrTxt[1]->setText(QStringLiteral("#,##0.00:2"));
  EcrTxt[2]->setText(QStringLiteral("#,##0.000"));
  for (QComboBox *c : EcrCombo)
    c->setEnabled(activo);
  EcrCombo[0]->setCurrentIndex(0);
  EcrCombo[1]->setCurrentIndex(1);
  m_aceites = activo;
  Botao[1]->setEnabled(activo);
}

void frm09GabIniAno::CarregaEmpresas() {
  CaixaEmpresas::Preenche(ListaEmpresas, m_EmpresaUsoID);
}

void frm09GabIniAno::CarregaAnos() {
  m_listasProntas = false;
  qint64 empresa = 0;
  if (ClsAppContexto::atual().Gabinete()) {
    ChkEmp->setEnabled(true);
    if (!CaixaEmpresas::EmpresaOrigem(ChkEmp, ListaEmpresas, m_EmpresaUsoID, empresa)) {
      aviso(QStringLiteral("EMPRESA ORIGEM NÃO SELECCIONADA"));
      return;
    }
  } else {
    ChkEmp->setEnabled(false);
  }
  ListaAnos->clear();
  ChkAno->setChecked(false);
  clicaChkAno();
  cls09GabIniAno motor(*Sessao::atual().relogio);
  QList<cls09GabIniAno::AnoRegistado> anos;
  if (!motor.AnosEmpresa(empresa, anos)) {
    QString msg = QStringLiteral("FALHA AO LER OS ANOS DE PROCESSAMENTO");
    CV2004RotinasBase::MostraErro(msg, 0, 0, motor.MsgErro());
  }
  for (const auto &a : anos) {
    ListaAnos->addItem(a.ano, a.id);
    ListaAnos->setCurrentIndex(ListaAnos->count() - 1);
    ChkAno->setChecked(true);
    clicaChkAno();
  }
  m_listasProntas = true;
}

void frm09GabIniAno::ValidarAno() {
  const int ano = valorAno();
  if (ano < 1900 || ano > 9999) {
    aviso(QStringLiteral("Ano tem de estar entre 1900 e 9999."));
    NumAno->setFocus();
    return;
  }
  cls09GabIniAno motor(*Sessao::atual().relogio);
  QList<cls09GabIniAno::AnoRegistado> anos;
  if (!motor.AnosEmpresa(m_EmpresaUsoID, anos)) {
    QString msg = QStringLiteral("FALHA AO LER OS ANOS DE PROCESSAMENTO");
    CV2004RotinasBase::MostraErro(msg, 0, 0, motor.MsgErro());
    return;
  }
  for (const auto &a : anos)
    if (a.ano.toInt() == ano) {
      aviso(QStringLiteral("Ano já existente. Operação só disponível para novos anos."));
      NumAno->setFocus();
      return;
    }
  CarregaAnos();
  // The proposed name carries the working company's code and tax number,
  // whichever company is opened; the user may change it.
  const ClsAppContexto &ctx = ClsAppContexto::atual();
  const QString codigo = ctx.EmpresaCOD(), nif = ctx.AppEmpNCtr();
  EcrTxt[3]->setText(cls09GabIniAno::NomeProposto(m_settings->DefaultName(), ano, codigo, nif));
  ChkEmp->setChecked(false);
  clicaChkEmp();
  ActivaParametros(true);
  EcrTxt[0]->setText(QStringLiteral("DADOS DO ANO DE %1").arg(ano));
}

void frm09GabIniAno::ExecutarAbertura() {
  if (m_emCurso)
    return;
  m_emCurso = true;
  frFinal->show();
  frFinal->raise();
  Barra->setVisible(true);
  Barra->setRange(0, 6);
  Barra->setValue(0);
  TabBar->setRange(0, 1);
  TabBar->setValue(0);

  cls09GabIniAno motor(*Sessao::atual().relogio);
  motor.setEmpresaUsoID(m_EmpresaUsoID);
  motor.setUtilizador(cls2004UserGab::atual().Codigo());
  motor.setNumAno(valorAno());
  motor.setNomeBase(EcrTxt[3]->text());
  motor.setDescricao(EcrTxt[0]->text());
  motor.setEstado(EcrCombo[0]->currentIndex());
  motor.setMoeda(EcrCombo[1]->currentIndex());
  motor.setFormatoMoeda(EcrTxt[1]->text());
  motor.setFormatoValores(EcrTxt[2]->text());
  const bool copiar = ChkAno->isChecked();
  motor.setCopiarAno(copiar);
  motor.setAnoOrigem(ListaAnos->currentIndex() >= 0 ? ListaAnos->currentText() : QString());
  motor.setOutraEmpresa(ChkEmp->isChecked());
  motor.setEmpresaOrigemID(ListaEmpresas->currentIndex() >= 0 ? ListaEmpresas->currentData().toLongLong() : -1);

  QString operacao;
  motor.OnOperacao = [&](const QString &texto) {
    operacao = texto;
    if (texto != kVerificar)
      Barra->setValue(Barra->value() + 1);
    if (texto == kRegistarBase && !copiar)
      Barra->setValue(Barra->value() + 1); // the copy step that did not run
    lblOp->setText(texto);
    lblOp->repaint();
  };
  motor.OnAvisoCopia = [this](const QString &texto) { aviso(texto); };
  motor.OnPasso = [this](int feitos) {
    // The roll-over's steps, one at a time.
    if (feitos == 0) {
      TabBar->setRange(0, cls09GabIniAno::PassosRolagem);
      TabBar->setVisible(true);
    }
    TabBar->setValue(feitos);
    TabBar->repaint();
  };
  motor.OnTabela = [&](const QString &tabela) {
    lblTab->setText(tabela);
    lblTab->repaint();
  };
  motor.ObjBarra = TabBar; // the copier: the table's rows, one at a time

  bool ok = false;
  QString mensagem;
  try {
    ok = motor.ExecutarAbertura();
    mensagem = motor.MsgErro();
  } catch (const std::exception &e) {
    operacao.clear();
    mensagem = kFalhaInicializar + QChar('\n') + QString::fromUtf8(e.what());
  }
  TabBar->setRange(0, 1);
  m_emCurso = false;

  if (ok) {
    Barra->setValue(Barra->maximum());
    for (const QString &a : motor.Avisos())
      aviso(a);
    aviso(QStringLiteral("Operação foi concluída com sucesso."));
    accept();
    return;
  }
  if (operacao == kVerificar) {
    // Refused before anything was made: the user corrects and runs again.
    aviso(mensagem);
    frFinal->hide();
    return;
  }
  // Whatever failed, the run was undone as a whole: no database, no year.
  QString titulo = mensagem.section(QChar('\n'), 0, 0);
  QString descricao = mensagem.section(QChar('\n'), 1);
  if (!descricao.isEmpty())
    descricao += QChar('\n');
  descricao += QStringLiteral("A abertura foi anulada: não ficou criada a Base de Dados nem registado o ano. "
                              "Pode repetir a operação.");
  CV2004RotinasBase::MostraErro(titulo, 0, 0, descricao);
  if (titulo.startsWith(kFalhaInicializar))
    return; // the window stays with the progress shown
  reject();
}

void frm09GabIniAno::clicaChkAno() {
  ListaAnos->setEnabled(ChkAno->isChecked());
}

void frm09GabIniAno::clicaChkEmp() {
  if (!m_listasProntas)
    return;
  const bool marcado = ChkEmp->isChecked();
  ListaEmpresas->setEnabled(marcado);
  if (marcado) {
    {
      const QSignalBlocker bloqueio(ListaEmpresas);
      ListaEmpresas->setCurrentIndex(ListaEmpresas->findData(m_EmpresaUsoID));
    }
    CarregaAnos();
  }
}

void frm09GabIniAno::mudaEmpresa() {
  if (!m_listasProntas)
    return;
  if (ListaEmpresas->currentIndex() >= 0) {
    CarregaAnos();
  } else {
    ListaAnos->clear();
  }
}

void frm09GabIniAno::aviso(const QString &texto) {
  // Every notice of the assistant: information, under the maker's name.
  CV2004RotinasBase::Mensagem(texto, QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0, this);
}

int frm09GabIniAno::valorAno() const {
  return NumAno->text().trimmed().toInt();
}

bool frm09GabIniAno::eventFilter(QObject *objeto, QEvent *evento) {
  if (objeto == NumAno && evento->type() == QEvent::FocusIn) {
    // A year typed anew is checked anew: the parameters wait for ">>".
    ActivaParametros(false);
  } else if (objeto == ListaEmpresas && evento->type() == QEvent::FocusOut &&
             static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason && !m_listasProntas) {
    // Leaving the company box after a fill that stopped: read its years now.
    CarregaAnos();
  }
  return QDialog::eventFilter(objeto, evento);
}

void frm09GabIniAno::changeEvent(QEvent *evento) {
  QDialog::changeEvent(evento);
  if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !Sessao::atual().AjudaAplicacao.isEmpty())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaAplicacao);
}

void frm09GabIniAno::reject() {
  if (m_emCurso)
    return; // the run is not abandoned half-way
  QDialog::reject();
}
