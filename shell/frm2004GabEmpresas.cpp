#include "frm2004GabEmpresas.h"

#include "MainSchema.h"
#include "RecordWindow.h"
#include "RegistoJanelas.h"
#include "cls2004UserGab.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls2004Criptar.h"
#include "frm2004SelBD.h"
#include "frmMain.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace frm2004GabEmpresas {

namespace {

bool semAnos(DbConnection &cn, const QString &codigo, QString &motivo);

const char *const kTabela = "Empresas";
const char *const kTitulo = "Gestão de Empresas";

// Columns of the text boxes EcrTxt_n, in the order of the array.
const char *const kTextos[] = {"NomeEmp",     "MoraEmp",        "LocaEmp", "CPostalEmp",    "TeleEmp",
                               "FaxEmp",      "GerenteEmp",     "ObsEmp",  "NCtrEmp",       "EmailEmp",
                               "WebEmp",      "TeleGerenteEmp", "CAEEmp",  "TecContasEmp",  "CodTecEmp",
                               "DescCAEEmp",  "NIFGerenteEmp",  "CTAEmp",  "NomeRepFinEmp", "CodRepFinEmp",
                               "SubNomeEmp",  "CapSocEmp",      "ConsEmp", "NSSEmp",        "DirImgEmp",
                               "DirFilesEmp", "BdGestaoEmp",    "CSRCEmp", "CSRCNumEmp",    "EmailBccEmp"};
constexpr int kNumTextos = int(sizeof(kTextos) / sizeof(kTextos[0]));
const char *const kListas[] = {"TipoPagEmp", "IvaEmp", "TipoSujeitoEmp", "TipoRegimeEmp", "TaxonomiaEmp"};
constexpr int kTxtNIF = 8;
constexpr int kTxtNSS = 23;
constexpr int kTxtBdGestao = 26;

QStringList itensLista(int i) {
  switch (i) {
  case 0:
    return {"Mensal", "Bimestral", "Trimestral", "Quadrimestral", "Semestral", "Anual"};
  case 1:
    return {"Mensal", "Trimestral"};
  case 2:
    return {"1 - Residente (Comercial/Industrial ou Agrícola)", "2 - Residente não Comercia ou Industrial ou Agrícola",
            "3 - Não Residente com Establ. Estável", "4 -  Não Residente sem  Establ. Estável"};
  case 3:
    return {"1 - Geral",           "2 - N/D",          "3 - Isenção Definitiva",   "4 - Isenção Temporária",
            "5 - Redução de Taxa", "6 - Simplificado", "7 - Transparência Fiscal", "8 - Grupos de Sociedades"};
  default:
    return {"N/Defina", "Microentidades", "SNC Base e Norma Int. Contabilidade"};
  }
}

// Caption of each text box on the card.
QString legendaTexto(int i) {
  static const char *const l[] = {"Nome da empresa :",
                                  " Morada",
                                  " Localidade ",
                                  " C. Postal ",
                                  " Telefone ",
                                  " Fax",
                                  " Gerente ",
                                  " &Observações",
                                  " NIF",
                                  " E-Mail (To:)",
                                  " WEB ",
                                  " Tel.",
                                  " CAE",
                                  " TOC",
                                  " NIF",
                                  " Descrição CAE",
                                  " NIF ",
                                  " CTA",
                                  " Serviço de Finanças",
                                  " Serviço de Finanças (código)",
                                  " Sub-Nome",
                                  " Cap.Social",
                                  " Reg.Cons.",
                                  "Nº.Seg. Social",
                                  " Imagens :",
                                  " Ficheiros :",
                                  " Base de dados de Gestão",
                                  " Conservatória",
                                  " Nº Registo C.R.C.",
                                  " Cc:"};
  return QString::fromUtf8(l[i]);
}

const ColumnDef *colunaEmpresas(const QString &nome) {
  registerMainSchema();
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::Main).table(QString::fromLatin1(kTabela));
  if (!t)
    return nullptr;
  for (const ColumnDef &c : t->columns)
    if (c.name.compare(nome, Qt::CaseInsensitive) == 0)
      return &c;
  return nullptr;
}

GridColumn coluna(const char *chave, const char *legenda, const char *descricao, int largura, bool visivel,
                  GridValueType tipo = GridValueType::Text) {
  GridColumn c;
  c.key = c.dataField = QString::fromLatin1(chave);
  c.caption = QString::fromUtf8(legenda);
  c.description = QString::fromUtf8(descricao);
  c.width = largura;
  c.visible = visivel;
  c.valueType = tipo;
  if (tipo == GridValueType::Boolean)
    c.editKind = GridEditKind::CheckBox;
  return c;
}

template <class T> T *campo(const RecordWindow &w, const QString &nome) {
  return w.findChild<T *>(nome);
}
QLineEdit *texto(const RecordWindow &w, int i) {
  return campo<QLineEdit>(w, QStringLiteral("EcrTxt_%1").arg(i));
}
QLineEdit *senha(const RecordWindow &w, int i) {
  return campo<QLineEdit>(w, QStringLiteral("EcrSenha_%1").arg(i));
}
QCheckBox *chkSenha(const RecordWindow &w) {
  return campo<QCheckBox>(w, QStringLiteral("chkSenha"));
}

// Both password boxes red while their texts differ.
void coresSenha(RecordWindow &w) {
  const bool iguais = senha(w, 0)->text() == senha(w, 1)->text();
  for (int i = 0; i < 2; ++i) {
    QLineEdit *e = senha(w, i);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, iguais ? w.palette().color(QPalette::WindowText) : QColor(Qt::red));
    e->setPalette(p);
  }
}

// Unticks "Senha" and empties both boxes: a stored password is never put back on the card.
void limpaSenha(RecordWindow &w) {
  const bool antes = w.SeguirAlteracoes();
  w.setSeguirAlteracoes(false);
  chkSenha(w)->setChecked(false);
  for (int i = 0; i < 2; ++i) {
    senha(w, i)->clear();
    senha(w, i)->setEnabled(false);
  }
  coresSenha(w);
  w.setSeguirAlteracoes(antes);
}

qint64 idEmpresa(const RecordWindow &w) {
  const QVariant id = w.IdRegisto();
  return id.isValid() && !id.isNull() ? id.toLongLong() : 0;
}

// The columns of the years grid, with the value lists of the state and the currency.
QVector<GridColumn> colunasAnos() {
  GridColumn estado = coluna("EstadoCTB", "Estado", "Estado da Contabilidade", 1200, true, GridValueType::Integer);
  estado.editKind = GridEditKind::DropDownList;
  estado.valueList.add(0, QStringLiteral("Aberta"));
  estado.valueList.add(1, QStringLiteral("Pendente"));
  estado.valueList.add(2, QStringLiteral("Encerrada"));
  estado.valueList.add(3, QStringLiteral("Bloqueada"));
  GridColumn moeda = coluna("MoedaCTB", "Moeda", "", 1200, true, GridValueType::Integer);
  moeda.editKind = GridEditKind::DropDownList;
  moeda.valueList.add(0, QStringLiteral("Escudos"));
  moeda.valueList.add(1, QStringLiteral("Euros"));
  return {coluna("IdAnoCTB", "", "", 0, false),
          coluna("TipoLigCTB", "", "", 0, false),
          coluna("IdEmpCTB", "", "", 0, false),
          coluna("AnoEmpCTB", "ANO", "Ano Contabilístico", 900, true),
          moeda,
          estado,
          coluna("FormatoMoedaCTB", "Formato Moeda", "Formato p/ Moeda", 1500, true),
          coluna("FormatoValoresCTB", "Formato Valores", "Formato p/ Outros Valores", 1500, true),
          coluna("LigacaoCTB", "Base de Dados", "", 4000, true),
          coluna("ControloUser", "Utilizador", "Utilizador que Alterou/Criou", 900, true),
          coluna("ControloData", "Alterado", "Data da Última Alteração", 900, true, GridValueType::Date),
          coluna("Registo", "Criado", "Data da Criação", 900, true, GridValueType::Date)};
}

