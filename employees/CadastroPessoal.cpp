/*
 * Keeps the register of personnel entries in table Cadastro: single entries are saved and deleted,
 * base salaries are changed in bulk, and salary changes and holidays are taken over from another
 * year's database. The four writing functions clear the message, stop when the context is not
 * authorised, and answer with a Resultado, putting the database's error in the message when a
 * statement fails. The bulk change and the import write inside one transaction and report their
 * count only after its commit. ProcuraAno gives the connection text and currency of a year;
 * Importa expects that database already open.
 */
#include "CadastroPessoal.h"

#include "core/RotinasLigacao.h"
#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"
#include "platform/db/MomentoServidor.h"

#include <QSqlQuery>
#include <QVector>

namespace CadastroPessoal {

namespace {

using R = Money::Rounding;

// A valid day in the context wins over the clock; relogio is followed only without one, and then
// it must be set.
QString hojeDe(const Contexto &ctx) {
  return (ctx.hoje.isValid() ? ctx.hoje : ctx.relogio->hoje()).toString(Qt::ISODate);
}

// The year of a "yyyy-MM-dd" text, 0 when it holds no date.
int anoDe(const QString &data) {
  const QDate d = QDate::fromString(data.left(10), Qt::ISODate);
  return d.isValid() ? d.year() : 0;
}

// Eleven values in this order, which the three callers must keep. Both date columns get the
// entry's date, and both Registo and ControloData get today; IdCadastro is left to the database.
const QString insereEntrada =
    QStringLiteral("INSERT INTO Cadastro (IdPessoa, TipoCadastro, DescCadastro, ValorCadastro, DataCadastro, "
                   "LimDataCadastro, AnoCadastro, NDiasCadastro, Registo, ControloData, ControloUser) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

} // namespace

QString LegendaTipo(int tipo) {
  switch (tipo) {
  case CategoriaVencimento:
    return QStringLiteral("Categoria/Vencimento");
  case Louvor:
    return QStringLiteral("Louvor");
  case Castigo:
    return QStringLiteral("Castigo");
  case FeriasRemuneradas:
    return QStringLiteral("Férias Remuneradas");
  default:
    return QStringLiteral("S/Tipo");
  }
}

Money TaxaEscudo() {
  return Money::fromRaw(2004820);
}

QString TextoSemDireito() {
  return QStringLiteral("OPERAÇÃO NÃO AUTORIZADA");
}
QString TextoAnoNaoEncontrado() {
  return QStringLiteral("LIGAÇÃO AO ANO ANTERIOR NÃO ENCONTRADA.");
}

// --- One entry ------------------------------------------------------------------

Resultado Grava(DbConnection &cn, const Contexto &ctx, Entrada &e, QString &mensagem) {
  mensagem.clear();
  if (!ctx.autorizado) {
    mensagem = TextoSemDireito();
    return Resultado::Recusado;
  }
  if (e.tipo < CategoriaVencimento || e.tipo > FeriasRemuneradas) {
    mensagem = QStringLiteral("Indique o tipo de cadastro.");
    return Resultado::Recusado;
  }
  if (!e.data.isValid()) {
    mensagem = QStringLiteral("A data de registo no cadastro não é válida.");
    return Resultado::Recusado;
  }
  // The limit applies to the text as it is stored, after TextoGuardado. The bulk functions cut at
  // 50 instead of refusing.
  const QString descricao = CV2004RotinasBase::TextoGuardado(e.descricao.trimmed());
  if (descricao.size() > 50) {
    mensagem = QStringLiteral("A designação não pode ter mais de 50 caracteres.");
    return Resultado::Recusado;
  }
  const QVariant pessoa =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE IdPessoa = ?"), {e.idPessoa});
  // A COUNT always gives a row, so an invalid value means that the query failed; an unknown person
  // gives 0 and is refused below.
  if (!pessoa.isValid()) {
    mensagem = cn.lastError();
    return Resultado::Falhou;
  }
  if (e.idPessoa <= 0 || pessoa.toInt() == 0) {
    mensagem = QStringLiteral("FUNCIONÁRIO NÃO ENCONTRADO");
    return Resultado::Recusado;
  }
  const QString data = e.data.toString(Qt::ISODate);
  const QString hoje = hojeDe(ctx);
  // Just the salary type keeps an amount; for the other types zero is stored whatever e.valor
  // holds.
  const QVariant valor = (e.tipo == CategoriaVencimento ? e.valor : Money()).toVariant();
  if (e.id.isNull()) {
    const QVariant id = cn.insertReturningId(insereEntrada,
                                             {e.idPessoa, e.tipo, descricao, valor, data, data, e.data.year(),
                                              Money().toVariant(), hoje, hoje, ctx.utilizador.left(10)},
                                             QStringLiteral("IdCadastro"));
    if (!id.isValid() || id.isNull()) {
      mensagem = cn.lastError();
      return Resultado::Falhou;
    }
    // Written back so that saving the same entry again updates this row instead of adding a
    // second.
    e.id = id;
    return Resultado::Feito;
  }
  QSqlQuery q(cn.handle());
  // Registo is not in the list, so the day of first entry survives; ControloData and ControloUser
  // take the last change.
  if (!cn.query(
          q,
          QStringLiteral("UPDATE Cadastro SET IdPessoa = ?, TipoCadastro = ?, DescCadastro = ?, ValorCadastro = ?, "
                         "DataCadastro = ?, LimDataCadastro = ?, AnoCadastro = ?, NDiasCadastro = ?, "
                         "ControloData = ?, ControloUser = ? WHERE IdCadastro = ?"),
          {e.idPessoa, e.tipo, descricao, valor, data, data, e.data.year(), Money().toVariant(), hoje,
           ctx.utilizador.left(10), e.id})) {
    mensagem = cn.lastError();
    return Resultado::Falhou;
  }
  if (q.numRowsAffected() == 0) {
    mensagem = QStringLiteral("O registo já não existe: foi eliminado por outro utilizador.");
    return Resultado::Recusado;
  }
  return Resultado::Feito;
}

Resultado Elimina(DbConnection &cn, const Contexto &ctx, const QVariant &id, QString &mensagem) {
  mensagem.clear();
  if (!ctx.autorizado) {
    mensagem = TextoSemDireito();
    return Resultado::Recusado;
  }
  if (!cn.exec(QStringLiteral("DELETE FROM Cadastro WHERE IdCadastro = ?"), {id})) {
    mensagem = cn.lastError();
    return Resultado::Falhou;
  }
  return Resultado::Feito;
}

// --- Mass salary update -----------------------------------------------------------

Resultado ActualizaVencimentos(DbConnection &cn, const Contexto &ctx, const ActualizacaoSalarios &a, int *alterados,
                               QString &mensagem, const Progresso &progresso) {
  mensagem.clear();
  if (alterados)
    *alterados = 0;
  if (!ctx.autorizado) {
    mensagem = TextoSemDireito();
    return Resultado::Recusado;
  }
  if (a.antigo <= Money() || a.novo <= Money()) {
    mensagem = QStringLiteral("Verifique o valores indicados... ");
    return Resultado::Recusado;
  }
  // Reads the connection's last error, so it is called directly after the statement that failed,
  // before another one can replace it.
  const auto falha = [&] {
    mensagem = QStringLiteral("Actualizar Salários: ") + cn.lastError();
    return Resultado::Falhou;
  };
  DbTransaction tx(cn);
  if (!tx.isOpen())
    return falha();
  struct Escolhido {
    QVariant id;
    QString categoria;
  };
  // The people are gathered before the first UPDATE, since the updates change the very column that
  // the SELECT filters on. The inner block also ends the query before the connection is used for
  // writing.
  QVector<Escolhido> escolhidos;
  {
    QSqlQuery q(cn.handle());
    // With antigo 700 and salaries 650, 700 and 720, "<=" takes the first two and "=" the second
    // alone. All those taken get novo itself, not a proportional rise. The left join keeps people
    // without a category.
    if (!cn.query(q,
                  QStringLiteral("SELECT F.IdPessoa, T.DescCategoria FROM Funcionario AS F "
                                 "LEFT JOIN CategoriaProf AS T ON F.IdCategoria = T.IdCategoria "
                                 "WHERE F.VencBasePessoa %1 ? ORDER BY F.IdPessoa")
                      .arg(a.menorOuIgual ? QStringLiteral("<=") : QStringLiteral("=")),
                  {a.antigo.toVariant()}))
      return falha();
    while (q.next()) {
      QString categoria = q.value(1).toString().trimmed();
      if (categoria.isEmpty())
        categoria = QStringLiteral("#Categoria N/Definida#");
      escolhidos.push_back({q.value(0), categoria});
    }
  }
  if (escolhidos.isEmpty()) {
    if (!tx.commit())
      return falha();
    mensagem = QStringLiteral("Não existiam salários para actualizar...");
    return Resultado::Nenhum;
  }
  const QString data = a.data.toString(Qt::ISODate);
  // The update's entries carry the database server's day; a day given stands.
  const QString hoje =
      ctx.hoje.isValid() ? ctx.hoje.toString(Qt::ISODate) : DiaServidorTexto(MomentoServidor(cn, *ctx.relogio));
  int feitos = 0;
  for (const Escolhido &e : escolhidos) {
    // feitos moves only when there is a progress callback, which is why the final count comes from
    // the list's size.
    if (progresso)
      progresso(++feitos, int(escolhidos.size()));
    if (!cn.exec(QStringLiteral("UPDATE Funcionario SET VencBasePessoa = ? WHERE IdPessoa = ?"),
                 {a.novo.toVariant(), e.id}))
      return falha();
    // The short circuit skips the INSERT when no entry is wanted. The entry carries the new salary
    // and the date of the update, with the category as its text.
    if (a.fazRegisto &&
        !cn.exec(insereEntrada, {e.id, int(CategoriaVencimento), CV2004RotinasBase::TextoGuardado(e.categoria).left(50),
                                 a.novo.toVariant(), data, data, a.data.year(), Money().toVariant(), hoje, hoje,
                                 ctx.utilizador.left(10)}))
      return falha();
  }
  if (!tx.commit())
    return falha();
  if (alterados)
    *alterados = int(escolhidos.size());
  mensagem = QStringLiteral("Operação concluída com sucesso...");
  return Resultado::Feito;
}

// --- Import from another year -------------------------------------------------------

bool ProcuraAno(DbConnection &principal, const QVariant &empresa, int ano, const QString &ligacaoAno, AnoLido &lido) {
  // Reset first, so that a false result leaves no connection text from an earlier year.
  lido = AnoLido();
  QSqlQuery q(principal.handle());
  if (!principal.query(q,
                       QStringLiteral("SELECT LigacaoCTB, MoedaCTB FROM AnosInfo WHERE IdEmpCTB = ? AND AnoEmpCTB = ?"),
                       {empresa, ano}) ||
      !q.next())
    return false;
  const QString nome = q.value(0).toString().trimmed();
  if (nome.isEmpty())
    return false;
  // Both engines name the year's database by its "DATABASE=" item.
  lido.ligacao = CV2004RotinasBase::LigacaoComBase(ligacaoAno, nome);
  // A null currency also converts to 0, so null is ruled out first: 0 means escudos, null does
  // not.
  lido.escudos = !q.value(1).isNull() && q.value(1).toInt() == 0;
  return !lido.ligacao.isEmpty();
}

namespace {

// One entry read from the other year, held until all are read. Salary entries leave dias at zero
// and holiday entries leave valor at zero.
struct NovaEntrada {
  QVariant idPessoa;
  int tipo = 0;
  QString data;
  QString descricao;
  Money valor;
  Money dias;
};

// The same entry is already in the register (an earlier run of the import).
bool existe(DbConnection &cn, const NovaEntrada &e, bool &falhou) {
  // The text is not compared, so a category renamed since does not bring the entry in twice. A
  // failed query returns false with falhou set; the caller has to look at both.
  const QVariant n = cn.scalar(
      QStringLiteral("SELECT COUNT(*) FROM Cadastro WHERE IdPessoa = ? AND TipoCadastro = ? AND DataCadastro = ? "
                     "AND ValorCadastro = ? AND NDiasCadastro = ?"),
      {e.idPessoa, e.tipo, e.data, e.valor.toVariant(), e.dias.toVariant()});
  falhou = !n.isValid();
  return n.toInt() > 0;
}

// Turns payslips into salary changes. They come by person and period, and a row counts when its
// amount differs from that person's previous one: 700, 700, 750 gives one entry of 750, dated at
// the end of its period. A person's first row is just the starting point.
bool salarios(DbConnection &lido, bool escudos, QVector<NovaEntrada> &entradas, QString &erro) {
  QSqlQuery q(lido.handle());
  if (!lido.query(q, QStringLiteral("SELECT R.IdPessoa, R.NumPeriodo, R.DataFimPeriodo, C.DescCategoria, R.VencBase "
                                    "FROM (Funcionario AS F "
                                    "LEFT JOIN CategoriaProf AS C ON F.IdCategoria = C.IdCategoria) "
                                    "LEFT JOIN Recibos AS R ON F.IdPessoa = R.IdPessoa "
                                    "WHERE R.IdPessoa > 0 AND R.NumPeriodo > 1 "
                                    "ORDER BY R.IdPessoa, R.NumPeriodo, R.IdRecibo"))) {
    erro = lido.lastError();
    return false;
  }
  qint64 idAnterior = 0;
  Money anterior;
  while (q.next()) {
    const qint64 id = q.value(0).toLongLong();
    Money valor = Money::fromVariant(q.value(4));
    if (escudos)
      valor = valor.divide(TaxaEscudo()).value_or(Money());
    // Rounded before the comparison, so that differences below a cent left by the conversion do
    // not count as a change.
    valor = valor.rounded(2, R::HalfEven);
    if (id == idAnterior && valor != anterior) {
      NovaEntrada e;
      e.idPessoa = id;
      e.tipo = CategoriaVencimento;
      e.data = q.value(2).toString().trimmed();
      e.descricao = q.value(3).toString().trimmed();
      e.valor = valor;
      entradas.push_back(e);
    }
    idAnterior = id;
    anterior = valor;
  }
  return true;
}

bool ferias(DbConnection &lido, int ano, QVector<NovaEntrada> &entradas, QString &erro) {
  // A whole-day row kept without hours counts the employee's hours per day;
  // the year read is never written.
  QSqlQuery q(lido.handle());
  // With 8 hours a day, one whole-day row without hours and one of 4 hours sum to 12, or 1.5 days:
  // dias keeps 1.50 and the text says "2 de Férias", a half going to the even number.
  if (!lido.query(q, QStringLiteral("SELECT F.IdPessoa, "
                                    "SUM(CASE WHEN Fe.DuracaoFeria = 0 AND Fe.NumHorasFeria = 0 "
                                    "THEN COALESCE(Fe.HoraDiaPessoa, 0) ELSE Fe.NumHorasFeria END) AS TotalFerias, "
                                    "MAX(Fe.HoraDiaPessoa) AS HorasDia "
                                    "FROM Funcionario AS F INNER JOIN Ferias AS Fe ON F.IdPessoa = Fe.IdPessoa "
                                    "GROUP BY F.IdPessoa ORDER BY F.IdPessoa"))) {
    erro = lido.lastError();
    return false;
  }
  const QString data = QStringLiteral("%1-12-31").arg(ano, 4, 10, QLatin1Char('0'));
  while (q.next()) {
    const Money horasDia = Money::fromVariant(q.value(2));
    // No hours per day: no number of days to record.
    if (horasDia <= Money())
      continue;
    const std::optional<Money> dias = Money::fromVariant(q.value(1)).divide(horasDia);
    if (!dias)
      continue;
    NovaEntrada e;
    e.idPessoa = q.value(0);
    e.tipo = FeriasRemuneradas;
    e.data = data;
    e.descricao = dias->rounded(0, R::HalfEven).toString(0) + QStringLiteral(" de Férias");
    e.dias = dias->rounded(2, R::HalfEven);
    entradas.push_back(e);
  }
  return true;
}

} // namespace

Resultado Importa(DbConnection &cn, DbConnection &lido, const Contexto &ctx, TipoImportacao tipo, int ano, bool escudos,
                  int *escritas, QString &mensagem, const Progresso &progresso) {
  mensagem.clear();
  if (escritas)
    *escritas = 0;
  if (!ctx.autorizado) {
    mensagem = TextoSemDireito();
    return Resultado::Recusado;
  }
  QVector<NovaEntrada> entradas;
  QString erro;
  const bool lidas =
      tipo == TipoImportacao::Vencimentos ? salarios(lido, escudos, entradas, erro) : ferias(lido, ano, entradas, erro);
  const auto falha = [&](const QString &e) {
    mensagem = QStringLiteral("Importação de Cadastro: ") + e;
    return Resultado::Falhou;
  };
  if (!lidas)
    return falha(erro);
  DbTransaction tx(cn);
  if (!tx.isOpen())
    return falha(cn.lastError());
  const QString hoje = hojeDe(ctx);
  int n = 0, vistas = 0;
  for (const NovaEntrada &e : entradas) {
    if (progresso)
      progresso(++vistas, int(entradas.size()));
    bool falhou = false;
    // Entries already there are skipped, so a repeated import of the same data writes nothing and
    // ends as Nenhum. The check runs within the transaction and also sees the rows added by this
    // run.
    if (existe(cn, e, falhou))
      continue;
    if (falhou)
      return falha(cn.lastError());
    // Holidays take the year asked for; a salary change takes the year of its own date, or 0 when
    // that text holds no date.
    if (!cn.exec(insereEntrada, {e.idPessoa, e.tipo, CV2004RotinasBase::TextoGuardado(e.descricao).left(50),
                                 e.valor.toVariant(), e.data, e.data, e.tipo == FeriasRemuneradas ? ano : anoDe(e.data),
                                 e.dias.toVariant(), hoje, hoje, ctx.utilizador.left(10)}))
      return falha(cn.lastError());
    ++n;
  }
  if (!tx.commit())
    return falha(cn.lastError());
  if (escritas)
    *escritas = n;
  return n > 0 ? Resultado::Feito : Resultado::Nenhum;
}

} // namespace CadastroPessoal
