#pragma once
// The settings of a print model as the slip print job uses them: margins,
// type (fixed or one of the two configurable layouts), printer, and for a
// configurable model its definition (zones and elements).
#include "platform/report/DefinitionContainer.h"

#include <QString>
#include <QStringList>

class DbConnection;

class cls2004ConfigMapa {
public:
  float TopMargin = 800, BottomMargin = 800, LeftMargin = 800, RightMargin = 800;
  int TipoMapa = 0;   // 0 fixed layout, 1 short configurable, 2 full-page configurable
  QString Impressora; // the printer stored with the model (trimmed)
  // The models' key word for the elements' texts (empty: the default one).
  QString ChaveTextos;

  // Reads the model's row of Modelos (with an option, the row "code_option"
  // first). False when there is none, when the query fails or, for a
  // configurable model, when its definition cannot be read (MsgErro says
  // which); a load that finds nothing leaves every setting as it was.
  bool LoadMapa(const QString &codigo, DbConnection &cn, const QString &opcao = QString());
  QString MsgErro() const { return msgErro_; }
  // The last load found no row of that code (as against a failed query or a
  // damaged definition).
  bool Inexistente() const { return inexistente_; }
  // The definition of the last configurable model loaded.
  const DefinitionContainer &Definicao() const { return definicao_; }

  // The stored printer when one of that exact name is installed; empty (the
  // system's default) otherwise.
  QString DeviceName(const QStringList &instaladas) const;

  // A number written with "," or "." as its decimal separator; 0 when none.
  static double Numero(const QString &texto);

private:
  DefinitionContainer definicao_;
  QString msgErro_;
  bool inexistente_ = false;
};
