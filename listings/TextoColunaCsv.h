#pragma once
// The text a grid column shows for a cell, made from the value as read, for a
// file of many rows. Where the column shows its values plainly (no picture,
// no value list, no text in place of no value), a text, a whole number and an
// amount are written straight from the value: no typed value made first, no
// locale built and no picture read for each cell. Anything else is the
// column's own text of its typed value. Either way the text is the one the
// grid shows.
#include "platform/grid/GridColumn.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

class TextoColunaCsv {
public:
  explicit TextoColunaCsv(const GridColumn &coluna);
  QString texto(const QVariant &lido) const {
    QString t;
    texto(lido, t);
    return t;
  }
  // The same text put into `saida`, in the room it already has where it can.
  void texto(const QVariant &lido, QString &saida) const;

private:
  QString daColuna(const QVariant &lido) const { return c_.displayText(c_.typedValue(lido)); }
  void quantia(const QVariant &lido, QString &saida) const;
  void inteiro(qint64 n, QString &saida) const;
  QString inteiro(qint64 n) const {
    QString t;
    inteiro(n, t);
    return t;
  }
  void monta(bool menos, const char *digitos, int inteiros, bool milhares, const char *decimais, int nDecimais,
             QString &saida) const;

  // A look-up column's text of a code (a whole number or a text), made once
  // for each code; false when the value is no code.
  bool daLista(const QVariant &lido, QString &saida) const;

  enum class Via { Coluna, Texto, Numero, Quantia };
  GridColumn c_;
  Via via_ = Via::Coluna;
  QString menos_, grupo_, decimal_;
  qint64 semGrupo_ = 0; // whole numbers below this are shown as their digits alone
  qint64 ate_ = 0;      // and those below this in thousands
  // The texts of values that repeat, each made once: a whole number's below
  // kPequenos by the number, a look-up column's by its code (kCodigos of each
  // kind at most; past them made every time).
  static constexpr int kPequenos = 1024;
  static constexpr int kCodigos = 4096;
  bool lista_ = false;
  mutable std::vector<QString> pequenos_;
  mutable QHash<qint64, QString> porNumero_;
  mutable QHash<QString, QString> porTexto_;
};
