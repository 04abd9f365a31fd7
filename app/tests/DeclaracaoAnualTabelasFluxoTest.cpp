// The annual declaration windows bring a year's declaration tables up to the columns of the later file versions as
// they open, on both engines, opened from their menu entries as the supervisor opens them: over the tables as the
// year's update first makes them (a declaration of 2002 in them), over tables that refuse a group of columns, and
// over a year without the tables.
#include "DeclaracaoAnualFluxo.h"

#include "app/Aplicacao.h"
#include "core/ActualizacoesJanela.h"

#include <QScopeGuard>

namespace mainteste {

namespace {

using V = DeclaracaoAnual::Versao;

const QString kFalha = QStringLiteral("FALHA AO ACTUALIZAR TABELAS");
const QString kFalha2007 = QStringLiteral("FALHA AO ACTUALIZAR TABELAS - 2007 ");

class DeclaracaoAnualTabelas : public DeclaracaoAnualFluxo {
protected:
  // The window updates the start installs, as the program has them, but for those of the other windows; taken out
  // again at the end.
  void SetUp() override {
    DeclaracaoAnualFluxo::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Aplicacao::instalaActualizacoesJanela();
    for (auto q : {ActualizacoesJanela::Qual::ServicosWebSS, ActualizacoesJanela::Qual::TabelasDMR,
                   ActualizacoesJanela::Qual::Rendimentos2013, ActualizacoesJanela::Qual::DocIdPessoa})
      ActualizacoesJanela::Instala(q, nullptr);
  }
  void TearDown() override {
    for (auto q : {ActualizacoesJanela::Qual::ServicosWebSS, ActualizacoesJanela::Qual::TabelasDMR,
                   ActualizacoesJanela::Qual::Rendimentos2013, ActualizacoesJanela::Qual::DocIdPessoa,
                   ActualizacoesJanela::Qual::TabelasDeclaracaoAnual})
      ActualizacoesJanela::Instala(q, nullptr);
    DeclaracaoAnualFluxo::TearDown();
  }
  // The three tables as the year's update makes them, without the later versions' columns (but for those of
  // `tambem`, already there), with a declaration of 2002 and its holder's line in them.
  void tabelasAntigas(const QStringList &tambem = {}) {
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"}) {
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DROP TABLE ") + QLatin1String(t)));
      TableDef antiga = *ano.table(QLatin1String(t));
      const QStringList posteriores = AnualSchema::ColunasPosteriores(antiga.name);
      antiga.columns.removeIf(
          [&](const ColumnDef &c) { return posteriores.contains(c.name) && !tambem.contains(c.name); });
      for (const QString &sql : SchemaCatalogue::createStatements(antiga, ligacao->dialect()))
        ASSERT_TRUE(ligacao->exec(sql)) << ligacao->lastError().toStdString();
    }
    exec("INSERT INTO DAnual (CodDA, DescDA, AnoDA, DtIniDA, DtFimDA) VALUES ('AJ-2002', 'Anexo J de 2002', 2002, "
         "'2002-01-01', '2002-12-31')");
    id = ligacao->scalar(QStringLiteral("SELECT IdDA FROM DAnual")).toInt();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO DAAnexoJ (IdDA, J01AJ) VALUES (?, 640.5)"), {id}));
    ASSERT_TRUE(
        ligacao->exec(QStringLiteral("INSERT INTO DAAnexoJDT (IdDA, LinAJDT, NIFAJDT, RetidoAJDT, TipoAJDT, "
                                     "RecebidoAJDT, ManualAJDT) VALUES (?, 1, '210000007', 640.5, 'A', 8000, 1)"),
                      {id}));
  }
  bool tem(const QString &t, const QString &c) { return ligacao->columnExists(t, c); }
  // The later columns of both tables that the year has.
  QStringList posterioresPresentes() {
    QStringList r;
    for (const char *t : {"DAnual", "DAAnexoJDT"})
      for (const QString &c : AnualSchema::ColunasPosteriores(QLatin1String(t)))
        if (tem(QLatin1String(t), c))
          r << c;
    return r;
  }
  QStringList textosDosErros() const {
    QStringList r;
    for (const ScriptedDialogs::Shown &s : dialogos.errors())
      r << s.text;
    return r;
  }
  int id = 0;
};

// Over the oldest tables, each version's window, from its menu entry, adds as it opens the groups of the versions up
// to its own, without a word (10 all four, 09 three, 08 two, 06 the first, 04 none): the rows already there hold null
// in each, and so does a line stored afterwards without them (they take no default); the next opening finds them
// and adds nothing.
TEST_P(DeclaracaoAnualTabelas, EachVersionsWindowGivesTheOldestTablesTheLaterColumnsAsItOpens) {
  const QStringList todas = AnualSchema::ColunasPosteriores(QStringLiteral("DAnual")) +
                            AnualSchema::ColunasPosteriores(QStringLiteral("DAAnexoJDT"));
  ASSERT_EQ(todas.size(), 10);
  const auto dosGrupos = [&](int n) {
    QStringList dos;
    for (const AnualSchema::GrupoColunas &g : AnualSchema::GruposPosteriores().mid(0, n))
      for (const auto &[t, c] : g.colunas)
        dos << c;
    QStringList r;
    for (const QString &c : todas)
      if (dos.contains(c))
        r << c;
    return r;
  };
  for (const auto &[v, grupos] : {std::pair{V::V10, 4}, {V::V09, 3}, {V::V08, 2}, {V::V06, 1}, {V::V04, 0}}) {
    SCOPED_TRACE(int(v));
    if (tabela) {
      tabela->close();
      QApplication::processEvents();
      tabela = nullptr;
    }
    ASSERT_NO_FATAL_FAILURE(tabelasAntigas());
    ASSERT_TRUE(posterioresPresentes().isEmpty());
    dialogos.clear();
    ASSERT_NO_FATAL_FAILURE(abreVersao(v));
    EXPECT_TRUE(dialogos.errors().isEmpty()) << textosDosErros().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(posterioresPresentes(), dosGrupos(grupos));
    for (const QString &c : posterioresPresentes()) {
      const char *t = AnualSchema::ColunasPosteriores(QStringLiteral("DAnual")).contains(c) ? "DAnual" : "DAAnexoJDT";
      EXPECT_TRUE(ligacao->scalar(QStringLiteral("SELECT %1 FROM %2").arg(c, QLatin1String(t))).isNull())
          << t << "." << c.toStdString();
    }
    // A line stored without them takes no value in any.
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO DAAnexoJDT (IdDA, LinAJDT) VALUES (?, 9)"), {id}));
    for (const QString &c : AnualSchema::ColunasPosteriores(QStringLiteral("DAAnexoJDT"))) {
      if (!tem(QStringLiteral("DAAnexoJDT"), c))
        continue;
      const QVariant valor = ligacao->scalar(QStringLiteral("SELECT %1 FROM DAAnexoJDT WHERE LinAJDT = 9").arg(c));
      EXPECT_TRUE(valor.isValid() && valor.isNull()) << c.toStdString();
    }
    exec("DELETE FROM DAAnexoJDT WHERE LinAJDT = 9");
  }
}

// A year of the oldest tables opened in version 04's window keeps them: its declaration shows there with its line
// and saves, the later columns neither read nor written. Version 06's window then adds its group alone, and the
// declaration shows, takes an earlier years' income and reads it back there; version 10's window adds the rest.
TEST_P(DeclaracaoAnualTabelas, AnOlderVersionsWindowShowsAndSavesAYearWithoutTheLaterColumns) {
  ASSERT_NO_FATAL_FAILURE(tabelasAntigas());
  ASSERT_NO_FATAL_FAILURE(abreVersao(V::V04));
  EXPECT_TRUE(dialogos.errors().isEmpty()) << textosDosErros().join(QStringLiteral(" | ")).toStdString();
  mostra(QStringLiteral("AJ-2002"));
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Anexo J de 2002"));
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), (std::vector<std::string>{"210000007"}));
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  escreveCelula(0, "RetidoAJDT", QStringLiteral("700"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(dialogos.errors().isEmpty()) << textosDosErros().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(posterioresPresentes().isEmpty());
  EXPECT_EQ(
      Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT RetidoAJDT FROM DAAnexoJDT WHERE IdDA = ?"), {id})),
      Money::fromInt(700));

  dialogos.clear();
  ASSERT_NO_FATAL_FAILURE(abreVersao(V::V06));
  EXPECT_TRUE(dialogos.errors().isEmpty()) << textosDosErros().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(posterioresPresentes(), (QStringList{QStringLiteral("VersaoDA"), QStringLiteral("LocalRendAJDT"),
                                                 QStringLiteral("RendAnosAntAJDT"), QStringLiteral("NAnosAntAJDT")}));
  mostra(QStringLiteral("AJ-2002"));
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), (std::vector<std::string>{"210000007"}));
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  escreveCelula(0, "RendAnosAntAJDT", QStringLiteral("150"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(dialogos.errors().isEmpty()) << textosDosErros().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(Money::fromVariant(
                ligacao->scalar(QStringLiteral("SELECT RendAnosAntAJDT FROM DAAnexoJDT WHERE IdDA = ?"), {id})),
            Money::fromInt(150));
  EXPECT_FALSE(tem(QStringLiteral("DAAnexoJDT"), QStringLiteral("DescontosAJDT")));
  carrega("LISTAR");
  mostra(QStringLiteral("AJ-2002"));
  EXPECT_EQ(coluna(rendimentos(), "RetidoAJDT").size(), 1u);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT")), 1);

  dialogos.clear();
  ASSERT_NO_FATAL_FAILURE(abreVersao(V::V10));
  EXPECT_TRUE(dialogos.errors().isEmpty()) << textosDosErros().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(posterioresPresentes().size(), 10);
  // The declaration in version 10's window: shown with its line, a union due written and saved, read back.
  ASSERT_NO_FATAL_FAILURE(abreVersao(V::V10));
  EXPECT_TRUE(dialogos.errors().isEmpty()) << "the second opening adds nothing";
  mostra(QStringLiteral("AJ-2002"));
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Anexo J de 2002"));
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), (std::vector<std::string>{"210000007"}));
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  escreveCelula(0, "SindicatoAJDT", QStringLiteral("12"));
  escreveCelula(0, "LocalRendAJDT", QStringLiteral("C"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(dialogos.errors().isEmpty()) << textosDosErros().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(
      Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT SindicatoAJDT FROM DAAnexoJDT WHERE IdDA = ?"), {id})),
      Money::fromInt(12));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT LocalRendAJDT FROM DAAnexoJDT WHERE IdDA = ?"), {id}).toString(),
            QStringLiteral("C"));
  carrega("LISTAR");
  mostra(QStringLiteral("AJ-2002"));
  EXPECT_EQ(coluna(rendimentos(), "SindicatoAJDT").size(), 1u);
  EXPECT_EQ(coluna(rendimentos(), "LocalRendAJDT"), (std::vector<std::string>{"C"}));
  EXPECT_EQ(coluna(rendimentos(), "RetidoAJDT").size(), 1u);
}

// A group that cannot be added is told in the error dialog with its own message, undone whole, and the next groups
// are still added; the window opens all the same. Step A over a year whose lines already hold the place of the
// income (its second column) fails and leaves the version mark missing, so the next opening tells it again; on
// PostgreSQL a header that refuses every change fails the three groups that touch it.
TEST_P(DeclaracaoAnualTabelas, AGroupThatCannotBeAddedIsToldAndTheOthersAndTheWindowGoOn) {
  ASSERT_NO_FATAL_FAILURE(tabelasAntigas({QStringLiteral("LocalRendAJDT")}));
  for (int abertura = 1; abertura <= 2; ++abertura) {
    SCOPED_TRACE(abertura);
    dialogos.clear();
    dialogos.answerError(false, kFalha);
    ASSERT_NO_FATAL_FAILURE(abreVersao(V::V10));
    EXPECT_EQ(dialogos.pending(), 0);
    // The one dialog: the list, which leaves out the header's columns the year lacks, reads.
    ASSERT_EQ(textosDosErros(), QStringList{kFalha});
    EXPECT_EQ(dialogos.errors().first().kind, 0);
    EXPECT_FALSE(dialogos.errors().first().errorDescription.isEmpty());
    EXPECT_FALSE(tem(QStringLiteral("DAnual"), QStringLiteral("VersaoDA")));
    EXPECT_FALSE(tem(QStringLiteral("DAAnexoJDT"), QStringLiteral("RendAnosAntAJDT")));
    for (const char *c : {"N6_04_DA", "N6_03_DA", "J13AJ"})
      EXPECT_TRUE(tem(QStringLiteral("DAnual"), QLatin1String(c))) << c;
    for (const char *c : {"DescontosAJDT", "SindicatoAJDT", "RetExtraAJDT"})
      EXPECT_TRUE(tem(QStringLiteral("DAAnexoJDT"), QLatin1String(c))) << c;
    EXPECT_TRUE(tabela->isVisible());
    EXPECT_EQ(tabela->windowTitle(), frmDeclMod10v13::Titulo());
  }
  if (GetParam() != DbEngine::PostgreSQL)
    return;
  // The header refuses every change (an event trigger sees the whole database, where other tests have schemas of
  // their own: it looks at this test's).
  ASSERT_NO_FATAL_FAILURE(tabelasAntigas());
  const QString esquema = ligacao->scalar(QStringLiteral("SELECT current_schema()")).toString();
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("CREATE FUNCTION recusa_danual() RETURNS event_trigger LANGUAGE plpgsql AS $$ BEGIN IF EXISTS "
                     "(SELECT 1 FROM pg_event_trigger_ddl_commands() WHERE lower(object_identity) = "
                     "lower('%1.danual')) THEN RAISE EXCEPTION 'DAnual não pode ser alterada'; END IF; END $$")
          .arg(esquema)))
      << ligacao->lastError().toStdString();
  exec("CREATE EVENT TRIGGER recusa_danual ON ddl_command_end WHEN TAG IN ('ALTER TABLE') "
       "EXECUTE FUNCTION recusa_danual()");
  const auto repoe = qScopeGuard([this] {
    ligacao->exec(QStringLiteral("DROP EVENT TRIGGER recusa_danual"));
    ligacao->exec(QStringLiteral("DROP FUNCTION recusa_danual()"));
  });
  dialogos.clear();
  for (const QString &t : {kFalha, kFalha2007, kFalha})
    dialogos.answerError(false, t);
  ASSERT_NO_FATAL_FAILURE(abreVersao(V::V10));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(textosDosErros(), (QStringList{kFalha, kFalha2007, kFalha}));
  EXPECT_EQ(posterioresPresentes(), (QStringList{QStringLiteral("DescontosAJDT"), QStringLiteral("SindicatoAJDT")}));
  EXPECT_TRUE(tabela->isVisible());
}

// A column the window's own version writes and the year lacks (its group could not be added) fails the save, as the
// statement that names it would: "REGISTO DE DETALHES", nothing stored. A Quadro 4 that cannot be read as the
// declaration is shown is told as the record's reading failure, the boxes at 0.
TEST_P(DeclaracaoAnualTabelas, ASaveWithoutItsVersionsColumnsFailsAndAnUnreadableQuadro4IsTold) {
  ASSERT_NO_FATAL_FAILURE(tabelasAntigas({QStringLiteral("LocalRendAJDT")}));
  dialogos.answerError(false, kFalha);
  ASSERT_NO_FATAL_FAILURE(abreVersao(V::V10));
  ASSERT_FALSE(tem(QStringLiteral("DAAnexoJDT"), QStringLiteral("RendAnosAntAJDT")));
  mostra(QStringLiteral("AJ-2002"));
  ASSERT_TRUE(tabela->FichaVisivel());
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  escreveCelula(0, "RetidoAJDT", QStringLiteral("700"));
  dialogos.clear();
  dialogos.answerError(false, QStringLiteral("REGISTO DE DETALHES"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(textosDosErros(), QStringList{QStringLiteral("REGISTO DE DETALHES")});
  EXPECT_EQ(
      Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT RetidoAJDT FROM DAAnexoJDT WHERE IdDA = ?"), {id})),
      Money::fromRaw(6405000));

  // Left unsaved, the card's change let go.
  dialogos.answer(true, QStringLiteral("Deseja Continuar"));
  carrega("LISTAR");
  exec("ALTER TABLE DAAnexoJ RENAME TO DAAnexoJFora");
  dialogos.clear();
  // Told as the card opens on the list's row, and again as its code is looked up.
  const QString falhaLer = QStringLiteral("FALHA AO LER O REGISTO");
  dialogos.answerError(false, falhaLer).answerError(false, falhaLer);
  mostra(QStringLiteral("AJ-2002"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(textosDosErros(), (QStringList{falhaLer, falhaLer}));
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrNum_1")->value(), 0.0);
  exec("ALTER TABLE DAAnexoJFora RENAME TO DAAnexoJ");
}

// A year without the declaration tables: every probe fails and every group with it, four error dialogs in the
// groups' order, and the window opens all the same.
TEST_P(DeclaracaoAnualTabelas, AYearWithoutTheTablesTellsTheFourGroupsAndTheWindowOpens) {
  for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("DROP TABLE ") + QLatin1String(t)));
  dialogos.clear();
  for (const QString &t : {kFalha, kFalha2007, kFalha, kFalha})
    dialogos.answerError(false, t);
  // Then the list and the blank card's lines cannot be read either.
  dialogos.answerError(false, QStringLiteral("FALHA A LISTAR"));
  dialogos.answerError(false, QStringLiteral("FALHA AO LER LINHAS DO ANEXO J"));
  ASSERT_NO_FATAL_FAILURE(abreVersao(V::V10));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_GE(dialogos.errors().size(), 4);
  EXPECT_EQ(textosDosErros().mid(0, 4), (QStringList{kFalha, kFalha2007, kFalha, kFalha}));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(dialogos.errors().at(i).kind, 0) << i;
  EXPECT_FALSE(ligacao->tableExists(QStringLiteral("DAnual")));
  EXPECT_TRUE(tabela->isVisible());
  EXPECT_EQ(tabela->windowTitle(), frmDeclMod10v13::Titulo());
}

QV_INSTANTIATE_DB_TEST(DeclaracaoAnualTabelas);

} // namespace

} // namespace mainteste
