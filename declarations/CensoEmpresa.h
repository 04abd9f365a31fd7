#pragma once
// The census company row (QPessoal, IdEmp = 1): made once from the company's
// identity, refreshed from the head office (establishment "0000") and saved
// from the census window's boxes. Nothing here writes back to the company or
// to the establishment.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class DbConnection;

namespace CensoEmpresa {

// The company's identity as the session holds it.
struct Identidade {
  QString nome, morada, localidade, codigoPostal, cae, nif;
};

// Makes the row when it is missing (one insert, checked); false with a
// Portuguese erro when it cannot be made.
bool garanteLinha(DbConnection &cn, const Identidade &id, const QDate &hoje, QString &erro);
// The row's columns by name (upper case keys); empty with erro on a failure.
bool le(DbConnection &cn, QVariantMap &linha, QString &erro);

// The head office's values by the census column they go to ("MoradaEmp" ...).
// existe is false when there is no establishment "0000".
struct Sede {
  bool existe = false;
  QList<QPair<QString, QString>> valores;
  int idFreguesia = 0;
  QString codFreguesia;
};
bool leSede(DbConnection &cn, Sede &s, QString &erro);
extern const char *const kSemSede; // "OBRIGATÓRIO A CRIAÇÃO DO EST. 0000 = SEDE"

// Saves the given columns of the row; only columns the census row has are
// accepted, values are bound.
bool grava(DbConnection &cn, const QList<QPair<QString, QVariant>> &valores, QString &erro);

// Whether the census has been calculated (QPessoal_Est holds a row).
bool calculosEfectuados(DbConnection &cn);

// The district and concelho of a parish code; false when no parish has it.
bool concelhoDistrito(DbConnection &cn, const QString &codFreg, QString &concelho, QString &distrito);

// The columns a census window may save, in the order of its boxes.
const QStringList &colunasQuadroPessoal();
const QStringList &colunasBolsa();

} // namespace CensoEmpresa
