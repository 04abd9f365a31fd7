#include "frmAnoAbt.h"

#include "CaixaEmpresas.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "clsAnoAbt.h"
#include "core/Cls2001Criptar.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls2004Criptar.h"
#include "platform/db/DbConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTime>
#include <QVBoxLayout>
#include <exception>

namespace {

// The key word the confirmation code is enciphered under. The code is shown
// on the screen: it guards against running this by a slip, it is no secret.
const QString kChaveCodigo = QStringLiteral("ABERTURA DE ANO");
// The roll-over's bar: one step a statement, with room left at the end.
constexpr int MaximoBarra = 15;
const QString kFicouComoEstava = QStringLiteral(
    "A Base de Dados do ano de trabalho ficou como estava: nada foi copiado nem alterado. Pode repetir a operação.");

} // namespace

frmAnoAbt::frmAnoAbt(QWidget *parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(QStringLiteral("INICIAR UM NOVO ANO"));

  LblAno = new QLabel(this);
  LblAno->setObjectName(QStringLiteral("LblAno"));
  QFont negrito = LblAno->font();
  negrito.setBold(true);
  LblAno->setFont(negrito);
  Label1 = new QLabel(
      QStringLiteral("ATENÇÃO: Esta operação só deve ser executada na abertura do ano de processamento."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);

  ChkAno = new QCheckBox(QStringLiteral("Ano de Origem de Dados"), this);
  ChkAno->setObjectName(QStringLiteral("ChkAno"));
  ListaAnos = new QComboBox(this);
  ListaAnos->setObjectName(QStringLiteral("ListaAnos"));
  ChkEmp = new QCheckBox(QStringLiteral("Seleccionar Outra Empresa"), this);
  ChkEmp->setObjectName(QStringLiteral("ChkEmp"));
  ListaEmpresas = new QComboBox(this);
  ListaEmpresas->setObjectName(QStringLiteral("ListaEmpresas"));
  ListaEmpresas->installEventFilter(this);

  Label3[0] = new QLabel(QStringLiteral("Código de Segurança para esta operação :"), this);
  lblCodigo = new QLabel(this);
  lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
  lblCodigo->setFont(negrito);
  lblCodigo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Label3[1] = new QLabel(QStringLiteral("Digite o código de Segurança e  pique o botão de Executar :"), this);
  for (int i = 0; i < 2; ++i)
    Label3[i]->setObjectName(QStringLiteral("Label3_%1").arg(i));
  CodSeg = new QLineEdit(this);
  CodSeg->setObjectName(QStringLiteral("CodSeg"));

  frCopia = new QGroupBox(QStringLiteral("COPIA DE DADOS"), this);
  frCopia->setObjectName(QStringLiteral("frCopia"));
  LblTab = new QLabel(QStringLiteral("Tabela "), frCopia);
  LblTab->setObjectName(QStringLiteral("LblTab"));
  barCopia = new QProgressBar(frCopia);
  barCopia->setObjectName(QStringLiteral("barCopia"));
  barCopia->setRange(0, 1);
  barCopia->setValue(0);
  Barra = new QProgressBar(this);
  Barra->setObjectName(QStringLiteral("Barra"));
  Barra->hide();

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  for (QPushButton *b : {OKButton, CancelButton})
    b->setAutoDefault(false);

  {
    auto *copia = new QVBoxLayout(frCopia);
    copia->addWidget(LblTab);
    copia->addWidget(barCopia);
    auto *g = new QGridLayout;
    g->addWidget(ChkAno, 0, 0);
    g->addWidget(ListaAnos, 0, 1);
    g->addWidget(ChkEmp, 1, 0);
    g->addWidget(ListaEmpresas, 1, 1);
    g->addWidget(Label3[0], 2, 0);
    g->addWidget(lblCodigo, 2, 1);
    g->addWidget(Label3[1], 3, 0);
    g->addWidget(CodSeg, 3, 1);
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(OKButton);
    botoes->addWidget(CancelButton);
    auto *v = new QVBoxLayout(this);
    v->addWidget(LblAno);
    v->addWidget(Label1);
    v->addLayout(g);
    v->addWidget(frCopia);
    v->addWidget(Barra);
    v->addStretch(1);
    v->addLayout(botoes);
  }
  resize(560, 340);

  connect(OKButton, &QPushButton::clicked, this, &frmAnoAbt::Executar);
  connect(CancelButton, &QPushButton::clicked, this, &frmAnoAbt::reject);
  connect(ChkEmp, &QCheckBox::clicked, this, &frmAnoAbt::clicaChkEmp);
  connect(ListaEmpresas, &QComboBox::currentIndexChanged, this, &frmAnoAbt::mudaEmpresa);

  LblAno->setText(QStringLiteral("ABERTURA DO ANO DE ") + Cls2004Ano::atual().Ano());
  IniciarAbertura();
  GeraCodigo();
}

frmAnoAbt::~frmAnoAbt() = default;

void frmAnoAbt::IniciarAbertura() {
  const bool gabinete = ClsAppContexto::atual().Gabinete();
  ChkEmp->setVisible(gabinete);
  ChkEmp->setEnabled(gabinete);
  CarregaEmpresas();
  ListaEmpresas->setVisible(false);
  CarregaAnos();
}

void frmAnoAbt::CarregaEmpresas() {
  CaixaEmpresas::Preenche(ListaEmpresas, qint64(ClsAppContexto::atual().EmpresaID()));
}

void frmAnoAbt::CarregaAnos() {
  m_listasProntas = false;
  const ClsAppContexto &ctx = ClsAppContexto::atual();
  qint64 empresa = 0;
  if (ctx.Gabinete() && !CaixaEmpresas::EmpresaOrigem(ChkEmp, ListaEmpresas, ctx.EmpresaID(), empresa)) {
    aviso(QStringLiteral("EMPRESA ORIGEM NÃO SELECCIONADA"));
    return;
  }
  ListaAnos->clear();
  ChkAno->setChecked(false);
  clsAnoAbt motor;
  QList<clsAnoAbt::AnoRegistado> anos;
  int escolhido = -1;
  if (!motor.CarregaAnos(empresa, anos, escolhido)) {
    QString msg = QStringLiteral("FALHA AO LER OS ANOS DE PROCESSAMENTO");
    CV2004RotinasBase::MostraErro(msg, 0, 0, motor.MsgErro());
  }
  for (const auto &a : anos)
    ListaAnos->addItem(a.ano, a.id);
  ListaAnos->setCurrentIndex(escolhido);
  ChkAno->setChecked(escolhido >= 0);
  GeraCodigo();
  m_listasProntas = true;
}

void frmAnoAbt::GeraCodigo() {
  // The time of day makes each build's text new; the rest ties the code to
  // what the window shows. The code is the cipher's check code of the text.
  if (!m_cifra)
    m_cifra = std::make_unique<cls2004Criptar>();
  const QString texto = Sessao::atual().LigacaoAno + QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")) +
                        ListaEmpresas->currentData().toString() + QString::number(ListaAnos->currentIndex());
  m_cifra->DoEncrypta(texto, kChaveCodigo);
  m_codigo = m_cifra->CodigoSeguranca();
  lblCodigo->setText(m_codigo);
  CodSeg->clear();
}

void frmAnoAbt::Executar() {
  if (m_emCurso)
    return;
  if (m_codigo.isEmpty() || CodSeg->text() != m_codigo) {
    aviso(QStringLiteral("CÓDIGO DE SEGURANÇA INCORRECTO"));
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("CONFIRMA A EXECUÇÃO"), windowTitle(), 3, 0, this))
    return;
  repaint();
  activaBotoes(false);
  m_emCurso = true;
  QString mensagem;
  const bool ok = ExecutarAbertura(mensagem);
  m_emCurso = false;
  if (ok) {
    aviso(QStringLiteral("OPERAÇÃO CONCLUÍDA COM SUCESSO"));
    accept();
    return;
  }
  if (mensagem.startsWith(QStringLiteral("FALHA"))) {
    // A copy or the roll-over failed: the transaction took all of it back.
    QString titulo = mensagem.section(QChar('\n'), 0, 0);
    QString descricao = mensagem.section(QChar('\n'), 1);
    if (!descricao.isEmpty())
      descricao += QChar('\n');
    CV2004RotinasBase::MostraErro(titulo, 0, 0, descricao + kFicouComoEstava);
  } else if (!mensagem.isEmpty()) {
    // Refused before anything was touched.
    aviso(mensagem);
  }
  activaBotoes(true);
}

