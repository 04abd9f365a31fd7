// The employee card's fields: the tabs' frames, each field's kind, column, caption and place, the fixed
// lists, and the handles of the controls the window's rules follow.
#include "frmFichaFuncEstado.h"

#include "RotinasFicha.h"
#include "core/RotinasFormato.h"
#include "core/Sessao.h"
#include "frmFichaFuncLista.h"
#include "payroll/ConfigBase.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004GabSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <utility>

namespace frmFichaFunc {

// Turns static tables of rows into the employee card's declaration and then hands out handles to
// the fields that the window's rules follow. declaraFicha declares the frames, passes the rows
// valid for the working year through declara, and afterwards refines fields already declared:
// options, number formats, widths, captions. These later steps and campos find a field by its
// object name, so the names in the rows are the keys that join everything here. A name not
// declared for the year gives an invalid handle, which declaraFicha tests and skips. campos has to
// run on a declaration that declaraFicha has already filled.
PesquisaCampo tabela(const char *t, const char *chave, const char *codigo, const char *descricao) {
  // Only the first four members are given here: table, key, code and description. The way the rows
  // read and a query of their own are set afterwards on the returned value, as declara does.
  return PesquisaCampo{QString::fromLatin1(t), QString::fromLatin1(chave), QString::fromLatin1(codigo),
                       QString::fromLatin1(descricao)};
}

namespace {

const QStringList kSexo{QStringLiteral("Masculino"), QStringLiteral("Feminino")};

QString consultaSexo() {
  // The number in each row is the value that goes with the text. The options below give a new card
  // the value 1 for this list, which is 'Masculino', so renumbering the rows would also change
  // what a new card starts with.
  return QStringLiteral("SELECT 1, 'Masculino' UNION ALL SELECT 2, 'Feminino'");
}

QString consultaRegime() {
  // The numbers run 1, 2, 3 and then 8, so a row's position cannot stand for its value: 'Outras'
  // is the fourth row but has the value 8. That is why this list comes from a query and not from
  // fixed items.
  return QStringLiteral("SELECT 1, 'Seg.Social' UNION ALL SELECT 2, 'C.G.Aposentações' UNION ALL SELECT 3, "
                        "'Bancários' UNION ALL SELECT 8, 'Outras'");
}

// Gives the texts of the IRS option list for the working year. Both branches add exactly four
// items, so the list has nine in either case and an item's position does not depend on the year.
QStringList opcoesIRS(int ano) {
  QStringList l{QStringLiteral("S/Taxa Adicional"), QStringLiteral("Taxa Fixa"), QStringLiteral("Acréscimo"),
                QStringLiteral("IRS Jovem - 1º ano")};
  // Positions 4 to 7 change their meaning with the year. Position 5 is 'IRS Jovem - 3º ano' up to
  // 2024 and 'IRS Jovem - 5º a 7º ano' from 2025. The later scheme has one text fewer, and
  // 'N/Disponível' fills position 7 in its place.
  if (ano <= 2024)
    l << QStringLiteral("IRS Jovem - 2º ano") << QStringLiteral("IRS Jovem - 3º ano")
      << QStringLiteral("IRS Jovem - 4º ano") << QStringLiteral("IRS Jovem - 5º ano");
  else
    l << QStringLiteral("IRS Jovem - 2º a 4º ano") << QStringLiteral("IRS Jovem - 5º a 7º ano")
      << QStringLiteral("IRS Jovem - 8º a 10º ano") << QStringLiteral("N/Disponível");
  // This item lands on position 8 in both branches, after four common items and four of the year.
  // Without the filler above it would slip to 7 from 2025 on.
  l << QStringLiteral("Descida de escalão (Crédito Habitação)");
  return l;
}

using T = CampoFicha::Tipo;
using TextoPesquisa = PesquisaCampo::Texto;

// Where a field of the card sits: on a tab, or in one of its frames, on a row
// of that grid, from a pair of its columns on, over `colunas` box columns.
struct Onde {
  // At most one of the two is set. With a frame the tab stays null, because the frame's own row in
  // kQuadros says which tab it is on; with neither, the field stands above the tabs.
  const char *pasta = nullptr, *quadro = nullptr;
  // Row and pair count from 0. Q("FrRU", 8, 0, 3) is the ninth row of that frame, from the first
  // pair on, with the box stretched over three box columns.
  int linha = 0, par = 0, colunas = 1;
};
// Places a field directly on a tab's grid. A null tab is allowed and means the area above the
// tabs, as NomePessoa and IdStatus use it.
Onde P(const char *pasta, int linha, int par = 0, int colunas = 1) {
  return {pasta, nullptr, linha, par, colunas};
}
// Places a field inside a frame, given by the frame's name in kQuadros and not by its caption; the
// captions can therefore change, as they do for Angola, without moving a field.
Onde Q(const char *quadro, int linha, int par = 0, int colunas = 1) {
  return {nullptr, quadro, linha, par, colunas};
}

// One field of the card, in the card's order: kind, column, caption, object
// name and place; a look-up's table and how its rows read; the working years
// it is on the card (0 every year, -1 up to 2023, 1 from 2023).
struct Linha {
  // The rows fill this struct by position, so the order of its members is part of the tables: a
  // member put in the middle would shift the values of the rows below. New members belong at the
  // end, with a default.
  T tipo;
  // The column is null for a field that shows text and stores nothing, such as InfoTaxa and
  // lblDescSS. The name must be unique on the card, since options, formats and handles are all
  // found through it.
  const char *coluna, *legenda, *nome;
  Onde onde;
  // Read by declara only for a row of kind Pesquisa; the other kinds leave the four at null.
  const char *tabela = nullptr, *chave = nullptr, *codigo = nullptr, *descricao = nullptr;
  TextoPesquisa texto = TextoPesquisa::CodigoTracoDescricao;
  // Being the last member, it can only be given when the five before it are written too. This is
  // why the rows from 2023 carry four empty braces and CT: they are fillers, and a tick or a
  // number box makes no use of them.
  int anos = 0;
};
// Short names that keep a look-up's row readable. CT equals the default of Linha::texto, so
// writing it in a row changes nothing by itself.
constexpr TextoPesquisa CP = TextoPesquisa::CodigoEntreParenteses, SD = TextoPesquisa::SoDescricao,
                        CT = TextoPesquisa::CodigoTracoDescricao;

// The card's frames: name, tab, row of the tab's grid, caption.
const struct {
  // The tab is written exactly as in the constants of frmFichaFuncEstado.h, ampersand included:
  // "Ge&ral" here is the text of kGeral.
  const char *nome, *pasta;
  // Frames and loose fields share one count of rows on a tab. On "Ge&ral" the loose fields take
  // rows 0 to 5 and FrBanco row 6; on the contract tab the four frames take rows 0 to 3 and the
  // notes box HistorialPessoa row 4.
  int linha;
  const char *titulo;
} kQuadros[] = {{"FrBanco", "Ge&ral", 6, " Dados Bancários / Meio de Pagamento "},
                {"FrRU", "Outros/RU", 0, " RELATÓRIO ÚNICO - Anexo A) "},
                {"frIRS", "Vencimento", 0, " Informação Fiscal/IRS "},
                {"FrExterno", "Vencimento", 1, " Funcionário Externo "},
                {"FrVencimento", "Vencimento", 2, " Vencimento "},
                {"FrSegSocial", "Vencimento", 3, " Segurança Social "},
                {"FrOrganizacao", "Contrato/Tempo Trabalho", 0, " Organização do Trabalho "},
                {"FrMedicina", "Contrato/Tempo Trabalho", 1, " Medicina Trab./Promoções "},
                {"FrContrato", "Contrato/Tempo Trabalho", 2, " Situação Contratual "},
                {"FrEspecial", "Contrato/Tempo Trabalho", 3, " Avisos Especiais "}};

// The card's fields above the tabs and on the tabs of the person: address,
// identity and the staff census.
QVector<Linha> linhasPessoa() {
  // The ampersand in "&Outros" matters: the tab of the free notes is called "Outros" (kLivres),
  // and only this character tells the two texts apart.
  const char *const g = "Ge&ral", *o = "&Outros";
  // The order of the rows is the order in which the fields are declared. To move a field on the
  // screen, change its place and not its position in the table. Renaming an object name makes the
  // options and handles that look for the old one find nothing, with no message from the loops
  // that skip invalid handles.
  return {
      // Above the tabs.
      {T::Texto, "NomePessoa", "Nome Completo", "EcrTxt_0", P(nullptr, 0, 0, 2)},
      {T::Pesquisa, "IdStatus", "Situação", "EcrCombo_0", P(nullptr, 0, 2), "Status", "IdStatus", "CodStatus",
       "DescStatus", SD},
      // Ge&ral: address, contacts, notes, bank.
      {T::Texto, "MoraPessoa", "Morada", "EcrTxt_1", P(g, 0, 0, 3)},
      {T::Texto, "LocaPessoa", "Localidade", "EcrTxt_2", P(g, 1, 0)},
      {T::Texto, "CPostPessoa", "Código Postal", "EcrTxt_3", P(g, 1, 1)},
      {T::Texto, "NomeAbrevPessoa", "Nome Abreviado", "EcrTxt_54", P(g, 2, 0)},
      {T::Texto, "TelemovelPessoa", "Telemóvel", "EcrTxt_17", P(g, 2, 1)},
      {T::Texto, "Tele1Pessoa", "Telefone 1", "EcrTxt_16", P(g, 3, 0)},
      {T::Texto, "Tele2Pessoa", "Telefone 2", "EcrTxt_18", P(g, 3, 1)},
      {T::Texto, "EMailPessoa", "E-mail", "EcrTxt_19", P(g, 4, 0)},
      {T::Texto, "WWWPessoa", "Página Web", "EcrTxt_51", P(g, 4, 1)},
      {T::Texto, "ObsOutraPessoa", "Observações", "EcrTxt_49", P(g, 5, 0, 3)},
      {T::Pesquisa, "IdBanco", "Banco", "EcrCombo_24", Q("FrBanco", 0, 0), "Banco", "IdBanco", "CodBanco", "DescBanco",
       CP},
      {T::Pesquisa, "IdAgenciaBanco", "Balcão", "EcrCombo_7", Q("FrBanco", 0, 1), "AgenciaBanco", "IdAgenciaBanco",
       "CodAgenciaBanco", "DescAgenciaBanco", CP},
      {T::Texto, "NumContaBancoPessoa", "Nº Conta", "EcrTxt_21", Q("FrBanco", 1, 0)},
      {T::Texto, "NIBContaBancoPessoa", "NIB", "EcrTxt_22", Q("FrBanco", 1, 1)},
      {T::Texto, "IBANContaPessoa", "IBAN", "EcrTxt_63", Q("FrBanco", 2, 0)},
      {T::Texto, "SwiftContaPessoa", "SWIFT", "EcrTxt_64", Q("FrBanco", 2, 1)},
      {T::Pesquisa, "IdContaB", "Conta da Empresa", "EcrCombo_25", Q("FrBanco", 3, 0), "Conta", "IdConta", "CodConta",
       "DescConta", CT},
      {T::Pesquisa, "IdContaRef", "Conta Cartão Refeição", "EcrCombo_30", Q("FrBanco", 3, 1), "Conta", "IdConta",
       "CodConta", "DescConta", CT},
      {T::Texto, "NIBContaRefPessoa", "NIB Cartão Refeição", "EcrTxt_62", Q("FrBanco", 4, 0)},
      {T::Caixa, "TransfBancoPessoa", "Recebe p/ Trf. Bancária", "EcrFlag_1", Q("FrBanco", 4, 1)},
      // &Outros: identity, documents, union, insurance.
      {T::Lista, "DocIdPessoa", "Documento", "EcrList_6", P(o, 0, 0)},
      {T::Texto, "NumBIPessoa", "Número", "EcrTxt_7", P(o, 0, 1)},
      {T::Data, "EmissaoBIPessoa", "Emissão/Validade", "EcrData_2", P(o, 1, 0)},
      {T::Pesquisa, "IdZonaPais", "Arquivo", "EcrCombo_4", P(o, 1, 1), "ZonasPais", "IdZonaPais", "CodZonaPais",
       "DescZonaPais", CP},
      {T::Texto, "FiliacaoPaiPessoa", "Pai", "EcrTxt_10", P(o, 2, 0)},
      {T::Texto, "FiliacaoMaePessoa", "Mãe", "EcrTxt_11", P(o, 2, 1)},
      {T::Texto, "NaturaPessoa", "Naturalidade", "EcrTxt_13", P(o, 3, 0)},
      {T::Data, "DtNascPessoa", "Data Nascimento", "EcrData_1", P(o, 3, 1)},
      {T::Lista, "SexoPessoa", " Sexo (T12)", "EditCombo", P(o, 4, 0)},
      {T::Pesquisa, "IdEstadoCivil", "Estado Civil", "EcrCombo_3", P(o, 4, 1), "EstadoCivil", "IdEstadoCivil",
       "CodEstadoCivil", "DescEstadoCivil", SD},
      {T::Pesquisa, "IdPais", "Nacionalidade", "EcrCombo_5", P(o, 5, 0), "Paises", "IdPais", "CodPais", "DescPais", CP},
      {T::Caixa, "AvisaAniversarioPessoa", "Aviso de Aniversário", "EcrFlag_0", P(o, 5, 1)},
      {T::Texto, "NumCConduPessoa", "Carta Condução", "EcrTxt_46", P(o, 6, 0)},
      {T::Texto, "EmiCConduPessoa", "Emitida por", "EcrTxt_47", P(o, 6, 1)},
      {T::Data, "DtEmiCConduPessoa", "Emissão", "EcrData_9", P(o, 7, 0)},
      {T::Data, "ValidaCConduPessoa", "Validade", "EcrData_10", P(o, 7, 1)},
      {T::Pesquisa, "IdSindicato", "Sindicato", "EcrCombo_21", P(o, 8, 0), "Sindicato", "IdSindicato", "CodSindicato",
       "DescSindicato", CP},
      {T::Texto, "NumSindicatoPessoa", "Nº Sócio", "EcrTxt_41", P(o, 8, 1)},
      {T::Valor, "ValorQuotaSindicatoPessoa", "Quota", "EcrValor_1", P(o, 9, 0)},
      {T::Pesquisa, "IdSeguradora", "Seguradora", "EcrCombo_8", P(o, 10, 0), "Seguradora", "IdSeguradora",
       "CodSeguradora", "DescSeguradora", CP},
      {T::Texto, "NumApolicePessoa", "Apólice", "EcrTxt_24", P(o, 10, 1)},
      {T::Valor, "ValorApolicePessoa", "Valor Seguro", "EcrValor_0", P(o, 11, 0)},
      // Outros/RU: the staff census.
      {T::Pesquisa, "IdCategoria", "Categoria (T20)", "EcrCombo_9", Q("FrRU", 0, 0), "CategoriaProf", "IdCategoria",
       "CodCategoria", "DescCategoria", CP},
      {T::Pesquisa, "IdProfissao", "Profissão (T16)", "EcrCombo_11", Q("FrRU", 0, 1), "Profissoes", "IdProfissao",
       "CodProfissao", "GrupoProfissao", CP},
      {T::Pesquisa, "IdHablLiter", "Habilitações (T14)", "EcrCombo_12", Q("FrRU", 1, 0), "HabilLiterarias",
       "IdHablLiter", "CodHablLiter", "CursoHablLiter", CP},
      {T::Texto, "CursoPessoa", "Curso", "EcrTxt_29", Q("FrRU", 1, 1)},
      {T::Lista, "BsQualificacaoPessoa", " Nível Qualificação  (T21)", "EcrList_0", Q("FrRU", 2, 0)},
      {T::Texto, "NivelQualificacaoPessoa", "Nível Qualificação", "EcrTxt_34", Q("FrRU", 2, 1)},
      {T::Pesquisa, "IdSituacaoProf", "Situação Prof. (T15)", "EcrCombo_15", Q("FrRU", 3, 0), "SituacaoProf",
       "IdSituacaoProf", "CodSituacaoProf", "DescSituacaoProf", CP},
      {T::Pesquisa, "IdIRC", "IRCT (T17/T18)", "EcrCombo_13", Q("FrRU", 3, 1), "IRC", "IdIRC", "CodIRC", "DescIRC", CP},
      {T::Lista, "AppIRCTPessoa", " Aplicação (T19)", "EcrList_5", Q("FrRU", 4, 0)},
      {T::Pesquisa, "IdEstabelecimento", "Estabelecimento", "EcrCombo_1", Q("FrRU", 4, 1), "Estabelecimento",
       "IdEstabelecimento", "CodEstabelecimento", "DescEstabelecimento", CP},
      {T::Pesquisa, "IdLocalTrabalho", "Local Trabalho", "EcrCombo_14", Q("FrRU", 5, 0), "LocalTrabalho",
       "IdLocalTrabalho", "CodLocalTrabalho", "DescLocalTrabalho", CP},
      {T::Pesquisa, "IdSeccao", "Secção", "EcrCombo_16", Q("FrRU", 5, 1), "Seccao", "IdSeccao", "CodSeccao",
       "DescSeccao", CP},
      {T::Pesquisa, "IdCCusto", "Centro de Custo", "EcrCombo_26", Q("FrRU", 6, 0), "CCusto", "IdCCusto", "CodCCusto",
       "DescCCusto", CT},
      {T::Pesquisa, "IdCentroAnalitico", "Centro Analítico", "EcrCombo_23", Q("FrRU", 6, 1), "CentroAnalitico",
       "IdCentroAnalitico", "CodCentroAnalitico", "DescCentroAnalitico", CT},
      {T::Texto, "ObsMtFuncionario", "Situação Militar", "EcrTxt_60", Q("FrRU", 7, 0)},
      {T::Texto, "ObsMapaTrabPessoa", "Obs. Mapa Pessoal", "EcrTxt_36", Q("FrRU", 8, 0, 3)},
  };
}

// The card's fields on the tabs of the work: pay, IRS, Segurança Social, contract and notes.
QVector<Linha> linhasTrabalho() {
  const char *const ct = "Contrato/Tempo Trabalho", *n = "Notas";
  // In 2023 the rows marked -1 and those marked 1 are on the card together, so they must not share
  // a cell: the IRS table's look-up is on row 1 of frIRS, the flags on rows 2 and 3. FrVencimento
  // is full, with seven rows of four pairs, so another pay field needs a new row. ExternaPessoa
  // sits in frIRS on purpose of effect: campos collects whatever lies in FrExterno as dependent on
  // that box.
  return {
      // Vencimento: IRS (the flags and the table's note from 2023, the older tables before).
      {T::Texto, "CTRPessoa", "Nº Contribuinte (NIF)", "EcrTxt_14", Q("frIRS", 0, 0)},
      {T::Inteiro, "TitulaIRSPessoa", "Titulares", "EcrNumero_1", Q("frIRS", 0, 1)},
      {T::Inteiro, "FilhosIRSPessoa", "Dependentes", "EcrNumero_2", Q("frIRS", 0, 2)},
      {T::Lista, "TemTxFixaIRSPessoa", "Tabela/Taxa de IRS", "EcrList_7", Q("frIRS", 1, 0)},
      {T::Valor, "ValTxFixaIRSPessoa", "Taxa", "EcrValor_16", Q("frIRS", 1, 1)},
      {T::Pesquisa, "IdTabIRS", " Tabela de I.R.S.", "EcrCombo_20", Q("frIRS", 1, 2, 3), "TabelaIRS", "IdTabIRS",
       "CodTabIRS", "DescTabIRS", CP, -1},
      {T::Caixa, "CasPessoa", "Casado", "EcrFlag_12", Q("frIRS", 2, 0), {}, {}, {}, {}, CT, 1},
      {T::Caixa, "DefPessoa", "Deficiente", "EcrFlag_13", Q("frIRS", 2, 1), {}, {}, {}, {}, CT, 1},
      {T::Caixa, "PenPessoa", "Pensionista", "EcrFlag_14", Q("frIRS", 2, 2), {}, {}, {}, {}, CT, 1},
      {T::Caixa, "FAPessoa", "Forças Armadas", "EcrFlag_15", Q("frIRS", 2, 3), {}, {}, {}, {}, CT, 1},
      {T::Titulo, nullptr, "", "InfoTaxa", Q("frIRS", 3, 0), {}, {}, {}, {}, CT, 1},
      {T::Caixa, "CDefPessoa", "Conjuge c/ Def. >= 60%", "EcrFlag_16", Q("frIRS", 3, 2), {}, {}, {}, {}, CT, 1},
      {T::Inteiro, "FilhosDefPessoa", "Dep. Deficientes", "EcrNumero_3", Q("frIRS", 3, 3), {}, {}, {}, {}, CT, 1},
      // The external worker.
      {T::Caixa, "ExternaPessoa", "Funcionário Externo", "EcrFlag_3", Q("frIRS", 0, 3)},
      {T::Caixa, "RetIRSPessoa", "Retenção irs à taxa de ", "EcrFlag_7", Q("FrExterno", 0, 0)},
      {T::Valor, "TxIRSPessoa", "Taxa IRS", "EcrValor_25", Q("FrExterno", 0, 1)},
      {T::Caixa, "R50IRSPessoa", "Sobre 50%", "EcrFlag_8", Q("FrExterno", 0, 2)},
      {T::Caixa, "R25IRSPessoa", "Sobre 25%", "EcrFlag_9", Q("FrExterno", 0, 3)},
      {T::Caixa, "SujIvaPessoa", "Sujeito a IVA à taxa de ", "EcrFlag_6", Q("FrExterno", 1, 0)},
      {T::Valor, "TxIVAPessoa", "Taxa IVA", "EcrValor_24", Q("FrExterno", 1, 1)},
      {T::Texto, "ObsExternaPessoa", "Obs.", "EcrTxt_57", Q("FrExterno", 1, 2, 3)},
      // The pay values: those with a register mark on the left, the mark
      // beside each; the others in the two pairs of columns after them.
      {T::Valor, "VencBasePessoa", "Vencimento Base", "EcrValor_2", Q("FrVencimento", 0, 0)},
      {T::Caixa, "MarcaRegVB", "Reg.", "MarcaReg_0", Q("FrVencimento", 0, 1)},
      {T::Valor, "VencDiarioPessoa", "Vencimento Diário", "EcrValor_3", Q("FrVencimento", 0, 2)},
      {T::Valor, "VencHoraPessoa", "Vencimento Hora", "EcrValor_17", Q("FrVencimento", 0, 3)},
      {T::Valor, "SubsTurnoPessoa", "Subsídio de Turno", "EcrValor_4", Q("FrVencimento", 1, 0)},
      {T::Caixa, "MarcaRegST", "Reg.", "MarcaReg_1", Q("FrVencimento", 1, 1)},
      {T::Valor, "ValorRefeicaoPessoa", "Subsídio de Refeição", "EcrValor_5", Q("FrVencimento", 2, 0)},
      {T::Caixa, "MarcaRegSR", "Reg.", "MarcaReg_2", Q("FrVencimento", 2, 1)},
      {T::Valor, "NumDiuturPessoa", "Nº Diuturnidades", "EcrValor_6", Q("FrVencimento", 1, 2)},
      {T::Valor, "ValorDiuturPessoa", "Valor Diuturnidade", "EcrValor_7", Q("FrVencimento", 3, 0)},
      {T::Caixa, "MarcaRegDIU", "Reg.", "MarcaReg_3", Q("FrVencimento", 3, 1)},
      {T::Valor, "IHTPessoa", "I.H.T.", "EcrValor_8", Q("FrVencimento", 4, 0)},
      {T::Caixa, "MarcaRegIHT", "Reg. IHT", "MarcaReg_4", Q("FrVencimento", 4, 1)},
      {T::Valor, "ValorAjuCustoPais", "Ajudas Custo País", "EcrValor_11", Q("FrVencimento", 5, 0)},
      {T::Caixa, "MarcaRegAJCP", "Reg. AJCP", "MarcaReg_5", Q("FrVencimento", 5, 1)},
      {T::Valor, "ValorAjuCustoEstrang", "Ajudas Custo Estrang.", "EcrValor_12", Q("FrVencimento", 6, 0)},
      {T::Caixa, "MarcaRegAJCE", "Reg. AJCE", "MarcaReg_6", Q("FrVencimento", 6, 1)},
      {T::Valor, "DescontoHoraPessoa", "Desconto Hora", "EcrValor_13", Q("FrVencimento", 1, 3)},
      {T::Valor, "MinHEPessoa", "Mínimo H.Extra", "EcrValor_26", Q("FrVencimento", 2, 2)},
      {T::Valor, "HorasSemanaPessoa", "Horas Semana", "EcrValor_9", Q("FrVencimento", 2, 3)},
      {T::Valor, "DiaSemanaPessoa", "Dias Semana", "EcrValor_10", Q("FrVencimento", 3, 3)},
      {T::Valor, "HoraDiaPessoa", "Horas Dia", "EcrValor_20", Q("FrVencimento", 3, 2)},
      {T::Valor, "HorasMesPessoa", "Horas Mês", "EcrValor_23", Q("FrVencimento", 4, 2)},
      {T::Valor, "DiasMensaisFunc", "Dias Mensais", "EcrValor_21", Q("FrVencimento", 4, 3)},
      {T::Valor, "DiasFeriasFunc", "Dias Férias Ano", "EcrValor_22", Q("FrVencimento", 5, 2)},
      {T::Pesquisa, "IdClasseF", "Classe Prémios", "EcrCombo_28", Q("FrVencimento", 6, 2), "ClasseF", "IdClasseF",
       "CodClasseF", "DescClasseF", CT},
      {T::Caixa, "NatalFeriasPessoa", "S.Natal/Férias média 12 meses", "EcrFlag_2", Q("FrVencimento", 6, 3)},
      {T::Valor, "SNSFPessoa", "Ref. S.Natal/Férias", "EcrValor_29", Q("FrVencimento", 5, 3)},
      // Segurança Social.
      {T::Lista, "ReformaPessoa", " Reforma (T11)", "EcrList_4", Q("FrSegSocial", 0, 0)},
      {T::Pesquisa, "IdCRSS", "Centro Regional", "EcrCombo_2", Q("FrSegSocial", 0, 1), "CRSS", "IdCRSS", "CodCRSS",
       "DescCRSS", CP},
      {T::Pesquisa, "IdSegSocial", "Regime S.Social", "EcrCombo_19", Q("FrSegSocial", 0, 2), "SegSocial", "IdSegSocial",
       "CodSegSocial", "DescSegSocial", CT},
      {T::Rotulo, nullptr, "", "lblDescSS", Q("FrSegSocial", 0, 3)},
      {T::Texto, "NumBenefPessoa", "Nº Seg.Social (NISS)", "EcrTxt_4", Q("FrSegSocial", 1, 0)},
      {T::Valor, "TaxaSSPessoa", "Taxa Trabalhador", "EcrValor_14", Q("FrSegSocial", 1, 1)},
      {T::Valor, "TaxaSSEmprPessoa", "Taxa Entidade", "EcrValor_15", Q("FrSegSocial", 1, 2)},
      {T::Caixa, "SujMaxSSPessoa", "Sujeito ao Máximo", "EcrFlag_10", Q("FrSegSocial", 2, 0)},
      {T::Valor, "MinSSPessoa", "Mínimo S.Social", "EcrValor_27", Q("FrSegSocial", 2, 1)},
      {T::Valor, "MaxSSPessoa", "Máximo S.Social", "EcrValor_28", Q("FrSegSocial", 2, 2)},
      {T::Texto, "ObsSegSocialPessoa", "Observações para Mapa da Segurança Social :", "EcrTxt_6",
       Q("FrSegSocial", 3, 0, 5)},
      // Contrato/Tempo Trabalho.
      {T::Data, "AdmissaoPessoa", "Data Admissão", "EcrData_5", Q("FrOrganizacao", 0, 0)},
      {T::Pesquisa, "IdTipoFunc", "Regime Duração (T22)", "EcrCombo_10", Q("FrOrganizacao", 0, 1), "TipoFuncionario",
       "IdTipoFunc", "CodTipoFunc", "DescTipoFunc", CP},
      {T::Pesquisa, "IdDurTempo", "Duração (T23)", "EcrCombo_29", Q("FrOrganizacao", 0, 2), "TipoDurTempo",
       "IdDurTempo", "CodDurTempo", "DescDurTempo", CP},
      {T::Lista, "BsHorario", "Organização (T24)", "EcrList_1", Q("FrOrganizacao", 1, 0)},
      {T::Pesquisa, "IdHorario", "Horário", "EcrCombo_27", Q("FrOrganizacao", 1, 1), "Horario", "IdHorario",
       "CodHorario", "DescHorario", CT},
      {T::Texto, "TurnoPessoa", "Turno", "EcrTxt_35", Q("FrOrganizacao", 1, 2)},
      {T::Texto, "ContaFCTPessoa", "Conta FCT/ME", "EcrTxt_65", Q("FrOrganizacao", 2, 0)},
      {T::Valor, "SaldoFCTPessoa", "Saldo FCT", "EcrValor_30", Q("FrOrganizacao", 2, 1)},
      {T::Caixa, "ExcluirFCTPessoa", "Excluir FCT/FGCT", "EcrFlag_11", Q("FrOrganizacao", 2, 2)},
      {T::Data, "SaidaPessoa", "Data Saída", "EcrData_7", Q("FrMedicina", 0, 0)},
      {T::Texto, "MotivoSaidaPessoa", "Motivo", "EcrTxt_43", Q("FrMedicina", 0, 1)},
      {T::Lista, "BsSaida", " Saída / Motivo B.Social", "EcrList_2", Q("FrMedicina", 1, 0)},
      {T::Data, "UltPromocaoPessoa", " Data da Última Promoção / Motivo", "EcrData_6", Q("FrMedicina", 2, 0)},
      {T::Lista, "BsPromocao", "Motivo Promoção", "EcrList_3", Q("FrMedicina", 2, 1)},
      {T::Data, "ExameMedicoPessoa", "Exame Médico", "EcrData_11", Q("FrMedicina", 1, 1)},
      {T::Pesquisa, "IdContrato", "Tipo Contrato (T13)", "EcrNewCombo_0", Q("FrContrato", 0, 0), "Contrato",
       "IdContrato", "CodContrato", "DescContrato", CT},
      {T::Pesquisa, "IdTabMot", "Motivo", "EcrNewCombo_1", Q("FrContrato", 0, 1), "TabMotivoCL", "IdTabMot",
       "CodTabMot", "DescTabMot", CT},
      {T::Data, "InicioContratoPessoa", "Início do Contrato", "EcrData_3", Q("FrContrato", 0, 2)},
      {T::Data, "FimContratoPessoa", "Fim do Contrato", "EcrData_4", Q("FrContrato", 1, 0)},
      {T::Caixa, "AvisoFimContratoPessoa", "Aviso Fim Contrato", "EcrFlag_4", Q("FrContrato", 1, 1)},
      {T::Lista, "TipoTWSPessoa", "Prestação do trabalho", "EcrList_8", Q("FrContrato", 1, 2)},
      {T::Valor, "PercTWSPessoa", "% Trabalho", "EcrValor_31", Q("FrContrato", 2, 0)},
      {T::Valor, "DiasTWSPessoa", "Dias", "EcrValor_32", Q("FrContrato", 2, 1)},
      {T::Valor, "HorasTWSPessoa", "Horas", "EcrValor_33", Q("FrContrato", 2, 2)},
      {T::Texto, "NISSSubstPessoa", "NISS Substituído", "EcrTxt_66", Q("FrContrato", 3, 0)},
      // What was sent to Segurança Social: shown, written by no one here.
      {T::Caixa, "EnvTWSPessoa", "Enviado S.S.", "VerFlag_0", Q("FrContrato", 3, 1)},
      {T::Data, "DataTWSPessoa", "Data Envio", "VerData_0", Q("FrContrato", 3, 2)},
      {T::Caixa, "AvisaEspecialPessoa", "Aviso Especial", "EcrFlag_5", Q("FrEspecial", 0, 0)},
      {T::Texto, "DescEspecialPessoa", "Motivo", "EcrTxt_45", Q("FrEspecial", 0, 1)},
      {T::Data, "DatEspecialPessoa", "Data", "EcrData_8", Q("FrEspecial", 0, 2)},
      {T::Notas, "HistorialPessoa", "Notas Importantes", "EcrTxt_44", P(ct, 4, 0, 3)},
      // Notas: photo, holiday balances and plan.
      {T::Texto, "FotoPessoa", "Fotografia", "EcrTxt_59", P(n, 0, 0)},
      {T::Valor, "CtrDiasFAnoPessoa", "Férias Ano", "EcrNeg_0", P(n, 1, 0)},
      {T::Valor, "CtrDiasFAntPessoa", "Férias Ano Anterior", "EcrNeg_1", P(n, 1, 1)},
      {T::Notas, "PlFeriasPessoa", "Plano de Férias", "EcrTxt_58", P(n, 2, 0, 3)},
      {T::Notas, "ObsGeralPessoa", "Observações Gerais", "EcrTxt_48", P(n, 3, 0, 3)},
  };
}

// Every field of the card but the free notes (tab "Outros"), in the card's order.
QVector<Linha> linhasFicha() {
  // The rows of the person come before those of the work, so fields added to the first table raise
  // the index of every field in the second. Nothing should therefore hold on to an index as a
  // fixed number.
  return linhasPessoa() + linhasTrabalho();
}

// What some fields add to their kind: decimals, limits, a suffix, the value of a
// new card, a value list, a field only shown.
struct Opcao {
  // The object name of a field in the tables above. A name that is not on the year's card is
  // passed over, so one table of options serves all years.
  const char *nome;
  // Applied whether or not the row means to change it: a row that is there only for a suffix or a
  // new value also sets two decimals.
  int casas = 2;
  // With both at 0 the field keeps the range of its kind, so a range of exactly 0 to 0 cannot be
  // asked for. Either one differing from 0 is enough: EcrNumero_1 has 0 and 9 and is limited to 0
  // to 9.
  double minimo = 0, maximo = 0; // no limits of its own while both are 0
  const char *sufixo = nullptr;
  // An empty QVariant means that a new card gets no value from here. A 0 is a value of its own and
  // is set, which is how the fixed lists start on their first item.
  QVariant novo = {};
  bool soLeitura = false;
};
// A number box does not let a value outside its range be entered. With a lower limit of 0 a
// negative amount would never reach the checks of the save, and the user would not be told which
// field was meant.
constexpr double kMax = 999999999.0; // amounts may be typed below zero so that the save names the field

QVector<Opcao> opcoes() {
  // Fields are matched by name, so the order of the rows has no effect. A value box without a row
  // keeps the two decimals that declara gives it. EcrValor_6 asks for 0 decimals and so takes
  // whole numbers, while EcrValor_21 and EcrValor_22 start a new card at 30 and 22.
  return {{"EcrValor_1", 2, 0, 0, " %"},
          {"EcrList_6", 2, 0, 0, nullptr, 0},
          {"EditCombo", 2, 0, 0, nullptr, 1},
          {"EcrList_0", 2, 0, 0, nullptr, 0},
          {"EcrList_5", 2, 0, 0, nullptr, 0},
          {"EcrNumero_1", 2, 0, 9},
          {"EcrNumero_2", 2, 0, 99},
          {"EcrNumero_3", 2, 0, 99},
          {"EcrList_7", 2, 0, 0, nullptr, 0},
          {"EcrValor_16", 2, 0, 100, " %"},
          {"EcrValor_25", 2, 0, 100},
          {"EcrValor_24", 2, 0, 100},
          {"EcrValor_2", 2, -kMax, kMax},
          {"EcrValor_3", 2, -kMax, kMax},
          {"EcrValor_17", 2, -kMax, kMax},
          {"EcrValor_4", 2, -kMax, kMax},
          {"EcrValor_5", 2, -kMax, kMax},
          {"EcrValor_6", 0},
          {"EcrValor_7", 2, -kMax, kMax},
          {"EcrValor_8", 2, 0, 0, " %"},
          {"EcrValor_11", 2, -kMax, kMax},
          {"EcrValor_12", 2, -kMax, kMax},
          {"EcrValor_20", 4},
          {"EcrValor_21", 2, 0, 0, nullptr, 30},
          {"EcrValor_22", 2, 0, 0, nullptr, 22},
          {"EcrList_4", 2, 0, 0, nullptr, 1},
          {"EcrValor_14", 2, -100, 100, " %"},
          {"EcrValor_15", 2, -100, 100, " %"},
          {"EcrList_1", 2, 0, 0, nullptr, 0},
          {"EcrList_2", 2, 0, 0, nullptr, 0},
          {"EcrList_3", 2, 0, 0, nullptr, 0},
          {"EcrList_8", 2, 0, 0, nullptr, 0},
          {"EcrValor_31", 2, 0, 100},
          {"VerFlag_0", 2, 0, 0, nullptr, {}, true},
          {"VerData_0", 2, 0, 0, nullptr, {}, true},
          {"EcrNeg_0", 2, -999, 999},
          {"EcrNeg_1", 2, -999, 999}};
}

// The fixed lists' items (or the query that gives them), by the list's name.
QStringList itensLista(const QString &nome, int ano) {
  // Each list is recognised by its object name. The two lists that are fed by a query, EditCombo
  // and EcrList_4, match none of the tests and get an empty list at the end.
  if (nome == QLatin1String("EcrList_6"))
    return RotinasFicha::ListaDocId();
  if (nome == QLatin1String("EcrList_0"))
    return RotinasFicha::ListaQualificacao();
  // The number at the front of each text equals its position, from 'N/Definida' at 0 to
  // '07-Automática' at 7. An item inserted in the middle would break this match for the ones after
  // it.
  if (nome == QLatin1String("EcrList_5"))
    return {QStringLiteral("N/Definida"),
            QStringLiteral("01-Filiação"),
            QStringLiteral("02-Port.Extensão"),
            QStringLiteral("03-Escolha"),
            QStringLiteral("04-Acto de Gestão"),
            QStringLiteral("05-Não sabe qual se aplica"),
            QStringLiteral("06-Sem Aplicabilidade"),
            QStringLiteral("07-Automática")};
  if (nome == QLatin1String("EcrList_7"))
    return opcoesIRS(ano);
  if (nome == QLatin1String("EcrList_1"))
    return RotinasFicha::ListaHorarioBS();
  if (nome == QLatin1String("EcrList_2"))
    return RotinasFicha::ListaSaidaBS();
  if (nome == QLatin1String("EcrList_3"))
    return RotinasFicha::ListaPromocaoBS();
  // Three items at positions 0 to 2; the option row of this list starts a new card on 0,
  // 'Presencial'.
  if (nome == QLatin1String("EcrList_8"))
    return {QStringLiteral("Presencial"), QStringLiteral("Teletrabalho total"), QStringLiteral("Teletrabalho parcial")};
  return {};
}
// The other half of itensLista: a query for the two lists without fixed items, an empty text for
// the others. The cover's progress bar depends on this, because it counts a list as one of its
// look-ups only when the query is not empty.
QString consultaLista(const QString &nome) {
  return nome == QLatin1String("EditCombo")   ? consultaSexo()
         : nome == QLatin1String("EcrList_4") ? consultaRegime()
                                              : QString();
}

// Declares one row on the card; its field's index.
int declara(FichaDeclarada &f, const Linha &l, int ano) {
  // The tab's text is read as UTF-8 since a tab may bear accents, as "Remunerações" does; frame
  // names are plain ASCII. A null pointer gives an empty QString, so a place that lacks one of the
  // two needs no test here.
  const QString pasta = QString::fromUtf8(l.onde.pasta), quadro = QString::fromLatin1(l.onde.quadro);
  // The frame is tested first, then the tab, and a place with neither goes above the tabs. For
  // example Q("FrBanco", 0, 1) becomes row 0, second pair of FrBanco, and P(nullptr, 0, 2) becomes
  // row 0, third pair above the tabs.
  const Lugar lugar = l.onde.quadro  ? noQuadro(quadro, l.onde.linha, l.onde.par, l.onde.colunas)
                      : l.onde.pasta ? em(pasta, l.onde.linha, l.onde.par, l.onde.colunas)
                                     : acima(l.onde.linha, l.onde.par, l.onde.colunas);
  // Captions hold accents and must go through fromUtf8: read as Latin-1, the two bytes of a 'ç'
  // would show as two characters. Columns and object names are ASCII, so the simpler conversion
  // gives the same text.
  const QString coluna = QString::fromLatin1(l.coluna), legenda = QString::fromUtf8(l.legenda),
                nome = QString::fromLatin1(l.nome);
  // Stays -1 when no field is declared.
  int i = -1;
  // Each branch calls the declaration's own method for the kind, gives the field its object name
  // and reads back its index. The name has to be set here, since the later steps of declaraFicha
  // have no other way to find the field.
  switch (l.tipo) {
  case T::Pesquisa: {
    // For IdContrato the rows come from a query instead of the plain table. The LEFT JOIN keeps a
    // contract that has no type, and COALESCE is needed because joining a NULL with || makes the
    // whole text NULL. A contract 'Termo certo' with letter C reads 'Termo certo - (C)', and
    // without a type 'Termo certo - ()'.
    PesquisaCampo p = tabela(l.tabela, l.chave, l.codigo, l.descricao);
    p.texto = l.texto;
    // A contract reads with its designation: its description and, in parentheses, its type's letter.
    if (QLatin1String(l.coluna) == QLatin1String("IdContrato"))
      p.linhas = QStringLiteral("SELECT C.IdContrato, C.CodContrato, C.DescContrato || ' - (' || "
                                "COALESCE(T.CodTabCtr, '') || ')' AS Designacao FROM Contrato AS C "
                                "LEFT JOIN TabContratoCL AS T ON T.IdTabCtr = C.IdTabCtr ORDER BY C.CodContrato");
    i = f.pesquisa(coluna, legenda, p, lugar).nome(nome).controlo().indice;
    break;
  }
  case T::Lista:
    // Items and query are both passed on, and for the lists in the tables one of the two is empty.
    i = f.lista(coluna, legenda, itensLista(nome, ano), lugar)
            .nome(nome)
            .consulta(consultaLista(nome))
            .controlo()
            .indice;
    break;
  case T::Texto:
    i = f.texto(coluna, legenda, lugar).nome(nome).controlo().indice;
    break;
  case T::Notas:
    i = f.notas(coluna, legenda, lugar).nome(nome).controlo().indice;
    break;
  case T::Caixa:
    i = f.caixa(coluna, legenda, lugar).nome(nome).controlo().indice;
    break;
  case T::Valor:
    // Two decimals are only the starting point: the options and then the configured formats may
    // replace them once the field is declared.
    i = f.valor(coluna, legenda, 2, lugar).nome(nome).controlo().indice;
    break;
  case T::Inteiro:
    i = f.inteiro(coluna, legenda, lugar).nome(nome).controlo().indice;
    break;
  case T::Data: {
    // The declaration is kept in a variable because the next two settings depend on the name.
    // VerData_0 does not begin with "EcrData_" and is left without them. The free dates do not
    // pass through here; declaraFicha declares them and sets their blank text itself.
    auto d = f.data(coluna, legenda, lugar).nome(nome);
    // The typed dates of the card (not the picker of the date sent to
    // Segurança Social): one left half typed is no date, and a blank box is
    // stored as its text.
    if (nome.startsWith(QLatin1String("EcrData_")))
      d.parcialVazia().semData(RotinasFicha::DataEmBranco());
    i = d.controlo().indice;
    break;
  }
  // A title has no column, so its row holds null there and nothing but the caption is handed on.
  case T::Titulo:
    i = f.titulo(legenda, lugar).nome(nome).controlo().indice;
    break;
  case T::Rotulo:
    i = f.rotulo(coluna, legenda, lugar).nome(nome).controlo().indice;
    break;
  // No row of the tables has this kind; one that had would declare nothing and return -1.
  case T::Senha:
    break;
  }
  return i;
}

} // namespace

// The card's fields from the tables above, then the free notes of the tab "Outros".
void declaraFicha(FichaDeclarada &f, int ano) {
  // The frames come first, and the rows then refer to them by name. Captions and tabs are read as
  // UTF-8 for their accents.
  for (const auto &q : kQuadros)
    f.quadro(QString::fromLatin1(q.nome), QString::fromUtf8(q.pasta), q.linha, QString::fromUtf8(q.titulo));
  // The two tests overlap in 2023. A card for 2022 has the IRS table's look-up and none of the
  // flags, one for 2023 has both, and one for 2024 has the flags without the look-up. The steps
  // below must therefore allow for either being absent.
  for (const Linha &l : linhasFicha())
    if (l.anos == 0 || (l.anos < 0 && ano <= 2023) || (l.anos > 0 && ano >= 2023))
      declara(f, l, ano);
  // Runs after all rows are declared, because it looks the fields up in the declaration, and
  // before the formats, which replace the decimals of the boxes they list.
  for (const Opcao &o : opcoes()) {
    // The handle is asked for as a plain QWidget since the options mix lists, number boxes, ticks
    // and dates. On a card for 2022 EcrNumero_3 is not declared, its handle is invalid and the row
    // is skipped.
    const Controlo<QWidget> h = pega<QWidget>(f, o.nome);
    if (!h.valido())
      continue;
    // Takes up the field again through its index, so that settings can be added to what declara
    // already gave it.
    Declaracao<QWidget> d(f, h.indice);
    d.casas(o.casas);
    if (o.minimo != 0 || o.maximo != 0)
      d.limites(o.minimo, o.maximo);
    if (o.sufixo)
      d.sufixo(QString::fromLatin1(o.sufixo));
    // Tests whether a value was given, not whether it differs from 0; otherwise the lists whose
    // new value is 0 would lose it.
    if (o.novo.isValid())
      d.valorNovo(o.novo);
    // Reached by VerFlag_0 and VerData_0 alone.
    if (o.soLeitura)
      d.soLeitura().proprio();
  }
  // The number boxes in the formats of the payroll configuration and of the working year as they stand at the
  // opening: shown in the format's picture, typed at its decimals (the other boxes keep their own decimals).
  const QString valores = Cls2004Ano::atual().FormatoValores();
  // Each number is the end of an object name: 14 stands for EcrValor_14. No box is in both lists,
  // so the order of the two does not matter. Being applied after the options, a format wins over
  // their decimals: EcrValor_20 gets 4 there and then the decimals of the percentage format.
  // EcrValor_6, in neither list, stays at 0.
  const std::pair<QString, QVector<int>> formatos[] = {
      {ConfigBase::daSessao().PercentagemFormato(), {1, 9, 10, 14, 15, 16, 20, 21, 22, 23, 25}},
      {Cls2004Ano::atual().FormatoMoedaMostrado(), {0, 2, 3, 4, 5, 7, 8, 11, 12, 13, 17, 26, 27}}};
  // The name is built as a temporary byte array, which lives until the call of pega has returned;
  // the pointer must not be kept beyond it. Decimals and picture are taken from the same format,
  // so that what is typed and what is shown agree.
  for (const auto &[formato, caixas] : formatos)
    for (const int i : caixas)
      if (const Controlo<QWidget> h = pega<QWidget>(f, QStringLiteral("EcrValor_%1").arg(i).toLatin1().constData());
          h.valido())
        Declaracao<QWidget>(f, h.indice).casas(CV2004RotinasBase::NumeroDecimais(formato)).formatoSemFoco(formato);
  // The holiday balances in the year's value format ("#,##0.000" where the year gives none).
  const QString dias = valores.trimmed().isEmpty() ? QStringLiteral("#,##0.000") : valores;
  // Only the decimals and the picture are replaced. The limits of -999 to 999 from the options
  // remain, so a negative balance can still be entered. A year's format made of blanks alone
  // counts as none, because it is trimmed before the test.
  for (const char *nome : {"EcrNeg_0", "EcrNeg_1"})
    if (const Controlo<QWidget> h = pega<QWidget>(f, nome); h.valido())
      Declaracao<QWidget>(f, h.indice).casas(CV2004RotinasBase::NumeroDecimais(dias)).formatoSemFoco(dias);
  // The Segurança Social map's notes: their long caption over the first three columns of the frame, so that it
  // widens none of them, the box after it.
  if (const Controlo<QWidget> h = pega<QWidget>(f, "EcrTxt_6"); h.valido())
    Declaracao<QWidget>(f, h.indice).colunasLegenda(3);
  // The register marks beside the pay values are captioned by the labels lblMarca at their left.
  for (int i = 0; i < 7; ++i)
    if (const Controlo<QWidget> h = pega<QWidget>(f, QStringLiteral("MarcaReg_%1").arg(i).toLatin1().constData());
        h.valido())
      Declaracao<QWidget>(f, h.indice).rotuloAoLado(QStringLiteral("lblMarca_%1").arg(i));
  // The free notes, dates and ticks bear the installation's captions as they stand at the opening.
  cls2004GabSettings definicoes;
  // Has to come before the loop over the free fields, which takes their captions from this object.
  definicoes.ReadCaptions(QStringLiteral("QVT"));
  // The SWIFT and FCT account boxes take fewer characters than their columns hold; the prize class's look-up
  // shows eight, as wide as the pay values beside it, so that the pay tab keeps to a 1024 x 768 screen.
  for (const auto &[nome, largura] :
       {std::pair{"EcrTxt_64", 8}, std::pair{"EcrTxt_65", 20}, std::pair{"EcrCombo_28", 8}})
    if (const Controlo<QWidget> h = pega<QWidget>(f, nome); h.valido())
      Declaracao<QWidget>(f, h.indice).largura(largura);
  // One turn makes one row of the tab: text, date and tick in pairs 0, 1 and 2. Columns count from
  // 1 and object names from 0, so the third turn (i = 2) declares Obs3Pessoa, Dt3Pessoa and
  // ST3Pessoa as EcrInfoTxt_2, EcrInfoData_2 and EcrInfoFlag_2.
  for (int i = 0; i < 6; ++i) {
    const qint16 n = qint16(i);
    // campos gathers these six texts by the same names, so a change of the name or of the count
    // has to be made there too.
    f.texto(QStringLiteral("Obs%1Pessoa").arg(i + 1), definicoes.ObsTxt(n), em(kLivres, i, 0))
        .nome(QStringLiteral("EcrInfoTxt_%1").arg(i))
        .repoeApostrofe();
    f.data(QStringLiteral("Dt%1Pessoa").arg(i + 1), definicoes.ObsData(n), em(kLivres, i, 1))
        .nome(QStringLiteral("EcrInfoData_%1").arg(i))
        .semData(QStringLiteral(""));
    f.caixa(QStringLiteral("ST%1Pessoa").arg(i + 1), definicoes.ObsFlag(n), em(kLivres, i, 2))
        .nome(QStringLiteral("EcrInfoFlag_%1").arg(i));
  }
  // The IRS option's caption follows the year (before 2023 it has none: the list stands beside the IRS table's
  // look-up); the Angolan installation's tax is IRT, and it has no external workers.
  if (const Controlo<QWidget> opcao = pega<QWidget>(f, "EcrList_7"); opcao.valido())
    f.campos[opcao.indice].legenda = ano < 2023 ? QString()
                                     : ano == 2023
                                         ? QStringLiteral(" Tabela/Taxa de IRS / IRS Jovem (2º semestre 2023)")
                                         : QStringLiteral("Tabela/Taxa de IRS / IRS Jovem ");
  // Changes captions and what is shown, nothing else: the fields stay declared, and the handles
  // that campos takes remain valid on an Angolan installation.
  if (Sessao::atual().PaisInstalacao == QLatin1String("AO")) {
    // The frame is found by its name, which does not change, and its caption is overwritten in the
    // declaration already made. The fields in it are not touched.
    for (QuadroFicha &q : f.quadros)
      if (q.nome == QLatin1String("frIRS"))
        q.titulo = QStringLiteral(" Informação Fiscal/IRT");
    // The look-up is on the card only up to 2023, so the handle has to be tested before its index
    // is used.
    if (const Controlo<QWidget> tabIRS = pega<QWidget>(f, "EcrCombo_20"); tabIRS.valido())
      f.campos[tabIRS.indice].legenda = QStringLiteral(" Tabela de I.R.T.");
    if (const Controlo<QWidget> externo = pega<QWidget>(f, "EcrFlag_3"); externo.valido())
      Declaracao<QWidget>(f, externo.indice).oculto();
  }
  // Row 6 is the first one below the six rows of free fields. More free rows would run into this
  // one and the field beside it.
  f.texto(QStringLiteral("ContaPocProc"), QStringLiteral("Integração (F)"), em(kLivres, 6, 0))
      .nome(QStringLiteral("EcrTxt_55"));
  f.texto(QStringLiteral("ContaPocPag"), QStringLiteral("Integração (G)"), em(kLivres, 6, 1))
      .nome(QStringLiteral("EcrTxt_56"));
}

// The handles of the controls the window's own rules follow.
Campos campos(const FichaDeclarada &f) {
  // Takes the handles by object name, without testing them. A field left out for the year gives an
  // invalid handle, and whoever uses one has to ask valido() first. The handles work through the
  // field's index in f.campos, so no field may be inserted before them afterwards.
  Campos k;
  k.nome = pega<QLineEdit>(f, "EcrTxt_0");
  k.curso = pega<QLineEdit>(f, "EcrTxt_29");
  k.nissSubst = pega<QLineEdit>(f, "EcrTxt_66");
  k.foto = pega<QLineEdit>(f, "EcrTxt_59");
  k.obsSS = pega<QLineEdit>(f, "EcrTxt_6");
  // Pairs each member with its field's name, so that one loop fills them all. tabIRS is the one
  // bound to a year here: from 2024 EcrCombo_20 is not declared and the handle is invalid.
  const std::pair<Controlo<QComboBox> *, const char *> combos[] = {
      {&k.status, "EcrCombo_0"},      {&k.categoria, "EcrCombo_9"}, {&k.regime, "EcrCombo_19"},
      {&k.opcaoIRS, "EcrList_7"},     {&k.banco, "EcrCombo_24"},    {&k.reforma, "EcrList_4"},
      {&k.agencia, "EcrCombo_7"},     {&k.contaB, "EcrCombo_25"},   {&k.habil, "EcrCombo_12"},
      {&k.contrato, "EcrNewCombo_0"}, {&k.motivo, "EcrNewCombo_1"}, {&k.tabIRS, "EcrCombo_20"}};
  for (const auto &[h, n] : combos)
    *h = pega<QComboBox>(f, n);
  // The type asked for must suit the kind of the row: these names are all rows of kind Valor. A
  // new entry needs its member in Campos and a row in linhasTrabalho or linhasPessoa.
  const std::pair<Controlo<QDoubleSpinBox> *, const char *> valores[] = {
      {&k.vencBase, "EcrValor_2"},        {&k.vencDiario, "EcrValor_3"},    {&k.vencHora, "EcrValor_17"},
      {&k.horasSemana, "EcrValor_9"},     {&k.diasSemana, "EcrValor_10"},   {&k.horasDia, "EcrValor_20"},
      {&k.taxaSS, "EcrValor_14"},         {&k.taxaSSEmp, "EcrValor_15"},    {&k.taxaIRS, "EcrValor_16"},
      {&k.taxaIRSExterno, "EcrValor_25"}, {&k.taxaIVA, "EcrValor_24"},      {&k.percTrabalho, "EcrValor_31"},
      {&k.diasTrabalho, "EcrValor_32"},   {&k.horasTrabalho, "EcrValor_33"}};
  for (const auto &[h, n] : valores)
    *h = pega<QDoubleSpinBox>(f, n);
  // The last four, casado to fArmadas, exist from 2023 on; the other six are on the card in every
  // year.
  const std::pair<Controlo<QCheckBox> *, const char *> caixas[] = {
      {&k.externo, "EcrFlag_3"},  {&k.transferencia, "EcrFlag_1"}, {&k.retencaoIRS, "EcrFlag_7"},
      {&k.sobre50, "EcrFlag_8"},  {&k.sobre25, "EcrFlag_9"},       {&k.sujeitoIVA, "EcrFlag_6"},
      {&k.casado, "EcrFlag_12"},  {&k.deficiente, "EcrFlag_13"},   {&k.pensionista, "EcrFlag_14"},
      {&k.fArmadas, "EcrFlag_15"}};
  for (const auto &[h, n] : caixas)
    *h = pega<QCheckBox>(f, n);
  k.titulares = pega<QSpinBox>(f, "EcrNumero_1");
  k.dependentes = pega<QSpinBox>(f, "EcrNumero_2");
  // Valid only from 2023, like the flags of the fiscal situation that it stands with.
  k.infoTaxa = pega<QLabel>(f, "InfoTaxa");
  k.descSS = pega<QLabel>(f, "lblDescSS");
  k.utilizador = pega<QLabel>(f, "lblUser_0");
  k.actualizado = pega<QLabel>(f, "lblUser_1");
  // The position in the vector is one less than the number in the column: notas[0] is Obs1Pessoa
  // and notas[5] is Obs6Pessoa. An entry is added on each turn, found or not, so the positions
  // hold.
  for (int i = 0; i < 6; ++i)
    k.notas << pega<QLineEdit>(f, QStringLiteral("EcrInfoTxt_%1").arg(i).toLatin1().constData());
  // The external worker's fields.
  for (const CampoFicha &c : f.campos)
    if (c.lugar.quadro == QLatin1String("FrExterno"))
      k.doExterno << c.indice;
  return k;
}

} // namespace frmFichaFunc
