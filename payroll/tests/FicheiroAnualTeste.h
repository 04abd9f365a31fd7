#pragma once
// Yearly files of the older IRS tables written by the tests: a file database
// with TabelaIRS, LinhasTabIRS and (when asked) Proc2018, filled with the rows
// given as SQL values.
#include "platform/db/DbConnection.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

struct FicheiroAnualTeste {
  QStringList tabelas; // "3, 'A01', 'Nao casado', 1, '2019-01-02', '2019-01-03', 'CV'"
  QStringList linhas;  // "IdLinha, IdTab, Titulares, NumLinha, Limite, Dep0 .. Dep5, Registo, ControloData, User"
  QStringList mapa;    // "Id1, Id2"
  bool comMapa = true;
  // Columns of LinhasTabIRS (a file may lack one).
  QString colunasLinhas = QStringLiteral("IdLinhaTabIRS INTEGER PRIMARY KEY, IdTabIRS INTEGER, NumTitulaIRS "
                                         "INTEGER, NumLinhaIRS INTEGER, LimiteRemunIRS NUMERIC, Dep0IRS NUMERIC, "
                                         "Dep1IRS NUMERIC, Dep2IRS NUMERIC, Dep3IRS NUMERIC, Dep4IRS NUMERIC, Dep5IRS "
                                         "NUMERIC, Registo TEXT, ControloData TEXT, ControloUser TEXT");

  // Writes the file as `nome` in `pasta`.
  void escreve(const QString &pasta, const QString &nome) const {
    QFile::remove(QDir(pasta).filePath(nome));
    QString erro;
    auto c = DbConnection::open(QStringLiteral("Provider=SQLite;DBQ=") + QDir(pasta).filePath(nome), {}, &erro, true);
    ASSERT_TRUE(c) << erro.toStdString();
    const auto exec = [&](const QString &sql) {
      ASSERT_TRUE(c->exec(sql)) << sql.toStdString() << c->lastError().toStdString();
    };
    exec(QStringLiteral("CREATE TABLE TabelaIRS (IdTabIRS INTEGER, CodTabIRS TEXT, DescTabIRS TEXT, "
                        "NumTitulaIRS INTEGER, Registo TEXT, ControloData TEXT, ControloUser TEXT)"));
    exec(QStringLiteral("CREATE TABLE LinhasTabIRS (") + colunasLinhas + QStringLiteral(")"));
    if (comMapa)
      exec(QStringLiteral("CREATE TABLE Proc2018 (Id1 INTEGER NULL, Id2 INTEGER NULL)"));
    for (const QString &t : tabelas)
      exec(QStringLiteral("INSERT INTO TabelaIRS VALUES (") + t + QStringLiteral(")"));
    for (const QString &l : linhas)
      exec(QStringLiteral("INSERT INTO LinhasTabIRS VALUES (") + l + QStringLiteral(")"));
    for (const QString &m : mapa)
      exec(QStringLiteral("INSERT INTO Proc2018 VALUES (") + m + QStringLiteral(")"));
  }
};
