#include "frm08GrafProp.h"

#include "core/Sessao.h"
#include "platform/sys/DialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm08GrafProp::frm08GrafProp(cls08GrafProp *lista, QWidget *pai) : QDialog(pai), m_Lista(lista) {
  setObjectName(QStringLiteral("frm08GrafProp"));
  setWindowTitle(QStringLiteral("Propriedades Gráficos v1.1"));
  auto *topo = new QVBoxLayout(this);
  m_titulo = new QLabel(this);
  m_titulo->setObjectName(QStringLiteral("LblTitulo"));
  topo->addWidget(m_titulo);
  auto *f = new QFormLayout;
  m_copyright = new QLineEdit(this);
  m_copyright->setObjectName(QStringLiteral("EcrTxt_0"));
  m_autor = new QLineEdit(this);
  m_autor->setObjectName(QStringLiteral("EcrTxt_1"));
  m_notas = new QPlainTextEdit(this);
  m_notas->setObjectName(QStringLiteral("EcrTxt_2"));
  m_versao = new QComboBox(this);
  m_versao->setObjectName(QStringLiteral("ListVersao"));
  f->addRow(QStringLiteral(" Copyright"), m_copyright);
  f->addRow(QStringLiteral(" Autor "), m_autor);
  f->addRow(QStringLiteral(" Notas "), m_notas);
  f->addRow(QStringLiteral(" Versão"), m_versao);
  topo->addLayout(f);
  m_sql = new QCheckBox(QStringLiteral("Pode Editar o Cmd. SQL"), this);
  m_sql->setObjectName(QStringLiteral("chkSQL"));
  m_edit = new QCheckBox(QStringLiteral("Pode alterar Configuração"), this);
  m_edit->setObjectName(QStringLiteral("chkEdit"));
  topo->addWidget(m_sql);
  topo->addWidget(m_edit);
  auto *botoes = new QDialogButtonBox(this);
  QPushButton *ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OKButton"));
  QPushButton *fechar = botoes->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole);
  fechar->setObjectName(QStringLiteral("CancelButton"));
  topo->addWidget(botoes);
  connect(ok, &QPushButton::clicked, this, [this] {
    bOk = true;
    GuardaPropriedades();
    accept();
  });
  connect(fechar, &QPushButton::clicked, this, [this] {
    bOk = false;
    reject();
  });
  CarregaPropriedades();
}

void frm08GrafProp::CarregaPropriedades() {
  m_versao->clear();
  m_versao->addItem(QStringLiteral("2008"));
  if (!m_Lista)
    return;
  m_titulo->setText(m_Lista->Titulo());
  m_edit->setChecked(m_Lista->Editavel());
  m_sql->setChecked(m_Lista->EditaSQL());
  m_copyright->setText(m_Lista->AutorCopyright());
  m_autor->setText(m_Lista->AutorNome());
  m_notas->setPlainText(m_Lista->Observacoes());
  // A version with no entry of its own shows none and is kept as it was.
  m_versao->setCurrentIndex(m_Lista->VersaoInterna() < m_versao->count() ? m_Lista->VersaoInterna() : -1);
}

void frm08GrafProp::GuardaPropriedades() {
  if (!m_Lista)
    return;
  m_Lista->setAutorCopyright(m_copyright->text());
  m_Lista->setAutorNome(m_autor->text());
  m_Lista->setObservacoes(m_notas->toPlainText());
  m_Lista->setEditavel(m_edit->isChecked());
  m_Lista->setEditaSQL(m_sql->isChecked());
  if (m_versao->currentIndex() >= 0)
    m_Lista->setVersaoInterna(m_versao->currentIndex());
}

void frm08GrafProp::changeEvent(QEvent *event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  QDialog::changeEvent(event);
}
