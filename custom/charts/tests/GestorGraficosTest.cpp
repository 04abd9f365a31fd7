// The charts as the office uses them, on both engines: a supervisor makes a
// bar chart of gross pay by section with a period parameter and a pie of the
// slips by contract in the manager, grants the first to one user by ticking
// him in the card's user list and places it on the employees' side bar; that user opens it
// from the bar, answers the period, sees the sums of the slips and prints it
// to PDF; another user is refused; the supervisor restyles it in the viewer's
// edit mode and the card takes that look over, which the user then finds;
// both charts go out as files, are deleted and come back the same.
#include "GestorGraficos.h"

#include <QDateEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using namespace gestorgraficos;

namespace gestorgraficos {

// The bar chart of gross pay by section, granted to ANA and SUP, and the pie of the slips by contract for all.
void GestorGraficos::criaOsDoisGraficos() {
  abreGestor();
  novo("101", "Bruto por secção", 0, "Bruto por secção",
       "SELECT Seccao, SUM(Bruto) AS Bruto FROM RecibosGraf WHERE [!N!NumPeriodo:=:Período{1}] GROUP BY Seccao "
       "ORDER BY Seccao",
       {s("ANA"), s("SUP")}, false);
  novo("102", "Contratos", 1, "Contratos",
       "SELECT Contrato, COUNT(*) AS N FROM RecibosGraf GROUP BY Contrato ORDER BY Contrato", {}, true);
  EXPECT_EQ(dialogos.shown().size(), 0) << dialogos.shown().value(0).text.toStdString();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 101 AND CodUser = 'ANA'")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 101")).toInt(), 2);
  EXPECT_EQ(conn->scalar(s("SELECT FormGraf FROM Graficos WHERE NumGraf = 101")).toInt(), 1);
  EXPECT_FALSE(conn->scalar(s("SELECT ConfGraf FROM Graficos WHERE NumGraf = 101")).toByteArray().contains("SUM("));
}

void GestorGraficos::abreDaBarraEImprime(const QTemporaryDir &dir) {
  // ANA: the chart on the employees' side bar, opened from there.
  comoUtilizador(s("ANA"), false);
  {
    JanelaFuncionarios funcionarios(*conn);
    const ButtonBarGroup *g = funcionarios.barra->group(QStringLiteral("VERGRAF"));
    ASSERT_TRUE(g);
    ASSERT_EQ(g->items.size(), 2);
    emit funcionarios.barra->itemClicked(QStringLiteral("VERGRAF"), g->items.at(0));
  }
  frm08GrafVer *v = viewerAberto();
  ASSERT_TRUE(v);
  auto *periodo = v->findChild<QLineEdit *>(s("pNum_1"));
  ASSERT_TRUE(periodo);
  periodo->setText(s("2"));
  v->findChild<QPushButton *>(s("Botao_1"))->click();
  EXPECT_EQ(barras(v), (QList<double>{2000.75, 1000.0, 1500.01}));
  ASSERT_FALSE(v->grafico()->axes(Qt::Vertical).isEmpty());
  EXPECT_EQ(v->grafico()->axes(Qt::Vertical).at(0)->titleText(), s("Bruto por secção")) << "the card's axis title";
  QPrinter impressora(QPrinter::HighResolution);
  impressora.setOutputFormat(QPrinter::PdfFormat);
  impressora.setOutputFileName(dir.filePath(s("bruto.pdf")));
  QString erro;
  ASSERT_TRUE(v->Imprime(impressora, erro)) << erro.toStdString();
  QFile f(impressora.outputFileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
  EXPECT_FALSE(v->ModoEdicao());
  v->close();
  delete v;
}

void GestorGraficos::recusaQuemNaoTemDireito() {
  // RUI: not on his bar, and refused where the chart opens.
  comoUtilizador(s("RUI"), false);
  {
    JanelaFuncionarios funcionarios(*conn);
    const ButtonBarGroup *g = funcionarios.barra->group(QStringLiteral("VERGRAF"));
    ASSERT_TRUE(g);
    ASSERT_EQ(g->items.size(), 1) << "only the pie, for everyone";
  }
  dialogos.acknowledge(s("não autorização para o visualizar"));
  EXPECT_EQ(frm08GrafAbre::Abre(nullptr, 101), nullptr);
  EXPECT_EQ(dialogos.messages().size(), 1);
}

void GestorGraficos::reestilizaNoModoDeEdicao() {
  // The supervisor restyles it in the viewer's edit mode, and the card takes that look over.
  comoUtilizador(s("SUP"), true);
  abreGestor();
  mostraNaFicha("101");
  itemBarra("FICHA", "EDITAR");
  frm08GrafVer *v = viewerAberto();
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->ModoEdicao());
  v->findChild<QLineEdit *>(s("pNum_1"))->setText(s("2"));
  v->findChild<QPushButton *>(s("Botao_1"))->click();
  v->findChild<QComboBox *>(s("cbTema"))->setCurrentIndex(4);
  v->findChild<QCheckBox *>(s("chkRotulos"))->setChecked(true);
  dialogos.acknowledge(s("Configurações do gráfico gravadas com sucesso."));
  v->findChild<QPushButton *>(s("Botao_3"))->click();
  v->close();
  delete v;
  ASSERT_FALSE(gestor->DadosAlterados());
  dialogos.answer(true, s("Carregar última configuração do gráfico?"));
  controlo<QPushButton>("btLoadCFG")->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(gestor->DadosAlterados());
  EXPECT_EQ(frm08GrafGestor::Amostra(*gestor, 0)->theme(), QChart::ChartThemeBlueNcs)
      << "the card shows the look taken";
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->DadosAlterados());
  // The look the viewer kept stays offered after the save.
  EXPECT_TRUE(QFile::exists(AspectoGrafico::FicheiroUltimo(pastaPrograma.path(), 101)));
  dialogos.answer(false, s("Carregar última configuração do gráfico?"));
  controlo<QPushButton>("btLoadCFG")->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(gestor->DadosAlterados()) << "declined: the card as it was";
  delete gestor;
  gestor = nullptr;
  comoUtilizador(s("ANA"), false);
  v = frm08GrafAbre::Abre(nullptr, 101);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->aspecto().tema, 4);
  EXPECT_TRUE(v->aspecto().rotulos);
  delete v;
}

void GestorGraficos::exportaEliminaEImporta(const QTemporaryDir &dir) {
  // The supervisor exports both, deletes them and imports them again: the same series.
  comoUtilizador(s("SUP"), true);
  abreGestor();
  const QString f1 = dir.filePath(s("G101.GRF")), f2 = dir.filePath(s("G102.GRF"));
  {
    QString e;
    auto cn = DbConnection::open(sessao.LigacaoAno, {}, &e);
    ASSERT_TRUE(cn);
    ASSERT_TRUE(RegistoGraficos::Exporta(*cn, 101, f1, e)) << e.toStdString();
    ASSERT_TRUE(RegistoGraficos::Exporta(*cn, 102, f2, e)) << e.toStdString();
    QFile grf(f1);
    ASSERT_TRUE(grf.open(QIODevice::ReadOnly));
    const QByteArray bytes = grf.readAll();
    EXPECT_FALSE(bytes.contains("SUM(") || bytes.contains("RecibosGraf")) << "the file carries the SQL enciphered";
    ASSERT_TRUE(RegistoGraficos::Elimina(*cn, 101, e));
    ASSERT_TRUE(RegistoGraficos::Elimina(*cn, 102, e));
  }
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos")).toInt(), 0);
  dialogos.acknowledge(s("Gráficos importados: 2."));
  ASSERT_TRUE(frm08GrafGestor::ImportarGraficos(*gestor, {f1, f2}));
  // Importing again asks for each number that exists; No keeps what is there.
  dialogos.answer(false, s("Nº 101")).answer(false, s("Nº 102")).acknowledge(s("Gráficos importados: 0."));
  ASSERT_TRUE(frm08GrafGestor::ImportarGraficos(*gestor, {f1, f2}));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The chart imported again is granted to nobody: ANA is refused until she is
// granted it again; then its look came with it.
void GestorGraficos::abreGraficoImportado() {
  comoUtilizador(s("ANA"), false);
  dialogos.acknowledge(s("Gráfico Nº 101: não autorização para o visualizar."));
  EXPECT_FALSE(frm08GrafAbre::Abre(nullptr, 101)) << "an import grants nothing";
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_TRUE(conn->exec(s("INSERT INTO UserGraf (NumGraf, CodUser, Registo) VALUES (101, 'ANA', '')")));
  frm08GrafVer *v = frm08GrafAbre::Abre(nullptr, 101);
  ASSERT_TRUE(v);
  v->findChild<QLineEdit *>(s("pNum_1"))->setText(s("2"));
  ASSERT_TRUE(v->VerGrafico());
  EXPECT_EQ(barras(v), (QList<double>{2000.75, 1000.0, 1500.01}));
  EXPECT_EQ(v->aspecto().tema, 4) << "the look travels in the .G0F";
  delete v;
}

} // namespace gestorgraficos

