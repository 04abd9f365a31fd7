#include "frmTabLocalTrab.h"

#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "frmTabEstrutura.h"
#include "frmTabelaAno.h"

namespace frmTabLocalTrab {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia j;
  j.janelaPadrao = true;
  j.tabela = QStringLiteral("LocalTrabalho");
  j.titulo = QStringLiteral("Locais de Trabalho");
  j.tituloFicha = QStringLiteral("Ficha do Local de Trabalho");
  j.tituloLista = QStringLiteral("Lista dos Locais de Trabalho");
  j.descricaoCodigo = QStringLiteral("Código do Local de Trabalho");
  j.descricaoNome = QStringLiteral("Designação do Local de Trabalho");
  // The views are one pool with the sections window's.
  j.formVistas = 2212;
  j.vistasFuncionarios = 2213;
  j.pastaPrincipal = TabelaReferencia::PastaFuncionarios();
  j.direito = DireitoLocais;
  // The caption-less band in the "Info" frame: a box's colours on a new card, the frame's on a stored record.
  j.rotuloInfoReg = true;
  j.larguraMinima = 9660;
  j.alturaMinima = 6990;
  j.referidoPor = {{QStringLiteral("Funcionario"), QStringLiteral("IdLocalTrabalho")},
                   {QStringLiteral("CCusto"), QStringLiteral("IdLocalTrabalho")}};
  // The extra fields are the user screen stored under -1, as in every table window.
  j.ecraCamposExtra = -1;
  RecordWindowConfig c = frmTabEstrutura::Configuracao(j);
  // Escape in the employees' list hands the focus to the card's buttons.
  c.comp.escapeDetalheBotoes = true;
  // Each activation makes the program's help file the current one.
  c.comp.ajudaPrograma = true;
  frmTabEstrutura::TeclasDaEstrutura(c);
  frmTabEstrutura::FichaDaEstrutura(c);
  TabelaReferencia::IdPeloCodigo(c);
  frmTabelaAno::EliminaLimpaPelaChave(c, j.referidoPor);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabLocalTrab
