#include "frmTabContratos.h"

#include "ContratosSchema.h"
#include "RegistoEmUso.h"
#include "core/ActualizacoesJanela.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace {

// What differs between these tables: names, titles, views and the column by
// which employees and pay slips point to a record.
struct Tabela {
  const char *tabela, *id, *codigo, *nome;
  const char *titulo, *tituloFicha, *tituloLista, *descricaoCodigo, *descricaoNome;
  int formVistas, formDetalhes, direito;
  int largura, altura;
  bool recibos;        // pay slips keep a copy of the employee's pointer
  bool padrao = false; // the standard table window: the stamps beside the tabs, their band, the moves and Escape below
};

// The plain register: code, designation and, on the first tab (or on a tab of
// their own when the card has fields), the employees using the record.
RecordWindowConfig configura(const Tabela &t, const QString &pastaPrincipal, const QString &pastaFuncionarios) {
  DefinicaoTabelaReferencia d;
  d.tabela = QString::fromLatin1(t.tabela);
  d.colunaId = QString::fromLatin1(t.id);
  d.colunaCodigo = QString::fromLatin1(t.codigo);
  d.colunaNome = QString::fromLatin1(t.nome);
  d.titulo = QString::fromUtf8(t.titulo);
  d.tituloLista = QString::fromUtf8(t.tituloLista);
  d.descricaoCodigo = QString::fromUtf8(t.descricaoCodigo);
  d.descricaoNome = QString::fromUtf8(t.descricaoNome);
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = t.formVistas;
  d.direito = t.direito;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.pastaPrincipal = pastaPrincipal;
  d.janelaPadrao = true;
  // A blank card's two dates in the system's short date form, and the band that tells it from a stored record.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  if (t.padrao) // the record's stamps stand on the card beside the tabs, whichever tab shows
    d.carimbosAcima = true;
  DetalheFicha funcionarios = TabelaReferencia::Funcionarios(d.colunaId, t.formDetalhes, pastaFuncionarios);
  if (pastaFuncionarios.isEmpty())
    d.linhas = funcionarios;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // A stored position no item of a list has is told as that list is read, the fill going on after it.
  c.textos.avisaValorInvalidoAoLer = true;
  c.textos.tipoRecusaEliminar = 1; // the in-use refusal is an information notice
  // A record consulted on the card can be deleted even while the list holds no row (a filter that leaves none).
  c.comp.eliminarFichaSemLinhas = true;
  c.comp.eliminarTeclaFichaSemLinhas = true;
  c.comp.ajudaPrograma = true; // HELP opens the program's help, whichever window set another before
  TabelaReferencia::FalhasContagem(c);
  TabelaReferencia::IdPeloCodigo(c);
  if (!pastaFuncionarios.isEmpty()) {
    c.ficha.pastas << pastaFuncionarios;
    // The employees are read when their tab shows, once a record, not with each record shown on another tab.
    funcionarios.lerAoMostrar = t.padrao;
    c.detalhes << funcionarios;
  }
  if (t.padrao) {
    // The code change looks the new code up among all the records: the card's own code, left in the box, is
    // refused as taken.
    c.comp.codigoProprioRecusado = true;
    // On the employees' tab the MOVE keys walk its list, framed or not; the card stays.
    c.comp.moveNoDetalheEmQuadro = true;
    // Escape on the list while the card left something pending is the window's: it closes nothing.
    c.comp.escapeListaSoSemPendentes = true;
    // Opened normal only where it fits whole, its frame counted.
    c.comp.maximizaPelaMoldura = true;
    // A move walks the list and the card: the text last searched stays in the search box.
    c.comp.moveLimpaPesquisa = false;
  }
  c.tituloFicha = QString::fromUtf8(t.tituloFicha);
  c.larguraMinima = t.largura;
  c.alturaMinima = t.altura;
  QList<ReferenciaRegisto> por{{QStringLiteral("Funcionario"), d.colunaId}};
  if (t.recibos)
    por << ReferenciaRegisto{QStringLiteral("Recibos"), d.colunaId};
  // The refusal is the window's own text alone.
  c.podeEliminar = RegistoEmUso::Referido(d.tabela, d.colunaId, d.colunaCodigo, por, RegistoEmUso::TextoEmUso());
  if (t.padrao) {
    // A blank card (or a list without rows) holds the key 0: its delete checks and deletes the rows of that key.
    c.comp.eliminaLimpaPelaChave = true;
    // A record stored with no code is asked about and deleted by its key.
    c.comp.eliminaSemCodigoPelaChave = true;
    // A confirmed delete under the hourglass; a check the database cannot read ends it as a failure.
    c.comp.ampulhetaAoEliminar = true;
    c.emUsoFalhaComoErro = true;
    // The record is checked by its key, whatever its code.
    c.podeEliminar = [verifica = c.podeEliminar,
                      porChave = RegistoEmUso::ReferidoPelaChave(d.tabela, d.colunaId, d.colunaCodigo, por,
                                                                 RegistoEmUso::TextoEmUso())](
                         DbConnection &cn, const ContextoRegisto &ctx, const QString &codigo, QString &motivo) {
      if (!ctx.idEliminar.isValid() || ctx.idEliminar.isNull())
        return verifica(cn, ctx, codigo, motivo);
      return porChave(cn, ctx.idEliminar, motivo);
    };
  }
  return c;
}

