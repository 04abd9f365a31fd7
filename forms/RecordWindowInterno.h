#pragma once
// What the parts of the record window (construction, card, keys and
// commands) share among themselves and nobody else uses.
#include <QAbstractListModel>
#include <QVariant>
#include <functional>

class GridDataModel;
class QLabel;
class QWidget;

namespace RecordWindowInterno {

constexpr int kTwips = 15;
// The fewest lines a grid of lines on a card shows when the main window has room for them.
constexpr int kLinhasMinimasGrelha = 5;
// The grid tools of the toolbar, and the MOVE keys in the order of MoveRegisto.
extern const char *const kFerramentas[5];
extern const char *const kMove[4];

// The main window counts its open record windows in its Tag; its toolbar is
// hidden while any is open and comes back when the last one closes.
void contaJanela(int delta);

// The picture a list shows while its rows are narrowed by a filter, hidden until then.
QLabel *MarcaFiltro(QWidget *pai, const QString &nome);

// The search box's entries: the first rows of the list's model (the rows
// read when the box was filled, and those read since), each the text of the
// column shown and, as its data, the code. Taken from the list when asked, so
// filling the box costs nothing per row.
class ModeloPesquisa : public QAbstractListModel {
public:
  using QAbstractListModel::QAbstractListModel;
  // The list's rows from the start: none yet, then acrescenta.
  void define(const GridDataModel *dados, int colunaMostrada, int colunaCodigo);
  // The rows up to `linhas` are entries.
  void acrescenta(int linhas);
  int rowCount(const QModelIndex &pai = QModelIndex()) const override;
  QVariant data(const QModelIndex &i, int papel = Qt::DisplayRole) const override;

private:
  const GridDataModel *dados_ = nullptr;
  int mostrada_ = -1;
  int codigo_ = -1;
  int linhas_ = 0;
};

// Runs `constroi` once a list's first screen is on the screen: the list's
// viewport painted, then the repaint (or the exposure) of the window that
// holds it done, its pixels flushed; a paint outside those, on the next turn
// of the event loop.
class FichaAposPintura : public QObject {
public:
  FichaAposPintura(QWidget *lista, std::function<void()> constroi, QObject *pai);
  // The top-level window the list shows in, once shown.
  void vigiaJanela(QWidget *janela);
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void constroi();
  QWidget *m_lista;
  QWidget *m_janela = nullptr;
  std::function<void()> m_constroi;
  bool m_pintada = false;
  bool m_dentro = false;
  bool m_feito = false;
};

} // namespace RecordWindowInterno
