// The program's own listings of the menus, on both engines: a year without
// them tells the clerk to import them; once the program's pack is in, each
// menu entry opens its grid listing, the clerk gives the period on its
// parameter screen, and the rows read are the company's: absences by
// employee and kind, the insurers' policies, the year's holidays by month,
// and the holidays and absences of the period by date.
#include "MainTestApoio.h"

#include "listings/cls2023ListaVer.h"
#include "listings/frm06VerListagem.h"
#include "listings/manager/GestorListagens.h"
#include "platform/grid/LayoutGrid.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QTest>

using namespace mainteste;

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

class ListagensProgramaFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    QString erro;
    ASSERT_TRUE(criaBaseDoCatalogo(*ligacao, DatabaseKind::CompanyYear, &erro)) << erro.toStdString();
    for (const char *t : {"Listagens", "UserLista", "Faltas", "Ferias", "PlanoFerias", "TipoFalta", "Seguradora",
                          "Periodo", "LinhasRecibos", "Recibos", "Funcionario"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))))
          << t << ligacao->lastError().toStdString();
    exec("INSERT INTO Seguradora (CodSeguradora, DescSeguradora, CNSeguradora, APSeguradora) VALUES "
         "('S1', 'Seguros Norte', '0101', 'AP-100'), ('S2', 'Seguros Sul', '0202', 'AP-200')");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, DiasFeriasFunc, IdSeguradora) "
         "SELECT '1', 'Ana Silva', 22, IdSeguradora FROM Seguradora WHERE CodSeguradora = 'S1'");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, DiasFeriasFunc, IdSeguradora) "
         "SELECT '2', 'Rui Costa', 25, IdSeguradora FROM Seguradora WHERE CodSeguradora = 'S1'");
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, DiasFeriasFunc, IdSeguradora) "
         "SELECT '3', 'Eva Reis', 22, IdSeguradora FROM Seguradora WHERE CodSeguradora = 'S2'");
    exec("INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('ZA', 'Doença'), ('ZB', 'Consulta')");
    // Ana: two whole days of illness (one of them with its hours given),
    // two justified hours of a consultation, and a February day outside the
    // period; Rui: one justified day.
    falta("1", "ZA", "2026-03-02", 0, "0", 0);
    falta("1", "ZA", "2026-03-03", 0, "8", 0);
    falta("1", "ZB", "2026-03-10", 1, "2.5", 1);
    falta("1", "ZA", "2026-02-20", 0, "8", 0);
    falta("2", "ZA", "2026-03-05", 0, "0", 1);
    ferias("1", "2026-03-20");
    ferias("1", "2026-08-03");
    ferias("1", "2026-08-04");
    ferias("2", "2026-01-05");
    ferias("2", "2025-12-29"); // of the year before
    for (const char *d : {"2026-08-03", "2026-08-04", "2026-08-05"})
      ASSERT_TRUE(ligacao->exec(s("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) SELECT IdPessoa, ? FROM "
                                  "Funcionario WHERE NumPessoa = '1'"),
                                {s(d)}))
          << ligacao->lastError().toStdString();
    exec("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, AbertoPeriodo) "
         "VALUES (2, 'FEVEREIRO', '2026-02-01', '2026-02-28', 1, 1), "
         "(3, 'MARÇO', '2026-03-01', '2026-03-31', 1, 1)");
    // March's slips (Ana's with a deduction line, which is no remuneration) and a February one of Ana's.
    recibo("1", 3, {{0, "1000.50"}, {1, "110"}});
    recibo("2", 3, {{0, "800"}});
    recibo("3", 3, {{0, "900"}});
    recibo("1", 2, {{0, "1000"}});

    frm06VerListagem::Instala([] {
      ContextoSqlListagem c;
      c.utilizador = s("ANA");
      c.anoTrabalho = c.anoActual = s("2026");
      c.hoje = QDate(2026, 3, 15);
      return c;
    });
  }
  void TearDown() override {
    while (frm06VerListagem *w = frm06VerListagem::UltimaJanela())
      delete w;
    cls2023ListaVer::servidores() = {};
    desmontar();
  }
  void exec(const char *sql) {
    ASSERT_TRUE(ligacao->exec(QString::fromUtf8(sql))) << ligacao->lastError().toStdString();
  }
  void falta(const char *pessoa, const char *tipo, const char *dia, int duracao, const char *horas, int justificada) {
    ASSERT_TRUE(ligacao->exec(
        s("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
          "JustificadaFalta) SELECT F.IdPessoa, T.IdTipoFalta, ?, ?, ?, 8, ? FROM Funcionario F, TipoFalta T "
          "WHERE F.NumPessoa = ? AND T.CodTipoFalta = ?"),
        {s(dia), duracao, s(horas), justificada, s(pessoa), s(tipo)}))
        << ligacao->lastError().toStdString();
  }
  void ferias(const char *pessoa, const char *dia) {
    ASSERT_TRUE(ligacao->exec(s("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria, HoraDiaPessoa) "
                                "SELECT IdPessoa, ?, 0, 0, 8 FROM Funcionario WHERE NumPessoa = ?"),
                              {s(dia), s(pessoa)}))
        << ligacao->lastError().toStdString();
  }
  void recibo(const char *pessoa, int periodo, const QList<std::pair<int, const char *>> &linhas) {
    ASSERT_TRUE(ligacao->exec(s("INSERT INTO Recibos (IdPessoa, NumPeriodo, NomePessoa) SELECT IdPessoa, ?, "
                                "NomePessoa FROM Funcionario WHERE NumPessoa = ?"),
                              {periodo, s(pessoa)}))
        << ligacao->lastError().toStdString();
    const QVariant id = ligacao->scalar(s("SELECT MAX(IdRecibo) FROM Recibos"));
    for (const auto &[tipo, valor] : linhas)
      ASSERT_TRUE(ligacao->exec(s("INSERT INTO LinhasRecibos (IdRecibo, TipoRemLinha, ValorRem, ValSujSS) "
                                  "VALUES (?, ?, ?, ?)"),
                                {id, tipo, s(valor), s(valor)}))
          << ligacao->lastError().toStdString();
  }
  frmMain &principal() {
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    return m;
  }
  // The menu entry's listing in its viewer, run for the period as a clerk
  // gives it on the parameter screen (none for a listing without one); the
  // rows as the values of the columns asked joined by "|", in sorted order
  // (the viewer sorts its rows itself), as the grid shows them: amounts and
  // hours with two decimals, dates in the program's form, on both engines.
  QStringList corre(frmMain &m, const char *menu, int item, const QStringList &colunas, const QDate &de = {},
                    const QDate &ate = {}) {
    m.item(s(menu), item)->trigger();
    frm06VerListagem *w = frm06VerListagem::UltimaJanela();
    EXPECT_TRUE(w) << menu << " " << item;
    if (!w)
      return {};
    if (w->numeroParametros() > 0) {
      EXPECT_EQ(w->numeroParametros(), 2) << "Desde and Até";
      for (int i = 0; i < w->numeroParametros(); ++i) {
        auto *data = qobject_cast<QDateEdit *>(w->controloParametro(i));
        EXPECT_TRUE(data) << i;
        if (data)
          data->setDate(i == 0 ? de : ate);
      }
      w->botaoListar()->click();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->grelha()->columnCount() > 0; }, 10000));
    w->grelha()->fetchAll();
    QStringList linhas;
    for (int r = 0; r < w->grelha()->rowCount(); ++r) {
      QStringList campos;
      for (const QString &c : colunas)
        campos << w->grelha()->text(r, c).trimmed();
      linhas << campos.join(QLatin1Char('|'));
    }
    linhas.sort();
    delete w;
    return linhas;
  }
};

} // namespace

TEST_P(ListagensProgramaFluxo, WithoutThePackTheMenusSayToImportItAndWithItTheyRunTheirListings) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  const std::pair<const char *, int> entradas[] = {
      {"mnuOpFunc", 16}, {"mnuOpMapas", 6}, {"mnuOpMapas", 17}, {"mnuOpMapas", 18}};
  for (const auto &[menu, item] : entradas) {
    dialogos.acknowledge(s("TEM ACTIVAR/IMPORTAR A LISTAGEM Nº "));
    m.item(s(menu), item)->trigger();
  }
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 4);
  EXPECT_EQ(dialogos.messages().at(0).text, s("TEM ACTIVAR/IMPORTAR A LISTAGEM Nº 17000"));
  EXPECT_EQ(dialogos.messages().at(3).text, s("TEM ACTIVAR/IMPORTAR A LISTAGEM Nº 15000"));
  EXPECT_EQ(frm06VerListagem::UltimaJanela(), nullptr);

  QString erro;
  ASSERT_TRUE(GestorListagens::InstalaPadrao(*ligacao, erro)) << erro.toStdString();
  const QDate de(2026, 3, 1), ate(2026, 3, 31);

  EXPECT_EQ(
      corre(m, "mnuOpFunc", 16, {s("Número"), s("Tipo"), s("Justificada"), s("Dias (T)"), s("Horas (T)")}, de, ate),
      (QStringList{s("1|ZA|Não|2|16,00"), s("1|ZB|Sim|0|2,50"), s("2|ZA|Sim|1|8,00")}));
  EXPECT_EQ(corre(m, "mnuOpMapas", 6, {s("Seguradora"), s("Apólice"), s("Número"), s("Recibos"), s("Remuneração (T)")},
                  de, ate),
            (QStringList{s("S1|AP-100|1|1|1.000,50"), s("S1|AP-100|2|1|800,00"), s("S2|AP-200|3|1|900,00")}));
  EXPECT_EQ(corre(m, "mnuOpMapas", 17,
                  {s("Número"), s("Direito (T)"), s("Plano (T)"), s("Gozados (T)"), s("Saldo (T)"), s("Jan (T)"),
                   s("Mar (T)"), s("Ago (T)"), s("Dez (T)")}),
            (QStringList{s("1|22|3|3|19|0|1|2|0"), s("2|25|0|1|24|1|0|0|0"), s("3|22|0|0|22|0|0|0|0")}));
  EXPECT_EQ(corre(m, "mnuOpMapas", 18, {s("Número"), s("Data"), s("Tipo"), s("Descrição"), s("Horas (T)")}, de, ate),
            (QStringList{s("1|02-03-2026|Falta|Doença|8,00"), s("1|03-03-2026|Falta|Doença|8,00"),
                         s("1|10-03-2026|Falta|Consulta|2,50"), s("1|20-03-2026|Férias||8,00"),
                         s("2|05-03-2026|Falta|Doença|8,00")}));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().size(), 4) << dialogos.messages().last().text.toStdString();
}

QV_INSTANTIATE_DB_TEST(ListagensProgramaFluxo);
