// The income types on both engines: the row A82 of the years it applies to,
// the register's store (the tables right, the user and date stamps, the
// in-use check of a delete) and the window driven as a user would.
#include "payroll/TiposRendimento.h"
#include "JanelaTabelaFixture.h"
#include "payroll/frmTabRendimento.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/RecordStore.h"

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

TEST_P(TiposRendimentoTest, A82IsAddedOnlyInItsYearsAndNeverTwice) {
  QString erro;
  ASSERT_TRUE(TiposRendimento::CriaTipoRendimentoA82(*conn, 2023, erro)) << erro.toStdString();
  EXPECT_EQ(linhasA82(), 0);
  ASSERT_TRUE(TiposRendimento::CriaTipoRendimentoA82(*conn, 2024, erro)) << erro.toStdString();
  ASSERT_EQ(linhasA82(), 1);
  QSqlQuery q = conn->query(QStringLiteral("SELECT DescRend, ObsRend, ControloUser, VerRend, Registo FROM "
                                           "TipoRendimento WHERE CodRend = 'A82'"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), TiposRendimento::DesignacaoA82());
  EXPECT_EQ(q.value(0).toString().size(), 50);
  EXPECT_EQ(q.value(1).toString().size(), 362);
  EXPECT_EQ(q.value(2).toString(), QStringLiteral("SYS"));
  EXPECT_TRUE(q.value(3).toString().isEmpty());
  EXPECT_EQ(q.value(4).toDate(), QDate::currentDate());
  // A row A82 of other texts stays as it is.
  exec(QStringLiteral("UPDATE TipoRendimento SET DescRend = 'Outra' WHERE CodRend = 'A82'"));
  ASSERT_TRUE(TiposRendimento::CriaTipoRendimentoA82(*conn, 2026, erro));
  EXPECT_EQ(linhasA82(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT DescRend FROM TipoRendimento WHERE CodRend = 'A82'")).toString(),
            QStringLiteral("Outra"));
}

TEST_P(TiposRendimentoTest, WritingNeedsTheTablesRightAndStampsTheUserAndDate) {
  const RecordStore loja(*conn, frmTabRendimento::Configuracao());
  QString erro;
  podeTabelas(false);
  RegistoDados r = novo(QStringLiteral("A9"), QStringLiteral("Outros"));
  EXPECT_EQ(loja.Grava(r, erro), RecordStore::Resultado::Recusado);
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")), 0);

  podeTabelas(true);
  r = novo(QStringLiteral("A9"), QStringLiteral("Outros"));
  ASSERT_EQ(loja.Grava(r, erro), RecordStore::Resultado::Feito) << erro.toStdString();
  QSqlQuery q = conn->query(
      QStringLiteral("SELECT ControloUser, Registo, ControloData, VerRend FROM TipoRendimento WHERE CodRend = 'A9'"));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("ANA"));
  EXPECT_EQ(q.value(1).toDate(), QDate::currentDate());
  EXPECT_EQ(q.value(2).toDate(), QDate::currentDate());

  // A type a pay code points at (first or second type) is not deleted.
  exec(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTR2Rem) VALUES ('R1', 'Venc', ?)"), {r.id});
  EXPECT_EQ(loja.Elimina(QStringLiteral("A9"), erro), RecordStore::Resultado::Recusado);
  EXPECT_TRUE(erro.contains(QStringLiteral("A9"))) << erro.toStdString();
  exec(QStringLiteral("DELETE FROM CodRemuneracoes"));
  podeTabelas(false);
  EXPECT_EQ(loja.Elimina(QStringLiteral("A9"), erro), RecordStore::Resultado::Recusado);
  podeTabelas(true);
  ASSERT_EQ(loja.Elimina(QStringLiteral("A9"), erro), RecordStore::Resultado::Feito) << erro.toStdString();
  EXPECT_EQ(contagem(QStringLiteral("SELECT COUNT(*) FROM TipoRendimento")), 0);
}

TEST_P(TiposRendimentoTest, WindowListsTheYearsTypesAndSavesANewOne) {
  exec(QStringLiteral("INSERT INTO TipoRendimento (CodRend, DescRend, ObsRend, VerRend) VALUES ('A', "
                      "'Trabalho dependente', 'Rendimentos do trabalho dependente', 'v2.0')"));
  frmTabRendimento::Regista();
  classesRegistadas << QString::fromLatin1(frmTabRendimento::Classe);
  abreDoRegisto(frmTabRendimento::Classe, {1000, 650});
  // Opening added A82 (the working date is in 2024 or later).
  EXPECT_EQ(linhasA82(), 1);
  ASSERT_TRUE(janela->CarregaLista(true));
  EXPECT_EQ(janela->Grelha()->rowCount(), 2);
  guardaImagem(janela, QStringLiteral("tipos-rendimento-lista.png"), engine());

  mostra(QStringLiteral("A"));
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Trabalho dependente"));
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
  EXPECT_EQ(controlo<QLineEdit>(QStringLiteral("InfoTxt_2"))->text(), QStringLiteral("ANA"));
}

QV_INSTANTIATE_DB_TEST(TiposRendimentoTest);

} // namespace
