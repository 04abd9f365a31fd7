#include "frmNovidades.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/sys/AppSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QString kAplicacao = QStringLiteral("QVT2000");
const QString kSeccao = QStringLiteral("News");

QString nomeDe(int referencia) {
  switch (referencia) {
  case 1:
    return QStringLiteral("FALTAS");
  case 2:
    return QStringLiteral("FERIAS");
  default:
    return QString();
  }
}
} // namespace

frmNovidades::frmNovidades(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmNovidades"));
  setWindowTitle(QStringLiteral("Aviso importante"));
  auto *caixa = new QVBoxLayout(this);
  auto *cabeca = new QLabel(QStringLiteral("Leia  este texto com atenção!"), this);
  cabeca->setObjectName(QStringLiteral("lblLeia"));
  caixa->addWidget(cabeca);
  auto *Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  caixa->addWidget(Label1);
  Texto = new QTextEdit(this);
  Texto->setObjectName(QStringLiteral("Texto"));
  Texto->setReadOnly(true);
  caixa->addWidget(Texto);
  Check1 = new QCheckBox(QStringLiteral("Não voltar a mostra este ecrã"), this);
  Check1->setObjectName(QStringLiteral("Check1"));
  caixa->addWidget(Check1);
  auto *botoes = new QHBoxLayout;
  auto *Command2 = new QPushButton(QStringLiteral("&Ajuda"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  auto *Command1 = new QPushButton(QStringLiteral("Ok"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setDefault(true);
  botoes->addStretch(1);
  botoes->addWidget(Command2);
  botoes->addWidget(Command1);
  caixa->addLayout(botoes);
  connect(Command1, &QPushButton::clicked, this, &frmNovidades::ok);
  connect(Command2, &QPushButton::clicked, this, &frmNovidades::ajuda);
}

void frmNovidades::setReferencia(int referencia) {
  m_referencia = referencia;
  m_nome = nomeDe(referencia);
  m_topico = referencia == 1 ? 10041 : referencia == 2 ? 10053 : 0;
  Texto->setPlainText(TextoAviso(referencia));
}

QString frmNovidades::TextoAviso(int referencia) {
  const QString nl = QStringLiteral("\r\n");
  if (referencia == 1)
    return QStringLiteral("MARCAÇÃO DE FALTAS:") + nl +
           QStringLiteral("Nesta versão da aplicação houve algumas alterações") +
           QStringLiteral(" quer do aspecto quer da forma de registar as faltas.") + nl + nl +
           QStringLiteral("Passa poder consultar as faltas de períodos encerrados ") +
           QStringLiteral("e num determinado período de datas. ") + nl + nl +
           QStringLiteral("Na marcação de faltas através do calendário adicionamos ") +
           QStringLiteral("a possibilidade de marcar/desmarcar todo o período de uma só vez.") + nl + nl +
           QStringLiteral("Pedimos as nossas desculpas pelo incomodo que esta situação possa provocar ") +
           QStringLiteral("mas só com estas alterações nos foi possível melhorar e adicionar funcionalidades.") + nl +
           nl + QStringLiteral("Para mais informação consulte a ajuda da aplicação");
  if (referencia == 2)
    return nl + QStringLiteral("MARCAÇÃO DE FÉRIAS:") + nl + nl +
           QStringLiteral("Melhoramos e simplificamos o registo de férias. ") +
           QStringLiteral(" A partir de agora, pode marcar férias, em simultêneo, a um grupo de funcionários.") + nl +
           nl +
           QStringLiteral("Pedimos as nossas desculpas pelos incomodos que, eventualmente, esta situação possa "
                          "provocar. ") +
           QStringLiteral("Mas só assim nos é possível fazer evoluir e melhorar aplicação.") + nl + nl +
           QStringLiteral("Para mais informações consulte a ajuda da aplicação");
  return QString();
}

bool frmNovidades::DeveMostrar(int referencia) {
  const QString nome = nomeDe(referencia);
  if (nome.isEmpty())
    return false;
  return AppSettings::GetSetting(kAplicacao, kSeccao, nome, QStringLiteral("0")).trimmed().toInt() == 0;
}

void frmNovidades::ok() {
  if (Check1->isChecked() && !m_nome.isEmpty())
    AppSettings::SaveSetting(kAplicacao, kSeccao, m_nome, QStringLiteral("1"));
  accept();
}

void frmNovidades::ajuda() {
  // Always the product's help file, whatever file is current.
  QString ficheiro = Sessao::atual().AjudaAplicacao;
  CV2004RotinasBase::MostraAjuda(this, m_topico, ficheiro);
}
