#include "frmRecibos.h"

#include "ImpressaoRecibos.h"

#include "EliminacaoRecibos.h"
#include "FrmAltFuncRec.h"
#include "TiposRecibo.h"
#include "clsFinalRecibo.h"
#include "clsProcessaRecibo.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSalarios.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmFechaPeriodo.h"
#include "frmGeraRecibos.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/cls2004UserGab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSizePolicy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace frmRecibos {
namespace {

constexpr int kDireitoRecibos = 69;
const QString kTitulo = QStringLiteral("Recibos");
const QString kFormatoValor = QStringLiteral("#,##0.00");

// The tabs of the card.
const QString PastaLinhas = QStringLiteral("Linhas");
const QString PastaRemuneracoes = QStringLiteral("Remunerações");
const QString PastaDescontos = QStringLiteral("Descontos Não Oficiais");
const QString PastaFuncionario = QStringLiteral("Funcionário ");

QString chave(int coluna) {
  return QString::number(coluna);
}

ColunaLinha oculta(int coluna, const char *legenda, GridValueType tipo = GridValueType::Text) {
  return ColunaLinha::De(chave(coluna), QString::fromUtf8(legenda), 500).tipada(tipo).oculta();
}

ColunaLinha mostrada(int coluna, const char *legenda, int largura, const char *descricao,
                     GridValueType tipo = GridValueType::Text, GridEditKind edicao = GridEditKind::TextBox,
                     const char *editor = "") {
  return ColunaLinha::De(chave(coluna), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao))
      .tipada(tipo, tipo == GridValueType::Money ? kFormatoValor : QString())
      .editada(edicao, QString::fromLatin1(editor));
}

ColunaLinha dataColuna(int coluna, const char *legenda, int largura, const char *descricao) {
  ColunaLinha c = ColunaLinha::De(chave(coluna), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao))
                      .tipada(GridValueType::Date, QStringLiteral("dd-MM-yyyy"))
                      .oculta();
  return c;
}

// "Unidade" is wide enough for "Totalidade/Quantidade" and "%" for "100,00".
QVector<ColunaLinha> colunasRemuneracao() {
  const GridValueType money = GridValueType::Money;
  QVector<ColunaLinha> c = {
      oculta(RIdLinha, "IDREMREC", GridValueType::Integer),
      oculta(RIdRecibo, "IDREC", GridValueType::Integer),
      oculta(RNumRecibo, "NUMREC", GridValueType::Integer),
      oculta(RIdPessoa, "IDP", GridValueType::Integer),
      oculta(RCodPessoa, "CODP"),
      oculta(RIdCodigo, "IDREM", GridValueType::Integer),
      mostrada(RCodigo, "Código", 800, "Código da Remuneração", GridValueType::Text, GridEditKind::Combo, "EditCod"),
      mostrada(RDesignacao, "Designação", 3000, "Designação da Remuneração", GridValueType::Text, GridEditKind::Combo,
               "EditDesc"),
      oculta(RTipo, "TIPO", GridValueType::Integer),
      oculta(RValBase, "VALBASE", GridValueType::Integer),
      oculta(RValUnit, "VALUNIT", GridValueType::Integer),
      oculta(RValRef, "VALREF", GridValueType::Integer),
      mostrada(RUnidade, "Unidade", 2150, "Unidade", GridValueType::Text, GridEditKind::None),
      mostrada(RDias, "Dias", 600, "Dias", money, GridEditKind::TextBox, "EditDias"),
      mostrada(RHoras, "Horas", 600, "Horas", money, GridEditKind::TextBox, "EditHoras"),
      mostrada(RUnitario, "Valor Unitário", 900, "Valor Unitário", money, GridEditKind::TextBox, "EditUnitario"),
      mostrada(RGlobal, "Valor Global", 1000, "Valor Global", money, GridEditKind::TextBox, "EditGlobal"),
      mostrada(RCoeficiente, "%", 750, "Coeficiente a Aplicar", money, GridEditKind::TextBox, "EditCoeficiente"),
      mostrada(RDescontar, "D", 400, "Remuneração a Descontar", GridValueType::Boolean, GridEditKind::CheckBox),
      dataColuna(RRegisto, "Registo", 1150, "Data de Registo"),
      oculta(RUtilizador, "Utilizador"),
      dataColuna(RData, "Última Alt.", 950, "Data da última alteração"),
      oculta(REst, "EST", GridValueType::Integer),
      oculta(REditHoras, "EDITHORAS", GridValueType::Integer),
      oculta(REditDias, "EDITDIAS", GridValueType::Integer),
      oculta(RLinha, "Linha", GridValueType::Integer)};
  c[RDias - 1].formato = c[RHoras - 1].formato = c[RCoeficiente - 1].formato =
      ConfigBase::instancia().PercentagemFormato();
  // "D" centred in its cells, its caption where the others' are.
  c[RDescontar - 1].alinhamentoCelulas = GridAlignment::Centre;
  return c;
}

QVector<ColunaLinha> colunasDesconto() {
  const GridValueType money = GridValueType::Money;
  QVector<ColunaLinha> c = {
      oculta(DId, "ID", GridValueType::Integer),
      mostrada(DCodigo, "Código", 1000, "Código do Desconto", GridValueType::Text, GridEditKind::Combo, "EditCodDesc"),
      mostrada(DDesignacao, "Designação", 3000, "Designação do Desconto", GridValueType::Text, GridEditKind::Combo,
               "EditDesconto"),
      oculta(DQuantidade, "Quantidade", GridValueType::Integer),
      mostrada(DTipo, "Tipo", 1900, "Quantidade", GridValueType::Text, GridEditKind::DropDownList, "EditTipoQt"),
      mostrada(DPercentagem, "Percentagem", 950, "Percentagem", money, GridEditKind::TextBox, "EditPercentagem"),
      mostrada(DFactor, "Factor", 950, "Factor para Valor Fixo", money, GridEditKind::TextBox, "EditQtDesc"),
      mostrada(DValor, "Valor Fixo", 1100, "Valor Fixo para o Desconto", money, GridEditKind::TextBox,
               "EditValorDesconto"),
      dataColuna(DRegisto, "Registo", 1150, "Data de Registo"),
      oculta(DUtilizador, "Utilizador"),
      dataColuna(DData, "Última Alt.", 950, "Data da última alteração"),
      oculta(DEst, "EST", GridValueType::Integer),
      oculta(DLinha, "Linha", GridValueType::Integer)};
  c[DPercentagem - 1].formato = ConfigBase::instancia().PercentagemFormato();
  c[DFactor - 1].formato = ConfigBase::instancia().QuantidadeFormato();
  for (int t = 0; t <= 4; ++t)
    c[DTipo - 1].valores.add(DescricaoTipoDesconto(t), DescricaoTipoDesconto(t));
  return c;
}

// A typed amount: "," or "." as decimal point, nothing else after the number.
std::optional<Money> leValor(const QString &texto) {
  QString t = texto.trimmed();
  if (t.isEmpty())
    return Money();
  t.remove(QLatin1Char(' '));
  if (t.contains(QLatin1Char(',')))
    t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
  const std::optional<Money> v = Money::parse(t);
  if (!v || v->abs() > LinhasRecibo::LimiteColuna())
    return std::nullopt;
  return v;
}

QSqlRecord linhaDoRecibo(DbConnection &cn, int idRecibo) {
  QSqlQuery q;
  if (cn.query(q, QStringLiteral("SELECT * FROM Recibos WHERE IdRecibo = ?"), {idRecibo}) && q.next())
    return q.record();
  return QSqlRecord();
}

// The slip's input lines as the save received them: a kind is rewritten when
// its lines changed on a slip open to edit; every line with a code is
// written, named by its place on the grid.
LinhasRecibo::Gravacao gravacaoDe(const RegistoDados &r) {
  LinhasRecibo::Gravacao g;
  g.idRecibo = r.id.toInt();
  const LinhasGrelha rem = r.linhas.value(QStringLiteral("Remuneracoes"));
  const LinhasGrelha desc = r.linhas.value(QStringLiteral("Descontos"));
  g.remuneracoes = rem.abertas && rem.Alteradas();
  g.descontos = desc.abertas && desc.Alteradas();
  const auto c = [](int coluna) { return chave(coluna); };
  for (int n = 0; n < rem.Quantas(); ++n) {
    const LinhaGrelha &x = rem.Linha(n);
    if (x.inteiro(c(RIdCodigo)) <= 0)
      continue;
    LinhasRecibo::LinhaRemuneracao l;
    l.linha = n + 1;
    l.idCodRem = x.inteiro(c(RIdCodigo));
    l.codigo = x.valor(c(RCodigo)).toString();
    l.tipo = x.inteiro(c(RTipo));
    l.valBase = x.inteiro(c(RValBase));
    l.valUnit = x.inteiro(c(RValUnit));
    l.valRef = x.inteiro(c(RValRef));
    l.dias = x.quantia(c(RDias));
    l.horas = x.quantia(c(RHoras));
    l.unitario = x.quantia(c(RUnitario));
    l.global = x.quantia(c(RGlobal));
    l.coeficiente = x.quantia(c(RCoeficiente));
    l.descontar = x.valor(c(RDescontar)).toBool();
    l.registo = x.dia(c(RRegisto));
    l.data = x.dia(c(RData));
    l.utilizador = x.valor(c(RUtilizador)).toString();
    g.rem << l;
  }
  for (int n = 0; n < desc.Quantas(); ++n) {
    const LinhaGrelha &x = desc.Linha(n);
    if (x.inteiro(c(DId)) <= 0)
      continue;
    LinhasRecibo::LinhaDesconto l;
    l.linha = n + 1;
    l.idCodRem = x.inteiro(c(DId));
    l.codigo = x.valor(c(DCodigo)).toString();
    l.tipo = x.inteiro(c(DQuantidade));
    l.percentagem = x.quantia(c(DPercentagem));
    l.factor = x.quantia(c(DFactor));
    l.valor = x.quantia(c(DValor));
    l.registo = x.dia(c(DRegisto));
    l.data = x.dia(c(DData));
    l.utilizador = x.valor(c(DUtilizador)).toString();
    g.desc << l;
  }
  return g;
}

PainelRecibos *painel(const RecordWindow &w) {
  return w.Parte<PainelRecibos>();
}

QString sqlLista() {
  return QStringLiteral(
      "SELECT * FROM (SELECT REC.IdRecibo, REC.EstadoRecibo, REC.NumRecibo, REC.IdPessoa, REC.CodPessoa, "
      "REC.NumPeriodo, REC.DataIniPeriodo, REC.DataFimPeriodo, REC.Registo, REC.ControloUser, REC.ControloData, "
      "PESSOA.NomePessoa, PER.DescPeriodo, PESSOA.CTRPessoa, PESSOA.NumBenefPessoa, PESSOA.IdCategoria, "
      "PESSOA.NumApolicePessoa, REC.ExportRec, REC.TipoRecibo, "
      "COALESCE(RR.TAbonos - (RR.TDescontos + RR.TotalNaoOficial), 0) AS TOTA, REC.ObsMapaSS, PER.AbertoPeriodo, "
      "REC.ExternaPessoa "
      "FROM ((Recibos AS REC LEFT JOIN Funcionario AS PESSOA ON PESSOA.IdPessoa = REC.IdPessoa) "
      "LEFT JOIN Periodo AS PER ON PER.NumPeriodo = REC.NumPeriodo) "
      "LEFT JOIN ResumoRecibo AS RR ON REC.IdRecibo = RR.IdRecibo) AS Lista");
}

