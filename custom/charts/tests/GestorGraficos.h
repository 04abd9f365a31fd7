#pragma once
// The chart manager driven on both engines: the employees' side bar as the record windows
// load it, and the manager's fixture with the charts it types, grants and opens.
#include "core/CV2004RotinasFormsBarra.h"
#include "core/FormKitSchema.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "custom/CustomSchema.h"
#include "custom/charts/RegistoGraficos.h"
#include "custom/charts/frm08GrafAbre.h"
#include "custom/charts/frm08GrafGestor.h"
#include "custom/charts/frm08GrafImport.h"
#include "custom/charts/frm08GrafSQL.h"
#include "custom/charts/frm08GrafVer.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "listings/ListingsSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridLayout.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"
#include "shell/cls2004UserGab.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPieSeries>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <deque>
#include <gtest/gtest.h>

namespace gestorgraficos {

inline QString s(const char *t) {
  return QString::fromUtf8(t);
}

// The employees window's side bar as the record windows load it: the charts
// of application area 1 for the current user.
class JanelaFuncionarios : public QWidget {
public:
  explicit JanelaFuncionarios(DbConnection &cn) {
    barra = new ButtonBar(this);
    barra->setObjectName(QStringLiteral("BTBar"));
    barra->addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
    CV2004RotinasForms::CarregaListagensForm(this, 1, cn);
  }
  ButtonBar *barra;
};

class GestorGraficos : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    CustomSchema::registerSchema();
    ListingsSchema::registerSchema();
    QString erro;
    for (const char *t : {"Graficos", "UserGraf", "Listagens", "UserLista"})
      ASSERT_TRUE(SchemaCatalogue::ensureTable(
          *conn, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t)), &erro))
          << erro.toStdString();
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();
    ASSERT_TRUE(conn->exec(s("CREATE TABLE RecibosGraf (IdRecibo INTEGER, Seccao VARCHAR(10), NumPeriodo INTEGER, "
                             "Contrato VARCHAR(10), Bruto NUMERIC(19,4))")));
    ASSERT_TRUE(conn->exec(s("INSERT INTO RecibosGraf VALUES (1, 'ADM', 1, 'Termo', 900.10), "
                             "(2, 'ADM', 2, 'Efectivo', 1200.50), (3, 'ADM', 2, 'Termo', 800.25), "
                             "(4, 'FAB', 2, 'Efectivo', 1000), (5, 'FAB', 1, 'Efectivo', 999.99), "
                             "(6, 'VND', 2, 'Termo', 1500.01)")));
    ASSERT_TRUE(conn->exec(s("CREATE TABLE Users (IdUsr INTEGER, CodUsr VARCHAR(10))")));
    ASSERT_TRUE(conn->exec(s("INSERT INTO Users VALUES (1, 'ANA'), (2, 'SUP')")));
    sessao.LigacaoAno = testdb::connectionString(engine(), dbName);
    sessao.LigacaoPrincipal = sessao.LigacaoAno;
    sessao.DataTrabalho = QDate(2031, 2, 28);
    sessao.PastaInstalacao = pastaPrograma.path();
    sessao.AjudaGeral = s("geral.chm");
    sessao.AjudaAplicacao = s("produto.chm");
    Sessao::definir(&sessao);
    graficosAntes = CV2004RotinasForms::GraficosDisponiveis();
    CV2004RotinasForms::GraficosDisponiveis() = true;
    comoUtilizador(s("SUP"), true);
  }
  void TearDown() override {
    delete gestor;
    RegistoJanelas::defineVerificador({});
    CV2004RotinasForms::GraficosDisponiveis() = graficosAntes;
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }
  void comoUtilizador(const QString &codigo, bool supervisor) {
    cls2004UserGab::atual().setCodigo(codigo);
    cls2004UserGab::atual().setSupervisor(supervisor);
    sessao.CodUtilizador = codigo;
    RegistoJanelas::defineVerificador([supervisor] {
      Direitos::Factos f;
      f.supervisor = supervisor;
      return f;
    });
  }
  template <class T> T *controlo(const char *nome) {
    T *c = gestor->findChild<T *>(s(nome));
    EXPECT_TRUE(c) << nome;
    return c;
  }
  void abreGestor() {
    gestor = new RecordWindow(frm08GrafGestor::Configuracao());
    gestor->resize(1000, 700);
    gestor->show();
    QApplication::processEvents();
  }
  // Charts for every user stored straight in the table, each "Gráfico <n>".
  void guarda(std::initializer_list<int> numeros) {
    for (int numero : numeros) {
      RegistoGraficos::Linha l;
      l.def.setNumero(numero);
      l.def.setTitulo(s("Gráfico %1").arg(numero));
      l.def.setcmdSQL(s("SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
      l.todos = true;
      QString erro;
      ASSERT_TRUE(RegistoGraficos::Grava(*conn, l, true, s("SUP"), sessao.DataTrabalho, erro)) << erro.toStdString();
    }
  }
  // The manager open on charts 3 and 5, the focus on the list's first row;
  // null when the list does not show them.
  LayoutGrid *listaDeDois() {
    guarda({3, 5});
    abreGestor();
    LayoutGrid *g = gestor->Grelha();
    EXPECT_EQ(g->rowCount(), 2);
    if (g->rowCount() != 2)
      return nullptr;
    g->setFocus();
    g->setCurrentRow(0);
    return g;
  }
  // A new chart typed on the card and saved.
  void novo(const char *numero, const char *nome, int tipo, const char *menu, const char *sql,
            const QStringList &utilizadores, bool todos) {
    gestor->Tecla(QStringLiteral("NOVO"))->trigger();
    ASSERT_TRUE(gestor->FichaVisivel());
    QTest::keyClicks(gestor->Codigo(), s(numero));
    QTest::keyClick(gestor->Codigo(), Qt::Key_Tab);
    QApplication::processEvents();
    controlo<QLineEdit>("EcrTxt_0")->setFocus();
    controlo<QLineEdit>("EcrTxt_0")->insert(s(nome)); // typed as a whole: the test keys are ASCII only
    controlo<QComboBox>("EcrList_1")->setCurrentIndex(tipo);
    controlo<QComboBox>("EcrForm")->setCurrentIndex(1); // "Funcionários"
    controlo<QLineEdit>("EcrTxt_3")->insert(s(menu));
    // A new chart starts for every user, the box open to the clerk; here its grants are given once it is stored.
    EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_1")->isChecked());
    EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_1")->isEnabled());
    if (!todos) {
      // Unticked on the new card, the user list opens at once.
      controlo<QCheckBox>("EcrFlag_1")->setChecked(false);
      EXPECT_TRUE(controlo<QListWidget>("ListUsers")->isEnabled());
      controlo<QCheckBox>("EcrFlag_1")->setChecked(true);
    }
    editaSQL(s(sql));
    EXPECT_EQ(controlo<QPlainTextEdit>("TxtCmd")->toPlainText(), s(sql));
    controlo<QLineEdit>("EcrYY")->setText(s(nome));
    gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(gestor->DadosAlterados()) << "saved";
    if (!todos)
      concede(utilizadores);
  }
  // The ticked lines of the card's user list.
  QStringList marcados() {
    QStringList r;
    auto *lista = controlo<QListWidget>("ListUsers");
    for (int i = 0; lista && i < lista->count(); ++i)
      if (lista->item(i)->checkState() == Qt::Checked)
        r << lista->item(i)->text();
    return r;
  }
  // The line of user `codigo` in the card's user list ticked or not.
  void marca(const QString &codigo, bool marcado) {
    auto *lista = controlo<QListWidget>("ListUsers");
    ASSERT_TRUE(lista);
    const QList<QListWidgetItem *> l = lista->findItems(codigo, Qt::MatchExactly);
    ASSERT_EQ(l.size(), 1) << codigo.toStdString();
    l.at(0)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
  }
  // The chart on the card opened to `utilizadores` only, and saved.
  void concede(const QStringList &utilizadores) {
    controlo<QCheckBox>("EcrFlag_1")->setChecked(false);
    for (const QString &u : utilizadores)
      marca(u, true);
    EXPECT_TRUE(gestor->DadosAlterados());
    gestor->Tecla(QStringLiteral("GRAVAR"))->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(gestor->DadosAlterados()) << "saved";
  }
  // "Editar T-SQL" with `f` working the chart's SQL editor while it shows
  // (it must close it); nothing when the editor does not open.
  void noEditor(const std::function<void(frm08GrafSQL &)> &f) {
    QTimer::singleShot(0, [f] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<frm08GrafSQL *>(w); e && e->isVisible()) {
          f(*e);
          return;
        }
    });
    controlo<QPushButton>("btEditarSQL")->click();
    QApplication::processEvents();
  }
  // The command typed in the editor and confirmed.
  void editaSQL(const QString &sql) {
    noEditor([sql](frm08GrafSQL &e) {
      e.Comando()->setPlainText(sql);
      e.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    });
  }
  void itemBarra(const char *grupo, const char *chave) {
    ButtonBar *b = gestor->Barra();
    const ButtonBarGroup *g = b->group(s(grupo));
    ASSERT_TRUE(g) << grupo;
    for (const ButtonBarItem &i : g->items)
      if (i.key == s(chave)) {
        emit b->itemClicked(g->key, i);
        QApplication::processEvents();
        return;
      }
    FAIL() << chave;
  }
  // The stored chart `numero` put on the card by typing its number.
  void mostraNaFicha(const char *numero) {
    gestor->Tecla(QStringLiteral("NOVO"))->trigger();
    QTest::keyClicks(gestor->Codigo(), s(numero));
    QTest::keyClick(gestor->Codigo(), Qt::Key_Tab);
    QApplication::processEvents();
  }
  frm08GrafVer *viewerAberto() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *v = qobject_cast<frm08GrafVer *>(w); v && v->isVisible())
        return v;
    return nullptr;
  }
  QList<double> barras(frm08GrafVer *v) {
    QList<double> r;
    auto *b = qobject_cast<QAbstractBarSeries *>(v->grafico()->series().value(0));
    if (b && !b->barSets().isEmpty())
      for (int i = 0; i < b->barSets().at(0)->count(); ++i)
        r << b->barSets().at(0)->at(i);
    return r;
  }

  // The charts made, placed on the side bar, restyled and carried as files, step by step.
  void criaOsDoisGraficos();
  void abreDaBarraEImprime(const QTemporaryDir &dir);
  void recusaQuemNaoTemDireito();
  void reestilizaNoModoDeEdicao();
  void exportaEliminaEImporta(const QTemporaryDir &dir);
  void abreGraficoImportado();

  // The import window worked over a folder of exchange files, step by step.
  void preparaFicheirosDeTroca(const QTemporaryDir &dir);
  void trabalhaJanelaDeImportacao(const QTemporaryDir &dir, std::deque<QMessageBox::StandardButton> &respostas,
                                  const QStringList &titulosConfirmados, bool &visto);
  void confirmaPastaSemGraficos(frm08GrafImport *j, QPushButton *ok);
  void confirmaCliquesNaLista(frm08GrafImport *j, const QTemporaryDir &dir, QListWidget *lista, QLabel *titulo,
                              QLabel *status);
  void importaSemSelecao(QListWidget *lista, QPushButton *ok);
  void importaOsSeisNovos(frm08GrafImport *j, QListWidget *lista, QPushButton *ok,
                          std::deque<QMessageBox::StandardButton> &respostas, const QStringList &titulosConfirmados);
  void substituiComDanificadoPrimeiro(frm08GrafImport *j, QListWidget *lista, QPushButton *ok, QLabel *titulo);
  void cancelaNaConfirmacao(QListWidget *lista, QPushButton *ok, std::deque<QMessageBox::StandardButton> &respostas);
  void falhaUmaGravacao(frm08GrafImport *j, QListWidget *lista, QPushButton *ok);
  void substituiSemPergunta(frm08GrafImport *j, QListWidget *lista, QPushButton *ok);

  QTemporaryDir pastaPrograma;
  Sessao sessao;
  bool graficosAntes = false;
  RecordWindow *gestor = nullptr;
  ScriptedDialogs dialogos;
};

} // namespace gestorgraficos
