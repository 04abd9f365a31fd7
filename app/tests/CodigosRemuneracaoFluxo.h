/*
 * Builds the database and the clerk's rights that the pay-code tests start from, then gives them
 * small helpers that drive the window's controls and read the outcome back by SQL. The window is
 * reached through the inherited tabela and the database through ligacao. The step methods declared
 * last run in declaration order within one test, a later one starting from the rows and the open
 * window that the earlier one left.
 */
#pragma once
// The pay codes' window opened from the real main window: its tables, a code and two employees, and the
// steps the flows share.
#include "CamposExtraQueFalham.h"
#include "FichaCabe.h"
#include "PreviaTeste.h"
#include "TabelaFluxo.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/frm20Seltem.h"
#include "custom/Cls06EFObjCampo.h"
#include "custom/Cls06NovosCampos.h"
#include "custom/CustomSchema.h"
#include "custom/frm06RegraExp.h"

#include "employees/EmployeesSchema.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "payroll/CodigosRemuneracao.h"
#include "payroll/PayrollSchema.h"
#include "payroll/frmFichaRem.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Relogio.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004UserGab.h"
#include "tables/BancosSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/SegSocialSchema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace mainteste {

constexpr int DireitoAbrir = 55;

class CodigosRemuneracaoFluxo : public TabelaFluxo {
protected:
  void SetUp() override { prepara({DireitoAbrir, CodigosRemuneracao::DireitoGerir}); }
  // The rights are a parameter so that a derived fixture can repeat this set-up with fewer of
  // them, as CodigosRemuneracaoSemDireito does with DireitoAbrir alone.
  void prepara(const QSet<int> &direitos) {
    BancosSchema::registerSchema();
    SegSocialSchema::registerSchema();
    EmployeesSchema::registerSchema();
    PayrollSchema::registerSchema();
    CustomSchema::registerSchema();
    if (!monta({"Regra", "Ecran", "CodRemuneracoes", "TipoRendimento", "LinhasMapaSS", "ClasseRem", "Funcionario",
                "Status", "Remuneracoes", "Descontos", "RemReciboRecl", "LinhasRecibos", "Reclassificado", "Movimento",
                "Premio", "PremioLin", "ClasseF", "ClasseFLin", "TipoFalta"},
               frmFichaRem::Classe, frmFichaRem::Regista, direitos))
      return;
    // A fatal assertion returns only from the function it stands in, so it is looked for again
    // here before any row is inserted.
    if (HasFatalFailure())
      return;
    // Tests count on R10 being the only pay code at the start: several expect a total of exactly 1
    // or 0 after a refusal or a deletion.
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('R10', 'Vencimento base', 0)");
    exec("INSERT INTO TipoRendimento (CodRend, DescRend) VALUES ('A', 'Trabalho dependente')");
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
    // The subquery names no situation, so it relies on Status holding a single row.
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus) VALUES ('7', 'Rui Costa', "
         "(SELECT IdStatus FROM Status))");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus) VALUES ('9', 'Ana Lima', "
         "(SELECT IdStatus FROM Status))");
  }

  // The SQL must hold exactly one placeholder, bound to codigo; queries without one go through
  // contagem.
  QVariant valor(const char *sql, const QString &codigo = QStringLiteral("SUBT")) {
    return ligacao->scalar(QString::fromUtf8(sql), {codigo});
  }
  int contagem(const char *sql) { return ligacao->scalar(QString::fromUtf8(sql)).toInt(); }
  int idRem(const QString &codigo) {
    return valor("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = ?", codigo).toInt();
  }
  int idPessoa(const char *numero) {
    return valor("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?", QString::fromLatin1(numero)).toInt();
  }
  // The assertion ends this helper alone, so the calling step carries on after a null list.
  static void escolhe(QComboBox *c, int posicao) {
    ASSERT_NE(c, nullptr);
    c->setCurrentIndex(posicao);
    QApplication::processEvents();
  }
  void valorEm(const char *nome, double v) {
    auto *caixa = controlo<QDoubleSpinBox>(nome);
    ASSERT_NE(caixa, nullptr);
    caixa->setValue(v);
  }
  QTabWidget *pastas() { return controlo<QTabWidget>("EcrTab"); }
  LayoutGrid *funcionarios() {
    pastas()->setCurrentIndex(3);
    QApplication::processEvents();
    return controlo<LayoutGrid>("GridEX1");
  }
  // Hides the inherited barra and looks only in the FICHA group; steps that need another group
  // call TabelaFluxo::barra.
  void barra(const char *chave) {
    const ButtonBarItem *item = tabela->Barra()->item(QStringLiteral("FICHA"), QString::fromLatin1(chave));
    ASSERT_NE(item, nullptr) << chave;
    emit tabela->Barra()->itemClicked(QStringLiteral("FICHA"), *item);
    QApplication::processEvents();
  }
  // The record of a save, as the card would hand it to the store.
  RegistoDados registo(const QString &codigo, int base, int divisor, int quantidade, const char *fixo) {
    // Names and values pair by position: base 0, divisor 7, quantidade 0 and fixo "-1" give
    // VALBASE 0, VALUNIT 7, VALREF 0 and DivisorRem "-1".
    RegistoDados r;
    r.codigo = codigo;
    r.colunas = {QStringLiteral("DescCodRem"), QStringLiteral("VALBASE"), QStringLiteral("VALUNIT"),
                 QStringLiteral("VALREF"), QStringLiteral("DivisorRem")};
    r.valores = {QStringLiteral("Teste"), base, divisor, quantidade, QString::fromLatin1(fixo)};
    return r;
  }
  void gravaCodigoDeDivisorFixoZero(ScriptedDialogs &dialogos);
  void gravaCodigoSemCamposExtra();
  void listaEGravaLinhaDeBaseAntiga();
  // Hands SUBT's id out through id, because the next step still needs it once the row is gone.
  void recusaEliminarEmUsoERemoveDosFuncionarios(ScriptedDialogs &dialogos, int &id);
  void eliminaCodigoLivreMantendoAsDefinicoes(ScriptedDialogs &dialogos, int id);
  void abreListagensDasConsultas(ScriptedDialogs &dialogos);
};

} // namespace mainteste
