// The Segurança Social monthly file on both engines: the declared remuneration
// gathered from the processed slips of a period, and the file of 118-character
// records R0 to R3 with its group totals.
#include "declarations/FicheiroSS.h"
#include "DmrFixture.h"
#include "LinhaSSTeste.h"
#include "core/RotinasFormato.h"
#include "declarations/FicheiroSeguradora.h"
#include "declarations/RostoSS.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFormat.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>

namespace {

using FicheiroSS::Linha;
using FicheiroSS::Tipo;
using fichss::kPadaria;
using fichss::linhaDe;

class FicheiroSSTest : public DmrTest {
protected:
  void SetUp() override {
    DmrTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    for (const char *t : {"SegSocial", "LinhasMapaSS", "Estabelecimento"})
      exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    estab12 = id(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, NSSEstabelecimento) "
                                "VALUES ('SEDE', '12')"),
                 {}, QStringLiteral("IdEstabelecimento"));
    estabSemNumero = id(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento) VALUES ('LOJA')"), {},
                        QStringLiteral("IdEstabelecimento"));
    regimeGeral = regime("000", "Regime geral", "11", "23.75");
    regimeOutro = regime("0110", "Membros de órgãos estatutários", "11", "22.3");
    for (const auto &[cod, classe] :
         {std::pair{"VB", 0}, std::pair{"SF", 2}, std::pair{"SR", 1}, std::pair{"HON", 5}}) {
      const int idClasse = id(QStringLiteral("INSERT INTO LinhasMapaSS (NumLinhaSS, TipoLinhaSS) VALUES (?, ?)"),
                              {QString::fromLatin1(cod), classe}, QStringLiteral("IdTipoLinhaSS"));
      exec(QStringLiteral("UPDATE CodRemuneracoes SET IdTipoLinhaSS = ? WHERE CodRem = ?"),
           {idClasse, QString::fromLatin1(cod)});
    }
  }

  int regime(const char *cod, const char *desc, const char *func, const char *emp) {
    return id(QStringLiteral("INSERT INTO SegSocial (CodSegSocial, DescSegSocial, TxFuncSegSocial, "
                             "TxEmpresaSegSocial) VALUES (?, ?, ?, ?)"),
              {QString::fromLatin1(cod), QString::fromUtf8(desc), m(func), m(emp)}, QStringLiteral("IdSegSocial"));
  }

  int trabalhador(const char *num, const char *nome, const char *niss, int estab,
                  const char *nascimento = "1980-05-17") {
    const int p = funcionario(num, nome, "123456789", crssComNif);
    exec(QStringLiteral("UPDATE Funcionario SET NumBenefPessoa = ?, IdEstabelecimento = ?, DtNascPessoa = ?, "
                        "DiasMensaisFunc = 30 WHERE IdPessoa = ?"),
         {QString::fromLatin1(niss), estab, QString::fromLatin1(nascimento), p});
    return p;
  }

  // A processed slip of the period on a regime, with its rates and the days to deduct.
  int reciboSS(int pessoa, int regime, const char *txFunc, const char *txEmp, const char *descontar = "0") {
    const int r = recibo(pessoa, 1, {});
    exec(QStringLiteral("UPDATE Recibos SET TabelaSS = ?, VencBase = 1000 WHERE IdRecibo = ?"), {regime, r});
    exec(QStringLiteral("UPDATE ResumoRecibo SET TxSSPessoa = ?, TxSSEmpresa = ? WHERE IdRecibo = ?"),
         {m(txFunc), m(txEmp), r});
    exec(QStringLiteral("INSERT INTO HorasRecibo (IdRecibo, IdPessoa, DiasDescontar, AssidDia) VALUES (?, ?, ?, 1)"),
         {r, pessoa, m(descontar)});
    return r;
  }
  void linhaSS(int recibo, const char *cod, const char *valor, const char *dias = "30", int sujSS = 1) {
    exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, TipoRemLinha, SujSS, "
                        "ValSujSS, ValorRem, DiasRem) VALUES (?, ?, ?, 0, ?, ?, ?, ?)"),
         {recibo, QString::fromLatin1(cod), QString::fromLatin1(cod), sujSS, m(valor), m(valor), m(dias)});
  }

  // A slip's absence-discount line: code "F", of no pay code, the absence type's code beside it, its value off
  // the liable pay (a slip has one a type of absence).
  void falta(int recibo, const char *valor, const char *tipoFalta = "FI") {
    exec(QStringLiteral(
             "INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, TipoRemLinha, "
             "TipoDescontoLinha, SujSS, ValSujSS, ValSujSSEmp, ValorRem) VALUES (?, 'F', ?, 1, 3, 1, ?, ?, ?)"),
         {recibo, QString::fromLatin1(tipoFalta), m((QByteArray("-") + valor).constData()),
          m((QByteArray("-") + valor).constData()), m(valor)});
  }

  // January: two regimes in the main establishment, an employee with days to
  // deduct (and their absence line), one with a negative correction, and an external worker in an
  // establishment without its own number whose NISS was kept with blanks and
  // without its leading zeros.
  void janeiro() {
    const int ana = trabalhador("1", "Ana Conceição", "11234567892", estab12);
    const int bruno = trabalhador("2", "Bruno Patrício", "12345678902", estab12);
    const int carla = trabalhador("3", "Carla Simões", "11000000015", estab12);
    const int duarte = trabalhador("4", "Duarte Gonçalves", "1234 567 81", estabSemNumero);
    int r = reciboSS(ana, regimeGeral, "11", "23.75");
    linhaSS(r, "VB", "1000");
    linhaSS(r, "SF", "500.004");
    r = reciboSS(bruno, regimeOutro, "11", "22.3", "4");
    linhaSS(r, "VB", "800", "26");
    falta(r, "106.67");
    r = reciboSS(carla, regimeGeral, "11", "23.75");
    linhaSS(r, "VB", "900");
    linhaSS(r, "SR", "-50");
    r = reciboSS(duarte, regimeGeral, "11", "23.75");
    linhaSS(r, "VB", "300");
  }

  FicheiroSS::Empresa empresa() {
    return {QStringLiteral("200 0123 4568"), QStringLiteral("501234560"), QStringLiteral("Padaria Conceição, Lda"),
            2026};
  }

  QList<Linha> prepara(const FicheiroSS::Filtro &filtro = {}) {
    QList<Linha> l;
    QString erro;
    EXPECT_TRUE(FicheiroSS::prepara(*conn, 1, filtro, l, erro)) << erro.toStdString();
    return l;
  }

  int estab12 = 0, estabSemNumero = 0, regimeGeral = 0, regimeOutro = 0;
};

const char *const kJaneiroSS[] = {
#include "ss_janeiro.inc"
};

TEST_P(FicheiroSSTest, TheFileOfAMonthIsItsGoldenFileAndTotalsAreTheSumsOfItsLines) {
  janeiro();
  const QList<Linha> linhas = prepara();
  ASSERT_EQ(linhas.size(), 6);
  FicheiroFixo f;
  QList<FicheiroSS::Total> totais;
  QString erro;
  ASSERT_TRUE(FicheiroSS::monta(linhas, empresa(), 1, Tipo::Global, f, totais, erro)) << erro.toStdString();
  QByteArray esperado;
  for (const char *l : kJaneiroSS)
    esperado += QByteArray(l) + "\r\n";
  EXPECT_EQ(f.bytes().toStdString(), esperado.toStdString());
  for (const QString &l : f.textoLinhas())
    EXPECT_EQ(l.size(), FicheiroSS::Comprimento) << l.toStdString();
  for (const RegistoFixo::Definicao &d : FicheiroSS::definicoes())
    EXPECT_TRUE(d.defeito().isEmpty()) << d.nome().toStdString() << ": " << d.defeito().toStdString();

  // Each R3 counts the R2 records before it; a negative amount (Carla's -50) writes no R2 but stays in the total
  // (the golden file's 2 350,00 = 900 + 1 000 + 500 - 50), and a plain file signs every R2 "0".
  int registos = 0;
  for (const QString &l : f.textoLinhas()) {
    if (l.startsWith(QLatin1String("R2"))) {
      EXPECT_EQ(l.at(117), QLatin1Char('0')) << l.toStdString();
      ++registos;
    } else if (l.startsWith(QLatin1String("R3"))) {
      EXPECT_EQ(l.mid(60, 6).toInt(), registos);
      registos = 0;
    }
  }

  // What is declared is what the slips made liable, the absence discounts off it.
  qint64 declarado = 0;
  for (const FicheiroSS::Total &t : totais)
    declarado += t.valorRem.raw();
  EXPECT_EQ(
      Money::fromRaw(declarado).toString(2),
      Money::fromVariant(valor(QStringLiteral("SELECT SUM(ValSujSS) FROM LinhasRecibos WHERE SujSS = 1"))).toString(2));
  ASSERT_EQ(totais.size(), 3);
  EXPECT_EQ(totais.at(0).estab, QStringLiteral("0001"));
  EXPECT_EQ(totais.at(1).codSS, QStringLiteral("000"));
  EXPECT_EQ(totais.at(1).valorRem.toString(2), QStringLiteral("2350.00"));
  EXPECT_EQ(totais.at(1).valorCtr.toString(2), QStringLiteral("816.63"));
  EXPECT_EQ(totais.at(2).codSS, QStringLiteral("0110"));

  // The kinds: the ordinary rows only, the supports only (none here), a reversal.
  f = FicheiroFixo();
  ASSERT_TRUE(FicheiroSS::monta(linhas, empresa(), 1, Tipo::Autonoma, f, totais, erro)) << erro.toStdString();
  EXPECT_EQ(f.linhas(), 1);
  f = FicheiroFixo();
  ASSERT_TRUE(FicheiroSS::monta(linhas, empresa(), 1, Tipo::EstornoNormal, f, totais, erro)) << erro.toStdString();
  const QStringList &l = f.textoLinhas();
  ASSERT_EQ(l.size(), esperado.count('\n'));
  EXPECT_EQ(l.at(2).mid(105, 1) + l.at(2).right(1), QStringLiteral("--"));
  EXPECT_EQ(l.at(3).mid(42, 1) + l.at(3).mid(55, 1), QStringLiteral("--"));
}

const char *const kJaneiroSSEscudos[] = {
#include "ss_janeiro_escudos.inc"
};
const char *const kJaneiroSSEscudosEmEuros[] = {
#include "ss_janeiro_escudos_euros.inc"
};

// An escudo year: the same January in escudos (no R0, whole escudos, each contribution's escudos followed by a
// "0"), or with the euro model each amount converted to cents (escudos / 2.00482, a half up); the totals in the
// file's currency. An empty selection is an empty file in escudos, the R0 alone in euros.
TEST_P(FicheiroSSTest, AnEscudoYearsFileIsInEscudosOrEachAmountInEuroCents) {
  janeiro();
  const QList<Linha> linhas = prepara();
  struct Caso {
    FicheiroSS::Moeda moeda;
    QList<const char *> ficheiro;
    const char *totalGeral, *contribuicaoGeral;
  };
  const Caso casos[] = {
      {FicheiroSS::Moeda::Escudos, {std::begin(kJaneiroSSEscudos), std::end(kJaneiroSSEscudos)}, "2350.00", "817.00"},
      {FicheiroSS::Moeda::EscudosEmEuros,
       {std::begin(kJaneiroSSEscudosEmEuros), std::end(kJaneiroSSEscudosEmEuros)},
       "11.72",
       "4.07"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(int(c.moeda));
    FicheiroSS::Empresa e = empresa();
    e.moeda = c.moeda;
    FicheiroFixo f;
    QList<FicheiroSS::Total> totais;
    QString erro;
    ASSERT_TRUE(FicheiroSS::monta(linhas, e, 1, Tipo::Global, f, totais, erro)) << erro.toStdString();
    QByteArray esperado;
    for (const char *l : c.ficheiro)
      esperado += QByteArray(l) + "\r\n";
    EXPECT_EQ(f.bytes().toStdString(), esperado.toStdString());
    ASSERT_EQ(totais.size(), 3);
    EXPECT_EQ(totais.at(1).valorRem.toString(2), QString::fromLatin1(c.totalGeral));
    EXPECT_EQ(totais.at(1).valorCtr.toString(2), QString::fromLatin1(c.contribuicaoGeral));
  }

  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("ss.txt"));
  for (const auto &[moeda, tamanho] :
       {std::pair{FicheiroSS::Moeda::Escudos, 0}, std::pair{FicheiroSS::Moeda::EscudosEmEuros, 120}}) {
    FicheiroSS::Empresa e = empresa();
    e.moeda = moeda;
    QList<FicheiroSS::Total> totais;
    QString erro;
    ASSERT_TRUE(FicheiroSS::exporta({}, e, 1, Tipo::Global, caminho, totais, erro)) << erro.toStdString();
    EXPECT_EQ(QFileInfo(caminho).size(), tamanho) << int(moeda);
    EXPECT_TRUE(totais.isEmpty());
  }

  // Half an escudo goes up, towards plus infinity: 100.5 is 101; the -12.5 writes no R2 and lowers the total, which
  // sums the escudos as held: 88.
  QList<Linha> meios = {linhas.at(0), linhas.at(0)};
  meios[0].totalSujeito = Money::parse(QStringLiteral("100.5")).value();
  meios[1].totalSujeito = Money::parse(QStringLiteral("-12.5")).value();
  meios[1].classe = 1;
  FicheiroSS::Empresa e = empresa();
  e.moeda = FicheiroSS::Moeda::Escudos;
  FicheiroFixo f;
  QList<FicheiroSS::Total> totais;
  QString erro;
  ASSERT_TRUE(FicheiroSS::monta(meios, e, 1, Tipo::Global, f, totais, erro)) << erro.toStdString();
  // The negative half writes no R2 and lowers the total.
  ASSERT_EQ(f.linhas(), 3);
  EXPECT_EQ(f.textoLinhas().at(1).right(10), QStringLiteral("0000001010"));
  EXPECT_EQ(f.textoLinhas().at(2).mid(28, 14), QStringLiteral("00000000000088"));
}

TEST_P(FicheiroSSTest, TheEstablishmentNumberIsZeroFilledOnTheLeftAndTheFilterKeepsTheChosenRows) {
  janeiro();
  QStringList estabs;
  for (const Linha &l : prepara())
    estabs << l.estab;
  estabs.removeDuplicates();
  estabs.sort();
  EXPECT_EQ(estabs, (QStringList{QStringLiteral("0001"), QStringLiteral("0012")}));
  EXPECT_EQ(prepara({QStringLiteral("0110"), QStringLiteral("0110"), QString()}).size(), 1);
  EXPECT_EQ(prepara({QStringLiteral(" "), QStringLiteral("zzzzzzzzzz"), QStringLiteral("LOJA")}).size(), 1);
  // Days: the month's less those to deduct, never above 30.
  exec(QStringLiteral("UPDATE Funcionario SET DiasMensaisFunc = 31 WHERE NumPessoa = '1'"));
  for (const Linha &l : prepara())
    EXPECT_EQ(l.dias1.toString(1), l.numPessoa == QLatin1String("2") ? QStringLiteral("26.0") : QStringLiteral("30.0"));
}

TEST_P(FicheiroSSTest, SupportDaysFillWhatTheOrdinaryDaysLeaveOfThirty) {
  janeiro();
  // Bruno (26 days of ordinary pay) has 10 days of a support of the halved employer's rate.
  codigo("APOIO", nullptr);
  exec(QStringLiteral("UPDATE CodRemuneracoes SET IdTipoLinhaSS = (SELECT IdTipoLinhaSS FROM LinhasMapaSS WHERE "
                      "NumLinhaSS = 'VB') WHERE CodRem = 'APOIO'"));
  exec(QStringLiteral("INSERT INTO TipoFalta (CodTipoFalta, IdRemFalta) VALUES ('F99', ?)"),
       {codigos.value(QStringLiteral("APOIO"))});
  const int r = valor(QStringLiteral("SELECT R.IdRecibo FROM Recibos R INNER JOIN Funcionario F ON F.IdPessoa = "
                                     "R.IdPessoa WHERE F.NumPessoa = '2'"))
                    .toInt();
  linhaSS(r, "APOIO", "300", "0", 2);
  exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, TipoRemLinha, "
                      "TipoDescontoLinha, TRealDiasLinha) VALUES (?, 'F99', 'F99', 1, 3, 10)"),
       {r});
  const QList<Linha> linhas = prepara();
  int apoios = 0;
  for (const Linha &l : linhas) {
    if (l.numPessoa != QLatin1String("2"))
      continue;
    EXPECT_EQ(l.dias1.toString(1) + QLatin1Char(' ') + l.dias2.toString(1) + QLatin1Char(' ') + l.dias3.toString(1),
              QStringLiteral("26.0 4.0 0.0"));
    if (l.sujSS == 2) {
      ++apoios;
      EXPECT_EQ(l.taxaEmp.toString(1), QStringLiteral("11.2")); // 22.3 halved, to one decimal
    }
  }
  EXPECT_EQ(apoios, 1);
  FicheiroFixo f;
  QList<FicheiroSS::Total> totais;
  QString erro;
  ASSERT_TRUE(FicheiroSS::monta(linhas, empresa(), 1, Tipo::Autonoma, f, totais, erro)) << erro.toStdString();
  ASSERT_EQ(f.linhas(), 4); // R0, and one group of the support alone
  EXPECT_EQ(f.textoLinhas().at(2).mid(102, 3), QStringLiteral("040"));
}

// A liable amount of the slips that cannot be declared (its slip of no regime or of one with no code, its worker of
// no establishment, its pay code of no class) is never left out unseen: the file is refused naming the employee and
// what is missing, and nothing is written. The absence discount (code "F", of no pay code) is no such line.
// A row the file cannot declare is left out of it, and its liable amount named, with the employee and what the
// row lacks, in the notice of the file written.
// The absence-discount line reduces the pay it was taken off: when that pay is of no class and left undeclared,
// the notice names the liable amount after the absences, and the absences are not declared on their own. Of two
// pay codes of no class, the base pay is the one reduced.
TEST_P(FicheiroSSTest, TheNoticeOfAPayOfNoClassNamesWhatIsLiableAfterTheAbsences) {
  janeiro();
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, RVB) VALUES ('VBB', 'Vencimento', 1)"));
  const QString bruno = QStringLiteral("IdRecibo IN (SELECT R.IdRecibo FROM Recibos R INNER JOIN Funcionario F ON "
                                       "F.IdPessoa = R.IdPessoa WHERE F.NumPessoa = '2')");
  struct Caso {
    const char *nome, *codigo;
    bool outra;
    QStringList avisos;
  };
  const Caso casos[] = {
      {"the base pay of no class",
       "VBX",
       false,
       {QStringLiteral("Funcionário 2 Bruno Patrício: a remuneração VBX não tem classificação da Segurança Social "
                       "(693,33 sujeitos a Segurança Social ficam por declarar).")}},
      {"beside another pay of no class",
       "VBB",
       true,
       {QStringLiteral("Funcionário 2 Bruno Patrício: a remuneração SNX não tem classificação da Segurança Social "
                       "(50,00 sujeitos a Segurança Social ficam por declarar)."),
        QStringLiteral("Funcionário 2 Bruno Patrício: a remuneração VBB não tem classificação da Segurança Social "
                       "(693,33 sujeitos a Segurança Social ficam por declarar).")}},
  };
  QTemporaryDir dir;
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    DbTransaction t(*conn);
    exec(QStringLiteral("UPDATE LinhasRecibos SET CodRemLinha = ?, CodRemRealLinha = ? WHERE CodRemLinha = 'VB' "
                        "AND ") +
             bruno,
         {QString::fromLatin1(c.codigo), QString::fromLatin1(c.codigo)});
    if (c.outra)
      exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, TipoRemLinha, SujSS, "
                          "ValSujSS, ValorRem) SELECT IdRecibo, 'SNX', 'SNX', 0, 1, 50, 50 FROM Recibos WHERE ") +
           bruno);
    const QList<Linha> linhas = prepara();
    for (const Linha &l : linhas)
      EXPECT_FALSE(l.numPessoa == QStringLiteral("2") && l.falta.isEmpty())
          << "declared alone: " << l.totalSujeito.toString(2).toStdString();
    QList<FicheiroSS::Total> totais;
    QString erro;
    QStringList avisos;
    FicheiroSS::Recusa recusa = FicheiroSS::Recusa::Dados;
    ASSERT_TRUE(FicheiroSS::exporta(linhas, empresa(), 1, Tipo::Global, dir.filePath(QStringLiteral("ss.txt")), totais,
                                    erro, &recusa, &avisos))
        << erro.toStdString();
    EXPECT_EQ(avisos.join(QLatin1Char('\n')).toStdString(), c.avisos.join(QLatin1Char('\n')).toStdString());
    t.rollback();
  }
}

TEST_P(FicheiroSSTest, AnAmountThatCannotBeDeclaredIsLeftOutAndNamedInTheNotice) {
  janeiro();
  struct Caso {
    const char *nome, *sql, *mensagem;
  };
  const Caso casos[] = {
      {"a liable line of a pay code of no class",
       "INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, TipoRemLinha, SujSS, ValSujSS, ValorRem) "
       "SELECT R.IdRecibo, 'SN', 'SN', 0, 1, 70, 70 FROM Recibos R INNER JOIN Funcionario F ON F.IdPessoa = "
       "R.IdPessoa WHERE F.NumPessoa = '1'",
       "Funcionário 1 Ana Conceição: a remuneração SN não tem classificação da Segurança Social (70,00 sujeitos a "
       "Segurança Social ficam por declarar)."},
      {"a liable line of no pay code",
       "INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, TipoRemLinha, SujSS, ValSujSS, ValorRem) "
       "SELECT R.IdRecibo, NULL, NULL, 0, 1, 80, 80 FROM Recibos R INNER JOIN Funcionario F ON F.IdPessoa = "
       "R.IdPessoa WHERE F.NumPessoa = '1'",
       "Funcionário 1 Ana Conceição: uma remuneração sujeita a Segurança Social não tem código (80,00"},
      {"a support line of a pay code of no class",
       "INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, TipoRemLinha, SujSS, ValSujSS, ValorRem) "
       "SELECT R.IdRecibo, 'SN', 'SN', 0, 2, 90, 90 FROM Recibos R INNER JOIN Funcionario F ON F.IdPessoa = "
       "R.IdPessoa WHERE F.NumPessoa = '1'",
       "a remuneração SN não tem classificação da Segurança Social (90,00"},
      {"a slip of a regime that is not in the table",
       "UPDATE Recibos SET TabelaSS = 999 WHERE IdPessoa IN (SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '4')",
       "Funcionário 4 Duarte Gonçalves: o regime de Segurança Social do recibo (nº 999) não existe (300,00"},
      {"a slip of no regime",
       "UPDATE Recibos SET TabelaSS = NULL WHERE IdPessoa IN (SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '4')",
       "Funcionário 4 Duarte Gonçalves: o recibo não tem regime de Segurança Social (300,00"},
      {"a regime with a blank code", "UPDATE SegSocial SET CodSegSocial = ' ' WHERE CodSegSocial = '0110'",
       "Funcionário 2 Bruno Patrício: o regime de Segurança Social \"Membros de órgãos estatutários\" não tem "
       "código (693,33"},
      {"a worker of no establishment", "UPDATE Funcionario SET IdEstabelecimento = NULL WHERE NumPessoa = '3'",
       "Funcionário 3 Carla Simões: não tem estabelecimento (850,00"},
      {"a worker of an establishment that is not in the table",
       "UPDATE Funcionario SET IdEstabelecimento = 9999 WHERE NumPessoa = '3'",
       "Funcionário 3 Carla Simões: o seu estabelecimento (nº 9999) não existe (850,00"},
  };
  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("ss.txt"));
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    DbTransaction t(*conn);
    exec(QString::fromLatin1(c.sql));
    const QList<Linha> linhas = prepara();
    QList<FicheiroSS::Total> totais;
    QString erro;
    QStringList avisos;
    FicheiroSS::Recusa recusa = FicheiroSS::Recusa::Dados;
    ASSERT_TRUE(FicheiroSS::exporta(linhas, empresa(), 1, Tipo::Global, caminho, totais, erro, &recusa, &avisos))
        << erro.toStdString();
    ASSERT_EQ(avisos.size(), 1) << avisos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(avisos.at(0).contains(QString::fromUtf8(c.mensagem))) << avisos.at(0).toStdString();
    EXPECT_TRUE(FicheiroSS::TextoAvisos(avisos).startsWith(
        QStringLiteral("O ficheiro foi gravado, mas fica por declarar:\nFuncionário ")));
    EXPECT_EQ(recusa, FicheiroSS::Recusa::Nenhuma);
    EXPECT_TRUE(QFile::exists(caminho));
    EXPECT_FALSE(totais.isEmpty());
    // The work table holds the rows declared, not the amount left out.
    ASSERT_TRUE(FicheiroSS::guardaResumo(*conn, 1, linhas, erro)) << erro.toStdString();
    qsizetype declaradas = 0;
    for (const Linha &l : linhas)
      declaradas += l.falta.isEmpty();
    EXPECT_LT(declaradas, linhas.size());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ResumoMapaSS")).toLongLong(), declaradas);
    t.rollback();
  }

  // What the clerk's choice or the kind leaves out is not named, nor is a line of no amount: Duarte's line of
  // no class in LOJA, for the file of SEDE; an ordinary line, for the supports' file. A worker of no establishment
  // may be of the one chosen: he is named.
  exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, TipoRemLinha, SujSS, "
                      "ValSujSS, ValorRem) SELECT R.IdRecibo, 'SN', 'SN', 0, 1, ?, 70 FROM Recibos R INNER JOIN "
                      "Funcionario F ON F.IdPessoa = R.IdPessoa WHERE F.NumPessoa IN ('1', '4')"),
       {m("0")});
  exec(QStringLiteral("UPDATE LinhasRecibos SET ValSujSS = 70 WHERE CodRemLinha = 'SN' AND IdRecibo IN (SELECT "
                      "R.IdRecibo FROM Recibos R INNER JOIN Funcionario F ON F.IdPessoa = R.IdPessoa WHERE "
                      "F.NumPessoa = '4')"));
  const FicheiroSS::Filtro sede{QStringLiteral(" "), QStringLiteral("zzzzzzzzzz"), QStringLiteral("SEDE")};
  QList<FicheiroSS::Total> totais;
  QString erro;
  QStringList avisos;
  EXPECT_TRUE(FicheiroSS::exporta(prepara(sede), empresa(), 1, Tipo::Global, caminho, totais, erro, nullptr, &avisos))
      << erro.toStdString();
  EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(FicheiroSS::exporta(prepara(), empresa(), 1, Tipo::Autonoma, caminho, totais, erro, nullptr, &avisos))
      << erro.toStdString();
  EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(FicheiroSS::exporta(prepara(), empresa(), 1, Tipo::Global, caminho, totais, erro, nullptr, &avisos));
  EXPECT_TRUE(
      avisos.join(QLatin1Char('\n')).contains(QStringLiteral("Funcionário 4 Duarte Gonçalves: a remuneração SN")))
      << avisos.join(QLatin1Char('\n')).toStdString();
  exec(QStringLiteral("UPDATE Funcionario SET IdEstabelecimento = NULL WHERE NumPessoa = '3'"));
  EXPECT_TRUE(FicheiroSS::exporta(prepara(sede), empresa(), 1, Tipo::Global, caminho, totais, erro, nullptr, &avisos));
  EXPECT_TRUE(
      avisos.join(QLatin1Char('\n')).contains(QStringLiteral("Funcionário 3 Carla Simões: não tem estabelecimento")))
      << avisos.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(avisos.join(QLatin1Char('\n')).contains(QStringLiteral("Duarte")));
}

