#include "MarcacaoFaltas.h"

#include "clsFalta.h"
#include "clsPeriodo.h"
#include "employees/PostosTrabalho.h"
#include "platform/db/DbConnection.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace {

Money valor(const QVariant &v) {
  return v.isNull() ? Money() : Money::fromVariant(v);
}

QString diaTexto(const QDate &d) {
  return d.toString(QStringLiteral("dd-MM-yyyy"));
}

// Whether the save writes a new absence on the day. A day with a holiday gets
// no new absence from marking, but one it already had and that was edited
// here is written back, not lost.
bool insere(const DiaMarcacao &d) {
  return d.gravar && d.marcado && (!d.ferias || d.idFalta > 0);
}

// The employee's absences over a range of days, in day and id order.
QString consultaFaltas() {
  return QStringLiteral("SELECT F.DataFalta, F.IdFalta, F.IdTipoFalta, T.DescTipoFalta, F.ObsFalta, "
                        "F.IdBalancoSocial, F.DescontaFalta, F.JustificadaFalta, F.PerdeRefeicao, "
                        "F.DuracaoFalta, F.NumHorasFalta, F.HoraDiaPessoa, F.HrIniFalta FROM Faltas AS F LEFT "
                        "JOIN TipoFalta AS T ON F.IdTipoFalta = T.IdTipoFalta WHERE F.IdPessoa = ? AND "
                        "F.DataFalta >= ? AND F.DataFalta <= ? ORDER BY F.DataFalta, F.IdFalta");
}

// One absence of that reading as a text: its id and every column of its own
// (an empty value told apart from a null one), so that an absence changed in
// any of them reads otherwise.
QString linhaLida(const QSqlQuery &q) {
  QStringList v;
  for (int c = 1; c <= 12; ++c)
    if (c != 3)
      v << (q.isNull(c) ? QStringLiteral("\\N") : QLatin1Char('=') + q.value(c).toString());
  return v.join(QChar(0x1F));
}

QString outroPosto(const QDate &d) {
  return PostosTrabalho::TextoOutroPosto(QStringLiteral("uma falta deste funcionário no dia %1").arg(diaTexto(d)));
}

} // namespace

MarcacaoFaltas::MarcacaoFaltas(DbConnection &cn, clsPeriodo &periodo, clsFalta &falta)
    : cn_(cn), periodo_(periodo), falta_(falta) {}

QString MarcacaoFaltas::nomeMes(int mes) {
  static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

bool MarcacaoFaltas::PodeEditar() const {
  return periodo_.Activo() && !periodo_.Encerrado() && !falta_.ReciboProcessado();
}

int MarcacaoFaltas::IndiceDia(const QDate &d) const {
  const QString t = d.toString(Qt::ISODate);
  for (int i = 0; i < dias_.size(); ++i)
    if (dias_.at(i).noPeriodo && dias_.at(i).dataTexto == t)
      return i;
  return -1;
}

bool MarcacaoFaltas::Carrega(const Progresso &progresso) {
  const auto passo = [&progresso](int mais) {
    if (progresso)
      progresso(mais, 1);
  };
  mensagem_.clear();
  const QDate ini = periodo_.DataInicial(), fim = periodo_.DataFinal();
  if (!ini.isValid() || !fim.isValid() || fim < ini) {
    mensagem_ = QStringLiteral("O período não tem datas válidas.");
    return false;
  }
  primeiroMes_ = QDate(ini.year(), ini.month(), 1);
  // Every month the period reaches gets its own block of six weeks, and never
  // fewer than two: a period that runs into a third month shows three.
  const int alcance = (fim.year() - ini.year()) * 12 + fim.month() - ini.month() + 1;
  meses_ = qMax(2, alcance);
  dias_ = QVector<DiaMarcacao>(NumCelulas());
  if (progresso)
    progresso(NumCelulas(), 0); // the walk over the cells
  for (int i = 0; i < dias_.size(); ++i)
    dias_[i].fimSemana = i % 7 == 0 || i % 7 == 6;
  for (int bloco = 0; bloco < meses_; ++bloco) {
    const QDate primeiro = Mes(bloco);
    const int base = bloco * 42 + primeiro.dayOfWeek() % 7;
    for (int k = 0; k < primeiro.daysInMonth(); ++k) {
      const QDate d = primeiro.addDays(k);
      DiaMarcacao &c = dias_[base + k];
      passo(0);
      c.diaMes = d.day();
      c.data = d;
      if (d >= ini && d <= fim) {
        c.noPeriodo = true;
        c.dataTexto = d.toString(Qt::ISODate);
      }
    }
  }
  alterado_ = false;
  return carregaMarcacoes(progresso);
}

bool MarcacaoFaltas::carregaMarcacoes(const Progresso &progresso) {
  // Each row read grows the maximum and advances the value by one.
  const auto lida = [&progresso] {
    if (progresso)
      progresso(1, 1);
  };
  const QVariant ini = periodo_.DataInicial().toString(Qt::ISODate);
  const QVariant fim = periodo_.DataFinal().toString(Qt::ISODate);
  QSqlQuery q;
  if (!cn_.query(q,
                 QStringLiteral("SELECT sData, DescData, SiglaData FROM CalendarioEmpresa WHERE sData >= ? AND sData "
                                "<= ? ORDER BY sData"),
                 {ini, fim})) {
    mensagem_ = cn_.lastError();
    return false;
  }
  while (q.next()) {
    lida();
    const int i = IndiceDia(QDate::fromString(q.value(0).toString().trimmed(), Qt::ISODate));
    if (i < 0)
      continue;
    dias_[i].diaEmpresa = true;
    dias_[i].descEmpresa = q.value(1).toString().trimmed();
    dias_[i].siglaEmpresa = q.value(2).toString().trimmed();
  }
  QSqlQuery f;
  if (!cn_.query(f, QStringLiteral("SELECT sData FROM Ferias WHERE IdPessoa = ? AND sData >= ? AND sData <= ?"),
                 {falta_.PessoaID(), ini, fim})) {
    mensagem_ = cn_.lastError();
    return false;
  }
  while (f.next()) {
    lida();
    const int i = IndiceDia(QDate::fromString(f.value(0).toString().trimmed(), Qt::ISODate));
    if (i >= 0)
      dias_[i].ferias = true;
  }
  QSqlQuery a;
  if (!cn_.query(a, consultaFaltas(), {falta_.PessoaID(), ini, fim})) {
    mensagem_ = cn_.lastError();
    return false;
  }
  while (a.next()) {
    lida();
    const int i = IndiceDia(QDate::fromString(a.value(0).toString().trimmed(), Qt::ISODate));
    if (i < 0)
      continue;
    DiaMarcacao &d = dias_[i];
    ++d.numFaltas;
    d.lidas << linhaLida(a);
    d.marcado = true;
    d.idFalta = a.value(1).toInt();
    d.idTipoFalta = a.value(2).toInt();
    d.descTipo = a.value(3).toString().trimmed();
    d.obs = a.value(4).toString().trimmed();
    d.idBalanco = a.value(5).toInt();
    d.desconta = a.value(6).toInt();
    d.justificada = a.value(7).toInt();
    d.perdeRefeicao = a.value(8).toInt();
    d.duracao = a.value(9).toInt();
    d.horas = valor(a.value(10));
    if (d.horas <= Money() && d.duracao == 0)
      d.horas = valor(a.value(11));
    d.horaInicio = a.value(12).toString().trimmed();
  }
  return true;
}

MarcacaoFaltas::Aspecto MarcacaoFaltas::AspectoDia(int i) const {
  const DiaMarcacao &d = dias_.at(i);
  Aspecto a;
  if (!d.noPeriodo) {
    a.legenda = d.diaMes > 0 ? QString::number(d.diaMes) : QString();
    a.cor = Cor::Fora;
    return a;
  }
  auto faz = [&a](const QString &l, const QString &t, Cor c) {
    a.legenda = l;
    a.dica = t;
    a.cor = c;
    return a;
  };
  if (d.diaEmpresa && d.ferias && d.marcado)
    return faz(QStringLiteral("?AF"), QStringLiteral("Dia de Paragem com Férias e Faltas"), Cor::Varios);
  if (d.diaEmpresa && d.marcado)
    return faz(QStringLiteral("?/A"), QStringLiteral("Dia de Paragem com Faltas"), Cor::Varios);
  if (d.diaEmpresa && d.ferias)
    return faz(QStringLiteral("?/F"), QStringLiteral("Dia de Paragem com Férias"), Cor::Varios);
  if (d.ferias && d.marcado)
    return faz(QStringLiteral("?/F"), QStringLiteral("Dia com Falta e Férias"), Cor::Varios);
  if (d.diaEmpresa)
    return faz(d.siglaEmpresa, d.descEmpresa, Cor::Paragem);
  if (d.ferias)
    return faz(QStringLiteral("F"), QStringLiteral("Dia de Férias"), Cor::Ferias);
  if (d.marcado) {
    const bool varias = d.numFaltas > 1;
    return faz(varias ? QStringLiteral("A*") : QStringLiteral("A"),
               varias ? QStringLiteral("Dia com várias Faltas") : QStringLiteral("Dia de Falta"),
               d.alterado ? Cor::Nova : Cor::Falta);
  }
  return faz(QString::number(d.diaMes), QString(), d.fimSemana ? Cor::FimSemana : Cor::Dia);
}

void MarcacaoFaltas::marcaComModelo(DiaMarcacao &d) {
  d.gravar = true;
  d.marcado = true;
  d.idTipoFalta = falta_.FT_FaltaID();
  d.descTipo = falta_.FT_Desig();
  d.idBalanco = falta_.FT_BsID();
  d.desconta = falta_.FT_Desconta() ? 1 : 0;
  d.justificada = falta_.FT_Just() ? 1 : 0;
  d.perdeRefeicao = falta_.FT_PerdeSRF() ? 1 : 0;
  d.duracao = falta_.FT_Tipo();
  d.obs = falta_.FT_Obs();
  if (d.duracao != 0) {
    d.horas = falta_.FT_NHoras();
    d.horaInicio = QStringLiteral("00:00");
  } else {
    d.horas = falta_.HorasNaData(d.data);
    d.horaInicio = falta_.InicioData(d.data);
  }
  d.alterado = true;
}

bool MarcacaoFaltas::MarcaDia(int i) {
  if (!PodeEditar() || i < 0 || i >= dias_.size() || !dias_.at(i).noPeriodo)
    return false;
  DiaMarcacao &d = dias_[i];
  if (d.marcado) {
    d.marcado = false;
    d.alterado = true;
  } else if (!d.ferias) {
    marcaComModelo(d);
  } else {
    return false;
  }
  alterado_ = true;
  return true;
}

bool MarcacaoFaltas::MarcaData(const QDate &data) {
  mensagem_.clear();
  const int i = IndiceDia(data);
  if (i < 0) {
    mensagem_ = QStringLiteral("O dia %1 está fora do período %2 (%3 a %4).")
                    .arg(diaTexto(data), periodo_.DESCRICAO(), diaTexto(periodo_.DataInicial()),
                         diaTexto(periodo_.DataFinal()));
    return false;
  }
  if (!PodeEditar()) {
    mensagem_ = QStringLiteral("O dia %1 pertence a um período fechado, inactivo ou com recibo processado: não "
                               "pode ser alterado.")
                    .arg(diaTexto(data));
    return false;
  }
  return MarcaDia(i);
}

bool MarcacaoFaltas::RegistaFalta(int i, const DiaMarcacao &v) {
  mensagem_.clear();
  if (!PodeEditar() || i < 0 || i >= dias_.size() || !dias_.at(i).noPeriodo || !dias_.at(i).marcado)
    return false;
  if (v.idTipoFalta <= 0) {
    mensagem_ = QStringLiteral("TEM DE SELECCIONAR O TIPO DE FALTA");
    return false;
  }
  DiaMarcacao &d = dias_[i];
  d.gravar = true;
  d.idBalanco = v.idBalanco;
  d.idTipoFalta = v.idTipoFalta;
  d.descTipo = v.descTipo.trimmed();
  d.desconta = v.desconta ? 1 : 0;
  d.perdeRefeicao = v.perdeRefeicao ? 1 : 0;
  d.justificada = v.justificada ? 1 : 0;
  d.obs = v.obs.trimmed();
  if (v.duracao == 0) {
    d.duracao = 0;
    d.horas = falta_.HorasNaData(d.data);
  } else {
    d.duracao = 1;
    d.horas = v.horas;
  }
  d.horaInicio = v.horaInicio.isEmpty() ? QStringLiteral("00:00") : v.horaInicio;
  d.alterado = true;
  alterado_ = true;
  return true;
}

void MarcacaoFaltas::MarcaPeriodo() {
  if (!PodeEditar())
    return;
  for (DiaMarcacao &d : dias_)
    if (d.noPeriodo && !d.ferias)
      marcaComModelo(d);
  alterado_ = true;
}

void MarcacaoFaltas::DesmarcaPeriodo() {
  if (!PodeEditar())
    return;
  for (DiaMarcacao &d : dias_)
    if (d.noPeriodo) {
      d.marcado = false;
      d.alterado = true;
    }
  alterado_ = true;
}

bool MarcacaoFaltas::Grava(const QString &utilizador, const QDate &dataTrabalho,
                           const std::function<void(int)> &avanca) {
  mensagem_.clear();
  // The first day the save would touch, to name it when the save is refused.
  const DiaMarcacao *primeiro = nullptr;
  for (const DiaMarcacao &d : dias_)
    if (d.alterado && !primeiro)
      primeiro = &d;
  if (!primeiro)
    return true;
  DbTransaction tx(cn_);
  if (!tx.isOpen()) {
    mensagem_ = cn_.lastError();
    return false;
  }
  // The employee's saves one after another, whichever workstation or window
  // makes them: what is read below is what the save before this one committed.
  if (!PostosTrabalho::TomaFuncionario(cn_, falta_.PessoaID())) {
    mensagem_ = cn_.lastError();
    return false;
  }
  // The period as it is now, not as it was when the calendar was opened:
  // another user may have closed it or processed the employee's slip since.
  QSqlQuery p;
  bool livre = cn_.query(p, QStringLiteral("SELECT ActivoPeriodo, AbertoPeriodo FROM Periodo WHERE NumPeriodo = ?"),
                         {periodo_.Numero()}) &&
               p.next() && p.value(0).toInt() == 1 && p.value(1).toInt() == 1;
  p.finish();
  bool lido = true;
  livre = livre && !clsFalta::reciboProcessado(cn_, periodo_.Numero(), falta_.PessoaID(), &lido) && lido;
  if (!livre) {
    mensagem_ = QStringLiteral("O dia %1 pertence a um período fechado, inactivo ou com recibo processado: as "
                               "faltas não foram gravadas.")
                    .arg(diaTexto(primeiro->data));
    return false;
  }
  if (!confereDias())
    return false;
  const QString hoje = dataTrabalho.toString(Qt::ISODate);
  for (int i = 0; i < dias_.size(); ++i) {
    const DiaMarcacao &d = dias_.at(i);
    if (avanca)
      avanca(i + 1);
    if (!d.alterado)
      continue;
    if (!apagaLidas(d))
      return false;
    bool ok = true;
    if (insere(d)) {
      const bool descanso = d.fimSemana || d.diaEmpresa;
      const QString inicio =
          d.horaInicio == QLatin1String("00:00") || d.horaInicio.size() < 5 ? QString() : d.horaInicio;
      ok = cn_.exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, "
                                   "NumHorasFalta, DescontaFalta, JustificadaFalta, PerdeRefeicao, IdBalancoSocial, "
                                   "ObsFalta, HoraDiaPessoa, HrIniFalta, Registo, ControloUser, ControloData) VALUES "
                                   "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {falta_.PessoaID(), d.idTipoFalta, d.dataTexto, d.duracao, d.horas.toVariant(), d.desconta,
                     d.justificada, descanso ? 0 : d.perdeRefeicao, d.idBalanco,
                     QString(d.obs).replace(QLatin1Char(0x27), QChar(0xB4)), falta_.HorasPorDia().toVariant(), inicio,
                     hoje, utilizador, hoje});
    }
    if (!ok) {
      mensagem_ = QStringLiteral("Falha ao gravar as faltas do dia %1.\n%2").arg(diaTexto(d.data), cn_.lastError());
      return false;
    }
  }
  if (!tx.commit()) {
    mensagem_ = cn_.lastError();
    return false;
  }
  alterado_ = false;
  return true;
}

// Every day the save changes (marked, unmarked or edited) read again, inside
// the save's transaction and with the employee taken: a day that no longer
// holds the absences the calendar loaded got one added, changed or taken away
// at another workstation since, and the whole save is refused with the card's
// text naming the first such day.
bool MarcacaoFaltas::confereDias() {
  QHash<QString, QStringList> agora;
  QSqlQuery a;
  if (!cn_.query(a, consultaFaltas(),
                 {falta_.PessoaID(), periodo_.DataInicial().toString(Qt::ISODate),
                  periodo_.DataFinal().toString(Qt::ISODate)})) {
    mensagem_ = cn_.lastError();
    return false;
  }
  while (a.next())
    agora[QDate::fromString(a.value(0).toString().trimmed(), Qt::ISODate).toString(Qt::ISODate)] << linhaLida(a);
  for (const DiaMarcacao &d : dias_)
    if (d.alterado && agora.value(d.dataTexto) != d.lidas) {
      mensagem_ = outroPosto(d.data);
      return false;
    }
  return true;
}

// The absences a changed day was loaded with, deleted: more than one by the
// day, one by its id. A delete that takes other rows than those loaded was
// overtaken by another workstation and refuses the save.
bool MarcacaoFaltas::apagaLidas(const DiaMarcacao &d) {
  if (d.idFalta <= 0)
    return true;
  QSqlQuery q;
  const bool ok = d.numFaltas > 1
                      ? cn_.query(q, QStringLiteral("DELETE FROM Faltas WHERE IdPessoa = ? AND DataFalta = ?"),
                                  {falta_.PessoaID(), d.dataTexto})
                      : cn_.query(q, QStringLiteral("DELETE FROM Faltas WHERE IdFalta = ?"), {d.idFalta});
  if (!ok) {
    mensagem_ = QStringLiteral("Falha ao gravar as faltas do dia %1.\n%2").arg(diaTexto(d.data), cn_.lastError());
    return false;
  }
  if (q.numRowsAffected() != qMax(1, d.numFaltas)) {
    mensagem_ = outroPosto(d.data);
    return false;
  }
  return true;
}
