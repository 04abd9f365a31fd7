#include "frmListaOficial.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"
#include "shell/cls2004UserGab.h"

namespace frmListaOficial {

void Importa(RecordWindow &w, const ListaOficial::Destino &d, const ListaOficial::OrigemMdb &o) {
  const QString titulo = w.Config().titulo;
  if (!TabelaReferencia::PodeEscrever(w.Config())) {
    CV2004RotinasBase::Mensagem(RecordStore::TextoSemDireito(), titulo, 2, 0, &w);
    return;
  }
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return;
  QString nome, nomeCurto;
  QString filtro = QStringLiteral("Listas oficiais (*.csv;*.txt;*.mdb)|*.csv;*.txt;*.mdb|Todos os ficheiros|*.*");
  bool soLeitura = false;
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoAbrir(nome, nomeCurto, true, false, soLeitura, true, filtro, indice, QString(),
                                     QStringLiteral("Importar Lista Oficial"), QStringLiteral("csv"), &w, opcoes) ||
      nome.isEmpty())
    return;
  ListaOficial::Carimbo carimbo;
  carimbo.utilizador = cls2004UserGab::atual().Codigo();
  carimbo.data = Sessao::atual().DataTrabalho;
  carimbo.relogio = Sessao::atual().relogio;
  ListaOficial::Resumo resumo;
  QString erro;
  if (!ListaOficial::Importa(*cn, d, nome, o, carimbo, resumo, erro)) {
    CV2004RotinasBase::Mensagem(erro + QStringLiteral("\nNada foi importado."), titulo, 4, 0, &w);
    return;
  }
  CV2004RotinasBase::Mensagem(ListaOficial::TextoResumo(resumo), titulo, 1, 0, &w);
  w.CarregaLista(false);
}

RecordWindowConfig::ComandoBarra Comando(const ListaOficial::Destino &d, const ListaOficial::OrigemMdb &o) {
  return {QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"), QStringLiteral("Importar Lista Oficial"),
          [d, o](RecordWindow &w) { Importa(w, d, o); }};
}

void Listagens(RecordWindowConfig &c, int lista, int ficha, const QString &semFicha) {
  // Each is handed no parameters: it lists what its own query selects.
  const auto item = [](const char *chave, const char *legenda, int numero, const QString &semListagem) {
    return RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QString::fromLatin1(chave),
                                            QString::fromLatin1(legenda), [numero, semListagem](RecordWindow &w) {
                                              TabelaReferencia::ActivaListagem(numero, &w, w.windowTitle(),
                                                                               semListagem);
                                            }};
  };
  c.comandosBarra.prepend(item("LISTAFICHA", "Ficha", ficha, semFicha));
  c.comandosBarra.prepend(item("VISUALIZAR", "Listagem", lista, QString()));
}

void CodigosOficiais(RecordWindowConfig &c, const DefinicaoTabelaReferencia &d,
                     const QList<ReferenciaRegisto> &referencias) {
  c.podeEliminar = RegistoEmUso::Referido(d.tabela, d.colunaCodigo, d.colunaCodigo, referencias);
  const RegistoEmUso::RenomeiaCodigo renomeia =
      RegistoEmUso::CodigoEmTexto(d.tabela, d.colunaId, d.colunaCodigo, referencias);
  c.regras = TabelaReferencia::Regras(
      c, [renomeia](DbConnection &cn, RegistoDados &r, QString &erro) { return renomeia(cn, r.id, r.codigo, erro); },
      true);
  ListaOficial::Destino lista;
  lista.tabela = d.tabela;
  lista.colunaCodigo = d.colunaCodigo;
  lista.colunaNome = d.colunaNome;
  lista.colunaActivo = d.colunaActivo;
  c.comandosBarra << Comando(lista, {d.tabela, d.colunaCodigo, d.colunaNome, {}});
}

} // namespace frmListaOficial
