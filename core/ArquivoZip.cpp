/*
 * Reads entries by name from a zip archive held open for the object's life, and writes a whole new
 * archive in one static call, both through minizip. Reading shares the handle that the constructor
 * opens and the destructor closes; writing uses a handle of its own and needs no object.
 */
#include "ArquivoZip.h"

#include <QFile>
#include <unzip.h>
#include <zip.h>

ArquivoZip::ArquivoZip(const QString &caminho) {
  const QByteArray nome = QFile::encodeName(caminho);
  arquivo_ = unzOpen64(nome.constData());
}

ArquivoZip::~ArquivoZip() {
  if (arquivo_)
    unzClose(static_cast<unzFile>(arquivo_));
}

bool ArquivoZip::le(const QString &nome, QByteArray &dados) {
  dados.clear();
  if (!arquivo_)
    return false;
  unzFile uf = static_cast<unzFile>(arquivo_);
  if (unzLocateFile(uf, nome.toUtf8().constData(), 1) != UNZ_OK || unzOpenCurrentFile(uf) != UNZ_OK)
    return false;
  char bloco[65536];
  int lidos = 0;
  // The read gives a byte count, 0 at the entry's end and a negative number on error, so lidos ==
  // 0 after the loop means the entry was read whole.
  while ((lidos = unzReadCurrentFile(uf, bloco, sizeof bloco)) > 0)
    dados.append(bloco, lidos);
  // Closing checks the entry's CRC once it has been read to its end.
  const bool ok = unzCloseCurrentFile(uf) == UNZ_OK && lidos == 0;
  if (!ok)
    dados.clear();
  return ok;
}

bool ArquivoZip::escreve(const QString &caminho, const QList<QPair<QString, QByteArray>> &entradas,
                         const QDateTime &data) {
  const QByteArray nomeArquivo = QFile::encodeName(caminho);
  zipFile zf = zipOpen64(nomeArquivo.constData(), APPEND_STATUS_CREATE);
  if (!zf)
    return false;
  zip_fileinfo info{};
  const QDate dia = data.date();
  const QTime hora = data.time();
  info.tmz_date.tm_year = static_cast<uInt>(dia.year());
  // minizip counts months from 0: March is 3 in QDate and goes in as 2.
  info.tmz_date.tm_mon = static_cast<uInt>(dia.month() - 1);
  info.tmz_date.tm_mday = static_cast<uInt>(dia.day());
  info.tmz_date.tm_hour = static_cast<uInt>(hora.hour());
  info.tmz_date.tm_min = static_cast<uInt>(hora.minute());
  info.tmz_date.tm_sec = static_cast<uInt>(hora.second());
  // Bit 11 of the general flags: the entry's name is UTF-8.
  constexpr uLong nomeUtf8 = 1u << 11;
  bool ok = true;
  for (const auto &e : entradas) {
    // The zip64 form has to be chosen before the data is written, hence from the size known here.
    const bool grande = e.second.size() >= 0xffffffffLL;
    if (zipOpenNewFileInZip4_64(zf, e.first.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                nomeUtf8, grande ? 1 : 0) != ZIP_OK) {
      ok = false;
      break;
    }
    for (qsizetype feito = 0; ok && feito < e.second.size();) {
      // At most 1 MiB goes out at a time, as the length parameter is an unsigned int; an empty
      // entry skips the loop and is stored with no bytes.
      const unsigned parte = static_cast<unsigned>(qMin<qsizetype>(e.second.size() - feito, 1 << 20));
      ok = zipWriteInFileInZip(zf, e.second.constData() + feito, parte) == ZIP_OK;
      feito += parte;
    }
    if (zipCloseFileInZip(zf) != ZIP_OK)
      ok = false;
    if (!ok)
      break;
  }
  // Closing writes the central directory, without which the archive cannot be read, so a failure
  // here fails the whole call.
  if (zipClose(zf, nullptr) != ZIP_OK)
    ok = false;
  return ok;
}
