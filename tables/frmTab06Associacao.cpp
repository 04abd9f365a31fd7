#include "frmTab06Associacao.h"

#include "InstituicoesSchema.h"
#include "RegistoEmUso.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmListaOficial.h"
#include "frmTabelaAno.h"

#include <QDateEdit>

namespace frmTab06Associacao {

namespace {

// The window's questions, keys and list behaviour.
void Comportamento(RecordWindowConfig &c) {
  // Leaving a changed card asks OK or Cancel under a stop, a delete OK or Cancel under the exclamation sign.
  c.comp.perdaOkCancelar = true;
  c.tipoConfirmaEliminar = CV2004RotinasBase::PerguntaOkCancelarAviso;
  // The list's cards headed by the designation, two to the list's width.
  c.comp.cartaoComTitulo = true;
  // The card's "&Eliminar" open on a record shown, rows or not (it deletes nothing without them);
  // each return to the window puts the list on its first row and the card's focus in the code box.
  c.comp.eliminarFichaSemLinhas = true;
  c.comp.activacaoNoPrimeiro = true;
  // A code the list does not hold puts the list on its first row.
  c.comp.codigoForaDaListaNoPrimeiro = true;
  // The card's boxes and captions take the button face and shadow while locked, the window's colours
  // while open; the list's views box is on with its rows, saved views or none.
  c.comp.coresPorEstado = true;
  c.comp.vistasListaActivas = true;
  // Enter in any control moves on, a card's button and the full-name box too; that box selects its text on focus.
  c.comp.enterEmTudo = true;
  c.comp.notasSeleccionadas = true;
  // "Ajuda" has no command here; the side bar's "Consulta" chosen on the list opens "Ficha" again.
  c.comp.ajudaSemComando = true;
  c.comp.grupoListaVoltaNaLista = true;
  // Escape on the card runs its rule twice: an undone code finds the card as read again.
  c.comp.escapeDuasVezes = true;
  // A move on the card reads whatever code the list's row holds, an empty one too.
  c.comp.moveSemCodigoFica = false;
  c.procuraCodigoVazio = true;
  // A move key or a pick in the search box shows the other record at once: the card's edits go without a word.
  c.comp.movePerguntaPerda = false;
  c.comp.pesquisaPerguntaPerda = false;
  // The grid tools' drop-down parts its groups with lines of underscores.
  c.comp.menuFerramentas = {QStringLiteral("COLUNAS"),  QStringLiteral("AGRUPAR"), QStringLiteral("_"),
                            QStringLiteral("PROCURAR"), QStringLiteral("ORDENAR"), QStringLiteral("_"),
                            QStringLiteral("FILTRAR")};
}

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.fichaCodigos = true;
  d.tabela = QStringLiteral("Associacao");
  d.colunaId = QStringLiteral("IdAsso");
  d.colunaCodigo = QStringLiteral("CodAsso");
  d.colunaNome = QStringLiteral("DescAsso");
  d.legendaNome = QStringLiteral("Descrição:");
  d.titulo = QStringLiteral("Associações Patronais");
  d.descricaoCodigo = QStringLiteral("Código da Associação Patronal");
  d.descricaoNome = QStringLiteral("Designação da Associação Patronal");
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = FormVistas;
  d.direito = DireitoAssociacoes;
  d.ligacao = Sessao::atual().LigacaoAno;
  // A record's last change in the system's short date form.
  d.ultimaAlteracaoDataSistema = true;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // The code change looks the new code up among all the records: the card's own code, left in the box, is
  // refused as taken.
  c.comp.codigoProprioRecusado = true;
  frmTabelaAno::ComoTabelaDeCodigos(c);
  c.tituloFicha = QStringLiteral("Associações Patronal");
  c.larguraMinima = 9660;
  c.alturaMinima = 6000;
  c.cabecalho1Lista = QStringLiteral("\r") + d.titulo;
  c.cabecalho3Lista = QStringLiteral("TABELAS");
  Comportamento(c);
  // The grouping dialog confirmed leaves the groups collapsed.
  c.preparaJanela += [](RecordWindow &w) { w.Lista()->gruposFechadosAposDialogo = true; };

  GridColumn &designacao = TabelaReferencia::Designacao(c);
  designacao.width = 3500;
  designacao.groupPrefix = QStringLiteral("Designação da Associação Patronal: ");

