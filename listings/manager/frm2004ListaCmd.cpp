#include "frm2004ListaCmd.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "core/Sessao.h"
#include "platform/sys/DialogService.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

frm2004ListaCmd::frm2004ListaCmd(cls2004ListaProp *lista, QWidget *parent)
    : frm2004ListaEditor(lista, false, QStringLiteral("Editor de Comandos Externos"),
                         QString::fromUtf8("Comando Alterado, Ignora alterações"), parent) {
  setObjectName(QStringLiteral("frm2004ListaCmd"));
  // Escape does nothing here: only OK, Cancel and the close box leave.
  setEscapeCancela(false);
  auto *coluna = new QFrame;
  coluna->setObjectName(QStringLiteral("FrEditor"));
  auto *l = new QVBoxLayout(coluna);
  auto *linha = new QHBoxLayout;
  m_tokens = new QComboBox(coluna);
  m_tokens->setObjectName(QStringLiteral("ListaCmds"));
  for (const char *t :
       {"{CONNECTION}", "{EMPRESA}", "{NIF}", "{USER}", "{USERNAME}", "{P:1}", "{P:2}", "{P:3}", "{P:4}"})
    m_tokens->addItem(QString::fromLatin1(t));
  m_tokens->setCurrentIndex(-1);
  auto *insere = botao(QStringLiteral("btCmd"), QStringLiteral("<"), coluna);
  connect(insere, &QPushButton::clicked, this, &frm2004ListaCmd::InsereToken);
  linha->addWidget(m_tokens, 1);
  linha->addWidget(insere);
  l->addLayout(linha);
  auto *ficheiro = botao(QStringLiteral("brLetra_4"), QStringLiteral("Comando ..."), coluna);
  connect(ficheiro, &QPushButton::clicked, this, [this] { EscolheFicheiro(); });
  l->addWidget(ficheiro);
  botoesComuns(l, coluna);
  QWidget *pagina = paginaComando(QString::fromUtf8("Edição do Comando Externo"), coluna);
  // On the tool bar the help key stands apart from the two keys that close the window.
  if (auto *barra = findChild<QToolBar *>(QStringLiteral("TBar")); barra && !barra->actions().isEmpty())
    barra->insertSeparator(barra->actions().last());
  topicoJanela(10011);
  topicoArea(pagina, 10011);
  topicoArea(coluna, 10104);
  if (QWidget *senha = areaBloqueio()->findChild<QWidget *>(QStringLiteral("frSenha")))
    topicoArea(senha, 10103);
  abre();
}

bool frm2004ListaCmd::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  return frm2004ListaEditor::event(e);
}

void frm2004ListaCmd::InsereToken() {
  if (m_tokens->currentIndex() >= 0)
    InsereTextoComando(m_tokens->currentText());
}

void frm2004ListaCmd::EscolheFicheiro(const QString &caminho) {
  QString nome = caminho;
  if (nome.isEmpty()) {
    QString titulo,
        filtro = Uso == 0 ? QStringLiteral("Programas(*.exe)|*.exe") : QStringLiteral("Ficheiros Texto(*.txt)|*.txt");
    bool soLeitura = false;
    int indice = 1, opcoes = CV2004CommonDlg::OpcoesHabituais;
    if (!CV2004CommonDlg::DialogoAbrir(nome, titulo, true, false, soLeitura, true, filtro, indice, QString(), QString(),
                                       QString(), this, opcoes))
      return;
  }
  InsereTextoComando(nome);
}
