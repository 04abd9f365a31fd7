#pragma once
// The rules engine of a record window: the active rules of one location of
// table Regra, run in their order on the window's connection when a record is
// shown, saved or deleted. Each rule is a statement whose measure (the rows a
// SELECT returns, the rows another statement touched) is compared with the
// number the rule expects; what follows a satisfied or a failed rule (end,
// next, a rule by its number), what is said and what is asked is the rule's.
//
// The record's id, code and user reach a statement as bound values ("![I]",
// "![C]", "![U]" and their lower-case forms), never as pasted text. Inside the
// window's open transaction each rule runs under a savepoint of its own, so a
// failing statement leaves the transaction usable on either engine and the
// window rolls the whole save back.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

class DbConnection;

class cls06Regra : public QObject {
  Q_OBJECT

public:
  // The operations a rule belongs to (UsoRegra) and a caller passes.
  enum Operacao { Inserir = 1, Actualizar = 2, Eliminar = 3, AoLer = 4, AposGravar = 5, AoImprimir = 6 };
  // The reserved locations; the free ones are PrimeiraLivre to UltimaLivre.
  enum Local { Funcionarios = 0, Estabelecimentos = 1, Remuneracoes = 2, CentrosCusto = 3 };
  static constexpr int PrimeiraLivre = 500;
  static constexpr int UltimaLivre = 32000;
  // Rules one validation may visit before it is cut off: a chain of steps that
  // comes back to a rule already run would otherwise never end.
  static constexpr int LimitePassos = 1000;

  explicit cls06Regra(QObject *pai = nullptr) : QObject(pai) {}

  void setAdoCn(DbConnection *cn) { m_cn = cn; }
  DbConnection *AdoCn() const { return m_cn; }
  // The database of the installation the owner keeps its rules in (blank: the
  // connection's own): its table Regra is read there, the name checked as a
  // database's and reached through the connection (attached or a schema).
  void setBaseDados(const QString &nome) { m_baseDados = nome.trimmed(); }
  QString BaseDados() const { return m_baseDados; }

  // Loads the active rules of the location, in their order; answers Activa().
  bool CarregarRegras(int local);
  // number > 0: CarregarRegras; otherwise inactive with "Sem Regra definidas."
  // and no query.
  bool LoadRegrasLivres(int numero);
  // CarregarRegras with whatever number, the reserved locations 0 to 3 included.
  bool LoadRegrasTabela(int numero);
  bool Activa() const { return m_activa; }

  // The names of the reserved locations at their numbers' positions, then "Livre".
  static QStringList PreencherReservados();
  // The name of a location: reserved, "Livre" for a free number, empty otherwise.
  static QString NomeLocal(int local);
  // The names of the operations (UsoRegra 0 to 6), comparisons (0 to 6),
  // failure handlings (0 to 2) and steps (0 to 2), at their codes' positions.
  static QStringList NomesUso();
  static QStringList NomesComparacao();
  static QStringList NomesFalha();
  static QStringList NomesPasso();
  // Whether measure m satisfies comparison `tipo` against the expected r.
  static bool Compara(int tipo, qint64 m, qint64 r);

  // Clears the collected messages and the error and result flags.
  void PrepararValidacao();
  // Runs the loaded rules that apply to the operation for one record; true
  // when the operation may go on.
  bool ValidarRegras(int operacao, int idRegisto, const QString &codigo, const QString &utilizador);

  int NumeroMsg() const { return int(m_msgErro.size()); }
  QString MsgErro(int i) const;
  QString MsgTitulo(int i) const;
  bool OcorreuErro() const { return m_erro; }
  bool RegraFalhou() const { return m_resultado; }
  int LastRegra() const { return m_ultima; }
  QString Mensagem() const { return m_mensagem; }

  // A statement with its placeholders turned into bound values: "![I]" the id,
  // "![C]" the code, "![U]" the user (either case), outside quoted text;
  // inside quoted text the id is written as its number.
  struct Preparada {
    QString sql;
    QVariantList valores;
  };
  static Preparada PreparaSQL(const QString &sql, int idRegisto, const QString &codigo, const QString &utilizador);
  // Fills "$[[coluna]]" of a message from a row's columns (`valor` answers
  // false for a column the row lacks or holds NULL in); stops at the first that
  // cannot be filled, leaving it and those after it.
  template <class F> static QString PreencheMensagem(QString msg, F valor);

signals:
  void InicioValidacao();
  void RegraEmExecucao(const QString &titulo);
  void FimValidacao();

private:
  struct RegraCarregada {
    bool preenchida = false;
    QString titulo, sql, mensagem;
    int uso = 0;
    bool comMensagem = false, pergunta = false, confirma = false;
    qint64 resultado = 0;
    int tipo = 0, passoOk = 0, seguinteOk = 0, passoErro = 0, seguinteErro = 0;
  };
  static bool Aplica(int uso, int operacao) {
    return uso == operacao || (uso == 0 && (operacao == 1 || operacao == 2));
  }
  // Runs one rule's statement and measures it; false with erro on a database failure.
  bool Mede(const RegraCarregada &r, int id, const QString &codigo, const QString &utilizador, qint64 &m,
            QString &mensagem, QString &erro);

  DbConnection *m_cn = nullptr;
  QString m_baseDados;
  std::vector<RegraCarregada> m_regras = std::vector<RegraCarregada>(1);
  bool m_activa = false;
  bool m_erro = false;
  bool m_resultado = false;
  int m_ultima = 0;
  QString m_mensagem;
  QStringList m_msgErro, m_msgTitulo;
};

template <class F> QString cls06Regra::PreencheMensagem(QString msg, F valor) {
  // Each pass fills one placeholder everywhere it stands; a value that holds
  // a placeholder itself could start the filling over for ever, so the passes
  // are bounded.
  for (int passo = 0; passo < 100; ++passo) {
    const qsizetype ini = msg.indexOf(QLatin1String("$[["));
    if (ini < 0)
      break;
    const qsizetype fim = msg.indexOf(QLatin1String("]]"), ini + 3);
    if (fim < 0)
      break;
    const QString marca = msg.mid(ini, fim + 2 - ini);
    QString texto;
    if (!valor(msg.mid(ini + 3, fim - ini - 3), texto))
      break;
    msg.replace(marca, texto);
  }
  return msg;
}
