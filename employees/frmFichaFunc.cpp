#include "frmFichaFunc.h"

#include "EmployeesSchema.h"
#include "EnvioSegSocial.h"
#include "FichaFuncionario.h"
#include "RotinasFicha.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "custom/cls06Regra.h"
#include "documents/ClsPlicQvt.h"
#include "documents/clsPlicAtalhos.h"
#include "frmFichaFuncFoto.h"
#include "frmFichaFuncLinhas.h"
#include "frmFichaFuncValores.h"
#include "frmInsCadastro.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/AppSettings.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/IconesTeclas.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/ConstrutorFicha.h"
#include "shell/Direitos.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/TabelaReferencia.h"
#include "shell/cls2004UserGab.h"
#include "tables/BancosSchema.h"
#include "tables/ClassificacoesSchema.h"
#include "tables/ContratosSchema.h"
#include "tables/EstruturaSchema.h"
#include "tables/InstituicoesSchema.h"
#include "tables/LugaresSchema.h"
#include "tables/PlanoFeriasSchema.h"
#include "tables/ProfissoesSchema.h"
#include "tables/SegSocialSchema.h"
#include "tables/TablesSchema.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <memory>
#include <optional>

namespace frmFichaFunc {

namespace {

QString titulo() {
  return QString::fromUtf8(Titulo);
}

int anoDeTrabalho() {
  const int ano = Cls2004Ano::atual().Ano().toInt();
  return ano > 0 ? ano : Sessao::atual().DataTrabalho.year();
}

// The tabs of the card, in order.
const QString kGeral = QStringLiteral("Ge&ral");
const QString kOutros = QStringLiteral("&Outros");
const QString kRU = QStringLiteral("Outros/RU");
const QString kVencimento = QStringLiteral("Vencimento");
const QString kRemuneracoes = QStringLiteral("Remunerações");
const QString kContrato = QStringLiteral("Contrato/Tempo Trabalho");
const QString kNotas = QStringLiteral("Notas");
const QString kLivres = QStringLiteral("Outros");
const QString kRecibos = QStringLiteral("Recibos");
constexpr int kPastaVencimento = 3;
constexpr int kPastaRemuneracoes = 4;

// The window's document keys and its employees' document links: the host the
// shortcuts work on (the toolbar keys DOC and DOC+, the side-bar item TABDOC)
// and the document-management id of the employee on the card (IdPlicFicha,
// 0 while none).
class DocumentosFicha : public QObject, public AnfitriaoAtalhos {
public:
  explicit DocumentosFicha(RecordWindow &w) : QObject(&w), m_w(w) {
    setObjectName(QStringLiteral("ObjAtalhos"));
    const ClsAppContexto &ctx = ClsAppContexto::atual();
    plicQvt.setAdoCn(w.Ligacao());
    plicQvt.setMasterBD(ctx.BaseDados());
    plicQvt.setEmpresaID(ctx.AppEmpID());
    atalhos.setAdoCn(w.Ligacao());
    atalhos.setEcran(this);
  }

  bool TemTecla(const QString &chave) const override { return m_w.Tecla(chave) != nullptr; }
  void MostraTecla(const QString &chave, bool visivel) override {
    if (QAction *a = m_w.Tecla(chave))
      a->setVisible(visivel);
  }
  void RemoveItem(const QString &grupo, const QString &chave) override {
    if (ButtonBar *barra = m_w.Barra())
      barra->removeItem(grupo, chave);
  }
  void IconeItem(const QString &grupo, const QString &chave, const QString &icone) override {
    if (ButtonBar *barra = m_w.Barra())
      barra->setItemIcon(grupo, chave, icone);
  }

  static bool GestaoLigada() { return ClsAppContexto::atual().PlicON(); }
  int IdPlicFicha() const { return m_idPlicFicha; }
  void setIdPlicFicha(int id) { m_idPlicFicha = id; }

  clsPlicAtalhos atalhos;
  ClsPlicQvt plicQvt;

private:
  RecordWindow &m_w;
  int m_idPlicFicha = 0;
};

// The documents of the employee on the card or of the list's current row
// (toolbar keys DOC and DOC+, side-bar item TABDOC).
void anexarDocumentos(RecordWindow &w) {
  if (w.FichaVisivel()) {
    if (w.DadosAlterados() || w.CodigoAlterado() || w.MudarCodigo()) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Dados do funcionário não estão por gravar..."), titulo(), 1, 0, &w);
      return;
    }
  } else if (w.ValorColunaLista(QStringLiteral("IdPessoa")).toInt() <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de selecionar o funcionário..."), titulo(), 1, 0, &w);
    return;
  }
  // The document archive is not part of this version.
  CV2004RotinasBase::Mensagem(clsPlicAtalhos::TextoNaoConfigurada(), titulo(), 1, 0, &w);
}

// What the window remembers between its hooks: the salary and category as
// read (a change of either asks for a register entry), the register entry
// given before the save, and the look-ups' ids as read.
struct Estado {
  Money vencimentoLido;
  int categoriaLida = 0;
  std::optional<RegistoCadastro::Entrada> entrada;
  QVariantMap pesquisasLidas;
  bool aCalcular = false;
  int ano = 0;
  QPointer<QLabel> imgEstado;           // the card's completeness picture
  QPointer<cls06Regra> regras;          // the window's rules engine (no rule number: inactive)
  QPointer<DocumentosFicha> documentos; // the document keys and links
};

// The controls the window's own rules follow.
struct Campos {
  Controlo<QLineEdit> nome, curso, nissSubst, foto, obsSS;
  Controlo<QComboBox> status, categoria, regime, opcaoIRS, banco, reforma, agencia, contaB, habil, contrato, motivo,
      tabIRS;
  Controlo<QDoubleSpinBox> vencBase, vencDiario, vencHora, horasSemana, diasSemana, horasDia, taxaSS, taxaSSEmp,
      taxaIRS, taxaIRSExterno, taxaIVA, percTrabalho, diasTrabalho, horasTrabalho;
  Controlo<QCheckBox> externo, transferencia, retencaoIRS, sobre50, sobre25, sujeitoIVA;
  QVector<Controlo<QLineEdit>> notas; // Obs1Pessoa to Obs6Pessoa
  // The external worker's fields (his IRS and VAT withholding, notes), the box itself left out.
  QVector<int> doExterno;
};

const QStringList kSexo{QStringLiteral("Masculino"), QStringLiteral("Feminino")};

QString consultaSexo() {
  return QStringLiteral("SELECT 1, 'Masculino' UNION ALL SELECT 2, 'Feminino'");
}

QString consultaRegime() {
  return QStringLiteral("SELECT 1, 'Seg.Social' UNION ALL SELECT 2, 'C.G.Aposentações' UNION ALL SELECT 3, "
                        "'Bancários' UNION ALL SELECT 8, 'Outras'");
}

QStringList opcoesIRS(int ano) {
  QStringList l{QStringLiteral("S/Taxa Adicional"), QStringLiteral("Taxa Fixa"), QStringLiteral("Acréscimo"),
                QStringLiteral("IRS Jovem - 1º ano")};
  if (ano <= 2024)
    l << QStringLiteral("IRS Jovem - 2º ano") << QStringLiteral("IRS Jovem - 3º ano")
      << QStringLiteral("IRS Jovem - 4º ano") << QStringLiteral("IRS Jovem - 5º ano");
  else
    l << QStringLiteral("IRS Jovem - 2º a 4º ano") << QStringLiteral("IRS Jovem - 5º a 7º ano")
      << QStringLiteral("IRS Jovem - 8º a 10º ano") << QStringLiteral("N/Disponível");
  l << QStringLiteral("Descida de escalão (Crédito Habitação)");
  return l;
}

PesquisaCampo tabela(const char *t, const char *chave, const char *codigo, const char *descricao) {
  return PesquisaCampo{QString::fromLatin1(t), QString::fromLatin1(chave), QString::fromLatin1(codigo),
                       QString::fromLatin1(descricao)};
}

// A look-up shown as a code box: its row's code in parentheses, then its description.
PesquisaCampo caixaCodigo(const char *t, const char *chave, const char *codigo, const char *descricao) {
  PesquisaCampo p = tabela(t, chave, codigo, descricao);
  p.texto = PesquisaCampo::Texto::CodigoEntreParenteses;
  return p;
}

// A code box whose code part is hidden: the description alone.
PesquisaCampo caixaDescricao(const char *t, const char *chave, const char *codigo, const char *descricao) {
  PesquisaCampo p = tabela(t, chave, codigo, descricao);
  p.texto = PesquisaCampo::Texto::SoDescricao;
  return p;
}

Money valorDe(QDoubleSpinBox *b) {
  return b ? Money::fromDouble(b->value()) : Money();
}

void poeValor(QDoubleSpinBox *b, Money m) {
  if (b)
    b->setValue(m.toDouble());
}

bool veRemuneracoes() {
  return Direitos::cumpre(Direitos::Exigencia{FichaFuncionario::DireitoRemuneracoes}, RegistoJanelas::factos());
}

// The daily and hourly pay follow the base salary, the weekly hours and the
// hours a day; only a change of one of those recomputes them, so pays typed
// by the clerk stay until then.
void calculaVencimentos(RecordWindow &w, const Campos &k) {
  const int casas = std::max<int>(0, Cls2004Ano::atual().CasasDecimais() > 0 ? Cls2004Ano::atual().CasasDecimais() : 2);
  const FichaFuncionario::Vencimentos v = FichaFuncionario::CalculaVencimentos(
      valorDe(k.vencBase.em(w)), valorDe(k.horasSemana.em(w)), valorDe(k.horasDia.em(w)), casas);
  poeValor(k.vencDiario.em(w), v.diario);
  poeValor(k.vencHora.em(w), v.hora);
}

// The regime chosen gives the worker's and the employer's rates.
void taxasSS(RecordWindow &w, const Campos &k) {
  QComboBox *regime = k.regime.em(w);
  DbConnection *cn = w.Ligacao();
  if (!regime || !cn)
    return;
  QSqlQuery q(cn->handle());
  Money func, emp;
  if (cn->query(q, QStringLiteral("SELECT TxFuncSegSocial, TxEmpresaSegSocial FROM SegSocial WHERE IdSegSocial = ?"),
                {regime->currentData().toInt()}) &&
      q.next()) {
    func = Money::fromVariant(q.value(0));
    emp = Money::fromVariant(q.value(1));
  }
  poeValor(k.taxaSS.em(w), func);
  poeValor(k.taxaSSEmp.em(w), emp);
}

// The rate box is typed only for a fixed or an additional rate.
void activaTaxaIRS(RecordWindow &w, const Campos &k, bool limpa) {
  QComboBox *opcao = k.opcaoIRS.em(w);
  QDoubleSpinBox *taxa = k.taxaIRS.em(w);
  if (!opcao || !taxa)
    return;
  const bool comTaxa = opcao->currentIndex() == 1 || opcao->currentIndex() == 2;
  taxa->setEnabled(comTaxa && opcao->isEnabled());
  if (!comTaxa && limpa)
    taxa->setValue(0);
}

// A control and its caption, shown or hidden together.
void mostraCampo(QWidget *c, bool visivel) {
  if (!c)
    return;
  c->setVisible(visivel);
  if (QLabel *l = ConstrutorFicha::Legenda(c))
    l->setVisible(visivel);
}

int idEscolhido(const QComboBox *c) {
  return c && c->currentIndex() >= 0 ? c->currentData().toInt() : 0;
}

// The contract type's official letter: empty for a type without one, or none chosen.
QString letraContrato(DbConnection *cn, const QComboBox *contrato) {
  const int id = idEscolhido(contrato);
  if (!cn || id <= 0)
    return {};
  return cn
      ->scalar(QStringLiteral("SELECT T.CodTabCtr FROM Contrato AS C LEFT JOIN TabContratoCL AS T ON T.IdTabCtr = "
                              "C.IdTabCtr WHERE C.IdContrato = ?"),
               {id})
      .toString()
      .trimmed();
}

QString codigoMotivo(DbConnection *cn, const QComboBox *motivo) {
  const int id = idEscolhido(motivo);
  if (!cn || id <= 0)
    return {};
  return cn->scalar(QStringLiteral("SELECT CodTabMot FROM TabMotivoCL WHERE IdTabMot = ?"), {id}).toString().trimmed();
}

// What the contract type allows (a reason; the share, days and hours worked)
// and what the reason allows (the NISS of the worker replaced). A box they do
// not allow is disabled and, with limpa (the clerk changed the type or the
// reason), emptied; a stored card keeps its values as read.
void regrasContrato(RecordWindow &w, const Campos &k, bool limpa) {
  QComboBox *contrato = k.contrato.em(w);
  if (!contrato)
    return;
  const bool editavel = contrato->isEnabled();
  const QString letra = letraContrato(w.Ligacao(), contrato);
  QComboBox *motivo = k.motivo.em(w);
  const bool comMotivo = RotinasFicha::ContratoExigeMotivo(letra);
  if (motivo) {
    motivo->setEnabled(editavel && comMotivo);
    if (!comMotivo && limpa)
      motivo->setCurrentIndex(-1);
  }
  const std::pair<QDoubleSpinBox *, bool> caixas[] = {
      {k.percTrabalho.em(w), RotinasFicha::ContratoComPercentagem(letra)},
      {k.diasTrabalho.em(w), RotinasFicha::ContratoComDias(letra)},
      {k.horasTrabalho.em(w), RotinasFicha::ContratoComHoras(letra)}};
  for (const auto &[caixa, permite] : caixas) {
    if (!caixa)
      continue;
    caixa->setEnabled(editavel && permite);
    if (!permite && limpa)
      caixa->setValue(0);
  }
  if (QLineEdit *niss = k.nissSubst.em(w)) {
    const bool comNISS = comMotivo && RotinasFicha::MotivoExigeNISS(codigoMotivo(w.Ligacao(), motivo));
    niss->setEnabled(editavel && comNISS);
    if (!comNISS && limpa)
      niss->clear();
  }
}

// An external worker has his IRS and VAT withholding on the card in place of
// the IRS option, rate and table.
void quadroExterno(RecordWindow &w, const Campos &k) {
  QCheckBox *externo = k.externo.em(w);
  if (!externo)
    return;
  const bool e = externo->isChecked();
  for (int i : k.doExterno)
    mostraCampo(w.ControloFicha(i), e);
  mostraCampo(k.opcaoIRS.em(w), !e);
  mostraCampo(k.taxaIRS.em(w), !e);
  mostraCampo(k.tabIRS.em(w), !e);
}

// The company account is chosen only for a bank transfer.
void contaEmpresa(RecordWindow &w, const Campos &k, bool limpa) {
  QCheckBox *transf = k.transferencia.em(w);
  QComboBox *conta = k.contaB.em(w);
  if (!transf || !conta)
    return;
  mostraCampo(conta, transf->isChecked());
  if (!transf->isChecked() && limpa)
    conta->setCurrentIndex(-1);
}

// The branches offered are those of the chosen bank (none without a bank);
// the branch chosen stays while the new list has it.
void balcoesDoBanco(RecordWindow &w, const Campos &k, const QVariant &idAgencia) {
  QComboBox *agencia = k.agencia.em(w);
  DbConnection *cn = w.Ligacao();
  if (!agencia || !cn)
    return;
  const QSignalBlocker b(agencia);
  ConstrutorFicha::CarregaPesquisa(agencia, w.Config().ficha.campos.at(k.agencia.indice).pesquisa, cn,
                                   QStringLiteral("IdBanco = ?"), {idEscolhido(k.banco.em(w))});
  agencia->setCurrentIndex(idAgencia.isValid() && !idAgencia.isNull() ? agencia->findData(idAgencia) : -1);
}

// The education level gives the course.
void cursoDoNivel(RecordWindow &w, const Campos &k) {
  QLineEdit *curso = k.curso.em(w);
  DbConnection *cn = w.Ligacao();
  if (!curso || !cn)
    return;
  const int id = idEscolhido(k.habil.em(w));
  curso->setText(
      id > 0 ? cn->scalar(QStringLiteral("SELECT CursoHablLiter FROM HabilLiterarias WHERE IdHablLiter = ?"), {id})
                   .toString()
                   .trimmed()
             : QString());
}

// The description of the row a look-up holds (empty without one), as its table has it.
QString descricaoEscolhida(RecordWindow &w, const Controlo<QComboBox> &c) {
  DbConnection *cn = w.Ligacao();
  const int id = idEscolhido(c.em(w));
  if (!cn || id <= 0)
    return QString();
  const PesquisaCampo &p = w.Config().ficha.campos.at(c.indice).pesquisa;
  return cn->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(p.descricao, p.tabela, p.chave), {id})
      .toString()
      .trimmed();
}

// A situation chosen gives its Segurança Social observation to an employee
// who has none of his own; one typed stays.
void obsSegSocialDaSituacao(RecordWindow &w, const Campos &k) {
  QLineEdit *obs = k.obsSS.em(w);
  DbConnection *cn = w.Ligacao();
  const int id = idEscolhido(k.status.em(w));
  if (!obs || !cn || id <= 0 || !obs->text().trimmed().isEmpty())
    return;
  obs->setText(FichaFuncionario::ObsSegSocialStatus(*cn, id));
}

void completaRegisto(const RecordWindowConfig &c, const Estado &e, RegistoDados &r);

// The card's completeness picture: whether the record as it stands is ready
// for the pay computations (what the save stores in ValidaPessoa).
void mostraEstado(RecordWindow &w, const Estado &e) {
  if (!e.imgEstado)
    return;
  RegistoDados r = w.DadosFicha();
  completaRegisto(w.Config(), e, r);
  const bool completa = FichaFuncionario::FichaCompleta([&r](const QString &coluna) { return r.valor(coluna); }, e.ano);
  const QStyle *estilo = QApplication::style();
  if (estilo)
    e.imgEstado->setPixmap(
        estilo->standardIcon(completa ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  e.imgEstado->setToolTip(completa ? QStringLiteral("Ficha Pronta") : QStringLiteral("Ficha Incompleta"));
  e.imgEstado->setProperty("completa", completa);
}

void campoAlterado(RecordWindow &w, const Campos &k, Estado &e, QWidget *campo) {
  if (e.aCalcular)
    return;
  e.aCalcular = true;
  if (campo == k.horasSemana.em(w) || campo == k.diasSemana.em(w)) {
    const Money h = FichaFuncionario::HorasDia(valorDe(k.horasSemana.em(w)), valorDe(k.diasSemana.em(w)));
    if (h > Money())
      poeValor(k.horasDia.em(w), h);
    calculaVencimentos(w, k);
  } else if (campo == k.vencBase.em(w) || campo == k.horasDia.em(w)) {
    calculaVencimentos(w, k);
  } else if (campo == k.regime.em(w)) {
    taxasSS(w, k);
  } else if (campo == k.opcaoIRS.em(w)) {
    activaTaxaIRS(w, k, true);
  } else if (campo == k.contrato.em(w) || campo == k.motivo.em(w)) {
    regrasContrato(w, k, true);
  } else if (campo == k.externo.em(w)) {
    quadroExterno(w, k);
  } else if (campo == k.transferencia.em(w)) {
    contaEmpresa(w, k, true);
  } else if (campo == k.habil.em(w)) {
    cursoDoNivel(w, k);
  } else if (campo == k.status.em(w)) {
    obsSegSocialDaSituacao(w, k);
  } else if (campo == k.banco.em(w)) {
    QComboBox *agencia = k.agencia.em(w);
    balcoesDoBanco(w, k, agencia && agencia->currentIndex() >= 0 ? agencia->currentData() : QVariant());
  } else if (campo == k.sujeitoIVA.em(w)) {
    if (QCheckBox *iva = k.sujeitoIVA.em(w); iva && !iva->isChecked() && k.taxaIVA.em(w))
      k.taxaIVA.em(w)->setValue(0);
  } else if (campo == k.retencaoIRS.em(w)) {
    if (QCheckBox *ret = k.retencaoIRS.em(w); ret && !ret->isChecked()) {
      if (QDoubleSpinBox *t = k.taxaIRSExterno.em(w))
        t->setValue(0);
      for (QCheckBox *c : {k.sobre50.em(w), k.sobre25.em(w)})
        if (c)
          c->setChecked(false);
    }
  }
  e.aCalcular = false;
  mostraEstado(w, e);
}

// The look-ups of the card, by column: table, key and caption.
QList<FichaFuncionario::Pesquisa> pesquisas(const RecordWindowConfig &c, const RegistoDados &r) {
  QList<FichaFuncionario::Pesquisa> l;
  for (const CampoFicha &f : c.ficha.campos)
    if (f.tipo == CampoFicha::Tipo::Pesquisa && f.gravado())
      l << FichaFuncionario::Pesquisa{f.pesquisa.tabela, f.pesquisa.chave, f.legenda.trimmed(), r.valor(f.coluna)};
  return l;
}

// What the card gives the store besides its fields: ids never stored empty
// (a look-up whose row is gone keeps the id read, so that the save refuses
// it naming the field), the sex 0 and the regime 8 when none is chosen.
void completaRegisto(const RecordWindowConfig &c, const Estado &e, RegistoDados &r) {
  for (const CampoFicha &f : c.ficha.campos) {
    if (!f.gravado())
      continue;
    const QVariant v = r.valor(f.coluna);
    if (!v.isNull() && v.isValid())
      continue;
    if (f.tipo == CampoFicha::Tipo::Pesquisa)
      r.poe(f.coluna, e.pesquisasLidas.value(f.coluna.toLower(), 0).toInt() > 0
                          ? e.pesquisasLidas.value(f.coluna.toLower())
                          : QVariant(0));
    else if (f.tipo == CampoFicha::Tipo::Lista)
      r.poe(f.coluna, f.coluna.compare(QLatin1String("ReformaPessoa"), Qt::CaseInsensitive) == 0 ? 8 : 0);
  }
}

// The store's rule, inside the save's transaction: the checks, the number no
// other employee holds, the look-ups, the short name, the holders and the
// completeness mark; then the stamps.
RecordStoreConfig::Regra regra(const RecordWindowConfig &cfg, int ano) {
  const RecordWindowConfig c = cfg;
  return [c, ano](DbConnection &cn, RegistoDados &r, QString &erro) {
    const FichaFuncionario::Leitor leitor = [&r](const QString &coluna) { return r.valor(coluna); };
    if (!FichaFuncionario::Verifica(leitor, erro))
      return false;
    if (!FichaFuncionario::CodigoLivre(cn, r.codigo.trimmed(), r.novo ? QVariant() : r.id, erro))
      return false;
    if (!FichaFuncionario::VerificaPesquisas(cn, pesquisas(c, r), r.valor(QStringLiteral("IdBanco")),
                                             r.valor(QStringLiteral("IdAgenciaBanco")), erro))
      return false;
    r.codigo = r.codigo.trimmed();
    if (r.texto(QStringLiteral("NomeAbrevPessoa")).trimmed().isEmpty()) {
      QString nome = r.texto(QStringLiteral("NomePessoa"));
      r.poe(QStringLiteral("NomeAbrevPessoa"), RotinasFicha::NomeAbreviado(nome).left(30));
    }
    // Holders 0 counts as one holder, and is stored so.
    if (r.valor(QStringLiteral("TitulaIRSPessoa")).toInt() == 0)
      r.poe(QStringLiteral("TitulaIRSPessoa"), 1);
    r.poe(QStringLiteral("ValidaPessoa"), FichaFuncionario::FichaCompleta(leitor, ano) ? 1 : 0);
    return true;
  };
}

QString textoIncompletoNovo() {
  return QStringLiteral("ATENÇÃO: FICHA VAI SER GRAVADA.\nNo entanto verifique Tabela de IRS, Regime SSocial,\n"
                        "Situação ou Nº de Dias Mensais.");
}

QString textoIncompletoAlterado() {
  return QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,\nSituação ou Nº de Dias Mensais.");
}

// Before the save's transaction: the card's checks, and the register entry of
// a changed salary or category (an external worker has none), asked now so
// that no dialog waits inside the transaction.
bool antesDeGravar(RecordWindow &w, const Campos &k, Estado &e, int ano) {
  e.entrada.reset();
  RegistoDados r = w.DadosFicha();
  completaRegisto(w.Config(), e, r);
  const FichaFuncionario::Leitor leitor = [&r](const QString &coluna) { return r.valor(coluna); };
  QString erro;
  if (!FichaFuncionario::Verifica(leitor, erro)) {
    CV2004RotinasBase::Mensagem(erro, QStringLiteral("Gravar Ficha de dados"), 4, 0, &w);
    return false;
  }
  if (w.EmInsercao() && !FichaFuncionario::FichaCompleta(leitor, ano))
    CV2004RotinasBase::Mensagem(textoIncompletoNovo(), titulo(), 1, 0, &w);
  QCheckBox *externo = k.externo.em(w);
  QComboBox *categoria = k.categoria.em(w);
  const Money venc = valorDe(k.vencBase.em(w));
  const int cat = categoria ? categoria->currentData().toInt() : 0;
  if ((venc != e.vencimentoLido || cat != e.categoriaLida) && !(externo && externo->isChecked())) {
    frmInsCadastro d(&w);
    d.Pessoa = w.EmInsercao() ? 0 : w.IdRegisto().toInt();
    d.NumFunc = w.Codigo()->text().trimmed();
    d.NomeFunc = k.nome.em(w) ? k.nome.em(w)->text() : QString();
    d.Categoria = descricaoEscolhida(w, k.categoria);
    d.VENCBASE = venc.toString();
    d.exec();
    if (d.Registado())
      e.entrada = d.Entrada();
  }
  return true;
}

QVector<GridColumn> colunasRecibos() {
  QVector<GridColumn> c{
      colunaGrelha(QStringLiteral("NumRecibo"), QStringLiteral("Recibo"), 900, QStringLiteral("Número do Recibo")),
      colunaGrelha(QStringLiteral("NumPeriodo"), QStringLiteral("Período"), 900, QStringLiteral("Período")),
      colunaGrelha(QStringLiteral("DataIniPeriodo"), QStringLiteral("Início"), 1200, QStringLiteral("Início")),
      colunaGrelha(QStringLiteral("DataFimPeriodo"), QStringLiteral("Fim"), 1200, QStringLiteral("Fim")),
      colunaGrelha(QStringLiteral("DescricaoRecibo"), QStringLiteral("Descrição"), 3000, QStringLiteral("Descrição")),
      colunaGrelha(QStringLiteral("VencBase"), QStringLiteral("Venc.Base"), 1300, QStringLiteral("Vencimento Base"))};
  for (int i = 0; i < c.size(); ++i)
    c[i].position = i;
  return c;
}

// The employee's pay slips, on the last tab.
DetalheFicha recibos(bool comValores) {
  DetalheFicha d;
  d.nome = QStringLiteral("GridEX3");
  d.pasta = kRecibos;
  d.legenda = QStringLiteral("Lista de Recibos");
  d.nomeVistas = QStringLiteral("cbViewsLST");
  d.formVistas = 4001;
  d.sql = QStringLiteral("SELECT R.IdRecibo, R.NumRecibo, R.NumPeriodo, R.DataIniPeriodo, R.DataFimPeriodo, "
                         "R.DescricaoRecibo, R.VencBase, R.IdPessoa FROM Recibos AS R");
  d.condicao = QStringLiteral("R.IdPessoa = ?");
  d.colunas = colunasRecibos();
  if (!comValores)
    d.colunas.removeLast();
  d.ordem = QStringLiteral("NumPeriodo, NumRecibo");
  d.lerAoMostrar = true;
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR LISTA DE RECIBOS");
  return d;
}

// The company's images folder, where the photo's file name is found (the program folder when unset).
QString pastaImagens() {
  const QString p = ClsAppContexto::atual().EmpresaPathImagens().trimmed();
  return p.isEmpty() ? Sessao::atual().PastaPrograma() : p;
}

// The Segurança Social sender: the program the setting names (else the
// program folder's), for the year database of the window.
EnvioSegSocial::Configuracao configuracaoEnvio() {
  using namespace EnvioSegSocial;
  return ConfiguracaoDe(Sessao::atual().PastaPrograma(),
                        AppSettings::GetSetting(QString::fromLatin1(AplicacaoDefinicao),
                                                QString::fromLatin1(SeccaoDefinicao),
                                                QString::fromLatin1(ChaveDefinicao)));
}

// A run that could not be made is told with the program's own reason.
bool envioCorreu(RecordWindow &w, const EnvioSegSocial::Resultado &r) {
  if (r.executado)
    return true;
  CV2004RotinasBase::Mensagem(QStringLiteral("Não foi possível comunicar à Segurança Social.\n") + r.mensagem, titulo(),
                              4, 0, &w);
  return false;
}

// The contract of the employee of the list's current row; his answer reads the list again.
void comunicaFuncionario(RecordWindow &w) {
  const int id =
      w.Grelha()->rowCount() > 0 ? w.Grelha()->value(w.Grelha()->currentRow(), QStringLiteral("IdPessoa")).toInt() : 0;
  if (id <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de selecionar o funcionário..."), titulo(), 1, 0, &w);
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Comunicar as alterações do contrato deste funcionário?"), titulo(),
                                   3, 0, &w))
    return;
  const EnvioSegSocial::Resultado r =
      EnvioSegSocial::EnviarFicheiroWSSS(configuracaoEnvio(), w.Config().ligacao, 3, id);
  if (envioCorreu(w, r) && r.respondido)
    w.CarregaLista(false);
}

// The contracts of every employee of the list, in its order; then the list is read again.
void comunicaLista(RecordWindow &w) {
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a comunicação de dados à Segurança Social?"), titulo(), 3,
                                   0, &w))
    return;
  QVector<int> ids;
  w.Grelha()->fetchAll(); // every employee, not only the rows read so far
  for (int i = 0; i < w.Grelha()->rowCount(); ++i)
    if (const int id = w.Grelha()->value(i, QStringLiteral("IdPessoa")).toInt(); id > 0)
      ids << id;
  const QVector<EnvioSegSocial::Resultado> r =
      EnvioSegSocial::EnviarLista(configuracaoEnvio(), w.Config().ligacao, 3, ids);
  w.CarregaLista(false);
  if (!r.isEmpty())
    envioCorreu(w, r.last());
}

void registaTabelas() {
  EmployeesSchema::registerSchema();
  TablesSchema::registerSchema();
  BancosSchema::registerSchema();
  ClassificacoesSchema::registerSchema();
  ContratosSchema::registerSchema();
  EstruturaSchema::registerSchema();
  InstituicoesSchema::registerSchema();
  LugaresSchema::registerSchema();
  PlanoFeriasSchema::registerSchema();
  ProfissoesSchema::registerSchema();
  SegSocialSchema::registerSchema();
}

} // namespace

RecordWindowConfig Configuracao() {
  registaTabelas();
  const int ano = anoDeTrabalho();
  const bool comValores = veRemuneracoes();
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::RegistoComPastas);
  c.titulo = c.legenda = titulo();
  c.tituloFicha = QStringLiteral("Ficha do Funcionário");
  c.tituloLista = QStringLiteral("Lista de Funcionários");
  c.tabela = QStringLiteral("Funcionario");
  c.colunaId = QStringLiteral("IdPessoa");
  c.colunaCodigo = QStringLiteral("NumPessoa");
  c.colunaNome = QStringLiteral("NomePessoa");
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.formVistas = 4000;
  // The extra fields of the window's screen (1). Without an active one the
  // card has no extra-fields tab, the side bar no OTHER item, and the detail
  // tab lists the pay slips.
  c.ecraCamposExtra = 1;
  c.colunaPesquisa = QStringLiteral("NomePessoa");
  c.exigeEscrita.direito = FichaFuncionario::DireitoManutencao;
  c.larguraMinima = 14800; // the ten tabs side by side, their captions whole
  c.alturaMinima = 8400;
  c.textoCodigoVazio = QStringLiteral("O número do funcionário não pode ficar vazio.");
  c.textoConfirmaEliminar = QStringLiteral("Confirma a eliminação deste funcionário?");
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("Número"), 1000, QStringLiteral("Número do Funcionário"),
                               QStringLiteral("Nº: "));
  c.cabecalho1Lista = QStringLiteral("\rLISTAGEM DE FUNCIONÁRIOS");
  c.cabecalho3Lista = titulo();
  c.comp.abreSempreNaLista = true;
  c.comp.repoeApostrofe = true; // "´" is stored for an apostrophe and shown as one
  // A new card holds no row in any look-up (nor does a card whose id is 0):
  // the clerk chooses each; the lists take their values of a new card.
  c.comp.listasNoPrimeiroItem = false;
  c.ficha.paginasComScroll = true;

  FichaDeclarada &f = c.ficha;
  f.pastas = {kGeral, kOutros, kRU, kVencimento, kRemuneracoes, kContrato, kNotas, kLivres, kRecibos};
  Campos k;

  // --- Above the tabs -----------------------------------------------------------
  k.nome = f.texto(QStringLiteral("NomePessoa"), QStringLiteral("Nome Completo"), acima(0, 0, 2))
               .nome(QStringLiteral("EcrTxt_0"))
               .naLista(QStringLiteral("Nome"), 3800, QStringLiteral("Nome Completo do Funcionário"),
                        QStringLiteral("Nome: "), QStringLiteral("(s/ Nome)"));
  k.status = f.pesquisa(QStringLiteral("IdStatus"), QStringLiteral("Situação"),
                        caixaDescricao("Status", "IdStatus", "CodStatus", "DescStatus"), acima(0, 2))
                 .nome(QStringLiteral("EcrCombo_0"))
                 .naLista(QStringLiteral("Situação"), 1500, QStringLiteral("Situação do Funcionário"),
                          QStringLiteral("Situação: "), QStringLiteral("N/D"));

  // --- Ge&ral: address, contacts, notes, bank ---------------------------------------
  f.texto(QStringLiteral("MoraPessoa"), QStringLiteral("Morada"), em(kGeral, 0, 0, 3)).nome(QStringLiteral("EcrTxt_1"));
  f.texto(QStringLiteral("LocaPessoa"), QStringLiteral("Localidade"), em(kGeral, 1, 0))
      .nome(QStringLiteral("EcrTxt_2"))
      .naLista(QStringLiteral("Localidade"), 1800, QStringLiteral("Localidade"), QStringLiteral("Localidade: "))
      .colunaLista()
      .visible = false;
  f.texto(QStringLiteral("CPostPessoa"), QStringLiteral("Código Postal"), em(kGeral, 1, 1))
      .nome(QStringLiteral("EcrTxt_3"));
  f.texto(QStringLiteral("NomeAbrevPessoa"), QStringLiteral("Nome Abreviado"), em(kGeral, 2, 0))
      .nome(QStringLiteral("EcrTxt_54"));
  f.texto(QStringLiteral("TelemovelPessoa"), QStringLiteral("Telemóvel"), em(kGeral, 2, 1))
      .nome(QStringLiteral("EcrTxt_17"));
  f.texto(QStringLiteral("Tele1Pessoa"), QStringLiteral("Telefone 1"), em(kGeral, 3, 0))
      .nome(QStringLiteral("EcrTxt_16"));
  f.texto(QStringLiteral("Tele2Pessoa"), QStringLiteral("Telefone 2"), em(kGeral, 3, 1))
      .nome(QStringLiteral("EcrTxt_18"));
  f.texto(QStringLiteral("EMailPessoa"), QStringLiteral("E-mail"), em(kGeral, 4, 0)).nome(QStringLiteral("EcrTxt_19"));
  f.texto(QStringLiteral("WWWPessoa"), QStringLiteral("Página Web"), em(kGeral, 4, 1))
      .nome(QStringLiteral("EcrTxt_51"));
  f.texto(QStringLiteral("ObsOutraPessoa"), QStringLiteral("Observações"), em(kGeral, 5, 0, 3))
      .nome(QStringLiteral("EcrTxt_49"));
  const QString banco = QStringLiteral("FrBanco");
  f.quadro(banco, kGeral, 6, QStringLiteral(" Dados Bancários / Meio de Pagamento "));
  k.banco = f.pesquisa(QStringLiteral("IdBanco"), QStringLiteral("Banco"),
                       caixaCodigo("Banco", "IdBanco", "CodBanco", "DescBanco"), noQuadro(banco, 0, 0))
                .nome(QStringLiteral("EcrCombo_24"));
  k.agencia = f.pesquisa(QStringLiteral("IdAgenciaBanco"), QStringLiteral("Balcão"),
                         caixaCodigo("AgenciaBanco", "IdAgenciaBanco", "CodAgenciaBanco", "DescAgenciaBanco"),
                         noQuadro(banco, 0, 1))
                  .nome(QStringLiteral("EcrCombo_7"));
  f.texto(QStringLiteral("NumContaBancoPessoa"), QStringLiteral("Nº Conta"), noQuadro(banco, 1, 0))
      .nome(QStringLiteral("EcrTxt_21"));
  f.texto(QStringLiteral("NIBContaBancoPessoa"), QStringLiteral("NIB"), noQuadro(banco, 1, 1))
      .nome(QStringLiteral("EcrTxt_22"));
  f.texto(QStringLiteral("IBANContaPessoa"), QStringLiteral("IBAN"), noQuadro(banco, 2, 0))
      .nome(QStringLiteral("EcrTxt_63"));
  f.texto(QStringLiteral("SwiftContaPessoa"), QStringLiteral("SWIFT"), noQuadro(banco, 2, 1))
      .nome(QStringLiteral("EcrTxt_64"));
  const PesquisaCampo conta = tabela("Conta", "IdConta", "CodConta", "DescConta");
  k.contaB = f.pesquisa(QStringLiteral("IdContaB"), QStringLiteral("Conta da Empresa"), conta, noQuadro(banco, 3, 0))
                 .nome(QStringLiteral("EcrCombo_25"));
  f.pesquisa(QStringLiteral("IdContaRef"), QStringLiteral("Conta Cartão Refeição"), conta, noQuadro(banco, 3, 1))
      .nome(QStringLiteral("EcrCombo_30"));
  f.texto(QStringLiteral("NIBContaRefPessoa"), QStringLiteral("NIB Cartão Refeição"), noQuadro(banco, 4, 0))
      .nome(QStringLiteral("EcrTxt_62"));
  k.transferencia =
      f.caixa(QStringLiteral("TransfBancoPessoa"), QStringLiteral("Recebe p/ Trf. Bancária"), noQuadro(banco, 4, 1))
          .nome(QStringLiteral("EcrFlag_1"));

  // --- &Outros: identity, documents, union, insurance --------------------------------
  f.lista(QStringLiteral("DocIdPessoa"), QStringLiteral("Documento"), RotinasFicha::ListaDocId(), em(kOutros, 0, 0))
      .nome(QStringLiteral("EcrList_6"))
      .valorNovo(1);
  f.texto(QStringLiteral("NumBIPessoa"), QStringLiteral("Número"), em(kOutros, 0, 1)).nome(QStringLiteral("EcrTxt_7"));
  f.data(QStringLiteral("EmissaoBIPessoa"), QStringLiteral("Emissão/Validade"), em(kOutros, 1, 0))
      .nome(QStringLiteral("EcrData_2"));
  f.pesquisa(QStringLiteral("IdZonaPais"), QStringLiteral("Arquivo"),
             caixaCodigo("ZonasPais", "IdZonaPais", "CodZonaPais", "DescZonaPais"), em(kOutros, 1, 1))
      .nome(QStringLiteral("EcrCombo_4"));
  f.texto(QStringLiteral("FiliacaoPaiPessoa"), QStringLiteral("Pai"), em(kOutros, 2, 0))
      .nome(QStringLiteral("EcrTxt_10"));
  f.texto(QStringLiteral("FiliacaoMaePessoa"), QStringLiteral("Mãe"), em(kOutros, 2, 1))
      .nome(QStringLiteral("EcrTxt_11"));
  f.texto(QStringLiteral("NaturaPessoa"), QStringLiteral("Naturalidade"), em(kOutros, 3, 0))
      .nome(QStringLiteral("EcrTxt_13"));
  f.data(QStringLiteral("DtNascPessoa"), QStringLiteral("Data Nascimento"), em(kOutros, 3, 1))
      .nome(QStringLiteral("EcrData_1"));
  f.lista(QStringLiteral("SexoPessoa"), QStringLiteral(" Sexo (T12)"), {}, em(kOutros, 4, 0))
      .nome(QStringLiteral("EditCombo"))
      .consulta(consultaSexo())
      .valorNovo(1);
  f.pesquisa(QStringLiteral("IdEstadoCivil"), QStringLiteral("Estado Civil"),
             caixaDescricao("EstadoCivil", "IdEstadoCivil", "CodEstadoCivil", "DescEstadoCivil"), em(kOutros, 4, 1))
      .nome(QStringLiteral("EcrCombo_3"));
  f.pesquisa(QStringLiteral("IdPais"), QStringLiteral("Nacionalidade"),
             caixaCodigo("Paises", "IdPais", "CodPais", "DescPais"), em(kOutros, 5, 0))
      .nome(QStringLiteral("EcrCombo_5"));
  f.caixa(QStringLiteral("AvisaAniversarioPessoa"), QStringLiteral("Aviso de Aniversário"), em(kOutros, 5, 1))
      .nome(QStringLiteral("EcrFlag_0"));
  f.texto(QStringLiteral("NumCConduPessoa"), QStringLiteral("Carta Condução"), em(kOutros, 6, 0))
      .nome(QStringLiteral("EcrTxt_46"));
  f.texto(QStringLiteral("EmiCConduPessoa"), QStringLiteral("Emitida por"), em(kOutros, 6, 1))
      .nome(QStringLiteral("EcrTxt_47"));
  f.data(QStringLiteral("DtEmiCConduPessoa"), QStringLiteral("Emissão"), em(kOutros, 7, 0))
      .nome(QStringLiteral("EcrData_9"));
  f.data(QStringLiteral("ValidaCConduPessoa"), QStringLiteral("Validade"), em(kOutros, 7, 1))
      .nome(QStringLiteral("EcrData_10"));
  f.pesquisa(QStringLiteral("IdSindicato"), QStringLiteral("Sindicato"),
             caixaCodigo("Sindicato", "IdSindicato", "CodSindicato", "DescSindicato"), em(kOutros, 8, 0))
      .nome(QStringLiteral("EcrCombo_21"));
  f.texto(QStringLiteral("NumSindicatoPessoa"), QStringLiteral("Nº Sócio"), em(kOutros, 8, 1))
      .nome(QStringLiteral("EcrTxt_41"));
  f.valor(QStringLiteral("ValorQuotaSindicatoPessoa"), QStringLiteral("Quota"), 2, em(kOutros, 9, 0))
      .nome(QStringLiteral("EcrValor_1"))
      .sufixo(QStringLiteral(" %"));
  f.pesquisa(QStringLiteral("IdSeguradora"), QStringLiteral("Seguradora"),
             caixaCodigo("Seguradora", "IdSeguradora", "CodSeguradora", "DescSeguradora"), em(kOutros, 10, 0))
      .nome(QStringLiteral("EcrCombo_8"));
  f.texto(QStringLiteral("NumApolicePessoa"), QStringLiteral("Apólice"), em(kOutros, 10, 1))
      .nome(QStringLiteral("EcrTxt_24"));
  f.valor(QStringLiteral("ValorApolicePessoa"), QStringLiteral("Valor Seguro"), 2, em(kOutros, 11, 0))
      .nome(QStringLiteral("EcrValor_0"));

  // --- Outros/RU: the staff census ------------------------------------------------
  k.categoria = f.pesquisa(QStringLiteral("IdCategoria"), QStringLiteral("Categoria (T20)"),
                           caixaCodigo("CategoriaProf", "IdCategoria", "CodCategoria", "DescCategoria"), em(kRU, 0, 0))
                    .nome(QStringLiteral("EcrCombo_9"))
                    .naLista(QStringLiteral("Categoria"), 1800, QStringLiteral("Categoria Profissional"),
                             QStringLiteral("Categoria: "), QStringLiteral("N/D"));
  f.pesquisa(QStringLiteral("IdProfissao"), QStringLiteral("Profissão (T16)"),
             caixaCodigo("Profissoes", "IdProfissao", "CodProfissao", "GrupoProfissao"), em(kRU, 0, 1))
      .nome(QStringLiteral("EcrCombo_11"));
  k.habil = f.pesquisa(QStringLiteral("IdHablLiter"), QStringLiteral("Habilitações (T14)"),
                       caixaCodigo("HabilLiterarias", "IdHablLiter", "CodHablLiter", "CursoHablLiter"), em(kRU, 1, 0))
                .nome(QStringLiteral("EcrCombo_12"));
  k.curso =
      f.texto(QStringLiteral("CursoPessoa"), QStringLiteral("Curso"), em(kRU, 1, 1)).nome(QStringLiteral("EcrTxt_29"));
  f.lista(QStringLiteral("BsQualificacaoPessoa"), QStringLiteral(" Nível Qualificação  (T21)"),
          RotinasFicha::ListaQualificacao(), em(kRU, 2, 0))
      .nome(QStringLiteral("EcrList_0"))
      .valorNovo(0);
  f.texto(QStringLiteral("NivelQualificacaoPessoa"), QStringLiteral("Nível Qualificação"), em(kRU, 2, 1))
      .nome(QStringLiteral("EcrTxt_34"));
  f.pesquisa(QStringLiteral("IdSituacaoProf"), QStringLiteral("Situação Prof. (T15)"),
             caixaCodigo("SituacaoProf", "IdSituacaoProf", "CodSituacaoProf", "DescSituacaoProf"), em(kRU, 3, 0))
      .nome(QStringLiteral("EcrCombo_15"));
  f.pesquisa(QStringLiteral("IdIRC"), QStringLiteral("IRCT (T17/T18)"),
             caixaCodigo("IRC", "IdIRC", "CodIRC", "DescIRC"), em(kRU, 3, 1))
      .nome(QStringLiteral("EcrCombo_13"));
  f.lista(QStringLiteral("AppIRCTPessoa"), QStringLiteral(" Aplicação (T19)"),
          {QStringLiteral("N/Definida"), QStringLiteral("01-Filiação"), QStringLiteral("02-Port.Extensão"),
           QStringLiteral("03-Escolha"), QStringLiteral("04-Acto de Gestão"),
           QStringLiteral("05-Não sabe qual se aplica"), QStringLiteral("06-Sem Aplicabilidade"),
           QStringLiteral("07-Automática")},
          em(kRU, 4, 0))
      .nome(QStringLiteral("EcrList_5"))
      .valorNovo(1);
  f.pesquisa(QStringLiteral("IdEstabelecimento"), QStringLiteral("Estabelecimento"),
             caixaCodigo("Estabelecimento", "IdEstabelecimento", "CodEstabelecimento", "DescEstabelecimento"),
             em(kRU, 4, 1))
      .nome(QStringLiteral("EcrCombo_1"));
  f.pesquisa(QStringLiteral("IdLocalTrabalho"), QStringLiteral("Local Trabalho"),
             caixaCodigo("LocalTrabalho", "IdLocalTrabalho", "CodLocalTrabalho", "DescLocalTrabalho"), em(kRU, 5, 0))
      .nome(QStringLiteral("EcrCombo_14"));
  f.pesquisa(QStringLiteral("IdSeccao"), QStringLiteral("Secção"),
             caixaCodigo("Seccao", "IdSeccao", "CodSeccao", "DescSeccao"), em(kRU, 5, 1))
      .nome(QStringLiteral("EcrCombo_16"))
      .naLista(QStringLiteral("Secção"), 1500, QStringLiteral("Secção"), QStringLiteral("Secção: "),
               QStringLiteral("N/D"));
  f.pesquisa(QStringLiteral("IdCCusto"), QStringLiteral("Centro de Custo"),
             tabela("CCusto", "IdCCusto", "CodCCusto", "DescCCusto"), em(kRU, 6, 0))
      .nome(QStringLiteral("EcrCombo_26"));
  f.pesquisa(QStringLiteral("IdCentroAnalitico"), QStringLiteral("Centro Analítico"),
             tabela("CentroAnalitico", "IdCentroAnalitico", "CodCentroAnalitico", "DescCentroAnalitico"), em(kRU, 6, 1))
      .nome(QStringLiteral("EcrCombo_23"));
  f.pesquisa(QStringLiteral("IdClasseF"), QStringLiteral("Classe Prémios"),
             tabela("ClasseF", "IdClasseF", "CodClasseF", "DescClasseF"), em(kRU, 7, 0))
      .nome(QStringLiteral("EcrCombo_28"));
  f.texto(QStringLiteral("ObsMtFuncionario"), QStringLiteral("Situação Militar"), em(kRU, 7, 1))
      .nome(QStringLiteral("EcrTxt_60"));
  f.texto(QStringLiteral("ObsMapaTrabPessoa"), QStringLiteral("Obs. Mapa Pessoal"), em(kRU, 8, 0, 3))
      .nome(QStringLiteral("EcrTxt_36"));

  // --- Vencimento: IRS, pay values, Segurança Social ----------------------------------
  const QString irs = QStringLiteral("frIRS");
  f.quadro(irs, kVencimento, 0, QStringLiteral(" Informação Fiscal/IRS "));
  f.texto(QStringLiteral("CTRPessoa"), QStringLiteral("Nº Contribuinte (NIF)"), noQuadro(irs, 0, 0))
      .nome(QStringLiteral("EcrTxt_14"))
      .naLista(QStringLiteral("NIF"), 1100, QStringLiteral("Número de Contribuinte"), QStringLiteral("NIF: "));
  f.inteiro(QStringLiteral("TitulaIRSPessoa"), QStringLiteral("Titulares"), noQuadro(irs, 0, 1))
      .nome(QStringLiteral("EcrNumero_1"))
      .limites(0, 9)
      .valorNovo(1);
  f.inteiro(QStringLiteral("FilhosIRSPessoa"), QStringLiteral("Dependentes"), noQuadro(irs, 0, 2))
      .nome(QStringLiteral("EcrNumero_2"))
      .limites(0, 99);
  k.opcaoIRS = f.lista(QStringLiteral("TemTxFixaIRSPessoa"), QStringLiteral("Tabela/Taxa de IRS"), opcoesIRS(ano),
                       noQuadro(irs, 1, 0))
                   .nome(QStringLiteral("EcrList_7"))
                   .valorNovo(0);
  k.taxaIRS = f.valor(QStringLiteral("ValTxFixaIRSPessoa"), QStringLiteral("Taxa"), 2, noQuadro(irs, 1, 1))
                  .nome(QStringLiteral("EcrValor_16"))
                  .limites(0, 100)
                  .sufixo(QStringLiteral(" %"));
  if (ano <= 2023)
    k.tabIRS = f.pesquisa(QStringLiteral("IdTabIRS"), QStringLiteral(" Tabela de I.R.S."),
                          caixaCodigo("TabelaIRS", "IdTabIRS", "CodTabIRS", "DescTabIRS"), noQuadro(irs, 1, 2))
                   .nome(QStringLiteral("EcrCombo_20"));
  if (ano >= 2023) {
    const char *const fiscais[][3] = {{"CasPessoa", "Casado", "EcrFlag_12"},
                                      {"DefPessoa", "Deficiente", "EcrFlag_13"},
                                      {"PenPessoa", "Pensionista", "EcrFlag_14"},
                                      {"FAPessoa", "Forças Armadas", "EcrFlag_15"},
                                      {"CDefPessoa", "Cônjuge Deficiente", "EcrFlag_16"}};
    for (int i = 0; i < 5; ++i)
      f.caixa(QString::fromLatin1(fiscais[i][0]), QString::fromUtf8(fiscais[i][1]), noQuadro(irs, 2 + i / 3, i % 3))
          .nome(QString::fromLatin1(fiscais[i][2]));
    f.inteiro(QStringLiteral("FilhosDefPessoa"), QStringLiteral("Dep. Deficientes"), noQuadro(irs, 3, 2))
        .nome(QStringLiteral("EcrNumero_3"))
        .limites(0, 99);
  }
  const QString externo = QStringLiteral("FrExterno");
  f.quadro(externo, kVencimento, 1, QStringLiteral(" Funcionário Externo "));
  k.externo = f.caixa(QStringLiteral("ExternaPessoa"), QStringLiteral("Funcionário Externo"), noQuadro(externo, 0, 0))
                  .nome(QStringLiteral("EcrFlag_3"));
  const int primeiroExterno = int(f.campos.size());
  k.retencaoIRS = f.caixa(QStringLiteral("RetIRSPessoa"), QStringLiteral("Retenção IRS"), noQuadro(externo, 0, 1))
                      .nome(QStringLiteral("EcrFlag_7"));
  k.taxaIRSExterno = f.valor(QStringLiteral("TxIRSPessoa"), QStringLiteral("Taxa IRS"), 2, noQuadro(externo, 0, 2))
                         .nome(QStringLiteral("EcrValor_25"))
                         .limites(0, 100);
  k.sobre50 = f.caixa(QStringLiteral("R50IRSPessoa"), QStringLiteral("Sobre 50%"), noQuadro(externo, 1, 0))
                  .nome(QStringLiteral("EcrFlag_8"));
  k.sobre25 = f.caixa(QStringLiteral("R25IRSPessoa"), QStringLiteral("Sobre 25%"), noQuadro(externo, 1, 1))
                  .nome(QStringLiteral("EcrFlag_9"));
  k.sujeitoIVA = f.caixa(QStringLiteral("SujIvaPessoa"), QStringLiteral("Sujeito a IVA"), noQuadro(externo, 2, 0))
                     .nome(QStringLiteral("EcrFlag_6"));
  k.taxaIVA = f.valor(QStringLiteral("TxIVAPessoa"), QStringLiteral("Taxa IVA"), 2, noQuadro(externo, 2, 1))
                  .nome(QStringLiteral("EcrValor_24"))
                  .limites(0, 100);
  f.texto(QStringLiteral("ObsExternaPessoa"), QStringLiteral("Obs."), noQuadro(externo, 2, 2))
      .nome(QStringLiteral("EcrTxt_57"));
  for (int i = primeiroExterno; i < int(f.campos.size()); ++i)
    k.doExterno << i;

  const QString venc = QStringLiteral("FrVencimento");
  f.quadro(venc, kVencimento, 2, QStringLiteral(" Vencimento "));
  const double kMax = 999999999.0;
  // Amounts may be typed below zero so that the save names the field that refuses it.
  k.vencBase = f.valor(QStringLiteral("VencBasePessoa"), QStringLiteral("Vencimento Base"), 2, noQuadro(venc, 0, 0))
                   .nome(QStringLiteral("EcrValor_2"))
                   .limites(-kMax, kMax);
  f.caixa(QStringLiteral("MarcaRegVB"), QStringLiteral("Reg."), noQuadro(venc, 0, 1))
      .nome(QStringLiteral("MarcaReg_0"));
  k.vencDiario =
      f.valor(QStringLiteral("VencDiarioPessoa"), QStringLiteral("Vencimento Diário"), 2, noQuadro(venc, 0, 2))
          .nome(QStringLiteral("EcrValor_3"))
          .limites(-kMax, kMax);
  k.vencHora = f.valor(QStringLiteral("VencHoraPessoa"), QStringLiteral("Vencimento Hora"), 2, noQuadro(venc, 1, 0))
                   .nome(QStringLiteral("EcrValor_17"))
                   .limites(-kMax, kMax);
  f.valor(QStringLiteral("SubsTurnoPessoa"), QStringLiteral("Subsídio de Turno"), 2, noQuadro(venc, 1, 1))
      .nome(QStringLiteral("EcrValor_4"))
      .limites(-kMax, kMax);
  f.caixa(QStringLiteral("MarcaRegST"), QStringLiteral("Reg."), noQuadro(venc, 1, 2))
      .nome(QStringLiteral("MarcaReg_1"));
  f.valor(QStringLiteral("ValorRefeicaoPessoa"), QStringLiteral("Subsídio de Refeição"), 2, noQuadro(venc, 2, 0))
      .nome(QStringLiteral("EcrValor_5"))
      .limites(-kMax, kMax);
  f.caixa(QStringLiteral("MarcaRegSR"), QStringLiteral("Reg."), noQuadro(venc, 2, 1))
      .nome(QStringLiteral("MarcaReg_2"));
  f.valor(QStringLiteral("NumDiuturPessoa"), QStringLiteral("Nº Diuturnidades"), 0, noQuadro(venc, 2, 2))
      .nome(QStringLiteral("EcrValor_6"));
  f.valor(QStringLiteral("ValorDiuturPessoa"), QStringLiteral("Valor Diuturnidade"), 2, noQuadro(venc, 3, 0))
      .nome(QStringLiteral("EcrValor_7"))
      .limites(-kMax, kMax);
  f.caixa(QStringLiteral("MarcaRegDIU"), QStringLiteral("Reg."), noQuadro(venc, 3, 1))
      .nome(QStringLiteral("MarcaReg_3"));
  f.valor(QStringLiteral("IHTPessoa"), QStringLiteral("I.H.T."), 2, noQuadro(venc, 3, 2))
      .nome(QStringLiteral("EcrValor_8"))
      .sufixo(QStringLiteral(" %"));
  f.caixa(QStringLiteral("MarcaRegIHT"), QStringLiteral("Reg. IHT"), noQuadro(venc, 4, 0))
      .nome(QStringLiteral("MarcaReg_4"));
  f.valor(QStringLiteral("ValorAjuCustoPais"), QStringLiteral("Ajudas Custo País"), 2, noQuadro(venc, 4, 1))
      .nome(QStringLiteral("EcrValor_11"))
      .limites(-kMax, kMax);
  f.caixa(QStringLiteral("MarcaRegAJCP"), QStringLiteral("Reg. AJCP"), noQuadro(venc, 4, 2))
      .nome(QStringLiteral("MarcaReg_5"));
  f.valor(QStringLiteral("ValorAjuCustoEstrang"), QStringLiteral("Ajudas Custo Estrang."), 2, noQuadro(venc, 5, 0))
      .nome(QStringLiteral("EcrValor_12"))
      .limites(-kMax, kMax);
  f.caixa(QStringLiteral("MarcaRegAJCE"), QStringLiteral("Reg. AJCE"), noQuadro(venc, 5, 1))
      .nome(QStringLiteral("MarcaReg_6"));
  f.valor(QStringLiteral("DescontoHoraPessoa"), QStringLiteral("Desconto Hora"), 2, noQuadro(venc, 5, 2))
      .nome(QStringLiteral("EcrValor_13"));
  f.valor(QStringLiteral("MinHEPessoa"), QStringLiteral("Mínimo H.Extra"), 2, noQuadro(venc, 6, 0))
      .nome(QStringLiteral("EcrValor_26"));
  k.horasSemana = f.valor(QStringLiteral("HorasSemanaPessoa"), QStringLiteral("Horas Semana"), 2, noQuadro(venc, 6, 1))
                      .nome(QStringLiteral("EcrValor_9"));
  k.diasSemana = f.valor(QStringLiteral("DiaSemanaPessoa"), QStringLiteral("Dias Semana"), 2, noQuadro(venc, 6, 2))
                     .nome(QStringLiteral("EcrValor_10"));
  k.horasDia = f.valor(QStringLiteral("HoraDiaPessoa"), QStringLiteral("Horas Dia"), 4, noQuadro(venc, 7, 0))
                   .nome(QStringLiteral("EcrValor_20"));
  f.valor(QStringLiteral("HorasMesPessoa"), QStringLiteral("Horas Mês"), 2, noQuadro(venc, 7, 1))
      .nome(QStringLiteral("EcrValor_23"));
  f.valor(QStringLiteral("DiasMensaisFunc"), QStringLiteral("Dias Mensais"), 2, noQuadro(venc, 7, 2))
      .nome(QStringLiteral("EcrValor_21"))
      .valorNovo(30);
  f.valor(QStringLiteral("DiasFeriasFunc"), QStringLiteral("Dias Férias Ano"), 2, noQuadro(venc, 8, 0))
      .nome(QStringLiteral("EcrValor_22"))
      .valorNovo(22);
  f.caixa(QStringLiteral("NatalFeriasPessoa"), QStringLiteral("S.Natal/Férias média 12 meses"), noQuadro(venc, 8, 1))
      .nome(QStringLiteral("EcrFlag_2"));
  f.valor(QStringLiteral("SNSFPessoa"), QStringLiteral("Ref. S.Natal/Férias"), 2, noQuadro(venc, 8, 2))
      .nome(QStringLiteral("EcrValor_29"));

  const QString ss = QStringLiteral("FrSegSocial");
  f.quadro(ss, kVencimento, 3, QStringLiteral(" Segurança Social "));
  k.reforma = f.lista(QStringLiteral("ReformaPessoa"), QStringLiteral(" Reforma (T11)"), {}, noQuadro(ss, 0, 0))
                  .nome(QStringLiteral("EcrList_4"))
                  .consulta(consultaRegime())
                  .valorNovo(1);
  f.pesquisa(QStringLiteral("IdCRSS"), QStringLiteral("Centro Regional"),
             caixaCodigo("CRSS", "IdCRSS", "CodCRSS", "DescCRSS"), noQuadro(ss, 0, 1))
      .nome(QStringLiteral("EcrCombo_2"));
  k.regime = f.pesquisa(QStringLiteral("IdSegSocial"), QStringLiteral("Regime S.Social"),
                        tabela("SegSocial", "IdSegSocial", "CodSegSocial", "DescSegSocial"), noQuadro(ss, 1, 0))
                 .nome(QStringLiteral("EcrCombo_19"));
  f.texto(QStringLiteral("NumBenefPessoa"), QStringLiteral("Nº Seg.Social (NISS)"), noQuadro(ss, 1, 1))
      .nome(QStringLiteral("EcrTxt_4"))
      .naLista(QStringLiteral("NISS"), 1300, QStringLiteral("Número de Segurança Social"), QStringLiteral("NISS: "));
  k.taxaSS = f.valor(QStringLiteral("TaxaSSPessoa"), QStringLiteral("Taxa Trabalhador"), 2, noQuadro(ss, 2, 0))
                 .nome(QStringLiteral("EcrValor_14"))
                 .limites(-100, 100)
                 .sufixo(QStringLiteral(" %"));
  k.taxaSSEmp = f.valor(QStringLiteral("TaxaSSEmprPessoa"), QStringLiteral("Taxa Entidade"), 2, noQuadro(ss, 2, 1))
                    .nome(QStringLiteral("EcrValor_15"))
                    .limites(-100, 100)
                    .sufixo(QStringLiteral(" %"));
  f.caixa(QStringLiteral("SujMaxSSPessoa"), QStringLiteral("Sujeito ao Máximo"), noQuadro(ss, 3, 0))
      .nome(QStringLiteral("EcrFlag_10"));
  f.valor(QStringLiteral("MinSSPessoa"), QStringLiteral("Mínimo S.Social"), 2, noQuadro(ss, 3, 1))
      .nome(QStringLiteral("EcrValor_27"));
  f.valor(QStringLiteral("MaxSSPessoa"), QStringLiteral("Máximo S.Social"), 2, noQuadro(ss, 4, 0))
      .nome(QStringLiteral("EcrValor_28"));
  k.obsSS = f.texto(QStringLiteral("ObsSegSocialPessoa"), QStringLiteral("Obs. Mapa S.Social"), noQuadro(ss, 4, 1))
                .nome(QStringLiteral("EcrTxt_6"));

  // --- Contrato/Tempo Trabalho ------------------------------------------------------
  const QString org = QStringLiteral("FrOrganizacao");
  f.quadro(org, kContrato, 0, QStringLiteral(" Organização do Trabalho "));
  f.data(QStringLiteral("AdmissaoPessoa"), QStringLiteral("Data Admissão"), noQuadro(org, 0, 0))
      .nome(QStringLiteral("EcrData_5"))
      .naLista(QStringLiteral("Admissão"), 1100, QStringLiteral("Data de Admissão"), QStringLiteral("Admissão: "));
  f.pesquisa(QStringLiteral("IdTipoFunc"), QStringLiteral("Regime Duração (T22)"),
             caixaCodigo("TipoFuncionario", "IdTipoFunc", "CodTipoFunc", "DescTipoFunc"), noQuadro(org, 0, 1))
      .nome(QStringLiteral("EcrCombo_10"));
  f.pesquisa(QStringLiteral("IdDurTempo"), QStringLiteral("Duração (T23)"),
             caixaCodigo("TipoDurTempo", "IdDurTempo", "CodDurTempo", "DescDurTempo"), noQuadro(org, 1, 0))
      .nome(QStringLiteral("EcrCombo_29"));
  f.lista(QStringLiteral("BsHorario"), QStringLiteral("Organização (T24)"), RotinasFicha::ListaHorarioBS(),
          noQuadro(org, 1, 1))
      .nome(QStringLiteral("EcrList_1"))
      .valorNovo(0);
  f.pesquisa(QStringLiteral("IdHorario"), QStringLiteral("Horário"),
             tabela("Horario", "IdHorario", "CodHorario", "DescHorario"), noQuadro(org, 2, 0))
      .nome(QStringLiteral("EcrCombo_27"));
  f.texto(QStringLiteral("TurnoPessoa"), QStringLiteral("Turno"), noQuadro(org, 2, 1))
      .nome(QStringLiteral("EcrTxt_35"));
  f.texto(QStringLiteral("ContaFCTPessoa"), QStringLiteral("Conta FCT/ME"), noQuadro(org, 3, 0))
      .nome(QStringLiteral("EcrTxt_65"));
  f.valor(QStringLiteral("SaldoFCTPessoa"), QStringLiteral("Saldo FCT"), 2, noQuadro(org, 3, 1))
      .nome(QStringLiteral("EcrValor_30"));
  f.caixa(QStringLiteral("ExcluirFCTPessoa"), QStringLiteral("Excluir FCT/FGCT"), noQuadro(org, 4, 0))
      .nome(QStringLiteral("EcrFlag_11"));
  const QString med = QStringLiteral("FrMedicina");
  f.quadro(med, kContrato, 1, QStringLiteral(" Medicina Trab./Promoções "));
  f.data(QStringLiteral("SaidaPessoa"), QStringLiteral("Data Saída"), noQuadro(med, 0, 0))
      .nome(QStringLiteral("EcrData_7"))
      .naLista(QStringLiteral("Saída"), 1100, QStringLiteral("Data de Saída"), QStringLiteral("Saída: "));
  f.texto(QStringLiteral("MotivoSaidaPessoa"), QStringLiteral("Motivo"), noQuadro(med, 0, 1))
      .nome(QStringLiteral("EcrTxt_43"));
  f.lista(QStringLiteral("BsSaida"), QStringLiteral(" Saída / Motivo B.Social"), RotinasFicha::ListaSaidaBS(),
          noQuadro(med, 1, 0))
      .nome(QStringLiteral("EcrList_2"))
      .valorNovo(0);
  f.data(QStringLiteral("UltPromocaoPessoa"), QStringLiteral(" Data da Última Promoção / Motivo"), noQuadro(med, 1, 1))
      .nome(QStringLiteral("EcrData_6"));
  f.lista(QStringLiteral("BsPromocao"), QStringLiteral("Motivo Promoção"), RotinasFicha::ListaPromocaoBS(),
          noQuadro(med, 2, 0))
      .nome(QStringLiteral("EcrList_3"))
      .valorNovo(0);
  f.data(QStringLiteral("ExameMedicoPessoa"), QStringLiteral("Exame Médico"), noQuadro(med, 2, 1))
      .nome(QStringLiteral("EcrData_11"));
  const QString ctr = QStringLiteral("FrContrato");
  f.quadro(ctr, kContrato, 2, QStringLiteral(" Situação Contratual "));
  k.contrato = f.pesquisa(QStringLiteral("IdContrato"), QStringLiteral("Tipo Contrato (T13)"),
                          tabela("Contrato", "IdContrato", "CodContrato", "DescContrato"), noQuadro(ctr, 0, 0))
                   .nome(QStringLiteral("EcrNewCombo_0"));
  k.motivo = f.pesquisa(QStringLiteral("IdTabMot"), QStringLiteral("Motivo"),
                        tabela("TabMotivoCL", "IdTabMot", "CodTabMot", "DescTabMot"), noQuadro(ctr, 0, 1))
                 .nome(QStringLiteral("EcrNewCombo_1"));
  f.data(QStringLiteral("InicioContratoPessoa"), QStringLiteral("Início do Contrato"), noQuadro(ctr, 1, 0))
      .nome(QStringLiteral("EcrData_3"));
  f.data(QStringLiteral("FimContratoPessoa"), QStringLiteral("Fim do Contrato"), noQuadro(ctr, 1, 1))
      .nome(QStringLiteral("EcrData_4"));
  f.caixa(QStringLiteral("AvisoFimContratoPessoa"), QStringLiteral("Aviso Fim Contrato"), noQuadro(ctr, 2, 0))
      .nome(QStringLiteral("EcrFlag_4"));
  f.lista(QStringLiteral("TipoTWSPessoa"), QStringLiteral("Prestação do trabalho"),
          {QStringLiteral("Presencial"), QStringLiteral("Teletrabalho total"), QStringLiteral("Teletrabalho parcial")},
          noQuadro(ctr, 2, 1))
      .nome(QStringLiteral("EcrList_8"))
      .valorNovo(0);
  k.percTrabalho = f.valor(QStringLiteral("PercTWSPessoa"), QStringLiteral("% Trabalho"), 2, noQuadro(ctr, 3, 0))
                       .nome(QStringLiteral("EcrValor_31"))
                       .limites(0, 100);
  k.diasTrabalho = f.valor(QStringLiteral("DiasTWSPessoa"), QStringLiteral("Dias"), 2, noQuadro(ctr, 3, 1))
                       .nome(QStringLiteral("EcrValor_32"));
  k.horasTrabalho = f.valor(QStringLiteral("HorasTWSPessoa"), QStringLiteral("Horas"), 2, noQuadro(ctr, 4, 0))
                        .nome(QStringLiteral("EcrValor_33"));
  k.nissSubst = f.texto(QStringLiteral("NISSSubstPessoa"), QStringLiteral("NISS Substituído"), noQuadro(ctr, 4, 1))
                    .nome(QStringLiteral("EcrTxt_66"));
  // What was sent to Segurança Social: shown, written by no one here.
  f.caixa(QStringLiteral("EnvTWSPessoa"), QStringLiteral("Enviado S.S."), noQuadro(ctr, 5, 0))
      .nome(QStringLiteral("VerFlag_0"))
      .soLeitura()
      .proprio();
  f.texto(QStringLiteral("DataTWSPessoa"), QStringLiteral("Data Envio"), noQuadro(ctr, 5, 1))
      .nome(QStringLiteral("VerData_0"))
      .soLeitura()
      .proprio();
  const QString esp = QStringLiteral("FrEspecial");
  f.quadro(esp, kContrato, 3, QStringLiteral(" Avisos Especiais "));
  f.caixa(QStringLiteral("AvisaEspecialPessoa"), QStringLiteral("Aviso Especial"), noQuadro(esp, 0, 0))
      .nome(QStringLiteral("EcrFlag_5"));
  f.texto(QStringLiteral("DescEspecialPessoa"), QStringLiteral("Motivo"), noQuadro(esp, 0, 1))
      .nome(QStringLiteral("EcrTxt_45"));
  f.data(QStringLiteral("DatEspecialPessoa"), QStringLiteral("Data"), noQuadro(esp, 0, 2))
      .nome(QStringLiteral("EcrData_8"));
  f.notas(QStringLiteral("HistorialPessoa"), QStringLiteral("Notas Importantes"), em(kContrato, 4, 0, 3))
      .nome(QStringLiteral("EcrTxt_44"));

  // --- Notas -------------------------------------------------------------------------
  k.foto = f.texto(QStringLiteral("FotoPessoa"), QStringLiteral("Fotografia"), em(kNotas, 0, 0))
               .nome(QStringLiteral("EcrTxt_59"));
  f.valor(QStringLiteral("CtrDiasFAnoPessoa"), QStringLiteral("Férias Ano"), 2, em(kNotas, 1, 0))
      .nome(QStringLiteral("EcrNeg_0"))
      .limites(-999, 999);
  f.valor(QStringLiteral("CtrDiasFAntPessoa"), QStringLiteral("Férias Ano Anterior"), 2, em(kNotas, 1, 1))
      .nome(QStringLiteral("EcrNeg_1"))
      .limites(-999, 999);
  f.notas(QStringLiteral("PlFeriasPessoa"), QStringLiteral("Plano de Férias"), em(kNotas, 2, 0, 3))
      .nome(QStringLiteral("EcrTxt_58"));
  f.notas(QStringLiteral("ObsGeralPessoa"), QStringLiteral("Observações Gerais"), em(kNotas, 3, 0, 3))
      .nome(QStringLiteral("EcrTxt_48"));

  // --- Outros: the free fields and the accounting codes ---------------------------------
  for (int i = 0; i < 6; ++i) {
    k.notas << f.texto(QStringLiteral("Obs%1Pessoa").arg(i + 1), QStringLiteral("Nota %1").arg(i + 1),
                       em(kLivres, i, 0))
                   .nome(QStringLiteral("EcrInfoTxt_%1").arg(i))
                   .controlo();
    f.data(QStringLiteral("Dt%1Pessoa").arg(i + 1), QStringLiteral("Data %1").arg(i + 1), em(kLivres, i, 1))
        .nome(QStringLiteral("EcrInfoData_%1").arg(i));
    f.caixa(QStringLiteral("ST%1Pessoa").arg(i + 1), QStringLiteral("Marca %1").arg(i + 1), em(kLivres, i, 2))
        .nome(QStringLiteral("EcrInfoFlag_%1").arg(i));
  }
  f.texto(QStringLiteral("ContaPocProc"), QStringLiteral("Integração (F)"), em(kLivres, 6, 0))
      .nome(QStringLiteral("EcrTxt_55"));
  f.texto(QStringLiteral("ContaPocPag"), QStringLiteral("Integração (G)"), em(kLivres, 6, 1))
      .nome(QStringLiteral("EcrTxt_56"));

  // --- The list ------------------------------------------------------------------------
  if (comValores) {
    c.ficha.campos[k.vencBase.indice].colunaLista =
        colunaGrelha(QStringLiteral("VencBasePessoa"), QStringLiteral("Venc.Base"), 1200,
                     QStringLiteral("Vencimento Base"), QStringLiteral("Venc.Base: "));
    c.ficha.campos[k.vencBase.indice].colunaLista->valueType = GridValueType::Number;
    c.ficha.campos[k.vencBase.indice].colunaLista->format = QStringLiteral("#,##0.00; ; ");
  }
  // The descriptions of the employee's other codes, through their joins: in
  // the list for the column chooser and the saved views, hidden until shown.
  {
    const char *const juncoes[][5] = {
        {"IdZonaPais", "Arq. Identificação", "1600", "Arquivo de Identificação do B.I. do Funcionário",
         "Arq. Identificação: "},
        {"IdCRSS", "C.R.S.S.", "1600", "Centro Regional de Seg. Social a que pertence o Funcionário", "C.R.S.S.: "},
        {"IdSegSocial", "Regime Seg. Social", "1600", "Regime da Segurança Social", "Regime Seg. Social: "},
        {"IdEstadoCivil", "Estado Civil", "1600", "Estado Civil do Funcionário", "Estado Civil: "},
        {"IdTabIRS", "Tabela IRS", "1600", "Tabela de IRS", "Tabela de IRS: "},
        {"IdSindicato", "Sindicato", "1600", "Sindicato do Funcionário", "Sindicato: "},
        {"IdSeguradora", "Seguradora", "1600", "Seguradora do Funcionário", "Seguradora: "},
        {"IdCentroAnalitico", "Centro Analitico", "3000", "Designação do Centro Analitico do Funcionário",
         "Centro Analitico: "},
        {"IdProfissao", "Profissão", "3000", "Profissão do Funcionário", "Profissão: "},
        {"IdEstabelecimento", "Estabelecimento", "3000", "Estabelecimento", "Estabelecimento: "},
        {"IdBanco", "Banco", "3000", "Banco", "Banco: "},
        {"IdAgenciaBanco", "Agência Banco", "3000", "Agência Banco", "Agência Banco: "},
        {"IdCCusto", "Design. C.Custo", "3000", "Designação do Centro de Custo", "Desig.C.Custo: "},
        {"IdHorario", "Design. Horário", "3000", "Designação do Horário", "Desig.Horário: "},
        {"IdContrato", "Designação do Contrato", "3000", "Designação do Contrato", "Design.Contrato: "},
        {"IdTabMot", "Designação do Motivo do contrato", "3000", "Designação do Motivo de Contrato",
         "Design.Motivo Contrato: "}};
    for (const auto &j : juncoes)
      for (CampoFicha &campo : c.ficha.campos)
        if (campo.tipo == CampoFicha::Tipo::Pesquisa && !campo.colunaLista &&
            campo.coluna.compare(QLatin1String(j[0]), Qt::CaseInsensitive) == 0) {
          campo.colunaLista =
              colunaGrelha(campo.coluna, QString::fromUtf8(j[1]), QByteArray(j[2]).toInt(), QString::fromUtf8(j[3]),
                           QString::fromUtf8(j[4]), QStringLiteral("N/ Definido"));
          campo.colunaLista->visible = false;
        }
  }
  // Whether the record was complete for the pay computations at its last save.
  {
    GridColumn &ficha = c.colunaLista(QStringLiteral("ValidaPessoa"), QStringLiteral("Ficha"), 700,
                                      QStringLiteral("Situação da Ficha p/ Calculos"), QStringLiteral("Tipo: "),
                                      QStringLiteral("N/ Definido"));
    ficha.valueType = GridValueType::Integer;
    const QStyle *estilo = QApplication::style();
    ficha.valueList.add(0, QStringLiteral("Incompleta"),
                        estilo ? estilo->standardIcon(QStyle::SP_MessageBoxWarning) : QIcon());
    ficha.valueList.add(1, QStringLiteral("Pronta"),
                        estilo ? estilo->standardIcon(QStyle::SP_DialogApplyButton) : QIcon());
  }
  for (const auto &col : RotinasFicha::ColunasBalancoSocial()) {
    GridColumn &g = c.colunaLista(col.coluna, col.titulo, col.largura, col.descricao, col.prefixo, col.semValor);
    g.visible = false;
    for (int i = 0; i < col.entradas.size(); ++i)
      g.valueList.add(i, col.entradas.at(i));
  }

  // The list reads the columns it shows or offers, not the whole wide row:
  // the card reads its employee by his number.
  {
    QStringList colunas{QStringLiteral("T.IdPessoa"), QStringLiteral("T.NumPessoa")};
    for (const CampoFicha &campo : c.ficha.campos)
      if (campo.colunaLista && !campo.coluna.isEmpty())
        colunas << QStringLiteral("T.") + campo.coluna;
    for (const GridColumn &g : c.colunasExtra)
      colunas << QStringLiteral("T.") + g.key;
    c.sqlLista =
        c.SqlLista().replace(QStringLiteral("SELECT T.*,"),
                             QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(","));
  }

  // --- Detail: the pay slips ---------------------------------------------------------
  c.detalhes << recibos(comValores);

  // --- Behaviour -----------------------------------------------------------------------
  auto estado = std::make_shared<Estado>();
  estado->ano = ano;
  c.preparaJanela += [k, comValores, estado](RecordWindow &w) {
    w.setObjectName(QString::fromLatin1(Classe));
    estado->regras = new cls06Regra(&w);
    estado->regras->setAdoCn(w.Ligacao());
    estado->regras->LoadRegrasLivres(0);
    // The document keys, before Ajuda; the shortcuts show them while document management is on.
    if (QToolBar *teclas = w.BarraTeclas())
      for (const QString &chave : {QStringLiteral("DOC"), QStringLiteral("DOC+")}) {
        auto *a = new QAction(QStringLiteral("Documentos"), teclas);
        a->setObjectName(chave);
        a->setIcon(IconesTeclas::Icone(chave));
        a->setVisible(false);
        teclas->insertAction(w.Tecla(QStringLiteral("HELP")), a);
        QObject::connect(a, &QAction::triggered, &w, [&w] { anexarDocumentos(w); });
      }
    estado->documentos = new DocumentosFicha(w);
    estado->documentos->atalhos.ConfigInicial(DocumentosFicha::GestaoLigada(), cls2004UserGab::atual().GerirDoc(), 3, 1,
                                              QString(), ClsAppContexto::atual().BaseDados());
    if (DocumentosFicha::GestaoLigada() && !estado->documentos->plicQvt.VerificarLigacao())
      CV2004RotinasBase::Mensagem(estado->documentos->plicQvt.Mensagem(),
                                  QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0, &w);
    if (!w.FichaVisivel())
      estado->documentos->atalhos.MudaTipoEcra();
    // The listings attached to the employee window, as a side-bar group of their own.
    if (DbConnection *cn = w.Ligacao()) {
      CV2004RotinasForms::CarregaListagensForm(&w, NumFormListagem, *cn);
      if (ButtonBar *barra = w.Barra())
        QObject::connect(barra, &ButtonBar::itemClicked, &w, [&w](const QString &, const ButtonBarItem &item) {
          if (item.key.left(3).toUpper() == QLatin1String("CFG"))
            ExecutaListagem(w, item.tag);
        });
    }
    QTabWidget *p = w.Pastas();
    if (p && !comValores) {
      p->setTabVisible(kPastaVencimento, false);
      p->setTabVisible(kPastaRemuneracoes, false);
    }
    new frmFichaFuncLinhas(w, ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaRemuneracoes), comValores);
    new frmFichaFuncFoto(w, k.foto.em(w), pastaImagens());
    QVector<QLineEdit *> notas;
    for (const Controlo<QLineEdit> &n : k.notas)
      notas << n.em(w);
    new frmFichaFuncValores(w, notas);
    // The completeness picture beside the code box.
    if (QWidget *pai = w.Codigo()->parentWidget(); pai && pai->layout())
      for (int i = 0; i < pai->layout()->count(); ++i)
        if (QBoxLayout *linha = qobject_cast<QBoxLayout *>(pai->layout()->itemAt(i)->layout());
            linha && linha->indexOf(w.Codigo()) >= 0) {
          estado->imgEstado = new QLabel(pai);
          estado->imgEstado->setObjectName(QStringLiteral("imgEstado"));
          linha->insertWidget(linha->indexOf(w.Codigo()) + 1, estado->imgEstado);
          break;
        }
  };
  c.carregaFicha += [k, estado](RecordWindow &w, const QSqlRecord &r) {
    estado->vencimentoLido = Money::fromVariant(r.value(QStringLiteral("VencBasePessoa")));
    estado->categoriaLida = r.value(QStringLiteral("IdCategoria")).toInt();
    estado->pesquisasLidas.clear();
    for (const CampoFicha &f : w.Config().ficha.campos)
      if (f.tipo == CampoFicha::Tipo::Pesquisa && !f.coluna.isEmpty())
        estado->pesquisasLidas.insert(f.coluna.toLower(), r.value(f.coluna));
    activaTaxaIRS(w, k, false);
    balcoesDoBanco(w, k, r.value(QStringLiteral("IdAgenciaBanco")));
    regrasContrato(w, k, false);
    quadroExterno(w, k);
    contaEmpresa(w, k, false);
    // An employee without observations of his own shows those of his situation.
    obsSegSocialDaSituacao(w, k);
    // A regime code of no item of its own (0, 4, 5 ...) is one of "Outras", and saved as 8.
    const int regime = r.value(QStringLiteral("ReformaPessoa")).toInt();
    if (QComboBox *reforma = k.reforma.em(w); reforma && (regime < 1 || regime > 3))
      reforma->setCurrentIndex(reforma->findData(8));
    if (frmFichaFuncLinhas *l = w.Parte<frmFichaFuncLinhas>())
      l->Carrega(w.IdRegisto().toInt());
    mostraEstado(w, *estado);
    if (DocumentosFicha *d = estado->documentos) {
      d->setIdPlicFicha(0);
      if (DocumentosFicha::GestaoLigada())
        d->setIdPlicFicha(d->plicQvt.ProcuraFuncionarioID(w.IdRegisto().toInt()));
      d->atalhos.MostraRegistoActual(d->IdPlicFicha(), ClsAppContexto::atual().BaseDados());
    }
  };
  c.limpaFicha += [k, estado](RecordWindow &w, const QString &) {
    estado->vencimentoLido = Money();
    estado->categoriaLida = 0;
    estado->pesquisasLidas.clear();
    activaTaxaIRS(w, k, true);
    balcoesDoBanco(w, k, QVariant());
    regrasContrato(w, k, true);
    quadroExterno(w, k);
    contaEmpresa(w, k, true);
    if (frmFichaFuncLinhas *l = w.Parte<frmFichaFuncLinhas>())
      l->Carrega(0);
    mostraEstado(w, *estado);
    if (estado->documentos)
      estado->documentos->setIdPlicFicha(0);
    if (estado->documentos)
      estado->documentos->atalhos.InicializaFichaDados();
  };
  c.modoDefinido += [k](RecordWindow &w, EstadoFicha::Modo) {
    activaTaxaIRS(w, k, false);
    regrasContrato(w, k, false);
    if (frmFichaFuncLinhas *l = w.Parte<frmFichaFuncLinhas>())
      l->Activa(k.nome.em(w) && k.nome.em(w)->isEnabled());
    if (frmFichaFuncFoto *foto = w.Parte<frmFichaFuncFoto>())
      foto->Activa(k.nome.em(w) && k.nome.em(w)->isEnabled());
  };
  c.campoAlterado += [k, estado](RecordWindow &w, QWidget *campo) { campoAlterado(w, k, *estado, campo); };
  c.operacaoPermitida = [k, estado, ano](RecordWindow &w) {
    if (estado->regras)
      estado->regras->PrepararValidacao();
    return antesDeGravar(w, k, *estado, ano);
  };
  c.dadosFicha += [estado](RecordWindow &w, RegistoDados &r) {
    completaRegisto(w.Config(), *estado, r);
    if (frmFichaFuncLinhas *l = w.Parte<frmFichaFuncLinhas>())
      l->DadosFicha(r);
  };
  c.regras = TabelaReferencia::Regras(c, regra(c, ano), true);
  // Inside the same transaction, after the row: the register entry asked before, the standing pay.
  c.passosGravacao << RecordStoreConfig::Regra([estado](DbConnection &cn, RegistoDados &r, QString &erro) {
    if (!estado->entrada)
      return true;
    RegistoCadastro::Entrada e = *estado->entrada;
    e.idPessoa = r.id.toInt();
    return RegistoCadastro::GravaEntrada(cn, e, erro);
  });
  c.passosGravacao << frmFichaFuncLinhas::PassoGravacao();
  // The window's rules, inside the transaction, when it has any.
  c.passosGravacao << RecordStoreConfig::Regra([estado](DbConnection &, RegistoDados &r, QString &erro) {
    cls06Regra *regras = estado->regras;
    if (!regras || !regras->Activa())
      return true;
    if (regras->ValidarRegras(r.novo ? cls06Regra::Inserir : cls06Regra::Actualizar, r.id.toInt(), r.codigo,
                              cls2004UserGab::atual().Codigo()))
      return true;
    erro = regras->OcorreuErro() ? regras->Mensagem() : QStringLiteral("Regras definidas não cumpridas.");
    return false;
  });
  // The employee's document link, while document management is on; its answer does not decide the save.
  c.passosGravacao << RecordStoreConfig::Regra([estado](DbConnection &, RegistoDados &r, QString &) {
    if (DocumentosFicha *d = estado->documentos) {
      d->setIdPlicFicha(0);
      if (DocumentosFicha::GestaoLigada())
        d->setIdPlicFicha(d->plicQvt.RegistaFuncionarioID(r.id.toInt()));
    }
    return true;
  });
  c.botoesDefinidos += [estado](RecordWindow &w) {
    if (estado->documentos && !w.FichaVisivel())
      estado->documentos->atalhos.MudaTipoEcra();
  };
  c.aposGravar += [k, estado, ano](RecordWindow &w, bool novo) {
    // Only a committed save takes the new salary and category as read.
    estado->vencimentoLido = valorDe(k.vencBase.em(w));
    estado->categoriaLida = k.categoria.em(w) ? k.categoria.em(w)->currentData().toInt() : 0;
    estado->entrada.reset();
    if (!novo) {
      RegistoDados r = w.DadosFicha();
      completaRegisto(w.Config(), *estado, r);
      if (!FichaFuncionario::FichaCompleta([&r](const QString &coluna) { return r.valor(coluna); }, ano))
        CV2004RotinasBase::Mensagem(textoIncompletoAlterado(), QStringLiteral("ERROS AO GRAVAR A FICHA DE FUNCIONÁRIO"),
                                    4, 0, &w);
    }
  };
  // An IBAN is typed in groups of four: stored, measured and checked without the blanks.
  c.semEspacos << QStringLiteral("IBANContaPessoa");
  // The row itself: a number taken meanwhile by another workstation is named as such.
  c.gravaRegisto = [](DbConnection &cn, RegistoDados &r, QString &erro) {
    QVariant id = r.novo ? QVariant() : r.id;
    if (!FichaFuncionario::Grava(cn, r.codigo, r.colunas, r.valores, id, erro))
      return false;
    r.id = id;
    return true;
  };
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("WSSS"),
                                                      QStringLiteral("Comunicar Contrato - Seg. Social"),
                                                      comunicaFuncionario}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("WSSSL"),
                                                      QStringLiteral("Comunicar lista de contratos à Seg. Social"),
                                                      comunicaLista};
  c.podeEliminar = FichaFuncionario::PodeEliminar;
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao(FichaFuncionario::EliminaDependentes);
  // The card group's items make a tab current.
  const char *const itens[][3] = {
      {"GERAL", "Geral", "0"},     {"OUTROS", "Outros", "1"},       {"RU", "Outros/RU", "2"},
      {"VENC", "Vencimento", "3"}, {"REM", "Remunerações", "4"},    {"CONTRATO", "Contrato", "5"},
      {"NOTAS", "Notas", "6"},     {"LIVRES", "Outros Dados", "7"}, {"ANEXO", "Recibos", "8"}};
  for (const auto &i : itens) {
    const int pasta = QByteArray(i[2]).toInt();
    if (!comValores && (pasta == kPastaVencimento || pasta == kPastaRemuneracoes))
      continue;
    c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QString::fromLatin1(i[0]),
                                                        QString::fromUtf8(i[1]), [pasta](RecordWindow &w) {
                                                          QTabWidget *p = w.Pastas();
                                                          if (p && w.FichaVisivel() && p->isTabVisible(pasta))
                                                            p->setCurrentIndex(pasta);
                                                        }};
  }
  // Removed by the document shortcuts while document management is off.
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("TABDOC"),
                                                      QStringLiteral("Ligar Documento"), anexarDocumentos};
  return c;
}

void ExecutaListagem(RecordWindow &w, int numero) {
  const QString titulo = QString::fromUtf8(Titulo);
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return;
  QString erro;
  if (!RotinasFicha::ListagemConfigurada(*cn, numero, erro)) {
    if (erro.isEmpty()) {
      CV2004RotinasBase::Mensagem(RotinasFicha::MensagemListagemNaoConfigurada(numero), titulo, 1, 0, &w);
    } else {
      QString m = QStringLiteral("FALHA AO EXECUTAR A LISTAGEM");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
    return;
  }
  TabelaReferencia::ActivaListagem(numero, &w, titulo, RotinasFicha::MensagemListagemNaoConfigurada(numero));
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(), pai); });
}

} // namespace frmFichaFunc
