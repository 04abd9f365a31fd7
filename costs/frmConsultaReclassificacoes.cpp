/*
 * Shows reclassified lines in a grid for a range of days and lets the user regroup, filter, print
 * or change that range. The constructor opens the session's year database, takes the working
 * date's month as the range, builds the bars and the grid, and then loads. Toolbar keys, side bar
 * keys and Escape all arrive at Accao as key names; it handles a few itself and passes the rest to
 * the movement helper or to the GrelhaDetalhe helper. Every reload goes through InicializaGrelha,
 * which reads DataInicial and DataFinal, so these must be set before it runs. Without a connection
 * the window still opens, with its title and an empty grid.
 */
#include "frmConsultaReclassificacoes.h"
#include "platform/widgets/CaixaData.h"

#include "frmGrelhaReclass.h"

#include "core/ArrumacaoJanela.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "core/frm07MudaData.h"
#include "forms/CampoFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RegistoJanelas.h"
#include "forms/TeclasBarra.h"
#include "payroll/ConfigBase.h"
#include "payslips/ImagemEstadoRecibo.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportControl.h"
#include "platform/widgets/ButtonBar.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Consulta Reclassificações");

// Chooses how coluna types, formats and aligns a value; Nenhum leaves whatever colunaGrelha set.
enum class Formato { Nenhum, Data, Percentagem, Dinheiro };

// Builds one column from plain literals, then adjusts it by format. The captions hold accented
// letters and are read as UTF-8, whereas the field name is read as Latin-1 and so must stay plain
// ASCII to match the query's column names.
GridColumn coluna(const char *campo, const char *legenda, int largura, const char *descricao, const char *prefixo,
                  Formato f = Formato::Nenhum, const char *vazio = "") {
  GridColumn c = colunaGrelha(QString::fromLatin1(campo), QString::fromUtf8(legenda), largura,
                              QString::fromUtf8(descricao), QString::fromUtf8(prefixo), QString::fromUtf8(vazio));
  switch (f) {
  case Formato::Data:
    c.valueType = GridValueType::Date;
    c.format = QStringLiteral("dd-MM-yyyy");
    c.headerAlignment = c.textAlignment = GridAlignment::Centre;
    break;
  case Formato::Percentagem:
  case Formato::Dinheiro: {
    c.valueType = GridValueType::Number;
    // Both numeric kinds share this branch and differ only in the flag handed to FormatoNumero:
    // true for Percentagem, false for Dinheiro.
    c.format = frmGrelhaReclass::FormatoNumero(f == Formato::Percentagem);
    c.headerAlignment = GridAlignment::Centre;
    c.textAlignment = GridAlignment::Right;
    break;
  }
  case Formato::Nenhum:
    break;
  }
  return c;
}

// Builds a column whose stored number is shown as text. The position in textos is the code itself,
// so the order of the texts must follow the stored values: in ValRef 1 reads "Vencimento Dia" and
// 10 reads "Manual", while in QtRef it is 0 that reads "Manual". Inserting a text in the middle
// would relabel all the codes after it.
GridColumn lista(const char *campo, const char *legenda, int largura, const char *descricao, const char *prefixo,
                 const QStringList &textos) {
  GridColumn c = coluna(campo, legenda, largura, descricao, prefixo, Formato::Nenhum, "N/ Definido");
  for (int i = 0; i < textos.size(); ++i)
    c.valueList.add(i, textos.at(i));
  return c;
}

// Builds the whole column set anew at each call, because the names of the pay codes come from the
// database and may have changed since the last load. The field names must match those that Sql()
// returns.
QVector<GridColumn> colunas(DbConnection *cn) {
  GridColumn estado = coluna("EstadoRecibo", "Estado", 1000, "Estado do Recibo", "", Formato::Nenhum, "N/ Definido");
  estado.headerAlignment = GridAlignment::Centre;
  // The number is given twice on each line, once as the stored state and once to fetch its
  // picture, and the two must agree.
  estado.valueList.add(0, QStringLiteral("Aberto"), frmRecibos::ImagemEstado(0));
  estado.valueList.add(1, QStringLiteral("Processado"), frmRecibos::ImagemEstado(1));
  estado.valueList.add(2, QStringLiteral("Encerrado"), frmRecibos::ImagemEstado(2));
  GridColumn remuneracao = coluna("IdCodRem", "Remuneração", 2000, "Descrição da Remuneração",
                                  "Remuneração: ", Formato::Nenhum, "N/ Definido");
  // Code 0 is entered by hand before the table is read, so it has a text even when the query fails
  // or cn is null; in those cases it is the only entry in the list.
  remuneracao.valueList.add(0, QStringLiteral("N/ Definido"));
  QSqlQuery q;
  if (cn && cn->query(q, QStringLiteral("SELECT IdCodRem, DescCodRem FROM CodRemuneracoes")))
    while (q.next())
      remuneracao.valueList.add(q.value(0).toInt(), q.value(1).toString());
  QVector<GridColumn> c{
      estado,
      coluna("NumRecibo", "Nº Recibo", 800, "Número do Recibo", "Nº Recibo: "),
      coluna("DataRecibo", "Recibo", 900, "Data do Recibo", "Data do Recibo: ", Formato::Data),
      coluna("NumPessoa", "Nº Funcionário", 800, "Número da Funcionário", "Nº Funcionário: "),
      coluna("NomePessoa", "Nome Funcionário", 2500, "Nome do Funcionário", "Nome Funcionário: ", Formato::Nenhum,
             "N/ Definida"),
      coluna("NumPeriodo", "Período", 800, "Número do Período", "Período: "),
      coluna("DataIniPeriodo", "Inicio Período", 900, "Inicio do Período", "Inicio Período: ", Formato::Data),
      coluna("DataFimPeriodo", "Fim Período", 900, "Fim do Período", "Fim Período: ", Formato::Data),
      coluna("CodRem", "Cód. Remuneração", 1000, "Código Remuneração", "Código Remuneração: "),
      remuneracao,
      lista("ValRef", "Val. Referência", 1000, "Valor de Referência", "",
            {QStringLiteral("Vencimento Base"), QStringLiteral("Vencimento Dia"), QStringLiteral("Vencimneto Hora"),
             QStringLiteral("Subsídio Turno"), QStringLiteral("Subsídio Refeição"), QStringLiteral("Diuturnidades"),
             QStringLiteral("Isenção de Horário de Trabalho"), QStringLiteral("Ajudas de Custo no País"),
             QStringLiteral("Ajudas de Custo no Estrangeiro"), QStringLiteral("Desconto Hora"),
             QStringLiteral("Manual")}),
      lista("QtRef", "Referência", 2000, "Referência", "",
            {QStringLiteral("Manual"), QStringLiteral("Nº Dias Efectivos Trabalhou"),
             QStringLiteral("Nº Dias Úteis Mês"), QStringLiteral("Nº Horas Efectivas Trabalhou"),
             QStringLiteral("Nº Horas Úteis Mês"), QStringLiteral("% Dias Trabalho Global"),
             QStringLiteral("% Dias Trabalho sem Faltas Injustificadas"), QStringLiteral("% Horas Trabalho Global"),
             QStringLiteral("% Horas Trabalho sem Faltas Injustificadas")}),
      coluna("NDiasRecl", "Nº Dias", 800, "Número de Dias", "Nº Dias: ", Formato::Percentagem),
      coluna("NHorasRecl", "Nº Horas", 800, "Número de Horas", "Nº Horas: ", Formato::Percentagem),
      coluna("Coeficiente", "Coeficiente", 800, "Coeficiente", "Coeficiente: ", Formato::Percentagem),
      coluna("VUniRecl", "Val. Unitário", 800, "Valor Unitário", "Valor Unitário: ", Formato::Dinheiro),
      coluna("VTotalRecl", "Val. Global", 800, "Valor Global", "Valor Global: ", Formato::Dinheiro),
      coluna("CodCentroAnalitico", "Centro Analit.", 1000, "Código Centro Analitico", "Centro Analit.: "),
      coluna("DescCentroAnalitico", "Desc. Centro Analit.", 2000, "Descrição do Centro Analitico",
             "Desc. Centro Analit.: ", Formato::Nenhum, "N/ Definida"),
      coluna("CodCCusto", "Centro Custo", 1000, "Código Custo", "Centro custo: "),
      coluna("DescCCusto", "Desc. Centro Custo", 2000, "Descrição do Centro de Custo",
             "Desc. Centro Custo: ", Formato::Nenhum, "N/ Definida"),
      coluna("CodLocalTrabalho", "Local Trabalho", 1000, "Local Trabalho", "Local Trabalho: "),
      coluna("DescLocalTrabalho", "Desc. Local Trab.", 2000, "Descrição do Local Trabalho",
             "Desc. Local Trab.: ", Formato::Nenhum, "N/ Definida"),
      coluna("CodCategoria", "Categoria", 1000, "Categoria", "Categoria: "),
      coluna("DescCategoria", "Desc. Categoria", 2000, "Descrição da Categoria do Funcionário",
             "Desc. Categoria: ", Formato::Nenhum, "N/ Definida"),
      coluna("CodSegSocial", "Cod. Seg. Social", 1000, "Código da Segurança Social", "Cod Seg Social: "),
      coluna("DescSegSocial", "Regime Seg. Social", 2000, "Descrição do Regime de Segurança Social",
             "Regime Seg. Social: ", Formato::Nenhum, "N/ Definida"),
      coluna("TaxaSSPessoa", "Taxa S.S. Funcionário", 800, "Taxa Seg. Social do Funcionário",
             "Taxa S.S. Funcionário: ", Formato::Percentagem),
      coluna("TaxaSSEmpresa", "Taxa S.S. Empresa", 800, "Taxa Seg. Social da Empresa",
             "Taxa S.S. Empresa: ", Formato::Percentagem),
      coluna("ValSSEmpresa", "Val. S.S. Empresa", 800, "Valor S.S. Empresa", "Val. S.S. Empresa: ", Formato::Dinheiro),
      coluna("TaxaSSFunc", "Taxa S.S. Funcionário", 800, "Taxa Seg. Social da Funcionário",
             "Tx.SS Funcionário: ", Formato::Percentagem),
      coluna("ValSSFunc", "Val. S.S. Funcionário", 800, "Val. S.S. Funcionário",
             "S.S. Funcionário: ", Formato::Dinheiro)};
  // Ids that Sql() also returns, added with a field name alone, without caption, width or
  // description. IDCCusto is spelt as the query's alias spells it.
  for (const char *oculta : {"IdPessoa", "IDCCusto", "IdCategoria", "IdSegSocial"})
    c << colunaGrelha(QString::fromLatin1(oculta));
  return c;
}

} // namespace

// The order matters here: the range is set before the title and the first load use it, the grid
// and cbViews exist before GrelhaDetalhe receives them, and the helper has its connection and
// callbacks before the views are opened and the lines read.
frmConsultaReclassificacoes::frmConsultaReclassificacoes(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(Titulo);
  // Closing deletes the object, so the window has to be created with new, as Regista does, and no
  // pointer to it may be used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  // Counted among the windows that hide the main toolbar; the status panels are not its own.
  frmGrelhaReclass::Acompanha(this, Titulo, QString(), false);
  QString erro;
  const Sessao &s = Sessao::atual();
  // A failed open is reported but does not stop the construction. m_cn stays null, and the later
  // steps that need the database test it first.
  m_cn = DbConnection::open(s.LigacaoAno, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!m_cn) {
    QString m = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
  PeriodoDoMes(s.DataTrabalho, DataInicial, DataFinal);

  auto *raiz = new QVBoxLayout(this);
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  cbViews = new QComboBox(this);
  cbViews->setObjectName(QStringLiteral("cbViews"));
  cbViews->setToolTip(QStringLiteral("Vistas Definidas"));
  // The standard toolbar's record keys, hidden and without a command here.
  for (const auto &[chave, dica] :
       TeclasBarra::Escolha({"GRAVAR", "ANULAR", "NOVO", "ELIMINAR", "FICHA", "LISTAR"}, TeclasBarra::DicasCurtas())) {
    QAction *a = TBar->addAction(QString::fromUtf8(dica));
    a->setObjectName(QString::fromLatin1(chave));
    a->setToolTip(QString::fromUtf8(dica));
    a->setVisible(false);
  }
  const std::vector<TeclasBarra::Tecla> teclas =
      TeclasBarra::Escolha({"REFRESCAR", "COLUNAS", "AGRUPAR", "FILTRAR", "PROCURAR", "ORDENAR", "PREVIEW", "IMPRIMIR",
                            "COMBO", "LAYOUT", "MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM", "HELP", "SAIR"},
                           TeclasBarra::DicasCurtas());
  for (const auto &[chave, dica] : teclas) {
    // A QString of its own, which the lambda below captures by value; it remains valid after the
    // loop and its list of keys are gone.
    const QString k = QString::fromLatin1(chave);
    // COMBO is a place in the bar and not a command: the views picker goes in at this point, and
    // no action is made or stored for it.
    if (k == QLatin1String("COMBO")) {
      TBar->addWidget(cbViews);
      continue;
    }
    QAction *a = TBar->addAction(QString::fromUtf8(dica));
    a->setObjectName(k);
    a->setToolTip(QString::fromUtf8(dica));
    m_teclas.insert(k, a);
    // Qt flips a checkable action before it emits triggered, so when Accao runs the action already
    // holds its new state.
    if (k == QLatin1String("AGRUPAR"))
      a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, k] { Accao(k); });
  }
  raiz->addWidget(TBar);
  auto *corpo = new QHBoxLayout;
  // These keys share Accao with the toolbar. GRUPO and DATA have branches of their own there,
  // while ABRIR and FECHAR fall through to the helpers.
  BTBar = frmGrelhaReclass::BarraLateral(this, QStringLiteral("GRELHA"), QStringLiteral("Lista"),
                                         {{QStringLiteral("GRUPO"), QStringLiteral("Criar Grupos")},
                                          {QStringLiteral("ABRIR"), QStringLiteral("Abrir Grupos")},
                                          {QStringLiteral("FECHAR"), QStringLiteral("Fechar Grupos")},
                                          {QStringLiteral("DATA"), QStringLiteral("Alterar Período de Consulta")}},
                                         [this](const QString &chave) { Accao(chave); });
  BTBar->setGroupTip(QStringLiteral("GRELHA"), QStringLiteral("Configurar Lista de dados"));
  corpo->addWidget(BTBar);
  auto *dados = new QVBoxLayout;
  lblTitulo = new QLabel(this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo_0"));
  dados->addWidget(lblTitulo);
  GridEX1 = new LayoutGrid(this);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  // A key press goes first to the control with the focus, which may use it up before the window's
  // keyPressEvent sees it. The filter on the table and on the picker catches Escape ahead of them.
  GridEX1->tableView()->installEventFilter(this);
  cbViews->installEventFilter(this);
  // The printed list numbers its own pages.
  GridEX1->setPageFooter(QStringLiteral("Pag. ") + ReportControl::PageToken + QLatin1Char('/') +
                         ReportControl::PageCountToken);
  dados->addWidget(GridEX1, 1);
  corpo->addLayout(dados, 1);
  raiz->addLayout(corpo, 1);
  // Placed as the main window places a child of this size: centred at it where
  // the area holds it, maximised otherwise.
  ArrumacaoJanela::AoPrimeiroMostrar(this, [this] {
    // The wanted size is 800 by 466, since the integer division drops the remainder, and each side
    // is raised to the minimum the layout needs. With a minimum of 900 by 400 the result is 900 by
    // 466.
    ArrumacaoJanela::PosicionaNaArea(this, QSize(12000 / 15, 7000 / 15).expandedTo(minimumSizeHint()), false);
  });
  resize(12000 / 15, 7000 / 15);

  m_grelha = new GrelhaDetalhe(GridEX1, cbViews, FormVistas, this);
  m_grelha->titulo = Titulo;
  m_grelha->setLigacao(m_cn.get(), s.LigacaoAno);
  // Lets the helper ask for a fresh read without knowing the range or the columns, both of which
  // stay in this class.
  m_grelha->recarrega = [this](bool aplicaVista) { InicializaGrelha(aplicaVista); };
  // Grouped by slip, its lines by code, while no saved view says otherwise.
  m_grelha->apresentacao = [](LayoutGrid &g) {
    g.printSettings().header1 = QStringLiteral("\rReclassificações");
    g.printSettings().header3 = QStringLiteral("RECLASSIFICAÇÕES");
    g.setViewMode(GridViewMode::Table);
    g.setGridLines(GridLines::All);
    g.setTotalsRow(0);
    // Groups and sort keys are added to what the grid already has, so both are cleared first;
    // otherwise applying this layout a second time would repeat them.
    g.clearGroups();
    g.addGroup(QStringLiteral("NumRecibo"));
    g.clearSortKeys();
    g.addSortKey(QStringLiteral("NumRecibo"));
    g.addSortKey(QStringLiteral("CodRem"));
  };
  lblTitulo->setText(TextoTitulo(DataInicial, DataFinal));
  if (m_cn)
    m_grelha->AbreVistas();
  // The first load passes true to have the active view applied whole; the reloads made by
  // REFRESCAR and by a change of range pass false.
  InicializaGrelha(true);
}

// Defined here and not in the header because m_cn is a unique_ptr to a class the header only
// declares, and deleting it needs the full type.
frmConsultaReclassificacoes::~frmConsultaReclassificacoes() = default;

void frmConsultaReclassificacoes::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmConsultaReclassificacoes(pai); });
}

// Finds the last day by stepping to the 1st of the next month and back one day, so month lengths,
// leap years and December need no special case. A working date of 15-02-2024 gives 01-02-2024,
// then 01-03-2024, then 29-02-2024.
void frmConsultaReclassificacoes::PeriodoDoMes(const QDate &trabalho, QDate &inicio, QDate &fim) {
  inicio = QDate(trabalho.year(), trabalho.month(), 1);
  fim = inicio.addMonths(1).addDays(-1);
}

// The carriage return splits the title into two lines. A range from 01-02-2024 to 29-02-2024 reads
// "de 01-02-2024 a 29-02-2024", and one whose ends are equal reads "do dia" with the single date.
QString frmConsultaReclassificacoes::TextoTitulo(const QDate &inicio, const QDate &fim) {
  const QString f = QStringLiteral("dd-MM-yyyy");
  return QStringLiteral("Reclassificações\r") +
         (inicio != fim ? QStringLiteral("de ") + inicio.toString(f) + QStringLiteral(" a ") + fim.toString(f)
                        : QStringLiteral("do dia ") + fim.toString(f));
}

// The LEFT JOINs keep a reclassified line even when its slip header or one of its codes is not
// found; the columns of the missing table then come back null. The workplace is reached through
// the cost centre, so a line without a cost centre shows no workplace either. Any column added to
// the grid has to be listed in the inner SELECT, because the outer one and its conditions see
// nothing else.
QString frmConsultaReclassificacoes::Sql() {
  // A derived table, so that the range and the column filters name the grid's columns: the line and its header
  // both have TaxaSSEmpresa, NumRecibo and NumPeriodo.
  return QStringLiteral(
      "SELECT * FROM (SELECT RECRECL.NumRecibo, RECRECL.IdPessoa, RECRECL.NumPessoa, RECRECL.NomePessoa, "
      "RECRECL.NumPeriodo, RECRECL.DataIniPeriodo, RECRECL.DataFimPeriodo, RECRECL.EstadoRecibo, RECL.DataRecibo, "
      "RECL.IdCodRem, RECL.CodRem, RECL.ValRef, RECL.QtRef, RECL.IdCCusto AS IDCCusto, RECL.IdCategoria, "
      "RECL.NDiasRecl, RECL.NHorasRecl, RECL.VUniRecl, RECL.VTotalRecl, RECL.Coeficiente, RECL.TaxaSSEmpresa, "
      "RECL.ValSSEmpresa, RECL.TaxaSSFunc, RECL.ValSSFunc, CA.CodCentroAnalitico, CA.DescCentroAnalitico, "
      "CC.CodCCusto, CC.DescCCusto, LOCA.CodLocalTrabalho, LOCA.DescLocalTrabalho, RECRECL.TaxaSSPessoa, "
      "RECRECL.IdSegSocial, CAT.CodCategoria, CAT.DescCategoria, SS.CodSegSocial, SS.DescSegSocial "
      "FROM Reclassificado AS RECL "
      "LEFT JOIN RecibosReclass AS RECRECL ON RECL.IdReciboReclass = RECRECL.IdReciboReclass "
      "LEFT JOIN CCusto AS CC ON RECL.IdCCusto = CC.IdCCusto "
      "LEFT JOIN CentroAnalitico AS CA ON RECL.IdCategoria = CA.IdCentroAnalitico "
      "LEFT JOIN LocalTrabalho AS LOCA ON CC.IdLocalTrabalho = LOCA.IdLocalTrabalho "
      "LEFT JOIN SegSocial AS SS ON RECRECL.IdSegSocial = SS.IdSegSocial "
      "LEFT JOIN CategoriaProf AS CAT ON RECRECL.IdCategoria = CAT.IdCategoria) AS CONSULTA");
}

// Puts the range in the title, rebuilds the columns and loads the lines. The title is set before
// the connection test, so it follows the range even when nothing can be read. Returns false
// without a message when there is no connection, since the constructor has already reported that,
// and false with a message when the load fails.
bool frmConsultaReclassificacoes::InicializaGrelha(bool bInicial) {
  lblTitulo->setText(TextoTitulo(DataInicial, DataFinal));
  if (!m_cn)
    return false;
  GridEX1->setColumns(colunas(m_cn.get()));
  QString erro;
  // Both ends are included in the range. The condition travels apart from the query and names
  // DataRecibo without a table prefix, which works because Sql() wraps its joins in a derived
  // table.
  const bool lida =
      m_grelha->Carrega(Sql(),
                        QStringLiteral("DataRecibo >= %1 AND DataRecibo <= %2")
                            .arg(CV2004RotinasBase::SqlData(DataInicial), CV2004RotinasBase::SqlData(DataFinal)),
                        {}, bInicial, &erro);
  if (!lida) {
    QString m = QStringLiteral("FALHA AO CONFIGURAR LISTA DE DADOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
  return lida;
}

// The dialog starts from the current range and works on its own copies, so DataInicial and
// DataFinal change only once it has been accepted.
void frmConsultaReclassificacoes::AlterarPeriodo() {
  frm07MudaData d(*Sessao::atual().relogio, this);
  d.DataInferior = DataInicial;
  d.DataSuperior = DataFinal;
  d.exec();
  if (!d.ok)
    return;
  DataInicial = d.DataInferior;
  DataFinal = d.DataSuperior;
  InicializaGrelha(false);
}

// The tests run from the most specific to the most general: this window's own commands, then
// Movimento, which returns whether it took the key, and finally Ferramenta for whatever is left.
// SAIR has no branch here and goes down that same path.
void frmConsultaReclassificacoes::Accao(const QString &chave) {
  if (chave == QLatin1String("REFRESCAR")) {
    InicializaGrelha(false);
  } else if (chave == QLatin1String("DATA")) {
    AlterarPeriodo();
  } else if (chave == QLatin1String("GRUPO")) {
    m_grelha->CriaGrupos(this, false); // an empty grid's groupings too
  } else if (!frmGrelhaReclass::Movimento(*this, *GridEX1, chave)) {
    // For a key that has no toolbar action, such as ABRIR from the side bar, value() returns a
    // null pointer.
    m_grelha->Ferramenta(chave, m_teclas.value(chave));
  }
}

// Escape closes the window from whichever of its controls has the focus.
void frmConsultaReclassificacoes::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Escape) {
    Accao(QStringLiteral("SAIR"));
    return;
  }
  QWidget::keyPressEvent(e);
}

// Watches the table and the views picker, where the constructor installed it. Returning true keeps
// Escape from also reaching the control; other events go on as usual.
bool frmConsultaReclassificacoes::eventFilter(QObject *obj, QEvent *e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
    Accao(QStringLiteral("SAIR"));
    return true;
  }
  return QWidget::eventFilter(obj, e);
}
