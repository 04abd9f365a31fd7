#include "clsActualizaBD.h"

#include "ListaPassos.h"
#include "MotorActualizacao.h"
#include "PassosSerie2.h"
#include "core/AvisosActualizacao.h"
#include "core/RotinasEsquema.h"
#include "core/Sessao.h"
#include "declarations/AnualSchema.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Reabertura.h"
#include "tables/ListaOficial.h"

#include <QDir>
#include <QHash>
#include <QMap>

namespace {
QString s(const char *t) {
  return QString::fromUtf8(t);
}
// The automatic updates run whenever their marker's probe fails, for any reason.
QList<PassoActualizacao> comSondaFalhadaPrecisa(QList<PassoActualizacao> l) {
  for (PassoActualizacao &p : l)
    p.sondaFalhadaPrecisa = true;
  return l;
}
PassoActualizacao actualizacao(int ordem, const char *titulo, const char *tabela, const char *coluna, SchemaStep ops) {
  PassoActualizacao p;
  p.indice = ordem;
  p.legenda = s(titulo);
  p.tabelaMarca = s(tabela);
  p.colunaMarca = s(coluna);
  p.operacoes = std::move(ops);
  return p;
}
// The progress notices of each update, by its title: how many it announces
// as it begins, and how many it gives as it runs (its statements or groups
// of statements).
struct Avisos {
  int anunciados = 12;
  int execucoes = 1;
};
Avisos avisos(const QString &titulo) {
  static const QHash<QString, Avisos> n = {
      {s("Novos campos descontos p/ segurança social"), {12, 13}},
      {s("Recalcular linhas de recibos - v1"), {12, 5}},
      {s("Actualizar tipo de rendimentos portaria 88-A/2020..."), {6, 6}},
      {s("Remuneracão sem limite - v1"), {4, 3}},
      {s("Tabelas c/ dados Seg. Social - Web Service - v1"), {14, 13}},
      {s("Tabelas p/ calculo de IRS 2º Semestre de 2023 - v1"), {14, 13}},
      {AvisosActualizacao::tituloDeclaracao(), {AvisosActualizacao::maximoDeclaracao, 6}},
  };
  return n.value(titulo);
}
} // namespace

clsActualizaBD::clsActualizaBD() = default;
clsActualizaBD::~clsActualizaBD() = default;

int clsActualizaBD::TempoConn() const {
  return tempoConn_ < 120 ? 120 : tempoConn_;
}

const QList<PassoActualizacao> &clsActualizaBD::actualizacoesSS() {
  // The employer's Segurança Social bases beside the employee's, the slip
  // lines' contributions recalculated where the two differ. The marker of each
  // is added with it, inside its transaction, and the columns already there
  // (an earlier attempt, another version) are kept with their values.
  static const QList<PassoActualizacao> a = comSondaFalhadaPrecisa({
      actualizacao(1, "Novos campos descontos p/ segurança social", "TipoFalta", "TemRemFalta",
                   SchemaStep(0, QString())
                       .addColumn(s("ResumoRecibo"), s("TSujSSEmp"))
                       .addColumn(s("ResumoRecibo"), s("TNaoSujSSEmp"))
                       .addColumn(s("LinhasRecibos"), s("ValSujSSEmp"))
                       .addColumn(s("LinhasRecibos"), s("ValIsentoSSEmp"))
                       .addColumn(s("RemReciboRecl"), s("UsoTemp"))
                       .addColumn(s("TipoFalta"), s("TemRemFalta"))
                       .addColumn(s("TipoFalta"), s("IdRemFalta"))
                       .data(s("UPDATE ResumoRecibo SET TSujSSEmp = TSujSS, TNaoSujSSEmp = TNaoSujSS"))
                       .data(s("UPDATE LinhasRecibos SET ValSujSSEmp = ValSujSS, ValIsentoSSEmp = ValIsentoSS"))
                       .data(s("UPDATE RemReciboRecl SET UsoTemp = 0"))
                       .data(s("UPDATE TipoFalta SET TemRemFalta = 0, IdRemFalta = 0"))),
      actualizacao(
          2, "Recalcular linhas de recibos - v1", "LinhasRecibos", "OkLinha",
          SchemaStep(0, QString())
              .addColumn(s("LinhasRecibos"), s("OkLinha"))
              .data(s("UPDATE LinhasRecibos SET OkLinha = 1"))
              .data(s("UPDATE LinhasRecibos SET TxSSPessoa = (SELECT R.TxSSPessoa FROM ResumoRecibo R WHERE "
                      "R.IdRecibo = LinhasRecibos.IdRecibo), TxSSEmpresa = (SELECT R.TxSSEmpresa FROM ResumoRecibo R "
                      "WHERE R.IdRecibo = LinhasRecibos.IdRecibo), ValIsentoSSEmp = ValSujSS - ValSujSSEmp WHERE "
                      "SujSS > 1 AND EXISTS (SELECT 1 FROM ResumoRecibo R WHERE R.IdRecibo = LinhasRecibos.IdRecibo)"))
              .data(s("UPDATE LinhasRecibos SET ValSSPessoa = ROUND(TxSSPessoa * 0.01 * ValSujSS, 2), ValSSEmpresa = "
                      "ROUND(TxSSEmpresa * 0.01 * ValSujSSEmp, 2), OkLinha = 2 WHERE SujSS > 1"))),
      // The income types of the official list (ExecutaTiposRendimento), marked "v2.0".
      actualizacao(3, "Actualizar tipo de rendimentos portaria 88-A/2020...", "TipoRendimento", "VerRend",
                   SchemaStep(0, QString()).addColumn(s("TipoRendimento"), s("VerRend"))),
      // The pay codes' flag of a remuneration without limit, off for every code.
      actualizacao(4, "Remuneracão sem limite - v1", "CodRemuneracoes", "SemLimite",
                   SchemaStep(0, QString())
                       .addColumn(s("CodRemuneracoes"), s("SemLimite"))
                       .data(s("UPDATE CodRemuneracoes SET SemLimite = 0"))),
  });
  return a;
}

PassoActualizacao clsActualizaBD::webServicesSS() {
  SchemaStep ops(0, QString());
  ops.addTable(s("TabContratoCL")).addTable(s("TabMotivoCL"));
  for (const char *c : {"TipoTWSPessoa", "EnvTWSPessoa", "PercTWSPessoa", "DiasTWSPessoa", "HorasTWSPessoa", "IdTabMot",
                        "DataTWSPessoa", "NISSSubstPessoa"})
    ops.addColumn(s("Funcionario"), s(c));
  // The employees and contract types already there are left without a mark
  // of sending and without a modality; rows written later take the defaults of 0.
  ops.addColumn(s("Contrato"), s("IdTabCtr"))
      .data(s("UPDATE Funcionario SET TipoTWSPessoa = 0, IdTabMot = 0, HorasTWSPessoa = 0, DiasTWSPessoa = 0, "
              "PercTWSPessoa = 0, EnvTWSPessoa = NULL"))
      .data(s("UPDATE Contrato SET IdTabCtr = NULL WHERE IdTabCtr = 0"));
  PassoActualizacao p =
      actualizacao(3, "Tabelas c/ dados Seg. Social - Web Service - v1", "Funcionario", "EnvTWSPessoa", std::move(ops));
  // The sending's date and the replaced worker's number an earlier attempt
  // left are dropped and made again, empty; a drop that fails leaves the
  // column as it was.
  p.antes = [](DbConnection &c, const QStringList &faltava, QString &) {
    const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    for (const char *coluna : {"NISSSubstPessoa", "DataTWSPessoa"}) {
      if (faltava.contains(QStringLiteral("coluna Funcionario.") + s(coluna)))
        continue;
      DbTransaction limpeza(c);
      QString erro;
      if (limpeza.isOpen() && cat.applyStep(c, SchemaStep(0, QString()).dropColumn(s("Funcionario"), s(coluna)), erro))
        limpeza.commit();
    }
    return true;
  };
  return p;
}

PassoActualizacao clsActualizaBD::docIdPessoa() {
  return actualizacao(0, "Funcionários: tipo do documento de identificação", "Funcionario", "DocIdPessoa",
                      SchemaStep(0, QString())
                          .addColumn(s("Funcionario"), s("DocIdPessoa"))
                          .data(s("UPDATE Funcionario SET DocIdPessoa = 0")));
}

PassoActualizacao clsActualizaBD::novasTabelasIRS(int ano) {
  SchemaStep ops(0, QString());
  ops.addTable(s("IRSMaster")).addTable(s("IRSDetail")).addTable(s("Proc2023"));
  for (const char *c :
       {"PenPessoa", "CasPessoa", "DefPessoa", "FAPessoa", "IdIRSNewPessoa", "CDefPessoa", "FilhosDefPessoa"})
    ops.addColumn(s("Funcionario"), s(c));
  for (const char *t : {"Recibos", "RecibosReclass"})
    for (const char *c : {"PenRecibo", "CasRecibo", "DefRecibo", "FARecibo", "TxEfRecibo", "NewIRSRecibo", "CDefRecibo",
                          "FilhosDefRecibo"})
      ops.addColumn(s(t), s(c));
  // The slips the older tables computed: the first half of 2023, every slip of a later year.
  QStringList dados = {
      QStringLiteral("UPDATE Recibos SET NewIRSRecibo = 0, PenRecibo = 0, CasRecibo = 0, DefRecibo = 0, "
                     "FARecibo = 0 WHERE (NumPeriodo < 7 AND %1 >= 2023) OR %1 > 2023")
          .arg(ano)};
  // The older table choice (6 to 20) as the new situation: holders, married, disabled, pensioner, armed forces.
  struct Situacao {
    int tabela, titulares, casado, deficiente, pensionista, forcas;
  };
  static const Situacao conversao[] = {
      {6, 1, 0, 0, 0, 0},  {7, 1, 1, 0, 0, 0},  {8, 2, 1, 0, 0, 0},  {9, 1, 0, 1, 0, 0},  {10, 1, 1, 1, 0, 0},
      {11, 2, 1, 1, 0, 0}, {12, 1, 0, 0, 1, 0}, {13, 2, 1, 0, 1, 0}, {14, 1, 1, 0, 1, 0}, {15, 2, 1, 1, 1, 0},
      {16, 1, 0, 1, 1, 0}, {17, 1, 1, 1, 1, 0}, {18, 2, 1, 1, 1, 1}, {19, 1, 0, 1, 1, 1}, {20, 1, 1, 1, 1, 1}};
  for (const Situacao &c : conversao)
    dados << QStringLiteral("UPDATE Funcionario SET TitulaIRSPessoa = %2, CasPessoa = %3, DefPessoa = %4, "
                            "PenPessoa = %5, FAPessoa = %6 WHERE IdTabIRS = %1")
                 .arg(c.tabela)
                 .arg(c.titulares)
                 .arg(c.casado)
                 .arg(c.deficiente)
                 .arg(c.pensionista)
                 .arg(c.forcas);
  PassoActualizacao p = actualizacao(4, "Tabelas p/ calculo de IRS 2º Semestre de 2023 - v1", "Funcionario",
                                     "FilhosDefPessoa", std::move(ops));
  // The columns the update brings start empty on the rows already there (a
  // column left by an earlier attempt keeps its values); then the older
  // slips are marked and the older choice converted. The tables stay empty:
  // the import of the year's tables fills them.
  p.preenche = [dados](DbConnection &c, const QStringList &faltava, QString &erro) {
    QMap<QString, QStringList> vazias;
    for (const QString &f : faltava)
      if (f.startsWith(QLatin1String("coluna ")))
        vazias[f.mid(7).section(QLatin1Char('.'), 0, 0)]
            << f.mid(7).section(QLatin1Char('.'), 1) + QStringLiteral(" = NULL");
    for (auto it = vazias.cbegin(); it != vazias.cend(); ++it)
      if (!c.exec(QStringLiteral("UPDATE %1 SET %2").arg(it.key(), it.value().join(QStringLiteral(", "))))) {
        erro = c.lastError();
        return false;
      }
    for (const QString &sql : dados)
      if (!c.exec(sql)) {
        erro = c.lastError();
        return false;
      }
    return true;
  };
  return p;
}

bool clsActualizaBD::corre(DbConnection &cn, const PassoActualizacao &p, bool comFase, const QString &titulo,
                           const std::function<void()> &inicio) {
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const QString nome = titulo.isEmpty() ? p.legenda : titulo;
  // Under a title of its own the step tells its work itself.
  const Avisos n = titulo.isEmpty() ? avisos(p.legenda) : Avisos{AvisosActualizacao::maximoDeclaracao, 0};
  const MotorActualizacao::Sondagem sonda = MotorActualizacao::sonda(cn, cat, p);
  if (sonda.estado == MotorActualizacao::Estado::Feito) {
    // The declaration's updates, finding nothing to do, tell their beginning alone.
    if (!comFase && OnBegin)
      OnBegin(n.anunciados, nome);
    return true;
  }
  if (OnBegin)
    OnBegin(n.anunciados, nome);
  if (sonda.estado == MotorActualizacao::Estado::Falhou && !p.sondaFalhadaPrecisa)
    return falha(p.legenda,
                 QStringLiteral("NÃO FOI POSSÍVEL VERIFICAR A ACTUALIZAÇÃO \"%1\": %2").arg(p.legenda, sonda.erro),
                 sonda.erro);
  // The four updates tell their work as it goes, statement by statement, up
  // to their announced count; what is left of it is told at the end.
  int dados = 0;
  const auto avanca = [&] {
    if (dados < n.execucoes && OnExecute) {
      ++dados;
      OnExecute();
    }
  };
  if (inicio)
    inicio();
  const MotorActualizacao::Resultado r =
      titulo.isEmpty() ? MotorActualizacao::executa(cn, cat, p, avanca) : MotorActualizacao::executa(cn, cat, p);
  if (!r.ok)
    // The phase's word and the reason; the notice names the statement (or,
    // for the update's own moves, the update).
    return falha(MotorActualizacao::textoFase(r.fase, true) + (r.instrucao.isEmpty() ? p.legenda : r.instrucao),
                 (comFase ? MotorActualizacao::prefixoMensagem(r.fase) : QString()) + r.erro, r.erro);
  for (int i = n.execucoes - dados; i > 0 && OnExecute; --i)
    OnExecute();
  para(true);
  return true;
}

bool clsActualizaBD::FazWebServicesSS(DbConnection &cn) {
  return corre(cn, webServicesSS());
}

bool clsActualizaBD::FazDocIdPessoa(DbConnection &cn) {
  PassoActualizacao p = docIdPessoa();
  // A column that cannot be looked for is added all the same; adding it tells what fails.
  p.sondaFalhadaPrecisa = true;
  return corre(cn, p);
}

std::function<void()> clsActualizaBD::feito() {
  return [this] {
    if (OnExecute)
      OnExecute();
  };
}

bool clsActualizaBD::FazActDMR2013(DbConnection &cn) {
  // Six pieces of work told: the first where the tables' drops would stand, before the transaction; the others as
  // the tables, the defaults and the indexes are made.
  return corre(cn, PassosSerie2::tabelasDMR(feito()), false, AvisosActualizacao::tituloDeclaracao(), feito());
}

bool clsActualizaBD::FazActFile2013(DbConnection &cn) {
  // The caller's connection opened anew with TempoConn; one that cannot be
  // opened again stays as it was, and the update runs on it.
  DbReabertura::reabre(cn, DbTimeouts{TempoConn(), TempoConn()});
  for (const PassoActualizacao &p : PassosActualizacao::de(DatabaseKind::CompanyYear))
    if (p.indice == 57) {
      // Due while anything of it is missing, not by the window's marker: the
      // start-up check runs it for the centres' tax number alone.
      // Told as the declaration's updates are, seven pieces of work: the
      // first where the table's rebuilding would drop it, before the
      // transaction; the others as the step does them.
      PassoActualizacao q = PassosSerie2::carimbado(p, Utilizador, Dia, feito());
      q.tabelaOferta.clear();
      return corre(cn, q, false, AvisosActualizacao::tituloDeclaracao(), feito());
    }
  return true;
}

bool clsActualizaBD::FazNovasTabelasIRS(DbConnection *cn, int ano) {
  if (!cn) {
    QString erro;
    proprio_ = DbConnection::open(ConnectionString, DbTimeouts{TempoConn(), TempoConn()}, &erro);
    if (!proprio_) {
      Mensagem = QStringLiteral("LIGAÇÃO:") + erro;
      para(false);
      return false;
    }
    cn = proprio_.get();
  }
  if (ano < 2023)
    return true;
  return corre(*cn, novasTabelasIRS(ano));
}

QString clsActualizaBD::FicheiroTiposRendimento() {
  return QStringLiteral("TipoR.mdb");
}

namespace {
// Where the official list of income types goes: its codes and texts copied as
// the file has them, apostrophes and outer blanks with them.
ListaOficial::Destino destinoTiposRendimento() {
  ListaOficial::Destino destino;
  destino.catalogo = DatabaseKind::CompanyYear;
  destino.tabela = QStringLiteral("TipoRendimento");
  destino.colunaCodigo = QStringLiteral("CodRend");
  destino.colunaNome = QStringLiteral("ObsRend");
  destino.apostrofoComoRegisto = false;
  destino.aparaCampos = false;
  return destino;
}

// The statements of the official list's update: the work table, the types of the list rewritten, the missing ones
// added.
struct InstrucoesTipos {
  QString criacao, actualiza, insere;
};
InstrucoesTipos instrucoesTipos(const DbDialect &d) {
  const QString criacao = QStringLiteral("CREATE TABLE Z_TIPOR ( CODIGO %1, DESIGNACAO %2 ) ")
                              .arg(d.typeName(ColumnType::Text, 4), d.typeName(ColumnType::Text, 1000));
  // The short description: the designation when it has at most 50
  // characters without its outer blanks, else its first 50 and "(...)".
  const auto curta = [&d](const QString &designacao) {
    return QStringLiteral("CASE WHEN LENGTH(TRIM(%1)) <= 50 THEN %1 ELSE %2(%1, 1, 50)%3'(...)' END")
        .arg(designacao, d.substringFunction(), d.concatOperator());
  };
  const QString hoje = d.currentDateText();
  const QString porCodigo = QStringLiteral(" FROM Z_TIPOR Z WHERE Z.CODIGO = TipoRendimento.CodRend)");
  const QString actualiza =
      QStringLiteral("UPDATE TipoRendimento SET DescRend = (SELECT %1%2, ObsRend = (SELECT Z.DESIGNACAO%2, VerRend = "
                     "'v2.0', ControloUser = 'SYS', ControloData = %3 WHERE EXISTS (SELECT 1%2")
          .arg(curta(QStringLiteral("Z.DESIGNACAO")), porCodigo, hoje);
  const QString insere =
      QStringLiteral("INSERT INTO TipoRendimento (CodRend, DescRend, ObsRend, VerRend, ControloUser, ControloData, "
                     "Registo) SELECT Z.CODIGO, %1, Z.DESIGNACAO, 'v2.0', 'SYS', %2, %2 FROM Z_TIPOR Z LEFT JOIN "
                     "TipoRendimento R ON R.CodRend = Z.CODIGO WHERE %3 = -1")
          .arg(curta(QStringLiteral("Z.DESIGNACAO")), hoje,
               d.nullReplace(QStringLiteral("R.IdRend"), QStringLiteral("-1")));
  return {criacao, actualiza, insere};
}

} // namespace

bool clsActualizaBD::ExecutaTiposRendimento(DbConnection &cn, const PassoActualizacao &passo) {
  using namespace MotorActualizacao;
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const Sondagem sondagem = sonda(cn, cat, passo);
  if (sondagem.estado == Estado::Feito)
    return true;
  const Avisos n = avisos(passo.legenda);
  if (OnBegin)
    OnBegin(n.anunciados, passo.legenda);
  if (sondagem.estado == Estado::Falhou && !passo.sondaFalhadaPrecisa)
    return falha(
        passo.legenda,
        QStringLiteral("NÃO FOI POSSÍVEL VERIFICAR A ACTUALIZAÇÃO \"%1\": %2").arg(passo.legenda, sondagem.erro),
        sondagem.erro);

  // The file, before anything is begun on the year: there, and its reader found.
  const ListaOficial::Destino destino = destinoTiposRendimento();
  const ListaOficial::OrigemMdb origem{
      QStringLiteral("Z_TIPOR"), QStringLiteral("CODIGO"), QStringLiteral("DESIGNACAO"), {}};
  const QString ficheiro = QDir(Sessao::atual().PastaPrograma()).filePath(FicheiroTiposRendimento());
  QString erro;
  if (!ListaOficial::AbreMdb(ficheiro, destino, erro))
    return falha(QStringLiteral("Problemas ao abrir dados *.mdb: "), QStringLiteral("ABRIR TABELAS: ") + erro, erro);

  const InstrucoesTipos t = instrucoesTipos(cn.dialect());
  const QString &criacao = t.criacao, &actualiza = t.actualiza, &insere = t.insere;

  // Where the update was when a step failed, and the statement it last built.
  enum class Onde { Motor, Estrutura, Copia, Dados } onde = Onde::Motor;
  QString instrucao;
  // The work told as it is done, up to the announced count; the rest at the end.
  int dados = 0;
  const auto avanca = [&] {
    if (dados < n.execucoes && OnExecute) {
      ++dados;
      OnExecute();
    }
  };
  PassoActualizacao p = passo;
  // The work table made again (told) and filled from the file, one row at a
  // time (told once all are in).
  p.antes = [&](DbConnection &c, const QStringList &, QString &e) {
    onde = Onde::Estrutura;
    CV2004RotinasBase::ApagaTabela(QStringLiteral("Z_TIPOR"), c);
    instrucao = criacao;
    if (!c.exec(criacao)) {
      e = c.lastError();
      return false;
    }
    avanca();
    if (!c.exec(QStringLiteral("DELETE FROM Z_TIPOR"))) {
      e = c.lastError();
      return false;
    }
    onde = Onde::Copia;
    QVector<ListaOficial::Linha> linhas;
    if (!ListaOficial::LeMdb(ficheiro, origem, destino, linhas, e))
      return false;
    for (const ListaOficial::Linha &l : linhas)
      if (!c.exec(QStringLiteral("INSERT INTO Z_TIPOR (CODIGO, DESIGNACAO) VALUES (?, ?)"), {l.codigo, l.nome})) {
        e = c.lastError();
        return false;
      }
    avanca();
    onde = Onde::Motor;
    return true;
  };
  // Once VerRend is added (told): the types of the list rewritten, the
  // missing ones added, the work table dropped, each told.
  p.preenche = [&](DbConnection &c, const QStringList &, QString &e) {
    avanca();
    onde = Onde::Dados;
    for (const QString &sql : {actualiza, insere}) {
      instrucao = sql;
      if (!c.exec(sql)) {
        e = c.lastError();
        return false;
      }
      avanca();
    }
    if (!CV2004RotinasBase::ApagaTabela(QStringLiteral("Z_TIPOR"), c)) {
      e = c.lastError();
      return false;
    }
    avanca();
    onde = Onde::Motor;
    return true;
  };
  const Resultado r = executa(cn, cat, p);
  if (!r.ok) {
    switch (onde) {
    case Onde::Estrutura:
      return falha(textoFase(Fase::Criar) + instrucao, prefixoMensagem(Fase::Criar) + r.erro, r.erro);
    case Onde::Copia:
      return falha(QStringLiteral("Problemas ao passar dados *.mdb: ") + criacao,
                   QStringLiteral("PASSAR DADOS: ") + r.erro, r.erro);
    case Onde::Dados:
      return falha(textoFase(Fase::Actualizar) + instrucao, prefixoMensagem(Fase::Actualizar) + r.erro, r.erro);
    case Onde::Motor:
      break;
    }
    return falha(textoFase(r.fase, true) + (r.instrucao.isEmpty() ? passo.legenda : r.instrucao),
                 prefixoMensagem(r.fase) + r.erro, r.erro);
  }
  for (int i = n.execucoes - dados; i > 0 && OnExecute; --i)
    OnExecute();
  para(true);
  return true;
}

bool clsActualizaBD::falha(const QString &info, const QString &mensagem, const QString &erro) {
  Mensagem = mensagem;
  if (OnError)
    OnError(info, erro);
  para(false);
  return false;
}

bool clsActualizaBD::para(bool status) {
  if (OnStop)
    OnStop(status);
  return status;
}

bool clsActualizaBD::FazActualizacaoSS(DbConnection *cn) {
  if (!cn) {
    QString erro;
    proprio_ = DbConnection::open(ConnectionString, DbTimeouts{TempoConn(), TempoConn()}, &erro);
    if (!proprio_) {
      Mensagem = QStringLiteral("LIGAÇÃO:") + erro;
      para(false);
      return false;
    }
    cn = proprio_.get();
  }
  bool ok = true;
  for (const PassoActualizacao &p : actualizacoesSS())
    if (!(ok = p.indice == 3 ? ExecutaTiposRendimento(*cn, p) : corre(*cn, p)))
      break;
  // The end of the sequence: the receiver's answer is the result.
  return para(ok);
}

void clsActualizaBD::ActualizarTabelasDeclaracao(DbConnection &cn, const FalhaGrupo &falha, int grupos) {
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  // A window runs the first groups of the file versions up to its own.
  const QList<AnualSchema::GrupoColunas> &todos = AnualSchema::GruposPosteriores();
  for (const AnualSchema::GrupoColunas &g : grupos < 0 ? todos : todos.mid(0, grupos)) {
    // The probe just before its group; a table that cannot be read counts as lacking the column.
    if (cn.columnExists(g.tabela, g.coluna))
      continue;
    QString erro;
    bool ok = cn.begin();
    for (const auto &[tabela, coluna] : g.colunas) {
      if (!ok)
        break;
      const TableDef *t = cat.table(tabela);
      const ColumnDef *c = t ? t->column(coluna) : nullptr;
      if (!c) {
        erro = QStringLiteral("a coluna %1 da tabela %2 não está declarada").arg(coluna, tabela);
        ok = false;
        break;
      }
      ok = cn.exec(SchemaCatalogue::addColumnStatement(t->name, *c, cn.dialect()));
    }
    if (ok)
      ok = cn.commit();
    if (!ok) {
      if (erro.isEmpty())
        erro = cn.lastError();
      cn.rollback();
      if (falha)
        falha(g.falha, erro);
    }
  }
}
