// The employee card over reference rows a clerk entered himself, on both
// engines: in one main window, each reference table the card looks up is
// opened from its menu entry and given one new row (code, designation and
// what the table asks besides, saved); then "Fichas de &Funcionários" is
// opened from its menu entry and a new employee is typed choosing, in every
// look-up, the row just entered. Saved and read back, every look-up column of
// the employee holds the id of the row entered through its window, and the
// card shows it again. A new card holds no row in any look-up: an employee
// saved without choosing one holds none (0), and reads back so.
//
// Look-ups of the card no window of the program fills, left as they come:
// "Situação" (`Status`) and the contract's "Motivo" (`TabMotivoCL`) have no
// window; " Tabela de I.R.S." (`TabelaIRS`) is on the card only for the years
// up to 2023, and this year is 2026.
#include "TabelaFluxo.h"

#include "employees/FichaFuncionario.h"
#include "employees/frmFichaFunc.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "tables/frmTab06Banco.h"
#include "tables/frmTabArqIdent.h"
#include "tables/frmTabCAnalitico.h"
#include "tables/frmTabCCusto.h"
#include "tables/frmTabCRSS.h"
#include "tables/frmTabCatProf.h"
#include "tables/frmTabClasseF.h"
#include "tables/frmTabConta.h"
#include "tables/frmTabContratos.h"
#include "tables/frmTabEstabelecimento.h"
#include "tables/frmTabEstadoCivil.h"
#include "tables/frmTabHabilitacoes.h"
#include "tables/frmTabHorario.h"
#include "tables/frmTabIRCT.h"
#include "tables/frmTabLocalTrab.h"
#include "tables/frmTabPaises.h"
#include "tables/frmTabProfissoes.h"
#include "tables/frmTabSeccao.h"
#include "tables/frmTabSegSocial.h"
#include "tables/frmTabSeguradora.h"
#include "tables/frmTabSindicato.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <map>
#include <memory>

using namespace mainteste;

namespace {

// A reference table the card looks up: the window that keeps it (its menu
// entry and right), the row's code, and where the card offers it.
struct Referencia {
  const char *classe;
  void (*regista)();
  int direito;
  const char *menu;
  int entrada;
  const char *legenda;
  const char *tabela, *id, *codigo;
  const char *pasta, *combo, *coluna; // on the card: its tab, its look-up, the column of Funcionario
};

const Referencia kReferencias[] = {
    {frmTab06Banco::Classe, frmTab06Banco::Regista, frmTab06Banco::DireitoBancos, "mnuOpTabInst", 4,
     "Bancos/ Agências de Bancos", "Banco", "IdBanco", "CodBanco", "Ge&ral", "EcrCombo_24", "IdBanco"},
    {frmTabConta::Classe, frmTabConta::Regista, frmTabConta::DireitoContas, "mnuOpTabEmp", 17, "Contas Bancárias",
     "Conta", "IdConta", "CodConta", "Ge&ral", "EcrCombo_25", "IdContaB"},
    {frmTabArqIdent::Classe, frmTabArqIdent::Regista, frmTabArqIdent::DireitoArquivos, "mnuOpTabOutras", 8,
     "Arquivos de Identificação", "ZonasPais", "IdZonaPais", "CodZonaPais", "&Outros", "EcrCombo_4", "IdZonaPais"},
    {frmTabEstadoCivil::Classe, frmTabEstadoCivil::Regista, frmTabEstadoCivil::DireitoEstadoCivil, "mnuOpTabOutras", 2,
     "Estado Civil", "EstadoCivil", "IdEstadoCivil", "CodEstadoCivil", "&Outros", "EcrCombo_3", "IdEstadoCivil"},
    {frmTabPaises::Classe, frmTabPaises::Regista, frmTabPaises::Direito, "mnuOpTabOutras", 0, "Países (Tab. 02)",
     "Paises", "IdPais", "CodPais", "&Outros", "EcrCombo_5", "IdPais"},
    {frmTabSindicato::Classe, frmTabSindicato::Regista, frmTabSindicato::DireitoSindicatos, "mnuOpTabInst", 1,
     "Sindicatos", "Sindicato", "IdSindicato", "CodSindicato", "&Outros", "EcrCombo_21", "IdSindicato"},
    {frmTabSeguradora::Classe, frmTabSeguradora::Regista, frmTabSeguradora::DireitoSeguradoras, "mnuOpTabInst", 2,
     "Apólices de Seguro", "Seguradora", "IdSeguradora", "CodSeguradora", "&Outros", "EcrCombo_8", "IdSeguradora"},
    {frmTabCatProf::Classe, frmTabCatProf::Regista, frmTabCatProf::Direito, "mnuOpTabEmp", 2,
     "Categoria Profissional (Tab.20)", "CategoriaProf", "IdCategoria", "CodCategoria", "Outros/RU", "EcrCombo_9",
     "IdCategoria"},
    {frmTabProfissoes::Classe, frmTabProfissoes::Regista, frmTabProfissoes::Direito, "mnuOpTabOficiais", 3,
     "Classificação Nacional de Profissões (Tab. 16)", "Profissoes", "IdProfissao", "CodProfissao", "Outros/RU",
     "EcrCombo_11", "IdProfissao"},
    {frmTabHabilitacoes::Classe, frmTabHabilitacoes::Regista, frmTabHabilitacoes::Direito, "mnuOpTabOficiais", 4,
     "Habilitações Académicas (Tab.14)", "HabilLiterarias", "IdHablLiter", "CodHablLiter", "Outros/RU", "EcrCombo_12",
     "IdHablLiter"},
    {frmTabSitProf::Classe, frmTabSitProf::Regista, frmTabSitProf::Direito, "mnuOpTabEmp", 6,
     "Situação Profissional (Tab.15)", "SituacaoProf", "IdSituacaoProf", "CodSituacaoProf", "Outros/RU", "EcrCombo_15",
     "IdSituacaoProf"},
    {frmTabIRCT::Classe, frmTabIRCT::Regista, frmTabIRCT::Direito, "mnuOpTabOficiais", 1,
     "Instr. de Reg. Colectiva de Trabalho (Tab. 17)", "IRC", "IdIRC", "CodIRC", "Outros/RU", "EcrCombo_13", "IdIRC"},
    {frmTabEstabelecimento::Classe, frmTabEstabelecimento::Regista, frmTabEstabelecimento::DireitoEstabelecimentos,
     "mnuOpTabEmp", 8, "Estabelecimentos", "Estabelecimento", "IdEstabelecimento", "CodEstabelecimento", "Outros/RU",
     "EcrCombo_1", "IdEstabelecimento"},
    {frmTabLocalTrab::Classe, frmTabLocalTrab::Regista, frmTabLocalTrab::DireitoLocais, "mnuOpTabEmp", 9,
     "Locais de Trabalho", "LocalTrabalho", "IdLocalTrabalho", "CodLocalTrabalho", "Outros/RU", "EcrCombo_14",
     "IdLocalTrabalho"},
    {frmTabSeccao::Classe, frmTabSeccao::Regista, frmTabSeccao::DireitoSeccoes, "mnuOpTabEmp", 10, "Secções", "Seccao",
     "IdSeccao", "CodSeccao", "Outros/RU", "EcrCombo_16", "IdSeccao"},
    {frmTabCCusto::Classe, frmTabCCusto::Regista, frmTabCCusto::DireitoCentrosCusto, "mnuOpTabEmp", 14,
     "Centros de Custo", "CCusto", "IdCCusto", "CodCCusto", "Outros/RU", "EcrCombo_26", "IdCCusto"},
    {frmTabCAnalitico::Classe, frmTabCAnalitico::Regista, frmTabCAnalitico::DireitoCentrosAnaliticos, "mnuOpTabEmp", 13,
     "Centros Analiticos", "CentroAnalitico", "IdCentroAnalitico", "CodCentroAnalitico", "Outros/RU", "EcrCombo_23",
     "IdCentroAnalitico"},
    {frmTabClasseF::Classe, frmTabClasseF::Regista, frmTabClasseF::DireitoClasses, "mnuOpTabEmp", 15,
     "Classes de &Prémios", "ClasseF", "IdClasseF", "CodClasseF", "Vencimento", "EcrCombo_28", "IdClasseF"},
    {frmTabCRSS::Classe, frmTabCRSS::Regista, frmTabCRSS::DireitoSistemas, "mnuOpTabSegSocial", 3,
     "Zeruvido de Protecção Social", "CRSS", "IdCRSS", "CodCRSS", "Vencimento", "EcrCombo_2", "IdCRSS"},
    {frmTabSegSocial::Classe, frmTabSegSocial::Regista, frmTabSegSocial::DireitoRegimes, "mnuOpTabSegSocial", 0,
     "Regimes &Contributivos", "SegSocial", "IdSegSocial", "CodSegSocial", "Vencimento", "EcrCombo_19", "IdSegSocial"},
    {frmTabRegDuracao::Classe, frmTabRegDuracao::Regista, frmTabRegDuracao::Direito, "mnuOpTabEmp", 4,
     "Regime Duração Trabalho (Tab.22)", "TipoFuncionario", "IdTipoFunc", "CodTipoFunc", "Contrato/Tempo Trabalho",
     "EcrCombo_10", "IdTipoFunc"},
    {frmTabDurTempo::Classe, frmTabDurTempo::Regista, frmTabDurTempo::Direito, "mnuOpTabEmp", 5,
     "Duração Tempo Trabalho (Tab.23)", "TipoDurTempo", "IdDurTempo", "CodDurTempo", "Contrato/Tempo Trabalho",
     "EcrCombo_29", "IdDurTempo"},
    {frmTabHorario::Classe, frmTabHorario::Regista, frmTabHorario::Direito, "mnuOpTabEmp", 11, "&Horários", "Horario",
     "IdHorario", "CodHorario", "Contrato/Tempo Trabalho", "EcrCombo_27", "IdHorario"},
    {frmTabContrato::Classe, frmTabContrato::Regista, frmTabContrato::Direito, "mnuOpTabEmp", 3,
     "Tipo de Contrato (Tab.13)", "Contrato", "IdContrato", "CodContrato", "Contrato/Tempo Trabalho", "EcrNewCombo_0",
     "IdContrato"},
};

// The code every entered row gets: no row of the tables' own starts with it.
const QString kCodigo = QStringLiteral("97");

// How the card's look-up shows the row entered: the code boxes its code in
// parentheses, the marital status its designation alone, the look-ups of
// their own and the contract's "code - designation".
QString escolhaDe(const Referencia &r) {
  const QString combo = QString::fromLatin1(r.combo);
  if (combo == QLatin1String("EcrCombo_3"))
    return QStringLiteral("Fluxo ") + QLatin1String(r.tabela);
  for (const char *proprio : {"EcrCombo_19", "EcrCombo_23", "EcrCombo_25", "EcrCombo_26", "EcrCombo_27", "EcrCombo_28",
                              "EcrCombo_30", "EcrNewCombo_0", "EcrNewCombo_1"})
    if (combo == QLatin1String(proprio))
      return kCodigo + QStringLiteral(" - ");
  return QStringLiteral("(") + kCodigo + QStringLiteral(") ");
}

class FichaReferenciasFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    if (HasFatalFailure())
      return;
    PayrollSchema::registerSchema();
    // The card declares the tables it looks up; the year database is made from them all.
    frmFichaFunc::Configuracao();
    QString erro;
    ASSERT_TRUE(criaBaseDoCatalogo(*ligacao, DatabaseKind::CompanyYear, &erro)) << erro.toStdString();
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    // The employees' menu entry, their card and their pay, and each table's own right.
    QSet<int> direitos{57, FichaFuncionario::DireitoManutencao, FichaFuncionario::DireitoRemuneracoes};
    for (const Referencia &r : kReferencias) {
      registadas << QString::fromLatin1(r.classe);
      r.regista();
      direitos << r.direito;
    }
    registadas << QString::fromLatin1(frmFichaFunc::Classe);
    frmFichaFunc::Regista();
    estado = utilizador(direitos);
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
    RecordWindowTools::atual() = RecordWindowTools::padrao();
    impressao.AppEmpresa = QStringLiteral("Padaria Central, Lda.");
    impressao.Ano = QStringLiteral("2026");
    ContextoImpressao::definir(&impressao);
  }
  void TearDown() override {
    vigia.reset();
    TabelaFluxo::TearDown();
  }

  // The window of a menu entry, in the one main window of the test; the
  // window before it closed first, as the clerk closes it once done.
  void abre(const char *menu, int n, const char *legenda) {
    if (tabela) {
      QPointer<QWidget> sub = tabela->parentWidget();
      ASSERT_TRUE(sub->close());
      QApplication::processEvents();
      delete sub.data();
    }
    if (!janela) {
      frmMain &m = cria();
      m.resize(1024, 768);
      m.show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    }
    frmMain &m = *janela;
    m.AjustaMenus(false);
    QAction *entrada = m.item(QString::fromLatin1(menu), n);
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QString::fromUtf8(legenda));
    ASSERT_TRUE(entrada->isVisible()) << legenda;
    entrada->trigger();
    QApplication::processEvents();
    tabela = m.findChild<RecordWindow *>();
    ASSERT_NE(tabela, nullptr) << legenda;
    ASSERT_NE(qobject_cast<QMdiSubWindow *>(tabela->parentWidget()), nullptr) << "a child of the main window";
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
  }
  // A new row: its code and designation typed (on the new card an empty table opens on, as the banks' does).
  void novo(const QString &codigo, const QString &designacao) {
    if (!tabela->FichaVisivel() || tabela->Modo() != 4) {
      ASSERT_NO_FATAL_FAILURE(carrega("NOVO"));
    }
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), designacao);
  }
  void escolhe(const char *nome, const QString &inicio) {
    auto *c = controlo<QComboBox>(nome);
    ASSERT_NE(c, nullptr);
    const int i = c->findText(inicio, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << nome << " offers no " << inicio.toStdString();
    c->setFocus();
    c->setCurrentIndex(i);
    QApplication::processEvents();
  }
  void pasta(const QString &legenda) {
    auto *p = controlo<QTabWidget>("EcrTab");
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < p->count(); ++i)
      if (p->tabText(i) == legenda)
        p->setCurrentIndex(i);
    ASSERT_EQ(p->tabText(p->currentIndex()), legenda);
  }
  QVariant valor(const QString &sql, const QVariantList &p = {}) { return ligacao->scalar(sql, p); }

  // The bank's branch grid: the first row's code and designation, each typed in its cell and Enter.
  void balcao(const QString &codigo, const QString &designacao) {
    auto *g = controlo<LayoutGrid>("GridDetalhes");
    ASSERT_NE(g, nullptr);
    QTreeView *v = g->tableView();
    for (const auto &[coluna, texto] : {std::pair{QStringLiteral("CodAgenciaBanco"), codigo},
                                        std::pair{QStringLiteral("DescAgenciaBanco"), designacao}}) {
      QWidget *f = QApplication::focusWidget();
      if (f && f != v && v->isAncestorOf(f)) {
        QTest::keyClick(f, Qt::Key_Escape);
        QApplication::processEvents();
      }
      v->setFocus();
      v->setCurrentIndex(v->model()->index(0, g->columnIndex(coluna)));
      QApplication::processEvents();
      QTest::keyClick(v, Qt::Key_F2);
      auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
      ASSERT_NE(editor, nullptr) << coluna.toStdString();
      editor->selectAll();
      QTest::keyClicks(editor, texto);
      QTest::keyClick(editor, Qt::Key_Return);
      for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    }
  }

  // The register-entry dialog the card's save asks for a new category or
  // salary: its date, then Registar.
  void registoCadastro(bool *aberto) {
    *aberto = false;
    vigia = std::make_unique<QTimer>();
    vigia->setInterval(20);
    QTimer *t = vigia.get();
    QObject::connect(t, &QTimer::timeout, [t, aberto] {
      QWidget *m = QApplication::activeModalWidget();
      if (!m || !m->isVisible() || m->objectName() != QLatin1String("frmInsCadastro"))
        return;
      t->stop();
      *aberto = true;
      if (auto *data = m->findChild<QDateEdit *>(QStringLiteral("EcrData")))
        data->setDate(QDate(2026, 3, 1));
      if (auto *b = m->findChild<QPushButton *>(QStringLiteral("OKButton")))
        b->click();
    });
    t->start();
  }

  void introduzUmaLinhaEmCadaTabela(ScriptedDialogs &dialogos, std::map<std::string, int> &ids, QVariant &balcaoId);
  void gravaFuncionarioComCadaEscolha(ScriptedDialogs &dialogos);
  void confirmaOsIdsGuardados(std::map<std::string, int> &ids, const QVariant &balcaoId);
  void gravaOutroSemEscolhas(ScriptedDialogs &dialogos);
  std::unique_ptr<QTimer> vigia;
};

void FichaReferenciasFluxo::introduzUmaLinhaEmCadaTabela(ScriptedDialogs &dialogos, std::map<std::string, int> &ids,
                                                         QVariant &balcaoId) {
  // What each window asks besides the code and designation.
  const std::map<std::string, std::function<void()>> ademais = {
      {"Banco", [&] { balcao(QStringLiteral("0097"), QStringLiteral("Balcao da fluxo")); }},
      // The account's bank by its designation (its code stands in a part of its own).
      {"Conta", [&] { escolhe("EcrCombo_1", QStringLiteral("Fluxo Banco")); }},
      {"SegSocial",
       [&] {
         escreveCaixa(controlo<QDoubleSpinBox>("EcrValor_0"), QStringLiteral("11"));
         escreveCaixa(controlo<QDoubleSpinBox>("EcrValor_1"), QStringLiteral("23,75"));
       }},
  };

  // One row in each table, from its own window.
  for (const Referencia &r : kReferencias) {
    SCOPED_TRACE(r.tabela);
    abre(r.menu, r.entrada, r.legenda);
    novo(kCodigo, QStringLiteral("Fluxo ") + QLatin1String(r.tabela));
    if (auto a = ademais.find(r.tabela); a != ademais.end())
      a->second();
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                   : dialogos.messages().last().text.toStdString());
    const QVariant id = valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                  .arg(QLatin1String(r.id), QLatin1String(r.tabela), QLatin1String(r.codigo)),
                              {kCodigo});
    ASSERT_TRUE(id.isValid() && !id.isNull()) << "the row entered is in its table";
    ids[r.tabela] = id.toInt();
  }
  balcaoId = valor(QStringLiteral("SELECT IdAgenciaBanco FROM AgenciaBanco WHERE CodAgenciaBanco = ?"),
                   {QStringLiteral("0097")});
  ASSERT_TRUE(balcaoId.isValid() && !balcaoId.isNull()) << "the branch entered with its bank";
}

void FichaReferenciasFluxo::gravaFuncionarioComCadaEscolha(ScriptedDialogs &dialogos) {
  // The employee, choosing in each look-up the row just entered.
  abre("mnuOpFunc", 2, "Fichas de &Funcionários");
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("900"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Marta Rocha"));
  saiCaixa();
  // A new card holds no row in any look-up until the clerk chooses one; the sex list its first item.
  const char *const outras[] = {"EcrCombo_7", "EcrCombo_30", "EcrCombo_0", "EcrNewCombo_1"};
  for (const Referencia &r : kReferencias)
    EXPECT_EQ(controlo<QComboBox>(r.combo)->currentIndex(), -1)
        << r.combo << ": " << controlo<QComboBox>(r.combo)->currentText().toStdString();
  for (const char *c : outras)
    EXPECT_EQ(controlo<QComboBox>(c)->currentIndex(), -1) << c;
  EXPECT_EQ(controlo<QComboBox>("EditCombo")->currentText(), QStringLiteral("Masculino"));
  // The company account shows, to be chosen, once he is paid by bank transfer.
  pasta(QStringLiteral("Ge&ral"));
  controlo<QCheckBox>("EcrFlag_1")->setChecked(true);
  for (const Referencia &r : kReferencias) {
    pasta(QString::fromUtf8(r.pasta));
    escolhe(r.combo, escolhaDe(r));
  }
  // The branch of the bank chosen, and the meal-card account of the same table as the bank account.
  const QString escolha = kCodigo + QStringLiteral(" - ");
  pasta(QStringLiteral("Ge&ral"));
  escolhe("EcrCombo_7", QStringLiteral("(0097) "));
  escolhe("EcrCombo_30", escolha);

  // Saved with the register entry of his category; warned that his situation is left unset.
  bool aberto = false;
  registoCadastro(&aberto);
  dialogos.acknowledge(QStringLiteral("ATENÇÃO: FICHA VAI SER GRAVADA."));
  carrega("GRAVAR");
  tabela->window()->activateWindow();
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                 : dialogos.messages().last().text.toStdString());
  EXPECT_TRUE(aberto) << "a new category asks for its register entry";
  EXPECT_EQ(valor(QStringLiteral("SELECT C.DescCadastro FROM Cadastro AS C JOIN Funcionario AS F ON F.IdPessoa = "
                                 "C.IdPessoa WHERE F.NumPessoa = '900'"))
                .toString()
                .trimmed(),
            QStringLiteral("Fluxo CategoriaProf"))
      << "the entry names the category by its designation";
}

void FichaReferenciasFluxo::confirmaOsIdsGuardados(std::map<std::string, int> &ids, const QVariant &balcaoId) {
  const QString escolha = kCodigo + QStringLiteral(" - ");
  // Every look-up column holds the id of the row entered through its window.
  const auto guardado = [&](const char *coluna) {
    return valor(QStringLiteral("SELECT %1 FROM Funcionario WHERE NumPessoa = '900'").arg(QLatin1String(coluna)))
        .toInt();
  };
  for (const Referencia &r : kReferencias)
    EXPECT_EQ(guardado(r.coluna), ids[r.tabela]) << r.coluna;
  EXPECT_EQ(guardado("IdAgenciaBanco"), balcaoId.toInt());
  EXPECT_EQ(guardado("IdContaRef"), ids["Conta"]);

  // Read back from the list by his number: each look-up shows the row again.
  carrega("LISTAR");
  mostra(QStringLiteral("900"));
  for (const Referencia &r : kReferencias)
    EXPECT_TRUE(controlo<QComboBox>(r.combo)->currentText().startsWith(escolhaDe(r)))
        << r.combo << ": " << controlo<QComboBox>(r.combo)->currentText().toStdString();
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_7")->currentText(), QStringLiteral("(0097) Balcao da fluxo"));
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_30")->currentText(), escolha + QStringLiteral("Fluxo Conta"));
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_24")->currentText(), QStringLiteral("(97) Fluxo Banco"));
}

void FichaReferenciasFluxo::gravaOutroSemEscolhas(ScriptedDialogs &dialogos) {
  // Another employee saved without choosing any: he holds none of those rows.
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("901"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Rui Costa"));
  saiCaixa();
  dialogos.acknowledge(QStringLiteral("ATENÇÃO: FICHA VAI SER GRAVADA."));
  carrega("GRAVAR");
  tabela->window()->activateWindow();
  ASSERT_EQ(tabela->Modo(), 3) << (dialogos.messages().isEmpty() ? std::string()
                                                                 : dialogos.messages().last().text.toStdString());
  const auto doOutro = [&](const char *coluna) {
    return valor(QStringLiteral("SELECT %1 FROM Funcionario WHERE NumPessoa = '901'").arg(QLatin1String(coluna)));
  };
  for (const Referencia &r : kReferencias)
    EXPECT_EQ(doOutro(r.coluna).toInt(), 0) << r.coluna;
  for (const char *c : {"IdAgenciaBanco", "IdContaRef", "IdStatus", "IdTabMot"})
    EXPECT_EQ(doOutro(c).toInt(), 0) << c;
  EXPECT_EQ(doOutro("SexoPessoa").toInt(), 1);
  // Read back, the card still shows none.
  carrega("LISTAR");
  mostra(QStringLiteral("901"));
  for (const Referencia &r : kReferencias)
    EXPECT_EQ(controlo<QComboBox>(r.combo)->currentIndex(), -1) << r.combo;
}

TEST_P(FichaReferenciasFluxo, AnEmployeeTakesInEveryLookUpTheRowsAClerkEnteredThroughTheirWindows) {
  ScriptedDialogs dialogos;
  std::map<std::string, int> ids;
  QVariant balcaoId;
  ASSERT_NO_FATAL_FAILURE(introduzUmaLinhaEmCadaTabela(dialogos, ids, balcaoId));

  ASSERT_NO_FATAL_FAILURE(gravaFuncionarioComCadaEscolha(dialogos));

  confirmaOsIdsGuardados(ids, balcaoId);

  ASSERT_NO_FATAL_FAILURE(gravaOutroSemEscolhas(dialogos));
}

} // namespace

QV_INSTANTIATE_DB_TEST(FichaReferenciasFluxo);
