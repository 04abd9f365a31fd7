#pragma once
// The work of "INICIAR UM NOVO ANO": fills the working year's database with
// the tables of an earlier year (of the same company or of another one) and
// rolls the data on into the working year; without an earlier year it only
// rolls the working year's database on. All of it is one transaction on the
// working year's database: a table that cannot be copied leaves the database
// as it was. Shows nothing; the window shows MsgErro or the success notice.
#include <QList>
#include <QString>
#include <functional>

class QObject;

class DbConnection;

class clsAnoAbt {
public:
  clsAnoAbt();

  // The working company and year, the main and working-year connection
  // strings (from the context, the working year and the session by default).
  qint64 EmpresaID() const { return m_EmpresaID; }
  void setEmpresaID(qint64 v) { m_EmpresaID = v; }
  QString Ano() const { return m_Ano; }
  void setAno(const QString &v) { m_Ano = v; }
  QString LigacaoPrincipal() const { return m_LigacaoPrincipal; }
  void setLigacaoPrincipal(const QString &v) { m_LigacaoPrincipal = v; }
  QString LigacaoAno() const { return m_LigacaoAno; }
  void setLigacaoAno(const QString &v) { m_LigacaoAno = v; }

  // "Ano de Origem de Dados" with the year chosen; "Seleccionar Outra
  // Empresa" with the company chosen (-1 for none).
  bool CopiarAno() const { return m_CopiarAno; }
  void setCopiarAno(bool v) { m_CopiarAno = v; }
  QString AnoOrigem() const { return m_AnoOrigem; }
  void setAnoOrigem(const QString &v) { m_AnoOrigem = v; }
  bool OutraEmpresa() const { return m_OutraEmpresa; }
  void setOutraEmpresa(bool v) { m_OutraEmpresa = v; }
  qint64 EmpresaOrigemID() const { return m_EmpresaOrigemID; }
  void setEmpresaOrigemID(qint64 v) { m_EmpresaOrigemID = v; }

  // Told each table before it is copied; told 0 when the roll-over starts and
  // then the count of its statements done (of PassosRolagem).
  std::function<void(const QString &)> OnTabela;
  // The copier's own reason when it refuses a table, before the failure.
  std::function<void(const QString &)> OnAvisoCopia;
  std::function<void(int)> OnPasso;
  // The bar that the copier moves on by one for each row of the table copied
  // (none: no bar).
  QObject *BarraCopia = nullptr;
  // The roll-over's statements: the periods, the eleven movement tables and
  // the pay-slip numbering.
  static constexpr int PassosRolagem = 13;

  struct AnoRegistado {
    QString ano;
    qint64 id = 0;
  };
  // The company's years other than the working year, in year order, and the
  // one to propose: the newest before the working year (-1 when none).
  bool CarregaAnos(qint64 empresa, QList<AnoRegistado> &anos, int &escolhido);

  // The whole operation. True: done ("OPERAÇÃO CONCLUÍDA COM SUCESSO").
  bool ExecutarAbertura();
  QString MsgErro() const { return m_MsgErro; }

private:
  bool LimparHistorico(DbConnection &c);
  bool falha(const QString &m);

  qint64 m_EmpresaID = 0;
  QString m_Ano, m_LigacaoPrincipal, m_LigacaoAno;
  bool m_CopiarAno = false, m_OutraEmpresa = false;
  QString m_AnoOrigem;
  qint64 m_EmpresaOrigemID = -1;
  QString m_MsgErro;
};
