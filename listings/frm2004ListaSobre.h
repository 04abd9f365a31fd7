#pragma once
// The about box of a listing (or of a chart): its number, version and date,
// its title as the caption, its authorship line, author and notes, and for a
// listing its icon as the window icon and its author's logo, fitted into its
// frame and never enlarged.
#include <QDialog>

class DefinitionContainer;
class QLabel;
class cls2004ListaProp;

class frm2004ListaSobre : public QDialog {
  Q_OBJECT
public:
  // What the box shows of a listing's or a chart's property record.
  struct Dados {
    QString titulo, autorCopyright, autorNome, observacoes;
    bool listagem = true; // a chart shows its texts only
    bool temIcon = false, temLogotipo = false;
  };
  explicit frm2004ListaSobre(QWidget *parent = nullptr);

  Dados myLista;
  const DefinitionContainer *myGrid = nullptr; // its styles "ICON" and "LOGO" give the pictures
  QString Info1, Info2, Info3;                 // "Nº 12", the date, "v.1.01.01"

  // The box of a listing as its windows open it from "Sobre ...": "Nº " and
  // the number, "v." and the version, the date; modal over the owner.
  static void Mostra(const cls2004ListaProp &p, const DefinitionContainer *grid, const QString &numero,
                     const QString &versao, const QString &data, QWidget *dono);

  // Fills the box (done when shown).
  void Carrega();
  QLabel *Logotipo() const { return m_logo; }

protected:
  void showEvent(QShowEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  bool event(QEvent *e) override;

private:
  QLabel *m_info[3] = {};
  QLabel *m_copyright = nullptr, *m_autor = nullptr, *m_obs = nullptr, *m_logo = nullptr;
  QLabel *m_moldura = nullptr;
  bool m_carregado = false;
};
