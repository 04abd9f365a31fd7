// The income types on both engines: the row A82 of the years it applies to,
// the register's store (the tables right, the user and date stamps, the
// in-use check of a delete) and the window driven as a user would.
#include "payroll/TiposRendimento.h"
#include "JanelaTabelaFixture.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindowTools.h"
#include "forms/TabelaReferencia.h"
#include "payroll/MensagemPersonalizada.h"
#include "payroll/frmTabRendimento.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/widgets/ButtonBar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include <QDate>
#include <QSqlQuery>

namespace {

class TiposRendimentoTest : public JanelaTabelaTest {
protected:
  int contagem(const QString &sql, const QVariantList &p = {}) { return conn->scalar(sql, p).toInt(); }
  int linhasA82() { return contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'A82'")); }
  RegistoDados novo(const QString &codigo, const QString &nome) {
    RegistoDados r;
    r.codigo = codigo;
    r.colunas = {QStringLiteral("DescRend"), QStringLiteral("ObsRend")};
    r.valores = {nome, QStringLiteral("Notas de ") + nome};
    return r;
  }
};

TEST_P(TiposRendimentoTest, A82IsAddedInAnyYearAndNeverTwice) {
  const RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  QString erro;
  ASSERT_TRUE(TiposRendimento::CriaTipoRendimentoA82(*conn, erro, relogio)) << erro.toStdString();
  ASSERT_EQ(linhasA82(), 1) << "whatever the working year";
  ASSERT_TRUE(TiposRendimento::CriaTipoRendimentoA82(*conn, erro, relogio)) << erro.toStdString();
  ASSERT_EQ(linhasA82(), 1);
  QSqlQuery q = conn->query(QStringLiteral("SELECT DescRend, ObsRend, ControloUser, VerRend, Registo FROM "
                                           "TipoRendimento WHERE CodRend = 'A82'"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), TiposRendimento::DesignacaoA82());
  EXPECT_EQ(q.value(0).toString().size(), 50);
  EXPECT_EQ(q.value(1).toString().size(), 362);
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("SYS"));
  EXPECT_TRUE(q.value(3).toString().isEmpty());
  EXPECT_EQ(q.value(4).toDate(), QDate(2031, 2, 28)) << "the day of the clock it was given";
  // A row A82 of other texts stays as it is.
  exec(QStringLiteral("UPDATE TipoRendimento SET DescRend = 'Outra' WHERE CodRend = 'A82'"));
  ASSERT_TRUE(TiposRendimento::CriaTipoRendimentoA82(*conn, erro, relogio));
  EXPECT_EQ(linhasA82(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescRend FROM TipoRendimento WHERE CodRend = 'A82'")).toString(),
            QStringLiteral("Outra"));
}

// With the program's own clock, the income types the program adds (A82, the
// 2014 ones) carry the database server's day, not the workstation's: on
// PostgreSQL the session is put in a time zone whose day is not the
// workstation's; SQLite's server is the workstation itself.
TEST_P(TiposRendimentoTest, A82IsStampedWithTheServersDay) {
  const bool pg = engine() == DbEngine::PostgreSQL;
  const QString doPosto = QDate::currentDate().toString(Qt::ISODate);
  const QString sql = pg ? QStringLiteral("SELECT TO_CHAR(CURRENT_DATE, 'YYYY-MM-DD')")
                         : QStringLiteral("SELECT date('now', 'localtime')");
  if (pg)
    for (const char *zona :
         {"SET TIME ZONE INTERVAL '+14:00' HOUR TO MINUTE", "SET TIME ZONE INTERVAL '-12:00' HOUR TO MINUTE"}) {
      exec(QString::fromLatin1(zona));
      if (conn->scalar(sql).toString() != doPosto)
        break;
    }
  const QString dia = conn->scalar(sql).toString();
  ASSERT_EQ(dia.size(), 10);
  if (pg) {
    ASSERT_NE(dia, doPosto) << "the server's day is not the workstation's";
  }
  QString erro;
  ASSERT_TRUE(TiposRendimento::CriaTipoRendimentoA82(*conn, erro, Relogio::sistema())) << erro.toStdString();
  {
    // In the caller's transaction the connection is not opened anew: the session keeps its time zone.
    DbTransaction t(*conn);
    ASSERT_TRUE(TiposRendimento::Portaria15A2014(*conn, 2014, QStringLiteral("ANA"), erro, Relogio::sistema()))
        << erro.toStdString();
    ASSERT_TRUE(t.commit());
  }
  for (const char *codigo : {"A82", "A3", "A4", "A5"}) {
    QSqlQuery q = conn->query(QStringLiteral("SELECT Registo, ControloData FROM TipoRendimento WHERE CodRend = ?"),
                              {QString::fromLatin1(codigo)});
    ASSERT_TRUE(q.next()) << codigo;
    EXPECT_EQ(q.value(0).toDate().toString(Qt::ISODate), dia) << codigo;
    EXPECT_EQ(q.value(1).toDate().toString(Qt::ISODate), dia) << codigo;
  }
}

TEST_P(TiposRendimentoTest, Portaria15A2014AddsTheAllowancesTypesInItsYearOnly) {
  // A3 there already, pointed at by no code; the holiday allowance's code
  // declared under A by the clerk; the Christmas allowance's flag as the
  // older databases stored a set flag (-1).
  exec(QStringLiteral("INSERT INTO TipoRendimento (CodRend, DescRend) VALUES ('A', 'Trabalho dependente')"));
  exec(QStringLiteral("INSERT INTO TipoRendimento (CodRend, DescRend) VALUES ('A3', 'Férias já existente')"));
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, SF, IdTR1Rem) VALUES ('SF', 'Sub. Férias', 1, "
                      "(SELECT IdRend FROM TipoRendimento WHERE CodRend = 'A'))"));
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, SN) VALUES ('SN', 'Sub. Natal', -1)"));
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('V', 'Vencimento')"));
  const auto apontado = [this](const char *codRem) {
    return conn
        ->scalar(QStringLiteral("SELECT COALESCE(T.CodRend, '-') FROM CodRemuneracoes C LEFT JOIN TipoRendimento T "
                                "ON T.IdRend = C.IdTR1Rem WHERE C.CodRem = ?"),
                 {QString::fromLatin1(codRem)})
        .toString();
  };
  const RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  QString erro;
  for (int ano : {2013, 2015, 2025}) {
    ASSERT_TRUE(TiposRendimento::Portaria15A2014(*conn, ano, QStringLiteral("ANA"), erro, relogio))
        << erro.toStdString();
    EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")), 2) << ano;
  }
  ASSERT_TRUE(TiposRendimento::Portaria15A2014(*conn, 2014, QStringLiteral("O'Neil"), erro, relogio))
      << erro.toStdString();
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend IN ('A4', 'A5') AND "
                                    "Registo = ? AND ControloData = ? AND ControloUser = ?"),
                     {QDate(2031, 2, 28), QDate(2031, 2, 28), QStringLiteral("O´Neil")}),
            2)
      << "the types added are dated by the clock and carry the clerk's code, without an apostrophe";
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'A3' AND DescRend = "
                                    "'Férias já existente' AND ControloUser IS NULL")),
            1);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'A4' AND DescRend = 'Rend. "
                                    "Trabalho dependente - Subsídio Natal' AND ObsRend = 'Subsídio de Natal ainda que "
                                    "pago fracionadamente'")),
            1);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'A5' AND ObsRend = 'Ver "
                                    "explicação na Portaria 15A de 24 de Janeiro de 2014'")),
            1);
  EXPECT_EQ(apontado("SF"), QStringLiteral("A")) << "A3 was there: the holiday allowance keeps its type";
  EXPECT_EQ(apontado("SN"), QStringLiteral("A4"));
  EXPECT_EQ(apontado("V"), QStringLiteral("-"));
  // All three there: nothing changes, not even a pay code pointed elsewhere.
  exec(QStringLiteral("UPDATE CodRemuneracoes SET IdTR1Rem = 0"));
  ASSERT_TRUE(TiposRendimento::Portaria15A2014(*conn, 2014, QStringLiteral("ANA"), erro, relogio));
  EXPECT_EQ(apontado("SN"), QStringLiteral("-"));
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")), 4);
  // Each type is looked for by its code: a repeated A3 does not hide a missing A5.
  // A session without a clerk code writes the code empty, as it stands.
  exec(QStringLiteral("DELETE FROM TipoRendimento WHERE CodRend = 'A5'"));
  exec(QStringLiteral("INSERT INTO TipoRendimento (CodRend, DescRend) VALUES ('A3', 'Férias repetido')"));
  ASSERT_TRUE(TiposRendimento::Portaria15A2014(*conn, 2014, QString(), erro, relogio));
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'A5' AND ControloUser = "
                                    "''")),
            1);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")), 5);
}

