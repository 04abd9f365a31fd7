#include "ListagensCenso.h"

namespace ListagensCenso {

namespace {

GridColumn coluna(const char *campo, const char *legenda, int largura, GridValueType tipo = GridValueType::Text,
                  GridAggregate total = GridAggregate::None) {
  GridColumn c;
  c.key = QString::fromLatin1(campo);
  c.dataField = c.key;
  c.caption = QString::fromUtf8(legenda);
  c.description = c.caption;
  c.width = largura;
  c.valueType = tipo;
  c.aggregate = total;
  if (tipo == GridValueType::Money || tipo == GridValueType::Number || tipo == GridValueType::Integer) {
    c.headerAlignment = c.textAlignment = GridAlignment::Right;
    c.format = tipo == GridValueType::Integer ? QStringLiteral("0") : QStringLiteral("#,##0.00");
    c.totalFormat = c.format;
  }
  return c;
}

GridColumn oculta(GridColumn c) {
  c.visible = false;
  return c;
}

const GridValueType M = GridValueType::Money;
const GridValueType I = GridValueType::Integer;
const GridAggregate S = GridAggregate::Sum;

} // namespace

const QVector<Listagem> &todas() {
  static const QVector<Listagem> l = {
      {2010,
       QStringLiteral("Mapa de Conferência do Quadro de Pessoal (Listagem Nº 2010)"),
       QStringLiteral("Mapa de Conferência do Quadro de Pessoal"),
       QStringLiteral("SELECT E.CodEstabelecimento AS Estab, I.CodIRC AS IRCT, T.NLinhaTrab AS Linha, "
                      "F.NumPessoa AS Numero, F.NomePessoa AS Nome, T.RemBase, T.RemPremio, T.RemExtra, T.RemIrreg, "
                      "T.HorasNormais, T.HorasExtra, T.PTN, T.ControloBase FROM QPessoal_Trab T "
                      "LEFT JOIN Funcionario F ON F.IdPessoa = T.IdTrab "
                      "LEFT JOIN Estabelecimento E ON E.IdEstabelecimento = T.IdEstabTrab "
                      "LEFT JOIN IRC I ON I.IdIRC = T.IdIRCTTrab"),
       {coluna("Estab", "Estab.", 700), coluna("IRCT", "IRCT", 700), coluna("Numero", "Nº", 600),
        coluna("Nome", "Nome", 3000), coluna("RemBase", "Rem. Base", 1100, M, S),
        coluna("RemPremio", "Prémios", 1000, M, S), coluna("RemExtra", "Extra", 1000, M, S),
        coluna("RemIrreg", "Irregular", 1000, M, S), coluna("HorasNormais", "H. Normais", 900, M, S),
        coluna("HorasExtra", "H. Extra", 800, M, S), coluna("PTN", "PNT", 600, M),
        coluna("ControloBase", "Ctr.", 450, I)},
       QStringLiteral("Nome")},
      {2000,
       QStringLiteral("Capa do Quadro de Pessoal Papel (Listagem Nº 2000)"),
       QStringLiteral("Quadro de Pessoal - Capa"),
       QStringLiteral("SELECT NomeEmp, NCTREmp, MoradaEmp, CpostalEmp, LPostalEmp, CAEEmp, ActividadeEmp, NatJEmp, "
                      "NPessoasEmp, PeriodoEmp FROM QPessoal"),
       {coluna("NomeEmp", "Empresa", 3000), coluna("NCTREmp", "NºCtr.", 1000), coluna("MoradaEmp", "Morada", 2500),
        coluna("CpostalEmp", "Cód. Postal", 900), coluna("LPostalEmp", "Localidade", 1500),
        coluna("CAEEmp", "CAE", 600), coluna("NatJEmp", "N.Jur.", 600),
        coluna("NPessoasEmp", "Nº Trabalhadores", 1300, I), coluna("PeriodoEmp", "Período", 700, I)},
       QStringLiteral("NomeEmp")},
      {2001,
       QStringLiteral("Detalhes do Quadro de Pessoal em Papel (Listagem Nº 2001)"),
       QStringLiteral("Quadro de Pessoal - Estabelecimentos e IRCT"),
       QStringLiteral("SELECT E.CodEstabelecimento AS Estab, E.DescEstabelecimento AS Estabelecimento, "
                      "I.CodIRC AS IRCT, I.DescIRC AS Convencao, Q.NTrabIRCT, Q.NTrabEstab FROM QPessoal_Est Q "
                      "LEFT JOIN Estabelecimento E ON E.IdEstabelecimento = Q.IdEstab "
                      "LEFT JOIN IRC I ON I.IdIRC = Q.IdIRCTEstab"),
       {coluna("Estab", "Estab.", 700), coluna("Estabelecimento", "Estabelecimento", 3000), coluna("IRCT", "IRCT", 700),
        coluna("Convencao", "Convenção", 3000), coluna("NTrabIRCT", "Trab. IRCT", 1100, I, S),
        coluna("NTrabEstab", "Trab. Estab.", 1100, I)},
       QStringLiteral("Estab")},
      {2015,
       QStringLiteral("Lista de Erros ao Q.Pessoal em Suporte Magnético (Listagem Nº 2015)"),
       QStringLiteral("Lista de Erros ao Q.Pessoal em Suporte Magnético"),
       QStringLiteral("SELECT IdErro, Ficheiro, DescErro FROM QPessoal_Erros"),
       {oculta(coluna("IdErro", "Ordem", 0, I)), coluna("Ficheiro", "Registo", 800, I),
        coluna("DescErro", "Erro", 9000)},
       QStringLiteral("IdErro")},
      {2020,
       QStringLiteral("Ficha de Entrega de Suporte Digital (Listagem Nº 2020)"),
       QStringLiteral("Ficha de Entrega de Suporte Digital"),
       QStringLiteral("SELECT NomeEmp, NCTREmp, MoradaEmp, ContactoNomeEmp, ContactoTel1Emp, ContactoEmailEmp, "
                      "NPessoasEmp, ControloUser FROM QPessoal"),
       {coluna("NomeEmp", "Empresa", 3000), coluna("NCTREmp", "NºCtr.", 1000), coluna("MoradaEmp", "Morada", 2500),
        coluna("ContactoNomeEmp", "Contacto", 2000), coluna("ContactoTel1Emp", "Telefone", 1000),
        coluna("ContactoEmailEmp", "E-Mail", 2000), coluna("NPessoasEmp", "Nº Trabalhadores", 1300, I),
        coluna("ControloUser", "Controlo", 900)},
       QStringLiteral("NomeEmp")},
  };
  return l;
}

} // namespace ListagensCenso
