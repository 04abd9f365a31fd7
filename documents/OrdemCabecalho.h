#pragma once

#include <QHeaderView>
#include <QTableWidget>
#include <QVariant>

// A list keeps the order its rows came in until a header is clicked: then it
// is sorted by that column, descending when it was ascending, else ascending.
inline void ordenaPeloCabecalho(QTableWidget *grelha) {
  grelha->horizontalHeader()->setSectionsClickable(true);
  QObject::connect(grelha->horizontalHeader(), &QHeaderView::sectionClicked, grelha, [grelha](int c) {
    // The order is kept here: the header turns its own indicator on a click.
    QHeaderView *h = grelha->horizontalHeader();
    const QVariant antes = h->property("qvOrdem");
    const Qt::SortOrder o = antes.isValid() && antes.toInt() == c ? Qt::DescendingOrder : Qt::AscendingOrder;
    h->setProperty("qvOrdem", o == Qt::AscendingOrder ? QVariant(c) : QVariant());
    h->setSortIndicatorShown(true);
    h->setSortIndicator(c, o);
    grelha->sortItems(c, o);
  });
}

// A new fill comes in the query's order again.
inline void esqueceOrdem(QTableWidget *grelha) {
  grelha->horizontalHeader()->setSortIndicatorShown(false);
  grelha->horizontalHeader()->setProperty("qvOrdem", QVariant());
}
