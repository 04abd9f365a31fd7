#include "frm2004EditCmd.h"

#include "frm2004ListaPreview.h"

#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/sys/DialogService.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

// A page of help lines under its title.
QWidget *pagina(const QString &titulo, const QStringList &linhas) {
  auto *w = new QWidget;
  auto *l = new QVBoxLayout(w);
  if (!titulo.isEmpty()) {
    auto *t = new QLabel(titulo, w);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    l->addWidget(t);
  }
  auto *texto = new QLabel(linhas.join(QLatin1Char('\n')), w);
  texto->setTextInteractionFlags(Qt::TextSelectableByMouse);
  l->addWidget(texto);
  l->addStretch();
  return w;
}

QTabWidget *separadores(const QString &nome, const QList<std::pair<QString, QWidget *>> &paginas) {
  auto *t = new QTabWidget;
  t->setObjectName(nome);
  t->setUsesScrollButtons(false); // every page in view
  for (const auto &[legenda, p] : paginas)
    t->addTab(p, legenda);
  return t;
}

// 1: the label constants and the field operators.
void juntaPaginaOperadores(QTabWidget *t) {
  auto *ops = new QWidget;
  auto *lo = new QVBoxLayout(ops);
  auto *constantes = new QVBoxLayout;
  constantes->addWidget(new QLabel(QStringLiteral("Constantes para Etiquetas"), ops));
  constantes->addWidget(separadores(
      QStringLiteral("TabConstantes"),
      {{s("Página 1"),
        pagina({}, {s("$E - Nome da Empresa"), s("$M - Morada da Empresa"), s("$L - Localidade da Empresa"),
                    s("$C - Codigo Postal"), s("$NC - Número de Contribuinte"), s("$LC - Titulo da Aplicação"),
                    s("$ES - sub Nome da Empresa"), s("$CS - Capital Social"), s("$D - Data do Sistema"),
                    s("$DE - Data de Emissão"), s("$NS - Nº Seg. Social"), s("$CO - Conservatória")})},
       {s("Pagina 2"), pagina({}, {s("$NL - Nome da listagem"), s("$DL - Data da Listagem"),
                                   s("$VL - Versão da Listagem"), s("$OL - Descrição da Listagem"),
                                   s("$PL - Autor de Listagem"), s("$AL - Direitos de Autor da Listagem"),
                                   s("$XL - Nº de Listagem"), s("$RL -Nº, VERSÃO E DATA")})}}));
  lo->addLayout(constantes);
  auto *operadores = new QVBoxLayout;
  operadores->addWidget(new QLabel(s("Operadores em Campos"), ops));
  operadores->addWidget(separadores(
      QStringLiteral("TabOperadores"),
      {{s("Op. Cadeia Caracteres"), pagina({}, {s("<   Passa campo a mínusculas"), s(">   Passa campo a maíusculas"),
                                                s("C{<valornegativo>, Valor0, valor1, valor2, ..., valorN}"),
                                                s("I <texto>{ }<texto> = Inserir o campo no local de {}"),
                                                s("D n - Copia do campo  n caracteres mais à direita"),
                                                s("E n - Copia do campo  y caracteres mais à esquerda"),
                                                s("S n,m - Copia do campo desde a posição n  m caracteres")})},
       {s("Operadores Numéricos"),
        pagina({}, {s("* <Valor> = Multiplica campo pelo valor"), s("+ <Valor> = Soma ao campo o valor"),
                    s("- <Valor> = subtrai ao  campo o valor"), s("/ <Valor> = Divide o campo pelo valor")})},
       {s("Formatos"), pagina({}, {s("Q - Gerar QR CODE ( Campo = Id do documento) "),
                                   s("B - Acrescentar check-digit para gerar código de barras"),
                                   s("V ##0.00 - Coloca espaços entre os dígitos e apaga ."),
                                   s("X - Insere um espaço entre cada caracter"),
                                   s("F yyyy-MM-dd - Coloca espaços entre digitos e apaga -")})}}));
  lo->addLayout(operadores);
  t->addTab(ops, s("Constantes/Operadores"));
}

// 2 to 5: the SQL variables of each kind of document.
void juntaPaginasVariaveis(QTabWidget *t) {
  t->addTab(pagina(s("Variáveis em comandos SQL"), {s("COMANDOS SQL:")}), s("Variáveis para SQL"));
  t->addTab(pagina(s("Variáveis em comandos SQL em RECIBOS"),
                   {s("COMANDOS SQL: ![F] - Funcionário, ![R] Nº Recibo, ![P] Nº Período, ![L] -ID da Linha "
                      "Recibo,"),
                    s("![I] Id do Recibo")}),
            s("Variáveis para SQL"));
  t->addTab(pagina(s("Variáveis em comandos SQL"),
                   {s("COMANDOS SQL:"), s("![A] - Coluna de Nome : IdCtr1 (Numérica)"),
                    s("![B] - Coluna de Nome : IdCtr2 (Numérica)"), s("![C] - Coluna de Nome : IdCtr3 (Numérica)"),
                    s("![D] - Coluna de Nome : TxtCtr1 (Texto)"), s("![E] - Coluna de Nome : TxtCtr2 (Texto)")}),
            s("Variáveis SQL"));
  t->addTab(pagina(s("Variáveis em comandos SQL em Documentos de Tesouraria"),
                   {s("COMANDOS SQL: ![D] - ID Documento, ![E] - Id Entidade, ![A] - Id do Mov. depositado,"),
                    s("![B] - Id do Banco, ![L] - Id da Linha do documento, ![O] - Id do Banco de Origem do "
                      "Movimento,"),
                    s("![T] - Id do tipo de movimento na linha, ![V] - Nº da Via, ![X] - Nº da Oágina")}),
            QStringLiteral("SQL - Tes"));
}

} // namespace

frm2004EditCmd::frm2004EditCmd(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004EditCmd"));
  setWindowTitle(s("Verificação  de Comandos SQl e campos Especiais"));
  auto *caixa = new QVBoxLayout(this);
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));

  constroiPaginaComando();
  juntaPaginaOperadores(SSTab1);
  juntaPaginasVariaveis(SSTab1);
  caixa->addWidget(SSTab1, 1);

  auto *botoes = new QHBoxLayout;
  botoes->addStretch();
  auto *okBotao = new QPushButton(QStringLiteral("OK"), this);
  okBotao->setObjectName(QStringLiteral("OKButton"));
  okBotao->setAutoDefault(false);
  auto *cancelar = new QPushButton(QStringLiteral("Cancel"), this);
  cancelar->setObjectName(QStringLiteral("CancelButton"));
  cancelar->setAutoDefault(false);
  botoes->addWidget(okBotao);
  botoes->addWidget(cancelar);
  caixa->addLayout(botoes);
  connect(okBotao, &QPushButton::clicked, this, [this] {
    mySQL = txtCmd->toPlainText();
    ok = true;
    accept();
  });
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  resize(700, 560);
}

// 0: the command and its test.
void frm2004EditCmd::constroiPaginaComando() {
  auto *cmd = new QWidget;
  auto *lc = new QVBoxLayout(cmd);
  txtCmd = new QPlainTextEdit(cmd);
  txtCmd->setObjectName(QStringLiteral("txtCmd"));
  lc->addWidget(txtCmd, 1);
  auto *teste = new QFormLayout;
  txtValor = new QLineEdit(cmd);
  txtValor->setObjectName(QStringLiteral("txtValor"));
  txtResultado = new QLineEdit(cmd);
  txtResultado->setObjectName(QStringLiteral("txtResultado"));
  txtResultado->setReadOnly(true);
  teste->addRow(QStringLiteral(" Valor"), txtValor);
  teste->addRow(QStringLiteral(" Resultado "), txtResultado);
  lc->addLayout(teste);
  auto *bl = new QHBoxLayout;
  const char *letras[3] = {"A+", "A-", "Testar Operador/SQL"};
  for (int i : {0, 1, 2}) {
    brLetra[i] = new QPushButton(s(letras[i]), cmd);
    brLetra[i]->setObjectName(QStringLiteral("brLetra_%1").arg(i));
    brLetra[i]->setAutoDefault(false);
    bl->addWidget(brLetra[i], i == 2 ? 1 : 0);
  }
  lc->addLayout(bl);
  connect(brLetra[0], &QPushButton::clicked, this, [this] {
    QFont f = txtCmd->font();
    if (f.pointSize() <= 14) {
      f.setPointSize(f.pointSize() + 2);
      txtCmd->setFont(f);
    }
  });
  connect(brLetra[1], &QPushButton::clicked, this, [this] {
    QFont f = txtCmd->font();
    if (f.pointSize() >= 10) {
      f.setPointSize(f.pointSize() - 2);
      txtCmd->setFont(f);
    }
  });
  connect(brLetra[2], &QPushButton::clicked, this, &frm2004EditCmd::Testa);
  SSTab1->addTab(cmd, QStringLiteral("Comando"));
}

void frm2004EditCmd::showEvent(QShowEvent *e) {
  if (!m_carregado) {
    m_carregado = true;
    carrega();
  }
  QDialog::showEvent(e);
}

void frm2004EditCmd::ContextoActual() {
  const ContextoRelatorioListagem r = frm2004ListaPreview::ContextosActuais().relatorio;
  Contexto.empresa = {r.empresa, r.nif,      r.capital,    r.conservatoria, r.subNome,
                      r.morada,  r.telefone, r.localidade, r.codigoPostal};
  Contexto.tituloAplicacao = r.tituloAplicacao;
  Contexto.utilizador = r.utilizador;
  Contexto.nomeUtilizador = r.nomeUtilizador;
  Contexto.hoje = r.hoje;
  Contexto.dataEmissao = CV2004RotinasBase::DataEmissao(false);
}

void frm2004EditCmd::changeEvent(QEvent *e) {
  // While it is active, the help key opens the general help.
  if (e->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
  QDialog::changeEvent(e);
}

void frm2004EditCmd::carrega() {
  txtCmd->setPlainText(mySQL);
  txtResultado->clear();
  txtValor->clear();
  ok = false;
  setWindowTitle(QStringLiteral("VERIFICAR OPERADORES/COMANDOS SQL") +
                 (Tipo == 1 ? QStringLiteral(" (Etiqueta)") : QStringLiteral(" (Campo)")));
  // The designer's own variables and the treasury's; the pay slips' elsewhere.
  SSTab1->setTabVisible(2, false);
  SSTab1->setTabVisible(3, !LocalUso);
  SSTab1->setTabVisible(4, LocalUso);
  SSTab1->setTabVisible(5, LocalUso);
  SSTab1->setCurrentIndex(0);
}

void frm2004EditCmd::Testa() {
  if (Tipo == 1) {
    const ComandoEspecial::Resultado r = ComandoEspecial::AvaliaEtiqueta(
        txtCmd->toPlainText(), ComandoEspecial::ValorTeste(txtValor->text()), Contexto, adoRS);
    if (r.erro) {
      QString m = QStringLiteral("COMANDO INCORRECTO");
      CV2004RotinasBase::MostraErro(m, 0, r.numero, r.mensagem);
    }
    txtResultado->setText(r.texto);
    return;
  }
  txtResultado->setText(ComandoEspecial::AvaliaCampo(
      txtCmd->toPlainText(), CV2004RotinasBase::ValorDeTexto(txtValor->text()), txtValor->text(), Contexto.empresa));
}
