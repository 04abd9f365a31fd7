#pragma once
// "Propriedades da Listagem v3 r1.0": a listing's authorship, notes, the two
// filter-screen flags, its icon, image and author logo and the format version
// of its design. It works on the caller's property record and definition
// container and changes them only on "OK" (the pictures go into the styles
// "ICON", "IMAGEM" and "LOGO"); the caller stores them.
#include <QDialog>
#include <QPixmap>

class cls2004ListaProp;
class DefinitionContainer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

class frm2004ListaValidar : public QDialog {
  Q_OBJECT
public:
  explicit frm2004ListaValidar(QWidget *parent = nullptr);

  // Set both before showing the dialog; it reads them when shown.
  DefinitionContainer *m_Grid = nullptr;
  cls2004ListaProp *m_Lista = nullptr;
  // True when the dialog was closed with "OK".
  bool bOk = false;

  // Reads the record and the container into the dialog (done when shown).
  void Carrega();
  // The three pictures, in the order icon, image, logo.
  enum Figura { Icone, Imagem, Logo };
  // Loads a picture file into one of the boxes; false (with the error
  // dialog) when it is not a picture.
  bool CarregaFicheiro(Figura f, const QString &caminho);
  // Puts gallery picture `n` (from 0) in the icon or image box.
  void EscolheGaleria(Figura f, int n);
  static int TamanhoGaleria(Figura f) { return f == Icone ? 7 : 8; }

protected:
  void showEvent(QShowEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  bool event(QEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  // The dialog's figures and their galleries.
  void constroiFiguras(QVBoxLayout *raiz);
  void constroiGalerias(QHBoxLayout *figuras);
  struct Caixa {
    QCheckBox *marca = nullptr;
    QLabel *moldura = nullptr, *imagem = nullptr;
    QByteArray dados; // the picture as stored (file bytes or PNG)
    QPixmap defeito;
  };
  void mostra(Figura f, const QByteArray &dados);
  void ajusta(Figura f);
  void marcaMudou(Figura f);
  void procura(Figura f);
  void ok();

  QLabel *LblTitulo;
  QLineEdit *EcrTxt[2];
  QPlainTextEdit *EcrNotas;
  QCheckBox *ChkAutoVer, *ChkAutoVerDisable;
  QComboBox *ListVersao, *ListaIcons;
  QListWidget *ListaImagens;
  QPushButton *btList, *btOk, *btFechar;
  Caixa m_caixas[3];
  bool m_carregado = false;
};
