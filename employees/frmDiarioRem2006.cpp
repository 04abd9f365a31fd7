#include "frmDiarioRem2006.h"

#include "MovimentosDiario.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "frmRegistoPeriodo.h"
#include "payroll/clsFalta.h"
#include "payroll/clsPeriodo.h"
#include "payroll/frmSelPeriodo.h"
#include "platform/db/DbConnection.h"
#include "shell/ConstrutorFicha.h"
#include "shell/ContextoSessao.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QShortcut>
#include <QSqlRecord>
#include <QTimer>

namespace frmDiarioRem2006 {

namespace {

const QString PastaMovimento = QStringLiteral("Dados do Movimento");
const QString PastaOutros = QStringLiteral("Outros Dados");

QString titulo() {
  return QString::fromUtf8(Titulo);
}

// What the window and its store's hooks share: the period on show.
struct Estado {
  bool antigo = false; // the older screen
  clsPeriodo periodo;
  Controlo<QComboBox> codigo;
  Controlo<QCheckBox> envia;
  Controlo<QComboBox> ccusto, analitico;
  int avisado = 0; // the employee last told his movements are locked
};

std::shared_ptr<Estado> estadoDe(RecordWindow &w) {
  return frmRegistoPeriodo::EstadoDe<Estado>(w);
}

MovimentosDiario::Contexto contexto(const ContextoRegisto &r, const Estado &e) {
  const clsPeriodo &p = e.periodo;
  MovimentosDiario::Contexto c;
  c.ecraAntigo = e.antigo;
  c.utilizador = r.utilizador;
  c.autorizado = r.factos.Autoriza(MovimentosDiario::Direito);
  c.dataTrabalho = r.dataTrabalho;
  c.relogio = r.relogio;
  c.numPeriodo = p.Numero();
  return c;
}

QDate dataDe(const QVariant &v) {
  return v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The card's record as a movement: the employee by the number in the code
// box, and for a day the employee's hours on that weekday (the older screen
// writes 0: a day counts as one unit whatever its quantity). The older
// screen's date is typed as "dd-MM-yyyy".
MovimentosDiario::Movimento movimentoDe(DbConnection &cn, const Estado &e, const RegistoDados &r) {
  const clsPeriodo &periodo = e.periodo;
  MovimentosDiario::Movimento m;
  m.id = r.novo ? QVariant() : r.id;
  m.idPessoa =
      cn.scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"), {r.codigo.trimmed()}).toInt();
  m.idCodRem = r.valor(QStringLiteral("IdCodRem")).toInt();
  m.data = e.antigo ? MovimentosDiario::DataDoTexto(r.texto(QStringLiteral("DataMov")))
                    : dataDe(r.valor(QStringLiteral("DataMov")));
  m.obs = r.texto(QStringLiteral("ObsMov"));
  m.idCCusto = r.valor(QStringLiteral("IdCCusto")).toInt();
  m.idCAnalitico = r.valor(QStringLiteral("IdCAnalitico")).toInt();
  m.adicionaRefeicao = r.valor(QStringLiteral("SRAddMov")).toInt() != 0;
  m.retiraRefeicao = r.valor(QStringLiteral("SRDelMov")).toInt() != 0;
  m.enviaRecibo = r.valor(QStringLiteral("ProcMov")).toInt() != 0;
  m.unidade = r.valor(QStringLiteral("TpUniMov")).toInt();
  m.quantidade = Money::fromVariant(r.valor(QStringLiteral("QtUniMov")));
  m.valorUnitario = Money::fromVariant(r.valor(QStringLiteral("ValUniMov")));
  m.hora = r.texto(QStringLiteral("HoraMov")).trimmed();
  if (m.unidade == MovimentosDiario::Dia && e.antigo) {
    m.quantidade = Money();
  } else if (m.unidade == MovimentosDiario::Dia && m.idPessoa > 0 && m.data.isValid()) {
    clsPeriodo p = periodo;
    p.setAdoCn(&cn);
    clsFalta f;
    f.setPeriodo(&p);
    m.quantidade = f.LoadDados(m.idPessoa) ? f.HorasNaData(m.data) : Money();
  }
  return m;
}

void poeTitulos(RecordWindow &w, const clsPeriodo &p) {
  const QString periodo =
      QStringLiteral(" Período: %1 - %2").arg(p.Numero()).arg(p.DESCRICAO().isEmpty() ? QString() : p.DESCRICAO());
  w.DefineTitulos(QStringLiteral("Movimentos de %1 a %2")
                      .arg(p.DataInicial().toString(QStringLiteral("dd-MM-yyyy")),
                           p.DataFinal().toString(QStringLiteral("dd-MM-yyyy"))),
                  periodo);
}

// Only pay codes marked for movements, earnings whose quantity the line brings.
void carregaCodigos(RecordWindow &w, const Estado &e) {
  if (!w.Ligacao())
    return;
  ConstrutorFicha::CarregaPesquisa(e.codigo.em(w), w.Declaracao(e.codigo.indice).pesquisa, w.Ligacao(),
                                   QStringLiteral("( MovCodRem = 1 ) AND TipoCodRem = 0 AND ValRef IN ( 0,1,2 )"));
}

// The card needs a real period: from a free range (or none) an active one is asked for first.
bool periodoParaFicha(RecordWindow &w, Estado &e) {
  if (e.periodo.Numero() > 0)
    return true;
  frmSelPeriodo d(&w);
  d.AdoCn = w.Ligacao();
  d.Periodo = &e.periodo;
  d.DatasOFF = true;
  d.Titulo = QStringLiteral("Seleccionar Período para Movimentos ");
  d.exec();
  if (!d.OkResult)
    return false;
  w.MudaCondicao({e.periodo.DataInicial().toString(Qt::ISODate), e.periodo.DataFinal().toString(Qt::ISODate)});
  poeTitulos(w, e.periodo);
  return e.periodo.Activo();
}

void elimina(RecordWindow &w, Estado &e) {
  QVariant id = w.FichaVisivel() ? w.IdRegisto() : QVariant(w.ValorColunaLista(QStringLiteral("IdMov")));
  if (!w.Ligacao() || id.toInt() <= 0)
    return;
  const QString legenda = QStringLiteral("Eliminar Movimento");
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação deste registo?"), legenda, 5, 0, &w))
    return;
  QString erro;
  const auto r = MovimentosDiario::Elimina(*w.Ligacao(), contexto(ContextoSessao::Registo(), e), id.toInt(), erro);
  if (r == MovimentosDiario::Resultado::Falhou) {
    QString texto = QStringLiteral("FALHA AO ELIMINAR MOVIMENTO") + QLatin1Char('\n') + erro;
    CV2004RotinasBase::MostraErro(texto);
    return;
  }
  if (r == MovimentosDiario::Resultado::Recusado) {
    const bool recibo = erro == MovimentosDiario::TextoReciboProcessadoApagar();
    CV2004RotinasBase::Mensagem(erro, recibo ? titulo() : legenda, recibo ? 4 : 1, 0, &w);
    return;
  }
  if (w.FichaVisivel())
    w.MostraLista();
  w.CarregaLista(false);
}

// The card's movements may change: the period active and open, and the
// employee's normal slip of it not processed or closed.
bool editavel(RecordWindow &w, const Estado &e, int &idPessoa) {
  idPessoa = 0;
  if (!w.Ligacao())
    return false;
  idPessoa = w.Ligacao()
                 ->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"),
                          {w.Codigo()->text().trimmed()})
                 .toInt();
  bool processado = false;
  QString erro;
  if (idPessoa > 0 &&
      !MovimentosDiario::ReciboProcessado(*w.Ligacao(), idPessoa, e.periodo.Numero(), processado, erro, e.antigo))
    return false;
  return e.periodo.Activo() && !e.periodo.Encerrado() && !processado;
}

// A new movement of the employee on the card, on the date given (or none).
void novoDoFuncionario(RecordWindow &w, const QDate &data) {
  const QString numero = w.Codigo()->text().trimmed();
  w.PrepararNovoRegisto(numero);
  w.DefineModo(EstadoFicha::Modo::NovoComCodigo);
  if (data.isValid())
    if (auto *d = w.findChild<QDateEdit *>(QStringLiteral("EcrData_0")))
      d->setDate(data);
}

} // namespace

clsPeriodo *Periodo(RecordWindow &w) {
  auto e = estadoDe(w);
  return e ? &e->periodo : nullptr;
}

void MudaPeriodo(RecordWindow &w) {
  auto e = estadoDe(w);
  if (!e)
    return;
  w.MudaCondicao({e->periodo.DataInicial().toString(Qt::ISODate), e->periodo.DataFinal().toString(Qt::ISODate)});
  poeTitulos(w, e->periodo);
  w.CarregaLista(true);
}

bool EscolhePeriodo(RecordWindow &w, bool datas) {
  auto e = estadoDe(w);
  if (!e || !w.Ligacao())
    return false;
  frmSelPeriodo d(&w);
  d.AdoCn = w.Ligacao();
  d.Periodo = &e->periodo;
  d.DatasOFF = !datas;
  d.Titulo = QStringLiteral("Seleccionar Período ou Datas");
  d.exec();
  if (!d.OkResult)
    return false;
  MudaPeriodo(w);
  return true;
}

namespace {

RecordWindowConfig configura(bool antigo) {
  auto e = std::make_shared<Estado>();
  e->antigo = antigo;
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("Movimento");
  c.colunaId = QStringLiteral("IdMov");
  c.colunaCodigo = QStringLiteral("NumPessoa");
  c.expressaoCodigo =
      QStringLiteral("(SELECT F.NumPessoa FROM Funcionario AS F WHERE F.IdPessoa = Movimento.IdPessoa)");
  c.condicao = QStringLiteral("DataMov >= ? AND DataMov <= ?");
  c.valoresCondicao = {QString(), QString()};
  c.exigeEscrita.direito = MovimentosDiario::Direito;
  c.textoSemDireito = MovimentosDiario::TextoSemDireito();
  c.titulo = c.legenda = titulo();
  c.tituloLista = QStringLiteral("Lista de Movimentos");
  c.tituloFicha = QStringLiteral("Movimento");
  c.larguraMinima = 11500;
  c.alturaMinima = 7000;
  c.formVistas = VistaLista;
  c.mudancaCodigo = MudancaCodigo::Ninguem;
  c.comp.abreSempreNaLista = true;
  // An employee holds many movements: the card shows the list row's own.
  c.comp.codigoPartilhado = true;
  c.textos.tituloFalhaGravar = QStringLiteral("Gravar este movimento");
  c.textos.falhaGravar = QStringLiteral("FALHA AO REGISTAR MOVIMENTO");
  c.cabecalho1Lista = QStringLiteral("\nDiário de Remunerações");
  c.cabecalho3Lista = QStringLiteral("MOVIMENTOS");
  c.sqlLista = QStringLiteral(
      "SELECT * FROM (SELECT M.IdMov, M.IdPessoa, M.IdCodRem, M.DataMov, M.TpUniMov, M.QtUniMov, M.ValUniMov, "
      "M.SRAddMov, M.SRDelMov, M.ProcMov, M.ObsMov, M.HoraMov, M.IdCCusto, M.IdCAnalitico, M.Registo, "
      "M.ControloUser, M.ControloData, F.NumPessoa, F.NomePessoa, C.CodRem, C.DescCodRem, CC.CodCCusto "
      "FROM Movimento AS M LEFT JOIN Funcionario AS F ON F.IdPessoa = M.IdPessoa "
      "LEFT JOIN CodRemuneracoes AS C ON C.IdCodRem = M.IdCodRem "
      "LEFT JOIN CCusto AS CC ON CC.IdCCusto = M.IdCCusto) AS LISTA");
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("Número"), 900, QStringLiteral("Número do Funcionário"),
                               QStringLiteral("Funcionário: "));
  c.colunaLista(QStringLiteral("NomePessoa"), QStringLiteral("Nome"), 2600, QStringLiteral("Nome do Funcionário"),
                QStringLiteral("Nome: "));
  c.colunaLista(QStringLiteral("CodRem"), QStringLiteral("Código"), 900, QStringLiteral("Código de Remuneração"),
                QStringLiteral("Código: "));
  c.colunaLista(QStringLiteral("DescCodRem"), QStringLiteral("Remuneração"), 2200,
                QStringLiteral("Designação da Remuneração"), QStringLiteral("Remuneração: "));
  c.colunaLista(QStringLiteral("CodCCusto"), QStringLiteral("C. Custo"), 900, QStringLiteral("Centro de Custo"),
                QStringLiteral("C. Custo: "));

  FichaDeclarada &f = c.ficha;
  f.pastas = {PastaMovimento, PastaOutros};
  f.data(QStringLiteral("DataMov"), QStringLiteral(" Data "), acima(0, 0))
      .nome(QStringLiteral("EcrData_0"))
      .naLista(QStringLiteral("Data"), 1000, QStringLiteral("Data do Movimento"), QStringLiteral("Data: "))
      .colunaLista()
      .format = QStringLiteral("dd-MM-yyyy");
  e->codigo =
      f.pesquisa(QStringLiteral("IdCodRem"), QStringLiteral(" Código"),
                 {QStringLiteral("CodRemuneracoes"), QStringLiteral("IdCodRem"), QStringLiteral("CodRem"),
                  QStringLiteral("DescCodRem")},
                 em(PastaMovimento, 0, 0, 2))
          .nome(QStringLiteral("EcrCombo_0"))
          .semEscolha(0)
          // Choosing a pay code proposes its "Envia p/ Recibo".
          .aoMudar([e](RecordWindow &w) {
            if (!w.Ligacao() || e->codigo.id(w) <= 0)
              return;
            const QVariant v = w.Ligacao()->scalar(
                QStringLiteral("SELECT ProcMovCodRem FROM CodRemuneracoes WHERE IdCodRem = ?"), {e->codigo.id(w)});
            e->envia.poe(w, v.toInt() == 1 ? 1 : 0);
          });
  const Controlo<QComboBox> unidade =
      f.lista(QStringLiteral("TpUniMov"), QStringLiteral(" Unidade"),
              {QStringLiteral("Dia"), QStringLiteral("Nº Horas =")}, em(PastaMovimento, 1, 0))
          .nome(QStringLiteral("EcrOpt"))
          .valorNovo(0)
          .naLista(QStringLiteral("Unidade"), 900, QStringLiteral("Unidade do Movimento"), QStringLiteral("Unidade: "));
  f.valor(QStringLiteral("QtUniMov"), QStringLiteral(" Quantidade"), 3, em(PastaMovimento, 1, 1))
      .nome(QStringLiteral("EcrValor_0"))
      .limites(0, 99999999)
      .activoSe([unidade](const RecordWindow &w) { return unidade.valor(w).toInt() == MovimentosDiario::Horas; }, true)
      .naLista(QStringLiteral("Quantidade"), 900, QStringLiteral("Quantidade"), QStringLiteral("Quantidade: "));
  f.valor(QStringLiteral("ValUniMov"), QStringLiteral(" V.Unitário"), 2, em(PastaMovimento, 1, 2))
      .nome(QStringLiteral("EcrValor_1"))
      .limites(0, 99999999)
      .naLista(QStringLiteral("V.Unitário"), 1000, QStringLiteral("Valor Unitário"), QStringLiteral("V.Unitário: "));
  f.texto(QStringLiteral("HoraMov"), QStringLiteral(" Hora Início"), em(PastaMovimento, 2, 0))
      .nome(QStringLiteral("EcrHora_0"));
  f.caixa(QStringLiteral("SRAddMov"), QStringLiteral("Adiciona"), em(PastaMovimento, 3, 0))
      .nome(QStringLiteral("EcrFlag_0"));
  f.caixa(QStringLiteral("SRDelMov"), QStringLiteral("Retira"), em(PastaMovimento, 3, 1))
      .nome(QStringLiteral("EcrFlag_1"));
  e->envia = f.caixa(QStringLiteral("ProcMov"), QStringLiteral("Envia p/ Recibo"), em(PastaMovimento, 3, 2))
                 .nome(QStringLiteral("EcrFlag_2"));
  f.texto(QStringLiteral("ObsMov"), QStringLiteral(" Notas"), em(PastaMovimento, 4, 0, 3))
      .nome(QStringLiteral("EcrTxt_0"));
  e->ccusto = f.pesquisa(QStringLiteral("IdCCusto"), QStringLiteral(" C. Custo"),
                         {QStringLiteral("CCusto"), QStringLiteral("IdCCusto"), QStringLiteral("CodCCusto"),
                          QStringLiteral("DescCCusto")},
                         em(PastaOutros, 0, 0, 2))
                  .nome(QStringLiteral("EcrCombo_1"))
                  .semEscolha(0);
  e->analitico = f.pesquisa(QStringLiteral("IdCAnalitico"), QStringLiteral(" C. Analítico "),
                            {QStringLiteral("CentroAnalitico"), QStringLiteral("IdCentroAnalitico"),
                             QStringLiteral("CodCentroAnalitico"), QStringLiteral("DescCentroAnalitico")},
                            em(PastaOutros, 1, 0, 2))
                     .nome(QStringLiteral("EcrCombo_2"))
                     .semEscolha(0);
  f.data(QStringLiteral("Registo"), QStringLiteral(" Registo "), em(PastaOutros, 2, 0))
      .nome(QStringLiteral("EcrData_1"))
      .soLeitura();

  // The stored movement names its employee by id: the code box shows his number.
  c.carregaFicha += frmRegistoPeriodo::NumeroDoFuncionario;
  // A new movement charges no centre and takes no code until the clerk chooses them.
  c.limpaFicha += [e](RecordWindow &w, const QString &) {
    for (const Controlo<QComboBox> &l : {e->codigo, e->ccusto, e->analitico})
      if (QComboBox *b = l.em(w))
        b->setCurrentIndex(-1);
  };
  c.preparaJanela += [e](RecordWindow &w) {
    new frmRegistoPeriodo::Estado<Estado>(&w, e);
    frmRegistoPeriodo::PeriodoDoDia(e->periodo, w.Ligacao());
    w.MudaCondicao({e->periodo.DataInicial().toString(Qt::ISODate), e->periodo.DataFinal().toString(Qt::ISODate)});
    poeTitulos(w, e->periodo);
    carregaCodigos(w, *e);
  };
  // A movement that cannot change is shown, never opened for change; the
  // clerk is told once per employee why.
  c.modoDefinido += [e](RecordWindow &w, EstadoFicha::Modo m) {
    if (m != EstadoFicha::Modo::Consulta && m != EstadoFicha::Modo::NovoComCodigo)
      return;
    int idPessoa = 0;
    if (editavel(w, *e, idPessoa))
      return;
    w.ActivaCamposFicha(false);
    if (idPessoa > 0 && idPessoa != e->avisado && e->periodo.Activo() && !e->periodo.Encerrado()) {
      e->avisado = idPessoa;
      CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário com recibos processados.\nNão pode alterar movimentos."),
                                  QStringLiteral("Registo Movimentos"), 1, 0, &w);
    }
  };
  // F6: another period (on the list, or free dates), or on the card another period while nothing is pending.
  c.preparaJanela += [](RecordWindow &w) {
    auto *f6 = new QShortcut(QKeySequence(Qt::Key_F6), &w, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(f6, &QShortcut::activated, &w, [&w] {
      if (!w.FichaVisivel())
        EscolhePeriodo(w, true);
      else if (!w.DadosAlterados() && !w.EmInsercao())
        EscolhePeriodo(w, false);
    });
  };
  // As soon as the window is shown, the period or free dates to work on.
  c.primeiraActivacao += [](RecordWindow &w) { QTimer::singleShot(50, &w, [&w] { EscolhePeriodo(w, true); }); };
  c.accaoPropria = [e](RecordWindow &w, const QString &chave) {
    if (chave == QStringLiteral("ELIMINAR")) {
      elimina(w, *e);
      return true;
    }
    if ((chave == QStringLiteral("FICHA") || chave == QStringLiteral("NOVO")) && !w.FichaVisivel())
      return !periodoParaFicha(w, *e);
    // A new movement from a stored one keeps its employee.
    if (chave == QStringLiteral("NOVO") && !w.EmInsercao() && !w.Codigo()->text().trimmed().isEmpty()) {
      novoDoFuncionario(w, QDate());
      return true;
    }
    return false;
  };
  c.regras = [e](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
    const MovimentosDiario::Movimento m = movimentoDe(cn, *e, r);
    if (m.idPessoa <= 0 && !r.codigo.trimmed().isEmpty()) {
      erro = QStringLiteral("Funcionário não foi encontrado (Funcionário %1).").arg(r.codigo.trimmed());
      return false;
    }
    return MovimentosDiario::Verifica(cn, contexto(ctx, *e), m, erro) == MovimentosDiario::Resultado::Feito;
  };
  c.gravaRegisto = [e](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
    MovimentosDiario::Movimento m = movimentoDe(cn, *e, r);
    if (MovimentosDiario::Escreve(cn, contexto(ctx, *e), m, erro) != MovimentosDiario::Resultado::Feito)
      return false;
    r.id = m.id;
    return true;
  };
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("PERIODO"),
                                                      QStringLiteral("Mudar o Período"),
                                                      [](RecordWindow &w) { EscolhePeriodo(w, true); }}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("NOVAMESMA"),
                                                      QStringLiteral("Movimento na Mesma data"),
                                                      [](RecordWindow &w) {
                                                        if (w.EmInsercao() || w.Codigo()->text().trimmed().isEmpty())
                                                          return;
                                                        const QDate d = dataDe(w.ValorCampo(0));
                                                        novoDoFuncionario(w, d);
                                                      }}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("PERIODO"),
                                                      QStringLiteral("Mudar o Período"),
                                                      [](RecordWindow &w) { EscolhePeriodo(w, false); }};
  if (antigo) {
    // The older screen: the day typed as "dd-MM-yyyy", a whole day's unit "Todo Dia".
    for (CampoFicha &k : c.ficha.campos) {
      if (k.coluna == QLatin1String("DataMov")) {
        k.tipo = CampoFicha::Tipo::Texto;
        k.nome = QStringLiteral("EcrMaskData_0");
        k.largura = 10;
      } else if (k.coluna == QLatin1String("TpUniMov")) {
        k.itens = QStringList{QStringLiteral("Todo Dia"), QStringLiteral("Nº Horas =")};
      }
    }
    c.carregaFicha += [](RecordWindow &w, const QSqlRecord &r) {
      if (auto *d = w.findChild<QLineEdit *>(QStringLiteral("EcrMaskData_0")))
        d->setText(dataDe(r.value(QStringLiteral("DataMov"))).toString(QStringLiteral("dd-MM-yyyy")));
    };
  }
  return c;
}

} // namespace

RecordWindowConfig Configuracao() {
  return configura(false);
}

RecordWindowConfig ConfiguracaoAntiga() {
  return configura(true);
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(), pai); });
  RegistoJanelas::regista(QString::fromLatin1(ClasseAntiga),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(ConfiguracaoAntiga(), pai); });
}

} // namespace frmDiarioRem2006
