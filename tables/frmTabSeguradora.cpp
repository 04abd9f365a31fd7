#include "frmTabSeguradora.h"

#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "frmTabInstituicao.h"

namespace frmTabSeguradora {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("Seguradora");
  d.titulo = QStringLiteral("Seguradoras");
  d.tituloFicha = QStringLiteral("Ficha de dados da Apólice de Seguro");
  d.tituloLista = QStringLiteral("Lista das Apólices de Seguro");
  d.formVistas = 9030;
  d.vistasFuncionarios = 9031;
  d.direito = DireitoSeguradoras;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  return frmTabInstituicao::Configuracao(d, QStringLiteral("da Seguradora"), true);
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabSeguradora
