#include "frmTabelaAno.h"

#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"

#include <QComboBox>

namespace frmTabelaAno {

void ComoTabelaDoAno(RecordWindowConfig &c) {
  c.comp.enterAbreLinha = false;
  c.comp.letraProcuraCodigo = false;
  for (DetalheFicha &d : c.detalhes)
    d.lerAoMostrar = true;
}

void GruposSemLinhas(RecordWindowConfig &c) {
  c.preparaJanela += [](RecordWindow &w) { w.Lista()->gruposSemLinhas = true; };
  c.fichaFeita += [](RecordWindow &w) {
    for (int i = 0; i < w.Config().detalhes.size(); ++i)
      if (GrelhaDetalhe *g = w.Detalhe(i))
        g->gruposSemLinhas = true;
  };
}

void ComoTabelaDaSegSocial(RecordWindowConfig &c) {
  ComoTabelaDoAno(c);
  c.comp.movePerguntaPerda = false;
  c.comp.pesquisaPerguntaPerda = false;
  c.comp.deletePeloBotaoFicha = true;
  c.comp.codigoProprioRecusado = true;
  c.comp.vistasDetalheActivas = true;
  // Each activation makes the program's own help file the current one; "Operações na Grelha" opens its menu
  // from its arrow only; Escape on the card runs its rule as the key goes down and again as its character arrives.
  c.comp.ajudaPrograma = true;
  c.comp.menuGrelhaPelaSeta = true;
  c.comp.escapeDuasVezes = true;
  // Printed while no saved view gives its titles: the list under the window's
  // title at the left; a detail list under the record's code and designation
  // at the left, the window's title in the other place.
  c.cabecalho3Lista = c.titulo;
  c.cabecalho1Lista = QString();
  for (DetalheFicha &d : c.detalhes)
    if (d.cabecalho1.isEmpty() && d.cabecalho3.isEmpty()) {
      d.cabecalho1 = c.titulo;
      d.cabecalho3 = RecordWindow::CabecalhoDetalhe();
    }
  // The saved views' chooser stands over the bar's placeholder, which has no tip.
  c.preparaJanela += [](RecordWindow &w) {
    if (QComboBox *vistas = w.Vistas())
      vistas->setToolTip(QString());
  };
}

void ComoTabelaDeLugares(RecordWindowConfig &c) {
  ComoTabelaDoAno(c);
  c.comp.moveNoDetalheEmQuadro = true;
  c.comp.codigoForaDaListaNoPrimeiro = true;
  c.comp.pesquisaPerguntaPerda = false;
  c.comp.codigoProprioRecusado = true;
  c.comp.vistasDetalheActivas = true;
  // Escape on the card runs its rule once as the key goes down and again as its character arrives.
  c.comp.escapeDuasVezes = true;
  // Each activation makes the program's own help file the current one.
  c.comp.ajudaPrograma = true;
}

void EliminaLimpaPelaChave(RecordWindowConfig &c, RegistoEmUso::VerificacaoChave porChave) {
  c.comp.eliminaLimpaPelaChave = true;
  // A delete of no code names its record by the key alone.
  c.podeEliminar = [verifica = c.podeEliminar, porChave = std::move(porChave)](
                       DbConnection &cn, const ContextoRegisto &ctx, const QString &codigo, QString &motivo) {
    if (codigo.isEmpty() && ctx.idEliminar.isValid() && !ctx.idEliminar.isNull())
      return porChave(cn, ctx.idEliminar, motivo);
    return !verifica || verifica(cn, ctx, codigo, motivo);
  };
}

void EliminaLimpaPelaChave(RecordWindowConfig &c, const QList<ReferenciaRegisto> &por) {
  EliminaLimpaPelaChave(
      c, RegistoEmUso::ReferidoPelaChave(c.tabela, c.colunaId, c.colunaCodigo, por, RegistoEmUso::TextoEmUso()));
}

RecordStoreConfig::PassoEliminacao EmUsoPelaChave(const RecordWindowConfig &c, RegistoEmUso::Verificacao porCodigo,
                                                  const QList<ReferenciaRegisto> &por) {
  return [porCodigo = std::move(porCodigo),
          porChave = RegistoEmUso::ReferidoPelaChave(c.tabela, c.colunaId, c.colunaCodigo, por)](
             DbConnection &cn, const ContextoRegisto &ctx, const QString &codigo, QString &motivo) {
    if (ctx.idEliminar.isValid() && !ctx.idEliminar.isNull())
      return porChave(cn, ctx.idEliminar, motivo);
    return porCodigo(cn, codigo, motivo);
  };
}

void ComoTabelaDeCodigos(RecordWindowConfig &c) {
  c.mudancaCodigo = MudancaCodigo::Todos;
  c.comp.enterAbreLinha = false;
  c.comp.letraProcuraCodigo = true;
  c.comp.letraCodigoAPartir = true;
  c.comp.releLinhaClicada = true;
}

} // namespace frmTabelaAno
