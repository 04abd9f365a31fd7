#include "frmTabTipoFaltas.h"

#include "BancosSchema.h"
#include "RegistoEmUso.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabEstrutura.h"

#include <QCheckBox>
#include <QComboBox>

namespace frmTabTipoFaltas {

QStringList Caracteristicas() {
  return {QStringLiteral("Falta/Ausência"), QStringLiteral("Não Trabalhou"), QStringLiteral("Ignorar na Estatística")};
}

QStringList ClassificacoesFalta() {
  return {QStringLiteral("N/D"),
          QStringLiteral("Acidente de Trabalho"),
          QStringLiteral("Doença"),
          QStringLiteral("Doença Profissional"),
          QStringLiteral("Suspensão Disciplinar"),
          QStringLiteral("Assistência Inadiável"),
          QStringLiteral("Maternidade/Paternidade"),
          QStringLiteral("Outras Causas"),
          QStringLiteral("Greve"),
          QStringLiteral("Layoff"),
          QStringLiteral("Salários Atraso")};
}

QStringList ClassificacoesNaoTrabalhado() {
  return {QStringLiteral("N/D"),
          QStringLiteral("Formação Profissional"),
          QStringLiteral("Redução Legal da Act.(Dec.Lei nº64-B/89)"),
          QStringLiteral("Desemprego Interno"),
          QStringLiteral("Descanso Suplementar"),
          QStringLiteral("Greves/Paralizações")};
}

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("TipoFalta");
  d.titulo = QStringLiteral("Tipos de Faltas");
  d.tituloLista = QStringLiteral("Lista dos Tipos de Faltas");
  d.descricaoCodigo = QStringLiteral("Código do Tipo de Falta de Funcionários");
  d.descricaoNome = QStringLiteral("Designação do Tipo de Falta de Funcionários");
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = 5566;
  d.direito = DireitoTiposFaltas;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.janelaPadrao = true;
  // A new card's two dates in the system's short date form; the strip under the record's information tells a
  // new card from a stored record by its colours.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // A stored position no item of a list has is told as that list is read, the fill going on after it.
  c.textos.avisaValorInvalidoAoLer = true;
  // A code found on the card that the list does not hold puts the list on its first row.
  c.comp.codigoForaDaListaNoPrimeiro = true;
  // Every Enter moves the focus on as Tab, on the list too, whatever control has it and with any modifier.
  c.comp.enterAbreLinha = false;
  c.comp.enterEmTudo = true;
  // The code change looks the new code up among all the records: the card's own code, left in the box, is
  // refused as taken.
  c.comp.codigoProprioRecusado = true;
  c.textos.tipoRecusaEliminar = 1; // the in-use refusal is an information notice
  TabelaReferencia::FalhasContagem(c);
  c.tituloFicha = QStringLiteral("Ficha do Tipo de Falta");
  c.larguraMinima = 9660;
  c.alturaMinima = 6990;

  FichaDeclarada &f = c.ficha;
  const QString geral = d.pastaPrincipal;
  const QString naoDefinido = QStringLiteral("N/ Definido");
  f.titulo(QStringLiteral(" Característica"), em(geral, 0));
  f.lista(QStringLiteral("BSTipoFalta"), QString(), Caracteristicas(), em(geral, 1))
      .nome(QStringLiteral("EcrList_1"))
      .valorNovo(0)
      .naLista(QStringLiteral("Tipo"), 1200, QStringLiteral("Tipo de Falta"), QStringLiteral("Tipo: "), naoDefinido);
  f.titulo(QStringLiteral(" Classificação RU"), em(geral, 2));
  f.lista(QStringLiteral("Cl1BSTipoFalta"), QString(), ClassificacoesFalta(), em(geral, 3))
      .nome(QStringLiteral("EcrList_2"))
      .valorNovo(0)
      .naLista(QStringLiteral("Falta/Ausência"), 1200, QStringLiteral("Falta/Ausencia Classificação p/ B.Social"),
               QStringLiteral("Falta/Ausência: "), naoDefinido);
  f.caixa(QStringLiteral("InfoAssTipoFalta"), QStringLiteral("Acidente de Trabalho/Baixa associada"), em(geral, 1, 1))
      .nome(QStringLiteral("EcrFlag_2"))
      .naLista(QStringLiteral("Info.Ass."), 500, QStringLiteral("Acidente Trab./Baixa Associada"),
               QStringLiteral("Info: "), QStringLiteral("N/ Definida"));
  f.titulo(QStringLiteral(" Classificação Quadro de Pessoal/RU"), em(geral, 4));
  f.lista(QStringLiteral("Cl2BSTipoFalta"), QString(), ClassificacoesNaoTrabalhado(), em(geral, 5))
      .nome(QStringLiteral("EcrList_3"))
      .valorNovo(0)
      .naLista(QStringLiteral("Não Trab."), 1200, QStringLiteral("Não Trab. Classificação p/ B.Social"),
               QStringLiteral("Não Trab.: "), naoDefinido);
  // The two flags' list columns: caption and box centred.
  const auto centrada = [](GridColumn &g) {
    g.headerAlignment = GridAlignment::Centre;
    g.textAlignment = GridAlignment::Centre;
  };
  centrada(f.caixa(QStringLiteral("DTipoFalta"), QStringLiteral("Desconta nos dias de Férias"), em(geral, 3, 1))
               .nome(QStringLiteral("EcrFlag_1"))
               .naListaOculta(QStringLiteral("Desc.Férias"), 500, QStringLiteral("Desconta em Dias de Férias"),
                              QStringLiteral("Desconta: "), QStringLiteral("N/D"))
               .colunaLista());
  auto remuneradaDeclarada =
      f.caixa(QStringLiteral("TemRemFalta"), QStringLiteral("Falta(s) remunerada(s)"), em(geral, 6))
          .nome(QStringLiteral("EcrFlag_3"))
          .naListaOculta(QStringLiteral("F.Remunerada"), 500, QStringLiteral("Falta com direito a remuneração"),
                         QStringLiteral("Remunerada: "), QStringLiteral("N/D"));
  centrada(remuneradaDeclarada.colunaLista());
  const Controlo<QCheckBox> remunerada = remuneradaDeclarada;
  // The flag's click, clearing and filling enable the pay code with the flag
  // and empty it without; the card's modes enable and disable it with the
  // other fields whatever the flag.
  f.pesquisa(QStringLiteral("IdRemFalta"), QStringLiteral("( Remuneração associada"),
             PesquisaCampo{QStringLiteral("CodRemuneracoes"), QStringLiteral("IdCodRem"), QStringLiteral("CodRem"),
                           QStringLiteral("DescCodRem")},
             em(geral, 6, 1))
      .nome(QStringLiteral("EcrCombo_2"))
      .naListaOculta(QStringLiteral("Designação Rem."), 4600, QStringLiteral("Designação da remuneração associada"),
                     QStringLiteral("Designação: "), QStringLiteral("N/ Definida"))
      .legendaDepois(QStringLiteral(")"))
      .activoSe(Marcada(remunerada), true)
      .activoPeloModo(remunerada.indice);
  f.titulo(QStringLiteral(" Centro de Custo Associado"), em(geral, 7));
  f.pesquisa(QStringLiteral("IdCCusto"), QString(),
             PesquisaCampo{QStringLiteral("CCusto"), QStringLiteral("IdCCusto"), QStringLiteral("CodCCusto"),
                           QStringLiteral("DescCCusto")},
             em(geral, 8, 0, 3))
      .nome(QStringLiteral("EcrCombo_1"));
  GridColumn &codRem =
      c.colunaCalculada(QStringLiteral("CodRem"), QStringLiteral("Cód.Rem."), 1000,
                        QStringLiteral("SELECT R.CodRem FROM CodRemuneracoes AS R WHERE R.IdCodRem = T.IdRemFalta"));
  codRem.description = QStringLiteral("Código da remuneração associada");
  codRem.groupPrefix = QStringLiteral("Cód.Rem.: ");
  codRem.visible = false;
  // The list's order: the accident flag before the three classifications,
  // the stamps, then the two flags and the pay code offered hidden.
  frmTabEstrutura::OrdemLista(
      c, {QStringLiteral("IdTipoFalta"), QStringLiteral("CodTipoFalta"), QStringLiteral("DescTipoFalta"),
          QStringLiteral("InfoAssTipoFalta"), QStringLiteral("BSTipoFalta"), QStringLiteral("Cl1BSTipoFalta"),
          QStringLiteral("Cl2BSTipoFalta"), QStringLiteral("Registo"), QStringLiteral("ControloUser"),
          QStringLiteral("ControloData"), QStringLiteral("DTipoFalta"), QStringLiteral("TemRemFalta"),
          QStringLiteral("CodRem"), QStringLiteral("IdRemFalta")});

  c.podeEliminar =
      RegistoEmUso::Referido(d.tabela, c.colunaId, c.colunaCodigo,
                             {{QStringLiteral("Faltas"), QStringLiteral("IdTipoFalta")}}, RegistoEmUso::TextoEmUso());
  // An in-use check that cannot be read fails the delete (the error dialog, logged), as any unexpected failure.
  c.emUsoFalhaComoErro = true;
  // A save reads the list again for a new record; an update leaves it as read.
  c.comp.listaSoAposNovo = true;
  TabelaReferencia::IdPeloCodigo(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabTipoFaltas
