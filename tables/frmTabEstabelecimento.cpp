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
  const QString geral = TabelaReferencia::PastaGeral(), ss = "Q.Pessoal/S.Social";
  f.pastas.insert(1, ss);
  f.paginasComScroll = true; // the address, telephones and contacts fill more than the least height
  // Column, caption, control; row, pair, box columns; list column, width, description, group prefix.
  f.quadro("FrTab_0", geral, 0, "Morada");
  f.textos(
      {{"MoraEstabelecimento", "", "EcrTxt_18", 0, 0, 3, "Morada", 3000, "Morada do Estabelecimento", "Morada: "},
       {"LocaEstabelecimento", "", "EcrTxt_2", 1, 0, 3, "Localidade", 1500, "Localidade do Estabelecimento",
        "Localidade: "},
       {"CPostEstabelecimento", "", "EcrTxt_3", 2, 0, 1, "Cód.Postal", 900, "Código Postal", "Cód.Postal: "},
       {"LPostalEstabelecimento", "", "EcrTxt_12", 2, 1, 1, "Loc.Postal", 1500, "Localidade Postal", "Loc.Postal: "},
       {"EMailContacto1Estab", " E-Mail", "EcrTxt_9", 3, 0, 3}});
  f.quadro("FrTab_1", geral, 1, "Telefones :");
  f.textos({{"Telefone1Estab", "Telefone 1 :", "EcrTxt_4", 0, 0, 1, "Telefone", 1000, "Telefone 1", "Telefone: "},
            {"Telefone2Estab", "Telefone 2 :", "EcrTxt_5", 0, 1, 1, "Telefone 2", 1000, "Telefone 2", "Telefone 2: "},
            {"FaxEstab", "Fax :", "EcrTxt_6", 0, 2, 1, "Fax", 1000, "Fax", "Fax: "}});
  f.quadro("FrTab_2", geral, 2, " Contactos");
  f.textos({{"Contacto1Estab", " Nome", "EcrTxt_7", 0, 0},
            {"Cargo1ContactoEstab", " Cargo", "EcrTxt_8", 0, 1},
            {"Contacto2Estab", " Nome", "EcrTxt_10", 1, 0},
            {"Cargo2ContactoEstab", " Cargo", "EcrTxt_11", 1, 1}});
  f.quadro("FrSS", ss, 0, " Segurânça Social");
  f.texto("NSSEstabelecimento", " Código do Estabelecimento ", noQuadro("FrSS", 0)).nome("EcrTxt_17").largura(4);
  f.texto("ISSEstabelecimento", " Centro Regional  ", noQuadro("FrSS", 1)).nome("EcrTxt_16");
  f.quadro("FrRU", ss, 1, " Relatório Único / Quadro de Pessoal");
  f.inteiro("IdRUEstabelecimento", " ID R.Único", noQuadro("FrRU", 0)).nome("EcrValor_1");
  // A parish chosen gives its district and municipality; a stored establishment shows its own.
  const PesquisaCampo freguesias{"Freguesia", "IdFreg", "CodFreg", "DescFreg"};
  const auto freguesia = f.pesquisa("IdFreg", " Freguesia", freguesias, noQuadro("FrRU", 1, 0, 3)).nome("EcrCVCombo_2");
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
