#include "cls09GabIniAno.h"

#include "ClsAppContexto.h"
#include "RegistoBaseDados.h"
#include "RotinasAnoNovo.h"
#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "listings/manager/GestorListagens.h"
#include "payroll/PayrollContext.h"
#include "payroll/TabelasIRS.h"
#include "payroll/ValoresLegais.h"
#include "payroll/clsFeriados.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>

namespace {

DbTimeouts tempos() {
  const Sessao &s = Sessao::atual();
  return DbTimeouts{s.TempoLigacao, s.TempoComando};
}

// Names the engines keep for themselves: a year database so named would be
// confused with the engine's own schema or attached alias.
bool nomeReservado(const QString &nome) {
  const QString n = nome.toLower();
  return n == QLatin1String("main") || n == QLatin1String("temp") || n == QLatin1String("public") ||
         n == QLatin1String("information_schema") || n.startsWith(QLatin1String("pg_")) ||
         n.startsWith(QLatin1String("sqlite_"));
}

// A year file that a creation stopped half-way (the program killed, the
// machine off) left behind: the tables and the registration are made in one
// transaction that never committed, so the file holds no table and no year
// names it. It counts as absent, as an empty main database does, and goes, so
// that its name can be used again. Anything else in the file keeps it.
void apagaFicheiroAbandonado(const QString &ligacao) {
  DbConnectionInfo info;
  if (!DbConnectionInfo::parse(ligacao, info) || info.engine != DbEngine::SQLite)
    return;
  const QString ficheiro = info.sqliteFileFor();
  if (!QFile::exists(ficheiro))
    return;
  {
    // Opening rolls back what an interrupted transaction left in its journal.
    auto c = DbConnection::open(info, tempos());
    if (!c || c->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) != QVariant(0))
      return;
  }
  DbConnection::fechaLivres(); // the look's handle lets go of the file
  QFile::remove(ficheiro + QStringLiteral("-journal"));
  QFile::remove(ficheiro);
}

} // namespace

cls09GabIniAno::cls09GabIniAno(const Relogio &relogio)
    : m_EmpresaUsoID(ClsAppContexto::atual().EmpresaID()), m_LigacaoPrincipal(Sessao::atual().LigacaoPrincipal),
      m_Relogio(&relogio) {}

cls09GabIniAno::~cls09GabIniAno() {
  Desfazer();
}

bool cls09GabIniAno::falha(const QString &m) {
  m_MsgErro = m;
  return false;
}

QString cls09GabIniAno::NomeProposto(const QString &padrao, int ano, const QString &codEmpresa, const QString &nif) {
  QString n = padrao.isEmpty() ? QStringLiteral("QVT_[$C]_[$A]") : padrao;
  if (n.startsWith('_'))
    n.prepend(QStringLiteral("QVT"));
  const QString a = QString::number(ano);
  QString semBrancos = nif;
  semBrancos.remove(' ');
  n.replace(QStringLiteral("[$A]"), a).replace(QStringLiteral("[$a]"), a);
  n.replace(QStringLiteral("[$C]"), codEmpresa).replace(QStringLiteral("[$c]"), codEmpresa);
  n.replace(QStringLiteral("[$n]"), semBrancos).replace(QStringLiteral("[$N]"), semBrancos);
  return n;
}

bool cls09GabIniAno::AnosEmpresa(qint64 empresa, QList<AnoRegistado> &anos) {
  anos.clear();
  auto cn = DbConnection::open(CV2004RotinasBase::DecifraSenhaLigacao(m_LigacaoPrincipal), tempos(), &m_MsgErro);
  if (!cn)
    return false;
  QSqlQuery q;
  if (!cn->query(q, QStringLiteral("SELECT IdAnoCTB, AnoEmpCtb FROM AnosInfo WHERE IdEmpCTB = ? ORDER BY AnoEmpCtb"),
                 {empresa}))
    return falha(cn->lastError());
  while (q.next())
    anos.append({q.value(1).toString().trimmed(), q.value(0).toLongLong()});
  return true;
}

bool cls09GabIniAno::VerificarOrigem(QString &mensagem) {
  m_BDOrigem.clear();
  m_AdoCnOrigem.reset();
  auto recusa = [&](const QString &m) {
    mensagem = m;
    return false;
  };
  if (!DbConnectionInfo::isValidDatabaseName(m_NomeBase))
    return recusa(QStringLiteral("Nome inválido para a Base de Dados: \"%1\". O nome começa por uma letra ou \"_\" e "
                                 "só leva letras sem acentos, algarismos e \"_\".")
                      .arg(m_NomeBase));
  if (nomeReservado(m_NomeBase))
    return recusa(QStringLiteral("O nome \"%1\" está reservado pelo motor de base de dados. Indique outro nome.")
                      .arg(m_NomeBase));

  QString erro;
  m_AdoCnPrincipal = DbConnection::open(CV2004RotinasBase::DecifraSenhaLigacao(m_LigacaoPrincipal), tempos(), &erro);
  if (!m_AdoCnPrincipal)
    return recusa(QStringLiteral("Não foi possível estabelecer a ligação à Base de Dados.") + QChar('\n') + erro);
  DbConnection &cp = *m_AdoCnPrincipal;
  m_BasePrincipal = cp.databaseName();

  // Another workstation may have opened the year since ">>" accepted it.
  const QString ano = QString::number(m_NumAno);
  const QVariant existe =
      cp.scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo WHERE IdEmpCTB = ? AND TRIM(AnoEmpCtb) = ?"),
                {m_EmpresaUsoID, ano});
  if (!existe.isValid())
    return recusa(QStringLiteral("FALHA AO LER OS ANOS DE PROCESSAMENTO") + QChar('\n') + cp.lastError());
  if (existe.toInt() > 0)
    return recusa(QStringLiteral("Ano já existente. Operação só disponível para novos anos."));
  const QVariant usada =
      cp.scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo WHERE LOWER(TRIM(LigacaoCTB)) = LOWER(?)"), {m_NomeBase});
  if (usada.isValid() && usada.toInt() == 0)
    apagaFicheiroAbandonado(
        CV2004RotinasBase::LigacaoComBase(CV2004RotinasBase::DecifraSenhaLigacao(m_LigacaoPrincipal), m_NomeBase));
  if (cp.databaseExists(m_NomeBase) || usada.toInt() > 0 ||
      m_NomeBase.compare(m_BasePrincipal, Qt::CaseInsensitive) == 0)
    return recusa(QStringLiteral("A Base de Dados %1 já existe. Indique outro nome.").arg(m_NomeBase));

  if (!m_CopiarAno)
    return true;
  qint64 empresaOrigem = m_EmpresaUsoID;
  if (m_OutraEmpresa) {
    if (m_EmpresaOrigemID < 0)
      return recusa(QStringLiteral("EMPRESA ORIGEM NÃO ESTÁ SELECCIONADA"));
    empresaOrigem = m_EmpresaOrigemID;
  }
  if (m_AnoOrigem.trimmed().isEmpty())
    return recusa(QStringLiteral("ANO ORIGEM NÃO ESTÁ SELECCIONADO"));
  QSqlQuery q;
  if (!cp.query(q, QStringLiteral("SELECT LigacaoCTB FROM AnosInfo WHERE IdEmpCTB = ? AND TRIM(AnoEmpCtb) = ?"),
                {empresaOrigem, m_AnoOrigem.trimmed()}) ||
      !q.next())
    return recusa(QStringLiteral("INFORMAÇÃO DE ANO ORIGEM NÃO ENCONTRADA"));
  m_BDOrigem = q.value(0).toString().trimmed();
  return true;
}

bool cls09GabIniAno::CriarBaseDados() {
  const QString principal = CV2004RotinasBase::DecifraSenhaLigacao(m_LigacaoPrincipal);
  const QString titulo = QStringLiteral("FALHA A CRIAR NOVA BASE DE DADOS");
  QString erro;
  DbConnectionInfo info;
  if (!DbConnectionInfo::parse(CV2004RotinasBase::LigacaoComBase(principal, m_NomeBase), info, &erro))
    return falha(titulo + QChar('\n') + erro);

  if (DbDialect(info.engine).databasesAreFiles()) {
    const QString ficheiro = info.sqliteFileFor();
    if (QFile::exists(ficheiro))
      return falha(titulo + QChar('\n') + QStringLiteral("A Base de Dados %1 já existe.").arg(m_NomeBase));
    m_FicheiroNovo = ficheiro;
    m_AdoCnNova = DbConnection::open(info, tempos(), &erro, true);
    if (!m_AdoCnNova)
      return falha(titulo + QChar('\n') + erro);
    // The main database joins the new file's transaction for the AnosInfo row
    // (ATTACH is refused inside a transaction, so it comes first).
    if (!m_AdoCnNova->attach(m_BasePrincipal) || !m_AdoCnNova->begin())
      return falha(titulo + QChar('\n') + m_AdoCnNova->lastError());
    return true;
  }

  // PostgreSQL: the schema is made inside the transaction that makes the
  // rest, so a failure anywhere leaves no schema. The connection names no
  // schema of its own; the search path points into the new one.
  info.database.clear();
  m_AdoCnNova = DbConnection::open(info, tempos(), &erro);
  if (!m_AdoCnNova)
    return falha(titulo + QChar('\n') + erro);
  DbConnection &c = *m_AdoCnNova;
  if (!c.begin() || !c.exec(QStringLiteral("CREATE SCHEMA %1").arg(m_NomeBase)) ||
      !c.exec(QStringLiteral("SET LOCAL search_path TO %1").arg(m_NomeBase)))
    return falha(titulo + QChar('\n') + c.lastError());
  return true;
}

bool cls09GabIniAno::CriarTabelas() {
  QString erro;
  if (!SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*m_AdoCnNova, &erro, *m_Relogio))
    return falha(QStringLiteral("FALHA A CRIAR TABELAS NA BASE DE DADOS") + QChar('\n') + erro);
  return true;
}

bool cls09GabIniAno::RegistarAno() {
  DbConnection &c = *m_AdoCnNova;
  const QString tabela = c.dialect().tableInDatabase(m_BasePrincipal, QStringLiteral("AnosInfo"));
  const QString hoje = m_Relogio->hoje().toString(QStringLiteral("yyyy-MM-dd"));
  QStringList colunas = {
      QStringLiteral("IdEmpCtb"),   QStringLiteral("AnoEmpCTB"),       QStringLiteral("MoedaCTB"),
      QStringLiteral("EstadoCTB"),  QStringLiteral("FormatoMoedaCTB"), QStringLiteral("FormatoValoresCTB"),
      QStringLiteral("LigacaoCTB"), QStringLiteral("ObsCTB"),          QStringLiteral("ControloUser"),
      QStringLiteral("Registo"),    QStringLiteral("ControloData")};
  QVariantList valores = {m_EmpresaUsoID,
                          QString::number(m_NumAno),
                          m_Moeda,
                          m_Estado,
                          m_FormatoMoeda,
                          m_FormatoValores,
                          m_NomeBase,
                          m_Descricao,
                          m_Utilizador,
                          hoje,
                          hoje};
  // Columns an older main database lacks are left out rather than failing the year.
  const QStringList tem = c.columns(m_BasePrincipal + QStringLiteral(".AnosInfo"));
  for (int i = colunas.size() - 1; i >= 0; --i)
    if (!tem.contains(colunas.at(i), Qt::CaseInsensitive)) {
      colunas.removeAt(i);
      valores.removeAt(i);
    }
  QStringList marcas;
  for (int i = 0; i < colunas.size(); ++i)
    marcas << QStringLiteral("?");
  if (tem.isEmpty() ||
      !c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas.join(", "), marcas.join(", ")),
              valores))
    return falha(QStringLiteral("FALHA AO REGISTAR NOVO ANO") + QChar('\n') + c.lastError());
  return true;
}

bool cls09GabIniAno::CopiarDados() {
  QString erro;
  // The source opens when the copy starts; a name that is not a database's own opens nothing.
  if (DbConnectionInfo::isValidDatabaseName(m_BDOrigem))
    m_AdoCnOrigem = DbConnection::open(
        CV2004RotinasBase::LigacaoComBase(CV2004RotinasBase::DecifraSenhaLigacao(m_LigacaoPrincipal), m_BDOrigem),
        tempos(), &erro);
  if (!m_AdoCnOrigem)
    return falha(QStringLiteral("FALHA AO INICIALIZAR NOVO ANO") + QChar('\n') +
                 QStringLiteral("A Base de Dados de origem %1 não está acessível.").arg(m_BDOrigem) + QChar('\n') +
                 erro);
  if (!RotinasAnoNovo::CopiarTabelas(RotinasAnoNovo::TabelasAssistente(*m_AdoCnOrigem), *m_AdoCnNova, *m_AdoCnOrigem,
                                     erro, OnTabela, OnAvisoCopia, ObjBarra))
    return falha(erro);
  return LimparHistorico();
}

bool cls09GabIniAno::InstalarListagens() {
  QString erro;
  if (!GestorListagens::InstalaPadrao(*m_AdoCnNova, erro))
    return falha(QStringLiteral("FALHA AO INSTALAR AS LISTAGENS DO PROGRAMA") + QChar('\n') + erro);
  return true;
}

bool cls09GabIniAno::LimparHistorico() {
  DbConnection &c = *m_AdoCnNova;
  if (OnTabela)
    OnTabela(QStringLiteral("Limpar tabelas com história..."));
  auto falhaLigacao = [&](const QString &erro) {
    return falha(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS") + QChar('\n') + erro);
  };
  int feitos = 0;
  auto passo = [&] {
    if (OnPasso)
      OnPasso(feitos++);
  };
  passo();
  QString erro;
  if (!RotinasAnoNovo::RolaPeriodos(c, m_NumAno, erro))
    return falhaLigacao(erro);
  passo();
  if (!RotinasAnoNovo::LimpaMovimentos(c, erro, passo))
    return falhaLigacao(erro);
  // People no longer on the staff leave with their register entries; their
  // other rows (standing pay, training) stay.
  if (!c.exec(QStringLiteral("DELETE FROM Funcionario WHERE IdStatus IN "
                             "(SELECT IdStatus FROM Status WHERE ProcessaStatus = '1')")))
    return falhaLigacao(c.lastError());
  passo();
  if (!c.exec(QStringLiteral("DELETE FROM Cadastro WHERE IdPessoa NOT IN "
                             "(SELECT IdPessoa FROM Funcionario)")))
    return falhaLigacao(c.lastError());
  passo();

  // The configuration row restarts the slip numbers and takes the year's legal values.
  const auto valores = ValoresLegais::doAno(m_NumAno);
  bool ok;
  if (valores)
    ok = c.exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = 0, RemBaseMinima = ?, SobreTxIRS = ? "
                               "WHERE IdConf = 1"),
                {valores->salarioMinimo.toVariant(), valores->sobretaxaIRS.toVariant()});
  else
    ok = c.exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = 0 WHERE IdConf = 1"));
  if (!ok)
    return falhaLigacao(c.lastError());
  passo();
  if (!valores)
    m_Avisos << QStringLiteral("Não existem valores legais (salário mínimo e sobretaxa de IRS) para o ano %1: "
                               "ficaram os do ano de origem. Verifique-os na configuração do ano.")
                    .arg(m_NumAno);

  // The national holidays of the new periods. A failure shows its own dialog and is not fatal.
  PayrollContext contexto;
  contexto.AdoCn = &c;
  contexto.EmpresaID = qint32(m_EmpresaUsoID);
  contexto.CodUtilizador = m_Utilizador;
  contexto.relogio = m_Relogio;
  clsFeriados feriados(contexto);
  feriados.setAdoCn(&c);
  feriados.GravaFeriados();
  passo();
  return true;
}

// The official IRS tables shipped with the program that the new year lacks
// (those copied from the year before, the user's own imports among them,
// stay). A failure is told, not fatal: the tables can be loaded later from
// their window, and the pay run stops on an employee without a table.
void cls09GabIniAno::CarregarTabelasIRS() {
  QString erro;
  if (!TabelasIRS::CarregaReferencia(*m_AdoCnNova, m_NumAno, erro))
    m_Avisos << QStringLiteral("As tabelas de IRS não foram carregadas no novo ano.") + QChar('\n') + erro;
}

bool cls09GabIniAno::RegistarBaseDados() {
  QString erro;
  if (!RegistoBaseDados::EscreveRegisto(*m_AdoCnNova, QString::number(m_NumAno), m_EmpresaUsoID, erro))
    return falha(QStringLiteral("FALHA AO REGISTAR BASE DE DADOS") + QChar('\n') + erro);
  return true;
}

bool cls09GabIniAno::ExecutarAbertura() {
  m_MsgErro.clear();
  m_Avisos.clear();
  Desfazer();
  auto passo = [&](const QString &texto) {
    if (OnOperacao)
      OnOperacao(texto);
  };
  passo(QStringLiteral("Verificar Operação..."));
  QString mensagem;
  if (!VerificarOrigem(mensagem)) {
    Desfazer();
    return falha(mensagem);
  }
  // Nothing more is read from the main database through its own connection:
  // on SQLite an open reader there would hold up the AnosInfo row.
  m_AdoCnPrincipal.reset();
  bool ok = true;
  passo(QStringLiteral("Criar Nova Base Dados..."));
  ok = CriarBaseDados();
  if (ok) {
    passo(QStringLiteral("Criar tabelas na base de Dados..."));
    ok = CriarTabelas();
  }
  if (ok) {
    passo(QStringLiteral("Registar ano na Empresa..."));
    ok = RegistarAno();
  }
  if (ok && m_CopiarAno) {
    passo(QStringLiteral("Copiar Dados entre base de dados..."));
    ok = CopiarDados();
  }
  if (ok)
    ok = InstalarListagens();
  if (ok) {
    passo(QStringLiteral("Carregar tabelas de IRS..."));
    CarregarTabelasIRS();
    passo(QStringLiteral("Registar base de dados no sistema..."));
    ok = RegistarBaseDados();
  }
  if (ok && !m_AdoCnNova->commit()) {
    ok = falha(QStringLiteral("FALHA AO INICIALIZAR NOVO ANO") + QChar('\n') + m_AdoCnNova->lastError());
  }
  if (!ok) {
    Desfazer();
    return false;
  }
  m_FicheiroNovo.clear(); // committed: the file is the year's from now on
  m_AdoCnNova.reset();
  m_AdoCnOrigem.reset();
  m_AdoCnPrincipal.reset();
  return true;
}

void cls09GabIniAno::Desfazer() {
  if (m_AdoCnNova) {
    while (m_AdoCnNova->transactionDepth() > 0)
      m_AdoCnNova->rollback();
    m_AdoCnNova.reset();
  }
  m_AdoCnOrigem.reset();
  m_AdoCnPrincipal.reset();
  if (!m_FicheiroNovo.isEmpty()) {
    DbConnection::fechaLivres();
    QFile::remove(m_FicheiroNovo);
    QFile::remove(m_FicheiroNovo + QStringLiteral("-journal"));
    m_FicheiroNovo.clear();
  }
}
