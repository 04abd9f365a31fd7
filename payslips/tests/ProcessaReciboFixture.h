#pragma once
// Slips written directly as generation leaves them (header, hours record and
// input lines) on a company-year database with the 2026 IRS tables shipped
// with the program, a few pay codes of every kind, and the helpers that read
// back what processing wrote: for the processing and closing tests.
#include "payroll/LeituraValores.h"
#include "payroll/TabelasIRS.h"
#include "payroll/tests/PayrollFixture.h"
#include "payslips/TiposRecibo.h"
#include "payslips/clsFinalRecibo.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/tests/UtilizadorTeste.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <thread>

namespace ProcessaReciboTeste {

inline Money M(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}

// The header and hours record of one slip, as generation snapshots them.
struct Ficha {
  const char *vencBase = "1500", *vencHora = "0", *descontoHora = "0";
  const char *txSS = "11", *txSSEmpresa = "23.75";
  bool semRegimeSS = false;
  bool semContrato = false;
  int titulares = 1, filhos = 0, casado = 0, deficiente = 0, pensionista = 0;
  int opcaoIRS = 0; // TxAdicionalIRS: 1 fixed rate, 2 increase, 3..7 IRS Jovem
  const char *taxaOpcao = "0";
  int externo = 0, sujeitoIVA = 0, retemIRS = 0;
  const char *txIVA = "0", *txIRS = "0";
  const char *minSS = "0", *maxSS = "0"; // the slip's own Segurança Social base limits
  int sujeitoMaximo = 0;                 // the employee is subject to the company's maximum base
  const char *referencia = "0";          // SNSFBase: the reference pay of the subsidies
  const char *diasDescontar = "0", *horasDescontar = "0", *diasFerias = "0";
  int ignoraFaltas = 0;
  int sobre25 = 0, sobre50 = 0; // an external worker's withholding on 25 % / 50 % of the income
};

// One input line: a pay code's line (tipoRem 0) or a standing non-official
// deduction (tipoRem 1, `base` its kind, `dias` its percentage).
struct Entrada {
  const char *codigo;
  const char *valor;
  const char *dias = "0", *horas = "0", *unitario = "0";
  int tipoRem = 0, base = 0;
  const char *factor = "0"; // a fixed deduction's factor (0: once)
};

// One slip and what it must come to: IRS, SS employee and employer, net.
struct Caso {
  const char *nome;
  Ficha f;
  QList<Entrada> linhas;
  const char *irs, *ssPessoa, *ssEmpresa, *liquido;
};

struct Resumo {
  Money irs, ssPessoa, ssEmpresa, liquido, iva, isentoJovem, especial, naoOficial, sujSS, sujIRS, acertoSS;
};

} // namespace ProcessaReciboTeste

using ProcessaReciboTeste::Caso;
using ProcessaReciboTeste::Entrada;
using ProcessaReciboTeste::Ficha;
using ProcessaReciboTeste::M;
using ProcessaReciboTeste::Resumo;

class ProcessaReciboTest : public PayrollDbTest {
protected:
  void SetUp() override {
    PayrollDbTest::SetUp();
    if (!conn)
      return;
    config.setAno(2026);
    periodosDoAno(2026);
    configuracao();
    ASSERT_TRUE(config.LoadConfig(true)) << config.MsgErro().toStdString();
    QString erro;
    ASSERT_TRUE(TabelasIRS::CarregaReferencia(*conn, 2026, erro)) << erro.toStdString();
    regime = conn->insertReturningId(QStringLiteral("INSERT INTO SegSocial (CodSegSocial, DescSegSocial, "
                                                    "TxFuncSegSocial, TxEmpresaSegSocial) VALUES ('GER', 'Geral', 11, "
                                                    "23.75)"),
                                     {}, QStringLiteral("IdSegSocial"))
                 .toInt();
    contrato = conn->insertReturningId(QStringLiteral("INSERT INTO Contrato (IdCCusto) VALUES (0)"), {},
                                       QStringLiteral("IdContrato"))
                   .toInt();
    // code, kind, IRS kind, SS kind, IRS limit, SS limit (both per unit), VAT, union-dues base
    codigo("VB", 0, 1, 1, "0", "0", 0, 1);
    codigo("SR", 0, 1, 1, "10.46", "10.46");
    codigo("GRAT", 0, 2, 1);
    codigo("RAA", 0, 3, 1);
    codigo("HE", 0, 4, 1);
    codigo("COV", 0, 1, 2);
    codigo("HON", 0, 1, 1, "0", "0", 1);
    codigo("KM", 0, 0, 0);
    for (const char *d : {"DSEG", "DCRED", "DPEN", "DSIND", "DSINDF"})
      codigo(d, 1, 0, 0);
  }

  // Limits per unit unless `unitario` is 0; `progressivo` the percent of the
  // progressive regime (0: none).
  void codigo(const char *cod, int tipo, int sirs, int ssegs, const char *limIRS = "0", const char *limSS = "0",
              int siva = 0, int calqs = 0, int unitario = 1, const char *progressivo = "0") {
    const bool prog = QString::fromLatin1(progressivo) != QStringLiteral("0");
    codigos[QString::fromLatin1(cod)] =
        conn->insertReturningId(
                QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem, SIRS, SSEGS, "
                               "LimIsentoIRSRem, IsentoGlobalIRSRem, LimIsentoSSRem, IsentoGlobalSSRem, SIVA, CREF, "
                               "CALQS, SjProgRem, SjProgTxRem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                {QString::fromLatin1(cod), QString::fromLatin1(cod), tipo, sirs, ssegs, QString::fromLatin1(limIRS),
                 unitario, QString::fromLatin1(limSS), unitario, siva, calqs, prog ? 1 : 0,
                 QString::fromLatin1(progressivo)},
                QStringLiteral("IdCodRem"))
            .toInt();
  }

  // A slip of period `periodo` for employee `pessoa`, open, with its lines.
  // `inicio`: the first day of the month the slip's pay refers to, when not the period's.
  int recibo(int pessoa, const QString &nome, const Ficha &f, const QList<Entrada> &linhas, short periodo = 3,
             const QDate &inicio = {}) {
    const int numero = ++ultimoNumero;
    const QDate ini = inicio.isValid() ? inicio : QDate(2026, periodo, 1);
    const QString dIni = ini.toString(Qt::ISODate), dFim = ini.addMonths(1).addDays(-1).toString(Qt::ISODate);
    const int id =
        conn->insertReturningId(
                QStringLiteral(
                    "INSERT INTO Recibos (NumRecibo, IdPessoa, CodPessoa, NomePessoa, NumPeriodo, DataIniPeriodo, "
                    "DataFimPeriodo, EstadoRecibo, TipoRecibo, VencBase, VencHora, DescontoHora, TaxaSSPessoa, "
                    "TaxaSSEmpresa, TabelaSS, TitulaIRS, FilhosIRS, CasRecibo, DefRecibo, PenRecibo, "
                    "TxAdicionalIRS, ValTxAdicionalIRS, ExternaPessoa, SujIvaPessoa, TxIVAPessoa, RetIRSPessoa, "
                    "TxIRSPessoa, MinSSRecibo, MaxSSRecibo, SNSFBase, IgnoraFaltas, IdContrato, R25IRSPessoa, "
                    "R50IRSPessoa, SujMaxSSRecibo) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {numero,
                 pessoa,
                 QString::number(pessoa),
                 nome,
                 periodo,
                 dIni,
                 dFim,
                 QString::fromLatin1(f.vencBase),
                 QString::fromLatin1(f.vencHora),
                 QString::fromLatin1(f.descontoHora),
                 QString::fromLatin1(f.txSS),
                 QString::fromLatin1(f.txSSEmpresa),
                 f.semRegimeSS ? 0 : regime,
                 f.titulares,
                 f.filhos,
                 f.casado,
                 f.deficiente,
                 f.pensionista,
                 f.opcaoIRS,
                 QString::fromLatin1(f.taxaOpcao),
                 f.externo,
                 f.sujeitoIVA,
                 QString::fromLatin1(f.txIVA),
                 f.retemIRS,
                 QString::fromLatin1(f.txIRS),
                 QString::fromLatin1(f.minSS),
                 QString::fromLatin1(f.maxSS),
                 QString::fromLatin1(f.referencia),
                 f.ignoraFaltas,
                 f.semContrato ? 0 : contrato,
                 f.sobre25,
                 f.sobre50,
                 f.sujeitoMaximo},
                QStringLiteral("IdRecibo"))
            .toInt();
    exec(QStringLiteral("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NomePessoa, NumPeriodo, EstadoRecibo) "
                        "VALUES (?, ?, ?, ?, 0)"),
         {numero, pessoa, nome, periodo});
    exec(QStringLiteral("INSERT INTO HorasRecibo (IdRecibo, IdPessoa, NumRecibo, DiasDescontar, HorasDescontar, "
                        "DiasFerias) VALUES (?, ?, ?, ?, ?, ?)"),
         {id, pessoa, numero, QString::fromLatin1(f.diasDescontar), QString::fromLatin1(f.horasDescontar),
          QString::fromLatin1(f.diasFerias)});
    int n = 0;
    for (const Entrada &e : linhas)
      exec(QStringLiteral("INSERT INTO RemReciboRecl (IdRecibo, NumRecibo, CodPessoa, IdCodRem, IdPessoa, "
                          "NumLinhaRem, TipoRem, VALBASE, QtDias, QtHoras, ValorUnit, ValorEfectivo, Coeficiente) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {id, numero, QString::number(pessoa), codigos.value(QString::fromLatin1(e.codigo), -1), pessoa, ++n,
            e.tipoRem, e.base, QString::fromLatin1(e.dias), QString::fromLatin1(e.horas),
            QString::fromLatin1(e.unitario), QString::fromLatin1(e.valor), QString::fromLatin1(e.factor)});
    return id;
  }

  Resumo resumo(int idRecibo) {
    Resumo r;
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT TotalIRS, TotalSSPessoa, TotalSSEmpresa, TAbonos, TDescontos, "
                                           "TotalNaoOficial, TotalIVA, TIsentoJovem, TotalEspIRS, TSujSS, TSujIRS, "
                                           "AcertoSS FROM ResumoRecibo WHERE IdRecibo = ?"),
                            {idRecibo}));
    if (!q.next()) {
      ADD_FAILURE() << "slip " << idRecibo << " has no summary";
      return r;
    }
    auto m = [&](int i) { return LeituraValores::decimal(q.value(i)); };
    r.irs = m(0);
    r.ssPessoa = m(1);
    r.ssEmpresa = m(2);
    r.naoOficial = m(5);
    r.iva = m(6);
    r.liquido = m(3) - m(4) - m(5) + m(6);
    r.isentoJovem = m(7);
    r.especial = m(8);
    r.sujSS = m(9);
    r.sujIRS = m(10);
    r.acertoSS = m(11);
    return r;
  }

  // Writes one slip per case, processes the period and checks each slip's
  // figures; the slips' ids in the order of the cases (none on failure).
  QList<int> processaCasos(const QList<Caso> &casos) {
    QList<int> ids;
    int pessoa = 0;
    for (const Caso &c : casos)
      ids << recibo(++pessoa, QString::fromLatin1(c.nome), c.f, c.linhas);
    clsProcessaRecibo p(ctx);
    int n = 0;
    if (!p.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3, &n)) {
      ADD_FAILURE() << p.MsgErro().toStdString();
      return {};
    }
    EXPECT_EQ(n, casos.size());
    for (int i = 0; i < casos.size(); ++i) {
      const Caso &c = casos.at(i);
      const Resumo r = resumo(ids.at(i));
      EXPECT_EQ(r.irs, M(c.irs)) << c.nome;
      EXPECT_EQ(r.ssPessoa, M(c.ssPessoa)) << c.nome;
      EXPECT_EQ(r.ssEmpresa, M(c.ssEmpresa)) << c.nome;
      EXPECT_EQ(r.liquido, M(c.liquido)) << c.nome;
      EXPECT_EQ(estado(ids.at(i)), int(TiposRecibo::Processado)) << c.nome;
    }
    return ids;
  }

  // An absence type; an absence of employee `pessoa` (duracao 0 a whole day,
  // 1 in hours), discounted unless `desconta` is 0.
  int tipoFalta(const char *cod, const char *desc) {
    return conn
        ->insertReturningId(QStringLiteral("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES (?, ?)"),
                            {QString::fromLatin1(cod), QString::fromUtf8(desc)}, QStringLiteral("IdTipoFalta"))
        .toInt();
  }
  void falta(int pessoa, int tipo, const char *data, int duracao, const char *horas, const char *horaDia,
             int desconta = 1) {
    exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
                        "HoraDiaPessoa, DescontaFalta, JustificadaFalta) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
         {pessoa, tipo, QString::fromLatin1(data), duracao, QString::fromLatin1(horas), QString::fromLatin1(horaDia),
          desconta});
  }
  // The slip's lines of the given kind (or, with tipoDesconto -1, its
  // remuneration lines), one text per line of the columns named.
  QStringList linhasDe(int idRecibo, int tipoDesconto, const QStringList &colunas) {
    QSqlQuery q;
    const QString onde = tipoDesconto < 0 ? QStringLiteral("TipoRemLinha = 0")
                                          : QStringLiteral("TipoDescontoLinha = %1").arg(tipoDesconto);
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT %1 FROM LinhasRecibos WHERE IdRecibo = ? AND %2 ORDER BY NumLinha")
                                .arg(colunas.join(QStringLiteral(", ")), onde),
                            {idRecibo}))
        << conn->lastError().toStdString();
    QStringList r;
    while (q.next()) {
      QStringList campos;
      for (int i = 0; i < colunas.size(); ++i) {
        const QVariant v = q.value(i);
        const auto m = v.isNull() ? std::nullopt : Money::parse(v.toString());
        campos << (v.isNull() ? QStringLiteral("NULL") : m ? m->toString(m->rounded(2) == *m ? 2 : 4) : v.toString());
      }
      r << campos.join(QLatin1Char('|'));
    }
    return r;
  }

  int estado(int idRecibo) {
    return conn->scalar(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdRecibo = ?"), {idRecibo}).toInt();
  }
  int contagem(const QString &sql, const QVariantList &p = {}) { return conn->scalar(sql, p).toInt(); }

  // Every computed line and summary of the period, keyed by slip number, as text.
  QStringList linhasGravadas() {
    QStringList r;
    for (const QString &sql :
         {QStringLiteral("SELECT R.NumRecibo, L.* FROM LinhasRecibos L JOIN Recibos R ON R.IdRecibo = L.IdRecibo "
                         "ORDER BY R.NumRecibo, L.NumLinha"),
          QStringLiteral("SELECT R.NumRecibo, S.* FROM ResumoRecibo S JOIN Recibos R ON R.IdRecibo = S.IdRecibo "
                         "ORDER BY R.NumRecibo")}) {
      QSqlQuery q;
      EXPECT_TRUE(conn->query(q, sql)) << conn->lastError().toStdString();
      while (q.next()) {
        QStringList campos;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
          if (rec.fieldName(i).compare(QStringLiteral("IdLinhaRecibo"), Qt::CaseInsensitive) == 0)
            continue;
          const QVariant v = q.value(i);
          // Money columns read back as text or numbers depending on the engine.
          const auto m = Money::parse(v.toString());
          campos << (m ? m->toString() : v.toString());
        }
        r << campos.join(QLatin1Char('|'));
      }
    }
    return r;
  }

  // Another workstation: on its own connection it holds period 3, waits
  // `espera` ms, runs `sql` and commits. passo: 1 once it holds the period, 2
  // once it committed, -1 on a failure (erro says why).
  struct OutroPosto {
    std::atomic<int> passo{0};
    std::atomic<qint64> fezEm{0};
    QString erro;
    QElapsedTimer relogio;
    std::thread fio;
    ~OutroPosto() {
      if (fio.joinable())
        fio.join();
    }
  };
  void outroPosto(OutroPosto &o, int espera, const QString &sql, const QVariantList &parametros = {}) {
    o.relogio.start();
    o.fio = std::thread([this, &o, espera, sql, parametros] {
      QString erro;
      auto cn = DbConnection::open(testdb::connectionString(engine(), dbName), {}, &erro);
      auto falhou = [&](const QString &porque) {
        o.erro = porque;
        o.passo = -1;
      };
      if (!cn)
        return falhou(erro);
      DbTransaction t(*cn);
      if (!t.isOpen() || !clsFinalRecibo::ReservaPeriodo(*cn, 3, erro))
        return falhou(erro.isEmpty() ? cn->lastError() : erro);
      o.passo = 1;
      QThread::msleep(espera);
      if (!cn->exec(sql, parametros))
        return falhou(cn->lastError());
      o.fezEm = o.relogio.elapsed();
      t.commit();
      o.passo = 2;
    });
    while (o.passo == 0)
      QThread::msleep(5);
  }

  // Steps of the hand-worked slips of every kind, defined beside their test.
  void confirmaOQueOResumoDiz(const QList<int> &ids);
  void confirmaLinhasDeFaltasENaoOficiais(const QList<int> &ids);
  void confirmaIsencaoDaRefeicao(const QList<int> &ids);

  QHash<QString, int> codigos;
  int regime = 0, contrato = 0, ultimoNumero = 100;
};
