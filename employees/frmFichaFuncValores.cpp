/*
 * Swaps a note's edit box for one shared combo box and back again. The event filter drives it: a
 * key in a note leads to ListaValoresCampo, and a key or loss of focus in the combo leads to
 * fecha. Both rely on m_nota, the index of the note covered, or -1 when none is.
 */
#include "frmFichaFuncValores.h"

#include "RotinasFicha.h"
#include "core/RotinasMensagem.h"
#include "forms/RecordWindow.h"
#include "platform/db/DbConnection.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

frmFichaFuncValores::frmFichaFuncValores(RecordWindow &w, const QVector<QLineEdit *> &notas)
    : QObject(&w), m_w(w), m_notas(notas) {
  setObjectName(QStringLiteral("ValoresNotas"));
  for (QLineEdit *n : m_notas)
    if (n)
      n->installEventFilter(this);
}

void frmFichaFuncValores::ListaValoresCampo(int i) {
  QLineEdit *nota = m_notas.value(i);
  DbConnection *cn = m_w.Ligacao();
  if (!nota || !cn || !nota->isEnabled())
    return;
  // With note 2 covered and 4 asked for, note 2 comes back unchanged before m_nota becomes 4.
  if (m_nota >= 0)
    fecha(false);
  QString coluna;
  for (const CampoFicha &c : m_w.Config().ficha.campos)
    if (m_w.ControloFicha(c.indice) == nota)
      coluna = c.coluna;
  QStringList valores;
  QString erro;
  if (!RotinasFicha::ValoresCampo(*cn, coluna, valores, erro)) {
    CV2004RotinasBase::Mensagem(erro, m_w.Config().titulo, 4, 0, &m_w);
    return;
  }
  if (!m_lista) {
    m_lista = new QComboBox(nota->parentWidget());
    m_lista->setObjectName(QStringLiteral("ListaObs"));
    m_lista->setEditable(true);
    m_lista->setInsertPolicy(QComboBox::NoInsert);
    m_lista->installEventFilter(this);
    connect(m_lista, &QComboBox::activated, this, [this] { fecha(true); });
  } else if (m_lista->parentWidget() != nota->parentWidget()) {
    // The geometry copied below is relative to the parent, so the list must share the note's.
    m_lista->setParent(nota->parentWidget());
  }
  m_lista->clear();
  m_lista->addItems(valores);
  // Set after addItems, which selects the first value in an empty combo.
  m_lista->setEditText(nota->text());
  m_lista->setGeometry(nota->geometry());
  m_nota = i;
  m_lista->show();
  m_lista->raise();
  nota->hide();
  m_lista->setFocus();
}

void frmFichaFuncValores::fecha(bool aceita) {
  QLineEdit *nota = m_notas.value(m_nota);
  // Cleared before the list is hidden: hiding it can send FocusOut, which would otherwise call
  // fecha again.
  m_nota = -1;
  if (!m_lista || !nota)
    return;
  const QString texto = m_lista->currentText();
  m_lista->hide();
  nota->show();
  if (aceita && texto != nota->text())
    nota->setText(texto); // an edit of the card like any other
  nota->setFocus();
}

bool frmFichaFuncValores::eventFilter(QObject *obj, QEvent *e) {
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent *>(e)->key();
    const int i = m_notas.indexOf(qobject_cast<QLineEdit *>(obj));
    if (i >= 0 && tecla == Qt::Key_F7) {
      ListaValoresCampo(i);
      return true;
    }
    if (obj == m_lista && m_nota >= 0 &&
        (tecla == Qt::Key_Escape || tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
      fecha(tecla != Qt::Key_Escape);
      return true;
    }
  } else if (e->type() == QEvent::FocusOut && obj == m_lista && m_nota >= 0 && !m_lista->view()->isVisible()) {
    fecha(false);
  }
  return QObject::eventFilter(obj, e);
}
