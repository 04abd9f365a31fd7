#include "DigitalizacaoSane.h"

#include "ClsPlicEditSys.h"
#include "ar06Twain.h"

#include <QDir>
#include <QFile>

#include <sane/sane.h>
#include <sane/saneopts.h>

namespace {

QString estado(SANE_Status s) {
  return QString::fromLocal8Bit(sane_strstatus(s));
}

// Sets an option by its name from its text; options the source lacks are left.
bool defineOpcao(SANE_Handle h, const QString &nome, const QString &valor, QString &erro) {
  for (SANE_Int i = 1;; ++i) {
    const SANE_Option_Descriptor *d = sane_get_option_descriptor(h, i);
    if (!d)
      break;
    if (!d->name || QString::fromLatin1(d->name) != nome)
      continue;
    SANE_Status s = SANE_STATUS_UNSUPPORTED;
    if (d->type == SANE_TYPE_STRING) {
      QByteArray v = valor.toUtf8();
      v.resize(qMax<qsizetype>(d->size, v.size() + 1));
      s = sane_control_option(h, i, SANE_ACTION_SET_VALUE, v.data(), nullptr);
    } else if (d->type == SANE_TYPE_INT || d->type == SANE_TYPE_BOOL) {
      SANE_Word w = valor.toInt();
      s = sane_control_option(h, i, SANE_ACTION_SET_VALUE, &w, nullptr);
    } else if (d->type == SANE_TYPE_FIXED) {
      SANE_Word w = SANE_FIX(valor.toDouble());
      s = sane_control_option(h, i, SANE_ACTION_SET_VALUE, &w, nullptr);
    }
    if (s != SANE_STATUS_GOOD) {
      erro = QStringLiteral("%1: %2").arg(nome, estado(s));
      return false;
    }
    return true;
  }
  return true;
}

// One frame read whole into an image (grey or colour, 8 or 16 bits; lines
// of 1 bit as black and white).
bool leImagem(SANE_Handle h, QImage &imagem, QString &erro) {
  SANE_Status s = sane_start(h);
  if (s != SANE_STATUS_GOOD) {
    erro = estado(s);
    return false;
  }
  SANE_Parameters p;
  s = sane_get_parameters(h, &p);
  if (s != SANE_STATUS_GOOD || p.bytes_per_line <= 0 || p.pixels_per_line <= 0) {
    erro = s == SANE_STATUS_GOOD ? QStringLiteral("parâmetros inválidos") : estado(s);
    sane_cancel(h);
    return false;
  }
  QByteArray dados;
  QByteArray bloco(64 * 1024, Qt::Uninitialized);
  for (;;) {
    SANE_Int n = 0;
    s = sane_read(h, reinterpret_cast<SANE_Byte *>(bloco.data()), static_cast<SANE_Int>(bloco.size()), &n);
    if (s == SANE_STATUS_EOF)
      break;
    if (s != SANE_STATUS_GOOD) {
      erro = estado(s);
      sane_cancel(h);
      return false;
    }
    dados.append(bloco.constData(), n);
  }
  sane_cancel(h);
  const int linhas = p.lines > 0 ? p.lines : static_cast<int>(dados.size() / p.bytes_per_line);
  if (linhas <= 0 || dados.size() < qint64(linhas) * p.bytes_per_line) {
    erro = QStringLiteral("a imagem chegou incompleta");
    return false;
  }
  const bool cor = p.format == SANE_FRAME_RGB;
  if (p.format != SANE_FRAME_RGB && p.format != SANE_FRAME_GRAY) {
    erro = QStringLiteral("formato de imagem não suportado");
    return false;
  }
  imagem = QImage(p.pixels_per_line, linhas, cor ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
  for (int y = 0; y < linhas; ++y) {
    const uchar *org = reinterpret_cast<const uchar *>(dados.constData()) + qint64(y) * p.bytes_per_line;
    uchar *dst = imagem.scanLine(y);
    const int canais = cor ? 3 : 1;
    for (int x = 0; x < p.pixels_per_line * canais; ++x) {
      if (p.depth == 16)
        dst[x] = org[2 * x + 1]; // the high byte (little-endian machine order)
      else if (p.depth == 1)
        dst[x] = (org[x / 8] & (0x80 >> (x % 8))) ? 0 : 255;
      else
        dst[x] = org[x];
    }
  }
  return true;
}

} // namespace

DigitalizacaoSane::DigitalizacaoSane(const QString &pastaTmp, const QString &etiqueta, ClsPlicEditSys *apagar)
    : m_pastaTmp(pastaTmp), m_etiqueta(etiqueta), m_apagar(apagar) {}

DigitalizacaoSane::~DigitalizacaoSane() {
  if (m_iniciado)
    sane_exit();
}

bool DigitalizacaoSane::inicia() {
  if (m_iniciado)
    return true;
  SANE_Int versao = 0;
  const SANE_Status s = sane_init(&versao, nullptr);
  if (s != SANE_STATUS_GOOD) {
    m_mensagem = QStringLiteral("FALHA AO LER ORIGENS/SCANNERS:") + estado(s);
    return false;
  }
  m_iniciado = true;
  return true;
}

bool DigitalizacaoSane::LerOrigens(QStringList &origens) {
  origens.clear();
  if (!inicia())
    return false;
  const SANE_Device **lista = nullptr;
  const SANE_Status s = sane_get_devices(&lista, SANE_TRUE);
  if (s != SANE_STATUS_GOOD) {
    m_mensagem = QStringLiteral("FALHA AO LER ORIGENS/SCANNERS:") + estado(s);
    return false;
  }
  for (int i = 0; lista && lista[i]; ++i)
    origens << QString::fromLocal8Bit(lista[i]->name);
  return true;
}

bool DigitalizacaoSane::Adquirir(const QString &origem, const QMap<QString, QString> &opcoes) {
  if (!inicia())
    return false;
  SANE_Handle h = nullptr;
  SANE_Status s = sane_open(origem.toLocal8Bit().constData(), &h);
  if (s != SANE_STATUS_GOOD) {
    m_mensagem = QStringLiteral("Erro na aquisição de imagem:") + QStringLiteral("%1 (%2)").arg(estado(s), origem);
    return false;
  }
  QString erro;
  bool ok = true;
  for (auto i = opcoes.cbegin(); ok && i != opcoes.cend(); ++i)
    ok = defineOpcao(h, i.key(), i.value(), erro);
  QImage imagem;
  ok = ok && leImagem(h, imagem, erro);
  sane_close(h);
  if (!ok) {
    m_mensagem = QStringLiteral("Erro na aquisição de imagem:") + erro;
    return false;
  }
  const int numero = m_contador + 1;
  const QString base = QDir(m_pastaTmp).filePath(QStringLiteral("IMG%1_%2").arg(m_etiqueta).arg(numero));
  QString ficheiro = base + QStringLiteral(".jpg");
  if (!imagem.save(ficheiro, "JPG")) {
    ficheiro = base + QStringLiteral(".bmp");
    if (!imagem.save(ficheiro, "BMP")) {
      m_mensagem =
          QStringLiteral("Erro na aquisição de imagem:") + QStringLiteral("não foi possível gravar %1").arg(ficheiro);
      return false;
    }
  }
  m_contador = numero;
  AdicionaPagina(ficheiro);
  return true;
}

void DigitalizacaoSane::AdicionaPagina(const QString &ficheiro) {
  if (m_apagar)
    m_apagar->AddToDelete(ficheiro);
  m_paginas << ficheiro;
}

bool DigitalizacaoSane::EliminaPagina(int n) {
  if (n <= 0 || n > m_paginas.size())
    return false;
  m_paginas.removeAt(n - 1);
  return true;
}

bool DigitalizacaoSane::FazPdf(QString &ficheiro, const QString &notas) {
  ar06Twain r;
  r.setInfo(!notas.trimmed().isEmpty(), notas);
  return FazPdf(ficheiro, r);
}

bool DigitalizacaoSane::FazPdf(QString &ficheiro, ar06Twain relatorio) {
  if (m_paginas.isEmpty()) {
    m_mensagem = QStringLiteral("Não tem ficheiro para exportar...");
    return false;
  }
  ficheiro = QDir(m_pastaTmp).filePath(QStringLiteral("PDF_%1.PDF").arg(m_etiqueta));
  relatorio.setPaginas(m_paginas);
  QString erro;
  if (!relatorio.ExportaPdf(ficheiro, erro)) {
    m_mensagem = erro;
    return false;
  }
  return true;
}
