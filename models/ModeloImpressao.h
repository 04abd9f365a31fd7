#pragma once
// A whole print model as the editor holds it: the model type, the page
// margins and width, the three zone heights, the two pay-slip flags and the
// elements in drawing order (the back-most first). `Definicao` writes it as
// the definition the register stores and the pay-slip layouts read (zone
// entries E1 to E3, then one element entry per element, through
// Cls07EditObj); `DaDefinicao` reads one back, refusing with a Portuguese
// message what it cannot take whole.
#include "cls2004EditElemento.h"

#include "platform/report/DefinitionContainer.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

class ModeloImpressao {
public:
  static constexpr int TipoCurto = 10, TipoPagina = 11;
  static constexpr int MargemPadrao = 566;

  int TipoDoc = TipoCurto;
  int MargSup = MargemPadrao, MargEsq = MargemPadrao, MargInf = MargemPadrao;
  int LargPagina = 10772;
  std::array<int, 3> AltZona{2300, 240, 1500};
  bool EscondeSSIRS = false, EscondeFerias = false;
  QList<cls2004EditElemento> Elementos;

  DefinitionContainer Definicao() const;
  // The installation's key word of the elements' texts ("ChaveTextosModelos").
  static QString ChaveTextos();
  static std::optional<ModeloImpressao> DaDefinicao(const DefinitionContainer &d, QString &erro);

  // What is wrong with the model, in Portuguese, naming the element; empty
  // when it can be written and read back whole.
  QString Valida() const;

  // The register's kind for a model type: 10 gives 1, 11 gives 2; 0 otherwise.
  static int TipoRegisto(int tipoDoc);

  bool operator==(const ModeloImpressao &) const = default;
};
