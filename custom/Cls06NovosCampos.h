#pragma once
// The extra fields of a record window: the fields a user screen adds to a
// table's card, kept in the companion table "u_" + the table, keyed by the
// table's key column. The window configures the object once with its screen
// number; without an active screen of that number the object stays inactive:
// it reads and writes nothing, and a save of the record goes on as if it had
// no extra fields.
//
// The object holds the values of the record on the card by column; the
// window's controls (built from InfoEcra()) hand them over before a save and
// take them after a read. The save runs inside the window's transaction: a
// value of the wrong kind, or a failed write, is told naming the field and
// switches the fields off; the window saves its own row without them.
#include "Cls06EFObjCampo.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class DbConnection;

class Cls06NovosCampos : public QObject {
  Q_OBJECT

public:
  explicit Cls06NovosCampos(QObject *pai = nullptr) : QObject(pai) {}

  void setAdoCn(DbConnection *cn) { m_cn = cn; }
  // The database of the installation the owner keeps its screens in (blank:
  // the connection's own): its table Ecran is read there, the name checked as
  // a database's and reached through the connection (attached or a schema).
  void setBaseDados(const QString &nome) { m_baseDados = nome.trimmed(); }
  DbConnection *AdoCn() const { return m_cn; }
  // Whether the screens' table belongs in the connection's database (a year's, the default): there a
  // database without it is a failed load, told. Off (the documents' database): without it, no screen.
  void setEcranNaBase(bool naBase) { m_ecranNaBase = naBase; }
  // The working date a reset or an empty stored date takes, asked for at each reset and each read.
  void setDataTrabalho(std::function<QDate()> fonte) { m_dataTrabalho = std::move(fonte); }
  void setDataTrabalho(const QDate &d) {
    m_dataTrabalho = [d] { return d; };
  }

  // Looks for the active screen `numero` (Ecran.NumEcran, ActivoEcran 1) and
  // takes its definition over the companion table of `tabela` keyed by
  // `chave`. Answers Activos().
  bool ConfigurarCamposNovos(int numero, const QString &tabela, const QString &chave);
  // The same for a screen addressed by its type and number, as the designer numbers typed screens:
  // NumEcran nTipo × 10000 + nEcran of type nTipo (the product a 16-bit quantity: a type beyond 3 does
  // not fit it and is a failed load, told).
  bool ConfigurarEcrasNovos(int nEcran, qint16 nTipo, const QString &tabela, const QString &chave);
  // The bound columns of the controls built, each as "[$]." and its name, every "[$]" replaced by
  // `sAlias`: the select list of a query that joins the companion table under that alias.
  QString ListaFielsSQL(const QString &sAlias) const;
  // The owner built control i of the definition (with `segunda`, a look-up's second box): it is
  // destroyed with the others by RemoverObjectos, and its bound column enters ListaFielsSQL.
  void RegistaControlo(int i, QObject *controlo, QObject *segunda = nullptr);
  // Destroys the controls built when `Forcar` or when the definition's controls count; either way
  // none counts afterwards (CamposActivos() false, Activos() unchanged).
  void RemoverObjectos(bool Forcar);
  // A screen definition was found (and could be read). A failed read or
  // write switches it off: from then on reads and writes do nothing.
  bool Activos() const { return m_activos; }
  void setActivos(bool activos) { m_activos = activos; }
  // The definition has at least one control.
  bool CamposActivos() const { return m_activos && !m_semCampos && !m_info.campos.isEmpty(); }
  bool Falha() const { return m_falha; }
  // The owner could not build the controls (a look-up that cannot be filled): the definition stays found,
  // but no control counts, so nothing is read or saved.
  void FalhaAoConstruir() {
    m_falha = true;
    m_semCampos = true;
  }
  const Cls06EFObjCampo &InfoEcra() const { return m_info; }
  QString NomeTab() const { return m_info.TabCaption(0); }
  QString TabelaCampos() const { return m_tabela; }
  QString ChaveCampos() const { return m_chave; }

  // Whether a control of the definition holds a value (bound, of a kind with one).
  static bool TemValor(const CampoEcra &c);

  // The value of control i (0-based, in the definition's order): a text for
  // TXT and LIN, a number (Money as double) for NUM, a QDate (null: none)
  // for DATA, 0/1 for FLAG (another whole number read is kept as read), the
  // item's number for LIST, the key for COMBO.
  QVariant Valor(int i) const { return m_valores.value(i); }
  void setValor(int i, const QVariant &v) { m_valores.insert(i, v); }

  // Resets the values for a blank card.
  void IniciarDados();
  // Reads the companion row of record `id` (reset first), then fills the
  // unbound controls from their queries; true when a row was read.
  bool ReadDados(int id);
  // The unbound controls' values from their queries ("![I]" and "![i]" replaced by the id).
  void ReadExtraCampos(int id);
  // Writes the values of record `id` on the object's connection (inside the
  // caller's transaction); true when written or when nothing is active. A
  // value of the wrong kind or a failed write: false with Mensagem() as
  // "FALHA AO GRAVAR CAMPOS EXTRA:" and the reason (naming the field), the
  // fields switched off (Activos() false) and OnFalha raised.
  bool UpdateDados(int id);
  // A row of a look-up control's table: its key and its first and second shown columns.
  struct LinhaCombo {
    QVariant chave;
    QString coluna1, coluna2;
  };
  // The rows of a look-up control's table; false with erro.
  bool LinhasCombo(const CampoEcra &c, QVector<LinhaCombo> &linhas, QString &erro) const;
  QString Mensagem() const { return m_mensagem; }

signals:
  void OnFalha(const QString &texto);

private:
  void falha(const QString &texto);
  bool configura(int numero, std::optional<int> tipo, const QString &tabela, const QString &chave);
  // The value checked and made ready to bind; false with erro naming the field.
  bool paraGravar(int i, QVariant &v, QString &erro) const;

  DbConnection *m_cn = nullptr;
  QString m_baseDados;
  bool m_ecranNaBase = true;
  bool m_activos = false;
  bool m_falha = false;
  bool m_semCampos = false;
  QString m_tabela, m_chave, m_mensagem;
  std::function<QDate()> m_dataTrabalho = [] { return QDate::currentDate(); };
  Cls06EFObjCampo m_info;
  QHash<int, QVariant> m_valores;
  // The controls the owner built, by the definition's control, and the bound columns among them.
  struct Construido {
    int indice;
    QPointer<QObject> controlo, segunda;
  };
  QVector<Construido> m_construidos;
  QString m_ListaFields;
};
