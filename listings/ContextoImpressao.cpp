/*
 * Supplies the printing context in force, works out its printer and sheet size, and stores the
 * user's margins. atual() returns the context installed with definir(), or else one built on first
 * use and kept for the whole run. InfoPagina measures the printer that Impressora() picks.
 */
#include "ContextoImpressao.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/PrinterList.h"

#include <QPrinter>

namespace {
// Not owned: an installed context must stay alive until another, or nullptr, replaces it.
ContextoImpressao *g_instalado = nullptr;
} // namespace

ContextoImpressao &ContextoImpressao::atual() {
  static ContextoImpressao proprio;
  return g_instalado ? *g_instalado : proprio;
}

void ContextoImpressao::definir(ContextoImpressao *c) {
  g_instalado = c;
}

QString ContextoImpressao::Impressora() const {
  return ImpressoraActual.trimmed().isEmpty() ? PrinterList::defaultName() : ImpressoraActual;
}

bool ContextoImpressao::InfoPagina(QSize &pagina, QSize &imprimivel) const {
  const QString nome = Impressora();
  if (nome.trimmed().isEmpty())
    return false;
  QPrinter p(QPrinter::HighResolution);
  p.setPrinterName(nome);
  if (Papel.isValid())
    p.setPageSize(Papel);
  p.setPageOrientation(Orientacao);
  const QPageLayout l = p.pageLayout();
  const QRect folha = l.fullRectPoints();
  const QRect area = l.paintRectPoints();
  if (folha.isEmpty())
    return false;
  // A point is 20 twips: an A4 sheet of 595 x 842 points gives 11900 x 16840.
  pagina = folha.size() * 20;
  imprimivel = area.size() * 20;
  return true;
}

std::function<void(const ContextoImpressao &)> &ContextoImpressao::MargensGravadas() {
  // One handler shared by all contexts, returned by reference so that it can be assigned; while
  // empty it is skipped.
  static std::function<void(const ContextoImpressao &)> f;
  return f;
}

bool ContextoImpressao::SaveConfigUsr() {
  // The margins are the user's from now on, whether or not the row takes them.
  if (MargensGravadas())
    MargensGravadas()(*this);
  QString erro;
  const Sessao &s = Sessao::atual();
  auto c = DbConnection::open(s.LigacaoPrincipal, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (c && c->exec(QStringLiteral("UPDATE Users SET MarginLeft = ?, MarginRight = ?, MarginTop = ?, MarginBottom = ? "
                                  "WHERE CodUsr = ?"),
                   {LeftMargin, RightMargin, TopMargin, BottomMargin, Codigo}))
    return true;
  // Without a connection the reason is in erro, filled by open(); after a failed UPDATE it is in
  // the connection's lastError().
  QString msg = QStringLiteral("FALHA AO ACTUALIZAR UTILIZADORES");
  CV2004RotinasBase::MostraErro(msg, 0, 0, c ? c->lastError() : erro);
  return false;
}
