#pragma once
// An extra-fields screen whose write fails: two text boxes, "Nota" and
// "Falta", over a companion table that refuses an empty "Falta", so a save
// that fills only the note cannot write the extra fields.
#include "custom/Cls06EFObjCampo.h"

namespace mainteste {

// The statement that makes the companion table u_<tabela>, keyed by `chave`.
inline QString TabelaCamposQueFalham(const QString &tabela, const QString &chave) {
  return QStringLiteral("CREATE TABLE u_%1 (%2 INTEGER, Nota VARCHAR(20), Falta VARCHAR(20) CHECK (Falta <> ''))")
      .arg(tabela, chave);
}

// The screen of the two boxes under `titulo`, for `tabela` (none: the
// window's own table) keyed by `chave`.
inline Cls06EFObjCampo EcraCamposQueFalham(const QString &titulo, const QString &tabela = {},
                                           const QString &chave = {}) {
  Cls06EFObjCampo d;
  d.Tabela = tabela;
  d.ChaveID = chave;
  d.Caption[0] = titulo;
  for (const char *coluna : {"Nota", "Falta"}) {
    CampoEcra c;
    c.Objecto = QStringLiteral("TXT");
    c.Coluna = QString::fromLatin1(coluna);
    c.Esquerda = 1200;
    c.Topo = d.campos.isEmpty() ? 120 : 540;
    c.Largura = 2000;
    c.Altura = 315;
    d.campos << c;
  }
  return d;
}

} // namespace mainteste
