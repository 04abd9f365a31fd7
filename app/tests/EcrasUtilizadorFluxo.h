#pragma once
// What the flow tests of the user screens share: the year's screens, rules
// and sections, a screen over the sections stored under its number, and its
// window opened as the menu opens it.
#include "TabelaFluxo.h"
#include "custom/Cls06EFObjCampo.h"
#include "custom/CustomSchema.h"
#include "custom/frm06BaseCfg.h"
#include "tables/TablesSchema.h"

#include <QMdiSubWindow>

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
  // Every window of the main window closed and deleted.
  static void fechaJanelas(frmMain &m) {
    for (QMdiSubWindow *s : m.findChildren<QMdiSubWindow *>())
      s->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Screen numero chosen from the menu over a table it cannot read (none, one the year lacks): after the
  // `abertura` failures told as it opens (the list's last, with the database's reason), it shows its texts on
  // its list, empty, over its own connection; a typed code's look-up, a save and a refresh each fail, told,
  // and no section is written.
  void sobreTabelaEmFalta(ScriptedDialogs &dialogos, frmMain &m, int numero, const QString &titulo,
                          const QString &lista, const QString &ficha, int abertura = 1) {
    const qsizetype antes = dialogos.errors().size();
    const int gravadas = seccoesGravadas();
    dialogos.answerError(false, QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS"));
    QString t = QStringLiteral("E%1").arg(numero);
    m.ExecutarOpcaoMenu(t);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    auto *w = m.findChild<frm06BaseCfg *>();
    ASSERT_NE(w, nullptr);
    tabela = w->Janela();
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(w->windowTitle(), titulo);
    EXPECT_EQ(tabela->windowTitle(), titulo);
    auto *l0 = tabela->findChild<QLabel *>(QStringLiteral("LblTitulo_0"));
    auto *l1 = tabela->findChild<QLabel *>(QStringLiteral("LblTitulo_1"));
    ASSERT_TRUE(l0 && l1);
    EXPECT_EQ(l0->text(), lista);
    EXPECT_EQ(l1->text(), ficha);
    EXPECT_FALSE(tabela->FichaVisivel()) << "it opens on the list";
    EXPECT_EQ(tabela->Grelha()->rowCount(), 0);
    EXPECT_NE(tabela->Ligacao(), nullptr) << "its own connection, opened all the same";
    ASSERT_EQ(dialogos.errors().size(), antes + abertura);
    EXPECT_FALSE(dialogos.errors().last().errorDescription.isEmpty()) << "with the database's reason";
    carrega("NOVO");
    dialogos.answerError(false, QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO"));
    escreveCaixa(tabela->Codigo(), QStringLiteral("B2"));
    saiCaixa();
    EXPECT_EQ(dialogos.pending(), 0);
    dialogos.answerError(false, QStringLiteral("FALHA AO GRAVAR"));
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    // Back on the list and refreshed: the read fails again, told.
    carrega("LISTAR");
    dialogos.answerError(false, QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS"));
    carrega("REFRESCAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.errors().size(), antes + abertura + 3);
    EXPECT_EQ(seccoesGravadas(), gravadas);
  }
};

} // namespace mainteste
