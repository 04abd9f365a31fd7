#pragma once
// The writes of the personnel register (Cadastro) besides the entry of the
// employee save (RegistoCadastro): a single entry written, changed or deleted
// from the register's card, the mass salary update, and the import of an
// earlier year's salary changes and paid holidays. No widget: the register
// window gathers what the user chose and shows the message each call answers.
//
// Every write needs the register's maintenance right: the caller says in the
// context whether the user holds it, and a call without it writes nothing and
// answers "OPERAÇÃO NÃO AUTORIZADA".
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class DbConnection;

namespace CadastroPessoal {

// Opening the register window, and writing anything in it.
inline constexpr int DireitoAcesso = 60;
inline constexpr int DireitoManutencao = 61;

// The kinds of entry (TipoCadastro) and their captions in the list.
enum Tipo { CategoriaVencimento = 0, Louvor = 1, Castigo = 2, FeriasRemuneradas = 3 };
QString LegendaTipo(int tipo); // "S/Tipo" for a code of no kind

// Escudos to the euro: the list shows amounts in escudos too, and the import
// converts the salaries of a year kept in escudos.
Money TaxaEscudo();

struct Contexto {
  QString utilizador; // ControloUser
  QDate hoje;         // Registo and ControloData; null: today by the clock below
  // The caller's, outliving the context: the window gives its record context's;
  // the system's stands only for a context made without a session (tests).
  const Relogio *relogio = &Relogio::sistema();
  bool autorizado = false; // the user may maintain the register (right 61)
};

QString TextoSemDireito(); // "OPERAÇÃO NÃO AUTORIZADA"

enum class Resultado { Feito, Nenhum, Recusado, Falhou };

// --- One entry, from the card ------------------------------------------------
struct Entrada {
  QVariant id; // IdCadastro; null: a new entry
  int idPessoa = 0;
  int tipo = CategoriaVencimento;
  QDate data; // the entry's date, also its limit date and its year
  QString descricao;
  Money valor; // kept only for a category/salary entry
};

// Inserts (id null, which then takes the new id) or changes the entry; a change
// keeps Registo and sets NDiasCadastro to 0.
Resultado Grava(DbConnection &cn, const Contexto &ctx, Entrada &e, QString &mensagem);
Resultado Elimina(DbConnection &cn, const Contexto &ctx, const QVariant &id, QString &mensagem);

// --- Mass salary update -------------------------------------------------------
struct ActualizacaoSalarios {
  bool menorOuIgual = false; // "<=" (else "=")
  Money antigo;              // the base salary compared
  Money novo;                // the new base salary
  QDate data;                // the date of the register entries
  bool fazRegisto = true;    // a category/salary entry per employee changed
};

// Gives every employee whose base salary meets the comparison the new one,
// with its register entries, in one transaction. mensagem: the notice for the
// user ("Operação concluída com sucesso...", "Não existiam salários para
// actualizar...", "Verifique o valores indicados... " for an amount of 0 or
// less, or "Actualizar Salários: " and the failure, all rolled back).
// progresso is told each employee done, with how many were chosen.
using Progresso = std::function<void(int feitos, int total)>;
Resultado ActualizaVencimentos(DbConnection &cn, const Contexto &ctx, const ActualizacaoSalarios &a, int *alterados,
                               QString &mensagem, const Progresso &progresso = {});

// --- Import from another year -------------------------------------------------
enum class TipoImportacao { Vencimentos, FeriasPagas, CadastroCompleto };

struct AnoLido {
  QString ligacao;      // connection string of that year's database
  bool escudos = false; // the year keeps its amounts in escudos (AnosInfo.MoedaCTB 0)
};

// The database of that year of the company (AnosInfo of the main database),
// with the working year's connection string as the base of its own. False
// when the company has no such year or the main database cannot be read.
bool ProcuraAno(DbConnection &principal, const QVariant &empresa, int ano, const QString &ligacaoAno, AnoLido &lido);

// Salary changes between consecutive slips (from period 2 on) of the year read,
// or its paid holidays, written as register entries on cn in one transaction.
// An entry already in the register (same employee, kind, date and amount or
// days) is not written again, so a rerun adds nothing. Salaries are converted
// to euros only for a year kept in escudos; an employee whose hours per day
// are 0 has no number of days and is left out. The year read is only read.
// progresso is told each entry found, written or already there, with how many were found.
Resultado Importa(DbConnection &cn, DbConnection &lido, const Contexto &ctx, TipoImportacao tipo, int ano, bool escudos,
                  int *escritas, QString &mensagem, const Progresso &progresso = {});

QString TextoAnoNaoEncontrado(); // "LIGAÇÃO AO ANO ANTERIOR NÃO ENCONTRADA."

} // namespace CadastroPessoal
