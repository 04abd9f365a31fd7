/*
 * Exports the pages of a report preview to a file, and can pack it as a ZIP and hand it to the
 * user's mail client. Instala registers the dialog as the preview's export handler, and each
 * request then opens one modal dialog. The constructor turns the requested kind into texts and an
 * extension, builds the widgets, sets their first state and then connects the main buttons.
 * Confirm goes through ExportarDocumento to exporta, which writes, packs and mails in that order.
 * Ficheiro is the path chosen, FicheiroAnexo the file that goes out: the ZIP when the packing
 * succeeded.
 */
#include "frm07Export.h"

#include "core/ArquivoZip.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "core/Sessao.h"
#include "platform/report/ReportExporter.h"
#include "platform/sys/AtomicFile.h"
#include "platform/sys/DialogService.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
} // namespace

// Must run before the preview's first export request, since the handler is what ties the preview
// to this dialog. The dialog lives on the stack, and exec holds the handler until it closes.
void frm07Export::Instala() {
  frm2004ArPreview::setExportHandler([](const frm2004ArPreview::ExportRequest &r) {
    frm07Export w(r, r.owner);
    w.exec();
  });
}

// One function shared by the whole program, handed out by reference so that the caller can also
// assign it. Until someone does, it is empty and the address button does nothing.
std::function<bool(Cls07Email &, QWidget *)> &frm07Export::EscolheEnderecos() {
  static std::function<bool(Cls07Email &, QWidget *)> f;
  return f;
}

// Creates the two buttons and returns them through the reference parameters. Nothing is connected
// here: the caller wires them and adds the layout to its own.
QHBoxLayout *frm07Export::Botoes(QWidget *dono, QPushButton *&confirmar, QPushButton *&abandonar) {
  auto *botoes = new QHBoxLayout;
  confirmar = new QPushButton(QStringLiteral("Confirmar"), dono);
  abandonar = new QPushButton(QStringLiteral("Abandonar"), dono);
  botoes->addStretch();
  botoes->addWidget(confirmar);
  botoes->addWidget(abandonar);
  return botoes;
}

// The bar starts hidden; Passo shows it at the first step.
QProgressBar *frm07Export::CriaBarra(QWidget *dono) {
  auto *barra = new QProgressBar(dono);
  barra->setObjectName(QStringLiteral("Barra"));
  barra->setRange(0, 100);
  barra->hide();
  return barra;
}

// The comparison ignores case. The extension decides what follows: exporta writes nothing without
// one, and the file button then disables Confirm.
frm07Export::Tipo frm07Export::TipoDe(const QString &tipoExport) {
  const QString k = tipoExport.toUpper();
  // The spreadsheet is written in the current workbook format.
  if (k == u"EXCEL")
    return {QStringLiteral("EXPORTAR FICHEIRO DE EXCEL (*.xls)"), QStringLiteral(".xls"),
            QStringLiteral("Export to Excel"), QStringLiteral("Excel Format (*.xls)| *.xls")};
  if (k == u"RTF")
    return {QStringLiteral("EXPORTAR FICHEIRO DE WORD (*.rtf)"), QStringLiteral(".rtf"),
            QStringLiteral("Export to RTF"), QStringLiteral("Rich Text Format (*.RTF)| *.RTF")};
  if (k == u"PDF")
    return {QStringLiteral("EXPORTAR FICHEIRO PDF (*.PDF)"), QStringLiteral(".pdf"), QStringLiteral("Export to PDF"),
            QStringLiteral("Portable Document Format (*.PDF)| *.PDF")};
  if (k == u"HTML")
    return {QStringLiteral("EXPORTAR FICHEIRO HTML (*.htm)"), QStringLiteral(".html"), QStringLiteral("Export to HTML"),
            QStringLiteral("Hyper Text Mark-Up Language (*.HTM)| *.HTM")};
  if (k == u"TXT")
    return {QStringLiteral("EXPORTAR FICHEIRO DE TEXTO (;) (*.txt)"), QStringLiteral(".txt"),
            QStringLiteral("Exportar para TXT"), QStringLiteral("Ficheiro de Texto(*.txt)| *.txt")};
  if (k == u"TXT2")
    return {QStringLiteral("EXPORTAR FICHEIRO PLANO DE TEXTO (*.txt)"), QStringLiteral(".txt"),
            QStringLiteral("Exportar para TXT"), QStringLiteral("Ficheiro de Texto(*.txt)| *.txt")};
  // An unknown kind has a title but no extension, filter or dialog title.
  return {QStringLiteral("EXPORTAR SEM DEFINIÇÃO"), QString(), QString(), QString()};
}

frm07Export::frm07Export(const frm2004ArPreview::ExportRequest &pedido, QWidget *pai)
    : QDialog(pai), pedido_(pedido), tipo_(TipoDe(pedido.TipoExport)) {
  // The parts are built before mostraFicheiro and actualiza, which use the page, mail and confirm
  // widgets without checking that they exist.
  setObjectName(QStringLiteral("frm07Export"));
  setWindowTitle(QStringLiteral("Exportar"));
  auto *l = new QVBoxLayout(this);
  lblTitulo = new QLabel(tipo_.titulo, this);
  l->addWidget(lblTitulo);
  constroiPaginas(l);
  auto *ficheiro = new QHBoxLayout;
  BtFile = new QPushButton(QStringLiteral("..."), this);
  lblFile = new QLabel(this);
  ficheiro->addWidget(BtFile);
  ficheiro->addWidget(lblFile, 1);
  l->addLayout(ficheiro);
  ChkZIP = new QCheckBox(QStringLiteral("Ficheiro em formato compactado (ZIP)"), this);
  chkMail = new QCheckBox(QStringLiteral("Enviar por E-Mail"), this);
  l->addWidget(ChkZIP);
  l->addWidget(chkMail);
  constroiCorreio(l);
  Barra = frm07Export::CriaBarra(this);
  l->addWidget(Barra);
  l->addLayout(frm07Export::Botoes(this, Confirmar, Abandonar));
  // OptVer[0] was ticked before this connection, so its change is not seen here; the first view
  // agrees all the same because constroiCorreio hides frAnexos itself.
  connect(OptVer[1], &QRadioButton::toggled, this, [this](bool anexos) {
    frAnexos->setVisible(anexos);
    frDestinatarios->setVisible(!anexos);
  });
  // Attachments of their own are not offered here: the list stays empty and is never sent.
  connect(BtGetFiles, &QPushButton::clicked, this, [this] {
    DialogService::current().message(
        {QStringLiteral("Rotina não implementada nesta aplicação!"), windowTitle(), 0, 0, this});
  });

  // The first state is set before ligaBotoes connects the signals, so the choices made in it do
  // not call actualiza one by one; the single call below brings the fields into line.
  mostraFicheiro();

  ligaBotoes();
  actualiza();
  if (pedido_.Directo)
    Confirmar->setFocus();
}

// The pages to export: all, a range, or the current one.
void frm07Export::constroiPaginas(QVBoxLayout *l) {
  auto *paginas = new QGroupBox(QStringLiteral("Vamos exportar :"), this);
  auto *g = new QVBoxLayout(paginas);
  // The radio buttons are made without a parent: the group box adopts them through its layout, and
  // as its children they exclude one another, apart from the OptVer pair.
  optTodas = new QRadioButton(QStringLiteral("Todas as Páginas"));
  optDe = new QRadioButton(QStringLiteral("Da Página "));
  optActual = new QRadioButton(QStringLiteral("Pagina Actual"));
  const int total = pedido_.Folhas ? pedido_.Folhas->pageCount() : 0;
  PagInf = new QSpinBox;
  PagSup = new QSpinBox;
  // The range must come before the values. A QSpinBox stops at 99 by default, so the last page of
  // a report of 250 would be cut to 99.
  for (QSpinBox *s : {PagInf, PagSup})
    s->setRange(0, 99999999);
  PagInf->setValue(1);
  PagSup->setValue(total);
  auto *de = new QHBoxLayout;
  de->addWidget(optDe);
  de->addWidget(PagInf);
  de->addWidget(new QLabel(QStringLiteral("a")));
  de->addWidget(PagSup);
  g->addWidget(optTodas);
  g->addLayout(de);
  g->addWidget(optActual);
  l->addWidget(paginas);
}

// The recipients and, for a document, the attachments, in one place.
void frm07Export::constroiCorreio(QVBoxLayout *l) {
  auto *correio = new QHBoxLayout;
  auto *escolha = new QVBoxLayout;
  const QString vistas[] = {QStringLiteral("Destinatários"), QStringLiteral("Anexos")};
  for (int i = 0; i < 2; ++i) {
    OptVer[i] = new QRadioButton(vistas[i], this);
    OptVer[i]->setObjectName(QStringLiteral("OptVer_%1").arg(i));
    // The choice between recipients and attachments is offered only for a request that carries a
    // document; otherwise just the recipients show.
    OptVer[i]->setVisible(pedido_.DocID != 0);
    escolha->addWidget(OptVer[i]);
  }
  escolha->addStretch(1);
  correio->addLayout(escolha);
  // The member Mail is passed by reference and the address button keeps that reference, so the
  // addresses picked there are the ones EnviaAnexo sends to.
  const Destinatarios d = CriaDestinatarios(this, Mail);
  frDestinatarios = d.frame;
  ListAdress = d.lista;
  btAdress = d.botao;
  correio->addWidget(frDestinatarios, 1);
  frAnexos = new QGroupBox(QStringLiteral(" Documentos a  Anexar (+)"), this);
  frAnexos->setObjectName(QStringLiteral("frAnexos"));
  auto *anexos = new QVBoxLayout(frAnexos);
  ListaAnexos = new QListWidget(frAnexos);
  ListaAnexos->setObjectName(QStringLiteral("ListaAnexos"));
  BtGetFiles = new QPushButton(QStringLiteral("Carregar Anexos"), frAnexos);
  BtGetFiles->setObjectName(QStringLiteral("BtGetFiles"));
  anexos->addWidget(ListaAnexos);
  anexos->addWidget(BtGetFiles);
  frAnexos->hide();
  correio->addWidget(frAnexos, 1);
  OptVer[0]->setChecked(true);
  l->addLayout(correio);
}

// All the pages, and the file's name as the request gives it (sent at once: to
// its address).
void frm07Export::mostraFicheiro() {
  optTodas->setChecked(true);
  // Confirm stays off until there is a path, taken from the request below or from the save dialog.
  Confirmar->setEnabled(false);
  const QString nome = pedido_.NomeFicheiro + tipo_.extensao;
  if (pedido_.Directo) {
    if (!pedido_.MailAdress.trimmed().isEmpty())
      Mail.AddAdress(0, pedido_.MailAdress.trimmed());
    MostraEnderecos(ListAdress, Mail, QStringLiteral(" "));
    // filePath joins a relative name to the folder and returns an absolute one unchanged.
    Ficheiro = QDir(Sessao::atual().PastaPrograma()).filePath(nome);
    chkMail->setChecked(true);
    Confirmar->setEnabled(true);
  }
  // The length includes the extension. With no name at all, ".html" has 5 characters and fails, so
  // the user must pick a file; "ab.pdf" has 6 and is accepted.
  if (nome.trimmed().size() > 5) {
    // A bare name goes to the program's folder, never to wherever the program was started from.
    Ficheiro = QFileInfo(nome).isRelative() ? QDir(Sessao::atual().PastaPrograma()).filePath(nome) : nome;
    Confirmar->setEnabled(true);
  }
  lblFile->setText(Ficheiro);
}

// The choices of pages and mail, the file's button, Confirm and Cancel.
void frm07Export::ligaBotoes() {
  for (QRadioButton *r : {optTodas, optDe, optActual})
    connect(r, &QRadioButton::toggled, this, &frm07Export::actualiza);
  connect(chkMail, &QCheckBox::toggled, this, &frm07Export::actualiza);
  connect(BtFile, &QPushButton::clicked, this, [this] {
    if (tipo_.extensao.isEmpty()) {
      Confirmar->setEnabled(false);
      return;
    }
    // The common save dialog, the current path proposed; cancelled, no path is left.
    QString nome = Ficheiro, titulo, filtro = tipo_.filtro;
    int indice = 1, opcoes = 0;
    if (!CV2004CommonDlg::DialogoGravar(nome, titulo, true, filtro, indice, QString(), tipo_.tituloDialogo, QString(),
                                        this, opcoes))
      nome.clear();
    Ficheiro = nome;
    lblFile->setText(Ficheiro);
    Confirmar->setEnabled(!Ficheiro.isEmpty());
  });
  // Only a successful export closes the dialog. After a failure it stays open with its choices, so
  // another file or range can be tried.
  connect(Confirmar, &QPushButton::clicked, this, [this] {
    if (ExportarDocumento()) {
      ok = true;
      accept();
    }
  });
  connect(Abandonar, &QPushButton::clicked, this, &QDialog::reject);
}

// The caption goes before "%p%", which the bar replaces with the percentage, as in "Gravar
// Ficheiro ... 80%". The export runs inside the button's click, where no paint event is served, so
// the bar is repainted at once.
void frm07Export::Passo(QProgressBar *barra, int percentagem, const QString &legenda) {
  barra->setValue(percentagem);
  barra->setFormat(legenda + QStringLiteral(" %p%"));
  barra->show();
  barra->repaint();
}

void frm07Export::passo(int percentagem, const QString &legenda) {
  Passo(Barra, percentagem, legenda);
}

// The page numbers can be typed only for a range, and the recipients changed only when the mail is
// ticked. Disabled fields keep their values.
void frm07Export::actualiza() {
  PagInf->setEnabled(optDe->isChecked());
  PagSup->setEnabled(optDe->isChecked());
  ListAdress->setEnabled(chkMail->isChecked());
  btAdress->setEnabled(chkMail->isChecked());
}

// Builds the recipients' box for any dialog, not just this one. The click handler keeps a
// reference to mail, so mail must live as long as dono.
frm07Export::Destinatarios frm07Export::CriaDestinatarios(QWidget *dono, Cls07Email &mail) {
  Destinatarios d;
  d.frame = new QGroupBox(QStringLiteral(" Destinatários do Email"), dono);
  d.frame->setObjectName(QStringLiteral("frDestinatarios"));
  auto *l = new QVBoxLayout(d.frame);
  d.lista = new QListWidget(d.frame);
  d.lista->setObjectName(QStringLiteral("ListAdress"));
  d.botao = new QPushButton(QStringLiteral("..."), d.frame);
  d.botao->setObjectName(QStringLiteral("btAdress"));
  d.botao->setToolTip(QStringLiteral("Destinatários do Email"));
  l->addWidget(d.lista);
  l->addWidget(d.botao, 0, Qt::AlignRight);
  QListWidget *lista = d.lista;
  QObject::connect(d.botao, &QPushButton::clicked, dono, [dono, lista, &mail] {
    const auto &escolhe = EscolheEnderecos();
    // The mark is cleared first, so that an acceptance left from an earlier choice is not taken
    // for one now when the user cancels.
    mail.setOk(false);
    if (escolhe && escolhe(mail, dono) && mail.ok())
      MostraEnderecos(lista, mail, QString());
  });
  return d;
}

// Rebuilds the list from scratch. The kinds are 0 for "Para:", 1 for "Cc:" and 2 for "Bcc:", and
// addresses within a kind are numbered from 1, so the inner loop includes the count itself.
void frm07Export::MostraEnderecos(QListWidget *lista, const Cls07Email &mail, const QString &separador) {
  lista->clear();
  const QString prefixos[] = {QStringLiteral("Para:"), QStringLiteral("Cc:"), QStringLiteral("Bcc:")};
  for (int k = 0; k < 3; ++k)
    for (int i = 1; i <= mail.AdressCount(k); ++i)
      lista->addItem(prefixos[k] + separador + mail.GetAdress(k, i));
}

// The addresses of one kind, trimmed, with the blank ones left out; the list is empty when there
// are none.
QStringList frm07Export::Enderecos(const Cls07Email &mail, int tipo) {
  QStringList r;
  for (int i = 1; i <= mail.AdressCount(tipo); ++i)
    if (!mail.GetAdress(tipo, i).trimmed().isEmpty())
      r << mail.GetAdress(tipo, i).trimmed();
  return r;
}

QStringList frm07Export::Para(const Cls07Email &mail) {
  return Enderecos(mail, 0);
}

bool frm07Export::ExportarDocumento() {
  // Neither button answers while the export runs, so it cannot start twice.
  Confirmar->setEnabled(false);
  Abandonar->setEnabled(false);
  const bool feito = exporta();
  Confirmar->setEnabled(true);
  Abandonar->setEnabled(true);
  return feito;
}

// False keeps the dialog open. Once the file is written the answer is true, even if the packing or
// the mail fails afterwards.
bool frm07Export::exporta() {
  if (tipo_.extensao.isEmpty())
    return true; // an unknown kind writes nothing
  ReportPreviewWidget *folhas = pedido_.Folhas;
  if (!folhas)
    return false;
  const int total = folhas->pageCount();
  // Pages count from 1 and both ends are included.
  int de = 1, ate = total;
  passo(optDe->isChecked() ? 0 : 25, QStringLiteral(" Copiar Páginas "));
  if (optActual->isChecked()) {
    de = ate = pedido_.PagActual;
  } else if (optDe->isChecked()) {
    // The range is cut to the report. Of 10 pages, 8 to 99 becomes 8 to 10, while 12 to 15 becomes
    // 12 to 10, which the check before exportTo refuses. For pages 3 to 5 the bar shows 33, 66 and
    // 100; the loop only moves the bar, and the pages are taken by exportTo.
    de = qMax(1, PagInf->value());
    ate = qMin(total, PagSup->value());
    // The share of the range taken, page by page.
    for (int k = 1; k <= ate - de + 1; ++k)
      passo(k * 100 / (ate - de + 1), QStringLiteral(" Copiar Páginas "));
  }
  passo(ChkZIP->isChecked() ? 80 : 100, QStringLiteral(" Gravar Ficheiro ... "));
  // No page in the range chosen writes nothing and is no success; the bar stays.
  QString erro;
  // The dialog's Excel is the classic .xls workbook.
  const QString formato =
      pedido_.TipoExport.toUpper() == u"EXCEL" ? QStringLiteral("XLS") : pedido_.TipoExport.toUpper();
  // The range is tested first, so an empty one never reaches exportTo. In that case erro is still
  // empty and the exporter's own message for an empty report is shown.
  if (de < 1 || de > ate || !folhas->exportTo(formato, Ficheiro, &erro, de, ate)) {
    DialogService::current().error({QStringLiteral("FALHA AO EXPORTAR FICHEIRO"), 0, 0,
                                    erro.isEmpty() ? ReportExporter::emptyMessage() : erro, this});
    return false;
  }
  // The plain file is what goes out unless the packing below replaces it.
  FicheiroAnexo = Ficheiro;
  if (ChkZIP->isChecked()) {
    const QFileInfo fi(Ficheiro);
    // The ZIP sits beside the file. Only the last extension is dropped: "mapa.2.pdf" gives
    // "mapa.2.zip".
    const QString zip = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".zip");
    // The bar names the file being packed.
    passo(80, QFileInfo(Ficheiro).fileName());
    if (ComprimeFicheiro(Ficheiro, zip)) {
      passo(100, QFileInfo(Ficheiro).fileName());
      // The plain file goes only after ComprimeFicheiro has answered true, so at least one of the
      // two is left on disk.
      QFile::remove(Ficheiro);
      FicheiroAnexo = zip;
    } else {
      // The file written goes unpacked.
      DialogService::current().error({QStringLiteral("FALHA AO COMPRIMIR FICHEIRO"), 0, 0, zip, this});
    }
  }
  Barra->hide();
  // The message, with the recipients collected and the file attached, opens
  // in the user's mail client. One the client did not take is told, and the
  // export is done all the same: the file stays written.
  if (chkMail->isChecked())
    EnviaAnexo();
  return true;
}

// True only when the ZIP stands in its final place; the source file is never changed here.
bool frm07Export::ComprimeFicheiro(const QString &ficheiro, const QString &zip) {
  // An archive of that name goes first, whatever comes of the packing (errors
  // ignored). The new one is made in a folder of its own, then put in place
  // whole by the file writer: a packing stopped half-way leaves no half archive.
  QFile::remove(zip);
  // Declared before the two files so that it is destroyed after them: they are closed by the time
  // the folder and its contents are deleted.
  const QTemporaryDir pasta;
  const QString temp = pasta.filePath(QFileInfo(zip).fileName());
  QFile origem(ficheiro);
  QFile feito(temp);
  QString erro;
  // Each step runs only if the one before it succeeded, and the order matters: the archive must be
  // written before it can be opened and copied to its final path. Both files are read whole into
  // memory.
  return pasta.isValid() && origem.open(QIODevice::ReadOnly) &&
         ArquivoZip::escreve(temp, {{QFileInfo(ficheiro).fileName(), origem.readAll()}},
                             QFileInfo(ficheiro).lastModified()) &&
         feito.open(QIODevice::ReadOnly) && AtomicFile::write(zip, feito.readAll(), erro);
}

// A message appears only when the sending failed and the user did not cancel it. The answer is
// true in every case, and exporta does not use it.
bool frm07Export::EnviaAnexo() {
  Mail.setMapiProfile(QString());
  Mail.setMapiSenha(QString());
  // The name appears only in the subject, and is left out when the file is not on disk.
  const QString nome = QFileInfo::exists(FicheiroAnexo) ? QFileInfo(FicheiroAnexo).fileName() : QString();
  if (Mail.EnviarDocumentoMail(QStringLiteral(" ENVIAR ") + nome, QStringLiteral("Documento em anexo"), FicheiroAnexo,
                               QString(), -1, -1))
    return true;
  if (!Mail.UserCancel())
    DialogService::current().message({Mail.Mensagem(), kTitulo, 1, 0, this});
  return true;
}
