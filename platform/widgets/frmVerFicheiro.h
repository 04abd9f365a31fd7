#pragma once
// The text viewer: shows a file the program has just written in a large,
// editable box, modally over its owner. The file itself is never written; the
// edited text can be read back with GetTextoEdidato.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmVerFicheiro : public QDialog {
  Q_OBJECT
public:
  explicit frmVerFicheiro(QWidget *parent = nullptr);

  // Shows the file modally over `dono` and returns once the user leaves the
  // viewer; false, without showing anything, when the file cannot be read.
  // A file that does not exist opens the viewer empty when `ausenteVazio` (else false, nothing shown).
  [[nodiscard]] bool VerEdicao(QWidget *dono, const QString &caminho, const QString &titulo, bool ausenteVazio = false);
  // The text of the box, with the user's edits.
  QString GetTextoEdidato() const;

  QPlainTextEdit *Editor;
  QLabel *lblTexto;
  QPushButton *botao0;

protected:
  void resizeEvent(QResizeEvent *e) override;

private:
  void dispoe();
};
