#pragma once
// "Pré-Visualização de Mapas": the window in which a page-design listing is
// prepared and previewed. It is the one report preview window
// (frm2004ArPreview) with the listing's parameter screen in front of its
// pages: the parameter panel, the issue date, the connection time-out, the
// printer and the commands Visualizar, Imprimir, Email and Fechar. A run
// collects the values, prepares the report and hands it to the pages; a
// listing that carries the mail tags mails its report as a PDF.
#include "FiltroParametros.h"
#include "ar2004ListaCfgMapa.h"
#include "frm2004ListaPreview.h"

#include <QFrame>
#include <functional>
#include <memory>

class PastaEnvio;
class CaixaData;
class DefinitionContainer;
class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolBar;
class QVBoxLayout;
class frm2004ArPreview;
class frm2004ListaFiltro;

class frm2004ListaModPrev : public QFrame {
  Q_OBJECT
public:
  static constexpr const char *Titulo = "Pré-Visualização de Mapas";
  static constexpr const char *TituloTeste = "Pré-Visualização de Mapas v2";
  // The designer's test of the listing it is editing: the design as it
  // stands, no printer choice, no mail, no run at once, the defaults as written.
  enum class Modo { Listagem, Teste };

  // Opens the window for a request of the listing entry (its definition,
  // parameters, connection, printer, run at once, e-mail) and shows it.
  static frm2004ArPreview *Abre(PedidoServico &pedido, const frm2004ListaPreview::Contextos &contextos,
                                Modo modo = Modo::Listagem);

  // The main window's count of open windows, +1 when an entry's preview opens
  // and -1 when it closes; set by the program (nothing is counted without it).
  static std::function<void(int)> &ContaJanelas();

  frm2004ListaModPrev(frm2004ArPreview *janela, PedidoServico pedido, frm2004ListaPreview::Contextos contextos,
                      Modo modo = Modo::Listagem);
  Modo modo() const { return m_modo; }
  ~frm2004ListaModPrev() override;

  // The commands of the parameter screen: 0 Visualizar, 1 Imprimir, 2 Fechar, 3 Email.
  void botaoClick(int indice);
  // The parameter toolbar by key ("PREVIEW", "IMPRIMIR", "EMAIL", "HELP", "SAIR").
  void tbarClick(const QString &key);
  // The report's pages as a PDF file; false with a Portuguese message.
  bool ExportPDF(const QString &caminho, QString &erro) const;
  // "Enviar email": the report as PDF and the panel's texts to the company's
  // mail server, after the user confirms. True when the server took it.
  bool EnviaEmail();
  // "Editar email": the same PDF and texts composed in the user's own mail
  // client, where he sends or gives it up. False when the client could not
  // be reached (told, unless the user gave it up there).
  bool EditaEmail();

  frm2004ArPreview *janela() const { return m_janela; }
  frm2004ListaFiltro *painel() const { return m_painel; }
  QToolBar *TBar() const { return m_tbar; }
  QPushButton *botao(int indice) const { return m_botoes[indice]; }
  QLabel *lblMsg() const;
  QLabel *lblTitulo() const { return m_lblTitulo; }
  CaixaData *DtEmi() const { return m_dtEmi; }
  QComboBox *ListaPrinters() const { return m_impressoras; }
  // The mail panel over the pages and its shadow.
  QFrame *frEmail() const { return m_frEmail; }
  QFrame *FrSombra() const { return m_frSombra; }
  // The run's counters: rows read and pages made, shown while it runs.
  QFrame *frCnt() const { return m_frCnt; }
  QLabel *Conta() const { return m_conta; }
  QLabel *nPage() const { return m_nPage; }
  QLineEdit *txtrMail(int i) const { return m_txtrMail[i]; }
  QTextEdit *MsgEmail() const { return m_msgEmail; }
  bool ModoEmail() const { return m_textos.modoEmail; }
  // The texts of the last run, their label references filled.
  const TextosListagem &textosRun() const { return m_textosRun; }
  // The listing's picture fitted into its box (twips): kept at its size when
  // it fits, else scaled by the smaller factor into the box less 60; placed
  // 30 in from the box's corner plus half of the room left.
  // `isolada`: the stand-alone preview's factor, 1 - (picture - box + 60) /
  // (box - 60) on each side larger than the box; where that reaches zero the
  // picture fits the box less 60 twips, as in the listing's own preview.
  static QRect AjustaImagem(const QSize &imagem, const QRect &caixa, bool isolada = false);
  QLabel *ImgLis() const { return m_imgLis; }
  // "Sobre ..." and the report toolbar's ABOUT: the listing's about box.
  void MostraSobre();

  // Where the mail files of a send are written (tests give their own); the
  // folder of each send is removed after it.
  static QString &pastaEnvios();

  // The test window's exports: the save dialog's title and filter of a kind
  // (empty for an unknown kind), the file an HTML export writes for the
  // chosen name, and the export itself (true when a file was written).
  struct DialogoExportacao {
    QString titulo, filtro;
  };
  static DialogoExportacao DialogoTeste(const QString &tipo);
  static QString FicheiroHtml(const QString &escolhido);
  bool ExportaTeste(const QString &tipo);
  // The save dialog (tests give their own): owner, title, filter -> path or "".
  using EscolheFicheiro = std::function<QString(QWidget *, const QString &, const QString &)>;
  static EscolheFicheiro &escolheFicheiro();

  // The mail subject, notes and personal flag a run's first row gave.
  QString MailAssunto() const { return m_mailAssunto; }
  QString MailNotas() const { return m_mailNotas; }
  bool MailPersonaliza() const { return m_mailPersonaliza; }

signals:
  // The running report's events, passed on as it raises them.
  void relatorioInicio();
  void relatorioFim();
  void linhaLida();
  void paginaFeita();
  void barraAbre(int maximo);
  void barraAvanca(int valor);
  void barraFecha();

private:
  QWidget *m_pistas = nullptr; // the key hints of the report page's status bar
  QProgressBar *m_barra = nullptr;
  QFrame *m_frCnt = nullptr;
  QLabel *m_conta = nullptr, *m_nPage = nullptr;
  // The window's parts, built in this order by the constructor.
  void abreLigacao();
  void criaBarra(QVBoxLayout *raiz);
  void criaCabecalho(QVBoxLayout *mapa);
  void criaOpcoes(QVBoxLayout *mapa);
  void criaComandos(QVBoxLayout *mapa);
  void criaContagem(QVBoxLayout *mapa);
  void criaPainelEmail();
  void ligaJanela();
  void criaPistas();
  void ajustaBarraRelatorio();
  void carrega();
  bool corre(bool email);
  bool prepara(std::shared_ptr<ar2004ListaCfgMapa> &rpt);
  void imprimeDirecto();
  // The printer the listing prints on: the one chosen, or the default one.
  QString impressoraEscolhida() const;
  // The run at once, once the window is painted.
  void executaAutomatico();
  void mostraRegresso();
  void aoCarregar();
  bool trataTecla(const QString &key);
  void alternaEmail();
  // Back from the pages to the parameters (F12, FILTRAR).
  void voltaAosParametros();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  frm2004ArPreview *m_janela;
  Modo m_modo;
  PedidoServico m_pedido;
  // The caller's parameters, kept: the window outlives the call that opened it.
  Cls2004ListaParSql m_parametros;
  // The window's own connection (the picker's): a caller's connection may
  // close when the call that opened the window returns.
  std::shared_ptr<DbConnection> m_ligacao;
  frm2004ListaPreview::Contextos m_ctx;
  cls2004ListaProp m_prop;
  bool m_valida = false;
  bool m_semRegresso = false; // run at once: the pages have no way back to the parameters
  QString m_sql;              // the listing's SQL (configuration tokens replaced)
  TextosListagem m_textos;    // the mail and file texts as the definition writes them
  TextosListagem m_textosRun;
  bool m_emailAposVer = false;
  std::shared_ptr<ar2004ListaCfgMapa> m_relatorio;
  QString m_mailAssunto, m_mailNotas;
  bool m_mailPersonaliza = false;
  // The first row's mail settings into this window and its pages.
  void aplicaEmail(const ar2004ListaCfgMapa &rpt);

  QToolBar *m_tbar;
  QLabel *m_lblTitulo;
  QLabel *m_lisNum, *m_lisData, *m_lisVer;
  QFrame *m_lblFundoImg;
  QPushButton *m_btAbout;
  std::shared_ptr<DefinitionContainer> m_definicao; // the listing's definition (the about box's pictures)
  QLabel *m_imgLis;
  void mostraImagens(const DefinitionContainer &definicao);
  frm2004ListaFiltro *m_painel;
  CaixaData *m_dtEmi;
  QSpinBox *m_tmpCn;
  QComboBox *m_impressoras;
  QPushButton *m_botoes[4];
  QFrame *m_frMapa;
  QFrame *m_frEmail, *m_frSombra;
  QList<QObject *> m_semDica; // toolbar buttons that show no tip
  void mostraEmail(bool visivel);
  void colocaEmail();
  // The files handed to the mail client stay while the window is open: the
  // client reads its attachment after it has the message.
  std::unique_ptr<PastaEnvio> m_pastaCliente;
  // The PDF and the message text of a send, named after the attachment, in
  // that folder; false with the reason.
  bool ficheirosEmail(const PastaEnvio &pasta, QString &pdf, QString &txt, QString &erro) const;
  QLineEdit *m_txtrMail[4];
  QTextEdit *m_msgEmail;
};
