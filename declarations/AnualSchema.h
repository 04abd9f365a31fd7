#pragma once
// The tables of the annual declaration of income and withholding, in its file versions.
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class DbConnection;

namespace AnualSchema {
void registerSchema();

// A group of the later file versions' columns that the declaration windows add
// to a year's tables as they open: added while the marker column `coluna` of
// `tabela` is missing, its columns (table and column) in this order, in one
// transaction; `falha` is what the window tells when they cannot be added.
struct GrupoColunas {
  QString tabela, coluna;
  QList<std::pair<QString, QString>> colunas;
  QString falha;
};
// The four groups in the order they are added: the version mark with the
// earlier years' income and the place of the income; Quadro 6; the
// contributions and union dues; the surcharge (with the header's J13AJ).
const QList<GrupoColunas> &GruposPosteriores();
// The columns of that table that came after the oldest file version, in the
// order the groups add them: the year's update makes the tables without them.
QStringList ColunasPosteriores(const QString &tabela);
// Those of them the year's table lacks (all of them when the table is missing).
QStringList PosterioresEmFalta(DbConnection &c, const QString &tabela);
// How many of the groups, from the first, the window of that file version adds as it opens: version 10's all
// four, 09's three, 08's two, 06's the first, 04's none.
int GruposDaVersao(int versao);
} // namespace AnualSchema
