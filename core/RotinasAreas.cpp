#include "RotinasAreas.h"

#include <QComboBox>
#include <QStringList>

namespace CV2004RotinasBase {

namespace {

void carrega(QComboBox &lista, const QStringList &entradas) {
  lista.clear();
  lista.addItems(entradas);
  // The caller selects the stored number; until then nothing is chosen.
  lista.setCurrentIndex(-1);
}

} // namespace

void CarregaAreas(QComboBox &lista) {
  carrega(lista, {QStringLiteral("N/D"), QStringLiteral("Funcionários"), QStringLiteral("Remunerações"),
                  QStringLiteral("Processamento"), QStringLiteral("Faltas"), QStringLiteral("Férias"),
                  QStringLiteral("Movimentos"), QStringLiteral("Planos Trabalho")});
}

void CarregaMenus(QComboBox &lista) {
  // Position 5, "Nenhum", is the group of listings that no menu offers.
  carrega(lista,
          {QStringLiteral("Listagens"), QStringLiteral("Tabelas"), QStringLiteral("Funcionários"),
           QStringLiteral("Processamento"), QStringLiteral("Mapas"), QStringLiteral("Nenhum"),
           QStringLiteral("Análises"), QStringLiteral("Configurar"), QStringLiteral("Op.Especiais"),
           QStringLiteral("Tabelas (P)"), QStringLiteral("Funcionários (P)"), QStringLiteral("Processamento (P)"),
           QStringLiteral("Mapas (P)"), QStringLiteral("Balanço Social (P)")});
}

} // namespace CV2004RotinasBase