namespace {

TEST_P(GestorGraficos, ASupervisorMakesTheChartsAGrantedUserOpensThemFromTheSideBarAndTheyTravelAsFiles) {
  ASSERT_NO_FATAL_FAILURE(criaOsDoisGraficos());

  QTemporaryDir dir;
  delete gestor;
  gestor = nullptr;

  ASSERT_NO_FATAL_FAILURE(abreDaBarraEImprime(dir));
  ASSERT_NO_FATAL_FAILURE(recusaQuemNaoTemDireito());
  ASSERT_NO_FATAL_FAILURE(reestilizaNoModoDeEdicao());
  ASSERT_NO_FATAL_FAILURE(exportaEliminaEImporta(dir));
  abreGraficoImportado();
}

// The card shows the sample of its chart type in the default look; "Limpar
// Configurações" brings the default back without marking the card;
// "Configurar Menu" tells that the menus were built again.
TEST_P(GestorGraficos, TheCardShowsTheSampleOfItsTypeAndLimparBringsBackTheDefaultLook) {
  abreGestor();
  gestor->Tecla(QStringLiteral("NOVO"))->trigger();
  QApplication::processEvents();
  auto *pego1 = controlo<QWidget>("Pego1");
  auto *pego2 = controlo<QWidget>("Pego2");
  EXPECT_TRUE(pego1->isVisible());
  EXPECT_FALSE(pego2->isVisible());
  QChart *barrasAmostra = frm08GrafGestor::Amostra(*gestor, 0);
  EXPECT_EQ(barrasAmostra->title(), s("TITULO PRINCIPAL<br>Sub título")) << "the subtitle on the line below";
  auto *serie = qobject_cast<QAbstractBarSeries *>(barrasAmostra->series().value(0));
  ASSERT_TRUE(serie);
  ASSERT_EQ(serie->barSets().size(), 4);
  EXPECT_EQ(serie->barSets().at(0)->count(), 12);
  // The sample's own colours for its four series: alpha, red, green, blue.
  const QColor cores[] = {QColor(198, 0, 0, 128), QColor(0, 198, 198, 128), QColor(198, 198, 0, 128),
                          QColor(0, 198, 0, 128)};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(serie->barSets().at(i)->color(), cores[i]) << i;
  EXPECT_EQ(controlo<QLineEdit>("EcrXX")->text(), s("Titulo Eixo do X's"));
  // The axes' frame opens and closes on "Eixos", which only the graph offers.
  EXPECT_TRUE(controlo<QWidget>("frEixos")->isHidden());
  controlo<QPushButton>("btEixos")->click();
  EXPECT_FALSE(controlo<QWidget>("frEixos")->isHidden());
  controlo<QPushButton>("btEixos")->click();
  EXPECT_TRUE(controlo<QWidget>("frEixos")->isHidden());
  EXPECT_FALSE(gestor->DadosAlterados());
  controlo<QComboBox>("EcrList_1")->setCurrentIndex(1);
  EXPECT_TRUE(controlo<QWidget>("btEixos")->isHidden());
  EXPECT_FALSE(pego1->isVisible());
  EXPECT_TRUE(pego2->isVisible());
  auto *fatias = qobject_cast<QPieSeries *>(frm08GrafGestor::Amostra(*gestor, 1)->series().value(0));
  ASSERT_TRUE(fatias);
  ASSERT_EQ(fatias->count(), 12);
  EXPECT_EQ(frm08GrafGestor::Amostra(*gestor, 1)->title(), s("TITULO PRINCIPAL<br>Sub título"));
  EXPECT_EQ(frm08GrafGestor::Amostra(*gestor, 1)->series().size(), 4) << "a pie for each of the sample's series";
  EXPECT_EQ(fatias->slices().at(0)->label(), s("JAN"));
  EXPECT_EQ(fatias->slices().at(11)->label(), s("DEZ"));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(fatias->slices().at(i)->color(), cores[i]) << i;
  dialogos.answer(true);
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  QApplication::processEvents();
  dialogos.clear();

  novo("501", "Eixos", 0, "Eixos", "SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao", {}, true);
  controlo<QLineEdit>("EcrXX")->setText(s("Secção"));
  // Changed and not saved: no export.
  QTemporaryDir dir;
  dialogos.acknowledgeExactly(s("Não pode exportar listagem! Registo não está gravado."),
                              s("Corvalume - Zeruvido de Informação Lda"), 1);
  EXPECT_FALSE(frm08GrafGestor::ExportarGrafico(*gestor, dir.filePath(s("G501.GRF"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(s("G501.GRF"))));
  EXPECT_EQ(dialogos.pending(), 0);
  dialogos.clear();
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->DadosAlterados());
  EXPECT_EQ(qobject_cast<QAbstractBarSeries *>(frm08GrafGestor::Amostra(*gestor, 0)->series().value(0))
                ->attachedAxes()
                .value(0)
                ->titleText(),
            s("Secção"));
  itemBarra("FICHA", "REMOVE");
  EXPECT_EQ(controlo<QLineEdit>("EcrXX")->text(), s("Titulo Eixo do X's"));
  EXPECT_FALSE(gestor->DadosAlterados()) << "the default look does not mark the card";
  EXPECT_EQ(dialogos.shown().size(), 0);

  gestor->Tecla(QStringLiteral("LISTAR"))->trigger();
  QApplication::processEvents();
  dialogos.acknowledge(s("Reconfiguração de Menu Principal Concluída"));
  itemBarra("LISTA", "APLICAR");
  EXPECT_EQ(dialogos.pending(), 0);
  // The list's group "Consulta": the groups' tools and the chart's two commands, no card view.
  QStringList consulta;
  for (const ButtonBarItem &i : gestor->Barra()->group(s("LISTA"))->items)
    consulta << i.key;
  EXPECT_EQ(consulta.join(QLatin1Char(' ')), s("GRUPO ABRIR FECHAR GRAFICO APLICAR"));
  // The listing packs are offered here too, in their own group.
  const ButtonBarGroup *packs = gestor->Barra()->group(s("IMPORTAR"));
  ASSERT_TRUE(packs);
  ASSERT_EQ(packs->items.size(), 2);
  EXPECT_EQ(packs->items.at(0).key, s("PACK1"));
  EXPECT_EQ(packs->items.at(1).caption, s("Exportar Pack Listagens"));
}

// The card shows the version and date its definition holds, whatever the
// row's own columns say, and a save puts the card's date into the definition.
TEST_P(GestorGraficos, TheCardShowsTheDefinitionsVersionAndDateAndTheSaveKeepsTheCardsDate) {
  cls2004UserGab::atual().setnome(s("Ana Supervisora"));
  ClsAppContexto::atual().setEmpresaNome(s("Empresa Teste, Lda"));
  abreGestor();
  gestor->Tecla(QStringLiteral("NOVO"))->trigger();
  QDateEdit *dia = controlo<QDateEdit>("EcrData_0");
  ASSERT_NE(dia, nullptr) << "the card's date is a date box";
  EXPECT_EQ(dia->date(), QDate(2031, 2, 28)) << "a new chart is dated the working date";
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  novo("601", "Datas", 0, "Datas", "SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao", {}, true);
  RegistoGraficos::Linha l;
  QString erro;
  ASSERT_TRUE(RegistoGraficos::Le(*conn, 601, l, erro)) << erro.toStdString();
  EXPECT_EQ(conn->scalar(s("SELECT DataGraf FROM Graficos WHERE NumGraf = 601")).toString().trimmed(), s("2031-02-28"));
  EXPECT_EQ(l.def.AutorNome(), s("Ana Supervisora")) << "the author by name";
  EXPECT_EQ(l.def.AutorCopyright(), s("Empresa Teste, Lda"));
  const QString versao = l.def.Versao(), data = l.def.DATA().toString(Qt::ISODate);
  ASSERT_FALSE(data.isEmpty());
  ASSERT_TRUE(conn->exec(s("UPDATE Graficos SET VersaoGraf = 'v9.9', DataGraf = '2001-01-01' WHERE NumGraf = 601")));
  // Alert settings another program left in the definition: the card's save clears them all.
  l.def.setAlerta(true);
  l.def.setSQLAlerta(s("SELECT 1"));
  l.def.setTipoResultado(2);
  l.def.setResultado(7);
  l.def.setOperacao(3);
  l.def.setMensagem(s("Aviso antigo"));
  ASSERT_TRUE(conn->exec(s("UPDATE Graficos SET ConfGraf = ? WHERE NumGraf = 601"), {l.def.SaveDadosGrafico()}));
  delete gestor;
  gestor = nullptr;
  abreGestor();
  mostraNaFicha("601");
  ASSERT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), s("Datas")) << "the stored chart on the card";
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_1")->text(), versao);
  dia = controlo<QDateEdit>("EcrData_0");
  EXPECT_EQ(dia->date().toString(Qt::ISODate), data);
  EXPECT_FALSE(gestor->DadosAlterados());

  // The date box takes no text that is no date; the day chosen is stored as "yyyy-MM-dd".
  dia->setFocus();
  QTest::keyClicks(dia, s("amanha"));
  EXPECT_EQ(dia->date().toString(Qt::ISODate), data) << "letters make no date";
  dia->setDate(QDate(2030, 5, 6));
  ASSERT_TRUE(gestor->DadosAlterados());
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->DadosAlterados());
  ASSERT_TRUE(RegistoGraficos::Le(*conn, 601, l, erro)) << erro.toStdString();
  EXPECT_EQ(l.def.DATA(), QDate(2030, 5, 6));
  EXPECT_EQ(conn->scalar(s("SELECT DataGraf FROM Graficos WHERE NumGraf = 601")).toString().trimmed(), s("2030-05-06"));
  EXPECT_FALSE(l.def.Alerta());
  EXPECT_TRUE(l.def.SQLAlerta().isEmpty());
  EXPECT_EQ(l.def.TipoResultado() + l.def.Resultado() + l.def.Operacao(), 0);
  EXPECT_TRUE(l.def.Mensagem().isEmpty()) << l.def.Mensagem().toStdString();
}

// The two sales samples fill the card's graph and pie without marking the card.
TEST_P(GestorGraficos, TheSalesSamplesFillTheCardsGraphAndPie) {
  abreGestor();
  gestor->Tecla(QStringLiteral("NOVO"))->trigger();
  QApplication::processEvents();
  frm08GrafGestor::CreateSimpleBarGraph(*gestor);
  frm08GrafGestor::CreateSimplePie(*gestor);
  EXPECT_FALSE(gestor->DadosAlterados());
  QChart *barras = frm08GrafGestor::Amostra(*gestor, 0);
  EXPECT_EQ(barras->title(), s("Vendas de material"));
  auto *serie = qobject_cast<QAbstractBarSeries *>(barras->series().value(0));
  ASSERT_TRUE(serie);
  ASSERT_EQ(serie->barSets().size(), 4);
  EXPECT_EQ(serie->barSets().at(3)->label(), s("2015"));
  EXPECT_EQ(serie->attachedAxes().value(0)->titleText(), s("Mês"));
  EXPECT_EQ(controlo<QLineEdit>("EcrXX")->text(), s("Mês"));
  QChart *queijo = frm08GrafGestor::Amostra(*gestor, 1);
  EXPECT_EQ(queijo->title(), s("Vendas por Cidade"));
  auto *fatias = qobject_cast<QPieSeries *>(queijo->series().value(0));
  ASSERT_TRUE(fatias);
  ASSERT_EQ(fatias->count(), 12);
  EXPECT_EQ(fatias->slices().at(0)->label(), s("Coimbra"));
  EXPECT_EQ(fatias->slices().at(3)->label(), s("Viseu"));
  EXPECT_EQ(fatias->slices().at(3)->value(), 0.0) << "the first product's fourth city";
  dialogos.answer(true);
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  QApplication::processEvents();
  dialogos.clear();
}

// The card's SQL in the chart's SQL editor: a password set there by the
// supervisor is kept with the chart and asked on the next opening; a user who is
// no supervisor never opens it.
TEST_P(GestorGraficos, TheSqlOfTheCardOpensToWhoeverHasTheChartsPassword) {
  abreGestor();
  novo("201", "Com senha", 0, "Com senha", "SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao", {}, true);
  dialogos.acknowledge(s("SENHA ALTERADA COM SUCESSO."));
  bool aberto = false;
  noEditor([&](frm08GrafSQL &e) {
    aberto = !e.BloqueioVisivel(); // no password yet: a supervisor opens it at once
    e.findChild<QPushButton *>(s("btSenha"))->click();
    e.findChild<QLineEdit *>(s("txtSenha"))->setText(s("abc12345"));
    e.findChild<QLineEdit *>(s("txtConf"))->setText(s("abc12345"));
    e.findChild<QPushButton *>(s("Botao_0"))->click();
    e.findChild<QPushButton *>(s("OKButton"))->click();
  });
  EXPECT_TRUE(aberto);
  EXPECT_TRUE(gestor->DadosAlterados());
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->DadosAlterados());
  const QByteArray guardado = conn->scalar(s("SELECT ConfGraf FROM Graficos WHERE NumGraf = 201")).toByteArray();
  EXPECT_FALSE(guardado.contains("abc12345")) << "enciphered";
  cls08GrafProp lido;
  QString falha;
  ASSERT_TRUE(lido.LoadDadosGrafico(guardado, falha)) << falha.toStdString();
  EXPECT_EQ(lido.Senha(), s("abc12345"));
  delete gestor;
  gestor = nullptr;

  abreGestor();
  mostraNaFicha("201");
  ASSERT_TRUE(controlo<QPlainTextEdit>("TxtCmd")->toPlainText().startsWith(s("SELECT Seccao")));
  EXPECT_TRUE(controlo<QPlainTextEdit>("TxtCmd")->isReadOnly());
  dialogos.acknowledge(s("Senha de Acesso à listagem é Incorrecta"));
  bool fechado = false, abriu = false;
  QString comando;
  noEditor([&](frm08GrafSQL &e) {
    fechado = e.BloqueioVisivel();
    e.findChild<QLineEdit *>(s("txtSenha"))->setText(s("errada"));
    e.findChild<QPushButton *>(s("Botao_0"))->click();
    e.findChild<QLineEdit *>(s("txtSenha"))->setText(s("abc12345"));
    e.findChild<QPushButton *>(s("Botao_0"))->click();
    abriu = !e.BloqueioVisivel();
    comando = e.Comando()->toPlainText();
    e.findChild<QPushButton *>(s("CancelButton"))->click();
  });
  EXPECT_TRUE(fechado);
  EXPECT_TRUE(abriu);
  EXPECT_TRUE(comando.startsWith(s("SELECT Seccao")));
  EXPECT_FALSE(gestor->DadosAlterados()) << "cancelled";

  comoUtilizador(s("ANA"), false);
  delete gestor;
  abreGestor();
  mostraNaFicha("201");
  // The editor asks no right of its own: the chart's password guards it.
  bool viu = false;
  noEditor([&](frm08GrafSQL &e) {
    viu = true;
    e.findChild<QPushButton *>(s("CancelButton"))->click();
  });
  EXPECT_TRUE(viu);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A renumbered chart takes its grants along: a later chart of its old number inherits none.
TEST_P(GestorGraficos, ARenumberedChartTakesItsGrantsAlong) {
  abreGestor();
  novo("301", "Antigo", 0, "Antigo", "SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao", {s("ANA")}, false);
  QTest::mouseClick(gestor->findChild<QLabel *>(s("lblCodigo")), Qt::LeftButton);
  ASSERT_TRUE(gestor->MudarCodigo());
  gestor->Codigo()->selectAll();
  QTest::keyClicks(gestor->Codigo(), s("302"));
  QTest::keyClick(gestor->Codigo(), Qt::Key_Tab);
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos WHERE NumGraf = 302")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 302 AND CodUser = 'ANA'")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 301")).toInt(), 0);
  EXPECT_EQ(dialogos.shown().size(), 0) << dialogos.shown().value(0).text.toStdString();
}

// A new card starts for every user at version v1.0 with every user of the
// program listed unticked; "Para Todos" closes the list and a save with it
// ticked leaves the chart no grants, whatever lines are ticked; a grant of a
// user the program no longer has is not listed and goes at the next save.
TEST_P(GestorGraficos, ParaTodosStartsTheNewCardClosesTheUserListAndDropsEveryGrant) {
  ASSERT_TRUE(conn->exec(s("INSERT INTO Users VALUES (3, 'RUI')")));
  abreGestor();
  gestor->Tecla(QStringLiteral("NOVO"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_1")->text(), s("v1.0"));
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_1")->isChecked());
  auto *lista = controlo<QListWidget>("ListUsers");
  ASSERT_TRUE(lista);
  EXPECT_FALSE(lista->isEnabled());
  ASSERT_EQ(lista->count(), 3) << "every user of the program";
  EXPECT_TRUE(marcados().isEmpty()) << "a chart not yet saved";

  novo("401", "Por secção", 0, "Por secção", "SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao",
       {s("ANA"), s("SUP")}, false);
  EXPECT_EQ(conn->scalar(s("SELECT VersaoGraf FROM Graficos WHERE NumGraf = 401")).toString().trimmed(), s("v1.0"));
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 2);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401 AND Registo = '' AND "
                           "ControloUser IS NULL AND ControloData IS NULL"))
                .toInt(),
            2);
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_1")->isEnabled());
  EXPECT_TRUE(lista->isEnabled());
  EXPECT_EQ(marcados(), (QStringList{s("ANA"), s("SUP")}));

  // A user gone from the program: not listed, and his grant goes at the next save.
  ASSERT_TRUE(conn->exec(s("INSERT INTO UserGraf (NumGraf, CodUser, Registo) VALUES (401, 'ZE', '')")));
  delete gestor;
  gestor = nullptr;
  abreGestor();
  mostraNaFicha("401");
  lista = controlo<QListWidget>("ListUsers");
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->count(), 3);
  EXPECT_TRUE(lista->findItems(s("ZE"), Qt::MatchExactly).isEmpty());
  marca(s("SUP"), false);
  EXPECT_TRUE(gestor->DadosAlterados()) << "a tick changes the card";
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->DadosAlterados()) << "saved";
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401 AND CodUser = 'ANA'")).toInt(), 1);

  // Nothing ticked: no grants.
  marca(s("ANA"), false);
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 0);

  // "Para Todos" with lines ticked: no grants either.
  marca(s("RUI"), true);
  controlo<QCheckBox>("EcrFlag_1")->setChecked(true);
  EXPECT_FALSE(lista->isEnabled());
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  ASSERT_FALSE(gestor->DadosAlterados()) << "saved";
  EXPECT_EQ(conn->scalar(s("SELECT TodosGraf FROM Graficos WHERE NumGraf = 401")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 0);
  controlo<QCheckBox>("EcrFlag_1")->setChecked(false);
  EXPECT_TRUE(lista->isEnabled());

  // Cancelling an edit leaves the stored grants as they were.
  marca(s("ANA"), true);
  dialogos.answer(true);
  gestor->Tecla(QStringLiteral("ANULAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 0);
  dialogos.clear();
}

// The program's users that cannot be read (the main database out of reach):
// the card says so, and a save that would rewrite the grants from that empty
// list is refused, the grants kept; "Para Todos" still saves, as it drops them.
TEST_P(GestorGraficos, AUserListThatCannotBeReadKeepsTheChartsGrants) {
  abreGestor();
  novo("401", "Por secção", 0, "Por secção", "SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao", {s("ANA")},
       false);
  ASSERT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 1);
  delete gestor;
  gestor = nullptr;
  sessao.LigacaoPrincipal =
      s("Provider=SQLite;Data Source=%1;DATABASE=principal").arg(pastaPrograma.filePath(s("nao/existe")));
  dialogos.acknowledge(s("FALHA AO PREPARAR A LISTA DE UTILIZADORES DO GRÁFICO"));
  abreGestor();
  mostraNaFicha("401");
  EXPECT_EQ(dialogos.pending(), 0) << "the card tells the list could not be read, once";
  EXPECT_EQ(controlo<QListWidget>("ListUsers")->count(), 0);
  controlo<QLineEdit>("EcrTxt_0")->setText(s("Por secção e mês"));
  ASSERT_TRUE(gestor->DadosAlterados());
  dialogos.answerError(false, s("FALHA AO GRAVAR NOVA LISTAGEM"));
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0) << "the save is refused";
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().at(0).errorDescription.contains(s("A lista de utilizadores do gráfico não foi lida")))
      << dialogos.errors().at(0).errorDescription.toStdString();
  EXPECT_TRUE(gestor->DadosAlterados()) << "the card keeps what was typed";
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401 AND CodUser = 'ANA'")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT DescGraf FROM Graficos WHERE NumGraf = 401")).toString().trimmed(), s("Por secção"));

  controlo<QCheckBox>("EcrFlag_1")->setChecked(true);
  gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(gestor->DadosAlterados()) << "saved";
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 401")).toInt(), 0);
  EXPECT_EQ(conn->scalar(s("SELECT DescGraf FROM Graficos WHERE NumGraf = 401")).toString().trimmed(),
            s("Por secção e mês"));
  dialogos.clear();
}

TEST_P(GestorGraficos, TheListShowsTheChartsColumnsWithTheirCaptions) {
  abreGestor();
  const struct {
    const char *chave, *legenda, *descricao;
    int largura;
    const char *vazia; // what a cell without a value shows
  } colunas[] = {{"NumGraf", "Nº", "NºGráfico", 900, ""},
                 {"DescGraf", "Listagem", "Nome do gráfico", 5000, ""},
                 {"MenuGraf", "No Menu", "Menu de Localização do Gráfico", 1200, "N/D"},
                 {"FormGraf", "No ECrã", "Ecrã de Localização do Gráfico", 1200, "N/D"},
                 {"DescMenuGraf", "Nome do Menu", "Nome do Menu ", 1800, ""},
                 {"TipoGraf", "Tipo", "Tipo de Gráfico", 1200, "N/D"}};
  // A chart whose placement and type were never written.
  RegistoGraficos::Linha l;
  l.def.setNumero(7);
  l.def.setTitulo(s("Sem lugar"));
  l.def.setcmdSQL(s("SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
  QString erro;
  ASSERT_TRUE(RegistoGraficos::Grava(*conn, l, true, s("SUP"), sessao.DataTrabalho, erro)) << erro.toStdString();
  ASSERT_TRUE(conn->exec(s("UPDATE Graficos SET MenuGraf = NULL, FormGraf = NULL, TipoGraf = NULL, "
                           "DescMenuGraf = NULL")));
  gestor->CarregaLista(false);
  LayoutGrid *g = gestor->Grelha();
  ASSERT_EQ(g->rowCount(), 1);
  QVector<int> lugares;
  for (const auto &c : colunas) {
    ASSERT_GE(g->columnIndex(s(c.chave)), 0) << c.chave;
    const GridColumn col = g->column(s(c.chave));
    EXPECT_EQ(col.caption, s(c.legenda)) << c.chave;
    EXPECT_EQ(col.description, s(c.descricao)) << c.chave;
    EXPECT_EQ(col.width, c.largura) << c.chave;
    EXPECT_TRUE(col.visible) << c.chave;
    if (*c.vazia) {
      EXPECT_EQ(g->text(0, s(c.chave)), s(c.vazia)) << c.chave;
    }
    lugares << col.position;
  }
  for (int i = 1; i < lugares.size(); ++i)
    EXPECT_EQ(lugares.at(i), lugares.at(i - 1) + 1) << "the column after " << colunas[i - 1].chave;
  // The value lists hold the items of their own combos.
  EXPECT_EQ(g->column(s("TipoGraf")).valueList.count(), 2);
  EXPECT_EQ(g->column(s("FormGraf")).valueList.count(), 8);
  EXPECT_EQ(g->column(s("MenuGraf")).valueList.count(), 14);
  // The three further fields come with the rows, under their own names, for a view to show; the chart's
  // definition and look are not read into the list.
  ASSERT_TRUE(conn->exec(s("UPDATE Graficos SET VersaoGraf = 'v2.3', TodosGraf = 1")));
  gestor->CarregaLista(false);
  for (const auto &[chave, valor] : {std::pair{"TodosGraf", "1"}, std::pair{"VersaoGraf", "v2.3"}}) {
    ASSERT_GE(g->columnIndex(s(chave)), 0) << chave;
    EXPECT_EQ(g->column(s(chave)).caption, s(chave));
    EXPECT_FALSE(g->column(s(chave)).visible) << chave;
    EXPECT_EQ(g->value(0, s(chave)).toString().trimmed(), s(valor)) << chave;
  }
  ASSERT_GE(g->columnIndex(s("DataGraf")), 0);
  EXPECT_EQ(g->value(0, s("DataGraf")).toDate(), conn->scalar(s("SELECT DataGraf FROM Graficos")).toDate());
  EXPECT_FALSE(gestor->SqlLista().contains(s("*")));
  EXPECT_FALSE(gestor->SqlLista().contains(s("ConfGraf")));
}

// The manager opens 13200 by 7200 twips (its design height, the width the card's sample needs beside the
// fields): in a main window a little larger it opens centred, not maximised, and never below that size.
TEST_P(GestorGraficos, TheManagerOpensCentredAtItsSizeWhereThatFits) {
  const QSize desenho(13200 / 15, 7200 / 15);
  QMdiArea mdi;
  mdi.resize(desenho + QSize(120, 120));
  mdi.show();
  auto *w = new RecordWindow(frm08GrafGestor::Configuracao());
  QMdiSubWindow *sub = mdi.addSubWindow(w);
  w->show();
  QApplication::processEvents();
  EXPECT_FALSE(sub->isMaximized());
  const QSize moldura = sub->size() - w->size();
  EXPECT_EQ(w->minimumSize() + QSize(0, moldura.height()), desenho);
  const QSize livre = mdi.viewport()->size() - sub->size();
  EXPECT_EQ(sub->pos(), QPoint(livre.width() / 2, livre.height() / 2));
}

} // namespace

QV_INSTANTIATE_DB_TEST(GestorGraficos);
