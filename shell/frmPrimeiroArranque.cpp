#include "frmPrimeiroArranque.h"

#include "Qvt2004PrincipalRotinas.h"
#include "frm2004ODBC.h"

#include "core/RotinasMensagem.h"
#include "platform/db/DbConnectionInfo.h"
#include "platform/db/DbDialect.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Titulo = QStringLiteral("Primeira Utilização");
}

frmPrimeiroArranque::frmPrimeiroArranque(const QString &ligacao, QWidget *parent)
    : QDialog(parent), m_ligacao(ligacao) {
  setObjectName(QStringLiteral("frmPrimeiroArranque"));
  setWindowTitle(Titulo);
  setModal(true);

  DbConnectionInfo info;
  DbConnectionInfo::parse(ligacao, info);
  const QString onde = DbDialect(info.engine).databasesAreFiles()
                           ? QStringLiteral("na pasta %1").arg(info.folder.isEmpty() ? info.file : info.folder)
                           : QStringLiteral("no servidor %1").arg(info.host);
  auto *texto = new QLabel(QStringLiteral("Não existe a base de dados principal. Vai ser criada %1.\n"
                                          "Indique o código e a senha do primeiro supervisor.")
                               .arg(onde),
                           this);
  texto->setObjectName(QStringLiteral("Mensagem"));
  texto->setWordWrap(true);

  m_codigo = new QLineEdit(this);
  m_codigo->setObjectName(QStringLiteral("EcrCodigo"));
  m_codigo->setMaxLength(10); // user codes have ten characters
  m_senha = new QLineEdit(this);
  m_senha->setObjectName(QStringLiteral("EcrSenha"));
  m_senha->setEchoMode(QLineEdit::Password);
  m_confirma = new QLineEdit(this);
  m_confirma->setObjectName(QStringLiteral("EcrConfirma"));
  m_confirma->setEchoMode(QLineEdit::Password);
  m_ok = new QPushButton(QStringLiteral("&Confirmar"), this);
  m_ok->setObjectName(QStringLiteral("cmdOK"));
  m_ok->setDefault(true);
  m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
  m_cancelar->setObjectName(QStringLiteral("cmdCancel"));

  auto *campos = new QFormLayout;
  campos->addRow(QStringLiteral("Código do supervisor :"), m_codigo);
  campos->addRow(QStringLiteral("Senha :"), m_senha);
  campos->addRow(QStringLiteral("Confirmar a senha :"), m_confirma);
  m_ligacaoBt = new QPushButton(QStringLiteral("&Ligação..."), this);
  m_ligacaoBt->setObjectName(QStringLiteral("cmdLigacao"));
  m_ligacaoBt->setToolTip(QStringLiteral("Escolher onde ficam os dados: neste computador ou num servidor PostgreSQL"));
  auto *botoes = new QHBoxLayout;
  botoes->addWidget(m_ligacaoBt);
  botoes->addStretch();
  botoes->addWidget(m_ok);
  botoes->addWidget(m_cancelar);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(texto);
  layout->addLayout(campos);
  layout->addLayout(botoes);

  connect(m_ok, &QPushButton::clicked, this, &frmPrimeiroArranque::Confirmar);
  connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_ligacaoBt, &QPushButton::clicked, this, [this] {
    QString ligacao = m_ligacao;
    if (frm2004ODBC::Configura(ligacao, QString(), this))
      reject(); // the start goes on with the connection saved
  });
  m_codigo->setFocus();
}

void frmPrimeiroArranque::Confirmar() {
  auto recusa = [this](const QString &texto, QLineEdit *campo) {
    CV2004RotinasBase::Mensagem(texto, Titulo, 2, 0, this);
    campo->setFocus();
  };
  const QString codigo = m_codigo->text().trimmed();
  if (codigo.isEmpty())
    return recusa(QStringLiteral("Indique o código do supervisor."), m_codigo);
  if (m_senha->text().isEmpty())
    return recusa(QStringLiteral("Indique a senha do supervisor."), m_senha);
  if (m_senha->text() != m_confirma->text()) {
    m_senha->clear();
    m_confirma->clear();
    return recusa(QStringLiteral("As senhas não coincidem. Escreva a mesma senha nos dois campos."), m_senha);
  }
  QString erro;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = Qvt2004Principal::CriaBasePrincipal(m_ligacao, codigo, m_senha->text(), &erro);
  QApplication::restoreOverrideCursor();
  if (!ok) {
    CV2004RotinasBase::Mensagem(erro, Titulo, 4, 0, this);
    return;
  }
  m_bOk = true;
  m_senha->clear();
  m_confirma->clear();
  accept();
}
