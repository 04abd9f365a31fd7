#include "frm07Email.h"

#include "ListasEmail.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace frm07Email {

namespace {

const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

std::function<Estrada()> &fonte() {
  static std::function<Estrada()> f;
  return f;
}

} // namespace

void Instala(std::function<Estrada()> f) {
  fonte() = std::move(f);
}

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia j;
  j.tabela = QStringLiteral("ListaMail");
  j.colunaId = QStringLiteral("IdLista");
  j.colunaCodigo = QStringLiteral("CodLista");
  j.colunaNome = QStringLiteral("DescLista");
  j.titulo = QStringLiteral("Configurar Listas de E-mails");
  j.tituloFicha = QStringLiteral("Lista de endereços de e-mail");
  j.tituloLista = QStringLiteral("Listas de endereços de endereços de e-mail");
  j.descricaoCodigo = QStringLiteral("Código da lista (automático)");
  j.descricaoNome = QStringLiteral("Designação da lista");
  j.larguraCodigo = 750;
  j.larguraNome = 2500;
  j.formVistas = 30011;
  j.ligacao = Sessao::atual().LigacaoAno;
  j.alturaMinima = 8400;
  RecordWindowConfig c = TabelaReferencia::Configuracao(j);
  c.comp.repoeApostrofe = true;
  // The code is the list's id: kept in the list, not shown.
  c.codigoLista.visible = false;
  const QString geral = TabelaReferencia::PastaGeral();
  FichaDeclarada &f = c.ficha;
  f.caixa(QStringLiteral("ActivaLista"), QStringLiteral("Activa"), em(geral, 0)).nome(QStringLiteral("EcrFlag_1"));
  f.notas(QStringLiteral("ObsLista"), QStringLiteral(" Notas"), em(geral, 1, 0, 3))
      .nome(QStringLiteral("EcrMsg_0"))
      .naLista(QStringLiteral("Notas"), 2500, QStringLiteral("Observações sobre a lista"));
  Controlo<QPlainTextEdit> sql =
      f.notas(QStringLiteral("SQLLista"), QStringLiteral(" Comando SQL para Lista de Endereços de EMail"),
              em(geral, 2, 0, 3))
          .nome(QStringLiteral("EcrMsg_1"));
  // The code of a saved list is its id, written in the save's own transaction:
  // a list is never left committed under the code typed on its card.
  c.passosGravacao << RecordStoreConfig::Regra([](DbConnection &cn, RegistoDados &r, QString &erro) {
    if (!r.id.isValid() || r.id.isNull()) {
      erro = QStringLiteral("A lista gravada não tem identificador.");
      return false;
    }
    const QString codigo = QString::number(r.id.toLongLong());
    if (!cn.exec(QStringLiteral("UPDATE ListaMail SET CodLista = ? WHERE IdLista = ?"), {codigo, r.id})) {
      erro = cn.lastError();
      r.falhaInesperada = true;
      return false;
    }
    r.codigo = codigo;
    return true;
  });
  // The card shows the code the save gave, so that the saved row is found by it.
  c.aposGravar += [](RecordWindow &w, bool) {
    if (w.IdRegisto().isValid() && w.Codigo()) {
      const QSignalBlocker calado(w.Codigo());
      w.Codigo()->setText(QString::number(w.IdRegisto().toLongLong()));
    }
  };
  c.comandosBarra << RecordWindowConfig::ComandoBarra{
      QStringLiteral("FICHA"), QStringLiteral("VERIFICARSQL"), QStringLiteral("Verificar SQL"), [sql](RecordWindow &w) {
        const QPlainTextEdit *caixa = sql.em(w);
        const Estrada e = fonte() ? fonte()() : Estrada{};
        QString erro;
        if (ListasEmail::Verifica(e.cadeia, e.ctx, caixa ? caixa->toPlainText() : QString(), erro)) {
          CV2004RotinasBase::Mensagem(QStringLiteral("Comando executado com sucesso."), kTitulo, 1, 0, &w);
        } else {
          QString m = QStringLiteral("COMANDO INVÁLIDO");
          CV2004RotinasBase::MostraErro(m, 0, 0, erro);
        }
      }};
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frm07Email