  // The list: code, designation, full name, district, member number,
  // admission date, creation date; the card's rows in the order a clerk fills them.
  FichaDeclarada &f = c.ficha;
  const int linha = TabelaReferencia::LinhaLivre(d);
  const QString nd = QStringLiteral("N/ Definida");
  f.notas(QStringLiteral("NomeCompletoAsso"), QStringLiteral("Nome Completo da Associação:"), acima(linha, 0, 3))
      .nome(QStringLiteral("EcrTxt_1"))
      .naLista(QStringLiteral("Nome Completo da Associação"), 4000,
               QStringLiteral("Nome Completo da Associação Patronal"), QStringLiteral("Nome da Associação Patronal: "),
               nd);
  f.texto(QStringLiteral("DistritoAsso"), QStringLiteral("Distrito :"), acima(linha + 1, 1))
      .nome(QStringLiteral("EcrTxt_3"))
      .naLista(QStringLiteral("Distrito da Associação"), 2500, QStringLiteral("Distrito da Associação Patronal"),
               QStringLiteral("Distrito da Associação Patronal: "), nd);
  f.texto(QStringLiteral("NSocioAsso"), QStringLiteral("Nº de Associado:"), acima(linha + 1, 0))
      .nome(QStringLiteral("EcrTxt_2"))
      .naLista(QStringLiteral("Nº de Associado"), 1500, QStringLiteral("Nº de Associado"),
               QStringLiteral("Nº de Associado: "), nd);
  Controlo<QDateEdit> admissao = f.data(QStringLiteral("DtAdmAsso"), QStringLiteral("Dt. Admissão:"), acima(1, 1))
                                     .nome(QStringLiteral("EcrData_1"))
                                     .naLista(QStringLiteral("Data de Admissão"), 1500,
                                              QStringLiteral("Data de Admissão"), QStringLiteral("Data de Admissão:"));
  // The creation date after the association's own columns.
  int posicao = 3;
  for (const char *coluna : {"NomeCompletoAsso", "DistritoAsso", "NSocioAsso", "DtAdmAsso", "Registo"})
    for (CampoFicha &campo : f.campos)
      if (campo.coluna == QLatin1String(coluna) && campo.colunaLista)
        campo.colunaLista->position = posicao++;
  for (CampoFicha &campo : f.campos)
    if (campo.tipo == CampoFicha::Tipo::Data && campo.colunaLista)
      campo.colunaLista->headerAlignment = campo.colunaLista->textAlignment = GridAlignment::Centre;
  // A new card: the working date as the admission date too, which the user may change.
  c.limpaFicha += [admissao](RecordWindow &w, const QString &) {
    if (QDateEdit *e = admissao.em(w))
      e->setDate(Sessao::atual().DataTrabalho);
  };

  // The staff census's company row holds the associations by their code.
  const QList<ReferenciaRegisto> censo{{QStringLiteral("QPessoal"), QStringLiteral("AssP1Emp")},
                                       {QStringLiteral("QPessoal"), QStringLiteral("AssP2Emp")},
                                       {QStringLiteral("QPessoal"), QStringLiteral("AssP3Emp")}};
  c.podeEliminar = RegistoEmUso::Referido(d.tabela, d.colunaCodigo, d.colunaCodigo, censo);
  const RegistoEmUso::RenomeiaCodigo renomeia =
      RegistoEmUso::CodigoEmTexto(d.tabela, d.colunaId, d.colunaCodigo, censo);
  // Every save stamps the working date; the user only on a new record: an update keeps the one the card shows.
  c.regras = TabelaReferencia::Regras(
      c, [renomeia](DbConnection &cn, RegistoDados &r, QString &erro) { return renomeia(cn, r.id, r.codigo, erro); },
      true, true, false);
  // A save leaves the card as typed, the working date as its last change.
  c.comp.fichaComoEscritaAposGravar = true;

  // The official list of the staff census: code and designation (the Access
  // file's table of the 2006 lists names the designation Descritivo).
  ListaOficial::Destino lista;
  lista.tabela = d.tabela;
  lista.colunaCodigo = d.colunaCodigo;
  lista.colunaNome = d.colunaNome;
  c.comandosBarra << frmListaOficial::Comando(
      lista, {QStringLiteral("Z_ASSOCIACAO"), QStringLiteral("Codigo"), QStringLiteral("Descritivo"), {}});
  // All the records and the record's card.
  frmListaOficial::Listagens(c, 20027, 20527);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTab06Associacao
