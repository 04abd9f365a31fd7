#include "CanalSenha.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CanalSenha {

QString Cria(const QString &prefixo, QString &erro) {
  erro.clear();
  QString pastaPrivada = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (pastaPrivada.isEmpty())
    pastaPrivada = QDir::tempPath();
  const QString caminho = QDir(pastaPrivada).filePath(prefixo + QUuid::createUuid().toString(QUuid::Id128).left(12));
  if (::mkfifo(QFile::encodeName(caminho).constData(), S_IRUSR | S_IWUSR) != 0) {
    erro = QString::fromLocal8Bit(std::strerror(errno));
    return {};
  }
  return caminho;
}

QString Marca(const QString &caminho) {
  return QStringLiteral("[CVF]") + caminho;
}

bool TentaEntregar(const QString &caminho, const QByteArray &dados) {
  // A pipe opens for writing only once its reader has it open: until then the
  // open fails at once.
  const int fd = ::open(QFile::encodeName(caminho).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  // Far below the pipe's capacity: one write takes it all.
  [[maybe_unused]] const ssize_t escritos = ::write(fd, dados.constData(), size_t(dados.size()));
  ::close(fd);
  QFile::remove(caminho);
  return true;
}

Entrega::~Entrega() {
  termina();
}

bool Entrega::inicia(const QString &prefixo, const QByteArray &dados, int esperaMs, QString &erro) {
  termina();
  m_caminho = Cria(prefixo, erro);
  if (m_caminho.isEmpty())
    return false;
  m_parar = false;
  m_entregue = false;
  m_fio = std::thread([this, dados, esperaMs, caminho = m_caminho] {
    QElapsedTimer desde;
    desde.start();
    while (!m_parar && desde.elapsed() < esperaMs) {
      if (TentaEntregar(caminho, dados)) {
        m_entregue = true;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  return true;
}

void Entrega::termina() {
  m_parar = true;
  if (m_fio.joinable())
    m_fio.join();
  if (!m_caminho.isEmpty())
    QFile::remove(m_caminho);
}

} // namespace CanalSenha
