#include "CaixaHora.h"

#include "SegueActivo.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTime>
#include <QTimeEdit>

CaixaHora::CaixaHora(const QString &nomeHora, const QString &nomeMarca, QWidget *pai) : QWidget(pai) {
  auto *h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  m_marca = new QCheckBox(this);
  m_marca->setObjectName(nomeMarca);
  m_hora = new QTimeEdit(this);
  m_hora->setObjectName(nomeHora);
  m_hora->setDisplayFormat(QStringLiteral("HH:mm"));
  m_hora->setEnabled(false);
  h->addWidget(m_marca);
  h->addWidget(m_hora, 1);
  setFocusProxy(m_marca);
  QWidget::setTabOrder(m_marca, m_hora);
  connect(m_marca, &QCheckBox::toggled, this, [this](bool marcada) {
    m_hora->setEnabled(marcada);
    if (!m_aPor)
      emit alterada();
  });
  connect(m_hora, &QTimeEdit::timeChanged, this, [this] {
    if (!m_aPor)
      emit alterada();
  });
}

void CaixaHora::poe(const QString &texto) {
  const QString t = texto.trimmed();
  const QTime h(t.left(2).toInt(), t.mid(3, 2).toInt());
  m_aPor = true;
  m_marca->setChecked(!t.isEmpty());
  m_hora->setTime(!t.isEmpty() && h.isValid() ? h : QTime(0, 0));
  m_hora->setEnabled(!t.isEmpty());
  m_aPor = false;
}

QString CaixaHora::texto() const {
  return m_marca->isChecked() ? m_hora->time().toString(QStringLiteral("HH:mm")) : QString();
}

CaixaHora *CaixaHora::EmVezDe(QLineEdit *texto, const QString &nomeHora, const QString &nomeMarca) {
  QWidget *pai = texto->parentWidget();
  auto *caixa = new CaixaHora(nomeHora, nomeMarca, pai);
  if (auto *g = qobject_cast<QGridLayout *>(pai ? pai->layout() : nullptr)) {
    int linha = 0, coluna = 0, linhas = 1, colunas = 1;
    g->getItemPosition(g->indexOf(texto), &linha, &coluna, &linhas, &colunas);
    g->addWidget(caixa, linha, coluna, linhas, colunas);
  }
  caixa->m_texto = texto;
  texto->hide();
  texto->installEventFilter(caixa);
  SegueActivo(texto, caixa);
  QWidget::setTabOrder(texto, caixa->marca());
  QWidget::setTabOrder(caixa->marca(), caixa->hora());
  caixa->poe(texto->text());
  connect(texto, &QLineEdit::textChanged, caixa, [texto, caixa] {
    if (texto->text() != caixa->texto())
      caixa->poe(texto->text());
  });
  connect(caixa, &CaixaHora::alterada, texto, [texto, caixa] { texto->setText(caixa->texto()); });
  return caixa;
}

bool CaixaHora::eventFilter(QObject *o, QEvent *ev) {
  // The card showing its fields leaves the stored text behind the box.
  if (o == m_texto && ev->type() == QEvent::Show)
    m_texto->hide();
  return QWidget::eventFilter(o, ev);
}
