#pragma once
// Values to text and text to values: format codes of report fields and the
// format-picture engine behind them, rounding of amounts, the escudo
// conversion, reading numbers and dates typed by users, fixed-width and boxed
// fields of official forms, text cleaning, a check digit, braced lists and the
// company placeholders of print models.
//
// Numbers and dates are written with the workstation's regional settings (the
// default QLocale): its decimal separator, its group separator and its month
// names.
#include "platform/sys/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace CV2004RotinasBase {

// The configured format texts a format code expands into. The payroll
// configuration and the application context own these values; whoever formats
// a report field hands them over as they stand at that moment.
struct FormatosCodigo {
  QString VendasFormato = QStringLiteral("#,##0.00"); // the working year's money format
  QString PesoFormato = QStringLiteral("#,##0.000");  // the working year's value format
  QString QuantidadeFormato = QStringLiteral("#,##0.000");
  QString PercentagemFormato = QStringLiteral("#,##0.00");
  QString SimboloMoeda = QStringLiteral("€");
};

// Expands a format code ("FV", "fmn ", "F%%0", ...) into its format text; any
// other text is returned exactly as passed, as a format text of its own.
QString FormataPorCodigo(const QString &codigo, const FormatosCodigo &formatos);

// The format-picture engine. Up to three sections separated by ";" (positive;
// negative; zero), "0" and "#" digit places, "," anywhere in the whole part for
// grouping by thousands, the first "." as the decimal point, "%" multiplies by
// one hundred, text in double quotes and a character after "\" print as they
// stand, any other character prints as itself. The number is rounded half away
// from zero to the decimal places of its section. A value that rounds to zero
// takes the zero section (and never shows a minus sign). An empty picture
// prints the plain number.
QString FormataNumero(Money valor, const QString &formato);
// A picture whose zero shows blank and whose negative keeps its minus: "f;-f;\"\"".
QString SemZero(const QString &formato);
// Dates with pictures such as "dd-MM-yyyy" or "d 'de' MMMM 'de' yyyy".
QString FormataData(const QDate &data, const QString &formato);
QString FormataData(const QDateTime &data, const QString &formato);

// Rounding to n decimals (n may be negative: tens, hundreds...). An exact half
// goes up, towards plus infinity: -2.345 at 2 decimals is -2.34.
Money ArredondaMoeda(Money valor, int decimais);
// Cuts to n decimals downwards, towards minus infinity: -1.239 at 2 is -1.24.
Money TruncaMoeda(Money valor, int decimais);
// The whole part, downwards: -2.5 gives -3.
Money ParteInteira(Money valor);

// The fixed rate of the euro changeover, escudos per euro.
inline constexpr Money TaxaEscudo = Money::fromRaw(2004820);
// Mode 1 euros to escudos, mode 2 escudos to euros, any other the amount as it
// is; rounded, half to even, to the decimals of the format text.
Money ConverteMoeda(Money valor, int modo, const QString &formato);
// Characters after the first "." of a format text; 0 without one.
int NumeroDecimais(const QString &formato);

QString VirgulaParaPonto(QString texto);
// The first "," is taken for the decimal point and the leading number is read
// (blanks skipped, "." as decimal point, an optional exponent). A text without
// leading digits, or out of the money range, reads as 0.
Money ValorDeTexto(const QString &texto);
// As ValorDeTexto, rounded half to even to the given decimals.
Money TextoParaValor(const QString &texto, int decimais);
// User input with either decimal separator: the workstation's separator is
// the decimal point and the other one a thousands separator. 0 on failure.
Money TextoParaNumero(const QString &texto);

// "yyyy-MM-dd" or "dd-MM-yyyy" (told apart by a "-" in the fifth place); month
// and day carry over (2024-02-30 is 1 March 2024); an empty (blank) text is
// `hoje`, the caller's today (its context's clock or working date). An invalid
// date when the text cannot make one (a year 0).
QDate TextoParaData(const QString &texto, const QDate &hoje);
// The issue date printed on listings: stored when guardar is true, returned
// either way; a null date until the first store.
QDate DataEmissao(bool guardar, const QDate &data = QDate());
// Checks a masked "dd-MM-yyyy" text; wrong parts are replaced in the caller's
// text by those of `hoje` (the caller's today) and the result is false.
bool ValidaData(QString &texto, const QDate &hoje);
// "yyyy-MM-dd" to "dd-MM-yyyy" and back, without validation.
QString InverteData(const QString &texto);

// Fixed-width fields (a negative width counts as 0).
QString CentraTexto(const QString &texto, int largura);
QString TextoFixoEsquerda(const QString &texto, int largura);
QString CompletaDireita(const QString &texto, int largura);
QString TextoFixoDireita(const QString &texto, int largura);
QString CompletaZeros(const QString &texto, int largura);

// Boxed fields of official forms: k spaces stand for the gap between boxes.
QString EspacaCaracteres(const QString &texto, int espacos);
// Empty for a text of five characters or fewer; nothing (a failure the caller
// handles) for a longer text that reads as no date.
std::optional<QString> EspacaData(const QString &texto, const QString &formatoData, int espacos);
// Empty when the text is worth 0.
QString EspacaNumero(const QString &texto, const QString &formatoNumero, int espacos);
// The digits of an amount without separator: whole part, then n decimals cut
// (12.345 at 2 is "1234"). A negative amount gets a leading "-".
QString ValorSemSeparador(Money valor, int decimais);

QString TiraMudancaLinha(QString texto);
QString TiraEspacos(QString texto);
QString TiraPontos(QString texto);
// First and last word of a name.
QString NomeCurto(const QString &nome);
// The code followed by its check digit (weights 3 and 1 from the left).
QString CodigoComDigito(const QString &codigo);
// Element of a braced list such as "{Sim,Não}": a negative index the first, an
// index v >= 0 the element v + 2. "#DEF#" without braces, "#N/D#" for a missing
// element, "#ERRO#" for an empty list.
QString ElementoLista(int indice, const QString &lista);

// The identity fields of the application context that print models may show.
struct DadosEmpresa {
  QString AppEmpresa; // name of the working company
  QString EmpresaNCtr;
  QString EmpresaCapitalSocial;
  QString EmpresaConservatoria;
  QString EmpresaObs;
  QString EmpresaMorada;
  QString EmpresaTelefones;
  QString EmpresaLocalidade;
  QString EmpresaCPostal;
};
// Fills "$NC", "$CS", "$C0", "$CO", "$ES", "$E", "$M", "$T", "$L", "$C" (exact
// case) with the trimmed fields.
QString SubstituiDadosEmpresa(const QString &texto, const DadosEmpresa &dados);

} // namespace CV2004RotinasBase

namespace CV2004CommonDlg {
// Rounds a floating value (hours, quantities, rates) to n decimals, an exact
// half towards plus infinity. Amounts use CV2004RotinasBase::ArredondaMoeda.
double ArredondaDouble(double valor, int decimais);
} // namespace CV2004CommonDlg
