#pragma once
// Bank transfers of net pay or of meal-card amounts: the selection of the
// processed slips a transfer takes, registering a transfer (numbered from the
// year's shared counter, its lines and the marks on its slips written in one
// transaction) and cancelling it. A slip enters one transfer of each kind at
// most: the selection is read again inside the registering transaction and a
// slip is marked only while its mark is still 0, so a second workstation
// registering over the same slips is refused, naming the employee.
//
// The entry points that write files and listings take the user's facts and
// check the right of the transfer window's menu entry themselves; registering
// and cancelling are the window's own, its right asked at its menu entry.
#include "forms/Direitos.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class DbConnection;
class LeituraDireta;

namespace TransferenciasBancarias {

inline constexpr int Direito = 77;

// The payment kinds and file layouts, in their lists' order: the index is what
// a transfer stores (ExportMaster.CRefExport, ExportMaster.TpFileExport).
enum Pagamento { Salarios = 0, CartaoRefeicao = 1 };
const QStringList &TiposPagamento();
const QStringList &TiposFicheiro();

// What the transfer panel defines.
struct Limites {
  int periodo = 0;
  int conta = 0;
  int pagamento = Salarios;
  int formato = 0;
  QString codigo = QStringLiteral("08");
  QDate data;
  QDate recibosDe, recibosAte;
  QString funcionarioDe, funcionarioAte = QStringLiteral("zzzzzzzzzz");
  int reciboDe = 0, reciboAte = 999999;
};

// Who registers or cancels, and the day the rows are stamped with.
struct Contexto {
  DbConnection *cn = nullptr;
  Direitos::Factos utilizador;
  QString codUtilizador;
  QDate hoje;
};

// One slip the selection takes.
struct Linha {
  int numRecibo = 0;
  int idPessoa = 0;
  QString numPessoa, nome, registo;
  QString nib, iban, swift; // the employee's NIB for the kind; the salary account's IBAN and SWIFT
  QString codBanco, descBanco;
  Money abonos, descontos, naoOficial;
  Money valor; // the amount paid
};

// -1, 0 or 1: two employee numbers compared as numbers when both are
// numbers, as texts otherwise.
int Compara(const QString &a, const QString &b);

// Whether an employee number lies between the two limits, both ends included,
// compared as Compara does: an empty lower limit takes every number, an empty
// upper limit only a blank one.
bool NoIntervalo(const QString &numero, const QString &de, const QString &ate);

// The selection's SQL and values, for the grid printing of the selected slips:
// the slips of the numbers given (those Selecciona took), with the amount as
// `TotalReceber`; no ORDER BY.
QString SqlImpressao(const Limites &l, const QList<int> &recibos, QVariantList &valores);

// The slips the limits select, not yet marked for the kind (numeroMostrado 0)
// or marked with that transfer. A filter of the slip list (a condition with a
// "?" for each of its values) is written on the list's own columns, the amount
// `TotalReceber` among them. False with the error when the query fails; then
// consulta and erroBase, when given, take the query's text and the database's
// own error.
bool Selecciona(DbConnection &cn, const Limites &l, int numeroMostrado, QList<Linha> &linhas, QString &erro,
                const QString &filtro = QString(), const QVariantList &valoresFiltro = {}, QString *consulta = nullptr,
                QString *erroBase = nullptr);

// How far registering or cancelling has come: steps done out of the whole.
using Progresso = std::function<void(int feitos, int total)>;

// What registering needs from the clerk and from the year's counter.
struct Perguntas {
  std::function<bool()> confirma;  // "Confirma a Transferência"
  std::function<int()> numeroNovo; // the next number of the shared counter; 0 or less when it failed
  Progresso progresso;             // two steps a slip: taken, then marked and written
};

// Registers the transfer the limits define; its number in numExport. False
// with the message (nothing written) on any refusal or failure; a No to the
// confirmation gives false and an empty message.
bool Regista(const Contexto &ctx, const Limites &l, const Perguntas &p, int &numExport, QString &erro);

// Cancels the transfer: its row, its lines and both marks of its number, in
// one transaction. False with the message when there is no such transfer (one
// cancelled already) or a statement fails; then erroBase, when given, takes
// the database's own error (empty on the other refusals).
bool Anula(const Contexto &ctx, int numExport, QString &erro, const Progresso &progresso = {},
           QString *erroBase = nullptr);

// A registered transfer as its files need it.
struct LinhaRegistada {
  int numRecibo = 0;
  int idPessoa = 0;
  QString numero, nome, nif, nib, iban, swift;
  Money valor;
};
struct Registada {
  int numero = 0;
  QString codigo, nib, data;
  int conta = 0;
  int formato = 0;
  int pagamento = 0;
  Money total;
  int linhas = 0;
  QList<LinhaRegistada> detalhe;
};
// The transfer date as a transfer keeps it: "yyyy-MM-dd", or "dd-MM-yyyy"
// when its fifth character is not "-"; empty is the day given.
QDate DataTransferencia(const QString &texto, const QDate &hoje);

// Reads a registered transfer with its lines (in slip order). False with
// "Registo da Transferência não encontrado." or the database's error.
bool Le(DbConnection &cn, int numExport, Registada &t, QString &erro);
// The transfer's own row alone (no lines), with the same refusals.
bool LeCabecalho(DbConnection &cn, int numExport, Registada &t, QString &erro);
// The transfer's lines read forward, in slip order: each row handed with its amount as it is read, its columns in
// the order of ColunaLinha (texts as stored, not trimmed). False with the database's error.
enum ColunaLinha {
  ColunaRecibo,
  ColunaPessoa,
  ColunaNome,
  ColunaNif,
  ColunaNib,
  ColunaIban,
  ColunaSwift,
  ColunaValor,
  ColunaNumero
};
bool LeLinhas(DbConnection &cn, int numExport, const std::function<void(LeituraDireta &, Money valor)> &linha,
              QString &erro);

// The text of a right refused.
QString SemDireito();
// What an annulment says when the database refuses it (the slips held by
// another user), before the database's own reason.
QString TextoEmUso();

} // namespace TransferenciasBancarias
