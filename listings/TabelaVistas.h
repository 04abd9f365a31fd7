#pragma once
// The rows of the saved grid views (table Layout) that the view manager
// writes: one row per view, kept per window number, usage number and owner
// code. cls2004ViewGrelha reads the same rows; layout texts are stored as it
// stores them. Names go through the dialect and every value is bound.
#include <QString>
#include <QVector>

class DbConnection;

class TabelaVistas {
public:
  struct Vista {
    int IdLayout = 0;
    QString DescLayout;
  };
  struct Registo {
    int IdForm = 0;
    int UsoLayout = 0;
    QString CodUsr;
    QString DescLayout;
    QString TxtLayout;
    int PrivLayout = 0;
  };

  // baseDados: the database that holds the table, empty for the connection's own.
  TabelaVistas(DbConnection &conn, const QString &baseDados = QString());

  // The table name the statements use.
  QString nome() const { return nome_; }
  QString ultimoErro() const { return erro_; }

  // Whether that view is a main view (PrivLayout 1) of that owner.
  bool ePrincipal(int idLayout, const QString &codUsr);
  // A new row; its IdLayout, or 0 on failure.
  int insere(const Registo &r);
  // Overwrites the row of that id; when codUsr is not empty only a row of that
  // owner. False when no row was written.
  bool actualiza(int idLayout, const QString &codUsr, const Registo &r);
  // Deletes the row of that id and owner; the number of rows deleted (-1 on failure).
  int elimina(int idLayout, const QString &codUsr);
  // The views of a window and usage of the owner and of the system owner, in
  // the order they were saved.
  QVector<Vista> lista(int idForm, int uso, const QString &codUsr, const QString &codSistema, bool *ok = nullptr);
  QString texto(int idLayout, bool *ok = nullptr);

private:
  DbConnection &conn_;
  QString nome_;
  QString erro_;
};
