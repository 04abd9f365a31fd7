/*
 * Builds the fixed-width text file of an annual declaration with its income annex, in one of five
 * versions, and saves it. Each row of kVersoes goes through declara, which lays out the records,
 * and layouts() pairs them with the tables that fill their fields. Escreve looks the declaration
 * up, Compoe writes the records in file order into a FicheiroFixo, and saving is tried only when
 * no error was noted. The annex totals are summed from the J02 records already in that file, so
 * the holder lines must come before J99. Avisos judges doubtful content separately, once the file
 * is saved.
 */
#include "FicheiroModelo10.h"
#include "Preenchimento.h"

#include "core/FicheiroFixo.h"
#include "core/Identificadores.h"

#include <algorithm>
#include <map>

using DeclaracaoAnual::Declaracao;
using DeclaracaoAnual::LinhaRendimento;
using DeclaracaoAnual::Versao;
using RegistoFixo::Campo;
using RegistoFixo::Definicao;
using RegistoFixo::Registo;
using RegistoFixo::Verifica;

namespace FicheiroModelo10 {

namespace {

constexpr int kLinha = 172;

// Fields laid one after another from position 1, as the layouts list them.
class Campos {
public:
  Campos &constante(const QString &nome, const QString &texto) { return poe(Campo::constante(nome, pos_, texto)); }
  Campos &digitos(const QString &nome, int w) { return poe(Campo::digitos(nome, pos_, w)); }
  // Used for Money values counted in cents; the sums in J99 are plain digits instead, because
  // centimos() has already turned them into a count of cents.
  Campos &quantia(const QString &nome, int w) { return poe(Campo::centimos(nome, pos_, w).truncado()); }
  Campos &euros(const QString &nome, int w) { return poe(Campo::digitos(nome, pos_, w).truncado()); }
  // A text trimmed, left-aligned and padded with blanks, or cut to its first w characters; blank when empty.
  Campos &texto(const QString &nome, int w) { return poe(Campo::texto(nome, pos_, w).cortado().opcional()); }
  // A tax number without its blanks, written as a text of nine: the authority, not the file, judges it.
  Campos &nif(const QString &nome) { return texto(nome, 9); }
  // A text made to the field's width by its filling.
  Campos &feito(const QString &nome, int w) { return poe(Campo::texto(nome, pos_, w)); }
  Campos &data(const QString &nome) { return poe(Campo::data(nome, pos_, 8, QStringLiteral("yyyyMMdd"))); }
  // The order of the calls is the order of the fields: each one starts where the last ended. In
  // 001 the constant "001ASCII10" takes positions 1 to 10, so DtEmiDA starts at 11. Changing a
  // width moves every field after it.
  Campos &poe(Campo c) {
    pos_ += c.largura;
    lista_ << c;
    return *this;
  }
  // The last field may be left empty, written as that text.
  Campos &quadro6(bool com) {
    // Flag and date come together or not at all, nine characters in front of the two tax numbers
    // of 003: NIFRespDA starts at 35 with them and at 26 without. The zeros belong to the date
    // alone, since opcional acts on the field just laid.
    if (com)
      digitos(QStringLiteral("N6_03_DA"), 1).data(QStringLiteral("N6_04_DA")).opcional(QStringLiteral("00000000"));
    return *this;
  }
  Campos &opcional(const QString &comoVazio = QString()) {
    // Changes the field laid last, so at least one must be in the list already and the call has to
    // follow its field directly.
    lista_.last().opcional(comoVazio);
    return *this;
  }
  QList<Campo> lista() const { return lista_; }

private:
  int pos_ = 1;
  QList<Campo> lista_;
};

// What a version's holder line and totals carry.
struct Diferencas {
  // Also the key under which layouts() files the row.
  Versao versao;
  bool sobretaxaJ01; // J13AJ in J01
  int larguraTipo;   // TipoAJDT in J02
  bool descontos;    // DescontosAJDT and SindicatoAJDT in J02 and their totals in J99
  bool sobretaxaJ02; // RetExtraAJDT in J02 and its total in J99
  bool quadro6;      // the quadro 6 flag and date in 003
  // Version 04: the activity table's code as a text, twelve-digit amounts, a
  // J01 of the older Quadro 4 (types C and EA, which later declarations do not
  // keep, written as zeros) and a holder line of year, withheld, type, income
  // and rectification mark.
  bool anexoAntigo;
};

// The rows are filled by position, so they must follow the member order of Diferencas. V08 is V06
// plus the quadro 6 fields, and V10 is V09 plus J13AJ and RetExtraAJDT with its total. A version
// without a row here has no layout, and Compoe refuses it.
const Diferencas kVersoes[] = {{Versao::V04, false, 2, false, false, false, true},
                               {Versao::V06, false, 2, false, false, false, false},
                               {Versao::V08, false, 2, false, false, true, false},
                               {Versao::V09, false, 3, true, false, true, false},
                               {Versao::V10, true, 3, true, true, true, false}};

// Version 04's J01: its own Quadro 4's fields in the order of the record, EA
// (14) after E; its sum (10) and total (13) go to J99.
const int kJ01Antigo[] = {1, 2, 3, 4, 14, 5, 6, 7, 8, 9, 11, 12};

QString nomeVersao(Versao v) {
  // The enumerator's own number, zero-filled to two digits: 4 gives "04". It ends the constant of
  // record 001, so renumbering the enumeration would change the file.
  return QStringLiteral("%1").arg(int(v), 2, 10, QLatin1Char('0'));
}

// Lays out all the records of one version from its row of differences. The field names given here
// are the ones the filling tables further down use, so a renamed field has to be renamed in both
// places.
QList<Definicao> declara(const Diferencas &d) {
  QList<Definicao> r;
  const auto def = [&r](const char *nome, const Campos &c) {
    r << Definicao(QString::fromLatin1(nome), kLinha, c.lista());
  };
  def("001", Campos()
                 .constante(QStringLiteral("Registo"), QStringLiteral("001ASCII") + nomeVersao(d.versao))
                 .data(QStringLiteral("DtEmiDA")));
  def("002", Campos()
                 .constante(QStringLiteral("Registo"), QStringLiteral("002DANUAL"))
                 .nif(QStringLiteral("NIFEmpDA"))
                 .data(QStringLiteral("DtIniDA"))
                 .data(QStringLiteral("DtFimDA"))
                 .digitos(QStringLiteral("AnoDA"), 4)
                 .constante(QStringLiteral("Moeda"), QStringLiteral("EUR")));
  // CTAEmpDA carries its position as a literal because it is made outside Campos: 3 + 4 + 5 + 3
  // characters come before it, hence 16. If one of those widths changes, the 16 has to change too;
  // the fields after it follow by themselves, as poe still adds its width.
  def("003", Campos()
                 .constante(QStringLiteral("Registo"), QStringLiteral("003"))
                 .texto(QStringLiteral("RepFinDA"), 4)
                 .texto(QStringLiteral("CAEEmpDA"), 5)
                 .feito(QStringLiteral("VolNegEmpDA"), 3)
                 .poe(d.anexoAntigo ? Campo::texto(QStringLiteral("CTAEmpDA"), 16, 4).cortado().opcional()
                                    : Campo::digitos(QStringLiteral("CTAEmpDA"), 16, 4))
                 .feito(QStringLiteral("EspecialDA"), 5)
                 .digitos(QStringLiteral("TipoDA"), 1)
                 .quadro6(d.quadro6)
                 .nif(QStringLiteral("NIFRespDA"))
                 .nif(QStringLiteral("NIFTocDA")));
  // Records 004 and 005 hold constants only, which is why Compoe writes them with an empty filling
  // table.
  def("004", Campos()
                 .constante(QStringLiteral("Registo"), QStringLiteral("004"))
                 .constante(QStringLiteral("Anexos"), QStringLiteral("0000000001000000")));
  def("005", Campos()
                 .constante(QStringLiteral("Registo"), QStringLiteral("005"))
                 .constante(QStringLiteral("Anexo"), QStringLiteral("001")));
  if (d.anexoAntigo) {
    Campos j01;
    j01.constante(QStringLiteral("Registo"), QStringLiteral("J01"))
        .nif(QStringLiteral("NIFEmpDA"))
        .digitos(QStringLiteral("AnoDA"), 4);
    // The list, not the box number, sets the place. The first box starts at 17, after 3 + 9 + 4
    // characters, and each takes 12, so J14AJ, fifth in the list, starts at 65.
    for (int i : kJ01Antigo)
      j01.quantia(QStringLiteral("J%1AJ").arg(i, 2, 10, QLatin1Char('0')), 12);
    def("J01", j01);
    def("J02", Campos()
                   .constante(QStringLiteral("Registo"), QStringLiteral("J02"))
                   .digitos(QStringLiteral("Linha"), 7)
                   .nif(QStringLiteral("NIFAJDT"))
                   .digitos(QStringLiteral("AnoAJDT"), 4)
                   .quantia(QStringLiteral("RetidoAJDT"), 12)
                   .texto(QStringLiteral("TipoAJDT"), 2)
                   .quantia(QStringLiteral("RecebidoAJDT"), 12)
                   .digitos(QStringLiteral("AlteradoAJDT"), 1));
    // The two boxes are Money and go in as amounts; the two sums arrive as whole numbers of cents,
    // so they are declared as digits.
    def("J99", Campos()
                   .constante(QStringLiteral("Registo"), QStringLiteral("J99"))
                   .quantia(QStringLiteral("J10AJ"), 12)
                   .quantia(QStringLiteral("J13AJ"), 12)
                   .digitos(QStringLiteral("SomaRetidoAJDT"), 12)
                   .digitos(QStringLiteral("SomaRecebidoAJDT"), 12)
                   .digitos(QStringLiteral("Linhas"), 7));
  } else {
    Campos j01;
    j01.constante(QStringLiteral("Registo"), QStringLiteral("J01"))
        .nif(QStringLiteral("NIFEmpDA"))
        .digitos(QStringLiteral("AnoDA"), 4);
    // Boxes 9 and 12 are left out because these versions carry them in J99. Ten boxes of 13
    // characters fill positions 17 to 146.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
      j01.quantia(QStringLiteral("J%1AJ").arg(i, 2, 10, QLatin1Char('0')), 13);
    // Added at the end, at 147 to 159, so the boxes before it keep the same positions in every
    // version from 06 on.
    if (d.sobretaxaJ01)
      j01.quantia(QStringLiteral("J13AJ"), 13);
    def("J01", j01);
    Campos j02;
    // TipoAJDT is two or three characters wide, so LocalRendAJDT and all that follows it stand one
    // position further on in versions 09 and 10. The optional amounts come last and move nothing
    // before them.
    j02.constante(QStringLiteral("Registo"), QStringLiteral("J02"))
        .digitos(QStringLiteral("Linha"), 7)
        .nif(QStringLiteral("NIFAJDT"))
        .euros(QStringLiteral("RendAnosAntAJDT"), 14)
        .euros(QStringLiteral("NAnosAntAJDT"), 2)
        .quantia(QStringLiteral("RecebidoAJDT"), 14)
        .texto(QStringLiteral("TipoAJDT"), d.larguraTipo)
        .texto(QStringLiteral("LocalRendAJDT"), 2)
        .quantia(QStringLiteral("RetidoAJDT"), 13);
    if (d.descontos)
      j02.quantia(QStringLiteral("DescontosAJDT"), 13).quantia(QStringLiteral("SindicatoAJDT"), 13);
    if (d.sobretaxaJ02)
      j02.quantia(QStringLiteral("RetExtraAJDT"), 13);
    def("J02", j02);
    Campos j99;
    j99.constante(QStringLiteral("Registo"), QStringLiteral("J99"))
        .quantia(QStringLiteral("J09AJ"), 15)
        .quantia(QStringLiteral("J12AJ"), 15)
        .digitos(QStringLiteral("SomaRetidoAJDT"), 15)
        .digitos(QStringLiteral("SomaRecebidoAJDT"), 15)
        .digitos(QStringLiteral("SomaRendAnosAntAJDT"), 15);
    // The optional totals stand before Linhas, so its start depends on the version: 79 in 06 and
    // 08, 107 in 09 and 121 in 10.
    if (d.descontos)
      j99.digitos(QStringLiteral("SomaDescontosAJDT"), 14).digitos(QStringLiteral("SomaSindicatoAJDT"), 14);
    if (d.sobretaxaJ02)
      j99.digitos(QStringLiteral("SomaRetExtraAJDT"), 14);
    j99.digitos(QStringLiteral("Linhas"), 7);
    def("J99", j99);
  }
  def("006",
      Campos().constante(QStringLiteral("Registo"), QStringLiteral("006")).digitos(QStringLiteral("Registos"), 9));
  def("999",
      Campos().constante(QStringLiteral("Registo"), QStringLiteral("999")).digitos(QStringLiteral("Registos"), 9));
  return r;
}

// What the headers and the withholdings' totals (001, 002, 003, J01) are filled from.
struct Declarada {
  // Holds references, so the declaration and the layout must outlive it. The member name d is
  // shared with Fecho on purpose of use: caixa reads x.d.quadro4 from either type.
  const Declaracao &d;
  const Diferencas &dif;
};

// One holder's line (J02): its place in the annex and the declaration's year.
struct Titular {
  // References again: Compoe makes one for each holder line and uses it up within the same call.
  const DeclaracaoAnual::Cabecalho &h;
  const LinhaRendimento &x;
  qlonglong linha;
  const Diferencas &dif;
};

// The annex's totals and the record counts (J99, 006, 999), over the holder lines as written.
struct Fecho {
  // The file is held by reference and summed when J99 is filled, so the totals cover the J02
  // records it contains at that moment.
  const Declaracao &d;
  const FicheiroFixo &f;
  qlonglong linhas;
  const Diferencas &dif;
};

// A text field, given trimmed where the text is not blank.
template <class D, class De> Preenche<D> textoDe(const char *nome, De de) {
  // A blank text gives the field no value at all, which the layout accepts because texto declares
  // its fields optional.
  return campoSe<D>(
      nome, [de](const D &d) { return !de(d).trimmed().isEmpty(); },
      [de](const D &d) { return ValorCampo(de(d).trimmed()); });
}
// A date field, given where the date is one.
template <class D, class De> Preenche<D> dataDe(const char *nome, De de) {
  // An invalid date gives no value. Of the date fields only N6_04_DA is declared with a text to
  // stand in for it; the dates of 001 and 002 have none.
  return campoSe<D>(
      nome, [de](const D &d) { return de(d).isValid(); }, [de](const D &d) { return ValorCampo(de(d)); });
}

QString nomeQuadro4(int i) {
  // Has to give the same names as the loops in declara: box 9 is "J09AJ".
  return QStringLiteral("J%1AJ").arg(i, 2, 10, QLatin1Char('0'));
}

// Quadro 4's box of that number, in the declaration the record's data holds.
template <class D> auto caixa(int i) {
  // Boxes count from 1 and the container from 0, so box 10 is element 9. The declaration must hold
  // at least 14 elements, as version 04 reads box 14.
  return [i](const D &x) { return ValorCampo(x.d.quadro4.at(size_t(i - 1))); };
}
// The fields of those boxes, each from its own box.
template <class D, class Numeros> void caixas(Preenchimento<D> &t, const Numeros &numeros) {
  for (int i : numeros)
    t.push_back(campo<D>(nomeQuadro4(i), caixa<D>(i)));
}

// A cents total as the digits of its field.
qlonglong centimos(Money m) {
  // Whole-number division drops what lies below a cent and rounds nothing: 12.349 gives 1234.
  return qlonglong(m.raw() / (Money::Unit / 100));
}
// The same cut at the whole euro: 12.99 gives 12.
qlonglong inteiros(Money m) {
  return qlonglong(m.raw() / Money::Unit);
}

// The sum of a J02 field over the lines written, in cents or in whole euros.
auto somaEmCentimos(const char *campo) {
  // The lambda keeps its own copy of the field name and sums only when it is called, while J99 is
  // being filled. The sum comes from the file's J02 records and not from d.linhas.
  return [nome = QString::fromLatin1(campo)](const Fecho &x) {
    return ValorCampo(centimos(x.f.soma(QStringLiteral("J02"), nome)));
  };
}
// For RendAnosAntAJDT, which J02 holds in whole euros; taking its total through centimos would
// give a figure a hundred times too large.
auto somaEmEuros(const char *campo) {
  return [nome = QString::fromLatin1(campo)](const Fecho &x) {
    return ValorCampo(inteiros(x.f.soma(QStringLiteral("J02"), nome)));
  };
}

// The records in the file besides the holder lines: up to 006, the five before the lines and J99; up to 999,
// those and 006 and 999 themselves.
auto contagem(int alemDasLinhas) {
  return [alemDasLinhas](const Fecho &x) { return ValorCampo(x.linhas + alemDasLinhas); };
}

// A stored number's whole part as "000" writes it, then its first three characters: 1234 is 123, -5 is -00.
QString tresPrimeiros(Money m) {
  // The result has exactly three characters, the width its field is declared with: 12.7 gives
  // "012" and 100 gives "100". Padding comes before the sign, so a negative number loses its last
  // digit to the cut.
  const qlonglong n = qlonglong(m.raw() / Money::Unit);
  const QString algarismos = QStringLiteral("%1").arg(n < 0 ? -n : n, 3, 10, QLatin1Char('0'));
  return (n < 0 ? QStringLiteral("-") + algarismos : algarismos).left(3);
}

// The number a text begins with (digits after an optional sign, up to the first other character); 0 when none.
qlonglong numeroInicial(const QString &texto) {
  // "12a" gives 12, while "abc", a lone sign and an empty text give 0.
  const QString s = texto.trimmed();
  qsizetype i = s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+')) ? 1 : 0;
  qlonglong n = 0;
  // isDigit also accepts digits of other scripts, hence the limit to codes below 128. Once n has
  // 15 digits the rest are passed over without being added, which keeps it from overflowing; such
  // a number is still far wider than the four digits of CTAEmpDA.
  for (; i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128; ++i)
    n = n > 99999999999999LL ? n : n * 10 + (s.at(i).unicode() - '0');
  return s.startsWith(QLatin1Char('-')) ? -n : n;
}

// The activity table's code as the file writes it: version 10 the number its text begins with ("." the decimal
// point) rounded to a whole number, "12.7" 13; the older versions that number's whole part, "12.7" 12.
qlonglong codigoActividade(const QString &texto, Versao v) {
  // The older versions and every text without a proper decimal part end with this number; what
  // follows only decides whether version 10 moves it by one.
  const qlonglong inteiro = numeroInicial(texto);
  if (v != Versao::V10)
    return inteiro;
  const QString s = texto.trimmed();
  const qsizetype ponto = s.indexOf(QLatin1Char('.'));
  if (ponto < 0)
    return inteiro;
  // The part before the point must be the whole number read, digits to the point.
  qsizetype i = s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+')) ? 1 : 0;
  // Checks that nothing but digits stands between the sign and the point: in "12a.7" the walk
  // stops at 2 while the point is at 3, so the result stays 12.
  while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128)
    ++i;
  if (i != ponto || ponto + 1 >= s.size() || !s.at(ponto + 1).isDigit() || s.at(ponto + 1).unicode() >= 128)
    return inteiro;
  // Half or more away from zero rounds up.
  const bool arredonda = s.at(ponto + 1) >= QLatin1Char('5');
  // The sign is looked for in the text as well because "-0.7" reads as 0, which has lost it; it
  // becomes -1, not 1.
  return !arredonda ? inteiro : inteiro < 0 || s.startsWith(QLatin1Char('-')) ? inteiro - 1 : inteiro + 1;
}

// The special declarations' marks trimmed, zero-filled on the left and cut to their last five characters.
QString ultimosCinco(const QString &texto) {
  // Gives five characters whatever the length of the text, as its field needs: "12" becomes
  // "00012", "1234567" becomes "34567" and an empty text "00000".
  return (QStringLiteral("00000") + texto.trimmed()).right(5);
}

QString soDigitos(const QString &s) {
  // Filters out no letters itself, in spite of its name. The records and the warnings both take
  // tax numbers through it, so they judge and write the same text.
  return Identificadores::SemEspacos(s.trimmed());
}

using D = Declarada;
using T = Titular;
using F = Fecho;

Preenchimento<D> preenchimento001() {
  // Constant fields such as Registo have no entry in the filling tables; their text is already in
  // the layout.
  return {dataDe<D>("DtEmiDA", [](const D &x) { return x.d.cabecalho.dataEnvio; })};
}

Preenchimento<D> preenchimento002() {
  return {textoDe<D>("NIFEmpDA", [](const D &x) { return soDigitos(x.d.cabecalho.nifEmpresa); }),
          dataDe<D>("DtIniDA", [](const D &x) { return x.d.cabecalho.dataInicio; }),
          dataDe<D>("DtFimDA", [](const D &x) { return x.d.cabecalho.dataFim; }),
          campo<D>("AnoDA", [](const D &x) { return ValorCampo(qlonglong(x.d.cabecalho.ano)); })};
}

// The quadro 6 flag: the declaration states the fact that made it due.
bool comQuadro6(const D &x) {
  // Both must hold: a version that has the two fields and a declaration with the flag set. The
  // flag alone changes nothing in versions 04, 06 and 10's predecessors without those fields.
  return x.dif.quadro6 && x.d.cabecalho.quadro6 != 0;
}

Preenchimento<D> preenchimento003() {
  // One table serves all the versions. CTAEmpDA is listed twice under conditions that exclude each
  // other, a text for version 04 and a number for the rest, so at most one gives a value. TipoDA
  // is 1 for a stored 0 and 2 for anything else. N6_03_DA is 3 or 0, and N6_04_DA stays without a
  // value, and so as zeros, unless the flag is set and the date is valid.
  return {textoDe<D>("RepFinDA", [](const D &x) { return x.d.cabecalho.repFinancas; }),
          textoDe<D>("CAEEmpDA", [](const D &x) { return x.d.cabecalho.cae; }),
          campo<D>("VolNegEmpDA", [](const D &x) { return ValorCampo(tresPrimeiros(x.d.cabecalho.volumeNegocios)); }),
          campoSe<D>(
              "CTAEmpDA", [](const D &x) { return !x.dif.anexoAntigo; },
              [](const D &x) { return ValorCampo(codigoActividade(x.d.cabecalho.cta, x.dif.versao)); }),
          campoSe<D>(
              "CTAEmpDA", [](const D &x) { return x.dif.anexoAntigo && !x.d.cabecalho.cta.trimmed().isEmpty(); },
              [](const D &x) { return ValorCampo(x.d.cabecalho.cta.trimmed()); }),
          campo<D>("EspecialDA", [](const D &x) { return ValorCampo(ultimosCinco(x.d.cabecalho.especial)); }),
          campo<D>("TipoDA", [](const D &x) { return ValorCampo(qlonglong(x.d.cabecalho.tipo == 0 ? 1 : 2)); }),
          textoDe<D>("NIFRespDA", [](const D &x) { return soDigitos(x.d.cabecalho.nifResponsavel); }),
          textoDe<D>("NIFTocDA", [](const D &x) { return soDigitos(x.d.cabecalho.nifToc); }),
          campoSe<D>(
              "N6_03_DA", [](const D &x) { return x.dif.quadro6; },
              [](const D &x) { return ValorCampo(qlonglong(comQuadro6(x) ? 3 : 0)); }),
          campoSe<D>(
              "N6_04_DA", [](const D &x) { return comQuadro6(x) && x.d.cabecalho.dataFacto.isValid(); },
              [](const D &x) { return ValorCampo(x.d.cabecalho.dataFacto); })};
}

// 003's check, noted before the record is written.
void confere003(const Declarada &x, const QString &quem, FicheiroFixo &f) {
  const DeclaracaoAnual::Cabecalho &h = x.d.cabecalho;
  // The layout lets this date be empty, so a set flag with no date would go out as zeros
  // unnoticed. The error noted here makes Compoe return false.
  if (comQuadro6(x) && !h.dataFacto.isValid())
    f.acrescentaErro(QStringLiteral("Registo 003 (%1), campo N6_04_DA: a data do facto que determinou a obrigação de "
                                    "declarar está vazia.")
                         .arg(quem));
}

Preenchimento<D> preenchimentoJ01() {
  Preenchimento<D> t{textoDe<D>("NIFEmpDA", [](const D &x) { return soDigitos(x.d.cabecalho.nifEmpresa); }),
                     campo<D>("AnoDA", [](const D &x) { return ValorCampo(qlonglong(x.d.cabecalho.ano)); })};
  // Must name the same boxes as the loop in declara for these versions; box 13 follows on its own
  // condition.
  caixas(t, std::initializer_list<int>{1, 2, 3, 4, 5, 6, 7, 8, 10, 11});
  t.push_back(campoSe<D>(
      "J13AJ", [](const D &x) { return x.dif.sobretaxaJ01; }, caixa<D>(13)));
  return t;
}

Preenchimento<D> preenchimentoJ01Antigo() {
  Preenchimento<D> t{textoDe<D>("NIFEmpDA", [](const D &x) { return soDigitos(x.d.cabecalho.nifEmpresa); }),
                     campo<D>("AnoDA", [](const D &x) { return ValorCampo(qlonglong(x.d.cabecalho.ano)); })};
  // Shares kJ01Antigo with the layout, so the boxes laid and the boxes filled cannot drift apart.
  caixas(t, kJ01Antigo);
  return t;
}

auto quantiaDe(Money LinhaRendimento::*membro) {
  // Takes a pointer to a Money member, so one function serves all the amounts of a line; the
  // field's declaration decides whether cents or whole units are written.
  return [membro](const T &t) { return ValorCampo(t.x.*membro); };
}

Preenchimento<T> preenchimentoJ02() {
  // The last three entries depend on the same switches with which declara adds their fields, so no
  // value is given for a field the version lacks.
  return {campo<T>("Linha", dado(&T::linha)),
          textoDe<T>("NIFAJDT", [](const T &t) { return soDigitos(t.x.nif); }),
          campo<T>("RendAnosAntAJDT", quantiaDe(&LinhaRendimento::rendAnosAnteriores)),
          campo<T>("NAnosAntAJDT", quantiaDe(&LinhaRendimento::anosAnteriores)),
          campo<T>("RecebidoAJDT", quantiaDe(&LinhaRendimento::recebido)),
          textoDe<T>("TipoAJDT", [](const T &t) { return t.x.tipo; }),
          textoDe<T>("LocalRendAJDT", [](const T &t) { return t.x.local; }),
          campo<T>("RetidoAJDT", quantiaDe(&LinhaRendimento::retido)),
          campoSe<T>(
              "DescontosAJDT", [](const T &t) { return t.dif.descontos; }, quantiaDe(&LinhaRendimento::descontos)),
          campoSe<T>(
              "SindicatoAJDT", [](const T &t) { return t.dif.descontos; }, quantiaDe(&LinhaRendimento::sindicato)),
          campoSe<T>(
              "RetExtraAJDT", [](const T &t) { return t.dif.sobretaxaJ02; }, quantiaDe(&LinhaRendimento::retExtra))};
}

Preenchimento<T> preenchimentoJ02Antigo() {
  // The year here is the line's own, not the one in the declaration's header that J01 carries.
  return {campo<T>("Linha", dado(&T::linha)),
          textoDe<T>("NIFAJDT", [](const T &t) { return soDigitos(t.x.nif); }),
          campo<T>("AnoAJDT", [](const T &t) { return ValorCampo(qlonglong(t.x.ano)); }),
          campo<T>("RetidoAJDT", quantiaDe(&LinhaRendimento::retido)),
          textoDe<T>("TipoAJDT", [](const T &t) { return t.x.tipo; }),
          campo<T>("RecebidoAJDT", quantiaDe(&LinhaRendimento::recebido)),
          campo<T>("AlteradoAJDT", [](const T &t) { return ValorCampo(qlonglong(t.x.alterado)); })};
}

Preenchimento<F> preenchimentoJ99() {
  // Boxes 9 and 12 come from the declaration as stored, whereas the sums come from the lines in
  // the file; nothing here compares the two.
  return {campo<F>("J09AJ", caixa<F>(9)),
          campo<F>("J12AJ", caixa<F>(12)),
          campo<F>("SomaRetidoAJDT", somaEmCentimos("RetidoAJDT")),
          campo<F>("SomaRecebidoAJDT", somaEmCentimos("RecebidoAJDT")),
          campo<F>("SomaRendAnosAntAJDT", somaEmEuros("RendAnosAntAJDT")),
          campo<F>("Linhas", dado(&F::linhas)),
          campoSe<F>(
              "SomaDescontosAJDT", [](const F &x) { return x.dif.descontos; }, somaEmCentimos("DescontosAJDT")),
          campoSe<F>(
              "SomaSindicatoAJDT", [](const F &x) { return x.dif.descontos; }, somaEmCentimos("SindicatoAJDT")),
          campoSe<F>(
              "SomaRetExtraAJDT", [](const F &x) { return x.dif.sobretaxaJ02; }, somaEmCentimos("RetExtraAJDT"))};
}

Preenchimento<F> preenchimentoJ99Antigo() {
  return {campo<F>("J10AJ", caixa<F>(10)), campo<F>("J13AJ", caixa<F>(13)),
          campo<F>("SomaRetidoAJDT", somaEmCentimos("RetidoAJDT")),
          campo<F>("SomaRecebidoAJDT", somaEmCentimos("RecebidoAJDT")), campo<F>("Linhas", dado(&F::linhas))};
}

// A version's records and their fillings, each table given its record's own field names.
struct Layout {
  // A copy of the row, which the data passed to the filling tables refers to while a file is being
  // composed.
  Diferencas dif;
  std::map<QString, Definicao> registos;
  Preenchimento<D> p001, p002, p003, j01;
  Preenchimento<T> j02;
  Preenchimento<F> j99, p006, p999;
};

// Built once, at the first call, and constant from then on. The pointers and references that
// layout, DefinicaoRegisto and Definicoes hand out therefore stay valid until the program ends.
const std::map<Versao, Layout> &layouts() {
  static const std::map<Versao, Layout> l = [] {
    std::map<Versao, Layout> m;
    for (const Diferencas &d : kVersoes) {
      Layout x;
      x.dif = d;
      // The definitions must be in the map before the tables are made, since em looks them up with
      // at(), which throws for a record that is not there.
      for (const Definicao &def : declara(d))
        x.registos.emplace(def.nome(), def);
      const auto em = [&x](const char *r) -> const Definicao & { return x.registos.at(QString::fromLatin1(r)); };
      x.p001 = naDefinicao(preenchimento001(), em("001"));
      x.p002 = naDefinicao(preenchimento002(), em("002"));
      x.p003 = naDefinicao(preenchimento003(), em("003"));
      x.j01 = naDefinicao(d.anexoAntigo ? preenchimentoJ01Antigo() : preenchimentoJ01(), em("J01"));
      x.j02 = naDefinicao(d.anexoAntigo ? preenchimentoJ02Antigo() : preenchimentoJ02(), em("J02"));
      x.j99 = naDefinicao(d.anexoAntigo ? preenchimentoJ99Antigo() : preenchimentoJ99(), em("J99"));
      x.p006 = naDefinicao<F>({campo<F>("Registos", contagem(5))}, em("006"));
      x.p999 = naDefinicao<F>({campo<F>("Registos", contagem(7))}, em("999"));
      m.emplace(d.versao, std::move(x));
    }
    return m;
  }();
  return l;
}

const Layout *layout(Versao v) {
  // Null for a version with no row in kVersoes; callers test for it before use.
  const auto it = layouts().find(v);
  return it == layouts().end() ? nullptr : &it->second;
}

} // namespace

const Definicao &DefinicaoRegisto(Versao v, const QString &tipo) {
  // Returned for an unknown version or record, so the caller gets a valid reference to an empty
  // definition and no null to test.
  static const Definicao vazio;
  const Layout *l = layout(v);
  if (!l)
    return vazio;
  const auto it = l->registos.find(tipo);
  return it == l->registos.end() ? vazio : it->second;
}

QList<const Definicao *> Definicoes() {
  // Goes by version, then by record name as text, which is not the file's order: "999" comes
  // before "J01". The pointers lead into the static layouts, so the caller must not delete them.
  QList<const Definicao *> r;
  for (const auto &[v, l] : layouts())
    for (const auto &[n, d] : l.registos)
      r << &d;
  return r;
}

QString Nome(Versao v) {
  return nomeVersao(v);
}

bool ServeAno(Versao v, int ano, QString &erro) {
  // Version 04 is the layout of the years before 2004; version 10 carries
  // the surcharge and the later fields, and serves the deliveries from 2013.
  if (v == Versao::V04 && ano >= 2004) {
    erro = QStringLiteral("a versão 04 do ficheiro só serve declarações de anos anteriores a 2004 (ano %1)").arg(ano);
    return false;
  }
  if (v == Versao::V10 && ano < 2012) {
    erro = QStringLiteral("a versão 10 do ficheiro só serve declarações de 2012 em diante (ano %1)").arg(ano);
    return false;
  }
  if (ano < 1900) {
    erro = QStringLiteral("o ano da declaração não é válido (%1)").arg(ano);
    return false;
  }
  return true;
}

namespace {

// What the authority would say of a tax number: nothing when it is sound.
QString defeitoNif(const QString &guardado) {
  // Returns the end of a sentence, without its subject or full stop; avisoSe puts the place before
  // it and closes it.
  const QString nif = soDigitos(guardado);
  if (nif.isEmpty())
    return QStringLiteral("está em branco");
  return Identificadores::NifValido(nif) ? QString() : QStringLiteral("não é um NIF válido (%1)").arg(nif);
}

void avisoSe(QStringList &avisos, const QString &onde, const QString &defeito) {
  // An empty defect means nothing to report, so callers can pass the result of a check straight
  // in.
  if (!defeito.isEmpty())
    avisos << QStringLiteral("%1: %2.").arg(onde, defeito);
}

QString emBranco(const QString &texto) {
  return texto.trimmed().isEmpty() ? QStringLiteral("está em branco") : QString();
}

// The holder lines' fields the authority asks for.
void avisosLinhas(const Declaracao &d, const Diferencas &dif, QStringList &avisos) {
  qlonglong n = 0;
  for (const LinhaRendimento &x : d.linhas) {
    const QString nif = soDigitos(x.nif);
    // Only the first two markers are filled here; %3 stays in the text and takes the field's name
    // at each check below. The count starts at 1, as in Compoe, so a holder has the same number in
    // warnings and errors.
    const QString onde = QStringLiteral("Registo J02, titular %1 (%2), campo %3")
                             .arg(++n)
                             .arg(nif.isEmpty() ? QStringLiteral("sem NIF") : QStringLiteral("NIF ") + nif);
    avisoSe(avisos, onde.arg(QStringLiteral("NIFAJDT")), defeitoNif(x.nif));
    avisoSe(avisos, onde.arg(QStringLiteral("TipoAJDT")), emBranco(x.tipo));
    // Each layout is asked only for what it carries: version 04 has a year on the line and no
    // place of income, the others the reverse.
    if (dif.anexoAntigo)
      avisoSe(avisos, onde.arg(QStringLiteral("AnoAJDT")), x.ano == 0 ? QStringLiteral("está em branco") : QString());
    else
      avisoSe(avisos, onde.arg(QStringLiteral("LocalRendAJDT")), emBranco(x.local));
  }
}

} // namespace

