/*
 * Shows the company's holidays and stoppage days in a grid, where they can be listed, edited in
 * place, generated or opened on a month calendar. Toolbar and side bar both send their keys to
 * tecla, which acts itself or passes the grid tools on to m_lista. CarregaCalendario fills the
 * grid from the database and turns the rows into the grid's own; a cell changed after that goes
 * through gravaLinha, which writes the row and queues a reload. The flag m_carregado separates the
 * two, so that filling the grid is not taken for editing. Without a connection the window opens
 * but can't load or write.
 */
#include "frmCalendario.h"

#include "DiasEmpresa.h"
#include "PayrollContext.h"
#include "clsFalta.h"
#include "clsFeriados.h"
#include "clsPeriodo.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "forms/TeclasBarra.h"
#include "frmMarcaFerias.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/cls2004UserGab.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString kTitulo = QStringLiteral("Calendário da Empresa");
// The saved views of the calendar's grid.
constexpr int kFormVistas = 2121;

// The toolbar in its order, with the tips in which it differs.
std::vector<TeclasBarra::Tecla> teclas() {
  // The keys named here are the ones tecla receives. COMBO is the exception: constroiBarra puts
  // the box of saved views in its place.
  return TeclasBarra::Escolha({"CALENDARIO", "REFRESCAR", "COLUNAS", "AGRUPAR", "PROCURAR", "ORDENAR", "FILTRAR",
                               "PREVIEW", "IMPRIMIR", "COMBO", "LAYOUT", "MOVETOP", "MOVEPREV", "MOVENEXT",
                               "MOVEBOTTOM", "HELP", "SAIR"},
                              {{"REFRESCAR", "Actualizar Lista"},
                               {"COLUNAS", "Configurar Lista"},
                               {"AGRUPAR", "Grupos Sim/Não"},
                               {"FILTRAR", "Filtros"}});
}

GridColumn coluna(const char *chave, const char *legenda, int largura, bool visivel = true) {
  GridColumn c;
  // One name serves as key and data field, so chave must match a column name of sqlCalendario.
  c.key = c.dataField = QString::fromLatin1(chave);
  c.caption = QString::fromUtf8(legenda);
  c.width = largura;
  c.visible = visivel;
  return c;
}

QVector<GridColumn> colunas() {
  // Hidden, yet needed: gravaLinha takes from it the id of the row to write.
  GridColumn id = coluna("IdData", "", 0, false);
  id.valueType = GridValueType::Integer;
  GridColumn diaSemData = coluna("DiaSemData", "", 0, false);
  GridColumn registo = coluna("Registo", "", 0, false);
  GridColumn data = coluna("sData", "Data", 950);
  data.valueType = GridValueType::Date;
  data.format = QStringLiteral("yyyy-MM-dd");
  GridColumn ano = coluna("AnoFeriado", "Ano", 950, false);
  ano.valueType = GridValueType::Integer;
  GridColumn mes = coluna("MesFeriado", "Mês", 950, false);
  mes.valueType = GridValueType::Integer;
  const char *meses[] = {"N/D",   "Janeiro", "Fevereiro", "Março",   "Abril",    "Maio",    "Junho",
                         "Julho", "Agosto",  "Setembro",  "Outubro", "Novembro", "Dezembro"};
  for (int m = 0; m <= 12; ++m)
    mes.valueList.add(m, QString::fromUtf8(meses[m]));
  GridColumn diaMes = coluna("DiaFeriado", "Dia", 950, false);
  diaMes.valueType = GridValueType::Integer;
  GridColumn semana = coluna("DiaSem", "Dia", 500);
  semana.valueType = GridValueType::Integer;
  const char *dias[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};
  // The numbers are those of DiaSem in sqlCalendario, where Sunday is 1. Monday is therefore 2 and
  // takes dias[0], and Saturday is 7 and takes dias[5]; Sunday is added apart.
  for (int d = 2; d <= 7; ++d)
    semana.valueList.add(d, QString::fromLatin1(dias[d - 2]));
  semana.valueList.add(1, QStringLiteral("Dom"));
  GridColumn tipo = coluna("TipoData", "Tipo", 950);
  tipo.valueType = GridValueType::Integer;
  tipo.valueList.add(0, QStringLiteral("N/D"));
  tipo.valueList.add(1, QStringLiteral("Feriado"));
  tipo.valueList.add(2, QStringLiteral("Paragem"));
  tipo.editKind = GridEditKind::DropDownList;
  GridColumn desc = coluna("DescData", "Designação", 2500);
  desc.editKind = GridEditKind::TextBox;
  GridColumn sigla = coluna("SiglaData", "Sigla", 500);
  sigla.editKind = GridEditKind::DropDownList;
  for (const char *l : {"F", "N", "P", "R", "M", "A", "B", "C", "D", "G", "H", "I", "J",
                        "K", "L", "O", "Q", "S", "T", "U", "V", "X", "Y", "W", ""})
    sigla.valueList.add(QString::fromLatin1(l), QString::fromLatin1(l));
  GridColumn user = coluna("ControloUser", "Util.", 900);
  GridColumn alterado = coluna("ControloData", "Alterado", 900);
  alterado.valueType = GridValueType::Date;
  alterado.format = QStringLiteral("yyyy-MM-dd");
  QVector<GridColumn> v{id, diaSemData, registo, data, ano, mes, diaMes, semana, tipo, desc, sigla, user, alterado};
  return v;
}

QString utilizador() {
  return cls2004UserGab::atual().Codigo();
}

void avisa(const QString &texto, QWidget *dono) {
  CV2004RotinasBase::Mensagem(texto, kTitulo, 4, 0, dono);
}

} // namespace

frmCalendario::frmCalendario(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  setMinimumSize(7800 / 15, 6770 / 15); // twips
  JanelaPrincipal::AcompanhaJanela(this, kTitulo, QStringLiteral("Abertura ..."));
  auto *raiz = new QHBoxLayout(this);
  // The side bar: the grid's groups.
  auto *frBTBar = new QFrame(this);
  frBTBar->setObjectName(QStringLiteral("frBTBar"));
  auto *lateral = new QVBoxLayout(frBTBar);
  lateral->setContentsMargins(3, 9, 3, 3);
  auto *BTBar = new ButtonBar(frBTBar);
  BTBar->setObjectName(QStringLiteral("BTBar"));
  // Each item shows the shared picture of its own key.
  BTBar->setIconsByItemKey(true);
  BTBar->addGroup(QStringLiteral("LISTA"), QStringLiteral("Grelha"));
  BTBar->addItem(QStringLiteral("LISTA"), QStringLiteral("GRUPO"), QStringLiteral("Grupos"));
  BTBar->addItem(QStringLiteral("LISTA"), QStringLiteral("ABRIR"), QStringLiteral("Abrir Grupos"));
  BTBar->addItem(QStringLiteral("LISTA"), QStringLiteral("FECHAR"), QStringLiteral("Fechar Grupos"));
  BTBar->addItem(QStringLiteral("LISTA"), QStringLiteral("LISTAGEM"),
                 QStringLiteral("Listagem de Feriados e Dias Paragem"));
  BTBar->setCurrentGroup(QStringLiteral("LISTA"));
  CV2004RotinasForms::ConfiguraButtonBar(this, BTBar);
  lateral->addWidget(BTBar);
  raiz->addWidget(frBTBar);
  connect(BTBar, &ButtonBar::itemClicked, this, [this](const QString &, const ButtonBarItem &i) { tecla(i.key); });
  auto *l = new QVBoxLayout;
  raiz->addLayout(l, 1);
  // Has to come before setMenuBar, which needs TBar, and before m_lista is made, which needs
  // cbViews.
  constroiBarra();
  raiz->setMenuBar(TBar);
  auto *titulo = new QLabel(QStringLiteral("Feriados e Dias de Paragem"), this);
  titulo->setObjectName(QStringLiteral("LblTitulo"));
  QFont negrito = titulo->font();
  negrito.setBold(true);
  titulo->setFont(negrito);
  l->addWidget(titulo);
  GridDados = new LayoutGrid(this);
  GridDados->setObjectName(QStringLiteral("GridDados"));
  GridDados->setIdleFetch(false);
  GridDados->setRecordNavigator(QStringLiteral("Linha:|de"));
  // The sum is that of the visible columns' widths, in twips: 7200 / 15 + 40 = 520 pixels, the
  // same as the window's minimum width of 7800 / 15.
  GridDados->setMinimumSize((950 + 500 + 950 + 2500 + 500 + 900 + 900) / 15 + 40, 300);
  l->addWidget(GridDados, 1);
  auto *teclas = new QHBoxLayout;
  chkEdit = new QCheckBox(QStringLiteral("Modificar valores na Grelha"), this);
  chkEdit->setObjectName(QStringLiteral("chkEdit"));
  teclas->addWidget(chkEdit);
  teclas->addStretch();
  const char *legendas[] = {"&Fechar", "Calendário", "&Gerar Feriados Nacionais"};
  // The buttons stand from left to right as generate, calendar, close, while the index keeps its
  // meaning for the connections below.
  for (int i : {2, 1, 0}) {
    botao[i] = new QPushButton(QString::fromUtf8(legendas[i]), this);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    teclas->addWidget(botao[i]);
  }
  l->addLayout(teclas);
  connect(botao[0], &QPushButton::clicked, this, &QWidget::close);
  connect(botao[1], &QPushButton::clicked, this, &frmCalendario::AbreCalendario);
  connect(botao[2], &QPushButton::clicked, this, &frmCalendario::GeraFeriadosNacionais);
  connect(chkEdit, &QCheckBox::toggled, this, [this] { defineEdicao(); });
  // Both conditions matter: m_carregado keeps the rows put in by a load from being written back,
  // and the tick keeps out changes made while editing is off.
  connect(GridDados->dataModel(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &i) {
    if (m_carregado && chkEdit->isChecked())
      gravaLinha(i.row());
  });

  GridDados->setColumns(colunas());
  // The view delivers Enter on a cell, the viewport tells when a cell editor is created;
  // eventFilter needs both.
  GridDados->tableView()->installEventFilter(this);
  GridDados->tableView()->viewport()->installEventFilter(this);
  m_lista = new GrelhaDetalhe(GridDados, cbViews, kFormVistas, this);
  m_lista->titulo = kTitulo;
  // Lets the list helper ask for a reload through this window, so that the rows become editable
  // again after it.
  m_lista->recarrega = [this](bool aplicaVista) { CarregaCalendario(aplicaVista); };
  // No saved view: by date, ungrouped, under the listing's title.
  m_lista->apresentacao = [](LayoutGrid &g) {
    g.clearGroups();
    g.setSortKeys({GridLayout::Level{QStringLiteral("sData"), 1, 0}});
    g.printSettings().header1 = QStringLiteral("\nFERIADOS E DIAS DE PARAGEM");
    g.printSettings().header3.clear();
  };
  QString erro;
  m_cn = DbConnection::open(Sessao::atual().LigacaoAno, Qvt2004Principal::TemposLigacao(), &erro);
  if (!m_cn) {
    avisa(erro, this);
    // Only closing makes sense without a connection. The other methods that use the database also
    // test m_cn, as the toolbar stays enabled.
    for (int i : {1, 2})
      botao[i]->setEnabled(false);
    chkEdit->setEnabled(false);
    return;
  }
  // The connection comes first, then the saved views, and only then the load, which is asked to
  // apply the view.
  m_lista->setLigacao(m_cn.get(), Sessao::atual().LigacaoAno);
  m_lista->AbreVistas();
  CarregaCalendario(true);
}

frmCalendario::~frmCalendario() = default;

void frmCalendario::Regista() {
  // Registers a factory under the class name, the same text the constructor sets as object name,
  // so that the window can be created by name.
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmCalendario(pai); });
}

void frmCalendario::constroiBarra() {
  auto *barra = TBar = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TBar"));
  barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
  barra->setIconSize(QSize(22, 22));
  for (const TeclasBarra::Tecla &t : teclas()) {
    const QString chave = QString::fromLatin1(t.chave);
    if (chave == QLatin1String("COMBO")) {
      cbViews = new QComboBox(barra);
      cbViews->setObjectName(QStringLiteral("cbViews"));
      cbViews->setMinimumWidth(160);
      cbViews->setToolTip(QString::fromUtf8(t.dica));
      QAction *a = barra->addWidget(cbViews);
      a->setObjectName(chave);
      m_teclas.insert(chave, a);
      // The box has no click to forward, so it skips the connection to tecla made for the buttons.
      continue;
    }
    QAction *a = TeclasBarra::Acrescenta(barra, t);
    m_teclas.insert(chave, a);
    // chave is captured by value because it belongs to this turn of the loop, while the button may
    // be pressed long after.
    connect(a, &QAction::triggered, this, [this, chave] { tecla(chave); });
  }
}

// Gives a null pointer for a key that is not on the toolbar, such as the side bar's GRUPO, ABRIR
// and FECHAR.
QAction *frmCalendario::Tecla(const QString &chave) const {
  return m_teclas.value(chave);
}

// Common entry for the toolbar and the side bar. A key matched by no branch and not recognised by
// EhFerramenta does nothing.
void frmCalendario::tecla(const QString &chave) {
  if (chave == QLatin1String("CALENDARIO"))
    AbreCalendario();
  else if (chave == QLatin1String("REFRESCAR"))
    CarregaCalendario(false);
  else if (chave == QLatin1String("MOVETOP"))
    GridDados->moveFirst();
  else if (chave == QLatin1String("MOVEPREV"))
    GridDados->movePrevious();
  else if (chave == QLatin1String("MOVENEXT"))
    GridDados->moveNext();
  else if (chave == QLatin1String("MOVEBOTTOM"))
    GridDados->moveLast();
  else if (chave == QLatin1String("SAIR"))
    close();
  else if (chave == QLatin1String("HELP"))
    CV2004RotinasBase::MostraAjuda(this, 0, m_ajuda);
  else if (chave == QLatin1String("LISTAGEM"))
    // Parameter 1: the working year.
    TabelaReferencia::ActivaListagem(
        NumListagemFeriados, this, kTitulo,
        QStringLiteral("TEM DE CONFIGURAR/ACTIVAR A LISTAGEM Nº %1").arg(NumListagemFeriados),
        {Cls2004Ano::atual().Ano()});
  else if (GrelhaDetalhe::EhFerramenta(chave))
    m_lista->Ferramenta(chave, Tecla(chave));
}

// Each column must come out under the name the grid uses as data field, including the computed
// year, month, day and weekday.
QString frmCalendario::sqlCalendario() const {
  const DbDialect &d = m_cn->dialect();
  const QString sData = QStringLiteral("sData");
  // The weekday with Sunday as 1, whatever the server's first day of the week.
  const QString semana = d.isPostgres() ? QStringLiteral("CAST(EXTRACT(DOW FROM CAST(sData AS DATE)) AS INTEGER) + 1")
                                        : QStringLiteral("CAST(STRFTIME('%w', sData) AS INTEGER) + 1");
  // A derived table: the filters of the views name the computed columns as the grid does.
  return QStringLiteral("SELECT * FROM (SELECT IdData, DiaSemData, Registo, sData, %1 AS AnoFeriado, %2 AS MesFeriado, "
                        "%3 AS DiaFeriado, %4 AS DiaSem, TipoData, DescData, SiglaData, ControloUser, ControloData "
                        "FROM CalendarioEmpresa) C")
      .arg(d.datePart(QStringLiteral("year"), sData), d.datePart(QStringLiteral("month"), sData),
           d.datePart(QStringLiteral("day"), sData), semana);
}

// The kind, designation and short code edit in place only while
// "Modificar valores na Grelha" is ticked.
void frmCalendario::defineEdicao() {
  GridDados->tableView()->setEditTriggers(chkEdit->isChecked()
                                              ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                              : QAbstractItemView::NoEditTriggers);
}

bool frmCalendario::eventFilter(QObject *objecto, QEvent *evento) {
  QTreeView *v = GridDados->tableView();
  // The cell editors are made on the grid's viewport: the designation's is watched.
  if (objecto == v->viewport() && evento->type() == QEvent::ChildPolished) {
    // ChildPolished is used since the child is complete by then; at ChildAdded the cast to
    // QLineEdit could still fail because its constructor may not have finished.
    auto *e = qobject_cast<QLineEdit *>(static_cast<QChildEvent *>(evento)->child());
    if (e && v->currentIndex().column() == GridDados->columnIndex(QStringLiteral("DescData")))
      e->installEventFilter(this);
    return false;
  }
  if (evento->type() != QEvent::KeyPress)
    return QWidget::eventFilter(objecto, evento);
  const int tecla = static_cast<QKeyEvent *>(evento)->key();
  if (objecto == v) {
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
      return false;
    // Enter is F2: it starts editing the current cell (an editor open takes
    // its keys itself), only while the grid's editing is on.
    if (chkEdit->isChecked() && v->currentIndex().isValid())
      v->edit(v->currentIndex());
    // Enter is consumed even when editing is off, so the view does nothing of its own with it.
    return true;
  }
  // Only an editor of the designation column gets here, as the filter was installed on no other.
  if (auto *editor = qobject_cast<QLineEdit *>(objecto); editor && editor->parent() == v->viewport())
    return teclaEditor(editor, tecla);
  return QWidget::eventFilter(objecto, evento);
}

// Handles the keys that end an edit; true means the key was consumed, false leaves it to the
// editor.
bool frmCalendario::teclaEditor(QWidget *editor, int tecla) {
  QTreeView *v = GridDados->tableView();
  QAbstractItemDelegate *d = v->itemDelegate();
  const QModelIndex celula = v->currentIndex();
  switch (tecla) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // The value is committed before the editor closes, otherwise the typed text would be lost. The
    // commit changes the model, which leads to gravaLinha when the cell's value is changed.
    emit d->commitData(editor);
    emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
    v->setFocus();
    return true;
  case Qt::Key_Escape:
    // No commitData here: the typed text is dropped and nothing is written.
    emit d->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    v->setFocus();
    return true;
  case Qt::Key_Up:
  case Qt::Key_Down: {
    emit d->commitData(editor);
    emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
    v->setFocus();
    // The row saved reloads the grid: the editor opens on the row next to
    // it once the grid shows the rows again.
    const int linha = celula.row() + (tecla == Qt::Key_Up ? -1 : 1);
    // Row and column are kept as plain numbers because the reload replaces the rows and a stored
    // QModelIndex would no longer hold.
    const int coluna = celula.column();
    // The reload queued by gravaLinha during the commit comes first in the event loop; the second
    // timer waits one more turn before the editor opens.
    QTimer::singleShot(0, this, [this, linha, coluna] {
      QTimer::singleShot(0, this, [this, linha, coluna] {
        QTreeView *vista = GridDados->tableView();
        const QModelIndex alvo = vista->model()->index(linha, coluna);
        // Above the first row or below the last there is no cell: Up on row 0 asks for row -1, and
        // no editor opens.
        if (!alvo.isValid())
          return;
        vista->setCurrentIndex(alvo);
        vista->edit(alvo);
      });
    });
    return true;
  }
  default:
    return false;
  }
}

// Reloads the grid from the database. With ficaNaLinha the current row is kept by position,
// otherwise the first one is selected.
void frmCalendario::CarregaCalendario(bool aplicaVista, bool ficaNaLinha) {
  if (!m_cn)
    return;
  // Lowered before anything changes in the grid, and raised again only at the end. After a failed
  // load it stays down, so no change is written until a load succeeds.
  m_carregado = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Read before the load, which replaces the rows this position refers to.
  const int linha = GridDados->currentRow();
  QString erro;
  if (!m_lista->Carrega(sqlCalendario(), QString(), {}, aplicaVista, &erro)) {
    QApplication::restoreOverrideCursor();
    QString texto = QStringLiteral("FALHA AO CONSTRUIR LISTA DE FERIADOS");
    CV2004RotinasBase::MostraErro(texto, 0, 0, erro);
    return;
  }
  // The rows become the grid's own, so that a cell can be changed in place;
  // each change is written at once (gravaLinha).
  const GridDataModel *m = GridDados->dataModel();
  QStringList campos;
  for (const GridColumn &c : GridDados->columns())
    campos << c.dataField;
  // All rows are copied out before setUnbound switches the grid to its own data. The values go in
  // the order of campos, the order in which appendRow gives them back.
  QVector<QVariantList> linhas;
  for (int r = 0; r < m->rowCount(); ++r) {
    QVariantList v;
    for (int c = 0; c < campos.size(); ++c)
      v << m->typedValue(r, c);
    linhas << v;
  }
  GridDados->setUnbound(campos);
  for (const QVariantList &v : std::as_const(linhas))
    GridDados->appendRow(v);
  defineEdicao();
  // The test for rows also protects std::clamp, whose upper bound would otherwise be -1, below the
  // lower one. If row 9 was current and 9 rows remain, the choice falls on row 8.
  if (GridDados->rowCount() > 0)
    GridDados->setCurrentRow(ficaNaLinha ? std::clamp(linha, 0, GridDados->rowCount() - 1) : 0);
  QApplication::restoreOverrideCursor();
  m_carregado = true;
}

// Writes one edited row. It sends kind, designation and short code together, whichever of them
// changed, and reads the values back from the grid's model, which already holds the new one.
void frmCalendario::gravaLinha(int linha) {
  if (!m_cn)
    return;
  const GridDataModel *m = GridDados->dataModel();
  const auto celula = [&](const char *c) {
    return m->typedValue(linha, GridDados->columnIndex(QString::fromLatin1(c)));
  };
  DiasEmpresa::Dia novo;
  novo.tipo = celula("TipoData").toInt();
  novo.descricao = celula("DescData").toString();
  novo.sigla = celula("SiglaData").toString();
  const int id = celula("IdData").toInt();
  QString mensagem;
  const Relogio &relogio = *Sessao::atual().relogio;
  // The row is found by IdData, not by its place in the grid. A refusal and a failure are both
  // reported with the text Altera left in mensagem.
  const auto r = DiasEmpresa::Altera(*m_cn, id, novo, utilizador(), mensagem, relogio);
  if (r == DiasEmpresa::Resultado::Recusado || r == DiasEmpresa::Resultado::Falhou)
    avisa(mensagem, this);
  // The grid shows the row as it stands, refused or written; not while the
  // grid's editor is still handing its value over.
  QTimer::singleShot(0, this, [this] { CarregaCalendario(false, true); });
}

// The company's public holidays and stoppage days on the month calendar, in its company mode.
void frmCalendario::AbreCalendario() {
  if (!m_cn)
    return;
  const QDate hoje = Sessao::atual().DataTrabalho;
  // The period is prepared for the working date before the calendar window receives it, and it
  // works on this window's connection.
  clsPeriodo periodo(*Sessao::atual().relogio);
  periodo.setAdoCn(m_cn.get());
  periodo.Limpa(hoje);
  periodo.CarregaPeriodo(hoje);
  clsFalta empresa;
  empresa.setPeriodo(&periodo);
  // The window is given the local objects above; exec holds this method until it closes, so they
  // stay alive as long as it needs them.
  frmMarcaFerias cal(*m_cn, periodo, empresa, this);
  cal.ModoUso = CalendarioFerias::Empresa;
  cal.DataEntrada = hoje;
  // Each save inside the calendar refreshes the grid behind it at once; the call after exec covers
  // whatever else happened before closing.
  connect(&cal, &frmMarcaFerias::OnGravar, this, [this] { CarregaCalendario(); });
  cal.exec();
  CarregaCalendario();
}

// Asks for confirmation before creating the holidays and does nothing when it is denied.
void frmCalendario::GeraFeriadosNacionais() {
  if (!m_cn || !CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a criação automática de feriados?"),
                                            QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 3, 0, this))
    return;
  // A context made just for this run, with the user code and the session's clock; it is declared
  // before f, so it also outlives it.
  PayrollContext ctx;
  ctx.AdoCn = m_cn.get();
  ctx.CodUtilizador = utilizador();
  ctx.relogio = Sessao::atual().relogio;
  clsFeriados f(ctx);
  f.setAdoCn(m_cn.get());
  // The grid is reloaded only when GravaFeriados reports success; otherwise it keeps the rows it
  // was showing.
  if (f.GravaFeriados())
    CarregaCalendario();
}
