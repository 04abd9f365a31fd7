#include "RotinasGlobais.h"

#include "Sessao.h"

namespace Qvt2004RotinasBase {

void IniciarNomesTabelas() {
  // Each member holds exactly its own name: the record exists so that SQL texts
  // name these tables in one place, not to rename them.
#define QV_NOME_TABELA(membro) t.membro = QStringLiteral(#membro)
  Sessao::RegistoNomesTabelas &t = Sessao::atual().NomesTabelas;
  QV_NOME_TABELA(Funcionario);
  QV_NOME_TABELA(Estabelecimento);
  QV_NOME_TABELA(Remuneracoes);
  QV_NOME_TABELA(Status);
  QV_NOME_TABELA(ZonasPais);
  QV_NOME_TABELA(EstadoCivil);
  QV_NOME_TABELA(SegSocial);
  QV_NOME_TABELA(TabelaIRS);
  QV_NOME_TABELA(Sindicato);
  QV_NOME_TABELA(Banco);
  QV_NOME_TABELA(AgenciaBanco);
  QV_NOME_TABELA(CategoriaProf);
  QV_NOME_TABELA(TipoFuncionario);
  QV_NOME_TABELA(Profissoes);
  QV_NOME_TABELA(HabilLiterarias);
  QV_NOME_TABELA(LocalTrabalho);
  QV_NOME_TABELA(CRSS);
  QV_NOME_TABELA(SituacaoProf);
  QV_NOME_TABELA(CentroAnalitico);
  QV_NOME_TABELA(Seguradora);
  QV_NOME_TABELA(Contrato);
  QV_NOME_TABELA(CodRemuneracoes);
  QV_NOME_TABELA(TipoFalta);
  QV_NOME_TABELA(BairroFiscal);
  QV_NOME_TABELA(Seccao);
  QV_NOME_TABELA(CalendarioEmpresa);
  QV_NOME_TABELA(BalancoSocial);
  QV_NOME_TABELA(Faltas);
  QV_NOME_TABELA(Periodo);
  QV_NOME_TABELA(Recibos);
  QV_NOME_TABELA(LinhasRecibos);
  QV_NOME_TABELA(HorasRecibo);
  QV_NOME_TABELA(ResumoRecibo);
  QV_NOME_TABELA(Reclassificado);
  QV_NOME_TABELA(RecibosReclass);
  QV_NOME_TABELA(CCusto);
  QV_NOME_TABELA(Ferias);
  QV_NOME_TABELA(RemReciboRecl);
  QV_NOME_TABELA(Descontos);
  QV_NOME_TABELA(LinhasMapaSS);
  QV_NOME_TABELA(ClasseRem);
  QV_NOME_TABELA(Conta);
  QV_NOME_TABELA(TabCAE);
  QV_NOME_TABELA(Movimento);
  QV_NOME_TABELA(PlanoFerias);
#undef QV_NOME_TABELA
}

} // namespace Qvt2004RotinasBase

namespace Qvt09Rotinas {

void DefinePaisMoeda() {
  Sessao::atual().PaisInstalacao = QStringLiteral("PT");
}

} // namespace Qvt09Rotinas
