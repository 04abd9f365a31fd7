#include "SenhaSegurancaSocial.h"

#include "core/Segredos.h"
#include "forms/RecordWindow.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>

SenhaSegurancaSocial::SenhaSegurancaSocial(RecordWindow &w, Controlo<QCheckBox> marca, Controlo<QLineEdit> senha0,
                                           Controlo<QLineEdit> senha1)
    : QObject(&w), m_janela(w), m_marca(marca.em(w)), m_caixa{senha0.em(w), senha1.em(w)} {
  setObjectName(QStringLiteral("SenhaSegurancaSocial"));
  for (int i = 0; i < 2; ++i) {
    m_caixa[i]->setEnabled(false);
    connect(m_caixa[i], &QLineEdit::textChanged, this, [this] {
      if (m_janela.SeguirAlteracoes())
        m_janela.MarcarFichaAlterada();
      cores();
    });
  }
  connect(m_marca, &QCheckBox::toggled, this, [this](bool on) {
    for (int i = 0; i < 2; ++i)
      m_caixa[i]->setEnabled(on);
  });
}

SenhaSegurancaSocial *SenhaSegurancaSocial::De(const RecordWindow &w) {
  return w.Parte<SenhaSegurancaSocial>();
}

bool SenhaSegurancaSocial::Marcada() const {
  return m_marca->isChecked();
}

bool SenhaSegurancaSocial::Iguais() const {
  return m_caixa[0]->text() == m_caixa[1]->text();
}

void SenhaSegurancaSocial::cores() {
  for (int i = 0; i < 2; ++i) {
    QPalette p = m_caixa[i]->palette();
    p.setColor(QPalette::Text, Iguais() ? m_janela.palette().color(QPalette::WindowText) : QColor(Qt::red));
    m_caixa[i]->setPalette(p);
  }
}

void SenhaSegurancaSocial::Limpa() {
  const bool antes = m_janela.SeguirAlteracoes();
  m_janela.setSeguirAlteracoes(false);
  m_marca->setChecked(false);
  for (int i = 0; i < 2; ++i) {
    m_caixa[i]->clear();
    m_caixa[i]->setEnabled(false);
  }
  cores();
  m_janela.setSeguirAlteracoes(antes);
}

// Blanks around the password are not part of it: one of blanks only is no password (empty text).
QString SenhaSegurancaSocial::Selada() const {
  return Segredos::Sela(m_caixa[0]->text().trimmed());
}
