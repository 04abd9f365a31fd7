#pragma once
// "Pré-Visualização de Mapas v2": the listing designer's test of the listing
// it is editing. The design as the designer holds it (saved or not) runs on
// the designer's connection: its parameters as written, the report's pages,
// zoom, paging, printing on the default printer and the exports.
#include "frm2004ListaModPrev.h"

class DesenhoListagem;
class cls2004ListaProp;

namespace frm2004ListaNewTeste {

// Opens the test window modally over `dono` for the stored form of the
// design (DesenhoListagem::escreve and cls2004ListaProp::SaveDadosListagem
// into one DefinitionContainer), with the session's contexts as installed by
// frm2004ListaPreview::Instala. The window lives until it is closed.
frm2004ArPreview *Abre(QWidget *dono, int numero, const QByteArray &definicao, DbConnection &ligacao);
// The same for a design and its property record (its SQL among them).
frm2004ArPreview *Abre(QWidget *dono, const DesenhoListagem &desenho, const cls2004ListaProp &propriedades,
                       DbConnection &ligacao);

} // namespace frm2004ListaNewTeste
