#pragma once
// What the files of the work plans window share: its caption and the day
// grid's columns. The window, its bar and keys are in frmDiarioMov.cpp, the
// card (the plan of one employee, its commands and its saving) in
// frmDiarioMovFicha.cpp, the list of a period's lines and the listings in
// frmDiarioMovLista.cpp.
#include <QString>
#include <QtCore/qnamespace.h>

namespace frmDiarioMovComum {

inline const QString kTitulo = QStringLiteral("Planos de Trabalho");

// The day grid's columns, in their order.
enum ColunaDia { cLinha, cData, cDia, cOff, cManha, cTarde, cCCHE, cFT, cFE, cHE, cCC, cST1, cST2, NColunasDia };

inline const char *const kChavesDia[NColunasDia] = {
    "LINHA", "DATA", "DIA", "OFF", "CCUSTO1", "CCUSTO2", "CCUSTO_HE", "ComFT", "ComFE", "ComHE", "ComCC", "ST1", "ST2"};

inline QString chaveDia(ColunaDia c) {
  return QString::fromLatin1(kChavesDia[c]);
}

// The role of a cost centre's description in the centres' list (its code the item's text, its id the data).
inline constexpr int DescricaoCentro = Qt::UserRole + 1;

} // namespace frmDiarioMovComum
