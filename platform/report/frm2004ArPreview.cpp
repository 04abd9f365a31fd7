#include "frm2004ArPreview.h"
#include "ReportExporter.h"
#include "SemDica.h"
#include "platform/sys/DialogService.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

static QMainWindow *janelaPrincipal(const QWidget *excepto);

namespace {

frm2004ArPreview::ExportHandler &exportHandler() {
  static frm2004ArPreview::ExportHandler h;
  return h;
}

std::function<void(QWidget *)> &helpHandler() {
  static std::function<void(QWidget *)> h;
  return h;
}

QString &programHelpFile() {
  static QString f;
  return f;
}

const QStringList ZoomItems{QStringLiteral("800 %"),      QStringLiteral("400 %"), QStringLiteral("200 %"),
                            QStringLiteral("100 %"),      QStringLiteral("75 %"),  QStringLiteral("50 %"),
                            QStringLiteral("25 %"),       QStringLiteral("10 %"),  QStringLiteral("Pág.Inteira"),
                            QStringLiteral("Larg.Página")};

// The whole-number part of the leading number of a text ("12abc" 12, "abc" 0).
int leadingNumber(const QString &text) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
    ++i;
  qsizetype j = i;
  while (j < t.size() && t.at(j).isDigit())
    ++j;
  bool ok = false;
  const int n = t.left(qMin<qsizetype>(j, 9)).toInt(&ok);
  return ok ? n : 0;
}

// Keeps a key without a tip of its own from showing its name as one (its
// tip reads back as its text, the key); a tip given to it later shows.
class SemDicaPropria : public QObject {
public:
  SemDicaPropria(QAction *accao, QObject *dono) : QObject(dono), accao_(accao) {}
  bool eventFilter(QObject *, QEvent *e) override {
    return e->type() == QEvent::ToolTip && accao_ && accao_->toolTip() == accao_->objectName();
  }

private:
  QPointer<QAction> accao_;
};

} // namespace

void frm2004ArPreview::setExportHandler(ExportHandler handler) {
  exportHandler() = std::move(handler);
}

void frm2004ArPreview::setHelpHandler(std::function<void(QWidget *)> handler) {
  helpHandler() = std::move(handler);
}

void frm2004ArPreview::setProgramHelpFile(const QString &helpFile) {
  programHelpFile() = helpFile;
}

QString frm2004ArPreview::currentProgramHelpFile() {
  return programHelpFile();
}

frm2004ArPreview::frm2004ArPreview(QWidget *parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frm2004ArPreview"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Pré-Visualização de Documentos"));
  setCursor(Qt::WaitCursor);

  QStyle *st = style();
  ImageList1 = {
      {QStringLiteral("EXCEL"), st->standardIcon(QStyle::SP_FileDialogDetailedView)},
      {QStringLiteral("CONTEUDOS"), st->standardIcon(QStyle::SP_FileDialogListView)},
      {QStringLiteral("IMPRIMIR"), st->standardIcon(QStyle::SP_DialogApplyButton)},
      {QStringLiteral("PRINT"), st->standardIcon(QStyle::SP_FileDialogContentsView)},
      {QStringLiteral("FILTRAR"), st->standardIcon(QStyle::SP_FileDialogInfoView)},
      {QStringLiteral("ZOOM+"), st->standardIcon(QStyle::SP_ArrowUp)},
      {QStringLiteral("SETUP"), st->standardIcon(QStyle::SP_FileDialogInfoView)},
      {QStringLiteral("ZOOM-"), st->standardIcon(QStyle::SP_ArrowDown)},
      {QStringLiteral("PREVIEWPAGE"), st->standardIcon(QStyle::SP_MediaSeekBackward)},
      {QStringLiteral("NEXTPAGE"), st->standardIcon(QStyle::SP_MediaSeekForward)},
      {QStringLiteral("FIRSTPAGE"), st->standardIcon(QStyle::SP_MediaSkipBackward)},
      {QStringLiteral("LASTPAGE"), st->standardIcon(QStyle::SP_MediaSkipForward)},
      {QStringLiteral("HELP"), st->standardIcon(QStyle::SP_DialogHelpButton)},
      {QStringLiteral("SAIR"), st->standardIcon(QStyle::SP_DialogCloseButton)},
      {QStringLiteral("EXPORT"), st->standardIcon(QStyle::SP_DialogSaveButton)},
      {QStringLiteral("ABOUT"), st->standardIcon(QStyle::SP_MessageBoxInformation)},
      {QStringLiteral("EMAIL"), st->standardIcon(QStyle::SP_DriveNetIcon)},
      {QStringLiteral("ESCONDE"), st->standardIcon(QStyle::SP_ArrowBack)},
  };

  arv_ = new ReportPreviewWidget(this);
  arv_->setObjectName(QStringLiteral("arv"));
  setCentralWidget(arv_);

  toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
  toolbar_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar_->setMovable(false);
  auto button = [this](const QString &key, const QString &tip) {
    QAction *a = toolbar_->addAction(ImageList1.value(key), tip.isEmpty() ? key : tip);
    a->setObjectName(key);
    a->setToolTip(tip);
    connect(a, &QAction::triggered, this, [this, key] { toolbarClick(key); });
    return a;
  };
  button(QStringLiteral("CONTEUDOS"), QStringLiteral("Conteúdo (On/Off)"));
  button(QStringLiteral("FILTRAR"), QStringLiteral("Mudar para Ecrã de Filtro"))->setVisible(false);
  button(QStringLiteral("IMPRIMIR"), QStringLiteral("Imprimir Tudo"));
  button(QStringLiteral("PRINT"), QStringLiteral("Imprimir com Selecção de Páginas"));
  button(QStringLiteral("SETUP"), QStringLiteral("Configuar Página"));
  button(QStringLiteral("ZOOM-"), QString());
  button(QStringLiteral("ZOOM+"), QString());

  listZoom_ = new QComboBox(toolbar_);
  listZoom_->setObjectName(QStringLiteral("ListZoom"));
  listZoom_->setEditable(true);
  listZoom_->setInsertPolicy(QComboBox::NoInsert);
  listZoom_->setCompleter(nullptr); // a typed "10" must stay 10, not complete to "100 %"
  listZoom_->addItems(ZoomItems);
  listZoom_->setMinimumContentsLength(11);
  toolbar_->addWidget(listZoom_)->setObjectName(QStringLiteral("ZOOM"));
  connect(listZoom_, &QComboBox::activated, this, [this] {
    applyZoomList();
    // A listing's pages take the keys again once a zoom is picked.
    if (paginaFiltro_)
      arv_->setFocus();
  });

  button(QStringLiteral("FIRSTPAGE"), QStringLiteral("1ª Página"));
  button(QStringLiteral("PREVIEWPAGE"), QStringLiteral("Página Anterior"));

  toolbar_->addWidget(pageNumberBox())->setObjectName(QStringLiteral("NUMPAG"));

  button(QStringLiteral("NEXTPAGE"), QStringLiteral("Página Seguinte"));
  button(QStringLiteral("LASTPAGE"), QStringLiteral("Última Página"));

  QMenu *exportMenu = makeExportMenu();
  QAction *exportAction = button(QStringLiteral("EXPORT"), QStringLiteral("Exportar Documento"));
  exportAction->setMenu(exportMenu);
  if (auto *tb = qobject_cast<QToolButton *>(toolbar_->widgetForAction(exportAction)))
    tb->setPopupMode(QToolButton::MenuButtonPopup);
  button(QStringLiteral("EMAIL"), QString())->setVisible(false);
  button(QStringLiteral("HELP"), QString());
  button(QStringLiteral("SAIR"), QString());
  // The keys without a tip show none (not their names).
  for (const char *chave : {"ZOOM-", "ZOOM+", "HELP", "SAIR"})
    if (QAction *a = botao(QString::fromLatin1(chave)))
      if (QWidget *w = toolbar_->widgetForAction(a))
        w->installEventFilter(new SemDicaPropria(a, w));

  for (const QString &panel :
       {QStringLiteral("F5 - Imprimir"), QStringLiteral("F4 - Maximizar/Restaurar"),
        QStringLiteral("F10 - Larg. Página"), QStringLiteral("F3 - Conteúdo ON/OFF"), QStringLiteral("F11 - 200%"),
        QStringLiteral("F9 - 100%"), QStringLiteral("F8 - Pág. Inteira")})
    statusBar()->addWidget(new QLabel(panel, statusBar()));
  statusBar()->setObjectName(QStringLiteral("StBarView"));
  statusBar()->setSizeGripEnabled(true);

  connect(arv_, &ReportPreviewWidget::loadFinished, this, &frm2004ArPreview::onLoaded);
  connect(arv_, &ReportPreviewWidget::currentPageChanged, this, &frm2004ArPreview::showPageNumber);

  setMinimumSize(twipsToPixels(minWidthTwips_, minHeightTwips_));
  // The window sees every key before its controls.
  installEventFilter(this);
  for (QWidget *child : findChildren<QWidget *>())
    child->installEventFilter(this);
}

// The page box of the toolbar: the page shown (typed to go to it) "de" the number of pages.
QWidget *frm2004ArPreview::pageNumberBox() {
  auto *numBox = new QWidget(toolbar_);
  auto *numLayout = new QHBoxLayout(numBox);
  numLayout->setContentsMargins(0, 0, 0, 0);
  numPag_ = new QLineEdit(QStringLiteral("1"), numBox);
  numPag_->setObjectName(QStringLiteral("NumPag"));
  pagDe_ = new QLineEdit(QStringLiteral("de"), numBox);
  pagDe_->setObjectName(QStringLiteral("PagDe"));
  pagDe_->setReadOnly(true);
  pagDe_->setFrame(false);
  pagDe_->setFocusPolicy(Qt::NoFocus);
  maxPag_ = new QLineEdit(QStringLiteral("<Ler>"), numBox);
  maxPag_->setObjectName(QStringLiteral("MaxPag"));
  maxPag_->setReadOnly(true);
  maxPag_->setFocusPolicy(Qt::NoFocus);
  const int w = fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
  numPag_->setFixedWidth(w);
  pagDe_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("de")) + 8);
  maxPag_->setFixedWidth(w);
  numPag_->setAlignment(Qt::AlignCenter);
  maxPag_->setAlignment(Qt::AlignCenter);
  numLayout->addWidget(numPag_);
  numLayout->addWidget(pagDe_);
  numLayout->addWidget(maxPag_);
  connect(numPag_, &QLineEdit::editingFinished, this, &frm2004ArPreview::applyPageBox);
  return numBox;
}

// The export button's menu: a format per entry.
QMenu *frm2004ArPreview::makeExportMenu() {
  auto *exportMenu = new QMenu(this);
  exportMenu->setObjectName(QStringLiteral("EXPORTMENU"));
  const QList<QPair<QString, QString>> items{{QStringLiteral("Microsoft &Excel"), QStringLiteral("EXCEL")},
                                             {QStringLiteral("Formato &HTML"), QStringLiteral("HTML")},
                                             {QStringLiteral("Documento &PDF"), QStringLiteral("PDF")},
                                             {QStringLiteral("Documento RTF"), QStringLiteral("RTF")},
                                             {QString(), QString()},
                                             {QStringLiteral("Documento &Texto (;)"), QStringLiteral("TXT")},
                                             {QStringLiteral("Documento Te&xto Plano"), QStringLiteral("TXT2")}};
  for (const auto &[text, code] : items) {
    if (code.isEmpty()) {
      exportMenu->addSeparator();
      continue;
    }
    QAction *a = exportMenu->addAction(text);
    a->setObjectName(code);
    connect(a, &QAction::triggered, this, [this, code = code] { callExport(code.toUpper(), false); });
  }
  return exportMenu;
}

frm2004ArPreview::~frm2004ArPreview() = default;

QSize frm2004ArPreview::twipsToPixels(int w, int h) const {
  return QSize(qRound(w * logicalDpiX() / 1440.0), qRound(h * logicalDpiY() / 1440.0));
}

void frm2004ArPreview::setMinimoTwips(int largura, int altura) {
  minWidthTwips_ = largura;
  minHeightTwips_ = altura;
  setMinimumSize(twipsToPixels(largura, altura));
}

void frm2004ArPreview::RunReport(std::shared_ptr<Report> rpt) {
  setCursor(Qt::WaitCursor); // until the pages are in
  const QString caption = rpt ? rpt->caption() : QString();
  arv_->runReport(std::move(rpt));
  arv_->setZoom(75);
  setZoomListIndex(9);
  setWindowTitle(caption);
}

void frm2004ArPreview::onLoaded() {
  maxPag_->setText(QString::number(arv_->pageCount()));
  unsetCursor();
  showPageNumber();
  if (usoMail_)
    callExport(QStringLiteral("PDF"), true);
  emit relatorioCarregado();
}

void frm2004ArPreview::setPaginaFiltro(QWidget *pagina) {
  if (!paginas_) {
    paginas_ = new QStackedWidget(this);
    takeCentralWidget();
    paginas_->addWidget(arv_);
    setCentralWidget(paginas_);
  }
  if (paginaFiltro_)
    paginas_->removeWidget(paginaFiltro_);
  paginaFiltro_ = pagina;
  paginas_->insertWidget(0, pagina);
  for (QWidget *child : pagina->findChildren<QWidget *>())
    child->installEventFilter(this);
  botao(QStringLiteral("FILTRAR"))->setVisible(true);
  mostraPagina(true);
  unsetCursor(); // the parameters wait for the user
}

void frm2004ArPreview::mostraPagina(bool filtro) {
  if (!paginas_)
    return;
  paginas_->setCurrentWidget(filtro ? paginaFiltro_ : arv_);
  toolbar_->setVisible(!filtro);
  statusBar()->setVisible(!filtro && barraEstado_);
}

void frm2004ArPreview::setBarraEstado(bool mostra) {
  barraEstado_ = mostra;
  if (!mostra)
    statusBar()->hide();
}

bool frm2004ArPreview::mostraFiltro() const {
  return paginas_ && paginas_->currentWidget() == paginaFiltro_;
}

int frm2004ArPreview::larguraPistas() const {
  int largura = 30;
  for (const QLabel *l : statusBar()->findChildren<QLabel *>())
    largura += l->sizeHint().width() + 12;
  return largura;
}

QAction *frm2004ArPreview::botao(const QString &key) const {
  return toolbar_->findChild<QAction *>(key, Qt::FindDirectChildrenOnly);
}

void frm2004ArPreview::showPageNumber() {
  numPag_->setText(QString::number(arv_->currentPage() + 1));
}

void frm2004ArPreview::setZoomListIndex(int index) {
  listZoom_->setCurrentIndex(index);
  applyZoomList();
}

void frm2004ArPreview::applyZoomList() {
  const QString text = listZoom_->currentText();
  int z;
  // Whole page and page width by the list's own texts (a window may word them its way).
  if (text == listZoom_->itemText(8)) {
    z = ReportPreviewWidget::FitPage;
  } else if (text == listZoom_->itemText(9)) {
    z = ReportPreviewWidget::FitWidth;
  } else {
    QString digits = text;
    for (QChar &c : digits)
      if (!c.isDigit())
        c = u' ';
    // Only the first three characters count; blanks among them are skipped.
    const QString first = digits.left(3).remove(u' ');
    z = first.isEmpty() ? 0 : first.toInt();
    // 10 or less, and above 800, give 10: a typed 900 gives 10 %.
    if (z <= 10 || z > 800)
      z = 10;
  }
  arv_->setZoom(z);
  if (arv_->zoom() > 0)
    listZoom_->setEditText(QStringLiteral("%1 %").arg(arv_->zoom()));
}

void frm2004ArPreview::applyPageBox() {
  int n = leadingNumber(numPag_->text());
  if (n <= 0 || n > leadingNumber(maxPag_->text()))
    n = 1;
  numPag_->setText(QString::number(n));
  arv_->setCurrentPage(n - 1);
}

void frm2004ArPreview::setSobre(std::function<void()> sobre) {
  const bool tinha = bool(sobre_);
  sobre_ = std::move(sobre);
  if (tinha || !sobre_)
    return;
  auto *help = toolbar_->findChild<QAction *>(QStringLiteral("HELP"), Qt::FindDirectChildrenOnly);
  auto *a = new QAction(ImageList1.value(QStringLiteral("ABOUT")), QStringLiteral("Ajuda"), toolbar_);
  a->setObjectName(QStringLiteral("ABOUT"));
  a->setToolTip(QStringLiteral("Ajuda"));
  connect(a, &QAction::triggered, this, [this] { toolbarClick(QStringLiteral("ABOUT")); });
  toolbar_->insertAction(help, a);
}

void frm2004ArPreview::setPaginaDe(QWidget *janela, std::function<void()> esconde, bool escapeFecha) {
  setParent(janela, Qt::Widget);
  setMinimumSize(0, 0);
  placed_ = true; // laid out by the window that holds it
  esconde_ = std::move(esconde);
  escapeFecha_ = escapeFecha;
  // "ESCONDE" after the export button, without a tip of its own.
  auto *a = new QAction(ImageList1.value(QStringLiteral("ESCONDE")), QStringLiteral("ESCONDE"), toolbar_);
  a->setObjectName(QStringLiteral("ESCONDE"));
  a->setToolTip(QString());
  connect(a, &QAction::triggered, this, [this] { toolbarClick(QStringLiteral("ESCONDE")); });
  toolbar_->insertAction(botao(QStringLiteral("EMAIL")), a);
  // The page's keys in their groups: so many separators before each key.
  const std::pair<const char *, int> antes[] = {{"FILTRAR", 1}, {"ZOOM-", 2},    {"ZOOM", 1},   {"FIRSTPAGE", 2},
                                                {"NUMPAG", 1},  {"NEXTPAGE", 1}, {"EXPORT", 2}, {"ESCONDE", 1},
                                                {"EMAIL", 1},   {"SAIR", 1}};
  for (const auto &[chave, n] : antes)
    if (QAction *b = botao(QString::fromLatin1(chave)))
      for (int i = 0; i < n; ++i)
        toolbar_->insertSeparator(b);
  // "ESCONDE" shows no tip (nor its name), as the window's own keys without one.
  if (QWidget *w = toolbar_->widgetForAction(a))
    w->installEventFilter(new SemDica(w));
}

void frm2004ArPreview::toolbarClick(const QString &key) {
  if (tratador_ && tratador_(key))
    return;
  if (key == u"ESCONDE") {
    if (esconde_)
      esconde_();
    return;
  }
  if (key == u"CONTEUDOS") {
    arv_->setContentsVisible(!arv_->isContentsVisible());
  } else if (key == u"PRINT" || key == u"IMPRIMIR") {
    QString error;
    if (!arv_->print(key == u"PRINT", &error) && !error.isEmpty())
      DialogService::current().message(MessageRequest{error, windowTitle(), 2, 0, this});
  } else if (key == u"SETUP") {
    arv_->pageSetup();
  } else if (key == u"ZOOM-" || key == u"ZOOM+") {
    // The step is applied to the viewer's zoom as it reads, a fit code (-1, -2)
    // included: from a fit "ZOOM+" gives 9 or 8, which the viewer shows at its
    // least, 10 %, and "ZOOM-" gives 10 %.
    const int z = arv_->zoom() + (key == u"ZOOM+" ? 10 : -10);
    arv_->setZoom(key == u"ZOOM+" ? qMin(z, ReportPreviewWidget::MaxZoom) : qMax(z, ReportPreviewWidget::MinZoom));
    listZoom_->setEditText(QStringLiteral("%1 %").arg(arv_->zoom()));
  } else if (key == u"FIRSTPAGE") {
    arv_->setCurrentPage(0);
    showPageNumber();
  } else if (key == u"PREVIEWPAGE") {
    arv_->setCurrentPage(arv_->currentPage() - 1);
    showPageNumber();
  } else if (key == u"NEXTPAGE") {
    arv_->setCurrentPage(arv_->currentPage() + 1);
    showPageNumber();
  } else if (key == u"LASTPAGE") {
    arv_->setCurrentPage(arv_->pageCount() - 1);
    showPageNumber();
  } else if (key == u"ABOUT") {
    if (sobre_)
      sobre_();
  } else if (key == u"HELP") {
    if (helpHandler())
      helpHandler()(this);
    else
      DialogService::current().help(this, 0, DialogService::currentHelpFile());
  } else if (key == u"SAIR") {
    close();
  } else if (ReportExporter::formats().contains(key)) {
    callExport(key, false);
  }
}

void frm2004ArPreview::callExport(const QString &format, bool direct) {
  ExportRequest r;
  r.Folhas = arv_;
  // An address the report's data gave sends the pages to it at once.
  r.Directo = direct || !mailAdress_.isEmpty();
  r.MailAdress = mailAdress_;
  r.NomeFicheiro = ficheiro_;
  r.DocID = docId_;
  r.DocPEmail = docPEmail_;
  r.DocTipo = docTipo_;
  r.PagActual = leadingNumber(numPag_->text());
  r.TipoExport = format;
  // The export dialog stands modal over the main window (over the preview when there is none).
  QMainWindow *principal = janelaPrincipal(this);
  r.owner = principal ? static_cast<QWidget *>(principal) : window();
  if (exportaPropria_) {
    exportaPropria_(r);
    return;
  }
  if (exportHandler()) {
    exportHandler()(r);
    return;
  }
  const QString ext = ReportExporter::extension(format);
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar Documento"), ficheiro_ + ext,
                                                    QStringLiteral("*%1").arg(ext));
  if (path.isEmpty())
    return;
  QString error;
  if (!arv_->exportTo(format, path, &error))
    QMessageBox::warning(this, windowTitle(), error);
}

bool frm2004ArPreview::handleKey(QKeyEvent *e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (teclasDeixadas_.contains(e->key()))
    return false;
  // On a listing's parameter page the keys of the pages do nothing, and the
  // page keys stay with the parameter controls.
  if (mostraFiltro()) {
    switch (e->key()) {
    case Qt::Key_F3:
    case Qt::Key_F8:
    case Qt::Key_F9:
    case Qt::Key_F10:
    case Qt::Key_F11:
      return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return false;
    default:
      break;
    }
  }
  switch (e->key()) {
  case Qt::Key_Escape:
    if (!escapeFecha_)
      return true;
    if (tratador_ && tratador_(QStringLiteral("SAIR")))
      return true;
    close();
    return true;
  case Qt::Key_F12:
    if (esconde_) {
      esconde_();
      return true;
    }
    return tratador_ && tratador_(QStringLiteral("F12"));
  case Qt::Key_F1:
    toolbarClick(QStringLiteral("HELP"));
    return true;
  case Qt::Key_F3:
    toolbarClick(QStringLiteral("CONTEUDOS"));
    return true;
  case Qt::Key_F4:
    if (mods != Qt::NoModifier)
      return false;
    // The window the page stands in, itself when it is one.
    if (window()->isMaximized())
      window()->showNormal();
    else
      window()->showMaximized();
    return true;
  case Qt::Key_F5:
    // The window's own print for the key when it has one, else "PRINT".
    if (!tratador_ || !tratador_(QStringLiteral("F5")))
      toolbarClick(QStringLiteral("PRINT"));
    return true;
  case Qt::Key_F8:
    setZoomListIndex(8);
    return true;
  case Qt::Key_F9:
    setZoomListIndex(3);
    return true;
  case Qt::Key_F10:
    setZoomListIndex(9);
    return true;
  case Qt::Key_F11:
    setZoomListIndex(2);
    return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    focusNextChild();
    return true;
  case Qt::Key_PageDown:
    toolbarClick(QStringLiteral("NEXTPAGE"));
    return true;
  case Qt::Key_PageUp:
    toolbarClick(QStringLiteral("PREVIEWPAGE"));
    return true;
  default:
    return false;
  }
}

bool frm2004ArPreview::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    auto *w = qobject_cast<QWidget *>(watched);
    // A key reaches the filter once for the widget it was sent to.
    if (w && (w == this || isAncestorOf(w)) && handleKey(static_cast<QKeyEvent *>(event)))
      return true;
  } else if (event->type() == QEvent::FocusOut && (watched == listZoom_ || watched == listZoom_->lineEdit())) {
    if (!listZoom_->view()->isVisible())
      applyZoomList();
  }
  return QMainWindow::eventFilter(watched, event);
}

void frm2004ArPreview::keyPressEvent(QKeyEvent *event) {
  if (!handleKey(event))
    QMainWindow::keyPressEvent(event);
}

void frm2004ArPreview::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  if (!placed_) {
    placed_ = true;
    sizeAndPlace(true);
  }
}

void frm2004ArPreview::changeEvent(QEvent *event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && !programHelpFile().isEmpty())
    DialogService::setCurrentHelpFile(programHelpFile());
}

void frm2004ArPreview::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  sizeAndPlace(false);
}

// The program's main window: the shown top-level main window with a client area that is no preview.
static QMainWindow *janelaPrincipal(const QWidget *excepto) {
  for (QWidget *t : QApplication::topLevelWidgets()) {
    auto *m = qobject_cast<QMainWindow *>(t);
    if (t == excepto || !m || qobject_cast<const frm2004ArPreview *>(m) || !m->isVisible() || !m->centralWidget())
      continue;
    return m;
  }
  return nullptr;
}

void frm2004ArPreview::sizeAndPlace(bool centre) {
  if (!isWindow() || isMinimized() || isMaximized() || isFullScreen())
    return;
  const QSize min = twipsToPixels(minWidthTwips_, minHeightTwips_);
  if (centre) {
    resize(min);
    // Centred over the main window's client area; over the screen when there is none.
    if (const QMainWindow *m = janelaPrincipal(this)) {
      const QWidget *area = m->centralWidget();
      const QPoint origem = posicaoPelaArea_ ? QPoint() : area->mapToGlobal(QPoint(0, 0));
      move(origem.x() + (area->width() - min.width()) / 2, origem.y() + (area->height() - min.height()) / 2);
      return;
    }
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
      const QRect area = screen->availableGeometry();
      move(area.x() + (area.width() - min.width()) / 2, area.y() + (area.height() - min.height()) / 2);
    }
  } else if (width() < min.width() || height() < min.height()) {
    resize(qMax(width(), min.width()), qMax(height(), min.height()));
  }
}
