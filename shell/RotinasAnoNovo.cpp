#include "RotinasAnoNovo.h"

#include "core/RotinasEsquema.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "tables/cls2004Tabelas.h"

#include <QDate>
#include <QSqlQuery>

namespace RotinasAnoNovo {

namespace {

QStringList lista(const char *texto) {
  return QString::fromLatin1(texto).split(',', Qt::SkipEmptyParts);
}

} // namespace

QStringList TabelasAbertura() {
  return lista("AgenciaBanco,Associacao,BairroFiscal,BalancoSocial,Banco,Cadastro,CalendarioEmpresa,CategoriaProf,"
               "CCusto,CentroAnalitico,ClasseRem,CodRemuneracoes,Conta,Contrato,CRSS,Descontos,Estabelecimento,"
               "EstadoCivil,Formacao,FormacaoPessoa,Freguesia,Funcionario,GuiaMapaSS,HabilLiterarias,IntCTB,IntDef,"
               "IntErro,IntInfo,IRC,Layout,LinhasMapaSS,LinhasTabIRS,Listagens,LocalTrabalho,Modelos,NatJuridica,"
               "Paises,Periodo,Profissoes,QPessoal_Erros,QPessoal_Est,QPessoal_Trab,Remuneracoes,ResumoMapaSS,"
               "ResumoNetSS,Seccao,SegSocial,Seguradora,Sindicato,SituacaoProf,Status,TabCAE,TabelaIRS,TipoFalta,"
               "TipoFuncionario,UserLista,Users,ZonasPais");
}

QStringList TabelasAssistente(DbConnection &origem) {
  QStringList t = lista("AgenciaBanco,Associacao,BairroFiscal,BalancoSocial,Banco,Cadastro,CalendarioEmpresa,"
                        "CategoriaProf,CCusto,CentroAnalitico,ClasseRem,CodRemuneracoes,Conta,Contrato,CRSS,Descontos,"
                        "Estabelecimento,EstadoCivil,Formacao,FormacaoPessoa,Freguesia,Funcionario,GuiaMapaSS,"
                        "HabilLiterarias,Horario,HorarioDia,IntDef,IRC,Layout,LinhasMapaSS,LinhasTabIRS");
  for (const char *opcional : {"Proc2018", "ListaEmail"})
    if (origem.tableExists(QString::fromLatin1(opcional)))
      t << QString::fromLatin1(opcional);
  t << lista("Listagens,LocalTrabalho,Modelos,NatJuridica,Paises,Periodo,Profissoes,QPessoal_Erros,QPessoal_Est,"
             "QPessoal_Trab,Remuneracoes,ResumoMapaSS,ResumoNetSS,Seccao,SegSocial,Seguradora,Sindicato,SituacaoProf,"
             "Status,TabCAE,TabelaIRS,TipoFalta,TipoFuncionario,UserLista,Users,ZonasPais,ClasseF,ClasseFLin,"
             "TipoRendimento");
  if (origem.tableExists(QStringLiteral("Proc2023")))
    t << lista("Proc2023,IRSMaster,IRSDetail");
  t << QStringLiteral("ConfigBase");
  return t;
}

bool ImportarTabela(const QString &tabela, DbConnection &destino, DbConnection &origem, QString &erro,
                    const Aviso &avisoCopiador, QObject *barra) {
  auto falha = [&](const QString &razao) {
    erro = QStringLiteral("FALHA AO IMPORTAR TABELA:") + tabela;
    if (!razao.isEmpty())
      erro += QChar('\n') + razao;
    return false;
  };
  if (!DbConnectionInfo::isValidDatabaseName(tabela))
    return falha(QStringLiteral("Nome de tabela inválido."));
  // A table of another schema version: what one side lacks has nothing to copy.
  if (!destino.tableExists(tabela) || !origem.tableExists(tabela))
    return true;
  DbTransaction tx(destino);
  if (!tx.isOpen())
    return falha(destino.lastError());
  if (!destino.exec(QStringLiteral("DELETE FROM %1").arg(tabela)))
    return falha(destino.lastError());
  cls2004Tabelas copia;
  copia.setAdoOri(&origem);
  copia.setAdoDest(&destino);
  copia.setObjBarra(barra);
  if (!copia.OperacaoTabela(tabela, tabela, cls2004Tabelas::InserirLinhas)) {
    if (avisoCopiador && !copia.MsgErro().isEmpty())
      avisoCopiador(copia.MsgErro());
    return falha(copia.MsgErro());
  }
  if (!tx.commit())
    return falha(destino.lastError());
  return true;
}

bool CopiarTabelas(const QStringList &tabelas, DbConnection &destino, DbConnection &origem, QString &erro,
                   const Aviso &porTabela, const Aviso &avisoCopiador, QObject *barra) {
  for (const QString &t : tabelas) {
    if (porTabela)
      porTabela(t);
    if (!ImportarTabela(t, destino, origem, erro, avisoCopiador, barra))
      return false;
  }
  return true;
}

namespace {

// The year a stored date begins with: its first four characters as a number.
// An empty or missing date has none; text that is no number there is no date
// at all, and the roll-over stops on it.
enum class AnoData { Vazia, Ano, Invalida };

AnoData anoDe(const QVariant &valor, int &ano) {
  const QString data = valor.toString();
  if (valor.isNull() || data.trimmed().isEmpty())
    return AnoData::Vazia;
  bool ok = false;
  ano = data.left(4).trimmed().toInt(&ok);
  return ok ? AnoData::Ano : AnoData::Invalida;
}

} // namespace

QString DataNoAno(const QString &data, int ano) {
  QString r = QStringLiteral("%1").arg(ano, 4, 10, QChar('0')) + data.mid(4, 6);
  if (!QDate::fromString(r, QStringLiteral("yyyy-MM-dd")).isValid() && data.mid(5, 5) == QLatin1String("02-29"))
    r = r.left(8) + QStringLiteral("28");
  return r;
}

bool RolaPeriodos(DbConnection &c, int ano, QString &erro) {
  struct Periodo {
    QVariant num, ini, fim;
  };
  QList<Periodo> lidos;
  {
    QSqlQuery q;
    if (!c.query(q, QStringLiteral("SELECT NumPeriodo, DtIniPeriodo, DtFimPeriodo FROM Periodo"))) {
      erro = c.lastError();
      return false;
    }
    while (q.next())
      lidos.append({q.value(0), q.value(1), q.value(2)});
  }
  DbTransaction tx(c);
  if (!c.exec(QStringLiteral("UPDATE Periodo SET ActivoPeriodo = 1, AbertoPeriodo = 1"))) {
    erro = c.lastError();
    return false;
  }
  // Both dates are worked out from the row as it was. Whatever follows the
  // year stays as stored; a date with no year is left empty, and a start
  // whose period has no end keeps its date.
  for (const Periodo &p : lidos) {
    int anoIni = 0, anoFim = 0;
    const AnoData ini = anoDe(p.ini, anoIni), fim = anoDe(p.fim, anoFim);
    for (const auto &[estado, data] : {std::pair{ini, p.ini}, std::pair{fim, p.fim}})
      if (estado == AnoData::Invalida) {
        erro = QStringLiteral("O período %1 tem a data \"%2\", que não começa pelo ano.")
                   .arg(p.num.toString(), data.toString());
        return false;
      }
    if (fim != AnoData::Ano)
      continue;
    const QVariant novoIni = ini == AnoData::Ano ? QVariant(DataNoAno(p.ini.toString(), ano + anoIni - anoFim)) : p.ini;
    if (!c.exec(QStringLiteral("UPDATE Periodo SET DtIniPeriodo = ?, DtFimPeriodo = ? WHERE NumPeriodo = ?"),
                {novoIni, DataNoAno(p.fim.toString(), ano), p.num})) {
      erro = c.lastError();
      return false;
    }
  }
  if (!tx.commit()) {
    erro = c.lastError();
    return false;
  }
  return true;
}

bool LimpaMovimentos(DbConnection &c, QString &erro, const std::function<void()> &porTabela) {
  const QStringList tabelas = lista("Faltas,Ferias,HorasRecibo,LinhasRecibos,Recibos,RecibosReclass,ResumoRecibo,"
                                    "Reclassificado,RemReciboRecl,ExportDetail,ExportMaster");
  for (const QString &t : tabelas) {
    // A table no module of the program declares is not in a year database.
    const bool declarada = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(t) != nullptr;
    if (declarada && !c.exec(QStringLiteral("DELETE FROM %1").arg(t))) {
      erro = c.lastError();
      return false;
    }
    if (porTabela)
      porTabela();
  }
  return true;
}

} // namespace RotinasAnoNovo