bool frmAnoAbt::ExecutarAbertura(QString &mensagem) {
  clsAnoAbt motor;
  motor.setCopiarAno(ChkAno->isChecked());
  motor.setAnoOrigem(ListaAnos->currentIndex() >= 0 ? ListaAnos->currentText().trimmed() : QString());
  motor.setOutraEmpresa(ClsAppContexto::atual().Gabinete() && ChkEmp->isChecked());
  motor.setEmpresaOrigemID(ListaEmpresas->currentIndex() >= 0 ? ListaEmpresas->currentData().toLongLong() : -1);
  motor.OnAvisoCopia = [this](const QString &texto) { aviso(texto); };
  motor.BarraCopia = barCopia;
  motor.OnTabela = [this](const QString &tabela) {
    LblTab->setText(tabela);
    LblTab->repaint();
  };
  motor.OnPasso = [this](int feitos) {
    if (feitos == 0) {
      Barra->setVisible(true);
      Barra->setRange(0, MaximoBarra);
      Barra->setValue(0);
    } else {
      Barra->setValue(feitos);
    }
    Barra->repaint();
  };

  bool ok = false;
  try {
    ok = motor.ExecutarAbertura();
    mensagem = motor.MsgErro();
  } catch (const std::exception &e) {
    mensagem = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS") + QChar('\n') + QString::fromUtf8(e.what());
  }
  Barra->setVisible(false);
  barCopia->setRange(0, 1);
  barCopia->setValue(0);
  return ok;
}

void frmAnoAbt::clicaChkEmp() {
  if (!m_listasProntas)
    return;
  const bool marcado = ChkEmp->isChecked();
  ListaEmpresas->setVisible(marcado);
  if (!marcado) {
    {
      const QSignalBlocker bloqueio(ListaEmpresas);
      ListaEmpresas->setCurrentIndex(ListaEmpresas->findData(qint64(ClsAppContexto::atual().EmpresaID())));
    }
    CarregaAnos();
  }
}

void frmAnoAbt::mudaEmpresa() {
  if (!m_listasProntas)
    return;
  if (ListaEmpresas->currentIndex() >= 0)
    CarregaAnos();
  else
    ListaAnos->clear();
}

void frmAnoAbt::aviso(const QString &texto) {
  CV2004RotinasBase::Mensagem(texto, QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0, this);
}

void frmAnoAbt::activaBotoes(bool activos) {
  OKButton->setEnabled(activos);
  CancelButton->setEnabled(activos);
}

bool frmAnoAbt::eventFilter(QObject *objeto, QEvent *evento) {
  // Leaving the company box reads its years again (and builds a new code).
  if (objeto == ListaEmpresas && evento->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason)
    CarregaAnos();
  return QDialog::eventFilter(objeto, evento);
}

void frmAnoAbt::reject() {
  if (m_emCurso)
    return; // the run is not left half-way
  QDialog::reject();
}
