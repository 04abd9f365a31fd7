#pragma once
// Loading the official IRS withholding tables into a company-year database and
// reading them back. An edition is known by the first day of the payments it
// applies to; loading an edition replaces every table of that edition and
// touches no other, so a user's own file never mixes with the shipped one.
// Everything is written in one transaction: a refused file or a failed
// statement leaves the tables as they were.
#include "LinhaTabelaIRS.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class DbConnection;
struct SituacaoIRS;

namespace TabelasIRS {

struct Opcoes {
  // Only the editions in force during this year (0: every edition of the file).
  int ano = 0;
  // Leave the editions the database already holds (a new year database that
  // copied its tables from the year before keeps the user's own imports).
  bool soEdicoesEmFalta = false;
  QString utilizador = QStringLiteral("SYS");
};

// Writes the lines (already checked by TabelasIRSFicheiro) into IRSMaster,
// IRSDetail and Proc2023 (tables from July 2023) and TabelaIRS and
// LinhasTabIRS (older tables). `edicoes` gets the number of editions written.
bool Carrega(DbConnection &c, const QList<LinhaTabelaIRS> &linhas, const Opcoes &opcoes, QString &erro,
             int *edicoes = nullptr);

// The tables shipped with the program that a new year database lacks.
bool CarregaReferencia(DbConnection &c, int ano, QString &erro);

// The command of the tables window: a user's file, or the shipped tables when
// `caminho` is empty, for the working year; its editions replace the same
// editions in the database. A file without an edition of that year is
// refused (SemTabelasDoAno), never reported as imported.
bool ImportaFicheiro(DbConnection &c, const QString &caminho, int ano, const QString &utilizador, QString &erro,
                     int *edicoes = nullptr);

// Whether the lines hold an edition in force during the year, and the
// message when they do not (`caminho` empty: the shipped tables).
bool TemTabelasDoAno(const QList<LinhaTabelaIRS> &linhas, int ano);
QString SemTabelasDoAno(const QString &caminho, int ano);

// Every table of the database as lines of the file, ordered by edition, table,
// situation and line.
bool Le(DbConnection &c, QList<LinhaTabelaIRS> &linhas, QString &erro);

// Orders lines as Le gives them.
void Ordena(QList<LinhaTabelaIRS> &linhas);

// The line a remuneration limit above any pay stands for on the last line of
// a table (the file leaves it empty).
Money LimiteSuperior();

// The edition of the shipped tables that applies on `data` of working year
// `ano` (the latest of the year's editions that has begun by then, the first
// one before that); invalid when the program ships none for that year.
// `modeloAntigo` tells whether it is an edition of the older tables.
QDate EdicaoEmVigor(int ano, const QDate &data, bool *modeloAntigo = nullptr);

// Whether the year database holds the tables of that edition; for a year
// before the shipped ones (no edition), whether every older table was last
// changed in that year.
struct Verificacao {
  bool atual = true;
  QDate edicao;              // the edition looked for
  bool modeloAntigo = false; // older tables (TabelaIRS) or from July 2023 (IRSMaster)
};
bool VerificaTabelasIRS(DbConnection &c, int ano, const QDate &dataTrabalho, Verificacao &v, QString &erro);

// The name of the withholding table of an employee's situation in the tables
// in force on `data` ("A - Trabalho dependente - ..."), chosen as the
// withholding chooses it, or the reason why there is none. False with the
// message when the tables cannot be read: the caller reports it.
bool DescricaoTabelaIRS(DbConnection &c, int ano, const QDate &data, const SituacaoIRS &s, QString &descricao,
                        QString &erro);

// The description of the withholding table each employee of the year database
// gets on `data` (by IdPessoa), chosen from his record's fiscal data as the
// withholding chooses it; an empty text for one without a table (for every
// one, and false with erro, when the tables cannot be read). One read of the
// tables and one of the staff.
bool TabelasDosFuncionarios(DbConnection &c, int ano, const QDate &data, QHash<qint64, QString> &tabelas,
                            QString &erro);

// The record's fiscal columns the withholding chooses the table on, in the
// order SituacaoDosCampos takes their values.
const QStringList &CamposSituacao();
// The situation of an employee of working year `ano` from the values of
// CamposSituacao (campo(i) the i-th), read as his pay data reads them for the
// pay run: the situation's flags from 2023, the older table's id before.
SituacaoIRS SituacaoDosCampos(int ano, const std::function<QVariant(int)> &campo);

} // namespace TabelasIRS
