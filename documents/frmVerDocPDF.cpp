/*
 * Shows one PDF in a dialog, either as a plain viewer or as a document viewer with an e-mail panel
 * and a signature mark. The caller sets the public fields first, then calls Carregar, which loads
 * the file and fills the window, and then runs the dialog. Toolbar actions and scroll keys meet in
 * Tecla, which works on one of two stacked views: the Qt PDF view while the rotation is 0, or an
 * image view holding the turned page. m_rotacao decides which view, page number and zoom count, so
 * it must agree with the widget on top of the stack. Printing and personalised mail texts go
 * through replaceable static functions, and the window's place is written back to the Pos fields
 * on closing.
 */
#include "frmVerDocPDF.h"

#include "ClsPlicEditSys.h"
#include "VistaPagina.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "mail/Cls07Email.h"
#include "mail/ClsEnviaEmail.h"
#include "payroll/MensagemPersonalizada.h"
#include "platform/sys/ProcessRunner.h"
#include "platform/widgets/StandardDialogs.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>
#include <functional>

namespace {

// One toolbar button: the key passed to Tecla, the tooltip (an empty one is not set) and the
// caption. The key is read as Latin-1, while the two texts are read as UTF-8 because they hold
// accents.
struct Chave {
  const char *chave;
  const char *dica;
  const char *legenda;
};

const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
// Distance one arrow key or MUP, MDOWN, MLEFT or MRIGHT button moves the scroll bar, in the bar's
// own units.
constexpr int kPasso = 20;

} // namespace

// The installation's personalisation hook: it has none, sets nothing and
// answers false, so the viewer keeps its default texts.
frmVerDocPDF::Personalizacao &frmVerDocPDF::MensagemPersonalizada() {
  // A null connection answers false before anything is looked up. Otherwise the shared routine
  // fills the four mail texts, or erro, and its answer is passed on. The function is static and
  // returned by reference, so an assignment through the accessor replaces it for later viewers
  // too.
  static Personalizacao f = [](DbConnection *cn, int tabela, int idDoc, QString &assunto, QString &mensagem,
                               QString &cc, QString &bcc, QString &erro) {
    if (!cn)
      return false;
    QVariant v1 = tabela, v2 = idDoc;
    return Qvt2004RotinasBase::MensagemPersonalizada(*cn, v1, v2, assunto, mensagem, cc, bcc, erro);
  };
  return f;
}

// Builds the print command's arguments and hands them to FilaImpressao. With configurar set, the
// printer dialog runs first and a cancelled dialog ends the job with false. Both steps are looked
// up at call time, so replacing either takes effect at once, and an empty function counts as
// failure.
std::function<bool(const QString &, bool)> &frmVerDocPDF::Impressao() {
  static std::function<bool(const QString &, bool)> f = [](const QString &ficheiro, bool configurar) {
    QStringList argumentos;
    if (configurar && (!ConfiguraImpressora() || !ConfiguraImpressora()(argumentos)))
      return false;
    // The double dash ends the options, so a file name that begins with a dash is still taken as a
    // file. Two copies on a printer called Sala give: -d Sala -n 2 -- followed by the file.
    argumentos << QStringLiteral("--") << ficheiro;
    return FilaImpressao() && FilaImpressao()(argumentos);
  };
  return f;
}

// Asks for the printer in Qt's dialog and turns the answer into lp options. Only the printer name
// and the number of copies are carried over; other choices made in the dialog do not reach the
// command.
std::function<bool(QStringList &)> &frmVerDocPDF::ConfiguraImpressora() {
  static std::function<bool(QStringList &)> f = [](QStringList &opcoes) {
    QPrinter impressora;
    QPrintDialog d(&impressora, QApplication::activeWindow());
    if (d.exec() != QDialog::Accepted)
      return false;
    // Without a name no -d is added, and lp then uses its default destination.
    if (!impressora.printerName().isEmpty())
      opcoes << QStringLiteral("-d") << impressora.printerName();
    opcoes << QStringLiteral("-n") << QString::number(qMax(1, impressora.copyCount()));
    return true;
  };
  return f;
}

// Runs lp and answers true only when the process started, ended within the wait and returned exit
// code 0.
std::function<bool(const QStringList &)> &frmVerDocPDF::FilaImpressao() {
  static std::function<bool(const QStringList &)> f = [](const QStringList &argumentos) {
    const ProcessRunner::Result r = ProcessRunner::run(QStringLiteral("lp"), argumentos, 60000);
    return r.started && r.finished && r.exitCode == 0;
  };
  return f;
}

// Builds both kinds of viewer with the same widgets; documento decides about the e-mail buttons,
// the tooltips and where the page box goes. No file is opened here: that waits for Carregar, after
// the caller has set the fields.
frmVerDocPDF::frmVerDocPDF(QWidget *dono, bool documento)
    : QDialog(dono), m_doc(new QPdfDocument(this)), m_vista(new QPdfView(this)), m_rodada(new VistaPagina(this)),
      m_vistas(new QStackedWidget(this)), m_barra1(new QToolBar(this)), m_barra2(new QToolBar(this)),
      m_frEmail(new QFrame(this)), m_frSign(new QFrame(this)), m_msgEmail(new QPlainTextEdit(this)),
      m_writeMsg(new QPlainTextEdit(this)), m_documento(documento) {
  setObjectName(documento ? QStringLiteral("frmVerDocPDF") : QStringLiteral("frmVerPDF"));
  setWindowTitle(documento ? QStringLiteral("Visualizar Documento PDF") : QStringLiteral("Visualizar PDF"));
  m_vista->setObjectName(QStringLiteral("GdViewer1"));
  // Qt's PDF view draws its pages on a thread of its own that it never frees
  // when the view goes: one document's pages are drawn on the window's thread.
  if (auto *pintor = m_vista->findChild<QPdfPageRenderer *>())
    pintor->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
  m_vista->setDocument(m_doc);
  // One page at a time: its top and bottom are the scroll keys' ends.
  m_vista->setPageMode(QPdfView::PageMode::SinglePage);
  m_barra1->setObjectName(QStringLiteral("TBar1"));
  m_barra2->setObjectName(QStringLiteral("TBar2"));
  static const Chave chaves1[] = {{"EMAIL", "Liga/desliga edição de email", "Email"},
                                  {"REFRESH", "Redesenhar o documento", "Redesenhar"},
                                  {"PRINT", "Imprimir documento", "Imprimir"},
                                  {"RODAR", "Rodar o documento em 90 graus", "Rodar"},
                                  {"ZWIDTH", "Ajustar largura ", "Largura"},
                                  {"ZFIT", "Visualizar toda a página", "Página"},
                                  {"Z100", "Visualizar o documento a 100%", "100%"},
                                  {"Z+", "", "+"},
                                  {"Z-", "", "-"},
                                  {"TOP", "1ª página do documento", "1ª"},
                                  {"UP", "Página anterior", "Anterior"},
                                  {"DOWN", "Página seguinte", "Seguinte"},
                                  {"BOTTOM", "Última página", "Última"},
                                  {"EXIT", "Fechar visualizador", "Fechar"}};
  static const Chave chaves2[] = {{"MTOP", "Topo da página", "Topo"},
                                  {"MUP", "Visualizar mais a cima", "Subir"},
                                  {"MDOWN", "Visualizar mais a baixo", "Descer"},
                                  {"MBOTTOM", "Visualizar o fundo da página", "Fundo"},
                                  {"MLEFT", "", "Esquerda"},
                                  {"MRIGHT", "", "Direita"},
                                  {"EMAIL", "Ligar/desligar dados p/ email", "Email"}};
  // Adds one button whose object name is its key. The lambda captures the key by value because the
  // local string is gone by the time the button is pressed.
  auto junta = [this](QToolBar *barra, const Chave &c) {
    const QString chave = QString::fromLatin1(c.chave);
    // The plain viewer has no e-mail panel.
    if (!m_documento && chave == QLatin1String("EMAIL"))
      return;
    QAction *a = barra->addAction(QString::fromUtf8(c.legenda));
    a->setObjectName(chave);
    if (m_documento && *c.dica)
      a->setToolTip(QString::fromUtf8(c.dica));
    connect(a, &QAction::triggered, this, [this, chave] { Tecla(chave); });
  };
  for (const Chave &c : chaves1)
    junta(m_barra1, c);
  for (const Chave &c : chaves2)
    junta(m_barra2, c);
  // Each key's picture from the program's image list.
  CV2004RotinasBase::ConfiguraBotoesBarra(m_barra1);
  CV2004RotinasBase::ConfiguraBotoesBarra(m_barra2);
  // The page box ("2/7") and the zoom box ("100%"): on the first toolbar of
  // the document viewer, the page box on the second of the plain one.
  m_txtPages = new QLineEdit(this);
  m_txtPages->setObjectName(QStringLiteral("TxtPages"));
  m_txtZoom = new QLineEdit(this);
  m_txtZoom->setObjectName(QStringLiteral("txtZoom"));
  for (QLineEdit *c : {m_txtPages, m_txtZoom}) {
    c->setReadOnly(true);
    c->setFixedWidth(70);
    c->setAlignment(Qt::AlignCenter);
  }
  (m_documento ? m_barra1 : m_barra2)->addWidget(m_txtPages);
  m_barra1->addWidget(m_txtZoom);
  // Page and zoom also change without Tecla, for instance when the view itself scrolls on, so the
  // two boxes follow the view's signals.
  connect(m_vista->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] { mostraEstado(); });
  connect(m_vista, &QPdfView::zoomFactorChanged, this, [this] { mostraEstado(); });
  m_rodada->setObjectName(QStringLiteral("GdViewerRodado"));
  // The view gets the filter for its key presses and its viewport for its size changes;
  // eventFilter tells them apart by the object.
  m_vista->installEventFilter(this);
  m_vista->viewport()->installEventFilter(this);
  m_rodada->installEventFilter(this);
  m_vistas->addWidget(m_vista);
  m_vistas->addWidget(m_rodada);

  constroiPainelEmail();

  auto *centro = new QHBoxLayout;
  centro->setContentsMargins(0, 0, 0, 0);
  centro->addWidget(m_frEmail);
  auto *lado = new QVBoxLayout;
  lado->addWidget(m_frSign, 0, Qt::AlignRight);
  lado->addWidget(m_vistas, 1);
  centro->addLayout(lado, 1);
  auto *l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(m_barra1);
  l->addLayout(centro, 1);
  l->addWidget(m_barra2);
  resize(900, 700);
}

// The e-mail panel beside the page, and the signature mark over its corner.
void frmVerDocPDF::constroiPainelEmail() {
  m_frEmail->setObjectName(QStringLiteral("frEmail"));
  m_frEmail->setFrameShape(QFrame::StyledPanel);
  auto *fe = new QFormLayout(m_frEmail);
  static const char *const rotulos[4] = {"Enviar para :", " Cc :", " BCC :", " Assunto :"};
  for (int i = 0; i < 4; ++i) {
    m_txtrMail[i] = new QLineEdit(m_frEmail);
    m_txtrMail[i]->setObjectName(QStringLiteral("txtrMail_%1").arg(i));
    m_txtrMail[i]->setMinimumWidth(220);
    fe->addRow(QString::fromUtf8(rotulos[i]), m_txtrMail[i]);
  }
  for (QLineEdit *c : m_txtrMail)
    m_caixasEmail << c;
  // The message box joins the line boxes in the list eventFilter consults, so plain arrow and page
  // keys typed in any of them scroll the page instead of moving the caret.
  m_caixasEmail << m_msgEmail;
  for (QObject *c : m_caixasEmail)
    c->installEventFilter(this);
  m_msgEmail->setObjectName(QStringLiteral("MsgEmail"));
  m_msgEmail->setParent(m_frEmail);
  fe->addRow(QStringLiteral(" Mensagem :"), m_msgEmail);
  auto *botoes = new QHBoxLayout;
  static const char *const textos[2] = {"Email directo", "Editar email"};
  for (int i = 0; i < 2; ++i) {
    m_btSendMail[i] = new QPushButton(QString::fromUtf8(textos[i]), m_frEmail);
    m_btSendMail[i]->setObjectName(QStringLiteral("btSendMail_%1").arg(i));
    // In a dialog an auto-default button is pressed by Enter; switched off here, Enter in an
    // address box cannot start a sending.
    m_btSendMail[i]->setAutoDefault(false);
    botoes->addWidget(m_btSendMail[i]);
  }
  auto *fechar = new QPushButton(QStringLiteral("Fechar"), m_frEmail);
  fechar->setObjectName(QStringLiteral("btExitEmail"));
  fechar->setAutoDefault(false);
  botoes->addWidget(fechar);
  fe->addRow(botoes);
  // Never shown: enviaDirecto hands this box to the mail sender as its working text object.
  m_writeMsg->setObjectName(QStringLiteral("WriteMsg"));
  m_writeMsg->hide();
  connect(m_btSendMail[0], &QPushButton::clicked, this, &frmVerDocPDF::enviaDirecto);
  connect(m_btSendMail[1], &QPushButton::clicked, this, [this] {
    EnviaPorCliente(MyFile);
    FechaVisualizador();
  });
  connect(fechar, &QPushButton::clicked, this, [this] { m_frEmail->hide(); });
  m_frSign->setObjectName(QStringLiteral("frSign"));
  m_frSign->setFrameShape(QFrame::Box);
  auto *ls = new QVBoxLayout(m_frSign);
  auto *img = new QLabel(m_frSign);
  img->setObjectName(QStringLiteral("imgSign"));
  img->setPixmap(ImagemAssinatura());
  ls->addWidget(img);
  m_frSign->hide();
  m_frEmail->setVisible(false);
}

// Draws a fixed picture in code, the same for each document; it takes nothing from the PDF or its
// signature.
QPixmap frmVerDocPDF::ImagemAssinatura() {
  // A hand-written stroke over the line it is signed on.
  QPixmap p(96, 48);
  p.fill(Qt::white);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(0, 0, 128), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath traco(QPointF(8, 30));
  traco.cubicTo(14, 6, 24, 6, 22, 30);
  traco.cubicTo(20, 42, 34, 12, 40, 26);
  traco.cubicTo(44, 36, 50, 14, 56, 28);
  traco.cubicTo(60, 38, 70, 10, 76, 24);
  traco.cubicTo(80, 32, 86, 26, 90, 20);
  g.drawPath(traco);
  g.setPen(QPen(Qt::gray, 1));
  g.drawLine(QPointF(6, 40), QPointF(90, 40));
  return p;
}

void frmVerDocPDF::AlternaPainelEmail() {
  // isHidden tells the panel's own state, whereas isVisible would also be false while the dialog
  // itself is not yet on screen.
  m_frEmail->setVisible(m_frEmail->isHidden());
}

bool frmVerDocPDF::PainelEmailVisivel() const {
  return !m_frEmail->isHidden();
}

// Hands the panel's texts and the attachment to the mail client and answers whether that
// succeeded. A failure is told to the user unless the user cancelled, which just answers false.
bool frmVerDocPDF::EnviaPorCliente(const QString &anexo) {
  Cls07Email mail;
  mail.setMapiProfile(QString());
  mail.setMapiSenha(QString());
  // The box index doubles as the address kind: 0 for To, 1 for Cc, 2 for Bcc.
  for (int k = 0; k < 3; ++k)
    mail.AddAdress(k, m_txtrMail[k]->text());
  if (mail.EnviarDocumentoMail(m_txtrMail[3]->text(), m_msgEmail->toPlainText(), anexo, QString(), -1, -1))
    return true;
  if (!mail.UserCancel())
    CV2004RotinasBase::Mensagem(mail.Mensagem(), kTitulo, 1, 0, this);
  return false;
}

// "Email directo": through the program's sender, recorded for the document;
// sent, the viewer closes, otherwise it stays with the reason told.
void frmVerDocPDF::enviaDirecto() {
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma o envio por email direto?"), kTitulo, 3, 0, this))
    return;
  // The message travels to the sender as a file. The directory and the file in it are deleted when
  // this method returns, so the sending has to be over by then.
  QTemporaryDir pasta;
  const QString msg = pasta.filePath(QStringLiteral("TmpEmail.txt"));
  {
    // The inner block closes the file, which writes out its buffer, before the sender reads it by
    // name.
    QFile f(msg);
    if (f.open(QIODevice::WriteOnly))
      f.write(m_msgEmail->toPlainText().toUtf8());
  }
  AlternaPainelEmail();
  // Repaints at once, since the sending that follows holds up the event loop and the panel would
  // otherwise stay on screen meanwhile.
  repaint();
  ClsEnviaEmail envio(AdoCn);
  envio.setObjTrf(m_writeMsg);
  if (envio.EnviarMensagem(m_txtrMail[0]->text(), m_txtrMail[1]->text(), m_txtrMail[2]->text(), m_txtrMail[3]->text(),
                           msg, MyFile, MsgTab, MsgIdDoc, false)) {
    FechaVisualizador();
    return;
  }
  CV2004RotinasBase::Mensagem(envio.Mensagem(), QStringLiteral("Envio de documento por email directo"), 4, 0, this);
}

// A turned page: the page drawn at the zoom, then turned.
void frmVerDocPDF::mostraRodada() {
  if (m_doc->pageCount() <= 0) {
    m_rodada->setImagem(QImage());
    return;
  }
  // Callers may pass a page outside the document, such as -1 from UP on the first page; here it is
  // brought back to the nearest valid one.
  m_paginaRodada = qBound(0, m_paginaRodada, m_doc->pageCount() - 1);
  const QSizeF pontos = m_doc->pagePointSize(m_paginaRodada);
  // PDF sizes are in points, 72 to the inch. At 96 dpi and zoom 1 the factor is 1.333, so a page
  // of 595 by 842 points becomes 793 by 1123 pixels, and 1123 by 793 after a quarter turn. The
  // qMax keeps a tiny page from giving an empty image.
  const qreal pixeis = m_zoomRodada * logicalDpiX() / 72.0;
  const QSize tam(qMax(1, qRound(pontos.width() * pixeis)), qMax(1, qRound(pontos.height() * pixeis)));
  // The page on white paper, as the PDF view shows it.
  QImage folha(tam, QImage::Format_RGB32);
  folha.fill(Qt::white);
  {
    QPainter p(&folha);
    p.drawImage(0, 0, m_doc->render(m_paginaRodada, tam));
  }
  m_rodada->setImagem(folha.transformed(QTransform().rotate(m_rotacao)));
  m_rodada->horizontalScrollBar()->setValue(0);
  m_rodada->verticalScrollBar()->setValue(0);
  mostraEstado();
}

// Call it after setting the public fields and before showing the dialog. It places the window,
// loads MyFile and returns to page one, unturned and fitted to the width; the document viewer then
// also gets its mail texts, mark and title.
void frmVerDocPDF::Carregar() {
  // A sum of zero stands for no stored place: the window is centred over its parent, or left to
  // the window system when it has none.
  if (PosLeft + PosTop + PosWidth + PosHeight == 0) {
    if (QWidget *p = parentWidget()) {
      const QRect g = p->frameGeometry();
      move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
    }
  } else {
    setGeometry(qRound(PosLeft), qRound(PosTop), qRound(PosWidth), qRound(PosHeight));
  }
  m_doc->close();
  if (MyFile.isEmpty())
    MyFile = QStringLiteral("./File.PDF");
  m_doc->load(MyFile);
  m_vista->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  // Must be cleared before vaiPara, which would otherwise draw a turned page instead of moving the
  // PDF view.
  m_rotacao = 0;
  m_vistas->setCurrentWidget(m_vista);
  vaiPara(0);
  // Needed even after vaiPara: that returns early when the file gave no pages, and a jump to the
  // page already current may send no signal.
  mostraEstado();
  if (!m_documento)
    return;
  // Direct sending only where the configuration allows it.
  m_btSendMail[0]->setEnabled(EmailDirectSMTP);
  m_frSign->setVisible(Signed);
  // Default texts go in first, so the panel is still filled when the personalisation below is off
  // or fails.
  m_txtrMail[0]->setText(MsgTO);
  m_txtrMail[1]->setText(MsgCC);
  m_txtrMail[2]->setText(MsgBCC);
  m_txtrMail[3]->setText(QStringLiteral("Enviar documento"));
  m_msgEmail->setPlainText(QStringLiteral("Documento em anexo"));
  if (MsgPersonalizada) {
    QString assunto, mensagem, cc, bcc, erro;
    // On success Cc, Bcc, subject and message replace the defaults, while the To box keeps MsgTO.
    // On failure the defaults stay and the reason is shown.
    if (MensagemPersonalizada() && MensagemPersonalizada()(AdoCn, MsgTab, MsgIdDoc, assunto, mensagem, cc, bcc, erro)) {
      m_txtrMail[1]->setText(cc);
      m_txtrMail[2]->setText(bcc);
      m_txtrMail[3]->setText(assunto);
      m_msgEmail->setPlainText(mensagem);
    } else {
      CV2004RotinasBase::Mensagem(erro, QStringLiteral("Personalizar email"), 4, 0, this);
    }
  }
  m_frEmail->setVisible(!EmailOFF);
  setWindowTitle(EmailOFF ? MyTitulo : MyFile);
}

int frmVerDocPDF::Paginas() const {
  return m_doc->pageCount();
}

int frmVerDocPDF::PaginaActual() const {
  // Zero-based in both modes. The PDF view's navigator does not follow page changes made while
  // turned, so the turned page has its own counter.
  return m_rotacao ? m_paginaRodada : m_vista->pageNavigator()->currentPage();
}

qreal frmVerDocPDF::Zoom() const {
  // Answers 0 while the PDF view fits the page, as there is then no chosen factor; zoomVisto gives
  // the measured one.
  if (m_rotacao)
    return m_zoomRodada;
  return m_vista->zoomMode() == QPdfView::ZoomMode::Custom ? m_vista->zoomFactor() : 0;
}

QString frmVerDocPDF::TextoZoom(qreal factor) {
  // The conversion to int cuts the fraction, so 1.119 shows as 111%.
  return QString::number(int(factor * 100)) + QLatin1Char('%');
}

// The zoom the view shows: in its fits the page's scale as the view measures
// it (the view keeps its stored factor apart from the fits).
qreal frmVerDocPDF::zoomVisto() const {
  const QPdfView::ZoomMode modo = m_vista->zoomMode();
  if (modo == QPdfView::ZoomMode::Custom || m_doc->pageCount() <= 0)
    return m_vista->zoomFactor();
  const QScreen *ecra = QGuiApplication::primaryScreen();
  const qreal pixeis = (ecra ? ecra->logicalDotsPerInch() : 96.0) / 72.0;
  // Page size in pixels at zoom 1, from the same primary screen resolution in whichever fit is
  // active.
  const QSizeF pagina = m_doc->pagePointSize(qMax(0, m_vista->pageNavigator()->currentPage())) * pixeis;
  if (pagina.width() <= 0 || pagina.height() <= 0)
    return m_vista->zoomFactor();
  const QMargins m = m_vista->documentMargins();
  const QSize sala = m_vista->viewport()->size();
  // Width fit: the viewport less both side margins, over the page width. With a 900 pixel
  // viewport, margins of 6 and a page 793.3 wide, 888 / 793.3 gives 1.119.
  if (modo == QPdfView::ZoomMode::FitToWidth)
    return qreal(sala.width() - m.left() - m.right()) / pagina.width();
  // Whole-page fit: the page is scaled into the free room keeping its proportions, and the width
  // ratio is the zoom. The height gives up the page spacing, not the top and bottom margins.
  const QSizeF cabe(sala.width() - m.left() - m.right(), sala.height() - m_vista->pageSpacing());
  return pagina.scaled(cabe, Qt::KeepAspectRatio).width() / pagina.width();
}

void frmVerDocPDF::mostraEstado() {
  const int n = m_doc->pageCount();
  // Pages count from 1 for the user, so page index 1 of 7 shows as 2/7; with no document the box
  // is emptied.
  m_txtPages->setText(n > 0 ? QStringLiteral("%1/%2").arg(PaginaActual() + 1).arg(n) : QString());
  m_txtZoom->setText(TextoZoom(m_rotacao ? m_zoomRodada : zoomVisto()));
}

// Takes a zero-based page and limits it to the document, so callers may step past either end. It
// ends at the page's top left in both modes.
void frmVerDocPDF::vaiPara(int pagina) {
  if (m_doc->pageCount() <= 0)
    return;
  if (m_rotacao) {
    m_paginaRodada = pagina;
    mostraRodada();
    return;
  }
  m_vista->pageNavigator()->jump(qBound(0, pagina, m_doc->pageCount() - 1), QPointF(0, 0));
  m_vista->horizontalScrollBar()->setValue(0);
}

// Carries out one command by its key, for the toolbar buttons and the scroll keys alike; an
// unknown key does nothing. Scrolling acts on whichever view is in sight.
void frmVerDocPDF::Tecla(const QString &chave) {
  QAbstractScrollArea *activa = m_rotacao ? static_cast<QAbstractScrollArea *>(m_rodada) : m_vista;
  QScrollBar *v = activa->verticalScrollBar(), *h = activa->horizontalScrollBar();
  const int pagina = PaginaActual();
  // The zooms of a turned page: its image's scale, the fits measured turned.
  if (m_rotacao && (chave == QLatin1String("ZWIDTH") || chave == QLatin1String("ZFIT") ||
                    chave == QLatin1String("Z100") || chave == QLatin1String("Z+") || chave == QLatin1String("Z-"))) {
    QSizeF pontos = m_doc->pageCount() > 0 ? m_doc->pagePointSize(m_paginaRodada) : QSizeF(1, 1);
    // At 90 or 270 degrees width and height change places, so the fits measure the page as it
    // lies. A page of 595 by 842 points is then 842 wide, and at 96 dpi a 900 pixel viewport gives
    // a width fit of 900 / 1122.7, about 0.80.
    if (m_rotacao % 180)
      pontos.transpose();
    const qreal pixeis = logicalDpiX() / 72.0;
    const QSize sala = m_rodada->viewport()->size();
    if (chave == QLatin1String("ZWIDTH"))
      m_zoomRodada = sala.width() / (pontos.width() * pixeis);
    else if (chave == QLatin1String("ZFIT"))
      m_zoomRodada = qMin(sala.width() / (pontos.width() * pixeis), sala.height() / (pontos.height() * pixeis));
    else if (chave == QLatin1String("Z100"))
      m_zoomRodada = 1.0;
    else
      m_zoomRodada = chave == QLatin1String("Z+") ? m_zoomRodada * 1.25 : qMax(0.1, m_zoomRodada / 1.25);
    mostraRodada();
    return;
  }
  if (chave == QLatin1String("EMAIL")) {
    if (m_documento)
      AlternaPainelEmail();
  } else if (chave == QLatin1String("REFRESH")) {
    activa->viewport()->update();
  } else if (chave == QLatin1String("PRINT")) {
    Impressao()(MyFile, PDFPrintSetup);
  } else if (chave == QLatin1String("RODAR")) {
    // Read before m_rotacao changes, because PaginaActual picks its source by it and would answer
    // with the other view's page.
    const int antes = PaginaActual();
    m_rotacao = (m_rotacao + 90) % 360;
    // A full turn goes back to the PDF view, on the page last seen while turned. With the rotation
    // already 0, vaiPara moves that view.
    if (m_rotacao == 0) {
      m_vistas->setCurrentWidget(m_vista);
      vaiPara(antes);
    } else {
      if (m_vistas->currentWidget() == m_vista) {
        // Turned from the view: at its zoom, or 1 while it fits.
        m_zoomRodada = m_vista->zoomMode() == QPdfView::ZoomMode::Custom ? m_vista->zoomFactor() : 1.0;
        m_vistas->setCurrentWidget(m_rodada);
      }
      // Set on each turn, as the PDF view's page has to be carried over on the first one.
      m_paginaRodada = antes;
      mostraRodada();
    }
  } else if (chave == QLatin1String("ZWIDTH")) {
    m_vista->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  } else if (chave == QLatin1String("ZFIT")) {
    m_vista->setZoomMode(QPdfView::ZoomMode::FitInView);
  } else if (chave == QLatin1String("Z100")) {
    m_vista->setZoomMode(QPdfView::ZoomMode::Custom);
    m_vista->setZoomFactor(1.0);
  } else if (chave == QLatin1String("Z+") || chave == QLatin1String("Z-")) {
    // From the zoom shown, a fit's too.
    const qreal z = zoomVisto();
    // The zoom was measured before this line on purpose: in Custom mode zoomVisto answers with the
    // stored factor, not the fit on screen. From a fit shown at 1.119, Z+ gives 1.399; Z- stops at
    // 0.1.
    m_vista->setZoomMode(QPdfView::ZoomMode::Custom);
    m_vista->setZoomFactor(chave == QLatin1String("Z+") ? z * 1.25 : qMax(0.1, z / 1.25));
  } else if (chave == QLatin1String("TOP")) {
    vaiPara(0);
  } else if (chave == QLatin1String("UP")) {
    // May be -1 on the first page, as DOWN may pass the last; vaiPara limits both.
    vaiPara(pagina - 1);
  } else if (chave == QLatin1String("DOWN")) {
    vaiPara(pagina + 1);
  } else if (chave == QLatin1String("BOTTOM")) {
    vaiPara(m_doc->pageCount() - 1);
  } else if (chave == QLatin1String("EXIT")) {
    close();
  } else if (chave == QLatin1String("MTOP")) {
    // The page's top and bottom; the arrows' steps of 20.
    v->setValue(0);
  } else if (chave == QLatin1String("MUP")) {
    // The scroll bar keeps the value within its range, so no check is needed at the edges.
    v->setValue(v->value() - kPasso);
  } else if (chave == QLatin1String("MDOWN")) {
    v->setValue(v->value() + kPasso);
  } else if (chave == QLatin1String("MBOTTOM")) {
    v->setValue(v->maximum());
  } else if (chave == QLatin1String("MLEFT")) {
    h->setValue(h->value() - kPasso);
  } else if (chave == QLatin1String("MRIGHT")) {
    h->setValue(h->value() + kPasso);
  }
}

// The scroll keys move the page shown wherever the focus is (the views' and
// the e-mail boxes' own handling of them comes second).
bool frmVerDocPDF::teclaDeslocamento(QKeyEvent *e) {
  static const QHash<int, const char *> teclas{{Qt::Key_PageUp, "MTOP"}, {Qt::Key_Up, "MUP"},
                                               {Qt::Key_Down, "MDOWN"},  {Qt::Key_PageDown, "MBOTTOM"},
                                               {Qt::Key_Left, "MLEFT"},  {Qt::Key_Right, "MRIGHT"}};
  // Keys held with Shift, Ctrl or another modifier are left alone, so Shift with an arrow still
  // selects text in the mail boxes.
  if (e->modifiers() != Qt::NoModifier || !teclas.contains(e->key()))
    return false;
  Tecla(QString::fromLatin1(teclas.value(e->key())));
  return true;
}

// Catches the scroll keys when the focus is on a widget without the filter and that widget let the
// key through.
void frmVerDocPDF::keyPressEvent(QKeyEvent *e) {
  if (teclaDeslocamento(e))
    return;
  QDialog::keyPressEvent(e);
}

// Sees the keys before the views and mail boxes do; answering true keeps them from handling the
// same key again. The resize case only refreshes the zoom box and lets the event go on. It skips a
// turned page, whose zoom stays fixed when the window changes size.
bool frmVerDocPDF::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::KeyPress && (o == m_vista || o == m_rodada || m_caixasEmail.contains(o)) &&
      teclaDeslocamento(static_cast<QKeyEvent *>(e)))
    return true;
  // A fit follows the page's room, and so does the zoom shown.
  if (e->type() == QEvent::Resize && o == m_vista->viewport() && !m_rotacao)
    mostraEstado();
  return QDialog::eventFilter(o, e);
}

// Copies the window's place to the Pos fields for the caller to store. A minimised or maximised
// window is skipped, so the last normal size is kept.
void frmVerDocPDF::guardaPosicao() {
  if (!m_documento || isMinimized() || isMaximized())
    return;
  const QRect g = geometry();
  PosLeft = g.left();
  PosTop = g.top();
  PosWidth = g.width();
  PosHeight = g.height();
}

void frmVerDocPDF::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  // Sizing done before the window is shown must not overwrite the place given by the caller.
  if (isVisible())
    guardaPosicao();
}

void frmVerDocPDF::done(int r) {
  // Taken while the window is still up. It also catches a window that was moved without being
  // resized, which resizeEvent never sees.
  guardaPosicao();
  m_doc->close();
  QDialog::done(r);
}

namespace VisualizadorPdf {

void Instala() {
  // posicao works both ways: it gives the starting place and receives the final one. An empty
  // rectangle at the origin leads Carregar to centre the window.
  ClsPlicEditSys::Visualizador() = [](const QString &ficheiro, const QString &titulo, QRectF &posicao) {
    // Owned by the main window and centred over it.
    frmVerDocPDF v(StandardDialogs::mainWindow(), true);
    v.MyFile = ficheiro;
    // Turns the e-mail panel off at opening and makes MyTitulo the window title instead of the
    // file name.
    v.EmailOFF = true;
    v.MyTitulo = titulo;
    v.PosLeft = posicao.left();
    v.PosTop = posicao.top();
    v.PosWidth = posicao.width();
    v.PosHeight = posicao.height();
    v.Carregar();
    v.exec();
    // exec returns only after the dialog has ended, so done has already refreshed the Pos fields
    // read here.
    posicao = QRectF(v.PosLeft, v.PosTop, v.PosWidth, v.PosHeight);
  };
}

} // namespace VisualizadorPdf
