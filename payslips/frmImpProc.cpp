/*
 * Holds the processing map dialog, the salary listings dialog built on top of it, and the
 * DialogoMapa helpers that the payroll print windows share. In both dialogs Limites turns the
 * widgets into a set of limits, CriaMapa reads the rows and builds a report, and DialogoMapa shows
 * or prints it; a null report means the failure was already told. frmImpRem reuses the finished
 * base window, so its constructor relabels, extends and rewires what frmImpProc has just built.
 * The helpers that watch a window are small event filters owned by the window they watch.
 */
#include "frmImpProc.h"
#include "platform/widgets/CaixaData.h"

#include "payroll/ConfigBase.h"

#include "ImpressaoRecibos.h"
#include "ListagensSalarios.h"
#include "core/ArrumacaoJanela.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "listings/ContextoImpressao.h"
#include "platform/db/DbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/widgets/IconesTeclas.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The starting value of titulo, which frmImpRem replaces with its own.
const QString kTitulo = QStringLiteral("Mapa de Processamentos");
}

// Runs in full before the frmImpRem constructor does, so anything that one changes must already
// exist here. titulo is set early because ligacao, called near the end, uses it to head a failure
// message.
frmImpProc::frmImpProc(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  DialogoMapa::Coloca(this);
  setWindowTitle(kTitulo);
  setAttribute(Qt::WA_DeleteOnClose);
  titulo = kTitulo;
  const Sessao &s = Sessao::atual();
  auto *raiz = new QVBoxLayout(this);
  criaBarra(raiz);
  Moldura = new QWidget(this);
  Moldura->setObjectName(QStringLiteral("Moldura"));
  auto *dentro = new QVBoxLayout(Moldura);
  dentro->setContentsMargins(0, 0, 0, 0);
  auto *lblTitulo = new QLabel(kTitulo, Moldura);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  dentro->addWidget(lblTitulo);
  // The limit groups stand in a frame of their own above the buttons. That lets frmImpRem append
  // one more group to its layout and still have it appear before the buttons.
  molduraLimites = new QWidget(Moldura);
  molduraLimites->setObjectName(QStringLiteral("MolduraLimites"));
  new QVBoxLayout(molduraLimites);
  dentro->addWidget(molduraLimites);
  DialogoMapa::PoeMoldura(this, raiz, Moldura, true);

  // The group is created on the window, and adding it to the layout of molduraLimites makes it a
  // child of that frame. The groups below do the same.
  auto *periodo = new QGroupBox(QStringLiteral("Período "), this);
  auto *lp = new QHBoxLayout(periodo);
  EcrTipo = new QComboBox(periodo);
  EcrTipo->setObjectName(QStringLiteral("EcrTipo"));
  // The row number is the value Limites hands on as tipoRecibo (0 all, 1 monthly, 2 extra), so the
  // order of these items has a meaning.
  EcrTipo->addItems({QStringLiteral("Todos os Tipos de Recibos"), QStringLiteral("Recibos Mensais"),
                     QStringLiteral("Recibos Extra(Férias, Premios,...)")});
  EcrCombo = new QComboBox(periodo);
  EcrCombo->setObjectName(QStringLiteral("EcrCombo"));
  EcrCombo->setMinimumWidth(180);
  lp->addWidget(EcrTipo);
  lp->addWidget(EcrCombo);
  molduraLimites->layout()->addWidget(periodo);

  auto *recibos = new QGroupBox(QStringLiteral("Recibos "), this);
  auto *lr = new QGridLayout(recibos);
  lr->addWidget(new QLabel(QStringLiteral(" Datas de Processamento"), recibos), 0, 0);
  lr->addWidget(new QLabel(QStringLiteral(" Numeração :"), recibos), 1, 0);
  for (int i = 0; i < 2; ++i) {
    Data[i] = new CaixaData(*s.relogio, recibos);
    // The processing dates start on the session clock's today, while the emission date further
    // down starts on the working date.
    Data[i]->setDate(s.relogio->hoje());
    Data[i]->setObjectName(QStringLiteral("Data_%1").arg(i));
    Data[i]->setDisplayFormat(CaixaData::Formato());
    Recibo[i] = new QSpinBox(recibos);
    Recibo[i]->setObjectName(QStringLiteral("Recibo_%1").arg(i));
    // Must come before setValue, since a new QSpinBox has a maximum of 99 and would cut a larger
    // value.
    Recibo[i]->setRange(0, 999999);
    lr->addWidget(Data[i], 0, 1 + 2 * i);
    lr->addWidget(Recibo[i], 1, 1 + 2 * i);
  }
  Recibo[1]->setValue(9999);
  lr->addWidget(new QLabel(QStringLiteral("a"), recibos), 0, 2);
  lr->addWidget(new QLabel(QStringLiteral("a"), recibos), 1, 2);
  molduraLimites->layout()->addWidget(recibos);

  // The group, its "De" label and the emission group are also kept in members because frmImpRem
  // rewrites their texts.
  auto *funcionarios = molduraFuncionarios = new QGroupBox(QStringLiteral("Funcionários "), this);
  auto *lf = new QHBoxLayout(funcionarios);
  rotuloFuncionarioDe = new QLabel(QStringLiteral(" De "), funcionarios);
  lf->addWidget(rotuloFuncionarioDe);
  for (int i = 0; i < 2; ++i) {
    Func[i] = new QLineEdit(i ? QStringLiteral("zzzzzzzzzz") : QStringLiteral(" "), funcionarios);
    Func[i]->setObjectName(QStringLiteral("Func_%1").arg(i));
    lf->addWidget(Func[i]);
    if (!i)
      lf->addWidget(new QLabel(QStringLiteral("a"), funcionarios));
  }
  molduraLimites->layout()->addWidget(funcionarios);

  auto *emissao = molduraEmissao = new QGroupBox(QStringLiteral(" Emitido em :"), this);
  auto *le = new QHBoxLayout(emissao);
  DataEmi = new CaixaData(*s.relogio, emissao);
  DataEmi->setDate(s.DataTrabalho);
  DataEmi->setObjectName(QStringLiteral("DataEmi"));
  DataEmi->setDisplayFormat(CaixaData::Formato());
  le->addWidget(DataEmi);
  molduraLimites->layout()->addWidget(emissao);

  auto *ordem = new QGroupBox(QStringLiteral("Ordenação"), this);
  auto *lo = new QHBoxLayout(ordem);
  // The position in this list is the order code of Limites: 0 by name, 1 by employee number, 2 by
  // slip number. frmImpRem changes the words but keeps the positions.
  const char *ordens[] = {"Nome do Funcionário", "Número Funcionário", "Número do Recibo"};
  for (int i = 0; i < 3; ++i) {
    Ordem[i] = new QRadioButton(QString::fromUtf8(ordens[i]), ordem);
    Ordem[i]->setObjectName(QStringLiteral("Ordem_%1").arg(i));
    lo->addWidget(Ordem[i]);
  }
  Ordem[1]->setChecked(true);
  molduraLimites->layout()->addWidget(ordem);

  // The buttons are created on the window and move into Moldura when their row is added to its
  // layout.
  QHBoxLayout *teclas = DialogoMapa::Botoes(this, botao);
  connect(botao[0], &QPushButton::clicked, this, &frmImpProc::Visualizar);
  connect(botao[1], &QPushButton::clicked, this, &frmImpProc::Imprimir);
  // Inside the main window's MDI area it is the surrounding frame that is closed; on its own, the
  // window closes itself.
  connect(botao[2], &QPushButton::clicked, this, [this] {
    (parentWidget() && parentWidget()->inherits("QMdiSubWindow") ? parentWidget() : static_cast<QWidget *>(this))
        ->close();
  });
  dentro->addLayout(teclas);

  DialogoMapa::CarregaPeriodos(EcrCombo, ligacao(), DialogoMapa::SqlPeriodos());
  // Looks for the period whose number equals the working month, so a working date in March selects
  // period 3. If that period has no slips it is not in the list, findData gives -1 and nothing is
  // selected.
  EcrCombo->setCurrentIndex(EcrCombo->findData(s.DataTrabalho.month()));
  // Connected after the first selection, so opening the window does not run AplicaPeriodo and the
  // first processing date stays on today.
  connect(EcrCombo, &QComboBox::currentIndexChanged, this, &frmImpProc::AplicaPeriodo);
  EcrCombo->installEventFilter(this);
  for (QLineEdit *f : Func)
    DialogoMapa::SelecionaAoEntrar(f);
}

// Placed where DbConnection is a complete type, as the unique_ptr member requires.
frmImpProc::~frmImpProc() = default;

// The toolbar's keys, their pictures from the main window's image list.
void frmImpProc::criaBarra(QVBoxLayout *raiz) {
  // Pictures are set after the loop, because PoeImagens goes over the actions the bar already has.
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  const std::pair<const char *, const char *> chaves[] = {
      {"PREVIEW", "Pré-Visualizar Impressão"}, {"IMPRIMIR", "Imprimir"}, {"AJUDA", "Ajuda"}, {"SAIR", "Sair"}};
  for (const auto &[chave, dica] : chaves) {
    QAction *a = TBar->addAction(QString::fromUtf8(dica));
    a->setObjectName(QString::fromLatin1(chave));
    const QString k = QString::fromLatin1(chave);
    connect(a, &QAction::triggered, this, [this, k] {
      if (k == QLatin1String("PREVIEW"))
        Visualizar();
      else if (k == QLatin1String("IMPRIMIR"))
        Imprimir();
      else if (k == QLatin1String("SAIR"))
        close();
    });
  }
  DialogoMapa::PoeImagens(TBar, true);
  raiz->addWidget(TBar);
}

void frmImpProc::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) -> QWidget * { return new frmImpProc(pai); });
}

namespace DialogoMapa {

// Gives the connection to work on: dada if there is one, otherwise propria, opened on the first
// call and reused afterwards. A failed opening shows the error and leaves propria null, so callers
// just stop on null, and the next call tries again. The caller keeps ownership in both cases.
DbConnection *Ligacao(QWidget *janela, DbConnection *dada, std::unique_ptr<DbConnection> &propria,
                      const QString &titulo) {
  if (dada)
    return dada;
  if (!propria) {
    const Sessao &s = Sessao::atual();
    QString erro;
    propria = DbConnection::open(s.LigacaoAno, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
    if (!propria)
      CV2004RotinasBase::Mensagem(erro, titulo, 4, 0, janela);
  }
  return propria.get();
}

// The working year's money format, with a two-decimal one in its place when the year has none.
QString Moeda() {
  const QString m = Cls2004Ano::atual().FormatoMoeda();
  return m.isEmpty() ? QStringLiteral("#,##0.00") : m;
}

// The payroll reports keep the user's top, left and bottom print margins; the right one is 0.
void Margens(Report &r) {
  // QMargins takes whole numbers in the order left, top, right, bottom, so a margin of 12.5
  // becomes 13. Both callers do this before running the report, as the margins belong to its page
  // definition.
  const ContextoImpressao &c = ContextoImpressao::atual();
  r.definition().page.margins = QMargins(qRound(c.LeftMargin), qRound(c.TopMargin), 0, qRound(c.BottomMargin));
}

// Opens a separate preview window with no parent, which deletes itself on closing, so it can
// outlive the dialog that asked for it. A null report is ignored, as its maker has shown the
// reason.
void Visualiza(const std::shared_ptr<Report> &r) {
  if (!r)
    return;
  Margens(*r);
  auto *w = new frm2004ArPreview;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->RunReport(r);
  w->show();
}

// Runs the report and sends the result to the printer. Null is ignored as in Visualiza; a printing
// failure is reported here, over janela.
void Imprime(const std::shared_ptr<Report> &r, const QString &titulo, QWidget *janela) {
  if (!r)
    return;
  Margens(*r);
  QString erro;
  if (!ImpressaoRecibos::ImprimeDocumento(r->run(), erro))
    CV2004RotinasBase::Mensagem(QStringLiteral("FALHA AO IMPRIMIR\r") + erro, titulo, 4, 0, janela);
}

// Answers true when the key was used, so the caller passes only the others to QWidget. Escape does
// not close: it puts the focus on the close button, which then needs one more key. Enter goes to
// the next widget of the focus chain, and is used up even when nothing has the focus.
bool Tecla(QWidget *janela, QKeyEvent *e, QPushButton *fechar) {
  if (e->key() == Qt::Key_Escape) {
    fechar->setFocus();
    return true;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (QWidget *w = janela->focusWidget() ? janela->focusWidget()->nextInFocusChain() : nullptr)
      w->setFocus(Qt::TabFocusReason);
    return true;
  }
  return false;
}

// Lists only periods that have slips and are numbered 0 or above. CarregaPeriodos relies on the
// column order: number, description, first day.
QString SqlPeriodos() {
  return QStringLiteral("SELECT NumPeriodo, DescPeriodo, DtIniPeriodo FROM Periodo WHERE NumPeriodo IN "
                        "(SELECT NumPeriodo FROM Recibos WHERE NumPeriodo >= 0) ORDER BY NumPeriodo");
}

// Refills a picker and keeps its choice. The query runs before anything is cleared, so with no
// connection or a failed query the old list stays in place.
void CarregaPeriodos(QComboBox *picker, DbConnection *cn, const QString &sql, bool comNumero) {
  if (!cn)
    return;
  QSqlQuery q;
  if (!cn->query(q, sql))
    return;
  // Without the blocker, clearing and refilling would emit currentIndexChanged, and frmImpProc
  // would overwrite the first processing date on a mere reload. It lasts to the end of the
  // function, so the final selection is silent too.
  const QSignalBlocker b(picker);
  // The choice is remembered by period number, not by row: if period 5 moves from row 4 to row 3,
  // it is still found. A period that is gone leaves the picker with no choice.
  const QVariant escolhido = picker->currentIndex() < 0 ? QVariant() : picker->currentData();
  picker->clear();
  while (q.next()) {
    const QString desc = q.value(1).toString().trimmed();
    // With comNumero the text reads "3 - Março", the shape that frmImpProc::Limites later splits.
    // The number is also the item's data, which is what the limits use.
    picker->addItem(comNumero ? QStringLiteral("%1 - %2").arg(q.value(0).toInt()).arg(desc) : desc, q.value(0).toInt());
    // The first day is kept as text in a second role, where each AplicaPeriodo looks for it.
    picker->setItemData(picker->count() - 1, q.value(2).toString(), Qt::UserRole + 1);
  }
  picker->setCurrentIndex(escolhido.isValid() ? picker->findData(escolhido) : -1);
}

namespace {

// Calls a function whenever a window is activated, whether it stands alone or inside the MDI area.
// Being a child of the window, it is destroyed with it.
class Activacao : public QObject {
public:
  Activacao(QWidget *janela, std::function<void()> f) : QObject(janela), m_f(std::move(f)) {
    janela->installEventFilter(this);
  }
  bool eventFilter(QObject *o, QEvent *e) override {
    auto *w = static_cast<QWidget *>(o);
    // The frame is looked for on Show, as the window may not have been placed in one when the
    // filter was installed. Once m_sub is found the signal is not connected a second time.
    if (e->type() == QEvent::Show && !m_sub) {
      // A child of the main window is activated through its frame.
      if ((m_sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())))
        connect(m_sub, &QMdiSubWindow::aboutToActivate, this, [this] { m_f(); });
    } else if (e->type() == QEvent::WindowActivate && w->isWindow()) {
      // Only for a top-level window; an MDI child gets its calls through aboutToActivate instead.
      m_f();
    }
    // Events are only observed; true would keep them from the window.
    return false;
  }

private:
  std::function<void()> m_f;
  QMdiSubWindow *m_sub = nullptr;
};

// Selects a box's whole text each time it gets the focus. The box owns the filter.
class Selecao : public QObject {
public:
  explicit Selecao(QLineEdit *caixa) : QObject(caixa) { caixa->installEventFilter(this); }
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::FocusIn) {
      // After the click that gave the focus has placed the cursor.
      auto *caixa = static_cast<QLineEdit *>(o);
      // A delay of 0 runs the selection after the pending events. With caixa as context, the call
      // is dropped if the box is destroyed first.
      QTimer::singleShot(0, caixa, [caixa] { caixa->selectAll(); });
    }
    return false;
  }
};

} // namespace

// The new object needs no pointer here, since the window is its parent. f is not called at once,
// so a caller that needs the data on opening must load it itself.
void AoActivar(QWidget *janela, std::function<void()> f) {
  new Activacao(janela, std::move(f));
}

void Coloca(QWidget *janela) {
  // A child of the main window, once the main window has fitted it to its contents.
  ArrumacaoJanela::AoPrimeiroMostrar(janela, [janela] {
    // The test and the size belong to the moment of the first showing, not to the call in the
    // constructor, when the window has no contents yet. A window without a parent is left where it
    // is.
    if (janela->parentWidget())
      ArrumacaoJanela::PosicionaNaArea(janela, janela->size().expandedTo(janela->minimumSizeHint()), false);
  });
}

void SelecionaAoEntrar(QLineEdit *caixa) {
  new Selecao(caixa);
}

// With doPrincipal the shared routine sets the pictures and imagens is not used. Otherwise each
// action's object name is looked up in imagens and serves as the picture name itself when absent;
// separators and unnamed actions are skipped.
void PoeImagens(QToolBar *barra, bool doPrincipal, const QHash<QString, QString> &imagens) {
  if (doPrincipal) {
    CV2004RotinasBase::ConfiguraBotoesBarra(barra);
    return;
  }
  for (QAction *a : barra->actions())
    if (!a->isSeparator() && !a->objectName().isEmpty())
      a->setIcon(IconesTeclas::Icone(imagens.value(a->objectName(), a->objectName())));
}

namespace {

// Keeps the frame at the left under the toolbar while the window is normal,
// centred while it is maximised.
class MolduraAEsquerda : public QObject {
public:
  MolduraAEsquerda(QWidget *janela, QVBoxLayout *raiz, QWidget *moldura)
      : QObject(janela), m_janela(janela), m_raiz(raiz), m_moldura(moldura) {
    janela->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *e) override {
    // Looked for again at each showing until the window has a frame, then connected once.
    if (e->type() == QEvent::Show && !m_sub) {
      // A child of the main window is maximised through its frame.
      if ((m_sub = qobject_cast<QMdiSubWindow *>(m_janela->parentWidget())))
        connect(m_sub, &QMdiSubWindow::windowStateChanged, this, [this] { acerta(); });
    }
    if (e->type() == QEvent::Show || e->type() == QEvent::Resize || e->type() == QEvent::WindowStateChange)
      acerta();
    return false;
  }

private:
  void acerta() {
    // Inside the MDI area the frame carries the maximised state, so it is asked first.
    const QWidget *exterior = m_sub ? static_cast<QWidget *>(m_sub) : m_janela;
    const Qt::Alignment a =
        exterior->isMaximized() ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment(Qt::AlignLeft | Qt::AlignTop);
    // Acts only on a real change, since this runs on every resize. setAlignment answers false if
    // the frame is not in the layout; m_alinhamento then keeps its value and the next event tries
    // again.
    if (a != m_alinhamento && m_raiz->setAlignment(m_moldura, a)) {
      m_alinhamento = a;
      // Applies the new alignment at once instead of at the next layout pass.
      m_raiz->activate();
    }
  }
  // Must start equal to the alignment PoeMoldura gives, otherwise the first comparison in acerta
  // would be wrong.
  Qt::Alignment m_alinhamento = Qt::AlignLeft | Qt::AlignTop;
  QWidget *m_janela;
  QVBoxLayout *m_raiz;
  QWidget *m_moldura;
  QMdiSubWindow *m_sub = nullptr;
};

} // namespace

// Call it after the toolbar has been added to raiz, because the frame goes to the end of that
// layout. The stretch of 1 gives it the spare height.
void PoeMoldura(QWidget *janela, QVBoxLayout *raiz, QWidget *moldura, bool sempreCentrada) {
  // The frame takes the room the window leaves below the toolbar and stands in it at its own size.
  raiz->addWidget(moldura, 1, sempreCentrada ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignLeft | Qt::AlignTop);
  if (!sempreCentrada)
    new MolduraAEsquerda(janela, raiz, moldura);
}

void Ajuda(QWidget *janela) {
  QString ficheiro;
  CV2004RotinasBase::MostraAjuda(janela, 0, ficheiro);
}

// Fills botao and returns the row without a parent, so the caller has to add it to a layout. The
// positions are fixed: 0 previews, 1 does what segundo names, 2 closes, and the callers connect by
// them.
QHBoxLayout *Botoes(QWidget *janela, QPushButton *(&botao)[3], const QString &segundo) {
  auto *fila = new QHBoxLayout;
  fila->addStretch(1);
  const QString legendas[] = {QStringLiteral("&Visualizar"), segundo, QStringLiteral("&Fechar")};
  for (int i = 0; i < 3; ++i) {
    botao[i] = new QPushButton(legendas[i], janela);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    // An auto-default button is pressed by Enter while it has the focus; switched off, Enter can
    // reach Tecla and move on.
    botao[i]->setAutoDefault(false);
    fila->addWidget(botao[i]);
  }
  return fila;
}

} // namespace DialogoMapa

// Reads titulo at the time of the call, so a failure while the base constructor runs is headed
// with the base title even for frmImpRem.
DbConnection *frmImpProc::ligacao() {
  return DialogoMapa::Ligacao(this, AdoCn, m_cn, titulo);
}

// Moves the first processing date to the chosen period's first day, or to today when there is no
// choice or no readable day. Only the first ten characters of the stored text count, the
// yyyy-MM-dd part.
void frmImpProc::AplicaPeriodo() {
  const QDate hoje = Sessao::atual().relogio->hoje();
  if (EcrCombo->currentIndex() < 0) {
    Data[0]->setDate(hoje);
    return;
  }
  const QDate d = QDate::fromString(EcrCombo->currentData(Qt::UserRole + 1).toString().left(10), Qt::ISODate);
  Data[0]->setDate(d.isValid() ? d : hoje);
}

// Copies the widgets into plain values without checking them; frmImpRem uses it too. No chosen
// period gives 0 and an empty description.
MapaProcessamento::Limites frmImpProc::Limites() const {
  MapaProcessamento::Limites l;
  l.periodo = EcrCombo->currentIndex() < 0 ? 0 : EcrCombo->currentData().toInt();
  // Takes all that follows the first " - ", so "13 - Extra - Natal" gives "Extra - Natal".
  l.periodoDesc = EcrCombo->currentIndex() < 0 ? QString() : EcrCombo->currentText().section(QStringLiteral(" - "), 1);
  l.tipoRecibo = qMax(0, EcrTipo->currentIndex());
  // Button 1 is the fallback: 0 and 2 are tested and anything else sorts as 1.
  l.ordem = Ordem[0]->isChecked() ? 0 : Ordem[2]->isChecked() ? 2 : 1;
  l.reciboDe = Recibo[0]->value();
  l.reciboAte = Recibo[1]->value();
  l.dataDe = Data[0]->date();
  l.dataAte = Data[1]->date();
  l.funcionarioDe = Func[0]->text().trimmed();
  l.funcionarioAte = Func[1]->text().trimmed();
  l.dataEmissao = QLocale::system().toString(DataEmi->date(), QLocale::ShortFormat);
  return l;
}

// Reads the data and builds the map, or answers null after a message: ligacao tells of a failed
// connection, this method of a failed reading.
std::shared_ptr<Report> frmImpProc::CriaMapa() {
  DbConnection *cn = ligacao();
  if (!cn)
    return nullptr;
  const MapaProcessamento::Limites l = Limites();
  MapaProcessamento::Mapa m;
  QString erro;
  if (!MapaProcessamento::Le(*cn, RegistoJanelas::factos(), l, m, erro)) {
    CV2004RotinasBase::Mensagem(erro, titulo, 1, 0, this);
    return nullptr;
  }
  MapaProcessamento::Formatos fmt;
  // Both amounts share the year's money format; the percentage has its own from the session's
  // configuration.
  fmt.dinheiro = fmt.moedaAno = DialogoMapa::Moeda();
  fmt.percentagem = ConfigBase::daSessao().PercentagemFormato();
  return MapaProcessamento::Cria(l, m, ClsAppContexto::atual().AppEmpresa(), ClsAppContexto::atual().AppNome(),
                                 Cls2004Ano::atual().Ano().toInt(), fmt);
}

void frmImpProc::Visualizar() {
  DialogoMapa::Visualiza(CriaMapa());
}

void frmImpProc::Imprimir() {
  DialogoMapa::Imprime(CriaMapa(), titulo, this);
}

// Applies the period when the picker loses the focus, even if its choice did not change, then lets
// the event go on.
bool frmImpProc::eventFilter(QObject *o, QEvent *e) {
  if (o == EcrCombo && e->type() == QEvent::FocusOut)
    AplicaPeriodo();
  return QWidget::eventFilter(o, e);
}

void frmImpProc::keyPressEvent(QKeyEvent *e) {
  if (!DialogoMapa::Tecla(this, e, botao[2]))
    QWidget::keyPressEvent(e);
}

// Starts from the complete frmImpProc window and changes it, so these lines override defaults the
// base has just set. The heading label is found by its object name, which must stay "lblTitulo".
frmImpRem::frmImpRem(QWidget *parent) : frmImpProc(parent) {
  setObjectName(QString::fromLatin1(Classe));
  titulo = QStringLiteral("Mapas/Listagens de Salários");
  setWindowTitle(titulo);
  if (auto *l = findChild<QLabel *>(QStringLiteral("lblTitulo")))
    l->setText(titulo);
  auto *listagem = new QGroupBox(QStringLiteral("Listagem "), molduraLimites);
  auto *ll = new QHBoxLayout(listagem);
  const char *nomes[] = {"Contabilidade", "Banco", "IRS"};
  for (int i = 0; i < 3; ++i) {
    Listagem[i] = new QRadioButton(QString::fromLatin1(nomes[i]), listagem);
    Listagem[i]->setObjectName(QStringLiteral("Listagem_%1").arg(i));
    ll->addWidget(Listagem[i]);
  }
  // One button is checked from the start, and CriaMapa treats Contabilidade as the case left over.
  Listagem[0]->setChecked(true);
  molduraLimites->layout()->addWidget(listagem);
  // This dialog's keys take their pictures from its own image list.
  DialogoMapa::PoeImagens(TBar, false);
  const char *ordens[] = {"Nome", "Código", " Nº Recibo"};
  for (int i = 0; i < 3; ++i)
    Ordem[i]->setText(QString::fromUtf8(ordens[i]));
  Ordem[0]->setChecked(true);
  molduraFuncionarios->setTitle(QStringLiteral("Funcionário "));
  rotuloFuncionarioDe->setText(QStringLiteral(" Do"));
  molduraEmissao->setTitle(QStringLiteral(" Emitida em :"));
  // The highest number the spin box accepts under the range set by the base.
  Recibo[1]->setValue(999999);
  Func[1]->setText(QStringLiteral("zzzzzz"));
  for (QDateEdit *d : Data)
    d->setDate(Sessao::atual().DataTrabalho);
  // The period's first day is taken when the picker is left, not while the
  // user goes through its rows.
  disconnect(EcrCombo, &QComboBox::currentIndexChanged, this, &frmImpProc::AplicaPeriodo);
  // The base loads the periods once; here they are read again on each activation, keeping the
  // current choice.
  DialogoMapa::AoActivar(this,
                         [this] { DialogoMapa::CarregaPeriodos(EcrCombo, ligacao(), DialogoMapa::SqlPeriodos()); });
}

void frmImpRem::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) -> QWidget * { return new frmImpRem(pai); });
}

// Uses the inherited limits but reads the rows of the listing chosen in Listagem. The same tipo
// goes to Linhas and Cria, as the rows and the layout must belong to the same listing. Null
// follows the rule of the base: the message has been shown.
std::shared_ptr<Report> frmImpRem::CriaMapa() {
  DbConnection *cn = ligacao();
  if (!cn)
    return nullptr;
  const MapaProcessamento::Limites l = Limites();
  const auto tipo = Listagem[1]->isChecked()   ? ListagensSalarios::Tipo::Banco
                    : Listagem[2]->isChecked() ? ListagensSalarios::Tipo::IRS
                                               : ListagensSalarios::Tipo::Contabilidade;
  QList<QVariantMap> linhas;
  QString erro;
  if (!ListagensSalarios::Linhas(*cn, tipo, l, linhas, erro)) {
    CV2004RotinasBase::Mensagem(erro, titulo, 1, 0, this);
    return nullptr;
  }
  return ListagensSalarios::Cria(tipo, l, linhas, ClsAppContexto::atual().AppEmpresa(),
                                 ClsAppContexto::atual().AppNome(), Cls2004Ano::atual().Ano().toInt(),
                                 DialogoMapa::Moeda());
}
