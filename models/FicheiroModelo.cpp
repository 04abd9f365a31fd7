/*
 * Writes and reads print models as JSON documents with four entries: a format mark, a version, the
 * model type and the definition. Grava validates a live model and builds the document from it,
 * while GravaBloco wraps an already stored block without making a model of it. Le opens the file
 * and leaves the checks to LeDocumento, which works from the outer document inwards and stops at
 * the first failure.
 */
#include "FicheiroModelo.h"

#include "payslips/Cls07EditObj.h"
#include "platform/sys/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace FicheiroModelo {

bool EModelo(const QString &caminho) {
  return caminho.endsWith(QStringLiteral(".cfs"), Qt::CaseInsensitive);
}

// A blank name stays empty and does not become a bare ".CFS"; both writers refuse an empty path.
QString Caminho(const QString &escolhido) {
  const QString t = escolhido.trimmed();
  if (t.isEmpty())
    return QString();
  return EModelo(t) ? t : t + QStringLiteral(".CFS");
}

QByteArray Documento(const ModeloImpressao &m) {
  // The elements' texts go into the file enciphered.
  DefinitionContainer guardada = m.Definicao();
  Cls07EditObj::CifraTextos(guardada, ModeloImpressao::ChaveTextos());
  // The block is parsed again so that the definition is nested as a JSON object and not as one
  // long quoted string.
  const QJsonDocument def = QJsonDocument::fromJson(guardada.toBlock());
  const QJsonObject raiz{{QStringLiteral("formato"), Formato},
                         {QStringLiteral("versao"), Versao},
                         {QStringLiteral("tipo"), m.TipoDoc},
                         {QStringLiteral("definicao"), def.object()}};
  return QJsonDocument(raiz).toJson(QJsonDocument::Indented);
}

std::optional<ModeloImpressao> LeDocumento(const QByteArray &bytes, QString &erro, QByteArray *bloco) {
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
    erro = QStringLiteral("O ficheiro está danificado ou incompleto e não pode ser lido.");
    return std::nullopt;
  }
  const QJsonObject raiz = doc.object();
  if (raiz.value(QStringLiteral("formato")).toString() != Formato) {
    erro = QStringLiteral("O ficheiro não é um modelo de impressão.");
    return std::nullopt;
  }
  // A version that is missing or not a number counts as 0 and is refused, as is one above Versao.
  const int versao = raiz.value(QStringLiteral("versao")).toInt(0);
  if (versao < 1 || versao > Versao) {
    erro = QStringLiteral("O modelo está na versão %1, que este programa não lê (lê até à versão %2).")
               .arg(versao)
               .arg(Versao);
    return std::nullopt;
  }
  const int tipo = raiz.value(QStringLiteral("tipo")).toInt(0);
  QString falha;
  // fromBlock takes text, so the nested object is written out again, compactly. This is also the
  // text bloco receives: the same content as in the file, without its indentation.
  const QByteArray texto =
      QJsonDocument(raiz.value(QStringLiteral("definicao")).toObject()).toJson(QJsonDocument::Compact);
  const auto def = DefinitionContainer::fromBlock(texto, &falha);
  if (!def) {
    erro = QStringLiteral("A definição do modelo não pode ser lida: %1").arg(falha);
    return std::nullopt;
  }
  auto m = ModeloImpressao::DaDefinicao(*def, erro);
  // The type stands twice in a file, beside the definition and inside its zones. A file that says
  // 10 outside and 11 inside is refused.
  if (m && m->TipoDoc != tipo) {
    erro = QStringLiteral("O tipo do ficheiro (%1) não é o das suas zonas (%2).").arg(tipo).arg(m->TipoDoc);
    return std::nullopt;
  }
  // Filled only once the whole document has been accepted; after a failure the caller's bloco is
  // as it was.
  if (m && bloco)
    *bloco = texto;
  return m;
}

bool Grava(const ModeloImpressao &m, const QString &caminho, QString &erro) {
  const QString problema = m.Valida();
  if (!problema.isEmpty()) {
    erro = problema;
    return false;
  }
  if (caminho.trimmed().isEmpty()) {
    erro = QStringLiteral("Não foi indicado o nome do ficheiro do modelo.");
    return false;
  }
  return AtomicFile::write(caminho, Documento(m), erro);
}

// The block has to parse as a definition, but it does not pass through DaDefinicao or Valida, so
// one that no longer makes a valid model can still be written out. Its texts go as the block holds
// them, with no ciphering here.
bool GravaBloco(const QByteArray &bloco, const QString &caminho, QString &erro) {
  QString falha;
  const auto def = DefinitionContainer::fromBlock(bloco, &falha);
  if (!def) {
    erro = QStringLiteral("A definição do modelo não pode ser lida: %1").arg(falha);
    return false;
  }
  if (caminho.trimmed().isEmpty()) {
    erro = QStringLiteral("Não foi indicado o nome do ficheiro do modelo.");
    return false;
  }
  // The type is read through Cls07EditObj on a copy, and the definition written is the untouched
  // def. Without a zone in column 1 the type is written as 0.
  DefinitionContainer zonas = *def;
  Cls07EditObj o(&zonas);
  const int tipo = o.SetColumn(1) ? Cls07EditObj::numero(o.nome().trimmed()) : 0;
  const QJsonObject raiz{{QStringLiteral("formato"), Formato},
                         {QStringLiteral("versao"), Versao},
                         {QStringLiteral("tipo"), tipo},
                         {QStringLiteral("definicao"), QJsonDocument::fromJson(def->toBlock()).object()}};
  return AtomicFile::write(caminho, QJsonDocument(raiz).toJson(QJsonDocument::Indented), erro);
}

std::optional<ModeloImpressao> Le(const QString &caminho, QString &erro, QByteArray *bloco) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("O ficheiro %1 não pode ser aberto.").arg(QFileInfo(caminho).fileName());
    return std::nullopt;
  }
  QString falha;
  // The reason is collected apart from erro so that the file's name can be put in front of it.
  auto m = LeDocumento(f.readAll(), falha, bloco);
  if (!m)
    erro = QStringLiteral("%1: %2").arg(QFileInfo(caminho).fileName(), falha);
  return m;
}

} // namespace FicheiroModelo
