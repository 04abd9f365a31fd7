#pragma once
// Who may read, edit, close and attach: the grants of groups and users on a
// document, a classification or a folder (PlicPermi), listed for the
// archive window's two grids, written back for a document, and decided for
// one user and one document under the document's permission mode
// (0 no restriction, 1 the folder's, 2 the classification's, 3 its own).
// A document manager holds every right.
#include <QList>
#include <QString>
#include <functional>

class DbConnection;
class ClsPlicTabelas;
class Relogio;

class clsPlicPermiUsr {
public:
  enum Referencia { RefDocumento = 0, RefClassificacao = 1, RefPasta = 2 };
  // Deleting takes the edit right and the user's option 36.
  enum Accao { Ler, Editar, Fechar, Anexar, Eliminar };
  // The user at work as the document database knows him: his code (empty:
  // nobody is named and nothing is checked), whether he manages the archive
  // (every right on every document), the key word the stored user codes are
  // enciphered under, and whether he holds document-management option n.
  struct Utilizador {
    QString codigo, chave;
    bool gestor = false;
    std::function<bool(int)> opcao;
  };
  // The session's user, as the start installs him; the contents engine and
  // the archive's store check his rights wherever no other user is named.
  static std::function<Utilizador()> &Sessao();
  static Utilizador UtilizadorSessao() { return Sessao() ? Sessao()() : Utilizador{}; }
  // Whether `quem` may do `accao` on document `idPlic`, decided on `cn` (the
  // document database); false with the reason in `motivo`.
  static bool Pode(DbConnection &cn, const ClsPlicTabelas *t, const Utilizador &quem, qint32 idPlic, Accao accao,
                   QString &motivo);
  // One holder's row of a grid.
  struct Linha {
    qint32 ID = 0;
    QString Codigo;
    int Ler = 0, Editar = 0, Fechar = 0, Anexar = 0;
  };

  void setAdoCn(DbConnection *cn) { m_cn = cn; }
  DbConnection *AdoCn() const { return m_cn; }
  void setTPlic(const ClsPlicTabelas *t) { m_tplic = t; }
  // The key word the users' stored codes are enciphered under.
  void setChaveCodigos(const QString &c) { m_chave = c; }
  // The application user written into ControloUser of the grants.
  void setUtilizador(const QString &c) { m_utilizador = c; }
  void setRelogio(const Relogio *r) { m_relogio = r; }

  QList<Linha> RSG, RSU;
  QString Mensagem;
  bool Editou() const { return m_editouG || m_editouU; }
  // The grids report an edited cell.
  void EditouGrupos() { m_editouG = true; }
  void EditouUtilizadores() { m_editouU = true; }

  bool PodeLer() const { return m_ler; }
  bool PodeEscrever() const { return m_editar; }
  bool PodeAnexar() const { return m_anexar && m_editar; }
  bool PodeFechar() const { return m_fechar && m_editar; }
  void setTodas(bool v) { m_ler = m_editar = m_fechar = m_anexar = v; }

  // Every group and user, sorted by code, with their grants on the object
  // (four zeros for those without). False after telling the user.
  bool LoadPermisoes(int tipo, qint32 id);
  // Replaces the object's grants by the rows (personalised) or deletes them;
  // on the caller's connection and transaction. False with the engine's
  // message in Mensagem.
  bool EscreverPermissoes(int tipo, bool personalizada, qint32 id);
  bool UserCanDo(const QString &codigo, qint32 idPlic, qint32 idPasta, qint32 idClass, int modo);
  // The check where an action runs: the document's mode, folder and
  // classification are read from its row, then the user's right to `accao`.
  // False (with the reason in Mensagem) when the right is not held.
  bool PodeNoDocumento(const QString &codigo, qint32 idPlic, Accao accao);

private:
  bool carrega(int tipo, qint32 id, bool grupos, QList<Linha> &linhas);
  QString nome(int tabela) const;
  DbConnection *m_cn = nullptr;
  const ClsPlicTabelas *m_tplic = nullptr;
  const Relogio *m_relogio = nullptr;
  QString m_chave, m_utilizador;
  bool m_editouG = false, m_editouU = false;
  bool m_ler = false, m_editar = false, m_fechar = false, m_anexar = false;
};
