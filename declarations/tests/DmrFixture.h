#pragma once
// A company-year database of 2026 (from the catalogue) with the rows a monthly
// declaration reads: income types, pay codes, social protection systems,
// employees, and processed slips written as processing leaves them (header,
// summary, computed lines, input lines).
#include "declarations/clsDMR.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Money.h"
#include "platform/testsupport/TestDb.h"

#include <QHash>
#include <QSqlQuery>

class DmrTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    for (const char *t : {"TipoRendimento", "CodRemuneracoes", "CRSS"})
      exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    for (const char *c : {"A", "A3", "A4", "A11", "A22", "B"})
      tipo[QLatin1String(c)] = id(QStringLiteral("INSERT INTO TipoRendimento (CodRend) VALUES (?)"),
                                  {QString::fromLatin1(c)}, QStringLiteral("IdRend"));
    crssComNif = id(QStringLiteral("INSERT INTO CRSS (CodCRSS, NifCRSS) VALUES ('LX', '505.305.500')"), {},
                    QStringLiteral("IdCRSS"));
    crssSemNif =
        id(QStringLiteral("INSERT INTO CRSS (CodCRSS, NifCRSS) VALUES ('PT', '  ')"), {}, QStringLiteral("IdCRSS"));
    // Base pay, holiday and Christmas allowances, meal allowance (exempt, its
    // excess subject), pay of two years before, a code without income type,
    // and the two kinds of union dues.
    codigo("VB", "A");
    codigo("SF", "A3");
    codigo("SN", "A4");
    codigo("SR", "A", "A11");
    codigo("RAA", "A", nullptr, 2);
    codigo("NT", "A22");
    codigo("HON", "B");
    codigo("SEMTIPO", nullptr);
    codigo("SIND", nullptr, nullptr, 0, 3);
    codigo("SINDF", nullptr, nullptr, 0, 4);
    codigo("SEG", nullptr, nullptr, 0, 0);
  }

  void exec(const QString &sql, const QVariantList &p = {}) {
    ASSERT_TRUE(conn->exec(sql, p)) << conn->lastError().toStdString();
  }
  int id(const QString &sql, const QVariantList &p, const QString &coluna) {
    const QVariant v = conn->insertReturningId(sql, p, coluna);
    EXPECT_TRUE(v.isValid()) << conn->lastError().toStdString();
    return v.toInt();
  }
  QVariant valor(const QString &sql, const QVariantList &p = {}) { return conn->scalar(sql, p); }
  static QVariant m(const char *v) { return Money::parse(QString::fromLatin1(v)).value().toVariant(); }

  void codigo(const char *cod, const char *sujeito, const char *isento = nullptr, int ano = 0, int base = 0) {
    codigos[QLatin1String(cod)] =
        id(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTR1Rem, IdTR2Rem, AnoRRem, VALBASE) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
           {QString::fromLatin1(cod), QString::fromLatin1(cod), sujeito ? tipo.value(QLatin1String(sujeito)) : 0,
            isento ? tipo.value(QLatin1String(isento)) : 0, ano, base},
           QStringLiteral("IdCodRem"));
  }

  int funcionario(const char *numero, const char *nome, const char *nif, int idCRSS) {
    return id(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, CTRPessoa, IdCRSS) VALUES (?, ?, ?, ?)"),
              {QString::fromLatin1(numero), QString::fromUtf8(nome), QString::fromLatin1(nif), idCRSS},
              QStringLiteral("IdPessoa"));
  }

  struct Resumo {
    const char *sujeito = "0", *irs = "0", *sobretaxa = "0", *ss = "0";
  };
  // A slip of the month; processed ones (estado 1 or 2) carry their summary.
  int recibo(int idPessoa, int periodo, const Resumo &r, int estado = 1) {
    const int idRecibo =
        id(QStringLiteral("INSERT INTO Recibos (NumRecibo, IdPessoa, CodPessoa, NumPeriodo, EstadoRecibo) "
                          "VALUES (?, ?, ?, ?, ?)"),
           {++numRecibo, idPessoa, QString::number(idPessoa), periodo, estado}, QStringLiteral("IdRecibo"));
    if (estado != 0)
      exec(QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo, TSujIRS, TotalIRS, TotIRSSobreTaxa, TotalSSPessoa) "
                          "VALUES (?, ?, ?, ?, ?)"),
           {idRecibo, m(r.sujeito), m(r.irs), m(r.sobretaxa), m(r.ss)});
    return idRecibo;
  }
  // A computed remuneration line (tipo 0) with its subject and exempt parts.
  void linha(int idRecibo, const char *cod, const char *sujeito, const char *isento = "0") {
    exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, TipoRemLinha, "
                        "ValSujIRS, ValIsentoIRS, ValorRem) VALUES (?, ?, ?, 0, ?, ?, ?)"),
         {idRecibo, QString::fromLatin1(cod), QString::fromLatin1(cod), m(sujeito), m(isento), m(sujeito)});
  }
  // A slip's absence-discount line as the pay run writes it: code "F", of no pay code, the absence type's code
  // beside it, its value off the subject pay and what it took off pay exempt from IRS (a slip has one a type of
  // absence).
  void falta(int idRecibo, const char *valor, const char *tipoFalta = "F", const char *isento = "0") {
    const Money sujeito = Money::fromVariant(m(valor)), fora = Money::fromVariant(m(isento));
    exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, TipoRemLinha, "
                        "TipoDescontoLinha, ValSujIRS, ValIsentoIRS, ValSujSS, ValorRem) "
                        "VALUES (?, 'F', ?, 1, 3, ?, ?, ?, ?)"),
         {idRecibo, QString::fromLatin1(tipoFalta), (-sujeito).toVariant(), (-fora).toVariant(), (-sujeito).toVariant(),
          (sujeito + fora).toVariant()});
  }
  // The slip's base pay code.
  void base(int idRecibo, const char *cod) {
    exec(QStringLiteral("UPDATE Recibos SET IdRemUnica = ? WHERE IdRecibo = ?"),
         {codigos.value(QLatin1String(cod)), idRecibo});
  }
  // A deduction entered on the slip and its computed line (a non-official deduction).
  void desconto(int idRecibo, const char *cod, const char *valor) {
    exec(QStringLiteral("INSERT INTO RemReciboRecl (IdRecibo, IdCodRem, TipoRem) VALUES (?, ?, 1)"),
         {idRecibo, codigos.value(QLatin1String(cod))});
    exec(QStringLiteral("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, TipoRemLinha, "
                        "TipoDescontoLinha, ValorRem) VALUES (?, ?, ?, 1, 4, ?)"),
         {idRecibo, QString::fromLatin1(cod), QString::fromLatin1(cod), m(valor)});
  }

  int declaracao(const char *cod, int periodo, const char *repFin = "1234") {
    return id(QStringLiteral("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo, RepFinDMR, NIFTocDMR, NIFRespDMR) "
                             "VALUES (?, ?, ?, ?, '201.234.564', '187654328')"),
              {QString::fromLatin1(cod), QString::fromLatin1(cod), periodo, QString::fromLatin1(repFin)},
              QStringLiteral("IdDMR"));
  }

  // The declaration's lines, one text each: holder, year, type, place, then
  // earlier-year value, value, IRS, SS, union dues, surtax, body.
  clsDMR::Contexto contexto() {
    clsDMR::Contexto c;
    c.cn = conn.get();
    c.ano = 2026;
    c.casasDecimais = casasDecimais;
    c.hoje = QDate(2026, 2, 5);
    c.nipcSegSocial = QStringLiteral("500715505");
    return c;
  }

  // One run of the declaration in its own transaction, committed on success, rolled back otherwise.
  bool gera(int idDMR, int periodo, QString *mensagem = nullptr) {
    DbTransaction t(*conn);
    EXPECT_TRUE(t.isOpen());
    clsDMR dmr(contexto());
    const bool ok = dmr.GerarDeclaracao(idDMR, periodo);
    if (mensagem)
      *mensagem = dmr.Mensagem();
    if (ok) {
      EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(dmr.Erro(), !ok && !dmr.Mensagem().isEmpty()); // a failure told by its own notice: no reason
    return ok;
  }

  QStringList linhas(int idDMR) {
    QStringList l;
    QSqlQuery q;
    EXPECT_TRUE(
        conn->query(q,
                    QStringLiteral("SELECT NIFLin, RAnoALin, TRendLin, LRendLin, VAnoALin, VRendLin, "
                                   "RetRendLin, VSSRendLin, SindicatoLin, RetSTaxaLin, NIPCSSLin "
                                   "FROM DMRLinha WHERE IdDMR = ? ORDER BY NIFLin, RAnoALin, TRendLin, VAnoALin"),
                    {idDMR}));
    while (q.next()) {
      QStringList c;
      for (int i = 0; i < 4; ++i)
        c << q.value(i).toString();
      for (int i = 4; i < 10; ++i)
        c << Money::fromVariant(q.value(i)).toString(2);
      c << q.value(10).toString();
      l << c.join(QLatin1Char(' '));
    }
    return l;
  }

  QHash<QString, int> tipo, codigos;
  int crssComNif = 0, crssSemNif = 0;
  int casasDecimais = 2;
  int numRecibo = 0;
};
