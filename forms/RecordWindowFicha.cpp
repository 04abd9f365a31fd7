#include "RecordWindow.h"

#include "Ampulheta.h"

#include "RegistoJanelas.h"
#include "core/RotinasEsquema.h"
#include "custom/Cls06NovosCampos.h"
#include "custom/cls06Regra.h"

#include "ConstrutorFicha.h"
#include "GrelhaDetalhe.h"
#include "GrelhaLinhas.h"
#include "JanelaPrincipal.h"
#include "RecordStore.h"
#include "RecordWindowCampos.h"
#include "RecordWindowInterno.h"
#include "RecordWindowTools.h"
#include "ServicosFicha.h"
#include "core/Qvt2004ConfigurarGeral.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/cls2004ViewGrelha.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

using namespace RecordWindowInterno;

// --- Card ------------------------------------------------------------------------

QString RecordWindow::codigoLimpo(const QString &texto) const {
  QString s = texto;
  if (m_cfg.comp.codigoSemEspacosFinais) {
    while (!s.isEmpty() && s.back().isSpace())
      s.chop(1);
  } else {
    s = s.trimmed();
  }
  return m_cfg.formataCodigo ? m_cfg.formataCodigo(s) : s;
}

bool RecordWindow::PesquisaRegisto(bool mostra) {
  precisaFicha();
  const QString codigo = codigoLimpo(m_EcrCodigo->text());
  QSqlRecord linha;
  QString erro;
  bool achou = false;
  if (m_loja && m_cfg.comp.codigoPartilhado && (!m_cfg.comp.partilhadoSoAoAbrir || m_abreLinha) &&
      !m_cfg.colunaId.isEmpty() && m_GridDados->currentRow() >= 0 && m_GridDados->columnIndex(m_cfg.colunaId) >= 0 &&
      codigoLimpo(CodigoDaLinha()) == codigo)
    achou = m_loja->ProcuraId(m_GridDados->value(m_GridDados->currentRow(), m_cfg.colunaId), &linha, &erro);
  if (!achou && erro.isEmpty())
    achou = m_loja && m_loja->Procura(codigo, &linha, &erro);
  // A row without a bound field's column cannot fill the card: the look-up fails before it touches it.
  if (achou && m_cfg.colunasComoDeclaradas)
    for (const CampoFicha &c : m_cfg.ficha.campos)
      if (!c.coluna.isEmpty() && linha.indexOf(c.coluna) < 0) {
        erro = QStringLiteral("A tabela %1 não tem a coluna %2.").arg(m_cfg.tabela, c.coluna);
        break;
      }
  if (!erro.isEmpty()) {
    QString m = m_cfg.textos.falhaLer;
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return false; // told: the card keeps what it showed, no new card for the code
  }
  if (mostra) {
    if (achou)
      MostraRegisto(&linha, false, QString());
    else {
      QString semFinais = m_EcrCodigo->text();
      while (!semFinais.isEmpty() && semFinais.back().isSpace())
        semFinais.chop(1);
      m_novoPorPesquisa = true; // until the new card is prepared
      MostraRegisto(nullptr, true, semFinais);
    }
  }
  return achou;
}

void RecordWindow::MostraRegisto(const QSqlRecord *linha, bool vazio, const QString &codigo) {
  precisaFicha();
  if (vazio || !linha) {
    PrepararNovoRegisto(codigo);
  } else {
    // MostraFicha, the progress bar shown while the card fills.
    const auto barra = barraDaFicha();
    carregaFichaDe(*linha);
    DefineModo(EstadoFicha::Modo::Consulta);
    regrasAoLer();
    AvancaBarra();
  }
  m_CodigoMostrado = m_EcrCodigo->text();
}

// The register's extra fields: configured once over the window's connection,
// their write a step of the save's transaction. A failure there is told once
// and the record is saved without them, the fields off for the rest of the
// window's life; one elsewhere (a read) is told when it happens, over the
// main window, and switches them off too.
void RecordWindow::preparaCamposExtra() {
  m_campos = new Cls06NovosCampos(this);
  m_campos->setObjectName(QStringLiteral("ObjCampos"));
  m_campos->setAdoCn(m_cn.get());
  m_campos->setEcranNaBase(m_cfg.ecranNaLigacao);
  m_campos->ConfigurarCamposNovos(m_cfg.ecraCamposExtra, m_cfg.tabela, m_cfg.colunaId);
  // Told over the main window once the event in hand is over.
  const auto avisa = [this](const QString &texto) {
    QMetaObject::invokeMethod(
        this,
        [texto] {
          CV2004RotinasBase::Mensagem(texto, QStringLiteral("Controlo de Campos Extras."), 4, 0,
                                      JanelaPrincipal::atual());
        },
        Qt::QueuedConnection);
  };
  connect(m_campos, &Cls06NovosCampos::OnFalha, this, [this, avisa](const QString &texto) {
    if (!m_aGravarCampos)
      avisa(texto);
  });
  // Written first after the row, so that the register's own steps and rules see them.
  QPointer<Cls06NovosCampos> campos = m_campos;
  m_cfg.passosGravacao.prepend(
      RecordStoreConfig::Regra([this, campos, avisa](DbConnection &c, RegistoDados &r, QString &) {
        if (!campos)
          return true;
        m_aGravarCampos = true;
        tiraCamposExtra();
        // Their result does not decide the save: a failed write is told once and the record is saved without
        // them. In a savepoint, so that a failed statement leaves the save's transaction usable.
        DbTransaction ponto(c);
        const bool feito = campos->UpdateDados(r.id.toInt());
        m_aGravarCampos = false;
        if (feito) {
          ponto.commit();
        } else {
          ponto.rollback();
          avisa(campos->Mensagem());
        }
        return true;
      }));
}

namespace {

// Whether a list or look-up without a value shows its first item.
bool noPrimeiroItem(const RecordWindowConfig &cfg, const CampoFicha &c) {
  return cfg.comp.listasNoPrimeiroItem && !(cfg.comp.pesquisasVazias && c.tipo == CampoFicha::Tipo::Pesquisa);
}

} // namespace

void RecordWindow::carregaFichaDe(const QSqlRecord &linha) {
  m_SeguirAlteracoes = false;
  {
    const QSignalBlocker b(m_EcrCodigo);
    m_EcrCodigo->setText(linha.value(m_cfg.colunaCodigo).toString());
  }
  // Fixed lists given a position none of their items has, told once the card is filled (or each as it is read).
  QVector<QPair<int, QVariant>> foraDaLista;
  const auto avisaForaDaLista = [this](int indice, const QVariant &v) {
    CV2004RotinasBase::Mensagem(
        m_cfg.textos.valorInvalido.arg(v.toString().trimmed(), m_cfg.ficha.campos.at(indice).coluna),
        m_cfg.textos.tituloValorInvalido.isEmpty() ? CV2004RotinasBase::TituloMensagem()
                                                   : m_cfg.textos.tituloValorInvalido,
        1, 0, JanelaPrincipal::atual());
  };
  for (const CampoFicha &c : m_cfg.ficha.campos) {
    QWidget *w = m_controlos.value(c.indice);
    if (!w || c.coluna.isEmpty() || linha.indexOf(c.coluna) < 0)
      continue;
    QVariant v = linha.value(c.coluna);
    if (v.typeId() == QMetaType::QString) {
      // Texts are shown trimmed, with "'" where "´" is stored.
      QString t = v.toString().trimmed();
      if (m_cfg.comp.repoeApostrofe || c.repoeApostrofe)
        CV2004RotinasBase::RepoeApostrofe(t);
      v = t;
    }
    const bool listaFixa = c.tipo == CampoFicha::Tipo::Lista && c.consulta.isEmpty();
    // The table windows read a fixed list's null as its first position.
    if (listaFixa && m_cfg.textos.avisaValorInvalido && (v.isNull() || v.toString().isEmpty()))
      v = 0;
    TipoCampo::De(c.tipo).poe(c, w, v);
    auto *l = qobject_cast<QComboBox *>(w);
    if (!l || l->currentIndex() >= 0)
      continue;
    // What the register itself stores for nothing chosen is no invalid value, unless it says so.
    if (m_cfg.textos.avisaValorInvalido && listaFixa &&
        (m_cfg.textos.avisaSemEscolha || !(c.semEscolha.isValid() && v == c.semEscolha))) {
      if (m_cfg.textos.avisaValorInvalidoAoLer)
        avisaForaDaLista(c.indice, v);
      else
        foraDaLista << qMakePair(c.indice, v);
    }
    // A value none of its items has (null, edited by hand) shows the list's first item.
    else if (noPrimeiroItem(m_cfg, c))
      l->setCurrentIndex(0);
  }
  AvancaBarra(6); // the code, then each kind of field: texts, dates, check boxes, look-ups and lists
  m_IdRegisto = m_cfg.colunaId.isEmpty() ? QVariant() : linha.value(m_cfg.colunaId);
  m_LinhaLida = linha;
  if (m_campos) {
    // A read of fields that are on resets them first.
    const bool reposto = m_campos->CamposActivos();
    m_campos->ReadDados(m_IdRegisto.toInt());
    poeCamposExtra(reposto);
  }
  AvancaBarra(2); // the id, the extra fields
  calculaDasPesquisas(-1, CalculoPesquisa::AoMostrar);
  calculaAo(CalculoPesquisa::AoMostrar);
  m_cfg.carregaFicha(*this, linha);
  aplicaComportamento(nullptr);
  carregaDetalhes(&linha);
  m_SeguirAlteracoes = true;
  for (const auto &[indice, v] : foraDaLista)
    if (auto *l = qobject_cast<QComboBox *>(m_controlos.value(indice)); l && l->currentIndex() < 0)
      avisaForaDaLista(indice, v);
}

void RecordWindow::limpaFichaCom(const QString &codigo) {
  m_SeguirAlteracoes = false;
  {
    const QSignalBlocker b(m_EcrCodigo);
    m_EcrCodigo->setText(codigo);
  }
  for (const CampoFicha &c : m_cfg.ficha.campos) {
    QWidget *w = m_controlos.value(c.indice);
    if (!w || c.mantemNoNovo)
      continue;
    const TipoCampo &tipo = TipoCampo::De(c.tipo);
    tipo.limpa(c, w, noPrimeiroItem(m_cfg, c));
    // The declared value of a new record.
    if (c.valorNovo.isValid())
      tipo.poe(c, w, c.valorNovo);
  }
  m_IdRegisto = QVariant();
  m_LinhaLida = QSqlRecord();
  if (m_campos) {
    m_campos->IniciarDados();
    poeCamposExtra(true);
  }
  calculaAo(CalculoPesquisa::AoLimpar);
  m_cfg.limpaFicha(*this, codigo);
  aplicaComportamento(nullptr);
  carregaDetalhes(nullptr);
  m_SeguirAlteracoes = true;
}

void RecordWindow::PrepararNovoRegisto(const QString &codigo) {
  m_preparaNovo = true;
  limpaFichaCom(codigo);
  m_preparaNovo = m_novoPorPesquisa = false;
  DefineModo(EstadoFicha::Modo::Insercao);
  // No code is awaited when the save gives it: the fields are open at once.
  if (m_cfg.comp.codigoDadoAoGravar)
    ActivaCamposFicha(true);
}

void RecordWindow::posicionaLista(const QString &codigo) {
  ++m_frameMoveLista;
  int r = -1;
  if (m_cfg.codigoDaLinha) {
    m_GridDados->fetchAll();
    for (int i = 0; r < 0 && i < m_GridDados->rowCount(); ++i)
      if (codigoLimpo(CodigoDaLinha(i)) == codigo)
        r = i;
  } else {
    r = m_GridDados->findRow(m_cfg.colunaCodigo,
                             [this, &codigo](const QVariant &v) { return codigoLimpo(v.toString()) == codigo; });
  }
  if (r >= 0)
    m_GridDados->setCurrentRow(r);
  else if (m_cfg.comp.codigoForaDaListaNoPrimeiro && m_GridDados->rowCount() > 0)
    m_GridDados->setCurrentRow(0);
  m_linhaFicha = m_GridDados->currentRow();
  --m_frameMoveLista;
}

void RecordWindow::RelerRegistoActual() {
  m_SeguirAlteracoes = false;
  PesquisaRegisto(true);
}

void RecordWindow::MarcarFichaAlterada() {
  if (m_cfg.fichaAlteravel && !m_cfg.fichaAlteravel(*this))
    return;
  if (m_estado.alteraDados())
    aplicaModo(m_estado.modo());
}

void RecordWindow::MarcarLinhasAlteradas() {
  if (m_cfg.fichaAlteravel && !m_cfg.fichaAlteravel(*this))
    return;
  if (m_estado.alteraLinhas())
    aplicaModo(m_estado.modo());
}

void RecordWindow::MarcarCodigoAlterado() {
  if (m_estado.alteraCodigo())
    aplicaModo(m_estado.modo());
}

void RecordWindow::ClickCodigo() {
  if (!m_estado.podeMudarCodigo())
    return;
  switch (m_cfg.mudancaCodigo) {
  case MudancaCodigo::Ninguem:
    return; // codes of these records never change once saved
  case MudancaCodigo::Supervisores:
    if (!RegistoJanelas::factos().supervisor) {
      CV2004RotinasBase::Mensagem(TextoSoSupervisores(), TituloSoSupervisores(), 1, 0, JanelaPrincipal::atual());
      return;
    }
    break;
  case MudancaCodigo::Todos:
    break;
  }
  DefineModo(EstadoFicha::Modo::MudaCodigo);
  if (m_cfg.comp.mudaCodigoFocaCodigo) {
    m_EcrCodigo->setFocus();
    m_EcrCodigo->selectAll();
  }
}

QWidget *RecordWindow::primeiroCampo() const {
  for (QWidget *w : CamposFicha(true))
    if (w->isVisibleTo(const_cast<RecordWindow *>(this)) && w->isEnabled())
      return w;
  return nullptr;
}

bool RecordWindow::ValidaSaidaCodigo() {
  const QString codigo = m_EcrCodigo->text().trimmed();
  // A code that names no record once put in the register's form (a number 0).
  const bool semCodigo = codigoLimpo(m_EcrCodigo->text()).isEmpty();
  if (m_estado.mudarCodigo()) {
    if (codigo.isEmpty() || semCodigo)
      return false;
    if (!m_cfg.comp.codigoProprioRecusado &&
        (!m_estado.codigoAlterado() || codigoLimpo(m_EcrCodigo->text()) == codigoLimpo(m_CodigoMostrado)))
      return true;
    if (PesquisaRegisto(false)) {
      if (m_codigoRecusado != codigo)
        CV2004RotinasBase::Mensagem(QStringLiteral("Novo código ja está afecto a outro registo."),
                                    CV2004RotinasBase::TituloMensagem(), 0, 0, this);
      m_codigoRecusado = codigo;
      return false;
    }
    return true;
  }
  if (m_estado.codigoAlterado()) {
    if (codigo.isEmpty() || (semCodigo && !m_cfg.codigoEmFalta)) {
      PrepararNovoRegisto(m_cfg.codigoEmFalta ? m_cfg.codigoEmFalta(*this, true) : QString());
      return true;
    }
    if (m_cfg.codigoEscolhido && m_cfg.codigoEscolhido(*this, codigo))
      return true;
    m_SeguirAlteracoes = false;
    if (!PesquisaRegisto(true))
      DefineModo(EstadoFicha::Modo::NovoComCodigo); // a new record keeping the typed code
    else if (m_cfg.comp.codigoMoveLista)
      posicionaLista(codigoLimpo(m_EcrCodigo->text()));
    if (QWidget *nome = primeiroCampo())
      QTimer::singleShot(0, nome, [nome] { nome->setFocus(); });
  }
  return true;
}

// --- Save, cancel, new, delete -------------------------------------------------------

RegistoDados RecordWindow::DadosFicha() const {
  fichaPedida();
  RegistoDados r;
  r.novo = m_estado.emInsercao();
  r.id = m_IdRegisto;
  r.codigo = codigoLimpo(m_EcrCodigo->text());
  r.codigoAntes = codigoLimpo(m_CodigoMostrado);
  if (!r.novo)
    r.lido = m_LinhaLida;
  for (const CampoFicha &c : m_cfg.ficha.campos) {
    // The caption as the messages name the field: "Nome da empresa :" reads "Nome da empresa".
    QString legenda = c.legenda;
    legenda.remove(QLatin1Char('&'));
    while (!legenda.trimmed().isEmpty() && legenda.trimmed().endsWith(QLatin1Char(':')))
      legenda = legenda.trimmed().chopped(1);
    if (!c.coluna.isEmpty() && !legenda.trimmed().isEmpty())
      r.legendas.insert(c.coluna.toLower(), legenda.trimmed());
    QWidget *w = m_controlos.value(c.indice);
    if (!w || !c.gravado() || c.coluna.compare(m_cfg.colunaCodigo, Qt::CaseInsensitive) == 0 ||
        r.colunas.contains(c.coluna, Qt::CaseInsensitive))
      continue;
    r.colunas << c.coluna;
    r.valores << TipoCampo::De(c.tipo).valor(c, w);
  }
  m_cfg.dadosFicha(const_cast<RecordWindow &>(*this), r);
  return r;
}

namespace {

// The row a save wrote, read by its id (or its code) into `linha`; false, `linha` untouched, when it cannot be read.
bool linhaGravada(const RecordStore &loja, const RecordWindowConfig &cfg, const QVariant &id, const QString &codigo,
                  QSqlRecord &linha) {
  QSqlRecord lida;
  const bool achou = !cfg.colunaId.isEmpty() && id.isValid() ? loja.ProcuraId(id, &lida) : loja.Procura(codigo, &lida);
  if (achou)
    linha = lida;
  return achou;
}

} // namespace

bool RecordWindow::GravarFicha() {
  precisaFicha();
  if (!m_estado.naFicha() || !m_loja)
    return false;
  // A blank card a delete left, typed into, is written as a change of the key 0 it holds: the register finds no row.
  const bool pelaChaveZero = m_cfg.comp.fichaLimpaGravaPelaChave && !m_cfg.colunaId.isEmpty() &&
                             !m_estado.emInsercao() && !m_estado.mudarCodigo() && !m_IdRegisto.isValid();
  // An empty code (a code box emptied in change-code mode too) is refused with its reason.
  if (codigoLimpo(m_EcrCodigo->text()).isEmpty() && !pelaChaveZero &&
      !(m_cfg.comp.codigoDadoAoGravar && m_estado.emInsercao())) {
    aviso(m_cfg.textoCodigoVazio, m_cfg.textos.tipoCodigoVazio);
    m_EcrCodigo->setFocus();
    return false;
  }
  // A value left open in a line grid's editor is part of the card.
  for (GrelhaLinhas *g : findChildren<GrelhaLinhas *>())
    g->TomaEditor();
  if (m_cfg.operacaoPermitida && !m_cfg.operacaoPermitida(*this))
    return false;
  const bool novo = m_estado.emInsercao();
  // A new code typed in change-code mode is checked even when GRAVAR is
  // reached without leaving the code box, so that no two records share it.
  if (m_cfg.comp.codigoNovoVistoAoGravar && m_estado.mudarCodigo() && m_estado.codigoAlterado() &&
      !ValidaSaidaCodigo()) {
    m_EcrCodigo->setFocus();
    return false;
  }
  // A date typed that does not exist is refused naming its field.
  for (QWidget *w : std::as_const(m_controlos))
    if (auto *d = qobject_cast<CaixaData *>(w)) {
      QString recusa;
      if (!d->Verifica(recusa)) {
        aviso(recusa, 2);
        d->setFocus();
        return false;
      }
    }
  RegistoDados dados = DadosFicha();
  if (pelaChaveZero)
    dados.id = 0;
  m_loja->setContexto(ServicosFicha::contexto());
  const auto barra = barraDaGravacao(); // shown while the card is saved: its first step now, the others the save's
  QString erro;
  if (m_regras)
    m_regras->PrepararValidacao();
  m_regrasRecusaram = false;
  const RecordStore::Resultado res = m_loja->Grava(dados, erro);
  if (res != RecordStore::Resultado::Feito) {
    m_cfg.gravacaoRecusada(*this);
    if (m_regrasRecusaram) {
      regrasRecusaramGravar(); // rolled back whole: the rules say why, under their own titles
      return false;
    }
    // Nothing was written: the card keeps what the user typed, in its mode, so that it can be corrected and saved
    // again or cancelled. A refusal without a text was told by the register itself.
    if (res == RecordStore::Resultado::Recusado) {
      if (!erro.isEmpty())
        aviso(erro, m_cfg.textos.tipoRecusaGravar);
    } else if (res == RecordStore::Resultado::Contagem && !m_cfg.textos.tituloFalhaContagem.isEmpty()) {
      CV2004RotinasBase::Mensagem(erro, m_cfg.textos.tituloFalhaContagem, m_cfg.textos.tipoFalhaContagem, 0, this);
    } else if (!m_cfg.textos.tituloFalhaGravar.isEmpty() && !dados.falhaInesperada) {
      if (!erro.isEmpty())
        CV2004RotinasBase::Mensagem(erro, m_cfg.textos.tituloFalhaGravar, 4, 0, this);
    } else {
      QString m = dados.textoFalha.isEmpty() ? m_cfg.textos.falhaGravar : dados.textoFalha;
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
    if (m_cfg.comp.falhaGravarFocaCodigo)
      m_EcrCodigo->setFocus();
    return false;
  }
  m_IdRegisto = dados.id;
  // A card left as typed keeps the row as now stored for the next save's check.
  const bool comoEscrita =
      (m_cfg.comp.fichaComoEscritaAposGravar || (!novo && m_cfg.comp.fichaComoEscritaAposActualizar)) &&
      linhaGravada(*m_loja, m_cfg, m_IdRegisto, codigoLimpo(m_EcrCodigo->text()), m_LinhaLida);
  // Its line grids hold their lines as typed, now stored.
  if (comoEscrita)
    for (GrelhaLinhas *g : findChildren<GrelhaLinhas *>())
      g->Gravadas();
  regrasAposGravar();
  m_cfg.aposGravar(*this, novo);
  const QString codigo = codigoLimpo(m_EcrCodigo->text());
  m_CodigoMostrado = codigo;
  const bool peloId = m_cfg.comp.codigoPartilhado && !m_cfg.colunaId.isEmpty() && m_IdRegisto.isValid() &&
                      m_GridDados->columnIndex(m_cfg.colunaId) >= 0;
  const qlonglong id = peloId ? m_IdRegisto.toLongLong() : 0;
  const QString coluna = peloId ? m_cfg.colunaId : m_cfg.colunaCodigo;
  const std::function<bool(const QVariant &)> eDoRegisto =
      peloId ? std::function<bool(const QVariant &)>([id](const QVariant &v) { return v.toLongLong() == id; })
             : [this, &codigo](const QVariant &v) { return codigoLimpo(v.toString()) == codigo; };
  // A record the list shows, whose place in it stays, is read again alone;
  // otherwise the list is read again, its first screen at once.
  ++m_frameMoveLista;
  const bool soNovo = m_cfg.comp.listaSoAposNovo;
  const bool fica = m_cfg.comp.listaFicaAposGravar;
  if (!fica && (novo || m_cfg.comp.listaAposGravar || (!soNovo && !releLinhaGravada(eDoRegisto, coluna)))) {
    // The save is written: a list that cannot be read again is told in the register's words for it.
    const std::optional<QString> falhaLista = m_cfg.textos.falhaLista;
    if (m_cfg.textos.falhaListaAposGravar)
      m_cfg.textos.falhaLista = m_cfg.textos.falhaListaAposGravar;
    CarregaLista(false);
    m_cfg.textos.falhaLista = falhaLista;
  }
  // The saved row, read as far as it lies: the rest of the list follows while idle.
  // A list left as it was, without the saved code, stands on its first row.
  const int r = m_GridDados->findRow(coluna, eDoRegisto);
  if (r >= 0)
    m_GridDados->setCurrentRow(r);
  else if (soNovo && m_GridDados->rowCount() > 0)
    m_GridDados->setCurrentRow(0);
  m_linhaFicha = m_GridDados->currentRow();
  --m_frameMoveLista;
  // The record read back by its code (or its id, the list on its row): the card shows it as stored.
  if (!comoEscrita)
    pesquisaNaLinha();
  DefineModo(EstadoFicha::Modo::Consulta);
  focaApos(m_cfg.focos.gravar);
  return true;
}

void RecordWindow::focaApos(int indice) {
  QWidget *campo = indice >= 0 ? m_controlos.value(indice) : nullptr;
  if (campo && campo->isEnabled() && campo->isVisibleTo(this))
    campo->setFocus();
  else
    m_EcrCodigo->setFocus();
}

void RecordWindow::AnularAlteracoes() {
  if (!m_estado.naFicha())
    return;
  // A new record: where the window says so, the list read again first (a record stored meanwhile shows in it).
  if (m_cfg.comp.anularNovoReleLista && m_estado.emInsercao())
    CarregaLista(false);
  RelerRegistoActual();
  focaAposAnular();
}

void RecordWindow::NovoRegisto() {
  if (!m_estado.naFicha())
    MudaEcra();
  MostraRegisto(nullptr, true, QString());
  focaApos(m_cfg.focos.novo);
}

// A record of no key: its delete names no row, but the delete's rules run for key 0 and no code, in a
// transaction of their own; a refusal (told) leaves the card and the list as they are.
bool RecordWindow::regrasEliminarSemChave(const QString &utilizador, Ampulheta &ampulheta) {
  if (!m_regras || !m_regras->Activa() || !m_cfg.avisosRegras.naEliminacao || !m_cn)
    return true;
  DbTransaction t(*m_cn);
  if (!t.isOpen()) {
    ampulheta.desliga();
    QString m = m_cfg.textos.falhaEliminar;
    CV2004RotinasBase::MostraErro(m, 0, 0, m_cn->lastError());
    return false;
  }
  m_regras->PrepararValidacao();
  if (!m_regras->ValidarRegras(cls06Regra::Eliminar, 0, QString(), utilizador)) {
    t.rollback();
    ampulheta.desliga();
    regrasRecusaramEliminar();
    return false;
  }
  t.commit();
  mensagensRegras(1);
  return true;
}

bool RecordWindow::EliminarFicha() {
  precisaFicha();
  if (!m_loja)
    return false;
  const auto nada = [this] {
    if (!m_cfg.textos.nadaEliminar.isEmpty())
      CV2004RotinasBase::Mensagem(m_cfg.textos.nadaEliminar, m_cfg.textos.tituloNadaEliminar, 4, 0, this);
    return false;
  };
  // The table windows ask about a record of no key too (a card a delete left
  // blank, a list without rows), and then delete nothing.
  const bool semChave = m_cfg.comp.eliminaFichaLimpa;
  const bool fichaSemLinhas = m_cfg.comp.eliminaNaFichaSemLinhas && m_estado.naFicha() && m_IdRegisto.isValid();
  if (m_GridDados->rowCount() == 0 && !semChave && !fichaSemLinhas)
    return nada();
  if (eliminacaoPorImplementar())
    return false;
  QString codigo;
  QString seguinte;
  QVariant id;
  // A card of nothing stored: asked as a stored one where the window says so, then nothing to delete.
  const bool porGravar = m_estado.naFicha() && m_estado.emInsercao();
  if (porGravar && !m_cfg.comp.eliminaEmInsercao)
    return nada();
  if (m_estado.naFicha()) {
    codigo = codigoLimpo(m_CodigoMostrado);
    id = m_IdRegisto;
    // The card then shows the row before the current one (or the second row).
    const int r = m_GridDados->currentRow();
    const int outra = r > 0 ? r - 1 : 1;
    if (m_GridDados->rowCount() > 1 && outra >= 0 && outra < m_GridDados->rowCount())
      seguinte = CodigoDaLinha(outra);
    if (m_cfg.comp.vizinhoAparado)
      seguinte = seguinte.trimmed();
  } else {
    codigo = codigoLimpo(CodigoDaLinha());
    if (!m_cfg.colunaId.isEmpty() && m_GridDados->columnIndex(m_cfg.colunaId) >= 0 && m_GridDados->currentRow() >= 0)
      id = m_GridDados->value(m_GridDados->currentRow(), m_cfg.colunaId);
  }
  const bool limpa = semChave && codigo.isEmpty() && !id.isValid() &&
                     (!m_estado.naFicha() || (m_cfg.comp.limpaAposEliminar && !m_IdRegisto.isValid()));
  const bool semCodigoComChave = m_cfg.comp.eliminaSemCodigoPelaChave && id.isValid() && !id.isNull();
  if (codigo.isEmpty() && !limpa && !semCodigoComChave && !porGravar)
    return nada();
  const bool pelaChave = limpa && m_cfg.comp.eliminaLimpaPelaChave;
  if (pelaChave)
    id = 0;
  QString motivo;
  ContextoRegisto contexto = ServicosFicha::contexto();
  contexto.idEliminar = id;
  m_loja->setContexto(contexto);
  const RecordStore::Resultado pode = m_loja->PodeEliminar(codigo, motivo);
  if (pode == RecordStore::Resultado::Falhou) {
    // The check could not be read (the register's emUsoFalhaComoErro): the delete ends as failed.
    QString m = m_cfg.textos.falhaEliminar;
    CV2004RotinasBase::MostraErro(m, 0, 0, motivo);
    return false;
  }
  if (pode != RecordStore::Resultado::Feito) {
    if (m_cfg.textos.tituloRecusaEliminar.isEmpty())
      aviso(motivo, m_cfg.textos.tipoRecusaEliminar);
    else
      CV2004RotinasBase::Mensagem(motivo, m_cfg.textos.tituloRecusaEliminar, m_cfg.textos.tipoRecusaEliminar, 0, this);
    // The clerk goes on where the delete was asked: the card, or the list.
    if (m_estado.naFicha())
      focaApos(m_cfg.focos.eliminar);
    else
      m_GridDados->tableView()->setFocus();
    return false;
  }
  if (!CV2004RotinasBase::Mensagem(m_cfg.textoConfirmaEliminar, tituloEliminar(), m_cfg.tipoConfirmaEliminar, 0,
                                   this)) {
    if (m_cfg.comp.cancelarEliminarFocaCodigo && m_estado.naFicha())
      m_EcrCodigo->setFocus();
    return false;
  }
  // Once confirmed, the hourglass until the delete is told or the list read again.
  Ampulheta ampulheta;
  if (m_cfg.comp.ampulhetaAoEliminar)
    ampulheta.liga();
  if (limpa && !pelaChave) {
    if (!regrasEliminarSemChave(contexto.utilizador, ampulheta))
      return false;
    mostraAposEliminar(m_GridDados->currentRow(), QString());
    return false;
  }
  if (porGravar) {
    mostraAposEliminar(m_GridDados->currentRow(), seguinte);
    return false;
  }
  QString erro;
  m_idEliminar = id.isValid() ? id : m_IdRegisto;
  m_regrasRecusaram = false;
  bool passoFalhou = false;
  const RecordStore::Resultado res = m_loja->Elimina(codigo, erro, id, &passoFalhou);
  if (res != RecordStore::Resultado::Feito)
    ampulheta.desliga();
  if (res != RecordStore::Resultado::Feito && m_regrasRecusaram) {
    regrasRecusaramEliminar();
    return false;
  }
  // What the delete's rules said; a window whose deletes run none has nothing to tell.
  if (res == RecordStore::Resultado::Feito && m_regras && m_regras->Activa() && m_cfg.avisosRegras.naEliminacao)
    mensagensRegras(1);
  if (res == RecordStore::Resultado::Recusado) {
    aviso(erro, 2);
    return false;
  }
  if (res == RecordStore::Resultado::Falhou && passoFalhou && !m_cfg.textos.tituloFalhaEliminar.isEmpty()) {
    CV2004RotinasBase::Mensagem(erro, m_cfg.textos.tituloFalhaEliminar, 4, 0, this);
    return false;
  }
  if (res == RecordStore::Resultado::Falhou) {
    QString m = m_cfg.textos.falhaEliminar;
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return false;
  }
  mostraAposEliminar(m_GridDados->currentRow(), seguinte);
  return true;
}

void RecordWindow::mostraAposEliminar(int posicao, const QString &seguinte) {
  if (m_cfg.comp.fichaSobreLista) {
    // The card shows the row that takes the deleted one's place.
    ++m_frameMoveLista;
    CarregaLista(false);
    if (m_GridDados->rowCount() > 0)
      m_GridDados->setCurrentRow(std::min(std::max(posicao, 0), m_GridDados->rowCount() - 1));
    --m_frameMoveLista;
    mostraLinhaLista();
    return;
  }
  CarregaLista(false);
  if (m_cfg.comp.limpaAposEliminar && m_estado.naFicha()) {
    limpaFichaCom(QString());
    m_CodigoMostrado.clear();
    focaApos(m_cfg.focos.eliminar);
  } else if (m_cfg.comp.esvaziaCodigoAposEliminar && m_estado.naFicha()) {
    m_EcrCodigo->clear();
    m_EcrCodigo->setFocus();
  } else if (m_cfg.comp.novoAposEliminar) {
    if (m_estado.naFicha() || m_GridDados->rowCount() == 0)
      NovoRegisto();
    else
      m_GridDados->setCurrentRow(std::max(posicao - 1, 0));
  } else if (m_estado.naFicha() && m_cfg.comp.novoSemVizinho && seguinte.trimmed().isEmpty()) {
    NovoRegisto();
  } else if (m_estado.naFicha()) {
    m_SeguirAlteracoes = false;
    {
      const QSignalBlocker b(m_EcrCodigo);
      m_EcrCodigo->setText(codigoLimpo(seguinte));
    }
    PesquisaRegisto(true);
    if (!seguinte.isEmpty())
      m_GridDados->fetchAll();
    for (int r = 0; !seguinte.isEmpty() && r < m_GridDados->rowCount(); ++r)
      if (CodigoDaLinha(r) == seguinte)
        m_GridDados->setCurrentRow(r);
    focaApos(m_cfg.focos.eliminar);
  } else if (m_GridDados->rowCount() > 0) {
    // The row before the deleted one, or the deleted one's place; the list keeps the focus.
    const int antes = m_cfg.comp.eliminaParaAnterior && posicao > 0 ? posicao - 1 : posicao;
    m_GridDados->setCurrentRow(std::min(std::max(antes, 0), m_GridDados->rowCount() - 1));
    m_GridDados->tableView()->setFocus();
  } else if (m_cfg.comp.novoListaVazia) {
    NovoRegisto();
  }
  ActivaBotoesGrelha();
}

QString RecordWindow::designacao() const {
  for (const CampoFicha &c : m_cfg.ficha.campos)
    if (!m_cfg.colunaNome.isEmpty() && c.coluna.compare(m_cfg.colunaNome, Qt::CaseInsensitive) == 0)
      if (qobject_cast<QLineEdit *>(m_controlos.value(c.indice)))
        return ValorCampo(c.indice).toString();
  return QString();
}

// --- Declared field behaviour ------------------------------------------------------

QVariant RecordWindow::ValorCampo(int indice) const {
  fichaPedida();
  QWidget *w = m_controlos.value(indice);
  if (!w || indice < 0 || indice >= m_cfg.ficha.campos.size())
    return {};
  const CampoFicha &c = m_cfg.ficha.campos.at(indice);
  return TipoCampo::De(c.tipo).valor(c, w);
}

void RecordWindow::PoeCampo(int indice, const QVariant &v) const {
  fichaPedida();
  QWidget *w = m_controlos.value(indice);
  if (!w || indice < 0 || indice >= m_cfg.ficha.campos.size())
    return;
  const CampoFicha &c = m_cfg.ficha.campos.at(indice);
  TipoCampo::De(c.tipo).poe(c, w, v);
}

namespace {
// A field that the modes enable whatever its condition keeps the colour its
// condition last gave it: the input's own while it holds, the window's without.
void pintaComoCondicao(QWidget *w, bool condicao) {
  const QPalette geral = QApplication::palette(w);
  QPalette p = w->palette();
  p.setColor(QPalette::Base, geral.color(condicao ? QPalette::Base : QPalette::Window));
  w->setPalette(p);
}
} // namespace

void RecordWindow::aplicaComportamento(QWidget *origem, bool doModo) {
  if (m_aAplicar)
    return; // the computed fields' own changes: their conditions follow below
  m_aAplicar = true;
  const int deOrigem = origem ? int(m_controlos.indexOf(origem)) : -1;
  if (deOrigem >= 0) {
    const CampoFicha &o = m_cfg.ficha.campos.at(deOrigem);
    if (o.aoMudar)
      o.aoMudar(*this);
    for (const CampoFicha &c : m_cfg.ficha.campos) {
      if (!c.calculadoDe.contains(deOrigem) || !m_controlos.value(c.indice))
        continue;
      if (!c.calculo)
        continue;
      if (const QVariant v = c.calculo(*this); v.isValid())
        TipoCampo::De(c.tipo).poe(c, m_controlos.value(c.indice), v);
    }
    calculaDasPesquisas(deOrigem, CalculoPesquisa::AoMudar);
  }
  for (const CampoFicha &c : m_cfg.ficha.campos) {
    QWidget *w = m_controlos.value(c.indice);
    if (!w)
      continue;
    if (c.visivelSe) {
      const bool visivel = !c.oculto && c.visivelSe(*this);
      w->setVisible(visivel);
      if (QLabel *l = ConstrutorFicha::Legenda(w))
        l->setVisible(visivel);
    }
    const bool peloModo = c.activoPeloModoDe >= 0;
    if (!c.activoSe || (peloModo && (doModo || (origem && deOrigem != c.activoPeloModoDe))))
      continue;
    const bool condicao = c.activoSe(*this);
    // Emptied with its condition: no change of its own (the change that caused it marked the card).
    if (!condicao && c.limpaInactivo) {
      const QSignalBlocker calado(w);
      if (c.valorInactivo.isValid())
        TipoCampo::De(c.tipo).poe(c, w, c.valorInactivo);
      else
        TipoCampo::De(c.tipo).limpa(c, w, false);
    }
    w->setEnabled(condicao && (!c.segueModo || m_camposActivos));
    if (peloModo)
      pintaComoCondicao(w, condicao);
  }
  if (m_pastas)
    for (const auto &[pasta, condicao] : m_cfg.ficha.pastasCondicionadas)
      if (const int i = int(m_cfg.ficha.pastas.indexOf(pasta)); i >= 0 && i < m_pastas->count())
        m_pastas->setTabVisible(i, condicao(*this));
  // A frame whose fields are all hidden by their conditions is hidden with them.
  for (const QuadroFicha &q : m_cfg.ficha.quadros) {
    bool condicionado = false, algumVisivel = false;
    QWidget *dentro = nullptr;
    for (const CampoFicha &c : m_cfg.ficha.campos)
      if (c.lugar.quadro == q.nome && !c.oculto)
        if (QWidget *w = m_controlos.value(c.indice)) {
          condicionado = condicionado || bool(c.visivelSe);
          algumVisivel = algumVisivel || !c.visivelSe || c.visivelSe(*this);
          dentro = w;
        }
    if (condicionado)
      if (QWidget *g = dentro->parentWidget(); g && g->objectName() == q.nome)
        g->setVisible(algumVisivel);
  }
  m_aAplicar = false;
}

void RecordWindow::calculaAo(unsigned momento, int origem) {
  for (const CampoFicha &c : m_cfg.ficha.campos)
    if (c.calculo && (c.calculoQuando & momento) && m_controlos.value(c.indice) &&
        (origem < 0 || c.calculadoDe.value(0, -1) == origem))
      if (const QVariant v = c.calculo(*this); v.isValid())
        TipoCampo::De(c.tipo).poe(c, m_controlos.value(c.indice), v);
}

void RecordWindow::calculaDasPesquisas(int origem, unsigned momento) {
  QMap<int, QVector<const CampoFicha *>> porPesquisa;
  for (const CampoFicha &c : m_cfg.ficha.campos)
    if (!c.colunaDaPesquisa.isEmpty() && !c.calculadoDe.isEmpty() && (c.daPesquisa.quando & momento) &&
        (origem < 0 || c.calculadoDe.first() == origem) && m_controlos.value(c.indice))
      porPesquisa[c.calculadoDe.first()] << &c;
  for (auto it = porPesquisa.cbegin(); it != porPesquisa.cend() && m_cn; ++it) {
    const CampoFicha &o = m_cfg.ficha.campos.at(it.key());
    QWidget *pesquisa = m_controlos.value(o.indice);
    if (!pesquisa || o.tipo != CampoFicha::Tipo::Pesquisa)
      continue;
    const QVector<const CampoFicha *> &campos = it.value();
    // The key of the row it holds; none chosen reads no row.
    const QVariant chave = TipoCampo::De(o.tipo).valor(o, pesquisa);
    QSqlQuery q;
    bool temLinha = false;
    if (chave.isValid() && !chave.isNull() && chave != o.semEscolha) {
      QStringList colunas;
      for (const CampoFicha *c : campos)
        colunas << c->colunaDaPesquisa;
      if (!m_cn->query(q,
                       QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(colunas.join(QStringLiteral(", ")), o.pesquisa.tabela, o.pesquisa.chave),
                       {chave})) {
        for (const CampoFicha *c : campos)
          if (QString m = c->daPesquisa.falhaLeitura; !m.isEmpty()) {
            CV2004RotinasBase::MostraErro(m, 0, 0, m_cn->lastError());
            break;
          }
        continue;
      }
      temLinha = q.next();
    }
    for (int i = 0; i < campos.size(); ++i) {
      const CampoFicha &c = *campos.at(i);
      QVariant v = temLinha                          ? q.value(i)
                   : c.daPesquisa.semLinha.isEmpty() ? QVariant()
                                                     : QVariant(c.daPesquisa.semLinha);
      if (!v.isValid())
        continue;
      if (v.typeId() == QMetaType::QString)
        v = v.toString().trimmed();
      QWidget *w = m_controlos.value(c.indice);
      const QSignalBlocker calado(w);
      TipoCampo::De(c.tipo).poe(c, w, v);
    }
  }
}
