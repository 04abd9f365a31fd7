// January 2026 declared from the menus, on both engines: the slips of a company
// of forty made from the pay-run dialog and processed from the slip window
// (among them a worker with pay of the year before, workers on two Segurança
// Social regimes, one with a negative correction, and an external worker);
// then the monthly remuneration declaration generated from them, seen, its
// header changed and its file written; the Segurança Social file and its
// cover sheet; the insurer's file; and the compensation funds run for the
// month. Each file is read back against what the slips hold.
#include "FluxoApoio.h"
#include "ReclassificacaoApoio.h"
#include "TabelaFluxo.h"
#include "platform/testsupport/AspectoJanela.h"

#include "core/DialogosFicheiro.h"
#include "core/Identificadores.h"
#include "costs/frmFazReclass.h"
#include "declarations/FicheiroDMR.h"
#include "declarations/FicheiroSS.h"
#include "declarations/FicheiroSeguradora.h"
#include "declarations/frmDMR.h"
#include "declarations/frmFCTProc.h"
#include "declarations/frmMapaSS.h"
#include "declarations/frmMapaSeguro.h"
#include "forms/GrelhaDetalhe.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/frmRecibos.h"
#include "platform/report/Report.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace mainteste {
namespace {

constexpr int kFuncionarios = 40;
constexpr int kAnosAnteriores = 19; // the employee paid for the year before (RAA)
constexpr int kCorrigido = 1;       // the employee whose correction is negative
constexpr int kOrgao = 10;          // on the statutory bodies' regime
constexpr int kExterno = 39;        // the external worker

// A valid tax number and Segurança Social number of employee i.
QString nif(int i) {
  const QString base = QStringLiteral("2%1").arg(i, 7, 10, QLatin1Char('0'));
  for (int d = 0; d <= 9; ++d)
    if (Identificadores::NifValido(base + QString::number(d)))
      return base + QString::number(d);
  return QString();
}
QString niss(int i) {
  const QString base = QStringLiteral("1%1").arg(i, 9, 10, QLatin1Char('0'));
  return base + QString::number(Identificadores::DigitoNiss(base));
}

// A signed amount in cents of a record: the sign first ('+' or '-') or, with `noFim`, last ('-' or anything).
qint64 centimos(const QByteArray &campo, bool noFim = false) {
  if (noFim)
    return campo.left(campo.size() - 1).toLongLong() * (campo.endsWith('-') ? -1 : 1);
  return campo.mid(1).toLongLong() * (campo.startsWith('-') ? -1 : 1);
}

// The button of that name, clicked once enabled.
void clica(QWidget *w, const char *nome) {
  auto *b = w->findChild<QAbstractButton *>(QString::fromLatin1(nome));
  ASSERT_TRUE(b && b->isEnabled()) << nome;
  QTest::mouseClick(b, Qt::LeftButton);
  QApplication::processEvents();
}
// The list of that name on the item of that id.
void escolhe(QWidget *w, const char *nome, int id) {
  auto *c = w->findChild<QComboBox *>(QString::fromLatin1(nome));
  ASSERT_NE(c, nullptr) << nome;
  const int i = c->findData(id);
  ASSERT_GE(i, 0) << nome << " " << id;
  c->setCurrentIndex(i);
}

// The road company's three files of January, byte for byte (with the pay run as it computes them now: a change
// of the pay run's figures changes them).
const char *const kDmrJaneiro[] = {
#include "declaracoes_janeiro_dmr.inc"
};
const char *const kSSJaneiro[] = {
#include "declaracoes_janeiro_ss.inc"
};
const char *const kSeguradoraJaneiro[] = {
#include "declaracoes_janeiro_seg.inc"
};
template <std::size_t N> std::string dourado(const char *const (&linhas)[N]) {
  std::string s;
  for (const char *l : linhas)
    s += std::string(l) + "\r\n";
  return s;
}
std::string bytesDe(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

class DeclaracoesMesFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    PayrollSchema::registerSchema();
    if (!monta({"Recibos"}, "frmRecibos", frmRecibos::Regista, {}))
      return;
    if (HasFatalFailure())
      return;
    const std::pair<const char *, void (*)()> janelas[] = {{frmDMR::Classe, &frmDMR::Regista},
                                                           {frmMapaSS::Classe, &frmMapaSS::Regista},
                                                           {frmMapaSeguro::Classe, &frmMapaSeguro::Regista},
                                                           {frmFCTProc::Classe, &frmFCTProc::Regista},
                                                           {frmFazReclass::Classe, &frmFazReclass::Regista},
                                                           {"frmGeraRecibos", &frmGeraRecibos::Regista}};
    for (const auto &[classe, regista] : janelas) {
      registadas << QString::fromLatin1(classe);
      regista();
    }
    estado = supervisor();
    sessao.DataTrabalho = QDate(2026, 1, 20);
    // The main database's company table, from which a new monthly declaration takes its declarant's data.
    exec("CREATE TABLE Empresas (CodEmp VARCHAR(10), CodRepFinEmp VARCHAR(50), NifGerenteEmp VARCHAR(50), "
         "CodTecEmp VARCHAR(10))");
    ASSERT_TRUE(programa.isValid());
    sessao.PastaInstalacao = programa.path();
    reclassificacao::preparaEmpresa(*ligacao, kFuncionarios, 1, e);
    if (HasFatalFailure())
      return;
    EmpresaTeste::contexto(ctx, *ligacao, sessao.LigacaoAno);
    // The year's payroll configuration as the log-in reads it from the company's row, so that a window that
    // reads it again (the production dialog, on closing) finds what the pay run had. Its legal values give the
    // IRS Jovem exemption, which this company's declarations leave to the pay run's own tests: its employees are
    // on the tables.
    ASSERT_TRUE(ctx.Configuracao.LoadConfig(true)) << ctx.Configuracao.MsgErro().toStdString();
    exec("UPDATE Funcionario SET TemTxFixaIRSPessoa = 0 WHERE TemTxFixaIRSPessoa BETWEEN 3 AND 7");
    sessao.Configuracao = &ctx.Configuracao;
    ClsAppContexto &app = ClsAppContexto::atual();
    app.setAppEmpNSS(QStringLiteral("20001234568"));
    app.setAppEmpNCtr(QStringLiteral("501234560"));
    app.setAppEmpresa(QStringLiteral("Padaria Conceição, Lda"));
    Cls2004Ano::atual().setAno(QStringLiteral("2026"));
    Cls2004Ano::atual().setMoeda(1);
    Cls2004Ano::atual().setCasasDecimais(2);

    // What the declarations need of the company: income types and map classes of its pay codes, the
    // establishment, the insurer, the funds' rates, and each employee's numbers.
    for (const char *t : {"TipoRendimento", "LinhasMapaSS", "Estabelecimento", "Seguradora", "FCT_Cfg"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
    exec("INSERT INTO TipoRendimento (IdRend, CodRend) VALUES (1, 'A')");
    exec("INSERT INTO TipoRendimento (IdRend, CodRend) VALUES (2, 'A11')");
    exec("INSERT INTO LinhasMapaSS (IdTipoLinhaSS, NumLinhaSS, TipoLinhaSS) VALUES (1, 'P', 0)");
    exec("INSERT INTO LinhasMapaSS (IdTipoLinhaSS, NumLinhaSS, TipoLinhaSS) VALUES (2, 'C', 1)");
    exec("UPDATE CodRemuneracoes SET IdTR1Rem = 1, IdTR2Rem = 2, AnoRRem = 0, IdTipoLinhaSS = 1");
    exec("UPDATE CodRemuneracoes SET AnoRRem = 1 WHERE CodRem = 'RAA'");
    // The reclassified base pay is subject to IRS and Segurança Social, so that the absences it carries come
    // off both bases.
    exec("UPDATE CodRemuneracoes SET SIRS = 1, SSEGS = 1 WHERE CodRem = 'VBR'");
    // The attendance prize goes to a map class of its own: the correction of it below is negative.
    exec("UPDATE CodRemuneracoes SET IdTipoLinhaSS = 2 WHERE CodRem = 'PA'");
    exec("INSERT INTO Estabelecimento (IdEstabelecimento, CodEstabelecimento, DescEstabelecimento, "
         "NSSEstabelecimento) VALUES (1, 'SEDE', 'Sede', '12')");
    exec("INSERT INTO Seguradora (IdSeguradora, CodSeguradora, DescSeguradora, CNSeguradora, APSeguradora) VALUES "
         "(1, 'FID', 'Fidelidade', '12', 'AB-77')");
    exec("INSERT INTO FCT_Cfg (ContaFCTME, ContaFGCT, TxFCTME, TxFGCT) VALUES ('A', 'B', 0.925, 0.075)");
    for (int i = 1; i <= kFuncionarios; ++i)
      ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET CTRPessoa = ?, NumBenefPessoa = ?, "
                                               "DtNascPessoa = '1980-05-17', IdEstabelecimento = 1, "
                                               "IdSeguradora = 1 WHERE IdPessoa = ?"),
                                {nif(i), niss(i), i}))
          << ligacao->lastError().toStdString();
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro(nullptr);
    TabelaFluxo::TearDown();
  }

  QVariant valor(const QString &sql, const QVariantList &p = {}) { return ligacao->scalar(sql, p); }
  qint64 soma(const QString &sql, const QVariantList &p = {}) {
    return Money::fromVariant(valor(sql, p)).rounded(2).raw() / 100;
  }
  // The entry of the main window's menu array, triggered.
  void entrada(const char *menu, int n, const char *legenda) {
    QAction *a = janela->item(QString::fromLatin1(menu), n);
    ASSERT_NE(a, nullptr) << menu << " " << n;
    EXPECT_EQ(a->text(), QString::fromUtf8(legenda));
    ASSERT_TRUE(a->isVisible() && a->isEnabled()) << legenda;
    a->trigger();
    QApplication::processEvents();
  }
  // A record window of the menu, made the one the helpers drive.
  void abreRegisto(const char *menu, int n, const char *legenda, const char *tabelaBase) {
    entrada(menu, n, legenda);
    tabela = fluxo::janelaRegisto(QString::fromLatin1(tabelaBase));
    ASSERT_NE(tabela, nullptr) << tabelaBase;
    tabela->window()->activateWindow();
    QApplication::processEvents();
  }
  static QList<QByteArray> registos(const QString &caminho) { return fluxo::registos(caminho); }

  // A line of the reclassified slips like the base pay's of that employee, under another pay code and value.
  void acrescenta(int codigo, const char *cod, int pessoa, int valor) {
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Reclassificado (IdCodRem, IdPessoa, CodRem, NumRecibo, CodPessoa, ValRef, "
                       "NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, IdCCusto, IdCategoria, Registo, ControloUser, "
                       "ControloData, NumPeriodo) SELECT ?, IdPessoa, ?, NumRecibo, CodPessoa, 0, 0, 0, ?, ?, "
                       "IdCCusto, IdCategoria, Registo, ControloUser, ControloData, NumPeriodo FROM Reclassificado "
                       "WHERE IdPessoa = ? AND NumPeriodo = 1 AND CodRem = 'VBR'"),
        {e.idCodigo[codigo], QString::fromLatin1(cod), valor, valor, pessoa}))
        << ligacao->lastError().toStdString();
  }
  // The total of that column over the employee's lines of that pay code.
  qint64 linhaDe(int pessoa, const char *codigo, const char *coluna) {
    return soma(QStringLiteral("SELECT SUM(L.%1) FROM LinhasRecibos L INNER JOIN Recibos R ON R.IdRecibo = "
                               "L.IdRecibo WHERE R.IdPessoa = ? AND L.CodRemRealLinha = ? AND L.TipoRemLinha = 0")
                    .arg(QLatin1String(coluna)),
                {pessoa, QString::fromLatin1(codigo)});
  }

  void produzReclassificacao(ScriptedDialogs &dialogos) {
    // 1. The slips: the month's reclassified slips produced, made official from the pay-run dialog, then
    // processed from the slip list.
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
    QAction *produzir = janela->item(QStringLiteral("mnuOpProcessamento"), 5);
    ASSERT_NE(produzir, nullptr);
    EXPECT_EQ(produzir->text(), QStringLiteral("Produzir Reclassificação"));
    dialogos.answer(true, QStringLiteral("Confirma a excução desta operação?"));
    fluxo::modal([&] { produzir->trigger(); },
                 [&](QWidget *w) {
                   ASSERT_EQ(w->objectName(), QStringLiteral("frmFazReclass"));
                   escolhe(w, "EcrCombo_2", PlanosTeste::kIdVBR);
                   for (const char *c : {"EcrCombo_4", "EcrCombo_5", "EcrCombo_6"})
                     escolhe(w, c, e.idCodigo[EmpresaTeste::CodHorasExtra]);
                   clica(w, "OKButton");
                   clica(w, "CancelButton");
                 });
    ASSERT_EQ(dialogos.pending(), 0);
    // On the reclassified slips: a correction of employee 1's prize, negative, and pay of 2025 to employee 19.
    acrescenta(EmpresaTeste::CodAssiduidade, "PA", kCorrigido, -40);
    acrescenta(EmpresaTeste::CodAnosAnteriores, "RAA", kAnosAnteriores, 250);
  }

  void geraEProcessaRecibos(ScriptedDialogs &dialogos) {
    recibos = valor(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE NumPeriodo = 1")).toInt();
    ASSERT_GT(recibos, 0);
    abreRegisto("mnuOpProcessamento", 1, "Gerir R&ecibos", "Recibos");
    dialogos.answer(true, QStringLiteral("Confirma a Operação de Gerar Novos Recibos?"));
    fluxo::modal([&] { barra("PERIODO", "LISTA"); },
                 [&](QWidget *w) {
                   auto *g = qobject_cast<frmGeraRecibos *>(w);
                   ASSERT_NE(g, nullptr);
                   for (int r = 0; r < g->Grelha()->rowCount(); ++r)
                     if (g->Grelha()->text(r, QStringLiteral("NumPeriodo")).trimmed().toInt() == 1)
                       g->Grelha()->setCurrentRow(r);
                   QApplication::processEvents();
                   clica(w, "botao_3");
                   clica(w, "botao_5");
                   clica(w, "botao_2");
                 });
    ASSERT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = 1")).toInt(), recibos);
    dialogos.answer(true, QStringLiteral("Confirma o processamento dos recibos abertos do período 1?"))
        .acknowledge(QStringLiteral("Recibos processados: %1.").arg(recibos));
    tabela->window()->activateWindow();
    barra("PROCESSA", "LISTA");
    ASSERT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = 1 AND EstadoRecibo = 1")).toInt(),
              recibos);
  }

  void confereRecibosDoMes() {
    // The fixture's kinds made it to the slips.
    ASSERT_EQ(linhaDe(kCorrigido, "PA", "ValSujSS"), -4000);
    anoAnterior = linhaDe(kAnosAnteriores, "RAA", "ValSujIRS");
    ASSERT_GT(anoAnterior, 0);
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM Recibos R INNER JOIN Funcionario F ON F.IdPessoa = R.IdPessoa "
                                   "WHERE R.IdPessoa = ? AND F.ExternaPessoa = 1"),
                    {kExterno})
                  .toInt(),
              1);
    ASSERT_EQ(valor(QStringLiteral("SELECT TabelaSS FROM Recibos WHERE IdPessoa = ?"), {kOrgao}).toInt(), 2);
    // The absences: a line per type with the type's code, each taken off the pay it reduces.
    EXPECT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos L INNER JOIN TipoFalta T ON T.CodTipoFalta = "
                                   "L.CodRemRealLinha WHERE L.TipoDescontoLinha = 3"))
                  .toInt(),
              0);
    EXPECT_EQ(soma(QStringLiteral("SELECT SUM(ValorRem) FROM LinhasRecibos WHERE TipoDescontoLinha = 3")),
              soma(QStringLiteral("SELECT SUM(DescFaltasRem) FROM LinhasRecibos WHERE TipoRemLinha = 0")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM ResumoRecibo WHERE TSujIRS < 0")).toInt(), 0);
  }

  void geraDeclaracaoMensal(ScriptedDialogs &dialogos) {
    // 2. The monthly remuneration declaration: generated, seen, its header changed, written.
    abreRegisto("mnuOpMapas", 2, "Declaração Mensal de Remunerações", "DMR");
    if (!tabela->FichaVisivel())
      carrega("NOVO");
    QTest::keyClicks(tabela->Codigo(), QStringLiteral("JAN26"));
    saiCaixa();
    escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Janeiro de 2026"));
    escreveCaixa(controlo<QLineEdit>("EcrTxt_4"), QStringLiteral("1234"));
    escreveCaixa(controlo<QLineEdit>("EcrTxt_1"), QStringLiteral("201234564"));
    escreveCaixa(controlo<QLineEdit>("EcrTxt_3"), QStringLiteral("187654328"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    idDMR = valor(QStringLiteral("SELECT IdDMR FROM DMR WHERE CodDMR = 'JAN26'")).toInt();
    dialogos.answer(true, QStringLiteral("Confirma o processamento da declaração?"))
        .acknowledge(QStringLiteral("Processo concluido com sucesso"));
    botaoDaPasta(frmDMR::BotaoProcessar);
    ASSERT_EQ(dialogos.pending(), 0);
    linhasDMR = valor(QStringLiteral("SELECT COUNT(*) FROM DMRLinha WHERE IdDMR = ?"), {idDMR}).toInt();
    ASSERT_GE(linhasDMR, recibos - 1);
    EXPECT_EQ(tabela->Detalhe(0)->Grelha()->rowCount(), linhasDMR);
    // The card's subject income is what the slips made subject (the withholding's base), their absence
    // discounts off it.
    ASSERT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos L INNER JOIN Recibos R ON R.IdRecibo = "
                                   "L.IdRecibo WHERE R.NumPeriodo = 1 AND L.TipoDescontoLinha = 3 AND L.ValSujIRS < 0"))
                  .toInt(),
              0);
    // The negative correction comes off it too; a slip whose absences outweigh its subject pay declares nothing,
    // not less than nothing.
    ASSERT_LT(linhaDe(kCorrigido, "PA", "ValSujIRS"), 0);
    sujeitoIRS =
        soma(QStringLiteral("SELECT SUM(CASE WHEN S.TSujIRS > 0 THEN S.TSujIRS ELSE 0 END) FROM ResumoRecibo S "
                            "INNER JOIN Recibos R ON R.IdRecibo = S.IdRecibo WHERE R.NumPeriodo = 1"));
    EXPECT_EQ(qRound64(controlo<QDoubleSpinBox>("VerNum_0")->value() * 100), sujeitoIRS);
    EXPECT_EQ(soma(QStringLiteral("SELECT RS01DMR FROM DMR WHERE IdDMR = ?"), {idDMR}), sujeitoIRS);
    escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("DMR de Janeiro"));
    carrega("GRAVAR");
    EXPECT_EQ(valor(QStringLiteral("SELECT DescDMR FROM DMR WHERE IdDMR = ?"), {idDMR}).toString(),
              QStringLiteral("DMR de Janeiro"));
  }

  void exportaDeclaracaoMensal(ScriptedDialogs &dialogos) {
    dialogos.acknowledge(QStringLiteral("Exportação da versão 4 da DMR efectuada com sucesso"));
    botaoDaPasta(frmDMR::BotaoExportar);
    ASSERT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(proposto, QStringLiteral("DMR_5012345602026_01.txt"));
    {
      EXPECT_EQ(bytesDe(pasta.filePath(proposto)), dourado(kDmrJaneiro));
      const QList<QByteArray> dmr = registos(pasta.filePath(proposto));
      qint64 rendimento = 0, retido = 0, anterior = 0;
      int linhas = 0;
      bool temAnterior = false;
      for (const QByteArray &r : dmr) {
        EXPECT_EQ(r.size(), FicheiroDMR::Comprimento + 1) << r.toStdString();
        if (!r.startsWith("006"))
          continue;
        ++linhas;
        anterior += centimos(r.mid(19, 15));
        rendimento += centimos(r.mid(38, 15));
        retido += centimos(r.mid(58, 14));
        if (r.mid(10, 9) == nif(kAnosAnteriores).toLatin1() && r.mid(34, 4) == "2025") {
          temAnterior = true;
          EXPECT_EQ(centimos(r.mid(19, 15)), anoAnterior);
        }
      }
      EXPECT_EQ(linhas, linhasDMR);
      EXPECT_TRUE(temAnterior) << "the pay of 2025 on a line of its year";
      const qint64 isento = soma(QStringLiteral(
          "SELECT SUM(L.ValIsentoIRS) FROM LinhasRecibos L INNER JOIN Recibos R ON R.IdRecibo = L.IdRecibo WHERE "
          "R.NumPeriodo = 1 AND L.TipoRemLinha = 0 AND L.ValIsentoIRS > 0"));
      EXPECT_EQ(rendimento + anterior, sujeitoIRS + isento);
      EXPECT_EQ(retido, soma(QStringLiteral("SELECT SUM(S.TotalIRS - S.TotIRSSobreTaxa) FROM ResumoRecibo S INNER JOIN "
                                            "Recibos R ON R.IdRecibo = S.IdRecibo WHERE R.NumPeriodo = 1")));
    }
  }

  void escreveFicheiroSS(ScriptedDialogs &dialogos) {
    // 3. The Segurança Social file, DR Global, and its cover sheet.
    entrada("mnuOpMapas", 1, "Mapa Mensal para &Segurança Social");
    auto *ss = janela->findChild<frmMapaSS *>();
    ASSERT_NE(ss, nullptr);
    {
      const QStringList faltas = aspecto::verifica(ss, QStringLiteral("frmMapaSS"));
      EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    }
    // The clerk picks January: a new window chooses none.
    EXPECT_EQ(ss->EcrCombo[0]->currentIndex(), -1);
    ss->EcrCombo[0]->setFocus();
    QTest::keyClick(ss->EcrCombo[0], Qt::Key_Down);
    EXPECT_EQ(ss->EcrCombo[0]->currentText(), QStringLiteral("1 - JANEIRO"));
    QTest::mouseClick(ss->botao[3], Qt::LeftButton);
    ASSERT_TRUE(ss->Preparado());
    dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
    QTest::mouseClick(ss->botao[4], Qt::LeftButton);
    ASSERT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(proposto, QStringLiteral("501234560202601.txt"));
    {
      EXPECT_EQ(bytesDe(pasta.filePath(proposto)), dourado(kSSJaneiro));
      const QList<QByteArray> l = registos(pasta.filePath(proposto));
      qint64 total = 0, grupo = 0;
      int r3 = 0;
      bool negativo = false;
      for (const QByteArray &r : l) {
        EXPECT_EQ(r.size(), FicheiroSS::Comprimento + 1) << r.toStdString();
        EXPECT_FALSE(r.contains(niss(kExterno).toLatin1())) << "the external worker owes no contributions";
        if (r.startsWith("R2")) {
          ++grupo;
          negativo = negativo || r.at(117) == '-';
        } else if (r.startsWith("R3")) {
          ++r3;
          total += centimos(r.mid(28, 15), true);
          EXPECT_EQ(r.mid(60, 6).toLongLong(), grupo) << "a group counts its lines";
          grupo = 0;
        }
      }
      EXPECT_FALSE(negativo) << "the correction writes no R2 of its own: it lowers its group's total";
      EXPECT_GE(r3, 2) << "two regimes, two groups at least";
      // What the slips made liable, their absence discounts (lines of no pay code) off it.
      ASSERT_GT(
          valor(QStringLiteral("SELECT COUNT(*) FROM LinhasRecibos L INNER JOIN Recibos R ON R.IdRecibo = "
                               "L.IdRecibo WHERE R.NumPeriodo = 1 AND L.TipoDescontoLinha = 3 AND L.ValSujSS < 0"))
              .toInt(),
          0);
      EXPECT_EQ(total, soma(QStringLiteral("SELECT SUM(S.TSujSS) FROM ResumoRecibo S INNER JOIN Recibos R ON "
                                           "R.IdRecibo = S.IdRecibo WHERE R.NumPeriodo = 1 AND R.IdPessoa <> ?"),
                            {kExterno}));
    }
    ASSERT_FALSE(ss->Totais().isEmpty());
    QTest::mouseClick(ss->botao[0], Qt::LeftButton);
    frm2004ArPreview *previa = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
      if (auto *p = qobject_cast<frm2004ArPreview *>(t))
        previa = p;
    ASSERT_NE(previa, nullptr) << "the cover sheet in the preview";
    previa->close();
  }

  void escreveFicheiroSeguradora(ScriptedDialogs &dialogos) {
    // 4. The insurer's file of the policy.
    entrada("mnuOpMapas", 3, "Mapa Mensal para as Seg&uradoras");
    auto *seg = janela->findChild<frmMapaSeguro *>();
    ASSERT_NE(seg, nullptr);
    {
      const QStringList faltas = aspecto::verifica(seg, QStringLiteral("frmMapaSeguro"));
      EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    }
    // The clerk picks January and the policy: a new window chooses neither.
    for (QComboBox *c : seg->EcrCombo) {
      EXPECT_EQ(c->currentIndex(), -1);
      c->setFocus();
      QTest::keyClick(c, Qt::Key_Down);
      EXPECT_EQ(c->currentIndex(), 0);
    }
    dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
    QTest::mouseClick(seg->botao[1], Qt::LeftButton);
    ASSERT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(proposto, QStringLiteral("12  AB-77               0126.EUR"));
    {
      EXPECT_EQ(bytesDe(pasta.filePath(proposto)), dourado(kSeguradoraJaneiro));
      const QList<QByteArray> l = registos(pasta.filePath(proposto));
      ASSERT_GE(l.size(), 4);
      qint64 linhas = 0, totais = 0;
      for (const QByteArray &r : l) {
        EXPECT_EQ(r.size(), FicheiroSeguradora::Comprimento + 1) << r.toStdString();
        if (r.startsWith("R2")) {
          EXPECT_EQ(r.at(117), '0') << "the correction writes no R2 of its own: " << r.toStdString();
          linhas += r.mid(108, 9).toLongLong();
        } else if (r.startsWith("R3")) {
          totais += r.mid(28, 14).toLongLong();
        }
      }
      EXPECT_EQ(totais, linhas - 4000) << "the correction's -40,00 lowers its group's total";
    }
  }

  void processaFundos(ScriptedDialogs &dialogos) {
    // 5. The compensation funds of January.
    abreRegisto("mnuOpProcessamento", 7, "Fundo de Compensação do Trabalho", "FCT_Master");
    // January's row of the list opened with Enter: its processing page.
    {
      LayoutGrid *periodos = tabela->Grelha();
      const int r = periodos->findRow(QStringLiteral("Periodo"), [](const QVariant &v) { return v.toInt() == 1; });
      ASSERT_GE(r, 0);
      periodos->setCurrentRow(r);
      QTest::keyClick(periodos->tableView(), Qt::Key_Return);
      QApplication::processEvents();
      ASSERT_TRUE(tabela->FichaVisivel());
    }
    botaoDaPasta(frmFCTProc::BotaoProcessar);
    EXPECT_EQ(dialogos.pending(), 0);
    const int comFundos =
        valor(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = 1 AND vFCTME > 0")).toInt();
    EXPECT_GT(comFundos, 0);
    EXPECT_EQ(tabela->Detalhe(0)->Grelha()->rowCount(),
              valor(QStringLiteral("SELECT COUNT(*) FROM FCT_Detail")).toInt());
    EXPECT_EQ(soma(QStringLiteral("SELECT TotalFCTME FROM FCT_Master WHERE Periodo = 1")),
              soma(QStringLiteral("SELECT SUM(vFCTME) FROM Recibos WHERE NumPeriodo = 1")));
  }

  PayrollContext ctx;
  EmpresaTeste::Empresa e;
  QTemporaryDir programa, pasta;
  // What the month's steps hand on: the name the save dialog was handed, the slips made, the pay of 2025 on
  // its slip, and the declaration with its lines and its subject income.
  QString proposto;
  int recibos = 0, idDMR = 0, linhasDMR = 0;
  qint64 anoAnterior = 0, sujeitoIRS = 0;
};

TEST_P(DeclaracoesMesFluxo, AClerkDeclaresJanuaryFromThePayRunToEveryFile) {
  ScriptedDialogs dialogos;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    proposto = QFileInfo(p.nomeFicheiro).fileName();
    p.nomeFicheiro = pasta.filePath(proposto);
    return true;
  });

  ASSERT_NO_FATAL_FAILURE(produzReclassificacao(dialogos));
  ASSERT_NO_FATAL_FAILURE(geraEProcessaRecibos(dialogos));
  ASSERT_NO_FATAL_FAILURE(confereRecibosDoMes());
  ASSERT_NO_FATAL_FAILURE(geraDeclaracaoMensal(dialogos));
  ASSERT_NO_FATAL_FAILURE(exportaDeclaracaoMensal(dialogos));
  ASSERT_NO_FATAL_FAILURE(escreveFicheiroSS(dialogos));
  ASSERT_NO_FATAL_FAILURE(escreveFicheiroSeguradora(dialogos));
  processaFundos(dialogos);
}

QV_INSTANTIATE_DB_TEST(DeclaracoesMesFluxo);

} // namespace
} // namespace mainteste
