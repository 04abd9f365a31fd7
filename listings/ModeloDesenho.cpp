#include "ModeloDesenho.h"

#include "ExecucaoListagem.h"
#include "platform/sys/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

int numero(const QString &t, bool *ok = nullptr) {
  static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+)\\s*$"));
  const auto m = re.match(t);
  if (ok)
    *ok = m.hasMatch() || t.trimmed().isEmpty();
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

ModeloDesenho::ModeloDesenho() {
  for (int b = 0; b < 11; ++b) {
    SeccaoListagem &s = seccoes[b];
    s.visivel = b == 1 || b == 5 || b == 9;
    s.altura = b == 1 || b == 9 ? 1000 : 500;
    s.numColunas = 1;
    s.podeCrescer = true;
    // The group bands follow the detail's columns.
    s.colunas = (b >= DesenhoListagem::GH1 && b <= DesenhoListagem::GH3) ||
                (b >= DesenhoListagem::GF3 && b <= DesenhoListagem::GF1);
  }
  ObjectoListagem &o = base.o;
  o.nome = QStringLiteral("Base");
  o.texto = QStringLiteral("Base");
  o.esquerda = 30;
  o.topo = 30;
  o.largura = 2685;
  o.altura = 315;
  o.seccao = seccaoActual;
}

QString ModeloDesenho::NomeBanda(int banda) {
  static const char *const nomes[11] = {"Cabeçalho de Listagem",
                                        "Cabeçálho de Página",
                                        "1º Grupo",
                                        "2º Grupo",
                                        "3º Grupo",
                                        "Detalhes",
                                        "Roda-Pé do 3º Grupo",
                                        "Roda-Pé do 2º Grupo",
                                        "Roda-Pé do 1º Grupo",
                                        "Roda-Pé da Página",
                                        "Roda-Pé da Listagem"};
  return banda >= 0 && banda < 11 ? QString::fromUtf8(nomes[banda]) : QString();
}

void ModeloDesenho::DefineVisivel(int banda, bool visivel) {
  if (banda < 0 || banda > 10)
    return;
  // A header and its footer show or hide together.
  seccoes[banda].visivel = visivel;
  seccoes[10 - banda].visivel = visivel;
}

int ModeloDesenho::larguraBanda(int banda) const {
  if (banda != DesenhoListagem::Detail)
    return larguraPagina;
  const SeccaoListagem &s = seccoes[banda];
  const int n = s.numColunas;
  const double largura = larguraPagina - (n - 1) * s.espColunas;
  // No columns: the division is not made and the band keeps that width.
  if (n == 0)
    return int(largura);
  return int(largura / n);
}

// ------------------------------------------------------------ adding, removing

int ModeloDesenho::Adiciona(ElementoDesenho::Tipo tipo, QString &erro) {
  if (tipo == ElementoDesenho::CodigoBarras && seccaoActual != DesenhoListagem::Detail) {
    erro = QStringLiteral("Este tipo de campo só pode ser adiccionado nos detalhes");
    return 0;
  }
  const ObjectoListagem &t = base.o;
  ElementoDesenho e;
  e.tipo = tipo;
  const int n = ultimo() + 1;
  ObjectoListagem &o = e.o;
  o.seccao = seccaoActual;
  o.esquerda = t.esquerda;
  o.topo = t.topo;
  o.largura = t.largura;
  o.altura = t.altura;
  o.nome = QStringLiteral("Campo%1").arg(n);
  o.texto = o.nome;
  o.letra = t.letra;
  o.tamanhoDezMilesimos = t.tamanhoDezMilesimos;
  o.negrito = t.negrito;
  o.italico = t.italico;
  o.ajustaImagem = t.ajustaImagem;
  o.temImagem = t.temImagem;
  o.visivel = t.visivel;
  o.alinhH = t.alinhH;
  o.alinhV = t.alinhV;
  o.cor = t.cor;
  o.corFundo = t.corFundo;
  o.formato = t.formato;
  o.bordas = t.bordas;
  o.totaisFuncao = t.totaisFuncao;
  o.totaisGrupo = t.totaisGrupo;
  o.totaisResumo = t.totaisResumo;
  o.totaisTipo = t.totaisTipo;
  o.linha = t.linha;
  o.transparente = false;
  if (tipo == ElementoDesenho::CodigoBarras) {
    o.codBarras = true;
    o.bordas = false;
    o.corFundo = Qt::white;
    o.altura = t.altura * 2;
    o.largura = t.largura / 2;
    o.barType = 2;
    o.dimXMilesimas = 254;
    o.barHeightMilesimas = 7620;
    o.matchFrame = true;
    o.checkDigit = true;
    o.texto = QStringLiteral("0101");
    o.alinhH = 2;
    o.alinhV = 1;
  } else if (tipo == ElementoDesenho::CodigoQR) {
    o.qrCode = true;
    o.largura = o.altura = 2000;
    o.errorCorrectionLevel = 1;
  }
  elementos.append(e);
  ordem.append(n);
  alterado = true;
  return n;
}

void ModeloDesenho::Mostra(int n, bool mostrar) {
  if (n >= 1 && n <= ultimo())
    elementos[n - 1].presente = mostrar;
}

QList<int> ModeloDesenho::Duplica(const QList<int> &seleccao) {
  QList<int> copias;
  QString erro;
  for (int s : seleccao) {
    if (s < 1 || s > ultimo())
      continue;
    const ObjectoListagem fonte = elemento(s).o;
    const int n = Adiciona(ElementoDesenho::Simples, erro);
    ObjectoListagem &o = elemento(n).o;
    // The copy takes the source's values, its font included, but its name,
    // picture, error-correction level and totals, which stay the new object's own.
    const ObjectoListagem novo = o;
    o = fonte;
    o.nome = novo.nome;
    o.seccao = novo.seccao;
    o.temImagem = novo.temImagem;
    o.imagem = novo.imagem;
    o.errorCorrectionLevel = novo.errorCorrectionLevel;
    o.totais = novo.totais;
    o.codBarras = o.qrCode = false;
    o.topo = fonte.topo + fonte.altura;
    copias << n;
  }
  if (!copias.isEmpty())
    alterado = true;
  return copias;
}

QString ModeloDesenho::TextoLista(int n, bool carregado, bool comBanda) const {
  if (n <= 0)
    return QStringLiteral("<Base>");
  const ElementoDesenho &e = elemento(n);
  const QString nome = e.o.nome.trimmed(), campo = e.o.campo.trimmed();
  const QString banda = comBanda ? QString::number(e.o.seccao) : QString();
  if (carregado) {
    if (e.o.temImagem)
      return nome + QStringLiteral("(Img)") + banda;
    if (campo.isEmpty())
      return nome + QStringLiteral("(Etq)") + banda;
    return QStringLiteral("(") + campo + QStringLiteral(")") + banda;
  }
  if (e.tipo == ElementoDesenho::CodigoBarras)
    return nome + QStringLiteral("(Cod.Barra)");
  if (e.tipo == ElementoDesenho::CodigoQR)
    return nome + QStringLiteral("(QR Code)");
  if (e.o.temImagem)
    return nome + QStringLiteral("(Imagem)");
  if (!campo.isEmpty())
    return QStringLiteral("(") + campo + QStringLiteral(")");
  return nome + QStringLiteral("(Etiqueta)");
}

// ------------------------------------------------------------ moving, sizing

bool ModeloDesenho::Coloca(int n, int banda, int esquerda, int topo, QString &erro) {
  if (n < 1 || n > ultimo() || banda < 0 || banda > 10)
    return false;
  ObjectoListagem &o = elemento(n).o;
  if (elemento(n).tipo == ElementoDesenho::CodigoBarras && banda != DesenhoListagem::Detail) {
    erro = QStringLiteral("Este tipo de campo só pode ser adiccionado nos detalhes");
    return false;
  }
  // The drop takes no heed of band or page edges.
  o.seccao = banda;
  o.esquerda = esquerda;
  o.topo = topo;
  alterado = true;
  return true;
}

bool ModeloDesenho::Dimensiona(int n, int largura, int altura, QString &erro) {
  if (n < 0 || n > ultimo())
    return false;
  if (largura < 0 || altura < 0) {
    erro = QStringLiteral("A largura e a altura de um campo não podem ser negativas.");
    return false;
  }
  ObjectoListagem &o = elemento(n).o;
  o.largura = largura;
  o.altura = altura;
  alterado = true;
  return true;
}

void ModeloDesenho::EnviaTras(int n) {
  if (ordem.removeOne(n)) {
    ordem.prepend(n);
    alterado = true;
  }
}

void ModeloDesenho::TrazFrente(int n) {
  if (ordem.removeOne(n)) {
    ordem.append(n);
    alterado = true;
  }
}

// ------------------------------------------------------------ arranging

void ModeloDesenho::Alinha(Alinhamento a, const QList<int> &seleccao) {
  alterado = true;
  QList<int> s;
  for (int n : seleccao)
    if (n >= 1 && n <= ultimo())
      s << n;
  if (s.isEmpty())
    return;
  if (a == EncostaH || a == EncostaV) {
    // Left to right (top to bottom), equal places keeping their order: each
    // object follows the one before it edge to edge, a column stays stacked.
    std::stable_sort(s.begin(), s.end(), [&](int x, int y) {
      return a == EncostaH ? elemento(x).o.esquerda < elemento(y).o.esquerda : elemento(x).o.topo < elemento(y).o.topo;
    });
    for (int i = 1; i < s.size(); ++i) {
      const ObjectoListagem &p = elemento(s[i - 1]).o;
      ObjectoListagem &o = elemento(s[i]).o;
      if (a == EncostaH && o.esquerda != p.esquerda)
        o.esquerda = p.esquerda + p.largura;
      else if (a == EncostaV && o.topo != p.topo)
        o.topo = p.topo + p.altura;
    }
    return;
  }
  // The reference is the object selected last; the others take its value.
  const ObjectoListagem m = elemento(s.last()).o;
  for (int i = 0; i + 1 < s.size(); ++i) {
    ObjectoListagem &o = elemento(s[i]).o;
    switch (a) {
    case Esquerda:
      o.esquerda = m.esquerda;
      break;
    case Direita:
      o.esquerda = m.esquerda + m.largura - o.largura;
      break;
    case Topo:
      o.topo = m.topo;
      break;
    case Fundo:
      o.topo = m.topo + m.altura - o.altura;
      break;
    case MesmaLargura:
      o.largura = m.largura;
      break;
    case MesmaAltura:
      o.altura = m.altura;
      break;
    case MesmoTamanho:
      o.largura = m.largura;
      o.altura = m.altura;
      break;
    case MesmaCorFundo:
      o.corFundo = m.corFundo;
      break;
    case MesmaCorTexto:
      o.cor = m.cor;
      break;
    default:
      break;
    }
  }
}

void ModeloDesenho::aplica(const QList<int> &seleccao, const std::function<void(ObjectoListagem &)> &f) {
  for (int n : seleccao)
    if (n >= 1 && n <= ultimo())
      f(elemento(n).o);
  alterado = true;
}

void ModeloDesenho::Justifica(int alinhH, const QList<int> &seleccao) {
  aplica(seleccao, [alinhH](ObjectoListagem &o) { o.alinhH = alinhH; });
}

void ModeloDesenho::AlinhaVertical(int alinhV, const QList<int> &seleccao) {
  aplica(seleccao, [alinhV](ObjectoListagem &o) { o.alinhV = alinhV; });
}

void ModeloDesenho::DefineContorno(bool contorno, const QList<int> &seleccao) {
  aplica(seleccao, [contorno](ObjectoListagem &o) { o.bordas = contorno; });
}

// ------------------------------------------------------------ bands and page

bool ModeloDesenho::DefineAltura(int banda, int altura, QString &erro) {
  // A band has no negative height: a design holding one could not be read back.
  if (banda < 0 || banda > 10)
    return false;
  if (altura < 0) {
    erro = QStringLiteral("A altura da secção não pode ser negativa.");
    return false;
  }
  seccoes[banda].altura = altura;
  alterado = true;
  return true;
}

bool ModeloDesenho::DefinePagina(int largura, int sup, int esq, int inf, int orient, QString &erro) {
  if (largura <= 0 || sup < 0 || esq < 0 || inf < 0) {
    erro = QStringLiteral("A largura da página e as margens não podem ser negativas.");
    return false;
  }
  larguraPagina = largura;
  margemSup = sup;
  margemEsq = esq;
  margemInf = inf;
  orientacao = orient == 1 ? 1 : 0;
  alterado = true;
  return true;
}

// ------------------------------------------------------------ presets

void ModeloDesenho::aplicaPreset(ElementoDesenho &e, int resumo, int tipo) {
  e.o.totaisFuncao = 0;
  e.o.totaisGrupo = 0;
  e.o.totaisResumo = resumo;
  e.o.totaisTipo = tipo;
}

void ModeloDesenho::NovoCampoTotal(int preset) {
  QString erro;
  const QString formatoPagina = QStringLiteral("\"Pag. \"#"), formatoTotal = QStringLiteral("\" de \"#");
  ElementoDesenho &e = elemento(Adiciona(ElementoDesenho::Simples, erro));
  switch (preset) {
  case 0:
    e.o.nome = e.o.texto = QStringLiteral("Totalizador");
    aplicaPreset(e, 2, 3);
    e.o.largura = 2000;
    e.o.alinhH = 1;
    e.o.formato = QStringLiteral("#,##0.00");
    break;
  case 1:
    e.o.nome = QStringLiteral("Total Páginas");
    e.o.texto = QStringLiteral("T.Pag.");
    aplicaPreset(e, 0, 4);
    e.o.largura = 800;
    break;
  case 2:
    e.o.nome = QStringLiteral("NºPágina");
    e.o.texto = QStringLiteral("NºPag.");
    aplicaPreset(e, 2, 4);
    e.o.alinhH = 2;
    break;
  default: {
    e.o.nome = QStringLiteral("NºPág #");
    e.o.texto = QStringLiteral("NºPag.#");
    aplicaPreset(e, 2, 4);
    e.o.largura = 800;
    e.o.alinhH = 1;
    e.o.formato = formatoPagina;
    const ObjectoListagem primeiro = e.o;
    ElementoDesenho &s = elemento(Adiciona(ElementoDesenho::Simples, erro));
    s.o.nome = QStringLiteral("Total Páginas");
    s.o.texto = QStringLiteral(" de ##");
    aplicaPreset(s, 0, 4);
    s.o.largura = 800;
    s.o.alinhH = 0;
    s.o.formato = formatoTotal;
    s.o.topo = primeiro.topo;
    s.o.esquerda = primeiro.esquerda + primeiro.largura;
    break;
  }
  }
}

int ModeloDesenho::NovoCampoEspecial(const QString &chave, const QString &texto) {
  QString erro;
  const int n = Adiciona(ElementoDesenho::Simples, erro);
  ObjectoListagem &o = elemento(n).o;
  o.expressao = QStringLiteral("$") + chave;
  o.especial = true;
  o.nome = o.texto = texto;
  o.largura = chave == QLatin1String("DE") || chave == QLatin1String("D") || chave == QLatin1String("U") ? 1000
              : chave == QLatin1String("NC")                                                             ? 2000
                                                                                                         : 5000;
  return n;
}

void ModeloDesenho::NovoCabecalhoPadrao() {
  seccoes[DesenhoListagem::PH].altura = 1000;
  const auto especial = [&](int banda, const char *nome, const char *texto, const char *codigo, int esq, int topo,
                            int larg, int alt) -> ObjectoListagem & {
    seccaoActual = banda;
    QString erro;
    ObjectoListagem &o = elemento(Adiciona(ElementoDesenho::Simples, erro)).o;
    o.nome = QString::fromUtf8(nome);
    o.texto = QString::fromUtf8(texto);
    if (*codigo) {
      o.expressao = QString::fromUtf8(codigo);
      o.especial = true;
    }
    o.esquerda = esq;
    o.topo = topo;
    o.largura = larg;
    if (alt > 0)
      o.altura = alt;
    return o;
  };
  especial(1, "Empresa", "Empresa", "$E", 0, 0, 6000, 0);
  especial(1, "Versão", "Versão", "$RL", 8200, 0, 2800, 0).alinhH = 1;
  ObjectoListagem &nome = especial(1, "Nome Listagem", "Nome Listagem", "$NL", 0, 300, 11000, 400);
  nome.alinhH = 2;
  nome.alinhV = 1;
  nome.negrito = true;
  nome.tamanhoDezMilesimos += 40000;
  nome.corFundo = QColor(0, 0, 255);
  nome.cor = Qt::white;
  ObjectoListagem &par = especial(1, "Parametros", "Parametros", "$P", 0, 730, 11000, 300);
  par.alinhH = 2;
  par.alinhV = 1;
  par.negrito = true;
  especial(9, "Licença", "Licença", "$LC", 0, 90, 5000, 0);
  especial(9, "Emitido", "Emissão:", "", 5500, 90, 900, 0).alinhH = 1;
  especial(9, "Dt.Emissão", "Dt.Emissão", "$D", 6400, 90, 900, 0);
  NovoCampoTotal(3);
  ObjectoListagem &pag = elemento(ultimo() - 1).o, &tot = elemento(ultimo()).o;
  pag.esquerda = 9400;
  tot.esquerda = 10200;
  pag.topo = tot.topo = 90;
}

