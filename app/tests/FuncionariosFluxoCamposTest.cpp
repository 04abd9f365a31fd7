// The employee card's fields from the real main window's menu, on both
// engines: the notes' values, whether the record is complete, the code boxes
// and what the situation and the bank bring, the options that empty what they
// allowed, and the IRS withholding table the card and the list name.
#include "FuncionariosFluxo.h"

using namespace mainteste;

namespace {

// "Funcionário Externo" ticked shows the external worker's fields, unticked
// the IRS option and rate; stored grey (2, the third state) it shows neither.
TEST_P(FuncionariosFluxo, AGreyExternalWorkerBoxShowsNeitherTheIRSNorTheExternalFields) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET ExternaPessoa = 0 WHERE NumPessoa = '1'");
  exec("UPDATE Funcionario SET ExternaPessoa = 2 WHERE NumPessoa = '2'");
  exec("UPDATE Funcionario SET ExternaPessoa = 1 WHERE NumPessoa = '3'");
  abre();
  struct Caso {
    const char *numero;
    Qt::CheckState estado;
    bool irs, externos;
  };
  for (const Caso &c : {Caso{"1", Qt::Unchecked, true, false}, Caso{"2", Qt::PartiallyChecked, false, false},
                        Caso{"3", Qt::Checked, false, true}}) {
    mostra(QString::fromLatin1(c.numero));
    pasta(QStringLiteral("Vencimento"));
    EXPECT_EQ(campo<QCheckBox>("EcrFlag_3")->checkState(), c.estado) << c.numero;
    for (const char *n : {"EcrList_7", "EcrValor_16"})
      EXPECT_EQ(!campo<QWidget>(n)->isHidden(), c.irs) << c.numero << " " << n;
    for (const char *n : {"EcrFlag_7", "EcrValor_25", "EcrFlag_6"})
      EXPECT_EQ(!campo<QWidget>(n)->isHidden(), c.externos) << c.numero << " " << n;
  }
}

// The card's typed dates: one left with only its day, or its day and month,
// or a year of two digits, is no date once the clerk leaves its box; a whole
// date stays. The creation date above the tabs is one of them. A day that
// does not exist keeps the focus in its box, as typed, with no message.
TEST_P(FuncionariosFluxo, ADateTypedOnlyInPartIsEmptiedAndADayThatDoesNotExistKeepsTheFocus) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET SaidaPessoa = NULL WHERE NumPessoa = '1'");
  mostraContrato();
  auto *nome = campo<QWidget>("EcrTxt_0");
  const struct {
    const char *caixa, *texto;
    QDate data;
  } casos[] = {
      {"EcrData_7", "12", {}},     {"EcrData_7", "1203", {}},
      {"EcrData_7", "120320", {}}, {"EcrData_7", "12032026", QDate(2026, 3, 12)},
      {"EcrData_0", "05", {}},
  };
  for (const auto &k : casos) {
    auto *data = campo<QDateEdit>(k.caixa);
    ASSERT_NE(data, nullptr) << k.caixa;
    data->setDate(data->minimumDate());
    data->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(data, QString::fromLatin1(k.texto));
    nome->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(data->date(), k.data.isValid() ? k.data : data->minimumDate()) << k.caixa << " " << k.texto;
  }
  auto *saida = campo<QDateEdit>("EcrData_7");
  saida->setFocus();
  saida->setCurrentSection(QDateTimeEdit::DaySection);
  saida->setSelectedSection(QDateTimeEdit::DaySection);
  QTest::keyClicks(saida, QStringLiteral("31022024"));
  nome->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(saida->hasFocus()) << "31-02-2024 keeps the focus";
  EXPECT_EQ(saida->text(), QStringLiteral("31-02-2024"));
  EXPECT_NE(saida->date(), QDate(2024, 2, 29)) << "not moved to the month's end";
  EXPECT_TRUE(dialogos.messages().isEmpty());
}

