// The archive window offscreen on both engines, driven as a clerk drives it:
// opened on an employee, it lists his documents; a document opened on the
// card gets new notes, an attachment and a link and is saved whole; moving
// away from unsaved edits asks first; the navigator walks to its folder; a
// version is made; another document is deleted with its contents; one is
// exported; the look holds at 1 024 x 768 in the list, the card and the
// navigator.
#include "ArquivadorJanela.h"

#include "platform/grid/GridDataModel.h"

#include <QFrame>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace arquivadorjanela;

namespace {

// The user's document options: none but the create (34), change (35) and delete (36) rights asked for.
QString opcoes(bool cria, bool altera, bool elimina) {
  QString o(40, QLatin1Char('0'));
  o[33] = QLatin1Char(cria ? '1' : '0');
  o[34] = QLatin1Char(altera ? '1' : '0');
  o[35] = QLatin1Char(elimina ? '1' : '0');
  return o;
}

// Whether the key `tecla` or the button `botao` of the window is on.
bool aberta(RecordWindow *w, const char *tecla, int botao) {
  return w->Tecla(QString::fromLatin1(tecla))->isEnabled() || w->Botao(botao)->isEnabled();
}

// Which of the card's document buttons `indices` are on, as 1 and 0.
QString botoes(RecordWindow *w, std::initializer_list<int> indices) {
  QString abertos;
  for (int i : indices)
    if (QPushButton *b = c<QPushButton>(*w, QStringLiteral("btFile_%1").arg(i).toLatin1().constData()))
      abertos += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
  return abertos;
}

// Clicks the group button `chave` of the bar.
void clicaGrupo(ButtonBar *barra, const char *chave) {
  auto *b = barra->findChild<QWidget *>(ButtonBar::groupButtonName(QString::fromLatin1(chave)));
  ASSERT_NE(b, nullptr) << chave;
  QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

namespace arquivadorjanela {

void ArquivadorJanela::confirmaListaDoFuncionario(RecordWindow *w) {
  // The employee's documents, the other employee's left out.
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo}));
  EXPECT_EQ(aspecto::verifica(w, "frmArquivador (lista)"), QStringList());
  // Opened on the employee, the shortcuts navigator shows by itself; its "Lista" gives the bar back.
  ASSERT_TRUE(c<QTreeWidget>(*w, "Navegador")->isVisible());
  c<QPushButton>(*w, "btClose_0")->click();
}

void ArquivadorJanela::escreveNotasDoContrato(ScriptedDialogs &dialogos, RecordWindow *w, QPlainTextEdit *&notas) {
  // The contract on the card: new notes, then Page Down asks before they go.
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->IdRegisto().toInt(), contrato);
  notas = c<QPlainTextEdit>(*w, "EcrTxt_2");
  notas->setFocus();
  QTest::keyClicks(notas, "Assinado em duplicado");
  EXPECT_TRUE(w->DadosAlterados());
  // Either way (Page Up as well), the card stays with its notes once the clerk says no.
  for (Qt::Key tecla : {Qt::Key_PageDown, Qt::Key_PageUp}) {
    dialogos.answer(false, "não estão gravadas");
    QTest::keyClick(w, tecla);
    EXPECT_EQ(dialogos.pending(), 0) << tecla;
    EXPECT_EQ(w->IdRegisto().toInt(), contrato);
    EXPECT_EQ(notas->toPlainText(), "Assinado em duplicado");
  }
  EXPECT_EQ(aspecto::verifica(w, "frmArquivador (ficha)"), QStringList());
}

void ArquivadorJanela::juntaAnexoELigacaoEGrava(ScriptedDialogs &dialogos, RecordWindow *w, QTabWidget *&pastas) {
  // An attachment from a file, through the load dialog.
  const QString anexo = tmp.filePath("recibo_assinado.pdf");
  {
    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anexo assinado");
  }
  CV2004CommonDlg::definirDialogoFicheiro([anexo](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = anexo;
    return true;
  });
  pastas = c<QTabWidget>(*w, "EcrTab");
  pastas->setCurrentIndex(1);
  c<QRadioButton>(*w, "OptLista_1")->setChecked(true);
  QTimer::singleShot(0, [&] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(c<QPushButton>(*d, "btFile_0"), Qt::LeftButton);
    QTest::mouseClick(c<QPushButton>(*d, "botao_0"), Qt::LeftButton);
  });
  c<QPushButton>(*w, "btFile_6")->click();
  // A link to the other employee, through the shortcut picker.
  pastas->setCurrentIndex(2);
  ligaPeloSeletor(c<QPushButton>(*w, "botao_6"), 1); // RUI
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(w->Modo(), 3) << dialogos.shown().size();
  EXPECT_EQ(conn->scalar("SELECT ObsPlic FROM Plic WHERE IdPlic = ?", {contrato}).toString(), "Assinado em duplicado");
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo WHERE IdPlic = ? AND BD = ?", {contrato, arquivo}), 1);
  EXPECT_EQ(contaArquivo("Anexo", contrato), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 2", {contrato}), 1);
}

// Not over unsaved changes: the navigator waits for them.
void ArquivadorJanela::navegadorEsperaPelaGravacao(ScriptedDialogs &dialogos, RecordWindow *w, QPlainTextEdit *notas,
                                                   ButtonBar *barra, QTreeWidget *navegador) {
  QTest::keyClicks(notas, ".");
  dialogos.acknowledge("Dados estão por gravar. Não pode activar navegador");
  clicaGrupo(barra, "PASTA");
  EXPECT_FALSE(navegador->isVisible());
  EXPECT_EQ(dialogos.pending(), 0);
  dialogos.answer(true, "não estão gravadas");
  QTest::mouseClick(w->Botao(5), Qt::LeftButton); // "L&ista"
  ASSERT_FALSE(w->FichaVisivel());
}

void ArquivadorJanela::percorreNavegadorDePastas(RecordWindow *w, ButtonBar *barra, QTreeWidget *navegador) {
  // The navigator on folders, from the bar's group: the contract's folder lists it.
  auto *rotulo = c<QLabel>(*w, "lblBtbar");
  auto *troca = c<QPushButton>(*w, "btClose_1");
  EXPECT_FALSE(rotulo->isVisible());
  clicaGrupo(barra, "PASTA");
  ASSERT_TRUE(navegador->isVisible());
  EXPECT_FALSE(barra->isVisible());
  EXPECT_EQ(rotulo->text(), "Pesquisa em Pastas");
  EXPECT_EQ(troca->text(), "Atalhos");
  QTreeWidgetItem *contratos = nullptr;
  for (int i = 0; i < navegador->topLevelItemCount(); ++i)
    if (navegador->topLevelItem(i)->text(0) == "Contratos")
      contratos = navegador->topLevelItem(i);
  ASSERT_NE(contratos, nullptr);
  navegador->setCurrentItem(contratos);
  emit navegador->itemClicked(contratos, 0);
  EXPECT_EQ(listados(), (QSet<qint32>{contrato}));
  auto *titulo = c<QLabel>(*w, "LblTitulo_0");
  EXPECT_TRUE(titulo->text().contains("Contratos de 17-08-2026 a 15-12-2026")) << titulo->text().toStdString();
  // The host record in a title frame of its own, over the whole period's caption.
  EXPECT_TRUE(c<QFrame>(*w, "frTitulo")->isVisible());
  EXPECT_EQ(c<QLabel>(*w, "lblNome")->text(), "A - ANA");
  EXPECT_EQ(c<QLabel>(*w, "LblLista")->text(), "Documentos de 17-08-2026 a 15-12-2026");
  EXPECT_FALSE(titulo->text().contains("A - ANA")) << titulo->text().toStdString();
  EXPECT_EQ(aspecto::verifica(w, "frmArquivador (navegador)"), QStringList());
  // The navigator column: 2535 twips wide, in a frame 90 twips wider.
  EXPECT_EQ(c<QFrame>(*w, "frBTBar")->width(), (2535 + 90) / 15);
  EXPECT_EQ(navegador->width(), 2535 / 15);
  EXPECT_EQ(rotulo->width(), 2535 / 15);
  // Its three small buttons a third of it each, "Lista" and "Atalhos" half of it each, side by side at its foot.
  for (const char *b : {"btClose_2", "btClose_3", "btClose_4"})
    EXPECT_EQ(c<QPushButton>(*w, b)->width(), 845 / 15) << b;
  auto *lista = c<QPushButton>(*w, "btClose_0");
  EXPECT_EQ(lista->width(), 1267 / 15);
  EXPECT_EQ(troca->width(), 1267 / 15);
  EXPECT_EQ(troca->geometry().bottom(), lista->geometry().bottom());
  EXPECT_GT(lista->y(), navegador->geometry().bottom());
  // The nodes carry the navigator's pictures.
  EXPECT_FALSE(contratos->icon(0).isNull());
  // F5 on the list reads it again, over the whole period and so titled, a document filed meanwhile with it.
  const qint32 meanwhile = documento("Chegado entretanto", 0, 0, 1, "novo");
  w->Grelha()->setFocus();
  QTest::keyClick(w->Grelha(), Qt::Key_F5);
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo, meanwhile}));
  EXPECT_TRUE(titulo->text().contains("Documentos de 17-08-2026 a 15-12-2026")) << titulo->text().toStdString();
  ASSERT_TRUE(conn->exec("DELETE FROM PlicLiga WHERE IdPlic = ?", {meanwhile}));
  emit navegador->itemClicked(contratos, 0);
  EXPECT_EQ(listados(), (QSet<qint32>{contrato}));
  // The small buttons collapse and expand the tree; refreshing keeps the folder's list.
  c<QPushButton>(*w, "btClose_4")->click();
  EXPECT_FALSE(contratos->isExpanded() && contratos->childCount() > 0);
  c<QPushButton>(*w, "btClose_2")->click();
  EXPECT_TRUE(navegador->topLevelItem(0)->isExpanded() || navegador->topLevelItem(0)->childCount() == 0);
  // The other tree and back: shortcuts, then folders again.
  troca->click();
  EXPECT_EQ(rotulo->text(), "Pesquisa em Atalhos");
  EXPECT_EQ(troca->text(), "Pastas");
  EXPECT_FALSE(troca->icon().isNull());
  // The host target at the root, its shortcut under it with a picture of its own once selected.
  ASSERT_GT(navegador->topLevelItemCount(), 0);
  ASSERT_GT(navegador->topLevelItem(0)->childCount(), 0);
  EXPECT_FALSE(navegador->topLevelItem(0)->icon(0).isNull());
  const QIcon atalho = navegador->topLevelItem(0)->child(0)->icon(0);
  EXPECT_NE(atalho.pixmap(16, QIcon::Selected).toImage(), atalho.pixmap(16, QIcon::Normal).toImage());
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo}));
  troca->click();
  EXPECT_EQ(rotulo->text(), "Pesquisa em Pastas");
  // "Lista" brings the bar and the whole list back.
  c<QPushButton>(*w, "btClose_0")->click();
  EXPECT_FALSE(navegador->isVisible());
  EXPECT_FALSE(rotulo->isVisible());
  EXPECT_TRUE(barra->isVisible());
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo}));
}

void ArquivadorJanela::criaVersaoDoContrato(RecordWindow *w, QTabWidget *pastas) {
  // A version of the contract.
  escolheLinha(contrato);
  w->MudaEcra();
  pastas->setCurrentIndex(0);
  QTimer::singleShot(0, [&] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    c<QLineEdit>(*d, "EcrTxt0")->setText("Primeira versão");
    QTest::mouseClick(c<QPushButton>(*d, "botao0"), Qt::LeftButton);
  });
  c<QPushButton>(*w, "btFile_5")->click();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {contrato}), 1);
}

void ArquivadorJanela::exportaContrato(RecordWindow *w) {
  // Exported to a folder.
  const QString destino = tmp.filePath("exportado.txt");
  CV2004CommonDlg::definirDialogoFicheiro([this, destino](CV2004CommonDlg::PedidoFicheiro &p) {
    EXPECT_TRUE(p.gravar);
    EXPECT_EQ(p.nomeFicheiro, QStringLiteral("Doc%1.txt").arg(contrato, 8, 10, QLatin1Char('0')));
    p.nomeFicheiro = destino;
    return true;
  });
  c<QPushButton>(*w, "btFile_4")->click();
  QFile exportado(destino);
  ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
  EXPECT_EQ(exportado.readAll(), "contrato");
}

void ArquivadorJanela::abreEExportaVersao(RecordWindow *w, QTabWidget *pastas, const QStringList &abertos) {
  // The version: viewed in its own read-only work file, exported under the document's number and its own.
  pastas->setCurrentIndex(1);
  c<QRadioButton>(*w, "OptLista_0")->setChecked(true);
  c<LayoutGrid>(*w, "GridLista_0")->setCurrentRow(0);
  const qint32 versao = conn->scalar("SELECT IdVersao FROM PlicVersao WHERE IdPlic = ?", {contrato}).toInt();
  c<QPushButton>(*w, "btFile_7")->click();
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_EQ(QFileInfo(abertos[0]).fileName(), QStringLiteral("TMP_VER_%1.txt").arg(versao));
  EXPECT_FALSE(QFileInfo(abertos[0]).permissions() & QFile::WriteOwner);
  const QString destino = tmp.filePath("versao.txt");
  CV2004CommonDlg::definirDialogoFicheiro([this, destino](CV2004CommonDlg::PedidoFicheiro &p) {
    EXPECT_EQ(p.nomeFicheiro, QStringLiteral("DOC%1v01.txt").arg(contrato, 8, 10, QLatin1Char('0')));
    p.nomeFicheiro = destino;
    return true;
  });
  c<QPushButton>(*w, "btFile_10")->click();
  QFile exportado(destino);
  ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
  EXPECT_EQ(exportado.readAll(), "contrato");
  pastas->setCurrentIndex(0);
}

void ArquivadorJanela::eliminaRecibo(ScriptedDialogs &dialogos, RecordWindow *w) {
  // The receipt deleted from the list: its contents leave the archive.
  QTest::mouseClick(w->Botao(5), Qt::LeftButton);
  escolheLinha(recibo);
  ASSERT_FALSE(w->FichaVisivel());
  dialogos.answer(true, "Confirma");
  EXPECT_TRUE(w->EliminarFicha());

  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {recibo}), 0);
  EXPECT_EQ(contaArquivo("Documento", recibo), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {recibo}), 0);
  EXPECT_EQ(listados(), (QSet<qint32>{contrato}));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The window opened again with only the options `opcoes` (1 for each option held).
RecordWindow *ArquivadorJanela::abreCom(QString opcoes) {
  if (janela)
    delete janela.data();
  return abre(true, [opcoes](int n) { return n >= 1 && n <= opcoes.size() && opcoes.at(n - 1) == '1'; });
}

void ArquivadorJanela::leitorNemAlteraNemElimina(ScriptedDialogs &dialogos, const QString &semPermissao) {
  // A reader: neither a change, nor a delete, nor a new document.
  RecordWindow *w = abreCom(opcoes(false, false, false));
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_FALSE(aberta(w, "NOVO", 3));
  EXPECT_FALSE(aberta(w, "ELIMINAR", 2));
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->Modo(), 3);
  EXPECT_FALSE(aberta(w, "NOVO", 3));
  EXPECT_FALSE(aberta(w, "ELIMINAR", 2));
  // Nor the document's contents: they are only viewed.
  // Load, view, edit, version, add and remove an attachment.
  EXPECT_EQ(botoes(w, {0, 1, 2, 5, 6, 11}), "010000");
  // Switching lists gives the list's own buttons by the attach right alone, which every user holds here.
  c<QRadioButton>(*w, "OptLista_0")->click();
  EXPECT_EQ(botoes(w, {6, 11, 8}), "110");
  c<QRadioButton>(*w, "OptLista_1")->click();
  EXPECT_EQ(botoes(w, {6, 11, 8}), "111");
  // The fields are locked: the texts take no typing, the boxes, dates and lists are off.
  auto *desc = c<QLineEdit>(*w, "EcrTxt_0");
  desc->setFocus();
  QTest::keyClicks(desc, " alterado");
  EXPECT_EQ(desc->text(), "Contrato de trabalho");
  QTest::keyClicks(c<QPlainTextEdit>(*w, "EcrTxt_2"), "notas");
  EXPECT_FALSE(c<QPlainTextEdit>(*w, "EcrTxt_2")->toPlainText().contains("notas"));
  for (const char *campo : {"EcrFlag_1", "EcrFlag_3", "EcrData_1", "EcrCombo_1", "EcrList_1"})
    EXPECT_FALSE(c<QWidget>(*w, campo)->isEnabled()) << campo;
  EXPECT_TRUE(desc->isEnabled());
  EXPECT_FALSE(w->DadosAlterados());
  EXPECT_FALSE(aberta(w, "GRAVAR", 0));
  // Saved all the same (the save step itself), the store refuses it.
  desc->setText(QStringLiteral("Outro contrato"));
  w->MarcarFichaAlterada();
  dialogos.acknowledge(semPermissao);
  EXPECT_FALSE(w->GravarFicha());
  EXPECT_EQ(conn->scalar("SELECT DescPlic FROM Plic WHERE IdPlic = ?", {contrato}).toString().trimmed(),
            "Contrato de trabalho");
  // Deleted all the same: refused before the question, as a notice under the window's title.
  w->AnularAlteracoes();
  dialogos.acknowledgeExactly(semPermissao, QStringLiteral("Arquivador de Documentos"), 1);
  EXPECT_FALSE(w->EliminarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {contrato}), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

void ArquivadorJanela::alteraSemEliminar(ScriptedDialogs &dialogos, const QString &semPermissao) {
  // Change but no delete: the card is saved, the delete refused.
  RecordWindow *w = abreCom(opcoes(false, true, false));
  ASSERT_TRUE(w && w->Ligacao());
  // Without the create right, Insert on the list starts no document.
  w->Grelha()->setFocus();
  QTest::keyClick(w->Grelha(), Qt::Key_Insert);
  EXPECT_FALSE(w->FichaVisivel());
  EXPECT_FALSE(w->EmInsercao());
  escolheLinha(contrato);
  w->MudaEcra();
  EXPECT_EQ(botoes(w, {0, 1, 2, 5, 6, 11}), "111111");
  // The stored document is e-mailed and exported from the card as read, not after its first change.
  EXPECT_EQ(botoes(w, {3, 4}), "11");
  auto *desc = c<QLineEdit>(*w, "EcrTxt_0");
  desc->setFocus();
  QTest::keyClicks(desc, " assinado");
  EXPECT_TRUE(w->DadosAlterados());
  EXPECT_TRUE(aberta(w, "GRAVAR", 0));
  EXPECT_EQ(botoes(w, {3, 4}), "00");
  // No version of a card with unsaved changes.
  if (QPushButton *versao = c<QPushButton>(*w, "btFile_5"); versao && versao->isEnabled()) {
    dialogos.acknowledge(QStringLiteral("Só pode criar nova versão depois de gravar o documento."));
    versao->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {contrato}), 0);
  }
  EXPECT_TRUE(w->GravarFicha());
  EXPECT_EQ(conn->scalar("SELECT DescPlic FROM Plic WHERE IdPlic = ?", {contrato}).toString().trimmed(),
            "Contrato de trabalho assinado");
  EXPECT_FALSE(aberta(w, "ELIMINAR", 2));
  dialogos.acknowledgeExactly(semPermissao, QStringLiteral("Arquivador de Documentos"), 1);
  EXPECT_FALSE(w->EliminarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {contrato}), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

void ArquivadorJanela::criaSemAlterar(ScriptedDialogs &dialogos) {
  // Create alone: a new document is made and saved; nothing is deleted before it is.
  RecordWindow *w = abreCom(opcoes(true, false, false));
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_TRUE(aberta(w, "NOVO", 3));
  // The create right changes no stored document.
  escolheLinha(contrato);
  w->MudaEcra();
  auto *desc = c<QLineEdit>(*w, "EcrTxt_0");
  desc->setFocus();
  QTest::keyClicks(desc, " outra vez");
  EXPECT_FALSE(w->DadosAlterados());
  EXPECT_EQ(botoes(w, {0, 2, 5, 6}), "0000");
  const int antes = conta("SELECT COUNT(*) FROM Plic");
  w->NovoRegisto();
  ASSERT_TRUE(w->EmInsercao());
  // His new document's fields take his typing.
  EXPECT_FALSE(c<QLineEdit>(*w, "EcrTxt_0")->isReadOnly());
  EXPECT_TRUE(c<QWidget>(*w, "EcrCombo_1")->isEnabled());
  EXPECT_FALSE(aberta(w, "ELIMINAR", 2));
  EXPECT_FALSE(w->EliminarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic"), antes);
  // The first edit of the new card, as the opening's proposal makes it.
  w->MarcarFichaAlterada();
  // A new document of his own takes contents and attachments.
  EXPECT_EQ(botoes(w, {0, 6}), "11");
  c<QLineEdit>(*w, "EcrTxt_0")->setText(QStringLiteral("Atestado"));
  EXPECT_TRUE(w->DadosAlterados());
  EXPECT_TRUE(aberta(w, "GRAVAR", 0));
  EXPECT_TRUE(w->GravarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic"), antes + 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

void ArquivadorJanela::gestorCriaEElimina(ScriptedDialogs &dialogos) {
  // The manager: a new document, and the receipt deleted.
  RecordWindow *w = abreCom(QString(40, QLatin1Char('1')));
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_TRUE(aberta(w, "NOVO", 3));
  escolheLinha(recibo);
  EXPECT_TRUE(aberta(w, "ELIMINAR", 2));
  dialogos.answer(true, "Confirma");
  EXPECT_TRUE(w->EliminarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {recibo}), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace arquivadorjanela

namespace {

TEST_P(ArquivadorJanela, TheClerkWorksTheDocumentsOfAnEmployee) {
  ScriptedDialogs dialogos;
  QStringList abertos;
  frmArquivador::AmbienteFicheiros() = [&abertos](const QString &, const QString &ficheiro) {
    abertos << ficheiro;
    return 42;
  };
  RecordWindow *w = abre(true);
  frmArquivador::AmbienteFicheiros() = nullptr;
  ASSERT_TRUE(w && w->Ligacao());
  // Its size on opening: 8500 twips high (with the frame round it, none
  // here) and 12500 wide inside it, or as wide as its whole toolbar.
  EXPECT_EQ(w->tamanhoNatural(), QSize(std::max(12500 / 15, c<QToolBar>(*w, "TBar")->sizeHint().width()), 8500 / 15));
  ASSERT_NO_FATAL_FAILURE(confirmaListaDoFuncionario(w));
  QPlainTextEdit *notas = nullptr;
  ASSERT_NO_FATAL_FAILURE(escreveNotasDoContrato(dialogos, w, notas));
  QTabWidget *pastas = nullptr;
  ASSERT_NO_FATAL_FAILURE(juntaAnexoELigacaoEGrava(dialogos, w, pastas));

  // Not over unsaved changes: the navigator waits for them.
  auto *barra = w->Barra();
  ASSERT_NE(barra, nullptr);
  auto *navegador = c<QTreeWidget>(*w, "Navegador");
  ASSERT_NO_FATAL_FAILURE(navegadorEsperaPelaGravacao(dialogos, w, notas, barra, navegador));
  ASSERT_NO_FATAL_FAILURE(percorreNavegadorDePastas(w, barra, navegador));
  criaVersaoDoContrato(w, pastas);
  ASSERT_NO_FATAL_FAILURE(exportaContrato(w));
  ASSERT_NO_FATAL_FAILURE(abreEExportaVersao(w, pastas, abertos));
  eliminaRecibo(dialogos, w);
}

// The permission panel: the document's own grants are edited in mode
// "3-Personalizada" only and saved with the card; the folder's show read-only.
TEST_P(ArquivadorJanela, TheDocumentsOwnGrantsAreEditedInItsModeAndSavedWithTheCard) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(recibo);
  w->MudaEcra();
  QTest::mouseClick(c<QPushButton>(*w, "btUser"), Qt::LeftButton);
  auto *abas = c<QTabWidget>(*w, "tabPermi");
  EXPECT_TRUE(abas->isVisible());
  abas->setCurrentIndex(1);
  auto *utilizadores = c<LayoutGrid>(*w, "GridUser");
  ASSERT_EQ(utilizadores->rowCount(), 2); // ANA and RUI, with no grant yet
  EXPECT_TRUE(utilizadores->isEnabled());
  auto *modo = c<QComboBox>(*w, "EcrList_1");
  EXPECT_EQ(modo->currentIndex(), 3);
  // RUI may read the receipt.
  GrelhaLinhas *g = nullptr;
  for (GrelhaLinhas *x : w->findChildren<GrelhaLinhas *>())
    if (x->Grelha() == utilizadores)
      g = x;
  ASSERT_NE(g, nullptr);
  int rui = -1;
  for (int i = 0; i < g->Quantas(); ++i)
    if (g->Linha(i).texto("Codigo") == "RUI")
      rui = i;
  ASSERT_GE(rui, 0);
  ASSERT_TRUE(g->Aceita(rui, "Ler", true));
  EXPECT_TRUE(w->DadosAlterados());
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(w->Modo(), 3);
  const qint32 idRui = conn->scalar("SELECT IdUsr FROM Users WHERE CodUsr = 'RUI'").toInt();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicPermi WHERE RefPermi = 0 AND IdRefPermi = ? AND TipoPermi = 1 AND IdUG = ? "
                  "AND ReadPermi = 1",
                  {recibo, idRui}),
            1);
  // The contract follows its folder: the grids show the folder's rights, read-only.
  QTest::mouseClick(w->Botao(5), Qt::LeftButton);
  escolheLinha(contrato);
  w->MudaEcra();
  EXPECT_EQ(modo->currentIndex(), 1);
  EXPECT_FALSE(g->Linhas().abertas && utilizadores->isEnabled() && g->Editavel(0, "Ler"));
}

// A right stored as 2 is no grant: its box shows unticked, and a save that
// leaves it alone writes it back as it was stored.
TEST_P(ArquivadorJanela, ARightStoredAsTwoShowsUntickedAndIsSavedBackAsStored) {
  ScriptedDialogs dialogos;
  const qint32 idRui = conn->scalar("SELECT IdUsr FROM Users WHERE CodUsr = 'RUI'").toInt();
  ASSERT_TRUE(conn->exec("INSERT INTO PlicPermi (RefPermi, IdRefPermi, TipoPermi, IdUG, ReadPermi, WritePermi, "
                         "ClosePermi, AnexosPermi) VALUES (0, ?, 1, ?, 2, 0, 0, 0)",
                         {recibo, idRui}));
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(recibo);
  w->MudaEcra();
  QTest::mouseClick(c<QPushButton>(*w, "btUser"), Qt::LeftButton);
  auto *utilizadores = c<LayoutGrid>(*w, "GridUser");
  GrelhaLinhas *g = nullptr;
  for (GrelhaLinhas *x : w->findChildren<GrelhaLinhas *>())
    if (x->Grelha() == utilizadores)
      g = x;
  ASSERT_NE(g, nullptr);
  int rui = -1;
  for (int i = 0; i < g->Quantas(); ++i)
    if (g->Linha(i).texto("Codigo") == "RUI")
      rui = i;
  ASSERT_GE(rui, 0);
  EXPECT_FALSE(g->Linha(rui).valor("Ler").toBool()) << "2 is not granted";
  ASSERT_TRUE(g->Aceita(rui, "Editar", true));
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(w->Modo(), 3);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicPermi WHERE RefPermi = 0 AND IdRefPermi = ? AND TipoPermi = 1 AND IdUG = ? "
                  "AND ReadPermi = 2 AND WritePermi = 1",
                  {recibo, idRui}),
            1);
}

// The panel's grids show the rights that govern the document: in mode 1 its
// folder's, following a folder chosen by hand but not a classification; in
// mode 3 its own, open to edits only for a user who may change documents.
TEST_P(ArquivadorJanela, ThePermissionGridsFollowTheGoverningChoiceAndTheRightToChangeDocuments) {
  ScriptedDialogs dialogos;
  const qint32 idRui = conn->scalar("SELECT IdUsr FROM Users WHERE CodUsr = 'RUI'").toInt();
  ASSERT_TRUE(conn->exec("INSERT INTO PlicPasta (CodPasta, DescPasta, PermiPasta) VALUES ('R', 'Recibos', 0)"));
  const qint32 recibos = conn->scalar("SELECT MAX(IdPasta) FROM PlicPasta").toInt();
  ASSERT_TRUE(conn->exec("INSERT INTO PlicClass (CodClass, DescClass, PermiClass) VALUES ('S', 'Salários', 0)"));
  const qint32 salarios = conn->scalar("SELECT MAX(IdClass) FROM PlicClass").toInt();
  // RUI reads the receipts' folder and writes in the salaries' classification.
  ASSERT_TRUE(
      conn->exec("INSERT INTO PlicPermi (RefPermi, IdRefPermi, TipoPermi, IdUG, ReadPermi) VALUES (2, ?, 1, ?, 1)",
                 {recibos, idRui}));
  ASSERT_TRUE(
      conn->exec("INSERT INTO PlicPermi (RefPermi, IdRefPermi, TipoPermi, IdUG, WritePermi) VALUES (1, ?, 1, ?, 1)",
                 {salarios, idRui}));
  const auto grelha = [](RecordWindow &w) -> GrelhaLinhas * {
    for (GrelhaLinhas *x : w.findChildren<GrelhaLinhas *>())
      if (x->Grelha() && x->Grelha()->objectName() == QLatin1String("GridUser"))
        return x;
    return nullptr;
  };
  const auto deRui = [](GrelhaLinhas &g, const char *coluna) {
    for (int i = 0; i < g.Quantas(); ++i)
      if (g.Linha(i).texto("Codigo") == "RUI")
        return g.Linha(i).valor(QString::fromLatin1(coluna)).toBool();
    ADD_FAILURE() << "RUI is not in the grid";
    return false;
  };
  const auto escolhe = [](QComboBox *combo, const QVariant &id) {
    const int i = combo->findData(id);
    ASSERT_GE(i, 0);
    combo->setCurrentIndex(i);
    emit combo->activated(i);
  };
  {
    RecordWindow *w = abre(true);
    ASSERT_TRUE(w && w->Ligacao());
    escolheLinha(contrato);
    w->MudaEcra();
    auto *botaoPainel = c<QPushButton>(*w, "btUser");
    auto *abas = c<QTabWidget>(*w, "tabPermi");
    QTest::mouseClick(botaoPainel, Qt::LeftButton);
    EXPECT_TRUE(abas->isVisible());
    GrelhaLinhas *g = grelha(*w);
    ASSERT_NE(g, nullptr);
    // Both grids: the holder's code, then each right under its initial.
    for (const char *nome : {"GridGrupo", "GridUser"}) {
      auto *lg = c<LayoutGrid>(*w, nome);
      ASSERT_NE(lg, nullptr) << nome;
      EXPECT_EQ(lg->column(QStringLiteral("Codigo")).width, 1200) << nome;
      for (const char *k : {"Ler", "Editar", "Fechar", "Anexar"}) {
        const GridColumn col = lg->column(QString::fromLatin1(k));
        EXPECT_EQ(col.caption, QString(QLatin1Char(k[0]))) << nome << k;
        EXPECT_EQ(col.width, 300) << nome << k;
      }
    }
    ASSERT_EQ(c<QComboBox>(*w, "EcrList_1")->currentIndex(), 1);
    EXPECT_FALSE(deRui(*g, "Ler"));
    escolhe(c<QComboBox>(*w, "EcrCombo_1"), recibos);
    EXPECT_TRUE(deRui(*g, "Ler")) << "the chosen folder's rights";
    EXPECT_TRUE(w->DadosAlterados());
    escolhe(c<QComboBox>(*w, "EcrCombo_3"), salarios);
    EXPECT_TRUE(deRui(*g, "Ler")) << "a classification does not govern a mode-1 document";
    EXPECT_FALSE(deRui(*g, "Editar"));
    // A folder's rights are not edited on the card, but read: the grid scrolls and moves.
    EXPECT_TRUE(g->Grelha()->isEnabled());
    EXPECT_TRUE(g->Grelha()->tableView()->verticalScrollBar()->isEnabled());
    EXPECT_FALSE(g->Editavel(0, "Ler"));
    const bool antes = g->Linha(0).valor("Ler").toBool();
    const QModelIndex caixa = g->Grelha()->tableView()->model()->index(0, g->Grelha()->dataModel()->columnIndex("Ler"));
    QTest::mouseClick(g->Grelha()->tableView()->viewport(), Qt::LeftButton, {},
                      g->Grelha()->tableView()->visualRect(caixa).center());
    EXPECT_EQ(g->Linha(0).valor("Ler").toBool(), antes) << "a click changes nothing";
    // The second click closes the panel again.
    QTest::mouseClick(botaoPainel, Qt::LeftButton);
    EXPECT_FALSE(abas->isVisible());
  }
  // The receipt has rights of its own: a manager without the option to change documents only sees them.
  for (const bool muda : {false, true}) {
    SCOPED_TRACE(muda ? "may change documents" : "may not change documents");
    if (janela)
      delete janela.data();
    RecordWindow *w = abre(true, [muda](int n) { return n != 35 || muda; });
    ASSERT_TRUE(w && w->Ligacao());
    escolheLinha(recibo);
    w->MudaEcra();
    ASSERT_EQ(c<QComboBox>(*w, "EcrList_1")->currentIndex(), 3);
    GrelhaLinhas *g = grelha(*w);
    ASSERT_NE(g, nullptr);
    ASSERT_GT(g->Quantas(), 0);
    EXPECT_TRUE(g->Grelha()->isEnabled());
    EXPECT_EQ(g->Editavel(0, "Ler"), muda);
  }
  // A new document personalised by default: its grants are the creator's to give, without the option to change.
  {
    clsPlicCfgBase cfg;
    cfg.setAdoConnection(sessao.LigacaoAno);
    cfg.setTPlic(&ClsPlicTabelas::global());
    cfg.LoadConfig();
    cfg.Autorizacao = 3;
    cfg.SaveConfig();
  }
  delete janela.data();
  RecordWindow *w = abre(true, [](int n) { return n == 34; });
  ASSERT_TRUE(w && w->Ligacao());
  w->NovoRegisto();
  ASSERT_TRUE(w->EmInsercao());
  QTest::keyClicks(c<QLineEdit>(*w, "EcrTxt_0"), "Novo");
  ASSERT_EQ(w->Modo(), 1);
  EXPECT_EQ(c<QComboBox>(*w, "EcrList_1")->currentIndex(), 3);
  GrelhaLinhas *g = grelha(*w);
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->Editavel(0, "Ler"));
}

// "Editar" writes the contents to a work file of the window's own folder,
// writable; the save takes the file back only when it changed and the clerk
// says so; the window's files go when it closes.
// The card's document opens in one work file: read only when viewed, the
// clerk's own once edited, and then opened again as the clerk left it (for
// viewing, editing or printing) until the save stores it; a file the clerk
// loaded is itself what opens.
TEST_P(ArquivadorJanela, TheCardsWorkFileKeepsWhatTheClerkLoadedOrEdited) {
  ScriptedDialogs dialogos;
  struct Aberto {
    QString verbo, ficheiro;
    bool soLeitura = false;
    QByteArray dados;
  };
  QVector<Aberto> abertos;
  frmArquivador::AmbienteFicheiros() = [&abertos](const QString &verbo, const QString &ficheiro) {
    QFile f(ficheiro);
    Aberto a{verbo, ficheiro, !(QFileInfo(ficheiro).permissions() & QFile::WriteOwner), {}};
    if (f.open(QIODevice::ReadOnly))
      a.dados = f.readAll();
    abertos << a;
    return 42;
  };
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  const auto clica = [&](const char *botao) {
    const int antes = int(abertos.size());
    c<QPushButton>(*w, botao)->click();
    EXPECT_EQ(abertos.size(), antes + 1) << botao;
    return abertos.isEmpty() ? Aberto{} : abertos.last();
  };
  const auto guardado = [&] {
    QByteArray lido;
    EXPECT_TRUE(edit.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivo, contrato, lido, false, false));
    return lido;
  };
  const Aberto visto = clica("btFile_1");
  EXPECT_EQ(QFileInfo(visto.ficheiro).fileName(), QStringLiteral("DOC_TMP_%1.txt").arg(contrato));
  EXPECT_FALSE(visto.ficheiro.startsWith(tmp.path()));
  EXPECT_TRUE(visto.soLeitura);
  EXPECT_EQ(visto.dados, "contrato");
  EXPECT_FALSE(w->DadosAlterados());
  const Aberto editado = clica("btFile_2");
  EXPECT_EQ(editado.ficheiro, visto.ficheiro);
  EXPECT_FALSE(editado.soLeitura);
  EXPECT_EQ(editado.dados, "contrato");
  EXPECT_TRUE(w->DadosAlterados());
  {
    QFile f(editado.ficheiro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("contrato revisto");
  }
  for (const char *botao : {"btFile_2", "btFile_1", "btFile_12"}) {
    const Aberto a = clica(botao);
    EXPECT_EQ(a.ficheiro, editado.ficheiro) << botao;
    EXPECT_EQ(a.dados, "contrato revisto") << botao;
    EXPECT_EQ(a.verbo, QString::fromLatin1(botao) == "btFile_12" ? "Print" : "Open") << botao;
  }
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(w->Modo(), 3);
  EXPECT_EQ(guardado(), "contrato revisto");
  EXPECT_TRUE(dialogos.shown().isEmpty());

  // A file of the clerk's loaded into the card.
  const QString proprio = tmp.filePath("acordo.txt");
  {
    QFile f(proprio);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("acordo novo");
  }
  CV2004CommonDlg::definirDialogoFicheiro([proprio](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = proprio;
    return true;
  });
  QTimer::singleShot(0, [&] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(c<QPushButton>(*d, "btFile_0"), Qt::LeftButton);
    QTest::mouseClick(c<QPushButton>(*d, "botao_0"), Qt::LeftButton);
  });
  c<QPushButton>(*w, "btFile_0")->click();
  EXPECT_FALSE(c<QPushButton>(*w, "btFile_1")->isEnabled());
  const Aberto carregado = clica("btFile_2");
  EXPECT_EQ(carregado.ficheiro, proprio);
  EXPECT_EQ(carregado.dados, "acordo novo");
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(w->Modo(), 3);
  EXPECT_EQ(guardado(), "acordo novo");

  const QString pasta = QFileInfo(visto.ficheiro).absolutePath();
  delete janela.data();
  frmArquivador::AmbienteFicheiros() = nullptr;
  EXPECT_FALSE(QFileInfo::exists(visto.ficheiro));
  EXPECT_FALSE(QFileInfo::exists(pasta));
}

// Opened to file a new document: the card comes blank with the opener's folder and description, marked changed.
TEST_P(ArquivadorJanela, AnOpeningThatAsksForANewDocumentGivesABlankCardWithTheProposal) {
  ScriptedDialogs dialogos;
  Arquivador::Abertura a;
  a.usoAtalho = true;
  a.bdAtalho = master;
  a.appAtalho = 3;
  a.tabAtalho = 1;
  a.donoId = 1;
  a.gestorPlic = true;
  a.opcaoPlic = [](int) { return true; };
  a.openAuto = true;
  a.pastaId = pasta;
  a.descPlic = QStringLiteral("Declaração de IRS");
  janela = frmArquivador::Abre(a);
  ASSERT_TRUE(janela);
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela->EmInsercao(); }, 3000));
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(c<QLineEdit>(*janela, "EcrTxt_0")->text(), "Declaração de IRS");
  EXPECT_EQ(c<QComboBox>(*janela, "EcrCombo_1")->currentText().contains("Contratos"), true);
  EXPECT_EQ(c<QLineEdit>(*janela, "EcrTxt_6")->text(), arquivo);
  // Registered on the working date, not the system's, by the user at work.
  EXPECT_EQ(c<QLabel>(*janela, "VerReg_0")->text(),
            QLocale::system().toString(QDate(2026, 12, 15), QLocale::ShortFormat));
  EXPECT_EQ(c<QLabel>(*janela, "VerReg_2")->text(), "ANA");
  EXPECT_TRUE(janela->DadosAlterados());
  // Saved, it is linked to the host record through the host's shortcut.
  QTest::mouseClick(janela->Botao(0), Qt::LeftButton);
  ASSERT_EQ(janela->Modo(), 3);
  const qint32 id = janela->IdRegisto().toInt();
  EXPECT_EQ(janela->Codigo()->text(), QString::number(id));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 1 AND IdAtalho = ?", {id, atalho}), 1);
}

// Opened to file a new document with no folder or separator proposed: the three pick lists come empty, the
// save stores none of them, and a stored document without a folder shows none either.
TEST_P(ArquivadorJanela, WithoutAProposalThePickListsStayEmptyAndTheSaveStoresNoFolderSeparatorOrClassification) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec("INSERT INTO PlicSP (CodSP, DescSP) VALUES ('A', 'Anexos')"));
  ASSERT_TRUE(conn->exec("INSERT INTO PlicClass (CodClass, DescClass) VALUES ('P', 'Pessoal')"));
  Arquivador::Abertura a;
  a.usoAtalho = true;
  a.bdAtalho = master;
  a.appAtalho = 3;
  a.tabAtalho = 1;
  a.donoId = 1;
  a.gestorPlic = true;
  a.opcaoPlic = [](int) { return true; };
  a.openAuto = true;
  a.descPlic = QStringLiteral("Declaração de IRS");
  janela = frmArquivador::Abre(a);
  ASSERT_TRUE(janela);
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela->EmInsercao(); }, 3000));
  for (const char *lista : {"EcrCombo_1", "EcrCombo_2", "EcrCombo_3"}) {
    SCOPED_TRACE(lista);
    EXPECT_GT(c<QComboBox>(*janela, lista)->count(), 0);
    EXPECT_EQ(c<QComboBox>(*janela, lista)->currentIndex(), -1);
  }
  QTest::mouseClick(janela->Botao(0), Qt::LeftButton);
  ASSERT_EQ(janela->Modo(), 3);
  const qint32 id = janela->IdRegisto().toInt();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ? AND COALESCE(IdPasta, 0) = 0 AND COALESCE(IdSP, 0) = 0 "
                  "AND COALESCE(IdClass, 0) = 0",
                  {id}),
            1);
  // A stored document filed in no folder: its card shows none, and the folder of another stays its own.
  janela->MudaEcra();
  escolheLinha(recibo);
  janela->MudaEcra();
  ASSERT_EQ(janela->IdRegisto().toInt(), recibo);
  EXPECT_EQ(c<QComboBox>(*janela, "EcrCombo_1")->currentIndex(), -1);
  EXPECT_EQ(c<QComboBox>(*janela, "EcrCombo_3")->currentIndex(), -1);
}

// A window opened on no record has no host title frame.
TEST_P(ArquivadorJanela, AWindowOpenedOnNoRecordShowsNoHostTitle) {
  Arquivador::Abertura a;
  a.gestorPlic = true;
  a.opcaoPlic = [](int) { return true; };
  a.utilizador = QStringLiteral("ANA");
  janela = frmArquivador::Abre(a);
  ASSERT_TRUE(janela);
  QTest::qWait(30);
  EXPECT_FALSE(c<QFrame>(*janela, "frTitulo")->isVisible());
  EXPECT_TRUE(c<QLabel>(*janela, "LblTitulo_0")->text().startsWith("Documentos de "))
      << c<QLabel>(*janela, "LblTitulo_0")->text().toStdString();
}

// "Visualizar Documento" of the list's group shows the current row's stored
// document read only, in a work file of the window's own.
TEST_P(ArquivadorJanela, TheListsViewShowsTheCurrentRowsDocumentReadOnly) {
  ScriptedDialogs dialogos;
  QStringList abertos;
  QByteArray lido;
  bool soLeitura = false;
  frmArquivador::AmbienteFicheiros() = [&](const QString &verbo, const QString &ficheiro) {
    EXPECT_EQ(verbo, "Open");
    abertos << ficheiro;
    QFile f(ficheiro);
    if (f.open(QIODevice::ReadOnly))
      lido = f.readAll();
    soLeitura = !(QFileInfo(ficheiro).permissions() & QFileDevice::WriteOwner);
    return 42;
  };
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(recibo);
  auto *item =
      w->Barra()->findChild<QWidget *>(ButtonBar::itemButtonName(QStringLiteral("LISTA"), QStringLiteral("VERDOC")));
  ASSERT_NE(item, nullptr);
  w->Barra()->setCurrentGroup(QStringLiteral("LISTA"));
  QTest::mouseClick(item, Qt::LeftButton);
  frmArquivador::AmbienteFicheiros() = nullptr;
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_EQ(QFileInfo(abertos[0]).fileName(), QStringLiteral("TMP_DOC_%1.txt").arg(recibo));
  EXPECT_EQ(lido, "recibo");
  EXPECT_TRUE(soLeitura);
  EXPECT_FALSE(w->FichaVisivel());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The user's document options gate the card: without the change right (35)
// a document's card takes no edit and its save is refused by the store; without
// the delete right (36) the delete is refused before its question; without
// the create right (34) Novo stays off; a new card is never deleted. The
// manager holding every option does all of it.
TEST_P(ArquivadorJanela, TheUsersOptionsGateChangingDeletingAndCreatingDocuments) {
  ScriptedDialogs dialogos;
  const QString semPermissao = QStringLiteral("Não tem permissão para esta operação");
  ASSERT_NO_FATAL_FAILURE(leitorNemAlteraNemElimina(dialogos, semPermissao));
  ASSERT_NO_FATAL_FAILURE(alteraSemEliminar(dialogos, semPermissao));
  ASSERT_NO_FATAL_FAILURE(criaSemAlterar(dialogos));
  gestorCriaEElimina(dialogos);
}

// Opened on an employee, the shortcuts navigator shows by itself with the
// host's shortcut chosen; a new document needs that navigator and a
// shortcut, and has no number until its save gives it its id.
TEST_P(ArquivadorJanela, ANewDocumentOfTheHostIsLinkedThroughTheShortcutChosenInTheNavigator) {
  ScriptedDialogs dialogos;
  const qint32 outroAtalho = conn->insertReturningId("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, TabAtalho, "
                                                     "BDAtalho) VALUES ('Funcionários (RH)', 3, 1, ?)",
                                                     {master}, "IdAtalho")
                                 .toInt();
  // The opener names the second shortcut (it links none of the period's documents).
  atalhoAbertura = outroAtalho;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  auto *navegador = c<QTreeWidget>(*w, "Navegador");
  ASSERT_TRUE(QTest::qWaitFor([&] { return navegador->isVisible(); }, 2000));
  EXPECT_EQ(c<QLabel>(*w, "lblBtbar")->text(), "Pesquisa em Atalhos");
  ASSERT_NE(navegador->currentItem(), nullptr);
  EXPECT_EQ(navegador->currentItem()->text(0), "Funcionários (RH)");
  EXPECT_EQ(listados(), QSet<qint32>());
  QAction *novo = w->Tecla(QStringLiteral("NOVO"));
  ASSERT_TRUE(novo && novo->isEnabled());

  // Without the navigator: asked, and no new document whatever the answer.
  c<QPushButton>(*w, "btClose_0")->click();
  ASSERT_FALSE(navegador->isVisible());
  dialogos.answer(false, "Quer activar a lista de atalhos.");
  novo->trigger();
  EXPECT_FALSE(w->EmInsercao());
  EXPECT_FALSE(navegador->isVisible());
  dialogos.answer(true, "Quer activar a lista de atalhos.");
  novo->trigger();
  EXPECT_FALSE(w->EmInsercao());
  EXPECT_TRUE(navegador->isVisible());
  // Filled again, the first shortcut is chosen: only the first fill takes the opener's.
  ASSERT_NE(navegador->currentItem(), nullptr);
  EXPECT_EQ(navegador->currentItem()->text(0), "Funcionários(2)");
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo}));
  EXPECT_EQ(dialogos.pending(), 0);

  // The target's node chosen, not a shortcut: told, and no new document.
  QTreeWidgetItem *alvo = navegador->topLevelItem(0);
  ASSERT_NE(alvo, nullptr);
  ASSERT_EQ(alvo->childCount(), 2);
  navegador->setCurrentItem(alvo);
  emit navegador->itemClicked(alvo, 0);
  dialogos.acknowledge("Tem de seleccionar o atalho para o novo documento.");
  novo->trigger();
  EXPECT_FALSE(w->EmInsercao());
  EXPECT_EQ(dialogos.pending(), 0);

  // The second shortcut chosen: the new card has no number, and its save links it through that one.
  QTreeWidgetItem *segundo = nullptr;
  for (int i = 0; i < alvo->childCount(); ++i)
    if (alvo->child(i)->text(0).startsWith("Funcionários (RH)"))
      segundo = alvo->child(i);
  ASSERT_NE(segundo, nullptr);
  // Chosen over a card being consulted, it reads the list behind the card, which stays.
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_EQ(w->Modo(), 3);
  navegador->setCurrentItem(segundo);
  emit navegador->itemClicked(segundo, 0);
  EXPECT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->IdRegisto().toInt(), contrato);
  EXPECT_EQ(listados(), QSet<qint32>());
  w->MudaEcra();
  ASSERT_FALSE(w->FichaVisivel());
  novo->trigger();
  ASSERT_TRUE(w->EmInsercao());
  EXPECT_EQ(w->Codigo()->text(), "");
  auto *desc = c<QLineEdit>(*w, "EcrTxt_0");
  desc->setFocus();
  QTest::keyClicks(desc, "Atestado");
  EXPECT_TRUE(w->DadosAlterados());
  ASSERT_TRUE(w->GravarFicha());
  const qint32 id = w->IdRegisto().toInt();
  EXPECT_GT(id, 0);
  EXPECT_EQ(w->Codigo()->text(), QString::number(id));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ? AND CodPlic = ? AND DescPlic = 'Atestado'", {id, id}), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 1 AND IdAtalho = ?", {id, outroAtalho}),
            1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {id}), 1);
  EXPECT_EQ(dialogos.pending(), 0);

  // A new document reached by a code no document has while the target, not a shortcut, is chosen: its
  // save links it to the host record all the same, through the shortcut chosen (none: -1).
  ASSERT_EQ(w->Modo(), 3);
  ASSERT_TRUE(navegador->isEnabled());
  navegador->setCurrentItem(alvo);
  emit navegador->itemClicked(alvo, 0);
  auto *codigo = w->Codigo();
  codigo->setFocus();
  codigo->selectAll();
  QTest::keyClicks(codigo, "9999");
  QTest::keyClick(codigo, Qt::Key_Tab);
  ASSERT_EQ(w->Modo(), 6);
  desc->setFocus();
  QTest::keyClicks(desc, "Sem atalho");
  ASSERT_TRUE(w->GravarFicha());
  const qint32 semAtalho = w->Codigo()->text().toInt();
  EXPECT_GT(semAtalho, id);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ? AND DescPlic = 'Sem atalho'", {semAtalho}), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdAtalho > 0", {semAtalho}), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 1 AND IdAtalho = -1", {semAtalho}), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(ArquivadorJanela);

} // namespace
