// The print models from the main window, as a supervisor opens them on both
// engines: "Registar &Modelos de Recibos" opens the register as a child of the
// main window, listing the models a new year database starts with, and
// "&Editor de Modelos Recibos" opens a new model editor for a short slip each
// time, several at once; a model laid out there and saved is imported into the
// register and kept.
#include "TabelaFluxo.h"

#include "core/DialogosFicheiro.h"
#include "models/FicheiroModelo.h"
#include "models/Frm2004EditPagina.h"
#include "models/JanelasModelos.h"
#include "payslips/ModelosRecibo.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QMdiArea>
#include <QTemporaryDir>

using namespace mainteste;

namespace {

class ModelosFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    ModelosRecibo::registerSchema();
    // The slip tables besides the register's: the editor lists the slip data's columns.
    if (!monta({"Modelos", "Recibos", "ResumoRecibo", "LinhasRecibos", "Funcionario", "CategoriaProf", "Periodo",
                "CodRemuneracoes"},
               "frm2004EditRegisto", JanelasModelos::Regista, {}))
      return;
    registadas << QStringLiteral("Frm2004EditPagina");
    estado = supervisor();
  }
  template <class T> T *abre(int n, const char *legenda) {
    QAction *entrada = janela->item(QStringLiteral("mnuCFGGeral"), n);
    EXPECT_NE(entrada, nullptr);
    if (!entrada)
      return nullptr;
    EXPECT_EQ(entrada->text(), QString::fromUtf8(legenda));
    EXPECT_TRUE(entrada->isVisible() && entrada->isEnabled());
    const int antes = int(janela->findChildren<T *>().size());
    entrada->trigger();
    QApplication::processEvents();
    const QList<T *> w = janela->findChildren<T *>();
    EXPECT_EQ(int(w.size()), antes + 1);
    return w.isEmpty() ? nullptr : w.last();
  }
};

TEST_P(ModelosFluxo, ASupervisorOpensTheRegisterAndTheEditorFromTheMenu) {
  ScriptedDialogs dialogos;
  frmMain &m = cria();
  m.resize(1024, 768);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  m.AjustaMenus(false);

  tabela = abre<RecordWindow>(11, "Registar &Modelos de Recibos");
  ASSERT_NE(tabela, nullptr);
  EXPECT_NE(qobject_cast<QMdiSubWindow *>(tabela->parentWidget()), nullptr) << "a child of the main window";
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Registo de Modelos de Recibos"));
  EXPECT_FALSE(tabela->FichaVisivel()) << "opens on its list, the register having models";
  EXPECT_EQ(tabela->Grelha()->rowCount(), 2) << "the two models a year starts with";

  auto *editor = abre<Frm2004EditPagina>(12, "&Editor de Modelos Recibos");
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->TipoDoc(), 10) << "a short slip to begin with";
  EXPECT_TRUE(QTest::qWaitFor([editor] { return editor->Campos().contains(QStringLiteral("NomePessoa")); }, 5000))
      << "its field list holds the slip data's columns";
  ASSERT_NE(abre<Frm2004EditPagina>(12, "&Editor de Modelos Recibos"), nullptr) << "several editors at once";

  // A label saved to a model file, imported into a new model of the register.
  editor->Comando(QStringLiteral("mnuNovoCampo"))->trigger();
  QTemporaryDir pasta;
  const QString ficheiro = pasta.filePath(QStringLiteral("curto.cfs"));
  editor->PedeFicheiroGravar = [ficheiro](QString &f, QWidget *) {
    f = ficheiro;
    return true;
  };
  ASSERT_TRUE(editor->GuardarModelo(false));
  tabela->activateWindow();
  carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("CURTO"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Recibo curto"));
  EXPECT_FALSE(controlo<QPushButton>("ImportFile")->isEnabled());
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  CV2004CommonDlg::definirDialogoFicheiro([ficheiro](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = ficheiro;
    return true;
  });
  QTest::mouseClick(controlo<QPushButton>("ImportFile"), Qt::LeftButton);
  CV2004CommonDlg::definirDialogoFicheiro({});
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT TipoModelo FROM Modelos WHERE CodModelo = 'CURTO'")).toInt(), 1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ControloUser FROM Modelos WHERE CodModelo = 'CURTO'"))
                .toString()
                .trimmed(),
            cls2004UserGab::atual().Codigo());
  carrega("LISTAR");
  EXPECT_EQ(tabela->Grelha()->rowCount(), 3);
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace

QV_INSTANTIATE_DB_TEST(ModelosFluxo);
