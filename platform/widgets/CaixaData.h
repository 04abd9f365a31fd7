#pragma once
// The cards' date box: "dd-MM-yyyy", its first date standing for no date
// (shown blank). A date is typed into an empty box as into a full one; a date
// that does not exist (31-02-2026) stays as typed and keeps the focus in the
// box, never moved to the end of the month (a save refuses it, naming the
// field); the calendar of an empty box opens on the working date. The box
// knows no session: its window gives it the field's name, the working date and
// the clock whose day stands for a working date the window has none of.
#include <QDateEdit>
#include <functional>

class Relogio;

class CaixaData : public QDateEdit {
  Q_OBJECT
public:
  // `relogio` is the window's (the session's), outliving the box.
  explicit CaixaData(const Relogio &relogio, QWidget *parent = nullptr);

  // The program's one form of a date in a box or a grid: "dd-MM-yyyy".
  static QString Formato();

  // The field's caption, as the messages name it (its trailing colon left out).
  void setNomeCampo(const QString &nome);
  QString nomeCampo() const { return m_nome; }
  // Where the working date comes from (asked each time it is needed); none,
  // or no date given: the day of the box's clock.
  void setDataTrabalho(std::function<QDate()> fonte) { m_dataTrabalho = std::move(fonte); }
  QDate dataTrabalho() const;

  // Whether the box shows no date.
  bool vazia() const { return !m_sempreData && date() == minimumDate(); }
  // Whether the box always holds a date: its first date is then a date like
  // any other, shown as such. By default it stands for no date (shown blank).
  void setSempreData(bool sempre);
  bool sempreData() const { return m_sempreData; }
  void limpa() { setDate(minimumDate()); }

  // Whether what the box shows may be kept: no date, or a date that exists.
  // False with the message when the text typed is a day that does not exist.
  // A box that mends its text (setMenda) always keeps it.
  bool Verifica(QString &erro) const;

  // How a date typed wrong is taken when the box is left. With no mending
  // (the default) a day that does not exist stays as typed and keeps the
  // focus, without a message, and an emptied box is no date. With one, the
  // text is handed to it ("  -  -    " for an emptied box), its wrong parts
  // are put right in place and, when it had any, the box shows the mended
  // text and keeps the focus.
  void setMenda(std::function<bool(QString &texto)> menda) { m_menda = std::move(menda); }
  bool mendaTexto() const { return bool(m_menda); }
  // True when the box holds a date it may keep; false when its text had to be
  // mended (it now shows the mended one). Always true without a mending.
  bool Menda();

  // How a date typed only in part into an empty box (a day, or a day and a
  // month, the rest still the working date's) is taken when the box is left:
  // completed from the working date (the default), or, when set, emptied. A
  // date is whole once its day, its month and its four-digit year are typed;
  // a day chosen in the calendar is always whole.
  void setParcialVazia(bool vazia) { m_parcialVazia = vazia; }
  bool parcialVazia() const { return m_parcialVazia; }

  QValidator::State validate(QString &input, int &pos) const override;
  void fixup(QString &input) const override;

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void focusOutEvent(QFocusEvent *e) override;

private:
  // The text, when it is a whole day of this form that does not exist.
  bool impossivel(const QString &texto) const;
  void abreNaDataTrabalho();

  QString m_nome;
  std::function<QDate()> m_dataTrabalho;
  std::function<bool(QString &)> m_menda;
  bool m_parcialVazia = false;
  bool m_sempreData = false;
  // A date begun in an empty box and the digits typed since into each of its
  // parts (day, month, year); none begun: a date the box was given whole.
  bool m_comecada = false;
  int m_digitos[3] = {0, 0, 0};
  const Relogio *m_relogio;
};
