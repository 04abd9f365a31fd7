// Every window of the program as a new user meets it, on the program's own
// wiring, in a 1 024 x 768 main window: the first start and the log-in, every
// window the registry opens, and the dialogs those windows lead to, each on
// a company with a working year. A caption cut short, a window larger than
// the screen (or growing past it after the usual steps) and an English word
// are each named with the window and the control.
#include "app/Aplicacao.h"
#include "custom/ArquivoEcran.h"
#include "custom/frm06BaseCfg.h"
#include "listings/frm07Export.h"
#include "listings/frm2004EditCmd.h"
#include "listings/frm2004EditTexto.h"
#include "listings/frm2004ListaAbout.h"
#include "listings/frm2004ListaEditNew.h"
#include "listings/frm2004ListaSobre.h"
#include "listings/frm2004ListaValidar.h"
#include "listings/frm99EnviaEmail.h"
#include "listings/frmEnviaEmail.h"
#include "listings/manager/frm2004ListaCmd.h"
#include "listings/manager/frm2004ListaEscSQL.h"
#include "listings/manager/frm2004ListaImport.h"
#include "listings/manager/frm2004ListaPack.h"
#include "listings/manager/frm2004ListaTxt.h"
#include "mail/frm07ListaEnderecos.h"

#include "app/MenuTabela.h"
#include "app/Qvt2004Principal.h"
#include "app/frmMain.h"
#include "app/frmMainApoio.h"
#include "app/tests/ArranqueRealFixture.h"
#include "app/tests/EsquemaArranqueTest.h"
#include "app/tests/FluxoApoio.h"
#include "core/ClsPlicTabelas.h"
#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "costs/frmPeriodoReclass.h"
#include "costs/frmReclass2005.h"
#include "custom/charts/RegistoGraficos.h"
#include "custom/charts/frm08GrafAbre.h"
#include "custom/charts/frm08GrafImport.h"
#include "custom/charts/frm08GrafProp.h"
#include "custom/charts/frm08GrafSQL.h"
#include "declarations/frmDeclMod10v13.h"
#include "documents/frmArqLoad.h"
#include "documents/frmArquivador.h"
#include "documents/frmSelAtalho.h"
#include "employees/frmInsCadastro.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "models/frm07ExeCmd.h"
#include "models/frm07Imprimir.h"
#include "models/frm2004EditModDoc.h"
#include "payroll/PayrollContext.h"
#include "payroll/clsFalta.h"
#include "payroll/clsPeriodo.h"
#include "payroll/frmImportaFolha.h"
#include "payroll/frmImportarIRS.h"
#include "payroll/frmImportarIRS2S.h"
#include "payroll/frmMarcaFerias.h"
#include "payroll/frmTabIRS2023.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/clsProcessaRecibo.h"
#include "payslips/frmFechaPeriodo.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/tests/EmpresaTeste.h"
#include "payslips/tests/UtilizadorTeste.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/AspectoJanela.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"
#include "shell/frm2004ODBC.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

namespace {

using namespace fluxo;

// How the main window shows a class, from its menu table: in its own area,
// as a free window or as a dialog.
MenuTabela::Modo modoDe(const QString &classe) {
  for (const MenuTabela::Array &a : MenuTabela::arrays())
    for (const MenuTabela::Entrada &e : a.itens)
      if (e.abreJanela() && classe == QLatin1String(e.alvo))
        return e.modo;
  for (const MenuTabela::Entrada &e : MenuTabela::botoes())
    if (e.abreJanela() && classe == QLatin1String(e.alvo))
      return e.modo;
  return MenuTabela::Modo::NovoFilho;
}

class AspectoJanelas : public ArranqueComAnos {
protected:
  static void SetUpTestSuite() { fluxo::registaUmaVez(Aplicacao::registaModulos); }

  void verifica(QWidget *w, const QString &nome) {
    QApplication::processEvents();
    const QStringList f = aspecto::verifica(w, nome);
    ++vistas;
    if (!f.isEmpty())
      ++comFaltas;
    faltas << f;
  }

  // Opens the class as the main window does, without waiting in a modal loop.
  QWidget *abre(frmMain &m, const QString &classe) {
    QWidget *w = RegistoJanelas::abre(classe, &m);
    EXPECT_NE(w, nullptr) << classe.toStdString();
    if (!w)
      return nullptr;
    const MenuTabela::Modo modo = modoDe(classe);
    if (qobject_cast<QDialog *>(w) || modo == MenuTabela::Modo::NovoModal || modo == MenuTabela::Modo::NovoLivre ||
        modo == MenuTabela::Modo::PartilhadoModal || modo == MenuTabela::Modo::PartilhadoLivre) {
      w->setWindowFlag(Qt::Window, true);
      w->show();
    } else {
      // In the main window's area, sized as its menu entry sizes it.
      auto *area = m.findChild<QMdiArea *>(QStringLiteral("mdiArea"));
      QMdiSubWindow *sub = area->addSubWindow(w);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      w->installEventFilter(frmMainApoio::medidaMoldura(sub));
      sub->show();
      area->setActiveSubWindow(sub);
      w->show();
      frmMainApoio::ajustaMoldura(sub);
    }
    QTest::qWait(20);
    return w;
  }
  static void fecha(QWidget *w) {
    if (!w)
      return;
    QPointer<QWidget> alvo = w;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
      sub->close();
    } else if (auto *d = qobject_cast<QDialog *>(w)) {
      d->reject();
      d->hide();
    } else {
      w->close();
    }
    QApplication::processEvents();
    if (alvo)
      delete alvo.data();
  }

  // A record window's two faces and its records on the card (every one, when
  // `todos`: their lines differ).
  void faces(RecordWindow *r, const QString &classe, bool todos = false) {
    verifica(r, classe + (r->FichaVisivel() ? QStringLiteral(" (ficha)") : QStringLiteral(" (lista)")));
    if (r->FichaVisivel()) {
      if (QAction *a = r->Tecla(QStringLiteral("LISTAR")); a && a->isEnabled())
        a->trigger();
      verifica(r, classe + QStringLiteral(" (lista)"));
    } else {
      if (QAction *a = r->Tecla(QStringLiteral("FICHA")); a && a->isEnabled())
        a->trigger();
      verifica(r, classe + QStringLiteral(" (ficha)"));
    }
    if (!r->FichaVisivel())
      if (QAction *a = r->Tecla(QStringLiteral("FICHA")); a && a->isEnabled())
        a->trigger();
    if (QAction *a = r->Tecla(QStringLiteral("MOVEFIRST")); a && a->isEnabled()) {
      a->trigger();
      verifica(r, classe + QStringLiteral(" (primeiro registo)"));
      // Every tab of the card.
      for (QTabWidget *t : r->findChildren<QTabWidget *>())
        for (int i = 0; i < t->count(); ++i)
          if (t->isTabEnabled(i) && t->isVisible()) {
            t->setCurrentIndex(i);
            verifica(r, classe + QStringLiteral(" (pasta %1)").arg(aspecto::textoVisivel(t->tabText(i))));
          }
    }
    for (int n = 2; todos && n < 60; ++n) {
      QAction *a = r->Tecla(QStringLiteral("MOVENEXT"));
      if (!a || !a->isEnabled())
        break;
      a->trigger();
      verifica(r, classe + QStringLiteral(" (registo %1)").arg(n));
    }
  }

  // The pay-run dialog and the steps its users take most: Gerar and Refazer
  // and back, closing a period, deleting slips.
  void recibos(QWidget *w) {
    auto *janela = qobject_cast<frmGeraRecibos *>(w);
    ASSERT_NE(janela, nullptr);
    verifica(janela, QStringLiteral("frmGeraRecibos (lista)"));
    const QSize antes = janela->size();
    for (const auto &[tecla, cancela, face] :
         {std::tuple{"botao_3", "botao_6", "Gerar"}, std::tuple{"botao_4", "botao_8", "Refazer"}}) {
      auto *b = controlo<QPushButton>(janela, QLatin1String(tecla));
      if (!b || !b->isEnabled())
        continue;
      QTest::mouseClick(b, Qt::LeftButton);
      verifica(janela, QStringLiteral("frmGeraRecibos (%1)").arg(QLatin1String(face)));
      if (auto *c = controlo<QPushButton>(janela, QLatin1String(cancela)); c && c->isVisible())
        QTest::mouseClick(c, Qt::LeftButton);
      verifica(janela, QStringLiteral("frmGeraRecibos (lista, após %1 e Cancelar)").arg(QLatin1String(face)));
      if (janela->height() > antes.height() + 1)
        faltas << QStringLiteral("frmGeraRecibos: cresceu de %1 para %2 px de altura após %3 e Cancelar")
                      .arg(antes.height())
                      .arg(janela->height())
                      .arg(QLatin1String(face));
    }
    // The close-period dialog, as the pay-slip window opens it for a period.
    modal(
        [&] {
          frmFechaPeriodo f(janela);
          f.AdoCn = janela->AdoCn();
          f.Periodo = 1;
          f.exec();
        },
        [&](QWidget *d) {
          ASSERT_NE(d, nullptr);
          EXPECT_EQ(d->objectName(), QStringLiteral("frmFechaPeriodo"));
          verifica(d, QStringLiteral("frmFechaPeriodo"));
          QTest::mouseClick(controlo<QPushButton>(d, QStringLiteral("CancelButton")), Qt::LeftButton);
        });
    // The deletion of a group of slips opens from the pay-slip window's slip
    // state; its look is checked as the registry opens it there.
    modal(
        [&] {
          if (auto *d = qobject_cast<QDialog *>(RegistoJanelas::abre(QStringLiteral("frmDelRecibos"), janela))) {
            d->exec();
            delete d;
          } else {
            faltas << QStringLiteral("frmDelRecibos não está disponível");
          }
        },
        [&](QWidget *d) {
          ASSERT_NE(d, nullptr);
          EXPECT_EQ(d->objectName(), QLatin1String("frmDelRecibos"));
          verifica(d, QStringLiteral("frmDelRecibos"));
          QTest::mouseClick(controlo<QPushButton>(d, QStringLiteral("CancelButton")), Qt::LeftButton);
        });
  }

  // The official IRS tables: loaded when the year has none, the card of a
  // table with its brackets, and the import dialog.
  void tabelasIRS(QWidget *w, ScriptedDialogs &dialogos) {
    auto *r = qobject_cast<RecordWindow *>(w);
    ASSERT_NE(r, nullptr);
    auto ano = DbConnection::open(Sessao::atual().LigacaoAno);
    ASSERT_TRUE(ano);
    if (ano->scalar(QStringLiteral("SELECT COUNT(*) FROM IRSMaster")).toInt() == 0) {
      dialogos.answer(true, QStringLiteral("tabelas oficiais"));
      modal([&] { frmTabIRS2023::AbreImportacao(*r); },
            [&](QWidget *d) {
              ASSERT_NE(d, nullptr);
              verifica(d, QStringLiteral("frmImportarIRS2S"));
              QTest::mouseClick(controlo<QPushButton>(d, QStringLiteral("OKButton")), Qt::LeftButton);
              verifica(d, QStringLiteral("frmImportarIRS2S (importadas)"));
              QTest::mouseClick(controlo<QPushButton>(d, QStringLiteral("CancelButton")), Qt::LeftButton);
            });
    }
    faces(r, QLatin1String(frmTabIRS2023::Classe), true);
  }

  // The connection window: a server that refuses, as the start meets it and
  // as its configuration face tests it.
  void ligacao(frmMain &m) {
    const QString recusa = QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1:1;DATABASE=QuorventPrincipal;"
                                          "UID=ninguem;PWD=nada");
    Sessao &s = Sessao::atual();
    const int tempo = s.TempoLigacao;
    s.TempoLigacao = 1;
    {
      frm2004ODBC f(&m);
      f.setLigacao(recusa);
      f.show();
      espera([&] { return f.findChild<QLabel *>(QStringLiteral("lblErro"))->isVisible(); }, 5000);
      verifica(&f, QStringLiteral("frm2004ODBC (falha)"));
    }
    {
      frm2004ODBC f(&m);
      f.Configurar(recusa, QString());
      f.show();
      QTest::mouseClick(controlo<QPushButton>(&f, QStringLiteral("cmdTestar")), Qt::LeftButton);
      verifica(&f, QStringLiteral("frm2004ODBC (configuração, teste falhado)"));
      // Then a data folder that is there: the window fits the shorter outcome.
      auto *motor = controlo<QComboBox>(&f, QStringLiteral("cbMotor"));
      motor->setCurrentIndex(motor->findData(int(DbEngine::SQLite)));
      escreve(controlo<QLineEdit>(&f, QStringLiteral("EcrPasta")), QDir::tempPath());
      QTest::mouseClick(controlo<QPushButton>(&f, QStringLiteral("cmdTestar")), Qt::LeftButton);
      verifica(&f, QStringLiteral("frm2004ODBC (configuração, teste bem sucedido)"));
    }
    s.TempoLigacao = tempo;
  }

  // The archive window on a document database of its own, one document
  // listed: its list, its card and its navigator.
  void arquivador(frmMain &m) {
    const QString nome = testdb::uniqueName(QStringLiteral("dcl")).toLower();
    basesCriadas << nome;
    QString erro;
    auto d = DbConnection::open(CV2004RotinasBase::DecifraSenhaLigacao(
                                    CV2004RotinasBase::LigacaoComBase(Sessao::atual().LigacaoPrincipal, nome)),
                                {}, &erro, true);
    ASSERT_TRUE(d) << erro.toStdString();
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*d, &erro, *Sessao::atual().relogio))
        << erro.toStdString();
    ASSERT_TRUE(d->exec(QStringLiteral("INSERT INTO PlicPasta (CodPasta, DescPasta, PermiPasta) VALUES ('C', "
                                       "'Contratos', 0)")));
    ASSERT_TRUE(d->exec(QStringLiteral("INSERT INTO Plic (CodPlic, DescPlic, DtPlic, TipoPlic, IdPasta) SELECT 1, "
                                       "'Contrato de trabalho', ?, 'pdf', MAX(IdPasta) FROM PlicPasta"),
                        {Sessao::atual().DataTrabalho}));
    ClsPlicTabelas::global().setBD(nome);
    Arquivador::Abertura a;
    a.utilizador = Sessao::atual().CodUtilizador;
    a.gestorPlic = true;
    QPointer<RecordWindow> r = frmArquivador::Abre(a, m.findChild<QMdiArea *>());
    ASSERT_NE(r, nullptr);
    verifica(r, QStringLiteral("frmArquivador (lista)"));
    r->MudaEcra();
    verifica(r, QStringLiteral("frmArquivador (ficha)"));
    QTest::mouseClick(r->Botao(5), Qt::LeftButton);
    QTest::mouseClick(controlo<QWidget>(r->Barra(), ButtonBar::groupButtonName(QStringLiteral("PASTA"))),
                      Qt::LeftButton);
    verifica(r, QStringLiteral("frmArquivador (navegador)"));
    if (auto *sub = qobject_cast<QMdiSubWindow *>(r->parentWidget()))
      sub->close();
    else
      r->close();
    espera([&] { return r.isNull(); });
    ClsPlicTabelas::global().setBD(QString());
  }

  void criaEmpresaComAno(frmMain &m, ScriptedDialogs &dialogos) {
    // --- A company with its working year, as the supervisor makes them.
    QPointer<RecordWindow> empresas = abreRegisto(m, QStringLiteral("mnuCFGGeral"), 19, QStringLiteral("Empresas"));
    ASSERT_NE(empresas, nullptr);
    empresas->Tecla(QStringLiteral("NOVO"))->trigger();
    escreve(empresas->Codigo(), QStringLiteral("PAD1"), true);
    escreve(controlo(empresas, QStringLiteral("EcrTxt_0")), QStringLiteral("Padaria Central, Lda."));
    escreve(controlo(empresas, QStringLiteral("EcrTxt_8")), QStringLiteral("501964843"));
    escreve(controlo(empresas, QStringLiteral("EcrTxt_1")), QStringLiteral("Rua Direita, 10"));
    QTest::mouseClick(controlo<QPushButton>(empresas, QStringLiteral("botao_0")), Qt::LeftButton);
    ASSERT_EQ(empresas->Modo(), 3);
    auto *pastas = controlo<QTabWidget>(empresas, QStringLiteral("SSTab1"));
    for (int i = 0; i < pastas->count(); ++i)
      if (pastas->tabText(i).remove(QLatin1Char('&')) == QStringLiteral("Anos"))
        pastas->setCurrentIndex(i);
    const QString base = testdb::uniqueName(QStringLiteral("ano"));
    basesCriadas << base;
    dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
    modal([&] { QTest::mouseClick(controlo<QPushButton>(empresas, QStringLiteral("btGerarBD")), Qt::LeftButton); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            verifica(w, QStringLiteral("frm09GabIniAno (passo 1)"));
            abreAno(w, QStringLiteral("2026"), base);
            verifica(w, QStringLiteral("frm09GabIniAno (último passo)"));
            executa(w);
          });
    empresas->close();
    ASSERT_TRUE(espera([&] { return empresas.isNull() || !empresas->isVisible(); }));
    entra(m, QStringLiteral("PAD1"), QStringLiteral("2026"));
    ASSERT_TRUE(ClsAppContexto::atual().AppLigacao());
  }

  void preencheOAno() {
    {
      // The year as a clerk's month leaves it: employees with their contracts,
      // absences, holidays and movements, and March's slips generated and
      // processed, so that the grids and their first screens are looked at
      // with rows in them.
      auto ano = DbConnection::open(Sessao::atual().LigacaoAno);
      ASSERT_TRUE(ano);
      EmpresaTeste::Opcoes o;
      o.funcionarios = 12;
      o.periodo = 3;
      EmpresaTeste::Empresa empresa;
      QString erro;
      ASSERT_TRUE(EmpresaTeste::preenche(*ano, o, empresa, erro)) << erro.toStdString();
      PayrollContext ctx;
      EmpresaTeste::contexto(ctx, *ano, Sessao::atual().LigacaoAno);
      clsPeriodo marco{Relogio::sistema()};
      marco.setAdoCn(ano.get());
      ASSERT_TRUE(marco.LoadPeriodo(3));
      clsDadosGerarRecibos gerar;
      gerar.LimpaDadosGerar(marco.DataFinal());
      const ResultadoExecucao r = ExecucaoRecibos(ctx).gerar(UtilizadorTeste::comRecibos(), marco, gerar, false);
      ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
      clsProcessaRecibo processa(ctx);
      ASSERT_TRUE(processa.ProcessaPeriodo(UtilizadorTeste::comRecibos(), 3)) << processa.MsgErro().toStdString();
    }
    {
      // A table of the older IRS tables, with its last bracket open-ended.
      auto ano = DbConnection::open(Sessao::atual().LigacaoAno);
      ASSERT_TRUE(ano);
      ASSERT_TRUE(ano->exec(QStringLiteral("INSERT INTO TabelaIRS (IdTabIRS, CodTabIRS, DescTabIRS, NumTitulaIRS) "
                                           "VALUES (1, 'T01', 'Nao casado', 1)")))
          << ano->lastError().toStdString();
      ASSERT_TRUE(ano->exec(QStringLiteral("INSERT INTO LinhasTabIRS (IdTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep0IRS, "
                                           "Dep5IRS) VALUES (1, 1, 1200.5, 11.5, 6), (1, 2, 999999999.99, 20, 15)")))
          << ano->lastError().toStdString();
    }
  }

  void percorreAsJanelasDoRegisto(frmMain &m, ScriptedDialogs &dialogos) {
    // --- Every window of the registry, and what each leads to; none adds to the catalogues.
    const QStringList catalogos = esquema::catalogos();
    for (const QString &classe : RegistoJanelas::classes()) {
      // Each is left without confirming anything: the windows that change
      // the session (another user, company, year or working date) change
      // nothing then.
      // The reclassified slips open on their period picker: looked at, then confirmed.
      QTimer periodo;
      periodo.setInterval(10);
      QObject::connect(&periodo, &QTimer::timeout, [&] {
        if (auto *p = qobject_cast<frmPeriodoReclass *>(QApplication::activeModalWidget())) {
          verifica(p, QStringLiteral("frmPeriodoReclass"));
          p->botao[0]->click();
        }
      });
      if (classe == QLatin1String(frmReclass2005::Classe))
        periodo.start();
      // Version 04 of the annual declaration opened on a year without declarations, and its card shown again
      // from the empty list: each look-up that finds no declaration tells the version is out of force.
      if (classe == QLatin1String(frmDeclMod10v13::ClasseV04)) {
        dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
        dialogos.acknowledge(QStringLiteral("Este versão do Anexo J já não está em vigor."));
      }
      QWidget *w = abre(m, classe);
      if (!w)
        continue;
      if (periodo.isActive()) {
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->isEnabled(); }, 5000)) << classe.toStdString();
      }
      if (auto *r = qobject_cast<RecordWindow *>(w)) {
        if (classe == QLatin1String(frmTabIRS2023::Classe))
          tabelasIRS(w, dialogos);
        else
          faces(r, classe);
      } else if (classe == QLatin1String("frmGeraRecibos")) {
        recibos(w);
      } else {
        verifica(w, classe);
      }
      fecha(w);
    }
    EXPECT_EQ(esquema::catalogos(), catalogos) << "a window registered tables";
  }

  void veEcraDoUtilizador(frmMain &m) {
    // --- A free user screen, as its menu entry opens it: the record window declared from its definition.
    auto ano = DbConnection::open(Sessao::atual().LigacaoAno);
    ASSERT_TRUE(ano);
    Cls06EFObjCampo d;
    d.Tabela = QStringLiteral("Seccao");
    d.ChaveID = QStringLiteral("IdSeccao");
    d.FormNome = QStringLiteral("Secções da Empresa");
    d.TituloFicha = QStringLiteral("Ficha da Secção");
    d.TituloLista = QStringLiteral("Lista das Secções");
    // Each control where the designer puts it: the code frame's as a new free screen has them.
    const struct {
      const char *tipo, *coluna, *texto;
      int indice;
      QRect twips;
    } campos[] = {{"ETQ", "", "Código", 0, QRect(120, 120, 1200, 255)},
                  {"COD", "CodSeccao", "", 0, QRect(120, 390, 1200, 315)},
                  {"ETQ", "", "Descrição", 1, QRect(1440, 120, 3600, 255)},
                  {"DESC", "DescSeccao", "", 0, QRect(1440, 390, 3600, 315)},
                  {"TXT", "CTB1Seccao", "Conta", 0, QRect(120, 120, 1500, 315)},
                  {"TXT", "CTB2Seccao", "Conta", 0, QRect(1800, 120, 1500, 315)}};
    for (const auto &k : campos) {
      CampoEcra c;
      c.Objecto = QString::fromLatin1(k.tipo);
      c.Coluna = QString::fromLatin1(k.coluna);
      c.texto = QString::fromUtf8(k.texto);
      c.IndexObj = k.indice;
      c.Esquerda = k.twips.left();
      c.Topo = k.twips.top();
      c.Largura = k.twips.width();
      c.Altura = k.twips.height();
      d.campos << c;
    }
    QString erro;
    ASSERT_TRUE(ArquivoEcran::Grava(*ano, 1, 10001, d, QString(), erro)) << erro.toStdString();
    int numero = 10001;
    m.AbrirEcraUtilizador(numero);
    QApplication::processEvents();
    auto *ecra = m.findChild<frm06BaseCfg *>();
    ASSERT_NE(ecra, nullptr);
    ASSERT_NE(ecra->Janela(), nullptr);
    faces(ecra->Janela(), QStringLiteral("frm06BaseCfg (ecrã 10001)"));
    fecha(ecra);
  }

  void veImportacoesIRS(frmMain &m) {
    auto ano = DbConnection::open(Sessao::atual().LigacaoAno);
    ASSERT_TRUE(ano);
    frmImportarIRS2S d(ano.get(), 2026, QString(), &m);
    d.show();
    verifica(&d, QStringLiteral("frmImportarIRS2S"));
    frmImportarIRS antigo(&m);
    antigo.setAdoCn(ano.get());
    antigo.show();
    verifica(&antigo, QStringLiteral("frmImportarIRS"));
  }

  void veDesenhoEEnvios(frmMain &m) {
    // The page designer with each of its panels, and the listing properties dialog.
    frm2004ListaEditNew ed(&m);
    ed.resize(aspecto::LarguraEcra - 24, aspecto::AlturaEcra - 48);
    ed.show();
    QApplication::processEvents();
    QApplication::processEvents();
    verifica(&ed, QStringLiteral("frm2004ListaEditNew"));
    ed.Comando(QStringLiteral("VERPROP"))->trigger();
    for (QTabWidget *t : ed.findChildren<QTabWidget *>())
      for (int i = 0; i < t->count(); ++i) {
        t->setCurrentIndex(i);
        verifica(&ed, QStringLiteral("frm2004ListaEditNew (pasta %1)").arg(aspecto::textoVisivel(t->tabText(i))));
      }
    ed.Modelo().alterado = false;
    ed.close();
    cls2004ListaProp prop;
    DefinitionContainer grelha;
    frm2004ListaValidar v(&m);
    v.m_Lista = &prop;
    v.m_Grid = &grelha;
    v.show();
    verifica(&v, QStringLiteral("frm2004ListaValidar"));
    // The designer's long-text editor, command checker (every tab) and about box.
    frm2004EditTexto texto(&m);
    texto.show();
    verifica(&texto, QStringLiteral("frm2004EditTexto"));
    frm2004EditCmd verificador(&m);
    verificador.show();
    for (QTabWidget *t : verificador.findChildren<QTabWidget *>())
      for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i))
          continue;
        t->setCurrentIndex(i);
        verifica(&verificador, QStringLiteral("frm2004EditCmd (pasta %1)").arg(aspecto::textoVisivel(t->tabText(i))));
      }
    frm2004ListaAbout sobreDesenho(&m);
    sobreDesenho.show();
    verifica(&sobreDesenho, QStringLiteral("frm2004ListaAbout"));
    // The previews' export window, with a mail address to send to.
    frm2004ArPreview::ExportRequest pedido;
    pedido.TipoExport = QStringLiteral("PDF");
    pedido.NomeFicheiro = QStringLiteral("mapa.pdf");
    pedido.MailAdress = QStringLiteral("contabilidade@exemplo.pt");
    frm07Export exporta(pedido, &m);
    exporta.show();
    verifica(&exporta, QStringLiteral("frm07Export"));
    // The recipient picker, on a message that already has a recipient.
    Cls07Email mail;
    mail.AddAdress(0, QStringLiteral("contabilidade@exemplo.pt"));
    auto anoMail = DbConnection::open(Sessao::atual().LigacaoAno);
    ASSERT_TRUE(anoMail);
    frm07ListaEnderecos picker(mail, *anoMail, Sessao::atual().LigacaoAno, ContextoSqlListagem{}, &m);
    picker.show();
    verifica(&picker, QStringLiteral("frm07ListaEnderecos"));
    // The bulk e-mail window, in its automatic and its interactive layout, on a row.
    EnvioListagensEmail::Linha linha;
    linha.valores = {{QStringLiteral("EmailDestino"), QStringLiteral("contabilidade@exemplo.pt")},
                     {QStringLiteral("Nome"), QStringLiteral("Maria da Conceição Albuquerque")}};
    for (int tipo : {1, 0}) {
      EnvioListagensEmail::Definicao d;
      d.TipoEnvio = tipo;
      d.TituloEnvio = QStringLiteral("Envio das quotas dos sócios");
      d.AssuntoEnvio = QStringLiteral("Quota de $Nome$");
      d.MsgEnvio = QStringLiteral("Segue a quota de $Nome$.");
      frm99EnviaEmail envio(d, {linha}, 0, {}, nullptr, &m);
      envio.show();
      verifica(&envio, QStringLiteral("frm99EnviaEmail (tipo %1)").arg(tipo));
    }
    frmEnviaEmail antiga(EnvioListagensEmail::Definicao{}, {linha}, 0, {}, nullptr, &m);
    antiga.show();
    verifica(&antiga, QStringLiteral("frmEnviaEmail"));
  }

  void veModelos(frmMain &m) {
    // The model editor's type dialog and about box, and the document print dialog.
    frm2004EditModDoc tipo(&m);
    tipo.show();
    verifica(&tipo, QStringLiteral("frm2004EditModDoc"));
    frm2004EditAbout sobre(&m);
    sobre.show();
    verifica(&sobre, QStringLiteral("frm2004EditAbout"));
    frm07Imprimir imprimir(&m);
    imprimir.InfoTxtDoc = QStringLiteral("Recibo de Vencimento nº 12");
    imprimir.PagCC = true;
    imprimir.show();
    verifica(&imprimir, QStringLiteral("frm07Imprimir"));
    frm07ExeCmd comando(&m);
    comando.setAttribute(Qt::WA_DeleteOnClose, false);
    comando.show();
    verifica(&comando, QStringLiteral("frm07ExeCmd"));
  }

  void veGestorDeListagens(frmMain &m) {
    // The listing manager's dialogs: the SQL editor (both pages and its lock), the external-command
    // editor, the single-listing import, the two pack dialogs, the SQL text viewer and the about box.
    auto ano = DbConnection::open(Sessao::atual().LigacaoAno);
    ASSERT_TRUE(ano);
    cls2004ListaProp prop;
    frm2004ListaEscSQL sql(&prop, Sessao::atual().LigacaoAno, true, &m);
    sql.show();
    for (QTabWidget *t : sql.findChildren<QTabWidget *>())
      for (int i = 0; i < t->count(); ++i) {
        t->setCurrentIndex(i);
        verifica(&sql, QStringLiteral("frm2004ListaEscSQL (pasta %1)").arg(aspecto::textoVisivel(t->tabText(i))));
      }
    sql.AlterarSenha();
    verifica(&sql, QStringLiteral("frm2004ListaEscSQL (senha)"));
    frm2004ListaCmd cmd(&prop, &m);
    cmd.show();
    verifica(&cmd, QStringLiteral("frm2004ListaCmd"));
    frm2004ListaImport imp(*ano, &m);
    imp.show();
    verifica(&imp, QStringLiteral("frm2004ListaImport"));
    for (const bool exportar : {true, false}) {
      frm2004ListaPack pack(*ano, exportar, &m);
      pack.show();
      verifica(&pack, pack.objectName());
    }
    frm2004ListaTxt txt(&m);
    txt.show();
    verifica(&txt, QStringLiteral("frm2004ListaTxt"));
    frm2004ListaSobre sobre(&m);
    sobre.myLista.titulo = QStringLiteral("Listagem");
    sobre.show();
    verifica(&sobre, QStringLiteral("frm2004ListaSobre"));
  }

  void veGraficosEDocumentos(frmMain &m) {
    // The chart viewer with a parameter of every kind in its panel, drawn, and the chart's properties.
    auto ano = DbConnection::open(Sessao::atual().LigacaoAno);
    ASSERT_TRUE(ano);
    RegistoGraficos::Linha g;
    g.def.setNumero(901);
    g.def.setTitulo(QStringLiteral("Gráficos por tipo e número"));
    g.def.setcmdSQL(
        QStringLiteral("SELECT DescGraf, NumGraf FROM Graficos WHERE [!N!NumGraf:>=:Desde o gráfico número{1}] AND "
                       "[!D!DataGraf:<=:Até ao dia{PMC}] AND [!T!DescGraf:<>:Excepto o gráfico{}] AND "
                       "[!L!TipoGraf:=:Tipo de gráfico{3D-xy;0;Queijo;1;}]"));
    g.todos = true;
    QString erro;
    ASSERT_TRUE(
        RegistoGraficos::Grava(*ano, g, true, Sessao::atual().CodUtilizador, Sessao::atual().DataTrabalho, erro))
        << erro.toStdString();
    std::unique_ptr<frm08GrafVer> ver(frm08GrafAbre::Abre(nullptr, 901));
    ASSERT_TRUE(ver);
    ver->setAttribute(Qt::WA_DeleteOnClose, false);
    ver->show();
    verifica(ver.get(), QStringLiteral("frm08GrafVer (parâmetros)"));
    ver->VerGrafico();
    verifica(ver.get(), QStringLiteral("frm08GrafVer"));
    std::unique_ptr<frm08GrafVer> edicao(frm08GrafAbre::Abre(nullptr, 901, true));
    ASSERT_TRUE(edicao);
    edicao->setAttribute(Qt::WA_DeleteOnClose, false);
    edicao->show();
    edicao->VerGrafico();
    verifica(edicao.get(), QStringLiteral("frm08GrafVer (edição)"));
    frm08GrafProp prop(&g.def, &m);
    prop.show();
    verifica(&prop, QStringLiteral("frm08GrafProp"));
    frm08GrafSQL editor(&g.def, Sessao::atual().LigacaoAno, &m);
    editor.show();
    verifica(&editor, QStringLiteral("frm08GrafSQL"));
    frm08GrafImport importa(&m);
    importa.AdoCn = ano.get();
    importa.show();
    verifica(&importa, QStringLiteral("frm08GrafImport"));
    // The document management's dialogs: the shortcut picker and the load dialog.
    frmSelAtalho atalho(&m);
    atalho.show();
    verifica(&atalho, QStringLiteral("frmSelAtalho"));
    frmArqLoad carregar(&m);
    carregar.Carregar();
    carregar.show();
    verifica(&carregar, QStringLiteral("frmArqLoad"));
  }

  void veFolhaCalendarioECadastro(frmMain &m) {
    {
      frmImportaFolha f(QStringLiteral("tabela.xlsx"), &m);
      f.show();
      verifica(&f, QStringLiteral("frmImportaFolha"));
    }
    {
      // The month calendar of holidays, as the holidays and plan windows open it for a group.
      auto ano = DbConnection::open(Sessao::atual().LigacaoAno);
      ASSERT_TRUE(ano);
      clsPeriodo periodo{Relogio::sistema()};
      periodo.setAdoCn(ano.get());
      clsFalta pessoa;
      pessoa.setPeriodo(&periodo);
      frmMarcaFerias cal(*ano, periodo, pessoa, &m);
      cal.show();
      verifica(&cal, QStringLiteral("frmMarcaFerias"));
      cal.MostraGrupo(false);
      verifica(&cal, QStringLiteral("frmMarcaFerias (grupo)"));
    }
    {
      // The register entry the employee save opens.
      frmInsCadastro f(&m);
      f.NumFunc = QStringLiteral("0007");
      f.NomeFunc = QStringLiteral("Ana Lopes");
      f.Categoria = QStringLiteral("Chefe de Secção");
      f.VENCBASE = QStringLiteral("1500,5");
      f.show();
      verifica(&f, QStringLiteral("frmInsCadastro"));
    }
  }

  QStringList faltas;
  int vistas = 0, comFaltas = 0; // the windows (and faces) looked at, and those with a fault
};

TEST_P(AspectoJanelas, EveryWindowFitsItsCaptionsAndTheScreenAndSpeaksPortuguese) {
  ScriptedDialogs dialogos;
  JanelasReais janelas;
  janelas.vePrimeiroArranque = [&](QWidget &w) { verifica(&w, QStringLiteral("frmPrimeiroArranque")); };
  janelas.veLogin = [&](QWidget &w) { verifica(&w, QStringLiteral("frmLogin")); };
  janelas.trabalho = [&](frmMain &m) {
    m.showNormal();
    m.resize(aspecto::LarguraEcra, aspecto::AlturaEcra);
    QApplication::processEvents();
    verifica(&m, QStringLiteral("frmMain (sem empresa)"));

    ASSERT_NO_FATAL_FAILURE(criaEmpresaComAno(m, dialogos));
    ASSERT_NO_FATAL_FAILURE(preencheOAno());
    verifica(&m, QStringLiteral("frmMain (com empresa e ano)"));

    percorreAsJanelasDoRegisto(m, dialogos);
    ASSERT_NO_FATAL_FAILURE(veEcraDoUtilizador(m));

    // --- Dialogs no menu opens by name.
    ASSERT_NO_FATAL_FAILURE(veImportacoesIRS(m));
    ASSERT_NO_FATAL_FAILURE(veDesenhoEEnvios(m));
    veModelos(m);
    ASSERT_NO_FATAL_FAILURE(veGestorDeListagens(m));
    ASSERT_NO_FATAL_FAILURE(veGraficosEDocumentos(m));
    arquivador(m);
    ASSERT_NO_FATAL_FAILURE(veFolhaCalendarioECadastro(m));
    ligacao(m);
  };
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  RecordProperty("janelas_vistas", vistas);
  RecordProperty("janelas_com_faltas", comFaltas);
  std::cout << vistas << " windows and faces looked at, " << comFaltas << " with a fault\n";
  EXPECT_TRUE(faltas.isEmpty()) << faltas.size() << " faltas:\n" << faltas.join(QLatin1Char('\n')).toStdString();
}

QV_INSTANTIATE_DB_TEST(AspectoJanelas);

} // namespace
