// Reference-table windows of several families, each opened from its entry of
// the real main window's menu, on both engines: a confirmed delete under the
// hourglass; a code the list does not hold puts the list on its first row; the
// associations stamp the working date on every save; the tax offices, the
// archives and the marital statuses leave the list as read after an update; a
// new marital status shows the system's short date and the record band.
#include "TabelaFluxo.h"

#include "employees/EmployeesSchema.h"
#include "payroll/PayrollSchema.h"
#include "tables/InstituicoesSchema.h"
#include "tables/LugaresSchema.h"
#include "tables/ProfissoesSchema.h"
#include "tables/SegSocialSchema.h"
#include "tables/TablesSchema.h"
#include "tables/frmTab06Associacao.h"
#include "tables/frmTabArqIdent.h"
#include "tables/frmTabBairroFiscal.h"
#include "tables/frmTabCRSS.h"
#include "tables/frmTabEstadoCivil.h"
#include "tables/frmTabHabilitacoes.h"
#include "tables/frmTabLinhasSS.h"
#include "tables/frmTabPaises.h"
#include "tables/frmTabProfissoes.h"
#include "tables/frmTabSegSocial.h"
#include "tables/frmTabSeguradora.h"
#include "tables/frmTabSindicato.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>

using namespace mainteste;

namespace {

struct Entrada {
  const char *menu;
  int entrada;
  const char *legenda;
};

struct JanelaCodigo {
  Entrada e;
  const char *tabela, *codigo, *nome;
};

class TabelasEliminarPosicao : public TabelaFluxo {
protected:
  void SetUp() override {
    TabelaFluxo::SetUp();
    if (IsSkipped())
      return;
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    PayrollSchema::registerSchema();
    SegSocialSchema::registerSchema();
    ProfissoesSchema::registerSchema();
    InstituicoesSchema::registerSchema();
    LugaresSchema::registerSchema();
    const struct {
      const char *classe;
      void (*regista)();
    } outras[] = {{frmTabLinhasSS::Classe, frmTabLinhasSS::Regista},
                  {frmTabCRSS::Classe, frmTabCRSS::Regista},
                  {frmTabProfissoes::Classe, frmTabProfissoes::Regista},
                  {frmTabHabilitacoes::Classe, frmTabHabilitacoes::Regista},
                  {frmTabPaises::Classe, frmTabPaises::Regista},
                  {frmTabSindicato::Classe, frmTabSindicato::Regista},
                  {frmTabSeguradora::Classe, frmTabSeguradora::Regista},
                  {frmTab06Associacao::Classe, frmTab06Associacao::Regista},
                  {frmTabBairroFiscal::Classe, frmTabBairroFiscal::Regista},
                  {frmTabArqIdent::Classe, frmTabArqIdent::Regista},
                  {frmTabEstadoCivil::Classe, frmTabEstadoCivil::Regista}};
    for (const auto &o : outras) {
      o.regista();
      registadas << QString::fromLatin1(o.classe);
    }
    if (!monta({"SegSocial", "LinhasMapaSS", "CRSS", "Funcionario", "Status", "Recibos", "RecibosReclass",
                "CodRemuneracoes", "Profissoes", "HabilLiterarias", "Paises", "Sindicato", "Seguradora", "Associacao",
                "BairroFiscal", "ZonasPais", "EstadoCivil"},
               frmTabSegSocial::Classe, frmTabSegSocial::Regista,
               {frmTabSegSocial::DireitoRegimes, frmTabLinhasSS::DireitoClasses, frmTabCRSS::DireitoSistemas,
                frmTabProfissoes::Direito, frmTabHabilitacoes::Direito, frmTabPaises::Direito,
                frmTabSindicato::DireitoSindicatos, frmTabSeguradora::DireitoSeguradoras,
                frmTab06Associacao::DireitoAssociacoes, frmTabBairroFiscal::DireitoBairrosFiscais,
                frmTabArqIdent::DireitoArquivos, frmTabEstadoCivil::DireitoEstadoCivil}))
      return;
    if (!ligacao->tableExists(QStringLiteral("QPessoal")))
      exec("CREATE TABLE QPessoal (IdEmp INTEGER, AssP1Emp VARCHAR(3), AssP2Emp VARCHAR(3), AssP3Emp VARCHAR(3))");
  }
  void abre(const Entrada &e) { abreDoMenu(e.menu, e.entrada, e.legenda); }
  void fecha() {
    tabela->parentWidget()->close();
    QApplication::processEvents();
  }
  void insere(const JanelaCodigo &j, const char *codigo, const char *nome) {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                  .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome)),
                              {QString::fromLatin1(codigo), QString::fromLatin1(nome)}))
        << ligacao->lastError().toStdString();
  }
  QVariant valor(const QString &sql, const QVariantList &v = {}) { return ligacao->scalar(sql, v); }
};

// Every window whose delete, once confirmed, runs under the hourglass until the list is read again.
TEST_P(TabelasEliminarPosicao, AConfirmedDeleteRunsUnderTheHourglass) {
  const Entrada janelas[] = {
      {"mnuOpTabSegSocial", 0, "Regimes &Contributivos"},
      {"mnuOpTabSegSocial", 1, "Tipos de &Remunerações"},
      {"mnuOpTabSegSocial", 3, "Zeruvido de Protecção Social"},
      {"mnuOpTabOficiais", 3, "Classificação Nacional de Profissões (Tab. 16)"},
      {"mnuOpTabOficiais", 4, "Habilitações Académicas (Tab.14)"},
      {"mnuOpTabOutras", 0, "Países (Tab. 02)"},
      {"mnuOpTabInst", 1, "Sindicatos"},
      {"mnuOpTabInst", 2, "Apólices de Seguro"},
      {"mnuOpTabEstado", 4, "Concelhos/Bairros Fiscais"},
      {"mnuOpTabOutras", 8, "Arquivos de Identificação"},
  };
  for (const Entrada &e : janelas) {
    SCOPED_TRACE(e.legenda);
    ASSERT_NO_FATAL_FAILURE(abre(e));
    EXPECT_TRUE(tabela->Config().comp.ampulhetaAoEliminar);
    fecha();
  }
}

// A code typed in the code box that the list, as read, does not hold (added at another workstation) shows
// its record and puts the list on its first row.
TEST_P(TabelasEliminarPosicao, ACodeTheListDoesNotHoldPutsTheListOnItsFirstRow) {
  const JanelaCodigo janelas[] = {
      {{"mnuOpTabSegSocial", 0, "Regimes &Contributivos"}, "SegSocial", "CodSegSocial", "DescSegSocial"},
      {{"mnuOpTabSegSocial", 1, "Tipos de &Remunerações"}, "LinhasMapaSS", "NumLinhaSS", "DescLinhaSS"},
      {{"mnuOpTabSegSocial", 3, "Zeruvido de Protecção Social"}, "CRSS", "CodCRSS", "DescCRSS"},
      {{"mnuOpTabInst", 0, "Associações Patronais"}, "Associacao", "CodAsso", "DescAsso"},
      {{"mnuOpTabOutras", 2, "Estado Civil"}, "EstadoCivil", "CodEstadoCivil", "DescEstadoCivil"},
      {{"mnuOpTabEstado", 4, "Concelhos/Bairros Fiscais"}, "BairroFiscal", "CodBairroFiscal", "DescBairroFiscal"},
      {{"mnuOpTabOutras", 8, "Arquivos de Identificação"}, "ZonasPais", "CodZonaPais", "DescZonaPais"},
  };
  for (const JanelaCodigo &j : janelas) {
    SCOPED_TRACE(j.tabela);
    insere(j, "1", "Primeiro");
    insere(j, "2", "Segundo");
    ASSERT_NO_FATAL_FAILURE(abre(j.e));
    ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("2")));
    EXPECT_EQ(tabela->Grelha()->currentRow(), 1);
    insere(j, "9", "Fora");
    ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("9")));
    EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Fora"));
    EXPECT_EQ(tabela->Grelha()->rowCount(), 2);
    EXPECT_EQ(tabela->Grelha()->currentRow(), 0);
    fecha();
  }
}

// An update of an association stamps the working date, not the day's, and the card shows it.
TEST_P(TabelasEliminarPosicao, AnAssociationsUpdateStampsTheWorkingDate) {
  exec("INSERT INTO Associacao (CodAsso, DescAsso, ControloData) VALUES ('010', 'ACP', '2020-01-01')");
  ASSERT_NO_FATAL_FAILURE(abre({"mnuOpTabInst", 0, "Associações Patronais"}));
  ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("010")));
  const QDate trabalho = Sessao::atual().DataTrabalho;
  ASSERT_NE(trabalho, QDate::currentDate());
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("ACP Porto"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor(QStringLiteral("SELECT DescAsso FROM Associacao WHERE CodAsso = '010'")).toString(),
            QStringLiteral("ACP Porto"));
  EXPECT_EQ(valor(QStringLiteral("SELECT ControloData FROM Associacao WHERE CodAsso = '010'")).toDate(), trabalho);
}

// Tax offices, identification archives and marital statuses: an update leaves the list as it read it (the
// saved row's old designation), a new record's save reads the list again.
TEST_P(TabelasEliminarPosicao, AnUpdateLeavesTheListAsReadANewRecordReadsItAgain) {
  const JanelaCodigo janelas[] = {
      {{"mnuOpTabEstado", 4, "Concelhos/Bairros Fiscais"}, "BairroFiscal", "CodBairroFiscal", "DescBairroFiscal"},
      {{"mnuOpTabOutras", 8, "Arquivos de Identificação"}, "ZonasPais", "CodZonaPais", "DescZonaPais"},
      {{"mnuOpTabOutras", 2, "Estado Civil"}, "EstadoCivil", "CodEstadoCivil", "DescEstadoCivil"},
  };
  for (const JanelaCodigo &j : janelas) {
    SCOPED_TRACE(j.tabela);
    insere(j, "LX", "Lisboa");
    insere(j, "PT", "Porto");
    ASSERT_NO_FATAL_FAILURE(abre(j.e));
    ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("PT")));
    escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Porto Norte"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'PT'")
                        .arg(QLatin1String(j.nome), QLatin1String(j.tabela), QLatin1String(j.codigo)))
                  .toString(),
              QStringLiteral("Porto Norte"));
    EXPECT_EQ(coluna(tabela->Grelha(), j.nome), (std::vector<std::string>{"Lisboa", "Porto"}));
    EXPECT_EQ(tabela->Grelha()->currentRow(), 1);
    carrega("NOVO");
    QTest::keyClicks(tabela->Codigo(), QStringLiteral("BR"));
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Braga"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(coluna(tabela->Grelha(), j.nome), (std::vector<std::string>{"Braga", "Lisboa", "Porto Norte"}));
    EXPECT_EQ(tabela->Grelha()->currentRow(), 0);
    fecha();
  }
}

// A new marital status shows the working date in the system's short form and the record band in the
// colours of its stamps.
TEST_P(TabelasEliminarPosicao, ANewMaritalStatusShowsTheShortDateAndTheRecordBand) {
  sessao.DataTrabalho = QDate(2026, 3, 13);
  ASSERT_NO_FATAL_FAILURE(abre({"mnuOpTabOutras", 2, "Estado Civil"}));
  carrega("NOVO");
  const QString curta = QLocale::system().toString(QDate(2026, 3, 13), QLocale::ShortFormat);
  ASSERT_NE(curta, QStringLiteral("13-03-2026")) << "the system's short form is another";
  EXPECT_EQ(controlo<QLabel>("InfoTxt_0")->text(), curta);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), curta);
  auto *banda = tabela->findChild<QLabel *>(QStringLiteral("lblInfoReg"));
  ASSERT_NE(banda, nullptr);
  const auto fundo = [](const QWidget *w) { return w->palette().color(w->backgroundRole()); };
  EXPECT_EQ(banda->palette().color(QPalette::Window), fundo(controlo<QLabel>("InfoTxt_0")));
}

QV_INSTANTIATE_DB_TEST(TabelasEliminarPosicao);

} // namespace
