#pragma once
// Zip archives (the .xlsx and .ods packages, the packed exports): one archive
// opened for reading entries by name, and a new archive written whole.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

class ArquivoZip {
public:
  // Opens the archive at `caminho` for reading; aberto() says whether it is one.
  explicit ArquivoZip(const QString &caminho);
  ~ArquivoZip();
  ArquivoZip(const ArquivoZip &) = delete;
  ArquivoZip &operator=(const ArquivoZip &) = delete;

  bool aberto() const { return arquivo_ != nullptr; }
  // The bytes of the entry named `nome` (the name as stored, case counts);
  // false when there is no such entry or it cannot be read whole.
  bool le(const QString &nome, QByteArray &dados);

  // Writes a new archive at `caminho` (replacing what was there) with the
  // given entries (name, bytes), deflated, each dated `data` (the caller's moment).
  static bool escreve(const QString &caminho, const QList<QPair<QString, QByteArray>> &entradas, const QDateTime &data);

private:
  void *arquivo_ = nullptr;
};
