#pragma once
// Files one file from disk as a new document: its row in the document
// database, its bytes (plain) in the archive database, and its links to a
// record through one or two shortcuts. The new document's id is the one the
// insert gave.
#include <QString>

class DbConnection;
class Relogio;

class clsPlicGere {
public:
  void setAdoCn(DbConnection *cn) { m_cn = cn; }
  DbConnection *AdoCn() const { return m_cn; }
  QString Mensagem() const { return m_mensagem; }
  void setMensagem(const QString &m) { m_mensagem = m; }
  // Written into ControloUser of the new document.
  void setUtilizador(const QString &codigo) { m_utilizador = codigo; }
  void setRelogio(const Relogio *r) { m_relogio = r; }

  void Inicializa(const QString &bdDoc, const QString &bdArq, qint32 atalho1, qint32 atalho2, qint32 pasta,
                  qint32 separador, const QString &pastaTemp);
  // Files `ficheiro` as a document of type `tipo` described by `descricao`,
  // linked to `referencia` (shortcut 1) and, when both are above 0, to
  // `outro` (shortcut 2). With `usaTransacao` it all runs in a transaction of
  // its own and nothing is left on failure.
  bool Inserir(qint32 referencia, qint32 outro, const QString &descricao, const QString &ficheiro, const QString &tipo,
               bool usaTransacao);
  bool GravarDocumento();
  bool GravarLigacoes();
  qint32 IdDocumento() const { return m_idPlic; }

private:
  QString qualifica(const QString &base, const QString &tabela, QString &erro) const;
  DbConnection *m_cn = nullptr;
  QString m_mensagem, m_utilizador;
  const Relogio *m_relogio = nullptr;
  QString m_bdDoc, m_bdArq, m_pastaTemp;
  qint32 m_atalho1 = 0, m_atalho2 = 0, m_pasta = 0, m_separador = 0;
  qint32 m_referencia = 0, m_outro = 0, m_idPlic = 0;
  QString m_descricao, m_ficheiro, m_tipo;
};
