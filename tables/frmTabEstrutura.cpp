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

void OrdemLista(RecordWindowConfig &c, const QStringList &ordem) {
  const auto poe = [&ordem](GridColumn &g, const QString &chave) {
    if (const int p = int(ordem.indexOf(chave)); p >= 0)
      g.position = p;
  };
  poe(c.codigoLista, c.colunaCodigo);
  for (CampoFicha &f : c.ficha.campos)
    if (f.colunaLista)
      poe(*f.colunaLista, f.coluna);
  for (GridColumn &g : c.colunasExtra) {
    if (g.key == QLatin1String("ControloUser")) {
      g.caption = QStringLiteral("User");
      g.width = 700;
    } else if (g.key == QLatin1String("ControloData")) {
      g.caption = QStringLiteral("Últ. Alteração");
      g.width = 1100;
    }
    poe(g, g.key);
  }
}

} // namespace frmTabEstrutura
