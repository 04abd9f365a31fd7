#include "frmFichaFunc.h"

#include "EmployeesSchema.h"
#include "EnvioSegSocial.h"
#include "FichaFuncionario.h"
#include "RotinasFicha.h"
#include "core/ActualizacoesJanela.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "custom/cls06Regra.h"
#include "documents/Arquivador.h"
#include "documents/ClsPlicQvt.h"
#include "documents/ClsPlicTabelas.h"
#include "documents/clsPlicAtalhos.h"
#include "forms/ConstrutorFicha.h"
#include "forms/Direitos.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "forms/TipoColuna.h"
#include "frmFichaFuncFoto.h"
#include "frmFichaFuncLinhas.h"
#include "frmFichaFuncLista.h"
#include "frmFichaFuncValores.h"
#include "frmInsCadastro.h"
#include "payroll/ConfigBase.h"
#include "payroll/RetencaoIRS.h"
#include "payroll/TabelasIRS.h"
#include "payslips/ImpressaoRecibos.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridRowSource.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/AppSettings.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/IconesTeclas.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/Utilizadores.h"
#include "shell/cls2004GabSettings.h"
#include "shell/cls2004UserGab.h"
#include "tables/BancosSchema.h"
#include "tables/ClassificacoesSchema.h"
#include "tables/ContratosSchema.h"
#include "tables/EstruturaSchema.h"
#include "tables/InstituicoesSchema.h"
#include "tables/LugaresSchema.h"
#include "tables/PlanoFeriasSchema.h"
#include "tables/ProfissoesSchema.h"
#include "tables/SegSocialSchema.h"
#include "tables/TablesSchema.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace frmFichaFunc {

PesquisaCampo tabela(const char *t, const char *chave, const char *codigo, const char *descricao) {
  return PesquisaCampo{QString::fromLatin1(t), QString::fromLatin1(chave), QString::fromLatin1(codigo),
                       QString::fromLatin1(descricao)};
}

namespace {

QString titulo() {
  return QString::fromUtf8(Titulo);
}

int anoDeTrabalho() {
  const int ano = Cls2004Ano::atual().Ano().toInt();
  return ano > 0 ? ano : Sessao::atual().DataTrabalho.year();
}

// The tabs of the card, in order.
const QString kGeral = QStringLiteral("Ge&ral");
const QString kOutros = QStringLiteral("&Outros");
const QString kRU = QStringLiteral("Outros/RU");
const QString kVencimento = QStringLiteral("Vencimento");
const QString kRemuneracoes = QStringLiteral("Remunerações");
const QString kContrato = QStringLiteral("Contrato/Tempo Trabalho");
const QString kNotas = QStringLiteral("Notas");
const QString kLivres = QStringLiteral("Outros");
const QString kRecibos = QStringLiteral("Recibos");
constexpr int kPastaVencimento = 3;
constexpr int kPastaRemuneracoes = 4;
constexpr int kPastaContrato = 5;
constexpr int kPastaNotas = 6;
constexpr int kPastaRecibos = 8;

// The window's document keys and its employees' document links: the host the
// shortcuts work on (the toolbar keys DOC and DOC+, the side-bar item TABDOC)
// and the document-management id of the employee on the card (IdPlicFicha,
// 0 while none).
class DocumentosFicha : public QObject, public AnfitriaoAtalhos {
public:
  explicit DocumentosFicha(RecordWindow &w) : QObject(&w), m_w(w) {
    setObjectName(QStringLiteral("ObjAtalhos"));
    const ClsAppContexto &ctx = ClsAppContexto::atual();
    plicQvt.setAdoCn(w.Ligacao());
    plicQvt.setMasterBD(ctx.BaseDados());
    plicQvt.setEmpresaID(ctx.AppEmpID());
    plicQvt.setUtilizador(cls2004UserGab::atual().Codigo());
    atalhos.setAdoCn(w.Ligacao());
    atalhos.setEcran(this);
    atalhos.Iniciar(&ClsPlicTabelas::global());
  }

  bool TemTecla(const QString &chave) const override { return m_w.Tecla(chave) != nullptr; }
  void MostraTecla(const QString &chave, bool visivel) override {
    if (QAction *a = m_w.Tecla(chave))
      a->setVisible(visivel);
  }
  void RemoveItem(const QString &grupo, const QString &chave) override {
    if (ButtonBar *barra = m_w.Barra())
      barra->removeItem(grupo, chave);
  }
  void IconeItem(const QString &grupo, const QString &chave, const QString &icone) override {
    if (ButtonBar *barra = m_w.Barra())
      barra->setItemIcon(grupo, chave, icone);
  }

  static bool GestaoLigada() { return ClsAppContexto::atual().PlicON(); }
  int IdPlicFicha() const { return m_idPlicFicha; }
  void setIdPlicFicha(int id) { m_idPlicFicha = id; }

  clsPlicAtalhos atalhos;
  ClsPlicQvt plicQvt;

private:
  RecordWindow &m_w;
  int m_idPlicFicha = 0;
};

// The documents of the employee on the card or of the list's current row
// (toolbar keys DOC and DOC+, side-bar item TABDOC).
void anexarDocumentos(RecordWindow &w) {
  if (w.FichaVisivel()) {
    if (w.DadosAlterados() || w.CodigoAlterado() || w.MudarCodigo()) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Dados do funcionário não estão por gravar..."), titulo(), 1, 0, &w);
      return;
    }
  } else if (w.ValorColunaLista(QStringLiteral("IdPessoa")).toInt() <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de selecionar o funcionário..."), titulo(), 1, 0, &w);
    return;
  }
  // The archive on the employee's documents, while document management is on.
  auto *d = dynamic_cast<DocumentosFicha *>(w.findChild<QObject *>(QStringLiteral("ObjAtalhos")));
  const int idPessoa =
      w.FichaVisivel() ? w.IdRegisto().toInt() : w.ValorColunaLista(QStringLiteral("IdPessoa")).toInt();
  Arquivador::Abertura a;
  a.usoAtalho = true;
  a.bdAtalho = ClsAppContexto::atual().BaseDados();
  a.appAtalho = 3;
  a.tabAtalho = 1;
  a.donoId = d && DocumentosFicha::GestaoLigada() ? d->plicQvt.ProcuraFuncionarioID(idPessoa) : 0;
  const QString numero =
      w.FichaVisivel() ? w.Codigo()->text().trimmed() : w.ValorColunaLista(w.Config().colunaCodigo).trimmed();
  a.donoAtalho = numero + QStringLiteral(" - ") + w.ValorColunaLista(w.Config().colunaNome).trimmed();
  a.utilizador = cls2004UserGab::atual().Codigo();
  a.gestorPlic = cls2004UserGab::atual().GestorPlic();
  a.opcaoPlic = [](int n) { return cls2004UserGab::atual().PropPlic(n); };
  a.chaveCodigos = Utilizadores::ChaveCodigos();
  if (a.donoId <= 0) {
    CV2004RotinasBase::Mensagem(clsPlicAtalhos::TextoNaoConfigurada(), titulo(), 1, 0, &w);
    return;
  }
  if (!Arquivador::AbreArquivador(a, &w)) {
    QString texto = QStringLiteral("FALHA OA CARREGAR LISTA DE DOCUMENTOS");
    CV2004RotinasBase::MostraErro(texto, 0, 0);
  }
}

struct Campos;
// What the window remembers between its hooks: the salary and category as
// read (a change of either asks for a register entry), the register entry
// given before the save, and the look-ups' ids as read.
struct Estado {
  Money vencimentoLido;
  int categoriaLida = 0;
  std::optional<RegistoCadastro::Entrada> entrada;
  QVariantMap pesquisasLidas;
  // The contract type's official letter and the reason's code of the card.
  QString letraContrato, codigoMotivo;
  int ano = 0;
  QPointer<QLabel> imgEstado;           // the card's completeness picture
  QPointer<cls06Regra> regras;          // the window's rules engine (no rule number: inactive)
  QPointer<DocumentosFicha> documentos; // the document keys and links
};

// The controls the window's own rules follow.
struct Campos {
  Controlo<QLineEdit> nome, curso, nissSubst, foto, obsSS;
  Controlo<QComboBox> status, categoria, regime, opcaoIRS, banco, reforma, agencia, contaB, habil, contrato, motivo,
      tabIRS;
  Controlo<QDoubleSpinBox> vencBase, vencDiario, vencHora, horasSemana, diasSemana, horasDia, taxaSS, taxaSSEmp,
      taxaIRS, taxaIRSExterno, taxaIVA, percTrabalho, diasTrabalho, horasTrabalho;
  Controlo<QCheckBox> externo, transferencia, retencaoIRS, sobre50, sobre25, sujeitoIVA;
  // The fiscal situation the withholding tables from 2023 are chosen by, and the note naming the table.
  Controlo<QCheckBox> casado, deficiente, pensionista, fArmadas;
  Controlo<QSpinBox> titulares, dependentes;
  Controlo<QLabel> infoTaxa;
  QVector<Controlo<QLineEdit>> notas; // Obs1Pessoa to Obs6Pessoa
  // The external worker's fields (his IRS and VAT withholding, notes), the box itself left out.
  QVector<int> doExterno;
};

const QStringList kSexo{QStringLiteral("Masculino"), QStringLiteral("Feminino")};

QString consultaSexo() {
  return QStringLiteral("SELECT 1, 'Masculino' UNION ALL SELECT 2, 'Feminino'");
}

QString consultaRegime() {
  return QStringLiteral("SELECT 1, 'Seg.Social' UNION ALL SELECT 2, 'C.G.Aposentações' UNION ALL SELECT 3, "
                        "'Bancários' UNION ALL SELECT 8, 'Outras'");
}

QStringList opcoesIRS(int ano) {
  QStringList l{QStringLiteral("S/Taxa Adicional"), QStringLiteral("Taxa Fixa"), QStringLiteral("Acréscimo"),
                QStringLiteral("IRS Jovem - 1º ano")};
  if (ano <= 2024)
    l << QStringLiteral("IRS Jovem - 2º ano") << QStringLiteral("IRS Jovem - 3º ano")
      << QStringLiteral("IRS Jovem - 4º ano") << QStringLiteral("IRS Jovem - 5º ano");
  else
    l << QStringLiteral("IRS Jovem - 2º a 4º ano") << QStringLiteral("IRS Jovem - 5º a 7º ano")
      << QStringLiteral("IRS Jovem - 8º a 10º ano") << QStringLiteral("N/Disponível");
  l << QStringLiteral("Descida de escalão (Crédito Habitação)");
  return l;
}

using T = CampoFicha::Tipo;
using TextoPesquisa = PesquisaCampo::Texto;

// Where a field of the card sits: on a tab, or in one of its frames, on a row
// of that grid, from a pair of its columns on, over `colunas` box columns.
struct Onde {
  const char *pasta = nullptr, *quadro = nullptr;
  int linha = 0, par = 0, colunas = 1;
};
Onde P(const char *pasta, int linha, int par = 0, int colunas = 1) {
  return {pasta, nullptr, linha, par, colunas};
}
Onde Q(const char *quadro, int linha, int par = 0, int colunas = 1) {
  return {nullptr, quadro, linha, par, colunas};
}

// One field of the card, in the card's order: kind, column, caption, object
// name and place; a look-up's table and how its rows read; the working years
// it is on the card (0 every year, -1 up to 2023, 1 from 2023).
struct Linha {
  T tipo;
  const char *coluna, *legenda, *nome;
  Onde onde;
  const char *tabela = nullptr, *chave = nullptr, *codigo = nullptr, *descricao = nullptr;
  TextoPesquisa texto = TextoPesquisa::CodigoTracoDescricao;
  int anos = 0;
};
constexpr TextoPesquisa CP = TextoPesquisa::CodigoEntreParenteses, SD = TextoPesquisa::SoDescricao,
                        CT = TextoPesquisa::CodigoTracoDescricao;

// The card's frames: name, tab, row of the tab's grid, caption.
const struct {
  const char *nome, *pasta;
  int linha;
  const char *titulo;
} kQuadros[] = {{"FrBanco", "Ge&ral", 6, " Dados Bancários / Meio de Pagamento "},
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
  const char *const g = "Ge&ral", *o = "&Outros", *ru = "Outros/RU";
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
      {T::Pesquisa, "IdCategoria", "Categoria (T20)", "EcrCombo_9", P(ru, 0, 0), "CategoriaProf", "IdCategoria",
       "CodCategoria", "DescCategoria", CP},
      {T::Pesquisa, "IdProfissao", "Profissão (T16)", "EcrCombo_11", P(ru, 0, 1), "Profissoes", "IdProfissao",
       "CodProfissao", "GrupoProfissao", CP},
      {T::Pesquisa, "IdHablLiter", "Habilitações (T14)", "EcrCombo_12", P(ru, 1, 0), "HabilLiterarias", "IdHablLiter",
       "CodHablLiter", "CursoHablLiter", CP},
      {T::Texto, "CursoPessoa", "Curso", "EcrTxt_29", P(ru, 1, 1)},
      {T::Lista, "BsQualificacaoPessoa", " Nível Qualificação  (T21)", "EcrList_0", P(ru, 2, 0)},
      {T::Texto, "NivelQualificacaoPessoa", "Nível Qualificação", "EcrTxt_34", P(ru, 2, 1)},
      {T::Pesquisa, "IdSituacaoProf", "Situação Prof. (T15)", "EcrCombo_15", P(ru, 3, 0), "SituacaoProf",
       "IdSituacaoProf", "CodSituacaoProf", "DescSituacaoProf", CP},
      {T::Pesquisa, "IdIRC", "IRCT (T17/T18)", "EcrCombo_13", P(ru, 3, 1), "IRC", "IdIRC", "CodIRC", "DescIRC", CP},
      {T::Lista, "AppIRCTPessoa", " Aplicação (T19)", "EcrList_5", P(ru, 4, 0)},
      {T::Pesquisa, "IdEstabelecimento", "Estabelecimento", "EcrCombo_1", P(ru, 4, 1), "Estabelecimento",
       "IdEstabelecimento", "CodEstabelecimento", "DescEstabelecimento", CP},
      {T::Pesquisa, "IdLocalTrabalho", "Local Trabalho", "EcrCombo_14", P(ru, 5, 0), "LocalTrabalho", "IdLocalTrabalho",
       "CodLocalTrabalho", "DescLocalTrabalho", CP},
      {T::Pesquisa, "IdSeccao", "Secção", "EcrCombo_16", P(ru, 5, 1), "Seccao", "IdSeccao", "CodSeccao", "DescSeccao",
       CP},
      {T::Pesquisa, "IdCCusto", "Centro de Custo", "EcrCombo_26", P(ru, 6, 0), "CCusto", "IdCCusto", "CodCCusto",
       "DescCCusto", CT},
      {T::Pesquisa, "IdCentroAnalitico", "Centro Analítico", "EcrCombo_23", P(ru, 6, 1), "CentroAnalitico",
       "IdCentroAnalitico", "CodCentroAnalitico", "DescCentroAnalitico", CT},
      {T::Pesquisa, "IdClasseF", "Classe Prémios", "EcrCombo_28", P(ru, 7, 0), "ClasseF", "IdClasseF", "CodClasseF",
       "DescClasseF", CT},
      {T::Texto, "ObsMtFuncionario", "Situação Militar", "EcrTxt_60", P(ru, 7, 1)},
      {T::Texto, "ObsMapaTrabPessoa", "Obs. Mapa Pessoal", "EcrTxt_36", P(ru, 8, 0, 3)},
  };
}

// The card's fields on the tabs of the work: pay, IRS, Segurança Social, contract and notes.
QVector<Linha> linhasTrabalho() {
  const char *const ct = "Contrato/Tempo Trabalho", *n = "Notas";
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
      {T::Caixa, "CDefPessoa", "Cônjuge Deficiente", "EcrFlag_16", Q("frIRS", 3, 2), {}, {}, {}, {}, CT, 1},
      {T::Inteiro, "FilhosDefPessoa", "Dep. Deficientes", "EcrNumero_3", Q("frIRS", 3, 3), {}, {}, {}, {}, CT, 1},
      // The external worker.
      {T::Caixa, "ExternaPessoa", "Funcionário Externo", "EcrFlag_3", Q("frIRS", 0, 3)},
      {T::Caixa, "RetIRSPessoa", "Retenção IRS", "EcrFlag_7", Q("FrExterno", 0, 0)},
      {T::Valor, "TxIRSPessoa", "Taxa IRS", "EcrValor_25", Q("FrExterno", 0, 1)},
      {T::Caixa, "R50IRSPessoa", "Sobre 50%", "EcrFlag_8", Q("FrExterno", 0, 2)},
      {T::Caixa, "R25IRSPessoa", "Sobre 25%", "EcrFlag_9", Q("FrExterno", 0, 3)},
      {T::Caixa, "SujIvaPessoa", "Sujeito a IVA", "EcrFlag_6", Q("FrExterno", 1, 0)},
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
      {T::Caixa, "NatalFeriasPessoa", "S.Natal/Férias média 12 meses", "EcrFlag_2", Q("FrVencimento", 6, 2, 2)},
      {T::Valor, "SNSFPessoa", "Ref. S.Natal/Férias", "EcrValor_29", Q("FrVencimento", 5, 3)},
      // Segurança Social.
      {T::Lista, "ReformaPessoa", " Reforma (T11)", "EcrList_4", Q("FrSegSocial", 0, 0)},
      {T::Pesquisa, "IdCRSS", "Centro Regional", "EcrCombo_2", Q("FrSegSocial", 0, 1), "CRSS", "IdCRSS", "CodCRSS",
       "DescCRSS", CP},
      {T::Pesquisa, "IdSegSocial", "Regime S.Social", "EcrCombo_19", Q("FrSegSocial", 0, 2), "SegSocial", "IdSegSocial",
       "CodSegSocial", "DescSegSocial", CT},
      {T::Texto, "NumBenefPessoa", "Nº Seg.Social (NISS)", "EcrTxt_4", Q("FrSegSocial", 1, 0)},
      {T::Valor, "TaxaSSPessoa", "Taxa Trabalhador", "EcrValor_14", Q("FrSegSocial", 1, 1)},
      {T::Valor, "TaxaSSEmprPessoa", "Taxa Entidade", "EcrValor_15", Q("FrSegSocial", 1, 2)},
      {T::Caixa, "SujMaxSSPessoa", "Sujeito ao Máximo", "EcrFlag_10", Q("FrSegSocial", 2, 0)},
      {T::Valor, "MinSSPessoa", "Mínimo S.Social", "EcrValor_27", Q("FrSegSocial", 2, 1)},
      {T::Valor, "MaxSSPessoa", "Máximo S.Social", "EcrValor_28", Q("FrSegSocial", 2, 2)},
      {T::Texto, "ObsSegSocialPessoa", "Obs. Mapa S.Social", "EcrTxt_6", Q("FrSegSocial", 3, 0, 5)},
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
      {T::Texto, "DataTWSPessoa", "Data Envio", "VerData_0", Q("FrContrato", 3, 2)},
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
  return linhasPessoa() + linhasTrabalho();
}

// What some fields add to their kind: decimals, limits, a suffix, the value of a
// new card, a value list, a field only shown.
struct Opcao {
  const char *nome;
  int casas = 2;
  double minimo = 0, maximo = 0; // no limits of its own while both are 0
  const char *sufixo = nullptr;
  QVariant novo = {};
  bool soLeitura = false;
};
constexpr double kMax = 999999999.0; // amounts may be typed below zero so that the save names the field

QVector<Opcao> opcoes() {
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
  if (nome == QLatin1String("EcrList_6"))
    return RotinasFicha::ListaDocId();
  if (nome == QLatin1String("EcrList_0"))
    return RotinasFicha::ListaQualificacao();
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
  if (nome == QLatin1String("EcrList_8"))
    return {QStringLiteral("Presencial"), QStringLiteral("Teletrabalho total"), QStringLiteral("Teletrabalho parcial")};
  return {};
}
QString consultaLista(const QString &nome) {
  return nome == QLatin1String("EditCombo")   ? consultaSexo()
         : nome == QLatin1String("EcrList_4") ? consultaRegime()
                                              : QString();
}

// Declares one row on the card; its field's index.
int declara(FichaDeclarada &f, const Linha &l, int ano) {
  const QString pasta = QString::fromUtf8(l.onde.pasta), quadro = QString::fromLatin1(l.onde.quadro);
  const Lugar lugar = l.onde.quadro  ? noQuadro(quadro, l.onde.linha, l.onde.par, l.onde.colunas)
                      : l.onde.pasta ? em(pasta, l.onde.linha, l.onde.par, l.onde.colunas)
                                     : acima(l.onde.linha, l.onde.par, l.onde.colunas);
  const QString coluna = QString::fromLatin1(l.coluna), legenda = QString::fromUtf8(l.legenda),
                nome = QString::fromLatin1(l.nome);
  int i = -1;
  switch (l.tipo) {
  case T::Pesquisa: {
    PesquisaCampo p = tabela(l.tabela, l.chave, l.codigo, l.descricao);
    p.texto = l.texto;
    i = f.pesquisa(coluna, legenda, p, lugar).nome(nome).controlo().indice;
    break;
  }
  case T::Lista:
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
    i = f.valor(coluna, legenda, 2, lugar).nome(nome).controlo().indice;
    break;
  case T::Inteiro:
    i = f.inteiro(coluna, legenda, lugar).nome(nome).controlo().indice;
    break;
  case T::Data:
    i = f.data(coluna, legenda, lugar).nome(nome).controlo().indice;
    break;
  case T::Titulo:
    i = f.titulo(legenda, lugar).nome(nome).controlo().indice;
    break;
  case T::Senha:
    break;
  }
  return i;
}

// The card's fields from the tables above, then the free notes of the tab "Outros".
void declaraFicha(FichaDeclarada &f, int ano) {
  for (const auto &q : kQuadros)
    f.quadro(QString::fromLatin1(q.nome), QString::fromUtf8(q.pasta), q.linha, QString::fromUtf8(q.titulo));
  for (const Linha &l : linhasFicha())
    if (l.anos == 0 || (l.anos < 0 && ano <= 2023) || (l.anos > 0 && ano >= 2023))
      declara(f, l, ano);
  for (const Opcao &o : opcoes()) {
    const Controlo<QWidget> h = pega<QWidget>(f, o.nome);
    if (!h.valido())
      continue;
    Declaracao<QWidget> d(f, h.indice);
    d.casas(o.casas);
    if (o.minimo != 0 || o.maximo != 0)
      d.limites(o.minimo, o.maximo);
    if (o.sufixo)
      d.sufixo(QString::fromLatin1(o.sufixo));
    if (o.novo.isValid())
      d.valorNovo(o.novo);
    if (o.soLeitura)
      d.soLeitura().proprio();
  }
  for (int i = 0; i < 6; ++i) {
    f.texto(QStringLiteral("Obs%1Pessoa").arg(i + 1), QStringLiteral("Nota %1").arg(i + 1), em(kLivres, i, 0))
        .nome(QStringLiteral("EcrInfoTxt_%1").arg(i));
    f.data(QStringLiteral("Dt%1Pessoa").arg(i + 1), QStringLiteral("Data %1").arg(i + 1), em(kLivres, i, 1))
        .nome(QStringLiteral("EcrInfoData_%1").arg(i));
    f.caixa(QStringLiteral("ST%1Pessoa").arg(i + 1), QStringLiteral("Marca %1").arg(i + 1), em(kLivres, i, 2))
        .nome(QStringLiteral("EcrInfoFlag_%1").arg(i));
  }
  f.texto(QStringLiteral("ContaPocProc"), QStringLiteral("Integração (F)"), em(kLivres, 6, 0))
      .nome(QStringLiteral("EcrTxt_55"));
  f.texto(QStringLiteral("ContaPocPag"), QStringLiteral("Integração (G)"), em(kLivres, 6, 1))
      .nome(QStringLiteral("EcrTxt_56"));
}

// The handles of the controls the window's own rules follow.
Campos campos(const FichaDeclarada &f) {
  Campos k;
  k.nome = pega<QLineEdit>(f, "EcrTxt_0");
  k.curso = pega<QLineEdit>(f, "EcrTxt_29");
  k.nissSubst = pega<QLineEdit>(f, "EcrTxt_66");
  k.foto = pega<QLineEdit>(f, "EcrTxt_59");
  k.obsSS = pega<QLineEdit>(f, "EcrTxt_6");
  const std::pair<Controlo<QComboBox> *, const char *> combos[] = {
      {&k.status, "EcrCombo_0"},      {&k.categoria, "EcrCombo_9"}, {&k.regime, "EcrCombo_19"},
      {&k.opcaoIRS, "EcrList_7"},     {&k.banco, "EcrCombo_24"},    {&k.reforma, "EcrList_4"},
      {&k.agencia, "EcrCombo_7"},     {&k.contaB, "EcrCombo_25"},   {&k.habil, "EcrCombo_12"},
      {&k.contrato, "EcrNewCombo_0"}, {&k.motivo, "EcrNewCombo_1"}, {&k.tabIRS, "EcrCombo_20"}};
  for (const auto &[h, n] : combos)
    *h = pega<QComboBox>(f, n);
  const std::pair<Controlo<QDoubleSpinBox> *, const char *> valores[] = {
      {&k.vencBase, "EcrValor_2"},        {&k.vencDiario, "EcrValor_3"},    {&k.vencHora, "EcrValor_17"},
      {&k.horasSemana, "EcrValor_9"},     {&k.diasSemana, "EcrValor_10"},   {&k.horasDia, "EcrValor_20"},
      {&k.taxaSS, "EcrValor_14"},         {&k.taxaSSEmp, "EcrValor_15"},    {&k.taxaIRS, "EcrValor_16"},
      {&k.taxaIRSExterno, "EcrValor_25"}, {&k.taxaIVA, "EcrValor_24"},      {&k.percTrabalho, "EcrValor_31"},
      {&k.diasTrabalho, "EcrValor_32"},   {&k.horasTrabalho, "EcrValor_33"}};
  for (const auto &[h, n] : valores)
    *h = pega<QDoubleSpinBox>(f, n);
  const std::pair<Controlo<QCheckBox> *, const char *> caixas[] = {
      {&k.externo, "EcrFlag_3"},  {&k.transferencia, "EcrFlag_1"}, {&k.retencaoIRS, "EcrFlag_7"},
      {&k.sobre50, "EcrFlag_8"},  {&k.sobre25, "EcrFlag_9"},       {&k.sujeitoIVA, "EcrFlag_6"},
      {&k.casado, "EcrFlag_12"},  {&k.deficiente, "EcrFlag_13"},   {&k.pensionista, "EcrFlag_14"},
      {&k.fArmadas, "EcrFlag_15"}};
  for (const auto &[h, n] : caixas)
    *h = pega<QCheckBox>(f, n);
  k.titulares = pega<QSpinBox>(f, "EcrNumero_1");
  k.dependentes = pega<QSpinBox>(f, "EcrNumero_2");
  k.infoTaxa = pega<QLabel>(f, "InfoTaxa");
  for (int i = 0; i < 6; ++i)
    k.notas << pega<QLineEdit>(f, QStringLiteral("EcrInfoTxt_%1").arg(i).toLatin1().constData());
  // The external worker's fields.
  for (const CampoFicha &c : f.campos)
    if (c.lugar.quadro == QLatin1String("FrExterno"))
      k.doExterno << c.indice;
  return k;
}

bool veRemuneracoes() {
  return Direitos::cumpre(Direitos::Exigencia{FichaFuncionario::DireitoRemuneracoes}, RegistoJanelas::factos());
}

// The daily and hourly pay follow the base salary, the weekly hours and the
// hours a day; only a change of one of those recomputes them, so pays typed
// by the clerk stay until then.
void calculaVencimentos(RecordWindow &w, const Campos &k) {
  const int casas = Cls2004Ano::atual().CasasMoeda();
  const FichaFuncionario::Vencimentos v = FichaFuncionario::CalculaVencimentos(
      k.vencBase.quantia(w), k.horasSemana.quantia(w), k.horasDia.quantia(w), casas);
  k.vencDiario.poeQuantia(w, v.diario);
  k.vencHora.poeQuantia(w, v.hora);
}

// The regime chosen gives the worker's and the employer's rates.
void taxasSS(RecordWindow &w, const Campos &k) {
  QComboBox *regime = k.regime.em(w);
  DbConnection *cn = w.Ligacao();
  if (!regime || !cn)
    return;
  QSqlQuery q(cn->handle());
  Money func, emp;
  if (cn->query(q, QStringLiteral("SELECT TxFuncSegSocial, TxEmpresaSegSocial FROM SegSocial WHERE IdSegSocial = ?"),
                {regime->currentData().toInt()}) &&
      q.next()) {
    func = Money::fromVariant(q.value(0));
    emp = Money::fromVariant(q.value(1));
  }
  k.taxaSS.poeQuantia(w, func);
  k.taxaSSEmp.poeQuantia(w, emp);
}

// The rate box is typed only for a fixed or an additional rate.
bool comTaxaIRS(const RecordWindow &w, const Campos &k) {
  const QComboBox *opcao = k.opcaoIRS.em(w);
  return opcao && (opcao->currentIndex() == 1 || opcao->currentIndex() == 2);
}

int idEscolhido(const QComboBox *c) {
  return c && c->currentIndex() >= 0 ? c->currentData().toInt() : 0;
}

// The contract type's official letter: empty for a type without one, or none chosen.
QString letraContrato(DbConnection *cn, const QComboBox *contrato) {
  const int id = idEscolhido(contrato);
  if (!cn || id <= 0)
    return {};
  return cn
      ->scalar(QStringLiteral("SELECT T.CodTabCtr FROM Contrato AS C LEFT JOIN TabContratoCL AS T ON T.IdTabCtr = "
                              "C.IdTabCtr WHERE C.IdContrato = ?"),
               {id})
      .toString()
      .trimmed();
}

QString codigoMotivo(DbConnection *cn, const QComboBox *motivo) {
  const int id = idEscolhido(motivo);
  if (!cn || id <= 0)
    return {};
  return cn->scalar(QStringLiteral("SELECT CodTabMot FROM TabMotivoCL WHERE IdTabMot = ?"), {id}).toString().trimmed();
}

// What the contract type's letter allows (a reason; the share, days and hours
// worked) and what the reason's code allows (the NISS of the worker replaced).
bool comMotivo(const QString &letra, const QString &) {
  return RotinasFicha::ContratoExigeMotivo(letra);
}
bool comNISS(const QString &letra, const QString &motivo) {
  return comMotivo(letra, motivo) && RotinasFicha::MotivoExigeNISS(motivo);
}
bool comPercentagem(const QString &letra, const QString &) {
  return RotinasFicha::ContratoComPercentagem(letra);
}
bool comDias(const QString &letra, const QString &) {
  return RotinasFicha::ContratoComDias(letra);
}
bool comHoras(const QString &letra, const QString &) {
  return RotinasFicha::ContratoComHoras(letra);
}

// The contract type's letter and the reason's code, read when a record is put
// on the card, the card is emptied and the clerk changes either: the fields'
// conditions read them.
void leContrato(RecordWindow &w, const Campos &k, Estado &e) {
  e.letraContrato = letraContrato(w.Ligacao(), k.contrato.em(w));
  e.codigoMotivo = codigoMotivo(w.Ligacao(), k.motivo.em(w));
}

// From 2023 the note under the fiscal data names the withholding table that
// fits them (the tables from July 2023), as the pay run would choose it.
void mostraTabelaIRS(RecordWindow &w, const Campos &k, int ano) {
  QLabel *info = k.infoTaxa.em(w);
  DbConnection *cn = w.Ligacao();
  if (!info || !cn || ano < 2023)
    return;
  const auto marcado = [&w](const Controlo<QCheckBox> &c) { return c.em(w) && c.em(w)->isChecked(); };
  const auto numero = [&w](const Controlo<QSpinBox> &c) { return c.em(w) ? c.em(w)->value() : 0; };
  SituacaoIRS s;
  s.casado = marcado(k.casado);
  s.titulares = std::max(1, numero(k.titulares));
  s.dependentes = numero(k.dependentes);
  s.deficiente = marcado(k.deficiente);
  s.pensionista = marcado(k.pensionista);
  s.fArmadas = marcado(k.fArmadas);
  info->setText(TabelasIRS::DescricaoTabelaIRS(*cn, ano, Sessao::atual().DataTrabalho, s));
}

// The branches offered are those of the chosen bank (none without a bank);
// the branch chosen stays while the new list has it.
void balcoesDoBanco(RecordWindow &w, const Campos &k, const QVariant &idAgencia) {
  QComboBox *agencia = k.agencia.em(w);
  DbConnection *cn = w.Ligacao();
  if (!agencia || !cn)
    return;
  const QSignalBlocker b(agencia);
  ConstrutorFicha::CarregaPesquisa(agencia, w.Config().ficha.campos.at(k.agencia.indice).pesquisa, cn,
                                   QStringLiteral("IdBanco = ?"), {idEscolhido(k.banco.em(w))});
  agencia->setCurrentIndex(idAgencia.isValid() && !idAgencia.isNull() ? agencia->findData(idAgencia) : -1);
}

// The education level gives the course.
QVariant cursoDoNivel(const RecordWindow &w, const Campos &k) {
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return {};
  const int id = idEscolhido(k.habil.em(w));
  return id > 0 ? cn->scalar(QStringLiteral("SELECT CursoHablLiter FROM HabilLiterarias WHERE IdHablLiter = ?"), {id})
                      .toString()
                      .trimmed()
                : QString();
}

// The description of the row a look-up holds (empty without one), as its table has it.
QString descricaoEscolhida(RecordWindow &w, const Controlo<QComboBox> &c) {
  DbConnection *cn = w.Ligacao();
  const int id = idEscolhido(c.em(w));
  if (!cn || id <= 0)
    return QString();
  const PesquisaCampo &p = w.Config().ficha.campos.at(c.indice).pesquisa;
  return cn->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(p.descricao, p.tabela, p.chave), {id})
      .toString()
      .trimmed();
}

// A situation chosen gives its Segurança Social observation to an employee
// who has none of his own; one typed stays (none: no value).
QVariant obsSegSocialDaSituacao(const RecordWindow &w, const Campos &k) {
  QLineEdit *obs = k.obsSS.em(w);
  DbConnection *cn = w.Ligacao();
  const int id = idEscolhido(k.status.em(w));
  if (!obs || !cn || id <= 0 || !obs->text().trimmed().isEmpty())
    return {};
  return FichaFuncionario::ObsSegSocialStatus(*cn, id);
}

void completaRegisto(const RecordWindowConfig &c, const Estado &e, RegistoDados &r);

// The card's completeness picture: whether the record as it stands is ready
// for the pay computations (what the save stores in ValidaPessoa).
void mostraEstado(RecordWindow &w, const Estado &e) {
  if (!e.imgEstado)
    return;
  RegistoDados r = w.DadosFicha();
  completaRegisto(w.Config(), e, r);
  const bool completa = FichaFuncionario::FichaCompleta([&r](const QString &coluna) { return r.valor(coluna); }, e.ano);
  const QStyle *estilo = QApplication::style();
  if (estilo)
    e.imgEstado->setPixmap(
        estilo->standardIcon(completa ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  e.imgEstado->setToolTip(completa ? QStringLiteral("Ficha Pronta") : QStringLiteral("Ficha Incompleta"));
  e.imgEstado->setProperty("completa", completa);
}

// What a change of a field does to the others, declared on the field: the
// pays follow the salary and the hours, the regime gives its rates, an IRS
// option of no rate empties the rate, the contract type and reason empty what
// they do not allow, no transfer no company account, the bank gives its
// branches, the fiscal situation the withholding table's note; each rule
// leaves the card's completeness picture as the change left the card. The
// education level gives the course, the situation its observation, and no VAT
// or IRS withheld no rate.
// Which fields are enabled and shown: the IRS rate for an option with a rate,
// what the contract type and reason allow, the external worker's fields (and
// so his frame) in place of the IRS option, rate and table, the company
// account for a bank transfer.
void declaraCondicoes(FichaDeclarada &f, const Campos &k, const std::shared_ptr<Estado> &e) {
  const auto activo = [&f](int i, std::function<bool(const RecordWindow &)> condicao) {
    if (i >= 0)
      Declaracao<QWidget>(f, i).activoSe(std::move(condicao));
  };
  const auto visivel = [&f](int i, std::function<bool(const RecordWindow &)> condicao) {
    if (i >= 0)
      Declaracao<QWidget>(f, i).visivelSe(std::move(condicao));
  };
  if (k.opcaoIRS.valido())
    activo(k.taxaIRS.indice, [k](const RecordWindow &w) { return comTaxaIRS(w, k); });
  if (k.contrato.valido()) {
    // Enabled by the letter and code as the card's hooks read them; the
    // clerk's change of the type or the reason, or a new card, empties what
    // they do not allow (read from the card as it stands then); a card shown
    // keeps what it stored.
    const auto permitido = [&f, k, e](int i, bool (*permite)(const QString &, const QString &), QVariant vazio) {
      if (i < 0)
        return;
      Declaracao<QWidget>(f, i)
          .activoSe([e, permite](const RecordWindow &) { return permite(e->letraContrato, e->codigoMotivo); })
          .calculadoDe(
              [k, permite, vazio](const RecordWindow &w) {
                const QString letra = letraContrato(w.Ligacao(), k.contrato.em(w));
                const QString motivo = comMotivo(letra, {}) ? codigoMotivo(w.Ligacao(), k.motivo.em(w)) : QString();
                return permite(letra, motivo) ? QVariant() : vazio;
              },
              k.contrato, k.motivo)
          .calculadoAo(CalculoPesquisa::AoLimpar);
    };
    permitido(k.motivo.indice, comMotivo, QVariant(QMetaType::fromType<int>()));
    permitido(k.percTrabalho.indice, comPercentagem, 0);
    permitido(k.diasTrabalho.indice, comDias, 0);
    permitido(k.horasTrabalho.indice, comHoras, 0);
    permitido(k.nissSubst.indice, comNISS, QString());
  }
  if (k.externo.valido()) {
    const auto externo = Marcada(k.externo);
    const auto interno = [externo](const RecordWindow &w) { return !externo(w); };
    for (int i : k.doExterno)
      visivel(i, externo);
    for (int i : {k.opcaoIRS.indice, k.taxaIRS.indice, k.tabIRS.indice})
      visivel(i, interno);
  }
  if (k.transferencia.valido())
    visivel(k.contaB.indice, Marcada(k.transferencia));
}

void declaraComportamento(FichaDeclarada &f, const Campos &k, const std::shared_ptr<Estado> &e) {
  using W = RecordWindow;
  const auto aoMudar = [&f, &e](std::initializer_list<int> origens, const std::function<void(W &)> &regra) {
    for (int i : origens)
      if (i >= 0)
        Declaracao<QWidget>(f, i).aoMudar([regra, e](W &w) {
          regra(w);
          mostraEstado(w, *e);
        });
  };
  aoMudar({k.horasSemana.indice, k.diasSemana.indice}, [k](W &w) {
    const Money h = FichaFuncionario::HorasDia(k.horasSemana.quantia(w), k.diasSemana.quantia(w));
    if (h > Money())
      k.horasDia.poeQuantia(w, h);
    calculaVencimentos(w, k);
  });
  aoMudar({k.vencBase.indice, k.horasDia.indice}, [k](W &w) { calculaVencimentos(w, k); });
  aoMudar({k.regime.indice}, [k](W &w) { taxasSS(w, k); });
  aoMudar({k.contrato.indice, k.motivo.indice}, [k, e](W &w) { leContrato(w, k, *e); });
  aoMudar({k.casado.indice, k.deficiente.indice, k.pensionista.indice, k.fArmadas.indice, k.titulares.indice,
           k.dependentes.indice},
          [k, ano = e->ano](W &w) { mostraTabelaIRS(w, k, ano); });
  aoMudar({k.banco.indice}, [k, e](W &w) {
    QComboBox *agencia = k.agencia.em(w);
    balcoesDoBanco(w, k, agencia && agencia->currentIndex() >= 0 ? agencia->currentData() : QVariant());
    // A branch the new bank has not is none, not the branch read.
    if (agencia && agencia->currentIndex() < 0)
      e->pesquisasLidas.remove(w.Config().ficha.campos.at(k.agencia.indice).coluna.toLower());
  });
  declaraCondicoes(f, k, e);
  if (k.curso.valido() && k.habil.valido())
    Declaracao<QLineEdit>(f, k.curso.indice).calculadoDe([k](const W &w) { return cursoDoNivel(w, k); }, k.habil);
  if (k.obsSS.valido() && k.status.valido())
    Declaracao<QLineEdit>(f, k.obsSS.indice)
        .calculadoDe([k](const W &w) { return obsSegSocialDaSituacao(w, k); }, k.status)
        .calculadoAo(CalculoPesquisa::AoMostrar);
  // Nothing withheld: unticking the box empties what it allowed (ticking it leaves them).
  const auto semMarca = [](Controlo<QCheckBox> caixa, QVariant vazio) {
    return [caixa, vazio](const W &w) { return caixa.em(w) && !caixa.marcada(w) ? vazio : QVariant(); };
  };
  // An IRS option of no rate (chosen by the clerk, or a new card's) empties the rate; no bank transfer, no
  // company account.
  if (k.taxaIRS.valido() && k.opcaoIRS.valido())
    Declaracao<QDoubleSpinBox>(f, k.taxaIRS.indice)
        .calculadoDe([k](const W &w) { return comTaxaIRS(w, k) ? QVariant() : QVariant(0); }, k.opcaoIRS)
        .calculadoAo(CalculoPesquisa::AoLimpar);
  if (k.contaB.valido() && k.transferencia.valido())
    Declaracao<QComboBox>(f, k.contaB.indice)
        .calculadoDe(semMarca(k.transferencia, QVariant(QMetaType::fromType<int>())), k.transferencia)
        .calculadoAo(CalculoPesquisa::AoLimpar);
  if (k.taxaIVA.valido() && k.sujeitoIVA.valido())
    Declaracao<QDoubleSpinBox>(f, k.taxaIVA.indice).calculadoDe(semMarca(k.sujeitoIVA, 0), k.sujeitoIVA);
  if (k.retencaoIRS.valido()) {
    if (k.taxaIRSExterno.valido())
      Declaracao<QDoubleSpinBox>(f, k.taxaIRSExterno.indice).calculadoDe(semMarca(k.retencaoIRS, 0), k.retencaoIRS);
    for (const Controlo<QCheckBox> &parte : {k.sobre50, k.sobre25})
      if (parte.valido())
        Declaracao<QCheckBox>(f, parte.indice).calculadoDe(semMarca(k.retencaoIRS, 0), k.retencaoIRS);
  }
}

// The look-ups of the card, by column: table, key and caption.
QList<FichaFuncionario::Pesquisa> pesquisas(const RecordWindowConfig &c, const RegistoDados &r) {
  QList<FichaFuncionario::Pesquisa> l;
  for (const CampoFicha &f : c.ficha.campos)
    if (f.tipo == CampoFicha::Tipo::Pesquisa && f.gravado())
      l << FichaFuncionario::Pesquisa{f.pesquisa.tabela, f.pesquisa.chave, f.legenda.trimmed(), r.valor(f.coluna)};
  return l;
}

// What the card gives the store besides its fields: ids never stored empty
// (a look-up whose row is gone keeps the id read, so that the save refuses
// it naming the field), the sex 0 and the regime 8 when none is chosen.
void completaRegisto(const RecordWindowConfig &c, const Estado &e, RegistoDados &r) {
  for (const CampoFicha &f : c.ficha.campos) {
    if (!f.gravado())
      continue;
    const QVariant v = r.valor(f.coluna);
    if (!v.isNull() && v.isValid())
      continue;
    if (f.tipo == CampoFicha::Tipo::Pesquisa)
      r.poe(f.coluna, e.pesquisasLidas.value(f.coluna.toLower(), 0).toInt() > 0
                          ? e.pesquisasLidas.value(f.coluna.toLower())
                          : QVariant(0));
    else if (f.tipo == CampoFicha::Tipo::Lista)
      r.poe(f.coluna, f.coluna.compare(QLatin1String("ReformaPessoa"), Qt::CaseInsensitive) == 0 ? 8 : 0);
  }
}

// The store's rule, inside the save's transaction: the checks, the number no
// other employee holds, the look-ups, the short name, the holders and the
// completeness mark; then the stamps.
RecordStoreConfig::Regra regra(const RecordWindowConfig &cfg, int ano) {
  const RecordWindowConfig c = cfg;
  return [c, ano](DbConnection &cn, RegistoDados &r, QString &erro) {
    const FichaFuncionario::Leitor leitor = [&r](const QString &coluna) { return r.valor(coluna); };
    if (!FichaFuncionario::Verifica(leitor, erro))
      return false;
    if (!FichaFuncionario::CodigoLivre(cn, r.codigo.trimmed(), r.novo ? QVariant() : r.id, erro))
      return false;
    if (!FichaFuncionario::VerificaPesquisas(cn, pesquisas(c, r), r.valor(QStringLiteral("IdBanco")),
                                             r.valor(QStringLiteral("IdAgenciaBanco")), erro))
      return false;
    r.codigo = r.codigo.trimmed();
    if (r.texto(QStringLiteral("NomeAbrevPessoa")).trimmed().isEmpty()) {
      QString nome = r.texto(QStringLiteral("NomePessoa"));
      r.poe(QStringLiteral("NomeAbrevPessoa"), RotinasFicha::NomeAbreviado(nome).left(30));
    }
    // Holders 0 counts as one holder, and is stored so.
    if (r.valor(QStringLiteral("TitulaIRSPessoa")).toInt() == 0)
      r.poe(QStringLiteral("TitulaIRSPessoa"), 1);
    r.poe(QStringLiteral("ValidaPessoa"), FichaFuncionario::FichaCompleta(leitor, ano) ? 1 : 0);
    return true;
  };
}

// The messages a validation of the rules collected, each as an information under its own title.
void mensagensRegras(QWidget *w, const cls06Regra &regras) {
  for (int i = 1; i <= regras.NumeroMsg(); ++i)
    CV2004RotinasBase::Mensagem(regras.MsgErro(i), regras.MsgTitulo(i), 1, 0, w);
}

// After the commit: what the rules said before it, then their "Após Gravar"
// pass over the saved employee and what that says.
void regrasAposGravar(RecordWindow &w, cls06Regra *regras) {
  if (!regras || !regras->Activa())
    return;
  mensagensRegras(&w, *regras);
  regras->PrepararValidacao();
  if (!regras->ValidarRegras(cls06Regra::AposGravar, w.IdRegisto().toInt(), w.Codigo()->text(),
                             cls2004UserGab::atual().Codigo()) &&
      regras->OcorreuErro())
    CV2004RotinasBase::Mensagem(regras->Mensagem(), QStringLiteral("Execução de Regras"), 1, 0, &w);
  else
    mensagensRegras(&w, *regras);
}

// Before the save's transaction: the card's checks, and the register entry of
// a changed salary or category (an external worker has none), asked now so
// that no dialog waits inside the transaction.
bool antesDeGravar(RecordWindow &w, const Campos &k, Estado &e, int ano) {
  e.entrada.reset();
  RegistoDados r = w.DadosFicha();
  completaRegisto(w.Config(), e, r);
  const FichaFuncionario::Leitor leitor = [&r](const QString &coluna) { return r.valor(coluna); };
  QString erro;
  if (!FichaFuncionario::Verifica(leitor, erro)) {
    CV2004RotinasBase::Mensagem(erro, QStringLiteral("Gravar Ficha de dados"), 4, 0, &w);
    return false;
  }
  if (const QStringList falta = FichaFuncionario::EmFalta(leitor, ano); w.EmInsercao() && !falta.isEmpty())
    CV2004RotinasBase::Mensagem(FichaFuncionario::TextoIncompletoNovo(falta), titulo(), 1, 0, &w);
  QCheckBox *externo = k.externo.em(w);
  QComboBox *categoria = k.categoria.em(w);
  const Money venc = k.vencBase.quantia(w);
  const int cat = categoria ? categoria->currentData().toInt() : 0;
  if ((venc != e.vencimentoLido || cat != e.categoriaLida) && !(externo && externo->isChecked())) {
    frmInsCadastro d(&w);
    d.Pessoa = w.EmInsercao() ? 0 : w.IdRegisto().toInt();
    d.NumFunc = w.Codigo()->text().trimmed();
    d.NomeFunc = k.nome.em(w) ? k.nome.em(w)->text() : QString();
    d.Categoria = descricaoEscolhida(w, k.categoria);
    d.VENCBASE = venc.toString();
    d.exec();
    if (d.Registado())
      e.entrada = d.Entrada();
  }
  return true;
}

QVector<GridColumn> colunasRecibos() {
  QVector<GridColumn> c{
      colunaGrelha(QStringLiteral("NumRecibo"), QStringLiteral("Recibo"), 900, QStringLiteral("Número do Recibo")),
      colunaGrelha(QStringLiteral("NumPeriodo"), QStringLiteral("Período"), 900, QStringLiteral("Período")),
      colunaGrelha(QStringLiteral("DataIniPeriodo"), QStringLiteral("Início"), 1200, QStringLiteral("Início")),
      colunaGrelha(QStringLiteral("DataFimPeriodo"), QStringLiteral("Fim"), 1200, QStringLiteral("Fim")),
      colunaGrelha(QStringLiteral("DescricaoRecibo"), QStringLiteral("Descrição"), 3000, QStringLiteral("Descrição")),
      colunaGrelha(QStringLiteral("VencBase"), QStringLiteral("Venc.Base"), 1300, QStringLiteral("Vencimento Base"))};
  // The slip's id, hidden: what "Visualizar Recibo" previews.
  GridColumn id = colunaGrelha(QStringLiteral("IdRecibo"), QString(), 0);
  id.visible = false;
  c.prepend(id);
  return c;
}

// The employee's pay slips, on the last tab.
DetalheFicha recibos(bool comValores) {
  DetalheFicha d;
  d.nome = QStringLiteral("GridEX3");
  d.pasta = kRecibos;
  d.legenda = QStringLiteral("Lista de Recibos");
  d.nomeVistas = QStringLiteral("cbViewsLST");
  d.formVistas = 4001;
  d.sql = QStringLiteral("SELECT R.IdRecibo, R.NumRecibo, R.NumPeriodo, R.DataIniPeriodo, R.DataFimPeriodo, "
                         "R.DescricaoRecibo, R.VencBase, R.IdPessoa FROM Recibos AS R");
  d.condicao = QStringLiteral("R.IdPessoa = ?");
  d.colunas = colunasRecibos();
  if (!comValores)
    d.colunas.removeLast();
  d.ordem = QStringLiteral("NumPeriodo, NumRecibo");
  d.lerAoMostrar = true;
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR LISTA DE RECIBOS");
  return d;
}

// The company's images folder, where the photo's file name is found (the program folder when unset).
QString pastaImagens() {
  const QString p = ClsAppContexto::atual().EmpresaPathImagens().trimmed();
  return p.isEmpty() ? Sessao::atual().PastaPrograma() : p;
}

// The Segurança Social sender: the program the setting names (else the
// program folder's), for the year database of the window.
EnvioSegSocial::Configuracao configuracaoEnvio() {
  using namespace EnvioSegSocial;
  return ConfiguracaoDe(Sessao::atual().PastaPrograma(),
                        AppSettings::GetSetting(QString::fromLatin1(AplicacaoDefinicao),
                                                QString::fromLatin1(SeccaoDefinicao),
                                                QString::fromLatin1(ChaveDefinicao)));
}

// A run that could not be made is told with the program's own reason.
bool envioCorreu(RecordWindow &w, const EnvioSegSocial::Resultado &r) {
  if (r.executado)
    return true;
  CV2004RotinasBase::Mensagem(QStringLiteral("Não foi possível comunicar à Segurança Social.\n") + r.mensagem, titulo(),
                              4, 0, &w);
  return false;
}

// The contract of the employee of the list's current row; his answer reads the list again.
void comunicaFuncionario(RecordWindow &w) {
  const int id =
      w.Grelha()->rowCount() > 0 ? w.Grelha()->value(w.Grelha()->currentRow(), QStringLiteral("IdPessoa")).toInt() : 0;
  if (id <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de selecionar o funcionário..."), titulo(), 1, 0, &w);
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Comunicar as alterações do contrato deste funcionário?"), titulo(),
                                   3, 0, &w))
    return;
  const EnvioSegSocial::Resultado r =
      EnvioSegSocial::EnviarFicheiroWSSS(configuracaoEnvio(), w.Config().ligacao, 3, id);
  if (envioCorreu(w, r) && r.respondido)
    w.CarregaLista(false);
}

// The contracts of every employee of the list, in its order; then the list is read again.
void comunicaLista(RecordWindow &w) {
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a comunicação de dados à Segurança Social?"), titulo(), 3,
                                   0, &w))
    return;
  QVector<int> ids;
  w.Grelha()->fetchAll(); // every employee, not only the rows read so far
  for (int i = 0; i < w.Grelha()->rowCount(); ++i)
    if (const int id = w.Grelha()->value(i, QStringLiteral("IdPessoa")).toInt(); id > 0)
      ids << id;
  const QVector<EnvioSegSocial::Resultado> r =
      EnvioSegSocial::EnviarLista(configuracaoEnvio(), w.Config().ligacao, 3, ids);
  w.CarregaLista(false);
  if (!r.isEmpty())
    envioCorreu(w, r.last());
}

// The slip of the detail list's current row, previewed in the configured
// default slip model on the window's connection; nothing without one.
void visualizarRecibo(RecordWindow &w) {
  GrelhaDetalhe *d = w.Detalhe(0);
  LayoutGrid *g = d ? d->Grelha() : nullptr;
  DbConnection *cn = w.Ligacao();
  if (!g || !cn || g->currentRow() < 0 || g->columnIndex(QStringLiteral("IdRecibo")) < 0)
    return;
  const int id = g->value(g->currentRow(), QStringLiteral("IdRecibo")).toInt();
  if (id > 0)
    ImpressaoRecibos::previewRecibo(*cn, id, &w);
}

// The detail tab's own bar: "OPERAÇÕES" with "Visualizar Recibo", beside the slips.
void barraOperacoes(RecordWindow &w) {
  QWidget *pagina = ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaRecibos);
  auto *linhas = pagina ? qobject_cast<QBoxLayout *>(pagina->layout()) : nullptr;
  if (!linhas)
    return;
  auto *barra = new ButtonBar(pagina);
  barra->setObjectName(QStringLiteral("BtOP"));
  barra->addIcon(QStringLiteral("VER"), IconesTeclas::Icone(QStringLiteral("PREVIEW")));
  barra->addGroup(QStringLiteral("OPERACOES"), QStringLiteral("OPERAÇÕES"));
  barra->addItem(QStringLiteral("OPERACOES"), QStringLiteral("VER"), QStringLiteral("Visualizar Recibo"), 0,
                 QStringLiteral("VER"));
  barra->setCurrentGroup(QStringLiteral("OPERACOES"));
  barra->setFixedWidth(110);
  auto *lado = new QHBoxLayout;
  lado->setContentsMargins(0, 0, 0, 0);
  lado->addWidget(barra);
  // The slips' grid and its views box move beside the bar.
  auto *coluna = new QVBoxLayout;
  coluna->setContentsMargins(0, 0, 0, 0);
  while (linhas->count() > 0) {
    QLayoutItem *i = linhas->takeAt(0);
    coluna->addItem(i);
  }
  lado->addLayout(coluna, 1);
  linhas->addLayout(lado);
  QObject::connect(barra, &ButtonBar::itemClicked, &w, [&w](const QString &, const ButtonBarItem &item) {
    if (item.key == QLatin1String("VER"))
      visualizarRecibo(w);
  });
}

// What the window adds to the frame once made: its rules engine, the document
// keys and links, its listings, the pay tabs shown with the pay right, the
// standing pay lines, the photo, the notes' values, the slips' bar and the
// completeness picture.
// The card group's items of the side bar: key, caption, description (its
// tip) and the tab each makes current.
const struct ItemFicha {
  const char *chave, *legenda, *dica;
  int pasta;
} kItensFicha[] = {{"GERAL", "Geral", "Dados Gerais", 0},
                   {"OUTROS", "Outros Dados", "Outros Dados", 1},
                   {"SITPROF", "Q.Pessoal /B.Social", "Q.Pessoal e B.Social", 2},
                   {"VENC", "Vencimento", "Vencimento", kPastaVencimento},
                   {"HIST", "Historial", "Historial", kPastaContrato},
                   {"OBS", "Notas", "Notas, Foto e Férias", kPastaNotas},
                   {"ANEXO", "Recibos", "", kPastaRecibos}};

// The pay tab holds the card's most fields. Its pay frame sets three pairs of
// columns and the register marks side by side, its boxes as wide as an amount
// of seven digits and its columns a little closer; the tab's frames and their
// rows sit close together, so that the external worker's frame, when shown,
// finds its room too.
void compactaVencimento(RecordWindow &w) {
  QWidget *pagina = ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaVencimento);
  if (!pagina)
    return;
  if (auto *g = qobject_cast<QGridLayout *>(pagina->layout())) {
    g->setContentsMargins(2, 0, 2, 0);
    g->setVerticalSpacing(2);
  }
  for (QGroupBox *q : pagina->findChildren<QGroupBox *>())
    if (auto *g = qobject_cast<QGridLayout *>(q->layout())) {
      g->setVerticalSpacing(1);
      g->setContentsMargins(6, 1, 6, 1);
    }
  auto *pagamento = pagina->findChild<QGroupBox *>(QStringLiteral("FrVencimento"));
  ConstrutorFicha::ValoresCompactos(pagamento);
  if (auto *g = pagamento ? qobject_cast<QGridLayout *>(pagamento->layout()) : nullptr)
    g->setHorizontalSpacing(6);
}

void preparaJanela(RecordWindow &w, const Campos &k, bool comValores, Estado *estado) {
  w.setObjectName(QString::fromLatin1(Classe));
  estado->regras = new cls06Regra(&w);
  estado->regras->setAdoCn(w.Ligacao());
  // Location 0, the employees' own: loaded as the reserved location it is (the
  // free-rule loader takes numbers above 0 only).
  estado->regras->LoadRegrasTabela(cls06Regra::Funcionarios);
  // The document keys, before Ajuda; the shortcuts show them while document management is on.
  if (QToolBar *teclas = w.BarraTeclas())
    for (const QString &chave : {QStringLiteral("DOC"), QStringLiteral("DOC+")}) {
      auto *a = new QAction(QStringLiteral("Documentos"), teclas);
      a->setObjectName(chave);
      a->setIcon(IconesTeclas::Icone(chave));
      a->setVisible(false);
      teclas->insertAction(w.Tecla(QStringLiteral("HELP")), a);
      QObject::connect(a, &QAction::triggered, &w, [&w] { anexarDocumentos(w); });
    }
  estado->documentos = new DocumentosFicha(w);
  estado->documentos->atalhos.ConfigInicial(DocumentosFicha::GestaoLigada(), cls2004UserGab::atual().GerirDoc(), 3, 1,
                                            QString(), ClsAppContexto::atual().BaseDados());
  if (DocumentosFicha::GestaoLigada() && !estado->documentos->plicQvt.VerificarLigacao())
    CV2004RotinasBase::Mensagem(estado->documentos->plicQvt.Mensagem(),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0, &w);
  if (!w.FichaVisivel())
    estado->documentos->atalhos.MudaTipoEcra();
  // The listings attached to the employee window, as a side-bar group of their own.
  if (DbConnection *cn = w.Ligacao()) {
    CV2004RotinasForms::CarregaListagensForm(&w, NumFormListagem, *cn);
    if (ButtonBar *barra = w.Barra())
      QObject::connect(barra, &ButtonBar::itemClicked, &w, [&w](const QString &, const ButtonBarItem &item) {
        if (item.key.left(3).toUpper() == QLatin1String("CFG"))
          ExecutaListagem(w, item.tag);
      });
  }
  QTabWidget *p = w.Pastas();
  if (p && !comValores) {
    p->setTabVisible(kPastaVencimento, false);
    p->setTabVisible(kPastaRemuneracoes, false);
  }
  compactaVencimento(w);
  if (ButtonBar *barra = w.Barra())
    for (const ItemFicha &i : kItensFicha)
      if (*i.dica)
        barra->setItemTip(QStringLiteral("FICHA"), QString::fromLatin1(i.chave), QString::fromUtf8(i.dica));
  new frmFichaFuncLinhas(w, ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaRemuneracoes), comValores);
  new frmFichaFuncFoto(w, k.foto.em(w), pastaImagens());
  QVector<QLineEdit *> notas;
  for (const Controlo<QLineEdit> &n : k.notas)
    notas << n.em(w);
  new frmFichaFuncValores(w, notas);
  barraOperacoes(w);
  // The completeness picture beside the code box, then who saved the employee last and when.
  if (QWidget *pai = w.Codigo()->parentWidget(); pai && pai->layout())
    for (int i = 0; i < pai->layout()->count(); ++i)
      if (QBoxLayout *linha = qobject_cast<QBoxLayout *>(pai->layout()->itemAt(i)->layout());
          linha && linha->indexOf(w.Codigo()) >= 0) {
        estado->imgEstado = new QLabel(pai);
        estado->imgEstado->setObjectName(QStringLiteral("imgEstado"));
        int onde = linha->indexOf(w.Codigo()) + 1;
        linha->insertWidget(onde++, estado->imgEstado);
        for (const char *nome : {"lblUser_0", "lblUser_1"}) {
          auto *caixa = w.findChild<QLineEdit *>(QString::fromLatin1(nome));
          if (!caixa)
            continue;
          for (QLabel *rotulo : w.findChildren<QLabel *>())
            if (rotulo->buddy() == caixa) {
              linha->insertSpacing(onde++, 12);
              linha->insertWidget(onde++, rotulo);
            }
          caixa->setMaximumWidth(90);
          linha->insertWidget(onde++, caixa);
        }
        break;
      }
}

// The card's own behaviour: what a record read or a new card sets, the mode,
// the fields' rules.
void ligaFicha(RecordWindowConfig &c, const Campos &k, bool comValores, const std::shared_ptr<Estado> &estado) {
  // The Segurança Social web-service columns and tables, in a year made before them, before the list and the
  // value lists read them.
  c.ligada += [](RecordWindow &w) {
    ActualizacoesJanela::CorreAvisando(ActualizacoesJanela::Qual::ServicosWebSS, *w.Ligacao(),
                                       QStringLiteral("Corvalume - Zeruvido de Informação Lda"), &w);
  };
  c.preparaJanela += [k, comValores, estado](RecordWindow &w) { preparaJanela(w, k, comValores, estado.get()); };
  c.carregaFicha += [k, estado](RecordWindow &w, const QSqlRecord &r) {
    estado->vencimentoLido = Money::fromVariant(r.value(QStringLiteral("VencBasePessoa")));
    estado->categoriaLida = r.value(QStringLiteral("IdCategoria")).toInt();
    estado->pesquisasLidas.clear();
    for (const CampoFicha &f : w.Config().ficha.campos)
      if (f.tipo == CampoFicha::Tipo::Pesquisa && !f.coluna.isEmpty())
        estado->pesquisasLidas.insert(f.coluna.toLower(), r.value(f.coluna));
    balcoesDoBanco(w, k, r.value(QStringLiteral("IdAgenciaBanco")));
    leContrato(w, k, *estado);
    // A regime code of no item of its own (0, 4, 5 ...) is one of "Outras", and saved as 8.
    const int regime = r.value(QStringLiteral("ReformaPessoa")).toInt();
    if (QComboBox *reforma = k.reforma.em(w); reforma && (regime < 1 || regime > 3))
      reforma->setCurrentIndex(reforma->findData(8));
    if (frmFichaFuncLinhas *l = w.Parte<frmFichaFuncLinhas>())
      l->Carrega(w.IdRegisto().toInt());
    mostraTabelaIRS(w, k, estado->ano);
    mostraEstado(w, *estado);
    if (DocumentosFicha *d = estado->documentos) {
      d->setIdPlicFicha(0);
      if (DocumentosFicha::GestaoLigada())
        d->setIdPlicFicha(d->plicQvt.ProcuraFuncionarioID(w.IdRegisto().toInt()));
      d->atalhos.MostraRegistoActual(d->IdPlicFicha(), ClsAppContexto::atual().BaseDados());
    }
  };
  c.limpaFicha += [k, estado](RecordWindow &w, const QString &) {
    estado->vencimentoLido = Money();
    estado->categoriaLida = 0;
    estado->pesquisasLidas.clear();
    balcoesDoBanco(w, k, QVariant());
    leContrato(w, k, *estado);
    if (frmFichaFuncLinhas *l = w.Parte<frmFichaFuncLinhas>())
      l->Carrega(0);
    mostraTabelaIRS(w, k, estado->ano);
    mostraEstado(w, *estado);
    if (estado->documentos)
      estado->documentos->setIdPlicFicha(0);
    if (estado->documentos)
      estado->documentos->atalhos.InicializaFichaDados();
  };
  c.modoDefinido += [k](RecordWindow &w, EstadoFicha::Modo) {
    if (frmFichaFuncLinhas *l = w.Parte<frmFichaFuncLinhas>())
      l->Activa(k.nome.em(w) && k.nome.em(w)->isEnabled());
    if (frmFichaFuncFoto *foto = w.Parte<frmFichaFuncFoto>())
      foto->Activa(k.nome.em(w) && k.nome.em(w)->isEnabled());
  };
  // A look-up the clerk or a rule changed holds what the card shows: the key read no longer stands for it,
  // so that one a rule empties (no transfer's company account, the reason a contract type allows not) is
  // stored as none.
  c.campoAlterado += [estado](RecordWindow &w, QWidget *campo) {
    for (const CampoFicha &f : w.Config().ficha.campos)
      if (f.tipo == CampoFicha::Tipo::Pesquisa && w.ControloFicha(f.indice) == campo)
        estado->pesquisasLidas.remove(f.coluna.toLower());
  };
  // Every change shows whether the card is complete (the declared rules show it again after theirs).
  c.campoAlterado += [estado](RecordWindow &w, QWidget *) { mostraEstado(w, *estado); };
}

// The list's IRS table column (its rows hold the employee's id): each
// employee is named as the list's rows bring him (the first screen names only
// its own), one read of the block's fiscal data, each situation's table chosen
// once; a row read again (after a save) is named again. Once the list is read
// whole its names are in the employees' order.
struct TabelasIRSLista : std::enable_shared_from_this<TabelasIRSLista> {
  RetencaoIRS retencao;
  bool lidas = false;
  int ano = 0;
  QDate data;
  QMap<qint64, QString> porId;
  QHash<QByteArray, QString> porSituacao; // each situation read (its fields), and its table
  QPointer<RecordWindow> janela;
  bool ordenada = false; // the list published in the employees' order
  bool aNomear = false;

  // Before each reading of the list: the tables and the working date read
  // again, the names made anew as the rows come.
  void prepara(RecordWindow &w, int anoTrabalho) {
    QString erro;
    retencao = RetencaoIRS();
    lidas = retencao.Carrega(*w.Ligacao(), anoTrabalho, erro);
    ano = anoTrabalho;
    data = Sessao::atual().DataTrabalho;
    porId.clear();
    porSituacao.clear();
    ordenada = false;
    // One employee named at once: the column is a coded one from the start,
    // so that a view sorting or grouping by it takes its texts.
    QHash<qint64, QString> um;
    le(*w.Ligacao(), QString(), {}, um);
    GridValueList nomes;
    for (auto i = um.cbegin(); i != um.cend(); ++i) {
      porId.insert(i.key(), i.value());
      nomes.add(QVariant(i.key()), i.value());
    }
    if (!janela) {
      janela = &w;
      GridDataModel *dados = w.Grelha()->dataModel();
      // The connections hold the names while the list lives.
      const std::shared_ptr<TabelasIRSLista> eu = shared_from_this();
      QObject::connect(dados, &QAbstractItemModel::modelReset, w.Grelha(),
                       [eu, dados] { eu->nomeia(0, dados->rowCount() - 1, Leitura::Mostradas); });
      // Rows about to come are named before anything above the list sorts or shows them.
      QObject::connect(
          dados, &QAbstractItemModel::rowsAboutToBeInserted, w.Grelha(),
          [eu](const QModelIndex &, int primeira, int ultima) { eu->nomeia(primeira, ultima, Leitura::PorVir); });
      QObject::connect(dados, &QAbstractItemModel::rowsInserted, w.Grelha(), [eu] { eu->ordena(); });
      QObject::connect(
          dados, &QAbstractItemModel::dataChanged, w.Grelha(), [eu](const QModelIndex &de, const QModelIndex &ate) {
            // One row read again may hold another situation.
            if (!eu->aNomear)
              eu->nomeia(de.row(), ate.row(), de.row() == ate.row() ? Leitura::Relida : Leitura::Mostradas);
          });
    }
    publica(nomes);
  }

  // The tables of the employees of those ids (every employee's table of one
  // employee when the condition is empty), read from their fiscal data.
  void le(DbConnection &cn, const QString &condicao, const QVariantList &ids, QHash<qint64, QString> &nomes) {
    QSqlQuery q;
    const QString sql = QStringLiteral("SELECT IdPessoa, %1 FROM Funcionario")
                            .arg(TabelasIRS::CamposSituacao().join(QStringLiteral(", ")));
    if (!cn.query(q, condicao.isEmpty() ? sql + QStringLiteral(" ORDER BY IdPessoa LIMIT 1") : sql + condicao, ids))
      return;
    while (q.next()) {
      const SituacaoIRS sit = TabelasIRS::SituacaoDosCampos(ano, [&q](int i) { return q.value(i + 1); });
      const int chave[] = {sit.casado,        sit.titulares,   sit.dependentes, sit.dependentesDeficientes,
                           sit.deficiente,    sit.pensionista, sit.fArmadas,    sit.conjugeDeficiente,
                           sit.idTabelaAntiga};
      const QByteArray situacao(reinterpret_cast<const char *>(chave), sizeof chave);
      auto s = porSituacao.constFind(situacao);
      if (s == porSituacao.cend()) {
        const ResultadoRetencaoIRS t = lidas ? retencao.TabelaDe(sit, data) : ResultadoRetencaoIRS{};
        s = porSituacao.insert(situacao,
                               t.ok && !t.descTabela.isEmpty() ? t.descTabela : QString::fromUtf8(kSemTabelaIRS));
      }
      nomes.insert(q.value(0).toLongLong(), *s);
    }
  }

  // Rows shown, rows about to come (held by the source, not shown yet), a row read again.
  enum class Leitura { Mostradas, PorVir, Relida };
  // The rows first..last named: those not named yet, or the row read again.
  void nomeia(int primeira, int ultima, Leitura leitura) {
    if (!janela || !janela->Ligacao())
      return;
    LayoutGrid *g = janela->Grelha();
    GridDataModel *dados = g->dataModel();
    const GridRowSource *fonte = dados->source();
    const int coluna = dados->columnIndex(QStringLiteral("DescTabIRS"));
    const int campo = fonte ? fonte->fieldIndex(QStringLiteral("DescTabIRS")) : -1;
    if (coluna < 0 || campo < 0)
      return;
    QVariantList ids;
    QSet<qint64> vistos;
    for (int r = primeira; r <= ultima; ++r) {
      bool ok = false;
      const qint64 id = fonte->value(r, campo).toLongLong(&ok);
      if (ok && (leitura == Leitura::Relida || !porId.contains(id)) && !vistos.contains(id)) {
        vistos.insert(id);
        ids << id;
      }
    }
    // The ids written as numbers (read as whole numbers above): a statement
    // of a thousand parameters costs the engine more to parse than to run.
    QHash<qint64, QString> nomes;
    for (int i = 0; i < ids.size(); i += 1000) {
      QString lista;
      for (int k = i; k < ids.size() && k < i + 1000; ++k)
        lista += (k > i ? QStringLiteral(",") : QString()) + QString::number(ids.at(k).toLongLong());
      le(*janela->Ligacao(), QStringLiteral(" WHERE IdPessoa IN (%1)").arg(lista), {}, nomes);
    }
    QVector<GridValueList::Entry> novas;
    bool mudou = false;
    for (const QVariant &v : ids) {
      const qint64 id = v.toLongLong();
      const auto n = nomes.constFind(id);
      if (n == nomes.cend())
        continue; // gone from the table: no table
      const auto antes = porId.constFind(id);
      if (antes == porId.cend())
        novas.append(GridValueList::Entry{QVariant(id), *n, QIcon()});
      else if (*antes != *n)
        mudou = true;
      porId.insert(id, *n);
    }
    aNomear = true;
    if (mudou) { // a name changed: the list made again, in the employees' order
      publica(listaOrdenada());
      ordenada = !dados->canFetchMore(QModelIndex());
      novas.clear();
    }
    // The cells shown are told (rows about to come are not shown yet).
    if (!novas.isEmpty() || mudou)
      g->addColumnValues(QStringLiteral("DescTabIRS"), novas, primeira,
                         leitura == Leitura::PorVir ? primeira - 1 : ultima);
    aNomear = false;
    if (leitura != Leitura::PorVir)
      ordena();
  }
  // Read whole: the names in the employees' order (the same names, the cells unchanged).
  void ordena() {
    if (ordenada || !janela || janela->Grelha()->dataModel()->canFetchMore(QModelIndex()))
      return;
    ordenada = true;
    publica(listaOrdenada());
  }
  GridValueList listaOrdenada() const {
    GridValueList lista;
    for (auto i = porId.cbegin(); i != porId.cend(); ++i)
      lista.add(QVariant(i.key()), i.value());
    return lista;
  }
  void publica(const GridValueList &lista) {
    const bool antes = std::exchange(aNomear, true);
    janela->Grelha()->setColumnValueList(QStringLiteral("DescTabIRS"), lista);
    aNomear = antes;
  }
};

// The save: the checks and the register entry asked before, what the card adds
// to the record, the steps inside its transaction, what follows its commit.
void ligaGravacao(RecordWindowConfig &c, const Campos &k, int ano, const std::shared_ptr<Estado> &estado) {
  c.operacaoPermitida = [k, estado, ano](RecordWindow &w) {
    if (estado->regras)
      estado->regras->PrepararValidacao();
    return antesDeGravar(w, k, *estado, ano);
  };
  c.dadosFicha += [estado](RecordWindow &w, RegistoDados &r) {
    completaRegisto(w.Config(), *estado, r);
    if (frmFichaFuncLinhas *l = w.Parte<frmFichaFuncLinhas>())
      l->DadosFicha(r);
  };
  c.regras = TabelaReferencia::Regras(c, regra(c, ano), true);
  // Inside the same transaction, after the row: the register entry asked before, the standing pay.
  c.passosGravacao << RecordStoreConfig::Regra([estado](DbConnection &cn, RegistoDados &r, QString &erro) {
    if (!estado->entrada)
      return true;
    RegistoCadastro::Entrada e = *estado->entrada;
    e.idPessoa = r.id.toInt();
    return RegistoCadastro::GravaEntrada(cn, e, erro);
  });
  c.passosGravacao << frmFichaFuncLinhas::PassoGravacao();
  // The window's rules, inside the transaction, when it has any.
  c.passosGravacao << RecordStoreConfig::Regra([estado](DbConnection &, RegistoDados &r, QString &erro) {
    cls06Regra *regras = estado->regras;
    if (!regras || !regras->Activa())
      return true;
    if (regras->ValidarRegras(r.novo ? cls06Regra::Inserir : cls06Regra::Actualizar, r.id.toInt(), r.codigo,
                              cls2004UserGab::atual().Codigo()))
      return true;
    // The rules tell the user why, under their own title; the frame then shows nothing more.
    auto *janela = qobject_cast<QWidget *>(regras->parent());
    const QString tituloRegras = QStringLiteral("Execução de Regras");
    if (regras->OcorreuErro())
      CV2004RotinasBase::Mensagem(regras->Mensagem(), tituloRegras, 1, 0, janela);
    else if (regras->NumeroMsg() > 0)
      mensagensRegras(janela, *regras);
    else
      CV2004RotinasBase::Mensagem(QStringLiteral("Regras definidas não cumpridas."), tituloRegras, 4, 0, janela);
    erro.clear();
    return false;
  });
  // The employee's document link, while document management is on; its answer does not decide the save.
  c.passosGravacao << RecordStoreConfig::Regra([estado](DbConnection &, RegistoDados &r, QString &) {
    if (DocumentosFicha *d = estado->documentos) {
      d->setIdPlicFicha(0);
      if (DocumentosFicha::GestaoLigada())
        d->setIdPlicFicha(d->plicQvt.RegistaFuncionarioID(r.id.toInt()));
    }
    return true;
  });
  c.botoesDefinidos += [estado](RecordWindow &w) {
    if (estado->documentos && !w.FichaVisivel())
      estado->documentos->atalhos.MudaTipoEcra();
  };
  // The IRS table of each employee, as the withholding chooses it on the working date.
  auto irs = std::make_shared<TabelasIRSLista>();
  c.antesDaLista += [ano, irs](RecordWindow &w) {
    if (w.Ligacao() && w.Grelha())
      irs->prepara(w, ano);
  };
  c.aposGravar += [k, estado, ano](RecordWindow &w, bool novo) {
    // Only a committed save takes the new salary and category as read.
    estado->vencimentoLido = k.vencBase.quantia(w);
    estado->categoriaLida = k.categoria.em(w) ? k.categoria.em(w)->currentData().toInt() : 0;
    estado->entrada.reset();
    regrasAposGravar(w, estado->regras);
    // The save went through: a record still incomplete is told what it lacks, as a warning.
    if (!novo) {
      RegistoDados r = w.DadosFicha();
      completaRegisto(w.Config(), *estado, r);
      const QStringList falta = FichaFuncionario::EmFalta([&r](const QString &coluna) { return r.valor(coluna); }, ano);
      if (!falta.isEmpty())
        CV2004RotinasBase::Mensagem(FichaFuncionario::TextoIncompletoGravado(falta), titulo(), 2, 0, &w);
    }
  };
  // An IBAN is typed in groups of four: stored, measured and checked without the blanks.
  c.semEspacos << QStringLiteral("IBANContaPessoa");
  // The row itself: a number taken meanwhile by another workstation is named as such.
  c.gravaRegisto = [](DbConnection &cn, RegistoDados &r, QString &erro) {
    QVariant id = r.novo ? QVariant() : r.id;
    if (!FichaFuncionario::Grava(cn, r.codigo, r.colunas, r.valores, id, erro, &r.falhaInesperada))
      return false;
    r.id = id;
    return true;
  };
}

// The record actions without the right to keep employees: the window's own notice, and nothing else.
bool semManutencao(RecordWindow &w, const QString &chave) {
  if (chave != QLatin1String("GRAVAR") && chave != QLatin1String("NOVO") && chave != QLatin1String("ELIMINAR"))
    return false;
  if (Direitos::cumpre(Direitos::Exigencia{FichaFuncionario::DireitoManutencao}, RegistoJanelas::factos()))
    return false;
  CV2004RotinasBase::Mensagem(w.Config().textoSemDireito, titulo(), 1, 0, &w);
  return true;
}

// The side bar's commands and the delete's check and steps.
void ligaComandos(RecordWindowConfig &c, bool comValores) {
  c.accaoPropria = semManutencao;
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("WSSS"),
                                                      QStringLiteral("Comunicar Contrato - Seg. Social"),
                                                      comunicaFuncionario}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("WSSSL"),
                                                      QStringLiteral("Comunicar lista de contratos à Seg. Social"),
                                                      comunicaLista};
  c.podeEliminar = FichaFuncionario::PodeEliminar;
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao(FichaFuncionario::EliminaDependentes);
  // The card group's items, as the bar has them: each makes its tab current
  // while that tab is there (the pay tab needs the pay right).
  for (const ItemFicha &i : kItensFicha) {
    const int pasta = i.pasta;
    if (!comValores && pasta == kPastaVencimento)
      continue;
    c.comandosBarra << RecordWindowConfig::ComandoBarra{
        QStringLiteral("FICHA"), QString::fromLatin1(i.chave), QString::fromUtf8(i.legenda), [pasta](RecordWindow &w) {
          QTabWidget *p = w.Pastas();
          // A new employee has no slips to list yet.
          if (pasta == kPastaRecibos && w.EmInsercao())
            return;
          if (p && w.FichaVisivel() && p->isTabVisible(pasta) && p->isTabEnabled(pasta))
            p->setCurrentIndex(pasta);
        }};
  }
  // Removed by the document shortcuts while document management is off.
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("TABDOC"),
                                                      QStringLiteral("Ligar Documento"), anexarDocumentos};
}

} // namespace

RecordWindowConfig Configuracao() {
  const int ano = anoDeTrabalho();
  const bool comValores = veRemuneracoes();
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::RegistoComPastas);
  c.titulo = c.legenda = titulo();
  c.tituloFicha = QStringLiteral("Ficha do Funcionário");
  c.tituloLista = QStringLiteral("Lista de Funcionários");
  c.tabela = QStringLiteral("Funcionario");
  c.colunaId = QStringLiteral("IdPessoa");
  c.colunaCodigo = QStringLiteral("NumPessoa");
  c.colunaNome = QStringLiteral("NomePessoa");
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.formVistas = 4000;
  // The extra fields of the window's screen (1). Without an active one the
  // card has no extra-fields tab, the side bar no OTHER item, and the detail
  // tab lists the pay slips.
  c.ecraCamposExtra = 1;
  c.colunaPesquisa = QStringLiteral("NomePessoa");
  c.exigeEscrita.direito = FichaFuncionario::DireitoManutencao;
  c.textoSemDireito = QStringLiteral("OPERAÇÃO NÃO AUTORIZADA");
  c.larguraMinima = 14800; // the ten tabs side by side, their captions whole
  c.alturaMinima = 8400;
  c.textoCodigoVazio = QStringLiteral("O número do funcionário não pode ficar vazio.");
  // A save failing at a step is a stop under the save's own title, the engine
  // failing it the error dialog; a refused delete, a stop under the company's.
  c.textos.tituloFalhaGravar = QStringLiteral("Gravar Ficha de dados");
  c.textos.falhaGravar = QStringLiteral("FALHA INESPERADA AO GRAVAR DADOS");
  c.textos.falhaLer = QStringLiteral("FALHA AO PESQUISAR REGISTO");
  c.textos.tituloRecusaEliminar = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
  c.textos.tipoRecusaEliminar = 4;
  // The printed list's page header while no saved view gives its own: left and right.
  c.cabecalho1Lista = QStringLiteral("\rLista da Funcionários");
  c.cabecalho3Lista = QStringLiteral("FUNCIONÁRIOS");
  c.comp.abreSempreNaLista = true;
  // A list that cannot be read: the error alone, with the choice to end;
  // else the list is read again without the view's filter.
  c.textos.falhaLista = QString();
  c.comp.repeteListaSemFiltro = true;
  c.comp.repoeApostrofe = true; // "´" is stored for an apostrophe and shown as one
  // A new card holds no row in any look-up (nor does a card whose id is 0):
  // the clerk chooses each; the lists take their values of a new card.
  c.comp.listasNoPrimeiroItem = false;
  c.ficha.paginasComScroll = true;

  FichaDeclarada &f = c.ficha;
  f.pastas = {kGeral, kOutros, kRU, kVencimento, kRemuneracoes, kContrato, kNotas, kLivres, kRecibos};
  declaraFicha(f, ano);
  // Who saved the employee last, and when; a new card: the clerk and the working date.
  TabelaReferencia::PainelInfo info;
  info.utilizador = f.texto(QString(), QStringLiteral("Utilizador :"), acima(1, 0))
                        .nome(QStringLiteral("lblUser_0"))
                        .soLeitura()
                        .soVigiado();
  info.actualizado = f.texto(QString(), QStringLiteral("Última Alteração :"), acima(1, 1))
                         .nome(QStringLiteral("lblUser_1"))
                         .soLeitura()
                         .soVigiado();
  c.carregaFicha += [info](RecordWindow &w, const QSqlRecord &r) { TabelaReferencia::MostraInfo(w, info, &r); };
  c.limpaFicha += [info](RecordWindow &w, const QString &) { TabelaReferencia::MostraInfo(w, info, nullptr); };
  // The contract tab sets three columns of fields side by side, the
  // Segurança Social frame three pairs: their look-ups take a short entry's
  // width, so that the tabs fit the screen.
  for (CampoFicha &campo : f.campos)
    if ((campo.tipo == CampoFicha::Tipo::Lista || campo.tipo == CampoFicha::Tipo::Pesquisa) &&
        (campo.lugar.pasta == kContrato || campo.lugar.quadro.startsWith(QLatin1String("FrOrganizacao")) ||
         campo.lugar.quadro == QLatin1String("FrSegSocial")))
      campo.largura = 8;
  const Campos k = campos(f);

  configuraLista(c, comValores);
  c.detalhes << recibos(comValores);
  auto estado = std::make_shared<Estado>();
  estado->ano = ano;
  declaraComportamento(f, k, estado);
  ligaFicha(c, k, comValores, estado);
  ligaGravacao(c, k, ano, estado);
  ligaComandos(c, comValores);
  return c;
}

void ExecutaListagem(RecordWindow &w, int numero) {
  const QString titulo = QString::fromUtf8(Titulo);
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return;
  QString erro;
  if (!RotinasFicha::ListagemConfigurada(*cn, numero, erro)) {
    if (erro.isEmpty()) {
      CV2004RotinasBase::Mensagem(RotinasFicha::MensagemListagemNaoConfigurada(numero), titulo, 1, 0, &w);
    } else {
      QString m = QStringLiteral("FALHA AO EXECUTAR A LISTAGEM");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
    return;
  }
  TabelaReferencia::ActivaListagem(numero, &w, titulo, RotinasFicha::MensagemListagemNaoConfigurada(numero));
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmFichaFunc
