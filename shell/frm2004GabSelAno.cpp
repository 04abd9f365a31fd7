#include "frm2004GabSelAno.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "Qvt2004PrincipalRotinas.h"
#include "cls2004ControloAnos.h"
#include "cls2004UserGab.h"
#include "clsMasterLog.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/DuploCliqueLista.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {
const QString kCaption = QStringLiteral("ANOS");
}

frm2004GabSelAno::frm2004GabSelAno(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004GabSelAno"));
  setWindowTitle(kCaption);
  auto *titulo = new QLabel(QStringLiteral("Ano de Processamento"), this);
  ComboAno = new QComboBox(this);
  ComboAno->setObjectName(QStringLiteral("ComboAno"));
  cmdOK = new QPushButton(QStringLiteral("&Confirmar"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setAutoDefault(false);
  cmdCancel = new QPushButton(QStringLiteral("&Cancelar"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  cmdCancel->setAutoDefault(false);
  auto *g = new QGridLayout(this);
  g->addWidget(titulo, 0, 0, 1, 2);
  g->addWidget(ComboAno, 1, 0, 1, 2);
  g->addWidget(cmdOK, 2, 0);
  g->addWidget(cmdCancel, 2, 1);

  ClsAppContexto &ctx = ClsAppContexto::atual();
  const Sessao &s = Sessao::atual();
  m_ligacaoAno = s.LigacaoAno;
  m_operacional = ctx.Operacional();
  Cls2004Ano::atual().GuardaValores();
  cls2004UserGab::atual().GuardaValores();
  QString erro;
  m_cn = DbConnection::open(s.LigacaoPrincipal, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!m_cn) {
    QString msg = QStringLiteral("FALHA AO LIGAR À BASE DE DADOS PRINCIPAL");
    CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
  }
  m_log = std::make_unique<clsMasterLog>();
  m_log->setAdoCn(m_cn.get());
  m_anos = std::make_unique<cls2004ControloAnos>();
  m_anos->setAdoCn(m_cn.get());
  m_anos->setAno(&Cls2004Ano::atual());
  m_anos->setUser(&cls2004UserGab::atual());
  m_anos->setComboAno(ComboAno);
  m_anos->setEmpresaID(ctx.EmpresaID());
  if (m_cn)
    m_anos->InicializarCombo();
  connect(cmdOK, &QPushButton::clicked, this, &frm2004GabSelAno::confirmar);
  // A double click on an entry of the year list confirms it as the button does.
  DuploCliqueLista(ComboAno, [this] { confirmar(); });
  connect(cmdCancel, &QPushButton::clicked, this, &frm2004GabSelAno::cancelar);
}

frm2004GabSelAno::~frm2004GabSelAno() = default;

void frm2004GabSelAno::confirmar() {
  if (!m_cn)
    return;
  if (!m_anos->AnoValido()) {
    CV2004RotinasBase::Mensagem(m_anos->MsgErro(), kCaption, 1, 0, this);
    cls2004UserGab::atual().ReporValores();
    Cls2004Ano::atual().ReporValores();
    m_anos->setEmpresaID(ClsAppContexto::atual().EmpresaID());
    // Back on the year in use, connected again.
    m_anos->InicializarCombo();
    if (!m_anos->AnoValido()) {
      Sessao::atual().LigacaoAno = m_ligacaoAno;
      ClsAppContexto::atual().setOperacional(m_operacional);
      ClsAppContexto::atual().setAppLigacao(m_operacional);
    }
    return;
  }
  if (Qvt2004Principal::VerificaVersaoBD())
    CV2004RotinasBase::Mensagem(QStringLiteral("TEM DE ACTUALIZAR BASE DE DADOS"), kCaption, 1, 0, this);
  m_log->LogUserIN(cls2004UserGab::atual().UserID(), ClsAppContexto::atual().EmpresaID(), Cls2004Ano::atual().Ano());
  m_bOk = true;
  accept();
}

void frm2004GabSelAno::cancelar() {
  cls2004UserGab::atual().ReporValores();
  Cls2004Ano::atual().ReporValores();
  Sessao::atual().LigacaoAno = m_ligacaoAno;
  ClsAppContexto::atual().setOperacional(m_operacional);
  m_bOk = false;
  reject();
}
