// The settings pages of "CONFIGURAR DADOS DA APLICAÇÃO": "Base de Dados",
// "Envio Email", "Plic" and "Serviço NIF". They hold the installation-wide
// settings; the window loads and saves them with the rest.
#include "frm2004GabCfgApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The parent given here owns the label, so callers keep no pointer to it. Decoding is left to
// them: the caption tables below hold UTF-8 bytes and go through fromUtf8 first.
QLabel *rotulo(const QString &texto, QWidget *pai) {
  return new QLabel(texto, pai);
}

} // namespace

// Builds the page for the paths, sizes and backup life of the databases. The frame is made without
// a parent, and is both kept in frTab[2] and returned, so the caller has to place it in a parent
// widget for Qt to delete it. No setting is read here.
QWidget *frm2004GabCfgApp::constroiTab2() {
  auto *f = frTab[2] = new QFrame;
  f->setObjectName(QStringLiteral("frTab_2"));
  auto *v = new QVBoxLayout(f);
  auto *loc = new QGroupBox(QStringLiteral(" Localização de ficheiros das base de dados (No Servidor)"), f);
  auto *gl = new QGridLayout(loc);
  const char *legendas[4] = {" Dados :", " Log :", " Backups :", " Nome :"};
  // Index, caption, object name and grid row go together: i = 2 gives TxtDir[2], named "TxtDir_2",
  // beside " Backups :" on row 2. Reordering the captions alone would put them beside the wrong
  // boxes.
  for (int i = 0; i < 4; ++i) {
    TxtDir[i] = new QLineEdit(loc);
    TxtDir[i]->setObjectName(QStringLiteral("TxtDir_%1").arg(i));
    // The limit also applies to setText, so a longer stored path would be cut to its first 100
    // characters as it is loaded.
    TxtDir[i]->setMaxLength(100);
    gl->addWidget(rotulo(QString::fromUtf8(legendas[i]), loc), i, 0);
    gl->addWidget(TxtDir[i], i, 1);
  }
  v->addWidget(loc);
  auto *tam = new QGroupBox(QStringLiteral(" Tamanho e Crescimento das base de dados"), f);
  auto *gt = new QGridLayout(tam);
  // A new QSpinBox stops at 99 and clamps what is set beyond it: without the wider range a loaded
  // 500 would become 99. The top is the largest value a 32-bit int holds, and negatives are ruled
  // out.
  auto numero = [](const QString &nome, QWidget *pai, const QString &sufixo) {
    auto *s = new QSpinBox(pai);
    s->setObjectName(nome);
    s->setRange(0, 2147483647);
    s->setSuffix(sufixo);
    return s;
  };
  TxtSize0 = numero(QStringLiteral("TxtSize_0"), tam, QStringLiteral(" MB"));
  TxtSizeLog0 = numero(QStringLiteral("TxtSizeLog_0"), tam, QStringLiteral(" MB"));
  // Index 0 is the growth of the data file and index 1 that of the log, as the rows below place
  // them.
  for (int i = 0; i < 2; ++i) {
    chkTipo[i] = new QCheckBox(QStringLiteral("Crescimento %"), tam);
    chkTipo[i]->setObjectName(QStringLiteral("chkTipo_%1").arg(i));
    TxtCre[i] = numero(QStringLiteral("TxtCre_%1").arg(i), tam, QStringLiteral(" MB"));
    // toggled fires only when the state changes, so setting a box to the state it already has does
    // not call actualizaUnidades. The " MB" given above goes with the unticked start state.
    connect(chkTipo[i], &QCheckBox::toggled, this, &frm2004GabCfgApp::actualizaUnidades);
  }
  gt->addWidget(rotulo(QStringLiteral(" Dados :"), tam), 0, 0);
  gt->addWidget(TxtSize0, 0, 1);
  gt->addWidget(chkTipo[0], 0, 2);
  gt->addWidget(rotulo(QStringLiteral("Valor :"), tam), 0, 3);
  gt->addWidget(TxtCre[0], 0, 4);
  gt->addWidget(rotulo(QStringLiteral(" Log :"), tam), 1, 0);
  gt->addWidget(TxtSizeLog0, 1, 1);
  gt->addWidget(chkTipo[1], 1, 2);
  gt->addWidget(rotulo(QStringLiteral("Valor :"), tam), 1, 3);
  gt->addWidget(TxtCre[1], 1, 4);
  v->addWidget(tam);
  auto *bk = new QHBoxLayout;
  NumDiasBK = numero(QStringLiteral("NumDiasBK"), f, QStringLiteral(" dias"));
  // Narrows the range that numero gave to 0 to 999 days.
  NumDiasBK->setMaximum(999);
  bk->addWidget(rotulo(QStringLiteral("Validade do(s) backup(s) :"), f));
  bk->addWidget(NumDiasBK);
  ChkValidade = new QCheckBox(QStringLiteral("Ignorar a validade do backup (avisa nas permite a utilização )"), f);
  ChkValidade->setObjectName(QStringLiteral("ChkValidade"));
  bk->addWidget(ChkValidade);
  v->addLayout(bk);
  v->addStretch();
  return f;
}

