// The employee record as a clerk keeps it, from "Fichas de &Funcionários" of
// the real main window, on both engines: a new employee typed on the tabs
// with look-ups, fixed lists, dates and flags, his daily and hourly pay and
// his Segurança Social rates following what he earns and his regime; refused
// while a number or a date is wrong (the field named, nothing written); saved
// with the register entry asked before the save; read back equal field by
// field; changed (the entry asked once, a cancelled entry still saving him);
// his standing pay lines added; listed and printed; then the pay run gives
// him a slip, and he can be deleted only once nothing refers to him, his
// standing pay going with him. A clerk without the pay right sees no pay tab.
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

namespace {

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

  EmpresaTeste::Empresa empresa;
  std::unique_ptr<QTimer> vigia;
};

TEST_P(FuncionariosFluxo, AClerkRegistersChangesAndDeletesAnEmployee) {
  ScriptedDialogs dialogos;
  abre();
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Fichas de Funcionários"));
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Grelha()->rowCount(), 3);
  auto *pastas = campo<QTabWidget>("EcrTab");
  ASSERT_EQ(pastas->count(), 9);
  for (int i : {3, 4})
    EXPECT_TRUE(pastas->isTabVisible(i));

  // A new employee, typed tab by tab.
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("900"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  escreve("EcrTxt_0", QStringLiteral("Marta Isabel d'Almeida Rocha"));
  escolhe("EcrCombo_0", QStringLiteral("Activo"));
  pasta(QStringLiteral("Ge&ral"));
  escreve("EcrTxt_1", QStringLiteral("Rua das Flores, 12"));
  escreve("EcrTxt_2", QStringLiteral("Porto"));
  escolhe("EcrCombo_24", QStringLiteral("(CGD)"));
  escreve("EcrTxt_22", QStringLiteral("003500000000000000029"));
  campo<QCheckBox>("EcrFlag_1")->setChecked(true);
  pasta(QStringLiteral("&Outros"));
  escolhe("EditCombo", QStringLiteral("Feminino"));
  campo<QDateEdit>("EcrData_1")->setDate(QDate(1990, 5, 17));
  escolhe("EcrCombo_3", QStringLiteral("Casado"));
  escolhe("EcrList_6", QStringLiteral("Cartão de Cidadão"));
  pasta(QStringLiteral("Outros/RU"));
  escolhe("EcrCombo_16", QStringLiteral("(ADM)"));
  escolhe("EcrCombo_1", QStringLiteral("(SEDE)"));
  pasta(QStringLiteral("Vencimento"));
  // A wrong tax number first.
  escreve("EcrTxt_14", QStringLiteral("123456780"));
  valor("EcrValor_2", 1000);
  valor("EcrValor_9", 40);
  valor("EcrValor_10", 5);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_20")->value(), 8.0);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_17")->value(), 5.77);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_3")->value(), 46.16);
  escolhe("EcrCombo_19", QStringLiteral("RG"));
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_14")->value(), 11.0);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_15")->value(), 23.75);
  // A rate typed stays until the regime changes again.
  valor("EcrValor_15", 22.3);
  valor("EcrValor_2", 1000);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_15")->value(), 22.3);
  escolhe("EcrList_7", QStringLiteral("Acréscimo"));
  EXPECT_TRUE(campo<QDoubleSpinBox>("EcrValor_16")->isEnabled());
  valor("EcrValor_16", 2.5);
  pasta(QStringLiteral("Contrato/Tempo Trabalho"));
  campo<QDateEdit>("EcrData_5")->setDate(QDate(2026, 2, 2));
  campo<QDateEdit>("EcrData_7")->setDate(QDate(2026, 1, 31));

  // Refused, naming the field; nothing written and the card as typed.
  const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario"));
  dialogos.acknowledge(QStringLiteral("«Nº Contribuinte (NIF)»"));
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_TRUE(dialogos.messages().at(0).text.contains(QStringLiteral("«Nº Contribuinte (NIF)»")))
      << dialogos.messages().at(0).text.toStdString();
  EXPECT_TRUE(tabela->EmInsercao());
  escreve("EcrTxt_14", QStringLiteral("123456789"));
  dialogos.acknowledge(QStringLiteral("«Data Admissão»"));
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(dialogos.messages().at(1).text,
            QStringLiteral("A «Data Admissão» (02-02-2026) é posterior à «Data Saída» (31-01-2026)."));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario")), antes);
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_14")->text(), QStringLiteral("123456789"));
  // The exit date emptied as the clerk does it: Escape in its box, which
  // leaves the card as it is otherwise.
  auto *saida = campo<QDateEdit>("EcrData_7");
  saida->setFocus();
  QTest::keyClick(saida, Qt::Key_Escape);
  EXPECT_EQ(saida->date(), saida->minimumDate());
  EXPECT_TRUE(tabela->EmInsercao());
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_14")->text(), QStringLiteral("123456789"));

  // Saved with the register entry of his salary, asked before the save.
  bool aberto = false;
  registoCadastro(true, &aberto);
  carrega("GRAVAR");
  activa();
  EXPECT_TRUE(aberto);
  ASSERT_EQ(tabela->Modo(), 3) << dialogos.messages().last().text.toStdString();
  const int id = coluna("IdPessoa").toInt();
  EXPECT_EQ(tabela->IdRegisto().toInt(), id);
  EXPECT_EQ(
      conta(QStringLiteral("SELECT COUNT(*) FROM Cadastro WHERE IdPessoa = ? AND DataCadastro = '2026-03-01'"), {id}),
      1);
  struct Esperado {
    const char *coluna;
    QString valor;
  };
  const Esperado esperados[] = {
      {"NomePessoa", QStringLiteral("Marta Isabel d´Almeida Rocha")},
      {"NomeAbrevPessoa", QStringLiteral("Marta Rocha")},
      {"MoraPessoa", QStringLiteral("Rua das Flores, 12")},
      {"SexoPessoa", QStringLiteral("2")},
      {"DtNascPessoa", QStringLiteral("1990-05-17")},
      {"DocIdPessoa", QStringLiteral("1")},
      {"TransfBancoPessoa", QStringLiteral("1")},
      {"CTRPessoa", QStringLiteral("123456789")},
      {"AdmissaoPessoa", QStringLiteral("2026-02-02")},
      {"TemTxFixaIRSPessoa", QStringLiteral("2")},
      {"ReformaPessoa", QStringLiteral("1")},
      {"TitulaIRSPessoa", QStringLiteral("1")},
      {"ValidaPessoa", QStringLiteral("1")},
      {"ControloUser", QStringLiteral("RUI")},
  };
  for (const Esperado &e : esperados)
    EXPECT_EQ(coluna(e.coluna).toString().trimmed(), e.valor) << e.coluna;
  for (const auto &[c, v] : {std::pair{"VencBasePessoa", "1000.00"}, std::pair{"VencHoraPessoa", "5.77"},
                             std::pair{"VencDiarioPessoa", "46.16"}, std::pair{"TaxaSSEmprPessoa", "22.30"},
                             std::pair{"ValTxFixaIRSPessoa", "2.50"}})
    EXPECT_EQ(Money::fromVariant(coluna(c)).toString(2), QString::fromLatin1(v)) << c;
  EXPECT_FALSE(coluna("SaidaPessoa").toString().startsWith(QStringLiteral("20"))) << "no leaving date";
  EXPECT_GT(coluna("IdSeccao").toInt(), 0);
  EXPECT_GT(coluna("IdBanco").toInt(), 0);

  // Read back from the list by his number: every field as typed.
  carrega("LISTAR");
  mostra(QStringLiteral("900"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Marta Isabel d'Almeida Rocha"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_0")->currentText(), QStringLiteral("Activo"));
  EXPECT_EQ(campo<QComboBox>("EditCombo")->currentText(), QStringLiteral("Feminino"));
  EXPECT_EQ(campo<QDateEdit>("EcrData_1")->date(), QDate(1990, 5, 17));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_16")->currentText(), QStringLiteral("(ADM) Administracao"));
  EXPECT_EQ(campo<QComboBox>("EcrList_6")->currentText(), QStringLiteral("Cartão de Cidadão"));
  EXPECT_TRUE(campo<QCheckBox>("EcrFlag_1")->isChecked());
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_2")->value(), 1000.0);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_15")->value(), 22.3);
  EXPECT_EQ(campo<QComboBox>("EcrList_7")->currentIndex(), 2);
  EXPECT_EQ(campo<QComboBox>("EcrList_4")->currentText(), QStringLiteral("Seg.Social"));
  EXPECT_EQ(campo<QDateEdit>("EcrData_5")->date(), QDate(2026, 2, 2));

  // Changed: a raise whose register entry is cancelled still saves him.
  valor("EcrValor_2", 1200);
  registoCadastro(false, &aberto);
  carrega("GRAVAR");
  activa();
  EXPECT_TRUE(aberto);
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(Money::fromVariant(coluna("VencBasePessoa")).toString(2), QStringLiteral("1200.00"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Cadastro WHERE IdPessoa = ?"), {id}), 1);
  // Saved again without a new salary or category: no entry asked.
  escreve("EcrTxt_2", QStringLiteral("Vila Nova de Gaia"));
  registoCadastro(true, &aberto);
  carrega("GRAVAR");
  EXPECT_FALSE(aberto);
  EXPECT_EQ(coluna("LocaPessoa").toString(), QStringLiteral("Vila Nova de Gaia"));

  // His standing pay: a remuneration and a deduction typed by code in the grids.
  pasta(QStringLiteral("Remunerações"));
  auto *linhas = tabela->Parte<frmFichaFuncLinhas>();
  ASSERT_NE(linhas, nullptr);
  LayoutGrid *rem = linhas->GrelhaDe(LinhasFixas::Grelha::Remuneracoes);
  rem->tableView()->setFocus();
  QApplication::processEvents();
  barra("INSERTLIN", "REMUNER");
  ASSERT_EQ(rem->dataModel()->rowCount(), 1);
  dialogos.acknowledge(QStringLiteral("XX"));
  ASSERT_TRUE(CelulasRecibo::escreve(rem, 0, frmFichaFuncLinhas::RCodigo, QStringLiteral("XX")));
  ASSERT_EQ(dialogos.messages().size(), 3);
  EXPECT_EQ(dialogos.messages().at(2).text, frmFichaFuncLinhas::TextoCodigoInexistente(QStringLiteral("XX")));
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("PA")).toStdString(), "EditQuantidade");
  EXPECT_EQ(rem->text(0, QString::number(frmFichaFuncLinhas::RDesignacao)), QStringLiteral("Prémio de assiduidade"));
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("1")).toStdString(), "EditPercentagem");
  EXPECT_EQ(CelulasRecibo::segue(QString()).toStdString(), "EditValor");
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("35,50")).toStdString(), "");
  LayoutGrid *desc = linhas->GrelhaDe(LinhasFixas::Grelha::Descontos);
  desc->tableView()->setFocus();
  QApplication::processEvents();
  barra("INSERTLIN", "REMUNER");
  ASSERT_EQ(desc->dataModel()->rowCount(), 1);
  ASSERT_TRUE(CelulasRecibo::escreve(desc, 0, frmFichaFuncLinhas::DCodigo, QStringLiteral("DSEG")));
  EXPECT_EQ(CelulasRecibo::editorAberto().toStdString(), "EditTipoQt");
  EXPECT_EQ(CelulasRecibo::segue(LinhasFixas::TiposDesconto().at(0)).toStdString(), "EditPercDesc");
  EXPECT_EQ(CelulasRecibo::segue(QString()).toStdString(), "EditValorDesconto");
  EXPECT_EQ(CelulasRecibo::segue(QStringLiteral("12")).toStdString(), "");
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(
      Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT ValorRem FROM Remuneracoes WHERE IdPessoa = ?"), {id}))
          .toString(2),
      QStringLiteral("35.50"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Descontos WHERE IdPessoa = ? AND Tipo = 1"), {id}), 1);
  EXPECT_EQ(linhas->Linhas(LinhasFixas::Grelha::Remuneracoes).size(), 1) << "read back with the card";

  // Listed and printed.
  carrega("LISTAR");
  EXPECT_EQ(tabela->Grelha()->rowCount(), 4);
  carrega("PREVIEW");
  const QString papel = textoDaPrevia(tabela);
  EXPECT_TRUE(papel.contains(QStringLiteral("Marta Isabel d'Almeida Rocha")) ||
              papel.contains(QStringLiteral("Marta Isabel d´Almeida Rocha")))
      << papel.toStdString();
  activa();

  // The pay run of March gives him a slip with his standing remuneration.
  PayrollContext ctx;
  EmpresaTeste::contexto(ctx, *ligacao, sessao.LigacaoAno);
  clsPeriodo periodo{Relogio::sistema()};
  periodo.setAdoCn(ligacao.get());
  ASSERT_TRUE(periodo.LoadPeriodo(3));
  clsDadosGerarRecibos gerar;
  gerar.LimpaDadosGerar(periodo.DataFinal());
  {
    ExecucaoRecibos x(ctx);
    const ResultadoExecucao r = x.gerar(UtilizadorTeste::comRecibos(), periodo, gerar, false);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = ?"), {id}), 1);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT VencBase FROM Recibos WHERE IdPessoa = ?"), {id}))
                .toString(2),
            QStringLiteral("1200.00"));

  // His slip, from the card's slips tab: the detail bar's "Visualizar Recibo" previews it.
  mostra(QStringLiteral("900"));
  barra("ANEXO", "FICHA");
  EXPECT_EQ(pastas->currentIndex(), 8);
  auto *detalhe = campo<LayoutGrid>("GridEX3");
  ASSERT_EQ(detalhe->rowCount(), 1);
  detalhe->setCurrentRow(0);
  ButtonBar *operacoes = campo<ButtonBar>("BtOP");
  ASSERT_NE(operacoes, nullptr);
  ASSERT_NE(operacoes->group(QStringLiteral("OPERACOES")), nullptr);
  EXPECT_EQ(operacoes->group(QStringLiteral("OPERACOES"))->caption, QStringLiteral("OPERAÇÕES"));
  const ButtonBarItem *ver = operacoes->item(QStringLiteral("OPERACOES"), QStringLiteral("VER"));
  ASSERT_NE(ver, nullptr);
  EXPECT_EQ(ver->caption, QStringLiteral("Visualizar Recibo"));
  const auto previas = [] {
    int n = 0;
    for (QWidget *t : QApplication::topLevelWidgets())
      n += t->objectName() == QLatin1String("frm2004ArPreview") && t->isVisible();
    return n;
  };
  const int antesPrevia = previas();
  emit operacoes->itemClicked(QStringLiteral("OPERACOES"), *ver);
  QApplication::processEvents();
  EXPECT_EQ(previas(), antesPrevia + 1) << (dialogos.messages().isEmpty()
                                                ? std::string()
                                                : dialogos.messages().last().text.toStdString());
  for (QWidget *t : QApplication::topLevelWidgets())
    if (t->objectName() == QLatin1String("frm2004ArPreview"))
      t->close();
  activa();
  pasta(QStringLiteral("Ge&ral"));

  // Not deleted while his slip and his register entry refer to him.
  const int mensagens = int(dialogos.messages().size());
  dialogos.acknowledge(FichaFuncionario::TextoComRecibos());
  carrega("ELIMINAR");
  ASSERT_GT(dialogos.messages().size(), mensagens);
  EXPECT_EQ(dialogos.messages().last().text, FichaFuncionario::TextoComRecibos());
  EXPECT_EQ(dialogos.messages().last().kind, 4) << "a stop";
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  // With his slips gone, his register entry still holds him, and is named.
  for (const char *t : {"RemReciboRecl", "HorasRecibo", "Recibos", "RecibosReclass"})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1 WHERE IdPessoa = ?").arg(QLatin1String(t)), {id}))
        << t << ligacao->lastError().toStdString();
  dialogos.acknowledge(QStringLiteral("Em uso em: Cadastro."));
  carrega("ELIMINAR");
  EXPECT_TRUE(coluna("IdPessoa").isValid());
  // Once nothing refers to him he goes, with his standing pay.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Cadastro WHERE IdPessoa = ?"), {id}))
      << ligacao->lastError().toStdString();
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_FALSE(coluna("IdPessoa").isValid());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Remuneracoes WHERE IdPessoa = ?"), {id}), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Descontos WHERE IdPessoa = ?"), {id}), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario")), 3);
}

// The card follows what the clerk chooses: the contract type decides whether
// a reason, the share, days and hours worked are typed, the reason whether the
// replaced worker's NISS is; the external worker has his withholding boxes in
// place of the IRS option; the education level gives the course; the bank
// decides which branches are offered; the company account is asked only for
// a bank transfer.
// A new card after a stored employee: the identity document, the collective
// agreement's application and the IRS holders at their first position, the
// days of a month and of holidays at their own, and who saves it and when in
// place of the stored employee's last change.
TEST_P(FuncionariosFluxo, ANewCardStartsItsListsAndNumbersAtTheirFirstPositionAndShowsWhoAndWhen) {
  exec("UPDATE Funcionario SET DocIdPessoa = 2, AppIRCTPessoa = 3, TitulaIRSPessoa = 2, CasPessoa = 1, "
       "ControloUser = 'ANA', ControloData = '2026-02-10' WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("1"));
  ASSERT_TRUE(tabela->FichaVisivel());
  QStringList legendas;
  for (const QLabel *l : tabela->findChildren<QLabel *>())
    legendas << l->text().trimmed();
  for (const char *legenda : {"Utilizador :", "Última Alteração :"})
    EXPECT_TRUE(legendas.contains(QString::fromUtf8(legenda))) << legenda;
  QLineEdit *quem = campo<QLineEdit>("lblUser_0");
  QLineEdit *quando = campo<QLineEdit>("lblUser_1");
  ASSERT_NE(quem, nullptr);
  ASSERT_NE(quando, nullptr);
  EXPECT_EQ(quem->text(), QStringLiteral("ANA"));
  EXPECT_EQ(quando->text(), QStringLiteral("10-02-2026"));
  // Each caption and its box in the code box's row, after it, the caption at the box's left.
  QApplication::processEvents();
  QWidget *codigo = tabela->Codigo();
  int depois = codigo->geometry().right();
  for (QLineEdit *caixa : {quem, quando}) {
    SCOPED_TRACE(caixa->objectName().toStdString());
    const QLabel *rotulo = nullptr;
    for (const QLabel *l : tabela->findChildren<QLabel *>())
      if (l->buddy() == caixa)
        rotulo = l;
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->parentWidget(), codigo->parentWidget());
    EXPECT_EQ(caixa->parentWidget(), codigo->parentWidget());
    EXPECT_LT(depois, rotulo->geometry().left());
    EXPECT_LT(rotulo->geometry().right(), caixa->geometry().left());
    EXPECT_TRUE(rotulo->geometry().intersects(QRect(0, codigo->y(), 100000, codigo->height()))) << "on its row";
    depois = caixa->geometry().right();
  }
  EXPECT_EQ(campo<QComboBox>("EcrList_6")->currentIndex(), 2);
  EXPECT_EQ(campo<QSpinBox>("EcrNumero_1")->value(), 2);

  carrega("NOVO");
  EXPECT_EQ(campo<QComboBox>("EcrList_6")->currentIndex(), 0);
  EXPECT_EQ(campo<QComboBox>("EcrList_6")->currentText(), QStringLiteral("Bilhete de Identidade"));
  EXPECT_EQ(campo<QComboBox>("EcrList_5")->currentIndex(), 0);
  EXPECT_EQ(campo<QComboBox>("EcrList_5")->currentText(), QStringLiteral("N/Definida"));
  EXPECT_EQ(campo<QSpinBox>("EcrNumero_1")->value(), 0);
  EXPECT_EQ(campo<QSpinBox>("EcrNumero_2")->value(), 0);
  EXPECT_EQ(campo<QComboBox>("EcrList_4")->currentText(), QStringLiteral("Seg.Social"));
  EXPECT_EQ(campo<QComboBox>("EditCombo")->currentIndex(), 0);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_21")->value(), 30.0);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_22")->value(), 22.0);
  EXPECT_EQ(campo<QLineEdit>("lblUser_0")->text(), QStringLiteral("RUI"));
  EXPECT_EQ(campo<QLineEdit>("lblUser_1")->text(), Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
}

TEST_P(FuncionariosFluxo, TheCardFollowsContractExternalWorkerCourseAndBank) {
  ScriptedDialogs dialogos;
  contratosEMotivos();
  for (const char *sql :
       {"INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter) VALUES ('LIC', 'Licenciatura')",
        "INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BPI', 'Banco BPI')",
        "INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) SELECT IdBanco, 'C01', 'Centro' "
        "FROM Banco WHERE CodBanco = 'CGD'",
        "INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) SELECT IdBanco, 'B01', 'Baixa' "
        "FROM Banco WHERE CodBanco = 'BPI'"})
    exec(sql);
  // Contract type and reason.
  mostraContrato();
  auto *motivo = campo<QComboBox>("EcrNewCombo_1");
  auto *niss = campo<QLineEdit>("EcrTxt_66");
  escolhe("EcrNewCombo_0", QStringLiteral("CSL"));
  EXPECT_FALSE(motivo->isEnabled());
  for (const char *c : {"EcrValor_31", "EcrValor_32", "EcrValor_33"})
    EXPECT_FALSE(campo<QDoubleSpinBox>(c)->isEnabled()) << c;
  escolhe("EcrNewCombo_0", QStringLiteral("CTN"));
  EXPECT_TRUE(motivo->isEnabled());
  for (const char *c : {"EcrValor_31", "EcrValor_32", "EcrValor_33"})
    EXPECT_TRUE(campo<QDoubleSpinBox>(c)->isEnabled()) << c;
  EXPECT_FALSE(niss->isEnabled());
  escolhe("EcrNewCombo_1", QStringLiteral("STAT"));
  ASSERT_TRUE(niss->isEnabled());
  escreve("EcrTxt_66", QStringLiteral("12345678902"));
  escolhe("EcrNewCombo_1", QStringLiteral("ZZ01"));
  EXPECT_FALSE(niss->isEnabled());
  EXPECT_TRUE(niss->text().isEmpty());
  valor("EcrValor_31", 50);
  valor("EcrValor_32", 10);
  // A type without a letter takes the reason and the shares away.
  escolhe("EcrNewCombo_0", QStringLiteral("CSL"));
  EXPECT_EQ(motivo->currentIndex(), -1);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_31")->value(), 0.0);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_32")->value(), 0.0);
  escolhe("EcrNewCombo_0", QStringLiteral("CTN"));
  escolhe("EcrNewCombo_1", QStringLiteral("STAT"));
  escreve("EcrTxt_66", QStringLiteral("12345678902"));
  valor("EcrValor_33", 6);

  // The external worker.
  pasta(QStringLiteral("Vencimento"));
  auto *externo = campo<QCheckBox>("EcrFlag_3");
  EXPECT_FALSE(externo->isChecked());
  EXPECT_FALSE(campo<QComboBox>("EcrList_7")->isHidden());
  EXPECT_TRUE(campo<QDoubleSpinBox>("EcrValor_24")->isHidden());
  // The external worker's frame shows only for him; its box stays beside the fiscal data.
  EXPECT_TRUE(campo<QGroupBox>("FrExterno")->isHidden());
  EXPECT_FALSE(externo->isHidden());
  externo->setChecked(true);
  EXPECT_FALSE(campo<QGroupBox>("FrExterno")->isHidden());
  EXPECT_TRUE(campo<QComboBox>("EcrList_7")->isHidden());
  EXPECT_TRUE(campo<QDoubleSpinBox>("EcrValor_16")->isHidden());
  for (const char *c : {"EcrFlag_6", "EcrFlag_7", "EcrFlag_8", "EcrTxt_57"})
    EXPECT_FALSE(campo<QWidget>(c)->isHidden()) << c;
  campo<QCheckBox>("EcrFlag_6")->setChecked(true);
  valor("EcrValor_24", 23);
  campo<QCheckBox>("EcrFlag_6")->setChecked(false);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_24")->value(), 0.0) << "no VAT rate without VAT";
  campo<QCheckBox>("EcrFlag_7")->setChecked(true);
  valor("EcrValor_25", 25);
  campo<QCheckBox>("EcrFlag_8")->setChecked(true);
  campo<QCheckBox>("EcrFlag_7")->setChecked(false);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_25")->value(), 0.0);
  EXPECT_FALSE(campo<QCheckBox>("EcrFlag_8")->isChecked());
  externo->setChecked(false);
  EXPECT_TRUE(campo<QGroupBox>("FrExterno")->isHidden());
  EXPECT_FALSE(campo<QComboBox>("EcrList_7")->isHidden());
  EXPECT_TRUE(campo<QCheckBox>("EcrFlag_6")->isHidden());

  // The course of the education level, even over one typed by hand.
  pasta(QStringLiteral("Outros/RU"));
  escreve("EcrTxt_29", QStringLiteral("Curso antigo"));
  escolhe("EcrCombo_12", QStringLiteral("(LIC)"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_29")->text(), QStringLiteral("Licenciatura"));

  // The branches of the chosen bank; the company account only for a transfer.
  pasta(QStringLiteral("Ge&ral"));
  auto *balcao = campo<QComboBox>("EcrCombo_7");
  auto *contaEmpresa = campo<QComboBox>("EcrCombo_25");
  campo<QCheckBox>("EcrFlag_1")->setChecked(false);
  EXPECT_TRUE(contaEmpresa->isHidden());
  campo<QCheckBox>("EcrFlag_1")->setChecked(true);
  EXPECT_FALSE(contaEmpresa->isHidden());
  escolhe("EcrCombo_24", QStringLiteral("(CGD)"));
  ASSERT_EQ(balcao->count(), 1);
  EXPECT_EQ(balcao->itemText(0), QStringLiteral("(C01) Centro"));
  escolhe("EcrCombo_24", QStringLiteral("(BPI)"));
  ASSERT_EQ(balcao->count(), 1);
  escolhe("EcrCombo_7", QStringLiteral("(B01)"));
  // The IBAN as it is usually written, in groups of four: longer than its column with the blanks.
  escreve("EcrTxt_63", QStringLiteral("PT50 0035 0000 0000 0000 0002 9"));
  dialogos.acknowledge(FichaFuncionario::TextoIncompletoGravado());
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                 : dialogos.messages().last().text.toStdString());
  EXPECT_EQ(coluna("CursoPessoa", "1").toString().trimmed(), QStringLiteral("Licenciatura"));
  EXPECT_EQ(coluna("NISSSubstPessoa", "1").toString().trimmed(), QStringLiteral("12345678902"));
  EXPECT_EQ(coluna("IBANContaPessoa", "1").toString(), QStringLiteral("PT50003500000000000000029"));
  EXPECT_EQ(Money::fromVariant(coluna("PercTWSPessoa", "1")).toString(2), QStringLiteral("0.00"));
  EXPECT_EQ(Money::fromVariant(coluna("HorasTWSPessoa", "1")).toString(2), QStringLiteral("6.00"));
  EXPECT_EQ(coluna("IdAgenciaBanco", "1").toInt(),
            conta(QStringLiteral("SELECT IdAgenciaBanco FROM AgenciaBanco WHERE CodAgenciaBanco = 'B01'")));

  // Read again: the branch among its bank's, the reason and the NISS open.
  carrega("LISTAR");
  mostra(QStringLiteral("1"));
  EXPECT_EQ(balcao->currentText(), QStringLiteral("(B01) Baixa"));
  EXPECT_EQ(balcao->count(), 1);
  EXPECT_TRUE(motivo->isEnabled());
  EXPECT_TRUE(niss->isEnabled());
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_33")->value(), 6.0);
  // A new card offers no branch until a bank is chosen.
  carrega("NOVO");
  EXPECT_EQ(balcao->count(), 0);
}

// What the contract type and the reason do not allow is emptied by the
// clerk's change of either and by a new card; an employee shown keeps what he
// stored (read only), and a change to a type that allows it keeps it too.
TEST_P(FuncionariosFluxo, TheContractTypeEmptiesWhatItDoesNotAllowOnTheClerksChangeButAShownEmployeeKeepsIt) {
  ScriptedDialogs dialogos;
  contratosEMotivos();
  // A type that allows none of them, stored with all of them (an older program's, or edited by hand).
  exec("UPDATE Funcionario SET IdContrato = (SELECT IdContrato FROM Contrato WHERE CodContrato = 'CSL'), "
       "IdTabMot = (SELECT IdTabMot FROM TabMotivoCL WHERE CodTabMot = 'STAT'), PercTWSPessoa = 50, "
       "DiasTWSPessoa = 10, HorasTWSPessoa = 6, NISSSubstPessoa = '12345678902' WHERE NumPessoa = '1'");
  const int substituicao =
      ligacao->scalar(QStringLiteral("SELECT IdTabMot FROM TabMotivoCL WHERE CodTabMot = 'STAT'")).toInt();
  const char *const caixas[] = {"EcrValor_31", "EcrValor_32", "EcrValor_33"};
  const double guardados[] = {50, 10, 6};
  mostraContrato();
  auto *motivo = campo<QComboBox>("EcrNewCombo_1");
  auto *niss = campo<QLineEdit>("EcrTxt_66");
  EXPECT_EQ(motivo->currentData().toInt(), substituicao);
  EXPECT_FALSE(motivo->isEnabled());
  EXPECT_EQ(niss->text(), QStringLiteral("12345678902"));
  EXPECT_FALSE(niss->isEnabled());
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>(caixas[i])->value(), guardados[i]) << caixas[i];
    EXPECT_FALSE(campo<QDoubleSpinBox>(caixas[i])->isEnabled()) << caixas[i];
  }
  EXPECT_EQ(tabela->Modo(), 3) << "shown, not changed";

  // A type that allows them all keeps them, now open to the clerk.
  escolhe("EcrNewCombo_0", QStringLiteral("CTN"));
  EXPECT_EQ(motivo->currentData().toInt(), substituicao);
  EXPECT_TRUE(niss->isEnabled());
  EXPECT_EQ(niss->text(), QStringLiteral("12345678902"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>(caixas[i])->value(), guardados[i]) << caixas[i];
    EXPECT_TRUE(campo<QDoubleSpinBox>(caixas[i])->isEnabled()) << caixas[i];
  }
  // A reason without a replaced worker empties his NISS and nothing else.
  escolhe("EcrNewCombo_1", QStringLiteral("ZZ01"));
  EXPECT_TRUE(niss->text().isEmpty());
  EXPECT_FALSE(niss->isEnabled());
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_31")->value(), 50.0);
  escolhe("EcrNewCombo_1", QStringLiteral("STAT"));
  escreve("EcrTxt_66", QStringLiteral("12345678902"));
  // Back to the type without a letter: all of them go, and the save stores none.
  escolhe("EcrNewCombo_0", QStringLiteral("CSL"));
  EXPECT_EQ(motivo->currentIndex(), -1);
  EXPECT_TRUE(niss->text().isEmpty());
  for (const char *c : caixas)
    EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>(c)->value(), 0.0) << c;
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                 : dialogos.messages().last().text.toStdString());
  EXPECT_EQ(coluna("IdTabMot", "1").toInt(), 0);
  EXPECT_EQ(Money::fromVariant(coluna("PercTWSPessoa", "1")), Money());
  EXPECT_EQ(Money::fromVariant(coluna("HorasTWSPessoa", "1")), Money());
  EXPECT_TRUE(coluna("NISSSubstPessoa", "1").toString().trimmed().isEmpty());

  // A new card after a stored one with them: none, and no NISS asked without a reason.
  exec("UPDATE Funcionario SET IdContrato = (SELECT IdContrato FROM Contrato WHERE CodContrato = 'CTN'), "
       "IdTabMot = (SELECT IdTabMot FROM TabMotivoCL WHERE CodTabMot = 'STAT'), PercTWSPessoa = 50, "
       "NISSSubstPessoa = '12345678902' WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("1"));
  motivo = campo<QComboBox>("EcrNewCombo_1");
  niss = campo<QLineEdit>("EcrTxt_66");
  ASSERT_TRUE(niss->isEnabled());
  carrega("NOVO");
  EXPECT_EQ(motivo->currentIndex(), -1);
  EXPECT_TRUE(niss->text().isEmpty());
  EXPECT_FALSE(niss->isEnabled());
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_31")->value(), 0.0);
  EXPECT_EQ(dialogos.pending(), 0);
}

// "Comunicar Contrato - Seg. Social" on the list runs the sender program the
// setting names for the employee of the current row, the connection's parts
// as its arguments; its answer file has the list read again (here the
// stand-in marks the employee as sent, so the list shows it). "Comunicar
// lista" runs it for every employee of the list.
// What a change of a field does to the others is declared on the field: the
// card follows it with the window's change hook left out.
TEST_P(FuncionariosFluxo, TheFieldsRulesHoldWithoutTheWindowsChangeHook) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter) VALUES ('LIC', 'Licenciatura')");
  RegistoJanelas::regista(QString::fromLatin1(frmFichaFunc::Classe), [](QWidget *pai) -> QWidget * {
    RecordWindowConfig c = frmFichaFunc::Configuracao();
    c.campoAlterado = RecordWindowConfig::AoAlterar();
    return RecordWindow::Cria(c, pai);
  });
  abre();
  mostra(QStringLiteral("1"));
  ASSERT_TRUE(tabela->FichaVisivel());

  // 12 x 1 200 / (52 x 37,5) = 7,38 an hour; 7,5 hours a day.
  pasta(QStringLiteral("Vencimento"));
  valor("EcrValor_2", 1200);
  valor("EcrValor_9", 37.5);
  valor("EcrValor_10", 5);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_20")->value(), 7.5);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_17")->value(), 7.38);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_3")->value(), 55.35);
  valor("EcrValor_20", 4);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_3")->value(), 29.52) << "the day's pay of the hours typed";
  campo<QCheckBox>("EcrFlag_3")->setChecked(true);
  EXPECT_FALSE(campo<QGroupBox>("FrExterno")->isHidden());
  campo<QCheckBox>("EcrFlag_6")->setChecked(true);
  valor("EcrValor_24", 23);
  campo<QCheckBox>("EcrFlag_6")->setChecked(false);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_24")->value(), 0.0);
  campo<QCheckBox>("EcrFlag_7")->setChecked(true);
  valor("EcrValor_25", 25);
  campo<QCheckBox>("EcrFlag_9")->setChecked(true);
  campo<QCheckBox>("EcrFlag_7")->setChecked(false);
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("EcrValor_25")->value(), 0.0);
  EXPECT_FALSE(campo<QCheckBox>("EcrFlag_9")->isChecked());

  pasta(QStringLiteral("Outros/RU"));
  escreve("EcrTxt_29", QStringLiteral("Curso antigo"));
  escolhe("EcrCombo_12", QStringLiteral("(LIC)"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_29")->text(), QStringLiteral("Licenciatura"));
}

TEST_P(FuncionariosFluxo, TheListSendsContractsToSegurancaSocialThroughTheProgram) {
  ScriptedDialogs dialogos;
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString programa = pasta.filePath(QStringLiteral("envio.sh"));
  {
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Writes down its arguments, one line each, and answers for the employee.
    f.write("#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$(dirname \"$0\")/recebido-$7.txt\"; done\n"
            ": > \"$8/R$7.ok\"\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  ASSERT_TRUE(AppSettings::SaveSetting(QString::fromLatin1(EnvioSegSocial::AplicacaoDefinicao),
                                       QString::fromLatin1(EnvioSegSocial::SeccaoDefinicao),
                                       QString::fromLatin1(EnvioSegSocial::ChaveDefinicao), programa));
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  const auto item = [this](const char *chave) {
    const ButtonBarItem *i = tabela->Barra()->item(QStringLiteral("LISTA"), QString::fromLatin1(chave));
    EXPECT_NE(i, nullptr) << chave;
    if (i)
      emit tabela->Barra()->itemClicked(QStringLiteral("LISTA"), *i);
  };
  const auto recebido = [&pasta](int id) {
    QFile f(pasta.filePath(QStringLiteral("recebido-%1.txt").arg(id)));
    if (!f.open(QIODevice::ReadOnly))
      return QStringList();
    QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
      l.removeLast();
    return l;
  };
  ASSERT_TRUE(tabela->Grelha()->setCurrentRow(0));
  const int id = tabela->Grelha()->value(0, QStringLiteral("IdPessoa")).toInt();
  // Declined: nothing runs.
  dialogos.answer(false, QStringLiteral("Comunicar as alterações do contrato deste funcionário?"));
  item("WSSS");
  EXPECT_TRUE(recebido(id).isEmpty());
  // The program marks him as sent; the answer reads the list again, which shows it.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET LocaPessoa = 'Enviado' WHERE IdPessoa = ?"), {id}));
  dialogos.answer(true, QStringLiteral("Comunicar as alterações do contrato deste funcionário?"));
  item("WSSS");
  const QStringList a = recebido(id);
  ASSERT_EQ(a.size(), 8) << a.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(a.at(0), QStringLiteral("3"));
  EXPECT_EQ(a.at(1), GetParam() == DbEngine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"));
  EXPECT_EQ(a.at(6), QString::number(id));
  EXPECT_EQ(a.at(7), QDir::toNativeSeparators(pasta.filePath(QStringLiteral("WSSS"))));
  for (const QString &arg : a)
    EXPECT_FALSE(arg.contains(QStringLiteral("PWD="), Qt::CaseInsensitive)) << arg.toStdString();
  EXPECT_EQ(tabela->Grelha()->value(tabela->Grelha()->currentRow(), QStringLiteral("LocaPessoa")).toString(),
            QStringLiteral("Enviado"));

  // The whole list.
  dialogos.answer(true, QStringLiteral("Confirma a comunicação de dados à Segurança Social?"));
  item("WSSSL");
  for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
    EXPECT_FALSE(recebido(tabela->Grelha()->value(i, QStringLiteral("IdPessoa")).toInt()).isEmpty()) << i;

  // A program that is not there is named, and the list stays as it was.
  ASSERT_TRUE(AppSettings::SaveSetting(
      QString::fromLatin1(EnvioSegSocial::AplicacaoDefinicao), QString::fromLatin1(EnvioSegSocial::SeccaoDefinicao),
      QString::fromLatin1(EnvioSegSocial::ChaveDefinicao), pasta.filePath(QStringLiteral("falta.sh"))));
  dialogos.answer(true, QStringLiteral("Comunicar as alterações do contrato deste funcionário?"));
  dialogos.acknowledge(QStringLiteral("falta.sh"));
  const int antes = int(dialogos.messages().size());
  item("WSSS");
  ASSERT_GT(dialogos.messages().size(), antes);
  EXPECT_TRUE(dialogos.messages().last().text.contains(QStringLiteral("falta.sh")))
      << dialogos.messages().last().text.toStdString();
  AppSettings::DeleteSetting(QString::fromLatin1(EnvioSegSocial::AplicacaoDefinicao),
                             QString::fromLatin1(EnvioSegSocial::SeccaoDefinicao));
}

// The photo on the "Notas" tab: a file that is not a picture is refused,
// naming the field, and the box keeps its name; a picture goes in by its name
// in the company's images folder and shows; "Eliminar Fotografia" empties the
// box, which marks the card changed and is saved, and leaves the file.
// At 1 024 x 768 the card shows whole on every tab: no scroll bar, no label
// cut; the window grows within the main window to its largest tab. The pay
// tab ("Vencimento": fiscal data, pay and Segurança Social) fits too, and
// still does with the external worker's frame shown.
TEST_P(FuncionariosFluxo, TheCardFitsA1024x768ScreenOnEveryTab) {
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("1"));
  QApplication::processEvents();
  QStringList f = fichacabe::faltas(*tabela);
  pasta(QStringLiteral("Vencimento"));
  campo<QCheckBox>("EcrFlag_3")->setChecked(true);
  ASSERT_TRUE(campo<QGroupBox>("FrExterno")->isVisibleTo(tabela));
  for (const QString &falta : fichacabe::faltas(*tabela))
    f << QStringLiteral("(externo) ") + falta;
  EXPECT_TRUE(f.isEmpty()) << f.join(QStringLiteral("\n")).toStdString();
}

TEST_P(FuncionariosFluxo, ThePhotoIsChosenRefusedAndRemoved) {
  ScriptedDialogs dialogos;
  QTemporaryDir imagens;
  ASSERT_TRUE(imagens.isValid());
  const QString antes = ClsAppContexto::atual().EmpresaPathImagens();
  ClsAppContexto::atual().setEmpresaPathImagens(imagens.path());
  const QString foto = imagens.filePath(QStringLiteral("marta.png"));
  {
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(foto));
    QFile texto(imagens.filePath(QStringLiteral("notas.jpg")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("isto não é uma imagem");
  }
  QString escolhido;
  CV2004CommonDlg::definirDialogoFicheiro([&escolhido](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = escolhido;
    p.tituloFicheiro = QFileInfo(escolhido).fileName();
    return true;
  });
  abre();
  mostra(QStringLiteral("1"));
  pasta(QStringLiteral("Notas"));
  auto *caixa = campo<QLineEdit>("EcrTxt_59");
  auto *imagem = campo<QLabel>("imgPessoa");
  ASSERT_NE(imagem, nullptr);
  EXPECT_TRUE(imagem->pixmap().isNull());

  escolhido = imagens.filePath(QStringLiteral("notas.jpg"));
  dialogos.acknowledge(QStringLiteral("«Fotografia»"));
  campo<QPushButton>("CmdFoto_0")->click();
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().text, frmFichaFuncFoto::TextoNaoImagem(escolhido));
  EXPECT_TRUE(caixa->text().isEmpty());
  EXPECT_EQ(tabela->Modo(), 3) << "nothing changed";

  escolhido = foto;
  campo<QPushButton>("CmdFoto_0")->click();
  EXPECT_EQ(caixa->text(), QStringLiteral("marta.png"));
  EXPECT_FALSE(imagem->pixmap().isNull());
  EXPECT_LE(imagem->pixmap().width(), imagem->contentsRect().width());
  dialogos.acknowledge(FichaFuncionario::TextoIncompletoGravado());
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(coluna("FotoPessoa", "1").toString().trimmed(), QStringLiteral("marta.png"));
  // Read again, the picture shows with the employee.
  carrega("LISTAR");
  mostra(QStringLiteral("1"));
  EXPECT_FALSE(imagem->pixmap().isNull());

  campo<QPushButton>("CmdFoto_1")->click();
  EXPECT_TRUE(caixa->text().isEmpty());
  EXPECT_TRUE(imagem->pixmap().isNull());
  EXPECT_EQ(tabela->Modo(), 1) << "removing the photo is an edit";
  dialogos.acknowledge(FichaFuncionario::TextoIncompletoGravado());
  carrega("GRAVAR");
  EXPECT_TRUE(coluna("FotoPessoa", "1").toString().trimmed().isEmpty());
  EXPECT_TRUE(QFileInfo::exists(foto)) << "the file stays";
  CV2004CommonDlg::definirDialogoFicheiro({});
  ClsAppContexto::atual().setEmpresaPathImagens(antes);
}

// The card printed: on the card face PREVIEW prints the employee's detail
// list, headed by his number and name; the preview's pages written to PDF
// hold them as text.
TEST_P(FuncionariosFluxo, TheCardPrintsToPdfWithTheEmployeesNumberAndName) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET NumPessoa = '4711', NomePessoa = 'Joaquina Esteves Prata' WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("4711"));
  ASSERT_TRUE(tabela->FichaVisivel());
  pasta(QStringLiteral("Recibos"));
  carrega("PREVIEW");
  const ReportDocument doc = documentoDaPrevia(tabela);
  ASSERT_GE(doc.pageCount(), 1);
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("ficha.pdf"));
  QString erro;
  ASSERT_TRUE(ReportPdfWriter::write(doc, pdf, &erro)) << erro.toStdString();
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString texto = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
  EXPECT_TRUE(texto.contains(QStringLiteral("Joaquina Esteves Prata"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("4711"))) << texto.toStdString();
  activa();
}

// The list printed: on the list face PREVIEW prints the browse list through
// the one preview, every page under the window's header ("Lista da
// Funcionários" as title, "FUNCIONÁRIOS" on the left) while no saved view
// gives another.
TEST_P(FuncionariosFluxo, TheListPrintsUnderItsOwnPageHeader) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET NomePessoa = 'Joaquina Esteves Prata' WHERE NumPessoa = '1'");
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  carrega("PREVIEW");
  const ReportDocument doc = documentoDaPrevia(tabela);
  ASSERT_GE(doc.pageCount(), 1);
  QStringList textos;
  for (const ReportPage &p : doc.pages) {
    const auto de = [&p](const char *controlo) {
      QStringList t;
      for (const ReportPrimitive *x : p.ofControl(QString::fromLatin1(controlo)))
        t << x->text;
      return t;
    };
    EXPECT_EQ(de("txtTitulo"), QStringList{QStringLiteral("Lista da Funcionários")});
    EXPECT_EQ(de("txtEsq"), QStringList{QStringLiteral("FUNCIONÁRIOS")});
    textos << p.texts();
  }
  EXPECT_TRUE(textos.contains(QStringLiteral("Joaquina Esteves Prata"))) << textos.join('|').toStdString();
  activa();
}

// F7 in a note offers the values other employees have in it; the one chosen
// goes into the note and marks the card changed, Escape leaves the note as
// it was.
TEST_P(FuncionariosFluxo, NotesOfferTheValuesOtherEmployeesHaveInThem) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET Obs2Pessoa = 'Turno da noite' WHERE NumPessoa = '2'");
  exec("UPDATE Funcionario SET Obs2Pessoa = 'Part-time' WHERE NumPessoa = '3'");
  abre();
  mostra(QStringLiteral("1"));
  pasta(QStringLiteral("Outros"));
  auto *nota = campo<QLineEdit>("EcrInfoTxt_1");
  nota->setFocus();
  QTest::keyClick(nota, Qt::Key_F7);
  auto *lista = tabela->findChild<QComboBox *>(QStringLiteral("ListaObs"));
  ASSERT_NE(lista, nullptr);
  EXPECT_TRUE(lista->isVisible());
  EXPECT_TRUE(nota->isHidden());
  ASSERT_EQ(lista->count(), 2);
  EXPECT_EQ(lista->itemText(0), QStringLiteral("Part-time"));
  QTest::keyClick(lista, Qt::Key_Escape);
  EXPECT_FALSE(nota->isHidden());
  EXPECT_TRUE(nota->text().isEmpty());
  EXPECT_EQ(tabela->Modo(), 3);
  QTest::keyClick(nota, Qt::Key_F7);
  lista->setCurrentIndex(lista->findText(QStringLiteral("Turno da noite")));
  emit lista->activated(lista->currentIndex());
  EXPECT_EQ(nota->text(), QStringLiteral("Turno da noite"));
  EXPECT_TRUE(lista->isHidden());
  EXPECT_EQ(tabela->Modo(), 1);
}

// The list opened again from its menu entry after the clerk closed it takes
// the connection the closed window left: no login on the server, no file
// opened, the installation's settings for the extra fields' captions read on
// a connection left idle as well. The window's connection is its own still.
TEST_P(FuncionariosFluxo, TheListOpenedAgainTakesTheConnectionItsClosedWindowLeft) {
  ScriptedDialogs dialogos;
  abre();
  const auto sessaoDe = [](DbConnection *c) {
    return c->engine() == DbEngine::PostgreSQL ? c->scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong()
                                               : qint64(0);
  };
  ASSERT_NE(tabela->Ligacao(), nullptr);
  EXPECT_NE(tabela->Ligacao(), ligacao.get());
  const qint64 primeira = sessaoDe(tabela->Ligacao());
  QPointer<RecordWindow> fechada = tabela;
  carrega("SAIR");
  for (int i = 0; i < 100 && fechada; ++i)
    QTest::qWait(10);
  ASSERT_TRUE(fechada.isNull());

  const quint64 antes = DbConnection::aberturas();
  reabre();
  ASSERT_NE(tabela->Ligacao(), nullptr);
  EXPECT_EQ(DbConnection::aberturas(), antes) << "no new login, no file opened";
  EXPECT_EQ(sessaoDe(tabela->Ligacao()), primeira);
  EXPECT_EQ(tabela->Grelha()->rowCount(), 3);
}

// The list's "Ficha" column tells the state the last save found the record
// in: "Pronta", "Incompleta", or "N/ Definido" for a record never judged. The
// list is one statement over the employee and the tables his codes point to:
// a code, its description and both joined ("CGD-Caixa Geral"), a contract's
// type through the contract, and the columns in their order, 23 of them shown.
TEST_P(FuncionariosFluxo, TheListTellsWhetherEachRecordIsReadyAndOffersItsCodesDescriptions) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET ValidaPessoa = 1 WHERE NumPessoa = '1'");
  exec("UPDATE Funcionario SET ValidaPessoa = 0 WHERE NumPessoa = '2'");
  exec("UPDATE Funcionario SET ValidaPessoa = NULL WHERE NumPessoa = '3'");
  exec("UPDATE Funcionario SET IdBanco = (SELECT IdBanco FROM Banco WHERE CodBanco = 'CGD'), TransfBancoPessoa = 1, "
       "FilhosIRSPessoa = 2 WHERE NumPessoa = '1'");
  exec("UPDATE Funcionario SET IdBanco = 0, TransfBancoPessoa = 0, FilhosIRSPessoa = 0 WHERE NumPessoa = '2'");
  exec("INSERT INTO TabContratoCL (CodTabCtr, DescTabCtr) SELECT 'N', 'Intermitente' WHERE NOT EXISTS "
       "(SELECT 1 FROM TabContratoCL WHERE CodTabCtr = 'N')");
  exec("INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) SELECT 'CTN', 'Intermitente', IdTabCtr "
       "FROM TabContratoCL WHERE CodTabCtr = 'N'");
  exec("UPDATE Funcionario SET IdContrato = (SELECT IdContrato FROM Contrato WHERE CodContrato = 'CTN') "
       "WHERE NumPessoa = '1'");
  abre();
  LayoutGrid *g = tabela->Grelha();
  // Printed under the window's own page header while no saved view gives one.
  EXPECT_EQ(g->printSettings().header1, QStringLiteral("\rLista da Funcionários"));
  EXPECT_EQ(g->printSettings().header3, QStringLiteral("FUNCIONÁRIOS"));
  ASSERT_GE(g->columnIndex(QStringLiteral("ValidaPessoa")), 0);
  EXPECT_EQ(g->column(QStringLiteral("ValidaPessoa")).caption, QStringLiteral("Ficha"));
  EXPECT_TRUE(g->column(QStringLiteral("ValidaPessoa")).visible);
  QMap<QString, int> linha;
  for (int i = 0; i < g->rowCount(); ++i)
    linha.insert(g->text(i, QStringLiteral("NumPessoa")).trimmed(), i);
  ASSERT_EQ(linha.size(), 3);
  const auto texto = [&](const char *num, const char *col) {
    return g->text(linha.value(QString::fromLatin1(num)), QString::fromLatin1(col));
  };
  EXPECT_EQ(texto("1", "ValidaPessoa"), QStringLiteral("Pronta"));
  EXPECT_EQ(texto("2", "ValidaPessoa"), QStringLiteral("Incompleta"));
  EXPECT_EQ(texto("3", "ValidaPessoa"), QStringLiteral("N/ Definido"));
  // A code, its description and both joined; an employee without one shows the empty texts.
  EXPECT_EQ(texto("1", "CodBanco"), QStringLiteral("CGD"));
  EXPECT_EQ(texto("1", "DescBanco"), QStringLiteral("Caixa Geral"));
  EXPECT_EQ(texto("1", "BANCO"), QStringLiteral("CGD-Caixa Geral"));
  EXPECT_EQ(texto("2", "BANCO"), QStringLiteral("N/ Definido"));
  EXPECT_EQ(texto("1", "CodTabCtr"), QStringLiteral("N")) << "the contract's type through the contract";
  EXPECT_EQ(texto("2", "DescContrato"), QStringLiteral("N/A"));
  EXPECT_EQ(texto("1", "TransfBancoPessoa"), QStringLiteral("Sim"));
  EXPECT_EQ(texto("2", "TransfBancoPessoa"), QStringLiteral("Não"));
  EXPECT_EQ(texto("1", "FilhosIRSPessoa").trimmed(), QStringLiteral("2"));
  EXPECT_EQ(texto("2", "FilhosIRSPessoa").trimmed(), QString()) << "a count of 0 shows blank";
  // The ids are there for the window, never offered; the columns in their
  // order, and the 23 shown by default.
  for (const char *c : {"IdPessoa", "IdEstabelecimento", "IdBairroFiscal", "IdBanco", "IdAgenciaBanco"}) {
    ASSERT_GE(g->columnIndex(QString::fromLatin1(c)), 0) << c;
    EXPECT_FALSE(g->column(QString::fromLatin1(c)).visible) << c;
  }
  QStringList porOrdem, mostradas;
  for (int i = 0; i < g->columnCount(); ++i)
    porOrdem << QString();
  for (int i = 0; i < g->columnCount(); ++i) {
    const GridColumn &c = g->column(i);
    ASSERT_GE(c.position, 0);
    ASSERT_LT(c.position, g->columnCount());
    porOrdem[c.position] = c.key;
  }
  for (const QString &k : porOrdem)
    if (g->column(k).visible)
      mostradas << k;
  EXPECT_EQ(g->columnCount(), 113);
  EXPECT_EQ(porOrdem.mid(0, 6), (QStringList{QStringLiteral("IdPessoa"), QStringLiteral("ValidaPessoa"),
                                             QStringLiteral("NumPessoa"), QStringLiteral("NomeAbrevPessoa"),
                                             QStringLiteral("NomePessoa"), QStringLiteral("DescStatus")}));
  EXPECT_EQ(porOrdem.value(77), QStringLiteral("Obs1Pessoa"));
  EXPECT_EQ(porOrdem.value(94), QStringLiteral("Dt6Pessoa"));
  EXPECT_EQ(porOrdem.value(112), QStringLiteral("NISSSubstPessoa"));
  EXPECT_EQ(mostradas.size(), 23) << mostradas.join(QLatin1Char(' ')).toStdString();
}

// The list as the clerk gets it, column by column in its order (key, result
// column, caption, width, shown, description, group prefix, empty text, kind,
// formats, alignments, value list) and row by row (each cell's text and value),
// over an employee whose every look-up is filled, one whose look-ups hold a
// code without description or point at no row, and one with none: the same
// on both engines, whatever statement reads it.
#include "funcionarios_lista.inc"

QStringList listaComoSeVe(LayoutGrid &g) {
  QStringList l;
  QVector<int> porOrdem(g.columnCount(), -1);
  for (int i = 0; i < g.columnCount(); ++i)
    if (const int p = g.column(i).position; p >= 0 && p < porOrdem.size())
      porOrdem[p] = i;
  const auto nulo = [](const QVariant &v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); };
  for (const int i : porOrdem) {
    if (i < 0) {
      l << QStringLiteral("<sem coluna>");
      continue;
    }
    const GridColumn &c = g.column(i);
    QStringList valores;
    for (const GridValueList::Entry &e : c.valueList.entries())
      valores << e.value.toString() + QLatin1Char('=') + e.caption;
    l << QStringList{c.key,
                     c.dataField,
                     c.caption,
                     QString::number(c.width),
                     c.visible ? QStringLiteral("v") : QStringLiteral("-"),
                     c.description,
                     c.groupPrefix,
                     c.noValueText,
                     QString::number(int(c.valueType)),
                     c.format,
                     c.groupFormat,
                     QString::number(int(c.headerAlignment)) + QString::number(int(c.textAlignment)),
                     valores.join(QLatin1Char(','))}
             .join(QLatin1Char('|'));
  }
  QMap<QString, int> linhas;
  for (int r = 0; r < g.rowCount(); ++r)
    linhas.insert(g.text(r, QStringLiteral("NumPessoa")).trimmed(), r);
  for (auto it = linhas.cbegin(); it != linhas.cend(); ++it)
    for (const int i : porOrdem)
      if (i >= 0) {
        const QString chave = g.column(i).key;
        l << QStringLiteral("%1|%2|%3|%4")
                 .arg(it.key(), chave, g.text(it.value(), chave), nulo(g.value(it.value(), chave)));
      }
  return l;
}

TEST_P(FuncionariosFluxo, TheListShowsEveryColumnAndEveryValueOfItsEmployees) {
  ScriptedDialogs dialogos;
  // The rates' format is the year's configuration, the test's own session's.
  ConfigBase::daSessao(sessao).setPercentagemFormato(QStringLiteral("#,##0.00"));
  // Every look-up of employee 1 filled.
  exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('LS', 'Licença sem vencimento')");
  exec("INSERT INTO ZonasPais (CodZonaPais, DescZonaPais) VALUES ('LX', 'Lisboa')");
  exec("INSERT INTO CRSS (CodCRSS, DescCRSS) VALUES ('CR11', 'Centro Distrital de Lisboa')");
  exec("INSERT INTO EstadoCivil (CodEstadoCivil, DescEstadoCivil) VALUES ('S', 'Solteiro')");
  exec("INSERT INTO SegSocial (CodSegSocial, DescSegSocial) VALUES ('RGX', 'Regime Geral')");
  exec("INSERT INTO TabelaIRS (CodTabIRS, DescTabIRS) VALUES ('T1', 'Não casado')");
  exec("INSERT INTO Sindicato (CodSindicato, DescSindicato) VALUES ('SPZ', 'Sindicato do Norte')");
  exec("INSERT INTO Seguradora (CodSeguradora, DescSeguradora) VALUES ('FID', 'Fidelidade')");
  exec("INSERT INTO CategoriaProf (CodCategoria, DescCategoria) VALUES ('OP1', 'Operário de 1ª')");
  exec("INSERT INTO CentroAnalitico (CodCentroAnalitico, DescCentroAnalitico) VALUES ('CA7', 'Fábrica')");
  exec("INSERT INTO Profissoes (CodProfissao, GrupoProfissao) VALUES ('7512.1', 'Padeiro')");
  exec("INSERT INTO BairroFiscal (CodBairroFiscal, DescBairroFiscal) VALUES ('3107', 'Porto 1')");
  exec("INSERT INTO AgenciaBanco (CodAgenciaBanco, DescAgenciaBanco, IdBanco) "
       "SELECT '0012', 'Centro', IdBanco FROM Banco WHERE CodBanco = 'CGD'");
  exec("INSERT INTO CCusto (CodCCusto, DescCCusto) VALUES ('CC9', 'Produção')");
  exec("INSERT INTO Horario (CodHorario, DescHorario) VALUES ('H8', 'Das 8 às 17')");
  exec("INSERT INTO TabContratoCL (CodTabCtr, DescTabCtr) VALUES ('Z', 'Muito curto')");
  exec("INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) SELECT 'CTZ', 'A termo curto', IdTabCtr "
       "FROM TabContratoCL WHERE CodTabCtr = 'Z'");
  exec("INSERT INTO TabMotivoCL (CodTabMot, DescTabMot) VALUES ('M3', 'Acréscimo de actividade')");
  exec("UPDATE Funcionario SET "
       "IdStatus = (SELECT IdStatus FROM Status WHERE CodStatus = 'LS'), "
       "IdZonaPais = (SELECT IdZonaPais FROM ZonasPais WHERE CodZonaPais = 'LX'), "
       "IdCRSS = (SELECT IdCRSS FROM CRSS WHERE CodCRSS = 'CR11'), "
       "IdEstadoCivil = (SELECT IdEstadoCivil FROM EstadoCivil WHERE CodEstadoCivil = 'S'), "
       "IdSegSocial = (SELECT IdSegSocial FROM SegSocial WHERE CodSegSocial = 'RGX'), "
       "IdTabIRS = (SELECT IdTabIRS FROM TabelaIRS WHERE CodTabIRS = 'T1'), "
       "IdSindicato = (SELECT IdSindicato FROM Sindicato WHERE CodSindicato = 'SPZ'), "
       "IdSeguradora = (SELECT IdSeguradora FROM Seguradora WHERE CodSeguradora = 'FID'), "
       "IdCategoria = (SELECT IdCategoria FROM CategoriaProf WHERE CodCategoria = 'OP1'), "
       "IdCentroAnalitico = (SELECT IdCentroAnalitico FROM CentroAnalitico WHERE CodCentroAnalitico = 'CA7'), "
       "IdProfissao = (SELECT IdProfissao FROM Profissoes WHERE CodProfissao = '7512.1'), "
       "IdEstabelecimento = (SELECT IdEstabelecimento FROM Estabelecimento WHERE CodEstabelecimento = 'SEDE'), "
       "IdBanco = (SELECT IdBanco FROM Banco WHERE CodBanco = 'CGD'), "
       "IdAgenciaBanco = (SELECT IdAgenciaBanco FROM AgenciaBanco WHERE CodAgenciaBanco = '0012'), "
       "IdBairroFiscal = (SELECT IdBairroFiscal FROM BairroFiscal WHERE CodBairroFiscal = '3107'), "
       "IdCCusto = (SELECT IdCCusto FROM CCusto WHERE CodCCusto = 'CC9'), "
       "IdHorario = (SELECT IdHorario FROM Horario WHERE CodHorario = 'H8'), "
       "IdContrato = (SELECT IdContrato FROM Contrato WHERE CodContrato = 'CTZ'), "
       "IdTabMot = (SELECT IdTabMot FROM TabMotivoCL WHERE CodTabMot = 'M3'), "
       "ValidaPessoa = 1, NomeAbrevPessoa = 'Ana R.', MoraPessoa = 'Rua do Sol, 3', LocaPessoa = 'Gaia', "
       "CPostPessoa = '4400-001', CTRPessoa = '123456789', NumBenefPessoa = '11122233344', NumBIPessoa = '9876543', "
       "Tele1Pessoa = '220000001', TelemovelPessoa = '910000001', "
       "EMailPessoa = 'ana@exemplo.pt', EmissaoBIPessoa = '2019-04-30', TitulaIRSPessoa = 2, FilhosIRSPessoa = 3, "
       "TemTxFixaIRSPessoa = 1, ValTxFixaIRSPessoa = 12.5, NumSindicatoPessoa = 'S-77', NumApolicePessoa = 'AP-9', "
       "TransfBancoPessoa = 1, NIBContaBancoPessoa = '003500120000000000077', ObsGeralPessoa = 'Turno da noite', "
       "VencBasePessoa = 1234.56, SubsTurnoPessoa = 45.1, ValorRefeicaoPessoa = 6, NumDiuturPessoa = 2, "
       "ValorDiuturPessoa = 20.25, IHTPessoa = 15, ValorAjuCustoPais = 50.5, ValorAjuCustoEstrang = 100, "
       "DescontoHoraPessoa = 1.75, HorasSemanaPessoa = 37.5, DiaSemanaPessoa = 5, HoraDiaPessoa = 7.5, "
       "AdmissaoPessoa = '2015-09-01', BSQualificacaoPessoa = 3, BsHorario = 2, SaidaPessoa = '2026-12-31', "
       "BsSaida = 4, UltPromocaoPessoa = '2024-02-29', BsPromocao = 1, Registo = '2015-08-30', "
       "ControloUser = 'RUI', ControloData = '2026-03-02', Obs1Pessoa = 'Nota um', Obs6Pessoa = 'Nota seis', "
       "ST1Pessoa = 1, ST6Pessoa = 0, Dt1Pessoa = '2026-01-15', Dt6Pessoa = '2026-06-30', DocIdPessoa = 2, "
       "TipoTWSPessoa = 1, InicioContratoPessoa = '2026-01-01', FimContratoPessoa = '2026-06-30', "
       "PercTWSPessoa = 50, DiasTWSPessoa = 10.5, HorasTWSPessoa = 80, NISSSubstPessoa = '12345678901' "
       "WHERE NumPessoa = '1'");
  // Employee 2: a code without description, and ids of no row.
  exec("INSERT INTO Banco (CodBanco) VALUES ('SD')");
  exec("UPDATE Funcionario SET IdBanco = (SELECT IdBanco FROM Banco WHERE CodBanco = 'SD'), IdAgenciaBanco = 999, "
       "IdEstabelecimento = 999, IdContrato = 999, IdTabMot = 0, ValidaPessoa = 0, TitulaIRSPessoa = 0, "
       "TransfBancoPessoa = 0, DocIdPessoa = 9 WHERE NumPessoa = '2'");
  // Employee 3: nothing looked up, nothing filled.
  exec("UPDATE Funcionario SET IdStatus = NULL, IdBanco = NULL, IdEstabelecimento = NULL, IdContrato = NULL, "
       "ValidaPessoa = NULL, NomeAbrevPessoa = NULL, VencBasePessoa = NULL, AdmissaoPessoa = NULL, "
       "TransfBancoPessoa = NULL, ST1Pessoa = NULL WHERE NumPessoa = '3'");
  abre();
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 3);
  g->fetchAll();
  const QStringList visto = listaComoSeVe(*g);
  QStringList esperado;
  for (const char *linha : kListaFuncionarios)
    esperado << QString::fromUtf8(linha);
  ASSERT_EQ(visto.size(), esperado.size());
  for (int i = 0; i < visto.size(); ++i)
    EXPECT_EQ(visto.at(i).toStdString(), esperado.at(i).toStdString()) << "line " << i;
  EXPECT_EQ(dialogos.pending(), 0);
}

// The list's rates show the year's own format as it stands when the window is
// made, its quantities and its counts' group rows the quantity format, the
// long-service increments counted bare; amounts, days and marks their fixed looks.
TEST_P(FuncionariosFluxo, TheListsColumnsTakeTheYearsFormatsByTheirKind) {
  ConfigBase::daSessao(sessao).setPercentagemFormato(QStringLiteral("0.0"));
  const RecordWindowConfig c = frmFichaFunc::Configuracao();
  const struct {
    const char *chave, *formato, *grupo;
    GridValueType tipo;
    int alinhamentos; // caption, then text
  } casos[] = {
      {"HorasSemanaPessoa", "0.0; ; ", "0.0; ; ", GridValueType::Money, 12},
      {"PercTWSPessoa", "0.0; ; ", "0.0; ; ", GridValueType::Money, 12},
      {"DiasTWSPessoa", "#,##0.000; ; ", "#,##0.000; ; ", GridValueType::Money, 12},
      {"FilhosIRSPessoa", "##; ; ", "#,##0.000; ; ", GridValueType::Money, 12},
      {"NumDiuturPessoa", "##; ; ", "##", GridValueType::Money, 12},
      {"VencBasePessoa", "#,##0.00; ; ", "#,##0.00; ; ", GridValueType::Money, 12},
      {"AdmissaoPessoa", "dd-MM-yyyy", "dd-MM-yyyy", GridValueType::Date, 11},
      {"EmissaoBIPessoa", "dd-MM-yyyy", "dd-MM-yyyy", GridValueType::Date, 0},
      {"TemTxFixaIRSPessoa", "\"Sim\";\"Não \";\"Não\"", "\"Sim\";\"Não \";\"Não\"", GridValueType::Integer, 10},
      {"BSHorario", "", "", GridValueType::Integer, 0},
      {"ControloUser", "", "", GridValueType::Text, 10},
  };
  for (const auto &k : casos) {
    const GridColumn *g = nullptr;
    for (const GridColumn &x : c.colunasExtra)
      if (x.key == QLatin1String(k.chave))
        g = &x;
    ASSERT_NE(g, nullptr) << k.chave;
    EXPECT_EQ(g->format, QString::fromUtf8(k.formato)) << k.chave;
    EXPECT_EQ(g->groupFormat, QString::fromUtf8(k.grupo)) << k.chave;
    EXPECT_EQ(g->valueType, k.tipo) << k.chave;
    EXPECT_EQ(int(g->headerAlignment) * 10 + int(g->textAlignment), k.alinhamentos) << k.chave;
  }
}

// Beside the number, the card shows whether the record as it stands is ready
// for the pay computations, and follows the clerk's changes: a regime chosen
// and an establishment complete it (a sex is not asked), an external worker is always complete.
TEST_P(FuncionariosFluxo, TheCardShowsWhetherTheRecordIsComplete) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET IdSegSocial = 0, ExternaPessoa = 0, DiasMensaisFunc = 30, SexoPessoa = 0, "
       "IdEstabelecimento = 0 WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("1"));
  auto *estado = campo<QLabel>("imgEstado");
  ASSERT_NE(estado, nullptr);
  EXPECT_FALSE(estado->pixmap().isNull());
  EXPECT_FALSE(estado->property("completa").toBool());
  EXPECT_EQ(estado->toolTip(), QStringLiteral("Ficha Incompleta"));
  pasta(QStringLiteral("Vencimento"));
  campo<QCheckBox>("EcrFlag_3")->setChecked(true);
  EXPECT_TRUE(estado->property("completa").toBool()) << "an external worker is complete";
  campo<QCheckBox>("EcrFlag_3")->setChecked(false);
  EXPECT_FALSE(estado->property("completa").toBool());
  escolhe("EcrCombo_19", QStringLiteral("RG"));
  EXPECT_FALSE(estado->property("completa").toBool()) << "no establishment";
  pasta(QStringLiteral("Outros/RU"));
  escolhe("EcrCombo_1", QStringLiteral("(SEDE)"));
  EXPECT_TRUE(estado->property("completa").toBool()) << "complete with no sex chosen";
  EXPECT_EQ(estado->toolTip(), QStringLiteral("Ficha Pronta"));
}

// The card's code boxes read "(code) description", the situation and the
// marital status their description alone, the other look-ups as before;
// entering and leaving one without choosing keeps its row and marks nothing.
// A situation chosen gives its Segurança Social observation to an employee
// who has none of his own, and the completeness picture follows it; an
// employee of no bank is offered no branch; this year has no older IRS table.
TEST_P(FuncionariosFluxo, TheCodeBoxesAndWhatTheSituationAndTheBankBring) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) SELECT IdBanco, '0012', 'Centro' "
       "FROM Banco WHERE CodBanco = 'CGD'");
  exec("UPDATE Status SET ObsSegSocial = 'Baixa por doença' WHERE CodStatus = 'BXA'");
  exec("UPDATE Status SET ObsSegSocial = 'Suspensão do contrato' WHERE CodStatus = 'SUS'");
  exec("UPDATE Funcionario SET IdStatus = 0, ObsSegSocialPessoa = '', ExternaPessoa = 0, SexoPessoa = 1, "
       "DiasMensaisFunc = 30, IdSegSocial = (SELECT MIN(IdSegSocial) FROM SegSocial WHERE CodSegSocial = 'RG'), "
       "IdSeccao = (SELECT IdSeccao FROM Seccao WHERE CodSeccao = 'ADM'), "
       "IdEstadoCivil = (SELECT IdEstadoCivil FROM EstadoCivil WHERE CodEstadoCivil = 'C'), "
       "IdBanco = (SELECT IdBanco FROM Banco WHERE CodBanco = 'CGD'), "
       "IdAgenciaBanco = (SELECT IdAgenciaBanco FROM AgenciaBanco WHERE CodAgenciaBanco = '0012'), "
       "IdEstabelecimento = (SELECT IdEstabelecimento FROM Estabelecimento WHERE CodEstabelecimento = 'SEDE') "
       "WHERE NumPessoa = '1'");
  exec("UPDATE Funcionario SET IdBanco = 0, IdAgenciaBanco = 0 WHERE NumPessoa = '2'");
  abre();
  mostra(QStringLiteral("1"));
  EXPECT_EQ(tabela->findChild<QComboBox *>(QStringLiteral("EcrCombo_20")), nullptr) << "no older IRS table in 2026";
  EXPECT_EQ(campo<QComboBox>("EcrCombo_0")->currentIndex(), -1);
  EXPECT_EQ(campo<QComboBox>("EcrCombo_3")->currentText(), QStringLiteral("Casado"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_16")->currentText(), QStringLiteral("(ADM) Administracao"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_24")->currentText(), QStringLiteral("(CGD) Caixa Geral"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_7")->currentText(), QStringLiteral("(0012) Centro"));
  EXPECT_TRUE(campo<QComboBox>("EcrCombo_19")->currentText().startsWith(QStringLiteral("RG - ")))
      << campo<QComboBox>("EcrCombo_19")->currentText().toStdString();

  // In and out of a code box: the same row and text, nothing changed.
  pasta(QStringLiteral("Outros/RU"));
  auto *seccao = campo<QComboBox>("EcrCombo_16");
  const QVariant idSeccao = seccao->currentData();
  seccao->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), seccao);
  saiCaixa();
  EXPECT_NE(QApplication::focusWidget(), seccao);
  EXPECT_EQ(seccao->currentData(), idSeccao);
  EXPECT_EQ(seccao->currentText(), QStringLiteral("(ADM) Administracao"));
  EXPECT_EQ(tabela->Modo(), 3);

  // The situation's observation, only into an empty box; the picture follows the choice.
  pasta(QStringLiteral("Vencimento"));
  auto *obs = campo<QLineEdit>("EcrTxt_6");
  auto *estado = campo<QLabel>("imgEstado");
  EXPECT_TRUE(obs->text().isEmpty());
  EXPECT_FALSE(estado->property("completa").toBool()) << "no situation";
  escolhe("EcrCombo_0", QStringLiteral("Baixa prolongada"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_0")->currentText(), QStringLiteral("Baixa prolongada"));
  EXPECT_EQ(obs->text(), QStringLiteral("Baixa por doença"));
  EXPECT_TRUE(estado->property("completa").toBool());
  escolhe("EcrCombo_0", QStringLiteral("Suspenso"));
  EXPECT_EQ(obs->text(), QStringLiteral("Baixa por doença")) << "a box with text keeps it";
  escreve("EcrTxt_6", QString());
  escolhe("EcrCombo_0", QStringLiteral("Activo"));
  EXPECT_TRUE(obs->text().isEmpty()) << "a situation without an observation gives none";
  escolhe("EcrCombo_0", QStringLiteral("Suspenso"));
  EXPECT_EQ(obs->text(), QStringLiteral("Suspensão do contrato"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                 : dialogos.messages().last().text.toStdString());
  EXPECT_EQ(coluna("ObsSegSocialPessoa", "1").toString(), QStringLiteral("Suspensão do contrato"));
  EXPECT_EQ(coluna("IdStatus", "1").toInt(), 3);

  // An employee of no bank: no branch offered.
  pasta(QStringLiteral("Ge&ral"));
  auto *balcao = campo<QComboBox>("EcrCombo_7");
  EXPECT_EQ(balcao->count(), 1);
  carrega("LISTAR");
  mostra(QStringLiteral("2"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_24")->currentIndex(), -1);
  EXPECT_EQ(balcao->count(), 0);
  EXPECT_EQ(balcao->currentIndex(), -1);

  // Read without observations of his own, an employee shows his situation's, which go in only when he is saved.
  exec("UPDATE Funcionario SET IdStatus = 3, ObsSegSocialPessoa = '' WHERE NumPessoa = '2'");
  carrega("LISTAR");
  mostra(QStringLiteral("2"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_6")->text(), QStringLiteral("Suspensão do contrato"));
  EXPECT_EQ(tabela->Modo(), 3) << "shown, not changed";
  EXPECT_EQ(coluna("ObsSegSocialPessoa", "2").toString(), QString());
  exec("UPDATE Funcionario SET ObsSegSocialPessoa = 'Própria' WHERE NumPessoa = '2'");
  carrega("LISTAR");
  mostra(QStringLiteral("2"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_6")->text(), QStringLiteral("Própria"));
}

// An IRS option of no rate empties the rate, no bank transfer the company
// account, a contract type of no letter the reason and another bank the
// branch, when the clerk chooses them, and the save stores none, not the
// account, reason or branch read; an employee shown keeps what is stored,
// disabled or hidden.
TEST_P(FuncionariosFluxo, AnOptionOfNoRateOrNoTransferEmptiesWhatItAllowedButAShownEmployeeKeepsIt) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Conta (CodConta, DescConta) VALUES ('ORD', 'Ordenados')");
  exec("INSERT INTO TabContratoCL (CodTabCtr, DescTabCtr) SELECT 'N', 'Intermitente' WHERE NOT EXISTS "
       "(SELECT 1 FROM TabContratoCL WHERE CodTabCtr = 'N')");
  exec("INSERT INTO TabMotivoCL (CodTabMot, DescTabMot) VALUES ('ZZ01', 'Acréscimo de actividade')");
  exec("INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) SELECT 'CTN', 'Intermitente', IdTabCtr "
       "FROM TabContratoCL WHERE CodTabCtr = 'N'");
  exec("INSERT INTO Contrato (CodContrato, DescContrato, IdTabCtr) VALUES ('CSL', 'Sem letra', 0)");
  exec("UPDATE Funcionario SET IdContrato = (SELECT IdContrato FROM Contrato WHERE CodContrato = 'CTN'), "
       "IdTabMot = (SELECT IdTabMot FROM TabMotivoCL WHERE CodTabMot = 'ZZ01') WHERE NumPessoa = '1'");
  exec("INSERT INTO Banco (CodBanco, DescBanco) VALUES ('BPI', 'Banco BPI')");
  exec("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco) SELECT IdBanco, 'C01', 'Centro' "
       "FROM Banco WHERE CodBanco = 'CGD'");
  exec("UPDATE Funcionario SET IdBanco = (SELECT IdBanco FROM Banco WHERE CodBanco = 'CGD'), IdAgenciaBanco = "
       "(SELECT IdAgenciaBanco FROM AgenciaBanco WHERE CodAgenciaBanco = 'C01') WHERE NumPessoa = '1'");
  const QVariant ordenados = ligacao->scalar(QStringLiteral("SELECT IdConta FROM Conta WHERE CodConta = 'ORD'"));
  exec("UPDATE Funcionario SET IdStatus = 0, ObsSegSocialPessoa = '', ExternaPessoa = 0, SexoPessoa = 1, "
       "DiasMensaisFunc = 30, IdSegSocial = (SELECT MIN(IdSegSocial) FROM SegSocial WHERE CodSegSocial = 'RG'), "
       "TemTxFixaIRSPessoa = 0, ValTxFixaIRSPessoa = 5, TransfBancoPessoa = 0, "
       "IdContaB = (SELECT IdConta FROM Conta WHERE CodConta = 'ORD') WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("1"));
  auto *taxa = campo<QDoubleSpinBox>("EcrValor_16");
  auto *contaEmpresa = campo<QComboBox>("EcrCombo_25");
  auto *transferencia = campo<QCheckBox>("EcrFlag_1");
  EXPECT_DOUBLE_EQ(taxa->value(), 5.0);
  EXPECT_FALSE(taxa->isEnabled());
  EXPECT_EQ(contaEmpresa->currentData(), ordenados);
  EXPECT_TRUE(contaEmpresa->isHidden());
  EXPECT_EQ(tabela->Modo(), 3) << "shown, not changed";

  pasta(QStringLiteral("Vencimento"));
  escolhe("EcrList_7", QStringLiteral("Taxa Fixa"));
  EXPECT_TRUE(taxa->isEnabled());
  EXPECT_DOUBLE_EQ(taxa->value(), 5.0) << "an option with a rate keeps it";
  escolhe("EcrList_7", QStringLiteral("IRS Jovem - 1"));
  EXPECT_DOUBLE_EQ(taxa->value(), 0.0);
  EXPECT_FALSE(taxa->isEnabled());
  pasta(QStringLiteral("Ge&ral"));
  transferencia->setChecked(true);
  EXPECT_EQ(contaEmpresa->currentData(), ordenados) << "ticking it leaves the account";
  transferencia->setChecked(false);
  EXPECT_EQ(contaEmpresa->currentIndex(), -1);
  EXPECT_EQ(campo<QComboBox>("EcrCombo_7")->currentText(), QStringLiteral("(C01) Centro"));
  escolhe("EcrCombo_24", QStringLiteral("(BPI)"));
  EXPECT_EQ(campo<QComboBox>("EcrCombo_7")->currentIndex(), -1) << "no branch of the new bank";
  pasta(QStringLiteral("Contrato/Tempo Trabalho"));
  EXPECT_GE(campo<QComboBox>("EcrNewCombo_1")->currentIndex(), 0);
  escolhe("EcrNewCombo_0", QStringLiteral("CSL"));
  EXPECT_EQ(campo<QComboBox>("EcrNewCombo_1")->currentIndex(), -1);
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                 : dialogos.messages().last().text.toStdString());
  EXPECT_EQ(Money::fromVariant(coluna("ValTxFixaIRSPessoa", "1")), Money());
  EXPECT_EQ(coluna("TemTxFixaIRSPessoa", "1").toInt(), 3);
  EXPECT_EQ(coluna("IdContaB", "1").toInt(), 0) << "no account, as the card shows it";
  EXPECT_EQ(coluna("IdTabMot", "1").toInt(), 0) << "no reason, as the card shows it";
  EXPECT_EQ(coluna("IdAgenciaBanco", "1").toInt(), 0) << "no branch, as the card shows it";
  EXPECT_EQ(dialogos.pending(), 0);
}

// Up to 2023 the card looks up the older IRS table too, as a code box, and
// before 2023 the record is complete only with one.
TEST_P(FuncionariosFluxo, UpTo2023TheCardLooksUpTheOlderIRSTable) {
  ScriptedDialogs dialogos;
  Cls2004Ano::atual().setAno(QStringLiteral("2022"));
  exec("INSERT INTO TabelaIRS (CodTabIRS, DescTabIRS) VALUES ('TNC1', 'Não casado')");
  exec("UPDATE Funcionario SET IdTabIRS = 0, IdStatus = 1, ExternaPessoa = 0, SexoPessoa = 1, DiasMensaisFunc = 30, "
       "IdSegSocial = (SELECT MIN(IdSegSocial) FROM SegSocial WHERE CodSegSocial = 'RG'), "
       "IdEstabelecimento = (SELECT IdEstabelecimento FROM Estabelecimento WHERE CodEstabelecimento = 'SEDE') "
       "WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("1"));
  pasta(QStringLiteral("Vencimento"));
  auto *tabelaIRS = campo<QComboBox>("EcrCombo_20");
  ASSERT_NE(tabelaIRS, nullptr);
  EXPECT_FALSE(tabelaIRS->isHidden());
  EXPECT_EQ(tabelaIRS->currentIndex(), -1);
  auto *estado = campo<QLabel>("imgEstado");
  EXPECT_FALSE(estado->property("completa").toBool()) << "no IRS table";
  escolhe("EcrCombo_20", QStringLiteral("(TNC1) Não casado"));
  EXPECT_TRUE(estado->property("completa").toBool());
}

// From 2023 the card names the withholding table its fiscal data give, and
// follows the clerk's changes to them.
TEST_P(FuncionariosFluxo, TheCardNamesTheWithholdingTableOfItsFiscalData) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET CasPessoa = 0, TitulaIRSPessoa = 1, FilhosIRSPessoa = 0, DefPessoa = 0, "
       "PenPessoa = 0, FAPessoa = 0 WHERE NumPessoa = '1'");
  abre();
  mostra(QStringLiteral("1"));
  pasta(QStringLiteral("Vencimento"));
  auto *info = campo<QLabel>("InfoTaxa");
  ASSERT_NE(info, nullptr);
  const auto tabela = [&](bool casado, int titulares, int dependentes) {
    SituacaoIRS s;
    s.casado = casado;
    s.titulares = titulares;
    s.dependentes = dependentes;
    return TabelasIRS::DescricaoTabelaIRS(*ligacao, 2026, sessao.DataTrabalho, s);
  };
  const QString sozinho = tabela(false, 1, 0);
  EXPECT_FALSE(sozinho.startsWith(QStringLiteral("Não existe"))) << sozinho.toStdString();
  EXPECT_EQ(info->text(), sozinho);
  // Married, the only holder, with a dependant.
  campo<QCheckBox>("EcrFlag_12")->setChecked(true);
  campo<QSpinBox>("EcrNumero_2")->setValue(1);
  const QString casal = tabela(true, 1, 1);
  EXPECT_NE(casal, sozinho);
  EXPECT_EQ(info->text(), casal);
}

// The list names the IRS table the withholding takes, from the same choice:
// an employee of table I with no older table on his record is not "N/ Definido",
// and one whose situation has no table in force is.
TEST_P(FuncionariosFluxo, TheListNamesTheTableThePayRunWithholdsOn) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET CasPessoa = 0, TitulaIRSPessoa = 1, FilhosIRSPessoa = 0, DefPessoa = 0, "
       "PenPessoa = 0, FAPessoa = 0, IdTabIRS = 0 WHERE NumPessoa = '1'");
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  const auto linha = [&](const QString &numero) {
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->text(r, QStringLiteral("NumPessoa")) == numero)
        return r;
    return -1;
  };
  SituacaoIRS s;
  RetencaoIRS ret;
  QString erro;
  ASSERT_TRUE(ret.Carrega(*ligacao, 2026, erro)) << erro.toStdString();
  const ResultadoRetencaoIRS t = ret.TabelaDe(s, sessao.DataTrabalho);
  ASSERT_TRUE(t.ok) << t.erro.toStdString();
  const int um = linha(QStringLiteral("1"));
  ASSERT_GE(um, 0);
  EXPECT_EQ(g->text(um, QStringLiteral("DescTabIRS")), t.descTabela);
  // A situation of no table: married with three holders.
  exec("UPDATE Funcionario SET CasPessoa = 1, TitulaIRSPessoa = 3 WHERE NumPessoa = '1'");
  ASSERT_FALSE(ret.TabelaDe(
                      [] {
                        SituacaoIRS x;
                        x.casado = true;
                        x.titulares = 3;
                        return x;
                      }(),
                      sessao.DataTrabalho)
                   .ok);
  carrega("REFRESCAR");
  EXPECT_EQ(g->text(linha(QStringLiteral("1")), QStringLiteral("DescTabIRS")),
            QStringLiteral("Tabela de IRS N/ Definido"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// 700 more employees, the later codes first so that their ids run against the
// list's order, the last one (X700) married with a dependant, the others single
// with none.
void poeSetecentos(DbConnection &cn) {
  QStringList linhas;
  for (int i = 700; i >= 1; --i)
    linhas << QStringLiteral("('X%1', 'Pessoa X%1', %2, 1, %2, 0, 0, 0, 0)")
                  .arg(i, 3, 10, QLatin1Char('0'))
                  .arg(i == 700 ? 1 : 0);
  ASSERT_TRUE(cn.exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, CasPessoa, "
                                     "TitulaIRSPessoa, FilhosIRSPessoa, DefPessoa, PenPessoa, FAPessoa, "
                                     "IdTabIRS) VALUES ") +
                      linhas.join(QStringLiteral(", "))))
      << cn.lastError().toStdString();
}

// A list longer than its first screen: the last row, reached by End right
// after opening, is read with the rest, and the rows read after the first
// screen name their IRS tables as the first rows do, each situation by its own.
TEST_P(FuncionariosFluxo, TheLastRowReachedRightAfterOpeningNamesItsOwnTable) {
  ScriptedDialogs dialogos;
  poeSetecentos(*ligacao);
  ASSERT_FALSE(HasFatalFailure());
  const QString sozinho = tabelaIRS(false, 0), casal = tabelaIRS(true, 1);
  ASSERT_NE(sozinho, casal);

  // The menu entry chosen, and End pressed on the list at once, before the
  // program was idle long enough to read the rest.
  abreSemEsperar();
  ASSERT_NE(tabela, nullptr);
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *g = tabela->Grelha();
  ASSERT_LT(g->dataModel()->rowCount(), 703) << "the list read whole on opening";
  EXPECT_EQ(g->text(0, QStringLiteral("NumPessoa")), QStringLiteral("1"));
  // The last employee, reached by End: read with the rest, named as his own situation.
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_End);
  QApplication::processEvents();
  ASSERT_EQ(g->rowCount(), 703);
  const int ultima = g->currentRow();
  EXPECT_EQ(ultima, 702);
  EXPECT_EQ(g->text(ultima, QStringLiteral("NumPessoa")), QStringLiteral("X700"));
  EXPECT_EQ(g->text(ultima, QStringLiteral("DescTabIRS")), casal);
  EXPECT_EQ(g->text(ultima - 1, QStringLiteral("DescTabIRS")), sozinho);
  EXPECT_EQ(g->text(3, QStringLiteral("DescTabIRS")), sozinho);
  // Read whole, the column's choices (the filter offers them) come in the employees' order, one each.
  const QVector<GridValueList::Entry> escolhas = g->column(QStringLiteral("DescTabIRS")).valueList.entries();
  ASSERT_EQ(escolhas.size(), 703);
  for (int i = 1; i < escolhas.size(); ++i)
    ASSERT_LT(escolhas.at(i - 1).value.toLongLong(), escolhas.at(i).value.toLongLong()) << i;

  EXPECT_EQ(dialogos.pending(), 0);
}

// Sorted by its IRS table right after opening, a list longer than its first
// screen is read whole and ordered by the tables' names, each row by its own.
TEST_P(FuncionariosFluxo, SortedByTheIRSTableRightAfterOpeningTheRowsGoByTheirOwnTables) {
  ScriptedDialogs dialogos;
  poeSetecentos(*ligacao);
  ASSERT_FALSE(HasFatalFailure());
  const QString sozinho = tabelaIRS(false, 0), casal = tabelaIRS(true, 1);
  ASSERT_NE(sozinho, casal);

  abreSemEsperar();
  ASSERT_NE(tabela, nullptr);
  LayoutGrid *g = tabela->Grelha();
  ASSERT_LT(g->dataModel()->rowCount(), 703) << "the list read whole on opening";
  // The clerk clicks the column's header.
  QHeaderView *cabecalho = g->tableView()->header();
  const int seccao = g->columnIndex(QStringLiteral("DescTabIRS"));
  ASSERT_GE(seccao, 0);
  g->tableView()->scrollTo(g->tableView()->model()->index(0, seccao));
  QApplication::processEvents();
  const int x = cabecalho->sectionViewportPosition(seccao) + cabecalho->sectionSize(seccao) / 2;
  QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, cabecalho->height() / 2));
  QApplication::processEvents();
  ASSERT_EQ(g->rowCount(), 703);
  // Ascending by name: the married one's table ("... casado ...") before the single ones' ("... nao casado ...").
  int x700 = -1, primeiroSozinho = -1, ultimoCasal = -1;
  for (int r = 0; r < g->rowCount(); ++r) {
    const QString t = g->text(r, QStringLiteral("DescTabIRS"));
    if (g->text(r, QStringLiteral("NumPessoa")) == QLatin1String("X700"))
      x700 = r;
    if (t == sozinho && primeiroSozinho < 0)
      primeiroSozinho = r;
    if (t == casal)
      ultimoCasal = r;
  }
  ASSERT_GE(x700, 0);
  EXPECT_EQ(g->text(x700, QStringLiteral("DescTabIRS")), casal);
  EXPECT_LT(ultimoCasal, primeiroSozinho);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The filter chosen right after opening offers the choices of every row of
// the list, not of those the first screen read.
TEST_P(FuncionariosFluxo, TheFilterRightAfterOpeningOffersEveryEmployeesTable) {
  ScriptedDialogs dialogos;
  poeSetecentos(*ligacao);
  ASSERT_FALSE(HasFatalFailure());
  abreSemEsperar();
  ASSERT_NE(tabela, nullptr);
  LayoutGrid *g = tabela->Grelha();
  ASSERT_LT(g->dataModel()->rowCount(), 703) << "the list read whole on opening";
  int escolhas = -1, linhas = -1;
  bool aberto = false;
  QTimer::singleShot(0, [&] {
    if (auto *d = qobject_cast<frm2004Filtrar *>(QApplication::activeModalWidget())) {
      aberto = true;
      linhas = g->rowCount();
      escolhas = int(g->column(QStringLiteral("DescTabIRS")).valueList.entries().size());
      d->reject();
    }
  });
  carrega("FILTRAR");
  EXPECT_TRUE(aberto) << "the filter did not open";
  EXPECT_EQ(linhas, 703);
  EXPECT_EQ(escolhas, 703);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A save that changes the employee's fiscal situation: his row, read again in
// the list, names the table of his new situation, not the one it showed.
TEST_P(FuncionariosFluxo, ASaveOfAnotherFiscalSituationRenamesTheRowsIRSTable) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET CasPessoa = 0, TitulaIRSPessoa = 1, FilhosIRSPessoa = 0, DefPessoa = 0, "
       "PenPessoa = 0, FAPessoa = 0, IdTabIRS = 0 WHERE NumPessoa = '1'");
  const QString sozinho = tabelaIRS(false, 0), casal = tabelaIRS(true, 1);
  ASSERT_NE(sozinho, casal);
  abre();
  LayoutGrid *g = tabela->Grelha();
  const auto linha = [&] {
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->text(r, QStringLiteral("NumPessoa")) == QLatin1String("1"))
        return r;
    return -1;
  };
  ASSERT_GE(linha(), 0);
  EXPECT_EQ(g->text(linha(), QStringLiteral("DescTabIRS")), sozinho);
  mostra(QStringLiteral("1"));
  campo<QCheckBox>("EcrFlag_12")->setChecked(true);
  campo<QSpinBox>("EcrNumero_2")->setValue(1);
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  ASSERT_EQ(coluna("CasPessoa", "1").toInt(), 1);
  ASSERT_GE(linha(), 0);
  EXPECT_EQ(g->text(linha(), QStringLiteral("DescTabIRS")), casal);
}

// Pictures of the card's tabs and of the list for docs/screenshots, in a main
// window of 1 024 x 768: saved when QV_SCREENSHOTS names a folder (SQLite run only).
TEST_P(FuncionariosFluxo, PicturesOfTheTabsAndTheList) {
  ScriptedDialogs dialogos;
  abre();
  const auto guarda = [this](const QString &nome) {
    QApplication::processEvents();
    const QPixmap imagem = tabela->window()->grab();
    EXPECT_EQ(imagem.size(), QSize(1024, 768));
    const QString pasta = qEnvironmentVariable("QV_SCREENSHOTS");
    if (pasta.isEmpty() || GetParam() != DbEngine::SQLite)
      return;
    QDir().mkpath(pasta);
    EXPECT_TRUE(imagem.save(QDir(pasta).filePath(nome)));
  };
  guarda(QStringLiteral("funcionarios-lista.png"));
  mostra(QStringLiteral("1"));
  auto *pastas = campo<QTabWidget>("EcrTab");
  for (int i = 0; i < pastas->count(); ++i) {
    pastas->setCurrentIndex(i);
    guarda(QStringLiteral("funcionarios-ficha-%1.png").arg(i));
  }
}

// The listings attached to the employee window (form 1) for every user make
// the side bar's "Listagens" group, in number order; those of other windows
// or given to nobody do not. A listing gone meanwhile is told, not run.
TEST_P(FuncionariosFluxo, TheWindowsListingsMakeTheirSideBarGroup) {
  ScriptedDialogs dialogos;
  const char *const listagens[][4] = {{"4100", "Mapa de Férias", "1", "1"},
                                      {"4050", "Lista de Aniversários", "1", "1"},
                                      {"4200", "Recibos do Mês", "3", "1"},
                                      {"4300", "Reservada", "1", "0"}};
  for (const auto &l : listagens)
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, "
                                             "TodosListagem, TemListagem) VALUES (?, ?, ?, ?, 1)"),
                              {QString::fromLatin1(l[0]).toInt(), QString::fromUtf8(l[1]),
                               QString::fromLatin1(l[2]).toInt(), QString::fromLatin1(l[3]).toInt()}))
        << ligacao->lastError().toStdString();
  abre();
  ButtonBar *barra = tabela->Barra();
  const ButtonBarGroup *grupo = barra->group(QStringLiteral("CFGMAPA"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->caption, QStringLiteral("Listagens"));
  ASSERT_EQ(grupo->items.size(), 2);
  EXPECT_EQ(grupo->items[0].key, QStringLiteral("CFG1"));
  EXPECT_EQ(grupo->items[0].caption, QStringLiteral("Lista de Aniversários"));
  EXPECT_EQ(grupo->items[0].tag, 4050);
  EXPECT_EQ(grupo->items[1].key, QStringLiteral("CFG2"));
  EXPECT_EQ(grupo->items[1].caption, QStringLiteral("Mapa de Férias"));
  EXPECT_EQ(grupo->items[1].tag, 4100);
  EXPECT_EQ(grupo->items[1].iconKey, QStringLiteral("VERCFG"));

  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Listagens WHERE NumListagem = 4100")));
  dialogos.acknowledge(QStringLiteral("TEM ACTIVAR/IMPORTAR A LISTAGEM Nº 4100"));
  const ButtonBarItem item = grupo->items[1];
  emit barra->itemClicked(QStringLiteral("CFGMAPA"), item);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A window with no rule number has its rules engine inactive, and its saves
// are not held by it.
TEST_P(FuncionariosFluxo, WithoutRulesTheWindowsRulesEngineIsInactive) {
  ScriptedDialogs dialogos;
  abre();
  cls06Regra *regras = tabela->Parte<cls06Regra>();
  ASSERT_NE(regras, nullptr);
  EXPECT_FALSE(regras->Activa());
  // The employees' location 0 was read: it holds no active rule.
  EXPECT_EQ(regras->Mensagem(), QStringLiteral("Tabela sem regras activas"));
  EXPECT_EQ(regras->AdoCn(), tabela->Ligacao());
  EXPECT_TRUE(regras->ValidarRegras(cls06Regra::Actualizar, 1, QStringLiteral("1"), QStringLiteral("RUI")));
  EXPECT_EQ(regras->NumeroMsg(), 0);
  EXPECT_EQ(regras->MsgErro(1), QStringLiteral("Sem mensagem para mostrar"));
  EXPECT_FALSE(regras->OcorreuErro());
}

// With document management off (the installation's module off, though the
// clerk's own flag is on) and no extra-field screen, the window shows no
// document key on either face, its side bar has neither TABDOC nor OTHER and
// the card no extra-fields tab (its other items with their captions and
// descriptions); an employee saved and read back writes his row and nothing
// else.
TEST_P(FuncionariosFluxo, WithNothingConfiguredNoDocumentKeysNorExtraFieldsAndASaveWritesOnlyTheRow) {
  ScriptedDialogs dialogos;
  ClsAppContexto::atual().setPlicON(false);
  cls2004UserGab::atual().setGerirDoc(true);
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, TodosListagem, TemListagem) "
       "VALUES (4050, 'Lista de Aniversários', 1, 1, 1)");
  abre();
  ButtonBar *b = tabela->Barra();
  EXPECT_EQ(b->item(QStringLiteral("FICHA"), QStringLiteral("TABDOC")), nullptr);
  EXPECT_EQ(b->item(QStringLiteral("FICHA"), QStringLiteral("OTHER")), nullptr);
  // The rest of the bar as it was: the card group's items in their order, the listings' group after the list's.
  ASSERT_NE(b->group(QStringLiteral("FICHA")), nullptr);
  const QVector<ButtonBarItem> &itens = b->group(QStringLiteral("FICHA"))->items;
  ASSERT_FALSE(itens.isEmpty());
  // The card group's items in their order, with their captions and descriptions.
  QStringList vistos;
  for (const ButtonBarItem &i : itens)
    vistos << i.key + QLatin1Char('|') + i.caption + QLatin1Char('|') + i.tip;
  EXPECT_EQ(vistos,
            (QStringList{QStringLiteral("GERAL|Geral|Dados Gerais"), QStringLiteral("OUTROS|Outros Dados|Outros Dados"),
                         QStringLiteral("SITPROF|Q.Pessoal /B.Social|Q.Pessoal e B.Social"),
                         QStringLiteral("VENC|Vencimento|Vencimento"), QStringLiteral("HIST|Historial|Historial"),
                         QStringLiteral("OBS|Notas|Notas, Foto e Férias"), QStringLiteral("ANEXO|Recibos|")}));
  QStringList grupos;
  for (const ButtonBarGroup &g : b->groups())
    grupos << g.key;
  EXPECT_LT(grupos.indexOf(QStringLiteral("LISTA")), grupos.indexOf(QStringLiteral("CFGMAPA")))
      << grupos.join(' ').toStdString();
  EXPECT_EQ(b->currentGroup(), QStringLiteral("LISTA"));
  ASSERT_NE(b->item(QStringLiteral("CFGMAPA"), QStringLiteral("CFG1")), nullptr);
  EXPECT_EQ(b->item(QStringLiteral("CFGMAPA"), QStringLiteral("CFG1"))->tag, 4050);
  auto semTeclas = [this](const char *face) {
    for (const char *k : {"DOC", "DOC+"}) {
      QAction *a = tabela->Tecla(QString::fromLatin1(k));
      ASSERT_NE(a, nullptr) << k;
      EXPECT_FALSE(a->isVisible()) << k << " on the " << face;
    }
    EXPECT_EQ(tabela->Tecla(QStringLiteral("PDF")), nullptr);
  };
  semTeclas("list");
  Cls06NovosCampos *campos = tabela->Parte<Cls06NovosCampos>();
  ASSERT_NE(campos, nullptr);
  EXPECT_FALSE(campos->Activos());
  EXPECT_FALSE(campos->CamposActivos());
  EXPECT_EQ(campos->AdoCn(), tabela->Ligacao());
  auto *p = campo<QTabWidget>("EcrTab");
  for (int i = 0; i < p->count(); ++i)
    EXPECT_NE(p->tabText(i), QStringLiteral("Outros Campos"));
  QObject *atalhos = tabela->findChild<QObject *>(QStringLiteral("ObjAtalhos"));
  ASSERT_NE(atalhos, nullptr);

  QMap<QString, int> antes;
  for (const QString &t : SchemaCatalogue::of(DatabaseKind::CompanyYear).tableNames())
    if (ligacao->tableExists(t))
      antes.insert(t, conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)));
  mostra(QStringLiteral("1"));
  semTeclas("card");
  escreve("EcrTxt_1", QStringLiteral("Rua Nova, 5"));
  // The save went through: a stop tells the clerk what to check in the record still incomplete.
  dialogos.acknowledgeExactly(FichaFuncionario::TextoIncompletoGravado(),
                              QStringLiteral("ERROS AO GRAVAR A FICHA DE FUNCIONÁRIO"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(tabela->Modo(), 3);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().kind, 4);
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("ERROS AO GRAVAR A FICHA DE FUNCIONÁRIO"));
  EXPECT_EQ(coluna("MoraPessoa", "1").toString().trimmed(), QStringLiteral("Rua Nova, 5"));
  semTeclas("card after the save");
  for (auto i = antes.begin(); i != antes.end(); ++i)
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(i.key())), i.value()) << i.key().toStdString();
  for (const char *t : {"u_Funcionario", "Pessoa"})
    EXPECT_FALSE(ligacao->tableExists(QString::fromLatin1(t))) << t;

  carrega("LISTAR");
  semTeclas("list again");
  mostra(QStringLiteral("1"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_1")->text(), QStringLiteral("Rua Nova, 5"));
  carrega("NOVO");
  semTeclas("new card");
  EXPECT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.pending(), 0);
  cls2004UserGab::atual().setGerirDoc(false);
}

// Found by his number in the card's code box; on the list, a filter on the
// name whose value carries a quote and a column hidden, saved as a view
// through the toolbar's "Guardar Vista"; the window closed and opened again
// from the menu shows the list in that view, its filter's value bound, never
// written into the statement; a value that reads as SQL is only a value.
// A save that fails inside its transaction (here the employee was deleted by
// another workstation meanwhile) is a stop titled as the save, with the
// failure's own text, and writes nothing; the card keeps what was typed.
TEST_P(FuncionariosFluxo, ASaveFailingInsideItsTransactionIsAStopTitledAsTheSave) {
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("2"));
  const QVariant id = coluna("IdPessoa", "2");
  ASSERT_TRUE(id.isValid());
  pasta(QStringLiteral("Ge&ral"));
  escreve("EcrTxt_1", QStringLiteral("Rua Velha, 9"));
  exec("DELETE FROM Funcionario WHERE NumPessoa = '2'");
  const int mensagens = int(dialogos.messages().size());
  dialogos.acknowledgeExactly(QStringLiteral("Falha ao actualizar 0 registo(s)."),
                              QStringLiteral("Gravar Ficha de dados"), 4);
  carrega("GRAVAR");
  ASSERT_EQ(int(dialogos.messages().size()), mensagens + 1);
  const auto m = dialogos.messages().last(); // a copy: messages() gives a new list
  EXPECT_EQ(m.kind, 4);
  EXPECT_EQ(m.caption, QStringLiteral("Gravar Ficha de dados"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_1")->text(), QStringLiteral("Rua Velha, 9"));
  EXPECT_FALSE(coluna("IdPessoa", "2").isValid()) << "nothing written back";
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario")), 2);
}

// The database refusing the row's own statement is no step that tells its
// reason: the error dialog of an unexpected failure, with the engine's words;
// nothing is written and the card keeps what was typed.
TEST_P(FuncionariosFluxo, ASaveTheDatabaseRefusesIsTheUnexpectedFailureDialog) {
  ScriptedDialogs dialogos;
  abre();
  mostra(QStringLiteral("2"));
  pasta(QStringLiteral("Ge&ral"));
  escreve("EcrTxt_1", QStringLiteral("Rua Velha, 9"));
  const QVariant morada = coluna("MoraPessoa", "2");
  if (GetParam() == DbEngine::SQLite) {
    exec("CREATE TRIGGER recusa BEFORE UPDATE ON Funcionario BEGIN SELECT RAISE(ABORT, 'linha recusada'); END");
  } else {
    exec("CREATE FUNCTION recusa() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'linha recusada'; END $$ "
         "LANGUAGE plpgsql");
    exec("CREATE TRIGGER recusa BEFORE UPDATE ON Funcionario FOR EACH ROW EXECUTE FUNCTION recusa()");
  }
  const int mensagens = int(dialogos.messages().size());
  dialogos.answerError(false);
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA INESPERADA AO GRAVAR DADOS"));
  EXPECT_TRUE(dialogos.errors().constFirst().errorDescription.contains(QLatin1String("linha recusada")))
      << dialogos.errors().constFirst().errorDescription.toStdString();
  EXPECT_EQ(int(dialogos.messages().size()), mensagens) << "no stop besides the error dialog";
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_1")->text(), QStringLiteral("Rua Velha, 9"));
  EXPECT_EQ(coluna("MoraPessoa", "2"), morada);
}

// A search that cannot read the table says so in the error dialog with the
// search's own text.
TEST_P(FuncionariosFluxo, ASearchThatFailsToReadIsReportedAsTheSearchsFailure) {
  ScriptedDialogs dialogos;
  abre();
  carrega("FICHA");
  exec("ALTER TABLE Funcionario RENAME TO FuncionarioFora");
  dialogos.answerError(false);
  escreveCaixa(tabela->Codigo(), QStringLiteral("2"));
  saiCaixa();
  exec("ALTER TABLE FuncionarioFora RENAME TO Funcionario");
  ASSERT_FALSE(dialogos.errors().isEmpty());
  EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA AO PESQUISAR REGISTO"));
  EXPECT_EQ(dialogos.errors().constFirst().kind, 0);
}

TEST_P(FuncionariosFluxo, SearchedByCodeAndListedWithTheSavedView) {
  ScriptedDialogs dialogos;
  // Stored as the program stores an apostrophe.
  exec("UPDATE Funcionario SET NomePessoa = 'Ana O´Neil' WHERE NumPessoa = '2'");
  abre();
  mostra(QStringLiteral("2"));
  EXPECT_EQ(campo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Ana O'Neil"));
  carrega("LISTAR");
  LayoutGrid *lista = tabela->Grelha();
  ASSERT_EQ(lista->rowCount(), 3);
  const auto filtra = [&](const QString &valor) {
    fluxo::modal([&] { carrega("FILTRAR"); },
                 [&](QWidget *d) {
                   gridtools::pick(d, QStringLiteral("cbfield_0"), QStringLiteral("Nome"));
                   gridtools::pick(d, QStringLiteral("Operador_0"), QStringLiteral("Contem "));
                   auto *caixa = gridtools::child<QLineEdit>(d, QStringLiteral("txtValor_0"));
                   ASSERT_NE(caixa, nullptr);
                   caixa->setFocus();
                   caixa->clear();
                   gridtools::typeText(caixa, valor);
                   gridtools::click(d, QStringLiteral("botao_0"));
                 });
  };
  filtra(QStringLiteral("O'Neil"));
  ASSERT_EQ(lista->rowCount(), 1);
  EXPECT_TRUE(lista->text(0, QStringLiteral("NomePessoa")).endsWith(QStringLiteral("Neil")));
  lista->setColumnVisible(QStringLiteral("NomePessoa"), true);
  const QString oculta = lista->column(1).key;
  lista->setColumnVisible(oculta, false);
  fluxo::modal([&] { carrega("LAYOUT"); },
               [&](QWidget *d) {
                 auto *nome = gridtools::child<QLineEdit>(d, QStringLiteral("txtVista"));
                 ASSERT_NE(nome, nullptr);
                 nome->setFocus();
                 nome->selectAll();
                 gridtools::typeText(nome, QStringLiteral("Só a Ana"));
                 gridtools::click(d, QStringLiteral("botao_2"));
               });
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Layout WHERE IdForm = 4000 AND DescLayout = ?"),
                  {QStringLiteral("Só a Ana")}),
            1);

  // Closed and opened again: the list in the saved view.
  carrega("SAIR");
  QApplication::processEvents();
  QTest::qWait(0);
  reabre();
  if (tabela->FichaVisivel())
    carrega("LISTAR");
  auto *vistas = campo<QComboBox>("cbViews");
  ASSERT_NE(vistas, nullptr);
  EXPECT_EQ(vistas->currentText(), QStringLiteral("Só a Ana"));
  lista = tabela->Grelha();
  ASSERT_EQ(lista->rowCount(), 1);
  EXPECT_TRUE(lista->text(0, QStringLiteral("NomePessoa")).endsWith(QStringLiteral("Neil")));
  EXPECT_FALSE(lista->column(oculta).visible);
  EXPECT_FALSE(lista->sqlText().contains(QStringLiteral("O'Neil"))) << lista->sqlText().toStdString();
  EXPECT_FALSE(lista->sqlText().contains(QStringLiteral("Neil"))) << lista->sqlText().toStdString();
  // A value that reads as SQL finds nobody: it is a value, not a condition.
  filtra(QStringLiteral("x' OR '1'='1"));
  EXPECT_EQ(lista->rowCount(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario")), 3) << "nothing written";
  // A filter that leaves no row is changed as any other, and the views stay offered.
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("FILTRAR"))->isEnabled());
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("LAYOUT"))->isEnabled());
  EXPECT_TRUE(vistas->isEnabled());
  filtra(QStringLiteral("Ana"));
  ASSERT_EQ(lista->rowCount(), 1);
  EXPECT_TRUE(lista->text(0, QStringLiteral("NomePessoa")).endsWith(QStringLiteral("Neil")));
}

// A saved view whose filter the list's query cannot take: the error alone,
// with the choice to end; going on reads the whole list without the filter,
// which the view keeps, so that the next read fails the same way; ending
// reads nothing more.
TEST_P(FuncionariosFluxo, AViewWhoseFilterCannotBeReadGivesTheWholeListUnlessTheClerkEnds) {
  vistaQueFalha(4000, frmFichaFunc::Configuracao().ColunasLista(), QStringLiteral("Funcionario"),
                QStringLiteral("NomeAbrevPessoa"));
  ASSERT_FALSE(HasFatalFailure());
  // Go on, then (on the next read) end; a list that failed again at once would end here.
  ScriptedDialogs dialogos;
  dialogos.answerError(false).answerError(true);
  abre();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(dialogos.pending(), 1);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().text, QString());
  EXPECT_EQ(dialogos.errors().constFirst().kind, 1) << "the form that offers TERMINAR";
  EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty());
  auto *vistas = campo<QComboBox>("cbViews");
  ASSERT_NE(vistas, nullptr);
  EXPECT_EQ(vistas->currentText(), QStringLiteral("Recusada"));
  LayoutGrid *lista = tabela->Grelha();
  EXPECT_EQ(lista->rowCount(), 3);
  EXPECT_FALSE(lista->sqlText().contains(QStringLiteral("WHERE"), Qt::CaseInsensitive))
      << lista->sqlText().toStdString();

  carrega("REFRESCAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 2);
  EXPECT_EQ(dialogos.errors().constLast().text, QString());
  EXPECT_EQ(dialogos.errors().constLast().kind, 1);
  EXPECT_TRUE(tabela->isVisible()) << "ended: nothing read again, the window stays";
}

// Without right 59 the pay tabs and the list's salary column are not there;
// without right 58 nothing is saved.
class FuncionariosSemDireitos : public FuncionariosFluxo {
protected:
  void SetUp() override { prepara({57}); }
};

TEST_P(FuncionariosSemDireitos, NoPayTabsAndNoSaveWithoutTheRights) {
  ScriptedDialogs dialogos;
  abre();
  auto *pastas = campo<QTabWidget>("EcrTab");
  EXPECT_FALSE(pastas->isTabVisible(3));
  EXPECT_FALSE(pastas->isTabVisible(4));
  // The eleven pay columns are neither read nor offered, whatever a saved view says.
  for (const char *c : {"VencBasePessoa", "VencDiarioPessoa", "VencHoraPessoa", "SubsTurnoPessoa",
                        "ValorRefeicaoPessoa", "NumDiuturPessoa", "ValorDiuturPessoa", "IHTPessoa", "ValorAjuCustoPais",
                        "ValorAjuCustoEstrang", "DescontoHoraPessoa"})
    EXPECT_LT(tabela->Grelha()->columnIndex(QString::fromLatin1(c)), 0) << c;
  EXPECT_EQ(tabela->Grelha()->columnCount(), 113 - 11);
  // A regime code of no item of its own reads "Outras".
  exec("UPDATE Funcionario SET ReformaPessoa = 5 WHERE NumPessoa = '1'");
  mostra(QStringLiteral("1"));
  EXPECT_EQ(campo<QComboBox>("EcrList_4")->currentText(), QStringLiteral("Outras"));
  escreve("EcrTxt_2", QStringLiteral("Braga"));
  // Saving is refused in the window's own words, and nothing else happens; a
  // new employee and a delete are not offered.
  dialogos.acknowledge(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  carrega("GRAVAR");
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().text, QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  EXPECT_EQ(dialogos.messages().last().kind, 1);
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Fichas de Funcionários"));
  for (const char *chave : {"NOVO", "ELIMINAR"})
    EXPECT_FALSE(tabela->Tecla(QString::fromLatin1(chave))->isEnabled()) << chave;
  EXPECT_NE(coluna("LocaPessoa", "1").toString(), QStringLiteral("Braga"));
  EXPECT_TRUE(coluna("IdPessoa", "1").isValid());
  // Undoing needs no right.
  carrega("ANULAR");
  EXPECT_NE(campo<QLineEdit>("EcrTxt_2")->text(), QStringLiteral("Braga"));
}

// The list's own Insert and Delete keys meet the right as the toolbar's keys
// do: the window's notice, no new card, nobody deleted.
TEST_P(FuncionariosSemDireitos, TheListsInsertAndDeleteKeysAreRefusedInTheWindowsWords) {
  ScriptedDialogs dialogos;
  abre();
  ASSERT_FALSE(tabela->FichaVisivel());
  LayoutGrid *lista = tabela->Grelha();
  ASSERT_GT(lista->rowCount(), 0);
  lista->tableView()->setFocus();
  for (const Qt::Key tecla : {Qt::Key_Insert, Qt::Key_Delete}) {
    SCOPED_TRACE(int(tecla));
    dialogos.acknowledgeExactly(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"), QStringLiteral("Fichas de Funcionários"), 1);
    QTest::keyClick(lista->tableView(), tecla);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(tabela->FichaVisivel());
  }
  EXPECT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario")), 3);
}

// Employee screen 1 with a text, a number, a date, a check box and a combo
// filled from the sections: the clerk fills them, saves and reopens, and the
// values are in u_Funcionario, written with the employee. A rule of the
// employees' location 0 refuses a salary over a limit: the save is rolled
// back whole, the extra fields with it, and the rule's message told.
TEST_P(FuncionariosFluxo, ExtraFieldsAndTheEmployeesRulesRunInsideTheSave) {
  ScriptedDialogs dialogos;
  exec("CREATE TABLE u_Funcionario (IdPessoa INTEGER, Apelido VARCHAR(30), Calcado NUMERIC(19,4), "
       "Exame VARCHAR(10), Carta SMALLINT, Seccao INTEGER)");
  Cls06EFObjCampo d;
  d.Caption[0] = QStringLiteral("Outros Campos");
  auto campoExtra = [&](const char *k, const char *coluna, const char *texto) -> CampoEcra & {
    CampoEcra c;
    c.Objecto = QString::fromLatin1(k);
    c.Coluna = QString::fromLatin1(coluna);
    c.texto = QString::fromUtf8(texto);
    c.Esquerda = 1500;
    c.Largura = 2500;
    c.Altura = 315;
    c.Topo = 120 + 420 * int(d.campos.size());
    d.campos << c;
    return d.campos.last();
  };
  campoExtra("TXT", "Apelido", "Apelido").MaxLength = 30;
  campoExtra("NUM", "Calcado", "Calçado").Formato = QStringLiteral("#0.0");
  campoExtra("DATA", "Exame", "Exame médico");
  campoExtra("FLAG", "Carta", "Carta de condução");
  // Tab goes through them in the order the screen stores, last to first; the surname stands on the right.
  for (int i = 0; i < d.campos.size(); ++i)
    d.campos[i].TabIndex = 4 - i;
  d.campos[0].Alignment = 1;
  CampoEcra &seccao = campoExtra("COMBO", "Seccao", "Secção");
  seccao.SQLTable = QStringLiteral("Seccao");
  seccao.BoundField = QStringLiteral("IdSeccao");
  seccao.ListFieldBox1 = QStringLiteral("DescSeccao");
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (1, 0, 1, 'Funcionario', ?)"),
                            {d.Guarda()}))
      << ligacao->lastError().toStdString();
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, TipoResRegra, "
       "ResultRegra, FalhaRegra, MsgRegra, OkRegra, ErrRegra, SNRegra) VALUES (0, 1, 'Salário máximo', 1, 0, "
       "'SELECT * FROM Funcionario WHERE IdPessoa = ![I] AND VencBasePessoa > 5000', 0, 0, 1, "
       "'Salário acima do limite', 1, 0, 0)");
  abre();
  mostra(QStringLiteral("1"));
  pasta(QStringLiteral("Outros Campos"));
  EXPECT_EQ(campo<QComboBox>("uEcrCombo_5")->nextInFocusChain(), campo<QCheckBox>("uEcrFlag_4"));
  EXPECT_TRUE(campo<QLineEdit>("uEcrTxt_1")->alignment() & Qt::AlignRight);
  escreve("uEcrTxt_1", QStringLiteral("Rocha"));
  valor("uEcrNum_2", 42.5);
  campo<QDateEdit>("uEcrData_3")->setDate(QDate(2026, 1, 20));
  campo<QCheckBox>("uEcrFlag_4")->setChecked(true);
  escolhe("uEcrCombo_5", QStringLiteral("Administracao"));
  dialogos.acknowledge(QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,"));
  carrega("GRAVAR");
  EXPECT_EQ(tabela->Modo(), 3);
  const int id = coluna("IdPessoa", "1").toInt();
  auto extra = [&](const char *c) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM u_Funcionario WHERE IdPessoa = ?").arg(QLatin1String(c)),
                           {id});
  };
  EXPECT_EQ(extra("Apelido").toString(), QStringLiteral("Rocha"));
  EXPECT_DOUBLE_EQ(extra("Calcado").toDouble(), 42.5);
  EXPECT_EQ(extra("Exame").toString(), QStringLiteral("2026-01-20"));
  EXPECT_EQ(extra("Carta").toInt(), 1);
  EXPECT_EQ(extra("Seccao").toInt(), conta(QStringLiteral("SELECT IdSeccao FROM Seccao WHERE CodSeccao = 'ADM'")));

  carrega("LISTAR");
  mostra(QStringLiteral("1"));
  EXPECT_EQ(campo<QLineEdit>("uEcrTxt_1")->text(), QStringLiteral("Rocha"));
  EXPECT_DOUBLE_EQ(campo<QDoubleSpinBox>("uEcrNum_2")->value(), 42.5);
  EXPECT_EQ(campo<QDateEdit>("uEcrData_3")->date(), QDate(2026, 1, 20));
  EXPECT_TRUE(campo<QCheckBox>("uEcrFlag_4")->isChecked());
  EXPECT_EQ(campo<QComboBox>("uEcrCombo_5")->currentText(), QStringLiteral("Administracao"));

  // Over the limit: refused with the rule's message, nothing written.
  const QString salario = Money::fromVariant(coluna("VencBasePessoa", "1")).toString(2);
  pasta(QStringLiteral("Vencimento"));
  valor("EcrValor_2", 6000);
  pasta(QStringLiteral("Outros Campos"));
  escreve("uEcrTxt_1", QStringLiteral("Outro"));
  bool aberto = false;
  registoCadastro(false, &aberto);
  dialogos.acknowledgeExactly(QStringLiteral("Salário acima do limite"), QStringLiteral("Salário máximo"), 1);
  carrega("GRAVAR");
  activa();
  EXPECT_NE(tabela->Modo(), 3);
  EXPECT_EQ(Money::fromVariant(coluna("VencBasePessoa", "1")).toString(2), salario);
  EXPECT_EQ(extra("Apelido").toString(), QStringLiteral("Rocha"));
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(FuncionariosFluxo);
QV_INSTANTIATE_DB_TEST(FuncionariosSemDireitos);

} // namespace

// A year made before the Segurança Social web-service columns: the employee window opened from the menu brings
// them in before its list and value lists read them, and lists the employees as ever.
TEST_P(FuncionariosFluxo, OpeningBringsAnOlderYearTheWebServiceColumnsBeforeAnythingIsRead) {
  Aplicacao::instalaActualizacoesJanela();
  const auto repoe =
      qScopeGuard([] { ActualizacoesJanela::Instala(ActualizacoesJanela::Qual::ServicosWebSS, nullptr); });
  exec("DROP TABLE TabContratoCL");
  exec("DROP TABLE TabMotivoCL");
  for (const char *c : {"TipoTWSPessoa", "EnvTWSPessoa", "PercTWSPessoa", "DiasTWSPessoa", "HorasTWSPessoa", "IdTabMot",
                        "DataTWSPessoa", "NISSSubstPessoa"})
    exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN %1").arg(QLatin1String(c)).toUtf8().constData());
  exec("ALTER TABLE Contrato DROP COLUMN IdTabCtr");
  ScriptedDialogs dialogos;
  abre();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(ligacao->columnExists(QStringLiteral("Funcionario"), QStringLiteral("EnvTWSPessoa")));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM TabMotivoCL")).toInt(), 18);
  EXPECT_EQ(tabela->Grelha()->rowCount(), 3);
}
