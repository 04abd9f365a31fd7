// The export window on a preview's pages: its Excel kind writes the classic
// .xls workbook, and its recipients come from the address book, To, Cc and
// Bcc each handed to the mail client.
#include "DesenhoExemplo.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "core/Sessao.h"
#include "listings/frm07Export.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/ReportXlsExporter.h"
#include "platform/report/tests/ReportFixtures.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

QStringList linhas(const QListWidget *l) {
  QStringList r;
  for (int i = 0; i < l->count(); ++i)
    r << l->item(i)->text();
  return r;
}

class ExportacaoJanela : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    folhas.setDocument(fixtures::smallList());
    pedido.Folhas = &folhas;
    pedido.NomeFicheiro = pasta.filePath(s("mapa"));
  }
  void TearDown() override { frm07Export::EscolheEnderecos() = {}; }

  QTemporaryDir pasta;
  ReportPreviewWidget folhas;
  frm2004ArPreview::ExportRequest pedido;
};

TEST_F(ExportacaoJanela, ExcelIsTheClassicWorkbook) {
  if (QStandardPaths::findExecutable(ReportXlsExporter::converter()).isEmpty())
    GTEST_SKIP() << "ssconvert is not installed";
  pedido.TipoExport = s("excel");
  frm07Export d(pedido);
  EXPECT_EQ(d.lblTitulo->text(), s("EXPORTAR FICHEIRO DE EXCEL (*.xls)"));
  EXPECT_EQ(d.Ficheiro, pasta.filePath(s("mapa.xls")));
  EXPECT_EQ(frm07Export::TipoDe(s("EXCEL")).filtro, s("Excel Format (*.xls)| *.xls"));
  // Each step the bar shows finds both buttons off, and the end of the export both on.
  struct Espia : QObject {
    frm07Export *d;
    QList<bool> ligados;
    bool eventFilter(QObject *, QEvent *e) override {
      if (e->type() == QEvent::Paint)
        ligados << (d->Confirmar->isEnabled() || d->Abandonar->isEnabled());
      return false;
    }
  } espia;
  espia.d = &d;
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  d.optDe->setChecked(true);
  d.Barra->installEventFilter(&espia);
  ASSERT_TRUE(d.ExportarDocumento());
  d.Barra->removeEventFilter(&espia);
  EXPECT_FALSE(espia.ligados.isEmpty());
  EXPECT_FALSE(espia.ligados.contains(true)) << "no button while it runs";
  EXPECT_TRUE(d.Confirmar->isEnabled() && d.Abandonar->isEnabled());
  QFile f(pasta.filePath(s("mapa.xls")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(8) == QByteArray::fromHex("D0CF11E0A1B11AE1")) << "an Excel 97-2003 compound file";
}

TEST_F(ExportacaoJanela, TheAddressBookFillsTheRecipientsThatTheMailTakes) {
  ScriptedDialogs dialogos;
  desenho_exemplo::ClienteEmail cliente;
  int aberto = 0;
  bool confirma = false;
  // The book shows the message's lists and hands back what the user leaves there.
  frm07Export::EscolheEnderecos() = desenho_exemplo::livroEnderecos(aberto, confirma);
  pedido.TipoExport = s("pdf");
  pedido.Directo = true;
  pedido.MailAdress = s(" dest@exemplo.pt ");
  frm07Export d(pedido);
  d.show();
  EXPECT_EQ(linhas(d.ListAdress), QStringList{s("Para: dest@exemplo.pt")}) << "the direct address, a blank after";
  EXPECT_TRUE(d.findChild<QGroupBox *>(s("frDestinatarios"))->findChildren<QLineEdit *>().isEmpty())
      << "no address is typed in: the book gives them";
  EXPECT_TRUE(d.chkMail->isChecked());
  EXPECT_TRUE(d.btAdress->isEnabled());
  d.chkMail->setChecked(false);
  EXPECT_FALSE(d.btAdress->isEnabled()) << "only while the mail is ticked";
  d.chkMail->setChecked(true);

  // Given up in the book: the list stays.
  QTest::mouseClick(d.btAdress, Qt::LeftButton);
  EXPECT_EQ(aberto, 1);
  EXPECT_EQ(linhas(d.ListAdress), QStringList{s("Para: dest@exemplo.pt")});
  confirma = true;
  QTest::mouseClick(d.btAdress, Qt::LeftButton);
  EXPECT_EQ(linhas(d.ListAdress),
            (QStringList{s("Para:ana@exemplo.pt"), s("Cc:rui@exemplo.pt"), s("Bcc:arquivo@exemplo.pt")}));

  QTest::mouseClick(d.Confirmar, Qt::LeftButton);
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(dialogos.pending(), 0);
  // The message opens in the user's mail client, each list in its place.
  const auto mensagens = cliente.mensagens();
  ASSERT_EQ(mensagens.size(), 1);
  EXPECT_EQ(mensagens[0],
            (QStringList{s("--utf8"), s("--to"), s("ana@exemplo.pt"), s("--cc"), s("rui@exemplo.pt"), s("--bcc"),
                         s("arquivo@exemplo.pt"), s("--subject"), s(" ENVIAR ") + QFileInfo(d.FicheiroAnexo).fileName(),
                         s("--body"), s("Documento em anexo"), s("--attach"), d.FicheiroAnexo}));
}

// A mail client that cannot be started, or that fails, is told with its
// reason and the export is done all the same, the file written; with no recipient
// the message opens all the same, for the user to address in his client.
TEST_F(ExportacaoJanela, TheMailOpensInTheUsersClientAndOneItDidNotTakeIsTold) {
  ScriptedDialogs dialogos;
  const QString escolhido = pasta.filePath(s("mapa.pdf"));
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = escolhido;
    p.tituloFicheiro = QFileInfo(escolhido).fileName();
    return true;
  });
  pedido.TipoExport = s("pdf");
  {
    desenho_exemplo::ClienteEmail cliente;
    frm07Export d(pedido);
    d.show();
    QTest::mouseClick(d.BtFile, Qt::LeftButton);
    d.chkMail->setChecked(true);
    QTest::mouseClick(d.Confirmar, Qt::LeftButton);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(dialogos.shown().isEmpty()) << "nothing is asked: the user sends it from his client";
    const auto mensagens = cliente.mensagens();
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], (QStringList{s("--utf8"), s("--subject"), s(" ENVIAR mapa.pdf"), s("--body"),
                                         s("Documento em anexo"), s("--attach"), escolhido}));
  }
  for (const int codigo : {1, -1}) {
    SCOPED_TRACE(codigo);
    std::optional<desenho_exemplo::ClienteEmail> cliente;
    const QString antes = Cls07Email::Programa();
    if (codigo > 0)
      cliente.emplace(codigo);
    else
      Cls07Email::Programa() = pasta.filePath(s("sem-programa"));
    QFile::remove(escolhido);
    frm07Export d(pedido);
    d.show();
    QTest::mouseClick(d.BtFile, Qt::LeftButton);
    d.chkMail->setChecked(true);
    desenho_exemplo::escolheEndereco(d, s("dest@exemplo.pt"));
    dialogos.acknowledge(s("(M-001)ENVIO MAIL:"));
    QTest::mouseClick(d.Confirmar, Qt::LeftButton);
    EXPECT_TRUE(d.ok) << "the client's failure is told, and the export is done all the same";
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(QFile::exists(escolhido)) << "the file stays written";
    if (codigo < 0)
      Cls07Email::Programa() = antes;
  }
  CV2004CommonDlg::definirDialogoFicheiro({});
}

// What the window proposes on opening decides whether "Confirmar" can be
// pressed: a name of more than five characters, its kind's extension
// included, or the direct mode's name in the program's folder.
TEST_F(ExportacaoJanela, TheProposedNameDecidesWhetherConfirmarCanBePressed) {
  const QString antes = Sessao::atual().PastaInstalacao;
  Sessao::atual().PastaInstalacao = pasta.path();
  const struct {
    const char *tipo, *nome;
    bool directo;
    const char *titulo, *ficheiro; // the path, "" for none, relative to the program's folder
  } casos[] = {
      {"pdf", "a", false, "EXPORTAR FICHEIRO PDF (*.PDF)", ""},          // "a.pdf": five characters
      {"txt", " ", false, "EXPORTAR FICHEIRO DE TEXTO (;) (*.txt)", ""}, // blank but for the extension
      {"TXT2", "ab", false, "EXPORTAR FICHEIRO PLANO DE TEXTO (*.txt)", "ab.txt"},
      {"Rtf", "mapa", false, "EXPORTAR FICHEIRO DE WORD (*.rtf)", "mapa.rtf"},
      {"pdf", "a", true, "EXPORTAR FICHEIRO PDF (*.PDF)", "a.pdf"}, // direct: always proposed
      {"html", "x", false, "EXPORTAR FICHEIRO HTML (*.htm)", "x.html"},
      {"doc", "mapa", false, "EXPORTAR SEM DEFINIÇÃO", ""}, // no extension: four characters
      {"doc", "vendas", false, "EXPORTAR SEM DEFINIÇÃO", "vendas"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.nome);
    pedido.TipoExport = s(c.tipo);
    pedido.NomeFicheiro = s(c.nome);
    pedido.Directo = c.directo;
    frm07Export d(pedido);
    EXPECT_EQ(d.lblTitulo->text(), s(c.titulo));
    const QString esperado = *c.ficheiro ? pasta.filePath(s(c.ficheiro)) : QString();
    EXPECT_EQ(d.Ficheiro, esperado);
    EXPECT_EQ(d.lblFile->text(), esperado);
    EXPECT_EQ(d.Confirmar->isEnabled(), !esperado.isEmpty());
    EXPECT_EQ(d.chkMail->isChecked(), c.directo);
    EXPECT_TRUE(d.optTodas->isChecked());
    EXPECT_FALSE(d.PagInf->isEnabled() || d.PagSup->isEnabled()) << "only for a range";
    EXPECT_FALSE(d.ChkZIP->isChecked());
    EXPECT_EQ(d.PagInf->value(), 1);
    EXPECT_EQ(d.PagSup->value(), folhas.pageCount());
  }
  // In direct mode the first key goes to "Confirmar".
  pedido.TipoExport = s("pdf");
  pedido.NomeFicheiro = s("mapa");
  pedido.Directo = true;
  frm07Export d(pedido);
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  EXPECT_EQ(QApplication::focusWidget(), d.Confirmar);
  d.optDe->setChecked(true);
  EXPECT_TRUE(d.PagInf->isEnabled() && d.PagSup->isEnabled());
  Sessao::atual().PastaInstalacao = antes;
}

// The file button opens the common save dialog on the path proposed, with the
// kind's title and filter: a file chosen is the path and enables
// "Confirmar", a cancelled dialog leaves no path; a kind without definition
// opens no dialog.
TEST_F(ExportacaoJanela, TheFileButtonChoosesThePathOrLeavesNone) {
  QList<CV2004CommonDlg::PedidoFicheiro> vistos;
  QString resposta;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    vistos << p;
    if (resposta.isEmpty())
      return false;
    p.nomeFicheiro = resposta;
    p.tituloFicheiro = QFileInfo(resposta).fileName();
    return true;
  });
  pedido.TipoExport = s("RTF");
  frm07Export d(pedido);
  d.show();
  resposta = pasta.filePath(s("escolhido.rtf"));
  QTest::mouseClick(d.BtFile, Qt::LeftButton);
  ASSERT_EQ(vistos.size(), 1);
  const CV2004CommonDlg::PedidoFicheiro &p = vistos[0];
  EXPECT_TRUE(p.gravar);
  EXPECT_EQ(p.titulo, s("Export to RTF"));
  EXPECT_EQ(CV2004CommonDlg::FiltroEscolhido(p.filtro, 1), s("Rich Text Format (*.RTF)") + QChar(0) + s(" *.RTF"));
  EXPECT_EQ(p.indiceFiltro, 1);
  EXPECT_TRUE(p.pastaInicial.isEmpty());
  EXPECT_EQ(p.nomeFicheiro, pasta.filePath(s("mapa.rtf"))) << "the path proposed";
  EXPECT_TRUE(p.opcoes & CV2004CommonDlg::ConfirmaSubstituir);
  EXPECT_TRUE(p.opcoes & CV2004CommonDlg::EscondeSoLeitura);
  EXPECT_EQ(d.Ficheiro, resposta);
  EXPECT_EQ(d.lblFile->text(), resposta);
  EXPECT_TRUE(d.Confirmar->isEnabled());

  resposta.clear();
  QTest::mouseClick(d.BtFile, Qt::LeftButton);
  EXPECT_EQ(vistos.size(), 2);
  EXPECT_TRUE(d.Ficheiro.isEmpty());
  EXPECT_TRUE(d.lblFile->text().isEmpty());
  EXPECT_FALSE(d.Confirmar->isEnabled()) << "cancelled: no path to write";

  pedido.TipoExport = s("doc");
  pedido.NomeFicheiro = pasta.filePath(s("vendas"));
  frm07Export outro(pedido);
  outro.show();
  EXPECT_TRUE(outro.Confirmar->isEnabled());
  QTest::mouseClick(outro.BtFile, Qt::LeftButton);
  EXPECT_EQ(vistos.size(), 2) << "no dialog without a kind";
  EXPECT_FALSE(outro.Confirmar->isEnabled());
  CV2004CommonDlg::definirDialogoFicheiro({});
}

// Packed, the archive takes the chosen name with "zip" for its extension and
// goes in place of the file written; an archive that cannot be made is told
// and the file goes unpacked.
TEST_F(ExportacaoJanela, TheArchiveReplacesTheFileOrTheFileGoesUnpacked) {
  ScriptedDialogs dialogos;
  desenho_exemplo::ClienteEmail cliente;
  const QString escolhido = pasta.filePath(s("saida.v2.rtf"));
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = escolhido;
    p.tituloFicheiro = QFileInfo(escolhido).fileName();
    return true;
  });
  const QString zip = pasta.filePath(s("saida.v2.zip"));
  // A folder of the archive's name stands in its way.
  ASSERT_TRUE(QDir().mkpath(zip));
  pedido.TipoExport = s("rtf");
  for (const bool comPasta : {true, false}) {
    SCOPED_TRACE(comPasta ? "the archive cannot be made" : "the archive is made");
    if (!comPasta) {
      ASSERT_TRUE(QDir(zip).removeRecursively());
    }
    frm07Export d(pedido);
    d.show();
    QTest::mouseClick(d.BtFile, Qt::LeftButton);
    d.ChkZIP->setChecked(true);
    d.chkMail->setChecked(true);
    desenho_exemplo::escolheEndereco(d, s("dest@exemplo.pt"));
    if (comPasta) {
      dialogos.answerError(false, s("FALHA AO COMPRIMIR FICHEIRO"));
    }
    QTest::mouseClick(d.Confirmar, Qt::LeftButton);
    EXPECT_TRUE(d.ok);
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(QFile::exists(escolhido), comPasta);
    EXPECT_EQ(QFileInfo(zip).isFile(), !comPasta);
    EXPECT_EQ(d.FicheiroAnexo, comPasta ? escolhido : zip);
    const auto mensagens = cliente.mensagens();
    ASSERT_FALSE(mensagens.empty());
    const QString nome = comPasta ? s("saida.v2.rtf") : s("saida.v2.zip");
    EXPECT_TRUE(mensagens.back().contains(s(" ENVIAR ") + nome)) << mensagens.back().join(u'|').toStdString();
    EXPECT_EQ(mensagens.back().last(), pasta.filePath(nome)) << "the file attached";
  }
  EXPECT_EQ(cliente.mensagens().size(), 2);
  CV2004CommonDlg::definirDialogoFicheiro({});
}

// Packing starts by deleting the archive of that name: when the packing then
// fails, the old archive is gone and the file written goes unpacked.
TEST_F(ExportacaoJanela, AnOldArchiveIsDeletedBeforeThePackingEvenWhenThePackingFails) {
  ScriptedDialogs dialogos;
  const QString zip = pasta.filePath(s("mapa.zip"));
  {
    QFile antigo(zip);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("arquivo antigo");
  }
  // No folder of its own can be made for the archive: the temporary folder is a file.
  const QString fechada = pasta.filePath(s("fechada"));
  {
    QFile f(fechada);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QByteArray tmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", fechada.toLocal8Bit());
  pedido.TipoExport = s("rtf");
  frm07Export d(pedido);
  d.show();
  d.ChkZIP->setChecked(true);
  dialogos.answerError(false, s("FALHA AO COMPRIMIR FICHEIRO"));
  QTest::mouseClick(d.Confirmar, Qt::LeftButton);
  if (tmp.isNull())
    qunsetenv("TMPDIR");
  else
    qputenv("TMPDIR", tmp);
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(QFile::exists(pasta.filePath(s("mapa.rtf"))));
  EXPECT_FALSE(QFile::exists(zip)) << "the old archive was deleted before the packing";
  EXPECT_EQ(d.FicheiroAnexo, pasta.filePath(s("mapa.rtf")));
}

} // namespace
