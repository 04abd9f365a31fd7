#pragma once
// The PS2 bank transfer file: a PS21 header, one PS22 detail per payment and a
// PS29 trailer, in the standard, CGD, BCP and escudo layouts. The records of
// the four layouts are declared here, once, on the fixed-width record kit; the
// file is written whole under a temporary name, and refused (nothing written)
// when a record does not fit: a NIB whose check digits fail names its
// employee, a movement code is two characters, a name is cut to its field.
#include "TransferenciasBancarias.h"
#include "core/RegistoFixo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class DbConnection;
class FicheiroFixo;

namespace FicheiroPS2 {

// The index is what ExportMaster.TpFileExport and Conta.TpFileConta hold for
// the first three; the escudo layout is written by the old bank-file window.
enum class Layout { Standard = 0, CGD = 1, BCP = 2, Escudo = 3 };

const RegistoFixo::Definicao &Cabecalho(Layout l);
const RegistoFixo::Definicao &Final(Layout l);
// The escudo detail ends with the name, neither cut nor padded: its record is
// as long as the name makes it.
RegistoFixo::Definicao Detalhe(Layout l, int larguraNome = 0);

struct Pagamento {
  QString nome, nif, nib;
  Money valor;
};

struct Ordem {
  Layout layout = Layout::Standard;
  QString codigo = QStringLiteral("08"); // the movement code
  QString nib;                           // the ordering account's
  QDate data;
  QList<Pagamento> pagamentos;
};

// A notice told while the lines are gone through.
using Aviso = std::function<void(const QString &)>;

// The file's records; false with the messages (every record refused) when any
// does not fit. Lines of value 0 or less are left out silently, lines whose NIB
// is not of 21 characters with the notice "<name>\rC/ NIB Incorrecto! Não foi
// colocado em Ficheiro" told through `avisa` as the line is gone through. A NIB
// is tested for its length alone.
bool Monta(const Ordem &o, FicheiroFixo &f, QString &erro, const Aviso &avisa = {});
// The total the trailer writes, in cents (escudo: whole escudos followed by 00).
Money Total(const FicheiroFixo &f, Layout l);

// The path up to its first ".PS2" (any case); empty when it has none.
QString NomeSemExtensaoPS2(const QString &caminho);

// Whether the registered transfer may be written in that layout: the right,
// the layout, the transfer found and its ordering NIB of 21 characters. The
// window asks before it asks for the file's name.
bool PodeEscrever(const TransferenciasBancarias::Contexto &ctx, int numExport, Layout l, QString &erro);

// Writes the registered transfer in its layout to the path and stores the
// file's name with it. Refused, with nothing written, on what PodeEscrever
// refuses, a record that does not fit, or a file whose count and total, with
// the lines left out for their NIB, are not the transfer's. The notices of
// Monta are told as the lines are read, before the file is refused or written;
// a character of a name the code page lacks is written as "?". The transfer
// keeps the last 50 characters of the path up to ".PS2".
bool EscreveTransferencia(const TransferenciasBancarias::Contexto &ctx, int numExport, Layout l, const QString &caminho,
                          QString &erro, const Aviso &avisa = {});

// The escudo file of a period's net pay straight from its slips of every type
// and state (employee numbers between the two limits, as numbers when both are
// numbers, and slip dates between the two), ordered by the employee's bank and
// number; nothing is registered. Refused, with nothing written, on a company
// NIB not of 21 characters or a record that does not fit; the notices of Monta
// are told as the lines are gone through, before the file is written.
struct OrdemEscudo {
  int periodo = 0;
  QString funcionarioDe, funcionarioAte = QStringLiteral("zzzzzzzzzz");
  QDate recibosDe, recibosAte;
  QString nib;
  QDate data;
};
bool EscreveEscudo(const TransferenciasBancarias::Contexto &ctx, const OrdemEscudo &o, const QString &caminho,
                   QString &erro, const Aviso &avisa = {});

} // namespace FicheiroPS2
