// Who may open what, whatever the road: one table of kinds of user against
// the roads to the windows that rights guard (a menu entry, a toolbar button,
// the class name, another window), run through the real main window and
// window registry. A refusal shows the rights message and opens nothing.
#include "MainTestApoio.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>

using namespace mainteste;

namespace {

// The kinds of user, one column each in the table below.
frmMain::Estado tipoUtilizador(int tipo) {
  switch (tipo) {
  case 0:
    return supervisor();
  case 1:
    return utilizador({16, 57});
  case 2:
    return utilizador({16, 57}, false);
  case 3:
    return utilizador({});
  case 4: {
    frmMain::Estado e = utilizador({});
    e.CfgEmp = true;
    return e;
  }
  default: {
    frmMain::Estado e = utilizador({});
    e.CfgAno = true;
    return e;
  }
  }
}
const char *const kTipos[] = {"supervisor",   "com direitos 16 e 57", "com direitos 16 e 57, sem ano",
                              "sem direitos", "configura empresas",   "configura anos"};

// A road to a window: what the user does, and the class that opens when allowed.
struct Estrada {
  const char *nome;
  const char *classe;
  std::function<void(frmMain &, QWidget *outra)> percorre;
  const char *esperado; // A opened, R refused; one letter per kind of user
};

void porClasse(const char *classe, QWidget *pai) {
  delete RegistoJanelas::abre(QString::fromLatin1(classe), pai);
}

const auto menu = [](const char *array, int indice) {
  return [array, indice](frmMain &m, QWidget *) { m.item(QString::fromLatin1(array), indice)->trigger(); };
};
const auto barra = [](const char *chave) {
  return [chave](frmMain &m, QWidget *) { m.botao(QString::fromLatin1(chave))->trigger(); };
};
const auto classe = [](const char *c) { return [c](frmMain &m, QWidget *) { porClasse(c, &m); }; };
const auto deOutraJanela = [](const char *c) { return [c](frmMain &, QWidget *outra) { porClasse(c, outra); }; };

// Opening. Hidden entries are triggered too: a key or a stale menu reaches
// the command as well as a click does.
const Estrada kEstradas[] = {
    {"Fichas de Funcionários", "frmFichaFunc", menu("mnuOpFunc", 2), "AAARRR"},
    {"botão PESSOA", "frmFichaFunc", barra("PESSOA"), "AAARRR"},
    {"frmFichaFunc pelo nome", "frmFichaFunc", classe("frmFichaFunc"), "AAARRR"},
    {"Empresas", "frm2004GabEmpresas", menu("mnuCFGGeral", 19), "ARRRAR"},
    {"frm2004GabEmpresas pelo nome", "frm2004GabEmpresas", classe("frm2004GabEmpresas"), "ARRRAR"},
    {"frm2004GabEmpresas de outra janela", "frm2004GabEmpresas", deOutraJanela("frm2004GabEmpresas"), "ARRRAR"},
    {"Anos de Processamento", "frm2004GabAnos", menu("mnuCFGGeral", 18), "ARRRRA"},
    {"frm2004GabAnos pelo nome", "frm2004GabAnos", classe("frm2004GabAnos"), "ARRRRA"},
    {"frm2004GabAnos de outra janela", "frm2004GabAnos", deOutraJanela("frm2004GabAnos"), "ARRRRA"},
    {"frmAnoAbt pelo nome", "frmAnoAbt", classe("frmAnoAbt"), "ARRRRR"},
    {"frmAnoAbt de outra janela", "frmAnoAbt", deOutraJanela("frmAnoAbt"), "ARRRRR"},
    // The assistant: right 16 with no year connected, or from the companies
    // register (whose users configure companies).
    {"Iniciar Ano de Processamento", "frm09GabIniAno", menu("mnuOpEspeciais", 6), "ARARAR"},
    {"frm09GabIniAno pelo nome", "frm09GabIniAno", classe("frm09GabIniAno"), "ARARAR"},
    {"frm09GabIniAno do registo de empresas", "frm09GabIniAno", deOutraJanela("frm09GabIniAno"), "ARARAR"},
    {"Utilizadores", "frmGestUsers", menu("mnuCFGGeral", 14), "ARRRRR"},
    {"Gerir Recibos pelo botão", "frmRecibos", barra("RECIBOS"), "ARRRRR"},
    {"Gerir Recibos pelo menu", "frmRecibos", menu("mnuOpProcessamento", 1), "ARRRRR"},
    {"Intervenção/Recalculos", "frmOpIntervencao", menu("mnuOpEspeciais", 5), "ARRRRR"},
    // The company's tables: the contract types, the working-time durations and
    // the work schedules are open to all; the duration regimes demand right 22.
    {"Tipo de Contrato", "frmTabContrato", menu("mnuOpTabEmp", 3), "AAAAAA"},
    {"Duração Tempo Trabalho", "frmTabDurTempo", menu("mnuOpTabEmp", 5), "AAAAAA"},
    {"Horários", "frmTabHorario", menu("mnuOpTabEmp", 11), "AAAAAA"},
    {"Regime Duração Trabalho", "frmTabRegDuracao", menu("mnuOpTabEmp", 4), "ARRRRR"},
    // Deleting a group of slips, reached from the pay-run dialog.
    {"frmDelRecibos de outra janela", "frmDelRecibos", deOutraJanela("frmDelRecibos"), "ARRRRR"},
    // Saving and deleting inside the registers are checked where they run, in
    // the record windows' store: the same kinds of user against save and delete
    // are the table of RecordStoreTest.CompaniesAndYearsAreWrittenOnlyByTheirManagers
    // (and OnlyASupervisorDemotesOrDeletesASupervisor for the users register).
};

class AcessoJanelasTest : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    for (const auto &e : kEstradas)
      if (!registadas.contains(QString::fromLatin1(e.classe)))
        regista(QString::fromLatin1(e.classe));
    regista(QStringLiteral("frmOutra"));
  }
  void TearDown() override { desmontar(); }
};

TEST_P(AcessoJanelasTest, EveryRoadChecksTheRightWhereTheWindowOpens) {
  for (size_t tipo = 0; tipo < std::size(kTipos); ++tipo) {
    estado = tipoUtilizador(int(tipo));
    frmMain &m = cria();
    m.AjustaMenus(false);
    // Another window of the program, from which the register is reached.
    std::unique_ptr<QWidget> outra(RegistoJanelas::abre(QStringLiteral("frmOutra"), &m));
    ASSERT_NE(outra, nullptr);
    for (const Estrada &e : kEstradas) {
      ASSERT_EQ(strlen(e.esperado), std::size(kTipos));
      const bool abre = e.esperado[tipo] == 'A';
      ScriptedDialogs dialogos;
      if (!abre)
        dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
      abertas.clear();
      e.percorre(m, outra.get());
      EXPECT_EQ(abertas, abre ? QStringList{QString::fromLatin1(e.classe)} : QStringList())
          << e.nome << " for " << kTipos[tipo];
      EXPECT_EQ(dialogos.pending(), 0) << e.nome << " for " << kTipos[tipo] << ": the rights message was not shown";
      if (!abre) {
        EXPECT_EQ(dialogos.messages().value(0).kind, 4) << e.nome;
      }
    }
    outra.reset();
    janela.reset();
  }
}

// The entries of the company's tables that rights 21 and 22 once hid: after
// the adjustment the contract types, the durations and the schedules are
// shown to every user, the duration regimes to the holders of right 22.
TEST_P(AcessoJanelasTest, TheWorkingTimeEntriesAreShownAsTheirRightsSay) {
  const struct {
    const char *nome;
    QSet<int> direitos;
    const char *esperado; // S shown, O hidden: entries 3, 4, 5 and 11
  } casos[] = {
      {"sem os direitos 21 e 22", {18, 20}, "SOSS"},
      {"com o direito 21", {18, 20, 21}, "SOSS"},
      {"com o direito 22", {18, 20, 22}, "SSSS"},
  };
  for (const auto &c : casos) {
    estado = utilizador(c.direitos);
    frmMain &m = cria();
    m.AjustaMenus(false);
    int n = 0;
    for (int i : {3, 4, 5, 11}) {
      QAction *a = m.item(QStringLiteral("mnuOpTabEmp"), i);
      ASSERT_NE(a, nullptr) << i;
      EXPECT_EQ(a->isVisible(), c.esperado[n++] == 'S') << a->text().toStdString() << " " << c.nome;
    }
    janela.reset();
  }
}

QV_INSTANTIATE_DB_TEST(AcessoJanelasTest);

} // namespace
