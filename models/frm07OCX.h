#pragma once
// "CORVALUME - Validação da instalação das componentes": the start check of the
// components the program loads or builds at run time, before the main window
// exists. Creating the window creates one of each (a QR code, a barcode, a
// ZIP archive, the mail library; the start adds the scanning library); one
// that cannot be made fails the creation. Loading it loads the database
// drivers; a failure there shows the error panel and waits for "Fechar". A
// check that passes closes the window on its timer's first tick.
#include <QDialog>
#include <QList>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class frm07OCX : public QDialog {
  Q_OBJECT
public:
  // One component: its role and how it is made; the answer is empty when it
  // was made, else what went wrong.
  struct Componente {
    QString papel;
    std::function<QString()> cria;
  };
  // The components of this program: the QR code, the barcode, the ZIP
  // archives and the mail library.
  static QList<Componente> ComponentesPrograma();
  // A small archive written and read back; empty when it works.
  static QString ZipFunciona();
  // The load step of this program: its database drivers, empty when all load.
  static QString CarregaControladores();

  explicit frm07OCX(QWidget *parent = nullptr, const QList<Componente> &componentes = ComponentesPrograma(),
                    std::function<QString()> carrega = &frm07OCX::CarregaControladores);

  // False when a component could not be made; `Falhas` names them.
  bool Criada() const { return m_falhas.isEmpty(); }
  QString Falhas() const { return m_falhas.join(QStringLiteral(", ")); }

  bool ModoOFF = false;
  bool ok = false;
  QString Mensagem;

  QLabel *lblTitulo = nullptr;
  QLabel *lblErro = nullptr;
  QFrame *frErro = nullptr;
  QPushButton *cmdFechar = nullptr;
  QTimer *Timer1 = nullptr;

  // The start routine's check: creates the window, shows it modally (over the
  // owner when given) and answers its result; a window that cannot be created
  // gives the notice "FALHA AO CARREGAR OCX" and false.
  static bool Verifica(bool ModoOFF, QWidget *dono = nullptr,
                       const QList<Componente> &componentes = ComponentesPrograma(),
                       std::function<QString()> carrega = &frm07OCX::CarregaControladores);

protected:
  void showEvent(QShowEvent *e) override;

private:
  QStringList m_falhas;
  std::function<QString()> m_carrega;
  bool m_carregada = false;
};
