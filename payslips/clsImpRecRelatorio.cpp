#include "DireitoRecibos.h"
#include "clsImpRec.h"

#include "arCfgRecibo.h"
#include "arRecVenc.h"

#include "platform/db/DbConnection.h"

// The job's report in the layout of its model: the layouts are made here,
// apart from the job's queries, which the layouts themselves use.

std::shared_ptr<RelatorioRecibos> clsImpRec::Relatorio(const QString &modelo) {
  mensagem_.clear();
  modeloInexistente_ = false;
  // Every print, preview, PDF and e-mail of slips comes through here.
  if (!DireitoRecibos::Verifica(ctx_.Utilizador, mensagem_))
    return nullptr;
  const QString codigo = modelo.trimmed().isEmpty() ? ctx_.ModeloRecibo.trimmed() : modelo.trimmed();
  codigo_ = codigo;

  mapa_.ChaveTextos = ctx_.ChaveTextosModelos;
  if (!mapa_.LoadMapa(codigo, cn_)) {
    mensagem_ = mapa_.MsgErro();
    modeloInexistente_ = mapa_.Inexistente();
    return nullptr;
  }
  std::shared_ptr<RelatorioRecibos> r;
  switch (mapa_.TipoMapa) {
  case 0:
    layout_ = codigo.toUpper() == QLatin1String("ESPECIAL") ? Layout::Especial : Layout::Fixo;
    r = std::make_shared<arRecVenc>(*this, layout_ == Layout::Especial);
    break;
  case 1:
  case 2: {
    layout_ = mapa_.TipoMapa == 1 ? Layout::Curto : Layout::Pagina;
    r = std::make_shared<arCfgRecibo>(*this, layout_ == Layout::Pagina);
    break;
  }
  default:
    mensagem_ = QStringLiteral("O modelo [%1] é de um tipo desconhecido (%2).").arg(codigo).arg(mapa_.TipoMapa);
    return nullptr;
  }
  // The query is tried once here, so that a failure is told before any output.
  QString erro;
  if (!ProvaConsulta(*r, erro)) {
    mensagem_ = QStringLiteral("Falha ao ler os recibos a imprimir: %1").arg(erro);
    return nullptr;
  }
  return r;
}

bool clsImpRec::ProvaConsulta(const RelatorioRecibos &r, QString &erro) {
  QString sql = r.Consulta();
  sql.truncate(sql.lastIndexOf(QStringLiteral(" ORDER BY ")));
  const QVariant n = cn_.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) AS Linhas").arg(sql), r.Valores());
  if (!n.isValid()) {
    erro = cn_.lastError();
    return false;
  }
  return true;
}
