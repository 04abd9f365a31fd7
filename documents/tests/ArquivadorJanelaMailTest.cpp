// The archive window's e-mail on both engines: the recipients come from the
// address picker on the year's address lists; given up there, nothing goes;
// confirmed, the document goes to them through the desktop's mail client (a
// local stand-in), and nothing is recorded; a user without the right sees
// neither command.
#include "ArquivadorJanela.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace arquivadorjanela;

namespace {

// A stand-in for the desktop's mail client: each argument on a line in
// `argumentos`, the attached file copied to `anexo`.
QString clienteDeMail(const QString &argumentos, const QString &anexo) {
  const QString programa = QFileInfo(argumentos).dir().filePath("xdg-email");
  QFile f(programa);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n"
                         "while [ $# -gt 0 ]; do [ \"$1\" = --attach ] && cp \"$2\" '%2'; shift; done\n")
              .arg(argumentos, anexo)
              .toUtf8());
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return programa;
}

TEST_P(ArquivadorJanela, ADocumentIsEMailedToThePickedAddressesAndAUserWithoutTheRightSeesNeither) {
  MailSchema::registerSchema();
  for (const char *t : {"ListaMail", "DocumentoSign"}) {
    const TableDef *d = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t));
    ASSERT_NE(d, nullptr);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, *d, &erro)) << erro.toStdString();
  }
  ASSERT_TRUE(conn->exec("CREATE TABLE Pessoal (Num INTEGER, Nome VARCHAR(40), Mail VARCHAR(60))"));
  ASSERT_TRUE(conn->exec("INSERT INTO Pessoal VALUES (1, 'Recursos Humanos', 'rh@exemplo.pt'), "
                         "(2, 'Contabilidade', 'contas@exemplo.pt')"));
  ListasEmail::Lista lista;
  lista.DescLista = QStringLiteral("Pessoal");
  lista.SQLLista = QStringLiteral("SELECT Nome AS TITULO, Mail AS EMail FROM Pessoal ORDER BY Num");
  QString erro;
  ASSERT_TRUE(ListasEmail::Grava(*conn, lista, QStringLiteral("ANA"), testdb::relogio(), erro)) << erro.toStdString();

  // The desktop's mail client: a stand-in that writes each argument on a line, and the file it was handed.
  const QString argumentos = tmp.filePath("args.txt"), anexo = tmp.filePath("anexo.txt");
  const QString programaAntes = Cls07Email::Programa();
  const auto repoe = qScopeGuard([&] { Cls07Email::Programa() = programaAntes; });
  Cls07Email::Programa() = clienteDeMail(argumentos, anexo);
  const auto recebidos = [&] {
    QFile f(argumentos);
    if (!f.open(QIODevice::ReadOnly))
      return QStringList();
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  };

  ScriptedDialogs dialogos;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  // The picker as the clerk works it once it shows; `confirma` false: "Abandonar".
  bool viuEscolha = false;
  auto escolhe = [&](const char *botao, bool confirma) {
    QTimer::singleShot(0, [&, confirma] {
      auto *picker = qobject_cast<frm07ListaEnderecos *>(QApplication::activeModalWidget());
      for (int i = 0; i < 250 && !picker; ++i) {
        QTest::qWait(20);
        picker = qobject_cast<frm07ListaEnderecos *>(QApplication::activeModalWidget());
      }
      ASSERT_NE(picker, nullptr);
      viuEscolha = true;
      auto *listas = picker->findChild<QComboBox *>(QStringLiteral("Listas"));
      for (int i = 0; i < 250 && !listas->view()->isVisible(); ++i)
        QTest::qWait(20);
      listas->hidePopup();
      if (confirma) {
        listas->setCurrentIndex(0);
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        auto *grid = picker->findChild<LayoutGrid *>(QStringLiteral("GridDados"));
        EXPECT_EQ(grid->rowCount(), 2);
        grid->setCurrentRow(0);
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("btEnviar_0")), Qt::LeftButton);
        grid->setCurrentRow(1);
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("btEnviar_1")), Qt::LeftButton);
      }
      QTest::mouseClick(picker->findChild<QPushButton *>(QString::fromLatin1(confirma ? "Botao_0" : "Botao_1")),
                        Qt::LeftButton);
    });
    c<QPushButton>(*w, botao)->click();
  };
  escolhe("btFile_3", false);
  EXPECT_TRUE(viuEscolha);
  EXPECT_FALSE(QFile::exists(argumentos)) << "given up in the picker: no message";

  viuEscolha = false;
  escolhe("btFile_3", true);
  EXPECT_TRUE(viuEscolha);
  const QString nome = QStringLiteral("Doc%1.txt").arg(contrato, 8, 10, QLatin1Char('0'));
  EXPECT_EQ(recebidos(), (QStringList{"--utf8", "--to", "rh@exemplo.pt", "--cc", "contas@exemplo.pt", "--subject",
                                      " ENVIAR Contrato de trabalho", "--body", "Documento em anexo", "--attach",
                                      QDir(QFileInfo(recebidos().value(10)).path()).filePath(nome)}));
  QFile enviado(anexo);
  ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
  EXPECT_EQ(enviado.readAll(), "contrato");
  // Handed to the client, the message is the clerk's: nothing is recorded as sent.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DocumentoSign"), 0);
  EXPECT_EQ(dialogos.pending(), 0);

  // A version: its own name and the attachment's subject; a client that fails is told with its reason.
  criaVersaoDoContrato(w, w->Pastas());
  w->Pastas()->setCurrentIndex(1);
  c<QRadioButton>(*w, "OptLista_0")->setChecked(true);
  c<LayoutGrid>(*w, "GridLista_0")->setCurrentRow(0);
  QFile::remove(argumentos);
  escolhe("btFile_9", true);
  const QStringList versao = recebidos();
  ASSERT_EQ(versao.size(), 11);
  EXPECT_EQ(versao.mid(5, 4), (QStringList{"--subject", "ENVIAR ", "--body", "Enviar ficheiro anexo"}));
  EXPECT_EQ(QFileInfo(versao[10]).fileName(), QStringLiteral("Doc%1v01.txt").arg(contrato, 8, 10, QLatin1Char('0')));
  Cls07Email::Programa() = tmp.filePath("sem-programa");
  dialogos.acknowledge(QStringLiteral("(M-001)ENVIO MAIL:"));
  escolhe("btFile_3", true);
  EXPECT_EQ(dialogos.messages().back().kind, 4);
  EXPECT_EQ(dialogos.pending(), 0);
  delete janela.data();

  // RUI, no manager and without a grant: neither the contract (a closed folder's) nor the receipt (its own
  // grants) is his to see.
  Arquivador::Abertura a;
  a.usoAtalho = true;
  a.bdAtalho = master;
  a.appAtalho = 3;
  a.tabAtalho = 1;
  a.donoId = 1;
  a.utilizador = QStringLiteral("RUI");
  janela = frmArquivador::Abre(a);
  ASSERT_TRUE(janela);
  EXPECT_EQ(listados(), QSet<qint32>());
}

} // namespace
