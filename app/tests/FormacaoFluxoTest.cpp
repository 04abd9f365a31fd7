// The training actions as a clerk keeps them, from "Funcionários > Acções de
// Formação", on both engines: an action recorded with three participants and
// its participants' listing asked for; an action deleted with its
// participants; a clerk without the maintenance right refused every write;
// moving to another action with unsaved changes asks first; and a save the
// database refuses keeps what was typed.
#include "ServidorListagemTeste.h"
#include "TabelaFluxo.h"

#include "core/RotinasMensagem.h"
#include "employees/EmployeesSchema.h"
#include "employees/Formacao.h"
#include "employees/frmFormacao.h"
#include "forms/GrelhaDetalhe.h"
#include "listings/tests/DesenhoExemplo.h"
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

using namespace mainteste;

namespace {

class FormacaoFluxo : public TabelaFluxo {
protected:
  void abre(const QSet<int> &direitos) {
    EmployeesSchema::registerSchema();
    // The workstation's day differs from the working date (15-03-2026).
    sessao.relogio = &relogio;
    if (!monta({"Formacao", "FormacaoPessoa", "Funcionario"}, frmFormacao::Classe, frmFormacao::Regista, direitos))
      return;
    if (HasFatalFailure())
      return;
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Rui Costa')");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('2', 'Ana Lopes')");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('3', 'Eva Dias')");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('4', 'Luís Mota')");
    abreDoMenu("mnuOpFunc", 7, "&Acções de Formação");
  }
  void TearDown() override {
    TabelaFluxo::TearDown();
    sessao.relogio = &Relogio::sistema();
  }
  QVariant valor(const char *sql) { return ligacao->scalar(QString::fromUtf8(sql)); }
  int conta(const char *sql) { return valor(sql).toInt(); }
  // The employee of that number chosen in the participants' picker, then the key.
  void participante(const char *num, const char *tecla) {
    auto *p = controlo<QComboBox>("CVDtPesssoa");
    ASSERT_NE(p, nullptr);
    const int id = conta((std::string("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '") + num + "'").c_str());
    p->setCurrentIndex(p->findData(id));
    ASSERT_GE(p->currentIndex(), 0) << num;
    auto *b = controlo<QPushButton>(tecla);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << tecla;
    b->click();
    QApplication::processEvents();
  }
  // A new action of that code and name, saved.
  void novaAccao(const QString &codigo, const QString &nome) {
    carrega("NOVO");
    escreveCaixa(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), nome);
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
  }
  RelogioFixo relogio{QDateTime(QDate(2026, 3, 20), QTime(10, 0))};
};

