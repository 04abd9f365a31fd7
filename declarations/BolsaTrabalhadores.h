#pragma once
// The worker pool of annex A of the Relatório Único: the ";"-separated file
// written from the census workers (QPessoal_Trab), and the command line of the
// outside exporter that reads the same census.
#include "CensoCalculo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class DbConnection;

namespace BolsaTrabalhadores {

// The columns of the file, in its order, as the header names them.
const QStringList &cabecalho();

// "RU_Bolsa_Trab_" + the tax number without blanks + ".csv".
QString nomeFicheiro(const QString &nif);

// The file's text: the header and one line per census worker, in the order
// the calculation numbered them. Under the later rules an amount due of 0 or
// less is an empty field. False with a Portuguese erro (a tax number not of
// nine characters, no worker, a worker without a profession or education code,
// a failed read).
bool texto(DbConnection &cn, Censo::Regras regras, const QString &nif, QString &conteudo, QString &erro);
// Writes the file in the Windows code page with CR LF, whole or not at all.
bool escreve(DbConnection &cn, Censo::Regras regras, const QString &nif, const QString &caminho, QString &erro);

// What the exporter's command line carries.
struct Exportador {
  QString servidor, baseAno, utilizador;
  QString marcaSenha = QStringLiteral("[CV]"); // never the password: "[CV]" or the pipe's marker
  int tempoComando = 0;
  QString basePrincipal;
  int idEmpresa = 0;
  int ano = 0;
};
// The arguments after the program: "v2.XML.RU", server, year database, user,
// the password's marker, command time-out, main database, company, year.
QStringList argumentos(const Exportador &e);
// The exporter's file name in the program folder.
QString programaExportador();

} // namespace BolsaTrabalhadores
