#pragma once
// The document shortcuts of a host window: the toolbar keys DOC (the record
// has no document), DOC+ (it has some, or the list shows) and PDF, and the
// side-bar item TABDOC of the group FICHA. Document management counts as on
// only when the installation's module and the user's flag both are; off, the
// keys stay hidden and TABDOC is removed.
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class DbConnection;
class ClsPlicTabelas;
namespace Arquivador {
struct Abertura;
}

// The host window as the shortcuts see it.
class AnfitriaoAtalhos {
public:
  virtual ~AnfitriaoAtalhos() = default;
  virtual bool TemTecla(const QString &chave) const = 0;
  virtual void MostraTecla(const QString &chave, bool visivel) = 0;
  virtual void ActivaTecla(const QString &chave, bool activa) = 0;
  virtual void RemoveItem(const QString &grupo, const QString &chave) = 0;
  virtual void IconeItem(const QString &grupo, const QString &chave, const QString &icone) = 0;
};

class clsPlicAtalhos {
public:
  void setAdoCn(DbConnection *cn) { m_cn = cn; }
  DbConnection *AdoCn() const { return m_cn; }
  void setEcran(AnfitriaoAtalhos *ecran) { m_ecran = ecran; }
  AnfitriaoAtalhos *Ecran() const { return m_ecran; }

  // The host's first set-up: hides DOC, DOC+ and PDF; with document
  // management off removes TABDOC. Without a host it says that the document
  // consultation is not configured and answers false.
  bool ConfigInicial(bool moduloActivo, bool utilizadorActivo, int aplicacao, int pasta, const QString &baseDocumentos,
                     const QString &baseDestino);
  // The set-up of a host that files documents of its own: the module alone
  // decides; DOC hidden and disabled, DOC+ and PDF hidden.
  bool ConfigInicialDoc(bool moduloActivo, int aplicacao, int pasta, const QString &baseDocumentos,
                        const QString &baseDestino, const QString &baseArquivo);
  // The set-up of a list: DOC+ and PDF shown as asked while the module is on
  // (hidden otherwise); DOC left as it is.
  bool ConfigInicialLista(bool moduloActivo, int aplicacao, int pasta, const QString &baseDocumentos,
                          const QString &baseDestino, bool teclaDocumentos, bool teclaPdf);
  // The values alone; no key is touched.
  bool ConfigInicialListaUSER(bool moduloActivo, int aplicacao, int pasta, const QString &baseDocumentos,
                              const QString &baseDestino);
  // DOC enabled as asked while document management is on, disabled when it
  // is off; DOC+ and PDF hidden.
  void setEstadoBarra(bool activa);
  // DOC enabled as asked, whatever document management says.
  void setEstadoBarraCC(bool activa);
  bool GestaoActiva() const { return m_gestao; }
  int Aplicacao() const { return m_aplicacao; }
  int Pasta() const { return m_pasta; }
  QString BaseDocumentos() const { return m_baseDocumentos; }
  QString BaseDestino() const { return m_baseDestino; }

  // The keys of a card without a record.
  void InicializaFichaDados();
  // The keys of the record on the card, by its document-management id: DOC+
  // when it has documents (the catalogue started, Iniciar), else DOC.
  void MostraRegistoActual(int id, const QString &baseDados);
  // The keys of the record, as MostraRegistoActual, the side-bar item left alone.
  void MostraDocActual(int id, const QString &baseDados);
  // The host now shows its list.
  void MudaTipoEcra();
  // The archive's opening on the host's records, for the caller to give the
  // user at work and open (Arquivador::AbreArquivador). With `ficha`: the
  // documents of record `donoId` (captioned `dono`); without: those of any
  // record of the host's target, `dono` proposed as a new document's
  // description. A new document is started at once only when `abreNovo` and
  // the record has none yet.
  Arquivador::Abertura AnexarPlic(bool usoLocal, bool ficha, const QString &dono, qint32 donoId, qint32 atalho1,
                                  qint32 atalho2, qint32 outro, qint32 pasta, qint32 separador,
                                  const QString &descricao, bool abreNovo, bool livreDatas, const QString &baseDados);

  static QString TextoNaoConfigurada() { return QStringLiteral("CONSULTA DE DOCUMENTOS NÃO CONFIGURADA"); }

  // The archive database of the documents a host files (empty: the document database's own).
  void setBDArquivo(const QString &bd) { m_bdArquivo = bd; }
  QString BDArquivo() const { return m_bdArquivo; }
  // Pages scanned into a PDF (the scanning dialog, installed by the window
  // library: the engines open no window), the temporary folder given; false
  // when the user left without a file.
  using Digitalizador = std::function<bool(const QString &pastaTmp, QString &pdf)>;
  static Digitalizador &Digitaliza();
  // Scans pages into a PDF and files it linked to record `id` (shortcut 1) and
  // `outro` (shortcut 2). False, without scanning, when the record already has
  // a PDF document through a shortcut of this host; otherwise true, a failed
  // filing told (and nothing of it kept).
  bool ScannerPDFDocumento(qint32 atalho1, qint32 atalho2, qint32 pasta, qint32 separador, const QString &pastaTmp,
                           qint32 id, qint32 outro, const QString &descricao);

  // The catalogue of the applications and tables whose records documents
  // link to: this program's (3: companies and employees) and the document
  // management's own (0: processes and entities).
  void Iniciar(const ClsPlicTabelas *tabelas);
  int NumeroApps() const { return m_numApps; }
  int NumeroTabs(int app) const { return app >= 0 && app < 11 ? m_numTabs[app] : -1; }
  QString DesignacaoApp(int app) const { return app >= 0 && app < 11 ? m_apps[app].nome : QString(); }
  QString AbreviaturaApp(int app) const { return app >= 0 && app < 11 ? m_apps[app].codigo : QString(); }
  QString DescritivoTab(int app, int tab) const;
  // The list a view shows, emptied and filled: the application names from
  // index 0 to NumeroApps, or the captions of an application's targets, each
  // at its index.
  void CarregaListaApps(QStringList &lista) const;
  void CarregaListaTabelas(QStringList &lista, int app) const;
  // Whether the target table can be read in that database.
  bool ValidarSeleccao(const QString &base, int app, int tab);
  // The records of the target linked to document `idPlic` through the
  // shortcut: IdLiga, IdRef, Codigo and the description, one list a row.
  // False with the reason in Mensagem().
  bool MostraItens(const QString &base, int app, int tab, qint32 atalho, qint32 idPlic, QList<QVariantList> &linhas);
  // The records that may be linked (IdRef, Codigo, description), filtered by
  // code and description ("*" and "?" as wildcards).
  bool MostraElementos(const QString &base, int app, int tab, const QString &codigo, const QString &descricao,
                       QList<QVariantList> &linhas);
  bool RemoverLigacao(qint32 idLiga);
  // Whether the record has a document linked through a shortcut of that
  // application, target and database (a link whose record is gone does not count).
  bool ComDocs(int app, int tab, const QString &baseAtalho, qint32 id, const QString &baseAlvo);
  QString Mensagem() const { return m_mensagem; }
  // The column titles of the last list read, as the query names them.
  QStringList Titulos() const { return m_titulos; }

private:
  struct App {
    QString codigo, nome;
  };
  struct Alvo {
    QString legenda, tabela, chave, ligados, candidatos;
  };
  void RegistaTabela(int app, int tab, const QString &legenda, const QString &tabela, const QString &chave,
                     const QString &ligados, const QString &candidatos);
  // Every "![BD]table" of a template as the database's table, checked and quoted.
  bool prefixa(QString &sql, const QString &base);
  const Alvo *alvo(int app, int tab) const;
  App m_apps[11];
  Alvo m_alvos[11][21];
  int m_numApps = 0;
  int m_numTabs[11] = {};
  const ClsPlicTabelas *m_tabelas = nullptr;
  QString qualifica(const QString &base, const QString &tabela, QString &erro) const;
  QString m_mensagem;
  QStringList m_titulos;

private:
  void escondeTeclas();
  void escondePdf();
  void guarda(bool gestao, int aplicacao, int pasta, const QString &baseDocumentos, const QString &baseDestino);
  bool semJanela();
  void mostraRegisto(int id, const QString &baseDados, bool icone, const char *falha);

  DbConnection *m_cn = nullptr;
  AnfitriaoAtalhos *m_ecran = nullptr;
  bool m_gestao = false;
  int m_aplicacao = 0, m_pasta = 0;
  QString m_baseDocumentos, m_baseDestino, m_bdArquivo;
};
