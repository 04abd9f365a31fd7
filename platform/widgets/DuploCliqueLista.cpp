#include "DuploCliqueLista.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>

namespace {

class DuploClique : public QObject {
public:
  DuploClique(QComboBox *lista, std::function<void()> accao)
      : QObject(lista), m_lista(lista), m_accao(std::move(accao)) {}

  bool eventFilter(QObject *o, QEvent *ev) override {
    if (ev->type() != QEvent::MouseButtonDblClick || static_cast<QMouseEvent *>(ev)->button() != Qt::LeftButton ||
        !m_lista->isEnabled())
      return false;
    if (o != m_lista) {
      const QModelIndex i = m_lista->view()->indexAt(static_cast<QMouseEvent *>(ev)->position().toPoint());
      if (!i.isValid() || !(i.flags() & Qt::ItemIsEnabled))
        return false;
      m_lista->setCurrentIndex(i.row());
    }
    if (m_lista->currentIndex() < 0)
      return false;
    m_lista->hidePopup();
    m_accao();
    return true;
  }

private:
  QComboBox *m_lista;
  std::function<void()> m_accao;
};

} // namespace

void DuploCliqueLista(QComboBox *lista, std::function<void()> accao) {
  auto *f = new DuploClique(lista, std::move(accao));
  lista->installEventFilter(f);
  lista->view()->viewport()->installEventFilter(f);
}
