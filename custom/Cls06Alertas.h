#pragma once
// The alert check after log-in: the alert listings open to the user (Listagens
// with AlertaListagem 1, open to all or granted in UserLista) of the main
// database, the company-year database or both. Each alert's SQL runs as a
// command on the connection of the database being examined: the records it
// reports as affected are its count (a statement that returns rows counts
// them), compared with the listing's reference value. An alert whose
// comparison holds is raised; an alert whose SQL fails is raised too, of the
// message kind, its message telling the failure.
#include "listings/cls2022ListarFazSQL.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

class Cls06Alertas : public QObject {
  Q_OBJECT

public:
  struct Alerta {
    int numero = 0;
    QString titulo;
    int tipo = 0; // 0 message only, 1 message and listing
    QString mensagem;
    int uso = 0; // 0 main database, 1 company-year
    qint64 contagem = 0;
  };

  explicit Cls06Alertas(QObject *pai = nullptr) : QObject(pai) {}

  // The databases examined and the facts of the listings' road.
  void setLigacoes(const QString &principal, const QString &ano) {
    m_principal = principal;
    m_ano = ano;
  }
  void setContexto(const ContextoSqlListagem &ctx) { m_ctx = ctx; }

  // Use 0 the main database, 1 the company-year one, 2 both in that order.
  // True when the check ran to its end; false with Mensagem() when a database
  // could not be examined.
  bool Verificar(int uso, const QString &utilizador, const QDate &dataRef);

  int NumeroAlertas() const { return int(m_alertas.size()); }
  // Raised alert i, 1 to NumeroAlertas().
  const Alerta &Alerta_(int i) const { return m_alertas.at(i - 1); }
  QString AlertaMsg(int i) const { return Alerta_(i).mensagem; }
  int AlertaNumero(int i) const { return Alerta_(i).numero; }
  int AlertaTipo(int i) const { return Alerta_(i).tipo; }
  QString AlertaTitulo(int i) const { return Alerta_(i).titulo; }
  int AlertaUso(int i) const { return Alerta_(i).uso; }
  // The connection string of the database of use u.
  QString Ligacao(int uso) const { return uso == 0 ? m_principal : m_ano; }

  QString User() const { return m_user; }
  QDate DataRef() const { return m_data; }
  QString Mensagem() const { return m_mensagem; }

  // The connection of the last database examined: open after a check that
  // raised alerts, until Fechar (the alert window closing); closed at the end
  // of a check that raised none or failed.
  bool LigacaoAberta() const { return m_cn != nullptr; }
  void Fechar() { m_cn.reset(); }

  // The count of one alert's SQL run as a command on cn; false with erro.
  static bool Conta(DbConnection &cn, const QString &sql, qint64 &n, QString &erro);

signals:
  void OnBegin(int quantos);
  void OnExecute();
  void OnStop();
  void OnError(const QString &mensagem);

private:
  bool passo(int p);

  QString m_principal, m_ano, m_user, m_mensagem;
  QDate m_data = QDate::currentDate();
  ContextoSqlListagem m_ctx;
  QVector<Alerta> m_alertas;
  std::unique_ptr<DbConnection> m_cn;
};
