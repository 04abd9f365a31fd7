#include "frmCadastro.h"

#include "CadastroPessoal.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace frmCadastro {

namespace {

const QString Caption = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

QString titulo() {
  return QString::fromUtf8(Titulo);
}

CadastroPessoal::Contexto contexto(const ContextoRegisto &r) {
  CadastroPessoal::Contexto c;
  c.utilizador = r.utilizador;
  c.autorizado = r.factos.Autoriza(CadastroPessoal::DireitoManutencao);
  return c;
}

// The user may write the register; else the stop notice with the window's caption.
bool autorizado(RecordWindow &w) {
  if (contexto(ContextoSessao::Registo()).autorizado)
    return true;
  CV2004RotinasBase::Mensagem(CadastroPessoal::TextoSemDireito(), titulo(), 4, 0, &w);
  return false;
}

// A salary column: the amount for a positive one; no salary (an entry of
// another kind, or none typed) reads "N/A".
QString formatoVencimento(const QString &positivo) {
  const QString p = positivo.section(QLatin1Char(';'), 0, 0).trimmed().isEmpty()
                        ? QStringLiteral("#,##0.00")
                        : positivo.section(QLatin1Char(';'), 0, 0);
  return p + QStringLiteral(";\"N/A\";\"N/A\"");
}

int idPessoa(DbConnection &cn, const QString &num) {
  return cn.scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"), {num.trimmed()}).toInt();
}

// The card's entry written through the register's own writer.
bool grava(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
  CadastroPessoal::Entrada e;
  e.id = r.novo ? QVariant() : r.id;
  e.idPessoa = idPessoa(cn, r.codigo);
  e.tipo = r.valor(QStringLiteral("TipoCadastro")).isNull() ? -1 : r.valor(QStringLiteral("TipoCadastro")).toInt();
  e.data = r.valor(QStringLiteral("DataCadastro")).toDate();
  if (!e.data.isValid())
    e.data = QDate::fromString(r.texto(QStringLiteral("DataCadastro")).left(10), Qt::ISODate);
  e.descricao = r.texto(QStringLiteral("DescCadastro"));
  e.valor = Money::fromVariant(r.valor(QStringLiteral("ValorCadastro")));
  if (CadastroPessoal::Grava(cn, contexto(ctx), e, erro) != CadastroPessoal::Resultado::Feito)
    return false;
  r.id = e.id;
  return true;
}

} // namespace

void MostraPainelVencimentos(RecordWindow &w) {
  if (!autorizado(w) || !w.Ligacao())
    return;
  QDialog d(&w);
  d.setObjectName(QStringLiteral("frActSal"));
  d.setWindowTitle(titulo());
  auto *l = new QVBoxLayout(&d);
  l->addWidget(new QLabel(QStringLiteral("ACTUALIZAÇÃO DE SALÁRIOS"), &d));
  auto *linha = new QHBoxLayout;
  auto *tpOper = new QComboBox(&d);
  tpOper->setObjectName(QStringLiteral("tpOper"));
  tpOper->addItems({QStringLiteral("="), QStringLiteral("<=")});
  const auto numero = [&d](const char *nome) {
    auto *n = new QDoubleSpinBox(&d);
    n->setObjectName(QString::fromLatin1(nome));
    n->setDecimals(2);
    n->setRange(-999999999, 999999999);
    n->setValue(0);
    return n;
  };
  QDoubleSpinBox *antigo = numero("EcrOldSal");
  QDoubleSpinBox *novo = numero("EcrNewSal");
  linha->addWidget(new QLabel(QStringLiteral(" Actualizar o Salário"), &d));
  linha->addWidget(tpOper);
  linha->addWidget(antigo);
  linha->addWidget(new QLabel(QStringLiteral(" para"), &d));
  linha->addWidget(novo);
  l->addLayout(linha);
  auto *linhaData = new QHBoxLayout;
  auto *data = new QDateEdit(Sessao::atual().DataTrabalho, &d);
  data->setObjectName(QStringLiteral("EcrDtOper"));
  data->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
  linhaData->addWidget(new QLabel(QStringLiteral(" Data :"), &d));
  linhaData->addWidget(data);
  l->addLayout(linhaData);
  auto *registo = new QCheckBox(QStringLiteral("Efectua o registo no cadastro do funcionário"), &d);
  registo->setObjectName(QStringLiteral("chkFazRegisto"));
  registo->setChecked(true);
  l->addWidget(registo);
  auto *teclas = new QHBoxLayout;
  auto *executar = new QPushButton(QStringLiteral("Executar"), &d);
  executar->setObjectName(QStringLiteral("btDoAct"));
  auto *fechar = new QPushButton(QStringLiteral("Fechar"), &d);
  fechar->setObjectName(QStringLiteral("btExit"));
  teclas->addStretch();
  teclas->addWidget(executar);
  teclas->addWidget(fechar);
  l->addLayout(teclas);
  QObject::connect(fechar, &QPushButton::clicked, &d, &QDialog::reject);
  QObject::connect(executar, &QPushButton::clicked, &d, [&] {
    CadastroPessoal::ActualizacaoSalarios a;
    a.menorOuIgual = tpOper->currentIndex() == 1;
    a.antigo = Money::fromDouble(antigo->value()).rounded(2);
    a.novo = Money::fromDouble(novo->value()).rounded(2);
    a.data = data->date();
    a.fazRegisto = registo->isChecked();
    if (a.antigo <= Money() || a.novo <= Money()) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Verifique o valores indicados... "), Caption, 1, 0, &d);
      antigo->setFocus();
      return;
    }
    executar->setEnabled(false);
    fechar->setEnabled(false);
    QString msg;
    const auto r =
        CadastroPessoal::ActualizaVencimentos(*w.Ligacao(), contexto(ContextoSessao::Registo()), a, nullptr, msg);
    if (r == CadastroPessoal::Resultado::Falhou)
      CV2004RotinasBase::MostraErro(msg);
    else
      CV2004RotinasBase::Mensagem(msg, r == CadastroPessoal::Resultado::Recusado ? titulo() : Caption,
                                  r == CadastroPessoal::Resultado::Recusado ? 4 : 1, 0, &d);
    d.accept();
  });
  tpOper->setFocus();
  d.exec();
  w.CarregaLista(false);
}

void MostraImportacao(RecordWindow &w) {
  if (!autorizado(w) || !w.Ligacao())
    return;
  const QString legenda = QStringLiteral("Importação de Cadastro");
  QDialog d(&w);
  d.setObjectName(QStringLiteral("frmImportCadastro"));
  d.setWindowTitle(legenda);
  auto *f = new QFormLayout(&d);
  auto *ano = new QLineEdit(&d);
  ano->setObjectName(QStringLiteral("EcrAno"));
  ano->setText(QStringLiteral("%1").arg(Cls2004Ano::atual().Ano().toInt() - 1, 4, 10, QLatin1Char('0')));
  f->addRow(QStringLiteral(" ANO A IMPORTAR"), ano);
  QRadioButton *opcoes[3];
  const char *textos[3] = {"Vencimentos", "Férias Pagas", "Cadastro Completo"};
  for (int i = 0; i < 3; ++i) {
    opcoes[i] = new QRadioButton(QString::fromUtf8(textos[i]), &d);
    opcoes[i]->setObjectName(QStringLiteral("optTipo_%1").arg(i));
    f->addRow(opcoes[i]);
  }
  opcoes[0]->setChecked(true);
  auto *ok = new QPushButton(QStringLiteral("OK"), &d);
  ok->setObjectName(QStringLiteral("OKButton"));
  auto *cancela = new QPushButton(QStringLiteral("Cancel"), &d);
  cancela->setObjectName(QStringLiteral("CancelButton"));
  auto *teclas = new QHBoxLayout;
  teclas->addStretch();
  teclas->addWidget(ok);
  teclas->addWidget(cancela);
  f->addRow(teclas);
  QObject::connect(cancela, &QPushButton::clicked, &d, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, &d, [&] {
    const auto tipo = opcoes[0]->isChecked()   ? CadastroPessoal::TipoImportacao::Vencimentos
                      : opcoes[1]->isChecked() ? CadastroPessoal::TipoImportacao::FeriasPagas
                                               : CadastroPessoal::TipoImportacao::CadastroCompleto;
    bool numero = false;
    const int a = ano->text().trimmed().toInt(&numero);
    CadastroPessoal::AnoLido lido;
    std::unique_ptr<DbConnection> principal = DbConnection::open(Sessao::atual().LigacaoPrincipal);
    std::unique_ptr<DbConnection> cnLido;
    if (numero && principal &&
        CadastroPessoal::ProcuraAno(*principal, ClsAppContexto::atual().EmpresaID(), a, Sessao::atual().LigacaoAno,
                                    lido))
      cnLido = DbConnection::open(lido.ligacao);
    if (!cnLido) {
      CV2004RotinasBase::Mensagem(CadastroPessoal::TextoAnoNaoEncontrado(), legenda, 1, 0, &d);
      d.reject();
      return;
    }
    QString msg;
    if (CadastroPessoal::Importa(*w.Ligacao(), *cnLido, contexto(ContextoSessao::Registo()), tipo, a, lido.escudos,
                                 nullptr, msg) == CadastroPessoal::Resultado::Falhou)
      CV2004RotinasBase::MostraErro(msg);
    d.accept();
  });
  d.exec();
  w.CarregaLista(false);
}

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("Cadastro");
  c.colunaId = QStringLiteral("IdCadastro");
  c.colunaCodigo = QStringLiteral("NumPessoa");
  c.expressaoCodigo = QStringLiteral("(SELECT F.NumPessoa FROM Funcionario AS F WHERE F.IdPessoa = Cadastro.IdPessoa)");
  c.exigeEscrita.direito = CadastroPessoal::DireitoManutencao;
  c.titulo = c.legenda = titulo();
  c.tituloLista = c.tituloFicha = titulo();
  c.larguraMinima = 11600;
  c.alturaMinima = 6800;
  c.formVistas = 10;
  c.comp.abreSempreNaLista = true;
  // An employee holds many entries: the card shows the list row's own.
  c.comp.codigoPartilhado = true;
  c.cabecalho1Lista = QStringLiteral("LISTAGEM DE CADASTRO");
  c.cabecalho3Lista = QStringLiteral("CADASTRO");
  c.sqlLista =
      QStringLiteral("SELECT * FROM (SELECT C.*, (C.ValorCadastro * 200.482) AS ValorEsc, F.NumPessoa, F.NomePessoa "
                     "FROM Cadastro AS C LEFT JOIN Funcionario AS F ON C.IdPessoa = F.IdPessoa) AS LISTA");
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("Numero"), 600, QStringLiteral("Código do Funcionário"),
                               QStringLiteral("Numero: "), QStringLiteral("(#Inválidos#)"));

  FichaDeclarada &f = c.ficha;
  QStringList tipos;
  for (int i = 0; i <= CadastroPessoal::FeriasRemuneradas; ++i)
    tipos << CadastroPessoal::LegendaTipo(i);
  f.lista(QStringLiteral("TipoCadastro"), QStringLiteral("Tipo"), tipos, acima(0, 0))
      .nome(QStringLiteral("EcrTipo"))
      .valorNovo(0)
      .naLista(QStringLiteral("Tipo"), 2200, QStringLiteral("Tipo de Cadastro"), QStringLiteral("Tipo: "),
               QStringLiteral("S/Tipo"));
  f.data(QStringLiteral("DataCadastro"), QStringLiteral("Data"), acima(0, 1))
      .nome(QStringLiteral("EcrData"))
      .naLista(QStringLiteral("Data"), 900, QStringLiteral("Data de Registo"), QStringLiteral("Data: "),
               QStringLiteral("(s/ Data)"));
  f.texto(QStringLiteral("DescCadastro"), QStringLiteral("Designação"), acima(1, 0, 2))
      .nome(QStringLiteral("EcrDesc"))
      .naLista(QStringLiteral("Designação"), 3000, QStringLiteral("Designação no Cadastro"),
               QStringLiteral("Designação: "), QStringLiteral("(s/ D)"));
  f.valor(QStringLiteral("ValorCadastro"), QStringLiteral("Vencimento"), 2, acima(2, 0))
      .nome(QStringLiteral("EcrValor"))
      .limites(0, 999999999)
      .naLista(QStringLiteral("Vencimento"), 1200, QStringLiteral("Vencimento Base"), QStringLiteral("Vencimento: "),
               QStringLiteral("(N/A)"))
      .colunaLista()
      .format = formatoVencimento(Cls2004Ano::atual().FormatoMoeda());
  GridColumn &escudos = c.colunaCalculada(QStringLiteral("ValorEsc"), QStringLiteral("Vencimento"), 1200,
                                          QStringLiteral("(ValorCadastro * 200.482)"));
  escudos.valueType = GridValueType::Number;
  escudos.format = formatoVencimento(QStringLiteral("#,##0"));
  c.colunaLista(QStringLiteral("NomePessoa"), QStringLiteral("Nome da Funcionário"), 3000,
                QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome: "), QStringLiteral("(s/ Nome)"));

  // The stored entry names its employee by id: the code box shows his number.
  c.carregaFicha += [](RecordWindow &w, const QSqlRecord &r) {
    if (w.Ligacao())
      w.Codigo()->setText(w.Ligacao()
                              ->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"),
                                       {r.value(QStringLiteral("IdPessoa"))})
                              .toString()
                              .trimmed());
  };
  c.gravaRegisto = grava;
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("ACTUALIZAR"),
                                                      QStringLiteral("Actualizar Salário"), MostraPainelVencimentos}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"),
                                                      QStringLiteral("Importar Cadastro"), MostraImportacao};
  return c;
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(), pai); });
}

} // namespace frmCadastro
