#include "CalendarioFerias.h"

#include "RegistoDias.h"
#include "clsFalta.h"
#include "clsPeriodo.h"
#include "clsPlanoferias.h"
#include "core/RotinasSql.h"
#include "employees/PostosTrabalho.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace {

QString iso(const QDate &d) {
  return d.toString(Qt::ISODate);
}

// "(?, ?, ...)" for the days, and their values; "(NULL)" when there is none, so the list stays valid.
QString listaDatas(const QVector<QDate> &dias, QVariantList &valores) {
  QStringList marcas;
  for (const QDate &d : dias) {
    marcas << QStringLiteral("?");
    valores << iso(d);
  }
  return marcas.isEmpty() ? QStringLiteral("(NULL)") : QStringLiteral("(") + marcas.join(QStringLiteral(", ")) + ")";
}

QString textoGuardado(const QString &t) {
  const QString g = CV2004RotinasBase::TextoGuardado(t);
  return g.isNull() ? QStringLiteral("") : g;
}

} // namespace

CalendarioFerias::CalendarioFerias(DbConnection &cn, clsPeriodo &periodo, clsFalta &pessoa, int modo,
                                   const Relogio &relogio)
    : cn_(cn), periodo_(periodo), pessoa_(pessoa), modo_(modo), relogio_(&relogio) {
  SemControlo = modo == Plano;
}

bool CalendarioFerias::ComPessoa() const {
  return modo_ != Empresa && pessoa_.PessoaID() > 0;
}

bool CalendarioFerias::LeLimites() {
  if (!periodo_.LoadLimites()) {
    mensagem_ = QStringLiteral("Não existem períodos de processamento definidos.");
    return false;
  }
  inferior_ = periodo_.LimiteDataInferior();
  superior_ = periodo_.LimiteDataSuperior();
  return inferior_.isValid() && superior_.isValid();
}

const CalendarioFerias::Dia *CalendarioFerias::Procura(const QDate &d) const {
  for (const Dia &x : dias_)
    if (x.data == d)
      return &x;
  return nullptr;
}

CalendarioFerias::Dia &CalendarioFerias::DiaDe(const QDate &d, bool bloqueado) {
  for (Dia &x : dias_)
    if (x.data == d)
      return x;
  Dia n;
  n.data = d;
  n.fimSemana = d.dayOfWeek() >= 6;
  n.bloqueado = bloqueado;
  dias_.push_back(n);
  return dias_.last();
}

bool CalendarioFerias::Carrega() {
  contador_ = 0;
  dias_.clear();
  mensagem_.clear();
  const QVariantList limites{iso(inferior_), iso(superior_)};
  QSqlQuery q;
  if (!cn_.query(q,
                 QStringLiteral("SELECT sData, SiglaData, DescData FROM CalendarioEmpresa WHERE sData >= ? AND sData "
                                "<= ? ORDER BY sData"),
                 limites)) {
    mensagem_ = cn_.lastError();
    return false;
  }
  while (q.next()) {
    Dia &d = DiaDe(QDate::fromString(q.value(0).toString().trimmed().left(10), Qt::ISODate));
    QString sigla = q.value(1).toString().trimmed(), desc = q.value(2).toString().trimmed();
    if (sigla.isEmpty())
      sigla = QStringLiteral("?");
    if (desc.isEmpty())
      desc = QStringLiteral("N/ Definido");
    else if (desc.size() > 15)
      desc = desc.left(15) + QStringLiteral("...");
    d.paragem = true;
    d.novaParagem = false;
    d.sigla = sigla;
    d.descricao = desc;
    if (modo_ == Empresa)
      ++contador_;
  }
  q.finish();
  if (!ComPessoa())
    return true;
  const qint32 id = pessoa_.PessoaID();
  bool ok = false;
  if (modo_ == Ferias)
    // UNION: two identical rows of a day (same kind and duration) count once.
    ok =
        cn_.query(q,
                  QStringLiteral("SELECT sData AS DataRef, 1 AS FF, ABS(DuracaoFeria - 1) AS TodoDia FROM Ferias WHERE "
                                 "IdPessoa = ? AND sData >= ? AND sData <= ? UNION SELECT DataFalta AS DataRef, 2 AS "
                                 "FF, ABS(DuracaoFalta - 1) AS TodoDia FROM Faltas WHERE IdPessoa = ? AND DataFalta "
                                 ">= ? AND DataFalta <= ? ORDER BY DataRef"),
                  {id, limites[0], limites[1], id, limites[0], limites[1]});
  else
    ok = cn_.query(q,
                   QStringLiteral("SELECT DataPlFerias AS DataRef, 1 AS FF, 1 AS TodoDia FROM PlanoFerias WHERE "
                                  "IdPessoa = ? AND DataPlFerias >= ? AND DataPlFerias <= ? ORDER BY DataPlFerias"),
                   {id, limites[0], limites[1]});
  if (!ok) {
    mensagem_ = cn_.lastError();
    return false;
  }
  while (q.next()) {
    Dia &d = DiaDe(QDate::fromString(q.value(0).toString().trimmed().left(10), Qt::ISODate));
    d.todoDia = q.value(2).toInt() == 1;
    if (q.value(1).toInt() == 1) {
      ++d.numFerias;
      ++contador_;
    } else {
      ++d.numFaltas;
    }
  }
  return true;
}

bool CalendarioFerias::Clica(const QDate &data, bool bloqueado) {
  Dia &d = DiaDe(data);
  d.bloqueado = bloqueado;
  const bool permitido = !d.bloqueado || SemControlo;
  if (!permitido)
    return false;
  if (modo_ == Empresa) {
    if (d.paragem) {
      d.paragem = false;
      --contador_;
    } else {
      ++contador_;
      d.paragem = true;
      if (!d.alterado) {
        d.sigla = QStringLiteral("F");
        d.descricao = QStringLiteral("Nova Paragem/Feriado");
        d.novaParagem = true;
      }
    }
    d.alterado = true;
    return true;
  }
  if (d.numFerias > 0) {
    d.numFerias = 0;
    --contador_;
  } else if (!d.paragem && d.numFaltas == 0 && !d.fimSemana) {
    d.numFerias = 1;
    ++contador_;
  } else {
    return false;
  }
  d.alterado = true;
  return true;
}

CalendarioFerias::Aspecto CalendarioFerias::AspectoDia(const Dia &d, const QString &numero) const {
  const bool ferias = d.numFerias >= 1, faltas = d.numFaltas >= 1;
  if (d.paragem && faltas && ferias)
    return {QStringLiteral("? F A"), QStringLiteral("Dia de Paragem com Férias e Faltas"), Cor::Varios};
  if (d.paragem && faltas)
    return {QStringLiteral("? A"), QStringLiteral("Dia de Paragem com Faltas"), Cor::Varios};
  if (d.paragem && ferias)
    return {QStringLiteral("? F"), QStringLiteral("Dia de Paragem com Ferias"), Cor::Varios};
  if (ferias && faltas)
    return {numero.trimmed() + QStringLiteral("F/A"), QStringLiteral("Dia de Ferias com faltas"), Cor::Varios};
  if (d.paragem)
    return {d.sigla, d.descricao, d.novaParagem ? Cor::NovaParagem : Cor::Paragem};
  if (d.numFaltas >= 2)
    return {QStringLiteral("[A]"), QStringLiteral("Múltiplas Faltas"), Cor::Falta};
  if (faltas)
    return d.todoDia ? Aspecto{QStringLiteral("A"), QStringLiteral("Falta de dia completo"), Cor::Falta}
                     : Aspecto{QStringLiteral("A*"), QStringLiteral("Falta em Horas"), Cor::Falta};
  if (!ferias) {
    if (d.bloqueado)
      return {numero, QString(), d.fimSemana ? Cor::BloqFimSemana : Cor::BloqDia};
    return {numero, QString(), d.fimSemana ? Cor::FimSemana : Cor::Dia};
  }
  if (d.alterado)
    return {QStringLiteral("F"), QStringLiteral("Dia de Férias Marcado"), Cor::Novas};
  if (d.numFerias >= 2)
    return {QStringLiteral("[F]"), QStringLiteral("Múltiplas Férias"), Cor::Ferias};
  return d.todoDia ? Aspecto{QStringLiteral("F"), QStringLiteral("Férias de dia completo"), Cor::Ferias}
                   : Aspecto{QStringLiteral("F*"), QStringLiteral("Férias em Horas"), Cor::Ferias};
}

bool CalendarioFerias::Alterado() const {
  for (const Dia &d : dias_)
    if (d.alterado)
      return true;
  return false;
}

QVector<QDate> CalendarioFerias::DiasMarcados() const {
  QVector<QDate> r;
  for (const Dia &d : dias_)
    if (d.alterado && d.numFerias > 0)
      r << d.data;
  return r;
}

bool CalendarioFerias::recusa(const QString &texto, const QString &titulo) {
  mensagem_ = texto;
  titulo_ = titulo;
  return false;
}

bool CalendarioFerias::Grava(const DadosFerias &f, const QString &utilizador, int anoTrabalho) {
  mensagem_.clear();
  titulo_.clear();
  tipoMensagem_ = 4;
  if (modo_ == Empresa)
    return gravaCalendario(utilizador);
  if (!ComPessoa())
    return recusa(QStringLiteral("Tem de Indicar lista de funcionários"), QStringLiteral("Férias de Grupos"));
  return modo_ == Plano ? gravaPlano(utilizador, anoTrabalho) : gravaFerias(f, utilizador);
}

// The first changed day that lies, as read now inside the save's transaction,
// in a locked period (closed, not active, or under a processed or closed
// normal slip); empty when none.
QString CalendarioFerias::bloqueioNaGravacao(const QVector<QDate> &dias) {
  if (SemControlo)
    return {};
  QDate mes;
  for (const QDate &d : dias) {
    const QDate primeiro(d.year(), d.month(), 1);
    if (primeiro != mes) {
      mes = primeiro;
      if (!pessoa_.CarregaBloqueios(d, modo_ == Empresa))
        return pessoa_.Mensagem().isEmpty() ? cn_.lastError() : pessoa_.Mensagem();
    }
    if (!pessoa_.DataActiva(d))
      return QStringLiteral("O dia %1 pertence a um período fechado ou com recibo processado.")
          .arg(d.toString(QStringLiteral("dd-MM-yyyy")));
  }
  return {};
}

// The save common to the three uses: the changed days, one transaction, their
// locks read again inside it, then `escreve` (empty on success, else the
// reason), and the commit; anything that fails rolls the whole marking back.
bool CalendarioFerias::gravaDias(const QString &titulo,
                                 const std::function<QString(const QVector<QDate> &alterados)> &escreve) {
  QVector<QDate> alterados;
  for (const Dia &d : dias_)
    if (d.alterado)
      alterados << d.data;
  DbTransaction tx(cn_);
  const auto falhou = [&](const QString &texto) {
    tx.rollback();
    return recusa(texto, titulo);
  };
  // Another workstation's save of the same employee waits, or is waited for:
  // each replaces the days as the other left them, never beside them.
  if (!tx.isOpen() || !PostosTrabalho::TomaFuncionario(cn_, pessoa_.PessoaID()))
    return falhou(cn_.lastError());
  const QString bloqueio = bloqueioNaGravacao(alterados);
  if (!bloqueio.isEmpty())
    return falhou(bloqueio);
  const QString erro = escreve(alterados);
  if (!erro.isEmpty())
    return falhou(erro);
  if (!tx.commit())
    return falhou(cn_.lastError());
  return true;
}

// Each changed day's rows of the employee deleted from `tabela`, and `insere` run for every day still marked.
QString CalendarioFerias::substituiDias(const QString &tabela, const QString &coluna, const QVector<QDate> &alterados,
                                        const std::function<bool(const QDate &)> &insere) {
  QVariantList v{pessoa_.PessoaID()};
  const QString lista = listaDatas(alterados, v);
  if (!cn_.exec(QStringLiteral("DELETE FROM %1 WHERE IdPessoa = ? AND %2 IN ").arg(tabela, coluna) + lista, v))
    return cn_.lastError();
  for (const Dia &d : dias_)
    if (d.alterado && d.numFerias > 0 && !insere(d.data))
      return cn_.lastError();
  return {};
}

bool CalendarioFerias::gravaFerias(const DadosFerias &f, const QString &utilizador) {
  const QString titulo = QStringLiteral("Registo de Férias");
  if (!f.todoDia) {
    if (f.horas <= Money())
      return recusa(QStringLiteral("Tem de indicar o nº de horas de Férias."), titulo);
    if (f.horas.rounded(2) > pessoa_.HorasPorDia())
      return recusa(QStringLiteral("Nº de horas de Férias superior ao nº de Horas de trabalho diário."), titulo);
  }
  const QDate hoje = RegistoDias::DiaCarimbo(cn_, *relogio_);
  const QString horas = f.todoDia ? QStringLiteral("0") : f.horas.rounded(2).toSql();
  const QString quantia = QStringLiteral("CAST(? AS %1)").arg(cn_.dialect().typeName(ColumnType::Money));
  const QString sql = QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria, "
                                     "TipoProcessamento, MesProcessamentoAuto, AnoReferente, AnoProcessamento, "
                                     "HoraDiaPessoa, HrIniFeria, IdDiaMov, Registo, ControloUser, ControloData) VALUES "
                                     "(?, ?, ?, %1, 0, 0, ?, ?, %1, '', 0, ?, ?, ?)")
                          .arg(quantia);
  return gravaDias(titulo, [&](const QVector<QDate> &alterados) {
    return substituiDias(QStringLiteral("Ferias"), QStringLiteral("sData"), alterados, [&](const QDate &d) {
      return cn_.exec(sql, {pessoa_.PessoaID(), iso(d), f.todoDia ? 0 : 1, horas, f.anoReferente, f.anoProcessamento,
                            pessoa_.HorasPorDia().toSql(), hoje, textoGuardado(utilizador), hoje});
    });
  });
}

bool CalendarioFerias::gravaPlano(const QString &utilizador, int anoTrabalho) {
  const QString sql = QStringLiteral("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias, StPlFerias, Registo, "
                                     "ControloUser, ControloData) VALUES (?, ?, 0, ?, ?, ?)");
  const QDate hoje = RegistoDias::DiaCarimbo(cn_, *relogio_);
  bool semTexto = false;
  const bool gravado = gravaDias(QStringLiteral("Plano de Férias"), [&](const QVector<QDate> &alterados) {
    QString erro =
        substituiDias(QStringLiteral("PlanoFerias"), QStringLiteral("DataPlFerias"), alterados, [&](const QDate &d) {
          return cn_.exec(sql, {pessoa_.PessoaID(), iso(d), hoje, textoGuardado(utilizador), hoje});
        });
    if (!erro.isEmpty())
      return erro;
    // The employee's plan text, rebuilt inside the same transaction.
    clsPlanoferias plano;
    plano.setAdoCn(&cn_);
    plano.setHoje(relogio_->hoje());
    plano.Calcula(pessoa_.PessoaID(), anoTrabalho);
    semTexto = plano.Erro();
    return semTexto ? plano.Mensagem() : QString();
  });
  if (!gravado && semTexto) {
    titulo_ = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
    tipoMensagem_ = 1;
  }
  return gravado;
}

bool CalendarioFerias::gravaCalendario(const QString &utilizador) {
  const QString sql = QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData, Registo, "
                                     "ControloUser, ControloData) VALUES (?, 1, ?, ?, ?, ?, ?)");
  const QDate hoje = RegistoDias::DiaCarimbo(cn_, *relogio_);
  return gravaDias(QStringLiteral("Calendário Empresa"), [&](const QVector<QDate> &) {
    // Days taken out of the calendar deleted; days added since the load and still marked inserted.
    QVector<QDate> retirados;
    for (const Dia &d : dias_)
      if (d.alterado && !d.paragem)
        retirados << d.data;
    QVariantList v;
    const QString lista = listaDatas(retirados, v);
    if (!cn_.exec(QStringLiteral("DELETE FROM CalendarioEmpresa WHERE sData IN ") + lista, v))
      return cn_.lastError();
    for (const Dia &d : dias_)
      if (d.novaParagem && d.paragem &&
          !cn_.exec(sql, {iso(d.data), d.descricao, d.sigla, hoje, textoGuardado(utilizador), hoje}))
        return cn_.lastError();
    return QString();
  });
}
