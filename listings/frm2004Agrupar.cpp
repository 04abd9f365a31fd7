#include "frm2004Agrupar.h"

frm2004Agrupar::frm2004Agrupar(QWidget *parent)
    : GridLevelsDialog(Levels::Groups, QStringLiteral("Definir Grupos"),
                       QStringLiteral("Definir Grupos na Lista de Dados"), QStringLiteral("Agrupar por"), parent) {
  setObjectName(QStringLiteral("frm2004Agrupar"));
}