TEST_P(FicheiroSSTest, AnInvalidValueRefusesTheFileNamingTheEmployeeAndField) {
  janeiro();
  struct Caso {
    const char *nome, *sql, *mensagem;
    qsizetype totais;
  };
  const Caso casos[] = {
      {"an amount of ten million", "UPDATE LinhasRecibos SET ValSujSS = 10000000 WHERE CodRemLinha = 'SF'",
       "campo Valor: 10000000.00 não cabe", 3},
      {"a refused class", "UPDATE LinhasRecibos SET CodRemLinha = 'HON' WHERE CodRemLinha = 'SF'",
       "tem uma remuneração com classificação inválida:0", 1},
      {"an establishment number of five digits",
       "UPDATE Estabelecimento SET NSSEstabelecimento = '12345' WHERE CodEstabelecimento = 'SEDE'",
       "estabelecimento SEDE, nº 12345 na Segurança Social), campo Estabelecimento: 12345 não cabe em 4 posições", 1},
  };
  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("ss.txt"));
  {
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo");
  }
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    DbTransaction t(*conn);
    exec(QString::fromLatin1(c.sql));
    const QList<Linha> linhas = prepara();
    QList<FicheiroSS::Total> totais;
    QString erro;
    FicheiroSS::Recusa recusa = FicheiroSS::Recusa::Nenhuma;
    EXPECT_FALSE(FicheiroSS::exporta(linhas, empresa(), 1, Tipo::Global, caminho, totais, erro, &recusa));
    EXPECT_TRUE(erro.contains(QString::fromUtf8(c.mensagem))) << erro.toStdString();
    EXPECT_EQ(recusa,
              std::string_view(c.nome) == "a refused class" ? FicheiroSS::Recusa::Classe : FicheiroSS::Recusa::Dados);
    // The totals of the groups closed before the refusal stay (a value refused past its field is found once
    // every group is closed).
    EXPECT_EQ(totais.size(), c.totais);
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
    EXPECT_EQ(antigo.readAll(), QByteArray("antigo"));
    t.rollback();
  }
  const QList<Linha> linhas = prepara();
  FicheiroFixo f;
  QList<FicheiroSS::Total> totais;
  QString erro;
  // The company's numbers are checked by their lengths alone, their blanks taken out.
  auto semNiss = empresa();
  semNiss.niss = QStringLiteral("2000123456");
  FicheiroSS::Recusa recusa = FicheiroSS::Recusa::Nenhuma;
  EXPECT_FALSE(FicheiroSS::monta(linhas, semNiss, 1, Tipo::Global, f, totais, erro, &recusa));
  EXPECT_EQ(erro, QStringLiteral("Número de Contribuinte da SSocial da Empresa é inválido."));
  EXPECT_EQ(recusa, FicheiroSS::Recusa::Empresa);
  auto semNif = empresa();
  semNif.nif = QStringLiteral("50123456");
  EXPECT_FALSE(FicheiroSS::monta(linhas, semNif, 1, Tipo::Global, f, totais, erro));
  EXPECT_EQ(erro, QStringLiteral("Número Fiscal de Contribuinte da Empresa é inválido."));
  auto outrosDigitos = empresa();
  outrosDigitos.niss = QStringLiteral("200 012 345 67");
  outrosDigitos.nif = QStringLiteral("501234561");
  FicheiroFixo g;
  EXPECT_TRUE(FicheiroSS::monta(linhas, outrosDigitos, 1, Tipo::Global, g, totais, erro)) << erro.toStdString();
  EXPECT_EQ(g.textoLinhas().at(1).mid(2, 11), QStringLiteral("20001234567"));
  EXPECT_EQ(g.textoLinhas().at(1).mid(17, 9), QStringLiteral("501234561"));
}

// The cover sheet's title and money format by the year's currency and the euro model: a euro year is in euros
// on its own price format whatever the box says; an escudo year's euro model takes the fixed euro format.
TEST(RostoSSTest, TitleAndMoneyFormatFollowTheYearsCurrencyAndTheEuroModel) {
  const struct {
    bool escudos, euros;
    const char *titulo, *formato;
  } casos[] = {
      {false, true, "SUPORTE MAGNÉTICO - EUROS", "#,##0.000 EUR"},
      {false, false, "SUPORTE MAGNÉTICO - EUROS", "#,##0.000 EUR"},
      {true, true, "SUPORTE MAGNÉTICO - EUROS", "#,##0.00 EUR"},
      {true, false, "SUPORTE MAGNÉTICO - ESCUDOS", "#,##0.000 ESC"},
  };
  for (const auto &c : casos) {
    RostoSS::Dados d;
    d.formatoPreco = QStringLiteral("#,##0.000");
    d.anoEmEscudos = c.escudos;
    d.emEuros = c.euros;
    EXPECT_EQ(RostoSS::TituloMapa(d), QString::fromUtf8(c.titulo)) << c.escudos << c.euros;
    EXPECT_EQ(RostoSS::FormatoDinheiro(d), QString::fromUtf8(c.formato)) << c.escudos << c.euros;
  }
}

// The sheet on the configured rate format and the year's money format, its total of contributions in that format
// (thousands and all), on the user's margins with none on the right, framed and ruled for the hand-filled parts.
TEST(RostoSSTest, TheSheetTakesTheConfiguredFormatsTheUsersMarginsAndItsFramesAndRules) {
  RostoSS::Dados d;
  d.formatoPercentagem = QStringLiteral("#0.0");
  d.formatoPreco = QStringLiteral("#,##0.000");
  d.margemEsquerda = 1000;
  d.margemTopo = 800;
  d.margemFundo = 600;
  const auto quantia = [](const char *v) { return Money::parse(QString::fromLatin1(v)).value(); };
  const QList<FicheiroSS::Total> totais = {
      {QStringLiteral("0012"), QStringLiteral("000"), quantia("34.75"), quantia("2350"), quantia("816.63")},
      {QStringLiteral("0001"), QStringLiteral("0110"), quantia("33.3"), quantia("1248.54"), quantia("417.93")}};
  const std::shared_ptr<Report> r = RostoSS::Cria(d, RostoSS::Linhas(totais));
  ReportDefinition &def = r->definition();
  EXPECT_EQ(def.page.margins, QMargins(1000, 800, 0, 600));
  EXPECT_EQ(def.detail.control(QStringLiteral("txtTaxa"))->format, QStringLiteral("#0.0"));
  EXPECT_EQ(def.detail.control(QStringLiteral("txtPagar"))->format, QStringLiteral("#,##0.000 EUR"));
  for (const char *moldura : {"Shape1", "Shape2"})
    EXPECT_EQ(def.pageHeader.control(QString::fromLatin1(moldura))->kind, ReportControl::Kind::Rect) << moldura;
  EXPECT_EQ(def.reportFooter.control(QStringLiteral("Shape3"))->kind, ReportControl::Kind::Rect);
  for (const char *regua : {"LinhaRecebido1", "LinhaRecebido2", "LinhaCarimbo1", "LinhaEntrega1"})
    EXPECT_EQ(def.pageHeader.control(QString::fromLatin1(regua))->kind, ReportControl::Kind::Line) << regua;
  EXPECT_EQ(def.reportFooter.control(QStringLiteral("LinhaAssinatura"))->kind, ReportControl::Kind::Line);
  EXPECT_EQ(def.pageHeader.control(QStringLiteral("lblEntrega1"))->text, QStringLiteral("CRSS de"));
  // The sheet keeps its designed width, on the page from the user's left margin.
  const int largura = def.pageHeader.control(QStringLiteral("Linha2"))->line.x2();
  EXPECT_EQ(largura, ReportPageSetup().printableWidth());
  EXPECT_LE(d.margemEsquerda + largura, def.page.pageSize().width());

  const ReportDocument doc = r->run();
  ASSERT_EQ(doc.pageCount(), 1);
  const ReportPage &pagina = doc.pages.first();
  const QList<const ReportPrimitive *> total = pagina.ofControl(QStringLiteral("txtTotal"));
  ASSERT_EQ(total.size(), 1);
  EXPECT_EQ(total.first()->text, ReportFormat::format(quantia("1234.56").toVariant(), QStringLiteral("#,##0.000 EUR")));
  QStringList taxas;
  for (const ReportPrimitive *p : pagina.ofControl(QStringLiteral("txtTaxa")))
    taxas << p->text;
  EXPECT_EQ(taxas, (QStringList{ReportFormat::format(quantia("33.3").toVariant(), QStringLiteral("#0.0")),
                                ReportFormat::format(quantia("34.75").toVariant(), QStringLiteral("#0.0"))}));
  // Each line ruled at both sides.
  QStringList reguas;
  for (const ReportPrimitive &p : pagina.primitives)
    if (p.kind == ReportPrimitive::Kind::Line && p.section == QLatin1String("Detail"))
      reguas << QStringLiteral("%1 %2-%3").arg(p.line.x1()).arg(p.line.y1()).arg(p.line.y2());
  EXPECT_EQ(reguas.size(), 4) << reguas.join(QStringLiteral(", ")).toStdString();
}

TEST(FicheiroSSDiasTest, DaysAreTenthsRoundedToHalfDaysAndClassesHaveTheirLetters) {
  const std::pair<const char *, const char *> dias[] = {{"12.2", "120"}, {"12.25", "120"}, {"12.35", "125"},
                                                        {"12.4", "125"}, {"12.75", "130"}, {"30", "300"},
                                                        {"0", "000"},    {"0.3", "005"},   {"29.9", "300"}};
  for (const auto &[d, esperado] : dias)
    EXPECT_EQ(FicheiroSS::diasMeio(Money::parse(QString::fromLatin1(d)).value()), QString::fromLatin1(esperado)) << d;
  const std::tuple<int, char, bool, bool> classes[] = {
      {0, 'P', true, true},    {2, 'F', false, true},  {5, '0', false, false}, {7, '2', true, true},
      {17, 'G', false, false}, {20, 'B', false, true}, {23, 'I', true, true},  {24, '?', false, true}};
  for (const auto &[c, letra, comDias, valida] : classes) {
    EXPECT_EQ(FicheiroSS::letraClasse(c), QLatin1Char(letra)) << c;
    EXPECT_EQ(FicheiroSS::classeComDias(c), comDias) << c;
    EXPECT_EQ(FicheiroSS::classeValida(c), valida) << c;
  }
}

// The rows' order in the file: establishment, then regime (whatever its case), then liability kind, the
// worker's rate, the employer's rate from the highest, and the worker's NISS; a group per establishment,
// regime as written and rates.
TEST(FicheiroSSOrdemTest, RowsGoByEstablishmentRegimeAndRatesThenByNiss) {
  const auto linha = [](const char *estab, const char *regime, const char *txEmp, const char *niss) {
    Linha l;
    l.estab = QString::fromLatin1(estab);
    l.codTaxa = QString::fromLatin1(regime);
    l.taxaFunc = Money::fromInt(11);
    l.taxaEmp = Money::parse(QString::fromLatin1(txEmp)).value();
    l.niss = QString::fromLatin1(niss);
    l.nome = QStringLiteral("Trabalhador ") + l.niss;
    l.dtNasc = QStringLiteral("1980-05-17");
    l.totalSujeito = Money::fromInt(100);
    l.diasRem = l.diasMensais = l.dias1 = Money::fromInt(30);
    return l;
  };
  const QList<Linha> linhas = {linha("0012", "rg", "23.75", "12345678902"), linha("0012", "RG", "22.3", "11234567892"),
                               linha("0012", "RG", "23.75", "11234567892"), linha("0012", "MOE", "20.3", "12345678902"),
                               linha("0001", "ZZ", "23.75", "12345678902")};
  FicheiroFixo f;
  QList<FicheiroSS::Total> totais;
  QString erro;
  ASSERT_TRUE(FicheiroSS::monta(
      linhas, {QStringLiteral("20001234568"), QStringLiteral("501234560"), QStringLiteral("Padaria"), 2026}, 1,
      Tipo::Global, f, totais, erro))
      << erro.toStdString();
  QStringList ordem;
  for (const QString &r : f.textoLinhas())
    if (r.startsWith(QLatin1String("R1")))
      ordem << r.mid(13, 4);
    else if (r.startsWith(QLatin1String("R2")))
      ordem << r.mid(17, 11);
  EXPECT_EQ(ordem.join(QLatin1Char(' ')).toStdString(),
            "0001 12345678902 0012 12345678902 0012 11234567892 0012 12345678902 0012 11234567892");
}

// The days a worker's record declares: those of its kind of liability (the days paid for classes 7 and 23),
// none for a class without days, never more than 30.
TEST(FicheiroSSDiasTest, ARecordDeclaresTheDaysOfItsLiabilityAtMostThirty) {
  struct Caso {
    int classe, sujSS;
    const char *dias1, *dias2, *dias3, *diasRem, *esperado;
  };
  const Caso casos[] = {{0, 1, "31", "0", "0", "30", "300"},  {0, 1, "12.5", "0", "0", "30", "125"},
                        {2, 1, "30", "0", "0", "30", "000"},  {7, 1, "30", "0", "0", "12", "120"},
                        {23, 1, "30", "0", "0", "8", "080"},  {0, 2, "30", "10", "0", "30", "100"},
                        {0, 3, "30", "0", "45", "30", "300"}, {0, 1, "0", "0", "0", "30", "000"}};
  for (const Caso &k : casos) {
    Linha l = linhaDe("11234567892", "100", k.classe);
    l.sujSS = k.sujSS;
    l.dias1 = Money::parse(QString::fromLatin1(k.dias1)).value();
    l.dias2 = Money::parse(QString::fromLatin1(k.dias2)).value();
    l.dias3 = Money::parse(QString::fromLatin1(k.dias3)).value();
    l.diasRem = Money::parse(QString::fromLatin1(k.diasRem)).value();
    FicheiroFixo f;
    QList<FicheiroSS::Total> totais;
    QString erro;
    ASSERT_TRUE(FicheiroSS::monta({l}, kPadaria, 1, Tipo::Global, f, totais, erro)) << erro.toStdString();
    ASSERT_EQ(f.linhas(), 4) << k.classe;
    EXPECT_EQ(f.textoLinhas().at(2).mid(102, 3), QString::fromLatin1(k.esperado))
        << k.classe << " " << k.sujSS << " " << k.dias1;
  }
}

// Every slip of the period is declared whatever its state or kind: an open slip, a closed one and a slip of
// another kind give the same rows as processed ones; another period's slips are not this one's.
TEST_P(FicheiroSSTest, EverySlipOfThePeriodIsDeclaredWhateverItsState) {
  janeiro();
  const auto chaves = [](const QList<Linha> &linhas) {
    QStringList c;
    for (const Linha &l : linhas)
      c << QStringLiteral("%1/%2/%3").arg(l.niss, l.codTaxa).arg(l.totalSujeito.toString());
    c.sort();
    return c;
  };
  const QStringList processados = chaves(prepara());
  ASSERT_EQ(processados.size(), 6);
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 0 WHERE IdPessoa = (SELECT IdPessoa FROM Funcionario "
                      "WHERE NumPessoa = '1')"));
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 2 WHERE IdPessoa = (SELECT IdPessoa FROM Funcionario "
                      "WHERE NumPessoa = '2')"));
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = NULL, TipoRecibo = 1 WHERE IdPessoa = (SELECT IdPessoa "
                      "FROM Funcionario WHERE NumPessoa = '3')"));
  EXPECT_EQ(chaves(prepara()), processados);
  QList<Linha> fevereiro;
  QString erro;
  ASSERT_TRUE(FicheiroSS::prepara(*conn, 2, {}, fevereiro, erro)) << erro.toStdString();
  EXPECT_TRUE(fevereiro.isEmpty());
}

QV_INSTANTIATE_DB_TEST(FicheiroSSTest);

// The insurer's file: the January company's employees insured under one policy.
class FicheiroSeguradoraTest : public FicheiroSSTest {
protected:
  void SetUp() override {
    FicheiroSSTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    janeiro();
    apolice = id(QStringLiteral("INSERT INTO Seguradora (CodSeguradora, DescSeguradora, CNSeguradora, APSeguradora) "
                                "VALUES ('FID', 'Fidelidade', '12', 'AB-77')"),
                 {}, QStringLiteral("IdSeguradora"));
    outra = id(QStringLiteral("INSERT INTO Seguradora (CodSeguradora, CNSeguradora, APSeguradora) VALUES ('OUT', '9', "
                              "'1')"),
               {}, QStringLiteral("IdSeguradora"));
    exec(QStringLiteral("UPDATE Funcionario SET IdSeguradora = ? WHERE NumPessoa IN ('1', '2', '3')"), {apolice});
    exec(QStringLiteral("UPDATE Funcionario SET IdSeguradora = ? WHERE NumPessoa = '4'"), {outra});
    // The meal allowance goes to the insurer though not liable to the Segurança Social.
    exec(QStringLiteral("UPDATE CodRemuneracoes SET SR = 1 WHERE CodRem = 'SR'"));
    exec(QStringLiteral("UPDATE LinhasRecibos SET SujSS = 0, ValSujSS = 0, ValIsentoSS = 50 WHERE CodRemLinha = 'SR'"));
    const int idClasse = id(QStringLiteral("INSERT INTO LinhasMapaSS (NumLinhaSS, TipoLinhaSS) VALUES ('SRF', 11)"), {},
                            QStringLiteral("IdTipoLinhaSS"));
    exec(QStringLiteral("UPDATE CodRemuneracoes SET IdTipoLinhaSS = ? WHERE CodRem = 'SR'"), {idClasse});
  }
  FicheiroSeguradora::Empresa empresaSeg() {
    return {QStringLiteral("20001234568"), QStringLiteral("501234560"), QStringLiteral("Padaria Conceição, Lda"), 2026};
  }
  int apolice = 0, outra = 0;
};

const char *const kJaneiroSeguradora[] = {
#include "seg_janeiro.inc"
};

TEST_P(FicheiroSeguradoraTest, TheFileOfAPolicyIsItsGoldenFileNamedByInsurerAndPolicy) {
  QList<FicheiroSeguradora::Linha> linhas;
  QString erro;
  ASSERT_TRUE(FicheiroSeguradora::prepara(*conn, 1, apolice, linhas, erro)) << erro.toStdString();
  ASSERT_EQ(linhas.size(), 5);
  const FicheiroSeguradora::Apolice a{QStringLiteral("12"), QStringLiteral("AB-77")};
  EXPECT_EQ(FicheiroSeguradora::nomeProposto(a, 2026, 1), QStringLiteral("12  AB-77               0126.EUR"));
  FicheiroFixo f;
  ASSERT_TRUE(FicheiroSeguradora::monta(linhas, empresaSeg(), a, 1, f, erro)) << erro.toStdString();
  QByteArray esperado;
  for (const char *l : kJaneiroSeguradora)
    esperado += QByteArray(l) + "\r\n";
  EXPECT_EQ(f.bytes().toStdString(), esperado.toStdString());
  for (const QString &l : f.textoLinhas())
    EXPECT_EQ(l.size(), FicheiroSeguradora::Comprimento) << l.toStdString();
  for (const RegistoFixo::Definicao &d : FicheiroSeguradora::definicoes())
    EXPECT_TRUE(d.defeito().isEmpty()) << d.nome().toStdString() << ": " << d.defeito().toStdString();
  qint64 soma = 0;
  for (const QString &l : f.textoLinhas()) {
    if (l.startsWith(QLatin1String("R2")))
      soma += (l.at(117) == QLatin1Char('-') ? -1 : 1) * l.mid(108, 9).toLongLong();
    else if (l.startsWith(QLatin1String("R3"))) {
      EXPECT_EQ((l.at(42) == QLatin1Char('-') ? -1 : 1) * l.mid(28, 14).toLongLong(), soma) << l.toStdString();
      soma = 0;
    }
  }

  // Refused before anything is written.
  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("seg.EUR"));
  EXPECT_FALSE(
      FicheiroSeguradora::exporta(linhas, empresaSeg(), {QStringLiteral("12"), QStringLiteral(" ")}, 1, caminho, erro));
  EXPECT_EQ(erro, QStringLiteral("Verifique o código da seguradora ou o nº da apólice."));
  EXPECT_FALSE(QFile::exists(caminho));
  // An employee without a birth date: the record keeps its layout, blanks in the date's place.
  linhas[0].dtNasc.clear();
  ASSERT_TRUE(FicheiroSeguradora::exporta(linhas, empresaSeg(), a, 1, caminho, erro)) << erro.toStdString();
  {
    QFile escrito(caminho);
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    int semData = 0;
    for (const QByteArray &r : escrito.readAll().split('\n')) {
      if (!r.startsWith("R2"))
        continue;
      EXPECT_EQ(r.size(), 125); // 124 and the CR
      semData += r.mid(88, 8) == QByteArray("        ");
    }
    EXPECT_EQ(semData, 1);
  }
}

const char *const kJaneiroSeguradoraEscudos[] = {
#include "seg_janeiro_escudos.inc"
};

// A year kept in escudos: the same January with each amount in escudos (the euro amount at the changeover rate,
// to the whole escudo). The insurer's file takes hundredths of the year's currency as they are: R0 as in a euro
// year, each amount's escudos times 100, the contribution in 12 digits; nothing is converted. Its amount field
// holds 9 digits: 9 999 999$99 is written, 10 000 000$00 is refused naming the employee and nothing is written.
// A row of the insurer's file is its group's lines (employee, regime, profession, class): their amounts summed,
// their days the largest of them.
TEST_P(FicheiroSeguradoraTest, AGroupsLinesAreSummedAndItsDaysAreTheLargest) {
  const int r = valor(QStringLiteral("SELECT R.IdRecibo FROM Recibos R INNER JOIN Funcionario F ON F.IdPessoa = "
                                     "R.IdPessoa WHERE F.NumPessoa = '1'"))
                    .toInt();
  linhaSS(r, "VB", "200", "12");
  linhaSS(r, "SR", "0");
  linhaSS(r, "SR", "0");
  exec(QStringLiteral("UPDATE LinhasRecibos SET SujSS = 0, ValSujSS = 0, ValIsentoSS = 50 WHERE CodRemLinha = 'SR'"));
  QList<FicheiroSeguradora::Linha> linhas;
  QString erro;
  ASSERT_TRUE(FicheiroSeguradora::prepara(*conn, 1, apolice, linhas, erro)) << erro.toStdString();
  std::map<int, const FicheiroSeguradora::Linha *> dela; // Ana's rows, by class
  for (const FicheiroSeguradora::Linha &l : linhas)
    if (l.numPessoa == QLatin1String("1"))
      dela[l.classe] = &l;
  ASSERT_EQ(dela.size(), 3u);
  ASSERT_TRUE(dela.count(0) && dela.count(11));
  EXPECT_EQ(dela[0]->totalSujeito, Money::fromInt(1200));
  EXPECT_EQ(dela[0]->diasRem, Money::fromInt(30));
  EXPECT_EQ(dela[11]->totalIsento, Money::fromInt(100));
  EXPECT_EQ(dela[11]->totalSujeito, Money());
}

TEST_P(FicheiroSeguradoraTest, AnEscudoYearsFileIsInHundredthsOfEscudos) {
  QList<FicheiroSeguradora::Linha> linhas;
  QString erro;
  ASSERT_TRUE(FicheiroSeguradora::prepara(*conn, 1, apolice, linhas, erro)) << erro.toStdString();
  const auto emEscudos = [](Money euros) { return euros.multiply(CV2004RotinasBase::TaxaEscudo).rounded(0); };
  for (FicheiroSeguradora::Linha &l : linhas) {
    l.totalSujeito = emEscudos(l.totalSujeito);
    l.totalIsento = emEscudos(l.totalIsento);
    l.totalIsentoIRS = emEscudos(l.totalIsentoIRS);
  }
  const FicheiroSeguradora::Apolice a{QStringLiteral("12"), QStringLiteral("AB-77")};
  FicheiroFixo f;
  ASSERT_TRUE(FicheiroSeguradora::monta(linhas, empresaSeg(), a, 1, f, erro)) << erro.toStdString();
  QByteArray esperado;
  for (const char *l : kJaneiroSeguradoraEscudos)
    esperado += QByteArray(l) + "\r\n";
  EXPECT_EQ(f.bytes().toStdString(), esperado.toStdString());
  qint64 soma = 0;
  for (const QString &l : f.textoLinhas()) {
    if (l.startsWith(QLatin1String("R2")))
      soma += (l.at(117) == QLatin1Char('-') ? -1 : 1) * l.mid(108, 9).toLongLong();
    else if (l.startsWith(QLatin1String("R3"))) {
      EXPECT_EQ(l.mid(28, 14).toLongLong(), soma) << l.toStdString();
      soma = 0;
    }
  }

  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("seg.EUR"));
  const std::pair<const char *, const char *> limites[] = {{"9999999.99", " P9999999990"}, {"10000000", nullptr}};
  for (const auto &[escudos, campo] : limites) {
    QList<FicheiroSeguradora::Linha> uma = {linhas.at(0)};
    uma[0].totalSujeito = Money::parse(QString::fromLatin1(escudos)).value();
    uma[0].totalIsento = uma[0].totalIsentoIRS = Money();
    QFile::remove(caminho);
    const bool gravado = FicheiroSeguradora::exporta(uma, empresaSeg(), a, 1, caminho, erro);
    EXPECT_EQ(gravado, campo != nullptr) << escudos << ": " << erro.toStdString();
    if (campo) {
      QFile lido(caminho);
      ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
      EXPECT_EQ(lido.readAll().split('\n').at(2).mid(106, 12), QByteArray(campo));
    } else {
      EXPECT_TRUE(erro.contains(QStringLiteral("ANA CONCEI"), Qt::CaseInsensitive)) << erro.toStdString();
      EXPECT_TRUE(erro.contains(QStringLiteral("Valor"))) << erro.toStdString();
      EXPECT_FALSE(QFile::exists(caminho));
    }
  }
}

QV_INSTANTIATE_DB_TEST(FicheiroSeguradoraTest);

// A slip with an absence line of each of its two absence types: both come off the pay they reduce, declared
// with it in class 0, in the Segurança Social file and the insurer's alike; they make no row of their own.
TEST_P(FicheiroSeguradoraTest, EveryAbsenceLineOfASlipComesOffThePayItReduces) {
  const QVariant bruno = valor(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '2'"));
  falta(valor(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE IdPessoa = ?"), {bruno}).toInt(), "20", "FJ");
  QStringList ss, seguradora;
  for (const Linha &l : prepara())
    if (l.idPessoa == bruno.toInt())
      ss << QStringLiteral("%1 %2").arg(l.classe).arg(l.totalSujeito.toString(2));
  QList<FicheiroSeguradora::Linha> linhas;
  QString erro;
  ASSERT_TRUE(FicheiroSeguradora::prepara(*conn, 1, apolice, linhas, erro)) << erro.toStdString();
  for (const FicheiroSeguradora::Linha &l : linhas)
    if (l.idPessoa == bruno.toInt())
      seguradora << QStringLiteral("%1 %2").arg(l.classe).arg(l.totalSujeito.toString(2));
  EXPECT_EQ(ss, QStringList{QStringLiteral("0 673.33")});
  EXPECT_EQ(seguradora, QStringList{QStringLiteral("0 673.33")});
}

TEST(FicheiroSeguradoraDiasTest, DaysComeFromTheLinesForClassSevenAndFromTheMonthOtherwise) {
  const std::tuple<int, const char *, const char *> casos[] = {{7, "12.5", " 2125"},  {7, "12.25", " 2123"},
                                                               {7, "31", " 2310"},    {0, "12.5", " P260"},
                                                               {23, "12.5", " I260"}, {1, "12.5", " C000"}};
  for (const auto &[classe, diasRem, esperado] : casos) {
    FicheiroSeguradora::Linha l;
    l.codTaxa = QStringLiteral("000");
    l.nome = QStringLiteral("Ana");
    l.dtNasc = QStringLiteral("1980-05-17");
    l.niss = QStringLiteral("11234567892");
    l.classe = classe;
    l.totalSujeito = Money::fromInt(100);
    l.diasRem = Money::parse(QString::fromLatin1(diasRem)).value();
    l.diasMensais = Money::fromInt(30);
    l.diasDescontar = Money::fromInt(4);
    FicheiroFixo f;
    QString erro;
    ASSERT_TRUE(FicheiroSeguradora::monta(
        {l}, {QStringLiteral("20001234568"), QStringLiteral("501234560"), QStringLiteral("E"), 2026},
        {QStringLiteral("12"), QStringLiteral("AB-77")}, 1, f, erro))
        << erro.toStdString();
    const QString r2 = f.textoLinhas().at(2);
    EXPECT_EQ(r2.mid(106, 2) + r2.mid(102, 3), QString::fromLatin1(esperado)) << classe;
  }
}

} // namespace
