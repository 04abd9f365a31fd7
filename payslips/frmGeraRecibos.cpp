#include "frmGeraRecibos.h"
#include "platform/widgets/CaixaData.h"

#include "DireitoRecibos.h"
#include "ExecucaoRecibos.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The default caption given by Regista, also used as a fixed title by the question before
// generating and by the error after redoing, whatever myCaption holds.
const QString kTituloPeriodo = QStringLiteral("Período de Processamento");

// The period list: every period with its slips counted, all of them and by
// state (open, processed, closed).
QString sqlPeriodos() {
  // Builds one correlated count per period. An empty state leaves the filter out and counts the
  // period's slips in any state; "1" adds " AND R.EstadoRecibo = 1". The states come from the
  // fixed texts below, not from input, so they are joined into the SQL directly.
  const auto conta = [](const QString &estado) {
    return QStringLiteral("COALESCE((SELECT COUNT(*) FROM Recibos R WHERE R.NumPeriodo = P.NumPeriodo%1), 0)")
        .arg(estado.isEmpty() ? QString() : QStringLiteral(" AND R.EstadoRecibo = ") + estado);
  };
  // The aliases TOTA, ABERTO, PROCESSADO and ENCERRADO are also the column keys of
  // colunasPeriodos, the names the delegate tests and the names ValorNumero is asked for: renaming
  // one means renaming it in those places too.
  return QStringLiteral("SELECT P.NumPeriodo, P.DescPeriodo, P.AbertoPeriodo, P.DtIniPeriodo, P.DtFimPeriodo, "
                        "%1 AS TOTA, %2 AS ABERTO, %3 AS PROCESSADO, %4 AS ENCERRADO FROM Periodo P "
                        "ORDER BY P.NumPeriodo")
      .arg(conta(QString()), conta(QStringLiteral("0")), conta(QStringLiteral("1")), conta(QStringLiteral("2")));
}

// Key and data field are the same text, so the rest of the window finds a column by its SQL name.
// Captions and hints go through UTF-8 because they hold accented letters; the keys are plain
// ASCII.
GridColumn coluna(const char *chave, const char *legenda, int largura, const char *dica) {
  GridColumn c;
  c.key = c.dataField = QString::fromLatin1(chave);
  c.caption = QString::fromUtf8(legenda);
  c.width = largura;
  c.description = QString::fromUtf8(dica);
  return c;
}

// A blank unit format falls back to "#,##0", so the counts keep a usable format when the
// configuration gives none.
QVector<GridColumn> colunasPeriodos(const QString &unidades) {
  const QString formatoUnidades = unidades.trimmed().isEmpty() ? QStringLiteral("#,##0") : unidades;
  const auto contagem = [&](const char *chave, const char *legenda, int largura, const char *dica) {
    GridColumn c = coluna(chave, legenda, largura, dica);
    c.valueType = GridValueType::Integer;
    c.format = formatoUnidades;
    c.textAlignment = GridAlignment::Right;
    c.headerAlignment = GridAlignment::Centre;
    return c;
  };
  const auto data = [](const char *chave, const char *legenda, const char *dica) {
    GridColumn c = coluna(chave, legenda, 900, dica);
    c.valueType = GridValueType::Date;
    c.format = QStringLiteral("dd-MM-yyyy");
    c.textAlignment = GridAlignment::Centre;
    return c;
  };
  // The open flag is typed Boolean: the delegate reads it as a bool to grey closed periods, and
  // ValorColuna turns a bool into "1" or "0", which aplicaTeclas and copiaPeriodo compare with 1.
  GridColumn aberto = coluna("AbertoPeriodo", "Aberto", 500, "Período em Aberto");
  aberto.valueType = GridValueType::Boolean;
  aberto.editKind = GridEditKind::CheckBox;
  aberto.textAlignment = GridAlignment::Centre;
  // The total adds negative and zero sections to the unit format, so a period with 12 slips shows
  // 12 and one with none shows "S/ Recibos". The text is for display; the rules on the keys go
  // through ValorNumero.
  GridColumn total = contagem("TOTA", "Nº Recibos", 950, "Número de Recibos no Período");
  total.format = formatoUnidades + QStringLiteral(";\"S/ Recibos\";\"S/ Recibos\"");
  // The three state columns have no caption: their colour says the state.
  QVector<GridColumn> r{coluna("NumPeriodo", "Número", 650, "Número do Período"),
                        coluna("DescPeriodo", "Designação", 2000, "Designação do Período"),
                        aberto,
                        data("DtIniPeriodo", "Inicio", "Inicio do Período"),
                        data("DtFimPeriodo", "Fim", "Fim do Período"),
                        total,
                        contagem("ABERTO", "", 500, "Número de Recibos em Aberto no Período"),
                        contagem("PROCESSADO", "", 500, "Número de Recibos Processados no Período"),
                        contagem("ENCERRADO", "", 500, "Número de Recibos Encerrados no Período")};
  // coluna leaves type and alignment at their defaults, so the number column gets its own here, by
  // position: it must stay first in the list above.
  r[0].valueType = GridValueType::Integer;
  r[0].textAlignment = GridAlignment::Centre;
  return r;
}

// The styles of the list: a closed period greyed (FECHADO), the slip count
// bold (TOTAL) or dimmed without slips (SREC), a state without slips dimmed
// (ESTADO); the three state headers in the colour of their state.
class EstilosPeriodos : public QStyledItemDelegate {
public:
  // The grid is both the Qt parent, which deletes the delegate, and the source of the column
  // lookups, so g_ stays valid for as long as the delegate is in use.
  EstilosPeriodos(LayoutGrid *grelha) : QStyledItemDelegate(grelha), g_(grelha) {}

