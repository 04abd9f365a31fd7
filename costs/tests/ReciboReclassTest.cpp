// The save of a reclassified slip on both engines, through the window's own
// store: the checks, the header numbered from the counter and the lines run in
// one transaction; a refusal or a failure leaves the slip, its lines and the
// counter as they were.
#include "costs/ReciboReclass.h"
#include "costs/MapaReclass.h"
#include "costs/ReclassSchema.h"
#include "costs/frmPeriodoReclass.h"
#include "costs/frmReclass2005.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ImagemEstadoRecibo.h"
#include "payslips/tests/JanelaRecibosFixture.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridGroupByBox.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/Report.h"
#include "platform/report/ReportFormat.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <optional>

namespace {

using ReciboReclass::Linha;

// Shorthand for exact decimal amounts in the tests. The parse result is dereferenced directly, so
// the literal has to be a well-formed number.
Money m(const char *texto) {
  return *Money::parse(QString::fromLatin1(texto));
}

// Fixture for saving slips through the record store. The counter starts at 41, so the first slip a
// test saves gets number 42, and the lines built here go to cost centre 7.
class ReciboReclassTest : public JanelaRecibosTest {
protected:
  // The schema is registered ahead of the base set-up. What needs the connection comes after it,
  // behind the check for a skipped or failed set-up, because there may be no usable database
  // otherwise.
  void SetUp() override {
    ReclassSchema::registerSchema();
    JanelaRecibosTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = 41 WHERE IdConf = 1"));
    exec(QStringLiteral("INSERT INTO CCusto (IdCCusto, CodCCusto, DescCCusto) VALUES (7, 'C07', 'Oficina')"));
    cfg = frmReclass2005::Configuracao();
    // The same 3 that slip() writes as NumPeriodo.
    cfg.valoresCondicao = {3};
    contexto.utilizador = QStringLiteral("ANA");
    // Deliberately different from the slip's own date of 31 March, so the tests can tell which of
    // the two ends up in ControloData.
    contexto.dataTrabalho = QDate(2026, 3, 20);
    contexto.factos.direitos = [](int n) { return n == 70; };
    contexto.factos.ligado = true;
    // Built only once the configuration and the context are complete. Both are declared before
    // loja among the members, so they are destroyed after it.
    loja = std::make_unique<RecordStore>(*conn, cfg, contexto);
    idVencimento = e.idCodigo[EmpresaTeste::CodVencimento];
  }

  // Builds the record as the window would hand it to the store, for period 3 of March 2026.
  // Without an id the record is marked new and the save has to number it; with a valid id it
  // addresses the slip already saved. The employee travels as text in `codigo`, which lets a test
  // name one that does not exist.
  RegistoDados slip(const QString &numPessoa, const QVector<Linha> &linhas, const QVariant &id = QVariant()) {
    RegistoDados r;
    r.novo = !id.isValid();
    r.id = id;
    r.codigo = numPessoa;
    r.poe(QStringLiteral("Registo"), QDate(2026, 3, 31));
    r.poe(QStringLiteral("TipoRecibo"), 0);
    r.poe(QStringLiteral("NumPeriodo"), 3);
    r.poe(QStringLiteral("DataIniPeriodo"), QDate(2026, 3, 1));
    r.poe(QStringLiteral("DataFimPeriodo"), QDate(2026, 3, 31));
    ReciboReclass::PoeLinhas(r, linhas);
    return r;
  }
  // Makes a line with the base salary code and cost centre 7. `numero` is the number a refusal
  // quotes. `global` is taken as given and not worked out from days and unit value, so a test can
  // pair a quantity with a total of the opposite sign.
  Linha linha(int numero, const char *dias, const char *horas, const char *unitario, const char *global) {
    Linha l;
    l.numero = numero;
    l.idCodRem = idVencimento;
    l.codRem = QStringLiteral("VB");
    l.idCCusto = 7;
    l.dias = m(dias);
    l.horas = m(horas);
    l.unitario = m(unitario);
    l.global = m(global);
    return l;
  }
  // The counter as it stands in the database: 41 until a new slip is saved.
  int ultimo() { return conta(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")); }
  // Gives a slip's stored lines as one text, in the order of their ids, so a single comparison
  // covers numbers, amounts and order. A line reads like "42/3 1 1 c1 cc7 10.00 80.00 50.00 500.00
  // 2026-03-01 ANA": slip/period, employee id and number, code, centre, days, hours, unit, total,
  // start date, user. A slip without lines gives an empty text.
  QString linhasDe(int idRecibo) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q,
                            QStringLiteral("SELECT NumRecibo, NumPeriodo, IdPessoa, CodPessoa, IdCodRem, IdCCusto, "
                                           "NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, DataIniPer, ControloUser "
                                           "FROM Reclassificado WHERE IdReciboReclass = ? ORDER BY IdRecl"),
                            {idRecibo}));
    QStringList r;
    // The code's id is reduced to c1 when it is the fixture's salary code and c0 otherwise, so the
    // expected texts do not depend on generated ids. Trimming and cutting the date to ten
    // characters drop padding and any time part.
    while (q.next())
      r << QStringLiteral("%1/%2 %3 %4 c%5 cc%6 %7 %8 %9 %10 %11 %12")
               .arg(q.value(0).toInt())
               .arg(q.value(1).toInt())
               .arg(q.value(2).toInt())
               .arg(q.value(3).toString().trimmed())
               .arg(q.value(4).toInt() == idVencimento ? 1 : 0)
               .arg(q.value(5).toInt())
               .arg(Money::fromVariant(q.value(6)).toString(2), Money::fromVariant(q.value(7)).toString(2),
                    Money::fromVariant(q.value(8)).toString(2), Money::fromVariant(q.value(9)).toString(2),
                    q.value(10).toString().left(10), q.value(11).toString().trimmed());
    return r.join(QStringLiteral("; "));
  }

