#pragma once
// The employee's photo on the card's "Notas" tab: the picture whose file name
// the photo box holds (FotoPessoa, a file of the company's images folder),
// shrunk to its frame when it is larger, and the two keys beside it:
// "Inserir Fotografia" chooses a picture file (a file that is not a picture is
// refused, naming the field, and the box keeps what it held) and "Eliminar
// Fotografia" empties the box, which marks the card changed; the picture file
// itself is never removed.
#include <QPixmap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class RecordWindow;

class frmFichaFuncFoto : public QWidget {
  Q_OBJECT
public:
  // Beside the photo box, on its page; the images folder is where names are found.
  frmFichaFuncFoto(RecordWindow &w, QLineEdit *caixa, const QString &pastaImagens);

  // Shows the picture of a file name (empty: no picture).
  void MostraFoto(const QString &nome);
  // The file dialog, then the chosen picture in the box.
  void InserirFoto();
  void EliminarFoto();
  // The keys follow the card's inputs.
  void Activa(bool activo);

  QLabel *Imagem() const { return m_imagem; }
  QPushButton *Botao(int i) const { return i == 0 || i == 1 ? m_botao[i] : nullptr; }
  // The message of a chosen file that is not a picture.

protected:
  void resizeEvent(QResizeEvent *e) override;

private:
  void ajusta();

  QString caminho(const QString &nome) const;
  RecordWindow &m_w;
  QLineEdit *m_caixa;
  QString m_pasta;
  QLabel *m_imagem = nullptr;
  QPushButton *m_botao[2] = {nullptr, nullptr};
  QPixmap m_original;
};
