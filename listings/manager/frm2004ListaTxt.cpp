#include "frm2004ListaTxt.h"

#include "GestorListagens.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/sys/CodePageText.h"
#include "platform/sys/DialogService.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

frm2004ListaTxt::frm2004ListaTxt(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004ListaTxt"));
  setWindowTitle(QStringLiteral("Visualizador para Texto"));
  setModal(true);
  auto *l = new QGridLayout(this);
  m_editor = new QPlainTextEdit(this);
  m_editor->setObjectName(QStringLiteral("Editor"));
  l->addWidget(m_editor, 0, 0, 1, 3);
  auto *importar = new QPushButton(QStringLiteral("Importar SQL(Dos)"), this);
  importar->setObjectName(QStringLiteral("btImportar"));
  importar->setAutoDefault(false);
  connect(importar, &QPushButton::clicked, this, [this] { Importar(); });
  auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  l->addWidget(importar, 1, 0);
  l->setColumnStretch(1, 1);
  l->addWidget(cancel, 1, 2);
  resize(640, 420);
}

bool frm2004ListaTxt::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  return QDialog::event(e);
}

QString frm2004ListaTxt::Texto() const {
  return m_editor->toPlainText();
}

void frm2004ListaTxt::Carrega() {
  QFile f(NomeFile);
  if (!f.open(QIODevice::ReadOnly)) {
    QString m = QStringLiteral("Falha a editar texto.");
    CV2004RotinasBase::MostraErro(m, 0, 0, f.errorString());
    return;
  }
  // The file's code page, the one the SQL editors write it in.
  m_editor->setPlainText(
      CodePageText::decode(f.readAll(), CodePageText::CodePage::Windows1252).remove(QLatin1Char('\r')));
}

void frm2004ListaTxt::Importar(const QString &caminho) {
  QString nome = caminho;
  if (nome.isEmpty()) {
    QString titulo, filtro = QStringLiteral("Ficheiro Texto(*.txt)|*.txt");
    bool soLeitura = false;
    int indice = 1, opcoes = CV2004CommonDlg::OpcoesHabituais;
    if (!CV2004CommonDlg::DialogoAbrir(nome, titulo, true, false, soLeitura, true, filtro, indice, QString(), QString(),
                                       QStringLiteral("*.txt"), this, opcoes))
      return;
  }
  QFile f(nome);
  if (!f.open(QIODevice::ReadOnly)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não foi possível ler o ficheiro %1.").arg(nome), windowTitle(), 2, 0,
                                this);
    return;
  }
  m_editor->setPlainText(GestorListagens::LeTextoSL(f.readAll()).remove(QLatin1Char('\r')));
}
