#include "frmTabEstrutura.h"

#include "EstruturaSchema.h"
#include "TablesSchema.h"
#include "core/Sessao.h"
#include "frmTabelaAno.h"

namespace frmTabEstrutura {

RecordWindowConfig Configuracao(DefinicaoTabelaReferencia d) {
  if (d.semNome == DefinicaoTabelaReferencia{}.semNome)
    d.semNome = QStringLiteral("N/ Definida");
  d.ligacao = Sessao::atual().LigacaoAno;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  TabelaReferencia::TextosTabela(c);
  // The code change looks the new code up among all the records: the card's own code, left in the box, is
  // refused as taken.
  c.comp.codigoProprioRecusado = true;
  return c;
}

void OrdemLista(RecordWindowConfig &c, const QStringList &ordem) {
  const auto poe = [&ordem](GridColumn &g, const QString &chave) {
    if (const int p = int(ordem.indexOf(chave)); p >= 0)
      g.position = p;
  };
  poe(c.codigoLista, c.colunaCodigo);
  for (CampoFicha &f : c.ficha.campos)
    if (f.colunaLista)
      poe(*f.colunaLista, f.coluna);
  for (GridColumn &g : c.colunasExtra)
    poe(g, g.key);
}

void TeclasDaEstrutura(RecordWindowConfig &c) {
  c.comp.enterAbreLinha = false;
  c.comp.enterEmTudo = true;
  c.comp.moveNoDetalheEmQuadro = true;
  c.comp.moveActivosNoDetalhe = true;
  // The employees' tab: its views box on, saved views or none.
  c.comp.vistasDetalheActivas = true;
  // The list's views box stays on the list's bar only while a saved view is chosen in it.
  c.comp.vistasListaPelaEscolha = true;
  // A code found on the card that the list does not hold puts the list on its first row.
  c.comp.codigoForaDaListaNoPrimeiro = true;
  // "Configurar Lista" opens its menu from its arrow only.
  c.comp.menuGrelhaPelaSeta = true;
  // "Grupos" opens its dialog on a grid without rows too.
  frmTabelaAno::GruposSemLinhas(c);
  // A move of the list leaves the search box's text as it was.
  c.comp.moveLimpaPesquisa = false;
  // Escape on the list after the card was left with a changed code is the card's undo: nothing happens.
  c.comp.escapeListaComCodigo = true;
}

void FichaDaEstrutura(RecordWindowConfig &c) {
  c.comp.codigoProprioRecusado = true;
  c.textos.avisaSemEscolha = true;
}

} // namespace frmTabEstrutura
