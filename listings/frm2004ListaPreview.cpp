#include "frm2004ListaPreview.h"

#include "cls2004ListaProp.h"
#include "frm2004ListaSobre.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/frm2004ArPreview.h"

#include <QPointer>
#include <QWidget>

namespace frm2004ListaPreview {

std::function<std::unique_ptr<QPrinter>(const QString &nome)> criaImpressora = [](const QString &nome) {
  auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!nome.trimmed().isEmpty())
    p->setPrinterName(nome);
  return p;
};

namespace {

QPointer<frm2004ArPreview> g_ultima;

} // namespace

frm2004ArPreview *UltimaJanela() {
  return g_ultima.data();
}

void Instala(std::function<Contextos()> contextos) {
  auto &sv = cls2023ListaVer::servidores();
  const auto prepara = [contextos](PedidoServico &p, QString &erro) {
    const Contextos c = contextos ? contextos() : Contextos{};
    return ar2004ListaCfgMapa::Prepara(p, c.sql, c.relatorio, erro);
  };
  sv.pagina = [prepara](PedidoServico &p, QString &erro) {
    auto rpt = prepara(p, erro);
    if (!rpt)
      return false;
    auto *w = new frm2004ArPreview(qobject_cast<QWidget *>(p.dono));
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The listing's about box from the toolbar.
    if (auto d = DefinitionContainer::fromBlock(p.layout)) {
      auto definicao = std::make_shared<DefinitionContainer>(*d);
      auto prop = std::make_shared<cls2004ListaProp>();
      prop->setNumero(p.numero);
      prop->LoadDadosListagem(*definicao);
      w->setSobre([w, definicao, prop] {
        frm2004ListaSobre::Mostra(*prop, definicao.get(), QString::number(prop->Numero()), prop->Versao(),
                                  prop->DATA().toString(QStringLiteral("dd-MM-yyyy")), w);
      });
    }
    w->RunReport(rpt);
    g_ultima = w;
    if (p.modal)
      w->setWindowModality(Qt::ApplicationModal);
    w->show();
    return true;
  };
  sv.ficheiro = [prepara](PedidoServico &p, QString &erro) {
    auto rpt = prepara(p, erro);
    return rpt && ReportPdfWriter::write(rpt->run(), p.ficheiro, &erro);
  };
  sv.impressaoDirecta = [prepara](PedidoServico &p, QString &erro) {
    auto rpt = prepara(p, erro);
    if (!rpt)
      return false;
    rpt->Parametros = QStringLiteral("NÃO DISPONÍVEIS NA IMPRESSÃO DIRECTA");
    const ReportDocument doc = rpt->run();
    std::unique_ptr<QPrinter> impressora = criaImpressora(p.impressora);
    ReportPrinter::setUp(*impressora, doc);
    if (!ReportPrinter::print(doc, *impressora, &erro))
      return false;
    // The rows are confirmed once, now that they went to the printer.
    return rpt->ConfirmaImpressao(p.ligacao ? p.ligacao->info().toString() : p.cadeiaLigacao, erro);
  };
}

} // namespace frm2004ListaPreview