RecordWindowConfig plana(const Tabela &t) {
  return configura(t, QStringLiteral("Funcionários"), QString());
}

} // namespace

namespace frmTabContrato {

RecordWindowConfig Configuracao() {
  const Tabela t{"Contrato",
                 "IdContrato",
                 "CodContrato",
                 "DescContrato",
                 "Tipo Contrato de Trabalho (QP-Tabela 13)",
                 "Ficha do Contrato de Trabalho",
                 "Lista de Contratos de Trabalho",
                 "Código do Tipo de Contrato",
                 "Designação do Tipo de Contrato",
                 1225,
                 1235,
                 -1, // its entry is open to every user, and so is its save
                 9870,
                 6450,
                 true,
                 true};
  RecordWindowConfig c = configura(t, TabelaReferencia::PastaGeral(), QStringLiteral("Funcionários"));
  // A classification stored as -1 (none chosen) is told as invalid at each reading, as any other.
  c.textos.avisaSemEscolha = true;
  // The Segurança Social classification tables the card reads, in a year made
  // before them, as the last step of the set-up (before the list is read); a
  // failure is a stop over the main window, and the window opens. The card's
  // look-ups are read after it, once the list is on the screen.
  c.comp.pesquisasAposLista = true;
  c.preparaJanela += [](RecordWindow &w) {
    if (w.Ligacao())
      ActualizacoesJanela::CorreAvisando(ActualizacoesJanela::Qual::ServicosWebSS, *w.Ligacao(),
                                         QStringLiteral("Corvalume - Zeruvido de Informação Lda"), nullptr);
  };
  FichaDeclarada &f = c.ficha;
  const QString geral = TabelaReferencia::PastaGeral();
  const QString modalidade = QStringLiteral("FrModalidade"), ferias = QStringLiteral("FrCCusto"),
                compat = QStringLiteral("FrCompatibilidade");
  f.quadro(modalidade, geral, 0, QStringLiteral(" Modalidade do contrato (definições da segurança social - 2023)"));
  f.quadro(ferias, geral, 1, QStringLiteral(" Centro de Custo de Férias Associado"));
  f.quadro(compat, geral, 2, QStringLiteral(" Compatibilidade com  anos anteriores a 2010"));
  // The list: the cost centre's key hidden after the contract's, the two
  // classifications, the holiday cost centre's code and designation, the
  // stamps, then the modality's code and text (offered by the column dialog).
  c.colunasOcultasLista << QStringLiteral("IdCCusto");
  const auto aEsquerda = [](GridColumn &g) -> GridColumn & {
    g.headerAlignment = g.textAlignment = GridAlignment::Left;
    return g;
  };
  aEsquerda(c.codigoLista);
  aEsquerda(TabelaReferencia::Designacao(c));
  Declaracao<QComboBox> modalidadeSS = f.pesquisa(QStringLiteral("IdTabCtr"), QStringLiteral("Modalidade"),
                                                  {QStringLiteral("TabContratoCL"), QStringLiteral("IdTabCtr"),
                                                   QStringLiteral("CodTabCtr"), QStringLiteral("DescTabCtr")},
                                                  noQuadro(modalidade, 0, 0, 3))
                                           .nome(QStringLiteral("EcrCombo_2"))
                                           .codigoEDescricao(750)
                                           .semRotulo(); // its band's title is its only caption
  GridColumn &codSS =
      modalidadeSS.pesquisa().colunaNaLista(QStringLiteral("CodTabCtr"), QStringLiteral("CL.SS"), 550,
                                            QStringLiteral("Classificação Seg.Social"), QStringLiteral("CLSS: "));
  codSS.visible = false;
  codSS.position = 11;
  aEsquerda(codSS);
  GridColumn &descSS = modalidadeSS.pesquisa().colunaNaLista(
      QStringLiteral("DescTabCtr"), QStringLiteral("Descritivo CL.SS"), 3000,
      QStringLiteral("Descritivo da Classificação Seg.Social"), QStringLiteral("DE.SS: "));
  descSS.visible = false;
  descSS.position = 12;
  aEsquerda(descSS);
  Declaracao<QComboBox> custo = f.pesquisa(QStringLiteral("IdCCusto"), QStringLiteral("Centro de Custo"),
                                           {QStringLiteral("CCusto"), QStringLiteral("IdCCusto"),
                                            QStringLiteral("CodCCusto"), QStringLiteral("DescCCusto")},
                                           noQuadro(ferias, 0, 0, 3))
                                    .nome(QStringLiteral("EcrCombo_1"))
                                    .codigoEDescricao(1250)
                                    .semRotulo();
  GridColumn &codCC =
      custo.pesquisa().colunaNaLista(QStringLiteral("CodCCusto"), QStringLiteral("C.Custo"), 1000,
                                     QStringLiteral("Código do C.Custo Associado"), QStringLiteral("C.C.: "));
  codCC.position = 6;
  aEsquerda(codCC);
  GridColumn &descCC = custo.pesquisa().colunaNaLista(
      QStringLiteral("DescCCusto"), QStringLiteral("Designação do C.Custo"), 4600,
      QStringLiteral("Designação do C.Custo Associado"), QStringLiteral("Desc.CC: "), QStringLiteral("N/ Definida"));
  descCC.position = 7;
  aEsquerda(descCC);
  const QString naoDefinido = QStringLiteral("N/ Definido");
  aEsquerda(f.lista(QStringLiteral("QPContrato"), QStringLiteral(" Classificação do Contrato para o Q.Pessoal"),
                    {QStringLiteral("0-Não Aplicável"), QStringLiteral("1-S/ Termo (Permanente)"),
                     QStringLiteral("2-A Termo"), QStringLiteral("3-Tempo Indeterminado Cedência Temp."),
                     QStringLiteral("4-A Termo para Cedência Temporária"),
                     QStringLiteral("5-Situação Residual (Ano<=2004)"), QStringLiteral("6-N/Usado"),
                     QStringLiteral("7-N/Usado"), QStringLiteral("8-Situação Residual (Ano>=2005)")},
                    noQuadro(compat, 0))
                .nome(QStringLiteral("EcrList_1"))
                .naLista(QStringLiteral("Q.Pessoal"), 1200, QStringLiteral("Classificação p/ Q.Pessoal"),
                         QStringLiteral("Q.Pessoal: "), naoDefinido)
                .colunaLista())
      .position = 4;
  aEsquerda(
      f.lista(QStringLiteral("BSContrato"), QStringLiteral(" Classificação do Contrato para Balanço Social"),
              {QStringLiteral("0-N/Definido"), QStringLiteral("1-Permanente"), QStringLiteral("2-A Termo Incerto"),
               QStringLiteral("3-A Termo Certo"), QStringLiteral("4-Outros")},
              noQuadro(compat, 1))
          .nome(QStringLiteral("EcrList_2"))
          .naLista(QStringLiteral("B.Social"), 1200, QStringLiteral("Classificação p/ B.Social"),
                   QStringLiteral("B.Social: "), naoDefinido)
          .colunaLista())
      .position = 5;
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabContrato

namespace frmTabSitProf {

RecordWindowConfig Configuracao() {
  return plana({"SituacaoProf", "IdSituacaoProf", "CodSituacaoProf", "DescSituacaoProf", "Situação Profissional",
                "Ficha da Situação Profissional", "Lista das Situações Profissionais",
                "Código da Situação Profissional", "Designação da Situação Profissional", 1218, 1228, Direito, 9660,
                6990, true, true});
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabSitProf

namespace frmTabDurTempo {

RecordWindowConfig Configuracao() {
  return plana({"TipoDurTempo", "IdDurTempo", "CodDurTempo", "DescDurTempo",
                "Duração do Tempo de Trabalho (QP-Tabela 23)", "Ficha Tipo de Duração do Tempo de Trabalho",
                "Lista dos Tipos de Duração do Tempo de Trabalho", "Código de Duração do Tempo de Trabalho",
                "Designação do Tipo de Duração do Tempo de Trabalho", 2929, 2939, -1, 9660, 6990, false, true});
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabDurTempo

namespace frmTabRegDuracao {

RecordWindowConfig Configuracao() {
  RecordWindowConfig c =
      plana({"TipoFuncionario", "IdTipoFunc", "CodTipoFunc", "DescTipoFunc",
             "Regime de Duração do Trabalho (QP-Tabela 22)", "Ficha do Regime de Duração do Trabalho",
             "Lista de Regimes de Duração do Trabalho", "Código de Tipo de Funcionário",
             "Designação do Tipo de Funcionário", 2229, 2239, Direito, 9660, 6990, true, true});
  // Escape in the employees' list hands the focus to the card's buttons.
  c.comp.escapeDetalheBotoes = true;
  // Enter on the list moves on as Tab: it opens no card.
  c.comp.enterAbreLinha = false;
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabRegDuracao
