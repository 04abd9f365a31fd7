#include "frmTab06CAE.h"

#include "OficiaisSchema.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmListaOficial.h"
#include "frmTabelaAno.h"
#include "platform/report/ReportControl.h"

#include <QDate>
#include <QLineEdit>
#include <QSqlRecord>

namespace frmTab06CAE {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.fichaCodigos = true;
  d.tabela = QStringLiteral("TabCAE");
  d.colunaId = QStringLiteral("IdCAE");
  d.colunaCodigo = QStringLiteral("CodCAE");
  d.colunaNome = QStringLiteral("DescCAE");
  d.colunaActivo = QStringLiteral("ActCAE");
  d.legendaActivo = QStringLiteral("Activo (em vigor)");
  d.titulo = QStringLiteral("CAE - Rev. 2.1");
  d.tituloLista = QStringLiteral("Lista de CAE (Rev. 2.1)");
  d.descricaoCodigo = QStringLiteral("Código do CAE");
  d.descricaoNome = QStringLiteral("Designação do CAE");
  d.semNome = QStringLiteral("N/P");
  d.formVistas = 2512;
  d.direito = DireitoCAE;
  d.ligacao = Sessao::atual().LigacaoAno;
  // A record's last change in the system's short date form.
  d.ultimaAlteracaoDataSistema = true;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  frmTabelaAno::ComoTabelaDeCodigos(c);
  // The code change looks the new code up among all the records: the card's own code, left in the box, is
  // refused as taken.
  c.comp.codigoProprioRecusado = true;
  // Each return to the window on its card puts the focus in the code box.
  c.comp.activacaoFocaCodigo = true;
  // The card's boxes and captions take the button face and shadow while locked, the window's colours while open.
  c.comp.coresPorEstado = true;
  c.tituloFicha = QStringLiteral("CAE");
  c.larguraMinima = 8850;
  c.alturaMinima = 5025;
  c.codigoLista.groupPrefix = QStringLiteral("CAE: ");
  TabelaReferencia::Designacao(c).caption = QStringLiteral("Designação do CAE");
  c.cabecalho1Lista = QStringLiteral("\r") + d.tituloLista;
  c.cabecalho3Lista = QStringLiteral("CAE");
  // The printed list numbers its pages "Pag. n/m" at the right of the footer.
  c.rodapePaginas =
      QStringLiteral("Pag. ") + ReportControl::PageToken + QLatin1Char('/') + ReportControl::PageCountToken;
  // Leaving a changed card (list, F12, closing) asks OK or Cancel under a stop.
  c.comp.perdaOkCancelar = true;
  // Escape on the card runs its rule twice: an undone code finds the card as read again.
  c.comp.escapeDuasVezes = true;
  // "Ajuda" has no command here; the side bar's "Consulta" chosen on the list opens "Ficha" again.
  c.comp.ajudaSemComando = true;
  c.comp.grupoListaVoltaNaLista = true;
  // The list's cards half the list's width less 500 twips; a code chosen in the search box puts the focus on
  // the code box.
  c.comp.cartoesPorLinha = 2;
  c.comp.pesquisaFocaCodigo = true;
  // The delete is asked OK or Cancel under the exclamation sign.
  c.tipoConfirmaEliminar = CV2004RotinasBase::PerguntaOkCancelarAviso;
  // A move on the card reads whatever code the list's row holds, an empty one too.
  c.comp.moveSemCodigoFica = false;
  c.procuraCodigoVazio = true;
  c.dicaCodigo = QStringLiteral("Clique para alterar código");
  // The designation shows as stored: "´" where an apostrophe was typed.
  c.comp.repoeApostrofe = false;
  // The bar's keys in their groups; the grid tools' drop-down with its line of underscores.
  c.comp.separadoresBarra = true;
  c.comp.vistasListaComLinhas = true;
  // ... and off on a list without rows, saved views or none.
  c.comp.vistasListaSoComLinhas = true;
  c.comp.menuFerramentas = {QStringLiteral("COLUNAS"),  QStringLiteral("AGRUPAR"), QStringLiteral("_"),
                            QStringLiteral("PROCURAR"), QStringLiteral("ORDENAR"), QStringLiteral("FILTRAR")};

  // The establishments hold the code itself.
  const QList<ReferenciaRegisto> estabelecimentos{
      {QStringLiteral("Estabelecimento"), QStringLiteral("CAEEstabelecimento")}};
  frmListaOficial::CodigosOficiais(c, d, estabelecimentos);
  // "Activo" as wide as the designation, read by its sign (any positive value
  // "Sim", zero and a negative one "Não"), and "N/P" for a code without the mark.
  for (GridColumn &g : c.colunasExtra) {
    // The clerk of the last change heads its column as the other plain texts do.
    if (g.key == QLatin1String("ControloUser"))
      g.headerAlignment = GridAlignment::Left;
    if (g.key != d.colunaActivo)
      continue;
    g.width = 4600;
    // Fourth of the list's columns, before the creation date.
    g.position = 3;
    g.description = QStringLiteral("CAE no activo (S/N)");
    g.valueList.clear();
    g.format = QStringLiteral("\"Sim\";\"Não\";\"Não\"");
    g.noValueText = QStringLiteral("N/P");
  }
  // A new code keeps the mark the card showed last.
  for (CampoFicha &f : c.ficha.campos)
    if (f.nome == QLatin1String("EcrFlag_0"))
      f.mantemNoNovo = true;
  // All the records, and the record's card (whose notice has a blank after "nº").
  frmListaOficial::Listagens(c, 20086, 20586, QStringLiteral("Tem de Importar/Configurar a Listagem nº 20586"));
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTab06CAE
