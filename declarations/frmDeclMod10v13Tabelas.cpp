#include "frmDeclMod10v13Tabelas.h"

#include "AnualSchema.h"
#include "core/ActualizacoesJanela.h"
#include "core/RotinasMensagem.h"
#include "forms/RecordWindow.h"
#include "platform/db/DbConnection.h"

namespace frmDeclMod10v13 {

void ActualizarTabelas(RecordWindow &w) {
  if (!w.Ligacao())
    return;
  ActualizacoesJanela::CorreEmGrupos(ActualizacoesJanela::Qual::TabelasDeclaracaoAnual, *w.Ligacao(),
                                     [](const QString &mensagem, const QString &erro) {
                                       QString m = mensagem;
                                       CV2004RotinasBase::MostraErro(m, 0, 0, erro);
                                     });
}

void declaraActualizarTabelas(RecordWindowConfig &c) {
  // Every file version's window adds every group: the declaration's store reads and writes the columns of all
  // the versions, whichever window shows it. A later column the header still lacks (its group failed, or the
  // year's own tables came without it) is left out of the list, which holds the header's columns.
  c.declaracaoNaLigacao += [](RecordWindow &w, RecordWindowConfig &cfg) {
    ActualizarTabelas(w);
    for (const QString &col : AnualSchema::ColunasPosteriores(QStringLiteral("DAnual")))
      if (!w.Ligacao()->columnExists(QStringLiteral("DAnual"), col))
        cfg.colunasExtra.removeIf([&](const GridColumn &g) { return g.key.compare(col, Qt::CaseInsensitive) == 0; });
  };
}

} // namespace frmDeclMod10v13