// ------------------------------------------------------------ writing, reading

DesenhoListagem ModeloDesenho::Desenho(bool ficheiro, bool *usaQr) const {
  DesenhoListagem d;
  for (int b = 0; b < 11; ++b) {
    SeccaoListagem s = seccoes[b];
    s.topo = margemSup;
    s.esquerda = margemEsq;
    s.inferior = margemInf;
    s.orientacao = orientacao;
    s.largura = larguraPagina;
    d.seccoes[b] = s;
  }
  bool qr = false;
  for (int n : ordem) {
    const ElementoDesenho &e = elemento(n);
    if (!e.presente)
      continue;
    ObjectoListagem o = e.o;
    o.tipo = e.tipoObjecto();
    // The designer saves the font's character set as set or not set.
    o.charset = o.charset != 0 ? 1 : 0;
    const bool comImagem = o.tipo == 1 && (ficheiro || o.campo.trimmed().isEmpty());
    if (!comImagem)
      o.imagem.clear();
    qr = qr || o.qrCode;
    d.objectos << o;
  }
  if (usaQr)
    *usaQr = qr;
  return d;
}

std::optional<ModeloDesenho> ModeloDesenho::Le(const DefinitionContainer &d, QString &erro) {
  const auto falha = [&](const QString &porque) {
    erro = QStringLiteral("Erro ao ler definições: %1").arg(porque);
    return std::nullopt;
  };
  // The raw records first: what DesenhoListagem would read past or bound.
  int registos = 0;
  for (const DefinitionContainer::Entry &e : d.entries()) {
    static const QRegularExpression chave(QStringLiteral("^E(\\d+)$"));
    const auto m = chave.match(e.key);
    if (!m.hasMatch())
      continue;
    registos = qMax(registos, m.captured(1).toInt());
  }
  for (int n = 1; n <= 11; ++n) {
    const DefinitionContainer::Entry *e = d.entry(QStringLiteral("E%1").arg(n));
    if (!e)
      return falha(QStringLiteral("falta a secção \"%1\".").arg(NomeBanda(n - 1)));
    bool ok = false;
    const int o = numero(e->texts.value(QStringLiteral("Campo")), &ok);
    if (!ok || (o != 0 && o != 1))
      return falha(QStringLiteral("a orientação da secção \"%1\" não é 0 nem 1.").arg(NomeBanda(n - 1)));
  }
  for (int n = 12; n <= registos; ++n) {
    const DefinitionContainer::Entry *e = d.entry(QStringLiteral("E%1").arg(n));
    if (!e)
      return falha(QStringLiteral("falta o campo E%1: o desenho está incompleto.").arg(n));
    bool ok = false;
    const int b = numero(e->texts.value(QStringLiteral("Seccao")), &ok);
    if (!ok || b < 0 || b > 10)
      return falha(
          QStringLiteral("o campo \"%1\" está numa secção que não existe (%2).")
              .arg(e->texts.value(QStringLiteral("Nome")).trimmed(), e->texts.value(QStringLiteral("Seccao"))));
  }
  const DesenhoListagem ds = DesenhoListagem::le(d);
  ModeloDesenho m;
  m.seccaoActual = -1;
  for (int b = 0; b < 11; ++b) {
    SeccaoListagem s = ds.seccoes[b];
    if (s.altura < 0)
      return falha(QStringLiteral("a secção \"%1\" tem altura negativa.").arg(NomeBanda(b)));
    if (s.numColunas < 1)
      s.numColunas = 1;
    m.larguraPagina = s.largura;
    m.margemSup = s.topo;
    m.margemEsq = s.esquerda;
    m.margemInf = s.inferior;
    m.orientacao = s.orientacao;
    m.seccoes[b] = s;
    if (s.visivel && m.seccaoActual < 0)
      m.seccaoActual = b;
  }
  if (m.seccaoActual < 0) {
    m.seccaoActual = DesenhoListagem::Detail;
    m.seccoes[DesenhoListagem::Detail].visivel = true;
  }
  for (const ObjectoListagem &o : ds.objectos) {
    if (o.largura < 0 || o.altura < 0)
      return falha(QStringLiteral("o campo \"%1\" tem tamanho negativo.").arg(o.nome.trimmed()));
    ElementoDesenho e;
    e.o = o;
    e.tipo =
        o.codBarras ? ElementoDesenho::CodigoBarras : (o.qrCode ? ElementoDesenho::CodigoQR : ElementoDesenho::Simples);
    if (e.o.barType < 0 || e.o.barType > 14)
      e.o.barType = 0;
    if (e.o.barRotacao < 0 || e.o.barRotacao > 3)
      e.o.barRotacao = 0;
    if (e.o.errorCorrectionLevel < 0 || e.o.errorCorrectionLevel > 3)
      e.o.errorCorrectionLevel = 0;
    if (!e.o.temImagem)
      e.o.imagem.clear();
    m.elementos << e;
    m.ordem << int(m.elementos.size());
  }
  m.base.o.seccao = m.seccaoActual;
  m.alterado = false;
  return m;
}

// ------------------------------------------------------------ the design file

namespace FicheiroDesenho {

bool Grava(const QString &caminho, const DefinitionContainer &d, QString &erro) {
  const QJsonObject raiz{{QStringLiteral("tipo"), Tipo},
                         {QStringLiteral("versao"), Versao},
                         {QStringLiteral("definicao"), QJsonDocument::fromJson(d.toBlock()).object()}};
  AtomicSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(raiz).toJson(QJsonDocument::Indented)) < 0 ||
      !f.commit()) {
    erro = QStringLiteral("Não foi possível gravar o desenho em %1: %2").arg(caminho, f.errorString());
    return false;
  }
  return true;
}

std::optional<DefinitionContainer> Le(const QString &caminho, QString &erro) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("Não foi possível abrir o ficheiro %1: %2").arg(caminho, f.errorString());
    return std::nullopt;
  }
  QJsonParseError pe;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
  const QJsonObject raiz = doc.object();
  if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
    erro = QStringLiteral("O ficheiro %1 está danificado: não é um desenho de listagem que se possa ler.").arg(caminho);
    return std::nullopt;
  }
  if (raiz.value(QStringLiteral("tipo")).toString() != Tipo) {
    erro = QStringLiteral("O ficheiro %1 não é um desenho de página de listagem.").arg(caminho);
    return std::nullopt;
  }
  if (raiz.value(QStringLiteral("versao")).toInt() != Versao) {
    erro = QStringLiteral("O ficheiro %1 é de uma versão do desenho (%2) que este programa não lê.")
               .arg(caminho, raiz.value(QStringLiteral("versao")).toVariant().toString());
    return std::nullopt;
  }
  QString porque;
  auto d = DefinitionContainer::fromBlock(QJsonDocument(raiz.value(QStringLiteral("definicao")).toObject()).toJson(),
                                          &porque);
  if (!d)
    erro = QStringLiteral("O ficheiro %1 está danificado. %2").arg(caminho, porque);
  return d;
}

QString Caminho(const QString &semExtensao) {
  const QFileInfo fi(semExtensao + QStringLiteral(".CFS"));
  if (fi.exists())
    return fi.filePath();
  const QString procurado = fi.fileName();
  const QDir pasta = fi.dir();
  for (const QString &nome : pasta.entryList(QDir::Files))
    if (nome.compare(procurado, Qt::CaseInsensitive) == 0)
      return pasta.filePath(nome);
  return fi.filePath();
}

} // namespace FicheiroDesenho

namespace TesteSqlListagem {

bool Corre(const QString &cadeiaLigacao, const ContextoSqlListagem &ctx, const QString &sql, QStringList &colunas,
           QString &erro, QString *preparado) {
  colunas.clear();
  if (preparado)
    preparado->clear();
  if (sql.trimmed().isEmpty()) {
    erro = QStringLiteral("A listagem não tem comando SQL.");
    return false;
  }
  ExecucaoListagem run(cadeiaLigacao, ctx.tempos, ctx, QStringLiteral("SQL da listagem"));
  Cls2004ListaParSql vazios;
  return run.Corre(sql, &vazios, {}, erro, &colunas, preparado);
}

} // namespace TesteSqlListagem
