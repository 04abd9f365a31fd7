/*
 * Keeps one employee's cost-centre plan for one period in memory, with a Dia for each calendar day
 * holding a morning and an afternoon half, and stores it in Diario and DiarioMov. carrega has to
 * succeed first; the editing methods then change dias_, mark the touched days through estado and
 * set alterado_. grava writes only the marked days, in one transaction, and clears the marks after
 * the commit. Editing depends on the period's state and the employee's slip, read at load and
 * again inside the save. gravaMarcasBloqueado stands apart: it updates stored marks directly,
 * without that test.
 */
#include "PlanoTrabalho.h"

#include "platform/db/DbConnection.h"
#include "platform/db/MomentoServidor.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace PlanoTrabalho {

namespace {

// Besides the query bounds, this text is the key grava looks up among the stored days, so it must
// stay equal to the first ten characters of a stored date.
QString iso(const QDate &d) {
  return d.toString(Qt::ISODate);
}

// Reads by position from the day query in carrega: 3 is the mark, 4 the centre's code, 5 its id.
// Reordering that SELECT means changing these numbers.
Meio meio(const QSqlQuery &q) {
  Meio m;
  m.idCCusto = q.value(5).toInt();
  m.codigo = q.value(4).toString().trimmed();
  m.marca = q.value(3).toInt();
  return m;
}

QString textoForaPeriodo(const QDate &d) {
  return QStringLiteral("O dia %1 não pertence ao período do plano.").arg(d.toString(QStringLiteral("dd-MM-yyyy")));
}

} // namespace

QString TextoBloqueado() {
  return QStringLiteral("Recibo já processado e/ou Período Encerrado/Não Activo.\nOperação não permitida.");
}

// Shared by carrega and grava so that both judge the lock in the same way. A period that is
// missing, or whose dates cannot be read, is an error and not a lock.
bool Plano::leBloqueio(DbConnection &cn, int idPessoa, int numPeriodo, Bloqueio &b, QDate &inicio, QDate &fim,
                       QString &erro) {
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT DtIniPeriodo, DtFimPeriodo, AbertoPeriodo, ActivoPeriodo FROM Periodo WHERE "
                               "NumPeriodo = ?"),
                {numPeriodo})) {
    erro = cn.lastError();
    return false;
  }
  if (!q.next()) {
    erro = QStringLiteral("Periodo Inválido.");
    return false;
  }
  inicio = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
  fim = QDate::fromString(q.value(1).toString().left(10), Qt::ISODate);
  if (!inicio.isValid() || !fim.isValid()) {
    erro = QStringLiteral("Periodo Inválido.");
    return false;
  }
  b.aberto = q.value(2).toInt() != 0;
  b.activo = q.value(3).toInt() == 1;
  const QVariant n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = ? AND NumPeriodo = ? AND "
                                              "TipoRecibo = 0 AND EstadoRecibo >= 1"),
                               {idPessoa, numPeriodo});
  // The count returns a row even for an employee without slips, so an invalid value is a failed
  // read and must not pass for "no slip".
  if (!n.isValid()) {
    erro = cn.lastError();
    return false;
  }
  b.recibo = n.toInt() > 0;
  return true;
}

// Works on local variables and hands them to the members only at the end, so a failed load leaves
// the plan shown before, with its unsaved edits, untouched.
bool Plano::carrega(DbConnection &cn, int idPessoa, int numPeriodo, QString &erro) {
  Bloqueio b;
  QDate ini, fim;
  if (!leBloqueio(cn, idPessoa, numPeriodo, b, ini, fim, erro))
    return false;
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdCCusto FROM Funcionario WHERE IdPessoa = ?"), {idPessoa})) {
    erro = cn.lastError();
    return false;
  }
  if (!q.next()) {
    erro = QStringLiteral("Funcionário não foi encontrado.");
    return false;
  }
  const int cc = q.value(0).toInt();
  QList<Dia> dias;
  // One entry per day with both ends included, so a day's position is its distance from the start:
  // for 1 to 31 March there are 31 entries and 5 March is at index 4. indice and dia depend on
  // there being no gaps.
  for (QDate d = ini; d <= fim; d = d.addDays(1)) {
    Dia dia;
    dia.data = d;
    // Qt numbers Monday 1, so 6 and 7 are Saturday and Sunday. CalendarioEmpresa adds further days
    // below.
    dia.paragem = d.dayOfWeek() >= 6;
    dias << dia;
  }
  const QVariantList entre{iso(ini), iso(fim)};
  const QVariantList doFuncionario{idPessoa, iso(ini), iso(fim)};
  // Gives -1 for a date that cannot be read or lies outside the period, and the callers pass over
  // such rows.
  auto indice = [&](const QVariant &v) {
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    const qint64 i = ini.daysTo(d);
    return d.isValid() && i >= 0 && i < dias.size() ? int(i) : -1;
  };
  // Sets the flag named by campo on each day the query returns. It only ever sets true, so a
  // weekend stays a paragem when the calendar has no row for it.
  auto marca = [&](const QString &sql, const QVariantList &p, bool Dia::*campo) {
    QSqlQuery m;
    if (!cn.query(m, sql, p)) {
      erro = cn.lastError();
      return false;
    }
    while (m.next())
      if (const int i = indice(m.value(0)); i >= 0)
        dias[i].*campo = true;
    return true;
  };
  if (!marca(QStringLiteral("SELECT sData FROM CalendarioEmpresa WHERE sData >= ? AND sData <= ?"), entre,
             &Dia::paragem) ||
      !marca(QStringLiteral("SELECT DataFalta FROM Faltas WHERE IdPessoa = ? AND DataFalta >= ? AND DataFalta <= ?"),
             doFuncionario, &Dia::falta) ||
      !marca(QStringLiteral("SELECT sData FROM Ferias WHERE IdPessoa = ? AND sData >= ? AND sData <= ?"), doFuncionario,
             &Dia::ferias))
    return false;
  // One row per line, one with no line for a day without any.
  if (!cn.query(q,
                QStringLiteral("SELECT D.DtDiario, D.IdDiario, M.TipoDiaMov, COALESCE(M.StDiaMov, 0), "
                               "COALESCE(CC.CodCCusto, ''), COALESCE(CC.IdCCusto, 0), M.TodoDiaMov FROM Diario D "
                               "LEFT JOIN DiarioMov M ON D.IdDiario = M.IdDiario LEFT JOIN CCusto CC ON M.IdCCusto = "
                               "CC.IdCCusto WHERE D.IdPessoa = ? AND D.DtDiario >= ? AND D.DtDiario <= ? "
                               "ORDER BY D.IdDiario, M.IdDiaMov"),
                doFuncionario)) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    const int i = indice(q.value(0));
    if (i < 0)
      continue;
    Dia &d = dias[i];
    d.idDiario = q.value(1).toInt();
    // A Diario row without lines still comes back from the LEFT JOIN, with nulls. Its id is kept,
    // and there is no half to fill.
    if (q.value(2).isNull())
      continue;
    // Lines of type 1 are overtime: they give the day a flag and a code but never enter the
    // halves. grava deletes only type 0, so they survive a rewrite of the plan.
    if (q.value(2).toInt() == 1) {
      d.horasExtra = true;
      d.codigoHorasExtra = q.value(4).toString().trimmed();
      continue;
    }
    d.comPlano = true;
    // 0 covers the whole day, 1 the morning, 2 or more the afternoon, matching the numbers grava
    // writes. Rows arrive in IdDiaMov order, so a later line for the same half replaces an earlier
    // one.
    const int parte = q.value(6).toInt();
    if (parte == 1)
      d.manha = meio(q);
    else if (parte >= 2)
      d.tarde = meio(q);
    else
      d.manha = d.tarde = meio(q);
  }
  idPessoa_ = idPessoa;
  numPeriodo_ = numPeriodo;
  ccFuncionario_ = cc;
  inicio_ = ini;
  fim_ = fim;
  bloqueio_ = b;
  dias_ = dias;
  alterado_ = false;
  return true;
}

bool Plano::podeEditar(QString &erro) const {
  // An empty list means no plan was loaded, which is reported before the lock is looked at.
  if (dias_.isEmpty()) {
    erro = QStringLiteral("Tem de seleccionar o Funcionário.");
    return false;
  }
  if (!bloqueio_.editavel()) {
    erro = TextoBloqueado();
    return false;
  }
  return true;
}

// The way in for the single-day edits: it applies the lock and the period's limits, then returns a
// pointer into dias_. Use it at once, since a new load replaces the list.
Dia *Plano::dia(const QDate &d, QString &erro) {
  if (!podeEditar(erro))
    return nullptr;
  const qint64 i = inicio_.daysTo(d);
  if (!d.isValid() || i < 0 || i >= dias_.size()) {
    erro = textoForaPeriodo(d);
    return nullptr;
  }
  return &dias_[int(i)];
}

bool Plano::afecta(const QDate &data, Parte parte, int idCCusto, const QString &codigo, int marca, QString &erro) {
  if (idCCusto <= 0) {
    erro = QStringLiteral("Tem de seleccionar C.Custo");
    return false;
  }
  Dia *d = dia(data, erro);
  if (!d)
    return false;
  const Meio m{idCCusto, codigo.trimmed(), marca};
  // Each test excludes the opposite half, so Manha sets only the morning, Tarde only the
  // afternoon, and any other value of parte sets both.
  if (parte != Parte::Tarde)
    d->manha = m;
  if (parte != Parte::Manha)
    d->tarde = m;
  d->estado = Estado::Afectado;
  alterado_ = true;
  return true;
}

bool Plano::editaManha(const QDate &data, int idCCusto, const QString &codigo, QString &erro) {
  Dia *d = dia(data, erro);
  if (!d)
    return false;
  // Choosing the centre already there is a success that marks nothing, so the day is not rewritten
  // by the next save.
  if (d->manha.idCCusto == idCCusto)
    return true;
  // The half's mark is kept; only centre and code change. An id of 0 or less empties the morning
  // and drops the code with it.
  d->manha.idCCusto = idCCusto;
  d->manha.codigo = idCCusto > 0 ? codigo.trimmed() : QString();
  // A day whose halves are both emptied keeps nothing to save but its removal.
  d->estado = d->manha.idCCusto > 0 || d->tarde.idCCusto > 0 ? Estado::Afectado : Estado::Limpo;
  alterado_ = true;
  return true;
}

bool Plano::limpa(const QDate &data, QString &erro) {
  Dia *d = dia(data, erro);
  if (!d)
    return false;
  // A day already empty keeps its estado, so grava has nothing to do for it.
  if (d->manha.idCCusto > 0 || d->tarde.idCCusto > 0) {
    d->manha = d->tarde = Meio{};
    d->estado = Estado::Limpo;
  }
  alterado_ = true;
  return true;
}

// Fills only halves without a centre and skips days marked paragem. With centre 7, a day holding 4
// in the morning and nothing in the afternoon becomes 4 and 7. Days of absence or holiday are
// filled like the others.
bool Plano::completa(int idCCusto, const QString &codigo, int marca, QString &erro) {
  if (idCCusto <= 0) {
    erro = QStringLiteral("Tem de seleccionar C.Custo");
    return false;
  }
  if (!podeEditar(erro))
    return false;
  const Meio m{idCCusto, codigo.trimmed(), marca};
  for (Dia &d : dias_) {
    if (d.paragem)
      continue;
    bool mudou = false;
    for (Meio *h : {&d.manha, &d.tarde})
      if (h->idCCusto == 0) {
        *h = m;
        mudou = true;
      }
    if (mudou) {
      d.estado = Estado::Afectado;
      alterado_ = true;
    }
  }
  return true;
}

bool Plano::limpaPeriodo(QString &erro) {
  if (!podeEditar(erro))
    return false;
  // Unlike completa, this does not skip paragem days: a centre planned on a Saturday is cleared
  // too.
  for (Dia &d : dias_)
    if (d.manha.idCCusto > 0 || d.tarde.idCCusto > 0) {
      d.manha = d.tarde = Meio{};
      d.estado = Estado::Limpo;
      alterado_ = true;
    }
  return true;
}

bool Plano::modificaCores(int marca, QString &erro) {
  if (!podeEditar(erro))
    return false;
  for (Dia &d : dias_) {
    if (d.paragem)
      continue;
    bool mudou = false;
    // Only halves that have a centre and a different mark change. The day is marked Afectado
    // because grava stores a mark by writing the day's lines again.
    for (Meio *h : {&d.manha, &d.tarde})
      if (h->idCCusto != 0 && h->marca != marca) {
        h->marca = marca;
        mudou = true;
      }
    if (mudou) {
      d.estado = Estado::Afectado;
      alterado_ = true;
    }
  }
  return true;
}

// Replaces the lines of each marked day inside one transaction; a return before the commit leaves
// the marks in memory, so the same edits can be saved again.
bool Plano::grava(DbConnection &cn, const QString &utilizador, QString &erro,
                  const std::function<void(int dia, int dias)> &progresso, const Relogio &relogio) {
  if (!podeEditar(erro))
    return false;
  DbTransaction tx(cn);
  if (!tx.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  // The slip may have been processed, or the period closed, since the plan was read.
  Bloqueio agora;
  QDate ini, fim;
  if (!leBloqueio(cn, idPessoa_, numPeriodo_, agora, ini, fim, erro))
    return false;
  // Changed period dates are refused as well, since dias_ was laid out from the old ones. The
  // fresh state is kept in bloqueio_, so later edits are judged by it.
  if (!agora.editavel() || ini != inicio_ || fim != fim_) {
    bloqueio_ = agora;
    erro = TextoBloqueado();
    return false;
  }
  // The database server's day, so every workstation stamps the same one.
  const QDate hoje = MomentoServidor(cn, relogio).date();
  QList<int> criados;
  auto falha = [&] {
    erro = cn.lastError();
    return false;
  };
  // The days' rows of the period, as the database holds them now (another
  // window may have created some since the plan was read), in one read.
  QHash<QString, int> existentes;
  {
    QSqlQuery q(cn.handle());
    if (!cn.query(q,
                  QStringLiteral("SELECT DtDiario, IdDiario FROM Diario WHERE IdPessoa = ? AND DtDiario >= ? AND "
                                 "DtDiario <= ?"),
                  {idPessoa_, iso(inicio_), iso(fim_)}))
      return falha();
    while (q.next())
      existentes.insert(q.value(0).toString().left(10), q.value(1).toInt());
  }
  for (int i = 0; i < dias_.size(); ++i) {
    const Dia &d = dias_.at(i);
    // Counts every day of the period from 1, including those skipped below, so the last call
    // reports the full total.
    if (progresso)
      progresso(i + 1, int(dias_.size()));
    if (d.estado == Estado::Inalterado)
      continue;
    const QString data = iso(d.data);
    QVariant id;
    // Gives 0 for a day without a stored row, which leads to the insert further down.
    int idDiario = existentes.value(data);
    // The day's plan lines are removed before new ones go in, so saving twice does not double
    // them. The type filter spares the overtime lines.
    if (idDiario > 0 &&
        !cn.exec(QStringLiteral("DELETE FROM DiarioMov WHERE IdDiario = ? AND TipoDiaMov = 0"), {idDiario}))
      return falha();
    // A cleared day ends here: its lines are gone, while its Diario row, if there was one,
    // remains.
    if (d.estado != Estado::Afectado || (d.manha.idCCusto <= 0 && d.tarde.idCCusto <= 0))
      continue;
    if (idDiario <= 0) {
      id = cn.insertReturningId(QStringLiteral("INSERT INTO Diario (DtDiario, IdPessoa, HEDiario, ControloData, "
                                               "Registo, ControloUser) VALUES (?, ?, 0, ?, ?, ?)"),
                                {data, idPessoa_, hoje, hoje, utilizador}, QStringLiteral("IdDiario"));
      idDiario = id.toInt();
      if (idDiario <= 0) {
        erro = QStringLiteral("FALHA GRAVE\n%1").arg(cn.lastError());
        return false;
      }
      criados << i;
    }
    auto linha = [&](const Meio &m, int parte) {
      return cn.exec(QStringLiteral("INSERT INTO DiarioMov (IdDiario, IdCCusto, TodoDiaMov, TipoDiaMov, HrIniDiaMov, "
                                    "DuracaoDiaMov, StDiaMov, ControloData, Registo, ControloUser) VALUES (?, ?, ?, 0, "
                                    "'', 0, ?, ?, ?, ?)"),
                     {idDiario, m.idCCusto, parte, m.marca, hoje, hoje, utilizador});
    };
    // Equal halves share one line: centre 4 with the same mark morning and afternoon gives a
    // single row with part 0, while 4 and 7 give two rows, parts 1 and 2. Two empty halves cannot
    // arrive here, as the test above has already moved on.
    if (d.manha.idCCusto == d.tarde.idCCusto && d.manha.marca == d.tarde.marca) {
      if (!linha(d.manha, 0))
        return falha();
      continue;
    }
    // When only one half has a centre, only its line is written; the empty half is stored as no
    // row at all.
    if (d.manha.idCCusto > 0 && !linha(d.manha, 1))
      return falha();
    if (d.tarde.idCCusto > 0 && !linha(d.tarde, 2))
      return falha();
  }
  if (!tx.commit())
    return falha();
  // Marks are cleared only once the commit has succeeded, and comPlano is worked out again from
  // the halves just stored.
  for (Dia &d : dias_) {
    d.comPlano = d.manha.idCCusto > 0 || d.tarde.idCCusto > 0;
    d.estado = Estado::Inalterado;
  }
  alterado_ = false;
  return true;
}

// Sets one mark on all stored lines of the loaded period, overtime included, as there is no filter
// on type. The halves in memory keep their old marks until the plan is loaded again. With no plan
// loaded it returns false and leaves erro alone.
bool Plano::gravaMarcasBloqueado(DbConnection &cn, int marca, QString &erro, QString *causa) {
  if (dias_.isEmpty())
    return false;
  if (!cn.exec(QStringLiteral("UPDATE DiarioMov SET StDiaMov = ? WHERE IdDiario IN (SELECT IdDiario FROM Diario "
                              "WHERE IdPessoa = ? AND DtDiario >= ? AND DtDiario <= ?)"),
               {marca, idPessoa_, iso(inicio_), iso(fim_)})) {
    erro = QStringLiteral("FALHA AO ACTUALIZAR MARCAS DE COR");
    // The engine's own text goes to causa, apart from the general message in erro, and only when
    // the caller asked for it.
    if (causa)
      *causa = cn.lastError();
    return false;
  }
  return true;
}

} // namespace PlanoTrabalho
