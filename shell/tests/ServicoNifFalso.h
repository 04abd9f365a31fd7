#pragma once
// A stand-in for the NIF lookup service on 127.0.0.1: answers every request
// with the status and body the test sets, and keeps the decoded query of each
// request it received. The client is pointed at it through the installation
// setting of the service address.
#include "shell/ClsNIFpt.h"

#include "platform/sys/AppSettings.h"

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

class ServicoNifFalso : public QObject {
public:
  ServicoNifFalso() {
    servidor.listen(QHostAddress::LocalHost);
    QObject::connect(&servidor, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket *s = servidor.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { le(s); });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
    anterior = AppSettings::installationKey(QLatin1String(ClsNIFpt::ChaveEndereco), QString());
    AppSettings::setInstallationKey(QLatin1String(ClsNIFpt::ChaveEndereco),
                                    QStringLiteral("http://127.0.0.1:%1/").arg(servidor.serverPort()));
  }
  ~ServicoNifFalso() override { AppSettings::setInstallationKey(QLatin1String(ClsNIFpt::ChaveEndereco), anterior); }

  // One decoded value of a received query, decoded as a web server does ("+" is a blank).
  static QString valor(const QString &query, const QString &nome) {
    const QStringList pares = query.split(QLatin1Char('&'));
    for (const QString &par : pares) {
      const qsizetype igual = par.indexOf(QLatin1Char('='));
      const QString k = par.left(igual);
      if (k != nome)
        continue;
      QByteArray v = par.mid(igual + 1).toLatin1();
      v.replace('+', ' ');
      return QString::fromUtf8(QByteArray::fromPercentEncoding(v));
    }
    return QStringLiteral("<ausente>");
  }

  int estado = 200;
  QByteArray corpo;
  QStringList pedidos; // the raw query of each request

private:
  void le(QTcpSocket *s) {
    buffer[s] += s->readAll();
    const QByteArray &b = buffer[s];
    if (!b.contains("\r\n\r\n"))
      return;
    const QByteArray linha = b.left(b.indexOf("\r\n"));
    const QList<QByteArray> partes = linha.split(' ');
    const QUrl url(QString::fromLatin1(partes.value(1)));
    pedidos << url.query(QUrl::FullyEncoded);
    QByteArray r = "HTTP/1.1 " + QByteArray::number(estado) + (estado == 200 ? " OK" : " Erro") + "\r\n";
    r += "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " + QByteArray::number(corpo.size()) +
         "\r\n\r\n" + corpo;
    s->write(r);
    s->flush();
    s->disconnectFromHost();
    buffer.remove(s);
  }

  QTcpServer servidor;
  QString anterior;
  QHash<QTcpSocket *, QByteArray> buffer;
};
