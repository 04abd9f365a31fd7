#pragma once
// CSV text as the program reads it from files users hand in: UTF-8 (a byte
// that is not is refused with its line, never read as another letter, and a
// leading byte-order mark is dropped), fields split by a separator with
// double quotes around a field that holds the separator, a line break or a
// quote (written twice), blank lines skipped.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace TextoCsv {

struct Registo {
  int linha = 1; // the line of the file the record starts on
  QStringList campos;
};

// False with the line (from 1) of the first byte that is not UTF-8.
bool DescodificaUtf8(const QByteArray &conteudo, QString &texto, int &linhaErro);

// The records of the text. False with erro ("linha N: ...") for a quote left
// open or one in the middle of a field.
bool Divide(const QString &texto, QChar separador, QList<Registo> &registos, QString &erro);

} // namespace TextoCsv
