#include "frmTab06CAE.h"

#include "OficiaisSchema.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmListaOficial.h"

namespace frmTab06CAE {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.fichaCodigos = true;
  d.listagemLista = 20086; // all the records
  d.listagemFicha = 20586; // the record's card
  d.tabela = QStringLiteral("TabCAE");
  d.colunaId = QStringLiteral("IdCAE");
  d.colunaCodigo = QStringLiteral("CodCAE");
  d.colunaNome = QStringLiteral("DescCAE");
  d.colunaActivo = QStringLiteral("ActCAE");
  d.legendaActivo = QStringLiteral("Activo (em vigor)");
  d.titulo = QStringLiteral("CAE - Rev. 2.1");
  d.tituloLista = QStringLiteral("Lista de CAE (Rev. 2.1)");
  d.descricaoCodigo = QStringLiteral("Código do CAE");
  d.descricaoNome = QStringLiteral("Designação do CAE");
  d.semNome = QStringLiteral("N/P");
  d.formVistas = 2512;
  d.direito = DireitoCAE;
  d.ligacao = Sessao::atual().LigacaoAno;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.tituloFicha = QStringLiteral("CAE");
  c.larguraMinima = 8850;
  c.alturaMinima = 5025;
  c.codigoLista.groupPrefix = QStringLiteral("CAE: ");
  TabelaReferencia::Designacao(c).caption = QStringLiteral("Designação do CAE");
  c.cabecalho1Lista = QStringLiteral("\r") + d.tituloLista;
  c.cabecalho3Lista = QStringLiteral("CAE");

  // The establishments hold the code itself.
  const QList<ReferenciaRegisto> estabelecimentos{
      {QStringLiteral("Estabelecimento"), QStringLiteral("CAEEstabelecimento")}};
  frmListaOficial::CodigosOficiais(c, d, estabelecimentos);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTab06CAE
