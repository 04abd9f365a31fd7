#include "frmTabInstituicao.h"

#include "InstituicoesSchema.h"
#include "RegistoEmUso.h"
#include "TablesSchema.h"
#include "core/Sessao.h"
#include "shell/RecordWindow.h"
#include "shell/TabelaReferencia.h"

#include <QLineEdit>

namespace frmTabInstituicao {

namespace {

GridColumn *colunaExtra(RecordWindowConfig &c, const QString &chave) {
  for (GridColumn &g : c.colunasExtra)
    if (g.key == chave)
      return &g;
  return nullptr;
}

} // namespace

RecordWindowConfig Configuracao(const Janela &j) {
  const auto col = [&](const char *prefixo) { return QString::fromLatin1(prefixo) + j.tabela; };

  DefinicaoTabelaReferencia d;
  d.tabela = j.tabela;
  d.colunaId = col("Id");
  d.colunaCodigo = col("Cod");
  d.colunaNome = col("Desc");
  d.titulo = j.titulo;
  d.tituloLista = j.tituloLista;
  d.descricaoCodigo = QStringLiteral("Código ") + j.doRegisto;
  d.descricaoNome = QStringLiteral("Designação ") + j.doRegisto;
  d.semNome = QStringLiteral("Designação N/ Definida");
  d.formVistas = j.vistasLista;
  d.direito = j.direito;
  d.ligacao = Sessao::atual().LigacaoAno;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.tituloFicha = j.tituloFicha;
  c.larguraMinima = 10590;
  c.alturaMinima = 7200;
  c.cabecalho1Lista = j.titulo;

  // The list: code, designation, address, telephones and fax, creation date.
  c.codigoLista.width = 800;
  c.codigoLista.groupPrefix = QStringLiteral("Código : ");
  TabelaReferencia::Designacao(c).width = 2000;

  const QString geral = TabelaReferencia::PastaGeral();
  const QString funcionarios = QStringLiteral("Funcionários");
  FichaDeclarada &f = c.ficha;
  f.pastas << funcionarios;
  // The address, telephones and contacts fill more than the window's least height: the page scrolls.
  f.paginasComScroll = true;
  c.detalhes << TabelaReferencia::Funcionarios(d.colunaId, j.vistasDetalhe, funcionarios);

  const QString morada = QStringLiteral("FrTab_0");
  f.quadro(morada, geral, 0, QStringLiteral("Morada "));
  int linha = 0;
  Controlo<QLineEdit> seguradora, apolice;
  if (j.apolice) {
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
      .naLista(QStringLiteral("Morada"), 3200, QStringLiteral("Morada ") + j.doRegisto, QStringLiteral("Morada: "),
               QStringLiteral("Morada N/ Definida"));
  f.texto(col("Loca"), j.apolice ? QString() : QStringLiteral(" Localidade"), noQuadro(morada, linha + 1, 0, 3))
      .nome(QStringLiteral("EcrTxt_2"))
      .naLista(QStringLiteral("Localidade"), 2000, QStringLiteral("Localidade"), QStringLiteral("Localidade: "),
               QStringLiteral("Localidade N/ Definida"));
  f.texto(col("CPost"), j.apolice ? QString() : QStringLiteral(" Código Postal"), noQuadro(morada, linha + 2, 0, 3))
      .nome(QStringLiteral("EcrTxt_3"))
      .naLista(QStringLiteral("Código Postal"), 2000, QStringLiteral("Código Postal"),
               QStringLiteral("Código Postal: "), QStringLiteral("Código Postal N/ Definido"));

  const QString telefone = QStringLiteral("FrTab_1");
  f.quadro(telefone, geral, 1, QStringLiteral("Telefone "));
  f.texto(col("Tele1"), QStringLiteral(" Telefone"), noQuadro(telefone, 0, 0))
      .nome(QStringLiteral("EcrTxt_9"))
      .naLista(QStringLiteral("Telefone 1"), 1500, QStringLiteral("Telefone Geral"), QStringLiteral("Telefone 1: "),
               QStringLiteral("Telefone N/ Definida"));
  f.texto(col("Tele2"), QStringLiteral(" Telefone (Alternativo)"), noQuadro(telefone, 0, 1))
      .nome(QStringLiteral("EcrTxt_4"))
      .naLista(QStringLiteral("Telefone 2"), 1500, QStringLiteral("Outro Telefone"), QStringLiteral("Telefone 2: "),
               QStringLiteral("Telefone N/ Definida"));
  f.texto(col("Fax"), QStringLiteral(" Fax"), noQuadro(telefone, 0, 2))
      .nome(QStringLiteral("EcrTxt_5"))
      .naLista(QStringLiteral("Fax"), 1500, QStringLiteral("Fax ") + j.doRegisto, QStringLiteral("Fax: "),
               QStringLiteral("Fax N/ Definido"));

  f.texto(col("Contacto"), QStringLiteral(" Contacto"), em(geral, 2, 0, 3)).nome(QStringLiteral("EcrTxt_6"));
  f.texto(col("EMail"), QStringLiteral(" E-Mail "), em(geral, 3, 0, 3)).nome(QStringLiteral("EcrTxt_7"));
  f.texto(col("WWW"), QStringLiteral(" Página Web"), em(geral, 4, 0, 3)).nome(QStringLiteral("EcrTxt_8"));
  f.notas(col("Obs"), QStringLiteral(" Notas"), em(geral, 5, 0, 3)).nome(QStringLiteral("EcrTxt_10"));

  // The stamps after the fields: the creation date shown, who and when last changed offered.
  if (GridColumn *g = colunaExtra(c, QStringLiteral("Registo"))) {
    g->description = j.descricaoRegisto;
    g->headerAlignment = g->textAlignment = GridAlignment::Centre;
  }
  if (GridColumn *g = colunaExtra(c, QStringLiteral("ControloUser"))) {
    g->caption = QStringLiteral("User");
    g->width = 700;
    g->headerAlignment = GridAlignment::Centre;
  }
  if (GridColumn *g = colunaExtra(c, QStringLiteral("ControloData"))) {
    g->caption = QStringLiteral("Últ. Alteração");
    g->width = 1100;
    g->headerAlignment = g->textAlignment = GridAlignment::Centre;
  }
  if (j.apolice) {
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
  c.podeEliminar =
      RegistoEmUso::Referido(d.tabela, d.colunaId, d.colunaCodigo, {{QStringLiteral("Funcionario"), d.colunaId}});
  return c;
}

} // namespace frmTabInstituicao
