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
// sums of the values the J02 lines wrote. A value that does not fit its field
// (a negative amount, an overflow, a year past 9999), an empty date, an
// empty or invalid NIF refuses the file, naming the holder and the field, and
// nothing is written.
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
// message when it does not.
bool ServeAno(DeclaracaoAnual::Versao v, int ano, QString &erro);
// "DA_" + year + "_" + the company's NIF as typed + ".txt".
QString NomeProposto(int ano, const QString &nif);

// The lines of the declaration in the version, kept in `f`; false with the
// messages in f.erros() when a record was refused.
bool Compoe(const DeclaracaoAnual::Declaracao &d, DeclaracaoAnual::Versao v, FicheiroFixo &f);

struct Pedido {
  QString codigo; // the declaration's code
  DeclaracaoAnual::Versao versao = DeclaracaoAnual::Versao::V10;
  QString nifEmpresa; // the working company's NIF: a declaration of another is refused
  QString caminho;
};
// Writes the declaration stored under the code to the path, whole or not at
// all. "DECLARAÇÃO ANUAL NÃO ENCONTRADA" when no declaration has the code or
// it lacks its totals or holder lines. `linhas` receives the lines written.
bool Escreve(DbConnection &c, const ContextoRegisto &ctx, const Pedido &p, QString &erro, int *linhas = nullptr);

QString TextoNaoEncontrada();
QString TextoFim();

} // namespace FicheiroModelo10