QWidget *frm2004GabCfgApp::constroiTab3() {
  auto *f = frTab[3] = new QFrame;
  f->setObjectName(QStringLiteral("frTab_3"));
  auto *v = new QVBoxLayout(f);
  auto *mail = new QGroupBox(QStringLiteral(" Dados  de Configuração do Envio de Email"), f);
  mail->setObjectName(QStringLiteral("frEmail"));
  auto *gm = new QGridLayout(mail);
  // The index fixes the meaning: 0 host, 1 sender name, 2 account, 3 password, 4 blind-copy
  // address. The grid rows below rely on it.
  for (int i = 0; i < 5; ++i) {
    EmailTxt[i] = new QLineEdit(mail);
    EmailTxt[i]->setObjectName(QStringLiteral("EmailTxt_%1").arg(i));
    // Boxes 0 to 2 take 100 characters; 3 and 4 take 50.
    EmailTxt[i]->setMaxLength(i >= 3 ? 50 : 100);
  }
  // Masks the display only: text() still returns the password as typed.
  EmailTxt[3]->setEchoMode(QLineEdit::Password);
  gm->addWidget(rotulo(QStringLiteral(" Host (SMTP)"), mail), 0, 0);
  // Row 2 needs four columns for caption, account, slash and password, so the single boxes of the
  // other rows span the last three.
  gm->addWidget(EmailTxt[0], 0, 1, 1, 3);
  gm->addWidget(rotulo(QStringLiteral(" Nome p/ Envio"), mail), 1, 0);
  gm->addWidget(EmailTxt[1], 1, 1, 1, 3);
  gm->addWidget(rotulo(QStringLiteral(" Conta/Senha"), mail), 2, 0);
  gm->addWidget(EmailTxt[2], 2, 1);
  gm->addWidget(rotulo(QStringLiteral("/"), mail), 2, 2);
  gm->addWidget(EmailTxt[3], 2, 3);
  gm->addWidget(rotulo(QStringLiteral(" Ao enviar dar conhecimento a (&Bcc) :"), mail), 3, 0);
  gm->addWidget(EmailTxt[4], 3, 1, 1, 3);
  chkEmailSSL = new QCheckBox(QStringLiteral("Port 587 (SSL)"), mail);
  chkEmailSSL->setObjectName(QStringLiteral("chkEmailSSL"));
  gm->addWidget(chkEmailSSL, 4, 1);
  // Off unless the clerk says so: without STARTTLS the password crosses the
  // network readable by anyone on the way.
  chkEmailSenhaSimples = new QCheckBox(QStringLiteral("Permitir palavra-passe sem ligação segura"), mail);
  chkEmailSenhaSimples->setObjectName(QStringLiteral("chkEmailSenhaSimples"));
  chkEmailSenhaSimples->setToolTip(
      QStringLiteral("Atenção: num servidor sem STARTTLS a palavra-passe segue pela rede sem proteção."));
  gm->addWidget(chkEmailSenhaSimples, 4, 2, 1, 2);
  v->addWidget(mail);

  FrCamposSal = new QGroupBox(QStringLiteral("Configuração dos campos livres na Ficha do Funcionário"), f);
  FrCamposSal->setObjectName(QStringLiteral("FrCamposSal"));
  auto *gc = new QGridLayout(FrCamposSal);
  gc->addWidget(rotulo(QStringLiteral(" Campos de Texto"), FrCamposSal), 0, 0);
  gc->addWidget(rotulo(QStringLiteral(" Campos de Data"), FrCamposSal), 0, 1);
  gc->addWidget(rotulo(QStringLiteral(" Campos de Visto"), FrCamposSal), 0, 2);
  for (int i = 0; i < 6; ++i) {
    // The table holds the addresses of the members, since the boxes do not exist yet: the inner
    // loop creates each one and stores it through *colunas[c]. With i = 2 and c = 1 it sets
    // InfoData[2], named "InfoData_2".
    QLineEdit **colunas[3] = {&InfoTxt[i], &InfoData[i], &InfoFlag[i]};
    const char *nomes[3] = {"InfoTxt_%1", "InfoData_%1", "InfoFlag_%1"};
    for (int c = 0; c < 3; ++c) {
      *colunas[c] = new QLineEdit(FrCamposSal);
      (*colunas[c])->setObjectName(QString::fromLatin1(nomes[c]).arg(i));
      (*colunas[c])->setMaxLength(100);
      // Row 0 has the headings, so fields 0 to 5 fill rows 1 to 6.
      gc->addWidget(*colunas[c], 1 + i, c);
    }
  }
  v->addWidget(FrCamposSal);
  v->addStretch();
  return f;
}

