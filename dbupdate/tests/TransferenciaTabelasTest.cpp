// The tables of a year exported to a file database and imported back, on both
// engines: five tables emptied after the export come back with equal rows; a
// file that is not a database, a table the year lacks or a row that breaks a
// key fails alone, named, and leaves the year's table as it was; the windows
// (reached through menu entries that ask their rights) say "…CONCLUÍDA" after
// every run that got to its tables, failed tables included.
// The maintenance removes only temporary tables and optimises the others.
#include "dbupdate/TransferenciaTabelas.h"
#include "dbupdate/ManutencaoBase.h"
#include "dbupdate/frm2004TabManu.h"
#include "dbupdate/frmTransferenciaTabelas.h"

#include "core/DialogosFicheiro.h"
#include "core/Sessao.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/DialogService.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <tuple>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// A file made immutable (or no longer), so that not even its owner can delete it.
bool imutavel(const QString &caminho, bool sim) {
  const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY);
  if (fd < 0)
    return false;
  int marcas = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &marcas) == 0;
  if (ok) {
    marcas = sim ? (marcas | FS_IMMUTABLE_FL) : (marcas & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &marcas) == 0;
  }
  ::close(fd);
  return ok;
}

const QStringList kTabelas = {QStringLiteral("Funcionario"), QStringLiteral("Seguradora"), QStringLiteral("CCusto"),
                              QStringLiteral("CodRemuneracoes"), QStringLiteral("TipoFalta")};

class TransferenciaTabelasTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IBANContaPessoa) VALUES ('1', 'Ana Lopes', "
         "'PT50000201231234567890154'), ('2', 'Rui O''Neill', NULL)");
    exec("INSERT INTO Seguradora (CodSeguradora, DescSeguradora) VALUES ('S1', 'Seguros Atlântico')");
    exec("INSERT INTO CCusto (CodCCusto, DescCCusto) VALUES ('C1', 'Fábrica')");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('001', 'Vencimento Base')");
    exec("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('F1', 'Doença')");
    caminho = pasta.filePath(QStringLiteral("copia_ano.db"));
    RegistoJanelas::defineVerificador([this] {
      Direitos::Factos f;
      f.direitos = [this](int n) { return direitos.contains(n); };
      f.supervisor = supervisor;
      return f;
    });
  }
  void TearDown() override {
    RegistoJanelas::defineVerificador({});
    DbTest::TearDown();
  }
  void exec(const char *sql) {
    ASSERT_TRUE(conn->exec(QString::fromUtf8(sql))) << sql << conn->lastError().toStdString();
  }
  // Every row of the table, each as its values in text, in order.
  QStringList linhas(DbConnection &c, const QString &t) {
    QSqlQuery q;
    EXPECT_TRUE(c.query(q, QStringLiteral("SELECT * FROM ") + t));
    QStringList r;
    while (q.next()) {
      QStringList v;
      for (int i = 0; i < q.record().count(); ++i)
        v << (q.value(i).isNull() ? QStringLiteral("<nulo>") : q.value(i).toString());
      r << v.join(QLatin1Char('|'));
    }
    r.sort();
    return r;
  }
  QTemporaryDir pasta;
  QString caminho;
  QSet<int> direitos{10, 11};
  bool supervisor = true;
};

TEST_P(TransferenciaTabelasTest, FiveTablesExportedEmptiedAndImportedBackKeepTheirRows) {
  QMap<QString, QStringList> antes;
  for (const QString &t : kTabelas)
    antes[t] = linhas(*conn, t);
  const auto e = TransferenciaTabelas::exporta(*conn, caminho, kTabelas);
  ASSERT_TRUE(e.completo()) << e.falhas.join('\n').toStdString();
  for (const QString &t : kTabelas)
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM ") + t));
  QString erro;
  auto f = TransferenciaTabelas::abreFicheiro(caminho, false, erro);
  ASSERT_TRUE(f) << erro.toStdString();
  QStringList noFicheiro;
  ASSERT_TRUE(TransferenciaTabelas::tabelas(*f, noFicheiro, erro));
  EXPECT_EQ(noFicheiro.size(), kTabelas.size());
  const auto i = TransferenciaTabelas::importa(*conn, *f, kTabelas, true);
  ASSERT_TRUE(i.completo()) << i.falhas.join('\n').toStdString();
  for (const QString &t : kTabelas)
    EXPECT_EQ(linhas(*conn, t), antes[t]) << t.toStdString();
  // Replacing twice gives the same rows; adding repeats a key and fails alone.
  ASSERT_TRUE(TransferenciaTabelas::importa(*conn, *f, kTabelas, true).completo());
  EXPECT_EQ(linhas(*conn, QStringLiteral("Funcionario")), antes[QStringLiteral("Funcionario")]);
  const auto dup = TransferenciaTabelas::importa(*conn, *f, {QStringLiteral("Seguradora")}, false);
  EXPECT_FALSE(dup.completo());
  EXPECT_EQ(linhas(*conn, QStringLiteral("Seguradora")), antes[QStringLiteral("Seguradora")]);
}

TEST_P(TransferenciaTabelasTest, BadFilesAndUnknownTablesAreNamedAndChangeNothing) {
  QString erro;
  QFile lixo(pasta.filePath(QStringLiteral("lixo.db")));
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
  lixo.write(QByteArray(4096, 'x'));
  lixo.close();
  EXPECT_FALSE(TransferenciaTabelas::abreFicheiro(lixo.fileName(), false, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("NÃO É UMA BASE DE DADOS"))) << erro.toStdString();
  // A file that is not a database is not emptied by an export over it.
  EXPECT_FALSE(TransferenciaTabelas::exporta(*conn, lixo.fileName(), kTabelas).completo());
  EXPECT_EQ(QFileInfo(lixo.fileName()).size(), 4096);
  EXPECT_FALSE(TransferenciaTabelas::abreFicheiro(pasta.filePath(QStringLiteral("x; DROP.db")), true, erro));

  // A file whose table names would be SQL, and a table the year lacks.
  auto f = TransferenciaTabelas::abreFicheiro(caminho, true, erro);
  ASSERT_TRUE(f) << erro.toStdString();
  ASSERT_TRUE(f->exec(QStringLiteral("CREATE TABLE \"Seguradora; DELETE FROM Funcionario\" (a TEXT)")));
  ASSERT_TRUE(f->exec(QStringLiteral("CREATE TABLE Inexistente (a TEXT)")));
  ASSERT_TRUE(f->exec(QStringLiteral("CREATE TABLE Seguradora (CodSeguradora TEXT, DescSeguradora TEXT)")));
  ASSERT_TRUE(f->exec(QStringLiteral("INSERT INTO Seguradora VALUES ('S1', 'Outra'), ('S1', 'Repetida')")));
  // Each table's failure is told at its turn, before the next table begins.
  QStringList vez;
  const auto comeca = [&vez](const QString &t) { vez << QStringLiteral("+") + t; };
  const auto falha = [&vez](const TransferenciaTabelas::Resultado::Falha &x) { vez << QStringLiteral("!") + x.tabela; };
  const auto r = TransferenciaTabelas::importa(*conn, *f,
                                               {QStringLiteral("Seguradora; DELETE FROM Funcionario"),
                                                QStringLiteral("Inexistente"), QStringLiteral("Seguradora")},
                                               true, nullptr, comeca, falha);
  ASSERT_EQ(r.falhas.size(), 3) << r.falhas.join('\n').toStdString();
  EXPECT_EQ(
      vez, (QStringList{QStringLiteral("+Seguradora; DELETE FROM Funcionario"),
                        QStringLiteral("!Seguradora; DELETE FROM Funcionario"), QStringLiteral("+Inexistente"),
                        QStringLiteral("!Inexistente"), QStringLiteral("+Seguradora"), QStringLiteral("!Seguradora")}));
  vez.clear();
  const QString outro = pasta.filePath(QStringLiteral("outro.db"));
  EXPECT_FALSE(TransferenciaTabelas::exporta(
                   *conn, outro, {QStringLiteral("Inexistente"), QStringLiteral("Seguradora")}, nullptr, comeca, falha)
                   .completo());
  EXPECT_EQ(vez, (QStringList{QStringLiteral("+Inexistente"), QStringLiteral("!Inexistente"),
                              QStringLiteral("+Seguradora")}));
  EXPECT_TRUE(r.falhas.at(1).startsWith(QStringLiteral("Inexistente: A TABELA NÃO EXISTE")));
  EXPECT_TRUE(r.falhas.at(2).startsWith(QStringLiteral("Seguradora: ")));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario")).toInt(), 2);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescSeguradora FROM Seguradora")).toString(),
            QStringLiteral("Seguros Atlântico"));
}

TEST_P(TransferenciaTabelasTest, TheImportWindowAsksNoRightOfItsOwnAndSaysConcluidaAfterEveryRun) {
  ASSERT_TRUE(TransferenciaTabelas::exporta(*conn, caminho, kTabelas).completo());
  exec("DELETE FROM Seguradora");
  frmTransferenciaTabelas imp(frmTransferenciaTabelas::Sentido::Importar);
  imp.AdoCn = conn.get();
  imp.show();
  ASSERT_TRUE(imp.EscolheFicheiro(caminho));
  auto *lista = imp.findChild<QListWidget *>(QStringLiteral("Listtabelas"));
  ASSERT_EQ(lista->count(), kTabelas.size());
  EXPECT_EQ(imp.focusWidget(), lista) << "the list gets the focus";
  imp.Marca({QStringLiteral("Seguradora")});
  ScriptedDialogs dialogos;
  // The menu entry holds the right; the window itself refuses no one.
  supervisor = false;
  direitos = {};
  dialogos.acknowledge(QStringLiteral("IMPORTAÇÃO DE TABELAS CONCLUÍDA"));
  imp.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Seguradora")).toInt(), 1);
  // A table the year lost meanwhile: the others are imported, its failure is
  // told on its own, and the completion notice still closes the run.
  exec("DROP TABLE TipoFalta");
  exec("DELETE FROM Seguradora");
  imp.Marca();
  dialogos.answerError(false, QStringLiteral("FALHA AO IMPORTAR TABELA"));
  dialogos.acknowledge(QStringLiteral("IMPORTAÇÃO DE TABELAS CONCLUÍDA"));
  EXPECT_FALSE(imp.Executa());
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.shown().isEmpty());
  EXPECT_EQ(dialogos.shown().last().text, QStringLiteral("IMPORTAÇÃO DE TABELAS CONCLUÍDA"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario")).toInt(), 2);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Seguradora")).toInt(), 1);
  // The last table's name stays shown.
  EXPECT_EQ(imp.findChild<QLabel *>(QStringLiteral("LBLtAB"))->text(), QStringLiteral("TipoFalta"));

  // A file that is not a database: the error dialog.
  QFile lixo(pasta.filePath(QStringLiteral("lixo.db")));
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
  lixo.write(QByteArray(4096, 'x'));
  lixo.close();
  dialogos.answerError(false, QStringLiteral("Falha ao Ler ficheiro"));
  EXPECT_FALSE(imp.EscolheFicheiro(lixo.fileName()));
  EXPECT_EQ(dialogos.pending(), 0);
  // The file dialog given up: the list is emptied and nothing can run; the path stays shown.
  ASSERT_TRUE(imp.EscolheFicheiro(caminho));
  CV2004CommonDlg::definirDialogoFicheiro([](CV2004CommonDlg::PedidoFicheiro &) { return false; });
  const auto repoe = qScopeGuard([] { CV2004CommonDlg::definirDialogoFicheiro({}); });
  imp.findChild<QPushButton *>(QStringLiteral("btFile"))->click();
  EXPECT_EQ(lista->count(), 0);
  EXPECT_FALSE(imp.findChild<QPushButton *>(QStringLiteral("OKButton"))->isEnabled());
  EXPECT_FALSE(imp.findChild<QPushButton *>(QStringLiteral("btSel_0"))->isEnabled());
  EXPECT_EQ(imp.findChild<QLabel *>(QStringLiteral("lblFile"))->text(), caminho);

  // Time-outs below 240 seconds: the import takes 240, the export the program's own.
  Sessao sessao;
  sessao.TempoLigacao = 30;
  sessao.TempoComando = 50;
  Sessao::definir(&sessao);
  const auto sem = qScopeGuard([] { Sessao::definir(nullptr); });
  for (const auto &[dado, importa, exporta] :
       {std::tuple{0, 240, 30}, {239, 240, 30}, {240, 240, 240}, {600, 600, 600}}) {
    frmTransferenciaTabelas i(frmTransferenciaTabelas::Sentido::Importar),
        e(frmTransferenciaTabelas::Sentido::Exportar);
    i.ConnectionTimeConn = i.ConnectionTimeCmd = e.ConnectionTimeConn = e.ConnectionTimeCmd = dado;
    EXPECT_EQ(i.Tempos().connectSeconds, importa) << dado;
    EXPECT_EQ(i.Tempos().commandSeconds, importa) << dado;
    EXPECT_EQ(e.Tempos().connectSeconds, exporta) << dado;
    EXPECT_EQ(e.Tempos().commandSeconds, dado < 240 ? 50 : dado) << dado;
  }
}

// The import's mode is the picture shown: "ImgDelete" (at first) replaces the
// year's rows, a click on it shows "ImgAdd" in its place, which adds to them;
// a click on that shows "ImgDelete" again.
TEST_P(TransferenciaTabelasTest, TheImportsModePicturesSwitchBetweenReplacingAndAdding) {
  ASSERT_TRUE(TransferenciaTabelas::exporta(*conn, caminho, {QStringLiteral("Seguradora")}).completo());
  exec("INSERT INTO Seguradora (CodSeguradora, DescSeguradora) VALUES ('S2', 'Outra')");
  frmTransferenciaTabelas imp(frmTransferenciaTabelas::Sentido::Importar);
  imp.AdoCn = conn.get();
  imp.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&imp));
  auto *apaga = imp.findChild<QLabel *>(QStringLiteral("ImgDelete"));
  auto *junta = imp.findChild<QLabel *>(QStringLiteral("ImgAdd"));
  ASSERT_TRUE(apaga && junta);
  EXPECT_NE(apaga->pixmap().toImage(), junta->pixmap().toImage());
  ASSERT_TRUE(imp.EscolheFicheiro(caminho));
  imp.Marca({QStringLiteral("Seguradora")});
  ScriptedDialogs dialogos;
  const auto importa = [&] {
    dialogos.acknowledge(QStringLiteral("IMPORTAÇÃO DE TABELAS CONCLUÍDA"));
    imp.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    EXPECT_EQ(dialogos.pending(), 0);
    return linhas(*conn, QStringLiteral("Seguradora")).size();
  };
  const auto clica = [](QLabel *imagem) {
    QTest::mouseClick(imagem, Qt::LeftButton);
    QApplication::processEvents();
  };
  EXPECT_TRUE(apaga->isVisible());
  EXPECT_FALSE(junta->isVisible());
  const QPoint lugar = apaga->pos();
  EXPECT_EQ(importa(), 1) << "replaced: the file's row alone";
  clica(apaga);
  EXPECT_FALSE(apaga->isVisible());
  EXPECT_TRUE(junta->isVisible());
  EXPECT_EQ(junta->pos(), lugar) << "the two pictures take one spot";
  exec("DELETE FROM Seguradora");
  exec("INSERT INTO Seguradora (CodSeguradora, DescSeguradora) VALUES ('S2', 'Outra')");
  EXPECT_EQ(importa(), 2) << "added to the year's own row";
  clica(junta);
  EXPECT_TRUE(apaga->isVisible());
  EXPECT_FALSE(junta->isVisible());
  EXPECT_EQ(importa(), 1);
}

// The export's two files: one chosen ticks nothing, a new one is made at once
// and one named that exists ticks the tables it holds. A table that fails is
// told and the others are exported; the completion notice closes every run
// that got to its tables, and a file that cannot be emptied stops the run.
TEST_P(TransferenciaTabelasTest, TheExportWindowsFilesTickWhatTheyHoldAndEveryRunThatCopiesIsConcluded) {
  frmTransferenciaTabelas exp(frmTransferenciaTabelas::Sentido::Exportar);
  exp.AdoCn = conn.get();
  exp.show();
  ASSERT_NE(exp.findChild<QToolButton *>(QStringLiteral("btNewFile")), nullptr);
  auto *lista = exp.findChild<QListWidget *>(QStringLiteral("Listtabelas"));
  auto marcadas = [&] {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
      if (lista->item(i)->checkState() == Qt::Checked)
        r << lista->item(i)->text();
    return r;
  };
  const QString novo = pasta.filePath(QStringLiteral("novo.db"));
  ASSERT_TRUE(exp.NovoFicheiro(novo));
  EXPECT_TRUE(QFileInfo::exists(novo));
  EXPECT_TRUE(marcadas().isEmpty());
  EXPECT_EQ(exp.focusWidget(), lista) << "the list gets the focus";
  {
    QString erro;
    auto f = TransferenciaTabelas::abreFicheiro(caminho, true, erro);
    ASSERT_TRUE(f) << erro.toStdString();
    ASSERT_TRUE(f->exec(QStringLiteral("CREATE TABLE Seguradora (a TEXT)")));
    ASSERT_TRUE(f->exec(QStringLiteral("CREATE TABLE CCusto (a TEXT)")));
  }
  ASSERT_TRUE(exp.EscolheFicheiro(caminho));
  EXPECT_TRUE(marcadas().isEmpty());
  ASSERT_TRUE(exp.NovoFicheiro(caminho));
  EXPECT_EQ(marcadas().join(',').toLower(), QStringLiteral("ccusto,seguradora"));

  exp.Marca({QStringLiteral("TipoFalta")});
  exec("DROP TABLE TipoFalta");
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("FALHA AO EXPORTAR TABELA"));
  dialogos.acknowledge(QStringLiteral("EXPORTAÇÃO DE TABELAS CONCLUÍDA"));
  exp.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  QString erro;
  auto f = TransferenciaTabelas::abreFicheiro(caminho, false, erro);
  ASSERT_TRUE(f) << erro.toStdString();
  EXPECT_EQ(linhas(*f, QStringLiteral("Seguradora")), linhas(*conn, QStringLiteral("Seguradora")));
  EXPECT_EQ(linhas(*f, QStringLiteral("CCusto")), linhas(*conn, QStringLiteral("CCusto")));
  f.reset();

  // A file that is not a database is not emptied: the run stops, no notice.
  QFile lixo(pasta.filePath(QStringLiteral("lixo.db")));
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
  lixo.write(QByteArray(4096, 'x'));
  lixo.close();
  ASSERT_TRUE(exp.EscolheFicheiro(lixo.fileName()));
  dialogos.answerError(false, QStringLiteral("FALHA AO LIGAR AOS DADOS"));
  EXPECT_FALSE(exp.Executa());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QFileInfo(lixo.fileName()).size(), 4096);
  // The file chosen went away before the run: nothing is made, the run stops.
  ASSERT_TRUE(exp.EscolheFicheiro(caminho));
  exp.Marca();
  ASSERT_TRUE(QFile::remove(caminho));
  dialogos.answerError(false, QStringLiteral("FALHA AO LIGAR AOS DADOS"));
  EXPECT_FALSE(exp.Executa());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(QFile::exists(caminho));
  // A database there that cannot be emptied (deleted and made anew): the
  // emptying's failure is told, nothing is exported, no notice.
  {
    ASSERT_TRUE(TransferenciaTabelas::exporta(*conn, caminho, {QStringLiteral("Seguradora")}).completo());
    ASSERT_TRUE(exp.EscolheFicheiro(caminho));
    exp.Marca();
    // Immutable (as root), else in a folder its owner cannot write.
    const QString dir = QFileInfo(caminho).absolutePath();
    const bool soPasta = !imutavel(caminho, true);
    if (!soPasta || (::geteuid() != 0 && QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner))) {
      const auto solta = qScopeGuard([this, soPasta, dir] {
        if (soPasta)
          QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        else
          imutavel(caminho, false);
      });
      dialogos.answerError(false, QStringLiteral("FALHA AO LIMPAR FICHEIRO DE ACCESS"));
      EXPECT_FALSE(exp.Executa());
      EXPECT_EQ(dialogos.pending(), 0);
      QString erro;
      auto f = TransferenciaTabelas::abreFicheiro(caminho, false, erro);
      ASSERT_TRUE(f) << erro.toStdString();
      QStringList noFicheiro;
      ASSERT_TRUE(TransferenciaTabelas::tabelas(*f, noFicheiro, erro));
      EXPECT_EQ(noFicheiro, QStringList{QStringLiteral("Seguradora")}) << "the file as it was";
    } else {
      ADD_FAILURE() << "no file here can be kept from being deleted";
    }
  }
  if (conn->dialect().isSQLite())
    return;
  // A table list that cannot be read as the window loads (a transaction a
  // failed statement broke) is told in a box under the window's caption.
  ASSERT_TRUE(conn->begin());
  EXPECT_FALSE(conn->exec(QStringLiteral("SELECT * FROM TabelaQueNaoExiste")));
  dialogos.acknowledgeExactly(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"));
  frmTransferenciaTabelas outra(frmTransferenciaTabelas::Sentido::Exportar);
  outra.AdoCn = conn.get();
  outra.show();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(outra.findChild<QLabel *>(QStringLiteral("lblFile"))->text(),
            QStringLiteral("LIGAÇÃO À BASE DADOS NÃO ESTABELECIDA"));
  conn->rollback();
}

TEST_P(TransferenciaTabelasTest, TheMaintenanceRemovesOnlyTemporaryTablesAndOptimisesTheOthers) {
  exec("CREATE TABLE ACU_Mapa (a INTEGER)");
  exec("CREATE TABLE Z_Temp (a INTEGER)");
  exec("CREATE TABLE ZeTabela (a INTEGER)");
  QStringList nomes;
  QString erro;
  ASSERT_TRUE(ManutencaoBase::tabelas(*conn, ManutencaoBase::Operacao::Remover, nomes, erro));
  EXPECT_EQ(nomes.join(',').toLower(), QStringLiteral("acu_mapa,z_temp"));
  // Every other table, the schema's own record among them, is offered for optimising.
  if (!conn->tableExists(QStringLiteral("InfoEsquema")))
    exec("CREATE TABLE InfoEsquema (a INTEGER)");
  ASSERT_TRUE(ManutencaoBase::tabelas(*conn, ManutencaoBase::Operacao::Optimizar, nomes, erro));
  EXPECT_TRUE(nomes.contains(QStringLiteral("InfoEsquema"), Qt::CaseInsensitive)) << nomes.join(',').toStdString();
  EXPECT_TRUE(nomes.contains(QStringLiteral("ZeTabela"), Qt::CaseInsensitive));

  frm2004TabManu w;
  w.AdoCn = conn.get();
  auto *lista = w.findChild<QListWidget *>(QStringLiteral("ListTabelas"));
  auto *msg = w.findChild<QLabel *>(QStringLiteral("lblMsg"));
  auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_NE(barra, nullptr);
  // As the list loads, the bar counts its rows and each is named as it is added.
  QStringList aCarregar;
  QObject::connect(lista->model(), &QAbstractItemModel::rowsInserted, &w, [&] {
    aCarregar << QStringLiteral("%1 %2/%3 %4")
                     .arg(msg->text())
                     .arg(barra->value())
                     .arg(barra->maximum())
                     .arg(barra->isHidden() ? QStringLiteral("escondida") : QStringLiteral("vista"));
  });
  w.show();
  EXPECT_EQ(aCarregar.join(',').toLower(), QStringLiteral("acu_mapa 1/2 vista,z_temp 2/2 vista"));
  EXPECT_TRUE(barra->isHidden());
  EXPECT_TRUE(msg->text().isEmpty());
  EXPECT_EQ(lista->currentRow(), 0);
  ASSERT_EQ(lista->count(), 2);
  lista->item(1)->setCheckState(Qt::Checked);
  ScriptedDialogs dialogos;
  // The console that opens the window holds the right: a clerk who is not the
  // supervisor runs the maintenance all the same.
  supervisor = false;
  direitos = {};
  dialogos.answer(true, QStringLiteral("Confirma a Remoção destas Tabelas"));
  dialogos.acknowledge(QStringLiteral("Operação concluída com sucesso."));
  EXPECT_TRUE(w.Executar());
  EXPECT_FALSE(conn->tableExists(QStringLiteral("Z_Temp")));
  EXPECT_TRUE(conn->tableExists(QStringLiteral("ACU_Mapa")));
  ASSERT_EQ(lista->count(), 1);

  // The bar counted the one table left on the list read again, and is put away.
  EXPECT_EQ(barra->maximum(), 1);
  EXPECT_EQ(barra->value(), 1);
  EXPECT_FALSE(barra->isVisible());
  // Each table is named as its turn comes.
  QStringList vistas;
  ASSERT_TRUE(ManutencaoBase::optimiza(*conn, kTabelas, erro, [&vistas](const QString &t) { vistas << t; }))
      << erro.toStdString();
  EXPECT_EQ(vistas, kTabelas);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario")).toInt(), 2);
  EXPECT_EQ(dialogos.pending(), 0);
  // A ticked table gone since the list was read is passed over and the others
  // are still done; a compaction that fails names the last table taken.
  vistas.clear();
  const QStringList comAusente = {QStringLiteral("Funcionario"), QStringLiteral("TabelaQueNaoHa")};
  ASSERT_TRUE(ManutencaoBase::optimiza(*conn, comAusente, erro, [&vistas](const QString &t) { vistas << t; }))
      << erro.toStdString();
  EXPECT_EQ(vistas, comAusente);
  // A name of other characters is optimised as one name: nothing of it runs as a statement.
  exec("CREATE TABLE \"t;drop table seguradora\" (a INTEGER)");
  ASSERT_TRUE(ManutencaoBase::optimiza(*conn, {QStringLiteral("t;drop table seguradora")}, erro)) << erro.toStdString();
  EXPECT_TRUE(conn->tableExists(QStringLiteral("Seguradora")));
  exec("DROP TABLE \"t;drop table seguradora\"");
  if (conn->dialect().isSQLite()) {
    // A statement still stepping on the connection: the file cannot be rewritten.
    QSqlQuery aberta(conn->handle());
    aberta.setForwardOnly(true);
    ASSERT_TRUE(aberta.exec(QStringLiteral("SELECT * FROM Funcionario")));
    ASSERT_TRUE(aberta.next());
    EXPECT_FALSE(ManutencaoBase::optimiza(*conn, comAusente, erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("FALHA AO OPTIMIZAR A TABELA:TabelaQueNaoHa\n"))) << erro.toStdString();
  }
}

// A removal, done or not, opens the window's connection anew and reads the
// list again with nothing ticked, so "Executar" is disabled.
TEST_P(TransferenciaTabelasTest, AfterARemovalTheWindowStartsAgainWithNothingTicked) {
  exec("CREATE TABLE Z_Um (a INTEGER)");
  exec("CREATE TABLE Z_Dois (a INTEGER)");
  Sessao sessao;
  sessao.LigacaoAno = testdb::connectionString(engine(), dbName);
  Sessao::definir(&sessao);
  const auto repoe = qScopeGuard([] { Sessao::definir(nullptr); });
  frm2004TabManu w;
  w.show();
  auto *lista = w.findChild<QListWidget *>(QStringLiteral("ListTabelas"));
  auto *executar = w.findChild<QPushButton *>(QStringLiteral("OKButton"));
  ASSERT_EQ(lista->count(), 2);
  ScriptedDialogs dialogos;
  lista->item(1)->setCheckState(Qt::Checked);
  dialogos.answer(true, QStringLiteral("Confirma a Remoção destas Tabelas"));
  dialogos.acknowledge(QStringLiteral("Operação concluída com sucesso."));
  executar->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(lista->count(), 1);
  EXPECT_FALSE(executar->isEnabled());
  EXPECT_TRUE(w.findChild<QLabel *>(QStringLiteral("lblMsg"))->text().isEmpty());
  // A DROP that fails (the table went meanwhile): told, and the list read anew all the same.
  lista->item(0)->setCheckState(Qt::Checked);
  ASSERT_TRUE(executar->isEnabled());
  exec("DROP TABLE Z_Dois");
  dialogos.answer(true, QStringLiteral("Confirma a Remoção destas Tabelas"));
  dialogos.answerError(false, QStringLiteral("FALHA AO REMOVER A TABELA:"));
  executar->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista->count(), 0);
  EXPECT_FALSE(executar->isEnabled());
  // The connection cannot be opened again after a removal: the list keeps what it showed.
  exec("CREATE TABLE Z_Tres (a INTEGER)");
  exec("CREATE TABLE Z_Quatro (a INTEGER)");
  w.findChild<QRadioButton *>(QStringLiteral("OpOperacao_0"))->click();
  ASSERT_EQ(lista->count(), 2);
  lista->item(1)->setCheckState(Qt::Checked);
  sessao.LigacaoAno = QStringLiteral("Provider=Nenhum;DATABASE=inexistente");
  dialogos.answer(true, QStringLiteral("Confirma a Remoção destas Tabelas"));
  dialogos.acknowledge(QStringLiteral("Operação concluída com sucesso."));
  dialogos.answerError(false, QStringLiteral("FALHA AO PREPARA ECRÃ"));
  executar->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(lista->count(), 2);
  EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblMsg"))->text(),
            QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"));
  for (const char *nome : {"OpOperacao_0", "OpOperacao_1", "btSel_0", "btSel_1", "OKButton"})
    EXPECT_FALSE(w.findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled()) << nome;
}

// Without its database the window offers nothing to choose or run; a list
// that cannot be read is told by its operation's own text.
TEST_P(TransferenciaTabelasTest, TheMaintenanceWithoutItsTablesOffersNothingAndTellsWhy) {
  Sessao sessao;
  sessao.LigacaoAno = QStringLiteral("Provider=Nenhum;DATABASE=inexistente");
  Sessao::definir(&sessao);
  const auto repoe = qScopeGuard([] { Sessao::definir(nullptr); });
  {
    ScriptedDialogs dialogos;
    dialogos.answerError(false, QStringLiteral("FALHA AO PREPARA ECRÃ"));
    frm2004TabManu w;
    w.show();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("inexistente - Manutenção Tabelas"));
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblMsg"))->text(),
              QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"));
    for (const char *nome : {"OpOperacao_0", "OpOperacao_1", "btSel_0", "btSel_1", "OKButton"})
      EXPECT_FALSE(w.findChild<QWidget *>(QString::fromLatin1(nome))->isEnabled()) << nome;
  }
  // Connected: "Executar" follows the checks, and keeps its state when the
  // other operation's list is loaded; with nothing ticked there it says so.
  exec("CREATE TABLE Z_Temp (a INTEGER)");
  frm2004TabManu w;
  w.AdoCn = conn.get();
  w.show();
  auto *executar = w.findChild<QPushButton *>(QStringLiteral("OKButton"));
  auto *lista = w.findChild<QListWidget *>(QStringLiteral("ListTabelas"));
  ASSERT_EQ(lista->count(), 1);
  EXPECT_FALSE(executar->isEnabled()) << "nothing ticked";
  lista->item(0)->setCheckState(Qt::Checked);
  EXPECT_TRUE(executar->isEnabled());
  lista->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(executar->isEnabled());
  w.findChild<QPushButton *>(QStringLiteral("btSel_0"))->click();
  EXPECT_TRUE(executar->isEnabled());
  w.findChild<QRadioButton *>(QStringLiteral("OpOperacao_1"))->click();
  EXPECT_TRUE(executar->isEnabled()) << "the other list leaves it as it was";
  ScriptedDialogs dialogos;
  dialogos.acknowledgeExactly(QStringLiteral("Não selecionou tabelas para optimizar"));
  executar->click();
  EXPECT_EQ(dialogos.pending(), 0);
  w.findChild<QRadioButton *>(QStringLiteral("OpOperacao_0"))->click();
  // The console's time-out, below 60 seconds, is taken as 2500 for the window's own connection.
  for (const auto &[dado, tomado] : {std::pair{0, 2500}, {45, 2500}, {59, 2500}, {60, 60}, {300, 300}}) {
    frm2004TabManu t;
    t.ConnectionTimeConn = dado;
    t.ConnectionTimeCmd = dado == 60 ? 45 : dado;
    EXPECT_EQ(t.Tempos().connectSeconds, tomado) << dado;
    EXPECT_EQ(t.Tempos().commandSeconds, dado == 60 ? 2500 : tomado) << dado;
  }
  if (conn->dialect().isSQLite())
    return;
  // A transaction a failed statement broke: neither list can be read.
  ASSERT_TRUE(conn->begin());
  EXPECT_FALSE(conn->exec(QStringLiteral("SELECT * FROM TabelaQueNaoExiste")));
  dialogos.answerError(false, QStringLiteral("FALHA AO LER TABELAS"));
  w.findChild<QRadioButton *>(QStringLiteral("OpOperacao_1"))->click();
  dialogos.acknowledgeExactly(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS"));
  w.findChild<QRadioButton *>(QStringLiteral("OpOperacao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  conn->rollback();
}

// Each window puts the general help back when it becomes active (an error
// dialog in between makes the program's own help current), and F1 in its list
// opens the window's topic there.
TEST_P(TransferenciaTabelasTest, EachWindowsHelpKeyOpensItsTopicInTheGeneralHelp) {
  Sessao sessao;
  sessao.AjudaGeral = pasta.filePath(QStringLiteral("CVGeralHelp"));
  sessao.AjudaAplicacao = pasta.filePath(QStringLiteral("CVImpTab"));
  Sessao::definir(&sessao);
  const auto repoe = qScopeGuard([] {
    Sessao::definir(nullptr);
    DialogService::setCurrentHelpFile(QString());
  });
  frmTransferenciaTabelas exp(frmTransferenciaTabelas::Sentido::Exportar);
  frmTransferenciaTabelas imp(frmTransferenciaTabelas::Sentido::Importar);
  frm2004TabManu manu;
  const struct {
    QDialog *janela;
    const char *lista;
    int topico;
  } casos[] = {{&exp, "Listtabelas", 10098}, {&imp, "Listtabelas", 10099}, {&manu, "ListTabelas", 10097}};
  exp.AdoCn = imp.AdoCn = manu.AdoCn = conn.get();
  for (const auto &c : casos) {
    c.janela->show();
    ScriptedDialogs dialogos;
    DialogService::setCurrentHelpFile(sessao.AjudaAplicacao);
    QEvent activa(QEvent::WindowActivate);
    QApplication::sendEvent(c.janela, &activa);
    EXPECT_EQ(DialogService::currentHelpFile(), sessao.AjudaGeral) << c.topico;
    auto *lista = c.janela->findChild<QListWidget *>(QString::fromLatin1(c.lista));
    ASSERT_TRUE(lista) << c.lista;
    QTest::keyClick(lista, Qt::Key_F1);
    ASSERT_EQ(dialogos.helps().size(), 1) << c.topico;
    EXPECT_EQ(dialogos.helps().at(0).helpId, c.topico);
    EXPECT_EQ(dialogos.helps().at(0).text, sessao.AjudaGeral);
    c.janela->hide();
  }
}

TEST_P(TransferenciaTabelasTest, AnAccessFileIsReadThroughMdbExportAndImported) {
  // Stand-ins for mdb-tables and mdb-export, quoting as the real ones do.
  QDir programas(pasta.filePath(QStringLiteral("bin")));
  ASSERT_TRUE(programas.mkpath(QStringLiteral(".")));
  auto escreve = [&](const char *nome, const QByteArray &corpo) {
    QFile f(programas.filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + corpo);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  };
  escreve("mdb-tables", "[ -f \"$2\" ] || exit 1\nprintf 'MSysObjects\\nSeguradora\\n'\n");
  escreve("mdb-export", "[ \"$4\" = 'Seguradora' ] || exit 1\n"
                        "printf 'IdSeguradora,CodSeguradora,DescSeguradora,ObsSeguradora\\n7,\"S7\",\"Seguros "
                        "\"\"Lusa\"\", SA\",\\n'\n");
  const QByteArray caminhoAntes = qgetenv("PATH");
  qputenv("PATH", programas.absolutePath().toLocal8Bit() + ':' + caminhoAntes);
  QFile mdb(pasta.filePath(QStringLiteral("Antigo.mdb")));
  ASSERT_TRUE(mdb.open(QIODevice::WriteOnly));
  mdb.write("x");
  mdb.close();
  QString erro;
  const QString lido = pasta.filePath(QStringLiteral("lido.db"));
  const bool ok = TransferenciaTabelas::leAccess(mdb.fileName(), lido, erro);
  qputenv("PATH", caminhoAntes);
  ASSERT_TRUE(ok) << erro.toStdString();
  auto f = TransferenciaTabelas::abreFicheiro(lido, false, erro);
  ASSERT_TRUE(f) << erro.toStdString();
  QStringList nomes;
  ASSERT_TRUE(TransferenciaTabelas::tabelas(*f, nomes, erro));
  EXPECT_EQ(nomes, QStringList{QStringLiteral("Seguradora")});
  const auto r = TransferenciaTabelas::importa(*conn, *f, nomes, true);
  ASSERT_TRUE(r.completo()) << r.falhas.join('\n').toStdString();
  EXPECT_EQ(linhas(*conn, QStringLiteral("Seguradora")).size(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescSeguradora FROM Seguradora WHERE IdSeguradora = 7")).toString(),
            QStringLiteral("Seguros \"Lusa\", SA"));
  EXPECT_TRUE(conn->scalar(QStringLiteral("SELECT ObsSeguradora FROM Seguradora")).isNull());
}

// On their own connections to the year (as the menu opens them): the caption
// names the year's database as its connection text gives it; the export
// connects at load and opens its connection anew for each run, once the file
// is emptied; the import connects only when it runs, opening both the year and
// the chosen file anew.
TEST_P(TransferenciaTabelasTest, OnTheirOwnConnectionsEachRunOpensTheYearAndTheFileAnew) {
  Sessao sessao;
  const QString bom = testdb::connectionString(engine(), dbName);
  const QString mau = QStringLiteral("Provider=Nenhum;DATABASE=inexistente");
  sessao.LigacaoAno = mau;
  Sessao::definir(&sessao);
  const auto repoe = qScopeGuard([] { Sessao::definir(nullptr); });
  ScriptedDialogs dialogos;
  {
    dialogos.answerError(false, QStringLiteral("FALHA AO LIGAR À BASE DE DADOS"));
    frmTransferenciaTabelas exp(frmTransferenciaTabelas::Sentido::Exportar);
    exp.show();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(exp.windowTitle(), QStringLiteral("inexistente - Exportar Tabelas "));
    // The import opens nothing at load.
    frmTransferenciaTabelas imp(frmTransferenciaTabelas::Sentido::Importar);
    imp.show();
    EXPECT_EQ(imp.windowTitle(), QStringLiteral("inexistente - Importar Tabelas "));
  }
  sessao.LigacaoAno = bom;
  frmTransferenciaTabelas exp(frmTransferenciaTabelas::Sentido::Exportar);
  exp.show();
  ASSERT_TRUE(exp.NovoFicheiro(caminho));
  exp.Marca({QStringLiteral("Seguradora")});
  // The year cannot be reached at the run: the file is emptied, nothing copied, no notice.
  sessao.LigacaoAno = mau;
  dialogos.answerError(false, QStringLiteral("FALHA AO LIGAR AOS DADOS"));
  EXPECT_FALSE(exp.Executa());
  EXPECT_EQ(dialogos.pending(), 0);
  {
    QString erro;
    auto f = TransferenciaTabelas::abreFicheiro(caminho, false, erro);
    ASSERT_TRUE(f) << erro.toStdString();
    QStringList noFicheiro;
    ASSERT_TRUE(TransferenciaTabelas::tabelas(*f, noFicheiro, erro));
    EXPECT_TRUE(noFicheiro.isEmpty()) << noFicheiro.join(',').toStdString();
  }
  sessao.LigacaoAno = bom;
  dialogos.acknowledge(QStringLiteral("EXPORTAÇÃO DE TABELAS CONCLUÍDA"));
  EXPECT_TRUE(exp.Executa());
  EXPECT_EQ(dialogos.pending(), 0);

  frmTransferenciaTabelas imp(frmTransferenciaTabelas::Sentido::Importar);
  imp.show();
  ASSERT_TRUE(imp.EscolheFicheiro(caminho));
  imp.Marca();
  sessao.LigacaoAno = mau;
  dialogos.answerError(false, QStringLiteral("FALHA NA LIGAÇÃO AO DADOS"));
  EXPECT_FALSE(imp.Executa());
  EXPECT_EQ(dialogos.pending(), 0);
  sessao.LigacaoAno = bom;
  dialogos.acknowledge(QStringLiteral("IMPORTAÇÃO DE TABELAS CONCLUÍDA"));
  EXPECT_TRUE(imp.Executa());
  EXPECT_EQ(dialogos.pending(), 0);
  // The file went away since it was chosen: the run cannot open it.
  DbConnection::fechaLivres();
  ASSERT_TRUE(QFile::remove(caminho));
  dialogos.answerError(false, QStringLiteral("FALHA NA LIGAÇÃO AO DADOS"));
  EXPECT_FALSE(imp.Executa());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The export's new file: its dialog's title, and a file that cannot be made;
// a file chosen makes both select buttons usable, even on a year with no tables.
TEST_P(TransferenciaTabelasTest, TheExportsNewFileIsAskedForAndItsFailureToldInTheWindowsTexts) {
  frmTransferenciaTabelas exp(frmTransferenciaTabelas::Sentido::Exportar);
  exp.AdoCn = conn.get();
  exp.show();
  QString titulo;
  CV2004CommonDlg::definirDialogoFicheiro([&titulo](CV2004CommonDlg::PedidoFicheiro &p) {
    titulo = p.titulo;
    return false;
  });
  const auto repoe = qScopeGuard([] { CV2004CommonDlg::definirDialogoFicheiro({}); });
  exp.findChild<QToolButton *>(QStringLiteral("btNewFile"))->click();
  EXPECT_EQ(titulo, QStringLiteral("Criar Ficheiro do Tipo Microsoft Access"));
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("FALHA AO CRIAR FICHEIRO DE ACCESS"));
  EXPECT_FALSE(exp.NovoFicheiro(pasta.filePath(QStringLiteral("nao-vale.db"))));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(exp.findChild<QLabel *>(QStringLiteral("lblFile"))->text().isEmpty());

  QString nome;
  auto vazio = testdb::openFresh(engine(), &nome);
  ASSERT_TRUE(vazio);
  const auto larga = qScopeGuard([&] {
    vazio.reset();
    testdb::dropDatabase(engine(), nome);
  });
  frmTransferenciaTabelas semTabelas(frmTransferenciaTabelas::Sentido::Exportar);
  semTabelas.AdoCn = vazio.get();
  semTabelas.show();
  ASSERT_EQ(semTabelas.findChild<QListWidget *>(QStringLiteral("Listtabelas"))->count(), 0);
  EXPECT_FALSE(semTabelas.findChild<QPushButton *>(QStringLiteral("btSel_0"))->isEnabled());
  ASSERT_TRUE(semTabelas.EscolheFicheiro(caminho));
  for (const char *botao : {"btSel_0", "btSel_1"})
    EXPECT_TRUE(semTabelas.findChild<QPushButton *>(QString::fromLatin1(botao))->isEnabled()) << botao;
  EXPECT_FALSE(semTabelas.findChild<QPushButton *>(QStringLiteral("OKButton"))->isEnabled());
}

QV_INSTANTIATE_DB_TEST(TransferenciaTabelasTest);

} // namespace
