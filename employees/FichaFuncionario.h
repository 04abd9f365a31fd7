#pragma once
// The employee record's rules as plain functions, run by the employee window's
// save and delete inside their transaction and tested without a window: the
// checks of what the clerk typed (tax, Segurança Social and bank numbers,
// dates in their order, amounts within their columns, the IRS situation), the
// completeness mark, an employee code no other employee holds, look-ups that
// still point at a row, and the rows that go with a deleted employee.
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class DbConnection;

namespace FichaFuncionario {

// "Manutenção de Funcionários": writing and deleting employees.
inline constexpr int DireitoManutencao = 58;
// "Ver Remunerações de Funcionários": the pay tabs and the standing pay.
inline constexpr int DireitoRemuneracoes = 59;

// A card's value of a Funcionario column (null when the card has none).
using Leitor = std::function<QVariant(const QString &coluna)>;

// The caption the messages give a column of the card.
QString Legenda(const QString &coluna);

// What the save refuses of what was typed: the IRS holders and dependants
// (ValidaDadosIRS); false with its message.
bool Verifica(const Leitor &valor, QString &erro);

// The IRS situation: holders 0 counts as one; more than 2 holders, 2 holders
// of an employee not married, or more disabled dependants than dependants are
// refused.
bool ValidaDadosIRS(int titulares, bool casado, int filhos, int filhosDeficientes, QString &erro);

// What keeps the record from being complete for the pay computations, each by
// its caption on the card and its tab ("Estabelecimento (Outros/RU)"): a
// situation, an establishment, a Segurança Social regime, the days a month,
// the IRS table in working years before 2023, and a sex that is none of the
// list's (none chosen is no fault). An external worker lacks nothing.
QStringList EmFalta(const Leitor &valor, int anoTrabalho);
// The record is complete (ValidaPessoa 1): nothing EmFalta.
bool FichaCompleta(const Leitor &valor, int anoTrabalho);
// The notices of an incomplete record, naming what it lacks: before a new
// one is saved, and after a stored one was.
QString TextoIncompletoNovo();
QString TextoIncompletoGravado();
QString TituloIncompletoGravado();

// The daily and hourly pay of a monthly base salary: hourly = 12 x base /
// (52 x weekly hours), daily = hours a day x hourly, each rounded to `casas`
// decimals, halves to the even digit; 0 without weekly hours.
struct Vencimentos {
  Money diario, hora;
};
Vencimentos CalculaVencimentos(Money base, Money horasSemana, Money horasDia, int casas);
// The hours a day of h weekly hours over d days (0 when either is not above 0).
Money HorasDia(Money horasSemana, Money diasSemana);

// No other employee (other than `idPessoa`, 0 for a new one) holds the code.
// False with "O número de funcionário ... já está atribuído a ..." or the
// engine's error.
bool CodigoLivre(DbConnection &cn, const QString &codigo, const QVariant &idPessoa, QString &erro);
QString TextoCodigoOcupado(const QString &codigo, const QString &nome);

// Writes the employee's row inside the caller's transaction: a new one
// (`id` null) is inserted and its id read back from the insert, a stored one
// updated by its id. A number another employee took meanwhile (the database's
// unique index, when two workstations create it at once) fails with
// TextoCodigoOcupado; a row gone meanwhile with "Falha ao actualizar 0
// registo(s)."; an insert that wrote no row with "Falha ao inserir novo
// registo."; any other failure with the engine's error, and *inesperada set
// (an engine failure no step reports as its own).
bool Grava(DbConnection &cn, const QString &codigo, const QStringList &colunas, const QVariantList &valores,
           QVariant &id, QString &erro, bool *inesperada = nullptr);

// The Segurança Social observation of an employee situation (Status.ObsSegSocial),
// trimmed; empty for an id of 0 or less, a situation without one, or none.
QString ObsSegSocialStatus(DbConnection &cn, int idStatus);

// A look-up of the card: the row it points at (id above 0) must still exist.
struct Pesquisa {
  QString tabela, chave, legenda;
  QVariant id;
};
// False with "O valor escolhido em «legenda» já não existe ..." for the first
// look-up whose row is gone.
bool VerificaPesquisas(DbConnection &cn, const QList<Pesquisa> &pesquisas, QString &erro);

// The delete's in-use check: his pay slips and reclassified slips (refused
// with TextoComRecibos), then reclassified lines, absences, holidays, holiday
// plans, pay movements, prizes and register entries (refused with
// RegistoEmUso::TextoEmUso(), the register's in-use notice).
bool PodeEliminar(DbConnection &cn, const QString &codigo, QString &motivo);
QString TextoComRecibos();
// Inside the delete's transaction: the employee's standing remunerations and
// deductions.
bool EliminaDependentes(DbConnection &cn, const QString &codigo, QString &erro);

} // namespace FichaFuncionario
