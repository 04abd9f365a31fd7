#include "frmLogo.h"

#include "platform/grid/LayoutGrid.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
// The themes are drawn, not shipped: a soft diagonal gradient whose hue moves
// with the theme number, so that every theme is told apart at a glance.
QPixmap desenhaFundo(int n, const QSize &tamanho) {
  QPixmap p(tamanho.isEmpty() ? QSize(1, 1) : tamanho);
  QPainter pintor(&p);
  QLinearGradient g(0, 0, p.width(), p.height());
  const int matiz = (n * 360 / frmLogo::NumeroFundos) % 360;
  g.setColorAt(0, QColor::fromHsv(matiz, 40, 250));
  g.setColorAt(1, QColor::fromHsv(matiz, 110, 190));
  pintor.fillRect(p.rect(), g);
  return p;
}
} // namespace

frmLogo::frmLogo(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmLogo"));
  setAutoFillBackground(true);
  for (int n = 1; n <= NumeroFundos; ++n) {
    auto *l = new QLabel(this);
    l->setObjectName(QStringLiteral("Fundo_%1").arg(n));
    l->setScaledContents(true);
    l->hide();
    m_fundos[n - 1] = l;
  }
  auto *caixa = new QVBoxLayout(this);
  caixa->setContentsMargins(40, 30, 40, 30);
  lblTitulo = etiqueta(QStringLiteral("lblTitulo"), 20, true);
  lblVersao = etiqueta(QStringLiteral("lblVersao"), 12, true);
  lblVersao->setStyleSheet(QStringLiteral("color: #b00000;"));
  lblVersao->hide();
  lblAnoSal = etiqueta(QStringLiteral("lblAnoSal"), 28, true);
  lblEmpresa = etiqueta(QStringLiteral("lblEmpresa"), 14, true);
  lblMorada = etiqueta(QStringLiteral("lblMorada"), 11, false);
  lblCPostal = etiqueta(QStringLiteral("lblCPostal"), 11, false);
  lblContribuinte = etiqueta(QStringLiteral("lblContribuinte"), 11, false);
  lblUser = etiqueta(QStringLiteral("lblUser"), 11, false);
  caixa->addWidget(lblTitulo);
  caixa->addWidget(lblVersao);
  caixa->addStretch(1);
  caixa->addWidget(lblAnoSal);
  caixa->addWidget(lblEmpresa);
  caixa->addWidget(lblMorada);
  caixa->addWidget(lblCPostal);
  caixa->addWidget(lblContribuinte);
  caixa->addStretch(1);
  caixa->addWidget(lblUser);
  m_grid = new LayoutGrid(this);
  m_grid->setObjectName(QStringLiteral("GridEX1"));
  m_grid->hide();
}

QLabel *frmLogo::etiqueta(const QString &nome, int tamanho, bool negrito) {
  auto *l = new QLabel(this);
  l->setObjectName(nome);
  QFont f = l->font();
  f.setPointSize(tamanho);
  f.setBold(negrito);
  l->setFont(f);
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

QLabel *frmLogo::fundo(int n) const {
  return n >= 1 && n <= NumeroFundos ? m_fundos[n - 1] : nullptr;
}

void frmLogo::setFundoEcra(int tema) {
  m_fundo = tema;
  Redesenhar();
}

void frmLogo::Redesenhar() {
  for (int n = 1; n <= NumeroFundos; ++n) {
    QLabel *l = m_fundos[n - 1];
    l->setGeometry(rect());
    if (n == m_fundo) {
      l->setPixmap(desenhaFundo(n, size()));
      l->lower();
      l->show();
    } else {
      l->hide();
    }
  }
}

void frmLogo::setAno(const QString &ano) {
  lblAnoSal->setText(ano);
}

void frmLogo::MarcarErro(const QString &texto) {
  lblVersao->setText(texto);
  lblVersao->show();
}

void frmLogo::EscondeErro() {
  lblVersao->hide();
}

void frmLogo::Preenche(const Identidade &dados) {
  lblTitulo->setText(dados.versao);
  lblContribuinte->setText(dados.contribuinte);
  lblCPostal->setText(dados.cpostal);
  lblEmpresa->setText(dados.empresa);
  lblMorada->setText(dados.morada);
  lblUser->setText(dados.utilizador);
  lblAnoSal->setText(dados.ano);
}

void frmLogo::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  Redesenhar();
}
