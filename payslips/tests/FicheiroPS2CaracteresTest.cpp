// The names of a PS2 file in its code page, on both engines: a character the
// code page lacks is written as "?" in its place, one that would not keep the
// record's places refuses a file of fixed-width records.
#include "TransferenciasTeste.h"

#include "payroll/PayrollSchema.h"
#include "payslips/FicheiroPS2.h"
#include "payslips/TransferenciasBancarias.h"
#include "payslips/TransferenciasSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace TransferenciasBancarias;
namespace T = TransferenciasTeste;

class FicheiroPS2Caracteres : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure() || !conn)
      return;
    PayrollSchema::registerSchema();
    TransferenciasSchema::registerSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    ASSERT_TRUE(T::preenche(*conn, ids, erro)) << erro.toStdString();
    // The lines' IBAN columns, as the transfer window adds them when it opens.
    QString instrucao;
    ASSERT_TRUE(TransferenciasSchema::ActualizaExportDetail(*conn, instrucao, erro)) << erro.toStdString();
    ctx.cn = conn.get();
    ctx.utilizador.direitos = [](int n) { return n == Direito; };
    ctx.codUtilizador = QStringLiteral("RUI");
    ctx.hoje = QDate(2026, 4, 2);
    limites.periodo = 3;
    limites.conta = ids.conta;
    limites.data = limites.recibosAte = QDate(2026, 3, 31);
    limites.recibosDe = QDate(2026, 3, 1);
  }

  // The month's transfer, registered with a Yes under number 41.
  int registada(const Limites &l) {
    Perguntas p;
    p.confirma = [] { return true; };
    p.numeroNovo = [] { return 41; };
    int n = 0;
    QString erro;
    EXPECT_TRUE(Regista(ctx, l, p, n, erro)) << erro.toStdString();
    return n;
  }

  T::Ids ids;
  Contexto ctx;
  Limites limites;
};

// A name is written in the file's code page: a character it lacks goes in as "?" and the record keeps its places;
// one that would take two places of the record (outside the Basic Multilingual Plane) refuses the file.
TEST_P(FicheiroPS2Caracteres, ANameHoldingACharacterTheCodePageLacksIsWrittenWithAQuestionMark) {
  const int n = registada(limites);
  QTemporaryDir pasta;
  using FicheiroPS2::Layout;
  for (const Layout l : {Layout::Standard, Layout::CGD, Layout::BCP}) {
    SCOPED_TRACE(int(l));
    const QString caminho = pasta.filePath(QStringLiteral("t%1.PS2").arg(int(l)));
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Funcionario SET NomePessoa = ? WHERE IdPessoa = ?"),
                           {QStringLiteral("Bruno Łopes Дмитрий"), ids.bruno}));
    QString erro;
    ASSERT_TRUE(FicheiroPS2::EscreveTransferencia(ctx, n, l, caminho, erro)) << erro.toStdString();
    const QByteArray b = T::le(caminho);
    EXPECT_TRUE(b.contains("Bruno ?opes ???????")) << b.constData();
    for (const QByteArray &linha : b.split('\n')) {
      if (!linha.isEmpty()) {
        EXPECT_EQ(linha.size(), 81) << linha.constData();
      }
    }
    QFile::remove(caminho);
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Funcionario SET NomePessoa = ? WHERE IdPessoa = ?"),
                           {QString::fromUtf8("Bruno \U0001F600 Lopes"), ids.bruno}));
    EXPECT_FALSE(FicheiroPS2::EscreveTransferencia(ctx, n, l, caminho, erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("a linha tem caracteres que o ficheiro não aceita")))
        << erro.toStdString();
    EXPECT_FALSE(QFile::exists(caminho));
  }
  // The old bank file, whose records end with the name, writes "?" for either.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Funcionario SET NomePessoa = ? WHERE IdPessoa = ?"),
                         {QString::fromUtf8("Bruno Łopes \U0001F600"), ids.bruno}));
  FicheiroPS2::OrdemEscudo o;
  o.periodo = 3;
  o.recibosDe = QDate(2026, 3, 1);
  o.recibosAte = QDate(2026, 3, 31);
  o.nib = T::NibEmpresa;
  o.data = QDate(2026, 3, 31);
  const QString escudos = pasta.filePath(QStringLiteral("antigo.PS2"));
  QString erro;
  ASSERT_TRUE(FicheiroPS2::EscreveEscudo(ctx, o, escudos, erro)) << erro.toStdString();
  EXPECT_TRUE(T::le(escudos).contains("00000000100000 Bruno ?opes ?\r\n")) << T::le(escudos).constData();
}

QV_INSTANTIATE_DB_TEST(FicheiroPS2Caracteres);

} // namespace
