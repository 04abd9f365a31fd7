#pragma once
// What the flow tests of the employee window share: a year database with a
// company of three employees in March and the look-ups a new employee takes,
// the window registered for a clerk holding its rights, opened from the main
// window's menu, its card's fields typed and chosen as the clerk does it, the
// employee's columns read back, and the register entry the save asks for.
#include "FichaCabe.h"
#include "FluxoApoio.h"
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "app/Aplicacao.h"
#include "core/ActualizacoesJanela.h"
#include "core/DialogosFicheiro.h"
#include "core/Sessao.h"
#include "custom/Cls06EFObjCampo.h"
#include "custom/Cls06NovosCampos.h"
#include "custom/cls06Regra.h"
#include "employees/EnvioSegSocial.h"
#include "employees/FichaFuncionario.h"
#include "employees/frmFichaFunc.h"
#include "employees/frmFichaFuncFoto.h"
#include "employees/frmFichaFuncLinhas.h"
#include "forms/RecordStore.h"
#include "listings/frm2004Filtrar.h"
#include "listings/tests/GridToolsFixture.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "payroll/RetencaoIRS.h"
#include "payroll/TabelasIRS.h"
#include "payroll/clsPeriodo.h"
#include "payslips/ExecucaoRecibos.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/tests/CelulasRecibo.h"
#include "payslips/tests/EmpresaTeste.h"
#include "payslips/tests/UtilizadorTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/sys/AppSettings.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "tables/RegistoEmUso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

using namespace mainteste;

namespace mainteste {

class FuncionariosFluxo : public TabelaFluxo {
protected:
  // 69: the slips, previewed from the card.
  void SetUp() override { prepara({57, 58, 59, 69}); }

  void prepara(const QSet<int> &direitos) {
    if (!montar(GetParam()))
      return;
    if (HasFatalFailure())
      return;
    PayrollSchema::registerSchema();
    ModelosRecibo::registerSchema(); // the slip models a slip is previewed in
    // The window declares the tables it looks up; the year database is made from them all.
    frmFichaFunc::Configuracao();
    QString erro;
    ASSERT_TRUE(criaBaseDoCatalogo(*ligacao, DatabaseKind::CompanyYear, &erro)) << erro.toStdString();
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    for (const char *t : {"CalendarioEmpresa", "CodRemuneracoes", "ConfigBase", "Contrato", "Periodo", "SegSocial",
                          "Status", "TipoFalta"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))))
          << ligacao->lastError().toStdString();
    EmpresaTeste::Opcoes o;
    o.funcionarios = 3;
    o.periodo = 3;
    ASSERT_TRUE(EmpresaTeste::preenche(*ligacao, o, empresa, erro)) << erro.toStdString();
    exec("INSERT INTO EstadoCivil (CodEstadoCivil, DescEstadoCivil) VALUES ('C', 'Casado')");
    exec("INSERT INTO Seccao (CodSeccao, DescSeccao) VALUES ('ADM', 'Administracao')");
    exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('CGD', 'Caixa Geral')");
    exec("INSERT INTO Estabelecimento (CodEstabelecimento, DescEstabelecimento) VALUES ('SEDE', 'Sede')");
    registadas << QString::fromLatin1(frmFichaFunc::Classe);
    frmFichaFunc::Regista();
    estado = utilizador(direitos);
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
    RecordWindowTools::atual() = RecordWindowTools::padrao();
    impressao.AppEmpresa = QStringLiteral("Padaria Central, Lda.");
    impressao.Ano = QStringLiteral("2026");
    ContextoImpressao::definir(&impressao);
  }

  void abre() { abreDoMenu("mnuOpFunc", 2, "Fichas de &Funcionários"); }
  // Opened again from the menu entry of the main window it was opened in.
  void reabre() {
    QAction *entrada = janela->item(QStringLiteral("mnuOpFunc"), 2);
    ASSERT_NE(entrada, nullptr);
    entrada->trigger();
    QApplication::processEvents();
    tabela = janela->findChild<RecordWindow *>();
    ASSERT_NE(tabela, nullptr);
  }
  // The menu entry chosen, the list's window taken at once, before the
  // program is idle long enough to read the rest of the list.
  // The IRS table the withholding takes for a situation of this marriage and dependants.
  QString tabelaIRS(bool casado, int dependentes) {
    SituacaoIRS s;
    s.casado = casado;
    s.dependentes = dependentes;
    RetencaoIRS ret;
    QString erro;
    EXPECT_TRUE(ret.Carrega(*ligacao, 2026, erro)) << erro.toStdString();
    const ResultadoRetencaoIRS t = ret.TabelaDe(s, sessao.DataTrabalho);
    EXPECT_TRUE(t.ok) << t.erro.toStdString();
    return t.descTabela;
  }
  void abreSemEsperar() {
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
    QAction *entrada = m.item(QStringLiteral("mnuOpFunc"), 2);
    ASSERT_NE(entrada, nullptr);
    entrada->trigger();
    tabela = m.findChild<RecordWindow *>();
  }
  template <class T> T *campo(const char *nome) { return controlo<T>(nome); }
  void escolhe(const char *nome, const QString &texto) {
    auto *c = campo<QComboBox>(nome);
    ASSERT_NE(c, nullptr);
    const int i = c->findText(texto, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << nome << " " << texto.toStdString();
    c->setFocus();
    c->setCurrentIndex(i);
  }
  void escreve(const char *nome, const QString &texto) {
    escreveCaixa(campo<QWidget>(nome), texto);
    saiCaixa();
  }
  void valor(const char *nome, double v) {
    auto *b = campo<QDoubleSpinBox>(nome);
    ASSERT_NE(b, nullptr);
    b->setFocus();
    b->setValue(v);
  }
  void pasta(const QString &legenda) {
    auto *p = campo<QTabWidget>("EcrTab");
    for (int i = 0; i < p->count(); ++i)
      if (p->tabText(i) == legenda)
        p->setCurrentIndex(i);
  }
  QVariant coluna(const char *c, const char *numero = "900") {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM Funcionario WHERE NumPessoa = ?").arg(QLatin1String(c)),
                           {QString::fromLatin1(numero)});
  }
  int conta(const QString &sql, const QVariantList &p = {}) { return ligacao->scalar(sql, p).toInt(); }
  // Contract types with a letter that asks a reason and the shares worked (CTN) and without one (CSL); a
  // reason that replaces a worker (STAT) and one that does not (ZZ01).
  // Employee 1 on the card, at the contract's tab.
  void mostraContrato() {
    abre();
    mostra(QStringLiteral("1"));
    ASSERT_TRUE(tabela->FichaVisivel());
    pasta(QStringLiteral("Contrato/Tempo Trabalho"));
  }
  void contratosEMotivos() {
    for (const char *sql :
         {"INSERT INTO TabContratoCL (CodTabCtr, DescTabCtr) SELECT 'N', 'Intermitente' WHERE NOT EXISTS "
          "(SELECT 1 FROM TabContratoCL WHERE CodTabCtr = 'N')",
          "INSERT INTO TabMotivoCL (CodTabMot, DescTabMot) SELECT 'STAT', 'Substituição' WHERE NOT EXISTS "
          "(SELECT 1 FROM TabMotivoCL WHERE CodTabMot = 'STAT')",
          "INSERT INTO TabMotivoCL (CodTabMot, DescTabMot) VALUES ('ZZ01', 'Acréscimo de actividade')",
          "INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) SELECT 'CTN', 'Intermitente', IdTabCtr "
          "FROM TabContratoCL WHERE CodTabCtr = 'N'",
          "INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) VALUES ('CSL', 'Sem letra', 0)"})
      exec(sql);
  }

  // The register-entry dialog the save asks before its transaction: its date,
  // then Registar (or Cancel). The watch ends with the next one or the test.
  void registoCadastro(bool regista, bool *aberto) {
    *aberto = false;
    vigia = std::make_unique<QTimer>();
    vigia->setInterval(20);
    QTimer *t = vigia.get();
    QObject::connect(t, &QTimer::timeout, [t, regista, aberto] {
      QWidget *m = QApplication::activeModalWidget();
      if (!m || !m->isVisible() || m->objectName() != QLatin1String("frmInsCadastro"))
        return;
      t->stop();
      *aberto = true;
      if (auto *data = m->findChild<QDateEdit *>(QStringLiteral("EcrData")))
        data->setDate(QDate(2026, 3, 1));
      if (auto *b = m->findChild<QPushButton *>(regista ? QStringLiteral("OKButton") : QStringLiteral("CancelButton")))
        b->click();
    });
    t->start();
  }
  void TearDown() override {
    vigia.reset();
    TabelaFluxo::TearDown();
  }

  // Back to the main window once a modal dialog closed, where the clerk goes on typing.
  void activa() {
    tabela->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
  }

  // The steps of a clerk's registration, change and deletion of an employee (FuncionariosFluxoTest.cpp).
  void digitaNovoFuncionario();
  void recusaNifEDatasErrados(ScriptedDialogs &dialogos);
  void gravaComRegistoDeCadastro(ScriptedDialogs &dialogos, bool &aberto, int &id);
  void confirmaFichaLidaDaLista();
  void alteraVencimentoEMorada(bool &aberto, int id);
  void registaRemuneracaoEDescontoFixos(ScriptedDialogs &dialogos, int id);
  void listaImprimeEGeraRecibo(int id);
  void previsualizaReciboDaFicha(ScriptedDialogs &dialogos, QTabWidget *pastas);
  void eliminaSoSemReferencias(ScriptedDialogs &dialogos, int id);

  EmpresaTeste::Empresa empresa;
  std::unique_ptr<QTimer> vigia;
};

} // namespace mainteste
