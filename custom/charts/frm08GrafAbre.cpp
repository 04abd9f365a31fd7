#include "frm08GrafAbre.h"

#include "core/ArrumacaoJanela.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/Sessao.h"
#include "forms/JanelaPrincipal.h"
#include "platform/sys/DialogService.h"
#include "shell/ContextoSessao.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace frm08GrafAbre {

frm08GrafVer::Contexto Contexto() {
  const Sessao &s = Sessao::atual();
  frm08GrafVer::Contexto c;
  c.cadeiaLigacao = s.LigacaoAno;
  c.tempos = {s.TempoLigacao, s.TempoComando};
  c.utilizador = ContextoSessao::Registo().utilizador;
  c.hoje = s.DataTrabalho;
  c.sql.utilizador = c.utilizador;
  c.sql.ligacaoPrincipal = s.LigacaoPrincipal;
  c.sql.tempos = c.tempos;
  c.sql.relogio = s.relogio;
  c.sql.hoje = s.DataTrabalho;
  c.pastaPrograma = s.PastaPrograma();
  return c;
}

frm08GrafVer *Abre(QWidget *dono, int numero, bool editar) {
  QString erro;
  JanelaPrincipal *principal = JanelaPrincipal::atual();
  bool jaMostrou = false;
  frm08GrafVer *w = frm08GrafVer::MostrarGrafico(Contexto(), numero, nullptr, erro, editar, nullptr, &jaMostrou);
  if (!w && jaMostrou)
    return nullptr;
  if (!w) {
    MessageRequest r;
    r.text = erro;
    r.caption = QStringLiteral("Visualizar Gráficos");
    r.kind = 4;
    r.owner = dono;
    DialogService::current().message(r);
    return nullptr;
  }
  QMdiSubWindow *sub = nullptr;
  if (principal) {
    if (auto *area = principal->findChild<QMdiArea *>()) {
      sub = area->addSubWindow(w);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      JanelaPrincipal::AcompanhaJanela(w, QStringLiteral("Gráficos"), w->windowTitle());
    }
  }
  // Neither maximised nor minimised, the viewer stands centred in the main
  // window's area, once its size is settled.
  if (sub)
    ArrumacaoJanela::AoPrimeiroMostrar(sub, [sub] {
      QMdiArea *area = sub->mdiArea();
      if (!area || sub->isMaximized() || sub->isMinimized())
        return;
      const QSize livre = area->viewport()->size() - sub->size();
      sub->move(qMax(0, livre.width() / 2), qMax(0, livre.height() / 2));
    });
  w->show();
  return w;
}

void Instala() {
  CV2004RotinasForms::AbreGrafico() = [](QWidget *dono, int numero) { Abre(dono, numero); };
}

} // namespace frm08GrafAbre
