#pragma once
// "Selecção de Entidade": lists the rows of a query in a grid, lets the user
// narrow them by one of the search columns and returns the value of one column
// of the chosen row.
#include <QDialog>
#include <QStringList>
#include <QVector>

class DbConnection;
class LayoutGrid;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frm20Seltem : public QDialog {
  Q_OBJECT
public:
  explicit frm20Seltem(QWidget *parent = nullptr);

  // Set by the caller before showing the window.
  QString EcranNome, SaidaColuna, OrdemColuna, PesquisaColuna, PesquisaDesign, ListaColunas, SQLLista, ValorIN;
  DbConnection *AdoCn = nullptr;
  // Read by the caller after it closes.
  bool bSelelecionou = false;
  QString SaidaValor;

  // Prepares the window from the members (done by itself when first shown).
  // False when the column list is malformed: then no rows are loaded.
  bool Abrir();
  // Loads the rows again with the current search ("Filtrar [F5]").
  bool CarregaLista();
  void Seleccionar();
  void Abandonar();

  LayoutGrid *grelha() const { return GridEX1; }

protected:
  void showEvent(QShowEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  bool eventFilter(QObject *obj, QEvent *e) override;
  // Escape abandons only in the grid (eventFilter); elsewhere it does nothing.
  void keyPressEvent(QKeyEvent *e) override;
  void changeEvent(QEvent *e) override;

private:
  struct Coluna {
    QString chave, titulo;
    double largura = 1000;
  };
  void montaPesquisa();
  bool leColunas();

  QFrame *frFundo;
  QLabel *lblFundo, *lblTitulo, *lblNomePesq;
  LayoutGrid *GridEX1;
  QLineEdit *EditNome;
  QComboBox *ListPesq;
  QPushButton *Botao[3];
  QStringList pesquisas_;
  QVector<Coluna> colunas_;
  bool aberto_ = false;
  bool pesquisaVisivel_ = true;
};
