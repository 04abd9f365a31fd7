#include "PainelValoresAno.h"

#include "Cls2004Ano.h"
#include "RegistoBaseDados.h"
#include "core/RotinasMensagem.h"
#include "forms/ConstrutorFicha.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSpinBox>
#include <QTabWidget>

namespace {

Money dinheiro(const QDoubleSpinBox *c) {
  const auto m = Money::parse(QString::number(c->value(), 'f', c->decimals()));
  return m ? *m : Money::fromDouble(c->value());
}

void somenteLeitura(QDoubleSpinBox *c, bool so) {
  c->setReadOnly(so);
  QPalette p = c->palette();
  p.setColor(QPalette::Base, QColor(Qt::yellow));
  c->setPalette(so ? p : QPalette());
}

} // namespace

PainelValoresAno::PainelValoresAno(RecordWindow &w) {
  setObjectName(QStringLiteral("FrRecibo"));
  setVisible(false);
  auto *g = static_cast<QGridLayout *>(ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, 0)->layout());
  g->addWidget(this, 0, 4, g->rowCount(), 1);
  const int casasLimite = Cls2004Ano::atual().CasasMoeda();
  const auto alterado = [&w] {
    if (w.SeguirAlteracoes())
      w.MarcarFichaAlterada();
  };
  auto *sal = new QTabWidget(this);
  sal->setObjectName(QStringLiteral("EcrSalTab"));
  (new QGridLayout(this))->addWidget(sal);
  auto *recibos = new QWidget;
  recibos->setObjectName(QStringLiteral("frTabSal_0"));
  auto *gr = new QGridLayout(recibos);
  auto *ultimo = m_ultimo = new QSpinBox(recibos);
  ultimo->setObjectName(QStringLiteral("EcrNumRec_0"));
  ultimo->setRange(0, 999999999);
  auto *modelo = m_modelo = new QLineEdit(recibos);
  modelo->setObjectName(QStringLiteral("ModRecibo"));
  modelo->setMaxLength(50); // the width of the configuration's column
  auto *sistema = m_sistema = new QLineEdit(recibos);
  sistema->setObjectName(QStringLiteral("EcrNumRec_1"));
  sistema->setReadOnly(true);
  connect(ultimo, &QSpinBox::valueChanged, this, alterado);
  connect(modelo, &QLineEdit::textChanged, this, alterado);
  const char *const legendas[] = {" Nº do Ult. Recibo do Utilizador", " Modelo de Impressão Recibo",
                                  " Últ.Nº no Sistema"};
  QWidget *const caixas[] = {ultimo, modelo, sistema};
  for (int i = 0; i < 3; ++i) {
    gr->addWidget(new QLabel(QString::fromUtf8(legendas[i])), i, 0);
    gr->addWidget(caixas[i], i, 1);
  }
  gr->setRowStretch(3, 1);
  sal->addTab(recibos, QStringLiteral("RECIBOS"));
  auto *irs = new QWidget;
  irs->setObjectName(QStringLiteral("frTabSal_1"));
  auto *gi = new QGridLayout(irs);
  const struct {
    const char *nome, *legenda, *unidade;
    QDoubleSpinBox **caixa;
  } valores[] = {{"LimiteSS", " Limite Máximo Rem. Mensal Suj. a S.Social", "", &m_limiteSS},
                 {"SalMinimo", " Remuneração mínima garantida", "", &m_salMinimo},
                 {"txIrs", " Sobretaxa de IRS", " %", &m_txIrs},
                 {"vIAS", " IAS", "", &m_ias}};
  int n = 0;
  for (const auto &v : valores) {
    auto *c = *v.caixa = new QDoubleSpinBox(irs);
    c->setObjectName(QString::fromLatin1(v.nome));
    c->setDecimals(qstrcmp(v.nome, "LimiteSS") == 0 ? casasLimite : 2);
    c->setRange(0, 999999999.0);
    c->setGroupSeparatorShown(true);
    gi->addWidget(new QLabel(QString::fromUtf8(v.legenda)), n, 0);
    gi->addWidget(c, n, 1);
    if (*v.unidade)
      gi->addWidget(new QLabel(QString::fromUtf8(v.unidade)), n, 2);
    ++n;
    if (qstrcmp(v.nome, "vIAS") == 0)
      c->setReadOnly(true); // shown only
    else
      connect(c, &QDoubleSpinBox::valueChanged, this, alterado);
  }
  gi->setRowStretch(n, 1);
  sal->addTab(irs, QStringLiteral("IRS/S.SOCIAL"));
}

PainelValoresAno *PainelValoresAno::De(const RecordWindow &w) {
  return w.Parte<PainelValoresAno>();
}

bool PainelValoresAno::Disponivel() {
  return ServicosAno::leValoresRecibo() && ServicosAno::gravaValoresRecibo();
}

void PainelValoresAno::MostraAnoDeTrabalho() {
  setVisible(Disponivel());
  if (!Disponivel())
    return;
  const ServicosAno::ValoresRecibo v = ServicosAno::leValoresRecibo()();
  m_ultimo->setValue(v.UltimoRecibo);
  // A year database that cannot be read is reported, and no number shown for it; the other values still come
  // from the configuration, so that a save writes back what this year holds.
  qint64 maior = 0;
  QString erro;
  if (RegistoBaseDados::UltimoReciboSistema(maior, erro)) {
    m_sistema->setText(QString::number(maior));
  } else {
    m_sistema->clear();
    QString m = QStringLiteral("FALHA AO LER O REGISTO");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
  m_modelo->setText(v.ModeloRecibo);
  m_limiteSS->setValue(v.LimiteMaxSSocial.toDouble());
  m_txIrs->setValue(v.SobreTaxaIRS.toDouble());
  m_salMinimo->setValue(v.SalarioMinimo.toDouble());
  m_ias->setValue(v.IAS.toDouble());
  const bool fixos = Cls2004Ano::atual().Ano().trimmed().toInt() == 2016;
  somenteLeitura(m_salMinimo, fixos);
  somenteLeitura(m_txIrs, fixos);
}

void PainelValoresAno::Dados(RegistoDados &r) const {
  if (isHidden() || !Disponivel())
    return;
  ServicosAno::ValoresRecibo v = ServicosAno::leValoresRecibo()();
  v.UltimoRecibo = m_ultimo->value();
  v.ModeloRecibo = m_modelo->text().trimmed();
  v.LimiteMaxSSocial = dinheiro(m_limiteSS);
  v.SalarioMinimo = dinheiro(m_salMinimo);
  v.SobreTaxaIRS = dinheiro(m_txIrs);
  r.extra.insert(QStringLiteral("ValoresRecibo"), QVariant::fromValue(v));
}
