#include "frmTabProfissoes.h"

#include "ConversaoCNP.h"
#include "ProfissoesSchema.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmFichaClassificacao.h"
#include "platform/widgets/frm2004Barra.h"

#include <QApplication>

namespace frmTabProfissoes {

namespace {

const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

// The conversion in one transaction, from the reference lists of the program
// folder; it tells its own outcome.
void converte(RecordWindow &w, frm2004Barra &barra) {
  barra.setMaximo(3);
  QList<ConversaoCNP::Profissao> cnp2010;
  QList<ConversaoCNP::Equivalencia> equivalencias;
  QString erro;
  bool emFalta = false;
  if (!ConversaoCNP::LeReferencia(Sessao::atual().PastaPrograma(), cnp2010, equivalencias, erro, &emFalta) ||
      !ConversaoCNP::Verifica(cnp2010, equivalencias, erro)) {
    // The reference lists not there: the source cannot be reached, told as the
    // conversion's error; a list that is there but damaged is a failed copy.
    if (emFalta) {
      QString mensagem = QStringLiteral("CONVERTER CNP");
      CV2004RotinasBase::MostraErro(mensagem, 0, 0, erro);
    } else {
      CV2004RotinasBase::Mensagem(erro, QStringLiteral("FALHAS NA CONVERSÃO"), 4);
    }
    return;
  }
  barra.Avanca(1);
  ConversaoCNP::Resultado r;
  // Stamped with the day every save of the window stamps (the database server's).
  const ContextoRegisto ctx = w.Loja() ? w.Loja()->Contexto() : ContextoRegisto{};
  if (!w.Ligacao() || !ConversaoCNP::Converte(*w.Ligacao(), cnp2010, equivalencias, QStringLiteral("SYS"), r, erro,
                                              *ctx.relogio, ctx.dataDoServidor)) {
    QString mensagem = QStringLiteral("CONVERTER CNP");
    CV2004RotinasBase::MostraErro(mensagem, 0, 0, w.Ligacao() ? erro : QString());
    return;
  }
  barra.Avanca(2);
  CV2004RotinasBase::Mensagem(QStringLiteral("Operação concluída com sucesso"), kTitulo, 1);
}

// The list's side-bar item "Passar CNP 94 > CNP 2010". A user who no longer
// holds the window's right (a change of user leaves the window open) converts
// nothing, as the window's saves write nothing for him.
void ConverteCNP(RecordWindow &w) {
  if (!TabelaReferencia::PodeEscrever(w.Config())) {
    CV2004RotinasBase::Mensagem(RegistoJanelas::TextoSemPermissao(), kTitulo, 2);
    return;
  }
  if (!w.Ligacao())
    return;
  // With the reference lists at hand, the professions a conversion keeps do not count: a converted
  // table is done. Without them, every CNP 94 code counts, and the run tells what is missing.
  QList<ConversaoCNP::Profissao> cnp2010;
  QList<ConversaoCNP::Equivalencia> equivalencias;
  QString erro;
  const bool listas = ConversaoCNP::LeReferencia(Sessao::atual().PastaPrograma(), cnp2010, equivalencias, erro) &&
                      ConversaoCNP::Verifica(cnp2010, equivalencias, erro);
  erro.clear();
  const int porConverter =
      ConversaoCNP::PorConverter(*w.Ligacao(), erro, listas ? &cnp2010 : nullptr, listas ? &equivalencias : nullptr);
  if (porConverter < 0) {
    QString mensagem = QStringLiteral("CONVERTER CNP");
    CV2004RotinasBase::MostraErro(mensagem, 0, 0, erro);
    return;
  }
  if (porConverter == 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Processo de Conversão já realizado!"), kTitulo, 1);
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a operação de conversão CNP 94 -> CNP 2010?"), kTitulo, 3))
    return;
  {
    frm2004Barra barra(&w);
    barra.setTitulo(QStringLiteral("Converter CNP 94 -> CNP 2010"));
    barra.show();
    QApplication::processEvents();
    converte(w, barra);
  }
  w.Accao(QStringLiteral("REFRESCAR"));
}

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("Profissoes");
  d.colunaId = QStringLiteral("IdProfissao");
  d.colunaCodigo = QStringLiteral("CodProfissao");
  d.colunaNome = QStringLiteral("GrupoProfissao");
  d.titulo = QStringLiteral("Classificação Nacional de Profissões");
  d.tituloFicha = QStringLiteral("Ficha da Profissão");
  d.tituloLista = QStringLiteral("Lista das Profissões");
  d.descricaoCodigo = QStringLiteral("Código");
  d.descricaoNome = QStringLiteral("Designação do Grupo da Profissão");
  d.semNome = QStringLiteral("Designação N/ Definida");
  d.formVistas = 9300;
  d.vistasFuncionarios = 9301;
  d.direito = Direito;
  d.carimbosAbreviados = true;     // "User" and "Últ. Alteração"
  d.carimbosListaComoTexto = true; // the list's stamps as stored
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = FichaClassificacao::Configuracao(d, ProfissoesSchema::ReferenciasProfissao());
  TabelaReferencia::Designacao(c).width = 5150;

  FichaDeclarada &f = c.ficha;
  const QString geral = TabelaReferencia::PastaGeral();
  f.notas(QStringLiteral("DescProfissao"), QStringLiteral(" Descrição Completa da Profissão"), em(geral, 0, 0, 3))
      .nome(QStringLiteral("EcrTxt_2"))
      .enterSegue() // Enter moves on here too, as in every box of the card
      .naLista(QStringLiteral("Descrição"), 5000, QStringLiteral("Descrição Completa da Profissão"),
               QStringLiteral("Descrição: "))
      .colunaLista()
      .visible = false;
  FichaClassificacao::AnoActualizacao(c, QStringLiteral("AnoActProfissao"), QStringLiteral("Actualizada em"), 1);
  // In use: 1 while an employee has the profession. Offered by the column dialog.
  c.colunaCalculada(QStringLiteral("EstaUso"), QStringLiteral("Em Uso"), 800,
                    QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM Funcionario AS F WHERE F.IdProfissao = "
                                   "T.IdProfissao) THEN 1 ELSE 0 END"))
      .visible = false;
  // The accounting integration's codes: offered by the column dialog, never
  // on the card, so a save leaves them as they are.
  for (const char *ctb : {"CTB1Profissao", "CTB2Profissao"})
    c.colunaLista(QString::fromLatin1(ctb), QString::fromLatin1(ctb), 1500).visible = false;
  c.comandosBarra = {
      {QStringLiteral("LISTA"), QStringLiteral("TOOLS"), QStringLiteral("Passar CNP 94 > CNP 2010"), ConverteCNP},
      FichaClassificacao::ImportarLista(ListasClassificacoes::Profissoes())};
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabProfissoes
