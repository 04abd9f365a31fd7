#include "DigitalizacaoSane.h"

#include "ClsPlicEditSys.h"
#include "ar06Twain.h"
#include "core/RotinasMensagem.h"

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

// The source's feeder: the value of its "source" option that names one (empty: it has none).
QString alimentador(SANE_Handle h, QString &actual) {
  for (SANE_Int i = 1;; ++i) {
    const SANE_Option_Descriptor *d = sane_get_option_descriptor(h, i);
    if (!d)
      return QString();
    if (!d->name || qstrcmp(d->name, SANE_NAME_SCAN_SOURCE) != 0 || d->type != SANE_TYPE_STRING ||
        d->constraint_type != SANE_CONSTRAINT_STRING_LIST)
      continue;
    QByteArray v(qMax<SANE_Int>(d->size, 1), '\0');
    if (sane_control_option(h, i, SANE_ACTION_GET_VALUE, v.data(), nullptr) == SANE_STATUS_GOOD)
      actual = QString::fromUtf8(v.constData());
    for (const SANE_String_Const *l = d->constraint.string_list; l && *l; ++l) {
      const QString valor = QString::fromUtf8(*l);
      if (valor.contains(QLatin1String("ADF"), Qt::CaseInsensitive) ||
          valor.contains(QLatin1String("Feeder"), Qt::CaseInsensitive))
        return valor;
    }
    return QString();
  }
}

// One frame read whole into an image (grey or colour, 8 or 16 bits; lines
// of 1 bit as black and white). semFolhas tells a feeder with no sheet left;
// within a feeder's batch (cancela false) the scan is not ended after the frame.
bool leImagem(SANE_Handle h, QImage &imagem, QString &erro, bool *semFolhas = nullptr, bool cancela = true) {
  SANE_Status s = sane_start(h);
  if (s != SANE_STATUS_GOOD) {
    if (semFolhas)
      *semFolhas = s == SANE_STATUS_NO_DOCS;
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
  if (cancela)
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

QString DigitalizacaoSane::Indisponivel() {
  SANE_Int versao = 0;
  const SANE_Status s = sane_init(&versao, nullptr);
  if (s != SANE_STATUS_GOOD)
    return estado(s);
  sane_exit();
  return {};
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

bool DigitalizacaoSane::Adquirir(const QString &origem, const QMap<QString, QString> &opcoes, bool variasPaginas) {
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
  // Several sheets in one acquisition through the source's feeder; a source
  // without one gives one page.
  QString antes;
  QString feeder = ok && variasPaginas ? alimentador(h, antes) : QString();
  if (!feeder.isEmpty()) {
    // A feeder that cannot be chosen is told, and the acquisition goes on with one page.
    QString falha = RecusaAlimentador();
    if (falha.isEmpty())
      defineOpcao(h, QStringLiteral(SANE_NAME_SCAN_SOURCE), feeder, falha);
    if (!falha.isEmpty()) {
      CV2004RotinasBase::MostraErro(falha, 0);
      feeder.clear();
      antes.clear();
    }
  }
  for (int lidas = 0; ok;) {
    QImage imagem;
    bool semFolhas = false;
    if (!leImagem(h, imagem, erro, &semFolhas, feeder.isEmpty())) {
      // The feeder emptied after a page: the batch is over.
      ok = semFolhas && lidas > 0;
      break;
    }
    const int numero = m_contador + 1;
    const QString base = QDir(m_pastaTmp).filePath(QStringLiteral("IMG%1_%2").arg(m_etiqueta).arg(numero));
    QString ficheiro = base + QStringLiteral(".jpg");
    if (!imagem.save(ficheiro, "JPG")) {
      ficheiro = base + QStringLiteral(".bmp");
      if (!imagem.save(ficheiro, "BMP")) {
        erro = QStringLiteral("não foi possível gravar %1").arg(ficheiro);
        ok = false;
        break;
      }
    }
    m_contador = numero;
    AdicionaPagina(ficheiro);
    ++lidas;
    if (feeder.isEmpty())
      break;
  }
  if (!feeder.isEmpty()) {
    sane_cancel(h);
    // The source as it was for the next acquisition.
    QString ignorado;
    if (!antes.isEmpty())
      defineOpcao(h, QStringLiteral(SANE_NAME_SCAN_SOURCE), antes, ignorado);
  }
  sane_close(h);
  if (!ok) {
    m_mensagem = QStringLiteral("Erro na aquisição de imagem:") + erro;
    return false;
  }
  return true;
}

QString &DigitalizacaoSane::RecusaAlimentador() {
  static QString recusa;
  return recusa;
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
