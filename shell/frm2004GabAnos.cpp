#include "frm2004GabAnos.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "MainSchema.h"
#include "PainelValoresAno.h"
#include "RecordWindow.h"
#include "RegistoBaseDados.h"
#include "RegistoJanelas.h"
#include "RegrasAnos.h"
#include "cls2004GabViews.h"
#include "cls2004UserGab.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace frm2004GabAnos {

namespace {

const char *const kTitulo = "Gestão de Anos de Processamento";
constexpr int kTxtBase = 1;
constexpr int kTxtContabilidade = 2;

// The card: the notes above one tab "Ge&ral" of the year's databases, state,
// currency, formats and control date.
FichaDeclarada ficha() {
  using T = CampoFicha::Tipo;
  FichaDeclarada f;
  f.nomePastas = QStringLiteral("EcrTab");
  const QString geral = QStringLiteral("Ge&ral");
  f.pastas = {geral};
  f.texto(0, "ObsCTB", "Observações ");
  for (int i : {0, 1}) {
    CampoFicha &c =
        f.texto(i + 1, i == 0 ? "LigacaoCTB" : "AnoAnterior", i == 0 ? " Base Dados" : "Contabilidade", geral, i);
    c.botao = QStringLiteral("btSelBD_%1").arg(i);
    c.botaoBaseDados = true;
  }
  f.poe(T::Lista, QStringLiteral("EcrCombo_0"), "EstadoCTB", " Estado ", geral, 2).itens = {"Aberta", "Pendente",
                                                                                            "Encerrada", "Bloquedada"};
  CampoFicha &moeda = f.poe(T::Lista, QStringLiteral("EcrCombo_1"), "MoedaCTB", " Moeda ", geral, 3);
  moeda.itens = {"Escudos", "Euros"};
  moeda.valorNovo = 1; // a new year is in euros
  f.texto(3, "FormatoMoedaCTB", " Formato Moeda", geral, 4).valorNovo = QStringLiteral("#,##0.00:2");
  f.texto(4, "FormatoValoresCTB", " Outros Valores", geral, 5).valorNovo = QStringLiteral("#,##0.000");
  f.poe(T::Data, QStringLiteral("EcrData_0"), "DataRegisto", " Data Controlo", geral, 6);
  // Bound to no column.
  f.poe(T::Valor, QStringLiteral("EcrValor_0"), "", "", geral, 7).oculto = true;
  f.poe(T::Caixa, QStringLiteral("EcrFlag_0"), "", "MOEDA: Euros", geral, 7).oculto = true;
  return f;
}

bool anoDeTrabalho(const RecordWindow &w) {
  const QString ano = Cls2004Ano::atual().Ano().trimmed();
  return !ano.isEmpty() && CodigoAno(w.Codigo()->text()) == CodigoAno(ano);
}

// A database box is typed into only where the card allows it; the other one
// is read-only and changed by nobody.
void poeCaixaBase(RecordWindow &w, int caixa, bool editavel) {
  w.Texto(caixa)->setReadOnly(!editavel);
  w.Texto(caixa)->setEnabled(editavel);
  w.Campo<QPushButton>(QStringLiteral("btSelBD_%1").arg(caixa - 1))->setVisible(editavel);
}

// The working year's card: its payroll values and database boxes.
void mostraAnoDeTrabalho(RecordWindow &w) {
  PainelValoresAno::De(w)->MostraAnoDeTrabalho();
  // The working year's own database is not swapped under the running program.
  poeCaixaBase(w, kTxtBase, false);
  poeCaixaBase(w, kTxtContabilidade, true);
}

void preparaJanela(RecordWindow &w) {
  w.setObjectName(QString::fromLatin1(Classe));
  new PainelValoresAno(w); // beside the fields: the working year's slip and legal values, saved with the row
  w.setProperty("DataMostrada", Sessao::atual().DataTrabalho);
  w.Codigo()->setMaxLength(4);
  w.Codigo()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), w.Codigo()));
  w.Campo<QLabel>(QStringLiteral("lblCodigo"))->setText(QStringLiteral("ANO"));
  w.Campo<QLabel>(QStringLiteral("lblCodigo"))->setToolTip(QStringLiteral("Clique para alterar código"));
}

// "Registar Base Dados": only a saved card registers its database.
void registaBaseDados(RecordWindow &w) {
  if (w.Campo<QPushButton>(QStringLiteral("botao_0"))->isEnabled()) {
    CV2004RotinasBase::Mensagem(TextoGravarPrimeiro(), CV2004RotinasBase::TituloMensagem(), 1, 0, &w);
    return;
  }
  QString mensagem;
  const bool ok = RegistoBaseDados::RegistaBaseDados(w.Texto(kTxtBase)->text().trimmed(), w.Codigo()->text(),
                                                     ClsAppContexto::atual().EmpresaID(), mensagem);
  CV2004RotinasBase::Mensagem(mensagem, CV2004RotinasBase::TituloMensagem(), ok ? 1 : 2, 0, &w);
}

// The code box shows the year in four digits ("0000" for none).
void mostraCodigo(RecordWindow &w, const QString &codigo) {
  const QString ano = CodigoAno(codigo);
  const QSignalBlocker b(w.Codigo());
  w.Codigo()->setText(ano.isEmpty() ? QStringLiteral("0000") : ano);
}

// The working year's card hands its payroll values to the save.
void dadosFicha(RecordWindow &w, RegistoDados &r) {
  if (!r.novo && anoDeTrabalho(w))
    PainelValoresAno::De(w)->Dados(r);
}

// After the working year was saved: the working year follows the card's
// accounting database and control date, and the views step runs.
void aposGravar(RecordWindow &w, bool novo) {
  if (novo || !anoDeTrabalho(w))
    return;
  Cls2004Ano &ano = Cls2004Ano::atual();
  ano.setBDAnoAnterior(CV2004RotinasBase::TextoGuardado(w.Texto(kTxtContabilidade)->text()));
  ano.setDataRegisto(w.Campo<QDateEdit>(QStringLiteral("EcrData_0"))->date());
  cls2004GabViews vistas;
  if (!vistas.OpenViews(Sessao::atual().LigacaoAno)) {
    CV2004RotinasBase::Mensagem(vistas.MsgErro(), QString::fromUtf8(kTitulo), 4, 0, &w);
  } else if (!vistas.CriarViews(ClsAppContexto::atual().AppID())) {
    QString m = vistas.MsgErro();
    CV2004RotinasBase::MostraErro(m);
  }
}

} // namespace

QString TextoGravarPrimeiro() {
  return QStringLiteral("Tem de Gravar as alterações efectuadas.");
}

QVector<GridColumn> ColunasLista() {
  const auto col = [](const char *chave, const char *legenda, const char *descricao, int largura) {
    GridColumn c = colunaGrelha(QString::fromLatin1(chave), QString::fromUtf8(legenda), largura,
                                QString::fromUtf8(descricao), QString(), largura > 0 ? "(#Inválidos#)" : "");
    c.noValueForEmpty = false; // an empty text is a value
    return c;
  };
  const auto lista = [&](const char *chave, const char *legenda, const char *descricao, const QStringList &itens) {
    GridColumn c = col(chave, legenda, descricao, 1200);
    c.noValueText = QStringLiteral("S/Tipo");
    c.valueType = GridValueType::Integer;
    c.editKind = GridEditKind::DropDownList;
    for (int i = 0; i < itens.size(); ++i)
      c.valueList.add(i, itens.at(i));
    return c;
  };
  QVector<GridColumn> r{col("IdAnoCTB", "", "", 0),
                        col("TipoLigCTB", "", "", 0),
                        col("IdEmpCTB", "", "", 0),
                        col("AnoEmpCTB", "ANO", "Ano Contabilístico", 900),
                        lista("MoedaCTB", "Moeda", "", {QStringLiteral("Escudos"), QStringLiteral("Euros")}),
                        lista("EstadoCTB", "Estado", "Estado da Contabilidade",
                              {QStringLiteral("Aberta"), QStringLiteral("Pendente"), QStringLiteral("Encerrada"),
                               QStringLiteral("Bloqueada")}),
                        col("FormatoMoedaCTB", "Formato Moeda", "Formato p/ Moeda", 1500),
                        col("FormatoValoresCTB", "Formato Valores", "Formato p/ Outros Valores", 1500),
                        col("LigacaoCTB", "Base de Dados", "", 4000),
                        col("ControloUser", "Utilizador", "Utilizador que Alterou/Criou", 900),
                        col("ControloData", "Alterado", "Data da Última Alteração", 900),
                        col("Registo", "Criado", "Data da Criação", 900)};
  for (int i = 0; i < r.size(); ++i)
    r[i].position = i;
  r[10].valueType = r[11].valueType = GridValueType::Date;
  return r;
}

RecordWindowConfig Configuracao() {
  registerMainSchema();
  RecordWindowConfig c;
  c.titulo = c.legenda = QString::fromUtf8(kTitulo);
  c.tituloFicha = QStringLiteral("ANO DE PROCESSAMENTO");
  c.tituloLista = QStringLiteral("ANOS DE PROCESSAMENTO");
  c.larguraMinima = 10550;
  c.alturaMinima = 5800;
  c.tabela = QStringLiteral("AnosInfo");
  c.colunaCodigo = QStringLiteral("AnoEmpCTB");
  c.colunaNome = QStringLiteral("ObsCTB");
  c.colunaId = QStringLiteral("IdAnoCTB");
  c.formVistas = 102;
  c.condicao = QStringLiteral("IdEmpCTB = ?");
  c.valoresCondicao = {ClsAppContexto::atual().EmpresaID()};
  c.colunasLista = ColunasLista();
  c.cabecalho1Lista = QStringLiteral("Configuração");
  c.cabecalho3Lista = QStringLiteral("\nLISTA DE ANOS CONTABILISTICOS");
  c.abreSempreNaLista = true;
  c.escapeFocaFechar = false;
  c.fechoPerguntaComGravar = true;
  c.f5RefrescaLista = false;
  c.deleteNaJanela = true;
  c.moveSempreActivos = true;
  c.releAposGravar = true;
  c.letraProcuraCodigo = false;
  c.novoAposEliminar = true;
  c.aparaTextos = true;
  c.listasNoPrimeiroItem = true;
  c.ficha = ficha();
  // Years are written by supervisors and by users who manage processing years.
  c.exigeEscrita.cfgAno = true;

  c.formataCodigo = RegrasAnos::CodigoAno;
  c.codigoEmFalta = [](RecordWindow &, bool apagado) {
    // An emptied code box means this calendar year; a list row without a year, the working date's.
    return QString::number(apagado ? QDate::currentDate().year() : Sessao::atual().DataTrabalho.year());
  };
  c.preparaJanela = preparaJanela;
  c.modoDefinido = [](RecordWindow &w, int modo) {
    // While a code is given or changed, only the code box is open.
    PainelValoresAno::De(w)->setEnabled(modo != 2 && modo != 4);
    for (int caixa : {kTxtBase, kTxtContabilidade})
      if (w.Texto(caixa)->isReadOnly())
        w.Texto(caixa)->setEnabled(false);
  };
  c.carregaFicha = [](RecordWindow &w, const QSqlRecord &linha) {
    mostraCodigo(w, linha.value(QStringLiteral("AnoEmpCTB")).toString());
    // A year without a control date keeps the date the card showed.
    if (linha.value(QStringLiteral("DataRegisto")).toString().trimmed().isEmpty())
      w.Campo<QDateEdit>(QStringLiteral("EcrData_0"))->setDate(w.property("DataMostrada").toDate());
    if (anoDeTrabalho(w)) {
      mostraAnoDeTrabalho(w);
    } else {
      PainelValoresAno::De(w)->setVisible(false);
      poeCaixaBase(w, kTxtBase, true);
      poeCaixaBase(w, kTxtContabilidade, false);
    }
    w.setProperty("DataMostrada", w.Campo<QDateEdit>(QStringLiteral("EcrData_0"))->date());
  };
  c.limpaFicha = [](RecordWindow &w, const QString &codigo) {
    mostraCodigo(w, codigo);
    w.Campo<QDateEdit>(QStringLiteral("EcrData_0"))->setDate(Sessao::atual().DataTrabalho);
    PainelValoresAno::De(w)->setVisible(false);
    w.Texto(kTxtBase)->setReadOnly(false);
    w.Texto(kTxtBase)->setEnabled(true);
    w.setProperty("DataMostrada", w.Campo<QDateEdit>(QStringLiteral("EcrData_0"))->date());
  };
  c.dadosFicha = dadosFicha;
  c.regras = RegrasAnos::Regras;
  c.passosGravacao = {RegrasAnos::GravaControlo, RegrasAnos::GravaValoresRecibo};
  c.aposGravar = aposGravar;
  c.comandosBarra = {
      {QStringLiteral("FICHA"), QStringLiteral("REGISTAR"), QStringLiteral("Registar Base Dados"), registaBaseDados}};
  return c;
}

RecordWindow *Cria(QWidget *pai) {
  return new RecordWindow(Configuracao(), pai);
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) { return Cria(pai); });
}

} // namespace frm2004GabAnos
