#include "frm07Email.h"

#include "ListasEmail.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"
#include "forms/TeclasBarra.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace frm07Email {

namespace {

const QString kTitulo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

std::function<Estrada()> &fonte() {
  static std::function<Estrada()> f;
  return f;
}

// The window's keys and focus, on the list and on the card.
void teclasDaJanela(RecordWindowConfig &c) {
  // Enter on the list moves the focus on; a double-click opens the list's card.
  c.comp.enterAbreLinha = false;
  // Every other Enter moves on too: on the card's buttons, with Shift or Ctrl held, in the notes and the command.
  c.comp.enterEmTudo = true;
  // The card opens with the focus in the designation.
  c.comp.fichaFocaNome = true;
  // The list face's keys and tools stay on with no list; Delete deletes from anywhere on it.
  c.comp.teclasListaVazia = true;
  c.comp.deleteNaJanela = true;
  c.dicaCodigo = QStringLiteral("Clique para alterar código");
  // A move on the card to a row without a code leaves the card as it was.
  c.comp.moveSemCodigoFica = true;
  c.comp.soTeclaOutraFace = true; // FICHA on the list, LISTAR on the card
  // "Configurar Lista" opens its menu from its arrow only.
  c.comp.menuGrelhaPelaSeta = true;
  // In a code change the list's own code is refused like any other list's.
  c.comp.codigoProprioRecusado = true;
  // Esc in the list after a card left a changed code is the card's undo: nothing while the list shows.
  c.comp.escapeListaComCodigo = true;
  // Each activation makes the program's help file the current one.
  c.comp.ajudaPrograma = true;
  // "Grupos" opens its dialog on an empty list too.
  c.preparaJanela += [](RecordWindow &w) { w.Lista()->gruposSemLinhas = true; };
}

// A year whose list command is narrower gets it widened as the window opens; a failure is told and the
// window opens all the same.
void alargaComando(RecordWindowConfig &c) {
  c.ligada += [](RecordWindow &w) {
    if (ListasEmail::TamanhoCmdMail(*w.Ligacao()) >= 4000)
      return;
    QString erro;
    if (!ListasEmail::AumentaCampoSQL(*w.Ligacao(), erro)) {
      QString m = QStringLiteral("FALHA A AUMENTAR LISTA DE MAIL");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  };
}

} // namespace

void Instala(std::function<Estrada()> f) {
  fonte() = std::move(f);
}

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia j;
  j.tabela = QStringLiteral("ListaMail");
  j.colunaId = QStringLiteral("IdLista");
  j.colunaCodigo = QStringLiteral("CodLista");
  j.colunaNome = QStringLiteral("DescLista");
  j.titulo = QStringLiteral("Configurar Listas de E-mails");
  j.tituloFicha = QStringLiteral("Lista de endereços de e-mail");
  j.tituloLista = QStringLiteral("Listas de endereços de endereços de e-mail");
  j.descricaoCodigo = QStringLiteral("Código da lista (automático)");
  j.descricaoNome = QStringLiteral("Designação da lista");
  j.larguraCodigo = 750;
  j.larguraNome = 2500;
  j.formVistas = 30001;
  j.ligacao = Sessao::atual().LigacaoAno;
  // Designed 9855 x 6375 twips; under this toolkit's fonts the card's SQL command caption needs a wider window.
  j.alturaMinima = 6375;
  j.larguraMinima = 11000;
  // A new card's dates in the system's short date form, and the band under the record's information.
  j.carimbosNovoDataSistema = j.rotuloInfoReg = true;
  j.ecraCamposExtra = -1; // the user screen stored under -1, as in every table window
  RecordWindowConfig c = TabelaReferencia::Configuracao(j);
  c.comp.repoeApostrofe = true;
  // The card has no search box.
  c.comp.pesquisaNaFicha = false;
  c.comp.ferramentasEmMenu = true;
  teclasDaJanela(c);
  alargaComando(c);
  // The list's group: the groups' tools, no card view.
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  // The window's own bar: no moves on it (the keys still move), the grid
  // tools with the filter and the search under "Configurar Lista".
  c.barraPropria =
      TeclasBarra::Escolha({"GRAVAR", "ANULAR", "NOVO", "ELIMINAR", "", "FICHA", "LISTAR", "", "REFRESCAR", "OPGRELHA",
                            "", "PREVIEW", "IMPRIMIR", "", "COMBO", "LAYOUT", "", "HELP", "SAIR"},
                           {{"REFRESCAR", "Refrescar"},
                            {"OPGRELHA", "Configurar Lista"},
                            {"PREVIEW", "Pré-Visualizar Lista"},
                            {"IMPRIMIR", "Imprimir Lista"},
                            {"COMBO", ""}});
  c.menuGrelha = TeclasBarra::MenuConfigurarLista();
  c.menuGrelha.push_back({"FILTRAR", "Filtrar"});
  c.menuGrelha.push_back({"PROCURAR", "Pesquisar"});
  // The code is the list's id: kept in the list, not shown.
  c.codigoLista.visible = false;
  // The list shows the designation and the notes alone: the stamps are kept hidden.
  for (GridColumn &g : c.colunasExtra)
    g.visible = false;
  const QString geral = TabelaReferencia::PastaGeral();
  FichaDeclarada &f = c.ficha;
  // A new list starts active.
  f.caixa(QStringLiteral("ActivaLista"), QStringLiteral("Activa"), em(geral, 0))
      .nome(QStringLiteral("EcrFlag_1"))
      .valorNovo(1);
  f.notas(QStringLiteral("ObsLista"), QStringLiteral(" Notas"), em(geral, 1, 0, 3))
      .nome(QStringLiteral("EcrMsg_0"))
      .enterSegue()
      .naLista(QStringLiteral("Notas"), 2500, QStringLiteral("Observações sobre a lista"));
  Controlo<QPlainTextEdit> sql =
      f.notas(QStringLiteral("SQLLista"), QStringLiteral(" Comando SQL para Lista de Endereços de EMail"),
              em(geral, 2, 0, 3))
          .nome(QStringLiteral("EcrMsg_1"))
          .enterSegue();
  // The code of a saved list is its id, written in the save's own transaction:
  // a list is never left committed under the code typed on its card.
  c.passosGravacao << RecordStoreConfig::Regra([](DbConnection &cn, RegistoDados &r, QString &erro) {
    if (!r.id.isValid() || r.id.isNull()) {
      erro = QStringLiteral("A lista gravada não tem identificador.");
      return false;
    }
    const QString codigo = QString::number(r.id.toLongLong());
    if (!cn.exec(QStringLiteral("UPDATE ListaMail SET CodLista = ? WHERE IdLista = ?"), {codigo, r.id})) {
      erro = cn.lastError();
      r.falhaInesperada = true;
      return false;
    }
    r.codigo = codigo;
    return true;
  });
  // The card shows the code the save gave, so that the saved row is found by it.
  c.aposGravar += [](RecordWindow &w, bool) {
    if (w.IdRegisto().isValid() && w.Codigo()) {
      const QSignalBlocker calado(w.Codigo());
      w.Codigo()->setText(QString::number(w.IdRegisto().toLongLong()));
    }
  };
  // "Verificar SQL" sits on the general tab, under the command it tries.
  c.preparaJanela += [sql](RecordWindow &w) {
    // The command's box (or the frame that holds it) in the tab's grid.
    QWidget *caixa = sql.em(w);
    QGridLayout *grelha = nullptr;
    while (caixa && caixa->parentWidget()) {
      grelha = qobject_cast<QGridLayout *>(caixa->parentWidget()->layout());
      if (grelha && grelha->indexOf(caixa) >= 0)
        break;
      grelha = nullptr;
      caixa = caixa->parentWidget();
    }
    if (!grelha)
      return;
    auto *bt = new QPushButton(QStringLiteral("Verificar SQL"), caixa->parentWidget());
    bt->setObjectName(QStringLiteral("btSQL"));
    bt->setAutoDefault(false);
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    grelha->getItemPosition(grelha->indexOf(caixa), &linha, &coluna, &linhas, &colunas);
    grelha->addWidget(bt, linha + linhas, coluna, 1, colunas, Qt::AlignRight | Qt::AlignTop);
    QObject::connect(bt, &QPushButton::clicked, &w, [sql, &w] {
      const QPlainTextEdit *comando = sql.em(w);
      const Estrada e = fonte() ? fonte()() : Estrada{};
      QString erro;
      if (ListasEmail::Verifica(e.cadeia, e.ctx, comando ? comando->toPlainText() : QString(), erro)) {
        CV2004RotinasBase::Mensagem(QStringLiteral("Comando executado com sucesso."), kTitulo, 1, 0, &w);
      } else {
        QString m = QStringLiteral("COMANDO INVÁLIDO");
        CV2004RotinasBase::MostraErro(m, 0, 0, erro);
      }
    });
  };
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frm07Email
