/*
 * Loads the rules of one location into a vector indexed by their order number, then walks that
 * vector for one record and answers whether the operation may go on. Loading must come first,
 * since validation reads nothing but the loaded vector, the connection and its arguments. For each
 * rule that applies, the statement is prepared, run and measured, the measure is compared with the
 * expected number, and the outcome picks the next index. Messages of failed rules pile up in two
 * parallel lists that callers read by number from 1.
 */
#include "cls06Regra.h"

#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

// A stored number: the number its text begins with; NULL or no number reads 0.
qint64 numero(const QVariant &v) {
  // Reading goes digit by digit, so trailing text is ignored: "12abc" gives 12, "-7 x" gives -7
  // and "1.0" gives 1.
  if (v.isNull())
    return 0;
  const QString t = v.toString().trimmed();
  qsizetype i = 0;
  bool negativo = false;
  if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
    negativo = t.at(i++) == QLatin1Char('-');
  qint64 n = 0;
  // The bound is tested before each digit is added, so n ends below about 10 times 2^40 and cannot
  // overflow a qint64, however long the text is.
  for (; i < t.size() && t.at(i).isDigit() && n < (qint64(1) << 40); ++i)
    n = n * 10 + t.at(i).digitValue();
  return negativo ? -n : n;
}

// Trimming matters for the statement column: Mede recognises a SELECT by its first seven
// characters, which leading blanks would hide.
QString texto(const QSqlRecord &r, const char *coluna) {
  const QVariant v = r.value(QString::fromLatin1(coluna));
  return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

QStringList cls06Regra::PreencherReservados() {
  return {QStringLiteral("Funcionarios"), QStringLiteral("Estabelecimentos"), QStringLiteral("Remunerações"),
          QStringLiteral("C.Custo"), QStringLiteral("Livre")};
}

QString cls06Regra::NomeLocal(int local) {
  // Index 4 of the list, "Livre", is a label and not a location, so the test stops at 3; 4 to 499
  // give an empty name.
  if (local >= 0 && local <= 3)
    return PreencherReservados().at(local);
  if (local >= PrimeiraLivre && local <= UltimaLivre)
    return QStringLiteral("Livre");
  return QString();
}

QStringList cls06Regra::NomesUso() {
  // Position 0 covers two operations: Aplica lets a rule with use 0 run for both 1 and 2.
  return {QStringLiteral("Inserir/Actualizar"), QStringLiteral("Inserir"), QStringLiteral("Actualizar"),
          QStringLiteral("Eliminar"),           QStringLiteral("Ao Ler"),  QStringLiteral("Após Gravar"),
          QStringLiteral("Ao Imprimir")};
}

QStringList cls06Regra::NomesComparacao() {
  return {QStringLiteral("Igual a"),          QStringLiteral("Diferente de"),  QStringLiteral("Maior do que "),
          QStringLiteral("Maior ou Igual a"), QStringLiteral("Menor do que "), QStringLiteral("Menor ou Igual a"),
          QStringLiteral("Sempre válida")};
}

QStringList cls06Regra::NomesFalha() {
  return {QStringLiteral("-"), QStringLiteral("Mostra mensagem senão verificar o resultado"),
          QStringLiteral("Pergunta ao utilizador se quer continuar")};
}

QStringList cls06Regra::NomesPasso() {
  return {QStringLiteral("Termina"), QStringLiteral("Continua"), QStringLiteral("Segue para a Regra nº")};
}

// With comparison 0 and expected number 0, a SELECT rule holds when it returns no rows. An unknown
// comparison code answers false, so the rule is handled as failed.
bool cls06Regra::Compara(int tipo, qint64 m, qint64 r) {
  switch (tipo) {
  case 0:
    return m == r;
  case 1:
    return m != r;
  case 2:
    return m > r;
  case 3:
    return m >= r;
  case 4:
    return m < r;
  case 5:
    return m <= r;
  case 6:
    return true;
  default:
    return false;
  }
}

bool cls06Regra::CarregarRegras(int local) {
  // One blank slot remains whatever happens next, so a failed or empty load leaves no rule of the
  // previous location to run.
  m_regras.assign(1, RegraCarregada());
  m_msgErro.clear();
  m_msgTitulo.clear();
  m_activa = false;
  m_erro = false;
  m_resultado = false;
  // Stands as the answer when the query succeeds without rows; it is cleared once a rule is
  // loaded.
  m_mensagem = QStringLiteral("Tabela sem regras activas");
  QSqlQuery q;
  // The owner's database, when it names one: checked and reached by the connection, never pasted as given.
  const bool outra = m_cn && !m_baseDados.isEmpty();
  if (!m_cn || (outra && !m_cn->attach(m_baseDados)) ||
      !m_cn->query(q,
                   QStringLiteral("SELECT * FROM %1 WHERE LocalRegra = ? AND ActivaRegra = 1 ORDER BY OrdemRegra")
                       .arg(outra ? m_cn->dialect().tableInDatabase(m_baseDados, QStringLiteral("Regra"))
                                  : QStringLiteral("Regra")),
                   {local})) {
    m_mensagem = QStringLiteral("ERRO GRAVE A CARREGAR REGRAS:") +
                 (m_cn ? m_cn->lastError() : QStringLiteral("sem ligação à base de dados"));
    m_erro = true;
    return false;
  }
  // Rows are collected apart and moved into m_regras at the end, so an invalid order number
  // halfway through does not leave a partial set loaded.
  std::vector<RegraCarregada> regras(1);
  while (q.next()) {
    const QSqlRecord r = q.record();
    const qint64 n = numero(r.value(QStringLiteral("OrdemRegra")));
    // The order number becomes a vector index, so this range keeps it non-negative and limits the
    // vector to 32768 slots.
    if (n < 0 || n > 32767) {
      m_mensagem = QStringLiteral("ERRO GRAVE A CARREGAR REGRAS:Número de ordem %1 inválido.").arg(n);
      m_erro = true;
      return false;
    }
    // Gaps become blank slots: orders 10 and 20 give 21 slots with two filled. Two rows with the
    // same order share a slot, and the later one read replaces the earlier.
    if (regras.size() <= size_t(n))
      regras.resize(size_t(n) + 1);
    RegraCarregada &g = regras[size_t(n)];
    g.preenchida = true;
    g.titulo = texto(r, "DescRegra");
    g.uso = int(numero(r.value(QStringLiteral("UsoRegra"))));
    // Stored statements carry "´" in place of the apostrophe; it is turned back here so that
    // PreparaSQL and the database see real quotes.
    g.sql = texto(r, "TSQLRegra").replace(QChar(0x00B4), QLatin1Char('\''));
    g.mensagem = texto(r, "MsgRegra");
    const int falha = int(numero(r.value(QStringLiteral("FalhaRegra"))));
    g.comMensagem = falha == 1;
    g.pergunta = falha == 2;
    g.resultado = numero(r.value(QStringLiteral("ResultRegra")));
    g.tipo = int(numero(r.value(QStringLiteral("TipoResRegra"))));
    g.passoOk = int(numero(r.value(QStringLiteral("OkRegra"))));
    g.seguinteOk = int(numero(r.value(QStringLiteral("OkNextRegra"))));
    g.passoErro = int(numero(r.value(QStringLiteral("ErrRegra"))));
    g.seguinteErro = int(numero(r.value(QStringLiteral("ErrNextRegra"))));
    // The confirmation flag is kept just for rules used after saving; on other rules it is
    // ignored.
    g.confirma = numero(r.value(QStringLiteral("SNRegra"))) == 1 && g.uso == AposGravar;
  }
  // Slot 0 exists even when nothing was read, so a lone slot counts as loaded only if it is
  // filled.
  if (regras.size() > 1 || regras.front().preenchida) {
    m_regras = std::move(regras);
    m_mensagem.clear();
    m_activa = true;
  }
  return m_activa;
}

bool cls06Regra::LoadRegrasLivres(int numero) {
  if (numero <= 0) {
    m_activa = false;
    m_mensagem = QStringLiteral("Sem Regra definidas.");
    return false;
  }
  return CarregarRegras(numero);
}

bool cls06Regra::LoadRegrasTabela(int numero) {
  return CarregarRegras(numero);
}

// ValidarRegras appends to the message lists without emptying them, so without this call
// beforehand messages of an earlier validation stay in the count.
void cls06Regra::PrepararValidacao() {
  m_msgErro.clear();
  m_msgTitulo.clear();
  m_erro = false;
  m_resultado = false;
}

QString cls06Regra::MsgErro(int i) const {
  // Numbers run from 1 to NumeroMsg(), so message 1 is list entry 0; anything outside gets the
  // fixed text.
  return i >= 1 && i <= NumeroMsg() ? m_msgErro.at(i - 1) : QStringLiteral("Sem mensagem para mostrar");
}

QString cls06Regra::MsgTitulo(int i) const {
  return i >= 1 && i <= NumeroMsg() ? m_msgTitulo.at(i - 1) : QStringLiteral("FALHA NA MENSAGEM VINDA DA REGRA");
}

// Scans once, left to right, so values are bound in the order of their question marks. "a = ![I]
// AND b = ![C]" with id 7 and code X becomes "a = ? AND b = ?" with 7 and X; a repeated
// placeholder is bound again.
cls06Regra::Preparada cls06Regra::PreparaSQL(const QString &sql, int idRegisto, const QString &codigo,
                                             const QString &utilizador) {
  // Texts reach the statement as they are stored: "'" kept as "´".
  QString cod = codigo, user = utilizador;
  cod.replace(QLatin1Char('\''), QChar(0x00B4));
  user.replace(QLatin1Char('\''), QChar(0x00B4));
  Preparada p;
  // Null outside quotes, otherwise the character that opened the text, so a double quote inside
  // single quotes does not close it.
  QChar aspa;
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql.at(i);
    if (!aspa.isNull()) {
      if (c == aspa)
        aspa = QChar();
      // Inside quoted text the id is written as its number (a number cannot
      // change the statement); the code and the user stay as written there.
      if (sql.mid(i, 4) == u"![I]" || sql.mid(i, 4) == u"![i]") {
        p.sql += QString::number(idRegisto);
        // Three here plus the loop's own step pass the four characters of the placeholder.
        i += 3;
        continue;
      }
      p.sql += c;
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      aspa = c;
      p.sql += c;
      continue;
    }
    if (c == QLatin1Char('!') && i + 3 < sql.size() && sql.at(i + 1) == QLatin1Char('[') &&
        sql.at(i + 3) == QLatin1Char(']')) {
      const QChar k = sql.at(i + 2);
      QVariant v;
      if (k == QLatin1Char('I') || k == QLatin1Char('i'))
        v = idRegisto;
      else if (k == QLatin1Char('C') || k == QLatin1Char('c'))
        v = cod;
      else if (k == QLatin1Char('U') || k == QLatin1Char('u'))
        v = user;
      // An unknown letter, as in "![X]", leaves v invalid and the characters are copied unchanged.
      if (v.isValid()) {
        p.sql += QLatin1Char('?');
        p.valores << v;
        i += 3;
        continue;
      }
    }
    p.sql += c;
  }
  p.sql = p.sql.trimmed();
  return p;
}

bool cls06Regra::Mede(const RegraCarregada &r, int id, const QString &codigo, const QString &utilizador, qint64 &m,
                      QString &mensagem, QString &erro) {
  const Preparada p = PreparaSQL(r.sql, id, codigo, utilizador);
  QSqlQuery q;
  // Inside the window's transaction each rule has its savepoint: a failing
  // statement is undone alone and the transaction stays usable (PostgreSQL
  // aborts a transaction at its first error otherwise).
  const bool guarda = m_cn->transactionDepth() > 0;
  if (guarda && !m_cn->begin()) {
    erro = m_cn->lastError();
    return false;
  }
  bool ok = m_cn->query(q, p.sql, p.valores);
  if (ok) {
    if (p.sql.left(7).toUpper() == QLatin1String("SELECT ")) {
      m = 0;
      if (q.next()) {
        const QSqlRecord linha = q.record();
        // The message is filled from the first row alone; with no rows its placeholders stay as
        // written.
        mensagem = PreencheMensagem(mensagem, [&linha](const QString &coluna, QString &valor) {
          const int k = linha.indexOf(coluna);
          if (k < 0 || linha.isNull(k))
            return false;
          valor = linha.value(k).toString();
          return true;
        });
        m = 1;
        while (q.next())
          ++m;
      }
    } else {
      // Qt reports -1 when the number of affected rows is unknown; that is measured as 0.
      m = qMax(0, q.numRowsAffected());
    }
    // Releases the result set before the savepoint is closed below.
    q.finish();
  } else {
    erro = m_cn->lastError();
  }
  if (guarda) {
    // The error text was taken before this rollback, so what the rollback does to the connection's
    // last error cannot replace it.
    if (!ok)
      m_cn->rollback();
    else if (!m_cn->commit()) {
      erro = m_cn->lastError();
      ok = false;
    }
  }
  return ok;
}

