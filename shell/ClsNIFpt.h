#pragma once
// Client of the outside NIF lookup service, as far as the installation's
// account goes: the credits left and a Multibanco reference to buy more. One
// request per call, answered before the call returns. The service address is an
// installation setting; the access key is given by the caller on every call and
// is never written to a log or put into a message.
#include "platform/sys/Money.h"

#include <QJsonObject>
#include <QString>
#include <QUrlQuery>

class ClsNIFpt {
public:
  // The address of the service (installation setting "EnderecoServicoNIF").
  static QString Endereco();
  static constexpr const char *ChaveEndereco = "EnderecoServicoNIF";

  // The account's credits; false with the reason in Mensagem (also for an empty key).
  bool GetDadosUso(const QString &chave);
  // A payment reference for that many credits, invoiced to that tax number and name.
  bool GetDadosMB(const QString &nifFactura, const QString &nomeFactura, const QString &chave, qint32 creditos);

  QString CreditsMes() const { return m_CreditsMes; }
  QString CreditsDia() const { return m_CreditsDia; }
  QString CreditsHora() const { return m_CreditsHora; }
  QString CreditsMinuto() const { return m_CreditsMinuto; }
  QString CreditsPagos() const { return m_CreditsPagos; }
  QString MBEntidade() const { return m_MBEntidade; }
  QString MBReferencia() const { return m_MBReferencia; }
  Money MBValor() const { return m_MBValor; }
  QString Mensagem() const { return m_Mensagem; }

private:
  bool pede(QUrlQuery pedido, const QString &chave, QJsonObject &resposta);
  bool falha(const QString &texto);

  QString m_CreditsMes, m_CreditsDia, m_CreditsHora, m_CreditsMinuto, m_CreditsPagos;
  QString m_MBEntidade, m_MBReferencia, m_Mensagem;
  Money m_MBValor;
};
