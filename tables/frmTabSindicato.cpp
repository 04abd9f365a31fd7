#include "frmTabSindicato.h"

#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "frmTabInstituicao.h"

namespace frmTabSindicato {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("Sindicato");
  d.titulo = QStringLiteral("Sindicatos");
  d.tituloFicha = QStringLiteral("Ficha do Sindicato");
  d.tituloLista = QStringLiteral("Lista dos Sindicatos");
  d.descricaoRegisto = QStringLiteral("Data de Registo do Estabelecimento");
  d.formVistas = 9060;
  d.vistasFuncionarios = 9061;
  d.direito = DireitoSindicatos;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  return frmTabInstituicao::Configuracao(d, QStringLiteral("do Sindicato"));
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabSindicato
