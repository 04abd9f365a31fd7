#include "frmTabEstabelecimento.h"

#include "forms/RecordWindow.h"
#include "frmTabEstrutura.h"

namespace frmTabEstabelecimento {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d{.tabela = "Estabelecimento",
                              .colunaId = "IdEstabelecimento",
                              .colunaCodigo = "CodEstabelecimento",
                              .colunaNome = "DescEstabelecimento",
                              .titulo = "Estabelecimentos",
                              .tituloFicha = "Ficha de Estabelecimento",
                              .tituloLista = "Lista de Estabelecimentos",
                              .larguraMinima = 9450,
                              .alturaMinima = 6850,
                              .descricaoCodigo = "Código do Estabelecimento",
                              .descricaoNome = "Designação do Estabelecimento",
                              .formVistas = 9000,
                              .direito = DireitoEstabelecimentos,
                              .vistasFuncionarios = 9001,
                              .referidoPor = {{"Funcionario", "IdEstabelecimento"}, {"Recibos", "IdEstabelecimento"}}};
  RecordWindowConfig c = frmTabEstrutura::Configuracao(d);
  FichaDeclarada &f = c.ficha;
  f.pastas.insert(1, "Q.Pessoal/S.Social");
  f.paginasComScroll = true; // the address, telephones and contacts fill more than the least height
  f.quadro("FrTab_0", TabelaReferencia::PastaGeral(), 0, "Morada");
  f.texto("MoraEstabelecimento", "", noQuadro("FrTab_0", 0, 0, 3))
      .nome("EcrTxt_18")
      .naLista("Morada", 3000, "Morada do Estabelecimento", "Morada: ");
  f.texto("LocaEstabelecimento", "", noQuadro("FrTab_0", 1, 0, 3))
      .nome("EcrTxt_2")
      .naLista("Localidade", 1500, "Localidade do Estabelecimento", "Localidade: ");
  f.texto("CPostEstabelecimento", "", noQuadro("FrTab_0", 2, 0))
      .nome("EcrTxt_3")
      .naLista("Cód.Postal", 900, "Código Postal", "Cód.Postal: ");
  f.texto("LPostalEstabelecimento", "", noQuadro("FrTab_0", 2, 1))
      .nome("EcrTxt_12")
      .naLista("Loc.Postal", 1500, "Localidade Postal", "Loc.Postal: ");
  f.texto("EMailContacto1Estab", " E-Mail", noQuadro("FrTab_0", 3, 0, 3)).nome("EcrTxt_9");
  f.quadro("FrTab_1", TabelaReferencia::PastaGeral(), 1, "Telefones :");
  f.texto("Telefone1Estab", "Telefone 1 :", noQuadro("FrTab_1", 0, 0))
      .nome("EcrTxt_4")
      .naLista("Telefone", 1000, "Telefone 1", "Telefone: ");
  f.texto("Telefone2Estab", "Telefone 2 :", noQuadro("FrTab_1", 0, 1))
      .nome("EcrTxt_5")
      .naLista("Telefone 2", 1000, "Telefone 2", "Telefone 2: ");
  f.texto("FaxEstab", "Fax :", noQuadro("FrTab_1", 0, 2)).nome("EcrTxt_6").naLista("Fax", 1000, "Fax", "Fax: ");
  f.quadro("FrTab_2", TabelaReferencia::PastaGeral(), 2, " Contactos");
  f.texto("Contacto1Estab", " Nome", noQuadro("FrTab_2", 0, 0)).nome("EcrTxt_7");
  f.texto("Cargo1ContactoEstab", " Cargo", noQuadro("FrTab_2", 0, 1)).nome("EcrTxt_8");
  f.texto("Contacto2Estab", " Nome", noQuadro("FrTab_2", 1, 0)).nome("EcrTxt_10");
  f.texto("Cargo2ContactoEstab", " Cargo", noQuadro("FrTab_2", 1, 1)).nome("EcrTxt_11");
  f.quadro("FrSS", "Q.Pessoal/S.Social", 0, " Segurânça Social");
  f.texto("NSSEstabelecimento", " Código do Estabelecimento ", noQuadro("FrSS", 0)).nome("EcrTxt_17").largura(4);
  f.texto("ISSEstabelecimento", " Centro Regional  ", noQuadro("FrSS", 1)).nome("EcrTxt_16");
  f.quadro("FrRU", "Q.Pessoal/S.Social", 1, " Relatório Único / Quadro de Pessoal");
  f.inteiro("IdRUEstabelecimento", " ID R.Único", noQuadro("FrRU", 0)).nome("EcrValor_1");
  // A parish chosen gives its district and municipality; a stored establishment shows its own.
  const Controlo<QComboBox> freguesia =
      f.pesquisa("IdFreg", " Freguesia", {"Freguesia", "IdFreg", "CodFreg", "DescFreg"}, noQuadro("FrRU", 1, 0, 3))
          .nome("EcrCVCombo_2");
  f.texto("DistritoEstabelecimento", " Distrito :", noQuadro("FrRU", 2))
      .nome("EcrTxt_13")
      .calculadoDe(freguesia, "DistritoFreg");
  f.texto("ConcelhoEstabelecimento", " Concelho :", noQuadro("FrRU", 3))
      .nome("EcrTxt_14")
      .calculadoDe(freguesia, "ConcelhoFreg");
  // The CAE is held as its code (a code not imported yet stays); none chosen is the empty code.
  const PesquisaCampo cae{"TabCAE", "CodCAE", "CodCAE", "DescCAE", {}, PesquisaCampo::NaLista::Guardado};
  f.pesquisa("CAEEstabelecimento", " CAE ", cae, noQuadro("FrRU", 4, 0))
      .nome("EcrCVCombo_1")
      .semEscolha("")
      .naLista("CAE", 700, "CAE do Estabelecimento", "CAE: ");
  f.texto("NCTREstabelecimento", " NIF", noQuadro("FrRU", 4, 1)).nome("EcrTxt_15");
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabEstabelecimento
