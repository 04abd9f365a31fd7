#include "frm2004ListaEditor.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "frm2004ListaBloqueio.h"
#include "listings/cls2004ListaProp.h"
#include "platform/widgets/IconesTeclas.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

frm2004ListaEditor::frm2004ListaEditor(cls2004ListaProp *lista, bool aceitaMestra, const QString &titulo,
                                       const QString &perguntaFecho, QWidget *parent)
    : QDialog(parent), myLista(lista), m_perguntaFecho(perguntaFecho) {
  setWindowTitle(titulo);
  setModal(true);
  auto *raiz = new QVBoxLayout(this);
  auto *barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TBar"));
  QAction *gravar = barra->addAction(QStringLiteral("Validar"));
  gravar->setObjectName(QStringLiteral("GRAVAR"));
  gravar->setToolTip(QStringLiteral("Validar SQL"));
  QAction *anular = barra->addAction(QStringLiteral("Anular"));
  anular->setObjectName(QStringLiteral("ANULAR"));
  anular->setToolTip(QStringLiteral("Anular alterações no SQL"));
  QAction *help = barra->addAction(QStringLiteral("Ajuda"));
  help->setObjectName(QStringLiteral("HELP"));
  connect(help, &QAction::triggered, this, [this] { ajuda(m_topico); });
  connect(gravar, &QAction::triggered, this, &frm2004ListaEditor::Aceitar);
  connect(anular, &QAction::triggered, this, &frm2004ListaEditor::Cancelar);
  // Each key shows the picture of its own key, the main window's where it has one.
  for (QAction *a : {gravar, anular, help})
    a->setIcon(IconesTeclas::Icone(a->objectName()));
  CV2004RotinasBase::ConfiguraBotoesBarra(barra);
  raiz->addWidget(barra);

  m_frAccesso = new QFrame(this);
  m_frAccesso->setObjectName(QStringLiteral("frAccesso"));
  auto *la = new QVBoxLayout(m_frAccesso);
  la->setContentsMargins(0, 0, 0, 0);
  m_pastas = new QTabWidget(m_frAccesso);
  la->addWidget(m_pastas);
  raiz->addWidget(m_frAccesso, 1);

  m_txtCmd = new QPlainTextEdit;
  m_txtCmd->setObjectName(QStringLiteral("TxtCmd"));
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(9.75);
  f.setBold(true);
  m_txtCmd->setFont(f);

  m_bloqueio = new frm2004ListaBloqueio(myLista, aceitaMestra, this);
  m_bloqueio->titulo = titulo;
  m_bloqueio->aberto = [this] {
    mostraBloqueio(false, false);
    m_txtCmd->setFocus();
  };
  m_bloqueio->desistiu = [this] { fechaSemGravar(); };
  raiz->addWidget(m_bloqueio, 1);
  resize(760, 520);
}

QPushButton *frm2004ListaEditor::botao(const QString &nome, const QString &texto, QWidget *pai) {
  auto *b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

QWidget *frm2004ListaEditor::paginaComando(const QString &legenda, QWidget *coluna) {
  auto *pagina = new QWidget;
  pagina->setObjectName(QStringLiteral("EcrTabSQL_0"));
  auto *l = new QHBoxLayout(pagina);
  m_txtCmd->setParent(pagina);
  l->addWidget(m_txtCmd, 1);
  l->addWidget(coluna);
  m_pastas->addTab(pagina, legenda);
  return pagina;
}

void frm2004ListaEditor::botoesComuns(QVBoxLayout *coluna, QWidget *dono) {
  auto *tamanhos = new QHBoxLayout;
  // Picture buttons without a caption.
  auto *maior = botao(QStringLiteral("brLetra_0"), QString(), dono);
  auto *menor = botao(QStringLiteral("brLetra_1"), QString(), dono);
  maior->setIcon(IconesTeclas::Icone(QStringLiteral("LETRAMAIS")));
  menor->setIcon(IconesTeclas::Icone(QStringLiteral("LETRAMENOS")));
  connect(maior, &QPushButton::clicked, this, [this] { TamanhoTexto(true); });
  connect(menor, &QPushButton::clicked, this, [this] { TamanhoTexto(false); });
  tamanhos->addWidget(maior);
  tamanhos->addWidget(menor);
  coluna->addLayout(tamanhos);
  auto *senha = botao(QStringLiteral("btSenha"), QStringLiteral("Senha"), dono);
  connect(senha, &QPushButton::clicked, this, &frm2004ListaEditor::AlterarSenha);
  auto *ok = botao(QStringLiteral("OKButton"), QStringLiteral("OK"), dono);
  connect(ok, &QPushButton::clicked, this, &frm2004ListaEditor::Aceitar);
  auto *cancel = botao(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), dono);
  connect(cancel, &QPushButton::clicked, this, &frm2004ListaEditor::Cancelar);
  for (QPushButton *b : {senha, ok, cancel})
    coluna->addWidget(b);
  coluna->addStretch(1);
}

void frm2004ListaEditor::abre() {
  m_txtCmd->setPlainText(myLista ? myLista->cmdSQL() : QString());
  connect(m_txtCmd, &QPlainTextEdit::textChanged, this, [this] { m_alterado = true; });
  mostraBloqueio(myLista && myLista->TemSenha(), false);
  m_pastas->setCurrentIndex(0);
  bOk = true;
  m_fechoConfirmado = false;
  m_alterado = false;
}

void frm2004ListaEditor::mostraBloqueio(bool bloqueio, bool alteracao) {
  m_bloqueio->setVisible(bloqueio);
  m_frAccesso->setVisible(!bloqueio);
  if (bloqueio)
    m_bloqueio->Mostra(alteracao);
}

bool frm2004ListaEditor::BloqueioVisivel() const {
  return !m_bloqueio->isHidden();
}

bool frm2004ListaEditor::EmAlteracaoSenha() const {
  return BloqueioVisivel() && m_bloqueio->EmAlteracao();
}

int frm2004ListaEditor::Tentativas() const {
  return m_bloqueio->nTentativas;
}

void frm2004ListaEditor::AlterarSenha() {
  mostraBloqueio(true, true);
}

void frm2004ListaEditor::fechaSemGravar() {
  m_fechoConfirmado = true;
  bOk = false;
  hide();
  done(QDialog::Rejected);
}

void frm2004ListaEditor::Aceitar() {
  m_fechoConfirmado = true;
  if (myLista)
    myLista->setcmdSQL(m_txtCmd->toPlainText());
  bOk = true;
  hide();
  done(QDialog::Accepted);
}

void frm2004ListaEditor::Cancelar() {
  if (m_alterado && !CV2004RotinasBase::Mensagem(QStringLiteral("IGNORA AS ALTERAÇÕES EFECTUADAS"),
                                                 QStringLiteral("EDIÇÃO DE SQL"), 3, 0, this))
    return;
  fechaSemGravar();
}

void frm2004ListaEditor::closeEvent(QCloseEvent *e) {
  if (!m_fechoConfirmado) {
    if (m_alterado && !CV2004RotinasBase::Mensagem(m_perguntaFecho, windowTitle(), 3, 0, this)) {
      e->ignore();
      return;
    }
    bOk = false;
  }
  QDialog::closeEvent(e);
}

void frm2004ListaEditor::topicoArea(QWidget *area, int topico) {
  area->setProperty("topicoAjuda", topico);
}

int frm2004ListaEditor::topicoActual() const {
  for (QWidget *w = focusWidget(); w && w != this; w = w->parentWidget())
    if (const int t = w->property("topicoAjuda").toInt(); t > 0)
      return t;
  return m_topico;
}

QWidget *frm2004ListaEditor::areaBloqueio() const {
  return m_bloqueio;
}

void frm2004ListaEditor::ajuda(int topico) {
  QString ficheiro;
  CV2004RotinasBase::MostraAjuda(this, topico, ficheiro);
}

void frm2004ListaEditor::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
    ajuda(topicoActual());
    return;
  }
  // Enter moves on as Tab does (the text boxes take it as a new line); Escape
  // is Cancel where the editor binds it, and nothing otherwise.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    if (m_escapeCancela)
      Cancelar();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frm2004ListaEditor::InsereTextoComando(const QString &texto) {
  QTextCursor c = m_txtCmd->textCursor();
  c.insertText(texto);
  m_txtCmd->setTextCursor(c);
  m_txtCmd->setFocus();
}

void frm2004ListaEditor::TamanhoTexto(bool maior) {
  QFont f = m_txtCmd->font();
  const qreal p = f.pointSizeF();
  if (maior && p <= 14)
    f.setPointSizeF(p + 2);
  else if (!maior && p >= 10)
    f.setPointSizeF(p - 2);
  m_txtCmd->setFont(f);
}
