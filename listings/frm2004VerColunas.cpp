#include "frm2004VerColunas.h"

#include "core/CV2004RotinasGrelha.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kTwipsPorPixel = 15;
constexpr int kValorRole = Qt::UserRole + 1;
constexpr int kChaveRole = Qt::UserRole + 2;

struct Entrada {
  const char *texto;
  int valor;
};
const Entrada kFuncoes[] = {{"Nenhuma", 0}, {"Soma", 2},   {"Média", 3}, {"Contar", 1},
                            {"Máximo", 5},  {"Mínimo", 4}, {"Conta", 7}};
const Entrada kAlinhamentos[] = {{"Centrado", 1}, {"Esquerda", 0}, {"Direita", 2}};

QVector<Entrada> listaDe(int campo) {
  if (campo == frm2004VerColunas::fFuncao)
    return QVector<Entrada>(std::begin(kFuncoes), std::end(kFuncoes));
  if (campo == frm2004VerColunas::fCab || campo == frm2004VerColunas::fConteudo)
    return QVector<Entrada>(std::begin(kAlinhamentos), std::end(kAlinhamentos));
  return {};
}

QString textoDe(int campo, const QString &valor) {
  for (const Entrada &e : listaDe(campo))
    if (QString::number(e.valor) == valor)
      return QString::fromUtf8(e.texto);
  return valor;
}

// The drop-down lists of the configuration grid: shows the entry's text,
// keeps its stored value.
class ListaDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override {
    auto *cb = new QComboBox(parent);
    cb->setObjectName(QStringLiteral("ListaCampo"));
    for (const Entrada &e : listaDe(index.column()))
      cb->addItem(QString::fromUtf8(e.texto), e.valor);
    // A choice in the list is the cell's new value at once.
    auto *self = const_cast<ListaDelegate *>(this);
    connect(cb, &QComboBox::currentIndexChanged, self, [self, cb] { emit self->commitData(cb); });
    return cb;
  }
  void setEditorData(QWidget *editor, const QModelIndex &index) const override {
    auto *cb = static_cast<QComboBox *>(editor);
    const int i = qMax(0, cb->findData(index.data(kValorRole).toInt()));
    if (cb->currentIndex() != i)
      cb->setCurrentIndex(i);
  }
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
    auto *cb = static_cast<QComboBox *>(editor);
    // The value first: the view hands every change of the cell back to the open editor.
    model->setData(index, QString::number(cb->currentData().toInt()), kValorRole);
    model->setData(index, cb->currentText(), Qt::DisplayRole);
  }
};

// Flags of the print options: position, check box.
struct PosicaoFlag {
  int posicao;
  QCheckBox *caixa;
};

frm2004VerColunas::DialogoFonte &dialogoFonte() {
  static frm2004VerColunas::DialogoFonte d;
  return d;
}

bool dialogoFontePrograma(QFont &fonte, QColor &cor, QWidget *dono) {
  bool ok = false;
  const QFont f = QFontDialog::getFont(&ok, fonte, dono, QStringLiteral("Tipo de Letra"));
  if (!ok)
    return false;
  const QColor c = QColorDialog::getColor(cor, dono, QStringLiteral("Cor do Texto"));
  fonte = f;
  if (c.isValid())
    cor = c;
  return true;
}

} // namespace

// The configuration grid's fixed columns: a view of the same rows laid over
// its left edge, showing only the first columns, so that they stay in place
// when the others scroll sideways.
class frm2004VerColunas::ColunasFixas : public QObject {
public:
  ColunasFixas(QTableWidget *grelha, int quantas)
      : QObject(grelha), grelha_(grelha), cabecalho_(grelha->horizontalHeader()), quantas_(quantas) {
    vista_ = new QTableView(grelha);
    vista_->setObjectName(grelha->objectName() + QStringLiteral("_fixas"));
    vista_->setModel(grelha->model());
    vista_->setSelectionModel(grelha->selectionModel());
    vista_->setFocusPolicy(Qt::NoFocus);
    vista_->verticalHeader()->hide();
    vista_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vista_->horizontalHeader()->setSectionsMovable(false);
    vista_->horizontalHeader()->setSectionsClickable(true);
    vista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista_->setVerticalScrollMode(grelha->verticalScrollMode());
    vista_->setEditTriggers(grelha->editTriggers());
    for (int k = 0; k < quantas; ++k)
      if (QAbstractItemDelegate *d = grelha->itemDelegateForColumn(k))
        vista_->setItemDelegateForColumn(k, d);
    grelha->viewport()->stackUnder(vista_);
    connect(grelha->verticalScrollBar(), &QScrollBar::valueChanged, vista_->verticalScrollBar(), &QScrollBar::setValue);
    connect(vista_->verticalScrollBar(), &QScrollBar::valueChanged, grelha->verticalScrollBar(), &QScrollBar::setValue);
    connect(grelha->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { actualiza(); });
    connect(grelha->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int linha, int, int altura) { vista_->setRowHeight(linha, altura); });
    connect(grelha->model(), &QAbstractItemModel::columnsInserted, this, [this] { actualiza(); });
    connect(grelha->model(), &QAbstractItemModel::modelReset, this, [this] { actualiza(); });
    grelha->installEventFilter(this);
    actualiza();
    vista_->show();
  }
  QTableView *vista() const { return vista_; }
  // The columns, widths, heights and place follow the grid's.
  void actualiza() {
    // The grid's model empties itself as the grid is destroyed, after its header and the view laid over it
    // have gone: nothing left to follow.
    if (actualizando_ || !cabecalho_ || !vista_)
      return;
    actualizando_ = true;
    int largura = 0;
    for (int k = 0; k < grelha_->columnCount(); ++k) {
      const bool fixa = k < quantas_ && !grelha_->isColumnHidden(k);
      vista_->setColumnHidden(k, !fixa);
      if (fixa) {
        vista_->setColumnWidth(k, grelha_->columnWidth(k));
        largura += grelha_->columnWidth(k);
      }
    }
    vista_->horizontalHeader()->setFixedHeight(grelha_->horizontalHeader()->height());
    for (int r = 0; r < grelha_->rowCount(); ++r)
      vista_->setRowHeight(r, grelha_->rowHeight(r));
    const QHeaderView *h = grelha_->horizontalHeader();
    QHeaderView *f = vista_->horizontalHeader();
    f->setSortIndicatorShown(h->isSortIndicatorShown());
    f->setSortIndicator(h->sortIndicatorSection(), h->sortIndicatorOrder());
    vista_->setGeometry(grelha_->verticalHeader()->width() + grelha_->frameWidth(), grelha_->frameWidth(), largura,
                        grelha_->viewport()->height() + h->height());
    vista_->verticalScrollBar()->setValue(grelha_->verticalScrollBar()->value());
    actualizando_ = false;
  }

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    if (o == grelha_ && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
      actualiza();
    return QObject::eventFilter(o, e);
  }

private:
  QTableWidget *grelha_;
  QPointer<QHeaderView> cabecalho_;
  QPointer<QTableView> vista_;
  int quantas_;
  bool actualizando_ = false;
};

void frm2004VerColunas::definirDialogoFonte(DialogoFonte dialogo) {
  dialogoFonte() = std::move(dialogo);
}

frm2004VerColunas::frm2004VerColunas(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004VerColunas"));
  setWindowTitle(QStringLiteral(" Configurar grelha"));
  setModal(true);
  auto *caixa = new QVBoxLayout(this);
  auto *titulo = new QLabel(QStringLiteral("Configuração da Grelha de Dados"), this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  caixa->addWidget(titulo);

  TabStrip1 = new QTabWidget(this);
  TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
  caixa->addWidget(TabStrip1, 1);

  constroiPaginaColunas();
  constroiPaginaOutros();
  constroiPaginaFerramentas();
  constroiBaixo(caixa);

  ligaBotoes();
  cls2004Keyboard::EnterComoTab(this);
}

// The columns page: the columns' grid and its card, the record navigator and the
// selection buttons.
void frm2004VerColunas::constroiPaginaColunas() {
  auto *pagColunas = new QWidget(TabStrip1);
  auto *vc = new QVBoxLayout(pagColunas);
  GridEX1 = new QTableWidget(pagColunas);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  GridEX1->setItemDelegateForColumn(fFuncao, new ListaDelegate(GridEX1));
  GridEX1->setItemDelegateForColumn(fCab, new ListaDelegate(GridEX1));
  GridEX1->setItemDelegateForColumn(fConteudo, new ListaDelegate(GridEX1));
  GridEX1->horizontalHeader()->setSectionsMovable(false);
  GridEX1->horizontalHeader()->setSectionsClickable(true);
  GridEX1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  fixas_ = new ColunasFixas(GridEX1, ColunasFixasGrelha);
  faces_ = new QStackedWidget(pagColunas);
  faces_->addWidget(GridEX1);
  Cartao = new QWidget(faces_);
  Cartao->setObjectName(QStringLiteral("Cartao"));
  auto *fc = new QFormLayout(Cartao);
  for (int k = fVer; k < NumCampos; ++k) {
    QWidget *editor = nullptr;
    if (k == fVer) {
      cartaoVer = new QCheckBox(Cartao);
      editor = cartaoVer;
      connect(cartaoVer, &QCheckBox::toggled, this, [this] { escreveCartao(fVer); });
    } else if (!listaDe(k).isEmpty()) {
      cartaoLista[k] = new QComboBox(Cartao);
      for (const Entrada &e : listaDe(k))
        cartaoLista[k]->addItem(QString::fromUtf8(e.texto), e.valor);
      editor = cartaoLista[k];
      connect(cartaoLista[k], &QComboBox::currentIndexChanged, this, [this, k] { escreveCartao(k); });
    } else {
      cartaoTexto[k] = new QLineEdit(Cartao);
      editor = cartaoTexto[k];
      connect(cartaoTexto[k], &QLineEdit::textEdited, this, [this, k] { escreveCartao(k); });
    }
    editor->setObjectName(QStringLiteral("cartao_%1").arg(k));
    fc->addRow(QString(), editor);
  }
  faces_->addWidget(Cartao);
  vc->addWidget(faces_, 1);
  // The record navigator of both faces.
  auto *nav = new QHBoxLayout;
  navega[0] = new QPushButton(QStringLiteral("<"), pagColunas);
  navega[0]->setObjectName(QStringLiteral("navega_0"));
  lblLinha = new QLabel(pagColunas);
  lblLinha->setObjectName(QStringLiteral("lblLinha"));
  navega[1] = new QPushButton(QStringLiteral(">"), pagColunas);
  navega[1]->setObjectName(QStringLiteral("navega_1"));
  for (int k = 0; k < 2; ++k) {
    navega[k]->setAutoDefault(false);
    navega[k]->setMaximumWidth(32);
    connect(navega[k], &QPushButton::clicked, this, [this, k] {
      const int r = GridEX1->currentRow() + (k == 0 ? -1 : 1);
      if (r >= 0 && r < GridEX1->rowCount())
        GridEX1->setCurrentCell(r, qMax(int(fVer), GridEX1->currentColumn()));
    });
  }
  nav->addWidget(navega[0]);
  nav->addWidget(lblLinha);
  nav->addWidget(navega[1]);
  nav->addStretch(1);
  vc->addLayout(nav);
  connect(GridEX1, &QTableWidget::currentCellChanged, this, [this] {
    mostraNavegador();
    mostraCartao();
  });
  auto *bc = new QHBoxLayout;
  btTab = new QPushButton(QStringLiteral("Cartão"), pagColunas);
  btTab->setObjectName(QStringLiteral("btTab"));
  btSel[1] = new QPushButton(QStringLiteral("Seleccionar todas as colunas"), pagColunas);
  btSel[1]->setObjectName(QStringLiteral("btSel_1"));
  btSel[0] = new QPushButton(QStringLiteral("Anular a Selecção em todas as colunas"), pagColunas);
  btSel[0]->setObjectName(QStringLiteral("btSel_0"));
  bc->addWidget(btTab);
  bc->addStretch(1);
  bc->addWidget(btSel[1]);
  bc->addWidget(btSel[0]);
  vc->addLayout(bc);
  TabStrip1->addTab(pagColunas, QStringLiteral("C&olunas"));
}

// The other options: the page's orientation, the titles, the headings' and rows'
// heights and fonts, and what is printed.
void frm2004VerColunas::constroiPaginaOutros() {
  auto *pagOutros = new QWidget(TabStrip1);
  auto *vo = new QGridLayout(pagOutros);
  auto *frOri = new QGroupBox(QStringLiteral("ORIENTAÇÃO DA PÁGINA"), pagOutros);
  auto *hOri = new QHBoxLayout(frOri);
  optOri[0] = new QRadioButton(QStringLiteral("Vertical"), frOri);
  optOri[1] = new QRadioButton(QStringLiteral("Horizontal"), frOri);
  for (int k = 0; k < 2; ++k) {
    optOri[k]->setObjectName(QStringLiteral("optOri_%1").arg(k));
    hOri->addWidget(optOri[k]);
  }
  vo->addWidget(frOri, 0, 0);
  auto *frTit = new QGroupBox(pagOutros);
  auto *gTit = new QGridLayout(frTit);
  gTit->addWidget(new QLabel(QStringLiteral("TITULO (Cabeçalho-Centrado)"), frTit), 0, 0);
  gTit->addWidget(new QLabel(QStringLiteral("TITULO (Cabeçalho-Esquerda)"), frTit), 1, 0);
  for (int k = 0; k < 2; ++k) {
    Titulo[k] = new QLineEdit(frTit);
    Titulo[k]->setObjectName(QStringLiteral("Titulo_%1").arg(k));
    Titulo[k]->setMaxLength(k == 0 ? 60 : 30);
    gTit->addWidget(Titulo[k], k, 1);
  }
  vo->addWidget(frTit, 1, 0);
  auto *frCols = new QGroupBox(QStringLiteral("Títulos Colunas"), pagOutros);
  auto *gCols = new QGridLayout(frCols);
  chkHeader = new QCheckBox(QStringLiteral("Titulos Colunas Visíveis"), frCols);
  chkHeader->setObjectName(QStringLiteral("chkHeader"));
  gCols->addWidget(chkHeader, 0, 0, 1, 2);
  AltCol = new QSpinBox(frCols);
  AltCol->setObjectName(QStringLiteral("AltCol"));
  AltCol->setRange(0, 999);
  gCols->addWidget(AltCol, 1, 0);
  auto *frRows = new QGroupBox(QStringLiteral("Linhas de dados "), pagOutros);
  auto *gRows = new QGridLayout(frRows);
  AltRow = new QSpinBox(frRows);
  AltRow->setObjectName(QStringLiteral("AltRow"));
  AltRow->setRange(0, 999);
  gRows->addWidget(AltRow, 0, 0);
  QGridLayout *gFontes[2] = {gCols, gRows};
  QWidget *frFontes[2] = {frCols, frRows};
  for (int k = 0; k < 2; ++k) {
    cmdfont[k] = new QPushButton(QStringLiteral("Tipo Letra..."), frFontes[k]);
    cmdfont[k]->setObjectName(QStringLiteral("cmdfont_%1").arg(k));
    lblcurrfont[k] = new QLabel(QStringLiteral("Tipo de letra actual"), frFontes[k]);
    lblcurrfont[k]->setObjectName(QStringLiteral("lblcurrfont_%1").arg(k));
    gFontes[k]->addWidget(cmdfont[k], k == 0 ? 1 : 0, 1);
    gFontes[k]->addWidget(lblcurrfont[k], k == 0 ? 2 : 1, 0, 1, 2);
    connect(cmdfont[k], &QPushButton::clicked, this, [this, k] { escolheFonte(k); });
  }
  vo->addWidget(frCols, 2, 0);
  vo->addWidget(frRows, 3, 0);
  vo->addWidget(constroiImprimir(pagOutros), 0, 1, 4, 1);
  TabStrip1->addTab(pagOutros, QStringLiteral("&Outros"));
  // The first group on every page and the first group with its details exclude each other.
  connect(chkGrp[0], &QCheckBox::toggled, this, [this](bool on) {
    if (on)
      chkGrp[1]->setChecked(false);
  });
  connect(chkGrp[1], &QCheckBox::toggled, this, [this](bool on) {
    if (on)
      chkGrp[0]->setChecked(false);
  });
}

// What is printed: the groups' options, the totals, the summary alone, the
// grid's lines, the limits in SQL and the icons.
QGroupBox *frm2004VerColunas::constroiImprimir(QWidget *pagOutros) {
  auto *frImp = new QGroupBox(QStringLiteral("IMPRIMIR"), pagOutros);
  auto *gImp = new QGridLayout(frImp);
  chkGrp[0] = new QCheckBox(QStringLiteral("1º Grupo em Todas as Páginas e Salto de Página"), frImp);
  chkGrp[0]->setObjectName(QStringLiteral("chkGrp_0"));
  gImp->addWidget(chkGrp[0], 0, 0, 1, 4);
  gImp->addWidget(new QLabel(QStringLiteral("Junto c/ Detalhes"), frImp), 1, 1);
  gImp->addWidget(new QLabel(QStringLiteral("Roda-pé"), frImp), 1, 2);
  gImp->addWidget(new QLabel(QStringLiteral("Linhas"), frImp), 1, 3);
  for (int g = 1; g <= 4; ++g) {
    gImp->addWidget(new QLabel(QStringLiteral(" %1º Grupo ").arg(g), frImp), g + 1, 0);
    chkGrp[g] = new QCheckBox(frImp);
    chkGrp[g]->setObjectName(QStringLiteral("chkGrp_%1").arg(g));
    chkRoda[g] = new QCheckBox(frImp);
    chkRoda[g]->setObjectName(QStringLiteral("chkRoda_%1").arg(g));
    chkLin[g] = new QCheckBox(frImp);
    chkLin[g]->setObjectName(QStringLiteral("chkLin_%1").arg(g));
    gImp->addWidget(chkGrp[g], g + 1, 1);
    gImp->addWidget(chkRoda[g], g + 1, 2);
    gImp->addWidget(chkLin[g], g + 1, 3);
  }
  auto novaCaixa = [&](const QString &nome, const QString &texto, int linha) {
    auto *c = new QCheckBox(texto, frImp);
    c->setObjectName(nome);
    gImp->addWidget(c, linha, 0, 1, 4);
    return c;
  };
  chkTotais = novaCaixa(QStringLiteral("chkTotais"), QStringLiteral("Totais Gerais"), 6);
  chkResumo = novaCaixa(QStringLiteral("chkResumo"), QStringLiteral("Só o Resumo (Grupos)"), 7);
  chkGrelha = novaCaixa(QStringLiteral("chkGrelha"), QStringLiteral("Linhas de Grelha"), 8);
  chkLimites = novaCaixa(QStringLiteral("chkLimites"), QStringLiteral("Limites em SQL"), 9);
  chkIcons = novaCaixa(QStringLiteral("chkIcons"), QStringLiteral("Icons"), 10);
  return frImp;
}

// The tools: the list's SQL command, and the import and export of the configuration.
void frm2004VerColunas::constroiPaginaFerramentas() {
  auto *pagFerr = new QWidget(TabStrip1);
  auto *vf = new QVBoxLayout(pagFerr);
  LblSQL = new QLabel(QStringLiteral(" Comando SQL de suporte á lista de dados"), pagFerr);
  LblSQL->setObjectName(QStringLiteral("LblSQL"));
  vf->addWidget(LblSQL);
  Text1 = new QPlainTextEdit(pagFerr);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  vf->addWidget(Text1, 1);
  auto *hf = new QHBoxLayout;
  ImportVista = new QPushButton(QStringLiteral("Importar Configuração"), pagFerr);
  ImportVista->setObjectName(QStringLiteral("ImportVista"));
  ExportarVista = new QPushButton(QStringLiteral("Exportar Configuração"), pagFerr);
  ExportarVista->setObjectName(QStringLiteral("ExportarVista"));
  hf->addStretch(1);
  hf->addWidget(ImportVista);
  hf->addWidget(ExportarVista);
  vf->addLayout(hf);
  TabStrip1->addTab(pagFerr, QStringLiteral("F&erramentas"));
}

// Below the tabs: the totals, the grid's lines, the frozen columns, Apply and Cancel.
void frm2004VerColunas::constroiBaixo(QVBoxLayout *caixa) {
  auto *baixo = new QHBoxLayout;
  chkTotal = new QCheckBox(QStringLiteral("Ver Totais "), this);
  chkTotal->setObjectName(QStringLiteral("chkTotal"));
  baixo->addWidget(chkTotal);
  auto *frLinhas = new QGroupBox(QStringLiteral("Linhas na Grelha"), this);
  auto *hl = new QHBoxLayout(frLinhas);
  linhasGrelha_ = new QButtonGroup(this);
  const QString nomesLinhas[4] = {QStringLiteral("Todas"), QStringLiteral("Nenhuma"), QStringLiteral("Horizontal"),
                                  QStringLiteral("Vertical")};
  for (int k = 0; k < 4; ++k) {
    optLinhas[k] = new QRadioButton(nomesLinhas[k], frLinhas);
    optLinhas[k]->setObjectName(QStringLiteral("optLinhas_%1").arg(k));
    linhasGrelha_->addButton(optLinhas[k], k);
    hl->addWidget(optLinhas[k]);
  }
  baixo->addWidget(frLinhas);
  baixo->addWidget(new QLabel(QStringLiteral(" Colunas Fixas"), this));
  Colunas = new QSpinBox(this);
  Colunas->setObjectName(QStringLiteral("Colunas"));
  Colunas->setRange(0, 999);
  baixo->addWidget(Colunas);
  baixo->addStretch(1);
  cmdAplicar = new QPushButton(QStringLiteral("&Aplicar"), this);
  cmdAplicar->setObjectName(QStringLiteral("cmdAplicar"));
  cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  baixo->addWidget(cmdAplicar);
  baixo->addWidget(cmdCancelar);
  caixa->addLayout(baixo);
}

// The buttons, the grid's edits and its header's clicks.
void frm2004VerColunas::ligaBotoes() {
  connect(cmdAplicar, &QPushButton::clicked, this, &frm2004VerColunas::aplicar);
  connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btTab, &QPushButton::clicked, this, &frm2004VerColunas::mudaVista);
  connect(btSel[1], &QPushButton::clicked, this, [this] { seleccionaTodas(true); });
  connect(btSel[0], &QPushButton::clicked, this, [this] { seleccionaTodas(false); });
  connect(ExportarVista, &QPushButton::clicked, this, &frm2004VerColunas::exportar);
  connect(ImportVista, &QPushButton::clicked, this, &frm2004VerColunas::importar);
  connect(GridEX1, &QTableWidget::itemChanged, this, &frm2004VerColunas::escreveLinha);
  connect(GridEX1->horizontalHeader(), &QHeaderView::sectionClicked, this, &frm2004VerColunas::ordenaPor);
  connect(fixas_->vista()->horizontalHeader(), &QHeaderView::sectionClicked, this, &frm2004VerColunas::ordenaPor);
}

bool frm2004VerColunas::listada(const GridColumn &c) {
  return !c.caption.trimmed().isEmpty() && c.width > 0;
}

void frm2004VerColunas::Carrega() {
  carregado_ = true;
  if (!grid)
    return;
  const int fixas = grid->frozenColumns();
  Colunas->setValue(fixas);
  TabStrip1->setCurrentIndex(0);
  linhas_.clear();
  int visiveisFixas = 0;
  for (int pos = 0; pos < grid->columnCount(); ++pos) {
    const int idx = grid->columnAtPosition(pos);
    if (idx < 0)
      continue;
    GridColumn c = grid->column(idx);
    if (listada(c)) {
      if (c.description.isEmpty()) {
        // The caption serves as the description from now on, also when the dialog is cancelled.
        c.description = c.caption;
        GridColumn s = c;
        s.position = -1;
        grid->setColumn(s);
      }
      Linha l;
      l.key = c.key;
      l.campo[fColuna] = c.description;
      l.campo[fVer] = c.visible ? QStringLiteral("1") : QStringLiteral("0");
      l.campo[fTitulo] = c.caption;
      l.campo[fFormato] = c.format;
      l.campo[fPrefixo] = c.groupPrefix;
      l.campo[fFuncao] = QString::number(int(c.aggregate));
      l.campo[fTotais] = c.totalFormat;
      l.campo[fGrupo] = c.groupFormat;
      l.campo[fCab] = QString::number(int(c.headerAlignment));
      l.campo[fConteudo] = QString::number(int(c.textAlignment));
      linhas_.append(l);
    }
    if (pos < fixas && c.visible)
      ++visiveisFixas;
  }
  Text1->setPlainText(grid->sqlText());
  colunaOrdem_ = -1;
  sentidoOrdem_ = 0;
  MontaGrelhaColunas();
  Colunas->setValue(visiveisFixas);

  linhasGrelha_->setExclusive(false);
  for (QRadioButton *o : optLinhas)
    o->setChecked(false);
  linhasGrelha_->setExclusive(true);
  switch (grid->gridLines()) {
  case GridLines::All:
    optLinhas[0]->setChecked(true);
    break;
  case GridLines::None:
    optLinhas[1]->setChecked(true);
    break;
  case GridLines::Horizontal:
    optLinhas[2]->setChecked(true);
    break;
  case GridLines::Vertical:
    optLinhas[3]->setChecked(true);
    break;
  }
  chkTotal->setChecked(grid->totalsRow() == 2);

  const GridLayout::Print &p = grid->printSettings();
  Titulo[1]->setText(p.header3);
  QString centrado = p.header1;
  if (centrado.startsWith(QChar(13)))
    centrado.remove(0, 1);
  Titulo[0]->setText(centrado);
  const QString flags = p.header2;
  const PosicaoFlag marcas[] = {{2, chkGrp[0]},   {3, chkGrp[1]},   {4, chkGrp[2]},   {5, chkGrp[3]},  {6, chkGrp[4]},
                                {9, chkGrelha},   {10, chkResumo},  {11, chkTotais},  {12, chkLin[1]}, {13, chkLin[2]},
                                {14, chkLin[3]},  {15, chkLin[4]},  {18, chkLimites}, {19, chkIcons},  {20, chkRoda[1]},
                                {21, chkRoda[2]}, {22, chkRoda[3]}, {23, chkRoda[4]}};
  for (const PosicaoFlag &m : marcas) {
    m.caixa->blockSignals(true);
    m.caixa->setChecked(CV2004RotinasGrelha::LerFlag(flags, m.posicao));
    m.caixa->blockSignals(false);
  }
  optOri[CV2004RotinasGrelha::LerFlag(flags, 1) ? 1 : 0]->setChecked(true);

  AltRow->setValue(grid->rowHeight());
  AltCol->setValue(grid->headerHeight());
  chkHeader->setChecked(grid->headersVisible());
  GetFontesGrid();
  LblSQL->setVisible(!SqlOFF);
  Text1->setVisible(!SqlOFF);
}

void frm2004VerColunas::GetFontesGrid() {
  if (!grid)
    return;
  fontes_[0] = grid->headerFont();
  fontes_[1] = grid->rowFont();
  const QColor texto = grid->textColour().isEmpty() ? palette().color(QPalette::Text) : QColor(grid->textColour());
  cores_[0] =
      grid->headerTextColour().isEmpty() ? palette().color(QPalette::ButtonText) : QColor(grid->headerTextColour());
  cores_[1] = texto;
  MostraFontes();
}

void frm2004VerColunas::SEtFontesGrid() {
  if (!grid)
    return;
  grid->setHeaderFont(fontes_[0]);
  grid->setRowFont(fontes_[1]);
  const bool mudouCor = grid->textColour().isEmpty() ? cores_[1] != palette().color(QPalette::Text)
                                                     : cores_[1] != QColor(grid->textColour());
  if (mudouCor)
    grid->setColours(cores_[1].name(), grid->backColour());
  const bool mudouTitulos = grid->headerTextColour().isEmpty() ? cores_[0] != palette().color(QPalette::ButtonText)
                                                               : cores_[0] != QColor(grid->headerTextColour());
  if (mudouTitulos)
    grid->setHeaderTextColour(cores_[0].name());
}

void frm2004VerColunas::MostraFontes() {
  for (int k = 0; k < 2; ++k) {
    const QFont &f = fontes_[k];
    const double tamanho = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 0.75;
    lblcurrfont[k]->setText(QString::number(qRound(tamanho)) + QStringLiteral(" pt. ") + f.family());
    QFont mostrada = lblcurrfont[k]->font();
    mostrada.setFamily(f.family());
    mostrada.setBold(f.bold());
    mostrada.setItalic(f.italic());
    mostrada.setUnderline(f.underline());
    mostrada.setStrikeOut(f.strikeOut());
    lblcurrfont[k]->setFont(mostrada);
    QPalette pal = lblcurrfont[k]->palette();
    pal.setColor(QPalette::WindowText, cores_[k]);
    lblcurrfont[k]->setPalette(pal);
  }
}

void frm2004VerColunas::MontaGrelhaColunas() {
  enchendo_ = true;
  GridEX1->clear();
  GridEX1->setColumnCount(NumCampos);
  const char *titulos[NumCampos] = {"Descrição da Coluna", "Ver",     "Titulo",         "Formato Coluna",
                                    "Prefixo Grupo",       "Funções", "Formato Totais", "Formato Grupo",
                                    "Cabeçalho",           "Conteúdo"};
  const char *descricoes[NumCampos] = {"",
                                       "Visível (Sim/Não)",
                                       "Titulo da Coluna",
                                       "Formato de Valores na Coluna",
                                       "Texto para Prefixo de Grupo",
                                       "Função para Totais de Grupo",
                                       "Formato de Valores de Totais",
                                       "Formato para Valor de Grupo",
                                       "Alinhamento do Titulo da Coluna",
                                       "Alinhamento dos Dados da Coluna"};
  const int larguras[NumCampos] = {3250, 400, 1200, 1200, 1200, 900, 1200, 1200, 900, 900};
  for (int k = 0; k < NumCampos; ++k) {
    auto *h = new QTableWidgetItem(QString::fromUtf8(titulos[k]));
    h->setToolTip(QString::fromUtf8(descricoes[k]));
    GridEX1->setHorizontalHeaderItem(k, h);
    GridEX1->setColumnWidth(k, larguras[k] / kTwipsPorPixel);
    if (k != fColuna)
      if (auto *rotulo = qobject_cast<QLabel *>(
              static_cast<QFormLayout *>(Cartao->layout())
                  ->labelForField(Cartao->findChild<QWidget *>(QStringLiteral("cartao_%1").arg(k)))))
        rotulo->setText(QString::fromUtf8(titulos[k]));
  }
  enchendo_ = false;
  ordem_.clear();
  for (int i = 0; i < linhas_.size(); ++i)
    ordem_.append(i);
  releLinhas();
}

void frm2004VerColunas::releLinhas() {
  enchendo_ = true;
  GridEX1->setRowCount(int(ordem_.size()));
  for (int r = 0; r < ordem_.size(); ++r) {
    const Linha &l = linhas_[ordem_[r]];
    const bool visto = l.campo[fVer].toInt() != 0;
    for (int k = 0; k < NumCampos; ++k) {
      auto *it = new QTableWidgetItem;
      it->setData(kChaveRole, ordem_[r]);
      if (k == fVer) {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(visto ? Qt::Checked : Qt::Unchecked);
      } else if (k == fFuncao || k == fCab || k == fConteudo) {
        it->setText(textoDe(k, l.campo[k]));
        it->setData(kValorRole, l.campo[k]);
        it->setTextAlignment(k == fCab ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
      } else {
        it->setText(l.campo[k]);
      }
      if (k == fColuna) {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setBackground(QColor(192, 192, 192)); // VER
      } else if (visto) {
        it->setBackground(QColor(255, 255, 0)); // VISTO
      }
      GridEX1->setItem(r, k, it);
    }
  }
  enchendo_ = false;
  fixas_->actualiza();
  if (GridEX1->rowCount() > 0 && GridEX1->currentRow() < 0)
    GridEX1->setCurrentCell(0, fVer);
  mostraNavegador();
  mostraCartao();
}

void frm2004VerColunas::mostraNavegador() {
  lblLinha->setText(QStringLiteral("Linha: %1 de %2").arg(GridEX1->currentRow() + 1).arg(GridEX1->rowCount()));
}

void frm2004VerColunas::mostraCartao() {
  const int r = GridEX1->currentRow();
  Cartao->setEnabled(r >= 0);
  if (r < 0)
    return;
  enchendo_ = true;
  for (int k = fVer; k < NumCampos; ++k) {
    QTableWidgetItem *it = GridEX1->item(r, k);
    if (!it)
      continue;
    if (k == fVer) {
      const QSignalBlocker b(cartaoVer);
      cartaoVer->setChecked(it->checkState() == Qt::Checked);
    } else if (cartaoLista[k]) {
      const QSignalBlocker b(cartaoLista[k]);
      cartaoLista[k]->setCurrentIndex(qMax(0, cartaoLista[k]->findData(it->data(kValorRole).toInt())));
    } else if (cartaoTexto[k]) {
      const QSignalBlocker b(cartaoTexto[k]);
      cartaoTexto[k]->setText(it->text());
    }
  }
  enchendo_ = false;
}

void frm2004VerColunas::escreveCartao(int campo) {
  const int r = GridEX1->currentRow();
  QTableWidgetItem *it = r >= 0 ? GridEX1->item(r, campo) : nullptr;
  if (enchendo_ || !it)
    return;
  // The card writes into the row's cells, which write the working table.
  if (campo == fVer) {
    it->setCheckState(cartaoVer->isChecked() ? Qt::Checked : Qt::Unchecked);
  } else if (cartaoLista[campo]) {
    it->setData(kValorRole, QString::number(cartaoLista[campo]->currentData().toInt()));
    it->setText(cartaoLista[campo]->currentText());
  } else if (cartaoTexto[campo]) {
    it->setText(cartaoTexto[campo]->text());
  }
}

void frm2004VerColunas::escreveLinha(QTableWidgetItem *item) {
  if (enchendo_ || !item)
    return;
  const int i = item->data(kChaveRole).toInt();
  if (i < 0 || i >= linhas_.size())
    return;
  Linha &l = linhas_[i];
  const int k = item->column();
  if (k == fVer) {
    const QString novo = item->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
    if (novo != l.campo[fVer]) {
      l.campo[fVer] = novo;
      // The row's colour follows its visibility.
      enchendo_ = true;
      for (int c = 1; c < NumCampos; ++c)
        if (QTableWidgetItem *it = GridEX1->item(item->row(), c))
          it->setBackground(novo == QLatin1String("1") ? QBrush(QColor(255, 255, 0)) : QBrush());
      enchendo_ = false;
    }
  } else if (k == fFuncao || k == fCab || k == fConteudo) {
    l.campo[k] = item->data(kValorRole).toString();
  } else if (k != fColuna) {
    l.campo[k] = item->text();
  }
}

void frm2004VerColunas::ordenaPor(int coluna) {
  // Unsorted, ascending, descending, unsorted again.
  if (coluna != colunaOrdem_) {
    colunaOrdem_ = coluna;
    sentidoOrdem_ = 1;
  } else {
    sentidoOrdem_ = (sentidoOrdem_ + 1) % 3;
  }
  ordem_.clear();
  for (int i = 0; i < linhas_.size(); ++i)
    ordem_.append(i);
  if (sentidoOrdem_ != 0) {
    const bool asc = sentidoOrdem_ == 1;
    std::stable_sort(ordem_.begin(), ordem_.end(), [&](int a, int b) {
      const QString x = textoDe(coluna, linhas_[a].campo[coluna]);
      const QString y = textoDe(coluna, linhas_[b].campo[coluna]);
      const int c = QString::localeAwareCompare(x, y);
      return asc ? c < 0 : c > 0;
    });
  }
  GridEX1->horizontalHeader()->setSortIndicatorShown(sentidoOrdem_ != 0);
  if (sentidoOrdem_ != 0)
    GridEX1->horizontalHeader()->setSortIndicator(coluna,
                                                  sentidoOrdem_ == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
  releLinhas();
}

void frm2004VerColunas::mudaVista() {
  // The card face shows one column's settings at a time without the description.
  const bool cartao = btTab->text() == QStringLiteral("Cartão");
  btTab->setText(cartao ? QStringLiteral("Linhas") : QStringLiteral("Cartão"));
  GridEX1->setColumnHidden(fColuna, cartao);
  fixas_->actualiza();
  faces_->setCurrentWidget(cartao ? Cartao : static_cast<QWidget *>(GridEX1));
  mostraCartao();
  (cartao ? Cartao : static_cast<QWidget *>(GridEX1))->setFocus(Qt::OtherFocusReason);
}

void frm2004VerColunas::seleccionaTodas(bool ver) {
  for (Linha &l : linhas_)
    l.campo[fVer] = ver ? QStringLiteral("1") : QStringLiteral("0");
  releLinhas();
}

void frm2004VerColunas::escolheFonte(int i) {
  QFont f = fontes_[i];
  QColor c = cores_[i];
  const DialogoFonte &d = dialogoFonte();
  if (!(d ? d(f, c, this) : dialogoFontePrograma(f, c, this)))
    return;
  QFont &w = fontes_[i];
  w.setBold(f.bold());
  w.setItalic(f.italic());
  w.setFamily(f.family());
  if (f.pointSizeF() > 0)
    w.setPointSizeF(f.pointSizeF());
  w.setStrikeOut(f.strikeOut());
  w.setUnderline(f.underline());
  cores_[i] = c;
  MostraFontes();
}

void frm2004VerColunas::aplicar() {
  // A cell still being edited is written back first.
  const QModelIndex actual = GridEX1->currentIndex();
  GridEX1->setCurrentIndex(QModelIndex());
  GridEX1->setCurrentIndex(actual);
  if (!grid) {
    accept();
    return;
  }
  const bool algumaVisivel =
      std::any_of(linhas_.begin(), linhas_.end(), [](const Linha &l) { return l.campo[fVer].toInt() != 0; });
  if (!algumaVisivel) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de seleccionar, pelo menos, uma coluna."), windowTitle(), 2, 0,
                                this);
    return;
  }
  const int n = Colunas->value();
  int visiveis = 0, fixas = 0;
  QVector<int> porPosicao;
  for (int pos = 0; pos < grid->columnCount(); ++pos)
    porPosicao.append(grid->columnAtPosition(pos));
  for (int idx : porPosicao) {
    if (idx < 0)
      continue;
    GridColumn c = grid->column(idx);
    if (listada(c)) {
      const auto it = std::find_if(linhas_.begin(), linhas_.end(), [&](const Linha &l) { return l.key == c.key; });
      if (it != linhas_.end()) {
        const Linha &l = *it;
        c.caption = l.campo[fTitulo];
        c.groupPrefix = l.campo[fPrefixo];
        c.headerAlignment = GridAlignment(qBound(0, l.campo[fCab].toInt(), 2));
        c.textAlignment = GridAlignment(qBound(0, l.campo[fConteudo].toInt(), 2));
        c.aggregate = GridAggregate(l.campo[fFuncao].toInt());
        c.format = l.campo[fFormato];
        c.groupFormat = l.campo[fGrupo];
        c.totalFormat = l.campo[fTotais];
        c.visible = l.campo[fVer].toInt() != 0;
        c.position = -1;
        grid->setColumn(c);
      }
    }
    if (c.visible) {
      ++visiveis;
    }
    if (visiveis <= n)
      ++fixas;
  }
  grid->setFrozenColumns(fixas);
  Colunas->setValue(fixas);
  if (linhasGrelha_->checkedId() >= 0) {
    const GridLines valores[4] = {GridLines::All, GridLines::None, GridLines::Horizontal, GridLines::Vertical};
    grid->setGridLines(valores[linhasGrelha_->checkedId()]);
  }
  grid->setTotalsRow(chkTotal->isChecked() ? 2 : 0);

  GridLayout::Print &p = grid->printSettings();
  p.header3 = Titulo[1]->text();
  p.header1 = Titulo[0]->text();
  QString flags = p.header2;
  CV2004RotinasGrelha::MarcaFlag(flags, 1, optOri[1]->isChecked());
  const PosicaoFlag marcas[] = {{10, chkResumo},  {11, chkTotais},  {9, chkGrelha},  {18, chkLimites}, {19, chkIcons},
                                {2, chkGrp[0]},   {3, chkGrp[1]},   {4, chkGrp[2]},  {5, chkGrp[3]},   {6, chkGrp[4]},
                                {12, chkLin[1]},  {13, chkLin[2]},  {14, chkLin[3]}, {15, chkLin[4]},  {20, chkRoda[1]},
                                {21, chkRoda[2]}, {22, chkRoda[3]}, {23, chkRoda[4]}};
  for (const PosicaoFlag &m : marcas)
    CV2004RotinasGrelha::MarcaFlag(flags, m.posicao, m.caixa->isChecked());
  p.header2 = flags;
  SEtFontesGrid();
  grid->setRowHeight(AltRow->value());
  grid->setHeaderHeight(AltCol->value());
  grid->setHeadersVisible(chkHeader->isChecked());
  accept();
}

void frm2004VerColunas::exportar() {
  if (!grid)
    return;
  QString nome;
  if (!CV2004RotinasBase::DialogoExportarCFS(nome, this))
    return;
  const QString caminho = nome + QStringLiteral(".CFS");
  QFile f(caminho);
  // What the grid shows now: edits not yet applied here are not in the file.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(grid->layoutString().toUtf8()) < 0) {
    QString msg = QStringLiteral("FALHA AO EXPORTAR A CONFIGURAÇÃO PARA %1").arg(caminho);
    CV2004RotinasBase::MostraErro(msg, 0, 0, f.errorString());
  }
}

void frm2004VerColunas::importar() {
  if (!grid)
    return;
  QString nome;
  if (!CV2004RotinasBase::DialogoImportarCFS(nome, this))
    return;
  // The extension may have been written in either case: file names here keep it.
  QString caminho = nome + QStringLiteral(".CFS");
  if (!QFile::exists(caminho) && QFile::exists(nome + QStringLiteral(".cfs")))
    caminho = nome + QStringLiteral(".cfs");
  QFile f(caminho);
  QString erro, texto;
  GridLayout lido;
  if (!f.open(QIODevice::ReadOnly))
    erro = f.errorString();
  else if (texto = QString::fromUtf8(f.readAll()); !GridLayout::fromJson(texto, lido, &erro) && erro.isEmpty())
    erro = QStringLiteral("O ficheiro não tem uma configuração de grelha.");
  if (!erro.isEmpty()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não foi possível importar a configuração de %1: %2").arg(caminho, erro),
                                windowTitle(), 2, 0, this);
    return;
  }
  // The file's layout goes onto the grid as a saved view's does.
  cls2004ViewGrelha vista;
  vista.setGrelha(grid);
  vista.setStringLayout(texto);
  vista.ConfiguraGrelha();
  accept();
}

void frm2004VerColunas::showEvent(QShowEvent *event) {
  if (!carregado_)
    Carrega();
  QDialog::showEvent(event);
  DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}

void frm2004VerColunas::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}