  // The base call comes first because it fills the option from the model; the changes after it
  // would otherwise be overwritten. The later steps win: in a closed period the grey background
  // replaces the state colour, while the bold font and dimmed text set before it remain.
  void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &index) const override {
    QStyledItemDelegate::initStyleOption(o, index);
    const auto valor = [&](const char *chave) {
      // Reads another column of the same row through its typed value, not its shown text. A column
      // that isn't in the grid gives an invalid QVariant, which the greying below checks for.
      const int c = g_->columnIndex(QString::fromLatin1(chave));
      return c < 0 ? QVariant() : index.sibling(index.row(), c).data(GridDataModel::TypedValueRole);
    };
    const QString chave = g_->column(index.column()).key;
    // Works on the shown text, so "S/ Recibos", being no number, reads as 0 and takes the dimmed
    // colour like a plain 0.
    const int numero = index.data(Qt::DisplayRole).toString().trimmed().toInt();
    if (chave == QLatin1String("TOTA")) {
      o->font.setBold(true);
      if (numero <= 0)
        o->palette.setColor(QPalette::Text, QColor(0x80, 0x80, 0x80));
    } else if (chave == QLatin1String("ABERTO") || chave == QLatin1String("PROCESSADO") ||
               chave == QLatin1String("ENCERRADO")) {
      // Static, so the table is built at the first painted state cell and reused: this method runs
      // for every cell drawn.
      static const QHash<QString, QColor> cores{{QStringLiteral("ABERTO"), QColor(0xE8, 0xF4, 0xE8)},
                                                {QStringLiteral("PROCESSADO"), QColor(0xFF, 0xF4, 0xD6)},
                                                {QStringLiteral("ENCERRADO"), QColor(0xF4, 0xDD, 0xDD)}};
      o->backgroundBrush = cores.value(chave);
      if (numero <= 0)
        o->palette.setColor(QPalette::Text, QColor(0xA0, 0xA0, 0xA0));
    }
    // An invalid value means the column is missing, not that the period is closed, so it must not
    // grey the row.
    const QVariant aberto = valor("AbertoPeriodo");
    if (aberto.isValid() && !aberto.toBool())
      o->backgroundBrush = QColor(0xDD, 0xDD, 0xDD);
  }

private:
  LayoutGrid *g_;
};

// Buttons inside a QDialog are auto-default unless told otherwise, and Enter would then click one.
// Turning that off lets Enter reach keyPressEvent, which moves the focus on instead.
QPushButton *tecla(QWidget *pai, const QString &nome, const QString &texto) {
  auto *b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

QRadioButton *opcao(QWidget *pai, const QString &nome, const QString &texto) {
  auto *o = new QRadioButton(texto, pai);
  o->setObjectName(nome);
  return o;
}

QLineEdit *caixa(QWidget *pai, const QString &nome) {
  auto *c = new QLineEdit(pai);
  c->setObjectName(nome);
  return c;
}

// The date box is built on the session's clock, the same source of "today" that the period and the
// redo options use. The session's clock must therefore exist before the window is created.
QDateEdit *dataCaixa(QWidget *pai, const char *nome) {
  auto *d = new CaixaData(*Sessao::atual().relogio, pai);
  d->setObjectName(QString::fromLatin1(nome));
  return d;
}

// Employee numbers are texts holding whole numbers, and the runs compare them
// as numbers: "2" comes before "10". A text that is no number compares as text.
bool pessoaAntes(const QString &a, const QString &b) {
  // Both texts must be whole numbers for the numeric comparison: "2" against "10" gives true,
  // where text order would give false. An empty box is no number and falls to text order, where it
  // comes before anything typed; two empty boxes give false.
  bool na = false, nb = false;
  const qlonglong x = a.trimmed().toLongLong(&na);
  const qlonglong y = b.trimmed().toLongLong(&nb);
  if (na && nb)
    return x < y;
  return a.trimmed() < b.trimmed();
}

// A box greyed with its range label, or open for typing.
void activaCaixas(QLineEdit *a, QLineEdit *b, QLabel *rotulo, bool activa) {
  // Closing the range also empties it, so a bound typed earlier can't come back when the range is
  // opened again. Opening it leaves the texts as they are.
  for (QLineEdit *c : {a, b}) {
    if (!activa)
      c->clear();
    c->setEnabled(activa);
  }
  rotulo->setEnabled(activa);
}

} // namespace

// m_custos is read once here and holds for the life of the window: it decides whether the
// reclassification date is offered and is handed to both runs.
frmGeraRecibos::frmGeraRecibos(QWidget *parent)
    : QDialog(parent), m_periodo(*Sessao::atual().relogio), m_custos(ClsAppContexto::atual().custos()) {
  setObjectName(QStringLiteral("frmGeraRecibos"));
  setModal(true);
  // The list and the two run faces on one place: the window takes the size
  // of the largest once, and keeps it whichever face shows.
  auto *raiz = new QVBoxLayout(this);
  m_faces = new QStackedLayout;
  raiz->addLayout(m_faces);
  // The frames enter the stack in index order, so FrDados[i] is also page i. mostraMoldura and
  // MolduraVisivel depend on the two numberings agreeing.
  for (int i = 0; i < 3; ++i) {
    FrDados[i] = new QFrame(this);
    FrDados[i]->setObjectName(QStringLiteral("FrDados_%1").arg(i));
    m_faces->addWidget(FrDados[i]);
  }
  // The faces must exist before the two calls that follow: MostraProgresso touches frBar and the
  // keys 1 and 2, which criaLista makes.
  criaLista();
  criaGerar();
  criaRefazer();
  mostraMoldura(0);
  MostraProgresso(false);
}

frmGeraRecibos::~frmGeraRecibos() = default;

// Registers a factory, so the window can be opened by name. It starts on the period whose number
// equals the month of the working date: a date in March asks for period 3, and posicionaEm falls
// back to the first row when there is no such period.
void frmGeraRecibos::Regista() {
  RegistoJanelas::regista(QStringLiteral("frmGeraRecibos"), [](QWidget *pai) -> QWidget * {
    auto *f = new frmGeraRecibos(pai);
    f->myCaption = kTituloPeriodo;
    f->myPeriodo = Sessao::atual().DataTrabalho.month();
    return f;
  });
}

