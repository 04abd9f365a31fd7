#pragma once
// What the flow tests of the rules and of the screen designer share: the
// rules' window over a year database with the rules, screens and sections,
// the designer and the base settings' windows registered, the clerk a
// supervisor unless a test says otherwise, a rule's code typed in the code
// area and a rule shown by its code.
#include "TabelaFluxo.h"
#include "core/DialogosFicheiro.h"
#include "core/SelEcra.h"
#include "custom/ArquivoEcran.h"
#include "custom/CustomSchema.h"
#include "custom/TrocaRegras.h"
#include "custom/frm06BaseCfg.h"
#include "custom/frm06EditForm.h"
#include "custom/frm06RegraExp.h"
#include "custom/frm06Regras.h"
#include "forms/RecordWindow.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridGroupByBox.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"
#include "shell/cls2004UserGab.h"
#include "tables/TablesSchema.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
namespace mainteste {
namespace regras {

class RegrasFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    CustomSchema::registerSchema();
    TablesSchema::registerSchema();
    if (!monta({"Regra", "Ecran", "Seccao"}, frm06Regras::Classe, frm06Regras::Regista, {}))
      return;
    registadas << QStringLiteral("frm06EditForm") << QStringLiteral("frm06BaseCfg");
    frm06EditForm::Regista();
    frm06BaseCfg::Regista();
    supervisorA(true);
  }
  void supervisorA(bool sim) {
    estado = sim ? supervisor() : utilizador({});
    cls2004UserGab::atual().setSupervisor(sim);
  }
  int regras() { return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Regra")).toInt(); }
  void escolhe(const char *nome, int posicao) {
    auto *c = controlo<QComboBox>(nome);
    ASSERT_NE(c, nullptr);
    c->setFocus();
    c->setCurrentIndex(posicao);
  }
  // A rule's code typed in the code area and confirmed with the search button.
  void codigo(int entrada, int numero, int ordem) {
    escolhe("EcrTipoRegra", entrada);
    auto *n = controlo<QSpinBox>("EcrNumRegra");
    ASSERT_NE(n, nullptr);
    if (n->isEnabled())
      escreveCaixa(n, QString::number(numero));
    escreveCaixa(controlo<QSpinBox>("EcrOrdRegra"), QString::number(ordem));
    auto *b = controlo<QPushButton>("btPesquisa");
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }
  void mostraRegra(int entrada, int numero, int ordem) {
    if (!tabela->FichaVisivel())
      carrega("FICHA");
    codigo(entrada, numero, ordem);
    ASSERT_EQ(tabela->Modo(), 3);
  }
  void texto(const char *nome, const QString &t) {
    auto *p = controlo<QPlainTextEdit>(nome);
    ASSERT_NE(p, nullptr);
    p->setFocus();
    p->setPlainText(t);
  }

  // A tab of the design's tabs clicked as the clerk clicks it.
  static void clicaPasta(frm06EditForm &d, int i) {
    QTabBar *barra = d.Pastas()->tabBar();
    ASSERT_TRUE(barra->isTabVisible(i)) << "tab " << i;
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    QApplication::processEvents();
    ASSERT_EQ(d.Pastas()->currentIndex(), i);
  }

  // The steps of the designer's toolbar, delete and screen files.
  void confirmaTeclasDoDesenhador(frm06EditForm &d);
  void eliminaCampoPerguntando(ScriptedDialogs &dialogos, frm06EditForm &d, int &n);
  void exportaEImportaEcra(ScriptedDialogs &dialogos, frm06EditForm &d, QTemporaryDir &pasta, int n);
  void importaEcrasLivresERecusaOutroTipo(ScriptedDialogs &dialogos, frm06EditForm &d, QTemporaryDir &pasta);
};

} // namespace regras
} // namespace mainteste
