#include "frmTabHabilitacoes.h"

#include "ProfissoesSchema.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"
#include "frmFichaClassificacao.h"

namespace frmTabHabilitacoes {

QStringList ClassesBS() {
  return {QStringLiteral("N/D"),
          QStringLiteral("Inferior ao 1º Ciclo Ensino Básico"),
          QStringLiteral("1º Ciclo do Ensino Básico"),
          QStringLiteral("2º Ciclo do Ensino Básico"),
          QStringLiteral("3º Ciclo do Ensino Básico"),
          QStringLiteral("Ensino Secundário"),
          QStringLiteral("Ensino Superior de Índole Profissional"),
          QStringLiteral("Ensino Superior Politécnico"),
          QStringLiteral("Ensino Superior Universitário"),
          QStringLiteral("Outros")};
}

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("HabilLiterarias");
  d.colunaId = QStringLiteral("IdHablLiter");
  d.colunaCodigo = QStringLiteral("CodHablLiter");
  d.colunaNome = QStringLiteral("CursoHablLiter");
  d.titulo = QStringLiteral("Habilitações Escolares");
  d.tituloFicha = QStringLiteral("Ficha da Habilitação Escolar/Académica");
  d.tituloLista = QStringLiteral("Lista das Habilitações Escolares/Académicas");
  d.descricaoCodigo = QStringLiteral("Código");
  d.descricaoNome = QStringLiteral("Curso");
  d.semNome = QStringLiteral("Curso N/ Definido");
  d.formVistas = 9200;
  d.vistasFuncionarios = 9201;
  d.direito = Direito;
  d.carimbosAbreviados = true;     // "User" and "Últ. Alteração"
  d.carimbosListaComoTexto = true; // the list's stamps as stored
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = FichaClassificacao::Configuracao(d, ProfissoesSchema::ReferenciasHabilitacao());
  GridColumn &curso = TabelaReferencia::Designacao(c);
  curso.caption = QStringLiteral("Curso");
  curso.width = 5150;
  curso.groupPrefix = QStringLiteral("Curso: ");

  FichaDeclarada &f = c.ficha;
  const QString geral = TabelaReferencia::PastaGeral();
  // The notes are on the card only: in the list a further column, hidden.
  f.texto(QStringLiteral("DescHablLiter"), QStringLiteral(" Observações "), em(geral, 0, 0, 3))
      .nome(QStringLiteral("EcrTxt_2"));
  FichaClassificacao::ClasseBS(c, QStringLiteral("BSHabili"), QStringLiteral(" Classif. p/ B.Social"), ClassesBS(),
                               em(geral, 1, 0, 3), QStringLiteral("Classificação B.Social"));
  // Bound to the level's year of update, as the professions' and countries' boxes are.
  FichaClassificacao::AnoActualizacao(c, QStringLiteral("AnoActHablLiter"), QStringLiteral(" Actualizado em"), 2);
  c.comandosBarra = {FichaClassificacao::ImportarLista(ListasClassificacoes::Habilitacoes())};
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabHabilitacoes
