/*
 * Turns a caller's loose arguments into one PedidoFicheiro, shows it through the installed
 * answerer or QFileDialog, and copies the answer back into the caller's variables. DialogoAbrir
 * and DialogoGravar both go through mostra, and the definition-file dialogs sit on top of them and
 * cut the extension off the path. The installed answerer and the icon list are shared by the whole
 * program as function-local statics. The rest fits a picture into its frame, fills a printer list
 * and gives toolbar actions their icons by name.
 */
#include "DialogosFicheiro.h"

#include "Sessao.h"
#include "platform/sys/PrinterList.h"

#include <QActionGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QToolBar>
#include <QWidgetAction>

namespace CV2004CommonDlg {

namespace {

DialogoFicheiro &dialogoInstalado() {
  static DialogoFicheiro d;
  return d;
}

// The caller's "description|pattern|..." as the dialogs take it.
QString filtroPedido(const QString &filtro) {
  // "Texto (*.txt)|*.txt" becomes the description, a NUL, the pattern and three NULs less one:
  // since ":" separates too, a description cannot hold a colon.
  QString f = filtro;
  f.replace(QLatin1Char('|'), QChar(0));
  f.replace(QLatin1Char(':'), QChar(0));
  return f + QChar(0) + QChar(0);
}

// One name filter of QFileDialog: the description with the pattern in its
// last parentheses. Names are matched by case on this file system, so each
// pattern is offered as given, in lower case and in upper case.
QString filtroQt(const QString &descricao, const QString &padrao) {
  // "*.CFS" gives "*.CFS *.cfs", its upper-case form being dropped as a duplicate. Splitting at
  // blanks also removes the one that leads " *.CFS".
  QStringList padroes;
  for (const QString &x : padrao.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
    for (const QString &v : {x, x.toLower(), x.toUpper()})
      if (!padroes.contains(v))
        padroes << v;
  if (padroes.isEmpty())
    padroes << QStringLiteral("*");
  const QString lista = padroes.join(QLatin1Char(' '));
  const QString d = descricao.trimmed();
  const int abre = d.lastIndexOf(QLatin1Char('('));
  // The list replaces what the last parentheses held, so "Configuracao (*.CFS)" becomes
  // "Configuracao (*.CFS *.cfs)". A description that does not end in parentheses gets the list
  // appended in new ones.
  if (abre >= 0 && d.endsWith(QLatin1Char(')')))
    return d.left(abre + 1) + lista + QLatin1Char(')');
  return (d.isEmpty() ? QString() : d + QLatin1Char(' ')) + QLatin1Char('(') + lista + QLatin1Char(')');
}

// The request is changed only once a file is accepted; on cancel it stays as it was and the
// callers do the clearing.
bool dialogoQt(PedidoFicheiro &p) {
  QFileDialog d(p.dono);
  PreparaDialogo(d, p);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
    return false;
  p.nomeFicheiro = QDir::toNativeSeparators(d.selectedFiles().constFirst());
  p.tituloFicheiro = QFileInfo(p.nomeFicheiro).fileName();
  // indexOf counts from 0 and the request from 1. A dialog without a matching filter gives -1 + 1
  // = 0, which is raised to 1.
  p.indiceFiltro = d.nameFilters().indexOf(d.selectedNameFilter()) + 1;
  if (p.indiceFiltro < 1)
    p.indiceFiltro = 1;
  return true;
}

bool mostra(PedidoFicheiro &p) {
  const DialogoFicheiro &d = dialogoInstalado();
  return d ? d(p) : dialogoQt(p);
}

} // namespace

void definirDialogoFicheiro(DialogoFicheiro dialogo) {
  dialogoInstalado() = std::move(dialogo);
}

void PreparaDialogo(QFileDialog &d, const PedidoFicheiro &p) {
  d.setWindowTitle(p.titulo);
  d.setAcceptMode(p.gravar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving comes first because a new name must be accepted whatever the options say; when opening,
  // SelecaoMultipla wins over FicheiroTemDeExistir.
  if (p.gravar)
    d.setFileMode(QFileDialog::AnyFile);
  else if (p.opcoes & SelecaoMultipla)
    d.setFileMode(QFileDialog::ExistingFiles);
  else if (p.opcoes & FicheiroTemDeExistir)
    d.setFileMode(QFileDialog::ExistingFile);
  else
    d.setFileMode(QFileDialog::AnyFile);
  // Qt's option is the negative one, hence the inverted flag.
  d.setOption(QFileDialog::DontConfirmOverwrite, !(p.opcoes & ConfirmaSubstituir));
  d.setOption(QFileDialog::ReadOnly, false);

  QStringList filtros;
  // The number of pairs is not known beforehand: they are asked for from 1 up until an empty one
  // comes back, so the filters keep the order and numbering that indiceFiltro uses.
  for (int i = 1;; ++i) {
    const QString par = FiltroEscolhido(p.filtro, i);
    if (par.isEmpty())
      break;
    const qsizetype nul = par.indexOf(QChar(0));
    filtros << filtroQt(par.left(nul), par.mid(nul + 1));
  }
  if (!filtros.isEmpty()) {
    d.setNameFilters(filtros);
    // The index is held within the list: with three filters, 0 or -1 selects the first and 7 the
    // third.
    d.selectNameFilter(filtros.value(qBound(1, p.indiceFiltro, int(filtros.size())) - 1));
  }

  // Callers may pass a pattern as the extension: "*.CFS" loses its star and then its dot, leaving
  // the "CFS" that is set as suffix.
  QString sufixo = p.extensaoDefeito.trimmed();
  while (sufixo.startsWith(QLatin1Char('*')) || sufixo.startsWith(QLatin1Char('.')))
    sufixo.remove(0, 1);
  d.setDefaultSuffix(sufixo);

  // The initial folder is set before the name is looked at, so that a name which is itself a
  // folder takes its place.
  if (!p.pastaInicial.isEmpty())
    d.setDirectory(p.pastaInicial);
  const QString nome = QDir::fromNativeSeparators(p.nomeFicheiro);
  if (!nome.isEmpty()) {
    if (QFileInfo(nome).isDir())
      d.setDirectory(nome);
    else
      d.selectFile(nome);
  }
}

bool DialogoAbrir(QString &nomeFicheiro, QString &tituloFicheiro, bool ficheiroTemDeExistir, bool selecaoMultipla,
                  bool &soLeitura, bool escondeSoLeitura, QString &filtro, int &indiceFiltro,
                  const QString &pastaInicial, const QString &titulo, const QString &extensaoDefeito, QWidget *dono,
                  int &opcoes) {
  PedidoFicheiro p;
  p.nomeFicheiro = nomeFicheiro;
  p.tituloFicheiro = tituloFicheiro;
  p.filtro = filtroPedido(filtro);
  p.indiceFiltro = indiceFiltro;
  p.pastaInicial = pastaInicial;
  p.titulo = titulo;
  p.extensaoDefeito = extensaoDefeito;
  p.dono = dono;
  // The flags are added to the caller's options, so one already set there stays set even when its
  // own argument is false. SemGancho and SemModelo are always taken out.
  p.opcoes = (ficheiroTemDeExistir ? FicheiroTemDeExistir : 0) | (selecaoMultipla ? SelecaoMultipla : 0) |
             (soLeitura ? SoLeitura : 0) | (escondeSoLeitura ? EscondeSoLeitura : 0) |
             (opcoes & ~(SemGancho | SemModelo));
  // After a cancel the caller's name, title and filter are lost, and the index is -1 here but 0 in
  // DialogoGravar; soLeitura keeps its value.
  if (!mostra(p)) {
    nomeFicheiro.clear();
    tituloFicheiro.clear();
    filtro.clear();
    opcoes = 0;
    indiceFiltro = -1;
    return false;
  }
  nomeFicheiro = p.nomeFicheiro;
  tituloFicheiro = p.tituloFicheiro;
  opcoes = p.opcoes;
  indiceFiltro = p.indiceFiltro;
  // The filter comes back as the chosen pair alone, so a caller that reuses the variable must fill
  // in the whole list again.
  filtro = FiltroEscolhido(p.filtro, p.indiceFiltro);
  // dialogoQt leaves the options alone, so with QFileDialog this answers what was asked for; an
  // installed answerer may change it.
  soLeitura = (p.opcoes & SoLeitura) != 0;
  return true;
}

bool DialogoGravar(QString &nomeFicheiro, QString &tituloFicheiro, bool confirmaSubstituir, QString &filtro,
                   int &indiceFiltro, const QString &pastaInicial, const QString &titulo,
                   const QString &extensaoDefeito, QWidget *dono, int &opcoes) {
  PedidoFicheiro p;
  p.gravar = true;
  p.nomeFicheiro = nomeFicheiro;
  p.tituloFicheiro = tituloFicheiro;
  p.filtro = filtroPedido(filtro);
  p.indiceFiltro = indiceFiltro;
  p.pastaInicial = pastaInicial;
  p.titulo = titulo;
  p.extensaoDefeito = extensaoDefeito;
  p.dono = dono;
  // The read-only choice is hidden whatever the caller's options say, as it has no place in
  // saving.
  p.opcoes = (opcoes & ~(SemGancho | SemModelo)) | EscondeSoLeitura | (confirmaSubstituir ? ConfirmaSubstituir : 0);
  if (!mostra(p)) {
    nomeFicheiro.clear();
    tituloFicheiro.clear();
    filtro.clear();
    opcoes = 0;
    indiceFiltro = 0;
    return false;
  }
  nomeFicheiro = p.nomeFicheiro;
  tituloFicheiro = p.tituloFicheiro;
  opcoes = p.opcoes;
  indiceFiltro = p.indiceFiltro;
  filtro = FiltroEscolhido(p.filtro, p.indiceFiltro);
  return true;
}

void AjustaImagemLabel(QWidget *moldura, QLabel *imagem) {
  if (!moldura || !imagem)
    return;
  constexpr int twips = 15; // per pixel at 96 dpi
  imagem->setScaledContents(false);
  const QPixmap pm = imagem->pixmap();
  // A label without a picture keeps its geometry and is left unscaled.
  if (pm.isNull())
    return;
  // The size in logical pixels, the unit of widget geometry: a 200 by 100 pixmap with a device
  // pixel ratio of 2 counts as 100 by 50.
  const QSizeF natural = pm.deviceIndependentSize();
  // The frame's place in the picture's parent, when the two do not share one.
  QRect m = moldura->geometry();
  if (moldura->parentWidget() != imagem->parentWidget() && imagem->parentWidget())
    m.moveTopLeft(imagem->parentWidget()->mapFromGlobal(moldura->mapToGlobal(QPoint(0, 0))));
  // The fit is worked out in twips and brought back to whole pixels by rounding: a width of 1507
  // twips gives 100 pixels.
  const QRect r = CalculaAjusteImagem(QRect(m.x() * twips, m.y() * twips, m.width() * twips, m.height() * twips),
                                      QSize(qRound(natural.width() * twips), qRound(natural.height() * twips)));
  imagem->setGeometry(qRound(r.x() / double(twips)), qRound(r.y() / double(twips)), qRound(r.width() / double(twips)),
                      qRound(r.height() / double(twips)));
  imagem->setScaledContents(true);
}

} // namespace CV2004CommonDlg

namespace CV2004RotinasBase {

namespace {

// The path up to its first occurrence of the extension, in any letter case,
// wherever it stands (a folder's name included).
bool cortaPrimeira(QString &caminho, const QString &extensao, bool escolheu) {
  // "/dados/Mapa.cfs" with ".CFS" becomes "/dados/Mapa". After a cancel the path is empty, nothing
  // is found and the answer is false.
  const qsizetype i = caminho.indexOf(extensao, 0, Qt::CaseInsensitive);
  if (i < 0)
    return false;
  caminho.truncate(i);
  return escolheu;
}

// The save dialog of a definition file of the given extension (upper case).
bool dialogoExportar(QString &caminho, QWidget *dono, QString filtro, const QString &titulo, const QString &extensao) {
  // The filter is taken by value because DialogoGravar writes the chosen pair over it.
  QString tituloFicheiro;
  int indice = 1, opcoes = CV2004CommonDlg::OpcoesHabituais;
  const bool r = CV2004CommonDlg::DialogoGravar(caminho, tituloFicheiro, true, filtro, indice, QString(), titulo,
                                                QStringLiteral("*.") + extensao, dono, opcoes);
  return cortaPrimeira(caminho, QStringLiteral(".") + extensao, r);
}

} // namespace

bool DialogoImportarCFS(QString &caminho, QWidget *dono) {
  // A blank path opens the dialog in the program's folder. After a cancel the path is empty, not
  // that folder.
  if (caminho.trimmed().isEmpty())
    caminho = Sessao::atual().PastaPrograma();
  QString titulo, filtro = QStringLiteral("Configuracao (*.CFS)|*.CFS");
  bool soLeitura = false;
  int indice = 1, opcoes = CV2004CommonDlg::OpcoesHabituais;
  const bool r =
      CV2004CommonDlg::DialogoAbrir(caminho, titulo, true, false, soLeitura, true, filtro, indice, QString(),
                                    QStringLiteral("Importar Configuracao "), QStringLiteral("*.CFS"), dono, opcoes);
  return cortaPrimeira(caminho, QStringLiteral(".CFS"), r);
}

bool DialogoExportarCFS(QString &caminho, QWidget *dono) {
  return dialogoExportar(caminho, dono, QStringLiteral("Formato CFS (*.cfs)| *.CFS"),
                         QStringLiteral("Exportar para CFS "), QStringLiteral("CFS"));
}

bool DialogoExportarGRF(QString &caminho, QWidget *dono) {
  return dialogoExportar(caminho, dono, QStringLiteral("Formato GRF (*.GRF)| *.GRF"),
                         QStringLiteral("Exportar para GRF "), QStringLiteral("GRF"));
}

void CarregaImpressoras(QListWidget *lista) {
  if (!lista)
    return;
  lista->clear();
  const QString defeito = PrinterList::defaultName();
  for (const QString &n : PrinterList::names()) {
    lista->addItem(n);
    // The row just added is the last one, so it is selected by count; when the default printer is
    // not listed, no row is selected here.
    if (n == defeito)
      lista->setCurrentRow(lista->count() - 1);
  }
}

QString ImpressoraValida(const QString &nome) {
  return PrinterList::exists(nome) ? nome : PrinterList::defaultName();
}

QHash<QString, QIcon> &ListaImgGlobal() {
  static QHash<QString, QIcon> lista;
  return lista;
}

void ConfiguraBotoesBarra(QToolBar *barra) {
  if (!barra)
    return;
  const QHash<QString, QIcon> &lista = ListaImgGlobal();
  for (QAction *a : barra->actions()) {
    // Separators, placeholders, check buttons and button groups keep no image.
    if (!a || a->isSeparator() || qobject_cast<QWidgetAction *>(a) || a->isCheckable() || a->actionGroup())
      continue;
    const QString chave = a->objectName();
    if (chave.isEmpty())
      continue;
    auto it = lista.constFind(chave);
    // The exact key is tried first, and the whole list is walked only when it fails. Keys that
    // differ only in case would be picked in the hash's own order.
    if (it == lista.constEnd()) // keys of the image list are not case-sensitive
      for (auto j = lista.constBegin(); j != lista.constEnd(); ++j)
        if (j.key().compare(chave, Qt::CaseInsensitive) == 0) {
          it = j;
          break;
        }
    // An action whose key is missing or has a null icon keeps the icon it had.
    if (it != lista.constEnd() && !it->isNull())
      a->setIcon(*it);
  }
}

} // namespace CV2004RotinasBase