// Walks the slots by index from the first applicable rule. Running past the last slot ends the
// walk normally, and with no applicable rule the answer is true.
bool cls06Regra::ValidarRegras(int operacao, int idRegisto, const QString &codigo, const QString &utilizador) {
  emit InicioValidacao();
  m_ultima = 0;
  bool resultado = true;
  const int maior = int(m_regras.size()) - 1;
  int actual = -1;
  for (int i = 0; i <= maior; ++i)
    if (m_regras[size_t(i)].preenchida && Aplica(m_regras[size_t(i)].uso, operacao)) {
      actual = i;
      break;
    }
  // A missing connection matters just when some rule would run.
  if (actual >= 0 && !m_cn) {
    m_erro = true;
    m_mensagem = QStringLiteral("ERRO GRAVE A VALIDAR REGRAS:sem ligação à base de dados");
    return false;
  }
  int passos = 0;
  while (actual >= 0 && actual <= maior) {
    int seguinte = actual + 1;
    const RegraCarregada &r = m_regras[size_t(actual)];
    if (!r.preenchida) {
      actual = seguinte;
      continue;
    }
    m_ultima = actual;
    if (!Aplica(r.uso, operacao)) {
      actual = seguinte;
      continue;
    }
    // Blank slots and rules of other operations are not counted; they merely move forward, so a
    // loop must pass through a counted rule. A rule that jumps to itself runs 1000 times and is
    // refused on the next visit.
    if (++passos > LimitePassos) {
      // A chain of steps that comes back on itself: the operation is refused
      // and the user told which rule the chain was at.
      m_erro = true;
      m_mensagem = QStringLiteral("ERRO GRAVE A VALIDAR REGRAS:a sequência de regras não termina (regra nº %1, "
                                  "%2 passos).")
                       .arg(actual)
                       .arg(LimitePassos);
      return false;
    }
    emit RegraEmExecucao(r.titulo);
    QString mensagem = r.mensagem;
    bool satisfeita = true;
    bool corre = true;
    // Answering no skips the statement but leaves satisfeita true, so the walk follows the rule's
    // success step.
    if (r.confirma &&
        !CV2004RotinasBase::Mensagem(r.titulo + QStringLiteral("\r\nConfirma esta operação?"), kTitulo, 3, 0))
      corre = false;
    if (corre) {
      qint64 m = 0;
      QString erro;
      if (!Mede(r, idRegisto, codigo, utilizador, m, mensagem, erro)) {
        m_erro = true;
        m_mensagem = QStringLiteral("ERRO GRAVE A VALIDAR REGRAS:") + erro;
        return false;
      }
      satisfeita = Compara(r.tipo, m, r.resultado);
    }
    auto segue = [&](int passo, int alvo) {
      if (passo == 0)
        return false;
      // From rule 4, step 2 with target 9 goes to 9, while target 0 falls back to 5. A target
      // beyond the last slot ends the walk.
      seguinte = passo == 1 || alvo <= 0 ? actual + 1 : alvo;
      return true;
    };
    bool continua = true;
    if (satisfeita) {
      continua = segue(r.passoOk, r.seguinteOk);
    } else {
      // A failure step other than 0 takes precedence over the question and leaves resultado true,
      // so such a failure alone does not refuse the operation.
      if (r.passoErro != 0) {
        segue(r.passoErro, r.seguinteErro);
      } else if (r.pergunta && CV2004RotinasBase::Mensagem(r.titulo + QStringLiteral("\r\n") + mensagem +
                                                               QStringLiteral("\r\nContinua?"),
                                                           kTitulo, 5, 0, nullptr, 3)) {
        // The clerk chose to go on: as if the rule held.
        continua = segue(r.passoOk, r.seguinteOk);
      } else {
        resultado = false;
        continua = false;
      }
      // Collected whichever way the failure was handled, so messages can exist even when the
      // answer is true.
      if (r.comMensagem) {
        m_msgErro << mensagem;
        m_msgTitulo << r.titulo;
      }
    }
    if (!continua)
      break;
    actual = seguinte;
  }
  emit FimValidacao();
  m_resultado = resultado;
  return resultado;
}
