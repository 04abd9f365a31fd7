// The listing manager as a supervisor keeps a listing on both engines: opened
// from its menu entry, a new listing made on the card, its SQL written and
// test-run in the SQL editor opened from the page designer (the test leaves
// the database as it was), its page design (given through the design store)
// saved by the designer, run from the manager
// and from the associations window's side bar, granted to one user and not
// to another, exported as a single-listing file, deleted, imported from the
// file and run again: the same PDF text as before the export.
#include "FluxoApoio.h"
#include "PreviaTeste.h"
#include "QuotasAssociacao.h"
#include "TabelaFluxo.h"
#include "forms/tests/ImpressaoPrevia.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "forms/RecordWindowTools.h"
#include "listings/ImpressaoGrelha.h"
#include "listings/ListingsSchema.h"
#include "listings/ar2004Mapas.h"
#include "listings/cls2004ListaProp.h"
#include "listings/frm2004ListaEditNew.h"
#include "listings/frm2004ListaModPrev.h"
#include "listings/frm2004ListaPreview.h"
#include "listings/manager/GestorListagens.h"
#include "listings/manager/frm2004ListaEscSQL.h"
#include "listings/manager/frm2004ListaGestor.h"
#include "listings/manager/frm2004ListaImport.h"
#include "listings/tests/DesenhoExemplo.h"
#include "listings/tests/GridToolsFixture.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/PrinterList.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/cls2004UserGab.h"
#include "shell/clsMasterLog.h"
#include "tables/InstituicoesSchema.h"
#include "tables/frmTab06Associacao.h"

#include <QDateEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

using namespace mainteste;

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

const int Numero = 20027;
const QString Sql = quotas::Sql();

class GestorListagensFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    ListingsSchema::registerSchema();
    InstituicoesSchema::registerSchema();
    if (!monta({"Listagens", "UserLista", "Associacao"}, frm2004ListaGestor::Classe, frm2004ListaGestor::Regista, {}))
      return;
    registadas << QString::fromLatin1(frmTab06Associacao::Classe);
    frmTab06Associacao::Regista();
    estado = supervisor();
    cls2004UserGab::atual().setCodigo(s("ANA"));
    if (const TableDef *u = SchemaCatalogue::of(DatabaseKind::Main).table(s("Users"))) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *u, &erro)) << erro.toStdString();
    } else {
      exec("CREATE TABLE Users (CodUsr VARCHAR(10), ActivoUsr SMALLINT)");
    }
    exec("INSERT INTO Users (CodUsr, ActivoUsr) VALUES ('ANA', 1), ('RUI', 1), ('EVA', 1), ('ZE', 0)");
    quotas::cria(*ligacao);
    quotas::instalaPrevia(s("ANA"));
  }
  void TearDown() override {
    cls2023ListaVer::servidores() = {};
    CV2004CommonDlg::definirDialogoFicheiro({});
    TabelaFluxo::TearDown();
  }

  int conta(const QString &sql) { return ligacao->scalar(sql).toInt(); }
  int numeroCartao() { return tabela->Codigo()->text().trimmed().toInt(); }
  // The PDF text of the preview the last run opened.
  QString textoDaPrevia() {
    frm2004ArPreview *w = frm2004ListaPreview::UltimaJanela();
    EXPECT_TRUE(w) << "the listing opens in the preview window";
    if (!w)
      return {};
    // The listing's parameter screen comes first: Visualizar runs it.
    QSignalSpy pronto(w->arv(), &ReportPreviewWidget::loadFinished);
    if (auto *ecra = qobject_cast<frm2004ListaModPrev *>(w->paginaFiltro()); ecra && w->mostraFiltro())
      ecra->botaoClick(0);
    if (!w->arv()->isLoaded() && pronto.isEmpty()) {
      EXPECT_TRUE(pronto.wait(30000));
    }
    const QString pdf = pasta.filePath(s("previa.pdf"));
    QString erro;
    EXPECT_TRUE(ReportPdfWriter::write(w->arv()->document(), pdf, &erro)) << erro.toStdString();
    w->close();
    return desenho_exemplo::textoPdf(pdf);
  }
  // The main window active again after a modal window closed (the keys go to its focus).
  void activa() {
    tabela->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
  }
  QListWidgetItem *utilizador(const char *codigo) {
    auto *l = controlo<QListWidget>("ListUsers");
    for (int i = 0; l && i < l->count(); ++i)
      if (l->item(i)->text() == QLatin1String(codigo))
        return l->item(i);
    return nullptr;
  }

  void criaListagemComDireitos(ScriptedDialogs &dialogos);
  void desenhaEGravaAListagem(ScriptedDialogs &dialogos);
  QString correDoGestorParaQuemTemDireito();
  void exportaECorreDaBarraLateral();
  void eliminaEImportaDoFicheiro(ScriptedDialogs &dialogos);
  void exportaEEditaSemDireitosProprios(ScriptedDialogs &dialogos);
  void confirmaGruposEColunasDaBarra();
  void configuraMenuEMapaEmTexto(ScriptedDialogs &dialogos);
  void editaComandoExterno();
  void marcaEspecialELeListaQueFalha(ScriptedDialogs &dialogos);
  void abrePropriedadesSemNumero();
  // The listing renumbered to a free number and back, its rights going with it.
  void renumeraComOsDireitos();
  QTemporaryDir pasta;
};

} // namespace

void GestorListagensFluxo::criaListagemComDireitos(ScriptedDialogs &dialogos) {
  // A new listing under a typed number (six digits at most); its author line
  // is the company's name, its author the user's.
  ClsAppContexto::atual().setEmpresaNome(s("Associação Recreativa do Bairro"));
  cls2004UserGab::atual().setnome(s("Rui Gestor"));
  carrega("NOVO");
  EXPECT_EQ(tabela->Codigo()->maxLength(), 6);
  escreveCaixa(tabela->Codigo(), QString::number(Numero));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  EXPECT_EQ(tabela->TextoOperacao(), s("Inserir Ficha")) << "mode 6 keeps the text of the mode before it";
  EXPECT_TRUE(tabela->Botao(0)->isEnabled());
  EXPECT_FALSE(tabela->Botao(2)->isEnabled());
  // Texts with accents are put in as typed (the test's key simulation knows ASCII only).
  controlo<QLineEdit>("EcrTxt_0")->setText(s("Quotas da associação"));
  controlo<QLineEdit>("EcrTxt_4")->setText(s("Associações"));
  controlo<QComboBox>("Ecrlist_2")->setCurrentIndex(1);
  controlo<QCheckBox>("EcrFlag_1")->setChecked(false);
  // The active users are offered: the inactive one is not.
  ASSERT_TRUE(utilizador("ANA") && utilizador("RUI") && utilizador("EVA"));
  EXPECT_EQ(utilizador("ZE"), nullptr);
  utilizador("ANA")->setCheckState(Qt::Checked);
  utilizador("RUI")->setCheckState(Qt::Checked);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.shown().isEmpty() ? "" : dialogos.shown().last().text.toStdString());
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM UserLista WHERE NumListagem = %1").arg(Numero)), 2);
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM UserLista WHERE NumListagem = %1 AND Registo = '' AND ControloUser IS NULL "
                    "AND ControloData IS NULL")
                      .arg(Numero)),
            2)
      << "a rights row is its number, code and record kind";
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM InfoBase WHERE LocalST = 14 AND IdRefST = %1").arg(Numero)), 1)
      << "the save in the audit trail";
  cls2004ListaProp nova;
  nova.LoadDadosListagem(frm2004ListaGestor::Definicao(*tabela));
  EXPECT_EQ(std::pair(nova.AutorCopyright(), nova.AutorNome()),
            std::pair(s("Associação Recreativa do Bairro"), s("Rui Gestor")));
}

void GestorListagensFluxo::desenhaEGravaAListagem(ScriptedDialogs &dialogos) {
  // The page design, given through the design store, opened in the page designer; there the SQL is
  // written and test-run in the SQL editor (a statement that would delete rows leaves them), and saved.
  const auto exemplo = DefinitionContainer::fromBlock(desenho_exemplo::definicao(
      Numero, s("Quotas da associação"), Sql, {s("Ano"), s("Tipo"), s("Socio"), s("Valor"), s("Codigo")}));
  ASSERT_TRUE(exemplo);
  // The date changed on the card just before goes to the designer and comes back with the design.
  const QDate dia(2026, 3, 15);
  controlo<QDateEdit>("EcrData_0")->setDate(dia);
  {
    DefinitionContainer &d = frm2004ListaGestor::Definicao(*tabela);
    for (const auto &e : exemplo->entries())
      d.addEntry(e.key).texts = e.texts;
    for (const auto &st : exemplo->styles())
      d.addStyle(st.key) = st;
  }
  // The designer tests the listing's SQL as it opens: there is none yet, and it says so.
  dialogos.answerError(false, s("FALHA NO EXECUÇÃO DO COMANDO SQL"));
  DesenhoListagem desenhado;
  fluxo::modal([&] { controlo<QPushButton>("btEditar")->click(); },
               [&](QWidget *w) {
                 auto *desenhador = qobject_cast<frm2004ListaEditNew *>(w);
                 ASSERT_TRUE(desenhador);
                 EXPECT_TRUE(desenhador->DesenhoCarregado());
                 {
                   cls2004ListaProp entregue;
                   entregue.LoadDadosListagem(frm2004ListaEditNew::Partilhado());
                   EXPECT_EQ(std::pair(entregue.DATA(), entregue.Numero()), std::pair(dia, Numero))
                       << "the card's date and number go to the designer with the listing";
                 }
                 fluxo::modal([&] { fluxo::controlo<QPushButton>(desenhador, s("cmdSQL"))->click(); },
                              [&](QWidget *w2) {
                                auto *ed = qobject_cast<frm2004ListaEscSQL *>(w2);
                                ASSERT_TRUE(ed);
                                EXPECT_FALSE(ed->BloqueioVisivel());
                                fluxo::controlo<QPlainTextEdit>(ed, s("TxtCmd"))->setPlainText(Sql);
                                fluxo::controlo<QPushButton>(ed, s("btVaiSQL"))->click();
                                fluxo::controlo<QPlainTextEdit>(ed, s("TxtSQL"))->setPlainText(s("DELETE FROM Quotas"));
                                fluxo::controlo<QPushButton>(ed, s("btSel"))->click();
                                fluxo::controlo<QPlainTextEdit>(ed, s("TxtSQL"))
                                    ->setPlainText(s("SELECT Socio FROM Quotas ORDER BY Socio"));
                                fluxo::controlo<QPushButton>(ed, s("btSel"))->click();
                                EXPECT_EQ(fluxo::controlo<QTableWidget>(ed, s("GridEX1"))->rowCount(), 4);
                                fluxo::controlo<QPushButton>(ed, s("OKButton"))->click();
                              });
                 EXPECT_EQ(desenhador->ComandoSQL(), Sql);
                 desenhado = desenhador->Modelo().Desenho(false);
                 // The listing's subject and version changed in the designer come back to the card.
                 fluxo::controlo<QLineEdit>(desenhador, s("EcrProp_0"))->setText(s("Sócios"));
                 fluxo::controlo<QLineEdit>(desenhador, s("EcrProp_3"))->setText(s("2.00.01"));
                 desenhador->Comando(s("SAVE"))->trigger();
               });
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Quotas")), 4) << "the test run is rolled back";
  EXPECT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_2")->text(), s("Sócios"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_1")->text(), s("2.00.01"));
  EXPECT_EQ(controlo<QDateEdit>("EcrData_0")->date(), dia);
  EXPECT_EQ(ligacao->scalar(s("SELECT DataListagem FROM Listagens WHERE NumListagem = %1").arg(Numero)).toString(),
            s("2026-03-15"));
  EXPECT_EQ(ligacao->scalar(s("SELECT RefListagem FROM Listagens WHERE NumListagem = %1").arg(Numero)).toString(),
            s("Sócios"));
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM InfoBase WHERE LocalST = 14 AND IdRefST = %1").arg(Numero)), 2)
      << "one audit record for the designer's save, none more";
  cls2004ListaProp guardada;
  {
    auto def = DefinitionContainer::fromBlock(
        ligacao->scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = %1").arg(Numero)).toByteArray());
    ASSERT_TRUE(def);
    guardada.LoadDadosListagem(*def);
    EXPECT_EQ(guardada.cmdSQL(), Sql);
    EXPECT_EQ(guardada.Titulo(), s("Quotas da associação"));
    EXPECT_EQ(guardada.Numero(), Numero);
    EXPECT_EQ(guardada.Referente(), s("Sócios"));
    EXPECT_EQ(guardada.Versao(), s("2.00.01"));
    EXPECT_EQ(guardada.TipoListagem(), 1);
    EXPECT_EQ(guardada.DATA(), dia);
    EXPECT_EQ(DesenhoListagem::le(*def), desenhado) << "the design the designer saved";
    EXPECT_EQ(DesenhoListagem::le(*def).objectos.size(), DesenhoListagem::le(*exemplo).objectos.size());
  }
}

QString GestorListagensFluxo::correDoGestorParaQuemTemDireito() {
  // Run from the manager (no association chosen: every row).
  barra("VERLISTAGEM");
  const QString antes = textoDaPrevia();
  EXPECT_TRUE(antes.contains(s("Quotas da associação"))) << antes.toStdString();
  EXPECT_TRUE(antes.contains(s("Total geral"))) << antes.toStdString();

  // Granted to RUI and not to EVA.
  for (const auto &[quem, pode] : {std::pair{"RUI", true}, std::pair{"EVA", false}}) {
    ContextoListagem ctx;
    ctx.utilizador = s(quem);
    ctx.ligacaoAno = sessao.LigacaoAno;
    cls2023ListaVer entrada(ctx);
    bool servida = false;
    entrada.Servidores_().pagina = [&](PedidoServico &, QString &) { return servida = true; };
    Cls2004ListaParSql *p = nullptr;
    EXPECT_EQ(entrada.MostrarListagem(nullptr, Numero, p, false, ligacao.get()), pode) << quem;
    EXPECT_EQ(servida, pode) << quem;
  }
  return antes;
}

void GestorListagensFluxo::exportaECorreDaBarraLateral() {
  // Exported as a single-listing file.
  const QString ficheiro = pasta.filePath(s("L20027"));
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = ficheiro + s(".CFS");
    return true;
  });
  barra("SAVEMAPA", "FICHA");
  ASSERT_TRUE(QFile::exists(ficheiro + GestorListagens::ExtensaoListagem));

  // From a window's side bar: the listing runs handed no parameters, so its
  // condition on the association takes none and no association's rows show.
  abreDoMenu("mnuOpTabInst", 0, "Associações Patronais");
  mostra(s("A01"));
  barra("VISUALIZAR");
  const QString lateral = textoDaPrevia();
  EXPECT_TRUE(lateral.contains(s("Quotas da associação"))) << lateral.toStdString();
  EXPECT_FALSE(lateral.contains(s("Eva")));
  EXPECT_FALSE(lateral.contains(s("Fora")));
}

void GestorListagensFluxo::eliminaEImportaDoFicheiro(ScriptedDialogs &dialogos) {
  // Deleted: its rights rows are not touched.
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  mostra(QString::number(Numero));
  dialogos.answer(true);
  carrega("ELIMINAR");
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens WHERE NumListagem = %1").arg(Numero)), 0);
  EXPECT_EQ(GestorListagens::Autorizados(*ligacao, Numero), (QStringList{s("ANA"), s("RUI")}));

  // Imported from the file as a new listing, for every user (the file's rights
  // are not taken); the list is not read again.
  const int linhas = tabela->Grelha()->rowCount();
  dialogos.clear();
  dialogos.acknowledge(s("RESUMO DE IMPORTAÇÃO"));
  fluxo::modal([&] { barra("NEWMAPA", "FICHA"); },
               [&](QWidget *w) {
                 auto *imp = qobject_cast<frm2004ListaImport *>(w);
                 ASSERT_TRUE(imp);
                 imp->MostraPasta(pasta.path());
                 auto *lista = fluxo::controlo<QListWidget>(imp, s("EcrFile"));
                 ASSERT_EQ(lista->count(), 1);
                 imp->MostraFicheiro(0);
                 EXPECT_EQ(imp->Estado(), s("Listagem é válida pode importar."));
                 lista->item(0)->setSelected(true);
                 fluxo::controlo<QCheckBox>(imp, s("chkConf"))->setChecked(false);
                 fluxo::controlo<QPushButton>(imp, s("OKButton"))->click();
                 fluxo::controlo<QPushButton>(imp, s("CancelButton"))->click();
               });
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_TRUE(dialogos.messages().last().text.endsWith(s("Listagens Importadas..........:1")))
      << dialogos.messages().last().text.toStdString();
  EXPECT_EQ(conta(s("SELECT TodosListagem FROM Listagens WHERE NumListagem = %1").arg(Numero)), 1);
  EXPECT_EQ(tabela->Grelha()->rowCount(), linhas);
}

void GestorListagensFluxo::abrePropriedadesSemNumero() {
  // "Prop. Avançadas" opens on a card that has no number yet; "Fechar" there changes nothing.
  escreveCaixa(tabela->Codigo(), s("0"));
  saiCaixa();
  QString aberto;
  bool feito = false;
  QTimer::singleShot(0, [&] {
    if (QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2000)) {
      QWidget *m = QApplication::activeModalWidget();
      aberto = m->objectName();
      if (auto *fechar = m->findChild<QPushButton *>(s("btFechar")))
        fechar->click();
      else
        m->close();
    }
    feito = true;
  });
  controlo<QPushButton>("btPropAvancadas")->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return feito; }, 5000));
  EXPECT_EQ(aberto, s("frm2004ListaValidar"));
  EXPECT_FALSE(tabela->DadosAlterados());
  activa();
}

TEST_P(GestorListagensFluxo, ASupervisorKeepsAListingFromCreationToImport) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  EXPECT_EQ(tabela->windowTitle(), s("Gestão de Listagens"));

  ASSERT_NO_FATAL_FAILURE(criaListagemComDireitos(dialogos));

  ASSERT_NO_FATAL_FAILURE(desenhaEGravaAListagem(dialogos));

  const QString antes = correDoGestorParaQuemTemDireito();

  ASSERT_NO_FATAL_FAILURE(exportaECorreDaBarraLateral());

  ASSERT_NO_FATAL_FAILURE(eliminaEImportaDoFicheiro(dialogos));

  // Run again from the list, read again (REFRESCAR) since the import: the same listing.
  activa();
  if (tabela->FichaVisivel())
    carrega("LISTAR");
  carrega("REFRESCAR");
  LayoutGrid *lista = tabela->Grelha();
  lista->setCurrentRow(lista->findRow(s("NumListagem"), [](const QVariant &v) { return v.toInt() == Numero; }));
  barra("VERLISTAGEM");
  EXPECT_EQ(textoDaPrevia(), antes);
}

void GestorListagensFluxo::renumeraComOsDireitos() {
  // Renumbered to a free number: the same row under it, its rights with it, none left under the old one.
  ASSERT_TRUE(ligacao->exec(s("UPDATE Listagens SET TodosListagem = 0 WHERE NumListagem = %1").arg(Numero)));
  ASSERT_TRUE(
      ligacao->exec(s("INSERT INTO UserLista (NumListagem, CodUser, Registo) VALUES (%1, 'RUI', '')").arg(Numero)));
  mostra(QString::number(Numero));
  const int listagens = conta(s("SELECT COUNT(*) FROM Listagens"));
  tabela->ClickCodigo();
  escreveCaixa(tabela->Codigo(), s("40"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens")), listagens);
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens WHERE NumListagem = 40 AND DescListagem = 'Quotas'")), 1);
  EXPECT_EQ(GestorListagens::Autorizados(*ligacao, 40), QStringList{s("RUI")});
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM UserLista WHERE NumListagem = %1").arg(Numero)), 0);
  tabela->ClickCodigo();
  escreveCaixa(tabela->Codigo(), QString::number(Numero));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  ASSERT_TRUE(ligacao->exec(s("UPDATE Listagens SET TodosListagem = 1 WHERE NumListagem = %1").arg(Numero)));
}

TEST_P(GestorListagensFluxo, ANewCardInheritsNothingAndWritesAreChecked) {
  ScriptedDialogs dialogos;
  // A stored listing with its SQL, a password and a page design.
  {
    const auto d = DefinitionContainer::fromBlock(desenho_exemplo::definicao(
        Numero, s("Quotas da associação"), Sql, {s("Ano"), s("Tipo"), s("Socio"), s("Valor"), s("Codigo")}));
    ASSERT_TRUE(d);
    DefinitionContainer def = *d;
    cls2004ListaProp p;
    p.LoadDadosListagem(def);
    p.setSenha(s("segredo"));
    p.SaveDadosListagem(def, s("Listagens"));
    ASSERT_TRUE(ligacao->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, "
                                "ConfListagem) VALUES (?, 'Quotas', 1, 1, ?)"),
                              {Numero, def.toBlock()}));
  }
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  mostra(QString::number(Numero));
  ASSERT_FALSE(frm2004ListaGestor::Definicao(*tabela).entries().isEmpty());

  // A number already used, typed as the listing's new number, the listing's
  // own among them: refused, nothing changed.
  ASSERT_TRUE(ligacao->exec(s("INSERT INTO Listagens (NumListagem, DescListagem) VALUES (30, 'Outra')")));
  for (const QString &usado : {s("30"), QString::number(Numero)}) {
    SCOPED_TRACE(usado.toStdString());
    dialogos.acknowledge(s("Novo código ja está afecto a outro registo."));
    tabela->ClickCodigo();
    escreveCaixa(tabela->Codigo(), usado);
    saiCaixa();
    EXPECT_EQ(dialogos.pending(), 0);
    carrega("ANULAR");
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens WHERE NumListagem = %1").arg(Numero)), 1);
    mostra(QString::number(Numero));
  }

  ASSERT_NO_FATAL_FAILURE(renumeraComOsDireitos());

  // A new card after it: no design, no SQL, no password of the listing shown before.
  mostra(QString::number(Numero));
  carrega("NOVO");
  ASSERT_NO_FATAL_FAILURE(abrePropriedadesSemNumero());
  escreveCaixa(tabela->Codigo(), s("31"));
  saiCaixa();
  controlo<QLineEdit>("EcrTxt_0")->setText(s("Nova"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  auto def = DefinitionContainer::fromBlock(
      ligacao->scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = 31")).toByteArray());
  ASSERT_TRUE(def);
  cls2004ListaProp nova;
  nova.LoadDadosListagem(*def);
  EXPECT_TRUE(def->entries().isEmpty());
  EXPECT_TRUE(nova.cmdSQL().isEmpty());
  EXPECT_FALSE(nova.TemSenha());
  EXPECT_EQ(nova.Numero(), 31);
  EXPECT_EQ(nova.Titulo(), s("Nova"));

  // A data list's SQL that fails: told on closing the editor as far as it was prepared; the text kept.
  const QString falha = s("#[UPDATE Listagens SET DescListagem = DescListagem WHERE 1 = 0 ]# "
                          "SELEC x FROM nada WHERE [!T!x:=:x{P:1}]");
  dialogos.answerError(false, s("SELEC x FROM nada WHERE x = ''\rFALHA NO EXECUÇÃO DO COMANDO SQL"));
  fluxo::modal([&] { controlo<QPushButton>("btEditar")->click(); },
               [&](QWidget *w) {
                 auto *ed = qobject_cast<frm2004ListaEscSQL *>(w);
                 ASSERT_TRUE(ed);
                 fluxo::controlo<QPlainTextEdit>(ed, s("TxtCmd"))->setPlainText(falha);
                 fluxo::controlo<QPushButton>(ed, s("OKButton"))->click();
               });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(dialogos.errors().last().text.contains(s("#["))) << "the command block cut off";
  {
    auto d = DefinitionContainer::fromBlock(
        ligacao->scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = 31")).toByteArray());
    ASSERT_TRUE(d);
    cls2004ListaProp p;
    p.LoadDadosListagem(*d);
    EXPECT_EQ(p.cmdSQL(), falha);
  }
  activa();

  // The advanced properties: kept on the card, stored with its save.
  fluxo::modal([&] { controlo<QPushButton>("btPropAvancadas")->click(); },
               [&](QWidget *w) {
                 ASSERT_EQ(w->objectName(), s("frm2004ListaValidar"));
                 fluxo::controlo<QLineEdit>(w, s("EcrTxt_1"))->setText(s("Ana Autora"));
                 fluxo::controlo<QPushButton>(w, s("btOk"))->click();
               });
  EXPECT_TRUE(tabela->DadosAlterados());
  carrega("GRAVAR");
  {
    auto d = DefinitionContainer::fromBlock(
        ligacao->scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = 31")).toByteArray());
    ASSERT_TRUE(d);
    cls2004ListaProp p;
    p.LoadDadosListagem(*d);
    EXPECT_EQ(p.AutorNome(), s("Ana Autora"));
  }

  // A clerk without the manager's right: the delete is refused where it runs.
  estado = mainteste::utilizador(QSet<int>{});
  activa();
  mostra(QString::number(Numero));
  dialogos.acknowledge(RecordStore::TextoSemDireito());
  carrega("ELIMINAR");
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens WHERE NumListagem = %1").arg(Numero)), 1);
  EXPECT_EQ(dialogos.pending(), 0);
  exportaEEditaSemDireitosProprios(dialogos);
}

// The export and the edit ask no right of their own: the manager's menu entry
// asked its right, and no Part makes editing a supervisor's.
void GestorListagensFluxo::exportaEEditaSemDireitosProprios(ScriptedDialogs &dialogos) {
  // The export asks no right of its own: the manager's menu entry asked it.
  const QString ficheiro = pasta.filePath(s("L_sem_direito"));
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = ficheiro + s(".CFS");
    return true;
  });
  const qsizetype vistos = dialogos.shown().size();
  barra("SAVEMAPA", "FICHA");
  CV2004CommonDlg::definirDialogoFicheiro({});
  EXPECT_TRUE(QFile::exists(ficheiro + GestorListagens::ExtensaoListagem));
  EXPECT_EQ(dialogos.shown().size(), vistos) << "nothing refused";

  // One who has the manager's right and is no supervisor edits the listing: its editor opens.
  estado = mainteste::utilizador(QSet<int>{GestorListagens::DireitoGestao});
  activa();
  mostra(QString::number(Numero));
  dialogos.clear();
  bool abriu = false;
  int linhasDoTeste = -1;
  fluxo::modal([&] { controlo<QPushButton>("btEditar")->click(); },
               [&](QWidget *w) {
                 auto *desenhador = qobject_cast<frm2004ListaEditNew *>(w);
                 abriu = desenhador != nullptr;
                 if (!desenhador)
                   return;
                 // Its SQL editor's test page runs for him too (the editor left, the
                 // designer tests the listing's SQL again and asks before closing).
                 dialogos.answerError(false, s("FALHA NO EXECUÇÃO DO COMANDO SQL"));
                 dialogos.answer(true, s("Configuração do Mapa não gravada."));
                 fluxo::modal([&] { fluxo::controlo<QPushButton>(desenhador, s("cmdSQL"))->click(); },
                              [&](QWidget *w2) {
                                auto *ed = qobject_cast<frm2004ListaEscSQL *>(w2);
                                ASSERT_TRUE(ed);
                                fluxo::controlo<QPlainTextEdit>(ed, s("TxtSQL"))
                                    ->setPlainText(s("SELECT Socio FROM Quotas ORDER BY Socio"));
                                fluxo::controlo<QPushButton>(ed, s("btSel"))->click();
                                linhasDoTeste = fluxo::controlo<QTableWidget>(ed, s("GridEX1"))->rowCount();
                                ed->reject();
                              });
                 w->close();
               });
  EXPECT_TRUE(abriu) << "the page designer";
  EXPECT_EQ(linhasDoTeste, 4) << "the test run of one who is no supervisor";
  EXPECT_EQ(dialogos.pending(), 0);
  for (const auto &m : dialogos.shown())
    EXPECT_FALSE(m.text.contains(s("supervisor"))) << "nothing refused";
}

TEST_P(GestorListagensFluxo, TheListRunsTheListingOnADoubleClickEnterMovesOnAndTheDeleteIsAudited) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(
      ligacao->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, NomeMenuListagem, TodosListagem, "
                      "TemListagem, ConfListagem) VALUES (?, 'Quotas', 'Associações', 1, 1, ?)"),
                    {Numero, desenho_exemplo::definicao(Numero, s("Quotas"), Sql,
                                                        {s("Ano"), s("Tipo"), s("Socio"), s("Valor"), s("Codigo")})}));
  QList<int> corridas;
  cls2023ListaVer::servidores().pagina = [&](PedidoServico &p, QString &) {
    corridas << p.numero;
    return true;
  };
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  if (tabela->FichaVisivel())
    carrega("LISTAR");
  auto *lista = controlo<LayoutGrid>("GridDados");
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->rowCount(), 1);
  lista->setCurrentRow(0);

  // Enter on the row moves the focus on and runs nothing; a double-click runs its
  // listing, the list staying on show.
  lista->tableView()->setFocus();
  QTest::keyClick(lista->tableView(), Qt::Key_Return);
  EXPECT_TRUE(corridas.isEmpty());
  EXPECT_NE(QApplication::focusWidget(), lista->tableView()) << "the focus moves on";
  EXPECT_FALSE(tabela->FichaVisivel());
  QAbstractItemView *v = lista->tableView();
  QRect celula;
  for (int c = 0; c < v->model()->columnCount() && celula.isEmpty(); ++c)
    celula = v->visualRect(v->model()->index(0, c));
  ASSERT_FALSE(celula.isEmpty());
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, celula.center());
  QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, celula.center());
  EXPECT_EQ(corridas, QList<int>{Numero});
  EXPECT_FALSE(tabela->FichaVisivel());

  // F5 on the list reads it again: a listing written meanwhile shows.
  exec("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem) VALUES (20028, 'Outra', 1)");
  QTest::keyClick(lista->tableView(), Qt::Key_F5);
  EXPECT_EQ(lista->rowCount(), 2);
  // Escape on a card with nothing pending puts the focus on "&Fechar"; on the list it closes nothing yet.
  mostra(s("20028"));
  controlo<QLineEdit>("EcrTxt_0")->setFocus();
  QTest::keyClick(controlo<QLineEdit>("EcrTxt_0"), Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(4));
  EXPECT_TRUE(tabela->isVisible());
  dialogos.answer(true, s("Confirma a Eliminação desta Listagem"));
  carrega("ELIMINAR");
  // The card on another listing while the list's row is deleted.
  exec("INSERT INTO Listagens (NumListagem, DescListagem, NomeMenuListagem, TodosListagem) "
       "VALUES (20029, 'Terceira', 'Outro', 1)");
  mostra(s("20029"));
  carrega("LISTAR");
  carrega("REFRESCAR");
  ASSERT_EQ(lista->rowCount(), 2);
  lista->setCurrentRow(lista->findRow(s("NumListagem"), [](const QVariant &n) { return n.toInt() == Numero; }));

  // Deleted from the list: the audit trail holds the number, name and menu entry of the row deleted,
  // not of the listing the card shows.
  dialogos.answer(true, s("Confirma a Eliminação desta Listagem"));
  carrega("ELIMINAR");
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens WHERE NumListagem = %1").arg(Numero)), 0);
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, s("SELECT EstadoST, DescSt, ObsST FROM InfoBase WHERE LocalST = 14 AND IdRefST = ?"),
                             {Numero}));
  ASSERT_TRUE(q.next()) << "the delete in the audit trail";
  EXPECT_EQ(q.value(0).toInt(), 2);
  EXPECT_EQ(q.value(1).toString().trimmed(), s("Quotas"));
  EXPECT_EQ(q.value(2).toString().trimmed(), s("Associações"));
  EXPECT_FALSE(q.next());
  q.finish();
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM InfoBase WHERE LocalST = 14 AND IdRefST = 20029")), 0);
  // The list's last listing gone: a new card.
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(lista->rowCount(), 1);
  lista->setCurrentRow(0);
  dialogos.answer(true, s("Confirma a Eliminação desta Listagem"));
  carrega("ELIMINAR");
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
}

// A save and its audit record are one transaction: an audit record that
// cannot be written leaves no listing and no rights; the SQL editor's save
// is recorded once, as an edit (3), not as a second save.
TEST_P(GestorListagensFluxo, ASaveAndItsAuditRecordStandOrFallTogether) {
  ScriptedDialogs dialogos;
  exec("CREATE TABLE InfoBase (IdST INTEGER PRIMARY KEY, DataST VARCHAR(10), UserST VARCHAR(10), HoraST VARCHAR(10), "
       "LocalST SMALLINT CHECK (LocalST <> 14), IdRefST INTEGER, DescST VARCHAR(50), EstadoST SMALLINT, "
       "ValorST NUMERIC(19,4), ObsST VARCHAR(250))");
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QString::number(Numero));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  controlo<QLineEdit>("EcrTxt_0")->setText(s("Quotas"));
  controlo<QCheckBox>("EcrFlag_1")->setChecked(false);
  utilizador("RUI")->setCheckState(Qt::Checked);
  dialogos.answerError(false, s("FALHA AO GRAVAR NOVA LISTAGEM"));
  carrega("GRAVAR");
  EXPECT_NE(tabela->Modo(), 3) << "the save is refused";
  EXPECT_EQ(dialogos.pending(), 0) << "and says why";
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens WHERE NumListagem = %1").arg(Numero)), 0);
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM UserLista WHERE NumListagem = %1").arg(Numero)), 0);

  // With the audit table as declared, the card saves what it kept.
  exec("DROP TABLE InfoBase");
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, clsMasterLog::Tabela(), &erro)) << erro.toStdString();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QString registos = s("SELECT COUNT(*) FROM InfoBase WHERE LocalST = 14 AND IdRefST = %1 AND EstadoST = %2");
  EXPECT_EQ(conta(registos.arg(Numero).arg(1)), 1);
  fluxo::modal([&] { controlo<QPushButton>("btEditar")->click(); },
               [&](QWidget *w) {
                 auto *ed = qobject_cast<frm2004ListaEscSQL *>(w);
                 ASSERT_TRUE(ed);
                 fluxo::controlo<QPlainTextEdit>(ed, s("TxtCmd"))->setPlainText(s("SELECT Socio FROM Quotas"));
                 fluxo::controlo<QPushButton>(ed, s("OKButton"))->click();
               });
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(conta(registos.arg(Numero).arg(3)), 1) << "the edit";
  EXPECT_EQ(conta(registos.arg(Numero).arg(1)), 1) << "no second record for its save";
}

void GestorListagensFluxo::confirmaGruposEColunasDaBarra() {
  ButtonBar *b = tabela->Barra();
  const QList<std::pair<const char *, QStringList>> grupos{
      {"FICHA", {s("NEWMAPA"), s("SAVEMAPA")}},
      {"LISTA", {s("GRUPO"), s("ABRIR"), s("FECHAR"), s("VERLISTAGEM"), s("APLICAR")}},
      {"IMPORTAR", {s("PACK1"), s("PACK2")}}};
  QStringList legendas;
  for (const auto &[grupo, chaves] : grupos) {
    const ButtonBarGroup *g = b->group(s(grupo));
    ASSERT_NE(g, nullptr) << grupo;
    legendas << g->caption;
    for (const QString &c : chaves)
      EXPECT_NE(b->item(s(grupo), c), nullptr) << grupo << " " << c.toStdString();
  }
  EXPECT_EQ(legendas, (QStringList{s("Ficha"), s("Consulta"), s("Importar/Exportar")}));
  // The toolbar's keys in their order, each with its tip.
  QStringList teclas;
  for (const QAction *a : tabela->BarraTeclas()->actions())
    if (!a->isSeparator())
      teclas << a->objectName() + QLatin1Char('=') + a->toolTip();
  EXPECT_EQ(teclas.join(QLatin1Char('|')).toStdString(),
            s("GRAVAR=Gravar|ANULAR=Anular|NOVO=Novo|ELIMINAR=Eliminar|FICHA=Ficha|LISTAR=Lista|"
              "REFRESCAR=Refrescar|COLUNAS=Colunas|AGRUPAR=Grupos Sim/Não|PROCURAR=Procurar|FILTRAR=Filtrar|"
              "ORDENAR=Ordenar|PREVIEW=Pré-Visualizar Impressão|IMPRIMIR=Imprimir|COMBO=|LAYOUT=Guardar Vista|"
              "MOVETOP=Primeiro|MOVEPREV=Anterior|MOVENEXT=Seguinte|MOVEBOTTOM=Último|HELP=Ajuda|SAIR=Fechar")
                .toStdString());
  // The list's columns in their order, the SQL hidden.
  LayoutGrid *g = tabela->Grelha();
  QStringList colunas;
  for (int p = 0; p < g->columnCount(); ++p)
    if (const int i = g->columnAtPosition(p); i >= 0)
      colunas << g->columns().at(i).key + QLatin1Char(':') + g->columns().at(i).caption;
  EXPECT_EQ(colunas.join(QLatin1Char(' ')),
            s("NumListagem:Nº DescListagem:Listagem MenuListagem:No Menu NomeMenuListagem:Nome do Menu "
              "RefListagem:Assunto SubRefListagem:Sub-Assunto SQLListagem:SQL TemListagem:Mapa PermiListagem:Versão "
              "AlertaListagem:Alerta"));
  EXPECT_FALSE(g->column(s("SQLListagem")).visible);
  // "Mapa" is a check box column, as "Alerta" is.
  for (const char *k : {"TemListagem", "AlertaListagem"}) {
    EXPECT_EQ(g->column(s(k)).valueType, GridValueType::Boolean) << k;
    EXPECT_TRUE(g->column(s(k)).valueList.isEmpty()) << k;
  }
  EXPECT_EQ(b->item(s("LISTA"), s("PACK1")), nullptr);
  EXPECT_EQ(b->item(s("FICHA"), s("SAVEMAPA"))->tip, s("Exportar para Ficheiro a Listagem"));
  EXPECT_EQ(b->item(s("LISTA"), s("APLICAR"))->caption, s("Configurar Menu"));
}

void GestorListagensFluxo::configuraMenuEMapaEmTexto(ScriptedDialogs &dialogos) {
  // A listing given a menu entry after the main window was made: in its menu once configured.
  ASSERT_TRUE(ligacao->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, MenuListagem, NomeMenuListagem, "
                              "TodosListagem, TemListagem) VALUES (?, 'Texto', 0, 'Mapa em texto', 1, 3)"),
                            {Numero}));
  const auto noMenu = [&] {
    for (const QAction *a : tabela->window()->findChildren<QAction *>())
      if (a->text() == s("Mapa em texto"))
        return true;
    return false;
  };
  EXPECT_FALSE(noMenu());
  dialogos.acknowledge(s("Reconfiguração de Menu Principal Concluída"));
  barra("APLICAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(noMenu());

  // "Editar/Configurar" on a text-mode map: where to put its file, and no editor.
  mostra(QString::number(Numero));
  dialogos.acknowledge(s("Colocar Ficheiro [M0020027.txt] na pasta da aplicação."));
  QTimer guarda; // an editor opened in its place is closed rather than left waiting
  guarda.setSingleShot(true);
  QObject::connect(&guarda, &QTimer::timeout, [] {
    if (QWidget *m = QApplication::activeModalWidget())
      m->close();
  });
  guarda.start(2000);
  controlo<QPushButton>("btEditar")->click();
  guarda.stop();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(tabela->DadosAlterados());
}

void GestorListagensFluxo::editaComandoExterno() {
  // An external command: its editor's OK leaves the card changed, stored only by "&Gravar";
  // the advanced properties closed with "Fechar" change nothing.
  const auto guardado = [&] {
    auto d = DefinitionContainer::fromBlock(
        ligacao->scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = %1").arg(Numero)).toByteArray());
    cls2004ListaProp p;
    if (d)
      p.LoadDadosListagem(*d);
    return p.cmdSQL();
  };
  const QString antes = guardado();
  controlo<QComboBox>("Ecrlist_2")->setCurrentIndex(2);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  fluxo::modal([&] { controlo<QPushButton>("btPropAvancadas")->click(); },
               [&](QWidget *w) { fluxo::controlo<QPushButton>(w, s("btFechar"))->click(); });
  EXPECT_FALSE(tabela->DadosAlterados());
  fluxo::modal([&] { controlo<QPushButton>("btEditar")->click(); },
               [&](QWidget *w) {
                 ASSERT_EQ(w->objectName(), s("frm2004ListaCmd"));
                 fluxo::controlo<QPlainTextEdit>(w, s("TxtCmd"))->setPlainText(s("exporta.exe {USER}"));
                 fluxo::controlo<QPushButton>(w, s("OKButton"))->click();
               });
  EXPECT_TRUE(tabela->DadosAlterados());
  EXPECT_TRUE(tabela->Botao(0)->isEnabled());
  EXPECT_EQ(guardado(), antes);
  carrega("GRAVAR");
  EXPECT_EQ(guardado(), s("exporta.exe {USER}"));
  controlo<QComboBox>("Ecrlist_2")->setCurrentIndex(3);
  carrega("GRAVAR");
}

void GestorListagensFluxo::marcaEspecialELeListaQueFalha(ScriptedDialogs &dialogos) {
  // "Listagem Especial": the card is changed; undone, the box is clear again.
  auto *especial = controlo<QCheckBox>("EcrFlag_0");
  ASSERT_TRUE(especial);
  EXPECT_EQ(especial->text(), s("Listagem Especial"));
  especial->setChecked(true);
  EXPECT_TRUE(tabela->DadosAlterados());
  carrega("ANULAR");
  EXPECT_FALSE(especial->isChecked());
  EXPECT_FALSE(tabela->DadosAlterados());

  // The listings table gone: the list read fails and says so (tried again until the user ends).
  carrega("LISTAR");
  exec("ALTER TABLE Listagens RENAME TO ListagensFora");
  dialogos.answerError(false, s("FALHA AO CONSTRUIR A LISTA DE CAMPOS"));
  dialogos.answerError(true, s("FALHA AO CONSTRUIR A LISTA DE CAMPOS"));
  carrega("REFRESCAR");
  int erros = 0;
  for (const auto &d : dialogos.shown())
    if (d.what == ScriptedDialogs::Shown::Error) {
      ++erros;
      EXPECT_EQ(d.text, s("FALHA AO CONSTRUIR A LISTA DE CAMPOS"));
    }
  EXPECT_GE(erros, 1);
  dialogos.clear();
  exec("ALTER TABLE ListagensFora RENAME TO Listagens");
  carrega("REFRESCAR");
  EXPECT_EQ(tabela->Grelha()->rowCount(), 1);
}

// The side bar's groups and their commands; "Configurar Menu" reads the main
// window's listings again; a text-mode map is only a file to place; the
// special box marks the card and is kept nowhere; a list that cannot be read
// is told and read again until the user ends.
TEST_P(GestorListagensFluxo, TheSideBarTheTextModeMapAndAListThatCannotBeRead) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  ASSERT_NO_FATAL_FAILURE(confirmaGruposEColunasDaBarra());

  ASSERT_NO_FATAL_FAILURE(configuraMenuEMapaEmTexto(dialogos));

  ASSERT_NO_FATAL_FAILURE(editaComandoExterno());

  ASSERT_NO_FATAL_FAILURE(marcaEspecialELeListaQueFalha(dialogos));
}

// The save writes the card's columns with the working date and the user, and
// the printer only for a new listing or when "Alterar Impressora por defeito"
// is ticked; a stored printer is found whatever its case, one no longer
// installed shows the default entry.
TEST_P(GestorListagensFluxo, TheSaveWritesThePrinterOnlyWhenAskedAndStampsTheDay) {
  ScriptedDialogs dialogos;
  PrinterList::setFixed({s("HP Sala"), s("Epson")}, s("HP Sala"));
  exec("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, ImpressoraListagem, "
       "PermiListagem, Registo) VALUES (50, 'Quotas', 1, 0, 'hp sala', 'x', '2001-01-01'), "
       "(52, 'Antiga', 1, 0, 'Retirada', '', '2001-01-01')");
  exec("UPDATE Listagens SET MenuListagem = 2 WHERE NumListagem = 52");
  {
    cls2004ListaProp p;
    p.setNumero(52);
    p.setVersao(s("3.02.01"));
    p.setDATA(QDate(2024, 5, 17));
    DefinitionContainer def;
    p.SaveDadosListagem(def, s("Listagens"));
    ASSERT_TRUE(ligacao->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 52"), {def.toBlock()}));
  }
  exec("UPDATE Listagens SET MenuListagem = NULL WHERE NumListagem = 50");
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  // The menu column shows the menu group's caption for its stored position, "N/D" for none.
  ASSERT_EQ(tabela->Grelha()->rowCount(), 2);
  EXPECT_EQ(tabela->Grelha()->text(0, s("MenuListagem")), s("N/D"));
  EXPECT_EQ(tabela->Grelha()->text(1, s("MenuListagem")), controlo<QComboBox>("EcrMenu")->itemText(2));
  auto *impressora = controlo<QComboBox>("ListPrinter");
  auto *alterar = controlo<QCheckBox>("chkImp");
  mostra(s("52"));
  EXPECT_EQ(impressora->currentIndex(), 0) << "a printer no longer installed";
  // Blank version and date columns: the card shows the property record's.
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_1")->text(), s("3.02.01"));
  EXPECT_EQ(controlo<QDateEdit>("EcrData_0")->date(), QDate(2024, 5, 17));
  EXPECT_FALSE(tabela->DadosAlterados());
  mostra(s("50"));
  EXPECT_EQ(impressora->currentText(), s("HP Sala"));
  alterar->setChecked(true);
  EXPECT_FALSE(tabela->DadosAlterados()) << "the box alone marks nothing";
  alterar->setChecked(false);
  impressora->setCurrentIndex(2);
  EXPECT_TRUE(tabela->DadosAlterados()) << "choosing a printer does";
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QString dia = ContextoSessao::Registo().dataTrabalho.toString(s("yyyy-MM-dd"));
  QSqlQuery q;
  const auto linha = [&](int n) {
    EXPECT_TRUE(ligacao->query(q,
                               s("SELECT ImpressoraListagem, PermiListagem, Registo, ControloData, ControloUser "
                                 "FROM Listagens WHERE NumListagem = ?"),
                               {n}));
    EXPECT_TRUE(q.next());
    QStringList r;
    for (int i = 0; i < 5; ++i)
      r << q.value(i).toString().trimmed();
    q.finish();
    return r.join(QLatin1Char('|'));
  };
  EXPECT_EQ(linha(50), s("hp sala||%1|%1|ANA").arg(dia));
  alterar->setChecked(true);
  impressora->setCurrentIndex(2);
  carrega("GRAVAR");
  EXPECT_EQ(linha(50), s("Epson||%1|%1|ANA").arg(dia));
  // A new listing on the default entry: an empty printer.
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), s("51"));
  saiCaixa();
  controlo<QLineEdit>("EcrTxt_0")->setText(s("Nova"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(linha(51), s("||%1|%1|ANA").arg(dia));
  PrinterList::reset();
}

// A cleared card leaves the alert fields open though the tick is off, until
// the tick is clicked; a listing shown brings them in line with its tick.
// The printed list carries its own titles and numbers its pages "Pag. n/m".
TEST_P(GestorListagensFluxo, ThePrintedListNumbersItsPagesInItsOwnFooter) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, Registo) "
       "VALUES (50, 'Quotas', 1, 0, '2001-01-01')");
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  ImpressaoPrevia previa;
  carrega("PREVIEW");
  const QStringList &impresso = previa.textos;
  const QString tudo = impresso.join(u'|');
  EXPECT_TRUE(impresso.contains(s("Pag. 1/1"))) << tudo.toStdString();
  EXPECT_FALSE(tudo.contains(s("Pág."))) << tudo.toStdString();
  EXPECT_TRUE(tudo.contains(s("ESPECIAIS"))) << tudo.toStdString();
}

// Deleted from the card: the row above takes its place (the second when it
// was the first); the last one gone leaves a new card.
TEST_P(GestorListagensFluxo, ADeleteOnTheCardShowsTheNeighbourAndTheLastLeavesANewCard) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem) VALUES (20, 'Vinte', 1), (21, 'Vinte e um', "
       "1), (22, 'Vinte e dois', 1)");
  abreDoMenu("mnuCFGGeral", 6, "L&istagens Personalizadas");
  // On the card Page Down is the focused field's; the toolbar's MOVE keys show the next listing.
  mostra(s("20"));
  QTest::keyClick(controlo<QLineEdit>("EcrTxt_0"), Qt::Key_PageDown);
  EXPECT_EQ(numeroCartao(), 20);
  carrega("MOVENEXT");
  EXPECT_EQ(numeroCartao(), 21);
  // Leaving an edited card asks OK or Cancel under a stop; Cancel keeps the card and its edit.
  controlo<QLineEdit>("EcrTxt_0")->setText(s("Editada"));
  dialogos.answer(false, s("Alterações de dados não estão gravadas. \rConfirma a saída ?"));
  tabela->close();
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().kind, CV2004RotinasBase::PerguntaOkCancelar);
  EXPECT_TRUE(tabela->isVisible());
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), s("Editada"));
  carrega("ANULAR");
  for (const auto &[mostrada, seguinte] : {std::pair{"21", "20"}, std::pair{"20", "22"}}) {
    mostra(s(mostrada));
    dialogos.answer(true, s("Confirma a Eliminação desta Listagem"));
    carrega("ELIMINAR");
    EXPECT_EQ(tabela->Codigo()->text().trimmed(), s(seguinte)) << mostrada;
    EXPECT_EQ(tabela->Modo(), 3) << mostrada;
  }
  dialogos.answer(true, s("Confirma a Eliminação desta Listagem"));
  carrega("ELIMINAR");
  EXPECT_EQ(conta(s("SELECT COUNT(*) FROM Listagens")), 0);
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(numeroCartao(), 0);
  // "Visualizar Listagem" on the empty list asks the viewer for listing 0 and adds nothing to it.
  const qsizetype vistas = dialogos.shown().size();
  int pedida = -1;
  cls2023ListaVer::servidores().grelha = [&](PedidoServico &p, QString &) { return (pedida = p.numero) == 0; };
  barra("VERLISTAGEM");
  exec("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem) VALUES (0, 'Zero', 1, 0)");
  barra("VERLISTAGEM");
  EXPECT_EQ(std::pair(pedida, dialogos.shown().size()), std::pair(0, vistas));
}

QV_INSTANTIATE_DB_TEST(GestorListagensFluxo);
