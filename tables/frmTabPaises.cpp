#include "frmTabPaises.h"

#include "ProfissoesSchema.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"
#include "frmFichaClassificacao.h"

namespace frmTabPaises {

QStringList ClassesBS() {
  return {QStringLiteral("N/D"), QStringLiteral("UNIÃO EUROPEIA"), QStringLiteral("Africano-Ling.OF.Portuguesa"),
          QStringLiteral("Do Brasil"), QStringLiteral("Outros Países")};
}

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("Paises");
  d.colunaId = QStringLiteral("IdPais");
  d.colunaCodigo = QStringLiteral("CodPais");
  d.colunaNome = QStringLiteral("DescPais");
  d.titulo = QStringLiteral("Países de Origem");
  d.tituloFicha = QStringLiteral("Ficha do País de Origem");
  d.tituloLista = QStringLiteral("Lista dos Países de Origem");
  d.descricaoCodigo = QStringLiteral("Sigla do País");
  d.descricaoNome = QStringLiteral("Designação do País");
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = 1212;
  d.vistasFuncionarios = 1213;
  d.direito = Direito;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = FichaClassificacao::Configuracao(d, ProfissoesSchema::ReferenciasPais());
  c.codigoLista.caption = QStringLiteral("Sigla");
  c.codigoLista.groupPrefix = QStringLiteral("Sigla: ");

  FichaDeclarada &f = c.ficha;
  const QString geral = TabelaReferencia::PastaGeral();
  const QString nd = QStringLiteral("N/D");
  f.texto(QStringLiteral("CodQPPais"), QStringLiteral(" Código do país (T02)"), em(geral, 0))
      .nome(QStringLiteral("EcrTxt_2"))
      .naLista(QStringLiteral("Cód. (T02)"), 1000, QStringLiteral("Código do país para o Relatório Único"),
               QStringLiteral("Cód. (T02): "), nd)
      .colunaLista()
      .visible = false;
  f.caixa(QStringLiteral("ForaCEEPais"), QStringLiteral("País fora da CEE"), em(geral, 0, 1))
      .nome(QStringLiteral("EcrFlag_1"))
      .naLista(QStringLiteral("Fora CEE"), 900, QStringLiteral("País fora da CEE"), QStringLiteral("Fora CEE: "))
      .colunaLista()
      .visible = false;
  FichaClassificacao::ClasseBS(c, QStringLiteral("BSPais"), QStringLiteral(" Classificação B.Social (antes 2010)"),
                               ClassesBS(), em(geral, 1, 0, 3), QStringLiteral("Classificação Balanço Social"));
  FichaClassificacao::AnoActualizacao(c, QStringLiteral("AnoActPais"), QStringLiteral("Actualizado em"), 2);
  c.comandosBarra = {FichaClassificacao::ImportarLista(ListasClassificacoes::Paises())};
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabPaises
