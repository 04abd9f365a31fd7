#include "frmTabRendimento.h"

#include "TiposRendimento.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"
#include "shell/Cls2004Ano.h"

#include <QLineEdit>
#include <QSqlRecord>

namespace frmTabRendimento {

namespace {

// The working year as a number; a year text that is none reads as 0.
int anoDeTrabalho() {
  return Cls2004Ano::atual().Ano().toInt();
}

// Before the list is read: the income types of Portaria 15-A/2014 in 2014 and
// the year's own income type A82, when missing. A failure is told and the
// window opens without them.
void preparaJanela(RecordWindow &w) {
  w.setObjectName(QString::fromLatin1(Classe));
  if (DbConnection *cn = w.Ligacao()) {
    QString erro;
    if (!TiposRendimento::Portaria15A2014(*cn, anoDeTrabalho(), Sessao::atual().CodUtilizador, erro,
                                          *Sessao::atual().relogio))
      CV2004RotinasBase::Mensagem(erro, QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 2, 0, &w);
    erro.clear();
    if (!TiposRendimento::CriaTipoRendimentoA82(*cn, erro, *Sessao::atual().relogio))
      CV2004RotinasBase::MostraErro(erro);
  }
}

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("TipoRendimento");
  d.colunaId = QStringLiteral("IdRend");
  d.colunaCodigo = QStringLiteral("CodRend");
  d.colunaNome = QStringLiteral("DescRend");
  d.titulo = QStringLiteral("Tipos de Rendimento");
  d.tituloLista = QStringLiteral("Lista Tipos de Rendimento");
  d.descricaoCodigo = QStringLiteral("Código do Tipo de Rendimento");
  d.descricaoNome = QStringLiteral("Designação do Tipo de Rendimento");
  d.nomeVisivel = false; // the list shows the code, the notes and the creation date
  d.formVistas = 5675;
  // No right guards the window: its menu entry is open to every user.
  d.ligacao = Sessao::atual().LigacaoAno;
  d.janelaPadrao = true;
  d.gruposSemLinhas = true;
  d.carimbosSemFoco = true; // the registration block's stamps are read, not visited
  // A new card dates its stamps in the system's short form, and the band across them marks it.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  d.vistasFuncionarios = 5676;
  // Without extra fields the card's group names its employees alone.
  d.geralSoComCamposExtra = true;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // Another record chosen by the move keys or the search drops the card's
  // pending changes without a question.
  c.comp.movePerguntaPerda = c.comp.pesquisaPerguntaPerda = false;
  // Enter anywhere moves the focus on: the card's buttons, with Shift or Ctrl held, too.
  c.comp.enterEmTudo = true;
  // A confirmed delete runs under the hourglass.
  c.comp.ampulhetaAoEliminar = true;
  // A save of a record already listed only moves the list to it; a new one reads the list again.
  c.comp.listaSoAposNovo = true;
  // Gravar on the blank card a delete left is an update of the key 0: "Registo não encontrado ao actualizar."
  c.comp.fichaLimpaGravaPelaChave = true;
  // No employee column names an income type: the tab lists the employees whose
  // standing remuneration or deduction lines carry a pay code of it (as its
  // subject or its exempt part), each once.
  for (DetalheFicha &f : c.detalhes)
    if (f.nome == QLatin1String("GridEX1")) {
      const QString linhas = QStringLiteral("SELECT L.IdPessoa FROM %1 AS L INNER JOIN CodRemuneracoes AS C ON "
                                            "L.IdCodRem = C.IdCodRem WHERE C.IdTR1Rem = ? OR C.IdTR2Rem = ?");
      f.condicao = QStringLiteral("F.IdPessoa IN (%1 UNION %2)")
                       .arg(linhas.arg(QStringLiteral("Remuneracoes")), linhas.arg(QStringLiteral("Descontos")));
      // A new card lists nobody: no income type has the id -1 (0 is "none").
      f.ligacaoNaNova = true;
      f.valorLigacao = [](RecordWindow &, const QSqlRecord &linha) -> QVariant {
        const QVariant lido = linha.value(QStringLiteral("IdRend"));
        const QVariant id = lido.isValid() && !lido.isNull() ? lido : QVariant(qint64(-1));
        return QVariantList{id, id, id, id};
      };
    }
  c.larguraMinima = 9660;
  c.alturaMinima = 6990;
  const QString geral = TabelaReferencia::PastaGeral();
  const QString nd = QStringLiteral("N/D");
  c.ficha.texto("ObsRend", " Observações:", em(geral, 0, 0, 3))
      .nome("EcrTxt_2")
      .naLista("Obsevações", 5500, "Observações do Tipo de Rendimento", "Designação: ", nd)
      .colunaLista()
      .wrapLines = 4;
  // The version of the official list the row was read from: shown, never written.
  GridColumn &versao = c.ficha.texto("VerRend", "Versão :", em(geral, 1))
                           .nome("VerTxt_1")
                           .soLeitura()
                           .naLista("Versão", 500, "Versão do Tipo de rendimento", "Versão: ", nd)
                           .colunaLista();
  versao.visible = false;
  // The designation, the notes and the version wrap on up to four lines.
  versao.wrapLines = TabelaReferencia::Designacao(c).wrapLines = 4;
  c.preparaJanela += preparaJanela;
  c.podeEliminar = TiposRendimento::PodeEliminar;
  TabelaReferencia::TextosTabela(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabRendimento
