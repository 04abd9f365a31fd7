/*
 * Lists the reclassified slip lines in a grid that can be grouped, sorted, filtered, previewed and
 * printed. Toolbar, side bar and keyboard all turn into a text key handed to Accao, which acts
 * itself, lets Movimento move or close, or passes the key on to the GrelhaDetalhe helper. That
 * helper also deals with the saved views and loads the rows that CarregaGrelha asks for with the
 * query of Sql(). The constructor sets the columns and the helper's callbacks before the views are
 * opened and the first load runs, and then sets the keys by the rows found.
 */
#include "frmListaRecl.h"

#include "frmGrelhaReclass.h"

#include "core/ArrumacaoJanela.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/CampoFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindowTools.h"
#include "forms/TeclasBarra.h"
#include "listings/ImpressaoGrelha.h"
#include "listings/frm2004Preview.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Reclassificações");

// Decides a column's value type, number format and, for dates, its alignment. Percentagem also
// serves the hours and the social security rate.
enum class Formato { Nenhum, Data, Percentagem, Dinheiro };

// A column of the list: centred header and right-aligned cells unless
// alinhadaEsquerda; width 0 hides it, and mostrada false keeps it hidden at its width.
GridColumn coluna(const char *chave, const char *legenda, int largura, const char *descricao, const char *prefixo,
                  bool mostrada, Formato f = Formato::Nenhum, bool formatoGrupo = false,
                  bool alinhadaEsquerda = false) {
  GridColumn c = colunaGrelha(QString::fromLatin1(chave), QString::fromUtf8(legenda), largura,
                              QString::fromUtf8(descricao), QString::fromUtf8(prefixo));
  // Both conditions count: IdRecl has width 0 and is hidden for that alone, while CodLocal has
  // width 600 and is hidden by its flag.
  c.visible = mostrada && largura > 0;
  if (largura > 0) {
    c.headerAlignment = alinhadaEsquerda ? GridAlignment::Left : GridAlignment::Centre;
    c.textAlignment = alinhadaEsquerda ? GridAlignment::Left : GridAlignment::Right;
  }
  // Comes after the alignment above, so that a date's centring replaces the right alignment just
  // given.
  switch (f) {
  case Formato::Data:
    c.valueType = GridValueType::Date;
    c.format = QStringLiteral("dd-MM-yyyy");
    c.textAlignment = GridAlignment::Centre;
    break;
  case Formato::Percentagem:
  case Formato::Dinheiro:
    c.valueType = GridValueType::Number;
    c.format = frmGrelhaReclass::FormatoNumero(f == Formato::Percentagem);
    // Group rows get the number format only where asked for, as with ValorSSEmp; other columns
    // keep the grid's default there.
    if (formatoGrupo)
      c.groupFormat = c.format;
    break;
  case Formato::Nenhum:
    break;
  }
  return c;
}

// Each key repeats a column name returned by Sql(), so a renamed column has to change in both
// places. The number formats are read when this runs, while the window is being built; a format
// changed later shows in the next window opened.
QVector<GridColumn> colunas() {
  const bool sim = true, nao = false;
  QVector<GridColumn> c{
      coluna("IdRecl", "", 0, "", "", nao),
      coluna("IdLocal", "", 0, "", "", nao),
      coluna("CodLocal", "C.Loc.", 600, "Código do Local", "Código do Local: ", nao),
      coluna("NumReciboRecl", "N.Rec.", 600, "Número do Recibo", "Número do Recibo: ", sim),
      coluna("DataReciboRecl", "Data", 950, "Data do Recibo", "Data do Recibo: ", sim, Formato::Data),
      coluna("MesRecibo", "Mês", 400, "Mês do Recibo", "Mês do Recibo: ", nao),
      coluna("NumFuncRecl", "C.Func.", 700, "Código do Funcionário", "Código do Funcionário: ", sim),
      coluna("NREC", "Recibo/Func.", 600, "Nº Recibo e Nº Funcionário", "Recibo: ", nao),
      coluna("RECFUNC", "Recibo/Funcionário", 2400, "Nº Recibo, Código e Nome do Funcionário",
             "Recibo/Funcionário: ", nao, Formato::Nenhum, false, true),
      coluna("NomeFunc", "Nome", 2300, "Nome do Funcionário", "Nome do Funcionário: ", sim, Formato::Nenhum, false,
             true),
      coluna("PercentagemRecl", "Perc.", 600, "Percentagem da Remuneração", "Percentagem: ", nao, Formato::Percentagem,
             true),
      coluna("CodRemRecl", "C.Rem.", 600, "Código da Remuneração", "Código da Remuneração: ", sim),
      coluna("CmDesc", "Nome Remuneração", 2200, "Nome da Remuneração", "Nome da Remuneração: ", sim, Formato::Nenhum,
             false, true),
      coluna("REMUN", "Remuneração", 2300, "Código e Nome da Remuneração", "Remuneração: ", nao, Formato::Nenhum, false,
             true),
      coluna("IdCCusto", "", 0, "", "", nao),
      coluna("CodCCusto", "C.C.", 500, "Centro de Custo", "Centro Custo: ", sim),
      coluna("CategoriaFunc", "Cat.", 500, "Categoria do Funcionário", "Categoria do Funcionário: ", sim),
      coluna("CCCat", "C.C./Cat.", 600, "Centro de Custo e Categoria", "C.C. : ", nao),
      coluna("NHorasRecl", "Quant.", 600, "Número de Horas", "Número de Horas: ", sim, Formato::Percentagem),
      coluna("VUniRecl", "Valor Unitário", 1400, "Valor Unitário", "Valor Unitário: ", sim, Formato::Dinheiro),
      coluna("VTotalRecl", "Valor Global", 1400, "Valor Global", "Valor Global: ", sim, Formato::Dinheiro),
      coluna("ValorSSEmp", "Valor Seg. Social", 1400, "Valor Segurança Social", "Valor Segurança Social: ", sim,
             Formato::Dinheiro, true),
      coluna("TxSSEmp", "Taxa S.S.", 800, "Taxa da Segurança Social", "Taxa da Segurança Social: ", sim,
             Formato::Percentagem, true)};
  return c;
}

} // namespace

frmListaRecl::frmListaRecl(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(Titulo);
  setAttribute(Qt::WA_DeleteOnClose);
  frmGrelhaReclass::Acompanha(this, Titulo, QStringLiteral("Abertura ..."));
  QString erro;
  const Sessao &s = Sessao::atual();
  // Without a connection the window still opens: the views are skipped, CarregaGrelha returns
  // false at once and the keys that need rows are disabled.
  m_cn = DbConnection::open(s.LigacaoAno, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!m_cn) {
    QString m = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }

  auto *raiz = new QVBoxLayout(this);
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  cbViews = new QComboBox(this);
  cbViews->setObjectName(QStringLiteral("cbViews"));
  cbViews->setToolTip(QStringLiteral("Vistas Definidas"));
  // Makes the action of one key: the key is its object name, its entry in m_teclas and the
  // argument given to Accao. The inner lambda copies chave, because the reference is gone by the
  // time the action is triggered.
  const auto tecla = [this](const QString &chave, const QString &dica) {
    auto *a = new QAction(dica, this);
    a->setObjectName(chave);
    a->setToolTip(dica);
    m_teclas.insert(chave, a);
    connect(a, &QAction::triggered, this, [this, chave] { Accao(chave); });
    return a;
  };
  const std::vector<TeclasBarra::Tecla> teclas =
      TeclasBarra::Escolha({"REFRESCAR", "OPGRELHA", "PREVIEW", "IMPRIMIR", "COMBO", "LAYOUT", "MOVETOP", "MOVEPREV",
                            "MOVENEXT", "MOVEBOTTOM", "SAIR"});
  for (const auto &[chave, dica] : teclas) {
    const QString k = QString::fromLatin1(chave);
    // COMBO only marks the place of the views box in the bar; it has no action and so no entry in
    // m_teclas.
    if (k == QLatin1String("COMBO")) {
      TBar->addWidget(cbViews);
      continue;
    }
    if (k == QLatin1String("OPGRELHA")) {
      // The grid's operations in one drop-down key.
      auto *menu = new QMenu(this);
      menu->addAction(tecla(QStringLiteral("COLUNAS"), QStringLiteral("Ver Colunas (Sim/Não)")));
      // Being checkable, the action changes its state before triggered is sent, so Ferramenta
      // receives it with the new state.
      QAction *agrupar = tecla(QStringLiteral("AGRUPAR"), QStringLiteral("Grupos (Sim/Não)"));
      agrupar->setCheckable(true);
      menu->addAction(agrupar);
      menu->addSeparator();
      menu->addAction(tecla(QStringLiteral("PROCURAR"), QStringLiteral("Procurar")));
      menu->addAction(tecla(QStringLiteral("ORDENAR"), QStringLiteral("Ordenar")));
      menu->addSeparator();
      menu->addAction(tecla(QStringLiteral("FILTRAR"), QStringLiteral("Filtrar")));
      // Built without the helper above because it does not call Accao: it just carries the menu.
      // It is still stored in m_teclas so that it can be disabled on an empty list.
      auto *op = new QAction(QString::fromUtf8(dica), this);
      op->setObjectName(k);
      op->setToolTip(QString::fromUtf8(dica));
      op->setMenu(menu);
      m_teclas.insert(k, op);
      TBar->addAction(op);
      // A click anywhere on the button must open the menu, as the action itself has nothing
      // connected to it.
      if (auto *b = qobject_cast<QToolButton *>(TBar->widgetForAction(op)))
        b->setPopupMode(QToolButton::InstantPopup);
      continue;
    }
    TBar->addAction(tecla(k, QString::fromUtf8(dica)));
  }
  raiz->addWidget(TBar);
  auto *corpo = new QHBoxLayout;
  BTBar = frmGrelhaReclass::BarraLateral(this, QStringLiteral("LISTA"), QStringLiteral("Consulta"),
                                         {{QStringLiteral("GRUPO"), QStringLiteral("Grupos")},
                                          {QStringLiteral("ABRIR"), QStringLiteral("Abrir Grupos")},
                                          {QStringLiteral("FECHAR"), QStringLiteral("Fechar Grupos")}},
                                         [this](const QString &chave) { Accao(chave); });
  corpo->addWidget(BTBar);
  auto *dados = new QVBoxLayout;
  lblTitulo = new QLabel(Titulo, this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  dados->addWidget(lblTitulo);
  GridDados = new LayoutGrid(this);
  GridDados->setObjectName(QStringLiteral("GridDados"));
  GridDados->setColumns(colunas());
  // The grid's view gets the filter as well as the window, so that its keys are caught before the
  // table uses them for its own cell moves.
  GridDados->tableView()->installEventFilter(this);
  dados->addWidget(GridDados, 1);
  corpo->addLayout(dados, 1);
  raiz->addLayout(corpo, 1);
  installEventFilter(this);
  // Placed as the main window places a child of this size: centred at it where
  // the area holds it, maximised otherwise.
  ArrumacaoJanela::AoPrimeiroMostrar(this, [this] {
    ArrumacaoJanela::PosicionaNaArea(this, QSize(12000 / 15, 7000 / 15).expandedTo(minimumSizeHint()), false);
  });
  // Whole-number division gives 800 by 466 pixels. The same size is used again for the placing at
  // the first show, enlarged if the layout needs more.
  resize(12000 / 15, 7000 / 15);

  m_grelha = new GrelhaDetalhe(GridDados, cbViews, FormVistas, this);
  m_grelha->titulo = Titulo;
  // The helper is only lent the connection, which this window owns and which may be null here.
  m_grelha->setLigacao(m_cn.get(), s.LigacaoAno);
  m_grelha->recarrega = [this](bool aplicaVista) { CarregaGrelha(aplicaVista); };
  // Sorted by slip number while no saved view says otherwise.
  m_grelha->apresentacao = [](LayoutGrid &g) {
    g.printSettings().header1 = QStringLiteral("\rLista de Reclassificações");
    g.printSettings().header3 = QStringLiteral("RECIBOS COM RECLASSIFICAÇÕES");
    g.setViewMode(GridViewMode::Table);
    g.setGridLines(GridLines::Vertical);
    g.setTotalsRow(0);
    // Groups and sort keys are cleared before the key is added, so that applying this layout again
    // leaves a single sort by slip number.
    g.clearGroups();
    g.clearSortKeys();
    g.addSortKey(QStringLiteral("NumReciboRecl"));
  };
  if (m_cn)
    m_grelha->AbreVistas();
  CarregaGrelha(true);
  // The grid's keys follow the rows found at opening.
  const bool linhas = GridDados->rowCount() > 0;
  // REFRESCAR and SAIR are left out and stay usable on an empty list. Every key named here must
  // have been put in m_teclas above, because value() gives null for an unknown key and the result
  // is used unchecked.
  for (const char *k : {"OPGRELHA", "PREVIEW", "IMPRIMIR", "MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM", "LAYOUT"})
    m_teclas.value(QString::fromLatin1(k))->setEnabled(linhas);
  cbViews->setEnabled(linhas);
  // A load may leave no current row; the first is then chosen so that the moves have a starting
  // point.
  if (linhas && GridDados->currentRow() < 0)
    GridDados->setCurrentRow(0);
}

frmListaRecl::~frmListaRecl() = default;

// The joins are LEFT joins, so a line whose employee, cost centre or pay code is not found still
// appears, with those texts empty. The outer SELECT lets a condition use plain names: IdCCusto
// alone would be ambiguous inside, where both BASER and CC have it, and NREC exists only as an
// alias.
QString frmListaRecl::Sql() {
  // The composite texts join their parts as texts, a missing part as an empty one.
  const auto t = [](const char *c) {
    // Joining a NULL with || makes the whole text NULL, hence the COALESCE. Slip 15 of employee
    // 203 with no name found gives RECFUNC as "15-203-" and not an empty cell.
    return QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(100)), '')").arg(QLatin1String(c));
  };
  // The seven texts go in through one arg call and by position: %1 is the slip number, used in
  // both NREC and RECFUNC, and %6 the pay code. A new part has to keep this numbering.
  return QStringLiteral(
             "SELECT * FROM (SELECT BASER.IdRecl, BASER.NumFuncRecl, BASER.NumReciboRecl, BASER.DataReciboRecl, "
             "BASER.IdCCusto, BASER.PercentagemRecl, BASER.NHorasRecl, BASER.VUniRecl, BASER.VTotalRecl, "
             "BASER.CodRemRecl, BASER.MesRecibo, BASER.CategoriaFunc, CC.IdLocal, CC.CodCCusto, LOCA.CodLocal, "
             "FUNC.NOMEFUNC AS NomeFunc, REC.CMDesc AS CmDesc, "
             "(%1 || '-' || %2) AS NREC, (%1 || '-' || %2 || '-' || %3) AS RECFUNC, (%4 || '-' || %5) AS CCCat, "
             "(%6 || '-' || %7) AS REMUN, BASER.ValorSSEmp, BASER.TxSSEmp "
             "FROM Reclassificado AS BASER "
             "LEFT JOIN CCusto AS CC ON BASER.IdCCusto = CC.IdCCusto "
             "LEFT JOIN Local AS LOCA ON CC.IdLocal = LOCA.IdLocal "
             "LEFT JOIN FUNCIONARIOS AS FUNC ON FUNC.CODFUNC = BASER.NumFuncRecl "
             "LEFT JOIN CM6 AS REC ON BASER.CodRemRecl = REC.CM) AS LISTA")
      .arg(t("BASER.NumReciboRecl"), t("BASER.NumFuncRecl"), t("FUNC.NOMEFUNC"), t("CC.CodCCusto"),
           t("BASER.CategoriaFunc"), t("BASER.CodRemRecl"), t("REC.CMDesc"));
}

bool frmListaRecl::CarregaGrelha(bool bAplicarVista) {
  if (!m_cn)
    return false;
  QString erro;
  // The bound 0 leaves out lines whose cost centre is zero, and also those where it is NULL, since
  // NULL > 0 is not true. The view flag passes through: true at opening, false for REFRESCAR.
  const bool lida = m_grelha->Carrega(Sql(), QStringLiteral("IdCCusto > ?"), {0}, bAplicarVista, &erro);
  if (!lida) {
    QString m = QStringLiteral("FALHA AO CONFIGURAR LISTA DE DADOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
  return lida;
}

void frmListaRecl::Accao(const QString &chave) {
  if (chave == QLatin1String("REFRESCAR")) {
    CarregaGrelha(false);
  } else if (chave == QLatin1String("GRUPO")) {
    m_grelha->CriaGrupos(this, true);
  } else if (chave == QLatin1String("PREVIEW")) {
    if (!m_teclas.value(chave)->isEnabled())
      return;
    // An open preview is brought to the front again, so asking twice does not give two windows.
    if (!m_preVisualizacao) {
      m_preVisualizacao = new frm2004Preview(GridDados, this, frm2004Preview::RodapePaginas());
      m_preVisualizacao->setAttribute(Qt::WA_DeleteOnClose);
      m_preVisualizacao->setWindowTitle(QStringLiteral("Pré-Visualizar Lista de ") + Titulo);
    }
    m_preVisualizacao->show();
    m_preVisualizacao->raise();
  } else if (chave == QLatin1String("IMPRIMIR")) {
    // The grid as it shows, through the print dialog.
    QString erro;
    // A print that returns false with an empty erro ends without a message.
    if (m_teclas.value(chave)->isEnabled() && !ImpressaoGrelha::ImprimeLinhas(*GridDados, this, &erro) &&
        !erro.isEmpty())
      CV2004RotinasBase::Mensagem(erro, Titulo, 2, 0, this);
  } else if (frmGrelhaReclass::Movimento(*this, *GridDados, chave)) {
  } else if (QAction *a = m_teclas.value(chave); !a || a->isEnabled()) {
    // Reached by keys that no branch above took. ABRIR and FECHAR come from the side bar and have
    // no entry in m_teclas, so a is null and they go through; a key whose action is disabled stops
    // before this.
    m_grelha->Ferramenta(chave, a);
  }
}

bool frmListaRecl::eventFilter(QObject *obj, QEvent *e) {
  if (e->type() != QEvent::KeyPress)
    return QWidget::eventFilter(obj, e);
  const auto *k = static_cast<QKeyEvent *>(e);
  // Tells a key typed in the grid from one that reached the window, for instance because a child
  // control did not use it.
  const bool naGrelha = obj == GridDados->tableView();
  const bool ctrl = k->modifiers() & Qt::ControlModifier;
  switch (k->key()) {
  case Qt::Key_Escape:
    Accao(QStringLiteral("SAIR"));
    return true;
  case Qt::Key_Home:
  case Qt::Key_End:
    // Without Ctrl, Home and End are taken over only in the grid, where they go to the first or
    // last row; elsewhere they keep their usual meaning.
    if (!ctrl && !naGrelha)
      break;
    Accao(k->key() == Qt::Key_Home ? QStringLiteral("MOVETOP") : QStringLiteral("MOVEBOTTOM"));
    return true;
  case Qt::Key_PageUp:
    // The page keys step a single row and not a screenful, wherever they are caught.
    Accao(QStringLiteral("MOVEPREV"));
    return true;
  case Qt::Key_PageDown:
    Accao(QStringLiteral("MOVENEXT"));
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    // Enter is swallowed, so it has no effect on the grid or the window.
    return true;
  case Qt::Key_Insert:
  case Qt::Key_Delete:
    // In the grid both keys are stopped; elsewhere false lets them reach the control they were
    // typed in.
    return naGrelha;
  default:
    break;
  }
  return QWidget::eventFilter(obj, e);
}
