#pragma once
// What the listing flows of the associations window share: the associations
// and their dues (two years, two kinds, an association left out), the
// listing of the dues of the association on the card (number 20027, its
// association as parameter 1) and the page-design servers with the user.
#include "listings/frm2004ListaPreview.h"
#include "platform/db/DbConnection.h"

#include <gtest/gtest.h>

namespace quotas {

inline const QString &Sql() {
  static const QString sql =
      QStringLiteral("SELECT Ano, Tipo, Socio, Valor, Codigo FROM Quotas WHERE [!T!CodAsso:=:Asso{P:1}] "
                     "ORDER BY Ano, Tipo, Socio");
  return sql;
}

inline void cria(DbConnection &cn) {
  for (const char *sql : {"INSERT INTO Associacao (CodAsso, DescAsso) VALUES ('A01', 'Associação Comercial'), "
                          "('A02', 'Outra')",
                          "CREATE TABLE Quotas (CodAsso VARCHAR(10), Ano VARCHAR(4), Tipo VARCHAR(10), "
                          "Socio VARCHAR(30), Valor NUMERIC(19,4), Codigo VARCHAR(20))",
                          "INSERT INTO Quotas VALUES ('A01', '2025', 'Anual', 'Ana', '1250.50', '5601234567890'), "
                          "('A01', '2025', 'Anual', 'Rui', '100', '5601234567891'), "
                          "('A01', '2026', 'Mensal', 'Eva', '49.50', '5601234567892'), "
                          "('A02', '2026', 'Mensal', 'Fora', '999', '5601234567893')"})
    ASSERT_TRUE(cn.exec(QString::fromUtf8(sql))) << cn.lastError().toStdString();
}

// The page-design listings served with this user.
inline void instalaPrevia(const QString &utilizador) {
  frm2004ListaPreview::Instala([utilizador] {
    frm2004ListaPreview::Contextos c;
    c.sql.utilizador = c.relatorio.utilizador = utilizador;
    return c;
  });
}

} // namespace quotas
