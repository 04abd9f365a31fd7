#include "frm2004Barra.h"

#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

frm2004Barra::frm2004Barra(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frm2004Barra"));
  setWindowTitle(QStringLiteral("Aguarde..."));
  setModal(false);
  m_barra = new QProgressBar(this);
  m_barra->setObjectName(QStringLiteral("barra"));
  m_barra->setRange(0, 100);
  m_barra->setValue(0);
  auto *coluna = new QVBoxLayout(this);
  coluna->addWidget(m_barra);
  // 5100 by 900 twips as designed.
  setFixedSize(340, 60);
}

void frm2004Barra::setVisible(bool visible) {
  if (visible && !m_carregado) {
    m_carregado = true;
    if (!myCaption.trimmed().isEmpty())
      setWindowTitle(myCaption);
  }
  QDialog::setVisible(visible);
}

void frm2004Barra::setTitulo(const QString &titulo) {
  setWindowTitle(titulo);
}

void frm2004Barra::setMaximo(int maximo) {
  // A negative maximum would leave an empty range; the bar keeps its old one.
  if (maximo < 0)
    return;
  m_barra->setRange(0, maximo);
}

void frm2004Barra::Avanca(int n) {
  // A value outside the bar's range is refused by the bar and ignored here:
  // the bar keeps the value it had.
  const qint64 valor = qint64(std::max(m_barra->value(), m_barra->minimum())) + n;
  if (valor >= m_barra->minimum() && valor <= m_barra->maximum())
    m_barra->setValue(int(valor));
  if (isVisible()) {
    // Long operations run without returning to the event loop: paint now.
    m_barra->repaint();
    activateWindow();
  }
}
