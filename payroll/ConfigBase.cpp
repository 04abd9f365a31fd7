#include "ConfigBase.h"

#include "Fracao.h"
#include "LeituraValores.h"
#include "ValoresLegais.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

#include <QSqlRecord>

ConfigBase::ConfigBase() = default;

ConfigBase &ConfigBase::daSessao(Sessao &s) {
  return Sessao::apontadoOuProprio(s.Configuracao, s.ConfiguracaoPropria);
}

ConfigBase &ConfigBase::daSessao() {
  return daSessao(Sessao::atual());
}

Money ConfigBase::TaxaIsentoJovem(int indice) const {
  if (indice < 1 || indice > 5)
    return Money();
  return taxaJovem_[size_t(indice)];
}

Money ConfigBase::MaxMensalIsentoJovem(int indice) const {
  if (indice < 1 || indice > 5)
    return Money();
  // The yearly ceiling (a multiple of the IAS) over fourteen payments, to the
  // cent with halves up.
  const Fracao anual = Fracao(factorJovem_[size_t(indice)]) * Fracao(ias_);
  return (anual / Fracao::deInteiro(14)).arredonda(2, Money::Rounding::HalfUp);
}

Money ConfigBase::MaxSSocial() const {
  if (limiteMaxSSocial_.isZero())
    return Money::fromInt(9999999999LL);
  return limiteMaxSSocial_;
}

QString ConfigBase::ParametroBIG(int indice) const {
  if (indice < 1 || indice > 10)
    return QString();
  return parametroBIG_[size_t(indice)];
}

void ConfigBase::setParametroBIG(int indice, const QString &v) {
  if (indice >= 1 && indice <= 10)
    parametroBIG_[size_t(indice)] = v;
}

QString ConfigBase::PercentagemFormato() {
  if (percentagemFormato_.isEmpty())
    percentagemFormato_ = QStringLiteral("#0.00");
  return percentagemFormato_;
}

// A database failure goes to the error dialog, which also writes it to the
// error log; MsgErro keeps the message and its reason.
void ConfigBase::mostraErro(const QString &mensagem, const QString &motivo) {
  msgErro_ = mensagem + QStringLiteral(": ") + motivo;
  erroMostrado_ = true;
  QString m = mensagem;
  CV2004RotinasBase::MostraErro(m, 0, 0, motivo);
}

std::unique_ptr<DbConnection> ConfigBase::abre() {
  if (adoConnection_.isEmpty()) {
    msgErro_ = QStringLiteral("sem ligação à base de dados do ano.");
    return nullptr;
  }
  QString erro;
  auto cn = DbConnection::open(adoConnection_, tempos_, &erro);
  if (!cn)
    msgErro_ = erro;
  return cn;
}

void ConfigBase::aplicaValoresAno(Money remBaseMinima, Money sobreTxIRS) {
  const auto v = ValoresLegais::doAno(ano_);
  if (v) {
    // A year later than the published values carries the last ones until its
    // own decree: a wage the supervisor stored for it on the year's card above
    // the last published one is that decree's, and is kept with its surtax (a
    // lower stored wage is an older year's, copied with the row). The years
    // before 2016 keep the wage and surtax stored on the year's card.
    const bool herdados = v->anoValores != ano_;
    const bool guardados = ano_ < 2016 || (herdados && remBaseMinima > v->salarioMinimo);
    salarioMinimo_ = guardados ? remBaseMinima : v->salarioMinimo;
    sobreTaxaIRS_ = guardados ? sobreTxIRS : v->sobretaxaIRS;
    ias_ = v->ias;
    taxaJovem_ = v->taxaIsentoJovem;
    factorJovem_ = v->factorIsentoJovem;
    valoresDefinidos_ = true;
    avisoValores_.clear();
    return;
  }
  // No built-in values for this year: keep what the year database holds and
  // say so, rather than carrying another year's values over.
  salarioMinimo_ = remBaseMinima;
  sobreTaxaIRS_ = sobreTxIRS;
  ias_ = Money();
  taxaJovem_ = {};
  factorJovem_ = {};
  valoresDefinidos_ = false;
  avisoValores_ = QStringLiteral("Não existem valores legais (salário mínimo, IAS, sobretaxa de IRS e IRS Jovem) "
                                 "registados para o ano %1. Confirme os valores antes de processar.")
                      .arg(ano_);
}

bool ConfigBase::LoadConfig(bool bRead) {
  msgErro_.clear();
  erroMostrado_ = false;
  if (!bRead)
    return true;
  auto cn = abre();
  if (!cn) {
    mostraErro(QStringLiteral("ERRO AO CARREGAR CONFIGURAÇÕES"), msgErro_);
    return false;
  }
  QSqlQuery q;
  if (!cn->query(q, QStringLiteral("SELECT * FROM ConfigBase WHERE IdConf = 1"))) {
    mostraErro(QStringLiteral("ERRO AO CARREGAR CONFIGURAÇÕES"), cn->lastError());
    return false;
  }
  if (!q.next()) {
    // Without the row the year's values stay as they were; only the IRS
    // Jovem bands follow the working year.
    const auto v = ValoresLegais::doAno(ano_);
    taxaJovem_ = v ? v->taxaIsentoJovem : decltype(taxaJovem_){};
    factorJovem_ = v ? v->factorIsentoJovem : decltype(factorJovem_){};
    msgErro_ = QStringLiteral("Não existe a linha de configuração do ano (ConfigBase, IdConf = 1) na base de dados "
                              "%1.")
                   .arg(cn->databaseName());
    return false;
  }
  using namespace LeituraValores;
  const QSqlRecord r = q.record();
  percentagemFormato_ = texto(campo(r, QStringLiteral("FormatoBasePercentagem")));
  unidadeFormato_ = texto(campo(r, QStringLiteral("FormatoBaseUnidade")));
  ultimoRecibo_ = inteiro(campo(r, QStringLiteral("NumUltRecibo")));
  ultimoPeriodo_ = inteiro(campo(r, QStringLiteral("NumUltPeriodo")));
  dataFimUltPeriodo_ = texto(campo(r, QStringLiteral("DataFimUltPeriodo")));
  dataIniUltPeriodo_ = texto(campo(r, QStringLiteral("DataIniUltPeriodo")));
  limiteMaxSSocial_ = decimal(campo(r, QStringLiteral("NumEmpSS")));
  modeloRecibo_ = texto(campo(r, QStringLiteral("NIBEmpresa")));
  aplicaValoresAno(decimal(campo(r, QStringLiteral("RemBaseMinima"))), decimal(campo(r, QStringLiteral("SobreTxIRS"))));
  q.finish();
  cn.reset();
  return true;
}

bool ConfigBase::SaveConfig(bool bWrite) {
  msgErro_.clear();
  erroMostrado_ = false;
  if (!bWrite)
    return true;
  auto cn = abre();
  if (!cn) {
    mostraErro(QStringLiteral("ERRO AO GRAVAR CONFIGURAÇÕES"), msgErro_);
    return false;
  }
  // The last slip, its period and the period's dates go together: when another
  // workstation has numbered a later slip since this one read the row, the
  // row keeps all four (every CASE reads the row as it was before the update).
  const QString maisRecente = QStringLiteral("COALESCE(NumUltRecibo, 0) > ?");
  const QString sql =
      QStringLiteral(
          "UPDATE ConfigBase SET FormatoBasePercentagem = ?, FormatoBaseUnidade = ?, "
          "NumUltRecibo = CASE WHEN %1 THEN NumUltRecibo ELSE ? END, "
          "NumUltPeriodo = CASE WHEN %1 THEN NumUltPeriodo ELSE ? END, "
          "DataIniUltPeriodo = CASE WHEN %1 THEN DataIniUltPeriodo ELSE ? END, "
          "DataFimUltPeriodo = CASE WHEN %1 THEN DataFimUltPeriodo ELSE ? END, NumEmpSS = ?, NIBEmpresa = ?, "
          "RemBaseMinima = ?, SobreTxIRS = ? WHERE IdConf = 1")
          .arg(maisRecente);
  // The texts go in trimmed with each "'" stored as "´" (the members keep what was set).
  using CV2004RotinasBase::TextoGuardado;
  const QVariantList p{TextoGuardado(percentagemFormato_.trimmed()),
                       TextoGuardado(unidadeFormato_.trimmed()),
                       ultimoRecibo_,
                       ultimoRecibo_,
                       ultimoRecibo_,
                       ultimoPeriodo_,
                       ultimoRecibo_,
                       TextoGuardado(dataIniUltPeriodo_.trimmed()),
                       ultimoRecibo_,
                       TextoGuardado(dataFimUltPeriodo_.trimmed()),
                       limiteMaxSSocial_.toSql(),
                       TextoGuardado(modeloRecibo_.trimmed()),
                       salarioMinimo_.toSql(),
                       sobreTaxaIRS_.toSql()};
  if (!cn->exec(sql, p)) {
    mostraErro(QStringLiteral("ERRO AO GRAVAR CONFIGURAÇÕES"), cn->lastError());
    return false;
  }
  return true;
}

int ConfigBase::NumSeqMapa() {
  msgErro_.clear();
  erroMostrado_ = false;
  auto cn = abre();
  const QString falha = QStringLiteral("Número sequêncial da Listagem incorrecto.\rContacte o seu revendedor ou os n/ "
                                       "serviços técnicos.");
  if (!cn) {
    mostraErro(falha, msgErro_);
    msgErro_ = falha;
    return 0;
  }
  // One atomic statement: two workstations never read the same number.
  QSqlQuery q;
  if (!cn->query(q, QStringLiteral("UPDATE ConfigBase SET NumMapa = COALESCE(NumMapa, 0) + 1 WHERE IdConf = 1 "
                                   "RETURNING NumMapa"))) {
    mostraErro(falha, cn->lastError());
    msgErro_ = falha;
    return 0;
  }
  if (!q.next()) { // no configuration row: told at log-in
    msgErro_ = falha;
    return 0;
  }
  return LeituraValores::inteiro(q.value(0));
}

int ConfigBase::LeUltimoRecibo(DbConnection &cn) {
  msgErro_.clear();
  const QString sql = QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1") + cn.dialect().rowLock();
  if (cn.dialect().locksByWriting() &&
      !cn.exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = NumUltRecibo WHERE IdConf = 1"))) {
    // SQLite locks the whole file: a write first takes the writer's lock, so the
    // read below cannot be shared with another numbering transaction.
    msgErro_ = QStringLiteral("REGISTO DE NÚMERO DE RECIBO: ") + cn.lastError();
    return -1;
  }
  QSqlQuery q;
  if (!cn.query(q, sql)) {
    msgErro_ = QStringLiteral("REGISTO DE NÚMERO DE RECIBO: ") + cn.lastError();
    return -1;
  }
  if (!q.next()) {
    msgErro_ = QStringLiteral("Não existe a linha de configuração do ano (ConfigBase, IdConf = 1).");
    return -1;
  }
  return LeituraValores::inteiro(q.value(0));
}

bool ConfigBase::SaveLastRec(int numRecibo, int numPeriodo, const QDate &dataIni, const QDate &dataFim,
                             DbConnection &cn) {
  msgErro_.clear();
  erroMostrado_ = false;
  // Only moves forward: a number another workstation already recorded is refused.
  QSqlQuery q;
  if (!cn.query(
          q,
          QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = ?, NumUltPeriodo = ?, DataIniUltPeriodo = ?, "
                         "DataFimUltPeriodo = ? WHERE IdConf = 1 AND COALESCE(NumUltRecibo, 0) < ?"),
          {numRecibo, numPeriodo, LeituraValores::textoData(dataIni), LeituraValores::textoData(dataFim), numRecibo})) {
    mostraErro(QStringLiteral("REGISTO DE NÚMERO DE RECIBO"), cn.lastError());
    return false;
  }
  if (q.numRowsAffected() == 1)
    return true;
  const QVariant existe = cn.scalar(QStringLiteral("SELECT IdConf FROM ConfigBase WHERE IdConf = 1"));
  if (!existe.isValid())
    msgErro_ = QStringLiteral("Não existe a linha de configuração do ano (ConfigBase, IdConf = 1).");
  else
    msgErro_ = QStringLiteral("O recibo número %1 já foi atribuído noutro posto de trabalho.").arg(numRecibo);
  return false;
}