QStringList Avisos(const Declaracao &d, Versao v, const QString &nifEmpresa) {
  QStringList avisos;
  const Layout *l = layout(v);
  if (!l)
    return avisos;
  const DeclaracaoAnual::Cabecalho &h = d.cabecalho;
  const QString empresa = QStringLiteral("Registos 002 e J01, campo NIFEmpDA");
  avisoSe(avisos, empresa, defeitoNif(h.nifEmpresa));
  // Compared with blanks removed, and only when both numbers are present; a missing one in the
  // declaration already has its own warning above.
  if (!soDigitos(nifEmpresa).isEmpty() && !soDigitos(h.nifEmpresa).isEmpty() &&
      soDigitos(nifEmpresa) != soDigitos(h.nifEmpresa))
    avisoSe(avisos, empresa,
            QStringLiteral("é o NIF de outra empresa (%1, a empresa de trabalho tem o NIF %2)")
                .arg(soDigitos(h.nifEmpresa), soDigitos(nifEmpresa)));
  QString ano;
  // The returned value is not needed: ano stays empty when the year is accepted, and avisoSe then
  // adds nothing.
  ServeAno(v, h.ano, ano);
  avisoSe(avisos, QStringLiteral("Registos 002 e J01, campo AnoDA"), ano);
  avisoSe(avisos, QStringLiteral("Registo 003, campo RepFinDA"), emBranco(h.repFinancas));
  avisoSe(avisos, QStringLiteral("Registo 003, campo CAEEmpDA"), emBranco(h.cae));
  // Both ends are allowed. 100.5 is warned of and shown as written, "100", since only the whole
  // part is kept.
  if (h.volumeNegocios < Money() || h.volumeNegocios > Money::fromInt(100))
    avisoSe(avisos, QStringLiteral("Registo 003, campo VolNegEmpDA"),
            QStringLiteral("a percentagem do volume de negócios não está entre 0 e 100 (%1), escrita como %2")
                .arg(h.volumeNegocios.toString(0), tresPrimeiros(h.volumeNegocios)));
  const QString cta = h.cta.trimmed();
  // all_of is true for an empty text, so a blank code brings no warning. "12.7" does, and is shown
  // as 0013 for version 10 and 0012 for the older ones; version 04 is left out because it writes
  // the text itself.
  const bool soAlgarismos =
      std::all_of(cta.cbegin(), cta.cend(), [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); });
  if (!l->dif.anexoAntigo && !soAlgarismos)
    avisoSe(avisos, QStringLiteral("Registo 003, campo CTAEmpDA"),
            QStringLiteral("o código da tabela de actividades não é um número (%1), escrito como %2")
                .arg(cta)
                .arg(codigoActividade(cta, l->dif.versao), 4, 10, QLatin1Char('0')));
  avisoSe(avisos, QStringLiteral("Registo 003, campo NIFRespDA"), defeitoNif(h.nifResponsavel));
  avisoSe(avisos, QStringLiteral("Registo 003, campo NIFTocDA"), defeitoNif(h.nifToc));
  avisosLinhas(d, l->dif, avisos);
  return avisos;
}

QString TextoAvisos(const QStringList &avisos) {
  // The text states that the file was saved, so it fits only after Escreve has returned true with
  // warnings.
  return QStringLiteral("O ficheiro foi gravado, mas a Autoridade Tributária pode recusá-lo:\n%1")
      .arg(avisos.join(QLatin1Char('\n')));
}

QString NomeProposto(int ano, const QString &nif) {
  return QStringLiteral("DA_%1_%2.txt").arg(ano, 4, 10, QLatin1Char('0')).arg(nif);
}

QString TextoNaoEncontrada() {
  return QStringLiteral("DECLARAÇÃO ANUAL NÃO ENCONTRADA");
}

QString TextoFim() {
  return QStringLiteral("FIM DE EXPORTAÇÃO DE DECLARAÇÃO ANUAL");
}

// Expects an empty file: the totals take in every J02 record that f holds, and the result reflects
// every error noted in it. A refused field does not stop the work, so one run gathers the errors
// of all the records.
bool Compoe(const Declaracao &d, Versao v, FicheiroFixo &f) {
  const Layout *l = layout(v);
  if (!l) {
    f.acrescentaErro(QStringLiteral("A versão %1 do ficheiro não é escrita por este registo.").arg(nomeVersao(v)));
    return false;
  }
  const QString quem = QStringLiteral("Declaração %1").arg(d.cabecalho.codigo);
  // Makes a fresh record from the version's definition, names whom it concerns, fills it and adds
  // it to the file. The record name must exist in the layout, because at() throws otherwise.
  const auto escreve = [&](const char *tipo, const auto &dados, const auto &tabela, const QString &titular) {
    Registo r(l->registos.at(QString::fromLatin1(tipo)));
    r.titular(titular);
    preenche(r, dados, tabela);
    f.escreve(r);
  };
  const Declarada declarada{d, l->dif};
  escreve("001", declarada, l->p001, quem);
  escreve("002", declarada, l->p002, quem);
  // Comes before 003 is written, so its message precedes any that the record itself may raise.
  confere003(declarada, quem, f);
  escreve("003", declarada, l->p003, quem);
  escreve("004", declarada, Preenchimento<D>(), quem);
  escreve("005", declarada, Preenchimento<D>(), quem);
  escreve("J01", declarada, l->j01, quem);
  qlonglong n = 0;
  for (const LinhaRendimento &x : d.linhas) {
    ++n;
    const QString nif = x.nif.trimmed();
    escreve("J02", Titular{d.cabecalho, x, n, l->dif}, l->j02,
            QStringLiteral("%1, titular %2 (%3)")
                .arg(quem)
                .arg(n)
                .arg(nif.isEmpty() ? QStringLiteral("sem NIF") : QStringLiteral("NIF ") + nif));
  }
  // Made after the loop because it copies the final n; made earlier, it would carry too low a line
  // count into J99, 006 and 999.
  const Fecho fecho{d, f, n, l->dif};
  escreve("J99", fecho, l->j99, quem);
  escreve("006", fecho, l->p006, quem);
  escreve("999", fecho, l->p999, quem);
  return !f.temErros();
}

bool Escreve(DbConnection &c, const ContextoRegisto &, const Pedido &p, QString &erro, int *linhas,
             QStringList *avisos) {
  const std::optional<Declaracao> d = DeclaracaoAnual::Procura(c, p.codigo, erro);
  if (!d) {
    // A failed search that left a message keeps it; an empty one means that there was simply no
    // such declaration.
    if (erro.isEmpty())
      erro = TextoNaoEncontrada();
    return false;
  }
  // A declaration with a header but no quadro 4 or no holder lines is reported as not found too,
  // so Compoe is not reached without boxes to read or lines to add up.
  if (!d->temQuadro4 || d->linhas.isEmpty()) {
    erro = TextoNaoEncontrada();
    return false;
  }
  FicheiroFixo f;
  // Composition is complete before grava is called, so a refused field leaves the path in
  // p.caminho untouched.
  if (!Compoe(*d, p.versao, f)) {
    erro = QStringLiteral("O ficheiro não foi gravado:\n%1").arg(f.erros().join(QLatin1Char('\n')));
    return false;
  }
  if (!f.grava(p.caminho, erro))
    return false;
  // Both outputs may be null and are set only after the file has been saved; on failure the
  // caller's values stay as they were.
  if (linhas)
    *linhas = f.linhas();
  if (avisos)
    *avisos = Avisos(*d, p.versao, p.nifEmpresa);
  return true;
}

} // namespace FicheiroModelo10
