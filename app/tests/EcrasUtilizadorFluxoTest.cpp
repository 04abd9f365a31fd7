// A free user screen over the office's own list of sections, on both
// engines: its window is the record window declared at run time from the
// screen's definition in Ecran; a clerk inserts, changes and deletes rows
// through it, and a definition that cannot run is told, opening nothing.
#include "TabelaFluxo.h"
#include "custom/Cls06EFObjCampo.h"
#include "custom/CustomSchema.h"
#include "custom/frm06BaseCfg.h"
#include "forms/RecordWindow.h"
#include "tables/TablesSchema.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace mainteste;

namespace {

class EcrasUtilizadorFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    CustomSchema::registerSchema();
    TablesSchema::registerSchema();
    if (!monta({"Ecran", "Regra", "Seccao"}, "frm06BaseCfg", &frm06BaseCfg::Regista, {}))
      return;
  }
  void ecra(const Cls06EFObjCampo &d, int numero = 10001) {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                             "ObjEcran) VALUES (?, 1, 1, ?, ?)"),
                              {numero, d.Tabela, d.Guarda()}))
        << ligacao->lastError().toStdString();
  }
  static Cls06EFObjCampo seccoes() {
    Cls06EFObjCampo d;
    d.Tabela = QStringLiteral("Seccao");
    d.ChaveID = QStringLiteral("IdSeccao");
    d.FormNome = QStringLiteral("Secções da Empresa");
    d.TituloFicha = QStringLiteral("Ficha da Secção");
    d.TituloLista = QStringLiteral("Lista das Secções");
    auto campo = [&](const char *k, const char *coluna, const char *texto) {
      CampoEcra c;
      c.Objecto = QString::fromLatin1(k);
      c.Coluna = QString::fromLatin1(coluna);
      c.texto = QString::fromUtf8(texto);
      c.Largura = 1500;
      c.Altura = 300;
      d.campos << c;
    };
    campo("LBL", "", "Código");
    campo("COD", "CodSeccao", "");
    campo("LBL", "", "Designação");
    campo("DESC", "DescSeccao", "");
    campo("TXT", "CTB1Seccao", "Conta 1");
    return d;
  }
  int seccoesGravadas() { return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Seccao")).toInt(); }
};

TEST_P(EcrasUtilizadorFluxo, AFreeScreenInsertsChangesAndDeletesRowsOfItsTable) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(ecra(seccoes()));
  // Opened as the user-screen menu entry "E10001" opens it.
  frmMain &m = cria();
  m.resize(1024, 768);
  m.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  int numero = 10001;
  m.AbrirEcraUtilizador(numero);
  QApplication::processEvents();
  auto *w = m.findChild<frm06BaseCfg *>();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->Janela(), nullptr);
  tabela = w->Janela();
  QApplication::processEvents();
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Secções da Empresa"));
  // An empty table opens on a blank card waiting for a new code.
  if (tabela->Modo() != 4)
    carrega("NOVO");
  escreveCaixa(tabela->Codigo(), QStringLiteral("ADM"));
  saiCaixa();
  auto *conta = controlo<QLineEdit>("EcrTxt_0");
  ASSERT_NE(conta, nullptr);
  escreveCaixa(conta, QStringLiteral("6221"));
  saiCaixa();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(seccoesGravadas(), 1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT CTB1Seccao FROM Seccao WHERE CodSeccao = 'ADM'")).toString(),
            QStringLiteral("6221"));
  // Its id is the one the insert gave.
  EXPECT_EQ(tabela->IdRegisto().toInt(),
            ligacao->scalar(QStringLiteral("SELECT IdSeccao FROM Seccao WHERE CodSeccao = 'ADM'")).toInt());
  escreveCaixa(conta, QStringLiteral("6222"));
  saiCaixa();
  carrega("GRAVAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT CTB1Seccao FROM Seccao WHERE CodSeccao = 'ADM'")).toString(),
            QStringLiteral("6222"));
  dialogos.answer(true);
  carrega("ELIMINAR");
  EXPECT_EQ(seccoesGravadas(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(EcrasUtilizadorFluxo, ADefinitionThatCannotRunIsToldAndOpensNothing) {
  ScriptedDialogs dialogos;
  Cls06EFObjCampo d = seccoes();
  d.Tabela = QStringLiteral("TabelaDoEscritorio");
  ASSERT_NO_FATAL_FAILURE(ecra(d, 10002));
  Cls06EFObjCampo semCodigo = seccoes();
  semCodigo.campos.removeAt(1);
  ASSERT_NO_FATAL_FAILURE(ecra(semCodigo, 10003));
  for (int numero : {10002, 10003, 10009}) {
    SCOPED_TRACE(numero);
    dialogos.answerError(false, QStringLiteral("FALHA CARREGAR ECRÃ PERSONALIZADO"));
    frm06BaseCfg w;
    EXPECT_FALSE(w.setNumeroEcra(numero));
    EXPECT_EQ(w.Janela(), nullptr);
    EXPECT_EQ(dialogos.pending(), 0);
  }
}

QV_INSTANTIATE_DB_TEST(EcrasUtilizadorFluxo);

} // namespace
