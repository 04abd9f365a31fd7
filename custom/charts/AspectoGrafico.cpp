/*
 * Turns a chart's look into compact JSON and back, and names the temporary file kept for a chart.
 * Guarda writes the fields beside a format name and a version; Le refuses text that lacks that
 * pair, then reads the fields one by one and brings the numbers into range. Both sides spell out
 * the same keys, so a key renamed on one side only makes that field fall back to its default
 * without an error.
 */
#include "AspectoGrafico.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString Formato = QStringLiteral("QVASPECTO");
}

QString AspectoGrafico::FicheiroUltimo(const QString &pasta, int numero) {
  return QDir(pasta).filePath(QStringLiteral("graf_%1.tmp").arg(numero));
}

QByteArray AspectoGrafico::Guarda() const {
  QJsonObject o;
  o[QStringLiteral("formato")] = Formato;
  o[QStringLiteral("versao")] = Versao;
  o[QStringLiteral("tema")] = tema;
  o[QStringLiteral("legenda")] = legenda;
  o[QStringLiteral("posicaoLegenda")] = posicaoLegenda;
  o[QStringLiteral("rotulos")] = rotulos;
  o[QStringLiteral("animacao")] = animacao;
  o[QStringLiteral("tresD")] = tresD;
  o[QStringLiteral("linhas")] = linhas;
  o[QStringLiteral("tituloX")] = tituloX;
  o[QStringLiteral("tituloY")] = tituloY;
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

bool AspectoGrafico::Le(const QByteArray &bytes, AspectoGrafico &a, QString &erro) {
  // Reset first, so that each early return leaves the default look and not what the caller held
  // before.
  a = AspectoGrafico();
  QJsonParseError pe{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
    // Bytes that open with a brace count as this program's own text gone bad; others, an empty
    // array included, are reported as an older program's.
    erro = bytes.startsWith("{")
               ? QStringLiteral("O aspecto guardado do gráfico está danificado; o gráfico usa o aspecto de origem.")
               : QStringLiteral("O aspecto guardado do gráfico é de um programa antigo e não pode ser lido; o "
                                "gráfico usa o aspecto de origem.");
    return false;
  }
  const QJsonObject o = doc.object();
  if (o.value(QStringLiteral("formato")).toString() != Formato) {
    erro = QStringLiteral("O ficheiro dado não é um aspecto de gráfico.");
    return false;
  }
  // A missing version reads as 0 and is refused here too.
  if (o.value(QStringLiteral("versao")).toInt() != Versao) {
    erro = QStringLiteral("O aspecto do gráfico é da versão %1 do formato, que este programa não lê.")
               .arg(o.value(QStringLiteral("versao")).toInt());
    return false;
  }
  // A missing key gives the same value as the struct's initialiser, hence the explicit true and 2
  // below. Numbers are clamped, so a stored theme of 12 becomes 7.
  a.tema = qBound(0, o.value(QStringLiteral("tema")).toInt(), 7);
  a.legenda = o.value(QStringLiteral("legenda")).toBool(true);
  a.posicaoLegenda = qBound(0, o.value(QStringLiteral("posicaoLegenda")).toInt(2), 3);
  a.rotulos = o.value(QStringLiteral("rotulos")).toBool();
  a.animacao = o.value(QStringLiteral("animacao")).toBool();
  a.tresD = o.value(QStringLiteral("tresD")).toBool(true);
  a.linhas = o.value(QStringLiteral("linhas")).toBool();
  a.tituloX = o.value(QStringLiteral("tituloX")).toString();
  a.tituloY = o.value(QStringLiteral("tituloY")).toString();
  return true;
}
