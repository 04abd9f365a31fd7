#include "FicheiroDMR.h"

#include "LeituraLinhas.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>

using RegistoFixo::Campo;
using RegistoFixo::Definicao;
using RegistoFixo::Registo;
using RegistoFixo::Verifica;

namespace FicheiroDMR {

namespace {

QString L(const char *s) {
  return QString::fromLatin1(s);
}

Campo valor(const char *nome, int inicio, int largura) {
  return Campo::centimosSinal(L(nome), inicio, largura);
}

Campo nif(const char *nome, int inicio) {
  return Campo::digitos(L(nome), inicio, 9).verificado(Verifica::Nif);
}

// The income groups and rows of the summary, as the header columns name them.
const char *const kGrupos[] = {"RS", "RI", "RNS"};

QString coluna(int grupo, int linha) {
  return QStringLiteral("%1%2DMR").arg(L(kGrupos[grupo])).arg(linha, 2, 10, QLatin1Char('0'));
}

// The six amounts of a line, with their places in "006" and in "009".
struct Valor {
  const char *coluna;
  int inicio006, largura006, inicio009, largura009;
};
const Valor kValores[] = {{"VAnoALin", 20, 15, 4, 16},       {"VRendLin", 39, 15, 20, 17},
                          {"RetRendLin", 59, 14, 37, 16},    {"VSSRendLin", 73, 14, 53, 16},
                          {"SindicatoLin", 114, 14, 69, 16}, {"RetSTaxaLin", 128, 14, 85, 16}};

QList<Definicao> declara() {
  QList<Definicao> d;
  d << Definicao(L("001"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("001ASCII04")),
                  Campo::data(L("DataTrabalho"), 11, 8, QStringLiteral("yyyyMMdd"))});
  d << Definicao(L("002"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("002DMR-AT")), nif("NIFEmpresa", 10),
                  Campo::digitos(L("Ano"), 19, 4).exacto(), Campo::digitos(L("Mes"), 23, 2),
                  Campo::constante(L("Moeda"), 25, L("EUR"))});
  d << Definicao(L("003"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("003")), Campo::digitos(L("RepFinDMR"), 4, 4).exacto(),
                  Campo::digitos(L("TipoDMR"), 8, 1), Campo::digitos(L("FoiAltDMR"), 9, 1),
                  Campo::data(L("DtAltDMR"), 10, 8, QStringLiteral("yyyyMMdd")).opcional(L("00000000")),
                  nif("NIFTocDMR", 18), nif("NIFRespDMR", 27),
                  Campo::constante(L("Zeros"), 36, L("  0000000000000000"))});
  QList<Campo> c4{Campo::constante(L("Tipo"), 1, L("004"))};
  QList<Campo> c5{Campo::constante(L("Tipo"), 1, L("005"))};
  const int inicio[] = {4, 20, 35, 50, 65};
  const int largura[] = {16, 15, 15, 15, 15};
  for (int r = 0; r < 5; ++r) {
    c4 << Campo::centimosSinal(coluna(0, r + 1), inicio[r], largura[r])
       << Campo::centimosSinal(coluna(1, r + 1), inicio[r] + 76, largura[r]);
    c5 << Campo::centimosSinal(coluna(2, r + 1), inicio[r], largura[r]);
  }
  const int inicioTotal[] = {80, 97, 113, 129, 145};
  const int larguraTotal[] = {17, 16, 16, 16, 16};
  for (int r = 0; r < 5; ++r)
    c5 << Campo::centimosSinal(QStringLiteral("Total%1").arg(r + 1, 2, 10, QLatin1Char('0')), inicioTotal[r],
                               larguraTotal[r]);
  d << Definicao(L("004"), Comprimento, c4) << Definicao(L("005"), Comprimento, c5);

  QList<Campo> c6{Campo::constante(L("Tipo"), 1, L("006")),
                  Campo::digitos(L("Sequencia"), 4, 7),
                  nif("NIFLin", 11),
                  Campo::digitos(L("RAnoALin"), 35, 4).opcional(L("0000")),
                  Campo::texto(L("TRendLin"), 54, 3),
                  Campo::texto(L("LRendLin"), 57, 2),
                  nif("NIPCSSLin", 87).opcional(L("000000000")),
                  Campo::constante(L("Zeros"), 96, L("000000000000000000"))};
  QList<Campo> c9{Campo::constante(L("Tipo"), 1, L("009")), Campo::digitos(L("Contagem"), 101, 7)};
  for (const Valor &v : kValores) {
    c6 << valor(v.coluna, v.inicio006, v.largura006);
    c9 << valor(v.coluna, v.inicio009, v.largura009);
  }
  d << Definicao(L("006"), Comprimento, c6) << Definicao(L("009"), Comprimento, c9);
  d << Definicao(L("099"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("099")), Campo::digitos(L("Contagem"), 4, 9)});
  d << Definicao(L("999"), Comprimento,
                 {Campo::constante(L("Tipo"), 1, L("999")), Campo::digitos(L("Contagem"), 4, 9)});
  return d;
}

const Definicao &def(const char *nome) {
  for (const Definicao &d : definicoes())
    if (d.nome() == QLatin1String(nome))
      return d;
  Q_UNREACHABLE();
}

// A tax number as the file holds it: without blanks and dots.
QString semPontos(const QString &texto) {
  QString s = texto.trimmed();
  return s.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
}
QString semPontos(const QVariant &v) {
  return semPontos(v.toString());
}

// "yyyy-MM-dd" or "dd-MM-yyyy"; an invalid date for anything else.
QDate data(const QString &texto) {
  const QString t = texto.trimmed();
  QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid())
    d = QDate::fromString(t.left(10), QStringLiteral("dd-MM-yyyy"));
  return d;
}

} // namespace

const QList<Definicao> &definicoes() {
  static const QList<Definicao> d = declara();
  return d;
}

QString nomeProposto(const QString &nifEmpresa, int ano, int mes) {
  return QStringLiteral("DMR_%1%2_%3.txt")
      .arg(nifEmpresa)
      .arg(ano, 4, 10, QLatin1Char('0'))
      .arg(mes, 2, 10, QLatin1Char('0'));
}

bool monta(DbConnection &cn, const QString &codDMR, const Dados &dados, FicheiroFixo &f, QString &erro) {
  QSqlQuery cab;
  if (!cn.query(cab, QStringLiteral("SELECT * FROM DMR WHERE CodDMR = ?"), {codDMR})) {
    erro = cn.lastError();
    return false;
  }
  if (!cab.next()) {
    erro = QStringLiteral("DECLARAÇÃO MENSAL NÃO ENCONTRADA");
    return false;
  }
  const QSqlRecord h = cab.record();
  const int idDMR = h.value(QStringLiteral("IdDMR")).toInt();
  LeituraDireta q(cn,
                  QStringLiteral("SELECT NIFLin, RAnoALin, VAnoALin, VRendLin, TRendLin, LRendLin, RetRendLin, "
                                 "VSSRendLin, NIPCSSLin, SindicatoLin, RetSTaxaLin FROM DMRLinha WHERE IdDMR = ? "
                                 "ORDER BY NIFLin, RAnoALin, TRendLin, LRendLin"),
                  {idDMR});
  if (!lido(cn, q)) {
    erro = cn.lastError();
    return false;
  }
  const QString titular = QStringLiteral("declaração ") + codDMR.trimmed();

  Registo r1(def("001"));
  r1.set(L("DataTrabalho"), dados.dataTrabalho).titular(titular);
  f.escreve(r1);

  const int mes = h.value(QStringLiteral("NumPeriodo")).toInt();
  if (mes < 1 || mes > 12)
    f.acrescentaErro(QStringLiteral("Registo 002 (%1), campo NumPeriodo: o mês da declaração tem de ser de 1 a 12 "
                                    "(%2).")
                         .arg(titular)
                         .arg(mes));
  Registo r2(def("002"));
  r2.set(L("NIFEmpresa"), semPontos(dados.nifEmpresa))
      .set(L("Ano"), dados.ano)
      .set(L("Mes"), mes)
      .titular(QStringLiteral("empresa"));
  f.escreve(r2);

  const int tipo = h.value(QStringLiteral("TipoDMR")).toInt();
  Registo r3(def("003"));
  r3.set(L("RepFinDMR"), h.value(QStringLiteral("RepFinDMR")).toString())
      .set(L("TipoDMR"), tipo == 0 ? 1 : 2)
      .set(L("FoiAltDMR"), h.value(QStringLiteral("FoiAltDMR")).toInt() != 0 ? 3 : 0)
      .set(L("NIFTocDMR"), semPontos(h.value(QStringLiteral("NIFTocDMR"))))
      .set(L("NIFRespDMR"), semPontos(h.value(QStringLiteral("NIFRespDMR"))))
      .titular(titular);
  if (tipo != 0) {
    // A replacement declaration states the date of the fact behind it: never today's in its place.
    const QString texto = h.value(QStringLiteral("DtAltDMR")).toString();
    const QDate dt = data(texto);
    if (!dt.isValid())
      f.acrescentaErro(QStringLiteral("Registo 003 (%1), campo DtAltDMR: a declaração de substituição tem de ter a "
                                      "data da alteração (\"%2\").")
                           .arg(titular, texto));
    r3.set(L("DtAltDMR"), dt);
  }
  f.escreve(r3);

  // The summary totals, each as its field writes it; the grand totals are the
  // sums of the three groups as written.
  Registo r4(def("004")), r5(def("005"));
  r4.titular(titular);
  r5.titular(titular);
  for (int linha = 1; linha <= 5; ++linha) {
    Money total;
    for (int g = 0; g < 3; ++g) {
      const Money v = RegistoFixo::comoEscrito(Money::fromVariant(h.value(coluna(g, linha))));
      total += v;
      (g == 0 || g == 1 ? r4 : r5).set(coluna(g, linha), v);
    }
    r5.set(QStringLiteral("Total%1").arg(linha, 2, 10, QLatin1Char('0')), total);
  }
  f.escreve(r4);
  f.escreve(r5);

  // The line records: their declaration and field names taken once, the amounts read without a QVariant.
  const Definicao &d6 = def("006");
  const QString sequencia = L("Sequencia"), nifCampo = L("NIFLin"), tipoCampo = L("TRendLin"),
                localCampo = L("LRendLin"), nipcCampo = L("NIPCSSLin"), anoCampo = L("RAnoALin"),
                prefixo = QStringLiteral("NIF "), semNif = QStringLiteral("NIF vazio");
  QString valores[6];
  for (int i = 0; i < 6; ++i)
    valores[i] = L(kValores[i].coluna);
  const int colunas[] = {2, 3, 6, 7, 9, 10};
  qlonglong n = 0;
  TextosRepetidos tipos, locais, nipcs, anos;
  // One record for every line: each sets all of its fields.
  Registo r6(d6);
  while (q.next()) {
    ++n;
    const QString nifLin = semPontos(texto(q, 0));
    r6.set(sequencia, n)
        .set(nifCampo, nifLin)
        .set(tipoCampo, tipos.texto(q, 4))
        .set(localCampo, locais.texto(q, 5))
        .set(nipcCampo, semPontos(nipcs.texto(q, 8)))
        .titular(nifLin.isEmpty() ? semNif : prefixo + nifLin);
    for (int i = 0; i < 6; ++i)
      r6.set(valores[i], dinheiro(q, colunas[i]));
    // The year of income of an earlier year; "0" (or nothing) for the declared year's.
    const QString ano = anos.texto(q, 1).trimmed();
    r6.set(anoCampo, ano.isEmpty() || ano == QLatin1String("0") ? QVariant() : QVariant(ano));
    f.escreve(r6);
  }
  if (n == 0) {
    erro = QStringLiteral("DECLARAÇÃO MENSAL NÃO ENCONTRADA");
    return false;
  }

  Registo r9(def("009"));
  for (const Valor &v : kValores)
    r9.set(L(v.coluna), f.soma(L("006"), L(v.coluna)));
  r9.set(L("Contagem"), n + 2).titular(titular);
  f.escreve(r9);
  Registo r99(def("099"));
  r99.set(L("Contagem"), n + 4).titular(titular);
  f.escreve(r99);
  Registo r999(def("999"));
  r999.set(L("Contagem"), n + 6).titular(titular);
  f.escreve(r999);

  if (f.temErros()) {
    erro = QStringLiteral("O ficheiro não foi gravado:\n") + f.erros().join(QLatin1Char('\n'));
    return false;
  }
  return true;
}

bool exporta(DbConnection &cn, const QString &codDMR, const Dados &d, const QString &caminho, QString &erro) {
  FicheiroFixo f(CodePageText::CodePage::Windows1252, CodePageText::LineEnd::CrLf);
  if (!monta(cn, codDMR, d, f, erro))
    return false;
  return f.grava(caminho, erro);
}

} // namespace FicheiroDMR
