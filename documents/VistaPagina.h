#pragma once
// A page shown as an image: drawn at the scroll bars' place, centred while it
// is smaller than the room it has. The scanning window's preview and the PDF
// viewer's turned pages use it.
#include <QAbstractScrollArea>
#include <QImage>

class VistaPagina : public QAbstractScrollArea {
public:
  explicit VistaPagina(QWidget *pai = nullptr) : QAbstractScrollArea(pai) {}
  void setImagem(const QImage &imagem);
  const QImage &Imagem() const { return m_imagem; }

protected:
  void paintEvent(QPaintEvent *) override;
  void resizeEvent(QResizeEvent *e) override;

private:
  void limites();
  QImage m_imagem;
};
