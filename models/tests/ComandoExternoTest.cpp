// The outside program of a listing of kind 2, through its window: the program
// and its arguments (parameters and context tokens each inside its own
// argument) are started at once, without a question and without a shell, and
// the window closes; a definition without a listing number or a program that
// cannot start run nothing and leave the window open with "Fechar" enabled.
#include "listings/Cls2004ListaParSql.h"
#include "listings/cls2004ListaProp.h"
#include "listings/cls2023ListaVer.h"
#include "models/frm07ExeCmd.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QByteArray definicao(int numero, const QString &comando) {
  cls2004ListaProp p;
  p.setNumero(numero);
  p.setTipoListagem(2);
  p.setTitulo(QStringLiteral("Exportação"));
  p.setcmdSQL(comando);
  DefinitionContainer d;
  p.SaveDadosListagem(d, QStringLiteral("Listagens"));
  return d.toBlock();
}

class ComandoExterno : public ::testing::Test {
protected:
  void SetUp() override {
    programa = pasta.filePath(QStringLiteral("exporta.sh"));
    saida = pasta.filePath(QStringLiteral("argumentos.txt"));
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(saida).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    parametros.InserirParametro(1, QStringLiteral("a; rm -rf ~"));
  }
  // The window as the listing entry shows it.
  QPointer<frm07ExeCmd> mostra(int numero, const QString &comando) {
    PedidoServico p;
    p.numero = numero;
    p.tipo = 2;
    p.layout = definicao(numero, comando);
    p.parametros = &parametros;
    p.tokensComando = {{QStringLiteral("{USER}"), QStringLiteral("RUI")}};
    QString erro;
    EXPECT_TRUE(frm07ExeCmd::Serve(p, erro));
    auto *w = qobject_cast<frm07ExeCmd *>(p.janela.data());
    EXPECT_NE(w, nullptr);
    return w;
  }
  QStringList argumentos() {
    QFile f(saida);
    if (!f.open(QIODevice::ReadOnly))
      return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  static void fecha(QPointer<frm07ExeCmd> &w) {
    if (w)
      w->close();
    QTest::qWait(1);
  }

  ScriptedDialogs dialogs;
  QTemporaryDir pasta;
  QString programa, saida;
  Cls2004ListaParSql parametros;
};

TEST_F(ComandoExterno, TheProgramRunsAtOnceWithItsArgumentsApart) {
  QPointer<frm07ExeCmd> w = mostra(42, QStringLiteral("\"%1\" --p={P:1} {USER} {P:3}").arg(programa));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), QStringLiteral("Exportação"));
  QTRY_VERIFY_WITH_TIMEOUT(!w, 5000); // closed once started
  QTRY_COMPARE_WITH_TIMEOUT(argumentos(), (QStringList{QStringLiteral("--p=a; rm -rf ~"), QStringLiteral("RUI")}),
                            5000);
  EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(ComandoExterno, NothingRunsWithoutANumberOrAProgram) {
  struct Caso {
    const char *nome;
    int numero;
    QString comando;
    const char *mensagem;
  } const casos[] = {
      {"no listing number", 0, QStringLiteral("\"%1\"").arg(programa), "Execução de Comando Externo..."},
      {"no such program", 7, QStringLiteral("/nao/existe/exporta x"), ""},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    QPointer<frm07ExeCmd> w = mostra(c.numero, c.comando);
    ASSERT_TRUE(w);
    auto *fechar = w->findChild<QPushButton *>(QStringLiteral("CancelButton"));
    QTRY_VERIFY_WITH_TIMEOUT(fechar->isEnabled(), 5000);
    QTest::qWait(100);
    ASSERT_TRUE(w) << "the window stays with the reason";
    if (*c.mensagem) {
      EXPECT_EQ(w->Mensagem(), QString::fromUtf8(c.mensagem));
    } else {
      EXPECT_FALSE(w->Mensagem().isEmpty());
    }
    EXPECT_TRUE(w->Executado().isEmpty());
    EXPECT_EQ(dialogs.pending(), 0);
    fecha(w);
  }
  EXPECT_FALSE(QFile::exists(saida));
}

} // namespace
