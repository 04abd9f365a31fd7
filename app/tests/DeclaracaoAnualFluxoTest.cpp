// The annual declaration as a supervisor keeps it, from "&Operações
// Especiais" > "&Modelo 10 - Entrega 2014" of the real main window, on both
// engines: over a year of processed slips, a new declaration takes the
// company's defaults, imports category A (the holder whose "MODELO 10" field
// reads H kept apart), is saved, its Quadro 4 recalculated and saved, a
// holder line changed by hand, and the file written in versions 10, 09 and
// 08, each by the window of its version; an older year typed by hand is
// written in versions 04 and 06 by theirs, and in version 10 as it stands.
#include "DeclaracaoAnualFluxo.h"
#include "core/RotinasMensagem.h"
#include "forms/tests/ImpressaoPrevia.h"

#include <QLocale>

// The fixture's steps and the tests share its namespace.
namespace mainteste {

void DeclaracaoAnualFluxo::abreDeclaracaoNovaComOsDadosDaEmpresa() {
  abreDoMenu("mnuOpEspeciais", 2, "&Modelo 10 - Entrega 2014");
  EXPECT_EQ(tabela->windowTitle(), frmDeclMod10v13::Titulo());
  ASSERT_TRUE(tabela->FichaVisivel()); // no declaration yet: a blank card
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("M10-2025"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  // The defaults of a new card: the working year, its period, the company.
  EXPECT_EQ(controlo<QSpinBox>("EcrValor_0")->value(), 2025);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_2")->text(), QStringLiteral("500000000"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_5")->text(), QStringLiteral("Padaria Central, Lda."));
  // The company's tax office, activity and the NIFs of its manager and accountant.
  const std::vector<std::string> empresa{"123456789", "501964843", "3085", "10711", "12"};
  std::vector<std::string> lidos;
  for (const char *c : {"EcrTxt_1", "EcrTxt_3", "EcrTxt_4", "EcrTxt_6", "EcrTxt_7"})
    lidos.push_back(controlo<QLineEdit>(c)->text().toStdString());
  EXPECT_EQ(lidos, empresa);
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Modelo 10 de 2025"));
  controlo<QCheckBox>("EcrOp_1")->click(); // a declaration of the cessation period
}

void DeclaracaoAnualFluxo::importaCategoriaAEGrava() {
  // Category A from the year's slips, one line per NIF.
  dialogos.answer(true, QStringLiteral("Confirma a Importação da CAT. A."));
  dialogos.acknowledge(QStringLiteral("Importação de dados concluída"));
  clica("btImpCatA");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"),
            (std::vector<std::string>{"123456789", "210000007", "220000000", "501964843"}));
  // A holder whose "MODELO 10" field is null is A.
  EXPECT_EQ(coluna(rendimentos(), "TipoAJDT"), (std::vector<std::string>{"A", "A", "A", "H"}));
  // Quadro 4 is recalculated from the saved lines only.
  dialogos.acknowledge(QStringLiteral("SÓ PODE SER EFECTUADO APÓS GRAVAR DADOS"));
  clica("btCalc");
  EXPECT_EQ(dialogos.pending(), 0);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT")), 4);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAnual")), 1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT EspecialDA FROM DAnual")).toString(), QStringLiteral("02000"));
}

void DeclaracaoAnualFluxo::recalculaQuadro4EEscreveAnosAnteriores() {
  dialogos.answer(true, QStringLiteral("Confirma o recalculo dos valores DO Q.04"));
  clica("btCalc");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(quadro(1), AnualTeste::cents((21050 - 1010 + 3000 + 500) * 12));
  EXPECT_EQ(quadro(7), AnualTeste::cents(5000 * 12));
  EXPECT_EQ(quadro(13), AnualTeste::cents(1010 * 12));
  EXPECT_EQ(quadro(9), quadro(1) + quadro(7));
  EXPECT_EQ(quadro(12), quadro(9));
  // A holder's income of earlier years typed by hand.
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  escreveCelula(0, "RendAnosAntAJDT", QStringLiteral("1500,75"));
  escreveCelula(0, "NAnosAntAJDT", QStringLiteral("2"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT J01AJ FROM DAAnexoJ"))), quadro(1));
  EXPECT_EQ(contagem(QStringLiteral("SELECT ManualAJDT FROM DAAnexoJDT WHERE NIFAJDT = '123456789'")), 1);
}

void DeclaracaoAnualFluxo::confirmaLinhaImportadaComoAImportacaoAFez() {
  // An imported line: its amount typed again as it was and its type chosen
  // again leave it as the import made it.
  const QString recebido210 =
      Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT RecebidoAJDT FROM DAAnexoJDT WHERE NIFAJDT = "
                                                        "'210000007'")))
          .toString(2);
  escreveCelula(1, "RecebidoAJDT", recebido210);
  escreveCelula(1, "TipoAJDT", QStringLiteral("A"));
  const auto marcada = [this](int linha) {
    return rendimentos()
        ->tableView()
        ->model()
        ->index(linha, rendimentos()->columnIndex(QStringLiteral("ManualAJDT")))
        .data(Qt::CheckStateRole)
        .toInt();
  };
  EXPECT_EQ(marcada(1), Qt::Unchecked);
  EXPECT_EQ(marcada(0), Qt::Checked);
  if (tabela->Modo() != 3)
    carrega("ANULAR");
}

void DeclaracaoAnualFluxo::exportaAsVersoesRecentes() {
  const QStringList v10 = exporta("DA_2025_v10.txt");
  EXPECT_EQ(propostos.value(0), QStringLiteral("DA_2025_500000000.txt"));
  ASSERT_EQ(v10.size(), 4 + 9);
  EXPECT_TRUE(v10.at(0).startsWith(QStringLiteral("001ASCII10")));
  EXPECT_EQ(v10.at(6).mid(19, 16), QStringLiteral("0000000000150002"));
  // J99: the lines' totals as written equal the slips' summaries of the year.
  const qint64 recebido = (150025 + 90000 + 80000 + 60000 + 10000) * 12;
  EXPECT_EQ(v10.at(10).mid(48, 15), QStringLiteral("%1").arg(recebido, 15, 10, QLatin1Char('0')));
  EXPECT_EQ(v10.at(10).mid(120, 7), QStringLiteral("0000004"));
  EXPECT_EQ(v10.at(11).mid(3, 9), QStringLiteral("000000009"));
  // The older versions, each from its own window.
  mostraNaVersao(DeclaracaoAnual::Versao::V09);
  const QStringList v09 = exporta("DA_2025_v09.txt");
  mostraNaVersao(DeclaracaoAnual::Versao::V08);
  const QStringList v08 = exporta("DA_2025_v08.txt");
  ASSERT_EQ(v09.size(), 13);
  ASSERT_EQ(v08.size(), 13);
  EXPECT_TRUE(v09.at(0).startsWith(QStringLiteral("001ASCII09")));
  EXPECT_TRUE(v08.at(0).startsWith(QStringLiteral("001ASCII08")));
  EXPECT_EQ(v08.at(10).mid(48, 15), v10.at(10).mid(48, 15));
}

void DeclaracaoAnualFluxo::escreveAnoAntigoEExportaVersao04() {
  // An older year, its holder typed by hand, from the entry of version 04.
  abreVersao(DeclaracaoAnual::Versao::V04);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Declaração Anual/anexo J - Anos anteriores a 2004"));
  // The card shows what version 04 carries: year, withheld, type, total and mark.
  QStringList visiveis;
  for (const GridColumn &g : rendimentos()->columns())
    if (g.visible)
      visiveis << g.caption;
  EXPECT_EQ(visiveis.join(QLatin1Char(' ')).toStdString(), "01-NIF 02-ANO 03-RETIDO 04-TIPO 05-TOTAIS 06-ALT. Ctr.");
  carrega("NOVO");
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("«MODELO FORA DE USO À DATA DESTA VERSÃO»"));
  // A code not yet stored: the version is no longer in force, and the card is a new one.
  dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("AJ-2003"));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(tabela->Modo(), 6);
  escreveCaixa(controlo<QSpinBox>("EcrValor_0"), QStringLiteral("2003"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_1"), QStringLiteral("123456789"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_3"), QStringLiteral("501964843"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_4"), QStringLiteral("3085"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_6"), QStringLiteral("10711"));
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  clica("btGrelha_2");
  escreveCelula(0, "NIFAJDT", QStringLiteral("210000007"));
  escreveCelula(0, "AnoAJDT", QStringLiteral("2002"));
  escreveCelula(0, "RecebidoAJDT", QStringLiteral("8000"));
  escreveCelula(0, "TipoAJDT", QStringLiteral("A"));
  escreveCelula(0, "RetidoAJDT", QStringLiteral("640,5"));
  // A line typed by mistake, removed with its button.
  clica("btGrelha_2");
  escreveCelula(1, "NIFAJDT", QStringLiteral("123456789"));
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), (std::vector<std::string>{"210000007", "123456789"}));
  rendimentos()->setCurrentRow(1);
  clica("btGrelha_1");
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), (std::vector<std::string>{"210000007"}));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QStringList v04 = exporta("DA_2003_v04.txt");
  ASSERT_EQ(v04.size(), 10);
  EXPECT_TRUE(v04.at(0).startsWith(QStringLiteral("001ASCII04")));
  EXPECT_EQ(v04.at(6).mid(19, 31).toStdString(), "2002000000064050A 0000008000000");
}

void DeclaracaoAnualFluxo::exportaAnoAntigoNasVersoes06E10() {
  // Its printed declaration is a listing of its own.
  dialogos.acknowledge(QStringLiteral("Tem de Activar/Importar a Listagem Nº51100"));
  barra("LISTAR2", "FICHA");
  EXPECT_EQ(dialogos.pending(), 0);
  // Version 06 has the place of the income, which the entry of 2005/2006 shows: a blank one is written as blanks,
  // and the clerk is told the authority would refuse it.
  mostraNaVersao(DeclaracaoAnual::Versao::V06);
  proximo = QStringLiteral("DA_2003_v06.txt");
  dialogos.acknowledgeExactly(QStringLiteral("O ficheiro foi gravado, mas a Autoridade Tributária pode recusá-lo:\n"
                                             "Registo J02, titular 1 (NIF 210000007), campo LocalRendAJDT: está em "
                                             "branco."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  dialogos.acknowledge(QStringLiteral("FIM DE EXPORTAÇÃO DE DECLARAÇÃO ANUAL"));
  clica("btExport");
  EXPECT_EQ(dialogos.pending(), 0);
  QFile semLocal(pasta.filePath(proximo));
  ASSERT_TRUE(semLocal.open(QIODevice::ReadOnly));
  EXPECT_EQ(semLocal.readAll().split('\n').at(6).mid(49, 5), QByteArray("A   0"));
  mostraNaVersao(DeclaracaoAnual::Versao::V08);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Modelo 10 v1.0 (DGCI) - Entrega em 2007 (Versão 08 do Ficheiro) "));
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  escreveCelula(0, "LocalRendAJDT", QStringLiteral("C"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  mostraNaVersao(DeclaracaoAnual::Versao::V06);
  const QStringList v06 = exporta("DA_2003_v06.txt");
  ASSERT_EQ(v06.size(), 10);
  EXPECT_TRUE(v06.at(0).startsWith(QStringLiteral("001ASCII06")));
  EXPECT_EQ(v06.at(6).mid(49, 4).toStdString(), "A C ");
  // Version 10 writes the file of a year it does not serve and ends with its own notice alone.
  mostraNaVersao(DeclaracaoAnual::Versao::V10);
  proximo = QStringLiteral("DA_2003_v10.txt");
  dialogos.acknowledgeExactly(QStringLiteral("FIM DE EXPORTAÇÃO DE DECLARAÇÃO ANUAL"));
  clica("btExport");
  EXPECT_EQ(dialogos.pending(), 0);
  QFile v10(pasta.filePath(proximo));
  ASSERT_TRUE(v10.open(QIODevice::ReadOnly));
  EXPECT_TRUE(v10.readAll().startsWith("001ASCII10"));
}

void DeclaracaoAnualFluxo::listaEEliminaADeclaracaoAntiga() {
  // The listing of the declarations, not installed; then the older
  // declaration deleted with its totals and lines, in one transaction.
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  dialogos.acknowledge(QStringLiteral("Tem de Importar/Configurar a Listagem nº 51150"));
  barra("VISUALIZAR");
  EXPECT_EQ(dialogos.pending(), 0);
  // Nor the printed declaration, from the list and from the card.
  dialogos.acknowledge(QStringLiteral("Tem de Activar/Importar a Listagem Nº51200"));
  barra("LISTAR1");
  EXPECT_EQ(dialogos.pending(), 0);
  mostra(QStringLiteral("AJ-2003"));
  dialogos.acknowledge(QStringLiteral("Tem de Activar/Importar a Listagem Nº51200"));
  barra("LISTAR2", "FICHA");
  EXPECT_EQ(dialogos.pending(), 0);
  // Installed, it runs from both.
  QList<int> vistas;
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { vistas << p.numero; };
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem, TemListagem) VALUES "
       "(51200, 'Modelo 10', 0, 1, 0)");
  barra("LISTAR2", "FICHA");
  carrega("LISTAR");
  barra("LISTAR1");
  frmMain::servicos().abreListagem = nullptr;
  EXPECT_EQ(vistas, (QList<int>{frmDeclMod10v13::ListagemDeclaracao, frmDeclMod10v13::ListagemDeclaracao}));
  EXPECT_EQ(dialogos.pending(), 0);
  mostra(QStringLiteral("AJ-2003"));
  const int id = tabela->IdRegisto().toInt();
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"})
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdDA = %2").arg(QLatin1String(t)).arg(id)), 0)
        << t;
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT")), 4); // the other declaration's
}

TEST_P(DeclaracaoAnualFluxo, ASupervisorDeclaresTheYearInEveryFileVersion) {
  ASSERT_NO_FATAL_FAILURE(abreDeclaracaoNovaComOsDadosDaEmpresa());

  ASSERT_NO_FATAL_FAILURE(importaCategoriaAEGrava());

  ASSERT_NO_FATAL_FAILURE(recalculaQuadro4EEscreveAnosAnteriores());
  confirmaLinhaImportadaComoAImportacaoAFez();

  ASSERT_NO_FATAL_FAILURE(exportaAsVersoesRecentes());

  ASSERT_NO_FATAL_FAILURE(escreveAnoAntigoEExportaVersao04());
  ASSERT_NO_FATAL_FAILURE(exportaAnoAntigoNasVersoes06E10());

  ASSERT_NO_FATAL_FAILURE(listaEEliminaADeclaracaoAntiga());
}

// What the user reads: the card's captions and frames, the holder grid's
// tips, the list's columns, the side bar's code change, and the buttons and
// messages in which the older versions' windows differ.
// The card's first tab on a 1 024 x 768 screen in the newest and the oldest version: the boxes of a special tax
// period ("Antes ", "Após") on a row after their caption, the number of the right column's box, every
// caption whole and nothing scrolled.
TEST_P(DeclaracaoAnualFluxo, TheSpecialPeriodsBoxesStandAfterTheirCaptionAndTheFirstTabFits) {
  ScriptedDialogs dialogos;
  const std::pair<int, const char *> entradas[] = {{2, "&Modelo 10 - Entrega 2014"},
                                                   {16, "Anexo J - Anos anteriores a 2004"}};
  for (const auto &[entrada, legenda] : entradas) {
    if (entrada == 16)
      dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
    abreDoMenu("mnuOpEspeciais", entrada, legenda);
    ASSERT_TRUE(tabela->FichaVisivel()) << legenda;
    tabela->Pastas()->setCurrentIndex(0);
    QApplication::processEvents();
    auto *rotulo = controlo<QLabel>("lblPeriodoEspecial");
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Declaração com período especial de tributação :"));
    const QRect caption = rotulo->geometry();
    for (const char *nome : {"EcrOp_2", "EcrOp_3"}) {
      const QRect caixa = controlo<QCheckBox>(nome)->geometry();
      EXPECT_EQ(caixa.center().y() / 4, caption.center().y() / 4) << nome << " on the caption's row";
      EXPECT_GE(caixa.left(), caption.right()) << nome << " after the caption";
    }
    // The right column's box carries its number before its first caption: "08" in version 04, "7" later.
    auto *grupo = tabela->findChild<QLabel *>(QStringLiteral("lblGrupoDireita"));
    {
      ASSERT_NE(grupo, nullptr);
      EXPECT_EQ(grupo->text(), entrada == 16 ? QStringLiteral("08") : QStringLiteral("7"));
      QLabel *resp = nullptr;
      for (QLabel *l : tabela->findChildren<QLabel *>())
        if (l->buddy() == controlo<QLineEdit>("EcrTxt_1"))
          resp = l;
      ASSERT_NE(resp, nullptr);
      EXPECT_EQ(resp->text(), QStringLiteral("NIF DO Resp."));
      EXPECT_LT(grupo->mapTo(tabela, QPoint()).x(), resp->mapTo(tabela, QPoint()).x());
      EXPECT_EQ(grupo->mapTo(tabela, grupo->rect().center()).y() / 4,
                resp->mapTo(tabela, resp->rect().center()).y() / 4);
    }
    const QStringList faltas = aspecto::verifica(tabela, QString::fromUtf8(legenda));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    // Version 04's form was the smaller one.
    EXPECT_EQ(minimoExterior(), entrada == 16 ? QSize(11400 / 15, 7700 / 15) : QSize(11850 / 15, 7850 / 15)) << legenda;
    // Its laid-out card needs more than the 1 024 x 768 main window's area: it opens maximised.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(tabela->parentWidget())->isMaximized()) << legenda;
    // The help key opens the version's own topic.
    const auto ajudas = dialogos.helps().size();
    carrega("HELP");
    ASSERT_EQ(dialogos.helps().size(), ajudas + 1) << legenda;
    EXPECT_EQ(dialogos.helps().last().helpId, entrada == 16 ? 10032 : 10038) << legenda;
    // Undone, the blank card's empty code is looked up again: version 04 tells it is no longer in force.
    if (entrada == 16)
      dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
    carrega("ANULAR");
    tabela->close();
    QApplication::processEvents();
  }
}

// A new declaration made on the last working day of the year, a week after it: it is sent on the day of the
// clock, and its change is dated by the working date, in the windows of either set of versions.
TEST_P(DeclaracaoAnualFluxo, ANewDeclarationIsSentOnTheDayOfTheClockAndChangedOnTheWorkingDate) {
  struct Dia {
    RelogioFixo relogio{QDateTime(QDate(2026, 1, 7), QTime(10, 0))};
    const Relogio *relogioAntes = std::exchange(Sessao::atual().relogio, &relogio);
    QDate dataAntes = std::exchange(Sessao::atual().DataTrabalho, QDate(2025, 12, 31));
    ~Dia() {
      Sessao::atual().relogio = relogioAntes;
      Sessao::atual().DataTrabalho = dataAntes;
    }
  } dia;
  ScriptedDialogs dialogos;
  const std::pair<int, const char *> entradas[] = {
      {2, "&Modelo 10 - Entrega 2014"}, {17, "Modelo 10 (REF. 2005/2006)"}, {16, "Anexo J - Anos anteriores a 2004"}};
  for (const auto &[entrada, legenda] : entradas) {
    SCOPED_TRACE(legenda);
    abreDoMenu("mnuOpEspeciais", entrada, legenda);
    if (!tabela->FichaVisivel())
      carrega("NOVO");
    ASSERT_TRUE(tabela->FichaVisivel());
    const QString codigo = QStringLiteral("ENV-%1").arg(entrada);
    if (entrada == 16)
      dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(tabela->Modo(), 6);
    auto *enviada = controlo<QDateEdit>("EcrData_2");
    ASSERT_NE(enviada, nullptr);
    EXPECT_EQ(enviada->date(), QDate(2026, 1, 7));
    EXPECT_EQ(controlo<QDateEdit>("EcrData_0")->date(), QDate(2025, 1, 1));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    const QString onde = QStringLiteral(" FROM DAnual WHERE CodDA = '%1'").arg(codigo);
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DtEmiDA") + onde).toString(), QStringLiteral("2026-01-07"));
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ControloData") + onde).toDate(), QDate(2025, 12, 31));
    tabela->close();
    QApplication::processEvents();
  }
  // Without a current company (id 0) a new card takes the installation's own row, whatever code stands.
  ClsAppContexto::atual().setEmpresaID(0);
  abreDoMenu("mnuOpEspeciais", 2, "&Modelo 10 - Entrega 2014");
  if (!tabela->FichaVisivel())
    carrega("NOVO");
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_4")->text(), QStringLiteral("1007"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_1")->text(), QStringLiteral("230000008"));
}

void DeclaracaoAnualFluxo::confirmaFerramentasEQuadrosDoRosto(QStringList &rotulos) {
  abreDoMenu("mnuOpEspeciais", 2, "&Modelo 10 - Entrega 2014");
  ASSERT_TRUE(tabela->FichaVisivel());
  // The list's tools are one drop-down key, not keys of their own on the bar.
  auto *ferramentas = controlo<QToolButton>("OPGRELHA");
  ASSERT_TRUE(ferramentas && ferramentas->menu());
  EXPECT_EQ(ferramentas->toolTip(), QStringLiteral("Operações na Grelha"));
  // Its menu: a disabled line of 20 underscores after the group box, no separator.
  const auto menuDe = [](const QToolButton *b) {
    QStringList menu;
    for (QAction *a : b->menu()->actions())
      menu << (a->isSeparator() ? QStringLiteral("|") : a->isEnabled() ? a->text() : QLatin1Char('-') + a->text());
    return menu;
  };
  EXPECT_EQ(menuDe(ferramentas), (QStringList{"Colunas/Vista", "Grupos (Sim/Não)", "-" + QString(20, QLatin1Char('_')),
                                              "Procurar", "Ordenar", "Filtrar"}));
  for (const char *k : {"COLUNAS", "AGRUPAR", "PROCURAR", "ORDENAR", "FILTRAR"})
    EXPECT_FALSE(controlo<QToolBar>("TBar")->actions().contains(tabela->Tecla(QString::fromLatin1(k)))) << k;
  // The bar's keys in their groups, the drop-down with the print keys.
  QStringList barra;
  for (QAction *a : controlo<QToolBar>("TBar")->actions())
    barra << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
  EXPECT_EQ(barra.join(QLatin1Char(' ')),
            QStringLiteral("GRAVAR ANULAR NOVO ELIMINAR | FICHA LISTAR | REFRESCAR | OPGRELHA PREVIEW IMPRIMIR | "
                           "COMBO LAYOUT | MOVETOP MOVEPREV MOVENEXT MOVEBOTTOM | HELP SAIR"));
  // An empty list: its tools, the views and "Guardar Vista" stay off.
  ASSERT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM DAnual")).toInt(), 0);
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_FALSE(ferramentas->isEnabled());
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("LAYOUT"))->isEnabled());
  EXPECT_FALSE(controlo<QComboBox>("cbViews")->isEnabled());
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("NOVO"))->isEnabled());
  carrega("NOVO");
  ASSERT_TRUE(tabela->FichaVisivel());
  QStringList quadros;
  for (const QGroupBox *g : tabela->findChildren<QGroupBox *>())
    quadros << g->title();
  for (const QLabel *l : tabela->findChildren<QLabel *>())
    rotulos << l->text();
  for (const char *q :
       {"PERÍODO DE TRIBUTAÇÃO", "ÁREA DA SEDE", "IDENTIFICAÇÃO DO SUJEITO PASSIVO", "DESIGNAÇÃO DA ACTIVIDADE",
        "DECLARAÇÕES ESPECIAIS", "4 IMPORTÃNCIAS RETIDAS", "5 RELAÇÃO DOS TITULARES DE RENDIMENTOS"})
    EXPECT_TRUE(quadros.contains(QString::fromUtf8(q))) << q;
}

void DeclaracaoAnualFluxo::confirmaTitulosDasColunasDoQuadro4() {
  // Quadro 4's column titles on the row above its first line: the kinds' over
  // the captions, "VALOR" over the amounts.
  tabela->Pastas()->setCurrentIndex(1);
  QApplication::processEvents();
  auto *tipos = controlo<QLabel>("lblColunaQ4_0");
  auto *valor = controlo<QLabel>("lblColunaQ4_1");
  ASSERT_NE(tipos, nullptr);
  ASSERT_NE(valor, nullptr);
  EXPECT_EQ(tipos->text(), QStringLiteral("TIPO DE RENDIMENTOS / RETENÇÕES NÃO LIBERATÓRIAS"));
  EXPECT_EQ(valor->text(), QStringLiteral("VALOR"));
  auto *primeira = controlo<QDoubleSpinBox>("EcrNum_1");
  QLabel *legenda = nullptr;
  for (QLabel *l : tabela->findChildren<QLabel *>())
    if (l->buddy() == primeira)
      legenda = l;
  ASSERT_NE(legenda, nullptr);
  EXPECT_EQ(legenda->text(), QStringLiteral("01   A - Trabalho Dependente"));
  const auto em = [this](QWidget *w) { return QRect(w->mapTo(tabela, QPoint()), w->size()); };
  EXPECT_TRUE(tipos->isVisible());
  EXPECT_TRUE(valor->isVisible());
  EXPECT_LT(em(tipos).bottom(), em(legenda).top());
  EXPECT_LT(em(valor).bottom(), em(primeira).top());
  EXPECT_EQ(em(tipos).center().y() / 4, em(valor).center().y() / 4);
  EXPECT_EQ(em(tipos).left(), em(legenda).left());
  EXPECT_EQ(em(valor).left(), em(primeira).left());
  EXPECT_LT(em(tipos).right(), em(valor).left());
}

void DeclaracaoAnualFluxo::confirmaRotulosEDicasDosTitulares(const QStringList &rotulos) {
  tabela->Pastas()->setCurrentIndex(0);
  for (const char *r :
       {" Actividade Principal - Codigo CAE - Rev 2", " Código da tabela de actividades (port. 1011/2001, 21/08)",
        "Data do facto que determinou a obrigação de declarar ou alterar os\nrendimentos já declarados",
        " SOMA DE CONTROLO ", "LISTA DE DECLARAÇÕES ANUAIS (Ano >= 2013)"})
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
  const struct {
    const char *coluna, *dica, *grupo;
  } dicas[] = {{"TipoAJDT", "Tipo de Rendimentos", "Tipo"},
               {"LocalRendAJDT", "Local de Obtenção do rendimento", "Local"},
               {"ManualAJDT", "Editado manualmente", ""}};
  for (const auto &d : dicas) {
    const GridColumn g = rendimentos()->column(QString::fromLatin1(d.coluna));
    EXPECT_EQ(g.description, QString::fromUtf8(d.dica)) << d.coluna;
    EXPECT_EQ(g.groupPrefix, QString::fromUtf8(d.grupo)) << d.coluna;
  }
}

void DeclaracaoAnualFluxo::confirmaSomaDeControloEDataDoFacto() {
  // The control sum is the user's own: it marks the card changed, and is kept nowhere.
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("M10-2025"));
  saiCaixa();
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrNum_0")->suffix(), QStringLiteral(" €"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  escreveCaixa(controlo<QDoubleSpinBox>("EcrNum_0"), QStringLiteral("125,5"));
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("ANULAR");
  // The date of the fact is enabled exactly while its box is ticked, whatever the mode: in code-change mode the
  // other fields are disabled and it is not.
  auto *facto = controlo<QDateEdit>("EcrData_3");
  ASSERT_NE(facto, nullptr);
  EXPECT_FALSE(facto->isEnabled());
  QTest::mouseClick(controlo<QCheckBox>("EcrFlag_1"), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(facto->isEnabled());
  carrega("GRAVAR");
  // "Alterar Código" of the side bar, on the saved declaration.
  ASSERT_EQ(tabela->Modo(), 3);
  barra("GERAL", "FICHA");
  EXPECT_EQ(tabela->Modo(), 2);
  EXPECT_FALSE(controlo<QLineEdit>("EcrTxt_0")->isEnabled());
  EXPECT_TRUE(facto->isEnabled());
  carrega("ANULAR");
  carrega("NOVO");
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrNum_0")->value(), 0.0);
}

void DeclaracaoAnualFluxo::confirmaColunasDaLista() {
  // The list: year, internal code, designation and notes, each with its long
  // name, its prefix in group rows and its text for an empty value (the
  // code's column widens to fit its caption).
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  QVector<GridColumn> colunas = controlo<LayoutGrid>("GridDados")->columns();
  std::sort(colunas.begin(), colunas.end(),
            [](const GridColumn &a, const GridColumn &b) { return a.position < b.position; });
  QStringList lidas;
  for (const GridColumn &g : colunas)
    if (g.visible)
      lidas << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(g.key, g.caption)
                   .arg(g.key == QLatin1String("CodDA") ? qMin(g.width, 1000) : g.width)
                   .arg(g.description, g.groupPrefix, g.noValueText);
  EXPECT_EQ(lidas.join(QLatin1Char('\n')).toStdString(),
            QStringList({QStringLiteral("AnoDA|Ano|1000|Ano da Declaração Anual|Ano:|"),
                         QStringLiteral("CodDA|Código Interno|1000|Código Interno da Declaração Anual|Código:|"),
                         QStringLiteral("DescDA|Designação|4600|Descrição da Declaração|Descrição: |N/ Definida"),
                         QStringLiteral("ObsDA|Obs.|4600|Observações sobre a Declaração|Obs: |N/ Definida")})
                .join(QLatin1Char('\n'))
                .toStdString());
  // Every other column of the table after them, hidden until a view shows it, under its own name.
  const auto coluna = [&colunas](const char *k) {
    return std::find_if(colunas.begin(), colunas.end(), [k](const GridColumn &c) { return c.key == QLatin1String(k); });
  };
  ASSERT_NE(coluna("ObsDA"), colunas.end());
  const int obs = coluna("ObsDA")->position;
  for (const char *k : {"NIFEmpDA", "NomeEmpDA", "TipoDA", "EspecialDA", "N6_04_DA", "ControloUser"}) {
    const auto g = coluna(k);
    ASSERT_NE(g, colunas.end()) << k;
    EXPECT_FALSE(g->visible) << k;
    EXPECT_EQ(g->caption, QLatin1String(k));
    EXPECT_GT(g->position, obs) << k;
  }
  tabela->close();
  QApplication::processEvents();
}

void DeclaracaoAnualFluxo::confirmaTextosDaVersao08() {
  // Version 08: the import of category A, under its own caption and notice.
  abreDoMenu("mnuOpEspeciais", 17, "Modelo 10 (REF. 2005/2006)");
  mostra(QStringLiteral("M10-2025"));
  // Its sections numbered as its form numbered them, the quadros 4 and 5 and the header's box 7 too.
  for (const char *q : {"1 ÁREA DA SEDE", "2 IDENTIFICAÇÃO DO SUJEITO PASSIVO", "3 PERÍODO DE TRIBUTAÇÃO",
                        "DESIGNAÇÃO DA ACTIVIDADE", "DECLARAÇÕES ESPECIAIS", "6 TIPO DE DECLARAÇÃO",
                        "4 IMPORTÃNCIAS RETIDAS", "5 RELAÇÃO DOS TITULARES DE RENDIMENTOS", "7"})
    EXPECT_TRUE(titulos().contains(QString::fromUtf8(q))) << q;
  EXPECT_EQ(controlo<QPushButton>("btImpCatA")->text(), QStringLiteral("Importar Cat. A"));
  dialogos.answer(true, QStringLiteral("Confirma a Importação da CAT. A."));
  dialogos.acknowledge(QStringLiteral("Importação de dados da Cat. A concluída"));
  clica("btImpCatA");
  EXPECT_EQ(dialogos.pending(), 0);
  carrega("ANULAR");
  tabela->close();
  QApplication::processEvents();
}

void DeclaracaoAnualFluxo::confirmaTextosEQuadro4DaVersao04() {
  // Version 04: its recalculation warns of Quadro 03, and its import ends so.
  abreDoMenu("mnuOpEspeciais", 16, "Anexo J - Anos anteriores a 2004");
  // Its list's tools without a line between them.
  QStringList menu;
  for (QAction *a : controlo<QToolButton>("OPGRELHA")->menu()->actions())
    menu << (a->isSeparator() ? QStringLiteral("|") : a->text());
  EXPECT_EQ(menu, (QStringList{"Colunas/Vista", "Grupos (Sim/Não)", "Procurar", "Ordenar", "Filtrar"}));
  mostra(QStringLiteral("M10-2025"));
  // Its groups numbered as its form numbered them.
  for (const char *q : {"01 PERÍODO DE TRIBUTAÇÃO", "02 ÁREA DA SEDE", "03 IDENTIFICAÇÃO DO SUJEITO PASSIVO",
                        "04 DESIGNAÇÃO DA ACTIVIDADE", "04 DECLARAÇÕES ESPECIAIS", "07 TIPO DE DECLARAÇÃO",
                        "04 RELAÇÃO DOS TITULARES DE RENDIMENTOS"})
    EXPECT_TRUE(titulos().contains(QString::fromUtf8(q))) << q;
  EXPECT_EQ(controlo<QPushButton>("btCalc")->text(), QStringLiteral("Calcular Q. 04"));
  EXPECT_EQ(controlo<QPushButton>("btExport")->text(), QStringLiteral("Exportar Decl"));
  // Its own Quadro 4: EA in 14 counts in the sum (10) and the total (13).
  escreveCaixa(controlo<QDoubleSpinBox>("EcrNum_9"), QStringLiteral("2"));
  escreveCaixa(controlo<QDoubleSpinBox>("EcrNum_14"), QStringLiteral("40"));
  escreveCaixa(controlo<QDoubleSpinBox>("EcrNum_12"), QStringLiteral("5"));
  EXPECT_FALSE(controlo<QDoubleSpinBox>("EcrNum_10")->isEnabled());
  EXPECT_EQ(quadro(10), Money::fromInt(42));
  EXPECT_EQ(quadro(13), Money::fromInt(37));
  carrega("ANULAR");
  dialogos.answer(false,
                  QStringLiteral("Pode perder dados no Quadro 03. \rConfirma o recalculo dos valores neste Quadro?"));
  clica("btCalc");
  EXPECT_EQ(dialogos.pending(), 0);
  dialogos.answer(true, QStringLiteral("Confirma a Importação da CAT. A."));
  dialogos.acknowledge(QStringLiteral("FIM DE IMPORTAÇÃO DE RENDIMENTOS DA CATEGORIA A"));
  clica("btImpCatA");
  EXPECT_EQ(dialogos.pending(), 0);
  carrega("ANULAR");
}

TEST_P(DeclaracaoAnualFluxo, TheCardTheListAndTheOlderVersionsTexts) {
  QStringList rotulos;
  ASSERT_NO_FATAL_FAILURE(confirmaFerramentasEQuadrosDoRosto(rotulos));
  ASSERT_NO_FATAL_FAILURE(confirmaTitulosDasColunasDoQuadro4());
  confirmaRotulosEDicasDosTitulares(rotulos);
  ASSERT_NO_FATAL_FAILURE(confirmaSomaDeControloEDataDoFacto());

  ASSERT_NO_FATAL_FAILURE(confirmaColunasDaLista());

  confirmaTextosDaVersao08();

  confirmaTextosEQuadro4DaVersao04();
}

// The holder grid's lists: the income types of version 04 (17) and of the
// later versions (19), the places, version 04's years (an empty one, then
// 1990 to the working year) and rectification marks; the manual mark a check
// box the clerk cannot tick.
TEST_P(DeclaracaoAnualFluxo, TheHolderGridChoosesFromItsListsAndShowsTheManualMark) {
  const auto valores = [this](const char *coluna) {
    QStringList l;
    const GridColumn c = rendimentos()->column(QString::fromLatin1(coluna));
    for (const GridValueList::Entry &e : c.valueList.entries())
      l << e.value.toString() + QLatin1Char('=') + e.caption;
    return l.join(QLatin1Char(' ')).toStdString();
  };
  const struct {
    int entrada;
    const char *legenda, *marca;
    std::string tipos;
  } casos[] = {{2, "&Modelo 10 - Entrega 2014", "E",
                "= A=A A1=A1 A2=A2 A3=A3 B=B B1=B1 E=E E1=E1 E2=E2 E3=E3 EE=EE "
                "F=F F1=F1 G=G H=H H1=H1 H2=H2 R=R"},
               {16, "Anexo J - Anos anteriores a 2004", "Ctr.",
                "= A=A B=B C=C E=E EA=EA EE=EE F=F G=G H=H R=R S=S A1=A1 B1=B1 E1=E1 F1=F1 AA=AA"}};
  for (const auto &k : casos) {
    // Version 04 opened on a year without declarations says it is out of use.
    if (k.entrada == 16)
      dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
    abreDoMenu("mnuOpEspeciais", k.entrada, k.legenda);
    EXPECT_EQ(dialogos.pending(), 0) << k.legenda;
    ASSERT_TRUE(tabela->FichaVisivel());
    EXPECT_EQ(tabela->Modo(), 4);
    tabela->Pastas()->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(rendimentos()->column(QStringLiteral("TipoAJDT")).editKind, GridEditKind::DropDownList);
    EXPECT_EQ(valores("TipoAJDT"), k.tipos) << k.legenda;
    const GridColumn marca = rendimentos()->column(QStringLiteral("ManualAJDT"));
    EXPECT_EQ(marca.caption, QString::fromUtf8(k.marca));
    EXPECT_TRUE(marca.visible);
    EXPECT_EQ(marca.editKind, GridEditKind::CheckBox);
    if (k.entrada == 2) {
      EXPECT_EQ(valores("LocalRendAJDT"), "C=C RA=RA RM=RM");
      EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("LISTAR2"))->caption,
                QStringLiteral("Modelo 10"));
    } else {
      // Version 04's own tab captions and printing item.
      QStringList pastas;
      for (int i = 0; i < tabela->Pastas()->count(); ++i)
        pastas << tabela->Pastas()->tabText(i);
      EXPECT_EQ(pastas.join(QLatin1Char('|')), QStringLiteral("ROSTO|ANEXO J - [03]|ANEXO J [04]"));
      EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("LISTAR2"))->caption,
                QStringLiteral("Decl. Anual - anexo J"));
      EXPECT_EQ(valores("AlteradoAJDT"), " =  1=1 3=3");
      const std::string anos = valores("AnoAJDT");
      EXPECT_EQ(anos.substr(0, 16), "    = 1990=1990 ");
      EXPECT_EQ(anos.substr(anos.size() - 9), "2025=2025");
      EXPECT_EQ(rendimentos()->column(QStringLiteral("AnoAJDT")).valueList.count(), 1 + 2025 - 1990 + 1);
    }
    // A line appended by its button, before anything is typed: dependent work on the mainland (version 04's in
    // the working year), its mark ticked; a click does not clear the mark.
    ASSERT_EQ(rendimentos()->rowCount(), 0) << k.legenda;
    clica("btGrelha_2");
    EXPECT_EQ(coluna(rendimentos(), "TipoAJDT"), (std::vector<std::string>{"A"})) << k.legenda;
    const char *omissao = k.entrada == 2 ? "LocalRendAJDT" : "AnoAJDT";
    EXPECT_EQ(coluna(rendimentos(), omissao), (std::vector<std::string>{k.entrada == 2 ? "C" : "2025"}));
    escreveCelula(0, "NIFAJDT", QStringLiteral("210000007"));
    escreveCelula(0, "TipoAJDT", QStringLiteral("H"));
    EXPECT_EQ(coluna(rendimentos(), "TipoAJDT"), (std::vector<std::string>{"H"}));
    if (k.entrada == 2) {
      // The number of earlier years is whole: halves go to the even number.
      std::vector<std::string> anos;
      for (const char *typed : {"2,5", "3,5", "1,4"}) {
        escreveCelula(0, "NAnosAntAJDT", QString::fromLatin1(typed));
        anos.push_back(coluna(rendimentos(), "NAnosAntAJDT").front());
      }
      EXPECT_EQ(anos, (std::vector<std::string>{"2", "4", "1"}));
    }
    QTreeView *v = rendimentos()->tableView();
    const QModelIndex celula = v->model()->index(0, rendimentos()->columnIndex(QStringLiteral("ManualAJDT")));
    ASSERT_EQ(celula.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    v->scrollTo(celula);
    const QRect r = v->visualRect(celula);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(8, r.height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(celula.data(Qt::CheckStateRole).toInt(), Qt::Checked) << k.legenda;
    // A line inserted before it by its button carries the same starting values, the typed line kept below.
    rendimentos()->setCurrentRow(0);
    clica("btGrelha_0");
    EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), (std::vector<std::string>{"", "210000007"})) << k.legenda;
    EXPECT_EQ(coluna(rendimentos(), "TipoAJDT"), (std::vector<std::string>{"A", "H"})) << k.legenda;
    EXPECT_EQ(coluna(rendimentos(), omissao).front(), k.entrada == 2 ? "C" : "2025");
    // Undone, the blank card's empty code is looked up again: version 04 tells it is no longer in force.
    if (k.entrada == 16)
      dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
    carrega("ANULAR");
    tabela->close();
    QApplication::processEvents();
  }
}

// Amounts typed on a line whose NIF was forgotten are saved with it, and the file carries the line, where dropping
// it would lose them; a line left with no value is saved too.
TEST_P(DeclaracaoAnualFluxo, ALineWithoutItsNifKeepsItsAmountsAndTheFileNamesIt) {
  abreDoMenu("mnuOpEspeciais", 2, "&Modelo 10 - Entrega 2014");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("M10-SEMNIF"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  clica("btGrelha_2");
  escreveCelula(0, "NIFAJDT", QStringLiteral("210000007"));
  escreveCelula(0, "RecebidoAJDT", QStringLiteral("8000"));
  clica("btGrelha_2");
  escreveCelula(1, "RecebidoAJDT", QStringLiteral("1234,56"));
  clica("btGrelha_2"); // a line appended and left as it came
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT")), 3);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT WHERE LinAJDT = 3 AND COALESCE(NIFAJDT, '') = '' "
                                    "AND RecebidoAJDT = 0 AND TipoAJDT = 'A' AND LocalRendAJDT = 'C'")),
            1);
  // The empty line taken out again before the file. Removing it changes the lines alone: the card stays in
  // consultation, nothing to save, until a field of it changes.
  rendimentos()->setCurrentRow(2);
  clica("btGrelha_1");
  EXPECT_EQ(coluna(rendimentos(), "RecebidoAJDT").size(), 2u);
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("GRAVAR"))->isEnabled());
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Sem NIF"));
  ASSERT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT")), 2);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(
                QStringLiteral("SELECT RecebidoAJDT FROM DAAnexoJDT WHERE COALESCE(NIFAJDT, '') = ''"))),
            Money::parse(QStringLiteral("1234.56")).value());
  // The file is written with the line's number blank and ends with its own notice alone: version 10 names no
  // field the authority would refuse.
  proximo = QStringLiteral("semnif.txt");
  dialogos.acknowledgeExactly(QStringLiteral("FIM DE EXPORTAÇÃO DE DECLARAÇÃO ANUAL"));
  clica("btExport");
  EXPECT_EQ(dialogos.pending(), 0);
  QFile f(pasta.filePath(proximo));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> linhas = f.readAll().split('\n');
  ASSERT_EQ(linhas.size(), 12);
  EXPECT_EQ(linhas.at(7).mid(0, 19), QByteArray("J020000002         "));
  EXPECT_EQ(linhas.at(7).mid(35, 14), QByteArray("00000000123456"));
}

// The import takes every slip of the year, whatever its state, and ends with its notice when the year has none.
TEST_P(DeclaracaoAnualFluxo, TheImportTakesEverySlipWhateverItsState) {
  exec("UPDATE Recibos SET EstadoRecibo = 0");
  abreDoMenu("mnuOpEspeciais", 2, "&Modelo 10 - Entrega 2014");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("M10-ESTADO"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  dialogos.answer(true, QStringLiteral("Confirma a Importação da CAT. A."));
  dialogos.acknowledgeExactly(QStringLiteral("Importação de dados concluída"));
  clica("btImpCatA");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"),
            (std::vector<std::string>{"123456789", "210000007", "220000000", "501964843"}));
  exec("DELETE FROM ResumoRecibo");
  dialogos.answer(true, QStringLiteral("Confirma a Importação da CAT. A."));
  dialogos.acknowledgeExactly(QStringLiteral("Importação de dados concluída"));
  clica("btImpCatA");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(coluna(rendimentos(), "NIFAJDT").empty());
}

// A clerk holding the entry's right but no supervisor: the window opens, the
// import fills the card and the save writes nothing; the file of a declaration
// a supervisor saved is written.
TEST_P(DeclaracaoAnualFluxo, AClerkWhoIsNoSupervisorWritesNothing) {
  ContextoRegisto supervisora;
  supervisora.utilizador = QStringLiteral("ANA");
  supervisora.factos.supervisor = true;
  supervisora.dataTrabalho = QDate(2026, 2, 10);
  estado = utilizador({79});
  cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
  abreDoMenu("mnuOpEspeciais", 2, "&Modelo 10 - Entrega 2014");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("M10-RUI"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  dialogos.answer(true, QStringLiteral("Confirma a Importação da CAT. A."));
  dialogos.acknowledgeExactly(QStringLiteral("Importação de dados concluída"));
  clica("btImpCatA");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"),
            (std::vector<std::string>{"123456789", "210000007", "220000000", "501964843"}));
  // Refused as a stop under the window's caption.
  dialogos.acknowledgeExactly(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"), frmDeclMod10v13::Titulo(), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAnual")), 0);
  // A supervisor saves a declaration elsewhere; the clerk writes its file.
  DeclaracaoAnual::Declaracao gravada = AnualTeste::AnualTest::exemplo();
  QString erro;
  ASSERT_TRUE(DeclaracaoAnual::Grava(*ligacao, supervisora, gravada, erro)) << erro.toStdString();
  carrega("ANULAR");
  mostra(gravada.cabecalho.codigo);
  const QStringList linhas = exporta("DA_2025_clerk.txt");
  ASSERT_EQ(linhas.size(), 11);
  EXPECT_TRUE(linhas.at(0).startsWith(QStringLiteral("001ASCII10")));
}

// The code is stored without its trailing blanks and the texts as typed; the
// delete asks OK or Cancel under the exclamation sign, and deleting the only
// declaration from the list leaves a blank card.
TEST_P(DeclaracaoAnualFluxo, TextsAreKeptAsTypedAndTheLastDeleteLeavesABlankCard) {
  abreDoMenu("mnuOpEspeciais", 2, "&Modelo 10 - Entrega 2014");
  ASSERT_TRUE(tabela->FichaVisivel());
  QTest::keyClicks(tabela->Codigo(), QStringLiteral(" M10-X  "));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("  Modelo  10 "));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_5"), QStringLiteral(" Padaria Central "));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT CodDA || '|' || DescDA || '|' || NomeEmpDA FROM DAnual")).toString(),
            QStringLiteral(" M10-X|  Modelo  10 | Padaria Central "));
  // Found again with or without its trailing blanks.
  mostra(QStringLiteral(" M10-X   "));
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().constLast().kind, CV2004RotinasBase::PerguntaOkCancelarAviso);
  EXPECT_EQ(dialogos.messages().constLast().caption, frmDeclMod10v13::Titulo());
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAnual")), 0);
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
}

// The card shows who prepared the declaration and its last change; the first save stores the date the new card
// showed and reads it back (the date then in the system's short form), a later one the working date of that save,
// shown as "dd-MM-yyyy", the user left as stored: in the window of every file version alike.
TEST_P(DeclaracaoAnualFluxo, TheCardShowsItsUserAndLastChangeAndTheSavesStoreThem) {
  struct Repoe {
    QDate d = Sessao::atual().DataTrabalho;
    ~Repoe() { Sessao::atual().DataTrabalho = d; }
  } repoe;
  using V = DeclaracaoAnual::Versao;
  for (const V v : {V::V10, V::V08, V::V09, V::V04, V::V06}) {
    SCOPED_TRACE(static_cast<int>(v));
    Sessao::atual().DataTrabalho = QDate(2025, 12, 31);
    if (v == V::V04)
      dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
    abreVersao(v);
    if (!tabela->FichaVisivel())
      carrega("NOVO");
    auto *utilizador = controlo<QLabel>("lblUser_0");
    auto *alteracao = controlo<QLabel>("lblUser_1");
    ASSERT_TRUE(utilizador && alteracao);
    QStringList rotulos;
    for (const QLabel *r : tabela->findChildren<QLabel *>())
      rotulos << r->text();
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Utilizador :")));
    EXPECT_TRUE(rotulos.contains(QStringLiteral("Última Alteração :")));
    const QString codigo = QStringLiteral("QUEM-%1").arg(static_cast<int>(v));
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    const QString quem = utilizador->text();
    EXPECT_FALSE(quem.isEmpty());
    EXPECT_EQ(alteracao->text(), QStringLiteral("31-12-2025"));
    // The working date changed before the first save: the card's date is the one stored.
    Sessao::atual().DataTrabalho = QDate(2026, 1, 5);
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    const QString guardado =
        QStringLiteral("SELECT ControloUser || '|' || ControloData FROM DAnual WHERE CodDA = '%1'").arg(codigo);
    EXPECT_EQ(ligacao->scalar(guardado).toString(), quem + QStringLiteral("|2025-12-31"));
    // Read back as stored: the date in the system's short form.
    EXPECT_EQ(alteracao->text(), QLocale::system().toString(QDate(2025, 12, 31), QLocale::ShortFormat));
    // Another user's declaration saved again: its user stays, the date is this save's, shown on the card.
    ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE DAnual SET ControloUser = 'OUTRO' WHERE CodDA = ?"), {codigo}));
    mostra(codigo);
    EXPECT_EQ(utilizador->text(), QStringLiteral("OUTRO"));
    escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outra designacao"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(ligacao->scalar(guardado).toString(), QStringLiteral("OUTRO|2026-01-05"));
    EXPECT_EQ(utilizador->text(), QStringLiteral("OUTRO"));
    EXPECT_EQ(alteracao->text(), QStringLiteral("05-01-2026"));
  }
  ASSERT_EQ(dialogos.messages().size(), 1) << "version 04's notice as it opens, nothing else";
}

// Version 10's keys as a clerk meets them. The list with rows and no saved view has its views box on and prints
// "Pag. n/m" in its pages' footer. A declaration on the card in consultation, on the holders' tab: print, preview
// and refresh off, delete on; a declaration without the date of its last change shows today's. Leaving the code
// box in a code change with the declaration's own code is refused as taken. A switch to the card whose row is gone
// lands in mode 4 with the delete key on (the list has rows) and its button off.
TEST_P(DeclaracaoAnualFluxo, TheKeysOfTheCardAndTheListFollowTheirModeAndRows) {
  struct Dia {
    RelogioFixo relogio{QDateTime(QDate(2026, 1, 7), QTime(10, 0))};
    const Relogio *relogioAntes = std::exchange(Sessao::atual().relogio, &relogio);
    ~Dia() { Sessao::atual().relogio = relogioAntes; }
  } dia;
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA, ControloData) VALUES "
       "('A1', 'Alfa', 2025, '00000', 0, NULL)");
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA, ControloData) VALUES "
       "('B2', 'Beta', 2025, '00000', 0, '2025-03-04')");
  abreDoMenu("mnuOpEspeciais", 2, "&Modelo 10 - Entrega 2014");
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_TRUE(tabela->Vistas()->isEnabled());
  {
    ImpressaoPrevia previa;
    carrega("PREVIEW");
    EXPECT_TRUE(previa.textos.contains(QStringLiteral("Pag. 1/1"))) << previa.textos.join(u'|').toStdString();
  }
  const auto teclas = [this] {
    std::string t;
    for (const char *k : {"PREVIEW", "IMPRIMIR", "REFRESCAR", "ELIMINAR"})
      t += tabela->Tecla(QString::fromLatin1(k))->isEnabled() ? '1' : '0';
    return t + (tabela->Botao(2)->isEnabled() ? '1' : '0');
  };
  mostra(QStringLiteral("A1"));
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_EQ(teclas(), "00011");
  // A stored declaration's last change in the system's short date form.
  const auto curta = [](const QDate &d) { return QLocale::system().toString(d, QLocale::ShortFormat); };
  EXPECT_EQ(controlo<QLabel>("lblUser_1")->text(), curta(QDate(2026, 1, 7)));
  mostra(QStringLiteral("B2"));
  EXPECT_EQ(controlo<QLabel>("lblUser_1")->text(), curta(QDate(2025, 3, 4)));

  barra("GERAL", "FICHA");
  ASSERT_EQ(tabela->Modo(), 2);
  dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
  escreveCaixa(tabela->Codigo(), QStringLiteral("B2"));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 2);
  carrega("ANULAR");
  ASSERT_EQ(tabela->Modo(), 3);

  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  exec("DELETE FROM DAnual WHERE CodDA = 'A1'");
  tabela->Grelha()->setCurrentRow(0);
  carrega("FICHA");
  ASSERT_TRUE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Modo(), 4);
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("ELIMINAR"))->isEnabled());
  EXPECT_FALSE(tabela->Botao(2)->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);

  // A declaration another workstation saved, looked up on the card of an emptied list: in consultation its
  // button is on, its key off while the list holds no row.
  carrega("LISTAR");
  exec("DELETE FROM DAnual");
  carrega("REFRESCAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  carrega("NOVO");
  exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, EspecialDA, TipoDA) VALUES ('C3', 'Gama', 2025, '00000', 0)");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("C3"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 3);
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  EXPECT_TRUE(tabela->Botao(2)->isEnabled());
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("ELIMINAR"))->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
}

// A failing save of the Anexo J is told by its own error, "REGISTO DE
// DETALHES", and nothing is stored.
TEST_P(DeclaracaoAnualFluxo, AFailingAnexoJIsToldByItsOwnError) {
  abreDoMenu("mnuOpEspeciais", 2, "&Modelo 10 - Entrega 2014");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("M10-J"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  exec("DROP TABLE DAAnexoJDT");
  dialogos.answerError(false);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constLast().text, QStringLiteral("REGISTO DE DETALHES"));
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAnual")), 0);
  // The card keeps its mode and what was typed, to mend or to annul.
  EXPECT_EQ(tabela->Modo(), 6);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("M10-J"));
}

QV_INSTANTIATE_DB_TEST(DeclaracaoAnualFluxo);

} // namespace mainteste
