#pragma once
// "Pré-Visualização de Mapas": a page-design listing written to a PDF file
// without a question. The listing entry's file server shows it modally: it
// builds the listing's report shortly after it shows (its title as the
// caption, a progress bar while the design is built), lets its viewer lay the
// pages out, writes them to the file and hides itself. A listing that cannot
// be built turns the caption to "ERRO" and writes nothing.
#include "ar2004ListaCfgMapa.h"

#include <QDialog>
#include <functional>
#include <memory>

class QProgressBar;
class QTimer;
class ReportPreviewWidget;

class frm07WriteNow : public QDialog {
  Q_OBJECT
public:
  // Builds the report of the request: null and the reason when it cannot.
  using Preparador = std::function<std::shared_ptr<ar2004ListaCfgMapa>(PedidoServico &, QString &erro)>;

  frm07WriteNow(PedidoServico &pedido, Preparador prepara, QWidget *parent = nullptr);
  ~frm07WriteNow() override;

  // The file server: the window shown modally over the request's owner;
  // true when the file was written, else the reason in `erro`.
  static bool Escreve(PedidoServico &pedido, const Preparador &prepara, QString &erro);

  // Whether the listing was built and its file written; what went wrong.
  bool Resposta() const { return m_resposta; }
  QString Mensagem() const { return m_mensagem; }

  QProgressBar *barra;
  ReportPreviewWidget *arv;
  QTimer *TimerAuto;

protected:
  void showEvent(QShowEvent *e) override;
  // Active, it makes the program's help file the application's.
  void changeEvent(QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  void constroi();
  void carregado();

  PedidoServico &m_pedido;
  Preparador m_prepara;
  std::shared_ptr<ar2004ListaCfgMapa> m_rpt;
  QString m_mensagem;
  bool m_resposta = false, m_carregada = false;
};
