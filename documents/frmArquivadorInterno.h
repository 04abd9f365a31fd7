#pragma once
// What the archive window's files share: the card's controls, the window's
// state object and the steps one file calls in another.
#include "ClsPlicEditSys.h"
#include "clsPlicAtalhos.h"
#include "clsPlicCfgBase.h"
#include "clsPlicPermiUsr.h"
#include "core/RotinasMensagem.h"
#include "custom/Cls06NovosCampos.h"
#include "forms/Ampulheta.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaLinhas.h"
#include "forms/RecordWindow.h"
#include "frmArquivador.h"

#include <QByteArray>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVector>
#include <functional>
#include <memory>

class QGridLayout;
class QWidget;

namespace frmArquivador::Interno {

inline const QString kTitulo = QStringLiteral("Arquivador de Documentos");
inline const QString kCorvalume = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
inline const QString kGeral = QStringLiteral("Ge&ral");
inline const QString kVersoes = QStringLiteral("Versões/Anexos");
inline const QString kAtalhos = QStringLiteral("Atalhos");
// The detail list's tab, shown without a header, and only when the window's screen defines the list.
inline const QString kDetalhes = QStringLiteral("Detalhes");
inline constexpr int kPastaGeral = 0, kPastaVersoes = 1, kPastaAtalhos = 2, kPastaDetalhes = 3;
// The extra fields' tab, which the window's screen brings (not one of the declared tabs).
inline constexpr int kPastaCampos = -2;

// The controls of the card the window's own code reaches.
struct Campos {
  Controlo<QLineEdit> descricao, nome, bd, tipo;
  Controlo<QComboBox> pasta, separador, classificacao, permissao;
  Controlo<QCheckBox> fechado, alerta, compactar, documento;
  Controlo<QDateEdit> data, dataAlerta;
  Controlo<QLineEdit> mensagem;
};

// The host record's title frame over the list (shown only for a window opened
// on a record): the record's name and the list's period under it.
struct QuadroDono {
  QPointer<QFrame> quadro;
  QPointer<QLabel> nome, lista;
};

// Everything of one window that the frame does not keep: the opening, the
// navigator's choice, the card's contents and the lists of its tabs, the
// work folder and the objects of the document management.
class Estado : public QObject {
public:
  Estado(RecordWindow &w, const Arquivador::Abertura &a, std::shared_ptr<Arquivador::ContextoLoja> loja, Campos k)
      : QObject(&w), w(w), abertura(a), loja(std::move(loja)), k(k) {
    setObjectName(QStringLiteral("EstadoArquivador"));
  }
  ~Estado() override {
    // Every work file the window wrote goes with it.
    edit.RemoveAllFiles();
  }

  RecordWindow &w;
  Arquivador::Abertura abertura;
  std::shared_ptr<Arquivador::ContextoLoja> loja;
  Campos k;
  Arquivador::Escolha escolha;
  ClsPlicEditSys edit;
  clsPlicPermiUsr permi;
  clsPlicAtalhos atalhos;
  clsPlicCfgBase cfg;
  QTemporaryDir pasta;
  QString tituloSel = QStringLiteral("Lista de Documentos");
  std::shared_ptr<QuadroDono> dono;
  // The opener's shortcut is preselected by the first shortcut fill only.
  bool primeiroAtalhos = true;

  // The card's contents.
  Arquivador::ConteudoFicha conteudo;
  bool semConteudo = true;
  // The document's contents as last read from the archive or taken from a
  // model, and whether its work file was opened for editing since.
  QByteArray conteudoDoc;
  bool trabalhoAberto = false;

  // The tabs' lists, read for the card's document.
  QTreeWidget *navegador = nullptr;
  QLabel *rotuloNavegador = nullptr;
  QPushButton *btLista = nullptr, *btTroca = nullptr;
  QRadioButton *opt[2] = {};
  GrelhaLinhas *versoes = nullptr, *anexos = nullptr, *ligacoes = nullptr;
  QPushButton *btFile[15] = {};
  bool versoesLidas = false, anexosAlterados = false, ligacoesLidas = false;
  // The record information: registered, updated, by whom, and the band behind them in the frame (lblInfoReg),
  // in the colours of the registration's label on a new document and the frame's own on a stored one.
  QLabel *verReg[3] = {};
  QLabel *lblInfoReg = nullptr;
  // The permission panel: its button, its tabs and the grids of the groups' and users' rights.
  QPushButton *btUser = nullptr;
  QTabWidget *tabPermi = nullptr;
  GrelhaLinhas *grupos = nullptr, *utilizadores = nullptr;
  // The links tab: the links a new document gets with its first save (a
  // stored one's are written at once), the tree of the document's shortcuts
  // and the key of the node last chosen.
  QVector<Arquivador::Gravacao::Ligacao> novasLigacoes;
  QVector<QVariantMap> ligacoesPendentes;
  QTreeWidget *arvAtalhos = nullptr;
  QString chaveAtalho;

  qint32 idActual() const { return w.IdRegisto().toInt(); }
  // The index of a declared tab of the card: the extra fields' tab, when the window's screen has fields,
  // stands second.
  int indicePasta(int declarada) const {
    const bool extra = w.CamposExtra() && w.CamposExtra()->CamposActivos();
    if (declarada == kPastaCampos)
      return extra ? 1 : -1;
    return declarada + (extra && declarada >= kPastaVersoes ? 1 : 0);
  }
  bool podeEditar = true, podeAnexar = true, podeFechar = true;
  // The user's document-management rights, asked afresh at each use: create
  // (option 34), change the card (the document's edit grant and option 35, or
  // 34 for a new one) and delete (the edit grant and option 36, never a new one).
  bool opcao(int n) const { return abertura.opcaoPlic && abertura.opcaoPlic(n); }
  bool direitoCriar() const { return opcao(34); }
  bool direitoEditar() const { return podeEditar && (opcao(35) || (w.EmInsercao() && opcao(34))); }
  bool direitoEliminar() const { return podeEditar && opcao(36) && !w.EmInsercao(); }
  bool direitoAnexar() const { return podeAnexar || (w.EmInsercao() && opcao(34)); }

  void mensagem(const QString &texto, int tipo = 1, const QString &titulo = QString()) {
    CV2004RotinasBase::Mensagem(texto, titulo.isEmpty() ? kCorvalume : titulo, tipo, 0, &w);
  }
  // A click on the navigator's label fills its tree again.
  std::function<void()> clicaRotulo;
  // The detail list's view, whose Esc this object takes.
  QPointer<QWidget> vistaDetalhes;

protected:
  bool eventFilter(QObject *o, QEvent *ev) override {
    if (o == rotuloNavegador && ev->type() == QEvent::MouseButtonRelease && clicaRotulo)
      clicaRotulo();
    // Esc on the detail list: "&Gravar" when it is on, else "&Fechar".
    if (o == vistaDetalhes && ev->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_Escape) {
      if (QPushButton *b = w.Botao(w.Botao(0) && w.Botao(0)->isEnabled() ? 0 : 4))
        b->setFocus();
      return true;
    }
    return QObject::eventFilter(o, ev);
  }
};

inline Estado *estado(const RecordWindow &w) {
  return w.findChild<Estado *>(QStringLiteral("EstadoArquivador"), Qt::FindDirectChildrenOnly);
}

// The list's condition and title, the navigator of folders and shortcuts (frmArquivadorNavegador.cpp).
// The trees' pictures: 1 folder, 2 separator, 3 application, 4 target table, 5 shortcut, and the pictures a
// selected node shows instead, 6 for a shortcut and 7 for a separator.
QIcon imagem(const QWidget &w, int n, int seleccionada = 0);
void defineCondicao(RecordWindow &w, Estado &e);
void abreNavegador(Estado &e, bool forcar, bool atalhos);
void refrescaDados(Estado &e);
void alteraPeriodo(Estado &e);
bool podeNovaFicha(Estado &e);
void constroiNavegador(Estado &e);

// The card's document, its versions and attachments: loading, viewing, exporting, sending (frmArquivadorConteudos.cpp).
QString caminhoTrabalho(const Estado &e, const QString &prefixo, qint32 id, const QString &tipo);
void carregaVersoesAnexos(Estado &e);
void botoesDocumento(Estado &e);
void marcaAlterado(Estado &e);
void abreDocumento(Estado &e, bool editar, bool imprimir);
void carregaDocumento(Estado &e);
void novaVersao(Estado &e);
void adicionaAnexo(Estado &e);
void removeAnexo(Estado &e);
void notasAnexo(Estado &e);
void abreAnexoVersao(Estado &e, bool editar, bool imprimir);
void exportaDocumento(Estado &e);
void exportaAnexoVersao(Estado &e);
void enviaDocumento(Estado &e);
void enviaAnexoVersao(Estado &e);
void eliminaVersao(Estado &e);

// The links tab: the records the document is linked to (frmArquivadorLigacoes.cpp).
void mostraNoAtalho(Estado &e, QTreeWidgetItem *no);
void preparaAtalhos(Estado &e);
void limpaLigacoes(Estado &e);
void carregaLigacoes(Estado &e);
void acrescentaLigacao(Estado &e);
void removeLigacao(Estado &e);

// The permission panel: the groups' and users' rights on the document (frmArquivadorPermissoes.cpp).
void tomaPermissoes(Estado &e);
void aplicaModoPermissoes(Estado &e, int codigo);
void mostraPermissoes(Estado &e, bool abre);
void constroiPermissoes(Estado &e, QWidget *pagina, QGridLayout *g);

// The card's tabs: their grids, buttons and connections (frmArquivadorPastas.cpp).
QPushButton *botao(QWidget *pai, const QString &nome, const QString &texto);
void constroiPastas(Estado &e);
void vaiPasta(RecordWindow &w, int pasta, int lista);

} // namespace frmArquivador::Interno
