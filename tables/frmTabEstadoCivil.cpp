#include "frmTabEstadoCivil.h"

#include "LugaresSchema.h"
#include "RegistoEmUso.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabEstrutura.h"
#include "frmTabelaAno.h"

namespace frmTabEstadoCivil {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia j;
  j.tabela = QStringLiteral("EstadoCivil");
  j.titulo = QStringLiteral("Estado Civil");
  j.tituloFicha = QStringLiteral("Ficha do Estado Civil");
  j.tituloLista = QStringLiteral("Lista dos Estados Cívis");
  j.descricaoCodigo = QStringLiteral("Código do Estado Civil");
  j.descricaoNome = QStringLiteral("Designação do Estado Civil");
  j.formVistas = 1223;
  j.vistasFuncionarios = 1224;
  j.pastaPrincipal = TabelaReferencia::PastaFuncionarios();
  j.direito = DireitoEstadoCivil;
  j.larguraMinima = 9660;
  j.alturaMinima = 6990;
  j.referidoPor = {{QStringLiteral("Funcionario"), QStringLiteral("IdEstadoCivil"), QStringLiteral("Funcionários")}};
  j.janelaPadrao = true;
  // The extra fields are the user screen stored under -1 for the table, on the card's first tab,
  // before the employees'.
  j.ecraCamposExtra = -1;
  // A new card's dates in the system's short form; the record band behind the stamps.
  j.carimbosNovoDataSistema = j.rotuloInfoReg = true;
  RecordWindowConfig c = frmTabEstrutura::Configuracao(j);
  frmTabelaAno::ComoTabelaDoAno(c);
  c.camposEmQualquerEcra = true;
  c.pastaCamposExtra = 0;
  // Each activation makes the program's help file the current one.
  c.comp.ajudaPrograma = true;
  // Delete on the list is the card's "&Eliminar": nothing while the card last left that button off
  // (until the card first shows, the button as built, on).
  c.comp.deletePeloBotaoFicha = true;
  c.comp.deleteAntesDaFicha = true;
  // Enter moves on as Tab from every control, the card's buttons and the employees' list included.
  c.comp.enterEmTudo = true;
  // Escape on the card runs its rule once as the key goes down and again as its character arrives.
  c.comp.escapeDuasVezes = true;
  // The grid tools' key opens its menu from its arrow only; a click on the key itself does nothing.
  c.comp.menuGrelhaPelaSeta = true;
  // Another record chosen by the move keys or the search drops the card's
  // pending changes without a question.
  c.comp.movePerguntaPerda = c.comp.pesquisaPerguntaPerda = false;
  c.comp.moveLimpaPesquisa = false;
  // A code the list does not hold puts the list on its first row.
  c.comp.codigoForaDaListaNoPrimeiro = true;
  // A save reads the list again for a new record; an update leaves it as read.
  c.comp.listaSoAposNovo = true;
  // On the card the move keys walk the employees of the record shown while their tab shows, the card
  // staying as it is; the keys keep their state there.
  c.comp.moveNoDetalheEmQuadro = true;
  c.comp.moveActivosNoDetalhe = true;
  // "Grupos" opens its dialog on a list without rows too.
  frmTabelaAno::GruposSemLinhas(c);
  // The list printed under the window's title.
  c.cabecalho1Lista = j.titulo;
  TabelaReferencia::IdPeloCodigo(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabEstadoCivil
