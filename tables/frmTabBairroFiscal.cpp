#include "frmTabBairroFiscal.h"

#include "LugaresSchema.h"
#include "RegistoEmUso.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabEstrutura.h"
#include "frmTabelaAno.h"

namespace frmTabBairroFiscal {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia j;
  j.tabela = QStringLiteral("BairroFiscal");
  j.titulo = QStringLiteral("Repartições/Bairros Fiscais");
  j.tituloFicha = QStringLiteral("Ficha da Repartição/Bairro Fiscal");
  j.tituloLista = QStringLiteral("Lista das Repartições/Bairros Fiscais");
  j.descricaoCodigo = QStringLiteral("Código do Concellho/Bairro Fiscal");
  j.descricaoNome = QStringLiteral("Designação do Concelho/Bairro Fiscal");
  j.formVistas = 1615;
  j.vistasFuncionarios = 1616;
  j.pastaPrincipal = TabelaReferencia::PastaFuncionarios();
  j.direito = DireitoBairrosFiscais;
  j.larguraMinima = 9660;
  j.alturaMinima = 6990;
  j.referidoPor = {{QStringLiteral("Funcionario"), QStringLiteral("IdBairroFiscal"), QStringLiteral("Funcionários")}};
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

} // namespace frmTabBairroFiscal
