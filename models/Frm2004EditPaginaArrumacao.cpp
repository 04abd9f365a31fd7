// The editor's group commands (edges, sizes, gaps, justification, font) and
// the element list's keys that move and size the element in hand and its group.
#include "Frm2004EditPagina.h"

#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"

#include <QFontDialog>
#include <QKeyEvent>

void Frm2004EditPagina::arruma(const std::function<void(cls2004EditElemento &, const cls2004EditElemento &)> &muda) {
  const QList<int> ids = m_tela->Seleccionados();
  if (ids.size() < 2)
    return;
  const cls2004EditElemento ref = m_elementos.value(ids.last());
  for (int id : ids.mid(0, ids.size() - 1))
    if (cls2004EditElemento *e = Elemento(id)) {
      muda(*e, ref);
      m_tela->setGeometria(id, caixaNaTela(*e));
    }
  geometriaMudou(ids);
}

void Frm2004EditPagina::Alinha(int lado) {
  arruma([lado](cls2004EditElemento &e, const cls2004EditElemento &r) {
    switch (lado) {
    case 0:
      e.Esquerda = r.Esquerda;
      break;
    case 1:
      e.Esquerda = r.Esquerda + r.Largura - e.Largura;
      break;
    case 2:
      e.Topo = r.Topo;
      break;
    default:
      e.Topo = r.Topo + r.Altura() - e.Altura();
      break;
    }
  });
}

void Frm2004EditPagina::MesmoTamanho(int qual) {
  arruma([qual](cls2004EditElemento &e, const cls2004EditElemento &r) {
    if (qual != 1)
      e.Largura = r.Largura;
    if (qual != 0)
      e.setAltura(r.Altura());
  });
}

void Frm2004EditPagina::Encosta(bool horizontal) {
  QList<int> ids = m_tela->Seleccionados();
  if (ids.size() < 2)
    return;
  // Sorted by their left (or top), the equal ones keeping the group's order.
  auto pos = [this, horizontal](int id) {
    const cls2004EditElemento &e = m_elementos[id];
    return horizontal ? e.Esquerda : e.Topo;
  };
  std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) { return pos(a) < pos(b); });
  m_tela->setGeometria(ids[0], caixaNaTela(m_elementos[ids[0]]));
  for (int i = 1; i < ids.size(); ++i) {
    cls2004EditElemento &e = m_elementos[ids[i]];
    const cls2004EditElemento &ant = m_elementos[ids[i - 1]];
    if (horizontal && e.Esquerda != ant.Esquerda)
      e.Esquerda = ant.Esquerda + ant.Largura;
    else if (!horizontal && e.Topo != ant.Topo)
      e.Topo = ant.Topo + ant.Altura();
    m_tela->setGeometria(ids[i], caixaNaTela(e));
  }
  geometriaMudou(ids);
}

void Frm2004EditPagina::Justifica(int alinhamento) {
  QList<int> ids = m_tela->Seleccionados();
  if (ids.size() < 2)
    ids = m_actual ? QList<int>{m_actual} : QList<int>{};
  for (int id : ids)
    if (cls2004EditElemento *e = Elemento(id)) {
      e->alignHoriz = alinhamento;
      if (ItemTela *it = m_tela->Item(id))
        it->update();
    }
  if (!ids.isEmpty())
    m_alterado = true;
  m_painel->setValor(QStringLiteral("alignHoriz"), alinhamento);
}

void Frm2004EditPagina::LetraSeleccao() {
  // From the font the panel shows; the panel takes the one chosen, and a
  // group's members take it at once (an element alone takes it when the panel is applied).
  QFont f = m_painel->Valor(QStringLiteral("Letra")).value<QFont>();
  if (f.family().isEmpty())
    if (const cls2004EditElemento *e = emMao())
      f = e->Letra;
  bool ok = false;
  if (EscolheLetra)
    ok = EscolheLetra(f, this);
  else
    f = QFontDialog::getFont(&ok, f, this);
  if (!ok)
    return;
  m_painel->setValor(QStringLiteral("Letra"), f);
  if (!m_tela->EmGrupo())
    return;
  for (int id : m_tela->Seleccionados())
    if (cls2004EditElemento *e = Elemento(id)) {
      e->Letra = f;
      if (ItemTela *it = m_tela->Item(id))
        it->update();
    }
  m_alterado = true;
}

bool Frm2004EditPagina::teclaNaLista(QKeyEvent *k) {
  const int tecla = k->key();
  if (tecla != Qt::Key_Left && tecla != Qt::Key_Right && tecla != Qt::Key_Up && tecla != Qt::Key_Down)
    return false;
  const Qt::KeyboardModifiers mods = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool tamanho = mods == Qt::ShiftModifier, posicao = mods == Qt::ControlModifier;
  // Any other arrow goes to the list, but for the left arrow, which it never takes.
  if (!tamanho && !posicao)
    return tecla == Qt::Key_Left;
  cls2004EditElemento *actual = emMao();
  if (!actual)
    return true;
  constexpr float passo = 30;
  const bool horizontal = tecla == Qt::Key_Left || tecla == Qt::Key_Right;
  const float sinal = tecla == Qt::Key_Right || tecla == Qt::Key_Down ? 1 : -1;
  // The element in hand decides whether anything changes: a QR code's width
  // follows its height, and a size only shrinks while above one step.
  if (tamanho) {
    if (horizontal && actual->QRCode)
      return true;
    const float agora = horizontal ? actual->Largura : actual->Altura();
    if (sinal < 0 && agora <= passo)
      return true;
  }
  const auto muda = [&](cls2004EditElemento &e) {
    if (posicao) {
      (horizontal ? e.Esquerda : e.Topo) += sinal * passo;
      return;
    }
    // A member that would reach no size at all stays as it is.
    if (horizontal) {
      if (!e.QRCode && e.Largura + sinal * passo > 0)
        e.Largura += sinal * passo;
    } else if (e.Altura() + sinal * passo > 0) {
      e.setAltura(e.Altura() + sinal * passo);
    }
  };
  muda(*actual);
  if (!m_actual) {
    // The Base element has no box on the page: the panel shows its values.
    m_painel->setValor(QStringLiteral("Esquerda"), double(actual->Esquerda));
    m_painel->setValor(QStringLiteral("Topo"), double(actual->Topo));
    m_painel->setValor(QStringLiteral("Largura"), double(actual->Largura));
    m_painel->setValor(QStringLiteral("Altura"), double(actual->Altura()));
    return true;
  }
  QList<int> ids{m_actual};
  for (int id : m_tela->Seleccionados())
    if (id != m_actual && m_elementos.contains(id)) {
      muda(m_elementos[id]);
      ids << id;
    }
  for (int id : std::as_const(ids))
    m_tela->setGeometria(id, caixaNaTela(m_elementos[id]));
  geometriaMudou(ids);
  return true;
}
