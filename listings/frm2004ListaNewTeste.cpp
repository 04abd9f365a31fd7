/*
 * Packs a listing design, with its properties, into a definition block and opens the preview
 * window on it in test mode.
 */
#include "frm2004ListaNewTeste.h"

#include "DesenhoListagem.h"
#include "cls2004ListaProp.h"
#include "platform/report/DefinitionContainer.h"

namespace frm2004ListaNewTeste {

frm2004ArPreview *Abre(QWidget *dono, int numero, const QByteArray &definicao, DbConnection &ligacao) {
  PedidoServico p;
  p.numero = numero;
  p.tipo = 1;
  p.layout = definicao;
  p.ligacao = &ligacao;
  p.modal = true;
  p.dono = dono;
  return frm2004ListaModPrev::Abre(p, frm2004ListaPreview::ContextosActuais(), frm2004ListaModPrev::Modo::Teste);
}

frm2004ArPreview *Abre(QWidget *dono, const DesenhoListagem &desenho, const cls2004ListaProp &propriedades,
                       DbConnection &ligacao) {
  DefinitionContainer dc;
  desenho.escreve(dc);
  // A copy takes the save, so the caller's record stays as it was.
  cls2004ListaProp prop = propriedades;
  // Goes into the container that already holds the design, before toBlock turns both into one
  // block.
  prop.SaveDadosListagem(dc, QStringLiteral("Listagens"));
  return Abre(dono, prop.Numero(), dc.toBlock(), ligacao);
}

} // namespace frm2004ListaNewTeste
