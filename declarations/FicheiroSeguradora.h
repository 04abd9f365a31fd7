#pragma once
// The monthly remuneration file for a work-accident insurer: for one period
// and one policy, the remuneration of the employees insured under it (one row
// per regime, employee and class, gathered in memory: nothing is shared by
// name between workstations), written as records R0 to R3 of 124 characters
// declared here once.
#include "core/FicheiroFixo.h"

#include <QList>
#include <QString>

#include <functional>

class DbConnection;

namespace FicheiroSeguradora {

constexpr int Comprimento = 124;

struct Linha {
  QString codTaxa, codProf;
  int idPessoa = 0;
  QString numPessoa, nome, dtNasc, niss;
  int classe = 0;
  Money totalSujeito, totalIsento, totalIsentoIRS, taxaFunc, taxaEmp;
  Money diasRem, diasMensais, diasDescontar;
};

// The message of a preparation that could not take its values (the choices, or the rows read).
inline constexpr const char *FalhaValores = "Falha ao processar valores para ficheiro";

// The policy's rows of the period. False with the message on a database failure.
bool prepara(DbConnection &cn, int periodo, int idSeguradora, QList<Linha> &linhas, QString &erro);

struct Apolice {
  QString seguradora; // the insurer's code (CNSeguradora)
  QString apolice;    // the policy's number (APSeguradora)
};

// The choice of a policy the file can name: its insurer's code and number given (the file takes 4 and 20
// characters of them). False with the Portuguese notice.
bool verificaApolice(const Apolice &a, QString &erro);

// The suggested name: the insurer's code and the policy, each padded with blanks on the
// right or cut to 4 and 20, the month and the year's last two digits, ".EUR". A character
// no file name may hold ("/", "\", ":" ...) is written as "_", so the name never
// points into a folder.
QString nomeProposto(const Apolice &a, int ano, int periodo);

struct Empresa {
  QString niss, nif, nome;
  int ano = 0;
};

const QList<RegistoFixo::Definicao> &definicoes();

// Why a file was not written: a value refused (the company's numbers, the policy, a field), a remuneration of a
// class the file does not take, or the file itself that could not be written.
enum class Falha { Nenhuma, Recusa, Classe, Gravacao };

// The amounts go in as hundredths of the year's currency, as the slips hold them: an escudo year's file is in
// hundredths of escudos, with the same records and name as a euro year's; nothing is converted.
// Names are written as held (the company's untrimmed, the employee's trimmed), in the file's single-byte code
// page: a character it cannot hold is written without its diacritics when that one it holds, and any other
// refuses the record naming its holder.
// Builds the file into `f`; false with a Portuguese message (nothing to write) when a value is invalid.
// `avanco`, when given, is told the number of rows read after each one.
bool monta(const QList<Linha> &linhas, const Empresa &empresa, const Apolice &apolice, int periodo, FicheiroFixo &f,
           QString &erro, Falha *falha = nullptr, const std::function<void(int)> &avanco = {});
// Builds and writes it (a temporary name renamed when whole); on a refusal nothing is written.
bool exporta(const QList<Linha> &linhas, const Empresa &empresa, const Apolice &apolice, int periodo,
             const QString &caminho, QString &erro, Falha *falha = nullptr,
             const std::function<void(int)> &avanco = {});

} // namespace FicheiroSeguradora
