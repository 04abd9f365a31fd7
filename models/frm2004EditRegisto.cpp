#include "frm2004EditRegisto.h"

#include "ArmazemModelos.h"
#include "CatalogoModelos.h"
#include "FicheiroModelo.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"
#include "payslips/Cls07EditObj.h"
#include "payslips/ModelosRecibo.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/PrinterList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

namespace frm2004EditRegisto {

namespace {

const QString kDefeito = QStringLiteral("(Impressora por Defeito)");

// What the card holds besides its declared fields: the shown model's block
// (replaced by an import, written by the next save) and the import button.
struct EstadoModelo {
  QString bloco;
  QPointer<QPushButton> importa;
};

struct Campos {
  Controlo<QComboBox> tipo, impressora;
  Controlo<QCheckBox> alteraImpressora;
  Controlo<QSpinBox> margens[4]; // top, left, right, bottom
};

int tipoDe(const QVariant &v) {
  return std::clamp(v.toString().trimmed().toInt(), 0, 2);
}

GridColumn &margem(GridColumn &c) {
  c.valueType = GridValueType::Integer;
  // A positive margin as a number; zero and a negative one as "N/D" (a value
  // list would show every other margin as the empty text).
  c.format = QStringLiteral("##0;N/D;N/D");
  c.headerAlignment = c.textAlignment = GridAlignment::Right;
  return c;
}

// The model file chosen for an import (its path as chosen, nothing cut from it).
bool pedeImportar(QString &caminho, QWidget *dono) {
  QString titulo, filtro = QStringLiteral("Configuracao (*.CFS)|*.CFS");
  bool soLeitura = false;
  int indice = 1, opcoes = CV2004CommonDlg::OpcoesHabituais;
  caminho = Sessao::atual().PastaPrograma();
  return CV2004CommonDlg::DialogoAbrir(caminho, titulo, true, false, soLeitura, true, filtro, indice, QString(),
                                       QStringLiteral("Importar Configuracao "), QStringLiteral("*.CFS"), dono,
                                       opcoes) &&
         FicheiroModelo::EModelo(caminho);
}

bool pedeExportar(QString &caminho, QWidget *dono) {
  QString titulo, filtro = QStringLiteral("Formato CFS (*.cfs)| *.CFS");
  int indice = 1, opcoes = CV2004CommonDlg::OpcoesHabituais;
  return CV2004CommonDlg::DialogoGravar(caminho, titulo, true, filtro, indice, QString(),
                                        QStringLiteral("Exportar para CFS "), QStringLiteral("*.CFS"), dono, opcoes) &&
         !caminho.trimmed().isEmpty();
}

void aviso(RecordWindow &w, const QString &texto, int tipo = 1) {
  CV2004RotinasBase::Mensagem(texto, Titulo, tipo, 0, &w);
}

void importa(RecordWindow &w, const Campos &k, EstadoModelo &e) {
  if (w.IdRegisto().toInt() < 1 || !w.Ligacao())
    return;
  QString caminho;
  if (!pedeImportar(caminho, &w))
    return;
  QString erro;
  QByteArray texto;
  const auto m = FicheiroModelo::Le(caminho, erro, &texto);
  if (!m) {
    // The card and its block stay as they were.
    aviso(w, erro, 2);
    return;
  }
  // The register keeps pay-slip models only; the editor opens the other types.
  if (m->TipoDoc != ModeloImpressao::TipoCurto && m->TipoDoc != ModeloImpressao::TipoPagina) {
    aviso(w,
          QStringLiteral("%1: O modelo é do tipo %2, que não é um tipo de recibo.")
              .arg(QFileInfo(caminho).fileName())
              .arg(m->TipoDoc),
          2);
    return;
  }
  RegistoModelo r;
  ArmazemModelos::Importa(r, *m);
  // The block is the file's definition as it stands, whatever of it the card does not show;
  // the margins are its header zone's (E1).
  e.bloco = QString::fromUtf8(texto);
  if (auto d = DefinitionContainer::fromBlock(texto)) {
    Cls07EditObj o(&*d);
    if (o.SetColumn(1)) {
      r.MTopModelo = qRound(o.Topo());
      r.MEsqModelo = qRound(o.Esquerda());
      r.MInfModelo = Cls07EditObj::numero(o.texto());
    }
  }
  const int valores[4] = {r.MTopModelo, r.MEsqModelo, r.MDirModelo, r.MInfModelo};
  for (int i = 0; i < 4; ++i)
    k.margens[i].poe(w, valores[i]);
  if (QComboBox *t = k.tipo.em(w))
    t->setCurrentIndex(r.TipoModelo);
  if (w.SeguirAlteracoes())
    w.MarcarFichaAlterada();
}

void exporta(RecordWindow &w, const Campos &k, const EstadoModelo &e) {
  const QComboBox *t = k.tipo.em(w);
  if (!t || t->currentIndex() <= 0 || w.IdRegisto().toInt() < 1) {
    aviso(w, QStringLiteral("Operação só possivel em Modelos não integrados"));
    return;
  }
  // The block goes out as it stands (whatever of it the card and the slips do not read);
  // a card with no block has no definition to write.
  if (e.bloco.trimmed().isEmpty()) {
    aviso(w,
          QStringLiteral("O modelo %1 não tem definição: importe um ficheiro de modelo.")
              .arg(w.Codigo()->text().trimmed()),
          2);
    return;
  }
  QString caminho = w.Codigo()->text().trimmed();
  if (!pedeExportar(caminho, &w))
    return;
  QString erro;
  if (!FicheiroModelo::GravaBloco(e.bloco.trimmed().toUtf8(), FicheiroModelo::Caminho(caminho), erro))
    aviso(w, erro, 2);
}

// The stamps: the creator stays, the last change is the working date's; a
// stored model's block is checked, and not written over one another workstation
// saved. A new model takes neither kind nor block: it is an integrated one.
bool regrasGravacao(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
  r.poe(QStringLiteral("ControloData"), ctx.dataTrabalho);
  if (r.novo) {
    r.poe(QStringLiteral("ControloUser"), ctx.utilizador);
    return true;
  }
  const int tipo = r.extra.value(QStringLiteral("TipoModelo")).toInt();
  if (tipo > 0) {
    RegistoModelo m;
    m.CodModelo = r.codigo;
    m.ConfModelo = r.extra.value(QStringLiteral("ConfModelo")).toString();
    if (!ArmazemModelos::Modelo(m, erro))
      return false;
  }
  // The block is no column of the card: a block another workstation saved
  // since the card was read is not overwritten.
  if (tipo > 0 && !r.lido.isEmpty()) {
    const QVariant agora = cn.scalar(QStringLiteral("SELECT ConfModelo FROM Modelos WHERE IdModelo = ?"), {r.id});
    const QVariant tipoAgora = cn.scalar(QStringLiteral("SELECT TipoModelo FROM Modelos WHERE IdModelo = ?"), {r.id});
    if (ModelosRecibo::TextoDoBloco(agora) != ModelosRecibo::TextoDoBloco(r.lido.value(QStringLiteral("ConfModelo"))) ||
        tipoDe(tipoAgora) != tipoDe(r.lido.value(QStringLiteral("TipoModelo")))) {
      erro = QStringLiteral("O modelo %1 foi alterado noutro posto depois de ser lido. Leia-o de novo antes de "
                            "gravar.")
                 .arg(r.codigo.trimmed());
      return false;
    }
  }
  return true;
}

// The card's import button below its fields, the grid menu's caption and the
// printer list that follows "Alterar Impressora".
void preparaJanela(RecordWindow &w, const std::shared_ptr<Campos> &k, const std::shared_ptr<EstadoModelo> &e) {
  // The register's grid menu opens with "Vistas/Colunas".
  if (QAction *colunas = w.Tecla(QStringLiteral("COLUNAS")))
    colunas->setText(QStringLiteral("Vistas/Colunas"));
  auto *linhaBotao = new QHBoxLayout;
  e->importa = new QPushButton(QStringLiteral("Importar Modelo"), w.Ficha());
  e->importa->setObjectName(QStringLiteral("ImportFile"));
  e->importa->setAutoDefault(false);
  linhaBotao->addStretch(1);
  linhaBotao->addWidget(e->importa);
  if (auto *l = qobject_cast<QBoxLayout *>(w.Ficha()->layout()))
    l->addLayout(linhaBotao);
  QPointer<RecordWindow> janela(&w);
  QObject::connect(e->importa, &QPushButton::clicked, &w, [janela, k, e] {
    if (janela)
      importa(*janela, *k, *e);
  });
  // The printer list opens only while "Alterar Impressora" is ticked; the box
  // starts unticked and keeps what the user set.
  QCheckBox *chk = k->alteraImpressora.em(w);
  QComboBox *lista = k->impressora.em(w);
  if (chk && lista) {
    lista->setEnabled(false);
    QObject::connect(chk, &QCheckBox::toggled, lista, &QWidget::setEnabled);
  }
}

// The card's own fields below the code table's: the notes, the kind, the four
// margins and the printer.
void declaraCampos(FichaDeclarada &f, int linha, Campos &k) {
  f.texto(QStringLiteral("ObsModelo"), QStringLiteral(" Observações :"), acima(linha++, 0, 3))
      .nome(QStringLiteral("EcrTxt_1"))
      .largura(50)
      .naLista(QStringLiteral("Observações"), 4600, QStringLiteral("Observações sobre o Modelo"),
               QStringLiteral("Obs: "), QStringLiteral("N/ Definida"));
  // The kind is written by the save's own step, and only above 0: a model
  // never goes back to an integrated one through the register.
  Declaracao<QComboBox> tipo =
      f.lista(QString(), QStringLiteral(" Tipo de Modelo"),
              {QStringLiteral("Integrado"), QStringLiteral("Recibo"), QStringLiteral("Recibo c/Colunas")},
              acima(linha++))
          .nome(QStringLiteral("TipoDoc"));
  tipo.campo().vigiado = false; // choosing a kind marks nothing
  k.tipo = tipo;
  f.titulo(QStringLiteral("Margens"), acima(linha++));
  const char *const margens[4][5] = {
      {"MTopModelo", " Sup.:", "M.Sup.", "Margem Superior Modelo", "M.Sup: "},
      {"MEsqModelo", " Esq.:", "M.Esq.", "Margem Esquerda Modelo", "M.Esq:"},
      {"MDirModelo", " Dir.:", "M.Dir.", "Margem Direita Modelo", "M.Dir.: "},
      {"MInfModelo", " Inf.:", "M.Inf.", "Margem Inferior Modelo", "M.Inf: "},
  };
  for (int i = 0; i < 4; ++i) {
    Declaracao<QSpinBox> m =
        f.inteiro(QString::fromLatin1(margens[i][0]), QString::fromUtf8(margens[i][1]), acima(linha + i / 2, i % 2))
            .nome(QStringLiteral("EcrValor_%1").arg(i))
            .limites(0, 32767)
            .naLista(QString::fromUtf8(margens[i][2]), 800, QString::fromUtf8(margens[i][3]),
                     QString::fromUtf8(margens[i][4]), QStringLiteral("N/ Definida"));
    margem(*m.campo().colunaLista);
    k.margens[i] = m;
  }
  linha += 2;
  k.alteraImpressora =
      f.caixa(QString(), QStringLiteral("Alterar Impressora"), acima(linha++)).nome(QStringLiteral("ChkImp")).proprio();
  k.impressora =
      f.lista(QString(), QStringLiteral(" Impressora"), QStringList{kDefeito} + PrinterList::names(), acima(linha++))
          .nome(QStringLiteral("ListPrinter"))
          .soVigiado();
}

// The register as a code table of its own: Modelos by code and designation,
// its titles, the year's connection and the least size (the right is the menu entry's).
DefinicaoTabelaReferencia tabelaModelos() {
  DefinicaoTabelaReferencia d;
  d.fichaCodigos = true;
  d.tabela = QStringLiteral("Modelos");
  d.colunaId = QStringLiteral("IdModelo");
  d.colunaCodigo = QStringLiteral("CodModelo");
  d.colunaNome = QStringLiteral("DescModelo");
  d.titulo = Titulo;
  d.tituloFicha = QStringLiteral("Modelos de Impressão");
  d.tituloLista = QStringLiteral("Lista de Modelos de Impressão");
  d.descricaoCodigo = QStringLiteral("Código do Modelo");
  d.descricaoNome = QStringLiteral("Designação da Modelo");
  d.legendaNome = QStringLiteral("Designação do Modelo");
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = FormVistas;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.larguraMinima = 9200;
  d.alturaMinima = 6000;
  return d;
}

// The kind in the list, by its name, hidden until the user shows it.
void declaraColunaTipo(RecordWindowConfig &c) {
  GridColumn &tipoLista =
      c.colunaLista(QStringLiteral("TipoModelo"), QStringLiteral("Tipo"), 1500, QStringLiteral("Tipo de Modelo"),
                    QStringLiteral("Tipo: "), QStringLiteral("N/ Definido"));
  tipoLista.valueType = GridValueType::Integer;
  tipoLista.valueList.add(0, QStringLiteral("Integrado      "));
  tipoLista.valueList.add(1, QStringLiteral("Recibo           "));
  tipoLista.valueList.add(2, QStringLiteral("Recibo c/ Colunas"));
  tipoLista.visible = false;
}

// The list in the register's order after the code and the designation: the
// kind, the four margins, the notes, then the stamps.
void ordenaLista(RecordWindowConfig &c) {
  const QStringList ordem{QStringLiteral("TipoModelo"), QStringLiteral("MTopModelo"),   QStringLiteral("MEsqModelo"),
                          QStringLiteral("MDirModelo"), QStringLiteral("MInfModelo"),   QStringLiteral("ObsModelo"),
                          QStringLiteral("Registo"),    QStringLiteral("ControloUser"), QStringLiteral("ControloData")};
  for (CampoFicha &campo : c.ficha.campos)
    if (campo.colunaLista && ordem.contains(campo.coluna))
      campo.colunaLista->position = 3 + int(ordem.indexOf(campo.coluna));
  for (GridColumn &coluna : c.colunasExtra)
    if (ordem.contains(coluna.key))
      coluna.position = 3 + int(ordem.indexOf(coluna.key));
}

// The card's kind, printer and model block as a model is read, cleared and
// given to the save; the import button as the mode changes.
void ligaFicha(RecordWindowConfig &c, const std::shared_ptr<Campos> &k, const std::shared_ptr<EstadoModelo> &e) {
  c.preparaJanela += [k, e](RecordWindow &w) { preparaJanela(w, k, e); };
  // The import needs a saved model, whatever the mode.
  c.modoDefinido += [e](RecordWindow &w, EstadoFicha::Modo) {
    if (e->importa)
      e->importa->setEnabled(w.IdRegisto().toInt() >= 1);
  };
  c.carregaFicha += [k, e](RecordWindow &w, const QSqlRecord &r) {
    const int t = tipoDe(r.value(QStringLiteral("TipoModelo")));
    if (QComboBox *x = k->tipo.em(w))
      x->setCurrentIndex(t);
    // The block of this model only: another model's never stays on its card.
    e->bloco = t > 0 ? ModelosRecibo::TextoDoBloco(r.value(QStringLiteral("ConfModelo"))) : QString();
    if (QComboBox *x = k->impressora.em(w)) {
      const QString nome = r.value(QStringLiteral("ImpressoraModelo")).toString().trimmed();
      const int i = nome.isEmpty() ? 0 : x->findText(nome, Qt::MatchFixedString);
      x->setCurrentIndex(i < 0 ? 0 : i);
    }
    if (e->importa)
      e->importa->setEnabled(true);
  };
  c.limpaFicha += [k, e](RecordWindow &w, const QString &) {
    if (QComboBox *x = k->tipo.em(w))
      x->setCurrentIndex(0);
    if (QComboBox *x = k->impressora.em(w))
      x->setCurrentIndex(0);
    e->bloco.clear();
    if (e->importa)
      e->importa->setEnabled(false);
  };
  c.dadosFicha += [k, e](RecordWindow &w, RegistoDados &r) {
    const QComboBox *t = k->tipo.em(w);
    r.extra.insert(QStringLiteral("TipoModelo"), t ? t->currentIndex() : 0);
    r.extra.insert(QStringLiteral("ConfModelo"), e->bloco);
    // A new model always takes the printer chosen; a stored one only while "Alterar Impressora" is ticked.
    const QCheckBox *chk = k->alteraImpressora.em(w);
    const QComboBox *p = k->impressora.em(w);
    if (p && (r.novo || (chk && chk->isChecked())))
      r.poe(QStringLiteral("ImpressoraModelo"), p->currentIndex() <= 0 ? QString() : p->currentText());
  };
}

// The save's rules and the model's block written with the card; the help key;
// the save's failure; what a delete asks first.
void declaraGravacao(RecordWindowConfig &c) {
  c.regras = regrasGravacao;
  // The block of a stored model only, and its failure told in the error dialog like the row's own.
  c.passosGravacao << RecordStoreConfig::Regra([](DbConnection &cn, RegistoDados &r, QString &erro) {
    const int tipo = r.extra.value(QStringLiteral("TipoModelo")).toInt();
    if (r.novo || tipo <= 0 ||
        ArmazemModelos::GravaBloco(cn, r.id, tipo, r.extra.value(QStringLiteral("ConfModelo")).toString(), erro))
      return true;
    r.falhaInesperada = true;
    return false;
  });
  // The register's help key on the toolbar opens nothing.
  c.accaoPropria = [antes = c.accaoPropria](RecordWindow &w, const QString &chave) {
    return chave == QLatin1String("HELP") || (antes && antes(w, chave));
  };
  c.textos.tituloFalhaGravar = Titulo;
  c.textos.falhaGravar = QStringLiteral("FALHA AO ACTUALIZAR/INSERIR MODELO");
}

// The toolbar's "Exportar Modelo" on the card and "Listagem Modelos" on the list.
void declaraComandos(RecordWindowConfig &c, const std::shared_ptr<Campos> &k, const std::shared_ptr<EstadoModelo> &e) {
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("EXPORTAR"),
                                                      QStringLiteral("Exportar Modelo"),
                                                      [k, e](RecordWindow &w) { exporta(w, *k, *e); }};
  c.comandosBarra << RecordWindowConfig::ComandoBarra{
      QStringLiteral("LISTA"), QStringLiteral("VISUALIZAR"), QStringLiteral("Listagem Modelos"), [](RecordWindow &w) {
        TabelaReferencia::ActivaListagem(
            ListagemModelos, &w, w.windowTitle(),
            QStringLiteral("Tem de Importar/Configurar a Listagem Nº%1").arg(ListagemModelos));
      }};
}

} // namespace

RecordWindowConfig Configuracao() {
  const DefinicaoTabelaReferencia d = tabelaModelos();
  // As every code table's: a delete shows the neighbouring model, and a new
  // card follows when the list is left empty.
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // The code change looks the new code up among all the records: the card's own code, left in the box, is
  // refused as taken.
  c.comp.codigoProprioRecusado = true;
  // The questions before a loss of unsaved changes: OK and Cancel under the
  // stop sign; before a delete: OK and Cancel under the exclamation sign.
  c.comp.perdaOkCancelar = true;
  c.tipoConfirmaEliminar = CV2004RotinasBase::PerguntaOkCancelarAviso;
  c.legendaCodigo = QStringLiteral("Código :");
  c.cabecalho1Lista = QStringLiteral("\r");
  c.cabecalho3Lista = QStringLiteral("MODELOS DE IMPRESSÃO");

  FichaDeclarada &f = c.ficha;
  f.pastas = {QStringLiteral("Modelo")};
  for (CampoFicha &campo : f.campos)
    if (campo.coluna == QLatin1String("Registo"))
      campo.legenda = QStringLiteral(" Data :");
  auto k = std::make_shared<Campos>();
  declaraCampos(f, TabelaReferencia::LinhaLivre(d), *k);
  declaraColunaTipo(c);
  ordenaLista(c);

  auto e = std::make_shared<EstadoModelo>();
  ligaFicha(c, k, e);
  declaraGravacao(c);
  declaraComandos(c, k, e);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frm2004EditRegisto
