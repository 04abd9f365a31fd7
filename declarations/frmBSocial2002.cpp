#include "frmBSocial2002.h"

#include "core/Sessao.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/TabelaReferencia.h"

namespace frmBSocial2002 {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.fichaCodigos = true;
  d.tabela = QStringLiteral("BalancoSocial");
  d.colunaId = QStringLiteral("IdBalancoSocial");
  d.colunaCodigo = QStringLiteral("CodBalancoSocial");
  d.colunaNome = QStringLiteral("DescBalancoSocial");
  d.legendaNome = QStringLiteral("Designação :");
  d.titulo = QStringLiteral("Códigos de Balanço Social");
  d.tituloFicha = QStringLiteral("Códigos Balanço Social");
  d.tituloLista = QStringLiteral("Lista de Cód. Balanço Social");
  d.descricaoCodigo = QStringLiteral("Código para Balanço Social");
  d.descricaoNome = QStringLiteral("Designação para Balanço Social");
  d.semNome = QStringLiteral("N/ Definida");
  d.ligacao = Sessao::atual().LigacaoAno;
  d.mudancaCodigo = MudancaCodigo::Todos;
  // An absence keeps the code's id: while one does, the code stays.
  d.referidoPor = {{QStringLiteral("Faltas"), QStringLiteral("IdBalancoSocial"), QStringLiteral("Faltas")}};
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.cabecalho1Lista = QStringLiteral("\r") + d.tituloLista;
  c.cabecalho3Lista = QStringLiteral("TABELAS");
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmBSocial2002
