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
                              .referidoPor = {{"Funcionario", "IdEstabelecimento"}, {"Recibos", "IdEstabelecimento"}}};
  RecordWindowConfig c = frmTabEstrutura::Configuracao(d);
  FichaDeclarada &f = c.ficha;
  const QString geral = TabelaReferencia::PastaGeral(), ss = "Q.Pessoal/S.Social";
  f.pastas.insert(1, ss);
  f.paginasComScroll = true; // the address, telephones and contacts fill more than the least height
  // A frame's rows of boxes: column, caption, control, box columns; list column's caption, width, description.
  f.quadro("FrTab_0", geral, 0, "Morada",
           {{{"MoraEstabelecimento", "", "EcrTxt_18", 3, {"Morada", 3000, "Morada do Estabelecimento"}}},
            {{"LocaEstabelecimento", "", "EcrTxt_2", 3, {"Localidade", 1500, "Localidade do Estabelecimento"}}},
            {{"CPostEstabelecimento", "", "EcrTxt_3", 1, {"Cód.Postal", 900, "Código Postal"}},
             {"LPostalEstabelecimento", "", "EcrTxt_12", 1, {"Loc.Postal", 1500, "Localidade Postal"}}},
            {{"EMailContacto1Estab", " E-Mail", "EcrTxt_9", 3}}});
  f.quadro("FrTab_1", geral, 1, "Telefones :",
           {{{"Telefone1Estab", "Telefone 1 :", "EcrTxt_4", 1, {"Telefone", 1000, "Telefone 1"}},
             {"Telefone2Estab", "Telefone 2 :", "EcrTxt_5", 1, {"Telefone 2", 1000}},
             {"FaxEstab", "Fax :", "EcrTxt_6", 1, {"Fax", 1000}}}});
  f.quadro("FrTab_2", geral, 2, " Contactos",
           {{{"Contacto1Estab", " Nome", "EcrTxt_7"}, {"Cargo1ContactoEstab", " Cargo", "EcrTxt_8"}},
            {{"Contacto2Estab", " Nome", "EcrTxt_10"}, {"Cargo2ContactoEstab", " Cargo", "EcrTxt_11"}}});
  const LugarQuadro fss = f.quadro("FrSS", ss, 0, " Segurânça Social");
  f.texto("NSSEstabelecimento", " Código do Estabelecimento ", fss(0)).nome("EcrTxt_17").largura(4);
  f.texto("ISSEstabelecimento", " Centro Regional  ", fss(1)).nome("EcrTxt_16");
  const LugarQuadro ru = f.quadro("FrRU", ss, 1, " Relatório Único / Quadro de Pessoal");
  f.inteiro("IdRUEstabelecimento", " ID R.Único", ru(0)).nome("EcrValor_1");
  // A parish chosen gives its district and municipality; a stored establishment shows its own.
  const PesquisaCampo freguesias{"Freguesia", "IdFreg", "CodFreg", "DescFreg"};
  const auto freguesia = f.pesquisa("IdFreg", " Freguesia", freguesias, ru(1, 0, 3)).nome("EcrCVCombo_2");
  f.texto("DistritoEstabelecimento", " Distrito :", ru(2)).nome("EcrTxt_13").calculadoDe(freguesia, "DistritoFreg");
  f.texto("ConcelhoEstabelecimento", " Concelho :", ru(3)).nome("EcrTxt_14").calculadoDe(freguesia, "ConcelhoFreg");
  // The CAE is held as its code (a code not imported yet stays); none chosen is the empty code.
  const PesquisaCampo cae{"TabCAE", "CodCAE", "CodCAE", "DescCAE", {}, PesquisaCampo::NaLista::Guardado};
  f.pesquisa("CAEEstabelecimento", " CAE ", cae, ru(4))
      .nome("EcrCVCombo_1")
      .semEscolha("")
      .naLista("CAE", 700, "CAE do Estabelecimento", "CAE: ");
  f.texto("NCTREstabelecimento", " NIF", ru(4, 1)).nome("EcrTxt_15");
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabEstabelecimento
