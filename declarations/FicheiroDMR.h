#pragma once
// The monthly remuneration declaration's file, version 04: records of 172
// characters ended by CR LF, one declaration per file, its records declared
// here once (RegistoFixo) and written by the one fixed-width writer.
#include "core/FicheiroFixo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class DbConnection;

namespace FicheiroDMR {

constexpr int Comprimento = 172;

// What the file takes from outside the declaration.
struct Dados {
  QString nifEmpresa; // the company's tax number as held
  int ano = 0;        // the working year
  QDate dataTrabalho; // the working date, in the first record
};

// The layouts of the file's records, in file order ("001" .. "999").
const QList<RegistoFixo::Definicao> &definicoes();

// The proposed name: "DMR_" + the company's tax number as held + year + "_" + month + ".txt".
QString nomeProposto(const QString &nifEmpresa, int ano, int mes);

// Builds the file of the declaration with that code into `f`. False with a
// Portuguese message (every refused field named in f.erros()) when the
// declaration is missing, has no lines, or an amount, count or year has more
// digits than its field holds (it would move the fields after it). What the
// authority would refuse (a blank or unsound tax number, a tax office that is
// not four digits, a month outside the year, a replacement without its date,
// written as zeros, a summary total that is not the sum of its lines) is
// written all the same, each named in `avisos` by its record and field.
bool monta(DbConnection &cn, const QString &codDMR, const Dados &d, FicheiroFixo &f, QString &erro,
           QStringList *avisos = nullptr);

// Builds and writes it (under a temporary name renamed when whole); on any
// refusal nothing is written and an existing file keeps its content.
bool exporta(DbConnection &cn, const QString &codDMR, const Dados &d, const QString &caminho, QString &erro,
             QStringList *avisos = nullptr);

} // namespace FicheiroDMR