// The indexes of botao are shared by the three faces: 1 to 4 and 9 are made here, 5 and 6 in
// criaGerar, 7 and 8 in criaRefazer. They identify a key and do not follow its place on screen.
void frmGeraRecibos::criaLista() {
  QFrame *f = FrDados[0];
  auto *l = new QVBoxLayout(f);
  lblTitulo = new QLabel(QStringLiteral("RECIBOS DO PERÍODO"), f);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont negrito = lblTitulo->font();
  negrito.setBold(true);
  lblTitulo->setFont(negrito);
  l->addWidget(lblTitulo);
  GridEX1 = new LayoutGrid(f);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  // Idle fetching is off because CarregaPeriodos fetches the whole list itself: posicionaEm looks
  // through rowCount() rows and needs them loaded.
  GridEX1->setIdleFetch(false);
  GridEX1->tableView()->setItemDelegate(new EstilosPeriodos(GridEX1));
  // Both the grid and its inner view are watched, since a key press goes to whichever of them has
  // the focus. eventFilter tests for the same two objects.
  GridEX1->installEventFilter(this);
  GridEX1->tableView()->installEventFilter(this);
  GridEX1->setMinimumSize(11000 / 15 + 40, 260);
  l->addWidget(GridEX1, 1);
  frBar = new QFrame(f);
  frBar->setObjectName(QStringLiteral("frBar"));
  auto *lb = new QHBoxLayout(frBar);
  lb->setContentsMargins(0, 0, 0, 0);
  Bar = new QProgressBar(frBar);
  Bar->setObjectName(QStringLiteral("Bar"));
  lb->addWidget(Bar);
  l->addWidget(frBar);
  auto *teclas = new QHBoxLayout;
  botao[3] = tecla(f, QStringLiteral("botao_3"), QStringLiteral("Gerar "));
  botao[4] = tecla(f, QStringLiteral("botao_4"), QStringLiteral("Refazer"));
  botao[9] = tecla(f, QStringLiteral("botao_9"), QStringLiteral("Editar Todos"));
  botao[2] = tecla(f, QStringLiteral("botao_2"), QStringLiteral("Editar"));
  botao[1] = tecla(f, QStringLiteral("botao_1"), QStringLiteral("Cancelar"));
  teclas->addStretch();
  for (int i : {3, 4, 9, 2, 1})
    teclas->addWidget(botao[i]);
  l->addLayout(teclas);

  // While CarregaPeriodos fills the grid, row changes are ignored; it works out the keys itself
  // once the rows are in place.
  connect(GridEX1, &LayoutGrid::currentRowChanged, this, [this](int) {
    if (m_listaCarregada)
      aplicaTeclas();
  });
  connect(botao[1], &QPushButton::clicked, this, [this] { hide(); });
  // The results are set before hide(), because hiding a dialog ends a running exec() and its
  // caller may read them straight away. ok is false when the current row has no slips to edit.
  connect(botao[2], &QPushButton::clicked, this, [this] {
    ok = EscolhePeriodo();
    Todos = false;
    hide();
  });
  connect(botao[9], &QPushButton::clicked, this, [this] {
    ok = true;
    Todos = true;
    hide();
  });
  // The face is filled before it is shown, so the values of the previous period don't appear on
  // it.
  connect(botao[3], &QPushButton::clicked, this, [this] {
    IniciaGerar();
    mostraMoldura(1);
  });
  // PodeRefazer gives its own message when it refuses. The face is shown before it is filled, the
  // reverse of generating, because IniciaRefazer ends by giving the focus to a control on it.
  connect(botao[4], &QPushButton::clicked, this, [this] {
    if (!PodeRefazer()) {
      GridEX1->setFocus();
      return;
    }
    mostraMoldura(2);
    IniciaRefazer();
  });
}

// The controls get no starting values here: IniciaGerar sets them each time the face is opened,
// and carregaCodigos fills the combos once the connection is open.
void frmGeraRecibos::criaGerar() {
  QFrame *f = FrDados[1];
  auto *l = new QVBoxLayout(f);
  lblGera = new QLabel(f);
  lblGera->setObjectName(QStringLiteral("lblGera"));
  QFont negrito = lblGera->font();
  negrito.setBold(true);
  lblGera->setFont(negrito);
  l->addWidget(lblGera);

  auto *pessoas = new QGroupBox(f);
  auto *lp = new QGridLayout(pessoas);
  auto *gp = new QButtonGroup(f);
  EcrOptPessoa[0] = opcao(pessoas, QStringLiteral("EcrOptPessoa_0"), QStringLiteral("Todos"));
  EcrOptPessoa[1] = opcao(pessoas, QStringLiteral("EcrOptPessoa_1"), QStringLiteral("Do Nº"));
  EcrPessoa[0] = caixa(pessoas, QStringLiteral("EcrPessoa_0"));
  EcrPessoa[1] = caixa(pessoas, QStringLiteral("EcrPessoa_1"));
  lblPessoa = new QLabel(QStringLiteral("ao"), pessoas);
  lblPessoa->setObjectName(QStringLiteral("lblPessoa_1"));
  gp->addButton(EcrOptPessoa[0]);
  gp->addButton(EcrOptPessoa[1]);
  lp->addWidget(EcrOptPessoa[0], 0, 0);
  lp->addWidget(EcrOptPessoa[1], 1, 0);
  lp->addWidget(EcrPessoa[0], 1, 1);
  lp->addWidget(lblPessoa, 1, 2);
  lp->addWidget(EcrPessoa[1], 1, 3);
  // Who and when at the left, the kind of slip at the right: in one column
  // the face would be taller than the screen.
  auto *colunas = new QHBoxLayout;
  auto *esquerda = new QVBoxLayout;
  colunas->addLayout(esquerda, 1);
  esquerda->addWidget(pessoas);

  auto *datas = new QGroupBox(QStringLiteral("Data do Recibo"), f);
  auto *ld = new QGridLayout(datas);
  auto *gd = new QButtonGroup(f);
  EcrOptData[0] = opcao(datas, QStringLiteral("EcrOptData_0"), QStringLiteral("Em Todos..."));
  EcrOptData[1] = opcao(datas, QStringLiteral("EcrOptData_1"), QStringLiteral("Data da Reclassificação"));
  EcrDataGera = dataCaixa(datas, "EcrDataGera");
  gd->addButton(EcrOptData[0]);
  gd->addButton(EcrOptData[1]);
  ld->addWidget(EcrOptData[0], 0, 0);
  ld->addWidget(EcrDataGera, 0, 1);
  ld->addWidget(EcrOptData[1], 1, 0);
  esquerda->addWidget(datas);

  auto *tipo = new QGroupBox(QStringLiteral("Tipo de Recibo "), f);
  auto *lt = new QGridLayout(tipo);
  auto *gt = new QButtonGroup(f);
  OptTipoRec[0] = opcao(tipo, QStringLiteral("OptTipoRec_0"), QStringLiteral("Recibos Normais"));
  OptTipoRec[1] = opcao(tipo, QStringLiteral("OptTipoRec_1"), QStringLiteral("Recibos Adiccionais"));
  gt->addButton(OptTipoRec[0]);
  gt->addButton(OptTipoRec[1]);
  TxtRecibo = caixa(tipo, QStringLiteral("TxtRecibo"));
  // As long as a slip's description.
  TxtRecibo->setMaxLength(150);
  ComboRem = new QComboBox(tipo);
  ComboRem->setObjectName(QStringLiteral("ComboRem"));
  lt->addWidget(OptTipoRec[0], 0, 0);
  lt->addWidget(OptTipoRec[1], 0, 1);
  lt->addWidget(TxtRecibo, 1, 0, 1, 2);
  lt->addWidget(ComboRem, 2, 0, 1, 2);
  auto *mais = new QLabel(QStringLiteral(" (+) se na ficha do funcionário"), tipo);
  lt->addWidget(mais, 3, 0, 1, 2);
  // The four extra codes fill two columns under the label: i = 0 and 1 go to row 4, i = 2 and 3 to
  // row 5.
  for (int i = 0; i < 4; ++i) {
    ComboExtra[i] = new QComboBox(tipo);
    ComboExtra[i]->setObjectName(QStringLiteral("ComboExtra_%1").arg(i));
    lt->addWidget(ComboExtra[i], 4 + i / 2, i % 2);
  }
  colunas->addWidget(tipo, 1);
  FlagGera = new QCheckBox(QStringLiteral("Ignorar Descontos N/ Oficiais"), f);
  FlagGera->setObjectName(QStringLiteral("FlagGera_0"));
  esquerda->addWidget(FlagGera);
  esquerda->addStretch();
  l->addLayout(colunas);
  l->addStretch();
  auto *teclas = new QHBoxLayout;
  botao[5] = tecla(f, QStringLiteral("botao_5"), QStringLiteral("OK"));
  botao[6] = tecla(f, QStringLiteral("botao_6"), QStringLiteral("Cancelar"));
  teclas->addStretch();
  teclas->addWidget(botao[5]);
  teclas->addWidget(botao[6]);
  l->addLayout(teclas);

  // Listening to the first button of each pair is enough: the pair is exclusive, so a switch
  // either way toggles it. Setting a button to the state it already has sends no signal, which is
  // why IniciaGerar also calls two of these handlers directly.
  connect(EcrOptPessoa[0], &QRadioButton::toggled, this, [this] { optPessoaGerar(); });
  connect(EcrOptData[0], &QRadioButton::toggled, this, [this] { optDataGerar(); });
  connect(OptTipoRec[0], &QRadioButton::toggled, this, [this] { optTipoRecibo(); });
  // The range is checked on leaving the upper box, when both ends have normally been typed;
  // leaving the lower one checks nothing.
  connect(EcrPessoa[1], &QLineEdit::editingFinished, this, [this] { saiPessoaGerar(); });
  connect(botao[5], &QPushButton::clicked, this, &frmGeraRecibos::okGerar);
  connect(botao[6], &QPushButton::clicked, this, [this] {
    mostraMoldura(0);
    GridEX1->setFocus();
  });
}

void frmGeraRecibos::criaRefazer() {
  QFrame *f = FrDados[2];
  auto *l = new QVBoxLayout(f);
  lblRefaz = new QLabel(f);
  lblRefaz->setObjectName(QStringLiteral("lblRefaz"));
  QFont negrito = lblRefaz->font();
  negrito.setBold(true);
  lblRefaz->setFont(negrito);
  l->addWidget(lblRefaz);
  // Builds one "everyone or a range" group and stores its widgets through the pointers, so the
  // employee and slip groups share the code yet fill their own members. The name roots become
  // object names: "OptPessoa" gives OptPessoa_0 and OptPessoa_1.
  const auto intervalo = [&](const QString &titulo, QRadioButton **opcoes, const char *nomeOpcao, QLineEdit **caixas,
                             const char *nomeCaixa, QLabel **rotulo, const char *nomeRotulo) {
    auto *g = new QGroupBox(titulo, f);
    auto *lg = new QGridLayout(g);
    auto *grupo = new QButtonGroup(f);
    opcoes[0] = opcao(g, QStringLiteral("%1_0").arg(QLatin1String(nomeOpcao)), QStringLiteral("Todos"));
    opcoes[1] = opcao(g, QStringLiteral("%1_1").arg(QLatin1String(nomeOpcao)), QStringLiteral("Seleccionar ..."));
    grupo->addButton(opcoes[0]);
    grupo->addButton(opcoes[1]);
    caixas[0] = caixa(g, QStringLiteral("%1_0").arg(QLatin1String(nomeCaixa)));
    caixas[1] = caixa(g, QStringLiteral("%1_1").arg(QLatin1String(nomeCaixa)));
    *rotulo = new QLabel(QStringLiteral("a"), g);
    (*rotulo)->setObjectName(QString::fromLatin1(nomeRotulo));
    lg->addWidget(opcoes[0], 0, 0);
    lg->addWidget(opcoes[1], 1, 0);
    lg->addWidget(caixas[0], 1, 1);
    lg->addWidget(*rotulo, 1, 2);
    lg->addWidget(caixas[1], 1, 3);
    l->addWidget(g);
  };
  intervalo(QStringLiteral("Funcionários "), OptPessoa, "OptPessoa", EcrTxtPessoa, "EcrTxtPessoa", &lblRefazPessoa,
            "lblRefazPessoa_1");
  intervalo(QStringLiteral("Recibos "), OptRecibo, "OptRecibo", EcrTxtRec, "EcrTxtRec", &lblRefazRec, "lblRefazRec_1");
  auto *datas = new QGroupBox(QStringLiteral("Data do Recibo"), f);
  auto *ld = new QGridLayout(datas);
  auto *gd = new QButtonGroup(f);
  EcrOptDataR[0] = opcao(datas, QStringLiteral("EcrOptDataR_0"), QStringLiteral("Em Todos ..."));
  EcrOptDataR[1] = opcao(datas, QStringLiteral("EcrOptDataR_1"), QStringLiteral("Manter Data do Recibo"));
  EcrdataRefaz = dataCaixa(datas, "EcrdataRefaz");
  gd->addButton(EcrOptDataR[0]);
  gd->addButton(EcrOptDataR[1]);
  ld->addWidget(EcrOptDataR[0], 0, 0);
  ld->addWidget(EcrdataRefaz, 0, 1);
  ld->addWidget(EcrOptDataR[1], 1, 0);
  l->addWidget(datas);
  lblFuncAct = new QLabel(QStringLiteral("FUNCIONÁRIO"), f);
  lblFuncAct->setObjectName(QStringLiteral("lblFuncAct"));
  lblFuncAct->hide();
  l->addWidget(lblFuncAct);
  l->addStretch();
  auto *teclas = new QHBoxLayout;
  botao[7] = tecla(f, QStringLiteral("botao_7"), QStringLiteral("OK"));
  botao[8] = tecla(f, QStringLiteral("botao_8"), QStringLiteral("Cancelar"));
  teclas->addStretch();
  teclas->addWidget(botao[7]);
  teclas->addWidget(botao[8]);
  l->addLayout(teclas);

  // As on the generating face, the first button of each pair reports a switch in both directions.
  connect(OptPessoa[0], &QRadioButton::toggled, this, [this] { optPessoaRefazer(); });
  connect(OptRecibo[0], &QRadioButton::toggled, this, [this] { optReciboRefazer(); });
  connect(EcrOptDataR[0], &QRadioButton::toggled, this, [this] { optDataRefazer(); });
  connect(EcrTxtPessoa[1], &QLineEdit::editingFinished, this, [this] { saiPessoaRefazer(); });
  connect(EcrTxtRec[1], &QLineEdit::editingFinished, this, [this] { saiReciboRefazer(); });
  connect(botao[7], &QPushButton::clicked, this, &frmGeraRecibos::okRefazer);
  connect(botao[8], &QPushButton::clicked, this, [this] {
    mostraMoldura(0);
    GridEX1->setFocus();
  });
}

// Loading waits for the first show rather than the constructor, because the creator sets myCaption
// and myPeriodo after construction, as the factory in Regista does. Later shows keep the list as
// it stands.
void frmGeraRecibos::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (!m_carregada)
    Carrega();
}

// Makes a single attempt: the flag is set before the work, so after a failed opening a further
// call returns false without trying again. True means the connection is open; a failure of the
// list is reported by CarregaPeriodos and doesn't change the result.
bool frmGeraRecibos::Carrega() {
  if (m_carregada)
    return m_cn != nullptr;
  m_carregada = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ok = false;
  setWindowTitle(myCaption);
  lblTitulo->setText(myCaption);
  QString erro;
  m_cn = DbConnection::open(Sessao::atual().LigacaoAno, Qvt2004Principal::TemposLigacao(), &erro);
  QApplication::restoreOverrideCursor();
  // Without a connection the four working keys are disabled and Cancel stays, so the window can
  // still be left. Returning here also keeps the null connection away from m_periodo and the
  // loading calls.
  if (!m_cn) {
    CV2004RotinasBase::Mensagem(erro, myCaption, 4, 0, this);
    for (int i : {2, 3, 4, 9})
      botao[i]->setEnabled(false);
    return false;
  }
  m_periodo.setAdoCn(m_cn.get());
  carregaCodigos();
  CarregaPeriodos();
  return true;
}

// Reads the codes once and fills the five combos with the same entries, shown as "code -
// description" and carrying the id as item data, which LerOpcoesGerar reads back. If the query
// fails, the combos hold just the blank entry with id 0.
void frmGeraRecibos::carregaCodigos() {
  // Remuneration codes only; "0" (the first entry) is no code.
  QList<QPair<QString, int>> codigos;
  QSqlQuery q;
  if (m_cn->query(q, QStringLiteral("SELECT IdCodRem, CodRem, DescCodRem FROM CodRemuneracoes WHERE TipoCodRem = 0 "
                                    "ORDER BY CodRem")))
    while (q.next())
      codigos.append({q.value(1).toString().trimmed() + QStringLiteral(" - ") + q.value(2).toString().trimmed(),
                      q.value(0).toInt()});
  for (QComboBox *c : {ComboRem, ComboExtra[0], ComboExtra[1], ComboExtra[2], ComboExtra[3]}) {
    c->clear();
    c->addItem(QString(), 0);
    for (const auto &[texto, id] : codigos)
      c->addItem(texto, id);
  }
}

// Can be called again to refresh the counts, as GerarRecibos does after a run. It puts the
// selection on myPeriodo, so a caller that wants another row must move there afterwards. When the
// query fails, m_listaCarregada stays false and row changes leave the keys alone.
bool frmGeraRecibos::CarregaPeriodos() {
  m_listaCarregada = false;
  if (!m_cn)
    return false;
  GridEX1->setColumns(colunasPeriodos(ConfigBase::daSessao().UnidadeFormato()));
  QString erro;
  if (!GridEX1->setQuery(*m_cn, sqlPeriodos(), {}, &erro)) {
    CV2004RotinasBase::Mensagem(erro, myCaption, 4, 0, this);
    return false;
  }
  // The order matters: the rows must be in before posicionaEm searches them, and the keys are
  // worked out last, since the row change it causes was ignored while the flag was false.
  GridEX1->fetchAll();
  posicionaEm(myPeriodo);
  m_listaCarregada = true;
  aplicaTeclas();
  return true;
}

// Takes the first row whose number matches. When none does, row 0 becomes current; an empty list
// is left without a selection.
void frmGeraRecibos::posicionaEm(int numPeriodo) {
  int linha = 0;
  for (int r = 0; r < GridEX1->rowCount(); ++r)
    if (GridEX1->text(r, QStringLiteral("NumPeriodo")).trimmed().toInt() == numPeriodo) {
      linha = r;
      break;
    }
  if (GridEX1->rowCount() > 0)
    GridEX1->setCurrentRow(linha);
}

// Gives the current row's value in one text form whatever its type: dates as yyyy-MM-dd, booleans
// as "1" or "0". No current row or an unknown column gives an empty text, which ValorNumero reads
// as 0.
QString frmGeraRecibos::ValorColuna(const QString &coluna) const {
  const int linha = GridEX1->currentRow();
  if (linha < 0 || GridEX1->columnIndex(coluna) < 0)
    return QString();
  const QVariant v = GridEX1->value(linha, coluna);
  if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
    return v.toDate().toString(Qt::ISODate);
  if (v.typeId() == QMetaType::Bool)
    return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  return v.toString();
}

// Takes an optional sign and the digits after it: "12 abc" gives 12 and "-3" gives -3. A sign
// alone, or more digits than an int can hold, gives 0.
int frmGeraRecibos::ValorNumero(const QString &coluna) const {
  // A text reads as a number by its leading digits, an empty text as 0.
  const QString t = ValorColuna(coluna).trimmed();
  int fim = 0;
  if (fim < t.size() && (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')))
    ++fim;
  while (fim < t.size() && t.at(fim).isDigit())
    ++fim;
  return t.left(fim).toInt();
}

// Editing needs slips, generating needs an open period, redoing needs both. An open period with 0
// slips therefore allows generating alone, and a closed one with 12 slips allows editing alone.
// Without a current row the three are disabled.
void frmGeraRecibos::aplicaTeclas() {
  const bool linha = GridEX1->currentRow() >= 0;
  const int total = linha ? ValorNumero(QStringLiteral("TOTA")) : 0;
  const bool aberto = linha && ValorNumero(QStringLiteral("AbertoPeriodo")) == 1;
  botao[2]->setEnabled(total > 0);
  botao[4]->setEnabled(total > 0 && aberto);
  botao[3]->setEnabled(aberto);
}

// Copies the current row into m_periodo, which the headings and the runs then use. Encerrado is
// the opposite of the open column. Without a current row the fields are still written, with number
// 0 and the period taken as closed, and the result is false.
bool frmGeraRecibos::copiaPeriodo() {
  m_periodo.setNumero(ValorNumero(QStringLiteral("NumPeriodo")));
  m_periodo.setDESCRICAO(ValorColuna(QStringLiteral("DescPeriodo")).trimmed());
  const QDate hoje = Sessao::atual().relogio->hoje();
  m_periodo.setDataInicial(CV2004RotinasBase::TextoParaData(ValorColuna(QStringLiteral("DtIniPeriodo")), hoje));
  m_periodo.setDataFinal(CV2004RotinasBase::TextoParaData(ValorColuna(QStringLiteral("DtFimPeriodo")), hoje));
  m_periodo.setEncerrado(ValorNumero(QStringLiteral("AbertoPeriodo")) != 1);
  m_periodo.setActivo(true);
  return GridEX1->currentRow() >= 0;
}

// Checks before copying, so a refusal leaves m_periodo and myPeriodo unchanged. On success
// myPeriodo takes the chosen number, which is also the row a later CarregaPeriodos returns to.
bool frmGeraRecibos::EscolhePeriodo() {
  if (GridEX1->currentRow() < 0 || ValorNumero(QStringLiteral("NumPeriodo")) < 0 ||
      ValorNumero(QStringLiteral("TOTA")) <= 0)
    return false;
  copiaPeriodo();
  myPeriodo = m_periodo.Numero();
  return true;
}

// Compares the counts in the list: 12 slips with 12 closed are refused, 12 with 11 closed go on.
// Equal zeros would be refused too, but aplicaTeclas keeps the key disabled without slips.
bool frmGeraRecibos::PodeRefazer() {
  if (ValorNumero(QStringLiteral("TOTA")) == ValorNumero(QStringLiteral("ENCERRADO"))) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Todos os Recibos estão Encerrados no Período.\r\rNão pode Refazer "
                                               "Recibos Encerrados."),
                                myCaption, 1, 0, this);
    return false;
  }
  return true;
}

QString frmGeraRecibos::textoPeriodo() const {
  // The days in the workstation's short date form.
  const QLocale sistema = QLocale::system();
  const QString ini = sistema.toString(m_periodo.DataInicial(), QLocale::ShortFormat);
  const QString fim = sistema.toString(m_periodo.DataFinal(), QLocale::ShortFormat);
  // The description goes in last, so a "%1" or "%2" typed inside it is kept as text rather than
  // taken for a placeholder.
  QString t = QStringLiteral("Período %1 - %2\n").arg(m_periodo.Numero()).arg(m_periodo.DESCRICAO());
  if (m_periodo.DataInicial() == m_periodo.DataFinal())
    t += QStringLiteral("[ %1 ]").arg(ini);
  else
    t += QStringLiteral(" [ De %1 a %2 ]").arg(ini, fim);
  return t;
}

// Starts the face afresh for the current row: everyone, one date for all slips set to the period's
// last day, normal slips, discounts not ignored. Nothing typed for an earlier period survives.
void frmGeraRecibos::IniciaGerar() {
  copiaPeriodo();
  lblGera->setText(textoPeriodo());
  EcrPessoa[0]->clear();
  EcrPessoa[1]->clear();
  EcrOptPessoa[0]->setChecked(true);
  EcrOptData[0]->setChecked(true);
  FlagGera->setChecked(false);
  // Called directly because setChecked sends no signal when the first option was already on; the
  // boxes must end up closed either way. The same holds for optTipoRecibo below.
  optPessoaGerar();
  EcrDataGera->setEnabled(true);
  EcrDataGera->setDate(m_periodo.DataFinal());
  OptTipoRec[0]->setChecked(true);
  optTipoRecibo();
  // The reclassification date can be chosen only with m_custos on. The other option was checked
  // above, so the one being disabled is not the one selected.
  EcrOptData[1]->setEnabled(m_custos);
  m_gerar.LimpaDadosGerar(m_periodo.DataFinal());
}

void frmGeraRecibos::optPessoaGerar() {
  activaCaixas(EcrPessoa[0], EcrPessoa[1], lblPessoa, EcrOptPessoa[1]->isChecked());
}

// Switching in either direction puts the date back to the period's last day, so a date typed
// before the switch is lost.
void frmGeraRecibos::optDataGerar() {
  EcrDataGera->setEnabled(EcrOptData[0]->isChecked());
  EcrDataGera->setDate(m_periodo.DataFinal());
}

// Going back to normal slips empties the description and puts the five combos on their blank
// entry, id 0, so LerOpcoesGerar can't pick up a code left from an additional slip. Choosing
// additional just opens the controls.
void frmGeraRecibos::optTipoRecibo() {
  const bool adicional = OptTipoRec[1]->isChecked();
  if (!adicional) {
    TxtRecibo->clear();
    for (QComboBox *c : {ComboRem, ComboExtra[0], ComboExtra[1], ComboExtra[2], ComboExtra[3]})
      c->setCurrentIndex(0);
  }
  TxtRecibo->setReadOnly(!adicional);
  TxtRecibo->setEnabled(adicional);
  for (QComboBox *c : {ComboRem, ComboExtra[0], ComboExtra[1], ComboExtra[2], ComboExtra[3]})
    c->setEnabled(adicional);
}

// A reversed range goes back to everyone: from 10 to 2 is dropped, from 2 to 10 stays. An empty
// upper box with something in the lower one also counts as reversed, so a range without an upper
// end isn't kept.
void frmGeraRecibos::saiPessoaGerar() {
  if (EcrOptPessoa[1]->isChecked() && pessoaAntes(EcrPessoa[1]->text(), EcrPessoa[0]->text())) {
    EcrOptPessoa[0]->setChecked(true);
    EcrPessoa[0]->clear();
    EcrPessoa[1]->clear();
  }
}

// Copies the face into m_gerar. The employee bounds are written just when the range is chosen;
// otherwise they keep what IniciaGerar's LimpaDadosGerar left, and bSelPessoa says whether they
// count.
void frmGeraRecibos::LerOpcoesGerar() {
  m_gerar.bSelPessoa = EcrOptPessoa[1]->isChecked();
  if (m_gerar.bSelPessoa) {
    m_gerar.sPessoaMin = EcrPessoa[0]->text().trimmed();
    m_gerar.sPessoaMax = EcrPessoa[1]->text().trimmed();
  }
  // Exactly one of bSelData and bDataReclassificacao ends up true. With the reclassification date
  // chosen, DataRecibo isn't written and the date box is ignored.
  m_gerar.bDataReclassificacao = false;
  m_gerar.bSelData = EcrOptData[0]->isChecked();
  if (m_gerar.bSelData)
    m_gerar.DataRecibo = EcrDataGera->date();
  else
    m_gerar.bDataReclassificacao = true;
  m_gerar.iTipoRecibo = OptTipoRec[0]->isChecked() ? 0 : 1;
  m_gerar.bIgnoraDescontos = FlagGera->isChecked();
  // The face has no control for absences, so this flag is set to false on every reading.
  m_gerar.bIgnoraFaltas = false;
  m_gerar.RemID = ComboRem->currentData().toInt();
  for (int i = 0; i < 4; ++i)
    m_gerar.setRemExtraID(i, ComboExtra[i]->currentData().toInt());
  m_gerar.DescRecibo = TxtRecibo->text().trimmed();
}

// Starts from everyone, all slips and each slip keeping its own date, so redoing changes dates
// only when the user asks for it.
void frmGeraRecibos::IniciaRefazer() {
  copiaPeriodo();
  lblRefaz->setText(textoPeriodo());
  for (QLineEdit *c : {EcrTxtPessoa[0], EcrTxtPessoa[1], EcrTxtRec[0], EcrTxtRec[1]})
    c->clear();
  OptPessoa[0]->setChecked(true);
  OptRecibo[0]->setChecked(true);
  optPessoaRefazer();
  optReciboRefazer();
  EcrOptDataR[1]->setChecked(true);
  // Needed on the first opening: neither date option is checked yet, so checking the second sends
  // no toggled from the first, optDataRefazer doesn't run, and the date box would stay open.
  EcrdataRefaz->setEnabled(false);
  EcrdataRefaz->setDate(m_periodo.DataFinal());
  // The record itself starts from today; the date box holds the period's last day.
  m_refazer.LimpaDadosRefazer(Sessao::atual().relogio->hoje());
  OptPessoa[0]->setFocus();
}

void frmGeraRecibos::optPessoaRefazer() {
  activaCaixas(EcrTxtPessoa[0], EcrTxtPessoa[1], lblRefazPessoa, OptPessoa[1]->isChecked());
}

void frmGeraRecibos::optReciboRefazer() {
  activaCaixas(EcrTxtRec[0], EcrTxtRec[1], lblRefazRec, OptRecibo[1]->isChecked());
}

void frmGeraRecibos::optDataRefazer() {
  EcrdataRefaz->setEnabled(EcrOptDataR[0]->isChecked());
  EcrdataRefaz->setDate(m_periodo.DataFinal());
}

// No clearing is needed here: checking the first option toggles it, and optPessoaRefazer then
// empties and closes the boxes.
void frmGeraRecibos::saiPessoaRefazer() {
  if (OptPessoa[1]->isChecked() && pessoaAntes(EcrTxtPessoa[1]->text(), EcrTxtPessoa[0]->text()))
    OptPessoa[0]->setChecked(true);
}

// A text that is no number reads as 0, so an empty upper box under a lower one of 5 gives 0 < 5
// and returns to all slips. Two empty boxes are equal and leave the range selected.
void frmGeraRecibos::saiReciboRefazer() {
  // Slip numbers compare as numbers: 2 to 10 stays.
  if (OptRecibo[1]->isChecked() && EcrTxtRec[1]->text().trimmed().toInt() < EcrTxtRec[0]->text().trimmed().toInt())
    OptRecibo[0]->setChecked(true);
}

// As when generating, the bounds are written just when their range is chosen. The date is copied
// in both cases; bSelData tells whether the user picked it or wants the slips to keep theirs.
void frmGeraRecibos::LerOpcoesRefazer() {
  m_refazer.bPessoaAll = OptPessoa[0]->isChecked();
  if (!m_refazer.bPessoaAll) {
    m_refazer.sPessoaMin = EcrTxtPessoa[0]->text().trimmed();
    m_refazer.sPessoaMax = EcrTxtPessoa[1]->text().trimmed();
  }
  m_refazer.bRecibosAll = OptRecibo[0]->isChecked();
  if (!m_refazer.bRecibosAll) {
    m_refazer.nReciboMin = EcrTxtRec[0]->text().trimmed().toInt();
    m_refazer.nReciboMax = EcrTxtRec[1]->text().trimmed().toInt();
  }
  m_refazer.bSelData = !EcrOptDataR[1]->isChecked();
  m_refazer.DataRecibo = EcrdataRefaz->date();
}

// Cancelling the question leaves the face and its values as they are, so the user can correct them
// and press OK again.
void frmGeraRecibos::okGerar() {
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a Operação de Gerar Novos Recibos?"), kTituloPeriodo,
                                   CV2004RotinasBase::PerguntaOkCancelarQuestao, 0, this)) {
    EcrOptPessoa[0]->setFocus();
    return;
  }
  LerOpcoesGerar();
  // The list face comes back before the run because the progress bar sits on it and would stay
  // hidden behind the options.
  mostraMoldura(0);
  GerarRecibos(m_gerar);
}

void frmGeraRecibos::okRefazer() {
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a Operação de Refazer Recibos?"), myCaption,
                                   CV2004RotinasBase::PerguntaOkCancelarQuestao, 0, this)) {
    OptPessoa[0]->setFocus();
    return;
  }
  // The options go through m_refazer, which RefazerRecibos reads directly, so they must be read
  // before it is called.
  LerOpcoesRefazer();
  mostraMoldura(0);
  RefazerRecibos();
}

// Cancel and Editar give way to the bar while it shows and come back when it goes. The range
// counts just when showing; hiding ignores it.
void frmGeraRecibos::MostraProgresso(bool mostra, int minimo, int maximo) {
  repaint();
  frBar->setVisible(mostra);
  botao[1]->setVisible(!mostra);
  botao[2]->setVisible(!mostra);
  if (mostra) {
    Bar->setRange(minimo, maximo);
    Bar->setValue(minimo);
  }
}

// A statement of the prizes failed during a run: the error dialog with the
// stage's heading and the reason, then whether to run it again.
bool frmGeraRecibos::repetePremios(const QString &falha) {
  // The first line of the failure is the heading and the rest the reason: "A\nB" gives title "A"
  // and reason "B". Without a line break the whole text is the title and the reason is empty.
  const qsizetype fim = falha.indexOf(QLatin1Char('\n'));
  QString titulo = fim < 0 ? falha : falha.left(fim);
  // Runs in the middle of a run that has set the wait cursor, so it is lifted for the two dialogs
  // and set again before returning. The calls must stay paired, or the caller's own restore would
  // no longer match.
  QApplication::restoreOverrideCursor();
  CV2004RotinasBase::MostraErro(titulo, 0, 0, fim < 0 ? QString() : falha.mid(fim + 1));
  const bool sim = CV2004RotinasBase::Mensagem(QStringLiteral("Quer voltar a tentar?"),
                                               QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 5, 0, this);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  return sim;
}

// Runs on the GUI thread and returns when the run has ended and the list shows the new counts.
// Without a connection it does nothing.
void frmGeraRecibos::GerarRecibos(const clsDadosGerarRecibos &opcoes) {
  if (!m_cn)
    return;
  // Kept because CarregaPeriodos selects myPeriodo, which need not be the row the run was started
  // from; the number is used afterwards to go back to it.
  const int periodoLinha = ValorNumero(QStringLiteral("NumPeriodo"));
  copiaPeriodo();
  const bool custos = m_custos;
  PayrollContext ctx = ContextoSessao::Payroll(*m_cn);
  ExecucaoRecibos run(ctx);
  bool barra = false;
  // The bar appears at the first report, when the total becomes known, so a run that reports
  // nothing doesn't show it. The explicit repaint draws each step at once, since the event loop
  // isn't free to do it during the run.
  run.setProgresso([&](int feitos, int total, const QString &) {
    if (!barra) {
      MostraProgresso(true, 0, total);
      barra = true;
    }
    Bar->setValue(feitos);
    Bar->repaint();
  });
  run.setRepete([this](const QString &falha) { return repetePremios(falha); });
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ResultadoExecucao r = run.gerar(RegistoJanelas::factos(), m_periodo, opcoes, custos);
  QApplication::restoreOverrideCursor();
  // An empty run is tested first and gets a plain notice with the run's own text; the error
  // message is for runs that had work and failed. A success shows nothing.
  if (r.vazio)
    CV2004RotinasBase::Mensagem(r.mensagem, myCaption, 1, 0, this);
  else if (!r.ok)
    CV2004RotinasBase::Mensagem(r.mensagem, custos ? QStringLiteral("Gerar Recibos") : myCaption, 4, 0,
                                parentWidget() ? parentWidget() : this);
  // Done whatever the outcome, so the keys hidden with the bar come back after a failure too.
  MostraProgresso(false);
  CarregaPeriodos();
  posicionaEm(periodoLinha);
  aplicaTeclas();
}

// Works like GerarRecibos, but takes its options from m_refazer, names the employee in lblFuncAct
// and doesn't query the list again afterwards.
void frmGeraRecibos::RefazerRecibos() {
  if (!m_cn)
    return;
  const int periodoLinha = ValorNumero(QStringLiteral("NumPeriodo"));
  copiaPeriodo();
  PayrollContext ctx = ContextoSessao::Payroll(*m_cn);
  ExecucaoRecibos run(ctx);
  bool barra = false;
  run.setProgresso([&](int feitos, int total, const QString &codPessoa) {
    if (!barra) {
      MostraProgresso(true, 0, total);
      lblFuncAct->show();
      barra = true;
    }
    // A report with 0 done opens the bar without naming anyone; from 1 on, the label takes the
    // employee number that came with the report.
    Bar->setValue(feitos);
    if (feitos > 0)
      lblFuncAct->setText(QStringLiteral("Recibo do Funcinário Nº.:") + codPessoa.trimmed());
    lblFuncAct->repaint();
  });
  run.setRepete([this](const QString &falha) { return repetePremios(falha); });
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ResultadoExecucao r = run.refazer(RegistoJanelas::factos(), m_periodo, m_refazer, m_custos);
  QApplication::restoreOverrideCursor();
  if (r.vazio)
    CV2004RotinasBase::Mensagem(r.mensagem, myCaption, 1, 0, this);
  else if (!r.ok)
    CV2004RotinasBase::Mensagem(r.mensagem, kTituloPeriodo, 1, 0, this);
  lblFuncAct->hide();
  MostraProgresso(false);
  // The list keeps its counts until it is next loaded.
  posicionaEm(periodoLinha);
  aplicaTeclas();
}

void frmGeraRecibos::mostraMoldura(int indice) {
  m_faces->setCurrentIndex(indice);
}

// Asks isHidden() rather than isVisible(), so the answer also holds while the dialog itself isn't
// on screen: the stack hides the pages that aren't current. Gives -1 if the three are hidden.
int frmGeraRecibos::MolduraVisivel() const {
  for (int i = 0; i < 3; ++i)
    if (!FrDados[i]->isHidden())
      return i;
  return -1;
}

// Finds the cancel key of the face on show, since each face has its own and the focus can't go to
// one on a hidden face.
QPushButton *frmGeraRecibos::cancelarVisivel() const {
  switch (MolduraVisivel()) {
  case 0:
    return botao[1];
  case 1:
    return botao[6];
  case 2:
    return botao[8];
  default:
    return nullptr;
  }
}

// Enter moves to the next control as Tab does, and Escape puts the focus on the face's cancel key
// without pressing it. Both return before QDialog's handler, which would otherwise close the
// dialog on Escape.
void frmGeraRecibos::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    if (QPushButton *b = cancelarVisivel())
      b->setFocus();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Gives Enter and Escape the same meaning inside the list, before the grid can use them for
// itself; returning true stops them there. The grid is on the list face, so Escape goes straight
// to that face's Cancel. Other keys and objects pass through.
bool frmGeraRecibos::eventFilter(QObject *obj, QEvent *e) {
  if (e->type() == QEvent::KeyPress && (obj == GridEX1 || obj == GridEX1->tableView())) {
    auto *k = static_cast<QKeyEvent *>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
    if (k->key() == Qt::Key_Escape) {
      botao[1]->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(obj, e);
}
