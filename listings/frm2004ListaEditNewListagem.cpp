// The designer's listing as a whole: its properties, saving it into the
// shared container or a file, loading it back, its SQL tried and its preview,
// and leaving the designer.
#include "frm2004ListaEditNew.h"
#include "platform/widgets/CaixaData.h"

#include "cls2023ListaVer.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "frm2004EditCmd.h"
#include "frm2004EditTexto.h"
#include "frm2004ListaAbout.h"
#include "frm2004ListaNewTeste.h"
#include "frm2004ListaPreview.h"
#include "frm2004ListaValidar.h"
#include "platform/widgets/IconesTeclas.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionGraphicsItem>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// ------------------------------------------------------------ listing properties

void frm2004ListaEditNew::mostraListagem() {
  EcrProp[0]->setText(m_prop.Referente());
  EcrProp[1]->setText(m_prop.SubGrupo());
  EcrProp[2]->setText(m_prop.NomeMenu());
  EcrProp[3]->setText(m_prop.Versao());
  EcrMenu->setCurrentIndex(qBound(0, m_prop.Menu(), EcrMenu->count() - 1));
  EcrForm->setCurrentIndex(qBound(0, m_prop.EcraDestino(), EcrForm->count() - 1));
  chkAutoVer->setChecked(m_prop.AutoVer() != 0);
  chkAutoVerDisable->setChecked(m_prop.AutoVerDisable() != 0);
  DtProp->setDate(m_prop.DATA().isValid() ? m_prop.DATA() : ContextoSql.relogio->hoje());
  NomeMapa->setText(m_prop.Titulo());
  m_sql = m_prop.cmdSQL();
}

void frm2004ListaEditNew::guardaPropriedades(bool usaQr, DefinitionContainer &alvo) {
  m_prop.setReferente(EcrProp[0]->text());
  m_prop.setSubGrupo(EcrProp[1]->text());
  m_prop.setNomeMenu(EcrProp[2]->text());
  m_prop.setVersao(EcrProp[3]->text());
  m_prop.setMenu(EcrMenu->currentIndex());
  m_prop.setEcraDestino(EcrForm->currentIndex());
  m_prop.setDATA(DtProp->date());
  if (!m_senha.isEmpty())
    m_prop.setSenha(m_senha);
  m_prop.setTitulo(NomeMapa->text());
  m_prop.setNumero(EcrNum->value());
  m_prop.setAutoVer(chkAutoVer->isChecked() ? 1 : 0);
  m_prop.setAutoVerDisable(chkAutoVerDisable->isChecked() ? 1 : 0);
  m_prop.setTipoListagem(1);
  m_prop.setVerListagem(4);
  m_prop.setUsaQRCode(usaQr);
  m_prop.setcmdSQL(m_sql);
  m_prop.SaveDadosListagem(alvo, m_prop.Tabela());
}

void frm2004ListaEditNew::novaListagem() {
  m_prop = cls2004ListaProp();
  m_prop.relogio = ContextoSql.relogio;
  m_prop.empresaNome = EmpresaNome;
  m_prop.utilizadorNome = UtilizadorNome;
  m_prop.Iniciar();
  m_prop.setNumero(NumListagem);
  m_senha.clear();
  Titulo->setText(QStringLiteral("Nova Listagem"));
  for (QLineEdit *e : EcrProp)
    e->clear();
  EcrMenu->setCurrentIndex(0);
  EcrForm->setCurrentIndex(0);
  DtProp->setDate(ContextoSql.relogio->hoje());
  EcrProp[3]->setText(QStringLiteral("1.01.0001"));
  EcrNum->setValue(NumListagem);
  NomeMapa->setText(NomeListagem);
  m_sql.clear();
  m_proprio.clear();
  for (const char *k : {"ICON", "IMAGEM", "LOGO"})
    m_proprio.addStyle(QLatin1String(k));
}

namespace {

// The listing's three pictures from one container into another.
void copiaImagens(const DefinitionContainer &de, DefinitionContainer &para) {
  for (const char *k : {"ICON", "IMAGEM", "LOGO"}) {
    const QString chave = QLatin1String(k);
    para.removeStyle(chave);
    DefinitionContainer::Style &st = para.addStyle(chave);
    if (const DefinitionContainer::Style *o = de.style(chave))
      st.picture = o->picture;
  }
}

} // namespace

void frm2004ListaEditNew::Propriedades() {
  guardaPropriedades(false, m_proprio);
  frm2004ListaValidar d(this);
  d.m_Grid = &m_proprio;
  d.m_Lista = &m_prop;
  d.exec();
  if (d.bOk) {
    m_prop.SaveDadosListagem(m_proprio, m_prop.Tabela());
    copiaImagens(m_proprio, Partilhado());
  }
}

// ------------------------------------------------------------ saving

bool frm2004ListaEditNew::SaveDesenho() {
  bool usaQr = false;
  DefinitionContainer &alvo = Partilhado();
  const DesenhoListagem d = m_modelo.Desenho(false, &usaQr);
  alvo.clear();
  d.escreve(alvo);
  guardaPropriedades(usaQr, m_proprio);
  m_prop.SaveDadosListagem(alvo, m_prop.Tabela());
  copiaImagens(m_proprio, alvo);
  return true;
}

bool frm2004ListaEditNew::SaveDesenhoFicheiro(bool pedeNome) {
  QString caminho = m_ficheiro;
  if (pedeNome || caminho.isEmpty()) {
    QString nome = m_ficheiro;
    if (nome.endsWith(QLatin1String(".CFS"), Qt::CaseInsensitive))
      nome.chop(4);
    if (!CV2004RotinasBase::DialogoExportarCFS(nome, this))
      return false;
    caminho = nome + QStringLiteral(".CFS");
  }
  DefinitionContainer d;
  // The listing's pictures are the shared container's.
  copiaImagens(Partilhado(), d);
  bool usaQr = false;
  m_modelo.Desenho(true, &usaQr).escreve(d);
  guardaPropriedades(usaQr, d);
  QString erro;
  if (!FicheiroDesenho::Grava(caminho, d, erro)) {
    aviso(erro, 2);
    return false;
  }
  m_proprio = d;
  m_ficheiro = caminho;
  Titulo->setText(caminho);
  m_modelo.alterado = false;
  return true;
}

void frm2004ListaEditNew::SairGuardar() {
  if (!m_carregado) {
    aviso(QStringLiteral("O desenho da listagem não foi lido por inteiro: para não o estragar, não é gravado na "
                         "listagem."),
          2);
    return;
  }
  SaveDesenho();
  TemListagem = true;
  m_saiu = true;
  NomeListagem = NomeMapa->text();
  m_modelo.alterado = false;
  close();
}

void frm2004ListaEditNew::GravarDesenho() {
  if (NumListagem >= 1 && m_carregado)
    SairGuardar();
  else
    SaveDesenhoFicheiro(false);
}

// ------------------------------------------------------------ loading

bool frm2004ListaEditNew::carrega(const DefinitionContainer &d, bool ficheiro) {
  QString erro;
  DefinitionContainer copia = d;
  cls2004ListaProp prop;
  prop.relogio = ContextoSql.relogio;
  if (!prop.LoadDadosListagem(copia)) {
    // A design file whose property record cannot be read leaves the canvas
    // emptied of its objects, the bands as they were, and a new listing's
    // properties (the shared container's caller makes its own). No file is
    // current: a later "Guardar" asks for a name rather than writing over the
    // file that could not be read.
    if (ficheiro) {
      m_ficheiro.clear();
      m_modelo.elementos.clear();
      m_modelo.ordem.clear();
      m_actual = 0;
      m_marcado = 0;
      m_estendida = false;
      m_seleccao.clear();
      novaListagem();
    }
    CV2004RotinasBase::Mensagem(QStringLiteral("LISTAGEM EM FORMATO NÃO RECONHECIDO"), windowTitle(), 1, 0, this);
    if (ficheiro) {
      preencheLista(true);
      MostraSeccao(m_modelo.seccaoActual);
      m_modelo.alterado = false;
      desenha();
    }
    return false;
  }
  std::optional<ModeloDesenho> m = ModeloDesenho::Le(copia, erro);
  if (!m) {
    QString msg = erro + QStringLiteral("\nO desenho não foi carregado: ") +
                  (ficheiro ? QStringLiteral("o que estava no editor ficou como estava.")
                            : QStringLiteral("a listagem não será gravada a partir deste editor."));
    CV2004RotinasBase::MostraErro(msg, 0);
    return false;
  }
  // Whole: only now does the canvas change.
  m_modelo = *m;
  m_proprio = copia;
  m_prop = prop;
  // No current object and no extended selection; the object read last keeps the mark.
  m_actual = 0;
  m_seleccao.clear();
  m_estendida = false;
  m_marcado = m_modelo.ultimo();
  mostraListagem();
  const QSignalBlocker b(ListObj);
  ListObj->clear();
  ListObj->addItem(QStringLiteral("<Base>"));
  for (int n = 1; n <= m_modelo.ultimo(); ++n) {
    auto *it = new QListWidgetItem(m_modelo.TextoLista(n, true, !ficheiro), ListObj);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Checked);
  }
  TestaSQL();
  MostraSeccao(m_modelo.seccaoActual);
  m_modelo.alterado = false;
  desenha();
  return true;
}

void frm2004ListaEditNew::tomaPropriedadesPartilhadas() {
  // A listing without a page design may already have its own properties (its SQL, its pictures): a new design
  // starts from them, so that writing it back does not lose them.
  DefinitionContainer d = Partilhado();
  if (d.pageText(cls2004ListaProp::TextoRegisto).isEmpty() || !m_prop.LoadDadosListagem(d))
    return;
  mostraListagem();
  copiaImagens(d, m_proprio);
  if (!m_sql.trimmed().isEmpty())
    TestaSQL();
}

bool frm2004ListaEditNew::LoadDesenho() {
  m_ficheiro.clear();
  DefinitionContainer d = Partilhado();
  if (d.entries().isEmpty()) {
    // A listing without a page design yet: a new one, written back to it.
    m_modelo = ModeloDesenho();
    m_modelo.NovoCabecalhoPadrao();
    m_modelo.seccaoActual = 1;
    novaListagem();
    if (!d.pageText(cls2004ListaProp::TextoRegisto).isEmpty() && m_prop.LoadDadosListagem(d))
      mostraListagem();
    copiaImagens(Partilhado(), m_proprio);
    preencheLista(true);
    MostraSeccao(1);
    m_carregado = true;
    m_modelo.alterado = false;
    return true;
  }
  m_carregado = carrega(d, false);
  if (m_carregado) {
    copiaImagens(Partilhado(), m_proprio);
    Titulo->setText(QString());
  } else {
    novaListagem();
    preencheLista(true);
    Titulo->setText(QStringLiteral("Desenho da listagem não carregado"));
  }
  m_modelo.alterado = false;
  return m_carregado;
}

bool frm2004ListaEditNew::LoadDesenhoFicheiro() {
  if (m_modelo.alterado && !CV2004RotinasBase::Mensagem(
                               QStringLiteral("Tem um mapa em edição que não está guardado.\rIgnora as alterações "
                                              "efectuadas."),
                               ModeloDesenho::TituloMensagens(), CV2004RotinasBase::PerguntaOkCancelarQuestao, 0, this))
    return false;
  QString nome;
  if (!CV2004RotinasBase::DialogoImportarCFS(nome, this)) {
    // No file chosen: the changes were given up with the question; the
    // design stays, without its mark or its multi-selection.
    m_modelo.alterado = false;
    m_seleccao.clear();
    MostraSeccao(ListSeccao->currentIndex());
    desenha();
    return false;
  }
  const QString caminho = FicheiroDesenho::Caminho(nome);
  QString erro;
  const std::optional<DefinitionContainer> d = FicheiroDesenho::Le(caminho, erro);
  if (!d) {
    aviso(erro + QStringLiteral("\nO desenho em edição ficou como estava."), 2);
    return false;
  }
  if (!carrega(*d, true))
    return false;
  m_ficheiro = caminho;
  Titulo->setText(caminho);
  return true;
}

// ------------------------------------------------------------ SQL and preview

void frm2004ListaEditNew::TestaSQL() {
  m_campos.clear();
  ListCampo->clear();
  SecListaCampos->clear();
  QString erro;
  QStringList colunas;
  QString preparado;
  if (!TesteSqlListagem::Corre(CadeiaLigacao, ContextoSql, m_sql, colunas, erro, &preparado)) {
    // The SQL as far as its preparation got.
    QString msg = preparado + QStringLiteral("\rFALHA NO EXECUÇÃO DO COMANDO SQL");
    CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
    return;
  }
  m_campos = colunas;
  ListCampo->addItems(colunas);
  SecListaCampos->addItems(colunas);
  mostraPropriedades();
}

void frm2004ListaEditNew::EditarSQL() {
  guardaPropriedades(false, m_proprio);
  cls2004ListaProp copia = m_prop;
  bool ok = false;
  if (EditorSql) {
    ok = EditorSql(copia, this);
  }
  if (!ok)
    return;
  m_prop = copia;
  m_sql = m_prop.cmdSQL();
  m_senha = m_prop.Senha();
  m_modelo.alterado = true;
  TestaSQL();
}

void frm2004ListaEditNew::VisualizarMapa() {
  const bool alterado = m_modelo.alterado;
  SaveDesenho();
  m_modelo.alterado = alterado;
  if (Previsao) {
    Previsao(EcrNum->value(), Partilhado(), this);
    return;
  }
  // The designer's test window, on the design just written and the designer's
  // connection; a number below 1 is told there.
  QString erro;
  DbConnection *cn = ligacao(erro);
  if (!cn || !frm2004ListaNewTeste::Abre(this, EcrNum->value(), Partilhado().toBlock(), *cn))
    aviso(erro.isEmpty() ? QStringLiteral("A pré-visualização não está disponível.") : erro, 2);
}

DbConnection *frm2004ListaEditNew::ligacao(QString &erro) {
  if (AdoCn)
    return AdoCn;
  if (!m_ligacaoTeste)
    m_ligacaoTeste = DbConnection::open(CadeiaLigacao, {}, &erro);
  return m_ligacaoTeste.get();
}

// ------------------------------------------------------------ leaving

void frm2004ListaEditNew::aviso(const QString &texto, int tipo) {
  CV2004RotinasBase::Mensagem(texto, ModeloDesenho::TituloMensagens(), tipo, 0, this);
}

void frm2004ListaEditNew::reject() {
  close();
}

void frm2004ListaEditNew::closeEvent(QCloseEvent *e) {
  if (m_modelo.alterado &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("Configuração do Mapa não gravada.\nIgnora as alterações efectuadas"),
                                   ModeloDesenho::TituloMensagens(), CV2004RotinasBase::PerguntaOkCancelarInformacao, 0,
                                   this)) {
    e->ignore();
    return;
  }
  if (!m_saiu)
    TemListagem = false;
  e->accept();
  done(m_saiu ? QDialog::Accepted : QDialog::Rejected);
}
