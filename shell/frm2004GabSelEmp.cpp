#include "frm2004GabSelEmp.h"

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
#include "platform/widgets/cls2004Keyboard.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>

namespace {
const QString kCaption = QStringLiteral("EMPRESAS");
}

frm2004GabSelEmp::frm2004GabSelEmp(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004GabSelEmp"));
  setWindowTitle(kCaption);
  auto *titulo = new QLabel(QStringLiteral("Selecionar Empresa"), this);
  ComboEmp = new QComboBox(this);
  ComboEmp->setObjectName(QStringLiteral("ComboEmp"));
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
  g->addWidget(new QLabel(QStringLiteral("Empresa :"), this), 1, 0);
  g->addWidget(ComboEmp, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Ano :"), this), 2, 0);
  g->addWidget(ComboAno, 2, 1);
  g->addWidget(cmdOK, 3, 0);
  g->addWidget(cmdCancel, 3, 1);
  cls2004Keyboard::EnterComoTab(this);

  // The context as it stands: Cancel puts it back.
  ClsAppContexto &ctx = ClsAppContexto::atual();
  const Sessao &s = Sessao::atual();
  m_ligacaoAno = s.LigacaoAno;
  m_operacional = ctx.Operacional();
  m_appLigacao = ctx.AppLigacao();
  m_empresaID = ctx.EmpresaID();
  Cls2004Ano::atual().GuardaValores();
  cls2004UserGab::atual().GuardaValores();

  QString erro;
  m_cn = DbConnection::open(s.LigacaoPrincipal, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  m_log = std::make_unique<clsMasterLog>();
  m_log->setAdoCn(m_cn.get());
  m_anos = std::make_unique<cls2004ControloAnos>();
  m_anos->setAdoCn(m_cn.get());
  m_anos->setAno(&Cls2004Ano::atual());
  m_anos->setUser(&cls2004UserGab::atual());
  m_anos->setComboAno(ComboAno);
  if (m_cn) {
    QSqlQuery q;
    if (m_cn->query(q, QStringLiteral("SELECT IdEmp, CodEmp, NomeEmp FROM Empresas WHERE ActivaEmp = 1 ORDER BY "
                                      "CodEmp")))
      while (q.next())
        ComboEmp->addItem(q.value(1).toString().trimmed() + QStringLiteral("  ") + q.value(2).toString().trimmed(),
                          q.value(0).toInt());
  } else {
    QString msg = QStringLiteral("FALHA AO LIGAR À BASE DE DADOS PRINCIPAL");
    CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
  }
  ComboEmp->setCurrentIndex(-1);
  if (ctx.Operacional()) {
    const int i = ComboEmp->findData(ctx.EmpresaID());
    ComboEmp->setCurrentIndex(i);
    m_anos->setEmpresaID(i < 0 ? 0 : ComboEmp->currentData().toInt());
    m_anos->InicializarCombo();
  } else if (ComboEmp->count() > 0) {
    // No company in use: the first row of the list is offered.
    ComboEmp->setCurrentIndex(0);
    m_anos->setEmpresaID(ComboEmp->currentData().toInt());
    m_anos->InicializarCombo();
  }
  connect(ComboEmp, &QComboBox::currentIndexChanged, this, &frm2004GabSelEmp::empresaMudou);
  connect(cmdOK, &QPushButton::clicked, this, &frm2004GabSelEmp::confirmar);
  // A double click on an entry of the year list confirms it as the button does.
  DuploCliqueLista(ComboAno, [this] { confirmar(); });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  m_bOk = false;
}

frm2004GabSelEmp::~frm2004GabSelEmp() = default;

void frm2004GabSelEmp::empresaMudou() {
  m_anos->setEmpresaID(ComboEmp->currentIndex() < 0 ? 0 : ComboEmp->currentData().toInt());
  m_anos->InicializarCombo();
}

void frm2004GabSelEmp::confirmar() {
  if (!m_cn)
    return;
  ClsAppContexto &ctx = ClsAppContexto::atual();
  ctx.setOperacional(m_anos->CarregaInfoEmpresa());
  // A refused choice keeps the dialog open on what was tried; Cancel puts the context back.
  if (!m_anos->AnoValido()) {
    CV2004RotinasBase::Mensagem(m_anos->MsgErro(), kCaption, 1, 0, this);
    return;
  }
  ctx.setEmpresaID(m_anos->EmpresaID());
  cls2004UserGab &u = cls2004UserGab::atual();
  if (!u.LoadAutorizacoes(ctx.EmpresaID())) {
    CV2004RotinasBase::Mensagem(QStringLiteral("UTILIZADOR SEM AUTORIZAÇÃO DE ACCESSO"), kCaption, 1, 0, this);
    return;
  }
  if (Qvt2004Principal::VerificaVersaoBD())
    CV2004RotinasBase::Mensagem(QStringLiteral("TEM DE ACTUALIZAR BASE DE DADOS"), kCaption, 1, 0, this);
  m_log->LogUserIN(u.UserID(), ctx.EmpresaID(), Cls2004Ano::atual().Ano());
  m_bOk = true;
  accept();
}

void frm2004GabSelEmp::repoe() {
  ClsAppContexto &ctx = ClsAppContexto::atual();
  if (m_cn) {
    const qint32 escolhida = m_anos->EmpresaID();
    m_anos->setEmpresaID(m_empresaID);
    m_anos->CarregaInfoEmpresa();
    m_anos->setEmpresaID(escolhida);
  }
  ctx.setEmpresaID(m_empresaID);
  Cls2004Ano::atual().ReporValores();
  cls2004UserGab::atual().ReporValores();
  Sessao::atual().LigacaoAno = m_ligacaoAno;
  ctx.setOperacional(m_operacional);
  ctx.setAppLigacao(m_appLigacao);
}

void frm2004GabSelEmp::reject() {
  repoe();
  m_bOk = false;
  QDialog::reject();
}
