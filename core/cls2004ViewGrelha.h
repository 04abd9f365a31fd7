#pragma once
// Binds one layout grid and one views box of a window to the saved views of
// table Layout (per window number, usage number and user; the views of the
// system user are shared by every user), applies a layout text to the grid and
// builds the SQL condition of the column filters the layout carries.
//
// The window owns the grid, the box, the connection and the owner object; they
// must outlive the use of the instance.
#include <QByteArray>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class DbConnection;
class LayoutGrid;
class QComboBox;
class QObject;

class cls2004ViewGrelha {
public:
  // What the print page takes from the log-in: the company, the program's name,
  // the user's print margins and the page of the current printer (twips).
  struct ContextoImpressao {
    QString Empresa;
    QString AppNome = QStringLiteral("Corvalume");
    int TopMargin = 0, LeftMargin = 0, RightMargin = 0, BottomMargin = 0;
    // The current printer's sheet and its drawable area (twips); false when
    // there is no printer to ask. The log-in gives it the program's printer.
    std::function<bool(QSize &pagina, QSize &imprimivel)> PaginaImpressora;
  };
  static ContextoImpressao &Impressao();

  // The user code that owns the shared views (setting UtilizadorSistema, "VIRI").
  static QString UtilizadorSistema();
  // The layout text as stored (UTF-16LE bytes) and back.
  static QByteArray TextoParaBytes(const QString &texto);
  static QString BytesParaTexto(const QByteArray &bytes);

  bool Activa() const { return m_Activa; }
  void setActiva(bool v) { m_Activa = v; }
  void setAdoCn(DbConnection *c) { m_AdoCn = c; }
  void setCombo(QComboBox *c);
  bool ConfImp() const { return m_ConfImp; }
  void setConfImp(bool v) { m_ConfImp = v; }
  bool DefValue() const { return m_DefValue; }
  void setDefValue(bool v) { m_DefValue = v; }
  QObject *Dono() const { return m_Dono; }
  void setDono(QObject *o);
  void setGrelha(LayoutGrid *g);
  LayoutGrid *grelha() const;
  qint32 IdForm() const { return m_IdForm; }
  void setIdForm(qint32 v) {
    m_IdForm = v;
    m_LocalUser.clear();
  }
  qint32 IdLayout() const { return m_IdLayout; }
  void setIdLayout(qint32 v) { m_IdLayout = v; }
  QString LocalUser() const { return m_LocalUser; }
  void setLocalUser(const QString &v) { m_LocalUser = v; }
  // Builds the condition of the column filters of the held layout text, stores
  // it and returns it: " ( ... ) " with a "?" for each value, or empty. The
  // values to bind, in order, are SQLFiltroParametros().
  QString SQLFiltro();
  void setSQLFiltro(const QString &v) { m_SQLFiltro = v; }
  QVariantList SQLFiltroParametros() const { return m_Parametros; }
  QString StringLayout() const { return m_StringLayout; }
  void setStringLayout(const QString &v);
  qint16 Uso() const { return m_Uso; }
  void setUso(qint16 v) { m_Uso = v; }

  // Takes the view of that name (the user's or a system view) and locks the
  // views box on it.
  bool ActivarVista(const QString &sCodVista, bool bEspecial);
  // Applies StringLayout to the grid by column key.
  void ConfiguraGrelha();
  // The grid's print page: printer page, user margins, company and issue date.
  void ConfiguraPagina();
  // Lists the views of the window and user into the views box and takes the first.
  bool OpenLayoutForm();
  // Takes the view of that key.
  bool SetLayout(const QVariant &IdLayout);

private:
  QString nomeTabela() const;
  void tomaTexto(const QVariant &txt);

  QString m_StringLayout;
  QString m_SQLFiltro;
  QVariantList m_Parametros;
  qint32 m_IdForm = 0;
  qint32 m_IdLayout = 0;
  QPointer<LayoutGrid> m_grelha;
  QPointer<QComboBox> m_Combo;
  DbConnection *m_AdoCn = nullptr;
  bool m_Activa = false;
  qint16 m_Uso = 0;
  QString m_LocalUser;
  bool m_ConfImp = false;
  bool m_DefValue = false;
  QPointer<QObject> m_Dono;
};
