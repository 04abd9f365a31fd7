#pragma once
// The notes of a new version ("Nova Versão"), or the notes and name of an
// attachment ("Editar Notas"): the caller sets the texts and the mode, shows
// the dialog and reads Resposta and the texts. No table is read or written.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class frmArqAnexo : public QDialog {
  Q_OBJECT
public:
  explicit frmArqAnexo(QWidget *dono = nullptr);

  QString Descritivo;
  QString NomeAnexo;
  bool UsoVersao = true;
  bool Resposta = false;

  // Lays the dialog out for its mode and shows the texts (before exec).
  void Carregar();
  QLineEdit *EcrNotas() const { return m_notas; }
  QLineEdit *EcrNome() const { return m_nome; }

protected:
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  QLabel *m_titulo;
  QLineEdit *m_notas, *m_nome;
  QWidget *m_frNome;
  QPushButton *m_confirmar, *m_cancelar;
};
