#pragma once
// The monthly remuneration declaration to the Segurança Social ("DR"): the
// period's declared remuneration gathered from the processed slips (one row
// per employee, establishment, regime, class, liability kind and pair of
// rates, kept in memory: nothing is shared by name between workstations),
// and its file of 118-character records R0 to R3, declared here once.
#include "core/FicheiroFixo.h"

#include <QList>

#include <QString>
#include <functional>

class DbConnection;

namespace FicheiroSS {

constexpr int Comprimento = 118;

// The declaration kinds, in the order of the window's list.
enum class Tipo { Global = 0, Normal = 1, Autonoma = 2, EstornoGlobal = 3, EstornoNormal = 4, EstornoAutonoma = 5 };
bool estorno(Tipo t);

// One row of the declared remuneration.
struct Linha {
  QString estab;   // the establishment's number at the Segurança Social, four digits
  QString codTaxa; // the regime's code
  QString descTaxa;
  int idPessoa = 0;
  QString numPessoa, nome, dtNasc, niss;
  Money vencBase;
  int classe = 0; // LinhasMapaSS.TipoLinhaSS (0 on support rows)
  Money totalSujeito, taxaFunc, taxaEmp, totFunc, totEmp;
  Money diasRem, diasMensais, diasDescontar, assiduidade;
  int sujSS = 1;
  Money diasFaltas;
  Money dias1, dias2, dias3; // the employee's days of ordinary pay, and of the two supports
  QString codEstabelecimento;
  // What keeps a liable amount of the slips out of the declaration (the slip's regime, the employee's
  // establishment, the pay code's class): empty on a declared row. Such a row holds the amount it would leave
  // out; the file is refused while one of them is in the kind it declares.
  QString falta;
};

// A group's total, as the cover sheet prints it.
struct Total {
  QString estab, codSS;
  Money taxa, valorRem, valorCtr;
};

// The rows the window keeps: regime codes from `de` to `ate` (as texts), of one establishment or of all.
struct Filtro {
  QString de = QStringLiteral(" ");
  QString ate = QStringLiteral("zzzzzzzzzz");
  QString codEstabelecimento; // empty: every establishment
};

// Gathers the declared remuneration of the period, with a row naming what is missing for each employee's liable
// amount that cannot be declared (`Linha::falta`). False with the message on a database failure.
bool prepara(DbConnection &cn, int periodo, const Filtro &filtro, QList<Linha> &linhas, QString &erro);

// The prepared rows and the file's totals as the listings of the period read
// them: TEMPORARY tables `ResumoMapaSS` and `ResumoNetSS` of the connection
// (those of this workstation only), made again at each call. False with the
// database's message.
bool guardaResumo(DbConnection &cn, int periodo, const QList<Linha> &linhas, QString &erro);
bool guardaTotais(DbConnection &cn, int periodo, const QList<Total> &totais, QString &erro);

// The amounts' units: a euro year's file is in euros; an escudo year's is in
// escudos, or in euros when the window's "Modelo em EUROS" is ticked (each
// amount converted at the changeover rate, rounded to the cent).
enum class Moeda { Euros, EscudosEmEuros, Escudos };

// The company's part of the file.
struct Empresa {
  QString niss, nif, nome;
  int ano = 0;
  Moeda moeda = Moeda::Euros;
};

const QList<RegistoFixo::Definicao> &definicoes();

// Days as the file writes them: tenths of a day rounded to half days ("125" for 12.4).
QString diasMeio(Money dias);
// The message of a file refused for its records: the first ten and how many more.
QString textoRecusas(const QStringList &erros);
// The remuneration classes run from 0 to this one; any other refuses the file.
constexpr int UltimaClasse = 23;
// The most R2 records a group of the Segurança Social and insurers' files holds.
constexpr int MaxRegistosGrupo = 32767;
QChar letraClasse(int classe);
bool classeComDias(int classe);
bool classeValida(int classe);

// The company's numbers as the files write them (blanks dropped) and the period, checked: false with the
// message the Segurança Social and insurers' files give.
bool verificaEmpresa(const QString &nissEmpresa, const QString &nifEmpresa, int periodo, QString &niss, QString &nif,
                     QString &erro);
// A worker's NISS as the files write it: zero-filled on the left to eleven digits, a longer one its last eleven.
QString nissCompleto(const QString &niss);
// A group's contribution: its total at its combined rate, to the cent, a half up.
Money contribuicao(const Money &total, const Money &taxa);
// A rate as the files write it: in hundredths of a percent, a half up.
qlonglong taxaEmDigitos(const Money &taxa);
// The refusal of a remuneration of a class the files do not take.
QString textoClasseInvalida(const QString &nome, const QString &codigo);
// A name as held, in the files' code page (Windows-1252): each letter the code page lacks written without its
// diacritics when that one it has ("Ă" as "A"); any other kept, so that the file refuses the record that holds it.
QString naPagina(const QString &nome);

// The suggested name: the company's tax number, the year, the period and ".txt".
QString nomeProposto(const QString &nif, int ano, int periodo);

// What refused a file: the company's numbers or the period; the rows' values (a field that does not fit, an amount
// that cannot be declared); a remuneration of a class the file does not take; the writing of the file itself.
enum class Recusa { Nenhuma, Empresa, Dados, Classe, Gravacao };

// Builds the file of the rows the kind declares into `f`, and its group
// totals. False with a Portuguese message naming the employee and the field
// (nothing to write) when any value is invalid; the first few of them, and
// how many more. A row without a regime, an establishment or a class is left
// out, its liable amount named in `avisos` (TextoAvisos).
// `progresso` is told the number of rows to read, then each row read (its count so far).
using Progresso = std::function<void(int feitas, int total)>;
bool monta(const QList<Linha> &linhas, const Empresa &empresa, int periodo, Tipo tipo, FicheiroFixo &f,
           QList<Total> &totais, QString &erro, Recusa *recusa = nullptr, QStringList *avisos = nullptr,
           const Progresso &progresso = {});
// The one notice that gives them to the user, once the file is written.
QString TextoAvisos(const QStringList &avisos);

// Builds and writes it (under a temporary name renamed when whole); on any
// refusal nothing is written and an existing file keeps its content. A refusal past the company's numbers leaves
// in `totais` the groups closed before it; a file that cannot be written, none.
bool exporta(const QList<Linha> &linhas, const Empresa &empresa, int periodo, Tipo tipo, const QString &caminho,
             QList<Total> &totais, QString &erro, Recusa *recusa = nullptr, QStringList *avisos = nullptr,
             const Progresso &progresso = {});

} // namespace FicheiroSS
