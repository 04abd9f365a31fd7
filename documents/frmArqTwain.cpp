/*
 * Scans pages, shows them as a report in a page viewer and turns them into a PDF whose path goes
 * back to the opener. m_sane holds the pages; m_relatorio is the report built from them, so after
 * pages are added or deleted reconstroi builds it anew and passes it to RunReport. Page moves and
 * zooms change m_pagina or m_zoom and end in mostraPagina, which draws the page. The opener sets
 * Descritivo, calls Carregar and then exec, and reads the results if Resposta is true. Instala
 * hands the same sequence to clsPlicAtalhos as its scan routine.
 */
#include "frmArqTwain.h"

#include "ClsPlicEditSys.h"
#include "DigitalizacaoSane.h"
#include "VistaPagina.h"
#include "clsPlicAtalhos.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/DialogService.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
constexpr int kTopicoAjuda = 6620;
// At 100 % one pixel covers 15 twips (1440 twips to the inch at 96 pixels to the inch), so a page
// 11900 twips wide takes about 793 pixels.
constexpr double kTwipsPorPixel = 15;
// Where the scanner used last is kept: the workstation's settings of the
// program's scanner, keyed by this program's application id (4).
const QString kAplicacaoScanner = QStringLiteral("CORVALUME");
const QString kSeccaoScanner = QStringLiteral("Scanner");
const QString kChaveScanner = QStringLiteral("SCAN-4");

} // namespace

