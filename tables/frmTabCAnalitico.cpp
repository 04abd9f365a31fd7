#include "frmTabCAnalitico.h"

#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabEstrutura.h"
#include "frmTabelaAno.h"

namespace frmTabCAnalitico {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia j;
  j.janelaPadrao = true;
  j.rotuloInfoReg = true;
  j.tabela = QStringLiteral("CentroAnalitico");
  j.titulo = QStringLiteral("Centros Analíticos");
  j.tituloFicha = QStringLiteral("Ficha do Centro Analítico");
  j.tituloLista = QStringLiteral("Lista dos Centros Analíticos");
  j.descricaoCodigo = QStringLiteral("Código do Centro Analitico");
  j.descricaoNome = QStringLiteral("Designação do CentroAnalitico");
  j.formVistas = 1219;
  j.vistasFuncionarios = 1220;
  j.direito = DireitoCentrosAnaliticos;
  j.larguraMinima = 9210;
  j.alturaMinima = 6765;
  // Reclassified lines keep the analytic centre in IdCategoria.
  j.referidoPor = {{QStringLiteral("Funcionario"), QStringLiteral("IdCentroAnalitico")},
                   {QStringLiteral("Recibos"), QStringLiteral("IdCentroAnalitico")},
                   {QStringLiteral("Movimento"), QStringLiteral("IdCAnalitico")},
                   {QStringLiteral("PremioLin"), QStringLiteral("IdCA")},
                   {QStringLiteral("Reclassificado"), QStringLiteral("IdCategoria")}};
  // The extra fields are the user screen stored under -1, as in every table window.
  j.ecraCamposExtra = -1;
  RecordWindowConfig c = frmTabEstrutura::Configuracao(j);
  // Enter anywhere moves on as Tab: on the list it opens no card, on a button it presses nothing.
  c.comp.enterAbreLinha = false;
  c.comp.enterEmTudo = true;
  // Escape in the employees' list hands the focus to the card's buttons.
  c.comp.escapeDetalheBotoes = true;
  // Each activation makes the program's help file the current one.
  c.comp.ajudaPrograma = true;
  const QString geral = TabelaReferencia::PastaGeral();
  const QString nd = QStringLiteral("N/D");
  c.ficha.texto("CTB1CentroAnalitico", " Codigo de Integração na Contabilidade (Letra A)", em(geral, 0))
      .nome("EcrTxt_2")
      .naLista("Cod.Int.(A)", 1000, "Cód. Integração (A) ", "Cod.Int(A):", nd)
      .colunaLista()
      .visible = false;
  c.ficha.texto("CTB2CentroAnalitico", " Codigo de Integração na Contabilidade (Letra B)", em(geral, 1))
      .nome("EcrTxt_3")
      .naLista("Cod.Int.(B)", 1000, "Cód. Integração (B) ", "Cod.Int(B):", nd)
      .colunaLista()
      .visible = false;
  // A new centre's key read back by its code inside the save.
  TabelaReferencia::IdPeloCodigo(c);
  frmTabelaAno::EliminaLimpaPelaChave(c, j.referidoPor);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabCAnalitico
