/*
 * Runs the window that records overtime for a cost centre from a chosen start day: a search fills
 * a register held in memory, the grid shows it, and a save writes it through the register. The
 * register is the truth and the grid its picture, so grid row n stands for register line n, and
 * inserts, removals and typed hours are passed on to it. One mode number steers everything: 0 lets
 * the user choose and search, 1 shows a result, 2 holds unsaved changes. Typing hours moves 1 to
 * 2; a save or a cancel goes back to 0. The database is first used when the window is first shown,
 * not when it is built.
 */
#include "frmRHextras.h"
#include "platform/widgets/CaixaData.h"

#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaLinhas.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "forms/TeclasBarra.h"
#include "frmDiarioMov.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/frm2004Barra.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Serves both as the window title and as the caption of its questions.
const QString kTitulo = QStringLiteral("Registo de Horas Extras");
// Caption of the grid's title and of the notices sent by aviso, except those of type 4.
const QString kEmpresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
// Must equal the number of columns that colunas() puts before the first day, or the freeze would
// cut in the wrong place.
constexpr int kFixas = 6; // LINHA, STATUS, EDIT, IDP, CODP, NOMEP

// A day's column: "ST_D" (its state), "CC_D" (its cost centre) or "HE_D" (its hours), and the day.
QString chaveDia(const char *tipo, int dia) {
  // For example chaveDia("HE_D", 3) gives "HE_D3".
  return QString::fromLatin1(tipo) + QString::number(dia);
}

// The day (1 to 14) of a day's column of that kind; 0 for another column.
int diaDe(const QString &chave, const char *tipo) {
  // Each kind of prefix is four characters long, so the number starts at position 4: "HE_D12"
  // gives 12. "STATUS" does not begin with "ST_D" and gives 0.
  return chave.startsWith(QLatin1String(tipo)) ? chave.mid(4).toInt() : 0;
}

// The hours shown for a day, in the workstation's number form ("2,5"): none
// until the day has some or was typed.
QVariant horasDe(const HorasExtra::Dia &d) {
  // A typed zero shows as "0" because the day is Alterado, while an untouched day without hours
  // stays blank. The 'g' form with 15 digits drops trailing zeros, so 2.50 shows as 2.5 with the
  // local decimal sign.
  return d.temHoras || d.estado == HorasExtra::EstadoDia::Alterado
             ? QVariant(QLocale().toString(d.horas.toDouble(), 'g', 15))
             : QVariant();
}

// A line of the register as the grid holds it. A blank line holds nothing, not an employee of id 0.
QVariantMap linhaDe(const HorasExtra::Linha &li) {
  // Keys left out here, such as LINHA and STATUS, are not supplied by the register. A null IDP
  // keeps a blank line's hours from being typed, since colunas() asks for an id above 0.
  QVariantMap m{{QStringLiteral("EDIT"), li.editada},
                {QStringLiteral("IDP"), li.idPessoa > 0 ? QVariant(li.idPessoa) : QVariant()},
                {QStringLiteral("CODP"), li.numero},
                {QStringLiteral("NOMEP"), li.nome}};
  for (int d = 1; d <= HorasExtra::DiasRegisto; ++d) {
    // Column keys count days from 1, the register's array from 0: "HE_D1" is dias[0].
    const HorasExtra::Dia &dia = li.dias[size_t(d - 1)];
    m.insert(chaveDia("ST_D", d), int(dia.estado));
    m.insert(chaveDia("CC_D", d), dia.codigo);
    m.insert(chaveDia("HE_D", d), horasDe(dia));
  }
  return m;
}

} // namespace

// Must spell the key as chaveDia("HE_D", dia) does, because colunas() names the hours columns with
// this and diaDe() recognises them by that prefix.
QString frmRHextras::ChaveHoras(int dia) {
  return QStringLiteral("HE_D%1").arg(dia);
}

// The order matters: criaTopo() creates the buttons that the connections below use, the grid must
// exist before declaraLinhas(), and defineModo(0) comes last because it touches both the buttons
// and the toolbar keys.
frmRHextras::frmRHextras(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  // An accepted close also deletes the window, so a pointer to it must not be kept past that
  // point.
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(800, 450);
  auto *raiz = new QVBoxLayout(this);
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  TBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  TBar->setIconSize(QSize(22, 22));
  for (const TeclasBarra::Tecla &t :
       TeclasBarra::Escolha({"PROCURAR", "ANULAR", "GRAVAR", "SAIR"}, {{"PROCURAR", "Registar Horas Extras"},
                                                                       {"ANULAR", "Anular Alterações"},
                                                                       {"GRAVAR", "Gravar Horas Extras"},
                                                                       {"SAIR", "Sair"}}))
    m_teclas.insert(QString::fromLatin1(t.chave), TeclasBarra::Acrescenta(TBar, t));
  raiz->setMenuBar(TBar);

  raiz->addWidget(criaTopo());

  GridEX1 = new LayoutGrid(this);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  raiz->addWidget(GridEX1, 1);
  declaraLinhas();

  connect(OKButton, &QPushButton::clicked, this, [this] { Pesquisar(); });
  connect(btAdd, &QPushButton::clicked, this, [this] { Acrescentar(); });
  connect(btSave, &QPushButton::clicked, this, [this] { Gravar(); });
  connect(btCancelar, &QPushButton::clicked, this, [this] { Anular(); });
  connect(btExit, &QPushButton::clicked, this, &QWidget::close);
  connect(ChkActivo, &QCheckBox::toggled, this, [this] { carregaFuncionarios(); });
  // The toolbar keys run what their buttons run, and follow them.
  const std::pair<const char *, QPushButton *> botoes[] = {
      {"PROCURAR", OKButton}, {"ANULAR", btCancelar}, {"GRAVAR", btSave}, {"SAIR", btExit}};
  // A key goes through its button's click(), which does nothing on a disabled button, so the mode
  // rules hold for both ways in.
  for (const auto &[chave, b] : botoes) {
    QAction *a = m_teclas.value(QString::fromLatin1(chave));
    connect(a, &QAction::triggered, b, &QPushButton::click);
  }
  // Another cost centre: the lines shown belong to the one searched.
  connect(EcrCCusto, &QComboBox::currentIndexChanged, this, [this] { m_linhas->Carrega({}); });
  // Lets eventFilter() see Enter before the date box does.
  EcrDataIni->installEventFilter(this);
  // Counted with the record windows (the main toolbar hidden while one is open).
  JanelaPrincipal::AcompanhaJanela(this, kTitulo, QStringLiteral("Abertura ..."));
  defineModo(0);
}

// The top of the window: the title, the cost centre, the day and the buttons, and the adding of employees.
QWidget *frmRHextras::criaTopo() {
  // Only builds and lays out the widgets; their signals are connected by the constructor
  // afterwards.
  auto *frTopo = new QWidget(this);
  frTopo->setObjectName(QStringLiteral("frTopo"));
  auto *tl = new QVBoxLayout(frTopo);
  tl->setContentsMargins(0, 0, 0, 0);
  auto *lblTitulo = new QLabel(QStringLiteral(" Registo de Horas Extras por Centro de Custo"), frTopo);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = lblTitulo->font();
  f.setBold(true);
  lblTitulo->setFont(f);
  tl->addWidget(lblTitulo);
  auto *topo = new QHBoxLayout;
  EcrCCusto = new QComboBox(frTopo);
  EcrCCusto->setObjectName(QStringLiteral("EcrCCusto"));
  // The date box works with the session's clock, which must therefore be set before this window is
  // built.
  EcrDataIni = new CaixaData(*Sessao::atual().relogio, frTopo);
  EcrDataIni->setObjectName(QStringLiteral("EcrDataIni"));
  EcrDataIni->setDisplayFormat(CaixaData::Formato());
  EcrDataIni->setCalendarPopup(true);
  OKButton = new QPushButton(QStringLiteral("Pesquisar "), frTopo);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  btCancelar = new QPushButton(QStringLiteral("Anular"), frTopo);
  btCancelar->setObjectName(QStringLiteral("btCancelar"));
  btSave = new QPushButton(QStringLiteral("Gravar"), frTopo);
  btSave->setObjectName(QStringLiteral("btSave"));
  btExit = new QPushButton(QStringLiteral("Terminar"), frTopo);
  btExit->setObjectName(QStringLiteral("btExit"));
  auto *label1 = new QLabel(QStringLiteral(" C. Custo"), frTopo);
  label1->setObjectName(QStringLiteral("Label1"));
  topo->addWidget(label1);
  topo->addWidget(EcrCCusto);
  auto *label2 = new QLabel(QStringLiteral(" Dia"), frTopo);
  label2->setObjectName(QStringLiteral("Label2"));
  topo->addWidget(label2);
  topo->addWidget(EcrDataIni);
  topo->addWidget(OKButton);
  topo->addWidget(btCancelar);
  topo->addWidget(btSave);
  topo->addWidget(btExit);
  topo->addStretch();
  tl->addLayout(topo);

  // The adding of employees by hand.
  frFunc = new QWidget(frTopo);
  frFunc->setObjectName(QStringLiteral("frFunc"));
  auto *fl = new QHBoxLayout(frFunc);
  fl->setContentsMargins(0, 0, 0, 0);
  auto *label4 = new QLabel(QStringLiteral(" Adiccionar Trabalhador p/ Registo de Horas Extras"), frFunc);
  label4->setObjectName(QStringLiteral("Label4"));
  fl->addWidget(label4);
  ChkActivo = new QCheckBox(QStringLiteral("Activos"), frFunc);
  ChkActivo->setObjectName(QStringLiteral("ChkActivo"));
  // Ticked before the constructor connects toggled, so this does not start a query for the
  // employee list.
  ChkActivo->setChecked(true);
  fl->addWidget(ChkActivo);
  ComboFunc = new QComboBox(frFunc);
  ComboFunc->setObjectName(QStringLiteral("ComboFunc"));
  fl->addWidget(ComboFunc, 1);
  btAdd = new QPushButton(QStringLiteral("Acrescentar"), frFunc);
  btAdd->setObjectName(QStringLiteral("btAdd"));
  fl->addWidget(btAdd);
  tl->addWidget(frFunc);
  return frTopo;
}

void frmRHextras::declaraLinhas() {
  // The register's lines on the declared grid: hours typed in the days that
  // are open, the register following Insert, Shift+Insert and Delete.
  GrelhaLinhas::Declaracao d;
  // No start day is known yet: an invalid date gives empty day captions, which mudaColunas()
  // replaces later.
  d.colunas = colunas(QDate());
  d.chave = QStringLiteral("IDP");
  d.numero = QStringLiteral("LINHA");
  d.insereAposUltima = true;
  d.insereSoNumaLinha = true;
  d.removeMantemQuantas = true;
  d.acrescentaComShift = true;
  d.setasNoEditor = true;
  d.marcas = false;
  d.podeInserir = [](GrelhaLinhas &g) { return g.Quantas() > 0; };
  // Keeps the register in step with the grid, as aceitaHoras() addresses register lines by grid
  // row. With 5 register lines, a new row 5 is appended, while a new row 2 is inserted at 2.
  d.inserida = [this](GrelhaLinhas &, int linha) {
    if (linha >= m_registo.linhas().size())
      m_registo.acrescentaLinha();
    else
      m_registo.insereLinha(linha);
  };
  // The same index must leave the register, or every later row would write its hours to the wrong
  // employee.
  d.removida = [this](GrelhaLinhas &, int linha) { m_registo.removeLinha(linha); };
  d.aceita = [this](GrelhaLinhas &g, int linha, const QString &c, QVariant &v, QString &erro) {
    return aceitaHoras(g, linha, c, v, erro);
  };
  // The hours cell tests blocked before stop day, so a blocked day that is also a stop day shows
  // as blocked. The cost centre cell has one colour whatever the day's state.
  d.estiloCelula = [this](const GrelhaLinhas &g, int linha, const QString &c) {
    if (diaDe(c, "CC_D") > 0)
      return QStringLiteral("EDIT");
    const int dia = diaDe(c, "HE_D");
    if (dia <= 0)
      return QString();
    // The row is checked against the grid's count before it is read, so a row outside the lines
    // falls through to the stop day test.
    if (linha >= 0 && linha < g.Quantas() &&
        g.Linha(linha).inteiro(chaveDia("ST_D", dia)) == int(HorasExtra::EstadoDia::Bloqueado))
      return QStringLiteral("ERRO");
    // Read from the register at painting time, so the shading follows the last search; day 1 is
    // index 0.
    return m_registo.paragem()[size_t(dia - 1)] ? QStringLiteral("FS") : QString();
  };
  // The day's cost centre on cyan, a blocked day's hours on red, whatever the desktop's colours.
  d.estilos.insert(QStringLiteral("EDIT"), GridEditDelegate::LineEntry::Style::Cores(QColor(0, 255, 255)));
  // A stop day's hours on the desktop's colour of menus.
  d.estilos.insert(QStringLiteral("FS"),
                   GridEditDelegate::LineEntry::Style::Cores(QApplication::palette("QMenu").color(QPalette::Window)));
  d.estilos.insert(QStringLiteral("ERRO"), GridEditDelegate::LineEntry::Style::Cores(QColor(255, 0, 0)));
  m_linhas = new GrelhaLinhas(GridEX1, std::move(d), true, this);
  m_linhas->titulo = kEmpresa;
  m_linhas->janela = this;
  GridEX1->setFrozenColumns(kFixas);
}

bool frmRHextras::eventFilter(QObject *o, QEvent *e) {
  if (o == EcrDataIni && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent *>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      // Enter acts as Tab here, and returning true keeps the key from reaching the date box. Other
      // keys pass through.
      focusNextChild();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

// An unknown key gives null.
QAction *frmRHextras::Tecla(const QString &chave) const {
  return m_teclas.value(chave);
}

// The one place that sets the mode and what may be pressed in it. Anular(), aceitaHoras() and
// closeEvent() read btSave's enabled state as the sign of unsaved changes, so that button must
// stay enabled in mode 2 only.
void frmRHextras::defineModo(int modo) {
  m_modo = modo;
  OKButton->setEnabled(modo == 0);
  btSave->setEnabled(modo == 2);
  btCancelar->setEnabled(modo != 0);
  btExit->setEnabled(true);
  EcrCCusto->setEnabled(modo == 0);
  EcrDataIni->setEnabled(modo == 0);
  // Employees can be added only to a register that has been searched, hence not in mode 0.
  frFunc->setEnabled(modo != 0);
  btAdd->setEnabled(modo != 0);
  const std::pair<const char *, QPushButton *> botoes[] = {
      {"PROCURAR", OKButton}, {"ANULAR", btCancelar}, {"GRAVAR", btSave}, {"SAIR", btExit}};
  for (const auto &[chave, b] : botoes)
    m_teclas.value(QString::fromLatin1(chave))->setEnabled(b->isEnabled());
}

// Asks only when there are unsaved changes, and returns false if the user wants to keep them. The
// lines stay on the grid, but mode 0 makes their hours read-only.
bool frmRHextras::Anular() {
  if (btSave->isEnabled() && !CV2004RotinasBase::Mensagem(textoIgnora(), kTitulo, 3, 0, this))
    return false;
  defineModo(0);
  EcrCCusto->setFocus();
  return true;
}

QString frmRHextras::textoIgnora() {
  return QStringLiteral("Ignora as alterações efectuadas?");
}

// The employees offered for adding by hand: the active ones only while "Activos" is ticked.
void frmRHextras::carregaFuncionarios() {
  // Emptied before the connection is asked for, so without one the list is empty rather than
  // stale.
  ComboFunc->clear();
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  // Active means that the employee's status has a ProcessaStatus other than '1'; unticked, the
  // filter is empty and everyone is listed.
  const QString filtro = ChkActivo->isChecked() ? QStringLiteral(" WHERE F.IdStatus IN (SELECT IdStatus FROM Status "
                                                                 "WHERE RTRIM(ProcessaStatus) <> '1')")
                                                : QString();
  QSqlQuery q;
  // Employee numbers are sorted as integers, so 9 comes before 10, which a text sort would
  // reverse.
  if (cn->query(q, QStringLiteral("SELECT F.IdPessoa, F.NumPessoa, F.NomePessoa FROM Funcionario F%1 ORDER BY %2")
                       .arg(filtro, cn->dialect().castInteger(QStringLiteral("F.NumPessoa")))))
    while (q.next())
      ComboFunc->addItem(
          QStringLiteral("%1 - %2").arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed()),
          q.value(0).toInt());
  // A combo box selects the first item added to it; clearing that makes Acrescentar() demand a
  // deliberate choice.
  ComboFunc->setCurrentIndex(-1);
}

// Defined here because the header only forward declares DbConnection, and destroying the
// unique_ptr needs the complete type.
frmRHextras::~frmRHextras() = default;

// Files a factory under the class name, so the window can be opened by that name.
void frmRHextras::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) -> QWidget * { return new frmRHextras(pai); });
}

// Loading waits for the first showing, which leaves the caller time to set AdoCn after
// construction.
void frmRHextras::setVisible(bool visivel) {
  if (visivel && !m_preparado) {
    // Set before prepara() runs, so a nested call during the loading does not load again.
    m_preparado = true;
    prepara();
  }
  QWidget::setVisible(visivel);
}

void frmRHextras::aviso(const QString &texto, int tipo) {
  CV2004RotinasBase::Mensagem(texto, tipo == 4 ? kTitulo : kEmpresa, tipo, 0, this);
}

// Callers must expect null and give up their action then.
DbConnection *frmRHextras::ligacao() {
  return frmDiarioMov::Ligacao(this, AdoCn, m_cn, kTitulo);
}

void frmRHextras::prepara() {
  // The session's work date comes first; the clock's today stands in only when that date is not
  // valid.
  EcrDataIni->setDate(Sessao::atual().DataTrabalho.isValid() ? Sessao::atual().DataTrabalho
                                                             : Sessao::atual().relogio->hoje());
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  QSqlQuery q;
  // The item's text is the code and its data the id, which Pesquisar() hands to the register.
  if (cn->query(q, QStringLiteral("SELECT IdCCusto, CodCCusto FROM CCusto WHERE ActivoCCusto = 1 ORDER BY CodCCusto")))
    while (q.next())
      EcrCCusto->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
  // No cost centre is preselected, and Pesquisar() refuses to run until one is.
  EcrCCusto->setCurrentIndex(-1);
  carregaFuncionarios();
  defineModo(0);
  mudaColunas(EcrDataIni->date());
}

// Gives the six fixed columns, then three per day: state, cost centre, hours. A change in the
// fixed ones must be matched in kFixas.
QVector<ColunaLinha> frmRHextras::colunas(const QDate &inicio) {
  ColunaLinha editada =
      ColunaLinha::De(QStringLiteral("EDIT"), QStringLiteral("E"), 400, QStringLiteral("Linha Editada "))
          .editada(GridEditKind::CheckBox);
  editada.editavelQuando = [](const LinhaGrelha &) { return false; }; // ticked by the hours typed
  QVector<ColunaLinha> c{
      ColunaLinha::De(QStringLiteral("LINHA"), QStringLiteral("Linha")),
      ColunaLinha::De(QStringLiteral("STATUS"), QStringLiteral("ST")),
      editada,
      ColunaLinha::De(QStringLiteral("IDP"), QStringLiteral("IDP")),
      ColunaLinha::De(QStringLiteral("CODP"), QStringLiteral("Nº"), 600, QStringLiteral("Código do Funcionário")),
      ColunaLinha::De(QStringLiteral("NOMEP"), QStringLiteral("Nome"), 2500, QStringLiteral("Nome do Funcionário"))};
  const QLocale l;
  for (int d = 1; d <= HorasExtra::DiasRegisto; ++d) {
    // The start day itself is day 1: starting on the 10th, day 5 is the 14th.
    const QDate dia = inicio.addDays(d - 1);
    const QString estado = chaveDia("ST_D", d);
    c << ColunaLinha::De(estado, QStringLiteral("St.D%1").arg(d));
    c << ColunaLinha::De(chaveDia("CC_D", d), l.toString(dia, QStringLiteral("ddd")).toUpper(), 500,
                         QStringLiteral("Centro de Custo associado no Dia %1").arg(d))
             .centrada();
    ColunaLinha horas = ColunaLinha::De(ChaveHoras(d), l.toString(dia, QStringLiteral("dd MMM")), 550,
                                        QStringLiteral("Nº de Horas Extras no Dia %1").arg(d))
                            .editada(GridEditKind::TextBox, QStringLiteral("EditHE"))
                            .centrada();
    // Set after the builder's centrada(), so the hours line up on the right.
    horas.alinhamentoCelulas = GridAlignment::Right;
    // Typed only after a search, on a line with an employee, in a day not blocked.
    horas.editavelQuando = [this, estado](const LinhaGrelha &x) {
      return m_modo != 0 && x.inteiro(QStringLiteral("IDP")) > 0 &&
             x.inteiro(estado) != int(HorasExtra::EstadoDia::Bloqueado);
    };
    c << horas;
  }
  return c;
}

// The freeze is set again once the columns have been replaced.
void frmRHextras::mudaColunas(const QDate &inicio) {
  m_linhas->MudaColunas(colunas(inicio));
  GridEX1->setFrozenColumns(kFixas);
}

// Reloads the whole grid in register order, which is what keeps row and line indexes equal.
void frmRHextras::mostraLinhas() {
  QVector<QVariantMap> l;
  for (const HorasExtra::Linha &li : m_registo.linhas())
    l << linhaDe(li);
  m_linhas->Carrega(l);
}

// Reads the register for the chosen cost centre and start day, then rebuilds captions and lines
// from it. False means that nothing new was shown.
bool frmRHextras::Pesquisar() {
  if (EcrCCusto->currentIndex() < 0) {
    aviso(QStringLiteral("Tem de Indicar o centro de Custo."));
    EcrCCusto->setFocus();
    return false;
  }
  // The search button is disabled in mode 2, so this question is for a direct call of the method.
  if (m_modo == 2 && !CV2004RotinasBase::Mensagem(QStringLiteral("Alterações de dados não estão gravadas.\nDeseja "
                                                                 "Continuar ?"),
                                                  kTitulo, 3, 0, this))
    return false;
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  // Locks the cost centre and the date while the search runs; a failure goes back to 0 below.
  defineModo(1);
  frm2004Barra barra(this);
  barra.setObjectName(QStringLiteral("frm2004Barra"));
  // Shown over the window without taking the keyboard from it.
  barra.setAttribute(Qt::WA_ShowWithoutActivating);
  barra.setTitulo(QStringLiteral("Pesquisa de Dados..."));
  barra.show();
  barra.setTitulo(QStringLiteral("Verificar dias de Paragem..."));
  // Two steps, each one a call of the callback given to pesquisa().
  barra.setMaximo(2);
  QString erro;
  const bool ok = m_registo.pesquisa(*cn, EcrCCusto->currentData().toInt(), EcrDataIni->date(), erro,
                                     [&barra] { barra.Avanca(1); });
  barra.close();
  window()->activateWindow();
  // A failure to read the stop days is reported on its own and does not end the search; only ok
  // decides that.
  if (!m_registo.falhaParagem().isEmpty()) {
    QString m = QStringLiteral("FALHA AO PESQUISAR DIAS DE PARAGEM");
    CV2004RotinasBase::MostraErro(m, 0, 0, m_registo.falhaParagem());
  }
  if (!ok) {
    defineModo(0);
    QString m = erro;
    CV2004RotinasBase::MostraErro(m);
    return false;
  }
  // The captions take the register's own start day, so they match the days its lines hold.
  mudaColunas(m_registo.inicio());
  mostraLinhas();
  return true;
}

// Adding an employee leaves the mode as it is: after a search with no hours typed, saving stays
// disabled until aceitaHoras() takes a change.
bool frmRHextras::Acrescentar() {
  DbConnection *cn = ligacao();
  if (!cn || m_modo == 0)
    return false;
  if (ComboFunc->currentIndex() < 0) {
    aviso(QStringLiteral("Funcionário não seleccionado ou código inválido."));
    ComboFunc->setFocus();
    return false;
  }
  QString erro;
  // The register may refuse the employee; its reason is shown and the grid is left alone.
  if (!m_registo.acrescenta(*cn, ComboFunc->currentData().toInt(), erro)) {
    aviso(erro);
    ComboFunc->setFocus();
    return false;
  }
  mostraLinhas();
  ComboFunc->setFocus();
  return true;
}

// Hours typed in a day: taken by the register, the line marked and the day
// put in the chosen cost centre; the first change is the window's change.
bool frmRHextras::aceitaHoras(GrelhaLinhas &g, int linha, const QString &coluna, QVariant &valor, QString &erro) {
  // Columns other than the hours are accepted as they come.
  const int dia = diaDe(coluna, "HE_D");
  if (dia <= 0)
    return true;
  const QString texto = valor.toString().trimmed();
  // An emptied cell counts as zero hours; text that does not parse is refused with a message.
  const std::optional<Money> horas = texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
  if (!horas) {
    erro = QStringLiteral("O número de horas não é válido.");
    return false;
  }
  // The register has the last word and fills erro when it refuses. Its days count from 0, so
  // "HE_D5" goes in as 4.
  if (!m_registo.defineHoras(linha, dia - 1, *horas, erro))
    return false;
  const HorasExtra::Linha &l = m_registo.linhas().at(linha);
  const HorasExtra::Dia &d = l.dias[size_t(dia - 1)];
  // The cell shows what the register now holds, not the typed text, so spaces and number form are
  // normalised.
  valor = horasDe(d);
  // Taking the hours may change the line's mark and the day's cost centre and state, so those
  // cells are copied back too.
  g.Poe(linha, QStringLiteral("EDIT"), l.editada);
  g.Poe(linha, chaveDia("CC_D", dia), d.codigo);
  g.Poe(linha, chaveDia("ST_D", dia), int(d.estado));
  // Mode 2 is entered once; later changes find btSave already enabled.
  if (l.editada && !btSave->isEnabled())
    defineModo(2);
  return true;
}

bool frmRHextras::Gravar() {
  // Comes before the save because grava() writes the register, not the grid, and hours still in an
  // open cell editor have to be settled first.
  m_linhas->TomaEditor();
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  QString erro;
  bool inesperada = false;
  if (!m_registo.grava(*cn, cls2004UserGab::atual().Codigo(), erro, &inesperada, *Sessao::atual().relogio)) {
    // An unexpected failure gets the error box with its detail; an ordinary refusal is shown as a
    // plain notice.
    if (inesperada) {
      QString m = QStringLiteral("FALHA INESPERADA AO GRAVAR HORAS EXTRAS.");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    } else {
      aviso(erro);
    }
    // The mode is untouched on failure, so the changes stay editable and can be saved again.
    return false;
  }
  defineModo(0);
  EcrCCusto->setFocus();
  return true;
}

// The exit button and its toolbar key also end here, through close(). Ignoring the event keeps the
// window and its changes.
void frmRHextras::closeEvent(QCloseEvent *e) {
  if (btSave->isEnabled() && !CV2004RotinasBase::Mensagem(textoIgnora(), kTitulo, 3, 0, this)) {
    e->ignore();
    return;
  }
  // Left without saving: the changes are dropped, and not asked about again.
  defineModo(0);
  QWidget::closeEvent(e);
}
