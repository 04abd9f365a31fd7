#include "frmDeclMod10v13.h"

#include "frmDeclMod10v13Linhas.h"
#include "frmDeclMod10v13Tabelas.h"

#include "DadosEmpresa.h"
#include "FicheiroModelo10.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/GrelhaLinhas.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportControl.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/cls2004GabSettings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeView>
#include <algorithm>
#include <array>
#include <utility>

using Anual = DeclaracaoAnual::Declaracao;
using DeclaracaoAnual::LinhaRendimento;
using DeclaracaoAnual::Versao;

namespace frmDeclMod10v13 {

namespace {

const QString kRosto = QStringLiteral("Folha de Rosto");
const QString kQ4 = QStringLiteral("Modelo 10 - Q.4");
const QString kQ5 = QStringLiteral("Modelo 10 - Q.5");
const QString kTituloInfo = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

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

// The caption of field i (0 to 13) of Quadro 4: version 04 shares the later
// captions of the fields of the same meaning and has its own for C, its sum, its total and EA.
QString legendaQ4(bool antigo, int i) {
  if (!antigo)
    return QString::fromUtf8(kLegendasQ4[i]);
  const int posterior[] = {0, 1, -1, 2, 3, 4, 5, 6, 7, -1, 9, 10, -1, -1};
  switch (i) {
  case 2:
    return QStringLiteral("  C - Comissões (anos anteriores a 2001)");
  case 9:
    return QStringLiteral(" SOMA ( 01 a 09 e 14 )       ");
  case 12:
    return QStringLiteral(" TOTAL ( 10 + 11 - 12 )");
  case 13:
    return QStringLiteral("  EA - Rendimentos de capitais (art. 101º, nº2, al. b) do CIRS)");
  default:
    return QString::fromUtf8(kLegendasQ4[posterior[i]]);
  }
}

const char *const kEspeciais[] = {"Decl. de Consolidação", "Decl. Período de Cessação de Trib.", "Antes ", "Após",
                                  "Decl. Período de Inicio de Trib."};

// The fields of Quadro 4 (indexes) the card sums: the sum and the total.
std::array<size_t, 2> totaisQ4(Versao v) {
  return anexoAntigo(v) ? std::array<size_t, 2>{9, 12} : std::array<size_t, 2>{8, 11};
}

// The texts in which the windows of the older versions differ.
bool catA(Versao v) {
  return v == Versao::V04 || v == Versao::V06 || v == Versao::V08;
}

QString textoFimImportacao(Versao v) {
  if (v == Versao::V04)
    return QStringLiteral("FIM DE IMPORTAÇÃO DE RENDIMENTOS DA CATEGORIA A");
  return catA(v) ? QStringLiteral("Importação de dados da Cat. A concluída")
                 : QStringLiteral("Importação de dados concluída");
}

QString perguntaCalculo(Versao v) {
  return v == Versao::V04
             ? QStringLiteral("Pode perder dados no Quadro 03. \rConfirma o recalculo dos valores neste Quadro?")
             : QStringLiteral("Confirma o recalculo dos valores DO Q.04");
}

// The handles of the card's own fields, and the holder grid once the window is made.
struct Campos {
  std::array<Controlo<QDoubleSpinBox>, 14> q4;
  std::array<Controlo<QCheckBox>, 5> especiais;
  GrelhaLinhas::NaJanela linhas;
  Versao versao = Versao::V10;
};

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
  h.dataFacto = dataDe(r.valor(QStringLiteral("N6_04_DA")));
  // A new declaration stores the user and the date its card shows.
  h.utilizador = r.extra.value(QStringLiteral("ControloUser")).toString();
  h.dataAlteracao =
      QDate::fromString(r.extra.value(QStringLiteral("ControloData")).toString(), QStringLiteral("dd-MM-yyyy"));
  const QVariantList q4 = r.extra.value(QStringLiteral("Quadro4")).toList();
  for (int i = 0; i < 14 && i < q4.size(); ++i)
    d.quadro4[size_t(i)] = q4.at(i).value<Money>();
  d.linhas = linhasDe(r.linhas.value(kRendimentos));
  return d;
}

DeclaracaoAnual::Quadro4 quadroDe(const RecordWindow &w, const Campos &c) {
  DeclaracaoAnual::Quadro4 q{};
  for (size_t i = 0; i < q.size(); ++i)
    if (c.q4.at(i).valido())
      q[i] = c.q4.at(i).quantia(w);
  return q;
}

void poeQuadro(const RecordWindow &w, const Campos &c, const DeclaracaoAnual::Quadro4 &q) {
  for (size_t i = 0; i < q.size(); ++i)
    if (c.q4.at(i).valido())
      c.q4.at(i).poeQuantia(w, q.at(i));
}

// The sum and the total follow the fields they add.
void acertaTotais(RecordWindow &w, const Campos &c) {
  DeclaracaoAnual::Quadro4 q = quadroDe(w, c);
  DeclaracaoAnual::AcertaTotais(q, anexoAntigo(c.versao));
  for (size_t i : totaisQ4(c.versao))
    c.q4.at(i).poeQuantia(w, q[i]);
}

// The declaration's year as the card shows it.
int anoDaFicha(const RecordWindow &w) {
  for (const CampoFicha &f : w.Config().ficha.campos)
    if (f.coluna == QLatin1String("AnoDA"))
      return w.ValorCampo(f.indice).toInt();
  return 0;
}

// The working year: the year whose slips the database holds.
int anoDeTrabalho() {
  bool numero = false;
  const int ano = Cls2004Ano::atual().Ano().trimmed().toInt(&numero);
  return !numero || ano < 1900 ? Sessao::atual().DataTrabalho.year() : ano;
}

// The user's rights as they are now, as a save's are.
ContextoRegisto contexto(const RecordWindow &) {
  return ContextoSessao::Registo();
}

// The company's tax data, read from the main database for a new card.
void leDadosEmpresa(RecordWindow &w) {
  // Without a current company (id 0) the company "0000".
  const QString cod =
      ClsAppContexto::atual().EmpresaID() == 0 ? QStringLiteral("0000") : ClsAppContexto::atual().EmpresaCOD();
  QStringList valores;
  QString erro;
  if (!DadosEmpresa::le(Sessao::atual().LigacaoPrincipal,
                        DbTimeouts{Sessao::atual().TempoLigacao, Sessao::atual().TempoComando}, cod,
                        {QStringLiteral("CodRepFinEmp"), QStringLiteral("CAEEmp"), QStringLiteral("CTAEmp"),
                         QStringLiteral("NIFGerenteEmp"), QStringLiteral("CodTecEmp")},
                        valores, erro)) {
    QString m = QStringLiteral("FALHA AO LER INFORMAÇÃO DE EMPRESA");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
  const char *colunas[] = {"RepFinDA", "CAEEmpDA", "CTAEmpDA", "NIFRespDA", "NIFTocDA"};
  for (int i = 0; i < 5; ++i)
    for (const CampoFicha &c : w.Config().ficha.campos)
      if (c.coluna == QLatin1String(colunas[i]))
        w.PoeCampo(c.indice, valores.at(i));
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
                                           erro, c.versao == Versao::V09)) {
    CV2004RotinasBase::MostraErro(erro);
    return;
  }
  DeclaracaoAnual::Quadro4 q = quadroDe(w, c);
  DeclaracaoAnual::ImportacaoDaVersao(c.versao, linhas, q, anoDeTrabalho());
  if (c.versao != Versao::V10 && c.versao != Versao::V09)
    poeQuadro(w, c, q);
  QVector<QVariantMap> lidas;
  for (int i = 0; i < linhas.size(); ++i)
    lidas << paraLinha(linhas.at(i), i + 1);
  (*c.linhas)->Carrega(lidas);
  w.MarcarFichaAlterada();
  CV2004RotinasBase::Mensagem(textoFimImportacao(c.versao), kTituloInfo, 1, 0, &w);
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
  if (!CV2004RotinasBase::Mensagem(perguntaCalculo(c.versao), w.Config().titulo, 3, 0, &w))
    return;
  DeclaracaoAnual::Quadro4 q = quadroDe(w, c);
  QString erro;
  const std::optional<int> ano = anexoAntigo(c.versao) ? std::optional<int>(anoDaFicha(w)) : std::nullopt;
  if (!DeclaracaoAnual::CalculaQuadro4(*w.Ligacao(), w.IdRegisto().isValid() ? w.IdRegisto().toInt() : 0, q, erro, ano,
                                       c.versao == Versao::V10)) {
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
  p.versao = c.versao;
  p.nifEmpresa = ClsAppContexto::atual().AppEmpNCtr();
  p.caminho = caminho;
  QString erro;
  QStringList avisos;
  // The older versions name what the authority would refuse in the file written; version 10 writes it and ends.
  if (!FicheiroModelo10::Escreve(*w.Ligacao(), contexto(w), p, erro, nullptr,
                                 c.versao == Versao::V10 ? nullptr : &avisos)) {
    recusa(w, erro);
    return;
  }
  if (!avisos.isEmpty())
    CV2004RotinasBase::Mensagem(FicheiroModelo10::TextoAvisos(avisos), kTituloInfo, 1, 0, &w);
  CV2004RotinasBase::Mensagem(FicheiroModelo10::TextoFim(), kTituloInfo, 1, 0, &w);
}

// A text of the form's own beside a control's caption, in the caption's place: before it or after it.
void juntaALegenda(QWidget *caixa, const QString &texto, const QString &nome, bool antes) {
  QLabel *rotulo = caixa ? ConstrutorFicha::Legenda(caixa) : nullptr;
  QWidget *dono = rotulo ? rotulo->parentWidget() : nullptr;
  auto *grelha = dono ? qobject_cast<QGridLayout *>(dono->layout()) : nullptr;
  const int i = grelha ? grelha->indexOf(rotulo) : -1;
  if (i < 0)
    return;
  int linha = 0, coluna = 0, linhas = 1, colunas = 1;
  grelha->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
  delete grelha->takeAt(i);
  auto *junto = new QWidget(dono);
  auto *h = new QHBoxLayout(junto);
  h->setContentsMargins(0, 0, 0, 0);
  auto *outro = new QLabel(texto, junto);
  outro->setObjectName(nome);
  rotulo->setParent(junto);
  if (antes) {
    h->addWidget(outro);
    h->addWidget(rotulo, 1);
  } else {
    h->addWidget(rotulo);
    h->addWidget(outro, 1);
  }
  grelha->addWidget(junto, linha, coluna, linhas, colunas);
}

// Every version numbers the right column's group (the responsible person's and the accountant's tax numbers and
// the sending date) as its form did, "08" in version 04 and "7" after: the number stands before the column's
// first caption. Versions 08 to 10 give the declaration kind's list the lines it fills, "01/02", after its title.
void numeraColunaDireita(RecordWindow &w, Versao v) {
  juntaALegenda(w.Ficha()->findChild<QLineEdit *>(QStringLiteral("EcrTxt_1")),
                QString::fromLatin1(v == Versao::V04 ? "08" : "7"), QStringLiteral("lblGrupoDireita"), true);
  if (v != Versao::V04 && v != Versao::V06)
    juntaALegenda(w.Ficha()->findChild<QComboBox *>(QStringLiteral("EcrList_0")), QStringLiteral("01/02"),
                  QStringLiteral("lblLinhasTipo"), false);
}

// Quadro 4's column titles over their columns: the kinds' over the captions,
// "VALOR" over the amounts (a card's title takes its whole row).
void colunasQuadro4(RecordWindow &w) {
  auto *quadro = w.Ficha()->findChild<QGroupBox *>(QStringLiteral("FrRetidas"));
  auto *grelha = quadro ? qobject_cast<QGridLayout *>(quadro->layout()) : nullptr;
  auto *tipos = quadro ? quadro->findChild<QLabel *>(QStringLiteral("lblColunaQ4_0")) : nullptr;
  if (!grelha || !tipos || grelha->indexOf(tipos) < 0)
    return;
  grelha->removeWidget(tipos);
  grelha->addWidget(tipos, 0, 0);
  auto *valor = new QLabel(QStringLiteral("VALOR"), quadro);
  valor->setObjectName(QStringLiteral("lblColunaQ4_1"));
  grelha->addWidget(valor, 0, 1, 1, 2);
}

// Version 06's marker of the import button: Ctrl+Alt+F7 turns its tag between "1" (the button red) and "0"
// (the window's own colour). Nothing else reads it.
void marcadorImportacao(RecordWindow &w) {
  auto *bt = w.Ficha()->findChild<QPushButton *>(QStringLiteral("btImpCatA"));
  if (!bt)
    return;
  auto *tecla = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F7), &w);
  tecla->setContext(Qt::WidgetWithChildrenShortcut);
  QObject::connect(tecla, &QShortcut::activated, bt, [bt] {
    const bool marcado = bt->property("Tag").toInt() == 0;
    bt->setProperty("Tag", marcado ? QStringLiteral("1") : QStringLiteral("0"));
    bt->setStyleSheet(marcado ? QStringLiteral("background-color: red;") : QString());
  });
}

void preparaJanela(RecordWindow &w, const Campos &c) {
  numeraColunaDireita(w, c.versao);
  colunasQuadro4(w);
  w.Codigo()->setMaxLength(10);
  // The short text boxes take 15 characters in version 10, as their columns hold; 20 in the older versions,
  // more than their columns hold (the save refuses the longer).
  for (int i : {1, 2, 3, 4, 6, 7})
    if (auto *caixa = w.Ficha()->findChild<QLineEdit *>(QStringLiteral("EcrTxt_%1").arg(i)))
      caixa->setMaxLength(c.versao == Versao::V10 ? 15 : 20);
  w.RotuloCodigo()->setToolTip(QStringLiteral("Clique para alterar código"));
  auto *linha = new QHBoxLayout;
  const bool v04 = c.versao == Versao::V04;
  const struct {
    const char *nome, *legenda;
    std::function<void(RecordWindow &, const Campos &)> accao;
  } botoes[] = {{"btImpCatA", catA(c.versao) ? "Importar Cat. A" : "Importar Rendimentos", importa},
                {"btCalc", v04 ? "Calcular Q. 04" : "Calcular Quadro 4", calcula},
                {"btExport", v04 ? "Exportar Decl" : "Exportar Declaração para Ficheiro", exporta}};
  for (const auto &b : botoes) {
    auto *bt = new QPushButton(QString::fromUtf8(b.legenda), w.Ficha());
    bt->setObjectName(QString::fromLatin1(b.nome));
    bt->setAutoDefault(false);
    RecordWindow *janela = &w;
    QObject::connect(bt, &QPushButton::clicked, &w, [janela, c, accao = b.accao] { accao(*janela, c); });
    linha->addWidget(bt);
  }
  linha->addStretch(1);
  if (auto *l = qobject_cast<QBoxLayout *>(w.Ficha()->layout()))
    l->insertLayout(0, linha);
  else
    delete linha;
  if (c.versao == Versao::V06)
    marcadorImportacao(w);
  // The holder lines' buttons, beside their grid.
  botoesDasLinhas(w.Ficha()->findChild<QWidget *>(QStringLiteral("FrRend")), c.linhas);
}

// Quadros 4 and 5 carry their numbers on the form (version 04 numbers its holders' quadro "04").
QString quadroNumerado(Versao versao, const char *numero, const QString &titulo) {
  return versao == Versao::V04 ? titulo : QStringLiteral("%1 %2").arg(QLatin1String(numero), titulo);
}

// The cards that have quadro 6 (the fact that made the declaration due): versions 08 to 10.
bool comQuadro6(Versao v) {
  return v != Versao::V04 && v != Versao::V06;
}

// The "Folha de Rosto" tab: the designation, the responsible's and accountant's NIF, the sending date, and the
// period, seat, taxpayer, activity, declaration kind and special declarations' groups.
void declaraRosto(FichaDeclarada &f, Versao versao, Campos &campos) {
  f.pastas = {kRosto, kQ4, kQ5};
  f.texto(QStringLiteral("DescDA"), QStringLiteral(" Designação "), acima(0, 0, 3))
      .nome(QStringLiteral("EcrTxt_0"))
      .naLista(QStringLiteral("Designação"), 4600, QStringLiteral("Descrição da Declaração"),
               QStringLiteral("Descrição: "), QStringLiteral("N/ Definida"))
      .colunaLista()
      .position = 3;
  f.texto(QStringLiteral("NIFRespDA"), QStringLiteral("NIF DO Resp."), acima(1, 0)).nome(QStringLiteral("EcrTxt_1"));
  f.texto(QStringLiteral("NIFTocDA"), QStringLiteral("NIF DO TOC"), acima(1, 1)).nome(QStringLiteral("EcrTxt_3"));
  f.data(QStringLiteral("DtEmiDA"), QStringLiteral("ENVIADA"), acima(1, 2)).nome(QStringLiteral("EcrData_2"));
  const QString periodo = QStringLiteral("FrPeriodo"), sede = QStringLiteral("FrSede"),
                sujeito = QStringLiteral("FrSujeito"), actividade = QStringLiteral("FrActividade"),
                especiais = QStringLiteral("FrEspeciais");
  // Versions 04 to 09 number the card's groups as their forms did (06, 08 and 09 alike); the newest does not.
  const auto grupo = [versao](const char *v04, const char *v06, const QString &titulo) {
    const char *n = versao == Versao::V04 ? v04 : versao == Versao::V10 ? "" : v06;
    return *n ? QStringLiteral("%1 %2").arg(QLatin1String(n), titulo) : titulo;
  };
  f.quadro(periodo, kRosto, 0, grupo("01", "3", QStringLiteral("PERÍODO DE TRIBUTAÇÃO")));
  f.quadro(sede, kRosto, 1, grupo("02", "1", QStringLiteral("ÁREA DA SEDE")));
  f.quadro(sujeito, kRosto, 2, grupo("03", "2", QStringLiteral("IDENTIFICAÇÃO DO SUJEITO PASSIVO")));
  f.quadro(actividade, kRosto, 3, grupo("04", "", QStringLiteral("DESIGNAÇÃO DA ACTIVIDADE")));
  f.quadro(especiais, kRosto, 7, grupo("04", "", QStringLiteral("DECLARAÇÕES ESPECIAIS")));
  f.data(QStringLiteral("DtIniDA"), QStringLiteral(" De"), noQuadro(periodo, 0, 0)).nome(QStringLiteral("EcrData_0"));
  f.data(QStringLiteral("DtFimDA"), QStringLiteral("a"), noQuadro(periodo, 0, 1)).nome(QStringLiteral("EcrData_1"));
  f.inteiro(QStringLiteral("AnoDA"), QStringLiteral(" Ano"), noQuadro(periodo, 0, 2))
      .nome(QStringLiteral("EcrValor_0"))
      .limites(-99999, 99999)
      .naLista(QStringLiteral("Ano"), 1000, QStringLiteral("Ano da Declaração Anual"), QStringLiteral("Ano:"))
      .colunaLista()
      .position = 1;
  f.texto(QStringLiteral("RepFinDA"), QStringLiteral(" Codigo da  Rep. Finanças"), noQuadro(sede, 0, 0))
      .nome(QStringLiteral("EcrTxt_4"));
  f.texto(QStringLiteral("NomeEmpDA"), QStringLiteral(" Nome :"), noQuadro(sujeito, 0, 0, 3))
      .nome(QStringLiteral("EcrTxt_5"));
  f.texto(QStringLiteral("NIFEmpDA"), QStringLiteral(" NIF :"), noQuadro(sujeito, 1, 0))
      .nome(QStringLiteral("EcrTxt_2"));
  f.texto(QStringLiteral("CAEEmpDA"), QStringLiteral(" Actividade Principal - Codigo CAE - Rev 2"),
          noQuadro(actividade, 0, 0))
      .nome(QStringLiteral("EcrTxt_6"));
  // Versions 04 and 06 keep the share's four decimals (12,5 is typed and stored as 12.5), shown "#0" while the box
  // is not being edited; the later cards whole percent.
  const bool comDecimais = versao == Versao::V04 || versao == Versao::V06;
  auto volume = f.valor(QStringLiteral("VolNegEmpDA"), QStringLiteral(" Volume Negócios :"), comDecimais ? 4 : 0,
                        noQuadro(actividade, 0, 1));
  volume.nome(QStringLiteral("EcrValor_1"))
      .limites(-999999999, 999999999) // a number box, without a range of its own
      .sufixo(QStringLiteral(" %"));  // the share of the turnover, in percent
  if (comDecimais)
    volume.formatoSemFoco(QStringLiteral("#0"));
  f.texto(QStringLiteral("CTAEmpDA"), QStringLiteral(" Código da tabela de actividades (port. 1011/2001, 21/08)"),
          noQuadro(actividade, 1, 0))
      .nome(QStringLiteral("EcrTxt_7"));
  f.lista(QStringLiteral("TipoDA"), grupo("07", "6", QStringLiteral("TIPO DE DECLARAÇÃO")),
          {QStringLiteral("1ºDeclaração"), QStringLiteral("Decl. Substituição")}, em(kRosto, 4, 0))
      .nome(QStringLiteral("EcrList_0"));
  // Quadro 6 came with version 08: the older cards neither show nor write it.
  if (comQuadro6(versao)) {
    const Controlo<QCheckBox> n6 =
        f.caixa(QStringLiteral("N6_03_DA"), QStringLiteral("03 Decl. Ap. nos termos da al. d), nº1, art. 119º do CIRS"),
                em(kRosto, 5, 0, 3))
            .nome(QStringLiteral("EcrFlag_1"));
    f.data(QStringLiteral("N6_04_DA"),
           QStringLiteral("Data do facto que determinou a obrigação de declarar ou alterar os\n"
                          "rendimentos já declarados"),
           em(kRosto, 6, 0))
        .nome(QStringLiteral("EcrData_3"))
        // Enabled exactly while its box is ticked, in every mode of the card.
        .soVigiado()
        .activoSe(Marcada(n6));
  }
  // The special declarations: the three kinds on the first row, the two of a special tax period ("Antes ",
  // "Após") on the second after their caption.
  f.titulo(QStringLiteral("Declaração com período especial de tributação :"), noQuadro(especiais, 1, 0))
      .nome(QStringLiteral("lblPeriodoEspecial"));
  const Lugar lugares[] = {noQuadro(especiais, 0, 0), noQuadro(especiais, 0, 1), noQuadro(especiais, 1, 2),
                           noQuadro(especiais, 1, 3), noQuadro(especiais, 0, 2)};
  for (int i = 0; i < 5; ++i)
    campos.especiais[size_t(i)] =
        f.caixa(QString(), QStringLiteral("%1 %2").arg(i + 1).arg(QString::fromUtf8(kEspeciais[i])), lugares[i])
            .nome(QStringLiteral("EcrOp_%1").arg(i))
            .soVigiado(); // the card's modes leave them as they are, as they do Quadro 4 and the holder grid
}

// Quadro 4: the amounts withheld by income type, the sum and the total computed by the card.
void declaraQuadro4(FichaDeclarada &f, Versao versao, const std::shared_ptr<Campos> &campos) {
  const QString retidas = QStringLiteral("FrRetidas");
  f.quadro(retidas, kQ4, 0, quadroNumerado(versao, "4", QStringLiteral("IMPORTÃNCIAS RETIDAS")));
  // The quadro's column titles on its first row (the amounts' title is put
  // beside it when the window is prepared).
  f.titulo(QStringLiteral("TIPO DE RENDIMENTOS / RETENÇÕES NÃO LIBERATÓRIAS"), noQuadro(retidas, 0, 0))
      .nome(QStringLiteral("lblColunaQ4_0"));
  // The control sum: typed by the user for his own check, never stored.
  f.valor(QString(), QStringLiteral(" SOMA DE CONTROLO "), 2, em(kQ5, 0, 0))
      .nome(QStringLiteral("EcrNum_0"))
      .limites(-1e12, 1e12)
      .sufixo(QStringLiteral(" €"))
      .soVigiado();
  // Version 04 shows its field 14 (EA) after 04 (E).
  const bool antigo = anexoAntigo(versao);
  const QVector<int> ordem = antigo ? QVector<int>{0, 1, 2, 3, 13, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                                    : QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  const std::array<size_t, 2> totais = totaisQ4(versao);
  for (int linha = 0; linha < ordem.size(); ++linha) {
    const int i = ordem.at(linha);
    // Versions 08 and 09 caption their total with the form's own line numbers.
    const QString legenda = i == 11 && (versao == Versao::V08 || versao == Versao::V09)
                                ? QStringLiteral(" TOTAL ( 10 + 11 - 12 )       ")
                                : legendaQ4(antigo || i == 13, i);
    auto d = f.valor(QString(), QStringLiteral("%1 %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(legenda), 2,
                     noQuadro(retidas, linha + 1, 0, 2))
                 .nome(QStringLiteral("EcrNum_%1").arg(i + 1))
                 .limites(-1e12, 1e12)
                 .soVigiado();
    if (size_t(i) != totais[0] && size_t(i) != totais[1])
      d.aoMudar([campos](RecordWindow &w) { acertaTotais(w, *campos); });
    else
      d.activoSe([](const RecordWindow &) { return false; }); // the card computes them
    // Hidden, each keeping what a declaration holds: the surcharge before version 10, and version 04's EA.
    if (!antigo && (i == 13 || (i == 12 && !levaCampo(versao, "J01", QStringLiteral("J13AJ")))))
      d.oculto();
    campos->q4[size_t(i)] = d;
  }
}

// Versions 04 and 06 leave the special declarations' boxes of a new card as the card showed them.
bool mantemEspeciais(Versao v) {
  return v == Versao::V04 || v == Versao::V06;
}

// The special-period boxes and Quadro 4 of a stored declaration, kept apart from the header's columns.
void carregaExtras(RecordWindow &w, const Campos &campos, const QSqlRecord &linha) {
  const QString esp = linha.value(QStringLiteral("EspecialDA")).toString();
  // A box is ticked by a digit above 0 in its place; any other character leaves it clear.
  for (int i = 0; i < 5; ++i)
    campos.especiais.at(size_t(i)).poe(
        w, i < esp.size() && esp.at(i) > QLatin1Char('0') && esp.at(i) <= QLatin1Char('9') ? 1 : 0);
  poeQuadro(w, campos, Quadro4Guardado(w, linha.value(QStringLiteral("IdDA")).toInt()));
}

// A new declaration's card: the working year's period, the day of the clock as its sending date, the
// company's name and NIF; version 04 is no longer in force. `aAbrir`: the window opens on an empty list.
void novaDeclaracao(RecordWindow &w, const Campos &campos, bool aAbrir) {
  const int ano = anoDeTrabalho();
  const ClsAppContexto &app = ClsAppContexto::atual();
  // The date it is sent: the day of the clock, not the working date.
  const QDate hoje = Sessao::atual().relogio->hoje();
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
      v = CV2004RotinasBase::TiraEspacos(app.AppEmpNCtr());
    else if (f.coluna == QLatin1String("TipoDA"))
      v = 0;
    else if (f.coluna == QLatin1String("N6_04_DA") &&
             (campos.versao == Versao::V08 || campos.versao == Versao::V09 || campos.versao == Versao::V10))
      v = Sessao::atual().DataTrabalho.toString(Qt::ISODate); // the quadro 6 date keeps the working date
    else
      continue;
    w.PoeCampo(f.indice, v);
  }
  if (!mantemEspeciais(campos.versao))
    for (const auto &e : campos.especiais)
      e.poe(w, 0);
  if (campos.versao == Versao::V04) {
    for (const CampoFicha &f : w.Config().ficha.campos)
      if (f.coluna == QLatin1String("DescDA"))
        w.PoeCampo(f.indice, QStringLiteral("«MODELO FORA DE USO À DATA DESTA VERSÃO»"));
    // A look-up that finds no declaration for the card's code (an empty one too: an undo of a blank card), or
    // the opening on a year without declarations: the version is no longer in force. "Novo" alone tells nothing.
    if (w.NovoPorPesquisa() || aAbrir)
      CV2004RotinasBase::Mensagem(QStringLiteral("Este versão do Anexo J já não está em vigor."), kTituloInfo, 4, 0,
                                  &w);
  }
  poeQuadro(w, campos, DeclaracaoAnual::Quadro4{});
  leDadosEmpresa(w);
}

// What the save takes beside the header's columns: the special-period marks and Quadro 4.
void dadosExtras(RecordWindow &w, const Campos &campos, RegistoDados &r) {
  QString esp;
  for (int i = 0; i < 5; ++i)
    esp += campos.especiais.at(size_t(i)).marcada(w) ? QString::number(i + 1) : QStringLiteral("0");
  r.extra.insert(QStringLiteral("EspecialDA"), esp);
  QVariantList q4;
  for (const Money &m : quadroDe(w, campos))
    q4 << QVariant::fromValue(m);
  r.extra.insert(QStringLiteral("Quadro4"), q4);
}

// The bars' own commands: the code change, the declarations' listing and the printed declaration.
void declaraComandos(RecordWindowConfig &c, Versao versao) {
  // The move keys and a pick in the search box show the other declaration without asking: edits not saved go.
  c.comp.movePerguntaPerda = c.comp.pesquisaPerguntaPerda = false;
  // A text past its column fails the save as the database's refusal does: the error dialog, logged.
  c.tamanhoComoFalha = true;
  // Leaving unsaved changes (the list, F12, closing) is asked under the stop sign, OK or Cancel.
  c.comp.perdaOkCancelar = true;
  // The list's group: the card view, the grouping, the declarations' listing and the printed declaration.
  c.legendaGrupoLista = QStringLiteral("Consulta");
  c.itensLista = {QStringLiteral("CARTAO"), QStringLiteral("GRUPO"), QStringLiteral("VISUALIZAR"),
                  QStringLiteral("LISTAR1")};
  // The code of a saved declaration changed, as a click on its label does.
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("GERAL"),
                                                      QStringLiteral("Alterar Código"), [](RecordWindow &w) {
                                                        if (w.IdRegisto().toInt() >= 1)
                                                          w.ClickCodigo();
                                                      }};
  // The listing of the declarations, when the company installed it.
  c.comandosBarra << RecordWindowConfig::ComandoBarra{
      QStringLiteral("LISTA"), QStringLiteral("VISUALIZAR"), QStringLiteral("Listagem Declarações"),
      [](RecordWindow &w) {
        TabelaReferencia::ActivaListagem(51150, &w, w.Config().titulo,
                                         QStringLiteral("Tem de Importar/Configurar a Listagem nº 51150"));
      }};
  // The printed declaration: the company's listing, given the declaration's
  // code (the card's, or the list row's); version 04's form has a listing of its own.
  const int listagem = versao == Versao::V04 ? ListagemDeclaracaoV04 : ListagemDeclaracao;
  const auto imprimeDeclaracao = [listagem](RecordWindow &w) {
    const QString codigo =
        w.FichaVisivel() ? w.Codigo()->text().trimmed() : w.ValorColunaLista(QStringLiteral("CodDA"));
    TabelaReferencia::ActivaListagem(
        listagem, &w, kTituloInfo,
        QStringLiteral("Tem de Activar/Importar a Listagem Nº%1").arg(listagem, 5, 10, QLatin1Char('0')), {codigo});
  };
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("LISTAR2"),
                                                      versao == Versao::V04 ? QStringLiteral("Decl. Anual - anexo J")
                                                                            : QStringLiteral("Modelo 10"),
                                                      imprimeDeclaracao}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("LISTAR1"),
                                                      QStringLiteral("Decl. Anula - anexo J"), imprimeDeclaracao};
}

// The save and the delete as the declarations have them: the store's save,
// the refusals' and the question's kinds, the code's blanks, the list emptied.
void declaraGravacao(RecordWindowConfig &c, bool antigo, Versao versao) {
  // Saving and deleting are refused under the stop sign; the delete is asked
  // with OK and Cancel under the exclamation sign.
  c.textos.tipoRecusaGravar = c.textos.tipoRecusaEliminar = 4;
  c.tipoConfirmaEliminar = CV2004RotinasBase::PerguntaOkCancelarAviso;
  // The code is looked up and stored without its trailing blanks; its leading ones stay.
  c.comp.codigoSemEspacosFinais = true;
  // The last declaration deleted from the list: a blank card. A save that fails goes on from the code box.
  c.comp.novoListaVazia = c.comp.falhaGravarFocaCodigo = true;
  // Every save reads the list again, as the table now holds it, and puts it on the declaration saved; a new
  // declaration is then shown as stored, a stored one stays on the card as typed.
  c.comp.listaAposGravar = true;
  c.comp.fichaComoEscritaAposActualizar = true;
  // A new declaration whose id cannot be read back: an information notice under the company's caption.
  c.textos.tituloFalhaContagem = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
  c.textos.tipoFalhaContagem = 1;
  // One save for the header, the totals and the lines: the declaration's store.
  c.gravaRegisto = RecordStoreConfig::Regra(
      [antigo, versao](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
        Anual d = declaracaoDe(r);
        d.anexoAntigo = antigo;
        DeclaracaoAnual::ColunasDaVersao(d, versao);
        d.escreveQuadro6 = comQuadro6(versao);
        if (!DeclaracaoAnual::Grava(cn, ctx, d, erro)) {
          // The new declaration's id not read back: the information notice alone.
          r.semLinha = erro == DeclaracaoAnual::TextoSemIdentificacao();
          // The totals or the lines failed: their own error, the engine's message beneath.
          const QString anexo = DeclaracaoAnual::TextoFalhaAnexo();
          if (erro == anexo || erro.startsWith(anexo + QLatin1Char('\n'))) {
            r.falhaInesperada = true;
            r.textoFalha = anexo;
            erro = erro.mid(anexo.size() + 1);
          }
          // The header refused: the error dialog's text is its title, the engine's message its description.
          const QString gravar = QStringLiteral("FALHA AO GRAVAR OS DADOS\n");
          if (erro.startsWith(gravar))
            erro = erro.mid(gravar.size());
          return false;
        }
        r.id = d.cabecalho.id;
        return true;
      });
}

// The own code refused, the pages numbered, the fields coloured (04, 06, 10); the card's delete; version 10's views.
void declaraTeclas(RecordWindowConfig &c, Versao versao) {
  const bool antiga = versao == Versao::V04 || versao == Versao::V06;
  if (antiga || versao == Versao::V10) {
    // In a code change, leaving the box with the declaration's own code is refused: that code is taken.
    c.comp.codigoProprioRecusado = true;
    // The printed list numbers its pages "Pag. n/m" at the right of the footer.
    c.rodapePaginas =
        QStringLiteral("Pag. ") + ReportControl::PageToken + QLatin1Char('/') + ReportControl::PageCountToken;
    // Closed fields show the button face and button shadow, open ones the window background and the button text;
    // the date boxes their background (04 and 06 their text too).
    c.comp.coresPorEstado = c.comp.coresNasDatas = true;
    c.comp.coresNasLegendas = false;
    c.comp.coresNasDatasTexto = antiga;
  }
  // 04 and 06: a delete on the card not confirmed goes on from the code box; the last declaration deleted from
  // the card gives the blank card of "Novo", which tells nothing.
  if (antiga)
    c.comp.cancelarEliminarFocaCodigo = c.comp.novoSemVizinho = true;
  if (versao != Versao::V10)
    return;
  // The card's delete key follows the list's rows (a card that lands in mode 4 too), its button the
  // consultation mode alone.
  c.comp.eliminarTeclaFichaPelasLinhas = c.comp.eliminarFichaSemLinhas = true;
  // On a new card it asks too, then shows the list's neighbouring declaration; nothing is stored to delete.
  c.comp.eliminaEmInsercao = true;
  // The list's views box is on while the list has rows, saved views or none.
  c.comp.vistasListaComLinhas = true;
  // The bar's keys in their groups, a separator between two; the list's drop-down key stands with the print keys.
  c.comp.separadoresBarra = c.comp.menuFerramentasNoGrupoSeguinte = true;
}

// The list's other columns and its place on the card's declaration.
void declaraLista(RecordWindowConfig &c) {
  // The list holds every column of the declarations' table: the others after these, hidden until a view shows
  // them, captioned by their names.
  if (const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(c.tabela))
    for (const ColumnDef &col : t->columns) {
      if (QStringList{c.colunaId, c.colunaCodigo, QStringLiteral("AnoDA"), QStringLiteral("DescDA"),
                      QStringLiteral("ObsDA")}
              .contains(col.name, Qt::CaseInsensitive))
        continue;
      c.colunaLista(col.name, col.name, 1000).visible = false;
    }
  // A declaration found by the code typed on the card puts the list on its row; one the list does not hold (a
  // view leaves it out, or it was stored after the list was read) on the list's first row.
  c.comp.codigoMoveLista = c.comp.codigoForaDaListaNoPrimeiro = true;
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

// Who prepared the declaration and when it was last saved: as stored, or on a new card the user and the
// working date, which its first save stores.
void declaraCarimbos(RecordWindowConfig &c) {
  auto info = std::make_shared<TabelaReferencia::PainelInfo>();
  info->utilizador = c.ficha.rotulo(QString(), QStringLiteral("Utilizador :"), acima(0, 3))
                         .nome(QStringLiteral("lblUser_0"))
                         .soVigiado();
  info->actualizado = c.ficha.rotulo(QString(), QStringLiteral("Última Alteração :"), acima(1, 3))
                          .nome(QStringLiteral("lblUser_1"))
                          .soVigiado();
  // A stored declaration's last change is shown in the system's short date form, one never stamped as changed
  // today; after an update the card shows the working date it stamped as "dd-MM-yyyy".
  info->actualizadoVazioHoje = true;
  info->actualizadoDataSistema = true;
  c.carregaFicha +=
      [info](RecordWindow &w, const QSqlRecord &linha) { TabelaReferencia::MostraInfo(w, *info, &linha); };
  c.limpaFicha += [info](RecordWindow &w, const QString &) { TabelaReferencia::MostraInfo(w, *info, nullptr); };
  TabelaReferencia::DataTrabalhoAposActualizar(c, *info);
  c.dadosFicha += [info](RecordWindow &w, RegistoDados &r) {
    const auto texto = [&w](const Controlo<QWidget> &c) {
      const auto *l = qobject_cast<const QLabel *>(c.em(w));
      return l ? l->text().trimmed() : QString();
    };
    r.extra.insert(QStringLiteral("ControloUser"), texto(info->utilizador));
    r.extra.insert(QStringLiteral("ControloData"), texto(info->actualizado));
  };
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
  c.tituloFicha = versao == Versao::V10 ? QStringLiteral("DECLARAÇÃO ANUAL (Entregas posteriores a 2013)")
                                        : QStringLiteral("DECLARAÇÃO ANUAL - ANEXO J");
  c.tituloLista = versao == Versao::V10 ? QStringLiteral("LISTA DE DECLARAÇÕES ANUAIS (Ano >= 2013)")
                                        : QStringLiteral("LISTA DE DECLARAÇÕES ANUAIS");
  c.cabecalho1Lista = QStringLiteral("\rLISTA DE DECLARAÇÕES");
  c.cabecalho3Lista = QStringLiteral("IVA");
  c.formVistas = 5069;
  // The list's tools sit in one drop-down key, "Operações na Grelha", on while the list has rows: versions 08
  // to 10 with a disabled line after the group box, the older ones with no line.
  c.comp.ferramentasEmMenu = c.comp.ferramentasSoComLinhas = true;
  c.comp.menuFerramentas = {QStringLiteral("COLUNAS"),  QStringLiteral("AGRUPAR"), QStringLiteral("_"),
                            QStringLiteral("PROCURAR"), QStringLiteral("ORDENAR"), QStringLiteral("FILTRAR")};
  if (versao == Versao::V04 || versao == Versao::V06)
    c.comp.menuFerramentas.removeAll(QStringLiteral("_"));
  // Escape on the card runs its rule once as the key goes down and again as its character arrives.
  c.comp.escapeDuasVezes = true;
  declaraTeclas(c, versao);
  // Version 04's form was the smaller one, with a help topic of its own.
  const bool v04 = versao == Versao::V04;
  c.larguraMinima = v04 ? 11400 : 11850;
  c.alturaMinima = v04 ? 7700 : 7850;
  c.accaoPropria = [topico = v04 ? 10032 : 10038](RecordWindow &w, const QString &chave) {
    if (chave != QLatin1String("HELP"))
      return false;
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(&w, topico, ficheiro);
    return true;
  };
  // The list: year, code, designation and notes, in this order.
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("Código Interno"), 1000,
                               QStringLiteral("Código Interno da Declaração Anual"), QStringLiteral("Código:"));
  c.codigoLista.position = 2;
  c.colunaLista(QStringLiteral("ObsDA"), QStringLiteral("Obs."), 4600, QStringLiteral("Observações sobre a Declaração"),
                QStringLiteral("Obs: "), QStringLiteral("N/ Definida"))
      .position = 4;

  declaraLista(c);

  auto campos = std::make_shared<Campos>();
  campos->versao = versao;
  FichaDeclarada &f = c.ficha;
  declaraRosto(f, versao, *campos);
  declaraCarimbos(c);
  if (mantemEspeciais(versao))
    for (CampoFicha &cf : c.ficha.campos)
      if (cf.nome.startsWith(QLatin1String("EcrOp_")))
        cf.mantemNoNovo = true;
  declaraQuadro4(f, versao, campos);
  const bool antigo = anexoAntigo(versao);

  DetalheFicha rend;
  rend.nome = QStringLiteral("GridRend");
  rend.quadro = QStringLiteral("FrRend");
  rend.legenda = versao == Versao::V04
                     ? QStringLiteral("04 RELAÇÃO DOS TITULARES DE RENDIMENTOS")
                     : quadroNumerado(versao, "5", QStringLiteral("RELAÇÃO DOS TITULARES DE RENDIMENTOS"));
  rend.pasta = kQ5;
  rend.nomeVistas = QStringLiteral("cbViewsRend");
  rend.sql = QStringLiteral("SELECT IdAJDT, IdDA, LinAJDT, NIFAJDT, RendAnosAntAJDT, NAnosAntAJDT, RecebidoAJDT, "
                            "TipoAJDT, LocalRendAJDT, RetidoAJDT, DescontosAJDT, SindicatoAJDT, RetExtraAJDT, "
                            "ManualAJDT, AnoAJDT, AlteradoAJDT FROM DAAnexoJDT");
  rend.condicao = QStringLiteral("IdDA = ?");
  rend.ordem = QStringLiteral("LinAJDT");
  rend.soEmConsulta = false;
  rend.falhaLeitura = QStringLiteral("FALHA AO LER LINHAS DO ANEXO J");
  // Version 10's card neither prints nor re-reads its holder lines: its print and refresh keys stay off.
  rend.imprimivel = versao != Versao::V10;
  // Versions 04, 06 and 09: row headers, a record navigator, columns kept in place, bold headers.
  rend.cabecalhosLinhas = rend.colunasFixas = rend.cabecalhosNegrito = versao != Versao::V10 && versao != Versao::V08;
  rend.navegador = rend.cabecalhosLinhas ? QStringLiteral("Linha:|de") : QString();
  c.detalhes << rend;
  campos->linhas = GrelhaLinhas::NaFicha(c, 0, declaracaoLinhas(versao));

  declaraActualizarTabelas(c, int(versao));
  c.preparaJanela += [campos](RecordWindow &w) { preparaJanela(w, *campos); };
  c.carregaFicha += [campos](RecordWindow &w, const QSqlRecord &linha) { carregaExtras(w, *campos, linha); };
  // The first clearing of a window that opens on an empty list is its opening.
  auto abertura = std::make_shared<bool>(true);
  c.limpaFicha += [campos, abertura](RecordWindow &w, const QString &) {
    novaDeclaracao(w, *campos, std::exchange(*abertura, false) && w.Grelha() && w.Grelha()->rowCount() == 0);
  };
  c.dadosFicha += [campos](RecordWindow &w, RegistoDados &r) { dadosExtras(w, *campos, r); };
  declaraGravacao(c, antigo, versao);
  declaraComandos(c, versao);
  auto janela = std::make_shared<QPointer<RecordWindow>>();
  c.preparaJanela += [janela](RecordWindow &w) { *janela = &w; };
  // Version 04's tabs keep their own captions.
  if (versao == Versao::V04)
    c.preparaJanela += [](RecordWindow &w) {
      const QStringList legendas{QStringLiteral("ROSTO"), QStringLiteral("ANEXO J - [03]"),
                                 QStringLiteral("ANEXO J [04]")};
      for (int i = 0; w.Pastas() && i < w.Pastas()->count() && i < legendas.size(); ++i)
        w.Pastas()->setTabText(i, legendas.at(i));
    };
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
    RegistaJanela(j.classe, [v] { return Configuracao(v); });
  }
}

} // namespace frmDeclMod10v13
