#include "JanelasModelos.h"

#include "Frm2004EditPagina.h"
#include "frm07ExeCmd.h"
#include "frm07WriteDoc.h"
#include "frm2004EditRegisto.h"

#include "listings/cls2023ListaVer.h"

#include "forms/RegistoJanelas.h"
#include "payslips/clsImpRec.h"

#include <QApplication>

namespace JanelasModelos {

void Regista() {
  RegistoJanelas::regista(QStringLiteral("Frm2004EditPagina"), [](QWidget *pai) { return new Frm2004EditPagina(pai); });
  frm2004EditRegisto::Regista();
  // The outside program of a listing of kind 2 starts through its window.
  cls2023ListaVer::servidores().comando = &frm07ExeCmd::Serve;
  // A pay slip's PDF is written through the document window.
  clsImpRec::JanelaPdf() = [](std::shared_ptr<Report> relatorio, const QString &ficheiro, QString &mensagem) {
    frm07WriteDoc w(QApplication::activeWindow());
    w.setObjRpt(std::move(relatorio));
    w.FilePDF = ficheiro;
    w.exec();
    mensagem = w.Mensagem();
    return w.Resposta();
  };
}

} // namespace JanelasModelos
