/*
 * Turns a listing's page design into stored entries and back. The le method builds the bands and
 * objects from a container, and escreve empties the container's entries and writes them again from
 * the design. Both sides depend on fixed positions: dimensoes and the two marcas methods lay the
 * records out, and le cuts them at the same places, so a change of width or order on one side
 * needs the same change on the other. Missing or unreadable numbers are read as zero, and records
 * that are too short are padded with blanks before they are cut.
 */
#include "DesenhoListagem.h"

#include "core/RotinasFormato.h"
#include "platform/sys/Money.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

// The keys of an entry's texts, used by le and escreve alike. A changed spelling would leave
// definitions already stored unread under that key.
const QString kNome = QStringLiteral("Nome"), kTexto = QStringLiteral("Texto"), kCampo = QStringLiteral("Campo"),
              kFormato = QStringLiteral("Formato"), kAlinhH = QStringLiteral("AlinhamentoH"),
              kAlinhV = QStringLiteral("AlinhamentoV"), kSeccao = QStringLiteral("Seccao"),
              kDimensoes = QStringLiteral("Dimensoes"), kMarcas = QStringLiteral("Marcas"),
              kExpressao = QStringLiteral("Expressao"), kTotais = QStringLiteral("Totais"),
              kBordas = QStringLiteral("Bordas"), kTransparente = QStringLiteral("Transparente"),
              kEspaco = QStringLiteral("Espaco");

// Takes the whole number a text begins with and ignores what follows: "12abc" gives 12, while
// "abc", an empty text or a number too large for an int gives 0.
int numero(const QString &t) {
  static const QRegularExpression re(QStringLiteral("^\\s*[+-]?\\d+"));
  const auto m = re.match(t);
  return m.hasMatch() ? m.captured(0).trimmed().toInt() : 0;
}

// The value is held within its places so that a large one cannot push the rest of the record
// along: in three places 7 becomes "007", 1200 becomes "999" and -5 becomes "000". From nine
// places on the limit is fixed, because larger powers of ten do not fit an int.
QString digitos(int v, int largura) {
  return QString::number(qBound(0, v, largura >= 9 ? 999999999 : int(std::pow(10, largura)) - 1))
      .rightJustified(largura, QLatin1Char('0'));
}

QString um(bool b) {
  return b ? QStringLiteral("1") : QStringLiteral("0");
}

// Positions count from 1. The record must reach the position, which is why le pads it first.
bool flag(const QString &r, int pos) {
  return r.at(pos - 1) == QLatin1Char('1');
}

// Blanks are taken out before reading, so a blank field gives 0.
int num(const QString &r, int pos, int largura) {
  return numero(r.mid(pos - 1, largura).remove(QLatin1Char(' ')));
}

// A measure in millimetres with three decimals, in the machine's decimal separator.
QString medida(int milesimas) {
  const QString t = QString::number(milesimas / 1000) + QLocale().decimalPoint() +
                    QString::number(qAbs(milesimas) % 1000).rightJustified(3, QLatin1Char('0'));
  // Pads and also cuts to ten places, because the fields after a measure are found by position
  // alone.
  return t.leftJustified(10, QLatin1Char(' '), true);
}

int leMedida(const QString &t) {
  const Money m = CV2004RotinasBase::ValorDeTexto(QString(t).remove(QLatin1Char(' ')));
  // Rounding first makes the fourth decimal zero, so the division loses nothing more: 1.2504 is
  // held as 12504, is rounded to 12500 and gives 1250 thousandths.
  return int(m.rounded(3).raw() / 10); // Money keeps four decimals
}

void leDimensoes(const QString &texto, int &topo, int &esquerda, int &largura, int &altura) {
  const QString r = (texto + QString(80, QLatin1Char(' '))).left(80);
  topo = numero(r.mid(0, 20));
  esquerda = numero(r.mid(20, 20));
  largura = numero(r.mid(40, 20));
  altura = numero(r.mid(60, 20));
}

// Only red, green and blue are kept, with red in the highest byte: pure red is stored as 16711680.
QString cor(const QColor &c) {
  return QString::number(c.rgb() & 0xFFFFFF);
}

// Empty or non-numeric text gives the default. The colour comes back opaque, whatever the number's
// top byte holds.
QColor leCor(const QString &t, const QColor &defeito) {
  bool ok = false;
  const uint v = t.toUInt(&ok);
  return ok ? QColor(QRgb(v)) : defeito;
}

} // namespace

// Four right-aligned fields of 20 places. A zero is left blank and numero reads it back as 0, so
// the length stays 80 in either case.
QString DesenhoListagem::dimensoes(int topo, int esquerda, int largura, int altura) {
  QString r;
  for (int v : {topo, esquerda, largura, altura})
    r += (v == 0 ? QString() : QString::number(v)).rightJustified(20, QLatin1Char(' '));
  return r;
}

// Builds exactly 50 places. One-digit values are held to 0-9 so that each takes a single place,
// and a page break is stored as set only when saltoPagina is 1.
QString DesenhoListagem::marcas(const ObjectoListagem &o) {
  QString r;
  r += um(o.ajustaImagem) + um(o.temImagem) + QString::number(qBound(0, o.tipo, 9)) + digitos(o.visivel, 3) +
       digitos(o.rotacao, 4) + um(o.extenso) + um(o.especial) + QString::number(qBound(0, o.totaisFuncao, 9)) +
       QString::number(qBound(0, o.totaisGrupo, 9)) + QString::number(qBound(0, o.totaisResumo, 9)) +
       QString::number(qBound(0, o.totaisTipo, 9)) + um(o.linha) + um(o.codBarras) +
       QString::number(qBound(0, o.barRotacao, 9)) + digitos(o.barType, 2) + um(o.c128User) + um(o.c39Ascii) +
       um(o.checkDigit) + um(o.matchFrame) + medida(o.dimXMilesimas) + medida(o.barHeightMilesimas) + um(o.showDesc) +
       um(o.saltoPagina == 1) + um(o.qrCode) + QString::number(qBound(0, o.errorCorrectionLevel, 9)) + QLatin1Char(' ');
  return r;
}

QString DesenhoListagem::marcas(const SeccaoListagem &s) {
  // A band's one-place value keeps the first character of its digits (12 is
  // stored as 1), and the record keeps its length.
  const auto um1 = [](int v) { return QString::number(v).left(1); };
  // Eight single places, four digits for the number of columns and four blanks make the 16 places
  // that le cuts.
  return um1(s.saltoPagina) + um(s.colunas) + um1(s.dirColunas) + um1(s.saltoColuna) + um(s.manterJunto) +
         um1(s.juntoCom) + um1(s.repetir) + um(s.seguidos) + digitos(s.numColunas, 4) + QStringLiteral("    ");
}

// Each band's height is left alone, as it is the one measure here that belongs to the band itself.
void DesenhoListagem::definePagina(int topo, int esquerda, int largura, int inferior, int orientacao) {
  for (SeccaoListagem &s : seccoes) {
    s.topo = topo;
    s.esquerda = esquerda;
    s.largura = largura;
    s.inferior = inferior;
    s.orientacao = orientacao;
  }
}

DesenhoListagem DesenhoListagem::le(const DefinitionContainer &d) {
  DesenhoListagem r;
  for (int n = 1; n <= 11; ++n) {
    const QString chave = QStringLiteral("E%1").arg(n);
    const DefinitionContainer::Entry *e = d.entry(chave);
    if (!e)
      continue;
    SeccaoListagem &s = r.seccoes[n - 1];
    const auto t = [&](const QString &k) { return e->texts.value(k); };
    leDimensoes(t(kDimensoes), s.topo, s.esquerda, s.largura, s.altura);
    // Bands reuse the objects' text keys for other values: Texto holds the bottom margin, Campo
    // the orientation, Expressao the group's column, Bordas the visibility and Transparente
    // whether the band can grow.
    s.inferior = numero(t(kTexto));
    s.orientacao = numero(t(kCampo));
    s.campo = t(kExpressao);
    // An absent text means visible here, but on the next line it means the band cannot grow.
    s.visivel = t(kBordas) != QLatin1String("0");
    s.podeCrescer = t(kTransparente) == QLatin1String("1");
    s.espColunas = numero(t(kEspaco));
    const QString m = (t(kMarcas) + QString(16, QLatin1Char(' '))).left(16);
    s.saltoPagina = num(m, 1, 1);
    s.colunas = flag(m, 2);
    s.dirColunas = num(m, 3, 1);
    s.saltoColuna = num(m, 4, 1);
    s.manterJunto = flag(m, 5);
    s.juntoCom = num(m, 6, 1);
    s.repetir = num(m, 7, 1);
    s.seguidos = flag(m, 8);
    s.numColunas = num(m, 9, 4);
  }
  // Objects in ascending entry number, from 12, without gaps.
  for (int n = 12;; ++n) {
    // The first missing number ends the reading: with E12 and E14 but no E13, only E12 is read.
    const DefinitionContainer::Entry *e = d.entry(QStringLiteral("E%1").arg(n));
    if (!e)
      break;
    const auto t = [&](const QString &k) { return e->texts.value(k); };
    ObjectoListagem o;
    o.nome = t(kNome);
    // Without the text the entry's own key stands in; a text stored empty stays empty.
    o.texto = e->texts.contains(kTexto) ? t(kTexto) : e->key;
    o.campo = t(kCampo).trimmed();
    o.formato = t(kFormato);
    o.alinhH = numero(t(kAlinhH));
    o.alinhV = numero(t(kAlinhV));
    o.seccao = numero(t(kSeccao));
    // Tested before the value is bounded, since afterwards the evidence is gone: a stored 14 sets
    // the mark and becomes band 10.
    o.seccaoInvalida = o.seccao < 0 || o.seccao > 10;
    o.seccao = qBound(0, o.seccao, 10);
    leDimensoes(t(kDimensoes), o.topo, o.esquerda, o.largura, o.altura);
    o.expressao = t(kExpressao);
    o.totais = numero(t(kTotais));
    o.bordas = t(kBordas) == QLatin1String("1");
    o.transparente = t(kTransparente) != QLatin1String("0");
    const QString m = (t(kMarcas) + QString(50, QLatin1Char(' '))).left(50);
    o.ajustaImagem = flag(m, 1);
    o.temImagem = flag(m, 2);
    o.tipo = num(m, 3, 1);
    o.visivel = num(m, 4, 3);
    o.rotacao = num(m, 7, 4);
    o.extenso = flag(m, 11);
    o.especial = flag(m, 12);
    o.totaisFuncao = num(m, 13, 1);
    o.totaisGrupo = num(m, 14, 1);
    o.totaisResumo = num(m, 15, 1);
    o.totaisTipo = num(m, 16, 1);
    o.linha = flag(m, 17);
    o.codBarras = flag(m, 18);
    o.barRotacao = num(m, 19, 1);
    o.barType = num(m, 20, 2);
    o.c128User = flag(m, 22);
    o.c39Ascii = flag(m, 23);
    o.checkDigit = flag(m, 24);
    o.matchFrame = flag(m, 25);
    // Here mid counts from 0, unlike flag and num: offset 25 is place 26 of the record, just after
    // matchFrame.
    o.dimXMilesimas = leMedida(m.mid(25, 10));
    o.barHeightMilesimas = leMedida(m.mid(35, 10));
    o.showDesc = flag(m, 46);
    o.saltoPagina = flag(m, 47) ? 1 : 0;
    o.qrCode = flag(m, 48);
    o.errorCorrectionLevel = num(m, 49, 1);
    // An object without a style keeps the defaults: black on white, Arial, 8 points.
    if (const DefinitionContainer::Style *st = d.style(QStringLiteral("F%1").arg(n))) {
      const auto v = [&](const char *k) { return st->values.value(QString::fromLatin1(k)); };
      o.cor = leCor(v("Cor"), Qt::black);
      o.corFundo = leCor(v("CorFundo"), Qt::white);
      if (!v("Letra").isEmpty())
        o.letra = v("Letra");
      if (!v("Tamanho").isEmpty())
        o.tamanhoDezMilesimos = int(CV2004RotinasBase::ValorDeTexto(v("Tamanho")).raw());
      o.negrito = v("Negrito") == QLatin1String("1");
      o.italico = v("Italico") == QLatin1String("1");
      o.sublinhado = v("Sublinhado") == QLatin1String("1");
      o.riscado = v("Riscado") == QLatin1String("1");
      o.charset = numero(v("Charset"));
      o.imagem = st->picture;
    }
    r.objectos.append(o);
  }
  return r;
}

void DesenhoListagem::escreve(DefinitionContainer &d) const {
  // The loop walks a copy, because removeEntry changes the container's own list.
  for (const DefinitionContainer::Entry &e : QList<DefinitionContainer::Entry>(d.entries()))
    d.removeEntry(e.key);
  for (const DefinitionContainer::Style &st : QList<DefinitionContainer::Style>(d.styles()))
    if (st.key.startsWith(QLatin1Char('F')) && numero(st.key.mid(1)) > 0)
      d.removeStyle(st.key);
  for (int n = 1; n <= 11; ++n) {
    const SeccaoListagem &s = seccoes[n - 1];
    DefinitionContainer::Entry &e = d.addEntry(QStringLiteral("E%1").arg(n));
    // A band's style is added without values, and le reads styles only from F12 onward.
    d.addStyle(QStringLiteral("F%1").arg(n));
    e.texts.insert(kDimensoes, dimensoes(s.topo, s.esquerda, s.largura, s.altura));
    e.texts.insert(kTexto, QString::number(s.inferior));
    e.texts.insert(kCampo, QString::number(s.orientacao));
    e.texts.insert(kExpressao, s.campo);
    e.texts.insert(kBordas, um(s.visivel));
    e.texts.insert(kTransparente, um(s.podeCrescer));
    // A whole number of twips, halves to the even neighbour.
    e.texts.insert(kEspaco, QString::number(qint64(std::nearbyint(s.espColunas))));
    e.texts.insert(kMarcas, marcas(s));
  }
  // Numbers follow the list's order without gaps, as le needs to reach every object; removing one
  // therefore renumbers those after it.
  int n = 12;
  for (const ObjectoListagem &o : objectos) {
    DefinitionContainer::Entry &e = d.addEntry(QStringLiteral("E%1").arg(n));
    e.texts.insert(kNome, o.nome);
    e.texts.insert(kTexto, o.texto);
    e.texts.insert(kCampo, o.campo.trimmed());
    e.texts.insert(kFormato, o.formato);
    e.texts.insert(kAlinhH, QString::number(o.alinhH));
    e.texts.insert(kAlinhV, QString::number(o.alinhV));
    e.texts.insert(kSeccao, QString::number(o.seccao));
    e.texts.insert(kDimensoes, dimensoes(o.topo, o.esquerda, o.largura, o.altura));
    e.texts.insert(kMarcas, marcas(o));
    e.texts.insert(kExpressao, o.expressao);
    e.texts.insert(kTotais, QString::number(o.totais));
    e.texts.insert(kBordas, um(o.bordas));
    e.texts.insert(kTransparente, um(o.transparente));
    DefinitionContainer::Style &st = d.addStyle(QStringLiteral("F%1").arg(n));
    st.values.insert(QStringLiteral("Cor"), cor(o.cor));
    st.values.insert(QStringLiteral("CorFundo"), cor(o.corFundo));
    st.values.insert(QStringLiteral("Letra"), o.letra);
    // Written with all four decimals so that no ten-thousandth of a point is dropped: 82500 stands
    // for 8.25 points.
    st.values.insert(QStringLiteral("Tamanho"), Money::fromRaw(o.tamanhoDezMilesimos).toString(4));
    st.values.insert(QStringLiteral("Negrito"), um(o.negrito));
    st.values.insert(QStringLiteral("Italico"), um(o.italico));
    st.values.insert(QStringLiteral("Sublinhado"), um(o.sublinhado));
    st.values.insert(QStringLiteral("Riscado"), um(o.riscado));
    // The font's character-set code, as it stands.
    st.values.insert(QStringLiteral("Charset"), QString::number(o.charset));
    st.picture = o.imagem;
    ++n;
  }
}
