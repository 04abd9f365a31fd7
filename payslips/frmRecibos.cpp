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
#include "frmFechaPeriodo.h"
#include "frmGeraRecibos.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"
#include "shell/ConstrutorFicha.h"
#include "shell/ContextoSessao.h"
#include "shell/GrelhaDetalhe.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/TabelaReferencia.h"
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

GridColumn oculta(int coluna, const char *legenda, GridValueType tipo = GridValueType::Text) {
  GridColumn g = colunaGrelha(chave(coluna), QString::fromUtf8(legenda), 500);
  g.visible = false;
  g.valueType = tipo;
  return g;
}

GridColumn mostrada(int coluna, const char *legenda, int largura, const char *descricao,
                    GridValueType tipo = GridValueType::Text, GridEditKind edicao = GridEditKind::TextBox) {
  GridColumn g = colunaGrelha(chave(coluna), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao));
  g.valueType = tipo;
  g.editKind = edicao;
  if (tipo == GridValueType::Money) {
    g.format = kFormatoValor;
    g.textAlignment = GridAlignment::Right;
    g.headerAlignment = GridAlignment::Centre;
  }
  return g;
}

GridColumn dataColuna(int coluna, const char *legenda, int largura, const char *descricao) {
  GridColumn g = oculta(coluna, legenda, GridValueType::Date);
  g.width = largura;
  g.description = QString::fromUtf8(descricao);
  g.format = QStringLiteral("dd-MM-yyyy");
  return g;
}

// "Unidade" is wide enough for "Totalidade/Quantidade" and "%" for "100,00".
QVector<GridColumn> colunasRemuneracao() {
  QVector<GridColumn> c = {
      oculta(RIdLinha, "IDREMREC", GridValueType::Integer),
      oculta(RIdRecibo, "IDREC", GridValueType::Integer),
      oculta(RNumRecibo, "NUMREC", GridValueType::Integer),
      oculta(RIdPessoa, "IDP", GridValueType::Integer),
      oculta(RCodPessoa, "CODP"),
      oculta(RIdCodigo, "IDREM", GridValueType::Integer),
      mostrada(RCodigo, "Código", 800, "Código da Remuneração", GridValueType::Text, GridEditKind::Combo),
      mostrada(RDesignacao, "Designação", 3000, "Designação da Remuneração", GridValueType::Text, GridEditKind::Combo),
      oculta(RTipo, "TIPO", GridValueType::Integer),
      oculta(RValBase, "VALBASE", GridValueType::Integer),
      oculta(RValUnit, "VALUNIT", GridValueType::Integer),
      oculta(RValRef, "VALREF", GridValueType::Integer),
      mostrada(RUnidade, "Unidade", 2150, "Unidade", GridValueType::Text, GridEditKind::None),
      mostrada(RDias, "Dias", 600, "Dias", GridValueType::Money),
      mostrada(RHoras, "Horas", 600, "Horas", GridValueType::Money),
      mostrada(RUnitario, "Valor Unitário", 900, "Valor Unitário", GridValueType::Money),
      mostrada(RGlobal, "Valor Global", 1000, "Valor Global", GridValueType::Money),
      mostrada(RCoeficiente, "%", 750, "Coeficiente a Aplicar", GridValueType::Money),
      mostrada(RDescontar, "D", 400, "Remuneração a Descontar", GridValueType::Boolean, GridEditKind::CheckBox),
      dataColuna(RRegisto, "Registo", 1150, "Data de Registo"),
      oculta(RUtilizador, "Utilizador"),
      dataColuna(RData, "Última Alt.", 950, "Data da última alteração"),
      oculta(REst, "EST", GridValueType::Integer),
      oculta(RAlt, "ALT", GridValueType::Integer),
      oculta(REditHoras, "EDITHORAS", GridValueType::Integer),
      oculta(REditDias, "EDITDIAS", GridValueType::Integer),
      oculta(RLinha, "Linha", GridValueType::Integer)};
  c[RDias - 1].format = c[RHoras - 1].format = c[RCoeficiente - 1].format =
      ConfigBase::instancia().PercentagemFormato();
  c[RDescontar - 1].textAlignment = GridAlignment::Centre;
  for (int i = 0; i < c.size(); ++i)
    c[i].position = i;
  return c;
}

QVector<GridColumn> colunasDesconto() {
  QVector<GridColumn> c = {
      oculta(DId, "ID", GridValueType::Integer),
      mostrada(DCodigo, "Código", 1000, "Código do Desconto", GridValueType::Text, GridEditKind::Combo),
      mostrada(DDesignacao, "Designação", 3000, "Designação do Desconto", GridValueType::Text, GridEditKind::Combo),
      oculta(DQuantidade, "Quantidade", GridValueType::Integer),
      mostrada(DTipo, "Tipo", 1900, "Quantidade", GridValueType::Text, GridEditKind::DropDownList),
      mostrada(DPercentagem, "Percentagem", 950, "Percentagem", GridValueType::Money),
      mostrada(DFactor, "Factor", 950, "Factor para Valor Fixo", GridValueType::Money),
      mostrada(DValor, "Valor Fixo", 1100, "Valor Fixo para o Desconto", GridValueType::Money),
      dataColuna(DRegisto, "Registo", 1150, "Data de Registo"),
      oculta(DUtilizador, "Utilizador"),
      dataColuna(DData, "Última Alt.", 950, "Data da última alteração"),
      oculta(DEst, "EST", GridValueType::Integer),
      oculta(DAlt, "ALT", GridValueType::Integer),
      oculta(DLinha, "Linha", GridValueType::Integer)};
  c[DPercentagem - 1].format = ConfigBase::instancia().PercentagemFormato();
  c[DFactor - 1].format = ConfigBase::instancia().QuantidadeFormato();
  for (int t = 0; t <= 4; ++t)
    c[DTipo - 1].valueList.add(DescricaoTipoDesconto(t), DescricaoTipoDesconto(t));
  for (int i = 0; i < c.size(); ++i)
    c[i].position = i;
  return c;
}

QStringList campos(int n) {
  QStringList l;
  for (int i = 1; i <= n; ++i)
    l << chave(i);
  return l;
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

void colunasLista(RecordWindowConfig &c) {
  const QString nd = QStringLiteral("N/ Definido");
  GridColumn &estado =
      c.colunaLista(QStringLiteral("EstadoRecibo"), QStringLiteral("Estado"), 1400, QStringLiteral("Estado do Recibo"),
                    QStringLiteral("Estado: "), QStringLiteral("Estado N/ Definido"));
  estado.valueType = GridValueType::Integer;
  estado.editKind = GridEditKind::DropDownList;
  estado.valueList.add(0, QStringLiteral("Aberto"));
  estado.valueList.add(1, QStringLiteral("Processado"));
  estado.valueList.add(2, QStringLiteral("Encerrado"));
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
  for (int i = 0; i < d.colunas.size(); ++i)
    d.colunas[i].position = i;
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

PainelRecibos::PainelRecibos(RecordWindow &w) : QObject(&w), m_w(w), m_custos(ClsAppContexto::atual().custos()) {
  setObjectName(QStringLiteral("PainelRecibos"));
  m_periodo.setAdoCn(w.Ligacao());
  preparaCartao();
  preparaGrelhas();
  preparaHoras();
  CarregaMenuListagens();
}

QVariant PainelRecibos::Celula(const LayoutGrid *g, int linha, int coluna) {
  if (!g || linha < 0 || linha >= g->dataModel()->rowCount())
    return QVariant();
  return g->dataModel()->typedValue(linha, g->dataModel()->columnIndex(chave(coluna)));
}

Money PainelRecibos::Valor(const LayoutGrid *g, int linha, int coluna) {
  const QVariant v = Celula(g, linha, coluna);
  if (v.metaType() == QMetaType::fromType<Money>())
    return v.value<Money>();
  return v.isNull() ? Money() : Money::fromVariant(v);
}

namespace {
// The window itself is writing cells (not the clerk ticking a box).
int aEscrever = 0;
} // namespace

void PainelRecibos::Poe(LayoutGrid *g, int linha, int coluna, const QVariant &v) {
  GridDataModel *m = g->dataModel();
  ++aEscrever;
  m->setData(m->index(linha, m->columnIndex(chave(coluna))), v, Qt::EditRole);
  --aEscrever;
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

// How an input grid is edited: its cells opened only where the window's rules
// allow, named as the clerk's editors are, every value handed to the window's
// checks before it reaches the buffer, new and changed lines drawn on the
// back colours of their style.
GridEditDelegate::LineEntry entradaLinhas(PainelRecibos &p, LayoutGrid *g, bool rem) {
  const auto coluna = [g](int indice) { return g->dataModel()->column(indice).key.toInt(); };
  GridEditDelegate::LineEntry e;
  e.canEdit = [&p, coluna, rem](int linha, int c) {
    return rem ? p.PodeEditarRemuneracao(linha, coluna(c)) : p.PodeEditarDesconto(linha, coluna(c));
  };
  e.picker = [&p, coluna, rem](int c) -> std::optional<QStringList> {
    const int k = coluna(c);
    const bool codigo = rem ? k == RCodigo : k == DCodigo;
    if (!codigo && k != (rem ? int(RDesignacao) : int(DDesignacao)))
      return std::nullopt;
    QStringList itens;
    for (const PainelRecibos::CodigoLista &l : p.Codigos(rem ? 0 : 1))
      itens << (codigo ? l.codigo : l.descricao);
    return itens;
  };
  e.editorName = [coluna, rem](int c) {
    static const QHash<int, QString> nomesRem{{RCodigo, QStringLiteral("EditCod")},
                                              {RDesignacao, QStringLiteral("EditDesc")},
                                              {RDias, QStringLiteral("EditDias")},
                                              {RHoras, QStringLiteral("EditHoras")},
                                              {RUnitario, QStringLiteral("EditUnitario")},
                                              {RGlobal, QStringLiteral("EditGlobal")},
                                              {RCoeficiente, QStringLiteral("EditCoeficiente")}};
    static const QHash<int, QString> nomesDesc{
        {DCodigo, QStringLiteral("EditCodDesc")}, {DDesignacao, QStringLiteral("EditDesconto")},
        {DTipo, QStringLiteral("EditTipoQt")},    {DPercentagem, QStringLiteral("EditPercentagem")},
        {DFactor, QStringLiteral("EditQtDesc")},  {DValor, QStringLiteral("EditValorDesconto")}};
    return (rem ? nomesRem : nomesDesc).value(coluna(c));
  };
  e.accept = [&p, coluna, rem](int linha, int c, const QVariant &valor) {
    return rem ? p.AceitaRemuneracao(linha, coluna(c), valor) : p.AceitaDesconto(linha, coluna(c), valor);
  };
  e.next = [&p, g](int linha, int) {
    const int k = p.ProximaColuna();
    return qMakePair(p.ProximaLinha() ? linha + 1 : linha, k > 0 ? g->dataModel()->columnIndex(chave(k)) : -1);
  };
  e.open = [&p, g, coluna](int linha, int c) { p.AbreCelula(g, linha, coluna(c)); };
  e.rowStyle = [&p, g](int linha) { return p.EstiloLinha(g, linha); };
  e.styles.insert(QStringLiteral("UPDATELIN"), {QPalette::ToolTipBase, std::nullopt});
  e.styles.insert(QStringLiteral("INSERTLIN"), {QPalette::Midlight, std::nullopt});
  e.insertLine = [&p, g] { p.InsereLinha(g); };
  e.removeLine = [&p, g] { p.RemoveLinha(g); };
  e.toList = [&p] { p.SaiParaLista(); };
  e.focused = [&p, g] { p.EscreveEstadoLinha(g); };
  return e;
}

} // namespace

void PainelRecibos::preparaGrelhas() {
  const FichaDeclarada &f = m_w.Config().ficha;
  for (int k = 0; k < 2; ++k) {
    QWidget *pagina =
        ConstrutorFicha::Pagina(m_w.Ficha(), f, int(f.pastas.indexOf(k == 0 ? PastaRemuneracoes : PastaDescontos)));
    if (!pagina)
      continue;
    auto *g = new LayoutGrid(pagina);
    g->setObjectName(QStringLiteral("GridDetalhes_%1").arg(k + 1));
    g->setColumns(k == 0 ? colunasRemuneracao() : colunasDesconto());
    g->setIdleFetch(false);
    g->setUnbound(campos(k == 0 ? int(RColunas) : int(DColunas)));
    GridEditDelegate::attach(g, entradaLinhas(*this, g, k == 0));
    connect(g, &LayoutGrid::currentRowChanged, this, [this, g] { EscreveEstadoLinha(g); });
    if (auto *v = qobject_cast<QBoxLayout *>(pagina->layout()))
      v->addWidget(g, 1);
    else if (auto *gl = qobject_cast<QGridLayout *>(pagina->layout()))
      gl->addWidget(g, gl->rowCount(), 0, 1, qMax(1, gl->columnCount()));
    else
      (new QVBoxLayout(pagina))->addWidget(g, 1);
    (k == 0 ? m_rem : m_desc) = g;
  }
  // The check box "D" is ticked in place: a change of pay like any other.
  connect(m_rem->dataModel(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex &de, const QModelIndex &) {
            if (aEscrever || m_aCarregar || m_rem->dataModel()->column(de.column()).key != chave(RDescontar))
              return;
            const int linha = de.row();
            const bool marcado = Celula(m_rem, linha, RDescontar).toBool();
            const auto repoe = [&] { Poe(m_rem, linha, RDescontar, !marcado); };
            if (!PodeEditarRemuneracao(linha, RDescontar) || Celula(m_rem, linha, RIdCodigo).toInt() <= 0) {
              repoe();
              return;
            }
            if (m_estado == TiposRecibo::Processado && !AnulaProcessamento()) {
              repoe();
              return;
            }
            marcaAlterada(m_rem, linha);
          });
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

void PainelRecibos::linhasBrancas(LayoutGrid *g, int colunas, int linhas) {
  // Always a blank row after the lines, to type a new one in.
  const int visiveis = qMax(linhas + 1, g->tableView()->viewport()->height() / 20);
  for (int r = g->dataModel()->rowCount(); r < visiveis; ++r) {
    QVariantList v;
    for (int c = 1; c <= colunas; ++c)
      v << QVariant();
    v[colunas - 1] = r + 1;
    g->appendRow(v);
  }
}

void PainelRecibos::CarregaLinhasRemuneracao() {
  m_rem->setUnbound(campos(RColunas));
  m_remAlteradas = false;
  int n = 0;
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
      QVariantList l(RColunas);
      l[RIdLinha - 1] = v("IdRemRecRecl");
      l[RIdRecibo - 1] = v("IdRecibo");
      l[RNumRecibo - 1] = v("NumRecibo");
      l[RIdPessoa - 1] = v("IdPessoa");
      l[RCodPessoa - 1] = v("CodPessoa").toString().trimmed();
      l[RIdCodigo - 1] = v("IdCodRem");
      l[RCodigo - 1] = v("CodRem").toString().trimmed();
      l[RDesignacao - 1] = v("DescCodRem").toString().trimmed();
      l[RTipo - 1] = v("TipoRem");
      l[RValBase - 1] = v("VALBASE");
      l[RValUnit - 1] = v("VALUNIT");
      l[RValRef - 1] = v("VALREF").toInt();
      l[RUnidade - 1] = CV2004RotinasQvt::NomeModoQuantidade(v("VALREF").toInt());
      l[RCoeficiente - 1] = QVariant::fromValue(Money::fromVariant(v("Coeficiente")));
      l[RDias - 1] = QVariant::fromValue(Money::fromVariant(v("QtDias")));
      l[RHoras - 1] = QVariant::fromValue(Money::fromVariant(v("QTHoras")));
      l[RUnitario - 1] = QVariant::fromValue(Money::fromVariant(v("ValorUnit")));
      l[RDescontar - 1] = v("NegRem").toInt() == 1;
      l[RGlobal - 1] = QVariant::fromValue(Money::fromVariant(v("ValorEfectivo")));
      l[RRegisto - 1] = v("Registo");
      l[RUtilizador - 1] = v("ControloUser").toString().trimmed();
      l[RData - 1] = v("ControloData");
      l[REst - 1] = 1;
      l[RAlt - 1] = 0;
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
      l[REditHoras - 1] = c.UnidadeHoras() ? 1 : 0;
      l[REditDias - 1] = c.UnidadeHoras() ? 0 : 1;
      l[RLinha - 1] = ++n;
      m_rem->appendRow(l);
    }
  }
  linhasBrancas(m_rem, RColunas, n);
}

void PainelRecibos::CarregaLinhasDesconto() {
  m_desc->setUnbound(campos(DColunas));
  m_descAlteradas = false;
  int n = 0;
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
      QVariantList l(DColunas);
      l[DId - 1] = q.value(0);
      l[DCodigo - 1] = q.value(1).toString().trimmed();
      l[DDesignacao - 1] = q.value(2).toString().trimmed();
      l[DValor - 1] = QVariant::fromValue(Money::fromVariant(q.value(5)));
      l[DTipo - 1] = DescricaoTipoDesconto(tipo);
      l[DQuantidade - 1] = tipo;
      l[DPercentagem - 1] = QVariant::fromValue(Money::fromVariant(q.value(4)));
      Money factor;
      if (tipo == 0) {
        factor = Money::fromVariant(q.value(6));
        if (factor <= Money())
          factor = Money::fromInt(1);
      }
      l[DFactor - 1] = QVariant::fromValue(factor);
      l[DRegisto - 1] = q.value(7);
      l[DUtilizador - 1] = q.value(8).toString().trimmed();
      l[DData - 1] = q.value(9);
      l[DEst - 1] = 1;
      l[DAlt - 1] = 0;
      l[DLinha - 1] = ++n;
      m_desc->appendRow(l);
    }
  }
  linhasBrancas(m_desc, DColunas, n);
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

bool PainelRecibos::LeLinhas(LinhasRecibo::Gravacao &g, QString &erro) const {
  g.idRecibo = m_idRecibo;
  g.remuneracoes = m_remAlteradas && m_flagEstado[0]->isChecked();
  g.descontos = m_descAlteradas && m_flagEstado[0]->isChecked();
  for (int r = 0; r < m_rem->dataModel()->rowCount(); ++r) {
    if (Celula(m_rem, r, RIdCodigo).toInt() <= 0)
      continue;
    LinhasRecibo::LinhaRemuneracao l;
    l.linha = r + 1; // the grid's row, as the clerk sees it
    l.idCodRem = Celula(m_rem, r, RIdCodigo).toInt();
    l.codigo = Celula(m_rem, r, RCodigo).toString();
    l.tipo = Celula(m_rem, r, RTipo).toInt();
    l.valBase = Celula(m_rem, r, RValBase).toInt();
    l.valUnit = Celula(m_rem, r, RValUnit).toInt();
    l.valRef = Celula(m_rem, r, RValRef).toInt();
    l.dias = Valor(m_rem, r, RDias);
    l.horas = Valor(m_rem, r, RHoras);
    l.unitario = Valor(m_rem, r, RUnitario);
    l.global = Valor(m_rem, r, RGlobal);
    l.coeficiente = Valor(m_rem, r, RCoeficiente);
    l.descontar = Celula(m_rem, r, RDescontar).toBool();
    l.registo = Celula(m_rem, r, RRegisto).toDate();
    l.data = Celula(m_rem, r, RData).toDate();
    l.utilizador = Celula(m_rem, r, RUtilizador).toString();
    g.rem << l;
  }
  for (int r = 0; r < m_desc->dataModel()->rowCount(); ++r) {
    if (Celula(m_desc, r, DId).toInt() <= 0)
      continue;
    LinhasRecibo::LinhaDesconto l;
    l.linha = r + 1;
    l.idCodRem = Celula(m_desc, r, DId).toInt();
    l.codigo = Celula(m_desc, r, DCodigo).toString();
    l.tipo = Celula(m_desc, r, DQuantidade).toInt();
    l.percentagem = Valor(m_desc, r, DPercentagem);
    l.factor = Valor(m_desc, r, DFactor);
    l.valor = Valor(m_desc, r, DValor);
    l.registo = Celula(m_desc, r, DRegisto).toDate();
    l.data = Celula(m_desc, r, DData).toDate();
    l.utilizador = Celula(m_desc, r, DUtilizador).toString();
    g.desc << l;
  }
  erro.clear();
  return true;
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
  return podeEditarRemuneracao(Celula(m_rem, linha, RIdLinha).toLongLong() > 0, coluna);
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
  if (m_idRecibo <= 0 || !m_flagEstado[0]->isChecked() || m_estado != TiposRecibo::Aberto)
    return false;
  const bool comCodigo = Celula(m_desc, linha, DId).toInt() != 0;
  if (coluna > DDesignacao && !comCodigo)
    return false;
  const int tipo = Celula(m_desc, linha, DQuantidade).toInt();
  if (coluna == DPercentagem)
    return tipo >= 1 && tipo <= 3;
  if (coluna == DFactor || coluna == DValor)
    return tipo < 1 || tipo > 3;
  return true;
}

bool PainelRecibos::linhaComCodigoRepetido(LayoutGrid *g, int colunaId, int linha, int id) const {
  for (int r = 0; r < g->dataModel()->rowCount(); ++r)
    if (r != linha && Celula(g, r, colunaId).toInt() == id)
      return true;
  return false;
}

void PainelRecibos::marcaAlterada(LayoutGrid *g, int linha) {
  Poe(g, linha, g == m_rem ? int(RAlt) : int(DAlt), 1);
  (g == m_rem ? m_remAlteradas : m_descAlteradas) = true;
  m_w.MarcarFichaAlterada();
  // The line's mark and registration are drawn anew.
  g->tableView()->viewport()->update();
  EscreveEstadoLinha(g);
}

QString PainelRecibos::EstiloLinha(const LayoutGrid *g, int linha) const {
  const bool rem = g == m_rem;
  if (Celula(g, linha, rem ? int(RCodigo) : int(DCodigo)).toString().trimmed().isEmpty())
    return QStringLiteral("Default");
  if (Celula(g, linha, rem ? int(RAlt) : int(DAlt)).toInt() == 1)
    return Celula(g, linha, rem ? int(REst) : int(DEst)).toInt() == 1 ? QStringLiteral("UPDATELIN")
                                                                      : QStringLiteral("INSERTLIN");
  return QStringLiteral("Default");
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

void PainelRecibos::EscreveEstadoLinha(LayoutGrid *g) {
  if (g != m_rem && g != m_desc)
    return;
  const bool rem = g == m_rem;
  const int linha = g->dataRow(g->currentRow());
  if (linha < 0 || Celula(g, linha, rem ? int(RCodigo) : int(DCodigo)).toString().trimmed().isEmpty()) {
    m_lblDetalhes->clear();
    return;
  }
  const auto cel = [&](int c) { return textoRegisto(Celula(g, linha, c)); };
  m_lblDetalhes->setText(
      rem ? QStringLiteral("Registo : %1 [%2, %3]").arg(cel(RRegisto), cel(RUtilizador), cel(RData))
          : QStringLiteral("Desconto - Registo : %1 [%2, %3]").arg(cel(DRegisto), cel(DUtilizador), cel(DData)));
}

void PainelRecibos::AbreCelula(LayoutGrid *g, int linha, int coluna) {
  if (g != m_rem && g != m_desc)
    return;
  const int colunas = g == m_rem ? int(RColunas) : int(DColunas);
  if (linha < 0)
    return;
  if (linha >= g->dataModel()->rowCount()) {
    if (g == m_rem && !podeEditarRemuneracao(false, coluna))
      return;
    // The entry goes on in a new line after the last.
    QVariantList v;
    for (int c = 1; c <= colunas; ++c)
      v << QVariant();
    v[colunas - 1] = g->dataModel()->rowCount() + 1;
    g->appendRow(v);
  }
  QTreeView *v = g->tableView();
  v->setFocus();
  g->setCurrentColumn(chave(coluna));
  g->setCurrentRow(linha);
  // The check box "D" is ticked in place: made current, not opened.
  if (g == m_rem && coluna == RDescontar)
    return;
  v->edit(v->currentIndex());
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
  Poe(m_rem, linha, RDesignacao, c.descricao);
  Poe(m_rem, linha, RCodigo, c.codigo);
  Poe(m_rem, linha, RIdCodigo, c.id);
  Poe(m_rem, linha, RValBase, c.valBase);
  Poe(m_rem, linha, RValUnit, c.valUnit);
  Poe(m_rem, linha, RValRef, c.valRef);
  Poe(m_rem, linha, RCoeficiente, QVariant::fromValue(c.coeficiente));
  Poe(m_rem, linha, RUnitario, QVariant::fromValue(m_calculo.ValorUnitario()));
  Poe(m_rem, linha, RUnidade, CV2004RotinasQvt::NomeModoQuantidade(c.valRef));
  const bool horas = m_calculo.UnidadeHoras();
  Poe(m_rem, linha, REditDias, horas ? 0 : 1);
  Poe(m_rem, linha, REditHoras, horas ? 1 : 0);
  Poe(m_rem, linha, RDias, QVariant::fromValue(horas ? Money() : quantidade));
  Poe(m_rem, linha, RHoras, QVariant::fromValue(horas ? quantidade : Money()));
  const Money global = m_calculo.ValorUnitario()
                           .multiply(quantidade)
                           .rounded(ConfigBase::instancia().CasasDecimais(), Money::Rounding::HalfEven);
  Poe(m_rem, linha, RGlobal, QVariant::fromValue(global));
}

void PainelRecibos::recalculaGlobal(int linha) {
  Money quantidade = Valor(m_rem, linha, RDias);
  if (quantidade <= Money())
    quantidade = Valor(m_rem, linha, RHoras);
  if (quantidade <= Money())
    quantidade = Money::fromInt(1);
  Poe(m_rem, linha, RGlobal, QVariant::fromValue(quantidade.multiply(Valor(m_rem, linha, RUnitario))));
}

const PainelRecibos::CodigoLista *PainelRecibos::procuraCodigo(const QVector<CodigoLista> &lista, bool porCodigo,
                                                               const QString &texto) {
  for (const CodigoLista &c : lista)
    if ((porCodigo ? c.codigo : c.descricao).compare(texto, Qt::CaseInsensitive) == 0)
      return &c;
  return nullptr;
}

bool PainelRecibos::AceitaRemuneracao(int linha, int coluna, const QVariant &valor) {
  m_proxima = 0;
  m_proximaLinha = false;
  if (!PodeEditarRemuneracao(linha, coluna))
    return false;
  const bool guardada = Celula(m_rem, linha, REst).toInt() == 1;
  const QString onde = QStringLiteral("Recibo n.º %1, linha %2 das remunerações").arg(m_numRecibo).arg(linha + 1);
  if (coluna == RCodigo || coluna == RDesignacao) {
    const QString texto = valor.toString().trimmed();
    const QString antes = Celula(m_rem, linha, coluna).toString().trimmed();
    // A code leads to the days; an empty one to the other identifying column.
    m_proxima = texto.isEmpty() ? (coluna == RCodigo ? int(RDesignacao) : int(RCodigo)) : int(RDias);
    if (texto == antes)
      return true;
    if (texto.isEmpty()) {
      if (m_estado == TiposRecibo::Processado && !AnulaProcessamento())
        return false;
      for (int c = 1; c < RLinha; ++c)
        Poe(m_rem, linha, c, QVariant());
      (void)guardada;
      m_remAlteradas = true;
      m_w.MarcarFichaAlterada();
      return true;
    }
    const CodigoLista *achado = procuraCodigo(m_codRem, coluna == RCodigo, texto);
    if (!achado) {
      aviso(coluna == RCodigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Registo Inválido."));
      return false;
    }
    const int antigo = Celula(m_rem, linha, RIdCodigo).toInt();
    if (achado->id == antigo)
      return true;
    if (linhaComCodigoRepetido(m_rem, RIdCodigo, linha, achado->id)) {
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
    const QDate hoje = Sessao::atual().DataTrabalho;
    if (!guardada || antigo <= 0) {
      if (!guardada)
        Poe(m_rem, linha, RRegisto, hoje);
    }
    Poe(m_rem, linha, RData, hoje);
    Poe(m_rem, linha, RUtilizador, cls2004UserGab::atual().Codigo());
    valorizaLinha(linha, *achado);
    marcaAlterada(m_rem, linha);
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
  if (Celula(m_rem, linha, RIdCodigo).toInt() <= 0) {
    aviso(QStringLiteral("%1: escolha primeiro o código da remuneração.").arg(onde));
    return false;
  }
  const Money antes = Valor(m_rem, linha, coluna);
  switch (coluna) {
  case RDias:
    m_proxima = *v != antes && *v <= Money() ? int(RHoras) : int(RUnitario);
    break;
  case RHoras:
    m_proxima = RUnitario;
    break;
  case RUnitario:
    m_proxima = RGlobal;
    break;
  default: // the global value and the coefficient: the last column, "D"
    m_proxima = RDescontar;
    break;
  }
  if (*v == antes)
    return true;
  // Every change of pay takes the slip back to open first.
  if (m_estado == TiposRecibo::Processado && !AnulaProcessamento())
    return false;
  Poe(m_rem, linha, coluna, QVariant::fromValue(*v));
  if (coluna == RDias || coluna == RHoras)
    recalculaGlobal(linha);
  marcaAlterada(m_rem, linha);
  return true;
}

bool PainelRecibos::AceitaDesconto(int linha, int coluna, const QVariant &valor) {
  m_proxima = 0;
  m_proximaLinha = false;
  if (!PodeEditarDesconto(linha, coluna))
    return false;
  const bool guardada = Celula(m_desc, linha, DEst).toInt() == 1;
  const QString onde = QStringLiteral("Recibo n.º %1, linha %2 dos descontos").arg(m_numRecibo).arg(linha + 1);
  if (coluna == DCodigo || coluna == DDesignacao) {
    const QString texto = valor.toString().trimmed();
    // A code leads to its kind; an empty one to the other identifying column.
    m_proxima = texto.isEmpty() ? (coluna == DCodigo ? int(DDesignacao) : int(DCodigo)) : int(DTipo);
    if (texto == Celula(m_desc, linha, coluna).toString().trimmed())
      return true;
    if (texto.isEmpty()) {
      for (int c = 1; c < DLinha; ++c)
        Poe(m_desc, linha, c, QVariant());
      m_descAlteradas = true;
      m_w.MarcarFichaAlterada();
      return true;
    }
    const CodigoLista *achado = procuraCodigo(m_codDesc, coluna == DCodigo, texto);
    if (!achado) {
      aviso(coluna == DCodigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Registo Inválido."));
      return false;
    }
    const int antigo = Celula(m_desc, linha, DId).toInt();
    if (achado->id == antigo)
      return true;
    if (linhaComCodigoRepetido(m_desc, DId, linha, achado->id)) {
      aviso(guardada ? (coluna == DCodigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Desconto Inválida."))
                     : QStringLiteral("Registo Inválido."));
      return false;
    }
    if (guardada && antigo > 0 &&
        !CV2004RotinasBase::Mensagem(QStringLiteral("Deseja alterar dados da Linha?"), m_titulo, 3, 0, &m_w))
      return true;
    const QDate hoje = Sessao::atual().DataTrabalho;
    if (!guardada)
      Poe(m_desc, linha, DRegisto, hoje);
    Poe(m_desc, linha, DData, hoje);
    Poe(m_desc, linha, DUtilizador, cls2004UserGab::atual().Codigo());
    Poe(m_desc, linha, DId, achado->id);
    Poe(m_desc, linha, DCodigo, achado->codigo);
    Poe(m_desc, linha, DDesignacao, achado->descricao);
    if (Celula(m_desc, linha, DTipo).toString().isEmpty()) {
      Poe(m_desc, linha, DQuantidade, 0);
      Poe(m_desc, linha, DTipo, DescricaoTipoDesconto(0));
    }
    marcaAlterada(m_desc, linha);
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
    m_proxima = tipo == 0 || tipo == 4 ? int(DFactor) : int(DPercentagem);
    const int antes = Celula(m_desc, linha, DQuantidade).toInt();
    if (tipo == antes && !Celula(m_desc, linha, DTipo).toString().isEmpty())
      return true;
    Poe(m_desc, linha, DQuantidade, tipo);
    Poe(m_desc, linha, DTipo, DescricaoTipoDesconto(tipo));
    if (tipo == 0 || tipo == 4) {
      Poe(m_desc, linha, DPercentagem, QVariant::fromValue(Money()));
    } else {
      Poe(m_desc, linha, DValor, QVariant::fromValue(Money()));
      Poe(m_desc, linha, DFactor, QVariant::fromValue(Money()));
    }
    marcaAlterada(m_desc, linha);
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
  m_proxima = coluna == DFactor ? int(DValor) : int(DCodigo);
  m_proximaLinha = coluna != DFactor;
  const Money antes = Valor(m_desc, linha, coluna);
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
  if ((coluna == DValor || coluna == DFactor) && *v < Money()) {
    aviso(QStringLiteral("%1: o valor fixo do desconto não pode ser negativo.").arg(onde));
    return false;
  }
  Poe(m_desc, linha, coluna, QVariant::fromValue(*v));
  marcaAlterada(m_desc, linha);
  return true;
}

// The buffer's rows read out, changed by `muda`, and put back numbered from 1.
int PainelRecibos::reescreveLinhas(LayoutGrid *g, const std::function<void(QVector<QVariantList> &)> &muda) {
  const int colunas = g == m_rem ? int(RColunas) : int(DColunas);
  QVector<QVariantList> linhas;
  for (int r = 0; r < g->dataModel()->rowCount(); ++r) {
    QVariantList l;
    for (int c = 1; c <= colunas; ++c)
      l << Celula(g, r, c);
    linhas << l;
  }
  muda(linhas);
  g->setUnbound(campos(colunas));
  for (int r = 0; r < linhas.size(); ++r) {
    linhas[r].resize(colunas);
    linhas[r][colunas - 1] = r + 1;
    g->appendRow(linhas.at(r));
  }
  return colunas;
}

void PainelRecibos::InsereLinha(LayoutGrid *g) {
  const bool rem = g == m_rem;
  // No line is opened where nothing of a new line could be typed.
  if (m_idRecibo <= 0 || (rem ? !podeEditarRemuneracao(false, RCodigo) : !PodeEditarDesconto(0, DCodigo)))
    return;
  const int atual = g->dataRow(qMax(0, g->currentRow()));
  // Before the current line; on the last one, an empty line after it, made current.
  const int nova = atual >= g->dataModel()->rowCount() - 1 ? g->dataModel()->rowCount() : atual;
  reescreveLinhas(
      g, [nova](QVector<QVariantList> &linhas) { linhas.insert(qBound(0, nova, int(linhas.size())), QVariantList()); });
  g->setCurrentRow(nova);
}

void PainelRecibos::RemoveLinha(LayoutGrid *g) {
  const bool rem = g == m_rem;
  if (m_idRecibo <= 0 || (!rem && !PodeEditarDesconto(0, DCodigo)))
    return;
  const int atual = g->dataRow(g->currentRow());
  if (atual < 0 || atual >= g->dataModel()->rowCount())
    return;
  // Removing a pay line is emptying its code: only where the code may be changed.
  if (rem && !PodeEditarRemuneracao(atual, RCodigo))
    return;
  const bool comCodigo = Celula(g, atual, rem ? int(RIdCodigo) : int(DId)).toInt() > 0;
  if (comCodigo && rem && m_estado == TiposRecibo::Processado && !AnulaProcessamento())
    return;
  // The lines below move up; the count stays, with an empty line last.
  reescreveLinhas(g, [atual](QVector<QVariantList> &linhas) {
    linhas.removeAt(atual);
    linhas << QVariantList();
  });
  g->setCurrentRow(qMin(atual, g->rowCount() - 1));
  if (comCodigo) {
    (rem ? m_remAlteradas : m_descAlteradas) = true;
    m_w.MarcarFichaAlterada();
  }
}

// --- Commands -----------------------------------------------------------------

bool PainelRecibos::AnulaProcessamento() {
  if (m_idRecibo <= 0) {
    aviso(QStringLiteral("Tem que Seleccionar um Recibo."));
    return false;
  }
  if (!m_w.Ligacao() || !RegistoJanelas::factos().Autoriza(kDireitoRecibos)) {
    aviso(RegistoJanelas::TextoSemPermissao(), 4);
    return false;
  }
  PayrollContext ctx = ContextoSessao::Payroll(*m_w.Ligacao());
  clsProcessaRecibo p(ctx);
  if (!p.AnulaReciboProcessado(RegistoJanelas::factos(), m_idRecibo)) {
    aviso(p.MsgErro(), 4);
    return false;
  }
  // The card is open from now on: a further change annuls nothing again.
  m_estado = TiposRecibo::Aberto;
  if (m_w.Detalhe(0))
    m_w.CarregaDetalhe(0, false);
  CarregaResumo();
  MostraEstadoRecibo(m_estado);
  return true;
}

void PainelRecibos::ProcessaRecibo() {
  if (m_idRecibo <= 0) {
    aviso(QStringLiteral("Tem que Seleccionar um Recibo."));
    return;
  }
  if (!direito())
    return;
  if (m_w.DadosAlterados()) {
    aviso(QStringLiteral("Grave as alterações do recibo n.º %1 antes de o processar.").arg(m_numRecibo));
    return;
  }
  PayrollContext ctx = ContextoSessao::Payroll(*m_w.Ligacao());
  clsProcessaRecibo p(ctx);
  if (!p.ProcessaReciboRecl(RegistoJanelas::factos(), m_idRecibo)) {
    aviso(p.MsgErro(), 4);
    return;
  }
  releRecibo();
}

void PainelRecibos::ProcessaPeriodo() {
  if (!direito() || !m_w.Ligacao())
    return;
  if (!m_periodo.Operacional()) {
    aviso(QStringLiteral("TEM DE SELECCIONAR O PERIODO A PROCESSAR"));
    return;
  }
  if (m_w.DadosAlterados()) {
    aviso(QStringLiteral("Grave as alterações do recibo n.º %1 antes de processar o período.").arg(m_numRecibo));
    return;
  }
  if (!CV2004RotinasBase::Mensagem(
          QStringLiteral("Confirma o processamento dos recibos abertos do período %1?").arg(m_periodo.Numero()),
          m_titulo, 3, 0, &m_w))
    return;
  PayrollContext ctx = ContextoSessao::Payroll(*m_w.Ligacao());
  clsProcessaRecibo p(ctx);
  int processados = 0;
  if (!p.ProcessaPeriodo(RegistoJanelas::factos(), short(m_periodo.Numero()), &processados)) {
    aviso(p.MsgErro(), 4);
    return;
  }
  aviso(processados == 0 ? QStringLiteral("Não existem recibos abertos no período.")
                         : QStringLiteral("Recibos processados: %1.").arg(processados));
  m_w.CarregaLista(false);
  if (m_w.FichaVisivel())
    m_w.RelerRegistoActual();
}

void PainelRecibos::EncerraRecibo() {
  if (m_idRecibo <= 0) {
    aviso(QStringLiteral("Tem que Seleccionar um Recibo."));
    return;
  }
  if (!direito())
    return;
  if (m_estado == TiposRecibo::Fechado) {
    aviso(QStringLiteral("O recibo n.º %1 está encerrado.").arg(m_numRecibo));
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma o encerramento do recibo n.º %1?").arg(m_numRecibo),
                                   m_titulo, 3, 0, &m_w))
    return;
  PayrollContext ctx = ContextoSessao::Payroll(*m_w.Ligacao());
  clsFinalRecibo f(ctx);
  f.ReciboCustos = ClsAppContexto::atual().custos();
  if (!f.EncerrarRecibo(RegistoJanelas::factos(), m_idRecibo)) {
    aviso(f.MsgErro(), 4);
    return;
  }
  releRecibo();
}

void PainelRecibos::MudaFuncionario() {
  const int numero = m_w.ValorColunaLista(QStringLiteral("NumRecibo")).toInt();
  if (numero < 1 || !m_w.Ligacao())
    return;
  FrmAltFuncRec d(&m_w);
  d.AdoCn = m_w.Ligacao();
  d.myNumRecibo = numero;
  d.myIdPessoa = m_w.ValorColunaLista(QStringLiteral("IdPessoa")).toInt();
  d.myEstado = short(m_w.ValorColunaLista(QStringLiteral("EstadoRecibo")).toInt());
  d.Mostra(m_w.ValorColunaLista(QStringLiteral("CodPessoa")).trimmed(),
           m_w.ValorColunaLista(QStringLiteral("NomePessoa")).trimmed());
  d.exec();
  if (d.bMudou) {
    m_w.CarregaLista(false);
    for (int r = 0; r < m_w.Grelha()->rowCount(); ++r)
      if (m_w.Grelha()->value(r, QStringLiteral("NumRecibo")).toInt() == numero) {
        m_w.Grelha()->setCurrentRow(r);
        break;
      }
    if (m_w.FichaVisivel())
      m_w.RelerRegistoActual();
  }
}

void PainelRecibos::SeleccionaPeriodo() {
  frmGeraRecibos d(&m_w);
  d.myPeriodo = m_periodo.Numero() >= 0 ? m_periodo.Numero() : Sessao::atual().DataTrabalho.month();
  d.myCaption = QStringLiteral("Período de Processamento");
  d.exec();
  if (!d.ok)
    return;
  MudaPeriodo(d.myPeriodo, d.Todos);
  m_w.CarregaLista(false);
}

void PainelRecibos::FechaPeriodo() {
  if (m_periodo.Anual() || m_periodo.Numero() <= 0) {
    aviso(QStringLiteral("TEM DE SELECCIONAR O PERIODO A PROCESSAR"));
    return;
  }
  if (m_periodo.Encerrado()) {
    aviso(QStringLiteral("PERÍODO JÁ ESTÁ ENCERRADO."));
    return;
  }
  const int periodo = m_w.ValorColunaLista(QStringLiteral("NumPeriodo")).toInt();
  if (periodo <= 0) {
    // An empty list: the clerk is told why nothing happens.
    aviso(QStringLiteral("NÃO EXISTEM RECIBOS NA LISTA DO PERÍODO %1 PARA ENCERRAR.").arg(m_periodo.Numero()));
    return;
  }
  if (!direito())
    return;
  frmFechaPeriodo d(&m_w);
  d.AdoCn = m_w.Ligacao();
  d.Periodo = short(periodo);
  d.exec();
  MudaPeriodo(m_periodo.Numero(), false);
  m_w.CarregaLista(false);
}

void PainelRecibos::ReabrePeriodo() {
  if (m_periodo.Anual() || m_periodo.Numero() <= 0) {
    aviso(QStringLiteral("TEM DE SELECCIONAR O PERIODO A PROCESSAR"));
    return;
  }
  if (!m_periodo.Encerrado()) {
    aviso(QStringLiteral("O período %1 não está encerrado.").arg(m_periodo.Numero()));
    return;
  }
  if (!direito() ||
      !CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a reabertura do período %1?").arg(m_periodo.Numero()),
                                   m_titulo, 3, 0, &m_w))
    return;
  PayrollContext ctx = ContextoSessao::Payroll(*m_w.Ligacao());
  clsFinalRecibo f(ctx);
  if (!f.ReabrirPeriodo(RegistoJanelas::factos(), short(m_periodo.Numero()))) {
    aviso(f.MsgErro(), 4);
    return;
  }
  aviso(QStringLiteral("Período %1 reaberto.").arg(m_periodo.Numero()));
  MudaPeriodo(m_periodo.Numero(), false);
  m_w.CarregaLista(false);
}

// PRINT1 and "Visualizar": the slip on the card in the default model.
void PainelRecibos::ImprimeRecibo() {
  if (m_idRecibo <= 0 || !m_w.Ligacao())
    return;
  ImpressaoRecibos::previewRecibo(*m_w.Ligacao(), m_idRecibo, &m_w);
}

// PRINTT: the period's slips through the print filter window.
void PainelRecibos::ImprimeRecibos() {
  if (m_w.Ligacao())
    ImpressaoRecibos::abreFiltro(*m_w.Ligacao(), m_periodo.Numero(), m_periodo.DESCRICAO(), &m_w);
}

// EEMAIL1 (the slip on the card) and EEMAIL2 (every slip of the period).
void PainelRecibos::EnviaRecibo() {
  if (m_numRecibo > 0 && m_w.Ligacao())
    ImpressaoRecibos::abreEmail(*m_w.Ligacao(), m_periodo.Numero(), m_periodo.DESCRICAO(), m_numRecibo, &m_w);
}

void PainelRecibos::EnviaRecibos() {
  if (m_w.Ligacao())
    ImpressaoRecibos::abreEmail(*m_w.Ligacao(), m_periodo.Numero(), m_periodo.DESCRICAO(), 0, &m_w);
}

// --- The configuration ------------------------------------------------------------

GridValueList ValoresCategoria(DbConnection *cn) {
  GridValueList l;
  l.add(0, QStringLiteral("N/ DEFINIDA"));
  QSqlQuery q;
  if (cn && cn->query(q, QStringLiteral("SELECT IdCategoria, DescCategoria FROM CategoriaProf ORDER BY IdCategoria")))
    while (q.next())
      l.add(q.value(0).toInt(), q.value(1).toString().trimmed());
  return l;
}

RecordWindowConfig Configuracao() {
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
  c.sqlLista = sqlLista();
  c.cabecalho1Lista = QStringLiteral("\nLista de Recibos");
  c.cabecalho3Lista = QStringLiteral("RECIBOS");
  colunasLista(c);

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
  c.detalhes = {linhasCalculadas()};
  c.antesDaLista += [](RecordWindow &w) {
    if (w.Ligacao())
      w.Grelha()->setColumnValueList(QStringLiteral("IdCategoria"), ValoresCategoria(w.Ligacao()));
  };

  c.preparaJanela += [](RecordWindow &w) {
    auto *p = new PainelRecibos(w);
    clsPeriodo &per = p->Periodo();
    const QDate hoje = Sessao::atual().DataTrabalho;
    if (!per.CarregaPeriodo(hoje.isValid() ? hoje : QDate::currentDate()))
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
  // What the save writes besides the slip's own columns: its input lines,
  // read from the grids into a capture the save's step takes.
  auto gravacao = std::make_shared<LinhasRecibo::Gravacao>();
  c.dadosFicha += [gravacao](RecordWindow &w, RegistoDados &) {
    *gravacao = LinhasRecibo::Gravacao();
    QString erro;
    if (auto *p = painel(w))
      p->LeLinhas(*gravacao, erro);
  };
  c.regras = [gravacao](DbConnection &cn, RegistoDados &r, QString &erro) {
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
    return LinhasRecibo::Verifica(cn, *gravacao, erro);
  };
  const int qtDecimais = ConfigBase::instancia().QtDecimais();
  const int casas = ConfigBase::instancia().CasasDecimais();
  const int decimaisFactor = CV2004RotinasBase::NumeroDecimais(ConfigBase::instancia().QuantidadeFormato());
  c.passosGravacao << RecordStoreConfig::Regra(
      [gravacao, qtDecimais, casas, decimaisFactor](DbConnection &cn, RegistoDados &, QString &erro) {
        return LinhasRecibo::Grava(cn, *gravacao, qtDecimais, casas, decimaisFactor, erro);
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
  return c;
}

void Regista() {
  RegistoJanelas::regista(QStringLiteral("frmRecibos"),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(), pai); });
}

} // namespace frmRecibos
