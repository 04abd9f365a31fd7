#pragma once
// The entry window: the user picks one database entry of the group file
// (GrupoCV.txt) when the installation serves several databases. The chosen
// entry and its position survive from one showing to the next, so after a
// log-off the list opens at the entry used last.
#include <QDialog>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

class Frm2004Entrada : public QDialog {
  Q_OBJECT
public:
  explicit Frm2004Entrada(QWidget *parent = nullptr);

  // Connection string of the chosen entry.
  static QString myOBDC();
  static void setmyOBDC(const QString &v);
  // List position of the chosen entry (0 for the first).
  static qint16 myIndice();
  static void setmyIndice(qint16 v);
  // Forgets the chosen entry and the texts read (tests).
  static void Repor();
  // True when the user left without choosing.
  bool bSaida() const { return m_bSaida; }

  // The entries read, in file order: name and connection string.
  const QList<QPair<QString, QString>> &Entradas() const { return m_entradas; }
  // Reads GrupoCV.txt of the program folder; an unreadable file gives no entries.
  void LerFicheiroGrupo();
  // Fills the window (the first tick of its timer does it once shown).
  void Preencher();
  // The background picture of the theme in use.
  void setImagemFundo(const QPixmap &imagem);

  void Seleccionar();
  void Abandonar();

protected:
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void changeEvent(QEvent *event) override;

private:
  QList<QPair<QString, QString>> m_entradas;
  bool m_bSaida = true;
  QLabel *m_fundo;
  QLabel *m_imagem;
  QLabel *m_rotulo;
  QListWidget *m_lista;
  QPushButton *m_seleccionar;
  QPushButton *m_abandonar;
  QTimer *m_timer;
  QPixmap m_pixmap;
};
