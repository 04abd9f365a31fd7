#include "frmActEuro.h"

#include "ConversaoEuro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Conversão Euro");
}

frmActEuro::frmActEuro(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmActEuro"));
  setWindowTitle(kCaption);
  auto *l = new QVBoxLayout(this);
  auto *titulo = new QLabel(QStringLiteral("CONVERSÃO EURO"), this);
  titulo->setObjectName(QStringLiteral("Label1"));
  l->addWidget(titulo);
  // The tables of a run: all of them, always (the conversion is one whole),
  // so their boxes show ticked and cannot be unticked.
  int i = 0;
  for (const char *tabela :
       {"Códigos Remuneração ", "Descontos", "Funcionário", "Linhas Recibo", "Recibos", "Reclassificado",
        "Remunerações Recibos Reclassificados", "Remunerações", "Resumo Recibo"}) {
    auto *c = new QCheckBox(QString::fromUtf8(tabela), this);
    c->setObjectName(QStringLiteral("EcrFlag_%1").arg(i++));
    c->setChecked(true);
    c->setEnabled(false);
    l->addWidget(c);
  }
  EcrFlag9 = new QCheckBox(QStringLiteral("Linhas Tabela IRS (isolada)"), this);
  EcrFlag9->setObjectName(QStringLiteral("EcrFlag_9"));
  l->addWidget(EcrFlag9);
  auto *teclas = new QHBoxLayout;
  Botao = new QPushButton(QStringLiteral("&Converter EUROS"), this);
  Botao->setObjectName(QStringLiteral("Botao"));
  btIRS = new QPushButton(QStringLiteral("Converter T.IRS"), this);
  btIRS->setObjectName(QStringLiteral("btIRS"));
  teclas->addWidget(Botao);
  teclas->addWidget(btIRS);
  l->addLayout(teclas);
  connect(Botao, &QPushButton::clicked, this, [this] { ConverteEuros(); });
  connect(btIRS, &QPushButton::clicked, this, [this] { ConverteLinhasTabIRS(); });
}

frmActEuro::~frmActEuro() = default;

void frmActEuro::Regista() {
  RegistoJanelas::regista(QStringLiteral("frmActEuro"), [](QWidget *pai) -> QWidget * { return new frmActEuro(pai); });
}

DbConnection *frmActEuro::ligacao() {
  if (AdoCn)
    return AdoCn;
  if (!m_cn) {
    QString erro;
    m_cn = DbConnection::open(Sessao::atual().LigacaoAno, DbTimeouts{120, 120}, &erro);
    if (!m_cn)
      CV2004RotinasBase::Mensagem(erro, kCaption, 4, 0, this);
  }
  return m_cn.get();
}

bool frmActEuro::autorizado() {
  if (Direitos::cumpre(Direitos::Exigencia{.supervisor = true}, RegistoJanelas::factos()))
    return true;
  CV2004RotinasBase::Mensagem(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"), kCaption, 1, 0, this);
  return false;
}

bool frmActEuro::ConverteLinhasTabIRS() {
  if (!autorizado())
    return false;
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  QString erro;
  const bool ok = ConversaoEuro::executaIRS(*cn, erro);
  if (ok)
    CV2004RotinasBase::Mensagem(QStringLiteral("Tabela de IRS Convertida Com sucesso"), kCaption, 1, 0, this);
  else
    CV2004RotinasBase::Mensagem(QStringLiteral("Falha ao Converter Tabela de IRS\r") + erro, kCaption, 1, 0, this);
  return ok;
}

bool frmActEuro::ConverteEuros() {
  if (!autorizado())
    return false;
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  QString erro;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = ConversaoEuro::executa(*cn, EcrFlag9->isChecked(), erro);
  QApplication::restoreOverrideCursor();
  if (ok)
    CV2004RotinasBase::Mensagem(QStringLiteral("CONVERSÃO PARA EURO CONCLUIDA COM SUCESSO"), kCaption, 1, 0, this);
  else
    CV2004RotinasBase::Mensagem(QStringLiteral("FALHAS AO EFECTUAR A CONVERSÃO PARA EURO\r") + erro, kCaption, 1, 0,
                                this);
  return ok;
}
