/*
 * Shows the employee's data that the opener set, lets the date be chosen and turns both into a
 * register entry. The public members must be filled first: setVisible copies them into the boxes
 * on the first showing, and Entrada builds the entry from the members and the date box. The
 * accepting button runs GravaCadastro, whose outcome stays in m_registado for the opener to read.
 */
#include "frmInsCadastro.h"
#include "platform/widgets/CaixaData.h"

#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "shell/ContextoSessao.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "1.234,56", "1234,56" or "1234.56": the amount, or 0 when the text is none.
Money valorDeTexto(const QString &texto) {
  QString t = texto.trimmed();
  t.remove(QLatin1Char(' '));
  // A comma marks the decimals, so the dots beside it are thousands and must go before the comma
  // becomes a dot: "1.234,56" gives "1234.56". Without a comma a dot stays the decimal mark, so
  // "1.234" is parsed as it stands, not as 1234.
  if (t.contains(QLatin1Char(','))) {
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
  }
  return Money::parse(t).value_or(Money());
}

} // namespace

frmInsCadastro::frmInsCadastro(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmInsCadastro"));
  setWindowTitle(QStringLiteral("Registar Cadastro"));
  setModal(true);
  auto *l = new QVBoxLayout(this);
  auto *titulo = new QLabel(QStringLiteral("REGISTAR ALTERAÇÃO NO CADASTRO DO FUNCIONÁRIO"), this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  l->addWidget(titulo);

  // The employee's fields are shown, never changed: the entry carries what the opener gave.
  auto *quadro = new QGroupBox(this);
  quadro->setObjectName(QStringLiteral("Frame1"));
  quadro->setEnabled(false);
  auto *g = new QGridLayout(quadro);
  // Made as children of the dialog, the boxes move into the group box when its grid takes them,
  // and so are disabled with it.
  auto texto = [this](const char *nome) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
  };
  EcrNum = texto("EcrNum");
  EcrNum->setMaximumWidth(120);
  EcrNome = texto("EcrNome");
  EcrNome->setMinimumWidth(300);
  EcrCat = texto("EcrCat");
  ecrVenc = texto("ecrVenc");
  ecrVenc->setAlignment(Qt::AlignRight);
  ecrVenc->setMaximumWidth(140);
  g->addWidget(new QLabel(QStringLiteral("  Funcionário"), quadro), 0, 0);
  g->addWidget(EcrNum, 0, 1);
  g->addWidget(EcrNome, 0, 2);
  g->addWidget(new QLabel(QStringLiteral(" Categoria"), quadro), 1, 0);
  g->addWidget(EcrCat, 1, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral(" V. Base :"), quadro), 2, 0);
  g->addWidget(ecrVenc, 2, 1);
  l->addWidget(quadro);

  auto *linhaData = new QHBoxLayout;
  linhaData->addWidget(new QLabel(QStringLiteral(" Data de Registo no Cadastro"), this));
  // The session's clock is dereferenced here, so it must exist before the dialog is built.
  EcrData = new CaixaData(*Sessao::atual().relogio, this);
  EcrData->setObjectName(QStringLiteral("EcrData"));
  EcrData->setDisplayFormat(CaixaData::Formato());
  EcrData->setCalendarPopup(true);
  linhaData->addWidget(EcrData);
  linhaData->addStretch();
  l->addLayout(linhaData);

  auto *teclas = new QHBoxLayout;
  OKButton = new QPushButton(QStringLiteral("Registar"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  teclas->addStretch();
  teclas->addWidget(OKButton);
  teclas->addWidget(CancelButton);
  l->addLayout(teclas);

  // The result of GravaCadastro is not used: a failed write accepts the dialog too, so
  // QDialog::Accepted proves no entry and Registado() must be read.
  connect(OKButton, &QPushButton::clicked, this, [this] {
    GravaCadastro();
    accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] {
    m_registado = false;
    reject();
  });
}

// show(), open() and exec() come through here. The filling runs once, so a date already chosen
// survives hiding and showing again, while a VENCBASE set later no longer reaches the entry.
void frmInsCadastro::setVisible(bool visivel) {
  if (visivel && !m_carregado) {
    // What the opener set is known only now.
    m_carregado = true;
    EcrNum->setText(NumFunc);
    EcrNome->setText(NomeFunc);
    EcrCat->setText(Categoria);
    m_vencimento = valorDeTexto(VENCBASE);
    // Only the box is formatted to two decimals; the entry takes m_vencimento as parsed.
    ecrVenc->setText(CV2004RotinasBase::FormataNumero(m_vencimento, QStringLiteral("#,##0.00")));
    EcrData->setDate(Sessao::atual().DataTrabalho);
    m_utilizador = ContextoSessao::Registo().utilizador;
    adjustSize();
  }
  QDialog::setVisible(visivel);
}

RegistoCadastro::Entrada frmInsCadastro::Entrada() const {
  RegistoCadastro::Entrada e;
  e.idPessoa = Pessoa;
  e.numFunc = NumFunc;
  e.data = EcrData->date();
  e.categoria = Categoria;
  // Before the first showing nothing is cached, so the salary and the user are read here instead.
  e.vencimento = m_carregado ? m_vencimento : valorDeTexto(VENCBASE);
  e.utilizador = m_carregado ? m_utilizador : ContextoSessao::Registo().utilizador;
  e.relogio = ContextoSessao::Registo().relogio;
  return e;
}

bool frmInsCadastro::GravaCadastro() {
  // Cleared first, so that a failed write cannot leave an earlier success standing.
  m_registado = false;
  if (!AdoCn) {
    // The opener writes the entry inside its own transaction.
    m_registado = true;
    return true;
  }
  QString erro;
  if (!RegistoCadastro::GravaEntrada(*AdoCn, Entrada(), erro)) {
    CV2004RotinasBase::MostraErro(erro);
    return false;
  }
  m_registado = true;
  return true;
}
