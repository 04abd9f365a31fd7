// The annual declaration as a supervisor keeps it, from "&Operações
// Especiais" > "&Modelo 10 - Entrega 2014" of the real main window, on both
// engines: over a year of processed slips, a new declaration takes the
// company's defaults, imports category A (the holder whose "MODELO 10" field
// reads H kept apart), is saved, its Quadro 4 recalculated and saved, a
// holder line changed by hand, and the file written in versions 10, 09 and
// 08; an older year typed by hand is written in versions 06 and 04 from the
// menu entries of those versions, and refused in version 10.
#include "TabelaFluxo.h"

#include "core/DialogosFicheiro.h"
#include "declarations/AnualSchema.h"
#include "declarations/frmDeclMod10v13.h"
#include "declarations/tests/AnualFixture.h"
#include "employees/EmployeesSchema.h"
#include "payroll/PayrollSchema.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>

using namespace mainteste;

namespace {

class DeclaracaoAnualFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    PayrollSchema::registerSchema();
    EmployeesSchema::registerSchema();
    AnualSchema::registerSchema();
    monta({"DAnual", "DAAnexoJ", "DAAnexoJDT", "Funcionario", "Recibos", "ResumoRecibo", "LinhasRecibos",
           "CodRemuneracoes"},
          frmDeclMod10v13::Classe, frmDeclMod10v13::Regista, {});
    if (HasFatalFailure())
      return;
    for (const char *c : {frmDeclMod10v13::ClasseV09, frmDeclMod10v13::ClasseV08, frmDeclMod10v13::ClasseV06,
                          frmDeclMod10v13::ClasseV04})
      registadas << QString::fromLatin1(c);
    estado = supervisor();
    cls2004UserGab::atual().setCodigo(QStringLiteral("ANA"));
    ClsAppContexto::atual().setAppEmpresa(QStringLiteral("Padaria Central, Lda."));
    ClsAppContexto::atual().setAppEmpNCtr(QStringLiteral("500000000"));
    anoAntes = Cls2004Ano::atual().Ano();
    Cls2004Ano::atual().setAno(QStringLiteral("2025"));
    QString erro;
    ASSERT_TRUE(AnualTeste::InsereRecibos(*ligacao, 12, erro)) << erro.toStdString();
    // The employee's second free text field holds the income category.
    const TableDef *settings = SchemaCatalogue::of(DatabaseKind::Main).table(QStringLiteral("Settings"));
    if (settings)
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *settings, &erro)) << erro.toStdString();
    else
      exec("CREATE TABLE Settings (IDKey INTEGER, ValueKey VARCHAR(250))");
    exec("INSERT INTO Settings (IDKey, ValueKey) VALUES (102, ' Modelo 10 : ')");
    // The company's tax data, which a new declaration takes.
    const TableDef *empresas = SchemaCatalogue::of(DatabaseKind::Main).table(QStringLiteral("Empresas"));
    if (empresas)
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *empresas, &erro)) << erro.toStdString();
    else
      exec("CREATE TABLE Empresas (CodEmp VARCHAR(10), CodRepFinEmp VARCHAR(50), CAEEmp VARCHAR(10), CTAEmp "
           "VARCHAR(50), NIFGerenteEmp VARCHAR(50), CodTecEmp VARCHAR(10))");
    exec("INSERT INTO Empresas (CodEmp, CodRepFinEmp, CAEEmp, CTAEmp, NIFGerenteEmp, CodTecEmp) VALUES "
         "('0007', ' 3085 ', '10711', '12', '123456789', '501964843')");
    codigoAntes = ClsAppContexto::atual().EmpresaCOD();
    ClsAppContexto::atual().setEmpresaCOD(QStringLiteral("0007"));
    ASSERT_TRUE(pasta.isValid());
    CV2004CommonDlg::definirDialogoFicheiro([this](CV2004CommonDlg::PedidoFicheiro &p) {
      propostos << p.nomeFicheiro;
      p.nomeFicheiro = pasta.filePath(proximo);
      return true;
    });
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro({});
    ClsAppContexto::atual().setAppEmpresa(QString());
    ClsAppContexto::atual().setAppEmpNCtr(QString());
    Cls2004Ano::atual().setAno(anoAntes);
    ClsAppContexto::atual().setEmpresaCOD(codigoAntes);
    TabelaFluxo::TearDown();
  }

  void clica(const char *botao) {
    auto *b = controlo<QPushButton>(botao);
    ASSERT_NE(b, nullptr);
    b->click();
    QApplication::processEvents();
  }
  LayoutGrid *rendimentos() { return controlo<LayoutGrid>("GridRend"); }
  Money quadro(int n) {
    auto *c = tabela->findChild<QDoubleSpinBox *>(QStringLiteral("EcrNum_%1").arg(n));
    EXPECT_NE(c, nullptr) << n;
    return c ? Money::parse(QString::number(c->value(), 'f', 2)).value_or(Money()) : Money();
  }
  void escreveCelula(int linha, const char *coluna, const QString &texto) {
    TabelaFluxo::escreveCelula(rendimentos(), linha, coluna, texto);
  }
  // The file written under that name, in the version chosen on the card.
  QStringList exporta(const char *nome, int versao) {
    auto *cb = controlo<QComboBox>("cbVersao");
    if (!cb)
      return {};
    cb->setCurrentIndex(versao);
    proximo = QString::fromLatin1(nome);
    dialogos.acknowledge(QStringLiteral("FIM DE EXPORTAÇÃO DE DECLARAÇÃO ANUAL"));
    clica("btExport");
    EXPECT_EQ(dialogos.pending(), 0) << nome;
    QFile f(pasta.filePath(proximo));
    if (!f.open(QIODevice::ReadOnly))
      return {};
    QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas.takeLast(), QString()) << nome;
    for (const QString &l : linhas)
      EXPECT_EQ(l.size(), 172) << nome << ": " << l.toStdString();
    return linhas;
  }
  int contagem(const QString &sql) { return ligacao->scalar(sql).toInt(); }

  ScriptedDialogs dialogos;
  QTemporaryDir pasta;
  QString proximo;
  QStringList propostos;
  QString anoAntes, codigoAntes;
};

TEST_P(DeclaracaoAnualFluxo, ASupervisorDeclaresTheYearInEveryFileVersion) {
  abreDoMenu("mnuOpEspeciais", 2, "&Modelo 10 - Entrega 2014");
  EXPECT_EQ(tabela->windowTitle(), frmDeclMod10v13::Titulo());
  ASSERT_TRUE(tabela->FichaVisivel()); // no declaration yet: a blank card
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("M10-2025"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  // The defaults of a new card: the working year, its period, the company.
  EXPECT_EQ(controlo<QSpinBox>("EcrValor_0")->value(), 2025);
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_2")->text(), QStringLiteral("500000000"));
  EXPECT_EQ(controlo<QLineEdit>("EcrTxt_5")->text(), QStringLiteral("Padaria Central, Lda."));
  // The company's tax office, activity and the NIFs of its manager and accountant.
  const std::vector<std::string> empresa{"123456789", "501964843", "3085", "10711", "12"};
  std::vector<std::string> lidos;
  for (const char *c : {"EcrTxt_1", "EcrTxt_3", "EcrTxt_4", "EcrTxt_6", "EcrTxt_7"})
    lidos.push_back(controlo<QLineEdit>(c)->text().toStdString());
  EXPECT_EQ(lidos, empresa);
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Modelo 10 de 2025"));
  controlo<QCheckBox>("EcrOp_1")->click(); // a declaration of the cessation period

  // Category A from the year's slips, one line per NIF.
  dialogos.answer(true, QStringLiteral("Confirma a Importação da CAT. A."));
  dialogos.acknowledge(QStringLiteral("Importação de dados concluída"));
  clica("btImpCatA");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"),
            (std::vector<std::string>{"123456789", "210000007", "220000000", "501964843", ""}));
  EXPECT_EQ(coluna(rendimentos(), "TipoAJDT"), (std::vector<std::string>{"A", "A", "A", "H", ""}));
  // Quadro 4 is recalculated from the saved lines only.
  dialogos.acknowledge(QStringLiteral("SÓ PODE SER EFECTUADO APÓS GRAVAR DADOS"));
  clica("btCalc");
  EXPECT_EQ(dialogos.pending(), 0);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT")), 4);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAnual")), 1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT EspecialDA FROM DAnual")).toString(), QStringLiteral("02000"));

  dialogos.answer(true, QStringLiteral("Confirma o recalculo dos valores DO Q.04"));
  clica("btCalc");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(quadro(1), AnualTeste::cents((21050 - 1010 + 3000 + 500) * 12));
  EXPECT_EQ(quadro(7), AnualTeste::cents(5000 * 12));
  EXPECT_EQ(quadro(13), AnualTeste::cents(1010 * 12));
  EXPECT_EQ(quadro(9), quadro(1) + quadro(7));
  EXPECT_EQ(quadro(12), quadro(9));
  // A holder's income of earlier years typed by hand.
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  escreveCelula(0, "RendAnosAntAJDT", QStringLiteral("1500,75"));
  escreveCelula(0, "NAnosAntAJDT", QStringLiteral("2"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT J01AJ FROM DAAnexoJ"))), quadro(1));
  EXPECT_EQ(contagem(QStringLiteral("SELECT ManualAJDT FROM DAAnexoJDT WHERE NIFAJDT = '123456789'")), 1);

  const QStringList v10 = exporta("DA_2025_v10.txt", 0);
  EXPECT_EQ(propostos.value(0), QStringLiteral("DA_2025_500000000.txt"));
  ASSERT_EQ(v10.size(), 4 + 9);
  EXPECT_TRUE(v10.at(0).startsWith(QStringLiteral("001ASCII10")));
  EXPECT_EQ(v10.at(6).mid(19, 16), QStringLiteral("0000000000150002"));
  // J99: the lines' totals as written equal the slips' summaries of the year.
  const qint64 recebido = (150025 + 90000 + 80000 + 60000 + 10000) * 12;
  EXPECT_EQ(v10.at(10).mid(48, 15), QStringLiteral("%1").arg(recebido, 15, 10, QLatin1Char('0')));
  EXPECT_EQ(v10.at(10).mid(120, 7), QStringLiteral("0000004"));
  EXPECT_EQ(v10.at(11).mid(3, 9), QStringLiteral("000000009"));
  const QStringList v09 = exporta("DA_2025_v09.txt", 1), v08 = exporta("DA_2025_v08.txt", 2);
  ASSERT_EQ(v09.size(), 13);
  ASSERT_EQ(v08.size(), 13);
  EXPECT_TRUE(v09.at(0).startsWith(QStringLiteral("001ASCII09")));
  EXPECT_TRUE(v08.at(0).startsWith(QStringLiteral("001ASCII08")));
  EXPECT_EQ(v08.at(10).mid(48, 15), v10.at(10).mid(48, 15));

  // An older year, its holder typed by hand, from the entry of version 04.
  tabela->close();
  QApplication::processEvents();
  abreDoMenu("mnuOpEspeciais", 16, "Anexo J - Anos anteriores a 2004");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Declaração Anual/anexo J - Anos anteriores a 2004"));
  // The card shows what version 04 carries: no earlier years, place, contributions or surcharge.
  for (const char *c : {"RendAnosAntAJDT", "LocalRendAJDT", "DescontosAJDT", "RetExtraAJDT"})
    EXPECT_FALSE(rendimentos()->column(QString::fromLatin1(c)).visible) << c;
  EXPECT_TRUE(rendimentos()->column(QStringLiteral("RetidoAJDT")).visible);
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("AJ-2003"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  escreveCaixa(controlo<QSpinBox>("EcrValor_0"), QStringLiteral("2003"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_1"), QStringLiteral("123456789"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_3"), QStringLiteral("501964843"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_4"), QStringLiteral("3085"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_6"), QStringLiteral("10711"));
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  escreveCelula(0, "NIFAJDT", QStringLiteral("210000007"));
  escreveCelula(0, "RecebidoAJDT", QStringLiteral("8000"));
  escreveCelula(0, "TipoAJDT", QStringLiteral("a"));
  escreveCelula(0, "RetidoAJDT", QStringLiteral("640,5"));
  // A line typed by mistake, removed with its button.
  clica("btGrelha_2");
  escreveCelula(1, "NIFAJDT", QStringLiteral("123456789"));
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), (std::vector<std::string>{"210000007", "123456789", ""}));
  rendimentos()->setCurrentRow(1);
  clica("btGrelha_1");
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), (std::vector<std::string>{"210000007", ""}));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(controlo<QComboBox>("cbVersao")->currentText(), QStringLiteral("Versão 04 do Ficheiro"));
  const QStringList v04 = exporta("DA_2003_v04.txt", 4);
  ASSERT_EQ(v04.size(), 10);
  EXPECT_TRUE(v04.at(0).startsWith(QStringLiteral("001ASCII04")));
  EXPECT_EQ(v04.at(6).mid(19, 31).toStdString(), "2003000000064050A 0000008000000");
  // Version 06 wants the place of the income, which the entry of 2005/2006 shows.
  controlo<QComboBox>("cbVersao")->setCurrentIndex(3);
  proximo = QStringLiteral("DA_2003_v06.txt");
  dialogos.acknowledge(QStringLiteral("campo LocalRendAJDT: está vazio"));
  clica("btExport");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(QFile::exists(pasta.filePath(proximo)));
  tabela->close();
  QApplication::processEvents();
  abreDoMenu("mnuOpEspeciais", 17, "Modelo 10 (REF. 2005/2006)");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Modelo 10 v1.0 (DGCI) - Entrega em 2007 (Versão 08 do Ficheiro) "));
  carrega("FICHA");
  mostra(QStringLiteral("AJ-2003"));
  tabela->Pastas()->setCurrentIndex(2);
  QApplication::processEvents();
  escreveCelula(0, "LocalRendAJDT", QStringLiteral("c"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QStringList v06 = exporta("DA_2003_v06.txt", 3);
  ASSERT_EQ(v06.size(), 10);
  EXPECT_TRUE(v06.at(0).startsWith(QStringLiteral("001ASCII06")));
  EXPECT_EQ(v06.at(6).mid(49, 4).toStdString(), "A C ");
  // Version 10 does not serve that year: a message, and no file.
  controlo<QComboBox>("cbVersao")->setCurrentIndex(0);
  proximo = QStringLiteral("recusado.txt");
  dialogos.acknowledge(QStringLiteral("só serve declarações de 2012 em diante"));
  clica("btExport");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(QFile::exists(pasta.filePath(proximo)));

  // The listing of the declarations, not installed; then the older
  // declaration deleted with its totals and lines, in one transaction.
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  dialogos.acknowledge(QStringLiteral("Tem de Importar/Configurar a Listagem nº 51150"));
  barra("VISUALIZAR");
  EXPECT_EQ(dialogos.pending(), 0);
  mostra(QStringLiteral("AJ-2003"));
  const int id = tabela->IdRegisto().toInt();
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"})
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdDA = %2").arg(QLatin1String(t)).arg(id)), 0)
        << t;
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAAnexoJDT")), 4); // the other declaration's
}

// A clerk holding the entry's right but no supervisor: the window opens, and
// neither the import nor the save writes anything.
TEST_P(DeclaracaoAnualFluxo, AClerkWhoIsNoSupervisorWritesNothing) {
  estado = utilizador({79});
  cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
  abreDoMenu("mnuOpEspeciais", 2, "&Modelo 10 - Entrega 2014");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("M10-RUI"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  dialogos.answer(true, QStringLiteral("Confirma a Importação da CAT. A."));
  dialogos.acknowledge(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  clica("btImpCatA");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(coluna(rendimentos(), "NIFAJDT"), std::vector<std::string>{""});
  dialogos.acknowledge(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM DAnual")), 0);
}

QV_INSTANTIATE_DB_TEST(DeclaracaoAnualFluxo);

} // namespace
