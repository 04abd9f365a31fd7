/*
 * Seeds the database with five dues and two stored listing definitions, installs the user contexts
 * the windows draw on, and hands tests the opened viewer to run and read. SetUp must finish first,
 * as the open helpers rely on its rows and contexts; a usual test then opens a viewer, lets corre
 * fill the grid and reads it with socios. The server list, the e-mail account and the last viewer
 * are reached through static calls, so TearDown clears them before the base fixture goes.
 */
#pragma once
// What the flow tests of the grid listings share: the employers' associations
// window over the dues of two associations (QuotasG), the grid listing 20027
// of the association on the card with a date and a pick-list parameter, the
// page-design listing 20028 it drills down to, both granted to the clerk RUI;
// the viewer opened from the card's side bar or through the listing entry,
// and the modal CSV window driven once it shows.
#include "TabelaFluxo.h"

#include "core/RotinasFicheiros.h"
#include "listings/ListingsSchema.h"
#include "listings/frm06VerListagem.h"
#include "listings/frm2004ListaPreview.h"
#include "listings/frmExportCSV.h"
#include "listings/tests/DesenhoExemplo.h"
#include "tables/InstituicoesSchema.h"
#include "tables/frmTab06Associacao.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <functional>

namespace grelhalistagem {

inline QString s(const char *t) {
  return QString::fromUtf8(t);
}

// Builds the bytes stored in ConfListagem: the properties are written into a container under the
// "Listagens" section and flattened to one block.
inline QByteArray definicaoGrelha(int numero, const QString &titulo, const QString &sql, int autoVer = 0,
                                  int autoVerDisable = 0) {
  DefinitionContainer dc;
  cls2004ListaProp p;
  p.setNumero(numero);
  p.setAutoVer(autoVer);
  p.setAutoVerDisable(autoVerDisable);
  p.setTitulo(titulo);
  p.setVersao(s("1.01.0002"));
  p.setTipoListagem(0);
  p.setcmdSQL(sql);
  p.SaveDadosListagem(dc, QStringLiteral("Listagens"));
  return dc.toBlock();
}

// The leading SQL comment refers to result columns by alias (CodAsso, Socio, Enviar, Id) and to
// the parameter Asso, so a renamed alias must change in both places. With A01, 2026-06-30 and type
// 1, the seeded rows give Ana and Rui: Eva is type 2, Tarde is dated 2026-09-10 and Fora belongs
// to A02. Enviar is 1 for Rui alone.
inline const char *const kSql =
    "/* <#LIS#>Ver sócio;20028;CodAsso<#/LIS#>"
    "<#EMAIL#>Enviar quota;Quota da associação;20028;1;Quota_$$$;Socio;Enviar;CodAsso<#/EMAIL#>"
    "<#MSG#>Segue a quota do sócio.<#/MSG#><#FILE#>Quotas_{Asso}<#/FILE#><#OFF#>Id;Enviar<#/OFF#> */ "
    "SELECT Id AS \"Id\", CodAsso AS \"CodAsso\", Socio AS \"Socio\", Valor AS \"Valor (T)\", "
    "Pago AS \"EDT_DT_Pago\", EmailDestino AS \"EmailDestino\", "
    "CASE WHEN Socio LIKE 'Rui%' THEN 1 ELSE 0 END AS \"Enviar\" FROM QuotasG "
    "WHERE [!T!CodAsso:=:Asso{P:1}] AND [!D!DataDoc:<=:Até{X:9|2026-06-30}] AND [!L!TipoQ:=:Tipo{Anual;1;Mensal;2}] "
    "ORDER BY Socio";

class GrelhaListagemFluxo : public mainteste::TabelaFluxo {
protected:
  void SetUp() override {
    ListingsSchema::registerSchema();
    InstituicoesSchema::registerSchema();
    if (!monta({"Associacao"}, frmTab06Associacao::Classe, frmTab06Associacao::Regista,
               {frmTab06Associacao::DireitoAssociacoes}))
      return;
    exec("DELETE FROM UserLista");
    exec("DELETE FROM Listagens");
    exec("INSERT INTO Associacao (CodAsso, DescAsso) VALUES ('A01', 'Associação Comercial'), ('A02', 'Outra')");
    exec("CREATE TABLE QuotasG (Id INTEGER PRIMARY KEY, CodAsso VARCHAR(10), Socio VARCHAR(30), TipoQ INTEGER, "
         "DataDoc VARCHAR(10), Valor VARCHAR(20), Pago VARCHAR(10), EmailDestino VARCHAR(60))");
    // Amounts are text with a decimal comma, and two names hold a semicolon or double quotes, so
    // exported or compared text must keep them intact. Rows 4 and 5 are there to be filtered out.
    exec("INSERT INTO QuotasG VALUES (1, 'A01', 'Ana; Lda', 1, '2026-01-10', '1250,50', NULL, 'ana@exemplo.pt'), "
         "(2, 'A01', 'Rui \"o Velho\"', 1, '2026-02-10', '100', '2026-02-11', 'rui@exemplo.pt'), "
         "(3, 'A01', 'Eva', 2, '2026-03-10', '49,50', NULL, 'eva@exemplo.pt'), "
         "(4, 'A01', 'Tarde', 1, '2026-09-10', '10', NULL, ''), "
         "(5, 'A02', 'Fora', 1, '2026-01-10', '999', NULL, '')");
    // The definition is bound as a parameter, since its bytes cannot be spliced into the SQL text.
    ASSERT_TRUE(ligacao->exec(s("INSERT INTO Listagens (NumListagem, NomeMenuListagem, TodosListagem, TemListagem, "
                                "ConfListagem) VALUES (20027, 'Associações', 0, 0, ?)"),
                              {definicaoGrelha(20027, s("Quotas em grelha"), s(kSql))}))
        << ligacao->lastError().toStdString();
    ASSERT_TRUE(ligacao->exec(
        s("INSERT INTO Listagens (NumListagem, NomeMenuListagem, TodosListagem, TemListagem, ConfListagem) "
          "VALUES (20028, 'Quota', 0, 1, ?)"),
        {desenho_exemplo::definicao(20028, s("Quota do sócio"),
                                    s("SELECT CodAsso AS Ano, TipoQ AS Tipo, Socio, Valor, Id AS Codigo "
                                      "FROM QuotasG WHERE [!T!CodAsso:=:Asso{P:1}]"),
                                    {s("Ano"), s("Tipo"), s("Socio"), s("Valor"), s("Codigo")})}))
        << ligacao->lastError().toStdString();
    exec("INSERT INTO UserLista (CodUser, NumListagem) VALUES ('RUI', 20027), ('RUI', 20028)");
    frm2004ListaPreview::Instala([] {
      frm2004ListaPreview::Contextos c;
      c.sql.utilizador = c.relatorio.utilizador = s("RUI");
      return c;
    });
    // A fixed "today" keeps whatever the listing derives from it independent of the machine's
    // clock.
    frm06VerListagem::Instala([] {
      ContextoSqlListagem c;
      c.utilizador = s("RUI");
      c.hoje = QDate(2026, 3, 1);
      return c;
    });
  }
  void TearDown() override {
    // Deleted at once, not through a deferred delete, so the viewer's destructor has run before
    // the base fixture is torn down.
    if (frm06VerListagem *w = frm06VerListagem::UltimaJanela())
      delete w;
    cls2023ListaVer::servidores() = {};
    CV2004RotinasBase::definirContaEmail({});
    TabelaFluxo::TearDown();
  }
  // The viewer opened from the card of A01 by the side bar's "Listagem".
  frm06VerListagem *abreViewer() {
    abreDoMenu("mnuOpTabInst", 0, "Associações Patronais");
    if (!tabela)
      return nullptr;
    mostra(s("A01"));
    barra("VISUALIZAR");
    frm06VerListagem *w = frm06VerListagem::UltimaJanela();
    // The side bar hands the listing no parameters: the clerk types the association's code.
    if (auto *codigo = w ? qobject_cast<QLineEdit *>(w->controloParametro(0)) : nullptr) {
      EXPECT_TRUE(codigo->text().isEmpty()) << "no parameter handed";
      codigo->setText(s("A01"));
    }
    return w;
  }
  // Runs the listing and waits for the grid.
  static void corre(frm06VerListagem *w) {
    w->botaoListar()->click();
    // Columns, not rows, mark the result as arrived, so a listing with no rows also ends the wait.
    // A timeout after 5 seconds leaves only this function; the caller carries on unless it checks
    // for the failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->grelha()->columnCount() > 0; }, 5000));
  }
  static QStringList socios(frm06VerListagem *w) {
    QStringList l;
    // Rows not yet fetched would be missing from rowCount, so all are loaded first. Sorting then
    // makes the result independent of the grid's order.
    w->grelha()->fetchAll();
    for (int r = 0; r < w->grelha()->rowCount(); ++r)
      l << w->grelha()->text(r, s("Socio"));
    l.sort();
    return l;
  }
  // A listing of the rows of A01 with this text, opened through the entry.
  frm06VerListagem *abreListagem(int numero, const QByteArray &definicao, bool isolada = false) {
    EXPECT_TRUE(ligacao->exec(s("INSERT INTO Listagens (NumListagem, NomeMenuListagem, TodosListagem, TemListagem, "
                                "ConfListagem) VALUES (?, 'Outra', 1, 0, ?)"),
                              {numero, definicao}))
        << ligacao->lastError().toStdString();
    ContextoListagem ctx;
    ctx.utilizador = s("RUI");
    ctx.ligacaoAno = ligacao->info().toString();
    cls2023ListaVer entrada(ctx);
    Cls2004ListaParSql *p = nullptr;
    EXPECT_TRUE(
        entrada.MostrarListagem(nullptr, numero, p, false, ligacao.get(), false, QString(), QString(), false, isolada))
        << entrada.MsgErro().toStdString();
    return frm06VerListagem::UltimaJanela();
  }
  void contaEmail(quint16 porta) {
    // The port is captured by value because the provider can be called after this function has
    // returned.
    CV2004RotinasBase::definirContaEmail([porta] {
      CV2004RotinasBase::ContaEmail c;
      c.EmailSMTP = QStringLiteral("127.0.0.1:%1").arg(porta);
      c.EmailNome = c.EmailLogin = s("conta@exemplo.pt");
      c.EmailSenha = s("s3gredo");
      return c;
    });
  }
};

// Drives the modal CSV window once it shows.
inline void naJanelaCsv(std::function<void(frmExportCSV *)> f) {
  // Call this before the action that opens the window: a modal loop blocks the caller, and the
  // queued timer fires inside it. No event processing may come between, or the timer finds no
  // window and fails. f is copied, as it outlives this call.
  QTimer::singleShot(0, [f] {
    auto *d = qobject_cast<frmExportCSV *>(QApplication::activeModalWidget());
    ASSERT_TRUE(d) << "the CSV window opens";
    f(d);
    // If f left the window open, rejecting it ends the modal loop, which would otherwise hang the
    // test. f must not delete the window, since it is still read here.
    if (d->isVisible())
      d->reject();
  });
}

} // namespace grelhalistagem
