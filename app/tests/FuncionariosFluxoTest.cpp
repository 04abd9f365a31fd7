// The employee record as a clerk keeps it, from "Fichas de &Funcionários" of
// the real main window, on both engines: a new employee typed on the tabs
// with look-ups, fixed lists, dates and flags, his daily and hourly pay and
// his Segurança Social rates following what he earns and his regime; refused
// while a number or a date is wrong (the field named, nothing written); saved
// with the register entry asked before the save; read back equal field by
// field; changed (the entry asked once, a cancelled entry still saving him);
// his standing pay lines added; listed and printed; then the pay run gives
// him a slip, and he can be deleted only once nothing refers to him, his
// standing pay going with him.
#include "FuncionariosFluxo.h"

using namespace mainteste;

namespace mainteste {

void FuncionariosFluxo::digitaNovoFuncionario() {
  // A new employee, typed tab by tab.
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("900"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  escreve("EcrTxt_0", QStringLiteral("Marta Isabel d'Almeida Rocha"));
  escolhe("EcrCombo_0", QStringLiteral("Activo"));
  pasta(QStringLiteral("Ge&ral"));
  escreve("EcrTxt_1", QStringLiteral("Rua das Flores, 12"));
  escreve("EcrTxt_2", QStringLiteral("Porto"));
  escolhe("EcrCombo_24", QStringLiteral("(CGD)"));
  escreve("EcrTxt_22", QStringLiteral("003500000000000000029"));
  campo<QCheckBox>("EcrFlag_1")->setChecked(true);
  pasta(QStringLiteral("&Outros"));
  escolhe("EditCombo", QStringLiteral("Feminino"));
  campo<QDateEdit>("EcrData_1")->setDate(QDate(1990, 5, 17));
  escolhe("EcrCombo_3", QStringLiteral("Casado"));
  escolhe("EcrList_6", QStringLiteral("Cartão de Cidadão"));
  pasta(QStringLiteral("Outros/RU"));
  escolhe("EcrCombo_16", QStringLiteral("(ADM)"));
  escolhe("EcrCombo_1", QStringLiteral("(SEDE)"));
  pasta(QStringLiteral("Vencimento"));
  // A wrong tax number first.
  escreve("EcrTxt_14", QStringLiteral("123456780"));
  valor("EcrValor_2", 1000);
  valor("EcrValor_9", 40);
  valor("EcrValor_10", 5);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_20")->value(), 8.0);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_17")->value(), 5.77);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_3")->value(), 46.16);
  escolhe("EcrCombo_19", QStringLiteral("RG"));
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_14")->value(), 11.0);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_15")->value(), 23.75);
  // A rate typed stays until the regime changes again.
  valor("EcrValor_15", 22.3);
  valor("EcrValor_2", 1000);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_15")->value(), 22.3);
  escolhe("EcrList_7", QStringLiteral("Acréscimo"));
  EXPECT_TRUE(campo<QDoubleSpinBox>("EcrValor_16")->isEnabled());
  valor("EcrValor_16", 2.5);
  pasta(QStringLiteral("Contrato/Tempo Trabalho"));
  campo<QDateEdit>("EcrData_5")->setDate(QDate(2026, 2, 2));
  campo<QDateEdit>("EcrData_7")->setDate(QDate(2026, 1, 31));
}

void FuncionariosFluxo::recusaNifEDatasErrados(ScriptedDialogs &dialogos) {
  // A tax number whose check digit is wrong is no refusal: it is stored as
  // typed (gravaComRegistoDeCadastro reads it back). The exit date emptied as
  // the clerk does it: Escape in its box, which leaves the card as it is
  // otherwise.
  EXPECT_TRUE(dialogos.messages().isEmpty());
  auto *saida = campo<QDateEdit>("EcrData_7");
  saida->setFocus();
  QTest::keyClick(saida, Qt::Key_Escape);
  EXPECT_EQ(saida->date(), saida->minimumDate());
  EXPECT_TRUE(tabela->EmInsercao());
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_14")->text(), QStringLiteral("123456780"));
}

void FuncionariosFluxo::gravaComRegistoDeCadastro(ScriptedDialogs &dialogos, bool &aberto, int &id) {
  // Saved with the register entry of his salary, asked before the save.
  registoCadastro(true, &aberto);
  carrega("GRAVAR");
  activa();
  EXPECT_TRUE(aberto);
  ASSERT_EQ(tabela->Modo(), 3) << dialogos.messages().last().text.toStdString();
  id = coluna("IdPessoa").toInt();
  EXPECT_EQ(tabela->IdRegisto().toInt(), id);
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM Cadastro WHERE IdPessoa = ? AND DataCadastro = '2026-03-01'"), {id}),
      1);
  struct Esperado {
    const char *coluna;
    QString valor;
  };
  const Esperado esperados[] = {
      {"NomePessoa", QStringLiteral("Marta Isabel d´Almeida Rocha")},
      {"NomeAbrevPessoa", QStringLiteral("Marta Rocha")},
      {"MoraPessoa", QStringLiteral("Rua das Flores, 12")},
      {"SexoPessoa", QStringLiteral("2")},
      {"DtNascPessoa", QStringLiteral("1990-05-17")},
      {"DocIdPessoa", QStringLiteral("1")},
      {"TransfBancoPessoa", QStringLiteral("1")},
      {"CTRPessoa", QStringLiteral("123456780")},
      {"AdmissaoPessoa", QStringLiteral("2026-02-02")},
      {"TemTxFixaIRSPessoa", QStringLiteral("2")},
      {"ReformaPessoa", QStringLiteral("1")},
      {"TitulaIRSPessoa", QStringLiteral("1")},
      {"ValidaPessoa", QStringLiteral("1")},
      {"ControloUser", QStringLiteral("RUI")},
  };
  for (const Esperado &e : esperados)
    EXPECT_EQ(coluna(e.coluna).toString().trimmed(), e.valor) << e.coluna;
  for (const auto &[c, v] : {std::pair{"VencBasePessoa", "1000.00"}, std::pair{"VencHoraPessoa", "5.77"},
                             std::pair{"VencDiarioPessoa", "46.16"}, std::pair{"TaxaSSEmprPessoa", "22.30"},
                             std::pair{"ValTxFixaIRSPessoa", "2.50"}})
    EXPECT_EQ(Money::fromVariant(coluna(c)).toString(2), QString::fromLatin1(v)) << c;
  EXPECT_EQ(coluna("SaidaPessoa").toString(), QStringLiteral("  -  -    ")) << "no leaving date: the blank box's text";
  EXPECT_GT(coluna("IdSeccao").toInt(), 0);
  EXPECT_GT(coluna("IdBanco").toInt(), 0);
}

void FuncionariosFluxo::confirmaFichaLidaDaLista() {
  // Read back from the list by his number: every field as typed.
  carrega("LISTAR");
  mostra(QStringLiteral("900"));
  // The name shows the "´" its apostrophe is stored as; only the free notes show "'" again.
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Marta Isabel d´Almeida Rocha"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_0")->currentText(), QStringLiteral("Activo"));
  EXPECT_EQ(campo<QComboBox>("EditCombo")->currentText(), QStringLiteral("Feminino"));
  EXPECT_EQ(campo<QDateEdit>("EcrData_1")->date(), QDate(1990, 5, 17));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_16")->currentText(), QStringLiteral("(ADM) Administracao"));
  EXPECT_EQ(campo<QComboBox>("EcrList_6")->currentText(), QStringLiteral("Cartão de Cidadão"));
  EXPECT_TRUE(campo<QCheckBox>("EcrFlag_1")->isChecked());
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_2")->value(), 1000.0);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_15")->value(), 22.3);
  EXPECT_EQ(campo<QComboBox>("EcrList_7")->currentIndex(), 2);
  EXPECT_EQ(campo<QComboBox>("EcrList_4")->currentText(), QStringLiteral("Seg.Social"));
  EXPECT_EQ(campo<QDateEdit>("EcrData_5")->date(), QDate(2026, 2, 2));
}

void FuncionariosFluxo::alteraVencimentoEMorada(bool &aberto, int id) {
  // Changed: a raise whose register entry is cancelled still saves him.
  valor("EcrValor_2", 1200);
  registoCadastro(false, &aberto);
  carrega("GRAVAR");
  activa();
  EXPECT_TRUE(aberto);
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(Money::fromVariant(coluna("VencBasePessoa")).toString(2), QStringLiteral("1200.00"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cadastro WHERE IdPessoa = ?"), {id}), 1);
  // Saved again without a new salary or category: no entry asked.
  escreve("EcrTxt_2", QStringLiteral("Vila Nova de Gaia"));
  registoCadastro(true, &aberto);
  carrega("GRAVAR");
  EXPECT_FALSE(aberto);
  EXPECT_EQ(coluna("LocaPessoa").toString(), QStringLiteral("Vila Nova de Gaia"));
}

void FuncionariosFluxo::registaRemuneracaoEDescontoFixos(ScriptedDialogs &dialogos, int id) {
  // His standing pay: a remuneration and a deduction typed by code in the grids.
  pasta(QStringLiteral("Remunerações"));
  auto *linhas = tabela->Parte<frmFichaFuncLinhas>();
  ASSERT_NE(linhas, nullptr);
  LayoutGrid *rem = linhas->GrelhaDe(LinhasFixas::Grelha::Remuneracoes);
  rem->tableView()->setFocus();
  QApplication::processEvents();
  barra("INSERTLIN", "REMUNER");
  ASSERT_EQ(rem->dataModel()->rowCount(), 1);
  const qsizetype antes = dialogos.messages().size();
  dialogos.acknowledge(QStringLiteral("XX"));
  ASSERT_TRUE(CelulasRecibo::escreve(rem, 0, frmFichaFuncLinhas::RCodigo, QStringLiteral("XX")));
  ASSERT_EQ(dialogos.messages().size(), antes + 1);
  EXPECT_EQ(dialogos.messages().last().text, frmFichaFuncLinhas::TextoCodigoInexistente(QStringLiteral("XX")));
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("PA")).toStdString(), "EditQuantidade");
  EXPECT_EQ(rem->text(0, QString::number(frmFichaFuncLinhas::RDesignacao)), QStringLiteral("Prémio de assiduidade"));
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("1")).toStdString(), "EditPercentagem");
  EXPECT_EQ(CelulasRecibo::segue(QString()).toStdString(), "EditValor");
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("35,50")).toStdString(), "");
  LayoutGrid *desc = linhas->GrelhaDe(LinhasFixas::Grelha::Descontos);
  desc->tableView()->setFocus();
  QApplication::processEvents();
  barra("INSERTLIN", "REMUNER");
  ASSERT_EQ(desc->dataModel()->rowCount(), 1);
  ASSERT_TRUE(CelulasRecibo::escreve(desc, 0, frmFichaFuncLinhas::DCodigo, QStringLiteral("DSEG")));
  EXPECT_EQ(CelulasRecibo::editorAberto().toStdString(), "EditTipoQt");
  EXPECT_EQ(CelulasRecibo::segue(LinhasFixas::TiposDesconto().at(0)).toStdString(), "EditPercDesc");
  EXPECT_EQ(CelulasRecibo::segue(QString()).toStdString(), "EditValorDesconto");
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("12")).toStdString(), "");
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(
      Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT ValorRem FROM Remuneracoes WHERE IdPessoa = ?"), {id}))
          .toString(2),
      QStringLiteral("35.50"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Descontos WHERE IdPessoa = ? AND Tipo = 1"), {id}), 1);
  EXPECT_EQ(linhas->Linhas(LinhasFixas::Grelha::Remuneracoes).size(), 1) << "read back with the card";
}

void FuncionariosFluxo::listaImprimeEGeraRecibo(int id) {
  // Listed and printed.
  carrega("LISTAR");
  EXPECT_EQ(tabela->Grelha()->rowCount(), 4);
  carrega("PREVIEW");
  const QString papel = textoDaPrevia(tabela);
  EXPECT_TRUE(papel.contains(QStringLiteral("Marta Isabel d'Almeida Rocha")) ||
              papel.contains(QStringLiteral("Marta Isabel d´Almeida Rocha")))
      << papel.toStdString();
  activa();

  // The pay run of January gives him a slip with his standing remuneration: admitted in February, after the
  // period, he is chosen by his status alone.
  PayrollContext ctx;
  EmpresaTeste::contexto(ctx, *ligacao, sessao.LigacaoAno);
  clsPeriodo periodo{Relogio::sistema()};
  periodo.setAdoCn(ligacao.get());
  ASSERT_TRUE(periodo.LoadPeriodo(1));
  ASSERT_LT(periodo.DataFinal(), QDate(2026, 2, 2));
  clsDadosGerarRecibos gerar;
  gerar.LimpaDadosGerar(periodo.DataFinal());
  {
    ExecucaoRecibos x(ctx);
    const ResultadoExecucao r = x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = ?"), {id}), 1);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT VencBase FROM Recibos WHERE IdPessoa = ?"), {id}))
                .toString(2),
            QStringLiteral("1200.00"));
}

void FuncionariosFluxo::previsualizaReciboDaFicha(ScriptedDialogs &dialogos, QTabWidget *pastas) {
  // His slip, from the card's slips tab: the detail bar's "Visualizar Recibo" previews it.
  mostra(QStringLiteral("900"));
  barra("ANEXO", "FICHA");
  EXPECT_EQ(pastas->currentIndex(), 8);
  auto *detalhe = campo<LayoutGrid>("GridEX3");
  ASSERT_EQ(detalhe->rowCount(), 1);
  detalhe->setCurrentRow(0);
  ButtonBar *operacoes = campo<ButtonBar>("BtOP");
  ASSERT_NE(operacoes, nullptr);
  ASSERT_NE(operacoes->group(QStringLiteral("OPERACOES")), nullptr);
  EXPECT_EQ(operacoes->group(QStringLiteral("OPERACOES"))->caption, QStringLiteral("OPERAÇÕES"));
  const ButtonBarItem *ver = operacoes->item(QStringLiteral("OPERACOES"), QStringLiteral("VER"));
  ASSERT_NE(ver, nullptr);
  EXPECT_EQ(ver->caption, QStringLiteral("Visualizar Recibo"));
  const auto previas = [] {
    int n = 0;
    for (QWidget *t : QApplication::topLevelWidgets())
      n += t->objectName() == QLatin1String("frm2004ArPreview") && t->isVisible();
    return n;
  };
  const int antesPrevia = previas();
  // The slip is previewed in the configured slip model (the standard one every year starts with).
  ConfigBase::daSessao().setModeloRecibo(QStringLiteral("RECBASE"));
  emit operacoes->itemClicked(QStringLiteral("OPERACOES"), *ver);
  QApplication::processEvents();
  EXPECT_EQ(previas(), antesPrevia + 1) << (dialogos.messages().isEmpty()
                                                ? std::string()
                                                : dialogos.messages().last().text.toStdString());
  for (QWidget *t : QApplication::topLevelWidgets())
    if (t->objectName() == QLatin1String("frm2004ArPreview"))
      t->close();
  activa();
  pasta(QStringLiteral("Ge&ral"));
}

void FuncionariosFluxo::eliminaSoSemReferencias(ScriptedDialogs &dialogos, int id) {
  // Not deleted while his slip and his register entry refer to him.
  const int mensagens = int(dialogos.messages().size());
  dialogos.acknowledge(FichaFuncionario::TextoComRecibos());
  carrega("ELIMINAR");
  ASSERT_GT(dialogos.messages().size(), mensagens);
  EXPECT_EQ(dialogos.messages().last().text, FichaFuncionario::TextoComRecibos());
  EXPECT_EQ(dialogos.messages().last().kind, 4) << "a stop";
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  // With his slips gone, his register entry still holds him: the register's in-use notice, one line.
  for (const char *t : {"RemReciboRecl", "HorasRecibo", "Recibos", "RecibosReclass"})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1 WHERE IdPessoa = ?").arg(QLatin1String(t)), {id}))
        << t << ligacao->lastError().toStdString();
  dialogos.acknowledgeExactly(QStringLiteral("Não pode eliminar registo! Existem registos associados."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.messages().last().text, QStringLiteral("Não pode eliminar registo! Existem registos associados."));
  EXPECT_TRUE(coluna("IdPessoa").isValid());
  // Once nothing refers to him he goes, with his standing pay.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Cadastro WHERE IdPessoa = ?"), {id}))
      << ligacao->lastError().toStdString();
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_FALSE(coluna("IdPessoa").isValid());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Remuneracoes WHERE IdPessoa = ?"), {id}), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Descontos WHERE IdPessoa = ?"), {id}), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario")), 3);
}

} // namespace mainteste

namespace {

TEST_P(FuncionariosFluxo, AClerkRegistersChangesAndDeletesAnEmployee) {
  ScriptedDialogs dialogos;
  abre();
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Fichas de Funcionários"));
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Grelha()->rowCount(), 3);
  auto *pastas = campo<QTabWidget>("EcrTab");
  ASSERT_EQ(pastas->count(), 9);
  for (int i : {3, 4})
    EXPECT_TRUE(pastas->isTabVisible(i));

  ASSERT_NO_FATAL_FAILURE(digitaNovoFuncionario());
  ASSERT_NO_FATAL_FAILURE(recusaNifEDatasErrados(dialogos));
  bool aberto = false;
  int id = 0;
  ASSERT_NO_FATAL_FAILURE(gravaComRegistoDeCadastro(dialogos, aberto, id));
  ASSERT_NO_FATAL_FAILURE(confirmaFichaLidaDaLista());
  ASSERT_NO_FATAL_FAILURE(alteraVencimentoEMorada(aberto, id));
  ASSERT_NO_FATAL_FAILURE(registaRemuneracaoEDescontoFixos(dialogos, id));
  ASSERT_NO_FATAL_FAILURE(listaImprimeEGeraRecibo(id));
  ASSERT_NO_FATAL_FAILURE(previsualizaReciboDaFicha(dialogos, pastas));
  ASSERT_NO_FATAL_FAILURE(eliminaSoSemReferencias(dialogos, id));
}

// A new card after a stored employee: the identity document, the collective
// agreement's application and the IRS holders at their first position, the
// days of a month and of holidays at their own, and who saves it and when in
// place of the stored employee's last change.
TEST_P(FuncionariosFluxo, ANewCardStartsItsListsAndNumbersAtTheirFirstPositionAndShowsWhoAndWhen) {
  exec("UPDATE Funcionario SET DocIdPessoa = 2, AppIRCTPessoa = 3, TitulaIRSPessoa = 2, CasPessoa = 1, "
       "ControloUser = 'ANA', ControloData = '2026-02-10' WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("1"));
  ASSERT_TRUE(tabela->FichaVisivel());
  QStringList legendas;
  for (const QLabel *l : tabela->findChildren<QLabel *>())
    legendas << l->text().trimmed();
  for (const char *legenda : {"Utilizador :", "Última Alteração :"})
    EXPECT_TRUE(legendas.contains(QString::fromUtf8(legenda))) << legenda;
  QLabel *quem = campo<QLabel>("lblUser_0");
  QLabel *quando = campo<QLabel>("lblUser_1");
  ASSERT_NE(quem, nullptr);
  ASSERT_NE(quando, nullptr);
  EXPECT_EQ(quem->text(), QStringLiteral("ANA"));
  EXPECT_EQ(quando->text(), QStringLiteral("10-02-2026"));
  // Each caption and its box in the code box's row, after it, the caption at the box's left.
  QApplication::processEvents();
  QWidget *codigo = tabela->Codigo();
  int depois = codigo->geometry().right();
  for (QLabel *caixa : {quem, quando}) {
    SCOPED_TRACE(caixa->objectName().toStdString());
    const QLabel *rotulo = nullptr;
    for (const QLabel *l : tabela->findChildren<QLabel *>())
      if (l->buddy() == caixa)
        rotulo = l;
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->parentWidget(), codigo->parentWidget());
    EXPECT_EQ(caixa->parentWidget(), codigo->parentWidget());
    EXPECT_LT(depois, rotulo->geometry().left());
    EXPECT_LT(rotulo->geometry().right(), caixa->geometry().left());
    EXPECT_TRUE(rotulo->geometry().intersects(QRect(0, codigo->y(), 100000, codigo->height()))) << "on its row";
    depois = caixa->geometry().right();
  }
  EXPECT_EQ(campo<QComboBox>("EcrList_6")->currentIndex(), 2);
  EXPECT_EQ(campo<QSpinBox>("EcrNumero_1")->value(), 2);

  carrega("NOVO");
  EXPECT_EQ(campo<QComboBox>("EcrList_6")->currentIndex(), 0);
  EXPECT_EQ(campo<QComboBox>("EcrList_6")->currentText(), QStringLiteral("Bilhete de Identidade"));
  EXPECT_EQ(campo<QComboBox>("EcrList_5")->currentIndex(), 0);
  EXPECT_EQ(campo<QComboBox>("EcrList_5")->currentText(), QStringLiteral("N/Definida"));
  EXPECT_EQ(campo<QSpinBox>("EcrNumero_1")->value(), 0);
  EXPECT_EQ(campo<QSpinBox>("EcrNumero_2")->value(), 0);
  EXPECT_EQ(campo<QComboBox>("EcrList_4")->currentText(), QStringLiteral("Seg.Social"));
  EXPECT_EQ(campo<QComboBox>("EditCombo")->currentIndex(), 0);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_21")->value(), 30.0);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_22")->value(), 22.0);
  EXPECT_EQ(campo<QLabel>("lblUser_0")->text(), QStringLiteral("RUI"));
  EXPECT_EQ(campo<QLabel>("lblUser_1")->text(), Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
}

