#pragma once
// What the flow tests of the user screens share: the year's screens, rules
// and sections, a screen over the sections stored under its number, and its
// window opened as the menu opens it.
#include "TabelaFluxo.h"
#include "custom/Cls06EFObjCampo.h"
#include "custom/CustomSchema.h"
#include "custom/frm06BaseCfg.h"
#include "tables/TablesSchema.h"

namespace mainteste {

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
      c.Topo = 360 * int(d.campos.size()); // each on a line of its own
      c.Largura = 1500;
      c.Altura = 300;
      d.campos << c;
    };
    campo("ETQ", "", "Cód. Secção");
    campo("COD", "CodSeccao", "");
    campo("LBL", "", "Designação");
    campo("DESC", "DescSeccao", "");
    campo("TXT", "CTB1Seccao", "Conta 1");
    return d;
  }
  // The window of free screen 10001 opened and shown.
  void abre(frm06BaseCfg &w) {
    ASSERT_TRUE(w.setNumeroEcra(10001));
    tabela = w.Janela();
    w.show();
    QApplication::processEvents();
  }
  // The window of screen numero opened as its user-menu entry "E" + numero
  // opens it, in a main window shown for it (in tabela).
  void abrePeloMenu(int numero = 10001) {
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    QString tag = QStringLiteral("E%1").arg(numero);
    m.ExecutarOpcaoMenu(tag);
    QApplication::processEvents();
    auto *w = m.findChild<frm06BaseCfg *>();
    ASSERT_NE(w, nullptr);
    tabela = w->Janela();
    ASSERT_NE(tabela, nullptr);
  }
  // Screen d over the sections, section ADM stored, its window opened.
  void abreComAdm(frm06BaseCfg &w, const Cls06EFObjCampo &d) {
    ASSERT_NO_FATAL_FAILURE(ecra(d));
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('ADM', 'ADM')")));
    ASSERT_NO_FATAL_FAILURE(abre(w));
  }
  int seccoesGravadas() { return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Seccao")).toInt(); }
};

} // namespace mainteste
