// The chart manager's import window on both engines, over a folder of exchange files; the
// window asks no right of its own (the manager's menu entry holds it).
#include "GestorGraficos.h"
#include "platform/sys/Relogio.h"

#include <QDateEdit>

#include <gtest/gtest.h>

using namespace gestorgraficos;

namespace gestorgraficos {

// Charts 301 to 304 exported (302 to 304 then deleted), Sem's look removed, Zero numbered 0, Outra
// placed on a screen this program does not have, and a damaged file.
void GestorGraficos::preparaFicheirosDeTroca(const QTemporaryDir &dir) {
  {
    QString e;
    for (int n : {301, 302, 303, 304}) {
      RegistoGraficos::Linha g;
      g.def.setNumero(n);
      g.def.setTitulo(s("Gráfico %1").arg(n));
      g.def.setNomeMenu(s("Menu %1").arg(n));
      g.def.setObservacoes(s("Notas %1").arg(n));
      g.def.setcmdSQL(s("SELECT Seccao, SUM(Bruto) FROM RecibosGraf GROUP BY Seccao"));
      g.formGraf = 1;
      g.utilizadores = {s("ANA")};
      ASSERT_TRUE(RegistoGraficos::Grava(*conn, g, true, s("SUP"), QDate(2031, 1, 5), e)) << e.toStdString();
    }
    ASSERT_TRUE(RegistoGraficos::Exporta(*conn, 301, dir.filePath(s("G301.GRF")), e)) << e.toStdString();
    ASSERT_TRUE(RegistoGraficos::Exporta(*conn, 302, dir.filePath(s("g302.grf")), e)) << e.toStdString();
    ASSERT_TRUE(RegistoGraficos::Exporta(*conn, 303, dir.filePath(s("Sem.GRF")), e)) << e.toStdString();
    ASSERT_TRUE(RegistoGraficos::Exporta(*conn, 304, dir.filePath(s("Zero.GRF")), e)) << e.toStdString();
    for (int n : {302, 303, 304})
      ASSERT_TRUE(RegistoGraficos::Elimina(*conn, n, e));
  }
  ASSERT_TRUE(QFile::exists(dir.filePath(s("g302.G0F")))) << "the look beside a lower-case name";
  ASSERT_TRUE(QFile::remove(dir.filePath(s("Sem.G0F"))));
  {
    QFile f(dir.filePath(s("Zero.GRF")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray b = f.readAll();
    ASSERT_TRUE(b.contains("304"));
    b.replace("\\\"numero\\\": 304", "\\\"numero\\\": 0").replace("\\\"numero\\\":304", "\\\"numero\\\":0");
    f.seek(0);
    f.resize(0);
    f.write(b);
  }
  {
    // A chart placed on a screen this program does not have.
    QFile f(dir.filePath(s("G301.GRF"))), outra(dir.filePath(s("Outra.GRF")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(outra.open(QIODevice::WriteOnly));
    const QByteArray b = f.readAll();
    ASSERT_TRUE(b.contains("\"formGraf\": 1"));
    outra.write(QByteArray(b).replace("\"formGraf\": 1", "\"formGraf\": 99"));
    ASSERT_TRUE(QFile::copy(dir.filePath(s("G301.G0F")), dir.filePath(s("Outra.G0F"))));
  }
  {
    QFile f(dir.filePath(s("Dano.GRF")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"formato\": \"QVGRF\", \"versao\": 1, \"defin");
  }
}

// The import window as it shows: its title, help and first choices, then each run of the clerk.
void GestorGraficos::trabalhaJanelaDeImportacao(const QTemporaryDir &dir,
                                                std::deque<QMessageBox::StandardButton> &respostas,
                                                const QStringList &titulosConfirmados, bool &visto) {
  frm08GrafImport *j = nullptr;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (auto *i = qobject_cast<frm08GrafImport *>(w); i && i->isVisible())
      j = i;
  if (!j) {
    ADD_FAILURE() << "no import window";
    return;
  }
  visto = true;
  const auto fecha = qScopeGuard([j] { j->reject(); }); // never left open on a failed check
  EXPECT_EQ(j->windowTitle(), s("Importar Ficheiros c/ Configuração de Gráficos"));
  EXPECT_TRUE(QTest::qWaitFor([] { return DialogService::currentHelpFile() == s("geral.chm"); }))
      << "the general help, the window active: " << DialogService::currentHelpFile().toStdString();
  auto *lista = j->findChild<QListWidget *>(s("EcrFile"));
  auto *titulo = j->findChild<QLabel *>(s("lblTitulo"));
  auto *status = j->findChild<QLabel *>(s("lblStatus"));
  auto *ok = j->findChild<QPushButton *>(s("OKButton"));
  EXPECT_TRUE(j->findChild<QRadioButton *>(s("optImp_1"))->isChecked()) << "only the new ones at first";
  EXPECT_TRUE(j->findChild<QCheckBox *>(s("chkConf"))->isChecked());

  ASSERT_NO_FATAL_FAILURE(confirmaPastaSemGraficos(j, ok));
  ASSERT_NO_FATAL_FAILURE(confirmaCliquesNaLista(j, dir, lista, titulo, status));
  importaSemSelecao(lista, ok);
  importaOsSeisNovos(j, lista, ok, respostas, titulosConfirmados);
  substituiComDanificadoPrimeiro(j, lista, ok, titulo);
  cancelaNaConfirmacao(lista, ok, respostas);
  falhaUmaGravacao(j, lista, ok);
  substituiSemPergunta(j, lista, ok);
}

void GestorGraficos::confirmaPastaSemGraficos(frm08GrafImport *j, QPushButton *ok) {
  // A folder without any chart file.
  QTemporaryDir vazia;
  j->MudaPasta(vazia.path());
  dialogos.acknowledgeExactly(s("Não seleccionou nenhum gráfico."), j->windowTitle(), 1);
  ok->click();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The exchange folder: each click shows what the file holds.
void GestorGraficos::confirmaCliquesNaLista(frm08GrafImport *j, const QTemporaryDir &dir, QListWidget *lista,
                                            QLabel *titulo, QLabel *status) {
  j->MudaPasta(dir.path());
  ASSERT_EQ(lista->count(), 6);
  EXPECT_EQ(lista->item(0)->text(), s("Dano.GRF"));
  EXPECT_EQ(lista->item(2)->text(), s("g302.grf"));
  auto clica = [&](int linha) {
    lista->setCurrentRow(linha, QItemSelectionModel::ClearAndSelect);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(linha)).center());
  };
  clica(1);
  EXPECT_EQ(titulo->text(), s("Gráfico 301"));
  EXPECT_EQ(status->text(), s("JÁ EXISTE UM GRÁFICO COM ESTE NÚMERO"));
  EXPECT_EQ(j->findChild<QLineEdit *>(s("text1_3"))->text(), s("Menu 301"));
  clica(2);
  EXPECT_EQ(status->text(), s("Gráfico é válido pode importar."));
  clica(0);
  EXPECT_EQ(titulo->text(), s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO"));
  EXPECT_EQ(status->text(), s("#N/D#"));
  clica(5);
  EXPECT_EQ(titulo->text(), s("GRÁFICO INVÁLIDO"));
  EXPECT_EQ(j->findChild<QDateEdit *>(s("EcrData"))->date(), QDate(2031, 3, 3))
      << "the blank look: the program's today";
  clica(3);
  EXPECT_EQ(titulo->text(), s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO")) << "a screen it does not have";
  EXPECT_EQ(dialogos.shown().size(), 1) << "a click never asks";
  // The keys move as clicks do: the file reached is shown...
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Up);
  EXPECT_EQ(lista->currentRow(), 2);
  EXPECT_EQ(status->text(), s("Gráfico é válido pode importar."));
  // ...and the folder reached gives the file list its files.
  ASSERT_TRUE(QDir(dir.path()).mkdir(s("zz")));
  ASSERT_TRUE(QFile::copy(dir.filePath(s("G301.GRF")), dir.filePath(s("zz/Copia.GRF"))));
  j->MudaPasta(dir.path());
  auto *pastas = j->findChild<QListWidget *>(s("EcrDir"));
  ASSERT_NE(pastas, nullptr);
  pastas->setFocus();
  pastas->setCurrentRow(0);
  QTest::keyClick(pastas, Qt::Key_Down);
  ASSERT_EQ(pastas->currentItem()->text(), s("zz"));
  ASSERT_EQ(lista->count(), 1);
  EXPECT_EQ(lista->item(0)->text(), s("Copia.GRF"));
  j->MudaPasta(dir.path());
  ASSERT_EQ(lista->count(), 6);
  EXPECT_EQ(dialogos.shown().size(), 1) << "a key never asks";
}

void GestorGraficos::importaSemSelecao(QListWidget *lista, QPushButton *ok) {
  // Listed but none selected: the run goes through with empty counts.
  lista->clearSelection();
  dialogos.acknowledgeExactly(s("RESUMO DE IMPORTAÇÃO\r   Gráficos Selecionados........:\r"
                                "   Gráficos Importados..........:"),
                              s("RESUMO FINAL DE IMPORTAÇÃO"), 1);
  ok->click();
  EXPECT_EQ(dialogos.pending(), 0);
}

void GestorGraficos::importaOsSeisNovos(frm08GrafImport *j, QListWidget *lista, QPushButton *ok,
                                        std::deque<QMessageBox::StandardButton> &respostas,
                                        const QStringList &titulosConfirmados) {
  // All six, only the new ones: the damaged file asks (go on), 301 exists
  // (passed over), 302 is confirmed, Outra's screen is not here (go on), Sem
  // has no look (an empty stop box, the verdict in the title line), Zero is
  // no chart (go on).
  lista->selectAll();
  respostas = {QMessageBox::Yes};
  const QString continua = s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO. Continua");
  dialogos.answer(true, continua)
      .answer(true, continua)
      .acknowledgeExactly(QString(), frm08GrafImport::Legenda(), 4)
      .answer(true, s("FICHEIRO NÃO IDENTIFICADO. Continua"))
      .acknowledgeExactly(s("RESUMO DE IMPORTAÇÃO\r   Gráficos Selecionados........:6\r"
                            "   Gráficos Inválidos.........:1\r   Importações Já Efectuadas.....:1\r"
                            "   Gráficos Importados..........:1"),
                          s("RESUMO FINAL DE IMPORTAÇÃO"), 1);
  ok->click();
  EXPECT_EQ(dialogos.pending(), 0);
  // The questions to go on are the bare verdicts, Yes or No under the information sign.
  for (const ScriptedDialogs::Shown &m : dialogos.messages())
    if (m.text.endsWith(s(". Continua"))) {
      EXPECT_TRUE(m.text == continua || m.text == s("FICHEIRO NÃO IDENTIFICADO. Continua")) << m.text.toStdString();
      EXPECT_EQ(m.kind, 7) << m.text.toStdString();
      EXPECT_EQ(m.caption, frm08GrafImport::Legenda());
    }
  EXPECT_TRUE(respostas.empty());
  EXPECT_EQ(titulosConfirmados, QStringList{s("Gráfico 302")});
  EXPECT_TRUE(conn->scalar(s("SELECT ObsGraf FROM Graficos WHERE NumGraf = 302")).isNull())
      << "the notes are left at the table's default";
  EXPECT_TRUE(ok->isEnabled());
  EXPECT_TRUE(j->findChild<QProgressBar *>(s("Barra"))->isHidden());
}

void GestorGraficos::substituiComDanificadoPrimeiro(frm08GrafImport *j, QListWidget *lista, QPushButton *ok,
                                                    QLabel *titulo) {
  // The selected ones replace what exists: a damaged file first, answered
  // No, ends the run before anything is written.
  j->findChild<QRadioButton *>(s("optImp_0"))->click();
  lista->clearSelection();
  lista->item(0)->setSelected(true);
  lista->item(1)->setSelected(true);
  dialogos.answer(false, s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO. Continua"))
      .acknowledgeExactly(s("RESUMO DE IMPORTAÇÃO\r   Gráficos Selecionados........:1\r"
                            "   Gráficos Importados..........:"),
                          s("RESUMO FINAL DE IMPORTAÇÃO"), 1);
  ok->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(titulo->text(), s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO"));
}

void GestorGraficos::cancelaNaConfirmacao(QListWidget *lista, QPushButton *ok,
                                          std::deque<QMessageBox::StandardButton> &respostas) {
  // No counts a chart cancelled; Cancel ends the run at once.
  lista->clearSelection();
  for (int i : {1, 2, 4})
    lista->item(i)->setSelected(true);
  respostas = {QMessageBox::No, QMessageBox::Cancel};
  dialogos.acknowledgeExactly(s("RESUMO DE IMPORTAÇÃO\r   Gráficos Selecionados........:2\r"
                                "   Gráficos cancelados........:1\r   Gráficos Importados..........:"),
                              s("RESUMO FINAL DE IMPORTAÇÃO"), 1);
  ok->click();
  EXPECT_EQ(dialogos.pending(), 0);
}

void GestorGraficos::falhaUmaGravacao(frm08GrafImport *j, QListWidget *lista, QPushButton *ok) {
  // Each chart is written on its own: 301 is replaced, the write of 302
  // fails and asks to go on, and 302 stays as it was stored.
  if (engine() == DbEngine::PostgreSQL) {
    ASSERT_TRUE(conn->exec(s("CREATE OR REPLACE FUNCTION recusa_302() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                             "NEW.NumGraf = 302 THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$")));
    ASSERT_TRUE(conn->exec(
        s("CREATE TRIGGER recusa_302 BEFORE INSERT ON Graficos FOR EACH ROW EXECUTE FUNCTION recusa_302()")));
  } else {
    ASSERT_TRUE(conn->exec(s("CREATE TRIGGER recusa_302 BEFORE INSERT ON Graficos WHEN NEW.NumGraf = 302 "
                             "BEGIN SELECT RAISE(ABORT, 'recusado'); END")));
  }
  ASSERT_TRUE(conn->exec(s("UPDATE Graficos SET Registo = '2031-01-01' WHERE NumGraf IN (301, 302)")));
  j->findChild<QCheckBox *>(s("chkConf"))->setChecked(false);
  lista->clearSelection();
  lista->item(1)->setSelected(true);
  lista->item(2)->setSelected(true);
  dialogos.answer(true, s("FICHEIRO NÃO LEGÍVEL/OU DE OUTRA APLICAÇÃO. Continua"))
      .acknowledgeExactly(s("RESUMO DE IMPORTAÇÃO\r   Gráficos Selecionados........:2\r"
                            "   Gráficos Importados..........:1"),
                          s("RESUMO FINAL DE IMPORTAÇÃO"), 1);
  ok->click();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_TRUE(conn->exec(
      s(engine() == DbEngine::PostgreSQL ? "DROP TRIGGER recusa_302 ON Graficos" : "DROP TRIGGER recusa_302")));
  EXPECT_NE(conn->scalar(s("SELECT Registo FROM Graficos WHERE NumGraf = 301")).toString().left(10), s("2031-01-01"))
      << "301 was written before the failure";
  EXPECT_EQ(conn->scalar(s("SELECT Registo FROM Graficos WHERE NumGraf = 302")).toString().left(10), s("2031-01-01"))
      << "the failed write lost nothing";
  j->findChild<QCheckBox *>(s("chkConf"))->setChecked(true);
}

void GestorGraficos::substituiSemPergunta(frm08GrafImport *j, QListWidget *lista, QPushButton *ok) {
  // Without the question, 301 is replaced and keeps its grants.
  j->findChild<QCheckBox *>(s("chkConf"))->setChecked(false);
  lista->clearSelection();
  lista->item(1)->setSelected(true);
  dialogos.acknowledge(s("Gráficos Importados..........:1"));
  ok->click();
  EXPECT_EQ(dialogos.pending(), 0);
  j->findChild<QPushButton *>(s("CancelButton"))->click();
}

} // namespace gestorgraficos

namespace {

// "Importar Gráfico" opens the import window over a folder of exchange files:
// a click shows what a file holds; each run judges the selected files in turn
// (a damaged one or one without its look asks or tells, one whose number
// exists is passed over unless the selected ones are imported, each chart is
// confirmed) and ends with the summary of its counts.
TEST_P(GestorGraficos, TheImportWindowJudgesEachSelectedFileAndSumsUpTheRun) {
  QTemporaryDir dir;
  ASSERT_NO_FATAL_FAILURE(preparaFicheirosDeTroca(dir));
  const RelogioFixo relogio(QDateTime(QDate(2031, 3, 3), QTime(10, 0)));
  sessao.relogio = &relogio;
  const auto repoe = qScopeGuard([this] { sessao.relogio = &Relogio::sistema(); });

  abreGestor();
  std::deque<QMessageBox::StandardButton> respostas;
  QStringList titulosConfirmados;
  const frm08GrafImport::Confirmacao confirmaAntes = frm08GrafImport::Confirma();
  frm08GrafImport::Confirma() = [&](QWidget *, const QString &titulo) {
    titulosConfirmados << titulo;
    EXPECT_FALSE(respostas.empty());
    if (respostas.empty())
      return QMessageBox::Cancel;
    const QMessageBox::StandardButton b = respostas.front();
    respostas.pop_front();
    return b;
  };
  bool visto = false;
  gestor->Grelha()->fetchAll();
  const int listados = gestor->Grelha()->rowCount();
  QTimer::singleShot(0, [&] { trabalhaJanelaDeImportacao(dir, respostas, titulosConfirmados, visto); });
  itemBarra("FICHA", "NEWMAPA");
  frm08GrafImport::Confirma() = confirmaAntes;
  ASSERT_TRUE(visto);
  // The list stays as it was until the clerk refreshes it.
  gestor->Grelha()->fetchAll();
  EXPECT_EQ(gestor->Grelha()->rowCount(), listados);
  gestor->Accao(s("REFRESCAR"));
  gestor->Grelha()->fetchAll();
  EXPECT_EQ(gestor->Grelha()->rowCount(), 2);

  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos")).toInt(), 2) << "301 and 302 only";
  EXPECT_EQ(conn->scalar(s("SELECT DescMenuGraf FROM Graficos WHERE NumGraf = 302")).toString(), s("Menu 302 "))
      << "the menu text followed by one blank";
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Graficos WHERE NumGraf = 301")).toInt(), 1);
  EXPECT_EQ(conn->scalar(s("SELECT Registo FROM Graficos WHERE NumGraf = 301")).toString().left(10), s("2031-03-03"))
      << "written again by the last run, stamped with the day, not the working date";
  EXPECT_EQ(conn->scalar(s("SELECT ControloData FROM Graficos WHERE NumGraf = 302")).toString().left(10),
            s("2031-03-03"));
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 301 AND CodUser = 'ANA'")).toInt(), 1)
      << "the grants stay";
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM UserGraf WHERE NumGraf = 302")).toInt(), 0)
      << "a chart new to the year is granted to nobody by its import";
}

// Whoever reached the manager opens the import window.
TEST_P(GestorGraficos, TheImportWindowAsksNoRightOfItsOwn) {
  comoUtilizador(s("ANA"), false);
  abreGestor();
  bool abriu = false;
  QTimer::singleShot(0, [this, &abriu] {
    for (QWidget *j : QApplication::topLevelWidgets())
      if (auto *i = qobject_cast<frm08GrafImport *>(j)) {
        abriu = true;
        // A chart arrives while the window is open.
        guarda({310});
        i->reject();
      }
  });
  EXPECT_TRUE(frm08GrafGestor::ImportarGraficos(*gestor));
  EXPECT_TRUE(abriu);
  EXPECT_EQ(dialogos.pending(), 0);
  // The list is as it was until the clerk reads it again.
  EXPECT_EQ(gestor->Grelha()->rowCount(), 0);
  gestor->CarregaLista(false);
  EXPECT_EQ(gestor->Grelha()->rowCount(), 1);
}

} // namespace