// The list's columns in their places: the id, the state and the type, then
// the slip's number (the code column, placed after them), the rest after it.
void colunasLista(RecordWindowConfig &c) {
  const QString nd = QStringLiteral("N/ Definido");
  GridColumn &estado =
      c.colunaLista(QStringLiteral("EstadoRecibo"), QStringLiteral("Estado"), 1400, QStringLiteral("Estado do Recibo"),
                    QStringLiteral("Estado: "), QStringLiteral("Estado N/ Definido"));
  estado.valueType = GridValueType::Integer;
  estado.editKind = GridEditKind::DropDownList;
  estado.valueList.add(0, QStringLiteral("Aberto"), ImagemEstado(0));
  estado.valueList.add(1, QStringLiteral("Processado"), ImagemEstado(1));
  estado.valueList.add(2, QStringLiteral("Encerrado"), ImagemEstado(2));
  GridColumn &tipo =
      c.colunaLista(QStringLiteral("TipoRecibo"), QStringLiteral("Tipo"), 1400, QStringLiteral("Tipo do Recibo"),
                    QStringLiteral("Tipo: "), QStringLiteral("Tipo N/ Definido"));
  tipo.valueType = GridValueType::Integer;
  tipo.editKind = GridEditKind::DropDownList;
  tipo.valueList.add(0, QStringLiteral("Mensal"));
  tipo.valueList.add(1, QStringLiteral("Extra"));
  c.colunaLista(QStringLiteral("IdPessoa"), QString(), 0).visible = false;
  c.colunaLista(QStringLiteral("AbertoPeriodo"), QString(), 0).visible = false;
  GridColumn &registo = c.colunaLista(QStringLiteral("Registo"), QStringLiteral("Registo"), 950,
                                      QStringLiteral("Data de Registo"), QStringLiteral("Registo: "));
  registo.valueType = GridValueType::Date;
  registo.format = QStringLiteral("dd-MM-yyyy");
  registo.headerAlignment = registo.textAlignment = GridAlignment::Centre;
  c.colunaLista(QStringLiteral("CodPessoa"), QStringLiteral("N.º Funcionário"), 1200,
                QStringLiteral("Número do Funcionário"), QStringLiteral("N.º Funcionário : "));
  c.colunaLista(QStringLiteral("NomePessoa"), QStringLiteral("Nome Funcionário"), 3000,
                QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome Funcionário: "));
  c.colunaLista(QStringLiteral("NumPeriodo"), QStringLiteral("Período"), 700, QStringLiteral("Período"),
                QStringLiteral("Período : "))
      .visible = false;
  c.colunaLista(QStringLiteral("DescPeriodo"), QStringLiteral("Designação Período"), 1500,
                QStringLiteral("Designação Período"), QStringLiteral("Designação Período: "))
      .visible = false;
  for (const auto &[k, l, d, p] :
       {std::tuple{"DataIniPeriodo", "Ini. Período", "Inicio do Período", "Inicio do Período: "},
        std::tuple{"DataFimPeriodo", "Fim Período", "Fim do Período", "Fim do Período: "}}) {
    GridColumn &g =
        c.colunaLista(QString::fromLatin1(k), QString::fromUtf8(l), 1100, QString::fromUtf8(d), QString::fromUtf8(p));
    g.valueType = GridValueType::Date;
    g.format = QStringLiteral("dd-MM-yyyy");
    g.visible = false;
  }
  GridColumn &total = c.colunaLista(QStringLiteral("TOTA"), QStringLiteral("A Receber"), 1400,
                                    QStringLiteral("Remunerações no Recibo"), QStringLiteral("A Receber: "));
  total.valueType = GridValueType::Money;
  total.format = kFormatoValor;
  total.headerAlignment = GridAlignment::Centre;
  total.textAlignment = GridAlignment::Right;
  GridColumn &transf = c.colunaLista(QStringLiteral("ExportRec"), QStringLiteral("Transf."), 500,
                                     QStringLiteral("Recibo Já Transferido"), QStringLiteral("Transferido:"));
  transf.valueType = GridValueType::Boolean;
  for (const auto &[k, l, d, p] :
       {std::tuple{"CTRPessoa", "Nº. Contribuinte", "Número de Contribuinte do Funcionário", "Nº. Contribuinte: "},
        std::tuple{"NumBenefPessoa", "Nº. Beneficiário", "Número de Benefeciário do Funcionário", "Nº. Benefeciário: "},
        std::tuple{"NumApolicePessoa", "Nº. Apólice", "Número da Apólice do Funcionário", "Nº. Apólice: "}}) {
    GridColumn &g = c.colunaLista(QString::fromLatin1(k), QString::fromUtf8(l), 1250, QString::fromUtf8(d),
                                  QString::fromUtf8(p), nd);
    g.headerAlignment = GridAlignment::Centre;
    g.textAlignment = GridAlignment::Right;
  }
  GridColumn &externo = c.colunaLista(QStringLiteral("ExternaPessoa"), QStringLiteral("Externo"), 600,
                                      QStringLiteral("Funcionário Externo"), QStringLiteral("Externo:"));
  externo.valueType = GridValueType::Boolean;
  externo.visible = false;
  // Its list of categories is read before each read of the list.
  GridColumn &categoria =
      c.colunaLista(QStringLiteral("IdCategoria"), QStringLiteral("Categoria"), 3000,
                    QStringLiteral("Categoria Profissional do Funcionário"), QStringLiteral("Categoria: "), nd);
  categoria.valueType = GridValueType::Integer;
  categoria.valueList = ValoresCategoria(nullptr);
  c.colunaLista(QStringLiteral("ControloUser"), QStringLiteral("User"), 700,
                QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: "))
      .visible = false;
  GridColumn &alt = c.colunaLista(QStringLiteral("ControloData"), QStringLiteral("Últ. Alteração"), 1100,
                                  QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: "));
  alt.valueType = GridValueType::Date;
  alt.format = QStringLiteral("dd-MM-yyyy");
  alt.visible = false;
  c.colunaLista(QStringLiteral("ObsMapaSS"), QStringLiteral("Obs.Mapa SS"), 2000,
                QStringLiteral("Observações para Mapa S.Social"), QStringLiteral("Obs SS: "));
}

DetalheFicha linhasCalculadas() {
  DetalheFicha d;
  d.nome = QStringLiteral("GridDetalhes_0");
  d.pasta = PastaLinhas;
  d.nomeVistas = QStringLiteral("cbViewsLinhas");
  d.sql = QStringLiteral("SELECT IdLinhaRecibo, CodRemLinha, DescRemLinha, TipoRemLinha, DiasRem, HorasRem, ValDiaRem, "
                         "ValorRem, ValSujIRS, ValSujSS, TipoDescontoLinha FROM LinhasRecibos");
  d.condicao = QStringLiteral("IdRecibo = ?");
  // As wide as "Desconto", the kind it shows in words.
  GridColumn tipo = colunaGrelha(QStringLiteral("TipoRemLinha"), QStringLiteral("Tipo"), 1000,
                                 QStringLiteral("Abono/Desconto"), QStringLiteral("Tipo: "));
  tipo.valueType = GridValueType::Integer;
  tipo.valueList.add(0, QStringLiteral("Abono"));
  tipo.valueList.add(1, QStringLiteral("Desconto"));
  tipo.noValueText = QStringLiteral("Desconto");
  auto valor = [](const char *k, const char *l, int largura) {
    GridColumn g = colunaGrelha(QString::fromLatin1(k), QString::fromUtf8(l), largura);
    g.valueType = GridValueType::Money;
    g.format = kFormatoValor;
    g.textAlignment = GridAlignment::Right;
    return g;
  };
  GridColumn id = colunaGrelha(QStringLiteral("IdLinhaRecibo"));
  id.visible = false;
  GridColumn desconto = colunaGrelha(QStringLiteral("TipoDescontoLinha"));
  desconto.visible = false;
  d.colunas = {id,
               colunaGrelha(QStringLiteral("CodRemLinha"), QStringLiteral("Código"), 900),
               colunaGrelha(QStringLiteral("DescRemLinha"), QStringLiteral("Designação"), 3000),
               tipo,
               valor("DiasRem", "Dias", 700),
               valor("HorasRem", "Horas", 700),
               valor("ValDiaRem", "Valor Unitário", 1000),
               valor("ValorRem", "Valor", 1100),
               valor("ValSujIRS", "I.R.S.", 900),
               valor("ValSujSS", "S.S.", 900),
               desconto};
  d.ordem = QStringLiteral("IdLinhaRecibo");
  d.soEmConsulta = false;
  d.imprimivel = true;
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE LINHAS DO RECIBO");
  return d;
}

} // namespace

QString DescricaoTipoDesconto(int tipo) {
  static const QStringList tipos{QStringLiteral("0 - Valor Fixo"), QStringLiteral("1 - % s/ Venc. Base"),
                                 QStringLiteral("2 - % s/ Valor Liquido"), QStringLiteral("3 - % s/ R.->Q.Sindical"),
                                 QStringLiteral("4 - V.Fixo->Q.Sindical")};
  return tipo >= 0 && tipo < tipos.size() ? tipos.at(tipo) : QString();
}

// --- The part -----------------------------------------------------------------

PainelRecibos::PainelRecibos(RecordWindow &w)
    : QObject(&w), m_w(w), m_custos(ClsAppContexto::atual().custos()), m_periodo(*Sessao::atual().relogio) {
  setObjectName(QStringLiteral("PainelRecibos"));
  m_periodo.setAdoCn(w.Ligacao());
  preparaCartao();
  preparaGrelhas();
  preparaHoras();
  CarregaMenuListagens();
}

namespace {
// The line grid that shows its lines on the grid.
const GrelhaLinhas *linhasDe(const LayoutGrid *g) {
  return g ? g->findChild<GrelhaLinhas *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
} // namespace

QVariant PainelRecibos::Celula(const LayoutGrid *g, int linha, int coluna) {
  const GrelhaLinhas *l = linhasDe(g);
  return l && linha >= 0 && linha < l->Quantas() ? l->Linha(linha).valor(chave(coluna)) : QVariant();
}

Money PainelRecibos::Valor(const LayoutGrid *g, int linha, int coluna) {
  const GrelhaLinhas *l = linhasDe(g);
  return l && linha >= 0 && linha < l->Quantas() ? l->Linha(linha).quantia(chave(coluna)) : Money();
}

bool PainelRecibos::LinhasAlteradas(int tipo) const {
  const GrelhaLinhas *g = tipo == 0 ? m_rem : tipo == 1 ? m_desc : nullptr;
  return g && g->Linhas().Alteradas();
}

bool PainelRecibos::direito() const {
  if (RegistoJanelas::factos().Autoriza(kDireitoRecibos))
    return true;
  aviso(RegistoJanelas::TextoSemPermissao(), 4);
  return false;
}

void PainelRecibos::aviso(const QString &texto, int tipo) const {
  CV2004RotinasBase::Mensagem(texto, m_titulo.isEmpty() ? kTitulo : m_titulo, tipo, 0, &m_w);
}

void PainelRecibos::preparaCartao() {
  QWidget *ficha = m_w.Ficha();
  if (auto *pastas = ficha->findChild<QTabWidget *>(QStringLiteral("EcrTab")))
    connect(pastas, &QTabWidget::currentChanged, this,
            [this] { QTimer::singleShot(0, &m_w, [this] { m_w.CresceParaPagina(); }); });
  auto *barra = new QWidget(ficha);
  barra->setObjectName(QStringLiteral("frOpEstado"));
  auto *h = new QHBoxLayout(barra);
  h->setContentsMargins(0, 0, 0, 0);
  m_lblEstado = new QLabel(barra);
  m_lblEstado->setObjectName(QStringLiteral("lblEstadoRecibo"));
  h->addWidget(m_lblEstado);
  m_lblTransferencia = new QLabel(barra);
  m_lblTransferencia->setObjectName(QStringLiteral("lblTransferencia"));
  h->addWidget(m_lblTransferencia);
  const char *opcoes[2] = {"Edita/Altera", "Encerra"};
  for (int i = 0; i < 2; ++i) {
    m_flagEstado[i] = new QRadioButton(QString::fromUtf8(opcoes[i]), barra);
    m_flagEstado[i]->setObjectName(QStringLiteral("EcrFlagEstado_%1").arg(i));
    h->addWidget(m_flagEstado[i]);
  }
  h->addStretch(1);
  const char *botoes[3] = {"Processa", "Anula", "Visualizar"};
  for (int i = 0; i < 3; ++i) {
    m_botaoOp[i] = new QPushButton(QString::fromUtf8(botoes[i]), barra);
    m_botaoOp[i]->setObjectName(QStringLiteral("BotaoOp_%1").arg(i));
    m_botaoOp[i]->setAutoDefault(false);
    h->addWidget(m_botaoOp[i]);
  }
  connect(m_botaoOp[0], &QPushButton::clicked, this, &PainelRecibos::ProcessaRecibo);
  connect(m_botaoOp[1], &QPushButton::clicked, this, [this] {
    if (direito() && AnulaProcessamento())
      releRecibo();
  });
  connect(m_botaoOp[2], &QPushButton::clicked, this, &PainelRecibos::ImprimeRecibo);
  connect(m_flagEstado[0], &QRadioButton::toggled, this, [this](bool on) {
    if (on && !m_aCarregar)
      MostraEstadoRecibo(m_estado);
  });
  // The current line's registration, on a line of its own under the bar:
  // the whole width for its date, user and date of change.
  m_lblDetalhes = new QLabel(ficha);
  m_lblDetalhes->setObjectName(QStringLiteral("lblDetalhes"));
  if (auto *v = qobject_cast<QBoxLayout *>(ficha->layout())) {
    v->insertWidget(0, barra);
    v->insertWidget(1, m_lblDetalhes);
  } else if (auto *g = qobject_cast<QGridLayout *>(ficha->layout())) {
    g->addWidget(barra, g->rowCount(), 0, 1, qMax(1, g->columnCount()));
    g->addWidget(m_lblDetalhes, g->rowCount(), 0, 1, qMax(1, g->columnCount()));
  }

  // The summary of the computed lines, under them.
  if (QWidget *pagina = ConstrutorFicha::Pagina(ficha, m_w.Config().ficha, 0)) {
    auto *quadro = new QGroupBox(QStringLiteral("Resumo"), pagina);
    quadro->setObjectName(QStringLiteral("FrResumo"));
    quadro->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *g = new QGridLayout(quadro);
    g->setVerticalSpacing(2);
    g->setContentsMargins(4, 2, 4, 2);
    const char *legendas[13] = {"Suj. S.S.",    "Suj. I.R.S.", "Não Suj. S.S.", "Não Suj. I.R.S.", "Não Sujeito",
                                "Remunerações", "Descontos",   "Não Oficiais",  "Seg. Social",     "I.R.S.",
                                "I.V.A.",       "Cartão Ref.", "A Receber"};
    // Each caption over its box, five to a row; a box as wide as the
    // largest amount a slip shows ("9.999.999,99").
    constexpr int porLinha = 5;
    for (int i = 0; i < 13; ++i) {
      g->addWidget(new QLabel(QString::fromUtf8(legendas[i]), quadro), i / porLinha * 2, i % porLinha);
      m_resumo[i] = new QLineEdit(quadro);
      m_resumo[i]->setObjectName(QStringLiteral("ecrResumo_%1").arg(i));
      m_resumo[i]->setReadOnly(true);
      m_resumo[i]->setAlignment(Qt::AlignRight);
      m_resumo[i]->setMinimumWidth(m_resumo[i]->fontMetrics().horizontalAdvance(QStringLiteral("9.999.999,99")) + 12);
      g->addWidget(m_resumo[i], i / porLinha * 2 + 1, i % porLinha);
    }
    if (auto *v = qobject_cast<QBoxLayout *>(pagina->layout()))
      v->addWidget(quadro);
    else if (auto *gl = qobject_cast<QGridLayout *>(pagina->layout()))
      gl->addWidget(quadro, gl->rowCount(), 0, 1, qMax(1, gl->columnCount()));
    else
      (new QVBoxLayout(pagina))->addWidget(quadro);
  }
}

namespace {
// The days and hours of the slip's period, as the pay run recorded them: row
// caption, the days box (index of EcrNumDia and its column) and the hours box
// (index of EcrNumHora and its column); -1 where the row has none.
struct LinhaHoras {
  const char *legenda;
  int dia;
  const char *colunaDia;
  int hora;
  const char *colunaHora;
};
const LinhaHoras kHorasEsquerda[] = {{" Período (Inc. FS + Feriados)", 0, "DiasPeriodo", 0, "HorasPeriodo"},
                                     {" Por Dia", -1, "", 1, "HorasDiaPessoa"},
                                     {" Na Semana", 4, "DiasSemanaPessoa", 5, "HorasSemanaPessoa"},
                                     {" Subsídio de Refeição", 8, "DiasSubRefeicao", -1, ""},
                                     {" Assiduidade", 9, "AssidDia", -1, ""},
                                     {" Nº de Dias para a S.Social ", 7, "DiasSS", -1, ""}};
const LinhaHoras kHorasDireita[] = {
    {" Potencial Máximo Trabalho", 3, "DiasPeriodoUtil", 4, "HorasPeriodoUtil"},
    {" Tempo de Trabalho Efectivo", 1, "DiasPeriodoEfectivo", 2, "HorasPeriodoEfectivo"},
    {" Dias Completos Trabalhados", 5, "DiasPeriodoRelativo", -1, ""},
    {" Faltas Justificadas", 6, "DiasFaltaJust", 7, "HorasFaltaJust"},
    {" Faltas não Descontadas", 10, "DiasProcessa", 9, "HorasProcessa"},
    {" Faltas Injustificadas", 2, "DiasFaltaInjust", 3, "HorasFaltaInjust"},
    {" Férias", 12, "DiasFerias", 11, "HorasFerias"},
    {" Nº Máximo Dias", -1, "", 13, "DiasMes"},
    {" Nº Dias S.Social", -1, "", 12, "DiasSS"}};
// Filled like the others but never shown.
const LinhaHoras kHorasOcultas[] = {{"", 11, "TotalDiasFInj", 6, "HorasPeriodoRelativo"},
                                    {"", -1, "", 10, "TotalHorasFInj"},
                                    {"", -1, "", 8, "HorasDescontar"}};
} // namespace

void PainelRecibos::preparaHoras() {
  const FichaDeclarada &f = m_w.Config().ficha;
  QWidget *pagina = ConstrutorFicha::Pagina(m_w.Ficha(), f, int(f.pastas.indexOf(PastaFuncionario)));
  if (!pagina)
    return;
  auto *quadro = new QGroupBox(QStringLiteral("Horas/Dias"), pagina);
  quadro->setObjectName(QStringLiteral("FrHorasDias"));
  quadro->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto *g = new QGridLayout(quadro);
  g->setVerticalSpacing(1);
  g->setContentsMargins(4, 2, 4, 2);
  const auto caixa = [&](const char *prefixo, int indice, const char *coluna) {
    auto *e = new QLineEdit(quadro);
    e->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(prefixo)).arg(indice));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(60);
    m_horas << CaixaHoras{e, QString::fromLatin1(coluna)};
    return e;
  };
  const auto bloco = [&](const LinhaHoras *linhas, int n, int coluna0, int linha0 = 0) {
    if (linha0 == 0) {
      g->addWidget(new QLabel(QStringLiteral("Dias"), quadro), 0, coluna0 + 1, Qt::AlignCenter);
      g->addWidget(new QLabel(QStringLiteral("Horas"), quadro), 0, coluna0 + 2, Qt::AlignCenter);
    }
    for (int i = 0; i < n; ++i) {
      const LinhaHoras &l = linhas[i];
      g->addWidget(new QLabel(QString::fromUtf8(l.legenda), quadro), linha0 + i + 1, coluna0);
      if (l.dia >= 0)
        g->addWidget(caixa("EcrNumDia", l.dia, l.colunaDia), linha0 + i + 1, coluna0 + 1);
      if (l.hora >= 0)
        g->addWidget(caixa("EcrNumHora", l.hora, l.colunaHora), linha0 + i + 1, coluna0 + 2);
    }
  };
  bloco(kHorasEsquerda, int(std::size(kHorasEsquerda)), 0);
  bloco(kHorasDireita, int(std::size(kHorasDireita)), 0, int(std::size(kHorasEsquerda)));
  for (const LinhaHoras &l : kHorasOcultas) {
    if (l.dia >= 0)
      caixa("EcrNumDia", l.dia, l.colunaDia)->setVisible(false);
    if (l.hora >= 0)
      caixa("EcrNumHora", l.hora, l.colunaHora)->setVisible(false);
  }
  // The frame stands at the right of the copied data, over the page's
  // height; the page's rows sit close, so that it shows whole at 1 024 x 768.
  if (auto *gl = qobject_cast<QGridLayout *>(pagina->layout())) {
    gl->setContentsMargins(2, 0, 2, 0);
    gl->setVerticalSpacing(2);
    ConstrutorFicha::ValoresCompactos(pagina);
    gl->addWidget(quadro, 0, gl->columnCount(), gl->rowCount(), 1, Qt::AlignTop);
  } else if (auto *v = qobject_cast<QBoxLayout *>(pagina->layout())) {
    v->addWidget(quadro);
  } else {
    (new QVBoxLayout(pagina))->addWidget(quadro);
  }
}

void PainelRecibos::MostraHorasRecibo(int idRecibo) {
  QSqlQuery q;
  const bool leu =
      idRecibo > 0 && m_w.Ligacao() &&
      m_w.Ligacao()->query(q,
                           QStringLiteral("SELECT HR.*, (CASE R.DiasMes WHEN 0 THEN F.DiasMensaisFunc ELSE R.DiasMes "
                                          "END - HR.DiasDescontar) AS DiasSS, R.DiasMes, R.HorasMes FROM (HorasRecibo "
                                          "AS HR INNER JOIN Recibos AS R ON HR.IdRecibo = R.IdRecibo) INNER JOIN "
                                          "Funcionario AS F ON R.IdPessoa = F.IdPessoa WHERE HR.IdRecibo = ?"),
                           {idRecibo}) &&
      q.next();
  const QSqlRecord r = leu ? q.record() : QSqlRecord();
  for (const CaixaHoras &c : m_horas) {
    Money v;
    if (leu)
      for (int i = 0; i < r.count(); ++i)
        if (r.fieldName(i).compare(c.coluna, Qt::CaseInsensitive) == 0) {
          v = r.value(i).isNull() ? Money() : Money::fromVariant(r.value(i));
          break;
        }
    c.caixa->setText(CV2004RotinasBase::FormataNumero(v, kFormatoValor));
  }
}

namespace {
// The blank lines an input grid shows under its lines: as many as its window has room for.
int linhasVisiveis(const GrelhaLinhas *g) {
  return g ? g->Grelha()->tableView()->viewport()->height() / 20 : 0;
}
} // namespace

// What the two input grids share: a blank line last, as many more as the grid
// has room for, Insert after the last line and a Delete that keeps the count,
// the user and day of a change stamped only when the line's code changes, new
// and changed lines drawn on the back colours of their style.
// The lines change only while the slip is open to edit (its state flag
// "Edita/Altera", read as it stands at each question); only then does
// its save rewrite a kind whose lines changed.
static void linhasDoRecibo(GrelhaLinhas::Declaracao &d, int id, int codigo, int utilizador, int data, int linha,
                           QRadioButton *const &editar) {
  d.aberta = [&editar] { return editar && editar->isChecked(); };
  d.chave = chave(codigo);
  d.numero = chave(linha);
  d.colunaUtilizador = chave(utilizador);
  d.colunaData = chave(data);
  d.carimbaEm = {chave(id)};
  d.linhaEmBranco = true;
  d.insereAposUltima = true;
  d.removeMantemQuantas = true;
  d.estilos.insert(QStringLiteral("UPDATELIN"), {QPalette::ToolTipBase, std::nullopt});
  d.estilos.insert(QStringLiteral("INSERTLIN"), {QPalette::Midlight, std::nullopt});
}

GrelhaLinhas::Declaracao PainelRecibos::declaracaoRemuneracoes() {
  GrelhaLinhas::Declaracao d;
  d.nome = QStringLiteral("Remuneracoes");
  d.colunas = colunasRemuneracao();
  for (ColunaLinha &c : d.colunas)
    if (c.editor != GridEditKind::None) {
      const int k = c.coluna.toInt();
      c.editavelQuando = [this, k](const LinhaGrelha &l) {
        return podeEditarRemuneracao(l.valor(chave(RIdLinha)).toLongLong() > 0, k);
      };
    }
  linhasDoRecibo(d, RIdCodigo, RCodigo, RUtilizador, RData, RLinha, m_flagEstado[0]);
  d.aceita = [this](GrelhaLinhas &g, int linha, const QString &c, QVariant &valor, QString &) {
    if (!aceitaRemuneracao(g, linha, c.toInt(), valor))
      return false;
    valor = g.Linha(linha).valor(c);
    return true;
  };
  d.lista = [this](const QString &c) -> std::optional<QStringList> {
    if (c != chave(RCodigo) && c != chave(RDesignacao))
      return std::nullopt;
    QStringList itens;
    for (const CodigoLista &l : m_codRem)
      itens << (c == chave(RCodigo) ? l.codigo : l.descricao);
    return itens;
  };
  // No line is opened where nothing of a new line could be typed.
  d.podeInserir = [this](GrelhaLinhas &) { return m_idRecibo > 0 && podeEditarRemuneracao(false, RCodigo); };
  d.podeRemover = [this](GrelhaLinhas &g, int linha) { return podeRemover(g, linha); };
  d.minimo = [this] { return linhasVisiveis(m_rem); };
  return d;
}

GrelhaLinhas::Declaracao PainelRecibos::declaracaoDescontos() {
  GrelhaLinhas::Declaracao d;
  d.nome = QStringLiteral("Descontos");
  d.colunas = colunasDesconto();
  for (ColunaLinha &c : d.colunas)
    if (c.editor != GridEditKind::None) {
      const int k = c.coluna.toInt();
      c.editavelQuando = [this, k](const LinhaGrelha &l) { return podeEditarDesconto(l, k); };
    }
  linhasDoRecibo(d, DId, DCodigo, DUtilizador, DData, DLinha, m_flagEstado[0]);
  d.aceita = [this](GrelhaLinhas &g, int linha, const QString &c, QVariant &valor, QString &) {
    if (!aceitaDesconto(g, linha, c.toInt(), valor))
      return false;
    valor = g.Linha(linha).valor(c);
    return true;
  };
  d.lista = [this](const QString &c) -> std::optional<QStringList> {
    if (c != chave(DCodigo) && c != chave(DDesignacao))
      return std::nullopt;
    QStringList itens;
    for (const CodigoLista &l : m_codDesc)
      itens << (c == chave(DCodigo) ? l.codigo : l.descricao);
    return itens;
  };
  d.podeInserir = [this](GrelhaLinhas &) { return podeEditarDesconto(LinhaGrelha(), DCodigo); };
  d.podeRemover = [this](GrelhaLinhas &g, int linha) { return podeRemover(g, linha); };
  d.minimo = [this] { return linhasVisiveis(m_desc); };
  return d;
}

void PainelRecibos::preparaGrelhas() {
  const FichaDeclarada &f = m_w.Config().ficha;
  for (int k = 0; k < 2; ++k) {
    QWidget *pagina =
        ConstrutorFicha::Pagina(m_w.Ficha(), f, int(f.pastas.indexOf(k == 0 ? PastaRemuneracoes : PastaDescontos)));
    if (!pagina)
      continue;
    auto *l = GrelhaLinhas::NaPagina(pagina, QStringLiteral("GridDetalhes_%1").arg(k + 1),
                                     k == 0 ? declaracaoRemuneracoes() : declaracaoDescontos());
    LayoutGrid *g = l->Grelha();
    l->Liga(m_w, kTitulo);
    l->aLista = [this] { SaiParaLista(); };
    connect(l, &GrelhaLinhas::alteradas, this, [this, l] { EscreveEstadoLinha(l); });
    connect(l, &GrelhaLinhas::focada, this, [this, l] { EscreveEstadoLinha(l); });
    connect(g, &LayoutGrid::currentRowChanged, this, [this, l] { EscreveEstadoLinha(l); });
    (k == 0 ? m_rem : m_desc) = l;
  }
  // The status line keeps its text until a line of an input grid is entered again.
}

void PainelRecibos::MudaPeriodo(int numero, bool anual) {
  if (anual) {
    m_periodo.DadosAnuais(QString::number(ConfigBase::instancia().Ano()));
    m_periodo.setNumero(0);
    m_w.DefineCondicao(QStringLiteral("NumPeriodo <> -1"), {});
  } else {
    if (!m_periodo.LoadPeriodo(numero))
      m_periodo.setNumero(numero);
    m_w.DefineCondicao(QStringLiteral("NumPeriodo = ?"), {m_periodo.Numero()});
  }
  const QString inicio = m_periodo.DataInicial().toString(QStringLiteral("dd-MM-yyyy"));
  const QString fim = m_periodo.DataFinal().toString(QStringLiteral("dd-MM-yyyy"));
  const QString desc = m_periodo.DESCRICAO().trimmed();
  if (anual) {
    m_titulo = QStringLiteral("Recibos : %1 [De %2 a %3]").arg(desc, inicio, fim);
    m_w.DefineTitulos(QStringLiteral("Lista de Recibos : %1\nDe %2 a %3").arg(desc, inicio, fim),
                      QStringLiteral("%1\nDe %2 a %3").arg(desc, inicio, fim));
  } else {
    const QString n = QString::number(m_periodo.Numero());
    m_titulo = QStringLiteral("Recibos : %1 - %2 [De %3 a %4]").arg(n, desc, inicio, fim);
    m_w.DefineTitulos(QStringLiteral("Lista de Recibos : %1 - %2\nDe %3 a %4").arg(n, desc, inicio, fim),
                      QStringLiteral("Período : %1 - %2\nDe %3 a %4").arg(n, desc, inicio, fim));
  }
  m_w.setWindowTitle(m_titulo);
}

void PainelRecibos::MostraRecibo(const QSqlRecord *linha) {
  m_aCarregar = true;
  m_idRecibo = linha ? linha->value(QStringLiteral("IdRecibo")).toInt() : 0;
  m_numRecibo = linha ? linha->value(QStringLiteral("NumRecibo")).toInt() : 0;
  m_estado = linha ? linha->value(QStringLiteral("EstadoRecibo")).toInt() : 0;
  // A slip a net-pay transfer holds says so.
  m_lblTransferencia->setText(linha && linha->value(QStringLiteral("ExportRec")).toInt() != 0
                                  ? QStringLiteral("JÁ EM FICHEIRO DE TRANSFERÊNCIA")
                                  : QString());
  if (m_idRecibo > 0 && m_w.Ligacao())
    m_calculo.CarregaProcessarRecibo(m_idRecibo, *m_w.Ligacao());
  m_flagEstado[m_estado == TiposRecibo::Fechado ? 1 : 0]->setChecked(true);
  MostraHorasRecibo(m_idRecibo);
  carregaCodigos();
  CarregaLinhasRemuneracao();
  CarregaLinhasDesconto();
  CarregaResumo();
  m_aCarregar = false;
  MostraEstadoRecibo(m_estado);
}

void PainelRecibos::MostraEstadoRecibo(int estado) {
  static const char *textos[3] = {"Aberto", "Processado", "Encerrado"};
  m_lblEstado->setText(m_idRecibo > 0 && estado >= 0 && estado <= 2 ? QString::fromUtf8(textos[estado]) : QString());
  const bool operacional = m_periodo.Operacional() && m_idRecibo > 0;
  m_botaoOp[0]->setEnabled(operacional && estado == TiposRecibo::Aberto);
  m_botaoOp[1]->setEnabled(operacional && estado == TiposRecibo::Processado);
  for (QRadioButton *r : m_flagEstado)
    r->setEnabled(operacional && estado != TiposRecibo::Fechado);
  m_botaoOp[2]->setEnabled(estado == TiposRecibo::Processado || (estado == TiposRecibo::Fechado && m_w.Detalhe(0) &&
                                                                 m_w.Detalhe(0)->Grelha()->rowCount() > 0));
  // A closed slip keeps its date.
  if (auto *data = m_w.findChild<QWidget *>(QStringLiteral("EcrData_0")))
    data->setEnabled(estado != TiposRecibo::Fechado);
  // In the bar's own item, so that every redrawing of the bar keeps it.
  if (ButtonBar *b = m_w.Barra())
    b->setItemCaption(QStringLiteral("FICHA"), QStringLiteral("ENCERRA"),
                      estado == TiposRecibo::Fechado ? QStringLiteral("Editar/Alterar Recibo")
                                                     : QStringLiteral("Encerrar Recibo"));
}

void PainelRecibos::carregaCodigos() {
  m_codRem.clear();
  m_codDesc.clear();
  if (!m_w.Ligacao())
    return;
  QSqlQuery q;
  if (!m_w.Ligacao()->query(q, QStringLiteral("SELECT IdCodRem, CodRem, DescCodRem, VALBASE, ValorRem, VALREF, "
                                              "DivisorRem, VALUNIT, Coeficiente, TipoCodRem FROM CodRemuneracoes "
                                              "WHERE TipoCodRem IN (0, 1) ORDER BY CodRem")))
    return;
  while (q.next()) {
    CodigoLista c;
    c.id = q.value(0).toInt();
    c.codigo = q.value(1).toString().trimmed();
    c.descricao = q.value(2).toString().trimmed();
    c.valBase = q.value(3).toInt();
    c.valor = Money::fromVariant(q.value(4));
    c.valRef = q.value(5).toInt();
    c.divisor = Money::fromVariant(q.value(6));
    c.valUnit = q.value(7).toInt();
    c.coeficiente = Money::fromVariant(q.value(8));
    (q.value(9).toInt() == 0 ? m_codRem : m_codDesc) << c;
  }
}

void PainelRecibos::CarregaLinhasRemuneracao() {
  QVector<QVariantMap> lidas;
  QSqlQuery q;
  if (m_idRecibo > 0 && m_w.Ligacao() &&
      m_w.Ligacao()->query(
          q,
          QStringLiteral(
              "SELECT BASEREM.NegRem, BASEREM.IdRemRecRecl, BASEREM.IdRecibo, BASEREM.NumRecibo, BASEREM.CodPessoa, "
              "BASEREM.IdCodRem, BASEREM.IdPessoa, BASECOD.CodRem, BASECOD.DescCodRem, BASECOD.Coeficiente AS "
              "CoefRem, BASECOD.ValorRem AS ValorCOD, BASEREM.NumLinhaRem, BASEREM.TipoRem, BASEREM.VALBASE, "
              "BASEREM.VALUNIT, BASEREM.VALREF, BASEREM.QtDias, BASEREM.QTHoras, BASEREM.ValorUnit, "
              "BASECOD.DivisorRem, BASEREM.ValorEfectivo, BASEREM.Coeficiente, BASEREM.Registo, "
              "BASEREM.ControloUser, BASEREM.ControloData FROM RemReciboRecl AS BASEREM LEFT JOIN CodRemuneracoes "
              "AS BASECOD ON BASECOD.IdCodRem = BASEREM.IdCodRem WHERE BASEREM.IdRecibo = ? AND TipoCodRem = 0 "
              "ORDER BY NumLinhaRem, IdRemRecRecl"),
          {m_idRecibo})) {
    while (q.next()) {
      const QSqlRecord r = q.record();
      const auto v = [&](const char *c) { return r.value(QString::fromLatin1(c)); };
      QVariantMap l;
      l[chave(RIdLinha)] = v("IdRemRecRecl");
      l[chave(RIdRecibo)] = v("IdRecibo");
      l[chave(RNumRecibo)] = v("NumRecibo");
      l[chave(RIdPessoa)] = v("IdPessoa");
      l[chave(RCodPessoa)] = v("CodPessoa").toString().trimmed();
      l[chave(RIdCodigo)] = v("IdCodRem");
      l[chave(RCodigo)] = v("CodRem").toString().trimmed();
      l[chave(RDesignacao)] = v("DescCodRem").toString().trimmed();
      l[chave(RTipo)] = v("TipoRem");
      l[chave(RValBase)] = v("VALBASE");
      l[chave(RValUnit)] = v("VALUNIT");
      l[chave(RValRef)] = v("VALREF").toInt();
      l[chave(RUnidade)] = CV2004RotinasQvt::NomeModoQuantidade(v("VALREF").toInt());
      l[chave(RCoeficiente)] = QVariant::fromValue(Money::fromVariant(v("Coeficiente")));
      l[chave(RDias)] = QVariant::fromValue(Money::fromVariant(v("QtDias")));
      l[chave(RHoras)] = QVariant::fromValue(Money::fromVariant(v("QTHoras")));
      l[chave(RUnitario)] = QVariant::fromValue(Money::fromVariant(v("ValorUnit")));
      l[chave(RDescontar)] = v("NegRem").toInt() == 1;
      l[chave(RGlobal)] = QVariant::fromValue(Money::fromVariant(v("ValorEfectivo")));
      l[chave(RRegisto)] = v("Registo");
      l[chave(RUtilizador)] = v("ControloUser").toString().trimmed();
      l[chave(RData)] = v("ControloData");
      l[chave(REst)] = 1;
      // Quantities counted in hours are entered in "Horas".
      clsCalculo c;
      c.setUnidadeBase(v("VALBASE").toInt());
      c.setUnidadeDivisor(v("VALUNIT").toInt());
      c.setUnidadeFactor(v("VALREF").toInt());
      c.setValorFixo(Money::fromVariant(v("ValorCOD")));
      c.setCoeficiente(Money::fromVariant(v("CoefRem")));
      c.setQuantidade(Money::fromInt(1));
      c.setNumeroDias(Money::fromVariant(v("DivisorRem")));
      c.setNumeroHoras(Money::fromVariant(v("DivisorRem")));
      c.CalculaRemuneracao();
      l[chave(REditHoras)] = c.UnidadeHoras() ? 1 : 0;
      l[chave(REditDias)] = c.UnidadeHoras() ? 0 : 1;
      lidas << l;
    }
  }
  m_rem->Carrega(lidas);
}

void PainelRecibos::CarregaLinhasDesconto() {
  QVector<QVariantMap> lidas;
  QSqlQuery q;
  if (m_idRecibo > 0 && m_w.Ligacao() &&
      m_w.Ligacao()->query(
          q,
          QStringLiteral("SELECT BASEREM.IdCodRem, BASECOD.CodRem, BASECOD.DescCodRem, BASEREM.VALBASE, "
                         "BASEREM.QtDias, BASEREM.ValorEfectivo, BASEREM.Coeficiente, BASEREM.Registo, "
                         "BASEREM.ControloUser, BASEREM.ControloData FROM RemReciboRecl AS BASEREM LEFT JOIN "
                         "CodRemuneracoes AS BASECOD ON BASECOD.IdCodRem = BASEREM.IdCodRem WHERE "
                         "BASEREM.IdRecibo = ? AND TipoCodRem = 1 ORDER BY NumLinhaRem, IdRemRecRecl"),
          {m_idRecibo})) {
    while (q.next()) {
      const int tipo = q.value(3).toInt();
      QVariantMap l;
      l[chave(DId)] = q.value(0);
      l[chave(DCodigo)] = q.value(1).toString().trimmed();
      l[chave(DDesignacao)] = q.value(2).toString().trimmed();
      l[chave(DValor)] = QVariant::fromValue(Money::fromVariant(q.value(5)));
      l[chave(DTipo)] = DescricaoTipoDesconto(tipo);
      l[chave(DQuantidade)] = tipo;
      l[chave(DPercentagem)] = QVariant::fromValue(Money::fromVariant(q.value(4)));
      Money factor;
      if (tipo == 0) {
        factor = Money::fromVariant(q.value(6));
        if (factor <= Money())
          factor = Money::fromInt(1);
      }
      l[chave(DFactor)] = QVariant::fromValue(factor);
      l[chave(DRegisto)] = q.value(7);
      l[chave(DUtilizador)] = q.value(8).toString().trimmed();
      l[chave(DData)] = q.value(9);
      l[chave(DEst)] = 1;
      lidas << l;
    }
  }
  m_desc->Carrega(lidas);
}

void PainelRecibos::CarregaResumo() {
  for (QLineEdit *e : m_resumo)
    e->setText(CV2004RotinasBase::FormataNumero(Money(), kFormatoValor));
  QSqlQuery q;
  if (m_idRecibo <= 0 || !m_w.Ligacao() ||
      !m_w.Ligacao()->query(q,
                            QStringLiteral("SELECT TSujSS, TSujIRS, TNaoSujSS, TNaoSujIRS, TNaoSujNada, TAbonos, "
                                           "TDescontos, TotalNaoOficial, TotalSSPessoa, TotalIRS, TotalIVA, ValorCCRef "
                                           "FROM ResumoRecibo WHERE IdRecibo = ?"),
                            {m_idRecibo}) ||
      !q.next())
    return;
  const auto texto = [](Money m) { return CV2004RotinasBase::FormataNumero(m, kFormatoValor); };
  for (int i = 0; i < 12; ++i)
    m_resumo[i]->setText(texto(Money::fromVariant(q.value(i))));
  const Money receber = Money::fromVariant(q.value(5)) - Money::fromVariant(q.value(6)) -
                        Money::fromVariant(q.value(7)) + Money::fromVariant(q.value(10)) -
                        Money::fromVariant(q.value(11));
  m_resumo[12]->setText(texto(receber));
}

void PainelRecibos::Entrega(RegistoDados &r) const {
  if (m_rem)
    m_rem->Entrega(r);
  if (m_desc)
    m_desc->Entrega(r);
}

void PainelRecibos::Gravado() {
  // Both kinds are read back: a kind rewritten is never rewritten again from
  // an emptied buffer.
  const QSqlRecord r = m_w.Ligacao() ? linhaDoRecibo(*m_w.Ligacao(), m_idRecibo) : QSqlRecord();
  MostraRecibo(r.isEmpty() ? nullptr : &r);
}

void PainelRecibos::releRecibo() {
  m_w.RelerRegistoActual();
  m_w.CarregaLista(false);
}

// --- Editing rules and checks -----------------------------------------------------

bool PainelRecibos::PodeEditarRemuneracao(int linha, int coluna) const {
  return podeEditarRemuneracao(Celula(GrelhaRemuneracoes(), linha, RIdLinha).toLongLong() > 0, coluna);
}

bool PainelRecibos::podeEditarRemuneracao(bool guardada, int coluna) const {
  if (m_idRecibo <= 0 || !m_flagEstado[0]->isChecked() || m_estado == TiposRecibo::Fechado)
    return false;
  if (coluna == RUnidade) // worked out from the code, never typed
    return false;
  // With cost-centre reclassification the slip's pay lines are those of its
  // reclassified slip: only the global value of a stored line may be set
  // here, anything else would leave the two slips disagreeing.
  if (!guardada)
    return !m_custos;
  // A stored line keeps the coefficient it was given.
  if (coluna == RCoeficiente)
    return false;
  return coluna == RGlobal || !m_custos;
}

bool PainelRecibos::PodeEditarDesconto(int linha, int coluna) const {
  return m_desc && linha >= 0 && linha < m_desc->Quantas() && podeEditarDesconto(m_desc->Linha(linha), coluna);
}

bool PainelRecibos::podeEditarDesconto(const LinhaGrelha &l, int coluna) const {
  if (m_idRecibo <= 0 || !m_flagEstado[0]->isChecked() || m_estado != TiposRecibo::Aberto)
    return false;
  const bool comCodigo = l.inteiro(chave(DId)) != 0;
  if (coluna > DDesignacao && !comCodigo)
    return false;
  const int tipo = l.inteiro(chave(DQuantidade));
  if (coluna == DPercentagem)
    return tipo >= 1 && tipo <= 3;
  if (coluna == DFactor || coluna == DValor)
    return tipo < 1 || tipo > 3;
  return true;
}

bool PainelRecibos::linhaComCodigoRepetido(const GrelhaLinhas &g, int colunaId, int linha, int id) {
  for (int r = 0; r < g.Quantas(); ++r)
    if (r != linha && g.Linha(r).inteiro(chave(colunaId)) == id)
      return true;
  return false;
}

namespace {
// A registration cell as the grid shows it: dates "dd-MM-yyyy", the rest trimmed.
QString textoRegisto(const QVariant &v) {
  if (v.metaType() == QMetaType::fromType<QDate>() || v.metaType() == QMetaType::fromType<QDateTime>())
    return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
  const QString t = v.toString().trimmed();
  const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
  return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : t;
}
} // namespace

void PainelRecibos::EscreveEstadoLinha(const GrelhaLinhas *g) {
  if (!g || (g != m_rem && g != m_desc))
    return;
  const bool rem = g == m_rem;
  const int linha = g->Actual();
  if (linha < 0 || g->Linhas().Vazia(linha)) {
    m_lblDetalhes->clear();
    return;
  }
  const LinhaGrelha &l = g->Linha(linha);
  const auto cel = [&](int c) { return textoRegisto(l.valor(chave(c))); };
  m_lblDetalhes->setText(
      rem ? QStringLiteral("Registo : %1 [%2, %3]").arg(cel(RRegisto), cel(RUtilizador), cel(RData))
          : QStringLiteral("Desconto - Registo : %1 [%2, %3]").arg(cel(DRegisto), cel(DUtilizador), cel(DData)));
}

void PainelRecibos::SaiParaLista() {
  const QPushButton *gravar = m_w.Botao(0);
  if ((gravar && gravar->isEnabled()) || m_w.DadosAlterados() || m_w.CodigoAlterado() || m_w.MudarCodigo()) {
    if (!CV2004RotinasBase::Mensagem(QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"),
                                     m_titulo, 3, 0, &m_w))
      return;
  }
  m_w.MudaEcra();
}

void PainelRecibos::CarregaMenuListagens() {
  DbConnection *cn = m_w.Ligacao();
  ButtonBar *barra = m_w.Barra();
  if (!cn || !barra || !cn->tableExists(QStringLiteral("Listagens")))
    return;
  // Form 3: the listings of the pay-slip window, for every user or given to this one.
  const bool porUtilizador = cn->tableExists(QStringLiteral("UserLista"));
  QSqlQuery q;
  if (!cn->query(q,
                 QStringLiteral("SELECT NomeMenuListagem, NumListagem FROM Listagens WHERE FormListagem = 3 AND "
                                "(TodosListagem = 1%1) ORDER BY NumListagem")
                     .arg(porUtilizador ? QStringLiteral(" OR NumListagem IN (SELECT NumListagem FROM UserLista "
                                                         "WHERE CodUser = ?)")
                                        : QString()),
                 porUtilizador ? QVariantList{cls2004UserGab::atual().Codigo()} : QVariantList{}))
    return;
  int n = 0;
  while (q.next()) {
    if (n == 0)
      barra->addGroup(QStringLiteral("CFGMAPA"), QStringLiteral("Listagens"));
    ++n;
    barra->addItem(QStringLiteral("CFGMAPA"), QStringLiteral("CFG%1").arg(n), q.value(0).toString().trimmed(),
                   q.value(1).toInt(), QStringLiteral("VERCFG"));
  }
  if (n > 0)
    connect(barra, &ButtonBar::itemClicked, this, [this](const QString &, const ButtonBarItem &item) {
      if (item.key.left(3).toUpper() == QLatin1String("CFG"))
        ExecutaListagem(item.tag);
    });
}

void PainelRecibos::ExecutaListagem(int numero) {
  TabelaReferencia::ActivaListagem(numero, &m_w, QStringLiteral("Corvalume - Zeruvido de Informação Lda"),
                                   QStringLiteral("Importar/Configurar as Listagem Nº%1").arg(numero));
}

void PainelRecibos::valorizaLinha(int linha, const CodigoLista &c) {
  m_calculo.setUnidadeBase(c.valBase);
  m_calculo.setUnidadeDivisor(c.valUnit);
  m_calculo.setUnidadeFactor(c.valRef);
  m_calculo.setValorFixo(c.valor);
  m_calculo.setCoeficiente(Money::fromInt(100));
  m_calculo.setQuantidade(Money::fromInt(1));
  m_calculo.setNumeroDias(c.divisor);
  m_calculo.setNumeroHoras(c.divisor);
  m_calculo.CalculaRemuneracao();
  // A code counted by a quantity of its own is one unit of it, as the pay run
  // values it.
  Money quantidade = m_calculo.Quantidade();
  if (c.valRef == 0 && quantidade.isZero())
    quantidade = Money::fromInt(1);
  const auto poe = [&](int coluna, const QVariant &v) { m_rem->Poe(linha, chave(coluna), v); };
  poe(RDesignacao, c.descricao);
  poe(RCodigo, c.codigo);
  poe(RIdCodigo, c.id);
  poe(RValBase, c.valBase);
  poe(RValUnit, c.valUnit);
  poe(RValRef, c.valRef);
  poe(RCoeficiente, QVariant::fromValue(c.coeficiente));
  poe(RUnitario, QVariant::fromValue(m_calculo.ValorUnitario()));
  poe(RUnidade, CV2004RotinasQvt::NomeModoQuantidade(c.valRef));
  const bool horas = m_calculo.UnidadeHoras();
  poe(REditDias, horas ? 0 : 1);
  poe(REditHoras, horas ? 1 : 0);
  poe(RDias, QVariant::fromValue(horas ? Money() : quantidade));
  poe(RHoras, QVariant::fromValue(horas ? quantidade : Money()));
  const Money global = m_calculo.ValorUnitario()
                           .multiply(quantidade)
                           .rounded(ConfigBase::instancia().CasasDecimais(), Money::Rounding::HalfEven);
  poe(RGlobal, QVariant::fromValue(global));
}

void PainelRecibos::recalculaGlobal(int linha) {
  const LinhaGrelha &l = m_rem->Linha(linha);
  Money quantidade = l.quantia(chave(RDias));
  if (quantidade <= Money())
    quantidade = l.quantia(chave(RHoras));
  if (quantidade <= Money())
    quantidade = Money::fromInt(1);
  const Money global = quantidade.multiply(l.quantia(chave(RUnitario)));
  m_rem->Poe(linha, chave(RGlobal), QVariant::fromValue(global));
}

const PainelRecibos::CodigoLista *PainelRecibos::procuraCodigo(const QVector<CodigoLista> &lista, bool porCodigo,
                                                               const QString &texto) {
  for (const CodigoLista &c : lista)
    if ((porCodigo ? c.codigo : c.descricao).compare(texto, Qt::CaseInsensitive) == 0)
      return &c;
  return nullptr;
}

bool PainelRecibos::aceitaRemuneracao(GrelhaLinhas &g, int linha, int coluna, const QVariant &valor) {
  if (!PodeEditarRemuneracao(linha, coluna))
    return false;
  const auto cel = [&](int c) { return g.Linha(linha).valor(chave(c)); };
  const auto segue = [&](int c) { g.Segue(linha, chave(c)); };
  const bool guardada = cel(REst).toInt() == 1;
  const QString onde = QStringLiteral("Recibo n.º %1, linha %2 das remunerações").arg(m_numRecibo).arg(linha + 1);
  if (coluna == RDescontar) { // ticked in place: a change of pay like any other
    if (cel(RIdCodigo).toInt() <= 0)
      return false;
    if (m_estado == TiposRecibo::Processado && !AnulaProcessamento())
      return false;
    g.Poe(linha, chave(RDescontar), valor.toBool());
    return true;
  }
  if (coluna == RCodigo || coluna == RDesignacao) {
    const QString texto = valor.toString().trimmed();
    const QString antes = cel(coluna).toString().trimmed();
    // A code leads to the days; an empty one to the other identifying column.
    segue(texto.isEmpty() ? (coluna == RCodigo ? int(RDesignacao) : int(RCodigo)) : int(RDias));
    if (texto == antes)
      return true;
    if (texto.isEmpty()) {
      if (m_estado == TiposRecibo::Processado && !AnulaProcessamento())
        return false;
      for (int c = 1; c < RLinha; ++c)
        g.Poe(linha, chave(c), QVariant());
      return true;
    }
    const CodigoLista *achado = procuraCodigo(m_codRem, coluna == RCodigo, texto);
    if (!achado) {
      aviso(coluna == RCodigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Registo Inválido."));
      return false;
    }
    const int antigo = cel(RIdCodigo).toInt();
    if (achado->id == antigo)
      return true;
    if (linhaComCodigoRepetido(g, RIdCodigo, linha, achado->id)) {
      aviso(guardada
                ? (coluna == RCodigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Remuneração Inválida."))
                : QStringLiteral("Registo Inválido."));
      return false;
    }
    if (guardada && antigo > 0 &&
        !CV2004RotinasBase::Mensagem(QStringLiteral("Deseja alterar dados da Linha?"), m_titulo, 3, 0, &m_w))
      return true;
    if (m_estado == TiposRecibo::Processado && !AnulaProcessamento())
      return false;
    // A line new to the slip is registered on the day of its code; who and when stamp it.
    if (!guardada && g.carimbo)
      g.Poe(linha, chave(RRegisto), g.carimbo().data);
    valorizaLinha(linha, *achado);
    return true;
  }
  // Numbers: days, hours, unit value, global value, coefficient.
  const std::optional<Money> v = leValor(valor.toString());
  if (!v) {
    aviso(QStringLiteral("%1: o valor \"%2\" não é um número válido ou excede o limite da coluna.")
              .arg(onde, valor.toString().trimmed()));
    return false;
  }
  if (*v < Money() && coluna != RGlobal && coluna != RUnitario) {
    aviso(QStringLiteral("%1: o valor não pode ser negativo.").arg(onde));
    return false;
  }
  if (cel(RIdCodigo).toInt() <= 0) {
    aviso(QStringLiteral("%1: escolha primeiro o código da remuneração.").arg(onde));
    return false;
  }
  const Money antes = g.Linha(linha).quantia(chave(coluna));
  switch (coluna) {
  case RDias:
    segue(*v != antes && *v <= Money() ? int(RHoras) : int(RUnitario));
    break;
  case RHoras:
    segue(RUnitario);
    break;
  case RUnitario:
    segue(RGlobal);
    break;
  default: // the global value and the coefficient: the last column, "D"
    segue(RDescontar);
    break;
  }
  if (*v == antes)
    return true;
  // Every change of pay takes the slip back to open first.
  if (m_estado == TiposRecibo::Processado && !AnulaProcessamento())
    return false;
  g.Poe(linha, chave(coluna), QVariant::fromValue(*v));
  if (coluna == RDias || coluna == RHoras)
    recalculaGlobal(linha);
  return true;
}

bool PainelRecibos::aceitaDesconto(GrelhaLinhas &g, int linha, int coluna, const QVariant &valor) {
  if (!PodeEditarDesconto(linha, coluna))
    return false;
  const auto cel = [&](int c) { return g.Linha(linha).valor(chave(c)); };
  const auto poe = [&](int c, const QVariant &v) { g.Poe(linha, chave(c), v); };
  const bool guardada = cel(DEst).toInt() == 1;
  const QString onde = QStringLiteral("Recibo n.º %1, linha %2 dos descontos").arg(m_numRecibo).arg(linha + 1);
  if (coluna == DCodigo || coluna == DDesignacao) {
    const QString texto = valor.toString().trimmed();
    // A code leads to its kind; an empty one to the other identifying column.
    g.Segue(linha, chave(texto.isEmpty() ? (coluna == DCodigo ? int(DDesignacao) : int(DCodigo)) : int(DTipo)));
    if (texto == cel(coluna).toString().trimmed())
      return true;
    if (texto.isEmpty()) {
      for (int c = 1; c < DLinha; ++c)
        poe(c, QVariant());
      return true;
    }
    const CodigoLista *achado = procuraCodigo(m_codDesc, coluna == DCodigo, texto);
    if (!achado) {
      aviso(coluna == DCodigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Registo Inválido."));
      return false;
    }
    const int antigo = cel(DId).toInt();
    if (achado->id == antigo)
      return true;
    if (linhaComCodigoRepetido(g, DId, linha, achado->id)) {
      aviso(guardada ? (coluna == DCodigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Desconto Inválida."))
                     : QStringLiteral("Registo Inválido."));
      return false;
    }
    if (guardada && antigo > 0 &&
        !CV2004RotinasBase::Mensagem(QStringLiteral("Deseja alterar dados da Linha?"), m_titulo, 3, 0, &m_w))
      return true;
    if (!guardada && g.carimbo)
      poe(DRegisto, g.carimbo().data);
    poe(DId, achado->id);
    poe(DCodigo, achado->codigo);
    poe(DDesignacao, achado->descricao);
    if (cel(DTipo).toString().isEmpty()) {
      poe(DQuantidade, 0);
      poe(DTipo, DescricaoTipoDesconto(0));
    }
    return true;
  }
  if (coluna == DTipo) {
    int tipo = -1;
    for (int t = 0; t <= 4; ++t)
      if (DescricaoTipoDesconto(t) == valor.toString().trimmed())
        tipo = t;
    if (tipo < 0)
      return false;
    // A fixed value is entered with its factor; the other kinds by a percentage.
    g.Segue(linha, chave(tipo == 0 || tipo == 4 ? int(DFactor) : int(DPercentagem)));
    if (tipo == cel(DQuantidade).toInt() && !cel(DTipo).toString().isEmpty())
      return true;
    poe(DQuantidade, tipo);
    poe(DTipo, DescricaoTipoDesconto(tipo));
    if (tipo == 0 || tipo == 4) {
      poe(DPercentagem, QVariant::fromValue(Money()));
    } else {
      poe(DValor, QVariant::fromValue(Money()));
      poe(DFactor, QVariant::fromValue(Money()));
    }
    return true;
  }
  std::optional<Money> v = leValor(valor.toString());
  if (!v) {
    aviso(QStringLiteral("%1: o valor \"%2\" não é um número válido ou excede o limite da coluna.")
              .arg(onde, valor.toString().trimmed()));
    return false;
  }
  // The factor leads to the fixed value; the percentage and the fixed value
  // to the code of the next line.
  if (coluna == DFactor)
    g.Segue(linha, chave(DValor));
  else
    g.Segue(linha + 1, chave(DCodigo));
  const Money antes = g.Linha(linha).quantia(chave(coluna));
  if (*v == antes)
    return true;
  if (coluna == DPercentagem) {
    if (*v < Money()) {
      aviso(QStringLiteral("Valor Inválido."));
      return false;
    }
    if (*v > Money::fromInt(100))
      v = Money::fromInt(100);
  }
  poe(coluna, QVariant::fromValue(*v));
  return true;
}

// Delete: a pay line goes only where its code may be changed (a processed
// slip is annulled first), a discount line while the slip is open.
bool PainelRecibos::podeRemover(GrelhaLinhas &g, int linha) {
  const bool rem = &g == m_rem;
  if (m_idRecibo <= 0 || (!rem && !podeEditarDesconto(LinhaGrelha(), DCodigo)))
    return false;
  if (rem && !PodeEditarRemuneracao(linha, RCodigo))
    return false;
  const bool comCodigo = g.Linha(linha).inteiro(chave(rem ? int(RIdCodigo) : int(DId))) > 0;
  return !(comCodigo && rem && m_estado == TiposRecibo::Processado && !AnulaProcessamento());
}

GridValueList ValoresCategoria(DbConnection *cn) {
  GridValueList l;
  l.add(0, QStringLiteral("N/ DEFINIDA"));
  QSqlQuery q;
  if (cn && cn->query(q, QStringLiteral("SELECT IdCategoria, DescCategoria FROM CategoriaProf ORDER BY IdCategoria")))
    while (q.next())
      l.add(q.value(0).toInt(), q.value(1).toString().trimmed());
  return l;
}

QIcon ImagemEstado(int estado) {
  if (estado < 0 || estado > 2 || !qApp)
    return QIcon();
  // Made once, so that the lists and the cards show the same pictures.
  static const QIcon imagens[] = {QApplication::style()->standardIcon(QStyle::SP_DialogOpenButton),
                                  QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton),
                                  QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton)};
  return imagens[estado];
}

namespace {

// The table, its captions and texts, the period's rows and the list's columns.
RecordWindowConfig configuracaoBase() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::RegistoComPastas);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("Recibos");
  c.colunaId = QStringLiteral("IdRecibo");
  c.colunaCodigo = QStringLiteral("NumRecibo");
  c.colunaNome = QStringLiteral("NomePessoa");
  c.titulo = kTitulo;
  c.legenda = kTitulo;
  c.tituloFicha = QStringLiteral("Recibo");
  c.tituloLista = QStringLiteral("Lista de Recibos");
  c.larguraMinima = 11350;
  c.alturaMinima = 7300;
  c.formVistas = 9900;
  c.mudancaCodigo = MudancaCodigo::Ninguem;
  c.exigeEscrita.direito = kDireitoRecibos;
  c.condicao = QStringLiteral("NumPeriodo = ?");
  c.valoresCondicao = {-100};
  c.codigoLista = colunaGrelha(QStringLiteral("NumRecibo"), QStringLiteral("N.º Recibo"), 1100,
                               QStringLiteral("Número do Recibo"), QStringLiteral("N.º Recibo : "));
  c.codigoLista.valueType = GridValueType::Integer;
  c.codigoLista.position = 3;
  c.sqlLista = sqlLista();
  // A list that cannot be read: the error, with the choice to end; else it is read again.
  c.textos.falhaLista = QStringLiteral("FALHA A CONFIGURAR LISTA");
  c.comp.repeteListaFalhada = true;
  c.cabecalho1Lista = QStringLiteral("\nLista de Recibos");
  c.cabecalho3Lista = QStringLiteral("RECIBOS");
  colunasLista(c);

  return c;
}

// The card: the employee and the period, the slip's date, the pay and tax data generation copied onto it, the
// slip's flags and its texts.
void ficha(RecordWindowConfig &c) {
  FichaDeclarada &f = c.ficha;
  f.pastas = {PastaLinhas, PastaRemuneracoes, PastaDescontos, PastaFuncionario};
  // The employee's page holds the most: the window grows for it when it is
  // shown, and scrolls only where the screen has no more room.
  f.paginasComScroll = true;
  f.texto(QStringLiteral("CodPessoa"), QStringLiteral(" Funcionário"), acima(0, 0))
      .nome(QStringLiteral("EcrTxt_0"))
      .soLeitura();
  f.texto(QStringLiteral("NomePessoa"), QStringLiteral(" Nome"), acima(0, 1, 2))
      .nome(QStringLiteral("EcrTxt_1"))
      .soLeitura();
  f.data(QStringLiteral("DataIniPeriodo"), QStringLiteral(" De"), acima(1, 0))
      .nome(QStringLiteral("EcrData_1"))
      .soLeitura();
  f.data(QStringLiteral("DataFimPeriodo"), QStringLiteral(" a"), acima(1, 1))
      .nome(QStringLiteral("EcrData_2"))
      .soLeitura();
  // The slip's date: changed on the card while the slip is not closed.
  f.data(QStringLiteral("Registo"), QStringLiteral(" Data"), acima(1, 2)).nome(QStringLiteral("EcrData_0"));
  // The employee's pay and tax data as generation copied them onto the slip,
  // two to a row beside the days and hours: shown, never typed.
  struct Copiado {
    const char *coluna, *legenda, *nome;
    int casas; // -1: a whole number
  };
  static const Copiado copiados[] = {
      {"VencBase", " Vencimento Base", "EcrValor_0", 2},
      {"VencHora", " Vencimento Hora", "EcrValor_1", 2},
      {"VencDiario", " Vencimento Dia", "EcrValor_2", 2},
      {"SbRefeicao", " Sub. Refeição", "EcrValor_3", 2},
      {"SbTurno", " Sub. Turno", "EcrValor_4", 2},
      {"IHT", " I.H.T.", "EcrValor_5", 2},
      {"NumDiutur", " Nº Diuturnidades", "EcrNumero_0", -1},
      {"ValDiutur", " Valor Diuturn.", "EcrValor_6", 2},
      {"DescontoHora", " Desconto Hora", "EcrValor_7", 2},
      {"AJCP", " Aj. Custo País", "EcrValor_8", 2},
      {"AJCE", " Aj. Custo Estr.", "EcrValor_9", 2},
      {"TxIRSPessoa", " Taxa I.R.S.", "EcrValor1_0", 2},
      {"TitulaIRS", " Titulares I.R.S.", "EcrNumero_1", -1},
      {"FilhosIRS", " Dependentes", "EcrNumero_2", -1},
      {"TaxaSSPessoa", " Taxa S.S. Func.", "EcrValor1_1", 2},
      {"TaxaSSEmpresa", " Taxa S.S. Emp.", "EcrValor1_2", 2},
  };
  int n = 0;
  for (const Copiado &k : copiados) {
    const Lugar lugar = em(PastaFuncionario, n / 2, n % 2);
    ++n;
    if (k.casas < 0)
      f.inteiro(QString::fromLatin1(k.coluna), QString::fromUtf8(k.legenda), lugar)
          .nome(QString::fromLatin1(k.nome))
          .soLeitura();
    else
      f.valor(QString::fromLatin1(k.coluna), QString::fromUtf8(k.legenda), k.casas, lugar)
          .nome(QString::fromLatin1(k.nome))
          .soLeitura();
  }
  const int linha = (n + 1) / 2;
  f.texto(QStringLiteral("TabelaIRS"), QStringLiteral(" Tabela I.R.S."), em(PastaFuncionario, linha, 0, 3))
      .nome(QStringLiteral("EcrTxt_2"))
      .soLeitura();
  f.texto(QStringLiteral("NomeTabSS"), QStringLiteral(" Tabela S.S."), em(PastaFuncionario, linha + 1, 0, 3))
      .nome(QStringLiteral("EcrTxt_3"))
      .soLeitura();
  // The slip's flags: clicked on the card, saved with it.
  const char *const flags[][2] = {{"NatalFerias", "Natal/Férias = Média dos últimos 12 meses"},
                                  {"CasRecibo", "Casado"},
                                  {"PenRecibo", "Pensionista"},
                                  {"DefRecibo", "Deficiente"},
                                  {"FARecibo", "Forças Armadas"}};
  // The first on a row of its own, the others after it, two to a row.
  for (int i = 0; i < 5; ++i)
    f.caixa(QString::fromLatin1(flags[i][0]), QString::fromUtf8(flags[i][1]),
            i == 0 ? em(PastaFuncionario, linha + 2, 0, 3) : em(PastaFuncionario, linha + 3 + (i - 1) / 2, (i - 1) % 2))
        .nome(QStringLiteral("EcrFlag_%1").arg(i));
  f.texto(QStringLiteral("DescricaoRecibo"), QStringLiteral(" Descrição"), em(PastaFuncionario, linha + 5, 0, 3))
      .nome(QStringLiteral("EcrTxt_4"));
  f.texto(QStringLiteral("ObsMapaSS"), QStringLiteral(" Obs. Mapa S.Social"), em(PastaFuncionario, linha + 6, 0, 3))
      .nome(QStringLiteral("EcrTxt_5"));
}

// The slip's lines under the card, the window's part, and the card read, emptied and handed to the save.
void comportamento(RecordWindowConfig &c) {
  c.detalhes = {linhasCalculadas()};
  c.antesDaLista += [](RecordWindow &w) {
    if (w.Ligacao())
      w.Grelha()->setColumnValueList(QStringLiteral("IdCategoria"), ValoresCategoria(w.Ligacao()));
  };

  c.preparaJanela += [](RecordWindow &w) {
    auto *p = new PainelRecibos(w);
    clsPeriodo &per = p->Periodo();
    const QDate hoje = Sessao::atual().DataTrabalho;
    if (!per.CarregaPeriodo(hoje.isValid() ? hoje : Sessao::atual().relogio->hoje()))
      per.setNumero(-1);
    p->MudaPeriodo(per.Numero(), false);
    // F8 on the list: the period to show.
    auto *f8 = new QShortcut(QKeySequence(Qt::Key_F8), &w, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(f8, &QShortcut::activated, p, [p] {
      if (!p->Janela().FichaVisivel())
        p->SeleccionaPeriodo();
    });
  };
  c.carregaFicha += [](RecordWindow &w, const QSqlRecord &linha) {
    if (auto *p = painel(w))
      p->MostraRecibo(&linha);
  };
  c.limpaFicha += [](RecordWindow &w, const QString &) {
    if (auto *p = painel(w))
      p->MostraRecibo(nullptr);
  };
  // What the save writes besides the slip's own columns: its input lines, as
  // the grids hand them to the save's record.
  c.dadosFicha += [](RecordWindow &w, RegistoDados &r) {
    if (auto *p = painel(w))
      p->Entrega(r);
  };
}

// What a save checks and writes besides the slip's own columns (its input lines), and what a delete refuses
// and removes.
void gravacao(RecordWindowConfig &c) {
  c.regras = [](DbConnection &cn, RegistoDados &r, QString &erro) {
    if (r.novo) {
      erro = QStringLiteral("Os recibos são criados pela geração do período (Período de Processamento).");
      return false;
    }
    const int estado = cn.scalar(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdRecibo = ?"), {r.id}).toInt();
    if (estado == TiposRecibo::Fechado) {
      erro = QStringLiteral("O recibo n.º %1 está encerrado e não pode ser alterado.").arg(r.codigo);
      return false;
    }
    // A line the save would refuse (a slip processed meanwhile, a code that is
    // no longer of its kind...) is a refusal told to the clerk, not a failure.
    return LinhasRecibo::Verifica(cn, gravacaoDe(r), erro);
  };
  const int qtDecimais = ConfigBase::instancia().QtDecimais();
  const int casas = ConfigBase::instancia().CasasDecimais();
  const int decimaisFactor = CV2004RotinasBase::NumeroDecimais(ConfigBase::instancia().QuantidadeFormato());
  c.passosGravacao << RecordStoreConfig::Regra(
      [qtDecimais, casas, decimaisFactor](DbConnection &cn, RegistoDados &r, QString &erro) {
        return LinhasRecibo::Grava(cn, gravacaoDe(r), qtDecimais, casas, decimaisFactor, erro);
      });
  c.aposGravar += [](RecordWindow &w, bool) {
    if (auto *p = painel(w))
      p->Gravado();
  };
  c.podeEliminar = [](DbConnection &cn, const QString &codigo, QString &erro) {
    const int estado =
        cn.scalar(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE NumRecibo = ?"), {codigo.toInt()}).toInt();
    if (estado != TiposRecibo::Aberto) {
      erro = QStringLiteral("O recibo n.º %1 não está aberto: não pode ser eliminado.").arg(codigo);
      return false;
    }
    return true;
  };
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao([](DbConnection &cn, const QString &codigo, QString &erro) {
    const int id =
        cn.scalar(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumRecibo = ?"), {codigo.toInt()}).toInt();
    // The slip goes with its lines, hours and summary; its header stays, open.
    if (!EliminacaoRecibos::EliminarRecibo(cn, id, codigo.toInt(), erro))
      return false;
    return true;
  });
}

// The side bar's commands of the card and of the list.
void comandos(RecordWindowConfig &c) {
  const auto comando = [](void (PainelRecibos::*m)()) {
    return [m](RecordWindow &w) {
      if (auto *p = painel(w))
        (p->*m)();
    };
  };
  c.comandosBarra = {{QStringLiteral("FICHA"), QStringLiteral("ENCERRA"), QStringLiteral("Encerrar Recibo"),
                      comando(&PainelRecibos::EncerraRecibo)},
                     {QStringLiteral("FICHA"), QStringLiteral("MUDA"), QStringLiteral("Trocar Funcionário"),
                      comando(&PainelRecibos::MudaFuncionario)},
                     {QStringLiteral("FICHA"), QStringLiteral("PRINT1"), QStringLiteral("Imprimir Recibo"),
                      comando(&PainelRecibos::ImprimeRecibo)},
                     {QStringLiteral("FICHA"), QStringLiteral("EEMAIL1"), QStringLiteral("Enviar Recibo"),
                      comando(&PainelRecibos::EnviaRecibo)},
                     {QStringLiteral("LISTA"), QStringLiteral("PROCESSA"), QStringLiteral("Processar Recibos"),
                      comando(&PainelRecibos::ProcessaPeriodo)},
                     {QStringLiteral("LISTA"), QStringLiteral("PERIODO"),
                      QStringLiteral("Periodo de Processamento (F8)"), comando(&PainelRecibos::SeleccionaPeriodo)},
                     {QStringLiteral("LISTA"), QStringLiteral("BLOQUEAR"), QStringLiteral("Encerrar Período"),
                      comando(&PainelRecibos::FechaPeriodo)},
                     {QStringLiteral("LISTA"), QStringLiteral("REABRIR"), QStringLiteral("Reabrir Período"),
                      comando(&PainelRecibos::ReabrePeriodo)},
                     {QStringLiteral("LISTA"), QStringLiteral("PRINTT"), QStringLiteral("Imprimir Recibos"),
                      comando(&PainelRecibos::ImprimeRecibos)},
                     {QStringLiteral("LISTA"), QStringLiteral("EEMAIL2"), QStringLiteral("Enviar Recibos"),
                      comando(&PainelRecibos::EnviaRecibos)}};
}

} // namespace

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = configuracaoBase();
  ficha(c);
  comportamento(c);
  gravacao(c);
  comandos(c);
  return c;
}

void Regista() {
  RegistaJanela("frmRecibos", Configuracao);
}

} // namespace frmRecibos
