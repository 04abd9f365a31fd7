// The professions, education levels and countries as a clerk holding their
// rights keeps them, from "Tabelas Oficiais" and "Outras" of the real main
// window's table menu, on both engines: each record created, found by its
// code, changed, listed and previewed, refused deletion while an employee
// (or, for a profession, a pay slip) points to it, and deleted once free;
// the employees of a record on its "Funcionários" tab. Without their rights
// no entry opens.
#include "CamposExtraQueFalham.h"
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "core/DialogosFicheiro.h"
#include "custom/Cls06EFObjCampo.h"
#include "custom/CustomSchema.h"
#include "employees/EmployeesSchema.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/ButtonBar.h"
#include "tables/ProfissoesSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"
#include "tables/frmTabHabilitacoes.h"
#include "tables/frmTabPaises.h"
#include "tables/frmTabProfissoes.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

using namespace mainteste;

namespace {

// The three windows: their menu entry, table, key, code and designation.
const struct {
  const char *menu;
  int entrada;
  const char *legenda, *tabelaBd, *id, *codigo, *nome;
} kJanelas[] = {{"mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)", "Profissoes", "IdProfissao",
                 "CodProfissao", "GrupoProfissao"},
                {"mnuOpTabOficiais", 4, "Habilitações Académicas (Tab.14)", "HabilLiterarias", "IdHablLiter",
                 "CodHablLiter", "CursoHablLiter"},
                {"mnuOpTabOutras", 0, "Países (Tab. 02)", "Paises", "IdPais", "CodPais", "DescPais"}};

class ProfissoesFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    ProfissoesSchema::registerSchema();
    if (!montar(GetParam()))
      return;
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    for (const char *t : {"Profissoes", "HabilLiterarias", "Paises", "Funcionario", "Status"}) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ano.table(QLatin1String(t)), &erro)) << erro.toStdString();
    }
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    if (!ligacao->tableExists(QStringLiteral("Recibos")))
      exec("CREATE TABLE Recibos (IdRecibo INTEGER, IdPessoa INTEGER, IdProfissao INTEGER)");
    registadas << QString::fromLatin1(frmTabProfissoes::Classe) << QString::fromLatin1(frmTabHabilitacoes::Classe)
               << QString::fromLatin1(frmTabPaises::Classe);
    frmTabProfissoes::Regista();
    frmTabHabilitacoes::Regista();
    frmTabPaises::Regista();
    estado = utilizador({frmTabProfissoes::Direito, frmTabHabilitacoes::Direito, frmTabPaises::Direito});
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
    RecordWindowTools::atual() = RecordWindowTools::padrao();
    impressao.AppEmpresa = QStringLiteral("Padaria Central, Lda.");
    impressao.Ano = QStringLiteral("2026");
    ContextoImpressao::definir(&impressao);
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro(nullptr);
    TabelaFluxo::TearDown();
  }
  void exec(const char *sql, const QVariantList &v = {}) { exec(QString::fromUtf8(sql), v); }
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(ligacao->exec(sql, v)) << ligacao->lastError().toStdString();
  }
  QVariant valor(const QString &sql, const QVariantList &v = {}) { return ligacao->scalar(sql, v); }
  int contagem(const char *t) { return valor(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)).toInt(); }
  // An employee of the situation "Activo" holding `id` in `coluna`.
  void funcionario(const char *nome, const char *coluna, const QVariant &id) {
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus, %1) VALUES ('7', ?, "
                        "(SELECT IdStatus FROM Status), ?)")
             .arg(QLatin1String(coluna)),
         {QString::fromUtf8(nome), id});
  }

  QLineEdit *designacao() { return controlo<QLineEdit>("EcrTxt_0"); }
  std::vector<std::string> lista(const char *coluna) { return TabelaFluxo::coluna(tabela->Grelha(), coluna); }
  // A new record under that code with its designation, not yet saved.
  void novo(const QString &codigo, const QString &nome) {
    carrega("NOVO");
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    QTest::keyClicks(designacao(), nome);
  }
  void escolhe(const char *nome, const QString &texto) {
    auto *l = controlo<QComboBox>(nome);
    const int i = l->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    l->setCurrentIndex(i);
    QApplication::processEvents();
  }
  // The employees' tab shown: its grid, read as it shows.
  LayoutGrid *funcionarios() {
    auto *pastas = controlo<QTabWidget>("EcrTab");
    EXPECT_EQ(pastas->count(), 2);
    EXPECT_EQ(pastas->tabText(0), QStringLiteral("Ge&ral"));
    EXPECT_EQ(pastas->tabText(1), QStringLiteral("Funcionários"));
    pastas->setCurrentIndex(1);
    QApplication::processEvents();
    LayoutGrid *g = controlo<LayoutGrid>("GridEX1");
    pastas->setCurrentIndex(0);
    QApplication::processEvents();
    return g;
  }
  // Refused while in use, nothing asked; then, once `liberta` ran, deleted after the question.
  void eliminaQuandoLivre(const QString &codigo, const char *tabelaBD, const char *liberta) {
    ScriptedDialogs dialogos;
    mostra(codigo);
    const int antes = contagem(tabelaBD);
    dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), tabela->Config().titulo, 1);
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(tabelaBD), antes);
    exec(liberta);
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(tabelaBD), antes - 1);
  }
};

TEST_P(ProfissoesFluxo, AClerkKeepsTheProfessionsFromTheMenu) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Profissoes (CodProfissao, GrupoProfissao, DescProfissao, AnoActProfissao) VALUES "
       "('7512.1', 'Padeiro', 'Padeiro e confeiteiro', 2006)");
  const QVariant padeiro = valor(QStringLiteral("SELECT IdProfissao FROM Profissoes"));
  funcionario("Rui Costa", "IdProfissao", padeiro);
  abreDoMenu("mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)");
  abertaNoTamanho(9210, 6765);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Classificação Nacional de Profissões"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista das Profissões"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Ficha da Profissão"));
  // The list: code and designation; the in-use mark only offered.
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *grelha = tabela->Grelha();
  EXPECT_EQ(grelha->column(QStringLiteral("CodProfissao")).caption, QStringLiteral("Código"));
  EXPECT_EQ(grelha->column(QStringLiteral("GrupoProfissao")).width, 5150);
  EXPECT_FALSE(grelha->column(QStringLiteral("EstaUso")).visible);
  EXPECT_EQ(lista("EstaUso"), std::vector<std::string>{"1"});

  // Created: 11 characters of code at most; no year of update shows "0000".
  novo(QStringLiteral("2142.10XXXXX"), QStringLiteral("Engenheiro civil"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("2142.10XXXX"));
  auto *ano = controlo<QSpinBox>("EcrValor_1");
  EXPECT_EQ(ano->text(), QStringLiteral("0000"));
  auto *descricao = controlo<QPlainTextEdit>("EcrTxt_2");
  escreveCaixa(descricao, QStringLiteral("Engenheiro civil de estruturas"));
  descricao->setFocus();
  QTest::keyClick(descricao, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), descricao) << "Enter moves on and types nothing";
  EXPECT_EQ(descricao->toPlainText(), QStringLiteral("Engenheiro civil de estruturas"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QString sel = QStringLiteral("SELECT %1 FROM Profissoes WHERE CodProfissao = '2142.10XXXX'");
  EXPECT_EQ(valor(sel.arg(QStringLiteral("DescProfissao"))).toString(),
            QStringLiteral("Engenheiro civil de estruturas"));
  EXPECT_EQ(valor(sel.arg(QStringLiteral("AnoActProfissao"))).toInt(), 0);
  EXPECT_EQ(valor(sel.arg(QStringLiteral("ControloUser"))).toString(), QStringLiteral("RUI"));

  // Found by its code, with its year and its employee; changed.
  mostra(QStringLiteral("7512.1"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Padeiro"));
  EXPECT_EQ(ano->text(), QStringLiteral("2006"));
  LayoutGrid *empregados = funcionarios();
  ASSERT_EQ(empregados->rowCount(), 1);
  EXPECT_EQ(empregados->text(0, QStringLiteral("NomePessoa")), QStringLiteral("Rui Costa"));
  escreveCaixa(designacao(), QStringLiteral("Padeiro de forno"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor(QStringLiteral("SELECT GrupoProfissao FROM Profissoes WHERE IdProfissao = ?"), {padeiro}).toString(),
            QStringLiteral("Padeiro de forno"));

  // Listed and previewed.
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(lista("CodProfissao"), (std::vector<std::string>{"2142.10XXXX", "7512.1"}));
  EXPECT_EQ(lista("EstaUso"), (std::vector<std::string>{"0", "1"}));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia();
  for (const char *s : {"Código", "2142.10XXXX", "Engenheiro civil", "Padeiro de forno"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // In use by the employee, then by an old slip alone: refused; free: deleted.
  exec("INSERT INTO Recibos (IdRecibo, IdPessoa, IdProfissao) VALUES (1, 1, ?)", {padeiro});
  exec("UPDATE Funcionario SET IdProfissao = 0");
  eliminaQuandoLivre(QStringLiteral("7512.1"), "Profissoes", "DELETE FROM Recibos");
  EXPECT_EQ(contagem("Funcionario"), 1);
}

// The list's side bar converts the table from CNP 94 to CNP 2010 from the
// lists of the program folder: nothing without the clerk's yes, a damaged
// list refused with its line and the table as it was, then the employee and
// his slip moved to the new profession, the user's own and a CNP 94 one of no
// equivalent kept, and a second run told it was done. The new rows are stamped with the session clock's day.
TEST_P(ProfissoesFluxo, AClerkConvertsTheProfessionsFromCnp94ToCnp2010) {
  sessao.relogio = &testdb::relogio();
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  sessao.PastaInstalacao = pasta.path();
  const auto escreve = [&](const char *nome, const char *texto) {
    QFile f(pasta.filePath(QLatin1String(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
  };
  escreve("Z_CNP2010.csv", "Codigo;Descricao\n1111.0;Directores executivos\n2222.1;Especialistas\n");
  escreve("Z_EQ_94_2010.csv", "Codigo;Descricao\n1.1.1.0.05;1111.0\n1.1.1.0.05;2222.1;x\n");
  exec("INSERT INTO Profissoes (CodProfissao, GrupoProfissao) VALUES ('1.1.1.0.05', 'Director'), ('MINHA', "
       "'Padeiro'), ('9.9.9.9.99', 'Sem equivalente')");
  const QVariant antiga = valor(QStringLiteral("SELECT IdProfissao FROM Profissoes WHERE CodProfissao = '1.1.1.0.05'"));
  funcionario("Rui Costa", "IdProfissao", antiga);
  exec("INSERT INTO Recibos (IdRecibo, IdPessoa, IdProfissao) VALUES (1, 1, ?)", {antiga});
  abreDoMenu("mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)");
  auto *converte = tabela->Barra()->findChild<QAbstractButton *>(
      ButtonBar::itemButtonName(QStringLiteral("LISTA"), QStringLiteral("TOOLS")));
  ASSERT_NE(converte, nullptr);
  EXPECT_EQ(converte->text().replace(QLatin1Char('\n'), QLatin1Char(' ')), QStringLiteral("Passar CNP 94 > CNP 2010"));
  const auto codigos = [&] {
    std::vector<std::string> r;
    QSqlQuery q = ligacao->query(QStringLiteral("SELECT CodProfissao FROM Profissoes ORDER BY CodProfissao"));
    while (q.next())
      r.push_back(q.value(0).toString().toStdString());
    return r;
  };
  const std::vector<std::string> antes{"1.1.1.0.05", "9.9.9.9.99", "MINHA"};

  ScriptedDialogs dialogos;
  dialogos.answer(false, QStringLiteral("Confirma a operação de conversão CNP 94 -> CNP 2010?"));
  converte->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(codigos(), antes);

  // No reference list in the program folder: the conversion's error, naming what is missing; nothing written.
  for (const char *nome : {"Z_CNP2010.csv", "Z_EQ_94_2010.csv"})
    ASSERT_TRUE(QFile::rename(pasta.filePath(QLatin1String(nome)), pasta.filePath(QLatin1String(nome)) + ".bak"));
  dialogos.answer(true, QStringLiteral("Confirma a operação"));
  dialogos.answerError(false, QStringLiteral("CONVERTER CNP"));
  converte->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.errors().isEmpty());
  EXPECT_TRUE(dialogos.errors().last().errorDescription.contains(QStringLiteral("BDQP2010.mdb")))
      << dialogos.errors().last().errorDescription.toStdString();
  EXPECT_EQ(codigos(), antes);
  for (const char *nome : {"Z_CNP2010.csv", "Z_EQ_94_2010.csv"})
    ASSERT_TRUE(QFile::rename(pasta.filePath(QLatin1String(nome)) + ".bak", pasta.filePath(QLatin1String(nome))));

  dialogos.answer(true, QStringLiteral("Confirma a operação"));
  dialogos.acknowledge(QStringLiteral("Z_EQ_94_2010.csv: Linha 3: tem 3 campo(s)"));
  converte->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("FALHAS NA CONVERSÃO"));
  EXPECT_EQ(codigos(), antes);

  escreve("Z_EQ_94_2010.csv", "Codigo;Descricao\n1.1.1.0.05;1111.0\n1.1.1.0.05;2222.1\n");
  dialogos.answer(true, QStringLiteral("Confirma a operação"));
  // The outcome in the program's words alone, under the maker's title.
  dialogos.acknowledgeExactly(QStringLiteral("Operação concluída com sucesso"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  converte->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(codigos(), (std::vector<std::string>{"1111.0", "2222.1", "9.9.9.9.99", "MINHA"}));
  const QVariant nova = valor(QStringLiteral("SELECT IdProfissao FROM Profissoes WHERE CodProfissao = '1111.0'"));
  EXPECT_EQ(valor(QStringLiteral("SELECT IdProfissao FROM Funcionario")), nova);
  EXPECT_EQ(valor(QStringLiteral("SELECT IdProfissao FROM Recibos")), nova);
  for (const char *coluna : {"ControloData", "Registo"})
    EXPECT_EQ(
        valor(QStringLiteral("SELECT %1 FROM Profissoes WHERE CodProfissao = '1111.0'").arg(QLatin1String(coluna)))
            .toDate(),
        testdb::relogio().hoje())
        << coluna;
  // The list read again.
  EXPECT_EQ(lista("CodProfissao"), (std::vector<std::string>{"1111.0", "2222.1", "9.9.9.9.99", "MINHA"}));
  EXPECT_EQ(lista("EstaUso"), (std::vector<std::string>{"1", "0", "0", "0"}));

  // The kept CNP 94 code leaves the converted table done: told, nothing asked or rewritten.
  exec("UPDATE Profissoes SET GrupoProfissao = 'Directores (editado)' WHERE CodProfissao = '1111.0'");
  dialogos.acknowledge(QStringLiteral("Processo de Conversão já realizado!"));
  converte->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(valor(QStringLiteral("SELECT GrupoProfissao FROM Profissoes WHERE CodProfissao = '1111.0'")),
            QVariant(QStringLiteral("Directores (editado)")));
}

// The window left open once the user's right to its menu entry is gone (a
// change of user, say) converts nothing: the notice alone, no question.
TEST_P(ProfissoesFluxo, NoConversionOnceTheRightIsGone) {
  exec("INSERT INTO Profissoes (CodProfissao, GrupoProfissao) VALUES ('1.1.1.0.05', 'Director')");
  abreDoMenu("mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)");
  auto *converte = tabela->Barra()->findChild<QAbstractButton *>(
      ButtonBar::itemButtonName(QStringLiteral("LISTA"), QStringLiteral("TOOLS")));
  ASSERT_NE(converte, nullptr);
  estado = utilizador({});
  ScriptedDialogs dialogos;
  dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
  converte->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT CodProfissao FROM Profissoes")).toString(), QStringLiteral("1.1.1.0.05"));
}

TEST_P(ProfissoesFluxo, AClerkKeepsTheEducationLevelsWithTheirSocialBalanceClass) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter, BSHabili, AnoActHablLiter) VALUES "
       "('41', 'Licenciatura', 8, 2006), ('12', 'Sem classe', NULL, 0), ('99', 'Classe errada', 12, 0)");
  abreDoMenu("mnuOpTabOficiais", 4, "Habilitações Académicas (Tab.14)");
  abertaNoTamanho(9210, 6765);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Habilitações Escolares"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista das Habilitações Escolares/Académicas"));
  LayoutGrid *grelha = tabela->Grelha();
  EXPECT_EQ(grelha->column(QStringLiteral("CursoHablLiter")).caption, QStringLiteral("Curso"));
  EXPECT_EQ(grelha->column(QStringLiteral("BSHabili")).caption, QStringLiteral("B.Social"));
  // The notes are no list column of the table's own: B.Social comes right after the course.
  EXPECT_EQ(grelha->columnIndex(QStringLiteral("BSHabili")), grelha->columnIndex(QStringLiteral("CursoHablLiter")) + 1);
  EXPECT_TRUE(grelha->column(QStringLiteral("DescHablLiter")).caption.isEmpty());
  const std::vector<std::string> classes = lista("BSHabili");
  ASSERT_EQ(classes.size(), 3u);
  EXPECT_EQ(classes[1], "Ensino Superior Universitário");

  // A new level starts with the class "N/D"; saved as "Ensino Secundário".
  novo(QStringLiteral("31"), QStringLiteral("12 Ano"));
  auto *classe = controlo<QComboBox>("EcrList_1");
  EXPECT_EQ(classe->currentText(), QStringLiteral("N/D"));
  escolhe("EcrList_1", QStringLiteral("Ensino Secundário"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("Curso cientifico-humanistico"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QString sel = QStringLiteral("SELECT %1 FROM HabilLiterarias WHERE CodHablLiter = '31'");
  EXPECT_EQ(valor(sel.arg(QStringLiteral("BSHabili"))).toInt(), 5);
  EXPECT_EQ(valor(sel.arg(QStringLiteral("DescHablLiter"))).toString(), QStringLiteral("Curso cientifico-humanistico"));

  // Found: its class and year; an empty class reads as "N/D".
  mostra(QStringLiteral("41"));
  EXPECT_EQ(classe->currentText(), QStringLiteral("Ensino Superior Universitário"));
  EXPECT_EQ(controlo<QSpinBox>("EcrValor_1")->text(), QStringLiteral("2006"));
  mostra(QStringLiteral("12"));
  EXPECT_EQ(classe->currentText(), QStringLiteral("N/D"));
  // A class the list does not have: no choice, and the user is told.
  dialogos.acknowledgeExactly(QStringLiteral("Valor 12 no campo BSHabili é inválido!"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  mostra(QStringLiteral("99"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().last().owner.data(), janela.get()) << "over the main window";
  // The window stores -1 for no choice; read back, it is told like any other.
  exec("UPDATE HabilLiterarias SET BSHabili = -1 WHERE CodHablLiter = '99'");
  mostra(QStringLiteral("12"));
  dialogos.acknowledgeExactly(QStringLiteral("Valor -1 no campo BSHabili é inválido!"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  mostra(QStringLiteral("99"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(classe->currentIndex(), -1);
  EXPECT_EQ(classe->currentIndex(), -1);
  // Changed.
  mostra(QStringLiteral("41"));
  escolhe("EcrList_1", QStringLiteral("Ensino Superior Politécnico"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor(QStringLiteral("SELECT BSHabili FROM HabilLiterarias WHERE CodHablLiter = '41'")).toInt(), 7);

  // Listed by the class's text, and previewed.
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(lista("CodHablLiter"), (std::vector<std::string>{"12", "31", "41", "99"}));
  EXPECT_EQ(lista("BSHabili")[1], "Ensino Secundário");
  EXPECT_EQ(lista("BSHabili")[2], "Ensino Superior Politécnico");
  carrega("PREVIEW");
  const QString papel = textoDaPrevia();
  for (const char *s : {"12 Ano", "Ensino Secundário", "Licenciatura"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // Its employee on its tab; deleted once he has another level.
  funcionario("Ana Lopes", "IdHablLiter", valor(sel.arg(QStringLiteral("IdHablLiter"))));
  mostra(QStringLiteral("31"));
  ASSERT_EQ(funcionarios()->rowCount(), 1);
  eliminaQuandoLivre(QStringLiteral("31"), "HabilLiterarias", "UPDATE Funcionario SET IdHablLiter = 0");
}

TEST_P(ProfissoesFluxo, AClerkKeepsTheCountriesOfOrigin) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Paises (CodPais, DescPais, CodQPPais, BSPais) VALUES ('000', 'Portugal', 'PT', 1), "
       "('040', 'Brasil', 'BR', 3)");
  abreDoMenu("mnuOpTabOutras", 0, "Países (Tab. 02)");
  abertaNoTamanho(9210, 6765);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Países de Origem"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista dos Países de Origem"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Ficha do País de Origem"));
  LayoutGrid *grelha = tabela->Grelha();
  EXPECT_EQ(grelha->column(QStringLiteral("CodPais")).caption, QStringLiteral("Sigla"));
  EXPECT_EQ(grelha->column(QStringLiteral("DescPais")).width, 4600);
  EXPECT_EQ(lista("BSPais"), (std::vector<std::string>{"UNIÃO EUROPEIA", "Do Brasil"}));

  // A new country: the class "N/D", "País fora da CEE" cleared.
  novo(QStringLiteral("204"), QStringLiteral("Angola"));
  auto *classe = controlo<QComboBox>("EcrList_1");
  auto *foraCEE = controlo<QCheckBox>("EcrFlag_1");
  EXPECT_EQ(classe->currentText(), QStringLiteral("N/D"));
  EXPECT_FALSE(foraCEE->isChecked());
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("AO"));
  foraCEE->setChecked(true);
  escolhe("EcrList_1", QStringLiteral("Africano-Ling.OF.Portuguesa"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QString sel = QStringLiteral("SELECT %1 FROM Paises WHERE CodPais = '204'");
  EXPECT_EQ(valor(sel.arg(QStringLiteral("CodQPPais"))).toString(), QStringLiteral("AO"));
  EXPECT_EQ(valor(sel.arg(QStringLiteral("ForaCEEPais"))).toInt(), 1);
  EXPECT_EQ(valor(sel.arg(QStringLiteral("BSPais"))).toInt(), 2);

  // Found: Brasil with its class; changed.
  mostra(QStringLiteral("040"));
  EXPECT_EQ(classe->currentText(), QStringLiteral("Do Brasil"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_2")->text(), QStringLiteral("BR"));
  foraCEE->setChecked(true);
  QApplication::processEvents();
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  EXPECT_EQ(valor(QStringLiteral("SELECT ForaCEEPais FROM Paises WHERE CodPais = '040'")).toInt(), 1);

  // Listed and previewed.
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(lista("CodPais"), (std::vector<std::string>{"000", "040", "204"}));
  EXPECT_EQ(lista("BSPais")[2], "Africano-Ling.OF.Portuguesa");
  carrega("PREVIEW");
  const QString papel = textoDaPrevia();
  for (const char *s : {"Sigla", "Angola", "Portugal", "Do Brasil"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // An employee from Angola: listed on its tab; the country stays until he has another.
  funcionario("Joana Neto", "IdPais", valor(sel.arg(QStringLiteral("IdPais"))));
  mostra(QStringLiteral("204"));
  ASSERT_EQ(funcionarios()->rowCount(), 1);
  eliminaQuandoLivre(QStringLiteral("204"), "Paises", "UPDATE Funcionario SET IdPais = 0");
}

// Each window loads its official list from the list's side bar: a text
// file read whole into the table and listed; a damaged one refused with its
// line, nothing written. Without a working date the rows are stamped with the
// session clock's day.
TEST_P(ProfissoesFluxo, EachWindowLoadsItsOfficialListFromTheSideBar) {
  sessao.DataTrabalho = QDate();
  sessao.relogio = &testdb::relogio();
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString caminho = pasta.filePath(QStringLiteral("lista.csv"));
  CV2004CommonDlg::definirDialogoFicheiro([caminho](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = caminho;
    return true;
  });
  const auto ficheiro = [&](const QByteArray &dados) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
  };
  const struct {
    const char *menu;
    int indice;
    const char *entrada, *tabela, *codigo, *nome;
  } casos[] = {
      {"mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)", "Profissoes", "CodProfissao",
       "GrupoProfissao"},
      {"mnuOpTabOficiais", 4, "Habilitações Académicas (Tab.14)", "HabilLiterarias", "CodHablLiter", "CursoHablLiter"},
      {"mnuOpTabOutras", 0, "Países (Tab. 02)", "Paises", "CodPais", "DescPais"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.tabela);
    ScriptedDialogs dialogos;
    abreDoMenu(c.menu, c.indice, c.entrada);
    const ButtonBarItem *item = tabela->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->caption, QStringLiteral("Importar Lista Oficial"));
    ficheiro("Codigo;Descricao\n100;Primeiro da lista\n200;\"Segundo; com ponto e virgula\"\n");
    dialogos.acknowledge(QStringLiteral("Lista importada: 2 código(s) novo(s), 0 actualizado(s)."));
    emit tabela->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(lista(c.codigo), (std::vector<std::string>{"100", "200"}));
    EXPECT_EQ(lista(c.nome)[1], "Segundo; com ponto e virgula");
    EXPECT_EQ(valor(QStringLiteral("SELECT ControloData FROM %1 WHERE %2 = '100'")
                        .arg(QLatin1String(c.tabela), QLatin1String(c.codigo)))
                  .toDate(),
              testdb::relogio().hoje());

    ficheiro("300;Terceiro\n100\n");
    dialogos.acknowledge(QStringLiteral("Linha 2: tem 1 campo(s)"));
    emit tabela->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(dialogos.messages().last().text.endsWith(QStringLiteral("Nada foi importado.")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.tabela))).toInt(), 2);
    tabela->window()->close();
    janela.reset();
    QApplication::processEvents();
  }
}

// Each window's list group (the professions' conversion fourth, after the
// group items) and its list's stamps of the last change, as each names them.
TEST_P(ProfissoesFluxo, EachWindowsListGroupAndStampsAreItsOwn) {
  const struct {
    const char *menu;
    int indice;
    const char *entrada;
    std::vector<std::string> itens;
    const char *utilizador;
    int larguraUtilizador;
    const char *alteracao;
    int larguraAlteracao;
    const char *registo, *alterado; // the list's stamps of a row stored "2026-03-04" and "2026-03-05"
  } casos[] = {
      {"mnuOpTabOficiais",
       3,
       "Classificação Nacional de Profissões (Tab. 16)",
       {"GRUPO", "ABRIR", "FECHAR", "TOOLS", "IMPORTAR"},
       "User",
       700,
       "Últ. Alteração",
       1100,
       "2026-03-04",
       "2026-03-05"},
      {"mnuOpTabOficiais",
       4,
       "Habilitações Académicas (Tab.14)",
       {"GRUPO", "ABRIR", "FECHAR", "IMPORTAR"},
       "User",
       700,
       "Últ. Alteração",
       1100,
       "2026-03-04",
       "2026-03-05"},
      {"mnuOpTabOutras",
       0,
       "Países (Tab. 02)",
       {"GRUPO", "ABRIR", "FECHAR", "IMPORTAR"},
       "Utilizador",
       950,
       "Última Alteração",
       1300,
       "04-03-2026",
       "05-03-2026"},
  };
  for (const char *t : {"Profissoes (CodProfissao", "HabilLiterarias (CodHablLiter", "Paises (CodPais"})
    exec(QStringLiteral("INSERT INTO %1, Registo, ControloData) VALUES ('1', '2026-03-04', '2026-03-05')")
             .arg(QLatin1String(t)));
  for (const auto &c : casos) {
    SCOPED_TRACE(c.entrada);
    abreDoMenu(c.menu, c.indice, c.entrada);
    EXPECT_EQ(itensDoGrupo("LISTA"), c.itens);
    EXPECT_EQ(lista("Registo"), std::vector<std::string>{c.registo});
    EXPECT_EQ(lista("ControloData"), std::vector<std::string>{c.alterado});
    const GridColumn u = tabela->Grelha()->column(QStringLiteral("ControloUser"));
    const GridColumn a = tabela->Grelha()->column(QStringLiteral("ControloData"));
    EXPECT_EQ(u.caption, QString::fromUtf8(c.utilizador));
    EXPECT_EQ(u.width, c.larguraUtilizador);
    EXPECT_EQ(a.caption, QString::fromUtf8(c.alteracao));
    EXPECT_EQ(a.width, c.larguraAlteracao);
    EXPECT_EQ(tabela->Tecla(QStringLiteral("MOVETOP"))->toolTip(), QStringLiteral("Primeiro"));
    tabela->window()->close();
    janela.reset();
    QApplication::processEvents();
  }
}

// A supervisor's code change with the code box emptied and a designation typed: GRAVAR on the bar is refused
// in each window, the focus back in the code box, and the stored record keeps its code.
TEST_P(ProfissoesFluxo, ASaveWithTheCodeBoxEmptyIsRefusedAndWritesNothing) {
  const struct {
    const char *menu;
    int indice;
    const char *entrada, *tabelaBd, *codigo;
  } casos[] = {{"mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)", "Profissoes", "CodProfissao"},
               {"mnuOpTabOficiais", 4, "Habilitações Académicas (Tab.14)", "HabilLiterarias", "CodHablLiter"},
               {"mnuOpTabOutras", 0, "Países (Tab. 02)", "Paises", "CodPais"}};
  estado.Supervisor = true;
  for (const auto &c : casos) {
    SCOPED_TRACE(c.entrada);
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('7')").arg(QLatin1String(c.tabelaBd), QLatin1String(c.codigo)));
    ScriptedDialogs dialogos;
    abreDoMenu(c.menu, c.indice, c.entrada);
    mostra(QStringLiteral("7"));
    QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
    ASSERT_TRUE(tabela->MudarCodigo());
    tabela->Codigo()->clear();
    escreveCaixa(designacao(), QStringLiteral("Sem codigo"));
    dialogos.acknowledge(QStringLiteral("O código não pode ficar vazio."));
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
    const QString conta = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'");
    EXPECT_EQ(valor(conta.arg(QLatin1String(c.tabelaBd), QLatin1String(c.codigo), QStringLiteral("7"))).toInt(), 1);
    EXPECT_EQ(valor(conta.arg(QLatin1String(c.tabelaBd), QLatin1String(c.codigo), QString())).toInt(), 0);
    dialogos.clear();
    carrega("ANULAR");
    tabela->window()->close();
    janela.reset();
    QApplication::processEvents();
  }
}

// Without a saved view the list comes up sorted by code, ungrouped, the key
// and the code fixed, printed under the window's title, its views combo off.
// On the card the move keys walk the list while the main tab shows, and the
// employees while theirs shows, the card keeping its record.
TEST_P(ProfissoesFluxo, TheListOpensByCodeAndTheMoveKeysWalkTheTabInView) {
  exec("INSERT INTO Profissoes (CodProfissao, GrupoProfissao) VALUES ('9', 'Nove'), ('1', 'Um'), ('5', 'Cinco')");
  const QVariant um = valor(QStringLiteral("SELECT IdProfissao FROM Profissoes WHERE CodProfissao = '1'"));
  funcionario("Ana Lopes", "IdProfissao", um);
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus, IdProfissao) VALUES ('8', 'Rui Costa', "
       "(SELECT IdStatus FROM Status), ?), ('9', 'Sem Profissao', (SELECT IdStatus FROM Status), 0)",
       {um});
  abreDoMenu("mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)");
  EXPECT_EQ(lista("CodProfissao"), (std::vector<std::string>{"1", "5", "9"}));
  apresentacaoInicial("IdProfissao", "CodProfissao", QStringLiteral("Classificação Nacional de Profissões"));
  EXPECT_TRUE(tabela->Grelha()->column(QStringLiteral("Registo")).visible);

  carrega("FICHA");
  ASSERT_EQ(tabela->Codigo()->text(), QStringLiteral("1"));
  tabela->Pesquisa()->setEditText(QStringLiteral("Ci"));
  QTest::keyClick(designacao(), Qt::Key_PageDown);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("5"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Cinco"));
  EXPECT_EQ(tabela->Pesquisa()->currentText(), QStringLiteral("Ci")) << "a move leaves the search box as it was";
  tabela->Pesquisa()->setEditText(QString());
  QTest::keyClick(designacao(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("9"));
  QTest::keyClick(designacao(), Qt::Key_Home, Qt::ControlModifier);
  ASSERT_EQ(tabela->Codigo()->text(), QStringLiteral("1"));

  auto *pastas = controlo<QTabWidget>("EcrTab");
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  LayoutGrid *empregados = controlo<LayoutGrid>("GridEX1");
  ASSERT_EQ(empregados->rowCount(), 2);
  empregados->setCurrentRow(0);
  QTest::keyClick(empregados->tableView(), Qt::Key_PageDown);
  EXPECT_EQ(empregados->currentRow(), 1);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("1"));
  EXPECT_EQ(tabela->Modo(), 3);
  // Under the rows, the navigator names the current one and their count.
  ASSERT_NE(empregados->recordNavigator(), nullptr);
  EXPECT_EQ(empregados->recordNavigator()->text(), QStringLiteral("Linha: 2 de 2"));

  // A new profession lists nobody, not even the employee who has none.
  pastas->setCurrentIndex(0);
  novo(QStringLiteral("7"), QStringLiteral("Sete"));
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(empregados->rowCount(), 0);
  EXPECT_EQ(empregados->recordNavigator()->text(), QStringLiteral("Linha: 0 de 0"));
}

// "Guardar Vista" keeps each grid's views under its own form: the list's
// on the list face, the employees' on the card with their tab in front.
// "Ajuda" opens the program's help at its first topic.
TEST_P(ProfissoesFluxo, EachGridsViewsAreKeptUnderItsOwnForm) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Profissoes (CodProfissao, GrupoProfissao) VALUES ('1', 'Um')");
  exec("INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter) VALUES ('1', 'Um')");
  exec("INSERT INTO Paises (CodPais, DescPais) VALUES ('1', 'Um')");
  QStringList geridas;
  RecordWindowTools::atual().vistas = [&](LayoutGrid &g, int form, QComboBox &, DbConnection &, QWidget *) {
    geridas << g.objectName() + QLatin1Char(' ') + QString::number(form);
  };
  const struct {
    const char *menu;
    int indice;
    const char *entrada;
    int lista, funcionarios;
  } casos[] = {{"mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)", 9300, 9301},
               {"mnuOpTabOficiais", 4, "Habilitações Académicas (Tab.14)", 9200, 9201},
               {"mnuOpTabOutras", 0, "Países (Tab. 02)", 1212, 1213}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.entrada);
    geridas.clear();
    abreDoMenu(c.menu, c.indice, c.entrada);
    carrega("LAYOUT");
    mostra(QStringLiteral("1"));
    EXPECT_FALSE(tabela->Tecla(QStringLiteral("LAYOUT"))->isEnabled()) << "the main tab has no list";
    controlo<QTabWidget>("EcrTab")->setCurrentIndex(1);
    QApplication::processEvents();
    carrega("LAYOUT");
    EXPECT_EQ(geridas, (QStringList{QStringLiteral("GridDados %1").arg(c.lista),
                                    QStringLiteral("GridEX1 %1").arg(c.funcionarios)}));
    carrega("HELP");
    ASSERT_FALSE(dialogos.helps().isEmpty());
    EXPECT_EQ(dialogos.helps().last().helpId, 0);
    tabela->window()->close();
    janela.reset();
    QApplication::processEvents();
  }
}

// A year database that cannot be reached when the window opens: the opening
// fails with its reason and no window shows.
TEST_P(ProfissoesFluxo, AYearDatabaseOutOfReachIsToldWhenTheWindowOpens) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  m.AjustaMenus(false);
  sessao.LigacaoAno = QStringLiteral("Provider=Nenhum;DATABASE=inexistente");
  dialogos.answerError(false, QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ"));
  m.item(QStringLiteral("mnuOpTabOficiais"), 3)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty());
  EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
}

// The card's keys in the three windows: the employees' views box on with
// their tab; Escape with nothing pending is left to the box that has the
// focus, and in the employees' list hands the focus
// to "&Fechar"; a supervisor's new code is refused when any row has it, the
// record's own included; Delete on the list does nothing while the card last
// left "&Eliminar" off, and asks once it is on.
TEST_P(ProfissoesFluxo, EscapeTheSupervisorsNewCodeAndDeleteOnTheList) {
  exec("INSERT INTO Profissoes (CodProfissao, GrupoProfissao) VALUES ('7512.1', 'Padeiro')");
  exec("INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter) VALUES ('01', 'Primária')");
  exec("INSERT INTO Paises (CodPais, DescPais) VALUES ('PT', 'Portugal')");
  {
    // A clerk who is no supervisor is told over the main window; the card stays as it was.
    ScriptedDialogs dialogos;
    abreDoMenu("mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)");
    mostra(QStringLiteral("7512.1"));
    dialogos.acknowledgeExactly(QStringLiteral("Operação reservada para supervisores."),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
    QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.messages().size(), 1);
    EXPECT_EQ(dialogos.messages().at(0).owner.data(), janela.get());
    EXPECT_EQ(tabela->Modo(), 3);
    tabela->window()->close();
    janela.reset();
    QApplication::processEvents();
  }
  estado.Supervisor = true;
  const struct {
    const char *menu;
    int entrada;
    const char *legenda, *codigo, *tabelaBd;
  } janelas[] = {{"mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)", "7512.1", "Profissoes"},
                 {"mnuOpTabOficiais", 4, "Habilitações Académicas (Tab.14)", "01", "HabilLiterarias"},
                 {"mnuOpTabOutras", 0, "Países (Tab. 02)", "PT", "Paises"}};
  for (const auto &j : janelas) {
    SCOPED_TRACE(j.tabelaBd);
    ScriptedDialogs dialogos;
    abreDoMenu(j.menu, j.entrada, j.legenda);
    mostra(QString::fromUtf8(j.codigo));
    designacao()->setFocus();
    QApplication::processEvents();
    QTest::keyClick(designacao(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), designacao()) << "nothing pending: the key goes on";
    auto *pastas = controlo<QTabWidget>("EcrTab");
    auto *vistas = controlo<QComboBox>("cbViewsLST");
    pastas->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(vistas->isVisible() && vistas->isEnabled()) << "the employees' tab: its views box on, no view saved";
    pastas->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_TRUE(vistas->isVisible() && vistas->isEnabled()) << "off the tab it stays as it was";
    pastas->setCurrentIndex(1);
    QApplication::processEvents();
    QTreeView *linhas = controlo<LayoutGrid>("GridEX1")->tableView();
    linhas->setFocus();
    QApplication::processEvents();
    QTest::keyClick(linhas, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(4)) << "the employees' list hands over to \"&Fechar\"";
    pastas->setCurrentIndex(0);
    QApplication::processEvents();

    codigoProprioEDeletePeloBotao(dialogos, j.tabelaBd);
    tabela->window()->close();
    janela.reset();
    QApplication::processEvents();
  }
}

// Escape over a typed code runs the card's rule as the key goes down and again as its character arrives: the
// first run reads the card for the code (a stored record: nothing is then pending and the key goes on, the focus
// staying in the code box); for a code no record has, the second finds the new card and puts the focus on
// "&Anular" ("&Gravar" is off).
TEST_P(ProfissoesFluxo, EscapeOverATypedCodeReadsItAndThenMovesOnFromTheCardAsRead) {
  exec("INSERT INTO Profissoes (CodProfissao, GrupoProfissao) VALUES ('7512.1', 'Padeiro')");
  exec("INSERT INTO Profissoes (CodProfissao, GrupoProfissao) VALUES ('7512.2', 'Pasteleiro')");
  exec("INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter) VALUES ('01', 'Primária')");
  exec("INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter) VALUES ('02', 'Secundária')");
  exec("INSERT INTO Paises (CodPais, DescPais) VALUES ('PT', 'Portugal')");
  exec("INSERT INTO Paises (CodPais, DescPais) VALUES ('ES', 'Espanha')");
  const struct {
    const char *menu;
    int entrada;
    const char *legenda, *codigo, *outro, *nome;
  } janelas[] = {
      {"mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)", "7512.1", "7512.2", "Pasteleiro"},
      {"mnuOpTabOficiais", 4, "Habilitações Académicas (Tab.14)", "01", "02", "Secundária"},
      {"mnuOpTabOutras", 0, "Países (Tab. 02)", "PT", "ES", "Espanha"}};
  for (const auto &j : janelas) {
    SCOPED_TRACE(j.legenda);
    ScriptedDialogs dialogos;
    abreDoMenu(j.menu, j.entrada, j.legenda);
    mostra(QString::fromUtf8(j.codigo));
    EXPECT_EQ(escapeSobreCodigo(QString::fromUtf8(j.outro)), "EcrCodigo");
    EXPECT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(designacao()->text(), QString::fromUtf8(j.nome));
    EXPECT_EQ(escapeSobreCodigo(QStringLiteral("ZZ")), "botao_1");
    EXPECT_EQ(tabela->Modo(), 4);
    EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("ZZ"));
    EXPECT_EQ(dialogos.pending(), 0);
    tabela->window()->close();
    janela.reset();
    QApplication::processEvents();
  }
}

// Extra fields given to the professions whose write fails (the companion
// table refuses an empty second field): the stop under the extra fields' own
// caption over the main window, and the profession saved without them.
TEST_P(ProfissoesFluxo, AFailedWriteOfTheExtraFieldsIsToldAndTheRecordIsSaved) {
  CustomSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran")), &erro))
      << erro.toStdString();
  exec(TabelaCamposQueFalham(QStringLiteral("Profissoes"), QStringLiteral("IdProfissao")));
  const Cls06EFObjCampo d =
      EcraCamposQueFalham(QStringLiteral("Outros Campos"), QStringLiteral("Profissoes"), QStringLiteral("IdProfissao"));
  exec("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, ObjEcran) VALUES (9390, 1, 1, "
       "'Profissoes', ?)",
       {d.Guarda()});
  RegistaJanela(frmTabProfissoes::Classe, [] {
    RecordWindowConfig c = frmTabProfissoes::Configuracao();
    c.ecraCamposExtra = 9390;
    return c;
  });
  exec("INSERT INTO Profissoes (CodProfissao, GrupoProfissao) VALUES ('7512.1', 'Padeiro')");
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)");
  mostra(QStringLiteral("7512.1"));
  escreveCaixa(designacao(), QStringLiteral("Padeiro de forno"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("uEcrTxt_1"), QStringLiteral("Nota"));
  saiCaixa();
  dialogos.acknowledge(QStringLiteral("FALHA AO GRAVAR CAMPOS EXTRA:"));
  carrega("GRAVAR");
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 1) << "the save tells nothing of its own";
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Controlo de Campos Extras."));
  EXPECT_EQ(dialogos.messages().at(0).kind, 4);
  EXPECT_EQ(dialogos.messages().at(0).owner.data(), janela.get()) << "told over the main window";
  EXPECT_EQ(valor(QStringLiteral("SELECT GrupoProfissao FROM Profissoes")).toString(),
            QStringLiteral("Padeiro de forno"));
  EXPECT_EQ(contagem("u_Profissoes"), 0);
  EXPECT_EQ(tabela->Modo(), 3);
}

TEST_P(ProfissoesFluxo, WithoutTheirRightsNoEntryOpens) {
  ScriptedDialogs dialogos;
  // The rights of the submenus "Tabelas Oficiais" (37) and "Outras" (41), none of the windows'.
  estado = utilizador({37, 41});
  frmMain &m = cria();
  m.AjustaMenus(false);
  const struct {
    const char *menu;
    int indice;
  } entradas[] = {{"mnuOpTabOficiais", 3}, {"mnuOpTabOficiais", 4}, {"mnuOpTabOutras", 0}};
  for (const auto &e : entradas) {
    QAction *entrada = m.item(QString::fromLatin1(e.menu), e.indice);
    ASSERT_NE(entrada, nullptr);
    EXPECT_FALSE(entrada->isVisible()) << e.menu << e.indice;
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    entrada->trigger();
    EXPECT_EQ(dialogos.pending(), 0) << e.menu << e.indice;
  }
  EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
}

// Eliminar on the card a delete left blank goes on as the delete of the key 0, in the professions', the
// education levels' and the countries' windows: refused while an employee holds that key, else asked and the
// row stored under it deleted.
TEST_P(ProfissoesFluxo, EliminarOnABlankCardDeletesTheKey0) {
  for (const auto &j : kJanelas) {
    SCOPED_TRACE(j.legenda);
    eliminarNaFichaLimpaEliminaAChave0(
        j.tabelaBd, j.id, j.codigo, j.nome,
        QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, %1) VALUES ('9', 'Rita', 0)")
            .arg(QLatin1String(j.id)),
        "Funcionario", [this, &j] { abreDoMenu(j.menu, j.entrada, j.legenda); });
  }
}

// Each activation of a professions, education levels or countries window
// makes the program's help file the current one again, whichever help file
// another window (the charts manager's general help) made current meanwhile.
TEST_P(ProfissoesFluxo, EachActivationMakesTheProgramsHelpCurrent) {
  sessao.AjudaAplicacao = QStringLiteral("programa.chm");
  for (const auto &j : kJanelas) {
    SCOPED_TRACE(j.legenda);
    DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
    abreDoMenu(j.menu, j.entrada, j.legenda);
    auto *sub = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm")) << "opened";
    // Another of the three in front, then a window that makes the general help current.
    const auto &outra = &j == &kJanelas[0] ? kJanelas[1] : kJanelas[0];
    QAction *entrada = janela->item(QString::fromLatin1(outra.menu), outra.entrada);
    ASSERT_NE(entrada, nullptr);
    entrada->trigger();
    QApplication::processEvents();
    ASSERT_NE(sub->mdiArea()->activeSubWindow(), sub);
    DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
    sub->mdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
    EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm")) << "activated again";
  }
}

// A code found on the card that the list does not hold (stored at another
// workstation after the list was read) puts the list on its first row, in
// each of the three windows; a code the list holds puts it on that row.
TEST_P(ProfissoesFluxo, ACodeTheListDoesNotHoldPutsTheListOnItsFirstRow) {
  for (const auto &j : kJanelas) {
    SCOPED_TRACE(j.legenda);
    const QString insere = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ")
                               .arg(QLatin1String(j.tabelaBd), QLatin1String(j.codigo), QLatin1String(j.nome));
    exec(insere + QStringLiteral("('1', 'Um'), ('5', 'Cinco')"));
    abreDoMenu(j.menu, j.entrada, j.legenda);
    mostra(QStringLiteral("5"));
    EXPECT_EQ(tabela->Grelha()->currentRow(), 1);
    exec(insere + QStringLiteral("('9', 'Nove')"));
    mostra(QStringLiteral("9"));
    EXPECT_EQ(designacao()->text(), QStringLiteral("Nove"));
    EXPECT_EQ(lista(j.codigo).size(), 2u);
    EXPECT_EQ(tabela->Grelha()->currentRow(), 0);
  }
}

// A look-up the database cannot answer is told; the card keeps the record it
// showed and the typed code is a new record: a save adds it and leaves the
// record shown before as it was.
TEST_P(ProfissoesFluxo, ALookUpThatFailsIsToldAndTheTypedCodeIsANewRecord) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Paises (CodPais, DescPais) VALUES ('040', 'Austria')");
  abreDoMenu("mnuOpTabOutras", 0, "Países (Tab. 02)");
  mostra(QStringLiteral("040"));
  exec("ALTER TABLE Paises RENAME TO PaisesFora");
  dialogos.answerError(false, QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO"));
  escreveCaixa(tabela->Codigo(), QStringLiteral("076"));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(designacao()->text(), QStringLiteral("Austria"));
  EXPECT_EQ(tabela->Modo(), 6);
  exec("ALTER TABLE PaisesFora RENAME TO Paises");
  escreveCaixa(designacao(), QStringLiteral("Brasil"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  const QString sel = QStringLiteral("SELECT DescPais FROM Paises WHERE CodPais = ?");
  EXPECT_EQ(valor(sel, {QStringLiteral("076")}).toString(), QStringLiteral("Brasil"));
  EXPECT_EQ(valor(sel, {QStringLiteral("040")}).toString(), QStringLiteral("Austria"));
  EXPECT_EQ(contagem("Paises"), 2);
}

QV_INSTANTIATE_DB_TEST(ProfissoesFluxo);

} // namespace
