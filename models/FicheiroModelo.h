#pragma once
// The model file: one print model in one document of this program's own,
// versioned form (its kind, its version, the model type and the definition
// with its pictures inside), named with ".CFS" in any letter case and written
// under a temporary name renamed into place when whole.
#include "ModeloImpressao.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace FicheiroModelo {

inline constexpr int Versao = 1;
inline const QString Formato = QStringLiteral("Quorvent.ModeloImpressao");

// The path a chosen name is written to: the name itself when it already ends
// in ".cfs" in any case, else the name with ".CFS" added. One name, one file.
QString Caminho(const QString &escolhido);
// Whether a path names a model file (ends in ".cfs", any case).
bool EModelo(const QString &caminho);

QByteArray Documento(const ModeloImpressao &m);
// `bloco`, when given, receives the file's definition as it stands in it.
std::optional<ModeloImpressao> LeDocumento(const QByteArray &bytes, QString &erro, QByteArray *bloco = nullptr);

// False (nothing written, a Portuguese message) when the model does not
// validate or the file cannot be written.
bool Grava(const ModeloImpressao &m, const QString &caminho, QString &erro);
// A stored model block written as it stands, under the type its header zone (E1) names;
// false only when the block is no definition at all or the file cannot be written.
bool GravaBloco(const QByteArray &bloco, const QString &caminho, QString &erro);
std::optional<ModeloImpressao> Le(const QString &caminho, QString &erro, QByteArray *bloco = nullptr);

} // namespace FicheiroModelo
