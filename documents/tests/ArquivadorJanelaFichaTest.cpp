// The archive window's card on both engines: its groups' items and the list's period, models as
// contents or attachments, versions, an edited attachment, the attachments' notes and remove marks,
// the links tab, the card filled,
// searched and walked as the clerk types, and the period the list starts with.
#include "ArquivadorJanela.h"

#include "core/RotinasMensagem.h"
#include "forms/RegistoJanelas.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/IconesTeclas.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWidgetAction>
#include <gtest/gtest.h>

using namespace arquivadorjanela;

namespace {

// The maker's caption, over the notices of the versions and attachments.
const QString kCorvalume = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

// The chosen list's headers take an active title's colours, the other list's a button's.
void cabecalhosSeguemAEscolha(RecordWindow &w, QRadioButton *versoes, QRadioButton *anexos) {
  const QPalette app = QApplication::palette();
  for (QRadioButton *o : {versoes, anexos, versoes}) {
    o->setChecked(true);
    const bool v = o == versoes;
    SCOPED_TRACE(v ? "versions chosen" : "attachments chosen");
    const auto cabecalho = [&](const char *nome) { return c<LayoutGrid>(w, nome)->tableView()->header()->palette(); };
    const QPalette escolhida = cabecalho(v ? "GridLista_0" : "GridLista_1");
    const QPalette outra = cabecalho(v ? "GridLista_1" : "GridLista_0");
    EXPECT_EQ(escolhida.color(QPalette::Button), app.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(escolhida.color(QPalette::ButtonText), app.color(QPalette::Active, QPalette::HighlightedText));
    EXPECT_EQ(outra.color(QPalette::Button), app.color(QPalette::Button));
    EXPECT_EQ(outra.color(QPalette::ButtonText), app.color(QPalette::ButtonText));
  }
}

// The card group's items open their tabs (only for a stored document), and
// "Alterar Período" of the list's group changes the list's period only when
// the dialog is confirmed with a first day not after the last.
TEST_P(ArquivadorJanela, TheCardGroupsItemsOpenTheirTabsAndThePeriodChangesOnlyWhenConfirmed) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  auto *navegador = c<QTreeWidget>(*w, "Navegador");
  ASSERT_TRUE(QTest::qWaitFor([&] { return navegador->isVisible(); }, 2000));
  c<QPushButton>(*w, "btClose_0")->click();
  ButtonBar *barra = w->Barra();
  ASSERT_NE(barra, nullptr);
  const auto item = [&](const QString &grupo, const char *chave) {
    auto *b = barra->findChild<QWidget *>(ButtonBar::itemButtonName(grupo, QString::fromLatin1(chave)));
    EXPECT_NE(b, nullptr) << chave;
    return b;
  };
  const auto carrega = [&](const QString &grupo, const char *chave) {
    QTest::mouseClick(barra->findChild<QWidget *>(ButtonBar::groupButtonName(grupo)), Qt::LeftButton);
    if (QWidget *b = item(grupo, chave))
      QTest::mouseClick(b, Qt::LeftButton);
  };
  const QString ficha = w->Config().grupoFicha, lista = w->Config().grupoLista;
  EXPECT_EQ(barra->findChild<QWidget *>(ButtonBar::itemButtonName(ficha, QStringLiteral("OUTROS"))), nullptr);
  EXPECT_EQ(barra->findChild<QWidget *>(ButtonBar::itemButtonName(ficha, QStringLiteral("ANEXO"))), nullptr);

  // The period: cancelled, inverted (refused, the dialog stays), then confirmed;
  // from the list group's item, and from the toolbar's key.
  struct Caso {
    QDate de, ate;
    bool confirma;
    QSet<qint32> listados;
    bool tecla = false;
  } casos[] = {
      {QDate(2026, 12, 5), QDate(2026, 12, 15), false, {contrato, recibo}},
      {QDate(2026, 12, 5), QDate(2026, 12, 15), true, {}},
      {QDate(2026, 11, 1), QDate(2026, 12, 1), true, {contrato, recibo}},
      {QDate(2026, 12, 2), QDate(2026, 12, 31), true, {}, true},
      {QDate(2026, 12, 1), QDate(2026, 12, 1), true, {contrato, recibo}, true},
  };
  for (const Caso &k : casos) {
    QTimer::singleShot(0, [&] {
      QWidget *d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle(), "Alteração de Datas ");
      EXPECT_EQ(aspecto::verifica(d, "frm07MudaData"), QStringList());
      auto *de = c<QDateEdit>(*d, "DataInferior");
      auto *ate = c<QDateEdit>(*d, "DataSuperior");
      // A first day after the last is refused and the dialog stays.
      de->setDate(k.ate.addDays(1));
      ate->setDate(k.ate);
      dialogos.acknowledge("Período Inválido.");
      QTest::mouseClick(c<QPushButton>(*d, "botao_0"), Qt::LeftButton);
      EXPECT_TRUE(d->isVisible());
      de->setDate(k.de);
      QTest::mouseClick(c<QPushButton>(*d, k.confirma ? "botao_0" : "botao_1"), Qt::LeftButton);
    });
    if (k.tecla) {
      QAction *data = w->Tecla(QStringLiteral("DATA"));
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(data->toolTip(), "Alterar Período de dados");
      ASSERT_TRUE(data->isEnabled() && data->isVisible());
      data->trigger();
    } else {
      carrega(lista, "DATA");
    }
    EXPECT_EQ(listados(), k.listados);
    EXPECT_EQ(dialogos.pending(), 0);
  }

  // The toolbar's group keys close and open the list's group rows.
  LayoutGrid *g = w->Grelha();
  g->addGroup(QStringLiteral("TipoPlic"));
  g->expandAll();
  QTreeView *vista = g->tableView();
  ASSERT_GT(vista->model()->rowCount(), 0);
  const QModelIndex grupo = vista->model()->index(0, 0);
  ASSERT_TRUE(vista->model()->hasChildren(grupo));
  for (const auto &[chave, aberto] : {std::pair{"GCLOSE", false}, std::pair{"GOPEN", true}}) {
    QAction *a = w->Tecla(QString::fromLatin1(chave));
    ASSERT_NE(a, nullptr) << chave;
    a->trigger();
    EXPECT_EQ(vista->isExpanded(vista->model()->index(0, 0)), aberto) << chave;
  }
  g->clearGroups();

  // The card of the contract: each item its tab, the list of the versions' tab chosen first.
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_TRUE(w->FichaVisivel());
  auto *pastas = c<QTabWidget>(*w, "EcrTab");
  auto *versoes = c<QRadioButton>(*w, "OptLista_0");
  auto *anexos = c<QRadioButton>(*w, "OptLista_1");
  carrega(ficha, "DOCANEXO");
  EXPECT_EQ(pastas->currentIndex(), 1);
  EXPECT_TRUE(anexos->isChecked());
  carrega(ficha, "GERAL");
  EXPECT_EQ(pastas->currentIndex(), 0);
  carrega(ficha, "DOCVERSAO");
  EXPECT_EQ(pastas->currentIndex(), 1);
  EXPECT_TRUE(versoes->isChecked());
  carrega(ficha, "DOCATALHO");
  EXPECT_EQ(pastas->currentIndex(), 2);
  cabecalhosSeguemAEscolha(*w, versoes, anexos);
  // A new card: the items do nothing.
  w->NovoRegisto();
  ASSERT_TRUE(w->EmInsercao());
  const int antes = pastas->currentIndex();
  carrega(ficha, antes == 0 ? "DOCATALHO" : "GERAL");
  EXPECT_EQ(pastas->currentIndex(), antes);
}

// A model loaded as the document's contents is written to the new card's
// DOC_NEW_ work file and opened; as an attachment, to an ANX_NEW_ file named
// by the time of day. A model gone or without contents is told and nothing
// changes. A new attachment is not exported.
// The toolbar's keys in their order, the grid tools under "Configurar Lista" with
// their menu, and the list's group with the period first.
TEST_P(ArquivadorJanela, TheToolbarHoldsItsKeysInOrderAndTheGridToolsUnderConfigurarLista) {
  RecordWindow *w = abre(false);
  ASSERT_TRUE(w && w->BarraTeclas());
  QStringList teclas;
  for (const QAction *a : w->BarraTeclas()->actions())
    teclas << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
  const QStringList esperadas = QStringList{
      "GRAVAR", "ANULAR",  "NOVO",     "ELIMINAR", "FICHA",      "LISTAR", "-",       "DATA",     "REFRESCAR", "GOPEN",
      "GCLOSE", "-",       "PROCURAR", "FILTRAR",  "OPGRELHA",   "-",      "PREVIEW", "IMPRIMIR", "COMBO",     "LAYOUT",
      "-",      "MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM", "-",      "HELP",    "SAIR"};
  EXPECT_EQ(teclas, esperadas);
  // Each key the image list has a picture for shows that picture, the period's own key too (the grid tools'
  // key, a button with its menu, keeps none).
  int comImagem = 0;
  for (const QAction *a : w->BarraTeclas()->actions())
    if (!a->isSeparator() && !qobject_cast<const QWidgetAction *>(a) &&
        IconesTeclas::Chaves().contains(a->objectName())) {
      ++comImagem;
      EXPECT_EQ(a->icon().cacheKey(), IconesTeclas::Icone(a->objectName()).cacheKey()) << a->objectName().toStdString();
    }
  EXPECT_TRUE(IconesTeclas::Chaves().contains(QStringLiteral("DATA")));
  EXPECT_GE(comImagem, 15);
  auto *grelha = w->BarraTeclas()->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  ASSERT_TRUE(grelha && grelha->menu());
  EXPECT_EQ(grelha->toolTip(), QStringLiteral("Configurar Lista"));
  QStringList menu;
  for (const QAction *a : grelha->menu()->actions())
    menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(menu, (QStringList{"Configurar Lista de dados", "Caixa de Grupos (Sim/Não)", "Grupos", "-", "Abrir Grupos",
                               "Fechar Grupos", "-", "Ordenar Lista de dados"}));
  QStringList itens;
  for (const ButtonBarGroup &g : w->Barra()->groups())
    if (g.key == w->Config().grupoLista)
      for (const ButtonBarItem &i : g.items)
        itens << i.key + QLatin1Char('=') + i.caption;
  EXPECT_EQ(itens, (QStringList{"DATA=Alterar Período", "GRUPO=Grupos", "ABRIR=Abrir Grupos", "FECHAR=Fechar Grupos",
                                "VERDOC=Visualizar Documento"}));
}

TEST_P(ArquivadorJanela, ModelsBecomeTheCardsContentsOrAnAttachmentAndABadModelIsTold) {
  ScriptedDialogs dialogos;
  QStringList abertos;
  // Each model is opened under the hourglass of its load.
  QList<bool> ampulhetas;
  frmArquivador::AmbienteFicheiros() = [&abertos, &ampulhetas](const QString &, const QString &ficheiro) {
    abertos << ficheiro;
    ampulhetas << (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
    return 42;
  };
  const auto semAmbiente = qScopeGuard([] { frmArquivador::AmbienteFicheiros() = nullptr; });
  const qint32 bom = conn->insertReturningId("INSERT INTO PlicModelo (DescModelo, ObjModelo, TipoModelo) VALUES "
                                             "('Declaração', ?, ' docx ')",
                                             {QByteArray("modelo de declaracao")}, "IdModelo")
                         .toInt();
  const qint32 vazio = conn->insertReturningId("INSERT INTO PlicModelo (DescModelo, TipoModelo) VALUES ('Vazio', "
                                               "'docx')",
                                               {}, "IdModelo")
                           .toInt();
  const qint32 apagado = conn->insertReturningId("INSERT INTO PlicModelo (DescModelo, ObjModelo, TipoModelo) VALUES "
                                                 "('Apagado', ?, 'txt')",
                                                 {QByteArray("x")}, "IdModelo")
                             .toInt();
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  // Chooses model `id` in the load dialog that `botao` opens; `antes` runs once the list is read.
  const auto escolheModelo = [&](QPushButton *botao, qint32 id, std::function<void()> antes = {}) {
    QTimer::singleShot(0, [&, id, antes] {
      QWidget *d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      QTest::mouseClick(c<QPushButton>(*d, "btFile_1"), Qt::LeftButton);
      auto *modelos = c<QTableWidget>(*d, "GridEX1");
      for (int r = 0; r < modelos->rowCount(); ++r)
        if (modelos->item(r, 2) && modelos->item(r, 2)->text().toInt() == id)
          modelos->setCurrentCell(r, 0);
      if (antes)
        antes();
      QTest::mouseClick(c<QPushButton>(*d, "botao_0"), Qt::LeftButton);
    });
    botao->click();
  };
  w->NovoRegisto();
  ASSERT_TRUE(w->EmInsercao());
  // The blank card keeps to its first tab until the clerk's first edit: its description.
  EXPECT_FALSE(c<QPushButton>(*w, "btFile_0")->isEnabled());
  QTest::keyClicks(c<QLineEdit>(*w, "EcrTxt_0"), "Declaracao");
  ASSERT_EQ(w->Modo(), 1);
  // A version's or an attachment's e-mail and export only with a stored document on the card.
  const auto envioAnexos = [&] {
    return c<QPushButton>(*w, "btFile_9")->isEnabled() || c<QPushButton>(*w, "btFile_10")->isEnabled();
  };
  EXPECT_FALSE(envioAnexos());
  auto *carregar = c<QPushButton>(*w, "btFile_0");
  struct Caso {
    qint32 modelo;
    const char *aviso;
  } maus[] = {{vazio, "Modelo sem Documento Carregado"}, {apagado, "Modelo não encontrado na Base Dados"}};
  for (const Caso &k : maus) {
    dialogos.acknowledge(QString::fromUtf8(k.aviso));
    escolheModelo(carregar, k.modelo, [&, k] {
      if (k.modelo == apagado) {
        ASSERT_TRUE(conn->exec("DELETE FROM PlicModelo WHERE IdModelo = ?", {apagado}));
      }
    });
    EXPECT_EQ(dialogos.pending(), 0) << k.aviso;
    EXPECT_FALSE(c<QCheckBox>(*w, "VerFlag_2")->isChecked());
  }
  EXPECT_TRUE(abertos.isEmpty());
  escolheModelo(carregar, bom);
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_EQ(QFileInfo(abertos.first()).fileName(), "DOC_NEW_0.docx");
  QFile doc(abertos.first());
  ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
  EXPECT_EQ(doc.readAll(), "modelo de declaracao");
  EXPECT_EQ(c<QLineEdit>(*w, "VerTxt_1")->text(), "docx");
  EXPECT_TRUE(c<QCheckBox>(*w, "VerFlag_2")->isChecked());
  EXPECT_FALSE(envioAnexos()); // an edited model is not yet the stored document

  // On a stored document, the model as an attachment, opened for editing before the save.
  w->AnularAlteracoes();
  QTest::mouseClick(w->Botao(5), Qt::LeftButton);
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_EQ(w->IdRegisto().toInt(), contrato);
  EXPECT_TRUE(envioAnexos());
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(1);
  c<QRadioButton>(*w, "OptLista_1")->setChecked(true);
  escolheModelo(c<QPushButton>(*w, "btFile_6"), bom);
  ASSERT_EQ(abertos.size(), 2);
  const QString hora = testdb::relogio().agora().toString("HH_mm_ss");
  EXPECT_EQ(QFileInfo(abertos.last()).fileName(), QStringLiteral("ANX_NEW_%1_%2.docx").arg(contrato).arg(hora));
  EXPECT_EQ(ampulhetas, (QList<bool>{true, true}));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // Not exported before it is saved: the card's first change closed the way out.
  auto *grelha = c<LayoutGrid>(*w, "GridLista_1");
  ASSERT_NE(grelha, nullptr);
  grelha->setCurrentRow(0);
  EXPECT_FALSE(envioAnexos());
  ASSERT_TRUE(w->GravarFicha());
  EXPECT_EQ(contaArquivo("Anexo", contrato), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo WHERE IdPlic = ? AND TipoObjAnexo = 'docx'", {contrato}), 1);
}

// A version is refused to a user without the attach right, over unsaved
// changes and on a card without stored contents; otherwise it is made, and
// deleted once confirmed.
TEST_P(ArquivadorJanela, AVersionIsRefusedWithoutTheRightOverUnsavedChangesOrWithoutContents) {
  ScriptedDialogs dialogos;
  chaveCodigos = QStringLiteral("chavecodigos");
  const auto cifra = [](const QString &texto, const QString &chave) {
    Cls2001Criptar c;
    c.DoEncrypta(texto, chave);
    return c.Cripta();
  };
  // ANA no longer manages the archive; on the receipt (its own grants) she may change but not attach.
  ASSERT_TRUE(conn->exec("UPDATE Users SET NumUsr = ?, NivelUsr = ?, Permissoes = '' WHERE CodUsr = 'ANA'",
                         {cifra("ANA", chaveCodigos), cifra("000", "ANA")}));
  // ANA's own grants on a document: read and change.
  const auto concede = [&](qint32 id, int altera) {
    clsPlicPermiUsr p;
    p.setAdoCn(conn.get());
    p.setTPlic(&ClsPlicTabelas::global());
    p.setChaveCodigos(chaveCodigos);
    p.setUtilizador(QStringLiteral("ADMIN"));
    p.setRelogio(&testdb::relogio());
    ASSERT_TRUE(p.LoadPermisoes(clsPlicPermiUsr::RefDocumento, id)) << p.Mensagem.toStdString();
    for (auto &l : p.RSU)
      if (l.Codigo == QLatin1String("ANA"))
        l = {l.ID, l.Codigo, 1, altera, 0, 0};
    ASSERT_TRUE(p.EscreverPermissoes(clsPlicPermiUsr::RefDocumento, true, id)) << p.Mensagem.toStdString();
  };
  concede(recibo, 1);
  const qint32 aberto = documento("Declaração", 0, 0, 1, "declaracao");
  const qint32 vazio = conn->insertReturningId("INSERT INTO Plic (DescPlic, PermiPlic, IdPasta, DtPlic, TipoPlic, BD, "
                                               "FilePlic) VALUES ('Sem conteúdo', 0, 0, '2026-12-01', 'txt', ?, 0)",
                                               {arquivo}, "IdPlic")
                           .toInt();
  ASSERT_TRUE(conn->exec("UPDATE Plic SET CodPlic = IdPlic WHERE IdPlic = ?", {vazio}));
  ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, 1, ?)", {vazio, atalho}));
  // One she may only read, next to the one without contents in the list.
  const qint32 lido = documento("Só para ler", 3, 0, 1, "lido");
  concede(lido, 0);
  RecordWindow *w = abre(false);
  ASSERT_TRUE(w && w->Ligacao());
  ASSERT_TRUE(QTest::qWaitFor([&] { return c<QTreeWidget>(*w, "Navegador")->isVisible(); }, 2000));
  const auto abreFicha = [&](qint32 id) {
    if (w->FichaVisivel()) {
      w->AnularAlteracoes();
      QTest::mouseClick(w->Botao(5), Qt::LeftButton);
    }
    escolheLinha(id);
    w->MudaEcra();
    return w->FichaVisivel() && w->IdRegisto().toInt() == id;
  };
  auto *versao = c<QPushButton>(*w, "btFile_5");

  struct Caso {
    qint32 doc;
    bool altera;
    const char *aviso;
  } casos[] = {
      {recibo, false, "Não tem autorização para criar uma nova versão do documento."},
      {aberto, true, "Só pode criar nova versão depois de gravar o documento."},
      {vazio, false, "Só pode criar nova versão depois de indicar o documento."},
  };
  for (const Caso &k : casos) {
    ASSERT_TRUE(abreFicha(k.doc)) << k.aviso;
    if (k.altera) {
      auto *desc = c<QLineEdit>(*w, "EcrTxt_0");
      desc->setFocus();
      QTest::keyClicks(desc, " nova");
      ASSERT_TRUE(w->DadosAlterados());
    }
    // The routine refuses whatever the key's state (a card without contents has it off).
    versao->setEnabled(true);
    dialogos.acknowledge(QString::fromUtf8(k.aviso));
    versao->click();
    EXPECT_EQ(dialogos.pending(), 0) << k.aviso;
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {k.doc}), 0) << k.aviso;
  }
  // Without the attach right, a version cannot be deleted either.
  ASSERT_TRUE(abreFicha(recibo));
  EXPECT_FALSE(c<QPushButton>(*w, "btFile_11")->isEnabled());
  // Nor, without the close right, is the receipt closed or opened again.
  EXPECT_FALSE(c<QCheckBox>(*w, "EcrFlag_1")->isEnabled());

  // A saved card with contents: the version is made, then deleted once confirmed.
  ASSERT_TRUE(abreFicha(aberto));
  EXPECT_TRUE(c<QCheckBox>(*w, "EcrFlag_1")->isEnabled());
  ASSERT_TRUE(versao->isEnabled());
  QTimer::singleShot(0, [&] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    c<QLineEdit>(*d, "EcrTxt0")->setText("Antes de assinar");
    QTest::mouseClick(c<QPushButton>(*d, "botao0"), Qt::LeftButton);
  });
  versao->click();
  ASSERT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {aberto}), 1);
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(1);
  c<QRadioButton>(*w, "OptLista_0")->setChecked(true);
  auto *grelha = c<LayoutGrid>(*w, "GridLista_0");
  ASSERT_NE(grelha, nullptr);
  grelha->setCurrentRow(0);
  auto *eliminar = c<QPushButton>(*w, "btFile_11");
  ASSERT_TRUE(eliminar->isEnabled());
  dialogos.acknowledgeExactly("Confirma a eliminação desta versão do documento?", kCorvalume, 5);
  eliminar->click();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {aberto}), 1);
  dialogos.answer(true, "Confirma a eliminação desta versão do documento?");
  eliminar->click();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {aberto}), 0);

  // Walked on the card to a document she may only read and back, the fields lock and open again.
  ASSERT_TRUE(abreFicha(vazio));
  auto *desc = c<QLineEdit>(*w, "EcrTxt_0");
  EXPECT_FALSE(desc->isReadOnly());
  QTest::keyClick(desc, Qt::Key_PageDown);
  ASSERT_EQ(w->IdRegisto().toInt(), lido);
  EXPECT_TRUE(desc->isReadOnly());
  EXPECT_FALSE(c<QWidget>(*w, "EcrCombo_1")->isEnabled());
  QTest::keyClick(desc, Qt::Key_PageUp);
  ASSERT_EQ(w->IdRegisto().toInt(), vazio);
  EXPECT_FALSE(desc->isReadOnly());
  EXPECT_TRUE(c<QWidget>(*w, "EcrCombo_1")->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
}

// A stored attachment opened for editing is written to its work file once:
// opened again, for editing or for viewing, it shows the clerk's changes,
// which the save then stores. One marked for deletion opens no more, and an
// empty versions list says so in its own words.
TEST_P(ArquivadorJanela, AnEditedAttachmentKeepsTheClerksChangesWhenOpenedAgain) {
  ScriptedDialogs dialogos;
  const qint32 anexo = conn->insertReturningId("INSERT INTO PlicAnexo (IdPlic, NomeAnexo, TipoObjAnexo, BD) VALUES "
                                               "(?, 'ficha', 'txt', ?)",
                                               {contrato, arquivo}, "IdAnexo")
                           .toInt();
  ASSERT_TRUE(edit.GravaConteudo(*conn, ClsPlicEditSys::TipoAnexo, arquivo, anexo, "anexo", false))
      << edit.Mensagem().toStdString();
  QStringList abertos;
  QByteArray lido;
  frmArquivador::AmbienteFicheiros() = [&](const QString &, const QString &ficheiro) {
    abertos << ficheiro;
    QFile f(ficheiro);
    lido = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return 42;
  };
  const auto semAmbiente = qScopeGuard([] { frmArquivador::AmbienteFicheiros() = nullptr; });
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(1);
  c<QRadioButton>(*w, "OptLista_1")->setChecked(true);
  auto *grelha = c<LayoutGrid>(*w, "GridLista_1");
  ASSERT_NE(grelha, nullptr);
  ASSERT_EQ(grelha->rowCount(), 1);
  grelha->setCurrentRow(0);
  auto *editar = c<QPushButton>(*w, "btFile_8");
  auto *ver = c<QPushButton>(*w, "btFile_7");
  editar->click();
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_EQ(lido, "anexo");
  {
    QFile f(abertos.last());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("anexo corrigido");
  }
  // Opened again: the file being edited, as the clerk left it.
  struct Caso {
    QPushButton *botao;
    const char *nome;
  };
  for (const Caso &k : {Caso{editar, "Editar"}, Caso{ver, "Visualizar"}}) {
    k.botao->click();
    ASSERT_EQ(abertos.size(), 2) << k.nome;
    EXPECT_EQ(abertos.last(), abertos.first()) << k.nome;
    EXPECT_EQ(lido, "anexo corrigido") << k.nome;
    abertos.removeLast();
  }
  ASSERT_TRUE(w->GravarFicha());
  QByteArray guardado;
  ASSERT_TRUE(edit.GetDocumento(*conn, ClsPlicEditSys::TipoAnexo, arquivo, anexo, guardado, false, false));
  EXPECT_EQ(guardado, "anexo corrigido");

  // Marked for deletion: neither viewed nor edited.
  grelha->setCurrentRow(0);
  c<QPushButton>(*w, "btFile_11")->click();
  abertos.clear();
  for (QPushButton *b : {ver, c<QPushButton>(*w, "btFile_14")}) {
    dialogos.acknowledge("Anexo marcado para eliminação.");
    b->click();
    EXPECT_EQ(dialogos.pending(), 0) << b->objectName().toStdString();
  }
  EXPECT_TRUE(abertos.isEmpty());
  // The versions list, empty: its own notice.
  c<QRadioButton>(*w, "OptLista_0")->setChecked(true);
  ASSERT_EQ(c<LayoutGrid>(*w, "GridLista_0")->rowCount(), 0);
  dialogos.acknowledge("Não existe nenhuma versão seleccionada.");
  ver->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(abertos.isEmpty());
}

// The attachments' pending actions as the clerk works the list: the notes
// dialog on a double click (cancelled it changes nothing), the remove button
// marking and unmarking, and the save writing only what the marks leave.
TEST_P(ArquivadorJanela, TheAttachmentsNotesAndRemoveMarksDecideWhatTheSaveWrites) {
  ScriptedDialogs dialogos;
  const qint32 guardado = conn->insertReturningId("INSERT INTO PlicAnexo (IdPlic, ObsAnexo, NomeAnexo, TipoObjAnexo, "
                                                  "BD) VALUES (?, 'Original', 'ficha', 'txt', ?)",
                                                  {contrato, arquivo}, "IdAnexo")
                              .toInt();
  ASSERT_TRUE(edit.GravaConteudo(*conn, ClsPlicEditSys::TipoAnexo, arquivo, guardado, "anexo", false))
      << edit.Mensagem().toStdString();
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  const auto anexos = [&]() -> GrelhaLinhas * {
    for (GrelhaLinhas *x : w->findChildren<GrelhaLinhas *>())
      if (x->Grelha()->objectName() == QLatin1String("GridLista_1"))
        return x;
    return nullptr;
  };
  const auto mostra = [&](qint32 id) {
    if (w->FichaVisivel())
      w->MudaEcra();
    escolheLinha(id);
    w->MudaEcra();
    c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(1);
    c<QRadioButton>(*w, "OptLista_1")->setChecked(true);
  };
  auto *remove = c<QPushButton>(*w, "btFile_11");

  // A document without attachments: nothing to remove.
  mostra(recibo);
  ASSERT_EQ(anexos()->Quantas(), 0);
  dialogos.acknowledge("Não tem anexo selecionado para remover");
  remove->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(w->DadosAlterados());

  mostra(contrato);
  GrelhaLinhas *g = anexos();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->Quantas(), 1);
  // Double clicks row `linha` and answers the notes dialog.
  const auto notas = [&](int linha, bool confirma, const QString &texto) {
    QTimer::singleShot(0, [&, confirma, texto] {
      QWidget *d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle(), "Editar Notas");
      c<QLineEdit>(*d, "EcrTxt0")->setText(texto);
      c<QPushButton>(*d, confirma ? "botao0" : "botao1")->click();
    });
    QAbstractItemView *v = g->Grelha()->tableView();
    g->Grelha()->setCurrentRow(linha);
    QRect celula;
    for (int col = 0; col < v->model()->columnCount() && celula.isEmpty(); ++col)
      celula = v->visualRect(v->model()->index(linha, col));
    ASSERT_FALSE(celula.isEmpty());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, celula.center());
  };
  const auto accao = [&](int linha) { return g->Linha(linha).inteiro(QStringLiteral("Accao")); };
  notas(0, false, "Cancelado");
  EXPECT_EQ(accao(0), 0);
  EXPECT_EQ(g->Linha(0).texto(QStringLiteral("ObsAnexo")).trimmed(), "Original");
  EXPECT_FALSE(w->DadosAlterados());

  // A new attachment from a file, through the load dialog.
  const QString ficheiro = tmp.filePath("novo.txt");
  {
    QFile f(ficheiro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("novo");
  }
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = ficheiro;
    return true;
  });
  QTimer::singleShot(0, [&] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(c<QPushButton>(*d, "btFile_0"), Qt::LeftButton);
    QTest::mouseClick(c<QPushButton>(*d, "botao_0"), Qt::LeftButton);
  });
  c<QPushButton>(*w, "btFile_6")->click();
  ASSERT_EQ(g->Quantas(), 2);
  const int novo = g->Linha(0).inteiro(QStringLiteral("IdAnexo")) == -1 ? 0 : 1;
  const int velho = 1 - novo;
  ASSERT_EQ(accao(novo), 1);

  // Notes: a stored row becomes edited (3), a new one stays new (1), a marked one stays marked (2).
  notas(velho, true, "Revisto");
  EXPECT_EQ(accao(velho), 3);
  EXPECT_EQ(g->Linha(velho).texto(QStringLiteral("ObsAnexo")), "Revisto");
  notas(novo, true, "Do novo");
  EXPECT_EQ(accao(novo), 1);
  // Remove and take back: a stored row returns to 0 (its notes change is not saved), a new one to 1.
  struct Caso {
    int linha, marcada, desmarcada;
  };
  for (const Caso &k : {Caso{velho, 2, 0}, Caso{novo, 2, 1}}) {
    g->Grelha()->setCurrentRow(k.linha);
    remove->click();
    EXPECT_EQ(accao(k.linha), k.marcada) << k.linha;
    notas(k.linha, true, "Sobre a marca");
    EXPECT_EQ(accao(k.linha), k.marcada) << k.linha;
    g->Grelha()->setCurrentRow(k.linha);
    remove->click();
    EXPECT_EQ(accao(k.linha), k.desmarcada) << k.linha;
  }
  // The new one marked again: the save writes no row for it and leaves the stored one as it was.
  g->Grelha()->setCurrentRow(novo);
  remove->click();
  ASSERT_EQ(accao(novo), 2);
  ASSERT_TRUE(w->DadosAlterados());
  ASSERT_TRUE(w->GravarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo WHERE IdPlic = ?", {contrato}), 1);
  EXPECT_EQ(contaArquivo("Anexo", contrato), 1);
  EXPECT_EQ(conn->scalar("SELECT ObsAnexo FROM PlicAnexo WHERE IdAnexo = ?", {guardado}).toString().trimmed(),
            "Original");
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card as the clerk meets it: a stored mode that is no entry of its list
// is told and left unchosen, a stored -1 ticks its box; the code box is a
// search key (a code no document has keeps a blank card under it, a known one
// shows its document); a blank card keeps to its first tab until the first
// edit; Page Up walks the list from the card; Escape on the list closes.
TEST_P(ArquivadorJanela, TheCardIsFilledSearchedAndWalkedAsTheClerkTypes) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec("UPDATE Plic SET PermiPlic = 7, AlertaPlic = -1 WHERE IdPlic = ?", {recibo}));
  ASSERT_TRUE(conn->exec("INSERT INTO PlicSP (CodSP, DescSP) VALUES ('A', 'Anexos')"));
  // The folders with their codes, the separators without, as the archive's settings say.
  {
    clsPlicCfgBase cfg;
    cfg.setAdoConnection(sessao.LigacaoAno);
    cfg.setTPlic(&ClsPlicTabelas::global());
    cfg.LoadConfig();
    cfg.CodigoPastas = true;
    cfg.CodigoSeparadores = false;
    cfg.SaveConfig();
  }
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_GE(c<QComboBox>(*w, "EcrCombo_1")->findText("C - Contratos"), 0);
  EXPECT_GE(c<QComboBox>(*w, "EcrCombo_2")->findText("Anexos"), 0);
  EXPECT_LT(c<QComboBox>(*w, "EcrCombo_2")->findText("A - Anexos"), 0);
  escolheLinha(recibo);
  dialogos.acknowledgeExactly("Valor 7 no campo PermiPlic é inválido!", "Corvalume - Zeruvido de Informação Lda", 1);
  w->MudaEcra();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(c<QComboBox>(*w, "EcrList_1")->currentIndex(), -1);
  EXPECT_TRUE(c<QCheckBox>(*w, "EcrFlag_2")->isChecked());
  EXPECT_EQ(w->Modo(), 3);
  // The navigator, shown for the employee, serves a card only while it is consulted.
  auto *navegador = c<QTreeWidget>(*w, "Navegador");
  ASSERT_TRUE(QTest::qWaitFor([&] { return navegador->isVisible(); }, 2000));
  EXPECT_TRUE(navegador->isEnabled());
  QTest::keyClicks(c<QLineEdit>(*w, "EcrTxt_4"), "x");
  ASSERT_EQ(w->Modo(), 1);
  EXPECT_FALSE(navegador->isEnabled());
  dialogos.acknowledge("Valor 7 no campo PermiPlic");
  w->AnularAlteracoes();
  EXPECT_TRUE(navegador->isEnabled());
  // Page Up: the document before it in the list (sorted by code), shown on the card.
  QTest::keyClick(c<QLineEdit>(*w, "EcrTxt_0"), Qt::Key_PageUp);
  EXPECT_EQ(w->IdRegisto().toInt(), contrato);
  EXPECT_EQ(w->Modo(), 3);

  // A blank card: the first tab alone until its first edit.
  auto *pastas = w->Pastas();
  pastas->setCurrentIndex(1);
  w->NovoRegisto();
  ASSERT_EQ(w->Modo(), 4);
  EXPECT_FALSE(navegador->isEnabled());
  EXPECT_EQ(pastas->currentIndex(), 0);
  EXPECT_FALSE(pastas->isEnabled());
  EXPECT_TRUE(c<QComboBox>(*w, "EcrCombo_1")->isEnabled());
  QTest::keyClicks(c<QLineEdit>(*w, "EcrTxt_0"), "x");
  EXPECT_EQ(w->Modo(), 1);
  EXPECT_TRUE(pastas->isEnabled());
  w->AnularAlteracoes();

  // A code no document has: a blank card that keeps it; cancelled, the card is read again by it.
  auto *codigo = w->Codigo();
  // The code box takes ten characters at most.
  EXPECT_EQ(codigo->maxLength(), 10);
  codigo->setFocus();
  codigo->selectAll();
  QTest::keyClicks(codigo, "9999");
  EXPECT_EQ(w->Modo(), 5);
  QTest::keyClick(codigo, Qt::Key_Tab);
  EXPECT_EQ(w->Modo(), 6);
  EXPECT_EQ(codigo->text(), "9999");
  EXPECT_TRUE(w->EmInsercao());
  w->AnularAlteracoes();
  EXPECT_EQ(w->Modo(), 4);
  // A code a document has: that document, and the list's current row with it.
  codigo->setFocus();
  codigo->selectAll();
  QTest::keyClicks(codigo, QString::number(recibo));
  dialogos.acknowledge("Valor 7 no campo PermiPlic");
  QTest::keyClick(codigo, Qt::Key_Tab);
  EXPECT_EQ(w->Modo(), 3);
  EXPECT_EQ(w->IdRegisto().toInt(), recibo);
  EXPECT_EQ(w->ValorColunaLista(QStringLiteral("IdPlic")).toInt(), recibo);
  // The clerk goes on in the description.
  QTest::qWait(10);
  EXPECT_EQ(QApplication::focusWidget(), c<QLineEdit>(*w, "EcrTxt_0"));

  // Escape on the list closes the window.
  QTest::keyClicks(c<QLineEdit>(*w, "EcrTxt_4"), "x");
  ASSERT_FALSE(navegador->isEnabled());
  w->MudaEcra();
  ASSERT_FALSE(w->FichaVisivel());
  EXPECT_TRUE(navegador->isEnabled());
  // The card's edits still pending, closing asks first.
  dialogos.answer(true, "Confirma a saída");
  w->Grelha()->setFocus();
  QTest::keyClick(w->Grelha(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return janela.isNull(); }, 1000));
  EXPECT_EQ(dialogos.pending(), 0);
}

// A document that cannot be read by its code is told as the search's failure.
TEST_P(ArquivadorJanela, ACodeThatCannotBeLookedUpIsToldAsTheSearchsFailure) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_EQ(w->IdRegisto().toInt(), contrato);
  auto *codigo = w->Codigo();
  codigo->setFocus();
  codigo->selectAll();
  QTest::keyClicks(codigo, QString::number(recibo));
  ASSERT_TRUE(conn->exec("ALTER TABLE Plic RENAME TO PlicFora"));
  dialogos.answerError(false);
  QTest::keyClick(codigo, Qt::Key_Tab);
  ASSERT_TRUE(conn->exec("ALTER TABLE PlicFora RENAME TO Plic"));
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO"));
}

// A supervisor who unlocks the code cannot leave the code box on a code a
// document has, the card's own included, whether left as it was, typed again
// or another document's; a code no document has lets him go on.
TEST_P(ArquivadorJanela, AnUnlockedCodeIsRefusedOnEveryDocumentsCodeTheCardsOwnIncluded) {
  ScriptedDialogs dialogos;
  RegistoJanelas::defineVerificador([] {
    Direitos::Factos f;
    f.supervisor = true;
    return f;
  });
  struct Repoe {
    ~Repoe() { RegistoJanelas::defineVerificador({}); }
  } repoe;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_EQ(w->IdRegisto().toInt(), contrato);
  QTest::mouseClick(c<QLabel>(*w, "lblCodigo"), Qt::LeftButton);
  ASSERT_EQ(w->Modo(), 2);
  auto *codigo = w->Codigo();
  const QString proprio = codigo->text();
  ASSERT_FALSE(proprio.isEmpty());
  const struct {
    const char *caso;
    QString escrito; // empty: the code box is left as it was
    bool recusado;
  } casos[] = {
      {"its own code, untouched", QString(), true},
      {"another document's code", QString::number(recibo), true},
      {"its own code typed again", proprio, true},
      {"a code no document has", QStringLiteral("9999"), false},
  };
  for (const auto &k : casos) {
    codigo->setFocus();
    if (!k.escrito.isEmpty()) {
      codigo->selectAll();
      QTest::keyClicks(codigo, k.escrito);
    }
    const auto antes = dialogos.shown().size();
    if (k.recusado)
      dialogos.acknowledge("Novo código ja está afecto a outro registo.");
    QTest::keyClick(codigo, Qt::Key_Tab);
    QTest::qWait(10);
    EXPECT_EQ(dialogos.pending(), 0) << k.caso;
    EXPECT_EQ(dialogos.shown().size(), antes + (k.recusado ? 1 : 0)) << k.caso;
    EXPECT_EQ(QApplication::focusWidget() == codigo, k.recusado) << k.caso;
    EXPECT_EQ(w->Modo(), 2) << k.caso;
  }
}

// The list starts the configured number of days (120 by default) before the
// working date, that day included; an opening free of dates lists from 1900.
TEST_P(ArquivadorJanela, TheListsPeriodEndsOnTheWorkingDateAndStartsTheConfiguredDaysBefore) {
  ScriptedDialogs dialogos;
  const qint32 primeiroDia = documento("No primeiro dia", 0, 0, 1, "a");
  const qint32 vespera = documento("Na véspera", 0, 0, 1, "b");
  const qint32 antigo = documento("De 1950", 0, 0, 1, "c");
  const qint32 futuro = documento("Depois da data de trabalho", 0, 0, 1, "d");
  for (const auto &[id, dia] : {std::pair{primeiroDia, "2026-08-17"}, std::pair{vespera, "2026-08-16"},
                                std::pair{antigo, "1950-03-01"}, std::pair{futuro, "2026-12-16"}})
    ASSERT_TRUE(conn->exec("UPDATE Plic SET DtPlic = ? WHERE IdPlic = ?", {QString::fromLatin1(dia), id}));
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo, primeiroDia}));
  livreDatas = true;
  delete janela.data();
  w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo, primeiroDia, vespera, antigo}));
  EXPECT_TRUE(c<QLabel>(*w, "LblTitulo_0")->text().contains("Documentos de 01-01-1900 a 15-12-2026"));
}

// Every way off a changed document asks, each in its own kind under the
// window's title: the toolbar's "Lista", the list's group and closing OK or
// Cancel under a stop, the card's "L&ista" and F12 Sim or Não with "&Não"
// first; Cancel keeps the card as typed. ANULAR and GRAVAR leave the clerk
// in the description.
TEST_P(ArquivadorJanela, LeavingAChangedDocumentAsksInEachWaysKindAndTheDescriptionKeepsTheFocus) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  auto *navegador = c<QTreeWidget>(*w, "Navegador");
  ASSERT_TRUE(QTest::qWaitFor([&] { return navegador->isVisible(); }, 2000));
  c<QPushButton>(*w, "btClose_0")->click();
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_TRUE(w->FichaVisivel());
  auto *notas = c<QPlainTextEdit>(*w, "EcrTxt_2");
  auto *descricao = c<QLineEdit>(*w, "EcrTxt_0");
  notas->setFocus();
  QTest::keyClicks(notas, "Assinado");
  ASSERT_TRUE(w->DadosAlterados());
  const QString lista = RecordWindow::TextoAlteracaoLista();
  const struct {
    const char *como;
    std::function<void()> faz;
    QString texto;
    int tipo;
  } casos[] = {
      {"LISTAR", [&] { w->Tecla(QStringLiteral("LISTAR"))->trigger(); }, lista, CV2004RotinasBase::PerguntaOkCancelar},
      {"L&ista", [&] { QTest::mouseClick(w->Botao(5), Qt::LeftButton); }, lista, 5},
      {"Lista", [&] { emit w->Barra()->groupClicked(w->Config().grupoLista); }, lista,
       CV2004RotinasBase::PerguntaOkCancelar},
      {"F12", [&] { QTest::keyClick(notas, Qt::Key_F12); }, RecordWindow::TextoAlteracaoF12(), 5},
      {"fechar", [&] { w->close(); }, RecordWindow::TextoConfirmaSaida(), CV2004RotinasBase::PerguntaOkCancelar},
      // Another document chosen in the search box: Cancel keeps the card and empties the box.
      {"Pesquisa :",
       [&] {
         auto *pesquisa = c<QComboBox>(*w, "DataPesquisa");
         const int i = pesquisa->findText(QStringLiteral("Recibo de Dezembro"));
         ASSERT_GE(i, 0);
         pesquisa->setCurrentIndex(i);
         emit pesquisa->activated(i);
         EXPECT_EQ(pesquisa->currentText(), QString());
         EXPECT_EQ(w->IdRegisto().toInt(), contrato);
       },
       lista, CV2004RotinasBase::PerguntaOkCancelar},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.como);
    dialogos.clear();
    dialogos.answer(false);
    caso.faz();
    QApplication::processEvents();
    ASSERT_EQ(dialogos.messages().size(), 1);
    EXPECT_EQ(dialogos.messages().at(0).text, caso.texto);
    EXPECT_EQ(dialogos.messages().at(0).kind, caso.tipo);
    EXPECT_EQ(dialogos.messages().at(0).caption, w->Config().titulo);
    ASSERT_TRUE(janela);
    EXPECT_TRUE(w->FichaVisivel());
    EXPECT_EQ(notas->toPlainText(), QStringLiteral("Assinado"));
  }
  dialogos.clear();
  w->Tecla(QStringLiteral("ANULAR"))->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(w->DadosAlterados());
  EXPECT_EQ(w->focusWidget(), descricao) << "ANULAR";
  notas->setFocus();
  QTest::keyClicks(notas, "Assinado");
  w->Codigo()->setFocus();
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(w->Modo(), 3);
  EXPECT_EQ(conn->scalar("SELECT ObsPlic FROM Plic WHERE IdPlic = ?", {contrato}).toString(), "Assinado");
  EXPECT_EQ(w->focusWidget(), descricao) << "GRAVAR";
  EXPECT_EQ(dialogos.messages().size(), 0);
}

// Each activation of the archive window, the first included, makes the
// program's own help file the current one again.
TEST_P(ArquivadorJanela, EachActivationMakesTheProgramsHelpFileCurrent) {
  const QString antes = DialogService::currentHelpFile();
  const auto repoe = qScopeGuard([antes] { DialogService::setCurrentHelpFile(antes); });
  sessao.AjudaAplicacao = QStringLiteral("programa.chm");
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm")) << "opened";
  QWidget outra;
  outra.show();
  outra.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm")) << "activated again";
}

} // namespace
