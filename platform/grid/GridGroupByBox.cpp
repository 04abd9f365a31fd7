/*
 * Turns clicks on its chips and dropped columns into signals and keeps no levels of its own: what
 * it shows changes only through setEntries() and setHint(). setEntries() throws the old chips away
 * and makes new ones, each tied to its position in the list. A drag is let in by its MIME type
 * alone, and its key is read at the drop.
 */
#include "GridGroupByBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QToolButton>

const char *GridGroupByBox::MimeType = "application/x-qv-grid-column";

GridGroupByBox::GridGroupByBox(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("GroupByBox"));
  setFrameShape(QFrame::StyledPanel);
  setAcceptDrops(true);
  layout_ = new QHBoxLayout(this);
  layout_->setContentsMargins(4, 2, 4, 2);
  hint_ = new QLabel(QStringLiteral("Arraste para este local a coluna pela qual pretende agrupar a informação."), this);
  hint_->setEnabled(false);
  layout_->addWidget(hint_);
  layout_->addStretch(1);
}

void GridGroupByBox::setHint(const QString &text) {
  hint_->setText(text);
}

QString GridGroupByBox::hint() const {
  return hint_->text();
}

void GridGroupByBox::setEntries(const QVector<Entry> &entries) {
  qDeleteAll(chips_);
  chips_.clear();
  hint_->setVisible(entries.isEmpty());
  for (int i = 0; i < entries.size(); ++i) {
    auto *chip = new QWidget(this);
    auto *h = new QHBoxLayout(chip);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto *b = new QToolButton(chip);
    b->setObjectName(QStringLiteral("Grupo_%1").arg(i));
    b->setText(entries.at(i).caption + (entries.at(i).order < 0 ? QStringLiteral(" ▼") : QStringLiteral(" ▲")));
    b->setToolTip(QStringLiteral("Inverter a ordem do grupo"));
    auto *x = new QToolButton(chip);
    x->setObjectName(QStringLiteral("RemoverGrupo_%1").arg(i));
    x->setText(QStringLiteral("×"));
    x->setToolTip(QStringLiteral("Remover o grupo"));
    h->addWidget(b);
    h->addWidget(x);
    // The position is captured by value and would go stale if a chip outlived its list, so the
    // chips are rebuilt whole and not patched.
    connect(b, &QToolButton::clicked, this, [this, i] { emit orderToggled(i); });
    connect(x, &QToolButton::clicked, this, [this, i] { emit levelRemoved(i); });
    // The last layout item is the stretch, so a chip goes in just before it: with hint and stretch
    // alone count() is 2 and the first chip lands at 1.
    layout_->insertWidget(layout_->count() - 1, chip);
    chips_.append(chip);
  }
}

void GridGroupByBox::dragEnterEvent(QDragEnterEvent *e) {
  if (e->mimeData()->hasFormat(QString::fromLatin1(MimeType)))
    e->acceptProposedAction();
}

void GridGroupByBox::dropEvent(QDropEvent *e) {
  const QByteArray key = e->mimeData()->data(QString::fromLatin1(MimeType));
  // Without a key the drop stays unaccepted and no signal goes out.
  if (key.isEmpty())
    return;
  e->acceptProposedAction();
  emit columnDropped(QString::fromUtf8(key));
}
