#pragma once
// The document shortcuts of a host window: the toolbar keys DOC (the record
// has no document), DOC+ (it has some, or the list shows) and PDF, and the
// side-bar item TABDOC of the group FICHA. Document management counts as on
// only when the installation's module and the user's flag both are; off, the
// keys stay hidden and TABDOC is removed.
#include <QString>

class DbConnection;

// The host window as the shortcuts see it.
class AnfitriaoAtalhos {
public:
  virtual ~AnfitriaoAtalhos() = default;
  virtual bool TemTecla(const QString &chave) const = 0;
  virtual void MostraTecla(const QString &chave, bool visivel) = 0;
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
  bool GestaoActiva() const { return m_gestao; }
  int Aplicacao() const { return m_aplicacao; }
  int Pasta() const { return m_pasta; }
  QString BaseDocumentos() const { return m_baseDocumentos; }
  QString BaseDestino() const { return m_baseDestino; }

  // The keys of a card without a record.
  void InicializaFichaDados();
  // The keys of the record on the card, by its document-management id.
  void MostraRegistoActual(int id, const QString &baseDados);
  // The host now shows its list.
  void MudaTipoEcra();

  static QString TextoNaoConfigurada() { return QStringLiteral("CONSULTA DE DOCUMENTOS NÃO CONFIGURADA"); }

private:
  void escondeTeclas();

  DbConnection *m_cn = nullptr;
  AnfitriaoAtalhos *m_ecran = nullptr;
  bool m_gestao = false;
  int m_aplicacao = 0, m_pasta = 0;
  QString m_baseDocumentos, m_baseDestino;
};
