#pragma once
// The resource requirements a listing asks for with "#[RECURSOS ...]#": what
// a quantity of one product takes of materials, intermediate products,
// equipment time and labour time, summed over the descent through the
// production sheets that make them. It reads the production tables of a
// database that holds them (Produto, FolhaProducao, FolhaFase, FolhaFase_IN,
// FolhaFase_EQUIP, FolhaFase_PESSOA, FolhaSaidas_Finais) and writes only the
// resource table it creates.
#include "platform/db/DbConnection.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class cls2004ListaCalNec {
public:
  explicit cls2004ListaCalNec(DbConnection &ligacao) : m_cn(ligacao) {}

  // The work tables of the listing's run: a resource table among them is a
  // temporary table of the connection.
  void setTabelasTrabalho(QStringList tabelas) { m_trabalho = std::move(tabelas); }
  // The run numbers of the configuration row, for the tables this class names itself.
  void setNumSeqMapa(std::function<int()> f) { m_numSeqMapa = std::move(f); }
  // The date every requirement row carries (the working date).
  void setDataTrabalho(const QDate &d) { m_data = d.toString(QStringLiteral("yyyy-MM-dd")); }
  QString MsgErro() const { return m_msgErro; }
  // The requirements table of the last calculation that created one.
  QString sTabela() const { return m_sTabela; }

  // Drops and creates `tabela` (IdProd, QtNec, Tipo: 0 product or material,
  // 1 equipment, 2 labour) and fills it for `qt` units of the product whose
  // reference is `refProduto`. A product that comes back into its own
  // descent is reported and not followed. True when the whole calculation ran.
  bool CriarResumoNecessidades(const QString &refProduto, Money qt, const QString &tabela);

  // For each row of `origem` (RefID, ProdID, QT), the accessory, module or
  // piece lines of its product's reference sheet and of the modules (pieces)
  // below it, written into `destino`. A failure, or a product met again in
  // its own descent, is shown with the command's usage text and ends the run.
  enum class Resumo { Acessorios, Modulos, Pecas };
  void CriarResumo(Resumo tipo, const QString &origem, const QString &destino);
  static QString TextoUso(Resumo tipo);
  // The usage text the listing command shows for a block without its comma
  // (its destination columns as the command creates them).
  static QString TextoUsoComando(Resumo tipo);

  // "#[PRODUÇÃO kind, 'code', number, table ]#": drops and creates `tabela`
  // and explodes into it the production sheet (kind 0) or order (kind 1) of
  // that code, on the working date `data`. What it expects (no table name, no
  // such sheet or order) is told only in MsgErro(); false, with the database's
  // message in `erro`, when a statement fails or a product comes back into
  // its own explosion.
  bool ChamadaListador(int tipo, const QString &codigo, const QString &tabela, const QDate &data, QString &erro);

  // The explosion of the sheet (kind 0) or order (kind 1) `idRaiz`. With
  // `criaTabela` the requirements table is made first — `nomeTabela` dropped
  // and made again for `tipoTabela` 1, a new "Z_NECESSIDADES" + run number
  // otherwise — and the root is looked up by `codigo`; without it the rows go
  // to this instance's current table. False when it did not run, told in
  // MsgErro(), or with the database's message in `erro`.
  bool CalculoNecessidades(int tipo, qint64 idRaiz, const QString &codigo, int tipoTabela, const QString &nomeTabela,
                           bool criaTabela, QString &erro);
  // The earlier form: the table always made and the root always looked up;
  // sub-orders are not read.
  bool CalculoNecessidadesOLD(int tipo, qint64 idRaiz, const QString &codigo, int tipoTabela, const QString &nomeTabela,
                              QString &erro);
  // Whether `idCompoe` may become a component of `idComposto` without a
  // circle: false when they are the same product or when `idComposto` is
  // among the components below `idCompoe` (`erro` holds the database's
  // message when a statement failed).
  bool ValidaComposicao(qint64 idComposto, qint64 idCompoe, QString &erro);

private:
  bool calcula(int tipo, qint64 idRaiz, const QString &codigo, int tipoTabela, const QString &nomeTabela,
               bool criaTabela, bool antiga, QString &falha);
  bool CriarTabelaNecessidades(const QString &nome);
  bool PercorrerComposicao(qint64 produto, const QString &tabela, QSet<qint64> &vistos);
  bool ExisteCiclo(const QString &tabela, qint64 composto, qint64 compoe);
  // `qt` is carried down unrounded; each row stores it to four decimals.
  bool ExplodirComponentes(qint64 idNo, qint64 idProduto, int nivel, int tipoRaiz, qint64 idRaiz, double qt,
                           bool modoOrdem, qint64 linhaAcima);
  qint64 InserirNecessidade(int tipoRaiz, qint64 idRaiz, qint64 idNo, int nivel, qint64 idComposto, qint64 idCompoe,
                            Money qt, qint64 idFase, qint64 faseMove);
  QString m_data;
  struct LinhaFolha {
    int tipo;
    qint64 produto;
    Money qt;
  };
  bool linhasFolha(qint64 idProduto, const QString &filtro, QList<LinhaFolha> &linhas, Resumo tipo);
  bool falhaResumo(Resumo tipo, const QString &texto);
  bool ExplodirAcessorios(const QString &destino, qint64 idTopo, qint64 idProduto, Money qt, int &nivel);
  bool ExplodirModulos(const QString &destino, qint64 refId, qint64 prodId, qint64 idProduto, Money qt, int nivel);
  bool ExplodirPecas(const QString &destino, qint64 idTopo, qint64 idProduto, Money qt, int &nivel);
  bool LerFichaTecnica(qint64 idProduto, QString &ref, QString &codFolha, Money &fator);
  bool CalcularRecursos(qint64 idProduto, Money fator1, Money fator2);
  bool RegistarNecessidade(qint64 idProd, Money qtd, int tipo);
  // A statement or query in a savepoint of its own: one that fails leaves
  // what ran before it and the connection usable.
  bool emPonto(const std::function<bool()> &passo, QString &erro);
  bool executa(const QString &sql, const QVariantList &valores, QString &erro);
  bool consulta(QSqlQuery &q, const QString &sql, const QVariantList &valores, QString &erro);

  DbConnection &m_cn;
  QStringList m_trabalho;
  QString m_tabela, m_sTabela;
  QString m_msgErro;
  std::function<int()> m_numSeqMapa;
  QList<qint64> m_caminho; // the products being descended, outermost first
};
