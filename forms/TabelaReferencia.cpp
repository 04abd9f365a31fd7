#include "TabelaReferencia.h"

#include "GrelhaDetalhe.h"
#include "JanelaPrincipal.h"
#include "RecordStore.h"
#include "RecordWindow.h"
#include "RegistoJanelas.h"
#include "ServicosFicha.h"
#include "TipoColuna.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "custom/Cls06NovosCampos.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/ButtonBar.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <memory>
#include <utility>

namespace TabelaReferencia {

namespace {

const char *const kInfo[][2] = {
    {"Registo", "Criado em :"}, {"ControloData", "Actualizado :"}, {"ControloUser", "Utilizador :"}};

// A text put in a stamp's box or label.
void poeInfo(QWidget *c, const QString &texto) {
  if (auto *e = qobject_cast<QLineEdit *>(c))
    e->setText(texto);
  else if (auto *l = qobject_cast<QLabel *>(c))
    l->setText(texto);
}

} // namespace

void MostraInfo(RecordWindow &w, const PainelInfo &p, const QSqlRecord *linha, bool textoGuardado) {
  const Controlo<QWidget> caixas[3] = {p.criado, p.actualizado, p.utilizador};
  for (int i = 0; i < 3; ++i) {
    QWidget *caixa = caixas[i].em(w);
    if (!caixa)
      continue;
    QString texto;
    if (linha) {
      const QVariant v = linha->value(QString::fromLatin1(kInfo[i][0]));
      const QDate d = v.toDate();
      texto = d.isValid() && i < 2
                  ? d.toString(textoGuardado ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd-MM-yyyy"))
                  : v.toString().trimmed();
      if (i == 1 && p.actualizadoDataSistema) {
        const QDate hoje = Sessao::atual().relogio->hoje();
        const bool tipada = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
        const QDate dia = v.isNull() ? hoje
                          : tipada   ? v.toDate()
                                     : CV2004RotinasBase::TextoParaData(v.toString().trimmed(), hoje);
        texto = QLocale::system().toString(dia, QLocale::ShortFormat);
      } else if (i == 1 && p.actualizadoVazioHoje && texto.isEmpty()) {
        texto = Sessao::atual().relogio->hoje().toString(QStringLiteral("dd-MM-yyyy"));
      }
    } else {
      texto = i < 2 ? Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")) : ServicosFicha::utilizador();
    }
    poeInfo(caixa, texto);
  }
}

void DataTrabalhoAposActualizar(RecordWindowConfig &c, const PainelInfo &p) {
  auto actualizou = std::make_shared<bool>(false);
  c.aposGravar += [p, actualizou](RecordWindow &w, bool novo) {
    *actualizou = !novo;
    // A card an update leaves as typed is not read again: its label takes the date at once.
    if (QWidget *a = p.actualizado.em(w); a && !novo && w.Config().comp.fichaComoEscritaAposActualizar) {
      poeInfo(a, Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
      *actualizou = false;
    }
  };
  c.carregaFicha += [p, actualizou](RecordWindow &w, const QSqlRecord &) {
    if (QWidget *a = p.actualizado.em(w); std::exchange(*actualizou, false) && a)
      poeInfo(a, Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
  };
  c.limpaFicha += [actualizou](RecordWindow &, const QString &) { *actualizou = false; };
}

namespace {

// A register only looked at: the keys and buttons that write stay off.
void soConsulta(RecordWindow &w) {
  for (const char *k : {"GRAVAR", "NOVO", "ELIMINAR"})
    if (QAction *a = w.Tecla(QString::fromLatin1(k)))
      a->setEnabled(false);
  for (int i : {0, 2, 3})
    if (QPushButton *b = w.Botao(i))
      b->setEnabled(false);
}

} // namespace

QString TextoSemListagem(int numero) {
  return QStringLiteral("Tem de Importar/Configurar a Listagem nº%1").arg(numero);
}

void ExecutaListagem(RecordWindow &w, int numero) {
  const RecordWindowConfig &c = w.Config();
  const bool ficha = w.FichaVisivel();
  const QString codigo = (ficha ? w.Codigo()->text() : w.ValorColunaLista(c.colunaCodigo)).trimmed();
  const QString nome = (ficha ? w.ValorCampo(0).toString() : w.ValorColunaLista(c.colunaNome)).trimmed();
  const QString data = Sessao::atual().DataTrabalho.toString(Qt::ISODate);
  QString motivo;
  JanelaPrincipal *principal = JanelaPrincipal::atual();
  if (principal && principal->MostraListagem(numero, {codigo, nome, data, data}, w.Ligacao(), motivo))
    return;
  if (!motivo.isEmpty())
    CV2004RotinasBase::Mensagem(motivo, c.titulo, 4, 0, principal);
}

bool ActivaListagem(int numero, QWidget *dono, const QString &titulo, const QString &semListagem,
                    const QVariantList &parametros) {
  JanelaPrincipal *principal = JanelaPrincipal::atual();
  if (principal && principal->ActivaListagem(numero, parametros))
    return true;
  CV2004RotinasBase::Mensagem(semListagem.isEmpty() ? TextoSemListagem(numero) : semListagem, titulo, 1, 0, dono);
  return false;
}

QString TextoSoConsulta() {
  return QStringLiteral("Não pode eliminar registo! Os registos desta tabela só mudam por importação.");
}

QString PastaGeral() {
  return QStringLiteral("Ge&ral");
}

GridColumn &Designacao(RecordWindowConfig &c) {
  return *c.ficha.campos[0].colunaLista;
}

GridColumn &ColunaData(GridColumn &c) {
  // A stamp is a TIMESTAMP on one engine and "yyyy-MM-dd" text on the other
  // (older tables keep it as text on both): typed as a date and given its
  // picture, the grid and the grid's printing show both alike.
  return DaTipo(c, TipoColuna::Data);
}

bool PodeEscrever(const RecordWindowConfig &c) {
  return c.exigeEscrita.vazia() || Direitos::cumpre(c.exigeEscrita, RegistoJanelas::factos());
}

QDate DiaCarimbo(DbConnection &cn, const ContextoRegisto &ctx, bool dataTrabalho) {
  if (dataTrabalho && ctx.dataTrabalho.isValid())
    return ctx.dataTrabalho;
  // Every workstation stamps the same day: the server's, read in the save's
  // own transaction; a context without it (a test's clock) keeps its clock.
  if (ctx.dataDoServidor) {
    const QDate servidor = QDate::fromString(
        cn.scalar(QStringLiteral("SELECT ") + cn.dialect().currentDateText()).toString().left(10), Qt::ISODate);
    if (servidor.isValid())
      return servidor;
  }
  return ctx.relogio->hoje();
}

void Carimba(DbConnection &cn, const RecordStoreConfig &loja, const ContextoRegisto &ctx, RegistoDados &r,
             bool dataTrabalho, bool criacao, bool utilizadorNaActualizacao) {
  const QDate hoje = DiaCarimbo(cn, ctx, dataTrabalho);
  const auto data = [&](const char *coluna) {
    const ColumnDef *c = RecordStore::Coluna(loja.catalogo, loja.tabela, QString::fromLatin1(coluna));
    return c && c->type == ColumnType::Text ? QVariant(hoje.toString(Qt::ISODate)) : QVariant(hoje);
  };
  if (r.novo || utilizadorNaActualizacao)
    r.poe(QStringLiteral("ControloUser"), ctx.utilizador);
  r.poe(QStringLiteral("ControloData"), data("ControloData"));
  // A card that shows the creation date (the code tables') keeps the one typed.
  const QVariant registo = r.valor(QStringLiteral("Registo"));
  if (criacao && r.novo && (registo.isNull() || registo.toString().isEmpty()))
    r.poe(QStringLiteral("Registo"), data("Registo"));
}

void TextosTabela(RecordWindowConfig &c) {
  c.textos.tipoRecusaEliminar = 1;
  FalhasContagem(c);
  if (!c.podeEliminar)
    return;
  c.podeEliminar = [verifica = c.podeEliminar](DbConnection &cn, const ContextoRegisto &ctx, const QString &codigo,
                                               QString &motivo) {
    if (verifica(cn, ctx, codigo, motivo))
      return true;
    if (motivo.startsWith(RegistoEmUso::TextoEmUso()))
      motivo = RegistoEmUso::TextoEmUso();
    return false;
  };
}

void FalhasContagem(RecordWindowConfig &c) {
  c.textosContagem.insercao = QStringLiteral("Falha ao Inserir novo Registo.");
  c.textosContagem.nenhumActualizado = QStringLiteral("Registo não encontrado ao actualizar.");
  c.textosContagem.variosActualizados = QStringLiteral("Foram encontrados %1 registos para actualizar");
  c.textos.tituloFalhaContagem = QStringLiteral("Gravar Ficha de dados");
}

void IdPeloCodigo(RecordWindowConfig &c) {
  c.idPeloCodigo.lido = true;
  c.idPeloCodigo.semLinha = QStringLiteral("Falha ao Obter ID do Registo actual");
  c.idPeloCodigo.falhaLeitura = QStringLiteral("Falha ao pesquisar ID do Registo.\n(%1)");
  if (c.textos.tituloFalhaContagem.isEmpty())
    c.textos.tituloFalhaContagem = QStringLiteral("Gravar Ficha de dados");
}

RecordStoreConfig::Regra Regras(const RecordStoreConfig &loja, RecordStoreConfig::Regra propria, bool dataTrabalho,
                                bool criacao, bool utilizadorNaActualizacao) {
  RecordStoreConfig tabela;
  tabela.tabela = loja.tabela;
  tabela.catalogo = loja.catalogo;
  return [tabela, propria, dataTrabalho, criacao,
          utilizadorNaActualizacao](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
    Carimba(cn, tabela, ctx, r, dataTrabalho, criacao, utilizadorNaActualizacao);
    return !propria || propria(cn, ctx, r, erro);
  };
}

int LinhaLivre(const DefinicaoTabelaReferencia &d) {
  return d.colunaActivo.isEmpty() ? 2 : 3;
}

namespace {

// A numbered listing of the code tables' side bar, run by the main window;
// one the company has not installed is told.
RecordWindowConfig::ComandoBarra listagem(const QString &chave, const QString &legenda, int numero) {
  return {QStringLiteral("LISTA"), chave, legenda, [numero](RecordWindow &w) {
            // The record's code and designation, and the working date twice.
            const QString data = Sessao::atual().DataTrabalho.toString(Qt::ISODate);
            ActivaListagem(numero, &w, w.windowTitle(), QString(),
                           {w.CodigoMostrado().trimmed(), w.ValorCampo(0).toString().trimmed(), data, data});
          }};
}

// The code tables' card: designation, flag and creation date, then the
// register's own rows, then the last change and its user (held, bound to no
// column, so a save never writes them back; the stamps do).
void fichaCodigos(RecordWindowConfig &c, const DefinicaoTabelaReferencia &d) {
  if (d.listagemLista > 0)
    c.comandosBarra << listagem(QStringLiteral("VISUALIZAR"), QStringLiteral("Listagem"), d.listagemLista);
  if (d.listagemFicha > 0)
    c.comandosBarra << listagem(QStringLiteral("LISTAFICHA"), QStringLiteral("Ficha"), d.listagemFicha);
  // A delete on the card shows the record of the row above (the second row's
  // when the first went; a new card when none is left); one on the list leaves
  // its row number current, the following record, and a list left empty gives
  // a new card.
  c.comp.limpaAposEliminar = false;
  c.comp.eliminaParaAnterior = false;
  c.comp.novoListaVazia = true;
  FichaDeclarada &f = c.ficha;
  f.pastas.clear();
  c.colunaPesquisa.clear(); // the search box lists the codes
  c.codigoLista.description = d.descricaoCodigo;
  int linha = 0;
  f.texto(d.colunaNome, d.legendaNome, acima(linha++))
      .nome(QStringLiteral("EcrTxt_0"))
      .naLista(QStringLiteral("Designação"), 4600, d.descricaoNome, QStringLiteral("Designação: "), d.semNome)
      .colunaLista()
      .visible = d.nomeVisivel;
  if (!d.colunaActivo.isEmpty()) {
    f.caixa(d.colunaActivo, d.legendaActivo, acima(linha++)).nome(QStringLiteral("EcrFlag_0"));
    GridColumn &a = c.colunaLista(d.colunaActivo, QStringLiteral("Activo"), 1000,
                                  QStringLiteral("Código no activo (S/N)"), QStringLiteral("Activo: "));
    a.valueType = GridValueType::Integer;
    a.valueList.add(1, QStringLiteral("Sim"));
    a.valueList.add(0, QStringLiteral("Não"));
    a.headerAlignment = a.textAlignment = GridAlignment::Centre;
  }
  Controlo<QDateEdit> registo =
      f.data(QStringLiteral("Registo"), QStringLiteral("Registo :"), acima(linha++))
          .nome(QStringLiteral("EcrData_0"))
          .naLista(QStringLiteral("Registo"), 950, QStringLiteral("Data de Registo"), QStringLiteral("Registo: "));
  ColunaData(*f.campos.last().colunaLista);
  PainelInfo p;
  const int info = 20;
  p.utilizador =
      f.rotulo(QString(), QStringLiteral("Utilizador :"), acima(info, 0)).nome(QStringLiteral("InfoTxt_2")).soVigiado();
  p.actualizado = f.rotulo(QString(), QStringLiteral("Última Alteração :"), acima(info, 1))
                      .nome(QStringLiteral("InfoTxt_1"))
                      .soVigiado();
  // The last change of a stored record that has none reads as today.
  p.actualizadoVazioHoje = true;
  p.actualizadoDataSistema = d.ultimaAlteracaoDataSistema;
  c.regras = Regras(c, {}, true);
  c.carregaFicha +=
      [p, registo, dataTrabalho = d.registoVazioNaDataTrabalho](RecordWindow &w, const QSqlRecord &linha) {
        MostraInfo(w, p, &linha);
        if (QDateEdit *data = registo.em(w);
            data && dataTrabalho && linha.value(QStringLiteral("Registo")).toString().trimmed().isEmpty())
          data->setDate(Sessao::atual().DataTrabalho);
      };
  // A new card: the working date as its creation date, which the user may change.
  c.limpaFicha += [p, registo](RecordWindow &w, const QString &) {
    MostraInfo(w, p, nullptr);
    if (QDateEdit *data = registo.em(w))
      data->setDate(Sessao::atual().DataTrabalho);
  };
  // A card left as typed after an update shows the working date as its last change, the date the save stamped.
  c.aposGravar += [p](RecordWindow &w, bool novo) {
    if (QWidget *a = p.actualizado.em(w); a && !novo && w.Config().comp.fichaComoEscritaAposGravar)
      poeInfo(a, Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
  };
  GridColumn &u =
      c.colunaLista(QStringLiteral("ControloUser"), QStringLiteral("Utilizador"), 950,
                    QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: "));
  u.visible = false;
  u.headerAlignment = GridAlignment::Centre;
  GridColumn &a = c.colunaLista(QStringLiteral("ControloData"), QStringLiteral("Última Alteração"), 1300,
                                QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: "));
  ColunaData(a);
  a.visible = false;
  // "Alterar Código" of the side bar: the code label's click, on a stored record.
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("GERAL"),
                                                      QStringLiteral("Alterar Código"), [](RecordWindow &w) {
                                                        if (w.IdRegisto().toInt() >= 1)
                                                          w.ClickCodigo();
                                                      }};
}

} // namespace

namespace {

// The designation's list column as wide as the definition says.
void larguraNome(RecordWindowConfig &c, const DefinicaoTabelaReferencia &d) {
  if (d.larguraNome > 0)
    Designacao(c).width = d.larguraNome;
}

// The values a definition leaves to the table's name and the register's own words.
DefinicaoTabelaReferencia completa(DefinicaoTabelaReferencia d) {
  const auto poe = [](QString &valor, const QString &omissao) {
    if (valor.isEmpty())
      valor = omissao;
  };
  poe(d.colunaId, QStringLiteral("Id") + d.tabela);
  poe(d.colunaCodigo, QStringLiteral("Cod") + d.tabela);
  poe(d.colunaNome, QStringLiteral("Desc") + d.tabela);
  poe(d.tituloLista, QStringLiteral("Lista de ") + d.titulo);
  if (!d.doRegisto.isEmpty()) {
    poe(d.descricaoCodigo, QStringLiteral("Código ") + d.doRegisto);
    poe(d.descricaoNome, QStringLiteral("Designação ") + d.doRegisto);
    if (d.descricaoRegisto == DefinicaoTabelaReferencia{}.descricaoRegisto)
      d.descricaoRegisto += QLatin1Char(' ') + d.doRegisto;
  }
  return d;
}

} // namespace

namespace {

// The listings the listing system attaches to the window, in the side bar's
// group "Listagens", each run for the record shown.
void listagensDaJanela(RecordWindowConfig &c, int form) {
  c.preparaJanela += [form](RecordWindow &w) {
    if (!w.Ligacao() || !w.Barra())
      return;
    CV2004RotinasForms::CarregaListagensForm(&w, form, *w.Ligacao());
    QObject::connect(w.Barra(), &ButtonBar::itemClicked, &w, [&w](const QString &grupo, const ButtonBarItem &item) {
      if (grupo == QLatin1String("CFGMAPA") && item.key.startsWith(QLatin1String("CFG"), Qt::CaseInsensitive))
        ExecutaListagem(w, item.tag);
    });
  };
}

// The card group's items: GERAL, the first tab (unless that is the employees'
// list), and ANEXO, the employees' tab, under its caption; each shows its tab
// while no new record is on the card.
void itensFicha(RecordWindowConfig &c, const DefinicaoTabelaReferencia &d) {
  c.preparaJanela += [legenda = d.legendaGeral, soComCampos = d.geralSoComCamposExtra](RecordWindow &w) {
    QTabWidget *pastas = w.Pastas();
    ButtonBar *barra = w.Barra();
    if (!pastas || !barra)
      return;
    // The employees' tab, under the caption it shows (an extra-fields screen's detail list renames it).
    int anexo = int(w.Config().ficha.pastas.indexOf(PastaFuncionarios()));
    const QString grupo = w.Config().grupoFicha;
    const bool camposExtra = w.CamposExtra() && w.CamposExtra()->CamposActivos();
    // The extra fields' tab, under its caption; placed before the employees' tab, it moves that one on.
    int outros = -1;
    for (int i = 0; i < pastas->count() && camposExtra; ++i)
      if (pastas->widget(i)->objectName() == QLatin1String("frCampos"))
        outros = i;
    // The first tab: GERAL, under the extra fields' caption when theirs is the first.
    if (outros == 0)
      barra->addItem(grupo, QStringLiteral("GERAL"), pastas->tabText(0));
    else if (anexo != 0 && (camposExtra || !soComCampos))
      barra->addItem(grupo, QStringLiteral("GERAL"), legenda);
    if (outros >= 0 && anexo >= outros)
      ++anexo;
    if (outros > 0)
      barra->addItem(grupo, QStringLiteral("OUTROS"), pastas->tabText(outros));
    if (anexo >= 0)
      barra->addItem(grupo, QStringLiteral("ANEXO"), pastas->tabText(anexo));
    QObject::connect(barra, &ButtonBar::itemClicked, &w,
                     [&w, pastas, anexo, outros, grupo](const QString &g, const ButtonBarItem &item) {
                       const int pasta = g != grupo                            ? -1
                                         : item.key == QLatin1String("GERAL")  ? 0
                                         : item.key == QLatin1String("ANEXO")  ? anexo
                                         : item.key == QLatin1String("OUTROS") ? outros
                                                                               : -1;
                       if (pasta < 0 || !pastas->isTabEnabled(pasta) || w.EmInsercao())
                         return;
                       pastas->setCurrentIndex(pasta);
                       pastas->setFocus();
                     });
  };
}

} // namespace

void JanelaPadrao(RecordWindowConfig &c) {
  c.comp.barraTabela = true;
  c.comp.separadoresPorModo = true;
  c.comp.moveSempreActivos = true;
  c.comp.teclasListaVazia = true;
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  c.comp.deleteNaJanela = true;
  c.dicaCodigo = QStringLiteral("Clique para alterar código");
  c.legendaPesquisa = QStringLiteral("Pesquisa :");
}

// The information frame's label in the colours of the box `caixa` (its base and text), or of its frame.
void CoresInfoReg(QLabel *rotulo, const QWidget *caixa) {
  if (!rotulo)
    return;
  const QPalette de = caixa ? caixa->palette() : rotulo->parentWidget()->palette();
  QPalette cores = rotulo->palette();
  cores.setColor(QPalette::Window, de.color(caixa ? caixa->backgroundRole() : QPalette::Window));
  cores.setColor(QPalette::WindowText, de.color(caixa ? caixa->foregroundRole() : QPalette::WindowText));
  rotulo->setAutoFillBackground(true);
  rotulo->setPalette(cores);
}

namespace {

// The record's stamps: their frame on the main page, shown as stored, and the
// list's columns of the creation, the last change and its user.
void carimbosDaFicha(RecordWindowConfig &c, const DefinicaoTabelaReferencia &d) {
  FichaDeclarada &f = c.ficha;
  // The stamps' frame spans the page, whatever the columns above it.
  f.quadro(QStringLiteral("FrInfo"), d.carimbosAcima ? QString() : d.pastaPrincipal, 20,
           d.janelaPadrao ? QStringLiteral("Info") : QStringLiteral("Informação do Registo"), 0, -1);
  std::array<Controlo<QLabel>, 3> caixas;
  for (int i = 0; i < 3; ++i)
    caixas[size_t(i)] = f.rotulo(QString(), QString::fromUtf8(kInfo[i][1]), noQuadro(QStringLiteral("FrInfo"), 0, i))
                            .nome(QStringLiteral("InfoTxt_%1").arg(i))
                            .soVigiado();
  const PainelInfo p{caixas[0], caixas[1], caixas[2]};
  // Each stamp's label on a strip of its own, in the colours the frame's band copies on a new card.
  c.preparaJanela += [caixas](RecordWindow &w) {
    for (const Controlo<QLabel> &c : caixas)
      if (QLabel *rotulo = c.em(w)) {
        rotulo->setBackgroundRole(QPalette::Base);
        rotulo->setForegroundRole(QPalette::Text);
        rotulo->setAutoFillBackground(true);
      }
  };
  c.regras = Regras(c, {});
  // A stored stamp shows as it is stored, trimmed (or its date as "dd-MM-yyyy"); an empty one, nothing.
  c.carregaFicha += [p, guardado = !d.carimbosDataCurta](RecordWindow &w, const QSqlRecord &linha) {
    MostraInfo(w, p, &linha, guardado);
  };
  c.limpaFicha += [p](RecordWindow &w, const QString &) { MostraInfo(w, p, nullptr); };
  if (d.carimbosNovoDataSistema)
    c.limpaFicha += [p](RecordWindow &w, const QString &) {
      const QString dia = QLocale::system().toString(Sessao::atual().DataTrabalho, QLocale::ShortFormat);
      for (const Controlo<QWidget> &caixa : {p.criado, p.actualizado})
        if (QWidget *c = caixa.em(w))
          poeInfo(c, dia);
    };
  if (d.rotuloInfoReg) {
    const Controlo<QLabel> rotulo =
        f.titulo(QString(), noQuadro(QStringLiteral("FrInfo"), 1, 0, 3)).nome(QStringLiteral("lblInfoReg"));
    c.limpaFicha += [p, rotulo](RecordWindow &w, const QString &) { CoresInfoReg(rotulo.em(w), p.criado.em(w)); };
    c.carregaFicha += [rotulo](RecordWindow &w, const QSqlRecord &) { CoresInfoReg(rotulo.em(w), nullptr); };
  }
  if (d.carimbosSemFoco)
    c.preparaJanela += [caixas](RecordWindow &w) {
      for (const Controlo<QLabel> &c : caixas)
        if (QLabel *caixa = c.em(w))
          caixa->setFocusPolicy(Qt::NoFocus);
    };
  if (d.janelaPadrao || d.carimbosComData)
    // The table windows' bar leaves the window narrower: each stamp keeps room for a whole date.
    c.preparaJanela += [caixas](RecordWindow &w) {
      for (const Controlo<QLabel> &c : caixas)
        if (QLabel *caixa = c.em(w))
          caixa->setMinimumWidth(caixa->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 16);
    };
  // The stamps close the list: the creation date shown, the last change offered.
  GridColumn &r = c.colunaLista(QStringLiteral("Registo"), QStringLiteral("Registo"), 950, d.descricaoRegisto,
                                QStringLiteral("Registo: "));
  const auto carimbo = [&d](GridColumn &g) {
    if (!d.carimbosListaComoTexto)
      ColunaData(g);
    else
      g.headerAlignment = g.textAlignment = GridAlignment::Centre;
  };
  carimbo(r);
  const bool curtos = d.carimbosAbreviados;
  GridColumn &u = c.colunaLista(
      QStringLiteral("ControloUser"), curtos ? QStringLiteral("User") : QStringLiteral("Utilizador"),
      curtos ? 700 : 950, QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: "));
  u.visible = false;
  u.headerAlignment = GridAlignment::Centre;
  GridColumn &a = c.colunaLista(
      QStringLiteral("ControloData"), curtos ? QStringLiteral("Últ. Alteração") : QStringLiteral("Última Alteração"),
      curtos ? 1100 : 1300, QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: "));
  carimbo(a);
  a.visible = false;
}

// A window only for consultation: nothing on the card can be changed and the
// keys that would write do nothing.
void janelaSoConsulta(RecordWindowConfig &c) {
  c.modoDefinido += [](RecordWindow &w, EstadoFicha::Modo) {
    w.ActivaCamposFicha(false);
    soConsulta(w);
  };
  c.botoesDefinidos += soConsulta;
  // The keys that would write do nothing here; the list's Insert key still
  // opens a blank card (that saves nothing) and its Delete key still deletes
  // a row, with the register's right and its own question.
  c.accaoPropria = [](RecordWindow &w, const QString &chave) {
    return chave == QLatin1String("GRAVAR") ||
           ((chave == QLatin1String("NOVO") || chave == QLatin1String("ELIMINAR")) && w.FichaVisivel());
  };
}

} // namespace

RecordWindowConfig Configuracao(const DefinicaoTabelaReferencia &definicao) {
  const DefinicaoTabelaReferencia d = completa(definicao);
  RecordWindowConfig c =
      RecordWindowConfig::De(d.fichaCodigos ? Predefinicao::TabelaCodigos : Predefinicao::TabelaReferencia);
  c.titulo = c.legenda = c.tituloFicha = d.titulo;
  c.tituloLista = d.tituloLista;
  c.tabela = d.tabela;
  c.colunaId = d.colunaId;
  c.colunaCodigo = d.colunaCodigo;
  c.colunaNome = c.colunaPesquisa = d.colunaNome;
  c.colunasOcultasLista = d.colunasOcultas;
  c.ecraCamposExtra = d.ecraCamposExtra;
  // The screen stored under -1, looked up as any other.
  if (d.ecraCamposExtra == -1)
    c.camposEmQualquerEcra = true;
  c.localRegras = d.localRegras;
  if (d.larguraCodigo > 0)
    c.codigoLista.width = d.larguraCodigo;
  if (!d.prefixoCodigo.isEmpty())
    c.codigoLista.groupPrefix = d.prefixoCodigo;
  c.catalogo = d.catalogo;
  c.ligacao = d.ligacao;
  c.formVistas = d.formVistas;
  c.exigeEscrita.direito = d.direito;
  c.mudancaCodigo = d.mudancaCodigo;
  if (!d.tituloFicha.isEmpty())
    c.tituloFicha = d.tituloFicha;
  if (d.larguraMinima > 0)
    c.larguraMinima = d.larguraMinima;
  if (d.alturaMinima > 0)
    c.alturaMinima = d.alturaMinima;
  if (!d.referidoPor.isEmpty())
    c.podeEliminar = RegistoEmUso::Referido(d.tabela, d.colunaId, d.colunaCodigo, d.referidoPor);
  if (d.formListagens > 0)
    listagensDaJanela(c, d.formListagens);
  if (d.janelaPadrao)
    JanelaPadrao(c);
  if (d.colunasSemSql)
    c.preparaJanela += [](RecordWindow &w) {
      w.Lista()->colunasSemSql = true;
      for (int i = 0; i < w.Config().detalhes.size(); ++i)
        if (GrelhaDetalhe *g = w.Detalhe(i))
          g->colunasSemSql = true;
    };

  if (d.gruposSemLinhas) {
    c.preparaJanela += [](RecordWindow &w) { w.Lista()->gruposSemLinhas = true; };
    c.fichaFeita += [](RecordWindow &w) {
      for (int i = 0; i < w.Config().detalhes.size(); ++i)
        if (GrelhaDetalhe *g = w.Detalhe(i))
          g->gruposSemLinhas = true;
    };
  }
  if (d.fichaCodigos) {
    fichaCodigos(c, d);
    larguraNome(c, d);
    return c;
  }
  // The list printed while no saved view gives its titles: under the window's title.
  c.cabecalho1Lista = d.titulo;
  itensFicha(c, d);
  FichaDeclarada &f = c.ficha;
  f.pastas = QStringList{d.pastaPrincipal} + d.pastas;
  c.codigoLista.description = d.descricaoCodigo;
  f.texto(d.colunaNome, QStringLiteral("Designação :"), acima())
      .nome(QStringLiteral("EcrTxt_0"))
      .naLista(QStringLiteral("Designação"), 4600, d.descricaoNome, QStringLiteral("Designação: "), d.semNome)
      .colunaLista()
      .visible = d.nomeVisivel;
  larguraNome(c, d);
  if (d.carimbos)
    carimbosDaFicha(c, d);
  if (d.vistasFuncionarios > 0) {
    if (d.pastaPrincipal != PastaFuncionarios())
      f.pastas << PastaFuncionarios();
    c.detalhes << Funcionarios(d.colunaId, d.vistasFuncionarios,
                               d.pastaPrincipal == PastaFuncionarios() ? d.pastaPrincipal : PastaFuncionarios());
    // The table windows read the employees when their tab is shown, not with every record.
    c.detalhes.last().lerAoMostrar = d.janelaPadrao;
  }
  if (!d.linhas.sql.isEmpty() || d.linhas.sqlDoMotor) {
    LinhasReferencia l = d.linhas;
    if (l.pasta.isEmpty())
      l.pasta = d.pastaPrincipal;
    // Grouped by a column, the rates grid still shows it.
    l.agrupadaOculta = false;
    c.detalhes << l;
  }
  if (d.soConsulta)
    janelaSoConsulta(c);
  return c;
}

QString PastaFuncionarios() {
  return QStringLiteral("Funcionários");
}

DetalheFicha Funcionarios(const QString &coluna, int formVistas, const QString &pasta) {
  DetalheFicha d;
  d.nome = QStringLiteral("GridEX1");
  d.pasta = pasta;
  d.listaPropria = true;
  d.quadro = QStringLiteral("FrDetalhes");
  d.legenda = QStringLiteral("Lista de Funcionários");
  d.tituloSemQuadro = true;
  d.nomeVistas = QStringLiteral("cbViewsLST");
  d.formVistas = formVistas;
  d.navegador = QStringLiteral("Linha:|de");
  d.sql = QStringLiteral("SELECT NumPessoa, NomePessoa, CodStatus, DescStatus FROM Funcionario AS F "
                         "LEFT JOIN Status AS S ON F.IdStatus = S.IdStatus");
  d.condicao = QStringLiteral("F.%1 = ?").arg(coluna);
  d.colunas = {colunaGrelha(QStringLiteral("NumPessoa"), QStringLiteral("Nº"), 950,
                            QStringLiteral("Número do Funcionário"), QStringLiteral("Nº: ")),
               colunaGrelha(QStringLiteral("NomePessoa"), QStringLiteral("Nome do Funcionário"), 4000,
                            QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome: ")),
               colunaGrelha(QStringLiteral("DescStatus"), QStringLiteral("Situação"), 1900,
                            QStringLiteral("Situação do Funcionário"), QStringLiteral("Situação: ")),
               colunaGrelha(QStringLiteral("CodStatus"), QStringLiteral("Cod.St."), 1000,
                            QStringLiteral("Código da Situação do Funcionário"), QStringLiteral("Cod.Situação: "))};
  d.colunas[0].headerAlignment = d.colunas[0].textAlignment = GridAlignment::Centre;
  d.colunas[3].visible = false; // offered by the column dialog
  // Nothing on the card changes these rows, so the list stays open while it is edited.
  d.soEmConsulta = false;
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR LISTA DE DETALHES");
  // A detail list of the window's extra-fields screen takes its place.
  d.doEcra = true;
  return d;
}

} // namespace TabelaReferencia
