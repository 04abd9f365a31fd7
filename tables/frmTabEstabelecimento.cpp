#include "frmTabEstabelecimento.h"

#include "forms/RecordWindow.h"
#include "frmTabEstrutura.h"
#include "frmTabelaAno.h"
#include "platform/db/SchemaCatalogue.h"

namespace frmTabEstabelecimento {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia def{
      .tabela = "Estabelecimento",
      .colunasOcultas = {"IdFreg"},
      .titulo = "Estabelecimentos",
      .tituloFicha = "Ficha de Estabelecimento",
      .larguraMinima = 9450,
      .alturaMinima = 6850,
      .doRegisto = "do Estabelecimento",
      .larguraCodigo = 800,
      .prefixoCodigo = "Código : ",
      .larguraNome = 2000,
      .semNome = "Designação N/ Definida",
      .formVistas = 9000,
      .ecraCamposExtra = 2,
      .localRegras = 1,
      .direito = DireitoEstabelecimentos,
      .carimbosAbreviados = true,
      .pastas = {"Q.Pessoal/S.Social"},
      .vistasFuncionarios = 9001,
      .referidoPor = {{"Funcionario", "IdEstabelecimento"}, {"Recibos", "IdEstabelecimento"}},
      .janelaPadrao = true,
  };
  // The caption-less band in the "Info" frame: a box's colours on a new card, the frame's on a stored record.
  def.rotuloInfoReg = true;
  RecordWindowConfig c = frmTabEstrutura::Configuracao(def);
  c.comp.escapeDetalheBotoes = true; // Escape in the employees' list: to the card's buttons
  c.comp.ajudaPrograma = true;       // each activation makes the program's help file the current one
  frmTabEstrutura::TeclasDaEstrutura(c);
  frmTabEstrutura::FichaDaEstrutura(c);
  c.pastaCamposExtra = 2; // the extra fields' tab after the card's two, before the employees'
  // The list's creation and change dates as stored ("yyyy-MM-dd"), unformatted.
  for (GridColumn &g : c.colunasExtra)
    if (g.key == QLatin1String("Registo") || g.key == QLatin1String("ControloData"))
      g.format = QStringLiteral("yyyy-MM-dd");
  c.textos.tituloFalhaPesquisa = "Corvalume - Zeruvido de Informação Lda"; // a combo whose rows cannot be read
  FichaDeclarada &f = c.ficha;
  const QString geral = f.pastas[0], ss = f.pastas[1];
  f.paginasComScroll = true; // the address, telephones and contacts fill more than the least height
  // A frame's rows of boxes: column, caption, control, box columns; and a box's list
  // column: caption, width, description (none: the caption), text of an empty cell.
  f.quadro("FrTab_0", geral, 0, "Morada",
           {{{{"MoraEstabelecimento", "", "EcrTxt_18", 3},
              {"Morada", 3200, "Morada do Estabelecimento", "Morada N/ Definida"}}},
            {{{"LocaEstabelecimento", "", "EcrTxt_2", 3},
              {"Localidade", 2000, "Localidade do Estabelecimento", "Localidade N/ Definida"}}},
            {{{"CPostEstabelecimento", "", "EcrTxt_3"},
              {"Código Postal", 2000, "Código Postal do Estabelecimento", "Código Postal N/ Definido"}},
             {{"LPostalEstabelecimento", "", "EcrTxt_12"},
              {"Localidade do C.Postal", 2500, {}, "Localidade do C.Postal N/ Definida"}}},
            {{"EMailContacto1Estab", " E-Mail", "EcrTxt_9", 3}}});
  f.quadro("FrTab_1", geral, 1, "Telefones :",
           {{{{"Telefone1Estab", "", "EcrTxt_4"}, {"Telefone 1", 1500, "Telefone Geral", "Telefone N/ Definida"}},
             {{"Telefone2Estab", "Telefone 2 :", "EcrTxt_5"},
              {"Telefone 2", 1500, "Outro Telefone", "Telefone N/ Definida"}},
             {{"FaxEstab", "Fax :", "EcrTxt_6"}, {"Fax", 1500, "Fax do Estabelecimento", "Fax N/ Definido"}}}});
  f.quadro("FrTab_2", geral, 2, " Contactos",
           {{{"Contacto1Estab", " Nome", "EcrTxt_7"}, {"Cargo1ContactoEstab", " Cargo", "EcrTxt_8"}},
            {{"Contacto2Estab", " Nome", "EcrTxt_10"}, {"Cargo2ContactoEstab", " Cargo", "EcrTxt_11"}}});
  const LugarQuadro fss = f.quadro("FrSS", ss, 0, " Segurânça Social");
  f.texto("NSSEstabelecimento", " Código do Estabelecimento ", fss(0)).nome("EcrTxt_17").largura(4);
  f.texto("ISSEstabelecimento", " Centro Regional  ", fss(1)).nome("EcrTxt_16");
  const LugarQuadro ru = f.quadro("FrRU", ss, 1, " Relatório Único / Quadro de Pessoal");
  // Each frame's title is a bar across it in the active title's colours.
  for (QuadroFicha &q : f.quadros)
    q.tituloEmBarra = true;
  f.inteiro("IdRUEstabelecimento", " ID R.Único", ru(0)).nome("EcrValor_1");
  // The parish, held by its id (hidden in the list); its district and
  // municipality ("N/D" without one) when a record is shown and when the focus leaves it.
  const PesquisaCampo freguesias{"Freguesia", "IdFreg", "CodFreg", "DescFreg"};
  const auto freg = f.pesquisa("IdFreg", " Freguesia", freguesias, ru(1, 0, 3)).nome("EcrCVCombo_2");
  const CalculoPesquisa daFreg{CalculoPesquisa::AoMostrar | CalculoPesquisa::AoSair, "N/D",
                               "FALHA AO PESQUISAR FREGUESIA"};
  f.texto("DistritoEstabelecimento", " Distrito :", ru(2)).nome("EcrTxt_13").calculadoDe(freg, "DistritoFreg", daFreg);
  f.texto("ConcelhoEstabelecimento", " Concelho :", ru(3)).nome("EcrTxt_14").calculadoDe(freg, "ConcelhoFreg", daFreg);
  // The CAE is held as its code (a code not imported yet stays); none chosen is the empty code.
  const PesquisaCampo cae{"TabCAE", "CodCAE", "CodCAE", "DescCAE", {}, PesquisaCampo::NaLista::Guardado};
  f.pesquisa("CAEEstabelecimento", " CAE ", cae, ru(4))
      .nome("EcrCVCombo_1")
      .semEscolha("")
      .naLista({"CAE", 1500, "CAE do Estabelecimento", "CAE N/ Definido", "CAE do Estabelecimento: "});
  f.texto("NCTREstabelecimento", " NIF", ru(4, 1)).nome("EcrTxt_15");
  // The table's further columns are in the list's rows as well, hidden behind
  // the others under their own names, for the column dialog to show.
  if (const TableDef *t = SchemaCatalogue::of(c.catalogo).table(c.tabela)) {
    QStringList declaradas;
    for (const GridColumn &g : c.ColunasLista())
      declaradas << g.key;
    for (const ColumnDef &d : t->columns)
      if (!declaradas.contains(d.name, Qt::CaseInsensitive))
        c.colunaLista(d.name, d.name, 1500).visible = false;
  }
  TabelaReferencia::IdPeloCodigo(c);
  frmTabelaAno::EliminaLimpaPelaChave(c, def.referidoPor);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabEstabelecimento
