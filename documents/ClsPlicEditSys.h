#pragma once
// The stored contents of the document management: a document's, a version's,
// an attachment's, a line's (in an archive database, each optionally packed
// as a ZIP archive of one entry) and a model's (in the document database,
// always plain). Reads a content whole into memory, writes and reads
// temporary files, packs and unpacks, exports, opens or prints a file
// through the desktop, keeps a document's content as a numbered version, and
// deletes the temporary files it wrote when its owner closes.
//
// Failures give false with the Portuguese reason in Mensagem(); nothing is
// stored half: each save that writes two rows runs in one transaction.
#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

#include "clsPlicPermiUsr.h"

class DbConnection;
class ClsPlicTabelas;
class Relogio;

class ClsPlicEditSys {
public:
  // Content kinds.
  enum Tipo { TipoVersao = 0, TipoAnexo = 1, TipoDocumento = 2, TipoLinha = 3, TipoModelo = 4 };

  ClsPlicEditSys();

  QString Mensagem() const { return m_mensagem; }
  void setMensagem(const QString &m) { m_mensagem = m; }
  QString DirTmp() const { return m_dirTmp; }
  void setDirTmp(const QString &d) { m_dirTmp = d; }
  // Archive database that receives new contents.
  QString BDDocumentos() const { return m_bdDocumentos; }
  void setBDDocumentos(const QString &bd) { m_bdDocumentos = bd; }
  // The archive databases a stored row may name; BDDocumentos is always one.
  void setBasesArquivo(const QStringList &bases) { m_bases = bases; }
  QStringList BasesArquivo() const;
  void setTPlic(const ClsPlicTabelas *t) { m_tplic = t; }
  // Written into ControloUser of the rows this object adds.
  void setUtilizador(const QString &codigo) { m_utilizador = codigo; }
  void setRelogio(const Relogio *r) { m_relogio = r; }
  // How a file is opened or printed ("Open" or "Print"): the answer is above
  // 32 on success, else one of the codes of TextoResposta. The desktop by default.
  using Ambiente = std::function<int(const QString &verbo, const QString &ficheiro)>;
  void setAmbiente(Ambiente a) { m_ambiente = std::move(a); }

  // The entry name of a packed content: the kind's prefix, the id, ".txt".
  static QString Prefixo(int tipo);
  static QString NomeEntrada(int tipo, qint32 id) {
    return Prefixo(tipo) + QString::number(id) + QStringLiteral(".txt");
  }
  static QString TextoResposta(int resposta);

  // The content of row `id` of kind `tipo` in archive database `base`, plain.
  // It is packed when `usaIndicador` and `zipado`, or, without `usaIndicador`,
  // when its stored Zipado is 1.
  bool GetDocumento(DbConnection &cn, int tipo, const QString &base, qint32 id, QByteArray &dados, bool usaIndicador,
                    bool zipado);
  // The archive database of the row (trimmed), empty when there is none.
  QString GetBDArquivo(DbConnection &cn, int tipo, qint32 id);
  bool ReadFicheiro(const QString &ficheiro, QByteArray &dados);
  bool WriteFicheiro(const QString &ficheiro, const QByteArray &dados, bool soLeitura);
  // The bytes of a file, packed as the content of row `id` when `comprimir`.
  bool ReadFicheiroZip(bool comprimir, qint32 id, int tipo, const QString &ficheiro, QByteArray &dados);
  // Packs `dados` as the content of row `id`; false (bytes untouched) when
  // `comprimir` is false or the packing failed.
  bool GeraFicheiroZip(bool comprimir, qint32 id, int tipo, QByteArray &dados);
  bool ExportDocumento(DbConnection &cn, int tipo, qint32 id, const QString &ficheiro, const QString &base);
  bool EditarDocumento(bool criaFicheiro, bool soLeitura, const QString &ficheiro, const QByteArray &dados,
                       bool imprimir, bool apagaDepois, bool abrir);
  // Keeps the document's current content as its newest version (numbered one
  // above the highest it has), in BDDocumentos.
  bool Versionar(DbConnection &cn, qint32 idPlic, const QString &base, bool zipado, const QString &extensao,
                 const QString &notas);
  // Stores `dados` (plain) as the content of row `id` of kind `tipo` in
  // archive `base`, packed when `zipado`; on a connection already in a
  // transaction the caller's decides, else one of its own. A stored content is
  // replaced in place: only Versionar keeps a copy.
  bool GravaConteudo(DbConnection &cn, int tipo, const QString &base, qint32 id, const QByteArray &dados, bool zipado);
  // A document's new content from a file, stored over its current one and the
  // document's row marked, in one transaction.
  bool SubstituirDocumento(DbConnection &cn, qint32 idPlic, const QString &ficheiro, bool zipado);

  // Writes the document's content to "PDF" + id + ".PDF" in the temporary
  // folder and shows it in the document viewer, modal, at the position the
  // viewer had when it was last closed.
  bool MostraAnexoPDF(DbConnection &cn, qint32 idPlic, const QString &base, const QString &titulo);
  // The viewer MostraAnexoPDF shows (the window library installs it): the
  // file, the caption, and the position, read and written back.
  using Mostrador = std::function<void(const QString &ficheiro, const QString &titulo, QRectF &posicao)>;
  static Mostrador &Visualizador();

  void AddToDelete(const QString &ficheiro);
  void RemoveAllFiles();
  QStringList ListaApagar() const { return m_apagar; }

  // Writes the contents of row `id` of the archive table `tabela` (already
  // qualified): replaced when the row is there, added when it is not.
  bool escreveConteudo(DbConnection &cn, int tipo, const QString &tabela, qint32 id, const QByteArray &dados,
                       bool zipado, qint32 idPlic);

private:
  QString tabelaArquivo(DbConnection &cn, const QString &base, int tipo);
  QString tabelaPlic(DbConnection &cn, int tipo);
  const Relogio &relogio() const;

  QString m_mensagem, m_dirTmp, m_bdDocumentos, m_utilizador;
  QStringList m_bases, m_apagar;
  const ClsPlicTabelas *m_tplic = nullptr;
  const Relogio *m_relogio = nullptr;
  Ambiente m_ambiente;
  QRectF m_posicaoVisualizador;
};
