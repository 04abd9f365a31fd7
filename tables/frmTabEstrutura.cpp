#include "frmTabEstrutura.h"

#include "EstruturaSchema.h"
#include "TablesSchema.h"
#include "core/Sessao.h"
#include "shell/TabelaReferencia.h"

namespace frmTabEstrutura {

RecordWindowConfig Configuracao(const Janela &j) {
  DefinicaoTabelaReferencia d;
  d.tabela = j.tabela;
  d.colunaId = j.colunaId;
  d.colunaCodigo = j.colunaCodigo;
  d.colunaNome = j.colunaNome;
  d.titulo = j.titulo;
  d.tituloLista = j.tituloLista;
  d.descricaoCodigo = j.descricaoCodigo;
  d.descricaoNome = j.descricaoNome;
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = j.vistasLista;
  d.direito = j.direito;
  d.ligacao = Sessao::atual().LigacaoAno;
  const QString pastaFuncionarios = QStringLiteral("Funcionários");
  if (!j.comGeral) {
    d.pastaPrincipal = pastaFuncionarios;
    d.linhas = TabelaReferencia::Funcionarios(j.colunaId, j.vistasDetalhe);
  }
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  if (j.comGeral) {
    c.ficha.pastas << pastaFuncionarios;
    c.detalhes << TabelaReferencia::Funcionarios(j.colunaId, j.vistasDetalhe, pastaFuncionarios);
  }
  c.tituloFicha = j.tituloFicha;
  c.larguraMinima = j.largura;
  c.alturaMinima = j.altura;
  c.podeEliminar = RegistoEmUso::Referido(j.tabela, j.colunaId, j.colunaCodigo, j.referidoPor);
  return c;
}

void ZeroSemEscolha(RecordWindowConfig &c, const QStringList &colunas) {
  c.dadosFicha += [colunas](RecordWindow &, RegistoDados &r) {
    for (const QString &col : colunas)
      if (r.valor(col).isNull())
        r.poe(col, 0);
  };
}

} // namespace frmTabEstrutura
