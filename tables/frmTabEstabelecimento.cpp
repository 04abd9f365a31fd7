#include "frmTabEstabelecimento.h"

#include "forms/RecordWindow.h"
#include "frmTabEstrutura.h"

namespace frmTabEstabelecimento {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d{.tabela = "Estabelecimento",
                              .titulo = "Estabelecimentos",
                              .tituloFicha = "Ficha de Estabelecimento",
                              .larguraMinima = 9450,
                              .alturaMinima = 6850,
                              .doRegisto = "do Estabelecimento",
                              .formVistas = 9000,
                              .direito = DireitoEstabelecimentos,
                              .vistasFuncionarios = 9001,
                              .referidoPor = {{"Funcionario", "IdEstabelecimento"}, {"Recibos", "IdEstabelecimento"}},
                              .descricaoRegisto = "Data de Registo do Estabelecimento"};
  RecordWindowConfig c = frmTabEstrutura::Configuracao(d);
  c.ecraCamposExtra = 2;
  c.codigoLista.width = 800;
  c.codigoLista.groupPrefix = QStringLiteral("Código : ");
  GridColumn &nome = TabelaReferencia::Designacao(c);
  nome.width = 2000;
  nome.noValueText = QStringLiteral("Designação N/ Definida");
  FichaDeclarada &f = c.ficha;
  const QString geral = TabelaReferencia::PastaGeral(), ss = "Q.Pessoal/S.Social";
  f.pastas.insert(1, ss);
  f.paginasComScroll = true; // the address, telephones and contacts fill more than the least height
  // A frame's rows of boxes: column, caption, control, box columns.
  f.quadro("FrTab_0", geral, 0, "Morada",
           {{{"MoraEstabelecimento", "", "EcrTxt_18", 3}},
            {{"LocaEstabelecimento", "", "EcrTxt_2", 3}},
            {{"CPostEstabelecimento", "", "EcrTxt_3"}, {"LPostalEstabelecimento", "", "EcrTxt_12"}},
            {{"EMailContacto1Estab", " E-Mail", "EcrTxt_9", 3}}});
  f.quadro("FrTab_1", geral, 1, "Telefones :",
           {{{"Telefone1Estab", "Telefone 1 :", "EcrTxt_4"},
             {"Telefone2Estab", "Telefone 2 :", "EcrTxt_5"},
             {"FaxEstab", "Fax :", "EcrTxt_6"}}});
  f.quadro("FrTab_2", geral, 2, " Contactos",
           {{{"Contacto1Estab", " Nome", "EcrTxt_7"}, {"Cargo1ContactoEstab", " Cargo", "EcrTxt_8"}},
            {{"Contacto2Estab", " Nome", "EcrTxt_10"}, {"Cargo2ContactoEstab", " Cargo", "EcrTxt_11"}}});
  // Their list columns: caption, width, description, text of an empty cell.
  f.naLista({
      {"MoraEstabelecimento", "Morada", 3200, "Morada do Estabelecimento", "Morada N/ Definida"},
      {"LocaEstabelecimento", "Localidade", 2000, "Localidade do Estabelecimento", "Localidade N/ Definida"},
      {"CPostEstabelecimento", "Código Postal", 2000, "Código Postal do Estabelecimento", "Código Postal N/ Definido"},
      {"LPostalEstabelecimento", "Localidade do C.Postal", 2500, {}, "Localidade do C.Postal N/ Definida"},
      {"Telefone1Estab", "Telefone 1", 1500, "Telefone Geral", "Telefone N/ Definida"},
      {"Telefone2Estab", "Telefone 2", 1500, "Outro Telefone", "Telefone N/ Definida"},
      {"FaxEstab", "Fax", 1500, "Fax do Estabelecimento", "Fax N/ Definido"},
  });
  const LugarQuadro fss = f.quadro("FrSS", ss, 0, " Segurânça Social");
  f.texto("NSSEstabelecimento", " Código do Estabelecimento ", fss(0)).nome("EcrTxt_17").largura(4);
  f.texto("ISSEstabelecimento", " Centro Regional  ", fss(1)).nome("EcrTxt_16");
  const LugarQuadro ru = f.quadro("FrRU", ss, 1, " Relatório Único / Quadro de Pessoal");
  f.inteiro("IdRUEstabelecimento", " ID R.Único", ru(0)).nome("EcrValor_1");
  // The parish, held by its id (hidden in the list); its district and
  // municipality ("N/D" without one) when a record is shown and when the focus leaves it.
  PesquisaCampo freguesias{"Freguesia", "IdFreg", "CodFreg", "DescFreg"};
  freguesias.naLista = PesquisaCampo::NaLista::Guardado;
  const auto freg = f.pesquisa("IdFreg", " Freguesia", freguesias, ru(1, 0, 3)).nome("EcrCVCombo_2").naLista("", 0);
  const CalculoPesquisa daFreg{CalculoPesquisa::AoMostrar | CalculoPesquisa::AoSair, "N/D",
                               "FALHA AO PESQUISAR FREGUESIA"};
  f.texto("DistritoEstabelecimento", " Distrito :", ru(2)).nome("EcrTxt_13").calculadoDe(freg, "DistritoFreg", daFreg);
  f.texto("ConcelhoEstabelecimento", " Concelho :", ru(3)).nome("EcrTxt_14").calculadoDe(freg, "ConcelhoFreg", daFreg);
  // The CAE is held as its code (a code not imported yet stays); none chosen is the empty code.
  const PesquisaCampo cae{"TabCAE", "CodCAE", "CodCAE", "DescCAE", {}, PesquisaCampo::NaLista::Guardado};
  f.pesquisa("CAEEstabelecimento", " CAE ", cae, ru(4))
      .nome("EcrCVCombo_1")
      .semEscolha("")
      .naLista("CAE", 1500, "CAE do Estabelecimento", "CAE do Estabelecimento: ", "CAE N/ Definido");
  f.texto("NCTREstabelecimento", " NIF", ru(4, 1)).nome("EcrTxt_15");
  frmTabEstrutura::OrdemLista(c, {"IdEstabelecimento", "IdFreg", "CodEstabelecimento", "DescEstabelecimento",
                                  "MoraEstabelecimento", "LocaEstabelecimento", "CPostEstabelecimento",
                                  "LPostalEstabelecimento", "Telefone1Estab", "Telefone2Estab", "FaxEstab",
                                  "CAEEstabelecimento", "Registo", "ControloUser", "ControloData"});
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabEstabelecimento
