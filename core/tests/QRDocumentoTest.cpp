#include "core/RotinasQR.h"
#include "platform/db/DbConnection.h"
#include "platform/testsupport/TestDb.h"

#include <gtest/gtest.h>

// Readable QString values in failure messages.
static void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}

using namespace CV2004RotinasBase;

TEST(QRDocumento, TypeCodesAndSignedTypes) {
  // The whole table: a wrong code or flag here misprints every document of that type.
  const char *codigos[] = {"FT", "ND", "AA", "NC", "TD", "DA", "VD", "TD", "RG", "RE", "AC", "GR",
                           "GT", "EC", "OR", "AV", "OB", "OT", "FS", "GC", "GD", "GA", "OI", "FT",
                           "NC", "RC", "FR", "DC", "FC", "CC", "NE", "OR", "PF", "CM", "FO", "OU"};
  const QList<int> naoAssinados = {9, 10, 11, 14, 15, 16, 17, 18, 23, 26};
  for (qint16 t = 1; t <= 36; ++t) {
    EXPECT_EQ(CodigoTipoDocumento(t), QString::fromLatin1(codigos[t - 1])) << t;
    EXPECT_EQ(TipoDocAssinado(t), !naoAssinados.contains(t)) << t;
  }
  for (qint16 t : {qint16(0), qint16(37), qint16(-1), qint16(32767)}) {
    EXPECT_EQ(CodigoTipoDocumento(t), QStringLiteral("??")) << t;
    EXPECT_FALSE(TipoDocAssinado(t)) << t;
  }
}

TEST(QRDocumento, AmountsHaveTwoDecimalsAPointAndTheHalfCentGoesAwayFromZero) {
  struct Caso {
    const char *valor;
    const char *texto;
  } casos[] = {
      {"0", "0.00"},          {"5", "5.00"},       {"1234567.891", "1234567.89"},
      {"0.005", "0.01"},      {"0.0049", "0.00"},  {"2.675", "2.68"},
      {"2.665", "2.67"},      {"-0.005", "-0.01"}, {"-12.345", "-12.35"},
      {"-12.3449", "-12.34"}, {"-0.0049", "0.00"}, {"999999.995", "1000000.00"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(ValorComPonto(*Money::parse(QString::fromLatin1(c.valor))), QString::fromLatin1(c.texto)) << c.valor;
}

namespace {

const QString Assinatura32 = QStringLiteral("A123456789B123456789C123456789D1");

// One row of Documento; the four bands default to "not in use".
struct Doc {
  int id = 1;
  int tipo = 1; // SaftTipoDoc
  QString nifCliente = QStringLiteral("123456789");
  QString pais = QStringLiteral("PT");
  int facturado = 1;
  QString data = QStringLiteral("2024-01-15");
  QString txtNo = QStringLiteral("FT A/1");
  QString assinatura = Assinatura32 + QStringLiteral("xyz");
  QString atcud = QStringLiteral("JFX7KL2M-1");
  int isento = 0;
  QString taxa[4] = {QStringLiteral("23"), QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
  QString base[4] = {QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
  QString iva[4] = {QStringLiteral("23"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
  QString totIva = QStringLiteral("23");
  QString totDoc = QStringLiteral("123");
  QString codIsencao;
};

} // namespace

class QRDocumentoBase : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped())
      return;
    ASSERT_TRUE(DefineCertificadoFacturacao(QStringLiteral("0123")));
    const char *tabelas[] = {
        "CREATE TABLE TipoDocumento (IdTipoDoc INTEGER PRIMARY KEY, SaftTipoDoc SMALLINT)",
        "CREATE TABLE Documento (IdDocumento INTEGER PRIMARY KEY, NContribuinteCliente VARCHAR(30), "
        "CodPaisDocumento VARCHAR(5), Facturado SMALLINT, DataEmiDocumento VARCHAR(10), SAFT_TxtNo VARCHAR(60), "
        "SAFT_Assinatura VARCHAR(400), ATCUD VARCHAR(100), IsentoIva SMALLINT, Iva1 NUMERIC(19,4), "
        "Iva2 NUMERIC(19,4), Iva3 NUMERIC(19,4), Iva4 NUMERIC(19,4), IncIva1 NUMERIC(19,4), IncIva2 NUMERIC(19,4), "
        "IncIva3 NUMERIC(19,4), IncIva4 NUMERIC(19,4), valIva1 NUMERIC(19,4), valIva2 NUMERIC(19,4), "
        "valIva3 NUMERIC(19,4), valIva4 NUMERIC(19,4), TotIva NUMERIC(19,4), TotDoc NUMERIC(19,4), "
        "IdTipoDoc INTEGER, CodIIvaDocumento VARCHAR(10))",
        "CREATE TABLE LinhaDocumento (IdLinhaDoc INTEGER PRIMARY KEY, IdDocumento INTEGER, "
        "LiquidoLinhaDoc NUMERIC(19,4), IvaLinhaDoc NUMERIC(19,4), CodIIVaLinhaDoc VARCHAR(10))",
        "CREATE TABLE TipoIvaIsencao (CodIIva VARCHAR(10), CodATIIva VARCHAR(10))",
    };
    for (const char *sql : tabelas)
      ASSERT_TRUE(conn->exec(QString::fromLatin1(sql))) << conn->lastError().toStdString();
    // Type ids deliberately differ from the tax authority's type numbers.
    for (int t = 0; t <= 40; ++t)
      ASSERT_TRUE(conn->exec("INSERT INTO TipoDocumento (IdTipoDoc, SaftTipoDoc) VALUES (?, ?)", {100 + t, t}));
  }

  void insere(const Doc &d) {
    ASSERT_TRUE(conn->exec(
        "INSERT INTO Documento (IdDocumento, NContribuinteCliente, CodPaisDocumento, Facturado, DataEmiDocumento, "
        "SAFT_TxtNo, SAFT_Assinatura, ATCUD, IsentoIva, Iva1, Iva2, Iva3, Iva4, IncIva1, IncIva2, IncIva3, IncIva4, "
        "valIva1, valIva2, valIva3, valIva4, TotIva, TotDoc, IdTipoDoc, CodIIvaDocumento) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {d.id,      d.nifCliente, d.pais,    d.facturado, d.data,    d.txtNo,      d.assinatura, d.atcud,   d.isento,
         d.taxa[0], d.taxa[1],    d.taxa[2], d.taxa[3],   d.base[0], d.base[1],    d.base[2],    d.base[3], d.iva[0],
         d.iva[1],  d.iva[2],     d.iva[3],  d.totIva,    d.totDoc,  100 + d.tipo, d.codIsencao}))
        << conn->lastError().toStdString();
  }

  void linha(int idDocumento, const char *liquido, const char *taxa, const char *codIsencao) {
    ASSERT_TRUE(conn->exec("INSERT INTO LinhaDocumento (IdLinhaDoc, IdDocumento, LiquidoLinhaDoc, IvaLinhaDoc, "
                           "CodIIVaLinhaDoc) VALUES (?, ?, ?, ?, ?)",
                           {++linhas, idDocumento, QString::fromLatin1(liquido), QString::fromLatin1(taxa),
                            QString::fromLatin1(codIsencao)}))
        << conn->lastError().toStdString();
  }

  QString qr(int id = 1) { return TextoQRDocumento(id, *conn, QStringLiteral("500 100.200")); }

  // The VAT part of the text: from "*I1:" to the end of the total "*O:".
  QString partesIva(int id = 1) {
    const QString t = qr(id);
    const qsizetype i = t.indexOf(QStringLiteral("*I1:"));
    const qsizetype fim = t.indexOf(QLatin1Char('*'), t.indexOf(QStringLiteral("*O:")) + 1);
    return t.mid(i, fim < 0 ? -1 : fim - i);
  }

  int linhas = 0;
};

using QRDocumentoBd = QRDocumentoBase;

TEST_P(QRDocumentoBd, SignedInvoiceOnTheMainlandNormalRate) {
  Doc d;
  d.nifCliente = QStringLiteral(" 123.456 789 ");
  insere(d);
  EXPECT_EQ(qr(), "A:500100200*B:123456789*C:PT*D:FT*E:N*F:20240115*G:FT A/1*H:JFX7KL2M-1"
                  "*I1:PT*I7:100.00*I8:23.00*N:23.00*O:123.00*Q:ABCD*R:0123");
}

TEST_P(QRDocumentoBd, DocumentTypeNotSignedHasNoSignatureFields) {
  Doc d;
  d.tipo = 9;
  d.facturado = 2;
  insere(d);
  EXPECT_EQ(qr(), "A:500100200*B:123456789*C:PT*D:RG*E:A*F:20240115"
                  "*I1:PT*I7:100.00*I8:23.00*N:23.00*O:123.00*R:0123*S:Documento sem assinatura");
}

TEST_P(QRDocumentoBd, VatBandsByRegionAndClass) {
  struct Caso {
    const char *nome;
    QStringList taxa, base, iva;
    const char *totIva, *totDoc;
    const char *esperado;
  } casos[] = {
      {"Madeira",
       {"22", "-1", "-1", "-1"},
       {"100", "0", "0", "0"},
       {"22", "0", "0", "0"},
       "22",
       "122",
       "*I1:PT-MA*I7:100.00*I8:22.00*N:22.00*O:122.00"},
      // The region is that of the last band in use: the 0 % band is on the mainland.
      {"Madeira then exempt",
       {"22", "0", "-1", "-1"},
       {"100", "50", "0", "0"},
       {"22", "0", "0", "0"},
       "22",
       "172",
       "*I1:PT*I7:100.00*I8:22.00*I2:50.00*N:22.00*O:172.00"},
      {"Azores, every class",
       {"4", "9", "18", "-1"},
       {"10", "20", "30", "0"},
       {"0.4", "1.8", "5.4", "0"},
       "7.6",
       "67.6",
       "*I1:PT-AC*I3:10.00*I4:0.40*I5:20.00*I6:1.80*I7:30.00*I8:5.40*N:7.60*O:67.60"},
      // Bands not in use are skipped wherever they stand.
      {"unused bands between",
       {"-1", "6", "-5", "13"},
       {"0", "10", "99", "0"},
       {"0", "0", "9", "0"},
       "0",
       "10",
       "*I1:PT*I3:10.00*N:0.00*O:10.00"},
      {"no band in use",
       {"-1", "-1", "-1", "-1"},
       {"0", "0", "0", "0"},
       {"0", "0", "0", "0"},
       "0",
       "0",
       "*I1:PT*N:0.00*O:0.00"},
      // Rates are compared exactly: 23.5 % is none of the table's rates.
      {"rate outside the table",
       {"23.5", "-1", "-1", "-1"},
       {"100", "0", "0", "0"},
       {"23.5", "0", "0", "0"},
       "23.5",
       "123.5",
       "*I1:PT*I2:100.00*N:23.50*O:123.50"},
      {"half cent",
       {"23", "-1", "-1", "-1"},
       {"100.005", "0", "0", "0"},
       {"23.0049", "0", "0", "0"},
       "23.005",
       "123.0099",
       "*I1:PT*I7:100.01*I8:23.00*N:23.01*O:123.01"},
      {"credit amounts below zero",
       {"23", "-1", "-1", "-1"},
       {"-10", "0", "0", "0"},
       {"-2.3", "0", "0", "0"},
       "-2.3",
       "-12.345",
       "*I1:PT*N:-2.30*O:-12.35"},
  };
  int id = 0;
  for (const auto &c : casos) {
    Doc d;
    d.id = ++id;
    for (int n = 0; n < 4; ++n) {
      d.taxa[n] = c.taxa[n];
      d.base[n] = c.base[n];
      d.iva[n] = c.iva[n];
    }
    d.totIva = QString::fromLatin1(c.totIva);
    d.totDoc = QString::fromLatin1(c.totDoc);
    insere(d);
    EXPECT_EQ(partesIva(d.id), QString::fromLatin1(c.esperado)) << c.nome;
  }
}

TEST_P(QRDocumentoBd, NonTaxableLinesGiveFieldLAndComeOffTheExemptBase) {
  ASSERT_TRUE(conn->exec("INSERT INTO TipoIvaIsencao (CodIIva, CodATIIva) VALUES ('ISE1', 'M11'), "
                         "('M13', 'M07'), ('ISE2', ''), ('M99', NULL)"));
  Doc d;
  d.taxa[0] = "0";
  d.base[0] = "50";
  d.iva[0] = "0";
  d.totIva = "0";
  d.totDoc = "50";
  d.codIsencao = "M99";
  insere(d);
  linha(1, "12", "0", "");    // the document's M99
  linha(1, "8", "0", "ISE1"); // the tax authority's code M11
  linha(1, "6", "0", "M13");  // mapped to M07: taxable exemption
  linha(1, "3", "0", "ISE2"); // no code of the authority, and not one of the list
  linha(1, "5", "23", "M99"); // not at 0 %
  linha(2, "9", "0", "M99");  // another document
  EXPECT_EQ(partesIva(), "*I1:PT*I2:30.00*L:20.00*N:0.00*O:50.00");

  // An exempt base no larger than the non-taxable amount gives no I2.
  Doc igual = d;
  igual.id = 3;
  igual.base[0] = "20";
  insere(igual);
  linha(3, "20", "0", "M99");
  EXPECT_EQ(partesIva(3), "*I1:PT*L:20.00*N:0.00*O:50.00");

  // A wholly exempt document: I1 0, L when there are non-taxable lines, and no VAT.
  Doc isento = d;
  isento.id = 4;
  isento.isento = 1;
  insere(isento);
  linha(4, "20", "0", "M99");
  EXPECT_EQ(partesIva(4), "*I1:0*L:20.00*N:0.00*O:50.00");
  Doc isentoSemL = isento;
  isentoSemL.id = 5;
  insere(isentoSemL);
  EXPECT_EQ(partesIva(5), "*I1:0*N:0.00*O:50.00");
}

TEST_P(QRDocumentoBd, FieldsOfTheDocumentRow) {
  struct Caso {
    const char *nome;
    std::function<void(Doc &)> altera;
    const char *contem;
  } casos[] = {
      {"empty country", [](Doc &d) { d.pais = "  "; }, "*C:PT*"},
      {"other country", [](Doc &d) { d.pais = " ES "; }, "*C:ES*"},
      {"state cancelled", [](Doc &d) { d.facturado = 2; }, "*E:A*"},
      {"state normal", [](Doc &d) { d.facturado = 0; }, "*E:O*"},
      {"state other", [](Doc &d) { d.facturado = 3; }, "*E:N*"},
      {"empty ATCUD", [](Doc &d) { d.atcud = " "; }, "*H:0*"},
      {"signature of 31", [](Doc &d) { d.assinatura = Assinatura32.left(31); }, "*Q:ERRO*"},
      {"signature trimmed", [](Doc &d) { d.assinatura = "  " + Assinatura32 + "  "; }, "*Q:ABCD*"},
      {"signature of 32 with blanks", [](Doc &d) { d.assinatura = " " + Assinatura32.left(31) + " "; }, "*Q:ERRO*"},
      {"credit note type", [](Doc &d) { d.tipo = 25; }, "*D:NC*E:N*F:20240115*G:"},
      {"type outside the table", [](Doc &d) { d.tipo = 40; }, "*D:??*E:N*F:20240115*I1:"},
  };
  int id = 10;
  for (const auto &c : casos) {
    Doc d;
    d.id = ++id;
    c.altera(d);
    insere(d);
    const QString t = qr(d.id);
    EXPECT_TRUE(t.contains(QString::fromLatin1(c.contem))) << c.nome << ": " << t.toStdString();
  }
  EXPECT_TRUE(qr(21).endsWith("*R:0123*S:Documento sem assinatura")) << "a type outside the table is not signed";
}

TEST_P(QRDocumentoBd, MissingDocumentGivesOnlyTheIssuer) {
  insere(Doc());
  EXPECT_EQ(qr(77), "A:500100200");
  // A document whose type row is missing cannot be described either.
  Doc semTipo;
  semTipo.id = 2;
  semTipo.tipo = 900;
  insere(semTipo);
  EXPECT_EQ(qr(2), "A:500100200");
}

TEST_P(QRDocumentoBd, FailuresBecomeTheQrText) {
  insere(Doc());
  ASSERT_TRUE(conn->exec("DROP TABLE TipoIvaIsencao"));
  const QString semTabela = qr();
  EXPECT_TRUE(semTabela.startsWith("QR CODE :")) << semTabela.toStdString();
  EXPECT_GT(semTabela.size(), 9);
  EXPECT_FALSE(semTabela.contains("A:500100200"));

  // Inside the caller's transaction the failure leaves that transaction usable.
  ASSERT_TRUE(conn->begin());
  EXPECT_TRUE(qr().startsWith("QR CODE :"));
  EXPECT_TRUE(conn->exec("UPDATE Documento SET Facturado = 2 WHERE IdDocumento = 1"))
      << conn->lastError().toStdString();
  ASSERT_TRUE(conn->commit());

  conn->handle().close();
  EXPECT_TRUE(qr().startsWith("QR CODE :"));
}

QV_INSTANTIATE_DB_TEST(QRDocumentoBd);