// Beside the Segurança Social regime, the label lblDescSS shows its
// description: as an employee is shown and as the clerk chooses another.
TEST_P(FuncionariosFluxo, TheRegimesDescriptionShowsBesideItsLookUp) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET IdSegSocial = (SELECT MIN(IdSegSocial) FROM SegSocial WHERE CodSegSocial = 'RG') "
       "WHERE NumPessoa = '1'");
  exec("UPDATE Funcionario SET IdSegSocial = 0 WHERE NumPessoa = '2'");
  const QString descricao =
      ligacao->scalar(QStringLiteral("SELECT MIN(DescSegSocial) FROM SegSocial WHERE CodSegSocial = 'RG'"))
          .toString()
          .trimmed();
  ASSERT_FALSE(descricao.isEmpty());
  abre();
  mostra(QStringLiteral("1"));
  auto *descSS = campo<QLabel>("lblDescSS");
  ASSERT_NE(descSS, nullptr);
  EXPECT_EQ(descSS->text(), descricao);
  mostra(QStringLiteral("2"));
  EXPECT_TRUE(descSS->text().isEmpty()) << "no regime";
  pasta(QStringLiteral("Vencimento"));
  escolhe("EcrCombo_19", QStringLiteral("RG"));
  EXPECT_EQ(descSS->text(), descricao);
}

// F7 in a note offers the values other employees have in it; the one chosen
// goes into the note and marks the card changed, Escape leaves the note as
// it was.
TEST_P(FuncionariosFluxo, NotesOfferTheValuesOtherEmployeesHaveInThem) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET Obs2Pessoa = 'Turno da noite' WHERE NumPessoa = '2'");
  exec("UPDATE Funcionario SET Obs2Pessoa = 'Part-time' WHERE NumPessoa = '3'");
  abre();
  mostra(QStringLiteral("1"));
  pasta(QStringLiteral("Outros"));
  auto *nota = campo<QLineEdit>("EcrInfoTxt_1");
  nota->setFocus();
  QTest::keyClick(nota, Qt::Key_F7);
  auto *lista = tabela->findChild<QComboBox *>(QStringLiteral("ListaObs"));
  ASSERT_NE(lista, nullptr);
  EXPECT_TRUE(lista->isVisible());
  EXPECT_TRUE(nota->isHidden());
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->itemText(0), QStringLiteral("Part-time"));
  QTest::keyClick(lista, Qt::Key_Escape);
  EXPECT_FALSE(nota->isHidden());
  EXPECT_TRUE(nota->text().isEmpty());
  EXPECT_EQ(tabela->Modo(), 3);
  QTest::keyClick(nota, Qt::Key_F7);
  lista->setCurrentIndex(lista->findText(QStringLiteral("Turno da noite")));
  emit lista->activated(lista->currentIndex());
  EXPECT_EQ(nota->text(), QStringLiteral("Turno da noite"));
  EXPECT_TRUE(lista->isHidden());
  EXPECT_EQ(tabela->Modo(), 1);
}

// Beside the number, the card shows whether the record as it stands is ready
// for the pay computations, and follows the clerk's changes: a regime chosen
// and an establishment complete it (a sex is not asked), an external worker is always complete.
TEST_P(FuncionariosFluxo, TheCardShowsWhetherTheRecordIsComplete) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET IdSegSocial = 0, ExternaPessoa = 0, DiasMensaisFunc = 30, SexoPessoa = 0, "
       "IdEstabelecimento = 0 WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("1"));
  auto *estado = campo<QLabel>("imgEstado");
  ASSERT_NE(estado, nullptr);
  EXPECT_FALSE(estado->pixmap().isNull());
  EXPECT_FALSE(estado->property("completa").toBool());
  EXPECT_EQ(estado->toolTip(), QStringLiteral("Ficha Incompleta"));
  pasta(QStringLiteral("Vencimento"));
  campo<QCheckBox>("EcrFlag_3")->setChecked(true);
  EXPECT_TRUE(estado->property("completa").toBool()) << "an external worker is complete";
  campo<QCheckBox>("EcrFlag_3")->setChecked(false);
  EXPECT_FALSE(estado->property("completa").toBool());
  escolhe("EcrCombo_19", QStringLiteral("RG"));
  EXPECT_FALSE(estado->property("completa").toBool()) << "no establishment";
  pasta(QStringLiteral("Outros/RU"));
  escolhe("EcrCombo_1", QStringLiteral("(SEDE)"));
  EXPECT_TRUE(estado->property("completa").toBool()) << "complete with no sex chosen";
  EXPECT_EQ(estado->toolTip(), QStringLiteral("Ficha Pronta"));
}

// The card's code boxes read "(code) description", the situation and the
// marital status their description alone, the other look-ups as before;
// entering and leaving one without choosing keeps its row and marks nothing.
// A situation chosen or passed through gives its Segurança Social observation to an employee
// who has none of his own, and the completeness picture follows it; an
// employee of no bank is offered no branch; this year has no older IRS table.
TEST_P(FuncionariosFluxo, TheCodeBoxesAndWhatTheSituationAndTheBankBring) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) SELECT IdBanco, '0012', 'Centro' "
       "FROM Banco WHERE CodBanco = 'CGD'");
  exec("UPDATE Status SET ObsSegSocial = 'Baixa por doença' WHERE CodStatus = 'BXA'");
  exec("UPDATE Status SET ObsSegSocial = 'Suspensão do contrato' WHERE CodStatus = 'SUS'");
  exec("UPDATE Funcionario SET IdStatus = 0, ObsSegSocialPessoa = '', ExternaPessoa = 0, SexoPessoa = 1, "
       "DiasMensaisFunc = 30, IdSegSocial = (SELECT MIN(IdSegSocial) FROM SegSocial WHERE CodSegSocial = 'RG'), "
       "IdSeccao = (SELECT IdSeccao FROM Seccao WHERE CodSeccao = 'ADM'), "
       "IdEstadoCivil = (SELECT IdEstadoCivil FROM EstadoCivil WHERE CodEstadoCivil = 'C'), "
       "IdBanco = (SELECT IdBanco FROM Banco WHERE CodBanco = 'CGD'), "
       "IdAgenciaBanco = (SELECT IdAgenciaBanco FROM AgenciaBanco WHERE CodAgenciaBanco = '0012'), "
       "IdEstabelecimento = (SELECT IdEstabelecimento FROM Estabelecimento WHERE CodEstabelecimento = 'SEDE') "
       "WHERE NumPessoa = '1'");
  exec("UPDATE Funcionario SET IdBanco = 0, IdAgenciaBanco = 0 WHERE NumPessoa = '2'");
  abre();
  mostra(QStringLiteral("1"));
  EXPECT_EQ(tabela->findChild<QComboBox *>(QStringLiteral("EcrCombo_20")), nullptr) << "no older IRS table in 2026";
  EXPECT_EQ(campo<QComboBox>("EcrCombo_0")->currentIndex(), -1);
  EXPECT_EQ(campo<QComboBox>("EcrCombo_3")->currentText(), QStringLiteral("Casado"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_16")->currentText(), QStringLiteral("(ADM) Administracao"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_24")->currentText(), QStringLiteral("(CGD) Caixa Geral"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_7")->currentText(), QStringLiteral("(0012) Centro"));
  EXPECT_TRUE(campo<QComboBox>("EcrCombo_19")->currentText().startsWith(QStringLiteral("RG - ")))
      << campo<QComboBox>("EcrCombo_19")->currentText().toStdString();

  // In and out of a code box: the same row and text, nothing changed.
  pasta(QStringLiteral("Outros/RU"));
  auto *seccao = campo<QComboBox>("EcrCombo_16");
  const QVariant idSeccao = seccao->currentData();
  seccao->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), seccao);
  saiCaixa();
  EXPECT_NE(QApplication::focusWidget(), seccao);
  EXPECT_EQ(seccao->currentData(), idSeccao);
  EXPECT_EQ(seccao->currentText(), QStringLiteral("(ADM) Administracao"));
  EXPECT_EQ(tabela->Modo(), 3);

  // The situation's observation, only into an empty box; the picture follows the choice.
  pasta(QStringLiteral("Vencimento"));
  auto *obs = campo<QLineEdit>("EcrTxt_6");
  auto *estado = campo<QLabel>("imgEstado");
  EXPECT_TRUE(obs->text().isEmpty());
  EXPECT_FALSE(estado->property("completa").toBool()) << "no situation";
  escolhe("EcrCombo_0", QStringLiteral("Baixa prolongada"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_0")->currentText(), QStringLiteral("Baixa prolongada"));
  EXPECT_EQ(obs->text(), QStringLiteral("Baixa por doença"));
  EXPECT_TRUE(estado->property("completa").toBool());
  escolhe("EcrCombo_0", QStringLiteral("Suspenso"));
  EXPECT_EQ(obs->text(), QStringLiteral("Baixa por doença")) << "a box with text keeps it";
  escreve("EcrTxt_6", QString());
  escolhe("EcrCombo_0", QStringLiteral("Activo"));
  EXPECT_TRUE(obs->text().isEmpty()) << "a situation without an observation gives none";
  escolhe("EcrCombo_0", QStringLiteral("Suspenso"));
  EXPECT_EQ(obs->text(), QStringLiteral("Suspensão do contrato"));
  // Emptied again, the box takes it back as the clerk only passes through the situation, unchanged.
  escreve("EcrTxt_6", QString());
  EXPECT_TRUE(obs->text().isEmpty());
  auto *situacao = campo<QComboBox>("EcrCombo_0");
  situacao->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), situacao);
  saiCaixa();
  EXPECT_NE(QApplication::focusWidget(), situacao);
  EXPECT_EQ(obs->text(), QStringLiteral("Suspensão do contrato"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                 : dialogos.messages().last().text.toStdString());
  EXPECT_EQ(coluna("ObsSegSocialPessoa", "1").toString(), QStringLiteral("Suspensão do contrato"));
  EXPECT_EQ(coluna("IdStatus", "1").toInt(), 3);

  // An employee of no bank: no branch offered.
  pasta(QStringLiteral("Ge&ral"));
  auto *balcao = campo<QComboBox>("EcrCombo_7");
  EXPECT_EQ(balcao->count(), 1);
  carrega("LISTAR");
  mostra(QStringLiteral("2"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_24")->currentIndex(), -1);
  EXPECT_EQ(balcao->count(), 0);
  EXPECT_EQ(balcao->currentIndex(), -1);

  // Read without observations of his own, an employee shows his situation's, which go in only when he is saved.
  exec("UPDATE Funcionario SET IdStatus = 3, ObsSegSocialPessoa = '' WHERE NumPessoa = '2'");
  carrega("LISTAR");
  mostra(QStringLiteral("2"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_6")->text(), QStringLiteral("Suspensão do contrato"));
  EXPECT_EQ(tabela->Modo(), 3) << "shown, not changed";
  EXPECT_EQ(coluna("ObsSegSocialPessoa", "2").toString(), QString());
  exec("UPDATE Funcionario SET ObsSegSocialPessoa = 'Própria' WHERE NumPessoa = '2'");
  carrega("LISTAR");
  mostra(QStringLiteral("2"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_6")->text(), QStringLiteral("Própria"));
}

// An IRS option of no rate empties the rate, no bank transfer the company
// account, no VAT or IRS withheld their rates, a contract type of no letter
// the reason and another bank the branch, when the clerk chooses them, and
// the save stores none, not the account, reason or branch read; an employee
// shown with them is shown so too, the card not marked changed and the row
// left as stored.
TEST_P(FuncionariosFluxo, AnOptionOfNoRateOrNoTransferEmptiesWhatItAllowedAlsoOnAShownEmployee) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Conta (CodConta, DescConta) VALUES ('ORD', 'Ordenados')");
  exec("INSERT INTO TabContratoCL (CodTabCtr, DescTabCtr) SELECT 'N', 'Intermitente' WHERE NOT EXISTS "
       "(SELECT 1 FROM TabContratoCL WHERE CodTabCtr = 'N')");
  exec("INSERT INTO TabMotivoCL (CodTabMot, DescTabMot) VALUES ('ZZ01', 'Acréscimo de actividade')");
  exec("INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) SELECT 'CTN', 'Intermitente', IdTabCtr "
       "FROM TabContratoCL WHERE CodTabCtr = 'N'");
  exec("INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) VALUES ('CSL', 'Sem letra', 0)");
  exec("UPDATE Funcionario SET IdContrato = (SELECT IdContrato FROM Contrato WHERE CodContrato = 'CTN'), "
       "IdTabMot = (SELECT IdTabMot FROM TabMotivoCL WHERE CodTabMot = 'ZZ01') WHERE NumPessoa = '1'");
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BPI', 'Banco BPI')");
  exec("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) SELECT IdBanco, 'C01', 'Centro' "
       "FROM Banco WHERE CodBanco = 'CGD'");
  exec("UPDATE Funcionario SET IdBanco = (SELECT IdBanco FROM Banco WHERE CodBanco = 'CGD'), IdAgenciaBanco = "
       "(SELECT IdAgenciaBanco FROM AgenciaBanco WHERE CodAgenciaBanco = 'C01') WHERE NumPessoa = '1'");
  const QVariant ordenados = ligacao->scalar(QStringLiteral("SELECT IdConta FROM Conta WHERE CodConta = 'ORD'"));
  exec("UPDATE Funcionario SET IdStatus = 0, ObsSegSocialPessoa = '', ExternaPessoa = 0, SexoPessoa = 1, "
       "DiasMensaisFunc = 30, IdSegSocial = (SELECT MIN(IdSegSocial) FROM SegSocial WHERE CodSegSocial = 'RG'), "
       "TemTxFixaIRSPessoa = 0, ValTxFixaIRSPessoa = 5, TransfBancoPessoa = 0, "
       "IdContaB = (SELECT IdConta FROM Conta WHERE CodConta = 'ORD'), SujIVAPessoa = 0, TxIVAPessoa = 23, "
       "RetIRSPessoa = 0, TxIRSPessoa = 25, R50IRSPessoa = 1 WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("1"));
  auto *taxa = campo<QDoubleSpinBox>("EcrValor_16");
  auto *contaEmpresa = campo<QComboBox>("EcrCombo_25");
  auto *transferencia = campo<QCheckBox>("EcrFlag_1");
  EXPECT_DOUBLE_EQ(taxa->value(), 0.0);
  EXPECT_FALSE(taxa->isEnabled());
  EXPECT_EQ(contaEmpresa->currentIndex(), -1);
  EXPECT_TRUE(contaEmpresa->isHidden());
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_24")->value(), 0.0) << "no VAT, no VAT rate";
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_25")->value(), 0.0) << "no IRS withheld, no rate";
  EXPECT_FALSE(campo<QCheckBox>("EcrFlag_8")->isChecked());
  EXPECT_EQ(tabela->Modo(), 3) << "shown, not changed";
  EXPECT_DOUBLE_EQ(coluna("ValTxFixaIRSPessoa", "1").toDouble(), 5.0) << "nothing written by showing him";
  EXPECT_EQ(coluna("IdContaB", "1"), ordenados);
  // Saved with a change of another field, he is stored as the card shows him.
  escreve("EcrTxt_0", QStringLiteral("Ana Sem Taxa"));
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                 : dialogos.messages().last().text.toStdString());
  EXPECT_DOUBLE_EQ(coluna("ValTxFixaIRSPessoa", "1").toDouble(), 0.0);
  EXPECT_EQ(coluna("IdContaB", "1").toInt(), 0);
  EXPECT_DOUBLE_EQ(coluna("TxIVAPessoa", "1").toDouble(), 0.0);
  EXPECT_DOUBLE_EQ(coluna("TxIRSPessoa", "1").toDouble(), 0.0);
  EXPECT_EQ(coluna("R50IRSPessoa", "1").toInt(), 0);

  pasta(QStringLiteral("Vencimento"));
  escolhe("EcrList_7", QStringLiteral("Taxa Fixa"));
  EXPECT_TRUE(taxa->isEnabled());
  valor("EcrValor_16", 5);
  escolhe("EcrList_7", QStringLiteral("Acréscimo"));
  EXPECT_DOUBLE_EQ(taxa->value(), 5.0) << "an option with a rate keeps it";
  escolhe("EcrList_7", QStringLiteral("IRS Jovem - 1"));
  EXPECT_DOUBLE_EQ(taxa->value(), 0.0);
  EXPECT_FALSE(taxa->isEnabled());
  pasta(QStringLiteral("Ge&ral"));
  transferencia->setChecked(true);
  EXPECT_FALSE(contaEmpresa->isHidden());
  contaEmpresa->setFocus();
  contaEmpresa->setCurrentIndex(contaEmpresa->findData(ordenados));
  EXPECT_EQ(contaEmpresa->currentData(), ordenados);
  transferencia->setChecked(false);
  EXPECT_EQ(contaEmpresa->currentIndex(), -1);
  EXPECT_EQ(campo<QComboBox>("EcrCombo_7")->currentText(), QStringLiteral("(C01) Centro"));
  escolhe("EcrCombo_24", QStringLiteral("(BPI)"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_7")->currentIndex(), -1) << "no branch of the new bank";
  pasta(QStringLiteral("Contrato/Tempo Trabalho"));
  EXPECT_GE(campo<QComboBox>("EcrNewCombo_1")->currentIndex(), 0);
  escolhe("EcrNewCombo_0", QStringLiteral("CSL"));
  EXPECT_EQ(campo<QComboBox>("EcrNewCombo_1")->currentIndex(), -1);
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                 : dialogos.messages().last().text.toStdString());
  EXPECT_EQ(Money::fromVariant(coluna("ValTxFixaIRSPessoa", "1")), Money());
  EXPECT_EQ(coluna("TemTxFixaIRSPessoa", "1").toInt(), 3);
  EXPECT_EQ(coluna("IdContaB", "1").toInt(), 0) << "no account, as the card shows it";
  EXPECT_EQ(coluna("IdTabMot", "1").toInt(), 0) << "no reason, as the card shows it";
  EXPECT_EQ(coluna("IdAgenciaBanco", "1").toInt(), 0) << "no branch, as the card shows it";
  EXPECT_EQ(dialogos.pending(), 0);
}

// Up to 2023 the card looks up the older IRS table too, as a code box, and
// before 2023 the record is complete only with one.
TEST_P(FuncionariosFluxo, UpTo2023TheCardLooksUpTheOlderIRSTable) {
  ScriptedDialogs dialogos;
  Cls2004Ano::atual().setAno(QStringLiteral("2022"));
  exec("INSERT INTO TabelaIRS (CodTabIRS, DescTabIRS) VALUES ('TNC1', 'Não casado')");
  exec("UPDATE Funcionario SET IdTabIRS = 0, IdStatus = 1, ExternaPessoa = 0, SexoPessoa = 1, DiasMensaisFunc = 30, "
       "IdSegSocial = (SELECT MIN(IdSegSocial) FROM SegSocial WHERE CodSegSocial = 'RG'), "
       "IdEstabelecimento = (SELECT IdEstabelecimento FROM Estabelecimento WHERE CodEstabelecimento = 'SEDE') "
       "WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("1"));
  pasta(QStringLiteral("Vencimento"));
  auto *tabelaIRS = campo<QComboBox>("EcrCombo_20");
  ASSERT_NE(tabelaIRS, nullptr);
  EXPECT_FALSE(tabelaIRS->isHidden());
  EXPECT_EQ(tabelaIRS->currentIndex(), -1);
  auto *estado = campo<QLabel>("imgEstado");
  EXPECT_FALSE(estado->property("completa").toBool()) << "no IRS table";
  escolhe("EcrCombo_20", QStringLiteral("(TNC1) Não casado"));
  EXPECT_TRUE(estado->property("completa").toBool());
}

// From 2023 the card names the withholding table its fiscal data give, and
// follows the clerk's changes to them.
TEST_P(FuncionariosFluxo, TheCardNamesTheWithholdingTableOfItsFiscalData) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET CasPessoa = 0, TitulaIRSPessoa = 1, FilhosIRSPessoa = 0, DefPessoa = 0, "
       "PenPessoa = 0, FAPessoa = 0 WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("1"));
  pasta(QStringLiteral("Vencimento"));
  auto *info = campo<QLabel>("InfoTaxa");
  ASSERT_NE(info, nullptr);
  const auto tabela = [&](bool casado, int titulares, int dependentes) {
    SituacaoIRS s;
    s.casado = casado;
    s.titulares = titulares;
    s.dependentes = dependentes;
    QString d, erro;
    EXPECT_TRUE(TabelasIRS::DescricaoTabelaIRS(*ligacao, 2026, sessao.DataTrabalho, s, d, erro)) << erro.toStdString();
    return d;
  };
  const QString sozinho = tabela(false, 1, 0);
  EXPECT_FALSE(sozinho.startsWith(QStringLiteral("Não existe"))) << sozinho.toStdString();
  EXPECT_EQ(info->text(), sozinho);
  // Married, the only holder, with a dependant.
  campo<QCheckBox>("EcrFlag_12")->setChecked(true);
  campo<QSpinBox>("EcrNumero_2")->setValue(1);
  const QString casal = tabela(true, 1, 1);
  EXPECT_NE(casal, sozinho);
  EXPECT_EQ(info->text(), casal);
  // Married with no holder typed: the look-up is given 0, and no table fits.
  campo<QSpinBox>("EcrNumero_1")->setValue(0);
  EXPECT_EQ(tabela(true, 0, 1), QStringLiteral("Não existe tabela de IRS para este funcionário..."));
  EXPECT_EQ(info->text(), QStringLiteral("Não existe tabela de IRS para este funcionário..."));
  campo<QSpinBox>("EcrNumero_1")->setValue(1);
  EXPECT_EQ(info->text(), casal);
  // Tables that cannot be read are told in the error dialog; the note keeps what it named.
  exec("DROP TABLE IRSDetail");
  dialogos.answerError(false, QStringLiteral("FALHA AO LER AS TABELAS DE IRS"));
  campo<QSpinBox>("EcrNumero_2")->setValue(2);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_FALSE(dialogos.errors().at(0).errorDescription.isEmpty());
  EXPECT_EQ(info->text(), casal);
}

// The list names the IRS table the withholding takes, from the same choice:
// an employee of table I with no older table on his record is not "N/ Definido",
// and one whose situation has no table in force is.
TEST_P(FuncionariosFluxo, TheListNamesTheTableThePayRunWithholdsOn) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET CasPessoa = 0, TitulaIRSPessoa = 1, FilhosIRSPessoa = 0, DefPessoa = 0, "
       "PenPessoa = 0, FAPessoa = 0, IdTabIRS = 0 WHERE NumPessoa = '1'");
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  const auto linha = [&](const QString &numero) {
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->text(r, QStringLiteral("NumPessoa")) == numero)
        return r;
    return -1;
  };
  SituacaoIRS s;
  RetencaoIRS ret;
  QString erro;
  ASSERT_TRUE(ret.Carrega(*ligacao, 2026, erro)) << erro.toStdString();
  const ResultadoRetencaoIRS t = ret.TabelaDe(s, sessao.DataTrabalho);
  ASSERT_TRUE(t.ok) << t.erro.toStdString();
  const int um = linha(QStringLiteral("1"));
  ASSERT_GE(um, 0);
  EXPECT_EQ(g->text(um, QStringLiteral("DescTabIRS")), t.descTabela);
  // A situation of no table: married with three holders.
  exec("UPDATE Funcionario SET CasPessoa = 1, TitulaIRSPessoa = 3 WHERE NumPessoa = '1'");
  ASSERT_FALSE(ret.TabelaDe(
                      [] {
                        SituacaoIRS x;
                        x.casado = true;
                        x.titulares = 3;
                        return x;
                      }(),
                      sessao.DataTrabalho)
                   .ok);
  carrega("REFRESCAR");
  EXPECT_EQ(g->text(linha(QStringLiteral("1")), QStringLiteral("DescTabIRS")),
            QStringLiteral("Tabela de IRS N/ Definido"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// 700 more employees, the later codes first so that their ids run against the
// list's order, the last one (X700) married with a dependant, the others single
// with none.
void poeSetecentos(DbConnection &cn) {
  QStringList linhas;
  for (int i = 700; i >= 1; --i)
    linhas << QStringLiteral("('X%1', 'Pessoa X%1', %2, 1, %2, 0, 0, 0, 0)")
                  .arg(i, 3, 10, QLatin1Char('0'))
                  .arg(i == 700 ? 1 : 0);
  ASSERT_TRUE(cn.exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, CasPessoa, "
                                     "TitulaIRSPessoa, FilhosIRSPessoa, DefPessoa, PenPessoa, FAPessoa, "
                                     "IdTabIRS) VALUES ") +
                      linhas.join(QStringLiteral(", "))))
      << cn.lastError().toStdString();
}

// A list longer than its first screen: the last row, reached by End right
// after opening, is read with the rest, and the rows read after the first
// screen name their IRS tables as the first rows do, each situation by its own.
TEST_P(FuncionariosFluxo, TheLastRowReachedRightAfterOpeningNamesItsOwnTable) {
  ScriptedDialogs dialogos;
  poeSetecentos(*ligacao);
  ASSERT_FALSE(HasFatalFailure());
  const QString sozinho = tabelaIRS(false, 0), casal = tabelaIRS(true, 1);
  ASSERT_NE(sozinho, casal);

  // The menu entry chosen, and End pressed on the list at once, before the
  // program was idle long enough to read the rest.
  abreSemEsperar();
  ASSERT_NE(tabela, nullptr);
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  ASSERT_LT(g->dataModel()->rowCount(), 703) << "the list read whole on opening";
  EXPECT_EQ(g->text(0, QStringLiteral("NumPessoa")), QStringLiteral("1"));
  // The last employee, reached by End: read with the rest, named as his own situation.
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_End);
  QApplication::processEvents();
  ASSERT_EQ(g->rowCount(), 703);
  const int ultima = g->currentRow();
  EXPECT_EQ(ultima, 702);
  EXPECT_EQ(g->text(ultima, QStringLiteral("NumPessoa")), QStringLiteral("X700"));
  EXPECT_EQ(g->text(ultima, QStringLiteral("DescTabIRS")), casal);
  EXPECT_EQ(g->text(ultima - 1, QStringLiteral("DescTabIRS")), sozinho);
  EXPECT_EQ(g->text(3, QStringLiteral("DescTabIRS")), sozinho);
  // Read whole, the column's choices (the filter offers them) come in the employees' order, one each.
  const QVector<GridValueList::Entry> escolhas = g->column(QStringLiteral("DescTabIRS")).valueList.entries();
  ASSERT_EQ(escolhas.size(), 703);
  for (int i = 1; i < escolhas.size(); ++i)
    ASSERT_LT(escolhas.at(i - 1).value.toLongLong(), escolhas.at(i).value.toLongLong()) << i;

  EXPECT_EQ(dialogos.pending(), 0);
}

// Sorted by its IRS table right after opening, a list longer than its first
// screen is read whole and ordered by the tables' names, each row by its own.
TEST_P(FuncionariosFluxo, SortedByTheIRSTableRightAfterOpeningTheRowsGoByTheirOwnTables) {
  ScriptedDialogs dialogos;
  poeSetecentos(*ligacao);
  ASSERT_FALSE(HasFatalFailure());
  const QString sozinho = tabelaIRS(false, 0), casal = tabelaIRS(true, 1);
  ASSERT_NE(sozinho, casal);

  abreSemEsperar();
  ASSERT_NE(tabela, nullptr);
  LayoutGrid *g = tabela->Grelha();
  ASSERT_LT(g->dataModel()->rowCount(), 703) << "the list read whole on opening";
  // The clerk clicks the column's header.
  QHeaderView *cabecalho = g->tableView()->header();
  const int seccao = g->columnIndex(QStringLiteral("DescTabIRS"));
  ASSERT_GE(seccao, 0);
  g->tableView()->scrollTo(g->tableView()->model()->index(0, seccao));
  QApplication::processEvents();
  const int x = cabecalho->sectionViewportPosition(seccao) + cabecalho->sectionSize(seccao) / 2;
  QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, cabecalho->height() / 2));
  QApplication::processEvents();
  ASSERT_EQ(g->rowCount(), 703);
  // Ascending by name: the married one's table ("... casado ...") before the single ones' ("... nao casado ...").
  int x700 = -1, primeiroSozinho = -1, ultimoCasal = -1;
  for (int r = 0; r < g->rowCount(); ++r) {
    const QString t = g->text(r, QStringLiteral("DescTabIRS"));
    if (g->text(r, QStringLiteral("NumPessoa")) == QLatin1String("X700"))
      x700 = r;
    if (t == sozinho && primeiroSozinho < 0)
      primeiroSozinho = r;
    if (t == casal)
      ultimoCasal = r;
  }
  ASSERT_GE(x700, 0);
  EXPECT_EQ(g->text(x700, QStringLiteral("DescTabIRS")), casal);
  EXPECT_LT(ultimoCasal, primeiroSozinho);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The filter chosen right after opening offers the choices of every row of
// the list, not of those the first screen read.
TEST_P(FuncionariosFluxo, TheFilterRightAfterOpeningOffersEveryEmployeesTable) {
  ScriptedDialogs dialogos;
  poeSetecentos(*ligacao);
  ASSERT_FALSE(HasFatalFailure());
  abreSemEsperar();
  ASSERT_NE(tabela, nullptr);
  LayoutGrid *g = tabela->Grelha();
  ASSERT_LT(g->dataModel()->rowCount(), 703) << "the list read whole on opening";
  int escolhas = -1, linhas = -1;
  bool aberto = false;
  QTimer::singleShot(0, [&] {
    if (auto *d = qobject_cast<frm2004Filtrar *>(QApplication::activeModalWidget())) {
      aberto = true;
      linhas = g->rowCount();
      escolhas = int(g->column(QStringLiteral("DescTabIRS")).valueList.entries().size());
      d->reject();
    }
  });
  carrega("FILTRAR");
  EXPECT_TRUE(aberto) << "the filter did not open";
  EXPECT_EQ(linhas, 703);
  EXPECT_EQ(escolhas, 703);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A save that changes the employee's fiscal situation: his row, read again in
// the list, names the table of his new situation, not the one it showed.
TEST_P(FuncionariosFluxo, ASaveOfAnotherFiscalSituationRenamesTheRowsIRSTable) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET CasPessoa = 0, TitulaIRSPessoa = 1, FilhosIRSPessoa = 0, DefPessoa = 0, "
       "PenPessoa = 0, FAPessoa = 0, IdTabIRS = 0 WHERE NumPessoa = '1'");
  const QString sozinho = tabelaIRS(false, 0), casal = tabelaIRS(true, 1);
  ASSERT_NE(sozinho, casal);
  abre();
  LayoutGrid *g = tabela->Grelha();
  const auto linha = [&] {
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->text(r, QStringLiteral("NumPessoa")) == QLatin1String("1"))
        return r;
    return -1;
  };
  ASSERT_GE(linha(), 0);
  EXPECT_EQ(g->text(linha(), QStringLiteral("DescTabIRS")), sozinho);
  mostra(QStringLiteral("1"));
  campo<QCheckBox>("EcrFlag_12")->setChecked(true);
  campo<QSpinBox>("EcrNumero_2")->setValue(1);
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  ASSERT_EQ(coluna("CasPessoa", "1").toInt(), 1);
  ASSERT_GE(linha(), 0);
  EXPECT_EQ(g->text(linha(), QStringLiteral("DescTabIRS")), casal);
}

} // namespace
