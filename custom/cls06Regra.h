#pragma once
// The rules engine of a record window: the free rules of one number, run on
// the window's connection when a record is inserted, changed or saved. A
// window with no rule number (0 or less) has an inactive engine: it runs
// nothing and lets every operation go on.
#include <QObject>
#include <QString>
#include <QStringList>

class DbConnection;

class cls06Regra : public QObject {
  Q_OBJECT

public:
  // The operations a rule applies to, as the rules' list of uses numbers them.
  enum Operacao { Inserir = 1, Actualizar = 2, AposGravar = 5 };

  explicit cls06Regra(QObject *pai = nullptr) : QObject(pai) {}

  void setAdoCn(DbConnection *cn) { m_cn = cn; }
  DbConnection *AdoCn() const { return m_cn; }

  // Loads the active free rules of `numero`; 0 or less leaves the engine
  // inactive ("Sem Regra definidas."). Answers Activa().
  bool LoadRegrasLivres(int numero);
  bool Activa() const { return m_activa; }

  // Clears the collected messages and the error and result flags.
  void PrepararValidacao();
  // Runs the loaded rules of the operation; true when the operation may go
  // on (always, while the engine is inactive).
  bool ValidarRegras(int operacao, int idRegisto, const QString &codigo, const QString &utilizador);

  int NumeroMsg() const { return int(m_msgErro.size()); }
  // Text and title of collected message i (1 to NumeroMsg()); empty outside.
  QString MsgErro(int i) const { return i >= 1 && i <= NumeroMsg() ? m_msgErro.at(i - 1) : QString(); }
  QString MsgTitulo(int i) const { return i >= 1 && i <= NumeroMsg() ? m_msgTitulo.at(i - 1) : QString(); }
  bool OcorreuErro() const { return m_erro; }
  QString Mensagem() const { return m_mensagem; }

private:
  DbConnection *m_cn = nullptr;
  bool m_activa = false;
  bool m_erro = false;
  QString m_mensagem = QStringLiteral("Sem Regra definidas.");
  QStringList m_msgErro, m_msgTitulo;
};
