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

#include "listings/ListingsSchema.h"
#include "listings/frm2004ListaPreview.h"
#include "listings/tests/DesenhoExemplo.h"
#include "platform/report/ReportPdfWriter.h"
#include "tables/InstituicoesSchema.h"
#include "tables/frmTab06Associacao.h"

#include <QProcess>
#include <QTemporaryDir>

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
    monta({"Associacao"}, frmTab06Associacao::Classe, frmTab06Associacao::Regista,
          {frmTab06Associacao::DireitoAssociacoes});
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

QV_INSTANTIATE_DB_TEST(ListagensFluxo);
