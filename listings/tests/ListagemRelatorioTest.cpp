// A page-design listing run by its number on both engines: two group levels
// with their totals, the grand total, the page count, a special field, an
// amount in words, a barcode, a QR code and a parameter, into the preview
// window, a PDF file and a printer stand-in; and a user without the right.
#include "DesenhoExemplo.h"
#include "listings/ListingsSchema.h"
#include "listings/ar2004ListaCfgMapa.h"
#include "listings/frm2004ListaModPrev.h"
#include "listings/frm2004ListaPreview.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The literals hold Portuguese accents, so they are decoded as UTF-8 here; a Latin-1 reading would
// break comparisons such as "Página 1 de 1".
QString s(const char *t) {
  return QString::fromUtf8(t);
}

// The placeholder takes parameter 1 at run time: with "B" the condition reads Seccao >= 'B', which
// drops section A. The ORDER BY starts with the two grouping columns, since rows of one section or
// category must arrive together for their totals to come out once.
QByteArray definicaoVendas() {
  return desenho_exemplo::definicao(
      5100, s("Vendas por secção"),
      s("SELECT Seccao, Categoria, Nome, Valor, Codigo FROM Vendas WHERE [!T!Seccao:>=:Desde{P:1}] "
        "ORDER BY Seccao, Categoria, Nome"),
      {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")});
}

// Fixture for the listing tests: SetUp stores listing 5100, its five sales rows and the right to
// run it, mostra runs it by number, and confere checks the text it produced. The tests that need
// another SQL or layout overwrite ConfListagem of the same row, so the number, the user and the
// data stay the same throughout.
class ListagemRelatorio : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // Without a connection there is nothing to seed, and the lines below would dereference a null
    // pointer.
    if (!conn)
      return;
    desenho_exemplo::criaVendas(*conn);
    // With the filter at "B", category B/X adds up to 1250.50 + 100 = 1350.50, B/Y to 49.50,
    // section B to 1400.00, section C to 10.00 and the whole to 1410.00. The row 'Fora' lies in
    // section A with a large value, so a filter that failed would show in the names and in the
    // grand total alike.
    ASSERT_TRUE(
        conn->exec(s("INSERT INTO Vendas VALUES ('A', 'X', 'Fora', '999', '0001'), "
                     "('B', 'X', 'Ana', '1250.50', '5601234567890'), ('B', 'X', 'Rui', '100', '5601234567891'), "
                     "('B', 'Y', 'Eva', '49.50', '5601234567892'), ('C', 'X', 'Zé', '10', '5601234567893')")));
    // The definition is a QByteArray, bound as a parameter instead of being written into the SQL
    // text.
    ASSERT_TRUE(conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, "
                             "ConfListagem) VALUES (5100, 'Vendas', 0, 1, ?)"),
                           {definicaoVendas()}));
    // ANA receives the right to listing 5100; RUI gets no such row, which is what the refusal in
    // the first test rests on.
    ASSERT_TRUE(conn->exec(s("INSERT INTO UserLista (CodUser, NumListagem) VALUES ('ANA', 5100)")));
  }
  void TearDown() override {
    // The list is static and outlives the fixture, so it is emptied to keep one test's entries
    // from reaching the next.
    cls2023ListaVer::servidores() = {};
    DbTest::TearDown();
  }
  // Runs listing 5100 with parameter 1 set to "B" and returns whether it succeeded. With neither
  // imprimir nor ficheiro the result is a preview window, with imprimir it goes to the printer,
  // and a non-empty ficheiro asks for a file. erro is overwritten on each call, also on success.
  // Both v and par end with the call, while a preview window is still used by the tests
  // afterwards.
  bool mostra(const char *utilizador, QString &erro, bool imprimir = false, const QString &ficheiro = QString()) {
    ContextoListagem c;
    c.utilizador = s(utilizador);
    c.ligacaoAno = testdb::connectionString(engine(), dbName);
    cls2023ListaVer v(c);
    Cls2004ListaParSql par;
    par.InserirParametro(1, s("B"));
    Cls2004ListaParSql *p = &par;
    // The flag just before the file name is derived from it, so a caller cannot ask for a file
    // without naming one.
    const bool ok = v.MostrarListagem(nullptr, 5100, p, false, nullptr, imprimir, QString(), QString(), false, false,
                                      !ficheiro.isEmpty(), ficheiro);
    erro = v.MsgErro();
    return ok;
  }
  // Shared by the PDF and the printer runs, which must yield the same text. The checks are
  // EXPECTs, so one run lists each missing piece instead of stopping at the first.
  static void confere(const QString &t) {
    for (const char *esperado :
         {"Vendas por secção", "ANA", "Página 1 de 1", "Ana", "Rui", "Eva", "Zé", "Total categoria", "Total secção",
          "Total geral", "mil e duzentos e cinquenta euros e cinquenta cêntimos",
          "quarenta e nove euros e cinquenta cêntimos"})
      EXPECT_TRUE(t.contains(s(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(s("Fora"))) << "the parameter keeps section A out";
    // These are regular expressions because the gap between a label and its amount depends on how
    // the PDF text is laid out: " +" takes one or more spaces. The unescaped dots match any
    // character, the thousands separator among them.
    for (const char *total : {"Total categoria +1.350,50", "Total categoria +49,50", "Total secção +1.400,00",
                              "Total secção +10,00", "Total geral +1.410,00"})
      EXPECT_TRUE(QRegularExpression(s(total)).match(t).hasMatch()) << total;
  }
};

} // namespace

// Sends one stored listing to three outputs and then checks two refusals. The step that overwrites
// the definition with unreadable bytes comes last, because no run could succeed after it.
TEST_P(ListagemRelatorio, RunsByNumberIntoThePreviewAPdfAndAPrinter) {
  ScriptedDialogs dialogos;
  QString erro;
  ASSERT_TRUE(mostra("ANA", erro)) << erro.toStdString();
  frm2004ArPreview *w = frm2004ListaPreview::UltimaJanela();
  ASSERT_TRUE(w);
  // The parameter screen comes first: Visualizar runs the listing.
  auto *ecra = qobject_cast<frm2004ListaModPrev *>(w->paginaFiltro());
  // The cast gives null if the window's filter page is of another class, so this stops the test
  // before the button is used.
  ASSERT_TRUE(ecra);
  EXPECT_TRUE(w->mostraFiltro());
  QTest::mouseClick(ecra->botao(0), Qt::LeftButton);
  // The load may already be over when the click returns. A spy created after the signal would wait
  // the full 30 seconds in vain, so isLoaded is asked first.
  if (!w->arv()->isLoaded()) {
    QSignalSpy carregada(w->arv(), &ReportPreviewWidget::loadFinished);
    ASSERT_TRUE(carregada.wait(30000));
  }
  // This is a reference into the preview widget, so it is read before the window is closed.
  const ReportDocument &doc = w->arv()->document();
  ASSERT_EQ(doc.pageCount(), 1);
  int barras = 0;
  // Counts filled rectangles whose control name starts with '~'. Four rows pass the filter (Ana,
  // Rui, Eva, Zé), so the threshold of 4 * 40 = 160 asks for more than 40 rectangles a row on
  // average.
  for (const ReportPrimitive &p : doc.pages.first().primitives)
    barras += p.kind == ReportPrimitive::Kind::Rect && p.fill.isValid() && p.control.startsWith(QLatin1Char('~'));
  EXPECT_GT(barras, 4 * 40) << "each row draws its barcode and QR code as filled rectangles";
  w->close();

  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(s("vendas.pdf"));
  ASSERT_TRUE(mostra("ANA", erro, false, pdf)) << erro.toStdString();
  confere(desenho_exemplo::textoPdf(pdf));

  const QString impresso = pasta.filePath(s("impressora.pdf"));
  // Replaces the printer factory with one that makes a QPrinter writing to a PDF file, so the
  // printed pages can be read back as text. The path is captured by value because the static
  // factory outlives this test's locals.
  frm2004ListaPreview::criaImpressora = [impresso](const QString &) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(impresso);
    return p;
  };
  ASSERT_TRUE(mostra("ANA", erro, true)) << erro.toStdString();
  confere(desenho_exemplo::textoPdf(impresso));

  // RUI has no row in UserLista. The refusal is worded as if the listing did not exist, and it
  // comes back through erro.
  EXPECT_FALSE(mostra("RUI", erro));
  EXPECT_EQ(erro, s("Mapa/Listagem Nº 5100 não existe no sistema."));

  // A definition that cannot be read is told, naming the listing.
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5100"), {QByteArray("lixo")}));
  // The bytes "lixo" are no definition. Just the opening of the message is compared, so whatever
  // detail follows it may vary.
  EXPECT_FALSE(mostra("ANA", erro));
  EXPECT_TRUE(
      erro.startsWith(s("Falhar ao carregar a Listagem Nº 5100\r( Listagem Nº 5100: a definição não pode ser lida")))
      << erro.toStdString();
  // Both refusals had to reach the caller through MsgErro; a dialog shown along the way would fail
  // here.
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// Follows the print confirmation, the statement between the PID markers, when all rows share a
// page, together with a preparation command that fails. The listing must still come out, carrying
// an error banner.
TEST_P(ListagemRelatorio, PrintedRowsAreConfirmedOnceAndFailedCommandsShowTheBanner) {
  ASSERT_TRUE(conn->exec(s("CREATE TABLE Impressos (Id INTEGER)")));
  // The CASE gives each row its identifier: Ana 5, Rui 7, Eva 0 and Zé 9, and ![I] stands for that
  // value in the INSERT. The block "#[SELECT * FROM Falta ]#" names a table that does not exist,
  // so each run of this definition raises one error dialog, which has to be scripted before the
  // run.
  ASSERT_TRUE(conn->exec(
      s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5100"),
      {desenho_exemplo::definicao(
          5100, s("Vendas por secção"),
          s("/* <#PID#> INSERT INTO Impressos (Id) VALUES (![I]) <#/PID#> */\n#[SELECT * FROM Falta ]#\n"
            "SELECT Seccao, Categoria, Nome, Valor, Codigo, CASE Nome WHEN 'Ana' THEN 5 WHEN 'Rui' THEN 7 WHEN "
            "'Eva' THEN 0 ELSE 9 END AS PrintID FROM Vendas WHERE [!T!Seccao:>=:Desde{P:1}] "
            "ORDER BY Seccao, Categoria, Nome"),
          {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")})}));
  ScriptedDialogs dialogos;
  QTemporaryDir pasta;
  const QString impresso = pasta.filePath(s("impressora.pdf"));
  frm2004ListaPreview::criaImpressora = [impresso](const QString &) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(impresso);
    return p;
  };
  // Sorting by Id makes the result independent of the order of insertion: it tells which rows were
  // confirmed and how many times.
  const auto impressos = [&] {
    QStringList r;
    QSqlQuery q = conn->query(s("SELECT Id FROM Impressos ORDER BY Id"));
    while (q.next())
      r << q.value(0).toString();
    return r;
  };
  // A file is no printing: nothing is confirmed.
  dialogos.answerError(false, s("SELECT * FROM Falta"));
  QString erro;
  ASSERT_TRUE(mostra("ANA", erro, false, pasta.filePath(s("ficheiro.pdf")))) << erro.toStdString();
  // The three positive identifiers were in the file's rows, so an empty table shows that the
  // output to a file skipped the confirmation.
  EXPECT_TRUE(impressos().isEmpty());
  const QString texto = desenho_exemplo::textoPdf(pasta.filePath(s("ficheiro.pdf")));
  // The gaps between the words depend on the text layout, hence " +", while the parentheses and
  // the dots are escaped to be matched literally.
  EXPECT_TRUE(QRegularExpression(s("LISTAGEM +COM +ERRO\\(S\\) +NA +PREPARAÇÃO\\.\\.\\.")).match(texto).hasMatch())
      << texto.toStdString();
  // The banner stands on the system's window-background colour.
  {
    const QPalette antes = QGuiApplication::palette();
    QPalette palete = antes;
    // A colour picked for the test: if the banner had a fixed background, or took another palette
    // role, the comparison below would fail.
    palete.setColor(QPalette::Base, QColor(255, 255, 204));
    QGuiApplication::setPalette(palete);
    // The palette belongs to the whole application. The guard puts it back even when one of the
    // ASSERTs below returns early, so later tests are not drawn with this colour.
    const auto repoe = qScopeGuard([&] { QGuiApplication::setPalette(antes); });
    Cls2004ListaParSql par;
    par.InserirParametro(1, s("B"));
    PedidoServico p;
    p.numero = 5100;
    p.tipo = 1;
    p.layout = conn->scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = 5100")).toByteArray();
    // The request holds plain pointers to the connection and to par. Both must outlive the report,
    // and par does because it is declared before rpt and so destroyed after it.
    p.ligacao = conn.get();
    p.parametros = &par;
    dialogos.answerError(false, s("SELECT * FROM Falta"));
    QString falha;
    auto rpt = ar2004ListaCfgMapa::Prepara(p, ContextoSqlListagem{}, ContextoRelatorioListagem{}, falha);
    ASSERT_TRUE(rpt) << falha.toStdString();
    const ReportDocument doc = rpt->run();
    ASSERT_FALSE(doc.isEmpty());
    QList<QColor> fundos;
    for (const ReportPrimitive &pr : doc.pages.first().primitives)
      if (pr.control == u"LblErro" && pr.kind == ReportPrimitive::Kind::Rect)
        fundos << pr.fill;
    // Comparing the whole list checks the count as well: the first page holds exactly one
    // background rectangle for the banner.
    EXPECT_EQ(fundos, QList<QColor>{QColor(255, 255, 204)});
  }
  // Printed: each row with a positive identifier once, in print order.
  dialogos.answerError(false, s("SELECT * FROM Falta"));
  ASSERT_TRUE(mostra("ANA", erro, true)) << erro.toStdString();
  // Eva's identifier is 0, so her row is printed without being confirmed.
  EXPECT_EQ(impressos(), (QStringList{s("5"), s("7"), s("9")}));
  EXPECT_EQ(dialogos.pending(), 0);
  // A statement that fails shows itself and ends the confirmation; the rows
  // confirmed before it stay.
  ASSERT_TRUE(conn->exec(s("DELETE FROM Impressos WHERE Id <> 7")));
  // With 7 already stored and Id now unique, the print inserts 5, fails on 7 and stops before 9.
  // All the rows are on one page, so nothing restarts the confirmation.
  ASSERT_TRUE(conn->exec(s("CREATE UNIQUE INDEX UnicoImpresso ON Impressos (Id)")));
  dialogos.answerError(false, s("SELECT * FROM Falta")).answerError(false, s("INSERT INTO Impressos (Id) VALUES (7)"));
  // A confirmation that fails does not make the print itself fail: mostra still returns true.
  ASSERT_TRUE(mostra("ANA", erro, true)) << erro.toStdString();
  // The 5 is new and the 7 is the row left in place beforehand; the absent 9 shows that the
  // confirmation ended at the failure.
  EXPECT_EQ(impressos(), (QStringList{s("5"), s("7")}));
  EXPECT_EQ(dialogos.pending(), 0);
}

// Each page that goes to the printer confirms the rows printed on it, from
// the preview's own print as from a direct print, again at each print; a
// statement that fails ends its page only; a detail band not printed
// confirms nothing.
TEST_P(ListagemRelatorio, EachPrintedPageConfirmsItsOwnRows) {
  ASSERT_TRUE(conn->exec(s("CREATE TABLE Impressos (Id INTEGER)")));
  // Builds the definition with a shown or a hidden detail band; the rest is the same, so a
  // difference in the confirmations comes from the band alone.
  const auto desenho = [](bool detalheVisivel) {
    return desenho_exemplo::definicao(
        5100, s("Vendas por secção"),
        s("/* <#PID#> INSERT INTO Impressos (Id) VALUES (![I]) <#/PID#> */\n"
          "SELECT Seccao, Categoria, Nome, Valor, Codigo, CASE Nome WHEN 'Ana' THEN 5 WHEN 'Rui' THEN 7 WHEN "
          "'Eva' THEN 0 ELSE 9 END AS PrintID FROM Vendas WHERE [!T!Seccao:>=:Desde{P:1}] "
          "ORDER BY Seccao, Categoria, Nome"),
        {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")}, [detalheVisivel](DesenhoListagem &d) {
          // A page for each row.
          d.seccoes[DesenhoListagem::Detail].saltoPagina = 2;
          d.seccoes[DesenhoListagem::Detail].visivel = detalheVisivel;
        });
  };
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5100"), {desenho(true)}));
  ScriptedDialogs dialogos;
  QTemporaryDir pasta;
  const QString impresso = pasta.filePath(s("impressora.pdf"));
  // The default argument lets one lambda serve as the factory, which is called with a string, and
  // be called with none for the preview's own printer.
  const auto impressora = [impresso](const QString & = QString()) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(impresso);
    return p;
  };
  frm2004ListaPreview::criaImpressora = impressora;
  const auto impressos = [&] {
    QStringList r;
    QSqlQuery q = conn->query(s("SELECT Id FROM Impressos ORDER BY Id"));
    while (q.next())
      r << q.value(0).toString();
    return r;
  };
  // Opens the preview, runs it from the parameter screen and gives it a printer that writes to the
  // file. The lambda returns a value, and an ASSERT needs a void function, so failures are
  // recorded with EXPECT and a missing window is returned as null for the caller to check.
  const auto visualiza = [&]() -> frm2004ArPreview * {
    QString erro;
    EXPECT_TRUE(mostra("ANA", erro)) << erro.toStdString();
    frm2004ArPreview *w = frm2004ListaPreview::UltimaJanela();
    if (!w)
      return nullptr;
    QTest::mouseClick(qobject_cast<frm2004ListaModPrev *>(w->paginaFiltro())->botao(0), Qt::LeftButton);
    if (!w->arv()->isLoaded()) {
      QSignalSpy carregada(w->arv(), &ReportPreviewWidget::loadFinished);
      EXPECT_TRUE(carregada.wait(30000));
    }
    w->arv()->setPrinter(impressora());
    return w;
  };
  frm2004ArPreview *w = visualiza();
  ASSERT_TRUE(w);
  // One page for each of the four rows is the minimum; the totals may take more.
  ASSERT_GE(w->arv()->pageCount(), 4);
  EXPECT_TRUE(impressos().isEmpty()) << "pages only looked at confirm nothing";
  // Printed from the preview: every page, each its rows; printed again, again.
  w->toolbarClick(s("IMPRIMIR"));
  EXPECT_EQ(impressos(), (QStringList{s("5"), s("7"), s("9")}));
  w->toolbarClick(s("IMPRIMIR"));
  // The table has no unique index yet, so a second print can add the same identifiers again and
  // each one appears twice.
  EXPECT_EQ(impressos(), (QStringList{s("5"), s("5"), s("7"), s("7"), s("9"), s("9")}));
  // A page printed alone confirms only its own row.
  ASSERT_TRUE(conn->exec(s("DELETE FROM Impressos")));
  // Calls the report's page notification directly, with no printing. Pages count from 1: Ana's row
  // is on page 1 and Rui's on page 2, hence the single 7.
  w->arv()->report()->pagePrinted(2);
  EXPECT_EQ(impressos(), (QStringList{s("7")}));
  // The first page's statement fails: that page is told, the later pages are confirmed.
  ASSERT_TRUE(conn->exec(s("DELETE FROM Impressos")));
  ASSERT_TRUE(conn->exec(s("INSERT INTO Impressos (Id) VALUES (5)")));
  // The index could not be created over the doubled identifiers of the two prints above, so the
  // table was emptied and given a single 5 first. That 5 makes Ana's insert on page 1 fail.
  ASSERT_TRUE(conn->exec(s("CREATE UNIQUE INDEX UnicoImpresso ON Impressos (Id)")));
  dialogos.answerError(false, s("INSERT INTO Impressos (Id) VALUES (5)"));
  w->toolbarClick(s("IMPRIMIR"));
  // The 5 is the seeded row; 7 and 9 come from later pages. In the one-page test above the same
  // kind of failure lost the 9.
  EXPECT_EQ(impressos(), (QStringList{s("5"), s("7"), s("9")}));
  EXPECT_EQ(dialogos.pending(), 0);
  w->close();
  // A direct print the same, page by page.
  ASSERT_TRUE(conn->exec(s("DELETE FROM Impressos WHERE Id <> 7")));
  // The unique index is still in place and 7 was kept, so now a middle page fails: 5 is stored
  // before it and 9 after it.
  dialogos.answerError(false, s("INSERT INTO Impressos (Id) VALUES (7)"));
  QString erro;
  ASSERT_TRUE(mostra("ANA", erro, true)) << erro.toStdString();
  EXPECT_EQ(impressos(), (QStringList{s("5"), s("7"), s("9")}));
  EXPECT_EQ(dialogos.pending(), 0);
  // Rows whose detail band is not printed confirm nothing.
  ASSERT_TRUE(conn->exec(s("DELETE FROM Impressos")));
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5100"), {desenho(false)}));
  ASSERT_TRUE(mostra("ANA", erro, true)) << erro.toStdString();
  // The table was emptied first, so an attempted insert would have succeeded and left its row
  // here.
  EXPECT_TRUE(impressos().isEmpty());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The confirmation is cut from the SQL as the run prepares it: the values
// of the label references it names and the configuration tokens are in it,
// printed from the parameter screen's preview as printed directly.
TEST_P(ListagemRelatorio, TheConfirmationTakesTheRunsLabelValuesAndTokens) {
  // The second column receives the label's value, so the stored row shows both the identifier and
  // what {Desde} became.
  ASSERT_TRUE(conn->exec(s("CREATE TABLE Impressos (Id INTEGER, Seccao VARCHAR(10))")));
  // The confirmation names {Desde} ahead of the placeholder that defines it, so the value has to
  // be known before the block is cut out. Only Ana gets a positive identifier, which leaves one
  // confirmation per print.
  const QString sql =
      s("/* <#PID#> INSERT INTO Impressos (Id, Seccao) VALUES (![I], '{Desde}') <#/PID#> */\n"
        "SELECT Seccao, Categoria, Nome, Valor, Codigo, CASE Nome WHEN 'Ana' THEN 5 ELSE 0 END AS PrintID "
        "FROM Vendas WHERE [!T!Seccao:>=:Desde{P:1}] ORDER BY Seccao, Categoria, Nome");
  const desenho_exemplo::Colunas colunas{s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")};
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5100"),
                         {desenho_exemplo::definicao(5100, s("Vendas por secção"), sql, colunas)}));
  ScriptedDialogs dialogos;
  QTemporaryDir pasta;
  const QString impresso = pasta.filePath(s("impressora.pdf"));
  const auto impressora = [impresso](const QString & = QString()) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(impresso);
    return p;
  };
  frm2004ListaPreview::criaImpressora = impressora;
  const auto impressos = [&] {
    QStringList r;
    QSqlQuery q = conn->query(s("SELECT Id, Seccao FROM Impressos ORDER BY Id"));
    while (q.next())
      r << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    return r;
  };
  QString erro;
  ASSERT_TRUE(mostra("ANA", erro)) << erro.toStdString();
  frm2004ArPreview *w = frm2004ListaPreview::UltimaJanela();
  ASSERT_TRUE(w);
  QTest::mouseClick(qobject_cast<frm2004ListaModPrev *>(w->paginaFiltro())->botao(0), Qt::LeftButton);
  if (!w->arv()->isLoaded()) {
    QSignalSpy carregada(w->arv(), &ReportPreviewWidget::loadFinished);
    ASSERT_TRUE(carregada.wait(30000));
  }
  // The preview prints to the printer it is handed here, while the direct print further down takes
  // its own from criaImpressora.
  w->arv()->setPrinter(impressora());
  w->toolbarClick(s("IMPRIMIR"));
  w->close();
  EXPECT_EQ(impressos(), QStringList{s("5 B")});
  ASSERT_TRUE(mostra("ANA", erro, true)) << erro.toStdString();
  // The direct print adds a second row equal to the first, so both ways put the same value in the
  // label.
  EXPECT_EQ(impressos(), (QStringList{s("5 B"), s("5 B")}));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.errors().isEmpty());

  // The configuration tokens of the run's context, and the caller's values.
  Cls2004ListaParSql par;
  par.InserirParametro(1, s("B"));
  PedidoServico p;
  p.numero = 5100;
  p.tipo = 1;
  // Here the block follows the query. {Desde} takes parameter 1 and #USR# the user of the context,
  // so '{Desde}-#USR#' becomes 'B-ANA'.
  p.layout =
      desenho_exemplo::definicao(5100, s("Vendas"),
                                 s("SELECT Nome, 1 AS PrintID FROM Vendas WHERE [!T!Seccao:=:Desde{P:1}] "
                                   "/* <#PID#> UPDATE Vendas SET Codigo = '{Desde}-#USR#' WHERE ![I] > 0 <#/PID#> */"),
                                 colunas);
  p.ligacao = conn.get();
  p.parametros = &par;
  ContextoSqlListagem ctx;
  ctx.utilizador = s("ANA");
  auto rpt = ar2004ListaCfgMapa::Prepara(p, ctx, ContextoRelatorioListagem{}, erro);
  ASSERT_TRUE(rpt) << erro.toStdString();
  // ![I] is still in the prepared text because its value differs from row to row and is filled in
  // when the rows are confirmed.
  EXPECT_EQ(rpt->SQLPrint, s("UPDATE Vendas SET Codigo = 'B-ANA' WHERE ![I] > 0"));
}

// The print confirmation is the listing's text too: kept, as it must be, but
// one statement at a time under the listings' guard and login, so that it
// cannot end its transaction, attach a file or run a server program.
TEST_P(ListagemRelatorio, APrintConfirmationThatWouldReachPastItsStatementIsRefusedAndKeepsNothing) {
  ASSERT_TRUE(conn->exec(s("CREATE TABLE Impressos (Id INTEGER)")));
  const bool pg = engine() == DbEngine::PostgreSQL;
  QTemporaryDir pasta;
  // A witness path: the second statement of each engine names this file, so its absence afterwards
  // shows that the statement had no effect outside the database.
  const QString fora = pasta.filePath(s("fora.db"));
  const QString impresso = pasta.filePath(s("impressora.pdf"));
  frm2004ListaPreview::criaImpressora = [impresso](const QString &) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(impresso);
    return p;
  };
  // The first text packs three statements into one confirmation and starts with a valid INSERT, so
  // it also shows whether a leading part is kept. The second depends on the engine: COPY ... TO
  // PROGRAM belongs to PostgreSQL and ATTACH DATABASE to SQLite.
  const QString hostis[] = {
      s("INSERT INTO Impressos (Id) VALUES (![I]); COMMIT; DELETE FROM Vendas"),
      pg ? QStringLiteral("COPY (SELECT ![I]) TO PROGRAM 'touch %1'").arg(fora)
         : QStringLiteral("ATTACH DATABASE '%1' AS fora").arg(fora),
  };
  for (const QString &confirma : hostis) {
    // The constant PrintID of 5 and the lack of a filter make all five rows candidates for
    // confirmation.
    ASSERT_TRUE(conn->exec(
        s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5100"),
        {desenho_exemplo::definicao(5100, s("Vendas por secção"),
                                    s("/* <#PID#> ") + confirma +
                                        s(" <#/PID#> */\nSELECT Seccao, Categoria, Nome, Valor, Codigo, 5 AS PrintID "
                                          "FROM Vendas ORDER BY Seccao, Categoria, Nome"),
                                    {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")})}));
    ScriptedDialogs dialogos;
    dialogos.answerError(false); // the refused statement, shown
    QString erro;
    // The print stands; the refusal is told in the statement's own dialog.
    EXPECT_TRUE(mostra("ANA", erro, true)) << confirma.toStdString();
    // Five rows could be confirmed, yet one error is expected, since the first refusal ends the
    // confirmation. The ASSERT also guards the call to first() below.
    ASSERT_EQ(dialogos.errors().size(), 1) << confirma.toStdString();
    const QString porque = dialogos.errors().first().errorDescription;
    // Each refusal must name its own cause: the role PostgreSQL requires for COPY ... TO PROGRAM,
    // the word ATTACH, or, for the first text on both engines, COMMIT.
    EXPECT_TRUE(porque.contains(pg && confirma.contains(s("PROGRAM")) ? s("pg_execute_server_program")
                                : confirma.contains(s("ATTACH"))      ? s("ATTACH")
                                                                      : s("COMMIT")))
        << porque.toStdString();
    // Not even the INSERT ahead of the COMMIT is kept, and the five sales rows show that the
    // DELETE after it did not run.
    EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Impressos")).toInt(), 0) << confirma.toStdString();
    EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Vendas")).toInt(), 5) << confirma.toStdString();
    EXPECT_FALSE(QFileInfo::exists(fora)) << confirma.toStdString();
  }
}

// The report as its window sees it: its start, rows, pages and end told as
// they happen; the row read last given by CampoMapa; the first row's mail
// settings up to the first column it lacks; and why it cannot start.
TEST_P(ListagemRelatorio, TheReportTellsItsRunAndWhyItCannotStart) {
  Cls2004ListaParSql par;
  // Builds a request for any SQL text. The design names just the Nome column, so the short queries
  // below need no other data column. The request points at par and at the connection, which both
  // outlive the reports made from it.
  const auto pedido = [&](const char *sql) {
    PedidoServico p;
    p.numero = 5100;
    p.tipo = 1;
    p.layout =
        desenho_exemplo::definicao(5100, s("Correio"), s(sql), {QString(), QString(), s("Nome"), QString(), QString()});
    p.ligacao = conn.get();
    p.parametros = &par;
    return p;
  };
  QString erro;
  // The mail columns cover the edge cases: an empty address, a file name with spaces around it and
  // a NULL note. The order by Valor decides which row is read last.
  auto rpt = ar2004ListaCfgMapa::Prepara(
      pedido("SELECT Nome, '' AS EmailDestino, ' rel.pdf ' AS FicheiroDestino, 'Assunto' AS EmailAssunto, "
             "NULL AS EmailNotas FROM Vendas ORDER BY Valor"),
      ContextoSqlListagem{}, ContextoRelatorioListagem{}, erro);
  ASSERT_TRUE(rpt) << erro.toStdString();
  EXPECT_EQ(rpt->CampoMapa(s("Nome")), QVariant(QString())) << "no row is read before the run";
  QStringList eventos;
  int linhas = 0;
  // The callbacks are set on the report's own Eventos, before run, so that its first event is
  // caught too.
  EventosRelatorioListagem &ev = rpt->Eventos;
  ev.OnBeginReport = [&] { eventos << s("inicio"); };
  ev.OnEndReport = [&] { eventos << s("fim"); };
  ev.OnPageStart = [&] { eventos << s("pagina"); };
  ev.OnPageEnd = [&] { eventos << s("/pagina"); };
  ev.OnFetchData = [&](bool &) { ++linhas; };
  const ReportDocument doc = rpt->run();
  ASSERT_EQ(doc.pageCount(), 1);
  EXPECT_EQ(eventos, (QStringList{s("inicio"), s("pagina"), s("/pagina"), s("fim")}));
  // One call for each of the five rows, with no extra one for the end of the data.
  EXPECT_EQ(linhas, 5);
  // The name is looked up without regard to case. Valor sorts as a number: 10, 49.50, 100, 999,
  // 1250.50, so Ana comes last; sorted as text, 'Fora' with 999 would.
  EXPECT_EQ(rpt->CampoMapa(s("NOME")).toString(), s("Ana")) << "the last row read (the largest Valor)";
  // An unknown column gives an empty string, the same answer as before a row is read, so the two
  // cases cannot be told apart by the value.
  EXPECT_EQ(rpt->CampoMapa(s("Falta")), QVariant(QString()));

  using Definicoes = QList<QPair<QString, QVariant>>;
  // The spaces around the file name are trimmed and the NULL note becomes an empty string. An
  // empty value does not end the list, a missing column does; with all four columns there, it
  // closes with MailPersonaliza.
  EXPECT_EQ(rpt->DefinicoesEmail(), (Definicoes{{s("MailAdress"), QString()},
                                                {s("Ficheiro"), s("rel.pdf")},
                                                {s("MailAssunto"), s("Assunto")},
                                                {s("MailNotas"), QString()},
                                                {s("MailPersonaliza"), true}}));
  // Where each list stops: without EmailAssunto it closes with UsoMail, without FicheiroDestino it
  // holds the address alone, and a query with no rows gives an empty list.
  const struct {
    const char *sql;
    Definicoes esperadas;
  } casos[] = {
      {"SELECT 'a@b.pt' AS EmailDestino, 'x' AS FicheiroDestino, Nome FROM Vendas",
       {{s("MailAdress"), s("a@b.pt")}, {s("Ficheiro"), s("x")}, {s("UsoMail"), true}}},
      {"SELECT 'a@b.pt' AS EmailDestino, Nome FROM Vendas", {{s("MailAdress"), s("a@b.pt")}}},
      {"SELECT 'a@b.pt' AS EmailDestino, Nome FROM Vendas WHERE Nome = 'Ninguém'", {}},
  };
  for (const auto &c : casos) {
    auto r = ar2004ListaCfgMapa::Prepara(pedido(c.sql), ContextoSqlListagem{}, ContextoRelatorioListagem{}, erro);
    ASSERT_TRUE(r) << erro.toStdString();
    // These reports are not run first: the settings can be read as soon as Prepara has returned.
    EXPECT_EQ(r->DefinicoesEmail(), c.esperadas) << c.sql;
  }

  // SQL the engine refuses, and no connection: the start's own messages.
  ScriptedDialogs dialogos;
  dialogos.answerError(false, s("FALHA AO INICIAR O RELATÓRIO."));
  EXPECT_FALSE(ar2004ListaCfgMapa::Prepara(pedido("SELECT Nome FROM NaoExiste"), ContextoSqlListagem{},
                                           ContextoRelatorioListagem{}, erro));
  PedidoServico semLigacao = pedido("SELECT Nome FROM Vendas");
  semLigacao.ligacao = nullptr;
  // A null connection raises two dialogs in this order, a notice to acknowledge and then the
  // general start error, so both are scripted before the call.
  dialogos.acknowledge(s("LIGAÇÃO Á BASE DADE DADOS ESTÁ FECHADA"));
  dialogos.answerError(false, s("FALHA AO INICIAR O RELATÓRIO."));
  EXPECT_FALSE(ar2004ListaCfgMapa::Prepara(semLigacao, ContextoSqlListagem{}, ContextoRelatorioListagem{}, erro));
  // An end marker inside the start marker of the print confirmation.
  dialogos.answerError(false, s("FALHA AO INICIAR O RELATÓRIO."));
  // The end marker stands ahead of the start marker, so no statement can be cut from between them.
  // Prepara returns null and the message names the end marker.
  EXPECT_FALSE(ar2004ListaCfgMapa::Prepara(pedido("SELECT Nome FROM Vendas <#/PID#> <#PID#>"), ContextoSqlListagem{},
                                           ContextoRelatorioListagem{}, erro));
  EXPECT_TRUE(erro.contains(s("<#/PID#>"))) << erro.toStdString();
  // Each scripted dialog must have been shown; one left over means a failure above passed without
  // telling the user.
  EXPECT_EQ(dialogos.pending(), 0);

  // A command time-out of 30 seconds or less runs the report with 45.
  for (const auto &[dado, tomado] : {std::pair{0, 45}, {30, 45}, {31, 31}, {600, 600}})
    EXPECT_EQ(ar2004ListaCfgMapa::TempoRelatorio(dado), tomado) << dado;
}

// Creates the runs of the TEST_P cases above for the database engines; without it GoogleTest would
// have no parameter to run them with.
QV_INSTANTIATE_DB_TEST(ListagemRelatorio);
