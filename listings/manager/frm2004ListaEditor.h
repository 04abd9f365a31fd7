#pragma once
// What the editors of a listing's command share (the SQL editor and the
// external-command editor): the toolbar (GRAVAR, ANULAR), the command text
// with its size buttons, the access lock shown first when the listing has a
// password, the password change, OK and Cancel with their questions, and
// the result bOk the caller reads. The command goes back into the listing's
// property record only on OK; a confirmed password change at once.
#include <QDialog>

class cls2004ListaProp;
class frm2004ListaBloqueio;
class QFrame;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

class frm2004ListaEditor : public QDialog {
  Q_OBJECT
public:
  cls2004ListaProp *myLista = nullptr;
  bool bOk = false;

  void Aceitar();
  void Cancelar();
  void AlterarSenha();
  // Inserts a text at the caret of the command, in place of its selection.
  void InsereTextoComando(const QString &texto);
  // The command text 2 points larger (up to past 14) or smaller (down to below 10).
  void TamanhoTexto(bool maior);

  bool BloqueioVisivel() const;
  bool EmAlteracaoSenha() const;
  int Tentativas() const;
  QPlainTextEdit *Comando() const { return m_txtCmd; }

protected:
  // `aceitaMestra`: the master password of listing SQL opens the lock too;
  // `perguntaFecho`: the question of the close box after an edit.
  frm2004ListaEditor(cls2004ListaProp *lista, bool aceitaMestra, const QString &titulo, const QString &perguntaFecho,
                     QWidget *parent);
  // The command page's tab; the editor's own controls go beside the command text.
  QWidget *paginaComando(const QString &legenda, QWidget *coluna);
  // The column's buttons every editor has: size, "Senha", OK and Cancel.
  void botoesComuns(QVBoxLayout *coluna, QWidget *dono);
  // After the subclass built its pages: the lock shown when the listing has a password.
  void abre();
  QTabWidget *Pastas() const { return m_pastas; }
  static QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai);
  // Help: the window's topic (the toolbar's HELP and F1 outside any area that
  // has its own) and the topic of an area (F1 while the focus is inside it).
  void topicoJanela(int topico) { m_topico = topico; }
  static void topicoArea(QWidget *area, int topico);
  // The topic F1 opens where the focus is now.
  int topicoActual() const;
  QWidget *areaBloqueio() const;
  frm2004ListaBloqueio *Bloqueio() const { return m_bloqueio; }
  // Escape is Cancel (with its question); off, Escape does nothing.
  void setEscapeCancela(bool cancela) { m_escapeCancela = cancela; }

  void closeEvent(QCloseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  void mostraBloqueio(bool bloqueio, bool alteracao);
  void fechaSemGravar();

  void ajuda(int topico);

  int m_topico = 0;
  QString m_perguntaFecho;
  bool m_alterado = false;
  bool m_fechoConfirmado = false;
  bool m_escapeCancela = true;
  QTabWidget *m_pastas = nullptr;
  QFrame *m_frAccesso = nullptr;
  QPlainTextEdit *m_txtCmd = nullptr;
  frm2004ListaBloqueio *m_bloqueio = nullptr;
};
