#include "ModeloImpressao.h"

#include "cls2004EditCampos.h"

#include "payslips/Cls07EditObj.h"

#include <QLocale>
#include <cmath>

namespace {

QString flag(bool v) {
  return v ? QStringLiteral("1") : QStringLiteral("0");
}

QString digitos(int v, int largura) {
  return QStringLiteral("%1").arg(v, largura, 10, QLatin1Char('0'));
}

// "##0.000" with the decimal comma, left-aligned in ten characters.
QString milimetros(float v) {
  return QString::number(double(v), 'f', 3)
      .replace(QLatin1Char('.'), QLatin1Char(','))
      .leftJustified(10, QLatin1Char(' '), true);
}

float lerMilimetros(const QString &t) {
  bool ok = false;
  const float v = QString(t).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toFloat(&ok);
  return ok ? v : 0.0f;
}

int numeroCampo(const QString &registo, int pos, int largura) {
  return Cls07EditObj::numero(DefinitionContainer::field(registo, pos, largura));
}

const char *const kZonas[] = {"Cabeçalho", "Linhas", "Roda-pé"};

} // namespace

int ModeloImpressao::TipoRegisto(int tipoDoc) {
  return tipoDoc == TipoCurto ? 1 : tipoDoc == TipoPagina ? 2 : 0;
}

QString ModeloImpressao::Valida() const {
  if (TipoDoc != TipoCurto && TipoDoc != TipoPagina)
    return QStringLiteral("O tipo de modelo %1 não é um tipo de recibo.").arg(TipoDoc);
  if (MargSup < 0 || MargEsq < 0 || MargInf < 0)
    return QStringLiteral("As margens da página não podem ser negativas.");
  if (LargPagina <= 0)
    return QStringLiteral("A largura da página tem de ser maior que zero.");
  for (int z = 0; z < 3; ++z)
    if (AltZona[z] < 0)
      return QStringLiteral("A altura da zona %1 não pode ser negativa.").arg(QString::fromUtf8(kZonas[z]));
  for (const cls2004EditElemento &e : Elementos) {
    const QString nome = e.nome.trimmed().isEmpty() ? QStringLiteral("(sem nome)") : e.nome.trimmed();
    if (e.Posicao < 0 || e.Posicao > 2)
      return QStringLiteral("O elemento %1 está numa zona que não existe (%2).").arg(nome).arg(e.Posicao);
    if (e.Largura < 0 || e.Altura() < 0)
      return QStringLiteral("O elemento %1 tem um tamanho negativo.").arg(nome);
    const int l = qRound(e.Esquerda), t = qRound(e.Topo), w = qRound(e.Largura), h = qRound(e.Altura());
    if (l < 0 || t < 0 || l + w > LargPagina || t + h > AltZona[e.Posicao])
      return QStringLiteral("O elemento %1 sai fora da zona %2.").arg(nome, QString::fromUtf8(kZonas[e.Posicao]));
    if (e.Visivel < 0 || e.Visivel > 999)
      return QStringLiteral("O elemento %1 tem uma condição de impressão inválida.").arg(nome);
    if (e.Totais < 0 || e.Totais > 6)
      return QStringLiteral("O elemento %1 tem uma indicação de vias inválida.").arg(nome);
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
    o.setAtributo(12, flag(EscondeSSIRS));
    o.setAtributo(13, flag(EscondeFerias));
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
    o.setDimensoes(qRound(e.Topo), qRound(e.Esquerda), qRound(e.Largura), qRound(e.Altura()));
    o.setAtributo(1, flag(e.AjustaImagem));
    o.setAtributo(2, flag(e.TemImagem()));
    o.setAtributo(3, QString::number(e.Tipo()));
    o.setAtributo(4, digitos(e.Visivel, 3));
    o.setAtributo(7, digitos(e.Rotacao, 4));
    o.setAtributo(11, flag(e.Extenso));
    o.setAtributo(12, flag(e.Especial));
    o.setAtributo(13, flag(e.Linha));
    o.setAtributo(18, flag(e.CodBarras));
    o.setAtributo(19, QString::number(e.PosBar()));
    o.setAtributo(20, digitos(e.BarType(), 2));
    o.setAtributo(22, flag(e.C128User));
    o.setAtributo(23, flag(e.C39Ascii));
    o.setAtributo(24, flag(e.CheckDigit));
    o.setAtributo(25, flag(e.MatchFrame));
    o.setAtributo(26, milimetros(e.DimX));
    o.setAtributo(36, milimetros(e.BarHeight));
    o.setAtributo(46, flag(e.ShowDesc));
    o.setAtributo(47, flag(e.QRCode));
    o.setAtributo(48, QString::number(e.ErrorCorrectionLevel()));
    o.setAtributo(49, flag(e.ATCUDOff()));
    o.setAtributo(50, flag(e.QrCodeContorno));
    o.setAtributo(51, digitos(e.ATCUD_Alt(), 4));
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

std::optional<ModeloImpressao> ModeloImpressao::DaDefinicao(const DefinitionContainer &def, QString &erro) {
  DefinitionContainer d = def;
  Cls07EditObj o(&d);
  ModeloImpressao m;
  for (int z = 1; z <= 3; ++z) {
    if (!o.SetColumn(z)) {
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
  if (m.TipoDoc != TipoCurto && m.TipoDoc != TipoPagina) {
    erro = QStringLiteral("O modelo é do tipo %1, que não é um tipo de recibo.").arg(m.TipoDoc);
    return std::nullopt;
  }
  const int total = int(d.entries().size());
  for (int k = 4; k <= total; ++k) {
    if (!o.SetColumn(k)) {
      erro = QStringLiteral("O elemento E%1 da definição não pode ser lido (falta o elemento ou o seu estilo).").arg(k);
      return std::nullopt;
    }
    const QString atr = d.text(QStringLiteral("E%1").arg(k), QStringLiteral("Atributos"));
    cls2004EditElemento e;
    e.Posicao = o.Seccao();
    e.CodBarras = numeroCampo(atr, 18, 1) == 1;
    e.QRCode = !e.CodBarras && numeroCampo(atr, 47, 1) == 1;
    e.Letra = QFont(o.LetraName().trimmed().isEmpty() ? QStringLiteral("Arial") : o.LetraName().trimmed());
    e.Letra.setPointSizeF(o.LetraSize());
    e.Letra.setBold(o.LetraBold());
    e.Letra.setItalic(o.LetraItalic());
    e.Letra.setUnderline(o.LetraUnderline());
    e.Letra.setStrikeOut(o.LetraStrikethru());
    const DefinitionContainer::Style *s = d.style(QStringLiteral("F%1").arg(k));
    e.LetraCharset = Cls07EditObj::numero(s ? s->values.value(QStringLiteral("LetraCharset")) : QString());
    const bool atcudOff = numeroCampo(atr, 49, 1) == 1;
    const int atcudAlt = numeroCampo(atr, 51, 4);
    if (e.QRCode) {
      e.setATCUDOff(atcudOff);
      if (!atcudOff && o.Largura() == o.Altura()) {
        // A box that holds the square alone gets its ATCUD line above it.
        e.setATCUD_Alt(atcudAlt);
        e.setAltura(o.Largura() + e.ATCUD_Alt());
      } else {
        e.setATCUD_Alt(atcudAlt);
        e.setAltura(o.Altura());
        e.Largura = o.Largura();
      }
    } else {
      e.setATCUDOff(atcudOff);
      e.Largura = o.Largura();
      e.setAltura(o.Altura());
      e.setATCUD_Alt(atcudAlt);
    }
    e.Esquerda = o.Esquerda();
    // A QR code above its zone is placed at the zone's top; any other element
    // keeps its top (and is refused below when it lies outside the zone).
    e.Topo = e.QRCode && o.Topo() < 0 ? 0.0f : o.Topo();
    e.BarHeight = lerMilimetros(DefinitionContainer::field(atr, 36, 10));
    e.setPosBar(numeroCampo(atr, 19, 1));
    e.setBarType(numeroCampo(atr, 20, 2));
    e.C128User = numeroCampo(atr, 22, 1) == 1;
    e.C39Ascii = numeroCampo(atr, 23, 1) == 1;
    e.CheckDigit = numeroCampo(atr, 24, 1) == 1;
    e.MatchFrame = numeroCampo(atr, 25, 1) == 1;
    e.DimX = lerMilimetros(DefinitionContainer::field(atr, 26, 10));
    e.ShowDesc = numeroCampo(atr, 46, 1) == 1;
    e.setErrorCorrectionLevel(numeroCampo(atr, 48, 1));
    e.QrCodeContorno = numeroCampo(atr, 50, 1) == 1;
    e.Transparente = o.Transparente();
    e.nome = o.nome();
    e.campo = Cls07EditObj::numero(d.text(QStringLiteral("E%1").arg(k), QStringLiteral("CampoID")));
    // A stored field number names the catalogue's column, none on a pay slip.
    e.setCampoNome(e.campo >= 1 ? catalogo.CampoNome(e.campo) : o.CampoNome());
    e.alignHoriz = o.AlignHorizontal();
    e.alignVert = o.AlignVertical();
    e.Cor = qint32(o.Cor());
    e.CorFundo = qint32(o.CorFundo());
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
    if (e.TemImagem())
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
