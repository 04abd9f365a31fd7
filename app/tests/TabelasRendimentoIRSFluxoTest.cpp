// The income types and the older IRS tables as a clerk meets them from
// "&Tabelas" > "Estado/IRS" of the real main window, on both engines: a new
// card's stamps and band, a code change saved from the toolbar, a confirmed
// delete under the hourglass, a saved record's list row, printing from the
// surtax tab and the yearly import over the main window.
#include "TabelaFluxo.h"

#include "forms/JanelaPrincipal.h"
#include "payroll/TabelasIRSSchema.h"
#include "payroll/TiposRendimento.h"
#include "payroll/frmImportarIRS.h"
#include "payroll/frmTabIRS.h"
#include "payroll/frmTabIRS2023.h"
#include "payroll/frmTabRendimento.h"
#include "shell/Cls2004Ano.h"

#include <QGroupBox>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

using namespace mainteste;

namespace {

// The pointer each time the delete's in-use probe of the income types runs.
QStringList &ponteirosDaSonda() {
  static QStringList p;
  return p;
}

// The income types' window as the program declares it, its in-use probe noting the pointer it runs under.
void registaTiposComSonda() {
  RegistaJanela(frmTabRendimento::Classe, [] {
    RecordWindowConfig c = frmTabRendimento::Configuracao();
    const auto sonda = c.podeEliminar;
    c.podeEliminar = [sonda](DbConnection &cn, const ContextoRegisto &ctx, const QString &codigo, QString &motivo) {
      const QCursor *p = QGuiApplication::overrideCursor();
      ponteirosDaSonda() << (p && p->shape() == Qt::WaitCursor ? QStringLiteral("ampulheta") : QStringLiteral("seta"));
      return sonda(cn, ctx, codigo, motivo);
    };
    return c;
  });
}

// How many times "Grupos" opened the grouping dialog on the window's list, from the drop-down's "GRUPOS" and
// then from the side bar's "GRUPO".
int gruposDaLista(RecordWindow *w) {
  int vezes = 0;
  RecordWindowTools::atual().agrupar = [&](LayoutGrid &g, QWidget *) {
    EXPECT_EQ(&g, w->Grelha());
    ++vezes;
    return false;
  };
  auto *opcoes = w->BarraTeclas()->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  EXPECT_TRUE(opcoes && opcoes->menu());
  if (opcoes && opcoes->menu())
    for (QAction *a : opcoes->menu()->actions())
      if (a->objectName() == QLatin1String("GRUPOS"))
        a->trigger();
  QApplication::processEvents();
  EXPECT_EQ(vezes, 1) << "the drop-down's Grupos";
  if (const ButtonBarItem *item = w->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("GRUPO")))
    emit w->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
  QApplication::processEvents();
  return vezes;
}

class TiposRendimentoFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    TabelaFluxo::SetUp();
    if (IsSkipped())
      return;
    ponteirosDaSonda().clear();
    if (!monta({"TipoRendimento", "CodRemuneracoes", "Remuneracoes", "Descontos", "Funcionario", "Status"},
               frmTabRendimento::Classe, registaTiposComSonda, {}))
      return;
    exec("INSERT INTO TipoRendimento (CodRend, DescRend, ObsRend) VALUES ('A', 'Trabalho dependente', 'Notas A')");
    exec("INSERT INTO TipoRendimento (CodRend, DescRend, ObsRend) VALUES ('B', 'Pensoes', 'Notas B')");
  }
  void abre() { ASSERT_NO_FATAL_FAILURE(abreDoMenu("mnuOpTabEstado", 3, "Tipos de Rendimento")); }
  int contagem(const char *sql) { return ligacao->scalar(QString::fromUtf8(sql)).toInt(); }
  static QColor fundo(const QWidget *w) { return w->palette().color(w->backgroundRole()); }
};

// A new card shows the working date in the system's short date form, and the band across the stamps takes the
// creation date's colours; a record read gives it the frame's.
TEST_P(TiposRendimentoFluxo, ANewCardsStampsInTheSystemsShortDateAndItsBand) {
  sessao.DataTrabalho = QDate(2026, 3, 5);
  const QString curta = QLocale::system().toString(QDate(2026, 3, 5), QLocale::ShortFormat);
  ASSERT_NE(curta, QStringLiteral("05-03-2026")) << "the system's short form is another";
  abre();
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("A9"));
  saiCaixa();
  EXPECT_EQ(controlo<QLabel>("InfoTxt_0")->text(), curta);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), curta);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("RUI"));
  auto *banda = controlo<QLabel>("lblInfoReg");
  ASSERT_NE(banda, nullptr);
  EXPECT_TRUE(banda->text().isEmpty());
  const QColor criado = fundo(controlo<QLabel>("InfoTxt_0"));
  const QColor quadro = fundo(banda->parentWidget());
  ASSERT_NE(criado, quadro);
  EXPECT_EQ(banda->palette().color(QPalette::Window), criado);
  carrega("ANULAR");
  mostra(QStringLiteral("A"));
  EXPECT_EQ(banda->palette().color(QPalette::Window), quadro);
}

// A working year whose text is no number counts as a year other than 2014,
// whatever the working date: the allowances' types are not added; in 2014 they are.
TEST_P(TiposRendimentoFluxo, OnlyAWorkingYearReading2014AddsTheAllowancesTypes) {
  struct Caso {
    const char *ano;
    int tipos;
  };
  const QString ano = Cls2004Ano::atual().Ano();
  const auto repoe = qScopeGuard([ano] { Cls2004Ano::atual().setAno(ano); });
  for (const Caso &c : {Caso{"Ano", 0}, Caso{"2014", 3}}) {
    SCOPED_TRACE(c.ano);
    exec("DELETE FROM TipoRendimento WHERE CodRend IN ('A3', 'A4', 'A5')");
    sessao.DataTrabalho = QDate(2014, 5, 2);
    Cls2004Ano::atual().setAno(QString::fromLatin1(c.ano));
    ScriptedDialogs dialogos;
    abre();
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend IN ('A3', 'A4', 'A5')"), c.tipos);
    EXPECT_EQ(dialogos.pending(), 0);
    // The window's connection, given back by the 2014 types' update opened anew with 120 seconds.
    ASSERT_NE(tabela->Ligacao(), nullptr);
    EXPECT_EQ(tabela->Ligacao()->dialect().isSQLite()
                  ? tabela->Ligacao()->scalar(QStringLiteral("PRAGMA busy_timeout")).toInt()
                  : tabela->Ligacao()
                        ->scalar(QStringLiteral("SELECT setting FROM pg_settings WHERE name = 'statement_timeout'"))
                        .toInt(),
              120000);
    if (tabela)
      tabela->close();
    QApplication::processEvents();
  }
}

// A year whose types have no version yet (the 2013 update or the declaration
// made their table, the official list not read since): the window lists them,
// shows one and saves a change and a new type.
TEST_P(TiposRendimentoFluxo, AYearWhoseTypesHaveNoVersionYetListsShowsAndSavesThem) {
  exec("ALTER TABLE TipoRendimento DROP COLUMN VerRend");
  ScriptedDialogs dialogos;
  abre();
  ASSERT_NE(tabela, nullptr);
  EXPECT_EQ(tabela->Grelha()->rowCount(), 3) << "A, B and the A82 the window adds";
  mostra(QStringLiteral("A"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Trabalho dependente"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Trabalho por conta de outrem"));
  carrega("GRAVAR");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'A' AND DescRend = 'Trabalho por conta de "
                     "outrem'"),
            1);
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("A9"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outro"));
  carrega("GRAVAR");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'A9' AND DescRend = 'Outro'"), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A supervisor's code change saved from the toolbar with the focus still in the code box: an emptied box and a
// code another type holds are refused there, and nothing is saved.
TEST_P(TiposRendimentoFluxo, GravarInACodeChangeChecksTheCodeBoxAgain) {
  estado.Supervisor = true;
  abre();
  mostra(QStringLiteral("A"));
  QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
  ASSERT_EQ(tabela->Modo(), 2);
  ScriptedDialogs dialogos;
  const struct {
    const char *codigo, *aviso;
  } casos[] = {{"", "O código não pode ficar vazio."}, {"B", "Novo código ja está afecto a outro registo."}};
  for (const auto &c : casos) {
    escreveCaixa(tabela->Codigo(), QString::fromLatin1(c.codigo));
    dialogos.acknowledge(QString::fromUtf8(c.aviso));
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0) << c.codigo;
    EXPECT_EQ(tabela->Modo(), 2) << c.codigo;
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'A'"), 1) << c.codigo;
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'B'"), 1) << c.codigo;
  }
}

// The blank card a delete from the card leaves, typed into and saved, is a change of no stored record: the update
// finds none and says so in the save's own words, a stop; nothing is written and the card keeps what was typed.
TEST_P(TiposRendimentoFluxo, GravarOnTheBlankCardADeleteLeftFindsNoRecordToUpdate) {
  abre();
  mostra(QStringLiteral("B"));
  ScriptedDialogs dialogos;
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  ASSERT_EQ(dialogos.pending(), 0);
  ASSERT_TRUE(tabela->Codigo()->text().isEmpty());
  ASSERT_EQ(tabela->Modo(), 3);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Escrito depois"));
  ASSERT_EQ(tabela->Modo(), 1);
  const int antes = contagem("SELECT COUNT(*) FROM TipoRendimento");
  dialogos.acknowledgeExactly(QStringLiteral("Registo não encontrado ao actualizar."),
                              QStringLiteral("Gravar Ficha de dados"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM TipoRendimento"), antes);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM TipoRendimento WHERE DescRend = 'Escrito depois'"), 0);
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Escrito depois"));
}

// Once the question is answered Yes the delete runs under the hourglass (its probe again inside the delete's
// transaction), and the pointer is back after it.
TEST_P(TiposRendimentoFluxo, AConfirmedDeleteRunsUnderTheHourglass) {
  abre();
  mostra(QStringLiteral("B"));
  ScriptedDialogs dialogos;
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'B'"), 0);
  EXPECT_EQ(ponteirosDaSonda(), (QStringList{QStringLiteral("seta"), QStringLiteral("ampulheta")}));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A stored type saved again is only found in the list, which keeps what it read; a new type reads the list again.
TEST_P(TiposRendimentoFluxo, ASavedRecordsListRowIsReadAgainOnlyForANewOne) {
  abre();
  mostra(QStringLiteral("A"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("Notas novas"));
  carrega("GRAVAR");
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM TipoRendimento WHERE ObsRend = 'Notas novas'"), 1);
  LayoutGrid *lista = tabela->Grelha();
  const auto notas = [lista](const char *codigo) {
    const int r = lista->findRow(QStringLiteral("CodRend"),
                                 [codigo](const QVariant &v) { return v.toString().trimmed() == codigo; });
    return r >= 0 ? lista->value(r, QStringLiteral("ObsRend")).toString() : QStringLiteral("<nenhuma>");
  };
  EXPECT_EQ(lista->value(lista->currentRow(), QStringLiteral("CodRend")).toString().trimmed(), QStringLiteral("A"));
  EXPECT_EQ(notas("A"), QStringLiteral("Notas A")) << "the row as the list read it";
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("C"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outros"));
  carrega("GRAVAR");
  EXPECT_EQ(notas("C"), QString());
  EXPECT_EQ(notas("A"), QStringLiteral("Notas novas")) << "the list read again";
}

class TabelasIRSAntigasFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    TabelaFluxo::SetUp();
    if (IsSkipped())
      return;
    TabelasIRSSchema::registerSchema();
    if (!monta({"TabelaIRS", "LinhasTabIRS", "Proc2018", "Funcionario", "Status"}, frmTabIRS::Classe,
               frmTabIRS::Regista, {35}))
      return;
    estado.Ano = QStringLiteral("2016");
    sessao.DataTrabalho = QDate(2016, 2, 1);
    exec("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS) VALUES (3, 'A03', 'Nao casado', 1)");
    exec("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep0IRS) VALUES (3, 1, 700, 0)");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdTabIRS) VALUES ('7', 'Rui', 3)");
  }
  void abre() {
    ASSERT_NO_FATAL_FAILURE(abreDoMenu("mnuOpTabEstado", 0, "Tabelas de IRS"));
    ASSERT_EQ(tabela->objectName(), QLatin1String(frmTabIRS::Classe));
  }
};

// As in the income types: Gravar on the blank card a delete left finds no table to update, and writes nothing.
TEST_P(TabelasIRSAntigasFluxo, GravarOnTheBlankCardADeleteLeftFindsNoTableToUpdate) {
  exec("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS) VALUES (4, 'A04', 'Casado', 2)");
  abre();
  mostra(QStringLiteral("A04"));
  ScriptedDialogs dialogos;
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  ASSERT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM TabelaIRS")).toInt(), 1);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Escrita depois"));
  ASSERT_EQ(tabela->Modo(), 1);
  dialogos.acknowledgeExactly(QStringLiteral("Registo não encontrado ao actualizar."),
                              QStringLiteral("Gravar Ficha de dados"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM TabelaIRS")).toInt(), 1);
  EXPECT_EQ(tabela->Modo(), 1);
}

// The surtax tab shows no grid: PREVIEW, IMPRIMIR and REFRESCAR are off there, so nothing prints; on the employees'
// tab they print the employees of the table and REFRESCAR reads them again.
TEST_P(TabelasIRSAntigasFluxo, OnTheSurtaxTabTheGridKeysAreOffAndTheEmployeesTabPrintsThem) {
  QStringList impressas;
  RecordWindowTools::atual().preVisualiza = [&](const LayoutGrid &g, const QString &, const QVariantList &,
                                                const QString &, QWidget *) { impressas << g.objectName(); };
  RecordWindowTools::atual().imprime = [&](const LayoutGrid &g, const QString &, const QVariantList &, const QString &,
                                           QString *) {
    impressas << g.objectName();
    return true;
  };
  abre();
  mostra(QStringLiteral("A03"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  ASSERT_TRUE(pastas->isTabVisible(1));
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  for (const char *k : {"PREVIEW", "IMPRIMIR", "REFRESCAR"})
    EXPECT_FALSE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  tabela->Tecla(QStringLiteral("PREVIEW"))->trigger();
  tabela->Tecla(QStringLiteral("IMPRIMIR"))->trigger();
  EXPECT_TRUE(impressas.isEmpty());
  pastas->setCurrentIndex(2);
  QApplication::processEvents();
  for (const char *k : {"PREVIEW", "IMPRIMIR", "REFRESCAR"})
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  carrega("PREVIEW");
  carrega("IMPRIMIR");
  EXPECT_EQ(impressas, (QStringList{QStringLiteral("GridEX1"), QStringLiteral("GridEX1")}));
  LayoutGrid *funcionarios = controlo<LayoutGrid>("GridEX1");
  EXPECT_EQ(funcionarios->rowCount(), 1);
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdTabIRS) VALUES ('8', 'Ana', 3)");
  carrega("REFRESCAR");
  EXPECT_EQ(funcionarios->rowCount(), 2);
  EXPECT_EQ(pastas->currentIndex(), 2);
}

// "Importar Tabelas de IRS" shows its dialog modally over the main window, and the list is read again after it.
TEST_P(TabelasIRSAntigasFluxo, TheYearlyImportIsShownOverTheMainWindow) {
  abre();
  QPointer<QWidget> dono;
  bool visto = false;
  QTimer::singleShot(0, [&] {
    if (QWidget *d = QApplication::activeModalWidget(); dynamic_cast<frmImportarIRS *>(d)) {
      visto = true;
      dono = d->parentWidget();
      d->close();
    }
  });
  exec("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS) VALUES (4, 'A04', 'Casado', 2)");
  ASSERT_NO_FATAL_FAILURE(barra("IMPORTAR"));
  ASSERT_TRUE(visto);
  EXPECT_NE(JanelaPrincipal::atual(), nullptr);
  EXPECT_EQ(dono.data(), static_cast<QWidget *>(JanelaPrincipal::atual()));
  EXPECT_EQ(tabela->Grelha()->rowCount(), 2);
}

// "Grupos" opens the grouping dialog on a list of tables without rows, from the drop-down and from the side bar.
TEST_P(TabelasIRSAntigasFluxo, GroupsOpensOnAnEmptyList) {
  exec("DELETE FROM Funcionario");
  exec("DELETE FROM LinhasTabIRS");
  exec("DELETE FROM TabelaIRS");
  abre();
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  EXPECT_EQ(gruposDaLista(tabela), 2);
}

QV_INSTANTIATE_DB_TEST(TiposRendimentoFluxo);
QV_INSTANTIATE_DB_TEST(TabelasIRSAntigasFluxo);

} // namespace
