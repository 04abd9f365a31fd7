#pragma once
// The worker pool of annex A of the Relatório Único: the ";"-separated file
// written from the census workers (QPessoal_Trab), and the command line of the
// outside exporter that reads the same census.
#include "CensoCalculo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class DbConnection;
class QObject;
class QWidget;

namespace BolsaTrabalhadores {

// Lays QPessoal_Trab out anew in its worker-pool form, the columns the year's
// schema declares in their order and types, with no default and no key, in
// one transaction: the table is dropped, its rows with it, and made again.
// False with the message "FALHA ALTERAR TABELA:" and the database's reason,
// the table as it was.
bool CriarTabelaBolsa(DbConnection &cn, QString &mensagem);

// The columns of the file, in its order, as the header names them.
const QStringList &cabecalho();

// "RU_Bolsa_Trab_" + the tax number without blanks + ".csv".
QString nomeFicheiro(const QString &nif);

// The file's text: the header and one line per census worker, in the order
// the calculation numbered them. Under the later rules an amount due of 0 or
// less is an empty field; a code left empty by the calculation is an empty
// field. False with a Portuguese erro (a tax number not of nine characters, no
// worker, a failed read).
bool texto(DbConnection &cn, Censo::Regras regras, const QString &nif, QString &conteudo, QString &erro);
// Writes the file in the Windows code page with CR LF, whole or not at all.
bool escreve(DbConnection &cn, Censo::Regras regras, const QString &nif, const QString &caminho, QString &erro);

// What the exporter's command line carries.
struct Exportador {
  QString versao = QStringLiteral("v2.XML.RU"); // the fixed first word: the census windows' form
  QString servidor, baseAno, utilizador;
  QString marcaSenha = QStringLiteral("[CV]"); // never the password: "[CV]" or the pipe's marker
  int tempoComando = 0;
  QString basePrincipal;
  int idEmpresa = 0;
  int ano = 0;
};
// The arguments after the program: the fixed word, server, year database, user,
// the password's marker, command time-out, main database, company, year.
QStringList argumentos(const Exportador &e);
// The exporter's file name in the program folder.
QString programaExportador();

// What starting the exporter takes from the session that starts it.
struct Arranque {
  QString pasta;                        // the program's folder: the exporter lies there and runs in it
  QString ligacaoAno, ligacaoPrincipal; // the connection strings, the year's password in its own
  bool ligado = false;                  // a year database is connected
  int tempoComando = 0, idEmpresa = 0, ano = 0;
  // The main window's command gives "v1.XML.RU" and tells a missing exporter
  // in the error dialog "FALHA AO ABRIR RU_Qvt.EXE"; the census windows give
  // "v2.XML.RU" and say "Ficheiro: RU_Qvt.exe não existe!".
  bool doMenuPrincipal = false;
};
// The command line's items of a session (the password's marker left "[CV]").
// The census windows give the "SERVER=" (else the "Data Source="),
// "DATABASE=" and "UID=" items of the connection strings as they stand; the
// main window's command the server and databases as the connections' facts
// give them.
Exportador exportadorDe(const Arranque &a);
// Starts the exporter for the connected year, not waited for: the one way the
// census windows and the main window start it. Refused with no exporter in the
// folder; with no year connected the main window's command is refused, a census
// window's told so and started. The password of the year's connection goes
// through a pipe only this user can open, handed over while `dono` lives (two
// minutes at most), never on the command line. Tells the user itself, under
// `titulo`, and answers whether the exporter started.
bool executaExportador(const Arranque &a, QObject *dono, QWidget *janela, const QString &titulo);

} // namespace BolsaTrabalhadores
