#include "frmTabInstituicao.h"

#include "InstituicoesSchema.h"
#include "RegistoEmUso.h"
#include "TablesSchema.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"
#include "frmTabelaAno.h"

#include <QLineEdit>

namespace frmTabInstituicao {

RecordWindowConfig Configuracao(DefinicaoTabelaReferencia d, const QString &doRegisto, bool comApolice) {
  const auto col = [&](const char *prefixo) { return QString::fromLatin1(prefixo) + d.tabela; };

  d.doRegisto = doRegisto;
  d.semNome = QStringLiteral("Designação N/ Definida");
  d.ligacao = Sessao::atual().LigacaoAno;
  d.janelaPadrao = true;
  // A blank card's two dates in the system's short date form, and the band that tells it from a stored record.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  d.larguraMinima = 10590;
  d.alturaMinima = 7200;
  // The list: code, designation, address, telephones and fax, creation date;
  // who and when last changed offered, named short.
  d.larguraCodigo = 800;
  d.prefixoCodigo = QStringLiteral("Código : ");
  d.larguraNome = 2000;
  d.carimbosAbreviados = true;
  d.carimbosListaComoTexto = true;
  // The record's information above the tabs, beside the code and designation.
  d.carimbosAcima = true;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // A move of the list leaves the search box as it was.
  c.comp.moveLimpaPesquisa = false;
  // A move key or a pick in the search box shows the other record at once: the card's edits go without a word.
  c.comp.movePerguntaPerda = false;
  c.comp.pesquisaPerguntaPerda = false;
  // Enter in any control moves on, a card's button and the notes box too; the notes select their text on focus.
  c.comp.enterEmTudo = true;
  c.comp.notasSeleccionadas = true;
  // The grid tools' key opens its menu from its arrow only; a click on the key itself does nothing.
  c.comp.menuGrelhaPelaSeta = true;
  c.cabecalho1Lista = d.titulo;
  // A confirmed delete runs under the hourglass.
  c.comp.ampulhetaAoEliminar = true;
  // Each activation makes the program's own help file the current one, which "Ajuda" then opens.
  c.comp.ajudaPrograma = true;
  // Escape on the card runs its rule as the key goes down and again as its character arrives.
  c.comp.escapeDuasVezes = true;

  const QString geral = TabelaReferencia::PastaGeral();
  FichaDeclarada &f = c.ficha;
  // The address, telephones and contacts fill more than the window's least height: the page scrolls.
  f.paginasComScroll = true;

  const QString morada = QStringLiteral("FrTab_0");
  // The address on the left, the telephones on its right; the contacts below both.
  f.quadro(morada, geral, 0, QStringLiteral("Morada "), 0, 2);
  int linha = 0;
  Controlo<QLineEdit> seguradora, apolice;
  if (comApolice) {
    seguradora = f.texto(QStringLiteral("CNSeguradora"), QStringLiteral(" Cód. Seguradora"), noQuadro(morada, 0, 0))
                     .nome(QStringLiteral("EcrTxt_12"));
    apolice = f.texto(QStringLiteral("APSeguradora"), QStringLiteral(" Nº da Apólice (20 caracteres)"),
                      noQuadro(morada, 0, 1))
                  .nome(QStringLiteral("EcrTxt_13"));
    linha = 1;
  }
  // The policies' address has one caption over its three boxes.
  const QString moradaLegenda = QStringLiteral(" Morada");
  f.texto(col("Mora"), moradaLegenda, noQuadro(morada, linha, 0, 3))
      .nome(QStringLiteral("EcrTxt_11"))
      .naLista({QStringLiteral("Morada"), 3200, QStringLiteral("Morada ") + doRegisto,
                QStringLiteral("Morada N/ Definida")});
  f.texto(col("Loca"), comApolice ? QString() : QStringLiteral(" Localidade"), noQuadro(morada, linha + 1, 0, 3))
      .nome(QStringLiteral("EcrTxt_2"))
      .naLista({QStringLiteral("Localidade"), 2000, {}, QStringLiteral("Localidade N/ Definida")});
  f.texto(col("CPost"), comApolice ? QString() : QStringLiteral(" Código Postal"), noQuadro(morada, linha + 2, 0, 3))
      .nome(QStringLiteral("EcrTxt_3"))
      .naLista({QStringLiteral("Código Postal"), 2000, {}, QStringLiteral("Código Postal N/ Definido")});

  const QString telefone = QStringLiteral("FrTab_1");
  f.quadro(telefone, geral, 0, QStringLiteral("Telefone "), 2, 2);
  f.texto(col("Tele1"), QStringLiteral(" Telefone"), noQuadro(telefone, 0, 0, 3))
      .nome(QStringLiteral("EcrTxt_9"))
      .naLista({QStringLiteral("Telefone 1"), 1500, QStringLiteral("Telefone Geral"),
                QStringLiteral("Telefone N/ Definida")});
  f.texto(col("Tele2"), QStringLiteral(" Telefone (Alternativo)"), noQuadro(telefone, 1, 0, 3))
      .nome(QStringLiteral("EcrTxt_4"))
      .naLista({QStringLiteral("Telefone 2"), 1500, QStringLiteral("Outro Telefone"),
                QStringLiteral("Telefone N/ Definida")});
  f.texto(col("Fax"), QStringLiteral(" Fax"), noQuadro(telefone, 2, 0, 3))
      .nome(QStringLiteral("EcrTxt_5"))
      .naLista({QStringLiteral("Fax"), 1500, QStringLiteral("Fax ") + doRegisto, QStringLiteral("Fax N/ Definido")});

  f.texto(col("Contacto"), QStringLiteral(" Contacto"), em(geral, 2, 0, 3)).nome(QStringLiteral("EcrTxt_6"));
  f.texto(col("EMail"), QStringLiteral(" E-Mail "), em(geral, 3, 0, 3)).nome(QStringLiteral("EcrTxt_7"));
  f.texto(col("WWW"), QStringLiteral(" Página Web"), em(geral, 4, 0, 3)).nome(QStringLiteral("EcrTxt_8"));
  f.notas(col("Obs"), QStringLiteral(" Notas"), em(geral, 5, 0, 3)).nome(QStringLiteral("EcrTxt_10"));

  if (comApolice) {
    // The insurers' file takes 4 and 20 characters of them: the card types no more.
    c.preparaJanela += [seguradora, apolice](RecordWindow &w) {
      if (QLineEdit *e = seguradora.em(w))
        e->setMaxLength(4);
      if (QLineEdit *e = apolice.em(w))
        e->setMaxLength(20);
    };
  } else {
    // The accounting integrations' names: offered by the column dialog, never on the card.
    for (const char *ctb : {"CTB1Sindicato", "CTB2Sindicato"})
      c.colunaLista(QString::fromLatin1(ctb), QString::fromLatin1(ctb), 1500).visible = false;
  }
  frmTabelaAno::ComoTabelaDoAno(c);
  c.podeEliminar =
      RegistoEmUso::Referido(d.tabela, c.colunaId, c.colunaCodigo, {{QStringLiteral("Funcionario"), c.colunaId}});
  TabelaReferencia::TextosTabela(c);
  TabelaReferencia::IdPeloCodigo(c);
  frmTabelaAno::EliminaLimpaPelaChave(c, {{QStringLiteral("Funcionario"), c.colunaId}});
  return c;
}

} // namespace frmTabInstituicao
