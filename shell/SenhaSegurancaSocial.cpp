#include "SenhaSegurancaSocial.h"

#include "RecordWindow.h"
#include "core/cls2004Criptar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>

namespace {
QLineEdit *caixa(const RecordWindow &w, int i) {
  return w.findChild<QLineEdit *>(QStringLiteral("EcrSenha_%1").arg(i));
}
QCheckBox *marca(const RecordWindow &w) {
  return w.findChild<QCheckBox *>(QStringLiteral("chkSenha"));
}
} // namespace

SenhaSegurancaSocial::SenhaSegurancaSocial(RecordWindow &w) : QObject(&w), m_janela(w) {
  setObjectName(QStringLiteral("SenhaSegurancaSocial"));
  for (int i = 0; i < 2; ++i) {
    caixa(w, i)->setEnabled(false);
    connect(caixa(w, i), &QLineEdit::textChanged, this, [this] {
      if (m_janela.SeguirAlteracoes())
        m_janela.MarcarFichaAlterada();
      cores();
    });
  }
  connect(marca(w), &QCheckBox::toggled, this, [this](bool on) {
    for (int i = 0; i < 2; ++i)
      caixa(m_janela, i)->setEnabled(on);
  });
}

SenhaSegurancaSocial *SenhaSegurancaSocial::De(const RecordWindow &w) {
  return w.findChild<SenhaSegurancaSocial *>(QStringLiteral("SenhaSegurancaSocial"), Qt::FindDirectChildrenOnly);
}

bool SenhaSegurancaSocial::Marcada() const {
  return marca(m_janela)->isChecked();
}

bool SenhaSegurancaSocial::Iguais() const {
  return caixa(m_janela, 0)->text() == caixa(m_janela, 1)->text();
}

void SenhaSegurancaSocial::cores() {
  for (int i = 0; i < 2; ++i) {
    QPalette p = caixa(m_janela, i)->palette();
    p.setColor(QPalette::Text, Iguais() ? m_janela.palette().color(QPalette::WindowText) : QColor(Qt::red));
    caixa(m_janela, i)->setPalette(p);
  }
}

void SenhaSegurancaSocial::Limpa() {
  const bool antes = m_janela.SeguirAlteracoes();
  m_janela.setSeguirAlteracoes(false);
  marca(m_janela)->setChecked(false);
  for (int i = 0; i < 2; ++i) {
    caixa(m_janela, i)->clear();
    caixa(m_janela, i)->setEnabled(false);
  }
  cores();
  m_janela.setSeguirAlteracoes(antes);
}

QString SenhaSegurancaSocial::Cifrada(QString numeroSS) const {
  if (caixa(m_janela, 0)->text().isEmpty())
    return QString();
  cls2004Criptar cripta;
  cripta.DoEncrypta(caixa(m_janela, 0)->text(), numeroSS.trimmed().remove(QLatin1Char(' ')));
  return cripta.texto();
}
