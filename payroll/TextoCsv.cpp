/*
 * Turns the raw bytes of a CSV file into records in two steps. DescodificaUtf8 yields the text, or
 * the line where decoding failed; Divide then walks a text once, character by character, cutting
 * it into fields and records. Both empty their output first and share no state.
 */
#include "TextoCsv.h"

#include <QStringDecoder>

namespace TextoCsv {

bool DescodificaUtf8(const QByteArray &conteudo, QString &texto, int &linhaErro) {
  texto.clear();
  QStringDecoder utf8(QStringDecoder::Utf8);
  int linha = 1;
  for (const QByteArray &l : conteudo.split('\n')) {
    texto += utf8(l);
    if (utf8.hasError()) {
      linhaErro = linha;
      texto.clear();
      return false;
    }
    texto += QLatin1Char('\n');
    ++linha;
  }
  // The split gives one piece more than there are line breaks, so the loop has added one break too
  // many.
  texto.chop(1);
  if (texto.startsWith(QChar(0xFEFF)))
    texto.remove(0, 1);
  return true;
}

bool Divide(const QString &texto, QChar separador, QList<Registo> &registos, QString &erro) {
  registos.clear();
  Registo atual;
  QString campo;
  bool aspas = false, campoComAspas = false, temAlgo = false;
  int linha = 1;
  const auto fechaRegisto = [&] {
    atual.campos << campo;
    // An empty line leaves one empty field with temAlgo false and is dropped; a line holding just
    // "" has set temAlgo and is kept.
    if (temAlgo || atual.campos.size() > 1 || !campo.isEmpty())
      registos << atual;
    campo.clear();
    atual = Registo{linha, {}};
    temAlgo = false;
    campoComAspas = false;
  };
  for (int i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (aspas) {
      if (c == QLatin1Char('"')) {
        if (i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('"')) {
          campo += c;
          ++i;
        } else {
          aspas = false;
        }
      } else {
        if (c == QLatin1Char('\n'))
          ++linha;
        campo += c;
      }
      continue;
    }
    if (c == QLatin1Char('"')) {
      // Blanks before the opening quote are not part of the field.
      if (!campo.trimmed().isEmpty() || campoComAspas) {
        erro = QStringLiteral("linha %1: aspas no meio de um campo.").arg(linha);
        return false;
      }
      campo.clear();
      aspas = campoComAspas = temAlgo = true;
    } else if (c == separador) {
      atual.campos << campo;
      campo.clear();
      campoComAspas = false;
      temAlgo = true;
    } else if (c == QLatin1Char('\n')) {
      // Counted before the record closes, because fechaRegisto stamps the next record with linha.
      ++linha;
      fechaRegisto();
    } else if (c != QLatin1Char('\r')) {
      campo += c;
      temAlgo = true;
    }
  }
  if (aspas) {
    erro = QStringLiteral("linha %1: aspas por fechar.").arg(atual.linha);
    return false;
  }
  // The last record may end without a line break.
  fechaRegisto();
  return true;
}

} // namespace TextoCsv
