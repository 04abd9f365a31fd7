#include "frm2004ListaPreview.h"
#include "frm07WriteNow.h"
#include "frm2004ListaModPrev.h"

#include "platform/report/DefinitionContainer.h"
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
std::function<Contextos()> g_contextos;

} // namespace

frm2004ArPreview *UltimaJanela() {
  return g_ultima.data();
}

Contextos ContextosActuais() {
  return g_contextos ? g_contextos() : Contextos{};
}

void Instala(std::function<Contextos()> contextos) {
  g_contextos = contextos;
  auto &sv = cls2023ListaVer::servidores();
  const auto prepara = [contextos](PedidoServico &p, QString &erro) {
    const Contextos c = contextos ? contextos() : Contextos{};
    return ar2004ListaCfgMapa::Prepara(p, c.sql, c.relatorio, erro);
  };
  // The listing's window: its parameters first, or the run at once.
  sv.pagina = [contextos](PedidoServico &p, QString &erro) {
    // A definition that cannot be read is told to the caller, as the other servers tell it.
    QString falha;
    if (!DefinitionContainer::fromBlock(p.layout, &falha)) {
      erro = QStringLiteral("Listagem Nº %1: a definição não pode ser lida (%2).").arg(p.numero).arg(falha);
      return false;
    }
    g_ultima = frm2004ListaModPrev::Abre(p, contextos ? contextos() : Contextos{});
    p.janela = g_ultima.data();
    return true;
  };
  // Written to its file in the listing PDF writer's window.
  // Its build's failure told as the writer's own.
  sv.ficheiro = [contextos](PedidoServico &p, QString &erro) {
    return frm07WriteNow::Escreve(
        p,
        [contextos](PedidoServico &pedido, QString &e) {
          const Contextos c = contextos ? contextos() : Contextos{};
          return ar2004ListaCfgMapa::Prepara(pedido, c.sql, c.relatorio, e, QString(),
                                             QStringLiteral("FALHA AO CONSTRUIR LISTAGEM"));
        },
        erro);
  };
  sv.impressaoDirecta = [prepara](PedidoServico &p, QString &erro) {
    auto rpt = prepara(p, erro);
    if (!rpt)
      return false;
    rpt->Parametros = QStringLiteral("NÃO DISPONÍVEIS NA IMPRESSÃO DIRECTA");
    return ImprimeDirecto(*rpt, p.impressora, erro);
  };
}

bool ImprimeDirecto(ar2004ListaCfgMapa &rpt, const QString &impressora, QString &erro) {
  const ReportDocument doc = rpt.run();
  std::unique_ptr<QPrinter> printer = criaImpressora(impressora);
  ReportPrinter::setUp(*printer, doc);
  if (!ReportPrinter::print(doc, *printer, &erro))
    return false;
  // Each page printed confirms its rows (a failure is told in its own dialog).
  for (int pagina = 1; pagina <= doc.pageCount(); ++pagina)
    rpt.pagePrinted(pagina);
  return true;
}

} // namespace frm2004ListaPreview
