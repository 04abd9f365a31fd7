#include "frmTabEstrutura.h"

#include "EstruturaSchema.h"
#include "TablesSchema.h"
#include "core/Sessao.h"

namespace frmTabEstrutura {

RecordWindowConfig Configuracao(DefinicaoTabelaReferencia d) {
  d.semNome = QStringLiteral("N/ Definida");
  d.ligacao = Sessao::atual().LigacaoAno;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  TabelaReferencia::TextosTabela(c);
  return c;
}

} // namespace frmTabEstrutura
