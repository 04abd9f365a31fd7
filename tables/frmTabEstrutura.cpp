#include "frmTabEstrutura.h"

#include "EstruturaSchema.h"
#include "TablesSchema.h"
#include "core/Sessao.h"

namespace frmTabEstrutura {

RecordWindowConfig Configuracao(DefinicaoTabelaReferencia d) {
  d.semNome = QStringLiteral("N/ Definida");
  d.ligacao = Sessao::atual().LigacaoAno;
  return TabelaReferencia::Configuracao(d);
}

} // namespace frmTabEstrutura
