#pragma once
// Print models in table Modelos of the company-year database: reading,
// inserting, changing and deleting rows, every value bound. Grava writes the
// row and its model block in one transaction and reports its outcome; a
// change is refused when another workstation changed the row since it was
// read. Elimina deletes any model, the company's configured slip model too.
// The register window (frm2004EditRegisto) saves through the record store with
// its own rules and writes the block with GravaBloco inside that save.
#include "ModeloImpressao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class DbConnection;

struct RegistoModelo {
  int IdModelo = 0; // 0: not yet saved
  QString CodModelo, DescModelo, ObsModelo;
  int TipoModelo = 0; // 0 integrated, 1 short configurable slip, 2 page slip
  int MTopModelo = 0, MInfModelo = 0, MEsqModelo = 0, MDirModelo = 0;
  QString ImpressoraModelo;
  QString ConfModelo; // the model block; empty for an integrated model
  QString ControloUser;
  QDate Registo, ControloData;
  bool operator==(const RegistoModelo &) const = default;
};

class ArmazemModelos {
public:
  explicit ArmazemModelos(DbConnection &cn) : cn_(cn) {}

  static constexpr int TamanhoCodigo = 10, TamanhoDescricao = 50, TamanhoObservacoes = 250;

  // Every model by code; empty with `erro` on a failure.
  QList<RegistoModelo> Lista(QString &erro) const;
  // The model of that code (trimmed); nullopt when there is none (erro empty) or on a failure (erro says).
  std::optional<RegistoModelo> Le(const QString &codigo, QString &erro) const;
  // Inserts (IdModelo 0) or updates the row with its block, in one
  // transaction. `lido` is the row as it was read for an update: when the
  // stored row differs from it, another workstation changed it and nothing is
  // written. On success `r` holds the row as stored (its id, dates and user).
  bool Grava(RegistoModelo &r, const std::optional<RegistoModelo> &lido, const QString &utilizador,
             const QDate &dataTrabalho, QString &erro);
  // Deletes the model, whichever it is.
  bool Elimina(const RegistoModelo &r, QString &erro);

  // Writes a model's kind and block into its row (inside the caller's transaction); erro: the engine's reason.
  static bool GravaBloco(DbConnection &cn, const QVariant &idModelo, int tipo, const QString &bloco, QString &erro);

  // The card after a model file is imported: kind, margins and block from the model.
  static void Importa(RegistoModelo &r, const ModeloImpressao &m);
  // The stored block read back as a model.
  static std::optional<ModeloImpressao> Modelo(const RegistoModelo &r, QString &erro);
  // What is wrong with the card (code, description, kind); empty when sound.
  static QString Valida(const RegistoModelo &r);

private:
  std::optional<RegistoModelo> lePor(const QString &coluna, const QVariant &valor, QString &erro) const;
  DbConnection &cn_;
};
