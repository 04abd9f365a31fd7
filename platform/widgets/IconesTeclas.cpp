/*
 * Turns a toolbar key into a picture, looked up in one fixed table that gives each key a theme
 * name, an Adwaita folder and a style picture. A request is upper-cased, matched against the
 * table, then answered from a cache kept for the life of the process. Only the first request for a
 * key goes through the sources in turn: the desktop theme, the Adwaita files on disk, the
 * application's style. The table is built on first use and is not changed afterwards, while the
 * cache grows by one entry for each key asked for. A QApplication has to exist before a picture is
 * requested.
 */
#include "IconesTeclas.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStyle>

namespace IconesTeclas {

namespace {

// One row of the table. The two names are plain pointers to string literals, so a row owns nothing
// and copies cheaply; they are read as Latin-1 later on, so they should stay plain ASCII.
struct Imagem {
  const char *tema;              // freedesktop icon name
  const char *pasta;             // Adwaita context folder of its symbolic picture
  QStyle::StandardPixmap estilo; // the style's picture when neither theme has it
};

// Gives the one shared table by reference. Icone calls this twice and compares an iterator from
// one call with the end from the other, which holds only because both calls return the same
// object.
const QHash<QString, Imagem> &imagens() {
  // Built once, at the first call. Keys have to be written in capitals, because Icone upper-cases
  // what it is asked for: an entry "Novo" would not be found by any spelling. Keys must also be
  // unique, as a second entry with the same key replaces the first. Several keys may share one
  // picture, as GRAVAR and SAVE do.
  static const QHash<QString, Imagem> h{
      {QStringLiteral("GRAVAR"), {"document-save", "actions", QStyle::SP_DialogSaveButton}},
      {QStringLiteral("ANULAR"), {"edit-undo", "actions", QStyle::SP_DialogResetButton}},
      {QStringLiteral("NOVO"), {"document-new", "actions", QStyle::SP_FileIcon}},
      {QStringLiteral("ELIMINAR"), {"edit-delete", "actions", QStyle::SP_TrashIcon}},
      {QStringLiteral("FICHA"), {"view-paged", "actions", QStyle::SP_FileDialogDetailedView}},
      {QStringLiteral("LISTAR"), {"view-list", "actions", QStyle::SP_FileDialogListView}},
      {QStringLiteral("REFRESCAR"), {"view-refresh", "actions", QStyle::SP_BrowserReload}},
      {QStringLiteral("COLUNAS"), {"view-dual", "actions", QStyle::SP_FileDialogInfoView}},
      {QStringLiteral("AGRUPAR"), {"view-grid", "actions", QStyle::SP_FileDialogNewFolder}},
      {QStringLiteral("PROCURAR"), {"edit-find", "actions", QStyle::SP_FileDialogContentsView}},
      {QStringLiteral("FILTRAR"), {"edit-select-all", "actions", QStyle::SP_FileDialogContentsView}},
      {QStringLiteral("ORDENAR"), {"view-sort-ascending", "actions", QStyle::SP_ArrowUp}},
      {QStringLiteral("OPGRELHA"), {"view-grid", "actions", QStyle::SP_FileDialogDetailedView}},
      {QStringLiteral("PREVIEW"), {"document-print-preview", "actions", QStyle::SP_FileDialogContentsView}},
      {QStringLiteral("IMPRIMIR"), {"document-print", "actions", QStyle::SP_DriveFDIcon}},
      {QStringLiteral("LAYOUT"), {"document-save-as", "actions", QStyle::SP_DialogSaveButton}},
      {QStringLiteral("MOVETOP"), {"go-first", "actions", QStyle::SP_MediaSkipBackward}},
      {QStringLiteral("MOVEPREV"), {"go-previous", "actions", QStyle::SP_ArrowLeft}},
      {QStringLiteral("MOVENEXT"), {"go-next", "actions", QStyle::SP_ArrowRight}},
      {QStringLiteral("MOVEBOTTOM"), {"go-last", "actions", QStyle::SP_MediaSkipForward}},
      {QStringLiteral("EXECUTA"), {"system-run", "actions", QStyle::SP_DialogApplyButton}},
      {QStringLiteral("EXECUTAR"), {"system-run", "actions", QStyle::SP_DialogApplyButton}},
      {QStringLiteral("HELP"), {"help-browser", "legacy", QStyle::SP_DialogHelpButton}},
      {QStringLiteral("AJUDA"), {"help-browser", "legacy", QStyle::SP_DialogHelpButton}},
      {QStringLiteral("SAIR"), {"application-exit", "actions", QStyle::SP_DialogCloseButton}},
      // The SQL editors' larger and smaller text.
      {QStringLiteral("LETRAMAIS"), {"zoom-in", "actions", QStyle::SP_ArrowUp}},
      {QStringLiteral("LETRAMENOS"), {"zoom-out", "actions", QStyle::SP_ArrowDown}},
      // The page designer's keys.
      {QStringLiteral("OPEN"), {"document-open", "actions", QStyle::SP_DialogOpenButton}},
      {QStringLiteral("NEW"), {"document-new", "actions", QStyle::SP_FileIcon}},
      {QStringLiteral("SAVE"), {"document-save", "actions", QStyle::SP_DialogSaveButton}},
      {QStringLiteral("ALLEFT"), {"format-indent-less", "actions", QStyle::SP_ArrowLeft}},
      {QStringLiteral("ALRIGHT"), {"format-indent-more", "actions", QStyle::SP_ArrowRight}},
      {QStringLiteral("ALTOP"), {"go-top", "actions", QStyle::SP_ArrowUp}},
      {QStringLiteral("ALBOTTOM"), {"go-bottom", "actions", QStyle::SP_ArrowDown}},
      {QStringLiteral("SAMEW"), {"object-flip-horizontal", "actions", QStyle::SP_ToolBarHorizontalExtensionButton}},
      {QStringLiteral("SAMEH"), {"object-flip-vertical", "actions", QStyle::SP_ToolBarVerticalExtensionButton}},
      {QStringLiteral("SAMEALL"), {"view-fullscreen", "actions", QStyle::SP_TitleBarMaxButton}},
      {QStringLiteral("REMOVEHOR"), {"go-next", "actions", QStyle::SP_MediaSeekForward}},
      {QStringLiteral("REMOVEVER"), {"go-down", "actions", QStyle::SP_ArrowDown}},
      {QStringLiteral("JUSTL"), {"format-justify-left", "actions", QStyle::SP_FileDialogListView}},
      {QStringLiteral("JUSTC"), {"format-justify-center", "actions", QStyle::SP_FileDialogDetailedView}},
      {QStringLiteral("JUSTR"), {"format-justify-right", "actions", QStyle::SP_FileDialogListView}},
      {QStringLiteral("MAIS"), {"open-menu", "actions", QStyle::SP_TitleBarUnshadeButton}},
      {QStringLiteral("FONTE"), {"font-select", "actions", QStyle::SP_FileDialogInfoView}},
      {QStringLiteral("PROP"), {"document-properties", "actions", QStyle::SP_FileDialogInfoView}},
      {QStringLiteral("EMPRESA"), {"go-home", "actions", QStyle::SP_DirHomeIcon}},
      {QStringLiteral("TOTAL"), {"list-add", "actions", QStyle::SP_ArrowUp}},
      {QStringLiteral("NUMPAG"), {"document-page-setup", "actions", QStyle::SP_FileIcon}},
      {QStringLiteral("TOTPAG"), {"view-continuous", "actions", QStyle::SP_FileDialogContentsView}},
      {QStringLiteral("PAGXDEY"), {"view-dual", "actions", QStyle::SP_FileDialogDetailedView}},
      // The keys of the smaller windows' own toolbars.
      {QStringLiteral("EMAIL"), {"mail-send", "actions", QStyle::SP_DialogApplyButton}},
      {QStringLiteral("SELECCIONAR"), {"object-select", "actions", QStyle::SP_DialogApplyButton}},
      {QStringLiteral("VISUALIZAR"), {"document-print-preview", "actions", QStyle::SP_FileDialogContentsView}},
      {QStringLiteral("GRAFICO"), {"x-office-presentation", "mimetypes", QStyle::SP_FileDialogDetailedView}},
      {QStringLiteral("MENOS"), {"list-remove", "actions", QStyle::SP_TitleBarShadeButton}},
      {QStringLiteral("ZOOM+"), {"zoom-in", "actions", QStyle::SP_ArrowUp}},
      {QStringLiteral("ZOOM-"), {"zoom-out", "actions", QStyle::SP_ArrowDown}},
      {QStringLiteral("FIRSTPAGE"), {"go-first", "actions", QStyle::SP_MediaSkipBackward}},
      {QStringLiteral("PREVIEWPAGE"), {"go-previous", "actions", QStyle::SP_ArrowLeft}},
      {QStringLiteral("NEXTPAGE"), {"go-next", "actions", QStyle::SP_ArrowRight}},
      {QStringLiteral("LASTPAGE"), {"go-last", "actions", QStyle::SP_MediaSkipForward}},
      // The side bars' shared pictures: the lists' groups, the listings and
      // charts, the card's pages and the archived documents.
      {QStringLiteral("CARTAO"), {"x-office-address-book", "mimetypes", QStyle::SP_FileDialogDetailedView}},
      {QStringLiteral("GRUPO"), {"view-grid", "actions", QStyle::SP_FileDialogNewFolder}},
      {QStringLiteral("ABRIR"), {"go-down", "actions", QStyle::SP_ArrowDown}},
      {QStringLiteral("FECHAR"), {"go-up", "actions", QStyle::SP_ArrowUp}},
      {QStringLiteral("VERCFG"), {"document-properties", "actions", QStyle::SP_FileDialogInfoView}},
      {QStringLiteral("VERLST"), {"view-list", "actions", QStyle::SP_FileDialogListView}},
      {QStringLiteral("LSTCFG"), {"document-page-setup", "actions", QStyle::SP_FileDialogDetailedView}},
      {QStringLiteral("VERCMD"), {"system-run", "actions", QStyle::SP_CommandLink}},
      {QStringLiteral("LISTAGEM"), {"x-office-document", "mimetypes", QStyle::SP_FileDialogContentsView}},
      {QStringLiteral("VERGRAF"), {"x-office-presentation", "mimetypes", QStyle::SP_FileDialogDetailedView}},
      {QStringLiteral("GERAL"), {"text-x-generic", "mimetypes", QStyle::SP_FileIcon}},
      {QStringLiteral("OUTROS"), {"view-more", "actions", QStyle::SP_FileDialogInfoView}},
      {QStringLiteral("ANEXO"), {"mail-attachment", "status", QStyle::SP_FileLinkIcon}},
      {QStringLiteral("DATA"), {"x-office-calendar", "mimetypes", QStyle::SP_FileDialogDetailedView}},
      {QStringLiteral("SIMDOC"), {"emblem-documents", "emblems", QStyle::SP_DirOpenIcon}},
      {QStringLiteral("NAODOC"), {"folder", "places", QStyle::SP_DirClosedIcon}},
      // The document archive's side-bar items.
      {QStringLiteral("DOCVERSAO"), {"document-open-recent", "actions", QStyle::SP_FileDialogBack}},
      {QStringLiteral("DOCANEXO"), {"mail-attachment", "status", QStyle::SP_FileLinkIcon}},
      {QStringLiteral("DOCATALHO"), {"insert-link", "actions", QStyle::SP_FileLinkIcon}},
      // The PDF viewers' keys.
      {QStringLiteral("REFRESH"), {"view-refresh", "actions", QStyle::SP_BrowserReload}},
      {QStringLiteral("PRINT"), {"document-print", "actions", QStyle::SP_DriveFDIcon}},
      {QStringLiteral("RODAR"), {"object-rotate-right", "actions", QStyle::SP_BrowserReload}},
      {QStringLiteral("ZWIDTH"), {"zoom-fit-best", "actions", QStyle::SP_ToolBarHorizontalExtensionButton}},
      {QStringLiteral("ZFIT"), {"view-fullscreen", "actions", QStyle::SP_TitleBarMaxButton}},
      {QStringLiteral("Z100"), {"zoom-original", "actions", QStyle::SP_FileDialogContentsView}},
      {QStringLiteral("Z+"), {"zoom-in", "actions", QStyle::SP_ArrowUp}},
      {QStringLiteral("Z-"), {"zoom-out", "actions", QStyle::SP_ArrowDown}},
      {QStringLiteral("TOP"), {"go-first", "actions", QStyle::SP_MediaSkipBackward}},
      {QStringLiteral("UP"), {"go-previous", "actions", QStyle::SP_ArrowLeft}},
      {QStringLiteral("DOWN"), {"go-next", "actions", QStyle::SP_ArrowRight}},
      {QStringLiteral("BOTTOM"), {"go-last", "actions", QStyle::SP_MediaSkipForward}},
      {QStringLiteral("EXIT"), {"application-exit", "actions", QStyle::SP_DialogCloseButton}},
      {QStringLiteral("MTOP"), {"go-top", "actions", QStyle::SP_ArrowUp}},
      {QStringLiteral("MUP"), {"go-up", "actions", QStyle::SP_ArrowUp}},
      {QStringLiteral("MDOWN"), {"go-down", "actions", QStyle::SP_ArrowDown}},
      {QStringLiteral("MBOTTOM"), {"go-bottom", "actions", QStyle::SP_ArrowDown}},
      {QStringLiteral("MLEFT"), {"pan-start", "ui", QStyle::SP_ArrowLeft}},
      {QStringLiteral("MRIGHT"), {"pan-end", "ui", QStyle::SP_ArrowRight}},
      {QStringLiteral("VERDOC"), {"document-print-preview", "actions", QStyle::SP_FileDialogContentsView}},
  };
  return h;
}

// Adwaita keeps its plain pictures as "<name>-symbolic.symbolic.png" under
// "<size>/<context>/" (the legacy context holds full-colour ones as "<name>.png").
QIcon adwaita(const Imagem &im) {
  static const QString raiz = QStringLiteral("/usr/share/icons/Adwaita");
  QIcon icone;
  // Each size found is added to the same icon, so Qt can pick the closest one when it paints. A
  // size whose folder or file is absent is skipped and the others still count.
  for (int lado : {16, 24, 32, 48}) {
    // The number fills both places marked %2. For "document-save" in "actions" at 32 the folder is
    // "/usr/share/icons/Adwaita/32x32/actions/"; the slash at its end lets the file name be
    // appended directly.
    const QString pasta = QStringLiteral("%1/%2x%2/%3/").arg(raiz).arg(lado).arg(QLatin1String(im.pasta));
    // The symbolic name comes first and so wins where a folder holds both. For "help-browser" in
    // "legacy" the names tried are "help-browser-symbolic.symbolic.png" and then
    // "help-browser.png".
    for (const QString &nome : {QLatin1String(im.tema) + QStringLiteral("-symbolic.symbolic.png"),
                                QLatin1String(im.tema) + QStringLiteral(".png")}) {
      // The test comes before addFile so that an absent file leaves the icon null instead of
      // registering a path that cannot be loaded.
      if (QFileInfo::exists(pasta + nome)) {
        icone.addFile(pasta + nome, QSize(lado, lado));
        // One file per size is enough; without this the coloured picture would be added beside the
        // symbolic one at the same size.
        break;
      }
    }
  }
  return icone;
}

} // namespace

// Takes the keys from the table itself, so a new row shows up here with no other change. It lists
// keys and loads no picture.
QStringList Chaves() {
  QStringList k = imagens().keys();
  // A QHash has no fixed order, so the sort is what makes the list the same at each run. It goes
  // by character code, with signs before digits and digits before letters: "Z+", "Z-", "Z100",
  // "ZFIT".
  k.sort();
  return k;
}

// Finds the key in any mix of capitals, so "novo" and "NOVO" give the same picture. An unknown or
// empty key returns a null icon before the cache is touched, so callers can pass a key without
// checking it first.
QIcon Icone(const QString &chave) {
  const auto it = imagens().constFind(chave.toUpper());
  if (it == imagens().constEnd())
    return {};
  // Pictures already found, by the table's own spelling of the key. It has no lock, so calls
  // belong on the GUI thread. An entry is not removed or looked for again: the source chosen at
  // the first request stays chosen until the program ends, even if files are installed meanwhile.
  static QHash<QString, QIcon> feitos;
  // The lookup uses it.key() and not the caller's text, so requests that differ only in capitals
  // share one entry.
  if (auto f = feitos.constFind(it.key()); f != feitos.constEnd())
    return *f;
  // A null icon here means that the theme lacks the name, and each step below runs only while the
  // icon is still null. The order therefore sets the preference, and the disk is searched only for
  // names the theme does not have.
  QIcon icone = QIcon::fromTheme(QLatin1String(it->tema));
  if (icone.isNull())
    icone = adwaita(*it);
  // The last resort reads no theme name: it asks the running style, which is why the application
  // object must already exist.
  if (icone.isNull())
    icone = QApplication::style()->standardIcon(it->estilo);
  // Stored whichever source answered, so the theme lookup and the file checks, up to eight for a
  // key, happen once. QIcon shares its data, so the copy returned below is cheap.
  feitos.insert(it.key(), icone);
  return icone;
}

} // namespace IconesTeclas
