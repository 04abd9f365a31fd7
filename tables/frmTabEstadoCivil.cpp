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
  RecordWindowConfig c = frmTabEstrutura::Configuracao(j);
  frmTabelaAno::ComoTabelaDoAno(c);
  // Delete on the list is the card's "&Eliminar": nothing while the card last left that button off
  // (until the card first shows, the button as built, on).
  c.comp.deletePeloBotaoFicha = true;
  c.comp.deleteAntesDaFicha = true;
  // Enter moves on as Tab from every control, the card's buttons and the employees' list included.
  c.comp.enterEmTudo = true;
  // The list printed under the window's title.
  c.cabecalho1Lista = j.titulo;
  TabelaReferencia::IdPeloCodigo(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabEstadoCivil
