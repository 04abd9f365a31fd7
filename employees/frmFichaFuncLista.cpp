/*
 * Declares the columns of the employee list: keys, captions, widths, value kinds and order.
 * configuraLista makes one Lista over the window's configuration and passes it through four
 * functions; each column they declare goes into the configuration and then through poe, which
 * gives it visibility, format and the next place. The order of the calls is thus the order of the
 * columns. Columns of the employee's row come through registo, which drops the pay columns when
 * the user lacks the right. Columns of other tables mostly hang on the card's look-ups, so the
 * card's fields must already be in the configuration.
 */
#include "frmFichaFuncLista.h"

#include "RotinasFicha.h"
#include "forms/TipoColuna.h"
#include "payroll/ConfigBase.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004GabSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QIcon>
#include <QStyle>

namespace frmFichaFunc {

// The pay columns, withheld from users who may not see pay (neither read nor offered).
bool colunaRemuneracao(const QString &coluna) {
  // Names are compared without regard to case. registo asks this for each column it is given, so a
  // new pay column must be added here as well, or it would be declared for users without the
  // right.
  for (const char *c : {"VencBasePessoa", "VencDiarioPessoa", "VencHoraPessoa", "SubsTurnoPessoa",
                        "ValorRefeicaoPessoa", "NumDiuturPessoa", "ValorDiuturPessoa", "IHTPessoa", "ValorAjuCustoPais",
                        "ValorAjuCustoEstrang", "DescontoHoraPessoa"})
    if (coluna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

namespace {

// A standard icon of the application's style and style sheet, made once for
// them (each opening of the window declares its list anew).
QIcon iconeDoEstilo(QStyle::StandardPixmap qual) {
  const QStyle *estilo = QApplication::style();
  if (!estilo)
    return QIcon();
  // Static, so the icons outlast the window that asked for them. A change of style or style sheet
  // gives a new key and thus new icons, and the earlier ones stay in the table.
  static QHash<QString, QIcon> feitos;
  // The key is built from the kind of icon, the style's name and the whole style sheet text, as
  // any of the three can change the picture.
  const QString chave = QStringLiteral("%1|%2|%3").arg(int(qual)).arg(estilo->name(), qApp->styleSheet());
  auto it = feitos.constFind(chave);
  if (it == feitos.constEnd())
    it = feitos.insert(chave, estilo->standardIcon(qual));
  return it.value();
}

// The value lists of the coded columns: the completeness mark, the social
// balance's classifications, the work arrangement and the identity document.
void daValores(GridColumn &g) {
  // Stored 0 shows as "Incompleta" with a warning icon and 1 as "Pronta" with an apply icon. This
  // column is settled here and returns, since the general path below adds texts without icons.
  if (g.key == QLatin1String("ValidaPessoa")) {
    g.valueType = GridValueType::Integer;
    g.valueList.add(0, QStringLiteral("Incompleta"), iconeDoEstilo(QStyle::SP_MessageBoxWarning));
    g.valueList.add(1, QStringLiteral("Pronta"), iconeDoEstilo(QStyle::SP_DialogApplyButton));
    return;
  }
  QStringList entradas;
  if (g.key == QLatin1String("DocIdPessoa"))
    entradas = RotinasFicha::ValoresDocId();
  // Fixed texts: made once for every opening.
  static const QVector<RotinasFicha::ColunaValores> balanco = RotinasFicha::ColunasBalancoSocial();
  // The loop does not stop at a match: a later one replaces what was found before, the identity
  // document's list included. Case is ignored here, unlike in the two tests above.
  for (const auto &col : balanco)
    if (col.coluna.compare(g.key, Qt::CaseInsensitive) == 0)
      entradas = col.entradas;
  if (entradas.isEmpty())
    return;
  g.valueType = GridValueType::Integer;
  // The stored number is the text's position, so the order of the entries matters: with three
  // entries, 0, 1 and 2 show the first, second and third, and moving one would change the meaning
  // of numbers already stored.
  for (int i = 0; i < entradas.size(); ++i)
    g.valueList.add(i, entradas.at(i));
}

// A list column: result column, caption, width (0: an id the column chooser
// never offers), shown, description, group prefix, empty text and kind.
struct Col {
  // The declarations below fill this by position, so the fields must keep their order. The kind
  // comes last with a default, which lets a plain text column leave it out.
  QString coluna, legenda;
  int largura;
  bool visivel;
  QString descricao, prefixo, semValor;
  TipoColuna tipo = TipoColuna::Texto;
};

// Declares the list's columns in their order, each pinned to its place: the
// employee's own, and those of the tables his codes point to, on the card's
// look-ups (a code and its description also joined, "12-Lisboa").
class Lista {
public:
  // Keeps `c` by reference and writes straight into it. The three formats are read once, in the
  // order quantity, percentage, money, and serve every column declared through this object.
  Lista(RecordWindowConfig &c, bool comValores)
      : m_c(c), m_comValores(comValores), m_formatos{ConfigBase::daSessao().QuantidadeFormato(),
                                                     ConfigBase::daSessao().PercentagemFormato(),
                                                     Cls2004Ano::atual().FormatoMoedaMostrado()} {}
  // The frame's own column (the id) takes this place.
  void doQuadro() { ++m_posicao; }
  // The number column has its own place in the configuration. It is stored there first and only
  // then given to poe, which works on the stored column; done the other way round, the assignment
  // would wipe out what poe had set.
  void codigo(const Col &l) {
    m_c.codigoLista = colunaGrelha(QString(), l.legenda, l.largura, l.descricao, l.prefixo, l.semValor);
    poe(m_c.codigoLista, l);
  }
  // A column of the employee's row; a pay column only with the pay right.
  GridColumn *registo(const Col &l) {
    // A withheld column takes no place, so the positions stay without gaps. With "ObsGeralPessoa"
    // at place n, the eleven pay columns after it take n+1 to n+11 and "HorasSemanaPessoa" n+12;
    // without the right "HorasSemanaPessoa" follows at n+1. Callers that use the result must
    // reckon with null.
    if (!m_comValores && colunaRemuneracao(l.coluna))
      return nullptr;
    return &poe(m_c.colunaLista(l.coluna, l.legenda, l.largura, l.descricao, l.prefixo, l.semValor), l);
  }
  // A column of the row a look-up found, or its code and description joined under the key l.coluna.
  void pesquisa(PesquisaCampo &p, const Col &l) {
    // The pay test is only in registo; a column declared here is added whatever the user's rights.
    poe(p.colunaNaLista(l.coluna, l.legenda, l.largura, l.descricao, l.prefixo, l.semValor), l);
  }
  void codigoDescricao(PesquisaCampo &p, const Col &l) {
    poe(p.codigoDescricaoNaLista(l.coluna, l.legenda, l.largura, l.descricao, l.prefixo, l.semValor), l);
  }
  // A column computed by an SQL expression over the employee's row (T).
  GridColumn &calculada(const Col &l, const QString &expressao) {
    GridColumn &g = poe(m_c.colunaLista(l.coluna, l.legenda, l.largura, l.descricao, l.prefixo, l.semValor), l);
    // The brackets keep the expression a single operand in the statement: "T.IdPessoa" becomes
    // "(T.IdPessoa)". The column is already stored in the configuration, and the returned
    // reference lets the caller adjust it further.
    g.sqlSource = QLatin1Char('(') + expressao + QLatin1Char(')');
    return g;
  }
  // The look-up of a field of the card, by its control's name.
  PesquisaCampo &doCampo(const char *nome) {
    // Returns a reference into c.ficha.campos, which the functions below keep across several
    // calls; nothing may add or remove card fields while the list is being declared.
    return m_c.ficha.campos[pega<QComboBox>(m_c.ficha, nome).indice].pesquisa;
  }
  RecordWindowConfig &config() { return m_c; }

private:
  GridColumn &poe(GridColumn &g, const Col &l) {
    // Width 0 hides a column even if visivel is true, so an id column cannot be shown by mistake.
    g.visible = l.visivel && l.largura > 0;
    // The kind is applied first and the special cases after it, since they refine the same column:
    // daValores, for one, sets the value type and must have the last word.
    DaTipo(g, l.tipo, m_formatos);
    // The long-service increments are counted bare in their group rows.
    if (l.tipo == TipoColuna::Contagem && g.key.compare(QLatin1String("NumDiuturPessoa"), Qt::CaseInsensitive) == 0)
      g.groupFormat = QStringLiteral("##");
    if (l.tipo == TipoColuna::Lista)
      daValores(g);
    // The place is taken, then counted on: doQuadro has used 0, so "ValidaPessoa" gets 1 and the
    // number column 2.
    g.position = m_posicao++;
    return g;
  }
  RecordWindowConfig &m_c;
  bool m_comValores;
  FormatosColuna m_formatos;
  int m_posicao = 0;
};

// The list's first columns: the person, his establishment, fiscal and social
// security numbers, identity, IRS, union, insurance and bank.
void listaPessoa(Lista &l) {
  using TP = TipoColuna;
  l.doQuadro(); // IdPessoa
  // A stored number shown through the texts in daValores, which knows this column by its key; the
  // key must be written the same there, case included.
  l.registo({"ValidaPessoa", "Ficha", 700, true, "Situação da Ficha p/ Calculos", "Tipo: ", "N/ Definido", TP::Lista});
  l.codigo({"NumPessoa", "Número", 1000, true, "Número do Funcionário", "Número: ", ""});
  l.registo({"NomeAbrevPessoa", "Nome Abrv.", 2000, false, "Nome Abreviado do Funcionário", "Nome Abrev.: ", ""});
  l.registo({"NomePessoa", "Nome", 5500, true, "Nome do Funcionário", "Nome: ", "Nome N/ Definido"});
  // The text comes from the look-up of the card's combo of this name, so renaming the combo on the
  // card means changing the name here too.
  l.pesquisa(l.doCampo("EcrCombo_0"),
             {"DescStatus", "Status", 2000, true, "Status do Funcionário", "Status: ", "Status N/ Definido"});
  l.registo({"MoraPessoa", "Morada", 1600, true, "Morada do Funcionário", "Morada: ", "Morada N/ Definida"});
  l.registo({"LocaPessoa", "Localidade", 1600, true, "Localidade", "Localidade: ", "Localidade N/ Definido"});
  l.registo(
      {"CPostPessoa", "Código Postal", 1600, true, "Código Postal", "Código Postal: ", "Código Postal N/ Definido"});
  l.registo({"Tele1Pessoa", "Telefone", 1600, false, "Telefone do Funcionário", "Telefone: ", "Telefone N/ Definido"});
  l.registo({"TelemovelPessoa", "Telemóvel", 1600, false, "Telemóvel do Funcionário",
             "Telemóvel: ", "Telemóvel N/ Definido"});
  l.registo({"EMailPessoa", "E-Mail", 1600, false, "E-Mail do Funcionário", "E-Mail: ", "E-Mail N/ Definido"});
  // One look-up serves three columns: the code, the description and the two joined. Only the
  // joined one is shown at first; the other two start hidden. The same pattern returns for the
  // fiscal district, the bank and the agency.
  PesquisaCampo &estab = l.doCampo("EcrCombo_1");
  // The id is part of the list's declaration but has width 0, so poe hides it and the column
  // chooser leaves it out.
  l.registo({"IdEstabelecimento", "", 0, false, "", "", "", TP::Id});
  l.pesquisa(estab,
             {"CodEstabelecimento", "Cod. Estabel.", 1000, false, "Código do Estabelecimento", "Cod. Estabel.: ", ""});
  l.pesquisa(estab, {"DescEstabelecimento", "Desc. Estabel.", 2500, false, "Descrição Estabelecimento",
                     "Desc. Estabel.: ", "N/ Definido"});
  l.codigoDescricao(
      estab, {"ESTABELECIMENTO", "Estabelecimento", 3000, true, "Estabelecimento", "Estabelecimento: ", "N/ Definido"});
  l.registo({"CTRPessoa", "Nº Contribuinte", 1600, true, "Número de Contribuinte do Funcionário",
             "Nº Contribuinte: ", "Nº Contribuinte N/ Definido"});
  // The fiscal district is not on the card: a look-up of the list alone.
  PesquisaCampo &fiscal =
      l.config().pesquisaNaLista(QStringLiteral("IdBairroFiscal"),
                                 tabela("BairroFiscal", "IdBairroFiscal", "CodBairroFiscal", "DescBairroFiscal"));
  l.registo({"IdBairroFiscal", "", 0, false, "", "", "", TP::Id});
  l.pesquisa(fiscal, {"CodBairroFiscal", "Cod. Bairro Fiscal", 1000, false, "Código do Bairro Fiscal",
                      "Cod. Bairro Fiscal: ", ""});
  l.pesquisa(fiscal, {"DescBairroFiscal", "Desc. Bairro Fiscal", 2500, false, "Descrição Bairro Fiscal",
                      "Desc. Bairro Fiscal: ", "N/ Definido"});
  l.codigoDescricao(fiscal, {"FISCAL", "Concelho/Bairro Fiscal", 3000, true, "Concelho/Bairro Fiscal",
                             "Concelho/Bairro Fiscal: ", "N/ Definido"});
  l.registo({"NumBenefPessoa", "Nº Benef. Seg. Social", 1600, true,
             "Número de Beneficiário da Seg. Social do Funcionário",
             "Nº Benef. Seg. Social: ", "Nº Benef. Seg. Social N/ Definido"});
  l.pesquisa(l.doCampo("EcrCombo_2"), {"CodCRSS", "C.R.S.S.", 1600, false,
                                       "Código do Centro Regional de Seg. Social a que pertence o Funcionário",
                                       "C.R.S.S.: ", "C.R.S.S. N/ Definido"});
  l.registo({"NumBIPessoa", "Nº B.I.", 1600, true, "Número do Bilhete de Identidade do Funcionário",
             "Nº B.I.: ", "Nº B.I. N/ Definido"});
  l.registo({"EmissaoBIPessoa", "Emitido em", 1100, true, "Data de Emissão do B.I. do Funcionário",
             "B.I. Emitido em: ", "Data de Emissão B.I. N/ Definido", TP::DataEsquerda});
  l.pesquisa(l.doCampo("EcrCombo_4"),
             {"DescZonaPais", "Arq. Identificação", 1600, true, "Arquivo de Identificação do B.I. do Funcionário",
              "Arq. Identificação: ", "Arquivo de Identificação do B.I. N/ Definido"});
  l.pesquisa(l.doCampo("EcrCombo_19"), {"CodSegSocial", "Código Seg. Social", 1600, false, "Código da Segurança Social",
                                        "Código Seg. Social: ", "Código Seg. Social N/ Definido"});
  l.pesquisa(l.doCampo("EcrCombo_3"), {"DescEstadoCivil", "Estado Civil", 1600, false, "Estado Civil do Funcionário",
                                       "Estado Civil: ", "Estado Civil N/ Definido"});
  l.registo({"TitulaIRSPessoa", "Nº Tit. IRS", 850, false, "Nº Titulares para efeitos de IRS",
             "Nº Tit. IRS: ", "N/ Definido", TP::Contagem});
  l.registo({"FilhosIRSPessoa", "Nº Filhos IRS", 850, true, "Nº Filhos para efeitos de IRS",
             "Nº Filhos IRS: ", "N/ Definido", TP::Contagem});
  // The table the pay run withholds on: named by the employee's id through the
  // withholding's own choice (read before each reading of the list), so that
  // the list never says one table while the pay run takes another.
  l.calculada({"DescTabIRS", "Tabela IRS", 1600, true, "Tabela de IRS", "Tabela de IRS: ", kSemTabelaIRS},
              QStringLiteral("T.IdPessoa"))
      .valueType = GridValueType::Integer;
  l.registo({"TemTxFixaIRSPessoa", "Tx. Fixa IRS", 850, false, "Utiliza uma taxa fixa de IRS",
             "Taxa Fixa IRS: ", "Tx. Fixa IRS N/ Definida", TP::SimNao});
  l.registo({"ValTxFixaIRSPessoa", "% IRS", 850, false, "Percentagem da Taxa Fixa de IRS",
             "% IRS: ", "% IRS N/ Definida", TP::Quantidade});
  l.registo({"NumSindicatoPessoa", "Nº Sócio Sindicato", 1600, false, "Número de Sócio do Sindicato",
             "Nº Sócio Sindicato: ", "Nº Sócio Sindicato N/ Definido"});
  l.pesquisa(l.doCampo("EcrCombo_21"), {"CodSindicato", "Sindicato", 1600, false, "Sindicato do Funcionário",
                                        "Sindicato: ", "Sindicato N/ Definido"});
  l.registo({"NumApolicePessoa", "Nº Apólice", 1600, false, "Número da Apólice do Funcionário",
             "Nº Apólice: ", "Nº Apólice N/ Definido"});
  l.pesquisa(l.doCampo("EcrCombo_8"), {"DescSeguradora", "Seguradora", 1600, false, "Seguradora do Funcionário",
                                       "Seguradora: ", "Seguradora N/ Definido"});
  l.registo({"TransfBancoPessoa", "Transf. Banco", 700, true, "Recebe por Transferência Bancária",
             "Transferência Bancária: ", "", TP::SimNao});
  l.registo({"NIBContaBancoPessoa", "NIB", 1600, true, "Número de Identificação Bancária", "NIB: ", "NIB N/ Definido"});
  PesquisaCampo &banco = l.doCampo("EcrCombo_24");
  l.registo({"IdBanco", "", 0, false, "", "", "", TP::Id});
  l.pesquisa(banco, {"CodBanco", "Cod. Banco", 1000, false, "Código do Banco", "Cod. Banco: ", ""});
  l.pesquisa(banco, {"DescBanco", "Desc. Banco", 2500, false, "Descrição Banco", "Desc. Banco: ", "N/ Definido"});
  l.codigoDescricao(banco, {"BANCO", "Banco", 3000, true, "Banco", "Banco: ", "N/ Definido"});
  PesquisaCampo &agencia = l.doCampo("EcrCombo_7");
  l.registo({"IdAgenciaBanco", "", 0, false, "", "", "", TP::Id});
  l.pesquisa(agencia, {"CodAgenciaBanco", "Cod. Agência Banco", 1000, false, "Código Agência Banco",
                       "Cod. Agência Banco: ", ""});
  l.pesquisa(agencia, {"DescAgenciaBanco", "Desc. Agência Banco", 2500, false, "Descrição Agência Banco",
                       "Desc. Agência Banco: ", "N/ Definido"});
  l.codigoDescricao(agencia,
                    {"AGENCIA", "Agência Banco", 3000, true, "Agência Banco", "Agência Banco: ", "N/ Definido"});
}

// Then the pay, the staff census's classifications, the social balance's
// dates and reasons, and the record's stamps.
void listaTrabalho(Lista &l) {
  using TP = TipoColuna;
  l.registo({"ObsGeralPessoa", "Observações", 1600, false, "Observações gerais do Funcionário",
             "Observações: ", "Observações N/ Definidas"});
  // From here to "DescontoHoraPessoa" each column is in colunaRemuneracao, so without the pay
  // right registo returns null for all eleven and none reaches the configuration. The results are
  // not used, so the null needs no test.
  l.registo({"VencBasePessoa", "Venc. Base", 1600, false, "Vencimento Base do Funcionário",
             "Venc. Base: ", "N/ Definido", TP::Valor});
  l.registo({"VencDiarioPessoa", "Venc. Diário", 1600, false, "Vencimento Diário do Funcionário",
             "Venc. Diário: ", "N/ Definido", TP::Valor});
  l.registo({"VencHoraPessoa", "Venc. Hora", 1600, false, "Vencimento Hora do Funcionário",
             "Venc. Hora: ", "N/ Definido", TP::Valor});
  l.registo({"SubsTurnoPessoa", "Subs. Turno", 1600, false, "Subsídio de Turno do Funcionário",
             "Subs. Turno: ", "N/ Definido", TP::Valor});
  l.registo({"ValorRefeicaoPessoa", "Subs. Refeição", 1600, false, "Subsídio de Refeição do Funcionário",
             "Subs. Refeição: ", "N/ Definido", TP::Valor});
  // A count, not money, yet a pay column too: it is withheld with the rest, and poe gives it its
  // own format in group rows.
  l.registo({"NumDiuturPessoa", "Nº Diuturnidades", 1100, false, "Nº Diuturnidades do Funcionário",
             "Nº Diuturnidades: ", "N/ Definido", TP::Contagem});
  l.registo({"ValorDiuturPessoa", "Val. Diuturnidade", 1600, false, "Valor de cada Diuturnidade do Funcionário",
             "Val. Diuturnidade: ", "N/ Definido", TP::Valor});
  l.registo({"IHTPessoa", "I.H.T.", 1600, false, "Isenção de Horário de Trabalho do Funcionário",
             "I.H.T.: ", "N/ Definido", TP::Valor});
  l.registo({"ValorAjuCustoPais", "Aju. Custo País", 1600, false, "Ajudas de Custo no País do Funcionário",
             "Aju. Custo País: ", "N/ Definido", TP::Valor});
  l.registo({"ValorAjuCustoEstrang", "Aju. Custo Estrangeiro", 1600, false,
             "Ajudas de Custo no Estrangeiro do Funcionário", "Aju. Custo Estrangeiro: ", "N/ Definido", TP::Valor});
  l.registo({"DescontoHoraPessoa", "Desconto Hora", 1600, false, "Desconto Hora do Funcionário",
             "Desconto Hora: ", "N/ Definido", TP::Valor});
  // Hours and days of work are outside colunaRemuneracao, so these three columns stay in the list
  // for users without the pay right.
  l.registo({"HorasSemanaPessoa", "Horas p/ Semana", 1000, false, "Horas por Semana do Funcionário",
             "Horas p/ Semana: ", "N/ Definido", TP::Percentagem});
  l.registo({"DiaSemanaPessoa", "Dias p/ Semana", 1000, false, "Dias por Semana do Funcionário",
             "Dias p/ Semana: ", "N/ Definido", TP::Percentagem});
  l.registo({"HoraDiaPessoa", "Horas p/ Dia", 1000, false, "Horas por Dia do Funcionário",
             "Horas p/ Dia: ", "N/ Definido", TP::Percentagem});
  // Here, and for the analytic centre below, the description alone is shown from the start, where
  // the establishment and the bank show code and description joined.
  PesquisaCampo &categoria = l.doCampo("EcrCombo_9");
  l.pesquisa(categoria, {"CodCategoria", "Cod. Categoria", 1000, false, "Código da Categoria do Funcionário",
                         "Cod. Categoria: ", ""});
  l.pesquisa(categoria,
             {"DescCategoria", "Categoria", 3000, true, "Designação da Categoria", "Categoria: ", "N/ Definido"});
  PesquisaCampo &analitico = l.doCampo("EcrCombo_23");
  l.pesquisa(analitico, {"CodCentroAnalitico", "Cod. C. Analitico", 1000, false,
                         "Código do Centro Analitico do Funcionário", "Cod. C. Analitico: ", ""});
  l.pesquisa(analitico, {"DescCentroAnalitico", "Centro Analitico", 3000, true,
                         "Designação do Centro Analitico do Funcionário", "Centro Analitico: ", "N/ Definido"});
  l.pesquisa(l.doCampo("EcrCombo_11"),
             {"GrupoProfissao", "Profissão", 3000, true, "Profissão do Funcionário", "Profissão: ", "N/ Definido"});
  l.registo({"AdmissaoPessoa", "Admissão", 950, false, "Data de Admissão do Funcionário",
             "Admissão do Funcionário: ", "", TP::Data});
  // The texts come from ColunasBalancoSocial, matched by this key. If the key had no entry there,
  // daValores would leave the column as DaTipo made it, with no texts for its numbers.
  l.registo({"BSQualificacaoPessoa", "BS Qualificação", 1200, false, "Qualificação para Balanço Social",
             "Qualificação: ", "N/ Definido", TP::Lista});
  l.registo({"BSHorario", "BS Horário", 1200, false, "Class. Horário para Balanço Social", "Horário: ", "N/ Definido",
             TP::Lista});
  l.registo(
      {"SaidaPessoa", "Saida", 950, false, "Data de Saida do Funcionário", "Saida do Funcionário: ", "", TP::Data});
  l.registo(
      {"BSSaida", "BS Saída", 1200, false, "Motivo da Saída para Balanço Social", "Saida: ", "N/ Definido", TP::Lista});
  l.registo({"UltPromocaoPessoa", "Promoção", 950, false, "Data da Última Promoção do Funcionário", "Dt.Promoção", "",
             TP::Data});
  l.registo({"BSPromocao", "BS Promocao", 1200, false, "Motivo da Promoção para Balanço Social",
             "Promoção: ", "N/ Definido", TP::Lista});
  l.registo({"Registo", "Registo", 950, false, "Data de Registo do Funcionário", "Registo: ", "", TP::Data});
  l.registo({"ControloUser", "User", 950, false, "Utilizador que realizou a última alteração", "Utilizador: ", "",
             TP::TextoCentrado});
  l.registo(
      {"ControloData", "Últ. Alteração", 1200, false, "Data da última alteração", "Última Alteração: ", "", TP::Data});
}

// The extra fields, their captions the installation's settings as they stand
// at the opening (another workstation may have changed them).
void listaCamposExtra(Lista &l) {
  cls2004GabSettings definicoes;
  definicoes.ReadCaptions(QStringLiteral("QVT"));
  // Columns are numbered from 1 and captions from 0: n = 1 pairs "Obs1Pessoa" with ObsTxt(0), and
  // n = 6 pairs "Obs6Pessoa" with ObsTxt(5). Each turn adds a text, a tick and a date, so the six
  // turns take 18 places in a row.
  for (int n = 1; n <= 6; ++n) {
    const qint16 i = qint16(n - 1);
    l.registo({QStringLiteral("Obs%1Pessoa").arg(n), definicoes.ObsTxt(i), 1500, false,
               QStringLiteral("%1º Campo extra de texto").arg(n), definicoes.ObsTxt(i) + QLatin1Char(':'), QString()});
    // registo gives null only for pay columns, and none of "ST1Pessoa" to "ST6Pessoa" is one, so
    // visto is used without a test. Putting one of them in colunaRemuneracao would make this null
    // for users without the right.
    GridColumn *visto = l.registo({QStringLiteral("ST%1Pessoa").arg(n), definicoes.ObsFlag(i), 750, false,
                                   QStringLiteral("%1º Campo extra de visto (S/N)").arg(n),
                                   definicoes.ObsFlag(i) + QLatin1Char(':'), QString(), TipoColuna::TextoCentrado});
    // The TextoCentrado kind was already applied inside registo, so what is set here is the last
    // word on the column.
    visto->textAlignment = GridAlignment::Centre;
    visto->valueType = GridValueType::Boolean;
    visto->editKind = GridEditKind::CheckBox; // a check box, not "Sim"/"Não"
    l.registo({QStringLiteral("Dt%1Pessoa").arg(n), definicoes.ObsData(i), 950, false,
               QStringLiteral("%1º Campo extra de data").arg(n), definicoes.ObsData(i) + QLatin1Char(':'), QString(),
               TipoColuna::Data});
  }
}

// The last columns: cost centre, schedule, identity document, the contract,
// its type (through the contract) and reason, and the work arrangement.
void listaContrato(Lista &l) {
  using TP = TipoColuna;
  // Every column declared in this function starts hidden; it is there for the user to bring in
  // through the column chooser.
  PesquisaCampo &ccusto = l.doCampo("EcrCombo_26");
  l.pesquisa(ccusto, {"CodCCusto", "C.Custo", 1000, false, "Código do Centro de Custo", "C.Custo: ", ""});
  l.pesquisa(ccusto, {"DescCCusto", "Design. C.Custo", 3000, false, "Designação do Centro de Custo",
                      "Desig.C.Custo: ", "N/ Definido"});
  PesquisaCampo &horario = l.doCampo("EcrCombo_27");
  l.pesquisa(horario, {"CodHorario", "Horário", 1000, false, "Código do Horário", "Horário: ", ""});
  l.pesquisa(horario, {"DescHorario", "Design. Horário", 3000, false, "Designação do Horário",
                       "Desig.Horário: ", "N/ Definido"});
  l.registo({"DocIdPessoa", "Tipo Doc. Id.", 1500, false, "Documento de Identificação", "Doc.ID: ", "N/D", TP::Lista});
  l.registo({"TipoTWSPessoa", "Trabalho", 1000, false, "Tipo de Prestação do Trabalho", "Trabalho: ", "N/ Definido",
             TP::Lista});
  PesquisaCampo &contrato = l.doCampo("EcrNewCombo_0");
  l.pesquisa(contrato, {"CodContrato", "Cod.Contrato", 750, false, "Código do Contrato", "Contrato: ", "N/A"});
  l.pesquisa(contrato, {"DescContrato", "Designação do Contrato", 3000, false, "Designação do Contrato",
                        "Design.Contrato: ", "N/A"});
  // The type is reached in two steps: the employee's row leads to the contract, and the contract's
  // IdTabCtr to TabContratoCL. An employee without a contract therefore has no type either.
  PesquisaCampo &tipo =
      contrato.juntaAtraves(QStringLiteral("IdTabCtr"), tabela("TabContratoCL", "IdTabCtr", "CodTabCtr", "DescTabCtr"));
  l.pesquisa(tipo, {"CodTabCtr", "Tipo Contrato", 750, false, "Tipo de Contrato", "Tipo CT: ", "N/A"});
  l.pesquisa(tipo, {"DescTabCtr", "Designação do tipo de contrato", 3000, false, "Designação do Tipo de Contrato",
                    "Design.Tipo Contrato: ", "N/A"});
  l.registo({"InicioContratoPessoa", "Início CT", 950, false, "Data de início do contrato", "Início Contrato: ", "",
             TP::Data});
  l.registo({"FimContratoPessoa", "Fim CT", 950, false, "Data de fim do contrato", "Fim Contrato: ", "", TP::Data});
  // Unlike the type, the reason has a combo of its own on the card, so it does not depend on the
  // contract's row being found.
  PesquisaCampo &motivo = l.doCampo("EcrNewCombo_1");
  l.pesquisa(motivo, {"CodTabMot", "Motivo", 750, false, "Motivo do Contrato", "Motivo CT: ", "N/A"});
  l.pesquisa(motivo, {"DescTabMot", "Designação do Motivo do contrato", 3000, false, "Designação do Motivo de Contrato",
                      "Design.Motivo Contrato: ", "N/A"});
  l.registo(
      {"PercTWSPessoa", "%Trab", 900, false, "Percentagem de trabalho", "%Trab: ", "N/ Definido", TP::Percentagem});
  // Days and hours here are of the kind Quantidade, while "HorasSemanaPessoa" and its neighbours
  // are Percentagem, so a change to one kind's format need not reach the other group.
  l.registo(
      {"DiasTWSPessoa", "Dias Trab.", 900, false, "Dias de trabalho", "Dias Trab: ", "N/ Definido", TP::Quantidade});
  l.registo({"HorasTWSPessoa", "Horas Trab.", 900, false, "Horas de trabalho", "Horas Trab: ", "N/ Definido",
             TP::Quantidade});
  l.registo({"NISSSubstPessoa", "NºNISS de quem Susbtitui", 3000, false, "NºNISS de quem Susbtitui",
             "NºNISS de quem Susbtitui: ", "N/A"});
}

} // namespace

// The list: one statement derived from these declarations over the employee
// and the tables his codes point to; the card's fields are not list columns
// of their own. Without the right to see pay the pay columns are neither read
// nor offered, so no saved view can show them.
void configuraLista(RecordWindowConfig &c, bool comValores) {
  c.listaSoColunasMostradas = true;
  // One Lista for all four functions, as it holds the running position: a second one would start
  // again from 0 and give two columns the same place.
  Lista l(c, comValores);
  // Must come first, because it leaves place 0 to the frame's id column. Moving one of the calls
  // below moves its whole block of columns.
  listaPessoa(l);
  listaTrabalho(l);
  listaCamposExtra(l);
  listaContrato(l);
}

} // namespace frmFichaFunc
