#include "frmImportaFolha.h"

#include "FolhaCalculo.h"
#include "core/RotinasMensagem.h"

#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <initializer_list>

frmImportaFolha::frmImportaFolha(const QString &ficheiro, QWidget *pai) : QDialog(pai), m_ficheiro(ficheiro) {
  setObjectName(QStringLiteral("frmImportaFolha"));
  setWindowTitle(QStringLiteral("Importar do excel dados para o documento"));
  setModal(true);
  auto *raiz = new QVBoxLayout(this);
  // The toolbar's keys do what the buttons do.
  auto *barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TBar"));
  for (const auto &[chave, dica] : {std::pair{"EXECUTA", "Importar Dados"}, {"HELP", "Ajuda"}, {"SAIR", "Fechar"}}) {
    QAction *a = barra->addAction(IconesTeclas::Icone(QString::fromLatin1(chave)), QString::fromUtf8(dica));
    a->setObjectName(QString::fromLatin1(chave));
    a->setToolTip(QString::fromUtf8(dica));
  }
  raiz->addWidget(barra);
  auto *grade = new QGridLayout;
  raiz->addLayout(grade);

  auto *lblFicheiro = new QLabel(QFileInfo(ficheiro).fileName(), this);
  lblFicheiro->setObjectName(QStringLiteral("lblFicheiro"));
  grade->addWidget(new QLabel(QStringLiteral(" Ficheiro"), this), 0, 0);
  grade->addWidget(lblFicheiro, 0, 1, 1, 3);

  m_txtFolha = new QLineEdit(QStringLiteral("DADOS"), this);
  m_txtFolha->setObjectName(QStringLiteral("txtFolha"));
  grade->addWidget(new QLabel(QStringLiteral(" Nome da Folha"), this), 1, 0);
  grade->addWidget(m_txtFolha, 1, 1, 1, 3);

  m_Linha = new QSpinBox(this);
  m_Linha->setObjectName(QStringLiteral("Linha"));
  m_Linha->setRange(1, 1048576);
  m_Linha->setValue(2);
  grade->addWidget(new QLabel(QStringLiteral(" Nº da 1ª Linha"), this), 2, 0);
  grade->addWidget(m_Linha, 2, 1);

  // The language of the sheet's numbers: Portuguese writes a decimal comma;
  // with none chosen, the English point.
  m_Decimal = new QComboBox(this);
  m_Decimal->setObjectName(QStringLiteral("ListVersao"));
  m_Decimal->addItem(QStringLiteral("Português"), QStringLiteral(","));
  m_Decimal->addItem(QStringLiteral("Inglês"), QStringLiteral("."));
  m_Decimal->setCurrentIndex(-1);
  grade->addWidget(m_Decimal, 2, 2, 1, 2);

  auto *colunas = new QGroupBox(QStringLiteral("Colunas"), this);
  auto *gc = new QGridLayout(colunas);
  static const char *const kCaptions[8] = {"Controlo", "Limite", "0 Dep.", "1 Dep.",
                                           "2 Dep.",   "3 Dep.", "4 Dep.", "5 ou + dep."};
  for (int i = 0; i < 8; ++i) {
    auto *c = new QSpinBox(colunas);
    c->setObjectName(QStringLiteral("Coluna_%1").arg(i));
    c->setRange(0, 16384);
    c->setValue(i + 1);
    m_Coluna[size_t(i)] = c;
    // The box's caption on a check box whose state nothing reads.
    gc->addWidget(new QCheckBox(QString::fromUtf8(kCaptions[i]), colunas), i / 4 * 2, i % 4);
    gc->addWidget(c, i / 4 * 2 + 1, i % 4);
  }
  raiz->addWidget(colunas);

  auto *fim = new QHBoxLayout;
  m_txtValor = new QLineEdit(QStringLiteral("Text1"), this);
  m_txtValor->setObjectName(QStringLiteral("txtValor"));
  fim->addWidget(new QLabel(QStringLiteral(" Termina quando Coluna"), this));
  fim->addWidget(new QLabel(QStringLiteral("="), this));
  fim->addWidget(m_txtValor);
  raiz->addLayout(fim);

  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  m_OKButton = new QPushButton(QStringLiteral("Importar Dados"), this);
  m_OKButton->setObjectName(QStringLiteral("OKButton"));
  m_CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  m_CancelButton->setObjectName(QStringLiteral("CancelButton"));
  botoes->addWidget(m_OKButton);
  botoes->addWidget(m_CancelButton);
  raiz->addLayout(botoes);
  // Enter in any control, its buttons and check boxes too, goes to the next
  // control as Tab does; only the keys act.
  m_OKButton->setAutoDefault(false);
  m_CancelButton->setAutoDefault(false);
  cls2004Keyboard::EnterComoTab(this, true);
  m_txtFolha->installEventFilter(this);

  connect(m_OKButton, &QPushButton::clicked, this, &frmImportaFolha::Importar);
  auto cancela = [this] {
    m_resposta = false;
    reject();
  };
  connect(m_CancelButton, &QPushButton::clicked, this, cancela);
  connect(barra->findChild<QAction *>(QStringLiteral("EXECUTA")), &QAction::triggered, this,
          &frmImportaFolha::Importar);
  connect(barra->findChild<QAction *>(QStringLiteral("SAIR")), &QAction::triggered, this, cancela);
  connect(barra->findChild<QAction *>(QStringLiteral("HELP")), &QAction::triggered, this, [this] {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, 0, ficheiro);
  });
}

bool frmImportaFolha::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::FocusIn && o == m_txtFolha) {
    QTimer::singleShot(0, m_txtFolha, &QLineEdit::selectAll);
  }
  return QDialog::eventFilter(o, e);
}

LinhasTabIRSFolha::Opcoes frmImportaFolha::Opcoes() const {
  LinhasTabIRSFolha::Opcoes o;
  o.folha = m_txtFolha->text().trimmed();
  o.primeiraLinha = m_Linha->value();
  for (size_t i = 0; i < o.colunas.size(); ++i)
    o.colunas[i] = m_Coluna[i]->value();
  o.fim = m_txtValor->text();
  o.decimal = m_Decimal->currentIndex() == 0 ? QLatin1Char(',') : QLatin1Char('.');
  return o;
}

void frmImportaFolha::Importar() {
  FolhaCalculo::Folha folha;
  QString erro;
  if (!FolhaCalculo::Le(m_ficheiro, m_txtFolha->text().trimmed(), folha, erro)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Verifique nome da Folha do excel.\r(%1)").arg(erro), windowTitle(), 4,
                                0, this);
    return;
  }
  m_resposta = true;
  accept();
}
