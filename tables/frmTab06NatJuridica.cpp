#include "frmTab06NatJuridica.h"

#include "OficiaisSchema.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmListaOficial.h"
#include "frmTabelaAno.h"

namespace frmTab06NatJuridica {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.fichaCodigos = true;
  d.tabela = QStringLiteral("NatJuridica");
  d.colunaId = QStringLiteral("IdNatJ");
  d.colunaCodigo = QStringLiteral("CodNatJ");
  d.colunaNome = QStringLiteral("DescNatJ");
  d.legendaNome = QStringLiteral("Descrição :");
  d.titulo = QStringLiteral("Natureza Jurídica");
  d.tituloLista = QStringLiteral("Lista de Naturezas Jurídicas");
  d.descricaoCodigo = QStringLiteral("Código da Natureza Jurídica");
  d.descricaoNome = QStringLiteral("Designação da Natureza Jurídica");
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = 1222;
  d.direito = DireitoNatJuridica;
  d.registoVazioNaDataTrabalho = true;
  d.ligacao = Sessao::atual().LigacaoAno;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // The code change looks the new code up among all the records: the card's own code, left in the box, is
  // refused as taken.
  c.comp.codigoProprioRecusado = true;
  frmTabelaAno::ComoTabelaDeCodigos(c);
  // The last change's user: its header centred over values on the left.
  for (GridColumn &g : c.colunasExtra)
    if (g.key == QLatin1String("ControloUser"))
      g.headerAlignment = GridAlignment::Centre;
  c.larguraMinima = 8850;
  c.alturaMinima = 5025;
  c.cabecalho1Lista = QStringLiteral("\r") + d.titulo;
  c.cabecalho3Lista = QStringLiteral("TABELAS");
  // Leaving a changed card asks OK or Cancel under a stop, a delete OK or Cancel under the exclamation sign.
  c.comp.perdaOkCancelar = true;
  // A text is shown as stored ("´" where "'" was typed); F10 proposes no code;
  // entering the code change puts the clerk in the code box, its text selected.
  c.comp.repoeApostrofe = false;
  c.comp.f10ProximoCodigo = false;
  c.comp.mudaCodigoFocaCodigo = true;
  // Escape on the card runs its rule once as the key goes down and again as its character arrives.
  c.comp.escapeDuasVezes = true;
  c.comp.listaAposGravar = true; // a save shows the list as the table now holds it
  c.tipoConfirmaEliminar = CV2004RotinasBase::PerguntaOkCancelarAviso;
  // The list's cards headed by the designation, two to the list's width.
  c.comp.cartaoComTitulo = true;
  c.textos.falhaLista = QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS");
  c.comp.repeteListaSemFiltro = true; // unless the clerk ends, the whole table without the view's filter
  // The list without rows: "Configurar Lista", "Guardar Vista" and the views box off until its first row.
  c.comp.ferramentasSoComLinhas = true;

  // The staff census's company row holds the code itself.
  const QList<ReferenciaRegisto> censo{{QStringLiteral("QPessoal"), QStringLiteral("NatJEmp")}};
  frmListaOficial::CodigosOficiais(c, d, censo);
  // All the records and the record's card.
  frmListaOficial::Listagens(c, 20026, 20526);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTab06NatJuridica
