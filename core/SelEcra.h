#pragma once
// "Selecção de Ecrã do Utilizador": lists the stored user screens of one kind
// with their numbers and titles, narrowed by a text matched against the
// screen's card text, and returns the number of the chosen screen.
#include <QDialog>

class DbConnection;
class LayoutGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class SelEcra : public QDialog {
  Q_OBJECT
public:
  explicit SelEcra(QWidget *parent = nullptr);

  DbConnection *AdoCn = nullptr;
  qint16 Tipo = 0;
  bool bSel = false;
  qint32 EcraID = 0;

  // Prepares the window (done by itself when first shown).
  void Abrir();
  // Loads the list with the current search text; the number of rows.
  int CarregaLista();
  void Selecionar();
  void Abandonar();
  void Filtrar();

  LayoutGrid *grelha() const { return GridEX1; }

protected:
  void showEvent(QShowEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  bool eventFilter(QObject *obj, QEvent *e) override;
  // Escape abandons only in the grid (eventFilter); elsewhere it does nothing.
  void keyPressEvent(QKeyEvent *e) override;

private:
  QFrame *frFundo;
  QLabel *lblFundo;
  LayoutGrid *GridEX1;
  QLineEdit *EditDescricao;
  QPushButton *Botao[3];
  bool aberto_ = false;
};
