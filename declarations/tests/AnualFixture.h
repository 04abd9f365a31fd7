#pragma once
// A small company-year for the annual declaration: twelve processed periods of
// a few holders (income of category A, a holder whose category field reads
// "H", one with no withholding, one whose slips add up to nothing, two
// employee records of one NIF), on both engines.
#include "declarations/DeclaracaoAnual.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QSqlQuery>

namespace AnualTeste {

struct Titular {
  const char *nif;
  const char *categoria; // the "MODELO 10" free text field (Obs2Pessoa)
  qint64 rendimento;     // per period, in cents
  qint64 irs;            // withheld per period, surcharge included, in cents
  qint64 sobretaxa;      // per period, in cents
  qint64 ss;             // the holder's contributions per period, in cents
};

// Holders of the fixture; the fourth and fifth share one NIF.
inline const Titular kTitulares[] = {{"123456789", "", 150025, 21050, 1010, 16503}, // A
                                     {"501964843", "H", 90000, 5000, 0, 0},         // H, a pension
                                     {"210000007", nullptr, 80000, 0, 0, 8800},     // no withholding
                                     {"220000000", " ", 60000, 3000, 0, 6600},      // two records of one NIF
                                     {"220000000", nullptr, 10000, 500, 0, 1100},
                                     {"230000002", "", 0, 1000, 0, 0}}; // no income: no line

inline Money cents(qint64 c) {
  return Money::fromRaw(c * 100);
}

// The year's slips: one per holder and period, processed, with a meal
// allowance line (code SR) on each. False with the failing statement's error.
inline bool InsereRecibos(DbConnection &c, int periodos, QString &erro) {
  const auto falha = [&c, &erro] {
    erro = c.lastError();
    return false;
  };
  if (!c.exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, SR) VALUES ('SUBREF', 1)")))
    return falha();
  int pessoa = 0;
  for (const Titular &t : kTitulares) {
    ++pessoa;
    if (!c.exec(
            QStringLiteral("INSERT INTO Funcionario (IdPessoa, NomePessoa, CTRPessoa, Obs2Pessoa) VALUES (?, ?, ?, ?)"),
            {pessoa, QStringLiteral("Titular %1").arg(pessoa), QString::fromLatin1(t.nif),
             t.categoria ? QVariant(QString::fromLatin1(t.categoria)) : QVariant(QMetaType(QMetaType::QString))}))
      return falha();
    for (int p = 1; p <= periodos; ++p) {
      const QVariant id = c.insertReturningId(
          QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo, EstadoRecibo) VALUES (?, ?, 1)"), {pessoa, p},
          QStringLiteral("IdRecibo"));
      if (!id.isValid())
        return falha();
      if (!c.exec(QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo, TSujIRS, TotalIRS, TotIRSSobreTaxa, "
                                 "TotalSSPessoa) VALUES (?, ?, ?, ?, ?)"),
                  {id, cents(t.rendimento).toVariant(), cents(t.irs).toVariant(),
                   t.sobretaxa ? cents(t.sobretaxa).toVariant() : QVariant(QMetaType(QMetaType::Double)),
                   cents(t.ss).toVariant()}) ||
          !c.exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, NumLinha, CodRemLinha) VALUES (?, 1, 'SUBREF')"),
                  {id}))
        return falha();
    }
  }
  return true;
}

class AnualTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    ctx.utilizador = QStringLiteral("ANA");
    ctx.factos.supervisor = true;
    ctx.dataTrabalho = QDate(2026, 2, 10);
  }

  void exec(const QString &sql, const QVariantList &p = {}) {
    ASSERT_TRUE(conn->exec(sql, p)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  QVariant valor(const QString &sql, const QVariantList &p = {}) { return conn->scalar(sql, p); }

  void recibos(int periodos = 12) {
    QString erro;
    ASSERT_TRUE(InsereRecibos(*conn, periodos, erro)) << erro.toStdString();
  }

public:
  // A declaration of 2025 with two holder lines, as a clerk would type it.
  static DeclaracaoAnual::Declaracao exemplo() {
    DeclaracaoAnual::Declaracao d;
    DeclaracaoAnual::Cabecalho &h = d.cabecalho;
    h.codigo = QStringLiteral("M10-2025");
    h.descricao = QStringLiteral("Modelo 10 de 2025");
    h.ano = 2025;
    h.dataInicio = QDate(2025, 1, 1);
    h.dataFim = QDate(2025, 12, 31);
    h.dataEnvio = QDate(2026, 2, 20);
    h.nifEmpresa = QStringLiteral("500 000 000");
    h.nomeEmpresa = QStringLiteral("Empresa de Teste");
    h.cae = QStringLiteral("62010");
    h.volumeNegocios = Money::fromInt(100);
    h.cta = QStringLiteral("12");
    h.repFinancas = QStringLiteral("3085");
    h.especial = QStringLiteral("02000");
    h.nifResponsavel = QStringLiteral("123456789");
    h.nifToc = QStringLiteral("501964843");
    DeclaracaoAnual::LinhaRendimento a;
    a.nif = QStringLiteral("123456789");
    a.rendAnosAnteriores = Money::fromRaw(15007500); // 1500.75: whole euros 1500
    a.anosAnteriores = Money::fromInt(2);
    a.recebido = Money::fromRaw(12345670); // 1234.567: 123456 cents
    a.tipo = QStringLiteral("A");
    a.local = QStringLiteral("C");
    a.retido = Money::fromRaw(1000990); // 100.099
    a.descontos = Money::fromInt(135);
    a.sindicato = Money::fromInt(12);
    a.retExtra = Money::fromRaw(50000);
    DeclaracaoAnual::LinhaRendimento b;
    b.nif = QStringLiteral("501964843");
    b.recebido = Money::fromInt(9000);
    b.tipo = QStringLiteral("H");
    b.local = QStringLiteral("C");
    d.linhas = {a, b};
    for (int i = 0; i < 13; ++i)
      d.quadro4[size_t(i)] = Money::fromInt(i + 1);
    DeclaracaoAnual::AcertaTotais(d.quadro4);
    return d;
  }

protected:
  ContextoRegisto ctx;
};

} // namespace AnualTeste
