#pragma once
// The background panel of the main window: the version, the working company's
// identity, the user and the year over the chosen background picture, and the
// warning line for a database that must be updated or another problem. It
// also keeps the hidden layout grid that other windows borrow as a scratch
// container for layouts and stored listing definitions.
#include <QString>
#include <QWidget>

class LayoutGrid;
class QLabel;

class frmLogo : public QWidget {
  Q_OBJECT
public:
  static constexpr int NumeroFundos = 17;

  explicit frmLogo(QWidget *parent = nullptr);

  // Lays the background pictures over the panel and shows picture n of the
  // theme (none for a theme outside 1 to 17).
  void Redesenhar();
  int FundoEcra() const { return m_fundo; }
  void setFundoEcra(int tema);

  void setAno(const QString &ano);
  // Puts the text in the warning line and shows it.
  void MarcarErro(const QString &texto = QStringLiteral("TEM DE ACTUALIZAR A BASE DE DADOS"));
  void EscondeErro();

  struct Identidade {
    QString versao, empresa, morada, cpostal, contribuinte, utilizador, ano;
  };
  void Preenche(const Identidade &dados);

  LayoutGrid *GridEX1() const { return m_grid; }
  // The listing definition loaded last into the shared container.
  QString DefinicaoCarregada() const { return m_definicao; }
  void CarregaDefinicao(const QString &layout) { m_definicao = layout; }

  QLabel *fundo(int n) const;

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  QLabel *etiqueta(const QString &nome, int tamanho, bool negrito);

  QLabel *m_fundos[NumeroFundos] = {};
  QLabel *lblTitulo, *lblVersao, *lblAnoSal, *lblEmpresa, *lblMorada, *lblCPostal, *lblContribuinte, *lblUser;
  LayoutGrid *m_grid;
  QString m_definicao;
  int m_fundo = 0;
};
