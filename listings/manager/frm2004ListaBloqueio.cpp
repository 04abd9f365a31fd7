#include "frm2004ListaBloqueio.h"

#include "core/RotinasMensagem.h"
#include "listings/cls2004ListaProp.h"
#include "platform/sys/AppSettings.h"
#include "platform/widgets/IconesTeclas.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

const QString frm2004ListaBloqueio::ChaveSenhaMestra = QStringLiteral("SenhaMestraSQLListagens");

QString frm2004ListaBloqueio::SenhaMestra() {
  return AppSettings::installationKey(ChaveSenhaMestra, QString());
}

frm2004ListaBloqueio::frm2004ListaBloqueio(cls2004ListaProp *lista, bool aceitaMestra, QWidget *parent)
    : QFrame(parent), m_lista(lista), m_aceitaMestra(aceitaMestra) {
  setObjectName(QStringLiteral("frEntrada"));
  auto *lb = new QGridLayout(this);
  auto *frSenha = new QFrame(this);
  frSenha->setObjectName(QStringLiteral("frSenha"));
  frSenha->setFrameShape(QFrame::StyledPanel);
  auto *lf = new QGridLayout(frSenha);
  auto *t = new QLabel(QStringLiteral("Controlo de Accesso"), frSenha);
  t->setObjectName(QStringLiteral("Label1"));
  lf->addWidget(t, 0, 0, 1, 2);
  lf->addWidget(new QLabel(QStringLiteral(" Senha :"), frSenha), 1, 0);
  m_txtSenha = new QLineEdit(frSenha);
  m_txtSenha->setObjectName(QStringLiteral("txtSenha"));
  m_lblConf = new QLabel(QStringLiteral(" Confirmação"), frSenha);
  m_lblConf->setObjectName(QStringLiteral("lblConf"));
  m_txtConf = new QLineEdit(frSenha);
  m_txtConf->setObjectName(QStringLiteral("txtConf"));
  for (QLineEdit *e : {m_txtSenha, m_txtConf}) {
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(8);
    e->installEventFilter(this);
  }
  lf->addWidget(m_txtSenha, 1, 1);
  lf->addWidget(m_lblConf, 2, 0);
  lf->addWidget(m_txtConf, 2, 1);
  auto *confirmar = new QPushButton(QStringLiteral("Confirmar"), frSenha);
  confirmar->setObjectName(QStringLiteral("Botao_0"));
  auto *abandonar = new QPushButton(QStringLiteral("Abandonar"), frSenha);
  abandonar->setObjectName(QStringLiteral("Botao_1"));
  for (QPushButton *b : {confirmar, abandonar})
    b->setAutoDefault(false);
  connect(confirmar, &QPushButton::clicked, this, &frm2004ListaBloqueio::Confirmar);
  connect(abandonar, &QPushButton::clicked, this, &frm2004ListaBloqueio::Abandonar);
  lf->addWidget(confirmar, 3, 0);
  lf->addWidget(abandonar, 3, 1);
  // The lock's own help topic, whichever editor shows it.
  auto *ajuda = new QToolButton(frSenha);
  ajuda->setObjectName(QStringLiteral("Imghelp"));
  ajuda->setIcon(IconesTeclas::Icone(QStringLiteral("HELP")));
  ajuda->setAutoRaise(true);
  ajuda->setToolTip(QStringLiteral("Ajuda"));
  connect(ajuda, &QToolButton::clicked, this, [this] {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, 10013, ficheiro);
  });
  lf->addWidget(ajuda, 0, 2);
  lb->addWidget(frSenha, 0, 0, Qt::AlignCenter);
  Mostra(false);
}

bool frm2004ListaBloqueio::eventFilter(QObject *obj, QEvent *e) {
  // A password box that gets the focus, however it gets it, has its whole text selected: typing replaces it.
  // (Selected once the click that gave the focus has placed the caret.)
  if (e->type() == QEvent::FocusIn && (obj == m_txtSenha || obj == m_txtConf)) {
    auto *caixa = static_cast<QLineEdit *>(obj);
    caixa->selectAll();
    QTimer::singleShot(0, caixa, [caixa] {
      if (caixa->hasFocus())
        caixa->selectAll();
    });
  }
  return QFrame::eventFilter(obj, e);
}

void frm2004ListaBloqueio::Mostra(bool alteracao) {
  m_lblConf->setVisible(alteracao);
  m_txtConf->setVisible(alteracao);
  m_txtSenha->setFocus();
}

bool frm2004ListaBloqueio::EmAlteracao() const {
  return !m_txtConf->isHidden();
}

void frm2004ListaBloqueio::Confirmar() {
  if (EmAlteracao()) {
    if (m_txtSenha->text() == m_txtConf->text()) {
      if (altera)
        altera(m_txtSenha->text());
      else if (m_lista)
        m_lista->setSenha(m_txtSenha->text());
      CV2004RotinasBase::Mensagem(QStringLiteral("SENHA ALTERADA COM SUCESSO."), titulo, 1, 0, this);
    } else {
      CV2004RotinasBase::Mensagem(QStringLiteral("SENHA INVÁLIDA OU NÃO CONFIRMADA."), titulo, 1, 0, this);
    }
    Mostra(false);
    if (aberto)
      aberto();
    return;
  }
  // Three wrong passwords lock the listing for this opening: the fourth
  // confirmation closes the editor whatever is typed.
  if (nTentativas >= 3) {
    if (desistiu)
      desistiu();
    return;
  }
  const QString escrita = m_txtSenha->text();
  const QString mestra = m_aceitaMestra ? SenhaMestra() : QString();
  const bool certa = confere ? confere(escrita)
                             : (!mestra.isEmpty() && escrita == mestra) ||
                                   (m_lista && m_lista->TemSenha() && m_lista->VerificaSenha(escrita));
  if (certa) {
    if (aberto)
      aberto();
    return;
  }
  CV2004RotinasBase::Mensagem(QStringLiteral("Senha de Acesso à listagem é Incorrecta"), titulo, 1, 0, this);
  ++nTentativas;
  m_txtSenha->setFocus();
}

void frm2004ListaBloqueio::Abandonar() {
  if (EmAlteracao()) {
    Mostra(false);
    if (aberto)
      aberto();
    return;
  }
  if (desistiu)
    desistiu();
}
