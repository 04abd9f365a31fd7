#pragma once
// The look of a window as a new user meets it on a 1 024 x 768 screen: every
// caption (label, key, check box, tab, frame title, column header), every
// value of a read-only box and every cell of the first rows of a grid fits
// the room it gets, no frame around them cuts them off, a card shows whole
// without scrolling, the window fits the screen and holds its contents (none
// left outside it where no scroll area shows them), no label or box lies over
// another, a grid shows five rows at the least when its window could give it
// the room, and nothing shown is in English. verifica() names the window and
// the control of each fault, so a failure says where to look.
#include "platform/widgets/CaixaData.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

namespace aspecto {

inline constexpr int LarguraEcra = 1024;
inline constexpr int AlturaEcra = 768;

// English words a user must not meet as whole words (any case). "OK" is the
// program's own caption on many dialogs and stays allowed.
inline const QRegularExpression &palavrasInglesas() {
  static const QRegularExpression re(
      QStringLiteral("\\b(cancel|apply|close|open|save|file|name|yes|delete|error|warning|unable|failed|could|"
                     "cannot|not|the|and|of|with|from|connection|refused|database|server|password|user|print|help|"
                     "reset|discard|abort|retry|ignore|search|unknown|please|driver|select|filter|column|row|"
                     "loading|untitled|directory|look in|files of type)\\b"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  return re;
}

// Captions the program keeps as they have always been, although the word is
// English: the "Cancel" key of these dialogs, and the place where a
// connection failure quotes the database library's own words after the
// program's Portuguese reason; the countries' class of the Balanço Social
// "Africano-Ling.OF.Portuguesa", where "OF" stands for "oficial"; the SQL
// console's caption, which names the connection's items as the connection
// string writes them, its two run keys named after the statements they run,
// and the statements the user writes there.
struct Permitido {
  const char *janela, *controlo, *palavra;
};
inline const QList<Permitido> &permitidos() {
  static const QList<Permitido> p = {
      {"frm2004EditModDoc", "CancelButton", "Cancel"},
      {"frmDelRecibos", "CancelButton", "Cancel"},
      {"frmImportarIRS", "CancelButton", "Cancel"},
      {"frmImportarIRS2S", "CancelButton", "Cancel"},
      {"frmImportaFolha", "CancelButton", "Cancel"},
      {"frmAnoAbt", "CancelButton", "Cancel"},
      {"frm2004Posto", "CancelButton", "Cancel"},
      {"frmInsCadastro", "CancelButton", "Cancel"},
      {"frmFazReclass", "CancelButton", "Cancel"},
      {"frmCfgFCT", "CancelButton", "Cancel"},
      {"frmSelAtalho", "CancelButton", "Cancel"},
      {"frm2004TabExp", "CancelButton", "Cancel"},
      {"frm2004TabImp", "CancelButton", "Cancel"},
      // A failed connection shows the database library's own description, as it came.
      {"frm2004ODBC", "lblErro", "*"},
      {"frm2004ODBC", "lblResultado", "*"},
      {"frmTabPaises", "EcrList_1", "OF"},
      {"frm2004Directo", "frm2004Directo", "SERVER"},
      {"frm2004Directo", "frm2004Directo", "DATABASE"},
      {"frm2004Directo", "BtSelect", "SELECT"},
      {"frm2004Directo", "BtExecute", "EXECUTE"},
      {"frm2004Directo", "Combo1", "*"},
      {"frm2004Directo", "TxtSQL", "*"},
      // The listing SQL editors offer the words of SQL and of the command tokens as they are typed.
      {"frm2004ListaEscSQL", "ListaCmds_0", "*"},
      {"frm2004ListaEscSQL", "ListaCmds_1", "*"},
      {"frm2004ListaEscSQL", "btSel", "SELECT"},
      {"frm2004ListaCmd", "ListaCmds", "*"},
      {"frm2004ListaEscSQL", "CancelButton", "Cancel"},
      {"frm08GrafSQL", "ListaCmds_0", "*"},
      {"frm08GrafSQL", "ListaCmds_1", "*"},
      {"frm08GrafSQL", "btSel", "SELECT"},
      {"frm08GrafSQL", "CancelButton", "Cancel"},
      {"frm08GrafImport", "CancelButton", "Cancel"},
      {"frm2004ListaCmd", "CancelButton", "Cancel"},
      {"frm2004ListaImport", "CancelButton", "Cancel"},
      {"frm2004ListaPackExp", "CancelButton", "Cancel"},
      {"frm2004ListaPackImp", "CancelButton", "Cancel"},
      {"frm2004ListaTxt", "CancelButton", "Cancel"},
      // The command checker lists the words of SQL and its own buttons as the print models name them.
      {"frm2004EditCmd", "CancelButton", "Cancel"},
      // The barcode options of the page designer keep the names of their symbologies' options.
      {"frm2004ListaEditNew", "ecrFlag_0", "User"},
      // A user screen's list names the column of the last change's user "User", as the rule list does.
      {"frm06BaseCfg", "", "User"},
      // The work schedules' list heads the column of the last change's user "User", as its window always did.
      {"frmTabHorario", "", "User"},
      // The pay codes' list heads the column of the last change's user "User", as its window always did.
      {"frmFichaRem", "", "User"},
  };
  return p;
}

// Cards known to need more room than 1 024 x 768 gives them, until their
// layout is redone: the one place where their faults are let through, each
// with what is left to do. Matched on the window's class and the fault's text.
struct Conhecida {
  const char *janela, *falta, *porque;
};
inline const QList<Conhecida> &conhecidas() {
  static const QList<Conhecida> c = {};
  return c;
}

inline bool conhecida(const QString &falta) {
  for (const Conhecida &c : conhecidas())
    if (falta.startsWith(QLatin1String(c.janela) + QLatin1Char(' ')) && falta.contains(QLatin1String(c.falta)))
      return true;
  return false;
}

inline bool permitido(const QString &janela, const QString &controlo, const QString &palavra) {
  for (const Permitido &p : permitidos())
    if (janela == QLatin1String(p.janela) && controlo == QLatin1String(p.controlo) &&
        (QLatin1String(p.palavra) == QLatin1String("*") || palavra.compare(QLatin1String(p.palavra)) == 0))
      return true;
  return false;
}

// A caption as shown: no mnemonic "&" (a doubled one shows one), no markup.
inline QString textoVisivel(QString t) {
  if (Qt::mightBeRichText(t)) {
    QTextDocument d;
    d.setHtml(t);
    t = d.toPlainText();
  }
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t;
}

inline int larguraTexto(const QFontMetrics &fm, const QString &texto) {
  int l = 0;
  for (const QString &linha : texto.split(QLatin1Char('\n')))
    l = qMax(l, fm.horizontalAdvance(linha));
  return l;
}

class Verificacao {
public:
  Verificacao(QWidget *janela, QString nome) : m_janela(janela), m_nome(std::move(nome)) {}

  QStringList faltas() {
    if (!m_janela)
      return {m_nome + QStringLiteral(": a janela não abriu")};
    tamanho();
    if (visivel(m_janela))
      ingles(m_janela, m_janela->windowTitle());
    for (QWidget *w : m_janela->findChildren<QWidget *>()) {
      if (!visivel(w) || w->width() <= 0 || w->height() <= 0)
        continue;
      if (auto *l = qobject_cast<QLabel *>(w))
        rotulo(l);
      else if (auto *b = qobject_cast<QAbstractButton *>(w))
        botao(b);
      else if (auto *g = qobject_cast<QGroupBox *>(w))
        moldura(g);
      else if (auto *t = qobject_cast<QTabBar *>(w))
        pastas(t);
      else if (auto *h = qobject_cast<QHeaderView *>(w))
        cabecalho(h);
      else if (auto *v = qobject_cast<QAbstractItemView *>(w);
               v && (qobject_cast<QTableView *>(w) || qobject_cast<QTreeView *>(w))) {
        celulas(v);
        linhasVisiveis(v);
      } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        for (int i = 0; i < c->count(); ++i)
          ingles(c, c->itemText(i));
      } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        ingles(e, e->placeholderText());
        caixa(e);
      } else if (auto *a = qobject_cast<QScrollArea *>(w)) {
        deslocamento(a);
      } else if (auto *d = qobject_cast<QDateEdit *>(w)) {
        formaData(d);
      }
      if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w))
        recorte(w);
      if (!w->toolTip().isEmpty())
        ingles(w, w->toolTip());
    }
    fora();
    sobrepostos();
    return m_faltas;
  }

private:
  bool visivel(QWidget *w) const {
    return w == m_janela ? m_janela->isVisible() : (m_janela->isVisible() && w->isVisibleTo(m_janela));
  }
  QString nome(const QObject *o) const {
    QString n = o->objectName();
    if (n.isEmpty() && o->parent())
      n = o->parent()->objectName() + QStringLiteral("/") + QString::fromLatin1(o->metaObject()->className());
    return n;
  }
  void falta(const QObject *o, const QString &texto) {
    m_faltas << QStringLiteral("%1 / %2: %3").arg(m_nome, nome(o), texto);
  }

  // The window, or its frame in the main window's area, within the screen.
  void tamanho() {
    QWidget *janela = m_janela;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_janela->parentWidget()))
      janela = sub;
    const QSize s = janela->size();
    if (s.width() > LarguraEcra || s.height() > AlturaEcra)
      falta(m_janela, QStringLiteral("a janela mede %1 x %2, maior do que o ecrã de %3 x %4")
                          .arg(s.width())
                          .arg(s.height())
                          .arg(LarguraEcra)
                          .arg(AlturaEcra));
    const QSize m = janela->minimumSizeHint().expandedTo(janela->minimumSize());
    if (m.width() > LarguraEcra || m.height() > AlturaEcra)
      falta(m_janela, QStringLiteral("a janela não pode ser menor do que %1 x %2").arg(m.width()).arg(m.height()));
    // A frame of the main window's area lies whole inside the area.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(janela); sub && sub->mdiArea() && !sub->isMaximized()) {
      const QRect area = sub->mdiArea()->viewport()->rect();
      if (!area.contains(sub->geometry()))
        falta(m_janela, QStringLiteral("a moldura (%1, %2, %3 x %4) sai da área da janela principal de %5 x %6")
                            .arg(sub->x())
                            .arg(sub->y())
                            .arg(sub->width())
                            .arg(sub->height())
                            .arg(area.width())
                            .arg(area.height()));
    }
  }

  // The room the window's frame could take: the main window's area for one
  // of its frames, the screen for a window of its own.
  QSize espacoDisponivel() const {
    QWidget *janela = m_janela;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_janela->parentWidget())) {
      if (sub->isMaximized() || !sub->mdiArea())
        return sub->size();
      return sub->mdiArea()->viewport()->size();
    }
    if (janela->isMaximized() || janela->isFullScreen())
      return janela->size();
    return {LarguraEcra, AlturaEcra};
  }
  QSize tamanhoMoldura() const {
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_janela->parentWidget()))
      return sub->size();
    return m_janela->frameGeometry().size();
  }

  // Whether the widget is drawn inside a scroll area's (or a grid's) frame
  // below the window, or in a window of its own.
  bool dentroDeDeslocamento(const QWidget *w) const {
    for (const QWidget *p = w->parentWidget(); p && p != m_janela; p = p->parentWidget())
      if (qobject_cast<const QAbstractScrollArea *>(p) || p->isWindow())
        return true;
    return w->isWindow();
  }

  // Where the widget shows, in the window's coordinates, clipped by every
  // frame around it.
  QRect areaVisivel(const QWidget *w, QRect r) const {
    for (const QWidget *p = w; p && p != m_janela; p = p->parentWidget()) {
      const QWidget *pai = p->parentWidget();
      if (!pai)
        break;
      r.translate(p->pos());
      r &= pai->rect();
    }
    return r;
  }

  // Contents outside the window: a part of it laid past its edges, where no
  // scroll area lets the clerk reach it (a window smaller than its form).
  // Only the outermost part so placed is named.
  void fora() {
    if (!visivel(m_janela))
      return;
    const QRect janela = m_janela->rect().adjusted(-1, -1, 1, 1);
    QSet<const QWidget *> postos;
    for (QWidget *w : m_janela->findChildren<QWidget *>()) {
      if (!visivel(w) || w->width() <= 0 || w->height() <= 0 || dentroDeDeslocamento(w))
        continue;
      bool paiFora = false;
      for (const QWidget *p = w->parentWidget(); p && p != m_janela; p = p->parentWidget())
        paiFora = paiFora || postos.contains(p);
      if (paiFora)
        continue;
      const QRect r(w->mapTo(m_janela, QPoint(0, 0)), w->size());
      if (janela.contains(r))
        continue;
      postos.insert(w);
      falta(w, QStringLiteral("fica fora da janela (%1, %2, %3 x %4 numa janela de %5 x %6)")
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(m_janela->width())
                   .arg(m_janela->height()));
    }
  }

  // What a label or a box draws, in its own coordinates: a label its text
  // as aligned, a check or option box its mark and caption, the others their
  // whole frame. Empty for what draws nothing.
  static QRect desenho(const QWidget *w) {
    if (auto *l = qobject_cast<const QLabel *>(w)) {
      if (l->text().trimmed().isEmpty() || !l->pixmap().isNull())
        return {};
      const QRect dentro = l->contentsRect();
      const int bandeiras = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
      QSize t = l->fontMetrics().boundingRect(dentro, bandeiras, textoVisivel(l->text())).size();
      t = t.boundedTo(dentro.size());
      return QStyle::alignedRect(l->layoutDirection(), l->alignment(), t, dentro);
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
      const QSize s = w->sizeHint().boundedTo(w->size());
      return QStyle::alignedRect(w->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, s, w->rect());
    }
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QAbstractSpinBox *>(w) ||
        qobject_cast<const QComboBox *>(w) || qobject_cast<const QTextEdit *>(w) ||
        qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QGroupBox *>(w) ||
        qobject_cast<const QTabBar *>(w) || qobject_cast<const QAbstractItemView *>(w))
      return w->rect();
    if (qobject_cast<const QLineEdit *>(w) && !qobject_cast<const QComboBox *>(w->parentWidget()) &&
        !qobject_cast<const QAbstractSpinBox *>(w->parentWidget()))
      return w->rect();
    return {};
  }

  // A label or a box that lies over another (a number running into the next
  // caption): what each draws, where it shows, shares more than a pixel.
  void sobrepostos() {
    if (!visivel(m_janela))
      return;
    struct Peca {
      QWidget *w;
      QRect r;
    };
    QList<Peca> pecas;
    for (QWidget *w : m_janela->findChildren<QWidget *>()) {
      if (!visivel(w) || w->width() <= 0 || w->height() <= 0)
        continue;
      bool emGrelha = false;
      for (const QWidget *p = w->parentWidget(); p && p != m_janela; p = p->parentWidget())
        emGrelha = emGrelha || qobject_cast<const QAbstractItemView *>(p) || p->isWindow();
      if (emGrelha || w->isWindow())
        continue;
      const QRect d = desenho(w);
      if (d.isEmpty())
        continue;
      const QRect r = areaVisivel(w, d);
      if (r.width() > 1 && r.height() > 1)
        pecas.push_back({w, r});
    }
    for (int i = 0; i < pecas.size(); ++i)
      for (int j = i + 1; j < pecas.size(); ++j) {
        const Peca &a = pecas.at(i), &b = pecas.at(j);
        if (a.w->isAncestorOf(b.w) || b.w->isAncestorOf(a.w))
          continue;
        const QRect comum = a.r & b.r;
        if (comum.width() > 1 && comum.height() > 1)
          falta(a.w, QStringLiteral("sobrepõe-se a %1 (%2 x %3 px em comum)")
                         .arg(nome(b.w))
                         .arg(comum.width())
                         .arg(comum.height()));
      }
  }

  // A grid that shows fewer than five rows of those it has, while its window
  // has room left to grow into.
  void linhasVisiveis(QAbstractItemView *v) {
    QAbstractItemModel *m = v->model();
    if (!m || m->rowCount() < 2)
      return;
    int coluna = 0;
    while (coluna < m->columnCount() && v->visualRect(m->index(0, coluna)).height() <= 0)
      ++coluna;
    const int altura = coluna < m->columnCount() ? v->visualRect(m->index(0, coluna)).height() : 0;
    if (altura <= 0)
      return;
    const int vistas = v->viewport()->height() / altura;
    const int precisa = qMin(m->rowCount(), 5);
    if (vistas >= precisa)
      return;
    const QSize tem = tamanhoMoldura(), espaco = espacoDisponivel();
    if (tem.height() >= espaco.height())
      return;
    falta(v, QStringLiteral("a grelha mostra %1 das suas %2 linhas, e a janela (%3 px de altura) podia ter %4")
                 .arg(vistas)
                 .arg(m->rowCount())
                 .arg(tem.height())
                 .arg(espaco.height()));
  }

  void rotulo(QLabel *l) {
    if (l->text().trimmed().isEmpty() || !l->pixmap().isNull())
      return;
    const QString texto = textoVisivel(l->text());
    ingles(l, texto);
    // A path shortened on purpose, whole in its tip.
    if (l->property("encurtaTexto").toBool())
      return;
    if (l->wordWrap()) {
      const int precisa = l->heightForWidth(l->width());
      if (precisa > l->height() + 1)
        falta(l, QStringLiteral("\"%1\" precisa de %2 px de altura e tem %3").arg(texto).arg(precisa).arg(l->height()));
      return;
    }
    const int precisa = l->sizeHint().width();
    if (precisa > l->width() + 1)
      falta(l, QStringLiteral("\"%1\" precisa de %2 px e tem %3").arg(texto).arg(precisa).arg(l->width()));
    const int altura = l->sizeHint().height();
    if (altura > l->height() + 1)
      falta(l, QStringLiteral("\"%1\" precisa de %2 px de altura e tem %3").arg(texto).arg(altura).arg(l->height()));
  }

  void botao(QAbstractButton *b) {
    const QString texto = textoVisivel(b->text());
    if (auto *t = qobject_cast<QToolButton *>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
      return; // the tip speaks for it, checked below
    if (texto.trimmed().isEmpty())
      return;
    ingles(b, texto);
    int precisa = 0;
    if (qobject_cast<QPushButton *>(b)) {
      // The text and the icon inside the frame the style draws (Qt keeps a
      // key's text to the rectangle within it).
      precisa =
          larguraTexto(b->fontMetrics(), texto) + 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
      if (!b->icon().isNull())
        precisa += b->iconSize().width() + 4;
    } else {
      precisa = b->sizeHint().width();
    }
    if (precisa > b->width() + 1)
      falta(b, QStringLiteral("\"%1\" precisa de %2 px e tem %3").arg(texto).arg(precisa).arg(b->width()));
  }

  // A value shown in a box that cannot be typed into is read whole there
  // ("00,00" for "1.300,00" is a wrong amount to the clerk), however long:
  // the clerk cannot scroll it, so a long one is given its room or shown
  // shortened ("…") with the whole in its tip.
  void caixa(QLineEdit *e) {
    if (!e->isReadOnly() && e->isEnabled())
      return;
    const QString texto = e->displayText();
    if (texto.trimmed().isEmpty())
      return;
    QStyleOptionFrame o;
    o.initFrom(e);
    o.rect = e->rect();
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QMargins m = e->textMargins();
    // The line edit keeps two pixels each side of its text.
    const int tem = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).width() - m.left() - m.right() - 4;
    const int precisa = e->fontMetrics().horizontalAdvance(texto);
    if (precisa > tem)
      falta(e, QStringLiteral("o valor \"%1\" precisa de %2 px e tem %3").arg(texto).arg(precisa).arg(tem));
  }

  // A card that must be scrolled to be read, at the screen's size: its page
  // needs more room than the frame has without scroll bars.
  void deslocamento(QScrollArea *a) {
    QWidget *pagina = a->widget();
    if (!pagina)
      return;
    const QSize tem = a->maximumViewportSize();
    QSize precisa = pagina->minimumSizeHint().expandedTo(pagina->minimumSize());
    if (pagina->hasHeightForWidth())
      precisa.setHeight(qMax(precisa.height(), pagina->heightForWidth(tem.width())));
    const bool lado = precisa.width() > tem.width(), baixo = precisa.height() > tem.height();
    if (lado || baixo)
      falta(a, QStringLiteral("a ficha só se lê com deslocamento %1 (precisa de %2 x %3 px e tem %4 x %5)")
                   .arg(lado && baixo ? QStringLiteral("nos dois sentidos")
                                      : (lado ? QStringLiteral("lateral") : QStringLiteral("vertical")))
                   .arg(precisa.width())
                   .arg(precisa.height())
                   .arg(tem.width())
                   .arg(tem.height()));
  }

  // A control that a frame around it (a scrolled card, a panel too narrow)
  // shows only in part: "ento Base" for "Vencimento Base".
  void recorte(QWidget *w) {
    QRect visto = w->rect();
    const QWidget *corta = nullptr;
    for (QWidget *p = w; p && p != m_janela; p = p->parentWidget()) {
      QWidget *pai = p->parentWidget();
      if (!pai)
        break;
      visto.translate(p->pos());
      const QRect antes = visto;
      visto &= pai->rect();
      if (!corta && visto != antes)
        corta = pai;
    }
    if (visto.width() + 1 < w->width() || visto.height() + 1 < w->height())
      falta(w, QStringLiteral("só %1 x %2 de %3 x %4 px ficam à vista (cortado por %5)")
                   .arg(qMax(0, visto.width()))
                   .arg(qMax(0, visto.height()))
                   .arg(w->width())
                   .arg(w->height())
                   .arg(corta ? nome(corta) : QString()));
  }

  void moldura(QGroupBox *g) {
    if (g->title().isEmpty())
      return;
    const QString texto = textoVisivel(g->title());
    ingles(g, texto);
    QFont f = g->font();
    const int precisa = QFontMetrics(f).horizontalAdvance(texto) + 16 + (g->isCheckable() ? 20 : 0);
    if (precisa > g->width())
      falta(g, QStringLiteral("o título \"%1\" precisa de %2 px e tem %3").arg(texto).arg(precisa).arg(g->width()));
  }

  void pastas(QTabBar *t) {
    const int espaco = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
    for (int i = 0; i < t->count(); ++i) {
      if (!t->isTabVisible(i))
        continue;
      const QString texto = textoVisivel(t->tabText(i));
      ingles(t, texto);
      const QRect r = t->tabRect(i);
      const int precisa = t->fontMetrics().horizontalAdvance(texto) + espaco;
      if (precisa > r.width() + 1)
        falta(t, QStringLiteral("a pasta \"%1\" precisa de %2 px e tem %3").arg(texto).arg(precisa).arg(r.width()));
      if (r.right() > t->width() || r.left() < 0)
        falta(t, QStringLiteral("a pasta \"%1\" fica fora da vista").arg(texto));
    }
  }

  void cabecalho(QHeaderView *h) {
    if (h->orientation() != Qt::Horizontal || !h->model())
      return;
    const int margem = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
      if (h->isSectionHidden(i) || h->sectionSize(i) <= 0)
        continue;
      const QString texto = h->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
      if (texto.trimmed().isEmpty())
        continue;
      ingles(h, texto);
      QFont f = h->font();
      const QVariant fonte = h->model()->headerData(i, Qt::Horizontal, Qt::FontRole);
      if (fonte.canConvert<QFont>())
        f = fonte.value<QFont>();
      const int precisa = larguraTexto(QFontMetrics(f), texto) + margem;
      if (precisa > h->sectionSize(i))
        falta(h, QStringLiteral("o cabeçalho \"%1\" precisa de %2 px e tem %3")
                     .arg(texto)
                     .arg(precisa)
                     .arg(h->sectionSize(i)));
    }
  }

  // The cells of the rows in view (tables and the grid's tree): what a cell
  // shows fits the room its column gives it.
  void celulas(QAbstractItemView *v) {
    QAbstractItemModel *m = v->model();
    if (!m)
      return;
    const int margem = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
    const QRect vista = v->viewport()->rect();
    const int linhas = qMin(m->rowCount(), 40);
    for (int r = 0; r < linhas; ++r) {
      for (int c = 0; c < m->columnCount(); ++c) {
        const QModelIndex i = m->index(r, c);
        const QRect celula = v->visualRect(i);
        if (celula.width() <= 0 || !vista.intersects(celula))
          continue;
        if (auto *t = qobject_cast<QTableView *>(v); t && t->columnSpan(r, c) > 1)
          continue;
        if (auto *t = qobject_cast<QTreeView *>(v); t && t->isFirstColumnSpanned(r, QModelIndex()))
          continue;
        const QString texto = i.data(Qt::DisplayRole).toString();
        if (texto.trimmed().isEmpty())
          continue;
        ingles(v, texto);
        // A long free text (a name, a description, notes) is read on the
        // card or in its tip; the short ones (numbers, dates, codes, list
        // values, states) show whole, as the grids widen their columns for
        // them.
        if (texto.size() > 16)
          continue;
        QFont f = v->font();
        const QVariant fonte = i.data(Qt::FontRole);
        if (fonte.canConvert<QFont>())
          f = fonte.value<QFont>();
        const int precisa = larguraTexto(QFontMetrics(f), texto) + margem;
        if (precisa > celula.width())
          falta(v, QStringLiteral("a célula \"%1\" (linha %2, coluna \"%3\") precisa de %4 px e tem %5")
                       .arg(texto)
                       .arg(r + 1)
                       .arg(m->headerData(c, Qt::Horizontal).toString())
                       .arg(precisa)
                       .arg(celula.width()));
      }
    }
  }

  // A box of a whole day shows it in the program's one form, 30-01-2026, and
  // is the program's one date box.
  void formaData(QDateEdit *d) {
    const QDateTimeEdit::Sections dia =
        QDateTimeEdit::DaySection | QDateTimeEdit::MonthSection | QDateTimeEdit::YearSection;
    if ((d->displayedSections() & QDateTimeEdit::TimeSections_Mask) || (d->displayedSections() & dia) != dia)
      return;
    if (d->displayFormat() != QLatin1String("dd-MM-yyyy"))
      falta(d, QStringLiteral("a data mostra-se como \"%1\" (%2), não como 30-01-2026")
                   .arg(d->displayFormat(), QDate(2026, 1, 30).toString(d->displayFormat())));
    // One editor of a day for the program: what is typed into any of them
    // is read and refused alike.
    if (!qobject_cast<CaixaData *>(d))
      falta(d, QStringLiteral("a caixa de data não é a caixa de datas do programa"));
  }

  void ingles(const QObject *o, const QString &texto) {
    if (texto.isEmpty())
      return;
    auto it = palavrasInglesas().globalMatch(textoVisivel(texto));
    while (it.hasNext()) {
      const QString palavra = it.next().captured(1);
      if (!permitido(m_janela->objectName(), o->objectName(), palavra))
        falta(o, QStringLiteral("texto em inglês (\"%1\") em \"%2\"").arg(palavra, texto));
    }
  }

  QWidget *m_janela;
  QString m_nome;
  QStringList m_faltas;
};

inline QStringList verifica(QWidget *janela, const QString &nome) {
  // A window that has just grown to its card lays its pages out again, and a
  // scroll area hides the bar its range no longer needs only through a queued
  // call after that pass: measure what the clerk sees once that has settled.
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
  QStringList r;
  for (const QString &f : Verificacao(janela, nome).faltas())
    if (!conhecida(f))
      r << f;
  return r;
}

} // namespace aspecto
