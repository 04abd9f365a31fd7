// A page-design listing run from a record window's side bar on both engines:
// the employers' associations window, its "Listagem" item, the listing of
// the association shown on the card (its code as parameter 1) with two group
// levels and their totals, the grand total, the page count, the user, an
// amount in words, a barcode and a QR code, into the one preview window, to
// PDF (read back with pdftotext) and to a printer stand-in; a clerk without
// the listing's right is told the listing is not installed.
#include "PreviaTeste.h"
#include "QuotasAssociacao.h"
#include "TabelaFluxo.h"
#include "platform/testsupport/AspectoJanela.h"

#include "core/RotinasFicheiros.h"
#include "core/RotinasFormato.h"
#include "listings/ListingsSchema.h"
#include "listings/frm2004ListaFiltro.h"
#include "listings/frm2004ListaModPrev.h"
#include "listings/frm2004ListaPreview.h"
#include "listings/tests/DesenhoExemplo.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/sys/tests/SmtpStandIn.h"
#include "platform/widgets/CaixaData.h"
#include "tables/InstituicoesSchema.h"
#include "tables/frmTab06Associacao.h"

#include <QComboBox>
#include <QDockWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

using namespace mainteste;

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

class ListagensFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    ListingsSchema::registerSchema();
    InstituicoesSchema::registerSchema();
    if (!monta({"Associacao"}, frmTab06Associacao::Classe, frmTab06Associacao::Regista,
               {frmTab06Associacao::DireitoAssociacoes}))
      return;
    exec("DELETE FROM UserLista");
    exec("DELETE FROM Listagens");
    quotas::cria(*ligacao);
    ASSERT_TRUE(ligacao->exec(
        s("INSERT INTO Listagens (NumListagem, NomeMenuListagem, TodosListagem, TemListagem, ConfListagem) "
          "VALUES (20027, 'Associações', 0, 1, ?)"),
        {desenho_exemplo::definicao(20027, s("Quotas da associação"), quotas::Sql(),
                                    {s("Ano"), s("Tipo"), s("Socio"), s("Valor"), s("Codigo")})}))
        << ligacao->lastError().toStdString();
    exec("INSERT INTO UserLista (CodUser, NumListagem) VALUES ('RUI', 20027)");
    quotas::instalaPrevia(s("RUI"));
  }
  void TearDown() override {
    cls2023ListaVer::servidores() = {};
    frm2004ListaPreview::criaImpressora = [](const QString &) { return std::make_unique<QPrinter>(); };
    TabelaFluxo::TearDown();
  }
  static void confere(const QString &t) {
    for (const char *esperado : {"Quotas da associação", "RUI", "Página 1 de 1", "2025", "Anual", "Mensal", "Ana",
                                 "Eva", "Total categoria", "Total secção", "Total geral",
                                 "mil e duzentos e cinquenta euros e cinquenta cêntimos", "1.350,50", "1.400,00"})
      EXPECT_TRUE(t.contains(s(esperado))) << esperado << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(s("Fora"))) << "only the association on the card";
  }
};

} // namespace

TEST_P(ListagensFluxo, TheSideBarRunsThePageListingOfTheRecordOnTheCard) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabInst", 0, "Associações Patronais");
  ASSERT_TRUE(tabela);
  mostra(s("A01"));
  barra("VISUALIZAR");
  frm2004ArPreview *w = frm2004ListaPreview::UltimaJanela();
  ASSERT_TRUE(w) << "the listing opens in the preview window";
  // The parameter screen comes first: Visualizar runs the listing.
  auto *ecra = qobject_cast<frm2004ListaModPrev *>(w->paginaFiltro());
  ASSERT_TRUE(ecra);
  EXPECT_TRUE(w->mostraFiltro());
  // The side bar hands the listing no parameters: the clerk types the association.
  auto *associacao = qobject_cast<QLineEdit *>(ecra->painel()->entrada(1));
  ASSERT_TRUE(associacao);
  EXPECT_TRUE(associacao->text().isEmpty());
  associacao->setText(s("A01"));
  QTest::mouseClick(ecra->botao(0), Qt::LeftButton);
  if (!w->arv()->isLoaded()) {
    QSignalSpy pronto(w->arv(), &ReportPreviewWidget::loadFinished);
    ASSERT_TRUE(pronto.wait(30000));
  }
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(s("previa.pdf"));
  QString erro;
  ASSERT_TRUE(ReportPdfWriter::write(w->arv()->document(), pdf, &erro)) << erro.toStdString();
  confere(desenho_exemplo::textoPdf(pdf));
  w->close();

  // The same listing printed at once, on a printer stand-in that writes a PDF.
  const QString impresso = pasta.filePath(s("impressora.pdf"));
  frm2004ListaPreview::criaImpressora = [impresso](const QString &) {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(impresso);
    return p;
  };
  ContextoListagem ctx;
  ctx.utilizador = s("RUI");
  ctx.ligacaoAno = ligacao->info().toString();
  cls2023ListaVer entrada(ctx);
  Cls2004ListaParSql par;
  par.InserirParametro(1, s("A01"));
  Cls2004ListaParSql *p = &par;
  ASSERT_TRUE(entrada.MostrarListagem(nullptr, 20027, p, false, ligacao.get(), true))
      << entrada.MsgErro().toStdString();
  confere(desenho_exemplo::textoPdf(impresso));
  EXPECT_TRUE(dialogos.shown().isEmpty());

  // A clerk the listing is not granted to: refused at the entry, told it is not installed.
  exec("DELETE FROM UserLista");
  dialogos.acknowledge(s("Listagem nº20027"));
  barra("VISUALIZAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(frm2004ListaPreview::UltimaJanela(), nullptr);
}

// The issue date opens on the session's working date, which the clerk may
// have moved away from the clock's today, and is the one the run stores.
TEST_P(ListagensFluxo, TheIssueDateOpensOnTheWorkingDate) {
  ScriptedDialogs dialogos;
  const QDate trabalho(2026, 3, 13);
  ASSERT_NE(trabalho, QDate::currentDate());
  frm2004ListaPreview::Instala([trabalho] {
    frm2004ListaPreview::Contextos c;
    c.sql.utilizador = c.relatorio.utilizador = s("RUI");
    c.sql.dataTrabalho = trabalho;
    c.relatorio.hoje = QDate::currentDate();
    return c;
  });
  abreDoMenu("mnuOpTabInst", 0, "Associações Patronais");
  ASSERT_TRUE(tabela);
  mostra(s("A01"));
  barra("VISUALIZAR");
  frm2004ArPreview *w = frm2004ListaPreview::UltimaJanela();
  ASSERT_TRUE(w);
  auto *ecra = qobject_cast<frm2004ListaModPrev *>(w->paginaFiltro());
  ASSERT_TRUE(ecra);
  auto *emissao = ecra->findChild<CaixaData *>(s("DtEmi"));
  ASSERT_TRUE(emissao);
  EXPECT_EQ(emissao->date(), trabalho);
  qobject_cast<QLineEdit *>(ecra->painel()->entrada(1))->setText(s("A01"));
  QTest::mouseClick(ecra->botao(0), Qt::LeftButton);
  if (!w->arv()->isLoaded()) {
    QSignalSpy pronto(w->arv(), &ReportPreviewWidget::loadFinished);
    ASSERT_TRUE(pronto.wait(30000));
  }
  EXPECT_EQ(CV2004RotinasBase::DataEmissao(false), trabalho);
  w->close();
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// The clerk's road with parameters: the side bar opens the listing on its
// parameter screen (the association typed by the clerk, a date and a pick list), the report is previewed, zoomed and
// paged, mailed as PDF to the company's server and written as PDF; both faces fit a 1 024 x 768 screen.
TEST_P(ListagensFluxo, TheSideBarListingAsksItsParametersAndIsMailedAsPdf) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(
      s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 20027"),
      {desenho_exemplo::definicao(
          20027, s("Quotas da associação"),
          s("SELECT Ano, Tipo, Socio, Valor, Codigo FROM Quotas WHERE [!T!CodAsso:=:Asso{P:1}] "
            "AND [!D!'2025-06-30':<=:Até{2026-12-31}] AND [!L!CASE WHEN Tipo = 'Anual' THEN 1 ELSE 2 END:=:"
            "Periodicidade{Anual;1;Mensal;2}] ORDER BY Ano, Tipo, Socio "
            "/* <#EMAIL#> tesouraria@{Asso}.pt ||| Quotas {Periodicidade} de {Asso} | quotas_{Asso} "
            "<#/EMAIL#> <#MSG#>Quotas até {Até}.<#/MSG#> */"),
          {s("Ano"), s("Tipo"), s("Socio"), s("Valor"), s("Codigo")})}));
  abreDoMenu("mnuOpTabInst", 0, "Associações Patronais");
  ASSERT_TRUE(tabela);
  mostra(s("A01"));
  barra("VISUALIZAR");
  frm2004ArPreview *w = frm2004ListaPreview::UltimaJanela();
  ASSERT_TRUE(w);
  auto *ecra = qobject_cast<frm2004ListaModPrev *>(w->paginaFiltro());
  ASSERT_TRUE(ecra);
  EXPECT_TRUE(aspecto::verifica(w, s("frm2004ListaModPrev (parâmetros)")).isEmpty())
      << aspecto::verifica(w, s("frm2004ListaModPrev (parâmetros)")).join(QLatin1Char('\n')).toStdString();
  frm2004ListaFiltro *painel = ecra->painel();
  EXPECT_TRUE(qobject_cast<QLineEdit *>(painel->entrada(1))->text().isEmpty()) << "no parameter handed";
  qobject_cast<QLineEdit *>(painel->entrada(1))->setText(s("A01"));
  qobject_cast<CaixaData *>(painel->entrada(2))->setDate(QDate(2025, 12, 31));
  qobject_cast<QComboBox *>(painel->entrada(3))->setCurrentIndex(0);

  QSignalSpy pronto(w->arv(), &ReportPreviewWidget::loadFinished);
  QTest::mouseClick(ecra->botao(3), Qt::LeftButton); // "Email [F5]"
  ASSERT_TRUE(!pronto.isEmpty() || pronto.wait(30000));
  EXPECT_FALSE(w->mostraFiltro());
  EXPECT_EQ(w->MaxPag()->text(), s("1"));
  w->toolbarClick(s("ZOOM+"));
  w->toolbarClick(s("NEXTPAGE"));
  EXPECT_EQ(w->NumPag()->text(), s("1")) << "one page: paging stays on it";
  EXPECT_TRUE(ecra->frEmail()->isVisible());
  EXPECT_TRUE(aspecto::verifica(w, s("frm2004ListaModPrev (mapa)")).isEmpty())
      << aspecto::verifica(w, s("frm2004ListaModPrev (mapa)")).join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(ecra->txtrMail(0)->text(), s("tesouraria@A01.pt"));
  EXPECT_EQ(ecra->txtrMail(3)->text(), s("Quotas 1 de A01"));

  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(s("quotas.pdf"));
  QString erro;
  ASSERT_TRUE(ecra->ExportPDF(pdf, erro)) << erro.toStdString();
  const QString texto = desenho_exemplo::textoPdf(pdf);
  EXPECT_TRUE(texto.contains(s("Ana")) && texto.contains(s("Rui"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(s("Eva"))) << "the monthly fee is out of the chosen kind";

  SmtpStandIn smtp;
  CV2004RotinasBase::definirContaEmail([&smtp] {
    CV2004RotinasBase::ContaEmail c;
    c.EmailSMTP = s("127.0.0.1:%1").arg(smtp.port());
    c.EmailNome = c.EmailLogin = s("conta@exemplo.pt");
    c.EmailSenha = s("s3gredo");
    return c;
  });
  frm2004ListaModPrev::pastaEnvios() = pasta.path();
  // The question alone: a send the server took says nothing more.
  dialogos.answer(true, s("Confirma o envio"));
  QTest::mouseClick(ecra->frEmail()->findChild<QPushButton *>(s("btSendMail0")), Qt::LeftButton);
  CV2004RotinasBase::definirContaEmail(nullptr);
  frm2004ListaModPrev::pastaEnvios().clear();
  EXPECT_EQ(dialogos.pending(), 0);
  const auto sessoes = smtp.sessions();
  ASSERT_EQ(sessoes.size(), 1u);
  EXPECT_EQ(sessoes.front().recipients, QStringList({s("<tesouraria@A01.pt>")}));
  EXPECT_TRUE(sessoes.front().data.contains("quotas_A01.pdf"));
  EXPECT_TRUE(sessoes.front().data.contains("JVBERi0"));
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
  w->close();
}

QV_INSTANTIATE_DB_TEST(ListagensFluxo);
