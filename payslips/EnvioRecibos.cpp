#include "EnvioRecibos.h"
#include "DireitoRecibos.h"

#include "core/RotinasMensagem.h"
#include "mail/ClsEnviaEmail.h"
#include "mail/PastaEnvio.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/SmtpSender.h"

#include <QFile>
#include <QSqlQuery>

QString EnvioRecibos::AssuntoPadrao() {
  return QStringLiteral("ENVIO AUTOMÁTICO DE RECIBO DE VENCIMENTO");
}

QString EnvioRecibos::MensagemPadrao() {
  const QString hifens = QString(80, QLatin1Char('-')) + QLatin1Char(' ');
  return QStringList{QStringLiteral("Envio Automático de email"),
                     QString(),
                     QStringLiteral("Recibo nº ![P:4] do Sr. ![P:2] (Nº ![P:1])"),
                     QString(),
                     hifens,
                     QString(),
                     QStringLiteral(" Se não o destinatário desta mensagem agradecemos que a destrua imediatamente. "),
                     QString(),
                     hifens}
      .join(QStringLiteral("\r\n"));
}

bool EnvioRecibos::Recibo::temEndereco() const {
  QStringList enderecos;
  return EMail.trimmed().size() >= 6 && SmtpSender::parseAddresses(EMail.trimmed(), enderecos) && enderecos.size() == 1;
}

QString EnvioRecibos::NomePdf(int numRecibo) {
  return QStringLiteral("REC%1.pdf").arg(numRecibo, 6, 10, QLatin1Char('0'));
}

QString EnvioRecibos::Preenche(const QString &modelo, const Recibo &r) {
  QString t = modelo;
  t.replace(QStringLiteral("![P:1]"), r.Numero);
  t.replace(QStringLiteral("![P:2]"), r.Nome);
  t.replace(QStringLiteral("![P:3]"), r.NIF);
  t.replace(QStringLiteral("![P:4]"), QString::number(r.NumRecibo));
  t.replace(QStringLiteral("![P:5]"), QString::number(r.NumPeriodo));
  t.replace(QStringLiteral("![P:6]"), r.DescPeriodo);
  return t;
}

bool EnvioRecibos::Selecao(const Pedido &p, QList<Recibo> &recibos, QString &erro) {
  return selecao(p, true, recibos, erro);
}

bool EnvioRecibos::Lista(const Pedido &p, QList<Recibo> &recibos, QString &erro) {
  return selecao(p, false, recibos, erro);
}

bool EnvioRecibos::selecao(const Pedido &p, bool comPeriodo, QList<Recibo> &recibos, QString &erro) {
  recibos.clear();
  const QString numero = cn_.dialect().leadingInteger(QStringLiteral("F.NumPessoa"));
  QString sql = QStringLiteral(
      "SELECT F.NumPessoa AS Numero, F.NomePessoa AS Nome, F.EMailPessoa AS EMail, F.CTRPessoa AS NIF, R.IdRecibo, "
      "R.NumRecibo");
  if (comPeriodo)
    sql += QStringLiteral(", P.NumPeriodo AS NP, P.DescPeriodo FROM Recibos AS R"
                          " INNER JOIN Funcionario AS F ON R.IdPessoa = F.IdPessoa"
                          " INNER JOIN Periodo AS P ON R.NumPeriodo = P.NumPeriodo");
  else
    sql += QStringLiteral(", R.NumPeriodo AS NP FROM Recibos AS R INNER JOIN Funcionario AS F ON R.IdPessoa = "
                          "F.IdPessoa");
  QVariantList v;
  if (p.Periodo == 0)
    sql += QStringLiteral(" WHERE R.NumPeriodo >= 0");
  else {
    sql += QStringLiteral(" WHERE R.NumPeriodo = ?");
    v << p.Periodo;
  }
  // Only processed and closed slips are sent.
  sql += QStringLiteral(" AND R.EstadoRecibo IN (1, 2) AND %1 >= ? AND %1 <= ? AND R.NumRecibo >= ? AND "
                        "R.NumRecibo <= ?")
             .arg(numero);
  v << p.NumInf << p.NumSup << p.RecInf << p.RecSup;
  if (p.NomeInf) {
    sql += QStringLiteral(" AND F.NomePessoa >= ?");
    v << p.NomeInf->trimmed();
  }
  if (p.NomeSup) {
    sql += QStringLiteral(" AND F.NomePessoa <= ?");
    v << p.NomeSup->trimmed();
  }
  sql += QStringLiteral(" ORDER BY R.NumRecibo");
  QSqlQuery q;
  if (!cn_.query(q, sql, v)) {
    erro = cn_.lastError();
    return false;
  }
  auto texto = [&q](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString().trimmed(); };
  while (q.next()) {
    Recibo r;
    r.Numero = texto(0);
    r.Nome = texto(1);
    r.EMail = texto(2);
    r.NIF = texto(3);
    r.IdRecibo = q.value(4).toInt();
    r.NumRecibo = q.value(5).toInt();
    r.NumPeriodo = q.value(6).toInt();
    if (comPeriodo)
      r.DescPeriodo = texto(7);
    recibos << r;
  }
  return true;
}

QString EnvioRecibos::TipoPasta() {
  return QStringLiteral("recibos");
}

namespace {

// A list in the closing notice: its count, then its first few names.
void lista(QStringList &texto, const QString &titulo, const QStringList &nomes) {
  if (nomes.isEmpty())
    return;
  texto << QStringLiteral("%1: %2").arg(titulo).arg(nomes.size());
  texto << nomes.mid(0, EnvioRecibos::NomesNoAviso);
  if (nomes.size() > EnvioRecibos::NomesNoAviso)
    texto << QStringLiteral("... e mais %1.").arg(nomes.size() - EnvioRecibos::NomesNoAviso);
}

} // namespace

EnvioRecibos::Resultado EnvioRecibos::Envia(const Pedido &p, const SmtpAccount &conta, const QString &remetente,
                                            const Acompanhamento &acompanha) {
  Resultado res;
  if (!DireitoRecibos::Verifica(ctx_.Utilizador, res.mensagem))
    return res;
  PastaEnvio::LimpaAbandonadas(TipoPasta(), pastaBase_);
  QList<Recibo> recibos;
  QString erro;
  if (!Selecao(p, recibos, erro)) {
    res.mensagem = QStringLiteral("Falha ao ler os recibos a enviar: ") + erro;
    return res;
  }
  auto nome = [](const Recibo &r) { return QStringLiteral("%1 (recibo %2)").arg(r.Nome).arg(r.NumRecibo); };
  QList<Recibo> comEndereco;
  for (const Recibo &r : recibos) {
    if (r.temEndereco())
      comEndereco << r;
    else
      res.semEndereco << nome(r);
  }
  if (comEndereco.isEmpty()) {
    QStringList texto{QStringLiteral("Não existem recibos para envio por email nos limites indicados.")};
    lista(texto, QStringLiteral("Sem endereço de email válido"), res.semEndereco);
    res.mensagem = texto.join(QLatin1Char('\n'));
    res.nenhum = true;
    return res;
  }
  // The PDFs live in a folder of this run only, removed with it.
  PastaEnvio pasta(TipoPasta(), pastaBase_);
  if (!pasta.isValid()) {
    res.mensagem = QStringLiteral("Não foi possível criar a pasta temporária dos recibos.");
    return res;
  }
  const auto cancelado = [&acompanha] { return acompanha.cancelado && acompanha.cancelado(); };
  bool parou = false, cancelou = false, perguntou = false;
  const int total = int(comEndereco.size());
  for (int i = 0; i < total && !parou; ++i) {
    const Recibo &r = comEndereco.at(i);
    if (cancelado()) {
      cancelou = parou = true;
      break;
    }
    if (acompanha.progresso)
      acompanha.progresso(i + 1, total, nome(r));
    clsImpRec job(cn_, ctx_);
    PedidoImpressao &ped = job.Pedido();
    ped.FiltraID = true;
    ped.Recibo = r.IdRecibo;
    ped.Copias = p.Copias;
    const QString pdf = pasta.filePath(NomePdf(r.NumRecibo));
    if (!job.GravaPdf(p.Modelo, pdf, p.Impressora, p.Instaladas)) {
      // A model that is not registered is named in the error dialog, as when printing.
      if (job.ModeloInexistente()) {
        QString texto = QStringLiteral("[") + job.Modelo() + QStringLiteral("]MODELO DE IMPRESSÃO NÃO REGISTADO");
        CV2004RotinasBase::MostraErro(texto);
      }
      res.falhas << nome(r) + QStringLiteral(": ") + job.Mensagem();
      parou = true;
      break;
    }
    SmtpMessage m;
    m.from = remetente;
    m.to = r.EMail.trimmed();
    m.bcc = p.Bcc.trimmed();
    m.subject = p.Assunto;
    m.body = Preenche(p.Mensagem, r);
    m.attachments << pdf;
    if (!p.Anexo.trimmed().isEmpty())
      m.attachments << p.Anexo.trimmed();
    ClsEnviaEmail s(&cn_);
    s.setConta(conta, remetente);
    if (acompanha.cancelado)
      s.setCancelamento(acompanha.cancelado);
    // No record of the send is kept: a later run sends the slip again.
    if (s.Envia(m)) {
      ++res.enviados;
      res.enviadosA << nome(r);
    } else {
      res.falhas << nome(r) + QStringLiteral(": ") + s.Mensagem();
      if (s.Cancelado()) {
        cancelou = parou = true;
      } else if (s.TempoEsgotado()) {
        // A server that stalled once likely stalls for every slip: the user decides.
        if (!perguntou) {
          perguntou = true;
          parou = acompanha.continuaAposTempo && !acompanha.continuaAposTempo(s.Mensagem());
        }
      } else {
        // A message the sender did not send is told at once, and the run goes on.
        CV2004RotinasBase::Mensagem(s.Mensagem(), QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 4, 0,
                                    nullptr);
      }
    }
    QFile::remove(pdf);
  }
  for (qsizetype i = res.enviados + res.falhas.size(); i < comEndereco.size(); ++i)
    res.porEnviar << nome(comEndereco.at(i));
  res.ok = !parou && res.falhas.isEmpty();
  QStringList texto;
  if (res.ok)
    texto << QStringLiteral("Envio de mensagens concluído com sucesso.");
  else if (cancelou)
    texto << QStringLiteral("Envio de mensagens cancelado.");
  else if (parou)
    texto << QStringLiteral("Envio de mensagens interrompido.");
  else
    texto << QStringLiteral("Envio de mensagens concluído com falhas.");
  texto << QStringLiteral("Mensagens enviadas: %1.").arg(res.enviados);
  lista(texto, QStringLiteral("Não enviados"), res.falhas);
  lista(texto, QStringLiteral("Por enviar"), res.porEnviar);
  lista(texto, QStringLiteral("Sem endereço de email válido"), res.semEndereco);
  res.mensagem = texto.join(QLatin1Char('\n'));
  return res;
}
