#pragma once
// A company's processing years as a choice, and a choice as a connected
// working year, whose database is brought up to the program's schema version
// as it is entered; also the load of the chosen company into the application
// context. A window that offers years creates one,
// hands it its open main connection and its year list, sets the company,
// calls InicializarCombo and, on the user's confirmation, AnoValido.
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class DbConnection;
class QComboBox;
class Cls2004Ano;
class cls2004UserGab;

class cls2004ControloAnos {
public:
  QString MsgErro() const { return m_MsgErro; }
  void setMsgErro(const QString &v) { m_MsgErro = v; }
  QComboBox *ComboAno() const { return m_ComboAno; }
  void setComboAno(QComboBox *c) { m_ComboAno = c; }
  cls2004UserGab *User() const { return m_User; }
  void setUser(cls2004UserGab *u) { m_User = u; }
  Cls2004Ano *Ano() const { return m_Ano; }
  void setAno(Cls2004Ano *a) { m_Ano = a; }
  qint32 EmpresaID() const { return m_EmpresaID; }
  void setEmpresaID(qint32 v) { m_EmpresaID = v; }
  DbConnection *AdoCn() const { return m_AdoCn; }
  void setAdoCn(DbConnection *c) { m_AdoCn = c; }

  bool AnoValido() { return AnoValidoOutros(); }
  bool AnoValidoOutros();
  bool InicializarCombo();
  bool CarregaInfoEmpresa();

  // The name of a year state (0 Aberto, 1 Pendente, 2 Encerrada, 3 Bloqueada; others empty).
  static QString NomeEstadoAno(int estado);
  // The text of the configuration entry, entry 0 of every year list.
  static QString EntradaConfiguracao() { return QStringLiteral("<Configurar>"); }

  // The year the listing SQL tokens use, handed over at each year change. (The
  // payroll configuration of the year is loaded here, directly.)
  static void DefineAnoListagens(const std::function<void(const QString &)> &f);

private:
  struct RegistoAno {
    QString ano, base, formatoMoeda, formatoValores, formatoPercentagem, anoAnterior;
    qint16 estado = 0, moeda = 0, taxonomia = 0, normaFiscal = 0;
    QDate dataInicial, dataFinal, dataRegisto;
  };

  QString m_MsgErro;
  QComboBox *m_ComboAno = nullptr;
  cls2004UserGab *m_User = nullptr;
  Cls2004Ano *m_Ano = nullptr;
  qint32 m_EmpresaID = 0;
  DbConnection *m_AdoCn = nullptr;
  QList<RegistoAno> m_anos;
};
