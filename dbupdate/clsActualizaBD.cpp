#include "clsActualizaBD.h"

#include "MotorActualizacao.h"
#include "platform/db/DbConnection.h"

namespace {
QString s(const char *t) {
  return QString::fromUtf8(t);
}
PassoActualizacao actualizacao(int ordem, const char *titulo, const char *tabela, const char *coluna, SchemaStep ops) {
  PassoActualizacao p;
  p.indice = ordem;
  p.legenda = s(titulo);
  p.tabelaMarca = s(tabela);
  p.colunaMarca = s(coluna);
  p.operacoes = std::move(ops);
  return p;
}
} // namespace

clsActualizaBD::clsActualizaBD() = default;
clsActualizaBD::~clsActualizaBD() = default;

int clsActualizaBD::TempoConn() const {
  return tempoConn_ < 120 ? 120 : tempoConn_;
}

const QList<PassoActualizacao> &clsActualizaBD::actualizacoesSS() {
  // The employer's Segurança Social bases beside the employee's, the slip
  // lines' contributions recalculated where the two differ. The marker of each
  // is added with it, inside its transaction, and the columns already there
  // (an earlier attempt, another version) are kept with their values.
  static const QList<PassoActualizacao> a = {
      actualizacao(1, "Novos campos descontos p/ segurança social", "TipoFalta", "TemRemFalta",
                   SchemaStep(0, QString())
                       .addColumn(s("ResumoRecibo"), s("TSujSSEmp"))
                       .addColumn(s("ResumoRecibo"), s("TNaoSujSSEmp"))
                       .addColumn(s("LinhasRecibos"), s("ValSujSSEmp"))
                       .addColumn(s("LinhasRecibos"), s("ValIsentoSSEmp"))
                       .addColumn(s("RemReciboRecl"), s("UsoTemp"))
                       .addColumn(s("TipoFalta"), s("TemRemFalta"))
                       .addColumn(s("TipoFalta"), s("IdRemFalta"))
                       .data(s("UPDATE ResumoRecibo SET TSujSSEmp = TSujSS, TNaoSujSSEmp = TNaoSujSS"))
                       .data(s("UPDATE LinhasRecibos SET ValSujSSEmp = ValSujSS, ValIsentoSSEmp = ValIsentoSS"))
                       .data(s("UPDATE RemReciboRecl SET UsoTemp = 0"))
                       .data(s("UPDATE TipoFalta SET TemRemFalta = 0, IdRemFalta = 0"))),
      actualizacao(
          2, "Recalcular linhas de recibos - v1", "LinhasRecibos", "OkLinha",
          SchemaStep(0, QString())
              .addColumn(s("LinhasRecibos"), s("OkLinha"))
              .data(s("UPDATE LinhasRecibos SET OkLinha = 1"))
              .data(s("UPDATE LinhasRecibos SET TxSSPessoa = (SELECT R.TxSSPessoa FROM ResumoRecibo R WHERE "
                      "R.IdRecibo = LinhasRecibos.IdRecibo), TxSSEmpresa = (SELECT R.TxSSEmpresa FROM ResumoRecibo R "
                      "WHERE R.IdRecibo = LinhasRecibos.IdRecibo), ValIsentoSSEmp = ValSujSS - ValSujSSEmp WHERE "
                      "SujSS > 1 AND EXISTS (SELECT 1 FROM ResumoRecibo R WHERE R.IdRecibo = LinhasRecibos.IdRecibo)"))
              .data(s("UPDATE LinhasRecibos SET ValSSPessoa = ROUND(TxSSPessoa * 0.01 * ValSujSS, 2), ValSSEmpresa = "
                      "ROUND(TxSSEmpresa * 0.01 * ValSujSSEmp, 2), OkLinha = 2 WHERE SujSS > 1"))),
  };
  return a;
}

bool clsActualizaBD::FazActualizacaoSS(DbConnection *cn) {
  auto para = [this](bool r) {
    if (OnStop)
      OnStop(r);
    return r;
  };
  if (!cn) {
    QString erro;
    proprio_ = DbConnection::open(ConnectionString, DbTimeouts{TempoConn(), TempoConn()}, &erro);
    if (!proprio_) {
      Mensagem = QStringLiteral("LIGAÇÃO:") + erro;
      return para(false);
    }
    cn = proprio_.get();
  }
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  for (const PassoActualizacao &p : actualizacoesSS()) {
    const MotorActualizacao::Sondagem sonda = MotorActualizacao::sonda(*cn, cat, p);
    if (sonda.estado == MotorActualizacao::Estado::Feito)
      continue;
    if (OnBegin)
      OnBegin(int(p.operacoes.operations().size()), p.legenda);
    if (sonda.estado == MotorActualizacao::Estado::Falhou) {
      Mensagem = QStringLiteral("NÃO FOI POSSÍVEL VERIFICAR A ACTUALIZAÇÃO \"%1\": %2").arg(p.legenda, sonda.erro);
      if (OnError)
        OnError(p.legenda, sonda.erro);
      if (OnStop)
        OnStop(false);
      return para(false);
    }
    const MotorActualizacao::Resultado r = MotorActualizacao::executa(*cn, cat, p);
    if (!r.ok) {
      Mensagem = QStringLiteral("FALHOU A ACTUALIZAÇÃO AUTOMÁTICA \"%1\" (A BASE DE DADOS FICOU COMO ESTAVA; SERÁ "
                                "TENTADA DE NOVO): %2")
                     .arg(p.legenda, r.erro);
      if (OnError)
        OnError(QStringLiteral("Problemas ao Actualizar as Tabelas: ") + p.legenda, r.erro);
      if (OnStop)
        OnStop(false);
      return para(false);
    }
    if (OnStop)
      OnStop(true);
  }
  return para(true);
}
