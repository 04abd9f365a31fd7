#pragma once

// The small design a band test starts from, and what its page printed.
#include "listings/DesenhoListagem.h"
#include "platform/report/ReportPage.h"

#include <QString>

namespace bandas_apoio {

inline QString s(const char *t) {
  return QString::fromUtf8(t);
}

inline ObjectoListagem obj(int banda, int x, const char *texto = "", const char *campo = "") {
  ObjectoListagem o;
  o.seccao = banda;
  o.esquerda = x;
  o.largura = 1500;
  o.altura = 250;
  o.texto = s(texto);
  o.campo = s(campo);
  return o;
}

// A page with its bands 300 twips high; the group bands take room only where
// a case gives them some.
inline DesenhoListagem desenhoBase(int alturaDetalhe) {
  DesenhoListagem d;
  d.definePagina(720, 720, 10000, 720, 0);
  for (auto &sc : d.seccoes)
    sc.altura = 300;
  for (const int g : {DesenhoListagem::GH1, DesenhoListagem::GH2, DesenhoListagem::GH3, DesenhoListagem::GF3,
                      DesenhoListagem::GF2, DesenhoListagem::GF1})
    d.seccoes[g].altura = 0;
  d.seccoes[DesenhoListagem::Detail].altura = alturaDetalhe;
  return d;
}

// The text the control of design object i printed on a page; empty when it did not print.
inline QString texto(const ReportPage &p, int objecto) {
  const QString nome = QStringLiteral("O%1").arg(objecto + 12);
  for (const ReportPrimitive &pr : p.primitives)
    if (pr.control == nome && pr.kind == ReportPrimitive::Kind::Text)
      return pr.text;
  return QString();
}

} // namespace bandas_apoio
