// "INICIAR UM NOVO ANO" driven as a user would, on both engines: the year
// list of the working company or of another one, the confirmation code typed
// from the screen and the question answered; refusals and failures leave the
// working year's database exactly as it was.
#include "AnoNovoFixture.h"
#include "Cls2004Ano.h"
#include "LoginTestFixture.h"
#include "core/RotinasMensagem.h"
#include "frmAnoAbt.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <functional>

namespace {

const QString kPergunta = QStringLiteral("CONFIRMA A EXECUÇÃO");
const QString kSucesso = QStringLiteral("OPERAÇÃO CONCLUÍDA COM SUCESSO");

class AnoAbtJanelaTest : public AnoNovoBase {
protected:
  void SetUp() override {
    AnoNovoBase::SetUp();
    if (!conn)
      return;
    ASSERT_EQ(criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa")), 1) << "the fixture's 2025 is company 1's";
    criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta"));
    origem = preparaAnoOrigem();
  }
  void TearDown() override {
    delete janela;
    AnoNovoBase::TearDown();
  }

  // The company's 2026, entered as at log-in, with its own employee, a
  // period, a pay slip and a pay-slip count.
  void entraNoAno(qint64 empresa) {
    // A case run before may have registered the same year.
    ASSERT_TRUE(
        conn->exec(QStringLiteral("DELETE FROM AnosInfo WHERE IdEmpCTB = ? AND AnoEmpCtb = '2026'"), {empresa}));
    trabalho = novaBase();
    QString erro;
    ASSERT_TRUE(abreAno(empresa, 2026, trabalho, &erro)) << erro.toStdString();
    sessao.LigacaoAno = testdb::connectionString(engine(), trabalho);
    ClsAppContexto::atual().setEmpresaID(qint32(empresa));
    Cls2004Ano::atual().setAno(QStringLiteral("2026"));
    auto c = abre(trabalho);
    ASSERT_TRUE(
        c->exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = 5, RemBaseMinima = 920 WHERE IdConf = 1")));
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, "
                                       "AbertoPeriodo) VALUES (1, '2026-01-01', '2026-01-31', 0, 0)")));
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa) VALUES (3)")));
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO Recibos (VencBase) VALUES (1)")));
  }

  // What the working year holds, in one line.
  std::string estado() {
    auto c = abre(trabalho);
    if (!c)
      return {};
    QStringList r;
    auto lista = [&](const QString &sql) {
      QSqlQuery q;
      if (!c->query(q, sql))
        return QStringLiteral("#") + c->lastError();
      QStringList linhas;
      while (q.next()) {
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i)
          v << q.value(i).toString();
        linhas << v.join(QLatin1Char(' '));
      }
      return linhas.join(QLatin1Char(','));
    };
    r << lista(QStringLiteral("SELECT IdPessoa FROM Funcionario ORDER BY IdPessoa"));
    r << lista(QStringLiteral("SELECT COUNT(*) FROM Cadastro"));
    r << lista(QStringLiteral("SELECT COUNT(*) FROM Recibos"));
    r << lista(QStringLiteral("SELECT NumPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, AbertoPeriodo FROM "
                              "Periodo ORDER BY NumPeriodo"));
    r << lista(QStringLiteral("SELECT NumUltRecibo, FormatoBasePrecoUnitario, FormatoBaseQuantidade FROM ConfigBase "
                              "WHERE IdConf = 1"));
    r << lista(QStringLiteral("SELECT RemBaseMinima FROM ConfigBase WHERE IdConf = 1")).left(3);
    return r.join(QLatin1Char('|')).toStdString();
  }

  void abreJanela() {
    delete janela;
    janela = new frmAnoAbt(nullptr);
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    // The roll-over's bar, followed while it is on the screen.
    QObject::connect(c<QProgressBar>(QStringLiteral("Barra")), &QProgressBar::valueChanged, janela, [this](int v) {
      if (c<QProgressBar>(QStringLiteral("Barra"))->isVisible() && v >= 0)
        passosBarra << v;
    });
    passosBarra.clear();
    // The copy's bar: its value and maximum last seen with each table shown.
    QObject::connect(c<QProgressBar>(QStringLiteral("barCopia")), &QProgressBar::valueChanged, janela, [this](int v) {
      barraCopia[c<QLabel>(QStringLiteral("LblTab"))->text()] = {
          v, c<QProgressBar>(QStringLiteral("barCopia"))->maximum()};
    });
    barraCopia.clear();
  }
  template <class T = QWidget> T *c(const QString &nome) {
    T *w = janela->findChild<T *>(nome);
    EXPECT_NE(w, nullptr) << nome.toStdString();
    return w;
  }
  QComboBox *anos() { return c<QComboBox>(QStringLiteral("ListaAnos")); }
  QComboBox *empresas() { return c<QComboBox>(QStringLiteral("ListaEmpresas")); }
  QCheckBox *chkAno() { return c<QCheckBox>(QStringLiteral("ChkAno")); }
  QCheckBox *chkEmp() { return c<QCheckBox>(QStringLiteral("ChkEmp")); }
  QString codigo() { return c<QLabel>(QStringLiteral("lblCodigo"))->text(); }
  void clica(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4)); }
  void escreveCodigo(const QString &texto) {
    auto *caixa = c<QLineEdit>(QStringLiteral("CodSeg"));
    clica(caixa);
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(caixa, Qt::Key_Delete);
    QTest::keyClicks(caixa, texto);
  }
  void executa() { clica(c<QPushButton>(QStringLiteral("OKButton"))); }
  // The code read from the screen, typed, OK, "Sim" and the success notice.
  void executaComSucesso(ScriptedDialogs &dialogos) {
    escreveCodigo(codigo());
    dialogos.answer(true, kPergunta);
    dialogos.acknowledge(kSucesso);
    executa();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(dialogos.errors().isEmpty());
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    EXPECT_EQ(passosBarra, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(c<QProgressBar>(QStringLiteral("Barra"))->maximum(), 15);
  }
  void escolheEmpresa(qint64 id) { empresas()->setCurrentIndex(empresas()->findData(id)); }
  QStringList itens(QComboBox *cb) {
    QStringList r;
    for (int i = 0; i < cb->count(); ++i)
      r << cb->itemText(i);
    return r;
  }
  // The window as it stands after a refusal or a failure: open, both buttons
  // enabled, the same code shown, the bar gone.
  void continuaAberta(const QString &codigoAntes) {
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(c<QPushButton>(QStringLiteral("OKButton"))->isEnabled());
    EXPECT_TRUE(c<QPushButton>(QStringLiteral("CancelButton"))->isEnabled());
    EXPECT_EQ(codigo(), codigoAntes);
    EXPECT_FALSE(c<QProgressBar>(QStringLiteral("Barra"))->isVisible());
  }

  QString origem, trabalho;
  QPointer<frmAnoAbt> janela;
  QList<int> passosBarra;
  QMap<QString, std::pair<int, int>> barraCopia;
};

// Periods of the fixture's 2025, rolled into 2026 (29 February into the 28th).
const char *kPeriodosRolados = "1 2025-12-21 2026-01-20 1 1,2 2026-01-21 2026-02-20 1 1,3 2026-02-01 2026-02-28 1 1";

TEST_P(AnoAbtJanelaTest, EarlierYearOfTheCompanyIsCopiedAndRolledOn) {
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO AnosInfo (IdEmpCTB, AnoEmpCtb, LigacaoCTB) VALUES "
                                        "(1, '2027', 'x27'), (1, '2024', 'x24'), (2, '2023', 'x23')")));
  entraNoAno(1);
  const int registos = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo")).toInt();
  ScriptedDialogs dialogos;
  abreJanela();
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("INICIAR UM NOVO ANO"));
  EXPECT_EQ(c<QLabel>(QStringLiteral("LblAno"))->text(), QStringLiteral("ABERTURA DO ANO DE 2026"));
  EXPECT_EQ(c<QLabel>(QStringLiteral("Label3_1"))->text(),
            QStringLiteral("Digite o código de Segurança e  pique o botão de Executar :"));
  EXPECT_EQ(itens(anos()), (QStringList{QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("2027")}));
  EXPECT_EQ(anos()->currentText(), QStringLiteral("2025")) << "the newest year before the working one";
  EXPECT_TRUE(chkAno()->isChecked());
  EXPECT_TRUE(chkEmp()->isVisible());
  EXPECT_FALSE(chkEmp()->isChecked());
  EXPECT_FALSE(empresas()->isVisible());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{3}-\\d{6}$")).match(codigo()).hasMatch())
      << codigo().toStdString();
  EXPECT_EQ(codigo(), janela->CodigoMostrado());
  EXPECT_TRUE(c<QLineEdit>(QStringLiteral("CodSeg"))->text().isEmpty());
  EXPECT_FALSE(c<QProgressBar>(QStringLiteral("Barra"))->isVisible());
  EXPECT_EQ(c<QLabel>(QStringLiteral("LblTab"))->text(), QStringLiteral("Tabela "));
  guardaImagem(janela, QStringLiteral("ano-anterior.png"), engine());

  executaComSucesso(dialogos);
  ASSERT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(dialogos.messages()[0].kind, 3);
  EXPECT_EQ(dialogos.messages()[0].caption, QStringLiteral("INICIAR UM NOVO ANO"));
  EXPECT_EQ(dialogos.messages()[1].kind, 1);
  EXPECT_EQ(dialogos.messages()[1].caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  EXPECT_EQ(c<QLabel>(QStringLiteral("LblTab"))->text(), QStringLiteral("ZonasPais")) << "the last table copied";
  // The copy's bar follows the rows of each table: the two employees of 2025.
  EXPECT_EQ(barraCopia.value(QStringLiteral("Funcionario")), std::make_pair(2, 2));
  // The 2025 employees and register, no pay history, the periods rolled; the
  // year's own configuration stays, but for the pay-slip count.
  EXPECT_EQ(estado(), QStringLiteral("7,9|2|0|%1|0 2026 1|920").arg(QLatin1String(kPeriodosRolados)).toStdString());
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo")).toInt(), registos);
}

TEST_P(AnoAbtJanelaTest, WithoutASourceYearOnlyTheRollOverRuns) {
  struct Caso {
    const char *nome;
    qint64 empresa;
    QStringList lista;
    bool desmarca; // the user unticks "Ano de Origem de Dados"
  };
  const Caso casos[] = {
      {"earlier year unticked", 1, {QStringLiteral("2025")}, true},
      {"company whose only year is the working one", 2, {}, false},
  };
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.nome);
    entraNoAno(k.empresa);
    ScriptedDialogs dialogos;
    abreJanela();
    EXPECT_EQ(itens(anos()), k.lista);
    EXPECT_EQ(chkAno()->isChecked(), k.desmarca);
    if (k.desmarca)
      clica(chkAno());
    ASSERT_FALSE(chkAno()->isChecked());
    executaComSucesso(dialogos);
    EXPECT_EQ(estado(), QStringLiteral("3|0|0|1 2026-01-01 2026-01-31 1 1|0 2026 %1|920").arg(k.empresa).toStdString());
  }
}

TEST_P(AnoAbtJanelaTest, AnotherCompanysYearIsChosenThroughChkEmp) {
  entraNoAno(2);
  ScriptedDialogs dialogos;
  abreJanela();
  EXPECT_TRUE(itens(anos()).isEmpty());
  EXPECT_FALSE(chkAno()->isChecked());
  const QString primeiro = codigo();

  clica(chkEmp());
  ASSERT_TRUE(chkEmp()->isChecked());
  EXPECT_TRUE(empresas()->isVisible());
  EXPECT_EQ(empresas()->currentData().toLongLong(), 2);
  EXPECT_EQ(codigo(), primeiro) << "ticking alone reads nothing";
  // Each fill of the list builds the code again and empties the box it is typed in.
  auto *codSeg = c<QLineEdit>(QStringLiteral("CodSeg"));
  codSeg->setText(QStringLiteral("123"));
  escolheEmpresa(1);
  EXPECT_EQ(itens(anos()), QStringList{QStringLiteral("2025")});
  EXPECT_TRUE(chkAno()->isChecked());
  EXPECT_TRUE(codSeg->text().isEmpty());
  EXPECT_EQ(codigo(), janela->CodigoMostrado());
  // Leaving the company box fills the list again.
  codSeg->setText(QStringLiteral("123"));
  anos()->setCurrentIndex(-1);
  empresas()->setFocus(Qt::MouseFocusReason);
  codSeg->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(codSeg->text().isEmpty());
  EXPECT_EQ(anos()->currentText(), QStringLiteral("2025"));

  // Unticked: back to the working company and its (empty) list.
  clica(chkEmp());
  EXPECT_FALSE(empresas()->isVisible());
  EXPECT_EQ(empresas()->currentData().toLongLong(), 2);
  EXPECT_TRUE(itens(anos()).isEmpty());
  EXPECT_FALSE(chkAno()->isChecked());

  clica(chkEmp());
  escolheEmpresa(1);
  ASSERT_EQ(anos()->currentText(), QStringLiteral("2025"));
  executaComSucesso(dialogos);
  EXPECT_EQ(estado(), QStringLiteral("7,9|2|0|%1|0 2026 2|920").arg(QLatin1String(kPeriodosRolados)).toStdString())
      << "company 1's tables in company 2's year, which keeps its registration";
}

TEST_P(AnoAbtJanelaTest, RefusalsRunNothing) {
  entraNoAno(1);
  const std::string antes = estado();
  struct Caso {
    const char *nome;
    std::function<void()> prepara;
    std::function<QString()> digitado; // the code the user types
    bool pergunta;                     // the question is asked (and answered Sim, unless `nao`)
    bool nao;
    QString aviso; // the notice, empty for none
  };
  const QString incorrecto = QStringLiteral("CÓDIGO DE SEGURANÇA INCORRECTO");
  QString anterior;
  const Caso casos[] = {
      {"blank before the code", {}, [&] { return QStringLiteral(" ") + codigo(); }, false, false, incorrecto},
      {"blank after the code", {}, [&] { return codigo() + QStringLiteral(" "); }, false, false, incorrecto},
      {"no code", {}, [] { return QString(); }, false, false, incorrecto},
      {"the code with one digit off",
       [&] {
         anterior = codigo();
         anterior.back() =
             anterior.back() == QLatin1Char('9') ? QLatin1Char('0') : QChar(anterior.back().unicode() + 1);
       },
       [&] { return anterior; }, false, false, incorrecto},
      {"question answered Não", {}, [&] { return codigo(); }, true, true, QString()},
      {"another company ticked but none chosen",
       [&] {
         clica(chkEmp());
         empresas()->setCurrentIndex(-1);
         EXPECT_TRUE(itens(anos()).isEmpty());
       },
       [&] { return codigo(); }, true, false, QStringLiteral("EMPRESA ORIGEM NÃO ESTÁ SELECCIONADA")},
      {"no source year chosen",
       [&] {
         clica(chkEmp());
         escolheEmpresa(2);
         ASSERT_TRUE(itens(anos()).isEmpty());
         clica(chkAno());
       },
       [&] { return codigo(); }, true, false, QStringLiteral("ANO ORIGEM NÃO ESTÁ SELECCIONADO")},
      {"the year left the register after the list was read",
       [&] {
         ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE AnosInfo SET AnoEmpCtb = '2015' WHERE AnoEmpCtb = '2025'")));
       },
       [&] { return codigo(); }, true, false, QStringLiteral("ANO NÃO ENCONTRADO OU NÃO SELECCIONADO")},
  };
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.nome);
    ScriptedDialogs dialogos;
    abreJanela();
    if (k.prepara)
      k.prepara();
    const QString mostrado = codigo();
    escreveCodigo(k.digitado());
    if (k.pergunta)
      dialogos.answer(!k.nao, kPergunta);
    if (!k.aviso.isEmpty())
      dialogos.acknowledge(k.aviso);
    executa();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.shown().size(), int(k.pergunta) + int(!k.aviso.isEmpty()));
    continuaAberta(mostrado);
    EXPECT_TRUE(passosBarra.isEmpty());
    EXPECT_EQ(estado(), antes);
  }
}

TEST_P(AnoAbtJanelaTest, FailureLeavesTheYearAsItWasAndTheRunCanBeRepeated) {
  struct Caso {
    const char *nome;
    std::function<void()> avaria, repara;
    QString erro, razao;
    bool avisoCopiador; // the copier tells its own reason first
  };
  const Caso casos[] = {
      {"a table cannot be copied", [this] { duplicaTabela(origem, QStringLiteral("Periodo")); },
       [this] { repoeTabela(origem, QStringLiteral("Periodo")); }, QStringLiteral("FALHA AO IMPORTAR TABELA:Periodo"),
       QStringLiteral("periodo"), true},
      {"the roll-over is refused",
       [this] {
         auto t = abre(trabalho);
         ASSERT_TRUE(t);
         const bool ok =
             engine() == DbEngine::SQLite
                 ? t->exec(QStringLiteral("CREATE TRIGGER qv_recusa BEFORE UPDATE ON ConfigBase BEGIN SELECT "
                                          "RAISE(ABORT, 'configuração bloqueada'); END"))
                 : t->exec(QStringLiteral("CREATE FUNCTION qv_recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                          "RAISE EXCEPTION 'configuração bloqueada'; END $$")) &&
                       t->exec(QStringLiteral("CREATE TRIGGER qv_recusa BEFORE UPDATE ON ConfigBase FOR EACH ROW "
                                              "EXECUTE FUNCTION qv_recusa()"));
         ASSERT_TRUE(ok) << t->lastError().toStdString();
       },
       [this] {
         auto t = abre(trabalho);
         ASSERT_TRUE(t);
         ASSERT_TRUE(t->exec(engine() == DbEngine::SQLite ? QStringLiteral("DROP TRIGGER qv_recusa")
                                                          : QStringLiteral("DROP TRIGGER qv_recusa ON ConfigBase")));
       },
       QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"), QStringLiteral("configuração bloqueada"), false},
      {"a table of the roll-over is missing",
       [this] { ASSERT_TRUE(abre(trabalho)->exec(QStringLiteral("ALTER TABLE Ferias RENAME TO Ferias_x"))); },
       [this] { ASSERT_TRUE(abre(trabalho)->exec(QStringLiteral("ALTER TABLE Ferias_x RENAME TO Ferias"))); },
       QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"), QStringLiteral("ferias"), false},
      {"the working year is no year", [] { Cls2004Ano::atual().setAno(QStringLiteral("ANO")); },
       [] { Cls2004Ano::atual().setAno(QStringLiteral("2026")); }, QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"),
       QStringLiteral("não é um ano"), false},
  };
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.nome);
    entraNoAno(1);
    const std::string antes = estado();
    ScriptedDialogs dialogos;
    abreJanela();
    k.avaria();
    const QString mostrado = codigo();
    escreveCodigo(mostrado);
    dialogos.answer(true, kPergunta);
    if (k.avisoCopiador)
      dialogos.acknowledge();
    dialogos.answerError(false, k.erro);
    executa();
    k.repara();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.messages().size(), k.avisoCopiador ? 2 : 1);
    if (k.avisoCopiador) {
      EXPECT_EQ(dialogos.messages().at(1).kind, 1);
      EXPECT_EQ(dialogos.messages().at(1).caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
    }
    ASSERT_EQ(dialogos.errors().size(), 1);
    const QString descricao = dialogos.errors().first().errorDescription;
    EXPECT_TRUE(descricao.contains(k.razao, Qt::CaseInsensitive)) << descricao.toStdString();
    EXPECT_TRUE(descricao.contains(QStringLiteral("ficou como estava"))) << descricao.toStdString();
    continuaAberta(mostrado);
    EXPECT_EQ(estado(), antes);

    // Put right, the same window runs it with the code still typed.
    dialogos.clear();
    passosBarra.clear();
    dialogos.answer(true, kPergunta);
    dialogos.acknowledge(kSucesso);
    executa();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(janela->result(), QDialog::Accepted);
    EXPECT_EQ(estado(), QStringLiteral("7,9|2|0|%1|0 2026 1|920").arg(QLatin1String(kPeriodosRolados)).toStdString());
  }
}

QV_INSTANTIATE_DB_TEST(AnoAbtJanelaTest);

} // namespace