frmArqTwain::frmArqTwain(const QString &pastaTmp, QWidget *dono)
    : QDialog(dono), m_pastaTmp(pastaTmp), m_apagar(new ClsPlicEditSys), m_origens(new QListWidget(this)),
      m_notasFlag(new QCheckBox(QStringLiteral("Notas"), this)),
      m_userFlag(new QCheckBox(QStringLiteral("Informação de Utilizador/Data/Hora"), this)),
      m_notas(new QLineEdit(this)), m_obter(new QPushButton(QStringLiteral("Obter imagem(s) do Scanner"), this)),
      m_inserir(new QPushButton(QStringLiteral("Inserir documento"), this)),
      m_abandonar(new QPushButton(QStringLiteral("Abandonar"), this)),
      m_actualizar(new QPushButton(QStringLiteral("Actualizar"), this)), m_estado(new QStatusBar(this)) {
  setObjectName(QStringLiteral("frmArqTwain"));
  setWindowTitle(QStringLiteral("Digitalizar Documentos para PDF"));
  // The tag of this window's files: the decimal identifier of the thread, as every file of it carries.
  const QString etiqueta = QString::number(reinterpret_cast<quintptr>(QThread::currentThreadId()));
  // m_sane works with the same m_apagar as this window, which owns both. Neither is a child of the
  // dialog, so the destructor has to delete them.
  m_sane = new DigitalizacaoSane(pastaTmp, etiqueta, m_apagar);
  m_origens->setObjectName(QStringLiteral("lstSource"));
  m_notas->setObjectName(QStringLiteral("EcrNotas"));
  m_obter->setObjectName(QStringLiteral("cmdSelectSource"));
  m_inserir->setObjectName(QStringLiteral("Botao0"));
  m_abandonar->setObjectName(QStringLiteral("Botao1"));
  m_notasFlag->setObjectName(QStringLiteral("ChkInfo"));
  m_userFlag->setObjectName(QStringLiteral("chkUser"));
  m_actualizar->setObjectName(QStringLiteral("Command1"));
  m_actualizar->setToolTip(QStringLiteral("Actualizar ficheiro PDF"));
  auto *scanner = new QGroupBox(QStringLiteral(" Origens / Scanners"), this);
  scanner->setObjectName(QStringLiteral("FrScanner"));
  m_frScanner = scanner;
  auto *ls = new QVBoxLayout(scanner);
  ls->addWidget(m_origens);
  // Every sheet of the source's feeder in one acquisition.
  m_variasPaginas = new QCheckBox(QStringLiteral("Múltiplas Páginas"), scanner);
  m_variasPaginas->setObjectName(QStringLiteral("Check2"));
  ls->addWidget(m_variasPaginas);
  ls->addWidget(m_obter);
  // The image received last.
  m_ultimaImagem = new QLabel(scanner);
  m_ultimaImagem->setObjectName(QStringLiteral("imgAcquiredImage"));
  m_ultimaImagem->setAlignment(Qt::AlignCenter);
  m_ultimaImagem->setFixedHeight(90);
  ls->addWidget(m_ultimaImagem);
  auto *opcoes = new QGroupBox(QStringLiteral(" Notas"), this);
  opcoes->setObjectName(QStringLiteral("FrOpcoes"));
  m_frOpcoes = opcoes;
  auto *lo = new QVBoxLayout(opcoes);
  lo->addWidget(m_userFlag);
  lo->addWidget(m_notasFlag);
  lo->addWidget(m_notas);
  auto *botoes = new QHBoxLayout;
  botoes->addWidget(m_actualizar);
  botoes->addStretch();
  botoes->addWidget(m_inserir);
  botoes->addWidget(m_abandonar);
  lo->addLayout(botoes);

  // These two create m_frbase, m_barra, m_listZoom and m_numPag, which the layout and the
  // connections below use; they cannot move further down.
  constroiFolha();
  constroiBarra();

  auto *g = new QGridLayout(this);
  g->addWidget(scanner, 0, 0);
  g->addWidget(m_frbase, 0, 1, 2, 1);
  g->addWidget(opcoes, 1, 0);
  g->addWidget(m_barra, 2, 0, 1, 2);
  g->addWidget(m_estado, 3, 0, 1, 2);
  g->setColumnStretch(1, 1);
  for (QPushButton *b : {m_obter, m_inserir, m_abandonar, m_actualizar})
    b->setAutoDefault(false);
  connect(m_obter, &QPushButton::clicked, this, &frmArqTwain::adquirir);
  connect(m_origens, &QListWidget::itemDoubleClicked, this, &frmArqTwain::adquirir);
  connect(m_inserir, &QPushButton::clicked, this, &frmArqTwain::inserir);
  connect(m_abandonar, &QPushButton::clicked, this, &frmArqTwain::abandonar);
  connect(m_actualizar, &QPushButton::clicked, this, &frmArqTwain::reconstroi);
  // activated fires for the user's choice and not for setCurrentIndex, so code that sets the index
  // itself, as RunReport and the function keys do, must call aplicaZoom too.
  connect(m_listZoom, &QComboBox::activated, this, [this](int i) { aplicaZoom(m_listZoom->itemText(i)); });
  connect(m_listZoom->lineEdit(), &QLineEdit::editingFinished, this, [this] { aplicaZoom(m_listZoom->currentText()); });
  connect(m_numPag, &QLineEdit::editingFinished, this, &frmArqTwain::leNumPag);
  teclas();
  resize(960, 640);
  // Starts the window without a report: empty viewer, blank page fields and the zoom at page
  // width. It needs the viewer and the zoom list to exist, hence its place at the end.
  RunReport(nullptr);
}

// The page frame: the toolbar of zoom, deletion and page moves over the viewer.
void frmArqTwain::constroiFolha() {
  m_frbase = new QFrame(this);
  m_frbase->setObjectName(QStringLiteral("frbase"));
  m_frbase->setFrameShape(QFrame::StyledPanel);
  m_barraPaginas = new QToolBar(m_frbase);
  m_barraPaginas->setObjectName(QStringLiteral("Toolbar1"));
  m_listZoom = new QComboBox(m_frbase);
  m_listZoom->setObjectName(QStringLiteral("ListZoom"));
  m_listZoom->setEditable(true);
  m_listZoom->setInsertPolicy(QComboBox::NoInsert);
  // The positions count, not just the texts: RunReport selects entries 0 and 9, and the function
  // keys 8, 3, 9 and 2. The last two texts must also stay equal to those LeZoom compares. A new
  // entry in the middle would shift the keys to other zooms.
  m_listZoom->addItems({QStringLiteral("800 %"), QStringLiteral("400 %"), QStringLiteral("200 %"),
                        QStringLiteral("100 %"), QStringLiteral("75 %"), QStringLiteral("50 %"), QStringLiteral("25 %"),
                        QStringLiteral("10 %"), QStringLiteral("Pág.Inteira"), QStringLiteral("Larg.Página")});
  m_numPag = new QLineEdit(m_frbase);
  m_numPag->setObjectName(QStringLiteral("NumPag"));
  m_numPag->setFixedWidth(40);
  auto *de = new QLabel(QStringLiteral("de"), m_frbase);
  de->setObjectName(QStringLiteral("PagDe"));
  m_maxPag = new QLineEdit(m_frbase);
  m_maxPag->setObjectName(QStringLiteral("MaxPag"));
  m_maxPag->setReadOnly(true);
  m_maxPag->setFixedWidth(40);
  // The viewer's page index as its page change gives it.
  m_label2 = new QLabel(m_frbase);
  m_label2->setObjectName(QStringLiteral("Label2"));
  // chave serves twice: as the action's object name and as the command passed to ComandoPagina. A
  // key without a branch there gives a button that does nothing.
  auto accao = [this](const char *chave, const char *texto, const char *dica) {
    QAction *a = m_barraPaginas->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(chave));
    if (*dica)
      a->setToolTip(QString::fromUtf8(dica));
    const QString k = QString::fromLatin1(chave);
    connect(a, &QAction::triggered, this, [this, k] { ComandoPagina(k); });
  };
  accao("ZOOM-", "-", "");
  accao("ZOOM+", "+", "");
  m_barraPaginas->addWidget(m_listZoom);
  accao("ELIMINAR", "Eliminar página", "");
  accao("FIRSTPAGE", "|<", "1ª Página");
  accao("PREVIEWPAGE", "<", "Página Anterior");
  m_barraPaginas->addWidget(m_numPag);
  m_barraPaginas->addWidget(de);
  m_barraPaginas->addWidget(m_maxPag);
  accao("NEXTPAGE", ">", "Página Seguinte");
  accao("LASTPAGE", ">|", "Última Página");
  CV2004RotinasBase::ConfiguraBotoesBarra(m_barraPaginas);
  m_arv = new VistaPagina(m_frbase);
  m_arv->setObjectName(QStringLiteral("arv"));
  auto *lb = new QVBoxLayout(m_frbase);
  lb->setContentsMargins(4, 4, 4, 4);
  auto *cima = new QHBoxLayout;
  cima->addWidget(m_barraPaginas, 1);
  cima->addWidget(m_label2);
  lb->addLayout(cima);
  lb->addWidget(m_arv, 1);
}

// The window's own toolbar.
void frmArqTwain::constroiBarra() {
  m_barra = new QToolBar(this);
  m_barra->setObjectName(QStringLiteral("TBar"));
  for (const auto &[chave, dica] :
       {std::pair{"MAIS", "Adicionar nova página"}, std::pair{"EXECUTA", "Inserir Documento"},
        std::pair{"HELP", "Ajuda"}, std::pair{"SAIR", "Fechar"}}) {
    QAction *a = m_barra->addAction(QString::fromUtf8(dica));
    // The names are how the actions are found again, here, in Carregar and in adquirir. Those
    // look-ups use the result without testing it, so a renamed key must change in all of them.
    a->setObjectName(QString::fromLatin1(chave));
    a->setToolTip(QString::fromUtf8(dica));
  }
  CV2004RotinasBase::ConfiguraBotoesBarra(m_barra);
  connect(m_barra->findChild<QAction *>(QStringLiteral("MAIS")), &QAction::triggered, this, &frmArqTwain::adquirir);
  connect(m_barra->findChild<QAction *>(QStringLiteral("EXECUTA")), &QAction::triggered, this, &frmArqTwain::inserir);
  connect(m_barra->findChild<QAction *>(QStringLiteral("HELP")), &QAction::triggered, this, [this] {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, kTopicoAjuda, ficheiro);
  });
  connect(m_barra->findChild<QAction *>(QStringLiteral("SAIR")), &QAction::triggered, this, &frmArqTwain::fechar);
}

frmArqTwain::~frmArqTwain() {
  // The pages go; the PDF is the opener's.
  delete m_sane;
  // m_sane goes first because it was given m_apagar; the files are removed next, while the list of
  // them still exists, and the list itself goes last.
  m_apagar->RemoveAllFiles();
  delete m_apagar;
}

QString frmArqTwain::Estado() const {
  return m_estado->currentMessage();
}

// Call it once the texts are set and before exec. Reading the sources can succeed with an empty
// list: the window is then usable, but adquirir returns at once for want of a current source.
void frmArqTwain::Carregar() {
  m_notas->setText(Descritivo);
  QStringList origens;
  // A list read without a source is no failure: the window stays ready.
  const bool ok = m_sane->LerOrigens(origens);
  m_origens->addItems(origens);
  // The first source is the default; the scanner used last wins when it is there.
  if (!origens.isEmpty())
    m_origens->setCurrentRow(0);
  // The saved name is compared without regard to case, and an empty one matches nothing. A scanner
  // no longer in the list leaves the first source selected.
  const QString lembrado = AppSettings::GetSetting(kAplicacaoScanner, kSeccaoScanner, kChaveScanner);
  for (int i = 0; i < origens.size(); ++i)
    if (!lembrado.isEmpty() && origens.at(i).compare(lembrado, Qt::CaseInsensitive) == 0)
      m_origens->setCurrentRow(i);
  if (!ok)
    m_estado->showMessage(m_sane->Mensagem());
  // A failed set-up leaves only SAIR and Esc: the three frames, and all they hold, off.
  for (QWidget *w : {static_cast<QWidget *>(m_obter), static_cast<QWidget *>(m_inserir),
                     static_cast<QWidget *>(m_abandonar), static_cast<QWidget *>(m_frbase), m_frScanner, m_frOpcoes})
    w->setEnabled(ok);
  m_barra->findChild<QAction *>(QStringLiteral("MAIS"))->setEnabled(ok);
  m_barra->findChild<QAction *>(QStringLiteral("EXECUTA"))->setEnabled(ok);
}

// Runs one acquisition from the selected source and adds what arrives to the pages already there.
// The button, the toolbar action and a double click on a source all lead here.
void frmArqTwain::adquirir() {
  if (!m_origens->currentItem())
    return;
  QAction *mais = m_barra->findChild<QAction *>(QStringLiteral("MAIS"));
  QAction *executa = m_barra->findChild<QAction *>(QStringLiteral("EXECUTA"));
  // The controls turned off here come on again only at the end of the method, so a return added in
  // between would have to turn them on itself.
  for (QAction *a : {mais, executa})
    a->setEnabled(false);
  m_obter->setEnabled(false);
  m_inserir->setEnabled(false);
  m_abandonar->setEnabled(false);
  // Saved before the scan, so the source is remembered even when the acquisition fails.
  AppSettings::SaveSetting(kAplicacaoScanner, kSeccaoScanner, kChaveScanner, m_origens->currentItem()->text());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The count beforehand tells whether anything arrived, apart from success. With 3 pages held, a
  // batch that fails after 2 sheets leaves 5, so the viewer is rebuilt and the error shown as
  // well.
  const qsizetype antes = m_sane->Paginas().size();
  const bool ok = m_sane->Adquirir(m_origens->currentItem()->text(), {}, m_variasPaginas->isChecked());
  QApplication::restoreOverrideCursor();
  if (ok)
    m_estado->showMessage(QStringLiteral(">TRF:%1 OK").arg(m_sane->Contador()));
  // The pages received are shown, those of a batch that failed after them too.
  if (m_sane->Paginas().size() > antes) {
    const QPixmap ultima(m_sane->Paginas().last());
    // An image that cannot be read gives a null pixmap, and the label is then cleared; otherwise
    // the picture is shrunk or enlarged to fit the label in proportion.
    m_ultimaImagem->setPixmap(ultima.isNull() ? QPixmap()
                                              : ultima.scaled(m_ultimaImagem->width(), m_ultimaImagem->height(),
                                                              Qt::KeepAspectRatio, Qt::SmoothTransformation));
    reconstroi();
  }
  if (!ok)
    CV2004RotinasBase::Mensagem(m_sane->Mensagem(), kTitulo, 0, 0, this);
  m_obter->setEnabled(true);
  m_inserir->setEnabled(true);
  m_abandonar->setEnabled(true);
  for (QAction *a : {mais, executa})
    a->setEnabled(true);
}

void frmArqTwain::eliminar() {
  // The page shown in the page field.
  const int n = m_numPag->text().trimmed().toInt();
  // A blank or non-numeric field reads as 0 and is refused like a negative number. The number
  // counts from 1 and goes to EliminaPagina as it stands, unlike m_pagina, which counts from 0.
  if (n <= 0 || !m_comRelatorio || m_relatorio.NumPaginas() == 0)
    return;
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação da página %1").arg(n), kTitulo, 3, 0, this))
    return;
  m_sane->EliminaPagina(n);
  // The rebuild puts the viewer back on the first page, not on the neighbour of the deleted one.
  reconstroi();
}

// Makes the PDF from m_relatorio, whose label dates from the last reconstroi: notes typed since
// then reach Descritivo, but enter the report only through "Actualizar". If the PDF fails, the
// window stays open with its pages and the results are not touched.
void frmArqTwain::inserir() {
  // The pages as the viewer shows them.
  QString pdf;
  if (!m_sane->FazPdf(pdf, m_relatorio)) {
    m_estado->showMessage(m_sane->Mensagem());
    CV2004RotinasBase::Mensagem(QStringLiteral("Verificar mensagem em roda-pé."), kTitulo, 1, 0, this);
    return;
  }
  FicheiroPDF = pdf;
  // Visto tells the opener whether the notes were ticked; frmArqLoad::digitaliza takes Descritivo
  // back only in that case.
  Visto = m_notasFlag->isChecked();
  Descritivo = m_notas->text();
  Resposta = true;
  accept();
}

// Asks first when there are pages to lose, and a refusal keeps the window open. With no pages it
// closes at once.
void frmArqTwain::abandonar() {
  if (!m_sane->Paginas().isEmpty() &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("Ignora documento actual?"), kTitulo, 3, 0, this))
    return;
  Resposta = false;
  reject();
}

// The way out of SAIR: it closes without a question, whether or not there are pages.
void frmArqTwain::fechar() {
  Resposta = false;
  reject();
}

// The report rebuilt from the pages as they stand, the label from the two
// ticks and the notes as they are now, and shown again.
void frmArqTwain::reconstroi() {
  ar06Twain r;
  r.setPaginas(m_sane->Paginas());
  // The function is tested before it is called, as calling an empty std::function throws; without
  // one the paper size passed is the invalid default QSizeF.
  r.setPapel(PapelImpressora() ? PapelImpressora()() : QSizeF());
  const bool user = m_userFlag->isChecked(), notas = m_notasFlag->isChecked();
  const Sessao &s = Sessao::atual();
  // The label is on when either tick is set. Its time is read here, so each rebuild stamps the
  // moment of the rebuild and not that of the scan.
  r.setInfo(user || notas, ar06Twain::TextoInfo(user, notas, m_notas->text(), s.CodUtilizador, s.relogio->agora()));
  RunReport(&r);
}

// Returns a reference to the stored function, so a caller can put another in its place for the
// whole program. The default asks the system's default printer: A4, 595 by 842 points, gives 11900
// by 16840 twips. No printer or no valid page size gives an invalid QSizeF.
std::function<QSizeF()> &frmArqTwain::PapelImpressora() {
  static std::function<QSizeF()> f = [] {
    const QPrinterInfo impressora = QPrinterInfo::defaultPrinter();
    const QPageSize papel = impressora.isNull() ? QPageSize() : impressora.defaultPageSize();
    // Twenty twips to the point.
    return papel.isValid() ? papel.size(QPageSize::Point) * 20.0 : QSizeF();
  };
  return f;
}

void frmArqTwain::RunReport(const ar06Twain *relatorio) {
  m_comRelatorio = relatorio != nullptr;
  // Kept as a copy, because the report reconstroi passes is a local that ends with that call. A
  // null pointer leaves an empty report in its place.
  m_relatorio = relatorio ? *relatorio : ar06Twain();
  m_zoom = 75;
  // Selected 800 % and then page width: the report opens at page width.
  for (int i : {0, 9}) {
    m_listZoom->setCurrentIndex(i);
    aplicaZoom(m_listZoom->itemText(i));
  }
  const int n = m_relatorio.NumPaginas();
  m_maxPag->setText(m_comRelatorio ? QString::number(n) : QString());
  // -1 stands for "no page" and is what mostraPagina tests; any report with pages opens on its
  // first.
  m_pagina = n > 0 ? 0 : -1;
  mostraPagina();
  // A report loaded: the page view takes the focus.
  if (m_comRelatorio)
    m_arv->setFocus();
}

// Turns the text of the zoom list into a number. The two fits must match exactly; otherwise the
// digits among the first three characters count, held to 10 to 800. "75 %" gives 75, "5" gives 10,
// "950 %" gives 800, "1000" is cut to "100", and text without digits gives 10.
int frmArqTwain::LeZoom(const QString &texto) {
  if (texto == u"Pág.Inteira")
    return ZoomInteira;
  if (texto == u"Larg.Página")
    return ZoomLargura;
  int z = 0;
  for (const QChar c : texto.left(3))
    if (c.isDigit())
      z = z * 10 + c.digitValue();
  return qBound(10, z, 800);
}

void frmArqTwain::aplicaZoom(const QString &texto) {
  defineZoom(LeZoom(texto));
}

void frmArqTwain::defineZoom(int zoom) {
  m_zoom = zoom;
  // Zooms above zero are percentages; the fit constants must stay at zero or below, since this
  // test, ComandoPagina and resizeEvent tell them apart that way. The text is rewritten so that a
  // typed "85" reads "85 %" and a corrected value shows as applied. A fit keeps its name in the
  // box.
  if (zoom > 0) {
    const QSignalBlocker calado(m_listZoom);
    m_listZoom->setEditText(QString::number(zoom) + QStringLiteral(" %"));
  }
  mostraPagina();
}

// Device pixels per twip for the zoom; the fits measure the viewer's room.
double frmArqTwain::escala() const {
  const QSizeF papel = m_relatorio.Papel();
  // Eight pixels are held back in each direction. In a viewport smaller than that the room turns
  // negative, and the 0.01 floor keeps the scale positive. With 600 pixels of room and 11900 twips
  // of paper, page width gives about 0.0504 pixels per twip.
  const QSize sala = m_arv->viewport()->size() - QSize(8, 8);
  if (m_zoom == ZoomInteira)
    return qMax(0.01, qMin(sala.width() / papel.width(), sala.height() / papel.height()));
  if (m_zoom == ZoomLargura)
    return qMax(0.01, sala.width() / papel.width());
  return m_zoom / 100.0 / kTwipsPorPixel;
}

// The page field counts from 1 and the small label from 0: m_pagina 2 shows "3" and "2". Without a
// page both are blank and the viewer gets an empty image, so the report is not asked for a page it
// lacks.
void frmArqTwain::mostraPagina() {
  m_numPag->setText(m_pagina >= 0 ? QString::number(m_pagina + 1) : QString());
  m_label2->setText(m_pagina >= 0 ? QString::number(m_pagina) : QString());
  auto *vista = static_cast<VistaPagina *>(m_arv);
  if (m_pagina < 0) {
    vista->setImagem(QImage());
    return;
  }
  vista->setImagem(m_relatorio.Imagem(m_pagina, escala()));
}

void frmArqTwain::VaiPagina(int i) {
  const int n = m_relatorio.NumPaginas();
  if (n == 0)
    return;
  // Callers may ask past either end: one back from the first page asks for -1 and stays on 0, one
  // on from the last of 5 asks for 5 and stays on 4. The return above is needed because with no
  // pages the upper bound would fall below the lower.
  m_pagina = qBound(0, i, n - 1);
  mostraPagina();
}

void frmArqTwain::leNumPag() {
  bool ok = false;
  int n = m_numPag->text().trimmed().toInt(&ok);
  // A number out of range goes to page 1 and not to the nearest page: 7 in a report of 5 pages
  // shows the first.
  if (!ok || n <= 0 || n > m_maxPag->text().toInt())
    n = 1;
  m_numPag->setText(QString::number(n));
  VaiPagina(n - 1);
}

void frmArqTwain::ComandoPagina(const QString &k) {
  if (k == QLatin1String("ZOOM-") || k == QLatin1String("ZOOM+")) {
    // From a fit, the step starts at the zoom it shows.
    const int actual = m_zoom > 0 ? m_zoom : qRound(escala() * kTwipsPorPixel * 100);
    // A page width that works out at 0.0504 pixels per twip is about 76 %, so the next step gives
    // 86 or 66. The result is always a percentage, which ends the fit.
    defineZoom(qBound(10, actual + (k == QLatin1String("ZOOM+") ? 10 : -10), 800));
  } else if (k == QLatin1String("ELIMINAR")) {
    eliminar();
  } else if (k == QLatin1String("FIRSTPAGE")) {
    VaiPagina(0);
  } else if (k == QLatin1String("PREVIEWPAGE")) {
    VaiPagina(m_pagina - 1);
  } else if (k == QLatin1String("NEXTPAGE")) {
    VaiPagina(m_pagina + 1);
  } else if (k == QLatin1String("LASTPAGE")) {
    VaiPagina(m_relatorio.NumPaginas() - 1);
  }
}

void frmArqTwain::resizeEvent(QResizeEvent *e) {
  QDialog::resizeEvent(e);
  // Only the fits depend on the size of the viewer; at a fixed percentage the image stays the same
  // and need not be drawn again.
  if (m_zoom <= 0)
    mostraPagina();
}

// Each activation makes the program's own help file the current one again.
bool frmArqTwain::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate)
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaAplicacao);
  return QDialog::event(e);
}

void frmArqTwain::keyPressEvent(QKeyEvent *e) {
  // Enter moves to the next control, in the zoom list and the page field too.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Returning without the base class keeps QDialog from treating Enter as a press of a default
    // button.
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(e);
}

// The window's own keys, whatever control has the focus: the page moves, the
// zooms of F8 to F11 and the help.
void frmArqTwain::teclas() {
  const auto atalho = [this](QKeySequence k, std::function<void()> faz) {
    auto *a = new QShortcut(k, this);
    // With this context the key works while the window is active, whichever of its controls has
    // the focus. The shortcut is a child of the window and goes with it.
    a->setContext(Qt::WindowShortcut);
    connect(a, &QShortcut::activated, this, std::move(faz));
  };
  atalho(QKeySequence(Qt::Key_PageUp), [this] { ComandoPagina(QStringLiteral("PREVIEWPAGE")); });
  atalho(QKeySequence(Qt::Key_PageDown), [this] { ComandoPagina(QStringLiteral("NEXTPAGE")); });
  for (const auto &[tecla, item] :
       {std::pair{Qt::Key_F8, 8}, std::pair{Qt::Key_F9, 3}, std::pair{Qt::Key_F10, 9}, std::pair{Qt::Key_F11, 2}}) {
    // Lambdas could not capture a structured binding before C++20, hence the plain copy. F9, for
    // one, carries 3 and selects "100 %".
    const int i = item;
    atalho(QKeySequence(tecla), [this, i] {
      m_listZoom->setCurrentIndex(i);
      aplicaZoom(m_listZoom->itemText(i));
    });
  }
  atalho(QKeySequence(Qt::Key_F1), [this] {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, kTopicoAjuda, ficheiro);
  });
}

namespace DigitalizacaoPdf {

// Must run before the scan routine of clsPlicAtalhos is first used from elsewhere. The window
// lives only for the call: its destructor removes the page files, while the PDF stays for the
// caller. When the user gives up, pdf is left as it came and the result is false.
void Instala() {
  clsPlicAtalhos::Digitaliza() = [](const QString &pastaTmp, QString &pdf) {
    frmArqTwain w(pastaTmp, QApplication::activeWindow());
    w.Carregar();
    w.exec();
    if (w.Resposta)
      pdf = w.FicheiroPDF;
    return w.Resposta;
  };
}

} // namespace DigitalizacaoPdf
