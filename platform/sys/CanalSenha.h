#pragma once
// A secret handed to an outside program without its command line (which every
// user of the machine can read) or a file: a named pipe that only this user
// can open, in the user's private runtime folder. The program gets the marker
// "[CVF]" followed by the pipe's path, opens the pipe and reads the secret;
// the pipe is removed once it was read, or when the wait for a reader ends.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

namespace CanalSenha {

// Makes a new pipe (read and write by this user only) named by the prefix and
// a random part; its path, or empty with the reason in erro.
QString Cria(const QString &prefixo, QString &erro);
// The marker the program is given.
QString Marca(const QString &caminho);
// One attempt, never blocking: true when a reader had the pipe open and the
// secret was written to it (the pipe is then removed); false when nobody is
// reading yet.
bool TentaEntregar(const QString &caminho, const QByteArray &dados);

// Delivers a secret through a new pipe from a thread of its own while the
// caller waits for the program, tried every 20 ms for at most `esperaMs`; the
// destructor stops the attempts and removes the pipe whatever happened.
class Entrega {
public:
  Entrega() = default;
  ~Entrega();
  Entrega(const Entrega &) = delete;
  Entrega &operator=(const Entrega &) = delete;

  // Makes the pipe and starts the attempts; false with the reason in erro.
  bool inicia(const QString &prefixo, const QByteArray &dados, int esperaMs, QString &erro);
  QString caminho() const { return m_caminho; }
  QString marca() const { return Marca(m_caminho); }
  // The secret was read.
  bool entregue() const { return m_entregue; }
  // Stops the attempts and removes the pipe.
  void termina();

private:
  QString m_caminho;
  std::thread m_fio;
  std::atomic<bool> m_parar{false};
  std::atomic<bool> m_entregue{false};
};

} // namespace CanalSenha
