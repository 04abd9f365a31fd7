#include "core/DialogosFicheiro.h"
#include "platform/sys/PrinterList.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidgetAction>
#include <gtest/gtest.h>

using namespace CV2004RotinasBase;

namespace {

void escreve(const QString &path, const QByteArray &b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

QByteArray le(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nenhum>");
}

TEST(FicheirosRotinasTest, FileNameHelpers) {
  EXPECT_EQ(LimpaNomeFicheiro("Mapa: A/B <1>?"), "Mapa A_B _1_");
  EXPECT_EQ(LimpaNomeFicheiro("a&b*c|d\"e\\f.pdf"), "a_b_cde\\f.pdf");
  EXPECT_EQ(LimpaNomeFicheiro("Ação 2024"), "Ação 2024");
  EXPECT_EQ(ExtensaoFicheiro("arquivo.tar.gz"), "gz");
  EXPECT_EQ(ExtensaoFicheiro("arquivo"), "");
  EXPECT_EQ(ExtensaoFicheiro("arquivo."), "");
  EXPECT_EQ(ExtensaoFicheiro(".bashrc"), "bashrc");
}

TEST(FicheirosRotinasTest, FilesMatchingAPath) {
  QTemporaryDir dir;
  escreve(dir.filePath("Recibo2.cfs"), "x");
  escreve(dir.filePath("Recibo1.cfs"), "x");
  escreve(dir.filePath("mapa[1].txt"), "x");
  QDir(dir.path()).mkdir("Pasta.cfs");
  struct Case {
    QString caminho;
    QString nome;
  } cases[] = {
      {dir.filePath("Recibo1.cfs"), "Recibo1.cfs"},
      {dir.filePath("*.cfs"), "Recibo1.cfs"}, // the first by name; folders do not count
      {dir.filePath("Recibo?.cfs"), "Recibo1.cfs"},
      {dir.filePath("*2*"), "Recibo2.cfs"},
      {dir.filePath("mapa[1].txt"), "mapa[1].txt"}, // brackets are plain characters
      {dir.filePath("mapa[1]*"), "mapa[1].txt"},
      {dir.filePath("RECIBO1.CFS"), ""}, // names keep their case on this file system
      {dir.filePath("Recibo3.cfs"), ""},
      {dir.filePath("Pasta.cfs"), ""},
      {dir.filePath("nao/existe/*.cfs"), ""},
      {"", ""},
      {dir.path() + "/", ""},
      {dir.filePath(QString("a") + QChar(0) + "b"), ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(NomeFicheiroExistente(c.caminho), c.nome) << c.caminho.toStdString();
    EXPECT_EQ(ExisteFicheiro(c.caminho), !c.nome.isEmpty()) << c.caminho.toStdString();
  }
}

TEST(FicheirosRotinasTest, WriteDocumentReplacesWholeOrNothing) {
  QTemporaryDir dir;
  QString p = dir.filePath("doc.pdf");
  ASSERT_TRUE(GravaDocumento(p, QByteArray("novo\0binario", 12)));
  EXPECT_EQ(le(p), QByteArray("novo\0binario", 12));

  // A read-only file is replaced, and the new one can be written again.
  QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  ASSERT_TRUE(GravaDocumento(p, "segundo"));
  EXPECT_EQ(le(p), "segundo");
  EXPECT_TRUE(QFile::permissions(p) & QFileDevice::WriteOwner);

  // A place that cannot be written: false, the error dialog, and nothing else is touched.
  ScriptedDialogs dialogs;
  dialogs.answerError(false, "FALHA AO ESCREVER DOCUMENTO:N").answerError(false, "FALHA AO ESCREVER DOCUMENTO:");
  QString mau = dir.filePath("doc.pdf/dentro.pdf");
  EXPECT_FALSE(GravaDocumento(mau, "x"));
  QString pasta = dir.path();
  EXPECT_FALSE(GravaDocumento(pasta, "x"));
  EXPECT_EQ(le(p), "segundo");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"doc.pdf"});
  ASSERT_EQ(dialogs.errors().size(), 2);
  EXPECT_EQ(dialogs.errors()[0].kind, 0);
  EXPECT_TRUE(dialogs.errors()[0].text.contains("a pasta")) << dialogs.errors()[0].text.toStdString();
  EXPECT_TRUE(dialogs.errors()[1].text.contains("é uma pasta")) << dialogs.errors()[1].text.toStdString();
}

TEST(FicheirosRotinasTest, RunAndWait) {
  QTemporaryDir dir;
  const QString out = dir.filePath("saida.txt");
  // The quoted argument holds a quote and blanks and arrives as one argument;
  // no shell reads the line, so ";" and "$" are plain text.
  const QString linha =
      QStringLiteral(R"(/bin/sh -c "printf '%s' \"$1\" > \"$2\"; exit 4" sh "assunto \"x\"; $HOME" ")") + out + "\"";
  EXPECT_TRUE(ExecutaEEspera(linha));
  EXPECT_EQ(le(out), "assunto \"x\"; $HOME");

  ScriptedDialogs dialogs;
  dialogs.answerError(false).answerError(false);
  EXPECT_FALSE(ExecutaEEspera("\"" + dir.filePath("CVSendM.exe") + "\" /HOST:x"));
  EXPECT_FALSE(ExecutaEEspera(""));
  ASSERT_EQ(dialogs.errors().size(), 2);
  EXPECT_EQ(dialogs.errors()[0].text,
            "EXECUÇÃO DE PROGRAMA EXTERNO: O programa " + dir.filePath("CVSendM.exe") + " não existe.");
  EXPECT_EQ(dialogs.errors()[0].kind, 0);
  EXPECT_EQ(dialogs.errors()[1].text,
            QStringLiteral("EXECUÇÃO DE PROGRAMA EXTERNO: Não foi indicado o programa a executar."));
}

TEST(FicheirosRotinasTest, Printers) {
  PrinterList::setFixed({"HP LaserJet", "Microsoft Print to PDF", "Epson"}, "Microsoft Print to PDF");
  QListWidget lista;
  lista.addItem("antiga");
  CarregaImpressoras(&lista);
  ASSERT_EQ(lista.count(), 3);
  EXPECT_EQ(lista.item(0)->text(), "HP LaserJet");
  EXPECT_EQ(lista.currentRow(), 1);
  EXPECT_EQ(ImpressoraValida("Epson"), "Epson");
  EXPECT_EQ(ImpressoraValida("hp laserjet"), "Microsoft Print to PDF");
  EXPECT_EQ(ImpressoraValida(""), "Microsoft Print to PDF");

  PrinterList::setFixed({"A"}, "");
  CarregaImpressoras(&lista);
  EXPECT_EQ(lista.count(), 1);
  EXPECT_EQ(lista.currentRow(), -1);
  EXPECT_EQ(ImpressoraValida("B"), "");
  PrinterList::reset();
}

TEST(FicheirosRotinasTest, ToolbarTakesTheMainWindowIcons) {
  QPixmap vermelho(16, 16), azul(16, 16);
  vermelho.fill(Qt::red);
  azul.fill(Qt::blue);
  ListaImgGlobal().clear();
  ListaImgGlobal().insert("NOVO", QIcon(vermelho));
  ListaImgGlobal().insert("Listar", QIcon(vermelho));
  ListaImgGlobal().insert("FILTRAR", QIcon(vermelho));
  ListaImgGlobal().insert("GRUPO", QIcon(vermelho));

  QToolBar barra;
  auto acao = [&](const QString &chave) {
    QAction *a = barra.addAction(chave);
    a->setObjectName(chave);
    a->setIcon(QIcon(azul));
    return a;
  };
  QAction *novo = acao("NOVO");
  QAction *listar = acao("LISTAR"); // a drop-down button
  QMenu menu;
  listar->setMenu(&menu);
  QAction *filtrar = acao("FILTRAR");
  filtrar->setCheckable(true);
  QActionGroup grupo(&barra);
  QAction *emGrupo = acao("GRUPO");
  grupo.addAction(emGrupo);
  barra.addSeparator();
  auto *marca = new QWidgetAction(&barra);
  marca->setObjectName("NOVO");
  barra.addAction(marca);
  QAction *semImagem = acao("SAIR");

  CV2004RotinasBase::ConfiguraBotoesBarra(&barra);
  auto cor = [](QAction *a) { return a->icon().pixmap(16, 16).toImage().pixelColor(8, 8); };
  EXPECT_EQ(cor(novo), QColor(Qt::red));
  EXPECT_EQ(cor(listar), QColor(Qt::red));
  EXPECT_EQ(cor(filtrar), QColor(Qt::blue));
  EXPECT_EQ(cor(emGrupo), QColor(Qt::blue));
  EXPECT_EQ(cor(semImagem), QColor(Qt::blue));
  EXPECT_TRUE(marca->icon().isNull());
  CV2004RotinasBase::ConfiguraBotoesBarra(nullptr);
  ListaImgGlobal().clear();
}

} // namespace
