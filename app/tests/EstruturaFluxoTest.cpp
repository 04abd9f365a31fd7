// The work places, analytic centres and cost centres windows as a clerk
// holding their rights uses them, from the menu "&Tabelas" > "Empresa" of the
// real main window, on both engines: each record created (its code cut at
// the catalogue's width), found by its code with its employees, changed,
// listed and previewed on paper, refused deletion while a row of another
// table refers to it and deleted once free. The cost centre's card stores
// its work place and pay codes, 0 for each left empty. Without its right an
// entry opens nothing.
#include "LarguraDeclarada.h"
#include "MainTestApoio.h"
#include "PreviaTeste.h"

#include "core/FormKitSchema.h"
#include "custom/Cls06NovosCampos.h"
#include "employees/EmployeesSchema.h"
#include "forms/ConstrutorFicha.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "listings/ContextoImpressao.h"
#include "payroll/PayrollSchema.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/cls2004UserGab.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include "tables/EstruturaSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"
#include "tables/frmTabCAnalitico.h"
#include "tables/frmTabCCusto.h"
#include "tables/frmTabEstabelecimento.h"
#include "tables/frmTabLocalTrab.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

using namespace mainteste;

namespace {

// One window of the menu "Empresa": its entry, right and table.
struct JanelaEstrutura {
  int entrada;
  const char *legenda, *titulo, *classe;
  int direito;
  const char *tabela, *id, *codigo, *nome;
  void (*regista)();
};

const JanelaEstrutura kJanelas[] = {
    {9, "Locais de Trabalho", "Locais de Trabalho", frmTabLocalTrab::Classe, frmTabLocalTrab::DireitoLocais,
     "LocalTrabalho", "IdLocalTrabalho", "CodLocalTrabalho", "DescLocalTrabalho", frmTabLocalTrab::Regista},
    {13, "Centros Analiticos", "Centros Analíticos", frmTabCAnalitico::Classe,
     frmTabCAnalitico::DireitoCentrosAnaliticos, "CentroAnalitico", "IdCentroAnalitico", "CodCentroAnalitico",
     "DescCentroAnalitico", frmTabCAnalitico::Regista},
    {14, "Centros de Custo", "Centros de Custo", frmTabCCusto::Classe, frmTabCCusto::DireitoCentrosCusto, "CCusto",
     "IdCCusto", "CodCCusto", "DescCCusto", frmTabCCusto::Regista},
    {8, "Estabelecimentos", "Estabelecimentos", frmTabEstabelecimento::Classe,
     frmTabEstabelecimento::DireitoEstabelecimentos, "Estabelecimento", "IdEstabelecimento", "CodEstabelecimento",
     "DescEstabelecimento", frmTabEstabelecimento::Regista},
};

class EstruturaFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    PayrollSchema::registerSchema();
    EstruturaSchema::registerSchema();
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    for (const char *t : {"LocalTrabalho", "CCusto", "CentroAnalitico", "Funcionario", "Status", "Contrato",
                          "Movimento", "CodRemuneracoes", "Estabelecimento", "Freguesia", "TabCAE"}) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ano.table(QLatin1String(t)), &erro))
          << t << erro.toStdString();
    }
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    QSet<int> direitos;
    for (const JanelaEstrutura &j : kJanelas) {
      registadas << QString::fromLatin1(j.classe);
      j.regista();
      direitos << j.direito;
    }
    estado = utilizador(direitos);
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
    RecordWindowTools::atual() = RecordWindowTools::padrao();
    impressao.AppEmpresa = QStringLiteral("Padaria Central, Lda.");
    impressao.Ano = QStringLiteral("2026");
    ContextoImpressao::definir(&impressao);
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus) VALUES ('7', 'Rui Costa', "
         "(SELECT IdStatus FROM Status))");
  }
  void TearDown() override {
    janelaAberta = nullptr;
    desmontar();
    RecordWindowTools::atual() = RecordWindowTools{};
    ContextoImpressao::definir(nullptr);
  }

  void exec(const QString &sql) { ASSERT_TRUE(ligacao->exec(sql)) << ligacao->lastError().toStdString(); }
  void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
  QVariant valor(const JanelaEstrutura &j, const QString &codigo, const QString &coluna) {
    return ligacao->scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(coluna, QLatin1String(j.tabela), QLatin1String(j.codigo)),
        {codigo});
  }
  int contagem(const JanelaEstrutura &j) {
    return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(j.tabela)).toInt();
  }

  frmMain &principal() {
    if (!janela) {
      frmMain &m = cria();
      m.resize(1024, 768);
      m.show();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    }
    return *janela;
  }
  void abreDoMenu(const JanelaEstrutura &j) {
    frmMain &m = principal();
    m.AjustaMenus(false);
    QAction *entrada = m.item(QStringLiteral("mnuOpTabEmp"), j.entrada);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QString::fromUtf8(j.legenda));
    EXPECT_TRUE(entrada->isVisible());
    entrada->trigger();
    QApplication::processEvents();
    janelaAberta = nullptr;
    for (RecordWindow *w : m.findChildren<RecordWindow *>())
      if (w->windowTitle() == QString::fromUtf8(j.titulo))
        janelaAberta = w;
    ASSERT_NE(janelaAberta, nullptr) << j.classe;
    ASSERT_NE(qobject_cast<QMdiSubWindow *>(janelaAberta->parentWidget()), nullptr) << "a child of the main window";
  }
  template <class T = QWidget> T *controlo(const QString &nome) {
    T *c = janelaAberta->findChild<T *>(nome);
    EXPECT_NE(c, nullptr) << nome.toStdString();
    return c;
  }
  QLineEdit *designacao() { return controlo<QLineEdit>(QStringLiteral("EcrTxt_0")); }
  LayoutGrid *funcionarios() { return controlo<LayoutGrid>(QStringLiteral("GridEX1")); }
  void carrega(const char *chave) {
    QAction *a = janelaAberta->Tecla(QString::fromLatin1(chave));
    ASSERT_NE(a, nullptr) << chave;
    ASSERT_TRUE(a->isEnabled()) << chave;
    a->trigger();
    QApplication::processEvents();
  }
  void mostra(const QString &codigo) {
    if (!janelaAberta->FichaVisivel())
      carrega("FICHA");
    escreveCaixa(janelaAberta->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(janelaAberta->Modo(), 3) << codigo.toStdString();
  }
  std::vector<std::string> lista(const char *coluna) {
    std::vector<std::string> r;
    for (int i = 0; i < janelaAberta->Grelha()->rowCount(); ++i)
      r.push_back(janelaAberta->Grelha()->text(i, QString::fromLatin1(coluna)).toStdString());
    return r;
  }
  QString textoDaPrevia() {
    const QString texto = ::textoDaPrevia(janelaAberta);
    janelaAberta->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janelaAberta->window()));
    return texto;
  }
  // Chooses the item of a combo whose text starts with `inicio`.
  void escolhe(QComboBox *c, const QString &inicio) {
    ASSERT_NE(c, nullptr);
    for (int i = 0; i < c->count(); ++i)
      if (c->itemText(i).startsWith(inicio)) {
        c->setFocus();
        c->setCurrentIndex(i);
        QApplication::processEvents();
        return;
      }
    FAIL() << "no item " << inicio.toStdString() << " in " << c->objectName().toStdString();
  }

  ContextoImpressao impressao;
  QPointer<RecordWindow> janelaAberta;
};

TEST_P(EstruturaFluxo, AClerkKeepsEachStructureTableFromTheMenu) {
  for (const JanelaEstrutura &j : kJanelas) {
    SCOPED_TRACE(j.classe);
    ScriptedDialogs dialogos;
    const QString codigo = QLatin1String(j.codigo), nome = QLatin1String(j.nome), id = QLatin1String(j.id);
    // A record the employee is in.
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('ADM', 'Administracao')")
             .arg(QLatin1String(j.tabela), codigo, nome));
    exec(QStringLiteral("UPDATE Funcionario SET %1 = (SELECT %1 FROM %2 WHERE %3 = 'ADM')")
             .arg(id, QLatin1String(j.tabela), codigo));
    abreDoMenu(j);
    ASSERT_FALSE(janelaAberta->FichaVisivel());
    EXPECT_EQ(lista(j.codigo), std::vector<std::string>{"ADM"});

    // Found by its code, with its employee on the tab "Funcionários".
    mostra(QStringLiteral("ADM"));
    EXPECT_EQ(designacao()->text(), QStringLiteral("Administracao"));
    auto *pastas = controlo<QTabWidget>(QStringLiteral("EcrTab"));
    EXPECT_EQ(pastas->tabText(pastas->count() - 1), QStringLiteral("Funcionários"));
    pastas->setCurrentIndex(pastas->count() - 1);
    QApplication::processEvents();
    ASSERT_EQ(funcionarios()->rowCount(), 1);
    EXPECT_EQ(funcionarios()->text(0, QStringLiteral("NomePessoa")), QStringLiteral("Rui Costa"));

    // A new one: the code box takes 10 characters.
    carrega("NOVO");
    QTest::keyClicks(janelaAberta->Codigo(), QStringLiteral("PRODUCAO01XY"));
    EXPECT_EQ(janelaAberta->Codigo()->text(), QStringLiteral("PRODUCAO01"));
    saiCaixa();
    ASSERT_EQ(janelaAberta->Modo(), 6);
    QTest::keyClicks(designacao(), QStringLiteral("Producao"));
    carrega("GRAVAR");
    ASSERT_EQ(janelaAberta->Modo(), 3);
    EXPECT_EQ(valor(j, QStringLiteral("PRODUCAO01"), nome).toString(), QStringLiteral("Producao"));
    EXPECT_EQ(valor(j, QStringLiteral("PRODUCAO01"), QStringLiteral("ControloUser")).toString(), QStringLiteral("RUI"));

    // Changed.
    mostra(QStringLiteral("ADM"));
    escreveCaixa(designacao(), QStringLiteral("Administracao Geral"));
    carrega("GRAVAR");
    ASSERT_EQ(janelaAberta->Modo(), 3);
    EXPECT_EQ(valor(j, QStringLiteral("ADM"), nome).toString(), QStringLiteral("Administracao Geral"));

    // In use: refused, naming why; nothing asked, nothing deleted.
    dialogos.acknowledge(RegistoEmUso::TextoEmUso());
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(j), 2);

    // Listed and previewed on paper.
    carrega("LISTAR");
    ASSERT_FALSE(janelaAberta->FichaVisivel());
    EXPECT_EQ(lista(j.codigo), (std::vector<std::string>{"ADM", "PRODUCAO01"}));
    carrega("PREVIEW");
    const QString papel = textoDaPrevia();
    for (const char *s : {"ADM", "Administracao Geral", "PRODUCAO01"})
      EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

    // Free once the employee has left it: deleted after the question.
    exec(QStringLiteral("UPDATE Funcionario SET %1 = 0").arg(id));
    mostra(QStringLiteral("ADM"));
    dialogos.answer(true, QStringLiteral("Confirma"));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(valor(j, QStringLiteral("ADM"), id).isValid());
    EXPECT_EQ(contagem(j), 1);
    janelaAberta->parentWidget()->close();
    QApplication::processEvents();
  }
}

TEST_P(EstruturaFluxo, ACostCentreStoresItsWorkPlaceAndPayCodesAndZeroForEachLeftEmpty) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO LocalTrabalho (CodLocalTrabalho, DescLocalTrabalho) VALUES ('SEDE', 'Sede')");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('R01', 'Vencimento', 0)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('F01', 'Ferias', 0)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('D01', 'Sindicato', 1)");
  const JanelaEstrutura &j = kJanelas[2];
  abreDoMenu(j);

  // The card's two columns: the flag, the work place, the observations and the
  // holiday links at the left; the ten links, one under the other, at the right.
  carrega("NOVO");
  {
    auto *associadas = controlo<QGroupBox>(QStringLiteral("FrRemCC"));
    auto *ferias = controlo<QGroupBox>(QStringLiteral("FrRemCCF"));
    ASSERT_TRUE(associadas && ferias);
    QWidget *pagina = associadas->parentWidget();
    const auto area = [pagina](QWidget *w) { return QRect(w->mapTo(pagina, QPoint(0, 0)), w->size()); };
    const QRect direita = area(associadas);
    for (const QString &nome : {QStringLiteral("EcrFlag_1"), QStringLiteral("EcrCombo_1"), QStringLiteral("EcrTxt_2"),
                                QStringLiteral("FrRemCCF")})
      EXPECT_LT(area(controlo(nome)).right(), direita.left()) << nome.toStdString();
    EXPECT_LE(direita.top(), area(controlo(QStringLiteral("EcrFlag_1"))).top());
    for (int n = 2; n < 11; ++n)
      EXPECT_LT(area(controlo(QStringLiteral("EcrCombo_%1").arg(n))).top(),
                area(controlo(QStringLiteral("EcrCombo_%1").arg(n + 1))).top())
          << n;
    if (qEnvironmentVariableIsSet("QV_FOTO")) {
      EXPECT_TRUE(janelaAberta->window()->grab().save(QStringLiteral("/tmp/h7/ccusto.png")));
    }
  }

  // Saved untouched: inactive, no work place, no pay code; 0 in every link, never none.
  escreveCaixa(janelaAberta->Codigo(), QStringLiteral("CC1"));
  saiCaixa();
  ASSERT_EQ(janelaAberta->Modo(), 6);
  QTest::keyClicks(designacao(), QStringLiteral("Fabrico"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  QStringList ligacoes{QStringLiteral("IdLocalTrabalho"), QStringLiteral("ActivoCCusto")};
  for (int i = 1; i <= 10; ++i)
    ligacoes << QStringLiteral("IdRemCC%1").arg(i);
  for (int i = 1; i <= 3; ++i)
    ligacoes << QStringLiteral("IdRemCCF%1").arg(i);
  for (const QString &c : ligacoes) {
    const QVariant v = valor(j, QStringLiteral("CC1"), c);
    EXPECT_FALSE(v.isNull()) << c.toStdString();
    EXPECT_EQ(v.toInt(), 0) << c.toStdString();
  }

  // The pay-code combos offer remuneration codes only.
  auto *rem1 = controlo<QComboBox>(QStringLiteral("EcrCombo_2"));
  QStringList itens;
  for (int i = 0; i < rem1->count(); ++i)
    itens << rem1->itemText(i);
  EXPECT_EQ(itens, (QStringList{QString(), QStringLiteral("F01 - Ferias"), QStringLiteral("R01 - Vencimento")}));

  // Active, at the head office, with its pay code and a holiday code; remarks of two lines, cut at 50.
  controlo<QCheckBox>(QStringLiteral("EcrFlag_1"))->click();
  escolhe(controlo<QComboBox>(QStringLiteral("EcrCombo_1")), QStringLiteral("SEDE"));
  escolhe(controlo<QComboBox>(QStringLiteral("EcrCombo_4")), QStringLiteral("R01"));
  escolhe(controlo<QComboBox>(QStringLiteral("EcrCombo_13")), QStringLiteral("F01"));
  auto *obs = controlo<QPlainTextEdit>(QStringLiteral("EcrTxt_2"));
  QTest::keyClicks(obs, QStringLiteral("Loja"));
  QTest::keyClick(obs, Qt::Key_Return);
  QTest::keyClicks(obs, QString(60, QLatin1Char('x')));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  const auto idRem = [this](const char *cod) {
    return ligacao
        ->scalar(QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = ?"), {QString::fromLatin1(cod)})
        .toInt();
  };
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("ActivoCCusto")).toInt(), 1);
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdLocalTrabalho")).toInt(),
            ligacao->scalar(QStringLiteral("SELECT IdLocalTrabalho FROM LocalTrabalho")).toInt());
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdRemCC3")).toInt(), idRem("R01"));
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdRemCCF2")).toInt(), idRem("F01"));
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdRemCC1")).toInt(), 0);
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("ObsCCusto")).toString(),
            QStringLiteral("Loja\n") + QString(45, QLatin1Char('x')));

  // Shown again as stored; the list names the work place.
  mostra(QStringLiteral("CC1"));
  EXPECT_TRUE(controlo<QCheckBox>(QStringLiteral("EcrFlag_1"))->isChecked());
  EXPECT_EQ(controlo<QComboBox>(QStringLiteral("EcrCombo_4"))->currentText(), QStringLiteral("R01 - Vencimento"));
  EXPECT_EQ(controlo<QComboBox>(QStringLiteral("EcrCombo_2"))->currentText(), QString());
  carrega("LISTAR");
  EXPECT_EQ(lista("DescLocalTrabalho"), std::vector<std::string>{"Sede"});

  // The head office is in use by the cost centre; the cost centre by a contract alone.
  exec("INSERT INTO Contrato (IdCCusto) VALUES ((SELECT IdCCusto FROM CCusto))");
  mostra(QStringLiteral("CC1"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem(j), 1);
  janelaAberta->parentWidget()->close();
  abreDoMenu(kJanelas[0]);
  mostra(QStringLiteral("SEDE"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem(kJanelas[0]), 1);
}

// A cost centre written elsewhere: an active flag of -1 shows ticked and is
// saved as 1, a link left NULL shows no code and is saved as 0, and the
// columns the card does not hold (the holiday links 4 and 5, the accounting
// codes, the creation date) stay as they were.
TEST_P(EstruturaFluxo, AStoredCostCentreIsSavedBackWithItsFlagAsOneItsEmptyLinksAsZeroAndTheRestKept) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('R01', 'Vencimento', 0)");
  const int r01 = ligacao->scalar(QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes")).toInt();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO CCusto (CodCCusto, DescCCusto, ActivoCCusto, IdRemCC1, "
                                           "IdRemCC4, IdRemCCF4, IdRemCCF5, CTB1CCusto, CTB2CCusto, Registo) "
                                           "VALUES ('CC1', 'Fabrico', -1, ?, NULL, ?, ?, '621', '712', ?)"),
                            {r01, r01, r01, QDate(2019, 3, 4)}))
      << ligacao->lastError().toStdString();
  const JanelaEstrutura &j = kJanelas[2];
  const QString registo = valor(j, QStringLiteral("CC1"), QStringLiteral("Registo")).toString();
  abreDoMenu(j);
  mostra(QStringLiteral("CC1"));
  EXPECT_TRUE(controlo<QCheckBox>(QStringLiteral("EcrFlag_1"))->isChecked());
  EXPECT_EQ(controlo<QComboBox>(QStringLiteral("EcrCombo_2"))->currentText(), QStringLiteral("R01 - Vencimento"));
  EXPECT_EQ(controlo<QComboBox>(QStringLiteral("EcrCombo_5"))->currentText(), QString());
  escreveCaixa(designacao(), QStringLiteral("Fabrico Norte"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  EXPECT_EQ(dialogos.pending(), 0);
  const auto guardado = [&](const char *coluna) {
    return valor(j, QStringLiteral("CC1"), QString::fromLatin1(coluna));
  };
  EXPECT_EQ(guardado("DescCCusto").toString(), QStringLiteral("Fabrico Norte"));
  EXPECT_EQ(guardado("ActivoCCusto").toInt(), 1);
  EXPECT_EQ(guardado("IdRemCC1").toInt(), r01);
  const QVariant vazio = guardado("IdRemCC4");
  EXPECT_FALSE(vazio.isNull());
  EXPECT_EQ(vazio.toInt(), 0);
  EXPECT_EQ(guardado("IdRemCCF4").toInt(), r01);
  EXPECT_EQ(guardado("IdRemCCF5").toInt(), r01);
  EXPECT_EQ(guardado("CTB1CCusto").toString(), QStringLiteral("621"));
  EXPECT_EQ(guardado("CTB2CCusto").toString(), QStringLiteral("712"));
  EXPECT_EQ(guardado("Registo").toString(), registo);
}

// The list of every window reads the creation date as day-month-year, on
// the grid and on paper, whether the engine keeps it as a date and time or
// as text; so does the date of a record the window creates today. The
// establishments' list shows its dates as stored, year first.
TEST_P(EstruturaFluxo, TheListsShowTheCreationDateAsDayMonthYearTheEstablishmentsAsStored) {
  for (const JanelaEstrutura &j : kJanelas) {
    SCOPED_TRACE(j.classe);
    ScriptedDialogs dialogos;
    exec(QStringLiteral("INSERT INTO %1 (%2, %3, Registo, ControloData) VALUES ('VELHO', 'Antigo', '2026-03-05', "
                        "'2026-04-07')")
             .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome)));
    abreDoMenu(j);
    carrega("NOVO");
    escreveCaixa(janelaAberta->Codigo(), QStringLiteral("NOVO"));
    saiCaixa();
    QTest::keyClicks(designacao(), QStringLiteral("Recente"));
    carrega("GRAVAR");
    ASSERT_EQ(janelaAberta->Modo(), 3);
    carrega("LISTAR");
    // The establishments show them as stored.
    const bool guardada = &j == &kJanelas[3];
    const QString formato = guardada ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd-MM-yyyy");
    const QString hoje = QDate::currentDate().toString(formato);
    const QString velho = QDate(2026, 3, 5).toString(formato), mudado = QDate(2026, 4, 7).toString(formato);
    ASSERT_EQ(lista(j.codigo), (std::vector<std::string>{"NOVO", "VELHO"}));
    EXPECT_EQ(lista("Registo"), (std::vector<std::string>{hoje.toStdString(), velho.toStdString()}));
    EXPECT_EQ(lista("ControloData"), (std::vector<std::string>{hoje.toStdString(), mudado.toStdString()}));
    // On paper where the page has room for the column (the wider lists end before it).
    carrega("PREVIEW");
    const QString papel = textoDaPrevia();
    if (!guardada) {
      EXPECT_FALSE(papel.contains(QStringLiteral("2026-03-05"))) << papel.toStdString();
    }
    EXPECT_FALSE(papel.contains(QStringLiteral("00:00"))) << papel.toStdString();
    if (&j == &kJanelas[0] || &j == &kJanelas[1]) {
      for (const QString &s : {QStringLiteral("05-03-2026"), hoje})
        EXPECT_TRUE(papel.contains(s)) << s.toStdString() << " in " << papel.toStdString();
    }
    janelaAberta->parentWidget()->close();
    QApplication::processEvents();
  }
}

// The cost centres' list names each centre's work place and the codes of
// its pay codes, an empty cell for an empty link or a code gone; on the card
// a slot whose stored link is no remuneration code is red until a code is
// chosen, and the work place's combo never is.
TEST_P(EstruturaFluxo, ACostCentreListsItsPayCodesAndMarksALinkToNoRemunerationRed) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO LocalTrabalho (CodLocalTrabalho, DescLocalTrabalho) VALUES ('SEDE', 'Sede')");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('R01', 'Vencimento', 0)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('F01', 'Ferias', 0)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('D01', 'Sindicato', 1)");
  const auto id = [this](const char *cod) {
    return ligacao
        ->scalar(QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = ?"), {QString::fromLatin1(cod)})
        .toInt();
  };
  // CC1: R01 first, a discount second, a code long gone fifth, R01 eighth, F01 for holidays.
  exec(QStringLiteral("INSERT INTO CCusto (CodCCusto, DescCCusto, ActivoCCusto, IdLocalTrabalho, IdRemCC1, IdRemCC2, "
                      "IdRemCC5, IdRemCC8, IdRemCCF1) VALUES ('CC1', 'Fabrico', 1, (SELECT IdLocalTrabalho FROM "
                      "LocalTrabalho), %1, %2, 999, %1, %3)")
           .arg(id("R01"))
           .arg(id("D01"))
           .arg(id("F01")));
  // CC2: no work place, no link, inactive; a work place gone.
  exec("INSERT INTO CCusto (CodCCusto, DescCCusto, IdLocalTrabalho) VALUES ('CC2', 'Loja', 77)");
  const JanelaEstrutura &j = kJanelas[2];
  abreDoMenu(j);

  LayoutGrid *g = janelaAberta->Grelha();
  // The code 900 wide, its groups "Código : ", the designation 3000.
  EXPECT_EQ(mainteste::LarguraDeclarada(*janelaAberta, QStringLiteral("CodCCusto")), 900);
  EXPECT_EQ(g->column(QStringLiteral("CodCCusto")).groupPrefix, QStringLiteral("Código : "));
  EXPECT_EQ(mainteste::LarguraDeclarada(*janelaAberta, QStringLiteral("DescCCusto")), 3000);
  EXPECT_EQ(lista("CodCCusto"), (std::vector<std::string>{"CC1", "CC2"}));
  EXPECT_EQ(lista("DescLocalTrabalho"), (std::vector<std::string>{"Sede", ""}));
  EXPECT_EQ(lista("REM1"), (std::vector<std::string>{"R01", ""}));
  EXPECT_EQ(lista("REM2"), (std::vector<std::string>{"D01", ""}));
  EXPECT_EQ(lista("REM5"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(lista("REM8"), (std::vector<std::string>{"R01", ""}));
  EXPECT_EQ(lista("REM11"), (std::vector<std::string>{"F01", ""}));
  EXPECT_EQ(lista("ActivoCCusto"), (std::vector<std::string>{"Sim", "Não"}));
  // Shown by default, in this order: code, designation, place, active, R.1 to R.7, creation date.
  const char *const mostradas[] = {
      "CodCCusto", "DescCCusto", "DescLocalTrabalho", "ActivoCCusto", "REM1", "REM2", "REM3", "REM4", "REM5", "REM6",
      "REM7",      "Registo"};
  int antes = -1;
  for (const char *c : mostradas) {
    const GridColumn col = g->column(QString::fromLatin1(c));
    EXPECT_TRUE(col.visible) << c;
    EXPECT_GT(col.position, antes) << c;
    antes = col.position;
  }
  for (const char *c : {"ControloUser", "ControloData", "REM8", "REM10", "REM11", "REM13"})
    EXPECT_FALSE(g->column(QString::fromLatin1(c)).visible) << c;
  EXPECT_EQ(g->column(QStringLiteral("REM7")).caption, QStringLiteral("R.7"));
  EXPECT_EQ(g->column(QStringLiteral("REM13")).caption, QStringLiteral("RF.3"));
  EXPECT_EQ(g->column(QStringLiteral("REM11")).description, QStringLiteral("Remuneração Férias 1 - Associada"));
  EXPECT_EQ(g->column(QStringLiteral("ActivoCCusto")).editKind, GridEditKind::CheckBox);

  const auto vermelho = [this](int n) {
    return controlo<QComboBox>(QStringLiteral("EcrCombo_%1").arg(n))
        ->property(frmTabCCusto::PropriedadeInvalido)
        .toBool();
  };
  mostra(QStringLiteral("CC1"));
  EXPECT_FALSE(vermelho(2)) << "R01";
  EXPECT_TRUE(vermelho(3)) << "a discount";
  EXPECT_TRUE(vermelho(6)) << "a code gone";
  EXPECT_FALSE(vermelho(4)) << "an empty slot";
  EXPECT_FALSE(vermelho(12)) << "F01";
  EXPECT_EQ(janelaAberta->Modo(), 3) << "marking changed nothing";
  // A remuneration code chosen clears the mark; the one left red is kept as stored, and stays red.
  escolhe(controlo<QComboBox>(QStringLiteral("EcrCombo_3")), QStringLiteral("F01"));
  EXPECT_FALSE(vermelho(3));
  EXPECT_TRUE(vermelho(6));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdRemCC2")).toInt(), id("F01"));
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdRemCC5")).toInt(), 999);
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdRemCC8")).toInt(), id("R01"));
  for (int n = 2; n <= 14; ++n)
    EXPECT_EQ(vermelho(n), n == 6) << n;

  // The work place's combo is never marked, even with a place gone; a new card has no mark.
  mostra(QStringLiteral("CC2"));
  EXPECT_FALSE(vermelho(1));
  exec(QStringLiteral("UPDATE CCusto SET IdRemCC10 = %1 WHERE CodCCusto = 'CC2'").arg(id("D01")));
  mostra(QStringLiteral("CC1"));
  mostra(QStringLiteral("CC2"));
  EXPECT_TRUE(vermelho(11));
  carrega("NOVO");
  for (int n = 2; n <= 14; ++n)
    EXPECT_FALSE(vermelho(n)) << n;
}

TEST_P(EstruturaFluxo, AnAnalyticCentreKeepsItsAccountingCodesAndStaysWhileAMovementCarriesIt) {
  ScriptedDialogs dialogos;
  const JanelaEstrutura &j = kJanelas[1];
  abreDoMenu(j);
  carrega("NOVO");
  escreveCaixa(janelaAberta->Codigo(), QStringLiteral("CA1"));
  saiCaixa();
  QTest::keyClicks(designacao(), QStringLiteral("Loja"));
  QTest::keyClicks(controlo<QLineEdit>(QStringLiteral("EcrTxt_2")), QStringLiteral("6221-LOJA-NORTE-XXXXXX"));
  QTest::keyClicks(controlo<QLineEdit>(QStringLiteral("EcrTxt_3")), QStringLiteral("B7"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  EXPECT_EQ(valor(j, QStringLiteral("CA1"), QStringLiteral("CTB1CentroAnalitico")).toString(),
            QStringLiteral("6221-LOJA-NORTE-XXXX"));
  EXPECT_EQ(valor(j, QStringLiteral("CA1"), QStringLiteral("CTB2CentroAnalitico")).toString(), QStringLiteral("B7"));
  exec("INSERT INTO Movimento (IdPessoa, IdCAnalitico) VALUES (1, (SELECT IdCentroAnalitico FROM CentroAnalitico))");
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem(j), 1);
}

TEST_P(EstruturaFluxo, WithoutItsRightAnEntryOpensNothing) {
  for (const JanelaEstrutura &j : kJanelas) {
    SCOPED_TRACE(j.classe);
    ScriptedDialogs dialogos;
    QSet<int> outros;
    for (const JanelaEstrutura &k : kJanelas)
      if (k.direito != j.direito)
        outros << k.direito;
    estado = utilizador(outros);
    frmMain &m = principal();
    m.AjustaMenus(false);
    QAction *entrada = m.item(QStringLiteral("mnuOpTabEmp"), j.entrada);
    ASSERT_NE(entrada, nullptr);
    EXPECT_FALSE(entrada->isVisible());
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    entrada->trigger();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
  }
}

// The district and the municipality on the card are the parish's (trimmed;
// "N/D" in both without a parish of the list) each time a record is shown,
// marking nothing, and each time the focus leaves the parish combo, chosen
// or not; leaving the CAE combo or choosing a parish without leaving gives
// nothing. Whatever the boxes show is what a save stores.
TEST_P(EstruturaFluxo, AnEstablishmentShowsItsParishsDistrictAndMunicipalityOrNDAndTakesThemOnLeavingTheParish) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Freguesia (CodFreg, DescFreg, ConcelhoFreg, DistritoFreg) VALUES ('110601', 'Alvalade', "
       "' Lisboa ', 'Lisboa  ')");
  exec("INSERT INTO Freguesia (CodFreg, DescFreg, ConcelhoFreg, DistritoFreg) VALUES ('150301', 'Caparica', '', "
       "NULL)");
  exec("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('10711', 'Panificacao')");
  const auto estabelecimento = [this](const char *codigo, const QString &freguesia) {
    exec(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento, "
                        "DistritoEstabelecimento, ConcelhoEstabelecimento, IdFreg) VALUES ('%1', '%1', 'Setubal', "
                        "'Almada', %2)")
             .arg(QLatin1String(codigo), freguesia));
  };
  estabelecimento("LOJA", QStringLiteral("(SELECT IdFreg FROM Freguesia WHERE CodFreg = '110601')"));
  estabelecimento("CAPA", QStringLiteral("(SELECT IdFreg FROM Freguesia WHERE CodFreg = '150301')"));
  estabelecimento("ZERO", QStringLiteral("0"));
  estabelecimento("NULA", QStringLiteral("NULL"));
  estabelecimento("ORFA", QStringLiteral("999"));
  const JanelaEstrutura &j = kJanelas[3];
  abreDoMenu(j);
  auto distrito = [this] { return controlo<QLineEdit>(QStringLiteral("EcrTxt_13")); };
  auto concelho = [this] { return controlo<QLineEdit>(QStringLiteral("EcrTxt_14")); };
  auto freguesia = [this] { return controlo<QComboBox>(QStringLiteral("EcrCVCombo_2")); };
  auto cae = [this] { return controlo<QComboBox>(QStringLiteral("EcrCVCombo_1")); };

  struct Caso {
    const char *codigo, *distrito, *concelho;
  };
  for (const Caso &c : {Caso{"LOJA", "Lisboa", "Lisboa"}, Caso{"CAPA", "", ""}, Caso{"ZERO", "N/D", "N/D"},
                        Caso{"NULA", "N/D", "N/D"}, Caso{"ORFA", "N/D", "N/D"}}) {
    SCOPED_TRACE(c.codigo);
    mostra(QString::fromLatin1(c.codigo));
    EXPECT_EQ(distrito()->text(), QString::fromLatin1(c.distrito));
    EXPECT_EQ(concelho()->text(), QString::fromLatin1(c.concelho));
    EXPECT_EQ(janelaAberta->Modo(), 3) << "showing it changed nothing";
  }
  // Saved after another field changed: what the boxes show.
  for (const Caso &c : {Caso{"LOJA", "Lisboa", "Lisboa"}, Caso{"ZERO", "N/D", "N/D"}}) {
    SCOPED_TRACE(c.codigo);
    const QString codigo = QString::fromLatin1(c.codigo);
    mostra(codigo);
    escreveCaixa(designacao(), QStringLiteral("Outra"));
    carrega("GRAVAR");
    ASSERT_EQ(janelaAberta->Modo(), 3);
    EXPECT_EQ(valor(j, codigo, QStringLiteral("DistritoEstabelecimento")).toString(), QString::fromLatin1(c.distrito));
    EXPECT_EQ(valor(j, codigo, QStringLiteral("ConcelhoEstabelecimento")).toString(), QString::fromLatin1(c.concelho));
  }
  // Typed over, then the parish combo left unchanged: the parish's again.
  mostra(QStringLiteral("LOJA"));
  escreveCaixa(distrito(), QStringLiteral("Outro"));
  freguesia()->setFocus();
  saiCaixa();
  EXPECT_EQ(distrito()->text(), QStringLiteral("Lisboa"));

  // A new one: the boxes empty; the CAE left gives nothing, a parish chosen gives its own once left.
  carrega("ANULAR");
  carrega("NOVO");
  escreveCaixa(janelaAberta->Codigo(), QStringLiteral("SEDE"));
  saiCaixa();
  ASSERT_EQ(janelaAberta->Modo(), 6);
  EXPECT_EQ(distrito()->text(), QString());
  EXPECT_EQ(concelho()->text(), QString());
  QTest::keyClicks(designacao(), QStringLiteral("Sede"));
  auto *nss = controlo<QLineEdit>(QStringLiteral("EcrTxt_17"));
  QTest::keyClicks(nss, QStringLiteral("123456"));
  EXPECT_EQ(nss->text(), QStringLiteral("1234"));
  escolhe(cae(), QStringLiteral("10711"));
  saiCaixa();
  EXPECT_EQ(distrito()->text(), QString());
  // Its list opened and closed is no leaving.
  freguesia()->setFocus();
  freguesia()->showPopup();
  QApplication::processEvents();
  freguesia()->hidePopup();
  QApplication::processEvents();
  EXPECT_EQ(distrito()->text(), QString());
  escolhe(freguesia(), QStringLiteral("110601"));
  EXPECT_EQ(distrito()->text(), QString()) << "not before the combo is left";
  saiCaixa();
  EXPECT_EQ(distrito()->text(), QStringLiteral("Lisboa"));
  EXPECT_EQ(concelho()->text(), QStringLiteral("Lisboa"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  EXPECT_EQ(valor(j, QStringLiteral("SEDE"), QStringLiteral("DistritoEstabelecimento")).toString(),
            QStringLiteral("Lisboa"));
  EXPECT_EQ(valor(j, QStringLiteral("SEDE"), QStringLiteral("CAEEstabelecimento")).toString(), QStringLiteral("10711"));
  EXPECT_EQ(valor(j, QStringLiteral("SEDE"), QStringLiteral("NSSEstabelecimento")).toString(), QStringLiteral("1234"));
  EXPECT_EQ(valor(j, QStringLiteral("SEDE"), QStringLiteral("IdFreg")).toInt(),
            ligacao->scalar(QStringLiteral("SELECT IdFreg FROM Freguesia WHERE CodFreg = '110601'")).toInt());

  // Through the parish combo without a parish, no CAE: "N/D", the empty code and 0, never none.
  carrega("NOVO");
  escreveCaixa(janelaAberta->Codigo(), QStringLiteral("ARM"));
  saiCaixa();
  freguesia()->setFocus();
  saiCaixa();
  EXPECT_EQ(distrito()->text(), QStringLiteral("N/D"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  for (const char *coluna : {"DistritoEstabelecimento", "ConcelhoEstabelecimento"})
    EXPECT_EQ(valor(j, QStringLiteral("ARM"), QString::fromLatin1(coluna)).toString(), QStringLiteral("N/D"));
  EXPECT_EQ(valor(j, QStringLiteral("ARM"), QStringLiteral("CAEEstabelecimento")).toString(), QString());
  EXPECT_FALSE(valor(j, QStringLiteral("ARM"), QStringLiteral("CAEEstabelecimento")).isNull());
  EXPECT_EQ(valor(j, QStringLiteral("ARM"), QStringLiteral("IdFreg")).toInt(), 0);
  EXPECT_FALSE(valor(j, QStringLiteral("ARM"), QStringLiteral("IdFreg")).isNull());
  EXPECT_EQ(dialogos.pending(), 0);

  // The parishes unreadable: the failure told, the record shown all the same with its own.
  exec("DROP TABLE Freguesia");
  dialogos.answerError(false, QStringLiteral("FALHA AO PESQUISAR FREGUESIA"));
  mostra(QStringLiteral("SEDE"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(distrito()->text(), QStringLiteral("Lisboa"));
}

// The establishment's card as users and their saved views know it: each box
// under its name, in its frame on its tab, on its row and columns, with its
// caption; and the list columns the address and telephones give.
TEST_P(EstruturaFluxo, AnEstablishmentsCardKeepsEachBoxsNameFramePlaceCaptionAndListColumn) {
  ASSERT_NO_FATAL_FAILURE(abreDoMenu(kJanelas[3]));
  struct Caixa {
    const char *nome, *quadro;
    int linha, coluna, colunas;
    const char *legenda; // none: no caption at its left
  };
  const Caixa caixas[] = {
      {"EcrTxt_18", "FrTab_0", 0, 0, 4, nullptr},
      {"EcrTxt_2", "FrTab_0", 1, 0, 4, nullptr},
      {"EcrTxt_3", "FrTab_0", 2, 0, 2, nullptr},
      {"EcrTxt_12", "FrTab_0", 2, 2, 2, nullptr},
      {"EcrTxt_9", "FrTab_0", 3, 1, 3, " E-Mail"},
      {"EcrTxt_4", "FrTab_1", 0, 1, 1, "Telefone 1 :"},
      {"EcrTxt_5", "FrTab_1", 0, 3, 1, "Telefone 2 :"},
      {"EcrTxt_6", "FrTab_1", 0, 5, 1, "Fax :"},
      {"EcrTxt_7", "FrTab_2", 0, 1, 1, " Nome"},
      {"EcrTxt_8", "FrTab_2", 0, 3, 1, " Cargo"},
      {"EcrTxt_10", "FrTab_2", 1, 1, 1, " Nome"},
      {"EcrTxt_11", "FrTab_2", 1, 3, 1, " Cargo"},
      {"EcrTxt_17", "FrSS", 0, 1, 1, " Código do Estabelecimento "},
      {"EcrTxt_16", "FrSS", 1, 1, 1, " Centro Regional  "},
      {"EcrValor_1", "FrRU", 0, 1, 1, " ID R.Único"},
      {"EcrCVCombo_2", "FrRU", 1, 1, 3, " Freguesia"},
      {"EcrTxt_13", "FrRU", 2, 1, 1, " Distrito :"},
      {"EcrTxt_14", "FrRU", 3, 1, 1, " Concelho :"},
      {"EcrCVCombo_1", "FrRU", 4, 1, 1, " CAE "},
      {"EcrTxt_15", "FrRU", 4, 3, 1, " NIF"},
  };
  auto *pastas = controlo<QTabWidget>(QStringLiteral("EcrTab"));
  ASSERT_NE(pastas, nullptr);
  for (const Caixa &c : caixas) {
    SCOPED_TRACE(c.nome);
    QWidget *w = controlo(QString::fromLatin1(c.nome));
    ASSERT_NE(w, nullptr);
    auto *quadro = qobject_cast<QGroupBox *>(w->parentWidget());
    ASSERT_NE(quadro, nullptr);
    EXPECT_EQ(quadro->objectName(), QString::fromLatin1(c.quadro));
    auto *g = qobject_cast<QGridLayout *>(quadro->layout());
    ASSERT_NE(g, nullptr);
    int linha = -1, coluna = -1, linhas = 0, colunas = 0;
    g->getItemPosition(g->indexOf(w), &linha, &coluna, &linhas, &colunas);
    EXPECT_EQ(linha, c.linha);
    EXPECT_EQ(coluna, c.coluna);
    EXPECT_EQ(colunas, c.colunas);
    QLabel *legenda = ConstrutorFicha::Legenda(w);
    EXPECT_EQ(legenda ? legenda->text().toStdString() : std::string("(none)"),
              c.legenda ? std::string(c.legenda) : std::string("(none)"));
  }
  // The frames' titles, and the tab each stands on (the second is "Q.Pessoal/S.Social").
  struct Quadro {
    const char *nome, *titulo;
    int pasta;
  };
  const Quadro quadros[] = {{"FrTab_0", "Morada", 0},
                            {"FrTab_1", "Telefones :", 0},
                            {"FrTab_2", " Contactos", 0},
                            {"FrSS", " Segurânça Social", 1},
                            {"FrRU", " Relatório Único / Quadro de Pessoal", 1}};
  EXPECT_EQ(pastas->tabText(1), QStringLiteral("Q.Pessoal/S.Social"));
  for (const Quadro &q : quadros) {
    auto *g = controlo<QGroupBox>(QString::fromLatin1(q.nome));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->title(), QString::fromUtf8(q.titulo));
    EXPECT_TRUE(pastas->widget(q.pasta)->isAncestorOf(g)) << q.nome;
  }

  // The list without a saved view: these columns in this order, the ids, the
  // user and the date of the last change hidden; no other column of the table.
  struct Coluna {
    const char *chave, *legenda, *descricao, *prefixo, *semValor;
    int largura;
    bool visivel;
    GridAlignment cabecalho, celula;
  };
  const auto E = GridAlignment::Left, C = GridAlignment::Centre;
  const Coluna colunas[] = {
      {"IdEstabelecimento", "", "", "", "", 0, false, E, E},
      {"IdFreg", "", "", "", "", 0, false, E, E},
      {"CodEstabelecimento", "Código", "Código do Estabelecimento", "Código : ", "", 800, true, E, E},
      {"DescEstabelecimento", "Designação", "Designação do Estabelecimento", "Designação: ", "Designação N/ Definida",
       2000, true, E, E},
      {"MoraEstabelecimento", "Morada", "Morada do Estabelecimento", "Morada: ", "Morada N/ Definida", 3200, true, E,
       E},
      {"LocaEstabelecimento", "Localidade", "Localidade do Estabelecimento", "Localidade: ", "Localidade N/ Definida",
       2000, true, E, E},
      {"CPostEstabelecimento", "Código Postal", "Código Postal do Estabelecimento",
       "Código Postal: ", "Código Postal N/ Definido", 2000, true, E, E},
      {"LPostalEstabelecimento", "Localidade do C.Postal", "Localidade do C.Postal",
       "Localidade do C.Postal: ", "Localidade do C.Postal N/ Definida", 2500, true, E, E},
      {"Telefone1Estab", "Telefone 1", "Telefone Geral", "Telefone 1: ", "Telefone N/ Definida", 1500, true, E, E},
      {"Telefone2Estab", "Telefone 2", "Outro Telefone", "Telefone 2: ", "Telefone N/ Definida", 1500, true, E, E},
      {"FaxEstab", "Fax", "Fax do Estabelecimento", "Fax: ", "Fax N/ Definido", 1500, true, E, E},
      {"CAEEstabelecimento", "CAE", "CAE do Estabelecimento", "CAE do Estabelecimento: ", "CAE N/ Definido", 1500, true,
       E, E},
      {"Registo", "Registo", "Data de Registo do Estabelecimento", "Registo: ", "", 950, true, C, C},
      {"ControloUser", "User", "Utilizador que realizou a última alteração", "Utilizador: ", "", 700, false, C, E},
      {"ControloData", "Últ. Alteração", "Data da última alteração", "Última Alteração: ", "", 1100, false, C, C},
  };
  // As declared (the list widens a column whose caption needs more), and where the grid shows it.
  const QVector<GridColumn> declaradas = janelaAberta->Config().ColunasLista();
  LayoutGrid *grelha = janelaAberta->Grelha();
  EXPECT_EQ(grelha->columnCount(), int(std::size(colunas)));
  for (int i = 0; i < int(std::size(colunas)); ++i) {
    const Coluna &c = colunas[i];
    SCOPED_TRACE(c.chave);
    const auto g = std::find_if(declaradas.begin(), declaradas.end(),
                                [&c](const GridColumn &d) { return d.key == QLatin1String(c.chave); });
    ASSERT_NE(g, declaradas.end());
    EXPECT_EQ(g->caption, QString::fromUtf8(c.legenda));
    EXPECT_EQ(g->width, c.largura);
    EXPECT_EQ(g->description, QString::fromUtf8(c.descricao));
    EXPECT_EQ(g->groupPrefix, QString::fromUtf8(c.prefixo));
    EXPECT_EQ(g->noValueText, QString::fromUtf8(c.semValor));
    EXPECT_EQ(g->headerAlignment, c.cabecalho);
    EXPECT_EQ(g->textAlignment, c.celula);
    const GridColumn mostrada = grelha->column(QString::fromLatin1(c.chave));
    EXPECT_EQ(mostrada.position, i);
    EXPECT_EQ(mostrada.visible, c.visivel);
  }
  // The window's extra fields (screen 2) over the companion table; without that screen, inactive.
  ASSERT_NE(janelaAberta->CamposExtra(), nullptr);
  EXPECT_EQ(janelaAberta->CamposExtra()->TabelaCampos(), QStringLiteral("u_Estabelecimento"));
  EXPECT_FALSE(janelaAberta->CamposExtra()->Activos());
  // The detail tab, after the two of the card: the establishment's employees.
  ASSERT_EQ(pastas->count(), 3);
  EXPECT_EQ(pastas->tabText(2), QStringLiteral("Funcionários"));
  EXPECT_NE(pastas->widget(2)->findChild<LayoutGrid *>(QStringLiteral("GridEX1")), nullptr);
}

// A code the list does not offer (a CAE not imported yet, a parish or a pay
// code deleted since) is shown as stored and written back unchanged by a
// save of another field; choosing nothing stores the empty code.
TEST_P(EstruturaFluxo, AStoredValueOutsideAListSurvivesASaveOfAnotherField) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO TabCAE (CodCAE, DescCAE) VALUES ('10711', 'Panificacao')");
  exec("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento, CAEEstabelecimento, IdFreg) VALUES "
       "('LOJA', 'Loja', '47111', 55)");
  const JanelaEstrutura &j = kJanelas[3];
  abreDoMenu(j);
  EXPECT_EQ(lista("CAEEstabelecimento"), (std::vector<std::string>{"47111"})) << "the list shows the stored code";
  mostra(QStringLiteral("LOJA"));
  auto *cae = controlo<QComboBox>(QStringLiteral("EcrCVCombo_1"));
  EXPECT_EQ(cae->currentText(), QStringLiteral("47111"));
  escreveCaixa(designacao(), QStringLiteral("Loja Norte"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("DescEstabelecimento")).toString(),
            QStringLiteral("Loja Norte"));
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("CAEEstabelecimento")).toString(), QStringLiteral("47111"));
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("IdFreg")).toInt(), 55);
  EXPECT_EQ(cae->currentText(), QStringLiteral("47111")) << "shown again after the save";
  // Another record with a listed code, then this one again: the kept code is its own, not the other's.
  exec("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento, CAEEstabelecimento) VALUES "
       "('SEDE', 'Sede', '10711')");
  mostra(QStringLiteral("SEDE"));
  EXPECT_EQ(cae->currentText(), QStringLiteral("10711 - Panificacao"));
  EXPECT_EQ(cae->findText(QStringLiteral("47111")), -1);
  // The user chooses a listed code for the first: it replaces the kept one.
  mostra(QStringLiteral("LOJA"));
  escolhe(cae, QStringLiteral("10711"));
  carrega("GRAVAR");
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("CAEEstabelecimento")).toString(), QStringLiteral("10711"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The boxes of an establishment take what the card allows (the Segurança
// Social code 4, the NIF, the main telephone and the fax 9, the code 10); a
// Relatório Único id left NULL elsewhere shows 0 and is written back as 0.
TEST_P(EstruturaFluxo, AnEstablishmentsBoxesTakeTheirLengthsAndANullIdIsWrittenBackAsZero) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento, IdRUEstabelecimento) VALUES "
       "('LOJA', 'Loja', NULL)");
  const JanelaEstrutura &j = kJanelas[3];
  abreDoMenu(j);
  mostra(QStringLiteral("LOJA"));
  auto *ru = controlo<QSpinBox>("EcrValor_1");
  ASSERT_NE(ru, nullptr);
  EXPECT_EQ(ru->value(), 0);
  const struct {
    const char *caixa;
    int cabe;
  } caixas[] = {{"EcrTxt_17", 4}, {"EcrTxt_15", 9}, {"EcrTxt_4", 9}, {"EcrTxt_6", 9}, {"EcrTxt_5", 20}};
  for (const auto &c : caixas) {
    SCOPED_TRACE(c.caixa);
    auto *e = controlo<QLineEdit>(c.caixa);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString(c.cabe + 3, QLatin1Char('7')));
    EXPECT_EQ(e->text(), QString(c.cabe, QLatin1Char('7')));
  }
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  const QVariant id = valor(j, QStringLiteral("LOJA"), QStringLiteral("IdRUEstabelecimento"));
  EXPECT_FALSE(id.isNull());
  EXPECT_EQ(id.toInt(), 0);
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("NCTREstabelecimento")).toString(),
            QStringLiteral("777777777"));
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("NSSEstabelecimento")).toString(), QStringLiteral("7777"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The accounting codes and the creation date are never on the card: a save
// of a changed establishment leaves them, a new one leaves the codes unset.
TEST_P(EstruturaFluxo, AnEstablishmentsSaveLeavesItsAccountingCodesAndCreationDate) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento, "
                                           "CTB1Estabelecimento, CTB2Estabelecimento, Registo) VALUES ('LOJA', "
                                           "'Loja', '6211', '7112', ?)"),
                            {QDate(2019, 3, 4)}))
      << ligacao->lastError().toStdString();
  const JanelaEstrutura &j = kJanelas[3];
  const QString registo = valor(j, QStringLiteral("LOJA"), QStringLiteral("Registo")).toString();
  abreDoMenu(j);
  mostra(QStringLiteral("LOJA"));
  escreveCaixa(designacao(), QStringLiteral("Loja Norte"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("DescEstabelecimento")).toString(),
            QStringLiteral("Loja Norte"));
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("CTB1Estabelecimento")).toString(), QStringLiteral("6211"));
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("CTB2Estabelecimento")).toString(), QStringLiteral("7112"));
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("Registo")).toString(), registo);
  EXPECT_EQ(valor(j, QStringLiteral("LOJA"), QStringLiteral("ControloUser")).toString(), QStringLiteral("RUI"));

  carrega("NOVO");
  escreveCaixa(janelaAberta->Codigo(), QStringLiteral("ARM"));
  saiCaixa();
  QTest::keyClicks(designacao(), QStringLiteral("Armazem"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  for (const char *coluna : {"CTB1Estabelecimento", "CTB2Estabelecimento"}) {
    const QVariant v = valor(j, QStringLiteral("ARM"), QString::fromLatin1(coluna));
    EXPECT_TRUE(v.isValid() && v.isNull()) << coluna << ": read, and unset";
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

// The employees' tab is titled; a card's combo whose rows cannot be read is
// told on opening, one information notice each in the combos' order, and the
// window opens on its list all the same.
TEST_P(EstruturaFluxo, AnEstablishmentsUnreadableCombosAreToldOnOpeningAndItsEmployeesTabIsTitled) {
  ScriptedDialogs dialogos;
  exec("DROP TABLE Freguesia");
  exec("DROP TABLE TabCAE");
  const QString empresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
  dialogos.acknowledge().acknowledge();
  ASSERT_NO_FATAL_FAILURE(abreDoMenu(kJanelas[3]));
  const QList<ScriptedDialogs::Shown> avisos = dialogos.messages();
  ASSERT_EQ(avisos.size(), 2);
  for (const ScriptedDialogs::Shown &a : avisos) {
    EXPECT_EQ(a.caption, empresa);
    EXPECT_EQ(a.kind, 1);
  }
  EXPECT_TRUE(avisos[0].text.contains(QStringLiteral("TabCAE"), Qt::CaseInsensitive)) << avisos[0].text.toStdString();
  EXPECT_TRUE(avisos[1].text.contains(QStringLiteral("Freguesia"), Qt::CaseInsensitive))
      << avisos[1].text.toStdString();
  EXPECT_FALSE(janelaAberta->FichaVisivel()) << "on its list";
  EXPECT_EQ(controlo<QComboBox>(QStringLiteral("EcrCVCombo_1"))->count(), 0);

  auto *titulo = controlo<QLabel>(QStringLiteral("LblTituloDetalhes"));
  ASSERT_NE(titulo, nullptr);
  EXPECT_EQ(titulo->text(), QStringLiteral("Lista de Funcionários"));
  auto *pastas = controlo<QTabWidget>(QStringLiteral("EcrTab"));
  ASSERT_NE(pastas, nullptr);
  EXPECT_TRUE(pastas->widget(2)->isAncestorOf(titulo));
  EXPECT_TRUE(pastas->widget(2)->isAncestorOf(funcionarios()));
}

QV_INSTANTIATE_DB_TEST(EstruturaFluxo);

} // namespace
