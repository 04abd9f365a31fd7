#include "frmDeclMod10v13.h"

#include "FicheiroModelo10.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/ConstrutorFicha.h"
#include "shell/ContextoSessao.h"
#include "shell/GrelhaDetalhe.h"
#include "shell/GrelhaLinhas.h"
#include "shell/RecordStore.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/TabelaReferencia.h"
#include "shell/cls2004GabSettings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeView>

using Anual = DeclaracaoAnual::Declaracao;
using DeclaracaoAnual::LinhaRendimento;
using DeclaracaoAnual::Versao;

namespace frmDeclMod10v13 {

namespace {

const QString kRendimentos = QStringLiteral("Rendimentos");
const QString kRosto = QStringLiteral("Folha de Rosto");
const QString kQ4 = QStringLiteral("Modelo 10 - Q.4");
const QString kQ5 = QStringLiteral("Modelo 10 - Q.5");
const QString kTituloInfo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

const Versao kVersoes[] = {Versao::V10, Versao::V09, Versao::V08, Versao::V06, Versao::V04};

const char *const kLegendasQ4[] = {"  A - Trabalho Dependente",
                                   "  B - Rendimentos Empresariais e Profissionais",
                                   "  E - Outros rendimentos de capitais",
                                   "  EE - Saldos credores C/C (art. 12ºA, nº3, al.a) do Dec.Lei 42/91, de 22/1)",
                                   "  F - Prediais",
                                   "  G - Incrementos patrimoniais",
                                   "  H - Pensões",
                                   "        RETENÇÕES DE IRC (Art.88º do CIRC)",
                                   " SOMA ( 01 a 08 )       ",
                                   "        RETENÇÕES DE TAXAS LIBERATÓRIAS",
                                   "        COMPENSAÇÕES DE IRS / IRC",
                                   " TOTAL ( 09 + 10 - 11 )",
                                   "        RETENÇÃO SOBRE TAXA EXTRAORDINÁRIA"};

const char *const kEspeciais[] = {"Decl. de Consolidação", "Decl. Período de Cessação de Trib.", "Antes ", "Após",
                                  "Decl. Período de Inicio de Trib."};

// The handles of the card's own fields, and the holder grid once the window is made.
struct Campos {
  std::array<Controlo<QDoubleSpinBox>, 13> q4;
  std::array<Controlo<QCheckBox>, 5> especiais;
  GrelhaLinhas::NaJanela linhas;
  Versao versao = Versao::V10;
};

ColunaLinha texto(const char *coluna, const char *legenda, int largura, int tamanho) {
  ColunaLinha c = ColunaLinha::De(QString::fromLatin1(coluna), QString::fromUtf8(legenda), largura);
  c.editada(GridEditKind::TextBox, QStringLiteral("EditTexto"));
  c.tamanho = tamanho;
  return c;
}

ColunaLinha quantia(const char *coluna, const char *legenda, int largura) {
  return ColunaLinha::De(QString::fromLatin1(coluna), QString::fromUtf8(legenda), largura)
      .tipada(GridValueType::Money, QStringLiteral("#,##0.00"))
      .editada(GridEditKind::TextBox, QStringLiteral("EditValor"));
}

// Whether the version's file carries that field of that record: the card
// shows what the version declares.
bool levaCampo(Versao v, const char *registo, const QString &campo) {
  return FicheiroModelo10::DefinicaoRegisto(v, QString::fromLatin1(registo)).indice(campo) >= 0;
}

// The holder lines: typed in place; an amount typed is taken as an amount, a
// line typed or changed by hand marked so. The columns the version's file
// does not carry stay hidden.
GrelhaLinhas::Declaracao declaracaoLinhas(Versao v) {
  GrelhaLinhas::Declaracao d;
  d.nome = kRendimentos;
  d.colunas = {texto("NIFAJDT", "01-NIF", 1100, 15),
               quantia("RendAnosAntAJDT", "02-R.Ant.", 1100),
               quantia("NAnosAntAJDT", "02-NºAnos", 800),
               quantia("RecebidoAJDT", "03-Rendimentos", 1300),
               texto("TipoAJDT", "04-Tipo", 700, 10),
               texto("LocalRendAJDT", "05-Local", 700, 2),
               quantia("RetidoAJDT", "06-Retido", 1100),
               quantia("DescontosAJDT", "07-Descontos", 1100),
               quantia("SindicatoAJDT", "08-Quotizações", 1100),
               quantia("RetExtraAJDT", "09-Sobretaxa", 1100),
               ColunaLinha::De(QStringLiteral("ManualAJDT"), QStringLiteral("MAN"), 0).oculta(),
               ColunaLinha::De(QStringLiteral("LinAJDT"), QStringLiteral("LINHA"), 0).oculta()};
  d.chave = QStringLiteral("NIFAJDT");
  d.numero = QStringLiteral("LinAJDT");
  d.linhaEmBranco = true;
  d.ordemEnter = {QStringLiteral("NIFAJDT"),      QStringLiteral("RendAnosAntAJDT"), QStringLiteral("NAnosAntAJDT"),
                  QStringLiteral("RecebidoAJDT"), QStringLiteral("TipoAJDT"),        QStringLiteral("LocalRendAJDT"),
                  QStringLiteral("RetidoAJDT"),   QStringLiteral("DescontosAJDT"),   QStringLiteral("SindicatoAJDT"),
                  QStringLiteral("RetExtraAJDT")};
  for (ColunaLinha &c : d.colunas)
    if (c.visivel && !levaCampo(v, "J02", c.coluna)) {
      c.oculta();
      d.ordemEnter.removeAll(c.coluna);
    }
  d.aceita = [](GrelhaLinhas &g, int linha, const QString &coluna, QVariant &valor, QString &erro) {
    const ColunaLinha *c = nullptr;
    for (const ColunaLinha &x : g.Definicao().colunas)
      if (x.coluna == coluna)
        c = &x;
    if (c && c->tipo == GridValueType::Money && !valor.toString().trimmed().isEmpty()) {
      QString t = valor.toString().trimmed();
      t.replace(QLatin1Char(','), QLatin1Char('.'));
      const std::optional<Money> m = valor.metaType() == QMetaType::fromType<Money>()
                                         ? std::optional<Money>(valor.value<Money>())
                                         : Money::parse(t);
      if (!m) {
        erro = QStringLiteral("O valor \"%1\" não é uma quantia.").arg(valor.toString());
        return false;
      }
      valor = QVariant::fromValue(*m);
    } else if (coluna == QLatin1String("TipoAJDT") || coluna == QLatin1String("LocalRendAJDT")) {
      valor = valor.toString().trimmed().toUpper();
    } else {
      valor = valor.toString().trimmed();
    }
    g.Poe(linha, QStringLiteral("ManualAJDT"), 1);
    return true;
  };
  return d;
}

QVariantMap paraLinha(const LinhaRendimento &l, int n) {
  const auto q = [](Money m) { return QVariant::fromValue(m); };
  return {{QStringLiteral("NIFAJDT"), l.nif},
          {QStringLiteral("RendAnosAntAJDT"), q(l.rendAnosAnteriores)},
          {QStringLiteral("NAnosAntAJDT"), q(l.anosAnteriores)},
          {QStringLiteral("RecebidoAJDT"), q(l.recebido)},
          {QStringLiteral("TipoAJDT"), l.tipo},
          {QStringLiteral("LocalRendAJDT"), l.local},
          {QStringLiteral("RetidoAJDT"), q(l.retido)},
          {QStringLiteral("DescontosAJDT"), q(l.descontos)},
          {QStringLiteral("SindicatoAJDT"), q(l.sindicato)},
          {QStringLiteral("RetExtraAJDT"), q(l.retExtra)},
          {QStringLiteral("ManualAJDT"), l.manual ? 1 : 0},
          {QStringLiteral("LinAJDT"), n}};
}

QList<LinhaRendimento> linhasDe(const LinhasGrelha &g) {
  QList<LinhaRendimento> r;
  for (int i = 0; i < g.Quantas(); ++i) {
    if (g.Vazia(i))
      continue;
    const LinhaGrelha &x = g.Linha(i);
    LinhaRendimento l;
    l.nif = x.texto(QStringLiteral("NIFAJDT"));
    l.rendAnosAnteriores = x.quantia(QStringLiteral("RendAnosAntAJDT"));
    l.anosAnteriores = x.quantia(QStringLiteral("NAnosAntAJDT"));
    l.recebido = x.quantia(QStringLiteral("RecebidoAJDT"));
    l.tipo = x.texto(QStringLiteral("TipoAJDT"));
    l.local = x.texto(QStringLiteral("LocalRendAJDT"));
    l.retido = x.quantia(QStringLiteral("RetidoAJDT"));
    l.descontos = x.quantia(QStringLiteral("DescontosAJDT"));
    l.sindicato = x.quantia(QStringLiteral("SindicatoAJDT"));
    l.retExtra = x.quantia(QStringLiteral("RetExtraAJDT"));
    l.manual = x.inteiro(QStringLiteral("ManualAJDT")) != 0;
    r << l;
  }
  return r;
}

QDate dataDe(const QVariant &v) {
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The declaration as the card holds it, for the store.
Anual declaracaoDe(const RegistoDados &r) {
  Anual d;
  DeclaracaoAnual::Cabecalho &h = d.cabecalho;
  h.id = r.novo || !r.id.isValid() ? 0 : r.id.toInt();
  h.codigo = r.codigo;
  h.descricao = r.texto(QStringLiteral("DescDA"));
  h.ano = r.valor(QStringLiteral("AnoDA")).toInt();
  h.dataInicio = dataDe(r.valor(QStringLiteral("DtIniDA")));
  h.dataFim = dataDe(r.valor(QStringLiteral("DtFimDA")));
  h.dataEnvio = dataDe(r.valor(QStringLiteral("DtEmiDA")));
  h.nifEmpresa = r.texto(QStringLiteral("NIFEmpDA"));
  h.nomeEmpresa = r.texto(QStringLiteral("NomeEmpDA"));
  h.cae = r.texto(QStringLiteral("CAEEmpDA"));
  h.volumeNegocios = Money::fromVariant(r.valor(QStringLiteral("VolNegEmpDA")));
  h.cta = r.texto(QStringLiteral("CTAEmpDA"));
  h.repFinancas = r.texto(QStringLiteral("RepFinDA"));
  h.especial = r.extra.value(QStringLiteral("EspecialDA")).toString();
  h.tipo = r.valor(QStringLiteral("TipoDA")).toInt();
  h.nifResponsavel = r.texto(QStringLiteral("NIFRespDA"));
  h.nifToc = r.texto(QStringLiteral("NIFTocDA"));
  h.quadro6 = r.valor(QStringLiteral("N6_03_DA")).toInt();
  h.dataFacto = h.quadro6 ? dataDe(r.valor(QStringLiteral("N6_04_DA"))) : QDate();
  const QVariantList q4 = r.extra.value(QStringLiteral("Quadro4")).toList();
  for (int i = 0; i < 13 && i < q4.size(); ++i)
    d.quadro4[size_t(i)] = q4.at(i).value<Money>();
  d.linhas = linhasDe(r.linhas.value(kRendimentos));
  return d;
}

DeclaracaoAnual::Quadro4 quadroDe(const RecordWindow &w, const Campos &c) {
  DeclaracaoAnual::Quadro4 q{};
  for (int i = 0; i < 13; ++i)
    q[size_t(i)] = c.q4.at(size_t(i)).quantia(w);
  return q;
}

void poeQuadro(const RecordWindow &w, const Campos &c, const DeclaracaoAnual::Quadro4 &q) {
  for (int i = 0; i < 13; ++i)
    c.q4.at(size_t(i)).poeQuantia(w, q.at(size_t(i)));
}

// 09 and 12 follow the fields they sum.
void acertaTotais(RecordWindow &w, const Campos &c) {
  DeclaracaoAnual::Quadro4 q = quadroDe(w, c);
  DeclaracaoAnual::AcertaTotais(q);
  c.q4.at(8).poeQuantia(w, q[8]);
  c.q4.at(11).poeQuantia(w, q[11]);
}

// The user's rights as they are now, as a save's are.
ContextoRegisto contexto(const RecordWindow &) {
  return ContextoSessao::Registo();
}

QComboBox *caixaVersao(const RecordWindow &w) {
  return w.findChild<QComboBox *>(QStringLiteral("cbVersao"));
}

// The company's tax data, read from the main database for a new card.
void leDadosEmpresa(RecordWindow &w) {
  const QString cod =
      ClsAppContexto::atual().EmpresaCOD().isEmpty() ? QStringLiteral("0000") : ClsAppContexto::atual().EmpresaCOD();
  QString erro;
  const Sessao &sessao = Sessao::atual();
  std::unique_ptr<DbConnection> principal =
      DbConnection::open(sessao.LigacaoPrincipal, DbTimeouts{sessao.TempoLigacao, sessao.TempoComando}, &erro);
  if (!principal || !principal->tableExists(QStringLiteral("Empresas")))
    return;
  QSqlQuery q;
  if (!principal->query(q,
                        QStringLiteral("SELECT CodRepFinEmp, CAEEmp, CTAEmp, NIFGerenteEmp, CodTecEmp FROM Empresas "
                                       "WHERE CodEmp = ?"),
                        {cod})) {
    QString m = QStringLiteral("FALHA AO LER INFORMAÇÃO DE EMPRESA");
    CV2004RotinasBase::MostraErro(m, 0, 0, principal->lastError());
    return;
  }
  if (!q.next())
    return;
  const char *colunas[] = {"RepFinDA", "CAEEmpDA", "CTAEmpDA", "NIFRespDA", "NIFTocDA"};
  for (int i = 0; i < 5; ++i)
    for (const CampoFicha &c : w.Config().ficha.campos)
      if (c.coluna == QLatin1String(colunas[i]))
        w.PoeCampo(c.indice, q.value(i).toString().trimmed());
}

// A refusal of the engine: a stop under the window's title for a user
// without the right, an information notice otherwise.
void recusa(RecordWindow &w, const QString &erro) {
  const bool direito = erro == DeclaracaoAnual::TextoNaoAutorizado();
  CV2004RotinasBase::Mensagem(erro, direito ? w.Config().titulo : kTituloInfo, direito ? 4 : 1, 0, &w);
}

void importa(RecordWindow &w, const Campos &c) {
  if (!w.Ligacao() || !*c.linhas)
    return;
  if (!CV2004RotinasBase::Mensagem(
          QStringLiteral("Os dados no Quadro 04 são limpos préviamente.\rConfirma a Importação da CAT. A."),
          w.Config().titulo, 3, 0, &w))
    return;
  cls2004GabSettings definicoes;
  definicoes.ReadSettings(QStringLiteral("QVT"));
  QStringList legendas;
  for (qint16 i = 0; i < 6; ++i)
    legendas << definicoes.ObsTxt(i);
  QList<LinhaRendimento> linhas;
  QString erro;
  if (!DeclaracaoAnual::ImportaRendimentos(*w.Ligacao(), contexto(w), DeclaracaoAnual::CampoCategoria(legendas), linhas,
                                           erro)) {
    recusa(w, erro);
    return;
  }
  DeclaracaoAnual::Quadro4 q = quadroDe(w, c);
  DeclaracaoAnual::ImportacaoDaVersao(c.versao, linhas, q);
  if (c.versao != Versao::V10 && c.versao != Versao::V09)
    poeQuadro(w, c, q);
  QVector<QVariantMap> lidas;
  for (int i = 0; i < linhas.size(); ++i)
    lidas << paraLinha(linhas.at(i), i + 1);
  (*c.linhas)->Carrega(lidas);
  w.MarcarFichaAlterada();
  CV2004RotinasBase::Mensagem(QStringLiteral("Importação de dados concluída"), kTituloInfo, 1, 0, &w);
}

// The card holds no unsaved change; otherwise the notice of what waits for the save.
bool gravada(RecordWindow &w, const char *aviso) {
  if (!w.Botao(0) || !w.Botao(0)->isEnabled())
    return true;
  CV2004RotinasBase::Mensagem(QString::fromUtf8(aviso), kTituloInfo, 1, 0, &w);
  return false;
}

void calcula(RecordWindow &w, const Campos &c) {
  if (!w.Ligacao())
    return;
  if (!gravada(w, "SÓ PODE SER EFECTUADO APÓS GRAVAR DADOS"))
    return;
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma o recalculo dos valores DO Q.04"), w.Config().titulo, 3, 0,
                                   &w))
    return;
  DeclaracaoAnual::Quadro4 q = quadroDe(w, c);
  QString erro;
  const int id = w.IdRegisto().isValid() ? w.IdRegisto().toInt() : 0;
  if (!DeclaracaoAnual::CalculaQuadro4(*w.Ligacao(), id, q, erro)) {
    CV2004RotinasBase::MostraErro(erro);
    return;
  }
  poeQuadro(w, c, q);
  w.MarcarFichaAlterada();
}

void exporta(RecordWindow &w, const Campos &c) {
  if (!w.Ligacao())
    return;
  if (!gravada(w, "TEM DE GRAVAR A DECLARAÇÃO ANTES DE EXPORTAR"))
    return;
  int ano = 0;
  QString nif;
  for (const CampoFicha &f : w.Config().ficha.campos) {
    if (f.coluna == QLatin1String("AnoDA"))
      ano = w.ValorCampo(f.indice).toInt();
    if (f.coluna == QLatin1String("NIFEmpDA"))
      nif = w.ValorCampo(f.indice).toString();
  }
  QString caminho = FicheiroModelo10::NomeProposto(ano, nif), titulo,
          filtro = QStringLiteral("Formato texto (*.txt)| *.txt");
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoGravar(caminho, titulo, true, filtro, indice, QString(),
                                      QStringLiteral("Exportar para *.txt "), QStringLiteral("*.txt"), &w, opcoes))
    return;
  FicheiroModelo10::Pedido p;
  p.codigo = w.Codigo()->text();
  const QComboBox *cb = caixaVersao(w);
  p.versao = cb ? kVersoes[qBound(0, cb->currentIndex(), 4)] : c.versao;
  p.nifEmpresa = ClsAppContexto::atual().AppEmpNCtr();
  p.caminho = caminho;
  QString erro;
  if (!FicheiroModelo10::Escreve(*w.Ligacao(), contexto(w), p, erro)) {
    recusa(w, erro);
    return;
  }
  CV2004RotinasBase::Mensagem(FicheiroModelo10::TextoFim(), kTituloInfo, 1, 0, &w);
}

void preparaJanela(RecordWindow &w, const Campos &c) {
  w.Codigo()->setMaxLength(10);
  w.RotuloCodigo()->setToolTip(QStringLiteral("Clique para alterar código"));
  for (int i : {8, 11})
    if (QWidget *t = c.q4.at(size_t(i)).em(w))
      t->setEnabled(false);
  auto *linha = new QHBoxLayout;
  const struct {
    const char *nome, *legenda;
    std::function<void(RecordWindow &, const Campos &)> accao;
  } botoes[] = {{"btImpCatA", "Importar Rendimentos", importa},
                {"btCalc", "Calcular Quadro 4", calcula},
                {"btExport", "Exportar Declaração para Ficheiro", exporta}};
  for (const auto &b : botoes) {
    auto *bt = new QPushButton(QString::fromUtf8(b.legenda), w.Ficha());
    bt->setObjectName(QString::fromLatin1(b.nome));
    bt->setAutoDefault(false);
    RecordWindow *janela = &w;
    QObject::connect(bt, &QPushButton::clicked, &w, [janela, c, accao = b.accao] { accao(*janela, c); });
    linha->addWidget(bt);
  }
  auto *versao = new QComboBox(w.Ficha());
  versao->setObjectName(QStringLiteral("cbVersao"));
  for (Versao v : kVersoes)
    versao->addItem(QStringLiteral("Versão %1 do Ficheiro").arg(FicheiroModelo10::Nome(v)));
  for (int i = 0; i < 5; ++i)
    if (kVersoes[i] == c.versao)
      versao->setCurrentIndex(i);
  linha->addWidget(versao);
  linha->addStretch(1);
  if (auto *l = qobject_cast<QBoxLayout *>(w.Ficha()->layout()))
    l->insertLayout(0, linha);
  else
    delete linha;
  // The holder lines' buttons, under their grid.
  QWidget *pagina = ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, 2);
  auto *lp = pagina ? qobject_cast<QBoxLayout *>(pagina->layout()) : nullptr;
  if (!lp)
    return;
  auto *botoesLinha = new QHBoxLayout;
  const struct {
    const char *legenda;
    void (*accao)(GrelhaLinhas &);
  } linhas[] = {{"Inserir uma nova linha", [](GrelhaLinhas &g) { g.InsereLinha(); }},
                {"Eliminar uma linha", [](GrelhaLinhas &g) { g.RemoveLinha(); }},
                {"Acrescentar uma nova linha", [](GrelhaLinhas &g) {
                   // The blank line kept last takes the new holder.
                   g.Grelha()->setCurrentRow(g.Quantas() - 1);
                   g.Grelha()->tableView()->setFocus();
                 }}};
  for (int i = 0; i < 3; ++i) {
    auto *bt = new QPushButton(QString::fromUtf8(linhas[i].legenda), pagina);
    bt->setObjectName(QStringLiteral("btGrelha_%1").arg(i));
    bt->setAutoDefault(false);
    const GrelhaLinhas::NaJanela g = c.linhas;
    QObject::connect(bt, &QPushButton::clicked, &w, [g, accao = linhas[i].accao] {
      if (*g && (*g)->Grelha()->isEnabled())
        accao(**g);
    });
    botoesLinha->addWidget(bt);
  }
  botoesLinha->addStretch(1);
  lp->addLayout(botoesLinha);
}

} // namespace

QString Titulo(Versao v) {
  switch (v) {
  case Versao::V04:
    return QStringLiteral("Declaração Anual/anexo J - Anos anteriores a 2004");
  case Versao::V06:
    return QStringLiteral("Modelo 10/Anexo J v1.0 (DGCI) - Entrega em 2005");
  case Versao::V08:
    return QStringLiteral("Modelo 10 v1.0 (DGCI) - Entrega em 2007 (Versão 08 do Ficheiro) ");
  case Versao::V09:
    return QStringLiteral("Modelo 10 v1.0 (DGCI) - Entrega em 2008 (Versão 09 do Ficheiro) ");
  case Versao::V10:
    break;
  }
  return QStringLiteral("Modelo 10 (DGCI - Entrega em 2013 (Versão 10 do Ficheiro) ");
}

RecordWindowConfig Configuracao(Versao versao) {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  c.tabela = QStringLiteral("DAnual");
  c.colunaCodigo = QStringLiteral("CodDA");
  c.colunaNome = QStringLiteral("DescDA");
  c.colunaId = QStringLiteral("IdDA");
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.exigeEscrita.supervisor = true;
  c.textoSemDireito = DeclaracaoAnual::TextoNaoAutorizado();
  c.titulo = c.legenda = Titulo(versao);
  c.tituloFicha = QStringLiteral("Declaração Anual");
  c.tituloLista = QStringLiteral("Lista de Declarações Anuais");
  c.formVistas = 5069;
  c.larguraMinima = 11850;
  c.alturaMinima = 7850;
  c.codigoLista.width = 1100;

  auto campos = std::make_shared<Campos>();
  campos->versao = versao;
  FichaDeclarada &f = c.ficha;
  f.pastas = {kRosto, kQ4, kQ5};
  f.texto(QStringLiteral("DescDA"), QStringLiteral(" Designação "), acima(0, 0, 3))
      .nome(QStringLiteral("EcrTxt_0"))
      .naLista(QStringLiteral("Designação"), 3500);
  f.texto(QStringLiteral("NIFRespDA"), QStringLiteral("NIF DO Resp."), acima(1, 0)).nome(QStringLiteral("EcrTxt_1"));
  f.texto(QStringLiteral("NIFTocDA"), QStringLiteral("NIF DO TOC"), acima(1, 1)).nome(QStringLiteral("EcrTxt_3"));
  f.data(QStringLiteral("DtEmiDA"), QStringLiteral("ENVIADA"), acima(1, 2)).nome(QStringLiteral("EcrData_2"));
  f.data(QStringLiteral("DtIniDA"), QStringLiteral(" De"), em(kRosto, 0, 0)).nome(QStringLiteral("EcrData_0"));
  f.data(QStringLiteral("DtFimDA"), QStringLiteral("a"), em(kRosto, 0, 1)).nome(QStringLiteral("EcrData_1"));
  f.inteiro(QStringLiteral("AnoDA"), QStringLiteral(" Ano"), em(kRosto, 0, 2))
      .nome(QStringLiteral("EcrValor_0"))
      .limites(0, 9999)
      .naLista(QStringLiteral("Ano"), 700);
  f.texto(QStringLiteral("RepFinDA"), QStringLiteral(" Codigo da  Rep. Finanças"), em(kRosto, 1, 0))
      .nome(QStringLiteral("EcrTxt_4"));
  f.texto(QStringLiteral("NomeEmpDA"), QStringLiteral(" Nome :"), em(kRosto, 2, 0, 3)).nome(QStringLiteral("EcrTxt_5"));
  f.texto(QStringLiteral("NIFEmpDA"), QStringLiteral(" NIF :"), em(kRosto, 3, 0))
      .nome(QStringLiteral("EcrTxt_2"))
      .naLista(QStringLiteral("NIF"), 1100);
  f.texto(QStringLiteral("CAEEmpDA"), QStringLiteral(" CAE - Rev 2"), em(kRosto, 3, 1))
      .nome(QStringLiteral("EcrTxt_6"));
  f.valor(QStringLiteral("VolNegEmpDA"), QStringLiteral(" Volume Negócios :"), 0, em(kRosto, 4, 0))
      .nome(QStringLiteral("EcrValor_1"))
      .limites(0, 100)
      .sufixo(QStringLiteral(" %"));
  f.texto(QStringLiteral("CTAEmpDA"), QStringLiteral(" Código da tabela de actividades"), em(kRosto, 4, 1))
      .nome(QStringLiteral("EcrTxt_7"));
  f.lista(QStringLiteral("TipoDA"), QStringLiteral("TIPO DE DECLARAÇÃO"),
          {QStringLiteral("1ºDeclaração"), QStringLiteral("Decl. Substituição")}, em(kRosto, 5, 0))
      .nome(QStringLiteral("EcrList_0"));
  const Controlo<QCheckBox> n6 =
      f.caixa(QStringLiteral("N6_03_DA"), QStringLiteral("03 Decl. Ap. nos termos da al. d), nº1, art. 119º do CIRS"),
              em(kRosto, 6, 0, 3))
          .nome(QStringLiteral("EcrFlag_1"));
  f.data(QStringLiteral("N6_04_DA"), QStringLiteral("Data do facto"), em(kRosto, 7, 0))
      .nome(QStringLiteral("EcrData_3"))
      .activoSe(Marcada(n6));
  for (int i = 0; i < 5; ++i)
    campos->especiais[size_t(i)] =
        f.caixa(QString(), QStringLiteral("%1 %2").arg(i + 1).arg(QString::fromUtf8(kEspeciais[i])),
                em(kRosto, 8 + i / 3, i % 3))
            .nome(QStringLiteral("EcrOp_%1").arg(i));
  for (int i = 0; i < 13; ++i) {
    auto d = f.valor(QString(),
                     QStringLiteral("%1 %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(kLegendasQ4[i])),
                     2, em(kQ4, i, 0, 2))
                 .nome(QStringLiteral("EcrNum_%1").arg(i + 1))
                 .limites(-1e12, 1e12);
    if (i != 8 && i != 11)
      d.aoMudar([campos](RecordWindow &w) { acertaTotais(w, *campos); });
    if (i == 12 && !levaCampo(versao, "J01", QStringLiteral("J13AJ")))
      d.oculto(); // the surcharge came with version 10
    campos->q4[size_t(i)] = d;
  }

  DetalheFicha rend;
  rend.nome = QStringLiteral("GridRend");
  rend.pasta = kQ5;
  rend.nomeVistas = QStringLiteral("cbViewsRend");
  rend.sql = QStringLiteral("SELECT IdAJDT, IdDA, LinAJDT, NIFAJDT, RendAnosAntAJDT, NAnosAntAJDT, RecebidoAJDT, "
                            "TipoAJDT, LocalRendAJDT, RetidoAJDT, DescontosAJDT, SindicatoAJDT, RetExtraAJDT, "
                            "ManualAJDT FROM DAAnexoJDT");
  rend.condicao = QStringLiteral("IdDA = ?");
  rend.ordem = QStringLiteral("LinAJDT");
  rend.soEmConsulta = false;
  rend.falhaLeitura = QStringLiteral("FALHA AO LER LINHAS DO ANEXO J");
  c.detalhes << rend;
  campos->linhas = GrelhaLinhas::NaFicha(c, 0, declaracaoLinhas(versao));

  c.preparaJanela += [campos](RecordWindow &w) { preparaJanela(w, *campos); };
  c.modoDefinido += [campos](RecordWindow &, EstadoFicha::Modo m) {
    if (*campos->linhas)
      (*campos->linhas)->Activa(m != EstadoFicha::Modo::MudaCodigo);
  };
  // The special-period boxes and Quadro 4 are kept apart from the header's columns.
  c.carregaFicha += [campos](RecordWindow &w, const QSqlRecord &linha) {
    const QString esp = linha.value(QStringLiteral("EspecialDA")).toString();
    for (int i = 0; i < 5; ++i)
      campos->especiais.at(size_t(i)).poe(w, i < esp.size() && esp.at(i) > QLatin1Char('0') ? 1 : 0);
    DeclaracaoAnual::Quadro4 q{};
    if (w.Ligacao()) {
      QString erro;
      if (const std::optional<Anual> d =
              DeclaracaoAnual::Carrega(*w.Ligacao(), linha.value(QStringLiteral("IdDA")).toInt(), erro))
        q = d->quadro4;
    }
    poeQuadro(w, *campos, q);
  };
  c.limpaFicha += [campos](RecordWindow &w, const QString &) {
    // The working year: the year whose slips the database holds.
    bool numero = false;
    int ano = Cls2004Ano::atual().Ano().trimmed().toInt(&numero);
    if (!numero || ano < 1900)
      ano = Sessao::atual().DataTrabalho.year();
    const ClsAppContexto &app = ClsAppContexto::atual();
    const QDate hoje = Sessao::atual().DataTrabalho;
    for (const CampoFicha &f : w.Config().ficha.campos) {
      QVariant v;
      if (f.coluna == QLatin1String("AnoDA"))
        v = ano;
      else if (f.coluna == QLatin1String("DtIniDA"))
        v = QDate(ano, 1, 1).toString(Qt::ISODate);
      else if (f.coluna == QLatin1String("DtFimDA"))
        v = QDate(ano, 12, 31).toString(Qt::ISODate);
      else if (f.coluna == QLatin1String("DtEmiDA"))
        v = hoje.toString(Qt::ISODate);
      else if (f.coluna == QLatin1String("NomeEmpDA"))
        v = app.AppEmpresa();
      else if (f.coluna == QLatin1String("NIFEmpDA"))
        v = app.AppEmpNCtr();
      else if (f.coluna == QLatin1String("TipoDA"))
        v = 0;
      else
        continue;
      w.PoeCampo(f.indice, v);
    }
    for (const auto &e : campos->especiais)
      e.poe(w, 0);
    poeQuadro(w, *campos, DeclaracaoAnual::Quadro4{});
    leDadosEmpresa(w);
  };
  c.dadosFicha += [campos](RecordWindow &w, RegistoDados &r) {
    QString esp;
    for (int i = 0; i < 5; ++i)
      esp += campos->especiais.at(size_t(i)).marcada(w) ? QString::number(i + 1) : QStringLiteral("0");
    r.extra.insert(QStringLiteral("EspecialDA"), esp);
    QVariantList q4;
    for (const Money &m : quadroDe(w, *campos))
      q4 << QVariant::fromValue(m);
    r.extra.insert(QStringLiteral("Quadro4"), q4);
  };
  // One save for the header, the totals and the lines: the declaration's store.
  c.gravaRegisto =
      RecordStoreConfig::Regra([](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
        Anual d = declaracaoDe(r);
        if (!DeclaracaoAnual::Grava(cn, ctx, d, erro))
          return false;
        r.id = d.cabecalho.id;
        return true;
      });
  // The listing of the declarations, when the company installed it.
  c.comandosBarra << RecordWindowConfig::ComandoBarra{
      QStringLiteral("LISTA"), QStringLiteral("VISUALIZAR"), QStringLiteral("Listagem Declarações"),
      [](RecordWindow &w) {
        TabelaReferencia::ActivaListagem(51150, &w, w.Config().titulo,
                                         QStringLiteral("Tem de Importar/Configurar a Listagem nº 51150"));
      }};
  auto janela = std::make_shared<QPointer<RecordWindow>>();
  c.preparaJanela += [janela](RecordWindow &w) { *janela = &w; };
  // The totals and lines go with the header, in the delete's transaction.
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao([janela](DbConnection &cn, const QString &, QString &erro) {
    if (!*janela)
      return true;
    RecordWindow &w = **janela;
    const QVariant id = w.FichaVisivel() ? w.IdRegisto() : QVariant(w.ValorColunaLista(QStringLiteral("IdDA")));
    for (const char *t : {"DAAnexoJ", "DAAnexoJDT"})
      if (!cn.exec(QStringLiteral("DELETE FROM %1 WHERE IdDA = ?").arg(QLatin1String(t)), {id.toInt()})) {
        erro = cn.lastError();
        return false;
      }
    return true;
  });
  return c;
}

void Regista() {
  const struct {
    const char *classe;
    Versao versao;
  } janelas[] = {{Classe, Versao::V10},
                 {ClasseV09, Versao::V09},
                 {ClasseV08, Versao::V08},
                 {ClasseV06, Versao::V06},
                 {ClasseV04, Versao::V04}};
  for (const auto &j : janelas) {
    const Versao v = j.versao;
    RegistoJanelas::regista(QString::fromLatin1(j.classe),
                            [v](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(v), pai); });
  }
}

} // namespace frmDeclMod10v13
