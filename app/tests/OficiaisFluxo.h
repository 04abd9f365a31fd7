/*
 * Gives the window tests short ways to read one database value, read or select list rows, and
 * import a list from bytes held in the test. An import writes those bytes to a temporary file,
 * makes the file dialog answer with its path, then emits the side bar's click signal. The window
 * must already be open, since the list and import helpers work through tabela.
 */
#pragma once
// The official classification windows' shared fixture: a clerk holding their
// rights, the real main window, the side bar's import of an official list.
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include "tables/OficiaisSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/frmTab06CAE.h"
#include "tables/frmTab06NatJuridica.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <functional>

using namespace mainteste;

class OficiaisFluxo : public TabelaFluxo {
protected:
  void TearDown() override {
    // The answer installed by importa outlives the call, so it is cleared here to keep it from
    // reaching a later test.
    CV2004CommonDlg::definirDialogoFicheiro(nullptr);
    TabelaFluxo::TearDown();
  }

  QVariant valor(const QString &sql, const QVariantList &v = {}) { return ligacao->scalar(sql, v); }
  std::vector<std::string> lista(const char *coluna) { return TabelaFluxo::coluna(tabela->Grelha(), coluna); }
  void naLista(const char *coluna, const QString &codigo) {
    // There is no early exit: if a code repeats, the last matching row ends up current.
    for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
      if (tabela->Grelha()->text(i, QString::fromLatin1(coluna)) == codigo)
        tabela->Grelha()->setCurrentRow(i);
    ASSERT_EQ(tabela->ValorColunaLista(QString::fromLatin1(coluna)).trimmed(), codigo);
  }
  // The side bar's "Importar Lista Oficial" on the list, the file dialog answered with `dados` as a file.
  void importa(const QByteArray &dados) {
    const QString caminho = pasta.filePath(QStringLiteral("lista.csv"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
    // Closing flushes the bytes to disk before the import reads them.
    f.close();
    // The path is captured by value because the callback runs after this statement and may outlive
    // the function.
    CV2004CommonDlg::definirDialogoFicheiro([caminho](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = caminho;
      return true;
    });
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    const ButtonBarItem *item = tabela->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->caption, QStringLiteral("Importar Lista Oficial"));
    emit tabela->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
    QApplication::processEvents();
  }

  QTemporaryDir pasta;
};
