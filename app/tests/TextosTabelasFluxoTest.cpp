// The reference-table windows' own texts, each window opened from its menu
// entry as a clerk holding every right, on both engines, over the year
// database the whole program declares: the delete of a record an employee (or
// a pay code) holds is refused with the window's own notice, its kind and its
// title; a save that cannot be written stops with the window's own text; a
// list that cannot be read is told in the table windows' words.
#include "TabelaFluxo.h"
#include "app/Aplicacao.h"
#include "app/tests/FluxoApoio.h"
#include "core/RotinasMensagem.h"
#include "custom/Cls06EFObjCampo.h"

#include "platform/db/SchemaCatalogue.h"
#include "tables/frmTab06Associacao.h"
#include "tables/frmTab06Banco.h"
#include "tables/frmTab06CAE.h"
#include "tables/frmTab06Freguesia.h"
#include "tables/frmTab06NatJuridica.h"
#include "tables/frmTabArqIdent.h"
#include "tables/frmTabBairroFiscal.h"
#include "tables/frmTabCAnalitico.h"
#include "tables/frmTabCCusto.h"
#include "tables/frmTabCRSS.h"
#include "tables/frmTabCatProf.h"
#include "tables/frmTabClasseF.h"
#include "tables/frmTabClasseRem.h"
#include "tables/frmTabConta.h"
#include "tables/frmTabContratos.h"
#include "tables/frmTabEstabelecimento.h"
#include "tables/frmTabEstadoCivil.h"
#include "tables/frmTabHabilitacoes.h"
#include "tables/frmTabHorario.h"
#include "tables/frmTabIRCT.h"
#include "tables/frmTabLinhasSS.h"
#include "tables/frmTabLocalTrab.h"
#include "tables/frmTabPaises.h"
#include "tables/frmTabProfissoes.h"
#include "tables/frmTabSeccao.h"
#include "tables/frmTabSegSocial.h"
#include "tables/frmTabSeguradora.h"
#include "tables/frmTabSindicato.h"
#include "tables/frmTabStatus.h"
#include "tables/frmTabTipoFaltas.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <functional>
#include <string_view>

using namespace mainteste;

namespace {

// How a save that cannot be written is told.
enum class Gravacao {
  Contagem, // the row deleted elsewhere: "Registo não encontrado ao actualizar." titled "Gravar Ficha de dados"
  Falha,    // the database refuses the write: the error dialog with `falha`
  Nenhuma,  // the window's own words are those of the frame
};

struct Janela {
  const char *classe;
  void (*regista)();
  RecordWindowConfig (*configuracao)();
  const char *menu;
  int entrada;
  const char *legenda;
  // The row that holds the record: its table and the column of the record's key.
  const char *usoTabela = nullptr, *usoColuna = nullptr;
  // The refusal of the delete: its text (none: the window's delete is not checked here) and kind.
  const char *emUso = nullptr;
  int tipo = 0;
  Gravacao gravacao = Gravacao::Nenhuma;
  const char *falha = nullptr;
};

const char *const kEmUso = "Não pode eliminar registo! Existem registos associados.";
const char *const kFalhaDados = "FALHA AO GRAVAR OS DADOS";

const Janela kJanelas[] = {
    {frmTabSeccao::Classe, frmTabSeccao::Regista, frmTabSeccao::Configuracao, "mnuOpTabEmp", 10, "Secções",
     "Funcionario", "IdSeccao", kEmUso, 1, Gravacao::Contagem},
    {frmTabLocalTrab::Classe, frmTabLocalTrab::Regista, frmTabLocalTrab::Configuracao, "mnuOpTabEmp", 9,
     "Locais de Trabalho", "Funcionario", "IdLocalTrabalho", kEmUso, 1, Gravacao::Contagem},
    {frmTabEstabelecimento::Classe, frmTabEstabelecimento::Regista, frmTabEstabelecimento::Configuracao, "mnuOpTabEmp",
     8, "Estabelecimentos", "Funcionario", "IdEstabelecimento", kEmUso, 1, Gravacao::Contagem},
    {frmTabHorario::Classe, frmTabHorario::Regista, frmTabHorario::Configuracao, "mnuOpTabEmp", 11, "&Horários",
     "Funcionario", "IdHorario", kEmUso, 1, Gravacao::Contagem},
    {frmTabCAnalitico::Classe, frmTabCAnalitico::Regista, frmTabCAnalitico::Configuracao, "mnuOpTabEmp", 13,
     "Centros Analiticos", "Funcionario", "IdCentroAnalitico", kEmUso, 1, Gravacao::Contagem},
    {frmTabCCusto::Classe, frmTabCCusto::Regista, frmTabCCusto::Configuracao, "mnuOpTabEmp", 14, "Centros de Custo",
     "Funcionario", "IdCCusto", kEmUso, 1, Gravacao::Contagem},
    {frmTabClasseF::Classe, frmTabClasseF::Regista, frmTabClasseF::Configuracao, "mnuOpTabEmp", 15,
     "Classes de &Prémios", "Funcionario", "IdClasseF", kEmUso, 1, Gravacao::Contagem},
    {frmTabCatProf::Classe, frmTabCatProf::Regista, frmTabCatProf::Configuracao, "mnuOpTabEmp", 2,
     "Categoria Profissional (Tab.20)", "Funcionario", "IdCategoria", kEmUso, 1, Gravacao::Contagem},
    {frmTabSegSocial::Classe, frmTabSegSocial::Regista, frmTabSegSocial::Configuracao, "mnuOpTabSegSocial", 0,
     "Regimes &Contributivos", "Funcionario", "IdSegSocial", kEmUso, 1, Gravacao::Contagem},
    {frmTabLinhasSS::Classe, frmTabLinhasSS::Regista, frmTabLinhasSS::Configuracao, "mnuOpTabSegSocial", 1,
     "Tipos de &Remunerações", "CodRemuneracoes", "IdTipoLinhaSS", kEmUso, 1, Gravacao::Contagem},
    {frmTabCRSS::Classe, frmTabCRSS::Regista, frmTabCRSS::Configuracao, "mnuOpTabSegSocial", 3,
     "Zeruvido de Protecção Social", "Funcionario", "IdCRSS", kEmUso, 1, Gravacao::Contagem},
    {frmTabBairroFiscal::Classe, frmTabBairroFiscal::Regista, frmTabBairroFiscal::Configuracao, "mnuOpTabEstado", 4,
     "Concelhos/Bairros Fiscais", "Funcionario", "IdBairroFiscal", kEmUso, 1, Gravacao::Contagem},
    {frmTabIRCT::Classe, frmTabIRCT::Regista, frmTabIRCT::Configuracao, "mnuOpTabOficiais", 1,
     "Instr. de Reg. Colectiva de Trabalho (Tab. 17)", "Funcionario", "IdIRC", kEmUso, 1, Gravacao::Contagem},
    {frmTabProfissoes::Classe, frmTabProfissoes::Regista, frmTabProfissoes::Configuracao, "mnuOpTabOficiais", 3,
     "Classificação Nacional de Profissões (Tab. 16)", "Funcionario", "IdProfissao", kEmUso, 1, Gravacao::Contagem},
    {frmTabHabilitacoes::Classe, frmTabHabilitacoes::Regista, frmTabHabilitacoes::Configuracao, "mnuOpTabOficiais", 4,
     "Habilitações Académicas (Tab.14)", "Funcionario", "IdHablLiter", kEmUso, 1, Gravacao::Contagem},
    {frmTabSindicato::Classe, frmTabSindicato::Regista, frmTabSindicato::Configuracao, "mnuOpTabInst", 1, "Sindicatos",
     "Funcionario", "IdSindicato", kEmUso, 1, Gravacao::Contagem},
    {frmTabSeguradora::Classe, frmTabSeguradora::Regista, frmTabSeguradora::Configuracao, "mnuOpTabInst", 2,
     "Apólices de Seguro", "Funcionario", "IdSeguradora", kEmUso, 1, Gravacao::Contagem},
    {frmTabPaises::Classe, frmTabPaises::Regista, frmTabPaises::Configuracao, "mnuOpTabOutras", 0, "Países (Tab. 02)",
     "Funcionario", "IdPais", kEmUso, 1, Gravacao::Contagem},
    {frmTabEstadoCivil::Classe, frmTabEstadoCivil::Regista, frmTabEstadoCivil::Configuracao, "mnuOpTabOutras", 2,
     "Estado Civil", "Funcionario", "IdEstadoCivil", kEmUso, 1, Gravacao::Contagem},
    {frmTabClasseRem::Classe, frmTabClasseRem::Regista, frmTabClasseRem::Configuracao, "mnuOpTabOutras", 4,
     "Grupos de Remuneraçoes", "CodRemuneracoes", "IdClasseRem", kEmUso, 1, Gravacao::Contagem},
    {frmTabArqIdent::Classe, frmTabArqIdent::Regista, frmTabArqIdent::Configuracao, "mnuOpTabOutras", 8,
     "Arquivos de Identificação", "Funcionario", "IdZonaPais", kEmUso, 1, Gravacao::Contagem},
    {frmTab06Banco::Classe, frmTab06Banco::Regista, frmTab06Banco::Configuracao, "mnuOpTabInst", 4,
     "Bancos/ Agências de Bancos", "Funcionario", "IdBanco", " Existem registos Associados.\r\r Não pode Eliminar.", 4,
     Gravacao::Nenhuma},
    {frmTab06CAE::Classe, frmTab06CAE::Regista, frmTab06CAE::Configuracao, "mnuOpTabOficiais", 0, "CAE", nullptr,
     nullptr, nullptr, 0, Gravacao::Falha, kFalhaDados},
    {frmTab06Associacao::Classe, frmTab06Associacao::Regista, frmTab06Associacao::Configuracao, "mnuOpTabInst", 0,
     "Associações Patronais", nullptr, nullptr, nullptr, 0, Gravacao::Falha, kFalhaDados},
    {frmTab06Freguesia::Classe, frmTab06Freguesia::Regista, frmTab06Freguesia::Configuracao, "mnuOpTabOutras", 1,
     "Freguesias", nullptr, nullptr, nullptr, 0, Gravacao::Falha, kFalhaDados},
    {frmTab06NatJuridica::Classe, frmTab06NatJuridica::Regista, frmTab06NatJuridica::Configuracao, "mnuOpTabOutras", 7,
     "Natureza Jurídica", nullptr, nullptr, nullptr, 0, Gravacao::Falha, kFalhaDados},
};

// Windows of the year's tables the cases below open besides those above.
const Janela kOutrasJanelas[] = {
    {frmTabStatus::Classe, frmTabStatus::Regista, frmTabStatus::Configuracao, "mnuOpTabEmp", 0,
     "Situação dos Funcionários"},
    {frmTabTipoFaltas::Classe, frmTabTipoFaltas::Regista, frmTabTipoFaltas::Configuracao, "mnuOpTabOutras", 5,
     "Tipo de Faltas"},
    {frmTabConta::Classe, frmTabConta::Regista, frmTabConta::Configuracao, "mnuOpTabEmp", 17, "Contas Bancárias"},
    {frmTabContrato::Classe, frmTabContrato::Regista, frmTabContrato::Configuracao, "mnuOpTabEmp", 3,
     "Tipo de Contrato (Tab.13)"},
    {frmTabSitProf::Classe, frmTabSitProf::Regista, frmTabSitProf::Configuracao, "mnuOpTabEmp", 6,
     "Situação Profissional (Tab.15)"},
    {frmTabDurTempo::Classe, frmTabDurTempo::Regista, frmTabDurTempo::Configuracao, "mnuOpTabEmp", 5,
     "Duração Tempo Trabalho (Tab.23)"},
    {frmTabRegDuracao::Classe, frmTabRegDuracao::Regista, frmTabRegDuracao::Configuracao, "mnuOpTabEmp", 4,
     "Regime Duração Trabalho (Tab.22)"},
};

// The window of class `classe`, from either table.
const Janela &daClasse(const char *classe) {
  for (const Janela &j : kJanelas)
    if (std::string_view(j.classe) == classe)
      return j;
  for (const Janela &j : kOutrasJanelas)
    if (std::string_view(j.classe) == classe)
      return j;
  ADD_FAILURE() << "no window " << classe;
  return kJanelas[0];
}

class TextosTabelas : public TabelaFluxo {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    fluxo::registaUmaVez(Aplicacao::registaModulos);
    QString erro;
    for (const QString &t : ano().tableNames())
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ano().table(t), &erro)) << erro.toStdString();
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    QSet<int> direitos;
    for (int d = 0; d < 200; ++d)
      direitos << d;
    for (const Janela &j : kJanelas) {
      registadas << QString::fromLatin1(j.classe);
      j.regista();
    }
    for (const Janela &j : kOutrasJanelas) {
      registadas << QString::fromLatin1(j.classe);
      j.regista();
    }
    entraComo(direitos);
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void executa(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(ligacao->exec(sql, v)) << ligacao->lastError().toStdString() << " in " << sql.toStdString();
  }
  // A row of `tabela` with these columns, its other required ones filled.
  void linha(const QString &tabela, QStringList colunas, QVariantList valores) {
    for (const ColumnDef &c : ano().table(tabela)->columns)
      if (c.notNull && c.defaultSql.isEmpty() && c.type != ColumnType::Identity &&
          !colunas.contains(c.name, Qt::CaseInsensitive)) {
        colunas << c.name;
        valores << (c.type == ColumnType::Text ? QVariant(QStringLiteral("X")) : QVariant(0));
      }
    executa(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabela, colunas.join(QStringLiteral(", ")),
                     QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
            valores);
  }
  // The window `j` opened from its menu on the card of a row "U" of its table.
  void abreNoRegistoU(const Janela &j, const RecordWindowConfig &c) {
    linha(c.tabela, {c.colunaCodigo, c.colunaNome}, {QStringLiteral("U"), QStringLiteral("Usado")});
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(HasFatalFailure());
    mostra(QStringLiteral("U"));
  }
  // Every later write (`operacao`: UPDATE or DELETE) of the table refused by the database itself.
  void recusaEscritas(const QString &tabela, const char *operacao = "UPDATE") {
    if (GetParam() == DbEngine::SQLite) {
      executa(QStringLiteral("CREATE TRIGGER RecusaEscrita BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, "
                             "'escrita recusada'); END")
                  .arg(tabela, QLatin1String(operacao)));
      return;
    }
    executa(QStringLiteral("CREATE OR REPLACE FUNCTION RecusaEscrita() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                           "'escrita recusada'; END $$ LANGUAGE plpgsql"));
    executa(QStringLiteral("CREATE TRIGGER RecusaEscrita BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION "
                           "RecusaEscrita()")
                .arg(tabela, QLatin1String(operacao)));
  }
  void soltaEscritas(const QString &tabela) {
    executa(QStringLiteral("DROP TRIGGER RecusaEscrita") +
            (GetParam() == DbEngine::SQLite ? QString() : QStringLiteral(" ON ") + tabela));
  }
};

TEST_P(TextosTabelas, EachWindowTellsARefusedDeleteAndAFailedSaveInItsOwnWords) {
  for (const Janela &j : kJanelas) {
    SCOPED_TRACE(j.classe);
    const RecordWindowConfig c = j.configuracao();
    linha(c.tabela, {c.colunaCodigo, c.colunaNome}, {QStringLiteral("U"), QStringLiteral("Usado")});
    const QVariant id =
        ligacao->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'U'").arg(c.colunaId, c.tabela, c.colunaCodigo));
    ASSERT_TRUE(id.isValid()) << ligacao->lastError().toStdString();
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(HasFatalFailure());
    mostra(QStringLiteral("U"));
    ASSERT_FALSE(HasFatalFailure());
    if (j.emUso) {
      linha(QLatin1String(j.usoTabela), {QLatin1String(j.usoColuna)}, {id});
      ScriptedDialogs dialogos;
      dialogos.acknowledgeExactly(QString::fromUtf8(j.emUso), c.titulo, j.tipo);
      carrega("ELIMINAR");
      EXPECT_EQ(dialogos.pending(), 0);
      EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.tabela).toInt(), 1);
      executa(QStringLiteral("DELETE FROM ") + QLatin1String(j.usoTabela));
    }
    if (j.gravacao == Gravacao::Contagem) {
      gravaApagadoNoutroPosto("EcrTxt_0", QStringLiteral("Mudado"), c.tabela.toLatin1().constData(),
                              QStringLiteral("Registo não encontrado ao actualizar."));
    } else if (j.gravacao == Gravacao::Falha) {
      recusaEscritas(c.tabela);
      ScriptedDialogs dialogos;
      escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Mudado"));
      dialogos.answerError(false, QString::fromUtf8(j.falha));
      carrega("GRAVAR");
      EXPECT_EQ(dialogos.pending(), 0);
      ASSERT_EQ(dialogos.errors().size(), 1);
      EXPECT_EQ(dialogos.errors().constFirst().text, QString::fromUtf8(j.falha));
      EXPECT_EQ(tabela->Modo(), 1);
      soltaEscritas(c.tabela);
    }
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    tabela = nullptr;
  }
}

// A save of a stored record: the windows whose list a save reads again only
// for a new record leave the list as read (the change shows at the next
// reading); the others show the saved row as now stored.
TEST_P(TextosTabelas, ASaveOfAStoredRecordReadsTheListAgainWhereTheWindowSaysSo) {
  const QSet<QString> soAposNovo{frmTabClasseF::Classe,    frmTabClasseRem::Classe,    frmTabCatProf::Classe,
                                 frmTabIRCT::Classe,       frmTabSegSocial::Classe,    frmTabLinhasSS::Classe,
                                 frmTabCRSS::Classe,       frmTabBairroFiscal::Classe, frmTabArqIdent::Classe,
                                 frmTabEstadoCivil::Classe};
  for (const Janela &j : kJanelas) {
    if (j.gravacao == Gravacao::Nenhuma)
      continue;
    SCOPED_TRACE(j.classe);
    const RecordWindowConfig c = j.configuracao();
    abreNoRegistoU(j, c);
    ASSERT_FALSE(HasFatalFailure());
    ScriptedDialogs dialogos;
    escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Mudado"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(
        ligacao->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'U'").arg(c.colunaNome, c.tabela, c.colunaCodigo)),
        QStringLiteral("Mudado"));
    const bool fica = soAposNovo.contains(QString::fromLatin1(j.classe));
    EXPECT_EQ(coluna(tabela->Grelha(), c.colunaNome.toLatin1().constData()),
              std::vector<std::string>{fica ? "Usado" : "Mudado"});
    carrega("LISTAR");
    ASSERT_FALSE(tabela->FichaVisivel());
    carrega("REFRESCAR");
    EXPECT_EQ(coluna(tabela->Grelha(), c.colunaNome.toLatin1().constData()), std::vector<std::string>{"Mudado"});
    EXPECT_EQ(dialogos.pending(), 0);
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    tabela = nullptr;
  }
}

// A delete the database refuses, once confirmed: the table windows' own text
// in the error dialog, the row kept and the card still on it.
TEST_P(TextosTabelas, ADeleteTheDatabaseRefusesIsToldAndTheRowStays) {
  for (const Janela &j : kJanelas) {
    if (j.gravacao != Gravacao::Contagem)
      continue;
    SCOPED_TRACE(j.classe);
    const RecordWindowConfig c = j.configuracao();
    abreNoRegistoU(j, c);
    ASSERT_FALSE(HasFatalFailure());
    recusaEscritas(c.tabela, "DELETE");
    {
      ScriptedDialogs dialogos;
      dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
      dialogos.answerError(false, QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO"));
      carrega("ELIMINAR");
      EXPECT_EQ(dialogos.pending(), 0);
      ASSERT_EQ(dialogos.errors().size(), 1);
      EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty());
    }
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.tabela).toInt(), 1);
    EXPECT_EQ(tabela->CodigoMostrado().trimmed(), QStringLiteral("U"));
    EXPECT_EQ(tabela->Modo(), 3);
    soltaEscritas(c.tabela);
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    tabela = nullptr;
  }
}

// The windows whose in-use check before a delete is the delete's own step:
// absence types, premium classes, remuneration groups, regimes, pay classes,
// protection systems, professions, education levels and countries.
const char *const kEmUsoDoEliminar[] = {frmTabTipoFaltas::Classe, frmTabClasseF::Classe,      frmTabClasseRem::Classe,
                                        frmTabSegSocial::Classe,  frmTabLinhasSS::Classe,     frmTabCRSS::Classe,
                                        frmTabProfissoes::Classe, frmTabHabilitacoes::Classe, frmTabPaises::Classe};

// An in-use check that cannot be read (the window's table gone from under the
// card) is a failed delete, not a refusal: no question, the error dialog with
// the table windows' text and the engine's error, written to the error log;
// the row stays and the card stays on it.
TEST_P(TextosTabelas, AnInUseCheckThatCannotBeReadIsAFailedDelete) {
  for (const char *classe : kEmUsoDoEliminar) {
    SCOPED_TRACE(classe);
    const Janela &j = daClasse(classe);
    const RecordWindowConfig c = j.configuracao();
    abreNoRegistoU(j, c);
    ASSERT_FALSE(HasFatalFailure());
    QFile::remove(CV2004RotinasBase::FicheiroLogErros());
    executa(QStringLiteral("ALTER TABLE %1 RENAME TO %1_Fora").arg(c.tabela));
    {
      ScriptedDialogs dialogos;
      dialogos.answerError(false, QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO"));
      carrega("ELIMINAR");
      EXPECT_EQ(dialogos.pending(), 0);
      EXPECT_TRUE(dialogos.messages().isEmpty());
      ASSERT_EQ(dialogos.errors().size(), 1);
      EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO"));
      EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty());
    }
    QFile log(CV2004RotinasBase::FicheiroLogErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("FALHA INESPERADA AO ELIMINAR REGISTO"));
    executa(QStringLiteral("ALTER TABLE %1_Fora RENAME TO %1").arg(c.tabela));
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.tabela).toInt(), 1);
    EXPECT_EQ(tabela->CodigoMostrado().trimmed(), QStringLiteral("U"));
    EXPECT_EQ(tabela->Modo(), 3);
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    tabela = nullptr;
  }
}

// Regimes, pay classes and protection systems: a record another workstation
// deleted while the card showed it is used by nothing, so the delete is asked
// as any other, removes nothing and leaves the card blank over the list read
// again; one whose code it changed is still found in use by its key.
TEST_P(TextosTabelas, ARecordDeletedElsewhereIsAskedAndTheListReadAgain) {
  for (const char *classe : {frmTabSegSocial::Classe, frmTabLinhasSS::Classe, frmTabCRSS::Classe}) {
    SCOPED_TRACE(classe);
    const Janela &j = daClasse(classe);
    const RecordWindowConfig c = j.configuracao();
    abreNoRegistoU(j, c);
    ASSERT_FALSE(HasFatalFailure());
    const QVariant id =
        ligacao->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'U'").arg(c.colunaId, c.tabela, c.colunaCodigo));
    linha(QLatin1String(j.usoTabela), {QLatin1String(j.usoColuna)}, {id});
    executa(QStringLiteral("UPDATE %1 SET %2 = 'V'").arg(c.tabela, c.colunaCodigo));
    {
      ScriptedDialogs dialogos;
      dialogos.acknowledgeExactly(QString::fromUtf8(kEmUso), c.titulo, 1);
      carrega("ELIMINAR");
      EXPECT_EQ(dialogos.pending(), 0);
      EXPECT_EQ(dialogos.shown().size(), 1);
    }
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.tabela).toInt(), 1);
    executa(QStringLiteral("DELETE FROM ") + QLatin1String(j.usoTabela));
    ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(tabela->Grelha()->rowCount(), 0);
    EXPECT_TRUE(tabela->FichaVisivel());
    EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
    tabela = nullptr;
  }
}

// The list read again over a table gone: the table windows' own text in the
// error dialog, and the window stays open.
TEST_P(TextosTabelas, AListThatCannotBeReadIsToldInTheTableWindowsWords) {
  std::vector<Janela> janelas{
      {frmTabTipoFaltas::Classe, frmTabTipoFaltas::Regista, frmTabTipoFaltas::Configuracao, "mnuOpTabOutras", 5,
       "Tipo de Faltas"},
      {frmTabContrato::Classe, frmTabContrato::Regista, frmTabContrato::Configuracao, "mnuOpTabEmp", 3,
       "Tipo de Contrato (Tab.13)"},
      {frmTabConta::Classe, frmTabConta::Regista, frmTabConta::Configuracao, "mnuOpTabEmp", 17, "Contas Bancárias"}};
  for (const Janela &o : janelas) {
    registadas << QString::fromLatin1(o.classe);
    o.regista();
  }
  // Of the code tables only the legal natures say how their list fails.
  for (const Janela &j : kJanelas)
    if (j.gravacao != Gravacao::Falha || j.classe == std::string_view(frmTab06NatJuridica::Classe))
      janelas.push_back(j);
  for (const Janela &j : janelas) {
    SCOPED_TRACE(j.classe);
    const QString t = j.configuracao().tabela;
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(HasFatalFailure());
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    executa(QStringLiteral("ALTER TABLE %1 RENAME TO %1_Fora").arg(t));
    // The legal natures and the banks offer to end (else they read again without the view's filter): the clerk ends.
    const bool termina = j.configuracao().comp.repeteListaSemFiltro;
    ScriptedDialogs dialogos;
    dialogos.answerError(termina, QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS"));
    carrega("REFRESCAR");
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), 1);
    EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS"));
    EXPECT_EQ(dialogos.errors().constFirst().kind, termina ? 1 : 0);
    EXPECT_TRUE(tabela->isVisible());
    executa(QStringLiteral("ALTER TABLE %1_Fora RENAME TO %1").arg(t));
    tabela = nullptr;
  }
}

// The employees of a record (or the pay codes of a group) that cannot be
// read: the table windows' own text for a detail list, once, and the card
// stays on the record.
TEST_P(TextosTabelas, ADetailListThatCannotBeReadIsToldInTheTableWindowsWords) {
  const Janela extra[] = {
      {frmTabContrato::Classe, frmTabContrato::Regista, frmTabContrato::Configuracao, "mnuOpTabEmp", 3,
       "Tipo de Contrato (Tab.13)"},
      {frmTabConta::Classe, frmTabConta::Regista, frmTabConta::Configuracao, "mnuOpTabEmp", 17, "Contas Bancárias"}};
  std::vector<Janela> janelas(std::begin(extra), std::end(extra));
  for (const Janela &o : janelas) {
    registadas << QString::fromLatin1(o.classe);
    o.regista();
  }
  // The code tables have no detail list, nor have the banks (their card holds their branches alone).
  for (const Janela &j : kJanelas)
    if (j.gravacao != Gravacao::Falha && j.classe != std::string_view(frmTab06Banco::Classe))
      janelas.push_back(j);
  const QString texto = QStringLiteral("FALHA AO PREPARAR LISTA DE DETALHES");
  for (const Janela &j : janelas) {
    SCOPED_TRACE(j.classe);
    const RecordWindowConfig c = j.configuracao();
    for (const char *codigo : {"U", "V"})
      linha(c.tabela, {c.colunaCodigo, c.colunaNome}, {QString::fromLatin1(codigo), QStringLiteral("Usado")});
    // The pay codes of a group; the employees of any other record.
    const QString detalhe =
        j.classe == std::string_view(frmTabClasseRem::Classe) || j.classe == std::string_view(frmTabLinhasSS::Classe)
            ? QStringLiteral("CodRemuneracoes")
            : QStringLiteral("Funcionario");
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(HasFatalFailure());
    if (!tabela->FichaVisivel())
      carrega("FICHA");
    executa(QStringLiteral("ALTER TABLE %1 RENAME TO %1_Fora").arg(detalhe));
    ScriptedDialogs dialogos;
    dialogos.answerError(false, texto);
    // Another record shown, each tab in turn (a tab of its own is read when it shows).
    mostra(QStringLiteral("V"));
    if (auto *pastas = tabela->findChild<QTabWidget *>(QStringLiteral("EcrTab")))
      for (int p = 0; p < pastas->count(); ++p) {
        pastas->setCurrentIndex(p);
        QApplication::processEvents();
      }
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.errors().size(), 1);
    for (const ScriptedDialogs::Shown &e : dialogos.errors()) {
      EXPECT_EQ(e.text, texto);
      EXPECT_FALSE(e.errorDescription.isEmpty());
    }
    EXPECT_EQ(tabela->CodigoMostrado().trimmed(), QStringLiteral("V"));
    executa(QStringLiteral("ALTER TABLE %1_Fora RENAME TO %1").arg(detalhe));
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    tabela = nullptr;
  }
}

// The employees after the detail list's first screen that the grid could
// not read: the rows shown stay and the table windows' text tells why the
// rest did not come.
TEST_P(TextosTabelas, TheRestOfADetailListThatCannotBeReadIsToldInTheTableWindowsWords) {
  const Janela &j = kJanelas[0];
  const RecordWindowConfig c = j.configuracao();
  abreNoRegistoU(j, c);
  ASSERT_FALSE(HasFatalFailure());
  auto *funcionarios = tabela->findChild<LayoutGrid *>(QStringLiteral("GridEX1"));
  ASSERT_NE(funcionarios, nullptr);
  const QString texto = QStringLiteral("FALHA AO PREPARAR LISTA DE DETALHES");
  ScriptedDialogs dialogos;
  dialogos.answerError(false, texto);
  emit funcionarios->readFailed(QStringLiteral("no such table: Funcionario"));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().text, texto);
  EXPECT_EQ(dialogos.errors().constFirst().errorDescription, QStringLiteral("no such table: Funcionario"));
}

// A saved view of the legal natures whose filter the list's query cannot
// take: the window's own text with the choice to end; going on lists the
// whole table without the filter, which the view keeps.
TEST_P(TextosTabelas, TheLegalNaturesListAViewCannotFilterWhole) {
  const Janela &j = kJanelas[std::size(kJanelas) - 1];
  ASSERT_EQ(std::string_view(j.classe), std::string_view(frmTab06NatJuridica::Classe));
  const RecordWindowConfig c = j.configuracao();
  for (const char *codigo : {"1", "2"})
    linha(c.tabela, {c.colunaCodigo, c.colunaNome}, {QString::fromLatin1(codigo), QStringLiteral("Natureza")});
  vistaQueFalha(c.formVistas, c.ColunasLista(), c.tabela, c.colunaNome);
  ASSERT_FALSE(HasFatalFailure());
  const QString texto = QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS");
  // Go on; a list that failed again would end at the second answer.
  ScriptedDialogs dialogos;
  dialogos.answerError(false, texto).answerError(true, texto);
  abreDoMenu(j.menu, j.entrada, j.legenda);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(dialogos.pending(), 1);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().text, texto);
  EXPECT_EQ(dialogos.errors().constFirst().kind, 1) << "the form that offers TERMINAR";
  EXPECT_EQ(tabela->Grelha()->rowCount(), 2);
  // The view keeps its filter: read again, it fails again, and the clerk ends.
  if (tabela->FichaVisivel())
    carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.errors().size(), 2);
  EXPECT_TRUE(tabela->isVisible());
}

// A new record's key is read back by the code just saved, inside the save: a
// row the database stores under another code is not found so, and the save is
// told in the table windows' words and undone whole. (The schedules take the
// key their insert gives.)
TEST_P(TextosTabelas, ANewRecordStoredUnderAnotherCodeIsNotFoundAgainAndIsUndone) {
  std::vector<Janela> janelas{{frmTabContrato::Classe, frmTabContrato::Regista, frmTabContrato::Configuracao,
                               "mnuOpTabEmp", 3, "Tipo de Contrato (Tab.13)"}};
  registadas << QString::fromLatin1(janelas.front().classe);
  janelas.front().regista();
  for (const Janela &j : kJanelas)
    if (j.gravacao == Gravacao::Contagem && std::string_view(j.classe) != std::string_view(frmTabHorario::Classe))
      janelas.push_back(j);
  for (const Janela &j : janelas) {
    SCOPED_TRACE(j.classe);
    const RecordWindowConfig c = j.configuracao();
    const ColumnDef *codigo = nullptr;
    for (const ColumnDef &d : ano().table(c.tabela)->columns)
      if (d.name.compare(c.colunaCodigo, Qt::CaseInsensitive) == 0)
        codigo = &d;
    ASSERT_NE(codigo, nullptr);
    const QString outro = codigo->type == ColumnType::Text ? QStringLiteral("''") : QStringLiteral("0");
    if (GetParam() == DbEngine::SQLite) {
      executa(QStringLiteral("CREATE TRIGGER Muda AFTER INSERT ON %1 BEGIN UPDATE %1 SET %2 = %3 WHERE %4 = NEW.%4; "
                             "END")
                  .arg(c.tabela, c.colunaCodigo, outro, c.colunaId));
    } else {
      executa(QStringLiteral("CREATE OR REPLACE FUNCTION muda() RETURNS trigger AS $$ BEGIN UPDATE %1 SET %2 = %3 "
                             "WHERE %4 = NEW.%4; RETURN NULL; END $$ LANGUAGE plpgsql")
                  .arg(c.tabela, c.colunaCodigo, outro, c.colunaId));
      executa(
          QStringLiteral("CREATE TRIGGER Muda AFTER INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION muda()").arg(c.tabela));
    }
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(HasFatalFailure());
    carrega("NOVO");
    escreveCaixa(tabela->Codigo(), QStringLiteral("9"));
    saiCaixa();
    escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Novo"));
    const QString conta = QStringLiteral("SELECT COUNT(*) FROM ") + c.tabela;
    const int antes = ligacao->scalar(conta).toInt();
    ScriptedDialogs dialogos;
    dialogos.acknowledgeExactly(QStringLiteral("Falha ao Obter ID do Registo actual"),
                                QStringLiteral("Gravar Ficha de dados"), 4);
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(ligacao->scalar(conta).toInt(), antes) << "rolled back";
    executa(GetParam() == DbEngine::SQLite ? QStringLiteral("DROP TRIGGER Muda")
                                           : QStringLiteral("DROP TRIGGER Muda ON ") + c.tabela);
    tabela = nullptr;
  }
}

// A supervisor's code change looks the new code up among every record of the
// table, the card's own included: left in the box as it was, the record's own
// code is refused as another record's, the focus held in the box in mode 2.
TEST_P(TextosTabelas, TheCodeChangeRefusesTheRecordsOwnCodeLeftInTheBox) {
  estado.Supervisor = true;
  for (const char *classe :
       {frmTabCAnalitico::Classe, frmTabCCusto::Classe, frmTabConta::Classe, frmTabClasseF::Classe,
        frmTabClasseRem::Classe, frmTabTipoFaltas::Classe, frmTabEstadoCivil::Classe, frmTab06Associacao::Classe,
        frmTab06NatJuridica::Classe, frmTabContrato::Classe, frmTabSitProf::Classe, frmTabDurTempo::Classe}) {
    SCOPED_TRACE(classe);
    const Janela &j = daClasse(classe);
    const RecordWindowConfig c = j.configuracao();
    abreNoRegistoU(j, c);
    ASSERT_FALSE(HasFatalFailure());
    QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(tabela->Modo(), 2);
    tabela->Codigo()->setFocus();
    QApplication::processEvents();
    ScriptedDialogs dialogos;
    dialogos.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."),
                                CV2004RotinasBase::TituloMensagem(), 0);
    saiCaixa();
    EXPECT_EQ(dialogos.pending(), 0) << "the record's own code is refused";
    EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo()) << "held in the box";
    EXPECT_EQ(tabela->Modo(), 2);
    carrega("ANULAR");
    EXPECT_EQ(tabela->Modo(), 3);
    tabela->parentWidget()->close();
    QApplication::processEvents();
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    tabela = nullptr;
  }
}

// A fixed list stored as -1, what a save writes for a list with nothing
// chosen, is a position no item has: at each reading of the record the list
// shows nothing chosen and "Valor -1 no campo <column> é inválido!" is told
// under the maker's name, the record shown all the same.
TEST_P(TextosTabelas, AListStoredAsNothingChosenIsToldAsInvalidAtEachReading) {
  struct Caso {
    const char *classe, *coluna, *lista;
  };
  const Caso casos[] = {
      {frmTabHorario::Classe, "TipoHorario", "EcrList_1"},
      {frmTabTipoFaltas::Classe, "BSTipoFalta", "EcrList_1"},
      {frmTabConta::Classe, "TpFileConta", "EcrList_1"},
  };
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.classe);
    const Janela &j = daClasse(k.classe);
    const RecordWindowConfig c = j.configuracao();
    linha(c.tabela, {c.colunaCodigo, c.colunaNome, QLatin1String(k.coluna)},
          {QStringLiteral("U"), QStringLiteral("Usado"), -1});
    ScriptedDialogs dialogos;
    const QString aviso = QStringLiteral("Valor -1 no campo %1 é inválido!").arg(QLatin1String(k.coluna));
    dialogos.acknowledgeExactly(aviso, QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(HasFatalFailure());
    carrega("FICHA");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Usado")) << "the record is shown";
    EXPECT_EQ(controlo<QComboBox>(k.lista)->currentIndex(), -1);
    // Read again as the card shows once more, it is told again.
    dialogos.acknowledgeExactly(aviso, QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
    carrega("LISTAR");
    carrega("FICHA");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.messages().size(), 2);
    tabela->parentWidget()->close();
    QApplication::processEvents();
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    tabela = nullptr;
  }
}

// A blank card shows the working date in the system's short date form in its
// two dates and the clerk's code as its last user; the caption-less band under
// them takes the creation date's colours, and the frame's once a stored record
// is shown.
TEST_P(TextosTabelas, ABlankCardsDatesAreInTheSystemsShortDateAndItsBandTellsIt) {
  sessao.DataTrabalho = QDate(2026, 3, 5);
  const QString curta = QLocale::system().toString(QDate(2026, 3, 5), QLocale::ShortFormat);
  ASSERT_NE(curta, QStringLiteral("05-03-2026")) << "the system's short form is another";
  for (const char *classe :
       {frmTabSeccao::Classe, frmTabHorario::Classe, frmTabRegDuracao::Classe, frmTabContrato::Classe,
        frmTabSitProf::Classe, frmTabDurTempo::Classe, frmTabSegSocial::Classe, frmTabLinhasSS::Classe,
        frmTabCRSS::Classe, frmTabProfissoes::Classe, frmTabHabilitacoes::Classe, frmTabPaises::Classe,
        frmTabSindicato::Classe, frmTabSeguradora::Classe, frmTabBairroFiscal::Classe, frmTabArqIdent::Classe}) {
    SCOPED_TRACE(classe);
    const Janela &j = daClasse(classe);
    const RecordWindowConfig c = j.configuracao();
    abreNoRegistoU(j, c);
    ASSERT_FALSE(HasFatalFailure());
    auto *banda = controlo<QLabel>("lblInfoReg");
    ASSERT_NE(banda, nullptr);
    const auto fundo = [](const QWidget *w) { return w->palette().color(w->backgroundRole()); };
    const QColor criado = fundo(controlo<QLabel>("InfoTxt_0"));
    const QColor quadro = fundo(banda->parentWidget());
    ASSERT_NE(criado, quadro);
    EXPECT_EQ(banda->palette().color(QPalette::Window), quadro) << "a stored record";
    carrega("NOVO");
    EXPECT_EQ(controlo<QLabel>("InfoTxt_0")->text(), curta);
    EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), curta);
    EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("RUI"));
    EXPECT_TRUE(banda->text().isEmpty());
    EXPECT_EQ(banda->palette().color(QPalette::Window), criado) << "a blank card";
    tabela->parentWidget()->close();
    QApplication::processEvents();
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    tabela = nullptr;
  }
}

// A stored position no item of a list has is told as that list is read: the
// notice shows over a card still being filled, its stamps not yet those of the
// record, and the fill goes on after it.
TEST_P(TextosTabelas, AListsInvalidValueIsToldAsTheListIsReadAndTheFillGoesOn) {
  struct Dialogos : ScriptedDialogs {
    std::function<void()> aoMostrar;
    bool message(const MessageRequest &pedido) override {
      if (aoMostrar)
        aoMostrar();
      return ScriptedDialogs::message(pedido);
    }
  };
  struct Caso {
    const char *classe, *coluna;
  };
  const Caso casos[] = {
      {frmTabHorario::Classe, "TipoHorario"},
      {frmTabTipoFaltas::Classe, "BSTipoFalta"},
      {frmTabHabilitacoes::Classe, "BSHabili"},
      {frmTabPaises::Classe, "BSPais"},
  };
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.classe);
    const Janela &j = daClasse(k.classe);
    const RecordWindowConfig c = j.configuracao();
    linha(c.tabela, {c.colunaCodigo, c.colunaNome, QLatin1String(k.coluna), QStringLiteral("Registo")},
          {QStringLiteral("U"), QStringLiteral("Usado"), 97, QStringLiteral("2025-01-02")});
    Dialogos dialogos;
    QStringList carimbos;
    dialogos.aoMostrar = [&] { carimbos << controlo<QLabel>("InfoTxt_0")->text(); };
    dialogos.acknowledgeExactly(QStringLiteral("Valor 97 no campo %1 é inválido!").arg(QLatin1String(k.coluna)),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(HasFatalFailure());
    carrega("FICHA");
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(carimbos.size(), 1);
    EXPECT_NE(carimbos.at(0), QStringLiteral("2025-01-02")) << "told before the stamps are filled";
    EXPECT_EQ(controlo<QLabel>("InfoTxt_0")->text(), QStringLiteral("2025-01-02")) << "the fill went on";
    EXPECT_EQ(tabela->Modo(), 3);
    tabela->parentWidget()->close();
    QApplication::processEvents();
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    tabela = nullptr;
  }
}

// Enter is Tab everywhere in the company-structure windows and the bank
// accounts: on the list it opens no card and on a button it presses nothing.
TEST_P(TextosTabelas, EnterMovesOnAsTabOnTheListAndOnTheButtons) {
  for (const char *classe : {frmTabCCusto::Classe, frmTabCAnalitico::Classe, frmTabConta::Classe}) {
    SCOPED_TRACE(classe);
    const Janela &j = daClasse(classe);
    const RecordWindowConfig c = j.configuracao();
    linha(c.tabela, {c.colunaCodigo, c.colunaNome}, {QStringLiteral("U"), QStringLiteral("Usado")});
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(tabela->FichaVisivel());
    QWidget *lista = tabela->Grelha()->tableView();
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(tabela->FichaVisivel()) << "Enter opens no card";
    EXPECT_NE(QApplication::focusWidget(), lista);
    mostra(QStringLiteral("U"));
    ASSERT_EQ(tabela->Modo(), 3);
    auto *botao = controlo<QPushButton>("botao_3");
    botao->setFocus();
    QTest::keyClick(botao, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(tabela->Modo(), 3) << "\"&Novo\" does not run";
    EXPECT_NE(QApplication::focusWidget(), botao);
    tabela->parentWidget()->close();
    QApplication::processEvents();
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    tabela = nullptr;
  }
}

// The absence types, premium classes and remuneration groups: a code found on
// the card that the list does not hold (another workstation added it) puts the
// list on its first row.
TEST_P(TextosTabelas, ACodeTheListDoesNotHoldPutsTheListOnItsFirstRow) {
  for (const char *classe : {frmTabTipoFaltas::Classe, frmTabClasseF::Classe, frmTabClasseRem::Classe}) {
    SCOPED_TRACE(classe);
    const Janela &j = daClasse(classe);
    const RecordWindowConfig c = j.configuracao();
    for (const char *codigo : {"A01", "A02"})
      linha(c.tabela, {c.colunaCodigo, c.colunaNome}, {QLatin1String(codigo), QStringLiteral("Casa")});
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(HasFatalFailure());
    mostra(QStringLiteral("A02"));
    ASSERT_EQ(tabela->Grelha()->currentRow(), 1);
    linha(c.tabela, {c.colunaCodigo, c.colunaNome}, {QStringLiteral("Z99"), QStringLiteral("Fora")});
    mostra(QStringLiteral("Z99"));
    EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(), QStringLiteral("Fora"));
    EXPECT_EQ(tabela->Grelha()->rowCount(), 2);
    EXPECT_EQ(tabela->Grelha()->currentRow(), 0);
    tabela->parentWidget()->close();
    QApplication::processEvents();
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    tabela = nullptr;
  }
}

// Every table window looks up the user screen stored under -1, opened from its menu: its field on a page of
// its own, written with the record's save into the companion table; in a year without the screens' table the
// opening tells the failed load of the extra fields, naming the table, and the card has none.
TEST_P(TextosTabelas, EachTableWindowLooksUpTheScreenStoredUnderMinusOne) {
  Cls06EFObjCampo d;
  d.Caption[0] = QStringLiteral("Extra");
  CampoEcra nota;
  nota.Objecto = QStringLiteral("TXT");
  nota.Coluna = QStringLiteral("Nota");
  nota.Esquerda = 1200;
  nota.Topo = 120;
  nota.Largura = 2000;
  nota.Altura = 315;
  d.campos << nota;
  executa(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) VALUES (-1, 0, 1, ?)"),
          {d.Guarda()});
  QList<const Janela *> janelas;
  for (const Janela &j : kJanelas)
    if (j.gravacao == Gravacao::Contagem && std::string_view(j.classe) != frmTabCCusto::Classe &&
        std::string_view(j.classe) != frmTabEstabelecimento::Classe)
      janelas << &j;
  for (const Janela &j : kOutrasJanelas)
    janelas << &j;
  for (const Janela *j : std::as_const(janelas)) {
    SCOPED_TRACE(j->classe);
    const RecordWindowConfig c = j->configuracao();
    executa(QStringLiteral("CREATE TABLE u_%1 (%2 INTEGER, Nota VARCHAR(20))").arg(c.tabela, c.colunaId));
    abreNoRegistoU(*j, c);
    ASSERT_FALSE(HasFatalFailure());
    ScriptedDialogs dialogos;
    auto *caixa = tabela->findChild<QLineEdit *>(QStringLiteral("uEcrTxt_1"));
    ASSERT_NE(caixa, nullptr);
    auto *pastas = tabela->findChild<QTabWidget *>(QStringLiteral("EcrTab"));
    ASSERT_NE(pastas, nullptr);
    const int pasta = pastas->indexOf(caixa->parentWidget());
    ASSERT_GE(pasta, 0);
    EXPECT_EQ(pastas->tabText(pasta), QStringLiteral("Extra"));
    pastas->setCurrentIndex(pasta);
    escreveCaixa(caixa, QStringLiteral("Anotado"));
    carrega("GRAVAR");
    EXPECT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(ligacao
                  ->scalar(QStringLiteral("SELECT Nota FROM u_%1 WHERE %2 = (SELECT %2 FROM %1 WHERE %3 = 'U')")
                               .arg(c.tabela, c.colunaId, c.colunaCodigo))
                  .toString(),
              QStringLiteral("Anotado"));
    EXPECT_EQ(dialogos.pending(), 0);
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
    executa(QStringLiteral("DROP TABLE u_") + c.tabela);
    tabela = nullptr;
  }
  executa(QStringLiteral("DROP TABLE Ecran"));
  for (const Janela *j : std::as_const(janelas)) {
    SCOPED_TRACE(j->classe);
    ScriptedDialogs dialogos;
    // The main window's own menus of screens first.
    dialogos.answerError(false, QStringLiteral("FALHA A CARREGAR LISTA DE ECRAS"));
    dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS"));
    abreDoMenu(j->menu, j->entrada, j->legenda);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), 2);
    EXPECT_TRUE(dialogos.errors().last().errorDescription.contains(QStringLiteral("Ecran")));
    EXPECT_EQ(tabela->findChild<QWidget *>(QStringLiteral("frCampos")), nullptr);
    tabela = nullptr;
  }
}

QV_INSTANTIATE_DB_TEST(TextosTabelas);

} // namespace
