#include "frm2004GabSelUser.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "JanelaPrincipal.h"
#include "TeclasDialogo.h"
#include "Utilizadores.h"
#include "cls2004UserGab.h"
#include "clsMasterLog.h"
#include "core/Cls2001Criptar.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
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
  Texto_0->setMaxLength(10);
  lblCodigo->setBuddy(Texto_0);
  auto *lblSenha = new QLabel(QStringLiteral("&Senha :"), Frame_0);
  Texto_1 = new QLineEdit(Frame_0);
  Texto_1->setObjectName(QStringLiteral("Texto_1"));
  Texto_1->setEchoMode(QLineEdit::Password);
  lblSenha->setBuddy(Texto_1);
  // Shown only when the chosen user's password was set by someone else: as at
  // the log-in, the user must choose a new one before taking over.
  lblNovaSenha = new QLabel(QStringLiteral("Nova senha :"), Frame_0);
  txtNovaSenha = new QLineEdit(Frame_0);
  txtNovaSenha->setObjectName(QStringLiteral("txtNovaSenha"));
  txtNovaSenha->setEchoMode(QLineEdit::Password);
  lblConfirmaSenha = new QLabel(QStringLiteral("Confirmar senha :"), Frame_0);
  txtConfirmaSenha = new QLineEdit(Frame_0);
  txtConfirmaSenha->setObjectName(QStringLiteral("txtConfirmaSenha"));
  txtConfirmaSenha->setEchoMode(QLineEdit::Password);
  cmdOK = new QPushButton(QStringLiteral("&Confirmar"), Frame_0);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setAutoDefault(false);
  cmdCancel = new QPushButton(QStringLiteral("&Cancelar"), Frame_0);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);

  auto *g0 = new QGridLayout(Frame_0);
  g0->addWidget(titulo(Frame_0), 0, 0, 1, 2);
  g0->addWidget(lblCodigo, 1, 0);
  g0->addWidget(Texto_0, 1, 1);
  g0->addWidget(lblSenha, 2, 0);
  g0->addWidget(Texto_1, 2, 1);
  g0->addWidget(lblNovaSenha, 3, 0);
  g0->addWidget(txtNovaSenha, 3, 1);
  g0->addWidget(lblConfirmaSenha, 4, 0);
  g0->addWidget(txtConfirmaSenha, 4, 1);
  auto *botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(cmdOK);
  botoes->addWidget(cmdCancel);
  g0->addLayout(botoes, 5, 0, 1, 2);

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

  for (QLineEdit *e : {Texto_0, Texto_1, txtNovaSenha, txtConfirmaSenha})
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
  for (QLineEdit *e : {Texto_0, Texto_1, txtNovaSenha, txtConfirmaSenha})
    e->clear();
  for (QWidget *w : {static_cast<QWidget *>(lblNovaSenha), static_cast<QWidget *>(txtNovaSenha),
                     static_cast<QWidget *>(lblConfirmaSenha), static_cast<QWidget *>(txtConfirmaSenha)})
    w->setVisible(false);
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

frm2004GabSelUser::Resultado frm2004GabSelUser::verifica(QString &codigo, int &id, bool &mudarSenha) {
  // The code is upper case as the log-in has it, so that it names the same
  // row on either engine and keys the ciphered fields the same way.
  codigo = Texto_0->text().trimmed().toUpper();
  const QString senha = Texto_1->text();
  mudarSenha = false;
  id = 0;
  if (codigo.isEmpty())
    return Resultado::Recusado;
  if (!m_cn) {
    QString msg = QStringLiteral("FALHA AO LIGAR À BASE DE DADOS PRINCIPAL");
    CV2004RotinasBase::MostraErro(msg);
    return Resultado::Falhou;
  }
  cls2004UserGab &u = cls2004UserGab::atual();
  u.setUserID(0);
  QSqlQuery q;
  if (!m_cn->query(q, QStringLiteral("SELECT * FROM Users WHERE CodUsr = ?"), {codigo})) {
    QString msg = QStringLiteral("FALHA NO ACESSO À TABELA DE UTILIZADORES");
    CV2004RotinasBase::MostraErro(msg, 0, 0, m_cn->lastError());
    return Resultado::Falhou;
  }
  if (!q.next())
    return Resultado::Recusado;
  const QSqlRecord r = q.record();
  q.finish();
  auto col = [&](const char *n) { return r.value(QLatin1String(n)).toString().trimmed(); };

  Cls2001Criptar cod;
  cod.DoDescrypta(col("NumUsr"), Utilizadores::ChaveCodigos());
  if (!cod.Valido() || cod.texto().trimmed().toUpper() != codigo)
    return Resultado::Recusado;
  const QString guardada = col("PwdUsr");
  bool senhaCerta = false;
  bool refazHash = false;
  if (Utilizadores::EHashSenha(guardada)) {
    senhaCerta = Utilizadores::VerificaSenha(senha, guardada);
  } else {
    // A row written before hashing: the old rule once, then the hash.
    Cls2001Criptar pw;
    pw.DoDescrypta(guardada, codigo);
    senhaCerta = pw.Valido() && pw.texto().toUpper() == senha.trimmed().toUpper();
    refazHash = senhaCerta;
  }
  if (!senhaCerta)
    return Resultado::Recusado;
  id = col("IdUsr").toInt();
  if (refazHash) {
    const QString hash = Utilizadores::HashSenha(senha);
    if (!hash.isEmpty())
      m_cn->exec(QStringLiteral("UPDATE Users SET PwdUsr = ? WHERE IdUsr = ?"), {hash, id});
  }
  Cls2001Criptar nivel;
  nivel.DoDescrypta(col("NivelUsr"), codigo);
  if (!nivel.Valido())
    return Resultado::Recusado;
  // The new user's print margins are not read: the workstation keeps the
  // previous user's until the next log-in.
  u.setCodigo(codigo);
  u.setnome(col("NomeUsr"));
  u.RegistarPermissao(nivel.texto());
  u.setUserID(id);
  Cls2004Ano &ano = Cls2004Ano::atual();
  ano.AjustaUser(u);
  if (!u.Activo() || !u.LoadAutorizacoes(ClsAppContexto::atual().EmpresaID()) || !ano.PodeEntrar())
    return Resultado::Recusado;
  mudarSenha = col("MudarSenhaUsr") == QStringLiteral("1");
  return Resultado::Aceite;
}

void frm2004GabSelUser::confirmar() {
  if (!m_carregado)
    return;
  QString codigo;
  int id = 0;
  bool mudarSenha = false;
  const Resultado r = verifica(codigo, id, mudarSenha);
  if (r == Resultado::Falhou) {
    repoe();
    return;
  }
  if (r == Resultado::Recusado) {
    recusa();
    return;
  }
  if (mudarSenha) {
    // Nobody takes over with a password someone else chose: the session
    // stays with the previous user until the new password is stored.
    repoe();
    if (!txtNovaSenha->isVisible()) {
      for (QWidget *w : {static_cast<QWidget *>(lblNovaSenha), static_cast<QWidget *>(txtNovaSenha),
                         static_cast<QWidget *>(lblConfirmaSenha), static_cast<QWidget *>(txtConfirmaSenha)})
        w->setVisible(true);
      CV2004RotinasBase::Mensagem(QStringLiteral("A sua senha foi definida por outro utilizador.") + QChar(13) +
                                      QStringLiteral("Escolha uma nova senha e escreva-a duas vezes."),
                                  kTitulo, 1, 0, this);
      txtNovaSenha->setFocus();
      return;
    }
    if (!gravaSenhaNova(id))
      return;
    // The check again, now with the stored password: the user and year take
    // the new user's values once more.
    Texto_1->setText(txtNovaSenha->text());
    if (verifica(codigo, id, mudarSenha) != Resultado::Aceite) {
      recusa();
      return;
    }
  }
  aceita();
}

bool frm2004GabSelUser::gravaSenhaNova(int id) {
  const QString nova = txtNovaSenha->text();
  const QString recusa = Utilizadores::ErroSenhaNova(nova, txtConfirmaSenha->text(), Texto_1->text());
  if (!recusa.isEmpty()) {
    CV2004RotinasBase::Mensagem(recusa, kTitulo, 2, 0, this);
    txtNovaSenha->setFocus();
    return false;
  }
  QString erro;
  if (!Utilizadores::AlteraSenha(*m_cn, id, nova, &erro)) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4, 0, this);
    return false;
  }
  return true;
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
  JanelaPrincipal *principal = qobject_cast<JanelaPrincipal *>(parentWidget());
  if (!principal)
    principal = JanelaPrincipal::atual();
  if (principal)
    principal->AjustaMenus(false);
  accept();
}
