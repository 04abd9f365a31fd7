#include "frmTabArqIdent.h"

#include "LugaresSchema.h"
#include "RegistoEmUso.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabEstrutura.h"
#include "frmTabelaAno.h"

namespace frmTabArqIdent {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia j;
  j.tabela = QStringLiteral("ZonasPais");
  j.colunaId = QStringLiteral("IdZonaPais");
  j.colunaCodigo = QStringLiteral("CodZonaPais");
  j.colunaNome = QStringLiteral("DescZonaPais");
  j.titulo = QStringLiteral("Arquivos de Identificação");
  j.tituloFicha = QStringLiteral("Ficha do Arquivo de Identificação");
  j.tituloLista = QStringLiteral("Lista dos Arquivos de Identificação");
  j.descricaoCodigo = QStringLiteral("Código do Arquivo de Identificação");
  j.descricaoNome = QStringLiteral("Designação do Arquivo de Identificação");
  j.formVistas = 1313;
  j.vistasFuncionarios = 1314;
  j.pastaPrincipal = TabelaReferencia::PastaFuncionarios();
  j.direito = DireitoArquivos;
  j.larguraMinima = 9660;
  j.alturaMinima = 6990;
  j.referidoPor = {{QStringLiteral("Funcionario"), QStringLiteral("IdZonaPais"), QStringLiteral("Funcionários")}};
  j.janelaPadrao = true;
  // The extra fields are the user screen stored under -1 for the table, on the card's first tab,
  // before the employees'.
  j.ecraCamposExtra = -1;
  // A blank card's two dates in the system's short date form.
  j.carimbosNovoDataSistema = j.rotuloInfoReg = true;
  RecordWindowConfig c = frmTabEstrutura::Configuracao(j);
  frmTabelaAno::ComoTabelaDeLugares(c);
  c.camposEmQualquerEcra = true;
  c.pastaCamposExtra = 0;
  // The list printed under the window's title.
  c.cabecalho1Lista = j.titulo;
  // A save reads the list again for a new record; an update leaves it as read. A confirmed delete runs
  // under the hourglass.
  c.comp.listaSoAposNovo = true;
  c.comp.ampulhetaAoEliminar = true;
  TabelaReferencia::IdPeloCodigo(c);
  frmTabelaAno::EliminaLimpaPelaChave(c, j.referidoPor);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabArqIdent
