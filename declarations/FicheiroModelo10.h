#pragma once
// The file of the annual declaration (Modelo 10 with its Anexo J) that the
// employer delivers to the tax authority: fixed-width lines of 172
// characters, in the layout of one file version. The versions are one writer
// over one set of stored rows; each version's records are declared once
// here, and a version differs from another only in what its records carry
// (the version in record 001, the surcharge in J01, the width of the income
// type and the amounts of each holder in J02, the totals in J99).
//
// Every amount is written in whole cents of the stored value (whole euros for
// the income of earlier years), fractions dropped; the totals of J99 are the
// sums of the values the J02 lines wrote. Texts are trimmed, padded with blanks
// or cut to their fields, tax numbers lose their blanks, an empty text is
// written as blanks. What the authority would refuse (a blank or unsound tax
// number, a blank tax office, activity, income type or place, a volume past
// 100, an activity table code that is not a number, another company's number,
// a year the version does not serve) is written all the same and named in the
// warnings (`Avisos`). A value that would take the line out of its layout or
// declare another value (a negative amount, more digits than the field holds,
// a year past 9999) or an empty date refuses the file, naming the holder and
// the field, and nothing is written.
#include "DeclaracaoAnual.h"
#include "core/RegistoFixo.h"

#include <QList>
#include <QString>

class DbConnection;
class FicheiroFixo;

namespace FicheiroModelo10 {

// The records of one version, by type ("001" ... "999").
const RegistoFixo::Definicao &DefinicaoRegisto(DeclaracaoAnual::Versao v, const QString &tipo);
// Every record of every version, for the check of the declarations.
QList<const RegistoFixo::Definicao *> Definicoes();

// "10", "09", ...: how the version is named to the user and in record 001.
QString Nome(DeclaracaoAnual::Versao v);
// Whether the version serves a declaration of that year; false with the
// warning's text when it does not.
bool ServeAno(DeclaracaoAnual::Versao v, int ano, QString &erro);
// "DA_" + year + "_" + the company's NIF as typed + ".txt".
QString NomeProposto(int ano, const QString &nif);

// The lines of the declaration in the version, kept in `f`; false with the
// messages in f.erros() when a record was refused.
bool Compoe(const DeclaracaoAnual::Declaracao &d, DeclaracaoAnual::Versao v, FicheiroFixo &f);

struct Pedido {
  QString codigo; // the declaration's code
  DeclaracaoAnual::Versao versao = DeclaracaoAnual::Versao::V10;
  QString nifEmpresa; // the working company's NIF: a declaration of another is warned of
  QString caminho;
};
// What the authority would refuse in the file of the declaration, field by
// field, each a line naming its record and field; empty when nothing.
// `nifEmpresa` is the working company's number (empty: not compared).
QStringList Avisos(const DeclaracaoAnual::Declaracao &d, DeclaracaoAnual::Versao v, const QString &nifEmpresa);
// The one notice that gives them to the user.
QString TextoAvisos(const QStringList &avisos);

// Writes the declaration stored under the code to the path, whole or not at
// all. "DECLARAÇÃO ANUAL NÃO ENCONTRADA" when no declaration has the code or
// it lacks its totals or holder lines. `linhas` receives the lines written,
// `avisos` the warnings of the file written. No right is asked: the file is
// written from what a supervisor saved.
bool Escreve(DbConnection &c, const ContextoRegisto &ctx, const Pedido &p, QString &erro, int *linhas = nullptr,
             QStringList *avisos = nullptr);

QString TextoNaoEncontrada();
QString TextoFim();

} // namespace FicheiroModelo10
