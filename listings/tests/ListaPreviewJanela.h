#pragma once
// A page-design listing over a sales table, opened from the entry in its
// preview window, with the hands that run it and watch its modal windows:
// shared by the preview window's tests.
#include "DesenhoExemplo.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "core/Sessao.h"
#include "listings/DesenhoListagem.h"
#include "listings/frm07Export.h"
#include "listings/frm07WriteNow.h"
#include "listings/frm2004ListaFiltro.h"
#include "listings/frm2004ListaModPrev.h"
#include "listings/frm2004ListaNewTeste.h"
#include "listings/frm2004ListaPreview.h"
#include "mail/Cls07Email.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/PrinterList.h"
#include "platform/sys/tests/SmtpStandIn.h"
#include "platform/testsupport/AspectoJanela.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/CaixaData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <functional>

namespace lista_preview {

inline QString s(const char *t) {
  return QString::fromUtf8(t);
}

inline const char *kSql =
    "SELECT Seccao, Categoria, Nome, Valor, Codigo FROM Vendas WHERE [!D!Dia:<=:Até{P:1|2026-03-31}] "
    "AND [!L!Tipo:=:Tipo{Loja;1;Armazém;2}] ORDER BY Seccao, Categoria, Nome "
    "/* <#EMAIL#> {Tipo}@exemplo.pt | chefe@exemplo.pt || Vendas até {Até} de $Seccao$ | vendas_{Tipo} "
    "| Seccao <#/EMAIL#> <#MSG#>Segue o mapa de ![USER].<#/MSG#> */";

class ListaPreview : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    desenho_exemplo::criaTabelasListagens(*conn);
    ASSERT_TRUE(conn->exec(s("CREATE TABLE Vendas (Seccao VARCHAR(10), Categoria VARCHAR(10), Nome VARCHAR(30), "
                             "Valor NUMERIC(19,4), Codigo VARCHAR(20), Dia DATE, Tipo INTEGER)")));
    // Tipo 2: sixty rows over several pages; tipo 1: one row; a row after the date limit.
    ASSERT_TRUE(conn->exec(s("INSERT INTO Vendas VALUES ('LOJA', 'X', 'Ana', 10, '5601234567890', '2026-03-01', 1), "
                             "('FORA', 'X', 'Tarde', 99, '5601234567891', '2026-04-01', 2)")));
    for (int i = 0; i < 60; ++i)
      ASSERT_TRUE(conn->exec(s("INSERT INTO Vendas VALUES ('ARM', ?, ?, ?, '5601234567892', '2026-03-02', 2)"),
                             {i < 30 ? s("X") : s("Y"), s("Nome%1").arg(i, 2, 10, QLatin1Char('0')), i + 1}));
    ASSERT_TRUE(
        conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, "
                     "ConfListagem) VALUES (5200, 'Vendas', 1, 1, ?)"),
                   {desenho_exemplo::definicao(5200, s("Vendas do mês"), s(kSql),
                                               {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")})}));
    frm2004ListaPreview::Instala([] {
      frm2004ListaPreview::Contextos c;
      c.sql.utilizador = c.relatorio.utilizador = s("ANA");
      c.relatorio.nomeUtilizador = s("Ana Lopes");
      return c;
    });
    frm2004ListaModPrev::pastaEnvios() = envios.path();
  }
  void TearDown() override {
    cls2023ListaVer::servidores() = {};
    frm2004ListaModPrev::pastaEnvios().clear();
    CV2004RotinasBase::definirContaEmail(nullptr);
    if (janela)
      janela->close();
    DbTest::TearDown();
  }
  // The listing from the entry, as a window's side bar asks for it.
  frm2004ListaModPrev *abre() {
    return abreCom([this](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, 5200, p, false, conn.get());
    });
  }
  // The listing from the entry with the request's own arguments, and the
  // parameter page of the window it opened.
  frm2004ListaModPrev *abreCom(const std::function<bool(cls2023ListaVer &, Cls2004ListaParSql *&)> &pede) {
    ContextoListagem c;
    c.utilizador = s("ANA");
    c.ligacaoAno = testdb::connectionString(engine(), dbName);
    cls2023ListaVer v(c);
    Cls2004ListaParSql *p = &parametros;
    EXPECT_TRUE(pede(v, p)) << v.MsgErro().toStdString();
    janela = frm2004ListaPreview::UltimaJanela();
    if (!janela)
      return nullptr;
    return qobject_cast<frm2004ListaModPrev *>(janela->paginaFiltro());
  }
  // Visualizar (or Email) clicked, and the pages awaited.
  bool corre(frm2004ListaModPrev *ecra, QPushButton *botao) {
    QSignalSpy carregada(janela->arv(), &ReportPreviewWidget::loadFinished);
    QTest::mouseClick(botao, Qt::LeftButton);
    return !carregada.isEmpty() || carregada.wait(30000);
  }
  void servidor(quint16 porta) { desenho_exemplo::contaEmail(porta); }
  static QStringList ficheiros(const QString &pasta) {
    QStringList r;
    for (const QFileInfo &f : QDir(pasta).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
      r << f.fileName();
    return r;
  }

  Cls2004ListaParSql parametros;
  QPointer<frm2004ArPreview> janela;
  // Drives the modal window the next call shows, from inside the call that
  // waits for it, and closes it; `fechada` tells whether it ran.
  void aoMostrarModal(std::function<void(frm2004ArPreview *)> conduz, bool &fechada) {
    fechada = false;
    auto *vigia = new QTimer;
    vigia->setInterval(10);
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia, conduz, &fechada] {
      frm2004ArPreview *w = frm2004ListaPreview::UltimaJanela();
      if (!w || !w->isVisible())
        return;
      vigia->stop();
      vigia->deleteLater();
      struct Fecha {
        QPointer<frm2004ArPreview> w;
        ~Fecha() {
          if (w)
            w->close();
        }
      } fecha{w};
      conduz(w);
      fechada = true;
    });
    vigia->start();
  }
  QTemporaryDir envios;
};

} // namespace lista_preview
