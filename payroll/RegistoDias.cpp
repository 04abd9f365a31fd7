#include "RegistoDias.h"

#include "clsFalta.h"
#include "clsPeriodo.h"
#include "clsPlanoferias.h"
#include "core/RotinasSql.h"
#include "employees/PostosTrabalho.h"
#include "platform/db/DbConnection.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>
#include <optional>

namespace RegistoDias {

namespace {

struct Textos {
  QString tabela, colunaId, colunaData, janela, gravar, eliminar, gravarRegisto, falhaGrave, datasDe, eliminarDe,
      marcar, semId, semLinha;
};

const Textos &textos(Tabela t) {
  static const Textos faltas{QStringLiteral("Faltas"),
                             QStringLiteral("IdFalta"),
                             QStringLiteral("DataFalta"),
                             QStringLiteral("Faltas de Funcionários"),
                             QStringLiteral("Gravar Falta"),
                             QStringLiteral("Eliminar Falta"),
                             QStringLiteral("Gravar Registo de Falta"),
                             QStringLiteral("FALHA AO REGISTAR A FALTA"),
                             QStringLiteral("Não pode Alterar/Gravar Datas de Falta."),
                             QStringLiteral("Não pode Eliminar Faltas."),
                             QStringLiteral("Marcar Falta"),
                             QStringLiteral("Registo sem Identificação. Volte a pesquisar falta no dia seleccionado."),
                             QStringLiteral("Falha ao inserir registao da falta.")};
  static const Textos ferias{QStringLiteral("Ferias"),
                             QStringLiteral("IdFerias"),
                             QStringLiteral("sData"),
                             QStringLiteral("Férias de Funcionários"),
                             QStringLiteral("Gravar Férias"),
                             QStringLiteral("Eliminar Férias"),
                             QStringLiteral("Gravar Registo de Férias"),
                             QStringLiteral("FALHA AO REGISTAR AS FÉRIAS"),
                             QStringLiteral("Não pode Alterar/Gravar Datas de Férias."),
                             QStringLiteral("Não pode Eliminar Férias."),
                             QStringLiteral("Marcar Férias"),
                             QStringLiteral("Registo sem Identificação. Volte a pesquisar a féria no dia "
                                            "seleccionado."),
                             QStringLiteral("Falha ao inserir registo de férias.")};
  return t == Tabela::Faltas ? faltas : ferias;
}

Resultado resultado(Resultado::Estado e, const QString &texto, const QString &titulo, int ajuda = 0) {
  Resultado r;
  r.estado = e;
  r.texto = texto;
  r.titulo = titulo;
  r.ajuda = ajuda;
  return r;
}

// A refusal of the card's own checks, told as information.
Resultado informacao(const QString &texto, const QString &titulo) {
  Resultado r = resultado(Resultado::Recusado, texto, titulo);
  r.tipo = 1;
  return r;
}

bool fimDeSemana(const QDate &d) {
  return d.dayOfWeek() >= 6;
}

QString iso(const QDate &d) {
  return d.toString(Qt::ISODate);
}

// Whether the bound leaves its end open: empty below, only "z" letters above.
bool aberto(const QString &limite, bool superior) {
  const QString t = limite.trimmed();
  if (t.isEmpty())
    return true;
  return superior && QRegularExpression(QStringLiteral("^[zZ]+$")).match(t).hasMatch();
}

// A bound value: never a null text, which the engines would bind as NULL.
QString texto(const QString &t) {
  return t.isNull() ? QStringLiteral("") : t;
}

// The card's date text ("dd-MM-yyyy", or "yyyy-MM-dd" as stored) as the column holds dates, "yyyy-MM-dd": the lists
// read it and filter it as a date. A text that is no date is written back as it was read.
QString dataDoTexto(const QString &t) {
  const QString x = t.trimmed().left(10);
  QDate d = QDate::fromString(x, QStringLiteral("dd-MM-yyyy"));
  if (!d.isValid())
    d = QDate::fromString(x, Qt::ISODate);
  return d.isValid() ? d.toString(Qt::ISODate) : texto(CV2004RotinasBase::TextoGuardado(t));
}

bool numero(const QString &t, qint64 *n) {
  bool ok = false;
  *n = t.trimmed().toLongLong(&ok);
  return ok;
}

} // namespace

QString TituloValidacao() {
  return QStringLiteral("Corvalume - Zeruvido de Informação Lda");
}

QDate DiaCarimbo(DbConnection &cn, const Relogio &relogio) {
  if (&relogio == &Relogio::sistema()) {
    const QDate servidor = QDate::fromString(
        cn.scalar(QStringLiteral("SELECT ") + cn.dialect().currentDateText()).toString().left(10), Qt::ISODate);
    if (servidor.isValid())
      return servidor;
  }
  return relogio.hoje();
}

namespace {

// The period's own lock: not chosen, not active or closed.
QString bloqueioDoPeriodo(DbConnection &cn, int numPeriodo, bool eliminar, bool *falhou) {
  const QString verbo = eliminar ? QStringLiteral("eliminar") : QStringLiteral("gravar");
  if (numPeriodo <= 0)
    return QStringLiteral("Não pode %1 registos. Período não seleccionado!").arg(verbo);
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT ActivoPeriodo, AbertoPeriodo FROM Periodo WHERE NumPeriodo = ?"),
                {numPeriodo})) {
    *falhou = true;
    return cn.lastError();
  }
  if (!q.next())
    return QStringLiteral("Não pode %1 registos. Período não seleccionado!").arg(verbo);
  if (q.value(0).toInt() != 1)
    return QStringLiteral("Não pode %1 registos. Período não está activo!").arg(verbo);
  if (q.value(1).toInt() == 0)
    return QStringLiteral("Não pode %1 registos. Período está encerrado!").arg(verbo);
  return QString();
}

QString textoRecibos(Tabela t, bool eliminar) {
  const Textos &x = textos(t);
  return eliminar ? QStringLiteral("Existem Registos de Recibos Associados.\rRecibos Processados ou Encerrados neste "
                                   "Período.\r\r%1")
                        .arg(x.eliminarDe)
                  : QStringLiteral("Recibos Processados ou Encerrados neste Período.\r\r%1").arg(x.datasDe);
}

} // namespace

QString Bloqueio(DbConnection &cn, Tabela t, int numPeriodo, qint32 idPessoa, bool eliminar, bool *falhou) {
  bool erro = false;
  QString motivo = bloqueioDoPeriodo(cn, numPeriodo, eliminar, &erro);
  if (motivo.isEmpty() && !erro) {
    bool lido = false;
    const bool processado = clsFalta::reciboProcessado(cn, numPeriodo, idPessoa, &lido);
    if (!lido) {
      erro = true;
      motivo = cn.lastError();
    } else if (processado) {
      motivo = textoRecibos(t, eliminar);
    }
  }
  if (falhou)
    *falhou = erro;
  return motivo;
}

QString FaltaDeOutroPosto(DbConnection &cn, qint32 idPessoa, const QDate &dia, int conhecidos, bool &falhou) {
  const QVariant n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ? AND DataFalta = ?"),
                               {idPessoa, iso(dia)});
  falhou = !n.isValid();
  if (falhou || n.toInt() == conhecidos)
    return QString();
  return PostosTrabalho::TextoOutroPosto(
      QStringLiteral("uma falta deste funcionário no dia %1").arg(dia.toString(QStringLiteral("dd-MM-yyyy"))));
}

namespace {

// The day as the card has it, before anything is read: its date, employee,
// type or hours, period and notes. The day's working hours and the hours the
// record takes come back with it.
std::optional<Resultado> confereDia(Tabela t, const clsPeriodo &periodo, const clsFalta &pessoa, Dia &d,
                                    bool confirmaHoras, Money &horasDia, Money &horas) {
  const Textos &x = textos(t);
  const QString titulo = TituloValidacao();
  if (!d.data.isValid())
    return resultado(Resultado::Recusado, QStringLiteral("Data indicada não é válida."), x.marcar);
  if (d.idPessoa <= 0 || d.idPessoa != pessoa.PessoaID())
    return resultado(Resultado::Recusado, QStringLiteral("Funcionário não seleccionado."), titulo);
  if (t == Tabela::Faltas) {
    // No meal allowance is lost on a day off.
    if (fimDeSemana(d.data))
      d.perdeRefeicao = false;
    if (d.idTipo <= 0)
      return informacao(QStringLiteral("Tem de seleccionar o tipo de falta."), titulo);
    horasDia = pessoa.HorasNaData(d.data);
  } else {
    if (fimDeSemana(d.data))
      return informacao(QStringLiteral("Não pode Marcar Férias aos Fins-de-Semana."), titulo);
    if (!d.todoDia && d.horas <= Money())
      return informacao(QStringLiteral("Nº de Horas de Férias tem de ser superior a zero."), titulo);
    horasDia = pessoa.HorasPorDia();
  }
  if (d.data < periodo.DataInicial() || d.data > periodo.DataFinal())
    return resultado(Resultado::Recusado, QStringLiteral("Data indicada não pertence ao período seleccionado."),
                     x.marcar);
  if (d.obs.size() > 250)
    return resultado(Resultado::Recusado, QStringLiteral("As observações não podem ter mais de 250 caracteres."),
                     titulo);
  horas = d.todoDia ? (t == Tabela::Faltas ? horasDia : Money()) : d.horas;
  if (!confirmaHoras && horas > horasDia)
    return resultado(Resultado::Pergunta,
                     t == Tabela::Faltas
                         ? QStringLiteral("Nº Horas de falta superior ao nº de Horas de trabalho.\r\nConfirma o "
                                          "registo desta falta?")
                         : QStringLiteral("Nº Horas de férias superior ao nº de Horas de trabalho.\r\nConfirma o "
                                          "registo deste dia de Férias?"),
                     x.gravar);
  return std::nullopt;
}

// What an absence is written as: its type must exist, and a new one goes
// beside the day's absences the card knew of, and no others. An empty
// optional with no columns is the database's failure.
std::optional<Resultado> colunasDaFalta(DbConnection &cn, const Dia &d, QStringList &colunas, QVariantList &valores) {
  const Textos &x = textos(Tabela::Faltas);
  const QVariant tipo = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM TipoFalta WHERE IdTipoFalta = ?"), {d.idTipo});
  if (!tipo.isValid())
    return std::nullopt;
  if (tipo.toInt() == 0)
    return resultado(Resultado::Recusado, QStringLiteral("O tipo de falta indicado não existe."), TituloValidacao());
  if (d.id <= 0 && d.conhecidos >= 0) {
    bool falhou = false;
    const QString outroPosto = FaltaDeOutroPosto(cn, d.idPessoa, d.data, d.conhecidos, falhou);
    if (falhou)
      return std::nullopt;
    if (!outroPosto.isEmpty())
      return resultado(Resultado::Recusado, outroPosto, x.gravarRegisto);
  }
  colunas = {QStringLiteral("IdPessoa"),         QStringLiteral("HoraDiaPessoa"), QStringLiteral("ControloUser"),
             QStringLiteral("ControloData"),     QStringLiteral("DataFalta"),     QStringLiteral("Registo"),
             QStringLiteral("NumHorasFalta"),    QStringLiteral("DuracaoFalta"),  QStringLiteral("ObsFalta"),
             QStringLiteral("HrIniFalta"),       QStringLiteral("DescontaFalta"), QStringLiteral("PerdeRefeicao"),
             QStringLiteral("JustificadaFalta"), QStringLiteral("IdTipoFalta"),   QStringLiteral("IdBalancoSocial")};
  valores << texto(CV2004RotinasBase::TextoGuardado(d.obs)) << texto(d.horaInicio) << (d.desconta ? 1 : 0)
          << (d.perdeRefeicao ? 1 : 0) << (d.justificada ? 1 : 0) << d.idTipo << d.idBalanco;
  return std::nullopt;
}

// What a holiday is written as: one holiday a day, the card editing the
// day's holiday when there is one. A second one of the day fails the save as
// a unique key of the employee and the day would: the failure's dialog, the
// day named. An empty optional with no columns is the database's failure.
std::optional<Resultado> colunasDasFerias(DbConnection &cn, const Dia &d, QStringList &colunas, QVariantList &valores) {
  const Textos &x = textos(Tabela::Ferias);
  const QVariant outro =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE IdPessoa = ? AND sData = ? AND IdFerias <> ?"),
                {d.idPessoa, iso(d.data), d.id});
  if (!outro.isValid())
    return std::nullopt;
  if (outro.toInt() > 0)
    return resultado(Resultado::Falhou,
                     x.falhaGrave + QStringLiteral("\nO funcionário já tem férias marcadas no dia %1.")
                                        .arg(d.data.toString(QStringLiteral("dd-MM-yyyy"))),
                     x.gravarRegisto);
  colunas = {QStringLiteral("IdPessoa"),        QStringLiteral("HoraDiaPessoa"), QStringLiteral("ControloUser"),
             QStringLiteral("ControloData"),    QStringLiteral("sData"),         QStringLiteral("Registo"),
             QStringLiteral("NumHorasFeria"),   QStringLiteral("DuracaoFeria"),  QStringLiteral("AnoReferente"),
             QStringLiteral("AnoProcessamento")};
  valores << d.anoReferente << d.anoProcessamento;
  return std::nullopt;
}

// The record added or its row changed, in the transaction; a refusal rolls
// back, a failure is left to the caller (the database's error).
std::optional<Resultado> escreveDia(DbConnection &cn, DbTransaction &tx, const Textos &x, Dia &d,
                                    const QStringList &colunas, QVariantList valores, bool &falhou) {
  falhou = false;
  if (d.id <= 0) {
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
      marcas << QStringLiteral("?");
    const QVariant id =
        cn.insertReturningId(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(x.tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                             valores, x.colunaId);
    if (!id.isValid() || id.toLongLong() <= 0) {
      // A refused insert is the database's error; one that wrote no row (and so gave back no id), this table's own.
      falhou = !cn.lastError().isEmpty();
      if (falhou)
        return std::nullopt;
      tx.rollback();
      return resultado(Resultado::Recusado, x.semLinha, x.gravarRegisto);
    }
    if (!(falhou = !tx.commit()))
      d.id = id.toLongLong();
    return std::nullopt;
  }
  QStringList sets;
  for (const QString &c : colunas)
    sets << c + QStringLiteral(" = ?");
  valores << d.id;
  QSqlQuery q;
  if (!cn.query(
          q, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(x.tabela, sets.join(QStringLiteral(", ")), x.colunaId),
          valores)) {
    falhou = true;
    return std::nullopt;
  }
  if (q.numRowsAffected() != 1) {
    tx.rollback();
    return resultado(Resultado::Recusado, QStringLiteral("Falha ao actualizar o registo actual (ID = %1).").arg(d.id),
                     x.gravarRegisto);
  }
  falhou = !tx.commit();
  return std::nullopt;
}

} // namespace

Resultado Grava(DbConnection &cn, Tabela t, const clsPeriodo &periodo, const clsFalta &pessoa, Dia &d,
                bool confirmaHoras, const QDate &hoje) {
  const Textos &x = textos(t);
  Money horasDia, horas;
  if (const auto r = confereDia(t, periodo, pessoa, d, confirmaHoras, horasDia, horas))
    return *r;

  DbTransaction tx(cn);
  if (!tx.isOpen())
    return resultado(Resultado::Falhou, x.falhaGrave + QStringLiteral("\n") + cn.lastError(), x.gravarRegisto);
  const auto falha = [&] {
    tx.rollback();
    return resultado(Resultado::Falhou, x.falhaGrave + QStringLiteral("\n") + cn.lastError(), x.gravarRegisto);
  };
  // The employee's saves one after another, whichever workstation makes them:
  // what is read below is what the save before this one committed.
  if (!PostosTrabalho::TomaFuncionario(cn, d.idPessoa))
    return falha();
  // The locks as they stand now, inside the transaction that writes.
  bool falhou = false;
  const QString bloqueio = Bloqueio(cn, t, periodo.Numero(), d.idPessoa, false, &falhou);
  if (falhou)
    return falha();
  if (!bloqueio.isEmpty()) {
    tx.rollback();
    return resultado(Resultado::Recusado, bloqueio, x.janela,
                     bloqueio.startsWith(QLatin1String("Recibos")) ? 200001 : 0);
  }
  // A card that lost its record writes nothing (it would otherwise add one).
  if (d.id <= 0 && !d.novoRegisto) {
    tx.rollback();
    return resultado(Resultado::Recusado, x.semId, x.gravarRegisto);
  }
  QVariantList valores{d.idPessoa,
                       horasDia.toSql(),
                       texto(CV2004RotinasBase::TextoGuardado(d.controloUser)),
                       dataDoTexto(d.controloData),
                       iso(d.data),
                       hoje,
                       horas.toSql(),
                       d.todoDia ? 0 : 1};
  QStringList colunas;
  if (const auto r =
          t == Tabela::Faltas ? colunasDaFalta(cn, d, colunas, valores) : colunasDasFerias(cn, d, colunas, valores)) {
    tx.rollback();
    return *r;
  }
  if (colunas.isEmpty())
    return falha();
  if (const auto r = escreveDia(cn, tx, x, d, colunas, valores, falhou))
    return *r;
  if (falhou)
    return falha();
  return resultado(Resultado::Gravado, QString(), QString());
}

Resultado Elimina(DbConnection &cn, Tabela t, const clsPeriodo &periodo, qint32 idPessoa, qint64 id) {
  const Textos &x = textos(t);
  if (id <= 0)
    return resultado(Resultado::Recusado, QString(), QString());
  DbTransaction tx(cn);
  const auto falha = [&] {
    tx.rollback();
    return resultado(Resultado::Falhou, QStringLiteral("FALHA AO ELIMINAR O REGISTO\n") + cn.lastError(), x.eliminar);
  };
  if (!tx.isOpen())
    return falha();
  bool falhou = false;
  const QString bloqueio = Bloqueio(cn, t, periodo.Numero(), idPessoa, true, &falhou);
  if (falhou)
    return falha();
  if (!bloqueio.isEmpty()) {
    tx.rollback();
    return resultado(Resultado::Recusado, bloqueio,
                     bloqueio.startsWith(QLatin1String("Existem")) ? x.janela : x.eliminar);
  }
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND IdPessoa = ?").arg(x.tabela, x.colunaId),
                {id, idPessoa}))
    return falha();
  if (!tx.commit())
    return falha();
  return resultado(Resultado::Gravado, QString(), QString());
}

// --- Groups ---------------------------------------------------------------------------

QString JuncoesEstrutura(const FiltroGrupo &f) {
  static const char *const juncoes[5] = {
      " LEFT JOIN Estabelecimento AS E ON F.IdEstabelecimento = E.IdEstabelecimento ",
      " LEFT JOIN LocalTrabalho AS L ON F.IdLocalTrabalho = L.IdLocalTrabalho ",
      " LEFT JOIN Seccao AS S ON F.IdSeccao = S.IdSeccao ",
      " LEFT JOIN CentroAnalitico AS C ON F.IdCentroAnalitico = C.IdCentroAnalitico ",
      " LEFT JOIN CCusto AS O ON F.IdCCusto = O.IdCCusto "};
  // Only the tables of the ranges applied.
  QString j;
  for (int i = 0; i < 5; ++i)
    if (f.estrutura[i].activo)
      j += QLatin1String(juncoes[i]);
  return j;
}

bool CondicaoGrupo(const DbConnection &cn, const FiltroGrupo &f, QString &condicao, QVariantList &valores,
                   QString &erro) {
  QStringList partes;
  valores.clear();
  // Employee numbers: as numbers where the bound is one.
  {
    const Intervalo &n = f.numero;
    qint64 de = 0, ate = 0;
    const bool abertoInf = aberto(n.inferior, false), abertoSup = aberto(n.superior, true);
    const bool numInf = !abertoInf && numero(n.inferior, &de), numSup = !abertoSup && numero(n.superior, &ate);
    const QString comoNumero = cn.dialect().leadingInteger(QStringLiteral("F.NumPessoa"));
    if (!abertoInf) {
      partes << (numInf ? comoNumero : QStringLiteral("F.NumPessoa")) + QStringLiteral(" >= ?");
      valores << (numInf ? QVariant(de) : QVariant(texto(CV2004RotinasBase::TextoGuardado(n.inferior.trimmed()))));
    }
    if (!abertoSup) {
      partes << (numSup ? comoNumero : QStringLiteral("F.NumPessoa")) + QStringLiteral(" <= ?");
      valores << (numSup ? QVariant(ate) : QVariant(texto(CV2004RotinasBase::TextoGuardado(n.superior.trimmed()))));
    }
  }
  static const char *const colunas[5] = {"E.CodEstabelecimento", "L.CodLocaltrabalho", "S.CodSeccao",
                                         "C.CodCentroAnalitico", "O.CodCCusto"};
  for (int i = 0; i < 5; ++i) {
    const Intervalo &r = f.estrutura[i];
    if (!r.activo)
      continue;
    const QString coluna = QString::fromLatin1(colunas[i]);
    const QString de = texto(CV2004RotinasBase::TextoGuardado(r.inferior.trimmed())),
                  ate = texto(CV2004RotinasBase::TextoGuardado(r.superior.trimmed()));
    // An employee without that element has no code and falls out of a ticked range.
    partes << coluna + QStringLiteral(" >= ?") << coluna + QStringLiteral(" <= ?");
    valores << de << ate;
  }
  condicao = partes.isEmpty() ? QStringLiteral("1 = 1") : partes.join(QStringLiteral(" AND "));
  return true;
}

bool CriaTabelaGrupo(DbConnection &cn, const QString &tabela, QString &erro) {
  // One of that name left behind is dropped first; whether that works does not matter.
  cn.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tabela));
  if (cn.exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER, ColSel SMALLINT NULL, IdPessoa "
                             "INTEGER, Numero VARCHAR(15) NULL, Nome VARCHAR(100) NULL)")
                  .arg(tabela)))
    return true;
  erro = cn.lastError();
  return false;
}

bool FiltraGrupo(DbConnection &cn, const QString &tabela, const FiltroGrupo &f, QString &erro) {
  QString condicao;
  QVariantList valores;
  if (!CondicaoGrupo(cn, f, condicao, valores, erro))
    return false;
  QString falha;
  if ((!cn.tableExists(tabela) && !CriaTabelaGrupo(cn, tabela, falha)) ||
      !cn.exec(QStringLiteral("DELETE FROM %1").arg(tabela)) ||
      !cn.exec(QStringLiteral("INSERT INTO %1 (ID, IdPessoa, ColSel, Numero, Nome) SELECT F.IdPessoa, F.IdPessoa, "
                              "0, F.NumPessoa, F.NomePessoa FROM Funcionario AS F %2 WHERE %3")
                   .arg(tabela, JuncoesEstrutura(f), condicao),
               valores)) {
    erro = QStringLiteral("FALHA AO SELECCIONAR FUNCIONÁRIOS\n") + cn.lastError();
    return false;
  }
  return true;
}

namespace {

struct Escolhido {
  qint32 id;
  QString nome;
  bool existe;
};

// The chosen employees taken, as a card's save takes its one (PostosTrabalho):
// a marking at another workstation waits, and the days deleted after are
// those it committed. False when the database refused.
bool tomaEscolhidos(DbConnection &cn, const QString &tabela, QVector<Escolhido> &escolhidos) {
  if (!cn.exec(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE IdPessoa IN (SELECT IdPessoa FROM %1 WHERE "
                              "ABS(ColSel) = 1)")
                   .arg(tabela) +
               cn.dialect().rowLock()))
    return false;
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT T.IdPessoa, T.Nome, F.IdPessoa, F.HoraDiaPessoa FROM %1 AS T LEFT JOIN "
                                  "Funcionario AS F ON F.IdPessoa = T.IdPessoa WHERE ABS(T.ColSel) = 1 ORDER BY T.ID")
                       .arg(tabela)))
    return false;
  while (q.next())
    escolhidos.push_back({q.value(0).toInt(), q.value(1).toString().trimmed(), !q.value(2).isNull()});
  return true;
}

// Holidays are not marked on a closed period, nor for an employee whose
// normal slip of the period is processed or closed (the first chosen is
// named). False when the database refused; the refusal in motivo.
bool bloqueioDasFerias(DbConnection &cn, const QString &tabela, const MarcacaoGrupo &m, QString &motivo) {
  bool erro = false;
  motivo = bloqueioDoPeriodo(cn, m.numPeriodo, false, &erro);
  if (!motivo.isEmpty())
    return true;
  QSqlQuery r;
  if (!cn.query(r,
                QStringLiteral("SELECT T.Nome FROM %1 AS T INNER JOIN Recibos AS R ON R.IdPessoa = T.IdPessoa WHERE "
                               "ABS(T.ColSel) = 1 AND R.NumPeriodo = ? AND R.EstadoRecibo >= 1 AND R.TipoRecibo = 0 "
                               "ORDER BY T.ID")
                    .arg(tabela),
                {m.numPeriodo}))
    return false;
  if (r.next())
    motivo = r.value(0).toString().trimmed() + QStringLiteral(": ") + textoRecibos(Tabela::Ferias, false);
  return true;
}

// Every chosen employee's rows of those days replaced at once: the days as a
// list of values crossed with them.
bool substituiDias(DbConnection &cn, const QString &tabela, const MarcacaoGrupo &m, const QDate &hoje) {
  QStringList marcas;
  QVariantList datas;
  for (const QDate &d : m.dias) {
    marcas << QStringLiteral("?");
    datas << iso(d);
  }
  const QString lista = QStringLiteral("(") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
  // The day in the stamps (texts of ten) typed on PostgreSQL, where a bare
  // parameter of a SELECT list has no type.
  const QString dia = cn.dialect().isPostgres()
                          ? QStringLiteral("CAST(? AS %1)").arg(cn.dialect().typeName(ColumnType::Text, 10))
                          : QStringLiteral("?");
  QStringList linhasDias;
  for (int k = 0; k < datas.size(); ++k)
    linhasDias << QStringLiteral("(?)");
  const QString dias = QStringLiteral("(VALUES ") + linhasDias.join(QStringLiteral(", ")) + QStringLiteral(") AS D");
  const QString escolhidosSql = QStringLiteral("SELECT IdPessoa FROM %1 WHERE ABS(ColSel) = 1").arg(tabela);
  const QString quantia = QStringLiteral("CAST(? AS %1)").arg(cn.dialect().typeName(ColumnType::Money));
  const QString utilizador = texto(CV2004RotinasBase::TextoGuardado(m.utilizador));
  if (m.tipo == Marcacao::Ferias) {
    QVariantList v{m.todoDia ? 0 : 1,
                   m.todoDia ? QStringLiteral("0") : m.horas.rounded(2).toSql(),
                   m.anoReferente,
                   m.anoProcessamento,
                   hoje,
                   utilizador,
                   hoje};
    v << datas;
    return cn.exec(
               QStringLiteral("DELETE FROM Ferias WHERE sData IN %1 AND IdPessoa IN (%2)").arg(lista, escolhidosSql),
               datas) &&
           cn.exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria, "
                                  "TipoProcessamento, MesProcessamentoAuto, AnoReferente, AnoProcessamento, "
                                  "HoraDiaPessoa, HrIniFeria, IdDiaMov, Registo, ControloUser, ControloData) SELECT "
                                  "T.IdPessoa, D.column1, ?, %1, 0, 0, ?, ?, F.HoraDiaPessoa, '', 0, %2, ?, %2 FROM %3 "
                                  "AS T INNER JOIN Funcionario AS F ON F.IdPessoa = T.IdPessoa CROSS JOIN %4 WHERE "
                                  "ABS(T.ColSel) = 1")
                       .arg(quantia, dia, tabela, dias),
                   v);
  }
  QVariantList v{hoje, utilizador, hoje};
  v << datas;
  return cn.exec(QStringLiteral("DELETE FROM PlanoFerias WHERE DataPlFerias IN %1 AND IdPessoa IN (%2)")
                     .arg(lista, escolhidosSql),
                 datas) &&
         cn.exec(QStringLiteral("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias, StPlFerias, Registo, ControloUser, "
                                "ControloData) SELECT T.IdPessoa, D.column1, 0, %1, ?, %1 FROM %2 AS T CROSS JOIN %3 "
                                "WHERE ABS(T.ColSel) = 1")
                     .arg(dia, tabela, dias),
                 v);
}

} // namespace

bool GravaGrupo(DbConnection &cn, const QString &tabela, const MarcacaoGrupo &m, QString &motivo, int *pessoas,
                bool *falhaGrave) {
  if (pessoas)
    *pessoas = 0;
  if (falhaGrave)
    *falhaGrave = false;
  if (m.dias.isEmpty()) {
    motivo = QStringLiteral("Não estão seleccionados dias para Férias");
    return false;
  }
  if (m.tipo == Marcacao::Ferias && !m.todoDia && m.horas <= Money()) {
    motivo = QStringLiteral("Tem de indicar o nº de horas de Férias.");
    return false;
  }
  // The day of the caller's clock in the stamps, read before the transaction.
  const QDate hoje = DiaCarimbo(cn, *m.relogio);
  DbTransaction tx(cn);
  const auto falhou = [&](const QString &texto) {
    tx.rollback();
    motivo = texto;
    return false;
  };
  // The database refused a statement.
  const auto recusou = [&] {
    if (falhaGrave)
      *falhaGrave = true;
    return falhou(cn.lastError());
  };
  if (!tx.isOpen())
    return recusou();
  QVector<Escolhido> escolhidos;
  if (!tomaEscolhidos(cn, tabela, escolhidos))
    return recusou();
  if (escolhidos.isEmpty())
    return falhou(QStringLiteral("Não existem funcionários seleccionados."));
  const int total = int(escolhidos.size());
  if (m.avanca)
    m.avanca(0, total);
  for (int i = 0; i < total; ++i) {
    if (!escolhidos.at(i).existe)
      return falhou(QStringLiteral("Falha ao carregar dados de ") + escolhidos.at(i).nome);
    if (m.avanca)
      m.avanca(i + 1, total);
  }
  if (m.tipo == Marcacao::Ferias && !m.ignoraRecibos) {
    QString bloqueio;
    if (!bloqueioDasFerias(cn, tabela, m, bloqueio))
      return recusou();
    if (!bloqueio.isEmpty())
      return falhou(bloqueio);
  }
  if (!substituiDias(cn, tabela, m, hoje))
    return recusou();
  if (m.tipo == Marcacao::Plano)
    for (const Escolhido &p : escolhidos) {
      clsPlanoferias plano;
      plano.setAdoCn(&cn);
      plano.setHoje(m.relogio->hoje());
      plano.Calcula(p.id, m.anoTrabalho);
      if (plano.Erro())
        return falhou(plano.Mensagem());
    }
  if (!tx.commit())
    return recusou();
  if (pessoas)
    *pessoas = int(escolhidos.size());
  return true;
}

bool EliminaPlanos(DbConnection &cn, const FiltroGrupo &f, const QDate &de, const QDate &ate, int &apagados,
                   QString &erro) {
  apagados = 0;
  // A range is not checked: one reversed selects nothing.
  if (!de.isValid() || !ate.isValid()) {
    erro = QStringLiteral("O dia inicial tem de ser anterior ou igual ao dia final.");
    return false;
  }
  QString condicao;
  QVariantList valores;
  if (!CondicaoGrupo(cn, f, condicao, valores, erro))
    return false;
  QVariantList todos{iso(de), iso(ate)};
  todos << valores;
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("DELETE FROM PlanoFerias WHERE DataPlFerias >= ? AND DataPlFerias <= ? AND IdPessoa "
                               "IN (SELECT F.IdPessoa FROM Funcionario AS F %1 WHERE %2)")
                    .arg(JuncoesEstrutura(f), condicao),
                todos)) {
    erro = QStringLiteral("FALHA AO ELIMINAR PLANO FÉRIAS\n") + cn.lastError();
    return false;
  }
  apagados = q.numRowsAffected();
  return true;
}

} // namespace RegistoDias
