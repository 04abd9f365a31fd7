#pragma once
// A label for a path or file name of any length: it asks no more room than
// some forty characters and, when the path is longer than the room it gets,
// shows its start and end with "…" between them; the whole path is then its
// tip, and always its text() (what a copy or a test reads).
#include <QLabel>

class RotuloCaminho : public QLabel {
  Q_OBJECT
public:
  explicit RotuloCaminho(QWidget *parent = nullptr);
  // What it shows in its present width.
  QString textoMostrado() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
};
