#include "frmDeclMod10v13Tabelas.h"

#include "AnualSchema.h"
#include "core/ActualizacoesJanela.h"
#include "core/RotinasMensagem.h"
#include "forms/RecordWindow.h"
#include "platform/db/DbConnection.h"

namespace frmDeclMod10v13 {

void ActualizarTabelas(RecordWindow &w, int versao) {
  if (!w.Ligacao())
    return;
  ActualizacoesJanela::CorreEmGrupos(
      ActualizacoesJanela::Qual::TabelasDeclaracaoAnual, *w.Ligacao(),
      [](const QString &mensagem, const QString &erro) {
        QString m = mensagem;
        CV2004RotinasBase::MostraErro(m, 0, 0, erro);
      },
      AnualSchema::GruposDaVersao(versao));
}

void declaraActualizarTabelas(RecordWindowConfig &c, int versao) {
  // Each file version's window adds the groups of the versions up to its own. A later column the year lacks
  // (an older version's window opened it, or its group failed) is neither listed nor read: the list leaves it
  // out and the holder lines read it as empty.
  c.declaracaoNaLigacao += [versao](RecordWindow &w, RecordWindowConfig &cfg) {
    ActualizarTabelas(w, versao);
    for (const QString &col : AnualSchema::PosterioresEmFalta(*w.Ligacao(), QStringLiteral("DAnual")))
      cfg.colunasExtra.removeIf([&](const GridColumn &g) { return g.key.compare(col, Qt::CaseInsensitive) == 0; });
    if (!w.Ligacao()->tableExists(QStringLiteral("DAAnexoJDT")))
      return;
    const QStringList linhas = AnualSchema::PosterioresEmFalta(*w.Ligacao(), QStringLiteral("DAAnexoJDT"));
    for (DetalheFicha &d : cfg.detalhes)
      for (const QString &col : linhas)
        d.sql.replace(QStringLiteral(", %1").arg(col), QStringLiteral(", NULL AS %1").arg(col));
  };
}

DeclaracaoAnual::Quadro4 Quadro4Guardado(RecordWindow &w, int idDeclaracao) {
  if (!w.Ligacao())
    return {};
  QString erro;
  if (const std::optional<DeclaracaoAnual::Declaracao> d = DeclaracaoAnual::Carrega(*w.Ligacao(), idDeclaracao, erro))
    return d->quadro4;
  QString m = w.Config().textos.falhaLer;
  CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  return {};
}

} // namespace frmDeclMod10v13
