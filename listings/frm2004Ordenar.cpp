#include "frm2004Ordenar.h"

frm2004Ordenar::frm2004Ordenar(QWidget *parent)
    : GridLevelsDialog(Levels::Sorts, QStringLiteral("Ordenar Colunas"),
                       QStringLiteral("Ordenação de Colunas na Grelha"), QStringLiteral("Ordenar por"), parent) {
  setObjectName(QStringLiteral("frm2004Ordenar"));
}
