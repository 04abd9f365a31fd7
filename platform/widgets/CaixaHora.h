#pragma once
// A time of day beside its tick box: ticked, the time the picker shows
// ("HH:mm", 24-hour); cleared, no time at all.
#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QTimeEdit;

class CaixaHora : public QWidget {
  Q_OBJECT
public:
  // The picker and its tick box, named as given.
  CaixaHora(const QString &nomeHora, const QString &nomeMarca, QWidget *pai);

  // A stored time put on the box without telling a change: its hour from the
  // first two characters, its minutes from the fourth and fifth (00:00 where
  // they make no time of day); an empty text clears the tick box.
  void poe(const QString &texto);
  // The time "HH:mm" while ticked, else an empty text.
  QString texto() const;
  QTimeEdit *hora() const { return m_hora; }
  QCheckBox *marca() const { return m_marca; }

  // The box in the place of a card's stored text box, which stays hidden as
  // the field the card reads and writes: the same cell, the focus right after
  // it and its enabled state; what the card puts in the text shows on the box,
  // and the clerk's changes of the box go into the text.
  static CaixaHora *EmVezDe(QLineEdit *texto, const QString &nomeHora, const QString &nomeMarca);

  bool eventFilter(QObject *o, QEvent *ev) override;

signals:
  // The clerk ticked or cleared the box, or changed its time.
  void alterada();

private:
  QCheckBox *m_marca = nullptr;
  QTimeEdit *m_hora = nullptr;
  QLineEdit *m_texto = nullptr; // the stored text box it stands for (EmVezDe)
  bool m_aPor = false;
};