TEST_P(FormacaoFluxo, AnActionIsRecordedWithThreeParticipantsAndItsListingAskedFor) {
  abre({Formacao::DireitoAcesso, Formacao::DireitoManutencao});
  if (HasFatalFailure())
    return;
  ScriptedDialogs dialogos;
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Acções de Formação"));
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->RotuloCodigo()->toolTip(), QStringLiteral("Clique para alterar código"));
  // The toolbar's tips are the window's own short ones.
  const char *const dicas[][2] = {
      {"REFRESCAR", "Refrescar"}, {"COLUNAS", "Colunas"},   {"AGRUPAR", "Grupos Sim/Não"},
      {"MOVETOP", "Primeiro"},    {"MOVEPREV", "Anterior"}, {"MOVENEXT", "Seguinte"},
      {"MOVEBOTTOM", "Último"},   {"LISTAR", "Lista"},      {"PREVIEW", "Pré-Visualizar Impressão"},
      {"SAIR", "Fechar"}};
  for (const auto &d : dicas)
    EXPECT_EQ(tabela->Tecla(QString::fromLatin1(d[0]))->toolTip(), QString::fromUtf8(d[1])) << d[0];
  carrega("NOVO");
  // A blank card: the participants wait for the action to be stored.
  EXPECT_FALSE(controlo<QPushButton>("btAdd")->isEnabled());
  escreveCaixa(tabela->Codigo(), QStringLiteral("HS01"));
  saiCaixa();
  EXPECT_EQ(tabela->Modo(), 6);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Seguranca d'obra"));
  controlo<QDateEdit>("EcrData_0")->setDate(QDate(2026, 4, 6));
  controlo<QDateEdit>("EcrData_1")->setDate(QDate(2026, 4, 8));
  controlo<QDoubleSpinBox>("EcrValor_0")->setValue(7.5);
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(120.55);
  // The kind's two options.
  EXPECT_EQ(controlo<QRadioButton>("EcrOpcao1_0")->text(), QStringLiteral("Interna"));
  EXPECT_TRUE(controlo<QRadioButton>("EcrOpcao1_0")->isChecked());
  QTest::mouseClick(controlo<QRadioButton>("EcrOpcao1_1"), Qt::LeftButton);
  EXPECT_EQ(controlo<QComboBox>("EcrOpcao1")->currentIndex(), 1);
  controlo<QCheckBox>("EcrFlag_1")->setChecked(true);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("Escola Tecnica"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_3"), QStringLiteral("501234567"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_FALSE(tabela->DadosAlterados());
  ASSERT_EQ(conta("SELECT COUNT(*) FROM Formacao"), 1);
  QSqlQuery q(ligacao->handle());
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT DescAccao, DtIniAccao, DtFimAccao, DuracaoAccao, CustoAccao, "
                                               "TipoAccao, HigSegAccao, EntNomeAccao, EntNifAccao, ControloUser, "
                                               "Registo, ControloData FROM Formacao")));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("Seguranca d´obra"));
  EXPECT_EQ(q.value(1).toString(), QStringLiteral("2026-04-06"));
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("2026-04-08"));
  EXPECT_EQ(Money::fromVariant(q.value(3)).toString(2), QStringLiteral("7.50"));
  EXPECT_EQ(Money::fromVariant(q.value(4)).toString(2), QStringLiteral("120.55"));
  EXPECT_EQ(q.value(5).toInt(), 1);
  EXPECT_EQ(q.value(6).toInt(), 1);
  EXPECT_EQ(q.value(7).toString(), QStringLiteral("Escola Tecnica"));
  EXPECT_EQ(q.value(8).toString(), QStringLiteral("501234567"));
  EXPECT_EQ(q.value(9).toString(), QStringLiteral("RUI"));
  // The action's stamps take the working date.
  EXPECT_EQ(q.value(10).toString().left(10), QStringLiteral("2026-03-15"));
  EXPECT_EQ(q.value(11).toString().left(10), QStringLiteral("2026-03-15"));
  q.finish();

  // Three participants, each confirmed; the fourth try repeats one.
  ASSERT_TRUE(controlo<QPushButton>("btAdd")->isEnabled());
  for (const char *num : {"1", "2", "3"}) {
    dialogos.answer(true, QStringLiteral("CONFIRMA INCLUSÃO DO FUNCIONARIO"));
    participante(num, "btAdd");
  }
  dialogos.acknowledge(Formacao::TextoJaParticipante());
  participante("2", "btAdd");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FormacaoPessoa WHERE IdAccao = (SELECT IdAccao FROM Formacao) AND "
                  "NHPartAccao = 0 AND AprovPartAccao = 1 AND Registo = '2026-03-20' AND ControloUser = 'RUI'"),
            3);
  // The list of participants, by name, numbers first.
  LayoutGrid *g = tabela->Detalhe(0)->Grelha();
  EXPECT_EQ(coluna(g, "NumPessoa"), (std::vector<std::string>{"2", "3", "1"}));
  // A participant chosen in the list is the employee the keys act on.
  g->setCurrentRow(2);
  EXPECT_EQ(controlo<QComboBox>("CVDtPesssoa")->currentData().toInt(),
            conta("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '1'"));
  // No then Yes on removing one.
  dialogos.answer(false, QStringLiteral("CONFIRMA A EXCLUSÃO"));
  participante("3", "btDel");
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FormacaoPessoa"), 3);
  dialogos.answer(true, QStringLiteral("CONFIRMA A EXCLUSÃO"));
  participante("3", "btDel");
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FormacaoPessoa"), 2);
  dialogos.acknowledge(Formacao::TextoNaoParticipante());
  participante("4", "btDel");
  dialogos.answer(true);
  participante("3", "btAdd");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FormacaoPessoa"), 3);

  // The participants' listing: not installed here, and told so.
  dialogos.acknowledge(Formacao::TextoSemListagem());
  barra("LISTAGEM", "FICHA");
  EXPECT_EQ(dialogos.pending(), 0);
  // Installed: it runs for the action on the card, its code as parameter 1.
  {
    ServidorListagemTeste servidor;
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, TodosListagem, "
                                             "TemListagem, ConfListagem) VALUES (20050, 'Participantes', 1, 1, ?)"),
                              {desenho_exemplo::definicao(20050, QStringLiteral("Participantes"),
                                                          QStringLiteral("SELECT CodAccao FROM Formacao"),
                                                          {{}, {}, QStringLiteral("CodAccao"), {}, {}})}))
        << ligacao->lastError().toStdString();
    barra("LISTAGEM", "FICHA");
    ASSERT_EQ(servidor.pedidos.size(), 1);
    EXPECT_EQ(servidor.pedidos.at(0).numero, 20050);
    EXPECT_EQ(servidor.pedidos.at(0).parametros, QStringList{QStringLiteral("HS01")});
    exec("DELETE FROM Listagens");
  }

  // In the list: the kind by its name, the hours with three decimals.
  carrega("LISTAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
  EXPECT_EQ(tabela->Grelha()->text(0, QStringLiteral("TipoAccao")), QStringLiteral("Externa"));
  EXPECT_EQ(tabela->Grelha()->text(0, QStringLiteral("DuracaoAccao")), QStringLiteral("7,500"));
}

