#include "clsPlanoferias.h"

#include "core/RotinasFormato.h"
#include "platform/db/DbConnection.h"

#include <QList>
#include <QLocale>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace {

// The abbreviated month name of the regional settings, without the full stop
// some locales end it with ("ago." is "ago").
QString mes(const QDate &d) {
  QString nome = QLocale().monthName(d.month(), QLocale::ShortFormat);
  if (nome.endsWith(QLatin1Char('.')))
    nome.chop(1);
  return nome;
}

// "d MMM" or "dd MMM", with the year when asked.
QString formata(const QDate &d, bool doisDigitos, bool comAno) {
  QString t = doisDigitos ? QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) : QString::number(d.day());
  t += QLatin1Char(' ') + mes(d);
  if (comAno)
    t += QLatin1Char(' ') + QString::number(d.year());
  return t;
}

} // namespace

QString clsPlanoferias::TextoIntervalo(const QDate &primeiro, const QDate &ultimo, int ano) {
  const bool comAno = primeiro.year() != ano || ultimo.year() != ano;
  if (ultimo <= primeiro)
    return formata(ultimo, true, comAno);
  const QString fim = formata(ultimo, false, comAno);
  if (primeiro.month() == ultimo.month())
    return QString::number(primeiro.day()) + QStringLiteral(" a ") + fim;
  return formata(primeiro, false, comAno) + QStringLiteral(" a ") + fim;
}

QString clsPlanoferias::Calcula(qint32 pessoa, int ano) {
  erro_ = false;
  mensagem_.clear();
  descricao_.clear();
  pessoaId_ = pessoa;
  auto falha = [this](const QString &motivo) {
    erro_ = true;
    mensagem_ = QStringLiteral("Erro ao produzir descrição do plano de Férias.\r\n(%1)").arg(motivo);
    return QString();
  };
  if (!cn_)
    return falha(QStringLiteral("sem ligação à base de dados"));
  QSqlQuery q;
  if (!cn_->query(q,
                  QStringLiteral("SELECT DataPlFerias AS DataV FROM PlanoFerias WHERE IdPessoa = ? ORDER BY "
                                 "DataPlFerias"),
                  {pessoa}))
    return falha(cn_->lastError());
  // Stored as "yyyy-MM-dd"; an older row may hold "dd-MM-yyyy", which the
  // text order puts elsewhere: the days are put in date order here. An empty
  // date is today and a day past the month's end runs into the next month.
  QList<QDate> dias;
  while (q.next()) {
    const QString valor = q.value(0).toString().trimmed();
    const QDate d = CV2004RotinasBase::TextoParaData(valor, hoje_);
    if (!d.isValid())
      return falha(QStringLiteral("data inválida '%1'").arg(valor));
    dias << d;
  }
  std::sort(dias.begin(), dias.end());
  QString texto;
  QDate inicio, anterior;
  auto fecha = [&]() {
    if (!texto.isEmpty())
      texto += QStringLiteral(", ");
    texto += TextoIntervalo(inicio, anterior, ano);
  };
  for (const QDate &d : std::as_const(dias)) {
    if (!inicio.isValid()) {
      inicio = anterior = d;
      continue;
    }
    if (anterior.daysTo(d) > 1) {
      fecha();
      inicio = d;
    }
    anterior = d;
  }
  if (inicio.isValid())
    fecha();
  // The text built stays, whatever the update does.
  descricao_ = texto;
  if (!cn_->exec(QStringLiteral("UPDATE Funcionario SET PlFeriasPessoa = ? WHERE IdPessoa = ?"), {texto, pessoa}))
    return falha(cn_->lastError());
  return texto;
}
