#include "ExecucaoListagem.h"

#include "platform/db/DbBufferedResult.h"
#include "platform/db/LeituraDireta.h"
#include "platform/db/SqlInstrucoes.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <climits>
#include <system_error>
#include <thread>

namespace {

// "A SQL da Listagem Nº 4100 falhou..." for a listing, "consulta: a SQL
// falhou..." for any other text.
QString textoFalha(const QString &nome, const QString &porque) {
  if (nome.startsWith(QLatin1String("Listagem"), Qt::CaseInsensitive) ||
      nome.startsWith(QLatin1String("SQL da listagem"), Qt::CaseInsensitive))
    return QStringLiteral("A SQL da %1 falhou na base de dados: %2").arg(nome, porque);
  return QStringLiteral("%1: a SQL falhou na base de dados: %2").arg(nome, porque);
}

const QString SeccaoReadme = QStringLiteral("README, secção \"Utilizador das listagens (PostgreSQL)\"");

// One run on the road's connection: its transaction, its guard; `consome`
// gets the query's rows in memory once the transaction is rolled back.
bool correNaEstrada(DbConnection &cn, const DbTimeouts &tempos, const QString &nome,
                    const std::function<void(DbConnection &)> &liga,
                    const std::function<QString(DbConnection &)> &prepara, const QVariantList &valores,
                    const std::function<void(QSqlQuery &)> &consome, QString &erro, QString *codigo = nullptr) {
  QSqlQuery memoria;
  bool ok = false;
  bool aberta = false;
  try {
    // The databases the text names are attached before the transaction
    // (SQLite attaches only outside one), by the road itself.
    if (liga)
      liga(cn);
    // A reader's transaction: the run waits on no save under way elsewhere.
    if (!cn.begin(true))
      throw ErroListagem(cn.lastError());
    aberta = true;
    cn.ligaGuarda(tempos.commandSeconds);
    const QString consulta = prepara(cn);
    QSqlQuery q;
    if (!cn.primeiraRecusa().isEmpty()) {
      // A command block the guard refused: the run stops there.
      erro = QStringLiteral("%1: %2").arg(nome, cn.primeiraRecusa());
    } else if (!cn.query(q, consulta, valores)) {
      const bool daBase = !cn.recusouGuarda() && !cn.excedeuTempo();
      erro = daBase ? textoFalha(nome, cn.lastError()) : QStringLiteral("%1: %2").arg(nome, cn.lastError());
      if (daBase && codigo)
        *codigo = cn.lastErrorCode();
    } else {
      // Every row is read here, inside the transaction and under the guard.
      auto *r = new DbBufferedResult(cn.handle().driver());
      QSqlRecord campos;
      r->takeFrom(q, INT_MAX, campos);
      memoria = QSqlQuery(r);
      if (cn.excedeuTempo())
        erro = QStringLiteral("%1: A SQL excedeu o tempo limite de %2 segundos e foi interrompida.")
                   .arg(nome)
                   .arg(tempos.commandSeconds);
      else if (memoria.lastError().isValid()) {
        erro = textoFalha(nome, memoria.lastError().text());
        if (codigo)
          *codigo = memoria.lastError().nativeErrorCode();
      } else
        ok = true;
    }
  } catch (const ErroListagem &e) {
    erro = QStringLiteral("%1: %2").arg(nome, e.mensagem());
  }
  cn.desligaGuarda();
  if (aberta)
    cn.rollback();
  if (ok && consome)
    consome(memoria);
  return ok;
}

std::unique_ptr<DbConnection> abreEstrada(const QString &cadeiaLigacao, const DbTimeouts &tempos, const QString &nome,
                                          QString &erro) {
  QString falha;
  std::unique_ptr<DbConnection> cn = DbConnection::open(ExecucaoListagem::CadeiaEstrada(cadeiaLigacao), tempos, &falha);
  if (!cn) {
    erro = QStringLiteral("%1: não foi possível abrir a base de dados (%2).").arg(nome, falha);
    return nullptr;
  }
  if (!ExecucaoListagem::VerificaUtilizador(*cn, falha)) {
    erro = QStringLiteral("%1: %2").arg(nome, falha);
    return nullptr;
  }
  return cn;
}

bool estrada(const QString &cadeiaLigacao, const DbTimeouts &tempos, const QString &nome,
             const std::function<void(DbConnection &)> &liga, const std::function<QString(DbConnection &)> &prepara,
             const QVariantList &valores, const std::function<void(QSqlQuery &)> &consome, QString &erro,
             QString *codigo = nullptr) {
  std::unique_ptr<DbConnection> cn = abreEstrada(cadeiaLigacao, tempos, nome, erro);
  return cn && correNaEstrada(*cn, tempos, nome, liga, prepara, valores, consome, erro, codigo);
}

void leLinhas(QSqlQuery &q, ExecucaoListagem::Linhas &linhas) {
  const QSqlRecord r = q.record();
  for (int i = 0; i < r.count(); ++i) {
    linhas.colunas << r.fieldName(i);
    linhas.tipos << r.field(i).metaType();
  }
  while (q.next()) {
    QVariantList &l = linhas.valores.emplace_back();
    for (int i = 0; i < r.count(); ++i)
      l << q.value(i);
  }
}

} // namespace

ExecucaoListagem::ExecucaoListagem(const QString &cadeiaLigacao, const DbTimeouts &tempos, ContextoSqlListagem ctx,
                                   const QString &nome)
    : m_cadeia(cadeiaLigacao), m_tempos(tempos), m_sql(std::move(ctx)), m_nome(nome) {
  m_sql.MeuNome = nome;
}

ExecucaoListagem::~ExecucaoListagem() = default;

QString ExecucaoListagem::CadeiaEstrada(const QString &cadeiaLigacao) {
  DbConnectionInfo info;
  if (!DbConnectionInfo::parse(cadeiaLigacao, info) || info.engine != DbEngine::PostgreSQL ||
      info.listingUser.isEmpty())
    return cadeiaLigacao;
  info.user = info.listingUser;
  info.password = info.listingPassword;
  return info.toString();
}

bool ExecucaoListagem::VerificaUtilizador(DbConnection &cn, QString &erro) {
  if (!cn.dialect().isPostgres())
    return true;
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT r.rolname, r.rolsuper OR r.rolcreaterole OR "
                                  "pg_has_role(session_user, 'pg_execute_server_program', 'MEMBER') OR "
                                  "pg_has_role(session_user, 'pg_read_server_files', 'MEMBER') OR "
                                  "pg_has_role(session_user, 'pg_write_server_files', 'MEMBER') OR "
                                  "pg_has_role(session_user, 'pg_signal_backend', 'MEMBER'), "
                                  // Without pg_signal_backend a login still ends
                                  // the sessions of its own name: another
                                  // workstation's listing.
                                  "has_function_privilege(session_user, "
                                  "'pg_catalog.pg_terminate_backend(integer, bigint)', 'EXECUTE') OR "
                                  "has_function_privilege(session_user, 'pg_catalog.pg_cancel_backend(integer)', "
                                  "'EXECUTE') "
                                  "FROM pg_roles r WHERE r.rolname = session_user")) ||
      !q.next()) {
    erro =
        QStringLiteral("não foi possível verificar os direitos do utilizador das listagens (%1).").arg(cn.lastError());
    return false;
  }
  if (q.value(1).toBool()) {
    erro = QStringLiteral("as listagens correriam como o utilizador \"%1\" do servidor, que é superutilizador, cria "
                          "utilizadores ou pertence a pg_execute_server_program, pg_read_server_files, "
                          "pg_write_server_files ou pg_signal_backend. Configure o utilizador das listagens "
                          "(UtilizadorListagens e SenhaListagens na ligação) como diz o %2.")
               .arg(q.value(0).toString(), SeccaoReadme);
    return false;
  }
  if (q.value(2).toBool()) {
    erro = QStringLiteral("as listagens correriam como o utilizador \"%1\" do servidor, que pode terminar ou "
                          "interromper as sessões de outros postos com o mesmo utilizador (pg_terminate_backend, "
                          "pg_cancel_backend). Retire-lhe esse direito como diz o %2.")
               .arg(q.value(0).toString(), SeccaoReadme);
    return false;
  }
  return true;
}

bool ExecucaoListagem::Estrada(const QString &cadeiaLigacao, const DbTimeouts &tempos, const QString &nome,
                               const std::function<QString(DbConnection &)> &prepara, const QVariantList &valores,
                               Linhas &linhas, QString &erro, const std::function<void(DbConnection &)> &liga) {
  linhas = {};
  return estrada(
      cadeiaLigacao, tempos, nome, liga, prepara, valores, [&](QSqlQuery &q) { leLinhas(q, linhas); }, erro,
      &linhas.codigoErro);
}

namespace {

// Why a query's rows stopped before their end: its time-out, or the database's
// reason.
QString falhaLeitura(DbConnection &cn, const QSqlError &e, const QString &nome, int segundos) {
  if (cn.excedeuTempo())
    return QStringLiteral("%1: A SQL excedeu o tempo limite de %2 segundos e foi interrompida.")
        .arg(nome)
        .arg(segundos);
  return textoFalha(nome, e.text());
}

void tomaColunas(const QSqlRecord &r, ExecucaoListagem::Linhas &linhas) {
  if (!linhas.colunas.isEmpty())
    return;
  for (int i = 0; i < r.count(); ++i) {
    linhas.colunas << r.fieldName(i);
    linhas.tipos << r.field(i).metaType();
  }
}

// Up to n rows of a result taken into `destino`, through the library's own
// reading of it where there is one; how many came.
int juntaLinhas(LeituraDireta *d, QSqlQuery &q, int colunas, int n, QList<QVariantList> &destino) {
  int lidas = 0;
  if (d) {
    while (lidas < n && d->next()) {
      QVariantList &l = destino.emplace_back();
      l.resize(colunas);
      d->values(l.data(), colunas);
      ++lidas;
    }
  } else {
    while (lidas < n && q.next()) {
      QVariantList &l = destino.emplace_back();
      l.reserve(colunas);
      for (int i = 0; i < colunas; ++i)
        l << q.value(i);
      ++lidas;
    }
  }
  return lidas;
}

} // namespace

// A block of the cursor's rows: the library's result and the rows made of it
// (on a thread of their own while the connection asks for the next block).
struct ExecucaoListagem::Leitura::Bloco {
  std::unique_ptr<LeituraDireta> d;
  int chegaram = 0; // rows the server sent
  QList<QVariantList> linhas;
  std::thread obra;
  ~Bloco() { acaba(); }
  void acaba() {
    if (obra.joinable())
      obra.join();
  }
  void faz(int colunas) {
    linhas.reserve(chegaram);
    for (int r = 0; r < chegaram; ++r) {
      QVariantList &l = linhas.emplace_back();
      l.resize(colunas);
      d->valoresGuardados(r, l.data(), colunas);
    }
  }
  void comeca(int colunas) {
    try {
      obra = std::thread([this, colunas] { faz(colunas); });
    } catch (const std::system_error &) { // no thread to be had: made here
      faz(colunas);
    }
  }
};

ExecucaoListagem::Leitura::Leitura() = default;

ExecucaoListagem::Leitura::~Leitura() {
  termina();
}

void ExecucaoListagem::Leitura::termina() {
  if (!m_cn)
    return;
  m_direta.reset();
  m_q.finish();
  m_q = QSqlQuery();
  m_cn->desligaGuarda();
  m_cn->rollback();
  m_cn.reset();
}

// A FETCH of the cursor's next n rows, their result taken from the library
// as it holds it; null with the message when it failed.
std::unique_ptr<ExecucaoListagem::Leitura::Bloco> ExecucaoListagem::Leitura::PedeBloco(int n, QString &erro) {
  QSqlQuery q;
  if (!m_cn->query(q, QStringLiteral("FETCH FORWARD %1 FROM qv_estrada").arg(n))) {
    erro = m_cn->recusouGuarda() || m_cn->excedeuTempo() ? QStringLiteral("%1: %2").arg(m_nome, m_cn->lastError())
                                                         : textoFalha(m_nome, m_cn->lastError());
    return nullptr;
  }
  tomaColunas(q.record(), m_linhas);
  auto b = std::make_unique<Bloco>();
  b->d = LeituraDireta::continua(*m_cn, q);
  if (b->d && b->d->linhasGuardadas() >= 0) {
    b->chegaram = b->d->linhasGuardadas();
    return b;
  }
  // A result the library does not hold for us: its rows made here, now.
  b->chegaram = juntaLinhas(b->d.get(), q, int(m_linhas.colunas.size()), INT_MAX, b->linhas);
  b->d.reset();
  return b;
}

// The cursor's next n rows asked ahead, their values made on a thread of
// their own; the run ends when they are the last (or the asking failed:
// told once the rows before them are given).
std::unique_ptr<ExecucaoListagem::Leitura::Bloco> ExecucaoListagem::Leitura::PedeAdiante(int n) {
  std::unique_ptr<Bloco> a = PedeBloco(n, m_erroAdiante);
  if (a && a->chegaram < n && m_cn->excedeuTempo())
    m_erroAdiante = falhaLeitura(*m_cn, QSqlError(), m_nome, m_segundos);
  if (!a || a->chegaram < n)
    termina();
  if (a && a->d && a->linhas.isEmpty())
    a->comeca(int(m_linhas.colunas.size()));
  return a;
}

// A block's rows, once made, among those to give.
void ExecucaoListagem::Leitura::tomaProntas(Bloco &b) {
  b.acaba();
  m_prontas.append(std::move(b.linhas));
}

int ExecucaoListagem::Leitura::LeCursor(int n) {
  if (m_prontas.size() < n && m_adiante) {
    // The block after it is asked while the rows of the one read ahead are
    // still being made.
    std::unique_ptr<Bloco> seguinte = m_cn ? PedeAdiante(n) : nullptr;
    tomaProntas(*m_adiante);
    m_adiante = std::move(seguinte);
    if (m_prontas.size() < n && m_adiante) { // more were asked than a block read ahead holds
      tomaProntas(*m_adiante);
      m_adiante.reset();
    }
  }
  if (m_prontas.size() < n && !m_adiante && m_cn) {
    const int pedidas = n - int(m_prontas.size());
    QString erro;
    std::unique_ptr<Bloco> b = PedeBloco(pedidas, erro);
    if (!b) {
      m_erro = erro;
      termina();
    } else {
      const bool cheio = b->chegaram >= pedidas;
      const bool adiante = cheio && !m_primeira;
      if (!cheio) { // the last row was read: the transaction ends now
        if (m_cn->excedeuTempo())
          m_erro = falhaLeitura(*m_cn, QSqlError(), m_nome, m_segundos);
        termina();
      }
      if (b->d && b->linhas.isEmpty()) {
        if (adiante)
          b->comeca(int(m_linhas.colunas.size()));
        else
          b->faz(int(m_linhas.colunas.size()));
      }
      if (adiante)
        m_adiante = PedeAdiante(n);
      tomaProntas(*b);
    }
  }
  m_primeira = false;
  const int dar = int(qMin(qsizetype(n), m_prontas.size()));
  QList<QVariantList> &valores = m_linhas.valores;
  if (dar == m_prontas.size()) {
    valores.append(std::move(m_prontas));
    m_prontas = QList<QVariantList>();
  } else {
    for (int i = 0; i < dar; ++i)
      valores.append(std::move(m_prontas[i]));
    m_prontas.remove(0, dar);
  }
  // Every row given and the ahead block failed: why is told now.
  if (dar < n && m_prontas.isEmpty() && !m_adiante && !m_erroAdiante.isEmpty())
    m_erro = std::exchange(m_erroAdiante, QString());
  return dar;
}

int ExecucaoListagem::Leitura::Le(int n) {
  if (n <= 0)
    return 0;
  if (m_cursor)
    return LeCursor(n);
  if (!m_cn)
    return 0;
  QSqlQuery &q = m_q;
  tomaColunas(q.record(), m_linhas);
  // The values taken from the library's result as the connection makes
  // them: on SQLite, once the rows the connection read ahead are taken, the
  // rest stepped through the library.
  if (!m_direta)
    m_direta = LeituraDireta::continua(*m_cn, m_q);
  LeituraDireta *d = m_direta.get();
  const int lidas = juntaLinhas(d, q, int(m_linhas.colunas.size()), n, m_linhas.valores);
  if (lidas < n) {
    // The last row was read: the transaction ends now. A failed step is told
    // as the driver tells it.
    const QSqlError e = d ? (d->ok() ? QSqlError()
                                     : QSqlError(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
                                                 d->erro(), QSqlError::ConnectionError))
                          : q.lastError();
    if (e.isValid() || m_cn->excedeuTempo())
      m_erro = falhaLeitura(*m_cn, e, m_nome, m_segundos);
    termina();
  }
  return lidas;
}

std::unique_ptr<ExecucaoListagem::Leitura>
ExecucaoListagem::EstradaAberta(const QString &cadeiaLigacao, const DbTimeouts &tempos, const QString &nome,
                                const std::function<QString(DbConnection &)> &prepara, const QVariantList &valores,
                                int primeiras, QString &erro, const std::function<void(DbConnection &)> &liga) {
  std::unique_ptr<DbConnection> cn = abreEstrada(cadeiaLigacao, tempos, nome, erro);
  if (!cn)
    return nullptr;
  std::unique_ptr<Leitura> l(new Leitura);
  l->m_nome = nome;
  l->m_segundos = tempos.commandSeconds;
  bool ok = false;
  bool aberta = false;
  try {
    if (liga)
      liga(*cn);
    if (!cn->begin(true))
      throw ErroListagem(cn->lastError());
    aberta = true;
    cn->ligaGuarda(tempos.commandSeconds);
    const QString consulta = prepara(*cn);
    if (!cn->primeiraRecusa().isEmpty()) {
      erro = QStringLiteral("%1: %2").arg(nome, cn->primeiraRecusa());
    } else {
      if (cn->dialect().isPostgres()) {
        // The cursor in a savepoint of the road's: a text the server does not
        // declare leaves the transaction as it was, and is run as it stands.
        cn->execProprio(QStringLiteral("SAVEPOINT qv_cursor"));
        l->m_cursor = cn->exec(QStringLiteral("DECLARE qv_estrada NO SCROLL CURSOR FOR ") + consulta, valores) &&
                      cn->primeiraRecusa().isEmpty();
        if (!l->m_cursor)
          cn->execProprio(QStringLiteral("ROLLBACK TO SAVEPOINT qv_cursor"));
        cn->execProprio(QStringLiteral("RELEASE SAVEPOINT qv_cursor"));
      }
      if (l->m_cursor)
        ok = true;
      else if (!cn->query(l->m_q, consulta, valores))
        erro = cn->recusouGuarda() || cn->excedeuTempo() ? QStringLiteral("%1: %2").arg(nome, cn->lastError())
                                                         : textoFalha(nome, cn->lastError());
      else
        ok = true;
    }
  } catch (const ErroListagem &e) {
    erro = QStringLiteral("%1: %2").arg(nome, e.mensagem());
  }
  if (!ok) {
    cn->desligaGuarda();
    if (aberta)
      cn->rollback();
    return nullptr;
  }
  l->m_cn = std::move(cn);
  if (!l->m_cursor)
    tomaColunas(l->m_q.record(), l->m_linhas);
  l->Le(qMax(1, primeiras));
  if (const QString e = l->TomaErro(); !e.isEmpty()) {
    erro = e;
    return nullptr;
  }
  return l;
}

bool ExecucaoListagem::CorreTexto(const QString &cadeiaLigacao, const DbTimeouts &tempos, const QString &nome,
                                  const QString &sql, const QVariantList &valores, Linhas &linhas, QString &erro) {
  return Estrada(
      cadeiaLigacao, tempos, nome, [&](DbConnection &) { return sql; }, valores, linhas, erro);
}

bool ExecucaoListagem::Corre(const QString &sql, Cls2004ListaParSql *parametros,
                             const std::function<void(const QSqlQuery &)> &linha, QString &erro, QStringList *colunas,
                             QString *preparado) {
  m_sql.ListaParametros = parametros;
  QString texto, consulta;
  // The SQL as far as the preparation got: the final query once it is made.
  const auto chegou = qScopeGuard([&] {
    if (preparado)
      *preparado = consulta.isEmpty() ? texto : consulta;
  });
  try {
    texto = m_sql.ProcessarSQLFiltro(sql);
    m_sql.SubstituirConfiguracoes(texto);
    // A first reading, so that no command block runs before the refusal.
    if (const QString fim = TerminaTransaccao(texto); !fim.isEmpty()) {
      erro = QStringLiteral("%1: %2").arg(m_nome, DbConnection::mensagemRecusa(fim));
      return false;
    }
  } catch (const ErroListagem &e) {
    erro = QStringLiteral("%1: %2").arg(m_nome, e.mensagem());
    return false;
  }
  const auto liga = [&](DbConnection &cn) { m_sql.LigaBases(texto, cn); };
  const auto prepara = [&](DbConnection &cn) {
    m_sql.ProcessarComandos(texto, cn);
    consulta = m_sql.RetiraComandosSQL(texto);
    return consulta;
  };
  const auto consome = [&](QSqlQuery &q) {
    if (colunas) {
      const QSqlRecord r = q.record();
      for (int i = 0; i < r.count(); ++i)
        colunas->append(r.fieldName(i));
    }
    while (linha && q.next())
      linha(q);
  };
  if (m_sessao) {
    DbConnection *cn = m_sessao->Ligacao(erro);
    return cn && correNaEstrada(*cn, m_tempos, m_nome, liga, prepara, m_valores, consome, erro);
  }
  return estrada(m_cadeia, m_tempos, m_nome, liga, prepara, m_valores, consome, erro);
}

ExecucaoListagem::Sessao::Sessao(const QString &cadeiaLigacao, const DbTimeouts &tempos, const QString &nome)
    : m_cadeia(cadeiaLigacao), m_tempos(tempos), m_nome(nome) {}

ExecucaoListagem::Sessao::~Sessao() = default;

DbConnection *ExecucaoListagem::Sessao::Ligacao(QString &erro) {
  if (!m_cn && m_falha.isEmpty())
    m_cn = abreEstrada(m_cadeia, m_tempos, m_nome, m_falha);
  if (!m_cn)
    erro = m_falha;
  return m_cn.get();
}

bool ExecucaoListagem::Sessao::Consulta(const QString &sql, const QVariantList &valores, Linhas &linhas,
                                        QString &erro) {
  linhas = {};
  DbConnection *cn = Ligacao(erro);
  return cn && correNaEstrada(
                   *cn, m_tempos, m_nome, {}, [&](DbConnection &) { return sql; }, valores,
                   [&](QSqlQuery &q) { leLinhas(q, linhas); }, erro, &linhas.codigoErro);
}

int &ExecucaoListagem::TempoRelatorio() {
  static int segundos = 0;
  return segundos;
}

QString ExecucaoListagem::TerminaTransaccao(const QString &sql) {
  for (const QString &t : SqlInstrucoes::divide(sql, true))
    if (const QString c = SqlInstrucoes::controlaTransaccao(t); !c.isEmpty())
      return c;
  return QString();
}
