// The employee window's documents: the archive on the employee's documents, opened from the toolbar keys
// DOC and DOC+ and the side bar's TABDOC.
#include "frmFichaFuncDocumentos.h"

#include "core/ClsPlicTabelas.h"
#include "core/RotinasMensagem.h"
#include "documents/Arquivador.h"
#include "forms/RecordWindow.h"
#include "frmFichaFuncEstado.h"
#include "shell/ClsAppContexto.h"
#include "shell/Utilizadores.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QLineEdit>

namespace frmFichaFunc {

DocumentosFicha::DocumentosFicha(RecordWindow &w) : QObject(&w), m_w(w) {
  setObjectName(QStringLiteral("ObjAtalhos"));
  const ClsAppContexto &ctx = ClsAppContexto::atual();
  plicQvt.setAdoCn(w.Ligacao());
  plicQvt.setMasterBD(ctx.BaseDados());
  plicQvt.setEmpresaID(ctx.AppEmpID());
  plicQvt.setUtilizador(cls2004UserGab::atual().Codigo());
  atalhos.setAdoCn(w.Ligacao());
  atalhos.setEcran(this);
  atalhos.Iniciar(&ClsPlicTabelas::global());
}

// The documents of the employee on the card or of the list's current row
// (toolbar keys DOC and DOC+, side-bar item TABDOC).
void anexarDocumentos(RecordWindow &w) {
  if (w.FichaVisivel()) {
    if (w.DadosAlterados() || w.CodigoAlterado() || w.MudarCodigo()) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Dados do funcionário não estão por gravar..."), titulo(), 1, 0, &w);
      return;
    }
  } else if (w.ValorColunaLista(QStringLiteral("IdPessoa")).toInt() <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de selecionar o funcionário..."), titulo(), 1, 0, &w);
    return;
  }
  // The archive on the employee's documents, while document management is on.
  auto *d = dynamic_cast<DocumentosFicha *>(w.findChild<QObject *>(QStringLiteral("ObjAtalhos")));
  const int idPessoa =
      w.FichaVisivel() ? w.IdRegisto().toInt() : w.ValorColunaLista(QStringLiteral("IdPessoa")).toInt();
  const qint32 donoId = d && DocumentosFicha::GestaoLigada() ? d->plicQvt.ProcuraFuncionarioID(idPessoa) : 0;
  if (!d || donoId <= 0) {
    CV2004RotinasBase::Mensagem(clsPlicAtalhos::TextoNaoConfigurada(), titulo(), 0, 0, &w);
    return;
  }
  const QString numero =
      w.FichaVisivel() ? w.Codigo()->text().trimmed() : w.ValorColunaLista(w.Config().colunaCodigo).trimmed();
  // The employee's own documents, on the card's terms: no shortcut, folder or
  // description proposed, no new document started, the dates limited.
  Arquivador::Abertura a = d->atalhos.AnexarPlic(
      false, true, numero + QStringLiteral(" - ") + w.ValorColunaLista(w.Config().colunaNome).trimmed(), donoId, 0, 0,
      0, 0, 0, QString(), false, false, ClsAppContexto::atual().BaseDados());
  a.utilizador = cls2004UserGab::atual().Codigo();
  a.gestorPlic = cls2004UserGab::atual().GestorPlic();
  a.opcaoPlic = [](int n) { return cls2004UserGab::atual().PropPlic(n); };
  a.chaveCodigos = Utilizadores::ChaveCodigos();
  if (!Arquivador::AbreArquivador(a, &w)) {
    QString texto = QStringLiteral("FALHA OA CARREGAR LISTA DE DOCUMENTOS");
    CV2004RotinasBase::MostraErro(texto, 0, 0);
  }
}

} // namespace frmFichaFunc
