#pragma once
// The monthly remuneration declaration's file, version 04: records of 172
// characters ended by CR LF, one declaration per file, its records declared
// here once (RegistoFixo) and written by the one fixed-width writer.
#include "core/FicheiroFixo.h"

#include <QDate>
#include <QList>
#include <QString>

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
// declaration is missing, has no lines, or a value does not fit its field.
bool monta(DbConnection &cn, const QString &codDMR, const Dados &d, FicheiroFixo &f, QString &erro);

// Builds and writes it (under a temporary name renamed when whole); on any
// refusal nothing is written and an existing file keeps its content.
bool exporta(DbConnection &cn, const QString &codDMR, const Dados &d, const QString &caminho, QString &erro);

} // namespace FicheiroDMR