// Builds the document-management page. It creates NomeBD and btSelBd 0 and 1 only, while the
// second loop also names and connects pair 2, so that pair must exist before this method is
// called.
QWidget *frm2004GabCfgApp::constroiTab4() {
  auto *f = frTab[4] = new QFrame;
  f->setObjectName(QStringLiteral("frTab_4"));
  auto *v = new QVBoxLayout(f);
  v->addWidget(rotulo(QStringLiteral(" Configuração a ligação à gestão documental"), f));
  ChkGereDoc = new QCheckBox(QStringLiteral("Activa Gestão Documental"), f);
  ChkGereDoc->setObjectName(QStringLiteral("ChkGereDoc"));
  v->addWidget(ChkGereDoc);
  frGerePlic = new QFrame(f);
  frGerePlic->setObjectName(QStringLiteral("frGerePlic"));
  auto *g = new QGridLayout(frGerePlic);
  const char *legendas[2] = {"Base Dados", "Arquivo actual"};
  for (int i = 0; i < 2; ++i) {
    NomeBD[i] = new QLineEdit(frGerePlic);
    btSelBd[i] = new QPushButton(QStringLiteral("..."), frGerePlic);
    g->addWidget(rotulo(QString::fromUtf8(legendas[i]), frGerePlic), i, 0);
    g->addWidget(NomeBD[i], i, 1);
    g->addWidget(btSelBd[i], i, 2);
  }
  for (int i = 0; i < 3; ++i) {
    NomeBD[i]->setObjectName(QStringLiteral("NomeBD_%1").arg(i));
    // Pairs 0 and 1 take 150 characters, pair 2 takes 50.
    NomeBD[i]->setMaxLength(i == 2 ? 50 : 150);
    btSelBd[i]->setObjectName(QStringLiteral("btSelBd_%1").arg(i));
    btSelBd[i]->setAutoDefault(false);
    // i is captured by value, so each button keeps its own index once the loop is over: btSelBd[1]
    // calls EscolherBaseDados(1).
    connect(btSelBd[i], &QPushButton::clicked, this, [this, i] { EscolherBaseDados(i); });
  }
  auto *assoc = new QGroupBox(QStringLiteral(" Configuração da gestão documental associada"), frGerePlic);
  auto *ga = new QGridLayout(assoc);
  ga->addWidget(rotulo(QStringLiteral(" Mostra o Código nas lista de seleccção de "), assoc), 0, 0, 1, 3);
  const char *flags[5] = {"Pastas", "Separadores", "Classificação", "Sugere a compressão dos documentos ",
                          "Sugere a eliminação do documento origem"};
  // The first three flags complete the sentence on row 0 and share row 1. The others take a full
  // row each at i - 1, so 3 goes to row 2 and 4 to row 3; a sixth would collide with the combo on
  // row 4.
  for (int i = 0; i < 5; ++i) {
    EcrFlag[i] = new QCheckBox(QString::fromUtf8(flags[i]), assoc);
    EcrFlag[i]->setObjectName(QStringLiteral("EcrFlag_%1").arg(i));
    if (i < 3)
      ga->addWidget(EcrFlag[i], 1, i);
    else
      ga->addWidget(EcrFlag[i], i - 1, 0, 1, 3);
  }
  // Created without items, so it has to be filled before a default can be selected in it.
  PermiDef = new QComboBox(assoc);
  PermiDef->setObjectName(QStringLiteral("PermiDef"));
  ga->addWidget(rotulo(QStringLiteral(" Autorização por defeito ="), assoc), 4, 0);
  ga->addWidget(PermiDef, 4, 1, 1, 2);
  PastaTmp = new QLineEdit(assoc);
  PastaTmp->setObjectName(QStringLiteral("PastaTmp"));
  ga->addWidget(rotulo(QStringLiteral(" Pasta Temporária"), assoc), 5, 0);
  ga->addWidget(PastaTmp, 5, 1, 1, 2);
  EcrDiasPlic = new QSpinBox(assoc);
  EcrDiasPlic->setObjectName(QStringLiteral("EcrDiasPlic"));
  EcrDiasPlic->setRange(0, 999999);
  // Changes the display only; value() stays a plain int.
  EcrDiasPlic->setGroupSeparatorShown(true);
  ga->addWidget(rotulo(QStringLiteral(" Nº de Dias para consultas"), assoc), 6, 0);
  ga->addWidget(EcrDiasPlic, 6, 1);
  g->addWidget(assoc, 2, 0, 1, 3);
  v->addWidget(frGerePlic);
  v->addStretch();
  // Disabling a widget disables its children too, so this one connection covers the names, their
  // buttons and the whole associated group. A new control that depends on the checkbox must be
  // placed inside frGerePlic.
  connect(ChkGereDoc, &QCheckBox::toggled, frGerePlic, &QWidget::setEnabled);
  return f;
}

// Builds the page for the service key, the credits and the payment reference. The work is left to
// the three slots connected at the end, so building the page sends no request.
QWidget *frm2004GabCfgApp::constroiTab5() {
  auto *f = frTab[5] = new QFrame;
  f->setObjectName(QStringLiteral("frTab_5"));
  auto *g = new QGridLayout(f);
  g->addWidget(rotulo(QStringLiteral(" Chave de acesso ao serviço NIF"), f), 0, 0);
  // The access key is a secret: typed, never shown back.
  TxtEcr26 = new QLineEdit(f);
  TxtEcr26->setObjectName(QStringLiteral("TxtEcr_26"));
  TxtEcr26->setMaxLength(50);
  // The window's eventFilter sees the events of this box before the box does, so a change there
  // can affect typing here.
  TxtEcr26->installEventFilter(this);
  g->addWidget(TxtEcr26, 0, 1, 1, 2);
  btVerCreNIF = new QPushButton(QStringLiteral("Ver créditos"), f);
  btVerCreNIF->setObjectName(QStringLiteral("btVerCreNIF"));
  g->addWidget(btVerCreNIF, 1, 0);
  g->addWidget(rotulo(QStringLiteral(" Nº de créditos a comprar (1 crédito = 0,01 €)"), f), 2, 0);
  EcrNCre = new QSpinBox(f);
  EcrNCre->setObjectName(QStringLiteral("EcrNCre"));
  // At the price in the caption, the range runs from 0,00 € to 9999,99 €.
  EcrNCre->setRange(0, 999999);
  g->addWidget(EcrNCre, 2, 1);
  lblNCre = new QLabel(f);
  lblNCre->setObjectName(QStringLiteral("lblNCre"));
  g->addWidget(lblNCre, 2, 2);
  btRefMB = new QPushButton(QStringLiteral("Obter Refª. Multibanco "), f);
  btRefMB->setObjectName(QStringLiteral("btRefMB"));
  g->addWidget(btRefMB, 3, 0);
  verRefMB = new QTextEdit(f);
  verRefMB->setObjectName(QStringLiteral("verRefMB"));
  // Bars the user from editing, while code can still set the text. The fixed-width font keeps
  // columns padded with spaces in line.
  verRefMB->setReadOnly(true);
  verRefMB->setFontFamily(QStringLiteral("Courier New"));
  g->addWidget(verRefMB, 4, 0, 1, 3);
  // In a dialog, an auto-default button can be pressed by Enter typed in another field; here that
  // would start a request by accident.
  for (QPushButton *b : {btVerCreNIF, btRefMB})
    b->setAutoDefault(false);
  connect(EcrNCre, &QSpinBox::valueChanged, this, &frm2004GabCfgApp::precoCreditos);
  connect(btVerCreNIF, &QPushButton::clicked, this, &frm2004GabCfgApp::verCreditos);
  connect(btRefMB, &QPushButton::clicked, this, &frm2004GabCfgApp::pedirReferencia);
  return f;
}
