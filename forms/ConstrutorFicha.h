#pragma once
// Builds a declared card (FichaDeclarada) into a record window's card frame:
// the fields above the tabs, the tab widget with one page per tab (named
// "Fr<tab widget>_<n>"), the frames on the pages and every field on its row.
// Text boxes take their width from the column's catalogue entry; value lists
// and look-ups are filled.
#include "CampoFicha.h"

#include <QVector>

class DbConnection;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
struct RecordStoreConfig;

class ConstrutorFicha {
public:
  // The tab widget built (null when the card has no tabs); controlos gets
  // each field's control at the field's index, falhas (when given) the texts
  // of the look-ups' and read lists' reads that failed.
  // acima: controls of the window itself (its code box and label) put at
  // their twips in the designed area above the tabs, row 0, before the fields.
  static QTabWidget *Constroi(QWidget *ficha, const FichaDeclarada &f, const RecordStoreConfig &loja, DbConnection *cn,
                              QVector<QWidget *> &controlos, FalhasPesquisa *falhas = nullptr,
                              const QVector<QPair<QWidget *, QRect>> &acima = {});
  // Fills a look-up with the rows of its table, by code, each shown as the
  // declaration says (PesquisaCampo::Texto); condicao, with its values bound,
  // narrows the rows (the branches of one bank). The caller chooses the row;
  // false (and no rows) when they could not be read.
  static bool CarregaPesquisa(QComboBox *pesquisa, const PesquisaCampo &p, DbConnection *cn,
                              const QString &condicao = QString(), const QVariantList &valores = {});
  // Fills every look-up and read list of the card with its rows (Constroi
  // does, given a connection).
  static void CarregaLinhas(const FichaDeclarada &f, const QVector<QWidget *> &controlos, DbConnection *cn,
                            FalhasPesquisa *falhas = nullptr);
  // The "..." button beside a control (null when it has none).
  static QPushButton *Botao(QWidget *controlo);
  // The caption at a control's left (null when it has none): hidden or shown with it.
  static QLabel *Legenda(QWidget *controlo);
  // The page of tab n (its content widget, inside the scroll area when pages scroll).
  static QWidget *Pagina(QWidget *ficha, const FichaDeclarada &f, int n);
  // A dense page's amount boxes inside `dono`: none wider than an amount of
  // seven whole digits needs (their range allows more), and its grid's first
  // box column no wider than they are.
  static void ValoresCompactos(QWidget *dono);
};
