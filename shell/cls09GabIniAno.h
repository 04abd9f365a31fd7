#pragma once
// The work of the new-year assistant: creates the year database of a company
// from the schema catalogue, registers the year in AnosInfo, fills it from an
// earlier year (of the same or of another company) and rolls that copy on to
// the new year, and writes the registration pair into the new database.
//
// The whole opening is one transaction: on PostgreSQL the new schema, its
// tables, the copied rows and the AnosInfo row commit together; on SQLite the
// main database is attached to the new file so that the AnosInfo row commits
// with it, and the new file is removed when anything fails. A failed run
// leaves no database and no AnosInfo row behind and can be run again.
//
// The class shows nothing: each operation answers true or false with the
// reason in MsgErro, and the assistant window shows it.
#include "platform/sys/Relogio.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DbConnection;
class QObject;

class cls09GabIniAno {
public:
  // `relogio` stamps the year's record, its schema record and its holidays
  // (the caller's, which outlives the object).
  explicit cls09GabIniAno(const Relogio &relogio);
  ~cls09GabIniAno();
  cls09GabIniAno(const cls09GabIniAno &) = delete;
  cls09GabIniAno &operator=(const cls09GabIniAno &) = delete;

  // The company whose year is opened (ClsAppContexto.EmpresaID by default).
  qint64 EmpresaUsoID() const { return m_EmpresaUsoID; }
  void setEmpresaUsoID(qint64 v) { m_EmpresaUsoID = v; }
  // Parameters of the new year.
  int NumAno() const { return m_NumAno; }
  void setNumAno(int v) { m_NumAno = v; }
  QString NomeBase() const { return m_NomeBase; }
  void setNomeBase(const QString &v) { m_NomeBase = v; }
  QString Descricao() const { return m_Descricao; }
  void setDescricao(const QString &v) { m_Descricao = v; }
  int Estado() const { return m_Estado; }
  void setEstado(int v) { m_Estado = v; }
  int Moeda() const { return m_Moeda; }
  void setMoeda(int v) { m_Moeda = v; }
  QString FormatoMoeda() const { return m_FormatoMoeda; }
  void setFormatoMoeda(const QString &v) { m_FormatoMoeda = v; }
  QString FormatoValores() const { return m_FormatoValores; }
  void setFormatoValores(const QString &v) { m_FormatoValores = v; }
  // Copy the tables of the year AnoOrigem ("Copiar Tabelas do Ano :"), of the
  // company EmpresaOrigemID when OutraEmpresa is set, else of EmpresaUsoID.
  bool CopiarAno() const { return m_CopiarAno; }
  void setCopiarAno(bool v) { m_CopiarAno = v; }
  QString AnoOrigem() const { return m_AnoOrigem; }
  void setAnoOrigem(const QString &v) { m_AnoOrigem = v; }
  bool OutraEmpresa() const { return m_OutraEmpresa; }
  void setOutraEmpresa(bool v) { m_OutraEmpresa = v; }
  qint64 EmpresaOrigemID() const { return m_EmpresaOrigemID; } // -1: none chosen
  void setEmpresaOrigemID(qint64 v) { m_EmpresaOrigemID = v; }
  // The main connection string (Sessao::LigacaoPrincipal by default).
  QString LigacaoPrincipal() const { return m_LigacaoPrincipal; }
  void setLigacaoPrincipal(const QString &v) { m_LigacaoPrincipal = v; }
  // Who opens the year, given by the caller: the new AnosInfo row and the
  // holidays written into the new database carry his code.
  QString Utilizador() const { return m_Utilizador; }
  void setUtilizador(const QString &v) { m_Utilizador = v; }

  // Told the name of each operation and of each table as the run reaches it.
  std::function<void(const QString &)> OnOperacao;
  std::function<void(const QString &)> OnTabela;
  // Told 0 when the roll-over starts and then the count of its steps done (of PassosRolagem).
  std::function<void(int)> OnPasso;
  static constexpr int PassosRolagem = 16;
  // The copier's own reason when it refuses a table, before the failure.
  std::function<void(const QString &)> OnAvisoCopia;
  // The bar of the rows of the table being copied (none: no bar).
  QObject *ObjBarra = nullptr;

  // The database name the assistant proposes: the settings' pattern
  // ("QVT_[$C]_[$A]" when none is stored; "QVT" put in front of one that
  // starts with "_"), with [$A]/[$a] the year, [$C]/[$c] the company code and
  // [$N]/[$n] the tax number without blanks.
  static QString NomeProposto(const QString &padrao, int ano, const QString &codEmpresa, const QString &nif);
  // The years AnosInfo holds for a company, in year order.
  struct AnoRegistado {
    QString ano;
    qint64 id = 0;
  };
  bool AnosEmpresa(qint64 empresa, QList<AnoRegistado> &anos);

  // The whole opening, all or nothing. The steps below run inside it.
  bool ExecutarAbertura();

  // Checks the year, the name and, when copying, finds the origin database
  // (BDOrigem). Nothing is created.
  bool VerificarOrigem(QString &mensagem);
  QString BDOrigem() const { return m_BDOrigem; }

  QString MsgErro() const { return m_MsgErro; }
  // Notices of a run that succeeded (a year without legal values, holidays
  // that could not be written).
  QStringList Avisos() const { return m_Avisos; }

private:
  bool CriarBaseDados();
  bool CriarTabelas();
  bool RegistarAno();
  bool CopiarDados();
  bool LimparHistorico();
  // The program's own listings the new year lacks (none copied from the origin).
  bool InstalarListagens();
  void CarregarTabelasIRS();
  bool RegistarBaseDados();
  void Desfazer();
  bool falha(const QString &m);

  qint64 m_EmpresaUsoID = 0;
  int m_NumAno = 0;
  QString m_NomeBase, m_Descricao;
  int m_Estado = 0, m_Moeda = 1;
  QString m_FormatoMoeda = QStringLiteral("#,##0.00:2"), m_FormatoValores = QStringLiteral("#,##0.000");
  bool m_CopiarAno = false, m_OutraEmpresa = false;
  QString m_AnoOrigem;
  qint64 m_EmpresaOrigemID = -1;
  QString m_LigacaoPrincipal;
  QString m_Utilizador;
  const Relogio *m_Relogio;

  QString m_BDOrigem, m_BasePrincipal, m_MsgErro;
  QStringList m_Avisos;
  std::unique_ptr<DbConnection> m_AdoCnPrincipal, m_AdoCnNova, m_AdoCnOrigem;
  QString m_FicheiroNovo; // SQLite: the file this run created
};
