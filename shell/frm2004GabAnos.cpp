#include "frm2004GabAnos.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "MainSchema.h"
#include "PainelValoresAno.h"
#include "RegistoBaseDados.h"
#include "RegrasAnos.h"
#include "cls2004GabViews.h"
#include "cls2004UserGab.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/RecordWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <memory>

namespace frm2004GabAnos {

namespace {

const char *const kTitulo = "Gestão de Anos de Processamento";

// The controls the window's own code reaches, and what the card remembers
// between two records (the configuration is made for one window).
struct Campos {
  Controlo<QLineEdit> base, contabilidade;
  Controlo<QDateEdit> controlo;
  std::shared_ptr<QDate> dataMostrada = std::make_shared<QDate>();
};

// The card: the notes above one tab "Ge&ral" of the year's databases, state,
// currency, formats and control date.
Campos ficha(FichaDeclarada &f) {
  Campos k;
  const QString geral = QStringLiteral("Ge&ral");
  f.pastas = {geral};
  f.texto("ObsCTB", "Observações ", acima()).nome("EcrTxt_0");
  k.base = f.texto("LigacaoCTB", " Base Dados", em(geral, 0)).nome("EcrTxt_1").botao("btSelBD_0", true);
  k.contabilidade = f.texto("AnoAnterior", "Contabilidade", em(geral, 1)).nome("EcrTxt_2").botao("btSelBD_1", true);
  f.lista("EstadoCTB", " Estado ", {"Aberta", "Pendente", "Encerrada", "Bloquedada"}, em(geral, 2)).nome("EcrCombo_0");
  f.lista("MoedaCTB", " Moeda ", {"Escudos", "Euros"}, em(geral, 3))
      .nome("EcrCombo_1")
      .valorNovo(1); // a new year is in euros
  f.texto("FormatoMoedaCTB", " Formato Moeda", em(geral, 4)).nome("EcrTxt_3").valorNovo("#,##0.00:2");
  f.texto("FormatoValoresCTB", " Outros Valores", em(geral, 5)).nome("EcrTxt_4").valorNovo("#,##0.000");
  k.controlo = f.data("DataRegisto", " Data Controlo", em(geral, 6)).nome("EcrData_0");
  // Bound to no column: shown, and a click on the box counts as a change of the card.
  f.valor("", "", 2, em(geral, 7)).nome("EcrValor_0");
  f.caixa("", "MOEDA: Euros", em(geral, 8)).nome("EcrFlag_0");
  return k;
}

bool anoDeTrabalho(const RecordWindow &w) {
  const QString ano = Cls2004Ano::atual().Ano().trimmed();
  return !ano.isEmpty() && CodigoAno(w.Codigo()->text()) == CodigoAno(ano);
}

// A database box is typed into only where the card allows it; the other one
// is read-only and changed by nobody.
void poeCaixaBase(RecordWindow &w, Controlo<QLineEdit> caixa, bool editavel) {
  QLineEdit *e = caixa.em(w);
  e->setReadOnly(!editavel);
  e->setEnabled(editavel);
  ConstrutorFicha::Botao(e)->setVisible(editavel);
}

// The working year's card: its payroll values and database boxes.
void mostraAnoDeTrabalho(RecordWindow &w, const Campos &k) {
  PainelValoresAno::De(w)->MostraAnoDeTrabalho();
  // The working year's own database is not swapped under the running program.
  poeCaixaBase(w, k.base, false);
  poeCaixaBase(w, k.contabilidade, true);
}

void preparaJanela(RecordWindow &w, const Campos &k) {
  w.setObjectName(QString::fromLatin1(Classe));
  new PainelValoresAno(w); // beside the fields: the working year's slip and legal values, saved with the row
  *k.dataMostrada = Sessao::atual().DataTrabalho;
  w.Codigo()->setMaxLength(4);
  w.Codigo()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), w.Codigo()));
  w.RotuloCodigo()->setText(QStringLiteral("ANO"));
  w.RotuloCodigo()->setToolTip(QStringLiteral("Clique para alterar código"));
}

// "Registar Base Dados": only a saved card registers its database.
void registaBaseDados(RecordWindow &w, const Campos &k) {
  if (w.Botao(0)->isEnabled()) {
    // OK only, no icon, under the application's title.
    CV2004RotinasBase::Mensagem(TextoGravarPrimeiro(), CV2004RotinasBase::TituloMensagem(), 0, 0, &w);
    return;
  }
  QString mensagem;
  const bool ok = RegistoBaseDados::RegistaBaseDados(k.base.em(w)->text().trimmed(), w.Codigo()->text(),
                                                     ClsAppContexto::atual().EmpresaID(), mensagem);
  // The outcome of the write is an information notice under the maker's name; every other failure a plain
  // box, OK only, under the application's title.
  const bool escrita = ok || mensagem == QStringLiteral("Falha ao Registar a Base de Dados");
  CV2004RotinasBase::Mensagem(mensagem,
                              escrita ? QStringLiteral("Corvalume - Zeruvido de Informação Lda")
                                      : CV2004RotinasBase::TituloMensagem(),
                              escrita ? 1 : 0, 0, &w);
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
void aposGravar(RecordWindow &w, const Campos &k, bool novo) {
  if (novo || !anoDeTrabalho(w))
    return;
  Cls2004Ano &ano = Cls2004Ano::atual();
  ano.setBDAnoAnterior(CV2004RotinasBase::TextoGuardado(k.contabilidade.em(w)->text()));
  ano.setDataRegisto(k.controlo.em(w)->date());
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
  // Each item of a value list shows its picture beside its text.
  using Item = std::pair<QString, QStyle::StandardPixmap>;
  const auto lista = [&](const char *chave, const char *legenda, const char *descricao, const QVector<Item> &itens) {
    GridColumn c = col(chave, legenda, descricao, 1200);
    c.noValueText = QStringLiteral("S/Tipo");
    c.valueType = GridValueType::Integer;
    c.editKind = GridEditKind::DropDownList;
    for (int i = 0; i < itens.size(); ++i)
      c.valueList.add(i, itens.at(i).first, qApp ? QApplication::style()->standardIcon(itens.at(i).second) : QIcon());
    return c;
  };
  QVector<GridColumn> r{col("IdAnoCTB", "", "", 0),
                        col("TipoLigCTB", "", "", 0),
                        col("IdEmpCTB", "", "", 0),
                        col("AnoEmpCTB", "ANO", "Ano Contabilístico", 900),
                        lista("MoedaCTB", "Moeda", "",
                              {Item(QStringLiteral("Escudos"), QStyle::SP_ArrowLeft),
                               Item(QStringLiteral("Euros"), QStyle::SP_ArrowRight)}),
                        lista("EstadoCTB", "Estado", "Estado da Contabilidade",
                              {Item(QStringLiteral("Aberta"), QStyle::SP_DialogOpenButton),
                               Item(QStringLiteral("Pendente"), QStyle::SP_MessageBoxWarning),
                               Item(QStringLiteral("Encerrada"), QStyle::SP_DialogCloseButton),
                               Item(QStringLiteral("Bloqueada"), QStyle::SP_MessageBoxCritical)}),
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
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::RegistoComPastas);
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
  // Leaving unsaved changes asks under a stop, OK or Cancel.
  c.comp.perdaOkCancelar = true;
  c.tipoConfirmaEliminar = CV2004RotinasBase::PerguntaOkCancelarAviso; // a delete: OK or Cancel under the exclamation
  c.condicao = QStringLiteral("IdEmpCTB = ?");
  c.valoresCondicao = {ClsAppContexto::atual().EmpresaID()};
  // The companies' years tab shows the same columns.
  c.sqlLista = QStringLiteral("SELECT * FROM AnosInfo");
  const QVector<GridColumn> colunas = ColunasLista();
  c.codigoLista = colunas.at(3);
  c.colunasExtra = colunas.mid(1, 2) + colunas.mid(4);
  c.cabecalho1Lista = QStringLiteral("Configuração");
  c.cabecalho3Lista = QStringLiteral("\nLISTA DE ANOS CONTABILISTICOS");
  c.comp.letraProcuraCodigo = false;
  c.comp.novoAposEliminar = true;
  // The move keys and the search box show another year at once: edits on the card go without a word.
  c.comp.movePerguntaPerda = false;
  c.comp.pesquisaPerguntaPerda = false;
  c.comp.moveSemCodigoFica = true; // a list row without a year leaves the card as it was
  // The list face's tools, printing and views box are on with no year too; Eliminar follows the current row's year,
  // kept as it was on a row without one or an empty list.
  c.comp.teclasListaVazia = true;
  c.comp.vistasListaActivas = true;
  c.comp.eliminarPelaColuna = QStringLiteral("AnoEmpCTB");
  // The side bar's "Lista" chosen on the list leaves "Ficha" current.
  c.comp.grupoListaVoltaNaLista = true;
  // Coming back to the window on its list puts the focus in the list.
  c.comp.activacaoFocaGrelha = true;
  // A blank card waiting for its year and a year being changed close the tab strip on its first tab; the
  // page itself stays as its fields make it.
  c.comp.separadoresPorModo = true;
  c.comp.separadoresSoBarra = true;
  // "Ajuda", "Pré-Visualizar Impressão" and "Imprimir" do nothing here.
  c.accaoPropria = [](RecordWindow &, const QString &chave) {
    return chave == QLatin1String("HELP") || chave == QLatin1String("PREVIEW") || chave == QLatin1String("IMPRIMIR");
  };
  const Campos k = ficha(c.ficha);
  // Years are written by supervisors and by users who manage processing years.
  c.exigeEscrita.cfgAno = true;

  c.formataCodigo = RegrasAnos::CodigoAno;
  c.codigoEmFalta = [](RecordWindow &, bool apagado) {
    // An emptied code box means this calendar year; a list row without a year, the working date's.
    return QString::number(apagado ? Sessao::atual().relogio->hoje().year() : Sessao::atual().DataTrabalho.year());
  };
  c.preparaJanela = [k](RecordWindow &w) { preparaJanela(w, k); };
  c.modoDefinido = [](RecordWindow &w, EstadoFicha::Modo modo) {
    // While the working year's code is changed its payroll values are closed: the save stores them only
    // for the code of the working year, so what was typed there would be dropped once the code changed.
    PainelValoresAno::De(w)->setEnabled(modo != EstadoFicha::Modo::MudaCodigo);
  };
  c.carregaFicha = [k](RecordWindow &w, const QSqlRecord &linha) {
    mostraCodigo(w, linha.value(QStringLiteral("AnoEmpCTB")).toString());
    // A year without a control date keeps the date the card showed.
    if (linha.value(QStringLiteral("DataRegisto")).toString().trimmed().isEmpty())
      k.controlo.em(w)->setDate(*k.dataMostrada);
    if (anoDeTrabalho(w)) {
      mostraAnoDeTrabalho(w, k);
    } else {
      PainelValoresAno::De(w)->setVisible(false);
      poeCaixaBase(w, k.base, true);
      poeCaixaBase(w, k.contabilidade, false);
    }
    *k.dataMostrada = k.controlo.em(w)->date();
  };
  c.limpaFicha = [k](RecordWindow &w, const QString &codigo) {
    mostraCodigo(w, codigo);
    k.controlo.em(w)->setDate(Sessao::atual().DataTrabalho);
    PainelValoresAno::De(w)->setVisible(false);
    k.base.em(w)->setReadOnly(false);
    k.base.em(w)->setEnabled(true);
    *k.dataMostrada = k.controlo.em(w)->date();
  };
  c.dadosFicha = dadosFicha;
  c.regras = RegrasAnos::Regras;
  c.passosGravacao = {RegrasAnos::GravaControlo, RegrasAnos::GravaValoresRecibo};
  c.textos.falhaGravar = QStringLiteral("FALHA AO REGISTAR A FICHA DE DADOS");
  c.aposGravar = [k](RecordWindow &w, bool novo) { aposGravar(w, k, novo); };
  c.comandosBarra = {{QStringLiteral("FICHA"), QStringLiteral("REGISTAR"), QStringLiteral("Registar Base Dados"),
                      [k](RecordWindow &w) { registaBaseDados(w, k); }}};
  return c;
}

RecordWindow *Cria(QWidget *pai) {
  return RecordWindow::Cria(Configuracao(), pai);
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frm2004GabAnos
