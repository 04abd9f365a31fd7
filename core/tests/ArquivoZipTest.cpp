#include "core/ArquivoZip.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray leFicheiro(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Entries come back byte for byte by their names (accented ones too, empty
// and large ones); a missing entry or a file that is no archive says so.
TEST(ArquivoZip, EntriesReadBackByName) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString caminho = pasta.filePath(QStringLiteral("a.zip"));
  QByteArray grande;
  for (int i = 0; i < 200000; ++i)
    grande += QByteArray::number(i * 7919 % 100003) + ';';
  const QList<QPair<QString, QByteArray>> entradas = {
      {QStringLiteral("content.xml"), QByteArray("<a>olá</a>")},
      {QStringLiteral("xl/worksheets/sheet1.xml"), grande},
      {QStringLiteral("Relatório de férias.pdf"), QByteArray("%PDF-1.4\n\0\x01\xff", 13)},
      {QStringLiteral("vazio.txt"), QByteArray()}};
  {
    QFile velho(caminho);
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write(QByteArray(100000, 'x'));
  }
  ASSERT_TRUE(ArquivoZip::escreve(caminho, entradas, QDateTime(QDate(2026, 3, 14), QTime(17, 45, 20))))
      << "an old file at the path is replaced";
  {
    // The first entry's local header carries the moment given, as a DOS time and date.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray h = f.read(14);
    ASSERT_EQ(h.size(), 14);
    const auto palavra = [&](int i) { return quint16(quint8(h[i]) | (quint8(h[i + 1]) << 8)); };
    EXPECT_EQ(palavra(10), quint16((17 << 11) | (45 << 5) | (20 / 2)));
    EXPECT_EQ(palavra(12), quint16(((2026 - 1980) << 9) | (3 << 5) | 14));
  }
  EXPECT_LT(QFileInfo(caminho).size(), grande.size() / 2) << "entries are deflated";
  ArquivoZip zip(caminho);
  ASSERT_TRUE(zip.aberto());
  for (const auto &e : entradas) {
    QByteArray dados("resto");
    EXPECT_TRUE(zip.le(e.first, dados)) << e.first.toStdString();
    EXPECT_EQ(dados, e.second) << e.first.toStdString();
  }
  QByteArray dados("resto");
  EXPECT_FALSE(zip.le(QStringLiteral("CONTENT.XML"), dados)) << "names are matched as stored";
  EXPECT_FALSE(zip.le(QStringLiteral("falta.xml"), dados));
  EXPECT_TRUE(dados.isEmpty());

  // Another zip reader sees the same entries; names are stored as UTF-8.
  if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), caminho, QStringLiteral("content.xml")});
    p.waitForFinished(30000);
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray("<a>olá</a>"));
  }
  EXPECT_TRUE(leFicheiro(caminho).contains(QStringLiteral("Relatório de férias.pdf").toUtf8()));

  // Not an archive, no file, a damaged archive.
  const QString texto = pasta.filePath(QStringLiteral("t.xlsx"));
  QFile t(texto);
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write("isto não é um zip");
  t.close();
  EXPECT_FALSE(ArquivoZip(texto).aberto());
  EXPECT_FALSE(ArquivoZip(pasta.filePath(QStringLiteral("nada.zip"))).aberto());
  QByteArray bytes = leFicheiro(caminho);
  const qsizetype meio = bytes.indexOf("sheet1.xml") + 40; // inside the big entry's deflated data
  bytes[meio] = static_cast<char>(bytes[meio] ^ 0x55);
  const QString estragado = pasta.filePath(QStringLiteral("e.zip"));
  QFile e(estragado);
  ASSERT_TRUE(e.open(QIODevice::WriteOnly));
  e.write(bytes);
  e.close();
  ArquivoZip mau(estragado);
  ASSERT_TRUE(mau.aberto());
  EXPECT_FALSE(mau.le(QStringLiteral("xl/worksheets/sheet1.xml"), dados)) << "a damaged entry is not read as whole";
  EXPECT_TRUE(dados.isEmpty());
  EXPECT_TRUE(mau.le(QStringLiteral("content.xml"), dados));
}

// A path the archive cannot be written at fails.
TEST(ArquivoZip, AnUnwritablePathFails) {
  QTemporaryDir pasta;
  EXPECT_FALSE(ArquivoZip::escreve(pasta.filePath(QStringLiteral("nao/existe/a.zip")), {{QStringLiteral("a"), "b"}},
                                   QDateTime(QDate(2026, 3, 14), QTime(9, 0))));
}
