// The absence types and the remuneration groups as a clerk holding their
// rights keeps them, from "&Tabelas" > "Outras" of the real main window, on
// both engines: a record created, found by its code, changed, listed and
// previewed on paper, refused deletion while in use and deleted once free.
// The absence type's pay code follows the paid flag's clicks and the card's
// modes; a group lists its pay codes on its own tab.
#include "LarguraDeclarada.h"
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "employees/EmployeesSchema.h"
#include "forms/ConstrutorFicha.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "payroll/PayrollSchema.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "tables/BancosSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/frmTabClasseRem.h"
#include "tables/frmTabTipoFaltas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace mainteste;

namespace {

class TiposFaltasFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    BancosSchema::registerSchema();
    EmployeesSchema::registerSchema();
    PayrollSchema::registerSchema();
    frmTabClasseRem::Regista();
    if (!monta({"TipoFalta", "ClasseRem", "CCusto", "CodRemuneracoes", "Faltas", "Funcionario", "Status"},
               frmTabTipoFaltas::Classe, frmTabTipoFaltas::Regista,
               {frmTabTipoFaltas::DireitoTiposFaltas, frmTabClasseRem::DireitoGrupos}))
      return;
    if (HasFatalFailure())
      return;
    registadas << QString::fromLatin1(frmTabClasseRem::Classe);

    exec("INSERT INTO ClasseRem (CodClasseRem, DescClasseRem) VALUES ('SUB', 'Subsidios')");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem, SSEGS, IdClasseRem) VALUES "
         "('R10', 'Subsidio de turno', 0, 2, (SELECT IdClasseRem FROM ClasseRem))");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem, SSEGS, IdClasseRem) VALUES "
         "('D20', 'Quotizacao sindical', 1, 0, (SELECT IdClasseRem FROM ClasseRem))");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem, IdClasseRem) VALUES ('R30', 'Faltas pagas', "
         "0, 0)");
    exec("INSERT INTO CCusto (CodCCusto, DescCCusto) VALUES ('FAB', 'Fabrico')");
  }

  QVariant valor(const char *sql, const QString &codigo) { return ligacao->scalar(QString::fromUtf8(sql), {codigo}); }
  QVariant idRem(const char *codigo) {
    return ligacao->scalar(QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = ?"),
                           {QString::fromLatin1(codigo)});
  }
  void novo(const QString &codigo, const QString &designacao) {
    carrega("NOVO");
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), designacao);
  }
  static void escolhe(QComboBox *c, const QVariant &valor) {
    ASSERT_NE(c, nullptr);
    const int i = c->findData(valor);
    ASSERT_GE(i, 0) << valor.toString().toStdString();
    c->setCurrentIndex(i);
  }
  std::vector<std::string> lista(const char *c) { return coluna(tabela->Grelha(), c); }
  void contem(const QString &papel, std::initializer_list<const char *> textos) {
    for (const char *s : textos)
      EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();
  }
};

