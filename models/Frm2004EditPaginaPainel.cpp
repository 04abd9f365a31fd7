// The editor's property panel: the properties of the page and of the element
// in hand on their tabs, and what the panel hands in to them.
#include "Frm2004EditPagina.h"
#include "Frm2004EditPaginaInterno.h"

#include "CatalogoModelos.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "listings/frm2004EditCmd.h"
#include "listings/frm2004EditTexto.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

using namespace Frm2004EditPaginaInterno;

namespace {

// The property panel's scroll area: never narrower than the panel it holds,
// nor lower, so the column under the element list gives it the room it needs.
class RoloPainel : public QScrollArea {
public:
  using QScrollArea::QScrollArea;
  QSize minimumSizeHint() const override {
    QSize s = QScrollArea::minimumSizeHint();
    if (const QWidget *w = widget()) {
      s.setWidth(qMax(s.width(), qMax(w->minimumSizeHint().width(), w->minimumWidth()) +
                                     verticalScrollBar()->sizeHint().width() + 2 * frameWidth()));
      s.setHeight(qMax(s.height(), qMax(w->minimumSizeHint().height(), w->minimumHeight()) + 2 * frameWidth()));
    }
    return s;
  }

protected:
  // The panel's contents change with the element in hand: the area's own
  // minimum follows them.
  bool eventFilter(QObject *o, QEvent *e) override {
    if (o == widget() && e->type() == QEvent::LayoutRequest)
      updateGeometry();
    return QScrollArea::eventFilter(o, e);
  }
};

using T = PainelPropriedades::Tipo;

PainelPropriedades::Propriedade lista(const QString &chave, const QString &rotulo, const QStringList &opcoes,
                                      const QVariant &valor, const QVariantList &valores = {}) {
  auto p = PainelPropriedades::Propriedade::de(chave, rotulo, T::Lista, valor);
  p.opcoes = opcoes;
  p.valores = valores;
  return p;
}

PainelPropriedades::Propriedade inteiro(const QString &chave, const QString &rotulo, int valor, int minimo = 0) {
  auto p = PainelPropriedades::Propriedade::de(chave, rotulo, T::Inteiro, valor);
  p.minimo = minimo;
  p.maximo = 99999;
  return p;
}

// A number box for a value the element keeps whole: what is typed is rounded
// to the nearest whole number, halves to even, when the panel is applied.
PainelPropriedades::Propriedade inteiroArredondado(const QString &chave, const QString &rotulo, int valor) {
  auto p = PainelPropriedades::Propriedade::de(chave, rotulo, T::Decimal, double(valor));
  p.decimais = 2;
  p.minimo = 0;
  p.maximo = 99999;
  return p;
}

// A place or a size in twips as the element keeps it, fractions included.
PainelPropriedades::Propriedade twips(const QString &chave, const QString &rotulo, float valor) {
  auto p = PainelPropriedades::Propriedade::de(chave, rotulo, T::Decimal, double(valor));
  p.decimais = 2;
  p.minimo = 0;
  p.maximo = 99999;
  return p;
}

int arredondaPar(const QVariant &v) {
  return int(std::nearbyint(v.toDouble()));
}

PainelPropriedades::Propriedade texto(const QString &c, const QString &r, const QString &v) {
  return PainelPropriedades::Propriedade::de(c, r, T::Texto, v);
}

PainelPropriedades::Propriedade sim(const QString &c, const QString &r, bool v) {
  return PainelPropriedades::Propriedade::de(c, r, T::Booleano, v);
}

} // namespace

void Frm2004EditPagina::criaPainel(QSplitter *divisor) {
  auto *lado = new QWidget(divisor);
  m_frProp = lado;
  lado->setObjectName(QStringLiteral("frProp"));
  auto *ladoL = new QVBoxLayout(lado);
  ladoL->setContentsMargins(0, 0, 0, 0);
  auto *cabProp = new QHBoxLayout;
  cabProp->addWidget(new QLabel(QStringLiteral("Propriedades"), lado), 1);
  auto *fechaProp = new QToolButton(lado);
  fechaProp->setObjectName(QStringLiteral("btFechar_0"));
  fechaProp->setText(QStringLiteral("X"));
  cabProp->addWidget(fechaProp);
  ladoL->addLayout(cabProp);
  connect(fechaProp, &QToolButton::clicked, this,
          [this] { m_comandos.value(QStringLiteral("mnuPropriedades"))->trigger(); });
  auto *rolo = new RoloPainel(lado);
  rolo->setWidgetResizable(true);
  rolo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_painel = new PainelPropriedades(rolo);
  rolo->setWidget(m_painel);
  m_painel->installEventFilter(rolo);
  ladoL->addWidget(rolo, 1);
  // An edit in the panel reaches the element by its first button or F10, the
  // zone height and page width by the second or F11, anywhere in the window.
  auto *btProp = new QPushButton(QStringLiteral("Aplicar Prop. Campo (F10)"), lado);
  btProp->setObjectName(QStringLiteral("btProp"));
  auto *btSeccao = new QPushButton(QStringLiteral("Aplicar Largura/Altura (F11)"), lado);
  btSeccao->setObjectName(QStringLiteral("btSeccao"));
  auto *aplicaL = new QHBoxLayout;
  aplicaL->addWidget(btProp);
  aplicaL->addWidget(btSeccao);
  ladoL->addLayout(aplicaL);
  connect(btProp, &QPushButton::clicked, this, &Frm2004EditPagina::AplicaPropriedades);
  connect(btSeccao, &QPushButton::clicked, this, &Frm2004EditPagina::AplicaSeccao);
}

void Frm2004EditPagina::AplicaPainel() {
  QWidget *f = QApplication::focusWidget();
  if (!f || !m_painel->isAncestorOf(f))
    return;
  if (auto *c = qobject_cast<QComboBox *>(f); c && c->isEditable())
    emit c->lineEdit()->editingFinished();
  else if (auto *l = qobject_cast<QLineEdit *>(f))
    emit l->editingFinished();
  else if (auto *n = qobject_cast<QAbstractSpinBox *>(f))
    n->interpretText();
}

void Frm2004EditPagina::AplicaPropriedades() {
  AplicaPainel();
  cls2004EditElemento *alvo = emMao();
  if (!alvo)
    return;
  // The order counts: the QR geometry follows the ATCUD setting and the height,
  // the kind follows the field and then the picture flag. The values are all
  // read first, as placing the box refreshes the panel's position boxes.
  static const char *const ordem[] = {
      "BarHeight",      "DimX",         "MatchFrame", "C128User", "C39Ascii",
      "CheckDigit",     "ShowDesc",     "PosBar",     "BarType",  "ErrorCorrectionLevel",
      "QrCodeContorno", "ATCUDOff",     "ATCUD_Alt",  "Esquerda", "Topo",
      "Altura",         "Largura",      "Rotacao",    "texto",    "Formato",
      "alignHoriz",     "alignVert",    "Totais",     "nome",     "TemBorders",
      "Transparente",   "Cor",          "CorFundo",   "Letra",    "CampoNome",
      "Visivel",        "AjustaImagem", "TemImagem",  "TextoSQL", "Especial",
      "Extenso",        "Linha"};
  QList<std::pair<QString, QVariant>> valores;
  for (const char *c : ordem) {
    const QString chave = QLatin1String(c);
    if (m_painel->Tem(chave))
      valores.append({chave, m_painel->Valor(chave)});
  }
  const bool qr = alvo->QRCode;
  const cls2004EditElemento antes = *alvo;
  for (const auto &[chave, valor] : valores) {
    // A QR code's width follows its height.
    if (qr && chave == QLatin1String("Largura"))
      continue;
    aplica(chave, valor);
  }
  verificaCodBarras(alvo, antes);
  // The entry applied is named by the kind it now has.
  const cls2004EditElemento &e = *alvo;
  QString &entrada = m_actual ? m_textos[m_actual] : m_textoBase;
  if (e.Tipo() == cls2004EditElemento::Imagem)
    entrada = e.nome + QStringLiteral("(Imagem)");
  else if (e.Tipo() == cls2004EditElemento::Campo)
    entrada = QStringLiteral("(%1)").arg(e.campo);
  else
    entrada = e.nome + QStringLiteral("(Etiqueta)");
  preencheLista();
}

void Frm2004EditPagina::AplicaSeccao() {
  AplicaPainel();
  const QVariant largura = m_painel->Valor(QStringLiteral("LargPagina")),
                 altura = m_painel->Valor(QStringLiteral("AltZona"));
  aplica(QStringLiteral("LargPagina"), largura);
  aplica(QStringLiteral("AltZona"), altura);
  // Beyond what the page can hold a value is cut to it: the boxes show what was kept.
  m_painel->setValor(QStringLiteral("LargPagina"), m_modelo.LargPagina);
  m_painel->setValor(QStringLiteral("AltZona"), m_modelo.AltZona[m_zona]);
}

void Frm2004EditPagina::mudou(const QString &chave, const QVariant &v) {
  if (chave == QLatin1String("MargSup") || chave == QLatin1String("MargEsq") || chave == QLatin1String("MargInf")) {
    // The margins are the model's, read as shown when it is saved.
    aplica(chave, v);
  } else if (chave == QLatin1String("Zona")) {
    // The list being changed goes with the panel the zone fills again.
    QTimer::singleShot(0, this, [this, z = v.toInt()] { SeleccionaZona(z); });
  } else if (chave == QLatin1String("ImageFile")) {
    // A picture chosen is the element's at once (a placed one's or the Base's),
    // drawn over what lies under it.
    m_imagemRecusada = false;
    aplica(chave, v);
    cls2004EditElemento *e = emMao();
    if (e && e->TemImagem() && !m_imagemRecusada) {
      e->Transparente = true;
      m_painel->setValor(QStringLiteral("Transparente"), true);
      m_painel->setValor(QStringLiteral("TemImagem"), true);
      if (ItemTela *it = m_actual ? m_tela->Item(m_actual) : nullptr)
        it->update();
    }
  } else if (chave == QLatin1String("CampoNome")) {
    // A data field shows its field as its text on the page.
    m_painel->setValor(QStringLiteral("texto"), v.toString());
  } else if (chave == QLatin1String("Altura") && m_painel->Valor(QStringLiteral("QRCode")).toBool()) {
    m_painel->setValor(QStringLiteral("Largura"), v);
  }
}

void Frm2004EditPagina::EditaComando() {
  if (!emMao() || !m_painel->Tem(QStringLiteral("TextoSQL")))
    return;
  // With a field in the panel the command is an operator on its value; without, a "$" code or a statement.
  const int tipo = m_painel->Valor(QStringLiteral("CampoNome")).toString().trimmed().isEmpty() ? 1 : 0;
  QString comando = m_painel->Valor(QStringLiteral("TextoSQL")).toString();
  bool ok = false;
  if (EditorComando) {
    ok = EditorComando(comando, tipo, this);
  } else {
    // A connection of its own for the tester, closed with it.
    const QString cadeia = CadeiaLigacao.isEmpty() ? Sessao::atual().LigacaoAno : CadeiaLigacao;
    std::unique_ptr<DbConnection> ligacao =
        cadeia.isEmpty()
            ? nullptr
            : DbConnection::open(cadeia, DbTimeouts{Sessao::atual().TempoLigacao, Sessao::atual().TempoComando});
    frm2004EditCmd d(this);
    d.ContextoActual();
    d.mySQL = comando;
    d.Tipo = tipo;
    d.adoRS = ligacao.get();
    d.exec();
    ok = d.ok;
    comando = d.mySQL;
  }
  // The box takes the command; the element takes it when the panel is applied.
  if (ok)
    m_painel->setValor(QStringLiteral("TextoSQL"), comando);
}

// Each property on its tab, its editor under the window's own control name.
struct Frm2004EditPagina::Folhas {
  PainelPropriedades *painel;
  QString pasta, grupo;
  void operator()(PainelPropriedades::Propriedade p, const char *nome) const {
    p.pasta = pasta;
    p.grupo = grupo;
    p.nome = QString::fromLatin1(nome);
    painel->Adiciona(p);
  }
};

void Frm2004EditPagina::mostraPropriedades() {
  m_painel->Limpa();
  Folhas poe{m_painel, QString(), QString()};
  poeFolhaPagina(poe);
  const cls2004EditElemento *e = emMao();
  if (!e)
    return;
  poeFolhaCampo(poe, e);
  poeFolhaOutros(poe, e);
  poeFolhaCor(poe, e);
  if (e->CodBarras)
    poeFolhaBarras(poe, e);
}

void Frm2004EditPagina::poeFolhaPagina(Folhas &poe) {
  poe.pasta = QStringLiteral("Página");
  poe.grupo = QStringLiteral("SECÇÃO / PÁGINA");
  // The zone in hand, and its height beside the page's width; both reach the model by btSeccao (F11).
  poe(lista(QStringLiteral("Zona"), QString(), kNomesZonas, m_zona), "ListLocal");
  auto largura = inteiro(QStringLiteral("LargPagina"), QStringLiteral("Larg.Página"), m_modelo.LargPagina, 15);
  largura.maximo = MaxLargPagina;
  poe(largura, "EcrLargPag");
  poe(inteiro(QStringLiteral("AltZona"), QStringLiteral("Altura Secção"), m_modelo.AltZona[m_zona]), "EcrAltSec");
  poe.grupo = QStringLiteral(" Margens da Página");
  poe(inteiro(QStringLiteral("MargSup"), QStringLiteral("Superior"), m_modelo.MargSup), "EcrMargSup");
  poe(inteiro(QStringLiteral("MargEsq"), QStringLiteral("Esquerda"), m_modelo.MargEsq), "EcrMargEsq");
  poe(inteiro(QStringLiteral("MargInf"), QStringLiteral("Inferior"), m_modelo.MargInf), "EcrMargInf");
}

void Frm2004EditPagina::poeFolhaCampo(Folhas &poe, const cls2004EditElemento *e) {
  poe.pasta = QStringLiteral("Campo");
  poe.grupo.clear();
  poe(texto(QStringLiteral("nome"), QStringLiteral(" (Nome)"), e->nome), "EcrTxt_0");
  // The kind and the barcode/QR marks are shown only: they follow from the field, the picture flag and the control.
  poe(lista(QStringLiteral("Tipo"), QStringLiteral(" Tipo"),
            {QStringLiteral("Etiqueta"), QStringLiteral("Imagem"), QStringLiteral("Campo")}, e->Tipo()),
      "ListTipo");
  m_painel->setActivo(QStringLiteral("Tipo"), false);
  poe(texto(QStringLiteral("texto"), QStringLiteral(" Texto"), e->texto), "EcrTxt_2");
  QStringList campos{QString()};
  campos << m_campos;
  if (!m_listaCatalogo.isEmpty())
    campos = m_listaCatalogo;
  if (!e->CampoNome().isEmpty() && !campos.contains(e->CampoNome()))
    campos << e->CampoNome();
  QVariantList valores;
  for (const QString &c : campos)
    valores << c;
  // A column name may be typed as well as chosen.
  auto campo = lista(QStringLiteral("CampoNome"), QStringLiteral(" Campo"), campos, e->CampoNome(), valores);
  campo.editavel = true;
  poe(campo, "ListCampo");
  // A barcode takes its type where the others take their format.
  if (!e->CodBarras)
    poe(texto(QStringLiteral("Formato"), QStringLiteral(" Formato "), e->Formato), "EcrTxt_1");
  // A double click on the text or the format opens the text dialog.
  for (const QString &c : {QStringLiteral("texto"), QStringLiteral("Formato")})
    if (QWidget *w = m_painel->Editor(c))
      w->installEventFilter(this);
  const QStringList cond = CatalogoModelos::Condicoes(m_tipoCondicoes);
  poe(lista(QStringLiteral("Visivel"), QStringLiteral(" Condições de Visibilidade"), cond, e->Visivel), "ListVisivel");
  poe(lista(QStringLiteral("Totais"), QString(),
            {QStringLiteral("Sempre"), QStringLiteral("No Original"), QStringLiteral("Menos no Original"),
             QStringLiteral("Duplicado"), QStringLiteral("Triplicado"), QStringLiteral("Quadriplicado"),
             QStringLiteral("Quintiplicado")},
            e->Totais),
      "ListVias");
  if (QWidget *vias = m_painel->Editor(QStringLiteral("Totais")))
    vias->setToolTip(QStringLiteral("Definir Visibilidade em função da Via"));
  if (e->CodBarras) {
    QStringList tipos;
    for (int i = 0; i <= 14; ++i)
      tipos << cls2004EditElemento::NomeBarType(i);
    poe(lista(QStringLiteral("BarType"), QStringLiteral(" Tipo"), tipos, e->BarType()), "TipoBAR");
  }
  poe(sim(QStringLiteral("CodBarras"), QStringLiteral("Código de Barras"), e->CodBarras), "chkBar");
  poe(sim(QStringLiteral("QRCode"), QStringLiteral("QR Code"), e->QRCode), "chkQR");
  m_painel->setActivo(QStringLiteral("CodBarras"), false);
  m_painel->setActivo(QStringLiteral("QRCode"), false);
}

void Frm2004EditPagina::poeFolhaOutros(Folhas &poe, const cls2004EditElemento *e) {
  poe.pasta = QStringLiteral("Outros");
  poe(twips(QStringLiteral("Esquerda"), QStringLiteral("Esq."), e->Esquerda), "valor_0");
  poe(twips(QStringLiteral("Topo"), QStringLiteral("Topo"), e->Topo), "valor_1");
  poe(twips(QStringLiteral("Largura"), QStringLiteral("Larg."), e->Largura), "valor_2");
  poe(twips(QStringLiteral("Altura"), QStringLiteral("Altura"), e->Altura()), "valor_3");
  // A QR code's width follows its height.
  m_painel->setActivo(QStringLiteral("Largura"), !e->QRCode);
  // Its settings stand where the others keep their alignment and rotation.
  if (!e->QRCode) {
    poe.grupo = QStringLiteral(" Alinhamento");
    poe(lista(QStringLiteral("alignHoriz"), QStringLiteral(" Horiz."),
              {QStringLiteral("Esquerda"), QStringLiteral("Direita"), QStringLiteral("Centrado")}, e->alignHoriz),
        "ListHoriz");
    poe(lista(QStringLiteral("alignVert"), QStringLiteral(" Vertical"),
              {QStringLiteral("Topo"), QStringLiteral("Centrado"), QStringLiteral("Fundo")}, e->alignVert),
        "ListVert");
    if (e->CodBarras)
      poe(lista(QStringLiteral("PosBar"), QStringLiteral(" Rotação"),
                {QStringLiteral("0 Graus"), QStringLiteral("90 Graus"), QStringLiteral("180 Graus"),
                 QStringLiteral("270 Graus")},
                e->PosBar()),
          "ListRotBar");
    else
      poe(inteiroArredondado(QStringLiteral("Rotacao"), QStringLiteral(" Rotação"), e->Rotacao), "valor_4");
    poe.grupo.clear();
  }
  if (e->QRCode) {
    poe(inteiroArredondado(QStringLiteral("ATCUD_Alt"), QStringLiteral("Altura"), e->ATCUD_Alt()), "EcrAltura");
    poe(sim(QStringLiteral("QrCodeContorno"), QStringLiteral("Contorno no QR"), e->QrCodeContorno), "chkQRContorno");
  }
  if (e->QRCode) {
    poe(lista(QStringLiteral("ErrorCorrectionLevel"), QStringLiteral(" Nível de correcção erro"),
              {QStringLiteral("0 - L"), QStringLiteral("1 - M"), QStringLiteral("2 - Q"), QStringLiteral("3 - H")},
              e->ErrorCorrectionLevel()),
        "ListECL");
    poe(sim(QStringLiteral("ATCUDOff"), QStringLiteral("Esconde ATCUD"), e->ATCUDOff()), "chkATCUD");
  }
  poe(sim(QStringLiteral("Extenso"), QStringLiteral("Extenso"), e->Extenso), "Extenso");
  poe(texto(QStringLiteral("TextoSQL"), QString(), e->TextoSQL), "txtSQL");
  // A double click on it opens the command tester.
  if (QWidget *w = m_painel->Editor(QStringLiteral("TextoSQL"))) {
    w->setToolTip(QStringLiteral("Duplo Click -> Editor de comandos"));
    w->installEventFilter(this);
  }
  poe(sim(QStringLiteral("Especial"), QStringLiteral("Campo Especial"), e->Especial), "chkEspecial");
}

void Frm2004EditPagina::poeFolhaCor(Folhas &poe, const cls2004EditElemento *e) {
  poe.pasta = QStringLiteral("Cor");
  // The picture is chosen with its "..." button alone.
  auto imagem = PainelPropriedades::Propriedade::de(QStringLiteral("ImageFile"), QString(), T::Ficheiro, e->ImageFile);
  imagem.soBotao = true;
  poe(imagem, "btPicture");
  poe(sim(QStringLiteral("AjustaImagem"), QStringLiteral("Preencher/Ajustar"), e->AjustaImagem), "chkAjusta");
  poe(sim(QStringLiteral("TemImagem"), QStringLiteral("Campo de Imagem"), e->TemImagem()), "chkImagem");
  poe(sim(QStringLiteral("Linha"), QStringLiteral("Só Linha"), e->Linha), "chkLinha");
  poe(sim(QStringLiteral("Transparente"), QStringLiteral("Transparente"), e->Transparente), "chkTransp");
  poe(sim(QStringLiteral("TemBorders"), QStringLiteral("Contorno"), e->TemBorders), "chkBorder");
  // A barcode has no picture and is never see-through; a QR code has neither
  // the picture nor the outline frames.
  for (const char *c : {"Transparente", "Linha", "TemImagem", "AjustaImagem", "ImageFile"})
    m_painel->setActivo(QLatin1String(c), !e->CodBarras && !e->QRCode);
  m_painel->setActivo(QStringLiteral("TemBorders"), !e->QRCode);
  // The font: its sample in the font, named by it, beside its "..." button.
  auto letraAmostra =
      PainelPropriedades::Propriedade::de(QStringLiteral("Letra"), QStringLiteral(" Fonte Letra"), T::Letra, e->Letra);
  letraAmostra.botaoLetra = QStringLiteral("btLetra");
  poe(letraAmostra, "LblLetra");
  // Each colour: its swatch beside its "..." button.
  auto fundo = PainelPropriedades::Propriedade::de(QStringLiteral("CorFundo"), QStringLiteral(" Cor Fundo"), T::Cor,
                                                   corDe(e->CorFundo));
  fundo.soBotao = true;
  poe(fundo, "LblCor_0");
  auto letra =
      PainelPropriedades::Propriedade::de(QStringLiteral("Cor"), QStringLiteral(" Cor Letra"), T::Cor, corDe(e->Cor));
  letra.soBotao = true;
  poe(letra, "LblCor_1");
}

void Frm2004EditPagina::poeFolhaBarras(Folhas &poe, const cls2004EditElemento *e) {
  poe.pasta = QStringLiteral("cBar");
  poe(sim(QStringLiteral("C128User"), QStringLiteral("C128 User"), e->C128User), "ecrFlag_0");
  poe(sim(QStringLiteral("C39Ascii"), QStringLiteral("C39 Ascii"), e->C39Ascii), "ecrFlag_1");
  poe(sim(QStringLiteral("CheckDigit"), QStringLiteral("Check Digit"), e->CheckDigit), "ecrFlag_2");
  poe(sim(QStringLiteral("MatchFrame"), QStringLiteral("Ajusta ao tamanho"), e->MatchFrame), "ecrFlag_3");
  poe(sim(QStringLiteral("ShowDesc"), QStringLiteral("Com Descrição"), e->ShowDesc), "ecrFlag_4");
  auto milimetros = [](const QString &c, const QString &r, float v) {
    auto p = PainelPropriedades::Propriedade::de(c, r, T::Decimal, double(v));
    p.minimo = 0;
    p.maximo = 1000;
    return p;
  };
  poe(milimetros(QStringLiteral("BarHeight"), QStringLiteral(" Altura (milimetros)"), e->BarHeight), "valor_5");
  poe(milimetros(QStringLiteral("DimX"), QStringLiteral(" Dim X (milimetros)"), e->DimX), "valor_6");
}

void Frm2004EditPagina::EditaTextoLongo(const QString &chave) {
  const cls2004EditElemento *e = emMao();
  if (!e || !m_painel->Tem(chave))
    return;
  frm2004EditTexto editor(this);
  if (chave == QLatin1String("texto")) {
    // The text is edited in the font and alignment the panel shows.
    const QFont letra = m_painel->Valor(QStringLiteral("Letra")).value<QFont>();
    if (!letra.family().isEmpty())
      editor.EditText->setFont(letra);
    const Qt::Alignment alinhamentos[3] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    const int horiz = m_painel->Valor(QStringLiteral("alignHoriz")).toInt();
    editor.EditText->document()->setDefaultTextOption(QTextOption(alinhamentos[qBound(0, horiz, 2)]));
  }
  editor.EditText->setPlainText(m_painel->Valor(chave).toString());
  editor.exec();
  if (!editor.bOk)
    return;
  m_painel->setValor(chave, editor.EditText->toPlainText());
  AplicaPropriedades();
}

void Frm2004EditPagina::aplica(const QString &chave, const QVariant &v) {
  m_alterado = true;
  cls2004EditElemento *e = emMao();
  static const QStringList pagina{QStringLiteral("MargSup"), QStringLiteral("MargEsq"), QStringLiteral("MargInf"),
                                  QStringLiteral("LargPagina"), QStringLiteral("AltZona")};
  if (pagina.contains(chave)) {
    aplicaPagina(chave, v);
    return;
  }
  if (!e)
    return;
  bool geometria = false;
  if (chave == QLatin1String("nome"))
    e->nome = v.toString();
  else if (chave == QLatin1String("texto"))
    e->texto = v.toString();
  else if (chave == QLatin1String("CampoNome"))
    e->setCampoNome(v.toString());
  else if (chave == QLatin1String("Formato"))
    e->Formato = v.toString();
  else if (chave == QLatin1String("Esquerda") || chave == QLatin1String("Topo") || chave == QLatin1String("Largura") ||
           chave == QLatin1String("Altura")) {
    if (!aplicaCaixa(e, chave, v))
      return;
    geometria = true;
  } else if (chave == QLatin1String("Letra"))
    e->Letra = v.value<QFont>();
  else if (chave == QLatin1String("Cor"))
    e->Cor = corPara(v.value<QColor>());
  else if (chave == QLatin1String("CorFundo"))
    e->CorFundo = corPara(v.value<QColor>());
  else if (chave == QLatin1String("alignHoriz"))
    e->alignHoriz = v.toInt();
  else if (chave == QLatin1String("TemBorders"))
    e->TemBorders = v.toBool();
  else if (chave == QLatin1String("Transparente"))
    e->Transparente = v.toBool();
  else if (chave == QLatin1String("Linha"))
    e->Linha = v.toBool();
  else if (chave == QLatin1String("ImageFile")) {
    // A file that is no picture is told; the element keeps the picture it had, or none, and its file.
    const QString ficheiro = e->ImageFile;
    const bool tinha = e->TemImagem();
    if (!e->setImageFile(v.toString())) {
      m_imagemRecusada = true;
      e->ImageFile = ficheiro;
      e->setTemImagem(tinha);
      m_painel->setValor(QStringLiteral("ImageFile"), ficheiro);
      CV2004RotinasBase::Mensagem(QStringLiteral("O ficheiro escolhido não é uma imagem que se possa ler."), Titulo, 2,
                                  0, this);
    }
    e->setTemImagem(e->TemImagem());
  } else if (chave == QLatin1String("AjustaImagem"))
    e->AjustaImagem = v.toBool();
  else if (chave == QLatin1String("Visivel"))
    e->Visivel = v.toInt();
  else if (chave == QLatin1String("Totais"))
    e->Totais = v.toInt();
  else if (chave == QLatin1String("Especial"))
    e->Especial = v.toBool();
  else if (chave == QLatin1String("TextoSQL"))
    e->TextoSQL = v.toString();
  else if (chave == QLatin1String("Extenso"))
    e->Extenso = v.toBool();
  else if (chave == QLatin1String("BarType"))
    e->setBarType(v.toInt());
  else if (chave == QLatin1String("ShowDesc"))
    e->ShowDesc = v.toBool();
  else if (chave == QLatin1String("alignVert"))
    e->alignVert = v.toInt();
  else if (chave == QLatin1String("PosBar"))
    e->setPosBar(v.toInt());
  else if (chave == QLatin1String("Rotacao"))
    e->Rotacao = arredondaPar(v);
  else if (chave == QLatin1String("ATCUD_Alt"))
    e->setATCUD_Alt(arredondaPar(v));
  else if (chave == QLatin1String("QrCodeContorno"))
    e->QrCodeContorno = v.toBool();
  else if (chave == QLatin1String("TemImagem"))
    e->setTemImagem(v.toBool());
  else if (chave == QLatin1String("C128User"))
    e->C128User = v.toBool();
  else if (chave == QLatin1String("C39Ascii"))
    e->C39Ascii = v.toBool();
  else if (chave == QLatin1String("MatchFrame"))
    e->MatchFrame = v.toBool();
  else if (chave == QLatin1String("BarHeight"))
    e->BarHeight = float(v.toDouble());
  else if (chave == QLatin1String("DimX"))
    e->DimX = float(v.toDouble());
  else if (chave == QLatin1String("CheckDigit"))
    e->CheckDigit = v.toBool();
  else if (chave == QLatin1String("ErrorCorrectionLevel"))
    e->setErrorCorrectionLevel(v.toInt());
  else if (chave == QLatin1String("ATCUDOff")) {
    e->setATCUDOff(v.toBool());
    if (m_actual) {
      m_tela->setGeometria(m_actual, caixaNaTela(*e));
      geometria = true;
    }
  }
  if (ItemTela *it = m_actual ? m_tela->Item(m_actual) : nullptr) {
    it->setTexto(e->texto);
    it->update();
  }
  if (geometria)
    geometriaMudou({m_actual});
  else if (chave == QLatin1String("nome") || chave == QLatin1String("CampoNome") || chave == QLatin1String("ImageFile"))
    preencheLista();
}

void Frm2004EditPagina::verificaCodBarras(cls2004EditElemento *e, const cls2004EditElemento &antes) {
  const QString erro = e->ErroCodBarras();
  if (erro.isEmpty())
    return;
  // The barcode options the data cannot take give way to the ones it had; a
  // text the symbology cannot take stays, shown for what it is.
  cls2004EditElemento comAntigas = *e;
  comAntigas.copiaOpcoesBarras(antes);
  if (!(comAntigas == *e) && comAntigas.ErroCodBarras().isEmpty()) {
    e->copiaOpcoesBarras(antes);
    m_painel->setValor(QStringLiteral("BarType"), e->BarType());
    m_painel->setValor(QStringLiteral("PosBar"), e->PosBar());
    m_painel->setValor(QStringLiteral("BarHeight"), double(e->BarHeight));
    m_painel->setValor(QStringLiteral("DimX"), double(e->DimX));
    for (const auto &[chave, v] : {std::pair{"C128User", e->C128User}, std::pair{"C39Ascii", e->C39Ascii},
                                   std::pair{"CheckDigit", e->CheckDigit}, std::pair{"MatchFrame", e->MatchFrame},
                                   std::pair{"ShowDesc", e->ShowDesc}})
      m_painel->setValor(QLatin1String(chave), v);
    if (ItemTela *it = m_actual ? m_tela->Item(m_actual) : nullptr)
      it->update();
  }
  CV2004RotinasBase::Mensagem(erro, Titulo, 0, 0, this);
}

void Frm2004EditPagina::aplicaPagina(const QString &chave, const QVariant &v) {
  const int n = v.toInt();
  if (chave == QLatin1String("MargSup"))
    m_modelo.MargSup = n;
  else if (chave == QLatin1String("MargEsq"))
    m_modelo.MargEsq = n;
  else if (chave == QLatin1String("MargInf"))
    m_modelo.MargInf = n;
  else if (chave == QLatin1String("LargPagina"))
    m_modelo.LargPagina = n;
  else {
    // The zone edited gives way to the page's limit.
    int outras = 0;
    for (int z = 0; z < 3; ++z)
      if (z != m_zona)
        outras += m_modelo.AltZona[z];
    m_modelo.AltZona[m_zona] = std::min(n, MaxAltPagina - 100 - 3 * EntreZonas - outras);
  }
  if (chave == QLatin1String("LargPagina"))
    limitaPagina();
  redesenha();
}

bool Frm2004EditPagina::aplicaCaixa(cls2004EditElemento *e, const QString &chave, const QVariant &v) {
  // The Base element has no box on the page: its own values change.
  if (!m_actual) {
    const float n = float(v.toDouble());
    if (chave == QLatin1String("Esquerda"))
      e->Esquerda = n;
    else if (chave == QLatin1String("Topo"))
      e->Topo = n;
    else if (chave == QLatin1String("Largura"))
      e->Largura = std::max(n, 1.0f);
    else
      e->setAltura(std::max(n, 1.0f));
    return false;
  }
  // The element takes the number as typed; its box on the page, in whole twips, follows.
  const float n = float(v.toDouble());
  if (chave == QLatin1String("Esquerda"))
    e->Esquerda = n;
  else if (chave == QLatin1String("Topo"))
    e->Topo = n;
  else if (chave == QLatin1String("Largura"))
    e->Largura = n;
  else
    e->setAltura(n);
  m_tela->setGeometria(m_actual, caixaNaTela(*e));
  return true;
}
