#include "frmEditRecibo.h"

#include "TiposRecibo.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Editar Recibos");
constexpr int kDireito = 13;
const QString kFormato = QStringLiteral("#,##0.00");
} // namespace

frmEditRecibo::frmEditRecibo(QWidget *parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmEditRecibo"));
  setWindowTitle(kTitulo);
  setAttribute(Qt::WA_DeleteOnClose);
  const Sessao &s = Sessao::atual();
  QString erro;
  m_cn = DbConnection::open(s.LigacaoAno, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!m_cn) {
    QString m = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
  auto *v = new QVBoxLayout(this);
  auto *cima = new QHBoxLayout;
  cima->addWidget(new QLabel(QStringLiteral(" Recibo Nº :"), this));
  EcrNumero = new QLineEdit(this);
  EcrNumero->setObjectName(QStringLiteral("EcrNumero"));
  EcrNumero->setValidator(new QIntValidator(1, 999999999, EcrNumero));
  cima->addWidget(EcrNumero);
  botaoLer = new QPushButton(QStringLiteral("&Ler"), this);
  botaoLer->setObjectName(QStringLiteral("botaoLer"));
  cima->addWidget(botaoLer);
  cima->addStretch(1);
  v->addLayout(cima);
  lblFuncionario = new QLabel(this);
  lblFuncionario->setObjectName(QStringLiteral("lblFuncionario"));
  lblEstado = new QLabel(this);
  lblEstado->setObjectName(QStringLiteral("lblEstado"));
  v->addWidget(lblFuncionario);
  v->addWidget(lblEstado);
  auto *quadro = new QGroupBox(QStringLiteral("Totais do Recibo"), this);
  auto *g = new QGridLayout(quadro);
  for (int i = 0; i < TotaisRecibo::Colunas().size(); ++i) {
    g->addWidget(new QLabel(TotaisRecibo::Legendas().at(i), quadro), i / 3 * 2, i % 3);
    auto *e = new QLineEdit(quadro);
    e->setObjectName(QStringLiteral("EcrValor_%1").arg(i));
    e->setAlignment(Qt::AlignRight);
    g->addWidget(e, i / 3 * 2 + 1, i % 3);
    EcrValor << e;
  }
  v->addWidget(quadro, 1);
  auto *baixo = new QHBoxLayout;
  baixo->addStretch(1);
  botaoGravar = new QPushButton(QStringLiteral("&Gravar"), this);
  botaoGravar->setObjectName(QStringLiteral("botao_0"));
  botaoFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  botaoFechar->setObjectName(QStringLiteral("botao_1"));
  baixo->addWidget(botaoGravar);
  baixo->addWidget(botaoFechar);
  v->addLayout(baixo);
  connect(botaoLer, &QPushButton::clicked, this, &frmEditRecibo::LeRecibo);
  connect(EcrNumero, &QLineEdit::returnPressed, this, &frmEditRecibo::LeRecibo);
  connect(botaoGravar, &QPushButton::clicked, this, &frmEditRecibo::Grava);
  connect(botaoFechar, &QPushButton::clicked, this, &QWidget::close);
  limpa();
}

frmEditRecibo::~frmEditRecibo() = default;

void frmEditRecibo::Regista() {
  RegistoJanelas::regista(QStringLiteral("frmEditRecibo"), [](QWidget *pai) -> QWidget * {
    auto *w = new frmEditRecibo(pai);
    return w;
  });
}

void frmEditRecibo::limpa() {
  m_totais = TotaisRecibo::Totais();
  lblFuncionario->clear();
  lblEstado->clear();
  for (QLineEdit *e : EcrValor) {
    e->clear();
    e->setEnabled(false);
  }
  botaoGravar->setEnabled(false);
}

bool frmEditRecibo::LeRecibo() {
  limpa();
  if (!m_cn)
    return false;
  const int numero = EcrNumero->text().trimmed().toInt();
  if (numero <= 0)
    return false;
  QString erro;
  if (!TotaisRecibo::Le(*m_cn, numero, m_totais, erro)) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 1, 0, this);
    return false;
  }
  lblFuncionario->setText(QStringLiteral("Funcionário : %1 - %2").arg(m_totais.codPessoa, m_totais.nomePessoa));
  lblEstado->setText(QStringLiteral("Estado : %1").arg(TiposRecibo::descricaoEstado(m_totais.estado)));
  for (int i = 0; i < EcrValor.size(); ++i) {
    EcrValor[i]->setText(CV2004RotinasBase::FormataNumero(m_totais.valores.value(i), kFormato));
    EcrValor[i]->setEnabled(true);
  }
  botaoGravar->setEnabled(true);
  return true;
}

bool frmEditRecibo::Grava() {
  if (!m_cn || m_totais.idRecibo <= 0)
    return false;
  if (!RegistoJanelas::factos().Autoriza(kDireito)) {
    CV2004RotinasBase::Mensagem(RegistoJanelas::TextoSemPermissao(), kTitulo, 4, 0, this);
    return false;
  }
  TotaisRecibo::Totais t = m_totais;
  for (int i = 0; i < EcrValor.size(); ++i) {
    QString texto = EcrValor.at(i)->text().trimmed().remove(QLatin1Char(' '));
    if (texto.contains(QLatin1Char(',')))
      texto = texto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<Money> v = texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
    if (!v) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Recibo n.º %1: o valor de \"%2\" não é um número válido.")
                                      .arg(t.numero)
                                      .arg(TotaisRecibo::Legendas().at(i)),
                                  kTitulo, 1, 0, this);
      EcrValor.at(i)->setFocus();
      return false;
    }
    t.valores[i] = *v;
  }
  QString erro;
  if (!TotaisRecibo::Grava(*m_cn, t, erro)) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4, 0, this);
    return false;
  }
  m_totais = t;
  CV2004RotinasBase::Mensagem(QStringLiteral("Totais do recibo n.º %1 gravados.").arg(t.numero), kTitulo, 1, 0, this);
  return true;
}
