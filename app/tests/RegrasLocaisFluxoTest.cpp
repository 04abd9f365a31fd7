// The rules of the establishments (location 1) and of the cost centres
// (location 3) in their own windows, each opened from its menu entry over the
// year database the whole program declares, on both engines: a rule of the
// window's location refuses a save with its message and nothing is written, a
// rule of the other location is not run there, and a rule of the delete asks
// the clerk, whose No keeps the row.
#include "TabelaFluxo.h"
#include "app/Aplicacao.h"
#include "app/tests/FluxoApoio.h"

#include "platform/db/SchemaCatalogue.h"
#include "tables/frmTabCCusto.h"
#include "tables/frmTabEstabelecimento.h"

using namespace mainteste;

namespace {

struct Janela {
  const char *classe;
  void (*regista)();
  RecordWindowConfig (*configuracao)();
  const char *menu;
  int entrada;
  const char *legenda;
  int local; // the window's location
  int outro; // a location whose rules the window must not run
};

const Janela kJanelas[] = {
    {frmTabEstabelecimento::Classe, frmTabEstabelecimento::Regista, frmTabEstabelecimento::Configuracao, "mnuOpTabEmp",
     8, "Estabelecimentos", 1, 3},
    {frmTabCCusto::Classe, frmTabCCusto::Regista, frmTabCCusto::Configuracao, "mnuOpTabEmp", 14, "Centros de Custo", 3,
     1},
};

class RegrasLocais : public TabelaFluxo {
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
  // A rule: its location and order, operation, T-SQL, and its failure's handling and message.
  void regra(int local, int ordem, int uso, const QString &sql, int falha, const QString &titulo,
             const QString &mensagem) {
    executa(QStringLiteral("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, "
                           "TipoResRegra, ResultRegra, FalhaRegra, MsgRegra, OkRegra, ErrRegra, SNRegra) VALUES (?, ?, "
                           "?, 1, ?, ?, 0, 0, ?, ?, 1, 0, 0)"),
            {local, ordem, titulo, uso, sql, falha, mensagem});
  }
};

TEST_P(RegrasLocais, EachWindowRunsTheRulesOfItsOwnLocationInItsSaveAndDelete) {
  for (const Janela &j : kJanelas) {
    SCOPED_TRACE(j.classe);
    const RecordWindowConfig c = j.configuracao();
    ASSERT_EQ(c.localRegras, j.local);
    linha(c.tabela, {c.colunaCodigo, c.colunaNome}, {QStringLiteral("U"), QStringLiteral("Antes")});
    // Met when no row of the record has the refused name: the record's id bound, the program's apostrophe.
    const QString proibido =
        QStringLiteral("SELECT * FROM %1 WHERE %2 = ![I] AND %3 = ´Proibido´").arg(c.tabela, c.colunaId, c.colunaNome);
    regra(j.local, 1, 0, proibido, 1, QStringLiteral("Designação"), QStringLiteral("Nome recusado"));
    // The other location's rule would refuse every save of this window.
    regra(j.outro, 1, 0, QStringLiteral("SELECT 1"), 1, QStringLiteral("Outra"), QStringLiteral("De outro local"));
    regra(j.local, 2, 3, QStringLiteral("SELECT * FROM %1 WHERE %2 = ![C]").arg(c.tabela, c.colunaCodigo), 2,
          QStringLiteral("Apagar"), QStringLiteral("Em uso"));
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NO_FATAL_FAILURE(mostra(QStringLiteral("U")));
    const QString nome = QStringLiteral("SELECT %1 FROM %2").arg(c.colunaNome, c.tabela);
    {
      ScriptedDialogs dialogos;
      escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Proibido"));
      dialogos.acknowledgeExactly(QStringLiteral("Nome recusado"), QStringLiteral("Designação"), 1);
      carrega("GRAVAR");
      EXPECT_EQ(dialogos.pending(), 0);
      EXPECT_EQ(ligacao->scalar(nome).toString(), QStringLiteral("Antes")) << "nothing written";
      EXPECT_NE(tabela->Modo(), 3) << "the card keeps what was typed";
    }
    {
      ScriptedDialogs dialogos;
      escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Depois"));
      carrega("GRAVAR");
      EXPECT_EQ(dialogos.pending(), 0);
      EXPECT_EQ(ligacao->scalar(nome).toString(), QStringLiteral("Depois")) << "the other location's rule not run";
    }
    {
      ScriptedDialogs dialogos;
      dialogos.answer(true, QStringLiteral("Confirma eliminação"));
      dialogos.answer(false, QStringLiteral("Apagar\r\nEm uso\r\nContinua?"));
      dialogos.acknowledge(QStringLiteral("Regras impostas não cumpridas."));
      carrega("ELIMINAR");
      EXPECT_EQ(dialogos.pending(), 0);
      EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + c.tabela).toInt(), 1);
    }
    QPointer<QWidget> sub = tabela->parentWidget();
    ASSERT_TRUE(sub->close());
    QApplication::processEvents();
    delete sub.data();
    tabela = nullptr;
    executa(QStringLiteral("DELETE FROM Regra"));
    executa(QStringLiteral("DELETE FROM ") + c.tabela);
  }
}

// Eliminar on a list without rows asks, and then runs the delete's rules for a record of no key and no code:
// a refusal is told as for any delete; let through, nothing is deleted.
TEST_P(RegrasLocais, ADeleteOnAListWithoutRowsRunsTheDeletesRules) {
  for (const Janela &j : kJanelas) {
    SCOPED_TRACE(j.classe);
    regra(j.local, 1, 3, QStringLiteral("SELECT 1"), 2, QStringLiteral("Apagar"), QStringLiteral("Sempre"));
    abreDoMenu(j.menu, j.entrada, j.legenda);
    ASSERT_FALSE(HasFatalFailure());
    if (tabela->FichaVisivel())
      carrega("LISTAR");
    ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
    {
      ScriptedDialogs dialogos;
      dialogos.answer(true, QStringLiteral("Confirma eliminação"));
      dialogos.answer(false, QStringLiteral("Apagar\r\nSempre\r\nContinua?"));
      dialogos.acknowledge(QStringLiteral("Regras impostas não cumpridas."));
      carrega("ELIMINAR");
      EXPECT_EQ(dialogos.pending(), 0);
    }
    {
      ScriptedDialogs dialogos;
      dialogos.answer(true, QStringLiteral("Confirma eliminação"));
      dialogos.answer(true, QStringLiteral("Apagar\r\nSempre\r\nContinua?"));
      carrega("ELIMINAR");
      EXPECT_EQ(dialogos.pending(), 0);
      EXPECT_TRUE(dialogos.errors().isEmpty());
    }
    QPointer<QWidget> sub = tabela->parentWidget();
    ASSERT_TRUE(sub->close());
    QApplication::processEvents();
    delete sub.data();
    tabela = nullptr;
    executa(QStringLiteral("DELETE FROM Regra"));
  }
}

} // namespace

QV_INSTANTIATE_DB_TEST(RegrasLocais);
