#pragma once
// The values already typed in the card's note boxes (Obs1Pessoa to
// Obs6Pessoa, on the free-fields tab), offered again: F7 in a note lays the
// list ListaObs over it with the distinct values stored in its column; the
// value chosen (or typed) goes into the note, Escape or leaving the list gives
// the note back unchanged.
#include <QObject>
#include <QVector>

class QComboBox;
class QLineEdit;
class RecordWindow;

class frmFichaFuncValores : public QObject {
  Q_OBJECT
public:
  frmFichaFuncValores(RecordWindow &w, const QVector<QLineEdit *> &notas);

  // Lays the list over note i (its index among the notes).
  void ListaValoresCampo(int i);
  QComboBox *Lista() const { return m_lista; }

protected:
  bool eventFilter(QObject *obj, QEvent *e) override;

private:
  void fecha(bool aceita);
  RecordWindow &m_w;
  QVector<QLineEdit *> m_notas;
  QComboBox *m_lista = nullptr;
  int m_nota = -1;
};
