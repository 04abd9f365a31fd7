#pragma once
// The lines of a card's line grid, held apart from any widget: each line's
// values by column, whether it was read from its table or typed since, whether
// it changed, and the value last accepted in each cell (what a refused or
// emptied value returns to); the stored lines removed since the card was read;
// the stamps of a changed line (who and when, from the record's context).
// The grid shows these lines (GrelhaLinhas); the card's save receives them
// whole in RegistoDados::linhas, so its steps read typed values by column
// name, inside the save's transaction.
#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

struct LinhaGrelha {
  QVariantMap valores;
  // The values last accepted, by column.
  QVariantMap aceites;
  bool lida = false;     // read from its table (else typed since the card was read)
  bool alterada = false; // changed since it was read or typed

  QVariant valor(const QString &coluna) const { return valores.value(coluna); }
  QString texto(const QString &coluna) const { return valor(coluna).toString().trimmed(); }
  int inteiro(const QString &coluna) const { return valor(coluna).toInt(); }
  Money quantia(const QString &coluna) const;
  QDate dia(const QString &coluna) const;
  QVariant aceite(const QString &coluna) const { return aceites.value(coluna); }
};

// Who changes a line and on which day: the user and the working date of the
// record's context, never the workstation's clock.
struct CarimboLinha {
  QString utilizador;
  QDate data;
};

class LinhasGrelha {
public:
  // The columns of a line, in the grid's order. The key column (when set) is
  // what makes a line filled in: a line without it is a blank line. The
  // number column (when set) holds each line's place, 1 to n, kept as lines
  // come and go. The stamp columns (each optional) take the user and the day
  // of a change, and the day a typed line was first changed.
  QStringList colunas;
  // The table the lines are written to: the save checks every value of every
  // line against its declaration as it checks the card's (RecordStore).
  QString tabela;
  QString chave;
  QString numero;
  QString colunaUtilizador, colunaData, colunaRegisto;
  // A blank line is kept last, to type a new line in.
  bool linhaEmBranco = false;
  // Blank lines fill the lines up to this number (a grid that keeps its size).
  int minimo = 0;
  // A removed line leaves its place to a blank one last: the number of lines stays.
  bool mantemQuantas = false;
  // The columns whose change stamps a line (empty: a change of any); a change
  // of another column only marks it changed.
  QStringList carimbaEm;
  // An empty cell and a zero amount are alike (a cell changes when its amount does).
  bool vazioIgualAZero = false;
  // Whether the lines were open to change when handed to the save (a grid
  // closed to input hands its lines as they stand, to be kept as stored).
  bool abertas = true;

  int Quantas() const { return int(m_linhas.size()); }
  const LinhaGrelha &Linha(int i) const { return m_linhas.at(i); }
  const QVector<LinhaGrelha> &Linhas() const { return m_linhas; }
  // The stored lines removed since the card was read.
  const QVector<LinhaGrelha> &Removidas() const { return m_removidas; }
  // Whether anything of the lines changed since they were read (a line
  // changed, typed or removed).
  bool Alteradas() const { return m_alteradas; }
  bool Vazia(int i) const;

  // The lines read from the table (each marked read, its values accepted).
  void Carrega(const QVector<QVariantMap> &lidas);
  // The lines as they stand, just saved: each filled line as read, unchanged, none removed.
  void Gravadas();
  // A blank line put before line `antes` (at the end past the last): its index.
  int Insere(int antes);
  // Removes a line: a stored one is kept among the removed, for the save.
  // True when the lines changed by it (a stored line, or one filled in).
  bool Remove(int i);
  // A cell set by the window's rules (no mark, no stamp).
  void Poe(int i, const QString &coluna, const QVariant &v);
  // A value the clerk typed and the rules took: set, accepted, and the line
  // marked changed and stamped when it differs from what it was. False when
  // nothing of the line changed.
  bool Aceita(int i, const QString &coluna, const QVariant &v, const CarimboLinha &carimbo);
  // The same, against the line as it was before the rules set other cells of it.
  bool Aceita(int i, const QString &coluna, const QVariant &v, const CarimboLinha &carimbo, const LinhaGrelha &antes);
  // Marks a line changed and stamps it.
  void Marca(int i, const CarimboLinha &carimbo);
  // The stamps alone: the line and the lines are not marked changed by them.
  void Carimba(int i, const CarimboLinha &carimbo);
  // The line back to a blank one (its place kept); true when that changed the
  // lines (a stored line, or one filled in).
  bool Limpa(int i);
  // The line's values in the order of `colunas`.
  QVariantList Valores(int i) const;

private:
  LinhaGrelha branca() const;
  bool vazia(const LinhaGrelha &l) const;
  void numera();
  void acabaEmBranco();

  QVector<LinhaGrelha> m_linhas;
  QVector<LinhaGrelha> m_removidas;
  bool m_alteradas = false;
};
