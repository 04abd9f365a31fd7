#include "frmTabSeccao.h"

#include "RegistoEmUso.h"
#include "TablesSchema.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabEstrutura.h"

namespace frmTabSeccao {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("Seccao");
  d.titulo = QStringLiteral("Secções");
  d.tituloLista = QStringLiteral("Lista das Secções");
  d.descricaoCodigo = QStringLiteral("Código da Secção");
  d.descricaoNome = QStringLiteral("Designação da Secção");
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = 2212;
  d.direito = DireitoSeccoes;
  d.ligacao = Sessao::atual().LigacaoAno;
  // One tab: the employees of the section, under the record's information.
  d.pastaPrincipal = QStringLiteral("Funcionários");
  d.linhas = TabelaReferencia::Funcionarios(QStringLiteral("IdSeccao"), 2213);
  d.janelaPadrao = true;
  // A blank card's two dates in the system's short date form, and the band that tells it from a stored record.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // A stored position no item of a list has is told as that list is read, the fill going on after it.
  c.textos.avisaValorInvalidoAoLer = true;
  c.tituloFicha = QStringLiteral("Ficha da Secção");
  // Escape in the employees' list hands the focus to the card's buttons.
  c.comp.escapeDetalheBotoes = true;
  // Each activation makes the program's help file the current one.
  c.comp.ajudaPrograma = true;
  frmTabEstrutura::TeclasDaEstrutura(c);
  frmTabEstrutura::FichaDaEstrutura(c);
  c.larguraMinima = 9660;
  c.alturaMinima = 6990;
  // The accounting integrations' names of the section: offered by the list's
  // column dialog, never on the card, so a save leaves them as they are.
  for (const char *ctb : {"CTB1Seccao", "CTB2Seccao"})
    c.colunaLista(QString::fromLatin1(ctb), QString::fromLatin1(ctb), 1500).visible = false;
  c.podeEliminar = RegistoEmUso::Referido(d.tabela, c.colunaId, c.colunaCodigo,
                                          {{QStringLiteral("Funcionario"), QStringLiteral("IdSeccao")},
                                           {QStringLiteral("Recibos"), QStringLiteral("IdSeccao")}});
  TabelaReferencia::TextosTabela(c);
  TabelaReferencia::IdPeloCodigo(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabSeccao
