#include "ModeloImpressao.h"

#include "cls2004EditCampos.h"

#include "payslips/Cls07EditObj.h"
#include "platform/sys/AppSettings.h"

#include <QLocale>
#include <cmath>

namespace {

QString flag(bool v) {
  return v ? QStringLiteral("1") : QStringLiteral("0");
}

// The height of the ATCUD line the editor gives a QR code.
constexpr int AltLinhaATCUD = 180;

const char *const kZonas[] = {"Cabeçalho", "Linhas", "Roda-pé"};

// The font and the colours of an element, from its style.
void leEstilo(const Cls07EditObj &o, const DefinitionContainer::Style &estilo, cls2004EditElemento &e) {
  e.Letra = QFont(o.LetraName().trimmed().isEmpty() ? QStringLiteral("Arial") : o.LetraName().trimmed());
  // A record without a size takes 8 points.
  e.Letra.setPointSizeF(o.LetraSize() > 0 ? o.LetraSize() : 8.0);
  e.Letra.setBold(o.LetraBold());
  e.Letra.setItalic(o.LetraItalic());
  e.Letra.setUnderline(o.LetraUnderline());
  e.Letra.setStrikeOut(o.LetraStrikethru());
  e.LetraCharset = Cls07EditObj::numero(estilo.values.value(QStringLiteral("LetraCharset")));
  e.Cor = qint32(o.Cor());
  e.CorFundo = qint32(o.CorFundo());
}

} // namespace

int ModeloImpressao::TipoRegisto(int tipoDoc) {
  return tipoDoc == TipoCurto ? 1 : tipoDoc == TipoPagina ? 2 : 0;
}

QString ModeloImpressao::Valida() const {
  // The margins, the page's width, the zones' heights and the copies are
  // taken as they stand; a zone beyond the page's three has no place to be.
  for (const cls2004EditElemento &e : Elementos) {
    const QString nome = e.nome.trimmed().isEmpty() ? QStringLiteral("(sem nome)") : e.nome.trimmed();
    if (e.Posicao < 0 || e.Posicao > 2)
      return QStringLiteral("O elemento %1 está numa zona que não existe (%2).").arg(nome).arg(e.Posicao);
    if (e.Largura < 0 || e.Altura() < 0)
      return QStringLiteral("O elemento %1 tem um tamanho negativo.").arg(nome);
    if (e.Visivel < 0 || e.Visivel > 999)
      return QStringLiteral("O elemento %1 tem uma condição de impressão inválida.").arg(nome);
    if (e.Rotacao < 0 || e.Rotacao > 9999)
      return QStringLiteral("O elemento %1 tem uma rotação inválida.").arg(nome);
  }
  return QString();
}

DefinitionContainer ModeloImpressao::Definicao() const {
  DefinitionContainer d;
  Cls07EditObj o(&d);
  for (int z = 1; z <= 3; ++z) {
    o.AddColumn(z);
    o.setDimensoes(MargSup, MargEsq, LargPagina, AltZona[z - 1]);
    o.setTexto(QStringLiteral("texto"), QString::number(MargInf));
    o.setTexto(QStringLiteral("nome"), QString::number(TipoDoc));
    o.setVer_SS_IRS(EscondeSSIRS);
    o.setVerFerias(EscondeFerias);
  }
  int n = 3;
  for (const cls2004EditElemento &e : Elementos) {
    o.AddColumn(++n);
    o.setTexto(QStringLiteral("nome"), e.nome);
    o.setTexto(QStringLiteral("texto"), e.texto);
    o.setTexto(QStringLiteral("CampoNome"), e.CampoNome());
    o.setTexto(QStringLiteral("CampoID"), QStringLiteral("0"));
    o.setTexto(QStringLiteral("Formato"), e.Formato);
    o.setTexto(QStringLiteral("cmdSQL"), e.TextoSQL);
    o.setTexto(QStringLiteral("Seccao"), QString::number(e.Posicao));
    o.setTexto(QStringLiteral("ViasVer"), QString::number(e.Totais));
    o.setTexto(QStringLiteral("AlignHorizontal"), QString::number(e.alignHoriz));
    o.setTexto(QStringLiteral("AlignVertical"), QString::number(e.alignVert));
    o.setTexto(QStringLiteral("TemBorders"), flag(e.TemBorders));
    o.setTexto(QStringLiteral("Transparente"), flag(e.Transparente));
    o.setTopo(e.Topo);
    o.setEsquerda(e.Esquerda);
    o.setLargura(e.Largura);
    o.setAltura(e.Altura());
    o.setAjustaImagem(e.AjustaImagem);
    o.setTemImagem(e.TemImagem());
    o.setTipo(e.Tipo());
    o.setVisivel(e.Visivel);
    o.setRotacao(e.Rotacao);
    o.setExtenso(e.Extenso);
    o.setEspecial(e.Especial);
    o.setLinha(e.Linha);
    o.setCodBarras(e.CodBarras);
    o.setBarRotacao(e.PosBar());
    o.setBarType(e.BarType());
    o.setC128User(e.C128User);
    o.setC39Ascii(e.C39Ascii);
    o.setCheckDigit(e.CheckDigit);
    o.setMatchFrame(e.MatchFrame);
    o.setDimX(e.DimX);
    o.setBarHeight(e.BarHeight);
    o.setShowDesc(e.ShowDesc);
    o.setQRCode(e.QRCode);
    o.setErrorCorrectionLevel(e.ErrorCorrectionLevel());
    o.setATCUDOff(e.ATCUDOff());
    o.setQRContorno(e.QrCodeContorno);
    o.setATCUD_Alt(e.ATCUD_Alt());
    o.setEstilo(QStringLiteral("LetraName"), e.Letra.family());
    o.setEstilo(QStringLiteral("LetraSize"), QString::number(e.Letra.pointSizeF(), 'f', 4));
    o.setEstilo(QStringLiteral("LetraBold"), flag(e.Letra.bold()));
    o.setEstilo(QStringLiteral("LetraItalic"), flag(e.Letra.italic()));
    o.setEstilo(QStringLiteral("LetraUnderline"), flag(e.Letra.underline()));
    o.setEstilo(QStringLiteral("LetraStrikethru"), flag(e.Letra.strikeOut()));
    o.setEstilo(QStringLiteral("LetraCharset"), QString::number(e.LetraCharset));
    o.setEstilo(QStringLiteral("Cor"), QString::number(e.Cor));
    o.setEstilo(QStringLiteral("CorFundo"), QString::number(e.CorFundo));
    if (e.Tipo() == cls2004EditElemento::Imagem)
      o.setImagem(e.Figura);
  }
  return d;
}

QString ModeloImpressao::ChaveTextos() {
  return AppSettings::installationKey(QStringLiteral("ChaveTextosModelos"), Cls07EditObj::ChaveTextosOmissao());
}

std::optional<ModeloImpressao> ModeloImpressao::DaDefinicao(const DefinitionContainer &def, QString &erro) {
  DefinitionContainer d = def;
  Cls07EditObj::DecifraTextos(d, ChaveTextos());
  Cls07EditObj o(&d);
  ModeloImpressao m;
  for (int z = 1; z <= 3; ++z) {
    // A zone's style holds nothing of it: the entry alone is needed.
    o.SetColumn(z);
    if (!d.entry(QStringLiteral("E%1").arg(z))) {
      erro =
          QStringLiteral("Falta a zona %1 (E%2) na definição do modelo.").arg(QString::fromUtf8(kZonas[z - 1])).arg(z);
      return std::nullopt;
    }
    m.AltZona[z - 1] = qRound(o.Altura());
    m.LargPagina = qRound(o.Largura());
    m.MargEsq = qRound(o.Esquerda());
    m.MargSup = qRound(o.Topo());
    m.MargInf = Cls07EditObj::numero(o.texto());
    m.TipoDoc = Cls07EditObj::numero(o.nome().trimmed());
    m.EscondeFerias = o.VerFerias();
    m.EscondeSSIRS = o.Ver_SS_IRS();
  }
  cls2004EditCampos catalogo;
  catalogo.LoadCampos(m.TipoDoc);
  const int total = int(d.entries().size());
  for (int k = 4; k <= total; ++k) {
    // A gap in the elements' numbers would have the element before it read
    // twice and the last one never read.
    if (!d.entry(QStringLiteral("E%1").arg(k))) {
      erro = QStringLiteral("O elemento E%1 da definição não pode ser lido (falta o elemento).").arg(k);
      return std::nullopt;
    }
    // An element without its style is read all the same: it keeps the font
    // and the picture a new element has.
    const bool comEstilo = o.SetColumn(k);
    cls2004EditElemento e;
    e.Posicao = o.Seccao();
    e.CodBarras = o.CodBarras();
    // A record marked both a barcode and a QR code is a barcode.
    e.QRCode = o.QRCode() && !o.CodBarras();
    if (comEstilo)
      leEstilo(o, *d.style(QStringLiteral("F%1").arg(k)), e);
    const bool atcudOff = o.ATCUDOff();
    const int atcudAlt = o.ATCUD_Alt();
    if (e.QRCode) {
      e.setATCUDOff(atcudOff);
      if (!atcudOff && o.Largura() == o.Altura()) {
        // A box that holds the square alone gets an ATCUD line of the
        // standard height above it.
        e.setATCUD_Alt(AltLinhaATCUD);
        e.setAltura(o.Largura() + AltLinhaATCUD);
      } else {
        e.setATCUD_Alt(atcudAlt);
        e.setAltura(o.Altura());
        e.Largura = o.Largura();
      }
    } else {
      e.setATCUDOff(atcudOff);
      e.Largura = o.Largura();
      e.setAltura(o.Altura());
      e.setATCUD_Alt(0);
    }
    e.Esquerda = o.Esquerda();
    // A QR code above its zone is placed at the zone's top; any other element
    // keeps its top, above or below the zone as it was placed.
    e.Topo = e.QRCode && o.Topo() < 0 ? 0.0f : o.Topo();
    e.BarHeight = o.BarHeight();
    e.setPosBar(o.BarRotacao());
    e.setBarType(o.BarType());
    e.C128User = o.C128User();
    e.C39Ascii = o.C39Ascii();
    e.CheckDigit = o.CheckDigit();
    e.MatchFrame = o.MatchFrame();
    e.DimX = o.DimX();
    e.ShowDesc = o.ShowDesc();
    e.setErrorCorrectionLevel(o.ErrorCorrectionLevel());
    e.QrCodeContorno = o.QRContorno();
    e.Transparente = o.Transparente();
    e.nome = o.nome();
    e.campo = o.CampoID();
    // A stored field number names the catalogue's column, none on a pay slip.
    e.setCampoNome(e.campo >= 1 ? catalogo.CampoNome(e.campo) : o.CampoNome());
    if (e.campo >= 1)
      e.CampoNomeLido = o.CampoNome();
    e.alignHoriz = o.AlignHorizontal();
    e.alignVert = o.AlignVertical();
    e.Formato = o.Formato();
    e.texto = o.texto();
    e.TemBorders = o.TemBorders();
    e.Linha = o.Linha();
    e.Visivel = o.Visivel();
    e.Rotacao = o.Rotacao();
    e.Totais = o.ViasVer();
    e.AjustaImagem = o.AjustaImagem();
    e.setTemImagem(o.TemImagem());
    e.Especial = o.Especial();
    e.TextoSQL = o.cmdSQL();
    e.Extenso = o.Extenso();
    if (e.TemImagem() && comEstilo)
      e.Figura = o.Imagem();
    m.Elementos << e;
  }
  const QString problema = m.Valida();
  if (!problema.isEmpty()) {
    erro = problema;
    return std::nullopt;
  }
  return m;
}
