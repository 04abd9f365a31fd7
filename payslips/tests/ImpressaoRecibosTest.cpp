// Printing a processed month's pay slips on both engines: the four layouts to
// PDF, read back with pdftotext, each slip's employee, lines, IRS, Segurança
// Social and net amount to the cent, on the copies the job asks for.
#include "ImpressaoFixture.h"
#include "payslips/arCfgRecibo.h"

namespace {

class ImpressaoRecibosTest : public ImpressaoTest {};

TEST_P(ImpressaoRecibosTest, EveryLayoutPrintsEachSlipToTheCent) {
  const QList<Esperado> todos = esperados();
  ASSERT_EQ(todos.size(), e.comRecibo);
  struct Caso {
    const char *modelo;
    bool configuravel;
  } const casos[] = {{"RECIBO", false}, {"ESPECIAL", false}, {"RECCURTO", true}, {"RECPAGINA", true}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.modelo);
    clsImpRec job(*conn, contexto);
    job.Pedido().Periodo = 3;
    const QString pdf = pasta.filePath(QString::fromLatin1(c.modelo) + QStringLiteral(".pdf"));
    ASSERT_TRUE(job.GravaPdf(QString::fromLatin1(c.modelo), pdf)) << job.Mensagem().toStdString();
    const QStringList p = paginas(pdf);
    // QV_GUARDA_PDF=<folder> keeps each layout's PDF there (the screenshots come from them).
    if (const QString guarda = qEnvironmentVariable("QV_GUARDA_PDF"); !guarda.isEmpty())
      QFile::copy(pdf, QStringLiteral("%1/%2-%3.pdf").arg(guarda, QString::fromLatin1(c.modelo)).arg(int(engine())));
    // One page per copy, the original before the duplicate, in slip order.
    ASSERT_EQ(p.size(), 2 * todos.size());
    for (int i = 0; i < todos.size(); ++i) {
      const Esperado &x = todos.at(i);
      for (int via = 0; via < 2; ++via) {
        const QString &t = p.at(2 * i + via);
        SCOPED_TRACE(QStringLiteral("recibo %1 via %2").arg(x.numero).arg(via + 1).toStdString());
        EXPECT_TRUE(t.contains(x.nome));
        EXPECT_TRUE(t.contains(QString::number(x.numero)));
        EXPECT_TRUE(t.contains(via == 0 ? QStringLiteral("ORIGINAL") : QStringLiteral("DUPLICADO")));
        EXPECT_FALSE(t.contains(via == 0 ? QStringLiteral("DUPLICADO") : QStringLiteral("ORIGINAL")));
        for (const Linha &l : x.linhas) {
          EXPECT_TRUE(t.contains(l.descricao)) << l.descricao.toStdString();
          const Money mostrado = l.tipoRem != 0 && l.tipoDesconto != 5 && l.valor > Money() ? -l.valor : l.valor;
          EXPECT_TRUE(t.contains(euros(mostrado))) << l.descricao.toStdString() << " " << euros(mostrado).toStdString();
        }
        EXPECT_TRUE(t.contains(euros(c.configuravel ? x.liquido : x.liquidoFixo)));
        if (c.configuravel) {
          EXPECT_TRUE(t.contains(euros(x.irs))) << euros(x.irs).toStdString();
          EXPECT_TRUE(t.contains(euros(x.ss))) << euros(x.ss).toStdString();
        }
      }
    }
  }
}

// The stored models' computed totals of the slip's summary, to the cent: a
// slip whose summary holds a distinct amount in every total.
TEST_P(ImpressaoRecibosTest, TheModelsTotalsAreComputedFromTheSummary) {
  const QList<Esperado> todos = esperados();
  ASSERT_FALSE(todos.isEmpty());
  const int id = todos.first().id;
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE ResumoRecibo SET TAbonos = 1000.40, TDescontos = 250.55, "
                                        "TotalSSPessoa = 110.05, TotalIRS = 95.25, TotalNaoOficial = 30.10, "
                                        "TotalIVA = 12.34 WHERE IdRecibo = ?"),
                         {id}));
  clsImpRec job(*conn, contexto);
  job.Pedido().FiltraID = true;
  job.Pedido().Recibo = id;
  QVariantList valores;
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q, job.ConstroiSQL(true, false, false, valores), valores));
  ASSERT_TRUE(q.next());
  struct Caso {
    const char *coluna;
    const char *valor;
  } const casos[] = {{"DescontosTotais", "280.65"},      // official plus non-official
                     {"DescontosPorFaltas", "45.25"},    // official less SS and IRS
                     {"ValorIliquidoReceber", "762.19"}, // allowances less official, plus VAT
                     {"ValorReceber", "732.09"}};        // less non-official too
  for (const Caso &c : casos)
    EXPECT_EQ(Money::fromVariant(q.value(QString::fromLatin1(c.coluna))).toString(2), QString::fromLatin1(c.valor))
        << c.coluna;
}

QV_INSTANTIATE_DB_TEST(ImpressaoRecibosTest);

} // namespace
