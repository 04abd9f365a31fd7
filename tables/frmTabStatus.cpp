#include "frmTabStatus.h"

#include "RegistoEmUso.h"
#include "TablesSchema.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"

#include <QComboBox>
#include <QDoubleSpinBox>

namespace frmTabStatus {

QStringList ModosProcessamento() {
  return {QStringLiteral("Processa Recibos s/ qualquer tipo de restrição"),
          QStringLiteral("Já não pertence aos Quadros da Empresa"),
          QStringLiteral("Processa Recibos c/ Valores Zero, Ignora toda e qualquer remuneração"),
          QStringLiteral("Não processa Recibos, mas é considerado em mapas Oficiais da Empresa"),
          QStringLiteral("Não processa remunerações da ficha de funcionário mas processa")};
}

namespace {

// The codes "0" to "4" stored as text, each with its caption.
QString consultaModos() {
  QStringList partes;
  const QStringList modos = ModosProcessamento();
  for (int i = 0; i < modos.size(); ++i)
    partes << QStringLiteral("SELECT '%1', '%2'").arg(i).arg(modos.at(i));
  return partes.join(QStringLiteral(" UNION ALL "));
}

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("Status");
  d.titulo = QStringLiteral("Situação dos Funcionários");
  d.tituloLista = QStringLiteral("Lista das Situações dos Funcionários");
  d.descricaoCodigo = QStringLiteral("Código da Situação do Funcionário");
  d.descricaoNome = QStringLiteral("Designação da Situação do Funcionário");
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = 1201;
  d.direito = Direito;
  d.ligacao = Sessao::atual().LigacaoAno;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  const QString funcionarios = QStringLiteral("Funcionários");
  c.ficha.pastas << funcionarios;
  c.detalhes << TabelaReferencia::Funcionarios(c.colunaId, 1202, funcionarios);
  c.tituloFicha = QStringLiteral("Ficha da Situação do Funcionário");
  c.larguraMinima = 9165;
  c.alturaMinima = 6495;

  FichaDeclarada &f = c.ficha;
  const QString geral = TabelaReferencia::PastaGeral();
  const QString nd = QStringLiteral("N/D");
  const Controlo<QComboBox> modo =
      f.lista(QStringLiteral("ProcessaStatus"), QStringLiteral("Processamento"), {}, em(geral, 0, 0, 3))
          .nome(QStringLiteral("EcrList_0"))
          .consulta(consultaModos())
          .valorNovo(QStringLiteral("0"))
          .naLista(QStringLiteral("Processamento"), 3000, QStringLiteral("Processamento de Recibos"),
                   QStringLiteral("Processamento: "), nd)
          .controlo();
  // The list names the mode by its caption, as the card does.
  const QStringList modos = ModosProcessamento();
  for (int i = 0; i < modos.size(); ++i)
    c.ficha.campos[modo.indice].colunaLista->valueList.add(QString::number(i), modos.at(i));
  // The pay code and its percentage belong to the complement mode alone: the
  // clerk's choice of another mode, or a new card, empties them, so that no
  // situation keeps a code the pay run ignores; a situation shown keeps what it has.
  const auto complemento = [modo](const RecordWindow &w) {
    return modo.valor(w).toString() == QLatin1String(ProcessaComplemento);
  };
  const auto semComplemento = [complemento](QVariant vazio) {
    return [complemento, vazio](const RecordWindow &w) { return complemento(w) ? QVariant() : vazio; };
  };
  f.pesquisa(QStringLiteral("IdCodRem"), QStringLiteral("Remuneração"),
             PesquisaCampo{QStringLiteral("CodRemuneracoes"), QStringLiteral("IdCodRem"), QStringLiteral("CodRem"),
                           QStringLiteral("DescCodRem")},
             em(geral, 1, 0, 2))
      .nome(QStringLiteral("EcrCombo_0"))
      .activoSe(complemento)
      .calculadoDe(semComplemento(QVariant(QMetaType::fromType<int>())), modo)
      .calculadoAo(CalculoPesquisa::AoLimpar);
  f.valor(QStringLiteral("PercComplemento"), QStringLiteral("Percentagem"), 2, em(geral, 1, 2))
      .nome(QStringLiteral("EcrValor_0"))
      .limites(0, 999)
      .sufixo(QStringLiteral(" %"))
      .activoSe(complemento)
      .calculadoDe(semComplemento(0), modo)
      .calculadoAo(CalculoPesquisa::AoLimpar);
  f.texto(QStringLiteral("ObsSegSocial"), QStringLiteral("Obs. Mapa Seg. Social"), em(geral, 2, 0, 3))
      .nome(QStringLiteral("EcrTxt_1"));

  c.podeEliminar = RegistoEmUso::Referido(d.tabela, c.colunaId, c.colunaCodigo,
                                          {{QStringLiteral("Funcionario"), QStringLiteral("IdStatus")}});
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabStatus
