#include "frmFormacao.h"

#include "Formacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTextos.h"
#include "forms/TabelaReferencia.h"
#include "frmOpcoesFicha.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Cls2004Ano.h"
#include "shell/ContextoSessao.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace frmFormacao {

namespace {

QString titulo() {
  return QString::fromUtf8(Titulo);
}

Formacao::Contexto contexto() {
  const ContextoRegisto r = ContextoSessao::Registo();
  Formacao::Contexto c;
  c.utilizador = r.utilizador;
  c.autorizado = r.factos.Autoriza(Formacao::DireitoManutencao);
  c.relogio = r.relogio;
  return c;
}

// The user may write the training actions; else the stop notice with the window's caption.
bool autorizado(QWidget *w) {
  if (contexto().autorizado)
    return true;
  CV2004RotinasBase::Mensagem(Formacao::TextoSemDireito(), titulo(), 4, 0, w);
  return false;
}

// The participants' frame under the list of participants: the employee to add
// or remove and its two keys.
struct Participantes {
  QPointer<QWidget> quadro;
  QPointer<QComboBox> pessoa;
  QPointer<QPushButton> adiciona, elimina;
};

int idPessoaEscolhida(const Participantes &p) {
  return p.pessoa && p.pessoa->currentIndex() >= 0 ? p.pessoa->currentData().toInt() : 0;
}

void enchePessoas(RecordWindow &w, QComboBox &c) {
  const QSignalBlocker b(&c);
  c.clear();
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return;
  QSqlQuery q(cn->handle());
  if (!cn->query(q, QStringLiteral("SELECT IdPessoa, NumPessoa, NomePessoa FROM Funcionario ORDER BY NomePessoa")))
    return;
  while (q.next())
    c.addItem(TextoCombo(q.value(1).toString(), q.value(2).toString(), true), q.value(0));
  c.setCurrentIndex(-1);
}

void activaParticipantes(RecordWindow &w, const Participantes &p) {
  const bool activo = w.IdRegisto().toInt() > 0;
  for (QWidget *x :
       {static_cast<QWidget *>(p.pessoa), static_cast<QWidget *>(p.adiciona), static_cast<QWidget *>(p.elimina)})
    if (x)
      x->setEnabled(activo);
  if (GrelhaDetalhe *d = w.Detalhe(0))
    d->Grelha()->setEnabled(activo);
}

// "Adicionar" (true) and "Eliminar" (false): the employee chosen, the test,
// the question, the write, and the list read again; after each message the
// focus goes back to the employee.
void mudaParticipante(RecordWindow &w, const Participantes &p, bool adiciona) {
  if (!autorizado(&w) || !w.Ligacao())
    return;
  const QString legenda = w.windowTitle();
  const int pessoa = idPessoaEscolhida(p);
  const int accao = w.IdRegisto().toInt();
  const auto nota = [&](const QString &texto) {
    CV2004RotinasBase::Mensagem(texto, legenda, 1, 0, &w);
    if (p.pessoa)
      p.pessoa->setFocus();
  };
  if (pessoa <= 0) {
    nota(adiciona ? QStringLiteral("TEM DE SELECIONAR UM FUNCIONARIO")
                  : QStringLiteral("TEM DE SELECIONAR UM FUNCIONÁRIO"));
    return;
  }
  const bool participa = Formacao::EParticipante(*w.Ligacao(), accao, pessoa);
  if (adiciona == participa) {
    nota(adiciona ? Formacao::TextoJaParticipante() : Formacao::TextoNaoParticipante());
    return;
  }
  const QString pergunta = adiciona ? QStringLiteral("CONFIRMA INCLUSÃO DO FUNCIONARIO NA LISTA DE PARTICIPANTES")
                                    : QStringLiteral("CONFIRMA A EXCLUSÃO DO FUNCIONARIO DA LISTA DE PARTICIPANTES");
  if (!CV2004RotinasBase::Mensagem(pergunta, legenda, 5, 0, &w)) {
    if (p.pessoa)
      p.pessoa->setFocus();
    return;
  }
  QString msg;
  const Formacao::Resultado r = adiciona ? Formacao::AdicionaParticipante(*w.Ligacao(), contexto(), accao, pessoa, msg)
                                         : Formacao::RemoveParticipante(*w.Ligacao(), contexto(), accao, pessoa, msg);
  if (r == Formacao::Resultado::Falhou) {
    QString m = Formacao::TextoFalhaParticipante();
    CV2004RotinasBase::MostraErro(m, 0, 0, msg);
  } else if (r == Formacao::Resultado::Recusado) {
    nota(msg);
  }
  w.CarregaDetalhe(0, false);
}

void constroiParticipantes(RecordWindow &w, Participantes &p) {
  GrelhaDetalhe *d = w.Detalhe(0);
  if (!d)
    return;
  QWidget *quadro = d->Grelha()->parentWidget();
  auto *v = qobject_cast<QVBoxLayout *>(quadro->layout());
  auto *linha = new QHBoxLayout;
  p.quadro = quadro;
  p.pessoa = new QComboBox(quadro);
  p.pessoa->setObjectName(QStringLiteral("CVDtPesssoa"));
  p.pessoa->setMinimumContentsLength(30);
  p.adiciona = new QPushButton(QStringLiteral("Adicionar"), quadro);
  p.adiciona->setObjectName(QStringLiteral("btAdd"));
  p.elimina = new QPushButton(QStringLiteral("Eliminar"), quadro);
  p.elimina->setObjectName(QStringLiteral("btDel"));
  linha->addWidget(new QLabel(QStringLiteral("  Gerir os participantes"), quadro));
  linha->addWidget(p.pessoa, 1);
  linha->addWidget(p.adiciona);
  linha->addWidget(p.elimina);
  v->insertLayout(0, linha);
  enchePessoas(w, *p.pessoa);
  QPointer<RecordWindow> janela(&w);
  QObject::connect(p.adiciona, &QPushButton::clicked, &w, [janela, p] {
    if (janela)
      mudaParticipante(*janela, p, true);
  });
  QObject::connect(p.elimina, &QPushButton::clicked, &w, [janela, p] {
    if (janela)
      mudaParticipante(*janela, p, false);
  });
  // A participant chosen in the list is the employee the keys act on.
  QObject::connect(d->Grelha(), &LayoutGrid::currentRowChanged, &w, [g = d->Grelha(), p](int r) {
    if (!p.pessoa)
      return;
    const int id = r < 0 ? 0 : g->value(r, QStringLiteral("IdPessoa")).toInt();
    p.pessoa->setCurrentIndex(p.pessoa->findData(id));
  });
}

DetalheFicha participantes() {
  DetalheFicha d;
  d.nome = QStringLiteral("GridEX1");
  d.pasta = TabelaReferencia::PastaGeral();
  d.quadro = QStringLiteral("FrParticipantes");
  d.legenda = QStringLiteral(" LISTA DE PARTICIPANTES");
  d.nomeVistas = QStringLiteral("cbViewsPART");
  d.sql = QStringLiteral("SELECT F.IdPessoa, F.NumPessoa, F.NomePessoa, FP.IdAccao FROM FormacaoPessoa AS FP "
                         "INNER JOIN Funcionario AS F ON FP.IdPessoa = F.IdPessoa");
  d.condicao = QStringLiteral("FP.IdAccao = ?");
  d.colunas = {colunaGrelha(QStringLiteral("IdPessoa")),
               colunaGrelha(QStringLiteral("NumPessoa"), QStringLiteral("Nº"), 700, QStringLiteral("Nº"),
                            QStringLiteral("Nº: ")),
               colunaGrelha(QStringLiteral("NomePessoa"), QStringLiteral("Funcionário"), 6300,
                            QStringLiteral("Funcionário"), QStringLiteral("Funcionário: ")),
               colunaGrelha(QStringLiteral("IdAccao"))};
  d.ordem = QStringLiteral("NomePessoa");
  // The number a tenth of the grid's width, the name the other nine tenths (in twips, rounded).
  d.lido = [](RecordWindow &, GrelhaDetalhe &g) {
    LayoutGrid *grelha = g.Grelha();
    const int largura = grelha->width() * 15;
    grelha->setColumnWidth(QStringLiteral("NumPessoa"), qRound(largura / 10.0));
    grelha->setColumnWidth(QStringLiteral("NomePessoa"), qRound(largura * 9 / 10.0));
  };
  // Adding and removing write at once: the list stays usable while the card is edited.
  d.soEmConsulta = false;
  d.imprimivel = false;
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR LISTA DE PARTICIPANTES");
  return d;
}

GridColumn &posicao(GridColumn &g, int p) {
  g.position = p;
  return g;
}

GridColumn &numero(GridColumn &g, const QString &formato) {
  g.valueType = GridValueType::Number;
  g.format = g.groupFormat = formato;
  g.headerAlignment = GridAlignment::Centre;
  g.textAlignment = GridAlignment::Right;
  return g;
}

// The actions' table, the maintenance right, the window's titles and messages, and what a save stamps.
void declaraJanela(RecordWindowConfig &c) {
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("Formacao");
  c.colunaId = QStringLiteral("IdAccao");
  c.colunaCodigo = QStringLiteral("CodAccao");
  c.colunaNome = c.colunaPesquisa = QStringLiteral("DescAccao");
  c.exigeEscrita.direito = Formacao::DireitoManutencao;
  c.textoSemDireito = Formacao::TextoSemDireito();
  c.titulo = c.legenda = titulo();
  c.tituloLista = QStringLiteral("LISTA DAS ACÇÕES DE FORMAÇÃO");
  c.tituloFicha = QStringLiteral("FICHA DA ACÇÃO DE FORMAÇÃO");
  c.larguraMinima = 11600;
  c.alturaMinima = 7800;
  c.formVistas = 23012;
  c.comp.abreSempreNaLista = true;
  // The code is stored without its trailing blanks, its leading ones kept.
  c.comp.codigoSemEspacosFinais = true;
  // "Alterar Código" looks the new code up among all the actions: the action's own code, left in the box, is
  // refused as taken.
  c.comp.codigoProprioRecusado = true;
  // "Cartão/Lista": the name heads each card, two cards to the list's width; an empty list too.
  c.comp.cartaoOcultaNome = true;
  c.comp.cartaoComTitulo = true;
  c.comp.cartoesPorLinha = 2;
  c.comp.cartaoListaVazia = true;
  // A delete on the list goes to the row before the deleted one; one that empties it opens a blank card.
  c.comp.eliminaParaAnterior = true;
  c.comp.novoListaVazia = true;
  c.textoConfirmaEliminar = QStringLiteral("Confirma a eliminação desta acção de formação?");
  c.tipoConfirmaEliminar = 5; // answered No by default
  c.tituloConfirmaEliminar = QString();
  c.textos.nadaEliminar = QStringLiteral("Tem de selecionar um registo para eliminar...");
  c.textos.tituloNadaEliminar = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
  c.textos.falhaGravar = QStringLiteral("FALHA INESPERADA AO GRAVAR DADOS");
  c.textos.falhaEliminar = QStringLiteral("Eliminar acção de Formação");
  c.cabecalho1Lista = QStringLiteral("\nLISTAGEM DE ACÇÕES DE FORMAÇÃO");
  c.cabecalho3Lista = titulo();
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("Código"), 1200, QStringLiteral("Código da Accção "),
                               QStringLiteral("Código: "), QStringLiteral("(#N/A#)"));
  // The user and the working date on every save; the creation date on the first.
  c.regras = TabelaReferencia::Regras(c, {}, true);
}

// The card's general tab, each field with its column on the list.
void declaraFicha(RecordWindowConfig &c) {
  const QString geral = TabelaReferencia::PastaGeral();
  const QString moeda = Cls2004Ano::atual().FormatoMoedaMostrado();
  FichaDeclarada &f = c.ficha;
  f.pastas = {geral};
  posicao(f.texto(QStringLiteral("DescAccao"), QStringLiteral("Nome :"), acima())
              .nome(QStringLiteral("EcrTxt_0"))
              .naLista(QStringLiteral("Designação"), 3000, QStringLiteral("Designação da Acção"),
                       QStringLiteral("Designação: "), QStringLiteral("(N/D)"))
              .colunaLista(),
          2);
  posicao(TabelaReferencia::ColunaData(f.data(QStringLiteral("DtIniAccao"), QStringLiteral(" Inicio :"), em(geral, 0))
                                           .nome(QStringLiteral("EcrData_0"))
                                           .naLista(QStringLiteral("Inicio"), 1200,
                                                    QStringLiteral("Inicio da Acçao de Formação"),
                                                    QStringLiteral("Inicio: "))
                                           .colunaLista()),
          5);
  posicao(
      TabelaReferencia::ColunaData(f.data(QStringLiteral("DtFimAccao"), QStringLiteral(" Fim :"), em(geral, 0, 1))
                                       .nome(QStringLiteral("EcrData_1"))
                                       .naLista(QStringLiteral("Fim"), 1200, QStringLiteral("Fim da Acçao de Formação"),
                                                QStringLiteral("Fim : "))
                                       .colunaLista()),
      6);
  posicao(numero(f.valor(QStringLiteral("DuracaoAccao"), QStringLiteral(" NºHoras"), 2, em(geral, 1))
                     .nome(QStringLiteral("EcrValor_0"))
                     .limites(0, 999999999)
                     .naLista(QStringLiteral("Duracao"), 1600, QStringLiteral("Duracao da Acção de Formação"))
                     .colunaLista(),
                 QStringLiteral("#,##0.000")),
          4);
  posicao(numero(f.valor(QStringLiteral("CustoAccao"), QStringLiteral(" Custo da Acção"), 2, em(geral, 1, 1))
                     .nome(QStringLiteral("EcrValor_1"))
                     .limites(0, 999999999)
                     .sufixo(QStringLiteral(" Euro"))
                     .naLista(QStringLiteral("Custo"), 1600, QStringLiteral("Custo da Acção de Formação"))
                     .colunaLista(),
                 moeda),
          9);
  posicao(f.lista(QStringLiteral("TipoAccao"), QStringLiteral(" Tipo :"),
                  {QStringLiteral("Interna"), QStringLiteral("Externa")}, em(geral, 2))
              .nome(QStringLiteral("EcrOpcao1"))
              .valorNovo(0)
              .naLista(QStringLiteral("Tipo"), 1500, QStringLiteral("Acção Interna/Externa"), QStringLiteral("Tipo:"))
              .colunaLista(),
          7);
  posicao(f.caixa(QStringLiteral("HigSegAccao"), QStringLiteral("Higiene e Segurança"), em(geral, 2, 1))
              .nome(QStringLiteral("EcrFlag_1"))
              .naLista(QStringLiteral("Hig.Seg."), 600, QStringLiteral("Acção Sobre Higiene e Segurança"),
                       QStringLiteral("Hig.Seg.:"))
              .colunaLista(),
          8);
  // Three controls that store nothing: a change of them marks the card changed all the same.
  f.caixa(QString(), QStringLiteral("Acção Externa"), em(geral, 2, 2)).nome(QStringLiteral("EcrFlag_0"));
  f.lista(QString(), QString(), {}, em(geral, 3, 2)).nome(QStringLiteral("EcrCombo_0"));
  posicao(f.texto(QStringLiteral("EntNomeAccao"), QStringLiteral(" Entidade Formadora :"), em(geral, 3))
              .nome(QStringLiteral("EcrTxt_2"))
              .naListaOculta(QStringLiteral("Ent.Formadora"), 2400, QStringLiteral("Nome da Entidade formadora"),
                             QStringLiteral("E.Formadora:"))
              .colunaLista(),
          13);
  posicao(f.texto(QStringLiteral("EntNifAccao"), QStringLiteral(" NIF :"), em(geral, 3, 1))
              .nome(QStringLiteral("EcrTxt_3"))
              .naListaOculta(QStringLiteral("Nif.Ent.F."), 1100, QStringLiteral("NIF da Entidade formadora"),
                             QStringLiteral("NIF da E.F.:"))
              .colunaLista(),
          14);
  // The notes' caption is as long as the page is wide: a title over them.
  f.titulo(QStringLiteral(" Plano/Objetivos/Notas (ctr + enter p/ mudar de linha):"), em(geral, 4, 0, 4));
  posicao(f.notas(QStringLiteral("ObsAccao"), QString(), em(geral, 5, 0, 4))
              .nome(QStringLiteral("EcrTxt_1"))
              .naListaOculta(QStringLiteral("Observações"), 3000, QStringLiteral("Observações sobre Acção"), QString(),
                             QStringLiteral("(N/D)"))
              .colunaLista(),
          3);
}

// The list's columns of the last change and the first record, hidden until a view shows them.
void declaraColunasControlo(RecordWindowConfig &c) {
  GridColumn &u =
      c.colunaLista(QStringLiteral("ControloUser"), QStringLiteral("User"), 950,
                    QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: "));
  u.visible = false;
  u.position = 10;
  GridColumn &a = TabelaReferencia::ColunaData(
      c.colunaLista(QStringLiteral("ControloData"), QStringLiteral("Últ. Alteração"), 1200,
                    QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: ")));
  a.visible = false;
  a.position = 11;
  GridColumn &r =
      TabelaReferencia::ColunaData(c.colunaLista(QStringLiteral("Registo"), QStringLiteral("Dt.Registo"), 1200,
                                                 QStringLiteral("Data do 1º registo"), QStringLiteral("Dt.Registo: ")));
  r.visible = false;
  r.position = 12;
}

// The action's participants: their grid, open only on an action stored, and deleted with it.
void ligaParticipantes(RecordWindowConfig &c) {
  c.detalhes << participantes();
  auto p = std::make_shared<Participantes>();
  auto janela = std::make_shared<QPointer<RecordWindow>>();
  c.preparaJanela += [p, janela](RecordWindow &w) {
    *janela = &w;
    w.RotuloCodigo()->setToolTip(QStringLiteral("Clique para alterar código"));
    // The list keys' short tips ("Refrescar", "Colunas", "Grupos Sim/Não", "Primeiro" ...).
    RecordWindowTextos::AplicaTextosBarra(w, TeclasBarra::DicasLista());
    constroiParticipantes(w, *p);
    // The action's kind as its two options "Interna" and "Externa".
    if (auto *tipo = w.findChild<QComboBox *>(QStringLiteral("EcrOpcao1")))
      if (auto *caixa = qobject_cast<QBoxLayout *>(frmOpcoesFicha::Opcoes(tipo, QStringLiteral("EcrOpcao1"))->layout()))
        caixa->setDirection(QBoxLayout::TopToBottom); // one over the other: the page's first column is narrow
    // The list box that stores nothing, beside "Acção Externa".
    if (auto *externa = w.findChild<QCheckBox *>(QStringLiteral("EcrFlag_0")))
      if (auto *g = qobject_cast<QGridLayout *>(externa->parentWidget()->layout())) {
        int linha = 0, coluna = 0, linhas = 1, colunas = 1;
        g->getItemPosition(g->indexOf(externa), &linha, &coluna, &linhas, &colunas);
        auto *lista = new QListWidget(externa->parentWidget());
        lista->setObjectName(QStringLiteral("EcrLista_0"));
        lista->setMaximumHeight(externa->sizeHint().height() * 2);
        // Boxes that store nothing take no room the captions need.
        lista->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        lista->setMaximumWidth(externa->sizeHint().height() * 2);
        if (auto *combo = w.findChild<QComboBox *>(QStringLiteral("EcrCombo_0")))
          combo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        g->addWidget(lista, linha, coluna + colunas);
        QObject::connect(lista, &QListWidget::currentRowChanged, &w, [&w] { w.MarcarFichaAlterada(); });
      }
  };
  // The participants only of an action stored.
  c.modoDefinido += [p](RecordWindow &w, EstadoFicha::Modo) { activaParticipantes(w, *p); };
  c.carregaFicha += [p](RecordWindow &w, const QSqlRecord &) { activaParticipantes(w, *p); };
  c.limpaFicha += [p](RecordWindow &w, const QString &) { activaParticipantes(w, *p); };
  c.aposGravar += [p](RecordWindow &w, bool) { activaParticipantes(w, *p); };
  // The action deleted takes its participants with it, in the same transaction:
  // the action on the card, or the list row's (two actions may share a code).
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao([janela](DbConnection &cn, const QString &, QString &erro) {
    RecordWindow *w = janela->data();
    if (!w) {
      erro = QStringLiteral("Eliminar acção de Formação");
      return false;
    }
    const int id = w->FichaVisivel() ? w->IdRegisto().toInt() : w->ValorColunaLista(QStringLiteral("IdAccao")).toInt();
    return Formacao::EliminaParticipantes(cn, id, erro);
  });
}

// The maintenance right asked before a save, a new action and a delete.
void ligaDireito(RecordWindowConfig &c) {
  // Saving, a new action and deleting: only with the maintenance right, told before anything.
  c.accaoPropria = [](RecordWindow &w, const QString &chave) {
    if (chave != QLatin1String("GRAVAR") && chave != QLatin1String("NOVO") && chave != QLatin1String("ELIMINAR"))
      return false;
    return !autorizado(&w);
  };
}

// The side bar's commands.
void declaraBarra(RecordWindowConfig &c) {
  // "Geral": the card's first tab, on an action shown (not a new one being typed).
  c.comandosBarra << RecordWindowConfig::ComandoBarra{
      QStringLiteral("FICHA"), QStringLiteral("GERAL"), QStringLiteral("Geral"), [](RecordWindow &w) {
        QTabWidget *p = w.Pastas();
        if (!p || !p->isEnabled() || w.EmInsercao() || !p->isTabEnabled(0))
          return;
        p->setCurrentIndex(0);
        p->setFocus();
      }};
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("LISTAGEM"),
                                                      QStringLiteral("Listagem de Participantes"), [](RecordWindow &w) {
                                                        TabelaReferencia::ActivaListagem(
                                                            Formacao::ListagemParticipantes, &w, w.windowTitle(),
                                                            Formacao::TextoSemListagem(), {w.CodigoMostrado()});
                                                      }};
}

} // namespace

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  // Every way off a changed card asks OK or Cancel under a stop.
  c.comp.perdaOkCancelar = true;
  declaraJanela(c);
  declaraFicha(c);
  declaraColunasControlo(c);
  ligaParticipantes(c);
  ligaDireito(c);
  declaraBarra(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmFormacao
