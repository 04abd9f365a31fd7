// The monthly remuneration declaration as a supervisor keeps it, from
// "Declaração Mensal de Remunerações" of the real main window, on both
// engines: a new declaration typed under its code and saved, processed from
// January's slips (its lines shown on their tab and its totals on the card),
// its header changed and saved, and its file written where the clerk chose;
// a clerk who is no supervisor is refused the processing.
#include "DeclaracaoMensalFluxo.h"

#include "dbupdate/MotorActualizacao.h"
#include "dbupdate/clsActualizaBD.h"
#include "platform/db/SchemaCatalogue.h"

#include <QLocale>

using namespace mainteste;

namespace {

TEST_P(DeclaracaoMensalFluxo, ASupervisorMakesProcessesAndExportsTheDeclarationOfAMonth) {
  ScriptedDialogs dialogos;
  abre();
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("LISTA DE DECLARAÇÕES MENSAIS DE REMUNERAÇÕES"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("DECLARAÇÃO MENSAL DE REMUNERAÇÕES"));
  if (!tabela->FichaVisivel())
    carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("JAN26"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Janeiro de 2026"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_4"), QStringLiteral("1234"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_2")->text(), QStringLiteral("501234560"));
  // A new declaration: January of the working year, the date of the fact its 1st.
  EXPECT_EQ(controlo<QDateEdit>("EcrData_0")->text(), QStringLiteral("2026-01"));
  EXPECT_EQ(controlo<QDateEdit>("EcrData_1")->date(), QDate(2026, 1, 1));

  // Not yet saved: neither processed nor exported.
  dialogos.acknowledge(QStringLiteral("Tem de gravar os dados antes de processar a declaração."));
  botaoDaPasta(frmDMR::BotaoProcessar);
  EXPECT_EQ(dialogos.pending(), 0);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const int id = ligacao->scalar(QStringLiteral("SELECT IdDMR FROM DMR WHERE CodDMR = 'JAN26'")).toInt();
  ASSERT_GT(id, 0);
  dialogos.acknowledge(QStringLiteral("Tem de processar a declaração antes de exportar."));
  botaoDaPasta(frmDMR::BotaoExportar);
  EXPECT_EQ(dialogos.pending(), 0);

  // Processed: the lines on their tab, the totals on the card. The lines are dated the day they were made, which
  // is not the working date the clerk set.
  RelogioFixo relogio{QDateTime(QDate(2026, 3, 2), QTime(9, 30))};
  const Relogio *relogioAntes = Sessao::atual().relogio;
  const QDate trabalhoAntes = Sessao::atual().DataTrabalho;
  Sessao::atual().relogio = &relogio;
  Sessao::atual().DataTrabalho = QDate(2026, 2, 10);
  const auto repoe = qScopeGuard([relogioAntes, trabalhoAntes] {
    Sessao::atual().relogio = relogioAntes;
    Sessao::atual().DataTrabalho = trabalhoAntes;
  });
  dialogos.answer(true, QStringLiteral("Confirma o processamento da declaração?"))
      .acknowledge(QStringLiteral("Processo concluido com sucesso"));
  botaoDaPasta(frmDMR::BotaoProcessar);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_0")->isChecked());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM DMRLinha WHERE IdDMR = ?"), {id}).toInt(), 4);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM DMRLinha WHERE IdDMR = ? AND Registo = ?"),
                         {id, QStringLiteral("2026-03-02")})
                .toInt(),
            4);
  ASSERT_EQ(titulares()->rowCount(), 4);
  EXPECT_EQ(coluna(titulares(), "NIF"), (std::vector<std::string>{"123456789", "123456789", "234567899", "234567899"}));
  EXPECT_EQ(coluna(titulares(), "NANOANT"), (std::vector<std::string>{"0", "2025", "0", "0"}));
  EXPECT_EQ(controlo<QDoubleSpinBox>("VerNum_0")->value(), 2020.0); // RS01: 1000 + 200 + 820
  EXPECT_EQ(controlo<QDoubleSpinBox>("VerNum_3")->value(), 2120.0); // with the 100 exempt

  // Again: asked with the focus on No; No changes nothing.
  dialogos.answer(false, QStringLiteral("Pretende repetir o processamento?"));
  botaoDaPasta(frmDMR::BotaoProcessar);
  EXPECT_EQ(dialogos.messages().last().kind, 5);

  // The header changed and saved.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("DMR Janeiro"));
  carrega("GRAVAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescDMR FROM DMR WHERE IdDMR = ?"), {id}).toString(),
            QStringLiteral("DMR Janeiro"));

  // The file, under the name proposed in the folder the clerk chose.
  QTemporaryDir pasta;
  QString proposto;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    proposto = p.nomeFicheiro;
    p.nomeFicheiro = pasta.filePath(p.nomeFicheiro);
    return true;
  });
  // Without the accountant's and the legal representative's numbers the file is written with them blank, and
  // the success told, nothing else.
  const qsizetype ditos = dialogos.shown().size();
  dialogos.acknowledge(QStringLiteral("Exportação da versão 4 da DMR efectuada com sucesso"));
  botaoDaPasta(frmDMR::BotaoExportar);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.shown().size(), ditos + 1);
  {
    QFile semNumeros(pasta.filePath(QStringLiteral("DMR_5012345602026_01.txt")));
    ASSERT_TRUE(semNumeros.open(QIODevice::ReadOnly));
    EXPECT_EQ(semNumeros.readAll().split('\n').at(2).mid(17, 18), QByteArray(18, ' '));
  }
  escreveCaixa(controlo<QLineEdit>("EcrTxt_1"), QStringLiteral("201234564"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_3"), QStringLiteral("187654328"));
  carrega("GRAVAR");
  dialogos.acknowledge(QStringLiteral("Exportação da versão 4 da DMR efectuada com sucesso"));
  botaoDaPasta(frmDMR::BotaoExportar);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(proposto, QStringLiteral("DMR_5012345602026_01.txt"));
  QFile f(pasta.filePath(proposto));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> registos = f.readAll().split('\n');
  ASSERT_EQ(registos.size(), 4 + 8 + 1);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(registos.at(i).size(), FicheiroDMR::Comprimento + 1) << i;
  EXPECT_TRUE(registos.at(1).startsWith("002DMR-AT501234560202601EUR"));
  EXPECT_TRUE(registos.at(2).startsWith("0031234"));

  // The listing of every declaration, which the company has not installed.
  dialogos.acknowledge(QStringLiteral("Tem de Importar/Configurar a Listagem nº 51350"));
  barra("VISUALIZAR", "LISTA");
  EXPECT_EQ(dialogos.pending(), 0);
  // Nor the listing of one declaration, from the card's side bar.
  dialogos.acknowledge(QStringLiteral("Tem de Activar/Importar a Listagem Nº51300"));
  barra("LISTAR2", "FICHA");
  EXPECT_EQ(dialogos.pending(), 0);

  // Deleted: the header with its lines.
  dialogos.answer(true);
  carrega("ELIMINAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM DMRLinha WHERE IdDMR = ?"), {id}).toInt(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM DMR")).toInt(), 0);
}

// The declaration's tab as the clerk meets it on a 1 024 x 768 screen: the declarant's data, the summary
// "QUADRO RESUMO" with the rows' whole names and the two commands, every caption whole and nothing scrolled.
TEST_P(DeclaracaoMensalFluxo, TheDeclarationTabHoldsTheSummaryAndItsCommandsAndFitsTheScreen) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo, RepFinDMR) VALUES ('JAN26', 'Janeiro', 1, '1234')");
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("JAN26"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  ASSERT_NE(pastas, nullptr);
  ASSERT_EQ(pastas->count(), 2);
  EXPECT_EQ(pastas->tabText(0), QStringLiteral("Declaração"));
  QWidget *declaracao = pastas->widget(0);
  const auto naDeclaracao = [&](const char *nome) {
    QWidget *c = controlo(nome);
    return c && declaracao->isAncestorOf(c);
  };
  for (const char *nome :
       {"EcrTxt_1", "EcrData_1", "EcrFlag_1", "VerNum_0", "VerNum_19", frmDMR::BotaoProcessar, frmDMR::BotaoExportar})
    EXPECT_TRUE(naDeclaracao(nome)) << nome;
  QStringList textos;
  for (const QLabel *l : declaracao->findChildren<QLabel *>())
    textos << l->text();
  for (const QGroupBox *g : declaracao->findChildren<QGroupBox *>())
    textos << g->title();
  for (const char *t : {"QUADRO RESUMO", "Rend. Sujeito", "Rend. não Sujeito", "TOTAL", "Valor dos Rendimentos",
                        "Contribuições Obrigatórias", "Retenção Sobretaxa"})
    EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
  EXPECT_EQ(controlo<QPushButton>(frmDMR::BotaoProcessar)->text(), QStringLiteral("Preparar e Processar a Declaração"));
  EXPECT_EQ(controlo<QPushButton>(frmDMR::BotaoExportar)->text(), QStringLiteral("Exportar Declaração para Ficheiro"));
  for (int i = 0; i < pastas->count(); ++i) {
    pastas->setCurrentIndex(i);
    const QStringList faltas = aspecto::verifica(tabela, QStringLiteral("frmDMR (%1)").arg(pastas->tabText(i)));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
  }
}

// A clerk who is no supervisor processes a saved declaration (an open slip of the month left out without a
// word), but cannot save or delete one.
TEST_P(DeclaracaoMensalFluxo, AClerkWhoIsNoSupervisorProcessesButCannotSaveOrDelete) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo, RepFinDMR) VALUES ('JAN26', 'Janeiro', 1, '1234')");
  exec("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, EstadoRecibo) VALUES (3, 3, 2, 1, 0)");
  estado = utilizador({74});
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("JAN26"));
  processa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM DMRLinha")).toInt(), 4);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ProcDMR FROM DMR")).toInt(), 1);
  // Saving and deleting are refused alike: a stop under the window's caption, the declaration as it was.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Mudada"));
  dialogos.acknowledgeExactly(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"),
                              QStringLiteral("DECLARAÇÃO MENSAL DE REMUNERAÇÕES (AT) v4(2023/01/01)"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescDMR FROM DMR")).toString(), QStringLiteral("Janeiro"));
  carrega("ANULAR");
  dialogos.acknowledgeExactly(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"),
                              QStringLiteral("DECLARAÇÃO MENSAL DE REMUNERAÇÕES (AT) v4(2023/01/01)"), 4);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DMR"), 1);
}

// A processed declaration moved to another month no longer holds the old month's lines and totals: the save keeps
// all the clerk typed, clears the processing in its own transaction and says so; the declaration must be processed
// again before its file is written. A save that keeps the month keeps the processing.
TEST_P(DeclaracaoMensalFluxo, MovingAProcessedDeclarationToAnotherMonthClearsItsProcessing) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo, RepFinDMR, NIFTocDMR, NIFRespDMR) VALUES "
       "('JAN26', 'Janeiro', 1, '1234', '201234564', '187654328')");
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("JAN26"));
  processa();
  ASSERT_EQ(conta("SELECT COUNT(*) FROM DMRLinha"), 4);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Janeiro revisto"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT ProcDMR FROM DMR"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DMRLinha"), 4);

  auto *periodo = controlo<QDateEdit>("EcrData_0");
  periodo->setFocus();
  periodo->setCurrentSection(QDateTimeEdit::MonthSection);
  QTest::keyClick(periodo, Qt::Key_Up);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Fevereiro"));
  dialogos.acknowledge(QStringLiteral("O período da declaração mudou: as linhas e os totais do período anterior foram "
                                      "apagados. Processe a declaração de novo."));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(conta("SELECT NumPeriodo FROM DMR"), 2);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescDMR FROM DMR")).toString(), QStringLiteral("Fevereiro"));
  EXPECT_EQ(conta("SELECT ProcDMR FROM DMR"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DMRLinha"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DMR WHERE RS01DMR <> 0 OR RS02DMR <> 0 OR RS03DMR <> 0 OR RI01DMR <> 0"), 0);
  EXPECT_FALSE(controlo<QCheckBox>("EcrFlag_0")->isChecked());
  EXPECT_EQ(controlo<QDoubleSpinBox>("VerNum_0")->value(), 0.0);
  EXPECT_EQ(titulares()->rowCount(), 0);
  dialogos.acknowledge(QStringLiteral("Tem de processar a declaração antes de exportar."));
  botaoDaPasta(frmDMR::BotaoExportar);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The period is a month of the working year: a picker emptied (January stepped down) is refused naming it, never
// saved as January, and the card keeps what was typed.
// The body of an employee whose social protection system has no tax number
// is "500715505", whatever the installation holds; a pay code without an
// income type stops the run: its notice (" - Classificação desconhecida"
// naming the type and the employee) at once, then "Erros:" alone, and the
// declaration stays as it was.
TEST_P(DeclaracaoMensalFluxo, TheBodysNumberIsFixedAndAnUnclassifiedIncomeStopsTheRunWithErrosAlone) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo, RepFinDMR) VALUES ('JAN26', 'Janeiro', 1, '1234')");
  const QString chave = QStringLiteral("NIPCSegSocialDMR");
  ASSERT_TRUE(AppSettings::setInstallationKey(chave, QStringLiteral("505305500")));
  const auto repoe = qScopeGuard([chave] { AppSettings::setInstallationKey(chave, QString()); });
  abre();
  mostra(QStringLiteral("JAN26"));
  ASSERT_NO_FATAL_FAILURE(processa());
  const int id = conta("SELECT IdDMR FROM DMR WHERE CodDMR = 'JAN26'");
  const auto bruno = [&] {
    return ligacao
        ->scalar(QStringLiteral("SELECT MAX(NIPCSSLin) FROM DMRLinha WHERE IdDMR = ? AND NIFLin = '234567899'"), {id})
        .toString();
  };
  EXPECT_EQ(bruno(), QStringLiteral("500715505"));
  const int linhas = conta("SELECT COUNT(*) FROM DMRLinha");

  exec("UPDATE CodRemuneracoes SET IdTR1Rem = 0 WHERE CodRem = 'VB'");
  ScriptedDialogs dialogos;
  dialogos.answer(true, QStringLiteral("Pretende repetir o processamento?"))
      .acknowledgeExactly(QStringLiteral(" - Classificação desconhecida do tipo de rendimento \"Z\" (funcionário 1 "
                                         "Ana): indique o tipo de rendimento dos seus códigos de remuneração."),
                          QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1)
      .acknowledgeExactly(QStringLiteral("Erros:"), QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  botaoDaPasta(frmDMR::BotaoProcessar);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DMRLinha"), linhas);
  EXPECT_EQ(bruno(), QStringLiteral("500715505"));
}

// The period picker holds only the months of the working year: January is its first choice, shown and
// saved as any other month, and no day before it can be picked.
TEST_P(DeclaracaoMensalFluxo, ThePeriodPickerHoldsNoDayBeforeJanuary) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo, RepFinDMR) VALUES ('MAR26', 'Marco', 3, '1234')");
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("MAR26"));
  auto *periodo = controlo<QDateEdit>("EcrData_0");
  ASSERT_NE(periodo, nullptr);
  EXPECT_EQ(periodo->minimumDate(), QDate(2026, 1, 1));
  // The calendar, on the day before the year's months: January is chosen.
  QCalendarWidget *calendario = periodo->calendarWidget();
  ASSERT_NE(calendario, nullptr);
  calendario->setSelectedDate(QDate(2025, 12, 31));
  emit calendario->clicked(calendario->selectedDate());
  QApplication::processEvents();
  EXPECT_EQ(periodo->date(), QDate(2026, 1, 1));
  EXPECT_EQ(periodo->text(), QStringLiteral("2026-01"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Janeiro"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(conta("SELECT NumPeriodo FROM DMR WHERE CodDMR = 'MAR26'"), 1);
  // Shown again, January is a month, not an empty picker.
  mostra(QStringLiteral("MAR26"));
  EXPECT_EQ(periodo->text(), QStringLiteral("2026-01"));
}

// A new declaration whose key cannot be read back after its insert is not saved, and the clerk is told so.
TEST_P(DeclaracaoMensalFluxo, ANewDeclarationWhoseKeyIsNotReadBackIsNotSaved) {
  // The engine takes the insert and writes no row.
  gatilho("SemDMR", "BEFORE INSERT", "DMR", "SELECT RAISE(IGNORE);", "RETURN NULL;");
  ScriptedDialogs dialogos;
  abre();
  if (!tabela->FichaVisivel())
    carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("JAN26"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Janeiro"));
  dialogos.acknowledgeExactly(
      QStringLiteral("FALHA AO OBTER IDENTIFICAÇÃO INTERNA DO MAPA\r(Mapa não registado! Tente novamente.)"),
      QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.errors().isEmpty());
  // An information notice, not a stop.
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().constLast().kind, 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DMR"), 0);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Janeiro"));
}

// A declaration's code emptied in a code change is not saved: the clerk is told, and the row keeps its code.
TEST_P(DeclaracaoMensalFluxo, ADeclarationWithoutACodeIsNotSaved) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo, RepFinDMR) VALUES ('MAR26', 'Marco', 3, '1234')");
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("MAR26"));
  barra("GERAL", "FICHA");
  ASSERT_EQ(tabela->Modo(), 2);
  tabela->Codigo()->setFocus();
  tabela->Codigo()->selectAll();
  QTest::keyClick(tabela->Codigo(), Qt::Key_Delete);
  dialogos.acknowledgeExactly(QStringLiteral("O código não pode ficar vazio."));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DMR WHERE CodDMR = 'MAR26'"), 1);
  EXPECT_EQ(tabela->Modo(), 2);
}

// The code loses only its trailing blanks, as it is saved and as it is looked up: a code typed with a leading
// blank is stored with it, found again only with it, and kept by the list's card and by a delete's neighbour; a
// declaration found by the code typed puts the list on its row.
TEST_P(DeclaracaoMensalFluxo, TheCodeKeepsItsLeadingBlanksAndLosesItsTrailingOnes) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('02', 'Fevereiro', 2)");
  ScriptedDialogs dialogos;
  abre();
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral(" 01  "));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Janeiro"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT CodDMR FROM DMR WHERE DescDMR = 'Janeiro'")).toString(),
            QStringLiteral(" 01"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral(" 01"));
  const struct {
    const char *escrito;
    int modo;
    const char *designacao, *linhaDaLista;
  } casos[] = {{"01", 6, "", " 01"}, {" 01   ", 3, "Janeiro", " 01"}, {"02", 3, "Fevereiro", "02"}};
  for (const auto &k : casos) {
    SCOPED_TRACE(k.escrito);
    escreveCaixa(tabela->Codigo(), QString::fromLatin1(k.escrito));
    saiCaixa();
    EXPECT_EQ(tabela->Modo(), k.modo);
    EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QLatin1String(k.designacao));
    // A declaration found puts the list on its row; a code none has leaves it where it was.
    EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodDMR")), QLatin1String(k.linhaDaLista));
  }
  // "02" deleted from the card: its neighbour shows with its own code.
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral(" 01"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Janeiro"));
  // The list's row on the card, then saved again: the code as stored.
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  carrega("FICHA");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Janeiro"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Janeiro de 2026"));
  carrega("GRAVAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT CodDMR || '|' || DescDMR FROM DMR")).toString(),
            QStringLiteral(" 01|Janeiro de 2026"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// A declaration chosen in the search box is shown at once: left with Tab, the focus goes to its code; picked with
// a click in the drop-down, the focus comes back to the search box.
TEST_P(DeclaracaoMensalFluxo, ADeclarationChosenInTheSearchBoxShowsWithTheFocusOnItsCode) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('JAN26', 'Janeiro', 1)");
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('FEV26', 'Fevereiro', 2)");
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("JAN26"));
  auto *pesquisa = controlo<QComboBox>("DataPesquisa");
  ASSERT_NE(pesquisa, nullptr);
  const struct {
    const char *codigo, *designacao;
    bool clicada;
  } casos[] = {{"FEV26", "Fevereiro", false}, {"JAN26", "Janeiro", true}};
  for (const auto &k : casos) {
    SCOPED_TRACE(k.codigo);
    pesquisa->setFocus();
    QApplication::processEvents();
    if (k.clicada) {
      const int i = pesquisa->findText(QLatin1String(k.codigo));
      ASSERT_GE(i, 0);
      pesquisa->setCurrentIndex(i);
      emit pesquisa->activated(i);
    } else {
      pesquisa->setEditText(QLatin1String(k.codigo));
      saiCaixa();
    }
    QApplication::processEvents();
    EXPECT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(tabela->Codigo()->text(), QLatin1String(k.codigo));
    EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QLatin1String(k.designacao));
    EXPECT_EQ(QApplication::focusWidget(), k.clicada ? static_cast<QWidget *>(pesquisa) : tabela->Codigo());
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// The declarant's boxes take 20 characters; one longer than its column fails the save as the engine's refusal,
// nothing written.
TEST_P(DeclaracaoMensalFluxo, TheDeclarantsBoxesTakeTwentyAndALongerTextThanItsColumnFailsTheSave) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo, RepFinDMR, NIFTocDMR, NIFRespDMR) VALUES ('MAR26', 'Marco', 3, "
       "'1234', '501964843', '502000000')");
  ScriptedDialogs dialogos;
  abre();
  const struct {
    const char *caixa, *coluna, *guardado;
  } casos[] = {{"EcrTxt_1", "NIFTocDMR", "501964843"},
               {"EcrTxt_3", "NIFRespDMR", "502000000"},
               {"EcrTxt_4", "RepFinDMR", "1234"}};
  for (const auto &k : casos) {
    SCOPED_TRACE(k.caixa);
    mostra(QStringLiteral("MAR26"));
    auto *caixa = controlo<QLineEdit>(k.caixa);
    escreveCaixa(caixa, QStringLiteral("1234567890123456789012"));
    EXPECT_EQ(caixa->text(), QStringLiteral("12345678901234567890"));
    dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR OS DADOS"));
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_FALSE(dialogos.shown().isEmpty());
    EXPECT_EQ(dialogos.shown().constLast().what, ScriptedDialogs::Shown::Error);
    EXPECT_TRUE(dialogos.shown().constLast().errorDescription.contains(QLatin1String(k.coluna)))
        << dialogos.shown().constLast().errorDescription.toStdString();
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT %1 FROM DMR").arg(QLatin1String(k.coluna))).toString(),
              QLatin1String(k.guardado));
    carrega("ANULAR");
  }
  // Within its column, the text is saved.
  mostra(QStringLiteral("MAR26"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_1"), QStringLiteral("123456789012345"));
  carrega("GRAVAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT NIFTocDMR FROM DMR")).toString(), QStringLiteral("123456789012345"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// Deleting removes the declaration, then its lines, in one transaction.
TEST_P(DeclaracaoMensalFluxo, DeletingRemovesTheDeclarationThenItsLines) {
  exec("INSERT INTO DMR (IdDMR, CodDMR, DescDMR, NumPeriodo, ProcDMR) VALUES (7, 'FEV26', 'Fevereiro', 2, 1)");
  exec("INSERT INTO DMR (IdDMR, CodDMR, DescDMR, NumPeriodo) VALUES (8, 'MAR26', 'Marco', 3)");
  for (const char *nif : {"'123456789'", "'234567899'"})
    exec(QStringLiteral("INSERT INTO DMRLinha (IdDMR, NIFLin, RAnoALin, VRendLin, TRendLin, LRendLin) VALUES "
                        "(7, %1, '0', 100, 'A', 'C')")
             .arg(QLatin1String(nif))
             .toUtf8()
             .constData());
  // Each line deleted leaves a row telling whether its declaration was still there.
  exec("CREATE TABLE OrdemEliminacao (Cabecalhos INTEGER)");
  const char *regista = "INSERT INTO OrdemEliminacao VALUES ((SELECT COUNT(*) FROM DMR WHERE IdDMR = OLD.IdDMR));";
  gatilho("OrdemLinhas", "AFTER DELETE", "DMRLinha", regista,
          QStringLiteral("%1 RETURN OLD;").arg(QLatin1String(regista)).toUtf8().constData());
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("FEV26"));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().constLast().kind, CV2004RotinasBase::PerguntaOkCancelarAviso);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DMR"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DMRLinha"), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM OrdemEliminacao"), 2);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM OrdemEliminacao WHERE Cabecalhos <> 0"), 0);

  // The last declaration deleted from the list: a new card.
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DMR"), 0);
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
}

// Opening the window gives a year without income types the declaration's own (signed by the user), leaves a
// year that has some as it is, and in 2014 adds the allowances' types of Portaria 15-A/2014; all of them dated
// by the session's clock.
TEST_P(DeclaracaoMensalFluxo, OpeningGivesAYearWithoutIncomeTypesTheDeclarationsOwn) {
  RelogioFixo relogio{QDateTime(QDate(2031, 2, 28), QTime(9, 30))};
  const Relogio *antes = Sessao::atual().relogio;
  Sessao::atual().relogio = &relogio;
  const auto repoe = qScopeGuard([antes] { Sessao::atual().relogio = antes; });
  const auto tipos = [&] {
    QStringList l;
    QSqlQuery q;
    EXPECT_TRUE(ligacao->query(q, QStringLiteral("SELECT CodRend, ControloUser FROM TipoRendimento ORDER BY IdRend")));
    while (q.next())
      l << q.value(0).toString().trimmed() + QLatin1Char('/') + q.value(1).toString().trimmed();
    return l;
  };
  const auto datados = [&] {
    return ligacao
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE Registo = ? AND ControloData = ?"),
                 {QDate(2031, 2, 28), QDate(2031, 2, 28)})
        .toInt();
  };
  exec("UPDATE CodRemuneracoes SET IdTR1Rem = 0, IdTR2Rem = 0");
  // Types that were there once: the seven take the ids 1 to 7 all the same.
  exec("DELETE FROM TipoRendimento");
  exec("INSERT INTO TipoRendimento (CodRend) VALUES ('Z1')");
  exec("INSERT INTO TipoRendimento (CodRend) VALUES ('Z2')");
  exec("DELETE FROM TipoRendimento");
  ScriptedDialogs dialogos;
  abre();
  const QString u = tipos().value(0).section(QLatin1Char('/'), 1);
  EXPECT_FALSE(u.isEmpty());
  QStringList esperados;
  for (const char *c : {"A", "A21", "A22", "A23", "A20", "A30", "A2"})
    esperados << QString::fromLatin1(c) + QLatin1Char('/') + u;
  EXPECT_EQ(tipos(), esperados);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT MIN(IdRend) * 10 + MAX(IdRend) FROM TipoRendimento")).toInt(), 17);
  // The window's connection, given back by the types' updates opened anew with 120 seconds.
  ASSERT_NE(tabela->Ligacao(), nullptr);
  EXPECT_EQ(tabela->Ligacao()->dialect().isSQLite()
                ? tabela->Ligacao()->scalar(QStringLiteral("PRAGMA busy_timeout")).toInt()
                : tabela->Ligacao()
                      ->scalar(QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'statement_timeout'"))
                      .toInt(),
            120000);
  EXPECT_EQ(datados(), 7);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ObsRend FROM TipoRendimento WHERE CodRend = 'A21'")).toString(),
            QStringLiteral("Subsídio de Refeição (parte não sujeita)"));
  // The table made without its version: the official list's update is due on the year.
  EXPECT_FALSE(ligacao->columnExists(QStringLiteral("TipoRendimento"), QStringLiteral("VerRend")));
  EXPECT_EQ(MotorActualizacao::sonda(*ligacao, SchemaCatalogue::of(DatabaseKind::CompanyYear),
                                     clsActualizaBD::actualizacoesSS().at(2))
                .estado,
            MotorActualizacao::Estado::Necessario);
  tabela->close();
  QApplication::processEvents();

  exec("DELETE FROM TipoRendimento WHERE CodRend <> 'A'");
  Cls2004Ano::atual().setAno(QStringLiteral("2014"));
  abre();
  Cls2004Ano::atual().setAno(QStringLiteral("2026"));
  QStringList codigos;
  for (const QString &t : tipos())
    codigos << t.section(QLatin1Char('/'), 0, 0);
  EXPECT_EQ(codigos, (QStringList{"A", "A3", "A4", "A5"}));
  EXPECT_EQ(datados(), 4);
  EXPECT_EQ(tipos().value(3), QStringLiteral("A5/") + u) << "the allowances' types carry the clerk's code too";
  tabela->close();
  QApplication::processEvents();

  // A year without the table gets it, with the seven.
  exec("DROP TABLE TipoRendimento");
  abre();
  EXPECT_EQ(tipos(), esperados);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A new declaration takes its declarant's data from the company's row of the main database: the chosen
// company's, the installation's own ("0000") when none is chosen; a company without a row leaves them empty; a
// main database that cannot be read (a column or the whole company table missing) is told.
TEST_P(DeclaracaoMensalFluxo, ANewDeclarationTakesTheDeclarantsDataOfTheCompany) {
  exec("INSERT INTO Empresas (CodEmp, CodRepFinEmp, NifGerenteEmp, CodTecEmp) VALUES "
       "('0000', '1106', '187654328', '201234564')");
  exec("INSERT INTO Empresas (CodEmp, CodRepFinEmp, NifGerenteEmp, CodTecEmp) VALUES "
       "('0007', ' 3085 ', ' 123456789 ', '501964843')");
  ClsAppContexto &app = ClsAppContexto::atual();
  const qint32 idAntes = app.EmpresaID();
  const QString codAntes = app.EmpresaCOD();
  // The new card of a window opened for that company.
  const auto declarante = [&](qint32 id, const char *cod) {
    app.setEmpresaID(id);
    app.setEmpresaCOD(QString::fromLatin1(cod));
    abre();
    if (QAction *novo = tabela->Tecla(QStringLiteral("NOVO")); novo && novo->isEnabled())
      carrega("NOVO");
    // The uncaptioned year box beside them shows the working year.
    const QStringList caixas{controlo<QLineEdit>("EcrTxt_4")->text(), controlo<QLineEdit>("EcrTxt_3")->text(),
                             controlo<QLineEdit>("EcrTxt_1")->text(), controlo<QDoubleSpinBox>("EcrValor_0")->text()};
    tabela->close();
    QApplication::processEvents();
    return caixas;
  };
  ScriptedDialogs dialogos;
  EXPECT_EQ(declarante(7, "0007"), (QStringList{"3085", "123456789", "501964843", "2026"}));
  EXPECT_EQ(declarante(0, "0007"), (QStringList{"1106", "187654328", "201234564", "2026"}));
  EXPECT_EQ(declarante(9, "0009"), (QStringList{"", "", "", "2026"}));
  EXPECT_TRUE(dialogos.errors().isEmpty());
  exec("DROP TABLE Empresas");
  exec("CREATE TABLE Empresas (CodEmp VARCHAR(10))");
  dialogos.answerError(false, QStringLiteral("FALHA AO LER INFORMAÇÃO DE EMPRESA"));
  EXPECT_EQ(declarante(7, "0007"), (QStringList{"", "", "", "2026"}));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().at(0).text, QStringLiteral("FALHA AO LER INFORMAÇÃO DE EMPRESA"));
  exec("DROP TABLE Empresas");
  dialogos.answerError(false, QStringLiteral("FALHA AO LER INFORMAÇÃO DE EMPRESA"));
  EXPECT_EQ(declarante(7, "0007"), (QStringList{"", "", "", "2026"}));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 2);
  EXPECT_EQ(dialogos.errors().at(1).text, QStringLiteral("FALHA AO LER INFORMAÇÃO DE EMPRESA"));
  app.setEmpresaID(idAntes);
  app.setEmpresaCOD(codAntes);
}

// The list: the code, the designation and the notes (hidden), each with its long name, its prefix in group rows
// and its text for an empty value; the window is made no smaller than its minimum; its help topic.
TEST_P(DeclaracaoMensalFluxo, TheListShowsCodeDesignationAndHiddenNotes) {
  exec("INSERT INTO DMR (CodDMR, NumPeriodo) VALUES ('MAR26', 3)");
  abre();
  if (tabela->FichaVisivel())
    carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  QVector<GridColumn> colunas = controlo<LayoutGrid>("GridDados")->columns();
  std::sort(colunas.begin(), colunas.end(),
            [](const GridColumn &a, const GridColumn &b) { return a.position < b.position; });
  QStringList lidas;
  for (const GridColumn &g : colunas)
    if (g.key == QLatin1String("CodDMR") || g.key == QLatin1String("DescDMR") || g.key == QLatin1String("ObsDMR"))
      lidas << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(g.key, g.caption)
                   .arg(g.width)
                   .arg(g.visible ? 1 : 0)
                   .arg(g.description, g.groupPrefix, g.noValueText);
  EXPECT_EQ(lidas.join(QLatin1Char('\n')).toStdString(),
            QStringList({QStringLiteral("CodDMR|Código|1000|1|Código|Código:|"),
                         QStringLiteral("DescDMR|Designação|4600|1|Descrição da Declaração|Descrição: |N/D"),
                         QStringLiteral("ObsDMR|Obs.|4600|0|Observações sobre a Declaração|Obs: |N/D")})
                .join(QLatin1Char('\n'))
                .toStdString());
  EXPECT_EQ(minimoExterior(), QSize(11850 / 15, 7850 / 15));
  abertaNoTamanho(11850, 7850);
  // The help key opens the window's topic.
  ScriptedDialogs dialogos;
  carrega("HELP");
  ASSERT_EQ(dialogos.helps().size(), 1);
  EXPECT_EQ(dialogos.helps().at(0).helpId, 10038);
}

// The lines' grid: by holder, then income type (a holder's lines of one type by year); amounts in euros, a zero
// as an empty cell and so is a negative one; the year as a number; the headers dark red on orange.
TEST_P(DeclaracaoMensalFluxo, TheLinesGoByHolderAndTypeWithTheirAmountsInEuros) {
  exec("INSERT INTO DMR (IdDMR, CodDMR, DescDMR, NumPeriodo, ProcDMR) VALUES (7, 'FEV26', 'Fevereiro', 2, 1)");
  for (const char *l :
       {"'234567899', '0', 0, 500, 'A', 'C', 50, 55, '505305500'",
        "'123456789', '0', 0, 1200.5, 'A3', 'C', -12.34, 0, ''", "'123456789', '2024', 80, 0, 'A', 'C', 8, 0, ''",
        "'123456789', '0', 0, 1000, 'A', 'C', 100, 110, ''"})
    exec(QStringLiteral("INSERT INTO DMRLinha (IdDMR, NIFLin, RAnoALin, VAnoALin, VRendLin, TRendLin, LRendLin, "
                        "RetRendLin, VSSRendLin, NIPCSSLin) VALUES (7, %1)")
             .arg(QLatin1String(l))
             .toUtf8()
             .constData());
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("FEV26"));
  LayoutGrid *g = titulares();
  ASSERT_EQ(g->rowCount(), 4);
  EXPECT_EQ(coluna(g, "TIPO"), (std::vector<std::string>{"A", "A", "A3", "A"}));
  EXPECT_EQ(coluna(g, "NANOANT"), (std::vector<std::string>{"0", "2024", "0", "0"}));
  // The regional separators, two blanks and the euro sign; a zero is the format's single blank.
  const auto euros = [](const char *v) { return v[0] ? std::string(v) + "  \u20ac" : std::string(" "); };
  std::vector<std::string> rend, anterior, retido;
  for (const char *v : {"1.000,00", "", "1.200,50", "500,00"})
    rend.push_back(euros(v));
  for (const char *v : {"", "80,00", "", ""})
    anterior.push_back(euros(v));
  for (const char *v : {"100,00", "8,00", "", "50,00"})
    retido.push_back(euros(v));
  EXPECT_EQ(coluna(g, "REND"), rend);
  EXPECT_EQ(coluna(g, "RANOANT"), anterior);
  EXPECT_EQ(coluna(g, "RETENCAO"), retido);
  EXPECT_EQ(coluna(g, "DESC-nipc"), (std::vector<std::string>{"", "", "", "505305500"}));
  const QPalette titulos = g->tableView()->header()->palette();
  EXPECT_EQ(titulos.color(QPalette::Button), QColor(255, 128, 64));
  EXPECT_EQ(titulos.color(QPalette::ButtonText), QColor(128, 0, 0));
  // Under the rows, the navigator with the current line and the count.
  ASSERT_NE(g->recordNavigator(), nullptr);
  EXPECT_FALSE(g->recordNavigator()->isHidden());
  g->setCurrentRow(2);
  EXPECT_EQ(g->recordNavigator()->text(), QStringLiteral("Linha: 3 de 4"));
  // Left of the rows, their headers: the current line's marked, on the tab as the clerk opens it.
  controlo<QTabWidget>("EcrTab")->setCurrentIndex(1);
  QApplication::processEvents();
  QWidget *cabecalhos = g->rowIndicator();
  ASSERT_NE(cabecalhos, nullptr);
  EXPECT_TRUE(cabecalhos->isVisible());
  EXPECT_LE(cabecalhos->mapTo(g, QPoint()).x() + cabecalhos->width(), g->tableView()->mapTo(g, QPoint()).x());
  EXPECT_EQ(cabecalhos::linhasMarcadas(*g), std::vector<int>{2});
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_Up);
  EXPECT_EQ(cabecalhos::linhasMarcadas(*g), std::vector<int>{1});
  EXPECT_EQ(g->recordNavigator()->text(), QStringLiteral("Linha: 2 de 4"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The period is a month of the working year picked as "yyyy-MM" and stored as its number; the date of the
// fact is a date box, left empty for a declaration that has none.
TEST_P(DeclaracaoMensalFluxo, ThePeriodIsPickedAsAMonthAndTheDateOfTheFactAsADate) {
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo, DtAltDMR) VALUES ('MAR26', 'Marco', 3, '2026-02-15')");
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo) VALUES ('ABR26', 'Abril', 4)");
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("MAR26"));
  auto *periodo = controlo<QDateEdit>("EcrData_0");
  auto *facto = controlo<QDateEdit>("EcrData_1");
  EXPECT_EQ(periodo->text(), QStringLiteral("2026-03"));
  EXPECT_EQ(facto->date(), QDate(2026, 2, 15));
  EXPECT_EQ(tabela->Modo(), 3);
  // Only the months of the working year can be picked.
  EXPECT_EQ(periodo->maximumDate(), QDate(2026, 12, 1));

  // Moved to May with the keys, the date of the fact typed: the month number and the date are saved.
  periodo->setFocus();
  periodo->setCurrentSection(QDateTimeEdit::MonthSection);
  QTest::keyClick(periodo, Qt::Key_Up);
  QTest::keyClick(periodo, Qt::Key_Up);
  EXPECT_EQ(tabela->Modo(), 1);
  facto->setDate(QDate(2026, 5, 20));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT NumPeriodo FROM DMR WHERE CodDMR = 'MAR26'")).toInt(), 5);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DtAltDMR FROM DMR WHERE CodDMR = 'MAR26'")).toString().left(10),
            QStringLiteral("2026-05-20"));

  // A declaration with no date of the fact shows none, rather than the one shown before.
  mostra(QStringLiteral("ABR26"));
  EXPECT_EQ(periodo->text(), QStringLiteral("2026-04"));
  EXPECT_TRUE(qobject_cast<CaixaData *>(facto)->vazia());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card tells who changed the declaration last and when: a stored declaration its stamps, the date in the
// system's short form (an empty one as today's), a new one the clerk and the working date; every save stamps
// the working date, shown as "dd-MM-yyyy" after an update, an update keeps the user the declaration was loaded
// with, a new one is stored with the clerk and read back, and a new declaration gets no creation date from the
// card.
TEST_P(DeclaracaoMensalFluxo, TheCardShowsWhoChangedTheDeclarationLastAndEachSaveStampsIt) {
  const QDate trabalhoAntes = Sessao::atual().DataTrabalho;
  Sessao::atual().DataTrabalho = QDate(2026, 2, 10);
  const auto repoe = qScopeGuard([trabalhoAntes] { Sessao::atual().DataTrabalho = trabalhoAntes; });
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo, ControloUser, ControloData) VALUES "
       "('JAN26', 'Janeiro', 1, 'ANA ', '2026-01-05')");
  exec("INSERT INTO DMR (CodDMR, DescDMR, NumPeriodo, ControloUser, ControloData) VALUES "
       "('MAR26', 'Marco', 3, 'ANA', NULL)");
  const auto curta = [](const QDate &d) { return QLocale::system().toString(d, QLocale::ShortFormat); };
  const auto carimbo = [&](const char *codigo) {
    QSqlQuery q;
    EXPECT_TRUE(ligacao->query(q,
                               QStringLiteral("SELECT ControloUser, ControloData, Registo FROM DMR WHERE CodDMR = ?"),
                               {QString::fromLatin1(codigo)}));
    if (!q.next())
      return std::string("none");
    return (q.value(0).toString().trimmed() + QLatin1Char('|') + q.value(1).toDate().toString(Qt::ISODate) +
            QLatin1Char('|') + (q.value(2).isNull() ? QStringLiteral("null") : q.value(2).toString()))
        .toStdString();
  };
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("JAN26"));
  auto *quem = controlo<QLabel>("lblUser_0");
  auto *quando = controlo<QLabel>("lblUser_1");
  ASSERT_TRUE(quem && quando);
  QStringList legendas;
  for (const QLabel *l : tabela->findChildren<QLabel *>())
    if (l->buddy() == quem || l->buddy() == quando)
      legendas << l->text();
  EXPECT_EQ(legendas, (QStringList{"Utilizador :", "Última Alteração :"}));
  EXPECT_EQ(quem->text(), QStringLiteral("ANA"));
  EXPECT_EQ(quando->text(), curta(QDate(2026, 1, 5)));
  mostra(QStringLiteral("MAR26"));
  EXPECT_EQ(quando->text(), curta(Sessao::atual().relogio->hoje())) << "an empty stamp reads as today";
  mostra(QStringLiteral("JAN26"));
  EXPECT_TRUE(quem->textInteractionFlags() == Qt::NoTextInteraction &&
              quando->textInteractionFlags() == Qt::NoTextInteraction);

  // Changed and saved by RUI: the user loaded (ANA) kept, the working date stored and shown.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Janeiro de 2026"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(carimbo("JAN26"), "ANA|2026-02-10|null");
  EXPECT_EQ(quem->text(), QStringLiteral("ANA"));
  EXPECT_EQ(quando->text(), QStringLiteral("10-02-2026"));

  // A new declaration shows the clerk and the working date before it is saved, and is stored with them.
  carrega("NOVO");
  EXPECT_EQ(quem->text(), QStringLiteral("RUI"));
  EXPECT_EQ(quando->text(), QStringLiteral("10-02-2026"));
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("FEV26"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Fevereiro"));
  carrega("GRAVAR");
  EXPECT_EQ(carimbo("FEV26"), "RUI|2026-02-10|null");
  EXPECT_EQ(quando->text(), curta(QDate(2026, 2, 10))) << "read back as stored";
  EXPECT_EQ(dialogos.pending(), 0);
}

// What the clerk finds around a declaration: the side bar's groups and items, the grid tools in one
// drop-down, a list row read again when clicked; on the card the lines under their heading, scrolled in
// every mode, laid out afresh for each declaration with their columns in place; "Alterar Código" of the side
// bar; the question before unsaved changes are lost, with OK and Cancel.
TEST_P(DeclaracaoMensalFluxo, TheSideBarTheGridToolsAndTheLinesAsTheClerkFindsThem) {
  exec("INSERT INTO DMR (IdDMR, CodDMR, DescDMR, NumPeriodo) VALUES (7, 'JAN26', 'Janeiro', 1)");
  exec("INSERT INTO DMR (IdDMR, CodDMR, DescDMR, NumPeriodo) VALUES (8, 'FEV26', 'Fevereiro', 2)");
  for (int id : {7, 7, 8})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO DMRLinha (IdDMR, NIFLin, RAnoALin, VRendLin, TRendLin) "
                                             "VALUES (?, '123456789', '0', 100, 'A')"),
                              {id}));
  ScriptedDialogs dialogos;
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  const auto itens = [&](const char *grupo) {
    QStringList l;
    for (const ButtonBarItem &i : tabela->Barra()->group(QString::fromLatin1(grupo))->items)
      l << i.key + QLatin1Char('=') + i.caption;
    return l;
  };
  EXPECT_EQ(itens("FICHA"), (QStringList{"GERAL=Alterar Código", "LISTAR2=Imprimir DMR"}));
  EXPECT_EQ(tabela->Barra()->group(QStringLiteral("LISTA"))->caption, QStringLiteral("Consulta"));
  EXPECT_EQ(itens("LISTA"), (QStringList{"CARTAO=Cartão/Lista", "GRUPO=Grupos", "VISUALIZAR=Listagem Declarações",
                                         "LISTAR1=Imprimir DMR"}));
  auto *ferramentas = controlo<QToolButton>("OPGRELHA");
  ASSERT_TRUE(ferramentas && ferramentas->menu());
  EXPECT_EQ(ferramentas->toolTip(), QStringLiteral("Operações na Grelha"));
  QStringList menu;
  for (QAction *a : ferramentas->menu()->actions())
    menu << (a->isSeparator() ? QStringLiteral("|") : a->text());
  EXPECT_EQ(menu, (QStringList{"Colunas/Vista", "Grupos (Sim/Não)", "|", "Procurar", "Ordenar", "|", "Filtrar"}));
  EXPECT_FALSE(controlo<QToolBar>("TBar")->actions().contains(tabela->Tecla(QStringLiteral("COLUNAS"))));

  // Another workstation renames a declaration: a click on its row shows the new name.
  auto *lista = controlo<LayoutGrid>("GridDados");
  exec("UPDATE DMR SET DescDMR = 'Janeiro corrigido' WHERE IdDMR = 7");
  lista->fetchAll();
  int linha = -1;
  for (int r = 0; r < lista->rowCount(); ++r)
    if (lista->value(r, QStringLiteral("CodDMR")).toString().trimmed() == QLatin1String("JAN26"))
      linha = r;
  ASSERT_GE(linha, 0);
  QTreeView *v = lista->tableView();
  QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                    v->visualRect(v->model()->index(linha, lista->columnIndex(QStringLiteral("DescDMR")))).center());
  QApplication::processEvents();
  EXPECT_EQ(lista->text(linha, QStringLiteral("DescDMR")), QStringLiteral("Janeiro corrigido"));

  mostra(QStringLiteral("JAN26"));
  EXPECT_EQ(controlo<QLabel>("LblTituloDetalhes")->text(), QStringLiteral("RELAÇÃO DOS TITULARES DE RENDIMENTOS"));
  LayoutGrid *g = titulares();
  EXPECT_TRUE(g->headerFont().bold());
  EXPECT_FALSE(g->tableView()->header()->sectionsMovable());
  // A width the clerk changed lasts while that declaration shows.
  const int inicial = g->column(QStringLiteral("NIF")).width;
  g->setColumnWidth(QStringLiteral("NIF"), 3000);
  EXPECT_EQ(g->column(QStringLiteral("NIF")).width, 3000);

  // A header field typed in: the lines still scroll; leaving for the list asks, stop with OK and Cancel.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outro nome"));
  ASSERT_EQ(tabela->Modo(), 1);
  EXPECT_TRUE(g->isEnabled());
  dialogos.answer(false, QStringLiteral("Deseja Continuar ?"));
  carrega("LISTAR");
  EXPECT_EQ(dialogos.messages().last().kind, CV2004RotinasBase::PerguntaOkCancelar);
  EXPECT_TRUE(tabela->FichaVisivel());
  carrega("ANULAR");
  ASSERT_EQ(tabela->Modo(), 3);

  // "Alterar Código" from the side bar opens the code of the stored declaration; its own code typed again is a
  // declaration's code, and is refused, the focus kept in the code box.
  barra("GERAL", "FICHA");
  EXPECT_EQ(tabela->Modo(), 2);
  EXPECT_TRUE(g->isEnabled());
  const QString proprio = tabela->Codigo()->text();
  tabela->Codigo()->setFocus();
  tabela->Codigo()->selectAll();
  QTest::keyClicks(tabela->Codigo(), proprio);
  dialogos.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 2);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  carrega("ANULAR");

  // The next declaration shows its lines as first laid out.
  mostra(QStringLiteral("FEV26"));
  ASSERT_EQ(g->rowCount(), 1);
  EXPECT_EQ(g->column(QStringLiteral("NIF")).width, inicial);
  EXPECT_NE(inicial, 3000);
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(DeclaracaoMensalFluxo);

} // namespace

// A year made before the declaration tables gets them as the window opens from the menu, and its income types at
// the next opening, which runs no update; an update that fails (a DMR table of an older shape holding rows, which
// is never dropped) is told under "Operação inoperacional" and the window opens all the same.
TEST_P(DeclaracaoMensalFluxo, OpeningBringsAnOlderYearTheDeclarationTablesAndToldWhenItCannot) {
  Aplicacao::instalaActualizacoesJanela();
  const auto repoe = qScopeGuard([] { ActualizacoesJanela::Instala(ActualizacoesJanela::Qual::TabelasDMR, nullptr); });
  exec("DROP TABLE DMRLinha");
  exec("DROP TABLE DMR");
  exec("DELETE FROM TipoRendimento");
  {
    ScriptedDialogs dialogos;
    abre();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(ligacao->columnExists(QStringLiteral("DMR"), QStringLiteral("IdDMR")));
    EXPECT_TRUE(ligacao->tableExists(QStringLiteral("DMRLinha")));
    // The opening that makes the tables leaves the income types to the next one.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TipoRendimento"), 0);
    tabela->parentWidget()->close();
    QApplication::processEvents();
  }
  ActualizacoesJanela::Instala(ActualizacoesJanela::Qual::TabelasDMR, [](DbConnection &, QString &m) {
    m = QStringLiteral("A tabela DMR já existe com registos.");
    return false;
  });
  {
    // The tables there: the update is not run (its failure would be told), the income types are filled.
    ScriptedDialogs dialogos;
    abre();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_GT(conta("SELECT COUNT(*) FROM TipoRendimento"), 0);
    tabela->parentWidget()->close();
    QApplication::processEvents();
  }
  exec("DROP TABLE DMRLinha");
  exec("DROP TABLE DMR");
  ScriptedDialogs dialogos;
  // Without the tables the list and the holders' grid cannot be read, each told.
  dialogos
      .acknowledgeExactly(QStringLiteral("A tabela DMR já existe com registos."),
                          QStringLiteral("Operação inoperacional"), 4)
      .closeError(QStringLiteral("FALHA A LISTAR DECLARAÇÃO MENSAL"))
      .closeError(QStringLiteral("FALHA AO PREPARAR GRELHA DE TITULARES"));
  abre();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_TRUE(tabela);
}
