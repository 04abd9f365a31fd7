#pragma once
// The extra fields of a record window: the fields a user screen adds to a
// table's card, kept in the companion table "u_" + the table, keyed by the
// table's key column. The window configures the object once with its screen
// number; without an active screen of that number the object stays inactive:
// it builds no field, reads and writes nothing, and a save of the record goes
// on as if it had no extra fields.
#include <QObject>
#include <QString>

class DbConnection;

// What the screen definition says of the card's tabs.
struct Cls06EFObjCampo {
  bool DetalhesActivos = false; // the screen defines a detail list
  QString TituloDetalhes;       // its title
  QString SQLDetalhes;          // its query, "![I]" or "![i]" for the record id
  QString Caption[2];           // 0: caption of the extra-fields tab, 1: of the detail tab
  QString TabCaption(int i) const { return i == 0 || i == 1 ? Caption[i] : QString(); }
};

class Cls06NovosCampos : public QObject {
  Q_OBJECT

public:
  explicit Cls06NovosCampos(QObject *pai = nullptr) : QObject(pai) {}

  void setAdoCn(DbConnection *cn) { m_cn = cn; }
  DbConnection *AdoCn() const { return m_cn; }

  // Looks for the active screen `numero` (Ecran.NumEcran, ActivoEcran 1) and
  // builds its fields over the companion table of `tabela` keyed by `chave`.
  // Answers Activos().
  bool ConfigurarCamposNovos(int numero, const QString &tabela, const QString &chave);
  // A screen definition was found and built.
  bool Activos() const { return m_activos; }
  // The definition has at least one field.
  bool CamposActivos() const { return m_activos && m_campos > 0; }
  const Cls06EFObjCampo &InfoEcra() const { return m_info; }
  QString TabelaCampos() const { return m_tabela; }
  QString ChaveCampos() const { return m_chave; }

  // Resets the extra fields for a blank card.
  void IniciarDados();
  // Reads the companion row of record `id` into the fields (reset first);
  // true when a row was read.
  bool ReadDados(int id);
  // Writes the fields of record `id` on the object's connection (inside the
  // caller's transaction); true when written or when no field is active. A
  // failure turns the fields off and raises OnFalha.
  bool UpdateDados(int id);
  QString Mensagem() const { return m_mensagem; }

signals:
  void OnFalha(const QString &texto);

private:
  DbConnection *m_cn = nullptr;
  bool m_activos = false;
  int m_campos = 0;
  QString m_tabela, m_chave, m_mensagem;
  Cls06EFObjCampo m_info;
};
