#pragma once
// Builds a declared card (FichaDeclarada) into a record window's card frame:
// the fields above the tabs, the tab widget with one page per tab (named
// "Fr<tab widget>_<n>"), the frames on the pages and every field on its row.
// Text boxes take their width from the column's catalogue entry; value lists
// and look-ups are filled.
#include "CampoFicha.h"

class DbConnection;
class QTabWidget;
class QWidget;
struct RecordStoreConfig;

class ConstrutorFicha {
public:
  // The tab widget built (null when the card has no tabs).
  static QTabWidget *Constroi(QWidget *ficha, const FichaDeclarada &f, const RecordStoreConfig &loja, DbConnection *cn);
  // The page of tab n (its content widget, inside the scroll area when pages scroll).
  static QWidget *Pagina(QWidget *ficha, const FichaDeclarada &f, int n);
};
