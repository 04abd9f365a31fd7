#pragma once
// "Editar texto ": a long text (a control's T-SQL) read or edited in a
// fixed-pitch font, modally. The caller opens it on a text (VerEdicao) or on
// lines (MostraEditor), reads Resposta when it closes and, when confirmed,
// takes the text back (GetTextoEditado) or cut into lines of 50 characters
// (GetDadosParaArray). F9 confirms; Esc and the close box abandon.
#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frm06EditTexto : public QDialog {
  Q_OBJECT

public:
  explicit frm06EditTexto(QWidget *pai = nullptr);

  void VerEdicao(QWidget *dono, const QString &texto, bool bLargo, bool bEditor, const QString &titulo, int iMaxLen);
  void MostraEditor(QWidget *dono, const QStringList &linhas);
  bool Resposta() const { return m_resposta; }
  int LinhasNumero() const { return m_linhasNumero; }
  QString GetTextoEditado() const;
  // The editor's text cut into lines (element 0 never holds one); `conta`
  // the lines that matter, trailing blank ones left out.
  QStringList GetDadosParaArray(int &conta) const;
  static QStringList CortaLinhas(const QString &texto, int &conta);

  QPlainTextEdit *Editor() const { return m_editor; }
  QPushButton *Botao(int i) const { return m_botoes[i]; }

protected:
  void keyPressEvent(QKeyEvent *e) override;
  // The window sees the editor's keys first: F9 confirms from inside it too.
  bool eventFilter(QObject *o, QEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;

private:
  void abre(QWidget *dono);
  void confirma();

  QPlainTextEdit *m_editor = nullptr;
  QLabel *m_regua = nullptr, *m_moldura = nullptr;
  QPushButton *m_botoes[2] = {};
  bool m_resposta = false;
  int m_linhasNumero = 0;
  int m_maximo = 0;
};
