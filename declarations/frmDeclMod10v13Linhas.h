#pragma once
// The annual declaration window's holder lines: the grid's declaration for
// each file version, and the lines read from and put into it.
#include "DeclaracaoAnual.h"
#include "forms/GrelhaLinhas.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace frmDeclMod10v13 {

// The holder grid's name, the key its lines are saved under.
inline const QString kRendimentos = QStringLiteral("Rendimentos");

// Version 04 keeps Quadro 4 in its own meaning.
bool anexoAntigo(DeclaracaoAnual::Versao v);

// Whether the version's file carries that field of that record: the card
// shows what the version declares.
bool levaCampo(DeclaracaoAnual::Versao v, const char *registo, const QString &campo);

GrelhaLinhas::Declaracao declaracaoLinhas(DeclaracaoAnual::Versao v);
// A line as the import gives it to the grid, numbered n.
QVariantMap paraLinha(const DeclaracaoAnual::LinhaRendimento &l, int n);
QList<DeclaracaoAnual::LinhaRendimento> linhasDe(const LinhasGrelha &g);
// The three line buttons (btGrelha_0 to _2: insert, delete, append), each with its label at its side (Label9_0 to
// _2), in a column beside the holder grid on its page.
void botoesDasLinhas(QWidget *pagina, const GrelhaLinhas::NaJanela &linhas);

} // namespace frmDeclMod10v13
