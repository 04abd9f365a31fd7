// The Segurança Social sender run for one employee and for a list, through a
// stand-in program that writes down what it received: the connection's parts
// as arguments, the password only through a pipe of this user's, and the
// answer file it leaves, which tells the list to be read again.
#include "employees/EnvioSegSocial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace EnvioSegSocial;

class EnvioSegSocialTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The password's pipe is made in the user's runtime folder: each test gets
    // a folder of its own, so another program's pipe there is never counted.
    ASSERT_TRUE(execucao.isValid());
    runtimeAntes = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(execucao.path()));
    programa = pasta.filePath(QStringLiteral("EnvioCV"));
    // Writes its arguments, the kind and mode of the password's pipe and what
    // came through it; answers "ok" for every employee but 13.
    escreve(programa, "#!/bin/sh\n"
                      "out=\"$(dirname \"$0\")/saida-$7.txt\"\n"
                      ": > \"$out\"\n"
                      "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
                      "case \"$6\" in \\[CVF\\]*) p=\"${6#\\[CVF\\]}\";"
                      " printf 'MODO=%s %s\\n' \"$(stat -c %F \"$p\")\" \"$(stat -c %a \"$p\")\" >> \"$out\";"
                      " printf 'SENHA=%s\\n' \"$(cat \"$p\")\" >> \"$out\";; esac\n"
                      "[ \"$7\" = 13 ] || : > \"$8/R$7.ok\"\n");
  }
  void TearDown() override {
    if (runtimeAntes.isNull())
      qunsetenv("XDG_RUNTIME_DIR");
    else
      qputenv("XDG_RUNTIME_DIR", runtimeAntes);
  }
  static void escreve(const QString &caminho, const char *texto) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  QStringList saida(int id) {
    QFile f(pasta.filePath(QStringLiteral("saida-%1.txt").arg(id)));
    if (!f.open(QIODevice::ReadOnly))
      return {};
    QStringList l = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.last().isEmpty())
      l.removeLast();
    return l;
  }
  Configuracao configuracao() { return ConfiguracaoDe(pasta.path(), QString()); }
  QTemporaryDir pasta, execucao;
  QByteArray runtimeAntes;
  QString programa;
  const QString pg = QStringLiteral("Provider=PostgreSQL;Data Source=db.escritorio:5433/quorvent;"
                                    "DATABASE=emp7_2026;UID=rui;PWD=s3gr3do");
};

TEST_F(EnvioSegSocialTest, TheProgramGetsTheConnectionsPartsAndThePasswordOnlyThroughThePipe) {
  const Configuracao c = configuracao();
  EXPECT_EQ(c.programa, programa);
  EXPECT_EQ(c.pastaRespostas, pasta.filePath(QStringLiteral("WSSS")));
  const Resultado r = EnviarFicheiroWSSS(c, pg, 3, 41);
  EXPECT_TRUE(r.executado) << r.mensagem.toStdString();
  EXPECT_TRUE(r.respondido);
  EXPECT_EQ(r.codigoSaida, 0);
  const QStringList l = saida(41);
  ASSERT_GE(l.size(), 10) << l.join('|').toStdString();
  EXPECT_EQ(l.mid(0, 5), (QStringList{"3", "PostgreSQL", "db.escritorio:5433/quorvent", "emp7_2026", "rui"}));
  EXPECT_TRUE(l[5].startsWith(QStringLiteral("[CVF]")));
  EXPECT_EQ(l.mid(6, 2), (QStringList{"41", c.pastaRespostas}));
  for (int i = 0; i < 8; ++i)
    EXPECT_FALSE(l[i].contains(QStringLiteral("s3gr3do"))) << i;
  EXPECT_EQ(l[8], QStringLiteral("MODO=fifo 600"));
  EXPECT_EQ(l[9], QStringLiteral("SENHA=s3gr3do"));
  // Nothing is left of the pipe.
  EXPECT_FALSE(QFileInfo::exists(l[5].mid(5)));
}

TEST_F(EnvioSegSocialTest, OnlyThisRunsAnswerCountsAndAProgramThatIgnoresThePipeLeavesNothing) {
  const Configuracao c = configuracao();
  // An answer of an earlier run is not this run's.
  QDir().mkpath(c.pastaRespostas);
  escreve(FicheiroResposta(c, 13), "");
  Resultado r = EnviarFicheiroWSSS(c, pg, 3, 13);
  EXPECT_TRUE(r.executado);
  EXPECT_FALSE(r.respondido);
  EXPECT_FALSE(QFileInfo::exists(FicheiroResposta(c, 13)));

  // A program that never reads the password: the wait ends with it.
  escreve(programa, "#!/bin/sh\nprintf '%s\\n' \"$6\" > \"$(dirname \"$0\")/marca.txt\"\nexit 2\n");
  r = EnviarFicheiroWSSS(c, pg, 3, 5);
  EXPECT_TRUE(r.executado);
  EXPECT_EQ(r.codigoSaida, 2);
  QFile f(pasta.filePath(QStringLiteral("marca.txt")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString marca = QString::fromUtf8(f.readAll()).trimmed();
  ASSERT_TRUE(marca.startsWith(QStringLiteral("[CVF]")));
  EXPECT_FALSE(QFileInfo::exists(marca.mid(5)));

  // Without a password nothing goes through a pipe; a file database gives its folder.
  escreve(programa, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/saida-$7.txt\"\n");
  r = EnviarFicheiroWSSS(c, QStringLiteral("Provider=SQLite;Data Source=/dados/qv;DATABASE=emp7_2026"), 3, 6);
  EXPECT_TRUE(r.executado);
  EXPECT_EQ(saida(6).mid(1, 5), (QStringList{"SQLite", "/dados/qv", "emp7_2026", "", "[CV]"}));
}

TEST_F(EnvioSegSocialTest, AListIsSentOneEmployeeAtATimeAndAMissingProgramIsTold) {
  const Configuracao c = configuracao();
  QList<int> feitos;
  const QVector<Resultado> r =
      EnviarLista(c, pg, 3, {7, 13, 9}, [&feitos](int feito, int total) { feitos << feito * 10 + total; });
  ASSERT_EQ(r.size(), 3);
  EXPECT_TRUE(r[0].respondido);
  EXPECT_FALSE(r[1].respondido);
  EXPECT_TRUE(r[2].respondido);
  EXPECT_EQ(feitos, (QList<int>{13, 23, 33}));
  EXPECT_EQ(saida(9).value(9), QStringLiteral("SENHA=s3gr3do"));

  Configuracao falta = ConfiguracaoDe(pasta.path(), pasta.filePath(QStringLiteral("nao/existe/EnvioCV")));
  const QVector<Resultado> nada = EnviarLista(falta, pg, 3, {7, 9});
  ASSERT_EQ(nada.size(), 1);
  EXPECT_FALSE(nada[0].executado);
  EXPECT_TRUE(nada[0].mensagem.contains(QStringLiteral("não existe"))) << nada[0].mensagem.toStdString();
  // A password file is never left in the private folder.
  EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), execucao.path());
  EXPECT_TRUE(QDir(execucao.path()).entryList({"qv-ss-*"}, QDir::Files | QDir::System).isEmpty());
}

} // namespace
