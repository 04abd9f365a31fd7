#include "frmFichaClassificacao.h"

#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabelaAno.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "forms/RecordStore.h"
#include "shell/cls2004UserGab.h"

#include <QComboBox>
#include <QSpinBox>

namespace FichaClassificacao {

RecordWindowConfig Configuracao(DefinicaoTabelaReferencia d, const QList<Classificacoes::Referencia> &referencias) {
  d.ligacao = Sessao::atual().LigacaoAno;
  d.janelaPadrao = true;
  // A blank card's two dates in the system's short date form, and the band that tells it from a stored record.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  d.pastaPrincipal = TabelaReferencia::PastaGeral();
  d.larguraMinima = 9210;
  d.alturaMinima = 6765;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // A move of the list leaves the search box as it was.
  c.comp.moveLimpaPesquisa = false;
  // A stored position no item of a list has is told as that list is read, the fill going on after it.
  c.textos.avisaValorInvalidoAoLer = true;
  c.codigoLista.description = d.descricaoCodigo;
  c.codigoLista.groupPrefix = QStringLiteral("Código : ");
  // The employees of the record on a tab of their own, read when it shows.
  frmTabelaAno::ComoTabelaDoAno(c);
  // Each activation makes the program's own help file the current one again.
  c.comp.ajudaPrograma = true;
  // A code found that the list does not hold puts the list on its first row.
  c.comp.codigoForaDaListaNoPrimeiro = true;
  c.podeEliminar = Classificacoes::EmUso(d.tabela, d.colunaId, d.colunaCodigo, referencias);
  // An in-use check that cannot be read fails the delete (the error dialog, logged), as any unexpected failure.
  c.emUsoFalhaComoErro = true;
  TabelaReferencia::TextosTabela(c);
  TabelaReferencia::IdPeloCodigo(c);
  frmTabelaAno::EliminaLimpaPelaChave(
      c, Classificacoes::EmUsoPelaChave(d.tabela, d.colunaId, d.colunaCodigo, referencias, RegistoEmUso::TextoEmUso()));
  // A confirmed delete runs under the hourglass.
  c.comp.ampulhetaAoEliminar = true;
  // A supervisor's new code is refused when any row has it, the record's own included.
  c.comp.codigoProprioRecusado = true;
  // Escape with nothing pending goes on to the control that has the focus; in
  // the employees' list it hands the focus to the card's buttons.
  c.comp.escapeFocaFechar = false;
  c.comp.escapeDetalheBotoes = true;
  // Escape on the card runs its rule once as the key goes down and again as its character arrives.
  c.comp.escapeDuasVezes = true;
  // Delete on the list deletes only while the card's "&Eliminar" is on, as the card last left it.
  c.comp.deletePeloBotaoFicha = true;
  // The employees' tab shown: its views box on, saved views or none.
  c.comp.vistasDetalheActivas = true;
  // A class stored as -1 (nothing chosen) is told at its reading like any other position no item has.
  c.textos.avisaSemEscolha = true;
  return c;
}

void AnoActualizacao(RecordWindowConfig &c, const QString &coluna, const QString &legenda, int linha) {
  const Controlo<QSpinBox> ano = c.ficha.inteiro(coluna, legenda, em(TabelaReferencia::PastaGeral(), linha))
                                     .nome(QStringLiteral("EcrValor_1"))
                                     .limites(0, 9999);
  c.preparaJanela += [ano](RecordWindow &w) {
    if (QSpinBox *s = ano.em(w))
      s->setSpecialValueText(QStringLiteral("0000")); // no year of update
  };
}

void ClasseBS(RecordWindowConfig &c, const QString &coluna, const QString &legenda, const QStringList &classes,
              const Lugar &lugar, const QString &descricao) {
  c.ficha.lista(coluna, legenda, classes, lugar)
      .nome(QStringLiteral("EcrList_1"))
      .valorNovo(0)
      .naLista(QStringLiteral("B.Social"), 1200, descricao, QStringLiteral("Tipo: "), QStringLiteral("N/ Definido"));
}

RecordWindowConfig::ComandoBarra ImportarLista(const ListasClassificacoes::Lista &lista) {
  return {QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"), QStringLiteral("Importar Lista Oficial"),
          [lista](RecordWindow &w) {
            const QString titulo = w.Config().titulo;
            if (!TabelaReferencia::PodeEscrever(w.Config())) {
              CV2004RotinasBase::Mensagem(RecordStore::TextoSemDireito(), titulo, 2, 0, &w);
              return;
            }
            DbConnection *cn = w.Ligacao();
            if (!cn)
              return;
            QString nome, nomeCurto;
            QString filtro =
                QStringLiteral("Listas oficiais (*.csv;*.txt;*.mdb)|*.csv;*.txt;*.mdb|Todos os ficheiros|*.*");
            bool soLeitura = false;
            int indice = 1, opcoes = 0;
            if (!CV2004CommonDlg::DialogoAbrir(nome, nomeCurto, true, false, soLeitura, true, filtro, indice, QString(),
                                               QStringLiteral("Importar Lista Oficial"), QStringLiteral("csv"), &w,
                                               opcoes) ||
                nome.isEmpty())
              return;
            ListaOficial::Carimbo carimbo;
            carimbo.utilizador = cls2004UserGab::atual().Codigo();
            carimbo.data = Sessao::atual().DataTrabalho;
            carimbo.relogio = Sessao::atual().relogio;
            ListaOficial::Resumo resumo;
            QString erro;
            if (!ListasClassificacoes::Importa(*cn, lista, nome, carimbo, resumo, erro)) {
              CV2004RotinasBase::Mensagem(erro + QStringLiteral("\nNada foi importado."), titulo, 4, 0, &w);
              return;
            }
            CV2004RotinasBase::Mensagem(ListaOficial::TextoResumo(resumo), titulo, 1, 0, &w);
            w.CarregaLista(false);
          }};
}

} // namespace FichaClassificacao
