#include "frmTabCatProf.h"

#include "Classificacoes.h"
#include "ClassificacoesSchema.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"

namespace frmTabCatProf {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("CategoriaProf");
  d.colunaId = QStringLiteral("IdCategoria");
  d.colunaCodigo = QStringLiteral("CodCategoria");
  d.colunaNome = QStringLiteral("DescCategoria");
  d.titulo = QStringLiteral("Categorias Profissionais");
  d.tituloLista = QStringLiteral("Lista das Categorias Profissionais ");
  d.descricaoCodigo = QStringLiteral("Código da Categoria Profissional");
  d.descricaoNome = QStringLiteral("Designação da Categoria Profissional");
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = 5555;
  d.direito = Direito;
  d.ligacao = Sessao::atual().LigacaoAno;
  // One tab: the employees of the category, under the record's information.
  d.pastaPrincipal = QStringLiteral("Funcionários");
  d.linhas = TabelaReferencia::Funcionarios(d.colunaId, 5565);
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.tituloFicha = QStringLiteral("Ficha de Categoria Profissional");
  c.larguraMinima = 10590;
  c.alturaMinima = 7200;
  // The census code, above the tabs under the designation; the box takes what
  // the column holds (5 characters), so a longer code is never typed to fail the save.
  c.ficha.texto(QStringLiteral("CodIRCTCategoria"), QStringLiteral("Cod. IRCT"), acima(1))
      .nome(QStringLiteral("EcrTxt_2"))
      .naLista(QStringLiteral("IRCT"), 1000, QStringLiteral("Código da Categoria Profissional-IRCT"),
               QStringLiteral("IRCT: "))
      .colunaLista()
      .position = 2;
  TabelaReferencia::Designacao(c).position = 3; // the list: code, census code, designation
  // The stamps' dates as days, on the screen and on paper.
  for (GridColumn &g : c.colunasExtra)
    if (g.valueType == GridValueType::Date)
      g.format = QStringLiteral("dd-MM-yyyy");
  c.podeEliminar = Classificacoes::EmUso(d.tabela, d.colunaId, d.colunaCodigo, Classificacoes::ReferenciasCategoria());
  TabelaReferencia::TextosTabela(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabCatProf
