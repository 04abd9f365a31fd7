// The window of the IRS tables from July 2023 on both engines, driven as a
// user would: the official editions loaded through its import dialog (only
// with the tables right), the list of the year's tables, a search, a table's
// card with its bracket lines and notes, the list printed, and no key that
// writes a table.
#include "JanelaTabelaFixture.h"
#include "core/RotinasFormato.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindowTools.h"
#include "forms/TabelaReferencia.h"
#include "payroll/frmImportarIRS2S.h"
#include "payroll/frmTabIRS2023.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

class JanelaTabelasIRSTest : public JanelaTabelaTest {
protected:
  void SetUp() override {
    JanelaTabelaTest::SetUp();
    if (!conn)
      return;
    sessao.DataTrabalho = QDate(2025, 3, 15);
    podeTabelas(false);
    frmTabIRS2023::Regista();
    classesRegistadas << QString::fromLatin1(frmTabIRS2023::Classe) << QString::fromLatin1(frmTabIRS2023::Classe2023);
  }
  int tabelas() { return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM IRSMaster")).toInt(); }

  // Without the tables right the import is refused and nothing is loaded.
  void recusaImportacaoSemDireito() {
    abreDoRegisto(frmTabIRS2023::Classe, {1100, 700});
    ASSERT_NE(janela, nullptr);
    ScriptedDialogs dialogos;
    dialogos.acknowledge(RecordStore::TextoSemDireito());
    frmTabIRS2023::AbreImportacao(*janela);
    EXPECT_EQ(tabelas(), 0);
  }

  // The window of a user who holds the right loads the shipped tables.
  void importaTabelasOficiais() {
    podeTabelas(true);
    fecha();
    abreDoRegisto(frmTabIRS2023::Classe, {1100, 700});
    ASSERT_NE(janela, nullptr);
    {
      // The side-bar command: the shipped tables, through the import dialog.
      ScriptedDialogs dialogos;
      dialogos.answer(true, QStringLiteral("tabelas oficiais"));
      QStringList visto;
      QTimer::singleShot(0, [this, &visto] {
        auto *d = dynamic_cast<frmImportarIRS2S *>(QApplication::activeModalWidget());
        if (!d)
          return;
        auto *msg = d->findChild<QLabel *>(QStringLiteral("lblMsg"));
        auto *ok = d->findChild<QPushButton *>(QStringLiteral("OKButton"));
        visto << d->windowTitle() << msg->text() << QString::number(ok->isEnabled());
        guardaImagem(d, QStringLiteral("tabelas-irs-importacao.png"), engine());
        ok->click();
        visto << msg->text() << QString::number(ok->isEnabled());
        d->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
      });
      frmTabIRS2023::AbreImportacao(*janela);
      janela->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
      EXPECT_EQ(visto,
                (QStringList{QStringLiteral("Importar tabelas IRS de 2025"), frmImportarIRS2S::TextoPodeImportar(),
                             QStringLiteral("1"), frmImportarIRS2S::TextoConcluida(), QStringLiteral("0")}));
    }
    ASSERT_GT(tabelas(), 0);
  }

  // The list read again when the dialog closed, in the order of the tables' ids.
  void confirmaListaDasTabelas() {
    EXPECT_EQ(janela->Grelha()->rowCount(), tabelas());
    {
      // In the order of the tables' ids, each situation in the list's own words.
      LayoutGrid *g = janela->Grelha();
      g->fetchAll();
      ASSERT_GT(g->rowCount(), 1);
      for (int i = 1; i < g->rowCount(); ++i)
        EXPECT_LT(g->value(i - 1, QStringLiteral("IdTab")).toInt(), g->value(i, QStringLiteral("IdTab")).toInt()) << i;
      QSet<QString> situacoes;
      for (int i = 0; i < g->rowCount(); ++i)
        situacoes << g->text(i, QStringLiteral("Casado"));
      EXPECT_EQ(situacoes, (QSet<QString>{QStringLiteral("Não casado"), QStringLiteral("Casado"),
                                          QStringLiteral("Não Casado/Casado")}));
    }
    guardaImagem(janela, QStringLiteral("tabelas-irs-lista.png"), engine());
  }

  // The list's id column "Ordem", hidden; the flags "Sim" when positive and
  // "Não" at zero or below; the dates "dd-MM-yyyy".
  void confirmaSimNaoEDatas() {
    LayoutGrid *g = janela->Grelha();
    const GridColumn ordem = g->column(QStringLiteral("IdTab"));
    EXPECT_EQ(ordem.caption, QStringLiteral("Ordem"));
    EXPECT_FALSE(ordem.visible);
    const int id = conn->scalar(QStringLiteral("SELECT MIN(IdTab) FROM IRSMaster")).toInt();
    exec(QStringLiteral("UPDATE IRSMaster SET Deficiente = -1, Pensionista = 1, FArmadas = 0, Dependentes = 2, "
                        "Registo = '2023-07-01' WHERE IdTab = ?"),
         {id});
    ASSERT_TRUE(janela->CarregaLista(false));
    g->fetchAll();
    const int r = g->findRow(QStringLiteral("IdTab"), [id](const QVariant &v) { return v.toInt() == id; });
    ASSERT_GE(r, 0);
    const std::pair<const char *, const char *> textos[] = {{"Deficiente", "Não"},
                                                            {"Pensionista", "Sim"},
                                                            {"FArmadas", "Não"},
                                                            {"Dependentes", "Sim"},
                                                            {"Registo", "01-07-2023"}};
    for (const auto &[coluna, texto] : textos)
      EXPECT_EQ(g->text(r, QString::fromLatin1(coluna)).trimmed(), QString::fromUtf8(texto)) << coluna;
  }

  // The list printed, with its own columns and title.
  void imprimeListaDasTabelas() {
    QStringList impressas;
    RecordWindowTools::atual().imprime = [&](const LayoutGrid &g, const QString &sql, const QVariantList &,
                                             const QString &, QString *) {
      impressas << g.objectName() << sql;
      return true;
    };
    tecla("LISTAR")->trigger();
    QApplication::processEvents();
    tecla("IMPRIMIR")->trigger();
    RecordWindowTools::atual().imprime = {};
    ASSERT_EQ(impressas.size(), 2);
    EXPECT_EQ(impressas[0], QStringLiteral("GridDados"));
    EXPECT_TRUE(impressas[1].contains(QStringLiteral("IRSMaster"))) << impressas[1].toStdString();
  }

  // A search by designation puts that table on the card.
  void pesquisaPorDesignacao() {
    const QString desc = conn->scalar(QStringLiteral("SELECT DescTab FROM IRSMaster WHERE CodTab = 'II' ORDER BY "
                                                     "IdTab"))
                             .toString();
    QComboBox *pesquisa = janela->Pesquisa();
    const int i = pesquisa->findText(desc);
    ASSERT_GE(i, 0) << desc.toStdString();
    pesquisa->setEditText(desc);
    emit pesquisa->activated(i);
    QApplication::processEvents();
    EXPECT_EQ(janela->Codigo()->text().trimmed(), QStringLiteral("II"));
    pesquisa->setEditText(QString());
  }

  // A table's card: its situation and its bracket lines in rising limits.
  void confirmaFichaDaTabela() {
    const QString codigo = conn->scalar(QStringLiteral("SELECT MIN(CodTab) FROM IRSMaster")).toString();
    const int nTab =
        conn->scalar(QStringLiteral("SELECT NTab FROM IRSMaster WHERE CodTab = ? ORDER BY IdTab"), {codigo}).toInt();
    mostra(codigo);
    const int linhas = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Proc2023 P INNER JOIN IRSDetail L ON "
                                                   "P.Id2 = L.IdTab WHERE P.Id1 = ?"),
                                    {nTab})
                           .toInt();
    ASSERT_GT(linhas, 1);
    GrelhaDetalhe *g = janela->Detalhe(0);
    ASSERT_NE(g, nullptr);
    LayoutGrid *grelha = controlo<LayoutGrid>(QStringLiteral("GridLinha"));
    EXPECT_EQ(grelha->rowCount(), linhas);
    EXPECT_LT(grelha->value(0, QStringLiteral("RemMes")).toDouble(),
              grelha->value(1, QStringLiteral("RemMes")).toDouble());
    EXPECT_TRUE(controlo<QWidget>(QStringLiteral("FrHorDias"))->isEnabled());
    // Without a detail list the card prints nothing; the lines' print header
    // is the window's title on the left and the table's code and description,
    // as markers the print fills, in the centre.
    EXPECT_FALSE(tecla("IMPRIMIR")->isEnabled());
    EXPECT_EQ(grelha->printSettings().header1, QStringLiteral("«[CODIGO]» -  «[DESCRICAO]»"));
    EXPECT_EQ(grelha->printSettings().header3, janela->Config().titulo);
    confirmaParcelasAAbater(*grelha, nTab);
    // Rates in the year's percentage format, blank when zero.
    EXPECT_EQ(grelha->text(0, QStringLiteral("TxMM")).trimmed(), QString());
    EXPECT_FALSE(grelha->text(1, QStringLiteral("TxMM")).trimmed().isEmpty());
    EXPECT_TRUE(controlo<QPlainTextEdit>(QStringLiteral("Info"))
                    ->toPlainText()
                    .contains(QStringLiteral("N/casado, Casado 1 titular     -> 84,82")));
    EXPECT_TRUE(controlo<QPlainTextEdit>(QStringLiteral("Info2"))
                    ->toPlainText()
                    .contains(QStringLiteral("IRS Jovem (% e V.Isento Máximo)\n    1º Ano -> ")));
    guardaImagem(janela, QStringLiteral("tabelas-irs-ficha.png"), engine());
  }

  // The deduction: a fixed amount, or the formula with the line's own figures.
  void confirmaParcelasAAbater(LayoutGrid &grelha, int nTab) {
    QSqlQuery q = conn->query(QStringLiteral("SELECT L.RemMes, L.TxMM, L.PAbater, L.Factor, L.Limite, L.Registo, "
                                             "L.ControloData FROM Proc2023 P "
                                             "INNER JOIN IRSDetail L ON P.Id2 = L.IdTab WHERE P.Id1 = ? ORDER BY "
                                             "L.RemMes"),
                              {nTab});
    int formulas = 0;
    QStringList carimbosLidos, carimbosMostrados;
    for (int r = 0; q.next(); ++r) {
      const QString parcela = grelha.value(r, QStringLiteral("FPAbate")).toString();
      // The stamps as the tables file wrote them (lines of one limit in any order).
      for (int k : {5, 6}) {
        carimbosLidos << q.value(k).toString().trimmed();
        carimbosMostrados << grelha.text(r, QString::fromLatin1(k == 5 ? "Registo" : "ControloData")).trimmed();
      }
      // Each number right-aligned in its width, a point before its decimals.
      const auto str = [](const QVariant &v, int largura, int decimais) {
        return QString::number(v.toDouble(), 'f', decimais).rightJustified(largura);
      };
      if (q.value(3).toDouble() == 0) {
        EXPECT_EQ(parcela, str(q.value(2), 7, 2)) << r;
      } else {
        ++formulas;
        EXPECT_EQ(parcela, str(q.value(1), 5, 2) + QStringLiteral("% x ") + str(q.value(3), 5, 3) +
                               QStringLiteral(" x ( ") + str(q.value(4), 8, 2) + QStringLiteral("  - R ) "))
            << r;
      }
    }
    EXPECT_GT(formulas, 0);
    carimbosLidos.sort();
    carimbosMostrados.sort();
    EXPECT_EQ(carimbosMostrados, carimbosLidos);
  }

  // The grids' columns as the tables' window sets them, and a card whose
  // fields take a change that nothing can save: while it waits the bracket
  // grid is off, and Anular puts the card back.
  void confirmaColunasECampos() {
    LayoutGrid *linhas = controlo<LayoutGrid>(QStringLiteral("GridLinha"));
    struct Coluna {
      const char *chave;
      int largura;
      GridAlignment texto;
      bool visivel;
    };
    const Coluna deLinhas[] = {
        {"RemMes", 1200, GridAlignment::Right, true},         {"TxMM", 1200, GridAlignment::Right, true},
        {"FPAbate", 2500, GridAlignment::Centre, true},       {"PDependente", 1200, GridAlignment::Right, true},
        {"TxMaxEf", 1200, GridAlignment::Right, true},        {"ControloUser", 950, GridAlignment::Left, false},
        {"ControloData", 1200, GridAlignment::Centre, false}, {"Registo", 1200, GridAlignment::Centre, false}};
    // The width declared; on the screen no narrower (a caption wider than it
    // in today's fonts widens it).
    const auto declarada = [this](const QString &chave) {
      for (const DetalheFicha &d : janela->Config().detalhes)
        for (const GridColumn &c : d.colunas)
          if (c.key == chave)
            return c;
      return GridColumn();
    };
    for (const Coluna &k : deLinhas) {
      const GridColumn c = linhas->column(QString::fromLatin1(k.chave));
      EXPECT_EQ(declarada(c.key).width, k.largura) << k.chave;
      EXPECT_GE(c.width, k.largura) << k.chave;
      EXPECT_EQ(c.textAlignment, k.texto) << k.chave;
      EXPECT_EQ(c.headerAlignment, GridAlignment::Centre) << k.chave;
      EXPECT_EQ(c.visible, k.visivel) << k.chave;
    }
    LayoutGrid *lista = janela->Grelha();
    struct Alinhamento {
      const char *chave;
      GridAlignment cabecalho, texto;
    };
    const Alinhamento daLista[] = {{"CodTab", GridAlignment::Left, GridAlignment::Left},
                                   {"DescTab", GridAlignment::Left, GridAlignment::Left},
                                   {"Casado", GridAlignment::Centre, GridAlignment::Centre},
                                   {"Titulares", GridAlignment::Centre, GridAlignment::Centre},
                                   {"Registo", GridAlignment::Centre, GridAlignment::Centre},
                                   {"ControloUser", GridAlignment::Centre, GridAlignment::Left},
                                   {"ControloData", GridAlignment::Centre, GridAlignment::Centre}};
    for (const Alinhamento &k : daLista) {
      const GridColumn c = lista->column(QString::fromLatin1(k.chave));
      EXPECT_EQ(c.headerAlignment, k.cabecalho) << k.chave;
      EXPECT_EQ(c.textAlignment, k.texto) << k.chave;
    }
    // The holders: blank when none.
    const GridColumn titulares = lista->column(QStringLiteral("Titulares"));
    EXPECT_EQ(titulares.format, QStringLiteral("##; ; "));
    EXPECT_EQ(titulares.displayText(titulares.typedValue(2)).trimmed(), QStringLiteral("2"));
    EXPECT_EQ(titulares.displayText(titulares.typedValue(0)).trimmed(), QString());

    // The registration block: the stamps of the table shown, as stored.
    QSqlQuery carimbos = conn->query(QStringLiteral("SELECT Registo, ControloData, ControloUser FROM IRSMaster WHERE "
                                                    "IdTab = ?"),
                                     {janela->IdRegisto()});
    ASSERT_TRUE(carimbos.next());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(controlo<QLabel>(QStringLiteral("InfoTxt_%1").arg(i))->text(), carimbos.value(i).toString().trimmed())
          << i;
    carimbos.finish();
    const std::pair<const char *, int> larguras[] = {{"Registo", 950}, {"ControloUser", 750}, {"ControloData", 1100}};
    for (const auto &[chave, largura] : larguras)
      for (const GridColumn &c : janela->Config().ColunasLista()) {
        if (c.key == QLatin1String(chave)) {
          EXPECT_EQ(c.width, largura) << chave;
        }
      }
    EXPECT_EQ(lista->column(QStringLiteral("ControloData")).caption, QStringLiteral("Últ. Alteração"));

    for (const char *nome : {"EcrList_1", "EcrValor_1", "EcrFlag_1"})
      EXPECT_TRUE(controlo<QWidget>(QString::fromLatin1(nome))->isEnabled()) << nome;
    auto *situacao = controlo<QComboBox>(QStringLiteral("EcrList_1"));
    situacao->setFocus();
    situacao->setCurrentIndex((situacao->currentIndex() + 1) % situacao->count());
    QApplication::processEvents();
    EXPECT_TRUE(janela->Botao(1)->isEnabled());
    for (int i : {0, 2, 3})
      EXPECT_FALSE(janela->Botao(i)->isEnabled()) << i;
    EXPECT_FALSE(tecla("GRAVAR")->isEnabled());
    EXPECT_FALSE(controlo<QWidget>(QStringLiteral("FrHorDias"))->isEnabled());
    janela->Botao(1)->click();
    QApplication::processEvents();
    EXPECT_FALSE(janela->Botao(1)->isEnabled());
    EXPECT_TRUE(controlo<QWidget>(QStringLiteral("FrHorDias"))->isEnabled());
  }

  // Nothing writes a table from the card's keys, and the list's Delete key,
  // the card's "&Eliminar", does nothing once a card has left that button off;
  // as the window opens the Delete key deletes a table after its question,
  // with the tables right.
  void eliminaTabelaDaLista() {
    for (const char *k : {"GRAVAR", "NOVO", "ELIMINAR"})
      EXPECT_FALSE(tecla(k)->isEnabled()) << k;
    tecla("LISTAR")->trigger();
    QApplication::processEvents();
    // The designation wraps on up to six lines: a long one's row is taller
    // than one line, and no taller than six.
    {
      LayoutGrid *lista = janela->Grelha();
      EXPECT_EQ(lista->column(QStringLiteral("DescTab")).wrapLines, 6);
      QTreeView *v = lista->tableView();
      int coluna = 0;
      while (coluna < lista->dataModel()->columns().size() &&
             lista->dataModel()->column(coluna).key != QLatin1String("DescTab"))
        ++coluna;
      int maisAlta = 0, maisBaixa = 1 << 20;
      for (int r = 0; r < v->model()->rowCount(); ++r) {
        const int h = v->visualRect(v->model()->index(r, coluna)).height();
        maisAlta = std::max(maisAlta, h);
        maisBaixa = std::min(maisBaixa, h);
      }
      EXPECT_GT(maisAlta, maisBaixa) << "a long designation takes more lines";
      EXPECT_LE(maisAlta, maisBaixa + 5 * v->fontMetrics().lineSpacing() + 2);
    }
    janela->Accao(QStringLiteral("ELIMINAR"));
    const int antes = tabelas();
    {
      ScriptedDialogs dialogos;
      janela->Grelha()->tableView()->setFocus();
      QTest::keyClick(janela->Grelha()->tableView(), Qt::Key_Delete);
      EXPECT_TRUE(dialogos.shown().isEmpty()) << "the card left its button off";
    }
    EXPECT_EQ(tabelas(), antes);
    fecha();
    abreDoRegisto(frmTabIRS2023::Classe, {1100, 700});
    ASSERT_NE(janela, nullptr);
    ASSERT_FALSE(janela->FichaVisivel());
    const QString primeira = janela->ValorColunaLista(QStringLiteral("CodTab"));
    const QString idPrimeira = janela->ValorColunaLista(QStringLiteral("IdTab"));
    const auto comCodigo = [&] {
      return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM IRSMaster WHERE CodTab = ?"), {primeira}).toInt();
    };
    const int mesmoCodigo = comCodigo();
    {
      ScriptedDialogs dialogos;
      dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
      janela->Grelha()->tableView()->setFocus();
      QTest::keyClick(janela->Grelha()->tableView(), Qt::Key_Delete);
      EXPECT_EQ(dialogos.pending(), 0);
    }
    EXPECT_EQ(tabelas(), antes);
    {
      ScriptedDialogs dialogos;
      dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
      QTest::keyClick(janela->Grelha()->tableView(), Qt::Key_Delete);
      EXPECT_EQ(dialogos.pending(), 0);
    }
    EXPECT_EQ(tabelas(), antes - 1);
    // Only that row: the tables of other editions under the same code stay.
    EXPECT_EQ(
        conn->scalar(QStringLiteral("SELECT COUNT(*) FROM IRSMaster WHERE IdTab = ?"), {idPrimeira.toInt()}).toInt(),
        0);
    EXPECT_EQ(comCodigo(), mesmoCodigo - 1);
    janela->Grelha()->fetchAll();
    EXPECT_EQ(janela->Grelha()->rowCount(), antes - 1);
  }
};

TEST_P(JanelaTabelasIRSTest, OfficialTablesLoadOnlyWithTheRightAndShowWithTheirBrackets) {
  ASSERT_NO_FATAL_FAILURE(recusaImportacaoSemDireito());
  ASSERT_NO_FATAL_FAILURE(importaTabelasOficiais());
  ASSERT_NO_FATAL_FAILURE(confirmaListaDasTabelas());
  ASSERT_NO_FATAL_FAILURE(imprimeListaDasTabelas());
  ASSERT_NO_FATAL_FAILURE(pesquisaPorDesignacao());
  ASSERT_NO_FATAL_FAILURE(confirmaFichaDaTabela());
  ASSERT_NO_FATAL_FAILURE(confirmaColunasECampos());
  ASSERT_NO_FATAL_FAILURE(confirmaSimNaoEDatas());
  eliminaTabelaDaLista();
}

QV_INSTANTIATE_DB_TEST(JanelaTabelasIRSTest);

} // namespace
