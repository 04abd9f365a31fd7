// The compensation funds' configuration as a supervisor sets it, from
// "Fund&o de Compensação" of the configuration menu of the real main window,
// on both engines: the dialog opens empty, saves the rates and accounts after
// the question, and shows them again when reopened; No changes nothing.
#include "AspectoJanela.h"
#include "FluxoApoio.h"
#include "TabelaFluxo.h"

#include "declarations/frmCfgFCT.h"
#include "declarations/frmFCTProc.h"
#include "forms/GrelhaDetalhe.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

using namespace mainteste;

namespace {

class FundosCompensacaoFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    monta({"FCT_Cfg", "FCT_Master", "FCT_Detail", "Periodo", "Recibos", "LinhasRecibos", "CodRemuneracoes",
           "Funcionario", "Listagens"},
          frmCfgFCT::Classe, frmCfgFCT::Regista, {});
    if (HasFatalFailure())
      return;
    registadas << QString::fromLatin1(frmFCTProc::Classe);
    frmFCTProc::Regista();
    estado = supervisor();
    exec("DELETE FROM Periodo");
    exec("DELETE FROM CodRemuneracoes");
    for (int p = 1; p <= 12; ++p)
      ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo) VALUES (?, ?)"),
                                {p, QStringLiteral("MES %1").arg(p)}));
  }
  // The dialog from the menu, driven by `condutor` while it is shown.
  void abre(const std::function<void(frmCfgFCT *)> &condutor) {
    if (!janela) {
      frmMain &m = cria();
      m.resize(1024, 768);
      m.show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
      m.AjustaMenus(false);
    }
    QAction *entrada = janela->item(QStringLiteral("mnuCFGGeral"), 4);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QStringLiteral("Fund&o de Compensação"));
    fluxo::modal([&] { entrada->trigger(); },
                 [&](QWidget *w) {
                   auto *d = qobject_cast<frmCfgFCT *>(w);
                   ASSERT_NE(d, nullptr);
                   condutor(d);
                 });
  }
};

TEST_P(FundosCompensacaoFluxo, ASupervisorSetsTheFundsRatesAndAccounts) {
  ScriptedDialogs dialogos;
  abre([&](frmCfgFCT *d) {
    EXPECT_EQ(d->EcrTxt[0]->text(), QString());
    EXPECT_EQ(d->EcrTaxa[0]->value(), 0.0);
    escreveCaixa(d->EcrTxt[0], QStringLiteral("FCT 0001"));
    escreveCaixa(d->EcrTxt[1], QStringLiteral("FGCT 0002"));
    d->EcrTaxa[0]->setValue(0.925);
    d->EcrTaxa[1]->setValue(0.075);
    dialogos.answer(false, QStringLiteral("Confirma as novas configurações do FCT"));
    QTest::mouseClick(d->OKButton, Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Cfg")).toInt(), 0);
    dialogos.answer(true, QStringLiteral("Confirma as novas configurações do FCT"));
    QTest::mouseClick(d->OKButton, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT TxFCTME FROM FCT_Cfg"))).toString(3),
            QStringLiteral("0.925"));
  abre([&](frmCfgFCT *d) {
    EXPECT_EQ(d->EcrTxt[1]->text(), QStringLiteral("FGCT 0002"));
    EXPECT_EQ(d->EcrTaxa[1]->value(), 0.075);
    QTest::mouseClick(d->CancelButton, Qt::LeftButton);
  });
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Cfg")).toInt(), 1);
}

// The period processed from "Fundo de Compensação do Trabalho" of the processing menu: the periods listed
// with their totals, the period's slips shown on the card after the run, asked before a second run.
TEST_P(FundosCompensacaoFluxo, AClerkProcessesAPeriodOfTheFunds) {
  exec("INSERT INTO FCT_Cfg (ContaFCTME, ContaFGCT, TxFCTME, TxFGCT) VALUES ('A', 'B', 0.925, 0.075)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, RVB) VALUES ('VB', 'Vencimento', 1)");
  exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, AdmissaoPessoa) VALUES (1, '1', 'Ana', "
       "'2020-01-01')");
  exec("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, EstadoRecibo) VALUES (1, 1, 1, 2, 1)");
  exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemRealLinha, ValorRem, DescFaltasRem) VALUES (1, 'VB', 984.56, 0)");
  estado = utilizador({frmFCTProc::Direito, 74});
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpProcessamento", 7, "Fundo de Compensação do Trabalho");
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Grelha()->rowCount(), 12); // the period rows made at opening
  // The side bar: the periods' group on the list, the processing page's, the grid's tools.
  ButtonBar *b = tabela->Barra();
  ASSERT_EQ(b->groups().size(), 3);
  const struct {
    const char *chave, *legenda;
    QStringList itens;
  } grupos[] = {{"PEDIDOS", "Períodos", {"PROCESSAR", "LISTAR1"}},
                {"DETALHES", "Processamento", {"LISTA", "LISTAR2"}},
                {"GRELHA", "Grelha", {"CARTAO", "GRUPO", "ABRIR", "FECHAR"}}};
  for (int i = 0; i < 3; ++i) {
    const ButtonBarGroup &g = b->groups().at(i);
    EXPECT_EQ(g.key, QString::fromLatin1(grupos[i].chave));
    EXPECT_EQ(g.caption, QString::fromUtf8(grupos[i].legenda));
    QStringList itens;
    for (const ButtonBarItem &it : g.items)
      itens << it.key;
    EXPECT_EQ(itens, grupos[i].itens) << grupos[i].chave;
  }
  EXPECT_EQ(b->currentGroup(), QStringLiteral("PEDIDOS"));
  // "Processar" of the periods leads to the processing page and processes nothing; "Períodos" leads back.
  barra(frmFCTProc::ChaveProcessar, "PEDIDOS");
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(b->currentGroup(), QStringLiteral("DETALHES"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM FCT_Detail")).toInt(), 0);
  barra("LISTA", "DETALHES");
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(b->currentGroup(), QStringLiteral("PEDIDOS"));
  mostra(QStringLiteral("2"));
  botaoDaPasta(frmFCTProc::BotaoProcessar);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT vFCTME FROM Recibos"))).toString(2),
            QStringLiteral("9.11"));
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrValor_0")->value(), 9.11);
  ASSERT_EQ(tabela->Detalhe(0)->Grelha()->rowCount(), 1);
  const QStringList faltas = aspecto::verifica(tabela, QStringLiteral("frmFCTProc"));
  EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
  dialogos.answer(false, QStringLiteral("Voltar a processar este período?"));
  botaoDaPasta(frmFCTProc::BotaoProcessar);
  EXPECT_EQ(dialogos.pending(), 0);
  // No saved view: both grids freeze their first two columns; only the list shows its totals row.
  const LayoutGrid *linhas = tabela->Detalhe(0)->Grelha();
  EXPECT_EQ(linhas->frozenColumns(), 2);
  EXPECT_EQ(linhas->totalsRow(), 0);
  carrega("LISTAR");
  EXPECT_EQ(tabela->Grelha()->frozenColumns(), 2);
  EXPECT_EQ(tabela->Grelha()->totalsRow(), 2);
  EXPECT_EQ(tabela->Grelha()->gridLines(), GridLines::All);
}

// "Mapa FCT" from the list and from the processing page: listing 1350 of the
// company, or the stop box when it is not installed.
TEST_P(FundosCompensacaoFluxo, TheFundsMapIsTheCompanysListing1350) {
  exec("INSERT INTO FCT_Cfg (ContaFCTME, ContaFGCT, TxFCTME, TxFGCT) VALUES ('A', 'B', 0.925, 0.075)");
  estado = utilizador({frmFCTProc::Direito});
  ScriptedDialogs dialogos;
  QList<int> vistas;
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { vistas << p.numero; };
  abreDoMenu("mnuOpProcessamento", 7, "Fundo de Compensação do Trabalho");
  // The periods are made by the funds: the keys that write are not offered.
  for (const char *k : {"GRAVAR", "ANULAR", "NOVO", "ELIMINAR"})
    EXPECT_FALSE(tabela->Tecla(QString::fromLatin1(k))->isVisible()) << k;
  EXPECT_EQ(tabela->Tecla(QStringLiteral("REFRESCAR"))->toolTip(), QStringLiteral("Refrescar"));
  // The list's totals and stamps: caption, long name and group prefix.
  const struct {
    const char *chave, *legenda, *descricao, *prefixo;
  } colunas[] = {{"TotalFCTME", "Total FCT/ME", "Total FCT/ME", "FCT/ME:"},
                 {"TotalFGCT", "Total FGCT", "Total FGCT", "FGCT:"},
                 {"ControloData", "Dt.Alteração", "Data da última alteração", "Dt.Alteração:"},
                 {"ControloUser", "Utilizador", "Utilizador da última alteração", "Ut.Alteração:"}};
  for (const auto &k : colunas) {
    const GridColumn g = tabela->Grelha()->column(QString::fromLatin1(k.chave));
    EXPECT_EQ(g.caption, QString::fromUtf8(k.legenda)) << k.chave;
    EXPECT_EQ(g.description, QString::fromUtf8(k.descricao)) << k.chave;
    EXPECT_EQ(g.groupPrefix, QString::fromUtf8(k.prefixo)) << k.chave;
    EXPECT_TRUE(g.visible) << k.chave;
  }
  dialogos.acknowledge(QStringLiteral("Mapa/Listagem Nº 1350 não existe no sistema."));
  barra("LISTAR1", "PEDIDOS");
  EXPECT_EQ(dialogos.pending(), 0);
  mostra(QStringLiteral("3"));
  dialogos.acknowledge(QStringLiteral("Mapa/Listagem Nº 1350 não existe no sistema."));
  barra("LISTAR2", "DETALHES");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(vistas.isEmpty());

  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem, TemListagem) VALUES "
       "(1350, 'Mapa FCT', 0, 1, 0)");
  barra("LISTAR2", "DETALHES");
  carrega("LISTAR");
  barra("LISTAR1", "PEDIDOS");
  EXPECT_EQ(vistas, (QList<int>{frmFCTProc::ListagemMapa, frmFCTProc::ListagemMapa}));
  EXPECT_EQ(dialogos.pending(), 0);
  frmMain::servicos().abreListagem = nullptr;
}

QV_INSTANTIATE_DB_TEST(FundosCompensacaoFluxo);

} // namespace
