#include "frmTabIRCT.h"

#include "Classificacoes.h"
#include "ClassificacoesSchema.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabelaAno.h"

#include <QDateEdit>

namespace frmTabIRCT {

namespace {

// A date of the list: "dd-MM-yyyy", centred.
GridColumn &data(GridColumn &g) {
  g.format = QStringLiteral("dd-MM-yyyy");
  g.headerAlignment = g.textAlignment = GridAlignment::Centre;
  return g;
}

GridColumn *extra(RecordWindowConfig &c, const char *chave) {
  for (GridColumn &g : c.colunasExtra)
    if (g.key == QLatin1String(chave))
      return &g;
  return nullptr;
}

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("IRC");
  d.titulo = QStringLiteral("I.Reg.Colectiva do Trabalho");
  d.tituloLista = QStringLiteral("Lista dos I.R.C.T.'s");
  d.descricaoCodigo = QStringLiteral("Código");
  d.descricaoNome = QStringLiteral("Designação do I.R.C.T.");
  d.semNome = QStringLiteral("Designação N/ Definida");
  d.formVistas = 9500;
  d.direito = Direito;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.janelaPadrao = true;
  d.larguraCodigo = 950;
  d.prefixoCodigo = QStringLiteral("Código : ");
  d.larguraNome = 3500;
  d.carimbosAbreviados = true;
  // A new card's two dates in the system's short date form; the strip under the record's information tells a
  // new card from a stored record by its colours.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.tituloFicha = QStringLiteral("Ficha do I.R.C.T.");
  // On the employees' tab the move keys walk them, and stay on with none.
  c.comp.moveActivosNoDetalhe = true;
  c.larguraMinima = 9870;
  c.alturaMinima = 6450;
  // The three frames and the record's information on the first tab: on a small window the page scrolls.
  c.ficha.paginasComScroll = true;
  TabelaReferencia::Designacao(c).groupPrefix = QStringLiteral("Designação do I.R.C.T.: ");

  // The first tab: the bulletin, the salary table and the census text.
  FichaDeclarada &f = c.ficha;
  const QString geral = TabelaReferencia::PastaGeral();
  const QString bte = QStringLiteral("FrTab_0"), salarial = QStringLiteral("FrTab_1"), mapa = QStringLiteral("FrTab_3");
  f.quadro(bte, geral, 0, QStringLiteral("Boletim do Trabalho e Emprego "));
  f.quadro(salarial, geral, 1, QStringLiteral("Tabela Salarial "));
  f.quadro(mapa, geral, 2, QStringLiteral("Descrição para o Mapa do Trabalho "));
  GridColumn &numero =
      f.texto(QStringLiteral("NumBTE"), QStringLiteral("Número :"), noQuadro(bte, 0, 0))
          .nome(QStringLiteral("EcrTxt_3"))
          .naLista(QStringLiteral("Nº. B.T.E."), 800, QStringLiteral("Número do Boletim do Trabalho e Emprego"),
                   QStringLiteral("Nº. B.T.E.: "), QStringLiteral("Nº. B.T.E. N/ Definido"))
          .colunaLista();
  numero.textAlignment = GridAlignment::Right;
  data(f.data(QStringLiteral("PublicacaoBTE"), QStringLiteral("Publicação :"), noQuadro(bte, 0, 1))
           .nome(QStringLiteral("EcrData_3"))
           .naLista(QStringLiteral("Public. B.T.E."), 1100,
                    QStringLiteral("Data de Publicação no Boletim de Trabalho e Emprego"),
                    QStringLiteral("Public. B.T.E.: "), QStringLiteral("Data N/ Definida"))
           .colunaLista());
  data(f.data(QStringLiteral("UltimaTabSalarial"), QStringLiteral("Última :"), noQuadro(salarial, 0, 0))
           .nome(QStringLiteral("EcrData_1"))
           .naLista(QStringLiteral("Tab. Salarial"), 1000, QStringLiteral("Última Tabela Salarial"),
                    QStringLiteral("Tabela Salarial: "), QStringLiteral("Tabela Salarial N/ Definida"))
           .colunaLista());
  // The last two are offered by the list's column dialog, never shown at first.
  GridColumn &eficacia =
      data(f.data(QStringLiteral("EficaciaTabSalarial"), QStringLiteral("Dt.Ini.Eficácia :"), noQuadro(salarial, 0, 1))
               .nome(QStringLiteral("EcrData_2"))
               .naLista(QStringLiteral("EficaciaTabSalarial"), 1100)
               .colunaLista());
  eficacia.visible = false;
  eficacia.position = 9;
  GridColumn &texto = f.notas(QStringLiteral("DescMapaTrabalho"), QString(), noQuadro(mapa, 0, 0, 3))
                          .nome(QStringLiteral("EcrTxt_2"))
                          .enterSegue()
                          .naLista(QStringLiteral("DescMapaTrabalho"), 2500)
                          .colunaLista();
  texto.visible = false;
  texto.position = 10;

  // The three dates always hold a day: the working date on a new card, and
  // for a date the record does not hold, so a save writes it.
  const QStringList datas{QStringLiteral("PublicacaoBTE"), QStringLiteral("UltimaTabSalarial"),
                          QStringLiteral("EficaciaTabSalarial")};
  const auto diaDeTrabalho = [datas](RecordWindow &w, const QSqlRecord *linha) {
    for (const CampoFicha &campo : w.Config().ficha.campos) {
      if (!datas.contains(campo.coluna) || (linha && !linha->value(campo.coluna).toString().trimmed().isEmpty()))
        continue;
      if (auto *caixa = qobject_cast<QDateEdit *>(w.ControloFicha(campo.indice)))
        caixa->setDate(Sessao::atual().DataTrabalho);
    }
  };
  c.limpaFicha += [diaDeTrabalho](RecordWindow &w, const QString &) { diaDeTrabalho(w, nullptr); };
  c.carregaFicha += [diaDeTrabalho](RecordWindow &w, const QSqlRecord &linha) { diaDeTrabalho(w, &linha); };

  // The list: the stamps follow the salary table, before the two columns only offered.
  data(*extra(c, "Registo")).position = 6;
  extra(c, "ControloUser")->position = 7;
  data(*extra(c, "ControloData")).position = 8;

  // The employees covered by the instrument, on a tab of their own.
  c.ficha.pastas << QStringLiteral("Funcionários");
  c.detalhes << TabelaReferencia::Funcionarios(c.colunaId, 9501, QStringLiteral("Funcionários"));
  frmTabelaAno::ComoTabelaDoAno(c);
  frmTabelaAno::GruposSemLinhas(c);
  // Delete on the list acts only while the card's "&Eliminar" is on, as the card last left it; a supervisor leaving
  // the code box on the record's own code is told it is taken.
  c.comp.deletePeloBotaoFicha = true;
  c.comp.codigoProprioRecusado = true;
  c.podeEliminar = Classificacoes::EmUso(d.tabela, c.colunaId, c.colunaCodigo, Classificacoes::ReferenciasIRC());
  TabelaReferencia::TextosTabela(c);
  TabelaReferencia::IdPeloCodigo(c);
  // A save reads the list again for a new record; an update leaves it as read.
  c.comp.listaSoAposNovo = true;
  frmTabelaAno::EliminaLimpaPelaChave(c, Classificacoes::EmUsoPelaChave(d.tabela, c.colunaId, c.colunaCodigo,
                                                                        Classificacoes::ReferenciasIRC(),
                                                                        RegistoEmUso::TextoEmUso()));
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabIRCT
