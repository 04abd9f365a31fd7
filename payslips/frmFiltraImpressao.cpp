/*
 * Gathers the ranges, order, copies, template and printer for printing a period's payslips and
 * hands them to ImpressaoRecibos for preview or print. The period and the starting limits must be
 * set before the window first shows, because that first show copies them into the controls and
 * opens the window's own connection. From then on the controls hold the state: each run builds a
 * new PedidoImpressao from them. The toolbar and the buttons lead to the same ExecutaFiltro.
 */
#include "frmFiltraImpressao.h"

#include "ImpressaoRecibos.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/PrinterList.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

frmFiltraImpressao::frmFiltraImpressao(QWidget *parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmFiltraImpressao"));
  setWindowTitle(QStringLiteral("Imprimir Recibos"));
  auto *raiz = new QVBoxLayout(this);
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  struct Tecla {
    const char *chave, *texto, *dica;
    // Address of the member that receives the created action; the loop fills it, and the connects
    // further down rely on that.
    QAction **accao;
  } const teclas[] = {{"PREVIEW", "Visualizar", "Pré-Visualizar Impressão", &teclaPreview_},
                      {"IMPRIMIR", "Imprimir", "Imprimir", &teclaImprimir_},
                      {"SAIR", "Sair", "Sair", &teclaSair_},
                      {"HELP", "Ajuda", "Ajuda", &teclaAjuda_}};
  for (const Tecla &t : teclas) {
    QAction *a = TBar->addAction(QString::fromUtf8(t.texto));
    a->setObjectName(QString::fromLatin1(t.chave));
    a->setToolTip(QString::fromUtf8(t.dica));
    *t.accao = a;
  }
  // Each key's picture from the program's image list.
  CV2004RotinasBase::ConfiguraBotoesBarra(TBar);
  raiz->addWidget(TBar);
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  QFont f = Label3->font();
  f.setBold(true);
  Label3->setFont(f);
  raiz->addWidget(Label3);

  auto *FrForm = new QWidget(this);
  FrForm->setObjectName(QStringLiteral("FrForm"));
  auto *g = new QGridLayout(FrForm);
  const char *molduras[] = {"Recibo ", "Número de Funcionário ", "Nome de Funcionário "};
  for (int i = 0; i < 3; ++i) {
    auto *fr = new QGroupBox(QString::fromUtf8(molduras[i]), FrForm);
    auto *h = new QHBoxLayout(fr);
    for (int k = 0; k < 2; ++k) {
      h->addWidget(new QLabel(k == 0 ? QStringLiteral("De :") : QStringLiteral(" a"), fr));
      QLineEdit *e = new QLineEdit(fr);
      e->setObjectName(QStringLiteral("EcrTxt_%1").arg(2 * i + k));
      e->installEventFilter(this);
      // Row i and side k give the index 2 * i + k: slips take 0 and 1, employee numbers 2 and 3,
      // names 4 and 5. The upper name limit is i = 2, k = 1, so 5. carrega and Pedido count on
      // this order.
      EcrTxt[size_t(2 * i + k)] = e;
      h->addWidget(e, 1);
    }
    g->addWidget(fr, i, 0, 1, 2);
  }
  auto *frOrd = new QGroupBox(QStringLiteral("Ordenação "), FrForm);
  auto *vo = new QVBoxLayout(frOrd);
  const char *ordens[] = {"Nº Recibo", "Nº Funcionário", "Nome"};
  for (int i = 0; i < 3; ++i) {
    // Radio buttons exclude one another within their parent, so the order and the copies need
    // separate group boxes to keep one choice each.
    OptOrd[size_t(i)] = new QRadioButton(QString::fromUtf8(ordens[i]), frOrd);
    OptOrd[size_t(i)]->setObjectName(QStringLiteral("OptOrd_%1").arg(i));
    vo->addWidget(OptOrd[size_t(i)]);
  }
  ChkInv = new QCheckBox(QStringLiteral("Inversa"), frOrd);
  ChkInv->setObjectName(QStringLiteral("ChkInv"));
  vo->addWidget(ChkInv);
  g->addWidget(frOrd, 3, 0);
  auto *frVias = new QGroupBox(QStringLiteral("Número de Vias "), FrForm);
  auto *vv = new QVBoxLayout(frVias);
  const char *vias[] = {"Todos", "Originais", "Duplicados"};
  for (int i = 0; i < 3; ++i) {
    OptVias[size_t(i)] = new QRadioButton(QString::fromUtf8(vias[i]), frVias);
    OptVias[size_t(i)]->setObjectName(QStringLiteral("OptVias_%1").arg(i));
    vv->addWidget(OptVias[size_t(i)]);
  }
  g->addWidget(frVias, 3, 1);
  chkEmail = new QCheckBox(QStringLiteral("Ignora Funcionários com email"), FrForm);
  chkEmail->setObjectName(QStringLiteral("chkEmail"));
  g->addWidget(chkEmail, 4, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral(" Modelo :"), FrForm), 5, 0);
  EcrComboMod = new QComboBox(FrForm);
  EcrComboMod->setObjectName(QStringLiteral("EcrComboMod"));
  g->addWidget(EcrComboMod, 5, 1);
  g->addWidget(new QLabel(QStringLiteral(" Impressora :"), FrForm), 6, 0);
  ListPrinters = new QComboBox(FrForm);
  ListPrinters->setObjectName(QStringLiteral("ListPrinters"));
  g->addWidget(ListPrinters, 6, 1);
  auto *bs = new QHBoxLayout;
  const char *botoes[] = {"&Visualizar", "&Imprimir", "&Fechar"};
  for (int i = 0; i < 3; ++i) {
    botao[size_t(i)] = new QPushButton(QString::fromUtf8(botoes[i]), FrForm);
    botao[size_t(i)]->setObjectName(QStringLiteral("botao_%1").arg(i));
    botao[size_t(i)]->setAutoDefault(false);
    bs->addWidget(botao[size_t(i)]);
  }
  g->addLayout(bs, 7, 0, 1, 2);
  raiz->addWidget(FrForm, 1, Qt::AlignCenter);

  connect(botao[0], &QPushButton::clicked, this, [this] { ExecutaFiltro(0); });
  connect(botao[1], &QPushButton::clicked, this, [this] { ExecutaFiltro(1); });
  connect(botao[2], &QPushButton::clicked, this, &QWidget::close);
  connect(teclaPreview_, &QAction::triggered, this, [this] { ExecutaFiltro(0); });
  connect(teclaImprimir_, &QAction::triggered, this, [this] { ExecutaFiltro(1); });
  connect(teclaSair_, &QAction::triggered, this, &QWidget::close);
  connect(teclaAjuda_, &QAction::triggered, this, [this] {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, 0, ficheiro);
  });
  // activated comes from a choice by the user, not from changes made in code, so filling the
  // templates in carrega leaves the default printer selected.
  connect(EcrComboMod, &QComboBox::activated, this, [this](int) {
    const QString p = ImpressoraDoModelo(EcrComboMod->currentData().toString());
    const int i = ListPrinters->findText(p);
    // The default printer may be absent from the list; the index is then -1 and the present choice
    // stays.
    if (i >= 0)
      ListPrinters->setCurrentIndex(i);
  });
  resize(7530 / 15, 5540 / 15);
}

frmFiltraImpressao::~frmFiltraImpressao() = default;

void frmFiltraImpressao::showEvent(QShowEvent *e) {
  QWidget::showEvent(e);
  if (!carregada_) {
    // Set before the work, so a show event raised while loading or placing the window can't load
    // twice. Later shows keep what the user typed.
    carregada_ = true;
    carrega();
    PosicionaJanela();
  }
}

void frmFiltraImpressao::PosicionaJanela() {
  // The remembered size, centred in the main window's client area (the area
  // below its bars where its child windows stand) when it fits there.
  const QSize tamanho(7530 / 15, 5540 / 15);
  QWidget *principal = parentWidget() ? parentWidget()->window() : nullptr;
  QWidget *area = principal;
  if (auto *mw = qobject_cast<QMainWindow *>(principal); mw && mw->centralWidget()) {
    area = mw->centralWidget();
    if (auto *mdi = qobject_cast<QMdiArea *>(area))
      area = mdi->viewport();
  }
  if (!area) {
    resize(tamanho);
    return;
  }
  // In screen coordinates, since move() on a top-level window expects them.
  const QRect a(area->mapToGlobal(QPoint(0, 0)), area->size());
  // The size is 502 by 369 after integer division, and the area must be larger both ways: one
  // exactly 502 wide maximises the window.
  if (tamanho.width() < a.width() && tamanho.height() < a.height()) {
    showNormal();
    resize(tamanho);
    // Uses the size actually obtained, which the layout's minimum may have raised. With 502 by 369
    // in an area of 1000 by 700 at (100, 150), the window goes to x = 100 + 249 = 349 and y = 150
    // + 165 = 315.
    move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
  } else {
    showMaximized();
  }
}

bool frmFiltraImpressao::carrega() {
  bOk = false;
  titulo_ = QStringLiteral("Imprimir Recibos do Período %1 - %2").arg(NumPeriodo).arg(NomePeriodo);
  setWindowTitle(titulo_);
  Label3->setText(titulo_);
  // In EcrTxt order. NumInf and NumMax are slip numbers here; the employee limits come as text in
  // NumPessoaMin and NumPessoaMax.
  const QString valores[] = {
      QString::number(NumInf), QString::number(NumMax), NumPessoaMin, NumPessoaMax, NomeMin, NomeMax};
  for (size_t i = 0; i < 6; ++i)
    EcrTxt[i]->setText(valores[i].trimmed());
  OptOrd[0]->setChecked(true);
  OptVias[0]->setChecked(true);
  ListPrinters->clear();
  ListPrinters->addItems(PrinterList::names());
  // findText gives -1 when the default printer isn't listed; the first one is then chosen.
  ListPrinters->setCurrentIndex(qMax(0, ListPrinters->findText(PrinterList::defaultName())));
  QString erro;
  cn_ = DbConnection::open(Sessao::atual().LigacaoAno, Qvt2004Principal::TemposLigacao(), &erro);
  if (!cn_ || !ImpressaoRecibos::CarregaModelos(*cn_, EcrComboMod)) {
    // With the connection open it was the templates that failed, so its own last error is shown;
    // otherwise the reason comes from opening it.
    QString m = QStringLiteral("FALHA INESPERADA AO ABRIR FILTRO DE IMPRESSÃO\n") + (cn_ ? cn_->lastError() : erro);
    CV2004RotinasBase::MostraErro(m);
    botao[0]->setEnabled(false);
    botao[1]->setEnabled(false);
    return false;
  }
  botao[0]->setEnabled(true);
  botao[1]->setEnabled(true);
  return true;
}

// Reads the number at the start of the text and ignores what follows: "12abc" gives 12, while
// empty text or "abc" gives 0. Comma and point both mark decimals, so "12,5" gives 12 and "13,5"
// gives 14.
int frmFiltraImpressao::NumeroDe(const QString &texto) {
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?\\d+(?:[.,]\\d+)?)"));
  const auto m = re.match(texto);
  if (!m.hasMatch())
    return 0;
  const double v = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
  return int(std::nearbyint(v)); // halves to the even neighbour
}

PedidoImpressao frmFiltraImpressao::Pedido() const {
  PedidoImpressao p;
  p.FiltraID = false;
  // In the request NumInf and NumSup are employee numbers, unlike the window's own NumInf; the
  // slip limits go to RecInf and RecSup.
  p.NumInf = NumeroDe(EcrTxt[2]->text());
  p.NumSup = NumeroDe(EcrTxt[3]->text());
  p.NomeInf = EcrTxt[4]->text().trimmed();
  p.NomeSup = EcrTxt[5]->text().trimmed();
  p.RecInf = NumeroDe(EcrTxt[0]->text());
  p.RecSup = NumeroDe(EcrTxt[1]->text());
  p.FiltraEmail = chkEmail->isChecked();
  p.Periodo = NumPeriodo;
  // 0 orders by slip, 1 by employee number, 2 by name, matching the button indexes.
  p.Ordem = OptOrd[1]->isChecked() ? 1 : OptOrd[2]->isChecked() ? 2 : 0;
  p.Copias = OptVias[1]->isChecked() ? Via::Originais : OptVias[2]->isChecked() ? Via::Duplicados : Via::Ambas;
  p.Inversa = ChkInv->isChecked();
  return p;
}

// Type 0 previews and any other value prints.
void frmFiltraImpressao::ExecutaFiltro(int tipo) {
  // The toolbar keys stay enabled when opening the connection fails, so this test, not the
  // disabled buttons, is what stops them.
  if (!cn_)
    return;
  const QString modelo = EcrComboMod->currentData().toString();
  // The two calls take the printer and the parent window in opposite order.
  if (tipo == 0)
    ImpressaoRecibos::preview(*cn_, Pedido(), modelo, this, ListPrinters->currentText());
  else
    ImpressaoRecibos::imprime(*cn_, Pedido(), modelo, ListPrinters->currentText(), this);
}

QString frmFiltraImpressao::ImpressoraDoModelo(const QString &codigo) {
  return ImpressoraDoModelo(cn_.get(), *ListPrinters, codigo);
}

// Works from its arguments alone, with no member used. The template's own printer wins if it is
// listed; a null connection, a template without a printer or an unlisted one gives the system
// default.
QString frmFiltraImpressao::ImpressoraDoModelo(DbConnection *cn, const QComboBox &impressoras, const QString &codigo) {
  QString propria;
  if (cn) {
    const QVariant v = cn->scalar(QStringLiteral("SELECT ImpressoraModelo FROM Modelos WHERE CodModelo = ?"), {codigo});
    propria = v.isNull() ? QString() : v.toString().trimmed();
  }
  const QString defeito = PrinterList::defaultName();
  if (propria.isEmpty())
    return defeito;
  // Compares without regard to case but returns the list's spelling, since the caller's findText
  // is case-sensitive: a stored "sala 2" matches "SALA 2" and returns "SALA 2".
  for (int i = 0; i < impressoras.count(); ++i)
    if (impressoras.itemText(i).toUpper() == propria.toUpper())
      return impressoras.itemText(i);
  return defeito;
}

// Enter moves on like Tab. Escape doesn't close the window but puts the focus on Fechar, so
// leaving takes one more key.
void frmFiltraImpressao::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    botao[2]->setFocus();
    return;
  }
  QWidget::keyPressEvent(e);
}

bool frmFiltraImpressao::eventFilter(QObject *o, QEvent *e) {
  if (auto *l = qobject_cast<QLineEdit *>(o)) {
    // Selecting waits for the event loop, because the mouse click that brought the focus would
    // otherwise clear the selection. The focus events themselves still go on to the field.
    if (e->type() == QEvent::FocusIn)
      QTimer::singleShot(0, l, &QLineEdit::selectAll);
    else if (e->type() == QEvent::FocusOut)
      l->deselect();
    else if (e->type() == QEvent::KeyPress) {
      auto *k = static_cast<QKeyEvent *>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) {
        // Handled before the field sees the key, and true ends it here; passed on, the same Enter
        // could climb back to keyPressEvent and skip a field.
        keyPressEvent(k);
        return true;
      }
    }
  }
  return QWidget::eventFilter(o, e);
}
