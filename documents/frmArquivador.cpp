#include "frmArquivador.h"
#include "frmArquivadorInterno.h"

#include "core/ClsPlicTabelas.h"
#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "custom/cls06Regra.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/ServicosFicha.h"
#include "forms/TabelaReferencia.h"
#include "forms/TeclasBarra.h"
#include "mail/frm07ListaEnderecos.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/IconesTeclas.h"

#include <QAction>
#include <QFrame>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <tuple>

namespace frmArquivador {

using namespace Interno;

namespace {

// The folder, separator and classification look-ups show their codes beside the descriptions as the
// archive's settings say.
PesquisaCampo pesquisaCodificada(const char *tabela, const char *chave, const char *codigo, const char *descricao,
                                 bool comCodigo) {
  PesquisaCampo p{QString::fromLatin1(tabela), QString::fromLatin1(chave), QString::fromLatin1(codigo),
                  QString::fromLatin1(descricao)};
  if (!comCodigo)
    p.texto = PesquisaCampo::Texto::SoDescricao;
  return p;
}

Campos ficha(FichaDeclarada &f, const clsPlicCfgBase &cfg) {
  Campos k;
  f.pastas = {kGeral, kVersoes, kAtalhos, kDetalhes};
  k.descricao = f.texto("DescPlic", "Descritivo ", acima(0, 0, 3)).nome("EcrTxt_0");
  k.pasta =
      f.pesquisa("IdPasta", " Pasta  ",
                 pesquisaCodificada("PlicPasta", "IdPasta", "CodPasta", "DescPasta", cfg.CodigoPastas), acima(1, 0))
          .nome("EcrCombo_1")
          .semEscolha(0);
  k.separador = f.pesquisa("IdSP", " Separador",
                           pesquisaCodificada("PlicSP", "IdSP", "CodSP", "DescSP", cfg.CodigoSeparadores), acima(1, 1))
                    .nome("EcrCombo_2")
                    .semEscolha(0);
  k.fechado = f.caixa("StatusPlic", "Fechado", acima(1, 2)).nome("EcrFlag_1");
  k.classificacao =
      f.pesquisa("IdClass", " Classificação",
                 pesquisaCodificada("PlicClass", "IdClass", "CodClass", "DescClass", cfg.CodigoClassificacao),
                 em(kGeral, 0, 0, 2))
          .nome("EcrCombo_3")
          .semEscolha(0);
  k.data = f.data("DtPlic", " Data", em(kGeral, 0, 2)).nome("EcrData_1");
  f.notas("ObsPlic", " Notas/Observações", em(kGeral, 1, 0, 3)).nome("EcrTxt_2");
  f.texto("PesqPlic", " Pesquisa", em(kGeral, 2, 0, 3)).nome("EcrTxt_4");
  k.nome = f.texto("NomePlic", " Nome", em(kGeral, 3, 0, 2)).nome("EcrTxt_5");
  k.tipo = f.texto("TipoPlic", " Ext.", em(kGeral, 3, 2)).nome("VerTxt_1").soLeitura();
  k.alerta = f.caixa("AlertaPlic", " Alerta", em(kGeral, 4, 0)).nome("EcrFlag_2");
  k.dataAlerta = f.data("DtMsgPlic", " Em", em(kGeral, 4, 1)).nome("EcrData_2");
  k.mensagem = f.texto("MsgPlic", "", em(kGeral, 4, 2)).nome("EcrTxt_3");
  k.compactar = f.caixa("ZipPlic", " Compactar", em(kGeral, 5, 0)).nome("EcrFlag_3");
  k.documento = f.caixa("FilePlic", "Documento", em(kGeral, 5, 1)).nome("VerFlag_2").soLeitura();
  k.bd = f.texto("BD", "", em(kGeral, 5, 2)).nome("EcrTxt_6").soLeitura();
  k.permissao = f.lista("PermiPlic", " Autorizações",
                        {QStringLiteral("0-S/Restrições"), QStringLiteral("1-Pasta"), QStringLiteral("2-Classificação"),
                         QStringLiteral("3-Personalizada")},
                        em(kGeral, 6, 0, 2))
                    .nome("EcrList_1");
  return k;
}

QVector<GridColumn> colunasLista() {
  const auto col = [](const char *chave, const char *legenda, int largura, const char *descricao, bool mostrada,
                      const QString &fonte = QString()) {
    GridColumn c =
        colunaGrelha(QString::fromLatin1(chave), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao));
    c.visible = mostrada;
    c.sqlSource = fonte;
    return c;
  };
  QVector<GridColumn> r{
      col("IdPlic", "", 0, "", false),
      col("CodPlic", "Nº Interno", 1200, "Nº Interno do Registo", false),
      col("DescPlic", "Descritivo do Documento", 2500, "Descritivo do Documento", true),
      col("TipoPlic", "Tipo", 2500, "Tipo/Extensão do Documento arquivado", true),
      col("ComAtalho", "Ligado", 800, "Documento com ligação a um registo de uma tabela", true,
          Arquivador::ExpressaoLigado()),
      col("ControloUser", "Utilizador", 1000, "Último Utilizador que gravou alterações", false),
      col("ControloData", "Data últ.Alt.", 1000, "Data da última alteração do registo", false),
      col("Registo", "Registo", 1000, "Data da entrada do registo", false),
      col("BD", "BD Arquivo", 1000, "Base de Dados de arquivo", false),
  };
  for (int i = 0; i < r.size(); ++i)
    r[i].position = i;
  // The id and the link mark are numbers; the number ("Nº Interno") sorts as the text it is shown as.
  r[0].valueType = r[4].valueType = GridValueType::Integer;
  return r;
}

// The detail list the window's extra-fields screen may define, on a tab of its own without a header.
DetalheFicha listaDetalhes() {
  DetalheFicha d;
  d.nome = QStringLiteral("GridEX1");
  d.pasta = kDetalhes;
  d.doEcra = d.soDoEcra = true;
  d.tituloSemQuadro = true;
  d.formVistas = 9679;
  d.nomeVistas = QStringLiteral("cbViewsLST");
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR LISTA DE DETALHES");
  d.lerAoMostrar = true;
  d.soEmConsulta = false;
  return d;
}

// The rules stored under location -1 are the archive's, and so is the extra-fields screen -1: its fields on
// the card's second tab, its detail list on a tab of its own, where the list's keys and moves act on it.
void comRegrasECampos(RecordWindowConfig &c) {
  c.localRegras = -1;
  c.regrasEmQualquerLocal = true;
  c.ecraCamposExtra = -1;
  c.camposEmQualquerEcra = true;
  c.pastaCamposExtra = 1;
  // Read from the documents' database, which keeps no screens' table of its own.
  c.ecranNaLigacao = false;
  c.detalhes << listaDetalhes();
  c.comp.ferramentasNoDetalhe = true;
  // On the card the detail list's views box stands on the bar in the list's place.
  c.comp.vistasDetalheNaBarra = true;
  c.comp.vistasDetalheNoLugarDaLista = true;
  // The rules of a save check the document right after its row and extra fields, given the code box's text:
  // before its code becomes its id and its contents, attachments, links and grants are written.
  c.comp.regrasAposCamposExtra = true;
}

// The card group's extra-fields and detail-list items, the detail list's Esc and the list's groupings, once
// the window is set up.
void ajustaBarraELista(RecordWindow &w, Estado &e) {
  if (GrelhaDetalhe *d = w.Detalhe(0)) {
    e.vistaDetalhes = d->Grelha()->tableView();
    e.vistaDetalhes->installEventFilter(&e);
  }
  // The extra fields' item under its tab's caption, gone without the tab.
  if (ButtonBar *b = w.Barra()) {
    // The bar's own pictures of the items the shared ones leave out.
    for (const char *k : {"DOCVERSAO", "DOCANEXO", "DOCATALHO", "VERDOC"})
      b->addIcon(QString::fromLatin1(k), IconesTeclas::Icone(QString::fromLatin1(k)));
    if (e.indicePasta(kPastaCampos) > 0)
      b->setItemCaption(w.Config().grupoFicha, QStringLiteral("OUTROS"), w.Pastas()->tabText(1));
    else
      b->removeItem(w.Config().grupoFicha, QStringLiteral("OUTROS"));
    // The detail list's item under the screen's caption of its tab, gone without the list.
    if (w.Detalhe(0))
      b->setItemCaption(w.Config().grupoFicha, QStringLiteral("ANEXO"),
                        w.Pastas()->tabText(e.indicePasta(kPastaDetalhes)));
    else
      b->removeItem(w.Config().grupoFicha, QStringLiteral("ANEXO"));
  }
}

void preparaJanela(RecordWindow &w, const Arquivador::Abertura &a, std::shared_ptr<Arquivador::ContextoLoja> loja,
                   const Campos &k, const clsPlicCfgBase &cfg) {
  w.setObjectName(QString::fromLatin1(Classe));
  auto *e = new Estado(w, a, loja, k);
  const ContextoRegisto ctx = ServicosFicha::contexto();
  e->cfg = cfg;
  e->cfg.setUtilizador(ctx.utilizador);
  e->edit.setDirTmp(e->pasta.path());
  if (AmbienteFicheiros())
    e->edit.setAmbiente(AmbienteFicheiros());
  e->edit.setBDDocumentos(e->cfg.BDDocumentos);
  e->edit.setUtilizador(ctx.utilizador);
  e->edit.setRelogio(ctx.relogio);
  e->permi.setAdoCn(w.Ligacao());
  e->permi.setTPlic(&ClsPlicTabelas::global());
  e->permi.setChaveCodigos(a.chaveCodigos);
  e->permi.setUtilizador(ctx.utilizador);
  e->permi.setRelogio(ctx.relogio);
  e->atalhos.setAdoCn(w.Ligacao());
  e->atalhos.Iniciar(&ClsPlicTabelas::global());
  loja->edit = &e->edit;
  loja->permi = &e->permi;
  loja->bdDocumentos = e->cfg.BDDocumentos;
  const QPointer<Estado> pe(e);
  loja->direitoGravar = [pe](bool novo, qint32) { return pe && (pe->direitoEditar() || (novo && pe->direitoCriar())); };
  loja->direitoEliminar = [pe](qint32) { return pe && pe->direitoEliminar(); };
  loja->avanca = [pe] {
    if (pe)
      pe->w.AvancaBarra();
  };
  // The document's rights, decided by the store where they act.
  clsPlicPermiUsr::Utilizador quem;
  quem.codigo = a.utilizador.isEmpty() ? ctx.utilizador : a.utilizador;
  quem.chave = a.chaveCodigos;
  quem.gestor = a.gestorPlic;
  quem.opcao = a.opcaoPlic;
  loja->quem = quem;
  Arquivador::Escolha &s = e->escolha;
  s.usoAtalho = a.usoAtalho;
  s.usoTabela = a.usoTabela;
  s.usoLocal = a.usoLocal;
  s.bdAtalho = a.bdAtalho;
  s.appAtalho = a.appAtalho;
  s.tabAtalho = a.tabAtalho;
  s.donoId = a.donoId;
  s.utilizador = a.utilizador.isEmpty() ? ctx.utilizador : a.utilizador;
  s.gestor = a.gestorPlic;
  s.dataFinal = ctx.dataTrabalho;
  s.dataInicial = a.livreDatas ? QDate(1900, 1, 1) : ctx.dataTrabalho.addDays(-e->cfg.DiasPlic);
  ajustaBarraELista(w, *e);
  constroiNavegador(*e);
  constroiPastas(*e);
  // The period has its toolbar key too, beside the refresh, on the list and the card alike.
  if (QToolBar *barra = w.BarraTeclas()) {
    // The keys' tips as this window words them.
    for (const auto &[chave, dica] :
         {std::pair{"REFRESCAR", "Refrescar"}, std::pair{"PREVIEW", "Pré-Visualizar Lista"},
          std::pair{"IMPRIMIR", "Imprimir Lista"}, std::pair{"MOVETOP", "Primeiro"}, std::pair{"MOVEPREV", "Anterior"},
          std::pair{"MOVENEXT", "Seguinte"}, std::pair{"MOVEBOTTOM", "Último"}})
      if (QAction *t = w.Tecla(QString::fromLatin1(chave)))
        t->setToolTip(QString::fromUtf8(dica));
    auto *data = new QAction(QStringLiteral("Alterar Período de dados"), barra);
    data->setObjectName(QStringLiteral("DATA"));
    data->setToolTip(QStringLiteral("Alterar Período de dados"));
    data->setIcon(IconesTeclas::Icone(QStringLiteral("DATA")));
    barra->insertAction(w.Tecla(QStringLiteral("REFRESCAR")), data);
    QObject::connect(data, &QAction::triggered, e, [e] { alteraPeriodo(*e); });
    // After the refresh, the keys that open and close every group row of the list.
    const QList<QAction *> teclas = barra->actions();
    const int r = teclas.indexOf(w.Tecla(QStringLiteral("REFRESCAR")));
    QAction *depois = r >= 0 && r + 1 < teclas.size() ? teclas.at(r + 1) : nullptr;
    for (const auto &[chave, dica, abre] :
         {std::tuple{"GOPEN", "Abrir Grupos", true}, std::tuple{"GCLOSE", "Fechar Grupos", false}}) {
      auto *a = new QAction(QString::fromUtf8(dica), barra);
      a->setObjectName(QString::fromLatin1(chave));
      a->setToolTip(QString::fromUtf8(dica));
      a->setIcon(w.style()->standardIcon(abre ? QStyle::SP_ToolBarVerticalExtensionButton
                                              : QStyle::SP_ToolBarHorizontalExtensionButton));
      barra->insertAction(depois, a);
      const bool expande = abre;
      QObject::connect(a, &QAction::triggered, e, [e, expande] {
        // On the card the keys act on its detail list, when it has one.
        LayoutGrid *g = e->w.Grelha();
        if (e->w.FichaVisivel())
          g = e->w.Detalhe(0) ? e->w.Detalhe(0)->Grelha() : nullptr;
        if (!g)
          return;
        if (expande)
          g->expandAll();
        else
          g->collapseAll();
      });
    }
  }
  defineCondicao(w, *e);
  // Opened for a host record or table, the shortcuts navigator shows by itself once the window is up.
  if (a.usoAtalho || a.usoTabela)
    QTimer::singleShot(0, e, [e] {
      // Not for a window closed meanwhile (its connection is gone).
      if (!e->w.Ligacao())
        return;
      e->escolha.tipoNavegador = 2;
      abreNavegador(*e, true, true);
    });
  // The new document the opener asked for, once the list is on the screen.
  if (a.openAuto)
    QTimer::singleShot(5, e, [e] {
      if (!e->abertura.openAuto)
        return;
      if (podeNovaFicha(*e))
        e->w.NovoRegisto();
      if (e->abertura.openAuto && e->w.EmInsercao())
        e->w.MarcarFichaAlterada();
      e->abertura.openAuto = false;
    });
}

// The card's fields by the edit right: without it the texts take no typing and the dates, boxes and lists
// are off; with it the texts take typing again and, when `abre`, the others are on (a stored document put on
// the card in a mode that opens the fields).
void trancaCampos(RecordWindow &w, bool edita, bool abre) {
  for (const CampoFicha &c : w.Config().ficha.campos) {
    QWidget *campo = w.ControloFicha(c.indice);
    if (!campo || c.soLeitura || c.tipo == CampoFicha::Tipo::Titulo)
      continue;
    if (auto *t = qobject_cast<QLineEdit *>(campo))
      t->setReadOnly(!edita);
    else if (auto *n = qobject_cast<QPlainTextEdit *>(campo))
      n->setReadOnly(!edita);
    else if (!edita || abre)
      campo->setEnabled(edita);
  }
}

void carregaFicha(RecordWindow &w, const QSqlRecord &linha) {
  Estado *e = estado(w);
  if (!e)
    return;
  e->conteudo = {};
  e->conteudo.tipo = linha.value(QStringLiteral("TipoPlic")).toString().trimmed();
  e->conteudo.zipadoLido = linha.value(QStringLiteral("ZipPlic")).toInt() != 0;
  e->semConteudo = linha.value(QStringLiteral("FilePlic")).toInt() != 1;
  e->trabalhoAberto = false;
  w.AvancaBarra();
  e->versoesLidas = e->ligacoesLidas = e->anexosAlterados = false;
  limpaLigacoes(*e);
  w.AvancaBarra();
  e->k.permissao.em(w)->setEnabled(true);
  // The rights of the user on this document.
  e->podeEditar = e->podeAnexar = e->podeFechar = true;
  if (!e->abertura.gestorPlic && !e->abertura.chaveCodigos.isEmpty()) {
    if (!e->permi.UserCanDo(e->escolha.utilizador, linha.value(QStringLiteral("IdPlic")).toInt(),
                            linha.value(QStringLiteral("IdPasta")).toInt(),
                            linha.value(QStringLiteral("IdClass")).toInt(),
                            linha.value(QStringLiteral("PermiPlic")).toInt()))
      e->mensagem(e->permi.Mensagem);
    e->podeEditar = e->permi.PodeEscrever();
    e->podeAnexar = e->permi.PodeAnexar();
    e->podeFechar = e->permi.PodeFechar();
  }
  w.AvancaBarra();
  const int pasta = w.Pastas() ? w.Pastas()->currentIndex() : -1;
  if (pasta == e->indicePasta(kPastaVersoes))
    carregaVersoesAnexos(*e);
  else if (pasta == e->indicePasta(kPastaAtalhos))
    carregaLigacoes(*e);
  else {
    e->versoes->Carrega({});
    e->anexos->Carrega({});
  }
  w.AvancaBarra();
  // Each document's own right: it is shown in consultation, its fields open, locked without the right.
  trancaCampos(w, e->podeEditar && e->opcao(35), true);
  e->k.fechado.em(w)->setEnabled(e->k.fechado.em(w)->isEnabled() && e->podeFechar);
  e->k.dataAlerta.em(w)->setEnabled(e->k.alerta.marcada(w) && e->podeEditar && e->opcao(35));
  e->k.mensagem.em(w)->setEnabled(e->k.alerta.marcada(w));
  w.AvancaBarra();
  aplicaModoPermissoes(*e, 0);
  w.AvancaBarra();
  const auto texto = [&linha](const char *c) { return linha.value(QString::fromLatin1(c)).toString().trimmed(); };
  e->verReg[0]->setText(texto("Registo"));
  e->verReg[1]->setText(texto("ControloData") + QStringLiteral(" / ") + texto("ControloHora"));
  e->verReg[2]->setText(texto("ControloUser"));
  TabelaReferencia::CoresInfoReg(e->lblInfoReg, nullptr);
  botoesDocumento(*e);
  w.AvancaBarra();
}

// A new document has no number until its save gives it its id.
void limpaFicha(RecordWindow &w, const QString &) {
  Estado *e = estado(w);
  if (!e)
    return;
  e->conteudo = {};
  e->semConteudo = true;
  e->conteudoDoc.clear();
  e->trabalhoAberto = false;
  e->podeEditar = e->podeAnexar = e->podeFechar = true;
  limpaLigacoes(*e);
  e->k.permissao.poe(w, e->cfg.Autorizacao);
  e->k.compactar.em(w)->setChecked(e->cfg.Compactar);
  if (e->abertura.pastaId > 0)
    e->k.pasta.poe(w, e->abertura.pastaId);
  if (e->abertura.separadorId > 0)
    e->k.separador.poe(w, e->abertura.separadorId);
  e->k.descricao.em(w)->setText(e->abertura.descPlic);
  e->k.bd.em(w)->setText(e->cfg.BDDocumentos);
  e->k.data.em(w)->setDate(ServicosFicha::contexto().dataTrabalho);
  e->versoesLidas = e->ligacoesLidas = true;
  e->anexosAlterados = false;
  e->versoes->Carrega({});
  e->anexos->Carrega({});
  e->k.dataAlerta.em(w)->setEnabled(false);
  e->k.mensagem.em(w)->setEnabled(false);
  aplicaModoPermissoes(*e, 0);
  mostraPermissoes(*e, false);
  // A new document: the working date in the system's short date form, the time of day and the user at work.
  const ContextoRegisto ctx = ServicosFicha::contexto();
  const QString dia = QLocale::system().toString(ctx.dataTrabalho, QLocale::ShortFormat);
  e->verReg[0]->setText(dia);
  e->verReg[1]->setText(dia + QStringLiteral(" / ") + ctx.relogio->hora().toString(QStringLiteral("HH:mm")));
  e->verReg[2]->setText(ctx.utilizador);
  TabelaReferencia::CoresInfoReg(e->lblInfoReg, e->verReg[0]);
  botoesDocumento(*e);
}

// What the save takes besides the card's columns.
void dadosFicha(RecordWindow &w, RegistoDados &r) {
  Estado *e = estado(w);
  if (!e)
    return;
  Arquivador::Gravacao &g = e->loja->gravacao;
  g = {};
  g.conteudo = e->conteudo;
  g.conteudo.comDocumento = e->k.documento.marcada(w);
  g.conteudo.compactar = e->k.compactar.marcada(w);
  g.conteudo.bd = e->k.bd.em(w)->text().trimmed();
  g.conteudo.pasta = e->pasta.path();
  g.anexosLidos = e->versoesLidas;
  g.anexosAlterados = e->anexosAlterados;
  g.ligaNovo = e->abertura.usoAtalho;
  // The host record's link goes through the shortcut chosen in the navigator.
  g.atalho = e->escolha.atalhoSel;
  g.donoId = e->abertura.donoId;
  g.atalho2 = e->abertura.atalho2;
  g.outroId = e->abertura.outroId;
  g.novasLigacoes = e->novasLigacoes;
  g.modoPermissao = e->k.permissao.em(w)->currentIndex();
  tomaPermissoes(*e);
  if (e->anexosAlterados)
    e->anexos->Entrega(r);
}

// Before the save's transaction: every archive the save reaches made reachable.
bool operacaoPermitida(RecordWindow &w) {
  Estado *e = estado(w);
  if (!e)
    return true;
  QStringList bases = e->loja->bases;
  bases << e->loja->bdDocumentos << e->k.bd.em(w)->text();
  for (int i = 0; i < e->anexos->Quantas(); ++i)
    bases << e->anexos->Linha(i).texto(QStringLiteral("BD"));
  QString erro;
  if (!Arquivador::PreparaBases(*w.Ligacao(), bases, {}, erro)) {
    CV2004RotinasBase::Mensagem(erro, QStringLiteral("Gravar Ficha de dados"), 4, 0, &w);
    return false;
  }
  return true;
}

// The keys and buttons of the commands the user has no right to stay off,
// whatever the mode turned on.
void limitaPorDireitos(RecordWindow &w) {
  Estado *e = estado(w);
  if (!e)
    return;
  trancaCampos(w, e->direitoEditar(), false);
  const auto limita = [&w](const char *tecla, int botao, bool direito) {
    if (QAction *a = w.Tecla(QString::fromLatin1(tecla)))
      a->setEnabled(a->isEnabled() && direito);
    if (QPushButton *b = w.Botao(botao))
      b->setEnabled(b->isEnabled() && direito);
  };
  limita("GRAVAR", 0, e->direitoEditar() || (w.EmInsercao() && e->direitoCriar()));
  limita("ELIMINAR", 2, e->direitoEliminar());
  limita("NOVO", 3, e->direitoCriar());
  // A document is closed or opened again only with its close right.
  if (QCheckBox *fechado = e->k.fechado.em(w))
    fechado->setEnabled(fechado->isEnabled() && e->podeFechar);
  // The document's buttons and its own grants follow the same rights, a new card's among them once it is one.
  botoesDocumento(*e);
  if (e->grupos && e->utilizadores)
    aplicaModoPermissoes(*e, -1);
  // The navigator is not used while the card is being edited or waits for a new document's first edit.
  if (e->navegador)
    e->navegador->setEnabled(!w.FichaVisivel() || w.Modo() == int(EstadoFicha::Modo::Consulta));
}

// A delete asked on a list without rows names document 0: the right and the question as for any other, then
// under the hourglass and in one transaction the delete's rules and the store's delete, the document that is
// not there told as not found. True when it was such a delete.
bool eliminaSemLinhas(RecordWindow &w, Estado &e) {
  if (w.FichaVisivel() || w.Grelha()->rowCount() > 0 || !w.Ligacao())
    return false;
  if (!e.direitoEliminar()) {
    e.mensagem(Arquivador::TextoSemPermissao(), 1, kTitulo);
    w.Grelha()->tableView()->setFocus();
    return true;
  }
  if (!CV2004RotinasBase::Mensagem(w.Config().textoConfirmaEliminar, kTitulo, 3, 0, &w))
    return true;
  Ampulheta ampulheta(true);
  DbConnection &cn = *w.Ligacao();
  DbTransaction t(cn);
  if (!t.isOpen()) {
    ampulheta.desliga();
    QString m = w.Config().textos.falhaEliminar;
    CV2004RotinasBase::MostraErro(m, 0, 0, cn.lastError());
    return true;
  }
  cls06Regra *regras = w.Regras();
  const bool activas = regras && regras->Activa() && w.Config().avisosRegras.naEliminacao;
  if (activas) {
    regras->PrepararValidacao();
    if (!regras->ValidarRegras(cls06Regra::Eliminar, 0, QString(), ServicosFicha::contexto().utilizador)) {
      t.rollback();
      ampulheta.desliga();
      w.regrasRecusaramEliminar();
      return true;
    }
  }
  QString erro;
  if (!Arquivador::EliminarArquivo(cn, 0, e.loja->quem, erro)) {
    t.rollback();
    ampulheta.desliga();
    if (!erro.isEmpty())
      e.mensagem(erro, 4, w.Config().textos.tituloFalhaEliminar);
    return true;
  }
  // No document 0 is ever stored; were one there, it goes as any other.
  if (!t.commit()) {
    ampulheta.desliga();
    QString m = w.Config().textos.falhaEliminar;
    CV2004RotinasBase::MostraErro(m, 0, 0, cn.lastError());
    return true;
  }
  if (activas)
    for (int i = 1; i <= regras->NumeroMsg(); ++i)
      CV2004RotinasBase::Mensagem(regras->MsgErro(i), regras->MsgTitulo(i), 1, 0, &w);
  w.CarregaLista(false);
  return true;
}

// Insert on the list, like "&Novo", only with the right to create documents; a delete on a list without rows;
// "Refrescar" as the navigator's refresh.
bool accaoPropria(RecordWindow &w, const QString &chave) {
  Estado *e = estado(w);
  if (e && chave == QLatin1String("ELIMINAR"))
    return eliminaSemLinhas(w, *e);
  if (e && chave == QLatin1String("REFRESCAR")) {
    refrescaDados(*e);
    return true;
  }
  return chave == QLatin1String("NOVO") && e && (!e->direitoCriar() || !podeNovaFicha(*e));
}

void aposGravar(RecordWindow &w, bool) {
  Estado *e = estado(w);
  if (!e)
    return;
  // The work file the save stored (one written anew when only the compression changed).
  e->conteudo.ficheiro = e->loja->gravacao.conteudo.ficheiro;
  // Every saved document's code is its id.
  w.Codigo()->setText(w.IdRegisto().toString());
}

} // namespace

ClsPlicEditSys::Ambiente &AmbienteFicheiros() {
  static ClsPlicEditSys::Ambiente a;
  return a;
}

Destinatarios &EscolheDestinatarios() {
  static Destinatarios d = [](QWidget *janela, Cls07Email &mail) {
    const Sessao &s = Sessao::atual();
    ContextoSqlListagem ctx;
    ctx.utilizador = s.CodUtilizador;
    ctx.ligacaoPrincipal = s.LigacaoPrincipal;
    ctx.tempos = {s.TempoLigacao, s.TempoComando};
    ctx.relogio = s.relogio;
    QString erro;
    if (!frm07ListaEnderecos::Escolhe(mail, s.LigacaoAno, ctx, janela, erro) && !erro.isEmpty())
      CV2004RotinasBase::Mensagem(QStringLiteral("Enviar Mail:") + erro, kCorvalume, 1, 0, janela);
  };
  return d;
}

namespace {

// The host's title frame in the list's title row, its labels kept for the
// window's state when the window is prepared.
void comQuadroDono(RecordWindowConfig &c) {
  auto dono = std::make_shared<QuadroDono>();
  c.quadroTituloLista = [dono](QWidget *pai) {
    auto *f = new QFrame(pai);
    f->setObjectName(QStringLiteral("frTitulo"));
    auto *l = new QVBoxLayout(f);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    dono->nome = new QLabel(f);
    dono->nome->setObjectName(QStringLiteral("lblNome"));
    dono->lista = new QLabel(f);
    dono->lista->setObjectName(QStringLiteral("LblLista"));
    l->addWidget(dono->nome);
    l->addWidget(dono->lista);
    f->hide();
    dono->quadro = f;
    return f;
  };
  c.preparaJanela = [antes = c.preparaJanela, dono](RecordWindow &w) {
    antes(w);
    if (Estado *e = estado(w)) {
      e->dono = dono;
      defineCondicao(w, *e);
    }
  };
}

// The code box of ten characters, a look-up by it that fails told as the search's failure, a new document's
// code given by its save; the card's progress bar while it fills and while it is saved, a step more for each
// attachment row the save writes.
void comCodigoEBarra(RecordWindowConfig &c) {
  c.limiteCodigo = 10;
  c.textos.falhaLer = QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO");
  c.comp.codigoDadoAoGravar = true;
  c.comp.barraProgresso = true;
  c.maximoBarraGravar = [](RecordWindow &w) {
    const Estado *e = estado(w);
    return 5 + (e && e->versoesLidas && e->anexosAlterados ? e->anexos->Quantas() : 0);
  };
}

// A confirmed delete under the hourglass, an unexpected failure told as such; after it the card emptied with
// its code, or the list on the row above the deleted one. The list's Eliminar, its grid tools, "Configurar
// Lista" and its printing stay on with no document listed.
void comEliminacaoEListaVazia(RecordWindowConfig &c) {
  c.comp.ampulhetaAoEliminar = true;
  c.textos.falhaEliminar = QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO");
  c.comp.limpaAposEliminar = true;
  c.comp.eliminaParaAnterior = true;
  c.comp.teclasListaVazia = true;
  c.comp.menuGrelhaListaVazia = true;
}

} // namespace

RecordWindowConfig Configuracao(const Arquivador::Abertura &a) {
  auto loja = std::make_shared<Arquivador::ContextoLoja>();
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::RegistoComPastas);
  static_cast<RecordStoreConfig &>(c) = Arquivador::Loja(loja);
  c.titulo = c.legenda = kTitulo;
  c.tituloFicha = QStringLiteral("Dados do Documento");
  c.tituloLista = QStringLiteral("Lista de Documentos");
  c.larguraMinima = 12500;
  c.alturaMinima = 8500;
  c.larguraBarra = 2535; // the navigator column
  c.ligacao = ClsPlicTabelas::global().LigacaoDocumentos();
  c.formVistas = 9669;
  c.sqlLista = Arquivador::SqlLista();
  const QVector<GridColumn> colunas = colunasLista();
  c.codigoLista = colunas.at(1);
  c.colunasExtra = colunas.mid(2);
  c.colunasExtra.prepend(colunas.at(0));
  c.colunaPesquisa = QStringLiteral("DescPlic");
  c.cabecalho1Lista = kTitulo;
  c.comp.repoeApostrofe = true;
  c.comp.abreSempreNaLista = true;
  c.comp.letraProcuraCodigo = false;
  // F5 reads the list again; a blank card before its first edit, or a code being changed, keeps to the first tab.
  c.comp.f5RefrescaLista = true;
  c.comp.separadoresPorModo = true;
  // Leaving a changed card asks OK or Cancel under a stop; the card's "L&ista" and F12 Sim or Não, "&Não" first.
  c.comp.perdaOkCancelar = true;
  c.comp.perdaBotaoNao = true;
  c.comp.codigoMoveLista = true;  // a document found by its code becomes the list's current row
  c.comp.soTeclaOutraFace = true; // FICHA on the list, LISTAR on the card
  c.comp.codigoProprioRecusado = true;
  // The folder, separator and classification lists show no row for an empty or 0 value (a blank card, a
  // document filed in none), and the save then stores none.
  c.comp.pesquisasVazias = true;
  comEliminacaoEListaVazia(c);
  c.comp.ajudaPrograma = true; // each activation: the program's own help file again
  // The list's group: its groups' keys, the period and the document's view; no card view of the list.
  c.itensLista = {QStringLiteral("DATA"), QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  // The window's own bar: the grid tools under "Configurar Lista", the search and the filter
  // keys of their own; the period and the group keys go in beside "Refrescar" when it is set up.
  c.barraPropria = TeclasBarra::Escolha(
      {"GRAVAR",   "ANULAR",   "NOVO",     "ELIMINAR",   "FICHA",   "LISTAR",   "",      "REFRESCAR", "",
       "PROCURAR", "FILTRAR",  "OPGRELHA", "",           "PREVIEW", "IMPRIMIR", "COMBO", "LAYOUT",    "",
       "MOVETOP",  "MOVEPREV", "MOVENEXT", "MOVEBOTTOM", "",        "HELP",     "SAIR"},
      {{"GRAVAR", "Gravar"},
       {"ANULAR", "Anular"},
       {"NOVO", "Novo"},
       {"ELIMINAR", "Eliminar"},
       {"FICHA", "Ficha"},
       {"LISTAR", "Lista"},
       {"REFRESCAR", "Refrescar"},
       {"PROCURAR", "Procurar"},
       {"FILTRAR", "Filtrar"},
       {"OPGRELHA", "Configurar Lista"},
       {"PREVIEW", "Pré-Visualizar Lista"},
       {"IMPRIMIR", "Imprimir Lista"},
       {"COMBO", ""},
       {"LAYOUT", "Guardar Vista"},
       {"HELP", "Ajuda"},
       {"SAIR", "Fechar"}});
  c.menuGrelha = TeclasBarra::MenuConfigurarLista();
  c.legendaCodigo = QStringLiteral("Código");
  c.textoConfirmaEliminar = QStringLiteral("Confirma eliminação deste registo.");
  c.textos.tituloFalhaEliminar = QStringLiteral("Eliminação de Registos");
  c.textos.tipoRecusaEliminar = 1;
  c.textos.tituloFalhaGravar = QStringLiteral("Gravar Ficha de dados");
  c.textos.avisaValorInvalido = true;
  c.textos.tituloValorInvalido = kCorvalume;
  c.mudancaCodigo = MudancaCodigo::Supervisores;
  comRegrasECampos(c);
  // The archive's settings, read once for the card's look-ups and the window's defaults.
  clsPlicCfgBase cfg;
  cfg.setAdoConnection(c.ligacao);
  cfg.setTPlic(&ClsPlicTabelas::global());
  cfg.LoadConfig();
  const Campos k = ficha(c.ficha, cfg);
  // GRAVAR, ANULAR, NOVO and a delete asked on the card leave the clerk in the description.
  c.focos.gravar = c.focos.anular = c.focos.novo = c.focos.eliminar = k.descricao.indice;
  comCodigoEBarra(c);
  // The card group's tabs ("Outros Dados" and "Associados" have no tab in this card) and the list's period.
  const auto pasta = [](int p, int lista) { return [p, lista](RecordWindow &w) { vaiPasta(w, p, lista); }; };
  c.comandosBarra << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("GERAL"), QStringLiteral("Geral"),
                                                      pasta(kPastaGeral, -1)}
                  << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("OUTROS"),
                                                      QStringLiteral("Outros Dados"), pasta(kPastaCampos, -1)}
                  << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("DOCVERSAO"),
                                                      QStringLiteral("Versões"), pasta(kPastaVersoes, 0)}
                  << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("DOCANEXO"),
                                                      QStringLiteral("Anexos"), pasta(kPastaVersoes, 1)}
                  << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("ANEXO"),
                                                      QStringLiteral("Associados"), pasta(kPastaDetalhes, -1)}
                  << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("DOCATALHO"),
                                                      QStringLiteral("Atalhos"), pasta(kPastaAtalhos, -1)}
                  << RecordWindowConfig::ComandoBarra{c.grupoLista, QStringLiteral("DATA"),
                                                      QStringLiteral("Alterar Período"), [](RecordWindow &w) {
                                                        if (Estado *e = estado(w))
                                                          alteraPeriodo(*e);
                                                      }};
  c.preparaJanela = [a, loja, k, cfg](RecordWindow &w) { preparaJanela(w, a, loja, k, cfg); };
  comQuadroDono(c);
  c.antesDaLista = [](RecordWindow &w) {
    Estado *e = estado(w);
    if (!e)
      return;
    defineCondicao(w, *e);
    // The navigator's folder limits the list it was chosen for: a later reading of the list (F5, a save, a
    // delete) takes the whole period again, and says so in its title.
    e->escolha.filtraPasta = false;
  };
  c.carregaFicha = carregaFicha;
  c.limpaFicha = limpaFicha;
  c.accaoPropria = accaoPropria;
  c.dadosFicha = dadosFicha;
  c.operacaoPermitida = operacaoPermitida;
  c.aposGravar = aposGravar;
  c.modoDefinido = [](RecordWindow &w, EstadoFicha::Modo) { limitaPorDireitos(w); };
  c.botoesDefinidos = limitaPorDireitos;
  return c;
}

RecordWindow *Abre(const Arquivador::Abertura &a, QWidget *dono) {
  RecordWindow *w = RecordWindow::Cria(Configuracao(a), nullptr);
  if (!w)
    return nullptr;
  // A child of the main window's area when the opener stands in one, else a window of its own.
  QMdiArea *area = nullptr;
  for (QWidget *p = dono; p && !area; p = p->parentWidget())
    area = qobject_cast<QMdiArea *>(p);
  w->setAttribute(Qt::WA_DeleteOnClose);
  if (area) {
    QMdiSubWindow *sub = area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    area->setActiveSubWindow(sub);
  } else if (dono) {
    w->setParent(dono, Qt::Window);
  }
  w->show();
  return w;
}

void Instala() {
  Arquivador::AbridorJanela() = [](const Arquivador::Abertura &a, QWidget *dono) { return Abre(a, dono) != nullptr; };
}

} // namespace frmArquivador
