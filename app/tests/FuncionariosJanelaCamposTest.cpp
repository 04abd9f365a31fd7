// The employee card's fields as the installation and the stored row give them, on both engines: the free
// fields' captions from the installation's settings, the texts and dates as stored, the contracts with their
// type's letter, the boxes' limits; a new card of a free number closing unasked, Escape closing the list from
// any control; what a new employee's save stores for blank dates and a typed IBAN; a stored list with no item
// chosen; and the number boxes in the configured formats, writing back what they read.
#include "FuncionariosJanela.h"

#include "core/Sessao.h"
#include "employees/FichaFuncionario.h"
#include "employees/frmFichaFuncLinhas.h"
#include "forms/ConstrutorFicha.h"
#include "payroll/ConfigBase.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004GabSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

using namespace mainteste;

namespace {

// The tab "Outros": the free notes, dates and ticks bear the installation's captions; only the notes show "'"
// where "´" is stored, the other boxes their text as stored. The card shows the creation date, the date of the
// contract's communication to Segurança Social as a date (none when empty), the contracts with their type's
// letter, and the SWIFT and FCT account boxes take 8 and 20 characters.
TEST_P(FuncionariosJanela, TheCardShowsTheInstallationsCaptionsAndItsDatesAsStored) {
  ScriptedDialogs d;
  {
    const TableDef *t = SchemaCatalogue::of(DatabaseKind::Main).table(QStringLiteral("Settings"));
    ASSERT_NE(t, nullptr);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *t, &erro)) << erro.toStdString();
    cls2004GabSettings definicoes;
    definicoes.ReadSettings(QStringLiteral("QVT")); // an installation with none of its own yet
    definicoes.setObsTxt(0, QStringLiteral("Cartão Saúde"));
    definicoes.setObsData(2, QStringLiteral("Validade Seguro"));
    definicoes.setObsFlag(5, QStringLiteral("Fardamento"));
    ASSERT_TRUE(definicoes.WriteSettings()) << definicoes.MsgErro().toStdString();
  }
  exec("INSERT INTO TabContratoCL (CodTabCtr, DescTabCtr) VALUES ('Z', 'Teste')");
  exec("INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) SELECT 'CT1', 'Termo Certo', IdTabCtr FROM "
       "TabContratoCL WHERE CodTabCtr = 'Z'");
  exec("INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) VALUES ('CT2', 'Sem Termo', 0)");
  exec("UPDATE Funcionario SET NomePessoa = 'Ana d´Almeida', Obs1Pessoa = 'd´Ouro', Registo = '2020-05-04', "
       "DataTWSPessoa = '2026-03-05' WHERE NumPessoa = '901'");
  abre();
  const std::pair<const char *, const char *> legendas[] = {
      {"EcrInfoTxt_0", "Cartão Saúde"}, {"EcrInfoTxt_1", "Obs. 2 :"}, {"EcrInfoData_2", "Validade Seguro"}};
  for (const auto &[nome, texto] : legendas) {
    QLabel *l = ConstrutorFicha::Legenda(controlo<QWidget>(nome));
    ASSERT_NE(l, nullptr) << nome;
    EXPECT_EQ(l->text(), QString::fromUtf8(texto)) << nome;
  }
  EXPECT_EQ(controlo<QCheckBox>("EcrInfoFlag_5")->text(), QStringLiteral("Fardamento"));
  EXPECT_EQ(controlo<QCheckBox>("EcrInfoFlag_0")->text(), QStringLiteral("Visto 1 :"));
  mostra(QStringLiteral("901"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Ana d´Almeida"));
  EXPECT_EQ(controlo<QLineEdit>("EcrInfoTxt_0")->text(), QStringLiteral("d'Ouro"));
  EXPECT_EQ(controlo<QDateEdit>("EcrData_0")->date(), QDate(2020, 5, 4));
  auto *envio = controlo<QDateEdit>("VerData_0");
  EXPECT_EQ(envio->date(), QDate(2026, 3, 5));
  EXPECT_EQ(tabela->Modo(), 3) << "reading is no edit";
  mostra(QStringLiteral("902"));
  EXPECT_EQ(envio->date(), envio->minimumDate()) << "no date";
  QStringList contratos;
  auto *contrato = controlo<QComboBox>("EcrNewCombo_0");
  for (int i = 0; i < contrato->count(); ++i)
    if (contrato->itemText(i).startsWith(QLatin1String("CT")))
      contratos << contrato->itemText(i);
  EXPECT_EQ(contratos,
            (QStringList{QStringLiteral("CT1 - Termo Certo - (Z)"), QStringLiteral("CT2 - Sem Termo - ()")}));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_64")->maxLength(), 8);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_65")->maxLength(), 20);
}

// A new card only given a free number closes without a question; Escape on the list face closes the window from
// any control, not only from the grid.
TEST_P(FuncionariosJanela, ANewCardOfAFreeNumberClosesUnaskedAndEscapeClosesTheListFromAnyControl) {
  {
    ScriptedDialogs d;
    abre();
    carrega("NOVO");
    escreveCaixa(tabela->Codigo(), QStringLiteral("950"));
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    tabela->close();
    QApplication::processEvents();
    EXPECT_TRUE(d.messages().isEmpty());
    EXPECT_TRUE(tabela.isNull() || !tabela->isVisible());
  }
  ScriptedDialogs d;
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  auto *vistas = controlo<QComboBox>("cbViews");
  vistas->setFocus();
  QApplication::processEvents();
  QTest::keyClick(vistas, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(tabela.isNull() || !tabela->isVisible());
  EXPECT_TRUE(d.messages().isEmpty());
}

// A new employee saved with nothing typed in his dates: the card's dates are stored as the blank box's text
// "  -  -    " (the creation date too), the free dates as the empty text; the IBAN as typed, in its groups of four, in
// a box of its column's width; the free notes trimmed, the card's text boxes as typed; his id is the row found by
// his number.
TEST_P(FuncionariosJanela, ANewEmployeesBlankDatesAndIbanAreStoredAsTheCardHasThem) {
  ScriptedDialogs d;
  abre();
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("960"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Rita Sousa"));
  saiCaixa();
  auto *iban = controlo<QLineEdit>("EcrTxt_63");
  EXPECT_EQ(iban->maxLength(), 30);
  escreveCaixa(iban, QStringLiteral("PT50 0002 0123 1234 5678 9015 4"));
  EXPECT_EQ(iban->text(), QStringLiteral("PT50 0002 0123 1234 5678 9015 ")) << "30 characters";
  escreveCaixa(iban, QStringLiteral("PT50 0002 0123 1234 5678 9015"));
  saiCaixa();
  // Blanks typed around a free note are not stored; a text box of the card keeps them.
  const struct {
    const char *caixa, *coluna, *escrito, *guardado;
  } textos[] = {
      {"EcrInfoTxt_0", "Obs1Pessoa", "  Seguro 123 ", "Seguro 123"},
      {"EcrInfoTxt_5", "Obs6Pessoa", " Turno B  ", "Turno B"},
      {"EcrTxt_1", "MoraPessoa", " Rua Nova, 3 ", " Rua Nova, 3 "},
  };
  auto *pastas = controlo<QTabWidget>("EcrTab");
  for (const auto &t : textos) {
    auto *caixa = controlo<QLineEdit>(t.caixa);
    ASSERT_NE(caixa, nullptr) << t.caixa;
    for (int i = 0; i < pastas->count(); ++i)
      if (pastas->widget(i)->isAncestorOf(caixa))
        pastas->setCurrentIndex(i);
    escreveCaixa(caixa, QString::fromUtf8(t.escrito));
    saiCaixa();
    EXPECT_EQ(caixa->text(), QString::fromUtf8(t.escrito)) << t.caixa;
  }
  d.acknowledgeExactly(FichaFuncionario::TextoIncompletoNovo(), QStringLiteral("Fichas de Funcionários"), 1);
  carrega("GRAVAR");
  EXPECT_EQ(d.pending(), 0);
  ASSERT_TRUE(existe("960"));
  const auto coluna = [this](const char *c) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM Funcionario WHERE NumPessoa = '960'").arg(QLatin1String(c)));
  };
  // The twelve dates of the card's date boxes, his creation date among them, hold the blank box's text.
  for (const char *c : {"Registo", "DtNascPessoa", "EmissaoBIPessoa", "InicioContratoPessoa", "FimContratoPessoa",
                        "AdmissaoPessoa", "UltPromocaoPessoa", "SaidaPessoa", "DatEspecialPessoa", "DtEmiCConduPessoa",
                        "ValidaCConduPessoa", "ExameMedicoPessoa"})
    EXPECT_EQ(coluna(c).toString(), QStringLiteral("  -  -    ")) << c;
  for (const char *c : {"Dt1Pessoa", "Dt6Pessoa"}) {
    EXPECT_FALSE(coluna(c).isNull()) << c;
    EXPECT_EQ(coluna(c).toString(), QString()) << c;
  }
  EXPECT_EQ(coluna("IBANContaPessoa").toString(), QStringLiteral("PT50 0002 0123 1234 5678 9015"));
  for (const auto &t : textos)
    EXPECT_EQ(coluna(t.coluna).toString(), QString::fromUtf8(t.guardado)) << t.coluna;
  EXPECT_EQ(tabela->Modo(), 3);
  // The card shows the new row, read again by its id: its blank dates are no dates.
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Rita Sousa"));
  auto *admissao = controlo<QDateEdit>("EcrData_5");
  EXPECT_EQ(admissao->date(), admissao->minimumDate());
}

// The number boxes take the formats of the payroll configuration and of the working year as the window opens: the
// rates and hours the percentage format, the amounts the year's money format, the holiday balances the year's value
// format, each shown in its picture with its groups and typed at its decimals. A value stored with more decimals
// than its box shows is written back as stored when the box is left as it shows it; a typed value as typed.
TEST_P(FuncionariosJanela, TheCardsNumberBoxesTakeTheConfiguredFormats) {
  ScriptedDialogs d;
  ConfigBase &config = ConfigBase::daSessao(sessao);
  Cls2004Ano &ano = Cls2004Ano::atual();
  const QString percentagem = config.PercentagemFormato(), moeda = ano.FormatoMoeda(), valores = ano.FormatoValores();
  const auto repoe = qScopeGuard([&] {
    config.setPercentagemFormato(percentagem);
    ano.setFormatoMoeda(moeda);
    ano.setFormatoValores(valores);
  });
  config.setPercentagemFormato(QStringLiteral("0.000"));
  ano.setFormatoMoeda(QStringLiteral("#,##0.000:3"));
  ano.setFormatoValores(QStringLiteral("#,##0.0"));
  exec("UPDATE Funcionario SET HoraDiaPessoa = 7.6667, TaxaSSPessoa = 11, ValorApolicePessoa = 2500.1234, "
       "VencBasePessoa = 1234567.5, CtrDiasFAnoPessoa = 1.125, CtrDiasFAntPessoa = 12.25 WHERE NumPessoa = '901'");
  abre();
  mostra(QStringLiteral("901"));
  const struct {
    const char *caixa, *coluna, *mostrado;
    int casas;
    double guardado; // as left untouched and saved
  } casos[] = {
      {"EcrValor_20", "HoraDiaPessoa", "7,667", 3, 7.6667},            // the percentage format
      {"EcrValor_14", "TaxaSSPessoa", "11,000 %", 3, 11},              // the same, with the box's suffix
      {"EcrValor_0", "ValorApolicePessoa", "2.500,123", 3, 2500.1234}, // the money format
      {"EcrValor_2", "VencBasePessoa", "1.234.567,500", 3, 1234567.5}, // its thousands groups
      {"EcrNeg_0", "CtrDiasFAnoPessoa", "1,1", 1, 1.125},              // the year's value format
      {"EcrNeg_1", "CtrDiasFAntPessoa", "12,3", 1, 12.25},
  };
  for (const auto &c : casos) {
    auto *b = controlo<QDoubleSpinBox>(c.caixa);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), QString::fromUtf8(c.mostrado)) << c.caixa;
    EXPECT_EQ(b->decimals(), c.casas) << c.caixa;
  }
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Ana Lopes Silva"));
  saiCaixa();
  d.acknowledge(FichaFuncionario::TextoIncompletoGravado());
  carrega("GRAVAR");
  ASSERT_EQ(d.pending(), 0);
  const auto guardado = [this](const char *coluna) {
    return ligacao
        ->scalar(QStringLiteral("SELECT %1 FROM Funcionario WHERE NumPessoa = '901'").arg(QLatin1String(coluna)))
        .toDouble();
  };
  for (const auto &c : casos)
    EXPECT_DOUBLE_EQ(guardado(c.coluna), c.guardado) << c.coluna;
  // Typed: stored as typed, shown in the picture once left.
  auto *apolice = controlo<QDoubleSpinBox>("EcrValor_0");
  auto *ferias = controlo<QDoubleSpinBox>("EcrNeg_0");
  pasta(1);
  escreveCaixa(apolice, QStringLiteral("3456,789"));
  saiCaixa();
  pasta(6);
  escreveCaixa(ferias, QStringLiteral("-2,5"));
  saiCaixa();
  EXPECT_EQ(apolice->text(), QStringLiteral("3.456,789"));
  EXPECT_EQ(ferias->text(), QStringLiteral("-2,5"));
  d.acknowledge(FichaFuncionario::TextoIncompletoGravado());
  carrega("GRAVAR");
  ASSERT_EQ(d.pending(), 0);
  EXPECT_DOUBLE_EQ(guardado("ValorApolicePessoa"), 3456.789);
  EXPECT_DOUBLE_EQ(guardado("CtrDiasFAnoPessoa"), -2.5);
  EXPECT_DOUBLE_EQ(guardado("HoraDiaPessoa"), 7.6667) << "still as stored";
}

// The standing pay grids take the same formats as the window opens: quantities and rates the percentage format,
// the amounts the year's money format.
TEST_P(FuncionariosJanela, TheStandingPayGridsTakeTheConfiguredFormats) {
  ScriptedDialogs d;
  ConfigBase &config = ConfigBase::daSessao(sessao);
  Cls2004Ano &ano = Cls2004Ano::atual();
  const QString percentagem = config.PercentagemFormato(), moeda = ano.FormatoMoeda();
  const auto repoe = qScopeGuard([&] {
    config.setPercentagemFormato(percentagem);
    ano.setFormatoMoeda(moeda);
  });
  config.setPercentagemFormato(QStringLiteral("0.000"));
  ano.setFormatoMoeda(QStringLiteral("#,##0.000:3"));
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('P01', 'Premio', 0)");
  const QVariant codigo = ligacao->scalar(QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = 'P01'"));
  const QVariant ana = ligacao->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '901'"));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Remuneracoes (IdCodRem, IdPessoa, NumLinhaRem, TipoRem, QtRem, "
                                           "PercRem, ValorRem) VALUES (?, ?, 1, 0, 1.5, 12.25, 1234.5)"),
                            {codigo, ana}))
      << ligacao->lastError().toStdString();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Descontos (IdCodRem, IdPessoa, NumLinha, Tipo, QtDesconto, "
                                           "PercDesconto, ValorDesconto) VALUES (?, ?, 1, 1, 0, 2.5, 2500)"),
                            {codigo, ana}))
      << ligacao->lastError().toStdString();
  abre();
  mostra(QStringLiteral("901"));
  pasta(4);
  auto *linhas = tabela->Parte<frmFichaFuncLinhas>();
  LayoutGrid *rem = linhas->GrelhaDe(LinhasFixas::Grelha::Remuneracoes);
  LayoutGrid *desc = linhas->GrelhaDe(LinhasFixas::Grelha::Descontos);
  ASSERT_EQ(rem->rowCount(), 1);
  ASSERT_EQ(desc->rowCount(), 1);
  const auto celula = [](LayoutGrid *g, int coluna) { return g->text(0, QString::number(coluna)).trimmed(); };
  EXPECT_EQ(celula(rem, frmFichaFuncLinhas::RQuantidade), QStringLiteral("1,500"));
  EXPECT_EQ(celula(rem, frmFichaFuncLinhas::RPercentagem), QStringLiteral("12,250"));
  EXPECT_EQ(celula(rem, frmFichaFuncLinhas::RValor), QStringLiteral("1.234,500"));
  EXPECT_EQ(celula(desc, frmFichaFuncLinhas::DPercentagem), QStringLiteral("2,500"));
  EXPECT_EQ(celula(desc, frmFichaFuncLinhas::DValor), QStringLiteral("2.500,000"));
}

// A list with no item chosen is stored as -1, save the sex (0) and the regime (8): on a stored employee whose
// lists hold no number or one no item has, saved with those lists untouched. A new card stands every list on its
// first item, so none is left empty there.
TEST_P(FuncionariosJanela, AListWithNoItemChosenIsStoredAsMinusOneSaveTheSexAndTheRegime) {
  ScriptedDialogs d;
  exec("UPDATE Funcionario SET BsQualificacaoPessoa = 12, BsPromocao = 7, SexoPessoa = NULL, ReformaPessoa = NULL "
       "WHERE NumPessoa = '901'");
  const struct {
    const char *coluna, *lista;
    int guardado;
  } casos[] = {{"BsQualificacaoPessoa", "EcrList_0", -1},
               {"BsPromocao", "EcrList_3", -1},
               {"SexoPessoa", "EditCombo", 0},
               {"ReformaPessoa", "EcrList_4", 8}};
  const auto coluna = [this](const char *c, const char *numero) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM Funcionario WHERE NumPessoa = ?").arg(QLatin1String(c)),
                           {QString::fromLatin1(numero)});
  };
  abre();
  mostra(QStringLiteral("901"));
  for (const auto &c : casos) {
    if (qstrcmp(c.lista, "EcrList_4") != 0) { // the regime reads "Outras" for any code of no item of its own
      EXPECT_EQ(controlo<QComboBox>(c.lista)->currentIndex(), -1) << c.coluna;
    }
  }
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("Viseu"));
  saiCaixa();
  d.acknowledge(FichaFuncionario::TextoIncompletoGravado());
  carrega("GRAVAR");
  d.clear();
  ASSERT_EQ(tabela->Modo(), 3);
  ASSERT_EQ(coluna("LocaPessoa", "901").toString(), QStringLiteral("Viseu"));
  for (const auto &c : casos)
    EXPECT_EQ(coluna(c.coluna, "901").toInt(), c.guardado) << c.coluna;
  carrega("NOVO");
  for (const char *n : {"EcrList_0", "EcrList_1", "EcrList_2", "EcrList_3", "EcrList_4", "EcrList_5", "EcrList_6",
                        "EcrList_7", "EcrList_8", "EditCombo"})
    EXPECT_EQ(controlo<QComboBox>(n)->currentIndex(), 0) << n;
}

// Before 2023 the IRS option list takes no caption of its own: it stands beside the IRS table's look-up (from
// 2023 its caption names the year's IRS Jovem, TheNumberAndTheFiscalBoxesCarryTheCardsOwnCaptions).
TEST_P(FuncionariosJanela, BeforeTwentyTwentyThreeTheIRSOptionTakesNoCaption) {
  Cls2004Ano &ano = Cls2004Ano::atual();
  const QString antes = ano.Ano();
  const auto repoe = qScopeGuard([&] { ano.setAno(antes); });
  ano.setAno(QStringLiteral("2022"));
  ScriptedDialogs d;
  abre();
  QLabel *opcao = ConstrutorFicha::Legenda(controlo<QComboBox>("EcrList_7"));
  EXPECT_TRUE(!opcao || opcao->text().trimmed().isEmpty()) << opcao->text().toStdString();
  EXPECT_EQ(ConstrutorFicha::Legenda(controlo<QWidget>("EcrCombo_20"))->text(), QStringLiteral(" Tabela de I.R.S."));
}

// A contract combo whose rows cannot be read (its table's codes no longer read, the list's columns still do) is
// told as the window opens from its menu entry: its error as one stop under the company's title. The contract
// type's combo still loads, and another look-up of the card that cannot be read comes up empty untold.
TEST_P(FuncionariosJanela, AContractComboThatCannotBeReadIsAStopAndTheOthersStillLoad) {
  exec("INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) VALUES ('CT2', 'Sem Termo', 0)");
  exec("INSERT INTO TabMotivoCL (CodTabMot, DescTabMot) VALUES ('ZZ01', 'Acréscimo de actividade')");
  exec("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('ADM', 'Administracao')");
  // The table behind a view whose codes fail as they are read: the look-up, which reads and orders every row,
  // fails; the list, which joins no row of it, does not.
  const bool pg = GetParam() == DbEngine::PostgreSQL;
  const std::pair<const char *, QStringList> quebradas[] = {
      {"TabMotivoCL", {QStringLiteral("IdTabMot"), QStringLiteral("CodTabMot"), QStringLiteral("DescTabMot")}},
      {"Seccao", {QStringLiteral("IdSeccao"), QStringLiteral("CodSeccao"), QStringLiteral("DescSeccao")}}};
  for (const auto &[tabela, c] : quebradas) {
    const QString t = QString::fromLatin1(tabela);
    ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1Fora").arg(t)))
        << ligacao->lastError().toStdString();
    ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE VIEW %1 AS SELECT %2, %3 AS %4, %5 FROM %1Fora")
                                  .arg(t, c.at(0),
                                       pg ? QStringLiteral("CAST(CAST(%1 AS json) AS text)").arg(c.at(1))
                                          : QStringLiteral("json(%1)").arg(c.at(1)),
                                       c.at(1), c.at(2))))
        << ligacao->lastError().toStdString();
  }
  const auto repoe = qScopeGuard([&] {
    for (const auto &[tabela, c] : quebradas) {
      const QString t = QString::fromLatin1(tabela);
      ligacao->exec(QStringLiteral("DROP VIEW %1").arg(t));
      ligacao->exec(QStringLiteral("ALTER TABLE %1Fora RENAME TO %1").arg(t));
    }
  });
  ScriptedDialogs d;
  d.acknowledge(); // the engine's own text
  abre();
  mostra(QStringLiteral("901"));
  EXPECT_EQ(d.pending(), 0);
  QStringList vistos;
  for (const auto &m : d.messages())
    vistos << QStringLiteral("%1 [%2, %3]").arg(m.text, m.caption).arg(m.kind);
  ASSERT_EQ(d.messages().size(), 1) << vistos.join(QLatin1Char('\n')).toStdString();
  const auto aviso = d.messages().first();
  EXPECT_EQ(aviso.kind, 4);
  EXPECT_EQ(aviso.caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  EXPECT_TRUE(aviso.text.contains(QLatin1String("json"), Qt::CaseInsensitive)) << aviso.text.toStdString();
  EXPECT_TRUE(d.errors().isEmpty());
  EXPECT_EQ(controlo<QComboBox>("EcrNewCombo_1")->count(), 0);
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_16")->count(), 0);
  EXPECT_GE(controlo<QComboBox>("EcrNewCombo_0")->findText(QStringLiteral("CT2"), Qt::MatchStartsWith), 0);
}

} // namespace