// The document viewer's hook for a personalised e-mail has nothing of its own here.
TEST_P(TiposRendimentoTest, PersonalisedMessageLeavesTheDefaultTexts) {
  QVariant v1(7), v2(QStringLiteral("R"));
  QString assunto = QStringLiteral("a"), mensagem = QStringLiteral("m"), cc = QStringLiteral("c"),
          bcc = QStringLiteral("b"), outro = QStringLiteral("o");
  EXPECT_FALSE(Qvt2004RotinasBase::MensagemPersonalizada(*conn, v1, v2, assunto, mensagem, cc, bcc, outro));
  EXPECT_EQ(QStringList({assunto, mensagem, cc, bcc, outro, v1.toString(), v2.toString()}),
            QStringList({"a", "m", "c", "b", "o", "7", "R"}));
}

// Any user who opens the window writes the types (no right guards the
// window), each row stamped with his code and the day.
TEST_P(TiposRendimentoTest, AnyUserWritesTheTypesStampedWithHisCodeAndDate) {
  // The user of the store's context, without the tables right (35).
  ContextoRegisto ana;
  ana.utilizador = QStringLiteral("ANA");
  ana.factos.direitos = [](int) { return false; };
  const RecordWindowConfig cfg = frmTabRendimento::Configuracao();
  const RecordStore loja(*conn, cfg, ana);
  QString erro;
  RegistoDados r = novo(QStringLiteral("A9"), QStringLiteral("Outros"));
  ASSERT_EQ(loja.Grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  QSqlQuery q = conn->query(
      QStringLiteral("SELECT ControloUser, Registo, ControloData, VerRend FROM TipoRendimento WHERE CodRend = 'A9'"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("ANA"));
  EXPECT_EQ(q.value(1).toDate(), QDate::currentDate());
  EXPECT_EQ(q.value(2).toDate(), QDate::currentDate());
  q.finish();

  // A type a pay code points at (first or second type) is not deleted.
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTR2Rem) VALUES ('R1', 'Venc', ?)"), {r.id});
  EXPECT_EQ(loja.Elimina(QStringLiteral("A9"), erro), RecordStore::Resultado::Recusado);
  EXPECT_EQ(erro, QStringLiteral("Não pode eliminar registo! Existem registos associados.")) << erro.toStdString();
  exec(QStringLiteral("DELETE FROM CodRemuneracoes"));
  ASSERT_EQ(loja.Elimina(QStringLiteral("A9"), erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")), 0);
}

TEST_P(TiposRendimentoTest, WindowListsTheYearsTypesAndSavesANewOne) {
  exec(QStringLiteral("INSERT INTO TipoRendimento (CodRend, DescRend, ObsRend, VerRend) VALUES ('A', "
                      "'Trabalho dependente', 'Rendimentos do trabalho dependente', 'v2.0')"));
  static const RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  sessao.relogio = &relogio;
  frmTabRendimento::Regista();
  classesRegistadas << QString::fromLatin1(frmTabRendimento::Classe);
  abreDoRegisto(frmTabRendimento::Classe, {1000, 650});
  // Opening added A82 (the working date is in 2024 or later), dated by the session's clock.
  EXPECT_EQ(linhasA82(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Registo FROM TipoRendimento WHERE CodRend = 'A82'")).toDate(),
            QDate(2031, 2, 28));
  ASSERT_TRUE(janela->CarregaLista(true));
  EXPECT_EQ(janela->Grelha()->rowCount(), 2);
  guardaImagem(janela, QStringLiteral("tipos-rendimento-lista.png"), engine());

  // The list printed with its own columns.
  QStringList impressas;
  RecordWindowTools::atual().imprime = [&](const LayoutGrid &g, const QString &sql, const QVariantList &,
                                           const QString &, QString *) {
    impressas << g.objectName() << sql;
    return true;
  };
  tecla("IMPRIMIR")->trigger();
  RecordWindowTools::atual().imprime = {};
  ASSERT_EQ(impressas.size(), 2);
  EXPECT_EQ(impressas[0], QStringLiteral("GridDados"));
  EXPECT_TRUE(impressas[1].contains(QStringLiteral("TipoRendimento"))) << impressas[1].toStdString();

  // A search by designation puts that type on the card.
  QComboBox *pesquisa = janela->Pesquisa();
  const int i = pesquisa->findText(QStringLiteral("Trabalho dependente"));
  ASSERT_GE(i, 0);
  pesquisa->setEditText(QStringLiteral("Trabalho dependente"));
  emit pesquisa->activated(i);
  QApplication::processEvents();
  EXPECT_EQ(janela->Codigo()->text().trimmed(), QStringLiteral("A"));
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Trabalho dependente"));
  pesquisa->setEditText(QString());
  mostra(QStringLiteral("A"));
  EXPECT_EQ(controlo<QLineEdit>(QStringLiteral("VerTxt_1"))->text(), QStringLiteral("v2.0"));

  novaFicha(QStringLiteral("A99"));
  escreve(txt(0), QStringLiteral("Novo tipo"));
  escreve(txt(2), QStringLiteral("Notas do novo tipo"));
  sai();
  guardaImagem(janela, QStringLiteral("tipos-rendimento-ficha.png"), engine());
  grava();
  QApplication::processEvents();
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = 'A99' AND DescRend = "
                                    "'Novo tipo' AND ControloUser = 'ANA'")),
            1);
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("InfoTxt_2"))->text(), QStringLiteral("ANA"));
}

// Another record taken by a move key or by the search, on a card holding a
// change, is shown without a question; the change goes unsaved.
TEST_P(TiposRendimentoTest, MoveKeysAndTheSearchDropTheCardsChangeWithoutAQuestion) {
  exec(QStringLiteral("INSERT INTO TipoRendimento (CodRend, DescRend) VALUES ('A', 'Trabalho dependente'), "
                      "('B', 'Rendimentos empresariais'), ('E', 'Capitais')"));
  frmTabRendimento::Regista();
  classesRegistadas << QString::fromLatin1(frmTabRendimento::Classe);
  abreDoRegisto(frmTabRendimento::Classe, {1000, 650});
  ASSERT_TRUE(janela->CarregaLista(true));
  mostra(QStringLiteral("A"));
  // Enter leaves the designation for the notes: the record's stamps take no focus.
  txt(0)->setFocus();
  QTest::keyClick(txt(0), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(janela->window()->focusWidget(), txt(2));
  ScriptedDialogs dialogos;
  escreve(txt(0), QStringLiteral("Alterado sem gravar"));
  QTest::keyClick(txt(0), Qt::Key_PageDown);
  QApplication::processEvents();
  EXPECT_EQ(janela->Codigo()->text().trimmed(), QStringLiteral("A82"));
  escreve(txt(0), QStringLiteral("Outra alteracao"));
  QComboBox *pesquisa = janela->Pesquisa();
  const int i = pesquisa->findText(QStringLiteral("Capitais"));
  ASSERT_GE(i, 0);
  pesquisa->setEditText(QStringLiteral("Capitais"));
  emit pesquisa->activated(i);
  QApplication::processEvents();
  EXPECT_EQ(janela->Codigo()->text().trimmed(), QStringLiteral("E"));
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE DescRend IN ('Alterado sem gravar', "
                                    "'Outra alteracao')")),
            0);
  pesquisa->setEditText(QString());
}

// The list's columns: the code, the notes under "Obsevações" and the creation
// date shown; the designation, the version and the last change's stamps
// hidden; the three texts wrapped on up to four lines; sorted by the code
// with the first two columns frozen.
TEST_P(TiposRendimentoTest, TheListsColumnsAsTheTypesWindowSetsThem) {
  frmTabRendimento::Regista();
  classesRegistadas << QString::fromLatin1(frmTabRendimento::Classe);
  abreDoRegisto(frmTabRendimento::Classe, {1000, 650});
  LayoutGrid *lista = janela->Grelha();
  struct Coluna {
    const char *chave, *legenda;
    int largura;
    bool visivel;
    int linhas;
    GridAlignment cabecalho, texto;
    const char *formato;
  };
  const auto L = GridAlignment::Left, C = GridAlignment::Centre;
  const Coluna colunas[] = {
      {"CodRend", "Código", 1000, true, 0, L, L, ""},
      {"DescRend", "Designação", 4600, false, 4, L, L, ""},
      {"ObsRend", "Obsevações", 5500, true, 4, L, L, ""},
      {"VerRend", "Versão", 500, false, 4, L, L, ""},
      {"Registo", "Registo", 950, true, 0, C, C, "dd-MM-yyyy"},
      {"ControloUser", "Utilizador", 950, false, 0, C, L, ""},
      {"ControloData", "Última Alteração", 1300, false, 0, C, C, "dd-MM-yyyy"},
  };
  for (const Coluna &k : colunas) {
    const GridColumn c = lista->column(QString::fromLatin1(k.chave));
    EXPECT_EQ(c.caption, QString::fromUtf8(k.legenda)) << k.chave;
    EXPECT_GE(c.width, k.largura) << k.chave;
    EXPECT_EQ(c.visible, k.visivel) << k.chave;
    EXPECT_EQ(c.wrapLines, k.linhas) << k.chave;
    EXPECT_EQ(c.headerAlignment, k.cabecalho) << k.chave;
    EXPECT_EQ(c.textAlignment, k.texto) << k.chave;
    EXPECT_EQ(c.format, QString::fromLatin1(k.formato)) << k.chave;
  }
  EXPECT_EQ(lista->frozenColumns(), 2);
  ASSERT_EQ(lista->sortKeys().size(), 1);
  EXPECT_EQ(lista->sortKeys().first().key, QStringLiteral("CodRend"));
}

// The "Funcionários" tab of an income type: the employees whose standing
// remuneration or deduction lines carry a pay code of that type, as its subject
// or its exempt part, each once; a type no code carries, and a new card, list
// nobody.
TEST_P(TiposRendimentoTest, TheEmployeesTabListsWhoseStandingPayCarriesTheType) {
  exec(QStringLiteral("INSERT INTO TipoRendimento (CodRend, DescRend) VALUES ('A', 'Trabalho dependente')"));
  exec(QStringLiteral("INSERT INTO TipoRendimento (CodRend, DescRend) VALUES ('H', 'Pensões')"));
  const auto id = [&](const char *sql, const char *codigo) {
    return conn->scalar(QString::fromLatin1(sql), {QString::fromLatin1(codigo)}).toInt();
  };
  const int a = id("SELECT IdRend FROM TipoRendimento WHERE CodRend = ?", "A");
  const int h = id("SELECT IdRend FROM TipoRendimento WHERE CodRend = ?", "H");
  exec(QStringLiteral(
           "INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTR1Rem, IdTR2Rem) VALUES ('R1', 'Base', ?, 0)"),
       {a});
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTR1Rem, IdTR2Rem) VALUES ('R2', 'Ajudas', ?, "
                      "?)"),
       {h, a});
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTR1Rem, IdTR2Rem) VALUES ('R3', 'Pensão', ?, "
                      "0)"),
       {h});
  for (const char *f : {"1|Ana Silva", "2|Rui Costa", "3|Eva Dias"}) {
    const QStringList c = QString::fromUtf8(f).split(QLatin1Char('|'));
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES (?, ?)"), {c[0], c[1]});
  }
  const auto pessoa = [&](const char *n) { return id("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?", n); };
  const auto codigo = [&](const char *c) { return id("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = ?", c); };
  // Ana: R1 as pay and R2 as a deduction (both of A); Rui: R2 (A exempt); Eva: R3 (H only).
  exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem) VALUES (?, ?)"), {pessoa("1"), codigo("R1")});
  exec(QStringLiteral("INSERT INTO Descontos (IdPessoa, IdCodRem) VALUES (?, ?)"), {pessoa("1"), codigo("R2")});
  exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem) VALUES (?, ?)"), {pessoa("2"), codigo("R2")});
  exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem) VALUES (?, ?)"), {pessoa("3"), codigo("R3")});

  frmTabRendimento::Regista();
  classesRegistadas << QString::fromLatin1(frmTabRendimento::Classe);
  abreDoRegisto(frmTabRendimento::Classe, {1000, 650});
  ASSERT_NE(janela, nullptr);
  const int pasta = int(janela->Config().ficha.pastas.indexOf(TabelaReferencia::PastaFuncionarios()));
  ASSERT_GT(pasta, 0);
  LayoutGrid *funcionarios = controlo<LayoutGrid>(QStringLiteral("GridEX1"));
  ASSERT_NE(funcionarios, nullptr);
  const auto nomes = [&] {
    QApplication::processEvents();
    QStringList r;
    for (int i = 0; i < funcionarios->rowCount(); ++i)
      r << funcionarios->value(i, QStringLiteral("NomePessoa")).toString();
    r.sort();
    return r;
  };
  // With no extra fields the card's group names the employees alone.
  {
    const ButtonBarGroup *ficha = janela->Barra()->group(QStringLiteral("FICHA"));
    ASSERT_NE(ficha, nullptr);
    QStringList itens;
    for (const ButtonBarItem &i : ficha->items)
      itens << i.key + QLatin1Char('=') + i.caption;
    EXPECT_EQ(itens, QStringList{QStringLiteral("ANEXO=Funcionários")});
  }
  ScriptedDialogs dialogos; // no failure to tell
  mostra(QStringLiteral("A"));
  auto *pastas = controlo<QTabWidget>(QStringLiteral("EcrTab"));
  ASSERT_NE(pastas, nullptr);
  pastas->setCurrentIndex(pasta);
  EXPECT_EQ(nomes(), (QStringList{"Ana Silva", "Rui Costa"}));
  // H: Ana's deduction R2 and Rui's R2 as their subject part, Eva's R3.
  mostra(QStringLiteral("H"));
  EXPECT_EQ(nomes(), (QStringList{"Ana Silva", "Eva Dias", "Rui Costa"}));
  // A type no pay code carries lists nobody, though codes without an exempt type hold 0.
  exec(QStringLiteral("INSERT INTO TipoRendimento (CodRend, DescRend) VALUES ('B', 'Empresarial')"));
  mostra(QStringLiteral("B"));
  EXPECT_EQ(nomes(), QStringList());
  novaFicha(QStringLiteral("Z9"));
  EXPECT_EQ(nomes(), QStringList());
  EXPECT_TRUE(dialogos.errors().isEmpty());
}

// What every reference-table card does: a new card's information panel holds
// the working date and the user who will save it; a stored "´" shows as "'";
// only a supervisor changes a code ("Operação reservada para supervisores.").
TEST_P(TiposRendimentoTest, CardShowsTheNewRecordsStampsApostrophesAndKeepsCodesToSupervisors) {
  exec(QString::fromUtf8("INSERT INTO TipoRendimento (CodRend, DescRend) VALUES ('B', 'Rendimento d´obra')"));
  sessao.DataTrabalho = QDate(2026, 3, 15);
  frmTabRendimento::Regista();
  classesRegistadas << QString::fromLatin1(frmTabRendimento::Classe);
  abreDoRegisto(frmTabRendimento::Classe, {1000, 650});
  novaFicha(QStringLiteral("B7"));
  // The working date in the system's short date form.
  const QString dia = QLocale::system().toString(QDate(2026, 3, 15), QLocale::ShortFormat);
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("InfoTxt_0"))->text(), dia);
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("InfoTxt_1"))->text(), dia);
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("InfoTxt_2"))->text(), QStringLiteral("ANA"));
  EXPECT_EQ(controlo<QLabel>(QStringLiteral("InfoTxt_2"))->textInteractionFlags(), Qt::NoTextInteraction);

  mostra(QStringLiteral("B"));
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Rendimento d'obra"));
  // ANA holds the tables right but is no supervisor.
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Operação reservada para supervisores."));
    QTest::mouseClick(controlo<QLabel>(QStringLiteral("lblCodigo")), Qt::LeftButton);
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(janela->Modo(), 3);
  }
  RegistoJanelas::defineVerificador([] {
    Direitos::Factos f;
    f.supervisor = true;
    return f;
  });
  QTest::mouseClick(controlo<QLabel>(QStringLiteral("lblCodigo")), Qt::LeftButton);
  EXPECT_EQ(janela->Modo(), 2);
  // The apostrophe is stored as the program stores it, whatever the card shows.
  tecla("ANULAR")->trigger();
  escreve(txt(0), QStringLiteral("Rendimento d'obra nova"));
  grava();
  EXPECT_EQ(
      contagem(QString::fromUtf8("SELECT COUNT(*) FROM TipoRendimento WHERE DescRend = 'Rendimento d´obra nova'")), 1);
}

// Deleting: a type a pay code uses is refused with the table windows' notice
// and nothing asked; otherwise the question, and on the card a blank card
// whose empty code box holds the focus, the mode kept; on the list the row
// before the deleted one.
TEST_P(TiposRendimentoTest, DeletingAsksRefusesWhatIsUsedAndLeavesABlankCardOrTheRowBefore) {
  for (const char *c : {"A", "B", "C", "D"})
    exec(QStringLiteral("INSERT INTO TipoRendimento (CodRend, DescRend) VALUES (?, ?)"),
         {QString::fromLatin1(c), QStringLiteral("Tipo ") + QString::fromLatin1(c)});
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTR1Rem) SELECT 'R1', 'Venc', IdRend FROM "
                      "TipoRendimento WHERE CodRend = 'A'"));
  frmTabRendimento::Regista();
  classesRegistadas << QString::fromLatin1(frmTabRendimento::Classe);
  abreDoRegisto(frmTabRendimento::Classe, {1000, 650});
  const auto existe = [this](const char *c) {
    return contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = ?"), {QString::fromLatin1(c)});
  };
  ScriptedDialogs dialogos;
  mostra(QStringLiteral("A"));
  dialogos.acknowledgeExactly(QStringLiteral("Não pode eliminar registo! Existem registos associados."),
                              QStringLiteral("Tipos de Rendimento"), 1);
  tecla("ELIMINAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(existe("A"), 1);

  mostra(QStringLiteral("B"));
  dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
  tecla("ELIMINAR")->trigger();
  EXPECT_EQ(existe("B"), 1);
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  tecla("ELIMINAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(existe("B"), 0);
  EXPECT_EQ(janela->Codigo()->text(), QString());
  EXPECT_EQ(txt(0)->text(), QString());
  EXPECT_FALSE(janela->IdRegisto().isValid() && janela->IdRegisto().toInt() > 0);
  EXPECT_EQ(janela->Modo(), 3);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), janela->Codigo());
  // Eliminar on the card the delete left blank asks about it all the same, and deletes nothing.
  {
    const int antes = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")).toInt();
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    tecla("ELIMINAR")->trigger();
    EXPECT_EQ(dialogos.pending(), 0) << "the question is asked";
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")).toInt(), antes);
  }

  // On the list: D, the last row (A82 sorts before B), then the row before it current.
  tecla("LISTAR")->trigger();
  ASSERT_FALSE(janela->FichaVisivel());
  LayoutGrid *lista = janela->Grelha();
  const int d = lista->findRow(QStringLiteral("CodRend"), [](const QVariant &v) { return v.toString() == "D"; });
  ASSERT_GE(d, 1);
  lista->setCurrentRow(d);
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  QTest::keyClick(lista->tableView(), Qt::Key_Delete);
  EXPECT_EQ(existe("D"), 0);
  EXPECT_EQ(lista->value(lista->currentRow(), QStringLiteral("CodRend")).toString(), QStringLiteral("C"));
}

QV_INSTANTIATE_DB_TEST(TiposRendimentoTest);

} // namespace