// The years tab: the AnosInfo rows of the company on the card (id 0 for a new card).
void carregaAnos(RecordWindow &w) {
  auto *grelha = campo<LayoutGrid>(w, QStringLiteral("GridEX1"));
  if (!grelha || !w.Ligacao())
    return;
  QString erro;
  if (!grelha->setQuery(*w.Ligacao(), QStringLiteral("SELECT * FROM AnosInfo WHERE IdEmpCTB = ?"), {idEmpresa(w)},
                        &erro)) {
    QString m = QStringLiteral("FALHA AO LER OS ANOS DA EMPRESA");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
}

// The "..." button beside the management-database box: a database of the main connection's server.
void escolheBaseDados(RecordWindow &w) {
  DbConnection *cn = w.Ligacao();
  QLineEdit *alvo = texto(w, kTxtBdGestao);
  if (!cn || !alvo || !alvo->isEnabled())
    return;
  QString utilizador, base, servidor, palavra;
  CV2004RotinasBase::PartesLigacaoAdo(*cn, utilizador, base, servidor, palavra);
  frm2004SelBD escolha(frmMain::atual() ? static_cast<QWidget *>(frmMain::atual()) : static_cast<QWidget *>(&w));
  escolha.setServer(servidor);
  escolha.setAdoCn(cn);
  escolha.setUtilizador(utilizador);
  escolha.setBaseDados(alvo->text());
  escolha.setbOk(false);
  escolha.exec();
  if (escolha.bOk())
    alvo->setText(escolha.BaseDados()); // a watched box: the card becomes changed
}

void preparaCartao(RecordWindow &w) {
  QWidget *ficha = w.Ficha();
  auto *raiz = new QVBoxLayout(ficha);
  auto *cabeca = new QHBoxLayout;
  QLineEdit *txt[kNumTextos];
  for (int i = 0; i < kNumTextos; ++i) {
    txt[i] = new QLineEdit(ficha);
    txt[i]->setObjectName(QStringLiteral("EcrTxt_%1").arg(i));
    txt[i]->setProperty("Tag", QString::fromLatin1(kTextos[i]));
    if (const ColumnDef *c = colunaEmpresas(QString::fromLatin1(kTextos[i])); c && c->size > 0)
      txt[i]->setMaxLength(c->size);
  }
  cabeca->addWidget(new QLabel(legendaTexto(0), ficha));
  cabeca->addWidget(txt[0], 1);
  raiz->addLayout(cabeca);

  auto *pastas = new QTabWidget(ficha);
  pastas->setObjectName(QStringLiteral("SSTab1"));
  raiz->addWidget(pastas, 1);

  const auto linha = [&](QGridLayout *g, int r, int col, int i) {
    g->addWidget(new QLabel(legendaTexto(i)), r, col);
    g->addWidget(txt[i], r, col + 1);
  };

  // Tab "Ge&ral".
  auto *geral = new QWidget;
  auto *gg = new QGridLayout(geral);
  int r = 0;
  for (int i : {20, 1, 2, 3, 4, 5, 21, 22, 10, 9, 29, 25, 24})
    linha(gg, r++, 0, i);
  linha(gg, r, 0, kTxtBdGestao);
  auto *btSelBd = new QPushButton(QStringLiteral("..."), geral);
  btSelBd->setObjectName(QStringLiteral("btSelBd_2"));
  btSelBd->setProperty("Tag", QStringLiteral("26"));
  gg->addWidget(btSelBd, r++, 2);
  QObject::connect(btSelBd, &QPushButton::clicked, &w, [&w] { escolheBaseDados(w); });

  auto *frActiva = new QGroupBox(geral);
  auto *ga = new QGridLayout(frActiva);
  auto *flag0 = new QCheckBox(frActiva); // bound to no column
  flag0->setObjectName(QStringLiteral("EcrFlag_0"));
  flag0->setVisible(false);
  auto *activa = new QCheckBox(QStringLiteral("Activa (Mostra na lista p/ selecção)"), frActiva);
  activa->setObjectName(QStringLiteral("EcrFlag_1"));
  activa->setProperty("Tag", QStringLiteral("ActivaEmp"));
  ga->addWidget(activa, 0, 0, 1, 2);
  QComboBox *lista[5];
  for (int i = 0; i < 5; ++i) {
    lista[i] = new QComboBox(ficha);
    lista[i]->setObjectName(QStringLiteral("EcrList_%1").arg(i));
    lista[i]->setProperty("Tag", QString::fromLatin1(kListas[i]));
    const QStringList itens = itensLista(i);
    for (int n = 0; n < itens.size(); ++n)
      lista[i]->addItem(itens.at(n), n); // the stored value is the item's position
  }
  ga->addWidget(new QLabel(QStringLiteral(" Avença")), 1, 0);
  ga->addWidget(lista[0], 1, 1);
  auto *avenca = new QDoubleSpinBox(frActiva);
  avenca->setObjectName(QStringLiteral("EcrValor_0"));
  avenca->setProperty("Tag", QStringLiteral("AvencaEmp"));
  avenca->setDecimals(2);
  avenca->setRange(0, 999999999.99);
  ga->addWidget(new QLabel(QStringLiteral(" Valor :")), 2, 0);
  ga->addWidget(avenca, 2, 1);
  ga->addWidget(new QLabel(legendaTexto(7)), 3, 0);
  ga->addWidget(txt[7], 3, 1);
  gg->addWidget(frActiva, r++, 0, 1, 3);
  pastas->addTab(geral, QStringLiteral("Ge&ral"));

  // Tab "F&iscal".
  auto *fiscal = new QWidget;
  auto *gf = new QGridLayout(fiscal);
  gf->addWidget(new QLabel(QStringLiteral(" Informação Fiscal")), 0, 0, 1, 4);
  r = 1;
  linha(gf, r, 0, kTxtNIF);
  linha(gf, r++, 2, kTxtNSS);
  auto *frSenha = new QGroupBox(fiscal);
  frSenha->setObjectName(QStringLiteral("frSenha"));
  auto *hs = new QHBoxLayout(frSenha);
  auto *chk = new QCheckBox(QStringLiteral("Senha"), frSenha);
  chk->setObjectName(QStringLiteral("chkSenha"));
  hs->addWidget(chk);
  for (int i = 0; i < 2; ++i) {
    auto *e = new QLineEdit(frSenha);
    e->setObjectName(QStringLiteral("EcrSenha_%1").arg(i));
    e->setEchoMode(QLineEdit::Password);
    e->setEnabled(false);
    hs->addWidget(e);
    QObject::connect(e, &QLineEdit::textChanged, &w, [&w] {
      if (w.SeguirAlteracoes())
        w.MarcarFichaAlterada();
      coresSenha(w);
    });
  }
  QObject::connect(chk, &QCheckBox::toggled, &w, [&w](bool on) {
    for (int i = 0; i < 2; ++i)
      senha(w, i)->setEnabled(on);
  });
  gf->addWidget(frSenha, r++, 0, 1, 4);
  linha(gf, r, 0, 27);
  linha(gf, r++, 2, 28);
  linha(gf, r, 0, 19);
  linha(gf, r++, 2, 18);
  linha(gf, r, 0, 12);
  linha(gf, r++, 2, 15);
  linha(gf, r++, 0, 17);
  const char *const legendasListas[] = {" Regime de I.V.A.", " Tipo Sujeito Passivo", " Regime de Tributação",
                                        " Taxonomia"};
  for (int i = 1; i < 5; ++i) {
    gf->addWidget(new QLabel(QString::fromUtf8(legendasListas[i - 1])), r, 0);
    gf->addWidget(lista[i], r++, 1, 1, 3);
  }
  auto *taxa = new QDoubleSpinBox(fiscal);
  taxa->setObjectName(QStringLiteral("EcrValor_1"));
  taxa->setProperty("Tag", QStringLiteral("TaxaEmp"));
  taxa->setDecimals(2);
  taxa->setRange(0, 100);
  taxa->setSuffix(QStringLiteral(" %"));
  auto *idRU = new QSpinBox(fiscal);
  idRU->setObjectName(QStringLiteral("EcrValor_2"));
  idRU->setProperty("Tag", QStringLiteral("IdRUEmp"));
  idRU->setRange(0, 999999999);
  gf->addWidget(new QLabel(QStringLiteral(" Taxa")), r, 0);
  gf->addWidget(taxa, r, 1);
  gf->addWidget(new QLabel(QStringLiteral(" ID GEP/RU ")), r, 2);
  gf->addWidget(idRU, r++, 3);
  gf->addWidget(new QLabel(QStringLiteral("Técnico de Contas / Gerência")), r++, 0, 1, 4);
  linha(gf, r, 0, 6);
  linha(gf, r++, 2, 16);
  linha(gf, r++, 0, 11);
  linha(gf, r, 0, 13);
  linha(gf, r++, 2, 14);
  pastas->addTab(fiscal, QStringLiteral("F&iscal"));

  // Tab "A&nos": the company's processing years, read only.
  auto *anos = new QWidget;
  auto *va = new QVBoxLayout(anos);
  va->addWidget(new QLabel(QStringLiteral("ANOS DE PROCESSAMENTO")));
  auto *grelha = new LayoutGrid(anos);
  grelha->setObjectName(QStringLiteral("GridEX1"));
  grelha->setColumns(colunasAnos());
  grelha->printSettings().header3 = QStringLiteral("\nLISTAGEM ANOS CONTABILISTICOS");
  va->addWidget(grelha, 1);
  pastas->addTab(anos, QStringLiteral("A&nos"));
  pastas->setCurrentIndex(0);
}

// Older main databases lack the two folder columns: they are added, in one
// transaction, when the window opens.
void criaCamposPastas(RecordWindow &w) {
  DbConnection *cn = w.Ligacao();
  if (!cn || cn->columnExists(QString::fromLatin1(kTabela), QStringLiteral("DirFilesEmp")))
    return;
  const QString tipo = cn->dialect().typeName(ColumnType::Text, 50);
  DbTransaction t(*cn);
  bool ok = t.isOpen();
  for (const char *col : {"DirFilesEmp", "DirImgEmp"})
    if (ok && !cn->columnExists(QString::fromLatin1(kTabela), QString::fromLatin1(col)))
      ok = cn->exec(QStringLiteral("ALTER TABLE Empresas ADD ") + QString::fromLatin1(col) + QLatin1Char(' ') + tipo);
  if (ok)
    ok = t.commit();
  if (!ok) {
    QString m = QStringLiteral("FALHA AO ACTUALIZAR A TABELA DE EMPRESAS");
    CV2004RotinasBase::MostraErro(m, 0, 0, cn->lastError());
  }
}

// The typed password ciphered under the Segurança Social number (blanks
// removed); empty text when the first box is empty.
QString senhaCifrada(const RecordWindow &w) {
  QString chave = texto(w, kTxtNSS)->text().trimmed();
  chave.remove(QLatin1Char(' '));
  if (senha(w, 0)->text().isEmpty())
    return QString();
  cls2004Criptar cripta;
  cripta.DoEncrypta(senha(w, 0)->text(), chave);
  return cripta.texto();
}

bool regrasEmpresa(RecordWindow &w, DbConnection &cn, bool novo, QString &erro) {
  QString codigo = w.Codigo()->text();
  while (!codigo.isEmpty() && codigo.back().isSpace())
    codigo.chop(1);
  codigo.replace(QLatin1Char('\''), QChar(0x00B4));
  if (codigo.trimmed().isEmpty()) {
    erro = QStringLiteral("O código da empresa não pode ficar vazio.");
    return false;
  }
  const qint64 id = novo ? 0 : idEmpresa(w);
  const QVariant outras =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE CodEmp = ? AND IdEmp <> ?"), {codigo, id});
  if (!outras.isValid()) {
    erro = cn.lastError();
    return false;
  }
  if (outras.toInt() > 0) {
    erro = QStringLiteral("Já existe uma empresa com o código %1.").arg(codigo);
    return false;
  }
  // Every text must fit its column: nothing is cut short in silence.
  for (const QWidget *c : w.CamposFicha(false)) {
    const auto *e = qobject_cast<const QLineEdit *>(c);
    const QString col = c->property("Tag").toString();
    const ColumnDef *def = e && !col.isEmpty() ? colunaEmpresas(col) : nullptr;
    if (def && def->size > 0 && e->text().size() > def->size) {
      erro = QStringLiteral("O campo \"%1\" tem %2 caracteres; o máximo é %3.")
                 .arg(col)
                 .arg(e->text().size())
                 .arg(def->size);
      return false;
    }
  }
  if (codigo.size() > 4) {
    erro = QStringLiteral("O código da empresa tem no máximo 4 caracteres.");
    return false;
  }
  if (chkSenha(w)->isChecked()) {
    const ColumnDef *def = colunaEmpresas(QStringLiteral("SSDiretaEmp"));
    if (def && def->size > 0 && senhaCifrada(w).size() > def->size) {
      erro = QStringLiteral("A senha da Segurança Social é demasiado longa para ser guardada.");
      return false;
    }
  }
  // The tax number is checked when it is typed: a stored one the card did not
  // change keeps the company editable.
  const QString nif = texto(w, kTxtNIF)->text().trimmed();
  if (!nif.isEmpty() && !NifValido(nif)) {
    const QString guardado =
        novo ? QString()
             : cn.scalar(QStringLiteral("SELECT NCtrEmp FROM Empresas WHERE IdEmp = ?"), {id}).toString().trimmed();
    if (novo || guardado != nif) {
      erro = QStringLiteral("O NIF %1 não é válido (dígito de controlo errado).").arg(nif);
      return false;
    }
  }
  return true;
}

// After the row: the Segurança Social Direta password (only with "Senha"
// ticked) and the stamps of the row.
bool passoSenhaEControlo(RecordWindow &w, DbConnection &cn, bool novo, QString &erro) {
  const qint64 id = idEmpresa(w);
  if (id <= 0) {
    erro = QStringLiteral("IDENTIFICAÇÃO INTERNA IGUAL A ZERO");
    return false;
  }
  QStringList sets{QStringLiteral("ControloUser = ?"), QStringLiteral("ControloData = ?")};
  QString utilizador = cls2004UserGab::atual().Codigo();
  utilizador.replace(QLatin1Char('\''), QChar(0x00B4));
  const QDate hoje = Sessao::atual().DataTrabalho;
  QVariantList valores{utilizador, hoje};
  if (novo) {
    sets << QStringLiteral("Registo = ?");
    valores << hoje;
  }
  if (chkSenha(w)->isChecked()) {
    QString cifrada = senhaCifrada(w);
    sets << QStringLiteral("SSDiretaEmp = ?");
    valores << cifrada.replace(QLatin1Char('\''), QChar(0x00B4));
  }
  valores << id;
  if (!cn.exec(QStringLiteral("UPDATE Empresas SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE IdEmp = ?"),
               valores)) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

// True when the company of that code has no processing year; else the reason.
bool semAnos(DbConnection &cn, const QString &codigo, QString &motivo) {
  const QVariant anos = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo a INNER JOIN Empresas e ON "
                                                 "a.IdEmpCTB = e.IdEmp WHERE e.CodEmp = ?"),
                                  {codigo});
  if (!anos.isValid()) {
    motivo = QStringLiteral("Não foi possível verificar os anos de processamento da empresa.");
    return false;
  }
  if (anos.toInt() > 0) {
    motivo = TextoEmpresaComAnos();
    return false;
  }
  return true;
}

} // namespace

bool NifValido(const QString &nif) {
  if (nif.size() != 9)
    return false;
  int soma = 0;
  for (int i = 0; i < 9; ++i)
    if (!nif.at(i).isDigit() || nif.at(i).unicode() > '9')
      return false;
  for (int i = 0; i < 8; ++i)
    soma += nif.at(i).digitValue() * (9 - i);
  const int resto = soma % 11;
  const int digito = resto < 2 ? 0 : 11 - resto;
  return nif.at(8).digitValue() == digito;
}

QString TextoSenhaDiferente() {
  return QStringLiteral("Verfique a senha da Segurança Social...");
}

QString TextoEmpresaComAnos() {
  return QStringLiteral("EMPRESA COM ANOS DE PROCESSAMENTO DEFENIDOS.\rOPERAÇÃO NÃO AUTORIZADA.");
}

RecordWindowConfig Configuracao() {
  RecordWindowConfig c;
  c.titulo = QString::fromUtf8(kTitulo);
  c.legenda = QString::fromUtf8(kTitulo);
  c.tituloFicha = QStringLiteral("Ficha de Empresa");
  c.tituloLista = QStringLiteral("LISTA DE EMPRESAS CLIENTES");
  c.alturaMinima = 7500;
  c.tabela = QString::fromLatin1(kTabela);
  c.colunaCodigo = QStringLiteral("CodEmp");
  c.colunaNome = QStringLiteral("NomeEmp");
  c.colunaId = QStringLiteral("IdEmp");
  c.formVistas = 122;
  c.colunasLista = {coluna("IdEmp", "", "", 0, false),
                    coluna("CodEmp", "Empresa", "Código Interno da Empresa", 900, true),
                    coluna("NomeEmp", "Nome da Empresa", "Nome Oficial da Empresa", 3000, true),
                    coluna("MoraEmp", "Morada", "Morada da Empresa", 2600, true),
                    coluna("LocaEmp", "Localidade", "Localidade", 1800, true),
                    coluna("CPostalEmp", "Código Postal", "Código Postal ", 1800, true),
                    coluna("GerenteEmp", "Gerente", "Nome do Gerente", 1800, true),
                    coluna("TeleGerenteEmp", "Contacto do Gerente", "Contacto Telefónico do Gerente", 1400, false),
                    coluna("TeleEmp", "Telefone Empresa", "Nº Telefone da Empresa", 1400, false),
                    coluna("FaxEmp", "Fax da Empresa", "Nº Fax da Empresa", 1400, false),
                    coluna("ObsEmp", "Observações", "Observações ", 1800, true),
                    coluna("ActivaEmp", "Activa", "Activa", 1800, true, GridValueType::Boolean)};
  c.abreSempreNaLista = true;
  c.codigoSemEspacosFinais = true;
  c.escapeFocaFechar = false;
  c.fechoPerguntaComGravar = true;
  c.f5RefrescaLista = false;
  c.deleteNaJanela = true;
  c.moveSempreActivos = true;
  c.releAposGravar = true;
  c.ferramentasEmMenu = false;
  c.arraysActivados << QStringLiteral("EcrList");
  c.arraysVigiados = QStringList{QStringLiteral("EcrNum")};

  c.preparaJanela = [](RecordWindow &w) {
    w.setObjectName(QString::fromLatin1(Classe));
    criaCamposPastas(w);
    preparaCartao(w);
    w.Codigo()->setMaxLength(4);
  };
  c.modoDefinido = [](RecordWindow &w, int modo) {
    // While a code is being given the card stays on its first tab.
    auto *pastas = campo<QTabWidget>(w, QStringLiteral("SSTab1"));
    if (!pastas)
      return;
    if (modo == 2 || modo == 4)
      pastas->setCurrentIndex(0);
    for (int i = 1; i < pastas->count(); ++i)
      pastas->setTabEnabled(i, modo != 2 && modo != 4);
    const bool activo = texto(w, 0)->isEnabled();
    chkSenha(w)->setEnabled(activo);
    campo<QPushButton>(w, QStringLiteral("btSelBd_2"))->setEnabled(activo);
  };
  c.carregaFicha = [](RecordWindow &w, const QSqlRecord &) {
    // Lists without a stored position (null, hand-edited) show their first item.
    for (int i = 0; i < 5; ++i) {
      auto *l = campo<QComboBox>(w, QStringLiteral("EcrList_%1").arg(i));
      if (l->currentIndex() < 0)
        l->setCurrentIndex(0);
    }
    for (int i = 0; i < kNumTextos; ++i)
      texto(w, i)->setText(texto(w, i)->text().trimmed());
    limpaSenha(w);
  };
  c.limpaFicha = [](RecordWindow &w, const QString &) {
    for (int i = 0; i < 5; ++i)
      campo<QComboBox>(w, QStringLiteral("EcrList_%1").arg(i))->setCurrentIndex(0);
    campo<QCheckBox>(w, QStringLiteral("EcrFlag_1"))->setChecked(true); // a new company is active
    limpaSenha(w);
  };
  c.carregaDetalhe = [](RecordWindow &w) { carregaAnos(w); };
  c.operacaoPermitida = [](RecordWindow &w) {
    if (chkSenha(w)->isChecked() && senha(w, 0)->text() != senha(w, 1)->text()) {
      CV2004RotinasBase::Mensagem(TextoSenhaDiferente(), CV2004RotinasBase::TituloMensagem(), 4, 0, &w);
      return false;
    }
    return true;
  };
  c.regras = regrasEmpresa;
  c.passosGravacao = {passoSenhaEControlo};
  c.podeEliminar = [](RecordWindow &, DbConnection &cn, const QString &codigo, QString &motivo) {
    return semAnos(cn, codigo, motivo);
  };
  // Checked again inside the delete's transaction: a year registered meanwhile
  // from another workstation still stops it.
  c.passosEliminacao = {
      [](RecordWindow &, DbConnection &cn, const QString &codigo, QString &erro) { return semAnos(cn, codigo, erro); }};
  c.comandosBarra = {
      {QStringLiteral("FICHA"), QStringLiteral("GERAL"), QStringLiteral("Geral"),
       [](RecordWindow &w) { campo<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(0); }},
      {QStringLiteral("FICHA"), QStringLiteral("ANOS"), QStringLiteral("Anos Processamento"), [](RecordWindow &w) {
         auto *pastas = campo<QTabWidget>(w, QStringLiteral("SSTab1"));
         if (pastas->isTabEnabled(2))
           pastas->setCurrentIndex(2);
       }}};
  return c;
}

RecordWindow *Cria(QWidget *pai) {
  return new RecordWindow(Configuracao(), pai);
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) { return Cria(pai); });
}

} // namespace frm2004GabEmpresas