TEST_P(FormacaoFluxo, AnActionIsDeletedWithItsParticipantsOnly) {
  abre({Formacao::DireitoAcesso, Formacao::DireitoManutencao});
  if (HasFatalFailure())
    return;
  ScriptedDialogs dialogos;
  novaAccao(QStringLiteral("A1"), QStringLiteral("Higiene"));
  dialogos.answer(true);
  participante("1", "btAdd");
  novaAccao(QStringLiteral("A2"), QStringLiteral("Empilhadores"));
  dialogos.answer(true);
  participante("1", "btAdd");
  dialogos.answer(true);
  participante("2", "btAdd");
  ASSERT_EQ(conta("SELECT COUNT(*) FROM FormacaoPessoa"), 3);
  // The number a tenth of the participants' grid, the name the other nine tenths (in twips, 15 to the pixel).
  LayoutGrid *g = tabela->Detalhe(0)->Grelha();
  ASSERT_GT(g->width(), 100);
  EXPECT_EQ(g->column(QStringLiteral("NumPessoa")).width, qRound(g->width() * 15 / 10.0));
  EXPECT_EQ(g->column(QStringLiteral("NomePessoa")).width, qRound(g->width() * 15 * 9 / 10.0));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação desta acção de formação?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  // The question is answered No by default and carries no caption.
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().kind, 5);
  EXPECT_TRUE(dialogos.messages().last().caption.isEmpty());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Formacao"), 1);
  EXPECT_EQ(valor("SELECT CodAccao FROM Formacao").toString(), QStringLiteral("A1"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FormacaoPessoa"), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FormacaoPessoa WHERE IdAccao = (SELECT IdAccao FROM Formacao)"), 1);
  // The card shows the action left.
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("A1"));
}

// On the list a delete goes to the row before the deleted one, or to the
// first row when the first was deleted; deleting the last action left opens
// a blank card.
TEST_P(FormacaoFluxo, ADeleteOnTheListGoesToTheRowBefore) {
  abre({Formacao::DireitoAcesso, Formacao::DireitoManutencao});
  if (HasFatalFailure())
    return;
  ScriptedDialogs dialogos;
  for (const char *codigo : {"A1", "A2", "A3"})
    novaAccao(QString::fromLatin1(codigo), QStringLiteral("Accao ") + QString::fromLatin1(codigo));
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(coluna(g, "CodAccao"), (std::vector<std::string>{"A1", "A2", "A3"}));
  const struct {
    int linha;
    const char *fica;
  } casos[] = {{1, "A1"}, {0, "A3"}};
  for (const auto &c : casos) {
    g->setCurrentRow(c.linha);
    dialogos.answer(true, QStringLiteral("Confirma a eliminação desta acção de formação?"));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_FALSE(tabela->FichaVisivel()) << c.fica;
    EXPECT_EQ(tabela->ValorColunaLista(QStringLiteral("CodAccao")), QString::fromLatin1(c.fica));
  }
  dialogos.answer(true, QStringLiteral("Confirma a eliminação desta acção de formação?"));
  carrega("ELIMINAR");
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Formacao"), 0);
  EXPECT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
}

// "Cartão/Lista" shows the actions as cards headed by their name, the name
// out of the card body and the code in it, two cards to the list's width less
// 500 twips; again, the table with the name. The empty list switches too.
TEST_P(FormacaoFluxo, TheListsCardsAreHeadedByTheName) {
  abre({Formacao::DireitoAcesso, Formacao::DireitoManutencao});
  if (HasFatalFailure())
    return;
  ScriptedDialogs dialogos;
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 0);
  barra("CARTAO");
  EXPECT_EQ(g->viewMode(), GridViewMode::Cards);
  barra("CARTAO");
  EXPECT_EQ(g->viewMode(), GridViewMode::Table);
  novaAccao(QStringLiteral("A1"), QStringLiteral("Higiene"));
  carrega("LISTAR");
  barra("CARTAO");
  ASSERT_EQ(g->viewMode(), GridViewMode::Cards);
  EXPECT_EQ(g->cardCaption(), QStringLiteral("DescAccao"));
  EXPECT_EQ(g->cardWidth(), (g->width() * 15 - 500) / 2 / 15);
  EXPECT_FALSE(g->column(QStringLiteral("DescAccao")).visible);
  EXPECT_TRUE(g->column(QStringLiteral("CodAccao")).visible);
  barra("CARTAO");
  EXPECT_EQ(g->viewMode(), GridViewMode::Table);
  EXPECT_TRUE(g->cardCaption().isEmpty());
  EXPECT_TRUE(g->column(QStringLiteral("DescAccao")).visible);
}

// "Alterar Código": the new code is looked up among every action, the one on
// the card included, so its own code left in the box is refused as used and
// holds the focus there; a free code is saved with the card, the participants
// staying with the action.
TEST_P(FormacaoFluxo, TheCodeChangeRefusesTheActionsOwnCodeAndSavesAFreeOne) {
  abre({Formacao::DireitoAcesso, Formacao::DireitoManutencao});
  if (HasFatalFailure())
    return;
  ScriptedDialogs dialogos;
  novaAccao(QStringLiteral("A1"), QStringLiteral("Higiene"));
  dialogos.answer(true);
  participante("1", "btAdd");
  dialogos.clear();
  QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(tabela->Modo(), 2);
  tabela->Codigo()->setFocus();
  QApplication::processEvents();
  dialogos.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."),
                              CV2004RotinasBase::TituloMensagem(), 0);
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0) << "the action's own code is refused";
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo()) << "held in the box";
  EXPECT_EQ(tabela->Modo(), 2);
  escreveCaixa(tabela->Codigo(), QStringLiteral("A9"));
  saiCaixa();
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.messages().size(), 1) << "only the refusal";
  EXPECT_EQ(valor("SELECT CodAccao FROM Formacao").toString(), QStringLiteral("A9"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FormacaoPessoa WHERE IdAccao = (SELECT IdAccao FROM Formacao)"), 1);
}

// Delete on an empty list has no action to delete, and says so.
TEST_P(FormacaoFluxo, DeletingWithNoActionChosenSaysSo) {
  abre({Formacao::DireitoAcesso, Formacao::DireitoManutencao});
  if (HasFatalFailure())
    return;
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  ScriptedDialogs dialogos;
  dialogos.acknowledge(QStringLiteral("Tem de selecionar um registo para eliminar..."));
  tabela->Grelha()->tableView()->setFocus();
  QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).kind, 4);
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
}

TEST_P(FormacaoFluxo, WithoutTheMaintenanceRightNothingIsWritten) {
  abre({Formacao::DireitoAcesso});
  if (HasFatalFailure())
    return;
  exec("INSERT INTO Formacao (CodAccao, DescAccao) VALUES ('A1', 'Higiene')");
  carrega("REFRESCAR");
  ScriptedDialogs dialogos;
  dialogos.acknowledge(Formacao::TextoSemDireito());
  carrega("NOVO");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(tabela->FichaVisivel());
  mostra(QStringLiteral("A1"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outra"));
  dialogos.acknowledge(Formacao::TextoSemDireito());
  carrega("GRAVAR");
  dialogos.acknowledge(Formacao::TextoSemDireito());
  participante("1", "btAdd");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT DescAccao FROM Formacao").toString(), QStringLiteral("Higiene"));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM FormacaoPessoa"), 0);
  dialogos.answer(true, QStringLiteral("Confirma a saída"));
  tabela->close();
  QApplication::processEvents();
}

// Moving to another action with a changed card asks; a save the database
// refuses shows its error and keeps the card as typed, still changed.
// The card's "Acção Externa", its list box and its picker store nothing, but
// a change of them marks the card changed; a new card clears the tick.
TEST_P(FormacaoFluxo, TheControlsThatStoreNothingStillMarkTheCardChanged) {
  abre({Formacao::DireitoAcesso, Formacao::DireitoManutencao});
  if (HasFatalFailure())
    return;
  exec("INSERT INTO Formacao (CodAccao, DescAccao) VALUES ('A1', 'Higiene')");
  carrega("REFRESCAR");
  ScriptedDialogs dialogos;
  mostra(QStringLiteral("A1"));
  ASSERT_EQ(tabela->Modo(), 3);
  auto *externa = controlo<QCheckBox>("EcrFlag_0");
  ASSERT_NE(externa, nullptr);
  EXPECT_EQ(externa->text(), QStringLiteral("Acção Externa"));
  EXPECT_TRUE(externa->isVisible());
  EXPECT_TRUE(controlo<QListWidget>("EcrLista_0")->isVisible());
  EXPECT_TRUE(controlo<QComboBox>("EcrCombo_0")->isVisible());
  QTest::mouseClick(externa, Qt::LeftButton, {}, QPoint(4, externa->height() / 2));
  EXPECT_TRUE(externa->isChecked());
  EXPECT_EQ(tabela->Modo(), 1) << "a change of the card";
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Formacao"), 1);
  carrega("NOVO");
  EXPECT_FALSE(externa->isChecked());
}

TEST_P(FormacaoFluxo, UnsavedChangesAreNeverDroppedSilently) {
  abre({Formacao::DireitoAcesso, Formacao::DireitoManutencao});
  if (HasFatalFailure())
    return;
  exec("INSERT INTO Formacao (CodAccao, DescAccao) VALUES ('A1', 'Higiene')");
  exec("INSERT INTO Formacao (CodAccao, DescAccao) VALUES ('A2', 'Empilhadores')");
  carrega("REFRESCAR");
  ScriptedDialogs dialogos;
  mostra(QStringLiteral("A1"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Higiene e saude"));
  EXPECT_EQ(tabela->Modo(), 1);
  dialogos.answer(false, QStringLiteral("Deseja Continuar"));
  carrega("MOVENEXT");
  EXPECT_EQ(dialogos.pending(), 0);
  // LISTAR, the card's "L&ista" and F12 ask OK or Cancel under a stop too; Cancel keeps the card.
  for (const char *como : {"LISTAR", "L&ista", "F12"}) {
    dialogos.answer(false, QStringLiteral("Deseja Continuar"));
    if (QLatin1String(como) == QLatin1String("LISTAR"))
      carrega("LISTAR");
    else if (QLatin1String(como) == QLatin1String("F12"))
      QTest::keyClick(controlo<QLineEdit>("EcrTxt_0"), Qt::Key_F12);
    else
      QTest::mouseClick(controlo<QPushButton>("botao_5"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0) << como;
    EXPECT_EQ(dialogos.messages().constLast().kind, CV2004RotinasBase::PerguntaOkCancelar) << como;
    EXPECT_TRUE(tabela->FichaVisivel()) << como;
  }
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("A1"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Higiene e saude"));

  // The database refuses the name (another action holds it).
  exec("CREATE UNIQUE INDEX UX_Teste_Nome ON Formacao (DescAccao)");
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Empilhadores"));
  dialogos.answerError(false, QStringLiteral("FALHA INESPERADA AO GRAVAR DADOS"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Empilhadores"));
  EXPECT_TRUE(tabela->DadosAlterados());
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(valor("SELECT DescAccao FROM Formacao WHERE CodAccao = 'A1'").toString(), QStringLiteral("Higiene"));
  dialogos.answer(true, QStringLiteral("Confirma a saída"));
  tabela->close();
  QApplication::processEvents();
}

QV_INSTANTIATE_DB_TEST(FormacaoFluxo);

} // namespace
