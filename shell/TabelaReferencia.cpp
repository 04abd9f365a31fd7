#include "TabelaReferencia.h"

#include "ConstrutorFicha.h"
#include "GrelhaDetalhe.h"
#include "RecordStore.h"
#include "RecordWindow.h"
#include "RegistoJanelas.h"
#include "cls2004UserGab.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/grid/LayoutGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace TabelaReferencia {

namespace {

const char *const kInfo[][2] = {
    {"Registo", "Criado em :"}, {"ControloData", "Actualizado :"}, {"ControloUser", "Utilizador :"}};

// The information panel shows the stamps as stored; it is read-only and bound
// to no column, so a save never writes it back.
void mostraInfo(RecordWindow &w, const QSqlRecord *linha) {
  for (int i = 0; i < 3; ++i) {
    auto *caixa = w.Campo<QLineEdit>(QStringLiteral("InfoTxt_%1").arg(i));
    if (!caixa)
      continue;
    QString texto;
    if (linha) {
      const QVariant v = linha->value(QString::fromLatin1(kInfo[i][0]));
      const QDate d = v.toDate();
      texto = d.isValid() && i < 2 ? d.toString(QStringLiteral("dd-MM-yyyy")) : v.toString();
    }
    caixa->setText(texto);
  }
}

// The lines grid in a frame under the first tab's fields.
void criaLinhas(RecordWindow &w, const LinhasReferencia &l) {
  QWidget *pagina = ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, 0);
  auto *grelhaPagina = pagina ? qobject_cast<QGridLayout *>(pagina->layout()) : nullptr;
  if (!grelhaPagina)
    return;
  auto *quadro = new QGroupBox(l.legenda, pagina);
  quadro->setObjectName(l.quadro);
  auto *v = new QVBoxLayout(quadro);
  auto *grelha = new LayoutGrid(quadro);
  grelha->setObjectName(l.nome);
  grelha->setColumns(l.colunas);
  grelha->setIdleFetch(false);
  v->addWidget(grelha);
  // The fields keep their rows; the grid takes the room the stretch row had.
  const int linha = grelhaPagina->rowCount();
  grelhaPagina->setRowStretch(linha - 1, 0);
  grelhaPagina->addWidget(quadro, linha, 0, 1, qMax(4, grelhaPagina->columnCount()));
  grelhaPagina->setRowStretch(linha, 1);
  auto *vistas = new QComboBox(quadro);
  vistas->setObjectName(QStringLiteral("cbViewsMOV"));
  vistas->setVisible(false);
  auto *g = new GrelhaDetalhe(grelha, vistas, l.formVistas, &w);
  g->setObjectName(QStringLiteral("LinhasReferencia"));
  g->titulo = w.Config().titulo;
  g->setLigacao(w.Ligacao(), w.Config().ligacao.isEmpty() ? Sessao::atual().LigacaoPrincipal : w.Config().ligacao);
  g->apresentacao = [titulo = w.Config().titulo, ordem = l.ordem](LayoutGrid &grelha) {
    // The card's code and description fill the centre when it is printed.
    grelha.printSettings().header1 = CabecalhoLinhas();
    grelha.printSettings().header3 = titulo;
    grelha.setViewMode(GridViewMode::Table);
    grelha.clearGroups();
    grelha.clearSortKeys();
    if (!ordem.isEmpty())
      grelha.addSortKey(ordem);
  };
  g->recarrega = [&w](bool aplicaVista) { CarregaLinhas(w, aplicaVista); };
  g->AbreVistas();
  w.setProperty("SqlLinhas", l.sql);
  w.setProperty("CondicaoLinhas", l.condicao);
}

// A register only looked at: the keys and buttons that write stay off.
void soConsulta(RecordWindow &w) {
  for (const char *k : {"GRAVAR", "NOVO", "ELIMINAR"})
    if (QAction *a = w.Tecla(QString::fromLatin1(k)))
      a->setEnabled(false);
  for (int i : {0, 2, 3})
    if (auto *b = w.Campo<QPushButton>(QStringLiteral("botao_%1").arg(i)))
      b->setEnabled(false);
}

} // namespace

QString TextoSoConsulta() {
  return QStringLiteral("Não pode eliminar registo! Os registos desta tabela só mudam por importação.");
}

QString PastaGeral() {
  return QStringLiteral("Ge&ral");
}

GrelhaDetalhe *Linhas(const RecordWindow &w) {
  return w.findChild<GrelhaDetalhe *>(QStringLiteral("LinhasReferencia"));
}

bool PodeEscrever(const RecordWindowConfig &c) {
  return c.exigeEscrita.vazia() || Direitos::cumpre(c.exigeEscrita, RegistoJanelas::factos());
}

void Carimba(const RecordStoreConfig &loja, RegistoDados &r) {
  const QDate hoje = QDate::currentDate();
  const auto data = [&](const char *coluna) {
    const ColumnDef *c = RecordStore::Coluna(loja.catalogo, loja.tabela, QString::fromLatin1(coluna));
    return c && c->type == ColumnType::Text ? QVariant(hoje.toString(Qt::ISODate)) : QVariant(hoje);
  };
  r.poe(QStringLiteral("ControloUser"), cls2004UserGab::atual().Codigo());
  r.poe(QStringLiteral("ControloData"), data("ControloData"));
  if (r.novo)
    r.poe(QStringLiteral("Registo"), data("Registo"));
}

RecordStoreConfig::Regra Regras(const RecordStoreConfig &loja, RecordStoreConfig::Regra propria) {
  RecordStoreConfig tabela;
  tabela.tabela = loja.tabela;
  tabela.catalogo = loja.catalogo;
  return [tabela, propria](DbConnection &cn, RegistoDados &r, QString &erro) {
    Carimba(tabela, r);
    return !propria || propria(cn, r, erro);
  };
}

RecordWindowConfig Configuracao(const DefinicaoTabelaReferencia &d) {
  RecordWindowConfig c;
  c.titulo = c.legenda = c.tituloFicha = d.titulo;
  c.tituloLista = d.tituloLista;
  c.tabela = d.tabela;
  c.colunaId = d.colunaId;
  c.colunaCodigo = d.colunaCodigo;
  c.colunaNome = c.colunaPesquisa = d.colunaNome;
  c.catalogo = d.catalogo;
  c.ligacao = d.ligacao;
  c.formVistas = d.formVistas;
  c.exigeEscrita.direito = d.direito;
  c.aparaTextos = true;
  c.releAposGravar = true;

  FichaDeclarada &f = c.ficha;
  f.nomePastas = QStringLiteral("EcrTab");
  f.pastas = {d.pastaPrincipal};
  f.texto(0, "", "Designação :").coluna = d.colunaNome;
  if (d.carimbos) {
    f.quadros << QuadroFicha{QStringLiteral("FrInfo"), d.pastaPrincipal, 20, QStringLiteral("Informação do Registo")};
    for (int i = 0; i < 3; ++i)
      f.poe(CampoFicha::Tipo::Texto, QStringLiteral("InfoTxt_%1").arg(i), "", kInfo[i][1], d.pastaPrincipal, 0, i, 1,
            QStringLiteral("FrInfo"));
    c.regras = Regras(c, {});
    c.carregaFicha = [](RecordWindow &w, const QSqlRecord &linha) { mostraInfo(w, &linha); };
    c.limpaFicha = [](RecordWindow &w, const QString &) { mostraInfo(w, nullptr); };
  }
  const LinhasReferencia linhas = d.linhas;
  c.preparaJanela = [linhas](RecordWindow &w) {
    for (int i = 0; i < 3; ++i)
      if (auto *caixa = w.Campo<QLineEdit>(QStringLiteral("InfoTxt_%1").arg(i)))
        caixa->setReadOnly(true);
    if (!linhas.sql.isEmpty())
      criaLinhas(w, linhas);
  };
  if (!d.linhas.sql.isEmpty()) {
    const QString coluna = d.linhas.colunaLigacao;
    const auto valor = d.linhas.valorLigacao;
    c.carregaFicha =
        Encadeia(c.carregaFicha, std::function<void(RecordWindow &, const QSqlRecord &)>(
                                     [coluna, valor](RecordWindow &w, const QSqlRecord &linha) {
                                       w.setProperty("ValorLinhas", valor ? valor(w, linha) : linha.value(coluna));
                                       CarregaLinhas(w, false);
                                     }));
    c.limpaFicha = Encadeia(c.limpaFicha,
                            std::function<void(RecordWindow &, const QString &)>([](RecordWindow &w, const QString &) {
                              w.setProperty("ValorLinhas", QVariant());
                              CarregaLinhas(w, false);
                            }));
    // The lines are open only while the card holds no unsaved change.
    c.modoDefinido = [quadro = d.linhas.quadro](RecordWindow &w, int modo) {
      if (auto *q = w.Campo<QGroupBox>(quadro))
        q->setEnabled(modo == 3);
    };
  }
  if (d.soConsulta) {
    c.modoDefinido = Encadeia(c.modoDefinido, std::function<void(RecordWindow &, int)>([](RecordWindow &w, int) {
                                w.ActivaCamposFicha(false);
                                soConsulta(w);
                              }));
    c.botoesDefinidos = soConsulta;
    // Keys that would write (Delete on the list too) do nothing here.
    c.accaoPropria = [](RecordWindow &, const QString &chave) {
      return chave == QLatin1String("GRAVAR") || chave == QLatin1String("NOVO") || chave == QLatin1String("ELIMINAR");
    };
    c.podeEliminar = [](DbConnection &, const QString &, QString &motivo) {
      motivo = TextoSoConsulta();
      return false;
    };
  }
  return c;
}

QString CabecalhoLinhas() {
  return QStringLiteral("«[CODIGO]» -  «[DESCRICAO]»");
}

void CarregaLinhas(RecordWindow &w, bool aplicaVista) {
  GrelhaDetalhe *g = Linhas(w);
  if (!g || !w.Ligacao())
    return;
  const QVariant valor = w.property("ValorLinhas");
  const QString sql = w.property("SqlLinhas").toString();
  const QString condicao = w.property("CondicaoLinhas").toString();
  QString erro;
  if (!g->Carrega(sql, condicao, {valor.isValid() && !valor.isNull() ? valor : QVariant(qint64(0))}, aplicaVista,
                  &erro)) {
    QString m = QStringLiteral("FALHA AO PREPARAR GRELHA DE TAXAS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
}

} // namespace TabelaReferencia
