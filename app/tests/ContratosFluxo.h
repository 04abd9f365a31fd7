#pragma once
// What the flow tests of the contract and working-time tables share: a
// logged-in main window over a year holding the contract types, professional
// situations, regimes, duration types and schedules with the employees and
// slips that point at them, the clerk RUI holding their rights, the windows
// opened from "Empresa" and their cards typed and read.
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "employees/EmployeesSchema.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "listings/ContextoImpressao.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/cls2004UserGab.h"
#include "tables/ContratosSchema.h"
#include "tables/frmTabContratos.h"
#include "tables/frmTabHorario.h"

#include <QComboBox>
#include <QLineEdit>

#include <string>
#include <vector>

namespace mainteste {

class ContratosFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    EmployeesSchema::registerSchema();
    ContratosSchema::registerSchema();
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    for (const char *t : {"TabContratoCL", "TabMotivoCL", "CCusto", "Contrato", "SituacaoProf", "TipoFuncionario",
                          "TipoDurTempo", "Horario", "HorarioDia", "Funcionario", "Status"}) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ano.table(QLatin1String(t)), &erro)) << erro.toStdString();
    }
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    if (!ligacao->tableExists(QStringLiteral("Recibos")))
      exec("CREATE TABLE Recibos (IdRecibo INTEGER, IdContrato INTEGER, IdSituacaoProf INTEGER, IdTipoFunc INTEGER)");
    registadas << QString::fromLatin1(frmTabContrato::Classe) << QString::fromLatin1(frmTabSitProf::Classe)
               << QString::fromLatin1(frmTabDurTempo::Classe) << QString::fromLatin1(frmTabRegDuracao::Classe)
               << QString::fromLatin1(frmTabHorario::Classe);
    frmTabContrato::Regista();
    frmTabSitProf::Regista();
    frmTabDurTempo::Regista();
    frmTabRegDuracao::Regista();
    frmTabHorario::Regista();
    estado = utilizador({frmTabContrato::Direito, frmTabSitProf::Direito, frmTabDurTempo::Direito});
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
    RecordWindowTools::atual() = RecordWindowTools::padrao();
    impressao.AppEmpresa = QStringLiteral("Padaria Central, Lda.");
    impressao.Ano = QStringLiteral("2026");
    ContextoImpressao::definir(&impressao);
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
  }
  void exec(const char *sql, const QVariantList &v = {}) {
    ASSERT_TRUE(ligacao->exec(QString::fromUtf8(sql), v)) << ligacao->lastError().toStdString();
  }
  QVariant valor(const QString &sql, const QVariantList &v = {}) { return ligacao->scalar(sql, v); }
  int contagem(const QString &tabela) { return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }

  // The main window shown, and the entry `indice` of "Empresa" opened.
  void abreDoMenu(int indice, const char *legenda) { TabelaFluxo::abreDoMenu("mnuOpTabEmp", indice, legenda); }
  QLineEdit *designacao() { return controlo<QLineEdit>("EcrTxt_0"); }
  // A new record under that code, with its designation, saved.
  void novo(const QString &codigo, const QString &nome) {
    carrega("NOVO");
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    QTest::keyClicks(designacao(), nome);
  }
  void escolhe(const char *nome, const QString &texto) {
    auto *l = controlo<QComboBox>(nome);
    const int i = l->findText(texto, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << texto.toStdString();
    l->setCurrentIndex(i);
    QApplication::processEvents();
  }
  std::vector<std::string> lista(const QString &coluna) {
    std::vector<std::string> r;
    for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
      r.push_back(tabela->Grelha()->text(i, coluna).toStdString());
    return r;
  }
};

// The keys and captions of a side-bar group's items, in order, joined by "|".
inline QString itens(const RecordWindow &w, const char *grupo) {
  QStringList r;
  if (const ButtonBarGroup *g = w.Barra()->group(QString::fromLatin1(grupo)))
    for (const ButtonBarItem &i : g->items)
      r << i.key + QLatin1Char(':') + i.caption;
  return r.join(QLatin1Char('|'));
}

// The contract types and the professional situations: menu entry, table, key, code and designation.
struct JanelaContrato {
  int indice;
  const char *entrada, *tabela, *id, *codigo, *nome;
};
inline const JanelaContrato kJanelasContrato[] = {
    {3, "Tipo de Contrato (Tab.13)", "Contrato", "IdContrato", "CodContrato", "DescContrato"},
    {6, "Situação Profissional (Tab.15)", "SituacaoProf", "IdSituacaoProf", "CodSituacaoProf", "DescSituacaoProf"},
};

// The working-time regimes: the employees' tab is their card's only tab.
inline const JanelaContrato kJanelaRegime = {
    4, "Regime Duração Trabalho (Tab.22)", "TipoFuncionario", "IdTipoFunc", "CodTipoFunc", "DescTipoFunc"};

inline QVariant idContrato(DbConnection &c, const char *codigo) {
  return c.scalar(QStringLiteral("SELECT IdContrato FROM Contrato WHERE CodContrato = ?"), {QLatin1String(codigo)});
}

} // namespace mainteste
