/*
 * Asks for the description of a new document version, or for the description and name of an
 * attachment. The caller sets UsoVersao, Descritivo and NomeAnexo, calls Carregar to bring them
 * into the fields, shows the dialog and reads Resposta. The texts return to those same members
 * only on confirming.
 */
#include "frmArqAnexo.h"

#include "platform/widgets/IconesTeclas.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmArqAnexo::frmArqAnexo(QWidget *dono)
    : QDialog(dono), m_titulo(new QLabel(this)), m_notas(new QLineEdit(this)), m_nome(new QLineEdit(this)),
      m_frNome(new QWidget(this)), m_confirmar(new QPushButton(QStringLiteral("&Confirmar"), this)),
      m_cancelar(new QPushButton(QStringLiteral("Cancelar"), this)) {
  setObjectName(QStringLiteral("frmArqAnexo"));
  m_titulo->setObjectName(QStringLiteral("lblTitulo"));
  m_notas->setObjectName(QStringLiteral("EcrTxt0"));
  m_nome->setObjectName(QStringLiteral("EcrTxt1"));
  m_frNome->setObjectName(QStringLiteral("frNome"));
  m_confirmar->setObjectName(QStringLiteral("botao0"));
  m_cancelar->setObjectName(QStringLiteral("botao1"));
  // The limit also applies to text set by the program: a longer description loaded by Carregar is
  // cut to 50 characters, and confirming returns it cut.
  m_notas->setMaxLength(50);
  m_nome->setMaxLength(50);
  QFont f = m_titulo->font();
  f.setBold(true);
  m_titulo->setFont(f);
  auto *textos = new QFormLayout;
  textos->addRow(QStringLiteral(" Descritivo"), m_notas);
  // The name row has a widget of its own so that Carregar can hide the label and the field
  // together.
  auto *nome = new QFormLayout(m_frNome);
  nome->setContentsMargins(0, 0, 0, 0);
  nome->addRow(QStringLiteral(" Nome"), m_nome);
  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(m_confirmar);
  botoes->addWidget(m_cancelar);
  auto *l = new QVBoxLayout(this);
  l->addWidget(m_titulo);
  l->addStretch();
  l->addLayout(textos);
  l->addWidget(m_frNome);
  l->addStretch();
  l->addLayout(botoes);
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one.
  m_confirmar->setAutoDefault(false);
  m_cancelar->setAutoDefault(false);
  connect(m_confirmar, &QPushButton::clicked, this, [this] {
    Resposta = true;
    Descritivo = m_notas->text();
    NomeAnexo = m_nome->text();
    hide();
    done(QDialog::Accepted);
  });
  connect(m_cancelar, &QPushButton::clicked, this, [this] {
    Resposta = false;
    reject();
  });
  // Enter moves on from every control, the buttons too.
  for (QWidget *e : std::initializer_list<QWidget *>{m_notas, m_nome, m_confirmar, m_cancelar})
    e->installEventFilter(this);
  resize(460, 180);
}

void frmArqAnexo::Carregar() {
  // Esc and the window's close button do not pass through the Cancelar handler, so the answer must
  // already be no before the dialog is shown.
  Resposta = false;
  if (UsoVersao) {
    setWindowIcon(IconesTeclas::Icone(QStringLiteral("DOCVERSAO")));
    setWindowTitle(QStringLiteral("Nova Versão"));
    m_titulo->setText(QStringLiteral("CRIAR NOVA VERSÃO DO DOCUMENTO"));
    m_frNome->hide();
  } else {
    setWindowIcon(IconesTeclas::Icone(QStringLiteral("DOCANEXO")));
    setWindowTitle(QStringLiteral("Editar Notas"));
    m_titulo->setText(QStringLiteral("EDITAR DESCRITIVO DO ANEXO"));
    m_frNome->show();
    m_nome->setText(NomeAnexo);
  }
  m_notas->setText(Descritivo);
}

bool frmArqAnexo::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::FocusIn) {
    // Selecting waits for the event loop because the mouse click that gave the focus would
    // otherwise clear the selection. The timer is tied to the field and does not fire if the field
    // is gone.
    if (auto *l = qobject_cast<QLineEdit *>(o))
      QTimer::singleShot(0, l, &QLineEdit::selectAll);
  } else if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent *>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      // Enter moves on as Tab does and confirms nothing.
      focusNextChild();
      // Consuming the key keeps it from the control and from QDialog's own handling of Enter; a
      // focused button is pressed with Space or the mouse.
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
