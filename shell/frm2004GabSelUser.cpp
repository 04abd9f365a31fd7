#include "frm2004GabSelUser.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "TeclasDialogo.h"
#include "Utilizadores.h"
#include "cls2004UserGab.h"
#include "clsMasterLog.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/JanelaPrincipal.h"
#include "frmLogin.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Mudar de Utilizador");

QLabel *titulo(QWidget *pai) {
  auto *l = new QLabel(kTitulo, pai);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}
} // namespace

frm2004GabSelUser::frm2004GabSelUser(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004GabSelUser"));
  setWindowTitle(kTitulo);

  Frame_0 = new QFrame(this);
  Frame_0->setObjectName(QStringLiteral("Frame_0"));
  auto *lblCodigo = new QLabel(QStringLiteral("&Utilizador :"), Frame_0);
  Texto_0 = new QLineEdit(Frame_0);
  Texto_0->setObjectName(QStringLiteral("Texto_0"));
  lblCodigo->setBuddy(Texto_0);
  auto *lblSenha = new QLabel(QStringLiteral("&Senha :"), Frame_0);
  Texto_1 = frmLogin::CaixaSenha(QStringLiteral("Texto_1"), Frame_0);
  lblSenha->setBuddy(Texto_1);
  cmdOK = frmLogin::Tecla(QStringLiteral("&Confirmar"), QStringLiteral("cmdOK"), false, Frame_0);
  cmdCancel = frmLogin::Tecla(QStringLiteral("&Cancelar"), QStringLiteral("cmdCancel"), false, Frame_0);

  auto *g0 = new QGridLayout(Frame_0);
  g0->addWidget(titulo(Frame_0), 0, 0, 1, 2);
  g0->addWidget(lblCodigo, 1, 0);
  g0->addWidget(Texto_0, 1, 1);
  g0->addWidget(lblSenha, 2, 0);
  g0->addWidget(Texto_1, 2, 1);
  auto *botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(cmdOK);
  botoes->addWidget(cmdCancel);
  g0->addLayout(botoes, 3, 0, 1, 2);

  Frame_1 = new QFrame(this);
  Frame_1->setObjectName(QStringLiteral("Frame_1"));
  lblMsg = new QLabel(Frame_1);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  lblMsg->setWordWrap(true);
  btOk = new QPushButton(QStringLiteral("OK"), Frame_1);
  btOk->setObjectName(QStringLiteral("btOk"));
  auto *g1 = new QVBoxLayout(Frame_1);
  g1->addWidget(titulo(Frame_1));
  g1->addWidget(lblMsg, 1);
  auto *b1 = new QHBoxLayout;
  b1->addStretch(1);
  b1->addWidget(btOk);
  g1->addLayout(b1);

  // Both frames in the same place, one at a time.
  m_frames = new QStackedLayout(this);
  m_frames->addWidget(Frame_0);
  m_frames->addWidget(Frame_1);

  for (QLineEdit *e : {Texto_0, Texto_1})
    e->installEventFilter(this);
  connect(cmdOK, &QPushButton::clicked, this, &frm2004GabSelUser::confirmar);
  connect(cmdCancel, &QPushButton::clicked, this, &frm2004GabSelUser::reject);
  // The refusal was already undone: OK only closes.
  connect(btOk, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

frm2004GabSelUser::~frm2004GabSelUser() = default;

QString frm2004GabSelUser::TextoRecusa() {
  return QStringLiteral("Utilizador Seleccionado Inválido ou sem Permissões ") +
         QStringLiteral("de Acesso à Empresa ou Ano de Processamento. ");
}

void frm2004GabSelUser::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!m_carregado)
    carregar();
}

void frm2004GabSelUser::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  if (event->spontaneous())
    return;
  // Unloaded: the next showing loads afresh.
  m_carregado = false;
  m_cn.reset();
}

void frm2004GabSelUser::carregar() {
  m_carregado = true;
  m_aceite = false;
  for (QLineEdit *e : {Texto_0, Texto_1})
    e->clear();
  cmdOK->setEnabled(false);
  btOk->setDefault(false);
  m_frames->setCurrentWidget(Frame_0);

  const Sessao &s = Sessao::atual();
  QString erro;
  m_cn = DbConnection::open(s.LigacaoPrincipal, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!m_cn) {
    QString msg = QStringLiteral("FALHA AO LIGAR À BASE DE DADOS PRINCIPAL");
    CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
  }
  cls2004UserGab &u = cls2004UserGab::atual();
  m_codigoAnterior = u.Codigo();
  m_idAnterior = u.UserID();
  Cls2004Ano::atual().GuardaValores();
  u.GuardaValores();
  Texto_0->setFocus();
}

bool frm2004GabSelUser::eventFilter(QObject *obj, QEvent *event) {
  auto *caixa = qobject_cast<QLineEdit *>(obj);
  if (caixa && TeclasDialogo::trata(caixa, event, cmdOK, cmdCancel))
    return true;
  return QDialog::eventFilter(obj, event);
}

void frm2004GabSelUser::repoe() {
  cls2004UserGab::atual().ReporValores();
  Cls2004Ano::atual().ReporValores();
}

void frm2004GabSelUser::reject() {
  if (m_carregado && !m_aceite)
    repoe();
  QDialog::reject();
}

frm2004GabSelUser::Resultado frm2004GabSelUser::verifica() {
  // An empty code is refused before anything is read.
  if (Texto_0->text().trimmed().isEmpty())
    return Resultado::Recusado;
  if (!m_cn) {
    QString msg = QStringLiteral("FALHA AO LIGAR À BASE DE DADOS PRINCIPAL");
    CV2004RotinasBase::MostraErro(msg);
    return Resultado::Falhou;
  }
  const Utilizadores::Verificacao v =
      Utilizadores::VerificaUtilizador(*m_cn, Texto_0->text(), Texto_1->text(), Utilizadores::Regra::Troca);
  if (v.resposta == Utilizadores::Verificacao::Falhou) {
    QString msg = QStringLiteral("FALHA NO ACESSO À TABELA DE UTILIZADORES");
    CV2004RotinasBase::MostraErro(msg, 0, 0, v.erro);
    return Resultado::Falhou;
  }
  if (v.resposta != Utilizadores::Verificacao::Aceite)
    return Resultado::Recusado;
  // The new user's print margins are not taken: the workstation keeps the
  // previous user's until the next log-in.
  cls2004UserGab &u = cls2004UserGab::atual();
  Utilizadores::AssumeIdentidade(u, v.utilizador);
  Cls2004Ano &ano = Cls2004Ano::atual();
  ano.AjustaUser(u);
  if (!u.LoadAutorizacoes(ClsAppContexto::atual().EmpresaID()) || !ano.PodeEntrar())
    return Resultado::Recusado;
  return Resultado::Aceite;
}

void frm2004GabSelUser::confirmar() {
  if (!m_carregado)
    return;
  const Resultado r = verifica();
  if (r == Resultado::Falhou) {
    repoe();
    return;
  }
  if (r == Resultado::Recusado) {
    recusa();
    return;
  }
  aceita();
}

void frm2004GabSelUser::recusa() {
  repoe();
  lblMsg->setText(TextoRecusa());
  m_frames->setCurrentWidget(Frame_1);
  btOk->setDefault(true);
  btOk->setFocus();
}

void frm2004GabSelUser::aceita() {
  cls2004UserGab &u = cls2004UserGab::atual();
  const ClsAppContexto &ctx = ClsAppContexto::atual();
  const QString ano = Cls2004Ano::atual().Ano();
  const QString novo = u.Codigo();
  // Each record carries the code of the user it is about.
  clsMasterLog log;
  log.setAdoCn(m_cn.get());
  u.setCodigo(m_codigoAnterior);
  log.LogUserOUT(m_idAnterior, ctx.EmpresaID(), ano);
  u.setCodigo(novo);
  log.LogUserIN(u.UserID(), ctx.EmpresaID(), ano);
  m_aceite = true;
  DbConnection::fechaLivres(); // what the user who left kept idle goes with him
  JanelaPrincipal *principal = qobject_cast<JanelaPrincipal *>(parentWidget());
  if (!principal)
    principal = JanelaPrincipal::atual();
  if (principal)
    principal->AjustaMenus(false);
  accept();
}
