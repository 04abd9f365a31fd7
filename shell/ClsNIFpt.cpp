#include "ClsNIFpt.h"

#include "core/Sessao.h"
#include "platform/sys/AppSettings.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

namespace {

// A JSON member as text, whether the service sends it as a number or a string.
QString texto(const QJsonObject &o, const char *nome) {
  const QJsonValue v = o.value(QLatin1String(nome));
  if (v.isDouble())
    return QString::number(v.toDouble(), 'f', -1).remove(QRegularExpression(QStringLiteral("\\.0+$")));
  return v.toVariant().toString().trimmed();
}

bool enderecoLocal(const QUrl &url) {
  const QHostAddress h(url.host());
  return url.host() == QLatin1String("localhost") || (!h.isNull() && h.isLoopback());
}

} // namespace

QString ClsNIFpt::Endereco() {
  const QString omissao = QStringLiteral("https://www.nif.pt/");
  const QString e = AppSettings::installationKey(QLatin1String(ChaveEndereco), omissao).trimmed();
  return e.isEmpty() ? omissao : e;
}

bool ClsNIFpt::falha(const QString &t) {
  m_Mensagem = t;
  return false;
}

bool ClsNIFpt::pede(QUrlQuery pedido, const QString &chave, QJsonObject &resposta) {
  m_Mensagem.clear();
  if (chave.trimmed().isEmpty())
    return falha(QStringLiteral("A chave de acesso ao serviço NIF não está definida."));
  QUrl url(Endereco());
  if (!url.isValid() || url.host().isEmpty())
    return falha(QStringLiteral("O endereço do serviço NIF não é válido."));
  // The key travels in the request: only over an encrypted channel, or to this computer.
  if (url.scheme() != QLatin1String("https") && !(url.scheme() == QLatin1String("http") && enderecoLocal(url)))
    return falha(QStringLiteral("O endereço do serviço NIF tem de usar HTTPS."));
  pedido.addQueryItem(QStringLiteral("json"), QStringLiteral("1"));
  pedido.addQueryItem(QStringLiteral("key"), chave.trimmed());
  url.setQuery(pedido);

  QNetworkAccessManager rede;
  QNetworkRequest r(url);
  r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  const int segundos = Sessao::atual().TempoComando;
  if (segundos > 0)
    r.setTransferTimeout(segundos * 1000);
  QNetworkReply *reply = rede.get(r);
  QEventLoop ciclo;
  QObject::connect(reply, &QNetworkReply::finished, &ciclo, &QEventLoop::quit);
  if (!reply->isFinished())
    ciclo.exec(QEventLoop::ExcludeUserInputEvents);
  const int estado = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QNetworkReply::NetworkError erro = reply->error();
  const QByteArray corpo = reply->readAll();
  reply->deleteLater();
  // The reply's own error text repeats the address with the key: never shown.
  if (estado >= 400)
    return falha(QStringLiteral("O serviço NIF respondeu com o erro HTTP %1.").arg(estado));
  if (erro == QNetworkReply::OperationCanceledError || erro == QNetworkReply::TimeoutError)
    return falha(QStringLiteral("O serviço NIF não respondeu a tempo."));
  if (erro != QNetworkReply::NoError)
    return falha(QStringLiteral("Falha na ligação ao serviço NIF (erro de rede %1).").arg(int(erro)));
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(corpo, &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject())
    return falha(QStringLiteral("Resposta inválida do serviço NIF."));
  resposta = doc.object();
  return true;
}

bool ClsNIFpt::GetDadosUso(const QString &chave) {
  m_CreditsMes.clear();
  m_CreditsDia.clear();
  m_CreditsHora.clear();
  m_CreditsMinuto.clear();
  m_CreditsPagos.clear();
  QUrlQuery pedido;
  pedido.addQueryItem(QStringLiteral("credits"), QStringLiteral("1"));
  QJsonObject r;
  if (!pede(pedido, chave, r))
    return false;
  if (!r.value(QLatin1String("credits")).isObject()) {
    const QString motivo = r.value(QLatin1String("message")).toString();
    return falha(motivo.isEmpty() ? QStringLiteral("Resposta inválida do serviço NIF.")
                                  : QStringLiteral("Serviço NIF: ") + motivo);
  }
  const QJsonObject c = r.value(QLatin1String("credits")).toObject();
  m_CreditsMes = texto(c, "month");
  m_CreditsDia = texto(c, "day");
  m_CreditsHora = texto(c, "hour");
  m_CreditsMinuto = texto(c, "minute");
  m_CreditsPagos = texto(c, "paid");
  return true;
}

bool ClsNIFpt::GetDadosMB(const QString &nifFactura, const QString &nomeFactura, const QString &chave,
                          qint32 creditos) {
  m_MBEntidade.clear();
  m_MBReferencia.clear();
  m_MBValor = Money();
  QUrlQuery pedido;
  // Percent-encoded by QUrl, so a name with "&" or "=" stays one value.
  pedido.addQueryItem(QStringLiteral("buy"), QString::number(creditos));
  pedido.addQueryItem(QStringLiteral("invoice_name"), QString::fromLatin1(QUrl::toPercentEncoding(nomeFactura)));
  pedido.addQueryItem(QStringLiteral("invoice_nif"), QString::fromLatin1(QUrl::toPercentEncoding(nifFactura)));
  QJsonObject r;
  if (!pede(pedido, chave, r))
    return false;
  if (!r.value(QLatin1String("mb")).isObject()) {
    const QString motivo = r.value(QLatin1String("message")).toString();
    return falha(motivo.isEmpty() ? QStringLiteral("Resposta inválida do serviço NIF.")
                                  : QStringLiteral("Serviço NIF: ") + motivo);
  }
  const QJsonObject mb = r.value(QLatin1String("mb")).toObject();
  m_MBEntidade = texto(mb, "entity");
  m_MBReferencia = texto(mb, "reference");
  const std::optional<Money> valor = Money::parse(texto(mb, "amount"));
  if (m_MBEntidade.isEmpty() || m_MBReferencia.isEmpty() || !valor)
    return falha(QStringLiteral("Resposta inválida do serviço NIF."));
  m_MBValor = *valor;
  return true;
}
