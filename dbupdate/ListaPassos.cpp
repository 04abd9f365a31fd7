#include "ListaPassos.h"

#include "ListagensAntigas.h"
#include "PassosSerie1.h"
#include "PassosSerie2.h"

#include <QMap>
#include <algorithm>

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
// The saved grid views' usage, privacy, off and filter columns.
SchemaStep vistas() {
  SchemaStep o = ops();
  for (const char *c : {"UsoLayout", "PrivLayout", "OffLayout", "FiltroLayout"})
    o.addColumn(s("Layout"), s(c));
  return o;
}
// The 2006 form of the configurable listings: alert, result, message, filter, version and date.
SchemaStep listagens2006() {
  SchemaStep o = ops();
  for (const char *c : {"AlertaListagem", "TipoResListagem", "ResultListagem", "OperacaoListagem", "MsgListagem",
                        "FiltroListagem", "VersaoListagem", "DataListagem"})
    o.addColumn(s("Listagens"), s(c));
  return o;
}
// The columns of the listings that the main database's later steps bring:
// the printer (step 2), the form (step 4) and the 2006 form (step 6).
QStringList listagensDepois() {
  QStringList l{s("ImpressoraListagem"), s("FormListagem")};
  const SchemaStep de2006 = listagens2006();
  for (const SchemaOperation &op : de2006.operations())
    l << op.name;
  return l;
}
// The chart definitions and the charts granted to each user.
SchemaStep graficos() {
  return ops().addTable(s("Graficos")).addTable(s("UserGraf"));
}
// The company columns of the main database's step 3, in the order they came.
SchemaStep empresas() {
  SchemaStep o = ops();
  for (const char *c : {"SubNomeEmp", "ConsEmp", "CapSocEmp", "NIFGerenteEmp", "CTAEmp", "NomeRepFinEmp",
                        "CodRepFinEmp", "TaxaEmp", "TipoRegimeEmp", "TipoSujeitoEmp"})
    o.addColumn(s("Empresas"), s(c));
  return o;
}
// A step with a marker and no work: the additional slips' control, never activated.
PassoActualizacao semRotina(PassoActualizacao p, const char *tabela, const char *coluna) {
  p.tabelaMarca = s(tabela);
  p.colunaMarca = s(coluna);
  p.semRotina = true;
  return p;
}
// The listings' 2006 structures, with the older listing tables and the
// listings of the older row form converted in the step's transaction.
PassoActualizacao listagens(PassoActualizacao p, DatabaseKind kind) {
  p.falhaPreenche = std::make_shared<PassoActualizacao::FalhaMovimento>();
  p.preenche = [kind, falha = p.falhaPreenche](DbConnection &c, const QStringList &, QString &erro) {
    return ListagensAntigas::converte(c, SchemaCatalogue::of(kind), erro, falha.get());
  };
  return p;
}
// The older steps' notices once they committed: a text of their own, or the
// step's caption in "Actualização (...) Concluída"; plain notices, save the
// printers' step's, under the information sign.
QList<PassoActualizacao> comAvisos(QList<PassoActualizacao> l) {
  static const QMap<int, const char *> proprios = {
      {3, "Actualização p/ Listagens Concluída."},
      {4, "Actualização p/ Modelos de Recibos Concluída."},
      {5, "Actualização p/ Cadastro Concluída."},
      {6, "Actualização Acertos Seg.Social Concluída"},
      {10, "Actualização p/ Férias/Faltas Concluída."},
      {11, "Actualização p/ Contrato Concluída."},
      {12, "Actualização p/ Geral Concluída."},
      {13, "Actualização p/ Q.Pessoal 2002 Concluída."},
      {14, "Actualização p/ Acções de Formação Concluída."},
      {19, "ACTUALIZAÇÃO CONCLUÍDA"},
  };
  for (PassoActualizacao &p : l) {
    if (const char *t = proprios.value(p.indice))
      p.concluido = QString::fromUtf8(t);
    else if ((p.indice >= 15 && p.indice <= 18) || (p.indice >= 20 && p.indice <= 27))
      p.concluido = QStringLiteral("Actualização (") + p.legenda + QStringLiteral(") Concluída");
    if (p.indice == 19)
      p.tipoConcluido = 1;
  }
  return l;
}
// Steps 19, 24 to 27 and the newer ones (28 on) are offered while their marker
// column is missing, whatever else of theirs the year holds; 39, 40, 48 and 62
// by the shared steps' own tests (the window asks them). The other older steps,
// whose earlier runs committed part of their work, while anything they add is missing.
QList<PassoActualizacao> comMarcas(QList<PassoActualizacao> l) {
  for (PassoActualizacao &p : l) {
    const bool porMarca = p.indice == 19 || (p.indice >= 24 && p.indice != 39 && p.indice != 40 && p.indice != 48 &&
                                             p.indice != 62 && !p.tabelaMarca.isEmpty());
    if (!porMarca)
      continue;
    p.tabelaOferta = p.tabelaMarca;
    p.colunaOferta = p.colunaMarca;
  }
  return l;
}
QList<PassoActualizacao> emOrdem(QList<PassoActualizacao> l) {
  std::stable_sort(l.begin(), l.end(), [](const auto &a, const auto &b) { return a.indice < b.indice; });
  return l;
}
} // namespace

const QList<PassoActualizacao> &PassosActualizacao::de(DatabaseKind kind) {
  // The company-year steps, as the tables' modules now declare what each added.
  static const QList<PassoActualizacao> empresa = comMarcas(comAvisos(emOrdem(
      PassosSerie1::passos() + PassosSerie2::passos() +
      QList<PassoActualizacao>{
          semRotina(passo(8, "Controlo de Recibos Adicionais", 0, grupoEmpresa(8), ops()), "Recibos", "IdRemUnica"),
          passo(39, "Características das Vistas", 2, grupoEmpresa(39), vistas()),
          listagens(passo(40, "Estruturas das Listagens", 2, grupoEmpresa(40), listagens2006()),
                    DatabaseKind::CompanyYear),
          passo(48, "Utilizar Gráficos", 2, grupoEmpresa(48), graficos()),
          passo(62, "Utilizar listas de email", 3, grupoEmpresa(62), ops().addTable(s("ListaMail"))),
      })));
  // The main database's steps.
  static const QList<PassoActualizacao> principal = {
      passo(0, "Criar Tabela de Listagens Configuráveis", 0, 0,
            ops().addTableWithout(s("Listagens"), listagensDepois()).addTable(s("UserLista"))),
      passo(1, "Permissões de Utilizadores", 0, 0, ops().addTable(s("UsersEmp"))),
      passo(2, "Gestão de Impressoras (v5.1.30)", 0, 0, ops().addColumn(s("Listagens"), s("ImpressoraListagem"))),
      passo(3, "Gestão de Empresas (v6.1.0)", 0, 0, empresas()),
      passo(4, "Configuração de Listagens v3", 0, 0, ops().addColumn(s("Listagens"), s("FormListagem"))),
      passo(5, "Vistas v2006", 0, 0, vistas()),
      listagens(passo(6, "Listagens v2006", 0, 0, listagens2006()), DatabaseKind::Main),
      passo(7, "Utilização de Gráficos", 0, 0, graficos()),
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
