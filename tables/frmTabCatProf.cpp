#include "frmTabCatProf.h"

#include "Classificacoes.h"
#include "ClassificacoesSchema.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabelaAno.h"

#include <QLineEdit>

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
  d.janelaPadrao = true;
  // One tab: the employees of the category.
  d.pastaPrincipal = QStringLiteral("Funcionários");
  // The record's information on the card above the tab, which holds the list alone.
  d.carimbosAcima = true;
  d.linhas = TabelaReferencia::Funcionarios(d.colunaId, 5565);
  // A new card's two dates in the system's short date form; the strip under the record's information tells a
  // new card from a stored record by its colours.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // The move keys walk the employees shown, and stay on with none.
  c.comp.moveActivosNoDetalhe = true;
  c.tituloFicha = QStringLiteral("Ficha de Categoria Profissional");
  c.larguraMinima = 10590;
  c.alturaMinima = 7200;
  // The census code, above the tabs under the designation. The box takes 50
  // characters; the column holds 5, and a longer code is refused by the save.
  const Controlo<QLineEdit> censo =
      c.ficha.texto(QStringLiteral("CodIRCTCategoria"), QStringLiteral("Cod. IRCT"), acima(1))
          .nome(QStringLiteral("EcrTxt_2"))
          .naLista(QStringLiteral("IRCT"), 1000, QStringLiteral("Código da Categoria Profissional-IRCT"),
                   QStringLiteral("IRCT: "))
          .controlo();
  for (CampoFicha &campo : c.ficha.campos)
    if (campo.coluna == QLatin1String("CodIRCTCategoria") && campo.colunaLista)
      campo.colunaLista->position = 2;
  c.preparaJanela += [censo](RecordWindow &w) {
    if (QLineEdit *e = censo.em(w))
      e->setMaxLength(50);
  };
  TabelaReferencia::Designacao(c).position = 3; // the list: code, census code, designation
  // The stamps' dates as days, on the screen and on paper.
  for (GridColumn &g : c.colunasExtra)
    if (g.valueType == GridValueType::Date)
      g.format = QStringLiteral("dd-MM-yyyy");
  frmTabelaAno::ComoTabelaDoAno(c);
  frmTabelaAno::GruposSemLinhas(c);
  // Delete on the list acts only while the card's "&Eliminar" is on, as the card last left it; a supervisor leaving
  // the code box on the record's own code is told it is taken.
  c.comp.deletePeloBotaoFicha = true;
  c.comp.codigoProprioRecusado = true;
  c.podeEliminar = Classificacoes::EmUso(d.tabela, d.colunaId, d.colunaCodigo, Classificacoes::ReferenciasCategoria());
  TabelaReferencia::TextosTabela(c);
  TabelaReferencia::IdPeloCodigo(c);
  // A save reads the list again for a new record; an update leaves it as read.
  c.comp.listaSoAposNovo = true;
  frmTabelaAno::EliminaLimpaPelaChave(c, Classificacoes::EmUsoPelaChave(d.tabela, d.colunaId, d.colunaCodigo,
                                                                        Classificacoes::ReferenciasCategoria(),
                                                                        RegistoEmUso::TextoEmUso()));
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabCatProf
