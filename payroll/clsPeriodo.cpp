#include "clsPeriodo.h"

#include "LeituraValores.h"
#include "platform/db/DbConnection.h"

#include <QSqlRecord>

using namespace LeituraValores;

clsPeriodo::clsPeriodo(const Relogio &relogio)
    : limiteInferior_(1899, 12, 30), limiteSuperior_(1899, 12, 30), relogio_(&relogio), dataFinal_(relogio.hoje()),
      dataInicial_(dataFinal_) {}

bool clsPeriodo::Operacional() const {
  if (numero_ <= 0)
    return false;
  return activo_ && !encerrado_ && !anual_;
}

QString clsPeriodo::literal(const QString &texto) {
  QString t = texto;
  t.replace(QLatin1Char('\''), QChar(0x00B4));
  return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QDate clsPeriodo::dia(const QString &texto) const {
  return texto.trimmed().isEmpty() ? relogio_->hoje() : textoParaData(texto);
}

bool clsPeriodo::Limpa(const QDate &data) {
  const QDate d = data.isValid() ? data : relogio_->hoje();
  activo_ = false;
  dataFinal_ = dataInicial_ = d;
  dataFinalSQL_ = dataInicialSQL_ = literal(textoData(d));
  descricao_ = QStringLiteral("N/SELECCIONADO");
  encerrado_ = true;
  numero_ = -1;
  anual_ = false;
  return false;
}

void clsPeriodo::leLinha(const QSqlRecord &r) {
  activo_ = inteiro(campo(r, QStringLiteral("ActivoPeriodo"))) == 1;
  encerrado_ = inteiro(campo(r, QStringLiteral("AbertoPeriodo"))) == 0;
  descricao_ = texto(campo(r, QStringLiteral("DescPeriodo")));
  const QString ini = texto(campo(r, QStringLiteral("DtIniPeriodo")));
  const QString fim = texto(campo(r, QStringLiteral("DtFimPeriodo")));
  dataInicialSQL_ = literal(ini);
  dataFinalSQL_ = literal(fim);
  dataInicial_ = dia(ini);
  dataFinal_ = dia(fim);
  anual_ = false;
  erro_ = false;
}

bool clsPeriodo::LoadPeriodo(int numero) {
  Limpa();
  erro_ = true;
  if (!cn_)
    return false;
  QSqlQuery q;
  if (!cn_->query(q, QStringLiteral("SELECT * FROM Periodo WHERE NumPeriodo = ?"), {numero})) {
    Limpa();
    erro_ = true;
    return false;
  }
  if (q.next()) {
    leLinha(q.record());
    numero_ = numero;
  }
  return true;
}

bool clsPeriodo::CarregaPeriodo(const QDate &data) {
  Limpa();
  erro_ = true;
  if (!cn_)
    return false;
  const QString dia = textoData(data);
  QSqlQuery q;
  // Overlapping periods: the lowest number wins.
  if (!cn_->query(q,
                  QStringLiteral("SELECT * FROM Periodo WHERE DtIniPeriodo <= ? AND DtFimPeriodo >= ? "
                                 "ORDER BY NumPeriodo"),
                  {dia, dia})) {
    Limpa();
    return false;
  }
  bool achou = q.next();
  if (!achou) {
    q.finish();
    if (!cn_->query(q, QStringLiteral("SELECT * FROM Periodo ORDER BY NumPeriodo DESC"))) {
      Limpa();
      return false;
    }
    achou = q.next();
  }
  if (achou) {
    const QSqlRecord r = q.record();
    leLinha(r);
    numero_ = inteiro(campo(r, QStringLiteral("NumPeriodo")));
  }
  return true;
}

bool clsPeriodo::DadosAnuais(const QString &ano) {
  Limpa();
  erro_ = true;
  if (!cn_)
    return false;
  QSqlQuery q;
  if (!cn_->query(q, QStringLiteral("SELECT MIN(DtIniPeriodo) AS Inicio, MAX(DtFimPeriodo) AS Final FROM Periodo")) ||
      !q.next()) {
    Limpa();
    erro_ = true;
    return false;
  }
  const QSqlRecord r = q.record();
  const QString ini = texto(campo(r, QStringLiteral("Inicio")));
  const QString fim = texto(campo(r, QStringLiteral("Final")));
  activo_ = true;
  encerrado_ = false;
  descricao_ = QStringLiteral("ANO DE ") + ano;
  dataInicialSQL_ = literal(ini);
  dataFinalSQL_ = literal(fim);
  dataInicial_ = dia(ini);
  dataFinal_ = dia(fim);
  limiteInferior_ = dataInicial_;
  limiteSuperior_ = dataFinal_;
  numero_ = 0;
  anual_ = true;
  erro_ = false;
  return true;
}

bool clsPeriodo::LoadLimites() {
  if (!cn_)
    return false;
  QSqlQuery q;
  if (!cn_->query(q, QStringLiteral("SELECT MIN(DtIniPeriodo) AS Inicio, MAX(DtFimPeriodo) AS Final FROM Periodo")) ||
      !q.next())
    return false;
  const QSqlRecord r = q.record();
  limiteInferior_ = dia(texto(campo(r, QStringLiteral("Inicio"))));
  limiteSuperior_ = dia(texto(campo(r, QStringLiteral("Final"))));
  return true;
}

bool clsPeriodo::DiaParagem(const QDate &data) {
  msgErro_.clear();
  if (!cn_) {
    msgErro_ = QStringLiteral("FALHA A PESQUISAR CALENDÁRIO");
    return false;
  }
  QSqlQuery q;
  if (!cn_->query(q, QStringLiteral("SELECT IdData FROM CalendarioEmpresa WHERE sData = ?"), {textoData(data)})) {
    msgErro_ = QStringLiteral("FALHA A PESQUISAR CALENDÁRIO: ") + cn_->lastError();
    return false;
  }
  return q.next();
}