  RecordWindowConfig cfg;
  ContextoRegisto contexto;
  std::unique_ptr<RecordStore> loja;
  int idVencimento = 0;
};

// Needs no database: the check works on the lines alone. It returns the number of an invalid line,
// or 0 when there is none.
TEST(LinhaInvalida, OppositeSignsAreFoundFromTheLastLineUp) {
  // The arguments are line number, code id, days, hours and total. The unit value is left out
  // because the cases turn only on the signs of the other three.
  const auto l = [](int n, int cod, const char *d, const char *h, const char *g) {
    Linha x;
    x.numero = n;
    x.idCodRem = cod;
    x.dias = m(d);
    x.horas = m(h);
    x.global = m(g);
    return x;
  };
  struct Caso {
    const char *nome;
    QVector<Linha> linhas;
    int invalida;
  } casos[] = {
      {"positive value, negative hours", {l(1, 5, "2", "-16", "100")}, 1},
      {"negative value, negative days", {l(1, 5, "-1", "0", "-50")}, 0},
      {"negative value, positive days", {l(1, 5, "1", "0", "-50")}, 1},
      {"negative value, positive hours", {l(1, 5, "0", "8", "-50")}, 1},
      {"positive value, negative days", {l(1, 5, "-1", "0", "50")}, 1},
      {"value 0 always passes", {l(1, 5, "-3", "8", "0")}, 0},
      {"a line without a code passes", {l(1, 0, "-3", "8", "100")}, 0},
      {"beyond the fourth decimal reads as 0", {l(1, 5, "-0.00001", "0", "10")}, 0},
      {"the highest invalid line is named",
       {l(1, 5, "1", "0", "-5"), l(2, 5, "1", "0", "5"), l(4, 5, "1", "0", "-5")},
       4},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(ReciboReclass::LinhaInvalida(c.linhas), c.invalida) << c.nome;
  EXPECT_EQ(ReciboReclass::TextoLinhaInvalida(4),
            QStringLiteral("Valores Inválidos na Linha nº 4.\r\nVerifique a situação!"));
  // 12.3456 × 2.5 is exactly 30.864, so nothing is lost at four decimals. The next product,
  // 0.00005, falls halfway between two representable amounts and shows the direction of rounding.
  EXPECT_EQ(ReciboReclass::ValorLinha(m("12.3456"), m("2.5")), m("30.864"));
  EXPECT_EQ(ReciboReclass::ValorLinha(m("0.0001"), m("0.5")), m("0.0001")); // half up at the fourth decimal
}

TEST_P(ReciboReclassTest, ANewSlipTakesTheCounterAndWritesItsHeaderAndLinesTogether) {
  // The second line takes back one day: -1 day with -50 passes the sign check, and its 0 hours do
  // not count against it. The line numbers skip 2, and both lines are still expected in the table.
  RegistoDados r = slip(QStringLiteral("1"), {linha(1, "10", "80", "50", "500"), linha(3, "-1", "0", "50", "-50")});
  QString erro;
  ASSERT_EQ(loja->Grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(ultimo(), 42);
  // Grava writes the new slip's id back into the record, and the later queries and the second save
  // rely on it.
  const int id = r.id.toInt();
  ASSERT_GT(id, 0);
  QSqlQuery q;
  ASSERT_TRUE(conn->query(q,
                          QStringLiteral("SELECT NumRecibo, IdPessoa, NumPessoa, EstadoRecibo, IdCategoria, "
                                         "DataIniPeriodo, DataFimPeriodo, TaxaSSPessoa, ControloUser, ControloData "
                                         "FROM RecibosReclass WHERE IdReciboReclass = ?"),
                          {id}));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toInt(), 42);
  EXPECT_EQ(q.value(1).toInt(), 1);
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("1"));
  EXPECT_EQ(q.value(3).toInt(), 0);
  EXPECT_EQ(q.value(4).toInt(), 0);
  EXPECT_EQ(q.value(5).toString(), QStringLiteral("2026-03-01"));
  EXPECT_EQ(q.value(6).toString(), QStringLiteral("2026-03-31"));
  // The social security rate is expected to come from the employee's row. It is compared with that
  // row and not with a literal, so the test holds whatever rate the test company gives him.
  EXPECT_EQ(
      Money::fromVariant(q.value(7)),
      Money::fromVariant(conn->scalar(QStringLiteral("SELECT TaxaSSPessoa FROM Funcionario WHERE IdPessoa = 1"))));
  EXPECT_EQ(q.value(8).toString(), QStringLiteral("ANA"));
  // This is the working date of the context, not the slip's date of 2026-03-31.
  EXPECT_EQ(q.value(9).toString(), QStringLiteral("2026-03-20"));
  EXPECT_EQ(linhasDe(id), QStringLiteral("42/3 1 1 c1 cc7 10.00 80.00 50.00 500.00 2026-03-01 ANA; "
                                         "42/3 1 1 c1 cc7 -1.00 0.00 50.00 -50.00 2026-03-01 ANA"));

  // Saved again with one line: the slip's lines are rewritten whole, the number stays,
  // and the header keeps the user it was made by.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE RecibosReclass SET ControloUser = 'RUI', ControloData = "
                                        "'2026-01-02' WHERE IdReciboReclass = ?"),
                         {id}));
  // Passing the id makes this an update of slip 42. Two lines are replaced by one, so a line left
  // over from the first save would show in the final comparison.
  RegistoDados outra = slip(QStringLiteral("1"), {linha(1, "2", "16", "25", "50")}, id);
  ASSERT_EQ(loja->Grava(outra, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(ultimo(), 42);
  // RUI and the January date were planted by hand to tell kept columns from rewritten ones. The
  // user stays RUI while the date moves to the working date, and the rewritten line carries ANA,
  // the user who is saving now.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloUser FROM RecibosReclass WHERE IdReciboReclass = ?"), {id})
                .toString()
                .trimmed(),
            QStringLiteral("RUI"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloData FROM RecibosReclass WHERE IdReciboReclass = ?"), {id})
                .toString()
                .left(10),
            QStringLiteral("2026-03-20"));
  EXPECT_EQ(linhasDe(id), QStringLiteral("42/3 1 1 c1 cc7 2.00 16.00 25.00 50.00 2026-03-01 ANA"));
}

TEST_P(ReciboReclassTest, RefusedSlipsLeaveEverythingAsItWas) {
  RegistoDados base = slip(QStringLiteral("2"), {linha(1, "1", "8", "10", "10")});
  QString erro;
  // This save takes number 42, the one the messages below quote and the value the counter must
  // keep through every refusal.
  ASSERT_EQ(loja->Grava(base, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  // A processed slip may still be corrected: its header and lines are saved as an open one's.
  exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 1 WHERE IdReciboReclass = ?"), {base.id});
  // Only the total changes, from 10 to 12, so the count that follows can find the line by its new
  // value.
  RegistoDados corrigido = slip(QStringLiteral("2"), {linha(1, "1", "8", "10", "12")}, base.id);
  ASSERT_EQ(loja->Grava(corrigido, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE IdReciboReclass = %1 AND VTotalRecl = 12")
                      .arg(base.id.toInt())),
            1);
  // Taken after the correction, so it holds the total of 12. The refused records carry other lines
  // or none, and a partial write would therefore change this text.
  const QString antes = linhasDe(base.id.toInt());
  const int cabecalhos = conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass"));
  // Its amounts are 1 day, 0 hours and a total of 1, which pass the sign check, so the refusal can
  // only come from the code. The id 99999 is what fails to match, and the text ZZ is what the
  // message shows.
  Linha semCodigo = linha(2, "1", "0", "1", "1");
  semCodigo.idCodRem = 99999;
  semCodigo.codRem = QStringLiteral("ZZ");
  // The cases run in order on one database and nothing is undone between them. Slip 42 stays
  // closed once its case has run, so the closed period comes last and uses a new slip for employee
  // 3. An empty `mensagem` means that only the word "encerrado" is looked for. The closed slip is
  // sent without lines, which shows that emptying it is refused as well.
  struct Caso {
    const char *nome;
    std::function<void()> prepara;
    RegistoDados registo;
    QString mensagem;
  } casos[] = {
      {"opposite signs", [] {},
       slip(QStringLiteral("2"), {linha(1, "1", "8", "10", "10"), linha(5, "2", "0", "-5", "-10")}, base.id),
       QStringLiteral("Recibo n.º 42: Valores Inválidos na Linha nº 5.\r\nVerifique a situação!")},
      {"unknown pay code", [] {}, slip(QStringLiteral("2"), {semCodigo}, base.id),
       QStringLiteral("Recibo n.º 42, linha nº 2: o código de remuneração ZZ não existe na tabela de remunerações.")},
      {"unknown employee", [] {}, slip(QStringLiteral("9999"), {linha(1, "1", "8", "10", "10")}),
       QStringLiteral("O funcionário 9999 não existe.")},
      {"closed slip",
       [&] { exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 2 WHERE IdReciboReclass = ?"), {base.id}); },
       slip(QStringLiteral("2"), {}, base.id),
       QStringLiteral("O recibo n.º 42 está encerrado: as suas linhas não podem ser alteradas.")},
      {"closed period", [&] { exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 3")); },
       slip(QStringLiteral("3"), {linha(1, "1", "8", "10", "10")}), QString()},
  };
  // Taken by non-const reference because Grava receives a record it may write to.
  for (Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    EXPECT_EQ(loja->Grava(c.registo, erro), RecordStore::Resultado::Recusado) << erro.toStdString();
    if (!c.mensagem.isEmpty())
      EXPECT_EQ(erro, c.mensagem);
    else
      EXPECT_TRUE(erro.contains(QStringLiteral("encerrado"))) << erro.toStdString();
    // Checked after each case, so a number used up, a header left behind or a line changed is
    // reported under the case that caused it. The two new slips matter most here, since a save
    // that went through would have moved the counter to 43.
    EXPECT_EQ(ultimo(), 42);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), cabecalhos);
    EXPECT_EQ(linhasDe(base.id.toInt()), antes);
  }
}

TEST_P(ReciboReclassTest, AFailureWritingTheLinesRollsBackTheHeaderAndTheNumber) {
  // The lines' table gone: the save fails at its last step.
  exec(QStringLiteral("DROP TABLE Reclassificado"));
  RegistoDados r = slip(QStringLiteral("1"), {linha(1, "1", "8", "10", "10")});
  QString erro;
  // Falhou and not Recusado: the slip itself is acceptable and it is the database that cannot
  // write it. With the header and the number in the same transaction, the counter is back at 41
  // and no header remains. The text of the error is not pinned, only that there is one.
  EXPECT_EQ(loja->Grava(r, erro), RecordStore::Resultado::Falhou);
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(ultimo(), 41);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 0);
}

// The period picker lists every period with its slips counted by state, on
// the caller's period; only OK loads the chosen one into the caller's object,
// and Escape closes nothing.
TEST_P(ReciboReclassTest, WithoutTheConfigurationRowANewSlipIsRefusedWithTheNumbersMessage) {
  exec(QStringLiteral("DELETE FROM ConfigBase"));
  RegistoDados r = slip(QStringLiteral("1"), {linha(1, "1", "8", "10", "10")});
  QString erro;
  // The counter lives in the row just deleted, so there is no number to take. This counts as a
  // refusal with its own message, not as a database failure, and neither header nor lines may
  // remain.
  EXPECT_EQ(loja->Grava(r, erro), RecordStore::Resultado::Recusado);
  EXPECT_EQ(erro, QStringLiteral("Erro na Actualização do Número do Recibo."));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado")), 0);
}

TEST_P(ReciboReclassTest, ThePeriodPickerCountsTheSlipsAndLoadsAPeriodOnlyOnOK) {
  QString erro;
  RegistoDados aberto = slip(QStringLiteral("1"), {linha(1, "1", "8", "10", "10")});
  ASSERT_EQ(loja->Grava(aberto, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  // Written directly because it needs state 1, while a slip saved through the store starts in
  // state 0. Period 3 now has slip 42 open and slip 43 processed, which gives the counts 2, 1, 1
  // and 0 expected below.
  exec(QStringLiteral("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPessoa, NumPeriodo, EstadoRecibo, "
                      "TipoRecibo) VALUES (43, 2, '2', 3, 1, 0)"));
  clsPeriodo p(testdb::relogio());
  p.setAdoCn(conn.get());
  ASSERT_TRUE(p.LoadPeriodo(3));
  // There must be a period before 3. Otherwise the first row would be the caller's own period, and
  // neither the row without slips nor the choice made with OK would prove anything.
  ASSERT_GE(conta(QStringLiteral("SELECT COUNT(*) FROM Periodo WHERE NumPeriodo < 3")), 1);
  frmPeriodoReclass d;
  d.AdoCn = conn.get();
  d.Periodo = &p;
  // The counts are read under the busy pointer, the normal one back after them.
  std::optional<Qt::CursorShape> ponteiroNaLeitura;
  // Connected before the dialog is shown, so that it catches the reset when the grid is filled.
  // With no override cursor it records the arrow. If no reset happens the optional stays empty,
  // and the comparison with the wait cursor fails too.
  QObject::connect(d.GridEX1->dataModel(), &QAbstractItemModel::modelReset, &d, [&] {
    const QCursor *c = QApplication::overrideCursor();
    ponteiroNaLeitura = c ? c->shape() : Qt::ArrowCursor;
  });
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(ponteiroNaLeitura, Qt::WaitCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Seleccionar Período"));
  LayoutGrid *g = d.GridEX1;
  ASSERT_EQ(g->rowCount(), conta(QStringLiteral("SELECT COUNT(*) FROM Periodo")));
  // The row is taken from the grid and not assumed, and the next check confirms that it is the
  // caller's period 3.
  const int r = g->currentRow();
  EXPECT_EQ(g->value(r, QStringLiteral("NumPeriodo")).toInt(), 3);
  EXPECT_EQ(g->value(r, QStringLiteral("TOTA")).toInt(), 2);
  EXPECT_EQ(g->value(r, QStringLiteral("ABERTO")).toInt(), 1);
  EXPECT_EQ(g->value(r, QStringLiteral("PROCESSADO")).toInt(), 1);
  EXPECT_EQ(g->value(r, QStringLiteral("ENCERRADO")).toInt(), 0);
  EXPECT_EQ(g->text(0, QStringLiteral("TOTA")), QStringLiteral("S/ Recibos")); // a period without slips
  EXPECT_FALSE(g->tableView()->header()->sectionsMovable());                   // its columns stay where they are
  EXPECT_FALSE(g->groupByBox()->isVisible());
  // The state columns are headed by the states' pictures, with no caption, 550 twips wide.
  for (const auto &[chave, estado] : {std::pair{"ABERTO", 0}, std::pair{"PROCESSADO", 1}, std::pair{"ENCERRADO", 2}}) {
    const int i = g->columnIndex(QString::fromLatin1(chave));
    ASSERT_GE(i, 0) << chave;
    const QAbstractItemModel *m = g->tableView()->model();
    EXPECT_TRUE(m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty()) << chave;
    const QIcon icone = m->headerData(i, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
    EXPECT_FALSE(icone.isNull()) << chave;
    // Equal cache keys mean that both icons share the same data, which is stricter than looking
    // alike: the heading must use the very picture ImagemEstado hands out.
    EXPECT_EQ(icone.cacheKey(), frmRecibos::ImagemEstado(estado).cacheKey()) << chave;
    // At 15 twips to the pixel, 550 / 15 in whole numbers gives 36 pixels.
    EXPECT_EQ(g->tableView()->header()->sectionSize(i), 550 / 15) << chave;
  }
  // Kept for later: it is the number OK must load, and then the period that is deleted.
  const int primeiro = g->value(0, QStringLiteral("NumPeriodo")).toInt();
  // The counts' styles: a total with slips or without, a state count of none.
  for (const auto &[coluna, valor, estilo] :
       {std::tuple{"TOTA", 2, "COMRECIBOS"}, std::tuple{"TOTA", 0, "SEMRECIBOS"}, std::tuple{"ABERTO", 0, "INDEFINIDO"},
        std::tuple{"ENCERRADO", 0, "INDEFINIDO"}, std::tuple{"PROCESSADO", 1, ""}, std::tuple{"NumPeriodo", 0, ""}})
    EXPECT_EQ(frmPeriodoReclass::EstiloCelula(QString::fromLatin1(coluna), valor), QString::fromLatin1(estilo))
        << coluna << " " << valor;
  // As drawn, away from the current row: the rows alternately yellow and
  // green, the totals on the tooltip's colour.
  if (g->rowCount() >= 3) {
    // Puts the selection on row 0, so that rows 1 and 2 are drawn in their own colours and not in
    // the highlight.
    g->setCurrentRow(0);
    QTreeView *v = g->tableView();
    // Lets the pending repaint happen before the picture is taken.
    QApplication::processEvents();
    const QImage imagem = v->viewport()->grab().toImage();
    // Reads a cell's background two pixels in from its top left corner, away from the edge.
    // visualRect answers in viewport coordinates, which is why the picture is taken of the
    // viewport and not of the whole tree.
    const auto fundo = [&](int linha, const char *coluna) {
      const QRect c = v->visualRect(v->model()->index(linha, g->columnIndex(QString::fromLatin1(coluna))));
      return imagem.pixelColor(c.left() + 2, c.top() + 2);
    };
    EXPECT_EQ(fundo(1, "NumPeriodo"), QColor(176, 215, 193));
    EXPECT_EQ(fundo(2, "NumPeriodo"), QColor(255, 255, 191));
    // The total's colour wins over the row's: row 1 is green elsewhere.
    EXPECT_EQ(fundo(1, "TOTA"), v->palette().color(QPalette::ToolTipBase));
  }

  // Escape only moves to Cancelar; Cancelar leaves the caller's period as it was.
  g->setCurrentRow(0);
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_Escape);
  EXPECT_TRUE(d.isVisible());
  QTest::mouseClick(d.botao[1], Qt::LeftButton);
  EXPECT_FALSE(d.isVisible());
  EXPECT_FALSE(d.OkResult);
  EXPECT_EQ(p.Numero(), 3);

  // OK on the first row loads that period into the caller's object.
  d.show();
  g->setCurrentRow(0);
  // The same dialog is used a second time, and now the caller's object moves from 3 to the first
  // row's period.
  QTest::mouseClick(d.botao[0], Qt::LeftButton);
  EXPECT_TRUE(d.OkResult);
  EXPECT_EQ(p.Numero(), primeiro);

  // A caller's period the table does not hold puts the picker on the first row.
  exec(QStringLiteral("DELETE FROM Periodo WHERE NumPeriodo = ?"), {primeiro});
  // The object still carries the number of the period just deleted, so the new picker finds no row
  // for it. It must land on row 0 and not be left without a current row.
  frmPeriodoReclass outro;
  outro.AdoCn = conn.get();
  outro.Periodo = &p;
  outro.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&outro));
  EXPECT_EQ(outro.GridEX1->currentRow(), 0);
}

// The TEST_P cases above run only through this instantiation, once for each engine; LinhaInvalida
// is a plain TEST and runs once.
QV_INSTANTIATE_DB_TEST(ReciboReclassTest);

} // namespace

namespace {

TEST(Reclass2005, TheWindowsDeclarationsHold) {
  Sessao s;
  Sessao::definir(&s);
  // Done with a session in place. Its pointer refers to a local object, so it is cleared before
  // the test ends. The check in between is an EXPECT, which does not leave the function on
  // failure, so the clearing is reached either way.
  RecordWindowConfig c = frmReclass2005::Configuracao();
  QString erro;
  EXPECT_TRUE(RecordWindow::CompletaDeclaracao(c, erro)) << erro.toStdString();
  Sessao::definir(nullptr);
}

} // namespace

namespace {

// The report of the reclassified remunerations over slips written by hand.
class MapaReclassTest : public JanelaRecibosTest {
protected:
  // Three slips in period 3: 42 for employee 1 with two lines, 43 for employee 10 with one, and 44
  // for employee 3 with none. Only 42 gets a summary, so it is the only one with discounts.
  void SetUp() override {
    ReclassSchema::registerSchema();
    JanelaRecibosTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    exec(QStringLiteral("INSERT INTO CCusto (IdCCusto, CodCCusto, DescCCusto) VALUES (7, 'C07', 'Oficina')"));
    exec(QStringLiteral("INSERT INTO CCusto (IdCCusto, CodCCusto, DescCCusto) VALUES (8, 'C08', 'Armazém')"));
    const int a = criaRecibo({.numero = 42, .estado = 1, .idPessoa = 1, .linhas = false});
    criaRecibo({.numero = 43, .estado = 2, .idPessoa = 10, .linhas = false});
    criaRecibo({.numero = 44, .idPessoa = 3, .linhas = false});
    // The discounts add up to 55.55 + 57.5 = 113.05, the figure behind the nets expected in the
    // tests.
    exec(QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo, TxIRSPessoa, TxSSPessoa, TotalSSPessoa, TotalIRS) VALUES "
                        "(?, 11.5, 11, 55.55, 57.5)"),
         {a});
    const int vb = e.idCodigo[EmpresaTeste::CodVencimento];
    // Slip 42's line for centre 8 goes in before the one for centre 7. The report is expected to
    // list C07 first, so its order cannot come from the order of insertion.
    for (const auto &[numero, pessoa, cc, valor] :
         {std::tuple{42, 1, 8, "100.25"}, std::tuple{42, 1, 7, "400.50"}, std::tuple{43, 10, 7, "10"}})
      exec(QStringLiteral("INSERT INTO Reclassificado (NumRecibo, NumPeriodo, IdPessoa, IdCodRem, CodRem, IdCCusto, "
                          "NDiasRecl, VTotalRecl) VALUES (?, 3, ?, ?, 'VB', ?, 0, ?)"),
           {numero, pessoa, vb, cc, QString::fromLatin1(valor)});
  }
  // Runs the report's query and gives one text per row, such as "42 C07 400.50 T500.75 L387.70
  // 11,5 % Processado": slip, centre, value, slip total, net, tax rate, state. A slip without
  // lines has an empty centre, which leaves two spaces in a row.
  QStringList resumo(const MapaReclass::Parametros &p) {
    QList<QVariantMap> linhas;
    QString erro;
    EXPECT_TRUE(MapaReclass::Linhas(*conn, p, linhas, erro)) << erro.toStdString();
    QStringList r;
    for (const QVariantMap &l : linhas)
      r << QStringLiteral("%1 %2 %3 T%4 L%5 %6 %7")
               .arg(l.value(QStringLiteral("NumRecibo")).toInt())
               .arg(l.value(QStringLiteral("CodCCusto")).toString().trimmed())
               .arg(Money::fromVariant(l.value(QStringLiteral("VTotalRecl"))).toString(2))
               .arg(Money::fromVariant(l.value(QStringLiteral("TOTAL"))).toString(2))
               .arg(Money::fromVariant(l.value(QStringLiteral("LIQUIDO"))).toString(2))
               .arg(l.value(QStringLiteral("TAXAIRS")).toString(), l.value(QStringLiteral("ESTADO")).toString());
    return r;
  }
};

TEST_P(MapaReclassTest, EachSlipWithItsLinesTotalDiscountsAndNet) {
  MapaReclass::Parametros p;
  p.periodo = 3;
  // Total and net belong to the slip and are repeated on each of its rows: 400.50 + 100.25 =
  // 500.75, less 113.05 of discounts leaves 387.70. Slip 44 still appears, with zeros.
  EXPECT_EQ(resumo(p), (QStringList{QStringLiteral("42 C07 400.50 T500.75 L387.70 11,5 % Processado"),
                                    QStringLiteral("42 C08 100.25 T500.75 L387.70 11,5 % Processado"),
                                    QStringLiteral("43 C07 10.00 T10.00 L10.00 0 % Encerrado"),
                                    QStringLiteral("44  0.00 T0.00 L0.00 0 % Aberto")}));
  // Employee numbers compare as text: 1 to 2 holds 10, not 3; a code range drops slips without lines.
  p.funcionario = {true, QStringLiteral(" 1 "), QStringLiteral("2")};
  // As text, "10" falls between "1" and "2" while "3" lies beyond, so the rows are the two of slip
  // 42 and the one of slip 43.
  EXPECT_EQ(resumo(p).size(), 3);
  p.funcionario = {};
  p.centroCusto = {true, QStringLiteral("C08"), QStringLiteral("C08")};
  // The centre range narrows the total but not the discounts: 100.25 - 113.05 = -12.80. The net
  // may therefore be negative.
  EXPECT_EQ(resumo(p), QStringList{QStringLiteral("42 C08 100.25 T100.25 L-12.80 11,5 % Processado")});
  // A code with an apostrophe is a value like any other, sent with "´" in its place.
  p.centroCusto = {true, QStringLiteral("C'"), QStringLiteral("C'")};
  EXPECT_TRUE(resumo(p).isEmpty());
  // The same range found nothing a moment ago. Once the stored code carries "´" it matches, and
  // the code is put back afterwards for the checks that follow.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE CCusto SET CodCCusto = 'C´' WHERE CodCCusto = 'C08'")));
  EXPECT_EQ(resumo(p).size(), 1);
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE CCusto SET CodCCusto = 'C08' WHERE CodCCusto = 'C´'")));
  // Only the flag is cleared and the two limits stay filled in. An inactive range neither filters
  // nor shows in the text of the limits.
  p.centroCusto.activo = false;
  p.reciboInicial = 43;
  p.reciboFinal = 43;
  EXPECT_EQ(resumo(p).size(), 1);
  // Only the limits in use are named. In the longer text below, the space in " 1" is printed as it
  // was given, and an open lower limit shows as empty brackets.
  EXPECT_EQ(p.TextoLimites(), QStringLiteral("Do Recibo nº[43] a [43]"));
  p.funcionario = {true, QStringLiteral(" 1"), QStringLiteral("2")};
  p.centroAnalitico = {true, QString(), QStringLiteral("ZZZZZZ")};
  EXPECT_EQ(p.TextoLimites(),
            QStringLiteral("Do Recibo nº[43] a [43], Do Funcionário nº[ 1] a [2], Do C.Analítico [] a [ZZZZZZ]"));
  EXPECT_EQ(MapaReclass::Titulo(3, 2026), QStringLiteral("Remunerações Reclassificadas no Período MARÇO de 2026"));
  // Month 0 has no name, which leaves two spaces in the title.
  EXPECT_EQ(MapaReclass::Titulo(0, 2026), QStringLiteral("Remunerações Reclassificadas no Período  de 2026"));
}

TEST_P(MapaReclassTest, APagePerSlipWhenAsked) {
  MapaReclass::Parametros p;
  p.periodo = 3;
  QList<QVariantMap> linhas;
  QString erro;
  // The rows are read once and serve all three reports, since the format, the margins and the page
  // break take effect in Cria and not in the query.
  ASSERT_TRUE(MapaReclass::Linhas(*conn, p, linhas, erro)) << erro.toStdString();
  const ReportDocument junto =
      MapaReclass::Cria(p, linhas, QStringLiteral("EMPRESA"), QStringLiteral("P"), 2026)->run();
  ASSERT_EQ(junto.pageCount(), 1);
  EXPECT_TRUE(
      junto.pages.first().texts().contains(QStringLiteral("Remunerações Reclassificadas no Período MARÇO de 2026")));
  EXPECT_TRUE(junto.pages.first().texts().contains(QStringLiteral("387,70")));
  // The year's money format and the clerk's margins, right margin none.
  p.formatoMoeda = QStringLiteral("#,##0.000");
  p.margemSuperior = 700;
  p.margemEsquerda = 600;
  p.margemInferior = 800;
  const std::shared_ptr<Report> formatado =
      MapaReclass::Cria(p, linhas, QStringLiteral("E"), QStringLiteral("P"), 2026);
  // QMargins takes left, top, right and bottom, so the order differs from that of the assignments
  // above.
  EXPECT_EQ(formatado->definition().page.margins, QMargins(600, 700, 0, 800));
  const QStringList textos = formatado->run().pages.first().texts();
  EXPECT_TRUE(textos.contains(QStringLiteral("387,700")));
  EXPECT_TRUE(textos.contains(QStringLiteral("500,750")));
  EXPECT_FALSE(textos.contains(QStringLiteral("0,00"))) << "days of 0 print blank";
  p.saltoPorRecibo = true;
  const ReportDocument separado =
      MapaReclass::Cria(p, linhas, QStringLiteral("EMPRESA"), QStringLiteral("P"), 2026)->run();
  // Four rows but three slips: the two lines of 42 share a page, and slip 44 gets one although it
  // has no lines.
  EXPECT_EQ(separado.pageCount(), 3);
  EXPECT_TRUE(separado.pages.first().texts().contains(QStringLiteral("42")));
}

// The net is the printed total less the printed discounts, so it agrees with
// the paper; a slip without its summary prints no discounts; the last heading
// is centred, and a line stands above the net's box.
TEST_P(MapaReclassTest, TheNetAgreesWithThePrintedFiguresAndAMissingSummaryPrintsNoDiscounts) {
  // The half cent makes the order of rounding visible: rounding the tax first gives 57.51, while
  // rounding only the final net would give 387.70.
  exec(QStringLiteral("UPDATE ResumoRecibo SET TotalIRS = 57.505"));
  MapaReclass::Parametros p;
  p.periodo = 3;
  QList<QVariantMap> linhas;
  QString erro;
  ASSERT_TRUE(MapaReclass::Linhas(*conn, p, linhas, erro)) << erro.toStdString();
  // Stops here if the count is wrong, since the rows are then read by position: 0 and 1 are slip
  // 42, 2 is slip 43 and 3 is slip 44.
  ASSERT_EQ(linhas.size(), 4);
  // 500.75 - 57.51 - 55.55 as printed, not 387.695 rounded.
  EXPECT_EQ(Money::fromVariant(linhas.at(0).value(QStringLiteral("LIQUIDO"))).toString(2), QStringLiteral("387.69"));
  // The missing discounts must be null and not 0, because a zero would print as a figure while a
  // null formats to an empty text.
  for (int i : {2, 3}) {
    EXPECT_TRUE(linhas.at(i).value(QStringLiteral("IRS")).isNull()) << i;
    EXPECT_TRUE(linhas.at(i).value(QStringLiteral("SS")).isNull()) << i;
  }
  p.formatoMoeda = QStringLiteral("#,##0.000");
  const std::shared_ptr<Report> r = MapaReclass::Cria(p, linhas, QStringLiteral("E"), QStringLiteral("P"), 2026);
  // An empty discount prints as nothing.
  EXPECT_TRUE(ReportFormat::format(linhas.at(2).value(QStringLiteral("IRS")), p.formatoMoeda).isEmpty());
  const ReportDefinition &d = r->definition();
  for (const ReportControl &c : d.pageHeader.controls)
    if (c.name == QLatin1String("Coluna10")) {
      EXPECT_EQ(c.text, QStringLiteral("Valor Total"));
      // Tested as a flag, since the alignment may also carry a vertical part.
      EXPECT_TRUE(c.alignment & Qt::AlignHCenter);
    }
  int linhasRodape = 0;
  // Each comparison adds 1 for a line control and 0 for anything else.
  for (const ReportControl &c : d.groups.first().footer.controls)
    linhasRodape += c.kind == ReportControl::Kind::Line;
  EXPECT_EQ(linhasRodape, 2);
}

// Runs the report tests on each engine.
QV_INSTANTIATE_DB_TEST(MapaReclassTest);

} // namespace
