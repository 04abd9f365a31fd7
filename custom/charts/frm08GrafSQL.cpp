#include "frm08GrafSQL.h"

#include "RegistoGraficos.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "listings/cls2004ListaProp.h"
#include "listings/manager/frm2004ListaBloqueio.h"
#include "platform/sys/DialogService.h"

#include <QEvent>
#include <QTabWidget>

namespace {

// The editor's record: the chart's command, and a password that only makes
// the lock show (the chart checks its own).
cls2004ListaProp *comandoDe(const cls08GrafProp &g) {
  auto *p = new cls2004ListaProp;
  p->setcmdSQL(g.cmdSQL());
  if (g.TemSenha() || !g.EditaSQL())
    p->setSenha(QStringLiteral("-"));
  return p;
}

} // namespace

frm08GrafSQL::frm08GrafSQL(cls08GrafProp *grafico, const QString &ligacaoAno, QWidget *parent)
    : frm2004ListaEscSQL(comandoDe(*grafico), ligacaoAno, true, Para::Grafico, parent), myGrafico(grafico) {
  m_comando.reset(myLista);
  setObjectName(QStringLiteral("frm08GrafSQL"));
  // The chart's editor names its pages and takes its help as its own.
  Pastas()->setTabText(0, QString::fromUtf8("EDIÇÃO DE COMANDOS"));
  Pastas()->setTabText(1, QStringLiteral("ANALIZAR TABELAS"));
  topicoJanela(10011);
  // Only the chart's password opens the lock; with none (editing not
  // allowed), nothing does.
  Bloqueio()->confere = [this](const QString &escrita) {
    return myGrafico->TemSenha() && myGrafico->VerificaSenha(escrita);
  };
  Bloqueio()->altera = [this](const QString &nova) { myGrafico->setSenha(nova); };
  connect(this, &QDialog::accepted, this, [this] { myGrafico->setcmdSQL(m_comando->cmdSQL()); });
}

frm08GrafSQL::~frm08GrafSQL() {
  myLista = nullptr;
}

bool frm08GrafSQL::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  return frm2004ListaEscSQL::event(e);
}

bool frm08GrafSQL::Edita(cls08GrafProp &grafico, const QString &ligacaoAno, QWidget *dono) {
  frm08GrafSQL janela(&grafico, ligacaoAno, dono);
  janela.exec();
  return janela.bOk;
}
