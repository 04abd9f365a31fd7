#include "frmTab06Freguesia.h"

#include "LugaresSchema.h"
#include "RegistoEmUso.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmListaOficial.h"
#include "frmTabelaAno.h"

namespace frmTab06Freguesia {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.fichaCodigos = true;
  d.tabela = QStringLiteral("Freguesia");
  d.colunaId = QStringLiteral("IdFreg");
  d.colunaCodigo = QStringLiteral("CodFreg");
  d.colunaNome = QStringLiteral("DescFreg");
  d.titulo = QStringLiteral("Freguesias");
  d.descricaoCodigo = QStringLiteral("Código da Freguesia");
  d.descricaoNome = QStringLiteral("Designação da Freguesia");
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = 1423;
  d.direito = DireitoFreguesias;
  d.ligacao = Sessao::atual().LigacaoAno;
  // The last change of a record shown read as a date, in the system's short date form.
  d.ultimaAlteracaoDataSistema = true;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  frmTabelaAno::ComoTabelaDeCodigos(c);
  c.tituloFicha = QStringLiteral("Ficha de Frequesia");
  c.larguraMinima = 8850;
  c.alturaMinima = 5025;
  c.cabecalho1Lista = QStringLiteral("\r") + d.titulo;
  c.cabecalho3Lista = QStringLiteral("TABELAS");
  // Leaving a changed card asks OK or Cancel under a stop, a delete OK or Cancel under the exclamation sign.
  c.comp.perdaOkCancelar = true;
  // The fields and their captions in the colours of their state.
  c.comp.coresPorEstado = true;
  // On the card the toolbar's Eliminar follows the list's rows wherever the bar is set for the card.
  c.comp.eliminarTeclaFichaPelasLinhas = true;
  c.tipoConfirmaEliminar = CV2004RotinasBase::PerguntaOkCancelarAviso;
  // The list's cards headed by the designation, two to the list's width.
  c.comp.cartaoComTitulo = true;
  c.dicaCodigo = QStringLiteral("Clique para alterar código");
  // In the code change, the record's own code left as it was is refused like any code a row has.
  c.comp.codigoProprioRecusado = true;
  c.comp.mudaCodigoFocaCodigo = true;
  // The move keys and a pick in the search box show the other record without a question.
  c.comp.movePerguntaPerda = false;
  c.comp.pesquisaPerguntaPerda = false;
  // The list's grid tools, its views and "Guardar Vista" come on with its first row.
  c.comp.ferramentasSoComLinhas = true;
  // The bar's keys in their groups; the drop-down's search and order under a line of underscores.
  c.comp.separadoresBarra = true;
  c.comp.activacaoNoPrimeiro = true;
  // Enter moves on as Tab from every control, the card's buttons included, with Shift, Ctrl or Alt too.
  c.comp.enterEmTudo = true;
  // Escape on the card runs its rule once as the key goes down and again as its character arrives.
  c.comp.escapeDuasVezes = true;
  // The toolbar's saved-views box 1500 twips wide.
  c.larguraVistas = 1500;
  c.comp.menuFerramentas = {QStringLiteral("COLUNAS"),  QStringLiteral("AGRUPAR"), QStringLiteral("_"),
                            QStringLiteral("PROCURAR"), QStringLiteral("ORDENAR"), QStringLiteral("FILTRAR")};
  TabelaReferencia::Designacao(c).groupPrefix = QStringLiteral("Freguesia: ");

  // District and municipality under the designation; in the list before the creation date.
  const int linha = TabelaReferencia::LinhaLivre(d);
  const QString nd = QStringLiteral("N/ Definido");
  c.ficha.texto("DistritoFreg", "Distrito da Freguesia:", acima(linha))
      .nome("EcrTxt_1")
      .naLista("Distrito da Freguesia", 4600, "Distrito da Freguesia", "Distrito: ", nd);
  c.ficha.texto("ConcelhoFreg", "Concelho da Freguesia:", acima(linha + 1))
      .nome("EcrTxt_2")
      .naLista("Concelho da Freguesia", 4600, "Concelho da Freguesia", "Concelho: ", nd);
  // The creation date's list column after them.
  for (CampoFicha &campo : c.ficha.campos)
    if (campo.coluna == QLatin1String("Registo") && campo.colunaLista) {
      GridColumn registo = *campo.colunaLista;
      registo.valueType = GridValueType::Date;
      campo.colunaLista.reset();
      c.colunasExtra.prepend(registo);
    }

  // The official list: Codigo;Descricao;Concelho;Distrito, or the parishes' table of the staff census file.
  ListaOficial::Destino lista;
  lista.tabela = d.tabela;
  lista.colunaCodigo = d.colunaCodigo;
  lista.colunaNome = d.colunaNome;
  lista.colunasExtra = QStringList{QStringLiteral("ConcelhoFreg"), QStringLiteral("DistritoFreg")};
  lista.nomesExtra = QStringList{QStringLiteral("Concelho"), QStringLiteral("Distrito")};
  c.comandosBarra << frmListaOficial::Comando(lista, {QStringLiteral("QP2003_FREQUESIAS"),
                                                      QStringLiteral("Codigo"),
                                                      QStringLiteral("Descricao"),
                                                      {QStringLiteral("Concelho"), QStringLiteral("Distrito")}});
  // The establishments hold the parish's key; the staff census's company row its code.
  c.podeEliminar = RegistoEmUso::Referido(
      d.tabela, d.colunaId, d.colunaCodigo,
      {{QStringLiteral("Estabelecimento"), QStringLiteral("IdFreg"), QStringLiteral("Estabelecimentos")},
       {QStringLiteral("QPessoal"), QStringLiteral("CodFregEmp"), QStringLiteral("Quadro de Pessoal"), true}});
  // A new code reaches the census row in the same save.
  const RegistoEmUso::RenomeiaCodigo renomeia = RegistoEmUso::CodigoEmTexto(
      d.tabela, d.colunaId, d.colunaCodigo, {{QStringLiteral("QPessoal"), QStringLiteral("CodFregEmp")}});
  // The stamps take the working date.
  c.regras = TabelaReferencia::Regras(
      c, [renomeia](DbConnection &cn, RegistoDados &r, QString &erro) { return renomeia(cn, r.id, r.codigo, erro); },
      true);
  // All the records and the record's card.
  frmListaOficial::Listagens(c, ListagemLista, ListagemFicha);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTab06Freguesia
