#include "frm2004GabAltSenha.h"

#include "TeclasDialogo.h"
#include "Utilizadores.h"
#include "cls2004UserGab.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>

namespace {
const QString kTitulo = QStringLiteral("ALTERAR SENHA DE ACESSO");
}

frm2004GabAltSenha::frm2004GabAltSenha(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004GabAltSenha"));
  setWindowTitle(QStringLiteral("MODIFICAR SENHA DE ") + cls2004UserGab::atual().nome());

  const char *legendas[3] = {"&Senha Anterior:", "&Nova Senha:", "&Confirmação:"};
  QLineEdit **caixas[3] = {&Texto_0, &Texto_1, &Texto_2};
  auto *g = new QGridLayout(this);
  for (int i = 0; i < 3; ++i) {
    auto *l = new QLabel(QString::fromUtf8(legendas[i]), this);
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("Texto_%1").arg(i));
    e->setEchoMode(QLineEdit::Password);
    e->installEventFilter(this);
    l->setBuddy(e);
    g->addWidget(l, i, 0);
    g->addWidget(e, i, 1);
    *caixas[i] = e;
  }
  auto *linha =
      new QLabel(QStringLiteral("Obrigatório indicar a senha anterior e escrever a nova senha duas vezes."), this);
  linha->setObjectName(QStringLiteral("lblInfo"));
  linha->setWordWrap(true);
  g->addWidget(linha, 3, 0, 1, 2);
  cmdOK = new QPushButton(QStringLiteral("&Validar"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setAutoDefault(false);
  cmdCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  auto *botoes = new QHBoxLayout;
  botoes->addStretch(1);
  botoes->addWidget(cmdOK);
  botoes->addWidget(cmdCancel);
  g->addLayout(botoes, 4, 0, 1, 2);

  connect(cmdOK, &QPushButton::clicked, this, &frm2004GabAltSenha::validar);
  connect(cmdCancel, &QPushButton::clicked, this, &frm2004GabAltSenha::reject);
}

frm2004GabAltSenha::~frm2004GabAltSenha() = default;

void frm2004GabAltSenha::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (m_carregado)
    return;
  m_carregado = true;
  m_alterada = false;
  for (QLineEdit *e : {Texto_0, Texto_1, Texto_2})
    e->clear();
  cmdOK->setEnabled(false);
  const Sessao &s = Sessao::atual();
  QString erro;
  m_cn = DbConnection::open(s.LigacaoPrincipal, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!m_cn) {
    QString msg = QStringLiteral("FALHA AO LIGAR À BASE DE DADOS PRINCIPAL");
    CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
  }
  Texto_0->setFocus();
}

void frm2004GabAltSenha::hideEvent(QHideEvent *event) {
  QDialog::hideEvent(event);
  if (event->spontaneous())
    return;
  m_carregado = false;
  m_cn.reset();
}

void frm2004GabAltSenha::changeEvent(QEvent *event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  QDialog::changeEvent(event);
}

bool frm2004GabAltSenha::eventFilter(QObject *obj, QEvent *event) {
  auto *caixa = qobject_cast<QLineEdit *>(obj);
  if (caixa && TeclasDialogo::trata(caixa, event, cmdOK, cmdCancel))
    return true;
  return QDialog::eventFilter(obj, event);
}

void frm2004GabAltSenha::validar() {
  if (!m_cn) {
    QString msg = QStringLiteral("FALHA AO LIGAR À BASE DE DADOS PRINCIPAL");
    CV2004RotinasBase::MostraErro(msg);
    return;
  }
  // Only the user of this session, by id: the code may have been changed in
  // the register since the log-in.
  const int id = cls2004UserGab::atual().UserID();
  QSqlQuery q;
  if (!m_cn->query(q, QStringLiteral("SELECT * FROM Users WHERE IdUsr = ?"), {id})) {
    QString msg = QStringLiteral("FALHA NO ACESSO À TABELA DE UTILIZADORES");
    CV2004RotinasBase::MostraErro(msg, 0, 0, m_cn->lastError());
    return;
  }
  if (id <= 0 || !q.next()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Utilizador actual foi eliminado!?"), kTitulo, 4, 0, this);
    reject();
    return;
  }
  const QSqlRecord r = q.record();
  q.finish();
  const QString guardada = r.value(QStringLiteral("PwdUsr")).toString().trimmed();
  const Utilizadores::Senha senha =
      Utilizadores::ConfereSenha(guardada, r.value(QStringLiteral("CodUsr")).toString(), Texto_0->text());
  if (senha == Utilizadores::Senha::Adulterada) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Os Dados da senha foram adulterados!"), kTitulo, 4, 0, this);
    reject();
    return;
  }
  const bool certa = senha == Utilizadores::Senha::Certa;
  if (!certa) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Alteração inválida!"), QStringLiteral("Alterar a senha de utilizador"),
                                2, 0, this);
    return;
  }
  // The present password and the two typings are compared as typed, letters'
  // case not counting.
  if (Texto_1->text().compare(Texto_2->text(), Qt::CaseInsensitive) != 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Nova senha incorrecta."), kTitulo, 2, 0, this);
    Texto_1->setFocus();
    return;
  }
  // A stored password never begins or ends with a space.
  const QString nova = Texto_1->text().trimmed();
  if (nova.isEmpty()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("A senha não pode ficar vazia."), kTitulo, 2, 0, this);
    Texto_1->setFocus();
    return;
  }
  QString erro;
  if (!Utilizadores::AlteraSenha(*m_cn, id, nova, &erro)) {
    CV2004RotinasBase::MostraErro(erro);
    return;
  }
  m_alterada = true;
  accept();
}
