// The editor's model as a whole: a new one of a type, one read from its file
// or saved to it, its type changed, and the field list of its type.
#include "Frm2004EditPagina.h"
#include "Frm2004EditPaginaInterno.h"

#include "CatalogoModelos.h"
#include "FicheiroModelo.h"
#include "cls2004EditCampos.h"
#include "frm2004EditModDoc.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/TelaDesenho.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>

using namespace Frm2004EditPaginaInterno;

void Frm2004EditPagina::carrega(const ModeloImpressao &m) {
  // Setting up the window and reading a model fill the condition list for the model's type.
  m_tipoCondicoes = m.TipoDoc;
  m_tela->Limpa();
  m_elementos.clear();
  m_textos.clear();
  m_textoBase = QStringLiteral("<Base>");
  m_ocultos.clear();
  m_actual = 0;
  m_proximo = 1;
  m_modelo = m;
  m_modelo.Elementos.clear();
  limitaPagina();
  for (const cls2004EditElemento &e : m.Elementos) {
    const int id = m_proximo++;
    m_elementos.insert(id, e);
    m_textos.insert(id, textoLido(e));
    m_tela->Adiciona(id, tipoDe(e.especie()), caixaNaTela(e), e.texto);
  }
  m_comandos.value(QStringLiteral("mnuEscondeSSIRS"))->setChecked(m.EscondeSSIRS);
  m_comandos.value(QStringLiteral("mnuEscondeFerias"))->setChecked(m.EscondeFerias);
  m_aMostrar = true;
  setTipoDoc(qint16(m.TipoDoc));
  m_aMostrar = false;
  m_zona = 0;
  redesenha();
  preencheLista();
  mostraPropriedades();
}

bool Frm2004EditPagina::podeDescartar() {
  return !m_alterado ||
         CV2004RotinasBase::Mensagem(QStringLiteral("O modelo actual tem alterações que não foram guardadas.\rDeseja "
                                                    "continuar e perder essas alterações ?"),
                                     Titulo, 3, 0, this);
}

void Frm2004EditPagina::reinicia(int tipo) {
  // The Base element: the settings new elements copy, as the panel last applied them to it.
  m_base = cls2004EditElemento();
  m_base.nome = m_base.texto = QStringLiteral("Base");
  m_base.Transparente = true;
  m_base.Letra = QFont(QStringLiteral("Arial"), 8);
  m_base.CorFundo = 0xFFFFFF;
  m_base.Esquerda = m_base.Topo = 30;
  m_base.Largura = 2355;
  m_base.setAltura(315);
  ModeloImpressao m;
  m.TipoDoc = tipo;
  m.LargPagina = m_modelo.LargPagina;
  m.AltZona = m_modelo.AltZona;
  // The two hiding options are the View menu's, kept as they stand.
  m.EscondeSSIRS = m_modelo.EscondeSSIRS;
  m.EscondeFerias = m_modelo.EscondeFerias;
  carrega(m);
  m_ficheiro.clear();
  mostraNovoTipo(tipo);
  m_alterado = false;
}

void Frm2004EditPagina::mostraNovoTipo(int tipo) {
  m_estadoEditor->setText(tipo >= 0 && tipo <= 3 ? QStringLiteral("Novo Modelo Documento...")
                                                 : QStringLiteral("Novo Modelo Recibo..."));
}

int Frm2004EditPagina::escolheTipo() {
  if (EscolheTipo)
    return EscolheTipo(m_modelo.TipoDoc, this);
  frm2004EditModDoc d(this);
  d.Modelo = m_modelo.TipoDoc;
  d.exec();
  return d.Modelo;
}

void Frm2004EditPagina::NovoModelo() {
  if (!m_elementos.isEmpty() && !CV2004RotinasBase::Mensagem(QStringLiteral("Ignora as alterações efectuadas."), Titulo,
                                                             PerguntaInformacao, 0, this))
    return;
  m_ficheiro.clear();
  const int tipo = escolheTipo();
  if (tipo < 0)
    return;
  reinicia(tipo);
  carregaCamposDoAno();
}

void Frm2004EditPagina::carregaCamposDoAno() {
  // A model read or begun offers the year's columns again, not the type's catalogue.
  const bool catalogo = !m_listaCatalogo.isEmpty();
  m_listaCatalogo.clear();
  if (!CadeiaLigacao.isEmpty() || !Sessao::atual().LigacaoAno.isEmpty())
    CarregaCampos();
  else if (catalogo)
    mostraPropriedades();
}

void Frm2004EditPagina::CarregaCampos() {
  m_campos.clear();
  const QString cadeia = CadeiaLigacao.isEmpty() ? Sessao::atual().LigacaoAno : CadeiaLigacao;
  QString erro, codigo;
  std::unique_ptr<DbConnection> cn =
      cadeia.isEmpty()
          ? nullptr
          : DbConnection::open(cadeia, DbTimeouts{Sessao::atual().TempoLigacao, Sessao::atual().TempoComando});
  if (!cn)
    erro = QStringLiteral("Não há ligação à base de dados do ano.");
  else
    m_campos = CatalogoModelos::Campos(*cn, m_modelo.TipoDoc, erro, codigo);
  m_fazer->setRange(0, int(m_campos.size()));
  m_fazer->setValue(0);
  m_accaoFazer->setVisible(true);
  for (int i = 0; i < m_campos.size(); ++i)
    m_fazer->setValue(i);
  m_accaoFazer->setVisible(false);
  if (m_campos.isEmpty()) {
    // The engine's code is the error's number; PostgreSQL's states, not all of
    // them numbers, stand in the database's words too.
    QString mensagem = QStringLiteral("COMANDO SQL INVÁLIDO");
    CV2004RotinasBase::MostraErro(mensagem, 0, codigo.toInt(), erro);
  }
  mostraPropriedades();
}

void Frm2004EditPagina::TrocaTipoModelo() {
  const int tipo = escolheTipo();
  if (tipo < 0)
    return;
  // The elements, zones, margins and model file stay; the field box offers the
  // type's built-in catalogue.
  cls2004EditCampos catalogo;
  catalogo.LoadCampos(tipo);
  m_listaCatalogo.clear();
  for (int i = 0; i <= catalogo.Numero(); ++i)
    m_listaCatalogo << catalogo.CampoDesc(i);
  m_aMostrar = true;
  setTipoDoc(qint16(tipo));
  m_tipoCondicoes = tipo;
  m_aMostrar = false;
  mostraNovoTipo(tipo);
  mostraPropriedades();
}

void Frm2004EditPagina::AbrirModelo() {
  if (!podeDescartar())
    return;
  QString caminho;
  bool escolhido = false;
  if (PedeFicheiroAbrir)
    escolhido = PedeFicheiroAbrir(caminho, this);
  else {
    caminho = QFileDialog::getOpenFileName(this, QStringLiteral("Importar Configuracao "),
                                           QCoreApplication::applicationDirPath(),
                                           QStringLiteral("Configuracao (*.CFS *.cfs)"));
    escolhido = !caminho.isEmpty();
  }
  // Whatever came of it, the header zone is in hand with nothing selected.
  const auto primeiraZona = qScopeGuard([this] { SeleccionaZona(0); });
  if (!escolhido || !FicheiroModelo::EModelo(caminho))
    return;
  QString erro;
  const auto m = FicheiroModelo::Le(caminho, erro);
  if (!m) {
    // The model on the page stays as it was.
    CV2004RotinasBase::Mensagem(erro, Titulo, 4, 0, this);
    return;
  }
  carrega(*m);
  m_ficheiro = caminho;
  m_estadoEditor->setText(caminho);
  m_alterado = false;
  // The field list of the type just read.
  carregaCamposDoAno();
}

bool Frm2004EditPagina::GuardarModelo(bool comoNovo) {
  QString caminho = m_ficheiro;
  if (comoNovo || caminho.isEmpty()) {
    QString escolhido = m_ficheiro;
    bool ok = false;
    if (PedeFicheiroGravar)
      ok = PedeFicheiroGravar(escolhido, this);
    else {
      escolhido = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar para CFS "), escolhido,
                                               QStringLiteral("Formato CFS (*.cfs)"));
      ok = !escolhido.isEmpty();
    }
    if (!ok || escolhido.trimmed().isEmpty())
      return false;
    caminho = FicheiroModelo::Caminho(escolhido);
  }
  const ModeloImpressao m = Modelo();
  QString erro;
  if (!FicheiroModelo::Grava(m, caminho, erro)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("O modelo não foi guardado.\r%1").arg(erro), Titulo, 4, 0, this);
    return false;
  }
  m_ficheiro = caminho;
  m_estadoEditor->setText(caminho);
  m_alterado = false;
  return true;
}
