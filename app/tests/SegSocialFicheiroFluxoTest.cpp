// The Segurança Social monthly file as a clerk holding the maps' right writes
// it, from "Mapa Mensal para Segurança Social" of the real main window, on
// both engines: January prepared (the default copy written in the program
// folder), the file "DR Global" written where the clerk chose, its records of
// 118 characters with each group total the sum of its lines, and the cover
// sheet previewed with the file's totals; a reversal written without
// preparing again.
#include "FluxoApoio.h"
#include "SegSocialRostoTeste.h"
#include "TabelaFluxo.h"
#include "app/Aplicacao.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "declarations/FicheiroSS.h"
#include "declarations/FicheiroSeguradora.h"
#include "declarations/frmMapaSS.h"
#include "declarations/frmMapaSeguro.h"
#include "listings/cls2023ListaVer.h"
#include "listings/manager/GestorListagens.h"
#include "listings/tests/DesenhoExemplo.h"
#include "payroll/ConfigBase.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/frmVerFicheiro.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/cls2004UserGab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace mainteste;

namespace {

// A listing the window asked for: its number, whether it goes straight to the
// printer, and the rows and totals it found on the connection it was given.
struct Servida {
  int numero;
  bool direto;
  qint64 linhas;
  QString totais;
};

class SegSocialFicheiroFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    if (!monta({"Periodo", "Recibos", "ResumoRecibo", "HorasRecibo", "LinhasRecibos", "CodRemuneracoes", "LinhasMapaSS",
                "SegSocial", "Estabelecimento", "Funcionario", "TipoFalta", "Seguradora", "Profissoes", "Listagens"},
               frmMapaSS::Classe, frmMapaSS::Regista, {frmMapaSS::Direito, 74}))
      return;
    registadas << QString::fromLatin1(frmMapaSeguro::Classe);
    frmMapaSeguro::Regista();
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(programa.isValid());
    sessao.PastaInstalacao = programa.path();
    ClsAppContexto &app = ClsAppContexto::atual();
    app.setAppEmpNSS(QStringLiteral("20001234568"));
    app.setAppEmpNCtr(QStringLiteral("501234560"));
    app.setAppEmpresa(QStringLiteral("Padaria Conceição, Lda"));
    Cls2004Ano::atual().setAno(QStringLiteral("2026"));
    Cls2004Ano::atual().setMoeda(1);
    for (const char *t : {"Periodo", "CodRemuneracoes", "LinhasMapaSS", "SegSocial", "Estabelecimento"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
    exec("INSERT INTO Periodo (NumPeriodo, DescPeriodo) VALUES (1, 'JANEIRO')");
    exec("INSERT INTO Periodo (NumPeriodo, DescPeriodo) VALUES (2, 'FEVEREIRO')");
    exec("INSERT INTO Estabelecimento (IdEstabelecimento, CodEstabelecimento, DescEstabelecimento, "
         "NSSEstabelecimento) VALUES (1, 'SEDE', 'Sede', '12')");
    exec("INSERT INTO SegSocial (IdSegSocial, CodSegSocial, DescSegSocial) VALUES (1, '000', 'Geral')");
    exec("INSERT INTO SegSocial (IdSegSocial, CodSegSocial, DescSegSocial) VALUES (2, '0110', 'MOE')");
    exec("INSERT INTO LinhasMapaSS (IdTipoLinhaSS, NumLinhaSS, TipoLinhaSS) VALUES (1, 'P', 0)");
    exec("INSERT INTO LinhasMapaSS (IdTipoLinhaSS, NumLinhaSS, TipoLinhaSS) VALUES (2, 'C', 1)");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTipoLinhaSS) VALUES ('VB', 'Venc', 1)");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTipoLinhaSS) VALUES ('COM', 'Comissão', 2)");
    // Ana on the general regime with a negative correction; Bruno on the other regime.
    const struct {
      int id;
      const char *nome, *niss;
      int regime;
      const char *txEmp;
    } pessoas[] = {{1, "Ana Conceição", "11234567892", 1, "23.75"}, {2, "Bruno Patrício", "12345678902", 2, "22.3"}};
    for (const auto &p : pessoas) {
      ASSERT_TRUE(ligacao->exec(
          QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, NumBenefPessoa, DtNascPessoa, "
                         "IdEstabelecimento, DiasMensaisFunc) VALUES (?, ?, ?, ?, '1980-05-17', 1, 30)"),
          {p.id, QString::number(p.id), QString::fromUtf8(p.nome), QString::fromLatin1(p.niss)}));
      ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, "
                                               "EstadoRecibo, TabelaSS, VencBase) VALUES (?, ?, ?, 1, 1, ?, 1000)"),
                                {p.id, p.id, p.id, p.regime}));
      ASSERT_TRUE(ligacao->exec(
          QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo, TxSSPessoa, TxSSEmpresa) VALUES (?, 11, ?)"),
          {p.id, QString::fromLatin1(p.txEmp)}));
      ASSERT_TRUE(ligacao->exec(
          QStringLiteral("INSERT INTO HorasRecibo (IdRecibo, IdPessoa, DiasDescontar, AssidDia) VALUES (?, ?, 0, 1)"),
          {p.id, p.id}));
    }
    exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, SujSS, ValSujSS, DiasRem) VALUES "
         "(1, 'VB', 'VB', 1, 1000, 30)");
    exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, SujSS, ValSujSS, DiasRem) VALUES "
         "(1, 'COM', 'COM', 1, -40, 0)");
    exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, SujSS, ValSujSS, DiasRem) VALUES "
         "(2, 'VB', 'VB', 1, 800, 30)");
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro(nullptr);
    TabelaFluxo::TearDown();
  }
  // The window of the maps menu's entry; a new one's pickers stand empty, and unless told otherwise the clerk
  // then picks the first period (and the first policy), as the files are made of.
  template <class W> W *abre(int indice, const char *legenda, bool escolhe = true) {
    if (!janela) {
      frmMain &m = cria();
      m.resize(1024, 768);
      m.show();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
      m.AjustaMenus(false);
    }
    QAction *entrada = janela->item(QStringLiteral("mnuOpMapas"), indice);
    EXPECT_NE(entrada, nullptr);
    if (!entrada)
      return nullptr;
    EXPECT_EQ(entrada->text(), QString::fromUtf8(legenda));
    const QList<W *> antes = janela->findChildren<W *>();
    entrada->trigger();
    QApplication::processEvents();
    W *w = janela->findChild<W *>();
    for (W *nova : janela->findChildren<W *>())
      if (!antes.contains(nova)) {
        EXPECT_EQ(nova->EcrCombo[0]->currentIndex(), -1) << "a new window's period";
        EXPECT_EQ(nova->EcrCombo[1]->currentIndex(), -1) << "a new window's second picker";
        if (escolhe)
          for (QComboBox *c : nova->EcrCombo)
            if (c->isEnabled() && c->currentIndex() < 0 && c->count() > 0)
              primeiro(c);
      }
    return w;
  }
  // The clerk picks a picker's first item with the keyboard.
  static void primeiro(QComboBox *c) {
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(c->currentIndex(), 0);
  }
  static QList<QByteArray> registos(const QString &caminho) { return fluxo::registos(caminho); }
  void mostraMensagensSemListagensEOMapaInterno(ScriptedDialogs &dialogos, frmMapaSS *w, QList<Servida> &vistas,
                                                QList<Servida> &impressas);
  void correAsListagensInstaladas(ScriptedDialogs &dialogos, frmMapaSS *w, QList<Servida> &vistas,
                                  QList<Servida> &impressas);
  void esqueceOsTotaisDoFicheiroQueFalhou(ScriptedDialogs &dialogos, frmMapaSS *w, QList<Servida> &vistas);
  QTemporaryDir programa;
  // The sheet of `w` lists what ResumoNetSS holds when it is made, not the totals the window kept of its file.
  void rostoDoResumo(frmMapaSS *w) {
    const auto contribuicoes = [&] {
      QStringList r;
      const ReportDocument folha = w->CriaRosto()->run();
      for (const ReportPrimitive *p : folha.pages.first().ofControl(QStringLiteral("txtPagar")))
        r << p->text;
      return r.join(QLatin1Char('|')).toStdString();
    };
    ASSERT_NE(w->Ligacao(), nullptr);
    ASSERT_TRUE(w->Ligacao()->exec(QStringLiteral("DELETE FROM ResumoNetSS")));
    ASSERT_TRUE(
        w->Ligacao()->exec(QStringLiteral("INSERT INTO ResumoNetSS (NumPeriodo, EstabEE, CodSS, TaxaSS, "
                                          "ValorRem, ValorCtr) VALUES (1, '0001', '0110', 34.75, 100, 34.75)")));
    EXPECT_EQ(contribuicoes(), ReportFormat::format(Money::parse(QStringLiteral("34.75")).value().toVariant(),
                                                    QStringLiteral("#,##0.0 EUR"))
                                   .toStdString());
    EXPECT_EQ(w->Totais().size(), 2);
  }
  // The cover sheet of the prepared month, then its rows read again from the table.
  void rostoDoMes(frmMapaSS *w) {
    ASSERT_NO_FATAL_FAILURE(segsocialteste::rostoDoMes(w, sessao));
    ASSERT_NO_FATAL_FAILURE(rostoDoResumo(w));
  }
};

TEST_P(SegSocialFicheiroFluxo, AClerkPreparesWritesAndPrintsTheFileOfAMonth) {
  ScriptedDialogs dialogos;
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(w, nullptr);
  // Only the periods with slips are offered; nothing but the preparation before it.
  ASSERT_EQ(w->EcrCombo[0]->count(), 1);
  EXPECT_EQ(w->EcrCombo[0]->currentText(), QStringLiteral("1 - JANEIRO"));
  EXPECT_FALSE(w->botao[4]->isEnabled());
  EXPECT_FALSE(w->TipoDR->isEnabled());
  // The six kinds of file, as the program names them.
  QStringList tipos;
  for (int i = 0; i < w->TipoDR->count(); ++i)
    tipos << w->TipoDR->itemText(i);
  EXPECT_EQ(tipos, (QStringList{"DR Global", "DR Normal", "DR Autónoma", "Estorno-DR Global", "Estorno-DR Normal",
                                "storno-DR Autónoma"}));
  // Escape goes to "&Fechar" and closes nothing.
  w->ContaSup->setFocus();
  QTest::keyClick(w->ContaSup, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), w->botao[2]);
  EXPECT_TRUE(w->isVisible());
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  ASSERT_TRUE(w->Preparado());
  EXPECT_TRUE(w->botao[4]->isEnabled());
  EXPECT_FALSE(w->botao[3]->isEnabled());
  const QList<QByteArray> ultimo = registos(QDir(programa.path()).filePath(QStringLiteral("LAST-SS-FILE.txt")));
  ASSERT_EQ(ultimo.size(), 7); // R0, then R1 R2 R3 and R1 R2 R3 of the two regimes (the -40 writes no R2)

  // Written where the clerk chose, under the proposed name.
  QTemporaryDir pasta;
  QString proposto;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    proposto = QFileInfo(p.nomeFicheiro).fileName();
    p.nomeFicheiro = pasta.filePath(proposto);
    return true;
  });
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(proposto, QStringLiteral("501234560202601.txt"));
  const QList<QByteArray> l = registos(pasta.filePath(proposto));
  ASSERT_EQ(l, ultimo);
  for (const QByteArray &r : l)
    EXPECT_EQ(r.size(), FicheiroSS::Comprimento + 1) << r.toStdString();
  EXPECT_EQ(l.at(1).mid(13, 4), QByteArray("0012"));
  EXPECT_EQ(l.at(2).mid(28, 13), QByteArray("Ana Concei\xe7\xe3o"));
  // The -40 correction writes no R2 and stays in the group's total: 1000 - 40, one line counted.
  EXPECT_EQ(l.at(3).left(2), QByteArray("R3"));
  EXPECT_EQ(l.at(3).mid(28, 15), QByteArray("000000000960000"));
  EXPECT_EQ(l.at(3).mid(60, 6), QByteArray("000001"));

  // The cover sheet of the file's totals.
  ASSERT_NO_FATAL_FAILURE(rostoDoMes(w));

  // A reversal of the ordinary rows, without preparing again.
  w->TipoDR->setCurrentIndex(4);
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  const QList<QByteArray> estorno = registos(pasta.filePath(proposto));
  ASSERT_EQ(estorno.size(), 7);
  EXPECT_EQ(estorno.at(2).mid(105, 1) + estorno.at(2).right(2).left(1), QByteArray("--"));
  // A key typed in the code range asks for a new preparation.
  QTest::keyClick(w->ContaInf, Qt::Key_0);
  EXPECT_FALSE(w->Preparado());
  EXPECT_FALSE(w->botao[4]->isEnabled());
  EXPECT_TRUE(w->botao[3]->isEnabled());

  // The insurer's file of the policy, under the name of the insurer, the policy and the month.
  exec("INSERT INTO Seguradora (IdSeguradora, CodSeguradora, DescSeguradora, CNSeguradora, APSeguradora) VALUES "
       "(1, 'FID', 'Fidelidade', '12', 'AB-77')");
  exec("UPDATE Funcionario SET IdSeguradora = 1");
  frmMapaSeguro *s = abre<frmMapaSeguro>(3, "Mapa Mensal para as Seg&uradoras");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->EcrCombo[1]->count(), 1);
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(s->botao[1], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(proposto, QStringLiteral("12  AB-77               0126.EUR"));
  const QList<QByteArray> seguro = registos(pasta.filePath(proposto));
  ASSERT_EQ(seguro.size(), 7);
  for (const QByteArray &r : seguro)
    EXPECT_EQ(r.size(), FicheiroSeguradora::Comprimento + 1) << r.toStdString();
  // Ana's -40 writes no record of its own: it lowers her group's total.
  EXPECT_EQ(seguro.at(2).mid(106, 12), QByteArray(" P0001000000"));
  qint64 linhas = 0, totais = 0;
  for (const QByteArray &r : seguro) {
    if (r.startsWith("R2")) {
      EXPECT_EQ(r.at(117), '0') << r.toStdString();
      linhas += r.mid(108, 9).toLongLong();
    } else if (r.startsWith("R3")) {
      totais += r.mid(28, 14).toLongLong();
    }
  }
  EXPECT_EQ(totais, linhas - 4000);
}

// The toolbar: PREVIEW shows the copy the preparation wrote, IMPRIMIR prints, SAIR closes; the file written is
// shown when the clerk answers Sim. The insurers' window: GRAVAR runs its command, SAIR closes it.
// A file that cannot be written (its folder gone) reaches the error dialog, which logs it, with its reason; the
// clerk is not asked to see it.
TEST_P(SegSocialFicheiroFluxo, AFileThatCannotBeWrittenReachesTheErrorDialog) {
  ScriptedDialogs dialogos;
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  ASSERT_TRUE(w->Preparado());
  QTemporaryDir pasta;
  QString caminho;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    caminho = pasta.filePath(QStringLiteral("sem/pasta/") + QFileInfo(p.nomeFicheiro).fileName());
    p.nomeFicheiro = caminho;
    return true;
  });
  dialogos.answerError(false, QStringLiteral("Falha INESPERADA ao criar ficheiro de exportação."));
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constLast().kind, 0);
  EXPECT_FALSE(dialogos.errors().constLast().errorDescription.isEmpty());
  EXPECT_TRUE(dialogos.messages().isEmpty()) << dialogos.messages().constLast().text.toStdString();
  EXPECT_FALSE(QFile::exists(caminho));
}

// The menu entry alone asks for the window's right: the preparation and the write ask nothing more, the
// right taken from the user while the window is open.
TEST_P(SegSocialFicheiroFluxo, ThePreparationAndTheWriteAskNoRightOfTheirOwn) {
  ScriptedDialogs dialogos;
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(w, nullptr);
  estado = utilizador({74});
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  EXPECT_TRUE(w->Preparado());
  QTemporaryDir pasta;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = pasta.filePath(QFileInfo(p.nomeFicheiro).fileName());
    return true;
  });
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
}

TEST_P(SegSocialFicheiroFluxo, TheToolbarShowsTheLastFileAndClosesTheWindows) {
  ScriptedDialogs dialogos;
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Tecla(QStringLiteral("PREVIEW")));
  EXPECT_EQ(w->Tecla(QStringLiteral("PREVIEW"))->toolTip(), QStringLiteral("Ver último ficheiro gerado"));
  EXPECT_TRUE(w->Tecla(QStringLiteral("HELP")));
  // The viewer is modal: what it showed is read while it is up, then "Sair [Esc]" closes it.
  struct Visto {
    bool mostrado = false;
    QString titulo, texto;
  } visto;
  QTimer vigia;
  vigia.setInterval(5);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    auto *v = qobject_cast<frmVerFicheiro *>(QApplication::activeModalWidget());
    if (!v)
      return;
    vigia.stop();
    visto = {true, v->windowTitle(), v->Editor->toPlainText()};
    QTest::mouseClick(v->botao0, Qt::LeftButton);
  });
  const auto espreita = [&] {
    visto = {};
    vigia.start();
  };
  // Nothing prepared yet: the viewer opens on the default file's path, empty, and nothing is told.
  const QString ultimo = QDir(programa.path()).filePath(QStringLiteral("LAST-SS-FILE.txt"));
  const qsizetype ditos = dialogos.shown().size();
  espreita();
  w->Tecla(QStringLiteral("PREVIEW"))->trigger();
  vigia.stop();
  EXPECT_EQ(dialogos.shown().size(), ditos);
  ASSERT_TRUE(visto.mostrado);
  EXPECT_EQ(visto.titulo, QStringLiteral(" Ficheiro:") + ultimo);
  EXPECT_TRUE(visto.texto.isEmpty());

  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  ASSERT_TRUE(w->Preparado());
  espreita();
  w->Tecla(QStringLiteral("PREVIEW"))->trigger();
  vigia.stop();
  ASSERT_TRUE(visto.mostrado);
  EXPECT_EQ(visto.titulo, QStringLiteral(" Ficheiro:") + ultimo);
  QFile f(ultimo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The lines as the file holds them (the viewer keeps no carriage returns).
  EXPECT_EQ(visto.texto.trimmed(), QString::fromLatin1(f.readAll()).remove(QLatin1Char('\r')).trimmed());

  // "Sim" to the question after the file is written shows that file.
  QTemporaryDir pasta;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = pasta.filePath(QFileInfo(p.nomeFicheiro).fileName());
    return true;
  });
  dialogos.answer(true, QStringLiteral("Ficheiro criado com sucesso."));
  espreita();
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  vigia.stop();
  ASSERT_TRUE(visto.mostrado);
  EXPECT_EQ(visto.titulo, QStringLiteral(" Ficheiro:") + pasta.filePath(QStringLiteral("501234560202601.txt")));

  QPointer<frmMapaSS> vivo(w);
  w->Tecla(QStringLiteral("SAIR"))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());

  exec("INSERT INTO Seguradora (IdSeguradora, CodSeguradora, DescSeguradora, CNSeguradora, APSeguradora) VALUES "
       "(1, 'FID', 'Fidelidade', '12', 'AB-77')");
  exec("UPDATE Funcionario SET IdSeguradora = 1");
  frmMapaSeguro *s = abre<frmMapaSeguro>(3, "Mapa Mensal para as Seg&uradoras");
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->Tecla(QStringLiteral("GRAVAR")));
  QString escolhido;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    escolhido = pasta.filePath(QFileInfo(p.nomeFicheiro).fileName());
    p.nomeFicheiro = escolhido;
    return true;
  });
  dialogos.answer(true, QStringLiteral("Ficheiro criado com sucesso."));
  espreita();
  s->Tecla(QStringLiteral("GRAVAR"))->trigger();
  vigia.stop();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(QFile::exists(escolhido));
  // "Sim" shows the file written.
  ASSERT_TRUE(visto.mostrado);
  EXPECT_EQ(visto.titulo, QStringLiteral(" Ficheiro:") + escolhido);
  QPointer<frmMapaSeguro> seguro(s);
  s->Tecla(QStringLiteral("SAIR"))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(seguro.isNull() || !seguro->isVisible());
}

// The insurers' command with a choice whose value is no number (a period or policy the pickers could not bind)
// ends at the error dialog of the values, before the save dialog: no file.
TEST_P(SegSocialFicheiroFluxo, TheInsurersCommandEndsWhenItsChoicesAreNoNumbers) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Seguradora (IdSeguradora, CodSeguradora, DescSeguradora, CNSeguradora, APSeguradora) VALUES "
       "(1, 'FID', 'Fidelidade', '12', 'AB-77')");
  exec("UPDATE Funcionario SET IdSeguradora = 1");
  frmMapaSeguro *s = abre<frmMapaSeguro>(3, "Mapa Mensal para as Seg&uradoras");
  ASSERT_NE(s, nullptr);
  bool pedido = false;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &) {
    pedido = true;
    return false;
  });
  const QVariant periodo = s->EcrCombo[0]->currentData(), apolice = s->EcrCombo[1]->currentData();
  for (int caso = 0; caso < 2; ++caso) {
    s->EcrCombo[0]->setItemData(0, caso == 0 ? QVariant(QStringLiteral("JAN")) : periodo);
    s->EcrCombo[1]->setItemData(
        0, caso == 1 ? QVariant(QVariantList{QStringLiteral("x"), QStringLiteral("12"), QStringLiteral("AB-77")})
                     : apolice);
    dialogos.answerError(false, QStringLiteral("Falha ao processar valores para ficheiro"));
    QTest::mouseClick(s->botao[1], Qt::LeftButton);
    EXPECT_EQ(dialogos.pending(), 0) << caso;
    EXPECT_FALSE(pedido) << caso;
  }
}

// An escudo year offers "Modelo em EUROS", ticked: the cover sheet is then in euros on the fixed format, and in
// escudos when it is cleared; a euro year hides the box and is always in euros.
TEST_P(SegSocialFicheiroFluxo, AnEscudoYearChoosesTheEuroModelOfItsDocuments) {
  ScriptedDialogs dialogos;
  // The year's money format the sheet takes, on the test's own session.
  Cls2004Ano::atual().setFormatoMoeda(QStringLiteral("#,##0.00"));
  const auto folha = [](frmMapaSS *w) {
    const std::shared_ptr<Report> r = w->CriaRosto();
    EXPECT_TRUE(r);
    ReportDefinition &d = r->definition();
    return std::pair(d.pageHeader.control(QStringLiteral("lblMapa"))->text,
                     d.detail.control(QStringLiteral("txtValor"))->format);
  };
  Cls2004Ano::atual().setMoeda(1);
  frmMapaSS *euros = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(euros, nullptr);
  EXPECT_FALSE(euros->chkEuro->isVisible());
  euros->chkEuro->setChecked(false);
  EXPECT_TRUE(euros->EmEuros());
  QTest::mouseClick(euros->botao[3], Qt::LeftButton);
  ASSERT_TRUE(euros->Preparado());
  EXPECT_EQ(folha(euros), std::pair(QStringLiteral("SUPORTE MAGNÉTICO - EUROS"), QStringLiteral("#,##0.00 EUR")));
  euros->close();
  QApplication::processEvents();

  Cls2004Ano::atual().setMoeda(0);
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->chkEuro->isVisible());
  EXPECT_TRUE(w->chkEuro->isChecked());
  EXPECT_TRUE(w->EmEuros());
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  ASSERT_TRUE(w->Preparado());
  EXPECT_EQ(folha(w).first, QStringLiteral("SUPORTE MAGNÉTICO - EUROS"));
  // The euro box does not ask for a new preparation.
  w->chkEuro->setChecked(false);
  EXPECT_TRUE(w->Preparado());
  EXPECT_FALSE(w->EmEuros());
  EXPECT_EQ(folha(w), std::pair(QStringLiteral("SUPORTE MAGNÉTICO - ESCUDOS"), QStringLiteral("#,##0.00 ESC")));
  // The file takes the box as it is when it is written: in escudos without R0 (Ana's 1000 and -40 escudos, the
  // contribution 960 x 34.75 % = 333.6 escudos as 334 and a "0"), or each amount converted to euro cents.
  QTemporaryDir pasta;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = pasta.filePath(QFileInfo(p.nomeFicheiro).fileName());
    return true;
  });
  const QString gravado = pasta.filePath(QStringLiteral("501234560202601.txt"));
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  QList<QByteArray> l = registos(gravado);
  ASSERT_EQ(l.size(), 6);
  EXPECT_EQ(l.at(0).left(2), QByteArray("R1"));
  EXPECT_EQ(l.at(1).right(12), QByteArray("P0000010000\r"));
  EXPECT_EQ(l.at(2).mid(28, 28), QByteArray("0000000000096000000000033400"));
  ASSERT_EQ(w->Totais().size(), 2);
  EXPECT_EQ(w->Totais().at(0).valorRem.toString(2), QStringLiteral("960.00"));
  w->chkEuro->setChecked(true);
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  l = registos(gravado);
  ASSERT_EQ(l.size(), 7);
  EXPECT_EQ(l.at(0).left(2), QByteArray("R0"));
  EXPECT_EQ(l.at(2).right(12), QByteArray("P0000004990\r")); // 1000 / 200.482
  w->chkEuro->setChecked(false);
  // The escudo year's listings of the bank document and of the check.
  const struct {
    int opcao;
    const char *texto;
  } casos[] = {{1, "Tem de Configurar a Listagem Nº 95101"}, {2, "Tem de Configurar a Listagem Nº 95001"}};
  for (const auto &c : casos) {
    w->OptMapa[c.opcao]->setChecked(true);
    dialogos.acknowledge(QString::fromUtf8(c.texto));
    QTest::mouseClick(w->botao[0], Qt::LeftButton);
    EXPECT_EQ(dialogos.pending(), 0) << c.texto;
  }

  // The insurer's file of the escudo year is in hundredths of escudos, whatever the euro box says: R0 first,
  // Ana's 1000 escudos as 100000, her -40 no record but off her group's total; its name still ends ".EUR".
  exec("INSERT INTO Seguradora (IdSeguradora, CodSeguradora, DescSeguradora, CNSeguradora, APSeguradora) VALUES "
       "(1, 'FID', 'Fidelidade', '12', 'AB-77')");
  exec("UPDATE Funcionario SET IdSeguradora = 1");
  frmMapaSeguro *s = abre<frmMapaSeguro>(3, "Mapa Mensal para as Seg&uradoras");
  ASSERT_NE(s, nullptr);
  for (const bool euros : {true, false}) {
    w->chkEuro->setChecked(euros);
    const QString seguro = pasta.filePath(QStringLiteral("12  AB-77               0126.EUR"));
    QFile::remove(seguro);
    dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
    QTest::mouseClick(s->botao[1], Qt::LeftButton);
    EXPECT_EQ(dialogos.pending(), 0) << euros;
    l = registos(seguro);
    ASSERT_EQ(l.size(), 7) << euros;
    EXPECT_EQ(l.at(0).left(2), QByteArray("R0"));
    EXPECT_EQ(l.at(2).mid(106, 12), QByteArray(" P0001000000")) << euros;
    // Her -40 escudos write no record: they lower her group's total.
    ASSERT_TRUE(l.at(3).startsWith("R3")) << l.at(3).toStdString();
    EXPECT_EQ(l.at(3).mid(28, 14), QByteArray("00000000096000")) << euros;
  }
}

void SegSocialFicheiroFluxo::mostraMensagensSemListagensEOMapaInterno(ScriptedDialogs &dialogos, frmMapaSS *w,
                                                                      QList<Servida> &vistas,
                                                                      QList<Servida> &impressas) {
  // No listing installed: the messages, the map file's error, and the cover sheet printed at once.
  const struct {
    int opcao;
    bool imprime;
    const char *texto;
  } semListagem[] = {{1, false, "Tem de Configurar a Listagem Nº 95110"},
                     {2, false, "Mapa [S95] não existe..."},
                     {1, true, "Mapa/Listagem Nº 95110 não existe no sistema."},
                     {2, true, "Mapa/Listagem Nº 95010 não existe no sistema."}};
  for (const auto &c : semListagem) {
    w->OptMapa[c.opcao]->setChecked(true);
    dialogos.acknowledge(QString::fromUtf8(c.texto));
    QTest::mouseClick(w->botao[c.imprime ? 1 : 0], Qt::LeftButton);
    EXPECT_EQ(dialogos.pending(), 0) << c.texto;
    // A listing to configure is told in a plain box, OK alone, under the program's title.
    if (QString::fromUtf8(c.texto).startsWith(QLatin1String("Tem de Configurar"))) {
      ASSERT_FALSE(dialogos.messages().isEmpty());
      EXPECT_EQ(dialogos.messages().constLast().kind, 0) << c.texto;
      EXPECT_EQ(dialogos.messages().constLast().caption, CV2004RotinasBase::TituloMensagem()) << c.texto;
    }
  }
  EXPECT_TRUE(vistas.isEmpty());
  EXPECT_TRUE(impressas.isEmpty());

  // The map file the program brings stands for the missing check listing, read by the program's own reader:
  // a file that holds no listing fails with its message, a listing file opens.
  Aplicacao::instalaFicheiroListagem();
  ASSERT_TRUE(QDir(programa.path()).mkpath(QStringLiteral("MapasInternos")));
  const QString caminho = QDir(programa.path()).filePath(QStringLiteral("MapasInternos/S95.cfs"));
  {
    QFile mapa(caminho);
    ASSERT_TRUE(mapa.open(QIODevice::WriteOnly));
    mapa.write("nada de uma listagem");
  }
  dialogos.acknowledge(QStringLiteral("Falha a carregar a listagem [S95]..."));
  QTest::mouseClick(w->botao[0], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(vistas.isEmpty());
  ASSERT_TRUE(QFile::remove(caminho));
  GestorListagens::FicheiroListagem ficheiro;
  ficheiro.definicao =
      DefinitionContainer::fromBlock(desenho_exemplo::definicao(95, QStringLiteral("Folha de rosto"),
                                                                QStringLiteral("SELECT CodTaxa FROM ResumoMapaSS"),
                                                                {{}, {}, QStringLiteral("CodTaxa"), {}, {}}))
          .value();
  QString erro;
  ASSERT_TRUE(GestorListagens::GravaFicheiro(caminho, ficheiro, erro)) << erro.toStdString();
  QTest::mouseClick(w->botao[0], Qt::LeftButton);
  ASSERT_EQ(vistas.size(), 1);
  EXPECT_EQ(vistas[0].numero, 95);
  EXPECT_EQ(vistas[0].linhas, 3);
}

void SegSocialFicheiroFluxo::correAsListagensInstaladas(ScriptedDialogs &dialogos, frmMapaSS *w, QList<Servida> &vistas,
                                                        QList<Servida> &impressas) {
  for (int n : {95210, 95110, 96010, 95010})
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, "
                       "TodosListagem, TemListagem, ConfListagem) VALUES (?, 'SS', 0, 1, 1, ?)"),
        {n, desenho_exemplo::definicao(n, QStringLiteral("SS"), QStringLiteral("SELECT CodTaxa FROM ResumoMapaSS"),
                                       {{}, {}, QStringLiteral("CodTaxa"), {}, {}})}))
        << ligacao->lastError().toStdString();
  vistas.clear();
  for (int opcao : {0, 1, 2}) {
    w->OptMapa[opcao]->setChecked(true);
    QTest::mouseClick(w->botao[0], Qt::LeftButton);
    QTest::mouseClick(w->botao[1], Qt::LeftButton);
  }
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(vistas.size(), 3);
  ASSERT_EQ(impressas.size(), 3);
  const int numerosVistos[] = {95210, 95110, 96010}, numerosImpressos[] = {95210, 95110, 95010};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(vistas[i].numero, numerosVistos[i]);
    EXPECT_TRUE(vistas[i].direto);
    EXPECT_EQ(impressas[i].numero, numerosImpressos[i]);
    EXPECT_TRUE(impressas[i].direto);
    // Ana's and Bruno's rows of January, and the file's totals (960 + 800).
    for (const Servida &v : {vistas[i], impressas[i]}) {
      EXPECT_EQ(v.linhas, 3) << v.numero;
      EXPECT_EQ(v.totais, QStringLiteral("1760.00")) << v.numero;
    }
  }
}

void SegSocialFicheiroFluxo::esqueceOsTotaisDoFicheiroQueFalhou(ScriptedDialogs &dialogos, frmMapaSS *w,
                                                                QList<Servida> &vistas) {
  // A file that could not be written leaves no totals: the documents no longer read those of the file before it.
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro =
        QDir(programa.path()).filePath(QStringLiteral("sem-pasta/") + QFileInfo(p.nomeFicheiro).fileName());
    return true;
  });
  dialogos.answerError(false, QStringLiteral("Falha INESPERADA ao criar ficheiro de exportação."));
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(w->Totais().isEmpty());
  vistas.clear();
  w->OptMapa[0]->setChecked(true);
  QTest::mouseClick(w->botao[0], Qt::LeftButton);
  ASSERT_EQ(vistas.size(), 1);
  EXPECT_EQ(vistas[0].linhas, 3);
  EXPECT_EQ(vistas[0].totais, QStringLiteral("0.00"));
}

// The documents through the company's listings, over the window's connection where the prepared period's rows
// and the file's totals are (work tables of that connection only): shown, or printed at once through the
// listings' entry; the built-in cover sheet and the map file "S95" when a listing is missing, and the messages.
TEST_P(SegSocialFicheiroFluxo, TheDocumentsAreTheCompanysListingsReadingThePreparedPeriod) {
  ScriptedDialogs dialogos;
  struct Reposto {
    ~Reposto() {
      frmMain::servicos().abreListagem = nullptr;
      frmMain::servicos().leFicheiroListagem = nullptr;
      cls2023ListaVer::servidores() = {};
    }
  } reposto;
  QList<Servida> vistas, impressas;
  Cls2004Ano::atual().setMoeda(1); // a euro year's listings
  // What a listing finds on the connection it is given.
  const auto le = [](DbConnection *cn, qint64 &linhas, QString &totais) {
    linhas = cn ? cn->scalar(QStringLiteral("SELECT COUNT(*) FROM ResumoMapaSS")).toLongLong() : -1;
    totais = cn ? Money::fromVariant(cn->scalar(QStringLiteral("SELECT SUM(ValorRem) FROM ResumoNetSS"))).toString(2)
                : QString();
  };
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) {
    Servida v{p.numero, p.direto, 0, {}};
    le(p.ligacao, v.linhas, v.totais);
    vistas << v;
  };
  cls2023ListaVer::servidores().impressaoDirecta = [&](PedidoServico &p, QString &) {
    Servida v{p.numero, p.imprimir, 0, {}};
    le(p.ligacao, v.linhas, v.totais);
    impressas << v;
    return true;
  };
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  ASSERT_TRUE(w->Preparado());
  // The work tables are this window's: another connection to the year has none.
  EXPECT_FALSE(ligacao->exec(QStringLiteral("SELECT COUNT(*) FROM ResumoMapaSS")));

  ASSERT_NO_FATAL_FAILURE(mostraMensagensSemListagensEOMapaInterno(dialogos, w, vistas, impressas));

  ASSERT_NO_FATAL_FAILURE(correAsListagensInstaladas(dialogos, w, vistas, impressas));

  ASSERT_NO_FATAL_FAILURE(esqueceOsTotaisDoFicheiroQueFalhou(dialogos, w, vistas));
}

// A new window stands centred in the main window's area at its design size, maximised where the area is not
// larger, its inner frame centred below the toolbar; its period picker is empty until the clerk picks one. A day
// picked from the issue date's calendar keeps the preparation; a key typed in it asks for a new one.
TEST_P(SegSocialFicheiroFluxo, ANewWindowIsCentredWithNoPeriodAndOnlyAKeyInTheIssueDateResetsIt) {
  ScriptedDialogs dialogos;
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social", false);
  ASSERT_NE(w, nullptr);
  auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
  ASSERT_NE(sub, nullptr);
  QTest::qWait(0);
  QApplication::processEvents();
  const QRect area = sub->mdiArea()->viewport()->rect();
  EXPECT_FALSE(sub->isMaximized());
  EXPECT_LE(qAbs(sub->geometry().center().x() - area.center().x()), 1);
  EXPECT_LE(qAbs(sub->geometry().center().y() - area.center().y()), 1);
  auto *quadro = w->findChild<QWidget *>(QStringLiteral("FrForm"));
  ASSERT_NE(quadro, nullptr);
  EXPECT_LE(qAbs(quadro->geometry().center().x() - w->rect().center().x()), 1);

  EXPECT_EQ(w->EcrCombo[0]->currentIndex(), -1);
  dialogos.acknowledgeExactly(QStringLiteral("Tem de seleccionar o período."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(w->Preparado());
  primeiro(w->EcrCombo[0]);
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  ASSERT_TRUE(w->Preparado());
  w->DTPicker1->setDate(w->DTPicker1->date().addDays(3)); // as the calendar sets it
  EXPECT_TRUE(w->Preparado());
  EXPECT_TRUE(w->botao[4]->isEnabled());
  w->DTPicker1->setFocus();
  QTest::keyClick(w->DTPicker1, Qt::Key_Up);
  EXPECT_FALSE(w->Preparado());
  EXPECT_FALSE(w->botao[4]->isEnabled());

  // A main window's area smaller than the window: it opens maximised, its frame in the middle.
  sub->close();
  QApplication::processEvents();
  janela->resize(420, 320);
  QApplication::processEvents();
  frmMapaSS *pequena = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social", false);
  ASSERT_NE(pequena, nullptr);
  QTest::qWait(0);
  QApplication::processEvents();
  EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(pequena->parentWidget())->isMaximized());
}

// Brought to the front again, the window offers the periods with slips as they are then: a choice still offered
// stays, with its preparation; one that went asks for a new preparation.
TEST_P(SegSocialFicheiroFluxo, ThePeriodsAreReadAgainEachTimeTheWindowComesToTheFront) {
  ScriptedDialogs dialogos;
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  ASSERT_TRUE(w->Preparado());
  auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
  ASSERT_NE(sub, nullptr);
  const auto aFrente = [&] {
    ASSERT_NE(abre<frmMapaSeguro>(3, "Mapa Mensal para as Seg&uradoras"), nullptr);
    sub->mdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
  };
  exec("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, EstadoRecibo, TabelaSS, VencBase) VALUES "
       "(9, 9, 1, 2, 1, 1, 1000)");
  aFrente();
  ASSERT_EQ(w->EcrCombo[0]->count(), 2);
  EXPECT_EQ(w->EcrCombo[0]->itemText(1), QStringLiteral("2 - FEVEREIRO"));
  EXPECT_EQ(w->EcrCombo[0]->currentText(), QStringLiteral("1 - JANEIRO"));
  EXPECT_TRUE(w->Preparado());
  // The insurers' window the same, with a policy added meanwhile.
  auto *s = janela->findChild<frmMapaSeguro *>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->EcrCombo[0]->count(), 2);
  EXPECT_EQ(s->EcrCombo[1]->count(), 0);
  exec("INSERT INTO Seguradora (IdSeguradora, CodSeguradora, DescSeguradora, CNSeguradora, APSeguradora) VALUES "
       "(1, 'FID', 'Fidelidade', '12', 'AB-77')");
  auto *subSeguro = qobject_cast<QMdiSubWindow *>(s->parentWidget());
  ASSERT_NE(subSeguro, nullptr);
  sub->mdiArea()->setActiveSubWindow(subSeguro);
  QApplication::processEvents();
  EXPECT_EQ(s->EcrCombo[1]->count(), 1);

  exec("DELETE FROM Recibos WHERE NumPeriodo = 1");
  sub->mdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
  ASSERT_EQ(w->EcrCombo[0]->count(), 1);
  EXPECT_EQ(w->EcrCombo[0]->currentIndex(), -1) << "none in place of the period that went";
  EXPECT_FALSE(w->Preparado());
  EXPECT_TRUE(w->botao[3]->isEnabled());
}

// The establishment is chosen only while its box is ticked, and by the clerk: ticked with none picked, the
// preparation asks for one (cleared, the picker is emptied and the window asks for a new preparation); entering a
// code box selects its text.
TEST_P(SegSocialFicheiroFluxo, TheEstablishmentIsAChoiceOnlyWhileItsBoxIsTicked) {
  ScriptedDialogs dialogos;
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->EcrCombo[1]->isEnabled());
  EXPECT_EQ(w->EcrCombo[1]->currentIndex(), -1);
  QTest::mouseClick(w->ChkEstab, Qt::LeftButton);
  EXPECT_TRUE(w->EcrCombo[1]->isEnabled());
  EXPECT_EQ(w->EcrCombo[1]->currentIndex(), -1);
  dialogos.acknowledgeExactly(QStringLiteral("Tem de seleccionar o estabelecimento."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(w->Preparado());
  EXPECT_FALSE(QFile::exists(QDir(programa.path()).filePath(QStringLiteral("LAST-SS-FILE.txt"))));
  EXPECT_EQ(QApplication::focusWidget(), w->EcrCombo[1]);
  QTest::keyClick(w->EcrCombo[1], Qt::Key_Down);
  EXPECT_EQ(w->EcrCombo[1]->currentText(), QStringLiteral("SEDE - Sede"));
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  ASSERT_TRUE(w->Preparado());
  EXPECT_EQ(registos(QDir(programa.path()).filePath(QStringLiteral("LAST-SS-FILE.txt"))).size(), 7);
  QTest::mouseClick(w->ChkEstab, Qt::LeftButton);
  EXPECT_FALSE(w->Preparado());
  EXPECT_FALSE(w->EcrCombo[1]->isEnabled());
  EXPECT_EQ(w->EcrCombo[1]->currentIndex(), -1);
  w->ContaSup->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(w->ContaSup->selectedText(), QStringLiteral("zzzzzzzzzz"));
}

// A file the preparation cannot write is told to the clerk there, not first at "GRAVAR FICHEIRO": an amount of a
// pay code of no class names its employee; a class the file does not take comes under the company's caption. The
// copy of the earlier preparation goes with the refusal, so that PREVIEW never shows the file of another period
// or company; the pointer and the progress bars are back as they were.
TEST_P(SegSocialFicheiroFluxo, ARefusalAtThePreparationIsToldAndLeavesNoEarlierCopy) {
  ScriptedDialogs dialogos;
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->BarraCria->isVisible());
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  ASSERT_TRUE(w->Preparado());
  const QString ultimo = QDir(programa.path()).filePath(QStringLiteral("LAST-SS-FILE.txt"));
  ASSERT_TRUE(QFile::exists(ultimo));
  const auto emRepouso = [w] {
    EXPECT_FALSE(w->BarraCria->isVisible());
    EXPECT_FALSE(w->BarraExport->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  };
  emRepouso();
  // A new preparation: the box ticked and cleared again.
  const auto repoe = [w] {
    QTest::mouseClick(w->ChkEstab, Qt::LeftButton);
    QTest::mouseClick(w->ChkEstab, Qt::LeftButton);
    ASSERT_FALSE(w->Preparado());
  };

  // Bruno's prize, of a pay code of no class.
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('PR', 'Prémio')");
  exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, SujSS, ValSujSS, DiasRem) VALUES "
       "(2, 'PR', 'PR', 1, 150, 0)");
  repoe();
  // The file is written without it, and the notice names it.
  const QString semClasse = QStringLiteral("O ficheiro foi gravado, mas fica por declarar:\nFuncionário 2 Bruno "
                                           "Patrício: a remuneração PR não tem classificação da Segurança Social "
                                           "(150,00 sujeitos a Segurança Social ficam por declarar).");
  dialogos.acknowledgeExactly(semClasse);
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().kind, 1);
  EXPECT_TRUE(w->Preparado());
  EXPECT_TRUE(QFile::exists(ultimo));
  EXPECT_FALSE(w->Totais().isEmpty());
  emRepouso();
  // "GRAVAR FICHEIRO" writes it the same way, with the same notice.
  QTemporaryDir pasta;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = pasta.filePath(QFileInfo(p.nomeFicheiro).fileName());
    return true;
  });
  dialogos.acknowledgeExactly(semClasse).answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("501234560202601.txt"))));

  // Given a class the file does not take (12, "B"), the prize is refused under the company's caption.
  exec("INSERT INTO LinhasMapaSS (IdTipoLinhaSS, NumLinhaSS, TipoLinhaSS) VALUES (3, 'B', 12)");
  exec("UPDATE CodRemuneracoes SET IdTipoLinhaSS = 3 WHERE CodRem = 'PR'");
  repoe();
  dialogos.acknowledgeExactly(FicheiroSS::textoClasseInvalida(QStringLiteral("Bruno Patrício"), QStringLiteral("B")),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(QFile::exists(ultimo));
  emRepouso();
  // The window is prepared all the same; "GRAVAR FICHEIRO" then proposes the program folder with no name.
  EXPECT_TRUE(w->Preparado());
  QString proposto;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    proposto = p.nomeFicheiro;
    return false;
  });
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  EXPECT_EQ(proposto, QDir(programa.path()).path() + QLatin1Char('/'));

  // Mended, the file is written again.
  exec("UPDATE LinhasMapaSS SET TipoLinhaSS = 1 WHERE IdTipoLinhaSS = 3");
  repoe();
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(registos(ultimo).size(), 8);
  EXPECT_EQ(w->Totais().size(), 2);
}

// The writer's bar is shown while "GRAVAR FICHEIRO" writes and moves a row at a time, hidden when done; a file
// refused on a worker's class keeps the totals of the groups closed before him.
TEST_P(SegSocialFicheiroFluxo, TheWritersBarMovesRowByRowAndARefusalKeepsTheClosedGroups) {
  ScriptedDialogs dialogos;
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  ASSERT_TRUE(w->Preparado());
  QTemporaryDir pasta;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = pasta.filePath(QFileInfo(p.nomeFicheiro).fileName());
    return true;
  });
  QList<int> valores;
  bool semprePatente = true;
  const auto ligacaoBarra = QObject::connect(w->BarraExport, &QProgressBar::valueChanged, w, [&](int v) {
    valores << v;
    semprePatente = semprePatente && w->BarraExport->isVisible();
  });
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  QObject::disconnect(ligacaoBarra);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(w->BarraExport->maximum(), 3); // the prepared period's three rows
  EXPECT_EQ(valores, (QList<int>{0, 1, 2, 3}));
  EXPECT_TRUE(semprePatente);
  EXPECT_FALSE(w->BarraExport->isVisible());
  ASSERT_EQ(w->Totais().size(), 2);

  // Bruno's prize of a class the file does not take: Ana's group, closed before his, keeps its totals.
  exec("INSERT INTO LinhasMapaSS (IdTipoLinhaSS, NumLinhaSS, TipoLinhaSS) VALUES (3, 'B', 12)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTipoLinhaSS) VALUES ('PR', 'Prémio', 3)");
  exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, SujSS, ValSujSS, DiasRem) VALUES "
       "(2, 'PR', 'PR', 1, 150, 0)");
  QTest::mouseClick(w->ChkEstab, Qt::LeftButton);
  QTest::mouseClick(w->ChkEstab, Qt::LeftButton);
  dialogos.acknowledgeExactly(FicheiroSS::textoClasseInvalida(QStringLiteral("Bruno Patrício"), QStringLiteral("B")),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(w->Totais().size(), 1);
  EXPECT_EQ(w->Totais().at(0).codSS, QStringLiteral("000"));
  EXPECT_EQ(w->Totais().at(0).valorRem.toString(2), QStringLiteral("960.00"));
}

// A slip still open takes part in the preparation as it stands: no question or notice, its employee in the file.
TEST_P(SegSocialFicheiroFluxo, APeriodWithAnOpenSlipIsPreparedWithIt) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, NumBenefPessoa, DtNascPessoa, IdEstabelecimento, "
       "DiasMensaisFunc) VALUES (3, '3', 'Carla Simões', '11000000015', '1980-05-17', 1, 30)");
  exec("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, EstadoRecibo, TabelaSS, VencBase) VALUES "
       "(3, 3, 3, 1, 0, 1, 900)");
  exec("INSERT INTO ResumoRecibo (IdRecibo, TxSSPessoa, TxSSEmpresa) VALUES (3, 11, 23.75)");
  exec("INSERT INTO HorasRecibo (IdRecibo, IdPessoa, DiasDescontar, AssidDia) VALUES (3, 3, 0, 1)");
  exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, SujSS, ValSujSS, DiasRem) VALUES "
       "(3, 'VB', 'VB', 1, 900, 30)");
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  EXPECT_TRUE(dialogos.messages().isEmpty()) << dialogos.messages().first().text.toStdString();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(w->Preparado());
  QFile ficheiro(QDir(programa.path()).filePath(QStringLiteral("LAST-SS-FILE.txt")));
  ASSERT_TRUE(ficheiro.open(QIODevice::ReadOnly));
  EXPECT_TRUE(ficheiro.readAll().contains("11000000015")); // Carla's NISS: her open slip is declared
}

QV_INSTANTIATE_DB_TEST(SegSocialFicheiroFluxo);

} // namespace
