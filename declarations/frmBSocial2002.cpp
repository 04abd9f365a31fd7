#include "frmBSocial2002.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"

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
  d.formVistas = 3215;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.mudancaCodigo = MudancaCodigo::Todos;
  // An absence keeps the code's id: while one does, the code stays.
  d.referidoPor = {{QStringLiteral("Faltas"), QStringLiteral("IdBalancoSocial"), QStringLiteral("Faltas")}};
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.cabecalho1Lista = QStringLiteral("\r") + d.tituloLista;
  c.cabecalho3Lista = QStringLiteral("TABELAS");
  c.textos.falhaEliminar = QStringLiteral("Falha ao Eliminar");
  // Leaving a changed card asks OK or Cancel under a stop, a delete OK or Cancel under the exclamation sign.
  c.comp.perdaOkCancelar = true;
  // The move keys and a pick in the search box show the other code without asking: edits not saved go.
  c.comp.movePerguntaPerda = c.comp.pesquisaPerguntaPerda = false;
  c.tipoConfirmaEliminar = CV2004RotinasBase::PerguntaOkCancelarAviso;
  // The texts show as stored, "´" where "'" was typed; in a code change the record's own code is taken like any.
  c.comp.repoeApostrofe = false;
  c.comp.codigoProprioRecusado = true;
  // After a delete on the card the neighbour's code is looked up trimmed.
  c.comp.vizinhoAparado = true;
  // A code the list does not hold (a saved filter keeps it out) leaves the list on its first row.
  c.comp.codigoForaDaListaNoPrimeiro = true;
  // A save leaves the card as typed, "'" and all; a list that cannot be read again after it is a failed save.
  c.comp.fichaComoEscritaAposGravar = true;
  c.textos.falhaListaAposGravar = c.textos.falhaGravar;
  // Every save, an update too, reads the whole list again.
  c.comp.listaAposGravar = true;
  // Escape on the card runs its rule a second time on what the first left.
  c.comp.escapeDuasVezes = true;
  // A letter on the list goes to the first code at or after it; a click reads its row again.
  c.comp.letraCodigoAPartir = true;
  c.comp.releLinhaClicada = true;
  // The window has no help topic: its help key does nothing.
  c.accaoPropria = [](RecordWindow &, const QString &chave) { return chave == QLatin1String("HELP"); };
  for (GridColumn &g : c.colunasExtra)
    if (g.key == QLatin1String("ControloUser"))
      g.headerAlignment = GridAlignment::Centre;
  // The two numbered listings of the side bar: all the codes, and the code's card.
  const std::pair<const char *, int> listagens[] = {{"VISUALIZAR", 20042}, {"LISTAFICHA", 20542}};
  for (const auto &[chave, numero] : listagens)
    c.comandosBarra << RecordWindowConfig::ComandoBarra{
        QStringLiteral("LISTA"), QString::fromLatin1(chave),
        numero == 20042 ? QStringLiteral("Listagem") : QStringLiteral("Ficha"), [n = numero](RecordWindow &w) {
          TabelaReferencia::ActivaListagem(n, &w, w.windowTitle(),
                                           QStringLiteral("Tem de Importar/Configurar a Listagem nº %1").arg(n));
        }};
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmBSocial2002
