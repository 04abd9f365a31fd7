#pragma once
// The annual declaration of income and withholding as the year database keeps
// it: its header (DAnual), its Quadro 4 totals (DAAnexoJ) and one line per
// income holder (DAAnexoJDT). Every file version is written from the same
// rows; a version only leaves out what it does not carry. The later versions'
// columns a year's tables lack are neither read (they read empty) nor written.
//
// The store reads and writes a whole declaration: a save is one transaction
// (the header, then the totals and the lines replaced), the id of a new
// declaration is the one its insert returned, and a delete removes the three
// parts together. Saving, deleting, importing and writing the file are for
// supervisors, checked here against the caller's context.
#include "forms/RecordStore.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class DbConnection;

namespace DeclaracaoAnual {

// The file versions the declaration can be written in.
enum class Versao { V04 = 4, V06 = 6, V08 = 8, V09 = 9, V10 = 10 };

struct Cabecalho {
  int id = 0; // IdDA; 0 before the first save
  QString codigo, descricao;
  int ano = 0;
  QDate dataInicio, dataFim, dataEnvio;
  QString nifEmpresa, nomeEmpresa, cae;
  Money volumeNegocios; // % of the business volume (0 to 100)
  QString cta, repFinancas;
  QString especial = QStringLiteral("00000"); // the five special-period flags
  int tipo = 0;                               // 0 first declaration, 1 substitute
  QString nifResponsavel, nifToc;
  int quadro6 = 0; // N6_03_DA
  QDate dataFacto; // N6_04_DA
  QString utilizador;
  QDate dataAlteracao;
};

// One income holder's line, in the order of the holder grid.
struct LinhaRendimento {
  QString nif;
  Money rendAnosAnteriores;
  Money anosAnteriores; // a count of years, kept as an amount
  Money recebido;
  QString tipo;
  QString local;
  Money retido;
  Money descontos;
  Money sindicato;
  Money retExtra;
  int ano = 0;      // AnoAJDT: the income's year (version 04)
  int alterado = 0; // AlteradoAJDT: the rectification mark (version 04)
  int manual = 0;   // 0 imported; else entered or edited by hand
  bool operator==(const LinhaRendimento &) const = default;
};

// Quadro 4: fields 01 to 14 at indexes 0 to 13. From version 06 on 01 to 07
// are the types A, B, E, EE, F, G and H, 08 the IRC withholdings, 09 their
// sum, 10 the liberatory rates, 11 the compensations, 12 the total and 13 the
// surcharge (14 unused). Version 04's own Quadro 4 (anexoAntigo) has the
// types A, B, C, E, EE, F, G and H in 01 to 08, EA in 14, the IRC
// withholdings in 09, the sum in 10, then 11 and 12 and the total in 13.
using Quadro4 = std::array<Money, 14>;
// The sum and the total: 09 = 01 to 08 and 12 = 09 + 10 - 11; in version
// 04's Quadro 4, 10 = 01 to 09 and 14, and 13 = 10 + 11 - 12.
void AcertaTotais(Quadro4 &q, bool anexoAntigo = false);

struct Declaracao {
  Cabecalho cabecalho;
  Quadro4 quadro4{};
  QList<LinhaRendimento> linhas;
  bool temQuadro4 = false;  // a DAAnexoJ row was read
  bool anexoAntigo = false; // Quadro 4 in version 04's meaning (the card says so)
  // The lines' year and rectification mark (version 04's) are written as the lines hold them; else left out of
  // the rows the save inserts (version 10's window does not write them).
  bool escreveAnoAlterado = true;
  // Quadro 6 (N6_03_DA, N6_04_DA) is written as the header holds it; else left out of the insert and the update, a
  // stored value left alone (the cards of versions 04 and 06 have no quadro 6).
  bool escreveQuadro6 = true;
  // The lines' contributions and union dues (versions 09 and 10) and their surcharge (version 10) are written as
  // the lines hold them; else written only where a line holds an amount (a later version's declaration resaved),
  // a null in their place otherwise.
  bool escreveDescontos = true;
  bool escreveSobretaxa = true;
};

// The line columns a version's window writes: version 10's leaves version 04's year and mark alone, versions 04 to
// 08 write no contributions nor union dues, and only version 10 writes the surcharge.
void ColunasDaVersao(Declaracao &d, Versao versao);

// "OPERAÇÃO NÃO AUTORIZADA": what a user who is no supervisor is told.
QString TextoNaoAutorizado();
// The first line of a failed save's text when the totals or the lines failed,
// the engine's message on the lines after it.
QString TextoFalhaAnexo();
// A new declaration's id not read back after its insert: "FALHA AO OBTER IDENTIFICAÇÃO INTERNA DO MAPA", a
// carriage return and "(Mapa não registado! Tente novamente.)", the whole text of such a failed save.
QString TextoSemIdentificacao();
bool Autorizado(const ContextoRegisto &ctx, QString &erro);

// The declaration stored under that code (the first by id when several share
// it); nullopt when none has it or the reading failed (erro then says why).
std::optional<Declaracao> Procura(DbConnection &c, const QString &codigo, QString &erro);
std::optional<Declaracao> Carrega(DbConnection &c, int id, QString &erro);
// Saves the declaration whole in one transaction: a new one (id 0) is
// inserted and takes the id its insert returned; a stored one is updated by
// its id. Stamps the user and the working date. Quadro 4 is stored as it
// stands, its sum and total as given (the caller keeps them). False with a
// message, and the declaration's id unchanged, when anything failed.
bool Grava(DbConnection &c, const ContextoRegisto &ctx, Declaracao &d, QString &erro);
// Deletes the header, its totals and its lines in one transaction.
bool Elimina(DbConnection &c, const ContextoRegisto &ctx, int id, QString &erro);

// The holder lines built from the year's pay slips: one line per tax number
// as the employee records hold it (shown trimmed; the records without one,
// null, give one line without a number) with income liable to IRS, in the
// order of the numbers. The category comes
// from the employee's free text field labelled "MODELO 10" (its number
// `campoCategoria`, 1 to 6, 0 when no label reads so) of the holder's records,
// the greatest of them, an empty field counting as "A"; "A" without the field.
// With categoriaSoComSubsidio (version 09) only the records with a
// meal-allowance line in the year give it, a field of blanks counting as "A"
// and a null one as none, and any other holder gets no category. Every
// slip of the year counts, whatever its state; a year without slips gives no
// line. No right is asked: only saving and deleting are for supervisors.
bool ImportaRendimentos(DbConnection &c, const ContextoRegisto &ctx, int campoCategoria, QList<LinhaRendimento> &linhas,
                        QString &erro, bool categoriaSoComSubsidio = false);
// The imported lines as the declarations of the older versions (08, 06 and
// 04) take them: the surcharge inside the withheld amount, every line of
// category A, and Quadro 4's field 01 the withheld total of the lines (the
// totals derived). Version 09 keeps the surcharge inside the withheld amount
// and the rest as imported; version 10 keeps the lines as imported. Version 04's
// lines take the working year `ano` (not the card's), no place, and the type A1
// where nothing was withheld; its Quadro 4 is its own.
void ImportacaoDaVersao(Versao v, QList<LinhaRendimento> &linhas, Quadro4 &q, int ano = 0);
// The free text field whose label reads "MODELO 10" (colons, case and blanks
// aside), 1 to 6; 0 when none does.
int CampoCategoria(const QStringList &legendas);
// Quadro 4 recomputed from the declaration's saved lines: 01 to 07 the
// withheld amounts by type (whatever the case or blanks of the type), 13 the
// surcharge; 08 and 12 cleared, 09 to 11 kept, then the totals derived.
// Version 04's Quadro 4 (anoAntigo, the declaration's year, 0 when the card
// has none): the lines of that year only, 01 to 08 and 14 by type (A, B, C,
// E, EE, F, G, H; EA), the other fields kept, then its totals. Without
// `sobretaxa` (the windows with no field 13: versions 06 to 09) field 13 is
// left as it stands.
bool CalculaQuadro4(DbConnection &c, int id, Quadro4 &q, QString &erro, std::optional<int> anoAntigo = std::nullopt,
                    bool sobretaxa = true);

} // namespace DeclaracaoAnual