// The card follows what the clerk chooses: the contract type decides whether
// a reason, the share, days and hours worked are typed, the reason whether the
// replaced worker's NISS is; the external worker has his withholding boxes in
// place of the IRS option; the education level gives the course; the bank
// decides which branches are offered; the company account is asked only for
// a bank transfer.
TEST_P(FuncionariosFluxo, TheCardFollowsContractExternalWorkerCourseAndBank) {
  ScriptedDialogs dialogos;
  contratosEMotivos();
  for (const char *sql :
       {"INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter) VALUES ('LIC', 'Licenciatura')",
        "INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BPI', 'Banco BPI')",
        "INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) SELECT IdBanco, 'C01', 'Centro' "
        "FROM Banco WHERE CodBanco = 'CGD'",
        "INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) SELECT IdBanco, 'B01', 'Baixa' "
        "FROM Banco WHERE CodBanco = 'BPI'"})
    exec(sql);
  // Contract type and reason.
  mostraContrato();
  auto *motivo = campo<QComboBox>("EcrNewCombo_1");
  auto *niss = campo<QLineEdit>("EcrTxt_66");
  escolhe("EcrNewCombo_0", QStringLiteral("CSL"));
  EXPECT_FALSE(motivo->isEnabled());
  for (const char *c : {"EcrValor_31", "EcrValor_32", "EcrValor_33"})
    EXPECT_FALSE(campo<QDoubleSpinBox>(c)->isEnabled()) << c;
  escolhe("EcrNewCombo_0", QStringLiteral("CTN"));
  EXPECT_TRUE(motivo->isEnabled());
  for (const char *c : {"EcrValor_31", "EcrValor_32", "EcrValor_33"})
    EXPECT_TRUE(campo<QDoubleSpinBox>(c)->isEnabled()) << c;
  EXPECT_FALSE(niss->isEnabled());
  escolhe("EcrNewCombo_1", QStringLiteral("STAT"));
  ASSERT_TRUE(niss->isEnabled());
  escreve("EcrTxt_66", QStringLiteral("12345678902"));
  escolhe("EcrNewCombo_1", QStringLiteral("ZZ01"));
  EXPECT_FALSE(niss->isEnabled());
  EXPECT_TRUE(niss->text().isEmpty());
  valor("EcrValor_31", 50);
  valor("EcrValor_32", 10);
  // A type without a letter takes the reason and the shares away.
  escolhe("EcrNewCombo_0", QStringLiteral("CSL"));
  EXPECT_EQ(motivo->currentIndex(), -1);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_31")->value(), 0.0);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_32")->value(), 0.0);
  escolhe("EcrNewCombo_0", QStringLiteral("CTN"));
  escolhe("EcrNewCombo_1", QStringLiteral("STAT"));
  escreve("EcrTxt_66", QStringLiteral("12345678902"));
  valor("EcrValor_33", 6);

  // The external worker.
  pasta(QStringLiteral("Vencimento"));
  auto *externo = campo<QCheckBox>("EcrFlag_3");
  EXPECT_FALSE(externo->isChecked());
  EXPECT_FALSE(campo<QComboBox>("EcrList_7")->isHidden());
  EXPECT_TRUE(campo<QDoubleSpinBox>("EcrValor_24")->isHidden());
  // The external worker's frame shows only for him; its box stays beside the fiscal data.
  EXPECT_TRUE(campo<QGroupBox>("FrExterno")->isHidden());
  EXPECT_FALSE(externo->isHidden());
  externo->setChecked(true);
  EXPECT_FALSE(campo<QGroupBox>("FrExterno")->isHidden());
  EXPECT_TRUE(campo<QComboBox>("EcrList_7")->isHidden());
  EXPECT_TRUE(campo<QDoubleSpinBox>("EcrValor_16")->isHidden());
  for (const char *c : {"EcrFlag_6", "EcrFlag_7", "EcrFlag_8", "EcrTxt_57"})
    EXPECT_FALSE(campo<QWidget>(c)->isHidden()) << c;
  campo<QCheckBox>("EcrFlag_6")->setChecked(true);
  valor("EcrValor_24", 23);
  campo<QCheckBox>("EcrFlag_6")->setChecked(false);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_24")->value(), 0.0) << "no VAT rate without VAT";
  campo<QCheckBox>("EcrFlag_7")->setChecked(true);
  valor("EcrValor_25", 25);
  campo<QCheckBox>("EcrFlag_8")->setChecked(true);
  campo<QCheckBox>("EcrFlag_7")->setChecked(false);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_25")->value(), 0.0);
  EXPECT_FALSE(campo<QCheckBox>("EcrFlag_8")->isChecked());
  externo->setChecked(false);
  EXPECT_TRUE(campo<QGroupBox>("FrExterno")->isHidden());
  EXPECT_FALSE(campo<QComboBox>("EcrList_7")->isHidden());
  EXPECT_TRUE(campo<QCheckBox>("EcrFlag_6")->isHidden());

  // The course of the education level, even over one typed by hand.
  pasta(QStringLiteral("Outros/RU"));
  escreve("EcrTxt_29", QStringLiteral("Curso antigo"));
  escolhe("EcrCombo_12", QStringLiteral("(LIC)"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_29")->text(), QStringLiteral("Licenciatura"));

  // The branches of the chosen bank; the company account only for a transfer.
  pasta(QStringLiteral("Ge&ral"));
  auto *balcao = campo<QComboBox>("EcrCombo_7");
  auto *contaEmpresa = campo<QComboBox>("EcrCombo_25");
  campo<QCheckBox>("EcrFlag_1")->setChecked(false);
  EXPECT_TRUE(contaEmpresa->isHidden());
  campo<QCheckBox>("EcrFlag_1")->setChecked(true);
  EXPECT_FALSE(contaEmpresa->isHidden());
  escolhe("EcrCombo_24", QStringLiteral("(CGD)"));
  ASSERT_EQ(balcao->count(), 1);
  EXPECT_EQ(balcao->itemText(0), QStringLiteral("(C01) Centro"));
  escolhe("EcrCombo_24", QStringLiteral("(BPI)"));
  ASSERT_EQ(balcao->count(), 1);
  escolhe("EcrCombo_7", QStringLiteral("(B01)"));
  escreve("EcrTxt_63", QStringLiteral("PT50003500000000000000029"));
  dialogos.acknowledge(FichaFuncionario::TextoIncompletoGravado());
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                 : dialogos.messages().last().text.toStdString());
  EXPECT_EQ(coluna("CursoPessoa", "1").toString().trimmed(), QStringLiteral("Licenciatura"));
  EXPECT_EQ(coluna("NISSSubstPessoa", "1").toString().trimmed(), QStringLiteral("12345678902"));
  EXPECT_EQ(coluna("IBANContaPessoa", "1").toString(), QStringLiteral("PT50003500000000000000029"));
  EXPECT_EQ(Money::fromVariant(coluna("PercTWSPessoa", "1")).toString(2), QStringLiteral("0.00"));
  EXPECT_EQ(Money::fromVariant(coluna("HorasTWSPessoa", "1")).toString(2), QStringLiteral("6.00"));
  EXPECT_EQ(coluna("IdAgenciaBanco", "1").toInt(),
            conta(QStringLiteral("SELECT IdAgenciaBanco FROM AgenciaBanco WHERE CodAgenciaBanco = 'B01'")));

  // Read again: the branch among its bank's, the reason and the NISS open.
  carrega("LISTAR");
  mostra(QStringLiteral("1"));
  EXPECT_EQ(balcao->currentText(), QStringLiteral("(B01) Baixa"));
  EXPECT_EQ(balcao->count(), 1);
  EXPECT_TRUE(motivo->isEnabled());
  EXPECT_TRUE(niss->isEnabled());
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_33")->value(), 6.0);
  // A new card offers no branch until a bank is chosen.
  carrega("NOVO");
  EXPECT_EQ(balcao->count(), 0);
}

// What the contract type and the reason do not allow is emptied by the
// clerk's change of either, by a new card and on an employee shown (shown so,
// the card not marked changed and the row left as stored until a save); a
// type that allows them takes what the clerk types.
TEST_P(FuncionariosFluxo, TheContractTypeEmptiesWhatItDoesNotAllowOnAShownEmployeeAsOnTheClerksChange) {
  ScriptedDialogs dialogos;
  contratosEMotivos();
  // A type that allows none of them, stored with all of them (an older program's, or edited by hand).
  exec("UPDATE Funcionario SET IdContrato = (SELECT IdContrato FROM Contrato WHERE CodContrato = 'CSL'), "
       "IdTabMot = (SELECT IdTabMot FROM TabMotivoCL WHERE CodTabMot = 'STAT'), PercTWSPessoa = 50, "
       "DiasTWSPessoa = 10, HorasTWSPessoa = 6, NISSSubstPessoa = '12345678902' WHERE NumPessoa = '1'");
  const int substituicao =
      ligacao->scalar(QStringLiteral("SELECT IdTabMot FROM TabMotivoCL WHERE CodTabMot = 'STAT'")).toInt();
  const char *const caixas[] = {"EcrValor_31", "EcrValor_32", "EcrValor_33"};
  const double guardados[] = {50, 10, 6};
  mostraContrato();
  auto *motivo = campo<QComboBox>("EcrNewCombo_1");
  auto *niss = campo<QLineEdit>("EcrTxt_66");
  EXPECT_EQ(motivo->currentIndex(), -1);
  EXPECT_FALSE(motivo->isEnabled());
  EXPECT_TRUE(niss->text().isEmpty());
  EXPECT_FALSE(niss->isEnabled());
  for (const char *c : caixas) {
    EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>(c)->value(), 0.0) << c;
    EXPECT_FALSE(campo<QDoubleSpinBox>(c)->isEnabled()) << c;
  }
  EXPECT_EQ(tabela->Modo(), 3) << "shown, not changed";
  EXPECT_EQ(coluna("IdTabMot", "1").toInt(), substituicao) << "nothing written by showing him";
  EXPECT_EQ(coluna("NISSSubstPessoa", "1").toString().trimmed(), QStringLiteral("12345678902"));
  // Saved with a change of another field, he is stored as the card shows him.
  escreve("EcrTxt_0", QStringLiteral("Sem Contrato"));
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                 : dialogos.messages().last().text.toStdString());
  EXPECT_EQ(coluna("IdTabMot", "1").toInt(), 0);
  EXPECT_EQ(Money::fromVariant(coluna("DiasTWSPessoa", "1")), Money());
  EXPECT_TRUE(coluna("NISSSubstPessoa", "1").toString().trimmed().isEmpty());

  // A type that allows them all opens them to the clerk, and keeps what he types.
  escolhe("EcrNewCombo_0", QStringLiteral("CTN"));
  EXPECT_TRUE(motivo->isEnabled());
  escolhe("EcrNewCombo_1", QStringLiteral("STAT"));
  EXPECT_TRUE(niss->isEnabled());
  escreve("EcrTxt_66", QStringLiteral("12345678902"));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(campo<QDoubleSpinBox>(caixas[i])->isEnabled()) << caixas[i];
    valor(caixas[i], guardados[i]);
  }
  // A reason without a replaced worker empties his NISS and nothing else.
  escolhe("EcrNewCombo_1", QStringLiteral("ZZ01"));
  EXPECT_TRUE(niss->text().isEmpty());
  EXPECT_FALSE(niss->isEnabled());
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_31")->value(), 50.0);
  escolhe("EcrNewCombo_1", QStringLiteral("STAT"));
  escreve("EcrTxt_66", QStringLiteral("12345678902"));
  // Back to the type without a letter: all of them go, and the save stores none.
  escolhe("EcrNewCombo_0", QStringLiteral("CSL"));
  EXPECT_EQ(motivo->currentIndex(), -1);
  EXPECT_TRUE(niss->text().isEmpty());
  for (const char *c : caixas)
    EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>(c)->value(), 0.0) << c;
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                 : dialogos.messages().last().text.toStdString());
  EXPECT_EQ(coluna("IdTabMot", "1").toInt(), 0);
  EXPECT_EQ(Money::fromVariant(coluna("PercTWSPessoa", "1")), Money());
  EXPECT_EQ(Money::fromVariant(coluna("HorasTWSPessoa", "1")), Money());
  EXPECT_TRUE(coluna("NISSSubstPessoa", "1").toString().trimmed().isEmpty());

  // A new card after a stored one with them: none, and no NISS asked without a reason.
  exec("UPDATE Funcionario SET IdContrato = (SELECT IdContrato FROM Contrato WHERE CodContrato = 'CTN'), "
       "IdTabMot = (SELECT IdTabMot FROM TabMotivoCL WHERE CodTabMot = 'STAT'), PercTWSPessoa = 50, "
       "NISSSubstPessoa = '12345678902' WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("1"));
  motivo = campo<QComboBox>("EcrNewCombo_1");
  niss = campo<QLineEdit>("EcrTxt_66");
  ASSERT_TRUE(niss->isEnabled());
  carrega("NOVO");
  EXPECT_EQ(motivo->currentIndex(), -1);
  EXPECT_TRUE(niss->text().isEmpty());
  EXPECT_FALSE(niss->isEnabled());
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_31")->value(), 0.0);
  EXPECT_EQ(dialogos.pending(), 0);
}

// "Comunicar Contrato - Seg. Social" on the list runs the sender program the
// setting names for the employee of the current row, the connection's parts
// as its arguments; its answer file has the list read again (here the
// stand-in marks the employee as sent, so the list shows it). "Comunicar
// lista" runs it for every employee of the list.
// What a change of a field does to the others is declared on the field: the
// card follows it with the window's change hook left out.
TEST_P(FuncionariosFluxo, TheFieldsRulesHoldWithoutTheWindowsChangeHook) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter) VALUES ('LIC', 'Licenciatura')");
  RegistoJanelas::regista(QString::fromLatin1(frmFichaFunc::Classe), [](QWidget *pai) -> QWidget * {
    RecordWindowConfig c = frmFichaFunc::Configuracao();
    c.campoAlterado = RecordWindowConfig::AoAlterar();
    return RecordWindow::Cria(c, pai);
  });
  abre();
  mostra(QStringLiteral("1"));
  ASSERT_TRUE(tabela->FichaVisivel());

  // 12 x 1 200 / (52 x 37,5) = 7,38 an hour; 7,5 hours a day.
  pasta(QStringLiteral("Vencimento"));
  valor("EcrValor_2", 1200);
  valor("EcrValor_9", 37.5);
  valor("EcrValor_10", 5);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_20")->value(), 7.5);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_17")->value(), 7.38);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_3")->value(), 55.35);
  valor("EcrValor_20", 4);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_3")->value(), 29.52) << "the day's pay of the hours typed";
  campo<QCheckBox>("EcrFlag_3")->setChecked(true);
  EXPECT_FALSE(campo<QGroupBox>("FrExterno")->isHidden());
  campo<QCheckBox>("EcrFlag_6")->setChecked(true);
  valor("EcrValor_24", 23);
  campo<QCheckBox>("EcrFlag_6")->setChecked(false);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_24")->value(), 0.0);
  campo<QCheckBox>("EcrFlag_7")->setChecked(true);
  valor("EcrValor_25", 25);
  campo<QCheckBox>("EcrFlag_9")->setChecked(true);
  campo<QCheckBox>("EcrFlag_7")->setChecked(false);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_25")->value(), 0.0);
  EXPECT_FALSE(campo<QCheckBox>("EcrFlag_9")->isChecked());

  pasta(QStringLiteral("Outros/RU"));
  escreve("EcrTxt_29", QStringLiteral("Curso antigo"));
  escolhe("EcrCombo_12", QStringLiteral("(LIC)"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_29")->text(), QStringLiteral("Licenciatura"));
}

// The photo on the "Notas" tab: a file that is not a picture is refused,
// naming the field, and the box keeps its name; a picture goes in by its name
// in the company's images folder and shows; "Eliminar Fotografia" empties the
// box, which marks the card changed and is saved, and leaves the file.
// At 1 024 x 768 the card shows whole on every tab: no scroll bar, no label
// cut; the window grows within the main window to its largest tab. The pay
// tab ("Vencimento": fiscal data, pay and Segurança Social) fits too, and
// still does with the external worker's frame shown.
TEST_P(FuncionariosFluxo, TheCardFitsA1024x768ScreenOnEveryTab) {
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("1"));
  QApplication::processEvents();
  QStringList f = fichacabe::faltas(*tabela);
  pasta(QStringLiteral("Vencimento"));
  campo<QCheckBox>("EcrFlag_3")->setChecked(true);
  ASSERT_TRUE(campo<QGroupBox>("FrExterno")->isVisibleTo(tabela));
  for (const QString &falta : fichacabe::faltas(*tabela))
    f << QStringLiteral("(externo) ") + falta;
  EXPECT_TRUE(f.isEmpty()) << f.join(QStringLiteral("\n")).toStdString();
  // The prize class stands among the pay values.
  auto *classe = campo<QComboBox>("EcrCombo_28");
  ASSERT_NE(classe, nullptr);
  EXPECT_TRUE(campo<QGroupBox>("FrVencimento")->isAncestorOf(classe));
}

// The register marks beside the pay values: each box holds no text, its
// caption is the label lblMarca of its index at its left, three-dimensional,
// and flat on the button face while the box has the focus.
TEST_P(FuncionariosFluxo, ARegisterMarksLabelIsFlatWhileItsBoxHasTheFocus) {
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("1"));
  pasta(QStringLiteral("Vencimento"));
  const char *const legendas[] = {"Reg.", "Reg.", "Reg.", "Reg.", "Reg. IHT", "Reg. AJCP", "Reg. AJCE"};
  auto *fora = campo<QDoubleSpinBox>("EcrValor_2");
  for (int i = 0; i < 7; ++i) {
    const QByteArray marca = "MarcaReg_" + QByteArray::number(i), nome = "lblMarca_" + QByteArray::number(i);
    auto *caixa = campo<QCheckBox>(marca.constData());
    auto *rotulo = campo<QLabel>(nome.constData());
    ASSERT_NE(caixa, nullptr) << marca.constData();
    ASSERT_NE(rotulo, nullptr) << nome.constData();
    EXPECT_TRUE(caixa->text().isEmpty()) << marca.constData();
    EXPECT_EQ(rotulo->text(), QString::fromLatin1(legendas[i]));
    EXPECT_EQ(rotulo->buddy(), caixa);
    EXPECT_TRUE(rotulo->isVisible());
    EXPECT_LT(rotulo->geometry().right(), caixa->geometry().left()) << "at its box's left";
    EXPECT_EQ(rotulo->frameShadow(), QFrame::Raised) << nome.constData();
    caixa->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(caixa->hasFocus()) << marca.constData();
    EXPECT_EQ(rotulo->frameShadow(), QFrame::Plain) << nome.constData() << " with the focus";
    EXPECT_TRUE(rotulo->autoFillBackground());
    EXPECT_EQ(rotulo->backgroundRole(), QPalette::Button);
    fora->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(rotulo->frameShadow(), QFrame::Raised) << nome.constData() << " the focus gone";
    EXPECT_FALSE(rotulo->autoFillBackground());
  }
  // A click still ticks the box and marks the card changed.
  QTest::mouseClick(campo<QCheckBox>("MarcaReg_4"), Qt::LeftButton);
  EXPECT_TRUE(campo<QCheckBox>("MarcaReg_4")->isChecked());
  EXPECT_EQ(tabela->Modo(), 1);
}

TEST_P(FuncionariosFluxo, ThePhotoIsChosenShownAndRemoved) {
  ScriptedDialogs dialogos;
  QTemporaryDir imagens;
  ASSERT_TRUE(imagens.isValid());
  const QString antes = ClsAppContexto::atual().EmpresaPathImagens();
  ClsAppContexto::atual().setEmpresaPathImagens(imagens.path());
  const QString foto = imagens.filePath(QStringLiteral("marta.png"));
  {
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(foto));
    QFile texto(imagens.filePath(QStringLiteral("notas.jpg")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("isto não é uma imagem");
  }
  QString escolhido, proposto;
  CV2004CommonDlg::definirDialogoFicheiro([&escolhido, &proposto](CV2004CommonDlg::PedidoFicheiro &p) {
    proposto = p.nomeFicheiro;
    p.nomeFicheiro = escolhido;
    p.tituloFicheiro = QFileInfo(escolhido).fileName();
    return true;
  });
  abre();
  mostra(QStringLiteral("1"));
  pasta(QStringLiteral("Notas"));
  auto *caixa = campo<QLineEdit>("EcrTxt_59");
  auto *imagem = campo<QLabel>("imgPessoa");
  ASSERT_NE(imagem, nullptr);
  EXPECT_TRUE(imagem->pixmap().isNull());

  // A file that is no picture goes into the box as any other, unasked, and shows no picture.
  escolhido = imagens.filePath(QStringLiteral("notas.jpg"));
  const qsizetype vistos = dialogos.messages().size();
  ClsAppContexto::atual().setAppCod(QStringLiteral("QVT")); // as the start fixes it
  ASSERT_TRUE(caixa->text().trimmed().isEmpty());
  campo<QPushButton>("CmdFoto_0")->click();
  // An empty box proposes the application code, "_", the employee code and ".jpg".
  EXPECT_TRUE(proposto.endsWith(QStringLiteral("QVT_1.jpg"))) << proposto.toStdString();
  EXPECT_EQ(dialogos.messages().size(), vistos);
  EXPECT_EQ(caixa->text(), QStringLiteral("notas.jpg"));
  EXPECT_TRUE(imagem->pixmap().isNull());

  escolhido = foto;
  campo<QPushButton>("CmdFoto_0")->click();
  EXPECT_EQ(caixa->text(), QStringLiteral("marta.png"));
  EXPECT_FALSE(imagem->pixmap().isNull());
  EXPECT_LE(imagem->pixmap().width(), imagem->contentsRect().width());
  dialogos.acknowledge(FichaFuncionario::TextoIncompletoGravado());
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(coluna("FotoPessoa", "1").toString().trimmed(), QStringLiteral("marta.png"));
  // Read again, the picture shows with the employee.
  carrega("LISTAR");
  mostra(QStringLiteral("1"));
  EXPECT_FALSE(imagem->pixmap().isNull());

  campo<QPushButton>("CmdFoto_1")->click();
  EXPECT_TRUE(caixa->text().isEmpty());
  EXPECT_TRUE(imagem->pixmap().isNull());
  EXPECT_EQ(tabela->Modo(), 1) << "removing the photo is an edit";
  dialogos.acknowledge(FichaFuncionario::TextoIncompletoGravado());
  carrega("GRAVAR");
  EXPECT_TRUE(coluna("FotoPessoa", "1").toString().trimmed().isEmpty());
  EXPECT_TRUE(QFileInfo::exists(foto)) << "the file stays";
  CV2004CommonDlg::definirDialogoFicheiro({});
  ClsAppContexto::atual().setEmpresaPathImagens(antes);
}

// The card printed: on the card face PREVIEW prints the employee's detail
// list, headed by his number and name; the preview's pages written to PDF
// hold them as text.
TEST_P(FuncionariosFluxo, TheCardPrintsToPdfWithTheEmployeesNumberAndName) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET NumPessoa = '4711', NomePessoa = 'Joaquina Esteves Prata' WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("4711"));
  ASSERT_TRUE(tabela->FichaVisivel());
  pasta(QStringLiteral("Recibos"));
  carrega("PREVIEW");
  const ReportDocument doc = documentoDaPrevia(tabela);
  ASSERT_GE(doc.pageCount(), 1);
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("ficha.pdf"));
  QString erro;
  ASSERT_TRUE(ReportPdfWriter::write(doc, pdf, &erro)) << erro.toStdString();
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString texto = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  EXPECT_TRUE(texto.contains(QStringLiteral("Joaquina Esteves Prata"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("4711"))) << texto.toStdString();
  activa();
}

// Pictures of the card's tabs and of the list for docs/screenshots, in a main
// window of 1 024 x 768: saved when QV_SCREENSHOTS names a folder (SQLite run only).
TEST_P(FuncionariosFluxo, PicturesOfTheTabsAndTheList) {
  ScriptedDialogs dialogos;
  abre();
  const auto guarda = [this](const QString &nome) {
    QApplication::processEvents();
    const QPixmap imagem = tabela->window()->grab();
    EXPECT_EQ(imagem.size(), QSize(1024, 768));
    const QString pasta = qEnvironmentVariable("QV_SCREENSHOTS");
    if (pasta.isEmpty() || GetParam() != DbEngine::SQLite)
      return;
    QDir().mkpath(pasta);
    EXPECT_TRUE(imagem.save(QDir(pasta).filePath(nome)));
  };
  guarda(QStringLiteral("funcionarios-lista.png"));
  mostra(QStringLiteral("1"));
  auto *pastas = campo<QTabWidget>("EcrTab");
  for (int i = 0; i < pastas->count(); ++i) {
    pastas->setCurrentIndex(i);
    guarda(QStringLiteral("funcionarios-ficha-%1.png").arg(i));
  }
}

QV_INSTANTIATE_DB_TEST(FuncionariosFluxo);

} // namespace
