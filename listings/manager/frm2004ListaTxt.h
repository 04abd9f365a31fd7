#pragma once
// The text viewer of a listing's SQL: shows a "#SL:" text file as it stands
// and takes the SQL lines of another such file into its box. Nothing the user
// does here goes back to the caller.
#include <QDialog>

class QPlainTextEdit;

class frm2004ListaTxt : public QDialog {
  Q_OBJECT
public:
  explicit frm2004ListaTxt(QWidget *parent = nullptr);
  QString NomeFile;
  // Shows the file named by NomeFile ("Falha a editar texto." when it cannot be read).
  void Carrega();
  // "Importar SQL(Dos)": the SQL lines of the file chosen (an empty path: the open dialog).
  void Importar(const QString &caminho = QString());
  QString Texto() const;

protected:
  // While active, the general help is the application's help.
  bool event(QEvent *e) override;

private:
  QPlainTextEdit *m_editor = nullptr;
};
