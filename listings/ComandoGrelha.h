#pragma once
// The statement of a grid listing as its viewer prepares it: the cut at the
// statement's own ORDER BY, a condition added to the statement's own WHERE,
// the column alias table, the action tags "<#...#>" of the command text, and
// the rows written as a delimited text file.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace ComandoGrelha {

// Line breaks become blanks (the length stays) and the statement is cut
// before its own ORDER BY: one outside quotes, brackets and sub-queries, as a
// whole word ("Orders" is a name, not a clause).
QString LimpaComandoSQL(const QString &sql);

// The condition joined to the statement's own WHERE (with " AND "), or put in
// a new " WHERE " of its own; either way before a trailing GROUP BY, HAVING,
// ORDER BY or UNION of the statement itself. A WHERE inside a sub-query, a
// quoted text or a name does not count. An empty condition leaves sql as it is.
QString JuntaCondicao(const QString &sql, const QString &condicao);

// The pairs (alias, expression) of the select list's "expression AS alias"
// columns, the alias upper case, the expression in parentheses (upper case
// too unless `maiusculas` is false: then as written, so that its literals
// keep their case).
using TabelaAlias = QList<QPair<QString, QString>>;
// Without `contaParenteses` the expression starts right after the nearest
// comma before " AS ", parentheses or not (the early viewer's reading).
TabelaAlias ConstroiAlias(const QString &sql, bool maiusculas = true, bool contaParenteses = true);
QString ExpressaoAlias(const TabelaAlias &tabela, const QString &nome);

// The first table named after the statement's own FROM ("" when none or when
// it is not a plain name).
QString TabelaBase(const QString &sql);

// A date as typed: "yyyy-MM-dd" or "dd-MM-yyyy" (also with "/"); an invalid
// QDate for anything that is not a real day (31-02 is refused, not rolled on).
QDate DataEstrita(const QString &texto);

// The action tags of a command text.
struct Etiquetas {
  // Pickers 1 to 9: screen name, output column, order column, search column,
  // search design, column list, list SQL (empty when not defined).
  QStringList seleccao[10];
  bool seleccaoDefinida[10] = {};
  QString modeloFicheiro;
  bool sqlOculto = false, linha = false;
  bool comEmail = false;
  QString tituloEnvio, assuntoEnvio, fileEnvio, fieldFileEnvio, fieldSelected, msgEnvio;
  int numListagemEnvio = 0, tipoEnvio = -1;
  QStringList camposEnvio;
  bool comVer = false;
  QString legendaVer;
  int numListagemVer = 0;
  QStringList camposVer;
  bool comPeriodo = false;
  QString legendaData, colunaData = QStringLiteral("Data_limite");
  int diasAntes = 0, diasDepois = 0;
  bool comImp = false, comDoc = false, comSit = false;
  QString legendaImp, legendaDoc, legendaSit;
  bool legendaImpDada = false, legendaDocDada = false, legendaSitDada = false;
  bool comDocumento = false;
  QStringList colunasOcultas;
  int numeroRegra = 0;
  QString campoIdRegra, campoCodRegra;

  int accoes() const { return int(comEmail) + int(comVer) + int(comImp) + int(comDoc) + int(comSit); }
};
Etiquetas LeEtiquetas(const QString &texto);

// A date as the statement's literal: 'yyyy-MM-dd'.
QString LiteralData(const QDate &d);

// A delimited text file: one header line of the captions (unless semCabecalho),
// then one line per row. A value is quoted when its column is marked "(T)";
// nothing inside a value is escaped (a quote or a separator in it stays as it is).
// Written in Windows-1252 with CR LF line ends; false with a Portuguese text.
struct ColunaCsv {
  QString legenda;
  bool texto = false; // the caption ends with "(T)"
};
bool EscreveCsv(const QString &caminho, const QList<ColunaCsv> &colunas, const QString &separador, bool semCabecalho,
                int linhas, const std::function<QStringList(int)> &linha, QString &erro);
// The same, each row's texts put by `linha` into the list it is handed: the
// list and its texts are those of the row before, so that texts made in place
// reuse their room instead of making new ones for every row.
bool EscreveCsv(const QString &caminho, const QList<ColunaCsv> &colunas, const QString &separador, bool semCabecalho,
                int linhas, const std::function<void(int, QStringList &)> &linha, QString &erro);
// Whether a caption marks its column "(T)".
bool ColunaTexto(const QString &legenda);
// A cell's value as plain text under the regional settings, whatever the
// column shows: a number with the locale's decimal separator and no groups
// ("1250,5"), a date as the short date ("11-02-2026", a time after it when it
// has one), a flag "Verdadeiro" or "Falso", a text as it is; no value, nothing.
QString TextoValor(const QVariant &valor);

} // namespace ComandoGrelha
