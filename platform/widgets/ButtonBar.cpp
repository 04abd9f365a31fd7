#include "ButtonBar.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Room a tool button keeps around its text (frame and margins of the style).
constexpr int kTextMargin = 14;

// The caption broken at blanks into lines no wider than `width`; a word
// longer than that keeps a line of its own.
QString wrapCaption(const QString &caption, const QFontMetrics &fm, int width) {
  QStringList lines;
  QString line;
  for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (!line.isEmpty() && fm.horizontalAdvance(joined) > width) {
      lines << line;
      line = word;
    } else {
      line = joined;
    }
  }
  if (!line.isEmpty())
    lines << line;
  return lines.join(QLatin1Char('\n'));
}

} // namespace

ButtonBar::ButtonBar(QWidget *parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  // The bar's height follows its frame: items past its foot are reached by scrolling, not by a taller window.
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setFocusPolicy(Qt::NoFocus); // out of the window's Tab order, as the bar's buttons
  layout_->addWidget(scroll_);
  rebuild();
}

QSize ButtonBar::sizeHint() const {
  return content_ ? content_->sizeHint() : QWidget::sizeHint();
}

QSize ButtonBar::minimumSizeHint() const {
  return QSize(content_ ? content_->minimumSizeHint().width() : 0, 0);
}

QString ButtonBar::groupButtonName(const QString &groupKey) {
  return QStringLiteral("grp_") + groupKey;
}

QString ButtonBar::itemButtonName(const QString &groupKey, const QString &itemKey) {
  return QStringLiteral("itm_") + groupKey + QLatin1Char('_') + itemKey;
}

ButtonBarGroup *ButtonBar::findGroup(const QString &key) {
  for (ButtonBarGroup &g : groups_)
    if (g.key == key)
      return &g;
  return nullptr;
}

const ButtonBarGroup *ButtonBar::group(const QString &key) const {
  for (const ButtonBarGroup &g : groups_)
    if (g.key == key)
      return &g;
  return nullptr;
}

const ButtonBarItem *ButtonBar::item(const QString &groupKey, const QString &key) const {
  const ButtonBarGroup *g = group(groupKey);
  if (!g)
    return nullptr;
  for (const ButtonBarItem &i : g->items)
    if (i.key == key)
      return &i;
  return nullptr;
}

bool ButtonBar::addGroup(const QString &key, const QString &caption, int position) {
  if (key.isEmpty() || group(key))
    return false;
  groups_.insert(position < 0 || position > groups_.size() ? groups_.size() : position,
                 ButtonBarGroup{key, caption, {}, {}});
  if (current_.isEmpty())
    current_ = key;
  rebuild();
  return true;
}

bool ButtonBar::removeGroup(const QString &key) {
  for (int i = 0; i < groups_.size(); ++i)
    if (groups_[i].key == key) {
      groups_.remove(i);
      if (current_ == key)
        current_ = groups_.isEmpty() ? QString() : groups_.first().key;
      rebuild();
      return true;
    }
  return false;
}

void ButtonBar::clear() {
  groups_.clear();
  current_.clear();
  rebuild();
}

bool ButtonBar::addItem(const QString &groupKey, const QString &key, const QString &caption, int tag,
                        const QString &iconKey) {
  ButtonBarGroup *g = findGroup(groupKey);
  if (!g || key.isEmpty() || item(groupKey, key))
    return false;
  g->items.append(ButtonBarItem{key, caption, tag, iconKey.isEmpty() && iconsByItemKey_ ? key : iconKey, QString()});
  itemsChanged(groupKey);
  return true;
}

bool ButtonBar::setItemText(const QString &groupKey, const QString &key, QString ButtonBarItem::*text,
                            const QString &value) {
  ButtonBarGroup *g = findGroup(groupKey);
  if (!g)
    return false;
  for (ButtonBarItem &it : g->items)
    if (it.key == key) {
      if (it.*text != value) {
        it.*text = value;
        itemsChanged(groupKey);
      }
      return true;
    }
  return false;
}

bool ButtonBar::setItemCaption(const QString &groupKey, const QString &key, const QString &caption) {
  return setItemText(groupKey, key, &ButtonBarItem::caption, caption);
}

bool ButtonBar::setItemTip(const QString &groupKey, const QString &key, const QString &tip) {
  return setItemText(groupKey, key, &ButtonBarItem::tip, tip);
}

bool ButtonBar::setGroupTip(const QString &key, const QString &tip) {
  ButtonBarGroup *g = findGroup(key);
  if (!g)
    return false;
  if (g->tip != tip) {
    g->tip = tip;
    rebuild();
  }
  return true;
}

void ButtonBar::setCaptionTips(bool on) {
  if (captionTips_ == on)
    return;
  captionTips_ = on;
  rebuild();
}

bool ButtonBar::setItemIcon(const QString &groupKey, const QString &key, const QString &iconKey) {
  return setItemText(groupKey, key, &ButtonBarItem::iconKey, iconKey);
}

bool ButtonBar::removeItem(const QString &groupKey, const QString &key) {
  ButtonBarGroup *g = findGroup(groupKey);
  if (!g)
    return false;
  for (int i = 0; i < g->items.size(); ++i)
    if (g->items.at(i).key == key) {
      g->items.remove(i);
      itemsChanged(groupKey);
      return true;
    }
  return false;
}

void ButtonBar::setCurrentGroup(const QString &key) {
  if (!group(key) || current_ == key)
    return;
  current_ = key;
  rebuild();
}

bool ButtonBar::addIcon(const QString &key, const QIcon &icon) {
  if (key.isEmpty() || icons_.contains(key))
    return false;
  icons_.insert(key, icon);
  iconOrder_.append(key);
  rebuild();
  return true;
}

bool ButtonBar::removeIcon(const QString &key) {
  if (!icons_.remove(key))
    return false;
  iconOrder_.removeAll(key);
  rebuild();
  return true;
}

ButtonBar::Batch::Batch(ButtonBar *bar) : bar_(bar) {
  if (bar_)
    ++bar_->batches_;
}

ButtonBar::Batch::~Batch() {
  if (bar_ && --bar_->batches_ == 0 && bar_->pending_)
    bar_->draw();
}

void ButtonBar::itemsChanged(const QString &groupKey) {
  // The buttons of a closed group's items are made when it opens.
  if (groupKey == current_)
    rebuild();
}

void ButtonBar::rebuild() {
  if (batches_ > 0) {
    pending_ = true;
    return;
  }
  draw();
}

void ButtonBar::draw() {
  pending_ = false;
  // The bar is small (a few groups of a few items): it is drawn anew on each change.
  if (content_) {
    scroll_->takeWidget();
    // Hidden at once: the deletion waits for the event loop, and until then
    // the old buttons would still be drawn under the new ones.
    content_->hide();
    content_->deleteLater();
  }
  content_ = new QWidget(this);
  auto *box = new QVBoxLayout(content_);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(1);
  for (const ButtonBarGroup &g : groups_) {
    auto *head = new QToolButton(content_);
    head->setObjectName(groupButtonName(g.key));
    head->setText(g.caption);
    head->setToolTip(g.tip);
    head->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const QString gk = g.key;
    connect(head, &QToolButton::clicked, this, [this, gk] {
      setCurrentGroup(gk);
      emit groupClicked(gk);
    });
    box->addWidget(head);
    if (g.key != current_)
      continue;
    for (const ButtonBarItem &it : g.items) {
      auto *b = new QToolButton(content_);
      b->setObjectName(itemButtonName(g.key, it.key));
      b->setText(it.caption);
      b->setToolTip(it.tip.isEmpty() && captionTips_ ? it.caption : it.tip);
      b->setIcon(icons_.value(it.iconKey));
      b->setIconSize(QSize(32, 32));
      b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      b->setAutoRaise(true);
      b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      const ButtonBarItem copy = it;
      connect(b, &QToolButton::clicked, this, [this, gk, copy] { emit itemClicked(gk, copy); });
      box->addWidget(b);
    }
  }
  box->addStretch(1);
  scroll_->setWidget(content_);
  // Large pictures where the open group fits the bar's height with them; small ones where it does not.
  alturaGrande_ = content_->sizeHint().height();
  pequenas_ = height() > 0 && alturaGrande_ > height();
  if (pequenas_)
    for (QToolButton *b : content_->findChildren<QToolButton *>())
      if (b->objectName().startsWith(QLatin1String("itm_")))
        b->setIconSize(QSize(16, 16));
  updateGeometry();
  wrapCaptions();
}

// A bar narrower than a caption shows it on more lines rather than cut.
void ButtonBar::wrapCaptions() {
  if (!content_)
    return;
  // Only a bar held to a width (its own or its frame's) wraps: a free one
  // grows to its widest caption instead.
  int limit = maximumWidth();
  if (parentWidget())
    limit = qMin(limit, parentWidget()->maximumWidth());
  const bool held = limit < QWIDGETSIZE_MAX;
  const int room = width() - kTextMargin;
  for (const ButtonBarGroup &g : groups_)
    for (const ButtonBarItem &it : g.items)
      if (auto *b = content_->findChild<QToolButton *>(itemButtonName(g.key, it.key)))
        b->setText(held && room > 0 ? wrapCaption(it.caption, b->fontMetrics(), room) : it.caption);
}

void ButtonBar::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  if (event->size().width() != event->oldSize().width())
    wrapCaptions();
  if (content_ && event->size().height() != event->oldSize().height() &&
      (alturaGrande_ > event->size().height()) != pequenas_) {
    pequenas_ = !pequenas_;
    const int lado = pequenas_ ? 16 : 32;
    for (QToolButton *b : content_->findChildren<QToolButton *>())
      if (b->objectName().startsWith(QLatin1String("itm_")))
        b->setIconSize(QSize(lado, lado));
  }
}