TEST_P(TiposFaltasFluxo, AClerkKeepsTheAbsenceTypesAndTheirPayCodeFollowsThePaidFlag) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOutras", 5, "Tipo de Faltas");
  abertaNoTamanho(9660, 6990);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Tipos de Faltas"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Ficha do Tipo de Falta"));

  // Created: a new card starts unpaid, with its lists on their first entry
  // and no pay code; the accepted code's mode enables the card's fields, the
  // pay code's with them.
  novo(QStringLiteral("FJ"), QStringLiteral("Falta justificada"));
  auto *pago = controlo<QCheckBox>("EcrFlag_3");
  auto *rem = controlo<QComboBox>("EcrCombo_2");
  EXPECT_FALSE(pago->isChecked());
  EXPECT_EQ(rem->currentIndex(), -1);
  EXPECT_TRUE(rem->isEnabled());
  EXPECT_EQ(controlo<QComboBox>("EcrList_1")->currentText(), QStringLiteral("Falta/Ausência"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_2")->count(), 11);
  EXPECT_EQ(controlo<QComboBox>("EcrList_3")->count(), 6);
  escolhe(controlo<QComboBox>("EcrList_1"), 1);
  escolhe(controlo<QComboBox>("EcrList_2"), 2);
  escolhe(controlo<QComboBox>("EcrList_3"), 5);
  controlo<QCheckBox>("EcrFlag_1")->click();
  pago->click();
  EXPECT_TRUE(rem->isEnabled());
  escolhe(rem, idRem("R30"));
  escolhe(controlo<QComboBox>("EcrCombo_1"),
          ligacao->scalar(QStringLiteral("SELECT IdCCusto FROM CCusto WHERE CodCCusto = 'FAB'")));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const char *linha = "SELECT BSTipoFalta || '/' || Cl1BSTipoFalta || '/' || Cl2BSTipoFalta || '/' || DTipoFalta || "
                      "'/' || InfoAssTipoFalta || '/' || TemRemFalta FROM TipoFalta WHERE CodTipoFalta = ?";
  EXPECT_EQ(valor(linha, QStringLiteral("FJ")).toString(), QStringLiteral("1/2/5/1/0/1"));
  EXPECT_EQ(valor("SELECT IdRemFalta FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FJ")).toInt(),
            idRem("R30").toInt());
  EXPECT_EQ(valor("SELECT ControloUser FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FJ")).toString(),
            QStringLiteral("RUI"));

  // A type read unpaid shows no pay code, even one stored; unticking empties it and the save stores none.
  exec("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta, TemRemFalta, IdRemFalta) VALUES ('FI', 'Injustificada', "
       "0, 1)");
  mostra(QStringLiteral("FI"));
  EXPECT_EQ(rem->currentIndex(), -1);
  mostra(QStringLiteral("FJ"));
  EXPECT_EQ(rem->currentData(), idRem("R30"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_1")->currentText(), QStringLiteral("Não Trabalhou"));
  pago->click();
  EXPECT_EQ(rem->currentIndex(), -1);
  EXPECT_FALSE(rem->isEnabled());
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT COALESCE(IdRemFalta, 0) FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FJ")).toInt(),
            0);
  EXPECT_EQ(valor("SELECT TemRemFalta FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FJ")).toInt(), 0);

  // A stored type saved again leaves the list as it was read, until it is read again.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Falta justificada (doc.)"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  carrega("LISTAR");
  LayoutGrid *g = tabela->Grelha();
  ASSERT_GE(g->currentRow(), 0);
  EXPECT_EQ(g->text(g->currentRow(), QStringLiteral("CodTipoFalta")), QStringLiteral("FJ"));
  EXPECT_EQ(g->text(g->currentRow(), QStringLiteral("DescTipoFalta")), QStringLiteral("Falta justificada"));

  // Listed with the words of the lists, and previewed on paper.
  carrega("REFRESCAR");
  EXPECT_EQ(lista("DescTipoFalta"), (std::vector<std::string>{"Injustificada", "Falta justificada (doc.)"}));
  EXPECT_EQ(lista("CodTipoFalta"), (std::vector<std::string>{"FI", "FJ"}));
  EXPECT_EQ(lista("BSTipoFalta"), (std::vector<std::string>{"Falta/Ausência", "Não Trabalhou"}));
  EXPECT_EQ(lista("Cl1BSTipoFalta"), (std::vector<std::string>{"N/D", "Doença"}));
  carrega("PREVIEW");
  contem(textoDaPrevia(), {"Falta justificada", "Injustificada", "Não Trabalhou"});

  // In use while an absence is of the type: refused, then deleted once free.
  exec("INSERT INTO Faltas (IdTipoFalta) VALUES ((SELECT IdTipoFalta FROM TipoFalta WHERE CodTipoFalta = 'FJ'))");
  mostra(QStringLiteral("FJ"));
  dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), QStringLiteral("Tipos de Faltas"), 1);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(valor("SELECT IdTipoFalta FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FJ")).isValid());
  EXPECT_EQ(dialogos.messages().last().kind, 1); // an information notice
  exec("DELETE FROM Faltas");
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(valor("SELECT IdTipoFalta FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FJ")).isValid());
}

// The absence types' list in its order: code, designation, the accident
// flag, the three classifications, the stamps, then (hidden) the two flags,
// the pay code's code and designation.
TEST_P(TiposFaltasFluxo, TheAbsenceTypesListShowsItsColumnsInTheirOrder) {
  abreDoMenu("mnuOpTabOutras", 5, "Tipo de Faltas");
  // No detail list nor extra fields: the card group holds "Geral" alone.
  EXPECT_EQ(itensDoGrupo("FICHA"), std::vector<std::string>{"GERAL"});
  const struct {
    const char *chave, *legenda;
    int largura;
    bool visivel;
    const char *descricao, *prefixo;
    const char *alinhamento; // header and cells: L left, C centre
  } colunas[] = {
      {"CodTipoFalta", "Código", 1000, true, "Código do Tipo de Falta de Funcionários", "Código: ", "LL"},
      {"DescTipoFalta", "Designação", 4600, true, "Designação do Tipo de Falta de Funcionários", "Designação: ", "LL"},
      {"InfoAssTipoFalta", "Info.Ass.", 500, true, "Acidente Trab./Baixa Associada", "Info: ", "LL"},
      {"BSTipoFalta", "Tipo", 1200, true, "Tipo de Falta", "Tipo: ", "LL"},
      {"Cl1BSTipoFalta", "Falta/Ausência", 1200, true, "Falta/Ausencia Classificação p/ B.Social",
       "Falta/Ausência: ", "LL"},
      {"Cl2BSTipoFalta", "Não Trab.", 1200, true, "Não Trab. Classificação p/ B.Social", "Não Trab.: ", "LL"},
      {"Registo", "Registo", 950, true, "Data de Registo", "Registo: ", "CC"},
      {"ControloUser", "Utilizador", 950, false, "Utilizador que realizou a última alteração", "Utilizador: ", "CL"},
      {"ControloData", "Última Alteração", 1300, false, "Data da última alteração", "Última Alteração: ", "CC"},
      {"DTipoFalta", "Desc.Férias", 500, false, "Desconta em Dias de Férias", "Desconta: ", "CC"},
      {"TemRemFalta", "F.Remunerada", 500, false, "Falta com direito a remuneração", "Remunerada: ", "CC"},
      {"CodRem", "Cód.Rem.", 1000, false, "Código da remuneração associada", "Cód.Rem.: ", "LL"},
      {"IdRemFalta", "Designação Rem.", 4600, false, "Designação da remuneração associada", "Designação: ", "LL"}};
  LayoutGrid *g = tabela->Grelha();
  EXPECT_EQ(g->column(g->columnAtPosition(0)).key, QStringLiteral("IdTipoFalta"));
  for (int p = 0; p < int(std::size(colunas)); ++p) {
    SCOPED_TRACE(colunas[p].chave);
    const GridColumn c = g->column(g->columnAtPosition(p + 1));
    EXPECT_EQ(c.key, QLatin1String(colunas[p].chave));
    EXPECT_EQ(c.caption, QString::fromUtf8(colunas[p].legenda));
    EXPECT_EQ(LarguraDeclarada(*tabela, c.key), colunas[p].largura);
    EXPECT_EQ(c.visible, colunas[p].visivel);
    EXPECT_EQ(c.description, QString::fromUtf8(colunas[p].descricao));
    EXPECT_EQ(c.groupPrefix, QString::fromUtf8(colunas[p].prefixo));
    const auto alinhamento = [](char a) { return a == 'C' ? GridAlignment::Centre : GridAlignment::Left; };
    EXPECT_EQ(c.headerAlignment, alinhamento(colunas[p].alinhamento[0]));
    EXPECT_EQ(c.textAlignment, alinhamento(colunas[p].alinhamento[1]));
  }
}

// The look-up's captions open and close around it. The flag's click empties
// and disables it; the card's modes enable it with the other fields whatever
// the flag, so a pay code chosen on an unpaid type is stored with it.
TEST_P(TiposFaltasFluxo, TheModesEnableThePayCodeWhateverThePaidFlag) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta, TemRemFalta, IdRemFalta) VALUES ('FI', 'Injustificada', "
       "0, 0)");
  abreDoMenu("mnuOpTabOutras", 5, "Tipo de Faltas");
  mostra(QStringLiteral("FI"));
  auto *pago = controlo<QCheckBox>("EcrFlag_3");
  auto *rem = controlo<QComboBox>("EcrCombo_2");
  QLabel *antes = ConstrutorFicha::Legenda(rem);
  ASSERT_NE(antes, nullptr);
  EXPECT_EQ(antes->text(), QStringLiteral("( Remuneração associada"));
  QStringList legendas;
  for (QLabel *l : rem->parentWidget()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
    if (l != antes && l->text() == QStringLiteral(")"))
      legendas << l->text();
  EXPECT_EQ(legendas, QStringList{QStringLiteral(")")});
  EXPECT_FALSE(pago->isChecked());
  ASSERT_TRUE(rem->isEnabled()) << "mode 3 enables the card's fields";
  // Ticked and unticked in mode 1: the rule disables it, and no mode change enables it again.
  pago->click();
  ASSERT_EQ(tabela->Modo(), 1);
  escolhe(rem, idRem("R10"));
  pago->click();
  EXPECT_EQ(rem->currentIndex(), -1);
  EXPECT_FALSE(rem->isEnabled());
  carrega("ANULAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(rem->isEnabled());
  // Enabled by the mode, it keeps the window's colour the flag gave it; ticked, the input's own.
  const QPalette geral = QApplication::palette(rem);
  EXPECT_EQ(rem->palette().color(QPalette::Base), geral.color(QPalette::Window));
  pago->click();
  EXPECT_EQ(rem->palette().color(QPalette::Base), geral.color(QPalette::Base));
  pago->click();
  carrega("ANULAR");
  ASSERT_EQ(tabela->Modo(), 3);
  escolhe(rem, idRem("R30"));
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT TemRemFalta FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FI")).toInt(), 0);
  EXPECT_EQ(valor("SELECT IdRemFalta FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FI")).toInt(),
            idRem("R30").toInt());
  // Read back unpaid, it shows empty, still open to a choice.
  mostra(QStringLiteral("FI"));
  EXPECT_EQ(rem->currentIndex(), -1);
  EXPECT_TRUE(rem->isEnabled());
  // A new record's blank card waits for its code with every field off.
  carrega("NOVO");
  ASSERT_EQ(tabela->Modo(), 4);
  EXPECT_FALSE(rem->isEnabled());
}

// A pay code deleted since the type was saved is shown by its key and
// written back by a save of the designation; a classification outside its
// list is told when the type is shown, and stored as no choice (-1), which
// reads back as no choice and is told in its turn as a value no item has.
TEST_P(TiposFaltasFluxo, ADeletedPayCodeSurvivesASaveAndAnUnknownClassificationIsTold) {
  ScriptedDialogs dialogos;
  const int r30 = idRem("R30").toInt();
  exec(QStringLiteral("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta, TemRemFalta, IdRemFalta, BSTipoFalta, "
                      "Cl1BSTipoFalta, Cl2BSTipoFalta) VALUES ('FP', 'Paga', 1, %1, 0, 11, 0)")
           .arg(r30)
           .toUtf8()
           .constData());
  exec("DELETE FROM CodRemuneracoes WHERE CodRem = 'R30'");
  abreDoMenu("mnuOpTabOutras", 5, "Tipo de Faltas");
  // Told at each reading: the card face takes the list's row, then the code typed reads it again.
  dialogos.acknowledge(QStringLiteral("Valor 11 no campo Cl1BSTipoFalta é inválido!"))
      .acknowledge(QStringLiteral("Valor 11 no campo Cl1BSTipoFalta é inválido!"));
  mostra(QStringLiteral("FP"));
  EXPECT_EQ(dialogos.pending(), 0);
  auto *rem = controlo<QComboBox>("EcrCombo_2");
  EXPECT_TRUE(rem->isEnabled());
  EXPECT_EQ(rem->currentData().toInt(), r30);
  EXPECT_EQ(rem->currentText(), QString::number(r30));
  EXPECT_EQ(controlo<QComboBox>("EcrList_2")->currentIndex(), -1);
  EXPECT_EQ(tabela->Modo(), 3);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Paga a 100%"));
  dialogos.acknowledgeExactly(QStringLiteral("Valor -1 no campo Cl1BSTipoFalta é inválido!"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(controlo<QComboBox>("EcrList_2")->currentIndex(), -1);
  EXPECT_EQ(valor("SELECT IdRemFalta FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FP")).toInt(), r30);
  EXPECT_EQ(valor("SELECT Cl1BSTipoFalta FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FP")).toInt(), -1);
  EXPECT_EQ(valor("SELECT IdCCusto FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FP")).toInt(), 0)
      << "a look-up with nothing chosen stores 0";
  EXPECT_FALSE(valor("SELECT IdCCusto FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FP")).isNull());
}

// The engine's failure of a save in the table windows' own words; nothing is written and the card keeps what was typed.
TEST_P(TiposFaltasFluxo, AFailedSaveIsToldInTheTableWindowsOwnWords) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('FI', 'Injustificada')");
  abreDoMenu("mnuOpTabOutras", 5, "Tipo de Faltas");
  mostra(QStringLiteral("FI"));
  exec("ALTER TABLE TipoFalta RENAME COLUMN InfoAssTipoFalta TO InfoAssAntiga");
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Falta injustificada"));
  dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR FICHA DE DADOS"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Falta injustificada"));
  EXPECT_EQ(valor("SELECT DescTipoFalta FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FI")).toString(),
            QStringLiteral("Injustificada"));
}

// A new absence type or remuneration group is found again by the code just
// saved: one the database stores under another code is undone and told.
TEST_P(TiposFaltasFluxo, ANewRecordNotFoundAgainByItsCodeIsToldAndNotSaved) {
  struct Janela {
    int entrada;
    const char *legenda, *tabela, *codigo, *id;
  };
  for (const Janela &j : {Janela{5, "Tipo de Faltas", "TipoFalta", "CodTipoFalta", "IdTipoFalta"},
                          Janela{4, "Grupos de Remuneraçoes", "ClasseRem", "CodClasseRem", "IdClasseRem"}}) {
    SCOPED_TRACE(j.tabela);
    const QString t = QString::fromLatin1(j.tabela), cod = QString::fromLatin1(j.codigo),
                  id = QString::fromLatin1(j.id);
    const QString muda = QStringLiteral("UPDATE %1 SET %2 = 'XX' WHERE %3 = NEW.%3").arg(t, cod, id);
    if (ligacao->dialect().isSQLite()) {
      ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE TRIGGER Muda%1 AFTER INSERT ON %1 WHEN NEW.%2 = 'NV' "
                                               "BEGIN %3; END")
                                    .arg(t, cod, muda)));
    } else {
      ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE FUNCTION muda%1() RETURNS trigger AS $$ BEGIN %2; "
                                               "RETURN NULL; END $$ LANGUAGE plpgsql")
                                    .arg(t, muda)));
      ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE TRIGGER Muda%1 AFTER INSERT ON %1 FOR EACH ROW WHEN "
                                               "(NEW.%2 = 'NV') EXECUTE FUNCTION muda%1()")
                                    .arg(t, cod)));
    }
    const int antes = ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt();
    ScriptedDialogs dialogos;
    abreDoMenu("mnuOpTabOutras", j.entrada, j.legenda);
    novo(QStringLiteral("NV"), QStringLiteral("Novo"));
    dialogos.acknowledgeExactly(QStringLiteral("Falha ao Obter ID do Registo actual"),
                                QStringLiteral("Gravar Ficha de dados"), 4);
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toInt(), antes) << "rolled back";
    EXPECT_TRUE(tabela->EmInsercao());
    dialogos.answer(true, QStringLiteral("Confirma a saída"));
    tabela->parentWidget()->close();
    EXPECT_EQ(dialogos.pending(), 0);
  }
}

// A look-up the database fails while a type is shown: told, the card keeps
// the type shown, and the typed code is a new type, so that a save adds it
// and never writes that code over the type shown before.
TEST_P(TiposFaltasFluxo, ALookUpTheDatabaseFailsLeavesTheTypeShownAndTheTypedCodeIsANewType) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('FI', 'Injustificada')");
  abreDoMenu("mnuOpTabOutras", 5, "Tipo de Faltas");
  mostra(QStringLiteral("FI"));
  exec("ALTER TABLE TipoFalta RENAME TO TipoFaltaFora");
  dialogos.answerError(false, QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO"));
  escreveCaixa(tabela->Codigo(), QStringLiteral("FJ"));
  saiCaixa();
  exec("ALTER TABLE TipoFaltaFora RENAME TO TipoFalta");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Injustificada"));
  EXPECT_EQ(tabela->Modo(), 6);
  EXPECT_TRUE(tabela->EmInsercao());
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Justificada"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor("SELECT DescTipoFalta FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FJ")).toString(),
            QStringLiteral("Justificada"));
  EXPECT_EQ(valor("SELECT DescTipoFalta FROM TipoFalta WHERE CodTipoFalta = ?", QStringLiteral("FI")).toString(),
            QStringLiteral("Injustificada"));
}

// A type deleted from another workstation while its card was edited: the
// table windows' stop, titled as the save; the card keeps what was typed.
TEST_P(TiposFaltasFluxo, ASaveOfATypeDeletedElsewhereIsTheTableWindowsStop) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('FI', 'Injustificada')");
  abreDoMenu("mnuOpTabOutras", 5, "Tipo de Faltas");
  mostra(QStringLiteral("FI"));
  gravaApagadoNoutroPosto("EcrTxt_0", QStringLiteral("Falta injustificada"), "TipoFalta",
                          QStringLiteral("Registo não encontrado ao actualizar."));
}

// Without a saved view the groups' list comes up sorted by code, ungrouped,
// the key and the code fixed, printed under the window's title, its views
// combo off. A group not saved yet lists no pay code, though one has no group.
TEST_P(TiposFaltasFluxo, TheGroupsListOpensByCodeAndANewGroupListsNoPayCode) {
  exec("INSERT INTO ClasseRem (CodClasseRem, DescClasseRem) VALUES ('ABO', 'Abonos')");
  abreDoMenu("mnuOpTabOutras", 4, "Grupos de Remuneraçoes");
  abertaNoTamanho(9210, 6765);
  EXPECT_EQ(lista("CodClasseRem"), (std::vector<std::string>{"ABO", "SUB"}));
  apresentacaoInicial("IdClasseRem", "CodClasseRem", QStringLiteral("Grupos de Remunerações"));

  ASSERT_EQ(valor("SELECT IdClasseRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R30")).toInt(), 0);
  novo(QStringLiteral("AJU"), QStringLiteral("Ajudas de custo"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(controlo<LayoutGrid>("GridEX1")->rowCount(), 0);
}

// The card a delete left blank holds the key 0: its tab "Remunerações" lists the pay codes of the group 0; a
// new group being typed lists none.
TEST_P(TiposFaltasFluxo, TheCardADeleteLeftBlankListsThePayCodesOfGroup0) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO ClasseRem (CodClasseRem, DescClasseRem) VALUES ('ABO', 'Abonos')");
  ASSERT_EQ(valor("SELECT IdClasseRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R30")).toInt(), 0);
  abreDoMenu("mnuOpTabOutras", 4, "Grupos de Remuneraçoes");
  auto *pastas = controlo<QTabWidget>("EcrTab");
  const auto codigos = [&] {
    pastas->setCurrentIndex(1);
    QApplication::processEvents();
    const std::vector<std::string> r = coluna(controlo<LayoutGrid>("GridEX1"), "CodRem");
    pastas->setCurrentIndex(0);
    QApplication::processEvents();
    return r;
  };
  mostra(QStringLiteral("ABO"));
  EXPECT_TRUE(codigos().empty());
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  ASSERT_EQ(dialogos.pending(), 0);
  ASSERT_TRUE(tabela->Codigo()->text().isEmpty());
  EXPECT_EQ(codigos(), std::vector<std::string>{"R30"});
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("NOVA"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  EXPECT_TRUE(codigos().empty()) << "a new group lists none";
}

TEST_P(TiposFaltasFluxo, AClerkKeepsTheRemunerationGroupsWithTheirPayCodes) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOutras", 4, "Grupos de Remuneraçoes");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Grupos de Remunerações"));
  EXPECT_EQ(lista("CodClasseRem"), std::vector<std::string>{"SUB"});

  // Found by its code: its pay codes on the tab "Remunerações", with their incidence and kind.
  mostra(QStringLiteral("SUB"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  ASSERT_EQ(pastas->count(), 2);
  EXPECT_EQ(pastas->tabText(1), QStringLiteral("Remunerações"));
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  auto *codigos = controlo<LayoutGrid>("GridEX1");
  ASSERT_EQ(codigos->rowCount(), 2);
  std::map<QString, std::pair<QString, QString>> vistos;
  for (int i = 0; i < 2; ++i)
    vistos[codigos->text(i, QStringLiteral("CodRem"))] = {codigos->text(i, QStringLiteral("SSEGS")),
                                                          codigos->text(i, QStringLiteral("TipoCodRem"))};
  EXPECT_EQ(vistos[QStringLiteral("R10")], std::make_pair(QStringLiteral("100%Trab+50%Emp"), QStringLiteral("Abono")));
  EXPECT_EQ(vistos[QStringLiteral("D20")], std::make_pair(QStringLiteral("Isenta"), QStringLiteral("Desconto")));
  pastas->setCurrentIndex(0);

  // Created: the title takes no more than its column holds; a new group lists no pay code.
  novo(QStringLiteral("AJU"), QStringLiteral("Ajudas de custo"));
  auto *titulo = controlo<QLineEdit>("EcrTxt_3");
  QTest::keyClicks(titulo, QStringLiteral("AJUDASCUSTO"));
  EXPECT_EQ(titulo->text(), QStringLiteral("AJUDASCUST"));
  QTest::keyClicks(controlo<QPlainTextEdit>("EcrTxt_2"), QStringLiteral("Nacionais e estrangeiro"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT ObsClasseRem FROM ClasseRem WHERE CodClasseRem = ?", QStringLiteral("AJU")).toString(),
            QStringLiteral("Nacionais e estrangeiro"));
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(codigos->rowCount(), 0);
  pastas->setCurrentIndex(0);

  // Changed.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Ajudas de custo e deslocacoes"));
  carrega("GRAVAR");
  EXPECT_EQ(valor("SELECT DescClasseRem FROM ClasseRem WHERE CodClasseRem = ?", QStringLiteral("AJU")).toString(),
            QStringLiteral("Ajudas de custo e deslocacoes"));

  // Listed and previewed.
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(lista("CodClasseRem"), (std::vector<std::string>{"AJU", "SUB"}));
  EXPECT_EQ(lista("TituClasseRem"), (std::vector<std::string>{"AJUDASCUST", ""}));
  EXPECT_EQ(lista("ObsClasseRem"), (std::vector<std::string>{"Nacionais e estrangeiro", "N/ Definido"}));
  carrega("PREVIEW");
  contem(textoDaPrevia(), {"AJU", "Ajudas de custo e deslocacoes", "Subsidios"});

  // The group of pay codes stays; the empty one goes.
  mostra(QStringLiteral("SUB"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  mostra(QStringLiteral("AJU"));
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ClasseRem")).toInt(), 1);
  EXPECT_EQ(valor("SELECT DescClasseRem FROM ClasseRem WHERE CodClasseRem = ?", QStringLiteral("SUB")).toString(),
            QStringLiteral("Subsidios"));
}

// The groups' list: code, title, designation, observations, the stamps;
// the side bar's card group reaches the pay codes' tab by its caption; the
// observations take thirty characters.
TEST_P(TiposFaltasFluxo, TheGroupsListOrderSideBarAndObservationsAreTheWindowsOwn) {
  abreDoMenu("mnuOpTabOutras", 4, "Grupos de Remuneraçoes");
  LayoutGrid *g = tabela->Grelha();
  const char *ordem[] = {"IdClasseRem",  "CodClasseRem", "TituClasseRem", "DescClasseRem",
                         "ObsClasseRem", "Registo",      "ControloUser",  "ControloData"};
  for (int p = 0; p < int(std::size(ordem)); ++p)
    EXPECT_EQ(g->column(g->columnAtPosition(p)).key, QLatin1String(ordem[p])) << p;
  // The card group: "Geral", then the pay codes' tab; the list group its three group items.
  EXPECT_EQ(itensDoGrupo("FICHA"), (std::vector<std::string>{"GERAL", "ANEXO"}));
  EXPECT_EQ(itensDoGrupo("LISTA"), (std::vector<std::string>{"GRUPO", "ABRIR", "FECHAR"}));
  const ButtonBarItem *anexo = tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ANEXO"));
  ASSERT_NE(anexo, nullptr);
  EXPECT_EQ(anexo->caption, QStringLiteral("Remunerações"));
  mostra(QStringLiteral("SUB"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  ASSERT_EQ(pastas->currentIndex(), 0);
  barra("ANEXO", "FICHA");
  EXPECT_EQ(pastas->currentIndex(), 1);
  EXPECT_EQ(controlo<LayoutGrid>("GridEX1")->rowCount(), 2);
  barra("GERAL", "FICHA");
  EXPECT_EQ(pastas->currentIndex(), 0);
  auto *obs = controlo<QPlainTextEdit>("EcrTxt_2");
  QTest::keyClicks(obs, QString(40, QLatin1Char('x')));
  EXPECT_EQ(obs->toPlainText(), QString(30, QLatin1Char('x')));
  // A new group on the card: the item leaves the tabs alone.
  carrega("ANULAR");
  carrega("NOVO");
  barra("ANEXO", "FICHA");
  EXPECT_EQ(pastas->currentIndex(), 0);
}

// In both windows every Enter moves the focus on as Tab: on the list (no card opens), on a card button (nothing
// runs), with Shift in a box, in the groups' observations (no line break). A blank card shows the working date
// in the system's short date form and its band in the creation date's colours; a stored record the frame's.
TEST_P(TiposFaltasFluxo, EnterMovesOnEverywhereAndABlankCardsStampsAreInTheSystemsShortDate) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('FJ', 'Justificada')");
  sessao.DataTrabalho = QDate(2026, 3, 5);
  const QString curta = QLocale::system().toString(QDate(2026, 3, 5), QLocale::ShortFormat);
  ASSERT_NE(curta, QStringLiteral("05-03-2026")) << "the system's short form is another";
  const struct {
    const char *menu;
    int entrada;
    const char *legenda, *codigo;
    bool observacoes;
  } janelas[] = {{"mnuOpTabOutras", 5, "Tipo de Faltas", "FJ", false},
                 {"mnuOpTabOutras", 4, "Grupos de Remuneraçoes", "SUB", true}};
  for (const auto &j : janelas) {
    SCOPED_TRACE(j.legenda);
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(tabela->FichaVisivel());
    QWidget *lista = tabela->Grelha()->tableView();
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(tabela->FichaVisivel()) << "Enter opens no card";
    EXPECT_NE(QApplication::focusWidget(), lista);

    carrega("NOVO");
    ASSERT_EQ(tabela->Modo(), 4);
    QTest::keyClicks(tabela->Codigo(), QStringLiteral("NV"));
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    EXPECT_EQ(controlo<QLabel>("InfoTxt_0")->text(), curta);
    EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), curta);
    EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("RUI"));
    auto *banda = controlo<QLabel>("lblInfoReg");
    ASSERT_NE(banda, nullptr);
    EXPECT_TRUE(banda->text().isEmpty());
    const auto fundo = [](const QWidget *w) { return w->palette().color(w->backgroundRole()); };
    const QColor criado = fundo(controlo<QLabel>("InfoTxt_0"));
    const QColor quadro = fundo(banda->parentWidget());
    ASSERT_NE(criado, quadro);
    EXPECT_EQ(banda->palette().color(QPalette::Window), criado);

    mostra(QString::fromLatin1(j.codigo));
    EXPECT_EQ(banda->palette().color(QPalette::Window), quadro);
    for (Qt::KeyboardModifiers teclas :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
      auto *botao = controlo<QPushButton>("botao_3");
      botao->setFocus();
      QTest::keyClick(botao, Qt::Key_Return, teclas);
      QApplication::processEvents();
      EXPECT_EQ(tabela->Modo(), 3) << "\"&Novo\" does not run";
      EXPECT_NE(QApplication::focusWidget(), botao);
    }
    auto *nome = controlo<QLineEdit>("EcrTxt_0");
    nome->setFocus();
    QTest::keyClick(nome, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), nome);
    if (j.observacoes) {
      auto *obs = controlo<QPlainTextEdit>("EcrTxt_2");
      obs->setFocus();
      QTest::keyClicks(obs, QStringLiteral("a"));
      QTest::keyClick(obs, Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(obs->toPlainText(), QStringLiteral("a"));
      EXPECT_NE(QApplication::focusWidget(), obs);
      carrega("ANULAR");
    }
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(TiposFaltasFluxo, WithoutTheirRightsTheEntriesOpenNothing) {
  ScriptedDialogs dialogos;
  estado = utilizador({frmTabTipoFaltas::DireitoTiposFaltas + 10});
  frmMain &m = cria();
  m.AjustaMenus(false);
  for (int n : {4, 5}) {
    QAction *entrada = m.item(QStringLiteral("mnuOpTabOutras"), n);
    ASSERT_NE(entrada, nullptr);
    EXPECT_FALSE(entrada->isVisible()) << n;
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    entrada->trigger();
  }
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
}

// Each window left open after its right is taken away (another user signed in)
// saves and deletes nothing, and says so.
TEST_P(TiposFaltasFluxo, AWindowLeftOpenWithoutItsRightSavesAndDeletesNothing) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('FI', 'Falta injustificada')");
  struct Caso {
    int entrada;
    const char *legenda, *codigo, *sql, *designacao;
  };
  for (const Caso &k : {Caso{5, "Tipo de Faltas", "FI", "SELECT DescTipoFalta FROM TipoFalta WHERE CodTipoFalta = ?",
                             "Falta injustificada"},
                        Caso{4, "Grupos de Remuneraçoes", "SUB",
                             "SELECT DescClasseRem FROM ClasseRem WHERE CodClasseRem = ?", "Subsidios"}}) {
    SCOPED_TRACE(k.legenda);
    estado = utilizador({frmTabTipoFaltas::DireitoTiposFaltas, frmTabClasseRem::DireitoGrupos});
    ASSERT_NO_FATAL_FAILURE(abreDoMenu("mnuOpTabOutras", k.entrada, k.legenda));
    estado = utilizador({});
    mostra(QString::fromLatin1(k.codigo));
    escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outra"));
    dialogos.acknowledge(RecordStore::TextoSemDireito());
    carrega("GRAVAR");
    carrega("ANULAR");
    dialogos.acknowledge(RecordStore::TextoSemDireito());
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(valor(k.sql, QString::fromLatin1(k.codigo)).toString(), QString::fromLatin1(k.designacao));
  }
}

QV_INSTANTIATE_DB_TEST(TiposFaltasFluxo);

} // namespace
