#include "PassoActualizacao.h"

namespace {
PassoActualizacao passo(int indice, const char *legenda, int separador, int grupo, SchemaStep ops) {
  PassoActualizacao p;
  p.indice = indice;
  p.legenda = QString::fromUtf8(legenda);
  p.separador = separador;
  p.grupo = grupo;
  p.operacoes = std::move(ops);
  return p;
}
QString s(const char *t) {
  return QString::fromUtf8(t);
}
SchemaStep ops() {
  return SchemaStep(0, QString());
}
// The company columns of the main database's step 3, in the order they came.
SchemaStep empresas() {
  SchemaStep o = ops();
  for (const char *c : {"SubNomeEmp", "ConsEmp", "CapSocEmp", "NIFGerenteEmp", "CTAEmp", "NomeRepFinEmp",
                        "CodRepFinEmp", "TaxaEmp", "TipoRegimeEmp", "TipoSujeitoEmp"})
    o.addColumn(s("Empresas"), s(c));
  return o;
}
} // namespace

int PassosActualizacao::grupoEmpresa(int indice) {
  return indice < 28 ? 0 : 1;
}

const QList<PassoActualizacao> &PassosActualizacao::de(DatabaseKind kind) {
  // The company-year steps, as the tables' modules now declare what each added.
  static const QList<PassoActualizacao> empresa = {
      passo(27, "Fotos (v7.1.3)", 1, grupoEmpresa(27), ops().addColumn(s("Funcionario"), s("FotoPessoa"))),
      passo(59, "Folha Remunerações para as Seguradoras", 3, grupoEmpresa(59),
            ops().addColumn(s("Seguradora"), s("APSeguradora")).addColumn(s("Seguradora"), s("CNSeguradora"))),
      passo(61, "Fundo de Compensação", 3, grupoEmpresa(61),
            ops()
                .addTable(s("FCT_Cfg"))
                .addTable(s("FCT_Master"))
                .addTable(s("FCT_Detail"))
                .addColumn(s("Funcionario"), s("IBANContaPessoa"))
                .addColumn(s("Funcionario"), s("ExcluirFCTPessoa"))),
  };
  // The main database's steps.
  static const QList<PassoActualizacao> principal = {
      passo(0, "Criar Tabela de Listagens Configuráveis", 0, 0,
            ops().addTable(s("Listagens")).addTable(s("UserLista"))),
      passo(1, "Permissões de Utilizadores", 0, 0, ops().addTable(s("UsersEmp"))),
      passo(2, "Gestão de Impressoras (v5.1.30)", 0, 0, ops().addColumn(s("Listagens"), s("ImpressoraListagem"))),
      passo(3, "Gestão de Empresas (v6.1.0)", 0, 0, empresas()),
      passo(4, "Configuração de Listagens v3", 0, 0, ops().addColumn(s("Listagens"), s("FormListagem"))),
  };
  static const QList<PassoActualizacao> nenhum;
  switch (kind) {
  case DatabaseKind::CompanyYear:
    return empresa;
  case DatabaseKind::Main:
    return principal;
  default:
    return nenhum;
  }
}
