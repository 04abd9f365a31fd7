#pragma once
// The SANE configuration of the tests: one folder for the whole program (the
// library keeps the folder it first read), whose dll.conf each test writes
// (read again at each start of the library): "test" makes SANE's test
// backend the only one, an empty text leaves no scanner at all.
#include <QFile>
#include <QTemporaryDir>

// SANE's test backend reads a page on a thread of its own whose buffer it
// does not free before the backend is unloaded: under the leak check of the
// sanitizers' build the cases that scan from it are left to the checked build.
#if defined(__SANITIZE_ADDRESS__)
#define QV_SANE_TESTE_FORA_DOS_SANITIZADORES()                                                                         \
  GTEST_SKIP() << "o módulo de teste do SANE não liberta a memória da sua leitura: corre na compilação verificada"
#else
#define QV_SANE_TESTE_FORA_DOS_SANITIZADORES() (void)0
#endif

namespace saneteste {

inline void backends(const QByteArray &dll) {
  static QTemporaryDir pasta;
  static const bool definida = (qputenv("SANE_CONFIG_DIR", pasta.path().toLocal8Bit()), true);
  (void)definida;
  QFile f(pasta.filePath(QStringLiteral("dll.conf")));
  if (f.open(QIODevice::WriteOnly))
    f.write(dll);
  QFile t(pasta.filePath(QStringLiteral("test.conf")));
  if (t.open(QIODevice::WriteOnly))
    t.write("number_of_devices 2\nmode Gray\ndepth 8\nresolution 25.0\n");
}

} // namespace saneteste
