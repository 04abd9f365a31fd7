/*
 * Opens a stored chart in a window that swaps a parameter panel, a drawn chart and an error text
 * in the same place. MostrarGrafico reads the chart with the user's right and the constructor
 * builds the widgets, then opens the connection and the parameter boxes. From there VerGrafico
 * takes the box values through entradas and desenha into m_dados, and aplicaAspecto turns m_dados
 * and m_aspecto into a new QChart. MostraFiltro and MostraMensagemErro set m_estado and decide
 * which buttons show, so the widgets must exist before either runs. A failed drawing leaves
 * m_dados and the chart on view untouched.
 */
#include "frm08GrafVer.h"
#include "DesenhoGrafico.h"
#include "platform/sys/FormaData.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "listings/ContextoImpressao.h"
#include "listings/frm2004ListaSobre.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/DialogService.h"
#include "platform/sys/Relogio.h"
#include "platform/widgets/CaixaData.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

const QString Legenda = QStringLiteral("Visualizar Gráficos");
// The viewer's page of the program's help.
constexpr int TopicoAjuda = 10060;

} // namespace

// Returns the window without showing it, which is left to the caller. The connection opened here
// serves only to read the chart's row and closes on return; the window makes its own later in
// abreEstrada.
frm08GrafVer *frm08GrafVer::MostrarGrafico(const Contexto &ctx, int numero, Cls2004ListaParSql *parametros,
                                           QString &erro, bool editar, QWidget *pai, bool *jaMostrouMsg) {
  if (jaMostrouMsg)
    *jaMostrouMsg = false;
  // A chart that cannot be read is told here, in the error dialog, once.
  const auto falhou = [&](const QString &motivo) {
    erro = motivo;
    QString m = s("FALHA AO CARREGAR DEFINIÇÕES DO GRÁFICO");
    CV2004RotinasBase::MostraErro(m, 0, 0, motivo);
    if (jaMostrouMsg)
      *jaMostrouMsg = true;
    // Returning nullptr from the lambda lets each failing path report and leave in one statement.
    return nullptr;
  };
  QString falha;
  std::unique_ptr<DbConnection> cn = DbConnection::open(ctx.cadeiaLigacao, ctx.tempos, &falha);
  if (!cn)
    return falhou(falha);
  RegistoGraficos::Linha linha;
  // The user's right is checked here, where the chart opens, whoever asks.
  switch (RegistoGraficos::Abre(*cn, numero, ctx.utilizador, linha, erro)) {
  // Three outcomes: permission goes on, a failed reading is shown by falhou, and the rest returns
  // null with jaMostrouMsg still false, which tells the caller that the text in erro has not been
  // shown yet.
  case RegistoGraficos::Acesso::Permitido:
    break;
  case RegistoGraficos::Acesso::Falha:
    return falhou(erro);
  default:
    return nullptr;
  }
  auto *w = new frm08GrafVer(ctx, std::move(linha), parametros, editar, pai);
  // Closing the window deletes it, so a caller that keeps the pointer must not use it after the
  // close.
  w->setAttribute(Qt::WA_DeleteOnClose);
  return w;
}

// A null parametros is replaced by the window's own empty m_semParametros, so m_parametros is
// never null. A pointer that was given stays the caller's: the window does not delete it.
frm08GrafVer::frm08GrafVer(const Contexto &ctx, RegistoGraficos::Linha linha, Cls2004ListaParSql *parametros,
                           bool editar, QWidget *pai)
    : QWidget(pai), m_ctx(ctx), m_linha(std::move(linha)), m_parametros(parametros ? parametros : &m_semParametros),
      m_edicao(editar) {
  // Override cursors stack in Qt, so this call is paired with the restoreOverrideCursor at the
  // end. A return added in between would leave the wait cursor on the whole application.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const cls08GrafProp &d = m_linha.def;
  setObjectName(QStringLiteral("frm08GrafVer"));
  setWindowTitle(s("Ver Gráfico nº %1").arg(d.Numero()));
  auto *topo = new QVBoxLayout(this);
  // Never smaller than 10000 by 6500 twips (the chart or the panel keep
  // the room for it), nor than what its rows need.
  topo->setSizeConstraint(QLayout::SetMinimumSize);

  auto *barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TBar"));
  const struct {
    const char *chave, *texto, *dica;
  } chaves[] = {{"FILTRAR", "Filtrar", "Ver Filtro do Gráfico"},
                {"GRAFICO", "Gráfico", "Ver Gráfico"},
                {"IMPRIMIR", "Imprimir", "Imprimir Gráfico"},
                {"HELP", "Ajuda", "Ajuda"},
                {"SAIR", "Sair", "Fechar"}};
  for (const auto &c : chaves) {
    QAction *a = barra->addAction(s(c.texto));
    a->setObjectName(QString::fromLatin1(c.chave));
    a->setToolTip(s(c.dica));
    // The key is copied into the lambda because c is only the loop's variable, gone when the
    // action is triggered.
    const QString chave = QString::fromLatin1(c.chave);
    connect(a, &QAction::triggered, this, [this, chave] { comando(chave); });
  }
  CV2004RotinasBase::ConfiguraBotoesBarra(barra);
  // The actions are found by the object names given in the loop above. A key renamed in the table
  // but not here gives a null pointer, which MostraFiltro would then dereference.
  m_filtrar = barra->findChild<QAction *>(QStringLiteral("FILTRAR"));
  m_verGrafico = barra->findChild<QAction *>(QStringLiteral("GRAFICO"));
  m_imprimir = barra->findChild<QAction *>(QStringLiteral("IMPRIMIR"));
  topo->addWidget(barra);

  auto *corpo = new QHBoxLayout;
  topo->addLayout(corpo, 1);
  corpo->addWidget(constroiBarraLateral());

  auto *base = new QVBoxLayout;
  corpo->addLayout(base, 1);
  auto *titulo = new QLabel(d.Titulo(), this);
  titulo->setObjectName(QStringLiteral("LblTitulo"));
  base->addWidget(titulo);

  // Creates the look's controls as well as the view, so it has to come before setAspecto and the
  // connections below.
  base->addWidget(constroiGrafico(), 1);

  // The parameters, or the message of a failed opening.
  m_entrada = new QFrame(this);
  // The style sheet in MostraMensagemErro selects the frame by this name.
  m_entrada->setObjectName(QStringLiteral("frEntrada"));
  auto *le = new QVBoxLayout(m_entrada);
  m_filtro = new QFrame(m_entrada);
  m_filtro->setObjectName(QStringLiteral("frFiltro"));
  m_grelhaFiltro = new QGridLayout(m_filtro);
  le->addStretch(1);
  le->addWidget(m_filtro, 0, Qt::AlignCenter);
  m_msgErro = new QLabel(m_entrada);
  m_msgErro->setObjectName(QStringLiteral("LblMsgErro"));
  m_msgErro->setAlignment(Qt::AlignCenter);
  m_msgErro->setWordWrap(true);
  m_msgErro->hide();
  le->addWidget(m_msgErro);
  le->addStretch(1);
  // The same minimum as the chart view's, because only one of the two is visible at a time and the
  // window must keep its room when they are swapped.
  m_entrada->setMinimumSize(500, 300);
  base->addWidget(m_entrada, 1);

  // Fills m_botao, which MostraFiltro and MostraMensagemErro use without a null check.
  base->addLayout(constroiBotoes());

  QString aviso;
  if (!m_linha.aspecto.isEmpty() && !AspectoGrafico::Le(m_linha.aspecto, m_aspecto, aviso))
    mostra(aviso);
  // Brings the controls into line with the look and draws a first chart from the still empty
  // m_dados.
  setAspecto(m_aspecto);
  // Copies all the controls back into m_aspecto, whichever of them changed, and then calls
  // desenha, not aplicaAspecto. A change of look therefore runs the query again, and the values
  // drawn may change with it.
  auto muda = [this] {
    m_aspecto.tema = m_tema->currentIndex();
    m_aspecto.legenda = m_legenda->isChecked();
    m_aspecto.rotulos = m_rotulos->isChecked();
    m_aspecto.linhas = m_linhas->isChecked();
    desenha();
  };
  connect(m_tema, &QComboBox::currentIndexChanged, this, muda);
  connect(m_legenda, &QCheckBox::toggled, this, muda);
  connect(m_rotulos, &QCheckBox::toggled, this, muda);
  connect(m_linhas, &QCheckBox::toggled, this, muda);

  // Needed before the checks below too: it hides the print action, which MostraMensagemErro leaves
  // as it finds it.
  MostraFiltro(true);
  // The first test that fails decides the message and ends the chain. The last two tests also do
  // the work, opening the connection and then building the boxes, so their order matters: no box
  // is built without a connection.
  if (!m_linha.falhaDefinicao.isEmpty()) {
    MostraMensagemErro(s("ERRO AO CARREGAR ECRÃ:") + m_linha.falhaDefinicao);
  } else if (d.Numero() < 1) {
    MostraMensagemErro(s("CONFIGURAÇÃO DE GRÁFICO INVÁLIDO OU NÃO AUTORIZADO"));
  } else if (d.Legado() && d.cmdSQL().isEmpty()) {
    MostraMensagemErro(cls08GrafProp::TextoLegado());
  } else if (QString falha; !abreEstrada(falha)) {
    MostraMensagemErro(s("ERRO AO CARREGAR ECRÃ:") + falha);
  } else if (QString falha; !ConstruirParametros(falha)) {
    MostraMensagemErro(s("ERRO AO CARREGAR ECRÃ:") + falha);
  } else {
    MostraFiltro(true);
    // A chart without parameters is drawn right after the window appears.
    if (!m_param.TemParametros())
      QTimer::singleShot(10, this, [this] { VerGrafico(); });
  }
  QApplication::restoreOverrideCursor();
}

// The side bar: the chart's number, date and version, and "Sobre ...".
QFrame *frm08GrafVer::constroiBarraLateral() {
  const cls08GrafProp &d = m_linha.def;
  auto *frBar = new QFrame(this);
  frBar->setObjectName(QStringLiteral("frBar"));
  auto *lb = new QVBoxLayout(frBar);
  auto *img = new QLabel(frBar);
  img->setObjectName(QStringLiteral("lblImg"));
  lb->addWidget(img);
  auto *frStatus = new QFrame(frBar);
  frStatus->setObjectName(QStringLiteral("frStatus"));
  auto *ls = new QGridLayout(frStatus);
  const auto campo = [&](int linhaGrelha, const QString &rotulo, const QString &nome, const QString &texto) {
    ls->addWidget(new QLabel(rotulo, frStatus), linhaGrelha, 0);
    auto *l = new QLabel(texto, frStatus);
    l->setObjectName(nome);
    ls->addWidget(l, linhaGrelha, 1);
    return l;
  };
  campo(0, s("Nº "), QStringLiteral("LisNum"), QString::number(d.Numero()));
  // Kept in a member because sobre shows this same text again.
  m_lisData = campo(1, s("de"), QStringLiteral("LisData"), FormaData::texto(d.DATA()));
  campo(2, s("Versão"), QStringLiteral("LisVer"), d.Versao());
  lb->addWidget(frStatus);
  lb->addStretch(1);
  auto *about = new QPushButton(s("Sobre ..."), frBar);
  about->setObjectName(QStringLiteral("btAbout"));
  about->setToolTip(d.AutorCopyright());
  connect(about, &QPushButton::clicked, this, &frm08GrafVer::sobre);
  lb->addWidget(about);
  return frBar;
}

// The chart, with the look's controls in edit mode.
QFrame *frm08GrafVer::constroiGrafico() {
  const cls08GrafProp &d = m_linha.def;
  m_frGraf = new QFrame(this);
  m_frGraf->setObjectName(QStringLiteral("frGraf"));
  auto *lg = new QVBoxLayout(m_frGraf);
  m_frAspecto = new QFrame(m_frGraf);
  m_frAspecto->setObjectName(QStringLiteral("frAspecto"));
  auto *la = new QHBoxLayout(m_frAspecto);
  la->setContentsMargins(0, 0, 0, 0);
  m_tema = new QComboBox(m_frAspecto);
  m_tema->setObjectName(QStringLiteral("cbTema"));
  // The look stores the theme as a position in this list: tema 0 is the first entry and 7 the
  // last. New themes belong at the end, or a look already saved would select another theme.
  m_tema->addItems(
      {s("Claro"), s("Azul"), s("Escuro"), s("Areia"), s("Natural"), s("Contraste"), s("Gelo"), s("Azul Escuro")});
  m_legenda = new QCheckBox(s("Legenda"), m_frAspecto);
  m_legenda->setObjectName(QStringLiteral("chkLegenda"));
  m_rotulos = new QCheckBox(s("Valores"), m_frAspecto);
  m_rotulos->setObjectName(QStringLiteral("chkRotulos"));
  m_linhas = new QCheckBox(s("Linhas"), m_frAspecto);
  m_linhas->setObjectName(QStringLiteral("chkLinhas"));
  // For the other chart types the box is hidden but still holds the value setAspecto gave it, so a
  // change in another control writes that value back unaltered.
  m_linhas->setVisible(d.TipoGrafico() == 0);
  la->addWidget(new QLabel(s("Tema:"), m_frAspecto));
  la->addWidget(m_tema);
  la->addWidget(m_legenda);
  la->addWidget(m_rotulos);
  la->addWidget(m_linhas);
  la->addStretch(1);
  lg->addWidget(m_frAspecto);
  // Restyling is for edit mode only.
  m_frAspecto->setVisible(m_edicao);
  m_vista = new QChartView(new QChart, m_frGraf);
  // Type 0 has its own name and every other type shares the second one.
  m_vista->setObjectName(d.TipoGrafico() == 0 ? QStringLiteral("Pego1") : QStringLiteral("Pego2"));
  m_vista->setRenderHint(QPainter::Antialiasing);
  m_vista->setMinimumSize(500, 300);
  lg->addWidget(m_vista, 1);
  return m_frGraf;
}

// The button row, with the informative connection time-out and date.
QHBoxLayout *frm08GrafVer::constroiBotoes() {
  auto *lblBotoes = new QHBoxLayout;
  auto *frdata = new QFrame(this);
  frdata->setObjectName(QStringLiteral("frdata"));
  auto *ld = new QHBoxLayout(frdata);
  ld->setContentsMargins(0, 0, 0, 0);
  auto *tempo = new QLineEdit(QString::number(TempoMostrado(m_ctx.tempos.commandSeconds)), frdata);
  tempo->setObjectName(QStringLiteral("TempoCn"));
  tempo->setReadOnly(true);
  tempo->setMaximumWidth(60);
  auto *dia = new CaixaData(*Sessao::atual().relogio, frdata);
  // Without a valid date in the context, the box shows the session clock's today.
  dia->setDate(m_ctx.hoje.isValid() ? m_ctx.hoje : Sessao::atual().relogio->hoje());
  dia->setObjectName(QStringLiteral("DtEmi"));
  dia->setReadOnly(true);
  auto *rt = new QLabel(s(" Tempo &Ligação"), frdata);
  rt->setBuddy(tempo);
  auto *rd = new QLabel(s(" &Data de Análise"), frdata);
  rd->setBuddy(dia);
  ld->addWidget(rt);
  ld->addWidget(tempo);
  ld->addWidget(rd);
  ld->addWidget(dia);
  lblBotoes->addWidget(frdata);
  lblBotoes->addStretch(1);
  const char *legendas[] = {"Abandonar", "Ver gráfico", "Filtrar", "Guardar definições"};
  // The buttons are added from the last index to the first, so the row reads "Guardar definições",
  // "Filtrar", "Ver gráfico", "Abandonar" from left to right. The index is what counts elsewhere:
  // 0 closes, 1 draws, 2 filters and 3 saves.
  for (int i = 3; i >= 0; --i) {
    m_botao[i] = new QPushButton(s(legendas[i]), this);
    m_botao[i]->setObjectName(QStringLiteral("Botao_%1").arg(i));
    m_botao[i]->setAutoDefault(false);
    lblBotoes->addWidget(m_botao[i]);
  }
  connect(m_botao[0], &QPushButton::clicked, this, &QWidget::close);
  connect(m_botao[1], &QPushButton::clicked, this, [this] { VerGrafico(); });
  connect(m_botao[2], &QPushButton::clicked, this, [this] { MostraFiltro(true); });
  connect(m_botao[3], &QPushButton::clicked, this, [this] {
    QString e;
    // GuardarDefinicoes announces its own success but only returns a failure, so the error dialog
    // is shown here.
    if (!GuardarDefinicoes(e)) {
      QString m = s("FALHA A GRAVAR CONFIGURAÇÕES");
      CV2004RotinasBase::MostraErro(m, 0, 0, e);
    }
  });
  return lblBotoes;
}

// The upper-cased key is compared with the names in the constructor's tool bar table. A key that
// matches no branch does nothing.
void frm08GrafVer::comando(const QString &chave) {
  const QString k = chave.toUpper();
  if (k == QLatin1String("SAIR")) {
    close();
  } else if (k == QLatin1String("GRAFICO")) {
    VerGrafico();
  } else if (k == QLatin1String("FILTRAR")) {
    MostraFiltro(true);
  } else if (k == QLatin1String("IMPRIMIR")) {
    // On the program's current printer, without a dialog.
    QPrinter impressora(QPrinter::HighResolution);
    // With an empty name the QPrinter keeps the system's default printer.
    const QString nome = ContextoImpressao::atual().Impressora();
    if (!nome.isEmpty())
      impressora.setPrinterName(nome);
    QString e;
    // A printer the system does not know leaves the printer unnamed.
    if (!nome.isEmpty() && impressora.printerName() != nome)
      e = s("A impressora \"%1\" não está disponível.").arg(nome);
    // A text already in e stops the test before Imprime, so nothing is sent to another printer
    // when the named one is missing. Otherwise Imprime supplies the reason.
    if (!e.isEmpty() || !Imprime(impressora, e)) {
      QString m = s("FALHA AO IMPRIMIR O GRÁFICO");
      CV2004RotinasBase::MostraErro(m, 0, 0, e);
    }
  } else if (k == QLatin1String("HELP")) {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, TopicoAjuda, ficheiro);
  }
}

void frm08GrafVer::sobre() {
  frm2004ListaSobre caixa(this);
  caixa.myLista.titulo = m_linha.def.Titulo();
  caixa.myLista.autorCopyright = m_linha.def.AutorCopyright();
  caixa.myLista.autorNome = m_linha.def.AutorNome();
  caixa.myLista.observacoes = m_linha.def.Observacoes();
  caixa.myLista.listagem = false;
  caixa.Info1 = s("Nº %1").arg(m_linha.def.Numero());
  caixa.Info2 = m_lisData->text();
  caixa.Info3 = QStringLiteral("v.") + m_linha.def.Versao();
  caixa.exec();
}

// Shows either the panel or the chart, never both, and clears what an error message left behind.
// For a chart without parameters, outside edit mode, MostraFiltro(false) leaves "Abandonar" as the
// only button in the row, since there is nothing to filter or save.
void frm08GrafVer::MostraFiltro(bool filtro) {
  m_estado = filtro ? Estado::Parametros : Estado::Grafico;
  const bool temParametros = m_param.TemParametros();
  m_msgErro->hide();
  m_filtro->show();
  m_entrada->setStyleSheet(QString());
  m_entrada->setVisible(filtro);
  m_frGraf->setVisible(!filtro);
  m_botao[1]->setVisible(filtro);
  m_verGrafico->setVisible(filtro);
  m_botao[2]->setVisible(!filtro && temParametros);
  m_filtrar->setVisible(!filtro && temParametros);
  m_botao[3]->setVisible(!filtro && m_edicao);
  m_imprimir->setVisible(!filtro);
}

// Puts the window in the Mensagem state, in which VerGrafico refuses to draw. It does not touch
// the print action and relies on an earlier MostraFiltro(true) having hidden it.
void frm08GrafVer::MostraMensagemErro(const QString &texto) {
  m_estado = Estado::Mensagem;
  m_entrada->show();
  m_entrada->setStyleSheet(QStringLiteral("#frEntrada { background: white; }"));
  m_filtro->hide();
  m_msgErro->setText(texto);
  m_msgErro->show();
  m_frGraf->hide();
  // Starts at 1 so that button 0, "Abandonar", stays available to close the window.
  for (int i = 1; i < 4; ++i)
    m_botao[i]->hide();
  m_verGrafico->setVisible(false);
  m_filtrar->setVisible(false);
}

void frm08GrafVer::mostra(const QString &texto) {
  MessageRequest r;
  r.text = texto;
  r.caption = Legenda;
  r.kind = 4;
  r.owner = this;
  DialogService::current().message(r);
}

// Changes the look without running the query: the chart is rebuilt from the rows already in
// m_dados. The argument may be m_aspecto itself, as in the constructor.
void frm08GrafVer::setAspecto(const AspectoGrafico &a) {
  m_aspecto = a;
  // Without the blockers the first setter that changes a control would fire muda, which would copy
  // the other controls' old values over the new m_aspecto and run the query once per change.
  const QSignalBlocker b1(m_tema), b2(m_legenda), b3(m_rotulos), b4(m_linhas);
  m_tema->setCurrentIndex(a.tema);
  m_legenda->setChecked(a.legenda);
  m_rotulos->setChecked(a.rotulos);
  m_linhas->setChecked(a.linhas);
  aplicaAspecto();
}

// The pointer is good only until the next drawing, because aplicaAspecto deletes the chart it
// replaces.
QChart *frm08GrafVer::grafico() const {
  return m_vista->chart();
}

// The chart drawn again from the rows it holds, in the present look.
void frm08GrafVer::aplicaAspecto() {
  QChart *antigo = m_vista->chart();
  // The view takes over the new chart and releases the old one to the caller, so the old one is
  // deleted here, and only after the view has stopped using it.
  m_vista->setChart(DesenhoGrafico::Novo(m_dados, m_linha.def.TipoGrafico(), m_aspecto, m_linha.def.Titulo()));
  delete antigo;
}

// Makes one label and one box per parameter and adds each box to m_entradas in the same order. On
// failure the boxes already made stay in m_filtro, which the error message then hides.
bool frm08GrafVer::ConstruirParametros(QString &erro) {
  ContextoSqlListagem ctx = m_ctx.sql;
  cls2022ListarFazSQL processador(ctx);
  QString sql = m_linha.def.cmdSQL();
  // Comes before Constroi, so the parameters are built from the text this call has worked on, not
  // from the raw command.
  processador.SubstituirConfiguracoes(sql);
  // A date parameter's "PMC" and an empty default are the clock's today, as
  // the payroll configuration's reference date is, not the working date.
  m_param.Constroi(sql, m_parametros, m_ctx.sql.relogio->hoje());
  const auto &ps = m_param.parametros();
  for (int i = 0; i < ps.size(); ++i) {
    const auto &p = ps.at(i);
    const int n = i + 1;
    // Two parameters share a grid row, each taking a label column and a box column. Parameter i =
    // 0 goes to row 0, columns 0 and 1; i = 1 to row 0, columns 2 and 3; i = 2 starts row 1 at
    // column 0.
    const int linha = i / 2, coluna = (i % 2) * 2;
    auto *rotulo = new QLabel(p.etiqueta + QStringLiteral(": "), m_filtro);
    rotulo->setObjectName(QStringLiteral("pEtiq_%1").arg(n));
    m_grelhaFiltro->addWidget(rotulo, linha, coluna);
    QWidget *e = nullptr;
    if (p.tipo == QLatin1Char('D')) {
      auto *d = new CaixaData(*Sessao::atual().relogio, m_filtro);
      d->setDate(p.data);
      d->setObjectName(QStringLiteral("pData_%1").arg(n));
      // A blocked date cannot be changed by the user, but its value is still read by entradas and
      // reaches the query.
      d->setEnabled(!p.bloqueado);
      e = d;
    } else if (p.tipo == QLatin1Char('T') || p.tipo == QLatin1Char('N')) {
      auto *t = new QLineEdit(p.texto, m_filtro);
      t->setObjectName(QStringLiteral("%1_%2").arg(p.tipo == QLatin1Char('T') ? s("ptext") : s("pNum")).arg(n));
      // A number box takes a sign, digits and one decimal separator, nothing else.
      if (p.tipo == QLatin1Char('N'))
        t->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^-?[0-9]*([.,][0-9]*)?$")), t));
      e = t;
    } else if (p.tipo == QLatin1Char('L')) {
      // A list with no item has nothing to choose: the chart cannot be asked for.
      if (p.lista.isEmpty()) {
        erro = s("A lista do parâmetro \"%1\" não tem nenhum item (pares texto;valor;).").arg(p.etiqueta);
        return false;
      }
      auto *l = new QComboBox(m_filtro);
      l->setObjectName(QStringLiteral("PLista_%1").arg(n));
      for (const auto &[texto, valor] : p.lista)
        l->addItem(texto, valor);
      e = l;
    }
    // Appended even when null, for a type with no box, so that position i in m_entradas remains
    // parameter i.
    m_entradas << e;
    if (e) {
      m_grelhaFiltro->addWidget(e, linha, coluna + 1);
      rotulo->setBuddy(e);
    }
  }
  return true;
}

// Gives one value per parameter, in parameter order: a date as QDate, a typed box as its text, a
// list as the decimal text of its item's integer, and an invalid QVariant where there is no box.
// Numbers go on as typed text.
QVariantList frm08GrafVer::entradas() const {
  QVariantList v;
  for (QWidget *e : m_entradas) {
    if (auto *d = qobject_cast<QDateEdit *>(e))
      v << d->date();
    else if (auto *t = qobject_cast<QLineEdit *>(e))
      v << t->text();
    else if (auto *l = qobject_cast<QComboBox *>(e))
      v << QString::number(l->currentData().toInt());
    else
      v << QVariant();
  }
  return v;
}

bool frm08GrafVer::VerGrafico() {
  // After an error message there may be no connection or no complete set of boxes, so nothing is
  // drawn and the message stays.
  if (m_estado == Estado::Mensagem)
    return false;
  const bool ok = desenha();
  // The chart shows also when its filling failed.
  MostraFiltro(false);
  return ok;
}

// With TempoRelatorio() at 45 or less the answer is 45, whatever tempoComando is. At 60, with a
// tempoComando of 30, it is 30.
int frm08GrafVer::TempoMostrado(int tempoComando) {
  return ExecucaoListagem::TempoRelatorio() > 45 ? tempoComando : 45;
}

// The window's own connection of the listing road, opened with the window.
bool frm08GrafVer::abreEstrada(QString &erro) {
  // The session is made on the first call and reused by later drawings. Ligacao is asked again
  // each time, and a null answer means failure, with the reason in erro.
  if (!m_estrada)
    m_estrada = std::make_unique<ExecucaoListagem::Sessao>(m_ctx.cadeiaLigacao, m_ctx.tempos,
                                                           s("Gráfico Nº %1").arg(m_linha.def.Numero()));
  return m_estrada->Ligacao(erro) != nullptr;
}

// Runs in three steps: the panel's values become SQL and bound values, the query fills a new
// DadosGrafico, and the chart is rebuilt from it. A step that fails shows its own error dialog, so
// callers must not show another.
bool frm08GrafVer::desenha() {
  QString sql, erro;
  QVariantList valores;
  if (!m_param.ConstroiSQL(entradas(), sql, valores, erro)) {
    // A value of the wrong kind fails the drawing like its query would: the
    // error dialog, the chart kept as it was.
    QString texto = s("FALHA AO GERAR GRÁFICO");
    CV2004RotinasBase::MostraErro(texto, 0, 0, erro);
    return false;
  }
  const QString nome = s("Gráfico Nº %1").arg(m_linha.def.Numero());
  ExecucaoListagem execucao(m_ctx.cadeiaLigacao, m_ctx.tempos, DadosGrafico::Contexto(m_ctx.sql), nome);
  // Drawn again on the window's own connection of the listing road.
  QString falha;
  abreEstrada(falha);
  // The execution only borrows the session. It is a local object and ends before m_estrada, which
  // lives as long as the window.
  execucao.setSessao(m_estrada.get());
  // The rows go into a separate object first, so a query that fails halfway cannot spoil the data
  // behind the chart on view.
  DadosGrafico novos;
  if (!DadosGrafico::Carrega(execucao, sql, valores, novos, erro)) {
    // The error dialog, logged: its text first, the reason after it.
    const qsizetype fim = erro.indexOf(QLatin1Char('\n'));
    // For example "A\nB" has its break at 1, which gives the text "A" and the reason "B". Without
    // a break the whole of erro is the text and the reason is empty.
    QString texto = fim < 0 ? erro : erro.left(fim);
    CV2004RotinasBase::MostraErro(texto, 0, 0, fim < 0 ? QString() : erro.mid(fim + 1));
    return false;
  }
  m_dados = novos;
  aplicaAspecto();
  return true;
}

// Prints the chart as it stands in the view, without a new query.
bool frm08GrafVer::Imprime(QPrinter &impressora, QString &erro) {
  impressora.setDocName(m_linha.def.Titulo());
  // The orientation has to be set before the painter begins, since it decides the page that begin
  // opens.
  impressora.setPageOrientation(QPageLayout::Landscape);
  QPainter p;
  if (!impressora.isValid() || !p.begin(&impressora)) {
    // An output file name means the printer writes to a file, so the message names that file
    // instead of a printer.
    erro = impressora.outputFileName().isEmpty()
               ? s("A impressora \"%1\" não está disponível.").arg(impressora.printerName())
               : s("Não foi possível escrever o ficheiro \"%1\".").arg(impressora.outputFileName());
    return false;
  }
  // The target starts at (0, 0) because the painter's origin is the corner of the printable area,
  // not of the paper. The size is that area in pixels at the printer's resolution, and render
  // keeps the view's proportions within it.
  m_vista->render(&p, QRectF(QPointF(0, 0), impressora.pageLayout().paintRectPixels(impressora.resolution()).size()));
  p.end();
  return true;
}

// Writes m_aspecto as it is now. The confirmation appears only after open, write and commit have
// all succeeded; otherwise the file's error text goes back in erro and no dialog is shown here.
bool frm08GrafVer::GuardarDefinicoes(QString &erro) {
  AtomicSaveFile f(AspectoGrafico::FicheiroUltimo(m_ctx.pastaPrograma, m_linha.def.Numero()));
  if (!f.open(QIODevice::WriteOnly) || f.write(m_aspecto.Guarda()) < 0 || !f.commit()) {
    erro = f.errorString();
    return false;
  }
  MessageRequest r;
  r.text = s("Configurações do gráfico gravadas com sucesso.");
  r.kind = 1;
  r.owner = this;
  DialogService::current().message(r);
  return true;
}
